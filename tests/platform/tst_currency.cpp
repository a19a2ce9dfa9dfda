/*
 * Checks Currency, a fixed-point amount held as a 64-bit count of ten-thousandths, so that raw
 * 10000 is 1,00. Text is read either Dutch-style, with a decimal comma and optional dot grouping,
 * or plain, with a decimal point. parseBereik checks that ParseError tells an out-of-range number
 * apart from text that is not a number. Further tests compare three ways of rounding to cents,
 * Dutch and plain formatting, and conversion from double and QVariant. Arithmetic checks sums, a
 * rate product and mulDiv, including how it breaks ties and what it does with a zero divisor.
 */
#include "platform/db/Currency.h"

#include <QTest>

class TstCurrency : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void parseBereik_data();
    void parseBereik();
    void rounding_data();
    void rounding();
    void format_data();
    void format();
    void fromDouble_data();
    void fromDouble();
    void arithmetic();
    void fromVariant();
};

void TstCurrency::parse_data()
{
    // The columns are the text, whether parseDutch or parsePlain reads it, whether parseDutch
    // accepts dot grouping, whether a value results, and the expected raw ten-thousandths.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("dutch");
    QTest::addColumn<bool>("grouping");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qlonglong>("raw");

    QTest::newRow("dutch decimals") << "1234,56" << true << false << true << 12345600LL;
    QTest::newRow("negative") << "-0,5" << true << false << true << -5000LL;
    QTest::newRow("plus sign") << "+7" << true << false << true << 70000LL;
    QTest::newRow("blanks around") << "  12  " << true << false << true << 120000LL;
    QTest::newRow("only comma part") << ",25" << true << false << true << 2500LL;
    QTest::newRow("trailing comma") << "5," << true << false << true << 50000LL;
    // Without the grouping flag, a dot in Dutch text is refused outright rather than skipped.
    QTest::newRow("grouping refused") << "1.234,56" << true << false << false << 0LL;
    QTest::newRow("grouping allowed") << "1.234,56" << true << true << true << 12345600LL;
    // In Dutch mode a point is never a decimal sign, so "12.5" is refused, while parsePlain reads
    // the same text as 12,5, which is raw 125000.
    QTest::newRow("point in dutch") << "12.5" << true << false << false << 0LL;
    QTest::newRow("plain point") << "12.5" << false << false << true << 125000LL;
    // A fifth decimal is rounded half to even: 0,00005 is raw 0,5 and goes to 0; 0,00015 is raw
    // 1,5 and goes to 2; 1,23456 is raw 12345,6 and goes to 12346.
    QTest::newRow("five decimals tie to even down") << "0,00005" << true << false << true << 0LL;
    QTest::newRow("five decimals tie to even up") << "0,00015" << true << false << true << 2LL;
    QTest::newRow("five decimals above tie") << "1,23456" << true << false << true << 12346LL;
    // What a conversion through double or Qt would read is no amount here.
    QTest::newRow("exponent") << "1E3" << true << false << false << 0LL;
    QTest::newRow("exponent e5") << "1e5" << true << false << false << 0LL;
    QTest::newRow("exponent plain") << "1e5" << false << false << false << 0LL;
    QTest::newRow("exponent with sign") << "1,5e+2" << true << false << false << 0LL;
    QTest::newRow("exponent negative") << "25E-2" << true << false << false << 0LL;
    QTest::newRow("exponent grouped") << "1.000e3" << true << true << false << 0LL;
    QTest::newRow("hex") << "0x10" << true << false << false << 0LL;
    QTest::newRow("hex plain") << "0x1p3" << false << false << false << 0LL;
    QTest::newRow("inf") << "inf" << true << false << false << 0LL;
    QTest::newRow("infinity") << "-Infinity" << false << false << false << 0LL;
    QTest::newRow("nan") << "nan" << true << false << false << 0LL;
    QTest::newRow("NaN plain") << "NaN" << false << false << false << 0LL;
    QTest::newRow("empty") << "" << true << false << false << 0LL;
    QTest::newRow("blank") << "   " << true << false << false << 0LL;
    QTest::newRow("letters") << "1x" << true << false << false << 0LL;
    QTest::newRow("sign only") << "-" << true << false << false << 0LL;
    QTest::newRow("two commas") << "1,2,3" << true << false << false << 0LL;
    // Twenty digits of units times 10000 lies far beyond qint64, so no value results.
    QTest::newRow("overflow") << "99999999999999999999" << true << false << false << 0LL;
    // The largest readable amount is exactly qint64's maximum, 9223372036854775807 raw.
    QTest::newRow("largest") << "922337203685477,5807" << true << false << true << 9223372036854775807LL;
    // Trailing zeros beyond four decimals are accepted however many there are, because they leave
    // the value unchanged; forty ones in parseBereik are refused instead.
    QTest::newRow("long zero fraction") << "1,000000000000000000000000000000000000000000" << true << false << true << 10000LL;
    // Blanks are trimmed only at the ends, as the "blanks around" row shows, so a blank between
    // digits makes the text unreadable.
    QTest::newRow("inner blank") << "1 000" << true << false << false << 0LL;
}

void TstCurrency::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, dutch);
    QFETCH(bool, grouping);
    QFETCH(bool, ok);
    QFETCH(qlonglong, raw);
    // The grouping flag matters only to parseDutch, and parsePlain takes no such option.
    const auto c = dutch ? Currency::parseDutch(text, grouping) : Currency::parsePlain(text);
    QCOMPARE(c.has_value(), ok);
    // The raw 0 in failing rows is never compared.
    if (ok)
        QCOMPARE(c->raw(), raw);
}

void TstCurrency::parseBereik_data()
{
    // A number beyond the range is told apart from text that is no number, so that a
    // reader can refuse it instead of storing 0 or another value.
    using E = Currency::ParseError;
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("error");
    QTest::addColumn<qlonglong>("raw");
    // The smallest amount is the negated largest: "one below" would be qint64's minimum but is
    // OutOfRange, which is why negating and taking abs at the end of parseBereik cannot overflow.
    QTest::newRow("largest") << "922337203685477,5807" << int(E::None) << qlonglong(Currency::max().raw());
    QTest::newRow("smallest") << "-922337203685477,5807" << int(E::None) << qlonglong(Currency::min().raw());
    QTest::newRow("one above") << "922337203685477,5808" << int(E::OutOfRange) << 0LL;
    QTest::newRow("one below") << "-922337203685477,5808" << int(E::OutOfRange) << 0LL;
    // 922337203685477,58075 is raw 9223372036854775807,5, which half-to-even rounding takes to
    // …808, so it is out of range.
    QTest::newRow("rounded above") << "922337203685477,58075" << int(E::OutOfRange) << 0LL;
    // Fifteen nines of units is about 9,99·10^18 raw, above the maximum of about 9,22·10^18.
    QTest::newRow("fifteen nines") << "999999999999999" << int(E::OutOfRange) << 0LL;
    QTest::newRow("forty digits") << QString(40, u'9') << int(E::OutOfRange) << 0LL;
    // An exponent makes no number, however large the value it would give.
    QTest::newRow("exponent above") << "9,223373E14" << int(E::NotANumber) << 0LL;
    QTest::newRow("huge exponent") << "1E500" << int(E::NotANumber) << 0LL;
    QTest::newRow("tiny exponent") << "1E-500" << int(E::NotANumber) << 0LL;
    QTest::newRow("letters") << "12a" << int(E::NotANumber) << 0LL;
    // Forty nonzero decimals are reported as NotANumber rather than rounded, unlike the long zero
    // fraction in parse_data.
    QTest::newRow("long fraction") << "0," + QString(40, u'1') << int(E::NotANumber) << 0LL;
}

void TstCurrency::parseBereik()
{
    QFETCH(QString, text);
    QFETCH(int, error);
    QFETCH(qlonglong, raw);
    Currency::ParseError e = Currency::ParseError::None;
    // The error is written through the pointer, so the check can show which kind of failure
    // occurred.
    const auto c = Currency::parseDutch(text, false, &e);
    QCOMPARE(int(e), error);
    QCOMPARE(c.has_value(), error == int(Currency::ParseError::None));
    if (c)
        QCOMPARE(c->raw(), raw);
    // Every amount read can be negated and made absolute.
    if (c)
        QCOMPARE((-*c).abs(), c->abs());
}

void TstCurrency::rounding_data()
{
    QTest::addColumn<qlonglong>("raw");
    QTest::addColumn<qlonglong>("truncated");
    QTest::addColumn<qlonglong>("halfEven");
    QTest::addColumn<qlonglong>("halfAway");

    // The columns are raw, the value truncated toward zero to cents, the value rounded half to
    // even, and the value rounded half away from zero; 0,125 gives 1200, 1200 and 1300, while
    // 0,135 gives 1300, 1400 and 1400 because 14 is the even neighbour.
    QTest::newRow("2,999") << 29990LL << 29900LL << 30000LL << 30000LL;
    QTest::newRow("-2,999") << -29990LL << -29900LL << -30000LL << -30000LL;
    QTest::newRow("0,125") << 1250LL << 1200LL << 1200LL << 1300LL;
    QTest::newRow("0,135") << 1350LL << 1300LL << 1400LL << 1400LL;
    QTest::newRow("-0,125") << -1250LL << -1200LL << -1200LL << -1300LL;
    // Just above the tie, both rounding modes go up, and only truncation stays at 0,12.
    QTest::newRow("0,1251") << 1251LL << 1200LL << 1300LL << 1300LL;
    QTest::newRow("exact cents") << 1200LL << 1200LL << 1200LL << 1200LL;
}

void TstCurrency::rounding()
{
    QFETCH(qlonglong, raw);
    QFETCH(qlonglong, truncated);
    QFETCH(qlonglong, halfEven);
    QFETCH(qlonglong, halfAway);
    const Currency c = Currency::fromRaw(raw);
    QCOMPARE(c.truncatedToCents().raw(), truncated);
    QCOMPARE(c.roundedHalfEven().raw(), halfEven);
    QCOMPARE(c.roundedHalfAwayFromZero().raw(), halfAway);
}

void TstCurrency::format_data()
{
    QTest::addColumn<qlonglong>("raw");
    QTest::addColumn<QString>("dutch");
    QTest::addColumn<QString>("plain");

    // toDutch groups thousands with dots and toPlain does not group at all; both round to cents
    // half away from zero, so raw 1250 shows as 0,13 and raw -50 as -0,01.
    QTest::newRow("zero") << 0LL << "0,00" << "0.00";
    QTest::newRow("thousands") << 12345600LL << "1.234,56" << "1234.56";
    QTest::newRow("millions negative") << -12345678900LL << "-1.234.567,89" << "-1234567.89";
    QTest::newRow("half cent away") << 1250LL << "0,13" << "0.13";
    QTest::newRow("small negative") << -50LL << "-0,01" << "-0.01";
    QTest::newRow("hundreds") << 9990000LL << "999,00" << "999.00";
}

void TstCurrency::format()
{
    QFETCH(qlonglong, raw);
    QFETCH(QString, dutch);
    QFETCH(QString, plain);
    QCOMPARE(Currency::fromRaw(raw).toDutch(), dutch);
    QCOMPARE(Currency::fromRaw(raw).toPlain(), plain);
}

void TstCurrency::fromDouble_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qlonglong>("raw");
    // 1.005 as a double lies just below 1,005, yet the result is 10050, and 0.1 + 0.2 gives 3000,
    // so the conversion rounds the double to four decimals before the binary error can show.
    QTest::newRow("1,005") << 1.005 << 10050LL;
    QTest::newRow("fifth decimal up") << 1.23456 << 12346LL;
    QTest::newRow("fifth decimal down") << 1.23454 << 12345LL;
    QTest::newRow("negative") << -12.34 << -123400LL;
    QTest::newRow("0,1 + 0,2") << (0.1 + 0.2) << 3000LL;
}

void TstCurrency::fromDouble()
{
    QFETCH(double, value);
    QFETCH(qlonglong, raw);
    QCOMPARE(Currency::fromDouble(value).raw(), raw);
}

void TstCurrency::arithmetic()
{
    const Currency a = Currency::fromCents(12100);
    const Currency b = Currency::fromCents(2100);
    // fromCents multiplies by 100: 12100 cents minus 2100 cents is 10000 cents, which is raw
    // 1000000.
    QCOMPARE((a - b).raw(), 1000000LL);
    QCOMPARE((a + b).toDutch(), QStringLiteral("142,00"));
    QCOMPARE((-a).toDutch(), QStringLiteral("-121,00"));
    QVERIFY(b < a);
    // 21 % of 100,00 computed through a floating-point rate.
    QCOMPARE(Currency::fromUnits(100).multipliedBy(21.0 / 100.0).raw(), 210000LL);
    // 121,00 * 21 / 121 exactly.
    QCOMPARE(a.mulDiv(21, 121).raw(), 210000LL);
    // A tie in mulDiv goes to even ten-thousandths.
    QCOMPARE(Currency::fromRaw(1).mulDiv(1, 2).raw(), 0LL);
    // Raw 3 halved is 1,5, which goes to 2, the even neighbour, while raw 1 halved goes to 0.
    QCOMPARE(Currency::fromRaw(3).mulDiv(1, 2).raw(), 2LL);
    // A zero divisor gives 0 rather than an error.
    QCOMPARE(Currency::fromRaw(5).mulDiv(1, 0).raw(), 0LL);
    // Twelve times 7,69 plus 7,72 is exactly 100.
    Currency som;
    // Each addend is a whole count of ten-thousandths, so 12 × 7,69 = 92,28 plus 7,72 lands
    // exactly on 100,00.
    for (int i = 0; i < 12; ++i)
        som += *Currency::parseDutch(u"7,69");
    som += *Currency::parseDutch(u"7,72");
    QCOMPARE(som, Currency::fromUnits(100));
}

void TstCurrency::fromVariant()
{
    // An empty variant gives 0; a qlonglong is taken as raw, so 12345 stays 12345; a double or a
    // point-decimal string counts in units, so 1.5 gives 15000 and "2.25" gives 22500; an
    // unreadable string gives 0.
    QCOMPARE(Currency::fromVariant(QVariant()).raw(), 0LL);
    QCOMPARE(Currency::fromVariant(QVariant::fromValue<qlonglong>(12345)).raw(), 12345LL);
    QCOMPARE(Currency::fromVariant(QVariant(1.5)).raw(), 15000LL);
    QCOMPARE(Currency::fromVariant(QVariant(QStringLiteral("2.25"))).raw(), 22500LL);
    QCOMPARE(Currency::fromVariant(QVariant(QStringLiteral("nonsense"))).raw(), 0LL);
}

QTEST_GUILESS_MAIN(TstCurrency)
#include "tst_currency.moc"
