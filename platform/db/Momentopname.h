#pragma once
// A consistent copy of a bookkeeping another workstation may be writing: SQLite's
// backup interface copies the pages a few at a time, each step under a short read
// lock, so a colleague's commit waits at most one step; a commit that lands between
// two steps makes the copy start over, so the copy always holds whole transactions.
// A file that is no SQLite database is not copied: the caller takes it as it is.
//
//   TijdelijkBestand kopie(archief, 0600);
//   if (MaakMomentopname(u"/data/Boek.mdb"_s, kopie.naam()) == Momentopname::GeenDatabase)
//       ... take the file itself ...

#include <QString>
#include <functional>

enum class Momentopname { Gemaakt, GeenDatabase };

// Copies `bron` into `doel` (a new or empty file). Throws EDAOError with a Dutch
// message naming `bron` when it cannot, also when the file keeps changing for
// longer than `maxSeconden` so that no copy can be finished.
Momentopname MaakMomentopname(const QString &bron, const QString &doel,
                              const std::function<void(int gedaan, int totaal)> &voortgang = {},
                              int maxSeconden = 300);

// True when the file starts as an SQLite database does.
bool IsSqliteBestand(const QString &bestand);
