/*
 * Registers the three relation and company-settings tab classes with the tab factory, each under
 * its own class name as key.
 */
#include "masterdata/ui/RelatieTabbladen.h"

#include "common/ui/TabbladFabriek.h"
#include "masterdata/ui/TbsVastCrediteuren.h"
#include "masterdata/ui/TbsVastDebiteuren.h"
#include "masterdata/ui/TbsVastStambestand.h"

// Must run before a page is asked for by one of these names.
void RegistreerRelatieTabbladen()
{
    Registreer<TTbsVastDebiteuren>(QStringLiteral("TTbsVastDebiteuren"));
    Registreer<TTbsVastCrediteuren>(QStringLiteral("TTbsVastCrediteuren"));
    Registreer<TTbsVastStambestand>(QStringLiteral("TTbsVastStambestand"));
}
