#pragma once
// The debtor and creditor balance views: per relation the sums of its invoices
// (Bedrag, Betaald, Saldo), and under the grid the totals of the three columns.
//
// With "Alleen met saldo" only invoices whose own balance is not zero count, in all
// three sums: a debtor with one invoice of 100,00 paid in full and one of 50,00 open
// shows Bedrag 50,00, Betaald 0,00, Saldo 50,00; a debtor whose open invoice of 80,00
// and credit note of -80,00 cancel shows Saldo 0,00 and is still listed.
//
// From a row the user opens the relation's open items or its mutations (by invoice
// then date with F4, by date then invoice with F5).

#include "reports/RelatieSelectie.h"

#include "platform/db/Currency.h"

class Query;
class Tabel;

// The view's query; the lower and upper bound are its two parameters.
QString RelatieSaldiSql(RelatieSoort soort, bool alleenMetSaldo, bool alfabet);
// Opens the query on the open bookkeeping; debtors get the calculated calcNaam
// ("Naam Voorletters Voorvoegsels").
void RelatieSaldiOpenen(Query &query, RelatieSoort soort, RelatieBereik bereik, bool alleenMetSaldo, bool alfabet);

struct RelatieSaldiTotalen {
    Currency TotaalBedrag;
    Currency TotaalBetaald;
    Currency TotaalSaldo;
};
// The column totals of the open query; the cursor ends on the first row.
RelatieSaldiTotalen RelatieSaldiOptellen(Query &query);

// The stored name of the relation; empty when there is none.
QString RelatieNaam(RelatieSoort soort, qint64 nummer);

// The mutation dialog's rows: all mutations of the relation, by invoice then date
// (opFactuur) or by date then invoice, with the calculated calcSoort.
void RelatieMutatiesOpenen(Tabel &mutaties, RelatieSoort soort, qint64 nummer, bool opFactuur);
