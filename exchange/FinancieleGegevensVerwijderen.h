#pragma once
// Empties a bookkeeping of its transactions and totals while its master data stay:
// journal, mutations, open items, batches, assets, VAT totals and result history go;
// relation, ledger and cost-centre totals become 0. Budgets, settings, day books,
// documents and mandates stay. All of it happens in one transaction or not at all.

#include <QString>

class Voortgang;

class FinancieleGegevensVerwijdering {
public:
    enum class Uitkomst {
        Verwijderd,       // committed
        NietBevestigd,    // the user answered Nee to a question
        DagboekInGebruik, // a day book is marked in use: nothing done
        Afgebroken,       // failed: rolled back, logged and told
    };

    // The start button: both questions, then the deletion.
    Uitkomst start(Voortgang *voortgang = nullptr);
    // The deletion itself.
    Uitkomst Verwijderen(Voortgang *voortgang = nullptr);
};
