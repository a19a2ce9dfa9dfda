#pragma once
// The year-end closing: the current year becomes history year 61 and a new year
// begins. In one transaction the run
//  - keeps the closing year's calendar and every account's period figures in the
//    archive of closed years (ResultaatControle, ResultaatGrootboek, one row per
//    year, overwritten when the year is closed again);
//  - shifts the history balances of accounts and cost centres one year up (61 ->
//    62 ... 65 -> 66, 66 falls off) and puts the closed year's end balance in 61;
//  - with "Beginbalans doorboeken" opens the new year with the balance-sheet
//    accounts' end balances and books their sum, the year's result, off the
//    capital account, so the opening balances add up to 0;
//  - renumbers the posted mutations and journal lines into the history periods
//    (period 66 dropped, optionally 62..65 too), the fixed-entry templates stay;
//  - closes the relations' totals, their invoices, the assets' depreciation and
//    the VAT totals;
//  - moves the calendar one year on and, when asked, converts the books to euros.
//
// Example: a year 2024 in 12 months; bank 1100 (balance sheet) opened at 1.000,00
// against capital 0900 at -1.000,00, and in period 3 sales 8000 (profit and loss)
// brought 500,00 into the bank. After the closing Saldo61 is 1.500,00 for 1100,
// -1.000,00 for 0900 and -500,00 for 8000; the new year opens 1100 at 1.500,00,
// 0900 at -1.000,00 - 500,00 = -1.500,00 (the profit added to the capital) and 8000
// at 0. Period 1 runs 01-01-2025 t/m 31-01-2025, period 61 is 2024.
//
// A refusal before the run changes nothing; so does a failure inside it: the
// closing is all or nothing, log and calendar included.

#include "common/PeriodeKalender.h"

#include <QDate>
#include <QString>
#include <optional>

class Stappen;
class Voortgang;

struct JaarafsluitingOpties {
    bool beginbalansDoorboeken = true;
    bool grootboekmutatiesVerwijderen = false; // periods 62..65 too
    bool journaalmutatiesVerwijderen = false;  // periods 62..65 too
    bool logboekVerwijderen = false;
    bool conversieEuro = false;
    qint64 koersEuro = 0; // guilders per euro in hundred-thousandths (ConversieEuro.h)
};

// The last day of February of one year is the last day of February of the next
// (28-02-2023 -> 29-02-2024 -> 28-02-2025); every other date is DatumJaarLater.
QDate EinddatumJaarLater(const QDate &datum);

// The calendar after the closing: 61 the year closed (Begindatum01 up to
// einddatumJaar), the older years one place up, periods 1..aantalPerioden a year on.
PeriodeKalender KalenderVolgendJaar(const PeriodeKalender &kalender, int aantalPerioden, const QDate &einddatumJaar);

class Jaarafsluiting {
public:
    enum class Uitkomst {
        Afgesloten, // committed
        Gestopt,    // a question was answered Nee: nothing said, nothing changed
        Geweigerd,  // a check refused the run: told and logged, nothing changed
        Afgebroken, // the run failed: rolled back, logged and told
    };

    // What the tab announces when it is created: the year's first and last day,
    // the number of periods, the end of history year 62 and the currency.
    void voorbereiden();
    int aantalPerioden() const { return m_aantalPerioden; }
    QDate begindatumJaar() const { return m_begindatum; }
    QDate einddatumJaar() const { return m_einddatum; }
    QDate einddatum62() const { return m_einddatum62; }
    bool euroBoekhouding() const { return m_euro; }
    // "Huidig jaar van 01-01-2024 t/m 31-12-2024 wordt afgesloten" ("wordt niet afgesloten")
    QString jaarTekst(bool niet = false) const;

    // The start button: the two questions, the checks, then the run.
    Uitkomst start(const JaarafsluitingOpties &opties, Voortgang *voortgang = nullptr);
    // The checks before the run; a refusal is told and logged.
    bool controleren(const JaarafsluitingOpties &opties);
    // The run itself (JaarafsluitingUitvoeren), one transaction.
    Uitkomst uitvoeren(const JaarafsluitingOpties &opties, Voortgang *voortgang = nullptr);

private:
    void rekeningen(const JaarafsluitingOpties &opties, Voortgang *rijen);
    void kostenplaatsen(Voortgang *rijen);
    void grootboekmutaties(const JaarafsluitingOpties &opties, Stappen &stap);
    void journaal(const JaarafsluitingOpties &opties, Stappen &stap);
    void btwTotalen(int btwPeriodeVerwerkt);
    void controlebestand(const PeriodeKalender &nieuw);
    // The text of the refusal when the run may not start now; empty when it may.
    QString weigering() const;

    int m_aantalPerioden = 0;
    QDate m_begindatum;
    QDate m_einddatum;
    QDate m_einddatum62;
    bool m_euro = false;
};
