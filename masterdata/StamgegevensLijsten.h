#pragma once
// The list prints of the master-data tabs: one line per record in the table's
// order, under a page header with the bookkeeping's number and name
// ("Administratie:  12  Bakkerij Jansen") and the column captions, and a footer
// with the moment of printing ("Datum:") and the page number ("Blad:").
//
// Each list is a declaration: its title, its query and its columns. The day books
// list, for example, prints day book 2 "Bank" with contra account 1100 as
//   2 | Bank | 1100 | 2 | 123456789 | 15 | 1999 | EUR
//
// A tab prints a list with
//   Rapport r = StamLijstRapport(Dagboekschema(), LeesAdministratieKop());
//   RapportPrinterInstellen(r);
//   SqlBron bron = StamLijstBron(Dagboekschema());
//   PaginaModel model = r.opmaak(bron);

#include "platform/report/Databron.h"
#include "platform/report/Formaat.h"
#include "platform/report/PaginaModel.h"

#include <QString>
#include <vector>

class Rapport;

// The control record's Administratienummer and Licentienaam.
struct AdministratieKop {
    qint64 nummer = 0;
    QString naam;
};
AdministratieKop LeesAdministratieKop();

struct StamLijstKolom {
    QString veld;
    QString caption;
    double breedte = 20; // mm
    VeldSoort soort = VeldSoort::Tekst;
    Formaat formaat = Formaat::standaard();
    Uitlijning uitlijning = Uitlijning::Links;
};

struct StamLijst {
    QString titel;
    Orientatie orientatie = Orientatie::Staand;
    QString sql; // over the open bookkeeping, in the table's order
    std::vector<StamLijstKolom> kolommen;
    // A caption above the columns from this one on ("Percentages per periode"); -1: none.
    int kopBovenVanaf = -1;
    QString kopBoven = {};
};

const StamLijst &Dagboekschema();
const StamLijst &SubtotalenLijst();
const StamLijst &BudgetkodesLijst();
const StamLijst &KostensoortenLijst();
const StamLijst &ResultaatgroepenLijst();
const StamLijst &KostenplaatsenLijst();
const StamLijst &AfschrijvingenLijst();

// The report of the list: page header with the title and the bookkeeping, column
// captions, one detail line per row, footer with date and page.
Rapport StamLijstRapport(const StamLijst &lijst, const AdministratieKop &kop);
// The list's rows from the open bookkeeping.
SqlBron StamLijstBron(const StamLijst &lijst);

// The page header and footer that the master-data prints share. `breedte` is the
// printable width in mm.
void StamKopEnVoet(Rapport &r, const QString &titel, const AdministratieKop &kop, double breedte);
// The printable width of a page in the orientation, with the usual margins.
double StamPaginaBreedte(Orientatie orientatie);
