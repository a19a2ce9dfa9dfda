#pragma once
// The comparative trial balance ("Saldibalans vergelijkend"): the balances of a
// range of accounts in up to five period ranges side by side, column 1 always and
// columns 2..5 when chosen (by default the earlier years 61..64). An account whose
// amounts are 0 in every chosen column is left out. Per column the capital account
// takes the balancing figure (its amount minus the column's balance-sheet total),
// and "Kapitaalmutatie" (the balance-sheet total) and "Resultaat" (minus the
// profit-and-loss total) close the list.
//
// Column 1 over 0..12 with bank 1100 1.300,00, sales 8000 -300,00 and capital 0500
// -1.000,00: Kapitaalmutatie 300,00, Resultaat 300,00, and the capital row shows
// -1.000,00 - 300,00 = -1.300,00. A column that is not chosen stays empty in every
// row, these two included.

#include "common/NummerBereik.h"
#include "reports/GrootboekOverzichtRegel.h"
#include "reports/OverzichtPerioden.h"

#include <array>

class JournaalRegels;

struct SaldibalansParameters {
    NummerBereik rekeningen;
    std::array<PeriodeBereik, 5> kolommen{};
    std::array<bool, 5> gekozen{true, true, true, true, true}; // column 1 is always chosen
    bool subtotalen = true;
    bool journalenOpnemen = false;
};

struct Saldibalans {
    GrootboekOverzichtRegels regels;
    std::array<Currency, 5> kapitaalmutatie{};
    std::array<Currency, 5> resultaat{};
};

// `journaal` holds the unposted lines of every chosen column's periods (read once
// over all of them); each column takes the lines of its own periods.
Saldibalans SaldibalansBerekenen(const SaldibalansParameters &p, const JournaalRegels *journaal);
