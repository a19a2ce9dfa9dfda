#include "reports/FrmPrtGrbMutHalf.h"

#include "platform/report/Rapport.h"

namespace {

constexpr double HalveHoogte = PaginaModel::A4Hoogte / 2;

} // namespace

PaginaModel TFrmPrtGrbMutHalf::opmaak(const GrootboekRapportKop &kop, const GrbMutRapportOpties &o,
                                      const std::vector<GrbMutatieLijst> &secties) const
{
    // Each half is laid out as a page whose foot lies at the middle of the sheet;
    // then the halves are put two on a sheet. Every 19 lines of an account are a
    // group that starts a half of its own.
    Rapport r;
    GrbMutPaginaKop(r, kop, o);
    r.instellingen.marges.onder = HalveHoogte + 6;
    r.afdrukMoment = afdrukMoment;
    Groep &helft = r.groep(QStringLiteral("Helft"));
    helft.nieuwePagina = true;
    helft.herhaalKop = true;
    GrbMutSectie(r, helft, o);
    RijenBron bron = GrbMutRijen(secties, true);
    const PaginaModel helften = r.opmaak(bron);
    m_helften = helften.aantalPaginas();

    PaginaModel vellen;
    vellen.titel = helften.titel;
    vellen.papier = helften.papier;
    for (int i = 0; i < helften.aantalPaginas(); ++i) {
        if (i % 2 == 0)
            vellen.paginas.append(Pagina());
        Pagina &vel = vellen.paginas.last();
        for (PaginaElement e : helften.paginas.at(i).elementen) {
            if (i % 2 == 1)
                e.rect.translate(0, HalveHoogte);
            vel.elementen.append(e);
        }
    }
    return vellen;
}
