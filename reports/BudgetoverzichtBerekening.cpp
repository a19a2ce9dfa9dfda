/*
 * Computes the rows and totals of the budget overview. Every account in the range is first
 * filtered and computed through BudgetBedragenBerekenen. Those figures then fill the subtotal
 * store, and only after that are rows laid out: each account is followed by the subtotals placed
 * after it, and an empty row comes before the closing total.
 */
#include "reports/BudgetoverzichtBerekening.h"

#include "data/StandKol.h"
#include "reports/OverzichtRekeningen.h"

#include <unordered_map>

namespace {

using Regel = GrootboekOverzichtRegel;

} // namespace

BudgetBedragen BudgetBedragenBerekenen(Currency saldo, Currency jaarbudget, Currency aandeel, bool vorigJaar)
{
    BudgetBedragen b;
    b.Saldo = saldo;
    b.BudgetPerc = aandeel;
    // An earlier year takes the annual budget whole. The current year takes BudgetPeriodeBedrag of
    // it at the share, 300,00 of 1.200,00 at 25,00 %.
    b.PeriodeBudget = vorigJaar ? jaarbudget : BudgetPeriodeBedrag(jaarbudget, aandeel);
    b.VerschilPerc = b.PeriodeBudget.isZero() ? Currency() : PercentageAfgekapt(saldo, b.PeriodeBudget);
    // A zero budget has nothing to divide by, so it, like a percentage that truncates to 0, shows
    // as 100.
    if (b.VerschilPerc.isZero())
        b.VerschilPerc = Currency::fromUnits(100);
    b.VerschilBedrag = saldo - b.PeriodeBudget;
    return b;
}

Budgetoverzicht BudgetoverzichtBerekenen(const BudgetoverzichtParameters &p, const JournaalRegels *journaal)
{
    const bool print = p.weergave == OverzichtWeergave::Print;
    const bool metJournaal = p.journalenOpnemen && journaal;
    const int van = p.perioden.van;
    const int tm = p.perioden.tm;
    // Periods above 60 are an earlier year, and a range that starts below 20 also shows Begroting.
    const bool vorigJaar = van > 60;
    const bool begroting = van < 20;
    // The print leaves written-off amounts out of the unposted lines' effect.
    const Afboekingen afboekingen = print ? Afboekingen::Weglaten : Afboekingen::Meetellen;
    const std::vector<OverzichtRekening> alle = LeesOverzichtRekeningen(p.rekeningen);
    const std::unordered_map<qint64, Budgetpercentages> spreidingen = LeesBudgetpercentages();

    struct Gekozen {
        const OverzichtRekening *rekening;
        BudgetBedragen bedragen;
    };
    std::vector<Gekozen> gekozen;
    for (const OverzichtRekening &r : alle) {
        const Currency saldoZonderJournaal = SaldoPeriode(r.Bedragen, van, tm);
        // An account without budget is left out unless it is of soort W and has a balance. That
        // balance is taken before journal lines, so unposted lines alone never keep an account in.
        if (p.alleenMetSaldo && r.BudgetBedrag.isZero() && !(r.RekeningSoort == u"W" && !saldoZonderJournaal.isZero()))
            continue;
        Currency saldo = saldoZonderJournaal;
        if (metJournaal)
            saldo += journaal->bedragRekening(r.Nummer, afboekingen);
        Currency jaarbudget = r.BudgetBedrag;
        Currency aandeel = Currency::fromUnits(100);
        if (vorigJaar) {
            // For van 61 this reads BudgetBedragVorig[0]; for a van that IsVorigJaarPeriode
            // rejects, the current BudgetBedrag stays.
            if (IsVorigJaarPeriode(van))
                jaarbudget = r.BudgetBedragVorig[size_t(van - 61)];
        } else {
            const auto it = r.BudgetKode != 0 ? spreidingen.find(r.BudgetKode) : spreidingen.end();
            // BudgetKode 0, or a code with no spread, gives BudgetAandeel no percentages.
            aandeel = BudgetAandeel(it == spreidingen.end() ? nullptr : &it->second, van, tm, p.maximumperiode);
        }
        gekozen.push_back({&r, BudgetBedragenBerekenen(saldo, jaarbudget, aandeel, vorigJaar)});
    }

    std::vector<SubtotaalRij> subtotalen;
    if (p.subtotalen) {
        SubtotalenLeegmaken();
        std::vector<SubtotaalRekeningBudget> invoer;
        for (const Gekozen &g : gekozen)
            invoer.push_back({g.rekening->Nummer, g.bedragen.Saldo, g.bedragen.PeriodeBudget, g.rekening->Begroting});
        SubtotalenOpbouwenBudget(invoer);
        subtotalen = LeesSubtotalen();
    }
    // Subtotals are keyed by the account they follow. The pointers into subtotalen stay valid
    // because it is not changed after this, and a subtotal that follows an account not chosen
    // never shows.
    std::unordered_map<qint64, std::vector<const SubtotaalRij *>> naRekening;
    for (const SubtotaalRij &s : subtotalen) {
        if (s.Narekening != 0)
            naRekening[s.Narekening].push_back(&s);
    }

    Budgetoverzicht o;
    for (const Gekozen &g : gekozen) {
        const OverzichtRekening &r = *g.rekening;
        const BudgetBedragen &b = g.bedragen;
        Regel regel;
        regel.soort = Regel::Soort::Rekening;
        regel.rekening = r.Nummer;
        regel.nummer = QString::number(r.Nummer);
        regel.naam = r.Naam;
        // The print writes balance and budget even at zero, while NietNul leaves out the other
        // zeros.
        regel.bedrag[BoSaldo] = print ? std::optional<Currency>(b.Saldo) : NietNul(b.Saldo);
        regel.bedrag[BoBudget] = print ? std::optional<Currency>(b.PeriodeBudget) : NietNul(b.PeriodeBudget);
        regel.bedrag[BoVerschilPerc] = NietNul(b.VerschilPerc);
        regel.bedrag[BoVerschilBedrag] = NietNul(b.VerschilBedrag);
        regel.bedrag[BoBudgetPerc] = NietNul(b.BudgetPerc);
        if (begroting)
            regel.bedrag[BoBegroting] = NietNul(r.Begroting);
        o.regels.push_back(std::move(regel));
        o.totaalSaldo += b.Saldo;
        o.totaalBudget += b.PeriodeBudget;
        o.totaalVerschil += b.VerschilBedrag;
        if (begroting)
            o.totaalBegroting += r.Begroting;

        const auto it = naRekening.find(r.Nummer);
        if (it == naRekening.end())
            continue;
        o.regels.emplace_back();
        for (const SubtotaalRij *sub : it->second) {
            Regel s;
            s.soort = Regel::Soort::Subtotaal;
            s.nummer = sub->Masker;
            s.naam = sub->Omschrijving;
            s.bedrag[BoSaldo] = NietNul(sub->Debet);
            // Debet and Credit fill the Saldo and Budget columns. With Credit zero the percentage
            // stays empty, with no 100 as an account gets.
            s.bedrag[BoBudget] = NietNul(sub->Credit);
            if (!sub->Credit.isZero())
                s.bedrag[BoVerschilPerc] = NietNul(PercentageAfgekapt(sub->Debet, sub->Credit));
            s.bedrag[BoVerschilBedrag] = NietNul(sub->Debet - sub->Credit);
            if (begroting)
                s.bedrag[BoBegroting] = NietNul(sub->Saldo[1]);
            o.regels.push_back(std::move(s));
            o.regels.emplace_back();
        }
    }

    // With no budget at all the total percentage is 0,00: a sum of row percentages
    // would be a figure of nothing.
    o.totaalPercentage = o.totaalBudget.isZero() ? Currency() : PercentageAfgekapt(o.totaalSaldo, o.totaalBudget);
    o.regels.emplace_back();
    Regel totaal;
    totaal.soort = Regel::Soort::Totaal;
    totaal.naam = QStringLiteral("Totaal");
    totaal.bedrag[BoSaldo] = o.totaalSaldo;
    totaal.bedrag[BoBudget] = o.totaalBudget;
    totaal.bedrag[BoVerschilPerc] = o.totaalPercentage;
    totaal.bedrag[BoVerschilBedrag] = o.totaalVerschil;
    if (begroting)
        totaal.bedrag[BoBegroting] = o.totaalBegroting;
    o.regels.push_back(std::move(totaal));
    return o;
}
