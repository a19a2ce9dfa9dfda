#include "platform/db/Momentopname.h"

#include "platform/db/Bestandsslot.h"
#include "platform/db/Fouten.h"
#include "platform/lus/BerichtenDoorlaten.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <sqlite3.h>

namespace {

struct DbSluiter {
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
using DbPtr = std::unique_ptr<sqlite3, DbSluiter>;

struct BackupAfsluiter {
    void operator()(sqlite3_backup *b) const { sqlite3_backup_finish(b); }
};

// Pages per step start here and follow the time a step takes, so each read lock
// lasts a few tens of milliseconds whatever the disk. Each time a commit between two
// steps makes the copy start over, a step may take four times as long (at most a
// second, well within the time a workstation waits for a lock), so a file that is
// written often is copied too.
constexpr int EerstePaginas = 256;
constexpr qint64 EersteStapMs = 40;
constexpr qint64 LangsteStapMs = 1000;
// While another workstation holds the file: a short sleep before the next try.
constexpr int WachtStapMs = 10;

bool bezet(int rc)
{
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

// A failure of writing the copy rather than of reading the source: the disk of the
// copy is full or refuses to be written.
bool doelFout(int rc)
{
    switch (rc & 0xff) {
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        return true;
    case SQLITE_IOERR:
        return rc != SQLITE_IOERR_READ && rc != SQLITE_IOERR_SHORT_READ;
    default:
        return false;
    }
}

} // namespace

bool IsSqliteBestand(const QString &bestand)
{
    QFile f(bestand);
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3", 16);
}

void KopieerDatabase(sqlite3 *van, sqlite3 *naar, const Onderwerp &bron, const Onderwerp &doel, Handeling doelHandeling,
                     const Kopieerbewaking &bewaking)
{
    const auto mislukt = [&](int rc) -> EDAOError {
        if (doelFout(rc)) {
            const Foutvertaling f = VertaalSqliteFout(rc, QString::fromUtf8(sqlite3_errmsg(naar)), doel);
            return EDAOError(Foutzin(f.oorzaak, doel, doelHandeling, f.bron));
        }
        return EDAOError(VertaalSqliteFout(rc, QString::fromUtf8(sqlite3_errmsg(van)), bron));
    };
    // The copy does its own waiting below, one wait that tells from its start that it
    // waits; a busy handler of the source's own would first wait unseen.
    sqlite3_busy_handler(van, nullptr, nullptr);
    // The copy is thrown away on any failure: no journal beside it.
    sqlite3_exec(naar, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    std::unique_ptr<sqlite3_backup, BackupAfsluiter> b(sqlite3_backup_init(naar, "main", van, "main"));
    if (!b)
        throw mislukt(sqlite3_extended_errcode(naar));
    const auto melden = [&](bool wacht) {
        if (bewaking.stand) {
            const int alles = sqlite3_backup_pagecount(b.get());
            bewaking.stand(Kopieerstand{alles - sqlite3_backup_remaining(b.get()), alles, wacht});
        }
    };
    int paginas = EerstePaginas;
    qint64 stapMs = EersteStapMs;
    int vorigeRest = -1;
    QElapsedTimer totaal;
    totaal.start();
    std::optional<QElapsedTimer> bezetSinds;
    for (;;) {
        if (bewaking.gestopt && bewaking.gestopt())
            throw EAbort(QString());
        QElapsedTimer stap;
        stap.start();
        const int rc = sqlite3_backup_step(b.get(), paginas);
        if (rc == SQLITE_DONE)
            break;
        if (bezet(rc)) {
            // Another workstation writes: waited for as a connection waits, at most its wait time.
            if (!bezetSinds) {
                bezetSinds.emplace();
                bezetSinds->start();
            }
            if (bezetSinds->elapsed() >= bewaking.wachttijdMs)
                throw EDAOError(VertaalSqliteFout(rc, QString::fromUtf8(sqlite3_errstr(rc)), bron));
            melden(true);
            WachtStap();
            QThread::msleep(WachtStapMs);
            continue;
        }
        if (rc != SQLITE_OK)
            throw mislukt(rc);
        if (bezetSinds) {
            bezetSinds.reset();
            melden(false);
        }
        if (totaal.elapsed() > bewaking.grootsteDuurMs)
            throw EDAOError(QStringLiteral("Van %1 kan na %2 seconden geen momentopname worden gemaakt: een andere werkplek "
                                           "wijzigt haar steeds. Probeer het later opnieuw.")
                                .arg(bron.naam())
                                .arg(bewaking.grootsteDuurMs / 1000));
        const qint64 duur = std::max<qint64>(1, stap.elapsed());
        const int rest = sqlite3_backup_remaining(b.get());
        if (vorigeRest >= 0 && rest > vorigeRest)
            stapMs = std::min(stapMs * 4, LangsteStapMs);
        vorigeRest = rest;
        // As many pages as the last step's speed fits into a step, growing at most eightfold.
        const qint64 passend = qint64(paginas) * stapMs / duur;
        paginas = int(std::clamp<qint64>(std::min<qint64>(passend, qint64(paginas) * 8), 16, 1 << 20));
        melden(false);
        // The read lock is free now: a workstation that waits to commit gets its turn.
        QThread::msleep(1);
    }
    if (const int einde = sqlite3_backup_finish(b.release()); einde != SQLITE_OK)
        throw mislukt(einde);
}

Momentopname MaakMomentopname(const QString &bron, const QString &doel, const Onderwerp &doelNaam,
                              const Kopieerbewaking &bewaking)
{
    if (!IsSqliteBestand(bron))
        return Momentopname::GeenDatabase;
    const Onderwerp boekhouding = Onderwerp::boekhouding(bron);
    // As every connection: no run replaces the file while it is read.
    Bestandsslot slot;
    if (slot.neemGedeeld(bron) == Bestandsslot::Uitkomst::InGebruik)
        throw EDAOError(QStringLiteral("Van %1 kan geen momentopname worden gemaakt: het bestand wordt op dit moment "
                                       "gerepareerd, geconverteerd, verplaatst of teruggeplaatst")
                            .arg(boekhouding.naam()));
    const auto openen = [](const QString &bestand, int vlaggen, const Onderwerp &wat, Handeling handeling) {
        sqlite3 *db = nullptr;
        const int rc = sqlite3_open_v2(QFile::encodeName(bestand).constData(), &db, vlaggen, nullptr);
        DbPtr uit(db);
        if (rc != SQLITE_OK) {
            const Foutvertaling f = VertaalSqliteFout(rc, QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)), wat);
            throw EDAOError(handeling == Handeling::Gebruiken ? f : Foutzin(f.oorzaak, wat, handeling, f.bron));
        }
        return uit;
    };
    // Read-write where it can, so a journal a crash left is rolled back first, as any
    // workstation opening the file would.
    DbPtr van = openen(bron, SQLITE_OPEN_READWRITE, boekhouding, Handeling::Gebruiken);
    DbPtr naar = openen(doel, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, doelNaam, Handeling::Aanmaken);

    // The steps run beside the window's thread; what they report is shown between its passes.
    std::mutex slotStand;
    std::optional<Kopieerstand> nieuw;
    Kopieerbewaking naast = bewaking;
    if (bewaking.stand) {
        naast.stand = [&](const Kopieerstand &stand) {
            const std::lock_guard<std::mutex> s(slotStand);
            nieuw = stand;
        };
    }
    const auto tonen = [&] {
        std::optional<Kopieerstand> stand;
        {
            const std::lock_guard<std::mutex> s(slotStand);
            stand.swap(nieuw);
        }
        if (stand && bewaking.stand)
            bewaking.stand(*stand);
    };
    NaastDeLusMetTussendoor(
        [&] { KopieerDatabase(van.get(), naar.get(), boekhouding, doelNaam, Handeling::Aanmaken, naast); }, tonen);
    if (const int dicht = sqlite3_close_v2(naar.release()); dicht != SQLITE_OK)
        throw EDAOError(Foutzin(VertaalSqliteFout(dicht, QString::fromUtf8(sqlite3_errstr(dicht)), doelNaam).oorzaak, doelNaam,
                                Handeling::Aanmaken));
    return Momentopname::Gemaakt;
}
