#include "exchange/ArchiefBoekhouding.h"

#include "common/BoekhoudingIdentiteit.h"
#include "common/StandFnk.h"
#include "platform/db/BestandVervangen.h"
#include "platform/db/Fouten.h"
#include "platform/db/Momentopname.h"
#include "platform/db/Verbinding.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/meldingen/Foutvertaling.h"
#include "platform/settings/Instellingen.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The library's words of a failure for the log; the message itself is Dutch.
template <typename F>
auto metLogboek(F &&werk)
{
    try {
        return werk();
    } catch (const ZipFout &fout) {
        if (!fout.detail().isEmpty())
            SchrijfLogboek(fout.melding() + QStringLiteral(" [") + fout.detail() + u']');
        throw;
    }
}

// What comes back from an archive is a bookkeeping of its own, beside the one that
// was archived or in its place: it drops the identity of the bookkeeping it was taken
// from (common/BoekhoudingIdentiteit.h) and gets one at its first opening, so log
// rows kept for that bookkeeping never land in it.
void identiteitLosmaken(const QString &momentopname, const QString &archief)
{
    try {
        Verbinding v(UniekeVerbindingsnaam(QStringLiteral("archief")));
        v.setSlot(Verbinding::Slot::Geen);
        v.open(momentopname);
        IdentiteitVergeten(v.db());
    } catch (const Exception &fout) {
        throw ZipFout(Foutzin(fout.oorzaak(), Onderwerp::archief(archief), Handeling::Aanmaken).tekst, fout.logtekst());
    }
}

} // namespace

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
                          const ZipMeldingen &melding, const std::function<bool()> &gestopt)
{
    const QFileInfo info(bestand);
    if (!info.isFile())
        throw EInOutError(QStringLiteral("Bestand %1 bestaat niet").arg(QDir::toNativeSeparators(bestand)));
    const QString naam = QDir::toNativeSeparators(archief);
    if (QFileInfo::exists(archief) || QFileInfo(archief).isSymLink())
        throw ZipFout(QStringLiteral("Archief %1: het bestand bestaat al").arg(naam));
    if (!QFileInfo(archief).absoluteDir().exists())
        throw ZipFout(QStringLiteral("Archief %1: de map bestaat niet").arg(naam));
    // The snapshot lies beside the archive, where there must be room anyway.
    TijdelijkBestand kopie(archief, 0600);
    if (!kopie.isGemaakt())
        throw ZipFout(VertaalSysteemfout(kopie.foutcode(), Onderwerp::archief(archief), Handeling::Aanmaken).tekst);
    if (melding)
        melding(QStringLiteral("Momentopname van %1").arg(info.fileName()));
    Kopieerbewaking bewaking;
    bewaking.stand = [&](const Kopieerstand &stand) {
        if (!melding)
            return;
        if (stand.wacht)
            melding(WachtTekst());
        else if (stand.totaal > 0)
            melding(QStringLiteral("Momentopname: %1%").arg(qint64(stand.gedaan) * 100 / stand.totaal));
    };
    bewaking.gestopt = gestopt;
    // A snapshot that cannot be written beside the archive is the archive's failure.
    const bool database = MaakMomentopname(bestand, kopie.naam(), Onderwerp::archief(archief), bewaking) == Momentopname::Gemaakt;
    if (database)
        identiteitLosmaken(kopie.naam(), archief);
    const ZipInvoer invoer{database ? kopie.naam() : bestand, info.fileName(), int(ModusVan(bestand))};
    metLogboek([&] { ZipMaken(archief, {invoer}, wachtwoord, melding, gestopt); return 0; });
    return 1;
}

ZipUitkomst BoekhoudingTerugplaatsen(const QString &archief, const QString &map, const QString &wachtwoord,
                                     const ZipMeldingen &melding)
{
    return metLogboek([&] { return ZipUitpakken(archief, map, wachtwoord, melding); });
}

QString TerugplaatsenStatus(const ZipUitkomst &uitkomst)
{
    if (uitkomst.uitgepakt > 0)
        return QStringLiteral("%1 bestand(en) teruggeplaatst").arg(uitkomst.uitgepakt);
    if (uitkomst.bestanden == 0)
        return QStringLiteral("Geen bestand(en) teruggeplaatst; het archief bevat geen bestanden");
    return QStringLiteral("Geen bestand(en) teruggeplaatst; waarschijnlijk bestaan de bestanden al");
}
