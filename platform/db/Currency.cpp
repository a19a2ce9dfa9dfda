/*
 * Implements the conversions, rounding and text forms of Currency, whose value is a count of
 * ten-thousandths held in m_raw. Intermediate values too wide for 64 bits are worked in __int128
 * and rounded half to even by divideHalfEven. Floating-point inputs go through roundTiesToEven.
 * Text parsing first collects every digit, then scales the whole by the number of decimals. format
 * builds on roundedTo, so shown text rounds half away from zero while arithmetic rounds half to
 * even.
 */
#include "platform/db/Currency.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace {

using Int128 = __int128;

// Entry k is 10^k; callers index it with 4 - decimals after clamping decimals, so only entries 0
// through 4 are read.
constexpr int64_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

bool fitsInt64(Int128 v)
{
    return v >= Int128(std::numeric_limits<int64_t>::min()) && v <= Int128(std::numeric_limits<int64_t>::max());
}

// q = value / divisor, rounded half to even (divisor > 0).
Int128 divideHalfEven(Int128 value, Int128 divisor)
{
    // Division truncates toward zero, so q and r carry the sign of value, and rounding moves q one
    // step further from zero. Example: 35/10 gives q 3 and r 5, a tie with odd q, so 4; -35/10
    // gives -4; 25/10 stays 2.
    Int128 q = value / divisor;
    Int128 r = value % divisor;
    if (r == 0)
        return q;
    const Int128 twice = (r < 0 ? -r : r) * 2;
    const int sign = value < 0 ? -1 : 1;
    if (twice > divisor || (twice == divisor && (q % 2) != 0))
        q += sign;
    return q;
}

int64_t clampToInt64(long double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<long double>(std::numeric_limits<int64_t>::max()))
        return std::numeric_limits<int64_t>::max();
    if (v <= static_cast<long double>(std::numeric_limits<int64_t>::min()))
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

int64_t roundTiesToEven(long double v)
{
    // The caller's rounding mode is saved and put back; nearbyintl rounds by the current mode, so
    // it is set to nearest, ties to even, for this one call. NaN then gives 0 and values past
    // int64 saturate.
    const int old = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long double r = std::nearbyintl(v);
    std::fesetround(old);
    return clampToInt64(r);
}

} // namespace

Currency Currency::fromDouble(double value)
{
    // The product is formed in long double and rounded once: 1.5 becomes 15000.
    return Currency(roundTiesToEven(static_cast<long double>(value) * Scale));
}

std::optional<Currency> Currency::parse(QStringView text, QChar decimalSeparator, bool allowGrouping, ParseError *error)
{
    ParseError ignored;
    // Without an error pointer the result goes into a local. The error starts as NotANumber and
    // becomes None only on success at the very end.
    ParseError &fout = error ? *error : ignored;
    fout = ParseError::NotANumber;
    // The group separator is whichever of '.' and ',' is not the decimal separator.
    const QChar groupSeparator = decimalSeparator == u',' ? u'.' : u',';
    qsizetype i = 0;
    qsizetype end = text.size();
    while (i < end && text[i] == u' ')
        ++i;
    while (end > i && text[end - 1] == u' ')
        --end;
    if (i == end)
        return std::nullopt;

    bool negative = false;
    if (text[i] == u'-' || text[i] == u'+') {
        negative = text[i] == u'-';
        ++i;
    }

    QString digits;        // integer and fraction digits together
    qsizetype fractionDigits = 0;
    bool seenPoint = false;
    bool anyDigit = false;
    // Digits of both parts go into one string, and fractionDigits counts those after the point. A
    // second decimal separator, a group separator after the point or before any digit, or any
    // other character ends the loop early, and the check below refuses the text.
    for (; i < end; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            digits.append(c);
            anyDigit = true;
            if (seenPoint)
                ++fractionDigits;
        } else if (c == decimalSeparator && !seenPoint) {
            seenPoint = true;
        } else if (allowGrouping && c == groupSeparator && !seenPoint && anyDigit) {
            continue;
        } else {
            break;
        }
    }
    if (!anyDigit || i != end)
        return std::nullopt;

    // Trailing zeros of the fraction add nothing; leading zeros only count for the scale.
    while (fractionDigits > 0 && digits.endsWith(u'0')) {
        digits.chop(1);
        --fractionDigits;
    }
    // Leading zeros stay in digits, where they add nothing to the mantissa; they are skipped here
    // only to count significant digits.
    qsizetype firstNonZero = 0;
    while (firstNonZero < digits.size() && digits[firstNonZero] == u'0')
        ++firstNonZero;
    // Capping at 36 significant digits keeps the mantissa below 10^36, well inside __int128, for
    // the loops below.
    if (digits.size() - firstNonZero > 36) {
        // Too many digits to read: beyond range when the whole part alone is too long.
        if (digits.size() - firstNonZero - fractionDigits > 15)
            fout = ParseError::OutOfRange;
        // With more than 36 significant digits but at most 15 whole digits, the error stays
        // NotANumber.
        return std::nullopt;
    }

    Int128 mantissa = 0;
    for (QChar c : std::as_const(digits))
        mantissa = mantissa * 10 + (c.unicode() - u'0');

    // Example: Dutch "1.234,565" with grouping gives digits 1234565 and 3 fraction digits, so
    // shift is 1 and raw is 12345650. "0,00005" gives mantissa 5 and shift -1, and
    // divideHalfEven(5, 10) is 0, a tie kept even.
    const int64_t shift = 4 - int64_t(fractionDigits); // raw = mantissa * 10^shift
    Int128 raw = 0;
    if (mantissa == 0) {
        raw = 0;
    } else if (shift >= 0) {
        // Scaling stops as soon as the value leaves int64, so the multiplications cannot overflow
        // __int128.
        for (int64_t k = 0; k < shift; ++k) {
            mantissa *= 10;
            if (!fitsInt64(mantissa)) {
                fout = ParseError::OutOfRange;
                return std::nullopt;
            }
        }
        raw = mantissa;
    } else if (shift < -38) {
        raw = 0;
    } else {
        Int128 divisor = 1;
        for (int64_t k = 0; k < -shift; ++k)
            divisor *= 10;
        raw = divideHalfEven(mantissa, divisor);
    }
    if (negative)
        raw = -raw;
    // min() is the negated max(), so the int64 minimum itself is refused as OutOfRange.
    if (raw > Int128(max().raw()) || raw < Int128(min().raw())) {
        fout = ParseError::OutOfRange;
        return std::nullopt;
    }
    fout = ParseError::None;
    return Currency(static_cast<int64_t>(raw));
}

Currency Currency::fromVariant(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return Currency();
    switch (value.typeId()) {
    // Integer types are taken as raw ten-thousandths, doubles as unit amounts, and text in plain
    // form; text that will not parse reads as 0.
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::Short:
        return Currency(value.toLongLong());
    case QMetaType::ULongLong:
        return Currency(static_cast<int64_t>(value.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    case QMetaType::QString:
        return parsePlain(value.toString()).value_or(Currency());
    default:
        if (value.canConvert<Currency>())
            return value.value<Currency>();
        return Currency();
    }
}

Currency Currency::truncatedTo(int decimals) const
{
    if (decimals >= 4)
        return *this;
    if (decimals < 0)
        decimals = 0;
    const int64_t f = kPow10[4 - decimals];
    // % truncates toward zero, so removing the remainder cuts toward zero for either sign.
    // Example: 29990 (2,999) with 2 decimals has f 100 and gives 29900; -29990 gives -29900.
    return Currency(m_raw - m_raw % f);
}

Currency Currency::roundedTo(int decimals, bool halfEven) const
{
    if (decimals >= 4)
        return *this;
    if (decimals < 0)
        decimals = 0;
    const int64_t f = kPow10[4 - decimals];
    // Example: 1250 (0,125) with 2 decimals has f 100, q 12 and r 50, an exact half. Half to even
    // keeps 12, giving 1200; half away from zero gives 13, so 1300. The sign of m_raw sets the
    // direction, so -1250 becomes -1300.
    int64_t q = m_raw / f;
    const int64_t r = m_raw % f;
    if (r != 0) {
        const int64_t twice = (r < 0 ? -r : r) * 2;
        const int sign = m_raw < 0 ? -1 : 1;
        if (twice > f || (twice == f && (!halfEven || (q % 2) != 0)))
            q += sign;
    }
    return Currency(q * f);
}

Currency Currency::roundedHalfEven(int decimals) const
{
    return roundedTo(decimals, true);
}

Currency Currency::roundedHalfAwayFromZero(int decimals) const
{
    return roundedTo(decimals, false);
}

Currency Currency::multipliedBy(double factor) const
{
    return Currency(roundTiesToEven(static_cast<long double>(m_raw) * factor));
}

Currency Currency::mulDiv(int64_t numerator, int64_t denominator) const
{
    if (denominator == 0)
        return Currency();
    // The product of two int64 values always fits in __int128, so only the final quotient needs a
    // range check.
    Int128 p = Int128(m_raw) * numerator;
    Int128 d = denominator;
    // A negative denominator is moved onto the product because divideHalfEven needs a positive
    // divisor. Example: 10000 times 2 / 3 is 6666.67, rounded to 6667.
    if (d < 0) {
        p = -p;
        d = -d;
    }
    const Int128 q = divideHalfEven(p, d);
    if (!fitsInt64(q))
        return Currency(q < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max());
    return Currency(static_cast<int64_t>(q));
}

QString Currency::format(int decimals, QChar decimalSeparator, QChar groupSeparator) const
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > 4)
        decimals = 4;
    // Display rounds half away from zero, as the number formats do.
    const Currency shown = roundedHalfAwayFromZero(decimals);
    const int64_t raw = shown.m_raw;
    const bool negative = raw < 0;
    // The magnitude is taken in uint64, so negating the int64 minimum does not overflow.
    const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
    const uint64_t units = magnitude / uint64_t(Scale);
    // Example: -12345678 (-1234,5678) with 2 decimals rounds to -12345700, giving units 1234 and
    // fraction 5700 / 100 = 57.
    const uint64_t fraction = (magnitude % uint64_t(Scale)) / uint64_t(kPow10[4 - decimals]);

    QString intText = QString::number(units);
    if (!groupSeparator.isNull()) {
        // A separator goes in every three digits counted from the right, so "1234567" becomes
        // "1.234.567".
        for (qsizetype pos = intText.size() - 3; pos > 0; pos -= 3)
            intText.insert(pos, groupSeparator);
    }
    QString result;
    if (negative)
        result += u'-';
    result += intText;
    if (decimals > 0) {
        result += decimalSeparator;
        // The fraction is left-padded with zeros to the decimal count, so 5 with 2 decimals prints
        // as 05.
        result += QStringLiteral("%1").arg(fraction, decimals, 10, QLatin1Char('0'));
    }
    return result;
}

QString Currency::toPlain(int decimals) const
{
    return format(decimals, u'.', QChar());
}

QString Currency::toDutch(int decimals, bool grouping) const
{
    return format(decimals, u',', grouping ? QChar(u'.') : QChar());
}
