/*
 * Maps class names to maker functions in one table filled at start-up. MaakTabblad looks a name up
 * there, and MaakToegestaanTabblad checks the right first, falling back to the blocked or reserved
 * placeholder.
 */
#include "common/ui/TabbladFabriek.h"

#include "common/HoofdSchermStatus.h"
#include "common/ui/TabSheetForm.h"

#include <QHash>

namespace {

QHash<QString, TabbladMaker> &register_()
{
    // Built on first use, so registering works whatever order statics start in; a name registered
    // twice keeps the last maker.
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

TTabSheetForm *MaakToegestaanTabblad(const QString &klasse, int recht, QWidget *ouder, bool *geblokkeerd)
{
    if (geblokkeerd)
        *geblokkeerd = false;
    if (!Hoofdscherm().recht(recht)) {
        if (geblokkeerd)
            *geblokkeerd = true;
        return new TTbsGeblokkeerd(ouder);
    }
    if (TTabSheetForm *form = MaakTabblad(klasse, ouder))
        return form;
    return new TTbsGereserveerd(ouder);
}
