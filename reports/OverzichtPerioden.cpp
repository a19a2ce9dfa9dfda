/*
 * Turns a typed period range into one that stays within a single year, and gives the date texts
 * the views and prints show beside it. The views, the prints and the ledger totals print's start
 * run share one set of rounding steps and differ only in the first period used for a range that
 * cannot be read. The leave handlers of the period edits check each edit on its own.
 */
#include "reports/OverzichtPerioden.h"

#include "platform/db/NlFormaat.h"

#include <algorithm>

namespace {

// What both rules do after their first steps: an earlier year stands alone, a
// current-year range ends at Maximumperiode, anything else is the whole year from
// `ongeldig`.
PeriodeBereik afronden(PeriodeBereik b, int maximumperiode, int ongeldig)
{
    // A current-year end past Maximumperiode is clamped to it, so 15 t/m 20 with twelve periods
    // becomes 15..12 here and then 12..12 below.
    if (b.tm < 61 && b.tm > maximumperiode)
        b.tm = maximumperiode;
    if (IsVorigJaarPeriode(b.van))
        b.tm = b.van;
    // A reversed range collapses onto its end: 5 t/m 2 becomes 2..2.
    if (b.tm < b.van)
        b.van = b.tm;
    if (b.van >= 0 && b.van <= 14)
        b.tm = std::min(b.tm, maximumperiode);
    else if (IsVorigJaarPeriode(b.van))
        b.tm = b.van;
    else
        b = {ongeldig, maximumperiode};
    return b;
}

// Periods 1..14 index the calendar by their own number and 61..66 index the history arrays from 0.
// Every other period, 0 included, gives an invalid date.
QDate datumVan(const PeriodeKalender &k, int periode, bool einde)
{
    if (periode >= 1 && periode <= 14)
        return einde ? k.Einddatum[size_t(periode)] : k.Begindatum[size_t(periode)];
    if (IsVorigJaarPeriode(periode))
        return einde ? k.EinddatumHistorie[size_t(periode - 61)] : k.BegindatumHistorie[size_t(periode - 61)];
    return {};
}

} // namespace

PeriodeBereik PeriodeBereikNormaliseren(int van, int tm, int maximumperiode)
{
    return afronden({van, tm}, maximumperiode, 0);
}

PeriodeBereik PeriodeBereikTotalenprint(int van, int tm, int maximumperiode)
{
    // Unlike PeriodeBereikNormaliseren, a negative start becomes period 1 and a negative end
    // becomes Maximumperiode before rounding, so -5 t/m 3 gives 1..3.
    if (van < 0)
        van = 1;
    if (tm < 0)
        tm = maximumperiode;
    return afronden({van, tm}, maximumperiode, 1);
}

int PeriodeVanNaVerlaten(int van, int maximumperiode)
{
    if ((van < 0 || van > maximumperiode) && !IsVorigJaarPeriode(van))
        return 0;
    return van;
}

int PeriodeTmNaVerlaten(int tm, int van, int maximumperiode)
{
    if ((tm < 0 || tm > maximumperiode) && !IsVorigJaarPeriode(tm))
        return van;
    return tm;
}

QString PeriodeTekst(const PeriodeKalender &kalender, PeriodeBereik bereik)
{
    // Period 0 has no begin date of its own, so a range from 0 starts on period 1's begin date.
    const QDate begin = datumVan(kalender, std::max(bereik.van, 1), false);
    const QDate einde = datumVan(kalender, bereik.tm, true);
    if (!begin.isValid() || !einde.isValid())
        return {};
    return DatumNaarTekst(begin) + QStringLiteral(" t/m ") + DatumNaarTekst(einde);
}

QString PeriodeTekstPrint(PeriodeBereik bereik, const QDate &van, const QDate &tm)
{
    return QStringLiteral("%1 %2 t/m %3 %4").arg(bereik.van).arg(DatumNaarTekst(van)).arg(bereik.tm).arg(DatumNaarTekst(tm));
}

QString PeriodeTekstPrint(const PeriodeKalender &kalender, PeriodeBereik bereik)
{
    return PeriodeTekstPrint(bereik, PeriodeDatum(kalender, bereik.van, false), PeriodeDatum(kalender, bereik.tm, true));
}
