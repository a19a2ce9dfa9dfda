#pragma once
// The period calendar of a bookkeeping: every amount is booked in a period.
// Period 0 is the opening balance (dated at the start of period 1), periods
// 1..Maximumperiode (at most 14) are the current year, and 61..66 are the six
// history years, 61 the most recent. The control record (Controlebestand) holds
// Begindatum01..14, Einddatum01..14, Begindatum61..66, Einddatum61..66 and
// Maximumperiode; this struct holds the same values so the rules work without a table.
//
// Example: a calendar year in 12 months lists
//   "00: Beginbalans per 01-01-2024"
//   "01: 01-01-2024 t/m 31-01-2024" ... "12: 01-12-2024 t/m 31-12-2024"
//   "61: 01-01-2023 t/m 31-12-2023" ... "66: ..."
// and callers take the first two characters of the chosen line as the period.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>

struct PeriodeKalender {
    std::array<QDate, 15> Begindatum{}; // index 1..14; 0 unused
    std::array<QDate, 15> Einddatum{};
    std::array<QDate, 6> BegindatumHistorie{}; // periods 61..66 at index 0..5
    std::array<QDate, 6> EinddatumHistorie{};
    int Maximumperiode = 0;

    // Reads the calendar from a record through its field values by name
    // ("Begindatum01", "Einddatum61", "Maximumperiode"); a field may hold a QDate,
    // a QDateTime or the stored text "yyyy-MM-dd". Unreadable dates stay empty.
    static PeriodeKalender uitRecord(const std::function<QVariant(const QString &veld)> &veld);
};

// The begin date, or with `einde` the end date, of periods 1..14 and 61..66;
// every other period number (0 included) gives Begindatum01, whatever `einde` says.
QDate PeriodeDatum(const PeriodeKalender &kalender, int periode, bool einde);

// The lines of the period picker: "00: Beginbalans per ...", then 01 up to
// Maximumperiode (at least 1, at most 14), then 61..66. Empty dates give empty texts.
QStringList VulPeriodeLijst(const PeriodeKalender &kalender);
