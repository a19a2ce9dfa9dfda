#pragma once
// The rules of the fixed-asset register (AfschrijvingItems), one depreciation group
// at a time. A new asset takes its group's method and rate and today's date; saving
// puts today in an empty purchase date, starts depreciation (Datum1) no earlier than
// the purchase, zeroes the period columns that end before depreciation starts and
// adds the 21 columns up into AfgeschrevenBedrag. It refuses, in one message:
//   a rate outside 0..100 (methods below 5) or an amount outside 0..purchase value
//   (method 5), dates out of order, a residual value or replacement reserve outside
//   0..purchase value, a negative purchase value.
//
// Example: an asset with Datum1 15-05-2024 in a monthly 2024 saves with 0 in the
// columns of periods 1..4 and of every history year; its period-5 column keeps what
// was typed.

#include "common/PeriodeKalender.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <functional>

class Tabel;

// The method list of the register: value and caption, "<Leeg>" first.
struct AfschrijvingMethode {
    int waarde;
    QString caption;
};
const QList<AfschrijvingMethode> &AfschrijvingMethoden();
// The caption of a method value; empty for a value the list lacks.
QString AfschrijvingMethodeTekst(int methode);

// The new-record defaults of an asset of the group.
void AfschrijvingItemNieuw(Tabel &item, qint64 groep, int methode, Currency percentage, const QDate &vandaag);
// Leaving the purchase date: an empty Datum1 takes it.
void AanschafdatumVerlaten(Tabel &item);
// Steps 1..10 of a save on the record's edit buffer; the failed rules gathered
// ("...; " each, in order), empty when the record may be saved.
QString AfschrijvingItemControleren(Tabel &item, const PeriodeKalender &kalender, const QDate &vandaag);

// Hangs the register's rules on a table cursor of AfschrijvingItems: the defaults of
// the group that `groep` gives, the check before a post (a refusal is shown once and
// cancels the post) and the question before a delete.
struct AfschrijvingGroepStandaard {
    qint64 groep = 0;
    int methode = 0;
    Currency percentage;
};
void AfschrijvingItemRegelsKoppelen(Tabel &item, std::function<AfschrijvingGroepStandaard()> groep);

// The first asset (in the cursor's order) whose description begins with the text,
// without regard to case; false (the cursor stays) when none does.
bool AfschrijvingItemZoeken(Tabel &item, const QString &tekst);

// The two labels of a period column as the register shows it: "61  01-01-2023" and
// "31-12-2023"; the column before year 66 shows only Begindatum66. Periods above
// Maximumperiode are not shown.
struct AfschrijvingKolomLabel {
    QString begin;
    QString einde;
    bool zichtbaar = true;
};
AfschrijvingKolomLabel AfschrijvingKolomLabelVan(const PeriodeKalender &kalender, int kolom);
