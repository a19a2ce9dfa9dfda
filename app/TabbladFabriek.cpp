#include "app/TabbladFabriek.h"

#include "common/ui/TabSheetForm.h"
#include "journal/ui/InvoerTabbladen.h"
#include "journal/ui/JournaalTabbladen.h"
#include "masterdata/ui/RelatieTabbladen.h"
#include "masterdata/ui/StamgegevensTabbladen.h"
#include "masterdata/ui/SysteemTabbladen.h"

#include <QHash>

namespace {

QHash<QString, TabbladMaker> &register_()
{
    static QHash<QString, TabbladMaker> r;
    return r;
}

} // namespace

void RegistreerTabblad(const QString &klasse, TabbladMaker maker)
{
    register_().insert(klasse, std::move(maker));
}

bool TabbladBekend(const QString &klasse)
{
    return register_().contains(klasse);
}

TTabSheetForm *MaakTabblad(const QString &klasse, QWidget *ouder)
{
    const auto it = register_().constFind(klasse);
    if (it == register_().constEnd())
        return nullptr;
    return it.value()(ouder);
}

void RegistreerAlleTabbladen()
{
    // One registration function per subsystem's ui folder.
    RegistreerSysteemTabbladen();
    RegistreerRelatieTabbladen();
    RegistreerStamgegevensTabbladen();
    RegistreerJournaalTabbladen();
    RegistreerInvoerTabbladen();
}
