#include "journal/ui/InvoerTabbladen.h"

#include "app/TabbladFabriek.h"
#include "journal/ui/TbsMutInvMut.h"

void RegistreerInvoerTabbladen()
{
    Registreer<TTbsMutInvMut>(QStringLiteral("TTbsMutInvMut"));
}
