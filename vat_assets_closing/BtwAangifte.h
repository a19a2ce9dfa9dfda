#pragma once
// The Dutch VAT return ("BTW-aangifte") of one VAT period, computed from the ledger.
// Every ledger account may name in BTWVraag the box its balance feeds: "1AW" the
// turnover of box 1a, "1AB" its VAT, "5B" the input VAT, and so on. A credit balance
// counts positive in the boxes of supplies made (1, 3), a debit balance in those of
// supplies received (2, 4, 5b). The return of a period of the current year is the
// year-to-date balance less what the stored returns of the earlier periods of the
// year hold, so a booking made late into an earlier period lands in the next return.
//
// Example, quarterly: quarter 1 stored 1a 1.000 / 210. An invoice of 200,00 + 42,00
// VAT is booked into period 2 after that; by the end of quarter 2 the turnover
// account holds 3.000,00 credit and the VAT account 630,00 credit. Quarter 2 then
// shows 1a 2.000 / 420: the year to date less quarter 1.
//
// Boxes hold whole euros, cut towards zero: 100,99 gives 100 and -12,50 gives -12;
// only the input VAT of 5b rounds up (100,01 gives 101). 5a adds the VAT of 1a..1e,
// 2a, 4a and 4b; 5c is 5a less 5b and the 4a and 4b VAT (which the screen shows
// inside 5b); 5g is 5c - 5d - 5e + 5f. The return books nothing: storing it writes
// one row of BTWtotalen, and final processing also raises the control record's
// BTWPeriodeVerwerkt, the two in one transaction.
//
// VAT periods: 1..12 monthly, 1..4 quarterly, 1 yearly, and 61..66 an earlier year;
// the booking period is the last period of the books the return covers.

#include "common/PeriodeKalender.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The 31 values of a return in the field order of BTWtotalen: 0..28 amounts, then the
// booking period and the booking date.
struct Boxvector {
    static constexpr int AantalBedragen = 29;

    std::array<Currency, AantalBedragen> bedrag{};
    int PeriodeBoekhouding = 0;
    QDate DatumBoekhouding;

    Currency &operator[](int index) { return bedrag.at(size_t(index)); }
    Currency operator[](int index) const { return bedrag.at(size_t(index)); }
    bool operator==(const Boxvector &) const = default;
};

// Indices of the vector.
namespace Vak {
enum : int {
    W1A, B1A, W1B, B1B, W1C, B1C, W1D, B1D, W1E, B1E, W2A, B2A, W3A, W3B, W3C,
    W4A, B4A, W4B, B4B, B5A, B5B, B5C, B5D, B5E, B5F, B5G, B6A, B6B, TotaalAangifte,
};
}

// The BTWtotalen fields of indices 0..28, in order ("VraagWaarde1A" .. "TotaalAangifte").
const QStringList &BoxvectorVelden();

// The box a code feeds and the sign with which the account's balance (debit minus
// credit) counts: "1AW" -> index 0, -1; "5B" -> 20, +1. Compared exactly, case and
// all; nothing for any other code.
struct BoxCode {
    int index = 0;
    int teken = 1;
};
std::optional<BoxCode> BoxCodeVan(const QString &code);
// Every code, for the grouped read of the ledger.
QStringList BoxCodes();

// Steps 9..12 of the computation: boxes 0..18 cut to whole euros (value + 0,0009
// towards zero), 5b up to whole euros (value + 0,99 towards zero), then 5a, 5c, 5g.
void AangifteAfronden(Boxvector &v);
// 5g := 5c - 5d - 5e + 5f.
void Box5gBerekenen(Boxvector &v);
// The rate check of boxes 1a and 1b: true ("*") when the VAT differs more than 10 euro
// from Int(turnover x rate + 0,5) / 100, the rate a percentage (21 for 21 %).
bool TariefAfwijkend(Currency omzet, Currency btw, Currency tarief);

// The percentage PercentageBTW01..05 of VAT code 1..5 (BTWKodeHoog, BTWKodeLaag); 0
// for any other code.
Currency BTWTarief(int code);

// Kind of return by BTWSoortAangifte: "J" 1 period, "M" 12, anything else 4.
int AantalBTWPeriodenVan(const QString &soortAangifte);
// The four booking-period rules, in order, for VAT period v, booking period b, A VAT
// periods and M booking periods. When M is a multiple of A a VAT period of the year
// ends with booking period v x M / A (quarter 2 of twelve months: 6; a yearly return: M):
//   1. v > 60: b := v;
//   2. v < 20, M a multiple of A and the VAT period just chosen: b := v x M / A;
//   3. v < 20 and b > 60: b := v x M / A (A when M is no multiple of A);
//   4. M < b <= 60: b := M.
// Rule 2 runs only when the VAT period was just picked, typed or left, so a booking
// period the user types or picks afterwards is kept.
int BoekperiodeRegels(int btwPeriode, int boekperiode, int aantalBTWPerioden, int maximumperiode, bool btwPeriodeGekozen);
// The list of the VAT period picker.
QStringList VulBTWPeriodeLijst(const QString &soortAangifte, const PeriodeKalender &kalender);

// The stored row of a VAT period (the first one when there are more); nothing when
// there is none.
std::optional<Boxvector> LeesAangifte(int periode);
// Writes the 31 values into the period's row, or appends one; MessageID and
// TijdstipAanmaak keep their values. Runs in the caller's transaction, if any.
void SchrijfAangifte(int periode, const Boxvector &v);
// The table cursors of the VAT rows and the control record show what is stored.
void BTWCursorsVernieuwen();
// The ledger per box: the balances of the box-coded accounts over periods 1..b (an
// earlier year b: that year's balance), signed by the box-code table. One grouped read.
Boxvector AangifteGrootboekLezen(int boekperiode);

// The state and the work of the VAT tab; the tab shows what this holds.
class BtwAangifte {
public:
    // Set-up: the kind of return, the first VAT period to do, the rates. The booking
    // period follows the VAT period (as when the VAT period is left).
    void Instellen();

    QString Soort;                 // BTWSoortAangifte
    int AantalBTWPerioden = 4;
    int Maximumperiode = 0;
    Currency TariefHoog;
    Currency TariefLaag;
    PeriodeKalender Kalender;

    int BTWPeriode = 1;            // V
    int Boekperiode = 1;           // B
    QDate Boekingsdatum;           // D

    QString PeriodeLabel() const;  // "BTW-aangifte Kwartaal:"
    QString TariefTekst(Currency tarief) const; // "Belast met 21,00%"

    // A VAT period typed (text that is no number counts as empty, which is 1) or chosen.
    void BTWPeriodeGetypt(const QString &tekst);
    void BTWPeriodeGekozen(int periode);
    // A booking period typed (rules 1..4 apply) or chosen (no rules).
    void BoekperiodeGetypt(const QString &tekst);
    void BoekperiodeGekozen(int periode);
    // A typed booking date is taken only within the booking period; false keeps the old.
    bool BoekingsdatumGetypt(const QDate &datum);

    // "Gegevens inlezen": periods normalised (rules 1, 3 and 4; a booking period that
    // changes takes its end date), then the computation.
    void GegevensInlezen();
    void AangifteBerekenen();
    // Box 5g again and the two rate marks, after a manual box changed.
    void AangifteTonen();
    // A manual box (5d, 5e, 5f, 6a, 6b) typed; anything else is refused (false).
    bool HandmatigVak(int index, Currency waarde);

    // "Gegevens afsluiten": stores the shown return unless it is final.
    void GegevensAfsluiten();
    // "&Start verwerking" after the question: stores the return and raises
    // BTWPeriodeVerwerkt in one transaction. False when it failed (rolled back, logged
    // and told).
    bool DefinitiefVerwerken();

    bool AangifteDefinitief = false;
    bool Ster1A = false;
    bool Ster1B = false;
    Boxvector AangifteOpgeslagen;
    Boxvector AangifteBerekend;
    Boxvector AangifteVoorgaand;
    Boxvector AangifteGrootboek;

    // What the screen shows in 5b, "Voorgaande aangiftes" and "Suppletie".
    Currency Getoond5B() const;
    Currency VoorgaandeAangiftes() const { return AangifteBerekend[Vak::TotaalAangifte]; }
    Currency Suppletie() const { return AangifteBerekend[Vak::B5G] - AangifteBerekend[Vak::TotaalAangifte]; }

private:
    // The rules, and the booking date the end of the booking period when that changes.
    void boekperiodeVolgen(bool btwPeriodeGekozen);
};
