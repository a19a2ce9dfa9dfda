#pragma once
// The result overview: the profit-and-loss figures per result group in up to five
// period columns, each with its percentage. Revenue counts positive (every amount is
// the negated balance).
//
// A column covers periods of the current year (1..14), one earlier year kept in the
// ledger (61..66), or periods of one of the five years before the current one that
// the year-end closing archived (101..114 the previous year, 201..214 the one before,
// up to 501..514). The typed columns are normalised: 105 to 103 becomes 103 to 103,
// 105 to 205 becomes 105 to 105, 70 to 80 becomes 1 to Maximumperiode.
//
// Groups. A group adds up the accounts that name it. A group without accounts and
// without groups counting into it shows the running total of the groups with
// accounts before it (a cumulative line); a group named as NummerTelling by others
// adds their amounts as they stand when it is reached.
//
// Percentages, vertical: group amount x 100 / the amounts of its NummerPercentage
// group (its own when 0; none, so 0, when that group is not selected), rounded half
// away from zero to two decimals; an account gets the group's percentage in the
// proportion of its amount, and the rounding rest goes to the last account with an
// amount, so they add up: a group of 1.000,00 on a base of 2.000,00 is 50,00 and its
// accounts of 333,33, 333,33 and 333,34 show 16,67, 16,67 and 16,66. Horizontal: each
// column against the first column, for groups and accounts alike.

#include "common/PeriodeKalender.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class OverzichtRegels;
class Rapport;

inline constexpr int ResultaatKolommen = 5;
using ResultaatBedragen = std::array<Currency, ResultaatKolommen>;

struct ResultaatKolom {
    int van = 0;
    int tm = 0;
    bool operator==(const ResultaatKolom &) const = default;
};

// The column rule on typed periods (VeiligStrToInt of the two edits).
ResultaatKolom ResultaatKolomNormaliseren(int van, int tm, int maximumperiode);

// A year archived by the year-end closing (a ResultaatControle row).
struct ResultaatArchiefjaar {
    int jaar = 0;
    int maximumperiode = 0;
    std::array<QDate, 15> begindatum{};
    std::array<QDate, 15> einddatum{};
};

// The current year: that of Einddatum01, or with more than one period that of the
// last period's end date.
int ResultaatHuidigJaar(const PeriodeKalender &kalender);

// The period list of the column pickers: "000: Niet geselecteerd", the periods of the
// current year, 061..066, and per archived year k (1..5 years back) its periods as
// k01, k02 ...: "101: 01-01-2023 t/m 31-01-2023".
class ResultaatPeriodeLijst {
public:
    ResultaatPeriodeLijst(const PeriodeKalender &kalender, const std::vector<ResultaatArchiefjaar> &archief);

    const QStringList &regels() const { return m_regels; }
    // The begin date of a column's first period and the end date of its last, as the
    // header prints them: empty for code 0 or less, the begin of period 01 for a code
    // the list does not hold.
    QString begindatum(int code) const;
    QString einddatum(int code) const;

private:
    struct Regel {
        int code;
        QDate begin;
        QDate eind;
    };
    const Regel *regel(int code) const;

    std::vector<Regel> m_lijst;
    QStringList m_regels;
    QDate m_begin01;
};

struct ResultaatGroep {
    int nummer = 0;
    QString naam;
    int nummerPercentage = 0;
    int nummerTelling = 0;
};

struct ResultaatRekening {
    qint64 nummer = 0;
    QString naam;
    int groep = 0;
    ResultaatBedragen bedrag{};    // already negated
};

struct ResultaatRekeningRegel {
    qint64 nummer = 0;
    QString naam;
    ResultaatBedragen bedrag{};
    ResultaatBedragen percentage{}; // 16,67 % is the amount 16,67
};

struct ResultaatGroepRegel {
    ResultaatGroep groep;
    bool heeftRekeningen = false;
    ResultaatBedragen bedrag{};
    ResultaatBedragen percentage{};
    std::vector<ResultaatRekeningRegel> rekeningen;
    std::vector<int> telling;       // the groups that count into this one
};

// Groups (in their order) with their accounts (in number order), running totals,
// tellings and percentages. Accounts of groups not in the list are left out.
std::vector<ResultaatGroepRegel> ResultaatBerekenen(const std::vector<ResultaatGroep> &groepen,
                                                    const std::vector<ResultaatRekening> &rekeningen, bool horizontaal);

// part x 100 / whole, rounded half away from zero to two decimals, exactly; 0 when
// the whole is 0.
Currency ResultaatPercentage(Currency deel, Currency geheel);

struct ResultaatParameters {
    std::array<ResultaatKolom, ResultaatKolommen> kolommen{};
    int groepVan = 0;
    int groepTm = 999;
    bool afronden = false;
    bool horizontaal = false;
    bool alleenTotalen = false;
};

// The rows of the scratch table: per group its name, its accounts (unless only
// totals; accounts whose five amounts are all zero are left out), "Totaal" and an
// empty row. Columns 2..5 whose first period is 0 stay empty.
void ResultaatRegelsVullen(OverzichtRegels &regels, const std::vector<ResultaatGroepRegel> &groepen,
                           const ResultaatParameters &p);

// ---- On the open bookkeeping ------------------------------------------------

std::vector<ResultaatArchiefjaar> ResultaatArchiefLezen(int huidigJaar);
// Reads the groups in the range and every ledger account and computes the columns.
std::vector<ResultaatGroepRegel> ResultaatoverzichtBerekenen(const ResultaatParameters &p);

// The report "Resultaatoverzicht" on the Overzicht rows.
void ResultaatoverzichtRapport(Rapport &rapport, const ResultaatParameters &p, const ResultaatPeriodeLijst &lijst);
