/*
 * String helpers with fixed, locale-free rules: trimming that touches only the blank U+0020 or, in
 * ZonderRandtekens, every code unit up to U+0020; 1-based positions in PositieTekst and
 * DeelVervangen; ASCII-only upper-casing. TekstVervangen works on a Werkkopie kept character for
 * character in step with the result, so positions found in the possibly upper-cased copy apply to
 * the result. Skipped occurrences and inserted replacements are masked in that copy so they are
 * not found again.
 */
#include "common/StandStr.h"

#include <algorithm>
#include <vector>

QString TrimSpatiesRechts(const QString &tekst)
{
    qsizetype eind = tekst.size();
    // Only U+0020 is removed; tabs and line ends stay.
    while (eind > 0 && tekst.at(eind - 1) == u' ')
        --eind;
    return tekst.left(eind);
}

QString LinksHeel(const QString &tekst, qsizetype lengte)
{
    if (tekst.size() <= lengte)
        return tekst;
    // A negative length gives an empty string.
    qsizetype n = std::max<qsizetype>(lengte, 0);
    // Cutting between a high and a low surrogate would split a character, so the cut moves one
    // unit left: "a" plus an emoji cut at 2 gives "a".
    if (n > 0 && tekst.at(n - 1).isHighSurrogate() && tekst.at(n).isLowSurrogate())
        --n;
    return tekst.left(n);
}

QString TrimSpatiesLinks(const QString &tekst)
{
    qsizetype begin = 0;
    while (begin < tekst.size() && tekst.at(begin) == u' ')
        ++begin;
    return tekst.mid(begin);
}

QString TrimSpaties(const QString &tekst)
{
    return TrimSpatiesLinks(TrimSpatiesRechts(tekst));
}

QString ZonderRandtekens(const QString &tekst)
{
    qsizetype begin = 0;
    qsizetype eind = tekst.size();
    // Every code unit up to U+0020 counts, including tab, CR and LF, at both ends.
    while (begin < eind && tekst.at(begin).unicode() <= u' ')
        ++begin;
    while (eind > begin && tekst.at(eind - 1).unicode() <= u' ')
        --eind;
    return tekst.mid(begin, eind - begin);
}

int PositieTekst(const QString &patroon, const QString &tekst)
{
    if (patroon.isEmpty())
        return 0;
    // indexOf gives -1 when absent, so the 1-based result is 0 for not found.
    return int(tekst.indexOf(patroon, 0, Qt::CaseSensitive) + 1);
}

QString TekstVasteLengte(const QString &tekst, int lengte, QChar vulteken)
{
    if (lengte <= 0)
        return QString();
    if (tekst.size() >= lengte)
        return tekst.left(lengte);
    // Short text is padded on the right with vulteken; long text is cut.
    return tekst + QString(lengte - tekst.size(), vulteken);
}

QString TekstHerhalen(const QString &tekst, int aantal)
{
    return aantal <= 0 ? QString() : tekst.repeated(aantal);
}

QString TekstHoofdletters(const QString &tekst)
{
    QString uit = tekst;
    for (QChar &c : uit) {
        // Only ASCII a..z changes and each character maps to exactly one, so length and positions
        // match the input, which TekstVervangen relies on.
        if (c >= u'a' && c <= u'z')
            c = QChar(char16_t(c.unicode() - (u'a' - u'A')));
    }
    return uit;
}

QString DeelVervangen(const QString &tekst, int positie, int lengte, const QString &invoegen)
{
    QString uit = tekst;
    // Removes up to lengte characters from the 1-based positie (QString::remove stops at the end),
    // then inserts at the same place: ("abcdef", 2, 3, "X") gives "aXef".
    if (positie >= 1 && positie <= uit.size() && lengte > 0)
        uit.remove(positie - 1, lengte);
    // A positie below 1 inserts at the front without removing; a position past the end appends.
    qsizetype plek = positie < 1 ? 0 : qsizetype(positie) - 1;
    if (plek > uit.size())
        plek = uit.size();
    uit.insert(plek, invoegen);
    return uit;
}

namespace {

// The working copy of TekstVervangen: the text to search, aligned with the result,
// with a mark on every character that must not be found again (skipped occurrences
// and inserted replacements).
struct Werkkopie {
    QString tekst;
    std::vector<bool> gemaskeerd;

    // Returns the first match whose characters are all unmasked, retrying one character later
    // after each masked hit.
    qsizetype zoek(const QString &patroon) const
    {
        qsizetype van = 0;
        while (true) {
            const qsizetype p = tekst.indexOf(patroon, van, Qt::CaseSensitive);
            if (p < 0)
                return -1;
            bool vrij = true;
            for (qsizetype i = p; i < p + patroon.size(); ++i) {
                if (gemaskeerd[size_t(i)]) {
                    vrij = false;
                    break;
                }
            }
            if (vrij)
                return p;
            van = p + 1;
        }
    }

    void vervang(qsizetype plek, qsizetype lengte, qsizetype nieuweLengte)
    {
        // The new span is filled with NUL placeholders and fully masked, keeping indices aligned
        // with the result and keeping inserted text from matching later.
        tekst.replace(plek, lengte, QString(nieuweLengte, QChar(u'\0')));
        gemaskeerd.erase(gemaskeerd.begin() + plek, gemaskeerd.begin() + plek + lengte);
        gemaskeerd.insert(gemaskeerd.begin() + plek, size_t(nieuweLengte), true);
    }
};

} // namespace

QString TekstVervangen(const QString &tekst, const QString &patroon, const QString &vervanging,
                       bool hoofdlettergevoelig, int maximumAantal, int eersteVoorkomen)
{
    // An empty pattern would match everywhere; the text comes back unchanged.
    if (patroon.isEmpty())
        return tekst;
    QString resultaat = tekst;
    Werkkopie werk{hoofdlettergevoelig ? tekst : TekstHoofdletters(tekst),
                   std::vector<bool>(size_t(tekst.size()), false)};
    const QString zoek = hoofdlettergevoelig ? patroon : TekstHoofdletters(patroon);

    // The first eersteVoorkomen - 1 occurrences are masked in place, same length, and left in the
    // result: ("a-a-a", "a", "b", true, 0, 2) gives "a-b-b".
    for (int n = 1; n < eersteVoorkomen; ++n) {
        const qsizetype p = werk.zoek(zoek);
        if (p < 0)
            break;
        werk.vervang(p, zoek.size(), zoek.size());
    }
    int aantal = 0;
    // maximumAantal 0 means no limit; because replacements are masked, a replacement containing
    // the pattern still ends: "a" to "aa" in "aa" gives "aaaa".
    while (maximumAantal == 0 || aantal < maximumAantal) {
        const qsizetype p = werk.zoek(zoek);
        if (p < 0)
            break;
        resultaat.replace(p, zoek.size(), vervanging);
        werk.vervang(p, zoek.size(), vervanging.size());
        ++aantal;
    }
    return resultaat;
}
