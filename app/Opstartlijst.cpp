/*
 * Keeps one process-wide list of start-up modules. RegistreerAlleOpstartModules fills it.
 * OpstartModulesAanmaken then runs each creator from front to back, and OpstartModulesOpruimen
 * runs the clear functions from back to front, so what was made last is cleared first.
 */
#include "app/Opstartlijst.h"

#include "app/NorvekHoofdScherm.h"
#include "banking/DataBankafschriften.h"
#include "banking/DataConversieIBAN.h"
#include "banking/DataDebiteurenMandaten.h"
#include "banking/ui/BankafschriftTabbladen.h"

#include <QList>

namespace {

// A function-local static is built on first use, so a module can register from anywhere without
// depending on static initialisation order.
QList<OpstartModule> &lijst()
{
    static QList<OpstartModule> l;
    return l;
}

} // namespace

void RegistreerOpstartModule(OpstartModule module)
{
    // Duplicates are kept: registering the same module twice makes it and clears it twice.
    lijst().append(std::move(module));
}

void OpstartModulesAanmaken()
{
    for (const OpstartModule &m : std::as_const(lijst())) {
        // An empty creator or clear function is skipped, so a module may bring only one of the
        // two.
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
    // Each part's data modules, in the order they are made.
    RegistreerOpstartModule({QStringLiteral("TDataBankafschriften"), DataBankafschriftenAanmaken, DataBankafschriftenOpruimen});
    RegistreerOpstartModule({QStringLiteral("TDataConversieIBAN"), DataConversieIBANAanmaken, DataConversieIBANOpruimen});
    RegistreerOpstartModule({QStringLiteral("TDataDebiteurenMandaten"), [] { DataDebiteurenMandatenAanmaken(); },
                             [] { DataDebiteurenMandatenOpruimen(); }});
    // The statement database is opened once at start-up, through its version gate.
    InstalleerBankafschriftenKoppeling({BankafschriftenOpenen, BankafschriftenSluiten});
}
