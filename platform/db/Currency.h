#pragma once
// A bookkeeping amount: a signed 64-bit count of ten-thousandths (four decimals),
// so 12,34 is 123400. Sums are exact; every rounding is named where it happens.
//
// Example: a typed 121,005 becomes 121,0050; truncatedToCents() gives 121,00,
// roundedHalfAwayFromZero() 121,01 and roundedHalfEven() 121,00 (0 is even).
// Amounts are stored as INTEGER ten-thousandths in the database (raw()).

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <limits>
#include <optional>

class Currency {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;

    static constexpr Currency fromRaw(int64_t tenThousandths) { return Currency(tenThousandths); }
    // The amounts read from text run from min() to max(), -922.337.203.685.477,5807 to
    // 922.337.203.685.477,5807: every one of them can be negated and made absolute.
    static constexpr Currency max() { return Currency(std::numeric_limits<int64_t>::max()); }
    static constexpr Currency min() { return Currency(-std::numeric_limits<int64_t>::max()); }
    static constexpr Currency fromCents(int64_t cents) { return Currency(cents * 100); }
    static constexpr Currency fromUnits(int64_t units) { return Currency(units * Scale); }
    // As a floating-point value is converted into a currency value: to the nearest
    // ten-thousandth, a tie to the even one.
    static Currency fromDouble(double value);

    // Why a text gave no amount: it is no number, or a number beyond what a Currency
    // holds (922.337.203.685.477,5807 either way), which must never pass as another value.
    enum class ParseError { None, NotANumber, OutOfRange };

    // Parses "1234,56", "-0,5", " 12" and (with grouping allowed) "1.234,56".
    // Leading blanks are allowed, trailing ones too. More than four decimals are
    // rounded half to even. Never throws; nullopt for anything else or overflow,
    // told apart in *error when given. Only digits make an amount: what a conversion
    // through double would also take ("1e5", "0x10", "inf", "nan") is no number, so
    // "1e5" on a bank file or an import line is refused, never 100.000,00.
    static std::optional<Currency> parse(QStringView text, QChar decimalSeparator, bool allowGrouping = false,
                                         ParseError *error = nullptr);
    static std::optional<Currency> parseDutch(QStringView text, bool allowGrouping = false, ParseError *error = nullptr)
    {
        return parse(text, u',', allowGrouping, error);
    }
    static std::optional<Currency> parsePlain(QStringView text) { return parse(text, u'.', false); }

    // Reads a database or model value: an integer is ten-thousandths, a
    // double is a unit amount, text is parsed in the plain form. Null and
    // anything unreadable give 0.
    static Currency fromVariant(const QVariant &value);
    QVariant toVariant() const { return QVariant::fromValue<qlonglong>(m_raw); }

    constexpr int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / double(Scale); }
    constexpr bool isZero() const { return m_raw == 0; }
    constexpr bool isNegative() const { return m_raw < 0; }
    constexpr Currency abs() const { return Currency(m_raw < 0 ? -m_raw : m_raw); }

    // Whole cents, towards zero: 2,999 -> 2,99 and -2,999 -> -2,99.
    Currency truncatedToCents() const { return truncatedTo(2); }
    Currency truncatedTo(int decimals) const;
    // Half to even ("banker's rounding"): 0,125 -> 0,12 and 0,135 -> 0,14.
    Currency roundedHalfEven(int decimals = 2) const;
    // Half away from zero: 0,125 -> 0,13 and -0,125 -> -0,13.
    Currency roundedHalfAwayFromZero(int decimals = 2) const;

    // The amount times a factor computed in floating point, as the books compute
    // rates and percentages; the result is rounded to a ten-thousandth, a tie to even.
    Currency multipliedBy(double factor) const;
    // amount * numerator / denominator with exact integer arithmetic, rounded
    // half to even to a ten-thousandth.
    Currency mulDiv(int64_t numerator, int64_t denominator) const;

    // "1234.5600"-style text is not wanted anywhere; these are the two forms.
    // Plain: '.' as decimal point, no grouping ("-1234.56").
    QString toPlain(int decimals = 2) const;
    // Dutch: ',' as decimal separator, '.' between thousands when grouping ("-1.234,56").
    QString toDutch(int decimals = 2, bool grouping = true) const;

    constexpr Currency operator-() const { return Currency(-m_raw); }
    constexpr Currency operator+(Currency o) const { return Currency(m_raw + o.m_raw); }
    constexpr Currency operator-(Currency o) const { return Currency(m_raw - o.m_raw); }
    constexpr Currency operator*(int64_t n) const { return Currency(m_raw * n); }
    constexpr Currency &operator+=(Currency o) { m_raw += o.m_raw; return *this; }
    constexpr Currency &operator-=(Currency o) { m_raw -= o.m_raw; return *this; }
    constexpr auto operator<=>(const Currency &) const = default;
    constexpr bool operator==(const Currency &) const = default;

private:
    constexpr explicit Currency(int64_t raw) : m_raw(raw) {}
    Currency roundedTo(int decimals, bool halfEven) const;
    QString format(int decimals, QChar decimalSeparator, QChar groupSeparator) const;

    int64_t m_raw = 0;
};

Q_DECLARE_METATYPE(Currency)
