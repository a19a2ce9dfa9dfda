#pragma once
// What SQLite left beside a database file: its rollback journal ("-journal") or its
// write-ahead log ("-wal", with its index "-shm"). A journal that holds changes (a
// "hot" journal) is part of its database: the next opening of a file of that name
// plays it back, undoing a write that was cut off (a rollback journal holds the
// pages as they were) or bringing home transactions that committed (a log holds the
// new pages). Deleted or moved away, the database it belongs to stays half written;
// played into another file of that name, it damages that one. Only a journal with
// nothing to play back may go.
//
// Told from the files as SQLite tells them (its file format and its locks):
// - a rollback journal holds changes when its header is whole (the magic number; a
//   journal that was never synced or was committed in PERSIST mode starts with
//   zeros), a page record of it passes its checksum, and any super-journal it names
//   (a transaction over attached databases) still exists; while another connection
//   holds the database's RESERVED lock the journal is that connection's write, in
//   use and not left over;
// - a write-ahead log holds changes when a frame that ends a transaction carries
//   the log's salts and passes the running checksum; frames of a transaction that
//   never committed are not played back. While a connection has the database open
//   it holds a lock in the index (-shm): in use.
//
// Example: a program killed while it rewrote 3,000 accounts leaves Boek.mdb-journal
// with the old pages. Boek.mdb renamed "Boek 2024.mdb" and the journal deleted, most
// accounts stay half rewritten and the file fails its integrity check; put back as
// Boek.mdb and opened once, the journal is played back and the file is whole.

#include <QString>

struct Journaal {
    enum class Staat {
        Geen,        // nothing beside the file
        Leeg,        // left over, with nothing to play back: may be removed
        Wijzigingen, // left over, with changes to play back: never to be removed or moved
        InGebruik,   // the journal of a connection that has the database open now
    };
    Staat staat = Staat::Geen;
    QString pad; // the journal's path; empty with Geen
};

// What stands beside `bestand`: "-journal" and "-wal", with `metIndex` also "-shm"
// (a lone index holds nothing to play back; its locks say whether a connection has
// the database open). Of several, the one that weighs most (in use, then changes,
// then nothing to play back). A journal that cannot be read counts as holding
// changes.
Journaal JournaalNaastBekijken(const QString &bestand, bool metIndex = false);

// Why a name is not free, said to the user after the run's own words ("De boekhouding
// X kan niet aangemaakt worden: "): what the journal beside it holds and what to do,
// for a file `bestand` that is not there. For a journal with changes: put back the
// bookkeeping it belongs to under that name and open it once, never delete or move it.
QString JournaalNaastNaam(const Journaal &journaal, const QString &bestand);
// The same for a bookkeeping `bestand` that stands beside its journal (a run that
// would move or replace it): open it once first.
QString JournaalNaastBoekhouding(const Journaal &journaal, const QString &bestand);
