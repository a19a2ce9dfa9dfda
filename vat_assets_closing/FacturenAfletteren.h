#pragma once
// Matching invoices ("Afletteren facturen"): two open items of one debtor or
// creditor whose open balances cancel each other exactly are settled against each
// other. Both get balance 0 (their paid amount grows by their own former balance)
// and a mutation of kind 4, "Afgeletterd". The relation's totals stay: the two
// balances added up to 0.
//
// Matching is strictly pairwise, in invoice-number order: an invoice is matched
// with the first later invoice that cancels it. +100,00 / -100,00 / -100,00 matches
// the first two; +100,00 / -60,00 / -40,00 matches nothing.
//
// The mutations are booked on the day book of the first invoice's own invoice
// mutation (kind 1) when there is one, else on the one found for an earlier pair of
// the relation, else on the day book the day-book cursor stands on.

#include "masterdata/RelatieAdreslijst.h"

#include <QString>
#include <functional>

class Voortgang;

// The tables of one kind of relation.
struct RelatieTabellen {
    QString relaties;  // "Debiteuren"
    QString facturen;  // "DebiteurenFacturen"
    QString mutaties;  // "DebiteurenMutaties"
    QString nummer;    // "Debiteurennummer"
    QString letter;    // "D"
    QString naam;      // "Debiteur"
    static RelatieTabellen van(RelatieSoort soort);
};

struct RelatieKeuze {
    bool debiteuren = true;
    bool crediteuren = true;
    RelatieBereik debiteurBereik;
    RelatieBereik crediteurBereik;

    // "D/0/999999" or "C/100/200", as the runs log a range.
    QString bereikTekst(RelatieSoort soort) const;
};

// Walks the relations of the ticked kinds in their ranges, debtors first, each kind
// with its status text and its progress; for each relation `perRelatie`.
void RelatiesDoorlopen(const RelatieKeuze &keuze, const QString &statusDebiteuren, const QString &statusCrediteuren,
                       Voortgang *voortgang, const std::function<void(const RelatieTabellen &, qint64 nummer)> &perRelatie);

class FacturenAfletteren {
public:
    enum class Uitkomst { Afgeletterd, Gestopt, Afgebroken };

    // The question, then the run over both ranges in one transaction.
    Uitkomst start(const RelatieKeuze &keuze, Voortgang *voortgang = nullptr);
    int aantalParen() const { return m_paren; }

private:
    void relatie(const RelatieTabellen &t, qint64 nummer, int standaardDagboek);

    int m_paren = 0;
};
