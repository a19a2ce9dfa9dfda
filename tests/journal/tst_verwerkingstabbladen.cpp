/*
 * Qt Test suite that drives the journal-processing tabs, the print and search dialogs and the
 * cost-centre picker against a fresh TestBoekhouding for each test, then compares grid rows,
 * captured messages and database contents. Most tests fill the fixture with vul, show a tab, press
 * its buttons or keys and read the outcome through rijen, MeldingScript and direct SQL on the
 * fixture. Hooks on the tabs (JournaalVerwerken, DialoogTonen, KostenplaatsPicker, Afdrukken)
 * stand in for real processing or printing, while ModaalBestuurder and BoxBeantwoorder answer real
 * modal windows as they open. Data-driven slots take their rows from the matching _data slot.
 */
#include "VerwerkingOpzet.h"
#include "support/EchteToetsen.h"
#include "support/ModaalBestuurder.h"
#include "support/OpbouwOnderSlot.h"
#include "support/ProgrammaAfhandeling.h"

#include "app/TabbladFabriek.h"
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "common/ui/QtMeldingAfhandeling.h"
#include "data/ui/FrmLookup.h"
#include "data/ui/FrmSelecties.h"
#include "journal/ui/FrmPrtJournaal.h"
#include "journal/ui/FrmVwkJournaal.h"
#include "journal/ui/FrmZoekenJournaal.h"
#include "journal/ui/JournaalRaster.h"
#include "journal/ui/StatusVerwerking.h"
#include "journal/ui/TbsPrtJournaal.h"
#include "journal/ui/TbsSysteemJnlOpb.h"
#include "journal/ui/TbsVwkBvwMut.h"
#include "journal/ui/TbsVwkFinInt.h"
#include "journal/ui/TbsVwkKspJnp.h"
#include "journal/ui/TbsVwkVstJnp.h"
#include "platform/db/Query.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/widgets/DBRaster.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/KnopEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QHeaderView>
#include <QTest>
#include <QToolButton>

using namespace opzet;
using namespace Qt::StringLiterals;

namespace {

// Booking date shared by the Kas batch, the fixed entry and the expected grid rows, where it
// appears as 31-03-2024.
const QDate Maart31(2024, 3, 31);

// 1 "Kas": an open batch in period 3; 6 "Salarissen" (the salary book, contra 2300);
// 9 the fixed-entry book with a template; salary rows of March 2024.
void vul(TestBoekhouding &fx)
{
    kalender2024(fx);
    dagboek(fx, 1, QStringLiteral("Kas"));
    dagboek(fx, 6, QStringLiteral("Salarissen"), 2300);
    dagboek(fx, 9, QStringLiteral("Vaste posten"));
    // VasteJnpDagboek 9 ties the fixed-entry tab to day book 9, which is why
    // vasteJournaalpostenTab reads "9" in LabelDagboek.
    controle(fx, QStringLiteral("VasteJnpDagboek"), 9);
    controle(fx, QStringLiteral("DagboekSalarissen"), 6);
    // The period-0 template of day book 9; the fixed-entry tests expect it copied with the same
    // account 4100 and amount "1000,00 D" into the chosen period.
    regel(fx, 9, 0, QDate(2024, 1, 1), 1, 4100, "1000,00", "D");
    regel(fx, 1, 3, Maart31, 1, 8000, "100,00", "C");
    regel(fx, 1, 3, Maart31, 2, 1000, "100,00", "D");
    regel(fx, 1, 3, Maart31, 3, 1000, "5,00", "D", QStringLiteral("Z"));
    // A single March salary row; once a Kas batch has been started, day book 6 shows up in the
    // list with 1 line and this row is gone.
    fx.voegToe(QStringLiteral("IntegratieSalarissen"), {{QStringLiteral("Jaar"), 2024},
                                                        {QStringLiteral("Maand"), 3},
                                                        {QStringLiteral("Grootboekrekening"), 4000},
                                                        {QStringLiteral("Bedrag"), 2500.0},
                                                        {QStringLiteral("DebetCredit"), QStringLiteral("D")}});
}

// Flattens the grid into one string per row, with the cells joined by '|' and a missing item read
// as empty. For example, "1|Kas|3|31-03-2024|2" has 2 in column 4, which is the "Aantal regels"
// column.
QStringList rijen(const QTableWidget *grid)
{
    QStringList r;
    for (int i = 0; i < grid->rowCount(); ++i) {
        QStringList cellen;
        for (int k = 0; k < grid->columnCount(); ++k)
            cellen << (grid->item(i, k) ? grid->item(i, k)->text() : QString());
        r << cellen.join(u'|');
    }
    return r;
}

void dubbelklik(QTableWidget *grid, int rij)
{
    // Pending events are handled first, so that visualRect reads the geometry of the grid as it is
    // shown.
    QCoreApplication::processEvents();
    const QRect cel = grid->visualRect(grid->model()->index(rij, 0));
    // The single click makes the row current before the double click, just as a user's first click
    // would.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cel.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cel.center());
}

} // namespace

// Each private slot is one test, and a slot ending in _data supplies the rows for the slot of the
// same name.
class TstVerwerkingstabbladen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void geregistreerd();
    void verwerkingLijst();
    void verwerkingGeenBatches();
    void verwerkenDanSalaris_data();
    void verwerkenDanSalaris();
    void verwerkenMetF3();
    void verwerkingsdialoog_data();
    void verwerkingsdialoog();
    void verwijderen_data();
    void verwijderen();
    void printTabPrintcodes();
    void vasteJournaalpostenTab();
    void vasteJournaalpostenGetypteDatum_data();
    void vasteJournaalpostenGetypteDatum();
    void vasteJournaalpostenGetypteDatumOnderX();
    void kostenplaatsTab();
    void kostenplaatsKiezen_data();
    void kostenplaatsKiezen();
    void opbouwenAlleenSpeciaal();
    void zoekDialoog();
    void opbouwenTijdensWachten_data();
    void opbouwenTijdensWachten();
};

void TstVerwerkingstabbladen::geregistreerd()
{
    // Registration runs first; each class name is then looked up, and the name itself becomes the
    // failure message so a missing tab identifies itself.
    RegistreerAlleTabbladen();
    for (const char *klasse :
         {"TTbsVwkBvwMut", "TTbsVwkVstJnp", "TTbsVwkKspJnp", "TTbsVwkFinInt", "TTbsPrtJournaal", "TTbsSysteemJnlOpb"})
        QVERIFY2(TabbladBekend(QLatin1String(klasse)), klasse);
}

void TstVerwerkingstabbladen::verwerkingLijst()
{
    TestBoekhouding fx;
    vul(fx);
    TTbsVwkBvwMut tab;
    tab.show();
    // The grid stays hidden until SpdOpen has listed something. Only the Kas batch is listed: day
    // book 6 has no journal lines yet, and the template of day book 9 lies in period 0.
    QVERIFY(!tab.StringGridJrn->isVisible());
    QCOMPARE(tab.SpdOpen->text(), QStringLiteral("Opzoeken niet-verwerkte journalen"));
    QTest::mouseClick(tab.SpdOpen, Qt::LeftButton);
    QVERIFY(tab.StringGridJrn->isVisible());
    QCOMPARE(rijen(tab.StringGridJrn), QStringList{QStringLiteral("1|Kas|3|31-03-2024|2")});
    QCOMPARE(tab.StringGridJrn->horizontalHeaderItem(4)->text(), QStringLiteral("Aantal regels"));
}

void TstVerwerkingstabbladen::verwerkingGeenBatches()
{
    TestBoekhouding fx;
    kalender2024(fx);
    // With only a calendar there are no journal lines, so listing shows the grid nowhere and
    // reports one message.
    MeldingScript meldingen;
    TTbsVwkBvwMut tab;
    tab.show();
    QTest::mouseClick(tab.SpdOpen, Qt::LeftButton);
    QVERIFY(!tab.StringGridJrn->isVisible());
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Er zijn geen journaalbestanden (meer) te verwerken")});
}

void TstVerwerkingstabbladen::verwerkenDanSalaris_data()
{
    // "gestart" is what the hook returns. "lijstNa" is the list expected after the double click.
    QTest::addColumn<bool>("gestart");
    QTest::addColumn<QStringList>("lijstNa");
    QTest::newRow("start verwerking")
        << true << QStringList({QStringLiteral("1|Kas|3|31-03-2024|2"), QStringLiteral("6|Salarissen|3|31-03-2024|1")});
    QTest::newRow("annuleren") << false << QStringList{QStringLiteral("1|Kas|3|31-03-2024|2")};
}

void TstVerwerkingstabbladen::verwerkenDanSalaris()
{
    QFETCH(bool, gestart);
    QFETCH(QStringList, lijstNa);
    TestBoekhouding fx;
    vul(fx);
    TTbsVwkBvwMut tab;
    QList<Journaalbestand> gevraagd;
    // The hook replaces the processing itself and only records the batch it was handed. Because it
    // posts nothing, the Kas batch is still listed in both rows; after a start that returns true,
    // the salary row is consumed and day book 6 is listed with 1 line.
    tab.JournaalVerwerken = [&](QWidget *, const Journaalbestand &b) {
        gevraagd << b;
        return gestart;
    };
    tab.show();
    QTest::mouseClick(tab.SpdOpen, Qt::LeftButton);
    dubbelklik(tab.StringGridJrn, 0);
    QCOMPARE(gevraagd.size(), 1);
    QCOMPARE(gevraagd[0].Dagboek, 1);
    QCOMPARE(gevraagd[0].Periode, 3);
    QCOMPARE(gevraagd[0].Boekingsdatum, Maart31);
    QCOMPARE(gevraagd[0].AantalRegels, 2);
    QCOMPARE(rijen(tab.StringGridJrn), lijstNa);
    // The salary row count goes 1 to 0 only when the hook reports a start.
    QCOMPARE(fx.aantal(QStringLiteral("IntegratieSalarissen")), gestart ? 0 : 1);
}

void TstVerwerkingstabbladen::verwerkenMetF3()
{
    TestBoekhouding fx;
    vul(fx);
    TTbsVwkBvwMut tab;
    int gevraagd = 0;
    tab.JournaalVerwerken = [&](QWidget *, const Journaalbestand &) {
        ++gevraagd;
        return false;
    };
    tab.show();
    QTest::mouseClick(tab.SpdOpen, Qt::LeftButton);
    // F3 on the grid processes the current row once, but Shift+F3 must not ask again, so the
    // counter stays at 1.
    QTest::keyClick(tab.StringGridJrn, Qt::Key_F3);
    QCOMPARE(gevraagd, 1);
    QTest::keyClick(tab.StringGridJrn, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(gevraagd, 1);
}

void TstVerwerkingstabbladen::verwerkingsdialoog_data()
{
    QTest::addColumn<bool>("starten");
    QTest::addColumn<QStringList>("lijstNa");
    QTest::addColumn<QString>("codes");
    QTest::newRow("start verwerking") << true << QStringList{QStringLiteral("6|Salarissen|3|31-03-2024|1")}
                                      << QStringLiteral("Z,Z,Z");
    QTest::newRow("annuleren") << false << QStringList{QStringLiteral("1|Kas|3|31-03-2024|2")} << QStringLiteral("-,-,Z");
}

void TstVerwerkingstabbladen::verwerkingsdialoog()
{
    QFETCH(bool, starten);
    QFETCH(QStringList, lijstNa);
    QFETCH(QString, codes);
    TestBoekhouding fx;
    vul(fx);
    // The accounts the posting run requires, and those of the lines.
    for (qint64 nummer : {900, 1000, 1300, 1500, 1600, 2300, 4000, 4900, 8000, 9990})
        rekening(fx, nummer);
    // Builds "GrootboekBTW01 = 1500" up to "GrootboekBTW10 = 1500". The arg width of 2 padded with
    // '0' turns 1 into "01".
    QStringList btw;
    for (int i = 1; i <= 10; ++i)
        btw << QStringLiteral("GrootboekBTW%1 = 1500").arg(i, 2, 10, QLatin1Char('0'));
    fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET GrootboekVerschillen = 9990, GrootboekKapitaal = 900, "
                                   "GrootboekDebiteur = 1300, GrootboekDebiteurAfboeking = 4900, GrootboekCrediteur = 1600, "
                                   "GrootboekCrediteurAfboeking = 4900, ")
                    + btw.join(QStringLiteral(", ")));
    // Runs after the account inserts and the raw UPDATE, and before the tab is built.
    TabellenVernieuwen();

    MeldingScript meldingen;
    TTbsVwkBvwMut tab;
    tab.show();
    QTest::mouseClick(tab.SpdOpen, Qt::LeftButton);
    QStringList gezien;
    // Called for each modal window that opens; windows other than the processing dialog are
    // ignored. The dialog's labels are recorded before it is started or cancelled.
    ModaalBestuurder bestuurder([&](QWidget *w) {
        auto *dialoog = qobject_cast<TFrmVwkJournaal *>(w);
        if (!dialoog)
            return;
        gezien << dialoog->windowTitle() << dialoog->LabelDagboek->text() << dialoog->LabelDagboeknaam->text()
               << dialoog->LabelPeriode->text() << dialoog->LabelBoekingsdatum->text() << dialoog->LabelAantal->text();
        (starten ? dialoog->ButtonStart : dialoog->ButtonAnnuleren)->click();
    });
    dubbelklik(tab.StringGridJrn, 0);
    // The dialog must have been handled and closed, and it must have produced no message in either
    // case.
    QVERIFY(bestuurder.gedaan);
    QVERIFY(!bestuurder.bleefOpen);
    QCOMPARE(gezien, QStringList({QStringLiteral("Verwerken journaal"), QStringLiteral("1"), QStringLiteral("Kas"),
                                  QStringLiteral("3"), QStringLiteral("31-03-2024"), QStringLiteral("2")}));
    QCOMPARE(meldingen.meldingen(), QStringList());
    QCOMPARE(rijen(tab.StringGridJrn), lijstNa);
    QCOMPARE(fx.waarde(QStringLiteral("SELECT group_concat(c) FROM (SELECT COALESCE(KodeVerwerkt, '-') AS c FROM Journaal "
                                      "WHERE Dagboek = 1 ORDER BY Regelnummer)"))
                 .toString(),
             codes);
}

void TstVerwerkingstabbladen::verwijderen_data()
{
    // The key modifiers are stored as an int so that they fit in a test column; they are cast back
    // when the key is sent.
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("antwoord");
    QTest::addColumn<bool>("gevraagd");
    QTest::addColumn<int>("regelsNa");
    QTest::newRow("shift, ja") << int(Qt::ShiftModifier) << true << true << 2;
    QTest::newRow("shift, nee") << int(Qt::ShiftModifier) << false << true << 4;
    // Only a plain Shift+F10 asks for confirmation, and adding Ctrl or Alt does nothing. The line
    // count stays at 4 unless the answer is yes.
    QTest::newRow("shift+ctrl") << int(Qt::ShiftModifier | Qt::ControlModifier) << true << false << 4;
    QTest::newRow("alt+shift") << int(Qt::ShiftModifier | Qt::AltModifier) << true << false << 4;
}

void TstVerwerkingstabbladen::verwijderen()
{
    QFETCH(int, modifiers);
    QFETCH(bool, antwoord);
    QFETCH(bool, gevraagd);
    QFETCH(int, regelsNa);
    TestBoekhouding fx;
    vul(fx);
    MeldingScript meldingen;
    // The scripted answer to the yes/no question; a yes deletes the two open Kas lines.
    meldingen.antwoorden({antwoord});
    TTbsVwkBvwMut tab;
    tab.show();
    QTest::mouseClick(tab.SpdOpen, Qt::LeftButton);
    QTest::keyClick(tab.StringGridJrn, Qt::Key_F10, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(meldingen.vragen(), gevraagd ? QStringList{QStringLiteral("Weet u zeker dat u dit journaal wilt verwijderen ?")}
                                          : QStringList());
    if (gevraagd)
        QCOMPARE(meldingen.regels().first().vorm, MeldingScript::Vorm::JaNeeStandaardNee);
    // Four lines: the template, two open lines and one posted line of the batch.
    QCOMPARE(fx.aantal(QStringLiteral("Journaal")), regelsNa);
    if (regelsNa == 2) {
        QCOMPARE(journaal(fx, QStringLiteral("Dagboek = 1")), QStringList{QStringLiteral("1/3/2024-03-31/3 1000 0 5,00 D  0 Z")});
        QVERIFY(!tab.StringGridJrn->isVisible()); // listed again: nothing left
    }
}

void TstVerwerkingstabbladen::printTabPrintcodes()
{
    TestBoekhouding fx;
    kalender2024(fx);
    dagboek(fx, 1, QStringLiteral("Kas"));
    // Both lines already carry Z, so they are processed but not yet printed.
    regel(fx, 1, 3, Maart31, 1, 8000, "100,00", "C", QStringLiteral("Z"));
    regel(fx, 1, 3, Maart31, 2, 1000, "100,00", "D", QStringLiteral("Z"));
    TTbsPrtJournaal tab;
    int afgedrukt = 0;
    QStringList gezien;
    // The hook gets the real dialog: it records the settings the tab handed over, swaps out
    // Afdrukken so that nothing is printed, ticks the print-code box and starts the dialog itself.
    tab.DialoogTonen = [&](TFrmPrtJournaal &dialoog) {
        gezien << dialoog.LabelAlleenNieuw->text() << dialoog.LabelAantal->text()
               << QString::number(dialoog.CheckBoxDirectPrinten->isChecked())
               << QString::number(dialoog.CheckBoxPrintcodeBijwerken->isChecked());
        // The pre-increment counts the calls and always returns true, so each print reports
        // success.
        dialoog.Afdrukken = [&](const PaginaModel &, RapportInstellingen &) { return ++afgedrukt > 0; };
        dialoog.CheckBoxPrintcodeBijwerken->setChecked(true);
        dialoog.ButtonStartClick();
        return dialoog.result();
    };
    tab.CheckBoxDirectPrinten->setChecked(true);
    tab.show();
    QVERIFY(tab.CheckBoxAlleenNieuw->isChecked());
    QTest::mouseClick(tab.SpdOpen, Qt::LeftButton);
    QCOMPARE(rijen(tab.StringGridJrn), QStringList{QStringLiteral("1|Kas|3|31-03-2024|2")});
    MeldingScript meldingen;
    dubbelklik(tab.StringGridJrn, 0);
    QCOMPARE(afgedrukt, 1);
    // "Alleen nieuw" and "Direct printen" come from the tab; the print code is not ticked by default.
    QCOMPARE(gezien, QStringList({QStringLiteral("J"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("0")}));
    // With the print-code box ticked, each printed line's code becomes "P".
    QCOMPARE(fx.waarde(QStringLiteral("SELECT group_concat(KodeVerwerkt) FROM Journaal")).toString(), QStringLiteral("P,P"));
    // Listed again after the print: with only new lines the batch is gone.
    QVERIFY(!tab.StringGridJrn->isVisible());
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Er zijn geen journaalbestanden te printen")});
    // With "Alleen nieuw" unticked, lines that are already printed are listed again.
    tab.CheckBoxAlleenNieuw->setChecked(false);
    QTest::mouseClick(tab.SpdOpen, Qt::LeftButton);
    QCOMPARE(rijen(tab.StringGridJrn), QStringList{QStringLiteral("1|Kas|3|31-03-2024|2")});
}

void TstVerwerkingstabbladen::vasteJournaalpostenTab()
{
    TestBoekhouding fx;
    vul(fx);
    controle(fx, QStringLiteral("VasteJnpPeriode"), 3);
    TTbsVwkVstJnp tab;
    tab.show();
    // The focus tests below need an active window, because Tab and focus changes only take effect
    // there.
    QApplication::setActiveWindow(&tab);
    QVERIFY(QTest::qWaitForWindowActive(&tab));
    QCOMPARE(tab.LabelDagboek->text(), QStringLiteral("9"));
    QCOMPARE(tab.LabelAantal->text(), QStringLiteral("1"));
    // With VasteJnpPeriode at 3 the tab offers the next period, 4, and its last day, 30-04-2024.
    QCOMPARE(tab.RzButtonEditPeriode->text(), QStringLiteral("4"));
    QCOMPARE(tab.JvDateEditBoekingsdatum->datum(), QDate(2024, 4, 30));
    QCOMPARE(tab.PeriodeLookup->ListBoxZoeken->count(), 12);
    QCOMPARE(tab.PeriodeLookup->ListBoxZoeken->item(3)->text(), QStringLiteral("04: 01-04-2024 t/m 30-04-2024"));

    // A typed period: the date follows its end; a date outside it is put back.
    tab.RzButtonEditPeriode->setFocus();
    tab.RzButtonEditPeriode->selectAll();
    QTest::keyClicks(tab.RzButtonEditPeriode, QStringLiteral("5"));
    QTest::keyClick(tab.RzButtonEditPeriode, Qt::Key_Tab);
    QCOMPARE(tab.JvDateEditBoekingsdatum->datum(), QDate(2024, 5, 31));
    tab.JvDateEditBoekingsdatum->setFocus();
    tab.JvDateEditBoekingsdatum->selectAll();
    QTest::keyClicks(tab.JvDateEditBoekingsdatum, QStringLiteral("15-06-2024"));
    QTest::keyClick(tab.JvDateEditBoekingsdatum, Qt::Key_Tab);
    // 15-06-2024 lies outside period 5 (01-05 to 31-05), so the date goes back to the period's
    // end.
    QCOMPARE(tab.JvDateEditBoekingsdatum->datum(), QDate(2024, 5, 31));

    QTest::mouseClick(tab.ButtonStart, Qt::LeftButton);
    // After a run the start button stays disabled; the copy lands in period 5 on 31-05-2024.
    QVERIFY(!tab.ButtonStart->isEnabled());
    QCOMPARE(tab.GroupBoxStatus->LabelStatus->text(), QStringLiteral("Verwerking gereed"));
    QCOMPARE(journaal(fx, QStringLiteral("Dagboek = 9 AND Periode = 5")),
             QStringList{QStringLiteral("9/5/2024-05-31/1 4100 0 1000,00 D  0")});
}

void TstVerwerkingstabbladen::vasteJournaalpostenGetypteDatum_data()
{
    QTest::addColumn<QString>("getypt");
    QTest::addColumn<QString>("weg");
    QTest::addColumn<QDate>("gekopieerd"); // invalid: refused

    // Every refused row expects an invalid QDate. They cover an impossible day and a date without
    // separators, left by clicking Start, by Alt+S or by clicking the period field.
    QTest::newRow("niet bestaand, Start") << QStringLiteral("31-02-2024") << QStringLiteral("Start") << QDate();
    QTest::newRow("zonder scheiding, Alt+S") << QStringLiteral("15042024") << QStringLiteral("Alt+S") << QDate();
    QTest::newRow("niet bestaand, klik in Periode") << QStringLiteral("31-02-2024") << QStringLiteral("Periode") << QDate();
    // The shortcut takes no focus: the date typed is still the one the copy takes.
    QTest::newRow("goed, Alt+S") << QStringLiteral("15-04-2024") << QStringLiteral("Alt+S") << QDate(2024, 4, 15);
}

// A wrong date is told with the field's own message and kept, whichever way the user
// goes on; the copy does not run on the date shown before and stays possible once the
// date is corrected.
void TstVerwerkingstabbladen::vasteJournaalpostenGetypteDatum()
{
    QFETCH(QString, getypt);
    QFETCH(QString, weg);
    QFETCH(QDate, gekopieerd);
    TestBoekhouding fx;
    vul(fx);
    controle(fx, QStringLiteral("VasteJnpPeriode"), 3);
    ProgrammaAfhandeling afhandeling;
    MeldingScript meldingen;
    TTbsVwkVstJnp tab;
    tab.show();
    QApplication::setActiveWindow(&tab);
    QVERIFY(QTest::qWaitForWindowActive(&tab));
    // Lines copied into period 4, the period after VasteJnpPeriode 3.
    const auto kopie = [&fx] { return journaal(fx, QStringLiteral("Dagboek = 9 AND Periode = 4")); };

    // The reason is given explicitly so that the field sees a user-like focus, not a programmatic
    // one.
    tab.JvDateEditBoekingsdatum->setFocus(Qt::MouseFocusReason);
    tab.JvDateEditBoekingsdatum->selectAll();
    QTest::keyClicks(tab.JvDateEditBoekingsdatum, getypt);
    if (weg == u"Start")
        QTest::mouseClick(tab.ButtonStart, Qt::LeftButton);
    else if (weg == u"Alt+S")
        QTest::keyClick(tab.JvDateEditBoekingsdatum, Qt::Key_S, Qt::AltModifier);
    else
        QTest::mouseClick(tab.RzButtonEditPeriode, Qt::LeftButton);
    // A shortcut clicks its button a moment later.
    QVERIFY(QTest::qWaitFor([&] { return !meldingen.meldingen().isEmpty() || !kopie().isEmpty(); }));
    QCoreApplication::processEvents();

    if (gekopieerd.isValid()) {
        QCOMPARE(meldingen.meldingen(), QStringList());
        // ISODate formats the expected date as "2024-04-15", the form the journal helper prints.
        QCOMPARE(kopie(), QStringList{u"9/4/%1/1 4100 0 1000,00 D  0"_s.arg(gekopieerd.toString(Qt::ISODate))});
        return;
    }
    QCOMPARE(meldingen.meldingen(), QStringList{u"De ingevoerde datum bij Boekingsdatum is niet correct: gebruik dd-mm-jjjj"_s});
    QCOMPARE(tab.JvDateEditBoekingsdatum->text(), getypt);
    QVERIFY(tab.JvDateEditBoekingsdatum->hasFocus());
    QCOMPARE(kopie(), QStringList());
    // A refused copy leaves VasteJnpPeriode at 3; the successful retry below moves it to 4.
    QCOMPARE(fx.waarde(QStringLiteral("SELECT VasteJnpPeriode FROM Controlebestand")).toInt(), 3);
    QVERIFY(tab.ButtonStart->isEnabled());

    // Corrected, the copy runs on the date typed.
    meldingen.wis();
    tab.JvDateEditBoekingsdatum->selectAll();
    QTest::keyClicks(tab.JvDateEditBoekingsdatum, QStringLiteral("15-04-2024"));
    QTest::mouseClick(tab.ButtonStart, Qt::LeftButton);
    QCOMPARE(meldingen.meldingen(), QStringList());
    QCOMPARE(kopie(), QStringList{u"9/4/2024-04-15/1 4100 0 1000,00 D  0"_s});
    QCOMPARE(fx.waarde(QStringLiteral("SELECT VasteJnpPeriode FROM Controlebestand")).toInt(), 4);
}

// Alt+S with real keys at a bookkeeper's pace, the focus still in the date: the real
// box, answered with Return once the keys have paused, keeps the typing; corrected,
// the copy runs on the date typed.
void TstVerwerkingstabbladen::vasteJournaalpostenGetypteDatumOnderX()
{
    // Uses real keyboard input, so the bookkeeper-pace timing and the real message box are
    // exercised.
    ECHTE_TOETSEN_NODIG();
    TestBoekhouding fx;
    vul(fx);
    controle(fx, QStringLiteral("VasteJnpPeriode"), 3);
    ProgrammaAfhandeling afhandeling;
    TTbsVwkVstJnp tab;
    tab.setGeometry(10, 10, 800, 500);
    tab.show();
    tab.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&tab));
    QtMeldingAfhandeling dialogen;
    // Switches to real Qt message boxes. The scope guard puts the previous handler back on any
    // exit, including an early return from a failing QVERIFY.
    MeldingAfhandeling *vorige = InstalleerMeldingAfhandeling(&dialogen);
    const auto terug = qScopeGuard([vorige] { InstalleerMeldingAfhandeling(vorige); });
    DatumEdit *datum = tab.JvDateEditBoekingsdatum;
    datum->setFocus();
    const auto kopie = [&fx] { return journaal(fx, QStringLiteral("Dagboek = 9 AND Periode = 4")); };
    // Selects all, waits, then types with pauses. The && chain stops at the first step that fails
    // and returns false.
    const auto typ = [](EchteToetsen &toetsen, const QString &tekst) {
        toetsen.druk({u"ctrl+a"_s});
        return toetsen.wachtTotKlaar() && TypMetPauzes(toetsen, tekst) && toetsen.wachtTotKlaar();
    };

    EchteToetsen toetsen;
    BoxBeantwoorder boxen(toetsen);
    // The '|' does not reach the field: the text checked afterwards is "31-02-2024".
    QVERIFY(typ(toetsen, u"31-0|2-2024"_s));
    toetsen.druk({u"alt+s"_s});
    // Allows up to 20 s for the box to appear and be answered.
    QVERIFY(QTest::qWaitFor([&] { return boxen.klaar(); }, 20000));
    // Waits one typing pause plus 500 ms, so that any late key or focus change has landed before
    // the state is checked.
    QTest::qWait(PauzeMs + 500);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(VensterWeerActief(&tab));
    QCOMPARE(boxen.teksten, QStringList{u"De ingevoerde datum bij Boekingsdatum is niet correct: gebruik dd-mm-jjjj"_s});
    QCOMPARE(datum->text(), u"31-02-2024"_s);
    QCOMPARE(QApplication::focusWidget(), datum);
    QCOMPARE(kopie(), QStringList());
    QVERIFY(tab.ButtonStart->isEnabled());

    QVERIFY(typ(toetsen, u"15-04-2024"_s));
    toetsen.druk({u"alt+s"_s});
    QVERIFY(QTest::qWaitFor([&] { return !kopie().isEmpty(); }, 10000));
    QCOMPARE(kopie(), QStringList{u"9/4/2024-04-15/1 4100 0 1000,00 D  0"_s});
    // The corrected run adds no second box.
    QCOMPARE(boxen.teksten.size(), 1);
}

void TstVerwerkingstabbladen::kostenplaatsTab()
{
    TestBoekhouding fx;
    vul(fx);
    TTbsVwkKspJnp tab;
    QList<bool> gekozen;
    // Records whether each pick was by name. "K" returns 42 and anything else returns 7, so F4 (by
    // number) gives 7, typing 'K' (by name) gives 42, and F5 (by name, not "K") gives 7; the list
    // is {false, true, true}.
    tab.KostenplaatsPicker = [&](QWidget *, bool opNaam, const QString &zoektekst) -> std::optional<qint64> {
        gekozen << opNaam;
        return zoektekst == u"K" ? 42 : 7;
    };
    tab.show();
    // The period shown at start is 61, and three day books are offered.
    QCOMPARE(tab.RzButtonEditPeriode->text(), QStringLiteral("61"));
    QCOMPARE(tab.JvDBLookupComboDagboek->count(), 3);
    QCOMPARE(tab.JvDBLookupComboDagboek->itemText(0), QStringLiteral("1 Kas"));
    tab.RzButtonEditKstPVan->setFocus();
    QTest::keyClick(tab.RzButtonEditKstPVan, Qt::Key_F4);
    QCOMPARE(tab.RzButtonEditKstPVan->text(), QStringLiteral("7"));
    QTest::keyClick(tab.RzButtonEditKstPVan, 'K');
    QCOMPARE(tab.RzButtonEditKstPVan->text(), QStringLiteral("42"));
    tab.RzButtonEditKstPTm->setFocus();
    QTest::keyClick(tab.RzButtonEditKstPTm, Qt::Key_F5);
    QCOMPARE(gekozen, QList<bool>({false, true, true}));

    // "from" 42 above "to" 7 is lowered; the run finds no cost centre and says so.
    MeldingScript meldingen;
    tab.JvDBLookupComboDagboek->setCurrentIndex(0);
    tab.RzButtonEditPeriode->setText(QStringLiteral("3"));
    QTest::mouseClick(tab.ButtonStart, Qt::LeftButton);
    // The "from" value of 42 was above the "to" value of 7, so starting lowers "from" to 7 before
    // the run.
    QCOMPARE(tab.RzButtonEditKstPVan->text(), QStringLiteral("7"));
    QCOMPARE(tab.RzButtonEditKstPTm->text(), QStringLiteral("7"));
    QVERIFY(!tab.ButtonStart->isEnabled());
    // Day book 1 still has open lines in period 3: the refusal names the batch.
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Niet alle journaalregels zijn verwerkt !! Journaal dagboek 1, "
                                                               "periode 3, boekingsdatum 31-03-2024 (2 regels)")});
    // Closes the tab explicitly at the end of the test.
    tab.FormClose();
}

void TstVerwerkingstabbladen::kostenplaatsKiezen_data()
{
    QTest::addColumn<bool>("opNaam");
    QTest::addColumn<QString>("zoektekst");
    QTest::addColumn<qint64>("nummer");
    // "B" by name matches Beta and "20" by number matches it directly; both resolve to cost centre
    // 20.
    QTest::newRow("op naam") << true << QStringLiteral("B") << qint64(20);
    QTest::newRow("op nummer") << false << QStringLiteral("20") << qint64(20);
}

void TstVerwerkingstabbladen::kostenplaatsKiezen()
{
    QFETCH(bool, opNaam);
    QFETCH(QString, zoektekst);
    QFETCH(qint64, nummer);
    TestBoekhouding fx;
    fx.voegToe(QStringLiteral("Kostenplaatsen"), {{QStringLiteral("Nummer"), 10}, {QStringLiteral("Naam"), QStringLiteral("Alfa")}});
    fx.voegToe(QStringLiteral("Kostenplaatsen"), {{QStringLiteral("Nummer"), 20}, {QStringLiteral("Naam"), QStringLiteral("Beta")}});
    TabellenVernieuwen();
    QString titel;
    // The title of any modal window is recorded. Only the selection dialog gets its select button
    // clicked.
    ModaalBestuurder bestuurder([&](QWidget *w) {
        auto *kies = qobject_cast<TFrmSelectie *>(w);
        titel = w->windowTitle();
        if (kies)
            kies->ButtonSelecteren->click();
    });
    QCOMPARE(KostenplaatsKiezen(nullptr, opNaam, zoektekst), std::optional<qint64>(nummer));
    QVERIFY(bestuurder.gedaan);
    QCOMPARE(titel, QStringLiteral("Selecteren kostenplaats"));
}

void TstVerwerkingstabbladen::opbouwenAlleenSpeciaal()
{
    TestBoekhouding fx;
    kalender2024(fx);
    {
        TTbsSysteemJnlOpb tab;
        QVERIFY(!tab.ButtonStart->isEnabled());
        QCOMPARE(tab.RzSpinEditPeriode->minimum(), 61);
        QCOMPARE(tab.RzSpinEditPeriode->maximum(), 66);
    }
    Hoofdscherm().SpecialModus = true;
    TTbsSysteemJnlOpb tab;
    tab.show();
    QVERIFY(tab.ButtonStart->isEnabled());
    MeldingScript meldingen;
    // A single no answer leaves the build unconfirmed and start still enabled. Two yes answers
    // complete it and disable start.
    meldingen.antwoorden({false});
    QTest::mouseClick(tab.ButtonStart, Qt::LeftButton);
    QCOMPARE(tab.uitkomst(), JournaalOpbouw::Uitkomst::NietBevestigd);
    QVERIFY(tab.ButtonStart->isEnabled());
    meldingen.antwoorden({true, true});
    QTest::mouseClick(tab.ButtonStart, Qt::LeftButton);
    QCOMPARE(tab.uitkomst(), JournaalOpbouw::Uitkomst::Opgebouwd);
    QVERIFY(!tab.ButtonStart->isEnabled());
    QCOMPARE(tab.GroupBoxStatus->LabelStatus->text(), QStringLiteral("Opbouwen journaal gereed"));
}

void TstVerwerkingstabbladen::zoekDialoog()
{
    TestBoekhouding fx;
    vul(fx);
    // Current day book, period and date are set before the dialog exists; "Huidig journaal" then
    // means the Kas batch of period 3.
    Hoofdscherm().HuidigDagboek = 1;
    Hoofdscherm().HuidigePeriode = 3;
    Hoofdscherm().HuidigeBoekingsdatum = Maart31;
    TFrmZoekenJournaal dialoog;
    dialoog.show();
    QCOMPARE(dialoog.windowTitle(), QStringLiteral("Zoeken in journaalmutaties"));
    QCOMPARE(dialoog.ComboBoxVeld->count(), 21);
    QCOMPARE(dialoog.ComboBoxVeld->currentText(), QStringLiteral("Dagboek"));
    QCOMPARE(dialoog.ComboBoxJournaal->currentText(), QStringLiteral("Huidig journaal"));
    dialoog.ComboBoxVeld->setCurrentIndex(dialoog.ComboBoxVeld->findText(QStringLiteral("Nummer")));
    // The "Nummer" field searches the Journaal.GrbDebCre column.
    QCOMPARE(dialoog.gekozenKolom(), QStringLiteral("Journaal.GrbDebCre"));
    dialoog.EditWaarde->setText(QStringLiteral("1000"));
    QTest::mouseClick(dialoog.ButtonZoeken, Qt::LeftButton);
    QVERIFY(dialoog.DBGrid->isVisible());
    QCOMPARE(dialoog.QueryZoeken->aantal(), 2);
    QCOMPARE(dialoog.DBGrid->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Naam"));
    // No heading is cut off ("Boekingsdatum" had 80 px).
    for (int k = 0; k < dialoog.DBGrid->model()->columnCount(); ++k) {
        if (dialoog.DBGrid->isColumnHidden(k))
            continue;
        const QString kop = dialoog.DBGrid->model()->headerData(k, Qt::Horizontal).toString();
        // Each visible column must be wider than its heading text as measured in the header font.
        QVERIFY2(dialoog.DBGrid->columnWidth(k) > dialoog.DBGrid->horizontalHeader()->fontMetrics().horizontalAdvance(kop),
                 qPrintable(kop));
    }
    QVERIFY(dialoog.DBGrid->isColumnHidden(dialoog.QueryZoeken->veldIndex(QStringLiteral("DebiteurNaam"))));

    // Index 2 takes in journals beyond the current one: the single hit for 4100 is the template of
    // day book 9.
    dialoog.ComboBoxJournaal->setCurrentIndex(2);
    dialoog.EditWaarde->setText(QStringLiteral("4100"));
    QTest::mouseClick(dialoog.ButtonZoeken, Qt::LeftButton);
    QCOMPARE(dialoog.QueryZoeken->aantal(), 1); // the template of day book 9

    dialoog.EditWaarde->clear();
    QTest::mouseClick(dialoog.ButtonZoeken, Qt::LeftButton);
    // An empty search value hides the grid rather than listing everything.
    QVERIFY(!dialoog.DBGrid->isVisible());
}

void TstVerwerkingstabbladen::opbouwenTijdensWachten_data()
{
    QTest::addColumn<bool>("zoeken"); // the journal search, else the financial integration tab
    QTest::newRow("Zoeken in journaalmutaties") << true;
    QTest::newRow("Financiële integratie") << false;
}

// "Zoeken" or the list of salary periods read again while another workstation holds
// the bookkeeping past the wait: what was shown stays during the wait and after the
// refusal, which is told once; asked again, the new list takes its place.
void TstVerwerkingstabbladen::opbouwenTijdensWachten()
{
    QFETCH(bool, zoeken);
    MeldingScript meldingen;
    TestBoekhouding fx;
    vul(fx);
    Hoofdscherm().HuidigDagboek = 1;
    Hoofdscherm().HuidigePeriode = 3;
    Hoofdscherm().HuidigeBoekingsdatum = Maart31;
    if (zoeken) {
        TFrmZoekenJournaal d;
        // The search case is handed entirely to the helper: it searches Nummer for 1000, then for
        // 8000, while the bookkeeping is held, and then returns.
        OpbouwOnderSlot::zoekenNagaan(fx.bestand(), meldingen, d, QStringLiteral("Nummer"), QStringLiteral("1000"),
                                      QStringLiteral("8000"), QStringLiteral("TFrmZoekenJournaal"));
        return;
    }
    TTbsVwkFinInt tab;
    // Building the list means clicking SpdOpen. The new data is an April salary row, and the
    // snapshot is the StringGridFin contents; all three go to the helper.
    const auto opbouwen = [&tab] { QTest::mouseClick(tab.SpdOpen, Qt::LeftButton); };
    // Salary rows of another month come in.
    const auto anders = [&fx] {
        fx.voegToe(QStringLiteral("IntegratieSalarissen"), {{QStringLiteral("Jaar"), 2024}, {QStringLiteral("Maand"), 4},
                                                            {QStringLiteral("Grootboekrekening"), 4000},
                                                            {QStringLiteral("Bedrag"), 2500.0},
                                                            {QStringLiteral("DebetCredit"), QStringLiteral("D")}});
    };
    const auto beeld = [&tab] { return OpbouwOnderSlot::beeldVan(tab.StringGridFin, {}); };
    OpbouwOnderSlot::nagaan(fx.bestand(), meldingen, tab, opbouwen, anders, beeld, QStringLiteral("TTbsVwkFinInt"));
}

// QTEST_MAIN builds the application and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstVerwerkingstabbladen)
#include "tst_verwerkingstabbladen.moc"
