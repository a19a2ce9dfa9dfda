/*
 * Checks how a period calendar turns period numbers into dates and into the lines of a period
 * list. The helper builds a 2024 calendar of monthly periods plus six history years, and most
 * tests differ only in the maximum period they give it. `PeriodeDatum` is checked for regular
 * periods (0 to 14), history periods (61 to 66) and the numbers that fall back to the begin of
 * period 1. `VulPeriodeLijst` is checked for its length and line format, and `uitRecord` for
 * reading dates of mixed types from a field lookup.
 */
#include "common/PeriodeKalender.h"

#include <QHash>
#include <QTest>

namespace {

// A calendar year in `maximum` monthly periods, with six earlier years of history.
PeriodeKalender kalender2024(int maximum)
{
    PeriodeKalender k;
    k.Maximumperiode = maximum;
    for (int p = 1; p <= 14; ++p) {
        // Periods 13 and 14 keep null dates, so any period set beyond 12 shows as empty rather
        // than as a month.
        if (p > 12)
            continue;
        // The arrays are indexed by the period number itself; slot 0 is never filled.
        k.Begindatum[size_t(p)] = QDate(2024, p, 1);
        k.Einddatum[size_t(p)] = QDate(2024, p, 1).addMonths(1).addDays(-1);
    }
    for (int h = 0; h < 6; ++h) {
        // History slot h holds year 2023 - h, so slot 0 answers period 61 (2023) and slot 5
        // answers period 66 (2018).
        k.BegindatumHistorie[size_t(h)] = QDate(2023 - h, 1, 1);
        k.EinddatumHistorie[size_t(h)] = QDate(2023 - h, 12, 31);
    }
    return k;
}

} // namespace

class TstPeriodeKalender : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void periodeDatum_data();
    void periodeDatum();
    void lijstLengte_data();
    void lijstLengte();
    void lijstRegels();
    void legeDatums();
    void uitRecord();
};

void TstPeriodeKalender::periodeDatum_data()
{
    QTest::addColumn<int>("periode");
    QTest::addColumn<bool>("einde");
    QTest::addColumn<QDate>("datum");
    QTest::newRow("0 begin") << 0 << false << QDate(2024, 1, 1);
    QTest::newRow("0 end gives the begin of period 1") << 0 << true << QDate(2024, 1, 1);
    QTest::newRow("1 end") << 1 << true << QDate(2024, 1, 31);
    QTest::newRow("2 end in leap year") << 2 << true << QDate(2024, 2, 29);
    QTest::newRow("12 begin") << 12 << false << QDate(2024, 12, 1);
    // Period 14 lies beyond this calendar's maximum of 12, yet it yields a null date instead of
    // the fallback; only numbers outside 0..14 and 61..66 fall back.
    QTest::newRow("14 unused") << 14 << true << QDate();
    QTest::newRow("15 gives begin of period 1") << 15 << true << QDate(2024, 1, 1);
    QTest::newRow("60 gives begin of period 1") << 60 << false << QDate(2024, 1, 1);
    QTest::newRow("61 begin") << 61 << false << QDate(2023, 1, 1);
    QTest::newRow("61 end") << 61 << true << QDate(2023, 12, 31);
    QTest::newRow("66 end") << 66 << true << QDate(2018, 12, 31);
    QTest::newRow("67 gives begin of period 1") << 67 << true << QDate(2024, 1, 1);
    QTest::newRow("negative gives begin of period 1") << -1 << true << QDate(2024, 1, 1);
}

void TstPeriodeKalender::periodeDatum()
{
    QFETCH(int, periode);
    QFETCH(bool, einde);
    QFETCH(QDate, datum);
    QCOMPARE(PeriodeDatum(kalender2024(12), periode, einde), datum);
}

void TstPeriodeKalender::lijstLengte_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("regels");
    // The line count is 1 (period 00) + the number of periods + 6 history lines: 12 gives 19.
    QTest::newRow("twelve periods") << 12 << 19;
    QTest::newRow("one period") << 1 << 8;
    QTest::newRow("zero gives period 01") << 0 << 8;
    QTest::newRow("negative gives period 01") << -3 << 8;
    QTest::newRow("thirteen") << 13 << 20;
    // A maximum above 14 is capped at 14: 1 + 14 + 6 = 21.
    QTest::newRow("twenty gives fourteen periods") << 20 << 21;
}

void TstPeriodeKalender::lijstLengte()
{
    QFETCH(int, maximum);
    QFETCH(int, regels);
    const QStringList lijst = VulPeriodeLijst(kalender2024(maximum));
    QCOMPARE(lijst.size(), regels);
    // Every line starts with the two-digit period, in order, ending with 61..66.
    const int perioden = regels - 7;
    for (int i = 0; i < lijst.size(); ++i) {
        const int verwacht = i <= perioden ? i : 61 + (i - perioden - 1);
        QCOMPARE(lijst.at(i).left(2).toInt(), verwacht);
        QCOMPARE(lijst.at(i).mid(2, 2), QStringLiteral(": "));
    }
}

void TstPeriodeKalender::lijstRegels()
{
    const QStringList lijst = VulPeriodeLijst(kalender2024(12));
    // Period 00 has no dates of its own and shows the begin of period 1; dates are written
    // dd-MM-yyyy.
    QCOMPARE(lijst.at(0), QStringLiteral("00: Beginbalans per 01-01-2024"));
    QCOMPARE(lijst.at(1), QStringLiteral("01: 01-01-2024 t/m 31-01-2024"));
    QCOMPARE(lijst.at(12), QStringLiteral("12: 01-12-2024 t/m 31-12-2024"));
    QCOMPARE(lijst.at(13), QStringLiteral("61: 01-01-2023 t/m 31-12-2023"));
    QCOMPARE(lijst.at(18), QStringLiteral("66: 01-01-2018 t/m 31-12-2018"));
}

void TstPeriodeKalender::legeDatums()
{
    // A new bookkeeping's control record: nothing filled in yet.
    const QStringList lijst = VulPeriodeLijst(PeriodeKalender());
    // Eight lines means 00, 01 and 61..66, so a calendar with nothing filled in still lists one
    // period.
    QCOMPARE(lijst.size(), 8);
    QCOMPARE(lijst.at(0), QStringLiteral("00: Beginbalans per "));
    QCOMPARE(lijst.at(1), QStringLiteral("01:  t/m "));
    QCOMPARE(lijst.at(2), QStringLiteral("61:  t/m "));
    // Periods beyond the dates that are filled are listed empty too.
    const QStringList veertien = VulPeriodeLijst(kalender2024(14));
    QCOMPARE(veertien.at(14), QStringLiteral("14:  t/m "));
}

void TstPeriodeKalender::uitRecord()
{
    QHash<QString, QVariant> record;
    record.insert(QStringLiteral("Maximumperiode"), 4);
    record.insert(QStringLiteral("Begindatum01"), QStringLiteral("2024-01-01"));
    record.insert(QStringLiteral("Einddatum01"), QDate(2024, 3, 31));
    // The lookup accepts ISO strings, `QDate` and `QDateTime` values; field names carry a
    // two-digit period suffix.
    record.insert(QStringLiteral("Begindatum04"), QDateTime(QDate(2024, 10, 1), QTime(0, 0)));
    record.insert(QStringLiteral("Einddatum66"), QStringLiteral("2018-12-31"));
    record.insert(QStringLiteral("Begindatum02"), QStringLiteral("geen datum"));
    // Fields missing from the hash come back as empty `QVariant`s, which leave those dates
    // invalid.
    const PeriodeKalender k = PeriodeKalender::uitRecord([&](const QString &veld) { return record.value(veld); });
    QCOMPARE(k.Maximumperiode, 4);
    QCOMPARE(PeriodeDatum(k, 1, false), QDate(2024, 1, 1));
    QCOMPARE(PeriodeDatum(k, 1, true), QDate(2024, 3, 31));
    QCOMPARE(PeriodeDatum(k, 4, false), QDate(2024, 10, 1));
    QCOMPARE(PeriodeDatum(k, 66, true), QDate(2018, 12, 31));
    // The unparsable "geen datum" leaves period 2 without a begin date instead of failing the
    // read.
    QVERIFY(!PeriodeDatum(k, 2, false).isValid());
    QVERIFY(!PeriodeDatum(k, 61, false).isValid());
    // Only the maximum of 4 shapes the list, so the record gives 1 + 4 + 6 = 11 lines.
    QCOMPARE(VulPeriodeLijst(k).size(), 1 + 4 + 6);
}

QTEST_GUILESS_MAIN(TstPeriodeKalender)
#include "tst_periodekalender.moc"
