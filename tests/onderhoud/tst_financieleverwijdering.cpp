// Deleting the financial data: everything financial goes in one transaction, the
// master data, budgets and settings stay; a failure half-way leaves the books whole.

#include "support/TestBoekhouding.h"

#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "exchange/FinancieleGegevensVerwijderen.h"
#include "exchange/ui/TbsSysteemFinVerw.h"
#include "journal/ui/StatusVerwerking.h"
#include "platform/db/Currency.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using Uitkomst = FinancieleGegevensVerwijdering::Uitkomst;

namespace {

// Wraps a cent count as a Currency inside a QVariant, so the fixture stores amounts as Currency
// values that the checks read back through Currency::fromVariant; for example, B(12100) is 121,00.
QVariant B(qint64 centen)
{
    return QVariant::fromValue(Currency::fromCents(centen));
}

// A small bookkeeping with a little of everything, financial and not.
void Vul(TestBoekhouding &fx)
{
    // Day book 20 is the one that the journal line, the ledger mutation and
    // Controlebestand.VasteJnpDagboek all point to, and dagboekInGebruikWeigert expects its number
    // and name in the refusal message.
    fx.voegToe(u"Dagboeken"_s, {{"Nummer", 20}, {"Naam", "Verkoopboek"}, {"Soort", 2}});
    // One row holds both kinds of column: Beginbalans, Debet01, Credit14 and Saldo66 must end at
    // zero, while BudgetBedrag and BudgetBedrag61 must keep 500,00 and 400,00.
    fx.voegToe(u"Grootboekrekeningen"_s, {{"Nummer", 8000}, {"Naam", "Omzet"}, {"Beginbalans", B(1000)},
                                          {"Debet01", B(1250)}, {"Credit14", B(300)},
                                          {"Saldo66", B(700)}, {"BudgetBedrag", B(50000)},
                                          {"BudgetBedrag61", B(40000)}});
    // Cost centres have the same split: Credit03 must be cleared and Budget01 must keep 90,00.
    fx.voegToe(u"Kostenplaatsen"_s, {{"Nummer", 1}, {"Naam", "Kantoor"}, {"Credit03", B(400)},
                                     {"Budget01", B(9000)}});
    // DeclaratiePeriode is a plain integer rather than an amount, yet the first test expects it
    // cleared along with the balances; SaldoHuidig of 121,00 is the value the failure test checks
    // survives.
    fx.voegToe(u"Debiteuren"_s, {{"Nummer", 400}, {"Naam", "Klant"}, {"SaldoHuidig", B(12100)},
                                 {"OmzetJaar5", B(800)}, {"DeclaratiePeriode", 3}});
    fx.voegToe(u"Crediteuren"_s, {{"Nummer", 700}, {"Naam", "Leverancier"}, {"TotaalAfgeboektOud", B(100)}});
    fx.voegToe(u"DebiteurenMandaten"_s, {{"Debiteurennummer", 400}, {"Volgnummer", 1}, {"MandaatID", "M-1"}});
    // Each financial table gets exactly one row, so the tests compare fx.aantal with 1 for a kept
    // table and 0 for an emptied one.
    fx.voegToe(u"Journaal"_s, {{"Dagboek", 20}, {"Periode", 1}, {"Regelnummer", 1}, {"Bedrag", B(12100)}});
    fx.voegToe(u"Grootboekmutatie"_s, {{"Dagboek", 20}, {"Periode", 1}, {"Grootboekrekening", 8000}});
    fx.voegToe(u"DebiteurenFacturen"_s, {{"Debiteurennummer", 400}, {"Factuur", 6001}});
    fx.voegToe(u"BTWtotalen"_s, {{"Periode", 1}});
    fx.voegToe(u"ResultaatControle"_s, {{"Jaar", 2023}});
    // This is a setting rather than financial data, so the first test expects it still to be 20
    // after the run.
    fx.db().voerUit(u"UPDATE Controlebestand SET VasteJnpDagboek = 20"_s);
}

// Runs SELECT velden FROM tabel and returns the value as text; with velden a sum such as
// "Beginbalans + Debet01", comparing the result with 0 shows that each listed column of the one
// row was cleared, since every amount Vul wrote is positive.
QString Som(TestBoekhouding &fx, const QString &tabel, const QString &velden)
{
    return fx.waarde(u"SELECT %1 FROM %2"_s.arg(velden, tabel)).toString();
}

} // namespace

class TstFinancieleVerwijdering : public QObject {
    Q_OBJECT
private slots:
    void verwijdertFinancieelEnHoudtStamgegevens();
    void foutHalverwegeLaatAllesStaan();
    void dagboekInGebruikWeigert();
    void tabVraagtTweemaal_data();
    void tabVraagtTweemaal();
};

// Runs the deletion without a status widget, expects Verwijderd and no notice at all, then checks
// three things: the financial tables are emptied, the financial columns are zeroed, and the master
// data, budgets and settings are unchanged.
void TstFinancieleVerwijdering::verwijdertFinancieelEnHoudtStamgegevens()
{
    TestBoekhouding fx;
    Vul(fx);
    MeldingScript meldingen;
    QCOMPARE(FinancieleGegevensVerwijdering().Verwijderen(), Uitkomst::Verwijderd);
    QVERIFY(meldingen.meldingen().isEmpty());

    // These five tables hold only financial rows, so the whole table is expected empty rather than
    // having some columns reset.
    for (const char *tabel : {"Journaal", "Grootboekmutatie", "DebiteurenFacturen", "BTWtotalen", "ResultaatControle"})
        QCOMPARE(fx.aantal(QString::fromLatin1(tabel)), 0);
    QCOMPARE(Som(fx, u"Grootboekrekeningen"_s, u"Beginbalans + Debet01 + Credit14 + Saldo66"_s).toDouble(), 0.0);
    QCOMPARE(Som(fx, u"Kostenplaatsen"_s, u"Credit03"_s).toDouble(), 0.0);
    QCOMPARE(Som(fx, u"Debiteuren"_s, u"SaldoHuidig + OmzetJaar5 + DeclaratiePeriode"_s).toDouble(), 0.0);
    QCOMPARE(Som(fx, u"Crediteuren"_s, u"TotaalAfgeboektOud"_s).toDouble(), 0.0);

    // Master data, budgets, mandates and settings stay.
    QCOMPARE(Currency::fromVariant(fx.waarde(u"SELECT BudgetBedrag FROM Grootboekrekeningen"_s)), Currency::fromCents(50000));
    QCOMPARE(Currency::fromVariant(fx.waarde(u"SELECT BudgetBedrag61 FROM Grootboekrekeningen"_s)), Currency::fromCents(40000));
    QCOMPARE(Currency::fromVariant(fx.waarde(u"SELECT Budget01 FROM Kostenplaatsen"_s)), Currency::fromCents(9000));
    QCOMPARE(fx.waarde(u"SELECT Naam FROM Debiteuren"_s).toString(), u"Klant"_s);
    QCOMPARE(fx.aantal(u"DebiteurenMandaten"_s), 1);
    QCOMPARE(fx.aantal(u"Dagboeken"_s), 1);
    QCOMPARE(fx.waarde(u"SELECT VasteJnpDagboek FROM Controlebestand"_s).toInt(), 20);
    QVERIFY(fx.logboek().contains(u"Financiële gegevens worden verwijderd"_s));
    // SQLite answers "ok" only when the file passes its own structural check after the deletes.
    QCOMPARE(fx.waarde(u"PRAGMA integrity_check"_s).toString(), u"ok"_s);
}

void TstFinancieleVerwijdering::foutHalverwegeLaatAllesStaan()
{
    TestBoekhouding fx;
    Vul(fx);
    // The last step fails: everything before it must come back.
    fx.db().voerUit(u"CREATE TRIGGER kapot BEFORE UPDATE ON Kostenplaatsen BEGIN SELECT RAISE(ABORT, 'schijf vol'); END"_s);
    MeldingScript meldingen;
    StatusVerwerking status;
    // The trigger aborts any UPDATE on Kostenplaatsen with "schijf vol"; the run must report
    // Afgebroken, show the abort on the status label and pass the SQLite message on in exactly one
    // notice.
    QCOMPARE(FinancieleGegevensVerwijdering().Verwijderen(&status), Uitkomst::Afgebroken);

    QCOMPARE(status.LabelStatus->text(), u"Verwijderen financiële gegevens afgebroken"_s);
    QCOMPARE(meldingen.meldingen().size(), 1);
    QVERIFY(meldingen.meldingen().first().contains(u"schijf vol"_s));
    // Rows and amounts must all be as Vul left them, including those from tables handled before
    // the failing update.
    QCOMPARE(fx.aantal(u"Journaal"_s), 1);
    QCOMPARE(fx.aantal(u"Grootboekmutatie"_s), 1);
    QCOMPARE(fx.aantal(u"DebiteurenFacturen"_s), 1);
    QCOMPARE(Currency::fromVariant(fx.waarde(u"SELECT SaldoHuidig FROM Debiteuren"_s)), Currency::fromCents(12100));
    QCOMPARE(Currency::fromVariant(fx.waarde(u"SELECT Debet01 FROM Grootboekrekeningen"_s)), Currency::fromCents(1250));
    const QStringList log = fx.logboek();
    // Only the start of the log line is fixed, so any of the entries may match by prefix.
    QVERIFY(std::any_of(log.begin(), log.end(), [](const QString &r) { return r.startsWith(u"Financiële gegevens verwijderen afgebroken"_s); }));
}

// A day book with InGebruik set refuses the whole run before anything is deleted, and names the
// day book by its number and name from Vul.
void TstFinancieleVerwijdering::dagboekInGebruikWeigert()
{
    TestBoekhouding fx;
    Vul(fx);
    fx.db().voerUit(u"UPDATE Dagboeken SET InGebruik = 1"_s);
    MeldingScript meldingen;
    QCOMPARE(FinancieleGegevensVerwijdering().Verwijderen(), Uitkomst::DagboekInGebruik);
    QCOMPARE(meldingen.meldingen(), QStringList{u"Dagboek 20 (Verkoopboek) is in gebruik; de financiële gegevens zijn niet verwijderd"_s});
    QCOMPARE(fx.aantal(u"Journaal"_s), 1);
}

void TstFinancieleVerwijdering::tabVraagtTweemaal_data()
{
    // Each row gives the answer to the first question, the answer to the back-up question, and
    // whether the journal should be empty afterwards; only two yeses delete.
    QTest::addColumn<bool>("eerste");
    QTest::addColumn<bool>("tweede");
    QTest::addColumn<bool>("verwijderd");
    QTest::newRow("nee op de eerste vraag") << false << true << false;
    QTest::newRow("nee op de back-up") << true << false << false;
    QTest::newRow("tweemaal ja") << true << true << true;
}

void TstFinancieleVerwijdering::tabVraagtTweemaal()
{
    QFETCH(bool, eerste);
    QFETCH(bool, tweede);
    QFETCH(bool, verwijderd);
    TestBoekhouding fx;
    Vul(fx);
    Hoofdscherm().SpecialModus = true; // the tab exists only in the special mode
    TTbsSysteemFinVerw tab;
    tab.resize(1024, 600);
    tab.show();
    // A screenshot is saved only when NORVEK_SCHERMAFDRUK names a directory, so a normal run
    // writes no file.
    if (!qEnvironmentVariableIsEmpty("NORVEK_SCHERMAFDRUK"))
        tab.grab().save(qEnvironmentVariable("NORVEK_SCHERMAFDRUK") + u"/finverw.png"_s);
    QVERIFY(tab.ButtonStart->isEnabled());
    MeldingScript meldingen;
    // The queued answers are used in order by the two confirmations that the start button raises;
    // a no on the first one never reaches the second.
    meldingen.antwoorden({eerste, tweede});
    QTest::mouseClick(tab.ButtonStart, Qt::LeftButton);
    QCOMPARE(fx.aantal(u"Journaal"_s), verwijderd ? 0 : 1);
    // A run happens once per opening of the tab; an unconfirmed one may be tried again.
    QCOMPARE(tab.ButtonStart->isEnabled(), !verwijderd);
    // The status label is checked only for a completed run, since a refused run has no "gereed"
    // text to show.
    if (verwijderd)
        QCOMPARE(tab.GroupBoxStatus->LabelStatus->text(), u"Verwijderen financiële gegevens gereed"_s);
}

QTEST_MAIN(TstFinancieleVerwijdering)
#include "tst_financieleverwijdering.moc"
