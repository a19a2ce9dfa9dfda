/*
 * Applies the transitional rule to one asset row. An asset from before the Peildatum that is
 * written off faster than its group allows gets a new rate from the Peildatum on. That rate
 * spreads its remaining value over the rest of a 60- or 120-month life. The rule reads TStandJet's
 * depreciation groups and control record, writes the rate and date into slot 2 or 3 of the item,
 * and answers whether the rule applied. A failure on any field answers false.
 */
#include "data/Overgangsrecht.h"

#include "data/StandJet.h"

#include <algorithm>

namespace {

const QDate Peildatum(2007, 1, 1);
constexpr int PeilMaand = 2007 * 12 + 1; // month count of January 2007: 24085

// An empty date reads as the zero date of the original, 30-12-1899.
QDate ofNuldatum(const QDate &datum)
{
    return datum.isValid() ? datum : QDate(1899, 12, 30);
}

bool voorPeildatum(const QDate &begin)
{
    return ofNuldatum(begin) < Peildatum;
}

QString tweeCijfers(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

bool OvergangsrechtToepassen(TStandJet &jet, Tabel &item)
{
    try {
        const QDate datum1 = ofNuldatum(item.datum(QStringLiteral("Datum1")));
        const int m1 = datum1.year() * 12 + datum1.month();

        const QDate datum2 = item.datum(QStringLiteral("Datum2"));
        const QDate datum3 = item.datum(QStringLiteral("Datum3"));
        int slot = 0;
        // Slot 2 when Datum2 is empty; slot 3 when Datum2 lies before the Peildatum and Datum3 is
        // empty; otherwise slot 0 stops the rule below.
        if (!datum2.isValid())
            slot = 2;
        else if (!datum3.isValid() && datum2 < Peildatum)
            slot = 3;

        int levensduur = 0; // months
        Tabel &groepen = jet.TableAAfsG;
        if (groepen.locate(QStringLiteral("Afschrijvingsgroep"), item.geheel(QStringLiteral("Afschrijvingsgroep")))) {
            const Currency groepPercentage = groepen.bedrag(QStringLiteral("PercentageBedrag"));
            // Only an item written off at a higher rate than its group gets a life: 120 months
            // when the group's rate is exactly 10, else 60. An unknown group leaves 0 and stops
            // the rule.
            if (groepPercentage < item.bedrag(QStringLiteral("PercentageBedrag1")))
                levensduur = groepPercentage == Currency::fromUnits(10) ? 120 : 60;
        }

        const qint64 methode = item.geheel(QStringLiteral("Methode"));
        const QDate verkoop = item.datum(QStringLiteral("Verkoopdatum"));
        const bool verkocht = verkoop.isValid() && verkoop <= Peildatum;
        // The rule applies only to an item whose Datum1 month lies before PeilMaand, with a free
        // slot, method 1 or 3, a life, and no sale on or before the Peildatum.
        if (m1 >= PeilMaand || slot == 0 || (methode != 1 && methode != 3) || levensduur == 0 || verkocht)
            return false;

        // What was written off before 2007: earlier years and current periods that began before it.
        const Tabel &ctr = jet.TableACtr;
        Currency gedaan = item.bedrag(QStringLiteral("AfschrVoor66"));
        for (int p = 61; p <= 66; ++p) {
            if (voorPeildatum(ctr.datum(QStringLiteral("Begindatum%1").arg(p))))
                gedaan += item.bedrag(QStringLiteral("AfschrPer%1").arg(p));
        }
        // Clamped so the two-digit period fields run from 01 to at most 14.
        const int maximum = int(std::clamp<qint64>(ctr.geheel(QStringLiteral("Maximumperiode")), 0, 14));
        for (int p = 1; p <= maximum; ++p) {
            if (voorPeildatum(ctr.datum(QStringLiteral("Begindatum") + tweeCijfers(p))))
                gedaan += item.bedrag(QStringLiteral("AfschrPer") + tweeCijfers(p));
        }

        const Currency aanschaf = item.bedrag(QStringLiteral("Aanschafwaarde"));
        Currency basis = aanschaf;
        // Method 3 takes the rate over the purchase value less the residual value and the
        // replacement reserve; method 1 takes it over the purchase value.
        if (methode == 3)
            basis = aanschaf - item.bedrag(QStringLiteral("Restwaarde")) - item.bedrag(QStringLiteral("Vervangingsreserve"));
        const Currency restant = aanschaf - gedaan;
        // Months of life left at the Peildatum: a 60-month life with Datum1 22 months before
        // PeilMaand leaves 38.
        const int resterendeMaanden = levensduur + m1 - PeilMaand;
        if (resterendeMaanden == 0)
            return false;

        // Yearly amount 12 / L x V rounded half up to cents; none for a remaining value
        // or a remaining life below zero.
        Currency jaarbedrag;
        if (resterendeMaanden > 0 && restant > Currency()) {
            // Adding 50 x months before dividing by 100 x months rounds half up: 3000.00 left over
            // 38 months gives 947.368..., stored as 947.37.
            const __int128 teller = static_cast<__int128>(restant.raw()) * 12 + 50 * static_cast<__int128>(resterendeMaanden);
            jaarbedrag = Currency::fromCents(static_cast<int64_t>(teller / (100 * static_cast<__int128>(resterendeMaanden))));
        }

        // New rate: the yearly amount as a percentage of the base, cut to two decimals.
        Currency percentage;
        if (basis > Currency()) {
            // Computed in 128 bits so the product cannot overflow; the division truncates.
            const __int128 honderdsten = static_cast<__int128>(jaarbedrag.raw()) * Currency::Scale / basis.raw();
            percentage = Currency::fromCents(static_cast<int64_t>(honderdsten));
        }
        // A rate of zero writes nothing but still answers true.
        if (percentage > Currency()) {
            item.zetBedrag(QStringLiteral("PercentageBedrag%1").arg(slot), percentage);
            item.zet(QStringLiteral("Datum%1").arg(slot), Peildatum);
        }
        return true;
    } catch (const std::exception &) {
        return false;
    }
}
