#pragma once
// The ledger mutation print ("Grootboekmutatieoverzicht"): for a range of accounts
// and periods, every account's mutation list (GrbMutatieLijst.h) with its debit,
// credit and balance totals, one account per section: on A4 pages of its own, or
// two half-page sections per sheet (TFrmPrtGrbMutHalf).
//
// Which accounts: with "Alleen rekeningen met mutaties of saldo opnemen" those with
// a mutation in the range or a balance; with "Alleen nieuwe mutaties opnemen" only
// those with a mutation not printed before (and the lists hold only those); with
// neither, those with a balance. An account touched by unposted lines is printed
// when those are included.
//
// Print codes: after the report went to a printer, a file or the archive, and only
// for an earlier year (first period 61 or higher), "Printcode bijwerken" marks
// ReedsGeprint on exactly the mutations that stood in the printed sections, by
// rowid, in one transaction. A preview closed without output marks nothing.

#include "common/NummerBereik.h"
#include "platform/report/Databron.h"
#include "platform/report/Rapport.h"
#include "reports/GrbMutatieLijst.h"
#include "reports/GrootboekTotalenRapport.h"

#include <QDateTime>
#include <functional>
#include <vector>

// Lines of one half page of the half-page form.
inline constexpr int GrbMutRegelsPerHelft = 19;

struct GrbMutPrintParameters {
    NummerBereik rekeningen;
    PeriodeBereik perioden;
    bool alleenMetMutatiesOfSaldo = true;
    bool journalenOpnemen = false;
    bool alleenNieuw = false;
    int volgorde = 0;
    bool halvePagina = false; // the half-page order of value 2
};

// The sections of the print, in account order. `journaal` holds the unposted
// lines of the range when journalenOpnemen.
std::vector<GrbMutatieLijst> GrbMutPrintSecties(const GrbMutPrintParameters &p, const JournaalRegels *journaal);

// The rowids of the posted mutations that stand in the sections.
std::vector<qint64> GeprinteMutaties(const std::vector<GrbMutatieLijst> &secties);

// Marks the mutations printed (ReedsGeprint), all in one transaction. A failure is
// rolled back, shown and logged ("Fout tijdens bijwerken printcode") and gives false.
bool PrintcodesBijwerken(const std::vector<qint64> &mutaties);

struct GrbMutRapportOpties {
    QString periodeTekst;
    bool journalenOpgenomen = false; // "Onverwerkte journalen opgenomen" and the "V" column
    bool alleenNieuw = false;        // "Alleen nieuwe mutaties"
    bool beginbalans = false;        // "Beginbalans:" per account (a range from period 0)
};

// One section per account on pages of its own; the rows from GrbMutRijen.
Rapport GrbMutRapport(const GrootboekRapportKop &kop, const GrbMutRapportOpties &o);
// The rows of every section: the list rows with the account's number, name and
// opening balance, and on the last row of each account its totals ("Saldo").
// halvePagina adds the key of the half page (19 lines each) a row goes on.
RijenBron GrbMutRijen(const std::vector<GrbMutatieLijst> &secties, bool halvePagina = false);

// The page header and the section (group header with "Grootboek:", the lines, the
// totals) that the whole-page and the half-page form share.
void GrbMutPaginaKop(Rapport &r, const GrootboekRapportKop &kop, const GrbMutRapportOpties &o);
void GrbMutSectie(Rapport &r, Groep &sectie, const GrbMutRapportOpties &o);

// The run of the print tab: sections, layout (whole pages or halves), output, and
// the print codes afterwards.
class GrootboekMutatiePrint {
public:
    // Runs the printer set-up on the settings and shows or prints the model; true
    // when the report went to a printer, a file or the archive.
    using Afdrukken = std::function<bool(const PaginaModel &model, RapportInstellingen &instellingen)>;

    struct Uitkomst {
        int secties = 0;          // accounts printed
        bool uitgevoerd = false;  // the output said it printed or saved
        int gemarkeerd = -1;      // mutations offered to the marking; -1 when none was asked
        bool markeringMislukt = false;
    };
    Uitkomst print(const GrbMutPrintParameters &p, bool printcodeBijwerken, const Afdrukken &afdrukken);

    QDateTime afdrukMoment; // invalid: now
};
