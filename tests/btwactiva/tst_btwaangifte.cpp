/*
 * Tests the VAT return from start to end on a throwaway test bookkeeping. The return's boxes are
 * computed from ledger accounts tagged with box codes, stored and finalised per VAT period,
 * written as the electronic return file, and printed along with the ICL listing. Each test builds
 * its data with the fixture helpers and drives BtwAangifte in the tab's order: Instellen, a period
 * choice, GegevensInlezen, then DefinitiefVerwerken or GegevensAfsluiten. The file tests run
 * BtwAangifteBestand::maken against a stored period-3 row and check that the XML's MessageID and
 * creation time match the row, even when a child run is killed part way. Amounts read straight
 * from the database are in ten-thousandths of a euro, so 111 euros reads back as 1110000.
 */
#include "BtwActivaOpzet.h"

#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "journal/JournaalGenerator.h"
#include "support/Bestanden.h"
#include "support/Kindproces.h"
#include "support/WerkplekProces.h"
#include "vat_assets_closing/BtwAangifte.h"
#include "vat_assets_closing/BtwAangifteBestand.h"
#include "vat_assets_closing/BtwPrint.h"

#include <QApplication>
#include <QTest>
#include <QXmlStreamReader>

#include <memory>
#include <optional>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

using namespace btwopzet;
using namespace Qt::StringLiterals;

namespace {

// Whole euros as Currency, for comparing with boxes that are already rounded; where cents matter
// the tests use eur() instead.
Currency u(qint64 euros)
{
    return Currency::fromUnits(euros);
}

// The quarterly books of 2024: quarter 1 in periods 1..3, quarter 2 in 4..6.
void kwartaalBoeken(TestBoekhouding &fx)
{
    // Quarterly filing ("K"). Each boxrekening call tags one ledger account with a box code and
    // books amounts keyed by booking period.
    btwInstellingen(fx, QStringLiteral("K"));
    boxrekening(fx, 8000, QStringLiteral("1AW"), {{1, "-480,90"}, {4, "-1000,00"}});
    boxrekening(fx, 1500, QStringLiteral("1AB"), {{2, "-100,99"}, {4, "-210,00"}});
    boxrekening(fx, 1520, QStringLiteral("5B"), {{3, "100,01"}, {5, "55,55"}});
    boxrekening(fx, 8200, QStringLiteral("3AW"), {{1, "12,50"}});
    boxrekening(fx, 4700, QStringLiteral("4AW"), {{2, "250,00"}});
    boxrekening(fx, 1540, QStringLiteral("4AB"), {{2, "50,00"}});
    boxrekening(fx, 4600, QStringLiteral("4BW"), {{2, "200,00"}});
    boxrekening(fx, 1530, QStringLiteral("4BB"), {{2, "42,00"}});
    // Codes are compared on the trimmed text, case and all.
    boxrekening(fx, 8010, QStringLiteral("5B "), {{3, "10,00"}});
    // Account 8020 with a lower-case "1aw" and account 9000 with no code both carry quarter-1
    // amounts, so tweeKwartalenMetLateBoeking can show that neither reaches any box.
    boxrekening(fx, 8020, QStringLiteral("1aw"), {{3, "-999,00"}});
    boxrekening(fx, 9000, QString(), {{3, "-5000,00"}});
}

// Builds a return the way the tab does. Instellen loads the settings, then VAT period v is picked,
// then booking period b. Because b is picked last, it stands as given (a picked booking period
// gets no rules). GegevensInlezen then fills AangifteBerekend. The object is returned by value for
// the caller to inspect or finalise.
BtwAangifte kwartaal(int v, int b)
{
    BtwAangifte a;
    a.Instellen();
    a.BTWPeriodeGekozen(v);
    a.BoekperiodeGekozen(b);
    a.GegevensInlezen();
    return a;
}

} // namespace

// Qt Test class: each private slot is one test, and a slot ending in _data supplies the rows for
// the slot of the same name.
class TstBtwAangifte : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // the return
    void tweeKwartalenMetLateBoeking();
    void definitiefEnHeropenen();
    void verwerkingIsEenGeheel();
    void handmatigeVakken();
    void afronden_data();
    void afronden();
    void tariefControle_data();
    void tariefControle();
    void eerderJaar();
    void eerderJaarZonderRijOpslaan();
    void periodeRegels_data();
    void periodeRegels();
    void btwPeriodeDekking_data();
    void btwPeriodeDekking();
    void periodeGetypt_data();
    void periodeGetypt();
    void boekingsdatumBinnenPeriode();
    void periodeLijst();
    // the electronic return
    void bestandKwartaal3();
    void tijdvak_data();
    void tijdvak();
    void controles_data();
    void controles();
    void geenBedragen();
    void opslaanMislukt();
    void nogmaalsNee();
    void bestandGedood_data();
    void bestandGedood();
    void bestandAfmaken_data();
    void bestandAfmaken();
    // prints
    void aangifteRegels();
    void aangiftePrint();
    void iclListing();
    void printPeriode_data();
    void printPeriode();
};

// ---- the return ----

void TstBtwAangifte::tweeKwartalenMetLateBoeking()
{
    TestBoekhouding fx;
    kwartaalBoeken(fx);

    BtwAangifte q1 = kwartaal(1, 3);
    QCOMPARE(q1.AantalBTWPerioden, 4);
    QCOMPARE(q1.Boekingsdatum, QDate(2024, 3, 31));
    QVERIFY(!q1.AangifteDefinitief);
    // Turnover boxes drop their cents and 5b rounds up. So 5b is 100,01 plus the 10,00 on the "5B
    // " account, which is 110,01, stored as 111.
    const Boxvector &v = q1.AangifteBerekend;
    // 480,90 -> 480; "1aw" counts nowhere.
    QCOMPARE(v[Vak::W1A], u(480));
    QCOMPARE(v[Vak::B1A], u(100));   // 100,99
    QCOMPARE(v[Vak::B5B], u(111));   // 100,01 + 10,00 ("5B ") up
    QCOMPARE(v[Vak::W3A], u(-12));   // -12,50 towards zero
    QCOMPARE(v[Vak::W4A], u(250));
    QCOMPARE(v[Vak::B4A], u(50));
    QCOMPARE(v[Vak::W4B], u(200));
    QCOMPARE(v[Vak::B4B], u(42));
    QCOMPARE(v[Vak::B5A], u(192));   // 100 + 50 + 42
    QCOMPARE(v[Vak::B5C], u(-11));   // 192 - (111 + 50 + 42)
    QCOMPARE(v[Vak::B5G], u(-11));
    QCOMPARE(q1.Getoond5B(), u(203)); // the screen's 5b holds the 4a and 4b VAT
    // Finalising marks period 1 as processed in Controlebestand and stores the boxes scaled by
    // 10000, which is why 111 reads back as 1110000.
    QVERIFY(q1.DefinitiefVerwerken());
    QCOMPARE(fx.waarde(QStringLiteral("SELECT BTWPeriodeVerwerkt FROM Controlebestand")).toInt(), 1);
    QCOMPARE(fx.waarde(QStringLiteral("SELECT VraagBedrag5B FROM BTWtotalen WHERE Periode = 1")).toLongLong(), 111 * 10000);

    // An invoice booked into period 2 after quarter 1 was filed.
    fx.db().voerUit(QStringLiteral("UPDATE Grootboekrekeningen SET Credit02 = COALESCE(Credit02, 0) + 2000000 WHERE Nummer = 8000"));
    fx.db().voerUit(QStringLiteral("UPDATE Grootboekrekeningen SET Credit02 = COALESCE(Credit02, 0) + 420000 WHERE Nummer = 1500"));

    // Worked through: 1a is 1200 and 1b 252. 4a and 4b have no quarter-2 bookings, so 5a is just
    // 252 and 5c is 252 - 55 = 197, with 5g following 5c.
    BtwAangifte q2 = kwartaal(2, 6);
    const Boxvector &w = q2.AangifteBerekend;
    QCOMPARE(w[Vak::W1A], u(1200));  // 1.680,90 year to date less the 480 filed
    QCOMPARE(w[Vak::B1A], u(252));   // 352,99 less 100
    QCOMPARE(w[Vak::B5B], u(55));    // 165,56 less 111 = 54,56, up
    QCOMPARE(w[Vak::W3A], u(0));     // -12,50 less -12
    QCOMPARE(w[Vak::W4A], u(0));
    QCOMPARE(w[Vak::B4B], u(0));
    QCOMPARE(w[Vak::B5A], u(252));
    QCOMPARE(w[Vak::B5C], u(197));
    QCOMPARE(w[Vak::B5G], u(197));
    // No tariff star on 1a, because 21 % of 1200 is exactly the 252 declared.
    QVERIFY(!q2.Ster1A);
    QCOMPARE(q2.AangifteVoorgaand[Vak::W1A], u(480));
}

void TstBtwAangifte::definitiefEnHeropenen()
{
    TestBoekhouding fx;
    kwartaalBoeken(fx);
    BtwAangifte q1 = kwartaal(1, 3);
    // 5d is a manual box. It is stored with the final return and lowers 5g: -11 - 7 = -18.
    q1.HandmatigVak(Vak::B5D, u(7));
    QVERIFY(q1.DefinitiefVerwerken());

    // Adds 1000,00 credit to the VAT account in period 1 after filing. This shows that a final
    // return is read back from its stored row rather than recomputed from the ledger.
    fx.db().voerUit(QStringLiteral("UPDATE Grootboekrekeningen SET Credit01 = COALESCE(Credit01, 0) + 10000000 WHERE Nummer = 1500"));
    BtwAangifte opnieuw = kwartaal(1, 3);
    QVERIFY(opnieuw.AangifteDefinitief);
    QCOMPARE(opnieuw.AangifteBerekend[Vak::B1A], u(100)); // as stored, not as the ledger stands now
    QCOMPARE(opnieuw.AangifteBerekend[Vak::B5D], u(7));
    QCOMPARE(opnieuw.AangifteBerekend[Vak::B5G], u(-18));

    // "Gegevens afsluiten" on a final return stores nothing.
    fx.db().voerUit(QStringLiteral("UPDATE BTWtotalen SET VraagBedrag1A = 0 WHERE Periode = 1"));
    opnieuw.GegevensAfsluiten();
    QCOMPARE(fx.waarde(QStringLiteral("SELECT VraagBedrag1A FROM BTWtotalen WHERE Periode = 1")).toLongLong(), 0);

    // Quarter 2, stored open: the row is there, the period is not processed.
    BtwAangifte q2 = kwartaal(2, 6);
    q2.GegevensAfsluiten();
    // Two rows now exist: the final period 1 and the open period 2. Controlebestand still says 1,
    // and the open row carries booking period 6 with that period's end date.
    QCOMPARE(fx.aantal(QStringLiteral("BTWtotalen")), 2);
    QCOMPARE(fx.waarde(QStringLiteral("SELECT BTWPeriodeVerwerkt FROM Controlebestand")).toInt(), 1);
    QCOMPARE(fx.waarde(QStringLiteral("SELECT PeriodeBoekhouding FROM BTWtotalen WHERE Periode = 2")).toInt(), 6);
    QCOMPARE(fx.waarde(QStringLiteral("SELECT DatumBoekhouding FROM BTWtotalen WHERE Periode = 2")).toString(),
             QStringLiteral("2024-06-30"));
    QVERIFY(!kwartaal(2, 6).AangifteDefinitief);
}

void TstBtwAangifte::verwerkingIsEenGeheel()
{
    TestBoekhouding fx;
    kwartaalBoeken(fx);
    // The trigger makes every update of BTWPeriodeVerwerkt fail. The test expects the BTWtotalen
    // row written by the same processing to be gone too, so processing either commits as a whole
    // or not at all.
    fx.db().voerUit(QStringLiteral("CREATE TRIGGER faal BEFORE UPDATE OF BTWPeriodeVerwerkt ON Controlebestand "
                                   "BEGIN SELECT RAISE(ABORT, 'schijf vol'); END"));
    // MeldingScript captures the messages the code would show, so the failure text can be compared
    // instead of popping up.
    MeldingScript meldingen;
    BtwAangifte q1 = kwartaal(1, 3);
    QVERIFY(!q1.DefinitiefVerwerken());
    QCOMPARE(fx.aantal(QStringLiteral("BTWtotalen")), 0);
    QCOMPARE(fx.waarde(QStringLiteral("SELECT BTWPeriodeVerwerkt FROM Controlebestand")).toInt(), 0);
    QCOMPARE(meldingen.meldingen().size(), 1);
    QVERIFY(meldingen.meldingen().first().contains(QStringLiteral("schijf vol")));
    QVERIFY(fx.logboek().join(QString()).contains(QStringLiteral("BTW-aangifte 1 verwerken afgebroken: "))); // in rows of 80
}

void TstBtwAangifte::handmatigeVakken()
{
    TestBoekhouding fx;
    kwartaalBoeken(fx);
    // A stored row for period 1 holds two manual boxes, 5e and 6b, and a 1a of 999,00. The 999,00
    // must lose to the ledger's 100, because 1a is computed.
    fx.voegToe(QStringLiteral("BTWtotalen"), {{"Periode", 1}, {"VraagBedrag5E", QVariant::fromValue(eur("3,50"))},
                                              {"VraagBedrag6B", QVariant::fromValue(eur("11,00"))},
                                              {"VraagBedrag1A", QVariant::fromValue(eur("999,00"))}});
    BtwAangifte a = kwartaal(1, 3);
    // The computed boxes come from the ledger, the manual ones from the stored row.
    QCOMPARE(a.AangifteBerekend[Vak::B1A], u(100));
    QCOMPARE(a.AangifteBerekend[Vak::B5E], eur("3,50"));
    QCOMPARE(a.AangifteBerekend[Vak::B6B], eur("11,00"));
    QCOMPARE(a.AangifteBerekend[Vak::B5G], eur("-14,50")); // -11 - 3,50
    QVERIFY(a.HandmatigVak(Vak::B5F, u(20)));
    QVERIFY(a.HandmatigVak(Vak::B5D, u(2)));
    QCOMPARE(a.AangifteBerekend[Vak::B5G], eur("3,50")); // -11 - 2 - 3,50 + 20
    // A computed box such as 1a refuses a manual value, and the call reports this by returning
    // false.
    QVERIFY(!a.HandmatigVak(Vak::B1A, u(1)));
    a.GegevensAfsluiten();
    // 5g of 3,50 is stored as 35000. The row count stays at one, so storing updates the existing
    // period-1 row instead of adding one.
    QCOMPARE(fx.waarde(QStringLiteral("SELECT VraagBedrag5G FROM BTWtotalen WHERE Periode = 1")).toLongLong(), 35000);
    QCOMPARE(fx.aantal(QStringLiteral("BTWtotalen")), 1);
}

// The columns are the amount, the expected turnover box 1a after rounding, and the expected
// input-tax box 5b. 100,01 shows the split: 1a drops the cents to 100 while 5b goes up to 101.
// 99,9991 reaches 100 either way, and zero stays zero.
void TstBtwAangifte::afronden_data()
{
    QTest::addColumn<QString>("bedrag");
    QTest::addColumn<qint64>("vak");
    QTest::addColumn<qint64>("voorbelasting");
    QTest::newRow("100,99") << QStringLiteral("100,99") << qint64(100) << qint64(101);
    QTest::newRow("100,01") << QStringLiteral("100,01") << qint64(100) << qint64(101);
    QTest::newRow("-12,50") << QStringLiteral("-12,50") << qint64(-12) << qint64(-11);
    QTest::newRow("99,9991") << QStringLiteral("99,9991") << qint64(100) << qint64(100);
    QTest::newRow("0,00") << QStringLiteral("0") << qint64(0) << qint64(0);
}

void TstBtwAangifte::afronden()
{
    QFETCH(QString, bedrag);
    QFETCH(qint64, vak);
    QFETCH(qint64, voorbelasting);
    // The same amount goes into a turnover box and into 5b, so one AangifteAfronden call shows
    // both rounding rules side by side.
    Boxvector v;
    v[Vak::W1A] = *Currency::parseDutch(bedrag);
    v[Vak::B5B] = *Currency::parseDutch(bedrag);
    AangifteAfronden(v);
    QCOMPARE(v[Vak::W1A], u(vak));
    QCOMPARE(v[Vak::B5B], u(voorbelasting));
}

// A row expects a star when the VAT differs from turnover times the rate by more than 10. At 19 %
// of 1000 the expected VAT is 190, so 189 (off by 1) and 200 (off by exactly 10) pass, while 179
// (off by 11) gets a star. At 9 % of 333 the expected VAT is 29,97, so 30 passes. With rate 0 the
// expected VAT is 0, so 11 is starred.
void TstBtwAangifte::tariefControle_data()
{
    QTest::addColumn<qint64>("omzet");
    QTest::addColumn<qint64>("btw");
    QTest::addColumn<QString>("tarief");
    QTest::addColumn<bool>("ster");
    QTest::newRow("189 bij 19 %") << qint64(1000) << qint64(189) << QStringLiteral("19") << false;
    QTest::newRow("179 bij 19 %") << qint64(1000) << qint64(179) << QStringLiteral("19") << true;
    QTest::newRow("200 bij 19 %: precies 10") << qint64(1000) << qint64(200) << QStringLiteral("19") << false;
    QTest::newRow("laag 9 %") << qint64(333) << qint64(30) << QStringLiteral("9") << false; // 29,97
    QTest::newRow("geen tarief") << qint64(500) << qint64(11) << QStringLiteral("0") << true;
}

void TstBtwAangifte::tariefControle()
{
    QFETCH(qint64, omzet);
    QFETCH(qint64, btw);
    QFETCH(QString, tarief);
    QFETCH(bool, ster);
    QCOMPARE(TariefAfwijkend(u(omzet), u(btw), *Currency::parseDutch(tarief)), ster);
}

void TstBtwAangifte::eerderJaar()
{
    TestBoekhouding fx;
    btwInstellingen(fx, QStringLiteral("K"));
    // Booking period 61 is the year before, as the booking date asserted below shows. The amount
    // in period 1 belongs to the current year and must not leak into that year's return.
    boxrekening(fx, 8000, QStringLiteral("1AW"), {{61, "-10000,00"}, {1, "-77,00"}});
    boxrekening(fx, 1500, QStringLiteral("1AB"), {{61, "-2100,40"}});
    boxrekening(fx, 1520, QStringLiteral("5B"), {{61, "500,00"}});
    // The stored row of 2023 declared 1.500 so far.
    fx.voegToe(QStringLiteral("BTWtotalen"), {{"Periode", 61}, {"TotaalAangifte", QVariant::fromValue(u(1500))}});

    BtwAangifte a;
    a.Instellen();
    a.BTWPeriodeGetypt(QStringLiteral("61"));
    QCOMPARE(a.Boekperiode, 61);
    QCOMPARE(a.Boekingsdatum, QDate(2023, 12, 31));
    a.GegevensInlezen();
    QCOMPARE(a.AangifteBerekend[Vak::W1A], u(10000)); // that year's balance, nothing of 2024
    QCOMPARE(a.AangifteBerekend[Vak::B1A], u(2100));
    // 5g = 2100 - 500 = 1600. Taking off the 1500 already declared leaves a supplementary return
    // of 100.
    QCOMPARE(a.AangifteBerekend[Vak::B5G], u(1600));
    QCOMPARE(a.VoorgaandeAangiftes(), u(1500));
    QCOMPARE(a.Suppletie(), u(100));
    QVERIFY(!a.AangifteDefinitief);
    QVERIFY(a.DefinitiefVerwerken());
    // 1600 is stored at scale 10000. Finalising an earlier year leaves BTWPeriodeVerwerkt at 0, so
    // the current year's progress is not moved.
    QCOMPARE(fx.waarde(QStringLiteral("SELECT TotaalAangifte FROM BTWtotalen WHERE Periode = 61")).toLongLong(), 16000000);
    QCOMPARE(fx.waarde(QStringLiteral("SELECT BTWPeriodeVerwerkt FROM Controlebestand")).toInt(), 0);

    // Read again, the stored total now equals the computed 5g. The test expects that to count as
    // final, with nothing left to supplement.
    BtwAangifte opnieuw;
    opnieuw.Instellen();
    opnieuw.BTWPeriodeGetypt(QStringLiteral("61"));
    opnieuw.GegevensInlezen();
    QVERIFY(opnieuw.AangifteDefinitief); // 5g equals what was declared
    QCOMPARE(opnieuw.Suppletie(), u(0));
}

void TstBtwAangifte::eerderJaarZonderRijOpslaan()
{
    TestBoekhouding fx;
    btwInstellingen(fx, QStringLiteral("M"));
    boxrekening(fx, 1500, QStringLiteral("1AB"), {{62, "-300,00"}});
    BtwAangifte a;
    a.Instellen();
    a.BTWPeriodeGetypt(QStringLiteral("62"));
    a.GegevensInlezen();
    QCOMPARE(a.AangifteBerekend[Vak::B1A], u(300));
    a.GegevensAfsluiten();
    // An earlier year keeps its stored boxes: a new row holds zeros with the period and date.
    QCOMPARE(fx.waarde(QStringLiteral("SELECT COALESCE(VraagBedrag1A, -1) FROM BTWtotalen WHERE Periode = 62")).toLongLong(), 0);
    // Period 62 is stored with booking period 62 and the last day of its year, while its boxes
    // stay zero.
    QCOMPARE(fx.waarde(QStringLiteral("SELECT PeriodeBoekhouding FROM BTWtotalen WHERE Periode = 62")).toInt(), 62);
    QCOMPARE(fx.waarde(QStringLiteral("SELECT DatumBoekhouding FROM BTWtotalen WHERE Periode = 62")).toString(),
             QStringLiteral("2022-12-31"));
}

// Columns for BoekperiodeRegels: v is the VAT period, b the booking period so far, a the number of
// VAT periods per year, m the booking periods per year, and gekozen says whether v was just
// picked; verwacht is the result. With 12 periods and 4 quarters each VAT period spans 3, so
// quarter 2 ends at 6. With 13 periods there is no even split, so b either stays or falls back to
// a.
void TstBtwAangifte::periodeRegels_data()
{
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("m");
    QTest::addColumn<bool>("gekozen");
    QTest::addColumn<int>("verwacht");
    QTest::newRow("1: earlier year") << 62 << 3 << 4 << 12 << true << 62;
    QTest::newRow("2: month chosen") << 3 << 9 << 12 << 12 << true << 3;
    QTest::newRow("2: quarter 2 chosen covers June") << 2 << 1 << 4 << 12 << true << 6;
    QTest::newRow("2: year chosen covers the year") << 1 << 1 << 1 << 12 << true << 12;
    QTest::newRow("2: not after a typed booking period") << 3 << 9 << 12 << 12 << false << 9;
    QTest::newRow("3: back from a history year") << 2 << 61 << 4 << 12 << false << 6;
    QTest::newRow("3: no multiple, back to A") << 1 << 61 << 4 << 13 << true << 4;
    QTest::newRow("4: not past the year") << 1 << 14 << 4 << 12 << false << 12;
    QTest::newRow("no multiple keeps b") << 2 << 5 << 4 << 13 << true << 5;
    QTest::newRow("quarters in 4 periods") << 3 << 1 << 4 << 4 << true << 3;
}

void TstBtwAangifte::periodeRegels()
{
    QFETCH(int, v);
    QFETCH(int, b);
    QFETCH(int, a);
    QFETCH(int, m);
    QFETCH(bool, gekozen);
    QFETCH(int, verwacht);
    QCOMPARE(BoekperiodeRegels(v, b, a, m, gekozen), verwacht);
}

// What the user does on the tab, one step a character: "V3" VAT period typed, "B61"
// booking period picked, "T2" booking period typed, "I" "Gegevens inlezen". After the
// steps the return covers booking periods up to b and carries their end date.
void TstBtwAangifte::btwPeriodeDekking_data()
{
    QTest::addColumn<QString>("soort");
    QTest::addColumn<QStringList>("stappen");
    QTest::addColumn<int>("b");
    QTest::addColumn<QDate>("datum");
    QTest::newRow("quarter 1 covers March") << QStringLiteral("K") << QStringList{QStringLiteral("V1")} << 3 << QDate(2024, 3, 31);
    QTest::newRow("quarter 4 covers December") << QStringLiteral("K") << QStringList{QStringLiteral("V4"), QStringLiteral("I")}
                                               << 12 << QDate(2024, 12, 31);
    // Choosing year 61 first and then quarter 1 must bring the booking period back from 61 to 3.
    QTest::newRow("quarter 1 after year 61") << QStringLiteral("K")
                                             << QStringList{QStringLiteral("V61"), QStringLiteral("V1"), QStringLiteral("I")} << 3
                                             << QDate(2024, 3, 31);
    // Picking booking period 61 after quarter 1 still ends on period 3 and the quarter's end date
    // once the data is read.
    QTest::newRow("booking period 61 picked, then read")
        << QStringLiteral("K") << QStringList{QStringLiteral("V1"), QStringLiteral("B61"), QStringLiteral("I")} << 3
        << QDate(2024, 3, 31);
    // A typed booking period inside the quarter stands: period 2 with the last day of February,
    // which is the 29th in this leap year.
    QTest::newRow("typed booking period kept") << QStringLiteral("K")
                                               << QStringList{QStringLiteral("V1"), QStringLiteral("T2"), QStringLiteral("I")} << 2
                                               << QDate(2024, 2, 29);
    QTest::newRow("month, typed booking period kept")
        << QStringLiteral("M") << QStringList{QStringLiteral("V3"), QStringLiteral("T5"), QStringLiteral("I")} << 5
        << QDate(2024, 5, 31);
    QTest::newRow("year") << QStringLiteral("J") << QStringList{QStringLiteral("V1"), QStringLiteral("I")} << 12
                          << QDate(2024, 12, 31);
    // Typing period 62 after quarter 2 moves the return into that earlier year, with its year-end
    // date.
    QTest::newRow("earlier year") << QStringLiteral("K") << QStringList{QStringLiteral("V2"), QStringLiteral("V62"), QStringLiteral("I")}
                                  << 62 << QDate(2022, 12, 31);
}

void TstBtwAangifte::btwPeriodeDekking()
{
    QFETCH(QString, soort);
    QFETCH(QStringList, stappen);
    QFETCH(int, b);
    QFETCH(QDate, datum);
    TestBoekhouding fx;
    btwInstellingen(fx, soort);
    BtwAangifte a;
    a.Instellen();
    // Each step is dispatched on its first letter, and the rest is the number as text. A typed
    // step passes the text as is, while a pick converts it to int first. Any other letter reads
    // the data.
    for (const QString &stap : std::as_const(stappen)) {
        const QString getal = stap.mid(1);
        switch (stap.at(0).unicode()) {
        case 'V':
            a.BTWPeriodeGetypt(getal);
            break;
        case 'B':
            a.BoekperiodeGekozen(getal.toInt());
            break;
        case 'T':
            a.BoekperiodeGetypt(getal);
            break;
        default:
            a.GegevensInlezen();
        }
    }
    QCOMPARE(a.Boekperiode, b);
    QCOMPARE(a.Boekingsdatum, datum);
    // Storing is only checked after a read of a return that is still open, so the stored period
    // and date can be compared with what the screen carries.
    if (stappen.last() == u"I" && !a.AangifteDefinitief) {
        // What is stored and filed holds the same period and date.
        a.GegevensAfsluiten();
        QCOMPARE(fx.waarde(QStringLiteral("SELECT PeriodeBoekhouding FROM BTWtotalen")).toInt(), b);
        QCOMPARE(fx.waarde(QStringLiteral("SELECT DatumBoekhouding FROM BTWtotalen")).toString(), datum.toString(Qt::ISODate));
    }
}

// Typed VAT periods: a month past 12, text that is no number and empty text all fall back to
// period 1. 66 is accepted as an earlier year and 67 is not. A yearly return has only period 1,
// covering booking period 12.
void TstBtwAangifte::periodeGetypt_data()
{
    QTest::addColumn<QString>("soort");
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("b");
    QTest::newRow("maand 13") << QStringLiteral("M") << QStringLiteral("13") << 1 << 1;
    QTest::newRow("maand 3") << QStringLiteral("M") << QStringLiteral("3") << 3 << 3;
    QTest::newRow("geen getal") << QStringLiteral("M") << QStringLiteral("drie") << 1 << 1;
    QTest::newRow("leeg") << QStringLiteral("K") << QString() << 1 << 3;
    QTest::newRow("66") << QStringLiteral("K") << QStringLiteral("66") << 66 << 66;
    QTest::newRow("67") << QStringLiteral("K") << QStringLiteral("67") << 1 << 3;
    QTest::newRow("jaar 2") << QStringLiteral("J") << QStringLiteral("2") << 1 << 12;
}

void TstBtwAangifte::periodeGetypt()
{
    QFETCH(QString, soort);
    QFETCH(QString, tekst);
    QFETCH(int, v);
    QFETCH(int, b);
    TestBoekhouding fx;
    btwInstellingen(fx, soort);
    BtwAangifte a;
    a.Instellen();
    a.BTWPeriodeGetypt(tekst);
    QCOMPARE(a.BTWPeriode, v);
    QCOMPARE(a.Boekperiode, b);
    QCOMPARE(a.Boekingsdatum, PeriodeDatum(a.Kalender, b, true));
    // A typed booking period that is no number must give the same result as the unpicked rule
    // starting from booking period 1 with 12 periods.
    a.BoekperiodeGetypt(QStringLiteral("x"));
    QCOMPARE(a.Boekperiode, BoekperiodeRegels(v, 1, a.AantalBTWPerioden, 12, false));
}

void TstBtwAangifte::boekingsdatumBinnenPeriode()
{
    TestBoekhouding fx;
    btwInstellingen(fx, QStringLiteral("M"));
    // Marks period 2 as processed so that Instellen opens on the period after it.
    controle(fx, QStringLiteral("BTWPeriodeVerwerkt"), 2);
    BtwAangifte a;
    a.Instellen();
    QCOMPARE(a.BTWPeriode, 3); // the period after the last one processed
    QCOMPARE(a.PeriodeLabel(), QStringLiteral("BTW-aangifte Maand:"));
    QCOMPARE(a.TariefTekst(a.TariefHoog), QStringLiteral("Belast met 21,00%"));
    // A typed booking date is accepted only inside the chosen month, both ends included. A refused
    // date leaves the last accepted date in place.
    QVERIFY(a.BoekingsdatumGetypt(QDate(2024, 3, 1)));
    QVERIFY(a.BoekingsdatumGetypt(QDate(2024, 3, 31)));
    QVERIFY(!a.BoekingsdatumGetypt(QDate(2024, 4, 1)));
    QCOMPARE(a.Boekingsdatum, QDate(2024, 3, 31));
    a.BoekperiodeGekozen(0); // picked: no rules
    QCOMPARE(a.Boekperiode, 0);
}

void TstBtwAangifte::periodeLijst()
{
    TestBoekhouding fx;
    btwInstellingen(fx, QStringLiteral("K"));
    PeriodeKalender k = LeesPeriodeKalender();
    // The quarterly list has four quarters, then one line per earlier year with its date range. 10
    // entries means 6 earlier years, and the monthly list's 18 is 12 months plus the same 6.
    QStringList kwartaal = VulBTWPeriodeLijst(QStringLiteral("K"), k);
    QCOMPARE(kwartaal.mid(0, 4), QStringList({QStringLiteral("01 Periode BTW 1"), QStringLiteral("02 Periode BTW 2"),
                                              QStringLiteral("03 Periode BTW 3"), QStringLiteral("04 Periode BTW 4")}));
    QCOMPARE(kwartaal.at(4), QStringLiteral("61: 01-01-2023 t/m 31-12-2023"));
    QCOMPARE(kwartaal.size(), 10);
    QStringList maand = VulBTWPeriodeLijst(QStringLiteral("M"), k);
    QCOMPARE(maand.at(1), QStringLiteral("02: 01-02-2024 t/m 29-02-2024"));
    QCOMPARE(maand.size(), 18);
    QCOMPARE(VulBTWPeriodeLijst(QStringLiteral("J"), k).first(), QStringLiteral("01: 01-01-2024 t/m 31-12-2024"));
}

// ---- the electronic return ----

namespace {

// Stores a period-3 return row directly through SchrijfAangifte, with the contact data set and the
// output folder pointed at the fixture folder. Every file test starts from this known row. 5b of
// 300 plus 4a of 50 and 4b of 100 gives the 450 that both the XML and the print show as input tax.
void aangifteKwartaal3(TestBoekhouding &fx)
{
    btwInstellingen(fx, QStringLiteral("K"));
    // Contact kind 0 appears as BPL in the file, and in controles it is paired with a
    // twelve-character contact ID.
    controle(fx, QStringLiteral("BTWSoortContactpersoonKode"), 0);
    controle(fx, QStringLiteral("BTWContactpersoonID"), QStringLiteral("123456782B01"));
    controle(fx, QStringLiteral("BTWTelefoonContactpersoon"), QStringLiteral("0561-612345"));
    controle(fx, QStringLiteral("BTWDirectory"), fx.map());
    Boxvector v;
    v[Vak::W1A] = u(1000);
    v[Vak::B1A] = u(210);
    v[Vak::W1B] = eur("0,70");   // below a euro: left out
    v[Vak::W3A] = u(-3);
    v[Vak::B4A] = u(50);
    v[Vak::W4B] = u(1000);
    v[Vak::B4B] = u(100);
    v[Vak::B5A] = u(360);
    v[Vak::B5B] = u(300);
    v[Vak::B5C] = u(-90);
    v[Vak::B5G] = u(-90);
    v.PeriodeBoekhouding = 9;
    v.DatumBoekhouding = QDate(2024, 9, 30);
    SchrijfAangifte(3, v);
}

// Element names in document order, with their text when they have no children.
QStringList elementen(const QByteArray &xml)
{
    // A name is held until it is known whether children follow. A nested start element emits the
    // held name bare. An end element emits the held name with its text, and the parent's own end
    // then finds nothing held. For <A><B>1</B><C/></A> the result is A, B=1, C=.
    QStringList uit;
    QXmlStreamReader r(xml);
    QString naam;
    QString tekst;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (!naam.isEmpty())
                uit << naam;
            naam = r.name().toString();
            tekst.clear();
        } else if (r.isCharacters() && !r.isWhitespace()) {
            // Whitespace between elements is skipped, so indentation never ends up as an element's
            // text.
            tekst = r.text().toString();
        } else if (r.isEndElement()) {
            if (!naam.isEmpty())
                uit << naam + u'=' + tekst;
            naam.clear();
        }
    }
    return uit;
}

} // namespace

void TstBtwAangifte::bestandKwartaal3()
{
    TestBoekhouding fx;
    aangifteKwartaal3(fx);
    MeldingScript meldingen;
    BtwAangifteBestand b;
    // A fixed moment makes TijdstipAanmaak predictable. Its 100 ms are not written, because the
    // stamp has whole seconds.
    b.moment = QDateTime(QDate(2024, 10, 15), QTime(9, 30, 5, 100));
    QCOMPARE(b.maken(3, QDate(2024, 9, 30)), BtwAangifteBestand::Uitkomst::Geschreven);
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Aangifte is gelukt")});
    const QString bestand = QDir(fx.map()).filePath(QStringLiteral("QOVaang.xml"));
    QCOMPARE(b.bestand(), bestand);

    const QByteArray xml = LeesBestand(bestand);
    // The header and the root's attributes are compared as raw bytes, since elementen keeps only
    // names and text.
    QVERIFY(xml.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    QVERIFY(xml.contains("<AangifteOmzetbelasting xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                         "xsi:noNamespaceSchemaLocation=\"AangifteOB2003v2.0.xsd\" version=\"2003v2.0\">"));
    const QString id = b.messageId();
    // The MessageID is "OB-" followed by eight more characters.
    QCOMPARE(id.size(), 11);
    QVERIFY(id.startsWith(QStringLiteral("OB-")));
    // 1b's 0,70 is absent from the list, AanUBinnenland is an empty element, and Voorbelasting is
    // the 450 sum rather than the stored 5b of 300.
    QCOMPARE(elementen(xml), QStringList({
                                 QStringLiteral("AangifteOmzetbelasting"),
                                 QStringLiteral("IdentificerendeGegevens"),
                                 QStringLiteral("OBNummer=123456782B01"),
                                 QStringLiteral("Valutacode=EUR"),
                                 QStringLiteral("Aangiftejaar=2024"),
                                 QStringLiteral("Aangiftetijdvak=27"),
                                 QStringLiteral("MessageID=") + id,
                                 QStringLiteral("TijdstipAanmaak=2024-10-15T09:30:05"),
                                 QStringLiteral("Communicatiegegevens"),
                                 QStringLiteral("SoortContactpersoon=BPL"),
                                 QStringLiteral("ContactpersoonID=123456782B01"),
                                 QStringLiteral("TelefoonContactpersoon=0561-612345"),
                                 QStringLiteral("DoorUBinnenland"),
                                 QStringLiteral("OmzetHoog=1000"),
                                 QStringLiteral("OmzetbelastingHoog=210"),
                                 QStringLiteral("AanUBinnenland="),
                                 QStringLiteral("DoorUBuitenland"),
                                 QStringLiteral("OmzetBuitenEUUitvoer=-3"),
                                 QStringLiteral("AanUBuitenland"),
                                 QStringLiteral("OmzetbelastingBuitenEUInvoer=50"),
                                 QStringLiteral("OmzetGoederenBinnenEU=1000"),
                                 QStringLiteral("OmzetbelastingGoederenBinnenEU=100"),
                                 QStringLiteral("Berekening"),
                                 QStringLiteral("VerschuldigdeOmzetbelasting=360"),
                                 QStringLiteral("Voorbelasting=450"),
                                 QStringLiteral("TotaalTeBetalenTerugTeVragen=-90"),
                             }));
    QString uit;
    // xmllint --noout prints nothing and exits with 0 for well-formed XML. Any output it does
    // print is shown if the check fails.
    QCOMPARE(Programma(QStringLiteral("xmllint"), {QStringLiteral("--noout"), bestand}, &uit), 0);
    QVERIFY2(uit.isEmpty(), qPrintable(uit));
    // The row stores the same MessageID and creation time that the file carries.
    QCOMPARE(fx.waarde(QStringLiteral("SELECT MessageID FROM BTWtotalen WHERE Periode = 3")).toString(), id);
    QCOMPARE(fx.waarde(QStringLiteral("SELECT TijdstipAanmaak FROM BTWtotalen WHERE Periode = 3")).toString(),
             QStringLiteral("2024-10-15T09:30:05"));
    // No temporary file stays behind.
    QCOMPARE(QDir(fx.map()).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden), QStringList());
}

void TstBtwAangifte::tijdvak_data()
{
    QTest::addColumn<QString>("soort");
    QTest::addColumn<int>("periode");
    QTest::addColumn<QString>("tijdvak");
    // Quarter, month and year codes as written into Aangiftetijdvak. An earlier-year period gets
    // the year code whatever the filing kind.
    QTest::newRow("kwartaal 1") << QStringLiteral("K") << 1 << QStringLiteral("21");
    QTest::newRow("kwartaal 3") << QStringLiteral("K") << 3 << QStringLiteral("27");
    QTest::newRow("kwartaal 4") << QStringLiteral("K") << 4 << QStringLiteral("30");
    QTest::newRow("maart") << QStringLiteral("M") << 3 << QStringLiteral("03");
    QTest::newRow("december") << QStringLiteral("M") << 12 << QStringLiteral("12");
    QTest::newRow("jaar") << QStringLiteral("J") << 1 << QStringLiteral("40");
    QTest::newRow("eerder jaar") << QStringLiteral("M") << 61 << QStringLiteral("40");
}

void TstBtwAangifte::tijdvak()
{
    QFETCH(QString, soort);
    QFETCH(int, periode);
    QFETCH(QString, tijdvak);
    QCOMPARE(Aangiftetijdvak(soort, periode), tijdvak);
}

// Each failed rule adds its own text ending in "; ", and the texts are joined in the order number,
// contact ID, year, as the last row shows. An empty string means every rule passed. The number
// rows cover a failed check digit, suffix 00, a letter other than B, a foreign prefix, a short
// number and letters. Contact kind 1 takes a six-digit ID with its own check, and kind 2 needs no
// ID.
void TstBtwAangifte::controles_data()
{
    QTest::addColumn<QString>("nummer");
    QTest::addColumn<int>("kode");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QDate>("datum");
    QTest::addColumn<QString>("fouten");
    const QString nummer = QStringLiteral("BTW-nummer is niet correct (NL123456789B01); ");
    const QString id12 = QStringLiteral("ID Contactpersoon is niet correct (123456789B01); ");
    const QString id6 = QStringLiteral("ID Contactpersoon is niet correct (123456); ");
    const QDate d(2024, 9, 30);
    QTest::newRow("goed") << QStringLiteral("NL123456782B01") << 0 << QStringLiteral("123456782B01") << d << QString();
    QTest::newRow("elfproef") << QStringLiteral("NL123456789B01") << 0 << QStringLiteral("123456782B01") << d << nummer;
    QTest::newRow("B00") << QStringLiteral("NL123456782B00") << 0 << QStringLiteral("123456782B01") << d << nummer;
    QTest::newRow("geen B") << QStringLiteral("NL123456782C01") << 0 << QStringLiteral("123456782B01") << d << nummer;
    QTest::newRow("BE") << QStringLiteral("BE123456782B01") << 0 << QStringLiteral("123456782B01") << d << nummer;
    QTest::newRow("kort") << QStringLiteral("NL12345678B01") << 0 << QStringLiteral("123456782B01") << d << nummer;
    QTest::newRow("letters") << QStringLiteral("NLABCDEFGHIB01") << 0 << QStringLiteral("123456782B01") << d << nummer;
    QTest::newRow("id elfproef") << QStringLiteral("NL123456782B01") << 0 << QStringLiteral("123456789B01") << d << id12;
    QTest::newRow("intermediair") << QStringLiteral("NL123456782B01") << 1 << QStringLiteral("123456") << d << QString();
    QTest::newRow("intermediair fout") << QStringLiteral("NL123456782B01") << 1 << QStringLiteral("123457") << d << id6;
    QTest::newRow("servicebureau") << QStringLiteral("NL123456782B01") << 2 << QString() << d << QString();
    QTest::newRow("alles fout") << QStringLiteral("NL1") << 1 << QStringLiteral("1") << QDate(2002, 12, 31)
                                << nummer + id6 + QStringLiteral("Boekjaar niet correct (>=2003); ");
}

void TstBtwAangifte::controles()
{
    QFETCH(QString, nummer);
    QFETCH(int, kode);
    QFETCH(QString, id);
    QFETCH(QDate, datum);
    QFETCH(QString, fouten);
    BtwAangifteGegevens g;
    g.BTWNummer = nummer;
    g.SoortContactpersoonKode = kode;
    g.ContactpersoonID = id;
    QCOMPARE(BTWAangifteControleren(g, datum), fouten);
}

void TstBtwAangifte::geenBedragen()
{
    TestBoekhouding fx;
    aangifteKwartaal3(fx);
    // Sets every amount box to zero except 1a at 9000 (0,90, below a euro) and 5g at 250000 (25).
    // The test expects the return to count as having no amounts.
    fx.db().voerUit(QStringLiteral("UPDATE BTWtotalen SET VraagWaarde1A = 0, VraagBedrag1A = 9000, VraagWaarde3A = 0, "
                                   "VraagBedrag4A = 0, VraagWaarde4B = 0, VraagBedrag4B = 0, VraagBedrag5A = 0, "
                                   "VraagBedrag5B = 0, VraagBedrag5C = 0, VraagBedrag5G = 250000"));
    const QString bestand = QDir(fx.map()).filePath(QStringLiteral("QOVaang.xml"));
    // An old file under the return's name must be removed when no new file is made.
    SchrijfBestand(bestand, "oud");
    MeldingScript meldingen;
    BtwAangifteBestand b;
    QCOMPARE(b.maken(3, QDate(2024, 9, 30)), BtwAangifteBestand::Uitkomst::GeenBedragen);
    QVERIFY(!QFileInfo::exists(bestand));
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Aangifte bevat geen bedragen; er is geen bestand aangemaakt")});
    // No MessageID is stored when no file was made.
    QVERIFY(fx.waarde(QStringLiteral("SELECT MessageID FROM BTWtotalen WHERE Periode = 3")).toString().isEmpty());
}

void TstBtwAangifte::opslaanMislukt()
{
    TestBoekhouding fx;
    aangifteKwartaal3(fx);
    // A folder that does not exist makes the write fail. The message names the folder and is also
    // logged.
    const QString map = QDir(fx.map()).filePath(QStringLiteral("bestaat-niet"));
    controle(fx, QStringLiteral("BTWDirectory"), map);
    MeldingScript meldingen;
    BtwAangifteBestand b;
    QCOMPARE(b.maken(3, QDate(2024, 9, 30)), BtwAangifteBestand::Uitkomst::Mislukt);
    QCOMPARE(meldingen.meldingen().size(), 1);
    QVERIFY(meldingen.meldingen().first().startsWith(QStringLiteral("Aangifte is niet gelukt: Het bestand ")));
    QVERIFY(meldingen.meldingen().first().contains(map));
    // No MessageID is stored when the file could not be written.
    QVERIFY(fx.waarde(QStringLiteral("SELECT MessageID FROM BTWtotalen WHERE Periode = 3")).toString().isEmpty());
    QVERIFY(fx.logboek().join(QString()).contains(meldingen.meldingen().first())); // in rows of 80

    // The settings fail: one message with every rule, logged, no file.
    controle(fx, QStringLiteral("BTWNummer"), QStringLiteral("NL123456789B01"));
    controle(fx, QStringLiteral("BTWDirectory"), fx.map());
    // Earlier messages are cleared so that only the rules' message is compared.
    meldingen.wis();
    QCOMPARE(b.maken(3, QDate(2024, 9, 30)), BtwAangifteBestand::Uitkomst::Ongeldig);
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("BTW-nummer is niet correct (NL123456789B01); ")});
    QVERIFY(!QFileInfo::exists(QDir(fx.map()).filePath(QStringLiteral("QOVaang.xml"))));
}

void TstBtwAangifte::nogmaalsNee()
{
    TestBoekhouding fx;
    aangifteKwartaal3(fx);
    // An empty folder setting: the data folder.
    controle(fx, QStringLiteral("BTWDirectory"), QString());
    // With an empty folder setting the file goes to the data folder, which is given here with a
    // trailing slash.
    Hoofdscherm().DataDirectory = fx.map() + u'/';
    MeldingScript meldingen;
    BtwAangifteBestand b;
    QCOMPARE(b.maken(3, QDate(2024, 9, 30)), BtwAangifteBestand::Uitkomst::Geschreven);
    QVERIFY(QFileInfo::exists(QDir(fx.map()).filePath(QStringLiteral("QOVaang.xml"))));
    const QString eerste = b.messageId();
    // The repeat question is answered No, so nothing is written and the first MessageID stays on
    // the row.
    meldingen.antwoorden({false});
    QCOMPARE(b.maken(3, QDate(2024, 9, 30)), BtwAangifteBestand::Uitkomst::NietOpnieuw);
    QCOMPARE(meldingen.vragen(), QStringList{QStringLiteral("XML-Aangifte reeds verwerkt; nog een keer ?")});
    QCOMPARE(meldingen.regels().last().vorm, MeldingScript::Vorm::JaNeeStandaardNee);
    QCOMPARE(fx.waarde(QStringLiteral("SELECT MessageID FROM BTWtotalen WHERE Periode = 3")).toString(), eerste);
    // Period 4 has no stored row, so there is no return to write.
    QCOMPARE(b.maken(4, QDate(2024, 12, 31)), BtwAangifteBestand::Uitkomst::GeenAangifte);
}

namespace {

// "MessageID TijdstipAanmaak" of a return file; empty when there is no file.
QString bestandStempel(const QString &bestand)
{
    // Empty content is treated as no file and gives an empty stamp.
    const QByteArray xml = LeesBestand(bestand);
    if (xml.isEmpty())
        return {};
    QString id, tijd;
    // 10 and 16 are the lengths of "MessageID=" and "TijdstipAanmaak=", so mid leaves only the
    // values.
    for (const QString &e : elementen(xml)) {
        if (e.startsWith(u"MessageID="))
            id = e.mid(10);
        else if (e.startsWith(u"TijdstipAanmaak="))
            tijd = e.mid(16);
    }
    return id + u' ' + tijd;
}

QString rijStempel(TestBoekhouding &fx)
{
    // Builds the same "id time" form from the row, with NULLs as empty text, so a row stamp and a
    // file stamp compare directly.
    return fx.waarde(QStringLiteral("SELECT COALESCE(MessageID, '') || ' ' || COALESCE(TijdstipAanmaak, '') FROM BTWtotalen "
                                    "WHERE Periode = 3"))
        .toString();
}

// True once "QOVaang.xml" got its name in the watched folder; waits up to `ms` for
// news of the folder.
bool bestandGenoemd(int waker, int ms)
{
    // poll returns 1 only when the inotify descriptor has events within ms. A timeout (0) or an
    // error (-1) counts as not named.
    pollfd p{waker, POLLIN, 0};
    if (::poll(&p, 1, ms) != 1)
        return false;
    // The buffer is aligned for inotify_event so that the casts below read properly aligned
    // headers.
    alignas(inotify_event) char buffer[8192];
    const ssize_t n = ::read(waker, buffer, sizeof buffer);
    // Events vary in length: each is the fixed header plus len bytes of name. So i steps by
    // sizeof(inotify_event) + len until the bytes read are used up.
    for (ssize_t i = 0; i < n;) {
        const auto *e = reinterpret_cast<const inotify_event *>(buffer + i);
        // Only events that carry a name are checked. The kernel ends the name with NUL inside len,
        // so QByteArray stops there.
        if (e->len > 0 && QByteArray(e->name) == "QOVaang.xml")
            return true;
        i += ssize_t(sizeof(inotify_event) + e->len);
    }
    return false;
}

} // namespace

void TstBtwAangifte::bestandGedood_data()
{
    // A second process reads the bookkeeping from before the run to its end, or a
    // read begins the moment the file has its name.
    QTest::addColumn<bool>("lezerVooraf");
    QTest::newRow("andere werkplek leest de hele run") << true;
    QTest::newRow("lezen begint als het bestand er staat") << false;
}

// The file run is killed (kill -9) the moment "QOVaang.xml" has its name, while
// another workstation holds the bookkeeping so that the row cannot follow at once.
// Whatever the moment, the file and its row agree: a file under its name is the one
// the row names (after the next run finished the unit), and the next run asks before
// it makes a new MessageID for a return whose file exists.
void TstBtwAangifte::bestandGedood()
{
    QFETCH(bool, lezerVooraf);
    TestBoekhouding fx;
    aangifteKwartaal3(fx);
    const QString bestand = QDir(fx.map()).filePath(QStringLiteral("QOVaang.xml"));
    // IN_CREATE catches the file created under its name and IN_MOVED_TO catches a file renamed
    // into place, so the moment is seen whichever way the file appears.
    const int waker = ::inotify_init1(IN_CLOEXEC);
    QVERIFY(waker >= 0);
    QVERIFY(::inotify_add_watch(waker, QFile::encodeName(fx.map()).constData(), IN_CREATE | IN_MOVED_TO) >= 0);
    std::optional<WerkplekProces> lezer;
    if (lezerVooraf) {
        // A second process holds the bookkeeping for reading for the whole run, and the test
        // requires it to have its hold before the child starts.
        lezer.emplace(fx.bestand(), WerkplekProces::Slot::Lezen);
        QVERIFY(lezer->bezet());
    }
    // Opened before, so its read begins at once.
    std::optional<Verbinding> tweede;
    if (!lezerVooraf) {
        tweede.emplace(QStringLiteral("tweede-werkplek"));
        tweede->open(fx.bestand());
    }
    // Starts the child process on the same bookkeeping file. It is owned here and freed when the
    // test ends.
    const std::unique_ptr<QProcess> kind(KindStarten(QStringLiteral("btw"), {fx.bestand()}));
    bool genoemd = false;
    // Polls in 5 ms slices until the file has its name or the child finishes on its own.
    while (!(genoemd = bestandGenoemd(waker, 5)) && !kind->waitForFinished(0)) {
    }
    // Opening a transaction and reading makes the second connection hold the bookkeeping from the
    // moment the file is named.
    if (genoemd && tweede) {
        tweede->voerUit(QStringLiteral("BEGIN"));
        tweede->waarde(QStringLiteral("SELECT count(*) FROM BTWtotalen"));
    }
    // The child is killed only if it is still running, since it may already have finished its run.
    if (kind->state() != QProcess::NotRunning) {
        kind->kill();
        QVERIFY(kind->waitForFinished(60000));
    }
    ::close(waker);
    // The watch and both holders are released before the next run, which needs the bookkeeping
    // free.
    lezer.reset();
    tweede.reset();
    const QString naKill = bestandStempel(bestand);

    MeldingScript meldingen;
    meldingen.antwoorden({false}); // "nog een keer ?": Nee
    BtwAangifteBestand b;
    const BtwAangifteBestand::Uitkomst u = b.maken(3, QDate(2024, 9, 30));
    // A file that survived the kill must be kept: the next run asks, gets No, and leaves the file
    // untouched. Without a file, the next run writes one.
    if (!naKill.isEmpty()) {
        QCOMPARE(u, BtwAangifteBestand::Uitkomst::NietOpnieuw);
        QCOMPARE(meldingen.vragen(), QStringList{QStringLiteral("XML-Aangifte reeds verwerkt; nog een keer ?")});
        QCOMPARE(bestandStempel(bestand), naKill);
    } else {
        QCOMPARE(u, BtwAangifteBestand::Uitkomst::Geschreven);
    }
    // Either way the row and the file carry the same MessageID and time, and no temporary file is
    // left in the folder.
    QCOMPARE(rijStempel(fx), bestandStempel(bestand));
    QCOMPARE(QDir(fx.map()).entryList({QStringLiteral("*.tmp")}), QStringList());
}

void TstBtwAangifte::bestandAfmaken_data()
{
    // The stamp of quarter 3 as a run left it ("" for the one a finished run wrote),
    // after a file of 01-10-2024 and one of 02-10-2024 08:00:00 had been made; and
    // the stamp and file after the next run, which answers Nee to "nog een keer ?".
    QTest::addColumn<QString>("achtergelaten");
    QTest::addColumn<QString>("stempel");
    QTest::addColumn<bool>("bestandTweede"); // the second file stays as it was
    // A '*' appended to the time marks a run that was under way. "tweede" is replaced by the
    // MessageID of the second file.
    QTest::newRow("bestand geplaatst, markering nog op de rij")
        << u"tweede *"_s << u"tweede 2024-10-02T08:00:00"_s << true;
    QTest::newRow("bestand niet geplaatst")
        << u"OB-ONAF0001 2024-10-02T07:00:00*"_s << u"OB-ONAF0001 2024-10-02T07:00:00"_s << false;
    // Rows that no run of this program left half: nothing to finish.
    QTest::newRow("oude rij zonder tijdstip") << u"OB-OUD00001 "_s << u"OB-OUD00001 "_s << true;
}

// The states a file run cut off between its row and its file leaves: the row holds
// the new MessageID and a creation time marked as under way. The next run finishes
// that unit first (the mark goes when the file is in place, else the file is made
// under that MessageID and time) and only then asks whether to write again.
void TstBtwAangifte::bestandAfmaken()
{
    QFETCH(QString, achtergelaten);
    QFETCH(QString, stempel);
    QFETCH(bool, bestandTweede);
    TestBoekhouding fx;
    aangifteKwartaal3(fx);
    const QString bestand = QDir(fx.map()).filePath(QStringLiteral("QOVaang.xml"));
    MeldingScript meldingen;
    // Yes to the repeat question, so the second run writes a new file over the first.
    meldingen.antwoorden({true});
    // Two full runs leave the second file in place and its stamp on the row.
    for (const QDateTime &moment : {QDateTime(QDate(2024, 10, 1), QTime(8, 0, 0)), QDateTime(QDate(2024, 10, 2), QTime(8, 0, 0))}) {
        BtwAangifteBestand b;
        b.moment = moment;
        QCOMPARE(b.maken(3, QDate(2024, 9, 30)), BtwAangifteBestand::Uitkomst::Geschreven);
    }
    const QString tweede = fx.waarde(QStringLiteral("SELECT MessageID FROM BTWtotalen")).toString();
    const QByteArray tweedeBestand = LeesBestand(bestand);
    // Splits "id time" on the space. "tweede *" gives the second MessageID and "*", and
    // "OB-OUD00001 " gives an empty time.
    const QStringList delen = QString(achtergelaten).replace(u"tweede"_s, tweede).split(u' ');
    // If the time part is "*", the stored time gets the mark appended. Otherwise the time is set
    // to the given text, or to NULL when that text is empty.
    fx.db().voerUit(QStringLiteral("UPDATE BTWtotalen SET MessageID = ?, TijdstipAanmaak = "
                                   "CASE WHEN ? = '*' THEN TijdstipAanmaak || '*' ELSE NULLIF(?, '') END"),
                    {delen[0], delen[1], delen[1]});

    meldingen.wis();
    meldingen.antwoorden({false});
    BtwAangifteBestand volgende;
    // In every case the next run finishes what was left and then stops at the repeat question
    // answered No.
    QCOMPARE(volgende.maken(3, QDate(2024, 9, 30)), BtwAangifteBestand::Uitkomst::NietOpnieuw);
    QCOMPARE(meldingen.vragen(), QStringList{QStringLiteral("XML-Aangifte reeds verwerkt; nog een keer ?")});
    QCOMPARE(rijStempel(fx), QString(stempel).replace(u"tweede"_s, tweede));
    // Where the file was in place or the row had no mark, the second file is kept byte for byte.
    // Otherwise the file was made under the row's MessageID and time, is well-formed, and the
    // finishing is logged.
    if (bestandTweede) {
        QCOMPARE(LeesBestand(bestand), tweedeBestand);
    } else {
        QCOMPARE(bestandStempel(bestand), rijStempel(fx));
        QString uit;
        QCOMPARE(Programma(QStringLiteral("xmllint"), {QStringLiteral("--noout"), bestand}, &uit), 0);
        QVERIFY(fx.logboek().contains(QStringLiteral("XML-Aangifte 3 afgemaakt: OB-ONAF0001")));
    }
    QCOMPARE(QDir(fx.map()).entryList({QStringLiteral("*.tmp")}), QStringList());
}

// ---- prints ----

void TstBtwAangifte::aangifteRegels()
{
    Boxvector v;
    v[Vak::W1A] = u(1000);
    v[Vak::B1A] = u(179);
    v[Vak::W1B] = u(1000);
    v[Vak::B1B] = u(60);
    v[Vak::B4A] = u(50);
    v[Vak::B4B] = u(100);
    v[Vak::B5B] = u(300);
    v[Vak::B5G] = u(-1234);
    // The rates 19 and 6 are passed in. The star column compares 1a's 179 with 19 % of 1000 = 190
    // (off by 11), and 1b's 60 with 6 % of 1000 = 60.
    const OverzichtRegels r = AangifteRegelsVullen(v, u(19), u(6));
    // 39 lines, addressed by line and column, both counted from 1.
    QCOMPARE(r.aantal(), 39);
    QCOMPARE(r.tekst(2, 2), QStringLiteral("Belast met 19,00%"));
    QCOMPARE(r.tekst(3, 2), QStringLiteral("Belast met  6,00%"));
    QCOMPARE(r.tekst(2, 5), QStringLiteral("*"));   // 179 against 190
    QCOMPARE(r.tekst(3, 5), QString());             // 60 against 60
    // Amounts are right-aligned in 12 characters with a dot between thousands, for example seven
    // spaces before "1.000".
    QCOMPARE(r.tekst(2, 3), QStringLiteral("       1.000"));
    QCOMPARE(r.tekst(26, 1), QStringLiteral("5b"));
    QCOMPARE(r.tekst(26, 4), QStringLiteral("         450")); // 300 + 50 + 100, as the screen shows it
    QCOMPARE(r.tekst(33, 4), QStringLiteral("      -1.234"));
    QCOMPARE(r.tekst(35, 1), QStringLiteral("Bijzondere teruggaven"));
    QCOMPARE(r.tekst(39, 2), QStringLiteral("Wegens herrekening en andere correcties"));
    QCOMPARE(r.tekst(6, 4), QString()); // 1e: turnover only
}

void TstBtwAangifte::aangiftePrint()
{
    TestBoekhouding fx;
    aangifteKwartaal3(fx);
    MeldingScript meldingen;
    // Afdruk collects what the print function receives, so the text can be searched and the calls
    // counted.
    Afdruk afdruk;
    BtwPrint print;
    print.afdrukMoment = QDateTime(QDate(2024, 10, 15), QTime(9, 30));
    // The two dates are for the ICL listing, so the return print passes none.
    QCOMPARE(print.print(BtwPrint::Soort::Aangifte, 3, {}, {}, afdruk.functie()), BtwPrint::Uitkomst::Geprint);
    const QString dump = afdruk.model.tekstDump();
    QVERIFY2(dump.contains(QStringLiteral("Kwartaal: | 3")), qPrintable(dump));
    QVERIFY(dump.contains(QStringLiteral("Datum: | 30-09-2024")));
    QVERIFY(dump.contains(QStringLiteral("Administratie: | 17 Bakkerij De Korenschoof")));
    QVERIFY(dump.contains(QStringLiteral("Adres: | Dorpsstraat 12 8471 AB Wolvega")));
    QVERIFY(dump.contains(QStringLiteral("1a | Belast met 21,00% | 1.000 | 210")));
    QVERIFY(dump.contains(QStringLiteral("5b | Voorbelasting | 450")));
    QVERIFY(dump.contains(QStringLiteral("Datum: | 15-10-2024 09:30")));
    // OverzichtInGebruik is back to 0 after printing, and again after the refused print below.
    QCOMPARE(fx.waarde(QStringLiteral("SELECT OverzichtInGebruik FROM Controlebestand")).toInt(), 0);

    // Period 2 has no stored row, so the message is shown and logged and nothing is printed: keer
    // stays at 1.
    QCOMPARE(print.print(BtwPrint::Soort::Aangifte, 2, {}, {}, afdruk.functie()), BtwPrint::Uitkomst::NietAanwezig);
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Periode BTW-aangifte niet aanwezig")});
    QCOMPARE(fx.logboek().last(), QStringLiteral("Periode BTW-aangifte niet aanwezig"));
    QCOMPARE(afdruk.keer, 1);
    QCOMPARE(fx.waarde(QStringLiteral("SELECT OverzichtInGebruik FROM Controlebestand")).toInt(), 0);
}

void TstBtwAangifte::iclListing()
{
    TestBoekhouding fx;
    btwInstellingen(fx, QStringLiteral("K"));
    // Debtors with their VAT numbers: a Dutch number in upper case and in lower case, one with
    // none, and two foreign ones.
    const auto debiteur = [&fx](int nummer, const QVariant &btw) {
        fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", nummer}, {"Naam", QStringLiteral("D%1").arg(nummer)}, {"BTWNummer", btw}});
    };
    debiteur(1, QStringLiteral("NL123456782B01"));
    debiteur(2, QStringLiteral("BE0123456789"));
    debiteur(3, QStringLiteral("nl999999999b01"));
    debiteur(4, QVariant());
    debiteur(5, QStringLiteral("DE811907980"));
    const auto factuur = [&fx](int deb, int nummer, const QDate &datum, const char *bedrag) {
        fx.voegToe(QStringLiteral("DebiteurenFacturen"), {{"Debiteurennummer", deb}, {"Factuur", nummer}, {"Factuurdatum", datum},
                                                           {"Bedrag", QVariant::fromValue(eur(bedrag))}});
    };
    factuur(1, 1, QDate(2024, 3, 1), "500,00");
    factuur(2, 2, QDate(2024, 1, 1), "1000,00");   // the first day counts
    factuur(2, 3, QDate(2024, 12, 31), "250,40");  // and the last
    factuur(2, 4, QDate(2025, 1, 1), "99,00");     // after the range
    factuur(3, 5, QDate(2024, 5, 1), "70,00");
    factuur(4, 6, QDate(2024, 5, 1), "80,00");
    factuur(5, 7, QDate(2024, 6, 1), "2000,00");

    // Only invoices to debtors with a foreign number, dated within the range with both ends
    // included, count, grouped per number. That gives 1000 + 250,40 for the Belgian number and
    // 2000 for the German one. The Dutch numbers in either case and the debtor without a number
    // are left out.
    const OverzichtRegels r = ICLListingVullen(QDate(2024, 1, 1), QDate(2024, 12, 31));
    QCOMPARE(r.aantal(), 4);
    QCOMPARE(r.tekst(1, 1), QStringLiteral("BE0123456789"));
    QCOMPARE(r.tekst(1, 2), QStringLiteral("       1.250"));
    QCOMPARE(r.tekst(2, 1), QStringLiteral("DE811907980"));
    QCOMPARE(r.tekst(3, 1), QString());
    QCOMPARE(r.tekst(4, 1), QStringLiteral("Totaal"));
    QCOMPARE(r.tekst(4, 2), QStringLiteral("       3.250")); // 1.250,40 + 2.000,00

    MeldingScript meldingen;
    Afdruk afdruk;
    BtwPrint print;
    QCOMPARE(print.print(BtwPrint::Soort::ICLListing, 0, QDate(2024, 1, 1), QDate(2024, 12, 31), afdruk.functie()),
             BtwPrint::Uitkomst::Geprint);
    const QString dump = afdruk.model.tekstDump();
    QVERIFY2(dump.contains(QStringLiteral("BTW-nummer | Levering")), qPrintable(dump));
    QVERIFY(dump.contains(QStringLiteral("Totaal | 3.250")));
    QVERIFY(dump.contains(QStringLiteral("Valutasoort: | EUR")));
    // The period line shows the 0 passed in for the listing.
    QVERIFY(dump.contains(QStringLiteral("Periode: | 0")));
}

void TstBtwAangifte::printPeriode_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<int>("periode");
    // With 12 booking periods, 0, 12 and 62 are kept, 13 and 70 become 1, and text that is no
    // number becomes 0.
    QTest::newRow("70") << QStringLiteral("70") << 1;
    QTest::newRow("0") << QStringLiteral("0") << 0;
    QTest::newRow("62") << QStringLiteral("62") << 62;
    QTest::newRow("13") << QStringLiteral("13") << 1;
    QTest::newRow("12") << QStringLiteral("12") << 12;
    QTest::newRow("geen getal") << QStringLiteral("x") << 0;
}

void TstBtwAangifte::printPeriode()
{
    QFETCH(QString, tekst);
    QFETCH(int, periode);
    QCOMPARE(BtwPrint::PeriodeNormaliseren(tekst, 12), periode);
}

// The file run of quarter 3 as the VAT tab runs it, in a process of its own started
// by a test (the bookkeeping); it waits at most half a second for another workstation.
int kindDraaien(int argc, char **argv)
{
    // The application object gives the child its arguments, and the first one is the bookkeeping
    // file.
    QCoreApplication app(argc, argv);
    KindBoekhouding boek(app.arguments().value(1), 500);
    KindMeldingen meldingen(false);
    // The same call the file tests make. The outcome is reported to the parent as KLAAR followed
    // by the outcome's number.
    const BtwAangifteBestand::Uitkomst u = BtwAangifteBestand().maken(3, QDate(2024, 9, 30));
    KindMeldt(QStringLiteral("KLAAR %1").arg(int(u)));
    return 0;
}

NORVEK_TEST_MET_KIND_MAIN(TstBtwAangifte, kindDraaien)
#include "tst_btwaangifte.moc"
