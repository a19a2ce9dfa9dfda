/*
 * Date arithmetic on QDate in whole days: the parts of a date (0 for an invalid one), the
 * Gregorian leap-year rule, and steps of one month or one year. Month steps go through a
 * continuous month number, year times twelve plus month index, so an overshoot into the month
 * after next can be detected and pulled back to the next month's last day. Year steps first turn
 * 29 February into 28 February so that the target date exists.
 */
#include "common/StandDatum.h"

namespace {

// Counts months continuously so that month differences become plain subtraction: January 2011 is
// 2011*12 + 0 = 24132, February 2011 is 24133.
int maandnummer(const QDate &d)
{
    return d.year() * 12 + d.month() - 1;
}

// Inverse of maandnummer: 24133 splits into year 2011 and month 24133 % 12 + 1 = 2, and the first
// of February plus 28 - 1 days gives 28 February 2011.
QDate laatsteDagVanMaandnummer(int nummer)
{
    const QDate eerste(nummer / 12, nummer % 12 + 1, 1);
    return eerste.addDays(eerste.daysInMonth() - 1);
}

QDate zonder29Februari(const QDate &d)
{
    // QDate(year ± 1, 2, 29) would be invalid in a common year, so the year steps start from the
    // 28th instead.
    return d.month() == 2 && d.day() == 29 ? QDate(d.year(), 2, 28) : d;
}

} // namespace

QDate BegindatumMaand(const QDate &datum)
{
    return datum.isValid() ? QDate(datum.year(), datum.month(), 1) : QDate();
}

QDate BegindatumJaar(const QDate &datum)
{
    return datum.isValid() ? QDate(datum.year(), 1, 1) : QDate();
}

int DagVanDatum(const QDate &datum)
{
    return datum.isValid() ? datum.day() : 0;
}

int MaandVanDatum(const QDate &datum)
{
    return datum.isValid() ? datum.month() : 0;
}

int JaarVanDatum(const QDate &datum)
{
    return datum.isValid() ? datum.year() : 0;
}

int WeekdagVanDatum(const QDate &datum)
{
    return datum.isValid() ? datum.dayOfWeek() : 0;
}

// Divisible by 4, except centuries unless divisible by 400: 1900 is common, 2000 is a leap year.
bool Schrikkeljaar(int jaar)
{
    if (jaar % 4 != 0)
        return false;
    if (jaar % 100 != 0)
        return true;
    return jaar % 400 == 0;
}

int DagenInMaand(const QDate &datum)
{
    if (!datum.isValid())
        return 0;
    if (datum.month() == 2 && Schrikkeljaar(datum.year()))
        return 29;
    // DagenPerMaand is indexed by month 1..12 and holds common-year counts, so February of a leap
    // year is answered above.
    return DagenPerMaand[datum.month()];
}

QDate DatumMaandLater(const QDate &datum)
{
    if (!datum.isValid())
        return QDate();
    // Adding the length of the start month lands on the same day next month unless that month is
    // shorter: 15 January + 31 is 15 February, but 31 January 2011 + 31 is 3 March.
    const QDate later = datum.addDays(DagenInMaand(datum));
    // An overshoot reaches two month numbers on; 3 March 2011 is then replaced by the last day of
    // February, 28 February 2011.
    if (maandnummer(later) >= maandnummer(datum) + 2)
        return laatsteDagVanMaandnummer(maandnummer(datum) + 1);
    return later;
}

QDate DatumMaandEerder(const QDate &datum)
{
    if (!datum.isValid())
        return QDate();
    // Starts at the last day of the previous month and walks back until its day is not above the
    // start's day: from 15 March 2012 it walks from 29 February down to 15 February; from 31 March
    // 2012 it stops at once on 29 February.
    QDate eerder = BegindatumMaand(datum).addDays(-1);
    while (eerder.day() > datum.day())
        eerder = eerder.addDays(-1);
    return eerder;
}

QDate DatumJaarLater(const QDate &datum)
{
    if (!datum.isValid())
        return QDate();
    const QDate d = zonder29Februari(datum);
    return QDate(d.year() + 1, d.month(), d.day());
}

QDate DatumJaarEerder(const QDate &datum)
{
    if (!datum.isValid())
        return QDate();
    const QDate d = zonder29Februari(datum);
    return QDate(d.year() - 1, d.month(), d.day());
}
