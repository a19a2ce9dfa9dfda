#include "platform/db/TabelKopie.h"

#include "platform/db/Schema.h"
#include "platform/db/Verbinding.h"

#include <QSqlQuery>

QList<OpgeslagenKolom> KolommenVan(const Verbinding &v, const QString &schema, const QString &tabel)
{
    QList<OpgeslagenKolom> kolommen;
    QSqlQuery q = v.voerUit(QStringLiteral("SELECT name, type FROM pragma_table_info(?, ?) ORDER BY cid"), {tabel, schema});
    while (q.next())
        kolommen.append({q.value(0).toString(), q.value(1).toString()});
    return kolommen;
}

QStringList KolomnamenVan(const Verbinding &v, const QString &schema, const QString &tabel)
{
    QStringList namen;
    for (const OpgeslagenKolom &k : KolommenVan(v, schema, tabel))
        namen << k.naam;
    return namen;
}

bool TabelBestaat(const Verbinding &v, const QString &schema, const QString &tabel)
{
    // The schema goes into the SQL text because it names a database, not a value. The name is
    // compared NOCASE, so "klant" also finds "Klant".
    return v.waarde(QStringLiteral("SELECT count(*) FROM %1.sqlite_master WHERE type='table' AND name=? COLLATE NOCASE").arg(schema),
                    {tabel})
               .toInt()
        > 0;
}

qint64 AantalRijen(const Verbinding &v, const QString &schema, const QString &tabel)
{
    return v.waarde(QStringLiteral("SELECT count(*) FROM %1.%2").arg(schema, SqlNaam(tabel))).toLongLong();
}

QStringList IndexenVerwijderen(const Verbinding &v, const QString &tabel)
{
    // Automatic indexes for UNIQUE or PRIMARY KEY constraints have a NULL sql and cannot be
    // dropped, so they are left out.
    QSqlQuery q = v.voerUit(QStringLiteral("SELECT name, sql FROM main.sqlite_master WHERE type = 'index' "
                                           "AND tbl_name = ? COLLATE NOCASE AND sql IS NOT NULL"),
                            {tabel});
    QStringList namen;
    QStringList indexen;
    while (q.next()) {
        namen << q.value(0).toString();
        indexen << q.value(1).toString();
    }
    // All names are collected and the read is ended before the first DROP INDEX, because SQLite
    // refuses a schema change while a statement still reads sqlite_master.
    q.finish();
    for (const QString &naam : namen)
        v.voerUit(QStringLiteral("DROP INDEX main.") + SqlNaam(naam));
    return indexen;
}
