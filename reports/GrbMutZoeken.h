#pragma once
// "Zoeken in grootboekmutaties": every ledger mutation of every account and period
// whose chosen field contains the typed value, on the rules of the journal search:
// the value (without its surrounding blanks) is matched literally ('%', '_', '\'
// and quotes are characters), amounts as "1234,50", dates as "31-03-2024", the
// print code as "J" or "N". The result is ordered by the chosen field, then
// account, period and day book.
//
// Example: field "Omschrijving", value " huur " finds "Huur maart" and "Voorschot
// huur"; field "Bedrag", value "12,5" finds 12,50 and 112,55.

#include "journal/JournaalZoeken.h"

#include <vector>

class Query;

// The fields in the order of the dialog's list ("Grootboekrekening" first).
const std::vector<JournaalZoekVeld> &GrbMutZoekVelden();
// The result grid's columns in their order; the query's other fields stay hidden.
const std::vector<JournaalZoekKolom> &GrbMutZoekKolommen();

// The query text for a field of the list (by index), with the parameter :waarde.
QString GrbMutZoekSql(int veldIndex);

// Runs the search: false for an empty value or an unknown field (nothing shown),
// and for a query that fails, which is closed and told ("Zoeken in
// grootboekmutaties mislukt: ..."). True when the query is open on its result.
bool GrbMutZoeken(Query &query, int veldIndex, const QString &waarde);
