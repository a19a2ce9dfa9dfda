/*
 * Keeps the register of documents linked to a bookkeeping: each row holds a number, a file name,
 * the folder it was stored in and a date. DocumentToevoegen draws a number with one INSERT, copies
 * the source file into the documents folder under a name built from the administration number and
 * the document number, and then fills the row. ToonDocument looks for the file first in the
 * documents folder and then in the stored folder, checks the name and extension, and passes it to
 * a replaceable opener. Direct statements go through the StandJet connection, while the cursors
 * use the bookkeeping connection. After every write, the presence cursor is refreshed.
 */
#include "data/DataDocumenten.h"

#include "common/HoofdSchermStatus.h"
#include "common/StandFnk.h"
#include "data/BoekhoudingSchema.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "platform/db/BestandVervangen.h"
#include "platform/db/Fouten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>

namespace {

// Every direct statement in this file runs on this connection; the cursors are given the
// bookkeeping connection in the constructor.
Verbinding &db()
{
    return StandJet().DAODatabaseKalvor;
}

// Folder and name of a path: "/a/b/c.pdf" gives "/a/b" and "c.pdf".
std::pair<QString, QString> splitsPad(const QString &pad)
{
    // Splits only on '/'. With no slash the folder is empty; "/c.pdf" gives an empty folder and
    // "c.pdf".
    const qsizetype i = pad.lastIndexOf(u'/');
    if (i < 0)
        return {QString(), pad};
    return {pad.left(i), pad.mid(i + 1)};
}

// A file that exists and is (or links to) a regular file.
bool isBestand(const QString &pad)
{
    // An empty path is rejected before QFileInfo is asked; isFile follows a symbolic link to its
    // target.
    return !pad.isEmpty() && QFileInfo(pad).isFile();
}

// The folder of the open bookkeeping file, or empty when no bookkeeping is open. Documentenmap and
// mapMelding use it as the base for relative folder settings.
QString boekhoudingsmap()
{
    const QString boekhouding = Hoofdscherm().HuidigeBoekhouding;
    return boekhouding.isEmpty() ? QString() : QFileInfo(boekhouding).absolutePath();
}

// A folder column of the control record as stored.
QString mapInstelling(const char *veld)
{
    // Reads the first Controlebestand row by rowid. Any EDAOError gives an empty string, which
    // callers treat as an unset folder.
    try {
        return db().waarde(QStringLiteral("SELECT %1 FROM Controlebestand ORDER BY rowid LIMIT 1").arg(QLatin1String(veld)))
            .toString();
    } catch (const EDAOError &) {
        return QString();
    }
}

// A folder a converted file still names as Windows did cannot be guessed: the user sets it.
QString mapMelding(const char *veld, const char *titel)
{
    const QString instelling = mapInstelling(veld);
    // A blank setting, or one MapUitInstelling resolves against the bookkeeping folder, needs no
    // message; only a setting that resolves to nothing is reported.
    if (instelling.trimmed().isEmpty() || MapUitInstelling(instelling, boekhoudingsmap()))
        return QString();
    return QStringLiteral("%1 \"%2\" is geen map op deze computer; stel de map in bij Vaste gegevens, "
                          "Stambestand, Diversen")
        .arg(QLatin1String(titel), instelling);
}

} // namespace

// The extension list is compared in lower case with the dot included, so every entry must be
// written that way.
TDataDocumenten::TDataDocumenten()
    : QueryDocumenten(BoekhoudingTabelDef("Documenten")),
      ToegestaneExtensies{QStringLiteral(".jpg"),  QStringLiteral(".jpeg"), QStringLiteral(".bmp"),  QStringLiteral(".doc"),
                          QStringLiteral(".pdf"),  QStringLiteral(".txt"),  QStringLiteral(".htm"),  QStringLiteral(".html"),
                          QStringLiteral(".gif"),  QStringLiteral(".xls"),  QStringLiteral(".tif"),  QStringLiteral(".tiff"),
                          QStringLiteral(".wav"),  QStringLiteral(".wma"),  QStringLiteral(".wmf"),  QStringLiteral(".msg"),
                          QStringLiteral(".ppt"),  QStringLiteral(".dot"),  QStringLiteral(".csv"),  QStringLiteral(".xlsx"),
                          QStringLiteral(".docx"), QStringLiteral(".pptx")},
      m_opener(&TDataDocumenten::StandaardOpener)
{
    const QString verbinding = HoofdSchermStatus::boekhoudingVerbinding();
    QueryDocumenten.setVerbinding(verbinding);
    QueryDocumenten.setVolgorde({QStringLiteral("Documentnummer")});
    // Every post of the documents cursor first passes QueryDocumentenBeforePost; a false result
    // refuses the post.
    QueryDocumenten.voorPost = [this](Tabel &t) { return QueryDocumentenBeforePost(t); };
    QueryDocumenten.autoEdit = true; // the change dialog's edits start editing the row

    const QString alle = QStringLiteral("SELECT *\nFROM Documenten\nORDER BY Documentnummer;");
    // Both cursors read every document, ordered by number, and take their column definitions from
    // the Documenten table.
    for (Query *q : {&QueryDocumentenZoeken, &QueryDocumentenAanwezig}) {
        q->setVerbinding(verbinding);
        q->setSql(alle);
        q->setKolomBronnen({&BoekhoudingTabelDef("Documenten")});
    }
    QueryDocumentenZoeken.setKolomTitel(QStringLiteral("Documentnummer"), QStringLiteral("Document"));
}

// Returns the opener it replaces, so a caller can put it back later. An empty opener restores
// StandaardOpener, so m_opener is never left empty.
TDataDocumenten::Opener TDataDocumenten::InstalleerOpener(Opener opener)
{
    Opener vorige = std::move(m_opener);
    m_opener = opener ? std::move(opener) : Opener(&TDataDocumenten::StandaardOpener);
    return vorige;
}

bool TDataDocumenten::StandaardOpener(const QString &bestand)
{
    // An argument list, never a shell line; the path is absolute, so xdg-open
    // cannot take it for an option.
    const QFileInfo info(bestand);
    // The result is only whether the process could be started; the file's own folder is its
    // working directory.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {info.absoluteFilePath()}, info.absolutePath());
}

bool TDataDocumenten::QueryDocumentenBeforePost(Tabel &t)
{
    // Zero and negative numbers are both refused.
    if (t.geheel(QStringLiteral("Documentnummer")) <= 0) {
        ToonMelding(QStringLiteral("Documentnummer mag niet nul zijn; "));
        return false;
    }
    return true;
}

void TDataDocumenten::QueryDocumentenOpenen(qint64 parVan, qint64 parTm)
{
    // The cursor is closed before the filter changes and reopened afterwards. Both bounds are
    // inclusive, and it ends on the first matching row.
    QueryDocumenten.close();
    QueryDocumenten.setFilter(QStringLiteral("Documentnummer>=? AND Documentnummer<=?"), {parVan, parTm});
    QueryDocumenten.open();
    QueryDocumenten.first();
}

// Returns the new number, or 0 after a logged database error. Either way, LaatsteDocumentnummer
// takes the result.
qint64 TDataDocumenten::NieuwDocumentnummer()
{
    qint64 nummer = 0;
    try {
        // One statement draws and stores the number, so two workstations adding at
        // the same moment cannot draw the same one.
        QSqlQuery q = db().voerUit(QStringLiteral("INSERT INTO Documenten (Documentnummer) "
                                                  "SELECT MAX(COALESCE(MAX(Documentnummer), 0), 0) + 1 FROM Documenten"));
        // The number is read back by the rowid of the inserted row, not recomputed. With an empty
        // table the INSERT stores 1.
        const QVariant rowid = q.lastInsertId();
        nummer = db().waarde(QStringLiteral("SELECT Documentnummer FROM Documenten WHERE rowid = ?"), {rowid}).toLongLong();
    } catch (const EDAOError &fout) {
        SchrijfLogboek(fout.logtekst());
        nummer = 0;
    }
    LaatsteDocumentnummer = nummer;
    // Refreshed so that DocumentAanwezig sees the new row at once.
    QueryDocumentenAanwezig.ververs();
    return nummer;
}

bool TDataDocumenten::VulDocument(qint64 nummer, const QString &pad, const QDate &datum)
{
    const auto [map, naam] = splitsPad(pad);
    // An invalid date is stored as NULL. The folder and name come from splitsPad, so a path
    // without '/' stores an empty folder.
    QSqlQuery q = db().voerUit(
        QStringLiteral("UPDATE Documenten SET Bestandsnaam = ?, Directory = ?, Datum = ? WHERE Documentnummer = ?"),
        {naam, map, datum.isValid() ? QVariant(DatumNaarOpslag(datum)) : QVariant(), nummer});
    QueryDocumentenAanwezig.ververs();
    // False when no row has that number.
    return q.numRowsAffected() > 0;
}

// Result order: no row or an empty name gives NietGevonden; a name failing BestandsnaamGeldig
// gives OngeldigeNaam; otherwise StartDocumentBestand decides.
TDataDocumenten::Resultaat TDataDocumenten::ToonDocument(qint64 nummer)
{
    const QString map = Documentenmap();
    QSqlQuery q = db().voerUit(QStringLiteral("SELECT Bestandsnaam, Directory FROM Documenten WHERE Documentnummer = ?"), {nummer});
    if (!q.next())
        return Resultaat::NietGevonden;
    const QString naam = q.value(0).toString();
    const QString directory = q.value(1).toString();
    if (naam.isEmpty())
        return Resultaat::NietGevonden;
    // Checked before the name is joined to any folder, so it can only name an entry directly
    // inside that folder.
    if (!BestandsnaamGeldig(naam)) {
        ToonMelding(QStringLiteral("Het bestand ") + naam + QStringLiteral(" heeft een ongeldige naam"));
        return Resultaat::OngeldigeNaam;
    }
    // Without a usable documents folder only the folder the file was linked from is tried.
    QString bestand = map.isEmpty() ? QString() : map + naam;
    if (!isBestand(bestand))
        bestand = directory + u'/' + naam;
    if (!isBestand(bestand))
        return Resultaat::NietGevonden;
    return StartDocumentBestand(bestand);
}

TDataDocumenten::Resultaat TDataDocumenten::StartDocumentBestand(const QString &bestand)
{
    // Checked again, because callers may pass a path that never went through ToonDocument.
    if (!isBestand(bestand))
        return Resultaat::NietGevonden;
    if (!ExtensieToegestaan(bestand)) {
        ToonMelding(QStringLiteral("Het bestand ") + bestand + QStringLiteral(" heeft een onbekende extensie"));
        return Resultaat::OnbekendeExtensie;
    }
    // The desktop reports its own failures; the original ignored them too.
    return m_opener(QFileInfo(bestand).absoluteFilePath()) ? Resultaat::Geopend : Resultaat::StartMislukt;
}

// Uses the last dot of the name part only, lowercased: "Scan.PDF" gives ".pdf" and passes,
// "a.tar.gz" gives ".gz" and fails, and a name without a dot always fails.
bool TDataDocumenten::ExtensieToegestaan(const QString &bestand) const
{
    const QString naam = splitsPad(bestand).second;
    const qsizetype punt = naam.lastIndexOf(u'.');
    if (punt < 0)
        return false;
    return ToegestaneExtensies.contains(naam.mid(punt).toLower());
}

// Refuses ".", "..", both kinds of separator and NUL, so the name can never climb out of the
// folder it is joined to.
bool TDataDocumenten::BestandsnaamGeldig(const QString &naam)
{
    return !naam.isEmpty() && naam != QLatin1String(".") && naam != QLatin1String("..") && !naam.contains(u'/')
        && !naam.contains(u'\\') && !naam.contains(QChar(0));
}

// Empty when no bookkeeping is open or the setting resolves to no folder. A blank setting means
// the Documenten subfolder next to the bookkeeping file. A non-empty result always ends in '/'.
QString TDataDocumenten::Documentenmap() const
{
    const QString basis = boekhoudingsmap();
    if (basis.isEmpty())
        return QString();
    const QString instelling = mapInstelling("DirectoryDocumenten");
    if (instelling.trimmed().isEmpty())
        return basis + QStringLiteral("/Documenten/");
    const std::optional<QString> map = MapUitInstelling(instelling, basis);
    return map ? *map + u'/' : QString();
}

QString TDataDocumenten::DocumentenmapMelding()
{
    return mapMelding("DirectoryDocumenten", "Directory documenten");
}

QString TDataDocumenten::ScanmapMelding()
{
    return mapMelding("DirectoryScan", "Directory scan");
}

// Shortens only the source name, never the number prefix, to fit the Bestandsnaam column. With a
// 14-character prefix, a maximum of 20 and "jaarverslag.pdf": 14 + 15 > 20, the extension ".pdf"
// is kept, room = 20 - 14 - 4 = 2, giving "ja.pdf" and 20 characters in total.
QString TDataDocumenten::DocumentBestandsnaam(qint64 administratienummer, qint64 nummer, const QString &bronnaam)
{
    const QString voor = GetalMetNullen(administratienummer, 6) + u'-' + GetalMetNullen(nummer, 6) + u'-';
    const int maximum = BoekhoudingTabelDef("Documenten").kolom(QStringLiteral("Bestandsnaam"))->lengte;
    QString naam = bronnaam;
    if (voor.size() + naam.size() > maximum) {
        // Keep the extension, so the shortened copy still opens with its program.
        const qsizetype punt = naam.lastIndexOf(u'.');
        // No extension is kept when the dot is the first character or the extension including its
        // dot runs past 10 characters; the room never goes below zero, so a tight maximum can
        // leave just the extension.
        const QString extensie = punt > 0 && naam.size() - punt <= 10 ? naam.mid(punt) : QString();
        const qsizetype ruimte = std::max<qsizetype>(0, maximum - voor.size() - extensie.size());
        naam = naam.left(std::min(ruimte, naam.size() - extensie.size())) + extensie;
    }
    return voor + naam;
}

// Returns the new document number, or 0 after reporting why. The number is drawn before the copy
// because the target name contains it.
qint64 TDataDocumenten::DocumentToevoegen(const QString &bron, const QDate &datum, bool verplaatsen)
{
    if (!isBestand(bron)) {
        MeldingEnLogboek(QStringLiteral("Gegevens niet correct: ")
                         + (bron.trimmed().isEmpty() ? QStringLiteral("geen document gekozen")
                                                     : QStringLiteral("document ") + bron + QStringLiteral(" niet aanwezig")));
        return 0;
    }
    const QString map = Documentenmap();
    if (map.isEmpty()) {
        const QString melding = DocumentenmapMelding();
        MeldingEnLogboek(melding.isEmpty() ? QStringLiteral("Kopiëren document mislukt: geen boekhouding geopend") : melding);
        return 0;
    }
    // Creating the folder is not checked here; if it fails, the copy below fails and is reported
    // there.
    QDir().mkpath(map); // a failure shows as the failed copy below
    const qint64 nummer = NieuwDocumentnummer();
    if (nummer <= 0) {
        MeldingEnLogboek(QStringLiteral("Documentnummer toevoegen mislukt ") + map);
        return 0;
    }
    qint64 administratienummer = 0;
    try {
        // A missing or unreadable administration number falls back to 0 and only changes the
        // file-name prefix.
        administratienummer =
            db().waarde(QStringLiteral("SELECT Administratienummer FROM Controlebestand ORDER BY rowid LIMIT 1")).toLongLong();
    } catch (const EDAOError &) {
        administratienummer = 0;
    }
    const QString bronPad = QFileInfo(bron).absoluteFilePath();
    const QString doel = map + DocumentBestandsnaam(administratienummer, nummer, splitsPad(bronPad).second);
    QString fout;
    if (!KopieerBestandNieuw(bronPad, doel, &fout)) {
        MeldingEnLogboek(QStringLiteral("Kopiëren document mislukt ") + doel);
        if (!fout.isEmpty())
            SchrijfLogboek(fout);
        // The drawn number stays without a file; the caller must not link it.
        LaatsteDocumentnummer = 0;
        return 0;
    }
    // The row is filled only after the copy succeeds, with the target path, so the stored folder
    // is the documents folder.
    VulDocument(nummer, doel, datum);
    // Removing the source happens last, after the copy and the row are done; a failed removal is
    // reported but the number is still returned.
    if (verplaatsen && !QFile::remove(bronPad))
        MeldingEnLogboek(QStringLiteral("Verwijderen document mislukt ") + bronPad);
    LaatsteDocumentnummer = nummer;
    return nummer;
}

bool TDataDocumenten::DocumentAanwezig(qint64 nummer)
{
    // While the presence cursor is open it is searched, since it is refreshed after each add and
    // fill; otherwise the file itself is asked.
    if (QueryDocumentenAanwezig.isOpen())
        return QueryDocumentenAanwezig.locate(QStringLiteral("Documentnummer"), nummer);
    return db().waarde(QStringLiteral("SELECT 1 FROM Documenten WHERE Documentnummer = ?"), {nummer}).isValid();
}
