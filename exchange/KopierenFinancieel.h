#pragma once
// Copying and consolidating the financial data of one year of another bookkeeping
// (the Bronjaar) into one year of the open one (the Doeljaar). A year is named by a
// code: 1 is the current year (the opening balance, period 0, and periods 1 up to
// Maximumperiode), 61..66 the six history years, one period each. The current year
// can only be filled from the current year; a history year from any year.
//
// Copying replaces the target year: Bronjaar 1 into Doeljaar 63 makes each account's
// Saldo63 its opening balance plus the debits minus the credits of periods
// 1..Maximumperiode in the other bookkeeping, and every copied mutation and journal
// line period 63. Consolidating adds instead, account by account through the source
// account's GrootboekConsolidatie (0: the same number): source 4000 (-> 8000) with
// 100,00 and 4010 (-> 8000) with 50,00 add 150,00 to 8000 and write two mutations,
// with references 4000 and 4010 and the other file's name as description.
//
// Both runs read the other bookkeeping only (attached read-only to the open
// bookkeeping's connection) and change the open one in one transaction: whole or
// not at all. Copied lines and mutations carry document number 0; fixed-entry
// templates (period 0 of the VasteJnpDagboek) are copied only into the current year
// and only between bookkeepings with the same template day book.

#include "common/PeriodeKalender.h"

#include <QString>
#include <QStringList>

class TStandAnd;
class Voortgang;

struct KopieerJaren {
    int bron = 0;
    int doel = 0;
    bool geldig() const;
};

// The two edits' texts: text that is no number makes both 0; Doeljaar 1 with another
// Bronjaar becomes 0.
KopieerJaren KopieerJarenLezen(const QString &bronjaar, const QString &doeljaar);

// The seven lines of a period picker of the copy dialogs: "01: <Begindatum01> t/m
// <end of period Maximumperiode>", then "61: <begin> t/m <end>" .. "66: ...".
QStringList KopieerPeriodeLijst(const PeriodeKalender &kalender);
// What the label beside a year edit shows: the dates of the year the edit's text
// names (1, 61..66) from the list, at most 30 characters; empty for anything else.
QString KopieerPeriodeTekst(const QStringList &lijst, const QString &code);

// The period calendar of the other bookkeeping (its control record).
PeriodeKalender AndereKalender(TStandAnd &ander);

enum class KopieerUitkomst {
    Gereed,     // committed
    Ongeldig,   // year codes not valid: nothing done, nothing said
    Afgebroken, // failed: rolled back, logged, told, status "Verwerking afgebroken"
};

KopieerUitkomst FinancieleGegevensKopieren(TStandAnd &ander, KopieerJaren jaren, Voortgang *voortgang = nullptr);

// `dagboek`: the day book the consolidation mutations carry (the open bookkeeping's
// current day book); `andereBoekhouding`: the other file's path, whose file name
// becomes the mutations' description.
KopieerUitkomst FinancieleGegevensConsolideren(TStandAnd &ander, KopieerJaren jaren, bool eerstLeegmaken, int dagboek,
                                               const QString &andereBoekhouding, Voortgang *voortgang = nullptr);

// The day book the open bookkeeping's day-book cursor stands on; the lowest when
// the cursor is closed, 0 when there is none.
int HuidigDagboekVanCursor();
