#pragma once
// The cash-control print ("Kascontrole journaal"): the open batch of a cash book in
// document-date order with the running cash balance, so the typed lines can be
// compared with the cash count. The first row holds the balance before the batch;
// every line prints its amount without VAT, a line with VAT a second row with the
// VAT, so the two rows move the balance by the whole amount; contra VAT prints a
// third row on the other side that leaves the balance alone.
//
// Example: opening balance 500,00, a "C" line of 121,00 with 21,00 VAT and a "D"
// line of 50,00 print in "Bedrag" / "Saldo":
//   500,00;  100,00 / 600,00;  21,00 / 621,00;  50,00 / 571,00

#include "journal/JournaalInvoer.h"
#include "journal/JournaalRegel.h"

#include <QList>
#include <QStringList>

class Rapport;
class RijenBron;
class Verbinding;

// The header fields of the print.
struct KascontroleKop {
    qint64 Administratienummer = 0;
    QString Licentienaam;
    QString Periode;       // "3 01-03-2024 t/m 31-03-2024"
    QString Valutasoort;   // the control record's ValutaSoort, "NLG" when it is empty
    QString Dagboek;       // "1 Kas"
    QString Boekingsdatum; // "31-03-2024"
};

// The rows of the print (Kolom01..Kolom10 each) from the batch's lines, which are
// put in document-date order (then line order) first.
QList<QStringList> KascontroleVullen(QList<JournaalRegel> regels, Currency beginsaldo);

// Reads the header from the control record and the open batch.
KascontroleKop KascontroleKopLezen(Verbinding &db, const JournaalInvoerStatus &status, const Dagboekgegevens &dagboek,
                                   const PeriodeKalender &kalender);

// The report: A4 portrait, title, header fields, column captions, one detail row per
// row of the source (fields Regelnummer and Kolom01..Kolom10), "Datum:" and "Blad:".
void KascontroleRapportOpbouwen(Rapport &rapport, const KascontroleKop &kop);
// The source of the report: the rows numbered from 1 in Regelnummer.
RijenBron KascontroleBron(const QList<QStringList> &rijen);
