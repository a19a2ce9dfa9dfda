#pragma once
// "Zoeken in debiteurenmutaties" and "Zoeken in crediteurenmutaties": the mutations
// of all relations whose chosen column holds the typed value anywhere, with the
// relation's name. Columns are searched as the screens show them (the rules of the
// journal search): amounts as "1234,50", dates as "31-03-2024", numbers as their
// digits; the value is matched literally, so '%' and '_' are characters.
//
// Example: "Factuurnummer" with 12 finds invoices 12, 112 and 1203; "Naam" with
// "bak" finds "Bakkerij Jansen" and "De Bakker". A mutation of a relation that has
// no row of its own is found by its number, with an empty name.

#include "journal/JournaalZoeken.h"
#include "reports/RelatieSelectie.h"

#include <vector>

class Query;

// The searchable columns in the order of the dialog's list (the first is preselected).
const std::vector<JournaalZoekVeld> &RelatieMutatieZoekVelden(RelatieSoort soort);

// The query for a column of the list (by index), with the pattern as its parameter;
// ordered by that column, then relation number, date and day book.
QString RelatieMutatieZoekSql(RelatieSoort soort, int veldIndex);

// Runs the search: false for an empty value or a column outside the list; a query
// that fails is closed and the failure shown (false). True when the query is open on
// its result, which may be empty.
bool RelatieMutatieZoeken(Query &query, RelatieSoort soort, int veldIndex, const QString &waarde);

struct RelatieMutatieKolom {
    QString veld;
    QString titel;
};
// The result grid's columns in their order; other fields of the query stay hidden.
const std::vector<RelatieMutatieKolom> &RelatieMutatieZoekKolommen(RelatieSoort soort);
