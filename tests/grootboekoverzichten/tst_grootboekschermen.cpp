// The tabs and dialogs of the ledger and cost-centre overviews, driven as a user
// drives them, on the small book of GrootboekOpzet.h. With NORVEK_SCHERMAFDRUKKEN
// naming a folder, every screen and every print preview is also written there as
// a PNG of 1024x768 to look at.

#include "grootboekoverzichten/GrootboekOpzet.h"
#include "support/ModaalBestuurder.h"
#include "support/OpbouwOnderSlot.h"
#include "support/ProgrammaAfhandeling.h"

#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "data/ui/FrmLookup.h"
#include "data/OverzichtReservering.h"
#include "data/StandJet.h"
#include "masterdata/ui/DocumentMenu.h"
#include "platform/report/ui/RapportVoorbeeld.h"
#include "platform/widgets/DBRaster.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/KnopEdit.h"
#include "reports/ui/FrmBekGrbKolMut.h"
#include "reports/ui/FrmBekGrbKolSaldi.h"
#include "reports/ui/FrmBepaalVolgordeGrbMut.h"
#include "reports/ui/FrmEditGrootboekNotities.h"
#include "reports/ui/FrmZoekenGrbMut.h"
#include "reports/ui/MutatieLijstRaster.h"
#include "reports/ui/OverzichtBereikEdits.h"
#include "reports/ui/OverzichtRaster.h"
#include "reports/ui/TbsBekBudget.h"
#include "reports/ui/TbsBekGrbKol.h"
#include "reports/ui/TbsBekGrbMut.h"
#include "reports/ui/TbsBekKstPTot.h"
#include "reports/ui/TbsPrtGrbMut.h"
#include "reports/ui/TbsPrtGrbTot.h"
#include "reports/ui/TbsPrtKostP.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace grootboek;
using namespace Qt::StringLiterals;

namespace {

// Read on every call, so a test can check it at any moment. An unset variable and an empty one
// both give an empty string, which bewaar and voorbeelden take as "write no pictures".
QString schermafdrukMap()
{
    return qEnvironmentVariable("NORVEK_SCHERMAFDRUKKEN");
}

// Does nothing unless a folder is named, so the tests run the same without it. When one is named
// it has a side effect: the widget is shown even if the test had not shown it. mkpath also creates
// missing parent folders. The resize comes before show and grab, so each picture is exactly
// 1024x768. A failed save is recorded by QVERIFY, which returns only from this helper, so the
// calling test runs on.
void bewaar(QWidget &w, const QString &naam)
{
    const QString map = schermafdrukMap();
    if (map.isEmpty())
        return;
    QDir().mkpath(map);
    // Resizing after show would first paint at the old size and could leave the grab at the wrong
    // size.
    w.resize(1024, 768);
    w.show();
    // Lets the pending layout and paint events run, so grab() captures the laid-out widget and not
    // a blank one.
    QCoreApplication::processEvents();
    QVERIFY(w.grab().save(QDir(map).filePath(naam + QStringLiteral(".png"))));
}

// Shows the widget at the fixed size and makes it the active window. It then waits until the
// window system reports it active, because QTest key clicks such as F3 or Return only reach a
// widget in the active window.
void toon(QWidget &w)
{
    w.resize(1024, 768);
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// Returns an empty string both for a cell with no item and for a row of -1. QTableWidget::item
// gives null for an invalid row, so a failed rijVan lookup yields "" instead of crashing.
QString cel(QTableWidget *t, int r, int c)
{
    return t->item(r, c) ? t->item(r, c)->text() : QString();
}

// A linear search on the text of column 0 that returns the first row whose number matches. It
// returns -1 when no row matches, for example for a total row or an account outside the range
// shown.
int rijVan(QTableWidget *t, const QString &nummer)
{
    for (int r = 0; r < t->rowCount(); ++r)
        if (cel(t, r, 0) == nummer)
            return r;
    return -1;
}

// Runs `doe` and answers the modal dialog of class T that it opens with `antwoord`;
// false when none came.
template <typename T> bool metDialoog(std::function<void()> doe, std::function<void(T *)> antwoord)
{
    // The answer is registered before `doe` runs. A modal dialog's exec blocks inside `doe`, so a
    // handler set up afterwards would come too late. The shared flag is read only after `doe` has
    // returned.
    const std::shared_ptr<bool> gekomen = BijModaal<T>(std::move(antwoord));
    doe();
    return *gekomen;
}

// Whether `doe` opened any modal dialog (closed again at once).
bool opentDialoog(const std::function<void()> &doe)
{
    // Set from the callback when any modal widget appears. It is the only result the function
    // gives.
    bool geopend = false;
    ModaalBestuurder bestuurder([&](QWidget *d) {
        geopend = true;
        // Rejecting the dialog ends its exec, so `doe` can return. Widgets that are not QDialog
        // are only counted.
        if (auto *dialoog = qobject_cast<QDialog *>(d))
            dialoog->reject();
    });
    // A short wait is set for the bestuurder, because this check expects no dialog in the normal
    // case.
    bestuurder.wachten = 30;
    doe();
    // Gives events queued by `doe` a moment to run before the flag is read. Without it, a dialog
    // opened later through the event loop would go unnoticed.
    QTest::qWait(50);
    return geopend;
}

} // namespace

// Qt Test calls init before each private slot and cleanup after it. So every test function, and
// every data row of a _data function, starts from a freshly built book with default rights and
// mutation order.
class TstGrootboekschermen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void kolommenbalansScherm();
    void kolommenbalansDialogen();
    void notitiesVerlaten_data();
    void notitiesVerlaten();
    void budgetScherm();
    void mutatieoverzicht();
    void mutatieoverzichtDocumenten();
    void volgordeEnZoeken();
    void mutatieprintPrintcodes();
    void totalenprintParameters();
    void kostenplaatsen();
    void opbouwenTijdensWachten_data();
    void opbouwenTijdensWachten();
    void voorbeelden();

private:
    // Created in init and destroyed in cleanup, so changes one test makes through direct SQL never
    // reach the next test.
    std::unique_ptr<TestBoekhouding> m_fx;
    // Collects the messages the screens show and supplies scripted yes/no answers through
    // antwoorden. The tests compare its meldingen() list with what they expect.
    std::unique_ptr<MeldingScript> m_meldingen;
};

void TstGrootboekschermen::init()
{
    // The book and the message script are created before kleinBoek fills the book. The SQL edits
    // below rely on the rows that kleinBoek writes.
    m_fx = std::make_unique<TestBoekhouding>();
    m_meldingen = std::make_unique<MeldingScript>();
    kleinBoek(*m_fx);
    // Account 1100 gets two-line current-year notes with a CR LF, and separate notes in the
    // Notities62 column. kolommenbalansScherm checks how the CR LF is shown, and
    // kolommenbalansDialogen reads the Notities62 text through F5 from period 61.
    m_fx->db().voerUit(QStringLiteral("UPDATE Grootboekrekeningen SET Notities = 'Rekening-courant\r\nRabobank', "
                                      "Notities62 = 'Overgestapt van bank' WHERE Nummer = 1100"));
    // Cost centre 12 with a period-3 debit of 30. kostenplaatsen looks for exactly this one
    // centre.
    m_fx->voegToe(QStringLiteral("Kostenplaatsen"), {{"Nummer", 12}, {"Naam", "Winkel"}, {"Debet03", geld("30")}});
    // A hundred '1' characters grant every rights position. mutatieoverzichtDocumenten clears the
    // first one to test viewing only.
    Hoofdscherm().HuidigeRechten = QString(100, u'1');
    // Reset because volgordeEnZoeken, mutatieprintPrintcodes and mutatieoverzichtDocumenten each
    // store another order in this shared main-screen state.
    Hoofdscherm().VolgordeGrbMut = 0;
    // Runs after all the direct database writes above.
    TabellenVernieuwen();
}

void TstGrootboekschermen::cleanup()
{
    // Torn down in the reverse order of creation: first the message script, then the book.
    m_meldingen.reset();
    m_fx.reset();
}

// The balance grid stays hidden until the first start. Starting corrects an out-of-range
// selection: from -5 becomes 0, the to-period 3 is replaced by 12, and an account end of -1
// becomes 999999. The period text then covers the whole year 2024.
void TstGrootboekschermen::kolommenbalansScherm()
{
    TTbsBekGrbKol tab;
    toon(tab);
    QVERIFY(!tab.StringGridGrbKol->isVisible());
    QCOMPARE(tab.RzButtonEditPer->Tm->text(), QStringLiteral("12"));
    tab.RzButtonEditPer->Van->setText(QStringLiteral("-5"));
    tab.RzButtonEditPer->Tm->setText(QStringLiteral("3"));
    tab.RzButtonEditGrb->Tm->setText(QStringLiteral("-1"));
    QTest::mouseClick(tab.SpdStarten, Qt::LeftButton);
    QCOMPARE(tab.RzButtonEditPer->Van->text(), QStringLiteral("0"));
    QCOMPARE(tab.RzButtonEditPer->Tm->text(), QStringLiteral("12"));
    QCOMPARE(tab.RzButtonEditGrb->Tm->text(), QStringLiteral("999999"));
    QCOMPARE(tab.LabelPeriodeTekst->text(), QStringLiteral("01-01-2024 t/m 31-12-2024"));
    QVERIFY(tab.StringGridGrbKol->isVisible());
    QVERIFY(tab.RzButtonEditZoekGrootboekrekening->isVisible());
    QTableWidget *g = tab.StringGridGrbKol;
    const int bank = rijVan(g, QStringLiteral("1100"));
    QCOMPARE(cel(g, bank, 3), QStringLiteral("1.220,00"));
    // The CR LF that init wrote into the notes shows as a single space in the grid cell.
    QCOMPARE(cel(g, bank, 8), QStringLiteral("Rekening-courant Rabobank"));
    QCOMPARE(cel(g, rijVan(g, QStringLiteral("4100")), 2), QString()); // zero opening: empty in the view
    bewaar(tab, QStringLiteral("TTbsBekGrbKol"));

    // Search: a name part in any case, a number (the first account from it on).
    tab.RzButtonEditZoekGrootboekrekening->setText(QStringLiteral("uUr"));
    QTest::keyClick(tab.RzButtonEditZoekGrootboekrekening, Qt::Key_Return);
    QCOMPARE(cel(g, g->currentRow(), 0), QStringLiteral("4000"));
    tab.RzButtonEditZoekGrootboekrekening->setText(QStringLiteral("4050"));
    QTest::keyClick(tab.RzButtonEditZoekGrootboekrekening, Qt::Key_Return);
    QCOMPARE(cel(g, g->currentRow(), 0), QStringLiteral("4100"));
    tab.RzButtonEditZoekGrootboekrekening->setText(QStringLiteral("bestaat niet"));
    QTest::keyClick(tab.RzButtonEditZoekGrootboekrekening, Qt::Key_Return);
    QCOMPARE(cel(g, g->currentRow(), 0), QStringLiteral("4100"));

    // The total row and an empty row open nothing.
    for (int r = 0; r < g->rowCount(); ++r) {
        if (cel(g, r, 1) == u"Totaal" || (cel(g, r, 0).isEmpty() && cel(g, r, 1).isEmpty())) {
            g->setCurrentCell(r, 1);
            QVERIFY(!opentDialoog([&] { tab.StringGridGrbKolDblClick(); }));
        }
    }
    tab.FormClose();
}

void TstGrootboekschermen::kolommenbalansDialogen()
{
    TTbsBekGrbKol tab;
    toon(tab);
    // A from-period of the earlier year (61) makes the start pull the to-period to 61 as well, as
    // the next check shows.
    tab.RzButtonEditPer->Van->setText(QStringLiteral("61"));
    tab.SpdStartenClick();
    QCOMPARE(tab.RzButtonEditPer->Tm->text(), QStringLiteral("61"));
    QTableWidget *g = tab.StringGridGrbKol;
    // Column 1 is chosen so the F-keys act on the account row and not on the notes column.
    g->setCurrentCell(rijVan(g, QStringLiteral("1100")), 1);

    // F3: the mutations of the year, with the row's balance.
    QString titel, saldo;
    // F3 on the grid opens the year's mutations for the current row. The handler reads the title
    // and balance label while the dialog is still open, then rejects it so the key press returns.
    QVERIFY(metDialoog<TFrmBekGrbKolMut>([&] { QTest::keyClick(g, Qt::Key_F3); },
                                          [&](TFrmBekGrbKolMut *d) {
                                              titel = d->windowTitle();
                                              saldo = d->LabelSaldo->text();
                                              bewaar(*d, QStringLiteral("TFrmBekGrbKolMut"));
                                              d->reject();
                                          }));
    QCOMPARE(titel, QStringLiteral("Grootboekmutaties van rekening 1100 Bank"));
    QCOMPARE(saldo, QStringLiteral("Saldo: 900,00"));

    // F4: the period balances as posted.
    QString debet03;
    // F4 opens the period balances. EditSaldo[1] is the field whose text is kept as debet03 and
    // compared.
    QVERIFY(metDialoog<TFrmBekGrbKolSaldi>([&] { QTest::keyClick(g, Qt::Key_F4); },
                                            [&](TFrmBekGrbKolSaldi *d) {
                                                titel = d->windowTitle();
                                                debet03 = d->EditSaldo[1]->text();
                                                bewaar(*d, QStringLiteral("TFrmBekGrbKolSaldi"));
                                                d->reject();
                                            }));
    QCOMPARE(titel, QStringLiteral("Saldi van grootboekrekening 1100 Bank (alleen verwerkte mutaties)"));
    QCOMPARE(debet03, QStringLiteral("450,00"));

    // F5 from 61: the notes of 62, read only.
    QString label, memo;
    bool alleenLezen = false;
    // F5 from period 61 shows the notes stored in Notities62, which init filled. The memo is read
    // only, and OK just closes the dialog.
    QVERIFY(metDialoog<TFrmEditGrootboekNotities>([&] { QTest::keyClick(g, Qt::Key_F5); },
                                                  [&](TFrmEditGrootboekNotities *d) {
                                                      titel = d->windowTitle();
                                                      label = d->LabelPeriode->text();
                                                      memo = d->DBMemoNotities->toPlainText();
                                                      alleenLezen = d->DBMemoNotities->isReadOnly();
                                                      bewaar(*d, QStringLiteral("TFrmEditGrootboekNotities"));
                                                      d->ButtonOK->click();
                                                  }));
    QCOMPARE(titel, QStringLiteral("Bekijken Notities"));
    QCOMPARE(label, QStringLiteral("62"));
    QCOMPARE(memo, QStringLiteral("Overgestapt van bank"));
    QVERIFY(alleenLezen);

    // From 66, F5 would ask for 67: nothing opens.
    tab.RzButtonEditPer->Van->setText(QStringLiteral("66"));
    tab.SpdStartenClick();
    g->setCurrentCell(rijVan(g, QStringLiteral("500")), 1);
    QVERIFY(!opentDialoog([&] { QTest::keyClick(g, Qt::Key_F5); }));

    // A double click on the notes changes this year's notes and the cell follows.
    tab.RzButtonEditPer->Van->setText(QStringLiteral("0"));
    tab.SpdStartenClick();
    g->setCurrentCell(rijVan(g, QStringLiteral("1100")), 8);
    QVERIFY(metDialoog<TFrmEditGrootboekNotities>([&] { tab.StringGridGrbKolDblClick(); },
                                                  [&](TFrmEditGrootboekNotities *d) {
                                                      d->DBMemoNotities->setPlainText(QStringLiteral("Nieuw\r\nbericht"));
                                                      d->ButtonOK->click();
                                                  }));
    // The CR LF typed is stored as a plain LF. The grid cell then shows the new text with that LF,
    // so the cell is refreshed from the stored value.
    QCOMPARE(m_fx->waarde(QStringLiteral("SELECT Notities FROM Grootboekrekeningen WHERE Nummer = 1100")).toString(),
             QStringLiteral("Nieuw\nbericht"));
    QCOMPARE(cel(g, rijVan(g, QStringLiteral("1100")), 8), QStringLiteral("Nieuw\nbericht"));
    tab.FormClose();
}

void TstGrootboekschermen::notitiesVerlaten_data()
{
    // There is no row for OK with a successful save. kolommenbalansDialogen already covers that by
    // editing notes and pressing OK.
    QTest::addColumn<QString>("uitweg"); // OK, Escape, or sluitknop: the window's close request
    QTest::addColumn<bool>("geweigerd"); // the file refuses the change
    QTest::newRow("OK, niet verwerkt") << "OK" << true;
    QTest::newRow("sluitknop") << "sluitknop" << false;
    QTest::newRow("sluitknop, niet verwerkt") << "sluitknop" << true;
    QTest::newRow("Escape") << "Escape" << false;
    QTest::newRow("Escape, niet verwerkbaar") << "Escape" << true;
}

// Notes typed and the dialog left by OK or its close button: stored, or the refusal told
// with "Wijziging niet verwerkt" and the dialog open with the notes typed. Escape is
// "&Annuleren": the dialog closes, the notes typed are dropped.
void TstGrootboekschermen::notitiesVerlaten()
{
    QFETCH(QString, uitweg);
    QFETCH(bool, geweigerd);
    // The trigger aborts every UPDATE on the accounts table, so each attempt to save the notes
    // fails.
    if (geweigerd) {
        m_fx->db().voerUit(QStringLiteral("CREATE TRIGGER faal BEFORE UPDATE ON Grootboekrekeningen "
                                          "BEGIN SELECT RAISE(ABORT, 'alleen lezen'); END"));
    }
    Tabel &grb = StandJet().TableAGrb;
    // The dialog works on the record the table is positioned on, so 4000 must be located first.
    // Its notes start empty.
    QVERIFY(grb.locate(QStringLiteral("Nummer"), 4000));
    TFrmEditGrootboekNotities d;
    // Year 0 is the current year, as the label "Huidig boekjaar" checked below shows.
    d.Jaar = 0;
    d.ModusInstellen(&grb, TFrmEdit::Wijzigen);
    QCOMPARE(d.LabelPeriode->text(), QStringLiteral("Huidig boekjaar"));
    d.show();
    d.DBMemoNotities->setPlainText(QStringLiteral("Huur verhoogd"));
    if (uitweg == u"OK")
        d.ButtonOK->click();
    else if (uitweg == u"Escape")
        QTest::keyClick(d.DBMemoNotities, Qt::Key_Escape);
    else
        d.close();
    // Escape drops the typed text in both the accepted and the refused row. So neither a message
    // nor a database change may follow, and the table must have left edit mode.
    if (uitweg == u"Escape") {
        QVERIFY(!d.isVisible());
        QCOMPARE(m_meldingen->meldingen(), QStringList());
        QCOMPARE(m_fx->waarde(QStringLiteral("SELECT COALESCE(Notities, '') FROM Grootboekrekeningen WHERE Nummer = 4000")).toString(),
                 QString());
        QVERIFY(!grb.isBewerkend());
        return;
    }
    // After OK or the close button the dialog stays open only when the save was refused. Otherwise
    // the typed text is in the database.
    QCOMPARE(d.isVisible(), geweigerd);
    QCOMPARE(m_fx->waarde(QStringLiteral("SELECT COALESCE(Notities, '') FROM Grootboekrekeningen WHERE Nummer = 4000")).toString(),
             geweigerd ? QString() : QStringLiteral("Huur verhoogd"));
    if (geweigerd) {
        // Exactly one message for the refusal, and the status bar tells it too. The typed notes
        // stay in the memo, so the user can try again or cancel.
        QCOMPARE(m_meldingen->meldingen().size(), 1);
        QCOMPARE(d.StatusBar->currentMessage(), QStringLiteral("Wijziging niet verwerkt"));
        QCOMPARE(d.DBMemoNotities->toPlainText(), QStringLiteral("Huur verhoogd"));
        // Cancelling is what finally closes the refused dialog. The check after it shows that the
        // table's edit state ended along every path.
        d.ButtonAnnuleren->click();
    }
    QVERIFY(!grb.isBewerkend());
}

void TstGrootboekschermen::budgetScherm()
{
    TTbsBekBudget tab;
    toon(tab);
    // The budget overview is checked over periods 1 to 3 only. Account 4000 shows 300,00, 66,66
    // and 1.000,00 in columns 3, 4 and 7.
    tab.RzButtonEditPer->Van->setText(QStringLiteral("1"));
    tab.RzButtonEditPer->Tm->setText(QStringLiteral("3"));
    QTest::mouseClick(tab.SpdStarten, Qt::LeftButton);
    QTableWidget *g = tab.StringGridBudget;
    const int huur = rijVan(g, QStringLiteral("4000"));
    QCOMPARE(cel(g, huur, 3), QStringLiteral("300,00"));
    QCOMPARE(cel(g, huur, 4), QStringLiteral("66,66"));
    QCOMPARE(cel(g, huur, 7), QStringLiteral("1.000,00"));
    bewaar(tab, QStringLiteral("TTbsBekBudget"));
    // Only the account without budget: its row 100,00 %, the total 0,00.
    tab.RzButtonEditGrb->Van->setText(QStringLiteral("4100"));
    tab.RzButtonEditGrb->Tm->setText(QStringLiteral("4100"));
    tab.SpdStartenClick();
    // With only 4100 selected, the grid has that account in row 0 and the total in the last row.
    QCOMPARE(cel(g, 0, 4), QStringLiteral("100,00"));
    QCOMPARE(cel(g, g->rowCount() - 1, 1), QStringLiteral("Totaal"));
    QCOMPARE(cel(g, g->rowCount() - 1, 4), QStringLiteral("0,00"));
    // A double click on an account opens its mutations with the row's balance.
    g->setCurrentCell(0, 0);
    QString saldo;
    QVERIFY(metDialoog<TFrmBekGrbKolMut>([&] { tab.StringGridBudgetDblClick(); },
                                          [&](TFrmBekGrbKolMut *d) {
                                              saldo = d->LabelSaldo->text();
                                              d->reject();
                                          }));
    QCOMPARE(saldo, QStringLiteral("Saldo: 30,00"));
    tab.FormClose();
}

void TstGrootboekschermen::mutatieoverzicht()
{
    TTbsBekGrbMut tab;
    toon(tab);
    // 1234 is not an account. Starting then leaves the grid hidden and the notes button disabled,
    // and it tells the user nothing.
    tab.RzButtonEditGrbVan->setText(QStringLiteral("1234"));
    tab.SpdStartenClick();
    QVERIFY(!tab.DBGridGrbMut->isVisible());
    QVERIFY(!tab.SpdBNotities->isEnabled());
    QVERIFY(m_meldingen->meldingen().isEmpty());

    // A negative account number is corrected to 0 in the field itself.
    tab.RzButtonEditGrbVan->setText(QStringLiteral("-5"));
    tab.SpdStartenClick();
    QCOMPARE(tab.RzButtonEditGrbVan->text(), QStringLiteral("0"));

    tab.RzButtonEditGrbVan->setText(QStringLiteral("1100"));
    tab.RzButtonEditPer->Van->setText(QStringLiteral("1"));
    tab.RzButtonEditPer->Tm->setText(QStringLiteral("2"));
    tab.SpdStartenClick();
    QVERIFY(tab.DBGridGrbMut->isVisible());
    QVERIFY(tab.SpdBNotities->isEnabled());
    QCOMPARE(tab.LabelGrbNaam->text(), QStringLiteral("Bank"));
    QCOMPARE(tab.LabelSaldo->text(), QStringLiteral("Saldo: 250,00"));
    QCOMPARE(tab.LabelDebet->text(), QStringLiteral("500,00"));
    QCOMPARE(tab.LabelCredit->text(), QStringLiteral("250,00"));
    // 2024 is a leap year, so the range of periods 1 to 2 ends on 29-02-2024.
    QCOMPARE(tab.LabelPeriodeTekst->text(), QStringLiteral("01-01-2024 t/m 29-02-2024"));
    // Three mutations of account 1100 fall in periods 1 and 2.
    QCOMPARE(tab.DBGridGrbMut->Lijst->aantal(), 3);
    // Zero amounts show empty, the posted flag as J.
    const QAbstractItemModel *m = tab.DBGridGrbMut->model();
    const int credit = tab.DBGridGrbMut->Lijst->veldIndex(QStringLiteral("Credit"));
    const int verwerkt = tab.DBGridGrbMut->Lijst->veldIndex(QStringLiteral("Verwerkt"));
    QCOMPARE(m->index(0, credit).data().toString(), QString());
    QCOMPARE(m->index(0, verwerkt).data().toString(), QStringLiteral("J"));
    bewaar(tab, QStringLiteral("TTbsBekGrbMut"));

    // Earlier year range 62 t/m 1 becomes 62..62.
    tab.RzButtonEditPer->Van->setText(QStringLiteral("62"));
    tab.RzButtonEditPer->Tm->setText(QStringLiteral("1"));
    tab.SpdStartenClick();
    // An earlier-year from-period with a to-period of the current year is narrowed to the single
    // period 62.
    QCOMPARE(tab.RzButtonEditPer->Tm->text(), QStringLiteral("62"));
    tab.FormClose();
}

void TstGrootboekschermen::mutatieoverzichtDocumenten()
{
    // Two mutations agreeing on all nine fields the original searched on.
    const qint64 eerste = mutatie(*m_fx, 1100, 4, "D", "10", QStringLiteral("Kas"), 7);
    // Two mutations on 1100 in period 4 with the same description and journal, differing only in
    // amount. Only the row id tells them apart.
    const qint64 tweede = mutatie(*m_fx, 1100, 4, "D", "20", QStringLiteral("Kas"), 7);
    m_fx->db().voerUit(QStringLiteral("UPDATE Grootboekrekeningen SET Debet04 = 300000 WHERE Nummer = 1100"));
    // An unposted journal line on 1100 in period 4. It is listed only because CheckBoxOnvJnl is
    // checked before the start.
    opzet::regel(*m_fx, 1, 4, QDate(2024, 4, 5), 1, 1100, "5,00", "D", {}, {{"Tegenrekening", 8000}});
    TTbsBekGrbMut tab;
    toon(tab);
    tab.RzButtonEditGrbVan->setText(QStringLiteral("1100"));
    tab.RzButtonEditPer->Van->setText(QStringLiteral("4"));
    tab.RzButtonEditPer->Tm->setText(QStringLiteral("4"));
    tab.CheckBoxOnvJnl->setChecked(true);
    // The order is set on the main screen before the start, because the start reads it from there.
    Hoofdscherm().VolgordeGrbMut = 3; // by amount
    tab.SpdStartenClick();
    MutatieLijstRaster *g = tab.DBGridGrbMut;
    MutatieLijstTabel *l = g->Lijst;
    // In this order row 2 is the unposted journal line and row 1 is the second twin, as the checks
    // below assert.
    QCOMPARE(l->aantal(), 3);
    DocumentMenu *menu = g->Menu;

    // The unposted journal row offers nothing but viewing.
    QVERIFY(l->gaNaar(2));
    QCOMPARE(l->huidige()->Verwerkt, false);
    // KnoppenInstellen is called after every move, because the enabled state of the actions is
    // worked out there and not when the row changes.
    menu->KnoppenInstellen();
    QVERIFY(!menu->ActieToevoegen->isEnabled());
    QVERIFY(!menu->ActieKoppelen->isEnabled());

    // The second of the two: the link lands on it, not on its twin.
    QVERIFY(l->gaNaar(1));
    QCOMPARE(l->huidige()->Mutatie, tweede);
    menu->KnoppenInstellen();
    QVERIFY(menu->ActieKoppelen->isEnabled());
    // The link is written to the row with id tweede alone. The twin keeps an empty document
    // number, and the list's current record takes the number too.
    QVERIFY(g->KoppelDocument(42));
    QCOMPARE(m_fx->waarde(QStringLiteral("SELECT Documentnummer FROM Grootboekmutatie WHERE rowid = ?"), {tweede}).toInt(), 42);
    QCOMPARE(m_fx->waarde(QStringLiteral("SELECT COALESCE(Documentnummer, 0) FROM Grootboekmutatie WHERE rowid = ?"), {eerste})
                 .toInt(),
             0);
    QCOMPARE(l->huidige()->Documentnummer, 42);
    menu->KnoppenInstellen();
    QVERIFY(menu->ActieInzien->isEnabled());
    QVERIFY(menu->ActieVerwijderen->isEnabled());

    // Removing the link asks first; Nee changes nothing.
    m_meldingen->antwoorden({false});
    menu->DocumentVerwijderen();
    QCOMPARE(m_fx->waarde(QStringLiteral("SELECT Documentnummer FROM Grootboekmutatie WHERE rowid = ?"), {tweede}).toInt(), 42);
    m_meldingen->antwoorden({true});
    menu->DocumentVerwijderen();
    QCOMPARE(m_fx->waarde(QStringLiteral("SELECT Documentnummer FROM Grootboekmutatie WHERE rowid = ?"), {tweede}).toInt(), 0);

    // Without rights position 1 only viewing remains.
    Hoofdscherm().HuidigeRechten[0] = u'0';
    QVERIFY(l->gaNaar(0));
    menu->KnoppenInstellen();
    QVERIFY(!menu->ActieToevoegen->isEnabled());
    QVERIFY(!menu->ActieKoppelen->isEnabled());
    tab.FormClose();
}

void TstGrootboekschermen::volgordeEnZoeken()
{
    TFrmBepaalVolgordeGrbMut volgorde;
    // Button 0 is checked because init reset the stored order to 0.
    QVERIFY(volgorde.RadioGroupVolgorde->button(0)->isChecked());
    volgorde.RadioGroupVolgorde->button(4)->click();
    bewaar(volgorde, QStringLiteral("TFrmBepaalVolgordeGrbMut"));
    // Selecteren stores button 4 in the main screen's order. A new form then opens with 4 checked,
    // which shows that the form reads the stored order.
    volgorde.ButtonSelecteren->click();
    QCOMPARE(Hoofdscherm().VolgordeGrbMut, 4);
    TFrmBepaalVolgordeGrbMut sluiten;
    QVERIFY(sluiten.RadioGroupVolgorde->button(4)->isChecked());
    sluiten.RadioGroupVolgorde->button(1)->click();
    // Sluiten closes without storing, so the 1 clicked is lost and the order stays 4.
    sluiten.ButtonSluiten->click();
    QCOMPARE(Hoofdscherm().VolgordeGrbMut, 4);

    TFrmZoekenGrbMut zoeken;
    zoeken.show();
    zoeken.ComboBoxVeld->setCurrentIndex(11); // Omschrijving
    QCOMPARE(zoeken.ComboBoxVeld->currentText(), QStringLiteral("Omschrijving"));
    // The search text has spaces around it. Two mutations are found on their description.
    zoeken.EditWaarde->setText(QStringLiteral(" huur "));
    zoeken.ButtonZoeken->click();
    QVERIFY(zoeken.DBGrid->isVisible());
    QCOMPARE(zoeken.QueryZoeken->aantal(), 2);
    bewaar(zoeken, QStringLiteral("TFrmZoekenGrbMut"));
}

void TstGrootboekschermen::mutatieprintPrintcodes()
{
    // A mutation of period 61 that has not been printed. It is the only one the print of period 61
    // can mark.
    const qint64 oud = mutatie(*m_fx, 1100, 61, "D", "70", QStringLiteral("Oud"), 1);
    TTbsPrtGrbMut tab;
    toon(tab);
    bewaar(tab, QStringLiteral("TTbsPrtGrbMut"));
    tab.RzButtonEditPer->Van->setText(QStringLiteral("61"));
    tab.CheckBoxPrintcodeBijwerken->setChecked(true);
    tab.RadioGroupVolgorde->button(2)->click();
    // The hook stands in for the printer. Its return value tells the screen whether printing was
    // carried out.
    bool uitvoeren = false;
    tab.Afdrukken = [&](const PaginaModel &, RapportInstellingen &) { return uitvoeren; };
    GrootboekMutatiePrint::Uitkomst u = tab.SpdButtonStartClick();
    QCOMPARE(tab.RzButtonEditPer->Tm->text(), QStringLiteral("61"));
    // With the print not carried out, nothing is marked as printed. The order chosen on the radio
    // button, 2, is still stored, and the start button is enabled again.
    QVERIFY(!u.uitgevoerd);
    QCOMPARE(m_fx->waarde(QStringLiteral("SELECT COALESCE(ReedsGeprint, 0) FROM Grootboekmutatie WHERE rowid = ?"), {oud})
                 .toInt(),
             0);
    QCOMPARE(Hoofdscherm().VolgordeGrbMut, 2);
    QVERIFY(tab.SpdButtonStart->isEnabled());
    uitvoeren = true;
    u = tab.SpdButtonStartClick();
    // With the print carried out, the one mutation in period 61 gets its printed mark.
    QCOMPARE(u.gemarkeerd, 1);
    QCOMPARE(m_fx->waarde(QStringLiteral("SELECT ReedsGeprint FROM Grootboekmutatie WHERE rowid = ?"), {oud}).toInt(), 1);
    tab.FormClose();
}

void TstGrootboekschermen::totalenprintParameters()
{
    TTbsPrtGrbTot tab;
    toon(tab);
    QCOMPARE(tab.RzButtonEditPer01->Tm->text(), QStringLiteral("12"));
    QCOMPARE(tab.JvDateEditVan->text(), QStringLiteral("01-01-2024"));
    QCOMPARE(tab.JvDateEditTm->text(), QStringLiteral("31-12-2024"));
    // The third period range starts on the earlier year's 62 by default.
    QCOMPARE(tab.RzButtonEditPer[2]->Van->text(), QStringLiteral("62"));
    bewaar(tab, QStringLiteral("TTbsPrtGrbTot"));

    // Leaving the first period: 30 is no period and becomes 0; an earlier year
    // takes the last period and the dates with it.
    tab.RzButtonEditPer01->Van->setText(QStringLiteral("30"));
    tab.RzButtonEditPerVan01Exit();
    QCOMPARE(tab.RzButtonEditPer01->Van->text(), QStringLiteral("0"));
    tab.RzButtonEditPer01->Van->setText(QStringLiteral("61"));
    tab.RzButtonEditPerVan01Exit();
    QCOMPARE(tab.RzButtonEditPer01->Tm->text(), QStringLiteral("61"));
    QCOMPARE(tab.JvDateEditVan->text(), QStringLiteral("01-01-2023"));
    QCOMPARE(tab.JvDateEditTm->text(), QStringLiteral("31-12-2023"));
    // A valid date that the user types is kept by the date field's own exit.
    tab.JvDateEditVan->setText(QStringLiteral("15-06-2023"));
    tab.JvDateEditVanExit();
    QCOMPARE(tab.JvDateEditVan->text(), QStringLiteral("15-06-2023"));
    // A text that is no date is the field's own to tell: kept by its exit and by the
    // exit of the period beside it, and refused by the start, which prints nothing and
    // stays on.
    tab.JvDateEditVan->setFocus();
    tab.JvDateEditVan->selectAll();
    // February has no 31st day, so "31-02-2023" is typed key by key and is not a valid date.
    QTest::keyClicks(tab.JvDateEditVan, QStringLiteral("31-02-2023"));
    {
        // Within this block the inner MeldingScript collects the messages, which is why they are
        // read from meldingen and not from m_meldingen.
        ProgrammaAfhandeling afhandeling;
        MeldingScript meldingen;
        const QStringList melding{QStringLiteral("De ingevoerde datum bij Datum van is niet correct: gebruik dd-mm-jjjj")};
        // Tabbing out of the field triggers its own check. The processEvents call lets the message
        // come before it is read.
        QTest::keyClick(tab.JvDateEditVan, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(meldingen.meldingen(), melding);
        QCOMPARE(tab.JvDateEditVan->text(), QStringLiteral("31-02-2023"));
        tab.RzButtonEditPerVan01Exit();
        QCOMPARE(tab.JvDateEditVan->text(), QStringLiteral("31-02-2023"));
        // Cleared so that the message counted next comes from the start alone.
        meldingen.wis();
        QString gedrukt;
        tab.Afdrukken = [&](const PaginaModel &m, RapportInstellingen &) { gedrukt = m.tekstDump(); };
        tab.SpdButtonStartClick();
        QCOMPARE(meldingen.meldingen(), melding);
        QVERIFY(gedrukt.isEmpty());
        QVERIFY(tab.SpdButtonStart->isEnabled());
    }
    // The field gets a valid date back before focus leaves it, so the later start runs without a
    // date message.
    tab.JvDateEditVan->setText(QStringLiteral("15-06-2023"));
    tab.SpdButtonStart->setFocus();
    QCOMPARE(tab.JvDateEditVan->text(), QStringLiteral("15-06-2023"));

    // The start run: -5 t/m 3 becomes 1 t/m 3 there; the button comes back.
    tab.RzButtonEditPer01->Van->setText(QStringLiteral("-5"));
    tab.RzButtonEditPer01->Tm->setText(QStringLiteral("3"));
    tab.RzButtonEditPer[1]->Van->setText(QStringLiteral("30"));
    tab.RzButtonEditPer[1]->Tm->setText(QStringLiteral("70"));
    QString dump;
    tab.Afdrukken = [&](const PaginaModel &m, RapportInstellingen &) { dump = m.tekstDump(); };
    tab.SpdButtonStartClick();
    QCOMPARE(tab.RzButtonEditPer01->Van->text(), QStringLiteral("1"));
    QCOMPARE(tab.RzButtonEditPer01->Tm->text(), QStringLiteral("3"));
    QCOMPARE(tab.RzButtonEditPer[1]->Van->text(), QStringLiteral("1"));
    QCOMPARE(tab.RzButtonEditPer[1]->Tm->text(), QStringLiteral("12"));
    QVERIFY(dump.contains(QStringLiteral("Kolommenbalans")));
    QVERIFY(tab.SpdButtonStart->isEnabled());
    // After a finished run the overview is no longer marked as in use.
    QVERIFY(!OverzichtInGebruik());

    // A failing run is told, frees the flag and gives the button back.
    m_fx->db().voerUit(QStringLiteral("CREATE TRIGGER faal BEFORE INSERT ON Overzicht "
                                      "BEGIN SELECT RAISE(ABORT, 'schijf vol'); END"));
    QTest::mouseClick(tab.SpdButtonStart, Qt::LeftButton);
    QVERIFY(tab.SpdButtonStart->isEnabled());
    QVERIFY(!OverzichtInGebruik());
    // The failure reaches the user as a message that contains the database's own error text.
    QVERIFY(!m_meldingen->meldingen().isEmpty());
    QVERIFY(m_meldingen->meldingen().last().contains(QStringLiteral("schijf vol")));
    tab.FormClose();
}

void TstGrootboekschermen::kostenplaatsen()
{
    // One period-3 debit of 30 on cost centre 12 with the description "Papier". Both the grid and
    // the printed mutation overview must show it.
    m_fx->voegToe(QStringLiteral("Grootboekmutatie"),
                  {{"Periode", 3}, {"Grootboekrekening", 4100}, {"Kostenplaats", 12}, {"Bedrag", geld("30")},
                   {"DebetCredit", "D"}, {"Dagboek", 1}, {"Omschrijving", "Papier"}, {"Referentiedatum", QDate(2024, 3, 4)}});
    TTbsBekKstPTot tab;
    toon(tab);
    // A reversed range of 50 to 20 is corrected by lowering the from-value to 20. No centre lies
    // in 20 to 20, so the grid is empty.
    tab.RzButtonEditKstP->Van->setText(QStringLiteral("50"));
    tab.RzButtonEditKstP->Tm->setText(QStringLiteral("20"));
    tab.SpdStartenClick();
    QCOMPARE(tab.RzButtonEditKstP->Van->text(), QStringLiteral("20"));
    QCOMPARE(tab.DBGridKstP->rowCount(), 0);
    tab.RzButtonEditKstP->Van->setText(QStringLiteral("0"));
    tab.RzButtonEditKstP->Tm->setText(QStringLiteral("999999"));
    tab.SpdStartenClick();
    QCOMPARE(tab.DBGridKstP->rowCount(), 1);
    // The one row has 30,00 in the debit column. The zero credit shows empty.
    QCOMPARE(cel(tab.DBGridKstP, 0, 2), QStringLiteral("30,00"));
    QCOMPARE(cel(tab.DBGridKstP, 0, 3), QString());
    bewaar(tab, QStringLiteral("TTbsBekKstPTot"));
    tab.DBGridKstP->setCurrentCell(0, 0);
    QString titel, debet;
    // F3 on the cost-centre row opens its mutations. Column 7 of the first row holds the debit of
    // the mutation added above.
    QVERIFY(metDialoog<TFrmBekKstPMut>([&] { QTest::keyClick(tab.DBGridKstP, Qt::Key_F3); },
                                        [&](TFrmBekKstPMut *d) {
                                            titel = d->windowTitle();
                                            debet = cel(d->DBGridGrbMut, 0, 7);
                                            bewaar(*d, QStringLiteral("TFrmBekKstPMut"));
                                            d->reject();
                                        }));
    QCOMPARE(titel, QStringLiteral("Kostenplaatsmutaties van rekening 12 Winkel"));
    QCOMPARE(debet, QStringLiteral("30,00"));
    tab.FormClose();

    TTbsPrtKostP print;
    toon(print);
    bewaar(print, QStringLiteral("TTbsPrtKostP"));
    QString dump;
    print.Afdrukken = [&](const PaginaModel &m, RapportInstellingen &) { dump = m.tekstDump(); };
    // Button 1 chooses the kind of print whose title is "Kostenplaatsmutatieoverzicht". Its text
    // must hold the added mutation.
    print.RadioGroupSoort->button(1)->click();
    print.SpdButtonStartClick();
    QVERIFY(dump.contains(QStringLiteral("Kostenplaatsmutatieoverzicht")));
    QVERIFY(dump.contains(QStringLiteral("Papier")));
    QVERIFY(print.SpdButtonStart->isEnabled());
    print.FormClose();
}

void TstGrootboekschermen::opbouwenTijdensWachten_data()
{
    QTest::addColumn<QString>("scherm");
    QTest::addColumn<bool>("eerder"); // an overview was shown before
    // Each of these screens is first shown with an overview and then asked again.
    for (const char *scherm : {"Kolommenbalans", "Budgetoverzicht", "Kostenplaatsen", "Grootboekmutaties",
                               "Zoeken in grootboekmutaties"})
        QTest::addRow("%s", scherm) << QString::fromLatin1(scherm) << true;
    // Only these two screens are also tried with no overview shown yet. Their test names get the
    // suffix "de eerste keer".
    for (const char *scherm : {"Kolommenbalans", "Grootboekmutaties"})
        QTest::addRow("%s, de eerste keer", scherm) << QString::fromLatin1(scherm) << false;
}

// "Opbouwen overzicht" (or "Zoeken") while another workstation holds the bookkeeping
// past the wait: the overview shown stays, with its period dates and totals, during
// the wait and after the refusal, which is told once. Asked again, the new overview
// takes its place.
void TstGrootboekschermen::opbouwenTijdensWachten()
{
    QFETCH(QString, scherm);
    QFETCH(bool, eerder);
    // Owns the screen created below. The lambdas hold its raw pointer, which stays valid until
    // FormClose and the end of the function.
    std::unique_ptr<TTabSheetForm> w;
    QToolButton *start = nullptr;
    std::function<void()> anders;        // another selection than the overview shown
    std::function<QStringList()> beeld;  // what the screen shows
    // The balance and budget screens share one base class with a Raster and the same labels, so
    // one helper fills all four parts for both.
    const auto rasterScherm = [&](TGrootboekRasterScherm *tab) {
        w.reset(tab);
        start = tab->SpdStarten;
        anders = [tab] { tab->RzButtonEditPer->Tm->setText(QStringLiteral("3")); };
        beeld = [tab] { return OpbouwOnderSlot::beeldVan(tab->Raster, {tab->LabelPeriodeTekst, tab->LabelZoek}); };
    };
    if (scherm == u"Kolommenbalans") {
        rasterScherm(new TTbsBekGrbKol);
    } else if (scherm == u"Budgetoverzicht") {
        rasterScherm(new TTbsBekBudget);
    } else if (scherm == u"Kostenplaatsen") {
        auto *tab = new TTbsBekKstPTot;
        w.reset(tab);
        start = tab->SpdStarten;
        anders = [tab] { tab->RzButtonEditPer->Van->setText(QStringLiteral("4")); };
        beeld = [tab] { return OpbouwOnderSlot::beeldVan(tab->DBGridKstP, {tab->LabelPeriodeTekst}); };
    } else if (scherm == u"Grootboekmutaties") {
        auto *tab = new TTbsBekGrbMut;
        w.reset(tab);
        // The mutation screen needs an account before its start can show an overview, so 1100 is
        // filled in before any start.
        tab->RzButtonEditGrbVan->setText(QStringLiteral("1100"));
        start = tab->SpdStarten;
        anders = [tab] { tab->RzButtonEditPer->Tm->setText(QStringLiteral("2")); };
        beeld = [tab] {
            return OpbouwOnderSlot::beeldVan(tab->DBGridGrbMut, {tab->LabelPeriodeTekst, tab->LabelGrbNaam, tab->LabelSaldo,
                                                                 tab->LabelDebet, tab->LabelCredit})
                << (tab->SpdBNotities->isEnabled() ? u"notities"_s : QString());
        };
    } else {
        // The search dialog has its own check, which takes the field, the value and a picture
        // name. It returns early, so the FormClose below applies only to tab screens.
        TFrmZoekenGrbMut d;
        OpbouwOnderSlot::zoekenNagaan(m_fx->bestand(), *m_meldingen, d, QStringLiteral("Omschrijving"), QStringLiteral("huur"),
                                      QStringLiteral("a"), QStringLiteral("TFrmZoekenGrbMut"));
        return;
    }
    // The name becomes the picture name, with each space turned into a hyphen and "-eerste" added
    // for a first showing. For example, "Kolommenbalans, de eerste keer" gives
    // "Kolommenbalans-eerste".
    OpbouwOnderSlot::nagaan(
        m_fx->bestand(), *m_meldingen, *w, [start] { QTest::mouseClick(start, Qt::LeftButton); }, anders, beeld,
        QString(scherm).replace(u' ', u'-') + (eerder ? QString() : u"-eerste"_s), eerder);
    w->FormClose();
}

void TstGrootboekschermen::voorbeelden()
{
    // Every print in its preview, for looking at; the tests above check the contents.
    if (schermafdrukMap().isEmpty())
        QSKIP("NORVEK_SCHERMAFDRUKKEN not set");
    // Notes for 4000, so the notes print has content to show.
    m_fx->db().voerUit(QStringLiteral("UPDATE Grootboekrekeningen SET Notities = 'Huur verhoogd per 1 juli' WHERE Nummer = 4000"));
    // Builds a print hook for one picture name. The hook opens the preview on the page model and
    // settings it receives and saves it through bewaar.
    const auto voorbeeld = [](const QString &naam) {
        return [naam](const PaginaModel &m, RapportInstellingen &i) {
            RapportVoorbeeld v(m, i);
            bewaar(v, naam);
        };
    };
    {
        TTbsPrtGrbTot tab;
        // From-period 0, so the totals print covers the current year from its opening.
        tab.RzButtonEditPer01->Van->setText(QStringLiteral("0"));
        const QStringList namen{QStringLiteral("Kolommenbalans"), QStringLiteral("Budgetoverzicht"),
                                QStringLiteral("Saldibalans"), QStringLiteral("Notities")};
        // The four print kinds are the buttons 0 to 3, in the order of the names above.
        for (int s = 0; s < 4; ++s) {
            tab.RadioGroupSoort->button(s)->click();
            tab.Afdrukken = voorbeeld(QStringLiteral("Voorbeeld_") + namen[s]);
            tab.SpdButtonStartClick();
        }
        tab.FormClose();
    }
    {
        TTbsPrtGrbMut tab;
        for (int papier = 0; papier < 2; ++papier) {
            tab.RadioGroupPapiersoort->button(papier)->click();
            // The hook returns false, so the print counts as not carried out and no mutation gets
            // its printed mark. The lambda takes papier by reference, which is only safe because
            // it runs during the start click of the same pass.
            tab.Afdrukken = [&](const PaginaModel &m, RapportInstellingen &i) {
                voorbeeld(papier ? QStringLiteral("Voorbeeld_Mutaties_half") : QStringLiteral("Voorbeeld_Mutaties"))(m, i);
                return false;
            };
            tab.SpdButtonStartClick();
        }
        tab.FormClose();
    }
    {
        TTbsPrtKostP tab;
        // Three print kinds. Each picture is named after the number of its button.
        for (int s = 0; s < 3; ++s) {
            tab.RadioGroupSoort->button(s)->click();
            tab.Afdrukken = voorbeeld(QStringLiteral("Voorbeeld_Kostenplaatsen%1").arg(s));
            tab.SpdButtonStartClick();
        }
        tab.FormClose();
    }
}

// QTEST_MAIN creates the application and runs every private slot in turn. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstGrootboekschermen)
#include "tst_grootboekschermen.moc"
