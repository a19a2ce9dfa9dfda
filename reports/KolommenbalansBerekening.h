#pragma once
// The column balance ("Kolommenbalans") of a range of accounts over a range of
// periods: per account its opening balance, its balance, and that balance again on
// the debit or credit side of profit and loss ('W') or of the balance sheet ('B');
// a private account ('P') shows only the first two. Then the totals, the capital
// change (what the balance-sheet sides leave over) and the result.
//
// A small book over periods 0..2: capital 0500 opening -1.000,00, bank 1100 opening
// 1.000,00 and 300,00 sales in period 1, sales 8000 credit 300,00:
//   500  Kapitaal   -1.000,00 -1.000,00                              1.000,00
//   1100 Bank        1.000,00  1.300,00                   1.300,00
//   8000 Omzet           0,00   -300,00           300,00
// The balance-sheet sides leave 300,00 over (Kapitaalmutatie), the result is
// 300,00 profit, and the capital row is corrected to x = d - c - Kapitaalmutatie =
// -1.300,00 (credit), after which the balance sheet balances:
//   Totaal               0,00      0,00     0,00  300,00  1.300,00  1.300,00
//   Kapitaalmutatie                300,00
//   Voordelig resultaat                           300,00
//
// The print (Overzicht) and the view (grid) share this computation and differ where
// their screens do: the print always shows the opening balance and the balance
// (0,00 included) and, seen from an earlier year 61..65, moves the opening
// total into the capital row; the view leaves every zero empty and does neither.

#include "common/NummerBereik.h"
#include "data/StandKol.h"
#include "reports/GrootboekOverzichtRegel.h"
#include "reports/OverzichtPerioden.h"

class JournaalRegels;

struct KolommenbalansParameters {
    NummerBereik rekeningen;
    PeriodeBereik perioden;
    bool alleenMetMutaties = true; // the print's "Alleen rekeningen met mutaties", the view's "... met saldo"
    bool subtotalen = true;
    bool journalenOpnemen = false;
    OverzichtWeergave weergave = OverzichtWeergave::Print;
};

// Columns of a row: Beginbalans, Saldo, VW Debet, VW Credit, Balans Debet, Balans Credit.
enum KolommenbalansKolom { KbBeginbalans, KbSaldo, KbVWDebet, KbVWCredit, KbBalansDebet, KbBalansCredit };

struct Kolommenbalans {
    GrootboekOverzichtRegels regels;
    KolommenbalansTotalen totalen;  // after the capital correction
    Currency kapitaalmutatie;
    Currency resultaat;
    int kapitaalRegel = -1;         // index of the capital account's row; -1 when not listed
};

// Computes the overview. `journaal` holds the unposted lines of the periods when
// journalenOpnemen (read once by the caller; may be null otherwise). With
// subtotalen the scratch columns of Subtotalen are rebuilt first.
Kolommenbalans KolommenbalansBerekenen(const KolommenbalansParameters &p, const JournaalRegels *journaal);

