#pragma once
// Booking an executed SEPA batch: every row of the batch becomes a payment line of the
// journal batch open in journal entry, through entry's own defaults and rules. A row
// of a payment batch "B" pays the creditor's invoice (a "C" line on the debit side), a
// row of a collection batch "I" receives the debtor's (a "D" line on the credit side).
//
// Example: a payment row of 100,00 on creditor 2001, invoice 4711, whose open balance
// is 100,50, with "verschillen afboeken" on and a creditor write-off limit of 1,00,
// gives the line C 2001 / 4711 / 100,00 D with Afboeking 0,50; with a limit of 0,50
// there is no write-off (the limit itself is not allowed), nor ever for 0,009.
//
// Only the rows that the file run wrote (Batchsegment > 0) are read; the others are
// listed. A batch none of whose rows was written (one brought in by the import) is
// read whole.
//
// The batch is one unit: its lines and the log line that records them are stored in
// one transaction, which takes the write lock when the run begins. Either every line
// is there and the run ends "Verwerking gereed", or none is and the user reads why
// ("Verwerking afgebroken: ..."), so reading the batch again never doubles a line.

#include <QDate>
#include <QString>
#include <QStringList>

class JournaalBatch;
class Verbinding;
class Voortgang;

struct ClieOpInleesResultaat {
    int Gelezen = 0;          // lines stored
    int Geweigerd = 0;        // lines entry's rules refused
    QStringList NietInBestand; // rows left out because the file did not hold them
    bool Afgebroken = false;   // nothing stored: the failure was told
};

// Whether a reference date lies within the period of the open journal batch.
bool ClieOpReferentiedatumInPeriode(JournaalBatch &batch, const QDate &referentiedatum);

// ClieOpBatchInlezen: appends the lines; a specific processing date (valid) reads only
// the rows of that date. Once the lines are stored it shows the rules' message of
// every refused line and "Fout: n regels niet verwerkt" (both logged with the lines),
// and lists the rows not in the file.
ClieOpInleesResultaat ClieOpBatchInlezen(JournaalBatch &batch, Verbinding &db, int batchnummer, const QString &soort,
                                         const QDate &specifiekeDatum, const QDate &referentiedatum,
                                         Voortgang *voortgang = nullptr);
