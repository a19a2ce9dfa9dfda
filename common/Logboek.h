#pragma once
// The action log of the open bookkeeping (table Logboek): what was done, by whom and
// when, a text in rows of 80 characters. A log line never holds up or fails what the
// user asked for. When the bookkeeping cannot take the row at once - another
// workstation reads or writes it, the window waits on it, a transaction of the
// program's own reads in it - the row is kept, with its user and moment, and written
// as soon as the lock allows, before every later row of this program for that file:
// the program tries again every 200 ms for as long as anything is kept.
// A row written inside a run's write transaction is part of the run: a rollback takes
// it along, as it takes the run's other changes; rows kept before it go into that
// transaction first. Kept rows are never lost to someone's transaction or to a stop:
// each is kept in a file of the data folder ("Logboek/") until it is in its
// bookkeeping, with a key that the bookkeeping keeps beside the rows it wrote (table
// LogboekAfgeleverd, made by the first row ever kept), so a row is written once, also
// when the program is killed between writing it and noting that in its file. Rows
// kept when the bookkeeping closes are written to the closed file on a connection of
// their own; at the program's end whatever cannot be written at once stays in the data
// folder, without a wait. A program that was killed or ended so leaves its file, and
// the next opening of the bookkeeping writes that file's rows for it first.
//
// Example: while another workstation reads the bookkeeping, the user changes to
// "Stambestand". The page shows at once; the row "Tabblad: Vaste gegevens:
// Stambestand geselecteerd" is kept and lands in the log, with the moment of the
// change, a moment after the other workstation is done. Had the program been killed
// meanwhile, the row would land at the next opening of the bookkeeping, before its
// "Bestanden geopend".
//
// A row the engine refuses for another cause (a damaged file, a full disk) goes to
// the program's error output instead; a kept one waits in the data folder for the
// next opening. Only when such a failure has ended the caller's transaction (the
// engine rolls back on a full disk) is it thrown, as the run's own.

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

// The bookkeeping has just been opened: rows a program that stopped kept for it in
// the data folder are written before the next row of it.
void LogboekGeopend(const QString &bestand);

// The rows that wait to be written, of every bookkeeping.
int BewaardeLogboekregels();
// At the program's end: writes the kept rows the locks allow at once; the rest stays
// in the data folder for the next opening of its bookkeeping.
void LogboekAfronden();
