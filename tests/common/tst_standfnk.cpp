/*
 * Table-driven Qt tests fix the behaviour of the general helpers from StandFnk: eleven-proof
 * checks on account numbers, validation of IBAN, BIC and creditor identifiers, lenient
 * text-to-number parsing that falls back to zero, fixed-width number and amount formatting,
 * counting working days, truncation, unique codes, line-end replacement and writing the log table.
 * Each test slot reads the rows its _data slot added under the same column names. Most rows are
 * edge cases: empty, blank, negative, overflowing, infinite and NaN input, and overlong strings.
 * The last slot uses a TestBoekhouding fixture and a temporary trigger to see how a half-written
 * log text is rolled back.
 */
#include "common/StandFnk.h"
#include "platform/db/Fouten.h"
#include "support/TestBoekhouding.h"

#include <QRegularExpression>
#include <QTest>

class TstStandFnk : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void elfproefRekening_data();
    void elfproefRekening();
    void elfproefTienEnZes_data();
    void elfproefTienEnZes();
    void iban_data();
    void iban();
    void bic_data();
    void bic();
    void incassantId_data();
    void incassantId();
    void veiligStrToInt_data();
    void veiligStrToInt();
    void veiligStrToCurr_data();
    void veiligStrToCurr();
    void veiligStrToFloat_data();
    void veiligStrToFloat();
    void getalMetNullen_data();
    void getalMetNullen();
    void vasteBreedte_data();
    void vasteBreedte();
    void telWerkdagen_data();
    void telWerkdagen();
    void afkappenGeheel_data();
    void afkappenGeheel();
    void uniekeCode_data();
    void uniekeCode();
    void uniekeCodeLaatsteTekenWisselt();
    void regeleindenNaarSpatie_data();
    void regeleindenNaarSpatie();
    void logboekPerTekstInEenKeer();
};

void TstStandFnk::elfproefRekening_data()
{
    QTest::addColumn<double>("nummer");
    QTest::addColumn<bool>("geldig");
    // The rows expect a pass when the digits, weighted 9 down to 1 from the left, sum to a
    // multiple of 11: 123456789 gives 9+16+21+24+25+24+21+16+9 = 165 = 15 × 11, and changing the
    // last digit to 0 drops the sum to 156.
    QTest::newRow("weighted sum divisible by 11") << 123456789.0 << true;
    QTest::newRow("last digit changed") << 123456780.0 << false;
    QTest::newRow("second valid number") << 123456797.0 << true;
    QTest::newRow("seven digits untested") << 1234567.0 << true;
    // Numbers up to and including 100000000 are accepted without a check, so this row and the next
    // pin the exact cut-off.
    QTest::newRow("exactly 100000000 untested") << 100000000.0 << true;
    QTest::newRow("just above 100000000 tested") << 100000001.0 << false;
    QTest::newRow("zero") << 0.0 << true;
    // Any negative number fails, even one whose digits would pass.
    QTest::newRow("negative small") << -5.0 << false;
    QTest::newRow("negative valid digits") << -123456789.0 << false;
    // Ten digits are weighted 10 down to 1: 1234567806 gives 198 = 18 × 11, while 1234567897 gives
    // 217.
    QTest::newRow("ten digits valid") << 1234567806.0 << true;
    QTest::newRow("ten digits invalid") << 1234567897.0 << false;
    // More than ten digits: only the first ten are tested.
    QTest::newRow("eleven digits, first ten valid") << 12345678063.0 << true;
    QTest::newRow("eleven digits, first ten invalid") << 12345678970.0 << false;
    // Values that are not finite, or are far beyond ten digits, are refused instead of being cut
    // to ten digits.
    QTest::newRow("huge") << 1e300 << false;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << false;
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << false;
}

void TstStandFnk::elfproefRekening()
{
    QFETCH(double, nummer);
    QFETCH(bool, geldig);
    QCOMPARE(ElfproefRekening(nummer), geldig);
}

void TstStandFnk::elfproefTienEnZes_data()
{
    QTest::addColumn<bool>("zes");
    QTest::addColumn<double>("nummer");
    QTest::addColumn<bool>("geldig");
    // 111222333 passes because its first eight digits, weighted 9 down to 2, sum to 69, and 69 mod
    // 11 = 3 equals the last digit.
    QTest::newRow("nine digits valid") << false << 111222333.0 << true;
    QTest::newRow("nine digits wrong check") << false << 111222334.0 << false;
    // 999999990 is the top of the nine-digit range; from 1000000000 on, the number is refused
    // without a check.
    QTest::newRow("largest allowed, valid") << false << 999999990.0 << true;
    QTest::newRow("ten digits refused") << false << 1000000000.0 << false;
    QTest::newRow("negative refused") << false << -111222333.0 << false;
    QTest::newRow("zero valid") << false << 0.0 << true;
    // 10 as remainder never matches a digit: 000000190 has sum 10.
    QTest::newRow("remainder ten") << false << 190.0 << false;
    // 111222332.6 must round to 111222333 before the digits are taken; truncating would test
    // 111222332 and fail.
    QTest::newRow("fraction rounds before the test") << false << 111222332.6 << true;
    // With zes set, the six-digit variant is used: the first five digits of 123456, weighted 6
    // down to 2, give 50, and 50 mod 11 = 6.
    QTest::newRow("six digits valid") << true << 123456.0 << true;
    QTest::newRow("six digits wrong check") << true << 123457.0 << false;
    QTest::newRow("seven digits refused") << true << 1234560.0 << false;
    QTest::newRow("six digits negative") << true << -123456.0 << false;
}

void TstStandFnk::elfproefTienEnZes()
{
    QFETCH(bool, zes);
    QFETCH(double, nummer);
    QFETCH(bool, geldig);
    QCOMPARE(zes ? ElfproefZesCijfers(nummer) : ElfproefTienCijfers(nummer), geldig);
}

void TstStandFnk::iban_data()
{
    QTest::addColumn<QString>("iban");
    QTest::addColumn<bool>("geldig");
    // landLengte holds the expected answer of the separate check on country code and length, which
    // can differ from the full check.
    QTest::addColumn<bool>("landLengte");
    QTest::newRow("published example") << "NL91ABNA0417164300" << true << true;
    QTest::newRow("one digit changed") << "NL91ABNA0417164301" << false << true;
    QTest::newRow("two digits swapped") << "NL91ABNA0417163400" << false << true;
    // The rows expect the full check to accept lower case while the country-and-length check
    // rejects it.
    QTest::newRow("lower case") << "nl91abna0417164300" << true << false;
    QTest::newRow("blank inside") << "NL91 ABNA0417164300" << false << false;
    QTest::newRow("unknown country") << "XX91ABNA0417164300" << false << false;
    // A wrong character in the account part still leaves the right country and length, so only the
    // full check rejects it.
    QTest::newRow("non-digit in account") << "NL91ABNA04171643-0" << false << true;
    QTest::newRow("accent in account") << QString::fromUtf8("NL91ABNA041716430é") << false << true;
    QTest::newRow("too short") << "NL91ABNA041716430" << false << false;
    QTest::newRow("german example") << "DE89370400440532013000" << true << true;
    QTest::newRow("belgian example") << "BE68539007547034" << true << true;
    // An empty string is accepted by the full check but fails the country-and-length check.
    QTest::newRow("empty is valid") << "" << true << false;
    QTest::newRow("one character") << "N" << false << false;
    QTest::newRow("underscore code") << "L_91ABNA0417164300" << false << false;
}

void TstStandFnk::iban()
{
    QFETCH(QString, iban);
    QFETCH(bool, geldig);
    QFETCH(bool, landLengte);
    QCOMPARE(IBANGeldig(iban), geldig);
    QCOMPARE(IBANLandLengteGeldig(iban), landLengte);
}

void TstStandFnk::bic_data()
{
    QTest::addColumn<QString>("bic");
    QTest::addColumn<bool>("geldig");
    // Eight or eleven characters are accepted; the fifth and sixth must be a known country code in
    // upper case, and an empty string passes.
    QTest::newRow("eight characters") << "ABNANL2A" << true;
    QTest::newRow("eleven characters") << "ABNANL2AXXX" << true;
    QTest::newRow("country lower case") << "ABNAnl2A" << false;
    QTest::newRow("nine characters") << "ABNANL2AX" << false;
    QTest::newRow("unknown country") << "ABNAXX2A" << false;
    QTest::newRow("separator as country") << "ABNA_A2A" << false;
    QTest::newRow("empty is valid") << "" << true;
}

void TstStandFnk::bic()
{
    QFETCH(QString, bic);
    QFETCH(bool, geldig);
    QCOMPARE(BICGeldig(bic), geldig);
}

void TstStandFnk::incassantId_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("geldig");
    // Check digits computed over "123456780000" + "NL00": 98 - (…232100 mod 97) = 69.
    QTest::newRow("valid") << "NL69ZZZ123456780000" << true;
    QTest::newRow("second valid") << "NL57ZZZ999999999999" << true;
    // Only the country code is upper-cased before the check; the ZZZ business code must already be
    // upper case.
    QTest::newRow("country lower case is upper-cased") << "nl69ZZZ123456780000" << true;
    QTest::newRow("zzz in lower case") << "NL69zzz123456780000" << false;
    QTest::newRow("other business code") << "NL69ABC123456780000" << false;
    QTest::newRow("check digit wrong") << "NL68ZZZ123456780000" << false;
    // 00 in the check position must fail, even though the same number with its right check digits,
    // 57, passes.
    QTest::newRow("placeholder check digits") << "NL00ZZZ999999999999" << false;
    QTest::newRow("eighteen characters") << "NL69ZZZ12345678000" << false;
    QTest::newRow("garbage in number") << "NL69ZZZ1234567800#0" << false;
    QTest::newRow("empty is valid") << "" << true;
}

void TstStandFnk::incassantId()
{
    QFETCH(QString, id);
    QFETCH(bool, geldig);
    QCOMPARE(IncassantIDGeldig(id), geldig);
}

void TstStandFnk::veiligStrToInt_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<int>("waarde");
    // Spaces around the number are ignored but a tab is not, and any other leftover character
    // gives 0 rather than a partial number.
    QTest::newRow("trailing blank") << "12 " << 12;
    QTest::newRow("leading blank") << " 12" << 12;
    QTest::newRow("negative") << "-7" << -7;
    QTest::newRow("plus") << "+7" << 7;
    QTest::newRow("letters") << "1x" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("blanks only") << "    " << 0;
    QTest::newRow("sign only") << "-" << 0;
    QTest::newRow("decimal") << "12,5" << 0;
    QTest::newRow("inner blank") << "1 2" << 0;
    QTest::newRow("trailing tab") << "12\t" << 0;
    // The full int range is accepted; one past the maximum gives 0, not a wrapped value.
    QTest::newRow("largest") << "2147483647" << 2147483647;
    QTest::newRow("smallest") << "-2147483648" << int(-2147483647 - 1);
    QTest::newRow("overflow") << "2147483648" << 0;
    QTest::newRow("overlong") << QString(500, u'9') << 0;
}

void TstStandFnk::veiligStrToInt()
{
    QFETCH(QString, tekst);
    QFETCH(int, waarde);
    QCOMPARE(VeiligStrToInt(tekst), waarde);
}

void TstStandFnk::veiligStrToCurr_data()
{
    QTest::addColumn<QString>("tekst");
    // raw is the amount in ten-thousandths, so 12,5 becomes 125000.
    QTest::addColumn<qlonglong>("raw");
    QTest::newRow("comma decimals") << "12,5" << 125000LL;
    QTest::newRow("blanks both sides") << "  -1234,56  " << -12345600LL;
    // Only a comma separates decimals; a point, a thousands separator or an exponent makes the
    // whole text give 0.
    QTest::newRow("point is no decimal") << "12.5" << 0LL;
    QTest::newRow("grouping refused") << "1.234,56" << 0LL;
    QTest::newRow("empty") << "" << 0LL;
    QTest::newRow("blank") << "  " << 0LL;
    QTest::newRow("garbage") << "abc" << 0LL;
    QTest::newRow("huge") << "99999999999999999999999" << 0LL;
    QTest::newRow("overlong") << QString(10000, u'1') << 0LL;
    QTest::newRow("exponent is no number") << "1,5E3" << 0LL;
}

void TstStandFnk::veiligStrToCurr()
{
    QFETCH(QString, tekst);
    QFETCH(qlonglong, raw);
    QCOMPARE(VeiligStrToCurr(tekst).raw(), raw);
}

void TstStandFnk::veiligStrToFloat_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<double>("waarde");
    // Unlike the amount parser, the float parser accepts an exponent: 1,5e2 gives 150.
    QTest::newRow("comma decimals") << "12,25" << 12.25;
    QTest::newRow("leading blank, negative") << " -0,5 " << -0.5;
    QTest::newRow("only fraction") << ",5" << 0.5;
    QTest::newRow("exponent") << "1,5e2" << 150.0;
    QTest::newRow("negative exponent") << "25E-2" << 0.25;
    QTest::newRow("point is no decimal") << "12.5" << 0.0;
    QTest::newRow("two commas") << "1,2,3" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("garbage") << "x1" << 0.0;
    QTest::newRow("exponent without digits") << "1e" << 0.0;
    // Results that overflow, the text INF and very long digit strings give 0 as well, and so does
    // a 5000-zero fraction whose only non-zero digit comes last.
    QTest::newRow("overflow") << "1e400" << 0.0;
    QTest::newRow("infinity text") << "INF" << 0.0;
    QTest::newRow("overlong digits") << QString(5000, u'1') << 0.0;
    QTest::newRow("overlong zeros") << QStringLiteral("0,") + QString(5000, u'0') + u'1' << 0.0;
}

void TstStandFnk::veiligStrToFloat()
{
    QFETCH(QString, tekst);
    QFETCH(double, waarde);
    QCOMPARE(VeiligStrToFloat(tekst), waarde);
}

void TstStandFnk::getalMetNullen_data()
{
    QTest::addColumn<qlonglong>("getal");
    QTest::addColumn<int>("breedte");
    QTest::addColumn<QString>("tekst");
    QTest::newRow("padded") << 7LL << 3 << "007";
    QTest::newRow("exact") << 123LL << 3 << "123";
    QTest::newRow("longer keeps digits") << 12345LL << 3 << "12345";
    QTest::newRow("zero width") << 5LL << 0 << "5";
    // Zeros are added in front of the sign, so -5 at width 4 gives 00-5.
    QTest::newRow("negative keeps sign after zeros") << -5LL << 4 << "00-5";
    QTest::newRow("quarter period") << 21LL << 2 << "21";
}

void TstStandFnk::getalMetNullen()
{
    QFETCH(qlonglong, getal);
    QFETCH(int, breedte);
    QFETCH(QString, tekst);
    QCOMPARE(GetalMetNullen(getal, breedte), tekst);
}

void TstStandFnk::vasteBreedte_data()
{
    QTest::addColumn<QString>("soort");
    QTest::addColumn<int>("breedte");
    QTest::addColumn<int>("decimalen");
    QTest::addColumn<double>("waarde");
    QTest::addColumn<QString>("tekst");
    // The float variants differ only in the decimal mark; both pad on the left to the width and
    // never cut a longer result, as the wider than width row shows.
    QTest::newRow("float point") << "float" << 12 << 2 << 1234.5 << "     1234.50";
    QTest::newRow("float comma") << "floatKomma" << 12 << 2 << -1234.5 << "    -1234,50";
    QTest::newRow("rate as logged") << "floatKomma" << 9 << 5 << 2.20371 << "  2,20371";
    // Halves round away from zero: 2.675, stored just below 2.675 in binary, still gives 2.68, and
    // -0.125 gives -0.13.
    QTest::newRow("half away from zero") << "float" << 0 << 2 << 2.675 << "2.68";
    QTest::newRow("negative half away from zero") << "float" << 0 << 2 << -0.125 << "-0.13";
    QTest::newRow("no decimals rounds") << "float" << 10 << 0 << 123456789.5 << " 123456790";
    QTest::newRow("wider than width") << "float" << 3 << 2 << 12345.0 << "12345.00";
    // -0.001 rounds to 0.00 and is shown without a minus sign.
    QTest::newRow("negative zero has no sign") << "float" << 5 << 2 << -0.001 << " 0.00";
    QTest::newRow("amount point") << "bedrag" << 12 << 2 << 1234.5678 << "     1234.57";
    // The amount variants round the Currency value half away from zero: -0.005 gives -0,01, and 0
    // decimals turns 1234.5 into 1235.
    QTest::newRow("amount comma") << "bedragKomma" << 16 << 2 << -0.005 << "           -0,01";
    QTest::newRow("amount whole euros") << "bedrag" << 0 << 0 << 1234.5 << "1235";
    // Asking for more decimals than the amount keeps pads the result with zeros.
    QTest::newRow("amount more decimals than kept") << "bedrag" << 0 << 6 << 1.5 << "1.500000";
}

void TstStandFnk::vasteBreedte()
{
    QFETCH(QString, soort);
    QFETCH(int, breedte);
    QFETCH(int, decimalen);
    QFETCH(double, waarde);
    QFETCH(QString, tekst);
    // bedrag is built for every row but only the two amount variants use it.
    const Currency bedrag = Currency::fromDouble(waarde);
    QString uit;
    if (soort == u"float")
        uit = FloatNaarTekst(breedte, decimalen, waarde);
    else if (soort == u"floatKomma")
        uit = FloatNaarTekstKomma(breedte, decimalen, waarde);
    else if (soort == u"bedrag")
        uit = BedragNaarTekst(breedte, decimalen, bedrag);
    else
        uit = BedragNaarTekstKomma(breedte, decimalen, bedrag);
    QCOMPARE(uit, tekst);
}

void TstStandFnk::telWerkdagen_data()
{
    QTest::addColumn<int>("aantal");
    QTest::addColumn<QDate>("van");
    QTest::addColumn<QDate>("naar");
    // 7 June 2024 is a Friday.
    QTest::newRow("friday plus one") << 1 << QDate(2024, 6, 7) << QDate(2024, 6, 10);
    // A start on a weekend moves to the next Monday when counting forward or by zero, so Saturday
    // plus zero is Monday 10 June, and Saturday plus six is Tuesday 18 June.
    QTest::newRow("saturday plus zero") << 0 << QDate(2024, 6, 8) << QDate(2024, 6, 10);
    QTest::newRow("sunday minus zero goes forward") << 0 << QDate(2024, 6, 9) << QDate(2024, 6, 10);
    QTest::newRow("monday minus one") << -1 << QDate(2024, 6, 10) << QDate(2024, 6, 7);
    // Counting back from a weekend starts at the Friday before: Sunday 9 June minus one is
    // Thursday 6 June.
    QTest::newRow("sunday minus one") << -1 << QDate(2024, 6, 9) << QDate(2024, 6, 6);
    QTest::newRow("wednesday zero unchanged") << 0 << QDate(2024, 6, 5) << QDate(2024, 6, 5);
    QTest::newRow("wednesday plus three") << 3 << QDate(2024, 6, 5) << QDate(2024, 6, 10);
    QTest::newRow("three weeks") << 15 << QDate(2024, 6, 5) << QDate(2024, 6, 26);
    // Counting 32 working days from Friday 7 June, Monday 10 June is the first and each full week
    // adds five, so Friday 19 July is the 30th and Tuesday 23 July the 32nd.
    QTest::newRow("thirty-two days across a month") << 32 << QDate(2024, 6, 7) << QDate(2024, 7, 23);
    QTest::newRow("back across a year") << -12 << QDate(2024, 1, 10) << QDate(2023, 12, 25);
    QTest::newRow("saturday plus six") << 6 << QDate(2024, 6, 8) << QDate(2024, 6, 18);
}

void TstStandFnk::telWerkdagen()
{
    QFETCH(int, aantal);
    QFETCH(QDate, van);
    QFETCH(QDate, naar);
    QCOMPARE(TelWerkdagen(aantal, van), naar);
    // The same count taken one day at a time gives the same date.
    if (aantal != 0) {
        QDate stap = van;
        for (int i = 0; i < std::abs(aantal); ++i)
            stap = TelWerkdagen(aantal < 0 ? -1 : 1, stap);
        QCOMPARE(stap, naar);
    }
}

void TstStandFnk::afkappenGeheel_data()
{
    QTest::addColumn<double>("waarde");
    QTest::addColumn<qlonglong>("geheel");
    // The value is first rounded to cents and then cut toward zero: 2.999 becomes 3.00 and so 3,
    // while 2.994 becomes 2.99 and so 2; -7.5 gives -7.
    QTest::newRow("rounded to cents first") << 2.999 << 3LL;
    QTest::newRow("negative towards zero") << -7.5 << -7LL;
    QTest::newRow("just below whole") << 2.994 << 2LL;
    QTest::newRow("small negative") << -0.4 << 0LL;
    QTest::newRow("rate") << 1.95583 << 1LL;
    QTest::newRow("edge of old range") << 999999999.99 << 999999999LL;
    // Whole parts beyond nine digits stay exact, NaN gives 0, and values past the qlonglong range
    // clamp to its maximum.
    QTest::newRow("beyond old range stays exact") << 12345678901.25 << 12345678901LL;
    QTest::newRow("large negative") << -123456789.99 << -123456789LL;
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 0LL;
    QTest::newRow("huge clamps") << 1e300 << std::numeric_limits<qlonglong>::max();
}

void TstStandFnk::afkappenGeheel()
{
    QFETCH(double, waarde);
    QFETCH(qlonglong, geheel);
    QCOMPARE(AfkappenGeheel(waarde), geheel);
}

void TstStandFnk::uniekeCode_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("begin");
    // Each expected string is only the start of the code, because every call adds one more
    // character.
    QTest::newRow("example") << QDateTime(QDate(2010, 3, 5), QTime(14, 37, 59, 500)) << "A35E1NH";
    QTest::newRow("year 2000") << QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0, 0)) << "0110000";
    QTest::newRow("before 2000") << QDateTime(QDate(1998, 12, 31), QTime(23, 59, 59, 999)) << "0CVNNNZ";
    QTest::newRow("year 2035") << QDateTime(QDate(2035, 6, 30), QTime(8, 0, 36, 27)) << "Z6U8000";
    // From 2036 on, the code comes out one character shorter, as this row expects.
    QTest::newRow("year 2036 loses the year") << QDateTime(QDate(2036, 6, 30), QTime(8, 0, 36, 27)) << "6U8000";
}

void TstStandFnk::uniekeCode()
{
    QFETCH(QDateTime, moment);
    QFETCH(QString, begin);
    const QString code = UniekeCode(moment);
    QCOMPARE(code.size(), begin.size() + 1);
    QVERIFY(code.startsWith(begin));
    // The random character is one of the first 35 of the alphabet, never 'Z'.
    const QChar laatste = code.back();
    QVERIFY((laatste >= u'0' && laatste <= u'9') || (laatste >= u'A' && laatste <= u'Y'));
}

void TstStandFnk::uniekeCodeLaatsteTekenWisselt()
{
    const QDateTime moment(QDate(2010, 3, 5), QTime(14, 37, 59, 500));
    QSet<QChar> gezien;
    // Two hundred codes for the same moment must not all end in the same character, so the last
    // character is not fixed by the moment alone.
    for (int i = 0; i < 200; ++i)
        gezien.insert(UniekeCode(moment).back());
    QVERIFY(gezien.size() > 1);
}

void TstStandFnk::regeleindenNaarSpatie_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QString>("uit");
    // Only a CR LF pair is replaced, each by one space; a lone LF, a lone CR or LF CR stays as it
    // is, and two pairs give two spaces.
    QTest::newRow("two lines") << "regel 1\r\nregel 2" << "regel 1 regel 2";
    QTest::newRow("empty line") << "a\r\n\r\nb" << "a  b";
    QTest::newRow("lone line feed stays") << "a\nb" << "a\nb";
    QTest::newRow("lone carriage return stays") << "a\rb" << "a\rb";
    QTest::newRow("reversed pair") << "a\n\rb" << "a\n\rb";
}

void TstStandFnk::regeleindenNaarSpatie()
{
    QFETCH(QString, tekst);
    QFETCH(QString, uit);
    QCOMPARE(RegeleindenNaarSpatie(tekst), uit);
}

void TstStandFnk::logboekPerTekstInEenKeer()
{
    TestBoekhouding fx;
    // The log table is emptied first so the comparisons below see only the rows this test writes.
    fx.db().voerUit(QStringLiteral("DELETE FROM Logboek"));
    // 81 characters are stored as two rows of 80 and 1, so a text longer than 80 characters is
    // split into rows of at most 80.
    SchrijfLogboek(QString(80, u'a') + u'b');
    QCOMPARE(fx.logboek(), (QStringList{QString(80, u'a'), QStringLiteral("b")}));

    // A row the engine refuses halfway takes the rows of its text along, and nothing
    // of the caller's own transaction; the text goes to the error output, and the
    // caller goes on.
    fx.db().voerUit(QStringLiteral("CREATE TEMP TRIGGER weiger BEFORE INSERT ON Logboek WHEN NEW.Tekst LIKE 'STOP%' "
                                   "BEGIN SELECT RAISE(ABORT, 'geweigerd'); END"));
    // 160 c characters plus STOP split into rows of 80 c, 80 c and STOP, and the trigger refuses
    // only the third, after two rows have gone in.
    const QString halverwege = QString(160, u'c') + QStringLiteral("STOP");
    const QRegularExpression foutuitvoer(QStringLiteral("^Logboek .* niet bijgewerkt .* (c+|STOP)$"));
    // QTest::ignoreMessage must be queued before the call and covers one message each, so three
    // are queued, one for each row of the text, matched on the row text at the end of the warning.
    for (int i = 0; i < 3; ++i)
        QTest::ignoreMessage(QtWarningMsg, foutuitvoer);
    SchrijfLogboek(halverwege);
    // The count stays at two: the two c rows written before the refusal were taken back with it.
    QCOMPARE(fx.logboek().size(), 2);
    {
        // Inside an open Transactie the same failure must not undo eigen werk, written earlier in
        // that transaction, and the commit must still go through.
        Transactie t(fx.db());
        SchrijfLogboek(QStringLiteral("eigen werk"));
        for (int i = 0; i < 3; ++i)
            QTest::ignoreMessage(QtWarningMsg, foutuitvoer);
        SchrijfLogboek(halverwege);
        t.commit();
    }
    QCOMPARE(fx.logboek(), (QStringList{QString(80, u'a'), QStringLiteral("b"), QStringLiteral("eigen werk")}));
    QCOMPARE(BewaardeLogboekregels(), 0);
}

QTEST_GUILESS_MAIN(TstStandFnk)
#include "tst_standfnk.moc"
