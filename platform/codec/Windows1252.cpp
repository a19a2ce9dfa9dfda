/*
 * Converts between Windows-1252 bytes and Qt text. A byte becomes a character through kHoog for
 * 0x80..0x9F and is taken unchanged otherwise; Windows1252Byte inverts this, first by the
 * unchanged ranges and then by searching the table. Both text functions walk code points through
 * elkCodepunt, so a surrogate pair is judged as one character.
 */
#include "platform/codec/Windows1252.h"


namespace {

// The characters of bytes 0x80..0x9F; the undefined ones map to their own C1 control.
constexpr char16_t kHoog[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

// Calls f for each code point; a lone surrogate passes as U+FFFD, which has no byte.
template <typename F>
void elkCodepunt(QStringView tekst, F f)
{
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst[i];
        // A pair counts once: a character outside the first plane, such as U+1F600, yields one '?'
        // when encoded, not two.
        if (c.isHighSurrogate() && i + 1 < tekst.size() && tekst[i + 1].isLowSurrogate()) {
            f(QChar::surrogateToUcs4(c, tekst[i + 1]));
            ++i;
        } else if (c.isSurrogate()) {
            f(char32_t(0xFFFD));
        } else {
            f(char32_t(c.unicode()));
        }
    }
}

} // namespace

QChar Windows1252Teken(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(kHoog[byte - 0x80]);
    return QChar(char16_t(byte));
}

std::optional<unsigned char> Windows1252Byte(char32_t codepunt)
{
    // These ranges map to themselves: U+00E9 gives 0xE9, and U+0085 (within 0x80..0x9F) falls
    // through to the table instead.
    if (codepunt < 0x80 || (codepunt >= 0xA0 && codepunt <= 0xFF))
        return static_cast<unsigned char>(codepunt);
    // Returns the first table index that matches. U+20AC is found at 0 and gives 0x80; U+0081 is
    // found at 1 and gives 0x81, so the undefined bytes also round-trip.
    for (int i = 0; i < 32; ++i) {
        if (kHoog[i] == codepunt)
            return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

QString Windows1252NaarTekst(QByteArrayView bytes)
{
    // Each byte yields exactly one UTF-16 unit, so the uninitialised buffer has the final length
    // and the loop fills every slot.
    QString tekst(bytes.size(), Qt::Uninitialized);
    QChar *uit = tekst.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        uit[i] = Windows1252Teken(static_cast<unsigned char>(bytes[i]));
    return tekst;
}

QByteArray TekstNaarWindows1252(QStringView tekst)
{
    QByteArray bytes;
    // One byte per UTF-16 unit is an upper bound, because a surrogate pair yields only one byte.
    bytes.reserve(tekst.size());
    elkCodepunt(tekst, [&](char32_t c) {
        const auto b = Windows1252Byte(c);
        bytes.append(b ? static_cast<char>(*b) : '?');
    });
    return bytes;
}

bool TekstIsWindows1252(QStringView tekst)
{
    bool alles = true;
    // The walk does not stop early; one code point without a byte makes the result false, and
    // empty text gives true.
    elkCodepunt(tekst, [&](char32_t c) { alles = alles && Windows1252Byte(c).has_value(); });
    return alles;
}
