/*
 * Turns failures from SQLite, Qt file devices, errno, libzip and libxlsxwriter into one Dutch
 * sentence that names the subject, the action and the cause, plus a source text for the log. Each
 * public Vertaal function maps its library's code to a Bevinding. Where the code alone cannot say
 * which folder or disk is at fault, it asks the file system through onderzoek what it shows at the
 * path now. zin then joins subject, participle and cause into "<Onderwerp> kan niet <deelwoord>
 * worden: <oorzaak>." A detail text on the Bevinding overrides the stock cause sentence, and an
 * unknown cause carries a code.
 */
#include "platform/meldingen/Foutvertaling.h"

#include "platform/db/BestandVervangen.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <xlsxwriter.h>
#include <zip.h>

namespace {

// A disk with less free room than this counts as full: a failed write has usually
// left a little behind that the writer removed again.
constexpr qint64 VolDrempel = 64 * 1024;

// What was found out about a failure: the cause, and the folder or detail the
// sentence names with it.
struct Bevinding {
    // Stays Onbekend unless a check or a library code sets it; oorzaakZin then falls back to the
    // unexpected-error sentence, with code when there is one.
    Foutsoort oorzaak = Foutsoort::Onbekend;
    QString map;      // the folder the cause lies in, when it is not the file itself
    QString detail;   // a more exact description of the cause, when there is one
    bool schijf = false; // read-only: the whole disk, not the file
    // Read only when detail is empty as well, because oorzaakZin returns detail before it looks at
    // oorzaak.
    QString code;     // for an unknown cause: the engine's code, shown with it
};

// The past participle that fits "kan niet ... worden"; the return after the switch covers a value
// outside the enumeration.
QString deelwoord(Handeling h)
{
    switch (h) {
    case Handeling::Gebruiken:
        return QStringLiteral("gebruikt");
    case Handeling::Openen:
        return QStringLiteral("geopend");
    case Handeling::Lezen:
        return QStringLiteral("gelezen");
    case Handeling::Schrijven:
        return QStringLiteral("geschreven");
    case Handeling::Aanmaken:
        return QStringLiteral("aangemaakt");
    case Handeling::Bijwerken:
        return QStringLiteral("bijgewerkt");
    case Handeling::Verwijderen:
        return QStringLiteral("verwijderd");
    case Handeling::Hernoemen:
        return QStringLiteral("hernoemd");
    case Handeling::Kopieren:
        return QStringLiteral("gekopieerd");
    }
    return QStringLiteral("gebruikt");
}

// Which actions need the folder to be writable. Gebruiken, Openen, Lezen and Kopieren take the
// reading branch of onderzoek.
bool schrijvend(Handeling h)
{
    switch (h) {
    case Handeling::Schrijven:
    case Handeling::Aanmaken:
    case Handeling::Bijwerken:
    case Handeling::Verwijderen:
    case Handeling::Hernoemen:
        return true;
    default:
        return false;
    }
}

QString natief(const QString &pad)
{
    return QDir::toNativeSeparators(pad);
}

QByteArray systeemnaam(const QString &pad)
{
    return QFile::encodeName(pad);
}

// With the effective ids, so a run that changed its user is judged as that user.
bool toegang(const QString &pad, int modus)
{
    // AT_EACCES makes the check use the effective ids. Any failure counts as no access, including
    // a path that does not exist.
    return ::faccessat(AT_FDCWD, systeemnaam(pad).constData(), modus, AT_EACCESS) == 0;
}

// The cause part of the sentence, lower-case, placed by zin after the colon.
QString oorzaakZin(const Bevinding &b, const Onderwerp &wat)
{
    // Only Onderwerp::map sets isMap, so only that subject reads "de map" in the stock sentences.
    const QString dit = wat.isMap() ? QStringLiteral("de map") : QStringLiteral("het bestand");
    // A detail wins over every oorzaak, so the EMFILE text shows even though its oorzaak is
    // Onbekend.
    if (!b.detail.isEmpty())
        return b.detail;
    switch (b.oorzaak) {
    case Foutsoort::Bezet:
        return QStringLiteral("een andere werkplek is ermee bezig. Probeer het over enkele ogenblikken opnieuw");
    case Foutsoort::InGebruik:
        return dit + QStringLiteral(" is in gebruik door een ander programma");
    case Foutsoort::GeenRechten:
        // With a folder from onderzoek the sentence names that folder, in native separators,
        // rather than the subject.
        return b.map.isEmpty() ? QStringLiteral("u heeft geen rechten op ") + dit
                               : QStringLiteral("u heeft geen rechten op de map ") + natief(b.map);
    case Foutsoort::AlleenLezen:
        return b.schijf ? QStringLiteral("de schijf is alleen-lezen") : dit + QStringLiteral(" is alleen-lezen");
    case Foutsoort::SchijfVol:
        return QStringLiteral("de schijf is vol. Maak ruimte vrij en probeer het opnieuw");
    case Foutsoort::Schijffout:
        return QStringLiteral("de schijf of de netwerkverbinding geeft een fout");
    case Foutsoort::Ontbreekt:
        return b.map.isEmpty() ? dit + QStringLiteral(" bestaat niet")
                               : QStringLiteral("de map ") + natief(b.map) + QStringLiteral(" bestaat niet");
    case Foutsoort::BestaatAl:
        return QStringLiteral("er bestaat al een bestand met die naam");
    case Foutsoort::IsMap:
        return QStringLiteral("het is een map, geen bestand");
    case Foutsoort::OngeldigeNaam:
        return QStringLiteral("de naam of het pad is te lang of bevat tekens die hier niet zijn toegestaan");
    case Foutsoort::Beschadigd:
        return dit + QStringLiteral(" is beschadigd");
    case Foutsoort::GeenDatabase:
        return QStringLiteral("het is geen database van dit programma");
    case Foutsoort::GeenArchief:
        return QStringLiteral("het is geen ZIP-archief of het is beschadigd");
    case Foutsoort::Wachtwoord:
        return QStringLiteral("het wachtwoord ontbreekt of is niet juist");
    case Foutsoort::NietOndersteund:
        return QStringLiteral("het gebruikt een compressie of versleuteling die dit programma niet kan lezen");
    case Foutsoort::Regel:
        return QStringLiteral("een waarde voldoet niet aan de regels van de database");
    case Foutsoort::TabelOntbreekt:
        return QStringLiteral("een tabel of veld die het programma nodig heeft ontbreekt");
    case Foutsoort::TeGroot:
        return QStringLiteral("een waarde of de hoeveelheid gegevens is groter dan het bestand toestaat");
    case Foutsoort::Geheugen:
        return QStringLiteral("er is onvoldoende geheugen");
    case Foutsoort::Onderbroken:
        return QStringLiteral("de bewerking is onderbroken");
    case Foutsoort::Onbekend:
        break;
    }
    // The only place where code appears, and only when no detail was set and the cause stayed
    // Onbekend.
    return b.code.isEmpty() ? QStringLiteral("er is een onverwachte fout opgetreden")
                            : QStringLiteral("er is een onverwachte fout opgetreden (code %1)").arg(b.code);
}

// Upper-cases only the first character, so the subject's name can open the sentence.
QString metHoofdletter(QString t)
{
    if (!t.isEmpty())
        t[0] = t.at(0).toUpper();
    return t;
}

// Example: a Schrijven action with SchijfVol ends in " kan niet geschreven worden: de schijf is
// vol. Maak ruimte vrij en probeer het opnieuw." The subject's name comes first, with a capital
// letter.
Foutvertaling zin(const Bevinding &b, const Onderwerp &wat, Handeling handeling, const QString &bron)
{
    Foutvertaling f;
    f.oorzaak = b.oorzaak;
    f.tekst = metHoofdletter(wat.naam()) + QStringLiteral(" kan niet ") + deelwoord(handeling) + QStringLiteral(" worden: ")
        + oorzaakZin(b, wat) + u'.';
    f.bron = bron;
    return f;
}

// The nearest folder above `pad` that exists, and whether the one directly above
// it does.
QString bovenliggendeMap(const QString &pad)
{
    // Returns the absolute path of the folder that directly holds pad; a relative path is resolved
    // against the current directory.
    return QFileInfo(pad).absolutePath();
}

// Asks the file system why `pad` could not be used: the cause it can see now, or
// Onbekend. Reading looks at the file, writing at its folder first (a new file, the
// temporary one included, is made there), then at the disk.
Bevinding onderzoek(const QString &pad, Handeling handeling)
{
    Bevinding b;
    const QFileInfo info(pad);
    const QString map = bovenliggendeMap(pad);
    // The folder is checked before the action matters: a missing folder gives Ontbreekt, naming
    // that folder, for reading and writing alike.
    if (!QFileInfo(map).isDir()) {
        b.oorzaak = Foutsoort::Ontbreekt;
        b.map = map;
        return b;
    }
    // Search permission on the folder is needed to reach anything in it, so this check comes
    // before the read and write branches.
    if (!toegang(map, X_OK)) {
        b.oorzaak = Foutsoort::GeenRechten;
        b.map = map;
        return b;
    }
    if (schrijvend(handeling)) {
        // A folder can be removed or renamed, but not written, created or updated as a file;
        // Verwijderen and Hernoemen go on to the folder checks.
        if (info.isDir() && handeling != Handeling::Verwijderen && handeling != Handeling::Hernoemen) {
            b.oorzaak = Foutsoort::IsMap;
            return b;
        }
        struct statvfs schijf {};
        // If statvfs fails, the read-only and free-room checks below are skipped and only the
        // access checks decide.
        const bool schijfBekend = ::statvfs(systeemnaam(map).constData(), &schijf) == 0;
        // A read-only mount is reported before permissions, with schijf set so the sentence blames
        // the whole disk and not the file.
        if (schijfBekend && (schijf.f_flag & ST_RDONLY)) {
            b.oorzaak = Foutsoort::AlleenLezen;
            b.schijf = true;
            return b;
        }
        // A new file, a temporary one included, is made in this folder, so writing needs write and
        // search permission on it.
        if (!toegang(map, W_OK | X_OK)) {
            b.oorzaak = Foutsoort::GeenRechten;
            b.map = map;
            return b;
        }
        // An existing file without write permission is reported as read-only (the file), not as
        // missing rights; folders skip this check.
        if (info.exists() && !info.isDir() && !toegang(pad, W_OK)) {
            b.oorzaak = Foutsoort::AlleenLezen;
            return b;
        }
        if (schijfBekend) {
            // Root may use the reserved blocks, so f_bfree counts for root and f_bavail for
            // others. Example: 10 free blocks of 4096 bytes is 40960 bytes, under VolDrempel
            // (65536), so SchijfVol. No free inodes also counts as full.
            const qint64 blokken = ::geteuid() == 0 ? qint64(schijf.f_bfree) : qint64(schijf.f_bavail);
            if (blokken * qint64(schijf.f_frsize) < VolDrempel || schijf.f_favail == 0) {
                b.oorzaak = Foutsoort::SchijfVol;
                return b;
            }
        }
        // Every write check passed: the file system shows no cause now, and the caller gets
        // Onbekend.
        return b;
    }
    // Reading branch: a missing file, then a folder, then a file without read permission, in that
    // order.
    if (!info.exists()) {
        b.oorzaak = Foutsoort::Ontbreekt;
        return b;
    }
    if (info.isDir()) {
        b.oorzaak = Foutsoort::IsMap;
        return b;
    }
    if (!toegang(pad, R_OK)) {
        b.oorzaak = Foutsoort::GeenRechten;
        return b;
    }
    return b;
}

// The cause of an errno, made exact by what the file system shows: which folder
// is missing or closed to us.
Bevinding uitErrno(int errnum, const QString &pad, Handeling handeling)
{
    Bevinding b;
    switch (errnum) {
    case ENOENT:
    case ENOTDIR: {
        // For a reading action, onderzoek's Ontbreekt may concern the file or its folder. For a
        // writing action it can only be the folder, since the writing branch never tests the
        // file's existence. Any other finding gives a plain Ontbreekt of the subject.
        const Bevinding gezien = onderzoek(pad, handeling);
        if (gezien.oorzaak == Foutsoort::Ontbreekt)
            return gezien;
        b.oorzaak = Foutsoort::Ontbreekt;
        return b;
    }
    case EACCES:
    case EPERM: {
        const Bevinding gezien = onderzoek(pad, handeling);
        // A finding of read-only or missing rights, possibly naming a folder, is kept. Anything
        // else becomes plain GeenRechten, so no unrelated cause seen now replaces the errno.
        if (gezien.oorzaak == Foutsoort::GeenRechten || gezien.oorzaak == Foutsoort::AlleenLezen)
            return gezien;
        b.oorzaak = Foutsoort::GeenRechten;
        return b;
    }
    // A read-only file system is always the whole disk, without asking the file system.
    case EROFS:
        b.oorzaak = Foutsoort::AlleenLezen;
        b.schijf = true;
        return b;
    case ENOSPC:
    case EDQUOT:
        b.oorzaak = Foutsoort::SchijfVol;
        return b;
    // Counted as a full disk, but the detail text replaces the stock sentence.
    case EFBIG:
        b.oorzaak = Foutsoort::SchijfVol;
        b.detail = QStringLiteral("het bestand wordt groter dan de schijf of uw quotum toestaat");
        return b;
    case EIO:
        b.oorzaak = Foutsoort::Schijffout;
        return b;
    case EBUSY:
    case ETXTBSY:
        b.oorzaak = Foutsoort::InGebruik;
        return b;
    case EEXIST:
    case ENOTEMPTY:
        b.oorzaak = Foutsoort::BestaatAl;
        return b;
    case EISDIR:
        b.oorzaak = Foutsoort::IsMap;
        return b;
    case ENAMETOOLONG:
    // EINVAL and EILSEQ are taken to concern the name and are told as an invalid name or path.
    case EINVAL:
    case EILSEQ:
        b.oorzaak = Foutsoort::OngeldigeNaam;
        return b;
    case ENOMEM:
        b.oorzaak = Foutsoort::Geheugen;
        return b;
    case EINTR:
        b.oorzaak = Foutsoort::Onderbroken;
        return b;
    // Detail set while oorzaak stays Onbekend: the detail text shows and no code is added.
    case EMFILE:
    case ENFILE:
        b.oorzaak = Foutsoort::Onbekend;
        b.detail = QStringLiteral("er zijn te veel bestanden tegelijk geopend");
        return b;
    default:
        break;
    }
    // Any errno not handled above is shown by number in the unexpected-error sentence.
    b.code = QStringLiteral("errno %1").arg(errnum);
    return b;
}

QString systeemtekst(int errnum)
{
    // The system's text in the local encoding, the same text errnoUitTekst compares against.
    return QString::fromLocal8Bit(std::strerror(errnum));
}

// The errno whose text the system's message holds, or 0. Qt's file errors carry
// only strerror()'s text, in the same language, so the text finds the number back.
int errnoUitTekst(const QString &tekst)
{
    // Checked in this order, and the first match wins. Errnos not listed, such as EINTR or EINVAL,
    // are never found from text and give 0.
    static const int bekend[] = {ENOENT, ENOTDIR, EACCES, EPERM,  EROFS, ENOSPC, EDQUOT, EFBIG,        EIO,
                                 EBUSY,  ETXTBSY, EEXIST, EISDIR, ENAMETOOLONG, ENOMEM, EMFILE, ENFILE, ENOTEMPTY};
    if (tekst.isEmpty())
        return 0;
    for (int e : bekend) {
        // A substring match, ignoring case, so a message that holds the path or other words around
        // strerror's text still matches.
        if (tekst.contains(systeemtekst(e), Qt::CaseInsensitive))
            return e;
    }
    return 0;
}

Bevinding uitSysteem(int errnum, const QString &pad, Handeling handeling)
{
    // Without an errno (0: not known), what onderzoek sees at the path alone decides.
    if (errnum != 0)
        return uitErrno(errnum, pad, handeling);
    return onderzoek(pad, handeling);
}

// --- SQLite ------------------------------------------------------------------

// A refusal by a rule of the database, in words: which field of which table.
QString regelDetail(const QString &engine)
{
    // The captures are table then field; the sentences name the field first. Example: "UNIQUE
    // constraint failed: rekening.nummer" gives "de waarde van nummer komt in rekening al voor".
    static const QRegularExpression uniek(QStringLiteral("^(?:UNIQUE|PRIMARY KEY) constraint failed: (\\w+)\\.(\\w+)"));
    static const QRegularExpression nietLeeg(QStringLiteral("^NOT NULL constraint failed: (\\w+)\\.(\\w+)"));
    // Example: "CHECK constraint failed: length(omschrijving) <= 60" gives "de tekst van
    // omschrijving is langer dan 60 tekens"; quotes around the field are allowed.
    static const QRegularExpression lengte(
        QStringLiteral("^CHECK constraint failed: .*length\\(\\s*\"?(\\w+)\"?\\s*\\)\\s*<=\\s*(\\d+)"));
    if (const auto m = uniek.match(engine); m.hasMatch())
        return QStringLiteral("de waarde van %1 komt in %2 al voor").arg(m.captured(2), m.captured(1));
    if (const auto m = nietLeeg.match(engine); m.hasMatch())
        return QStringLiteral("%1 in %2 moet gevuld zijn").arg(m.captured(2), m.captured(1));
    if (const auto m = lengte.match(engine); m.hasMatch())
        return QStringLiteral("de tekst van %1 is langer dan %2 tekens").arg(m.captured(1), m.captured(2));
    if (engine.startsWith(QLatin1String("FOREIGN KEY constraint failed")))
        return QStringLiteral("de wijziging verwijst naar gegevens die niet bestaan of nog gebruikt worden");
    if (engine.startsWith(QLatin1String("CHECK constraint failed")))
        return QStringLiteral("een waarde voldoet niet aan de regels van de database");
    // Empty when no known form matches; the caller then uses the stock Regel sentence or quotes a
    // trigger's text.
    return {};
}

QString ontbrekendDetail(const QString &engine)
{
    // A schema prefix is dropped: "no such table: main.journaal" gives "de tabel journaal
    // ontbreekt".
    static const QRegularExpression tabel(QStringLiteral("^no such table: (?:\\w+\\.)?(\\w+)"));
    static const QRegularExpression kolom(QStringLiteral("^no such column: (?:\\w+\\.)?(\\w+)"));
    static const QRegularExpression geenKolom(QStringLiteral("^table (\\w+) has no column named (\\w+)"));
    if (const auto m = tabel.match(engine); m.hasMatch())
        return QStringLiteral("de tabel %1 ontbreekt").arg(m.captured(1));
    if (const auto m = kolom.match(engine); m.hasMatch())
        return QStringLiteral("het veld %1 ontbreekt").arg(m.captured(1));
    if (const auto m = geenKolom.match(engine); m.hasMatch())
        return QStringLiteral("het veld %1 ontbreekt in de tabel %2").arg(m.captured(2), m.captured(1));
    return {};
}

// The result code from the engine's text, for the few messages that arrive without
// one (an error Qt's driver passes on as text only).
int codeUitTekst(const QString &engine)
{
    // Matched on lower case, in this order; the first phrase found decides.
    const QString t = engine.toLower();
    if (t.contains(QLatin1String("database is locked")) || t.contains(QLatin1String("database table is locked")))
        return SQLITE_BUSY;
    if (t.contains(QLatin1String("file is not a database")))
        return SQLITE_NOTADB;
    if (t.contains(QLatin1String("malformed")))
        return SQLITE_CORRUPT;
    if (t.contains(QLatin1String("readonly database")))
        return SQLITE_READONLY;
    if (t.contains(QLatin1String("disk is full")))
        return SQLITE_FULL;
    if (t.contains(QLatin1String("disk i/o error")))
        return SQLITE_IOERR;
    if (t.contains(QLatin1String("unable to open database file")))
        return SQLITE_CANTOPEN;
    if (t.contains(QLatin1String("constraint failed")))
        return SQLITE_CONSTRAINT;
    if (t.contains(QLatin1String("out of memory")))
        return SQLITE_NOMEM;
    if (t.contains(QLatin1String("interrupted")))
        return SQLITE_INTERRUPT;
    // Anything unrecognised becomes SQLITE_ERROR, which lands in sqlite's default branch, where
    // missing tables and fields are read from the text.
    return SQLITE_ERROR;
}

Foutvertaling sqlite(int code, const QString &engine, const Onderwerp &wat, const QString &bron)
{
    Bevinding b;
    Handeling h = Handeling::Gebruiken;
    // Masking keeps the primary result code. Example: an extended code 778 becomes 10,
    // SQLITE_IOERR.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        b.oorzaak = Foutsoort::Bezet;
        break;
    case SQLITE_NOTADB:
        b.oorzaak = Foutsoort::GeenDatabase;
        h = Handeling::Openen;
        break;
    case SQLITE_CORRUPT:
        b.oorzaak = Foutsoort::Beschadigd;
        break;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: {
        h = Handeling::Bijwerken;
        // Only a folder-level or file-level permission finding is kept. Any other finding is
        // replaced by a bare AlleenLezen, so no map or schijf from an unrelated check is shown.
        b = onderzoek(wat.pad(), h);
        if (b.oorzaak != Foutsoort::GeenRechten && b.oorzaak != Foutsoort::AlleenLezen) {
            b = Bevinding{};
            b.oorzaak = Foutsoort::AlleenLezen;
        }
        break;
    }
    case SQLITE_FULL:
        b.oorzaak = Foutsoort::SchijfVol;
        h = Handeling::Bijwerken;
        break;
    case SQLITE_IOERR:
        // The path is judged as if writing, so a read-only disk, missing rights or a full disk can
        // be seen; otherwise the disk or network is blamed.
        b = onderzoek(wat.pad(), Handeling::Bijwerken);
        if (b.oorzaak == Foutsoort::Onbekend)
            b.oorzaak = Foutsoort::Schijffout;
        break;
    case SQLITE_CANTOPEN:
        h = Handeling::Openen;
        // First judged as reading (missing file, folder, unreadable), then as writing (folder
        // rights, read-only disk, free room). If both find nothing, the raw code is shown.
        b = onderzoek(wat.pad(), Handeling::Openen);
        if (b.oorzaak == Foutsoort::Onbekend)
            b = onderzoek(wat.pad(), Handeling::Bijwerken);
        if (b.oorzaak == Foutsoort::Onbekend)
            b.code = QString::number(code);
        break;
    case SQLITE_CONSTRAINT:
        h = Handeling::Bijwerken;
        b.oorzaak = Foutsoort::Regel;
        // regelDetail names the field when it can. If it cannot, and the text lacks "constraint
        // failed" and is not empty, the text is quoted whole; an empty text leaves the stock Regel
        // sentence.
        b.detail = regelDetail(engine);
        // A trigger's RAISE carries the text its author wrote, not the engine's.
        if (b.detail.isEmpty() && !engine.contains(QLatin1String("constraint failed")) && !engine.isEmpty())
            b.detail = QStringLiteral("de database weigert de wijziging (%1)").arg(engine);
        break;
    case SQLITE_NOMEM:
        b.oorzaak = Foutsoort::Geheugen;
        break;
    case SQLITE_INTERRUPT:
    case SQLITE_ABORT:
        b.oorzaak = Foutsoort::Onderbroken;
        break;
    case SQLITE_TOOBIG:
    case SQLITE_RANGE:
        b.oorzaak = Foutsoort::TeGroot;
        break;
    case SQLITE_MISMATCH:
        b.oorzaak = Foutsoort::Regel;
        h = Handeling::Bijwerken;
        b.detail = QStringLiteral("een waarde heeft niet de soort die het veld verwacht");
        break;
    default:
        // A missing table or field is read from the text. The code is set in both cases, but it is
        // shown only when no detail was found.
        b.detail = ontbrekendDetail(engine);
        b.oorzaak = b.detail.isEmpty() ? Foutsoort::Onbekend : Foutsoort::TabelOntbreekt;
        b.code = QString::number(code);
        break;
    }
    return zin(b, wat, h, bron);
}

// --- libzip --------------------------------------------------------------------

Foutvertaling zipVertaling(int ze, int se, int soort, const QString &omschrijving, const Onderwerp &wat, Handeling h)
{
    // The log source holds libzip's own code, the system code and libzip's text.
    const QString bron = QStringLiteral("libzip %1/%2: %3").arg(ze).arg(se).arg(omschrijving);
    Bevinding b;
    switch (ze) {
    case ZIP_ER_NOENT:
        // The missing folder or file that onderzoek finds is kept; any other finding gives a bare
        // Ontbreekt of the subject.
        b = onderzoek(wat.pad(), Handeling::Openen);
        if (b.oorzaak != Foutsoort::Ontbreekt) {
            b = Bevinding{};
            b.oorzaak = Foutsoort::Ontbreekt;
        }
        break;
    case ZIP_ER_EXISTS:
        b.oorzaak = Foutsoort::BestaatAl;
        break;
    case ZIP_ER_NOZIP:
    case ZIP_ER_MULTIDISK:
        b.oorzaak = Foutsoort::GeenArchief;
        // A multi-part archive shares GeenArchief but gets its own detail sentence.
        if (ze == ZIP_ER_MULTIDISK)
            b.detail = QStringLiteral("het archief bestaat uit meerdere delen; dat kan dit programma niet lezen");
        break;
    case ZIP_ER_CRC:
    case ZIP_ER_INCONS:
    case ZIP_ER_EOF:
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
        b.oorzaak = Foutsoort::Beschadigd;
        break;
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        b.oorzaak = Foutsoort::Wachtwoord;
        break;
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
        b.oorzaak = Foutsoort::NietOndersteund;
        break;
    case ZIP_ER_MEMORY:
        b.oorzaak = Foutsoort::Geheugen;
        break;
    case ZIP_ER_RDONLY:
        b.oorzaak = Foutsoort::AlleenLezen;
        break;
    case ZIP_ER_INUSE:
        b.oorzaak = Foutsoort::InGebruik;
        break;
    case ZIP_ER_CANCELLED:
        b.oorzaak = Foutsoort::Onderbroken;
        break;
    default:
        // When libzip carries a system errno, that errno decides. The codes of the write path are
        // judged as Schrijven, so folder rights and free room are checked; without an errno,
        // onderzoek judges the caller's action.
        if (soort == ZIP_ET_SYS && se != 0) {
            // Writing the archive goes through a temporary file beside it.
            const Handeling systeem = (ze == ZIP_ER_TMPOPEN || ze == ZIP_ER_RENAME || ze == ZIP_ER_WRITE
                                       || ze == ZIP_ER_CLOSE || ze == ZIP_ER_REMOVE)
                ? Handeling::Schrijven
                : h;
            b = uitErrno(se, wat.pad(), systeem);
        } else {
            b = onderzoek(wat.pad(), h);
        }
        // The libzip code is added only when neither the errno nor the file system explained the
        // failure.
        if (b.oorzaak == Foutsoort::Onbekend && b.detail.isEmpty())
            b.code = QStringLiteral("libzip %1").arg(ze);
        break;
    }
    return zin(b, wat, h, bron);
}

} // namespace

// --- Onderwerp -----------------------------------------------------------------

Onderwerp::Onderwerp(QString soort, const QString &pad, bool isMap) : m_soort(std::move(soort)), m_isMap(isMap)
{
    // The path passes through ZonderTijdelijkeNaam first; an empty result stays empty instead of
    // going through QFileInfo. Any other result becomes an absolute path in native separators.
    const QString echt = ZonderTijdelijkeNaam(pad);
    m_pad = QDir::toNativeSeparators(echt.isEmpty() ? echt : QFileInfo(echt).absoluteFilePath());
}

Onderwerp Onderwerp::boekhouding(const QString &pad)
{
    // Each factory fixes the subject's words; only map passes isMap true.
    return Onderwerp(QStringLiteral("de boekhouding"), pad);
}

Onderwerp Onderwerp::database(const QString &pad)
{
    return Onderwerp(QStringLiteral("de database"), pad);
}

Onderwerp Onderwerp::bestand(const QString &pad)
{
    return Onderwerp(QStringLiteral("het bestand"), pad);
}

Onderwerp Onderwerp::archief(const QString &pad)
{
    return Onderwerp(QStringLiteral("het archief"), pad);
}

Onderwerp Onderwerp::werkmap(const QString &pad)
{
    return Onderwerp(QStringLiteral("de werkmap"), pad);
}

Onderwerp Onderwerp::map(const QString &pad)
{
    return Onderwerp(QStringLiteral("de map"), pad, true);
}

// --- the translations ----------------------------------------------------------------

QString Foutvertaling::logtekst() const
{
    // The user's sentence, with the source in square brackets when there is one.
    return bron.isEmpty() ? tekst : tekst + QStringLiteral(" [") + bron + u']';
}

Foutvertaling VertaalSqlFout(const QSqlError &fout, const Onderwerp &wat)
{
    // Both texts are trimmed, so the comparison with the driver text below and the text matching
    // ignore surrounding whitespace.
    const QString engine = fout.databaseText().trimmed();
    const QString driver = fout.driverText().trimmed();
    bool heeftCode = false;
    // When the driver gives no numeric code, the code is read from the engine's text, or from the
    // driver's text if that is empty; the source then shows "-" for the code.
    int code = fout.nativeErrorCode().toInt(&heeftCode);
    if (!heeftCode)
        code = codeUitTekst(engine.isEmpty() ? driver : engine);
    QString bron = QStringLiteral("SQLite %1: %2").arg(heeftCode ? QString::number(code) : QStringLiteral("-"), engine);
    // The driver's text is added only when it says something the engine's text does not.
    if (!driver.isEmpty() && driver != engine)
        bron += QStringLiteral(" (") + driver + u')';
    return sqlite(code, engine, wat, bron);
}

Foutvertaling VertaalSqliteFout(int resultaatcode, const QString &engineTekst, const Onderwerp &wat)
{
    // A caller that holds SQLite's result code directly; the same translation as for a QSqlError,
    // with that code in the source.
    return sqlite(resultaatcode, engineTekst.trimmed(), wat,
                  QStringLiteral("SQLite %1: %2").arg(resultaatcode).arg(engineTekst.trimmed()));
}

Foutvertaling VertaalBestandsfout(const QFileDevice &bestand, const Onderwerp &wat, Handeling handeling)
{
    // Qt's error string carries strerror's text, from which errnoUitTekst recovers the errno; 0
    // leaves the cause to onderzoek.
    const QString reden = bestand.errorString();
    const QString bron = QStringLiteral("QFile %1: %2").arg(int(bestand.error())).arg(reden);
    Bevinding b = uitSysteem(errnoUitTekst(reden), wat.pad(), handeling);
    // Qt reports a full disk on writing as a resource error, whatever the text says.
    if (b.oorzaak == Foutsoort::Onbekend && bestand.error() == QFileDevice::ResourceError)
        b.oorzaak = Foutsoort::SchijfVol;
    // The QFileDevice error number is shown only when neither errno nor file system nor the
    // resource rule found a cause.
    if (b.oorzaak == Foutsoort::Onbekend && b.detail.isEmpty())
        b.code = QStringLiteral("bestandsfout %1").arg(int(bestand.error()));
    return zin(b, wat, handeling, bron);
}

Foutvertaling VertaalSysteemfout(int errnum, const Onderwerp &wat, Handeling handeling)
{
    // With a known errno the source gives its number and the system's text.
    return zin(uitSysteem(errnum, wat.pad(), handeling), wat, handeling,
               QStringLiteral("errno %1: %2").arg(errnum).arg(systeemtekst(errnum)));
}

Foutvertaling VertaalSysteemtekst(const QString &reden, const Onderwerp &wat, Handeling handeling)
{
    // The text is both searched for an errno and kept whole as the source.
    Bevinding b = uitSysteem(errnoUitTekst(reden), wat.pad(), handeling);
    return zin(b, wat, handeling, reden);
}

Foutvertaling VertaalZipFout(const zip_error_t *fout, const Onderwerp &wat, Handeling handeling)
{
    zip_error_t *e = const_cast<zip_error_t *>(fout);
    return zipVertaling(zip_error_code_zip(e), zip_error_code_system(e), zip_error_system_type(e),
                        QString::fromUtf8(zip_error_strerror(e)), wat, handeling);
}

Foutvertaling VertaalZipFout(int zipcode, const Onderwerp &wat, Handeling handeling)
{
    zip_error_t e;
    // Builds an error from a bare libzip code, translates it like one reported by libzip, and
    // releases it with zip_error_fini before returning.
    zip_error_init_with_code(&e, zipcode);
    Foutvertaling f = VertaalZipFout(&e, wat, handeling);
    zip_error_fini(&e);
    return f;
}

Foutvertaling VertaalXlsxFout(int lxwFout, const Onderwerp &wat)
{
    // libxlsxwriter's own text for the code goes into the log source.
    const QString bron =
        QStringLiteral("libxlsxwriter %1: %2").arg(lxwFout).arg(QString::fromUtf8(lxw_strerror(lxw_error(lxwFout))));
    Bevinding b;
    Handeling h = Handeling::Schrijven;
    switch (lxwFout) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        b.oorzaak = Foutsoort::Geheugen;
        break;
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
        // libxlsxwriter keeps no errno: the folder and the disk tell the cause.
        b = onderzoek(wat.pad(), Handeling::Aanmaken);
        // The folder and the disk show nothing, so the disk or network is blamed.
        if (b.oorzaak == Foutsoort::Onbekend)
            b.oorzaak = Foutsoort::Schijffout;
        break;
    case LXW_ERROR_32_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_128_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_255_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED:
        b.oorzaak = Foutsoort::TeGroot;
        b.detail = QStringLiteral("een tekst is langer dan een werkmap toestaat");
        break;
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        b.oorzaak = Foutsoort::TeGroot;
        // The stated limits are part of the sentence shown to the user.
        b.detail = QStringLiteral("er zijn meer rijen of kolommen dan een werkblad kan bevatten "
                                  "(1.048.576 rijen, 16.384 kolommen)");
        break;
    default:
        // Any other code leaves the cause Onbekend, with the library's code shown.
        b.code = QStringLiteral("libxlsxwriter %1").arg(lxwFout);
        break;
    }
    return zin(b, wat, h, bron);
}

// For callers that already know the cause. No detail, folder or code is set, so the stock sentence
// for that cause is used.
Foutvertaling Foutzin(Foutsoort oorzaak, const Onderwerp &wat, Handeling handeling, const QString &bron)
{
    Bevinding b;
    b.oorzaak = oorzaak;
    return zin(b, wat, handeling, bron);
}
