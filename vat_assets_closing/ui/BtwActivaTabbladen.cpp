/*
 * Registers the VAT and asset tabs with the tab factory, each under a string equal to its own
 * class name; the pairs must be changed together.
 */
#include "vat_assets_closing/ui/BtwActivaTabbladen.h"

#include "common/ui/TabbladFabriek.h"
#include "vat_assets_closing/ui/TbsMutAfs.h"
#include "vat_assets_closing/ui/TbsPrtAfs.h"
#include "vat_assets_closing/ui/TbsPrtBtw.h"
#include "vat_assets_closing/ui/TbsVwkAfsJnp.h"
#include "vat_assets_closing/ui/TbsVwkBtw.h"

void RegistreerBtwActivaTabbladen()
{
    Registreer<TTbsVwkBtw>(QStringLiteral("TTbsVwkBtw"));
    Registreer<TTbsPrtBtw>(QStringLiteral("TTbsPrtBtw"));
    Registreer<TTbsMutAfs>(QStringLiteral("TTbsMutAfs"));
    Registreer<TTbsVwkAfsJnp>(QStringLiteral("TTbsVwkAfsJnp"));
    Registreer<TTbsPrtAfs>(QStringLiteral("TTbsPrtAfs"));
}
