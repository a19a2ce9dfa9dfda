#pragma once
// A bookkeeping file into a ZIP archive and files back out of one (the dialogs
// "Boekhouding archiveren" and "Boekhouding uit archief terugplaatsen").
//
// Every bookkeeping is archived from a consistent snapshot under its own name, open
// here or not: SQLite's backup interface copies it in short steps, so another
// workstation posting meanwhile never leaves half a transaction in the archive and
// never waits long for its commit; while that workstation holds the file the snapshot
// waits as any connection does, and "Annuleren" stops it. A file that is no SQLite
// database is archived as it is. The archive and its temporaries are readable by
// their owner only.

#include "platform/zip/ZipArchief.h"

#include <QString>

// "QzBackup.zip" in the folder of the last opened bookkeeping (the data folder when
// none was stored).
QString ArchiefStandaardNaam();

// The archive button: both names filled, the archive not there yet, the two
// passwords equal (both empty counts as equal).
bool ArchiverenMogelijk(const QString &bestand, const QString &archief, const QString &wachtwoord1,
                        const QString &wachtwoord2);
// The restore button: the archive exists and a target folder is filled.
bool TerugplaatsenMogelijk(const QString &archief, const QString &map);

// Puts the one file into a new archive; the number of files added. Throws
// EInOutError or EDAOError with a Dutch message (the library's own words go to the log),
// EAbort when `gestopt` asked true ("Annuleren"). The window lives meanwhile; `melding`
// tells how far it is and when it waits for another workstation.
int BoekhoudingArchiveren(const QString &bestand, const QString &archief, const QString &wachtwoord,
                          const ZipMeldingen &melding = {}, const std::function<bool()> &gestopt = {});
// Extracts the archive into the folder (ZipUitpakken); the library's own words of a
// failure go to the log.
ZipUitkomst BoekhoudingTerugplaatsen(const QString &archief, const QString &map, const QString &wachtwoord,
                                     const ZipMeldingen &melding = {});
// The status text after a restore: "2 bestand(en) teruggeplaatst"; when nothing was
// extracted "Geen bestand(en) teruggeplaatst; waarschijnlijk bestaan de bestanden al",
// or "...; het archief bevat geen bestanden" when it holds none.
QString TerugplaatsenStatus(const ZipUitkomst &uitkomst);
