#pragma once
// The SQL that a user types into the report generator runs here, on a connection of
// its own that can only read the bookkeeping. The file is opened read-only, and an
// authorizer allows only what a query needs (SELECT, reading columns, a recursive
// common table expression and a list of plain functions); everything else is refused
// while the statement is prepared: writes, schema changes, ATTACH/DETACH (so also
// VACUUM INTO), PRAGMA (also as a table such as pragma_table_info), transactions, and
// loading extensions. The text must be one statement (trailing blanks and ';' allowed)
// that SQLite itself calls read-only.
//
//   AlleenLezenVerbinding v(boekhouding);
//   v.momentopname();
//   auto rijen = v.voerUit(u"SELECT Nummer, Naam FROM Debiteuren ORDER BY Naam"_s);
//
// What a query may cost is bounded: one value at most GrootsteWaarde bytes (SQLite's
// own length limit; printf refuses a wider field at once, BegrensdePrintf.h), at most
// GrootsteAantalRijen rows and GrootsteGeheugen bytes of values, at most GrootsteDuurMs.
//
// A read on the bookkeeping itself keeps other workstations from committing for as
// long as it runs (rollback journal). momentopname() therefore first copies the file
// through SQLite's backup interface in short steps, as the archive does
// (KopieerDatabase, platform/db/Momentopname.h); the query then runs on that private
// copy for as long as it needs, and a commit elsewhere waits at most one step.
//
// While another workstation holds the file, a read (the copy included) waits as a
// connection of the program does: one wait of at most the wait time, which says from
// its start that it waits ("Wachten op een andere werkplek ..." as the status, and
// WachtStap(), so a wait of the window's thread keeps the window alive), and which
// "Annuleren" ends at once.
//
// A refusal throws EDAOError naming the reason ("Alleen lezen is toegestaan: DELETE");
// an error of the engine in the user's query throws EDAOError with the engine's own
// text after "De query is niet correct: "; a failure of the file or the system is
// told in Dutch (VertaalSqliteFout). Columns read from a table take that
// column's kind, so an amount arrives as Currency and a date as QDate; computed
// columns keep SQLite's value.

#include "platform/db/Verbinding.h"
#include "platform/report/Databron.h"

#include <QString>
#include <atomic>
#include <memory>
#include <mutex>

struct sqlite3;
class Voortgang;

// The "Annuleren" of a read that runs on another thread: pressing it interrupts the
// connection that is reading (sqlite3_interrupt) and every later step.
class Stopknop {
public:
    void druk();
    bool ingedrukt() const { return m_ingedrukt.load(); }

    // The connection that reads now; a press interrupts it.
    void koppel(sqlite3 *db);
    void ontkoppel();

private:
    std::atomic<bool> m_ingedrukt{false};
    std::mutex m_slot;
    sqlite3 *m_db = nullptr;
};

class AlleenLezenVerbinding {
public:
    // Opens the file read-only; throws EDAOError when it cannot. `voortgang` and
    // `stop` may be null; both are used from the thread that runs the read.
    explicit AlleenLezenVerbinding(const QString &bestand, Voortgang *voortgang = nullptr, Stopknop *stop = nullptr);
    ~AlleenLezenVerbinding();
    AlleenLezenVerbinding(const AlleenLezenVerbinding &) = delete;
    AlleenLezenVerbinding &operator=(const AlleenLezenVerbinding &) = delete;

    // How long a read waits for another workstation's lock.
    void setWachttijd(int milliseconden) { m_slotwacht.wachttijd = milliseconden; }

    // Copies the bookkeeping into a private temporary database and reads from then on
    // only that copy. Throws EDAOError when the copy cannot be made within
    // GrootsteDuurMs or another workstation holds the file longer than the wait time,
    // EAbort when stopped.
    void momentopname();
    // Runs one read-only statement and returns its rows. Throws EAbort when stopped.
    std::unique_ptr<RijenBron> voerUit(const QString &sql);
    // The statement's column names, after the same checks, without running it.
    QStringList kolommen(const QString &sql);

    static constexpr int GrootsteAantalRijen = 250000;
    static constexpr int GrootsteWaarde = 1000000;
    static constexpr qint64 GrootsteGeheugen = qint64(256) << 20;
    static constexpr qint64 GrootsteDuurMs = 60000;

    // Used by the authorizer while a statement is prepared: the first refusal, which a
    // later one replaces while it only names a write of the schema table.
    QString weigering;
    bool weigeringVoorlopig = false;
    // While only finding out why a statement was refused: nothing is refused then.
    bool alleenOnderzoeken = false;
    // SQLite's busy handler: one step of a wait for another workstation (`keer` counts
    // the calls for one lock); false ends the wait.
    bool wachten(int keer);

private:
    struct Opdracht;
    Opdracht voorbereiden(const QString &sql);
    void inrichten(sqlite3 *db);
    // Throws what an engine result code means for the user's query.
    [[noreturn]] void stapFout(int rc);

    QString m_bestand;
    sqlite3 *m_db = nullptr;
    Voortgang *m_voortgang = nullptr;
    Stopknop *m_stop = nullptr;
    Slotwacht m_slotwacht;
};

// Whether the function may be called from a user's query (case-insensitive).
bool FunctieToegestaan(const QString &naam);
