#pragma once
// Guilders to euros, the last part of a year-end closing. Every stored amount is
// divided by the rate (guilders for one euro) and rounded half away from zero to
// whole cents; the rounding differences go to the differences account
// (GrootboekVerschillen), so the ledger balances as it did:
//  - the accounts' opening balances and history balances are corrected on that
//    account so that each column adds up to 0 again;
//  - the mutations of a history year that no longer add up get one row
//    "Afronding Euro" on that account, dated at the year's end;
//  - open items keep their guilder amounts in their foreign-currency fields,
//    marked "NLG"; a relation's Huidig totals become what its converted invoices
//    add up to less its converted Vorig totals.
//
// The rate is taken as the edit shows it, five decimals, and the division is exact
// in integers: at 2,20371 100,00 guilders are 45,38 euros (45,3779...), 50,00 are
// 22,69, 1.234,56 are 560,22 and 12.345,00 are 5.601,92.

#include "platform/db/Currency.h"

#include <QString>
#include <QStringView>
#include <optional>

class Voortgang;

// The rate in hundred-thousandths: 2,20371 is 220371.
inline constexpr qint64 KoersSchaal = 100000;

// A typed rate ("2,20371", "2.203,71", " 2,2"), rounded half away from zero to five
// decimals; nullopt for text that is no number.
std::optional<qint64> KoersEuroUitTekst(QStringView tekst);
// "2,20371"
QString KoersEuroTekst(qint64 koers);

// One amount in euros: bedrag / koers, half a cent away from zero. koers must be above 0.
Currency BedragNaarEuro(Currency bedrag, qint64 koers);

// ConversieEuroUitvoeren: converts the whole bookkeeping inside the caller's
// transaction (after the closing moved the year); throws on any failure. The
// differences account must exist.
void ConversieEuroUitvoeren(qint64 koers, Voortgang *voortgang = nullptr);
