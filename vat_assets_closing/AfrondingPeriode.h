#pragma once
// Rounding a closed year ("Afronden"): the balances of one history year (61..66)
// become whole amounts that still add up to what the balances did, and the
// differences are written as an open batch "Automatische afronding" in a memorial
// day book for that period, to be posted like any other.
//
// The accounts are taken in order of their absolute balance (then number). A
// balance with cents rounds half up on 0,4991 (Int(|b| + 0,5009)); the running
// difference of what was rounded away is kept within one unit by moving the
// account just rounded one unit further; an account whose absolute balance equals
// the one before it rounds to the same amount, so equal and opposite balances stay
// equal and opposite. What is left of the difference goes to the last account
// rounded that way.
//
// Example: 0,60 on 1000, 0,60 on 1010 and -1,20 on 1020 become 1, 1 and -2: lines
// 1000 D 0,40, 1010 D 0,40, 1020 C 0,80. 10,40 and -10,40 become 10 and -10.

#include "platform/db/Currency.h"

#include <QString>
#include <vector>

class Voortgang;

struct Afrondingsregel {
    qint64 rekening = 0;
    Currency saldo;
    Currency afgerond;
    int kostensoort = 0;
};

// The order of the accounts: the absolute balance in whole cents in 20 digits,
// then the account number in 6: 0,60 on 1010 is "000000000000000000600001010".
QString AfrondingSorteersleutel(Currency saldo, qint64 rekening);

// Steps through the entries in their sorted order and fills `afgerond`; the
// rounded amounts add up to the balances' sum.
void Afronden(std::vector<Afrondingsregel> &regels);

// A typed period: 61..66, anything else 0.
int AfrondingPeriodeUitTekst(const QString &tekst);

class AfrondingPeriode {
public:
    enum class Uitkomst {
        Afgerond,     // the batch was written (empty when every balance was whole)
        Ongeldig,     // no history period, or no memorial day book in the own currency: nothing said
        NietVerwerkt, // the day book has unposted lines in the period: told and logged
        GeenMutaties, // no ledger accounts: told and logged
        Afgebroken,   // the run failed: rolled back, logged and told
    };

    Uitkomst start(int periode, int dagboek, qint64 standaardKostenplaats, Voortgang *voortgang = nullptr);
    // The accounts of the last run in their order, with their rounded balances.
    const std::vector<Afrondingsregel> &regels() const { return m_regels; }

private:
    std::vector<Afrondingsregel> m_regels;
};
