#pragma once
// Replacing or placing a file safely: the new file is written beside the target
// under a temporary name and renamed into place only when complete, so at every
// moment the target's name holds one whole file (the old one or the new one).

#include <QString>

// A name for a new file in the same folder as `bestand` that does not exist yet
// ("Boek.mdb" gives e.g. "Boek.mdb.3f9a2c1e.tmp").
QString TijdelijkeNaamNaast(const QString &bestand);
// The file such a temporary name stands in for ("Boek.mdb.3f9a2c1e.tmp" gives
// "Boek.mdb"); any other name as it is. Messages name the file, never its stand-in.
QString ZonderTijdelijkeNaam(const QString &bestand);

// Renames `nieuw` to `doel` in one step, replacing `doel` when it exists. False (with
// the system's reason in `fout`) when that is not possible; both files are then as
// they were.
bool VervangBestand(const QString &nieuw, const QString &doel, QString *fout = nullptr);

// Copies `bron` to `doel` through a temporary name beside `doel`, replacing an
// existing `doel` only when the copy is complete. False when the copy fails; `doel`
// is then as it was.
bool KopieerBestandOver(const QString &bron, const QString &doel, QString *fout = nullptr);

// Copies `bron` to a new file `doel` the same way, but never over an existing file,
// also not one that appeared while copying: then false, and that file stays. The
// copy is on disk before it gets its name, with the permissions and modification
// time of `bron`.
bool KopieerBestandNieuw(const QString &bron, const QString &doel, QString *fout = nullptr);
