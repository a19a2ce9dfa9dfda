#pragma once
// Opening, creating, repairing and closing a bookkeeping. The program has at most
// one bookkeeping open, through the connection and tables of TStandJet; opening
// connects, opens the tables, writes "Bestanden geopend" into the file's own log,
// gives empty control records their defaults and resets the current journal batch.
// Closing writes "Bestanden gesloten" into the file being closed before anything
// else happens.
//
// The main window adds what is on screen: it calls BoekhoudingOpenen and then sets
// its caption (BoekhoudingTitel), menus and tab sheets; it installs haken so the tab
// sheet is closed between the closing log line and the closing of the tables.

#include "data/VersieControle.h"

#include <QString>
#include <functional>

struct BoekhoudingHaken {
    // Closes the tab-sheet form: after "Bestanden gesloten" is logged, while the
    // tables are still open.
    std::function<void()> tabbladSluiten;
    // After a bookkeeping has been closed (menus, caption back to BasisTitel).
    std::function<void()> naSluiten;
};
// Installs the main window's hooks; an empty hook does nothing.
void InstalleerBoekhoudingHaken(BoekhoudingHaken haken);

// Opens the bookkeeping (a missing file does nothing); an open one is closed first.
// A bookkeeping without an identity gets one, and a copy made outside the program of
// one that still stands where it was last opened one of its own (a write, that waits
// for another workstation as any write; common/BoekhoudingIdentiteit.h); the log rows
// kept for it are written first. Empty control records are filled in one write
// transaction that looks again under its lock; so is the log that keeps renumbered
// journal lines and payment rows known set up in a file that lacks it
// (platform/db/Rijidentiteit.h).
// All or nothing: when a step fails, whatever was opened is closed again, no
// bookkeeping is open, and EDAOError with the cause is thrown for the exception
// handler to show. Does not run the version gate.
void BoekhoudingOpenen(const QString &bestand);

// The open command after the file was chosen: refuses the empty template
// ("Administratie leeg.mdb kan niet geopend worden"), runs the version gate (the
// bookkeeping that is open stays open while it runs and when it refuses) and opens.
// True when the file is open; the caller then remembers its folder. An opening that
// fails past the gate shows KanNietGeopendMelding (VersieControle.h), the engine's
// text going to the program's error output only.
bool BoekhoudingOpenenMetControle(const QString &bestand, const ConversieTonen &toonConversie = {});
// The same without the template check: the command line's "/B=".
bool BoekhoudingControlerenEnOpenen(const QString &bestand, const ConversieTonen &toonConversie = {});

// The caption of the main window with the open bookkeeping: BasisTitel, two blanks,
// the licence name trimmed and, when the town is not blank, " te " and the town.
// Just the base title while none is open.
QString BoekhoudingTitel(const QString &basisTitel);

// Closes the open bookkeeping (nothing when none is open); always true.
bool BoekhoudingSluiten();

// Whether the file is the empty template by its name, in any letter case and folder.
bool IsLeegSjabloon(const QString &bestand);

// A new bookkeeping as a copy of `bron` under the name `doel`, which must not exist;
// a folder of `doel` that does not exist yet is made. A copy that cannot be made says
// which file or folder and why ("Fout bij kopiëren van bestand. De map
// /home/jan/Boekhoudingen kan niet aangemaakt worden: ..."). A source that is no
// bookkeeping (no database, or without a bookkeeping's tables, as the report database
// beside the template) is refused before anything is copied, naming it and why. So
// is a name that another workstation still has open, or beside which an SQLite
// journal ("-journal", "-wal") of another bookkeeping still stands: the journal would
// be played into the copy. A journal that holds changes belongs to a bookkeeping of
// that name that was renamed or moved: the user is told to put it back under that
// name and open it once, never to delete or move the journal; one with nothing to
// play back, that it may be removed. The copy is a bookkeeping of its own: it drops the
// identity of its source (common/BoekhoudingIdentiteit.h) and gets one at its first
// opening, so the source's kept log rows never land in it. It passes the version
// gate (converted or refused as an opened file would be, only without the
// period-calendar check) and is then opened. A copy that is refused or cannot be
// opened (a disk with room for the copy but not for its first opening: "De
// boekhouding ... kan niet geopend worden: de schijf is vol. ...") is removed again,
// with the folders made for it. True when the new bookkeeping is open.
bool NieuweBoekhouding(const QString &bron, const QString &doel, const ConversieTonen &toonConversie = {});

// Repairs a bookkeeping with the extension ".mdb" (any case; other files are left
// alone without a word): its bytes are kept as the backup "<name>.SAV" (an older
// backup is replaced), the database is compacted into a temporary file which then
// takes the bookkeeping's place, and "Database is gerepareerd" is shown. A backup or
// rename that fails shows "Hernoemen bestand niet gelukt"; so does a file that is
// open elsewhere (its lock file cannot be taken exclusively), naming the file and
// changing nothing. A file the engine cannot
// connect, or a compaction that fails, throws EDAOError and leaves the file as it
// was (after a failed compaction the backup holds the same data). The open
// bookkeeping is closed first; the repaired one is not opened.
void BoekhoudingRepareren(const QString &bestand);
