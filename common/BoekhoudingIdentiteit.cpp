#include "common/BoekhoudingIdentiteit.h"

#include "common/HoofdSchermStatus.h"
#include "platform/db/Verbinding.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSysInfo>
#include <QUuid>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>

const QString LogboekAangekomenTabel = QStringLiteral("LogboekAangekomen");

namespace {

const QString IdentiteitTabel = QStringLiteral("BoekhoudingIdentiteit");
// Where each workstation last opened the bookkeeping.
const QString GeopendTabel = QStringLiteral("BoekhoudingLaatstGeopend");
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

// A fresh identity in place of any the file held. Inside the caller's transaction.
QString nieuweIdentiteit(const QSqlDatabase &db)
{
    const QString identiteit = QUuid::createUuid().toString(QUuid::WithoutBraces);
    voerUit(db, QStringLiteral("CREATE TABLE IF NOT EXISTS BoekhoudingIdentiteit (Identiteit TEXT NOT NULL)"));
    voerUit(db, QStringLiteral("DELETE FROM BoekhoudingIdentiteit"));
    voerUit(db, QStringLiteral("INSERT INTO BoekhoudingIdentiteit (Identiteit) VALUES (?)"), identiteit);
    // Its keys named rows of kept files the log no longer reads as such.
    if (bestaat(db, OudeAangekomenTabel))
        voerUit(db, QStringLiteral("DROP TABLE LogboekAfgeleverd"));
    return identiteit;
}

// This workstation, as the bookkeeping's notes know it: its machine and the
// program's data folder (which keeps its log rows), as a key that names neither.
QString werkplek()
{
    QByteArray machine = QSysInfo::machineUniqueId();
    if (machine.isEmpty())
        machine = QSysInfo::machineHostName().toUtf8();
    const QByteArray sleutel = machine + '\n' + Hoofdscherm().DataDirectory.toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(sleutel, QCryptographicHash::Sha256).toHex().left(32));
}

QString laatstGeopend(const QSqlDatabase &db, const QString &werkplek)
{
    if (!bestaat(db, GeopendTabel))
        return QString();
    QSqlQuery q = Bereid(db, QStringLiteral("SELECT Bestand FROM BoekhoudingLaatstGeopend WHERE Werkplek = ?"));
    q.bindValue(0, werkplek);
    Uitvoeren(q);
    return q.next() ? q.value(0).toString() : QString();
}

// Inside the caller's transaction.
void noteer(const QSqlDatabase &db, const QString &werkplek, const QString &plek)
{
    voerUit(db, QStringLiteral("CREATE TABLE IF NOT EXISTS BoekhoudingLaatstGeopend (Werkplek TEXT NOT NULL UNIQUE, "
                               "Bestand TEXT NOT NULL)"));
    QSqlQuery q = Bereid(db, QStringLiteral("INSERT INTO BoekhoudingLaatstGeopend (Werkplek, Bestand) VALUES (?, ?) "
                                            "ON CONFLICT(Werkplek) DO UPDATE SET Bestand = excluded.Bestand"));
    q.bindValue(0, werkplek);
    q.bindValue(1, plek);
    Uitvoeren(q);
}

// The identity of the bookkeeping at `pad`, read without changing anything there: a
// journal beside it is not played back (the file is opened read-only; it may be
// another bookkeeping's journal). Empty for a file without one or no bookkeeping;
// nullopt when it cannot be told now (locked, or a journal waits to be played back).
std::optional<QString> identiteitIn(const QString &pad)
{
    sqlite3 *handvat = nullptr;
    std::optional<QString> uit;
    if (sqlite3_open_v2(QFile::encodeName(pad).constData(), &handvat, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // A commit of another workstation holds readers for a moment only.
        sqlite3_busy_timeout(handvat, 250);
        sqlite3_stmt *opdracht = nullptr;
        const int voorbereid = sqlite3_prepare_v2(
            handvat, "SELECT Identiteit FROM BoekhoudingIdentiteit ORDER BY rowid LIMIT 1", -1, &opdracht, nullptr);
        const int stap = voorbereid == SQLITE_OK ? sqlite3_step(opdracht) : voorbereid;
        if (stap == SQLITE_ROW)
            uit = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(opdracht, 0)));
        else if (stap == SQLITE_DONE || stap == SQLITE_ERROR || stap == SQLITE_NOTADB)
            uit = QString(); // no identity, no such table, no database
        sqlite3_finalize(opdracht);
    }
    sqlite3_close(handvat);
    return uit;
}

// Whether the file just opened is a copy: a file at one of the places the
// bookkeeping was last opened is another file with the same identity. A place that
// holds nothing (the bookkeeping moved), the file itself by another path, another
// bookkeeping or one that cannot be read now tells nothing.
bool isKopie(const QString &bestand, const QString &identiteit, const QStringList &plekken)
{
    struct stat zelf {};
    if (::stat(QFile::encodeName(bestand).constData(), &zelf) != 0)
        return false;
    for (const QString &plek : plekken) {
        struct stat daar {};
        if (::stat(QFile::encodeName(plek).constData(), &daar) != 0 || !S_ISREG(daar.st_mode))
            continue;
        if (daar.st_dev == zelf.st_dev && daar.st_ino == zelf.st_ino)
            continue;
        if (identiteitIn(plek) == identiteit)
            return true;
    }
    return false;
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
    if (identiteit.isEmpty())
        identiteit = nieuweIdentiteit(db);
    t.commit();
    return identiteit;
}

QString IdentiteitBijOpenen(const QSqlDatabase &db, const QString &bestand, const QStringList &elders)
{
    const QString plek = QFileInfo(bestand).absoluteFilePath();
    const QString sleutel = werkplek();
    const QString gelezen = IdentiteitLezen(db);
    const QString laatst = laatstGeopend(db, sleutel);
    QStringList plekken;
    for (const QString &p : QStringList{laatst} + elders) {
        const QString absoluut = p.isEmpty() ? QString() : QFileInfo(p).absoluteFilePath();
        if (!absoluut.isEmpty() && absoluut != plek && !plekken.contains(absoluut))
            plekken << absoluut;
    }
    const bool kopie = !gelezen.isEmpty() && isKopie(bestand, gelezen, plekken);
    if (!gelezen.isEmpty() && !kopie) {
        if (laatst == plek)
            return gelezen;
        // Only the note: worth neither a wait nor a failed opening. A file another
        // workstation reads or writes now, or a read-only one, keeps the old note.
        try {
            const ZonderWachten direct;
            Transactie t(db);
            const QString identiteit = IdentiteitLezen(db);
            noteer(db, sleutel, plek);
            t.commit();
            return identiteit;
        } catch (const Exception &) {
            return gelezen;
        }
    }
    // Under the write lock, checked again: two workstations that open the same copy
    // (or an older bookkeeping) at once make one identity between them.
    Transactie t(db);
    QString identiteit = IdentiteitLezen(db);
    if (identiteit.isEmpty() || (kopie && identiteit == gelezen)) {
        identiteit = nieuweIdentiteit(db);
        // What it noted came with the copy and is its original's.
        for (const QString &tabel : {LogboekAangekomenTabel, GeopendTabel}) {
            if (bestaat(db, tabel))
                voerUit(db, QStringLiteral("DELETE FROM ") + tabel);
        }
    }
    noteer(db, sleutel, plek);
    t.commit();
    return identiteit;
}

void IdentiteitVergeten(const QSqlDatabase &db)
{
    QStringList weg;
    for (const QString &tabel : {IdentiteitTabel, LogboekAangekomenTabel, OudeAangekomenTabel, GeopendTabel}) {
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
