/*
 * Registers the seven ledger and cost-centre tabs of the view and print menus with the tab
 * factory, each under its class name spelled as a string.
 */
#include "reports/ui/GrootboekOverzichtTabbladen.h"

#include "common/ui/TabbladFabriek.h"
#include "reports/ui/TbsBekBudget.h"
#include "reports/ui/TbsBekGrbKol.h"
#include "reports/ui/TbsBekGrbMut.h"
#include "reports/ui/TbsBekKstPTot.h"
#include "reports/ui/TbsPrtGrbMut.h"
#include "reports/ui/TbsPrtGrbTot.h"
#include "reports/ui/TbsPrtKostP.h"

void RegistreerGrootboekOverzichtTabbladen()
{
    // Each string is written exactly as the class name it is registered with.
    Registreer<TTbsBekGrbKol>(QStringLiteral("TTbsBekGrbKol"));
    Registreer<TTbsBekBudget>(QStringLiteral("TTbsBekBudget"));
    Registreer<TTbsBekGrbMut>(QStringLiteral("TTbsBekGrbMut"));
    Registreer<TTbsBekKstPTot>(QStringLiteral("TTbsBekKstPTot"));
    Registreer<TTbsPrtGrbTot>(QStringLiteral("TTbsPrtGrbTot"));
    Registreer<TTbsPrtGrbMut>(QStringLiteral("TTbsPrtGrbMut"));
    Registreer<TTbsPrtKostP>(QStringLiteral("TTbsPrtKostP"));
}
