#include "data/BoekhoudingOpenen.h"

#include "common/BoekhoudingIdentiteit.h"
#include "common/HoofdSchermStatus.h"
#include "common/StandFnk.h"
#include "data/BoekhoudingSchema.h"
#include "data/ChkBest.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "platform/db/BestandVervangen.h"
#include "platform/db/Bestandsslot.h"
#include "platform/db/Fouten.h"
#include "platform/db/Journaalbestand.h"
#include "platform/db/Rijidentiteit.h"
#include "platform/db/Verbinding.h"
#include "platform/meldingen/Foutvertaling.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>

namespace {

BoekhoudingHaken &haken()
{
    static BoekhoudingHaken h;
    return h;
}

Verbinding &boekhouding()
{
    return StandJet().DAODatabaseKalvor;
}

// Licentienaam, Licentieplaats and DirectoryScan of the control record, read without
// moving the table's cursor (a screen may be editing the record).
struct Licentie {
    QString naam;
    QString plaats;
    QString scanDirectory;
};

Licentie leesLicentie()
{
    Licentie l;
    QSqlQuery q = boekhouding().voerUit(
        QStringLiteral("SELECT Licentienaam, Licentieplaats, DirectoryScan FROM Controlebestand ORDER BY rowid LIMIT 1"));
    if (q.next()) {
        l.naam = q.value(0).toString();
        l.plaats = q.value(1).toString();
        l.scanDirectory = q.value(2).toString();
    }
    return l;
}

// Undoes a half-done opening so the program stands as with no bookkeeping open.
void openenTerugdraaien()
{
    HoofdSchermStatus &s = Hoofdscherm();
    try {
        TabellenActiveren(false);
    } catch (...) {
        // Closing cursors of a connection that failed cannot make things worse.
    }
    boekhouding().close();
    s.BoekhoudingOpen = false;
    s.HuidigeBoekhouding.clear();
}

// How copying the chosen source of a new bookkeeping ended.
enum class Kopie { Gemaakt, Geweigerd, Mislukt };

// A copy that failed, told with the file it could not make and why; the system's
// words go to the program's error output, as no bookkeeping is open whose log could
// keep them.
void kopieMislukt(const Foutvertaling &fout)
{
    if (!fout.bron.isEmpty())
        qWarning("%s", qUtf8Printable(fout.logtekst()));
    ToonMelding(QStringLiteral("Fout bij kopiëren van bestand. ") + fout.tekst);
}

// The folder of a new bookkeeping, made with the folders above it that do not exist
// yet ("~/Boekhoudingen" on a fresh home folder): the folders made, deepest first, so
// a copy that fails can take them away again. Nothing once told why it could not be.
std::optional<QStringList> mapMaken(const QString &doel)
{
    const QString map = QFileInfo(doel).absolutePath();
    QStringList nieuw;
    for (QString m = map; !QFileInfo::exists(m) && !QFileInfo(m).isSymLink(); m = QFileInfo(m).absolutePath())
        nieuw << m;
    std::error_code fout;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(map).toStdString()), fout);
    if (!fout)
        return nieuw;
    kopieMislukt(VertaalSysteemfout(fout.value(), Onderwerp::map(map), Handeling::Aanmaken));
    return std::nullopt;
}

// Copies a bookkeeping while holding a read lock on it, so no other workstation
// commits halfway through the copy. A source that cannot be read as a database, or
// lacks the tables of a bookkeeping (the report or statement database beside the
// template), is refused before anything is copied: the user reads which file and
// why. The copy gets its name only when whole, and never over an existing `doel`;
// a folder of `doel` that does not exist is made first and named in `nieuweMappen`.
// Mislukt has been told.
Kopie kopieerBoekhouding(const QString &bron, const QString &doel, QStringList *nieuweMappen)
{
    Verbinding v(UniekeVerbindingsnaam(QStringLiteral("kopie")), Verbinding::Inhoud::Boekhouding);
    v.setWachttijd(WachttijdVersieControle());
    std::optional<Transactie> leesslot;
    QString reden;
    try {
        v.open(bron);
        leesslot.emplace(v, Transactie::Slot::Uitgesteld);
        reden = GeenBoekhoudingReden(v);
    } catch (const Exception &fout) {
        // No bookkeeping is open whose log could keep the engine's text.
        qWarning("%s: %s", qUtf8Printable(bron), qUtf8Printable(fout.logtekst()));
        ToonMelding(fout.melding() + QStringLiteral(" Er is niets gekopieerd."));
        return Kopie::Geweigerd;
    }
    if (!reden.isEmpty()) {
        ToonMelding(QDir::toNativeSeparators(bron) + QStringLiteral(" is geen boekhouding: ") + reden
                    + QStringLiteral(". Er is niets gekopieerd."));
        return Kopie::Geweigerd;
    }
    const std::optional<QStringList> mappen = mapMaken(doel);
    if (!mappen)
        return Kopie::Mislukt;
    QString fout;
    const bool gelukt = KopieerBestandNieuw(bron, doel, &fout);
    leesslot.reset();
    if (!gelukt) {
        kopieMislukt(VertaalSysteemtekst(fout, Onderwerp::boekhouding(doel), Handeling::Aanmaken));
        for (const QString &m : *mappen)
            QDir().rmdir(m);
        return Kopie::Mislukt;
    }
    *nieuweMappen = *mappen;
    // The new bookkeeping is the user's to write, whatever the source allowed.
    QFile::setPermissions(doel, QFileInfo(doel).permissions() | QFile::ReadOwner | QFile::WriteOwner);
    return Kopie::Gemaakt;
}

// Opens a file that passed the gate. What still fails (a file that turns out
// damaged, a write refused) is told in the program's words. The engine's text is
// not for the user; as the failed opening leaves no bookkeeping open whose log
// could keep it, it goes to the program's error output.
bool openenGemeld(const QString &bestand)
{
    try {
        BoekhoudingOpenen(bestand);
    } catch (const EDAOError &fout) {
        qWarning("%s: %s", qUtf8Printable(bestand), qUtf8Printable(fout.logtekst()));
        ToonMelding(KanNietGeopendMelding(bestand, fout));
        return false;
    }
    return Hoofdscherm().BoekhoudingOpen;
}

// A new bookkeeping may not take a name that another workstation still has open
// under that name (its next journal would land beside the copy), nor one beside which
// SQLite's journal of another bookkeeping still stands: one of that name that stopped
// halfway and was renamed or moved since, whose journal SQLite would play into the
// copy. A journal with changes belongs to that bookkeeping, which needs it to be
// whole: the user is told to put it back under this name and open it once, never to
// delete or move the journal. Nothing is touched.
bool naamVrij(const QString &doel)
{
    const QString naam = QDir::toNativeSeparators(doel);
    const QString begin = QStringLiteral("Fout bij kopiëren van bestand. De boekhouding %1 kan niet aangemaakt worden: ").arg(naam);
    if (QFileInfo::exists(Bestandsslot::Slotbestand(doel))) {
        Bestandsslot slot;
        if (slot.neemExclusief(doel) == Bestandsslot::Uitkomst::InGebruik) {
            qWarning("%s", qUtf8Printable(slot.reden()));
            ToonMelding(begin + QStringLiteral("een boekhouding van die naam is nog geopend, hier of op een andere werkplek."));
            return false;
        }
    }
    if (const Journaal journaal = JournaalNaastBekijken(doel); journaal.staat != Journaal::Staat::Geen) {
        ToonMelding(begin + JournaalNaastNaam(journaal, doel));
        return false;
    }
    return true;
}

// The copy is a bookkeeping of its own: it drops its source's identity, and gets
// its own at its first opening, so the log rows kept for the source never land in
// it. A copy that cannot be written (its disk had room for the copy only) says so.
bool identiteitLosmaken(const QString &doel)
{
    try {
        Verbinding v(UniekeVerbindingsnaam(QStringLiteral("nieuw")), Verbinding::Inhoud::Boekhouding);
        v.setWachttijd(WachttijdVersieControle());
        v.open(doel);
        IdentiteitVergeten(v.db());
    } catch (const Exception &fout) {
        qWarning("%s: %s", qUtf8Printable(doel), qUtf8Printable(fout.logtekst()));
        ToonMelding(KanNietGeopendMelding(doel, fout));
        return false;
    }
    return true;
}

// Takes away a new bookkeeping that could not be opened, with what its connections
// made beside it and the folders made for it, so the same name can be tried again.
void nieuweWeg(const QString &doel, const QStringList &nieuweMappen)
{
    const QString slot = Bestandsslot::Slotbestand(doel);
    for (const QString &pad : {doel, doel + QStringLiteral("-journal"), slot})
        QFile::remove(pad);
    for (const QString &m : nieuweMappen)
        QDir().rmdir(m);
}

} // namespace

void InstalleerBoekhoudingHaken(BoekhoudingHaken nieuweHaken)
{
    haken() = std::move(nieuweHaken);
}

void BoekhoudingOpenen(const QString &bestand)
{
    if (!QFileInfo(bestand).isFile())
        return;
    HoofdSchermStatus &s = Hoofdscherm();
    if (s.BoekhoudingOpen)
        BoekhoudingSluiten();
    try {
        s.HuidigeBoekhouding = bestand;
        boekhouding().open(bestand);
        // A file made before the rows kept their identity through renumbering gets the log
        // now, before any cursor reads a row.
        RijidentiteitInrichten(boekhouding().db(), BoekhoudingTabellen());
        s.BoekhoudingOpen = true;
        TabellenActiveren(true);
        LogboekGeopend(bestand);
        SchrijfLogboek(QStringLiteral("Bestanden geopend"));
        ControlebestandenInitialiseren();
        s.HuidigePeriode = 0;
        s.HuidigDagboek = 0;
        s.HuidigeBoekingsdatum = QDate();
        s.JournaalOpen = false;
        // A scan folder of another system is told when a document is added.
        const Licentie licentie = leesLicentie();
        if (const std::optional<QString> scan = MapUitInstelling(licentie.scanDirectory, QFileInfo(bestand).absolutePath()))
            s.ScanDirectory = *scan;
    } catch (const EDAOError &) {
        openenTerugdraaien();
        throw;
    } catch (const Exception &e) {
        openenTerugdraaien();
        throw EDAOError(Foutvertaling{e.oorzaak(), e.melding(), e.bron()});
    } catch (const std::exception &e) {
        openenTerugdraaien();
        throw EDAOError(QString::fromUtf8(e.what()));
    }
}

bool BoekhoudingOpenenMetControle(const QString &bestand, const ConversieTonen &toonConversie)
{
    if (IsLeegSjabloon(bestand)) {
        ToonMelding(QStringLiteral("Administratie leeg.mdb kan niet geopend worden"));
        return false;
    }
    return BoekhoudingControlerenEnOpenen(bestand, toonConversie);
}

bool BoekhoudingControlerenEnOpenen(const QString &bestand, const ConversieTonen &toonConversie)
{
    return BoekhoudingVersieControleren(bestand, toonConversie) && openenGemeld(bestand);
}

QString BoekhoudingTitel(const QString &basisTitel)
{
    if (!Hoofdscherm().BoekhoudingOpen || !DataModulesBestaan() || !boekhouding().isOpen())
        return basisTitel;
    const Licentie licentie = leesLicentie();
    QString titel = basisTitel + QStringLiteral("  ") + licentie.naam.trimmed();
    if (!licentie.plaats.trimmed().isEmpty())
        titel += QStringLiteral(" te ") + licentie.plaats;
    return titel;
}

bool BoekhoudingSluiten()
{
    HoofdSchermStatus &s = Hoofdscherm();
    // The closing steps all run; the first failure is reported afterwards.
    std::exception_ptr fout;
    const auto stap = [&fout](const std::function<void()> &f) {
        try {
            if (f)
                f();
        } catch (...) {
            if (!fout)
                fout = std::current_exception();
        }
    };
    stap([] { SchrijfLogboek(QStringLiteral("Bestanden gesloten")); });
    stap(haken().tabbladSluiten);
    s.TabelInBewerking = nullptr;
    if (DataModulesBestaan()) {
        stap([] { TabellenActiveren(false); });
        boekhouding().close();
    }
    s.BoekhoudingOpen = false;
    s.HuidigeBoekhouding.clear();
    stap(haken().naSluiten);
    if (fout)
        std::rethrow_exception(fout);
    return true;
}

bool IsLeegSjabloon(const QString &bestand)
{
    return QFileInfo(bestand).fileName().toUpper() == u"ADMINISTRATIE LEEG.MDB";
}

bool NieuweBoekhouding(const QString &bron, const QString &doel, const ConversieTonen &toonConversie)
{
    if (Hoofdscherm().BoekhoudingOpen)
        BoekhoudingSluiten();
    if (doel.isEmpty()) {
        ToonMelding(QStringLiteral("Fout bij kopiëren van bestand: er is geen naam voor de nieuwe boekhouding opgegeven."));
        return false;
    }
    if (!QFileInfo(bron).isFile()) {
        kopieMislukt(Foutzin(QFileInfo(bron).isDir() ? Foutsoort::IsMap : Foutsoort::Ontbreekt, Onderwerp::boekhouding(bron),
                             Handeling::Kopieren));
        return false;
    }
    if (QFileInfo::exists(doel) || QFileInfo(doel).isSymLink()) {
        kopieMislukt(Foutzin(Foutsoort::BestaatAl, Onderwerp::boekhouding(doel), Handeling::Aanmaken));
        return false;
    }
    if (!naamVrij(doel))
        return false;
    QStringList nieuweMappen;
    if (kopieerBoekhouding(bron, doel, &nieuweMappen) != Kopie::Gemaakt)
        return false;
    if (!identiteitLosmaken(doel)) {
        nieuweWeg(doel, nieuweMappen);
        return false;
    }
    bool toegelaten = false;
    try {
        toegelaten = BoekhoudingVersieControlerenZonderKalender(doel, toonConversie);
    } catch (...) {
        nieuweWeg(doel, nieuweMappen);
        throw;
    }
    // A copy that is refused or cannot be opened (its first opening writes, and the
    // disk may have had room for the copy only) is no new bookkeeping.
    if (!toegelaten || !openenGemeld(doel)) {
        nieuweWeg(doel, nieuweMappen);
        return false;
    }
    return true;
}

void BoekhoudingRepareren(const QString &bestand)
{
    if (QFileInfo(bestand).suffix().toUpper() != u"MDB")
        return;
    if (Hoofdscherm().BoekhoudingOpen)
        BoekhoudingSluiten();
    const QString backup = bestand.chopped(3) + QStringLiteral("SAV");

    // The file is replaced: no other workstation may have it open, now or meanwhile.
    Bestandsslot slot;
    if (slot.neemExclusief(bestand) != Bestandsslot::Uitkomst::Genomen) {
        SchrijfLogboek(slot.reden());
        ToonMelding(QStringLiteral("Hernoemen bestand niet gelukt ") + bestand + slot.toelichting());
        return;
    }

    // Connecting first lets the engine finish or undo a write that was cut off, so the
    // backup holds a whole database. A file that cannot be connected is left alone.
    Verbinding v(UniekeVerbindingsnaam(QStringLiteral("herstel")), Verbinding::Inhoud::Boekhouding);
    v.setWachttijd(WachttijdVersieControle());
    v.setSlot(Verbinding::Slot::Geen);
    v.open(bestand);
    if (!KopieerBestandOver(bestand, backup)) {
        v.close();
        ToonMelding(QStringLiteral("Hernoemen bestand niet gelukt"));
        return;
    }

    TijdelijkBestand tijdelijk(bestand, 0600);
    try {
        if (!tijdelijk.isGemaakt())
            throw EInOutError(VertaalSysteemfout(tijdelijk.foutcode(), Onderwerp::boekhouding(bestand), Handeling::Bijwerken).tekst);
        v.compacteerNaar(tijdelijk.naam());
    } catch (...) {
        v.close();
        throw;
    }
    v.close();
    if (!tijdelijk.zetModus(ModusVan(bestand) | 0600) || !tijdelijk.vervang()) {
        ToonMelding(QStringLiteral("Hernoemen bestand niet gelukt"));
        return;
    }
    ToonMelding(QStringLiteral("Database is gerepareerd"));
}
