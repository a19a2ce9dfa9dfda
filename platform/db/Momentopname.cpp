#include "platform/db/Momentopname.h"

#include "platform/db/Bestandsslot.h"
#include "platform/db/Fouten.h"
#include "platform/meldingen/Foutvertaling.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <memory>
#include <sqlite3.h>

namespace {

struct DbSluiter {
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
using DbPtr = std::unique_ptr<sqlite3, DbSluiter>;

// Pages per step start here and follow the time a step takes, so each read lock
// lasts a few tens of milliseconds whatever the disk. Each time a commit between two
// steps makes the copy start over, a step may take four times as long (at most a
// second, well within the time a workstation waits for a lock), so a file that is
// written often is copied too.
constexpr int EerstePaginas = 256;
constexpr qint64 EersteStapMs = 40;
constexpr qint64 LangsteStapMs = 1000;

QString naam(const QString &bestand)
{
    return QDir::toNativeSeparators(bestand);
}

[[noreturn]] void mislukt(const QString &bron, const QString &oorzaak)
{
    throw EDAOError(QStringLiteral("Van %1 kan geen momentopname worden gemaakt: %2").arg(naam(bron), oorzaak));
}

// A failure of SQLite itself, in the program's one translation; its copy is named
// after the bookkeeping it copies.
[[noreturn]] void sqliteMislukt(int code, sqlite3 *db, const QString &bron)
{
    const QString engine = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(code));
    throw EDAOError(VertaalSqliteFout(code, engine, Onderwerp::boekhouding(bron)).tekst);
}

DbPtr openen(const QString &bestand, int vlaggen, const QString &bron)
{
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(bestand).constData(), &db, vlaggen, nullptr);
    DbPtr uit(db);
    if (rc != SQLITE_OK)
        sqliteMislukt(rc, db, bron);
    return uit;
}

} // namespace

bool IsSqliteBestand(const QString &bestand)
{
    QFile f(bestand);
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3", 16);
}

Momentopname MaakMomentopname(const QString &bron, const QString &doel,
                              const std::function<void(int, int)> &voortgang, int maxSeconden)
{
    if (!IsSqliteBestand(bron))
        return Momentopname::GeenDatabase;
    // As every connection: no run replaces the file while it is read.
    Bestandsslot slot;
    if (slot.neemGedeeld(bron) == Bestandsslot::Uitkomst::InGebruik)
        mislukt(bron, QStringLiteral("het bestand wordt op dit moment gerepareerd, geconverteerd, verplaatst of teruggeplaatst"));

    // Read-write where it can, so a journal a crash left is rolled back first, as any
    // workstation opening the file would.
    DbPtr van = openen(bron, SQLITE_OPEN_READWRITE, bron);
    DbPtr naar = openen(doel, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, bron);
    // The copy is thrown away on any failure: no journal beside it.
    sqlite3_exec(naar.get(), "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);

    sqlite3_backup *b = sqlite3_backup_init(naar.get(), "main", van.get(), "main");
    if (!b)
        sqliteMislukt(sqlite3_extended_errcode(naar.get()), naar.get(), bron);
    int paginas = EerstePaginas;
    qint64 stapMs = EersteStapMs;
    int vorigeRest = -1;
    QElapsedTimer totaal;
    totaal.start();
    int rc;
    for (;;) {
        QElapsedTimer stap;
        stap.start();
        rc = sqlite3_backup_step(b, paginas);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_OK && rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
            break;
        if (totaal.elapsed() > qint64(maxSeconden) * 1000) {
            rc = SQLITE_BUSY;
            break;
        }
        if (rc == SQLITE_OK) {
            const qint64 duur = std::max<qint64>(1, stap.elapsed());
            const int rest = sqlite3_backup_remaining(b);
            if (vorigeRest >= 0 && rest > vorigeRest)
                stapMs = std::min(stapMs * 4, LangsteStapMs);
            vorigeRest = rest;
            // As many pages as the last step's speed fits into a step, growing at most eightfold.
            const qint64 passend = qint64(paginas) * stapMs / duur;
            paginas = int(std::clamp<qint64>(std::min<qint64>(passend, qint64(paginas) * 8), 16, 1 << 20));
            const int alles = sqlite3_backup_pagecount(b);
            if (voortgang)
                voortgang(alles - sqlite3_backup_remaining(b), alles);
        }
        // The read lock is free now: a workstation that waits to commit gets its turn.
        QThread::msleep(rc == SQLITE_OK ? 1 : 20);
    }
    sqlite3_backup_finish(b);
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        mislukt(bron, QStringLiteral("het bestand wordt voortdurend gewijzigd of is vergrendeld door een andere werkplek; "
                                     "probeer het later opnieuw"));
    if (rc != SQLITE_DONE)
        sqliteMislukt(rc, nullptr, bron);
    if (const int dicht = sqlite3_close_v2(naar.release()); dicht != SQLITE_OK)
        sqliteMislukt(dicht, nullptr, bron);
    return Momentopname::Gemaakt;
}
