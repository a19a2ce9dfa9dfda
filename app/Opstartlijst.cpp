#include "app/Opstartlijst.h"

#include <QList>

namespace {

QList<OpstartModule> &lijst()
{
    static QList<OpstartModule> l;
    return l;
}

} // namespace

void RegistreerOpstartModule(OpstartModule module)
{
    lijst().append(std::move(module));
}

void OpstartModulesAanmaken()
{
    for (const OpstartModule &m : std::as_const(lijst())) {
        if (m.aanmaken)
            m.aanmaken();
    }
}

void OpstartModulesOpruimen()
{
    for (auto it = lijst().crbegin(); it != lijst().crend(); ++it) {
        if (it->opruimen)
            it->opruimen();
    }
}

void RegistreerAlleOpstartModules()
{
    // Each part's registration function is called here, e.g.
    // RegistreerBankafschriftenModules() from banking/ui.
}
