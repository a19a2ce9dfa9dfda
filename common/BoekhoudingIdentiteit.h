#pragma once
// What a bookkeeping is, whatever its file is called: a random text it carries in a
// table of the program's own (BoekhoudingIdentiteit), made at its first opening. It
// goes where the file goes: a bookkeeping moved to another folder, renamed at a year
// end or repaired is still the same one. A copy that is to be a bookkeeping of its own
// - a new bookkeeping copied from another, a bookkeeping put into an archive - loses
// it, and gets one of its own at its first opening.
//
// A copy made outside the program (a file manager) carries its original's identity.
// The bookkeeping notes, for each workstation, where that workstation last opened it
// (table BoekhoudingLaatstGeopend, by a key of the machine and the program's data
// folder, as paths mean something only there). While a file still stands at that
// place, is not the file just opened (a symbolic or hard link, a second mount of the
// same folder reach the same file) and carries the same identity, the file just
// opened is a copy: it gets an identity of its own. A file found nowhere else is the
// bookkeeping moved or renamed, and keeps it.
//
// The action log knows its kept rows by it (common/Logboek.h): rows kept for
// Bakkerij.mdb land in that bookkeeping after it was renamed Bakkerij 2024.mdb, never
// in the new Bakkerij.mdb made under its old name, nor in "Bakkerij 2025.mdb" copied
// from it in the file manager while Bakkerij.mdb still stands.

#include <QSqlDatabase>
#include <QString>

// The bookkeeping's identity; empty when it has none yet (an older bookkeeping, or a
// copy that lost it). Throws EDAOError when it cannot be read.
QString IdentiteitLezen(const QSqlDatabase &db);

// The identity, made when the bookkeeping has none: a write that waits for another
// workstation as any write of the connection does. Outside a transaction. Throws
// EDAOError when it can be neither read nor made.
QString IdentiteitVastleggen(const QSqlDatabase &db);

// The identity of the bookkeeping just opened at `bestand` on `db`, made when it has
// none and made anew when the file is a copy of a bookkeeping that still stands
// where this workstation last opened it, or at one of `elders` (other places this
// workstation knows it by: where its kept log rows were kept for it). Notes where it
// was opened. A new identity is made under the write lock, checked again there, and
// waits for another workstation as any write (EDAOError when it cannot); the note
// alone does not wait and is left for a later opening when the file cannot take it
// now. Outside a transaction.
QString IdentiteitBijOpenen(const QSqlDatabase &db, const QString &bestand, const QStringList &elders = {});

// A copy that is to be a bookkeeping of its own drops the identity of its source,
// with what its log noted of rows that arrived for that source. Outside a transaction;
// throws EDAOError.
void IdentiteitVergeten(const QSqlDatabase &db);

// The table the log notes kept rows in that arrived (common/Logboek.cpp).
extern const QString LogboekAangekomenTabel;
