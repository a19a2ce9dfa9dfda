#include "platform/db/Verbinding.h"

#include "platform/db/DirecteOpdracht.h"
#include "platform/db/Fouten.h"
#include "platform/db/UnicodeTekst.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/meldingen/Foutvertaling.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QSqlError>
#include <QSqlRecord>
#include <QUuid>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <sqlite3.h>
#include <thread>
#include <utility>

namespace {

// Which connections hold a bookkeeping, so their messages say "de boekhouding".
QMutex g_inhoudSlot;
QSet<QString> g_boekhoudingen;
// The open connections by SQLite's handle: their name and file, for a message about a
// statement that runs on any thread (Qt's connections may only be looked up on their own).
struct Handvatgegevens {
    QString naam;
    QString bestand;
    int afgeschermd = 0; // VerbindingAfgeschermd on it
};
QHash<sqlite3 *, Handvatgegevens> g_handvatten;
// Shields that live, on any connection: none is the usual case, checked at once.
std::atomic<int> g_afschermingen{0};

// One step of a wait for another workstation: short, so the window passes its loop
// often enough and the lock is taken soon after it is free.
constexpr int WachtStapMs = 10;

// ZonderWachten on this thread, and whether a statement met a lock under it.
thread_local int t_zonderWachten = 0;
thread_local bool t_overgeslagen = false;

bool isBoekhouding(const QString &verbindingsnaam)
{
    QMutexLocker slot(&g_inhoudSlot);
    return g_boekhoudingen.contains(verbindingsnaam);
}

Onderwerp onderwerpVan(const QString &verbindingsnaam, const QString &bestand)
{
    return isBoekhouding(verbindingsnaam) ? Onderwerp::boekhouding(bestand) : Onderwerp::database(bestand);
}

Onderwerp onderwerpVan(const QSqlDatabase &db)
{
    return onderwerpVan(db.connectionName(), db.databaseName());
}

std::optional<Onderwerp> geregistreerd(sqlite3 *handvat)
{
    QMutexLocker slot(&g_inhoudSlot);
    const auto it = g_handvatten.constFind(handvat);
    if (it == g_handvatten.cend())
        return std::nullopt;
    const bool boekhouding = g_boekhoudingen.contains(it->naam);
    return boekhouding ? Onderwerp::boekhouding(it->bestand) : Onderwerp::database(it->bestand);
}

// A query knows its driver, not its connection: the connection is the one whose
// driver it is.
Onderwerp onderwerpVan(const QSqlQuery &q)
{
    if (const std::optional<Onderwerp> wat = geregistreerd(SqliteHandvatVan(q.driver())))
        return *wat;
    for (const QString &naam : QSqlDatabase::connectionNames()) {
        const QSqlDatabase db = QSqlDatabase::database(naam, false);
        if (db.driver() == q.driver())
            return onderwerpVan(db);
    }
    return Onderwerp::database(QString());
}

EDAOError foutVan(const QSqlError &error, const Onderwerp &wat)
{
    return EDAOError(VertaalSqlFout(error, wat));
}

void bindAll(QSqlQuery &q, const QVariantList &parameters)
{
    for (int i = 0; i < parameters.size(); ++i)
        q.bindValue(i, parameters[i]);
}

// The connection is about to close: off the list, and no busy handler left pointing
// at its Verbinding.
void afmelden(const QSqlDatabase &db)
{
    sqlite3 *handvat = SqliteHandvatVan(db.driver());
    if (!handvat)
        return;
    sqlite3_busy_handler(handvat, nullptr, nullptr);
    QMutexLocker slot(&g_inhoudSlot);
    g_handvatten.remove(handvat);
}

} // namespace

// What the busy handler of one connection keeps.
struct Verbinding::Wachtstaat {
    sqlite3 *handvat = nullptr;
    Slotwacht slot;
    // The command in which a wait on this connection ran out: the rest of it does not
    // wait again.
    std::optional<quint64> opgegevenIn;

    // SQLite calls this while another workstation holds the lock the statement needs
    // (`keer` counts the calls for the one lock); 0 ends the wait, with SQLITE_BUSY.
    static int wacht(void *gegevens, int keer)
    {
        if (t_zonderWachten > 0) {
            t_overgeslagen = true;
            return 0;
        }
        auto *w = static_cast<Wachtstaat *>(gegevens);
        sqlite3 *handvat = w->handvat;
        const bool venster = OpVensterdraad();
        if (keer == 0 && venster && w->opgegevenIn == Opdrachtnummer())
            return 0;
        const bool verder = w->slot.stap(keer, [handvat] {
            const VerbindingAfgeschermd wacht(handvat);
            WachtStap();
        });
        if (!verder && venster)
            w->opgegevenIn = Opdrachtnummer();
        return verder ? 1 : 0;
    }
};

bool Slotwacht::stap(int keer, const std::function<void()> &pas)
{
    if (keer == 0)
        m_klok.start();
    const qint64 over = wachttijd - m_klok.elapsed();
    if (over <= 0) {
        WachtGeweigerd();
        return false;
    }
    pas();
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min<qint64>(over, WachtStapMs)));
    return true;
}

ZonderWachten::ZonderWachten() : m_vorige(std::exchange(t_overgeslagen, false))
{
    ++t_zonderWachten;
}

ZonderWachten::~ZonderWachten()
{
    --t_zonderWachten;
    t_overgeslagen = m_vorige || t_overgeslagen;
}

bool ZonderWachten::overgeslagen() const
{
    return t_overgeslagen;
}

QString UniekeVerbindingsnaam(const QString &soort)
{
    return soort + u'-' + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

Verbinding::Verbinding(QString verbindingsnaam, Inhoud inhoud)
    : m_naam(std::move(verbindingsnaam)), m_wacht(std::make_unique<Wachtstaat>())
{
    setInhoud(inhoud);
}

void Verbinding::setWachttijd(int milliseconden)
{
    m_wacht->slot.wachttijd = milliseconden;
}

Verbinding::~Verbinding()
{
    close();
    setInhoud(Inhoud::Database);
}

void Verbinding::setInhoud(Inhoud inhoud)
{
    QMutexLocker slot(&g_inhoudSlot);
    if (inhoud == Inhoud::Boekhouding)
        g_boekhoudingen.insert(m_naam);
    else
        g_boekhoudingen.remove(m_naam);
}

Onderwerp Verbinding::onderwerp() const
{
    return onderwerpVan(m_naam, m_bestand);
}

void Verbinding::open(const QString &bestand, bool maakAan)
{
    close();
    const QFileInfo info(bestand);
    const Onderwerp wat = onderwerpVan(m_naam, bestand);
    if (!maakAan && !info.isFile())
        throw EDAOError(Foutzin(info.isDir() ? Foutsoort::IsMap : Foutsoort::Ontbreekt, wat, Handeling::Openen));
    if (m_slotSoort == Slot::Gedeeld && !maakAan && m_slot.neemGedeeld(bestand) == Bestandsslot::Uitkomst::InGebruik)
        throw EDAOError(QStringLiteral("Bestand %1 wordt op dit moment gerepareerd, geconverteerd of verplaatst").arg(bestand));
    std::optional<EDAOError> fout;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_naam);
        db.setDatabaseName(bestand);
        if (!db.open()) {
            fout = foutVan(db.lastError(), wat);
        } else {
            // Before the first statement: SQLite's own busy timeout would wait with the window standing still.
            sqlite3 *handvat = SqliteHandvatVan(db.driver());
            m_wacht->handvat = handvat;
            sqlite3_busy_handler(handvat, &Wachtstaat::wacht, m_wacht.get());
            m_wacht->opgegevenIn.reset();
            {
                QMutexLocker slot(&g_inhoudSlot);
                g_handvatten.insert(handvat, Handvatgegevens{m_naam, bestand});
            }
            // The driver opens anything; a real read tells a database from another file,
            // and waits out a lock held by another workstation.
            QSqlQuery probe(db);
            if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
                fout = foutVan(probe.lastError(), wat);
            } else {
                try {
                    UnicodeRegistreren(db);
                } catch (const EDAOError &e) {
                    fout = e;
                }
            }
        }
        if (fout && db.isOpen()) {
            afmelden(db);
            db.close();
        }
    }
    if (fout) {
        QSqlDatabase::removeDatabase(m_naam);
        m_slot.vrijgeven();
        throw *fout;
    }
    m_bestand = bestand;
}

void Verbinding::close()
{
    if (QSqlDatabase::contains(m_naam)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_naam, false);
            if (db.isOpen()) {
                afmelden(db);
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(m_naam);
    }
    // Only once the database is closed may a run replace the file.
    m_slot.vrijgeven();
    m_bestand.clear();
}

bool Verbinding::isOpen() const
{
    return QSqlDatabase::contains(m_naam) && QSqlDatabase::database(m_naam, false).isOpen();
}

QSqlDatabase Verbinding::db() const
{
    return QSqlDatabase::database(m_naam, false);
}

QSqlQuery Verbinding::bereid(const QString &sql) const
{
    return Bereid(db(), sql);
}

namespace {

// Throws when the connection is not the caller's now (a wait or work beside the loop
// holds it); on the window's thread with nothing held that needs no look-up.
void magGebruiken(const QSqlDriver *driver)
{
    if (g_afschermingen.load() != 0 || !OpVensterdraad())
        GebruikControleren(SqliteHandvatVan(driver));
}

} // namespace

QSqlQuery Bereid(const QSqlDatabase &db, const QString &sql)
{
    magGebruiken(db.driver());
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw foutVan(q.lastError(), onderwerpVan(db));
    return q;
}

QSqlQuery Verbinding::voerUit(const QString &sql, std::initializer_list<QVariant> parameters) const
{
    return voerUit(sql, QVariantList(parameters));
}

QSqlQuery Verbinding::voerUit(const QString &sql, const QVariantList &parameters) const
{
    QSqlQuery q = bereid(sql);
    bindAll(q, parameters);
    Uitvoeren(q);
    return q;
}

QVariant Verbinding::waarde(const QString &sql, std::initializer_list<QVariant> parameters) const
{
    QSqlQuery q = voerUit(sql, parameters);
    if (q.next())
        return q.value(0);
    return QVariant();
}

bool Verbinding::tabelBestaat(const QString &tabel) const
{
    return waarde(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"),
                  {tabel})
               .toInt()
        > 0;
}

QStringList Verbinding::kolommen(const QString &tabel) const
{
    QStringList namen;
    const QSqlRecord rec = db().record(tabel);
    for (int i = 0; i < rec.count(); ++i)
        namen << rec.fieldName(i);
    return namen;
}

void Verbinding::compacteerNaar(const QString &doel) const
{
    // SQLite writes into an empty file as into a new one (a temporary made ready for it).
    const QFileInfo info(doel);
    if (info.exists() && (!info.isFile() || info.size() > 0))
        throw EDAOError(Foutzin(Foutsoort::BestaatAl, Onderwerp::database(doel), Handeling::Aanmaken));
    voerUit(QStringLiteral("VACUUM INTO ?"), {doel});
}

void Uitvoeren(QSqlQuery &query)
{
    magGebruiken(query.driver());
    if (!query.exec())
        throw SqlFout(query);
}

void Uitvoeren(QSqlQuery &query, const Onderwerp &wat)
{
    magGebruiken(query.driver());
    if (!query.exec())
        throw foutVan(query.lastError(), wat);
}

EDAOError SqlFout(const QSqlQuery &query)
{
    return foutVan(query.lastError(), onderwerpVan(query));
}

Onderwerp OnderwerpVan(const QSqlDatabase &db)
{
    return onderwerpVan(db);
}

Onderwerp OnderwerpVan(sqlite3 *handvat)
{
    if (const std::optional<Onderwerp> wat = geregistreerd(handvat))
        return *wat;
    const char *bestand = handvat ? sqlite3_db_filename(handvat, "main") : nullptr;
    return Onderwerp::database(QString::fromUtf8(bestand ? bestand : ""));
}

VerbindingAfgeschermd::VerbindingAfgeschermd(sqlite3 *handvat) : m_handvat(handvat)
{
    QMutexLocker slot(&g_inhoudSlot);
    const auto it = g_handvatten.find(m_handvat);
    if (it == g_handvatten.end()) {
        m_handvat = nullptr;
        return;
    }
    ++it->afgeschermd;
    ++g_afschermingen;
}

VerbindingAfgeschermd::VerbindingAfgeschermd(const QSqlDatabase &db) : VerbindingAfgeschermd(SqliteHandvatVan(db.driver()))
{
}

VerbindingAfgeschermd::~VerbindingAfgeschermd()
{
    if (!m_handvat)
        return;
    QMutexLocker slot(&g_inhoudSlot);
    const auto it = g_handvatten.find(m_handvat);
    if (it != g_handvatten.end())
        --it->afgeschermd;
    --g_afschermingen;
}

bool VerbindingVrij(sqlite3 *handvat)
{
    if (!QCoreApplication::instance())
        return true;
    const bool venster = OpVensterdraad();
    if (venster && g_afschermingen.load() == 0)
        return true;
    QMutexLocker slot(&g_inhoudSlot);
    const auto it = g_handvatten.constFind(handvat);
    // A connection of no Verbinding (a test's own) is nobody else's.
    if (it == g_handvatten.cend())
        return true;
    return venster ? it->afgeschermd == 0 : NaastDeLusDraad() && it->afgeschermd > 0;
}

bool VerbindingVrij(const QString &verbindingsnaam)
{
    if (OpVensterdraad() && g_afschermingen.load() == 0)
        return true;
    sqlite3 *handvat = nullptr;
    {
        QMutexLocker slot(&g_inhoudSlot);
        for (auto it = g_handvatten.cbegin(); it != g_handvatten.cend(); ++it) {
            if (it->naam == verbindingsnaam)
                handvat = it.key();
        }
    }
    return !handvat || VerbindingVrij(handvat);
}

void GebruikControleren(sqlite3 *handvat)
{
    if (VerbindingVrij(handvat))
        return;
    throw EInvalidOperation(QStringLiteral("Programmafout: %1 wordt gebruikt terwijl het venster wacht op een opdracht "
                                           "ervan of terwijl die naast het venster loopt")
                                .arg(OnderwerpVan(handvat).naam()));
}

void NaastDeLusOp(const QSqlDatabase &db, const std::function<void()> &werk)
{
    const VerbindingAfgeschermd afgeschermd(db);
    NaastDeLus(werk);
}

EDAOError SqlFout(const QSqlDatabase &db)
{
    return foutVan(db.lastError(), onderwerpVan(db));
}

Transactie::Transactie(const QSqlDatabase &db, Slot slot) : m_db(db)
{
    GebruikControleren(SqliteHandvatVan(m_db.driver()));
    if (slot == Slot::Schrijven) {
        // The driver's commit and rollback are plain COMMIT and ROLLBACK, so they end this one too.
        QSqlQuery begin(m_db);
        if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
            throw foutVan(begin.lastError(), onderwerpVan(m_db));
    } else if (!m_db.transaction()) {
        throw SqlFout(m_db);
    }
    m_actief = true;
}

Transactie::~Transactie()
{
    if (m_actief)
        m_db.rollback();
}

void Transactie::commit()
{
    if (!m_actief)
        return;
    GebruikControleren(SqliteHandvatVan(m_db.driver()));
    if (!m_db.commit()) {
        const EDAOError fout = SqlFout(m_db);
        m_db.rollback();
        m_actief = false;
        throw fout;
    }
    m_actief = false;
}

void Transactie::commit(const std::function<void(const std::function<void()> &)> &uitvoeren)
{
    if (!m_actief)
        return;
    sqlite3 *handvat = SqliteHandvat(m_db);
    GebruikControleren(handvat);
    std::optional<EDAOError> fout;
    const VerbindingAfgeschermd afgeschermd(handvat);
    uitvoeren([&] {
        if (sqlite3_exec(handvat, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            fout = SqliteFout(handvat);
    });
    if (fout) {
        m_db.rollback();
        m_actief = false;
        throw *fout;
    }
    m_actief = false;
}

void Transactie::rollback()
{
    if (!m_actief)
        return;
    GebruikControleren(SqliteHandvatVan(m_db.driver()));
    m_actief = false;
    m_db.rollback();
}
