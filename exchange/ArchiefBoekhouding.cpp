#include "exchange/ArchiefBoekhouding.h"

#include "common/HoofdSchermStatus.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/Fouten.h"
#include "platform/db/Verbinding.h"
#include "platform/settings/Instellingen.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

QString ArchiefStandaardNaam()
{
    QString map = Instellingen().DirectoryLezen();
    if (map.isEmpty() || !QFileInfo(map).isDir())
        map = Instellingen::DataDirectory();
    if (!map.endsWith(u'/'))
        map += u'/';
    return map + QStringLiteral("QzBackup.zip");
}

bool ArchiverenMogelijk(const QString &bestand, const QString &archief, const QString &wachtwoord1,
                        const QString &wachtwoord2)
{
    return !bestand.isEmpty() && !archief.isEmpty() && !QFileInfo::exists(archief) && wachtwoord1 == wachtwoord2;
}

bool TerugplaatsenMogelijk(const QString &archief, const QString &map)
{
    return !archief.isEmpty() && QFileInfo(archief).isFile() && !map.isEmpty();
}

int BoekhoudingArchiveren(const QString &bestand, const QString &archief, const QString &wachtwoord,
                          const ZipMeldingen &melding)
{
    const QFileInfo info(bestand);
    if (!info.isFile())
        throw EInOutError(QStringLiteral("Bestand %1 bestaat niet").arg(QDir::toNativeSeparators(bestand)));
    const QString open = Hoofdscherm().HuidigeBoekhouding;
    if (Hoofdscherm().BoekhoudingOpen && !open.isEmpty() && QFileInfo(open).canonicalFilePath() == info.canonicalFilePath()) {
        QTemporaryDir tijdelijk;
        if (!tijdelijk.isValid())
            throw EInOutError(QStringLiteral("Er kan geen tijdelijke map worden gemaakt"));
        const QString kopie = tijdelijk.filePath(info.fileName());
        if (melding)
            melding(QStringLiteral("Momentopname van de geopende boekhouding"));
        Boekhouding().compacteerNaar(kopie);
        ZipMaken(archief, {{kopie, info.fileName()}}, wachtwoord, melding);
        return 1;
    }
    ZipMaken(archief, {{bestand, info.fileName()}}, wachtwoord, melding);
    return 1;
}

QString TerugplaatsenStatus(const ZipUitkomst &uitkomst)
{
    if (uitkomst.uitgepakt == 0)
        return QStringLiteral("Geen bestand(en) teruggeplaatst; waarschijnlijk bestaan de bestanden al");
    return QStringLiteral("%1 bestand(en) teruggeplaatst").arg(uitkomst.uitgepakt);
}
