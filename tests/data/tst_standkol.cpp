/*
 * Checks the ledger arithmetic against a fresh TestBoekhouding fixture: period balances, budget
 * spreads, account masks, subtotal builds, journal effects per account and the mutation list. Each
 * test inserts rows and opens Query objects through the local helpers on
 * HoofdSchermStatus::boekhoudingVerbinding(). It then calls the function under test and compares
 * amounts as plain text from toPlain(), such as "1150.00". Subtotal tests add their masks, call
 * SubtotalenLeegmaken, run a build and read the Subtotalen rows back with plain SQL. Control-file
 * settings go through zetControle, which refreshes the tables after its updates so later code sees
 * the new accounts.
 */
#include "common/HoofdSchermStatus.h"
#include "data/BoekhoudingSchema.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "data/StandKol.h"
#include "platform/db/Query.h"
#include "support/TestBoekhouding.h"

#include <QTest>
#include <memory>

namespace {

// Parses a test literal with a dot as decimal separator, such as "-123.45", and unwraps the result
// with value().
Currency bedrag(const char *tekst)
{
    return Currency::parsePlain(QString::fromLatin1(tekst)).value();
}

// Wraps the parsed amount in a QVariant so it can be a field value in the maps given to voegToe.
QVariant geld(const char *tekst)
{
    return QVariant::fromValue(bedrag(tekst));
}

// Sets connection, SQL, parameters and the single column source before open(). The caller owns the
// returned query through the unique_ptr.
std::unique_ptr<Query> open(const QString &sql, const QString &tabel, const QVariantList &parameters = {})
{
    auto q = std::make_unique<Query>();
    q->setVerbinding(HoofdSchermStatus::boekhoudingVerbinding());
    q->setSql(sql);
    q->setParameters(parameters);
    q->setKolomBronnen({BoekhoudingTabel(tabel)});
    q->open();
    return q;
}

// Reads the one Grootboekrekeningen row whose Nummer equals the bound parameter.
std::unique_ptr<Query> rekening(qint64 nummer)
{
    return open(QStringLiteral("SELECT * FROM Grootboekrekeningen WHERE Nummer = ?"), QStringLiteral("Grootboekrekeningen"),
                {nummer});
}

// Ordered by Regelnummer, so journal lines reach JournaalRegels and MutatieLijstVullen in
// line-number order.
std::unique_ptr<Query> journaal()
{
    return open(QStringLiteral("SELECT * FROM Journaal ORDER BY Regelnummer"), QStringLiteral("Journaal"));
}

// Both period bounds are inclusive. The ORDER BY sets the order of listed mutations: period, then
// date, then reference, so references 1 and 2 of period 1 come before reference 3 of period 2.
std::unique_ptr<Query> mutaties(qint64 nummer, int van, int tm)
{
    return open(QStringLiteral("SELECT * FROM Grootboekmutatie WHERE Grootboekrekening = ? AND Periode >= ? AND "
                               "Periode <= ? ORDER BY Periode, Referentiedatum, Referentienummer"),
                QStringLiteral("Grootboekmutatie"), {nummer, van, tm});
}

// Plain-text copy of one Subtotalen row, so tests compare strings like "-250.00". A mask with no
// row leaves every string empty and both numbers 0.
struct Subtotaal {
    QString debet, credit, saldo, saldo2, saldo3, saldo4, saldo5;
    qint64 narekening = 0;
    int soort = 0;
};

// Returns a default Subtotaal when no row has this Masker, so a missing mask shows up as empty
// strings rather than an error.
Subtotaal subtotaal(TestBoekhouding &fx, const QString &masker)
{
    QSqlQuery q = fx.db().voerUit(QStringLiteral("SELECT Debet, Credit, Saldo, Saldo2, Saldo3, Saldo4, Saldo5, Narekening, "
                                                 "Soort FROM Subtotalen WHERE Masker = ?"),
                                  {masker});
    if (!q.next())
        return {};
    // Turns column i into plain text through Currency, so money columns compare the same way as
    // the other amounts.
    const auto b = [&q](int i) { return Currency::fromVariant(q.value(i)).toPlain(); };
    // The braces follow the SELECT order: seven amounts, then Narekening and Soort.
    return {b(0), b(1), b(2), b(3), b(4), b(5), b(6), q.value(7).toLongLong(), q.value(8).toInt()};
}

// Adds one Subtotalen row per mask, with only Masker and Omschrijving set.
void voegMaskersToe(TestBoekhouding &fx, const QStringList &lijst)
{
    for (const QString &m : lijst)
        fx.voegToe(QStringLiteral("Subtotalen"), {{"Masker", m}, {"Omschrijving", QStringLiteral("Subtotaal ") + m}});
}

// The UPDATE has no WHERE, so it changes every Controlebestand row. Each key is spliced in as a
// column name, so it must be a real column.
void zetControle(TestBoekhouding &fx, const QVariantMap &velden)
{
    for (auto it = velden.cbegin(); it != velden.cend(); ++it)
        fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET %1 = ?").arg(it.key()), {it.value()});
    // Called once after all updates so the tables are refreshed with the new control values before
    // the test goes on.
    TabellenVernieuwen();
}

} // namespace

// Each name_data slot feeds the slot of the same name. QTest runs that slot once per newRow, and
// each run builds its own fixture.
class TestStandKol : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void periodeSaldi_data();
    void periodeSaldi();
    void negatieveBeginbalansOpCredit();
    void standaardSpreiding_data();
    void standaardSpreiding();
    void standaardSpreidingTeltOpTotHonderd();
    void budgetAandeel_data();
    void budgetAandeel();
    void budgetPeriodeBedrag_data();
    void budgetPeriodeBedrag();
    void budgetVerdeeldOverHetJaar_data();
    void budgetVerdeeldOverHetJaar();
    void maskers_data();
    void maskers();
    void subtotalenEenKolom();
    void subtotaalMetBedragNul();
    void subtotalenUitQueryMetFilter();
    void subtotalenBudget();
    void subtotalenVijfKolommen();
    void kapitaalCorrectie_data();
    void kapitaalCorrectie();
    void journaalEffecten_data();
    void journaalEffecten();
    void journaalEffectenZonderAfboeking();
    void mutatieLijst();
    void mutatieLijstJournaalRegels();
    void mutatieLijstVerdicht();
    void mutatieLijstVorigJaar_data();
    void mutatieLijstVorigJaar();
};

// Account 1000: Beginbalans 1.000,00; period 1 debit 200,00; period 2 credit 50,00;
// period 3 debit 10,00 credit 30,00; period 14 debit 5,00; Saldo61 700,00; Saldo63 -123,45.
void TestStandKol::periodeSaldi_data()
{
    // van and tm are inclusive period bounds, and period 0 is the opening balance.
    QTest::addColumn<int>("van");
    QTest::addColumn<int>("tm");
    QTest::addColumn<QString>("saldo");
    QTest::addColumn<QString>("debet");
    QTest::addColumn<QString>("credit");
    QTest::newRow("beginbalans") << 0 << 0 << "1000.00" << "1000.00" << "0.00";
    // 1.000 + 200 - 50 = 1.150. The debit side sums the opening 1.000 and 200 to 1.200, and the
    // credit side is 50.
    QTest::newRow("tot en met periode 2") << 0 << 2 << "1150.00" << "1200.00" << "50.00";
    // Over the whole year: 1.000 + 200 - 50 + 10 - 30 + 5 = 1.135, with debits 1.215 and credits
    // 50 + 30 = 80.
    QTest::newRow("heel jaar") << 0 << 14 << "1135.00" << "1215.00" << "80.00";
    // A tm above 14 gives the same figures as 14.
    QTest::newRow("t/m boven 14") << 0 << 20 << "1135.00" << "1215.00" << "80.00";
    // Periods 2 and 3 skip the opening balance: -50 + 10 - 30 = -70, with debits 10 and credits
    // 80.
    QTest::newRow("periode 2 en 3") << 2 << 3 << "-70.00" << "10.00" << "80.00";
    QTest::newRow("midden in het jaar") << 3 << 3 << "-20.00" << "10.00" << "30.00";
    // When van lies after tm, every figure is zero.
    QTest::newRow("van na t/m") << 5 << 3 << "0.00" << "0.00" << "0.00";
    // A van of 61 reads Saldo61 alone and ignores tm; a positive year balance lands on the debit
    // side.
    QTest::newRow("jaar 61") << 61 << 0 << "700.00" << "700.00" << "0.00";
    // A negative year balance of -123,45 lands on the credit side as 123,45, and tm 99 makes no
    // difference.
    QTest::newRow("jaar 63, t/m niet gelezen") << 63 << 99 << "-123.45" << "0.00" << "123.45";
    // Year 64 has no field set on this account, so everything is zero.
    QTest::newRow("jaar 64 leeg") << 64 << 64 << "0.00" << "0.00" << "0.00";
}

void TestStandKol::periodeSaldi()
{
    QFETCH(int, van);
    QFETCH(int, tm);
    QFETCH(QString, saldo);
    QFETCH(QString, debet);
    QFETCH(QString, credit);
    TestBoekhouding fx;
    fx.voegToe(QStringLiteral("Grootboekrekeningen"),
               {{"Nummer", 1000}, {"Beginbalans", geld("1000")}, {"Debet01", geld("200")}, {"Credit02", geld("50")},
                {"Debet03", geld("10")}, {"Credit03", geld("30")}, {"Debet14", geld("5")}, {"Saldo61", geld("700")},
                {"Saldo63", geld("-123.45")}});
    auto r = rekening(1000);
    // SaldoPeriode and the Saldo of DebetCreditPeriode must agree for every row.
    QCOMPARE(SaldoPeriode(*r, van, tm).toPlain(), saldo);
    const DebetCreditSaldo dc = DebetCreditPeriode(*r, van, tm);
    QCOMPARE(dc.Saldo.toPlain(), saldo);
    QCOMPARE(dc.Debet.toPlain(), debet);
    QCOMPARE(dc.Credit.toPlain(), credit);
}

void TestStandKol::negatieveBeginbalansOpCredit()
{
    TestBoekhouding fx;
    fx.voegToe(QStringLiteral("Kostenplaatsen"), {{"Nummer", 7}, {"Beginbalans", geld("-500")}, {"Debet01", geld("20")}});
    auto k = open(QStringLiteral("SELECT * FROM Kostenplaatsen"), QStringLiteral("Kostenplaatsen"));
    // On Kostenplaatsen too, a negative opening balance counts as credit: credit 500, debit 20,
    // balance 20 - 500 = -480.
    const DebetCreditSaldo dc = DebetCreditPeriode(*k, 0, 1);
    QCOMPARE(dc.Debet.toPlain(), QStringLiteral("20.00"));
    QCOMPARE(dc.Credit.toPlain(), QStringLiteral("500.00"));
    QCOMPARE(SaldoPeriode(*k, 0, 1).toPlain(), QStringLiteral("-480.00"));
}

void TestStandKol::standaardSpreiding_data()
{
    // Each row gives the standard percentage of one period when the year has perioden periods.
    QTest::addColumn<int>("perioden");
    QTest::addColumn<int>("periode");
    QTest::addColumn<QString>("percentage");
    QTest::newRow("12: 1") << 12 << 1 << "8.33";
    // For 12 periods, period 1 gets 8,33 while periods 3 and 12 get 8,34. The sum test below
    // requires all twelve to total 100,00.
    QTest::newRow("12: 3") << 12 << 3 << "8.34";
    QTest::newRow("12: 12") << 12 << 12 << "8.34";
    QTest::newRow("12: 13") << 12 << 13 << "0.00";
    QTest::newRow("13: 12") << 13 << 12 << "7.69";
    // Thirteen periods: 12 × 7,69 = 92,28, so period 13 takes the rest, 7,72.
    QTest::newRow("13: rest op 13") << 13 << 13 << "7.72";
    QTest::newRow("11: 10") << 11 << 10 << "9.09";
    // Eleven periods: 10 × 9,09 = 90,90, so period 11 takes 9,10.
    QTest::newRow("11: rest op 11") << 11 << 11 << "9.10";
    QTest::newRow("11: 12") << 11 << 12 << "0.00";
    QTest::newRow("1") << 1 << 1 << "100.00";
    // Zero periods, period 0 and any period above the count all give 0,00.
    QTest::newRow("0 perioden") << 0 << 1 << "0.00";
    QTest::newRow("periode 0") << 12 << 0 << "0.00";
}

void TestStandKol::standaardSpreiding()
{
    QFETCH(int, perioden);
    QFETCH(int, periode);
    QFETCH(QString, percentage);
    QCOMPARE(StandaardBudgetPercentage(periode, perioden).toPlain(), percentage);
}

void TestStandKol::standaardSpreidingTeltOpTotHonderd()
{
    // k runs to 14 for every n, so periods above n must give zero for the sum to come out at
    // exactly 100,00.
    for (int n = 1; n <= 14; ++n) {
        Currency som;
        for (int k = 1; k <= 14; ++k)
            som += StandaardBudgetPercentage(k, n);
        // The failure message names the period count and the sum reached.
        QVERIFY2(som == Currency::fromUnits(100), qPrintable(QStringLiteral("%1 perioden: %2").arg(n).arg(som.toPlain())));
    }
}

void TestStandKol::budgetAandeel_data()
{
    // budgetKode 0 uses the standard spread. Code 5 uses the percentages of budget 5 inserted by
    // the test. Code 9 has no budget row and falls back to the standard spread.
    QTest::addColumn<int>("budgetKode");
    QTest::addColumn<int>("perioden");
    QTest::addColumn<int>("van");
    QTest::addColumn<int>("tm");
    QTest::addColumn<QString>("percentage");
    // Periods 1 to 3 of twelve: 8,33 + 8,33 + 8,34 = 25,00.
    QTest::newRow("12: 1 t/m 3") << 0 << 12 << 1 << 3 << "25.00";
    // Period 0 adds nothing to a budget share.
    QTest::newRow("12: 0 t/m 3") << 0 << 12 << 0 << 3 << "25.00";
    QTest::newRow("12: heel jaar") << 0 << 12 << 1 << 12 << "100.00";
    QTest::newRow("12: 0 t/m 0") << 0 << 12 << 0 << 0 << "0.00";
    QTest::newRow("12: 13 t/m 14") << 0 << 12 << 13 << 14 << "0.00";
    // Year 61 counts as the full year, 100%.
    QTest::newRow("12: jaar 61") << 0 << 12 << 61 << 61 << "100.00";
    QTest::newRow("13: heel jaar") << 0 << 13 << 1 << 13 << "100.00";
    // Only period 13 exists of 13 and 14, so the share is the remainder 7,72.
    QTest::newRow("13: laatste") << 0 << 13 << 13 << 14 << "7.72";
    // 9,09 + 9,10 = 18,19.
    QTest::newRow("11: 10 t/m 11") << 0 << 11 << 10 << 11 << "18.19";
    // Budget 5: 10 + 20 = 30.
    QTest::newRow("eigen budget 1 t/m 2") << 5 << 12 << 1 << 2 << "30.00";
    // 20 + 69,6667 + 0,3333 = 90,0000, with period 14 adding nothing.
    QTest::newRow("eigen budget 2 t/m 14") << 5 << 12 << 2 << 14 << "90.00";
    // An own budget keeps all four decimals of its percentage.
    QTest::newRow("eigen budget, vier decimalen") << 5 << 12 << 4 << 4 << "0.3333";
    // Year 62 gives the full 100% for an own budget as well.
    QTest::newRow("eigen budget, jaar 62") << 5 << 12 << 62 << 62 << "100.00";
    QTest::newRow("budget ontbreekt: standaard") << 9 << 12 << 1 << 3 << "25.00";
}

void TestStandKol::budgetAandeel()
{
    QFETCH(int, budgetKode);
    QFETCH(int, perioden);
    QFETCH(int, van);
    QFETCH(int, tm);
    QFETCH(QString, percentage);
    TestBoekhouding fx;
    fx.voegToe(QStringLiteral("Budgetten"),
               {{"Nummer", 5}, {"Naam", "Seizoen"}, {"Percentage01", 10.0}, {"Percentage02", 20.0}, {"Percentage03", 69.6667},
                {"Percentage04", 0.3333}});
    fx.voegToe(QStringLiteral("Grootboekrekeningen"), {{"Nummer", 8000}, {"BudgetKode", budgetKode}});
    auto r = rekening(8000);
    const Currency aandeel = BudgetAandeel(*r, van, tm, perioden);
    // Compared at four decimals, so 0,3333 is not rounded to 0,33 in the comparison.
    QCOMPARE(aandeel.toPlain(4), Currency::parsePlain(percentage)->toPlain(4));
    // The double form must be the same share as the Currency form.
    QCOMPARE(BudgetPercentage(*r, van, tm, perioden), aandeel.toDouble());
}

void TestStandKol::budgetPeriodeBedrag_data()
{
    QTest::addColumn<QString>("jaar");
    QTest::addColumn<QString>("percentage");
    QTest::addColumn<QString>("bedrag");
    // 1.200 × 25% = 300.
    QTest::newRow("kwartaal") << "1200.00" << "25" << "300.00";
    QTest::newRow("drie perioden van 12 exact") << "1200.00" << "25.0000" << "300.00";
    QTest::newRow("13 perioden") << "1000.00" << "7.69" << "76.90";
    // 999,99 × 7,72% = 77,199228, cut off to 77,19 and not rounded up.
    QTest::newRow("afgekapt") << "999.99" << "7.72" << "77.19";
    // 100 × 33,3333% = 33,3333, kept at cents as 33,33.
    QTest::newRow("vier decimalen") << "100.00" << "33.3333" << "33.33";
    // 1,00 × 57% must be exactly 0,57, with no floating-point drift.
    QTest::newRow("geen drijvende komma") << "1.00" << "57" << "0.57";
    // -1.000 × 7,69% = -76,90; the sign is kept.
    QTest::newRow("negatief naar nul") << "-1000.00" << "7.69" << "-76.90";
    QTest::newRow("nul") << "1000.00" << "0" << "0.00";
}

void TestStandKol::budgetPeriodeBedrag()
{
    QFETCH(QString, jaar);
    QFETCH(QString, percentage);
    QFETCH(QString, bedrag);
    // Comparing at four decimals exposes any digits past the cents, such as 77,1992 against
    // 77,1900.
    QCOMPARE(BudgetPeriodeBedrag(*Currency::parsePlain(jaar), *Currency::parsePlain(percentage)).toPlain(4),
             Currency::parsePlain(bedrag)->toPlain(4));
}

void TestStandKol::budgetVerdeeldOverHetJaar_data()
{
    QTest::addColumn<int>("perioden");
    QTest::addColumn<QString>("perPeriode"); // period 1
    QTest::addColumn<QString>("laatste");    // the last period, with the remainder
    // Twelve periods of a 1.000,00 budget: 1.000 × 8,33% = 83,30 for period 1 and 1.000 × 8,34% =
    // 83,40 for the last.
    QTest::newRow("12") << 12 << "83.30" << "83.40";
    // 1.000 × 7,69% = 76,90, and the last period 1.000 × 7,72% = 77,20.
    QTest::newRow("13") << 13 << "76.90" << "77.20";
    QTest::newRow("11") << 11 << "90.90" << "91.00";
}

// An annual budget of 1.000,00 spread over the year: the periods add up to it.
void TestStandKol::budgetVerdeeldOverHetJaar()
{
    QFETCH(int, perioden);
    QFETCH(QString, perPeriode);
    QFETCH(QString, laatste);
    TestBoekhouding fx;
    fx.voegToe(QStringLiteral("Grootboekrekeningen"), {{"Nummer", 4000}, {"BudgetBedrag", geld("1000")}});
    auto r = rekening(4000);
    // The annual amount comes from the record's BudgetBedrag field as a Currency.
    const Currency jaar = r->bedrag(QStringLiteral("BudgetBedrag"));
    Currency som;
    for (int p = 1; p <= perioden; ++p)
        som += BudgetPeriodeBedrag(jaar, BudgetAandeel(*r, p, p, perioden));
    QCOMPARE(BudgetPeriodeBedrag(jaar, BudgetAandeel(*r, 1, 1, perioden)).toPlain(), perPeriode);
    QCOMPARE(BudgetPeriodeBedrag(jaar, BudgetAandeel(*r, perioden, perioden, perioden)).toPlain(), laatste);
    QCOMPARE(som.toPlain(), QStringLiteral("1000.00"));
    // The range 0 to perioden is the full year, so it gives back the whole 1.000,00.
    QCOMPARE(BudgetPeriodeBedrag(jaar, BudgetAandeel(*r, 0, perioden, perioden)).toPlain(), QStringLiteral("1000.00"));
}

void TestStandKol::maskers_data()
{
    // past says whether the number fits the mask. prefix says whether the mask's X characters are
    // all at the end.
    QTest::addColumn<QString>("masker");
    QTest::addColumn<qint64>("nummer");
    QTest::addColumn<bool>("past");
    QTest::addColumn<bool>("prefix");
    QTest::newRow("alles") << "XXXXXX" << qint64(8000) << true << true;
    // Numbers are left-padded to six digits, so 8000 is compared as 008000 and 8100 as 008100.
    QTest::newRow("008XXX op 8000") << "008XXX" << qint64(8000) << true << true;
    QTest::newRow("008XXX op 8100") << "008XXX" << qint64(8100) << true << true;
    QTest::newRow("008XXX op 9000") << "008XXX" << qint64(9000) << false << true;
    // 8000 pads to 008000, whose first digit is not 8.
    QTest::newRow("8XXXXX op 8000 (008000)") << "8XXXXX" << qint64(8000) << false << true;
    QTest::newRow("8XXXXX op 800000") << "8XXXXX" << qint64(800000) << true << true;
    // 120500 fits 1X0XXX because its third digit is 0; 121500 does not. An X before a fixed digit
    // makes the mask not a prefix mask.
    QTest::newRow("1X0XXX past") << "1X0XXX" << qint64(120500) << true << false;
    QTest::newRow("1X0XXX past niet") << "1X0XXX" << qint64(121500) << false << false;
    QTest::newRow("zonder X") << "008000" << qint64(8000) << true << true;
    QTest::newRow("zonder X, ander nummer") << "008000" << qint64(8001) << false << true;
    // A mask shorter than six characters fits nothing.
    QTest::newRow("te kort") << "08XX" << qint64(8000) << false << true;
    QTest::newRow("X in het midden") << "12XXX5" << qint64(123455) << true << false;
    // Only the first six digits of a seven-digit number are compared.
    QTest::newRow("lang nummer, eerste zes") << "123456" << qint64(1234567) << true << true;
    // A lowercase x is compared as a literal character, so it matches no digit. With no uppercase
    // X the mask still counts as a prefix mask.
    QTest::newRow("kleine x telt niet") << "00800x" << qint64(8000) << false << true;
}

void TestStandKol::maskers()
{
    QFETCH(QString, masker);
    QFETCH(qint64, nummer);
    QFETCH(bool, past);
    QFETCH(bool, prefix);
    // Both answers come from the mask text; MaskerPast also takes the number.
    QCOMPARE(MaskerPast(masker, nummer), past);
    QCOMPARE(IsPrefixMasker(masker), prefix);
}

// Capital account 500. Balance-sheet total 1.000 - 300 + 250 = 950, so capital is
// fed with -300 - 950 = -1.250.
void TestStandKol::subtotalenEenKolom()
{
    TestBoekhouding fx;
    zetControle(fx, {{"GrootboekKapitaal", 500}});
    voegMaskersToe(fx, {"000XXX", "001XXX", "008XXX", "00XXXX", "0X0XXX", "12XXXX"});
    // Stale figures are planted on 12XXXX so the test can show that SubtotalenLeegmaken clears
    // them.
    fx.db().voerUit(QStringLiteral("UPDATE Subtotalen SET Debet = 9990000, Narekening = 7 WHERE Masker = '12XXXX'"));
    // Clearing comes after the masks are inserted and before the build.
    SubtotalenLeegmaken();

    // Each entry holds account number, type letter and amount. A positive amount feeds Debet and a
    // negative one feeds Credit.
    SubtotalenOpbouwen(std::vector<SubtotaalRekening>{{100, "B", bedrag("1000")},
                                                     {500, "B", bedrag("-300")},
                                                     {1100, "B", bedrag("250")},
                                                     {1700, "P", bedrag("50")},
                                                     {4000, "W", bedrag("400")},
                                                     {8000, "W", bedrag("-1350")}});

    // 000XXX covers 100 and 500: debit 1.000, credit 1.250 from the corrected capital, balance
    // -250. Narekening is the last matched account, 500, and type B gives Soort 0.
    Subtotaal s = subtotaal(fx, "000XXX");
    QCOMPARE(s.debet, "1000.00");
    QCOMPARE(s.credit, "1250.00");
    QCOMPARE(s.saldo, "-250.00");
    QCOMPARE(s.narekening, 500);
    QCOMPARE(s.soort, 0);
    // 1100 (B, 250) and 1700 (P, 50) give debit 300. The last account is 1700, and type P gives
    // Soort 2.
    s = subtotaal(fx, "001XXX");
    QCOMPARE(s.debet, "300.00");
    QCOMPARE(s.credit, "0.00");
    QCOMPARE(s.narekening, 1700);
    QCOMPARE(s.soort, 2);
    // Only 8000 matches, with -1.350 on credit; type W gives Soort 1.
    s = subtotaal(fx, "008XXX");
    QCOMPARE(s.credit, "1350.00");
    QCOMPARE(s.saldo, "-1350.00");
    QCOMPARE(s.narekening, 8000);
    QCOMPARE(s.soort, 1);
    // Debits 1.000 + 250 + 50 + 400 = 1.700, credits 1.250 + 1.350 = 2.600, balance -900.
    s = subtotaal(fx, "00XXXX");
    QCOMPARE(s.debet, "1700.00");
    QCOMPARE(s.credit, "2600.00");
    QCOMPARE(s.saldo, "-900.00");
    QCOMPARE(s.narekening, 8000);
    QCOMPARE(s.soort, 1);
    // 0X0XXX matches 000100 and 000500 only, since the third digit of the other accounts is not 0.
    s = subtotaal(fx, "0X0XXX"); // adds up, but has no place between the accounts
    QCOMPARE(s.debet, "1000.00");
    QCOMPARE(s.credit, "1250.00");
    QCOMPARE(s.narekening, 0);
    QCOMPARE(s.soort, 0);
    s = subtotaal(fx, "12XXXX"); // matched nothing; emptied before the build
    QCOMPARE(s.debet, "0.00");
    QCOMPARE(s.saldo, "0.00");
    QCOMPARE(s.narekening, 0);

    // The data module's cursor shows the new figures.
    Tabel &sub = StandJet().TableASub;
    // locate moves the TableASub cursor to the 00XXXX row, and its Credit must already show the
    // rebuilt 2.600.
    QVERIFY(sub.locate(QStringLiteral("Masker"), QStringLiteral("00XXXX")));
    QCOMPARE(sub.bedrag(QStringLiteral("Credit")).toPlain(), QStringLiteral("2600.00"));
}

// The chart print feeds amount 0 to find where each subtotal stands.
void TestStandKol::subtotaalMetBedragNul()
{
    TestBoekhouding fx;
    voegMaskersToe(fx, {"008XXX", "009XXX"});
    SubtotalenLeegmaken();
    // Amount zero still places the subtotal: 8000 and then 8500 both fit 008XXX, so Narekening
    // ends at 8500 with all amounts at 0.
    SubtotaalBijwerken(8000, QStringLiteral("W"), Currency());
    SubtotaalBijwerken(8500, QStringLiteral("W"), Currency());
    const Subtotaal s = subtotaal(fx, "008XXX");
    QCOMPARE(s.narekening, 8500);
    QCOMPARE(s.soort, 1);
    QCOMPARE(s.debet, "0.00");
    QCOMPARE(s.credit, "0.00");
    QCOMPARE(s.saldo, "0.00");
    // Nothing fits 009XXX, so its Narekening stays 0.
    QCOMPARE(subtotaal(fx, "009XXX").narekening, 0);
}

// Through a query with its calculated DisSaldo and a record filter: a refused row
// is neither fed nor counted in the capital correction.
void TestStandKol::subtotalenUitQueryMetFilter()
{
    // Each pass builds a new fixture, so the filtered run does not see the first run's figures.
    for (const bool filteren : {false, true}) {
        TestBoekhouding fx;
        zetControle(fx, {{"GrootboekKapitaal", 500}});
        voegMaskersToe(fx, {"XXXXXX"});
        const QString grb = QStringLiteral("Grootboekrekeningen");
        fx.voegToe(grb, {{"Nummer", 100}, {"RekeningSoort", "B"}, {"Beginbalans", geld("1000")}});
        fx.voegToe(grb, {{"Nummer", 500}, {"RekeningSoort", "B"}, {"Beginbalans", geld("-1000")}});
        fx.voegToe(grb, {{"Nummer", 1100}, {"RekeningSoort", "B"}, {"Debet01", geld("200")}});
        fx.voegToe(grb, {{"Nummer", 8000}, {"RekeningSoort", "W"}, {"Credit01", geld("200")}});
        auto q = open(QStringLiteral("SELECT * FROM Grootboekrekeningen ORDER BY Nummer"), grb);
        // DisSaldo is the balance of periods 0 to 12, stored as the raw Currency value: 100 gives
        // 1.000, 500 gives -1.000, 1100 gives 200 and 8000 gives -200.
        q->voegBerekendVeldToe(kol::bedrag(QStringLiteral("DisSaldo")), [](const Dataset &d) {
            return QVariant::fromValue<qlonglong>(SaldoPeriode(d, 0, 12).raw());
        });
        SubtotalenLeegmaken();
        if (filteren)
            SubtotalenOpbouwen(*q, [](const Dataset &d) { return d.geheel(QStringLiteral("Nummer")) != 1100; });
        else
            SubtotalenOpbouwen(*q);
        const Subtotaal s = subtotaal(fx, "XXXXXX");
        // Unfiltered: B total 200, capital fed -1.200. Filtered: B total 0, capital -1.000.
        QCOMPARE(s.debet, filteren ? "1000.00" : "1200.00");
        QCOMPARE(s.credit, filteren ? "1200.00" : "1400.00");
        QCOMPARE(s.saldo, "-200.00");
        QCOMPARE(s.narekening, 8000);
    }
}

void TestStandKol::subtotalenBudget()
{
    TestBoekhouding fx;
    zetControle(fx, {{"GrootboekKapitaal", 1100}});
    voegMaskersToe(fx, {"008XXX", "XXXXXX"});
    SubtotalenLeegmaken();
    // Each entry is an account and three optional amounts. The first is summed signed into Debet,
    // the second into Credit and the third into Saldo2.
    SubtotalenOpbouwenBudget(std::vector<SubtotaalRekeningBudget>{{1100, bedrag("700"), {}, {}},
                                                                 {8000, bedrag("-500"), bedrag("300"), bedrag("1200")},
                                                                 {8100, bedrag("-100"), bedrag("50"), {}}});
    // 008XXX: Debet -500 - 100 = -600, Credit 300 + 50 = 350, Saldo2 1.200, Saldo stays 0. The
    // entries carry no type letter and Soort is 0.
    Subtotaal s = subtotaal(fx, "008XXX");
    QCOMPARE(s.debet, "-600.00");
    QCOMPARE(s.credit, "350.00");
    QCOMPARE(s.saldo2, "1200.00");
    QCOMPARE(s.saldo, "0.00");
    QCOMPARE(s.narekening, 8100);
    QCOMPARE(s.soort, 0);
    s = subtotaal(fx, "XXXXXX"); // no capital correction in this layout
    // 700 - 600 = 100; capital 1100 keeps its own 700.
    QCOMPARE(s.debet, "100.00");
    QCOMPARE(s.credit, "350.00");
}

// B totals per column: [200, 50, 10, 0, 0]; capital 500 is fed minus those.
void TestStandKol::subtotalenVijfKolommen()
{
    TestBoekhouding fx;
    zetControle(fx, {{"GrootboekKapitaal", 500}});
    voegMaskersToe(fx, {"00XXXX", "008XXX"});
    SubtotalenLeegmaken();
    const auto k = [](const char *a, const char *b, const char *c, const char *d, const char *e) {
        return std::array<Currency, 5>{bedrag(a), bedrag(b), bedrag(c), bedrag(d), bedrag(e)};
    };
    // Each account feeds five column balances. The capital account gets its own figure minus the B
    // total of each column.
    SubtotalenOpbouwenKolommen(std::vector<SubtotaalRekeningKolommen>{{500, "B", k("-100", "-200", "0", "0", "0")},
                                                                     {1100, "B", k("300", "250", "10", "0", "0")},
                                                                     {8000, "W", k("-200", "-50", "0", "5", "0")}});
    // Column 1: capital -100 - 200 = -300, plus 300 and -200 gives -200. Column 2: -200 - 50 =
    // -250, plus 250 and -50 gives -50. Column 3: 0 - 10 + 10 = 0.
    Subtotaal s = subtotaal(fx, "00XXXX");
    QCOMPARE(s.saldo, "-200.00");
    QCOMPARE(s.saldo2, "-50.00");
    QCOMPARE(s.saldo3, "0.00");
    QCOMPARE(s.saldo4, "5.00");
    QCOMPARE(s.saldo5, "0.00");
    // Debet and Credit stay 0 in the five-column layout.
    QCOMPARE(s.debet, "0.00");
    QCOMPARE(s.credit, "0.00");
    QCOMPARE(s.narekening, 8000);
    QCOMPARE(s.soort, 1);
    // Only 8000 fits 008XXX, so its own column figures show.
    s = subtotaal(fx, "008XXX");
    QCOMPARE(s.saldo, "-200.00");
    QCOMPARE(s.saldo4, "5.00");
}

void TestStandKol::kapitaalCorrectie_data()
{
    QTest::addColumn<QString>("balansDebet");  // totals before
    QTest::addColumn<QString>("balansCredit");
    QTest::addColumn<QString>("d");            // the capital row
    QTest::addColumn<QString>("c");
    QTest::addColumn<QString>("nieuwDebet");
    QTest::addColumn<QString>("nieuwCredit");
    QTest::addColumn<QString>("totaal");       // both totals after
    // 100 B debit 1.000, capital credit 300, 1100 B debit 250: k = 950.
    QTest::newRow("kapitaal credit") << "1250.00" << "300.00" << "0.00" << "300.00" << "0.00" << "1250.00" << "1250.00";
    // Capital debit 500, other accounts credit 2.000: k = -1.500.
    QTest::newRow("kapitaal debet") << "500.00" << "2000.00" << "500.00" << "0.00" << "2000.00" << "0.00" << "2000.00";
    // Only the capital account: the correction takes it to 0.
    QTest::newRow("alleen kapitaal") << "0.00" << "300.00" << "0.00" << "300.00" << "0.00" << "0.00" << "0.00";
}

void TestStandKol::kapitaalCorrectie()
{
    QFETCH(QString, balansDebet);
    QFETCH(QString, balansCredit);
    QFETCH(QString, d);
    QFETCH(QString, c);
    QFETCH(QString, nieuwDebet);
    QFETCH(QString, nieuwCredit);
    QFETCH(QString, totaal);
    KolommenbalansTotalen t;
    t.BalansDebet = *Currency::parsePlain(balansDebet);
    t.BalansCredit = *Currency::parsePlain(balansCredit);
    // Kapitaalmutatie is BalansDebet minus BalansCredit in every row: 1.250 - 300 = 950, 500 -
    // 2.000 = -1.500, 0 - 300 = -300.
    const Currency k = t.Kapitaalmutatie();
    // The new net capital is d - c - k, placed on debit when positive and on credit otherwise. The
    // first row gives -300 - 950 = -1.250, so credit 1.250.
    const KapitaalCorrectie r = KapitaalrekeningCorrigeren(*Currency::parsePlain(d), *Currency::parsePlain(c), k, t);
    QCOMPARE(r.BalansDebet.toPlain(), nieuwDebet);
    QCOMPARE(r.BalansCredit.toPlain(), nieuwCredit);
    // t is updated in place: the old capital row is swapped for the new one, so both totals end
    // equal. Row 1 credit: 300 - 300 + 1.250 = 1.250.
    QCOMPARE(t.BalansDebet.toPlain(), totaal);
    QCOMPARE(t.BalansCredit.toPlain(), totaal);
}

// Control accounts: debtors 1300 (write-off 8900), creditors 1600 (write-off 8910).
void TestStandKol::journaalEffecten_data()
{
    QTest::addColumn<QVariantMap>("regel");
    QTest::addColumn<qint64>("rekening");
    QTest::addColumn<QString>("bedrag");
    QTest::addColumn<bool>("aanwezig");

    // A debtor payment of 100 with a write-off of 5 against bank 1100: 1300 gets -105, 8900 +5 and
    // 1100 +100.
    const QVariantMap betaling{{"SoortBoeking", "D"}, {"GrbDebCre", 10001}, {"DebetCredit", "C"}, {"Bedrag", geld("100")},
                               {"Afboeking", geld("5")}, {"Tegenrekening", 1100}};
    QTest::newRow("debiteur betaalt: verzamelrekening") << betaling << qint64(1300) << "-105.00" << true;
    QTest::newRow("debiteur betaalt: afboeking") << betaling << qint64(8900) << "5.00" << true;
    QTest::newRow("debiteur betaalt: bank") << betaling << qint64(1100) << "100.00" << true;
    // 8910 is reported as present for this line, with amount zero.
    QTest::newRow("debiteur afboeking: crediteurenafboeking aanwezig")
        << betaling << qint64(8910) << "0.00" << true;
    QTest::newRow("debiteur betaalt: crediteuren") << betaling << qint64(1600) << "0.00" << false;
    QVariantMap teVeel = betaling;
    teVeel[QStringLiteral("Afboeking")] = geld("-5");
    // A write-off of -5 changes the signs: 1300 gets -100 + 5 = -95 and 8900 gets -5.
    QTest::newRow("negatieve afboeking: verzamelrekening") << teVeel << qint64(1300) << "-95.00" << true;
    QTest::newRow("negatieve afboeking: afboeking") << teVeel << qint64(8900) << "-5.00" << true;

    // A sale of 121 including 21 VAT: revenue 8000 gets -100, VAT 1500 -21, contra 1100 +121.
    const QVariantMap verkoop{{"SoortBoeking", "G"},     {"GrbDebCre", 8000},     {"DebetCredit", "C"},
                              {"Bedrag", geld("121")},   {"BTWBedrag", geld("21")}, {"BTWGrootboek", 1500},
                              {"Tegenrekening", 1100}};
    QTest::newRow("verkoop met btw: omzet") << verkoop << qint64(8000) << "-100.00" << true;
    QTest::newRow("verkoop met btw: btw") << verkoop << qint64(1500) << "-21.00" << true;
    QTest::newRow("verkoop met btw: tegenrekening") << verkoop << qint64(1100) << "121.00" << true;
    QTest::newRow("verkoop: ander grootboek") << verkoop << qint64(4000) << "0.00" << false;

    // VAT on the contra side splits 121 into 100 for 4000 and 21 for 1510, while 8000 takes the
    // full -121.
    const QVariantMap tegenBtw{{"SoortBoeking", "G"},         {"GrbDebCre", 8000},
                               {"DebetCredit", "C"},          {"Bedrag", geld("121")},
                               {"Tegenrekening", 4000},       {"BTWBedragTegenrekening", geld("21")},
                               {"BTWGrootboekTegenrekening", 1510}};
    QTest::newRow("btw aan de tegenkant: tegenrekening") << tegenBtw << qint64(4000) << "100.00" << true;
    QTest::newRow("btw aan de tegenkant: btw") << tegenBtw << qint64(1510) << "21.00" << true;
    QTest::newRow("btw aan de tegenkant: hoofdrekening") << tegenBtw << qint64(8000) << "-121.00" << true;

    // A purchase invoice of 242 with 42 VAT: creditors 1600 get -242, costs 4000 +200 and 1510
    // +42, with no write-off account touched.
    const QVariantMap inkoop{{"SoortBoeking", "C"},         {"GrbDebCre", 20001},
                             {"DebetCredit", "C"},          {"Bedrag", geld("242")},
                             {"Tegenrekening", 4000},       {"BTWBedragTegenrekening", geld("42")},
                             {"BTWGrootboekTegenrekening", 1510}};
    QTest::newRow("inkoopfactuur: crediteuren") << inkoop << qint64(1600) << "-242.00" << true;
    QTest::newRow("inkoopfactuur: kosten") << inkoop << qint64(4000) << "200.00" << true;
    QTest::newRow("inkoopfactuur: geen afboeking") << inkoop << qint64(8910) << "0.00" << false;

    // A creditor payment of 100 with write-off 2: 1600 gets +102, 8910 -2 and bank 1100 -100.
    const QVariantMap betalingCrediteur{{"SoortBoeking", "C"}, {"GrbDebCre", 20001}, {"DebetCredit", "D"},
                                        {"Bedrag", geld("100")}, {"Afboeking", geld("2")}, {"Tegenrekening", 1100}};
    QTest::newRow("crediteur betaald: crediteuren") << betalingCrediteur << qint64(1600) << "102.00" << true;
    QTest::newRow("crediteur betaald: afboeking") << betalingCrediteur << qint64(8910) << "-2.00" << true;
    QTest::newRow("crediteur betaald: bank") << betalingCrediteur << qint64(1100) << "-100.00" << true;

    // A line whose contra is its own account nets to 0 on that account, yet the account counts as
    // present.
    const QVariantMap opZichzelf{{"SoortBoeking", "G"}, {"GrbDebCre", 1100}, {"DebetCredit", "D"},
                                 {"Bedrag", geld("50")}, {"Tegenrekening", 1100}};
    QTest::newRow("tegenrekening is de rekening zelf") << opZichzelf << qint64(1100) << "0.00" << true;
}

void TestStandKol::journaalEffecten()
{
    QFETCH(QVariantMap, regel);
    QFETCH(qint64, rekening);
    QFETCH(QString, bedrag);
    QFETCH(bool, aanwezig);
    TestBoekhouding fx;
    zetControle(fx, {{"GrootboekDebiteur", 1300},
                     {"GrootboekCrediteur", 1600},
                     {"GrootboekDebiteurAfboeking", 8900},
                     {"GrootboekCrediteurAfboeking", 8910}});
    // Every line gets daybook 1 and period 1 before insertion.
    regel.insert(QStringLiteral("Dagboek"), 1);
    regel.insert(QStringLiteral("Periode"), 1);
    fx.voegToe(QStringLiteral("Journaal"), regel);
    auto q = journaal();
    QCOMPARE(JournaalBedragRekening(*q, rekening).toPlain(), bedrag);
    QCOMPARE(JournaalRekeningAanwezig(*q, rekening), aanwezig);

    // Every line balances over all the accounts it touches.
    const JournaalRegels regels(*q);
    Currency som;
    // The list covers every account any row touches, so each line's effects must sum to zero.
    for (qint64 a : {1100, 1300, 1500, 1510, 1600, 4000, 8000, 8900, 8910})
        som += regels.bedragRekening(a);
    QCOMPARE(som.toPlain(), QStringLiteral("0.00"));
}

// The budget overview counts a debtor payment without its write-off.
void TestStandKol::journaalEffectenZonderAfboeking()
{
    TestBoekhouding fx;
    zetControle(fx, {{"GrootboekDebiteur", 1300}, {"GrootboekDebiteurAfboeking", 8900}});
    fx.voegToe(QStringLiteral("Journaal"), {{"SoortBoeking", "D"}, {"GrbDebCre", 10001}, {"DebetCredit", "C"},
                                            {"Bedrag", geld("100")}, {"Afboeking", geld("5")}, {"Tegenrekening", 1100}});
    auto q = journaal();
    const JournaalRegels regels(*q);
    // With Afboekingen::Weglaten the write-off is left out: 1300 shows only -100 and 8900 nothing,
    // while the default still gives -105.
    QCOMPARE(regels.bedragRekening(1300, Afboekingen::Weglaten).toPlain(), QStringLiteral("-100.00"));
    QCOMPARE(regels.bedragRekening(8900, Afboekingen::Weglaten).toPlain(), QStringLiteral("0.00"));
    QCOMPARE(regels.bedragRekening(1100, Afboekingen::Weglaten).toPlain(), QStringLiteral("100.00"));
    QCOMPARE(regels.bedragRekening(1300).toPlain(), QStringLiteral("-105.00"));
}

namespace {

// The day of the date equals the reference, so references sort by date within a period. Only
// reference 2 gets document number 77, and the contra account defaults to 8000.
void mutatie(TestBoekhouding &fx, qint64 rekening, int periode, const char *dc, const char *bedragTekst, int referentie,
             qint64 tegen = 8000)
{
    fx.voegToe(QStringLiteral("Grootboekmutatie"),
               {{"Periode", periode}, {"Grootboekrekening", rekening}, {"GrootboekTegen", tegen}, {"Dagboek", 2},
                {"Referentienummer", referentie}, {"Referentiedatum", QDate(2024, 1, referentie)},
                {"Bedrag", geld(bedragTekst)}, {"DebetCredit", dc}, {"Omschrijving", QStringLiteral("Mutatie %1").arg(referentie)},
                {"Documentnummer", referentie == 2 ? 77 : 0}});
}

// Rows as "omschrijving|debet|credit|verwerkt|tegen|dc".
QStringList rijen(const MutatieLijst &lijst)
{
    // The first arg fills %1 to %4 at once, then the two chained args fill %5 and %6.
    QStringList r;
    for (const MutatieLijstRegel &m : lijst)
        r << QStringLiteral("%1|%2|%3|%4|%5|%6")
                 .arg(m.Omschrijving, m.Debet.toPlain(), m.Credit.toPlain(), m.Verwerkt ? QStringLiteral("J") : QStringLiteral("N"))
                 .arg(m.GrootboekTegen)
                 .arg(m.DebetCredit);
    return r;
}

// Bank 1100: Beginbalans 1.000, period 1 debit 300 credit 100, period 2 debit 50;
// listed mutations: period 1 D 200 and C 100, period 2 D 50.
void bank(TestBoekhouding &fx, bool verdichten = false)
{
    // The Verdichten field comes from the parameter, so the same bank account can be compressed or
    // not.
    fx.voegToe(QStringLiteral("Grootboekrekeningen"),
               {{"Nummer", 1100}, {"RekeningSoort", "B"}, {"Verdichten", verdichten}, {"Beginbalans", geld("1000")},
                {"Debet01", geld("300")}, {"Credit01", geld("100")}, {"Debet02", geld("50")}});
    mutatie(fx, 1100, 1, "D", "200", 1);
    mutatie(fx, 1100, 1, "C", "100", 2);
    mutatie(fx, 1100, 2, "D", "50", 3);
}

void journaalregels(TestBoekhouding &fx)
{
    // A sale of 121 on 8000 with 1100 as contra, and a transfer of 50 from 1100 to itself. Both
    // lines are in period 2 with cost center 12.
    fx.voegToe(QStringLiteral("Journaal"),
               {{"Dagboek", 1}, {"Periode", 2}, {"Regelnummer", 1}, {"SoortBoeking", "G"}, {"GrbDebCre", 8000},
                {"DebetCredit", "C"}, {"Bedrag", geld("121")}, {"BTWBedrag", geld("21")}, {"BTWGrootboek", 1500},
                {"Tegenrekening", 1100}, {"Kostenplaats", 12}, {"Omschrijving", "Verkoop"}, {"Referentienummer", 501}});
    fx.voegToe(QStringLiteral("Journaal"),
               {{"Dagboek", 1}, {"Periode", 2}, {"Regelnummer", 2}, {"SoortBoeking", "G"}, {"GrbDebCre", 1100},
                {"DebetCredit", "D"}, {"Bedrag", geld("50")}, {"Tegenrekening", 1100}, {"Kostenplaats", 12},
                {"Omschrijving", "Overboeking"}, {"Referentienummer", 502}});
}

} // namespace

void TestStandKol::mutatieLijst()
{
    TestBoekhouding fx;
    bank(fx);
    fx.voegToe(QStringLiteral("Grootboekrekeningen"), {{"Nummer", 1200}, {"Beginbalans", geld("1000")}});

    auto r = rekening(1100);
    auto m = mutaties(1100, 0, 2);
    // The list starts with one default row to show that MutatieLijstVullen empties it first.
    MutatieLijst lijst{MutatieLijstRegel{}}; // emptied first
    // The integer pair repeats the period range given to mutaties, with the upper bound first.
    MutatieLijstVullen(*r, lijst, *m, false, false, 2, 0, 1100, nullptr);
    // Debit 1.000 + 300 + 50 - 250 listed; credit 100 - 100 listed.
    QCOMPARE(rijen(lijst), QStringList({"Vorig subtotaal|1100.00|0.00|J|0|", "Mutatie 1|200.00|0.00|J|8000|D",
                                        "Mutatie 2|0.00|100.00|J|8000|C", "Mutatie 3|50.00|0.00|J|8000|D"}));
    // Row 2 is reference 2, the only mutation with document number 77, dated on day 2.
    QCOMPARE(lijst[2].Documentnummer, 77);
    QCOMPARE(lijst[2].Bedrag.toPlain(), QStringLiteral("100.00"));
    QCOMPARE(lijst[2].Referentiedatum, QDate(2024, 1, 2));
    // The opening row carries the account number, Verwerkt J, contra 0 and an empty DebetCredit.
    QCOMPARE(lijst[0].Grootboekrekening, 1100);

    // Every posted amount of period 2 is listed: no opening row.
    m = mutaties(1100, 2, 2);
    // For period 2 the record's debit 50 is fully covered by the listed 50, and the opening
    // balance is outside the range.
    MutatieLijstVullen(*r, lijst, *m, false, false, 2, 2, 1100, nullptr);
    QCOMPARE(rijen(lijst), QStringList({"Mutatie 3|50.00|0.00|J|8000|D"}));

    // Only an opening balance.
    r = rekening(1200);
    m = mutaties(1200, 0, 12);
    auto j = journaal();
    // Account 1200 has only an opening balance, and the fixture has no journal lines, so turning
    // on the journal adds nothing.
    MutatieLijstVullen(*r, lijst, *m, false, true, 12, 0, 1200, j.get());
    QCOMPARE(rijen(lijst), QStringList({"Vorig subtotaal|1000.00|0.00|J|0|"}));
}

void TestStandKol::mutatieLijstJournaalRegels()
{
    TestBoekhouding fx;
    bank(fx);
    journaalregels(fx);
    auto r = rekening(1100);
    auto m = mutaties(1100, 2, 2);
    auto j = journaal();
    MutatieLijst lijst;
    // Listed mutations come first with Verwerkt J, then the journal lines with Verwerkt N.
    MutatieLijstVullen(*r, lijst, *m, false, true, 2, 2, 1100, j.get());
    // The sale's contra side, then the transfer to itself in both roles.
    QCOMPARE(rijen(lijst), QStringList({"Mutatie 3|50.00|0.00|J|8000|D", "Verkoop|121.00|0.00|N|8000|D",
                                        "Overboeking|50.00|0.00|N|1100|D", "Overboeking|0.00|50.00|N|1100|C"}));
    QCOMPARE(lijst[1].Kostenplaats, 0);    // contra side
    QCOMPARE(lijst[2].Kostenplaats, 12);   // own side
    QCOMPARE(lijst[1].Referentienummer, 501);
    QCOMPARE(lijst[1].Bedrag.toPlain(), QStringLiteral("121.00"));
    QCOMPARE(lijst[3].Bedrag.toPlain(), QStringLiteral("50.00"));
}

void TestStandKol::mutatieLijstVerdicht()
{
    TestBoekhouding fx;
    bank(fx, true);
    journaalregels(fx);
    auto r = rekening(1100);
    auto m = mutaties(1100, 2, 2);
    auto j = journaal();
    MutatieLijst lijst;
    // Whether to compress is read from the account's own Verdichten field, which is true here.
    MutatieLijstVullen(*r, lijst, *m, r->jaNee(QStringLiteral("Verdichten")), true, 2, 2, 1100, j.get());
    // Compressed journal rows carry contra 0. Debits 121 + 50 = 171 form one row and the credit 50
    // forms another.
    QCOMPARE(rijen(lijst), QStringList({"Mutatie 3|50.00|0.00|J|8000|D", "Verdichte boekingen|171.00|0.00|N|0|",
                                        "Verdichte boekingen|0.00|50.00|N|0|"}));

    // Only debit effects, then only credit effects: one compressed row each.
    fx.db().voerUit(QStringLiteral("DELETE FROM Journaal WHERE Regelnummer = 1"));
    // With the sale deleted and contra 1000, the transfer hits 1100 on one side only. A fresh
    // journal query is opened after each change before the list is refilled.
    fx.db().voerUit(QStringLiteral("UPDATE Journaal SET Tegenrekening = 1000"));
    j = journaal();
    MutatieLijstVullen(*r, lijst, *m, true, true, 2, 2, 1100, j.get());
    QCOMPARE(rijen(lijst), QStringList({"Mutatie 3|50.00|0.00|J|8000|D", "Verdichte boekingen|50.00|0.00|N|0|"}));
    fx.db().voerUit(QStringLiteral("UPDATE Journaal SET DebetCredit = 'C'"));
    j = journaal();
    MutatieLijstVullen(*r, lijst, *m, true, true, 2, 2, 1100, j.get());
    QCOMPARE(rijen(lijst), QStringList({"Mutatie 3|50.00|0.00|J|8000|D", "Verdichte boekingen|0.00|50.00|N|0|"}));
}

void TestStandKol::mutatieLijstVorigJaar_data()
{
    // Listed year-62 mutations net to 200 - 50 = 150, and the opening row shows Saldo62 minus
    // that.
    QTest::addColumn<QString>("saldo62");
    QTest::addColumn<QString>("opening");
    // 500 - 150 = 350 debit; -100 - 150 = -250, shown as credit 250; 150 - 150 = 0, so no opening
    // row.
    QTest::newRow("netto debet") << "500" << "Vorig subtotaal|350.00|0.00|J|0|";
    QTest::newRow("netto credit") << "-100" << "Vorig subtotaal|0.00|250.00|J|0|";
    QTest::newRow("alles gedekt") << "150" << QString();
}

// Year 62 closed at Saldo62; listed mutations of period 62: D 200, C 50.
void TestStandKol::mutatieLijstVorigJaar()
{
    QFETCH(QString, saldo62);
    QFETCH(QString, opening);
    TestBoekhouding fx;
    fx.voegToe(QStringLiteral("Grootboekrekeningen"),
               {{"Nummer", 1100}, {"Beginbalans", geld("999")}, {"Saldo62", QVariant::fromValue(*Currency::parsePlain(saldo62))}});
    mutatie(fx, 1100, 62, "D", "200", 1);
    mutatie(fx, 1100, 62, "C", "50", 4);
    auto r = rekening(1100);
    auto m = mutaties(1100, 62, 62);
    MutatieLijst lijst;
    MutatieLijstVullen(*r, lijst, *m, false, false, 62, 62, 1100, nullptr);
    QStringList verwacht;
    // Only rows that carry opening text expect an opening line ahead of the two mutations.
    if (!opening.isEmpty())
        verwacht << opening;
    verwacht << "Mutatie 1|200.00|0.00|J|8000|D" << "Mutatie 4|0.00|50.00|J|8000|C";
    QCOMPARE(rijen(lijst), verwacht);
}

// Runs the tests with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestStandKol)
#include "tst_standkol.moc"
