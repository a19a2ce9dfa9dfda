#pragma once
// What a bookkeeping is, whatever its file is called: a random text it carries in a
// table of the program's own (BoekhoudingIdentiteit), made at its first opening. It
// goes where the file goes: a bookkeeping moved to another folder, renamed at a year
// end or repaired is still the same one. A copy that is to be a bookkeeping of its own
// - a new bookkeeping copied from another, a bookkeeping put into an archive - loses
// it, and gets one of its own at its first opening.
//
// The action log knows its kept rows by it (common/Logboek.h): rows kept for
// Bakkerij.mdb land in that bookkeeping after it was renamed Bakkerij 2024.mdb, never
// in the new Bakkerij.mdb made under its old name.

#include <QSqlDatabase>
#include <QString>

// The bookkeeping's identity; empty when it has none yet (an older bookkeeping, or a
// copy that lost it). Throws EDAOError when it cannot be read.
QString IdentiteitLezen(const QSqlDatabase &db);

// The identity, made when the bookkeeping has none: a write that waits for another
// workstation as any write of the connection does. Outside a transaction. Throws
// EDAOError when it can be neither read nor made.
QString IdentiteitVastleggen(const QSqlDatabase &db);

// A copy that is to be a bookkeeping of its own drops the identity of its source,
// with what its log noted of rows that arrived for that source. Outside a transaction;
// throws EDAOError.
void IdentiteitVergeten(const QSqlDatabase &db);

// The table the log notes kept rows in that arrived (common/Logboek.cpp).
extern const QString LogboekAangekomenTabel;
