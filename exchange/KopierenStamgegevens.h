#pragma once
// Copying master data from another bookkeeping into the open one: chosen ledger
// accounts (with the budgets, cost types and result groups they name, where the open
// bookkeeping lacks them), the subtotal masks, the whole fixed-asset register and the
// result groups. The open bookkeeping is written through its tables' rules; the
// other is only read. Each copy is one transaction.
//
// Example: copying account 4000 with budget code 3, where budget 3 exists only in
// the other bookkeeping, first creates budget 3 with its fourteen percentages.

#include "exchange/KopierenFinancieel.h"

#include <QList>
#include <QString>

class TStandAnd;
class Voortgang;

struct AndereRekening {
    qint64 Nummer = 0;
    QString Naam;
};

// The accounts of the other bookkeeping that the open one lacks, by number.
QList<AndereRekening> RekeningschemaLijst(TStandAnd &ander);

struct RekeningschemaOpties {
    bool budget = true;         // "Budgetkode/-bedrag"
    bool kostensoort = true;    // "Kostensoort"
    bool resultaatgroep = true; // "Resultaatgroep"
    bool btw = true;            // "BTW-aansturing"
};

// Copies the accounts; false when it failed (rolled back, "Kopiëren niet gelukt"
// shown and logged).
bool RekeningschemaKopieren(TStandAnd &ander, const QList<qint64> &nummers, RekeningschemaOpties opties);

KopieerUitkomst SubtotalenKopieren(TStandAnd &ander, Voortgang *voortgang = nullptr);
// Refused ("Periodes zijn NIET gelijk !!") before anything changes when the two
// period calendars differ: then Ongeldig.
KopieerUitkomst AfschrijvingsstaatKopieren(TStandAnd &ander, Voortgang *voortgang = nullptr);
KopieerUitkomst ResultaatgroepenKopieren(TStandAnd &ander, Voortgang *voortgang = nullptr);
