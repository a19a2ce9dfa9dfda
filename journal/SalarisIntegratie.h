#pragma once
// The salary integration: a salary program outside this one leaves its journal in
// IntegratieSalarissen, one row per ledger account and month (Jaar, Maand,
// Grootboekrekening, Bedrag as a floating-point amount, DebetCredit). For a period
// the rows of its months become an open batch in the salary day book
// (Controlebestand.DagboekSalarissen), dated at the period's end, and are then
// deleted. It runs after every posting for that batch's period, and on demand.
//
// Example: period 3 runs from 01-03-2024 to 31-03-2024; the rows of 2024/3 become
// lines with Referentienummer 202403, each with its own amount and side. A period
// across the turn of the year (15-12-2023 to 14-01-2024) takes the rows from
// 2023/12 up to 2024/1, as months counted Jaar*100+Maand; each line's
// Referentienummer names its own month: 202312 or 202401.

#include "common/PeriodeKalender.h"

#include <QDate>
#include <QString>
#include <vector>

class Voortgang;

// The bookkeeping period holding the first day of the month; 0 when none. The last
// matching period wins, trying 61..66 first and then 1..Maximumperiode, so a period
// of the current year beats one of an earlier year. A year below 1900 is read as
// 1900 + year.
int PeriodeVanJaarMaand(const PeriodeKalender &kalender, int jaar, int maand);
// The same on the open bookkeeping's calendar.
int PeriodeVanJaarMaand(int jaar, int maand);

struct SalarisPeriode {
    int Periode = 0;      // 0: the month falls in no period of the bookkeeping
    int AantalRegels = 0; // rows of that period (0 for period 0)
};
// The rows not yet integrated, grouped by the period their month falls in, in the
// order of year and month; rows with Jaar or Maand 0 are left out.
std::vector<SalarisPeriode> FinancieleIntegratieLijst();

class SalarisIntegratie {
public:
    enum class Uitkomst {
        Verwerkt,     // lines written (aantalRegels() of them), the rows deleted
        GeenRegels,   // nothing to integrate for the period (also for a period that is
                      // not one of the year or of the history years, such as 0)
        GeenDagboek,  // the salary day book does not exist: nothing happens
        Afgebroken,   // failed: rolled back (the rows stay), logged and told
    };

    Uitkomst SalarisIntegratieVerwerken(int periode, Voortgang *voortgang = nullptr);
    int aantalRegels() const { return m_aantal; }

private:
    int m_aantal = 0;
};
