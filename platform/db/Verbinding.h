#pragma once
// One open SQLite database file through Qt SQL's SQLite driver, under a
// connection name of its own. Several workstations may open the same file: a file
// another workstation has locked is waited for, at most the connection's wait time,
// and the connection holds the shared lock of the file's lock file (Bestandsslot.h)
// so that no run replaces the file under it. Every connection knows UNICODE_NOCASE
// and UNICODE_VOUW (UnicodeTekst.h). Failures throw EDAOError with a Dutch sentence
// that names the file (platform/meldingen/Foutvertaling.h); the engine's message is
// its bron().
//
// The wait keeps the window alive: SQLite's busy handler of the connection waits in
// short steps and passes the message loop between them (WachtStap(),
// platform/lus/BerichtenDoorlaten.h), so the window repaints with the busy cursor and
// "Wachten op een andere werkplek ...", and takes no command: its passes only paint,
// and what comes meanwhile waits for the end of the wait (or is dropped when the wait
// runs out). Once a wait has run out on a connection, the rest of that command does
// not wait on it again: the first failure is told, the next ones follow at once. Meanwhile the window's thread is
// inside the waiting statement, and SQLite's connections are not re-entrant (nor, as
// Qt opens them, shared between threads): a statement of the program on that
// connection from a pass, or from the window's thread while a statement of it runs
// beside the loop (NaastDeLus), throws EInvalidOperation (a programming error)
// instead of racing, and a view paints what it holds without reading (VerbindingVrij()).

#include "platform/db/Bestandsslot.h"
#include "platform/db/Fouten.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <memory>

struct sqlite3;

class Verbinding {
public:
    static constexpr int StandaardWachttijdMs = 5000;
    // The page cache a report's read runs with. SQLite's own 2 MB makes a report that
    // sorts a year of invoices spill its sort to temporary files; the cache is taken
    // as pages are read, not up front.
    static constexpr int PaginacacheKiB = 65536;

    // Whether the connection holds the shared lock of its file. Every connection to
    // a bookkeeping does (the default); Geen is for a file nobody else opens (a new
    // or temporary one, the users database) and for a run that holds the file's
    // lock exclusively itself.
    enum class Slot { Gedeeld, Geen };
    // What the file is to the user, for the messages: "de boekhouding ..." or "de database ...".
    enum class Inhoud { Database, Boekhouding };

    explicit Verbinding(QString verbindingsnaam, Inhoud inhoud = Inhoud::Database);
    ~Verbinding();
    Verbinding(const Verbinding &) = delete;
    Verbinding &operator=(const Verbinding &) = delete;

    // Opens an existing file; the file must be an SQLite database that can be read.
    // With maakAan a missing file becomes a new empty database (and no lock is taken).
    // A file whose lock a run holds exclusively (it is being repaired, converted,
    // moved or restored) is refused; without a lock file it opens all the same.
    void open(const QString &bestand, bool maakAan = false);
    void close();
    bool isOpen() const;

    const QString &naam() const { return m_naam; }
    const QString &bestand() const { return m_bestand; }
    QSqlDatabase db() const;
    // How long a statement waits for a lock another workstation holds.
    void setWachttijd(int milliseconden);
    void setSlot(Slot slot) { m_slotSoort = slot; }
    void setInhoud(Inhoud inhoud);
    // The open file as the messages name it.
    Onderwerp onderwerp() const;
    // The lock this connection holds on its file's lock file (none taken: genomen() false).
    Bestandsslot &slot() { return m_slot; }

    // Prepares a statement; throws EDAOError when the SQL does not prepare.
    QSqlQuery bereid(const QString &sql) const;
    // Runs one statement with its parameters bound in order; throws on failure.
    QSqlQuery voerUit(const QString &sql, std::initializer_list<QVariant> parameters = {}) const;
    QSqlQuery voerUit(const QString &sql, const QVariantList &parameters) const;
    // First column of the first row, or an invalid QVariant when there is none.
    QVariant waarde(const QString &sql, std::initializer_list<QVariant> parameters = {}) const;

    bool tabelBestaat(const QString &tabel) const;
    QStringList kolommen(const QString &tabel) const;

    // Writes a compacted copy of the database into another file, which must not exist
    // or be empty.
    void compacteerNaar(const QString &doel) const;

    struct Wachtstaat;

private:
    QString m_naam;
    QString m_bestand;
    Slot m_slotSoort = Slot::Gedeeld;
    Bestandsslot m_slot;
    std::unique_ptr<Wachtstaat> m_wacht;
};

// The wait for another workstation's lock that SQLite's busy handler of a connection
// makes: by the clock, up to the wait time, in short steps that each pass the window's
// loop (`pas`, WachtStap()). Every connection of the program waits so, the report's
// read-only one too, so one action waits the wait time once.
class Slotwacht {
public:
    int wachttijd = Verbinding::StandaardWachttijdMs;
    // One call of the busy handler; `keer` counts the calls for one lock. False once
    // the wait time has run out: the wait is refused (WachtGeweigerd()).
    bool stap(int keer, const std::function<void()> &pas);

private:
    QElapsedTimer m_klok;
};

// A connection name no other connection has: the kind, '-' and a fresh UUID
// ("kopie-3f2a...").
QString UniekeVerbindingsnaam(const QString &soort);

// Prepares a statement on a connection a run holds (Verbinding::bereid for the
// open bookkeeping); throws EDAOError when the SQL does not prepare.
QSqlQuery Bereid(const QSqlDatabase &db, const QString &sql);
// Runs a prepared statement; throws EDAOError (SqlFout) on failure.
void Uitvoeren(QSqlQuery &query);
// The same, the failure naming `wat` (a file attached to the connection).
void Uitvoeren(QSqlQuery &query, const Onderwerp &wat);
// The last error of a query or database as the exception to throw: the Dutch
// sentence naming the file, the engine's text kept for the log.
EDAOError SqlFout(const QSqlQuery &query);
EDAOError SqlFout(const QSqlDatabase &db);
// The file of a connection as the messages name it ("de boekhouding ...").
Onderwerp OnderwerpVan(const QSqlDatabase &db);
// The same for SQLite's handle of a connection, from any thread.
Onderwerp OnderwerpVan(sqlite3 *handvat);

// While it lives, the window's thread may not use the connection: the window's thread
// waits inside a statement of it, or a statement of it runs beside the loop. Made on
// the window's thread before the work starts, so nothing slips in between.
class VerbindingAfgeschermd {
public:
    explicit VerbindingAfgeschermd(sqlite3 *handvat);
    explicit VerbindingAfgeschermd(const QSqlDatabase &db);
    ~VerbindingAfgeschermd();
    VerbindingAfgeschermd(const VerbindingAfgeschermd &) = delete;
    VerbindingAfgeschermd &operator=(const VerbindingAfgeschermd &) = delete;

private:
    sqlite3 *m_handvat;
};
// Whether the calling thread may use the connection now: the window's thread while it
// is not shielded, the work of NaastDeLus while it is. What paints asks this first.
bool VerbindingVrij(const QString &verbindingsnaam);
bool VerbindingVrij(sqlite3 *handvat);
// Throws EInvalidOperation when the calling thread may not use the connection now.
void GebruikControleren(sqlite3 *handvat);
// While it lives, a statement on the calling thread that meets another workstation's
// lock does not wait: it fails at once (EDAOError) and overgeslagen() says so. For
// what a view reads while the window passes its loop: a wait there would stand the
// window still inside its own painting.
class ZonderWachten {
public:
    ZonderWachten();
    ~ZonderWachten();
    ZonderWachten(const ZonderWachten &) = delete;
    ZonderWachten &operator=(const ZonderWachten &) = delete;
    bool overgeslagen() const;

private:
    bool m_vorige;
};
// Runs `werk` on the connection beside the window's thread (NaastDeLus), the
// connection shielded meanwhile.
void NaastDeLusOp(const QSqlDatabase &db, const std::function<void()> &werk);

// A transaction that rolls back unless commit() was called.
class Transactie {
public:
    // Schrijven, the default, takes the write lock at once (BEGIN IMMEDIATE): the run
    // waits for another workstation's write as for any lock, and what it checks at its
    // start cannot change before it writes. Uitgesteld takes no lock before its first
    // statement, for a transaction that only reads: a write after a read in it is
    // refused at once, without a wait, while another workstation writes.
    enum class Slot { Uitgesteld, Schrijven };

    explicit Transactie(const QSqlDatabase &db, Slot slot = Slot::Schrijven);
    explicit Transactie(const Verbinding &verbinding, Slot slot = Slot::Schrijven) : Transactie(verbinding.db(), slot) {}
    ~Transactie();
    Transactie(const Transactie &) = delete;
    Transactie &operator=(const Transactie &) = delete;

    void commit();
    // The same, with the COMMIT run by `uitvoeren`: a run that keeps the window alive
    // has it run beside the window's thread while the window paints (NaastDeLus); the
    // connection is shielded from the window's thread meanwhile.
    void commit(const std::function<void(const std::function<void()> &)> &uitvoeren);
    void rollback();
    bool actief() const { return m_actief; }

private:
    QSqlDatabase m_db;
    bool m_actief = false;
};
