#pragma once
// One sentence in Dutch for every failure of SQLite, a file, libzip or libxlsxwriter:
// what could not be done with which bookkeeping or file, and why, in words a
// bookkeeper can act on. The engine's own text and code never reach the user; they
// stay beside the sentence for the log.
//
//   Foutvertaling f = VertaalSqlFout(query.lastError(), Onderwerp::boekhouding(pad));
//   f.tekst       "De boekhouding /data/Bakkerij.mdb kan niet gebruikt worden: een andere
//                  werkplek is ermee bezig. Probeer het over enkele ogenblikken opnieuw."
//   f.bron        "SQLite 5: database is locked (Unable to fetch row)"
//   f.logtekst()  both, for the action log
//
//   QFile uit(tijdelijk);        // a temporary name beside the file the user chose
//   if (!uit.open(QIODevice::WriteOnly)) {
//       const Foutvertaling f = VertaalBestandsfout(uit, Onderwerp::bestand(doel), Handeling::Schrijven);
//       SchrijfLogboek(f.logtekst());
//       throw EInOutError(f.tekst);
//   }
//   // "Het bestand /home/jan/ro/Export.xlsx kan niet geschreven worden: u heeft geen
//   //  rechten op de map /home/jan/ro."
//
// The cause comes from the engine's code where it has one (an SQLite result code,
// errno, a libzip code); where it does not (libxlsxwriter, a file error without its
// errno), the file system is asked: does the folder exist, may we write in it, is
// the disk full. Translate before cleaning up: a half-written file that is removed
// first leaves a full disk looking free again. A temporary name made by
// TijdelijkeNaamNaast (".norvek-3f9a2c1e07b45d68-Boek.mdb.tmp") is named by the file
// it stands in for, so a message never names a temporary file.

#include <QString>

class QFileDevice;
class QSqlError;
typedef struct zip_error zip_error_t;

enum class Foutsoort {
    Bezet,           // another workstation holds the database (SQLite busy or locked)
    InGebruik,       // another program holds the file
    GeenRechten,     // no rights on the file or its folder
    AlleenLezen,     // a read-only file or disk
    SchijfVol,       // the disk (or the user's quota) is full, or the file grows too large
    Schijffout,      // the disk or the network reports an input/output error
    Ontbreekt,       // the file or its folder does not exist
    BestaatAl,       // a file of that name exists already
    IsMap,           // the name is that of a folder
    OngeldigeNaam,   // the name or path is too long or not allowed here
    Beschadigd,      // a damaged database, archive or workbook
    GeenDatabase,    // no SQLite database at all (a text file, say)
    GeenArchief,     // no ZIP archive at all
    Wachtwoord,      // the archive's password is missing or wrong
    NietOndersteund, // a compression or encryption this program does not read
    Regel,           // a rule of the database refused a value (unique key, not empty, length)
    TabelOntbreekt,  // a table or field the program needs is not in the database
    TeGroot,         // a value or the amount of data exceeds what the file can hold
    Geheugen,        // not enough memory
    Onderbroken,     // the user or a time limit stopped the work
    Onbekend,        // none of these; the code is in the sentence and the log
};

// What was being done; it gives the sentence its verb ("kan niet geschreven worden").
enum class Handeling { Gebruiken, Openen, Lezen, Schrijven, Aanmaken, Bijwerken, Verwijderen, Hernoemen, Kopieren };

// The bookkeeping or file a sentence names, by the path the user knows.
class Onderwerp {
public:
    static Onderwerp boekhouding(const QString &pad); // "de boekhouding /data/Bakkerij.mdb"
    static Onderwerp database(const QString &pad);    // "de database /data/NorvekBankafschriften.mdb"
    static Onderwerp bestand(const QString &pad);     // "het bestand /home/jan/Export.csv"
    static Onderwerp archief(const QString &pad);     // "het archief /home/jan/QzBackup.zip"
    static Onderwerp werkmap(const QString &pad);     // "de werkmap /home/jan/Export.xlsx"
    static Onderwerp map(const QString &pad);         // "de map /home/jan/Export"

    // The path in the user's form: absolute, native separators, a temporary name
    // replaced by the name of the file it stands in for.
    const QString &pad() const { return m_pad; }
    // "de boekhouding /data/Bakkerij.mdb"
    QString naam() const { return m_soort + u' ' + m_pad; }
    bool isMap() const { return m_isMap; }

private:
    Onderwerp(QString soort, const QString &pad, bool isMap = false);
    QString m_soort;
    QString m_pad;
    bool m_isMap = false;
};

struct Foutvertaling {
    Foutsoort oorzaak = Foutsoort::Onbekend; // the kind of cause, for a caller that acts on it
    QString tekst; // the sentence for the user
    QString bron;  // the engine's text and code, for the log only
    // The sentence followed by the engine's text: what the action log keeps.
    QString logtekst() const;
};

// A failure reported through Qt SQL (QSqlQuery::lastError(), QSqlDatabase::lastError()).
Foutvertaling VertaalSqlFout(const QSqlError &fout, const Onderwerp &wat);
// A failure of SQLite's own interface: the (extended) result code and sqlite3_errmsg().
Foutvertaling VertaalSqliteFout(int resultaatcode, const QString &engineTekst, const Onderwerp &wat);
// A failed QFile, QSaveFile or other file device: its error() and errorString().
Foutvertaling VertaalBestandsfout(const QFileDevice &bestand, const Onderwerp &wat, Handeling handeling);
// A failed system call on the file: its errno.
Foutvertaling VertaalSysteemfout(int errnum, const Onderwerp &wat, Handeling handeling);
// The system's reason as text, as std::error_code::message() or strerror() give it.
Foutvertaling VertaalSysteemtekst(const QString &reden, const Onderwerp &wat, Handeling handeling);
// A failure of libzip: the archive's or source's zip_error_t.
Foutvertaling VertaalZipFout(const zip_error_t *fout, const Onderwerp &wat, Handeling handeling);
// The same from the code zip_open() returns.
Foutvertaling VertaalZipFout(int zipcode, const Onderwerp &wat, Handeling handeling);
// A failure of libxlsxwriter: its lxw_error.
Foutvertaling VertaalXlsxFout(int lxwFout, const Onderwerp &wat);
// The sentence for a cause the caller established itself; `bron` says for the log
// what it saw.
Foutvertaling Foutzin(Foutsoort oorzaak, const Onderwerp &wat, Handeling handeling, const QString &bron = {});
