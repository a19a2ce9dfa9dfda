#pragma once
// Calendar steps on whole days, as the periods, due dates and depreciation runs
// need them. A month step keeps the day where the target month has it and falls
// back to that month's last day where it doesn't: from 31 January 2011 one month
// later is 28 February 2011, and one month before 31 March 2012 is 29 February 2012.
// Weekdays count Monday 1 up to Sunday 7. An invalid date gives an invalid date (or 0).

#include <QDate>

// Days of the months 1..12 of a common year; index 0 is unused.
inline constexpr int DagenPerMaand[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

QDate BegindatumMaand(const QDate &datum);
QDate BegindatumJaar(const QDate &datum);
int DagVanDatum(const QDate &datum);
int MaandVanDatum(const QDate &datum);
int JaarVanDatum(const QDate &datum);
int WeekdagVanDatum(const QDate &datum);
bool Schrikkeljaar(int jaar);
int DagenInMaand(const QDate &datum);

// The date plus the days of its own month; when that overshoots the next month,
// the last day of the next month.
QDate DatumMaandLater(const QDate &datum);
// The same day a month earlier, or the last day of the previous month when shorter.
QDate DatumMaandEerder(const QDate &datum);
// The same day and month a year later / earlier; 29 February becomes 28 February.
QDate DatumJaarLater(const QDate &datum);
QDate DatumJaarEerder(const QDate &datum);
