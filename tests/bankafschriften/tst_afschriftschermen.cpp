// The screens of the bank statements driven as a user drives them: the statement tab
// with its viewers, the general account-number list, the import and selection
// dialogs, journal entry's statement button, F9 and marked lines, and the IBAN tab.
// With NORVEK_SCHERMAFDRUKKEN set, the screens are also written there as PNG files.
#include "BankafschriftenOpzet.h"
#include "app/NorvekHoofdScherm.h"
#include "banking/DataConversieIBAN.h"
#include "banking/ui/BankafschriftTabbladen.h"
#include "banking/ui/FrmActieBankafschriftenSelecteren.h"
#include "banking/ui/FrmBekijkenBankafschriften.h"
#include "banking/ui/FrmBekijkenBankafschriftenRegels.h"
#include "banking/ui/FrmOnderhoudRekeningnummersAlgemeen.h"
#include "banking/ui/FrmUitvoerenConversieBankafschriftenDatabase.h"
#include "banking/ui/FrmUitvoerenInlezenBankafschriften.h"
#include "banking/ui/FrmVerslagInlezenBankafschriften.h"
#include "banking/ui/TbsDivConvIBAN.h"
#include "banking/ui/TbsMutBankafschriften.h"
#include "banking/BankafschriftenConversie.h"
#include "banking/BankafschriftenSchema.h"
#include "common/Meldingen.h"
#include "common/ui/QtMeldingAfhandeling.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "journal/JournaalBatch.h"
#include "journal/JournaalOpzet.h"
#include "journal/ui/InvoerRaster.h"
#include "journal/ui/TbsMutInvMut.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/DBRaster.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/KnopEdit.h"
#include "support/EchteToetsen.h"
#include "support/HoofdschermOpzet.h"
#include "support/ModaalBestuurder.h"
#include "support/ProgrammaOmgeving.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <optional>

namespace {

QVariant n(qint64 w)
{
    return QVariant::fromValue<qlonglong>(w);
}

Currency eur(const char *t)
{
    return *Currency::parseDutch(QString::fromLatin1(t), true);
}

// The standard journal fixture, day book 2 reading statements of 417164300 (ABN AMRO),
// statements on 3 and 10 April 2024 (the second one's lines do not fit its balances)
// and one of another bookkeeping's account.
struct SchermOpzet {
    MeldingScript script;
    BankafschriftenOpzet fx;
    JournaalOpzet opzet = JournaalOpzet::standaard();

    SchermOpzet()
    {
        Dagboekgegevens &bank = *opzet.dagboek(2);
        bank.Rekeningnummer = 417164300;
        bank.KodeBank = 3;
        bank.GrootboekOnbekend = 9000;
        opzet.rekeningen << Grootboekgegevens{9000, QStringLiteral("Onbekend"), QStringLiteral("W"), 0, 0, 0, false};
        opzet.beginbalans[1100] = eur("1.000,00");
        opzet.schrijfNaar(fx);
        Verbinding &b = fx.afschriften();
        const auto afschrift = [&b](qint64 rek, const char *datum, int nummer, const char *begin, const char *eind) {
            b.voerUit(QStringLiteral("INSERT INTO Afschriften (Rekeningnummer, Afschriftdatum, Bankcode, Afschriftnummer, "
                                     "Beginsaldo, Eindsaldo, Verwerkt, IBAN) VALUES (?, ?, 3, ?, ?, ?, 0, ?)"),
                      {n(rek), QString::fromLatin1(datum), nummer, eur(begin).toVariant(), eur(eind).toVariant(),
                       rek == 417164300 ? QStringLiteral("NL91ABNA0417164300") : QString()});
        };
        const auto regel = [&b](qint64 rek, const char *datum, int nummer, const char *dc, const char *bedrag,
                                const char *naam, const char *valuta) {
            b.voerUit(QStringLiteral("INSERT INTO AfschriftenRegels (Rekeningnummer, Afschriftdatum, Regelnummer, DebetCredit, "
                                     "Bedrag, Tegenrekening, TegenrekeningNaam, Valutadatum, Omschrijving1) "
                                     "VALUES (?, ?, ?, ?, ?, 123456789, ?, ?, 'FACTUUR 2024-0112')"),
                      {n(rek), QString::fromLatin1(datum), nummer, QString::fromLatin1(dc), eur(bedrag).toVariant(),
                       QString::fromLatin1(naam), QString::fromLatin1(valuta)});
        };
        afschrift(417164300, "2024-04-03", 12, "1.000,00", "1.050,00");
        regel(417164300, "2024-04-03", 1, "C", "70,00", "JANSEN", "2024-04-03");
        regel(417164300, "2024-04-03", 2, "D", "5,00", "BANKKOSTEN", "2024-04-02");
        regel(417164300, "2024-04-03", 3, "D", "15,00", "ENERGIE NOORD", "2024-04-03");
        afschrift(417164300, "2024-04-10", 13, "1.050,00", "1.100,00");
        regel(417164300, "2024-04-10", 1, "C", "40,00", "PIETERSEN", "2024-04-10");
        afschrift(999999990, "2024-04-05", 1, "0,00", "0,00");
        regel(999999990, "2024-04-05", 1, "C", "1,00", "X", "2024-04-05");
        fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET Begindatum01 = '2024-01-01'"));
        TabellenVernieuwen();
    }
};

void actief(QWidget *w)
{
    w->show();
    QApplication::setActiveWindow(w);
    (void)QTest::qWaitForWindowActive(w);
}

void bewaar(QWidget *w, const QString &naam, const QSize &grootte = QSize(1024, 700))
{
    const QString map = qEnvironmentVariable("NORVEK_SCHERMAFDRUKKEN");
    if (map.isEmpty())
        return;
    QDir().mkpath(map);
    w->resize(grootte);
    w->show();
    QCoreApplication::processEvents();
    w->grab().save(QDir(map).filePath(naam + QStringLiteral(".png")));
}

} // namespace

class TstAfschriftSchermen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegistreerBankafschriftTabbladen(); }
    void tabbladZoektEnToont();
    void bekijkenGeelEnVerwijderen();
    void regelsInVolgorde();
    void rekeningnummersLijst();
    void rekeningnummersVerlaten_data();
    void rekeningnummersVerlaten();
    void inleesdialoog();
    void inleesverslag();
    void selectiedialoog();
    void journaalinvoer();
    void conversieIBANTabblad();
    void conversieIBANGetypteRij_data();
    void conversieIBANGetypteRij();
    void conversieIBANTypenOnderX_data();
    void conversieIBANTypenOnderX();
    void conversiedialoog();
};

void TstAfschriftSchermen::tabbladZoektEnToont()
{
    SchermOpzet o;
    TTbsMutBankafschriften tab;
    actief(&tab);
    QCOMPARE(tab.JvDateEditDatumVan->datum(), QDate(2024, 1, 1));
    QCOMPARE(tab.JvDateEditDatumTm->datum(), QDate(2024, 12, 31));
    QVERIFY(tab.DBGridBankrekeningen->isHidden());
    tab.JvDateEditDatumVan->setDatum(QDate(2024, 4, 1));
    tab.JvDateEditDatumTm->setDatum(QDate(2024, 4, 30));
    tab.SpdBZoeken->click();
    QVERIFY(tab.DBGridBankrekeningen->isVisible());
    QCOMPARE(tab.DBGridBankrekeningen->model()->rowCount(), 1);
    bewaar(&tab, QStringLiteral("TTbsMutBankafschriften"));
    tab.ComboBoxKeuzeBoekhouding->setCurrentIndex(1);
    tab.SpdBZoeken->click();
    QCOMPARE(tab.DBGridBankrekeningen->model()->rowCount(), 2);

    // The viewer covers the account's first to last statement within the search.
    tab.DBGridBankrekeningen->setCurrentIndex(tab.DBGridBankrekeningen->model()->index(0, 0));
    QVariantList parameters;
    const auto gedaan = BijModaal<TFrmBekijkenBankafschriften>([&parameters](TFrmBekijkenBankafschriften *v) {
        parameters = DataBankafschriften().QueryAfschriftenPeriode.parameters();
        bewaar(v, QStringLiteral("TFrmBekijkenBankafschriften"), v->size());
        v->reject();
    });
    tab.DBGridBankrekeningenDblClick();
    QVERIFY(*gedaan);
    QCOMPARE(parameters, (QVariantList{n(417164300), QStringLiteral("2024-04-03"), QStringLiteral("2024-04-10")}));
    QVERIFY(!DataBankafschriften().QueryAfschriftenPeriode.isOpen());
    tab.FormClose();
    QVERIFY(!DataBankafschriften().QueryBankrekeningenPeriode.isOpen());
}

void TstAfschriftSchermen::bekijkenGeelEnVerwijderen()
{
    SchermOpzet o;
    TFrmBekijkenBankafschriften viewer(417164300, QStringLiteral("NL91ABNA0417164300"), QDate(2024, 4, 1), QDate(2024, 4, 30));
    actief(&viewer);
    DBRaster *grid = viewer.DBGridBankafschriften;
    QCOMPARE(grid->model()->rowCount(), 2);
    // 1.000,00 -> 1.050,00 with +50,00 of lines: plain; 1.050,00 -> 1.100,00 with +40,00: yellow.
    const Query &q = DataBankafschriften().QueryAfschriftenPeriode;
    const int kolom = q.veldIndex(QStringLiteral("calcMutatieSaldo"));
    QVERIFY(!viewer.MutatieSaldoAfwijkend(0));
    QVERIFY(viewer.MutatieSaldoAfwijkend(1));
    QStyleOptionViewItem optie;
    static_cast<DBRasterDelegate *>(grid->itemDelegate())->initStyleOption(&optie, grid->model()->index(1, kolom));
    QCOMPARE(optie.backgroundBrush.color(), QColor(Qt::yellow));
    QStyleOptionViewItem gewoon;
    static_cast<DBRasterDelegate *>(grid->itemDelegate())->initStyleOption(&gewoon, grid->model()->index(0, kolom));
    QCOMPARE(gewoon.backgroundBrush.style(), Qt::NoBrush);

    // Shift+F10 on the second statement: Nee keeps it, Ja deletes it with its lines and logs it.
    grid->setCurrentIndex(grid->model()->index(1, kolom));
    o.script.antwoorden({false});
    QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(o.fx.aantalAfschriften(), 3);
    o.script.antwoorden({true});
    QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(o.script.vragen(), (QStringList(2, QStringLiteral("Weet u zeker dat u dit afschrift wilt verwijderen ?"))));
    QCOMPARE(o.fx.aantalAfschriften(), 2);
    QCOMPARE(o.fx.afschriftWaarde(QStringLiteral("SELECT count(*) FROM AfschriftenRegels WHERE Afschriftdatum = '2024-04-10'"))
                 .toInt(),
             0);
    QVERIFY(o.fx.logboek().contains(QStringLiteral("Verwijderen afschrift 417164300/10-04-2024")));
    QCOMPARE(grid->model()->rowCount(), 1);
    // Shift with Ctrl is another key.
    QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier | Qt::ControlModifier);
    QCOMPARE(o.script.vragen().size(), 2);
}

void TstAfschriftSchermen::regelsInVolgorde()
{
    SchermOpzet o;
    TFrmBekijkenBankafschriftenRegels regels(417164300, QStringLiteral("NL91ABNA0417164300"), QDate(2024, 4, 3),
                                             eur("1.000,00"), eur("1.050,00"), 3);
    actief(&regels);
    bewaar(&regels, QStringLiteral("TFrmBekijkenBankafschriftenRegels"), regels.size());
    const Query &q = DataBankafschriften().QueryAfschriftenRegelsPeriode;
    QAbstractItemModel *m = regels.DBGridAfschriftenRegels->model();
    const int kolom = q.veldIndex(QStringLiteral("Regelnummer"));
    // Value date first, debits before credits.
    QStringList volgorde;
    for (int r = 0; r < m->rowCount(); ++r)
        volgorde << m->index(r, kolom).data().toString();
    QCOMPARE(volgorde, (QStringList{"2", "3", "1"}));
    QCOMPARE(m->headerData(q.veldIndex(QStringLiteral("TegenrekeningNaam")), Qt::Horizontal).toString(), QStringLiteral("Naam"));
    QVERIFY(regels.DBGridAfschriftenRegels->isColumnHidden(q.veldIndex(QStringLiteral("SCT_Kenmerk"))));
}

void TstAfschriftSchermen::rekeningnummersLijst()
{
    SchermOpzet o;
    for (const auto &[rek, oms] : {std::pair{123456789LL, "TELEFOON"}, std::pair{417164300LL, "HUUR KANTOOR"}})
        o.fx.afschriften().voerUit(QStringLiteral("INSERT INTO RekeningnummersAlgemeen (Rekeningnummer, Omschrijving, "
                                                  "Grootboekrekening, RekeningSoort) VALUES (?, ?, 4500, 'W')"),
                                   {n(rek), QString::fromLatin1(oms)});
    TFrmOnderhoudRekeningnummersAlgemeen d;
    actief(&d);
    bewaar(&d, QStringLiteral("TFrmOnderhoudRekeningnummersAlgemeen"), d.sizeHint());
    Tabel &t = DataBankafschriften().QueryRekeningnummersAlgemeen;
    QCOMPARE(d.DBEditRekeningnummer->text(), QStringLiteral("123456789"));
    // Search by the beginning of the description, without regard to case, or by number.
    QTest::keyClicks(d.EditZoeken, QStringLiteral("huur"));
    QTest::keyClick(d.EditZoeken, Qt::Key_Return);
    QCOMPARE(t.geheel(QStringLiteral("Rekeningnummer")), 417164300);
    d.EditZoeken->setText(QStringLiteral("123456789"));
    d.SpdBZoeken->click();
    QCOMPARE(t.geheel(QStringLiteral("Rekeningnummer")), 123456789);
    d.EditZoeken->setText(QStringLiteral("12x"));
    d.SpdBZoeken->click();
    QCOMPARE(t.geheel(QStringLiteral("Rekeningnummer")), 123456789);
    // The number of a stored row cannot be changed.
    d.DBEditRekeningnummer->setFocus();
    QTest::keyClick(d.DBEditRekeningnummer, Qt::Key_End);
    QTest::keyClicks(d.DBEditRekeningnummer, QStringLiteral("7"));
    QCOMPARE(d.DBEditRekeningnummer->text(), QStringLiteral("123456789"));
    QVERIFY(!t.isBewerkend());
    // Leaving the fields warns; the row is not blocked.
    d.DBEditIBAN->setText(QStringLiteral("NL00ABNA0417164300"));
    d.DBEditIBANExit();
    d.DBEditBIC->setText(QStringLiteral("X"));
    d.DBEditBICExit();
    d.DBEditRekeningnummer->setText(QStringLiteral("123456780"));
    d.DBEditRekeningnummerExit();
    QCOMPARE(o.script.meldingen(),
             (QStringList{"IBAN is ongeldig", "BIC is ongeldig", "Rekeningnummer voldoet niet aan elfproef"}));
    // Insert: the number gets the focus; a new row may be given a number.
    d.Navigator->knop(TDBNavigator::Toevoegen)->click();
    QVERIFY(t.staat() == Dataset::Staat::Toevoegen);
    QCOMPARE(QApplication::focusWidget(), d.DBEditRekeningnummer);
}

void TstAfschriftSchermen::rekeningnummersVerlaten_data()
{
    QTest::addColumn<QString>("veld");    // typed over, the focus still in it
    QTest::addColumn<QString>("getypt");
    QTest::addColumn<QString>("melding"); // told; empty: stored
    QTest::newRow("omschrijving") << "Omschrijving" << "TELEFOON KANTOOR" << "";
    QTest::newRow("fout IBAN") << "IBAN" << "NL00ABNA0417164300" << "IBAN is ongeldig; ";
}

// A field of the general account-number list typed over and the dialog closed by its
// window's close button: the row is stored, or the refusal told and the dialog open with
// what was typed.
void TstAfschriftSchermen::rekeningnummersVerlaten()
{
    QFETCH(QString, veld);
    QFETCH(QString, getypt);
    QFETCH(QString, melding);
    SchermOpzet o;
    o.fx.afschriften().voerUit(QStringLiteral("INSERT INTO RekeningnummersAlgemeen (Rekeningnummer, Omschrijving, "
                                              "Grootboekrekening, RekeningSoort) VALUES (123456789, 'TELEFOON', 4500, 'W')"));
    TFrmOnderhoudRekeningnummersAlgemeen d;
    actief(&d);
    QLineEdit *edit = veld == u"IBAN" ? d.DBEditIBAN : d.DBEditOmschrijving;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, getypt);
    d.close();
    QCOMPARE(o.script.meldingen(), melding.isEmpty() ? QStringList() : QStringList{melding});
    QCOMPARE(d.isVisible(), !melding.isEmpty());
    QCOMPARE(o.fx.afschriftWaarde(QStringLiteral("SELECT COALESCE(%1, '') FROM RekeningnummersAlgemeen").arg(veld)).toString(),
             melding.isEmpty() ? getypt : QString());
    if (!melding.isEmpty())
        QCOMPARE(edit->text(), getypt);
}

void TstAfschriftSchermen::inleesdialoog()
{
    SchermOpzet o;
    o.fx.db().voerUit(QStringLiteral("UPDATE Dagboeken SET KodeBank = 32 WHERE Nummer = 2"));
    TabellenVernieuwen();
    TFrmUitvoerenInlezenBankafschriften d;
    actief(&d);
    bewaar(&d, QStringLiteral("TFrmUitvoerenInlezenBankafschriften"), d.sizeHint());
    QCOMPARE(d.ComboBoxKodeBank->currentText(), QStringLiteral("32 Rabobank (csv 2013)"));
    QCOMPARE(d.ComboBoxKodeBank->count(), 13);
    QCOMPARE(d.ComboBoxKodeBank->itemText(10), QStringLiteral("31 ING (csv IBAN jjjjmmdd)"));
    d.RzButtonEditBestandsnaam->setText(o.fx.map() + QStringLiteral("/bestaat-niet.csv"));
    d.ButtonOK->click();
    QVERIFY(o.script.meldingen().last().startsWith(QStringLiteral("Parameters niet correct: bestand ")));

    // The file button starts in the folder of the last file.
    o.fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET DirectoryBankafschriften = '/tmp/bank'"));
    QString map;
    d.kiesBestand = [&map](const QString &m) {
        map = m;
        return QString();
    };
    d.RzButtonEditBestandsnaam->knopActie()->trigger();
    QCOMPARE(map, QStringLiteral("/tmp/bank"));

    // The 19 fields of the layout.
    const QByteArray rest = QByteArray(11, ',') + "\"\"\r\n";
    const QString goed = o.fx.bestand(QStringLiteral("r.csv"),
                                      "\"NL44RABO0123456789\",\"EUR\",\"20240305\",\"D\",\"1.00\",\"\",\"A\",\"20240306\"" + rest
                                          + "\"NL44RABO0123456789\",\"EUR\",\"20240305\",\"C\",\"2.00\",\"\",\"B\",\"20240306\"" + rest);
    d.RzButtonEditBestandsnaam->setText(goed);
    // The report shows in a window of its own.
    QString verslag;
    const auto getoond = BijModaal<TFrmVerslagInlezenBankafschriften>([&verslag](TFrmVerslagInlezenBankafschriften *v) {
        verslag = v->MemoVerslag->toPlainText();
        v->ButtonOK->click();
    });
    d.ButtonOK->click();
    QVERIFY(*getoond);
    QVERIFY2(verslag.startsWith(QStringLiteral("Inlezen gereed: 1 afschrift(en)")), qPrintable(verslag));
    QCOMPARE(d.ButtonAnnuleren->text(), QStringLiteral("Sluiten"));
    QVERIFY(d.ButtonOK->isEnabled());
    QCOMPARE(d.LabelStatus->text(), QStringLiteral("Inlezen gereed"));
    // Under a code it does not fit: refused with its cause, once; the status says how it ended.
    d.ComboBoxKodeBank->setCurrentIndex(0);
    const int voor = int(o.script.meldingen().size());
    d.ButtonOK->click();
    const QStringList m = o.script.meldingen().mid(voor);
    QCOMPARE(m.size(), 1);
    QVERIFY(m.first().startsWith(QStringLiteral("Bestandsformaat is niet correct")));
    QCOMPARE(d.LabelStatus->text(), QStringLiteral("Fout bij inlezen afschriften"));
}

void TstAfschriftSchermen::inleesverslag()
{
    // A report that names 60 lines: every one is there, the window fits a screen of
    // 1024 x 768 and its text scrolls to the last line.
    QStringList regels{QStringLiteral("Er zijn geen nieuwe afschriften ingelezen"),
                       QStringLiteral("Mogelijk al aanwezig, niet opgeslagen (boek ze zelf als ze nieuw zijn): 60")};
    for (int i = 1; i <= 60; ++i)
        regels << QStringLiteral("   1234567  01-03-2024: 01-03-2024 D %1,50 WINKEL %1 (regel %2)").arg(i).arg(2 * i + 6);
    TFrmVerslagInlezenBankafschriften v(regels.join(u'\n'));
    actief(&v);
    bewaar(&v, QStringLiteral("TFrmVerslagInlezenBankafschriften"), v.size());
    QCOMPARE(v.MemoVerslag->toPlainText().split(u'\n'), regels);
    QVERIFY(v.frameGeometry().width() <= 1024 && v.frameGeometry().height() <= 768);
    QVERIFY(v.MemoVerslag->isReadOnly());
    QScrollBar *schuif = v.MemoVerslag->verticalScrollBar();
    QVERIFY(schuif->isVisible() && schuif->maximum() > 0);
    QTest::keyClick(v.MemoVerslag, Qt::Key_End, Qt::ControlModifier);
    QVERIFY(schuif->value() > 0);
    QCOMPARE(v.MemoVerslag->textCursor().block().text(), regels.last());
    QVERIFY(v.MemoVerslag->viewport()->rect().contains(v.MemoVerslag->cursorRect()));
    QTest::keyClick(&v, Qt::Key_Return);
    QVERIFY(!v.isVisible());
}

void TstAfschriftSchermen::selectiedialoog()
{
    MeldingScript script;
    QList<BeschikbaarAfschrift> lijst{{QDate(2024, 1, 1), 1, eur("900,00"), eur("1.000,00"), 1, false},
                                      {QDate(2024, 1, 2), 2, eur("1.000,00"), eur("1.250,00"), 0, true},
                                      {QDate(2024, 1, 3), 3, eur("1.250,00"), eur("1.300,00"), 0, true}};
    TFrmActieBankafschriftenSelecteren d(lijst, eur("1.000,00"), 3, QDate());
    actief(&d);
    bewaar(&d, QStringLiteral("TFrmActieBankafschriftenSelecteren"), d.size());
    QCOMPARE(d.DBGridAfschriften->currentIndex().row(), 1);
    QCOMPARE(d.DBGridAfschriften->model()->index(1, 5).data().toString(), QStringLiteral("J"));
    d.ButtonSelectieOpheffen->click();
    QVERIFY(!lijst[1].Geselecteerd && !lijst[2].Geselecteerd);
    d.ButtonOK->click();
    QCOMPARE(script.meldingen(), QStringList{"Er zijn geen afschriften geselecteerd"});
    QVERIFY(d.isVisible());
    d.ButtonAllesSelecteren->click();
    QVERIFY(lijst[0].Geselecteerd && lijst[2].Geselecteerd);
    // A double click toggles one statement.
    const QRect cel = d.DBGridAfschriften->visualRect(d.DBGridAfschriften->model()->index(0, 0));
    QTest::mouseClick(d.DBGridAfschriften->viewport(), Qt::LeftButton, {}, cel.center());
    QTest::mouseDClick(d.DBGridAfschriften->viewport(), Qt::LeftButton, {}, cel.center());
    QVERIFY(!lijst[0].Geselecteerd);
    d.ButtonOK->click();
    QCOMPARE(d.result(), int(QDialog::Accepted));
}

void TstAfschriftSchermen::journaalinvoer()
{
    SchermOpzet o;
    o.fx.afschriften().voerUit(QStringLiteral("INSERT INTO RekeningnummersAlgemeen (Rekeningnummer, Grootboekrekening, Markeren) "
                                              "VALUES (123456789, 2000, 1)"));
    TTbsMutInvMut tab;
    tab.resize(1024, 600);
    actief(&tab);
    tab.JvDBLookupComboDagboek->setCurrentIndex(tab.JvDBLookupComboDagboek->findData(2));
    tab.RzButtonEditPeriode->setText(QStringLiteral("4"));
    tab.JvDateEditBoekingsdatum->setDatum(QDate(2024, 4, 30));
    tab.SpdBOpenClick();
    QVERIFY(tab.QueryJrn().isOpen());
    QVERIFY(tab.SpdBAfschrift->isEnabled());

    // The button: both statements follow on, OK reads them.
    const auto gedaan = BijModaal<TFrmActieBankafschriftenSelecteren>([](TFrmActieBankafschriftenSelecteren *d) {
        bewaar(d, QStringLiteral("TFrmActieBankafschriftenSelecteren-journaal"), d->size());
        d->ButtonOK->click();
    });
    tab.SpdBAfschrift->click();
    QVERIFY(*gedaan);
    const QList<JournaalRegel> regels = tab.QueryJrn().alleRegels();
    QCOMPARE(regels.size(), 4);
    // Every line's counter account is in the list: all on 2000, marked silver.
    for (const JournaalRegel &r : regels)
        QCOMPARE(r.GrbDebCre, 2000);
    QVERIFY(tab.DBGridJrn->isEnabled());
    const QModelIndex cel = tab.DBGridJrn->model()->index(0, tab.ModelKolom(JournaalKolom::Nummer));
    QStyleOptionViewItem optie;
    static_cast<DBRasterDelegate *>(tab.DBGridJrn->itemDelegate())->initStyleOption(&optie, cel);
    QCOMPARE(optie.backgroundBrush.color(), QColor(0xC0, 0xC0, 0xC0));
    bewaar(&tab, QStringLiteral("TTbsMutInvMut-afschriften"), QSize(1024, 600));

    // F9 with nothing new to find leaves the lines alone; with the list entry gone and then
    // another one, the unknown lines move.
    o.fx.db().voerUit(QStringLiteral("UPDATE Journaal SET GrbDebCre = 9000"));
    tab.QueryJrn().regels().ververs();
    o.fx.afschriften().voerUit(QStringLiteral("UPDATE RekeningnummersAlgemeen SET Grootboekrekening = 4600"));
    tab.DBGridJrn->setFocus();
    QTest::keyClick(tab.DBGridJrn, Qt::Key_F9);
    QCOMPARE(o.fx.waarde("SELECT count(*) FROM Journaal WHERE GrbDebCre = 4600").toInt(), 4);
    tab.FormClose();
}

void TstAfschriftSchermen::conversieIBANTabblad()
{
    SchermOpzet o;
    o.fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET CodeConversieIBAN = 2"));
    o.fx.db().voerUit(QStringLiteral("INSERT INTO ConversieIBAN (Bankrekening, IBAN) VALUES (123456789, ''), "
                                     "(417164300, 'NL91ABNA0417164300')"));
    TTbsDivConvIBAN tab;
    tab.StapKnopInstellen();
    actief(&tab);
    QVERIFY(tab.RzBitBtnStap3->isDefault());
    QVERIFY(!tab.RzBitBtnStap1->isDefault());
    QVERIFY(tab.DBGridConversieIBAN->isHidden());
    QVERIFY(!tab.SpeedButtonSluit->isEnabled());
    tab.SpeedButtonOpen->click();
    QVERIFY(tab.DBGridConversieIBAN->isVisible() && tab.SpeedButtonSluit->isEnabled() && !tab.SpeedButtonOpen->isEnabled());
    QCOMPARE(tab.DBGridConversieIBAN->model()->rowCount(), 2);
    bewaar(&tab, QStringLiteral("TTbsDivConvIBAN"));
    tab.SpeedButtonSluitClick();
    tab.CheckBoxAlleenLeegIBAN->setChecked(true);
    tab.SpeedButtonOpen->click();
    QCOMPARE(tab.DBGridConversieIBAN->model()->rowCount(), 1);
    QVERIFY(!tab.SpdBZoeken->isEnabled());
    tab.EditZoeken->setText(QStringLiteral("1"));
    QVERIFY(tab.SpdBZoeken->isEnabled() && tab.SpdBLeeg->isEnabled());
    tab.SpdBLeeg->click();
    QVERIFY(tab.EditZoeken->text().isEmpty());

    // Step 3 with the answer file: the status follows, step 4 becomes the default.
    const QString antwoord = o.fx.bestand(QStringLiteral("a.csv"), "123456789;NL44RABO0123456789;RABONL2U;000000-000001\r\n");
    tab.kiesBestand = [&antwoord](const QString &) { return antwoord; };
    tab.RzBitBtnStap3->click();
    QCOMPARE(tab.LabelStatus->text(), QStringLiteral("Bestand ") + QDir::toNativeSeparators(antwoord) + QStringLiteral(" is ingelezen"));
    QVERIFY(tab.RzBitBtnStap4->isDefault());
    QVERIFY(tab.RzBitBtnStap1->isEnabled() && tab.RzBitBtnStap4->isEnabled());
    // The grid shows the rows as they are now: no empty IBAN left.
    QCOMPARE(tab.DBGridConversieIBAN->model()->rowCount(), 0);
    tab.FormClose();
}

void TstAfschriftSchermen::conversieIBANGetypteRij_data()
{
    QTest::addColumn<QString>("rij");        // bestaand: the IBAN of 123456789 typed; nieuw: "+", then a number and its IBAN;
                                             // nummer: "+", then `iban` typed as the new row's number
    QTest::addColumn<bool>("wijzigen");      // the navigator's "Wijzigen" first
    QTest::addColumn<QString>("iban");       // typed into the IBAN cell
    QTest::addColumn<bool>("celOpen");       // the cell's editor still open, else left with Enter
    QTest::addColumn<QString>("opdracht");   // sluiten: "Conversietabel sluiten"; stap: step 3 without an answer file, which
                                             // reads the grid again; opslaan: the navigator's check mark; omlaag: Down to
                                             // the next row; pagina: another page chosen in the main window
    QTest::addColumn<QString>("melding");    // the refusal told; empty: stored
    QTest::addColumn<QString>("opgeslagen"); // the rows in the end, Bankrekening:IBAN
    const QString goed = QStringLiteral("NL44RABO0123456789");
    const QString getypt = QStringLiteral("123456789:NL44RABO0123456789|417164300:NL91ABNA0417164300");
    const QString ongewijzigd = QStringLiteral("123456789:|417164300:NL91ABNA0417164300");
    QTest::newRow("sluiten, cel verlaten") << "bestaand" << true << goed << false << "sluiten" << "" << getypt;
    QTest::newRow("sluiten, cel open") << "bestaand" << true << goed << true << "sluiten" << "" << getypt;
    QTest::newRow("stap 3, cel open") << "bestaand" << true << goed << true << "stap" << "" << getypt;
    QTest::newRow("navigator opslaan, cel open") << "bestaand" << true << goed << true << "opslaan" << "" << getypt;
    QTest::newRow("andere pagina, cel open") << "bestaand" << true << goed << true << "pagina" << "" << getypt;
    // Typed straight into the cell, as the cells show they may be.
    QTest::newRow("zonder Wijzigen, cel verlaten, rij verlaten") << "bestaand" << false << goed << false << "omlaag" << "" << getypt;
    QTest::newRow("zonder Wijzigen, cel open, sluiten") << "bestaand" << false << goed << true << "sluiten" << "" << getypt;
    QTest::newRow("zonder Wijzigen, cel verlaten, andere pagina") << "bestaand" << false << goed << false << "pagina" << ""
                                                                  << getypt;
    QTest::newRow("zonder Wijzigen, fout IBAN, rij verlaten") << "bestaand" << false << "NL00RABO0123456789" << false << "omlaag"
                                                              << "IBAN is ongeldig; " << ongewijzigd;
    // After "+" the new row is the current one, its number the cell with the keyboard.
    QTest::newRow("nieuwe rij, rij verlaten") << "nieuw" << false << goed << false << "omlaag" << ""
                                              << ongewijzigd + QStringLiteral("|987654330:NL44RABO0123456789");
    QTest::newRow("nieuwe rij, cel open, andere pagina") << "nieuw" << false << goed << true << "pagina" << ""
                                                         << ongewijzigd + QStringLiteral("|987654330:NL44RABO0123456789");
    // A number its column cannot hold, its cell hidden with the page: told once, the page
    // stays with the typing in the cell.
    QTest::newRow("nieuwe rij, nummer te groot, cel open, andere pagina")
        << "nummer" << false << "99999999999999999999" << true << "pagina"
        << "De ingevoerde waarde is niet correct: verander de waarde of druk op ESC" << ongewijzigd;
}

// An IBAN typed into a row of the conversion grid - straight into the cell, or after the
// navigator's "Wijzigen", or into a new row after "+" - is stored when the row is left and
// before the grid closes, is read again or the page changes, never dropped without a word;
// the navigator's check mark takes it from the open cell too. A refused one is told and
// stays in the row to correct.
void TstAfschriftSchermen::conversieIBANGetypteRij()
{
    QFETCH(QString, rij);
    QFETCH(bool, wijzigen);
    QFETCH(QString, iban);
    QFETCH(bool, celOpen);
    QFETCH(QString, opdracht);
    QFETCH(QString, melding);
    QFETCH(QString, opgeslagen);
    std::optional<ProgrammaOmgeving> omgeving;
    if (opdracht == u"pagina")
        omgeving.emplace();
    SchermOpzet o;
    o.fx.db().voerUit(QStringLiteral("INSERT INTO ConversieIBAN (Bankrekening, IBAN) VALUES (123456789, ''), "
                                     "(417164300, 'NL91ABNA0417164300')"));
    // The page as the main window holds it, or on its own.
    std::unique_ptr<TNorvekHoofdScherm> w;
    std::unique_ptr<TTbsDivConvIBAN> eigen;
    TTbsDivConvIBAN *tab = nullptr;
    if (omgeving) {
        w = HoofdschermMetBoekhouding(o.fx);
        QVERIFY(w);
        actief(w.get());
        QVERIFY(w->KiesPagina(5, 7));
        tab = qobject_cast<TTbsDivConvIBAN *>(w->TabbladForm());
        QVERIFY(tab);
    } else {
        eigen = std::make_unique<TTbsDivConvIBAN>();
        tab = eigen.get();
        actief(tab);
    }
    tab->SpeedButtonOpen->click();
    DBRaster *raster = tab->DBGridConversieIBAN;
    Tabel &t = DataConversieIBAN().QueryConversieIBAN;
    const auto typ = [](const QString &tekst) {
        for (QChar c : tekst)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    };
    const auto druk = [](Qt::Key toets) { QTest::keyClick(QApplication::focusWidget(), toets); };
    raster->setFocus();
    raster->setCurrentIndex(t.index(0, t.veldIndex(QStringLiteral("Bankrekening"))));
    const QString veld = rij == u"nummer" ? QStringLiteral("Bankrekening") : QStringLiteral("IBAN");
    if (rij == u"nieuw" || rij == u"nummer") {
        tab->DBNavigatorConversieIBAN->knop(TDBNavigator::Toevoegen)->click();
        QCOMPARE(QApplication::focusWidget(), raster);
        QCOMPARE(raster->currentIndex(), t.index(t.rij(), t.veldIndex(QStringLiteral("Bankrekening"))));
        if (rij == u"nieuw") {
            typ(QStringLiteral("987654330"));
            druk(Qt::Key_Return);
        }
    } else {
        if (wijzigen)
            tab->DBNavigatorConversieIBAN->knop(TDBNavigator::Wijzigen)->click();
        raster->setFocus();
        raster->setCurrentIndex(t.index(0, t.veldIndex(QStringLiteral("IBAN"))));
    }
    QCOMPARE(raster->currentIndex(), t.index(t.rij(), t.veldIndex(veld)));
    typ(iban);
    QVERIFY(raster->openEditor());
    if (!celOpen)
        druk(Qt::Key_Return);
    QCOMPARE(o.script.meldingen(), QStringList());
    if (opdracht == u"stap") {
        tab->kiesBestand = [](const QString &) { return QString(); };
        tab->RzBitBtnStap3->click();
    } else if (opdracht == u"sluiten") {
        tab->SpeedButtonSluit->click();
    } else if (opdracht == u"opslaan") {
        tab->DBNavigatorConversieIBAN->knop(TDBNavigator::Opslaan)->click();
    } else if (opdracht == u"omlaag") {
        raster->setFocus();
        druk(Qt::Key_Down);
    } else {
        // A refusal keeps the page.
        QCOMPARE(w->KiesPagina(5, 0), melding.isEmpty());
        if (melding.isEmpty())
            tab = nullptr;
    }
    QCOMPARE(o.script.meldingen(), melding.isEmpty() ? QStringList() : QStringList{melding});
    QCOMPARE(o.fx.waarde("SELECT group_concat(Bankrekening || ':' || IBAN, '|') FROM "
                         "(SELECT * FROM ConversieIBAN ORDER BY Bankrekening)")
                 .toString(),
             opgeslagen);
    if (rij == u"nummer") {
        // Kept to correct, in the cell with the keyboard.
        QCOMPARE(t.staat(), Dataset::Staat::Toevoegen);
        auto *editor = qobject_cast<QLineEdit *>(raster->openEditor());
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(editor->text(), iban);
        QCOMPARE(QApplication::focusWidget(), editor);
        raster->editorLaten();
        t.cancel();
    } else if (!melding.isEmpty()) {
        // Kept to correct.
        QCOMPARE(t.staat(), Dataset::Staat::Wijzigen);
        QCOMPARE(t.tekst(QStringLiteral("IBAN")), iban);
    }
    if (tab)
        tab->FormClose();
    if (omgeving)
        QCOMPARE(omgeving->gestopt, 0);
}

void TstAfschriftSchermen::conversieIBANTypenOnderX_data()
{
    QTest::addColumn<bool>("nieuw");         // "+" clicked first: the number typed into the new row
    QTest::addColumn<QString>("getypt");     // then keys by their X names, '|' a pause of a second; Vinkje, Stap3: a click on that button
    QTest::addColumn<QString>("box");        // the one box told; empty: none
    QTest::addColumn<QString>("cel");        // after the box: the field and what its cell shows to correct
    QTest::addColumn<QString>("opgeslagen"); // the rows in the end, Bankrekening:IBAN:BIC
    const QString eerst = QStringLiteral("123456789::|417164300:NL91ABNA0417164300:");
    const QString nieuwIBAN = QStringLiteral("123456789:NL44RABO0123456789:|417164300:NL91ABNA0417164300:");
    const QString geenWaarde = QStringLiteral("De ingevoerde waarde is niet correct: verander de waarde of druk op ESC");
    QTest::newRow("IBAN, Return") << false << "NL44RABO|0123456789 Return Down" << "" << "" << nieuwIBAN;
    QTest::newRow("IBAN en BIC, Tab") << false << "NL44RABO0123456789 Tab RABONL2U Tab Down" << "" << ""
                                      << "123456789:NL44RABO0123456789:RABONL2U|417164300:NL91ABNA0417164300:";
    QTest::newRow("fout IBAN, Return") << false << "NL00RABO|0123456789 Return Down" << "IBAN is ongeldig; "
                                       << "IBAN=NL00RABO0123456789" << eerst;
    QTest::newRow("nieuwe rij") << true << "987654330 Return NL44RABO|0123456789 Return Down" << "" << ""
                                << eerst + QStringLiteral("|987654330:NL44RABO0123456789:");
    // The check mark while the cell is still being typed.
    QTest::newRow("IBAN, vinkje") << false << "NL44RABO|0123456789 Vinkje" << "" << "" << nieuwIBAN;
    QTest::newRow("fout IBAN, vinkje") << false << "NL00RABO|0123456789 Vinkje" << "IBAN is ongeldig; "
                                       << "IBAN=NL00RABO0123456789" << eerst;
    // A command whose button takes the focus from the cell: the cell's refusal is told
    // once, its typing kept, and the step does not run.
    QTest::newRow("Bankrekening te groot, Stap 3") << false << "Left 99999999|999999999999 Stap3" << geenWaarde
                                                   << "Bankrekening=99999999999999999999" << eerst;
}

// Typed for real into the conversion grid, at a bookkeeper's pace, without "Wijzigen"
// first: the cells shown editable take the typing and the row is stored when it is left,
// or the refusal is told once and the row stays as typed. After "+" the keys go into the
// new row: the row selected before keeps its values.
void TstAfschriftSchermen::conversieIBANTypenOnderX()
{
    QFETCH(bool, nieuw);
    QFETCH(QString, getypt);
    QFETCH(QString, box);
    QFETCH(QString, cel);
    QFETCH(QString, opgeslagen);
    ECHTE_TOETSEN_NODIG();
    ProgrammaOmgeving omgeving;
    SchermOpzet o;
    o.fx.db().voerUit(QStringLiteral("INSERT INTO ConversieIBAN (Bankrekening, IBAN) VALUES (123456789, ''), "
                                     "(417164300, 'NL91ABNA0417164300')"));
    QtMeldingAfhandeling dialogen;
    MeldingAfhandeling *vorige = InstalleerMeldingAfhandeling(&dialogen);
    const auto terug = qScopeGuard([vorige] { InstalleerMeldingAfhandeling(vorige); });
    TTbsDivConvIBAN tab;
    tab.setGeometry(10, 10, 1000, 600);
    tab.show();
    QVERIFY(VensterWeerActief(&tab));
    tab.SpeedButtonOpen->click();
    DBRaster *raster = tab.DBGridConversieIBAN;
    Tabel &t = DataConversieIBAN().QueryConversieIBAN;
    EchteToetsen toetsen;
    BoxBeantwoorder boxen(toetsen);
    if (nieuw) {
        QToolButton *plus = tab.DBNavigatorConversieIBAN->knop(TDBNavigator::Toevoegen);
        QVERIFY(EchteKlik(plus, plus->rect().center()));
    } else {
        const QModelIndex iban = t.index(0, t.veldIndex(QStringLiteral("IBAN")));
        QVERIFY(EchteKlik(raster->viewport(), raster->visualRect(iban).center()));
    }
    // Words are typed, the others are keys.
    // Step 3 asks for the bank's file first: run, it asks.
    bool stapGelopen = false;
    tab.kiesBestand = [&stapGelopen](const QString &) {
        stapGelopen = true;
        return QString();
    };
    for (const QString &deel : getypt.split(u' ')) {
        const bool toets = deel == u"Return" || deel == u"Tab" || deel == u"Down" || deel == u"Left";
        if (deel == u"Vinkje" || deel == u"Stap3") {
            QAbstractButton *knop = deel == u"Stap3" ? static_cast<QAbstractButton *>(tab.RzBitBtnStap3)
                                                     : tab.DBNavigatorConversieIBAN->knop(TDBNavigator::Opslaan);
            QVERIFY(EchteKlik(knop, knop->rect().center()));
        } else if (toets) {
            toetsen.druk({deel}, 150);
            QVERIFY(toetsen.wachtTotKlaar());
        } else {
            QVERIFY(TypMetPauzes(toetsen, deel));
        }
    }
    if (!box.isEmpty())
        QVERIFY(QTest::qWaitFor([&] { return boxen.klaar(); }, 20000));
    QTest::qWait(300);
    QCOMPARE(boxen.teksten, box.isEmpty() ? QStringList() : QStringList{box});
    QCOMPARE(o.fx.waarde("SELECT group_concat(Bankrekening || ':' || IBAN || ':' || COALESCE(BIC, ''), '|') FROM "
                         "(SELECT * FROM ConversieIBAN ORDER BY Bankrekening)")
                 .toString(),
             opgeslagen);
    QCOMPARE(stapGelopen, getypt.contains(u"Stap3") && box.isEmpty());
    if (!box.isEmpty()) {
        QCOMPARE(t.staat(), Dataset::Staat::Wijzigen);
        const QString veld = cel.section(u'=', 0, 0);
        auto *editor = qobject_cast<QLineEdit *>(raster->openEditor());
        const bool open = editor && editor->isVisible() && raster->currentIndex().column() == t.veldIndex(veld);
        QCOMPARE(open ? editor->text() : t.tekst(veld), cel.section(u'=', 1));
        if (open)
            raster->editorLaten();
        t.cancel();
    }
    tab.FormClose();
    QCOMPARE(omgeving.gestopt, 0);
}

void TstAfschriftSchermen::conversiedialoog()
{
    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("NorvekBankafschriften.mdb"));
    {
        Verbinding v(QStringLiteral("leeg"));
        v.open(bestand, true);
        v.voerUit(QStringLiteral("CREATE TABLE Systeem (VersienummerDatabase INTEGER)"));
        v.voerUit(QStringLiteral("INSERT INTO Systeem VALUES (1)"));
        for (const char *t : {"Afschriften", "AfschriftenRegels", "RekeningnummersAlgemeen"})
            v.voerUit(QStringLiteral("CREATE TABLE %1 (Rekeningnummer INTEGER)").arg(QString::fromLatin1(t)));
    }
    MeldingScript script;
    BankafschriftenConversie conversie(bestand, TestBoekhouding::bouwmap() + QStringLiteral("Bestanden/NorvekBankafschriftenLeeg.mdb"));
    TFrmUitvoerenConversieBankafschriftenDatabase d(conversie);
    actief(&d);
    bewaar(&d, QStringLiteral("TFrmUitvoerenConversieBankafschriftenDatabase"), d.sizeHint());
    QCOMPARE(d.EditBestand->text(), QDir::toNativeSeparators(bestand));
    d.ButtonOK->click();
    QVERIFY(d.ConversieGelukt());
    QVERIFY(!d.ButtonOK->isEnabled());
    QCOMPARE(d.ButtonAnnuleren->text(), QStringLiteral("&Sluiten"));
    QCOMPARE(d.LabelStatus->text(), QStringLiteral("Database is geconverteerd"));
    QCOMPARE(BankafschriftenVersie(bestand), VersienummerBankafschriften);
    QVERIFY(script.meldingen().isEmpty());
}

QTEST_MAIN(TstAfschriftSchermen)
#include "tst_afschriftschermen.moc"
