#pragma once
// A purchase booked on a fixed-asset account can become an item of the
// depreciation module right away. A new debit "G" line qualifies when the
// depreciation module works per balance ("KodeVerwerking" B), a depreciation group
// carries the account's number, the account is a balance account and one of the
// ten masks of AfschrijvingControle matches the account number.
//
// A mask is compared on its first six characters with the account written in at
// least six digits: account 21000 is "021000", which the mask "02XXXX" matches
// ('X' is any character) and "03XXXX" does not; an empty mask takes no part.

#include "journal/JournaalOpzoeken.h"
#include "journal/JournaalRegel.h"

#include <optional>

class Verbinding;

struct Activagroep {
    qint64 Afschrijvingsgroep = 0;
    int Methode = 0;
    Currency PercentageBedrag;
};

// What the user confirms in the asset dialog.
struct ActivaInvoer {
    QString Omschrijving;
    QDate Aanschafdatum;
    Currency Aanschafwaarde;
    Currency Restwaarde;
    int MethodeIndex = 0;        // index in the method list; 4 is "Vast bedrag" (method 5)
    Currency PercentageBedrag;
    qint64 Kostenplaats = 0;
};

bool ActivaMaskerPast(const QString &masker, qint64 rekening);

// The group the line books on when the line qualifies for an asset item.
std::optional<Activagroep> IsActivaregel(const JournaalRegel &regel, const Dagboekgegevens &dagboek, Verbinding &db);

// The method list's index of a group's method (method 5 is the last item, index 4).
int ActivaMethodeIndex(int methode);

// The rate that is stored: a negative rate is 0; above 100 with a percentage method
// (index below 4) the group's own rate.
Currency ActivaPercentage(const ActivaInvoer &invoer, const Activagroep &groep);

// Appends the AfschrijvingItems row through the bookkeeping's table and its rules.
void AfschrijvingItemToevoegen(qint64 afschrijvingsgroep, const ActivaInvoer &invoer, const Activagroep &groep);
