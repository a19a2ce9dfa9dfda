/*
 * Table-driven Qt tests fix how StandFormaat turns numbers into text with a comma as decimal mark
 * and a point between groups of three. FormatFloat follows a pattern of # and 0 digits, a , for
 * grouping, a . for the decimal place and literal text. FormatN takes a width and a number of
 * decimals, and VastePunt gives the plain fixed-point form behind them. Each formatter is run both
 * on a double and on a Currency built from ten-thousandths. The rows expect halves to round away
 * from zero and a value that rounds to zero to lose its minus sign.
 */
#include "common/StandFormaat.h"

#include <QTest>

#include <limits>

class TstStandFormaat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void formatFloat_data();
    void formatFloat();
    void formatFloatBedrag_data();
    void formatFloatBedrag();
    void formatN_data();
    void formatN();
    void formatNBedrag_data();
    void formatNBedrag();
    void vastePunt_data();
    void vastePunt();
};

void TstStandFormaat::formatFloat_data()
{
    QTest::addColumn<QString>("patroon");
    QTest::addColumn<double>("waarde");
    QTest::addColumn<QString>("tekst");
    // In the pattern, # is an optional digit and 0 a required one; digits beyond the pattern are
    // never dropped, and # alone prints nothing for 0.
    QTest::newRow("whole, rounded") << "#####0" << 42.5 << "43";
    QTest::newRow("whole, zero") << "#####0" << 0.0 << "0";
    QTest::newRow("whole, more digits than places") << "#0" << 1234567.0 << "1234567";
    QTest::newRow("whole, negative") << "####0" << -17.4 << "-17";
    QTest::newRow("only optional digit, zero") << "#" << 0.0 << "";
    QTest::newRow("only optional digit") << "#" << 7.0 << "7";
    // A , in the pattern switches on grouping with a point, and the . becomes a comma in the
    // output: 1234567.891 gives 1.234.567,89.
    QTest::newRow("grouped amount") << "##,###,##0.00" << 1234567.891 << "1.234.567,89";
    QTest::newRow("grouped small amount") << "##,###,##0.00" << 0.5 << "0,50";
    QTest::newRow("grouped negative") << "##,###,##0.00" << -1234.5 << "-1.234,50";
    QTest::newRow("grouped beyond the places") << "##,###,##0.00" << 123456789012.0 << "123.456.789.012,00";
    QTest::newRow("grouped three digits") << "###,###,##0.00" << 999.999 << "1.000,00";
    QTest::newRow("grouped wider pattern") << "##,###,###,##0.00" << 1e9 << "1.000.000.000,00";
    QTest::newRow("edit format, no grouping") << "#######0.00" << 1234567.5 << "1234567,50";
    QTest::newRow("percentage") << "##0.00" << 21.0 << "21,00";
    QTest::newRow("percentage half away from zero") << "##0.00" << 2.675 << "2,68";
    QTest::newRow("negative half away from zero") << "##0.00" << -0.125 << "-0,13";
    QTest::newRow("rounds to zero without sign") << "##0.00" << -0.001 << "0,00";
    QTest::newRow("factor four decimals") << "0.0000" << 2.20371 << "2,2037";
    QTest::newRow("optional decimals dropped") << "0.##" << 2.5 << "2,5";
    QTest::newRow("optional decimals all zero") << "0.##" << 2.0 << "2";
    // With # before the decimal place no integer digit is required, so 0.5 prints as ,50.
    QTest::newRow("no integer digit required") << "#.00" << 0.5 << ",50";
    QTest::newRow("required integer digits") << "000" << 5.0 << "005";
    QTest::newRow("grouping padded zeros") << "000,000" << 5.0 << "000.005";
    QTest::newRow("literal text around") << "0.00 %" << 12.345 << "12,35 %";
    QTest::newRow("quoted literal") << "'EUR '0.00" << 1.0 << "EUR 1,00";
    QTest::newRow("huge value") << "#0" << 1e20 << "100000000000000000000";
    QTest::newRow("tiny value") << "0.00" << 1e-300 << "0,00";
    // Infinity and NaN come out as INF and NAN whatever the pattern.
    QTest::newRow("infinity") << "#0" << std::numeric_limits<double>::infinity() << "INF";
    QTest::newRow("nan") << "#0" << std::numeric_limits<double>::quiet_NaN() << "NAN";
}

void TstStandFormaat::formatFloat()
{
    QFETCH(QString, patroon);
    QFETCH(double, waarde);
    QFETCH(QString, tekst);
    QCOMPARE(FormatFloat(patroon, waarde), tekst);
}

void TstStandFormaat::formatFloatBedrag_data()
{
    QTest::addColumn<QString>("patroon");
    QTest::addColumn<qlonglong>("raw");
    QTest::addColumn<QString>("tekst");
    // raw counts ten-thousandths, so 12345678900 is 1234567.89, and 1234565650 is 123456.565,
    // which rounds up to 123456,57.
    QTest::newRow("grouped") << "##,###,##0.00" << 12345678900LL << "1.234.567,89";
    QTest::newRow("half away from zero") << "##,###,##0.00" << 1234565650LL << "123.456,57";
    QTest::newRow("negative half away from zero") << "##,###,##0.00" << -50LL << "-0,01";
    // -49 is -0.0049, below half a cent, so it rounds to zero and loses its sign.
    QTest::newRow("below half a cent") << "##,###,##0.00" << -49LL << "0,00";
    QTest::newRow("whole euros") << "#####0" << 1234500LL << "123";
    // The qlonglong maximum is 922337203685477.5807 and rounds to ,58; the minimum, ending in
    // 5808, prints the same digits with a minus sign.
    QTest::newRow("largest amount") << "###,###,##0.00" << std::numeric_limits<qlonglong>::max()
                                    << "922.337.203.685.477,58";
    QTest::newRow("smallest amount") << "###,###,##0.00" << std::numeric_limits<qlonglong>::min()
                                     << "-922.337.203.685.477,58";
    QTest::newRow("more decimals than kept") << "0.000000" << 15000LL << "1,500000";
}

void TstStandFormaat::formatFloatBedrag()
{
    QFETCH(QString, patroon);
    QFETCH(qlonglong, raw);
    QFETCH(QString, tekst);
    QCOMPARE(FormatFloat(patroon, Currency::fromRaw(raw)), tekst);
}

void TstStandFormaat::formatN_data()
{
    QTest::addColumn<int>("breedte");
    QTest::addColumn<int>("decimalen");
    QTest::addColumn<double>("waarde");
    QTest::addColumn<QString>("tekst");
    // The result is right-justified to the width and never cut: 1234567 at width 5 still takes 12
    // characters.
    QTest::newRow("%12.2n") << 12 << 2 << -1234.5 << "   -1.234,50";
    QTest::newRow("%12.0n") << 12 << 0 << 1234.5 << "       1.235";
    QTest::newRow("%14.0n negative") << 14 << 0 << -1234567.5 << "    -1.234.568";
    QTest::newRow("%6.2n rate") << 6 << 2 << 21.0 << " 21,00";
    QTest::newRow("%5.2n rate") << 5 << 2 << 6.0 << " 6,00";
    QTest::newRow("wider than width") << 5 << 2 << 1234567.0 << "1.234.567,00";
    QTest::newRow("zero") << 12 << 2 << 0.0 << "        0,00";
    QTest::newRow("rounds to zero without sign") << 6 << 2 << -0.004 << "  0,00";
}

void TstStandFormaat::formatN()
{
    QFETCH(int, breedte);
    QFETCH(int, decimalen);
    QFETCH(double, waarde);
    QFETCH(QString, tekst);
    QCOMPARE(FormatN(breedte, decimalen, waarde), tekst);
    // An amount that holds the same value formats the same.
    QCOMPARE(FormatN(breedte, decimalen, Currency::fromDouble(waarde)), tekst);
}

// Amounts in ten-thousandths, where the rounding to the shown decimals decides.
void TstStandFormaat::formatNBedrag_data()
{
    QTest::addColumn<int>("breedte");
    QTest::addColumn<int>("decimalen");
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<QString>("tekst");
    // 1250 ten-thousandths is 0.125, exactly half a cent, so it rounds up to 0,13, while 1249
    // rounds down.
    QTest::newRow("half a cent up") << 12 << 2 << qint64(1250) << "        0,13";
    QTest::newRow("just below half") << 12 << 2 << qint64(1249) << "        0,12";
    QTest::newRow("negative half away from zero") << 12 << 2 << qint64(-1250) << "       -0,13";
    QTest::newRow("negative to zero") << 12 << 2 << qint64(-49) << "        0,00";
    // 9999995 is 999.9995; rounding carries through every digit to 1000.00, which then gains a
    // group separator.
    QTest::newRow("carries into thousands") << 12 << 2 << qint64(9999995) << "    1.000,00";
    QTest::newRow("four decimals") << 10 << 4 << qint64(-12345678) << "-1.234,5678";
    QTest::newRow("no decimals") << 0 << 0 << qint64(15000) << "2";
    QTest::newRow("largest") << 12 << 2 << std::numeric_limits<qint64>::max() << "922.337.203.685.477,58";
    QTest::newRow("smallest") << 12 << 2 << std::numeric_limits<qint64>::min() + 1 << "-922.337.203.685.477,58";
}

void TstStandFormaat::formatNBedrag()
{
    QFETCH(int, breedte);
    QFETCH(int, decimalen);
    QFETCH(qint64, raw);
    QFETCH(QString, tekst);
    QCOMPARE(FormatN(breedte, decimalen, Currency::fromRaw(raw)), tekst);
    // FormatN on an amount must equal VastePunt with comma and point, right-justified to the
    // width, which ties the two formatters together.
    QCOMPARE(FormatN(breedte, decimalen, Currency::fromRaw(raw)), VastePunt(Currency::fromRaw(raw), decimalen, u',', u'.').rightJustified(breedte));
}

void TstStandFormaat::vastePunt_data()
{
    QTest::addColumn<double>("waarde");
    QTest::addColumn<int>("decimalen");
    QTest::addColumn<QString>("tekst");
    QTest::newRow("comma") << -1234.567 << 2 << "-1234,57";
    QTest::newRow("carry through nines") << 999.995 << 2 << "1000,00";
    QTest::newRow("carry into new digit") << 9.5 << 0 << "10";
    QTest::newRow("shortest decimal form 0.1+0.2") << 0.1 + 0.2 << 16 << "0,3000000000000000";
    // 1.005 is stored just below 1.005 in binary, yet the row expects 1,01, so the rounding
    // follows the written decimal value rather than the exact binary one.
    QTest::newRow("half from below binary") << 1.005 << 2 << "1,01";
    // A negative number of decimals is handled as zero: 2.5 gives 3.
    QTest::newRow("negative decimals as none") << 2.5 << -3 << "3";
    QTest::newRow("small fraction") << 0.000123 << 5 << "0,00012";
}

void TstStandFormaat::vastePunt()
{
    QFETCH(double, waarde);
    QFETCH(int, decimalen);
    QFETCH(QString, tekst);
    QCOMPARE(VastePunt(waarde, decimalen), tekst);
}

QTEST_GUILESS_MAIN(TstStandFormaat)
#include "tst_standformaat.moc"
