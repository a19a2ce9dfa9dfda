/*
 * Turns ledger overview lines into text cells. Amounts are formatted as "%12.2n" and a zero can be
 * dropped to an absent amount. The truncated percentage of "Verschil Perc." is computed here, and
 * the lines are written into Overzicht rows.
 */
#include "reports/GrootboekOverzichtRegel.h"

#include "common/StandFormaat.h"
#include "data/OverzichtReservering.h"

QString OverzichtBedrag(Currency bedrag)
{
    return FormatN(12, 2, bedrag);
}

std::optional<Currency> NietNul(Currency bedrag)
{
    return bedrag.isZero() ? std::nullopt : std::optional<Currency>(bedrag);
}

Currency PercentageAfgekapt(Currency teller, Currency noemer)
{
    // Hundredths of a percent: teller / noemer x 10000, integer division cuts towards zero.
    const __int128 honderdsten = static_cast<__int128>(teller.raw()) * 10000 / noemer.raw();
    return Currency::fromCents(static_cast<int64_t>(honderdsten));
}

void NaarOverzicht(const GrootboekOverzichtRegels &regels, OverzichtRegels &overzicht)
{
    for (const GrootboekOverzichtRegel &r : regels) {
        // Each line takes a new row. Empty text and absent amounts leave their cells unset, and
        // amount i goes to column 3+i.
        const int n = overzicht.regel();
        if (!r.nummer.isEmpty())
            overzicht.zet(n, 1, r.nummer);
        if (!r.naam.isEmpty())
            overzicht.zet(n, 2, r.naam);
        for (int i = 0; i < GrootboekOverzichtRegel::AantalBedragen; ++i) {
            if (r.bedrag[size_t(i)])
                overzicht.zet(n, 3 + i, OverzichtBedrag(*r.bedrag[size_t(i)]));
        }
    }
}
