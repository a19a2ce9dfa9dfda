/*
 * Implements the per-column depreciation of a fixed asset. Small helpers map periods, columns and
 * stored field names, and AfschrijvingskolomBereik gives each column its dates.
 * Afschrijvingsintervallen cuts the asset's time into intervals, one per column, split at each
 * rate change. AfschrijvingBerekenen turns each interval into an amount in order, carrying the
 * shrinking base for method 2 or the amount done so far for the other methods, plus a running sum
 * used by rounding. Amounts work on Currency raw values in ten-thousandths, and products of two
 * amounts are held in __int128.
 */
#include "vat_assets_closing/AfschrijvingBerekening.h"

#include <QString>

namespace {

constexpr int64_t Honderd = 100 * Currency::Scale; // a rate of exactly 100

int64_t floorDeling(int64_t a, int64_t b)
{
    int64_t q = a / b;
    // Integer division truncates toward zero; this moves inexact results with unlike signs down,
    // so -7 / 2 gives -4 instead of -3.
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

int64_t plafondDeling(int64_t a, int64_t b)
{
    // Ceiling through floor of the negation: 7 / 2 gives -floor(-3,5) = 4.
    return -floorDeling(-a, b);
}

// a / b to the nearest whole number, halves away from zero (b > 0).
int64_t afgerondeDeling(int64_t a, int64_t b)
{
    int64_t q = a / b;
    const int64_t r = a % b;
    // Example: 7 / 2 leaves r = 1, and 2 >= 2 rounds to 4; -7 / 2 gives -4.
    if (2 * (r < 0 ? -r : r) >= b)
        q += a < 0 ? -1 : 1;
    return q;
}

// The yearly amount: rate % of the base cut to cents (Int(base x rate + 0,005) / 100);
// the base itself at exactly 100 %; method 5 takes the rate as the amount.
Currency jaarbedrag(int methode, Currency basis, Currency tarief)
{
    // Method 5 ignores the base, so a fixed yearly amount does not shrink with the book value.
    if (methode == 5)
        return tarief;
    if (tarief.raw() == Honderd)
        return basis;
    // Both operands are in ten-thousandths, so the product is base x rate x 10^8 and dividing by
    // 10^8 gives cents. Example: 12.000,00 x 20 gives 240000 cents, that is 2.400,00.
    const __int128 product = static_cast<__int128>(basis.raw()) * tarief.raw() + 500000;
    return Currency::fromCents(static_cast<int64_t>(product / 100000000));
}

// The amount of an interval of d days: the yearly amount x d / 360 cut to cents
// (Int(H x d / 360 x 100 + 0,005) / 100); a whole year or a rate of exactly 100 the
// yearly amount itself.
Currency intervalBedrag(Currency h, int dagen, Currency tarief)
{
    if (dagen == 360 || tarief.raw() == Honderd)
        return h;
    // Example: 2.400,00 is raw 24000000; x 30 + 180 = 720000180, divided by 36000 gives 20000
    // cents, 200,00.
    const __int128 teller = static_cast<__int128>(h.raw()) * dagen + 180;
    return Currency::fromCents(static_cast<int64_t>(teller / 36000));
}

QString tweeCijfers(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

int AfschrijvingskolomVanPeriode(int periode)
{
    // Period 1 becomes column 8 and 14 becomes 21; history year 66 becomes column 2 and 61 becomes
    // 7.
    if (periode >= 1 && periode <= 14)
        return periode + 7;
    if (periode >= 61 && periode <= 66)
        return 68 - periode;
    return 0;
}

int PeriodeVanAfschrijvingskolom(int kolom)
{
    if (kolom == 1)
        return 67;
    if (kolom >= 2 && kolom <= 7)
        return 68 - kolom;
    // Columns above 21 or below 1 are not checked; 0 would give -7.
    return kolom - 7;
}

QString AfschrijvingskolomVeld(int kolom)
{
    if (kolom == 1)
        return QStringLiteral("AfschrVoor66");
    // Column 9 stands for period 2, giving "AfschrPer02".
    return QStringLiteral("AfschrPer") + tweeCijfers(PeriodeVanAfschrijvingskolom(kolom));
}

Datumbereik AfschrijvingskolomBereik(const PeriodeKalender &k, int kolom)
{
    // Column 1 covers everything from 1901 up to the day before history year 66 starts.
    if (kolom == 1)
        return {QDate(1901, 1, 1), PeriodeDatum(k, 66, false).addDays(-1)};
    const int p = PeriodeVanAfschrijvingskolom(kolom);
    return {PeriodeDatum(k, p, false), PeriodeDatum(k, p, true)};
}

int IntervalDagen(const QDate &begin, const QDate &einde)
{
    // daysTo excludes one end: 1 to 31 January gives 30, and (30 + 8) / 15 x 15 = 30. A whole year
    // gives 364 or 365, both of which become 360.
    return int((begin.daysTo(einde) + 8) / 15) * 15;
}

std::vector<Afschrijvingsinterval> Afschrijvingsintervallen(const Afschrijvingsitem &item, const PeriodeKalender &kalender,
                                                             int *periodeVerkoop)
{
    std::vector<Afschrijvingsinterval> intervallen;
    if (periodeVerkoop)
        *periodeVerkoop = 0;
    // Index 0 is unused, so d[k] matches rate k and PercentageBedrag[k - 1].
    std::array<QDate, 4> d{}; // 1..3
    d[1] = item.Datum[0].isValid() ? item.Datum[0] : item.Aanschafdatum;
    d[2] = item.Datum[1];
    d[3] = item.Datum[2];
    // The current-year columns stop at the calendar's last period, at most 14.
    const int laatste = 7 + std::clamp(kalender.Maximumperiode, 0, 14);

    int start = 0;
    // The loop does not break, so if ranges overlap the last matching column wins; a start outside
    // every column gives no intervals.
    for (int c = 1; c <= laatste; ++c) {
        const Datumbereik b = AfschrijvingskolomBereik(kalender, c);
        if (d[1].isValid() && b.begin.isValid() && b.einde.isValid() && b.begin <= d[1] && d[1] <= b.einde)
            start = c;
    }
    if (start == 0)
        return intervallen;

    const QDate &verkoop = item.Verkoopdatum;
    int k = 1;
    for (int c = start; c <= laatste; ++c) {
        const Datumbereik b = AfschrijvingskolomBereik(kalender, c);
        const auto kolomEinde = [&] { return verkoop.isValid() && verkoop < b.einde ? verkoop : b.einde; };
        // A column after the start begins at its own first day; the start column begins at the
        // asset's start.
        QDate begin = std::max(b.begin, d[size_t(k)]);
        QDate einde = kolomEinde();
        // At most two rate changes fall in one column. Example: a column of 1..31 March with
        // Datum2 on 15 March gives 1..14 March at rate 1, then 15..31 March at rate 2.
        for (int keer = 0; keer < 2; ++keer) {
            if (k < 3 && d[size_t(k + 1)].isValid() && d[size_t(k + 1)].addDays(-1) < einde) {
                einde = d[size_t(k + 1)].addDays(-1);
                if (begin <= einde)
                    intervallen.push_back({begin, einde, item.PercentageBedrag[size_t(k - 1)], c});
                ++k;
                begin = d[size_t(k)];
                einde = kolomEinde();
            }
        }
        if (begin <= einde)
            intervallen.push_back({begin, einde, item.PercentageBedrag[size_t(k - 1)], c});
        // A sale inside this column ends the walk, so later columns get no intervals.
        if (verkoop.isValid() && verkoop <= b.einde) {
            if (periodeVerkoop)
                *periodeVerkoop = PeriodeVanAfschrijvingskolom(c);
            break;
        }
    }
    return intervallen;
}

BerekendeAfschrijving AfschrijvingBerekenen(const Afschrijvingsitem &item, const AfschrijvingInstellingen &inst)
{
    BerekendeAfschrijving uit;
    const std::vector<Afschrijvingsinterval> intervallen =
        Afschrijvingsintervallen(item, inst.kalender, &uit.PeriodeVerkoop);

    Currency basis;
    Currency bodem;
    switch (item.Methode) {
    case 1:
    case 2:
    case 5:
        basis = item.Aanschafwaarde;
        bodem = item.Restwaarde;
        break;
    case 3:
        // Method 3 keeps bodem at 0, so it writes down to nothing.
        basis = item.Aanschafwaarde - item.Restwaarde - item.Vervangingsreserve;
        // A reserve and residual value that take the whole cost leave nothing to write off.
        if (basis.raw() <= 0)
            basis = Currency();
        break;
    // Any other method keeps basis and bodem at 0, so every amount comes out 0.
    default:
        break;
    }
    const bool afronden = inst.afronding.raw() > 0;
    const int64_t a = inst.afronding.raw();
    const int p = inst.periode;
    const bool huidigePeriode = p >= 1 && p <= 14;
    const bool historiePeriode = p >= 61 && p <= 66;

    Currency gedaan;
    Currency jaarsom;
    Currency jaarH;
    bool eersteHuidige = true;
    int vorigeKolom = 0;
    for (size_t i = 0; i < intervallen.size(); ++i) {
        const Afschrijvingsinterval &iv = intervallen[i];
        const bool historie = iv.kolom <= 7;
        const bool eerste = i == 0;
        const bool laatste = i + 1 == intervallen.size();
        // Tells a split column's first interval apart from later ones, for the stored amounts
        // below.
        const bool eersteVanKolom = iv.kolom != vorigeKolom;
        vorigeKolom = iv.kolom;

        Currency h;
        // Method 2 fixes the current year's yearly amount at the book value of its first current
        // interval; history intervals recompute it from the shrinking base each time.
        if (!historie && item.Methode == 2) {
            if (eersteHuidige)
                jaarH = jaarbedrag(item.Methode, basis, iv.tarief);
            h = jaarH;
        } else {
            h = jaarbedrag(item.Methode, basis, iv.tarief);
        }
        if (!historie)
            eersteHuidige = false;

        Currency g = intervalBedrag(h, IntervalDagen(iv.begin, iv.einde), iv.tarief);

        if (afronden) {
            if (eerste) {
                const int64_t boekwaarde = (basis - g).raw();
                // The first interval rounds the book value after it down to a multiple of A.
                // Example: base 1.000,00, g 123,45, A 10 gives book value 876,55 → 870,00, so g
                // becomes 130,00.
                g = Currency::fromRaw(basis.raw() - floorDeling(boekwaarde, a) * a);
            } else if (historie) {
                // Later history intervals round up. Example: 203,00 with A 10 becomes 210,00.
                g = Currency::fromRaw(plafondDeling(g.raw(), a) * a);
            } else if (laatste) {
                jaarsom += g;
                // jaarsom holds the unrounded current intervals; the last one absorbs the step to
                // the nearest multiple. Example: a jaarsom of 2.403,00 with A 10 lowers the last g
                // by 3,00.
                g = g + Currency::fromRaw(afgerondeDeling(jaarsom.raw(), a) * a) - jaarsom;
            } else {
                jaarsom += g;
            }
        }

        // The book value never drops below bodem; the interval takes only what remains above it.
        if (bodem > basis - g - gedaan)
            g = basis - bodem - gedaan;

        // History columns are kept when a current period runs without correcting earlier years, or
        // when a history run books a year after them (68 - column > P); column 1 is therefore
        // always kept in a history run. Current columns before P are kept unless earlier years are
        // corrected.
        const bool bewaard = historie
            ? ((!inst.voorgaandeCorrigeren && huidigePeriode) || (historiePeriode && 68 - iv.kolom > p))
            : (!inst.voorgaandeCorrigeren && huidigePeriode && iv.kolom - 7 < p);
        if (bewaard)
            g = eersteVanKolom ? item.Kolom[size_t(iv.kolom)] : Currency();

        uit.Kolom[size_t(iv.kolom)] += g;
        // Method 2 lowers its base by the amount, stored or computed, so later years follow from
        // the book value.
        if (item.Methode == 2)
            basis -= g;
        else
            gedaan += g;
    }

    for (int c = 1; c <= 7; ++c) {
        const Currency opgeslagen = item.Kolom[size_t(c)];
        // Example: a stored 2.400,00 against a computed 2.403,00 keeps 2.400,00; a difference of
        // exactly 5,00 does not.
        if (!opgeslagen.isZero() && (uit.Kolom[size_t(c)] - opgeslagen).abs() < Currency::fromUnits(5))
            uit.Kolom[size_t(c)] = opgeslagen;
    }

    if (item.Verkoopdatum.isValid()) {
        Currency som;
        for (int c = 1; c <= AantalAfschrijvingskolommen; ++c)
            som += uit.Kolom[size_t(c)];
        // Example: sold for 5.000,00, cost 12.000,00, no reserve and 7.200,00 depreciated gives
        // 200,00.
        uit.ResultaatVerkoop = item.Verkoopwaarde + item.Vervangingsreserve - item.Aanschafwaarde + som;
    }
    return uit;
}
