/*
 * Registers the six journal processing, print and rebuild sheets with the tab factory, each keyed
 * by a string equal to its own class name.
 */
#include "journal/ui/JournaalTabbladen.h"

#include "common/ui/TabbladFabriek.h"
#include "journal/ui/TbsPrtJournaal.h"
#include "journal/ui/TbsSysteemJnlOpb.h"
#include "journal/ui/TbsVwkBvwMut.h"
#include "journal/ui/TbsVwkFinInt.h"
#include "journal/ui/TbsVwkKspJnp.h"
#include "journal/ui/TbsVwkVstJnp.h"

void RegistreerJournaalTabbladen()
{
    Registreer<TTbsVwkBvwMut>(QStringLiteral("TTbsVwkBvwMut"));
    Registreer<TTbsVwkVstJnp>(QStringLiteral("TTbsVwkVstJnp"));
    Registreer<TTbsVwkKspJnp>(QStringLiteral("TTbsVwkKspJnp"));
    Registreer<TTbsVwkFinInt>(QStringLiteral("TTbsVwkFinInt"));
    Registreer<TTbsPrtJournaal>(QStringLiteral("TTbsPrtJournaal"));
    Registreer<TTbsSysteemJnlOpb>(QStringLiteral("TTbsSysteemJnlOpb"));
}
