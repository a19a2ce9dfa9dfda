/*
 * Registers the user and log system tabs with the tab factory, under their class names.
 */
#include "masterdata/ui/SysteemTabbladen.h"

#include "common/ui/TabbladFabriek.h"
#include "masterdata/ui/TbsSysteemGebr.h"
#include "masterdata/ui/TbsSysteemLogboek.h"

void RegistreerSysteemTabbladen()
{
    Registreer<TTbsSysteemGebr>(QStringLiteral("TTbsSysteemGebr"));
    Registreer<TTbsSysteemLogboek>(QStringLiteral("TTbsSysteemLogboek"));
}
