#pragma once
// The action log of the open bookkeeping (table Logboek): what was done, by whom and
// when, a text in rows of 80 characters. A log line never holds up or fails what the
// user asked for. When the bookkeeping cannot take the row at once - another
// workstation reads or writes it, the window waits on it, a transaction of the
// program's own reads in it - the row is kept, with its user and moment, and written
// as soon as the lock allows, before every later row of this program for that
// bookkeeping: the program tries again every 200 ms for as long as anything is kept.
// A row written inside a run's write transaction is part of the run: a rollback takes
// it along, as it takes the run's other changes; rows kept before it go into that
// transaction first.
//
// A kept row belongs to the bookkeeping it was written for, known by the identity
// that bookkeeping carries (common/BoekhoudingIdentiteit.h), not by its path. Each is
// kept in a file of the data folder ("Logboek/") until it is in its bookkeeping, so it
// is not lost to a stop; the bookkeeping notes, with the rows, how far the kept rows
// of each program run arrived (table LogboekAangekomen), so a row lands once, also
// when the program is killed between writing it and noting that in its file, and
// whatever older copy of the data folder comes back. Rows kept when the bookkeeping
// closes are written to the closed file on a connection of their own, only when the
// file there is still that bookkeeping; at the program's end whatever cannot be
// written at once stays in the data folder, without a wait. The next opening of the
// bookkeeping, wherever it lies then, writes the rows a program left for it first.
// What arrived goes from the data folder's files, so they hold only what waits.
//
// Example: rows kept for Bakkerij.mdb when the program was killed; the file was then
// renamed "Bakkerij 2024.mdb" at the year end and a new Bakkerij.mdb made. The new one
// gets none of them; the rows land, before its "Bestanden geopend", when
// "Bakkerij 2024.mdb" is opened next. Had the user copied Bakkerij.mdb to
// "Bakkerij 2025.mdb" in the file manager instead, the copy, opened first, is a
// bookkeeping of its own (Bakkerij.mdb still stands where the rows were kept for it)
// and gets none of them either.
//
// A row the data folder cannot keep (its disk full or read-only) goes to the
// program's error output at once, and the user is told so once; it still lands while
// the program runs. A row the engine refuses for another cause (a damaged file, a full
// disk) is tried again; one that is in no file goes to the error output as well. Only
// when such a failure has ended the caller's transaction (the engine rolls back on a
// full disk) is it thrown, as the run's own.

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

// The bookkeeping `bestand` has just been opened on the program's connection: it gets
// its identity when it has none yet, or one of its own when it is a copy of a
// bookkeeping that still stands where it was last opened or its rows were kept (a
// write that waits as any write; EDAOError when it cannot;
// common/BoekhoudingIdentiteit.h), and the rows kept for it - by a program that
// stopped, or by this one while it lay elsewhere - are written before its next row.
void LogboekGeopend(const QString &bestand);

// The rows that wait to be written, of every bookkeeping.
int BewaardeLogboekregels();
// At the program's end: writes the kept rows the locks allow at once; the rest stays
// in the data folder for the next opening of its bookkeeping.
void LogboekAfronden();
