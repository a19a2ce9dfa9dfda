/*
 * Builds the rows of the comparative trial balance from the accounts in the chosen range. Each
 * account's amount per chosen column comes from its period amounts, plus the unposted journal
 * lines of that column's periods when those are included. Accounts that are zero in every chosen
 * column are dropped. When subtotals are asked for, they are rebuilt from the amounts that remain.
 * The rows are then written out, with each subtotal tied to an account placed right after that
 * account, the capital row corrected afterwards, and the closing rows and untied subtotals at the
 * end.
 */
#include "reports/SaldibalansBerekening.h"

#include "data/StandKol.h"
#include "reports/OverzichtRekeningen.h"

#include <optional>
#include <unordered_map>

namespace {

using Regel = GrootboekOverzichtRegel;

} // namespace

Saldibalans SaldibalansBerekenen(const SaldibalansParameters &p, const JournaalRegels *journaal)
{
    // A local copy, so column 1 can be forced on whatever the caller passed.
    std::array<bool, 5> gekozen = p.gekozen;
    gekozen[0] = true;
    // A slot stays empty unless journals are included and a journal was given; an empty slot adds
    // nothing to the amounts below.
    std::array<std::optional<JournaalRegels>, 5> kolomJournaal;
    if (p.journalenOpnemen && journaal) {
        for (size_t i = 0; i < 5; ++i) {
            if (gekozen[i])
                kolomJournaal[i] = journaal->vanPerioden(p.kolommen[i].van, p.kolommen[i].tm);
        }
    }
    const OverzichtControlerekeningen controle = OverzichtControlerekeningen::lees();
    const std::vector<OverzichtRekening> alle = LeesOverzichtRekeningen(p.rekeningen);

    struct Gekozen {
        const OverzichtRekening *rekening;
        std::array<Currency, 5> bedrag{};
    };
    // Holds pointers into alle, which lives until the end of the function.
    std::vector<Gekozen> lijst;
    for (const OverzichtRekening &r : alle) {
        // Columns that are not chosen keep their zero amount, so the per-column sums further down
        // get nothing from them.
        Gekozen g{&r, {}};
        bool tonen = false;
        for (size_t i = 0; i < 5; ++i) {
            if (!gekozen[i])
                continue;
            g.bedrag[i] = SaldoPeriode(r.Bedragen, p.kolommen[i].van, p.kolommen[i].tm);
            if (kolomJournaal[i])
                g.bedrag[i] += kolomJournaal[i]->bedragRekening(r.Nummer);
            // One nonzero chosen column is enough to show the account.
            tonen = tonen || !g.bedrag[i].isZero();
        }
        if (tonen)
            lijst.push_back(g);
    }

    std::vector<SubtotaalRij> subtotalen;
    if (p.subtotalen) {
        // The subtotal store has to be cleared, filled from these amounts and read back, in this
        // order.
        SubtotalenLeegmaken();
        std::vector<SubtotaalRekeningKolommen> invoer;
        for (const Gekozen &g : lijst)
            invoer.push_back({g.rekening->Nummer, g.rekening->RekeningSoort, g.bedrag});
        SubtotalenOpbouwenKolommen(invoer);
        subtotalen = LeesSubtotalen();
    }
    // Subtotals tied to an account, keyed by account number. The pointers stay valid because
    // subtotalen is not changed after this point. A Narekening of 0 means the subtotal is untied;
    // those rows come at the end.
    std::unordered_map<qint64, std::vector<const SubtotaalRij *>> naRekening;
    for (const SubtotaalRij &s : subtotalen) {
        if (s.Narekening != 0)
            naRekening[s.Narekening].push_back(&s);
    }
    // Only chosen columns get an amount, so a column that is not chosen stays empty in subtotal
    // rows too.
    const auto subtotaalRegel = [&gekozen](const SubtotaalRij &sub) {
        Regel s;
        s.soort = Regel::Soort::Subtotaal;
        s.nummer = sub.Masker;
        s.naam = sub.Omschrijving;
        for (size_t i = 0; i < 5; ++i) {
            if (gekozen[i])
                s.bedrag[i] = NietNul(sub.Saldo[i]);
        }
        return s;
    };

    Saldibalans s;
    // The index is taken before the row is pushed, so it is the capital row's own position. The
    // row can only be corrected after the loop, once every balance-sheet account has been summed.
    int kapitaalRegel = -1;
    for (const Gekozen &g : lijst) {
        const OverzichtRekening &r = *g.rekening;
        if (r.Nummer == controle.Kapitaal)
            kapitaalRegel = int(s.regels.size());
        Regel regel;
        regel.soort = Regel::Soort::Rekening;
        regel.rekening = r.Nummer;
        regel.nummer = QString::number(r.Nummer);
        regel.naam = r.Naam;
        for (size_t i = 0; i < 5; ++i) {
            if (gekozen[i])
                regel.bedrag[i] = NietNul(g.bedrag[i]);
            // Balance-sheet ("B") accounts add to kapitaalmutatie and profit-and-loss ("W")
            // accounts are subtracted into resultaat; an account of any other kind counts in
            // neither.
            if (r.RekeningSoort == u"B")
                s.kapitaalmutatie[i] += g.bedrag[i];
            else if (r.RekeningSoort == u"W")
                s.resultaat[i] -= g.bedrag[i];
        }
        s.regels.push_back(std::move(regel));

        const auto it = naRekening.find(r.Nummer);
        if (it == naRekening.end())
            continue;
        // A blank row, then each tied subtotal followed by its own blank row.
        s.regels.emplace_back();
        for (const SubtotaalRij *sub : it->second) {
            s.regels.push_back(subtotaalRegel(*sub));
            s.regels.emplace_back();
        }
    }

    // For example, bank 1000,00 and capital -600,00, both "B", give a kapitaalmutatie of 400,00,
    // and the capital row becomes -600,00 - 400,00 = -1000,00. An empty slot counts as zero here.
    if (kapitaalRegel >= 0) {
        Regel &kapitaal = s.regels[size_t(kapitaalRegel)];
        for (size_t i = 0; i < 5; ++i) {
            if (gekozen[i])
                kapitaal.bedrag[i] = NietNul(kapitaal.bedrag[i].value_or(Currency()) - s.kapitaalmutatie[i]);
        }
    }

    // Two blank rows separate the accounts from the closing rows.
    s.regels.emplace_back();
    s.regels.emplace_back();
    const auto slotregel = [&](Regel::Soort soort, const QString &naam, const std::array<Currency, 5> &bedragen) {
        Regel r;
        r.soort = soort;
        r.naam = naam;
        for (size_t i = 0; i < 5; ++i) {
            if (gekozen[i])
                r.bedrag[i] = bedragen[i];
        }
        s.regels.push_back(std::move(r));
    };
    slotregel(Regel::Soort::Kapitaalmutatie, QStringLiteral("Kapitaalmutatie"), s.kapitaalmutatie);
    s.regels.emplace_back();
    slotregel(Regel::Soort::Resultaat, QStringLiteral("Resultaat"), s.resultaat);

    if (p.subtotalen) {
        s.regels.emplace_back();
        for (const SubtotaalRij &sub : subtotalen) {
            const bool iets = std::any_of(sub.Saldo.begin(), sub.Saldo.end(), [](Currency c) { return !c.isZero(); });
            // Untied subtotals are listed last, and only when at least one of their columns is
            // nonzero.
            if (sub.Narekening == 0 && iets)
                s.regels.push_back(subtotaalRegel(sub));
        }
    }
    return s;
}
