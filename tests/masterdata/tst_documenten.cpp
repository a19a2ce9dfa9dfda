/*
 * Tests the document data module without dialogs. It covers how DocumentToevoegen draws a number,
 * names the copy and copies or moves the file into the documents folder. It also covers how
 * Documentenmap resolves the configured folder, and how ToonDocument and StartDocumentBestand
 * find, check and open a stored file. Each test starts from its own TestBoekhouding and sets
 * control-table fields through zetControle. The opener is swapped for a recording one, so no
 * program is started, and user messages are captured by MeldingScript and compared word for word.
 */
#include "common/Meldingen.h"
#include "data/DataDocumenten.h"
#include "data/DataModules.h"
#include "support/Bestanden.h"
#include "support/TestBoekhouding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Resultaat = TDataDocumenten::Resultaat;

// Records what would have been opened instead of starting a program.
struct Opener {
    QStringList geopend;
    // Opener active before this one. The destructor reinstalls it so later tests get the usual
    // opener.
    TDataDocumenten::Opener vorige;
    Opener()
    {
        // Returning true makes each open count as succeeded, so the result Geopend depends only on
        // the module's own checks.
        vorige = DataDocumenten().InstalleerOpener([this](const QString &pad) {
            geopend << pad;
            return true;
        });
    }
    ~Opener() { DataDocumenten().InstalleerOpener(vorige); }
};

// Sets one control-table field on every row. The field name goes into the statement text, while
// the value is passed as a bound parameter.
void zetControle(TestBoekhouding &fx, const QString &veld, const QVariant &waarde)
{
    fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET %1 = ?").arg(veld), {waarde});
}

} // namespace

class TstDocumenten : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nummeringEnNaam();
    void volgendNummerNaHoogste();
    void zelfdeBestandTweemaal();
    void verplaatsenNaKopie();
    void bronOntbreekt();
    void kopieerFoutHoudtBron();
    void bestaandDoelNietOverschreven();
    void langeNaamIngekort();
    void documentenmap_data();
    void documentenmap();
    void mapVanEenAnderSysteem();
    void verplaatstBestandViaDirectory();
    void extensies_data();
    void extensies();
    void ongeldigeNaam_data();
    void ongeldigeNaam();
    void geenGewoonBestand();
    void nummerNulGeweigerd();
    void aanwezigNaToevoegen();
};

// With administration number 42, the first document gets number 1. The copy lies in a Documenten
// folder beside the bookkeeping file, named 000042-000001-factuur.pdf. The row stores that name,
// the folder and the date in ISO form, and the source stays because move was off.
void TstDocumenten::nummeringEnNaam()
{
    TestBoekhouding fx;
    MeldingScript meldingen;
    zetControle(fx, QStringLiteral("Administratienummer"), 42);
    QTemporaryDir bronmap;
    const QString bron = bronmap.filePath(QStringLiteral("factuur.pdf"));
    SchrijfBestand(bron, "PDF-inhoud");

    TDataDocumenten &doc = DataDocumenten();
    QCOMPARE(doc.DocumentToevoegen(bron, QDate(2024, 3, 5), false), 1);
    QCOMPARE(doc.LaatsteDocumentnummer, 1);

    // Built without a trailing separator, because the stored Directory has none, while
    // Documentenmap returns the same folder with one.
    const QString map = QFileInfo(fx.bestand()).absolutePath() + QStringLiteral("/Documenten");
    // Administration number 42 and document 1 are each padded to six digits and joined to the
    // source name by hyphens.
    const QString kopie = map + QStringLiteral("/000042-000001-factuur.pdf");
    QCOMPARE(LeesBestand(kopie), QByteArray("PDF-inhoud"));
    QVERIFY(QFile::exists(bron)); // not moved
    QCOMPARE(fx.waarde(QStringLiteral("SELECT Bestandsnaam FROM Documenten WHERE Documentnummer = 1")).toString(),
             QStringLiteral("000042-000001-factuur.pdf"));
    QCOMPARE(fx.waarde(QStringLiteral("SELECT Directory FROM Documenten WHERE Documentnummer = 1")).toString(), map);
    QCOMPARE(fx.waarde(QStringLiteral("SELECT Datum FROM Documenten WHERE Documentnummer = 1")).toString(),
             QStringLiteral("2024-03-05"));
    QVERIFY(meldingen.teksten().isEmpty());
    // Only the copy lies in the folder: no temporary file is left behind.
    QCOMPARE(QDir(map).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("000042-000001-factuur.pdf")});
}

// With numbers 3 and 7 present, the next number is one above the highest: 8, then 9. Each call
// inserts a row, which the count of four shows.
void TstDocumenten::volgendNummerNaHoogste()
{
    TestBoekhouding fx;
    fx.voegToe(QStringLiteral("Documenten"), {{"Documentnummer", 3}});
    fx.voegToe(QStringLiteral("Documenten"), {{"Documentnummer", 7}});
    QCOMPARE(DataDocumenten().NieuwDocumentnummer(), 8);
    QCOMPARE(DataDocumenten().NieuwDocumentnummer(), 9);
    QCOMPARE(DataDocumenten().LaatsteDocumentnummer, 9);
    QCOMPARE(fx.aantal(QStringLiteral("Documenten")), 4);
}

// Adding the same source twice gives two copies. Their names differ only in the number part, so
// the second does not overwrite the first.
void TstDocumenten::zelfdeBestandTweemaal()
{
    TestBoekhouding fx;
    MeldingScript meldingen;
    QTemporaryDir bronmap;
    const QString bron = bronmap.filePath(QStringLiteral("brief.txt"));
    SchrijfBestand(bron, "brief");
    TDataDocumenten &doc = DataDocumenten();
    QCOMPARE(doc.DocumentToevoegen(bron, QDate(2024, 1, 1), false), 1);
    QCOMPARE(doc.DocumentToevoegen(bron, QDate(2024, 1, 2), false), 2);
    const QString map = doc.Documentenmap();
    QCOMPARE(LeesBestand(map + QStringLiteral("000000-000001-brief.txt")), QByteArray("brief"));
    QCOMPARE(LeesBestand(map + QStringLiteral("000000-000002-brief.txt")), QByteArray("brief"));
    QCOMPARE(fx.waarde(QStringLiteral("SELECT Bestandsnaam FROM Documenten WHERE Documentnummer = 2")).toString(),
             QStringLiteral("000000-000002-brief.txt"));
    QVERIFY(meldingen.teksten().isEmpty());
}

// With move on, the source is gone after the copy is made. An invalid QDate is stored as NULL.
void TstDocumenten::verplaatsenNaKopie()
{
    TestBoekhouding fx;
    MeldingScript meldingen;
    QTemporaryDir bronmap;
    const QString bron = bronmap.filePath(QStringLiteral("scan.jpg"));
    SchrijfBestand(bron, "beeld");
    QCOMPARE(DataDocumenten().DocumentToevoegen(bron, QDate(), true), 1);
    QVERIFY(!QFile::exists(bron));
    QCOMPARE(LeesBestand(DataDocumenten().Documentenmap() + QStringLiteral("000000-000001-scan.jpg")), QByteArray("beeld"));
    QVERIFY(fx.waarde(QStringLiteral("SELECT Datum FROM Documenten")).isNull());
    QVERIFY(meldingen.teksten().isEmpty());
}

// A missing file and a folder are both refused with result 0 and a "niet aanwezig" message naming
// the path. The first message also appears in the log, and no row is written.
void TstDocumenten::bronOntbreekt()
{
    TestBoekhouding fx;
    MeldingScript meldingen;
    QTemporaryDir bronmap;
    const QString weg = bronmap.filePath(QStringLiteral("weg.pdf"));
    QCOMPARE(DataDocumenten().DocumentToevoegen(weg, QDate(), true), 0);
    QCOMPARE(DataDocumenten().DocumentToevoegen(bronmap.path(), QDate(), true), 0); // a folder is no document
    const QString eerste = QStringLiteral("Gegevens niet correct: document ") + weg + QStringLiteral(" niet aanwezig");
    QCOMPARE(meldingen.meldingen(),
             (QStringList{eerste, QStringLiteral("Gegevens niet correct: document ") + bronmap.path()
                                      + QStringLiteral(" niet aanwezig")}));
    QVERIFY(fx.logboek().join(QString()).contains(eerste));
    QCOMPARE(fx.aantal(QStringLiteral("Documenten")), 0);
}

// When the copy fails, the user is told the target path and the message is logged. The source
// stays although move was asked. The row for the drawn number stays without a file name, and
// LaatsteDocumentnummer is left unchanged.
void TstDocumenten::kopieerFoutHoudtBron()
{
    TestBoekhouding fx;
    MeldingScript meldingen;
    QTemporaryDir werk;
    // The documents folder lies below a file, so it can be neither made nor written.
    SchrijfBestand(werk.filePath(QStringLiteral("geenmap")), "x");
    zetControle(fx, QStringLiteral("DirectoryDocumenten"), werk.filePath(QStringLiteral("geenmap/Documenten")));
    const QString bron = werk.filePath(QStringLiteral("nota.pdf"));
    SchrijfBestand(bron, "nota");

    TDataDocumenten &doc = DataDocumenten();
    // Set to zero first, so the final check shows a failed copy does not record its number as the
    // last one.
    doc.LaatsteDocumentnummer = 0;
    QCOMPARE(doc.DocumentToevoegen(bron, QDate(2024, 2, 2), true), 0);
    const QString doel = werk.filePath(QStringLiteral("geenmap/Documenten/000000-000001-nota.pdf"));
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Kopiëren document mislukt ") + doel});
    QVERIFY(fx.logboek().join(QString()).contains(QStringLiteral("Kopiëren document mislukt ") + doel)); // rows of 80
    QCOMPARE(LeesBestand(bron), QByteArray("nota")); // the source stays although it was to be moved
    // The drawn number stays without a file, and the caller gets nothing to link.
    QCOMPARE(fx.aantal(QStringLiteral("Documenten")), 1);
    QVERIFY(fx.waarde(QStringLiteral("SELECT Bestandsnaam FROM Documenten")).isNull());
    QCOMPARE(doc.LaatsteDocumentnummer, 0);
}

// A file already at the target name is not overwritten. The add fails with the copy message, both
// files keep their content, and no extra file is left in the folder.
void TstDocumenten::bestaandDoelNietOverschreven()
{
    TestBoekhouding fx;
    MeldingScript meldingen;
    TDataDocumenten &doc = DataDocumenten();
    const QString doel = doc.Documentenmap() + QStringLiteral("000000-000001-nota.pdf");
    SchrijfBestand(doel, "ouder document");
    QTemporaryDir werk;
    const QString bron = werk.filePath(QStringLiteral("nota.pdf"));
    SchrijfBestand(bron, "nieuw");
    QCOMPARE(doc.DocumentToevoegen(bron, QDate(), true), 0);
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Kopiëren document mislukt ") + doel});
    QCOMPARE(LeesBestand(doel), QByteArray("ouder document"));
    QCOMPARE(LeesBestand(bron), QByteArray("nieuw"));
    QCOMPARE(QDir(doc.Documentenmap()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// 120 letters plus .pdf make 124 characters, which is 138 with the 14-character prefix. The stored
// name is cut to 100 characters, keeping the prefix and the extension, and viewing opens that
// shortened name.
void TstDocumenten::langeNaamIngekort()
{
    TestBoekhouding fx;
    MeldingScript meldingen;
    Opener opener;
    QTemporaryDir werk;
    const QString naam = QString(120, u'a') + QStringLiteral(".pdf");
    const QString bron = werk.filePath(naam);
    SchrijfBestand(bron, "lang");
    QCOMPARE(DataDocumenten().DocumentToevoegen(bron, QDate(), false), 1);
    const QString opgeslagen = fx.waarde(QStringLiteral("SELECT Bestandsnaam FROM Documenten")).toString();
    QCOMPARE(opgeslagen.size(), 100);
    QVERIFY(opgeslagen.startsWith(QStringLiteral("000000-000001-aaa")));
    QVERIFY(opgeslagen.endsWith(QStringLiteral("a.pdf")));
    QCOMPARE(DataDocumenten().ToonDocument(1), Resultaat::Geopend);
    QCOMPARE(opener.geopend, QStringList{DataDocumenten().Documentenmap() + opgeslagen});
}

// "@" stands for the bookkeeping's folder.
void TstDocumenten::documentenmap_data()
{
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("map");
    // The rows with an empty expected folder mean no usable folder: Documenten map is empty and a
    // message is set instead.
    QTest::newRow("empty: beside the bookkeeping") << QString() << "@/Documenten/";
    QTest::newRow("separator added") << "/srv/docs" << "/srv/docs/";
    QTest::newRow("separator kept") << "/srv/docs/" << "/srv/docs/";
    QTest::newRow("relative: in the bookkeeping's folder") << "Stukken/2024" << "@/Stukken/2024/";
    QTest::newRow("relative upwards") << "../Archief" << "@/../Archief/";
    QTest::newRow("converted: drive letter and backslashes") << "C:\\Boekhouding\\Documenten" << QString();
    QTest::newRow("drive letter alone") << "D:/Documenten" << QString();
    QTest::newRow("backslashes alone") << "\\\\server\\docs" << QString();
}

// Resolves the configured folder for each row and compares it with the expected path, after
// filling in the bookkeeping's folder for @.
void TstDocumenten::documentenmap()
{
    QFETCH(QString, directory);
    QFETCH(QString, map);
    TestBoekhouding fx;
    zetControle(fx, QStringLiteral("DirectoryDocumenten"), directory);
    const QString boekhoudingsmap = QFileInfo(fx.bestand()).absolutePath();
    map.replace(u'@', boekhoudingsmap);
    // The expected path is normalised only when it goes upwards, since Documentenmap is expected
    // to return the resolved path without the /../ part.
    if (map.contains(QStringLiteral("/../")))
        map = QDir::cleanPath(map) + u'/';
    QCOMPARE(DataDocumenten().Documentenmap(), map);
    // The message is empty exactly when a folder was resolved.
    QCOMPARE(DataDocumenten().DocumentenmapMelding().isEmpty(), !map.isEmpty());
}

// A converted file names its documents folder as Windows did. Adding a document
// then asks for the folder to be set and creates nothing, least of all that
// folder in the current directory; a relative folder lies beside the bookkeeping.
void TstDocumenten::mapVanEenAnderSysteem()
{
    TestBoekhouding fx;
    MeldingScript meldingen;
    QTemporaryDir werk;
    // Runs with werk as the current directory, so any folder made relative to it would show in the
    // listing. The previous directory is restored at the end.
    const QString vorige = QDir::currentPath();
    QVERIFY(QDir::setCurrent(werk.path()));
    const QString bron = werk.filePath(QStringLiteral("bon.pdf"));
    SchrijfBestand(bron, "bon");
    zetControle(fx, QStringLiteral("DirectoryDocumenten"), QStringLiteral("C:\\Boekhouding\\Documenten"));
    const qint64 nummer = DataDocumenten().DocumentToevoegen(bron, QDate(), false);
    // Taken right after the refused add and compared again later, so it shows the successful add
    // also created nothing here.
    const QStringList inWerkmap = QDir(werk.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    QCOMPARE(nummer, 0);
    QCOMPARE(inWerkmap, QStringList{QStringLiteral("bon.pdf")});
    QCOMPARE(meldingen.meldingen(),
             QStringList{QStringLiteral("Directory documenten \"C:\\Boekhouding\\Documenten\" is geen map op deze computer; "
                                        "stel de map in bij Vaste gegevens, Stambestand, Diversen")});
    QCOMPARE(fx.aantal(QStringLiteral("Documenten")), 0);

    // A relative setting resolves beside the bookkeeping file, so the add succeeds there and the
    // current directory stays unchanged.
    zetControle(fx, QStringLiteral("DirectoryDocumenten"), QStringLiteral("Documenten"));
    QCOMPARE(DataDocumenten().DocumentToevoegen(bron, QDate(), false), 1);
    QVERIFY(QFile::exists(QFileInfo(fx.bestand()).absolutePath() + QStringLiteral("/Documenten/000000-000001-bon.pdf")));
    QCOMPARE(QDir(werk.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), inWerkmap);
    QVERIFY(QDir::setCurrent(vorige));
}

// ToonDocument looks in the documents folder first, then in the row's Directory. Found in neither,
// or with no row for the number, it returns NietGevonden without a message. The opener is called
// only for the two found cases.
void TstDocumenten::verplaatstBestandViaDirectory()
{
    TestBoekhouding fx;
    MeldingScript meldingen;
    Opener opener;
    QTemporaryDir elders;
    SchrijfBestand(elders.filePath(QStringLiteral("brief.pdf")), "elders");
    fx.voegToe(QStringLiteral("Documenten"),
               {{"Documentnummer", 1}, {"Bestandsnaam", "brief.pdf"}, {"Directory", elders.path()}});
    QCOMPARE(DataDocumenten().ToonDocument(1), Resultaat::Geopend);
    QCOMPARE(opener.geopend, QStringList{elders.filePath(QStringLiteral("brief.pdf"))});

    // A copy in the documents folder goes first.
    const QString inMap = DataDocumenten().Documentenmap() + QStringLiteral("brief.pdf");
    SchrijfBestand(inMap, "map");
    QCOMPARE(DataDocumenten().ToonDocument(1), Resultaat::Geopend);
    QCOMPARE(opener.geopend.last(), inMap);

    // Gone from both: nothing is shown.
    QFile::remove(inMap);
    QFile::remove(elders.filePath(QStringLiteral("brief.pdf")));
    QCOMPARE(DataDocumenten().ToonDocument(1), Resultaat::NietGevonden);
    // Number 2 has no row at all.
    QCOMPARE(DataDocumenten().ToonDocument(2), Resultaat::NietGevonden);
    QCOMPARE(opener.geopend.size(), 2);
    QVERIFY(meldingen.teksten().isEmpty());
}

// Only a whole extension after the last dot counts, without regard to case. The rows after
// "trailing dot" check that fragments, or extra characters next to an allowed extension, are
// refused.
void TstDocumenten::extensies_data()
{
    QTest::addColumn<QString>("naam");
    QTest::addColumn<bool>("toegestaan");
    QTest::newRow("upper case JPG") << "foto.JPG" << true;
    QTest::newRow("pdf") << "nota.pdf" << true;
    QTest::newRow("last dot counts") << "jaar.2024.xlsx" << true;
    QTest::newRow("exe") << "setup.exe" << false;
    QTest::newRow("no extension") << "LEESMIJ" << false;
    QTest::newRow("trailing dot") << "nota." << false;
    // Pieces of the allowed list that the original's substring test let through.
    QTest::newRow("part of .jpg") << "foto.jp" << false;
    QTest::newRow("part of .xls") << "blad.x" << false;
    QTest::newRow("with separator") << "nota.pdf_" << false;
    QTest::newRow("across two") << "a.g_.jpe" << false;
}

// For an existing file with an allowed extension, StartDocumentBestand returns Geopend and hands
// the path to the opener. Otherwise it returns OnbekendeExtensie with a message and never calls
// the opener.
void TstDocumenten::extensies()
{
    QFETCH(QString, naam);
    QFETCH(bool, toegestaan);
    TestBoekhouding fx;
    MeldingScript meldingen;
    Opener opener;
    QTemporaryDir werk;
    const QString pad = werk.filePath(naam);
    SchrijfBestand(pad, "x");
    const Resultaat r = DataDocumenten().StartDocumentBestand(pad);
    if (toegestaan) {
        QCOMPARE(r, Resultaat::Geopend);
        QCOMPARE(opener.geopend, QStringList{pad});
        QVERIFY(meldingen.teksten().isEmpty());
    } else {
        QCOMPARE(r, Resultaat::OnbekendeExtensie);
        QVERIFY(opener.geopend.isEmpty());
        QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Het bestand ") + pad + QStringLiteral(" heeft een onbekende extensie")});
    }
}

// Each stored name would lead outside the row's folder or into a subfolder.
void TstDocumenten::ongeldigeNaam_data()
{
    QTest::addColumn<QString>("naam");
    QTest::newRow("parent folder") << "../geheim.pdf";
    QTest::newRow("sub folder") << "sub/brief.pdf";
    QTest::newRow("absolute") << "/etc/passwd.txt";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("backslash") << "..\\geheim.pdf";
}

// Each name is refused with OngeldigeNaam and a message before the opener is reached.
void TstDocumenten::ongeldigeNaam()
{
    QFETCH(QString, naam);
    TestBoekhouding fx;
    MeldingScript meldingen;
    Opener opener;
    // The files such a name would reach exist, so only the name check stops them.
    const QString map = DataDocumenten().Documentenmap();
    // The documents folder and the files these names would reach are created first, so a lookup
    // could succeed if the name were not checked.
    QVERIFY(QDir().mkpath(map));
    SchrijfBestand(map + QStringLiteral("../geheim.pdf"), "geheim");
    SchrijfBestand(map + QStringLiteral("sub/brief.pdf"), "brief");
    fx.voegToe(QStringLiteral("Documenten"), {{"Documentnummer", 1}, {"Bestandsnaam", naam}, {"Directory", map}});
    QCOMPARE(DataDocumenten().ToonDocument(1), Resultaat::OngeldigeNaam);
    QVERIFY(opener.geopend.isEmpty());
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Het bestand ") + naam + QStringLiteral(" heeft een ongeldige naam")});
}

// A folder named map.pdf in the documents folder is not taken for a document. Lookup by number and
// the direct start both return NietGevonden without a message.
void TstDocumenten::geenGewoonBestand()
{
    TestBoekhouding fx;
    MeldingScript meldingen;
    Opener opener;
    const QString map = DataDocumenten().Documentenmap();
    QVERIFY(QDir().mkpath(map + QStringLiteral("map.pdf")));
    fx.voegToe(QStringLiteral("Documenten"), {{"Documentnummer", 1}, {"Bestandsnaam", "map.pdf"}, {"Directory", "/nergens"}});
    QCOMPARE(DataDocumenten().ToonDocument(1), Resultaat::NietGevonden);
    QCOMPARE(DataDocumenten().StartDocumentBestand(map + QStringLiteral("map.pdf")), Resultaat::NietGevonden);
    QVERIFY(opener.geopend.isEmpty());
    QVERIFY(meldingen.teksten().isEmpty());
}

// Posting the query with number zero fails with a message. The text "vier" is refused, and the
// next post gives the same zero message again. With number 4 restored, the post succeeds and
// stores the changed name.
void TstDocumenten::nummerNulGeweigerd()
{
    TestBoekhouding fx;
    MeldingScript meldingen;
    fx.voegToe(QStringLiteral("Documenten"), {{"Documentnummer", 4}, {"Bestandsnaam", "a.pdf"}});
    fx.voegToe(QStringLiteral("Documenten"), {{"Documentnummer", 9}, {"Bestandsnaam", "b.pdf"}});
    TDataDocumenten &doc = DataDocumenten();
    doc.QueryDocumentenOpenen(4, 4);
    // Opening with 4, 4 yields only document 4 of the two rows present.
    QCOMPARE(doc.QueryDocumenten.aantal(), 1);
    doc.QueryDocumenten.edit();
    doc.QueryDocumenten.zet(QStringLiteral("Documentnummer"), 0);
    QVERIFY(!doc.QueryDocumenten.post());
    QVERIFY(!doc.QueryDocumenten.zetTekst(QStringLiteral("Documentnummer"), QStringLiteral("vier")));
    QVERIFY(!doc.QueryDocumenten.post());
    QCOMPARE(meldingen.meldingen(), (QStringList{QStringLiteral("Documentnummer mag niet nul zijn; "),
                                                 QStringLiteral("Documentnummer mag niet nul zijn; ")}));
    doc.QueryDocumenten.zet(QStringLiteral("Bestandsnaam"), QStringLiteral("c.pdf"));
    doc.QueryDocumenten.zet(QStringLiteral("Documentnummer"), 4);
    QVERIFY(doc.QueryDocumenten.post());
    QCOMPARE(fx.waarde(QStringLiteral("SELECT Bestandsnaam FROM Documenten WHERE Documentnummer = 4")).toString(),
             QStringLiteral("c.pdf"));
}

// With the presence query open, DocumentAanwezig sees at once the row NieuwDocumentnummer just
// inserted, and still sees it after the query is closed.
void TstDocumenten::aanwezigNaToevoegen()
{
    TestBoekhouding fx;
    TDataDocumenten &doc = DataDocumenten();
    doc.QueryDocumentenAanwezig.open();
    QVERIFY(!doc.DocumentAanwezig(1));
    QCOMPARE(doc.NieuwDocumentnummer(), 1);
    QVERIFY(doc.DocumentAanwezig(1));
    QVERIFY(!doc.DocumentAanwezig(2));
    doc.QueryDocumentenAanwezig.close();
    QVERIFY(doc.DocumentAanwezig(1));
}

QTEST_MAIN(TstDocumenten)
#include "tst_documenten.moc"
