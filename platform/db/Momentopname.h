#pragma once
// A consistent copy of a bookkeeping another workstation may be writing: SQLite's
// backup interface copies the pages a few at a time, each step under a short read
// lock, so a colleague's commit waits at most one step; a commit that lands between
// two steps makes the copy start over, so the copy always holds whole transactions.
// A file that is no SQLite database is not copied: the caller takes it as it is.
// The archive and the report generator both copy this way (KopieerDatabase).
//
// While another workstation holds the file (its commit, or its lock while it
// writes), the copy waits as any connection does: at most the wait time at a stretch,
// and then it ends with the Dutch sentence that another workstation is busy with the
// bookkeeping. The whole copy ends after its longest time when a file that keeps
// changing never lets it finish. "Annuleren" stops it between two steps.
//
//   TijdelijkBestand kopie(archief, 0600);
//   Kopieerbewaking bewaking;
//   bewaking.gestopt = [&] { return annuleren; };
//   if (MaakMomentopname(u"/data/Boek.mdb"_s, kopie.naam(), Onderwerp::archief(archief), bewaking)
//           == Momentopname::GeenDatabase)
//       ... take the file itself ...

#include "platform/db/Verbinding.h"
#include "platform/meldingen/Foutvertaling.h"

#include <QString>
#include <functional>

struct sqlite3;

enum class Momentopname { Gemaakt, GeenDatabase };

// Where a copy stands: pages done of all, and whether it waits for another workstation now.
struct Kopieerstand {
    int gedaan = 0;
    int totaal = 0;
    bool wacht = false;
};

struct Kopieerbewaking {
    // The longest the copy waits at a stretch while another workstation holds the file.
    int wachttijdMs = Verbinding::StandaardWachttijdMs;
    // The longest the whole copy may take, starting over included.
    qint64 grootsteDuurMs = 300000;
    // After each step and while it waits.
    std::function<void(const Kopieerstand &)> stand;
    // "Annuleren": the copy stops with EAbort.
    std::function<bool()> gestopt;
};

// Copies the open database `van` into the open, empty database `naar`. The copy does
// the waiting for another workstation itself: `van` keeps no busy handler of its own.
// The messages name `bron` when the source cannot be read (held by another
// workstation, damaged, changing all the time) and `doel` with `doelHandeling` when
// the copy cannot be written (a full disk: the archive the copy is made for). Throws
// EDAOError, or EAbort when stopped. Runs on the calling thread, which the callbacks
// are called on.
void KopieerDatabase(sqlite3 *van, sqlite3 *naar, const Onderwerp &bron, const Onderwerp &doel, Handeling doelHandeling,
                     const Kopieerbewaking &bewaking);

// Copies the file `bron` into `doel` (a new or empty file), which the messages call
// `doelNaam` (the archive it is made for: "Het archief ... kan niet aangemaakt worden:
// de schijf is vol."). On the window's thread the copy runs beside it (NaastDeLus):
// the window lives, says when it waits for another workstation (WachtStap), and
// `bewaking.stand` is called on the window's thread between its passes.
Momentopname MaakMomentopname(const QString &bron, const QString &doel, const Onderwerp &doelNaam,
                              const Kopieerbewaking &bewaking = {});

// True when the file starts as an SQLite database does.
bool IsSqliteBestand(const QString &bestand);
