#pragma once
// The prints of the VAT tab on page "Printen": the stored VAT return of one VAT
// period in 39 rows (the boxes as the tax form lists them), and the ICL listing:
// per debtor with a foreign VAT number the invoiced total over a date range, for the
// listing of intra-community supplies. Both are filled into the report scratch table
// Overzicht under its reservation and printed through the report engine.
//
// Example ICL listing over 01-01-2024 t/m 31-12-2024 with debtor 1 (NL...) and
// debtor 2 (BE0123456789, invoices 1.000,00 and 250,00 in the year):
//   BE0123456789        1.250
//                                       (empty row)
//   Totaal              1.250
// A VAT number that begins with "NL" or "nl" and a debtor without one are left out.
//
// Box 5b prints as on the VAT screen: the input VAT plus the 4a and 4b VAT.

#include "data/OverzichtReservering.h"
#include "platform/report/Rapport.h"
#include "vat_assets_closing/BtwAangifte.h"

#include <QDate>
#include <QDateTime>
#include <functional>

// The rows of the return print: 39 rows, Kolom01..Kolom05.
OverzichtRegels AangifteRegelsVullen(const Boxvector &rij, Currency tariefHoog, Currency tariefLaag);
// The rows of the ICL listing over the invoice dates van..tm (both inclusive).
OverzichtRegels ICLListingVullen(const QDate &van, const QDate &tm);

// The header of both prints.
struct BtwPrintKop {
    QString Administratie; // Administratienummer, a blank, Licentienaam
    QString Adres;         // Licentieadres, Licentiepostcode, Licentieplaats
    QString BTWNummer;
    QString Valutasoort;   // ValutaSoort; "NLG" when empty
    QString PeriodeTitel;  // "Kwartaal:" (return) or "Periode:" (ICL)
    QString Periode;       // P
    QString Datum;         // the return's booking date; empty for the ICL listing
};
BtwPrintKop LeesBtwPrintKop();

void MaakRapportBtwAangifte(Rapport &r, const BtwPrintKop &kop);
void MaakRapportICLListing(Rapport &r, const BtwPrintKop &kop);

class BtwPrint {
public:
    enum class Soort { Aangifte, ICLListing };
    enum class Uitkomst {
        Geprint,
        NietGereserveerd, // Overzicht in use and the user chose not to go on
        NietAanwezig,     // no stored return for the period: told and logged
    };
    using Afdrukken = std::function<void(const PaginaModel &model, RapportInstellingen &instellingen)>;

    // P as typed: 1 for text outside 0..Maximumperiode and 61..66 ("70" becomes 1).
    static int PeriodeNormaliseren(const QString &tekst, int maximumperiode);

    // The run of "&Overzicht starten". Throws what filling or printing throws; the
    // reservation is freed in every case.
    Uitkomst print(Soort soort, int periode, const QDate &van, const QDate &tm, const Afdrukken &afdrukken);

    QDateTime afdrukMoment; // invalid: now
};
