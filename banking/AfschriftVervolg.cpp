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

// Whether nieuw stands in opgeslagen as a run of its lines, in their order, opening and
// closing at the balances they had there; vanafBegin: only as the run from the first
// line; zonderEind: whatever its closing balance says.
bool alsReeks(const VervolgAfschrift &opgeslagen, const VervolgAfschrift &nieuw, bool vanafBegin, bool zonderEind = false)
{
    const size_t n = size_t(nieuw.sleutels.size());
    const size_t m = size_t(opgeslagen.sleutels.size());
    if (n == 0 || n > m)
        return false;
    const Saldi saldi(opgeslagen);
    const __int128 begin = nieuw.begin.raw();
    for (size_t k = 0; k + n <= m; ++k) {
        if (vanafBegin && k > 0)
            break;
        if (saldi.voor(k) != begin || (!zonderEind && saldi.voor(k + n) != nieuw.eind.raw()))
            continue;
        size_t i = 0;
        while (i < n && nieuw.sleutels[qsizetype(i)] == opgeslagen.sleutels[qsizetype(k + i)])
            ++i;
        if (i == n)
            return true;
    }
    return false;
}

// The last page read, read again with more lines (an export of the day taken later):
// the lines it adds after the stored ones. Its lines begin with the stored lines from
// where it opens, in their order.
std::optional<std::vector<size_t>> langerePagina(const VervolgAfschrift &opgeslagen, const VervolgAfschrift &nieuw)
{
    const size_t n = size_t(nieuw.sleutels.size());
    const size_t m = size_t(opgeslagen.sleutels.size());
    const Saldi saldi(opgeslagen);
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

Vervolg Mt940Vervolg(const VervolgAfschrift &o, const VervolgAfschrift &s)
{
    using Soort = Vervolg::Soort;
    const size_t n = size_t(s.sleutels.size());
    const size_t m = size_t(o.sleutels.size());
    const std::optional<Pagina> eerste = paginaVan(o.nummerTekst);
    const std::optional<Pagina> laatste = paginaVan(o.laatstePagina.isEmpty() ? o.nummerTekst : o.laatstePagina);
    const std::optional<Pagina> p = paginaVan(s.nummerTekst);
    const bool paginas = eerste && laatste && p;
    const bool naLaatste = paginas && *laatste < *p;
    // Only a page 1 can be an export of the day from its start.
    const bool vanafBegin = !paginas || p->pagina == 1;

    const std::vector<size_t> rest = NietOpgeslagen(s.sleutels, o.sleutels);
    const bool langer = vanafBegin && s.begin == o.begin && n > m && rest.size() == n - m;
    const auto achteraan = [](std::vector<size_t> regels, bool pagina) {
        Vervolg v;
        v.soort = Soort::Achteraan;
        v.opslaan = std::move(regels);
        v.eindsaldo = true;
        v.laatstePagina = pagina;
        return v;
    };
    const auto uitkomst = [](Soort soort, bool noemen = false, bool pagina = false) {
        Vervolg v;
        v.soort = soort;
        v.noemen = noemen;
        v.laatstePagina = pagina;
        return v;
    };

    // A statement whose lines do not lead from its opening to its closing balance (a file
    // cut inside its closing balance) is damaged: its balances say nothing of where it
    // belongs. It is present when its lines are stored from its opening on, else it differs.
    __int128 som = s.begin.raw();
    for (const Currency b : s.bedragen)
        som += b.raw();
    if (som != s.eind.raw())
        return uitkomst(alsReeks(o, s, false, true) ? Soort::Aanwezig : Soort::Afwijkend);

    // 1. Page numbers.
    if (paginas) {
        if (p->afschrift == laatste->afschrift && p->pagina == laatste->pagina + 1 && s.begin == o.eind)
            return achteraan(AlleRegels(n), true);
        if (p->afschrift == eerste->afschrift && p->pagina + 1 == eerste->pagina && s.eind == o.begin) {
            Vervolg v = uitkomst(Soort::Vooraan);
            v.opslaan = AlleRegels(n);
            return v;
        }
        if (!(*p < *eerste) && !naLaatste) {
            if (alsReeks(o, s, false))
                return uitkomst(Soort::Aanwezig);
            if (langer)
                return achteraan(rest, false);
            if (*p == *laatste) {
                if (const auto erbij = langerePagina(o, s))
                    return achteraan(*erbij, false);
            }
            return uitkomst(Soort::Afwijkend);
        }
    }
    // 2. A longer export of the day.
    if (langer)
        return achteraan(rest, naLaatste);
    // A statement after the last page read is no page read before: at most the day
    // exported again from its start.
    const bool reeks = alsReeks(o, s, naLaatste);
    // 3. The next statement's page 1; when its lines are the stored ones with their
    // balances (a day that nets to zero exported again) it may be either: named. Only
    // after a statement read from its page 1: else it may as well be the day exported
    // again from its start, with the lines of the pages not read yet.
    if (paginas && eerste->pagina == 1 && p->afschrift == laatste->afschrift + 1 && p->pagina == 1 && s.begin == o.eind)
        return reeks ? uitkomst(Soort::Aanwezig, true, true) : achteraan(AlleRegels(n), true);
    // 4. An older export or a page read again; the day's first page exported again under a
    // later number, up to the last stored line, is where that number's next page follows.
    if (reeks && (!naLaatste || p->pagina == 1))
        return uitkomst(Soort::Aanwezig, !paginas && s.begin == o.eind, naLaatste && n == m);
    // 5. A next page by its opening balance alone. On a day that nets to zero it may as
    // well be the page before the stored one (closing at the stored opening): stored
    // only where both readings give the statement the same balances.
    if (!paginas && s.begin == o.eind) {
        const bool ervoor = s.eind == o.begin && !(s.begin == o.begin && s.eind == o.eind);
        return rest.size() == n && !ervoor ? achteraan(AlleRegels(n), false) : uitkomst(Soort::Genoemd);
    }
    // 6.
    return uitkomst(Soort::Afwijkend);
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
