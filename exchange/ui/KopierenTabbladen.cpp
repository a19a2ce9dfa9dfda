/*
 * Registers the tab that copies from another bookkeeping with the tab factory under its class
 * name.
 */
#include "exchange/ui/KopierenTabbladen.h"

#include "common/ui/TabbladFabriek.h"
#include "exchange/ui/TbsDivKopAnd.h"

void RegistreerKopierenTabbladen()
{
    Registreer<TTbsDivKopAnd>(QStringLiteral("TTbsDivKopAnd"));
}
