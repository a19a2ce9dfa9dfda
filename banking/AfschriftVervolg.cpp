#include "banking/AfschriftVervolg.h"

#include <QHash>

#include <compare>
#include <optional>

namespace {

// The page of a statement number as ":28C:" writes it: "00012/002" is page 2 of
// statement 12. A number without a page (":28C:00000", "00000/00", ":28:1") has none.
struct Pagina {
    qint64 afschrift = 0;
    qint64 pagina = 0;
    auto operator<=>(const Pagina &) const = default;
};

std::optional<Pagina> paginaVan(const QString &nummerTekst)
{
    const qsizetype streep = nummerTekst.indexOf(u'/');
    if (streep <= 0)
        return std::nullopt;
    const auto getal = [](QStringView t) -> std::optional<qint64> {
        if (t.isEmpty() || t.size() > 9)
            return std::nullopt;
        qint64 n = 0;
        for (const QChar c : t) {
            if (c < u'0' || c > u'9')
                return std::nullopt;
            n = n * 10 + (c.unicode() - u'0');
        }
        return n;
    };
    const QStringView na = QStringView(nummerTekst).mid(streep + 1);
    qsizetype cijfers = 0;
    while (cijfers < na.size() && na[cijfers] >= u'0' && na[cijfers] <= u'9')
        ++cijfers;
    const auto afschrift = getal(QStringView(nummerTekst).left(streep));
    const auto pagina = getal(na.left(cijfers));
    if (!afschrift || !pagina || *pagina == 0)
        return std::nullopt;
    return Pagina{*afschrift, *pagina};
}

// The balance before stored line j: the opening plus the lines before it; after the
// last line the stored closing, so that a statement that does not add up (a file cut
// inside its closing balance) is present only with that same closing balance.
class Saldi {
public:
    explicit Saldi(const VervolgAfschrift &a) : m_eind(a.eind.raw())
    {
        m_voor.reserve(a.bedragen.size() + 1);
        __int128 s = a.begin.raw();
        for (const Currency b : a.bedragen) {
            m_voor.push_back(s);
            s += b.raw();
        }
        m_voor.push_back(m_eind);
    }
    __int128 voor(size_t j) const { return m_voor[j]; }

private:
    __int128 m_eind;
    std::vector<__int128> m_voor;
};

// Whether the lines of a statement lead from its opening to its closing balance.
bool teltOp(const VervolgAfschrift &a)
{
    __int128 som = a.begin.raw();
    for (const Currency b : a.bedragen)
        som += b.raw();
    return som == a.eind.raw();
}

// Whether nieuw's lines stand in opgeslagen from its k-th line on, opening and closing
// at the balances they had there; zonderEind: whatever its closing balance says.
bool reeksOp(const VervolgAfschrift &opgeslagen, const Saldi &saldi, const VervolgAfschrift &nieuw, size_t k,
             bool zonderEind = false)
{
    const size_t n = size_t(nieuw.sleutels.size());
    if (n == 0 || k + n > size_t(opgeslagen.sleutels.size()))
        return false;
    if (saldi.voor(k) != nieuw.begin.raw() || (!zonderEind && saldi.voor(k + n) != nieuw.eind.raw()))
        return false;
    for (size_t i = 0; i < n; ++i) {
        if (nieuw.sleutels[qsizetype(i)] != opgeslagen.sleutels[qsizetype(k + i)])
            return false;
    }
    return true;
}

// Where nieuw stands in opgeslagen as a run of its lines, in their order, with their
// balances: the position after its last line. Its opening mark says where it can begin:
// a statement that opens with :60F: begins its day, so only at the first stored line of
// a day stored from its beginning; one that opens with :60M: never there. vanafBegin:
// only as the run from the first line; zonderEind: whatever its closing balance says;
// later: a later statement number of the day, whose page 1 opens with :60F: where the
// statement before it closed.
std::optional<size_t> alsReeks(const VervolgAfschrift &opgeslagen, const VervolgAfschrift &nieuw, bool vanafBegin,
                               bool zonderEind = false, bool later = false)
{
    using enum Saldosoort;
    const size_t n = size_t(nieuw.sleutels.size());
    const size_t m = size_t(opgeslagen.sleutels.size());
    if (n == 0 || n > m)
        return std::nullopt;
    size_t van = 0;
    size_t tot = m - n;
    if (nieuw.beginsoort == Definitief) {
        if (opgeslagen.beginsoort == Tussen)
            return std::nullopt;
        if (opgeslagen.beginsoort == Definitief)
            tot = 0;
    } else if (nieuw.beginsoort == Tussen && opgeslagen.beginsoort == Definitief) {
        van = 1;
    }
    if (vanafBegin)
        tot = 0;
    const Saldi saldi(opgeslagen);
    // An export of the day from its start against a day stored from its start: its lines
    // are the first stored ones as a multiset, as a longer export (2) adds its lines
    // after the stored ones in whatever order they came.
    if (nieuw.beginsoort == Definitief && opgeslagen.beginsoort == Definitief) {
        if (saldi.voor(0) == nieuw.begin.raw() && (zonderEind || saldi.voor(n) == nieuw.eind.raw())
            && NietOpgeslagen(nieuw.sleutels, opgeslagen.sleutels.mid(0, qsizetype(n))).empty())
            return n;
        if (!later || vanafBegin)
            return std::nullopt;
        van = 1;
        tot = m - n;
    }
    for (size_t k = van; k <= tot; ++k) {
        if (reeksOp(opgeslagen, saldi, nieuw, k, zonderEind))
            return k + n;
    }
    return std::nullopt;
}

// The last page read, read again with more lines (an export of the day taken later):
// the lines it adds after the stored ones. Its lines begin with the stored lines from
// where it opens, in their order. Where its opening balance stands more than once among
// the stored lines (a day that nets to zero) where it opens is not known: none.
std::optional<std::vector<size_t>> langerePagina(const VervolgAfschrift &opgeslagen, const VervolgAfschrift &nieuw)
{
    const size_t n = size_t(nieuw.sleutels.size());
    const size_t m = size_t(opgeslagen.sleutels.size());
    const Saldi saldi(opgeslagen);
    size_t plaatsen = 0;
    for (size_t k = 0; k < m; ++k)
        plaatsen += saldi.voor(k) == nieuw.begin.raw() ? 1 : 0;
    if (plaatsen > 1)
        return std::nullopt;
    for (size_t k = 0; k < m; ++k) {
        const size_t deel = m - k;
        if (saldi.voor(k) != nieuw.begin.raw() || n <= deel)
            continue;
        size_t i = 0;
        while (i < deel && nieuw.sleutels[qsizetype(i)] == opgeslagen.sleutels[qsizetype(k + i)])
            ++i;
        if (i < deel)
            continue;
        std::vector<size_t> rest;
        for (size_t j = deel; j < n; ++j)
            rest.push_back(j);
        return rest;
    }
    return std::nullopt;
}

} // namespace

QString MarkeringTekst(Saldosoort soort)
{
    switch (soort) {
    case Saldosoort::Definitief: return QStringLiteral("F");
    case Saldosoort::Tussen: return QStringLiteral("M");
    case Saldosoort::Onbekend: break;
    }
    return QString();
}

Saldosoort MarkeringUit(const QString &tekst)
{
    return tekst == u"F" ? Saldosoort::Definitief : tekst == u"M" ? Saldosoort::Tussen : Saldosoort::Onbekend;
}

bool PaginaNa(const QString &na, const QString &voor)
{
    const std::optional<Pagina> n = paginaVan(na);
    const std::optional<Pagina> v = paginaVan(voor);
    return n && (!v || *v < *n);
}

bool HeeftPaginanummer(const QString &nummerTekst)
{
    return paginaVan(nummerTekst).has_value();
}

bool PaginasLosVergelijken(const std::vector<VervolgAfschrift> &paginas)
{
    return std::all_of(paginas.cbegin(), paginas.cend(), [](const VervolgAfschrift &p) { return HeeftPaginanummer(p.nummerTekst); });
}

std::vector<size_t> AlleRegels(size_t aantal)
{
    std::vector<size_t> v(aantal);
    for (size_t i = 0; i < aantal; ++i)
        v[i] = i;
    return v;
}

std::vector<size_t> NietOpgeslagen(const QStringList &nieuw, const QStringList &opgeslagen)
{
    QHash<QString, int> aantal;
    for (const QString &s : opgeslagen)
        ++aantal[s];
    std::vector<size_t> uit;
    for (qsizetype i = 0; i < nieuw.size(); ++i) {
        auto it = aantal.find(nieuw[i]);
        if (it != aantal.end() && *it > 0)
            --*it;
        else
            uit.push_back(size_t(i));
    }
    return uit;
}

namespace {

// A later statement of the day in a file that opens at the day's stored opening and holds
// the lines of the one before it: an export of the day joined after an earlier one (a copy
// of the morning file, then the evening file), compared as an export.
bool tweedeExport(const VervolgAfschrift &o, const VervolgAfschrift &s, const VorigeInBestand *vorige)
{
    return vorige && s.begin == o.begin && s.beginsoort != Saldosoort::Tussen
        && NietOpgeslagen(vorige->afschrift.sleutels, s.sleutels).empty();
}

Vervolg mt940Regel(const VervolgAfschrift &o, const VervolgAfschrift &s, const VorigeInBestand *vorige)
{
    using Soort = Vervolg::Soort;
    using enum Saldosoort;
    const size_t n = size_t(s.sleutels.size());
    const size_t m = size_t(o.sleutels.size());
    const std::optional<Pagina> eerste = paginaVan(o.nummerTekst);
    const std::optional<Pagina> laatste = paginaVan(o.laatstePagina.isEmpty() ? o.nummerTekst : o.laatstePagina);
    const std::optional<Pagina> p = paginaVan(s.nummerTekst);
    const bool paginas = eerste && laatste && p;
    const bool naLaatste = paginas && *laatste < *p;
    // An export of several pages ends at its last page, whose number becomes the last
    // page read where it comes after that one.
    const bool eindNaLaatste = PaginaNa(s.laatstePagina.isEmpty() ? s.nummerTekst : s.laatstePagina,
                                        o.laatstePagina.isEmpty() ? o.nummerTekst : o.laatstePagina);
    // Only a page 1 can be an export of the day from its start.
    const bool vanafBegin = !paginas || p->pagina == 1;
    // What the marks allow: only a page that opens with :60M: follows another, only one
    // that closes with :62M: precedes one, and a stored first page that opens with :60F:
    // has none before it.
    const bool kanVolgen = s.beginsoort != Definitief;
    const bool kanVoorgaan = s.eindsoort != Definitief && o.beginsoort != Definitief;

    const std::vector<size_t> rest = NietOpgeslagen(s.sleutels, o.sleutels);
    // A longer export opens where the stored statement opens, with the same mark, and its
    // first lines are the stored ones (as a multiset: a longer export adds its lines in
    // whatever order they came); the rest comes after them.
    const bool zelfdeBegin = s.beginsoort == o.beginsoort || s.beginsoort == Onbekend || o.beginsoort == Onbekend;
    const bool langer = vanafBegin && zelfdeBegin && s.begin == o.begin && n > m
        && NietOpgeslagen(s.sleutels.mid(0, qsizetype(m)), o.sleutels).empty();
    std::vector<size_t> erna;
    for (size_t i = m; langer && i < n; ++i)
        erna.push_back(i);
    const auto achteraan = [m](std::vector<size_t> regels, bool pagina, bool langer = false) {
        Vervolg v;
        v.langer = langer;
        v.soort = Soort::Achteraan;
        v.tot = m + regels.size();
        v.opslaan = std::move(regels);
        v.eindsaldo = true;
        v.laatstePagina = pagina;
        return v;
    };
    const auto vooraan = [n]() {
        Vervolg v;
        v.soort = Soort::Vooraan;
        v.opslaan = AlleRegels(n);
        v.tot = n;
        return v;
    };
    const auto uitkomst = [n, m](Soort soort, bool noemen = false, size_t tot = 0) {
        Vervolg v;
        v.soort = soort;
        if (noemen) {
            v.noemen = AlleRegels(n);
            v.onzekerTot = m;
        }
        v.tot = tot;
        return v;
    };
    const auto aanwezig = [&](size_t tot, bool noemen = false) { return uitkomst(Soort::Aanwezig, noemen, tot); };

    // A statement whose lines do not lead from its opening to its closing balance (a file
    // cut inside its closing balance) is damaged: its balances say nothing of where it
    // belongs. It is present when its lines are stored from its opening on, and its number
    // lets it be a page read before (see 4), else it differs.
    // A page numbered before the stored first page is none of the stored pages, whatever
    // lines it shares with them: of its statement, or of an earlier one but a page 1 (the
    // day exported again under the next number).
    const bool voorEerste = paginas && *p < *eerste && (p->afschrift == eerste->afschrift || p->pagina > 1);
    const bool gelezenKan = (!naLaatste || p->pagina == 1) && !voorEerste;
    if (!teltOp(s)) {
        const std::optional<size_t> k = gelezenKan ? alsReeks(o, s, false, true) : std::nullopt;
        return k ? aanwezig(*k) : uitkomst(Soort::Afwijkend);
    }
    // Nor is a stored statement that does not add up continued: its balances say nothing
    // of what follows or precedes it.
    if (!teltOp(o)) {
        const std::optional<size_t> k = alsReeks(o, s, false);
        return k ? aanwezig(*k) : uitkomst(Soort::Afwijkend);
    }

    // The bank's own sequence: the statement before it in the file is present or was added,
    // and this one opens at its closing. Not so an export of the day joined after an
    // earlier one (a copy of the morning file, then the evening file, where the morning
    // nets to zero): it opens at the day's opening balance too and holds the earlier one's
    // lines, and is compared as an export.
    if (vorige && s.begin == vorige->afschrift.eind && vorige->tot <= m && !tweedeExport(o, s, vorige)) {
        // Following one whose place is not known, among the lines it may as well not be.
        if (reeksOp(o, Saldi(o), s, vorige->tot)) {
            Vervolg v = aanwezig(vorige->tot + n, vorige->tot < vorige->onzekerTot);
            v.onzekerTot = std::min(v.onzekerTot, vorige->onzekerTot);
            return v;
        }
        // A page (one that a later page continues, :62M:, or that continues another, :60M:),
        // whose lines are a run of the stored ones elsewhere with their balances, and that no
        // number puts after the last page read, may as well be a page read before (the
        // evening export's first page after the morning export, on a day that nets to zero;
        // the last page, read again after a page that repeats the lines before it): present,
        // its lines named. A whole statement is the bank's own next one.
        if (vorige->tot == m) {
            const bool pagina = (s.eindsoort == Tussen || s.beginsoort == Tussen) && !naLaatste;
            if (const std::optional<size_t> k = pagina ? alsReeks(o, s, false) : std::nullopt)
                return aanwezig(*k, true);
            // Its number becomes the last page read only where it comes after that one: a day
            // read under two statement numbers keeps the order of one.
            return achteraan(AlleRegels(n), eindNaLaatste);
        }
    }

    // A whole export of its day (:60F: ... :62F:) is compared as an export only (2, 4, 7):
    // no page follows or precedes it.
    if (s.beginsoort == Definitief && s.eindsoort == Definitief) {
        if (langer)
            return achteraan(erna, paginas && eindNaLaatste, true);
        if (const std::optional<size_t> k = alsReeks(o, s, naLaatste))
            return aanwezig(*k);
        return uitkomst(Soort::Afwijkend);
    }

    // 1. Page numbers.
    if (paginas) {
        if (kanVolgen && p->afschrift == laatste->afschrift && p->pagina == laatste->pagina + 1 && s.begin == o.eind)
            return achteraan(AlleRegels(n), true);
        if (p->afschrift == eerste->afschrift && p->pagina + 1 == eerste->pagina && s.eind == o.begin)
            return vooraan();
        if (!(*p < *eerste) && !naLaatste) {
            // A page of a statement the stored day holds after its first one, found as the day's
            // first lines where the day's balance comes back to its opening later on, may as well
            // be that statement's page read again with more lines: named.
            const bool later = p->afschrift > eerste->afschrift;
            if (const std::optional<size_t> k = alsReeks(o, s, false, false, later)) {
                const Saldi saldi(o);
                bool terug = false;
                for (size_t j = 1; j < m && !terug; ++j)
                    terug = saldi.voor(j) == s.begin.raw();
                return aanwezig(*k, later && p->afschrift <= laatste->afschrift && *k == n && terug);
            }
            if (langer)
                return achteraan(erna, false, true);
            if (*p == *laatste) {
                if (const auto erbij = langerePagina(o, s))
                    return achteraan(*erbij, false);
            }
            return uitkomst(Soort::Afwijkend);
        }
    }
    // 2. A longer export of the day. A page without number that opens with :60M: and closes
    // at the stored opening may as well be the page before the stored one (on a day that
    // nets to zero), its first lines others than the stored ones: named.
    if (langer && !paginas && s.beginsoort == Tussen && kanVoorgaan && s.eind == o.begin)
        return uitkomst(Soort::Genoemd);
    if (langer)
        return achteraan(erna, naLaatste, true);
    // A statement after the last page read is no page read before: at most the day
    // exported again from its start.
    const std::optional<size_t> reeks = alsReeks(o, s, naLaatste);
    // 3. The next statement's page 1. On a day that nets to zero (opening at the stored
    // opening too) it may as well be the day exported again under the next number, its
    // lines perhaps described otherwise: named. Only after a statement read from its page
    // 1: else it may as well be the day exported again from its start, with the lines of
    // the pages not read yet.
    if (paginas && eerste->pagina == 1 && p->afschrift == laatste->afschrift + 1 && p->pagina == 1 && s.begin == o.eind) {
        if (reeks)
            return aanwezig(*reeks, true);
        return s.begin == o.begin ? uitkomst(Soort::Genoemd) : achteraan(AlleRegels(n), true);
    }
    // Without page numbers the marks and balances alone say where a page may belong.
    const bool volgend = !paginas && kanVolgen && s.begin == o.eind;
    const bool ervoor = !paginas && kanVoorgaan && s.eind == o.begin;
    // 4. An older export or a page read again. (What is present changes nothing, not even
    // the last page read: a file read again changes nothing, whatever was read since.)
    if (reeks && gelezenKan)
        return aanwezig(*reeks, volgend || ervoor);
    // 5. The page before by its marks: a page that closes with :62M: where a stored first
    // page opens with :60M:.
    if (ervoor && o.beginsoort == Tussen)
        return volgend ? uitkomst(Soort::Genoemd) : vooraan();
    // 6. A next page by its opening balance alone. Where the marks are not known it may as
    // well be the page before the stored one: stored only where both readings give the
    // statement the same balances.
    if (volgend) {
        const bool ookErvoor = ervoor && !(s.begin == o.begin && s.eind == o.eind);
        return rest.size() == n && !ookErvoor ? achteraan(AlleRegels(n), false) : uitkomst(Soort::Genoemd);
    }
    // 7.
    return uitkomst(Soort::Afwijkend);
}

} // namespace

Vervolg Mt940Vervolg(const VervolgAfschrift &o, const VervolgAfschrift &s, const VorigeInBestand *vorige)
{
    Vervolg v = mt940Regel(o, s, vorige);
    const size_t n = size_t(s.sleutels.size());
    v.tweedeExport = tweedeExport(o, s, vorige);
    const bool volgtVorige = vorige && s.begin == vorige->afschrift.eind;
    if (v.soort == Vervolg::Soort::Aanwezig && volgtVorige && !v.tweedeExport) {
        // Opening where the statement before it in the file closes, and present only among
        // that one's lines: the day nets to zero there, and it may as well be the bank's next
        // statement with the same lines.
        if (v.tot < vorige->tot + n) {
            v.noemen = AlleRegels(n);
            v.onzekerTot = vorige->tot;
            return v;
        }
        // Opening there, yet present further on (a day that repeats its lines, the stored
        // lines after the one before it described otherwise): that it stands there is not
        // known.
        if (v.tot > vorige->tot + n)
            v.zonderPlaats = true;
    }
    // Two statements of one day in one file, the earlier closing where the later opens (a
    // day that nets to zero): the later may be the evening's export of the day, compared as
    // an export, or the bank's next statement that repeats the earlier one's lines. The lines
    // it repeats are named as maybe present, so that a real next statement is booked by hand.
    if (v.tweedeExport && volgtVorige && (v.soort == Vervolg::Soort::Aanwezig || v.soort == Vervolg::Soort::Achteraan)) {
        std::vector<bool> genoemd(size_t(s.sleutels.size()), false);
        for (const size_t i : v.noemen)
            genoemd[i] = true;
        std::vector<bool> herhaald(genoemd.size(), true);
        for (const size_t i : NietOpgeslagen(s.sleutels, vorige->afschrift.sleutels))
            herhaald[i] = false;
        for (const size_t i : v.opslaan)
            herhaald[i] = false;
        v.noemen.clear();
        for (size_t i = 0; i < genoemd.size(); ++i)
            if (genoemd[i] || herhaald[i])
                v.noemen.push_back(i);
    }
    return v;
}

CsvSoort CsvBestandSoort(const std::vector<CsvDag> &dagen, bool allesInBereik)
{
    bool herhaling = true;
    bool langer = allesInBereik;
    for (const CsvDag &d : dagen) {
        const std::vector<size_t> rest = NietOpgeslagen(d.nieuw, d.opgeslagen);
        herhaling = herhaling && rest.empty();
        langer = langer && d.nieuw.size() - qsizetype(rest.size()) == d.opgeslagen.size();
    }
    return herhaling ? CsvSoort::Herhaling : langer ? CsvSoort::Langer : CsvSoort::Anders;
}
