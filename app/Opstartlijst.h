#pragma once
// The data modules that the other parts of the program bring (reports, documents,
// bank statements, mandates...): each registers how it is made and cleared. The
// start creates them once, after the bookkeeping and users modules, in the order
// they were registered, and clears them in reverse order when the program ends.
//
//   RegistreerOpstartModule({"TDataBankafschriften", [] { ... }, [] { ... }});

#include <QString>
#include <functional>

struct OpstartModule {
    QString naam;
    std::function<void()> aanmaken;
    std::function<void()> opruimen;
};

void RegistreerOpstartModule(OpstartModule module);
void OpstartModulesAanmaken();
void OpstartModulesOpruimen();

// Calls each part's registration function once at start-up.
void RegistreerAlleOpstartModules();
