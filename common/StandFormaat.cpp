/*
 * Number-to-text formatting without locale state, done on decimal digit strings instead of
 * floating-point arithmetic. uitDouble and uitCurrency turn a value into a Decimaal (sign, integer
 * digits, fraction digits), afronden rounds that digit string half away from zero, and vastePunt
 * or formatFloat assemble the text, with geheelDeel stripping and padding the integer digits and
 * inserting group marks. FormatFloat first reads its picture into a Patroon that fixes prefix,
 * suffix, digit minima and grouping. The Currency FormatN has a direct path that writes digits
 * into a fixed buffer for 0..4 decimals and moderate amounts.
 */
#include "common/StandFormaat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// Caps on requested decimals and widths; larger requests are clamped to these.
constexpr int kMaxDecimalen = 40;
constexpr int kMaxBreedte = 4096;

// A number as exact decimal digits: the shortest decimal text that reads back as
// the same double, or the four decimals of a Currency.
struct Decimaal {
    enum class Soort { Getal, Oneindig, NietGetal };
    Soort soort = Soort::Getal;
    bool negatief = false;
    std::string geheel;  // integer digits, may have leading zeros or be empty
    std::string fractie; // fraction digits

    // Zero test on the digits only, so -0,0 and negatives that round to zero print without a minus
    // sign.
    bool isNul() const
    {
        return std::all_of(geheel.begin(), geheel.end(), [](char c) { return c == '0'; })
            && std::all_of(fractie.begin(), fractie.end(), [](char c) { return c == '0'; });
    }
};

Decimaal uitDouble(double waarde)
{
    Decimaal d;
    // signbit also marks -0,0 as negative; the minus is suppressed later through isNul.
    d.negatief = std::signbit(waarde);
    if (std::isnan(waarde)) {
        d.soort = Decimaal::Soort::NietGetal;
        return d;
    }
    if (std::isinf(waarde)) {
        d.soort = Decimaal::Soort::Oneindig;
        return d;
    }
    char buffer[64];
    // Scientific to_chars without a precision gives the shortest text that reads back as the same
    // double, so 2,675 yields the digits 2675 rather than its binary expansion.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(waarde), std::chars_format::scientific);
    const std::string tekst(buffer, r.ptr);
    const auto e = tekst.find('e');
    std::string cijfers;
    for (size_t i = 0; i < e; ++i) {
        if (tekst[i] != '.')
            cijfers += tekst[i];
    }
    // The digits are placed by the exponent: 1234,5 gives "1.2345e+03", digits 12345, exponent 3,
    // so the first four are integer digits and 5 is the fraction.
    const int exponent = std::stoi(tekst.substr(e + 1));
    if (exponent >= 0) {
        const size_t heel = size_t(exponent) + 1;
        if (cijfers.size() <= heel) {
            // Too few digits for the integer part are padded: 1e20 becomes 1 followed by 20 zeros,
            // with no fraction.
            d.geheel = cijfers + std::string(heel - cijfers.size(), '0');
        } else {
            d.geheel = cijfers.substr(0, heel);
            d.fractie = cijfers.substr(heel);
        }
    } else {
        // Negative exponents put zeros before the digits: 0,05 is "5e-02", fraction "05", integer
        // part empty.
        d.fractie = std::string(size_t(-exponent - 1), '0') + cijfers;
    }
    return d;
}

Decimaal uitCurrency(Currency bedrag)
{
    Decimaal d;
    const int64_t raw = bedrag.raw();
    d.negatief = raw < 0;
    // Negating through unsigned keeps the most negative raw value representable.
    const uint64_t grootte = raw < 0 ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
    d.geheel = std::to_string(grootte / uint64_t(Currency::Scale));
    std::string fractie = std::to_string(grootte % uint64_t(Currency::Scale));
    // The remainder is left-padded to four fraction digits, so a remainder of 5 reads as 0005.
    d.fractie = std::string(4 - fractie.size(), '0') + fractie;
    return d;
}

// Rounds half away from zero to the given decimals and pads the fraction to them.
void afronden(Decimaal &d, int decimalen)
{
    const size_t n = size_t(decimalen);
    // Fewer digits than asked: just pad with zeros, no rounding needed.
    if (d.fractie.size() <= n) {
        d.fractie.append(n - d.fractie.size(), '0');
        return;
    }
    // Only the first dropped digit decides, which rounds half away from zero on the magnitude
    // since the sign is kept apart.
    const bool omhoog = d.fractie[n] >= '5';
    d.fractie.resize(n);
    if (!omhoog)
        return;
    // Carry runs from the last fraction digit into the integer digits: 9,995 to two decimals turns
    // "99" into "00" and "9" into "0", falling through to the inserted 1 for 10,00.
    for (auto *deel : {&d.fractie, &d.geheel}) {
        for (auto it = deel->rbegin(); it != deel->rend(); ++it) {
            if (*it == '9') {
                *it = '0';
            } else {
                ++*it;
                return;
            }
        }
    }
    // Also reached when the integer part is empty: 0,96 with no decimals becomes "1".
    d.geheel.insert(d.geheel.begin(), '1');
}

QString bijzonder(const Decimaal &d)
{
    if (d.soort == Decimaal::Soort::NietGetal)
        return QStringLiteral("NAN");
    return d.negatief ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString geheelDeel(std::string cijfers, int minimaal, QChar duizendtalteken)
{
    // Leading zeros go first, then zeros are added back up to minimaal; with minimaal 0 a zero
    // integer part prints as nothing, as FormatFloat(u"#", 0) needs.
    const size_t eerste = cijfers.find_first_not_of('0');
    cijfers.erase(0, eerste == std::string::npos ? cijfers.size() : eerste);
    if (cijfers.size() < size_t(minimaal))
        cijfers.insert(0, size_t(minimaal) - cijfers.size(), '0');
    QString tekst = QString::fromLatin1(cijfers.data(), qsizetype(cijfers.size()));
    if (!duizendtalteken.isNull()) {
        // Group marks go in every three digits counted from the right: 1234567 gets marks at 4 and
        // 1, giving 1.234.567.
        for (qsizetype pos = tekst.size() - 3; pos > 0; pos -= 3)
            tekst.insert(pos, duizendtalteken);
    }
    return tekst;
}

QString vastePunt(Decimaal d, int decimalen, QChar decimaalteken, QChar duizendtalteken)
{
    if (d.soort != Decimaal::Soort::Getal)
        return bijzonder(d);
    // Negative decimal counts behave as zero.
    decimalen = std::clamp(decimalen, 0, kMaxDecimalen);
    afronden(d, decimalen);
    QString tekst;
    // Tested after rounding, so -0,001 at two decimals prints as 0,00 without a minus.
    if (d.negatief && !d.isNul())
        tekst += u'-';
    tekst += geheelDeel(d.geheel, 1, duizendtalteken);
    if (decimalen > 0) {
        tekst += decimaalteken;
        tekst += QString::fromLatin1(d.fractie.data(), qsizetype(d.fractie.size()));
    }
    return tekst;
}

// A parsed picture string: literal prefix and suffix, the minimum integer digits, the minimum and
// maximum fraction digits, and whether to group thousands.
struct Patroon {
    QString voor;
    QString na;
    int minimaalGeheel = 0;
    int minimaalFractie = 0;
    int maximaalFractie = 0;
    bool groeperen = false;
};

Patroon leesPatroon(QStringView patroon)
{
    Patroon p;
    bool cijferGezien = false;
    bool puntGezien = false;
    int plaatsenVoorPunt = 0;
    int eersteNulVoorPunt = -1; // index among the places before the point
    QString los;                 // literal text since the last digit position
    for (qsizetype i = 0; i < patroon.size(); ++i) {
        const QChar c = patroon[i];
        if (c == u'0' || c == u'#') {
            cijferGezien = true;
            // Literal text between digit positions is discarded when another digit position
            // follows; only the text after the last one survives as suffix.
            los.clear();
            if (puntGezien) {
                ++p.maximaalFractie;
                if (c == u'0')
                    p.minimaalFractie = p.maximaalFractie;
            } else {
                if (c == u'0' && eersteNulVoorPunt < 0)
                    eersteNulVoorPunt = plaatsenVoorPunt;
                ++plaatsenVoorPunt;
            }
        } else if (c == u'.') {
            puntGezien = true;
        } else if (c == u',') {
            // A ',' after the point is ignored; grouping is always by three, wherever the commas
            // stand.
            if (!puntGezien)
                p.groeperen = true;
        } else if (c == u'\'' || c == u'"') {
            // Quoted literal text is copied without its quotes; an unclosed quote runs to the end
            // of the picture.
            const qsizetype eind = patroon.indexOf(c, i + 1);
            const qsizetype tot = eind < 0 ? patroon.size() : eind;
            (cijferGezien ? los : p.voor) += patroon.mid(i + 1, tot - i - 1);
            i = tot;
        } else {
            (cijferGezien ? los : p.voor) += c;
        }
    }
    p.na = los;
    if (eersteNulVoorPunt >= 0)
        p.minimaalGeheel = plaatsenVoorPunt - eersteNulVoorPunt;
    p.maximaalFractie = std::min(p.maximaalFractie, kMaxDecimalen);
    p.minimaalFractie = std::min(p.minimaalFractie, kMaxDecimalen);
    return p;
}

QString formatFloat(QStringView patroonTekst, Decimaal d)
{
    if (d.soort != Decimaal::Soort::Getal)
        return bijzonder(d);
    const Patroon p = leesPatroon(patroonTekst);
    afronden(d, p.maximaalFractie);
    std::string fractie = d.fractie;
    // Trailing zeros beyond the minimum are removed: with "0.0#", 1,50 shows as 1,5.
    while (fractie.size() > size_t(p.minimaalFractie) && fractie.back() == '0')
        fractie.pop_back();
    QString tekst;
    // The minus comes before the prefix text.
    if (d.negatief && !d.isNul())
        tekst += u'-';
    tekst += p.voor;
    tekst += geheelDeel(d.geheel, p.minimaalGeheel, p.groeperen ? QChar(u'.') : QChar());
    if (!fractie.empty()) {
        tekst += u',';
        tekst += QString::fromLatin1(fractie.data(), qsizetype(fractie.size()));
    }
    tekst += p.na;
    return tekst;
}

QString rechts(const QString &tekst, int breedte)
{
    return tekst.rightJustified(std::clamp(breedte, 0, kMaxBreedte), u' ');
}

} // namespace

QString VastePunt(double waarde, int decimalen, QChar decimaalteken, QChar duizendtalteken)
{
    return vastePunt(uitDouble(waarde), decimalen, decimaalteken, duizendtalteken);
}

QString VastePunt(Currency bedrag, int decimalen, QChar decimaalteken, QChar duizendtalteken)
{
    return vastePunt(uitCurrency(bedrag), decimalen, decimaalteken, duizendtalteken);
}

QString FormatFloat(QStringView patroon, double waarde)
{
    return formatFloat(patroon, uitDouble(waarde));
}

QString FormatFloat(QStringView patroon, Currency bedrag)
{
    return formatFloat(patroon, uitCurrency(bedrag));
}

QString FormatN(int breedte, int decimalen, double waarde)
{
    return rechts(VastePunt(waarde, decimalen, u',', u'.'), breedte);
}

QString FormatN(int breedte, int decimalen, Currency bedrag)
{
    // The overviews print amounts by the ten thousand: the usual ones are written
    // here directly, with the rounding and signs of the general path below.
    constexpr int64_t Grens = int64_t(1) << 60;
    // Decimals outside 0..4 and raw amounts beyond ±2^60 take the general digit-string path.
    if (decimalen < 0 || decimalen > 4 || bedrag.raw() <= -Grens || bedrag.raw() >= Grens)
        return rechts(VastePunt(bedrag, decimalen, u',', u'.'), breedte);
    const int64_t raw = bedrag.roundedHalfAwayFromZero(decimalen).raw();
    uint64_t m = raw < 0 ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
    char16_t tekens[48];
    char16_t *einde = tekens + sizeof tekens / sizeof tekens[0];
    char16_t *p = einde;
    static constexpr uint64_t Macht[5] = {1, 10, 100, 1000, 10000};
    // With four stored decimals, dividing the rounded fraction by 10^(4 - decimalen) keeps the
    // wanted digits: 1234,5 at two decimals has fraction 5000, and 5000 / 100 = 50.
    uint64_t fractie = (m % uint64_t(Currency::Scale)) / Macht[4 - decimalen];
    for (int i = 0; i < decimalen; ++i, fractie /= 10)
        *--p = char16_t(u'0' + fractie % 10);
    if (decimalen > 0)
        *--p = u',';
    m /= uint64_t(Currency::Scale);
    for (int cijfer = 0;; ++cijfer, m /= 10) {
        // A dot goes before every third integer digit counted from the right.
        if (cijfer > 0 && cijfer % 3 == 0)
            *--p = u'.';
        *--p = char16_t(u'0' + m % 10);
        // Stopping after the digit when m < 10 writes at least one digit, so zero prints as 0.
        if (m < 10)
            break;
    }
    // The test is on the rounded value, so an amount that rounds to zero gets no minus, as in the
    // general path.
    if (raw < 0)
        *--p = u'-';
    const qsizetype lengte = einde - p;
    const qsizetype totaal = std::max<qsizetype>(lengte, std::clamp(breedte, 0, kMaxBreedte));
    QString uit(totaal, u' ');
    // Right-aligns by copying into the tail of a blank-filled string of at least the requested
    // width.
    std::copy(p, einde, reinterpret_cast<char16_t *>(uit.data()) + (totaal - lengte));
    return uit;
}
