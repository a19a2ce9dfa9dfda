#pragma once
// The opening balance set again from history year 61 ("Beginbalans 61->0"): every
// balance-sheet account opens the current year with its Saldo61, every other
// account with 0, and their sum, the closed year's result, is taken off the capital
// account. It starts from Saldo61 each time, so corrections posted into period 61
// after the closing are carried along, and running it twice changes nothing more.
//
// Example: 1100 (B) Saldo61 1.500,00, 0900 (B, capital) -1.000,00, 8000 (W) -500,00:
// 1100 opens at 1.500,00, 8000 at 0, 0900 at -1.000,00 - 500,00 = -1.500,00.

class Voortgang;

class BeginbalansDoorboeken {
public:
    enum class Uitkomst {
        Doorgeboekt, // committed
        Gestopt,     // the question was answered Nee
        Geweigerd,   // no capital account: told and logged, nothing changed
        Afgebroken,  // the run failed: rolled back, logged and told
    };

    // The question, the check of the capital account, then the run.
    Uitkomst start(Voortgang *voortgang = nullptr);
};
