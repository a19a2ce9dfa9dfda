/*
 * Registers the journal entry sheet TTbsMutInvMut with the tab factory, keyed by its class name.
 */
#include "journal/ui/InvoerTabbladen.h"

#include "common/ui/TabbladFabriek.h"
#include "journal/ui/TbsMutInvMut.h"

void RegistreerInvoerTabbladen()
{
    Registreer<TTbsMutInvMut>(QStringLiteral("TTbsMutInvMut"));
}
