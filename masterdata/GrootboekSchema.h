#pragma once
// The chart of accounts print ("Grootboekrekeningschema"): every account of a
// number range with its settings, and, when asked, the subtotal lines of the
// masks placed after the last account each prefix mask covers.
//
// With accounts 4000, 4010 and 8000 and the masks 004XXX "Kosten" and 1X0XXX:
//   4000 | Kosten algemeen | N | W | ...
//   4010 | Kosten auto     | N | W | ...
//   (empty)
//   004XXX | Kosten
//   (empty)
//   8000 | Omzet | ...
//   (empty)
//   1X0XXX | ...              (not a prefix mask: printed at the end)
//
// The rows go through the report scratch table Overzicht (OverzichtReservering.h),
// one account per row: Kolom01 Nummer, Kolom02 Naam, Kolom03 Verdichten (J/N),
// Kolom04 RekeningSoort, Kolom05 BTWAutomatisch (J/N), Kolom06 BTWKode,
// Kolom07 BTWKode99, Kolom08 BTWVraag, Kolom09 Resultaatgroep, Kolom10 Kostensoort,
// Kolom11 GrootboekConsolidatie, Kolom12 Vervallen (J/N); a subtotal row holds the
// mask and its description in Kolom01 and Kolom02.

class Dataset;
class OverzichtRegels;
class Rapport;
struct AdministratieKop;

struct GrbSchemaBereik {
    int van = 0;
    int tm = 999999;
};
// The range as printed: a t/m of 1000000 or more, or below 0, becomes 999999; a
// van above t/m becomes t/m; a van below 0 becomes 0.
GrbSchemaBereik GrbSchemaBereikNormaliseren(int van, int tm);

// The rows of the print for the accounts of `rekeningen` (every account, in number
// order) within van..tm. With subtotalen the subtotal columns are rebuilt first
// (SubtotalenLeegmaken, then each account in range fed with amount 0, which marks
// the last account of each prefix mask).
void GrbSchemaRegelsVullen(Dataset &rekeningen, int van, int tm, bool subtotalen, OverzichtRegels &regels);

// The report over the rows of Overzicht, with "Grootboek: van t/m tm" in its header.
Rapport GrootboekrekeningschemaRapport(const AdministratieKop &kop, int van, int tm);
