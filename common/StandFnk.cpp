/*
 * Validation, tolerant text conversion and small formatting helpers built on VastePunt and
 * TekstHoofdletters. The account checks turn the number into its rounded digit text and weight the
 * digits; the IBAN and creditor-ID checks upper-case the text, look up the country in kIbanLanden
 * and run a digit-by-digit mod-97 remainder. The Veilig converters parse by hand and fall back to
 * zero or an empty Currency instead of reporting errors. The remaining routines stand alone and
 * share no state apart from the global random generator used for the moment code.
 */
#include "common/StandFnk.h"

#include "common/StandFormaat.h"
#include "common/StandStr.h"
#include "platform/db/Schema.h"

#include <QDateTime>
#include <QDir>
#include <QRandomGenerator>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

// One entry of the country table: the two upper-case letters of the code and the full IBAN length
// for that country.
struct IbanLand {
    char16_t code[2];
    int lengte;
};

// The countries accepted in an IBAN, with the IBAN's length; the same codes are
// the countries accepted in a BIC.
constexpr IbanLand kIbanLanden[] = {
    {{u'A', u'L'}, 28}, {{u'A', u'D'}, 24}, {{u'A', u'T'}, 20}, {{u'B', u'E'}, 16}, {{u'B', u'A'}, 20},
    {{u'B', u'G'}, 22}, {{u'H', u'R'}, 21}, {{u'C', u'Y'}, 28}, {{u'C', u'Z'}, 24}, {{u'D', u'K'}, 18},
    {{u'E', u'E'}, 20}, {{u'F', u'O'}, 18}, {{u'F', u'I'}, 18}, {{u'F', u'R'}, 27}, {{u'D', u'E'}, 22},
    {{u'G', u'I'}, 23}, {{u'G', u'R'}, 27}, {{u'G', u'L'}, 18}, {{u'H', u'U'}, 28}, {{u'I', u'S'}, 26},
    {{u'I', u'E'}, 22}, {{u'I', u'L'}, 23}, {{u'I', u'T'}, 27}, {{u'L', u'V'}, 21}, {{u'L', u'B'}, 28},
    {{u'L', u'I'}, 21}, {{u'L', u'T'}, 20}, {{u'L', u'U'}, 20}, {{u'M', u'K'}, 19}, {{u'M', u'T'}, 31},
    {{u'M', u'U'}, 30}, {{u'M', u'C'}, 27}, {{u'M', u'E'}, 22}, {{u'N', u'L'}, 18}, {{u'N', u'O'}, 15},
    {{u'P', u'L'}, 28}, {{u'P', u'T'}, 25}, {{u'R', u'O'}, 24}, {{u'S', u'M'}, 27}, {{u'S', u'A'}, 24},
    {{u'R', u'S'}, 22}, {{u'S', u'K'}, 24}, {{u'S', u'I'}, 19}, {{u'E', u'S'}, 24}, {{u'S', u'E'}, 24},
    {{u'C', u'H'}, 21}, {{u'T', u'N'}, 24}, {{u'T', u'R'}, 26}, {{u'G', u'B'}, 22},
};

const IbanLand *zoekLand(QStringView code)
{
    // Anything but exactly two characters names no country.
    if (code.size() != 2)
        return nullptr;
    for (const IbanLand &land : kIbanLanden) {
        // Linear scan comparing UTF-16 units; lower-case input never matches because the table
        // holds upper case.
        if (code[0] == land.code[0] && code[1] == land.code[1])
            return &land;
    }
    return nullptr;
}

// The remainder modulo 97 of the text read as digits, a letter A..Z counting as
// 10..35; nullopt when another character occurs.
std::optional<int> restModulo97(QStringView tekst)
{
    int rest = 0;
    for (QChar c : tekst) {
        if (c >= u'0' && c <= u'9') {
            // Keeping only the remainder after each step avoids building the long number: (r * 10
            // + digit) mod 97 equals the remainder of the number with that digit appended.
            rest = (rest * 10 + (c.unicode() - u'0')) % 97;
        } else if (c >= u'A' && c <= u'Z') {
            // A letter stands for two digits (A = 10, Z = 35), so the running remainder shifts by
            // 100 instead of 10.
            rest = (rest * 100 + (c.unicode() - u'A' + 10)) % 97;
        } else {
            return std::nullopt;
        }
    }
    return rest;
}

// The number rounded to a whole, with leading zeros to at least `lengte` digits.
QString cijferTekst(double nummer, int lengte)
{
    // With no decimals and '.' as separator the text is just the rounded integer, then zero-padded
    // on the left; a longer number keeps all its digits.
    return VastePunt(nummer, 0, u'.').rightJustified(lengte, u'0');
}

// Digit at a 1-based position, as the eleven-test loops count.
int cijfer(const QString &tekst, int positie)
{
    return tekst.at(positie - 1).unicode() - u'0';
}

// The text after its leading blanks.
QStringView zonderVoorloopSpaties(const QString &tekst)
{
    qsizetype begin = 0;
    while (begin < tekst.size() && tekst.at(begin) == u' ')
        ++begin;
    return QStringView(tekst).mid(begin);
}

bool isCijfer(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

bool ElfproefRekening(double nummer)
{
    if (!std::isfinite(nummer) || nummer < 0)
        return false;
    if (nummer <= 100000000.0)
        return true;
    const QString cijfers = cijferTekst(nummer, 10);
    int som = 0;
    for (int i = 1; i <= 10; ++i)
        som += cijfer(cijfers, i) * (11 - i);
    return som % 11 == 0;
}

bool ElfproefTienCijfers(double nummer)
{
    if (!std::isfinite(nummer) || nummer < 0 || nummer > 999999999.0)
        return false;
    // Up to 999.999.999 the padded text starts with a zero whose weight would add nothing, so the
    // loop starts at position 2.
    const QString cijfers = cijferTekst(nummer, 10);
    if (cijfers.size() != 10)
        return false;
    int som = 0;
    for (int i = 2; i <= 9; ++i)
        som += cijfer(cijfers, i) * (11 - i);
    // The weighted sum mod 11 must equal the last digit; a remainder of 10 matches no digit and
    // fails.
    return cijfer(cijfers, 10) == som % 11;
}

bool ElfproefZesCijfers(double nummer)
{
    if (!std::isfinite(nummer) || nummer < 0 || nummer > 999999.0)
        return false;
    const QString cijfers = cijferTekst(nummer, 6);
    if (cijfers.size() != 6)
        return false;
    int som = 0;
    // Weights 6 down to 2 over the first five digits: for 123456, 6+10+12+12+10 = 50 and 50 mod 11
    // = 6, which equals the last digit, so it passes.
    for (int i = 1; i <= 5; ++i)
        som += cijfer(cijfers, i) * (7 - i);
    return cijfer(cijfers, 6) == som % 11;
}

bool IBANLandLengteGeldig(const QString &iban)
{
    const IbanLand *land = zoekLand(QStringView(iban).left(2));
    return land && land->lengte == iban.size();
}

bool IBANGeldig(const QString &iban)
{
    if (iban.isEmpty())
        return true;
    // Upper-casing first lets lower-case IBANs pass the country lookup and the letter-to-number
    // mapping.
    const QString hoofd = TekstHoofdletters(iban);
    if (!IBANLandLengteGeldig(hoofd))
        return false;
    // The country code and check digits move to the end before the mod-97 test; a valid IBAN
    // leaves remainder 1, and any blank or symbol makes restModulo97 fail.
    const auto rest = restModulo97(hoofd.mid(4) + hoofd.left(4));
    return rest && *rest == 1;
}

bool BICLandGeldig(const QString &bic)
{
    // Characters 5-6 (index 4, two long) hold the country; the text is not upper-cased here, so a
    // lower-case code fails.
    return zoekLand(QStringView(bic).mid(4, 2)) != nullptr;
}

bool BICGeldig(const QString &bic)
{
    if (bic.isEmpty())
        return true;
    // The length test runs first, so the country slice has two characters whenever it is reached.
    return (bic.size() == 8 || bic.size() == 11) && BICLandGeldig(bic);
}

bool IncassantIDGeldig(const QString &incassantId)
{
    if (incassantId.isEmpty())
        return true;
    const QString hoofd = TekstHoofdletters(incassantId);
    // After upper-casing, the length must be 19 and characters 5-7 of the text as given must read
    // ZZZ.
    if (hoofd.size() != 19 || QStringView(incassantId).mid(4, 3) != u"ZZZ")
        return false;
    // The mod-97 check skips characters 5-7: it reads characters 8-19 followed by the country code
    // and check digits, and needs remainder 1.
    const auto rest = restModulo97(hoofd.mid(7) + hoofd.left(4));
    return rest && *rest == 1;
}

int VeiligStrToInt(const QString &tekst)
{
    const QString kaal = TrimSpatiesRechts(tekst);
    QStringView t = zonderVoorloopSpaties(kaal);
    bool negatief = false;
    // An explicit '+' is consumed and ignored; a sign with no digits after it gives 0.
    if (!t.isEmpty() && (t.front() == u'-' || t.front() == u'+')) {
        negatief = t.front() == u'-';
        t = t.mid(1);
    }
    if (t.isEmpty())
        return 0;
    qint64 waarde = 0;
    for (QChar c : t) {
        if (!isCijfer(c))
            return 0;
        waarde = waarde * 10 + (c.unicode() - u'0');
        // The limit is INT_MAX + 1 so that -2147483648 still fits before negation; it also stops
        // the 64-bit value from growing on long digit runs.
        if (waarde > qint64(std::numeric_limits<int>::max()) + 1)
            return 0;
    }
    if (negatief)
        waarde = -waarde;
    // Only the positive side can still be out of range: "2147483648" gives 0 while "-2147483648"
    // is returned.
    if (waarde > std::numeric_limits<int>::max())
        return 0;
    return int(waarde);
}

Currency VeiligStrToCurr(const QString &tekst)
{
    const QString kaal = TrimSpatiesRechts(tekst);
    if (kaal.isEmpty())
        return Currency();
    // Empty text is answered without parsing; a failed parse, an empty optional, also becomes an
    // empty Currency.
    return Currency::parseDutch(zonderVoorloopSpaties(kaal)).value_or(Currency());
}

double VeiligStrToFloat(const QString &tekst)
{
    const QString kaal = TrimSpatiesRechts(tekst);
    const QStringView t = zonderVoorloopSpaties(kaal);
    // Sign, digits with at most one decimal comma, an optional exponent.
    std::string getal;
    getal.reserve(size_t(t.size()));
    qsizetype i = 0;
    // A '+' is dropped because std::from_chars does not accept a leading plus; a '-' is kept.
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        if (t[i] == u'-')
            getal += '-';
        ++i;
    }
    bool cijfers = false;
    bool komma = false;
    for (; i < t.size(); ++i) {
        if (isCijfer(t[i])) {
            getal += char(t[i].unicode());
            cijfers = true;
        } else if (t[i] == u',' && !komma) {
            // The decimal comma becomes '.' for from_chars, which reads the C-locale form: "12,5"
            // becomes "12.5"; a second comma ends the number part.
            getal += '.';
            komma = true;
        } else {
            break;
        }
    }
    // A sign or comma without any digit is not a number.
    if (!cijfers)
        return 0.0;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        getal += 'e';
        ++i;
        if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
            getal += char(t[i++].unicode());
        const qsizetype begin = i;
        for (; i < t.size() && isCijfer(t[i]); ++i)
            getal += char(t[i].unicode());
        // An 'e' with no exponent digits, as in "1,5e", makes the whole text invalid.
        if (i == begin)
            return 0.0;
    }
    // Anything left over, such as "12x" or "1 000", gives 0.
    if (i != t.size())
        return 0.0;
    double waarde = 0.0;
    const auto r = std::from_chars(getal.data(), getal.data() + getal.size(), waarde);
    // Out-of-range values such as 1e400 come back as an error from from_chars and give 0 too.
    if (r.ec != std::errc() || r.ptr != getal.data() + getal.size() || !std::isfinite(waarde))
        return 0.0;
    return waarde;
}

QString GetalMetNullen(qint64 getal, int breedte)
{
    // Padding with blanks and then replacing every blank changes only the padding, since the
    // digits contain none; this is why a minus sign ends up after the zeros.
    QString tekst = QString::number(getal).rightJustified(std::clamp(breedte, 0, 4096), u' ');
    tekst.replace(u' ', u'0');
    return tekst;
}

QString FloatNaarTekst(int breedte, int decimalen, double waarde)
{
    return VastePunt(waarde, decimalen, u'.').rightJustified(std::clamp(breedte, 0, 4096), u' ');
}

QString FloatNaarTekstKomma(int breedte, int decimalen, double waarde)
{
    return VastePunt(waarde, decimalen, u',').rightJustified(std::clamp(breedte, 0, 4096), u' ');
}

QString BedragNaarTekst(int breedte, int decimalen, Currency bedrag)
{
    return VastePunt(bedrag, decimalen, u'.').rightJustified(std::clamp(breedte, 0, 4096), u' ');
}

QString BedragNaarTekstKomma(int breedte, int decimalen, Currency bedrag)
{
    return VastePunt(bedrag, decimalen, u',').rightJustified(std::clamp(breedte, 0, 4096), u' ');
}

QDate TelWerkdagen(int aantal, const QDate &datum)
{
    if (!datum.isValid())
        return datum;
    // The direction of every step, including the move off a weekend for a zero count.
    const int stap = aantal < 0 ? -1 : 1;
    const auto weekend = [](const QDate &d) { return d.dayOfWeek() >= 6; };
    QDate d = datum;
    // A Saturday or Sunday start first moves onto a working day in the step direction.
    while (d.isValid() && weekend(d))
        d = d.addDays(stap);
    // Widened to 64 bits before negation so that INT_MIN does not overflow.
    qint64 rest = aantal < 0 ? -qint64(aantal) : qint64(aantal);
    // From a working day, five working days on is the same weekday a week on.
    d = d.addDays(stap * (rest / 5) * 7);
    // Example: 7 from a Wednesday jumps one week to the next Wednesday, leaving 2 single steps
    // that end on Friday.
    rest %= 5;
    // The remaining 0..4 days are stepped one at a time, skipping weekend days: from a Friday with
    // 1, Saturday and Sunday are passed and Monday is returned. The isValid tests stop stepping
    // once addDays leaves QDate's range.
    for (; rest > 0 && d.isValid(); --rest) {
        d = d.addDays(stap);
        while (d.isValid() && weekend(d))
            d = d.addDays(stap);
    }
    return d;
}

std::optional<QString> MapUitInstelling(const QString &instelling, const QString &basismap)
{
    const QString waarde = instelling.trimmed();
    // Backslashes mark a path of another system, so they are refused rather than read as ordinary
    // file-name characters.
    if (waarde.isEmpty() || waarde.contains(u'\\'))
        return std::nullopt;
    // A drive-letter prefix such as "C:" is refused for the same reason.
    if (waarde.size() >= 2 && waarde.at(1) == u':' && waarde.at(0).isLetter())
        return std::nullopt;
    // Relative settings are joined onto basismap; cleanPath then removes '.' and '..' segments and
    // any trailing separator.
    const QString map = QDir::isAbsolutePath(waarde) ? waarde : QDir(basismap).filePath(waarde);
    return QDir::cleanPath(map);
}

qint64 PercentageTienduizendsten(double percentage)
{
    if (!std::isfinite(percentage))
        return 0;
    // llround rounds halves away from zero: 33,333 * 10000 gives 333330; NaN and infinities were
    // turned into 0 above.
    return std::llround(percentage * 10000.0);
}

qint64 AfkappenGeheel(double waarde)
{
    if (std::isnan(waarde))
        return 0;
    if (std::isinf(waarde))
        return waarde < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    // Going through the two-decimal text rounds to cents first and avoids converting a double
    // outside the 64-bit range: 2,999 becomes "3.00", -7,5 becomes "-7.50", and -0,001 becomes
    // "0.00" without a minus.
    const QString tekst = VastePunt(waarde, 2, u'.');
    const qsizetype punt = tekst.indexOf(u'.');
    const QStringView geheel = QStringView(tekst).left(punt);
    const bool negatief = geheel.startsWith(u'-');
    qint64 uit = 0;
    for (QChar c : geheel.mid(negatief ? 1 : 0)) {
        const int n = c.unicode() - u'0';
        // Overflow test before each digit: when the next step would pass the 64-bit maximum, the
        // result clamps to the extreme of its sign.
        if (uit > (std::numeric_limits<qint64>::max() - n) / 10)
            return negatief ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
        uit = uit * 10 + n;
    }
    return negatief ? -uit : uit;
}

QString UniekeCode(const QDateTime &moment)
{
    static const QString alfabet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // Maps a 1-based position onto the alphabet; a position outside 1..36 gives an empty string,
    // which is how a year after 2035 drops its character.
    const auto teken = [](int positie) {
        return positie >= 1 && positie <= alfabet.size() ? QString(alfabet.at(positie - 1)) : QString();
    };
    const QDate d = moment.date();
    const QTime t = moment.time();
    QString code;
    // Years before 2000 count as 2000, so the first character is at least '0'.
    code += teken(std::max(d.year(), 2000) - 1999);
    code += teken(d.month() + 1);
    code += teken(d.day() + 1);
    code += teken(t.hour() + 1);
    code += teken(t.minute() % 36 + 1);
    code += teken(t.second() % 36 + 1);
    // Milliseconds 0..999 divided by 28 give 0..35, positions 1..36, within the alphabet.
    code += teken(t.msec() / 28 + 1);
    // bounded(35) gives 0..34, so the random character is one of the first 35 and is never 'Z'.
    code += teken(int(QRandomGenerator::global()->bounded(35)) + 1);
    return code;
}

QString RegeleindenNaarSpatie(const QString &tekst)
{
    QString uit = tekst;
    uit.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return uit;
}
