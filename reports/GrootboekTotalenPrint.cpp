/*
 * Runs the ledger totals print. First the Notities kind is handled apart: it needs no reservation
 * and reads the ledger directly. The other kinds reserve Overzicht and read the unposted lines
 * once. They compute their lines through their own calculation, write them into Overzicht, lay out
 * a report on that table, hand it to the output, and only then free the reservation.
 */
#include "reports/GrootboekTotalenPrint.h"

#include "common/StandFnk.h"
#include "data/OverzichtReservering.h"
#include "data/Periodes.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/Verbinding.h"
#include "reports/BudgetoverzichtBerekening.h"
#include "reports/GrootboekTotalenRapport.h"
#include "reports/KolommenbalansBerekening.h"
#include "reports/OverzichtRekeningen.h"
#include "reports/SaldibalansBerekening.h"

#include <algorithm>
#include <optional>

namespace {

// The unposted lines of every chosen column, read once.
std::optional<JournaalRegels> leesJournaal(const GrootboekTotalenPrint::Parameters &p, bool alleKolommen)
{
    if (!p.journalenOpnemen)
        return std::nullopt;
    // Column 1 is always read. With alleKolommen the chosen columns 2–5 widen the range: column 1
    // as 13–24 with a chosen column 3 of 1–12 reads periods 1–24.
    int van = p.kolommen[0].van;
    int tm = p.kolommen[0].tm;
    for (size_t i = 1; alleKolommen && i < 5; ++i) {
        if (p.gekozen[i]) {
            van = std::min(van, p.kolommen[i].van);
            tm = std::max(tm, p.kolommen[i].tm);
        }
    }
    return LeesOnverwerkteJournaalregels(van, tm);
}

} // namespace

GrootboekTotalenPrint::Uitkomst GrootboekTotalenPrint::start(const Parameters &p, const Afdrukken &afdrukken,
                                                             const std::function<void()> &knopInschakelen)
{
    const GrootboekRapportKop kop = GrootboekRapportKop::lees();
    const PeriodeBereik kolom1 = p.kolommen[0];
    KolommenbalansRapportOpties opties;
    opties.periodeTekst = PeriodeTekstPrint(kolom1, p.datumVan, p.datumTm);
    opties.rekeningen = p.rekeningen;
    opties.van = kolom1.van;
    opties.journalenOpgenomen = p.journalenOpnemen;

    if (p.soort == Soort::Notities) {
        // The guard calls knopInschakelen on every way out of the Notities branch, including
        // exceptions; it holds a reference to the caller's function.
        struct Inschakelen {
            const std::function<void()> &f;
            ~Inschakelen()
            {
                if (f)
                    f();
            }
        } inschakelen{knopInschakelen};
        const QString veld = NotitiesVeld(kolom1.van);
        // An empty field means the column 1 period has no notes field, which is treated the same
        // as having no notes.
        if (veld.isEmpty() || !GrootboeknotitiesAanwezig(p.rekeningen, veld)) {
            ToonMelding(QStringLiteral("Er zijn geen notities voor deze periode ingevoerd"));
            return Uitkomst::GeenNotities;
        }
        Rapport r = GrootboeknotitiesRapport(kop, opties);
        r.afdrukMoment = afdrukMoment;
        SqlBron bron = GrootboeknotitiesBron(p.rekeningen, veld);
        const PaginaModel model = r.opmaak(bron);
        afdrukken(model, r.instellingen);
        return Uitkomst::Geprint;
    }

    OverzichtReservering reservering(knopInschakelen);
    // When the reservation is refused, nothing is computed or written.
    if (!reservering.reserveren())
        return Uitkomst::NietGereserveerd;

    OverzichtRegels regels;
    Rapport r;
    if (p.soort == Soort::Kolommenbalans) {
        const std::optional<JournaalRegels> journaal = leesJournaal(p, false);
        KolommenbalansParameters kp;
        kp.rekeningen = p.rekeningen;
        kp.perioden = kolom1;
        kp.alleenMetMutaties = p.alleenMetMutaties;
        kp.subtotalen = p.subtotalen;
        kp.journalenOpnemen = p.journalenOpnemen;
        kp.weergave = OverzichtWeergave::Print;
        NaarOverzicht(KolommenbalansBerekenen(kp, journaal ? &*journaal : nullptr).regels, regels);
        r = KolommenbalansRapport(kop, opties);
    } else if (p.soort == Soort::Budgetoverzicht) {
        const std::optional<JournaalRegels> journaal = leesJournaal(p, false);
        BudgetoverzichtParameters bp;
        bp.rekeningen = p.rekeningen;
        bp.perioden = kolom1;
        bp.maximumperiode = p.maximumperiode;
        bp.alleenMetSaldo = p.alleenMetMutaties;
        // The budget overview receives alleenMetMutaties as its alleenMetSaldo filter.
        bp.subtotalen = p.subtotalen;
        bp.journalenOpnemen = p.journalenOpnemen;
        bp.weergave = OverzichtWeergave::Print;
        NaarOverzicht(BudgetoverzichtBerekenen(bp, journaal ? &*journaal : nullptr).regels, regels);
        r = BudgetoverzichtRapport(kop, opties);
    } else {
        const std::optional<JournaalRegels> journaal = leesJournaal(p, true);
        SaldibalansParameters sp;
        sp.rekeningen = p.rekeningen;
        sp.kolommen = p.kolommen;
        sp.gekozen = p.gekozen;
        sp.subtotalen = p.subtotalen;
        sp.journalenOpnemen = p.journalenOpnemen;
        NaarOverzicht(SaldibalansBerekenen(sp, journaal ? &*journaal : nullptr).regels, regels);
        SaldibalansRapportOpties so;
        so.rekeningen = p.rekeningen;
        so.journalenOpgenomen = p.journalenOpnemen;
        const PeriodeKalender kalender = HuidigePeriodeKalender();
        for (size_t i = 0; i < 5; ++i) {
            // Column 1 always gets its dates; the other columns only get them when chosen.
            if (i == 0 || p.gekozen[i])
                std::tie(so.begindatum[i], so.einddatum[i]) = SaldibalansKolomDatums(kalender, p.kolommen[i]);
        }
        r = SaldibalansRapport(kop, so);
    }
    // The rows must be in Overzicht before the source is laid out, because the source reads that
    // table.
    regels.schrijven();
    r.afdrukMoment = afdrukMoment;
    SqlBron bron = SqlBron::overzicht(Boekhouding().db());
    const PaginaModel model = r.opmaak(bron);
    afdrukken(model, r.instellingen);
    // Freed only after the output returns, so the table stays reserved while the preview or
    // printer reads it.
    reservering.vrijgeven();
    return Uitkomst::Geprint;
}
