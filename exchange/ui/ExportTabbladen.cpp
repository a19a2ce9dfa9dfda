#include "exchange/ui/ExportTabbladen.h"

#include "common/ui/TabbladFabriek.h"
#include "exchange/ui/TbsSysteemExport.h"

void RegistreerExportTabbladen()
{
    Registreer<TTbsSysteemExport>(QStringLiteral("TTbsSysteemExport"));
}
