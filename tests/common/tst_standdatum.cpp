/*
 * Table-driven Qt tests pin down the date helpers from StandDatum: splitting a QDate into day,
 * month, year and weekday, finding the first day of its month and year, leap years, month lengths,
 * and stepping a date a month or a year forward or back. Each test slot pairs with a _data slot
 * that fills named columns. QTest runs the test once per row and fetches the columns by the same
 * names and types. A last slot checks that an invalid QDate gives zero or another invalid date
 * instead of a real value.
 */
#include "common/StandDatum.h"

#include <QTest>

class TstStandDatum : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ontleden_data();
    void ontleden();
    void schrikkeljaar_data();
    void schrikkeljaar();
    void dagenInMaand_data();
    void dagenInMaand();
    void maandLater_data();
    void maandLater();
    void maandEerder_data();
    void maandEerder();
    void jaarStap_data();
    void jaarStap();
    void ongeldigeDatum();
};

void TstStandDatum::ontleden_data()
{
    QTest::addColumn<QDate>("datum");
    QTest::addColumn<int>("dag");
    QTest::addColumn<int>("maand");
    QTest::addColumn<int>("jaar");
    // The rows expect weekdays numbered Monday 1 to Sunday 7, so 9 June 2024, a Sunday, gives 7.
    QTest::addColumn<int>("weekdag");
    QTest::addColumn<QDate>("beginMaand");
    QTest::addColumn<QDate>("beginJaar");
    QTest::newRow("sunday") << QDate(2024, 6, 9) << 9 << 6 << 2024 << 7 << QDate(2024, 6, 1) << QDate(2024, 1, 1);
    QTest::newRow("monday") << QDate(2024, 6, 10) << 10 << 6 << 2024 << 1 << QDate(2024, 6, 1) << QDate(2024, 1, 1);
    QTest::newRow("leap day") << QDate(2012, 2, 29) << 29 << 2 << 2012 << 3 << QDate(2012, 2, 1) << QDate(2012, 1, 1);
}

void TstStandDatum::ontleden()
{
    QFETCH(QDate, datum);
    QFETCH(int, dag);
    QFETCH(int, maand);
    QFETCH(int, jaar);
    QFETCH(int, weekdag);
    QFETCH(QDate, beginMaand);
    QFETCH(QDate, beginJaar);
    QCOMPARE(DagVanDatum(datum), dag);
    QCOMPARE(MaandVanDatum(datum), maand);
    QCOMPARE(JaarVanDatum(datum), jaar);
    QCOMPARE(WeekdagVanDatum(datum), weekdag);
    QCOMPARE(BegindatumMaand(datum), beginMaand);
    QCOMPARE(BegindatumJaar(datum), beginJaar);
}

void TstStandDatum::schrikkeljaar_data()
{
    QTest::addColumn<int>("jaar");
    QTest::addColumn<bool>("schrikkel");
    // 1900 and 2100 are divisible by 100 but not by 400, so they are common years; 2000 is
    // divisible by 400 and is a leap year.
    QTest::newRow("1900") << 1900 << false;
    QTest::newRow("2000") << 2000 << true;
    QTest::newRow("2012") << 2012 << true;
    QTest::newRow("2013") << 2013 << false;
    QTest::newRow("2100") << 2100 << false;
}

void TstStandDatum::schrikkeljaar()
{
    QFETCH(int, jaar);
    QFETCH(bool, schrikkel);
    QCOMPARE(Schrikkeljaar(jaar), schrikkel);
}

void TstStandDatum::dagenInMaand_data()
{
    QTest::addColumn<QDate>("datum");
    QTest::addColumn<int>("dagen");
    QTest::newRow("february common year") << QDate(2011, 2, 10) << 28;
    QTest::newRow("february leap year") << QDate(2012, 2, 10) << 29;
    QTest::newRow("february 1900") << QDate(1900, 2, 1) << 28;
    QTest::newRow("april") << QDate(2011, 4, 30) << 30;
    QTest::newRow("december") << QDate(2011, 12, 1) << 31;
}

void TstStandDatum::dagenInMaand()
{
    QFETCH(QDate, datum);
    QFETCH(int, dagen);
    QCOMPARE(DagenInMaand(datum), dagen);
    // The DagenPerMaand table is indexed by month number 1 to 12 and holds 28 for February
    // whatever the year, so only DagenInMaand accounts for leap years; for every other month the
    // two must agree.
    QCOMPARE(DagenPerMaand[datum.month()], datum.month() == 2 ? 28 : dagen);
}

void TstStandDatum::maandLater_data()
{
    QTest::addColumn<QDate>("datum");
    QTest::addColumn<QDate>("later");
    // When the target month is shorter, the day is clamped to its last day: 31 January 2011
    // becomes 28 February, and in 2012 it becomes 29 February.
    QTest::newRow("31 january 2011") << QDate(2011, 1, 31) << QDate(2011, 2, 28);
    QTest::newRow("31 january 2012") << QDate(2012, 1, 31) << QDate(2012, 2, 29);
    QTest::newRow("29 january 2011") << QDate(2011, 1, 29) << QDate(2011, 2, 28);
    QTest::newRow("28 january 2011") << QDate(2011, 1, 28) << QDate(2011, 2, 28);
    QTest::newRow("30 november") << QDate(2011, 11, 30) << QDate(2011, 12, 30);
    // December rolls over into January of the next year.
    QTest::newRow("31 december") << QDate(2011, 12, 31) << QDate(2012, 1, 31);
    QTest::newRow("31 march") << QDate(2011, 3, 31) << QDate(2011, 4, 30);
    QTest::newRow("29 february") << QDate(2012, 2, 29) << QDate(2012, 3, 29);
    QTest::newRow("15 february") << QDate(2011, 2, 15) << QDate(2011, 3, 15);
}

void TstStandDatum::maandLater()
{
    QFETCH(QDate, datum);
    QFETCH(QDate, later);
    QCOMPARE(DatumMaandLater(datum), later);
}

void TstStandDatum::maandEerder_data()
{
    QTest::addColumn<QDate>("datum");
    QTest::addColumn<QDate>("eerder");
    QTest::newRow("31 march common year") << QDate(2011, 3, 31) << QDate(2011, 2, 28);
    QTest::newRow("31 march leap year") << QDate(2012, 3, 31) << QDate(2012, 2, 29);
    QTest::newRow("15 march") << QDate(2011, 3, 15) << QDate(2011, 2, 15);
    QTest::newRow("31 may") << QDate(2011, 5, 31) << QDate(2011, 4, 30);
    // January steps back into December of the year before.
    QTest::newRow("15 january") << QDate(2011, 1, 15) << QDate(2010, 12, 15);
    QTest::newRow("1 march") << QDate(2011, 3, 1) << QDate(2011, 2, 1);
}

void TstStandDatum::maandEerder()
{
    QFETCH(QDate, datum);
    QFETCH(QDate, eerder);
    QCOMPARE(DatumMaandEerder(datum), eerder);
}

void TstStandDatum::jaarStap_data()
{
    QTest::addColumn<QDate>("datum");
    QTest::addColumn<QDate>("later");
    QTest::addColumn<QDate>("eerder");
    // A leap day has no match in the neighbouring years, so both directions land on 28 February.
    QTest::newRow("leap day") << QDate(2012, 2, 29) << QDate(2013, 2, 28) << QDate(2011, 2, 28);
    QTest::newRow("28 february into leap year") << QDate(2011, 2, 28) << QDate(2012, 2, 28) << QDate(2010, 2, 28);
    QTest::newRow("ordinary day") << QDate(2011, 7, 15) << QDate(2012, 7, 15) << QDate(2010, 7, 15);
    QTest::newRow("year end") << QDate(2011, 12, 31) << QDate(2012, 12, 31) << QDate(2010, 12, 31);
}

void TstStandDatum::jaarStap()
{
    QFETCH(QDate, datum);
    QFETCH(QDate, later);
    QFETCH(QDate, eerder);
    QCOMPARE(DatumJaarLater(datum), later);
    QCOMPARE(DatumJaarEerder(datum), eerder);
}

void TstStandDatum::ongeldigeDatum()
{
    // A default-constructed QDate is invalid, and the helpers answer it with 0 or with another
    // invalid date rather than a day of some real date.
    const QDate leeg;
    QCOMPARE(DagVanDatum(leeg), 0);
    QCOMPARE(DagenInMaand(leeg), 0);
    QVERIFY(!DatumMaandLater(leeg).isValid());
    QVERIFY(!DatumMaandEerder(leeg).isValid());
    QVERIFY(!DatumJaarLater(leeg).isValid());
    QVERIFY(!BegindatumMaand(leeg).isValid());
}

QTEST_GUILESS_MAIN(TstStandDatum)
#include "tst_standdatum.moc"
