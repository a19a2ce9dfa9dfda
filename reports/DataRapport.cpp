/*
 * Creates, finds and edits the report database. A new file gets rbFolder and rbItem plus the
 * dictionary tables taken from the bookkeeping schema, which WoordenboekVullen then fills.
 * TDataRapport opens a file only after it has checked both tables and every column the explorer
 * reads. It then lists folders and live reports, reads a layout, and adds, renames or deletes
 * folders and reports. Moments are stored as day numbers from 30-12-1899 00:00 through
 * DagnummerVan and MomentVanDagnummer. A new folder or report gets the highest id plus one, read
 * and inserted inside one transaction.
 */
#include "reports/DataRapport.h"

#include "common/StandFnk.h"
#include "data/BoekhoudingSchema.h"
#include "platform/db/Fouten.h"
#include "platform/db/Schema.h"
#include "platform/report/RapportLayout.h"
#include "reports/DataRapportData.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <cmath>

namespace {

// The epoch of every day number, built once on first use as a function-local static.
const QDateTime &nulpunt()
{
    // Day 0 is 30-12-1899 at midnight, so 31-12-1899 06:00 is day 1.25 and a moment before the
    // epoch gets a negative number.
    static const QDateTime moment(QDate(1899, 12, 30), QTime(0, 0));
    return moment;
}

// Creates the tables on an open connection; the caller puts this and the dictionary fill in one
// transaction.
void maakTabellen(const Verbinding &db)
{
    // The limit of 50 characters on names matches the left(50) cuts made when folders and reports
    // are written.
    db.voerUit(QStringLiteral("CREATE TABLE rbFolder (FolderId INTEGER NOT NULL UNIQUE, "
                              "FolderName TEXT CHECK(length(FolderName) <= 50), ParentId INTEGER)"));
    db.voerUit(QStringLiteral("CREATE TABLE rbItem (ItemId INTEGER NOT NULL UNIQUE, FolderId INTEGER, "
                              "ItemName TEXT CHECK(length(ItemName) <= 50), ItemSize INTEGER, ItemType INTEGER, "
                              "Modified REAL, Deleted REAL, Template BLOB)"));
    // The dictionary tables and their indexes come from the bookkeeping schema, so their columns
    // are the ones WoordenboekVullen writes and TDataRapportData reads.
    for (const char *tabel : {"rbTable", "rbField", "rbJoin"}) {
        const TabelDef &def = BoekhoudingTabelDef(tabel);
        db.voerUit(MaakTabelSql(def));
        for (const QString &sql : MaakIndexSql(def))
            db.voerUit(sql);
    }
}

} // namespace

void MaakLegeRapportdatabase(const QString &bestand)
{
    // An existing file is refused, so a user's reports are never overwritten by an empty template.
    if (QFileInfo::exists(bestand))
        throw EDAOError(QStringLiteral("Bestand %1 bestaat al").arg(bestand));
    {
        // A template is copied, never shared: no lock file may be left beside it.
        Verbinding db(UniekeVerbindingsnaam(QStringLiteral("rapportsjabloon")));
        db.setSlot(Verbinding::Slot::Geen);
        db.open(bestand, true);
        // The commit is reached only after both the tables and the dictionary were written.
        Transactie t(db);
        maakTabellen(db);
        WoordenboekVullen(db);
        t.commit();
    }
}

QString ZoekRapportbestand(const QString &dataMap, const QString &boekhouding)
{
    // The data folder is looked in first; an empty folder name or bookkeeping path skips that
    // place.
    if (!dataMap.isEmpty()) {
        const QString hier = QDir(dataMap).filePath(RapportbestandNaam);
        if (QFileInfo(hier).isFile())
            return hier;
    }
    if (!boekhouding.isEmpty()) {
        // Only the directory holding the bookkeeping file is looked in, not its subfolders.
        const QString ernaast = QFileInfo(boekhouding).absoluteDir().filePath(RapportbestandNaam);
        if (QFileInfo(ernaast).isFile())
            return ernaast;
    }
    // An empty string tells the caller that neither place has a report database.
    return {};
}

double DagnummerVan(const QDateTime &moment)
{
    // The milliseconds since the epoch divided by those of a day: 31-12-1899 06:00 gives 1.25.
    return double(nulpunt().msecsTo(moment)) / 86400000.0;
}

QDateTime MomentVanDagnummer(double dagnummer)
{
    // Rounding to whole milliseconds brings 1.25 back exactly as 31-12-1899 06:00 instead of a
    // millisecond early.
    return nulpunt().addMSecs(qint64(std::llround(dagnummer * 86400000.0)));
}

TDataRapport::TDataRapport() : DAODatabaseKalvorRapport(QStringLiteral("KalvorRapport")) {}

void TDataRapport::openen(const QString &bestand)
{
    try {
        DAODatabaseKalvorRapport.open(bestand);
    } catch (const EDAOError &fout) {
        // The engine's words go to the log; the user reads what the file is not.
        SchrijfLogboek(fout.melding());
        throw EDAOError(QStringLiteral("%1 is geen rapportdatabase of is beschadigd").arg(QFileInfo(bestand).fileName()));
    }
    // A file the engine opens but that lacks these tables is closed again, so no connection stays
    // open on it.
    if (!DAODatabaseKalvorRapport.tabelBestaat(QStringLiteral("rbFolder"))
        || !DAODatabaseKalvorRapport.tabelBestaat(QStringLiteral("rbItem"))) {
        DAODatabaseKalvorRapport.close();
        throw EDAOError(QStringLiteral("%1 heeft geen tabellen rbFolder en rbItem").arg(QFileInfo(bestand).fileName()));
    }
    // Every column the explorer reads, so a file of another make is refused here and
    // not halfway through a command.
    const std::pair<const char *, QStringList> nodig[] = {
        {"rbFolder", {QStringLiteral("FolderId"), QStringLiteral("FolderName"), QStringLiteral("ParentId")}},
        {"rbItem",
         {QStringLiteral("ItemId"), QStringLiteral("FolderId"), QStringLiteral("ItemName"), QStringLiteral("ItemSize"),
          QStringLiteral("ItemType"), QStringLiteral("Modified"), QStringLiteral("Deleted"), QStringLiteral("Template")}}};
    // The first missing column is named; OntbrekendeKolom compares names without regard to case.
    for (const auto &[tabel, kolommen] : nodig) {
        if (const QString kolom = OntbrekendeKolom(DAODatabaseKalvorRapport, QLatin1String(tabel), kolommen); !kolom.isEmpty()) {
            DAODatabaseKalvorRapport.close();
            throw EDAOError(QStringLiteral("%1 heeft geen kolom %2 in de tabel %3")
                                .arg(QFileInfo(bestand).fileName(), kolom, QLatin1String(tabel)));
        }
    }
}

void TDataRapport::sluiten()
{
    DAODatabaseKalvorRapport.close();
}

std::vector<RapportMap> TDataRapport::mappen()
{
    std::vector<RapportMap> lijst;
    // Ordered by FolderId; a NULL ParentId reads as 0 through toLongLong and so counts as a top
    // folder.
    QSqlQuery q = DAODatabaseKalvorRapport.voerUit(
        QStringLiteral("SELECT FolderId, FolderName, ParentId FROM rbFolder ORDER BY FolderId"));
    while (q.next())
        lijst.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toLongLong()});
    return lijst;
}

std::vector<RapportItem> TDataRapport::items(qint64 map)
{
    std::vector<RapportItem> lijst;
    QSqlQuery q = DAODatabaseKalvorRapport.voerUit(
        QStringLiteral("SELECT ItemId, FolderId, ItemName, ItemSize, ItemType, Modified FROM rbItem "
                       "WHERE FolderId = ? AND COALESCE(Deleted, 0) = 0 ORDER BY ItemName COLLATE UNICODE_NOCASE, ItemId"),
        {map});
    while (q.next()) {
        RapportItem i;
        i.id = q.value(0).toLongLong();
        i.map = q.value(1).toLongLong();
        i.naam = q.value(2).toString();
        i.grootte = q.value(3).toLongLong();
        i.soort = q.value(4).toInt();
        // A NULL Modified gives an invalid QDateTime rather than the epoch.
        i.gewijzigd = q.value(5).isNull() ? QDateTime() : MomentVanDagnummer(q.value(5).toDouble());
        lijst.push_back(i);
    }
    return lijst;
}

QByteArray TDataRapport::sjabloon(qint64 item)
{
    // One byte more than a layout may hold: enough for the reader to refuse a larger one.
    return DAODatabaseKalvorRapport
        .waarde(QStringLiteral("SELECT substr(Template, 1, ?) FROM rbItem WHERE ItemId = ?"),
                {RapportLayoutBestand::GrootsteBestand + 1, item})
        .toByteArray();
}

qint64 TDataRapport::nieuweMap(const QString &naam, qint64 ouder)
{
    Transactie t(DAODatabaseKalvorRapport);
    // COALESCE makes the first folder number 1 in an empty table; the number is read and inserted
    // inside the same transaction.
    const qint64 id = DAODatabaseKalvorRapport.waarde(QStringLiteral("SELECT COALESCE(MAX(FolderId), 0) + 1 FROM rbFolder")).toLongLong();
    DAODatabaseKalvorRapport.voerUit(QStringLiteral("INSERT INTO rbFolder (FolderId, FolderName, ParentId) VALUES (?, ?, ?)"),
                                     {id, naam.left(50), ouder});
    t.commit();
    return id;
}

void TDataRapport::hernoemMap(qint64 map, const QString &naam)
{
    DAODatabaseKalvorRapport.voerUit(QStringLiteral("UPDATE rbFolder SET FolderName = ? WHERE FolderId = ?"), {naam.left(50), map});
}

void TDataRapport::verwijderMap(qint64 map)
{
    // Counts child folders plus live reports; a folder that holds only reports marked deleted
    // counts as empty.
    const int inhoud = DAODatabaseKalvorRapport
                           .waarde(QStringLiteral("SELECT (SELECT count(*) FROM rbFolder WHERE ParentId = ?) + "
                                                  "(SELECT count(*) FROM rbItem WHERE FolderId = ? AND COALESCE(Deleted, 0) = 0)"),
                                   {map, map})
                           .toInt();
    if (inhoud > 0) {
        ToonMelding(QStringLiteral("De map is niet leeg en wordt niet verwijderd"));
        // The text is empty because the message has already been shown.
        throw EAbort(QString());
    }
    DAODatabaseKalvorRapport.voerUit(QStringLiteral("DELETE FROM rbFolder WHERE FolderId = ?"), {map});
}

qint64 TDataRapport::bewaarItem(const RapportItem &item, const QByteArray &sjabloon)
{
    Transactie t(DAODatabaseKalvorRapport);
    // One moment, taken once, serves as Modified for the insert and for the update alike.
    const double nu = DagnummerVan(QDateTime::currentDateTime());
    qint64 id = item.id;
    // Id 0 means a new report: it gets the highest ItemId plus one and Deleted 0, so items() lists
    // it.
    if (id == 0) {
        id = DAODatabaseKalvorRapport.waarde(QStringLiteral("SELECT COALESCE(MAX(ItemId), 0) + 1 FROM rbItem")).toLongLong();
        DAODatabaseKalvorRapport.voerUit(
            QStringLiteral("INSERT INTO rbItem (ItemId, FolderId, ItemName, ItemSize, ItemType, Modified, Deleted, Template) "
                           "VALUES (?, ?, ?, ?, ?, ?, 0, ?)"),
            {id, item.map, item.naam.left(50), qint64(sjabloon.size()), item.soort, nu, sjabloon});
    } else {
        // An update leaves Deleted as it is; an ItemId that matches no row changes nothing and is
        // still returned.
        DAODatabaseKalvorRapport.voerUit(
            QStringLiteral("UPDATE rbItem SET FolderId = ?, ItemName = ?, ItemSize = ?, ItemType = ?, Modified = ?, "
                           "Template = ? WHERE ItemId = ?"),
            {item.map, item.naam.left(50), qint64(sjabloon.size()), item.soort, nu, sjabloon, id});
    }
    t.commit();
    return id;
}

void TDataRapport::hernoemItem(qint64 item, const QString &naam)
{
    DAODatabaseKalvorRapport.voerUit(QStringLiteral("UPDATE rbItem SET ItemName = ? WHERE ItemId = ?"), {naam.left(50), item});
}

void TDataRapport::verwijderItem(qint64 item)
{
    // Removes the row itself, unlike the Deleted flag that items() filters on.
    DAODatabaseKalvorRapport.voerUit(QStringLiteral("DELETE FROM rbItem WHERE ItemId = ?"), {item});
}
