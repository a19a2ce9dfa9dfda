#pragma once
// The period range of the ledger and cost-centre overviews and prints: a first
// period (van) and a last one (t/m), put right before a run and written back into
// the edits. A range stays within one year: 0..Maximumperiode for the current year
// (0 being the opening balance) or one earlier year 61..66 alone.
//
// With twelve periods the views and prints make of what was typed:
//   61 t/m 3  -> 61..61     30 t/m 70 -> 0..12     15 t/m 20 -> 12..12
//   5 t/m 2   -> 2..2       -5 t/m 3  -> 0..12
// The ledger totals print's start run makes an invalid first period 1 instead of 0
// (-5 t/m 3 -> 1..3, 30 t/m 70 -> 1..12), while leaving its period edit already
// makes it 0.

#include "common/PeriodeKalender.h"

#include <QDate>
#include <QString>

struct PeriodeBereik {
    int van = 0;
    int tm = 0;
    bool operator==(const PeriodeBereik &) const = default;
};

inline bool IsVorigJaarPeriode(int periode)
{
    return periode >= 61 && periode <= 66;
}

// The range of the views and prints.
PeriodeBereik PeriodeBereikNormaliseren(int van, int tm, int maximumperiode);
// The range of the ledger totals print's start run.
PeriodeBereik PeriodeBereikTotalenprint(int van, int tm, int maximumperiode);

// The ledger totals print's period edits when they are left: a first period
// below 0 or above Maximumperiode that is no earlier year becomes 0; such a last
// period becomes the first.
int PeriodeVanNaVerlaten(int van, int maximumperiode);
int PeriodeTmNaVerlaten(int tm, int van, int maximumperiode);

// The dates the views show beside the range: the begin date of the larger of van
// and 1 "t/m" the end date of t/m ("01-01-2024 t/m 31-03-2024"); empty when the
// calendar has no such date (t/m 0 has no end date of its own).
QString PeriodeTekst(const PeriodeKalender &kalender, PeriodeBereik bereik);
// The header text of the prints: "0 01-01-2024 t/m 12 31-12-2024", the begin date
// of van and the end date of t/m as PeriodeDatum gives them.
QString PeriodeTekstPrint(const PeriodeKalender &kalender, PeriodeBereik bereik);
// The same with dates the user chose (the ledger totals print's date edits).
QString PeriodeTekstPrint(PeriodeBereik bereik, const QDate &van, const QDate &tm);
