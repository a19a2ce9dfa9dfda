#pragma once
// The depreciation of one fixed asset, computed per period column from its dates,
// rates and method. An asset has 21 columns: 1 everything before history year 66,
// 2..7 the history years 66..61, 8..21 the periods 1..14 of the current year (period
// p is column p + 7, history year y column 68 - y). From its start (Datum1, else the
// purchase date) the asset's time is cut into intervals: one per column, split where a
// second or third rate starts (Datum2, Datum3) and ended by a sale.
//
// An interval counts its days plus 7 in whole half-months of 15 days, so 7 days count
// 0, 8 days 15, a month 30 and a whole year 360 (a leap year too). Its amount is the
// yearly amount (rate % of the base, cut to cents; method 5: the rate is the yearly
// amount) x days / 360, cut to cents.
//
// Example: 12.000,00 at 20 % straight line (method 1) from 1 January, monthly periods:
// yearly 2.400,00, each month Int(2.400,00 x 30 / 360 x 100 + 0,005) / 100 = 200,00;
// a whole history year gives 2.400,00.
//
// Methods: 1 straight line on the purchase value down to Restwaarde; 2 declining
// balance (rate % of the book value at the start of the year); 3 straight line on
// purchase value - Restwaarde - Vervangingsreserve down to 0 (no depreciation when
// that base is 0 or less); 5 a fixed yearly amount down to Restwaarde; any other
// method depreciates nothing.
//
// With a rounding unit A (Afronding) the asset's first interval makes its book value
// the multiple of A at or below it, a later history interval rounds up to a multiple
// of A, and the last interval rounds the year's total to the nearest multiple of A,
// halves away from zero. Columns that the run may not change take their stored
// amounts; a stored history amount within 5,00 of the computed one stays.

#include "common/PeriodeKalender.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <array>
#include <vector>

constexpr int AantalAfschrijvingskolommen = 21;

// Column of a current-year period (p + 7) or a history year (68 - y); 0 for others.
int AfschrijvingskolomVanPeriode(int periode);
// The period a column stands for: 67 for column 1, 66..61 for 2..7, 1..14 for 8..21.
int PeriodeVanAfschrijvingskolom(int kolom);
// The stored field of a column: "AfschrVoor66", "AfschrPer66" .. "AfschrPer61", "AfschrPer01" ..
QString AfschrijvingskolomVeld(int kolom);
// The date range of a column (column 1 from 01-01-1901 to the day before Begindatum66).
struct Datumbereik {
    QDate begin;
    QDate einde;
};
Datumbereik AfschrijvingskolomBereik(const PeriodeKalender &kalender, int kolom);

// What the computation reads of an asset (AfschrijvingItems); empty dates are invalid.
struct Afschrijvingsitem {
    QDate Aanschafdatum;
    Currency Aanschafwaarde;
    int Methode = 0;
    std::array<Currency, 3> PercentageBedrag{};
    std::array<QDate, 3> Datum{};
    Currency Restwaarde;
    Currency Vervangingsreserve;
    QDate Verkoopdatum;
    Currency Verkoopwaarde;
    std::array<Currency, AantalAfschrijvingskolommen + 1> Kolom{}; // stored, 1..21
};

struct Afschrijvingsinterval {
    QDate begin;
    QDate einde;
    Currency tarief;
    int kolom = 0;
    bool operator==(const Afschrijvingsinterval &) const = default;
};

struct BerekendeAfschrijving {
    std::array<Currency, AantalAfschrijvingskolommen + 1> Kolom{}; // 1..21
    Currency ResultaatVerkoop; // Verkoopwaarde + Vervangingsreserve - Aanschafwaarde + depreciation; 0 when not sold
    int PeriodeVerkoop = 0;    // period of the column of the sale; 0 when not sold
};

struct AfschrijvingInstellingen {
    PeriodeKalender kalender;
    int periode = 0;                  // P, the period the run books
    bool voorgaandeCorrigeren = false;
    Currency afronding;               // 0: none
};

// The intervals of the asset, in order, and the period of the sale (0 when none falls
// in the columns).
std::vector<Afschrijvingsinterval> Afschrijvingsintervallen(const Afschrijvingsitem &item, const PeriodeKalender &kalender,
                                                             int *periodeVerkoop = nullptr);
// Whole days of an interval in half-months: 7 days give 0, 8 days 15, a year 360.
int IntervalDagen(const QDate &begin, const QDate &einde);

BerekendeAfschrijving AfschrijvingBerekenen(const Afschrijvingsitem &item, const AfschrijvingInstellingen &instellingen);
