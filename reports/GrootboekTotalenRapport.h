#pragma once
// The four reports of the ledger totals print, built in code on the rows of
// Overzicht (the notes on their own query), A4 portrait:
//   "Kolommenbalans"           Kolom01 number/mask, Kolom02 name, Kolom03 Beginbalans
//                              (or "Periode 63" seen from year 62), Kolom04 Saldo,
//                              Kolom05/06 Verlies en Winst Debet/Credit, Kolom07/08
//                              Balans Debet/Credit;
//   "Budgetoverzicht"          Kolom03 Saldo, Kolom04 Budget, Kolom05/06 Verschil
//                              (percentage and amount), Kolom07 Budgetperc., Kolom08
//                              Begroting (its heading only for a current-year range);
//   "Saldibalans vergelijkend" Kolom03..Kolom07 the five columns, each under the
//                              begin and end date of its periods;
//   "Notities kolommenbalans"  per account "Grootboekrekening:" with number and name
//                              and its notes of the chosen year below, as long as they are.
// Every page has the title, "Administratie:" with the bookkeeping's number and name,
// "Valutasoort:", the ranges, and at its foot "Datum:" and "Blad:".

#include "common/NummerBereik.h"
#include "platform/report/Databron.h"
#include "platform/report/Rapport.h"
#include "reports/OverzichtPerioden.h"

#include <array>

// What every page header of the ledger prints shows of the bookkeeping.
struct GrootboekRapportKop {
    QString administratie; // "1204 Bakkerij De Korenschoof"
    QString valutasoort;   // Controlebestand.ValutaSoort, "NLG" when empty
    static GrootboekRapportKop lees();
};

// "Grootboek:" / "Kostenplaats:" range text: "0 t/m 999999".
QString BereikTekst(NummerBereik bereik);

struct KolommenbalansRapportOpties {
    QString periodeTekst;
    NummerBereik rekeningen;
    int van = 0;                      // "Periode " + (van + 1) over the opening balance for 61..65
    bool journalenOpgenomen = false;  // shows "Onverwerkte journalen opgenomen"
};
Rapport KolommenbalansRapport(const GrootboekRapportKop &kop, const KolommenbalansRapportOpties &o);
// The heading of the opening-balance column: "Beginbalans", or "Periode 63" from van 62.
QString BeginbalansKop(int van);

Rapport BudgetoverzichtRapport(const GrootboekRapportKop &kop, const KolommenbalansRapportOpties &o);

struct SaldibalansRapportOpties {
    NummerBereik rekeningen;
    bool journalenOpgenomen = false;
    std::array<QString, 5> begindatum; // empty for a column not chosen
    std::array<QString, 5> einddatum;
};
Rapport SaldibalansRapport(const GrootboekRapportKop &kop, const SaldibalansRapportOpties &o);
// The dates above a comparative column: the begin date of van (period 01's for 0)
// and the end date of t/m (period 01's for 0).
std::pair<QString, QString> SaldibalansKolomDatums(const PeriodeKalender &kalender, PeriodeBereik kolom);

Rapport GrootboeknotitiesRapport(const GrootboekRapportKop &kop, const KolommenbalansRapportOpties &o);
// The accounts of the range, not obsolete, with notes in `notitiesVeld` (from
// NotitiesVeld): fields Nummer, Naam, Notities. Empty notes count as none.
SqlBron GrootboeknotitiesBron(NummerBereik bereik, const QString &notitiesVeld);
// Whether any account of the range has such notes.
bool GrootboeknotitiesAanwezig(NummerBereik bereik, const QString &notitiesVeld);

// Page header lines shared by the ledger and cost-centre prints: the title, then
// each (caption, value) pair on a line of its own, and on the right the optional
// captions that are shown. Answers the header's height.
double GrootboekPaginaKop(Rapport &r, const QString &titel, const QList<std::pair<QString, QString>> &regels,
                          const QStringList &rechts = {});
