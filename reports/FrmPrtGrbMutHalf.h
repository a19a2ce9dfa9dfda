#pragma once
// The half-page form of the ledger mutation print: two account sections per A4
// sheet, the upper half and the lower half. A half holds at most 19 lines; an
// account with more goes on in the next half under its header again, so an account
// of 45 lines takes three halves (19, 19, 7). Each half ends with "Datum:" and
// "Blad:" with the number of the half (the upper half of sheet 2 is 3); the last
// half of an account also with its totals.

#include "platform/report/PaginaModel.h"
#include "reports/GrootboekMutatiePrint.h"

class TFrmPrtGrbMutHalf {
public:
    static constexpr int RegelsPerHelft = GrbMutRegelsPerHelft;

    // Lays the sections out; the model's pages are A4 sheets.
    PaginaModel opmaak(const GrootboekRapportKop &kop, const GrbMutRapportOpties &o,
                       const std::vector<GrbMutatieLijst> &secties) const;
    // The number of halves the layout used (before they were put two on a sheet).
    int aantalHelften() const { return m_helften; }

    QDateTime afdrukMoment; // invalid: now

private:
    mutable int m_helften = 0;
};
