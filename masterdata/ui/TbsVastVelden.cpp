/*
 * Turns a list into a report with the administration heading, lays it out over the list's SQL
 * source, and passes the pages to toonVoorbeeld.
 */
#include "masterdata/ui/TbsVastVelden.h"

#include "common/ui/StandPrt.h"
#include "data/DataModules.h"
#include "masterdata/StamgegevensLijsten.h"
#include "platform/report/Rapport.h"
#include "platform/report/ui/RapportVoorbeeld.h"

TTbsVastVelden::TTbsVastVelden(QWidget *parent) : TTbsVast(parent)
{
    // By default this shows the screen preview, parented to this tab.
    toonVoorbeeld = [this](const PaginaModel &model, const RapportInstellingen &instellingen) {
        ToonVoorbeeld(model, instellingen, this);
    };
}

void TTbsVastVelden::lijstAfdrukken(const StamLijst &lijst)
{
    Rapport rapport = StamLijstRapport(lijst, LeesAdministratieKop());
    RapportPrinterInstellen(rapport);
    SqlBron bron = StamLijstBron(lijst);
    const PaginaModel model = rapport.opmaak(bron);
    toonVoorbeeld(model, rapport.instellingen);
}
