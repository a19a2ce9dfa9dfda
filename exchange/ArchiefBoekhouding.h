#pragma once
// A bookkeeping file into a ZIP archive and files back out of one (the dialogs
// "Boekhouding archiveren" and "Boekhouding uit archief terugplaatsen"). The open
// bookkeeping is archived from a consistent snapshot under its own name, so a
// colleague's write during the archiving never makes a torn copy.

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

// Puts the one file into a new archive; the number of files added. Throws EInOutError.
int BoekhoudingArchiveren(const QString &bestand, const QString &archief, const QString &wachtwoord,
                          const ZipMeldingen &melding = {});
// The status text after a restore: "2 bestand(en) teruggeplaatst", or when nothing
// was extracted "Geen bestand(en) teruggeplaatst; waarschijnlijk bestaan de bestanden al".
QString TerugplaatsenStatus(const ZipUitkomst &uitkomst);
