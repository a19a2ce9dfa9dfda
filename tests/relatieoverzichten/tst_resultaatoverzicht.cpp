/*
 * Qt tests for the result overview. The in-memory tests build groups and accounts, pass them to
 * ResultaatBerekenen, and check amounts and percentages per column. Those results then go through
 * ResultaatRegelsVullen into report rows. Later tests use a TestBoekhouding database prepared by
 * kalender2024, with a twelve-month 2024 calendar. They read the period list, compute columns that
 * mix current, history and archive periods, and drive the print tab from its start button through
 * to a PDF.
 */
#include "data/OverzichtReservering.h"
#include "platform/report/Databron.h"
#include "platform/report/Rapport.h"
#include "platform/report/RapportUitvoer.h"
#include "platform/widgets/KnopEdit.h"
#include "reports/Resultaatoverzicht.h"
#include "reports/ui/TbsPrtGrbRes.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "common/StandFnk.h"
#include "journal/JournaalGenerator.h"
#include "support/Bestanden.h"
#include "support/TestBoekhouding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QToolButton>

// QTest runs each private slot in declaration order, and a slot ending in _data supplies the rows
// for the slot of the same name.
class TstResultaatoverzicht : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kolomregel_data();
    void kolomregel();
    void percentageAfronding_data();
    void percentageAfronding();
    void verticaleVerdeling();
    void cumulatiefEnTelling();
    void basisBuitenSelectie();
    void horizontaal();
    void regels();
    void periodelijst();
    void archiefjaarKolom();
    void tabPrintEnGeeftVrij();
};

namespace {

// Turns a euro amount into a Currency so test data can be written as plain numbers.
Currency e(double euro)
{
    return Currency::fromDouble(euro);
}

// Fills only the first of the five amount columns; the other four stay default-constructed, which
// the vertical tests rely on.
ResultaatBedragen kolom1(double euro)
{
    return {e(euro), {}, {}, {}, {}};
}

// Formats with two decimals in Dutch notation, a comma for decimals and points for thousands, as
// the expected strings show.
QString pct(const Currency &c)
{
    return c.toDutch(2);
}

// The calendar of 2024 in months, 2023 as history year 61.
void kalender2024(TestBoekhouding &fx)
{
    // One assignment per control field, collected so a single UPDATE sets the whole calendar.
    QStringList zet{QStringLiteral("Maximumperiode = 12")};
    for (int m = 1; m <= 12; ++m) {
        const QDate begin(2024, m, 1);
        // Period numbers are zero-padded to two digits. The end date is the next month's start
        // minus one day, so February gives 2024-02-29.
        zet << QStringLiteral("Begindatum%1 = '%2'").arg(m, 2, 10, QLatin1Char('0')).arg(begin.toString(Qt::ISODate))
            << QStringLiteral("Einddatum%1 = '%2'").arg(m, 2, 10, QLatin1Char('0')).arg(begin.addMonths(1).addDays(-1).toString(Qt::ISODate));
    }
    // History periods count back from 2024: 61 is 2023 and 66 is 2018. That gives the six history
    // lines periodelijst expects.
    for (int j = 61; j <= 66; ++j) {
        const int jaar = 2024 - (j - 60);
        zet << QStringLiteral("Begindatum%1 = '%2-01-01'").arg(j).arg(jaar) << QStringLiteral("Einddatum%1 = '%2-12-31'").arg(j).arg(jaar);
    }
    // No WHERE clause, so every row of Controlebestand gets these values.
    fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET ") + zet.join(QStringLiteral(", ")));
}

} // namespace

// Each row gives a raw from/to pair and the pair that ResultaatKolomNormaliseren should return for
// a maximum period of 12.
void TstResultaatoverzicht::kolomregel_data()
{
    QTest::addColumn<int>("van");
    QTest::addColumn<int>("tm");
    QTest::addColumn<int>("vanNa");
    QTest::addColumn<int>("tmNa");
    // Archive periods are written as year index times 100 plus period. A reversed range collapses
    // to its to-value, as in 105/103 to 103/103 and 8/2 to 2/2. A range across two archive years
    // keeps only its start.
    QTest::newRow("vorig jaar omgekeerd") << 105 << 103 << 103 << 103;
    QTest::newRow("twee archiefjaren") << 105 << 205 << 105 << 105;
    // Unknown numbers, negatives and an archive period above the maximum fall back to the whole
    // year 1 to 12. A from-value of 0 marks an unselected column and is left as it is.
    QTest::newRow("onbekend") << 70 << 80 << 1 << 12;
    QTest::newRow("negatief") << -3 << -1 << 1 << 12;
    QTest::newRow("niet geselecteerd") << 0 << 5 << 0 << 5;
    // A history start forces the end to the same history period, and an end past the maximum is
    // cut to 12.
    QTest::newRow("historie") << 61 << 3 << 61 << 61;
    QTest::newRow("voorbij maximum") << 3 << 20 << 3 << 12;
    QTest::newRow("t/m voor van") << 8 << 2 << 2 << 2;
    QTest::newRow("periode 15 bestaat niet") << 115 << 116 << 1 << 12;
    QTest::newRow("archief tot het eind") << 201 << 212 << 201 << 212;
}

void TstResultaatoverzicht::kolomregel()
{
    QFETCH(int, van);
    QFETCH(int, tm);
    QFETCH(int, vanNa);
    QFETCH(int, tmNa);
    // The braced value contains a comma, so the extra parentheses keep it one macro argument for
    // QCOMPARE.
    QCOMPARE(ResultaatKolomNormaliseren(van, tm, 12), (ResultaatKolom{vanNa, tmNa}));
}

// Each row checks that the part as a percentage of the whole is rounded to two decimals.
void TstResultaatoverzicht::percentageAfronding_data()
{
    QTest::addColumn<double>("deel");
    QTest::addColumn<double>("geheel");
    QTest::addColumn<QString>("verwacht");
    QTest::newRow("half") << 1000.0 << 2000.0 << "50,00";
    // 1 / 20.000 × 100 = 0,005, which must round up.
    QTest::newRow("half omhoog") << 1.0 << 20000.0 << "0,01";       // 0,005
    // The negative half rounds away from zero, so it does not become 0,00.
    QTest::newRow("half van nul af") << -1.0 << 20000.0 << "-0,01";
    QTest::newRow("net onder de helft") << 1.0 << 20001.0 << "0,00";  // 0,0049997..
    // A zero base gives 0,00 instead of a division by zero.
    QTest::newRow("geen basis") << 5.0 << 0.0 << "0,00";
    // 9 × 10^10 / 1 × 100 = 9 × 10^12, checking that a large result neither overflows nor loses
    // digits.
    QTest::newRow("groot") << 90000000000.0 << 1.0 << "9.000.000.000.000,00";
}

void TstResultaatoverzicht::percentageAfronding()
{
    QFETCH(double, deel);
    QFETCH(double, geheel);
    QFETCH(QString, verwacht);
    QCOMPARE(pct(ResultaatPercentage(e(deel), e(geheel))), verwacht);
}

void TstResultaatoverzicht::verticaleVerdeling()
{
    // Group 10 of 1.000,00 on the base of group 20 (2.000,00): 50,00; its accounts of
    // 333,33, 333,33 and 333,34 get 16,67 each and the rest of -0,01 on the last.
    const std::vector<ResultaatGroep> groepen{{10, QStringLiteral("Omzet A"), 20, 0}, {20, QStringLiteral("Omzet"), 0, 0}};
    const std::vector<ResultaatRekening> rekeningen{{8000, QStringLiteral("Brood"), 10, kolom1(333.33)},
                                                    {8010, QStringLiteral("Banket"), 10, kolom1(333.33)},
                                                    {8020, QStringLiteral("Taart"), 10, kolom1(333.34)},
                                                    {8100, QStringLiteral("Alles"), 20, kolom1(2000)}};
    // The last argument false selects vertical percentages, each against its base group in the
    // same column. The result keeps the input group order.
    const auto uit = ResultaatBerekenen(groepen, rekeningen, false);
    QCOMPARE(pct(uit[0].percentage[0]), QStringLiteral("50,00"));
    QCOMPARE(pct(uit[0].rekeningen[0].percentage[0]), QStringLiteral("16,67"));
    QCOMPARE(pct(uit[0].rekeningen[1].percentage[0]), QStringLiteral("16,67"));
    // 333,34 / 2.000 would round to 16,67, but the group's 50,00 − 16,67 − 16,67 leaves 16,66 for
    // the last account.
    QCOMPARE(pct(uit[0].rekeningen[2].percentage[0]), QStringLiteral("16,66"));
    QCOMPARE(pct(uit[1].percentage[0]), QStringLiteral("100,00"));

    // The rest goes to the last account with an amount in that column, not a later empty one.
    const std::vector<ResultaatRekening> metLege{{1, QStringLiteral("a"), 20, kolom1(1)}, {2, QStringLiteral("b"), 20, kolom1(1)},
                                                 {3, QStringLiteral("c"), 20, kolom1(1)}, {4, QStringLiteral("d"), 20, kolom1(0)}};
    // Three accounts of 1 in a total of 3 give 33,33 each, and 100,00 − 99,99 puts 0,01 on the
    // third.
    const auto derden = ResultaatBerekenen({{20, QStringLiteral("G"), 0, 0}}, metLege, false);
    QCOMPARE(pct(derden[0].rekeningen[0].percentage[0]), QStringLiteral("33,33"));
    QCOMPARE(pct(derden[0].rekeningen[2].percentage[0]), QStringLiteral("33,34"));
    QCOMPARE(pct(derden[0].rekeningen[3].percentage[0]), QStringLiteral("0,00"));
}

void TstResultaatoverzicht::cumulatiefEnTelling()
{
    // Groups 20 and 40 name 60 as their counting group. Groups 50 and 60 take group 10 as their
    // base.
    const std::vector<ResultaatGroep> groepen{{10, QStringLiteral("Omzet"), 0, 0},
                                              {20, QStringLiteral("Inkoop"), 0, 60},
                                              {30, QStringLiteral("Brutowinst"), 0, 0},
                                              {40, QStringLiteral("Overige kosten"), 0, 60},
                                              {50, QStringLiteral("Nettowinst"), 10, 0},
                                              {60, QStringLiteral("Totaal kosten"), 10, 0}};
    const std::vector<ResultaatRekening> rekeningen{{8000, QStringLiteral("Omzet"), 10, kolom1(1000)},
                                                    {7000, QStringLiteral("Inkoop"), 20, kolom1(-400)},
                                                    {4000, QStringLiteral("Huur"), 40, kolom1(-100)}};
    const auto uit = ResultaatBerekenen(groepen, rekeningen, false);
    // Group 30 has no accounts and is expected to show the running total of the groups above it.
    QCOMPARE(uit[2].bedrag[0].toDutch(), QStringLiteral("600,00"));     // 1.000 - 400
    QCOMPARE(uit[4].bedrag[0].toDutch(), QStringLiteral("500,00"));     // - 100 more
    QCOMPARE(pct(uit[4].percentage[0]), QStringLiteral("50,00"));       // of the revenue
    // The counting group lists its members in input order, and its amount is their sum: −400 +
    // −100.
    QCOMPARE(uit[5].telling, (std::vector<int>{20, 40}));
    QCOMPARE(uit[5].bedrag[0].toDutch(), QStringLiteral("-500,00"));
    QCOMPARE(pct(uit[5].percentage[0]), QStringLiteral("-50,00"));
}

void TstResultaatoverzicht::basisBuitenSelectie()
{
    // Group 10's base is group 5, which is not selected: no base, so 0 for the group
    // and its accounts, whatever group was handled before it.
    const std::vector<ResultaatGroep> groepen{{7, QStringLiteral("Ervoor"), 0, 0}, {10, QStringLiteral("Omzet"), 5, 0}};
    // Group 7 carries 200 so that a base left over from it would give a non-zero percentage for
    // group 10.
    const std::vector<ResultaatRekening> rekeningen{{1, QStringLiteral("x"), 7, kolom1(200)}, {2, QStringLiteral("y"), 10, kolom1(100)}};
    const auto uit = ResultaatBerekenen(groepen, rekeningen, false);
    QCOMPARE(pct(uit[1].percentage[0]), QStringLiteral("0,00"));
    QCOMPARE(pct(uit[1].rekeningen[0].percentage[0]), QStringLiteral("0,00"));
}

void TstResultaatoverzicht::horizontaal()
{
    const std::vector<ResultaatGroep> groepen{{10, QStringLiteral("Omzet"), 0, 0}};
    // Columns 1 and 2 hold amounts and the rest stay empty; true selects horizontal percentages
    // against the row's first column.
    const std::vector<ResultaatRekening> rekeningen{
        {1, QStringLiteral("a"), 10, {e(600), e(660), e(0), {}, {}}},
        {2, QStringLiteral("b"), 10, {e(400), e(300), e(5), {}, {}}},
        {3, QStringLiteral("c"), 10, {e(0), e(50), e(0), {}, {}}}};
    const auto uit = ResultaatBerekenen(groepen, rekeningen, true);
    QCOMPARE(pct(uit[0].percentage[0]), QStringLiteral("100,00"));
    // Group column 2 is 660 + 300 + 50 = 1.010 against 1.000. Column 3 is 5 / 1.000 = 0,50 %.
    QCOMPARE(pct(uit[0].percentage[1]), QStringLiteral("101,00"));       // 1.010 / 1.000
    QCOMPARE(pct(uit[0].percentage[2]), QStringLiteral("0,50"));
    QCOMPARE(pct(uit[0].rekeningen[0].percentage[1]), QStringLiteral("110,00"));
    QCOMPARE(pct(uit[0].rekeningen[1].percentage[1]), QStringLiteral("75,00"));
    // 5 / 400 × 100 = 1,25.
    QCOMPARE(pct(uit[0].rekeningen[1].percentage[2]), QStringLiteral("1,25"));
    QCOMPARE(pct(uit[0].rekeningen[2].percentage[1]), QStringLiteral("0,00"));   // no first column
}

void TstResultaatoverzicht::regels()
{
    TestBoekhouding fx;
    const std::vector<ResultaatGroep> groepen{{10, QStringLiteral("Omzet"), 0, 0}};
    const std::vector<ResultaatRekening> rekeningen{{1, QStringLiteral("Brood"), 10, {e(1234.56), e(99), e(-10), {}, {}}},
                                                    {2, QStringLiteral("Leeg"), 10, {}}};
    const auto uit = ResultaatBerekenen(groepen, rekeningen, false);
    ResultaatParameters p;
    // Five column ranges; {0, 0} marks a column as not selected.
    p.kolommen = {ResultaatKolom{1, 12}, ResultaatKolom{0, 0}, ResultaatKolom{61, 61}, ResultaatKolom{0, 0}, ResultaatKolom{0, 0}};
    OverzichtRegels r;
    ResultaatRegelsVullen(r, uit, p);
    // Name row, one account (the empty one left out), total, empty row; column 2 is
    // not selected and stays empty, column 3 (Kolom07/08) is printed.
    QCOMPARE(r.aantal(), 4);
    // tekst takes a 1-based row and column. Column 1 of the parameters prints in text columns 3
    // and 4 (amount, percentage), the second in 5 and 6, the third in 7 and 8.
    QCOMPARE(r.tekst(1, 1), QStringLiteral("Omzet"));
    QCOMPARE(r.tekst(2, 2), QStringLiteral("Brood"));
    QCOMPARE(r.tekst(2, 3), QStringLiteral("    1.234,56"));
    QCOMPARE(r.tekst(2, 4), QStringLiteral("100,00"));
    QCOMPARE(r.tekst(2, 5), QString());
    // The third column's −10 is the group's whole −10, hence 100,00 beside it.
    QCOMPARE(r.tekst(2, 7), QStringLiteral("      -10,00"));
    QCOMPARE(r.tekst(2, 8), QStringLiteral("100,00"));
    QCOMPARE(r.tekst(3, 1), QStringLiteral("Totaal"));
    QCOMPARE(r.tekst(4, 1), QString());

    // Rounding drops the decimals. With only totals, the account row goes, leaving name, total and
    // empty row, so row 2 is the total.
    p.afronden = true;
    p.alleenTotalen = true;
    OverzichtRegels t;
    ResultaatRegelsVullen(t, uit, p);
    QCOMPARE(t.aantal(), 3);
    // 1.234,56 rounds to 1.235 and is printed wider than the unrounded 12 characters.
    QCOMPARE(t.tekst(2, 3), QStringLiteral("         1.235"));
    QCOMPARE(t.tekst(2, 4), QStringLiteral("100"));
}

void TstResultaatoverzicht::periodelijst()
{
    TestBoekhouding fx;
    kalender2024(fx);
    // One archive year with two half-year periods; the arrays are indexed by period from 1.
    std::vector<ResultaatArchiefjaar> archief(1);
    archief[0].jaar = 2023;
    archief[0].maximumperiode = 2;
    archief[0].begindatum[1] = QDate(2023, 1, 1);
    archief[0].einddatum[1] = QDate(2023, 6, 30);
    archief[0].begindatum[2] = QDate(2023, 7, 1);
    archief[0].einddatum[2] = QDate(2023, 12, 31);
    const ResultaatPeriodeLijst lijst(LeesPeriodeKalender(), archief);
    const QStringList &r = lijst.regels();
    // One "not selected" line, 12 months, 6 history years (61–66) and 2 periods of the first
    // archive year (101, 102).
    QCOMPARE(r.size(), 1 + 12 + 6 + 2);
    QCOMPARE(r.first(), QStringLiteral("000: Niet geselecteerd"));
    QCOMPARE(r.at(1), QStringLiteral("001: 01-01-2024 t/m 31-01-2024"));
    QCOMPARE(r.at(13), QStringLiteral("061: 01-01-2023 t/m 31-12-2023"));
    QCOMPARE(r.last(), QStringLiteral("102: 01-07-2023 t/m 31-12-2023"));
    // Dates come back as dd-MM-yyyy, and period 0 has no date.
    QCOMPARE(lijst.begindatum(101), QStringLiteral("01-01-2023"));
    QCOMPARE(lijst.einddatum(0), QString());
    QCOMPARE(lijst.einddatum(205), QStringLiteral("01-01-2024"));
}

void TstResultaatoverzicht::archiefjaarKolom()
{
    TestBoekhouding fx;
    kalender2024(fx);
    fx.voegToe(QStringLiteral("Resultaatgroepen"), {{"Nummer", 10}, {"Naam", "Omzet"}});
    // Current-year amounts sit in CreditNN/DebetNN per period and history in SaldoNN. The 2023
    // archive lives in ResultaatControle and ResultaatGrootboek.
    fx.voegToe(QStringLiteral("Grootboekrekeningen"), {{"Nummer", 8000}, {"Naam", "Omzet brood"}, {"Resultaatgroep", 10},
                                                       {"Credit02", QVariant::fromValue(e(300))}, {"Debet03", QVariant::fromValue(e(20))},
                                                       {"Saldo61", QVariant::fromValue(e(-4000))}});
    fx.voegToe(QStringLiteral("Grootboekrekeningen"), {{"Nummer", 8010}, {"Naam", "Omzet banket"}, {"Resultaatgroep", 10},
                                                       {"Credit01", QVariant::fromValue(e(100))}});
    fx.voegToe(QStringLiteral("ResultaatControle"), {{"Jaar", 2023}, {"Maximumperiode", 12}});
    fx.voegToe(QStringLiteral("ResultaatGrootboek"), {{"Jaar", 2023}, {"Nummer", 8000}, {"Credit03", QVariant::fromValue(e(500))},
                                                      {"Credit04", QVariant::fromValue(e(50))}});
    ResultaatParameters p;
    // Columns: periods 1–3 of 2024, history year 61, and periods 3–4 of the first archive year.
    p.kolommen = {ResultaatKolom{1, 3}, ResultaatKolom{61, 61}, ResultaatKolom{103, 104}, ResultaatKolom{0, 0}, ResultaatKolom{0, 0}};
    const auto uit = ResultaatoverzichtBerekenen(p);
    QCOMPARE(uit.size(), size_t(1));
    QCOMPARE(uit[0].rekeningen.size(), size_t(2));
    const ResultaatRekeningRegel &brood = uit[0].rekeningen[0];
    QCOMPARE(brood.bedrag[0].toDutch(), QStringLiteral("280,00"));     // credit 300 - debit 20
    // Saldo61 holds −4.000 and is expected as 4.000,00, the same sign flip that makes credit
    // positive in column 1.
    QCOMPARE(brood.bedrag[1].toDutch(), QStringLiteral("4.000,00"));
    QCOMPARE(brood.bedrag[2].toDutch(), QStringLiteral("550,00"));     // 2023, periods 3 and 4
    // An account without a row for 2023 gives 0 there.
    QCOMPARE(uit[0].rekeningen[1].bedrag[2].toDutch(), QStringLiteral("0,00"));
    // The group adds both accounts: 280 + 100.
    QCOMPARE(uit[0].bedrag[0].toDutch(), QStringLiteral("380,00"));
}

void TstResultaatoverzicht::tabPrintEnGeeftVrij()
{
    TestBoekhouding fx;
    kalender2024(fx);
    fx.voegToe(QStringLiteral("Resultaatgroepen"), {{"Nummer", 10}, {"Naam", "Omzet"}});
    fx.voegToe(QStringLiteral("Grootboekrekeningen"), {{"Nummer", 8000}, {"Naam", "Omzet brood"}, {"Resultaatgroep", 10},
                                                       {"Credit02", QVariant::fromValue(e(300))}});
    TTbsPrtGrbRes tab;
    // The first column's end defaults to the calendar's maximum period.
    QCOMPARE(tab.RzButtonEditPerTm[0]->text(), QStringLiteral("12"));
    // 70–80 is an unknown range, to be normalized on start like the "onbekend" row of kolomregel.
    // From-value 0 leaves the fifth column unselected.
    tab.RzButtonEditPerVan[1]->setText(QStringLiteral("70"));
    tab.RzButtonEditPerTm[1]->setText(QStringLiteral("80"));
    tab.RzButtonEditPerVan[4]->setText(QStringLiteral("0"));
    PaginaModel model;
    // Captures the page model instead of showing a preview; the test returns false from the hook.
    tab.toonVoorbeeld = [&](const PaginaModel &m, RapportInstellingen &) {
        model = m;
        return false;
    };
    QTest::mouseClick(tab.SpdButtonStart, Qt::LeftButton);
    // After the click the tab shows the normalized 1 to 12.
    QCOMPARE(tab.RzButtonEditPerVan[1]->text(), QStringLiteral("1"));
    QCOMPARE(tab.RzButtonEditPerTm[1]->text(), QStringLiteral("12"));
    // Start must be usable again and the overview released, including when the preview hook
    // returned false.
    QVERIFY(tab.SpdButtonStart->isEnabled());
    QVERIFY(!OverzichtInGebruik());
    const QString tekst = model.tekstDump();
    QVERIFY2(tekst.contains(QStringLiteral("Resultaatoverzicht")) && tekst.contains(QStringLiteral("Percentages: | Verticaal"))
                 && tekst.contains(QStringLiteral("Omzet brood | 300,00 | 100,00 | 300,00 | 100,00")),
             qPrintable(tekst));
    // Columns 3 and 4 keep their defaults, which print as 2022 and 2021, history periods 62 and 63
    // of kalender2024. The fifth column prints no date.
    QVERIFY2(tekst.contains(QStringLiteral("Periode van: | 01-01-2024 | 01-01-2024 | 01-01-2022 | 01-01-2021")), qPrintable(tekst));

    // Writes the same model into the fixture's folder and reads the text back to check that the
    // PDF holds the title and the account.
    const QString pdf = fx.map() + QStringLiteral("/resultaat.pdf");
    SchrijfPdf(model, pdf);
    const QString gelezen = PdfTekst(pdf);
    QVERIFY2(gelezen.contains(QStringLiteral("Resultaatoverzicht")) && gelezen.contains(QStringLiteral("Omzet brood")), qPrintable(gelezen));
}

// Generates main(); the moc include that follows is needed because the Q_OBJECT class is declared
// in this source file.
QTEST_MAIN(TstResultaatoverzicht)
#include "tst_resultaatoverzicht.moc"
