/*
 * Builds the log of freed rowids and keeps a database in step with it: one table, an index on
 * (Tabel, Grens), and an AFTER DELETE trigger for each table with a renumbered column.
 * RijidentiteitSql gives every statement for a new database. RijidentiteitInrichten compares
 * sqlite_master with the text built here and runs only what is missing or differs, checking once
 * without a lock and again inside a Transactie. Triggers are compared as text, so a change to
 * triggerSql makes each database drop and recreate them at its next setup.
 */
#include "platform/db/Rijidentiteit.h"

#include "platform/db/Verbinding.h"

#include <QHash>
#include <QSqlQuery>

const QString VrijgegevenRijenTabel = QStringLiteral("VrijgegevenRijen");

namespace {

// The number of marks per table above which the trigger folds the oldest mark into the next one.
constexpr int HoogstensMarkeringen = 256;

QString tekstwaarde(const QString &tekst)
{
    // A trigger body takes no bound parameters, so a table name enters it as a literal with each
    // quote doubled: a'b becomes 'a''b'.
    return u'\'' + QString(tekst).replace(u'\'', QStringLiteral("''")) + u'\'';
}

QString triggerNaam(const TabelDef &t)
{
    return t.naam + QStringLiteral("_VrijgegevenRijen");
}

QString logSql()
{
    // AUTOINCREMENT keeps Volgnummer rising and never reused, so "Volgnummer > position" counts
    // exactly the marks written after a position.
    return QStringLiteral("CREATE TABLE VrijgegevenRijen (Volgnummer INTEGER PRIMARY KEY AUTOINCREMENT, Tabel TEXT NOT NULL, "
                          "Grens INTEGER NOT NULL)");
}

QString indexSql()
{
    return QStringLiteral("CREATE INDEX VrijgegevenRijen_Tabel_Grens ON VrijgegevenRijen (Tabel, Grens)");
}

QString triggerSql(const TabelDef &t)
{
    const QString tabel = SqlNaam(t.naam);
    const QString naam = tekstwaarde(t.naam);
    // The highest rowid left after the delete, or 0 for an empty table. The trigger fires only
    // when the deleted rowid lay above it, since only then can SQLite hand that rowid out again.
    const QString hoogste = QStringLiteral("(SELECT COALESCE(MAX(rowid), 0) FROM %1)").arg(tabel);
    const QString aantal = QStringLiteral("(SELECT COUNT(*) FROM VrijgegevenRijen WHERE Tabel = %1)").arg(naam);
    // The steps run in order. First the table's marks that the new Grens covers are dropped, then
    // the new mark is added. Past HoogstensMarkeringen marks, the second-oldest mark takes the
    // table's lowest Grens before the oldest is deleted, so the UPDATE must come first. Example:
    // oldest Grens 5, next 12: the next becomes 5 and the oldest goes.
    return QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 WHEN OLD.rowid > %3 BEGIN "
                          "DELETE FROM VrijgegevenRijen WHERE Tabel = %4 AND Grens >= %3; "
                          "INSERT INTO VrijgegevenRijen (Tabel, Grens) VALUES (%4, %3); "
                          "UPDATE VrijgegevenRijen SET Grens = (SELECT MIN(Grens) FROM VrijgegevenRijen WHERE Tabel = %4) "
                          "WHERE Volgnummer = (SELECT Volgnummer FROM VrijgegevenRijen WHERE Tabel = %4 ORDER BY Volgnummer "
                          "LIMIT 1 OFFSET 1) AND %5 > %6; "
                          "DELETE FROM VrijgegevenRijen WHERE Volgnummer = (SELECT MIN(Volgnummer) FROM VrijgegevenRijen "
                          "WHERE Tabel = %4) AND %5 > %6; "
                          "END")
        .arg(SqlNaam(triggerNaam(t)), tabel, hoogste, naam, aantal)
        .arg(HoogstensMarkeringen);
}

// What the database holds of the schema: name -> SQL.
QHash<QString, QString> schemaVan(const QSqlDatabase &db)
{
    QHash<QString, QString> schema;
    QSqlQuery q = Bereid(db, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE sql IS NOT NULL"));
    Uitvoeren(q);
    while (q.next())
        schema.insert(q.value(0).toString(), q.value(1).toString());
    return schema;
}

// The statements that bring the database to what RijidentiteitSql makes, for the tables
// it has.
QStringList ontbrekend(const QSqlDatabase &db, const std::vector<TabelDef> &tabellen)
{
    const QHash<QString, QString> schema = schemaVan(db);
    QStringList sql;
    if (!schema.contains(VrijgegevenRijenTabel))
        sql << logSql();
    if (!schema.contains(QStringLiteral("VrijgegevenRijen_Tabel_Grens")))
        sql << indexSql();
    for (const TabelDef &t : tabellen) {
        if (t.hernummerd.isEmpty() || !schema.contains(t.naam))
            continue;
        const QString naam = triggerNaam(t);
        const QString gewenst = triggerSql(t);
        const auto staat = schema.constFind(naam);
        if (staat != schema.constEnd() && *staat == gewenst)
            continue;
        if (staat != schema.constEnd())
            sql << QStringLiteral("DROP TRIGGER ") + SqlNaam(naam);
        sql << gewenst;
    }
    return sql;
}

void uitvoeren(const QSqlDatabase &db, const QStringList &sql)
{
    for (const QString &opdracht : sql) {
        QSqlQuery q = Bereid(db, opdracht);
        Uitvoeren(q);
    }
}

} // namespace

QStringList RijidentiteitSql(const std::vector<TabelDef> &tabellen)
{
    QStringList sql{logSql(), indexSql()};
    for (const TabelDef &t : tabellen) {
        if (!t.hernummerd.isEmpty())
            sql << triggerSql(t);
    }
    return sql;
}

void RijidentiteitInrichten(const QSqlDatabase &db, const std::vector<TabelDef> &tabellen)
{
    // The first look takes no write lock when all is there. The second, under the lock, finds
    // nothing left if another workstation finished setup meanwhile.
    if (ontbrekend(db, tabellen).isEmpty())
        return;
    Transactie t(db);
    uitvoeren(db, ontbrekend(db, tabellen));
    t.commit();
}

bool RijidentiteitAanwezig(const QSqlDatabase &db)
{
    QSqlQuery q = Bereid(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"));
    q.bindValue(0, VrijgegevenRijenTabel);
    Uitvoeren(q);
    return q.next();
}
