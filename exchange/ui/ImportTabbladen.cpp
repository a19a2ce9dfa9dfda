/*
 * Registers the system import tab with the tab factory under its class name.
 */
#include "exchange/ui/ImportTabbladen.h"

#include "common/ui/TabbladFabriek.h"
#include "exchange/ui/TbsSysteemImport.h"

void RegistreerImportTabbladen()
{
    Registreer<TTbsSysteemImport>(QStringLiteral("TTbsSysteemImport"));
}
