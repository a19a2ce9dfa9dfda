/*
 * Registers the year-end closing tab and the period-run tabs of page "&Diversen" with the tab
 * factory, each under a string equal to its class name.
 */
#include "vat_assets_closing/ui/AfsluitingTabbladen.h"

#include "common/ui/TabbladFabriek.h"
#include "vat_assets_closing/ui/TbsDivAflFac.h"
#include "vat_assets_closing/ui/TbsDivAfrPer.h"
#include "vat_assets_closing/ui/TbsDivBal610.h"
#include "vat_assets_closing/ui/TbsDivJrAfsl.h"
#include "vat_assets_closing/ui/TbsDivOpsFac.h"
#include "vat_assets_closing/ui/TbsDivOvbPer.h"

void RegistreerAfsluitingTabbladen()
{
    // The string must stay equal to the class name it is paired with.
    Registreer<TTbsDivJrAfsl>(QStringLiteral("TTbsDivJrAfsl"));
    Registreer<TTbsDivBal610>(QStringLiteral("TTbsDivBal610"));
    Registreer<TTbsDivAflFac>(QStringLiteral("TTbsDivAflFac"));
    Registreer<TTbsDivOpsFac>(QStringLiteral("TTbsDivOpsFac"));
    Registreer<TTbsDivAfrPer>(QStringLiteral("TTbsDivAfrPer"));
    Registreer<TTbsDivOvbPer>(QStringLiteral("TTbsDivOvbPer"));
}
