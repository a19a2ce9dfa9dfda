#pragma once
// The action log of the open bookkeeping (table Logboek): what was done, by whom and
// when, a text in rows of 80 characters. A log line never holds up or fails what the
// user asked for. When the bookkeeping cannot take the row at once - another
// workstation reads or writes it, the window waits on it, a transaction of the
// program's own reads in it - the row is kept, with its user and moment, and written
// as soon as the lock allows, before every later row of this program for that file.
// A row written inside a run's write transaction is part of the run: a rollback takes
// it along, as it takes the run's other changes. Kept rows are never written into
// someone's transaction, so no rollback can lose them. Rows kept when the bookkeeping
// closes are written to the closed file on a connection of their own; at the
// program's end whatever is still kept is waited for once more, and what even then
// cannot be written goes to the program's error output.
//
// Example: while another workstation reads the bookkeeping, the user changes to
// "Stambestand". The page shows at once; the row "Tabblad: Vaste gegevens:
// Stambestand geselecteerd" is kept and lands in the log, with the moment of the
// change, a moment after the other workstation is done.
//
// A row the engine refuses for another cause (a damaged file, a full disk) goes to
// the program's error output instead. Only when such a failure has ended the caller's
// transaction (the engine rolls back on a full disk) is it thrown, as the run's own.

#include "platform/db/Fouten.h"

#include <QString>

// Appends the text to the action log of the open bookkeeping; does nothing while no
// bookkeeping is open or for an empty text.
void SchrijfLogboek(const QString &tekst);
// Shows the text, then writes it to the log with the moment it was shown.
void MeldingEnLogboek(const QString &tekst);
// A failure: shows its Dutch message, then logs it with the engine's text after it
// (Exception::logtekst()); the engine's text also goes to the program's error output,
// which keeps it while no bookkeeping is open.
void MeldingEnLogboek(const Exception &fout);

// The rows that wait to be written, of every bookkeeping.
int BewaardeLogboekregels();
// At the program's end: writes the kept rows, waiting for each file's lock at most
// the connection's wait time; what still cannot be written goes to the error output.
void LogboekAfronden();
