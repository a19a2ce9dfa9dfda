#include "exchange/KopierenGedeeld.h"

#include "journal/JournaalGenerator.h"
#include "platform/db/Fouten.h"
#include "platform/db/Tabel.h"
#include "platform/db/Verbinding.h"

#include <QSqlQuery>
#include <QUrl>

AnderGekoppeld::AnderGekoppeld(const QString &bestand)
{
    // A URI with mode=ro: the engine itself refuses any write to the other file.
    const QString uri = QUrl::fromLocalFile(bestand).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro");
    QSqlQuery los(Boekhouding().db());
    los.exec(QStringLiteral("DETACH DATABASE ander")); // left over from an interrupted run
    Boekhouding().voerUit(QStringLiteral("ATTACH DATABASE ? AS ander"), {uri});
}

AnderGekoppeld::~AnderGekoppeld()
{
    QSqlQuery q(Boekhouding().db());
    q.exec(QStringLiteral("DETACH DATABASE ander"));
}

void NieuwRecordPosten(Tabel &t)
{
    if (!t.post()) {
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
