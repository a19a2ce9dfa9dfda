#pragma once
// The prints of the fixed assets for a range of groups and cost centres:
//  - "Totalen" and "Mutaties": the depreciation statement up to period P, one line per
//    group (Totalen) or every asset with its group's subtotal (Mutaties): purchase
//    value, replacement reserve, depreciation before P, in P, and the book value at
//    the end of P;
//  - "Investeringen": the assets bought or sold from the start of the year (of history
//    year P) up to the end of P;
//  - "Specificatie bedrijfsmiddelen": every asset with all its data.
// The first three are written as rows of Overzicht (Kolom01..Kolom10) under its
// reservation; the fourth prints the assets themselves.
//
// Example, Mutaties for period 3 of 2024 with one asset of group 210 bought 01-01-2023
// for 12.000,00 at 20 % (2.400,00 in year 61, 600,00 in periods 1..2, 200,00 in 3):
//   Groep : 210 Inventaris
//   Bureau  0  01-01-2023  12.000,00  0,00  3.000,00  20,00  1  200,00  8.800,00
//   Subtotaal              12.000,00  0,00  3.000,00            200,00  8.800,00
// An asset sold before P starts is left out; one sold by the end of P prints its sale
// line and counts only with its depreciation in the subtotals.

#include "data/OverzichtReservering.h"
#include "platform/report/Rapport.h"

#include <QDate>
#include <QDateTime>
#include <functional>

struct AfschrijvingPrintParameters {
    int periode = 61;
    qint64 groepVan = 0;
    qint64 groepTm = 999999;
    qint64 kostenplaatsVan = 0;
    qint64 kostenplaatsTm = 999999;
    bool opKostenplaats = false; // "Op volgorde van kostenplaats"
};

// P as typed: 61 for a negative number, one above Maximumperiode and below 61, or above 66.
int AfschrijvingPrintPeriode(const QString &tekst, int maximumperiode);

// The assets of the range in the print's order (SQL and bound values), for the
// asset listing's source.
struct AfschrijvingSelectie {
    QString sql;
    QVariantList parameters;
};
AfschrijvingSelectie AfschrijvingItemsSelectie(const AfschrijvingPrintParameters &p);

OverzichtRegels AfschrijvingsstaatVullen(const AfschrijvingPrintParameters &p, bool mutaties);
OverzichtRegels InvesteringenVullen(const AfschrijvingPrintParameters &p);

struct AfschrijvingPrintKop {
    QString Administratie;  // Administratienummer "####0", a blank, Licentienaam
    QString Valutasoort;    // "NLG" when empty
    QString Groepen;        // "0 t/m 999999"
    QString Kostenplaatsen;
    QString Periode;        // "3 01-03-2024 t/m 31-03-2024"
    QString AfgeschrevenTm; // the day before P begins
    QString BoekwaardeOp;   // the end of P
};
AfschrijvingPrintKop LeesAfschrijvingPrintKop(const AfschrijvingPrintParameters &p);

void MaakRapportAfschrijvingsstaat(Rapport &r, const AfschrijvingPrintKop &kop, bool opKostenplaats);
void MaakRapportAfsInvDes(Rapport &r, const AfschrijvingPrintKop &kop, bool opKostenplaats);
void MaakRapportAfschrijvingItems(Rapport &r, const AfschrijvingPrintKop &kop, bool opKostenplaats);

class AfschrijvingPrint {
public:
    enum class Soort { Totalen, Mutaties, Investeringen, Specificatie };
    enum class Uitkomst { Geprint, NietGereserveerd };
    using Afdrukken = std::function<void(const PaginaModel &model, RapportInstellingen &instellingen)>;

    // "&Overzicht starten". Throws what reading or printing throws; the reservation is
    // freed in every case (also for the asset listing, which does not use Overzicht).
    Uitkomst print(Soort soort, const AfschrijvingPrintParameters &p, const Afdrukken &afdrukken);

    QDateTime afdrukMoment; // invalid: now
};
