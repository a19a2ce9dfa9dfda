/*
 * Shared helpers for the copy runs. The other bookkeeping is attached read-only as "ander" on the
 * open connection, and rows are read fully into memory, filled field by field and posted. A post
 * the table's rule refuses aborts the run.
 */
#include "exchange/KopierenGedeeld.h"

#include "journal/JournaalGenerator.h"
#include "platform/db/Fouten.h"
#include "platform/db/Tabel.h"
#include "platform/db/Verbinding.h"

#include <QSqlQuery>

AnderGekoppeld::AnderGekoppeld(const QString &bestand)
    : GekoppeldeDatabase(Boekhouding(), QStringLiteral("ander"), bestand, Onderwerp::boekhouding(bestand), Toegang::AlleenLezen)
{
}

void NieuwRecordPosten(Tabel &t)
{
    if (!t.post()) {
        // Discards the refused row before the exception unwinds to the run's transaction.
        t.cancel();
        throw EAbort(QStringLiteral("%1 niet aangelegd").arg(t.naam()));
    }
}

QList<QSqlRecord> Rijen(const QString &sql, const QVariantList &parameters)
{
    QSqlQuery q = Boekhouding().voerUit(sql, parameters);
    QList<QSqlRecord> r;
    while (q.next())
        r << q.record();
    return r;
}

void VeldenOvernemen(Tabel &t, const QSqlRecord &bron, const QStringList &velden)
{
    for (const QString &v : velden)
        t.zet(v, bron.value(v));
}
