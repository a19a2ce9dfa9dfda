#pragma once
// How a record of a table whose key the program renumbers keeps its identity.
//
// A journal line is known by its batch and line number, and the program renumbers
// the lines: another workstation deletes line 28, and lines 29..39 become 28..38.
// The line the user edits as 29 is still the same line, under the same rowid. A rowid
// alone is no identity either: SQLite gives the rowid of a deleted last row to the
// next new one, so the last line deleted and a new line added may stand under the
// rowid the old line had, with the same number too.
//
// So the file notes when rowids come free: a trigger on each such table writes a mark
// into VrijgegevenRijen whenever a delete leaves rows above the highest one that
// remains (its Grens: the rowids above it may be handed out again). A row read at a
// moment of that log (its highest Volgnummer then) is the same record later while no
// mark since then has a Grens below its rowid, whatever number it carries now; with
// such a mark it may be another record, and the one that was read is gone. The
// triggers catch every writer of the file, another program included.
//
// Example: lines 1..39 under rowids 1..39, read at log position 7. Another workstation
// deletes line 39 (mark 8, Grens 38) and adds a line (rowid 39 again). Rowid 39 read
// at 7 meets mark 8 with 38 < 39: the line read is gone. Rowid 30, renumbered 29 by a
// delete of line 28 (rowid 28 < 38: no mark), is the same line.
//
// The log stays small: a mark makes every earlier mark of its table with a Grens as
// high or higher redundant, and those go; of more than 256 marks the oldest is folded
// into the next one, which then also covers its rows (a row read in between may then
// be taken for gone; never another record for it).

#include "platform/db/Schema.h"

#include <QSqlDatabase>
#include <QStringList>
#include <vector>

extern const QString VrijgegevenRijenTabel;

// The log, and a trigger for each table of `tabellen` that has a renumbered column.
QStringList RijidentiteitSql(const std::vector<TabelDef> &tabellen);

// Sets up the log and the triggers where the database lacks them (or holds an older
// form), for the tables it has: in one write transaction that looks again under its
// lock, so two workstations opening the file at once set them up once. Takes no lock
// when all is there. Outside a transaction; throws EDAOError.
void RijidentiteitInrichten(const QSqlDatabase &db, const std::vector<TabelDef> &tabellen);

// Whether the database holds the log (so a cursor can follow its rows through it).
bool RijidentiteitAanwezig(const QSqlDatabase &db);
