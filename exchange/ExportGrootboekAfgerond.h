#pragma once
// The ledger with every amount rounded to whole units (GrootboekAfgerond), which the
// export writers read instead of the ledger when "Grootboekrekeningen afronden:" is
// ticked. The exact amounts stay beside them under the prefix NA_.
//
// The rounding keeps each column's total: per column the accounts are walked from
// the smallest absolute amount up, each rounded half up, and the running difference
// (exact - rounded) is carried; when it reaches a whole unit the current account
// takes it, and the remainder below a unit goes to the last rounded account (the
// carrier). Equal amounts round alike, and an amount equal to its partner column's
// (last year's balance, the same period's debit) takes the partner's rounded value.
//
// Example: 10,40, 10,40 and 20,30 in one debit column give 10, 10 and 21,10 (20
// rounded, bumped to 21 as the difference reached 1,10, plus the 0,10 left over):
// the total stays 41,10, and account 3 is the carrier.

#include "platform/db/Currency.h"

#include <QList>
#include <exception>
#include <optional>

class Voortgang;

// One column's accounts and exact amounts (only those taken into the rounding
// matter); the result per account in the same order, and the carrier.
struct KolomInvoer {
    qint64 nummer = 0;
    Currency exact;
    std::optional<Currency> partner1; // exact amount of the first partner column, when there is one
    std::optional<Currency> partner1Afgerond;
    std::optional<Currency> partner2;
    std::optional<Currency> partner2Afgerond;
};

struct KolomUitkomst {
    QList<std::optional<Currency>> afgerond; // empty (nullopt) for an amount that was not taken
    qint64 drager = 0;                       // the account that took the remainder, 0 when none
};

// Rounds one column. `drager` is the carrier given by the caller (0 for none), `dd`
// the difference rounded - exact that the debit column of the same period kept.
// Throws EDAOError("Fout bij afronden") when a remainder has no carrier.
KolomUitkomst KolomAfronden(const QList<KolomInvoer> &rijen, qint64 drager, Currency dd);

// Rebuilds GrootboekAfgerond in the caller's transaction (the export's, so that the
// rebuild goes with a run that fails); throws on failure.
void GrootboekAfgerondOpbouwen(Voortgang *voortgang = nullptr);
// The same in a transaction of its own. On failure it rolls back, shows and logs
// "Fout bij afronden" (the cause in the log) and answers false.
bool GrootboekAfgerondVullen(Voortgang *voortgang = nullptr);
// After the rollback of a rounding that failed: the cause to the log, and "Fout bij
// afronden" to the log and the user.
void AfrondenMislukt(const std::exception &fout);
