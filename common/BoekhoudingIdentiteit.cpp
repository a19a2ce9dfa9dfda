#include "common/BoekhoudingIdentiteit.h"

#include "platform/db/Verbinding.h"

#include <QSqlQuery>
#include <QUuid>

const QString LogboekAangekomenTabel = QStringLiteral("LogboekAangekomen");

namespace {

const QString IdentiteitTabel = QStringLiteral("BoekhoudingIdentiteit");
// What the log kept of arrived rows before it knew bookkeepings by identity: keys of
// a source that is no more.
const QString OudeAangekomenTabel = QStringLiteral("LogboekAfgeleverd");

bool bestaat(const QSqlDatabase &db, const QString &tabel)
{
    QSqlQuery q = Bereid(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"));
    q.bindValue(0, tabel);
    Uitvoeren(q);
    return q.next();
}

void voerUit(const QSqlDatabase &db, const QString &sql, const QString &waarde = {})
{
    QSqlQuery q = Bereid(db, sql);
    if (!waarde.isNull())
        q.bindValue(0, waarde);
    Uitvoeren(q);
}

} // namespace

QString IdentiteitLezen(const QSqlDatabase &db)
{
    if (!bestaat(db, IdentiteitTabel))
        return QString();
    QSqlQuery q = Bereid(db, QStringLiteral("SELECT Identiteit FROM BoekhoudingIdentiteit ORDER BY rowid LIMIT 1"));
    Uitvoeren(q);
    return q.next() ? q.value(0).toString() : QString();
}

QString IdentiteitVastleggen(const QSqlDatabase &db)
{
    if (const QString gelezen = IdentiteitLezen(db); !gelezen.isEmpty())
        return gelezen;
    // Under the write lock from the start: two workstations that open an older
    // bookkeeping at once make one identity between them.
    Transactie t(db);
    QString identiteit = IdentiteitLezen(db);
    if (identiteit.isEmpty()) {
        identiteit = QUuid::createUuid().toString(QUuid::WithoutBraces);
        voerUit(db, QStringLiteral("CREATE TABLE IF NOT EXISTS BoekhoudingIdentiteit (Identiteit TEXT NOT NULL)"));
        voerUit(db, QStringLiteral("INSERT INTO BoekhoudingIdentiteit (Identiteit) VALUES (?)"), identiteit);
        // Its keys named rows of kept files the log no longer reads as such.
        if (bestaat(db, OudeAangekomenTabel))
            voerUit(db, QStringLiteral("DROP TABLE LogboekAfgeleverd"));
    }
    t.commit();
    return identiteit;
}

void IdentiteitVergeten(const QSqlDatabase &db)
{
    QStringList weg;
    for (const QString &tabel : {IdentiteitTabel, LogboekAangekomenTabel, OudeAangekomenTabel}) {
        if (bestaat(db, tabel))
            weg << tabel;
    }
    if (weg.isEmpty())
        return;
    Transactie t(db);
    // The names come from the list above, never from outside.
    for (const QString &tabel : weg)
        voerUit(db, QStringLiteral("DROP TABLE ") + tabel);
    t.commit();
}
