/*
 * Registers the eight master-data tab classes for ledger accounts, day books, subtotals, budgets,
 * cost types, result groups, cost centres and depreciation with the tab factory. Each is
 * registered under its own class name as key, and must be registered before a page can be asked
 * for by that name.
 */
#include "masterdata/ui/StamgegevensTabbladen.h"

#include "common/ui/TabbladFabriek.h"
#include "masterdata/ui/TbsVastAfschrijvingen.h"
#include "masterdata/ui/TbsVastBudgetten.h"
#include "masterdata/ui/TbsVastDagboek.h"
#include "masterdata/ui/TbsVastGrootboek.h"
#include "masterdata/ui/TbsVastKostenplaats.h"
#include "masterdata/ui/TbsVastKostensoort.h"
#include "masterdata/ui/TbsVastResultaatgroep.h"
#include "masterdata/ui/TbsVastSubtotalen.h"

// Each name string matches its class, so a page requested by class name gets that class.
void RegistreerStamgegevensTabbladen()
{
    Registreer<TTbsVastGrootboek>(QStringLiteral("TTbsVastGrootboek"));
    Registreer<TTbsVastDagboek>(QStringLiteral("TTbsVastDagboek"));
    Registreer<TTbsVastSubtotalen>(QStringLiteral("TTbsVastSubtotalen"));
    Registreer<TTbsVastBudgetten>(QStringLiteral("TTbsVastBudgetten"));
    Registreer<TTbsVastKostensoort>(QStringLiteral("TTbsVastKostensoort"));
    Registreer<TTbsVastResultaatgroep>(QStringLiteral("TTbsVastResultaatgroep"));
    Registreer<TTbsVastKostenplaats>(QStringLiteral("TTbsVastKostenplaats"));
    Registreer<TTbsVastAfschrijvingen>(QStringLiteral("TTbsVastAfschrijvingen"));
}
