#pragma once
// The report database "KalvorRapport.mdb" of the report generator: the user's reports
// in folders. rbFolder holds the folders (FolderId, FolderName, ParentId; a top folder
// has ParentId 0), rbItem the reports (ItemId, FolderId, ItemName, ItemSize, ItemType,
// Modified and Deleted as day numbers from 30-12-1899, Template the report's layout
// with its query). The file lies in the data folder, copied there from the empty
// template on the first start; a report database beside the open bookkeeping is the
// second place looked in.
//
// The template also carries a data dictionary (rbTable, rbField, rbJoin) listing the
// bookkeeping's tables and columns and how the usual ones join, for a bookkeeping whose
// own dictionary is empty.

#include "platform/db/Verbinding.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

inline const QString RapportbestandNaam = QStringLiteral("KalvorRapport.mdb");

// Writes a new empty report database; throws EDAOError when the file exists or
// cannot be written.
void MaakLegeRapportdatabase(const QString &bestand);

// The report database the generator uses: the data folder's, else the one beside the
// bookkeeping; empty when neither exists.
QString ZoekRapportbestand(const QString &dataMap, const QString &boekhouding);

// A moment as the report database keeps it: days since 30-12-1899 with the time as fraction.
double DagnummerVan(const QDateTime &moment);
QDateTime MomentVanDagnummer(double dagnummer);

struct RapportMap {
    qint64 id = 0;
    QString naam;
    qint64 ouder = 0;
};

struct RapportItem {
    qint64 id = 0;
    qint64 map = 0;
    QString naam;
    qint64 grootte = 0;
    int soort = 1;
    QDateTime gewijzigd;
};

class TDataRapport {
public:
    TDataRapport();

    Verbinding DAODatabaseKalvorRapport;

    // Connects; throws EDAOError when the file is no report database.
    void openen(const QString &bestand);
    void sluiten();

    std::vector<RapportMap> mappen();
    // The live reports of a folder, by name.
    std::vector<RapportItem> items(qint64 map);
    QByteArray sjabloon(qint64 item);

    qint64 nieuweMap(const QString &naam, qint64 ouder);
    void hernoemMap(qint64 map, const QString &naam);
    // Refuses (EAbort after a message) a folder that still holds folders or reports.
    void verwijderMap(qint64 map);

    // Stores a report; a new one (id 0) gets the next number. Returns its id.
    qint64 bewaarItem(const RapportItem &item, const QByteArray &sjabloon);
    void hernoemItem(qint64 item, const QString &naam);
    void verwijderItem(qint64 item);
};
