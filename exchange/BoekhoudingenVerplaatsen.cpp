#include "exchange/BoekhoudingenVerplaatsen.h"

#include "common/HoofdSchermStatus.h"
#include "common/StandFnk.h"
#include "common/Voortgang.h"
#include "platform/db/BestandVervangen.h"
#include "platform/db/Bestandsslot.h"
#include "platform/db/Journaalbestand.h"
#include "platform/meldingen/MeldingAfhandeling.h"
#include "platform/settings/Instellingen.h"

#include <QDir>
#include <QFileInfo>

namespace {

QStringList bestanden(const QDir &map, const QString &patroon, bool zonderSjabloon)
{
    QStringList uit;
    for (const QFileInfo &f : map.entryInfoList({patroon}, QDir::Files, QDir::Name)) {
        if (zonderSjabloon && f.fileName().compare(QLatin1String("Administratie leeg.mdb"), Qt::CaseInsensitive) == 0)
            continue;
        uit << f.absoluteFilePath();
    }
    return uit;
}

bool isOpenBoekhouding(const QString &bestand)
{
    const QString open = Hoofdscherm().HuidigeBoekhouding;
    return Hoofdscherm().BoekhoudingOpen && !open.isEmpty()
        && QFileInfo(open).canonicalFilePath() == QFileInfo(bestand).canonicalFilePath();
}

// Why the file stays where it is, or empty when it may go. A journal beside it is
// that of a write running now, or holds what the file needs to be whole (it must
// not be parted from it), or holds nothing more and may be removed by the user.
QString blijftStaan(const QString &bestand)
{
    const QString naam = QDir::toNativeSeparators(bestand);
    const QString inGebruik = QStringLiteral("Bestand %1 is in gebruik en wordt niet verplaatst").arg(naam);
    if (isOpenBoekhouding(bestand))
        return inGebruik;
    const Journaal journaal = JournaalNaastBekijken(bestand);
    switch (journaal.staat) {
    case Journaal::Staat::Geen:
        return QString();
    case Journaal::Staat::InGebruik:
        return inGebruik;
    case Journaal::Staat::Leeg:
    case Journaal::Staat::Wijzigingen:
        break;
    }
    return QStringLiteral("Bestand %1 wordt niet verplaatst: ").arg(naam) + JournaalNaastBoekhouding(journaal, bestand);
}

// Why the file may not take its name in the target folder, or empty when it may. A
// journal beside that name is SQLite's of another bookkeeping that stood there (renamed
// or moved since): the next opening would play it into this one, and the other, put
// back, would stay half written. Told as "Boekhouding Nieuw" tells it. A file of that
// name stands in the way on its own, as the copy says.
QString naamBezet(const QString &bron, const QString &doel)
{
    if (QFileInfo::exists(doel) || QFileInfo(doel).isSymLink())
        return QString();
    const Journaal journaal = JournaalNaastBekijken(doel);
    if (journaal.staat == Journaal::Staat::Geen)
        return QString();
    return QStringLiteral("Bestand %1 wordt niet verplaatst naar %2: ")
               .arg(QDir::toNativeSeparators(bron), QDir::toNativeSeparators(doel))
        + JournaalNaastNaam(journaal, doel);
}

// A bookkeeping is moved under its exclusive lock, so no workstation has it open
// (or opens it) between the copy and the rename of the source.
int verplaats(const QStringList &lijst, const QDir &naar, bool metSlot, Voortgang *voortgang)
{
    int aantal = 0;
    for (const QString &bron : lijst) {
        if (!QFileInfo::exists(bron))
            continue;
        const QString naam = QDir::toNativeSeparators(bron);
        if (voortgang)
            voortgang->status(QStringLiteral("Bestand verplaatsen: ") + naam);
        const QString doel = naar.absoluteFilePath(QFileInfo(bron).fileName());
        QString reden = blijftStaan(bron);
        if (reden.isEmpty())
            reden = naamBezet(bron, doel);
        if (!reden.isEmpty()) {
            ToonMelding(reden);
            continue;
        }
        const QString slotbestand = metSlot ? Bestandsslot::Slotbestand(bron) : QString();
        // A lock file this run makes goes again, whatever the outcome; one that was
        // there stays unless the bookkeeping leaves.
        const bool slotbestandWasEr = metSlot && QFileInfo::exists(slotbestand);
        Bestandsslot slot;
        if (metSlot && slot.neemExclusief(bron) != Bestandsslot::Uitkomst::Genomen) {
            SchrijfLogboek(slot.reden());
            ToonMelding(QStringLiteral("Hernoemen bestand ") + naam + QStringLiteral(" is mislukt; het bestand is niet verplaatst")
                        + slot.toelichting());
            continue;
        }
        const auto slotOpruimen = [&](bool verplaatst) {
            // Removed while still held, so nobody takes a lock on it meanwhile.
            if (metSlot && (verplaatst || !slotbestandWasEr))
                QFile::remove(slotbestand);
            slot.vrijgeven();
        };
        QString fout;
        if (!KopieerBestandNieuw(bron, doel, &fout)) {
            slotOpruimen(false);
            SchrijfLogboek(fout);
            ToonMelding(QStringLiteral("Kopiëren bestand ") + naam + QStringLiteral(" is mislukt"));
            continue;
        }
        if (!QFile::rename(bron, bron + QStringLiteral(".oud"))) {
            // The source stays live, so the copy goes again: never two live files.
            QFile::remove(doel);
            slotOpruimen(false);
            ToonMelding(QStringLiteral("Hernoemen bestand ") + naam + QStringLiteral(" is mislukt; het bestand is niet verplaatst"));
            continue;
        }
        // The bookkeeping is gone from here, so its lock file has nothing left to guard.
        slotOpruimen(true);
        ++aantal;
    }
    return aantal;
}

} // namespace

QString BoekhoudingenVerplaatsenDoel()
{
    try {
        const QString map = Instellingen::DataDirectory() + QStringLiteral("Bestanden");
        return QDir().mkpath(map) ? map : QString();
    } catch (const std::exception &) {
        return QString();
    }
}

VerplaatsUitkomst BoekhoudingenVerplaatsen(const QString &van, const QString &naar, Voortgang *voortgang)
{
    const QDir bron(van), doel(naar);
    const QStringList boeken = bestanden(bron, QStringLiteral("*.mdb"), true);
    const QStringList layouts = bestanden(bron, QStringLiteral("*.rtm"), false);
    VerplaatsUitkomst u;
    u.boekhoudingen = verplaats(boeken, doel, true, voortgang);
    u.layouts = verplaats(layouts, doel, false, voortgang);
    if (u.layouts > 0)
        ToonMelding(QStringLiteral("U dient de lay-outbestanden (bijv. facturen) bij het printen opnieuw te koppelen"));
    if (u.boekhoudingen > 0)
        Instellingen().DirectorySchrijven(doel.absolutePath() + u'/');
    if (voortgang)
        voortgang->status(QStringLiteral("Verplaatsen is gereed (%1/%2)").arg(u.boekhoudingen).arg(u.layouts));
    return u;
}
