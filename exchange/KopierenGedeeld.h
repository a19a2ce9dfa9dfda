#pragma once
// What the runs that copy from another bookkeeping share.

#include "platform/db/GekoppeldeDatabase.h"

#include <QSqlRecord>
#include <QString>
#include <QStringList>

class Tabel;

// The other bookkeeping attached read-only, as schema "ander", to the open
// bookkeeping's connection for as long as this lives, so a run copies with
// INSERT ... SELECT. Attach before the run's transaction begins: the engine attaches
// and detaches outside a transaction only.
class AnderGekoppeld : public GekoppeldeDatabase {
public:
    explicit AnderGekoppeld(const QString &bestand);
};

// Posts a row through its table's rule; a refusal (the rule has shown why) throws
// EAbort so the run rolls back.
void NieuwRecordPosten(Tabel &t);

// Every row of a query on the open bookkeeping's connection, read before the caller
// writes.
QList<QSqlRecord> Rijen(const QString &sql, const QVariantList &parameters = {});

// Copies the named fields of a record into the row being edited.
void VeldenOvernemen(Tabel &t, const QSqlRecord &bron, const QStringList &velden);
