// Each failure class met for real (a second connection holding the file, a text
// file, a damaged database, a full disk, a folder without rights) and the sentence
// the translation makes of it: Dutch, naming the file the user knows and the cause,
// with the engine's own text kept for the log only.

#include "support/Foutsituaties.h"

#include "platform/db/BestandVervangen.h"
#include "platform/meldingen/Foutvertaling.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <sqlite3.h>
#include <xlsxwriter.h>
#include <zip.h>

using namespace Qt::StringLiterals;

// Lets QTest::addColumn<Foutsoort> and QFETCH carry the enum through the data tables of sqlite,
// bestanden, systeemfouten, archieven and werkmappen.
Q_DECLARE_METATYPE(Foutsoort)

namespace {

// No piece of English a user could read: the sentence is the program's own. The file it
// names is the user's and may hold any of these.
const char *const Engels[] = {"Unable", "database is", "No such", "not a database", "malformed", "constraint",
                              "Permission", "No space", "zip", "Usually", "Error", ".tmp"};

// A folder whose name holds such words, as a user's may.
QString MapSjabloon()
{
    // QTemporaryDir replaces the trailing XXXXXX with random characters. The rest of the name
    // holds words from Engels, so each sentence that names a file carries them; controleerZin must
    // strip the file's path before it searches.
    return QDir::tempPath() + u"/Unable-zip-Error.tmp-XXXXXX"_s;
}

// The expected sentences show paths as natief gives them, such as backslashes on Windows, so every
// expected text is built through this function.
QString natief(const QString &pad)
{
    return QDir::toNativeSeparators(pad);
}

} // namespace

// All tests share the one temporary folder m_dir for the object's lifetime. Each data row reuses
// file names such as Boek.mdb, so a fixture must first clear what an earlier row left behind.
class TstFoutvertaling : public QObject {
    Q_OBJECT

private:
    // Built from MapSjabloon when the test object is constructed; initTestCase stops every test if
    // the folder could not be made.
    QTemporaryDir m_dir{MapSjabloon()};
    QString pad(const QString &naam) const { return m_dir.filePath(naam); }

    // A database with table Dagboeken (Nummer unique, Naam at most 5 characters)
    // and a few hundred rows, so its data lie on pages after the first.
    QString maakDatabase(const QString &naam)
    {
        // Same name for every row, so the earlier row's file, possibly overwritten or damaged, is
        // removed before a fresh one is built.
        const QString bestand = pad(naam);
        QFile::remove(bestand);
        {
            // The connection name differs from the one in sqlite(). The inner block destroys this
            // handle before removeDatabase, which Qt wants to see with no handle still in use.
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"maak"_s);
            db.setDatabaseName(bestand);
            if (!db.open())
                qFatal("maakDatabase");
            QSqlQuery q(db);
            // UNIQUE, NOT NULL and CHECK here are what the uniek, leeg and lang rows break. Exec
            // results are not checked; a failed create shows later as wrong rows.
            q.exec(u"CREATE TABLE Dagboeken (Nummer INTEGER NOT NULL UNIQUE, Naam TEXT CHECK(length(Naam) <= 5))"_s);
            // One transaction for all 400 inserts gives one commit instead of 400 separate ones.
            q.exec(u"BEGIN"_s);
            for (int i = 1; i <= 400; ++i)
                q.exec(u"INSERT INTO Dagboeken VALUES (%1, 'Kas')"_s.arg(i));
            q.exec(u"COMMIT"_s);
            db.close();
        }
        QSqlDatabase::removeDatabase(u"maak"_s);
        return bestand;
    }

    // Checks the exact sentence and cause, then that the sentence without the file's path holds no
    // English piece in any case, that bron holds the engine's text, and that the log line appends
    // bron. For a tekst T and bron "database is locked" the log line must read T followed by "
    // [database is locked]".
    static void controleerZin(const Foutvertaling &f, Foutsoort oorzaak, const QString &tekst, const QString &engine,
                              const QString &bestand)
    {
        QCOMPARE(f.tekst, tekst);
        QCOMPARE(f.oorzaak, oorzaak);
        const QString zin = QString(f.tekst).remove(natief(bestand));
        for (const char *stuk : Engels)
            QVERIFY2(!zin.contains(QLatin1String(stuk), Qt::CaseInsensitive), qPrintable(f.tekst));
        QVERIFY2(f.bron.contains(engine), qPrintable(f.bron));
        QCOMPARE(f.logtekst(), f.tekst + u" ["_s + f.bron + u']');
    }

private slots:
    // Every later test puts its files in m_dir, so a failure here stops them all at once.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // geval chooses how sqlite() provokes the failure; engine is a fragment that must appear in
    // bron, not the full message.
    void sqlite_data()
    {
        QTest::addColumn<QString>("geval");
        QTest::addColumn<Foutsoort>("oorzaak");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("engine");
        // The same path maakDatabase creates in sqlite(), shown natively as in the sentence.
        const QString boek = natief(pad(u"Boek.mdb"_s));
        // The other holder keeps the file busy, and the 50 ms busy timeout makes the count fail
        // with "locked" soon.
        QTest::newRow("another workstation holds the file")
            << u"bezet"_s << Foutsoort::Bezet
            << u"De boekhouding %1 kan niet gebruikt worden: een andere werkplek is ermee bezig. Probeer het over enkele "
               "ogenblikken opnieuw."_s.arg(boek)
            << u"database is locked"_s;
        QTest::newRow("a text file")
            << u"tekst"_s << Foutsoort::GeenDatabase
            << u"De boekhouding %1 kan niet geopend worden: het is geen database van dit programma."_s.arg(boek)
            << u"file is not a database"_s;
        QTest::newRow("damaged pages")
            << u"beschadigd"_s << Foutsoort::Beschadigd
            << u"De boekhouding %1 kan niet gebruikt worden: het bestand is beschadigd."_s.arg(boek) << u"malformed"_s;
        // sqlite() limits the file to its current page count, so copying the rows needs pages the
        // database may not take.
        QTest::newRow("the database may grow no further")
            << u"vol"_s << Foutsoort::SchijfVol
            << u"De boekhouding %1 kan niet bijgewerkt worden: de schijf is vol. Maak ruimte vrij en probeer het opnieuw."_s.arg(boek)
            << u"full"_s;
        // Nummer 1 already exists: maakDatabase filled Nummer 1 to 400.
        QTest::newRow("a key that exists")
            << u"uniek"_s << Foutsoort::Regel
            << u"De boekhouding %1 kan niet bijgewerkt worden: de waarde van Nummer komt in Dagboeken al voor."_s.arg(boek)
            << u"UNIQUE constraint failed: Dagboeken.Nummer"_s;
        QTest::newRow("an empty key")
            << u"leeg"_s << Foutsoort::Regel
            << u"De boekhouding %1 kan niet bijgewerkt worden: Nummer in Dagboeken moet gevuld zijn."_s.arg(boek)
            << u"NOT NULL constraint failed"_s;
        // 'Kruispost' has 9 characters against the CHECK limit of 5.
        QTest::newRow("a text too long")
            << u"lang"_s << Foutsoort::Regel
            << u"De boekhouding %1 kan niet bijgewerkt worden: de tekst van Naam is langer dan 5 tekens."_s.arg(boek)
            << u"CHECK constraint failed"_s;
        // Systeem is never created, so selecting from it fails to prepare.
        QTest::newRow("a missing table")
            << u"tabel"_s << Foutsoort::TabelOntbreekt
            << u"De boekhouding %1 kan niet gebruikt worden: de tabel Systeem ontbreekt."_s.arg(boek) << u"no such table"_s;
        // The RAISE text 'geweigerd' reaches the sentence inside parentheses, the only piece of
        // engine text the user sees.
        QTest::newRow("a trigger's refusal")
            << u"trigger"_s << Foutsoort::Regel
            << u"De boekhouding %1 kan niet bijgewerkt worden: de database weigert de wijziging (geweigerd)."_s.arg(boek)
            << u"geweigerd"_s;
    }

    // Through Qt SQL, as the program's connections meet them.
    void sqlite()
    {
        QFETCH(QString, geval);
        QFETCH(Foutsoort, oorzaak);
        QFETCH(QString, tekst);
        QFETCH(QString, engine);
        // A fresh database per row, so the damage or limit of one row never reaches the next.
        const QString bestand = maakDatabase(u"Boek.mdb"_s);
        // The text-file and damage helpers work on the closed file, before the connection below
        // opens it.
        if (geval == u"tekst")
            SchrijfTekstbestand(bestand);
        if (geval == u"beschadigd")
            BeschadigDatabase(bestand);
        QSqlError fout;
        {
            // A different connection name than maakDatabase uses, and released by removeDatabase
            // only after this block ends.
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"proef"_s);
            db.setDatabaseName(bestand);
            // Keeps the locked case short: the blocked statement gives up after 50 ms instead of
            // waiting longer.
            db.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=50"_s);
            // SQLite opens without reading the file, so open succeeds even for the text file or
            // damaged data; the failure surfaces at the statement.
            QVERIFY(db.open());
            QSqlQuery q(db);
            // The holder exists only in the bezet row and lives until the block ends, so it still
            // holds the file while the statement runs.
            std::optional<AndereWerkplek> ander;
            if (geval == u"bezet") {
                ander.emplace(bestand);
                QVERIFY(ander->bezet());
            }
            // The last branch serves the vol row: it copies all 400 rows with Nummer plus 1000,
            // which needs new pages.
            const QString sql = geval == u"bezet" || geval == u"beschadigd" ? u"SELECT count(*) FROM Dagboeken"_s
                : geval == u"tekst"                                          ? u"SELECT count(*) FROM sqlite_master"_s
                : geval == u"uniek"                                          ? u"INSERT INTO Dagboeken VALUES (1, 'Bank')"_s
                : geval == u"leeg"                                           ? u"INSERT INTO Dagboeken VALUES (NULL, 'Bank')"_s
                : geval == u"lang"                                           ? u"INSERT INTO Dagboeken VALUES (999, 'Kruispost')"_s
                : geval == u"tabel"                                          ? u"SELECT * FROM Systeem"_s
                : geval == u"trigger"                                        ? u"DELETE FROM Dagboeken WHERE Nummer = 1"_s
                                                                             : u"INSERT INTO Dagboeken SELECT Nummer + 1000, Naam FROM Dagboeken"_s;
            if (geval == u"vol") {
                // Reads the current size in pages and makes it the maximum. A file of N pages may
                // then hold N, and the copy that needs page N+1 fails as full.
                QVERIFY(q.exec(u"PRAGMA page_count"_s) && q.next());
                QVERIFY(q.exec(u"PRAGMA max_page_count = %1"_s.arg(q.value(0).toInt())));
            }
            if (geval == u"trigger")
                QVERIFY(q.exec(u"CREATE TRIGGER weiger BEFORE DELETE ON Dagboeken BEGIN SELECT RAISE(ABORT, 'geweigerd'); END"_s));
            // The statement must fail; a success would leave no error to translate.
            QVERIFY(!q.exec(sql));
            // The error is copied out before finish and close, so it outlives the query and the
            // connection.
            fout = q.lastError();
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(u"proef"_s);
        // Onderwerp::boekhouding makes the sentence open with "De boekhouding" and the native
        // path.
        controleerZin(VertaalSqlFout(fout, Onderwerp::boekhouding(bestand)), oorzaak, tekst, engine, bestand);
    }

    // Through SQLite's own interface, with its extended result codes.
    void sqliteEigenInterface()
    {
        // Its own file name, so it does not meet Boek.mdb left by the sqlite rows.
        const QString bestand = maakDatabase(u"Bank.mdb"_s);
        AndereWerkplek ander(bestand);
        QVERIFY(ander.bezet());
        sqlite3 *db = nullptr;
        // A handle made with sqlite3_open_v2 has no busy handler unless one is set, so the insert
        // below fails at once on the held file.
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(bestand).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // With extended codes on, the code passed on is the extended one, which the translation
        // must still read as busy.
        sqlite3_extended_result_codes(db, 1);
        QVERIFY(sqlite3_exec(db, "INSERT INTO Dagboeken VALUES (1000, 'Bank')", nullptr, nullptr, nullptr) != SQLITE_OK);
        // Code and message are read from the handle before sqlite3_close frees it.
        const Foutvertaling f = VertaalSqliteFout(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)),
                                                  Onderwerp::database(bestand));
        sqlite3_close(db);
        // Onderwerp::database makes the sentence say "De database" instead of "De boekhouding".
        controleerZin(f, Foutsoort::Bezet,
                      u"De database %1 kan niet gebruikt worden: een andere werkplek is ermee bezig. Probeer het over enkele "
                      "ogenblikken opnieuw."_s.arg(natief(bestand)),
                      u"database is locked"_s, bestand);
    }

    // No engine column here: bestanden only checks that bron is not empty, because the system's
    // own text differs between platforms.
    void bestanden_data()
    {
        QTest::addColumn<QString>("geval");
        QTest::addColumn<Foutsoort>("oorzaak");
        QTest::addColumn<QString>("tekst");
        const QString csv = natief(pad(u"Export.csv"_s));
        QTest::newRow("a file to read that is not there")
            << u"ontbreekt"_s << Foutsoort::Ontbreekt
            << u"Het bestand %1 kan niet gelezen worden: het bestand bestaat niet."_s.arg(csv);
        // The folder weg is never made, and the sentence names both the file and that folder.
        QTest::newRow("a folder that is not there")
            << u"map ontbreekt"_s << Foutsoort::Ontbreekt
            << u"Het bestand %1 kan niet geschreven worden: de map %2 bestaat niet."_s.arg(natief(pad(u"weg/Export.csv"_s)),
                                                                                          natief(pad(u"weg"_s)));
        QTest::newRow("a folder without rights")
            << u"geen rechten"_s << Foutsoort::GeenRechten
            << u"Het bestand %1 kan niet geschreven worden: u heeft geen rechten op de map %2."_s.arg(
                   natief(pad(u"ro/Export.csv"_s)), natief(pad(u"ro"_s)));
        QTest::newRow("a folder where the file should be")
            << u"map"_s << Foutsoort::IsMap
            << u"Het bestand %1 kan niet geschreven worden: het is een map, geen bestand."_s.arg(natief(pad(u"Map.csv"_s)));
        // /dev/full accepts an open but fails every write with a full-disk error. It lies outside
        // m_dir, so its path appears in the text literally.
        QTest::newRow("a full disk")
            << u"vol"_s << Foutsoort::SchijfVol
            << u"Het bestand /dev/full kan niet geschreven worden: de schijf is vol. Maak ruimte vrij en probeer het opnieuw."_s;
        // The file is opened under a temporary name beside the chosen one, yet the expected
        // sentence is that of the missing-folder row, naming Export.csv.
        QTest::newRow("a temporary file beside the chosen one")
            << u"tijdelijk"_s << Foutsoort::Ontbreekt
            << u"Het bestand %1 kan niet geschreven worden: de map %2 bestaat niet."_s.arg(natief(pad(u"weg/Export.csv"_s)),
                                                                                          natief(pad(u"weg"_s)));
    }

    void bestanden()
    {
        QFETCH(QString, geval);
        QFETCH(Foutsoort, oorzaak);
        QFETCH(QString, tekst);
        std::optional<Foutvertaling> f;
        if (geval == u"ontbreekt") {
            QFile in(pad(u"Export.csv"_s));
            // Nothing ever creates Export.csv, so opening it for reading fails.
            QVERIFY(!in.open(QIODevice::ReadOnly));
            f = VertaalBestandsfout(in, Onderwerp::bestand(in.fileName()), Handeling::Lezen);
        } else if (geval == u"map ontbreekt" || geval == u"tijdelijk") {
            const QString doel = pad(u"weg/Export.csv"_s);
            // The temporary name lies beside the target, so it shares the missing folder weg.
            QFile uit(geval == u"tijdelijk" ? TijdelijkeNaamNaast(doel) : doel);
            QVERIFY(!uit.open(QIODevice::WriteOnly));
            f = VertaalBestandsfout(uit, Onderwerp::bestand(uit.fileName()), Handeling::Schrijven);
        } else if (geval == u"geen rechten") {
            // The folder fixture lasts until the end of this branch, so the open below meets it in
            // place.
            MapZonderSchrijfrecht ro(pad(u"ro"_s), {m_dir.path()});
            QVERIFY(ro.gelukt());
            QFile uit(pad(u"ro/Export.csv"_s));
            QVERIFY(!uit.open(QIODevice::WriteOnly));
            f = VertaalBestandsfout(uit, Onderwerp::bestand(uit.fileName()), Handeling::Schrijven);
        } else if (geval == u"map") {
            // A folder named Map.csv takes the place where the file should be, so opening it for
            // writing fails.
            QVERIFY(QDir().mkpath(pad(u"Map.csv"_s)));
            QFile uit(pad(u"Map.csv"_s));
            QVERIFY(!uit.open(QIODevice::WriteOnly));
            f = VertaalBestandsfout(uit, Onderwerp::bestand(uit.fileName()), Handeling::Schrijven);
        } else {
            QFile uit(u"/dev/full"_s);
            // Unbuffered makes write() reach the device itself and return -1, rather than failing
            // later at a flush.
            QVERIFY(uit.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            QCOMPARE(uit.write("x"), qint64(-1));
            f = VertaalBestandsfout(uit, Onderwerp::bestand(uit.fileName()), Handeling::Schrijven);
        }
        // Every branch sets f, so it can be dereferenced here.
        QCOMPARE(f->tekst, tekst);
        QCOMPARE(f->oorzaak, oorzaak);
        QVERIFY(!f->bron.isEmpty());
    }

    // The system's errors without a file device: a rename, a lock file.
    void systeemfouten_data()
    {
        // Raw errno values go straight to VertaalSysteemfout, as a rename or a lock file reports
        // them without a QFile.
        QTest::addColumn<int>("errnum");
        QTest::addColumn<Foutsoort>("oorzaak");
        QTest::addColumn<QString>("oorzaakZin");
        QTest::newRow("read-only disk") << EROFS << Foutsoort::AlleenLezen << u"de schijf is alleen-lezen"_s;
        QTest::newRow("disk full") << ENOSPC << Foutsoort::SchijfVol << u"de schijf is vol. Maak ruimte vrij en probeer het opnieuw"_s;
        QTest::newRow("quota") << EDQUOT << Foutsoort::SchijfVol << u"de schijf is vol. Maak ruimte vrij en probeer het opnieuw"_s;
        QTest::newRow("file too large") << EFBIG << Foutsoort::SchijfVol
                                        << u"het bestand wordt groter dan de schijf of uw quotum toestaat"_s;
        QTest::newRow("input/output") << EIO << Foutsoort::Schijffout << u"de schijf of de netwerkverbinding geeft een fout"_s;
        QTest::newRow("in use") << ETXTBSY << Foutsoort::InGebruik << u"het bestand is in gebruik door een ander programma"_s;
        QTest::newRow("exists") << EEXIST << Foutsoort::BestaatAl << u"er bestaat al een bestand met die naam"_s;
        // An errno with no sentence of its own falls to Onbekend, and its number stays in the
        // text.
        QTest::newRow("unknown") << EXDEV << Foutsoort::Onbekend << u"er is een onverwachte fout opgetreden (code errno %1)"_s.arg(EXDEV);
    }

    void systeemfouten()
    {
        QFETCH(int, errnum);
        QFETCH(Foutsoort, oorzaak);
        QFETCH(QString, oorzaakZin);
        const QString doel = pad(u"Boek.mdb"_s);
        // Handeling::Hernoemen makes the verb "hernoemd" in the sentence.
        const Foutvertaling f = VertaalSysteemfout(errnum, Onderwerp::boekhouding(doel), Handeling::Hernoemen);
        // The translation adds the closing full stop after the cause.
        QCOMPARE(f.tekst, u"De boekhouding %1 kan niet hernoemd worden: %2."_s.arg(natief(doel), oorzaakZin));
        QCOMPARE(f.oorzaak, oorzaak);
        // bron holds the system's own text for the same errno, for the log.
        QVERIFY(f.bron.contains(QString::fromLocal8Bit(std::strerror(errnum))));
        // The same reason as text, as std::error_code gives it (an unknown one has no number then).
        if (oorzaak != Foutsoort::Onbekend)
            QCOMPARE(VertaalSysteemtekst(QString::fromLocal8Bit(std::strerror(errnum)), Onderwerp::boekhouding(doel),
                                     Handeling::Hernoemen)
                     .tekst,
                 f.tekst);
    }

    void archieven_data()
    {
        QTest::addColumn<QString>("geval");
        QTest::addColumn<Foutsoort>("oorzaak");
        QTest::addColumn<QString>("tekst");
        // The same archive path archieven() uses, shown natively.
        const QString zip = natief(pad(u"QzBackup.zip"_s));
        QTest::newRow("no archive") << u"tekst"_s << Foutsoort::GeenArchief
                                    << u"Het archief %1 kan niet geopend worden: het is geen ZIP-archief of het is beschadigd."_s.arg(zip);
        QTest::newRow("missing") << u"ontbreekt"_s << Foutsoort::Ontbreekt
                                 << u"Het archief %1 kan niet geopend worden: het bestand bestaat niet."_s.arg(zip);
        QTest::newRow("damaged data") << u"beschadigd"_s << Foutsoort::Beschadigd
                                      << u"Het archief %1 kan niet gelezen worden: het bestand is beschadigd."_s.arg(zip);
    }

    void archieven()
    {
        QFETCH(QString, geval);
        QFETCH(Foutsoort, oorzaak);
        QFETCH(QString, tekst);
        // The missing row needs no file at all, and the other rows must not find an earlier row's
        // archive.
        const QString archief = pad(u"QzBackup.zip"_s);
        QFile::remove(archief);
        if (geval == u"tekst")
            SchrijfTekstbestand(archief);
        QByteArray inhoud;
        // Builds about 2000 numbers of varied length, such as 7919 for i = 1 and 5831 for i = 2.
        // The damaged row stores them, and every row uses the size for the read buffer.
        for (int i = 0; i < 2000; ++i)
            inhoud += QByteArray::number(i * 7919 % 10007) + ' ';
        if (geval == u"beschadigd")
            SchrijfBeschadigdArchief(archief, u"Boek.mdb"_s, inhoud);
        int code = 0;
        // ZIP_CHECKCONS makes libzip check the archive's consistency at open. When open fails,
        // code receives libzip's error.
        zip_t *z = zip_open(QFile::encodeName(archief).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
        Foutvertaling f;
        // The text and missing rows fail at open, giving Openen; the damaged archive opens and
        // fails only while its data is read, giving Lezen.
        if (!z) {
            f = VertaalZipFout(code, Onderwerp::archief(archief), Handeling::Openen);
        } else {
            zip_file_t *bestand = zip_fopen_index(z, 0, 0);
            QVERIFY(bestand);
            // As large as the stored content, so an undamaged entry would be read in a single
            // pass.
            QByteArray buffer(inhoud.size(), Qt::Uninitialized);
            zip_int64_t gelezen = 0;
            // Reads until zip_fread returns 0 at the end or a negative value on error; the damaged
            // entry must end in an error.
            while ((gelezen = zip_fread(bestand, buffer.data(), zip_uint64_t(buffer.size()))) > 0) {
            }
            QVERIFY(gelezen < 0);
            // The error is taken from the entry before zip_fclose releases it.
            f = VertaalZipFout(zip_file_get_error(bestand), Onderwerp::archief(archief), Handeling::Lezen);
            zip_fclose(bestand);
            zip_discard(z);
        }
        QCOMPARE(f.tekst, tekst);
        QCOMPARE(f.oorzaak, oorzaak);
        // bron starts with the library's name, so a log line shows where the text came from.
        QVERIFY(f.bron.startsWith(u"libzip"_s));
    }

    // oorzaakZin may hold %1 for the folder; werkmappen fills it only for such rows.
    void werkmappen_data()
    {
        QTest::addColumn<QString>("geval");
        QTest::addColumn<Foutsoort>("oorzaak");
        QTest::addColumn<QString>("oorzaakZin");
        QTest::newRow("folder missing") << u"weg"_s << Foutsoort::Ontbreekt << u"de map %1 bestaat niet"_s;
        QTest::newRow("folder without rights") << u"ro"_s << Foutsoort::GeenRechten << u"u heeft geen rechten op de map %1"_s;
        QTest::newRow("disk full") << u"vol"_s << Foutsoort::SchijfVol << u"de schijf is vol. Maak ruimte vrij en probeer het opnieuw"_s;
    }

    // libxlsxwriter says only "Error creating output xlsx file. Usually a permissions error."
    void werkmappen()
    {
        QFETCH(QString, geval);
        QFETCH(Foutsoort, oorzaak);
        QFETCH(QString, oorzaakZin);
        // The folder is named after geval. It is never made for "weg", and it is made read-only or
        // small for the other rows.
        const QString map = pad(geval);
        const QString doel = map + u"/Export.xlsx"_s;
        // Optional, so each row builds only its own fixture.
        std::optional<MapZonderSchrijfrecht> ro;
        std::optional<KleineSchijf> klein;
        if (geval == u"ro") {
            ro.emplace(map, QStringList{m_dir.path()});
            QVERIFY(ro->gelukt());
        } else if (geval == u"vol") {
            // A 16 KiB disk, far too small for the workbook written below.
            klein.emplace(map, 16 * 1024);
            if (!klein->gelukt())
                QSKIP("this test may not mount a small disk here");
        }
        // The workbook is written under a temporary name beside Export.xlsx, yet the sentence
        // still names Export.xlsx.
        const QByteArray naam = QFile::encodeName(TijdelijkeNaamNaast(doel));
        const QByteArray tijdelijkeMap = QFile::encodeName(m_dir.path());
        lxw_workbook_options opties{};
        // libxlsxwriter's own scratch files go to m_dir, which is writable, so the failure comes
        // from the target folder alone. The option takes a char pointer, hence the const_cast.
        opties.tmpdir = const_cast<char *>(tijdelijkeMap.constData());
        lxw_workbook *boek = workbook_new_opt(naam.constData(), &opties);
        QVERIFY(boek);
        lxw_worksheet *blad = workbook_add_worksheet(boek, "Blad1");
        // 20000 numeric rows make the packed file larger than the 16 KiB disk.
        for (int rij = 0; rij < 20000; ++rij)
            worksheet_write_number(blad, lxw_row_t(rij), 0, rij * 1.5, nullptr);
        // libxlsxwriter writes the file only at close, so the error appears here and not at
        // workbook_new_opt.
        const lxw_error fout = workbook_close(boek);
        QVERIFY(fout != LXW_NO_ERROR);
        const Foutvertaling f = VertaalXlsxFout(fout, Onderwerp::werkmap(QString::fromLocal8Bit(naam)));
        // The translation is taken while the folder still lacks rights; only then is that fixture
        // released.
        ro.reset();
        if (oorzaakZin.contains(u"%1"_s))
            oorzaakZin = oorzaakZin.arg(natief(map));
        QCOMPARE(f.tekst, u"De werkmap %1 kan niet geschreven worden: %2."_s.arg(natief(doel), oorzaakZin));
        QCOMPARE(f.oorzaak, oorzaak);
        QVERIFY(f.bron.startsWith(u"libxlsxwriter"_s));
    }

    // A round trip: the temporary name maps back to the chosen file. A plain path stays unchanged,
    // and a bare ".tmp" suffix does not count as a temporary name.
    void tijdelijkeNaam()
    {
        const QString doel = pad(u"Bakkerij.mdb"_s);
        const QString tijdelijk = TijdelijkeNaamNaast(doel);
        QCOMPARE(ZonderTijdelijkeNaam(tijdelijk), doel);
        QCOMPARE(ZonderTijdelijkeNaam(doel), doel);
        QCOMPARE(ZonderTijdelijkeNaam(doel + u".tmp"_s), doel + u".tmp"_s);
        // A subject built from a temporary name still shows the chosen file's native path.
        QCOMPARE(Onderwerp::boekhouding(tijdelijk).naam(), u"de boekhouding "_s + natief(doel));
    }
};

// The tests need no GUI, so the main function is built without one.
QTEST_GUILESS_MAIN(TstFoutvertaling)
#include "tst_foutvertaling.moc"
