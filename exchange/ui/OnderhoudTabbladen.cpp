/*
 * Registers two maintenance tabs with the tab factory, each under its own class name, in the order
 * listed.
 */
#include "exchange/ui/OnderhoudTabbladen.h"

#include "common/ui/TabbladFabriek.h"
#include "exchange/ui/TbsSysteemConvGrb.h"
#include "exchange/ui/TbsSysteemFinVerw.h"

void RegistreerOnderhoudTabbladen()
{
    Registreer<TTbsSysteemFinVerw>(QStringLiteral("TTbsSysteemFinVerw"));
    Registreer<TTbsSysteemConvGrb>(QStringLiteral("TTbsSysteemConvGrb"));
}
