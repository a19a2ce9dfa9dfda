#pragma once
// The proposal print of an open SEPA batch ("Betalingsvoorstel SEPA" for payments,
// "Incassovoorstel SEPA CORE" for collections), A4 landscape: the batch's day book,
// description and dates above, one line per row in Volgnummer order (line, relation,
// name, invoice, description, date, IBAN, BIC, amount, state, mandate), the batch
// total at the end.

#include "platform/db/Currency.h"

#include <QDate>
#include <QString>

class ClieOpBatch;
class Rapport;
class RijenBron;
class Verbinding;

struct ClieOpVoorstelKop {
    QString Soort;              // "B" or "I"
    QString Administratie;      // "1204  Bakkerij De Korenschoof"
    QString Dagboek;            // "2  Rabobank"
    QString VasteOmschrijving;
    QDate Datumbestand;         // ClieOpDatum of the header; empty before the first file
    QDate Inleverdatum;
    QDate EersteVerwerkingsdatum;
    QDate PeriodiekeVerwerkingsdatum;
    QString Valutasoort;        // the control record's ValutaSoort, else "EUR"
    Currency BatchTotaal;
};

ClieOpVoorstelKop ClieOpVoorstelKopLezen(Verbinding &db, ClieOpBatch &batch);
void ClieOpVoorstelOpbouwen(Rapport &rapport, const ClieOpVoorstelKop &kop);
// Fields Rnr, Nummer, Naam, Factuur, Omschrijving, Verwdatum, IBAN, BIC, Bedrag, Status, MandaatID.
RijenBron ClieOpVoorstelBron(Verbinding &db, ClieOpBatch &batch);
