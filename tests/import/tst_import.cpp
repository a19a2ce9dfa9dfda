// The import run: relations, invoices and collection information from numbered
// fixed-width files, and journal lines from a CSV file. Test files are written as the
// outside programs write them: Windows-1252, CR LF, the last line with or without
// its line end.

#include "journal/VerwerkingOpzet.h"
#include "support/Bestanden.h"
#include "support/Foutsituaties.h"
#include "support/Kindproces.h"
#include "support/ProgrammaAfhandeling.h"
#include "support/SchermControle.h"

#include "common/Meldingen.h"
#include "common/StandFnk.h"
#include "common/Voortgang.h"
#include "data/StandJet.h"
#include "exchange/ImportBestanden.h"
#include "exchange/ImportCSV.h"
#include "exchange/ui/TbsSysteemImport.h"
#include "journal/ui/StatusVerwerking.h"
#include "platform/codec/Windows1252.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/KnopEdit.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QTest>
#include <QThread>

#include <array>
#include <cstdio>
#include <optional>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

using namespace opzet;
using namespace Qt::StringLiterals;

namespace {

struct Statussen : Voortgang {
    QStringList teksten;
    void toonStatus(const QString &tekst) override { teksten << tekst; }
};

// A fixed-width record: each text placed at its 1-based position, blanks between.
QString record(std::initializer_list<std::pair<int, QString>> velden)
{
    QString r;
    for (const auto &[positie, tekst] : velden) {
        if (r.size() < positie - 1)
            r += QString(positie - 1 - r.size(), u' ');
        r.replace(positie - 1, tekst.size(), tekst);
    }
    return r;
}

// Lines as the outside program writes them: Windows-1252 and CR LF.
QByteArray bestandVan(const QStringList &regels, bool laatsteMetEinde = true)
{
    QByteArray b = TekstNaarWindows1252(regels.join(u"\r\n"_s));
    if (laatsteMetEinde)
        b += "\r\n";
    return b;
}

QString factuurkop(int relatie, int factuur, const QString &datum, const QString &bedrag, const QString &omschrijving)
{
    return record({{1, u"1"_s},
                   {2, GetalMetNullen(relatie, 6)},
                   {8, GetalMetNullen(factuur, 6)},
                   {14, datum},
                   {22, bedrag.startsWith(u'-') ? u"-"_s : u" "_s},
                   {23, bedrag.mid(bedrag.startsWith(u'-') ? 1 : 0).rightJustified(11)},
                   {34, omschrijving}});
}

QString factuurregel(int rekening, const QString &bedrag, const QString &omschrijving)
{
    return record({{1, u"3"_s},
                   {2, GetalMetNullen(rekening, 6)},
                   {8, bedrag.startsWith(u'-') ? u"-"_s : u" "_s},
                   {9, bedrag.mid(bedrag.startsWith(u'-') ? 1 : 0).rightJustified(11)},
                   {20, omschrijving}});
}

QString incassokop(int dagboek, const QString &datum, const QString &soort = u"I"_s)
{
    return record({{1, u"1"_s}, {2, GetalMetNullen(dagboek, 3)}, {5, soort}, {6, datum}}).leftJustified(50);
}

QString incassoregel(int debiteur, int factuur, qint64 rekening, const QString &bedrag, int transactiesoort)
{
    return record({{1, u"2"_s},
                   {2, GetalMetNullen(debiteur, 6)},
                   {8, GetalMetNullen(factuur, 6)},
                   {14, GetalMetNullen(rekening, 10)},
                   {24, bedrag.startsWith(u'-') ? u"-"_s : u" "_s},
                   {25, bedrag.mid(bedrag.startsWith(u'-') ? 1 : 0).rightJustified(11)},
                   {36, GetalMetNullen(transactiesoort, 2)}})
        .leftJustified(50);
}

// A bookkeeping of 2024 in twelve months with the import day books 3 (sales), 4
// (purchases), 6 (CSV lines, contra 1100) and the bank day book 2 (account
// 123456789), and the folders Import and Verwerkt beside it.
// Bookkeepings that failed sqlite3's integrity check when their test ended.
QStringList beschadigd;

struct Boek {
    TestBoekhouding fx;
    QString import;
    QString verwerkt;

    Boek()
    {
        kalender2024(fx);
        dagboek(fx, 2, u"Bank"_s, 1100);
        fx.db().voerUit(u"UPDATE Dagboeken SET Rekeningnummer = 123456789 WHERE Nummer = 2"_s);
        dagboek(fx, 3, u"Verkoop"_s);
        dagboek(fx, 4, u"Inkoop"_s);
        dagboek(fx, 6, u"Memoriaal"_s, 1100);
        controle(fx, u"ImporterenDagboekD"_s, 3);
        controle(fx, u"ImporterenDagboekC"_s, 4);
        controle(fx, u"ImporterenDagboekG"_s, 6);
        import = fx.map() + u"/Import"_s;
        verwerkt = fx.map() + u"/Verwerkt"_s;
        QDir().mkpath(import);
        QDir().mkpath(verwerkt);
    }
    ~Boek()
    {
        // Whatever a run did, the file stays a sound database.
        QProcess p;
        p.start(u"sqlite3"_s, {fx.bestand(), u"PRAGMA integrity_check"_s});
        p.waitForFinished();
        const QByteArray uit = p.readAllStandardOutput().trimmed();
        if (uit != "ok")
            beschadigd << QString::fromUtf8(uit);
    }

    void bestand(const QString &naam, const QStringList &regels, bool laatsteMetEinde = true)
    {
        SchrijfBestand(import + u'/' + naam, bestandVan(regels, laatsteMetEinde));
    }

    ImportInvoer invoer(ImportSoort soort, const QString &periode = u"3"_s, QDate datum = QDate(2024, 3, 31)) const
    {
        ImportInvoer i;
        i.Soort = soort;
        i.Periode = periode;
        i.Boekingsdatum = datum;
        i.DirectoryImport = import;
        i.DirectoryVerwerkt = verwerkt;
        return i;
    }

    qint64 teller(const char *soort)
    {
        return fx.waarde(u"SELECT ImporterenVolgnummer%1 FROM Controlebestand"_s.arg(QLatin1String(soort))).toLongLong();
    }

    // Journal lines as "dagboek/periode/datum/regel soort nummer tegen bedrag zijde omschrijving ref refdatum".
    QStringList regels(const QString &waar = u"1"_s)
    {
        QStringList r;
        QSqlQuery q = fx.db().voerUit(
            u"SELECT Dagboek, Periode, Boekingsdatum, Regelnummer, SoortBoeking, GrbDebCre, Tegenrekening, Bedrag, "
            "DebetCredit, COALESCE(Omschrijving, ''), Referentienummer, Referentiedatum, Batchnummer FROM Journaal WHERE "_s
            + waar + u" ORDER BY Dagboek, Regelnummer"_s);
        while (q.next()) {
            r << u"%1/%2/%3/%4 %5 %6 %7 %8 %9 %10 %11 %12"_s.arg(q.value(0).toInt())
                     .arg(q.value(1).toInt())
                     .arg(q.value(2).toString())
                     .arg(q.value(3).toInt())
                     .arg(q.value(4).toString())
                     .arg(q.value(5).toLongLong())
                     .arg(q.value(6).toLongLong())
                     .arg(Currency::fromVariant(q.value(7)).toDutch(2, false), q.value(8).toString(), q.value(9).toString())
                     .arg(q.value(10).toLongLong())
                     .arg(q.value(11).toString());
            if (q.value(12).toInt() != q.value(1).toInt())
                r.last() += u" batch %1"_s.arg(q.value(12).toInt());
        }
        return r;
    }
};

// The whole state a failed or refused run must leave unchanged.
QStringList staat(Boek &b)
{
    QStringList s;
    for (const char *tabel : {"Journaal", "Debiteuren", "Crediteuren", "ClieOp", "ImportGelezen"})
        s << u"%1 %2"_s.arg(QLatin1String(tabel)).arg(b.fx.aantal(QLatin1String(tabel)));
    s << b.fx.waarde(u"SELECT ImporterenVolgnummerD || ',' || ImporterenVolgnummerC || ',' || ImporterenVolgnummerF || ',' || "
                     "ImporterenVolgnummerG || ',' || ImporterenVolgnummerI || ',' || COALESCE(ImporterenLaatsteKeuze, '') || "
                     "',' || COALESCE(ImporterenDirectory, '') FROM Controlebestand"_s)
             .toString();
    s << u"Import: "_s + BestandenIn(b.import).join(u',') << u"Verwerkt: "_s + BestandenIn(b.verwerkt).join(u',');
    return s;
}

// Runs the import, which must end as `verwacht` with one message that holds every
// one of `delen`, and leave the books, the counters and both folders as they were.
void ongewijzigd(Boek &b, const ImportInvoer &invoer, SysteemImport::Uitkomst verwacht, const QStringList &delen)
{
    const QStringList voor = staat(b);
    MeldingScript meldingen;
    meldingen.antwoorden({true});
    Statussen statussen;
    SysteemImport run;
    QCOMPARE(run.Uitvoeren(invoer, &statussen), verwacht);
    QCOMPARE(staat(b), voor);
    QCOMPARE(meldingen.meldingen().size(), 1);
    for (const QString &deel : delen)
        QVERIFY2(meldingen.meldingen().first().contains(deel), qPrintable(meldingen.meldingen().first()));
    if (verwacht == SysteemImport::Uitkomst::Afgebroken)
        QCOMPARE(statussen.teksten.last(), u"Verwerking afgebroken"_s);
}

// The processed folder on a small disk of its own, so that moves copy; false where
// the test may not mount one.
bool verwerktOpEigenSchijf(Boek &b, std::optional<KleineSchijf> &schijf)
{
    schijf.emplace(b.verwerkt, 64 * 1024 * 1024);
    return schijf->gelukt();
}

const QString sid = u"SID00001.TXT"_s;

QString debiteurRecord(int nummer, const QString &naam, const QString &dagen = QString(), const QString &iban = QString())
{
    return record({{1, GetalMetNullen(nummer, 6)},
                   {7, naam},
                   {47, u"Dorpsstraat 1"_s},
                   {87, u"1234 AB"_s},
                   {98, u"Ede"_s},
                   {138, u"T.a.v. inkoop"_s},
                   {178, u"Vrij één"_s},
                   {238, u"Vrij twee"_s},
                   {298, iban},
                   {332, u""_s},
                   {343, u"NL001234567B01"_s},
                   {358, dagen}});
}

// What a file of the outside program holds, by its name: a debtor or creditor, an
// invoice of two lines, or a collection batch of one line. Another `variant` is
// another file under the same name (the numbering started again).
QStringList inhoudVan(const QString &naam, int variant = 0)
{
    const QString soort = naam.left(3).toUpper();
    const int nummer = naam.mid(3, 5).toInt() + 50 * variant;
    if (soort == u"SID" || soort == u"SIC")
        return {debiteurRecord(100 + nummer, u"Relatie %1"_s.arg(nummer))};
    if (soort == u"SII")
        return {incassokop(2, u"20240320"_s), incassoregel(1001, 4700 + nummer, 987654321, u"10.00"_s, 1)};
    return {factuurkop(123, 4700 + nummer, u"20240315"_s, u"10.00"_s, u"F"_s), factuurregel(8000, u"10.00"_s, u"O"_s)};
}

} // namespace

class TstImport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    // CSV journal lines
    void csvVeldenSplitsen_data();
    void csvVeldenSplitsen();
    void csvBatch();
    void csvHistoriejaar();
    void csvWeigert_data();
    void csvWeigert();
    void csvFaaltHalverwege();
    void csvBedragBereik_data();
    void csvBedragBereik();

    // relations
    void relaties();
    void relatieRegelWeigert();

    // invoices
    void factuurbestanden();
    void factuurZonderDagboek();
    void tellersEnGaten();
    void nietGelezenBlijft_data();
    void nietGelezenBlijft();
    void aantekeningVanEenVorigeRun_data();
    void aantekeningVanEenVorigeRun();
    void aantekeningOnderAnderPad_data();
    void aantekeningOnderAnderPad();
    void gedoodOpElkMoment();
    void namenZonderHoofdletters_data();
    void namenZonderHoofdletters();
    void namenAlleenInHoofdlettersVerschillend();
    void onmogelijkeFactuurdatum();
    void factuurBedragBereik_data();
    void factuurBedragBereik();
    void faaltHalverwegeLaatMappenStaan();

    // collections
    void controletotaal_data();
    void controletotaal();
    void incasso();
    void incassoVerkeerdeKop_data();
    void incassoVerkeerdeKop();
    void incassoTweedeBestandEigenKop();
    void incassoBatchVanAnder();
    void incassoBedragBereik_data();
    void incassoBedragBereik();

    // whole run
    void parameters_data();
    void parameters();
    void verplaatsenMislukt();
    void verplaatsenGedood_data();
    void verplaatsenGedood();
    void verplaatstDoorAndereWerkplek_data();
    void verplaatstDoorAndereWerkplek();
    void tweeWerkplekkenTegelijk();
    void eindeBestandTeken_data();
    void eindeBestandTeken();

    void tabblad();
    void tabbladFouteDatum_data();
    void tabbladFouteDatum();
};

void TstImport::eindeBestandTeken_data()
{
    QTest::addColumn<int>("soort");
    QTest::addColumn<QString>("naam");
    QTest::addColumn<QByteArray>("inhoud");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("verwacht");
    const QByteArray z("\x1a");
    const QByteArray factuur1 = bestandVan({factuurkop(123, 4711, u"20240315"_s, u"121.00"_s, u"Factuur 4711"_s),
                                            factuurregel(8000, u"121.00"_s, u"Omzet"_s)});
    const QByteArray factuur2 = bestandVan({factuurkop(124, 4712, u"20240316"_s, u"50.00"_s, u"Factuur 4712"_s),
                                            factuurregel(8000, u"50.00"_s, u"Omzet"_s)});
    QTest::newRow("debiteuren, ^Z achter de laatste regel")
        << int(ImportSoort::Relaties) << sid << bestandVan({u"000123Jansen"_s}, false) + z
        << u"SELECT group_concat(Nummer || ' ' || Naam) FROM Debiteuren"_s << u"123 Jansen"_s;
    QTest::newRow("facturen, twee bestanden aaneengeplakt")
        << int(ImportSoort::Relaties) << u"SIF00001.TXT"_s << factuur1 + z + factuur2 + z
        << u"SELECT group_concat(Referentienummer) FROM (SELECT Referentienummer FROM Journaal ORDER BY Regelnummer)"_s
        << u"4711,4711,4712,4712"_s;
    QTest::newRow("incasso, ^Z vooraan")
        << int(ImportSoort::Incasso) << u"SII00001.TXT"_s
        << z + bestandVan({incassokop(2, u"20240320"_s), incassoregel(1001, 4711, 987654321, u"100.00"_s, 1)})
        << u"SELECT group_concat(Factuur) FROM ClieOp WHERE Nummer > 0"_s << u"4711"_s;
    QTest::newRow("CSV, ^Z achter de laatste regel")
        << int(ImportSoort::CSV) << u"journaal.csv"_s << QByteArray("15-03-2024;8000;Huur maart;;1.250,00") + z
        << u"SELECT group_concat(Bedrag) FROM Journaal"_s << QString::number(eur("1250").raw());
    // Other control characters are no part of the number: the line is refused as before.
    QTest::newRow("CSV, ander stuurteken") << int(ImportSoort::CSV) << u"journaal.csv"_s
                                           << QByteArray("15-03-2024;8000;Huur maart;;1.250,00\x01")
                                           << u"SELECT count(*) FROM Journaal"_s << u"0"_s;
}

// The DOS end-of-file character that programs append, and that files joined by a
// copy carry between their parts, is no text: it is dropped and the rest is read.
void TstImport::eindeBestandTeken()
{
    QFETCH(int, soort);
    QFETCH(QString, naam);
    QFETCH(QByteArray, inhoud);
    QFETCH(QString, sql);
    QFETCH(QString, verwacht);
    Boek b;
    ImportInvoer i = b.invoer(ImportSoort(soort));
    if (ImportSoort(soort) == ImportSoort::CSV) {
        i.Bestandsnaam = b.fx.map() + u'/' + naam;
        SchrijfBestand(i.Bestandsnaam, inhoud);
    } else {
        SchrijfBestand(b.import + u'/' + naam, inhoud);
    }
    MeldingScript meldingen;
    meldingen.antwoorden({true});
    SysteemImport run;
    QCOMPARE(run.Uitvoeren(i), SysteemImport::Uitkomst::Gereed);
    QCOMPARE(b.fx.waarde(sql).toString(), verwacht);
}

void TstImport::init()
{
    beschadigd.clear();
}

void TstImport::cleanup()
{
    QCOMPARE(beschadigd, QStringList());
}

void TstImport::csvVeldenSplitsen_data()
{
    QTest::addColumn<QString>("regel");
    QTest::addColumn<QStringList>("velden"); // the non-empty start of the ten; empty list: refused

    QTest::newRow("gewoon") << u"15-03-2010;8000;Huur maart;;1.250,00"_s
                            << QStringList{u"15-03-2010"_s, u"8000"_s, u"Huur maart"_s, u""_s, u"1.250,00"_s};
    QTest::newRow("quotes met puntkomma") << u"a;\"Huur; maart\";c"_s << QStringList{u"a"_s, u"Huur; maart"_s, u"c"_s};
    QTest::newRow("leeg eerste veld") << u";x"_s << QStringList{u""_s, u"x"_s};
    QTest::newRow("spaties") << u"  a ; b  ;  \" c \"  "_s << QStringList{u"a"_s, u"b"_s, u"\" c \""_s};
    QTest::newRow("quote vooraan") << u"\" c \";d"_s << QStringList{u"c"_s, u"d"_s};
    QTest::newRow("kort laatste veld") << u"a;b;c;d;10"_s << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"10"_s};
    QTest::newRow("meer dan tien")
        << u"1;2;3;4;5;6;7;8;9;10;11;12"_s
        << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s, u"10"_s};
    QTest::newRow("open quote") << u"a;\"b;c"_s << QStringList();
}

void TstImport::csvVeldenSplitsen()
{
    QFETCH(QString, regel);
    QFETCH(QStringList, velden);
    const std::optional<CSVVelden> r = CSVVeldenSplitsen(regel);
    if (velden.isEmpty()) {
        QVERIFY(!r);
        return;
    }
    QVERIFY(r);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(r->at(size_t(i)), velden.value(i));
}

void TstImport::csvBatch()
{
    Boek b;
    // A line already in the batch, with a gap before it: new lines follow number 5.
    regel(b.fx, 6, 3, QDate(2024, 3, 31), 5, 4000, "1,00", "D");
    const QString csv = b.fx.map() + u"/Infine/journaal.csv"_s;
    SchrijfBestand(csv, bestandVan({u"15-03-2024;8000;Huur maart;;1.250,00"_s,
                                    u"16-03-2024;4000;\"Café; koffie\";x;-12,50;a;b"_s,
                                    u"15-04-2024;8000;April;;10,00"_s,
                                    u"15-03-2024;0;Nul;;10,00"_s,
                                    u"15-03-2024;abc;Geen rekening;;10,00"_s,
                                    u"15-03-2024;8000;Geen getal;;tien"_s,
                                    u"15-03-2024;8000;Leeg bedrag;;"_s,
                                    u"15-03-2024;8000;\"Open quote;;10,00"_s,
                                    u"31-02-2024;8000;Geen datum;;10,00"_s,
                                    u"   "_s,
                                    u""_s,
                                    u"31-03-2024;1100;Laatste regel zonder einde;;10"_s},
                                   false));
    MeldingScript meldingen;
    meldingen.antwoorden({true});
    Statussen statussen;
    ImportInvoer i = b.invoer(ImportSoort::CSV, u"3"_s, QDate(2024, 4, 10));
    i.Bestandsnaam = csv;
    SysteemImport run;
    QCOMPARE(run.Uitvoeren(i, &statussen), SysteemImport::Uitkomst::Gereed);
    QCOMPARE(run.boekingsdatum(), QDate(2024, 3, 31)); // lowered to the period's end
    QCOMPARE(run.csvGeschreven(), 3);
    QCOMPARE(run.csvGeweigerd(), 7);
    QCOMPARE(b.regels(u"Regelnummer > 5"_s),
             QStringList({u"6/3/2024-03-31/6 G 8000 1100 1250,00 D Huur maart 3 2024-03-15"_s,
                          u"6/3/2024-03-31/7 G 4000 1100 12,50 C Café; koffie 3 2024-03-16"_s,
                          u"6/3/2024-03-31/8 G 1100 1100 10,00 D Laatste regel zonder einde 3 2024-03-31"_s}));
    QCOMPARE(b.fx.waarde(u"SELECT count(*) FROM Journaal WHERE Regelnummer > 5 AND COALESCE(KodeVerwerkt, '') = ''"_s).toInt(), 3);
    QCOMPARE(meldingen.meldingen(), QStringList({u"Inlezen CSV-bestand Infine, aantal fout: 7"_s}));
    QVERIFY(b.fx.logboek().contains(u"Inlezen CSV-bestand Infine, aantal fout: 7"_s));
    QCOMPARE(statussen.teksten, QStringList({u"Verwerken journaalregels Infine"_s, u"Verwerking gereed"_s}));
    QCOMPARE(b.fx.waarde(u"SELECT ImporterenDirectory FROM Controlebestand"_s).toString(), b.fx.map() + u"/Infine"_s);
    QCOMPARE(b.fx.waarde(u"SELECT ImporterenLaatsteKeuze FROM Controlebestand"_s).toInt(), 2);
    QVERIFY(QFile::exists(csv)); // a CSV file is not moved
}

void TstImport::csvHistoriejaar()
{
    Boek b;
    const QString csv = b.fx.map() + u"/h.csv"_s;
    SchrijfBestand(csv, bestandVan({u"01-07-2023;8000;Vorig jaar;;-5,00"_s, u"01-07-2024;8000;Dit jaar;;5,00"_s}));
    MeldingScript meldingen;
    meldingen.antwoorden({true});
    ImportInvoer i = b.invoer(ImportSoort::CSV, u"61"_s, QDate(2024, 3, 31));
    i.Bestandsnaam = csv;
    SysteemImport run;
    QCOMPARE(run.Uitvoeren(i), SysteemImport::Uitkomst::Gereed);
    QCOMPARE(b.regels(), QStringList({u"6/61/2023-12-31/1 G 8000 1100 5,00 C Vorig jaar 61 2023-07-01"_s}));
    QCOMPARE(run.csvGeweigerd(), 1);
}

void TstImport::csvWeigert_data()
{
    QTest::addColumn<QString>("periode");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("bestandWeg");
    QTest::addColumn<QString>("reden");

    QTest::newRow("periode 0") << u"0"_s << QString() << false << u"periode '0'"_s;
    QTest::newRow("na maximumperiode") << u"13"_s << QString() << false << u"periode '13'"_s;
    QTest::newRow("na 66") << u"67"_s << QString() << false << u"periode '67'"_s;
    QTest::newRow("geen getal") << u"drie"_s << QString() << false << u"periode 'drie'"_s;
    QTest::newRow("geen dagboek") << u"3"_s << u"UPDATE Controlebestand SET ImporterenDagboekG = 0"_s << false
                                  << u"dagboek journaalposten (0) niet aanwezig"_s;
    QTest::newRow("dagboek bestaat niet") << u"3"_s << u"UPDATE Controlebestand SET ImporterenDagboekG = 9"_s << false
                                          << u"dagboek journaalposten (9) niet aanwezig"_s;
    QTest::newRow("dagboek in gebruik") << u"3"_s << u"UPDATE Dagboeken SET InGebruik = 1 WHERE Nummer = 6"_s << false
                                        << u"dagboek 6 is in gebruik"_s;
    QTest::newRow("geen bestand") << u"3"_s << QString() << true << u"CSV-bestand"_s;
}

void TstImport::csvWeigert()
{
    QFETCH(QString, periode);
    QFETCH(QString, sql);
    QFETCH(bool, bestandWeg);
    QFETCH(QString, reden);
    Boek b;
    const QString csv = b.fx.map() + u"/j.csv"_s;
    if (!bestandWeg)
        SchrijfBestand(csv, bestandVan({u"15-03-2024;8000;Huur;;10,00"_s}));
    if (!sql.isEmpty())
        b.fx.db().voerUit(sql);
    ImportInvoer i = b.invoer(ImportSoort::CSV, periode);
    i.Bestandsnaam = csv;
    ongewijzigd(b, i, SysteemImport::Uitkomst::Geweigerd, {u"Parameters niet correct: "_s, reden});
}

void TstImport::csvFaaltHalverwege()
{
    Boek b;
    const QString csv = b.fx.map() + u"/j.csv"_s;
    SchrijfBestand(csv, bestandVan({u"15-03-2024;8000;Een;;10,00"_s, u"15-03-2024;8000;Twee;;20,00"_s,
                                    u"15-03-2024;8000;Drie;;30,00"_s}));
    journaalFaaltVanaf(b.fx, 2);
    ImportInvoer i = b.invoer(ImportSoort::CSV);
    i.Bestandsnaam = csv;
    ongewijzigd(b, i, SysteemImport::Uitkomst::Afgebroken, {u"Verwerking afgebroken: "_s, u"schijf vol"_s});
    QVERIFY(b.fx.logboek().join(u' ').contains(u"Import afgebroken"_s));
}

void TstImport::csvBedragBereik_data()
{
    QTest::addColumn<QString>("bedrag");
    QTest::addColumn<bool>("goed");
    QTest::addColumn<qlonglong>("raw");
    QTest::newRow("grootste") << u"922.337.203.685.477,5807"_s << true << qlonglong(Currency::max().raw());
    QTest::newRow("kleinste") << u"-922.337.203.685.477,5807"_s << true << qlonglong(Currency::min().raw());
    QTest::newRow("voorbij grootste") << u"922.337.203.685.477,5808"_s << false << 0LL;
    QTest::newRow("voorbij kleinste") << u"-922.337.203.685.477,5808"_s << false << 0LL;
    QTest::newRow("vijftien negens") << u"999999999999999"_s << false << 0LL;
}

void TstImport::csvBedragBereik()
{
    QFETCH(QString, bedrag);
    QFETCH(bool, goed);
    QFETCH(qlonglong, raw);
    const CSVJournaalregel r = CSVRegelLezen(u"15-03-2024;8000;Bedrag;;"_s + bedrag, QDate(2024, 3, 1), QDate(2024, 3, 31));
    QCOMPARE(r.soort == CSVJournaalregel::Soort::Goed, goed);
    if (goed)
        QCOMPARE(r.Bedrag.raw(), raw);
}

void TstImport::relaties()
{
    Boek b;
    b.fx.voegToe(u"Debiteuren"_s, {{u"Nummer"_s, 124}, {u"Naam"_s, u"Oud"_s}, {u"Adres"_s, u"Oud adres"_s}, {u"Email"_s, u"a@b.nl"_s}});
    b.bestand(sid, {debiteurRecord(123, u"Bakkerij Zoë"_s, u"15"_s, u"NL91ABNA0417164300"_s),
                    u"#999# commentaar"_s,
                    debiteurRecord(0, u"Nul wordt overgeslagen"_s),
                    u"abcdefgeen nummer"_s,
                    u"000124Nieuwe naam"_s});
    b.bestand(u"SIC00001.TXT"_s, {debiteurRecord(77, u"Leverancier"_s, u"21"_s)}, false);
    MeldingScript meldingen;
    meldingen.antwoorden({true});
    Statussen statussen;
    SysteemImport run;
    QCOMPARE(run.Uitvoeren(b.invoer(ImportSoort::Relaties), &statussen), SysteemImport::Uitkomst::Gereed);
    QCOMPARE(meldingen.meldingen(), QStringList());
    QSqlQuery q = b.fx.db().voerUit(
        u"SELECT Nummer, Naam, Adres, Postcode, Plaats, Tav, Vrijetekst1, Vrijetekst2, IBAN, BIC, BTWNummer, Betalingstermijn, "
        "COALESCE(Email, '') FROM Debiteuren ORDER BY Nummer"_s);
    QStringList rijen;
    while (q.next()) {
        QStringList r;
        for (int c = 0; c < 13; ++c)
            r << q.value(c).toString();
        rijen << r.join(u'|');
    }
    // Days 15 are the second payment term (30, 15, 8); a short line empties the rest.
    QCOMPARE(rijen, QStringList({u"123|Bakkerij Zoë|Dorpsstraat 1|1234 AB|Ede|T.a.v. inkoop|Vrij één|Vrij twee|"
                                 "NL91ABNA0417164300||NL001234567B01|1|"_s,
                                 // Days 0 (empty) are the first term of 0 days, the fourth.
                                 QStringList{u"124"_s, u"Nieuwe naam"_s, {}, {}, {}, {}, {}, {}, {}, {}, {}, u"3"_s, u"a@b.nl"_s}.join(u'|')}));
    QCOMPARE(b.fx.waarde(u"SELECT Naam || '/' || Betaaltermijn FROM Crediteuren WHERE Nummer = 77"_s).toString(),
             u"Leverancier/21"_s);
    QCOMPARE(b.teller("D"), 1);
    QCOMPARE(b.teller("C"), 1);
    QCOMPARE(BestandenIn(b.import), QStringList());
    QCOMPARE(BestandenIn(b.verwerkt), QStringList({u"SIC00001.TXT"_s, sid}));
    QCOMPARE(statussen.teksten,
             QStringList({u"Verwerken debiteuren"_s, u"Verwerken debiteuren: SID00001.TXT"_s, u"Verwerken crediteuren"_s,
                          u"Verwerken crediteuren: SIC00001.TXT"_s, u"Verwerken debiteurenfacturen"_s,
                          u"Verwerken crediteurenfacturen"_s, u"Verwerking gereed"_s}));
    // The moved file is the file as it was.
    QCOMPARE(LeesBestand(b.verwerkt + u"/SIC00001.TXT"_s), bestandVan({debiteurRecord(77, u"Leverancier"_s, u"21"_s)}, false));
}

void TstImport::relatieRegelWeigert()
{
    Boek b;
    b.bestand(sid, {debiteurRecord(123, u"Goed"_s), debiteurRecord(124, u"Fout IBAN"_s, QString(), u"NL00ABNA0417164300"_s)});
    // The table's rule tells why; the abort adds nothing.
    ongewijzigd(b, b.invoer(ImportSoort::Relaties), SysteemImport::Uitkomst::Afgebroken, {u"Debiteur 124: "_s});
    QVERIFY(!StandJet().TableADeb.isBewerkend());
    QVERIFY(!StandJet().TableADeb.locate(u"Nummer"_s, 123));
}

void TstImport::factuurbestanden()
{
    Boek b;
    const QStringList factuur{factuurkop(123, 4711, u"20240315"_s, u"121.00"_s, u"Factuur 4711"_s),
                              factuurregel(8000, u"100.00"_s, u"Omzet"_s), u"#999# overgeslagen"_s,
                              u"2 ander type"_s, factuurregel(1500, u"21.00"_s, u"BTW hoog"_s)};
    b.bestand(u"SIF00001.TXT"_s, factuur);
    b.bestand(u"SIG00001.TXT"_s, factuur, false);
    // A credit note of the same debtor in a second file.
    b.bestand(u"SIF00002.TXT"_s, {factuurkop(123, 4712, u"20240320"_s, u"-50.00"_s, u"Creditnota"_s),
                                  factuurregel(8000, u"-50.00"_s, u"Retour"_s)});
    regel(b.fx, 3, 3, QDate(2024, 3, 20), 1, 8000, "1,00", "D"); // another batch of the day book
    MeldingScript meldingen;
    meldingen.antwoorden({true});
    SysteemImport run;
    // The booking date is raised to the period's begin.
    QCOMPARE(run.Uitvoeren(b.invoer(ImportSoort::Relaties, u"3"_s, QDate(2024, 1, 5))), SysteemImport::Uitkomst::Gereed);
    QCOMPARE(b.regels(u"Boekingsdatum = '2024-03-01'"_s),
             QStringList({u"3/3/2024-03-01/1 D 123 0 121,00 D Factuur 4711 4711 2024-03-15"_s,
                          u"3/3/2024-03-01/2 G 8000 0 100,00 C Omzet 4711 2024-03-15"_s,
                          u"3/3/2024-03-01/3 G 1500 0 21,00 C BTW hoog 4711 2024-03-15"_s,
                          u"3/3/2024-03-01/4 D 123 0 50,00 C Creditnota 4712 2024-03-20"_s,
                          u"3/3/2024-03-01/5 G 8000 0 50,00 D Retour 4712 2024-03-20"_s,
                          // the invoice of the creditor: credit to the creditor, the ledger lines debit
                          u"4/3/2024-03-01/1 C 123 0 121,00 C Factuur 4711 4711 2024-03-15"_s,
                          u"4/3/2024-03-01/2 G 8000 0 100,00 D Omzet 4711 2024-03-15"_s,
                          u"4/3/2024-03-01/3 G 1500 0 21,00 D BTW hoog 4711 2024-03-15"_s}));
    QCOMPARE(b.teller("F"), 2);
    QCOMPARE(b.teller("G"), 1);
    QCOMPARE(b.fx.waarde(u"SELECT count(*) FROM Journaal WHERE COALESCE(KodeVerwerkt, '') = '' AND Documentnummer = 0 "
                         "AND BTWBedrag = 0 AND Kostenplaats = 0 AND Boekingsdatum = '2024-03-01'"_s)
                 .toInt(),
             8);
    QCOMPARE(BestandenIn(b.verwerkt), QStringList({u"SIF00001.TXT"_s, u"SIF00002.TXT"_s, u"SIG00001.TXT"_s}));
}

void TstImport::factuurZonderDagboek()
{
    Boek b;
    controle(b.fx, u"ImporterenDagboekD"_s, 0);
    b.bestand(sid, {debiteurRecord(123, u"Klant"_s)});
    b.bestand(u"SIF00001.TXT"_s, {factuurkop(123, 1, u"20240315"_s, u"10.00"_s, u"F"_s)});
    b.bestand(u"SIG00001.TXT"_s, {factuurkop(123, 1, u"20240315"_s, u"10.00"_s, u"F"_s)});
    MeldingScript meldingen;
    meldingen.antwoorden({true});
    SysteemImport run;
    QCOMPARE(run.Uitvoeren(b.invoer(ImportSoort::Relaties)), SysteemImport::Uitkomst::Gereed);
    QCOMPARE(b.teller("D"), 1);
    QCOMPARE(b.teller("F"), 0);
    QCOMPARE(b.teller("G"), 1);
    QCOMPARE(BestandenIn(b.import), QStringList({u"SIF00001.TXT"_s}));
    QCOMPARE(b.fx.aantal(u"Journaal"_s), 1);
}

void TstImport::tellersEnGaten()
{
    Boek b;
    controle(b.fx, u"ImporterenVolgnummerD"_s, 4);
    b.bestand(u"SID00004.TXT"_s, {debiteurRecord(4, u"Al gelezen"_s)});
    b.bestand(u"SID00005.TXT"_s, {debiteurRecord(5, u"Vijf"_s)});
    b.bestand(u"SID00007.TXT"_s, {debiteurRecord(7, u"Zeven"_s)});
    MeldingScript meldingen;
    meldingen.antwoorden({true, true});
    SysteemImport run;
    QCOMPARE(run.Uitvoeren(b.invoer(ImportSoort::Relaties)), SysteemImport::Uitkomst::Gereed);
    QCOMPARE(b.teller("D"), 5);
    // Number 4 is within the counter, but no run read it: it is not read, nor moved.
    QCOMPARE(BestandenIn(b.import), QStringList({u"SID00004.TXT"_s, u"SID00007.TXT"_s}));
    QCOMPARE(BestandenIn(b.verwerkt), QStringList({u"SID00005.TXT"_s}));
    QCOMPARE(b.fx.waarde(u"SELECT group_concat(Nummer) FROM Debiteuren"_s).toString(), u"5"_s);
    // Once the gap is filled the next run goes on.
    b.bestand(u"SID00006.TXT"_s, {debiteurRecord(6, u"Zes"_s)});
    QCOMPARE(run.Uitvoeren(b.invoer(ImportSoort::Relaties)), SysteemImport::Uitkomst::Gereed);
    QCOMPARE(b.teller("D"), 7);
    QCOMPARE(b.fx.waarde(u"SELECT group_concat(Nummer) FROM (SELECT Nummer FROM Debiteuren ORDER BY Nummer)"_s).toString(),
             u"5,6,7"_s);
}

void TstImport::nietGelezenBlijft_data()
{
    QTest::addColumn<int>("soort");
    QTest::addColumn<QString>("vooraf"); // SQL on the bookkeeping before the run
    QTest::addColumn<QStringList>("bestanden");
    QTest::addColumn<QStringList>("verwerkt");
    QTest::addColumn<QStringList>("blijven");
    QTest::addColumn<QStringList>("meldingen");
    QTest::addColumn<int>("regels");
    const int relaties = int(ImportSoort::Relaties), incasso = int(ImportSoort::Incasso);
    const auto teller = [](const char *soort, int waarde) {
        return u"UPDATE Controlebestand SET ImporterenVolgnummer%1 = %2"_s.arg(QLatin1String(soort)).arg(waarde);
    };
    QTest::newRow("volgnummer 50, twee facturen die geen run las")
        << relaties << teller("F", 50) << QStringList{u"SIF00001.TXT"_s, u"SIF00002.TXT"_s} << QStringList()
        << QStringList{u"SIF00001.TXT"_s, u"SIF00002.TXT"_s}
        << QStringList{u"SIF00001.TXT en SIF00002.TXT zijn niet ingelezen: het nummer is niet hoger dan 50, het volgnummer "
                       "debiteurenfacturen (Stambestand, Import)."_s}
        << 0;
    QTest::newRow("een gat in de nummers")
        << relaties << teller("D", 4) << QStringList{u"SID00005.TXT"_s, u"SID00007.TXT"_s} << QStringList{u"SID00005.TXT"_s}
        << QStringList{u"SID00007.TXT"_s} << QStringList{u"SID00007.TXT is niet ingelezen: SID00006.TXT ontbreekt."_s} << 0;
    QTest::newRow("onder en boven wat gelezen werd")
        << relaties << teller("G", 3) << QStringList{u"SIG00002.TXT"_s, u"SIG00004.TXT"_s, u"SIG00006.TXT"_s}
        << QStringList{u"SIG00004.TXT"_s} << QStringList{u"SIG00002.TXT"_s, u"SIG00006.TXT"_s}
        << QStringList{u"SIG00002.TXT is niet ingelezen: het nummer is niet hoger dan 4, het volgnummer crediteurenfacturen "
                       "(Stambestand, Import).\nSIG00006.TXT is niet ingelezen: SIG00005.TXT ontbreekt."_s}
        << 2;
    QTest::newRow("incasso onder het volgnummer")
        << incasso << teller("I", 5) << QStringList{u"SII00003.TXT"_s, u"SII00006.TXT"_s} << QStringList{u"SII00006.TXT"_s}
        << QStringList{u"SII00003.TXT"_s}
        << QStringList{u"SII00003.TXT is niet ingelezen: het nummer is niet hoger dan 6, het volgnummer incasso-informatie "
                       "(Stambestand, Import)."_s}
        << 0;
    // A kind this run does not read is none of its business.
    QTest::newRow("een andere soort blijft ongemoeid")
        << incasso << teller("F", 50) << QStringList{u"SIF00001.TXT"_s, u"SII00001.TXT"_s} << QStringList{u"SII00001.TXT"_s}
        << QStringList{u"SIF00001.TXT"_s} << QStringList() << 0;
    // A bookkeeping of this version from before the note table: the run makes it.
    QTest::newRow("een bestand zonder de tabel van gelezen bestanden")
        << relaties << u"DROP TABLE ImportGelezen"_s << QStringList{u"SID00001.TXT"_s, u"SIF00001.TXT"_s}
        << QStringList{u"SID00001.TXT"_s, u"SIF00001.TXT"_s} << QStringList() << QStringList() << 2;
}

// Only the files the run read go to the processed folder; every other file of the
// kinds it read stays where it is, and a file left because of its number is named
// with the reason.
void TstImport::nietGelezenBlijft()
{
    QFETCH(int, soort);
    QFETCH(QString, vooraf);
    QFETCH(QStringList, bestanden);
    QFETCH(QStringList, verwerkt);
    QFETCH(QStringList, blijven);
    QFETCH(QStringList, meldingen);
    QFETCH(int, regels);
    Boek b;
    b.fx.db().voerUit(vooraf);
    for (const QString &naam : std::as_const(bestanden))
        b.bestand(naam, inhoudVan(naam));
    MeldingScript script;
    script.antwoorden({true});
    Statussen statussen;
    SysteemImport run;
    QCOMPARE(run.Uitvoeren(b.invoer(ImportSoort(soort)), &statussen), SysteemImport::Uitkomst::Gereed);
    QCOMPARE(statussen.teksten.last(), u"Verwerking gereed"_s);
    QCOMPARE(BestandenIn(b.verwerkt), verwerkt);
    QCOMPARE(BestandenIn(b.import), blijven);
    for (const QString &naam : std::as_const(blijven))
        QVERIFY(LeesBestand(b.import + u'/' + naam) == bestandVan(inhoudVan(naam)));
    QCOMPARE(script.meldingen(), meldingen);
    QCOMPARE(b.fx.aantal(u"Journaal"_s), regels);
    QCOMPARE(b.fx.aantal(u"ImportGelezen"_s), 0);
}

void TstImport::aantekeningVanEenVorigeRun_data()
{
    QTest::addColumn<QString>("tussendoor");
    QTest::addColumn<QStringList>("blijven");
    QTest::addColumn<QStringList>("verwerkt");
    QTest::addColumn<QStringList>("meldingen");
    QTest::addColumn<int>("aantekeningen"); // left after the next run
    const QString anders = u"SIF00001.TXT is niet ingelezen: het nummer is niet hoger dan 2, het volgnummer "
                           "debiteurenfacturen (Stambestand, Import)."_s;
    const QStringList beide{u"SIF00001.TXT"_s, u"SIF00002.TXT"_s};
    QTest::newRow("de volgende run verplaatst het") << QString() << QStringList() << beide << QStringList() << 0;
    // As a run killed after the move, before it struck its note, leaves it.
    QTest::newRow("al verplaatst") << u"verplaatst"_s << QStringList() << beide << QStringList() << 0;
    // The outside program started its numbers again and wrote over the file read. The
    // note stays: where this run looks another file has the name, which does not say
    // that the file read is nowhere else.
    QTest::newRow("een ander bestand onder de naam")
        << u"vervangen"_s << QStringList{u"SIF00001.TXT"_s} << QStringList{u"SIF00002.TXT"_s} << QStringList{anders} << 1;
    QTest::newRow("al verplaatst, daarna een ander bestand onder de naam")
        << u"verplaatst, vervangen"_s << QStringList{u"SIF00001.TXT"_s} << beide << QStringList{anders} << 0;
}

// A run whose move of a file it read failed (a folder in the way) leaves it noted. The
// next run moves that file, and only that file: one that has gone already is not
// looked for again, and another file that has taken its name is not moved.
void TstImport::aantekeningVanEenVorigeRun()
{
    QFETCH(QString, tussendoor);
    QFETCH(QStringList, blijven);
    QFETCH(QStringList, verwerkt);
    QFETCH(QStringList, meldingen);
    QFETCH(int, aantekeningen);
    Boek b;
    const QString eerste = u"SIF00001.TXT"_s;
    b.bestand(eerste, inhoudVan(eerste));
    b.bestand(u"SIF00002.TXT"_s, inhoudVan(u"SIF00002.TXT"_s));
    QVERIFY(QDir().mkpath(b.verwerkt + u'/' + eerste));
    MeldingScript script;
    script.antwoorden({true});
    SysteemImport run;
    QCOMPARE(run.Uitvoeren(b.invoer(ImportSoort::Relaties)), SysteemImport::Uitkomst::Gereed);
    QCOMPARE(script.meldingen(), QStringList{u"Kopiëren bestand is mislukt "_s + b.import + u'/' + eerste});
    QCOMPARE(BestandenIn(b.import), QStringList{eerste});
    QCOMPARE(b.fx.aantal(u"ImportGelezen"_s), 1);
    QVERIFY(QDir(b.verwerkt + u'/' + eerste).removeRecursively());

    if (tussendoor.contains(u"verplaatst"_s))
        QVERIFY(QFile::rename(b.import + u'/' + eerste, b.verwerkt + u'/' + eerste));
    if (tussendoor.contains(u"vervangen"_s))
        b.bestand(eerste, inhoudVan(eerste, 1));
    script.wis();
    script.antwoorden({true});
    QCOMPARE(run.Uitvoeren(b.invoer(ImportSoort::Relaties)), SysteemImport::Uitkomst::Gereed);
    QCOMPARE(script.meldingen(), meldingen);
    QCOMPARE(BestandenIn(b.import), blijven);
    QCOMPARE(BestandenIn(b.verwerkt), verwerkt);
    // The processed folder holds the files as they were read; what took a name is where it was.
    for (const QString &naam : std::as_const(verwerkt))
        QVERIFY(LeesBestand(b.verwerkt + u'/' + naam) == bestandVan(inhoudVan(naam)));
    if (!blijven.isEmpty())
        QVERIFY(LeesBestand(b.import + u'/' + eerste) == bestandVan(inhoudVan(eerste, 1)));
    QCOMPARE(b.teller("F"), 2);
    QCOMPARE(b.fx.aantal(u"Journaal"_s), 4);
    QCOMPARE(b.fx.aantal(u"ImportGelezen"_s), aantekeningen);
}

void TstImport::aantekeningOnderAnderPad_data()
{
    QTest::addColumn<QString>("pad");        // how the next run reaches the import folder
    QTest::addColumn<bool>("volledigPad");    // the note as older runs kept it: the full path read
    QTest::addColumn<bool>("nogInDeWeg");     // the next move fails too
    QTest::newRow("andere werkplek") << u"werkplek"_s << false << false;
    QTest::newRow("map hernoemd") << u"hernoemd"_s << false << false;
    QTest::newRow("map hernoemd, oude aantekening") << u"hernoemd"_s << true << false;
    QTest::newRow("andere werkplek, verplaatsen mislukt weer") << u"werkplek"_s << false << true;
}

// A file is known as read by its name in the import folder and what it holds, wherever
// the folder is reached from: the move that failed is done by the next run, which
// reaches the folder by another path (renamed, or mounted elsewhere at another
// workstation); the file is never named as not read, and nothing is booked twice.
void TstImport::aantekeningOnderAnderPad()
{
    QFETCH(QString, pad);
    QFETCH(bool, volledigPad);
    QFETCH(bool, nogInDeWeg);
    Boek b;
    const QString naam = u"SIF00001.TXT"_s;
    b.bestand(naam, inhoudVan(naam));
    QVERIFY(QDir().mkpath(b.verwerkt + u'/' + naam));
    // A workstation reaches the shared folder through a mount path of its own.
    ImportInvoer invoer = b.invoer(ImportSoort::Relaties);
    if (pad == u"werkplek") {
        invoer.DirectoryImport = b.fx.map() + u"/WerkplekA"_s;
        QVERIFY(QFile::link(b.import, invoer.DirectoryImport));
    }
    MeldingScript script;
    script.antwoorden({true});
    SysteemImport run;
    QCOMPARE(run.Uitvoeren(invoer), SysteemImport::Uitkomst::Gereed);
    QCOMPARE(script.meldingen(), QStringList{u"Kopiëren bestand is mislukt "_s + invoer.DirectoryImport + u'/' + naam});
    QCOMPARE(b.fx.aantal(u"ImportGelezen"_s), 1);
    if (volledigPad)
        b.fx.db().voerUit(u"UPDATE ImportGelezen SET Bestand = ?"_s, {invoer.DirectoryImport + u'/' + naam});
    if (!nogInDeWeg)
        QVERIFY(QDir(b.verwerkt + u'/' + naam).removeRecursively());

    if (pad == u"werkplek") {
        QVERIFY(QFile::remove(invoer.DirectoryImport));
        invoer.DirectoryImport = b.fx.map() + u"/WerkplekB"_s;
        QVERIFY(QFile::link(b.import, invoer.DirectoryImport));
    } else {
        invoer.DirectoryImport = b.fx.map() + u"/Hernoemd"_s;
        QVERIFY(QDir().rename(b.import, invoer.DirectoryImport));
    }
    script.wis();
    script.antwoorden({true});
    QCOMPARE(run.Uitvoeren(invoer), SysteemImport::Uitkomst::Gereed);
    const QString gelezen = invoer.DirectoryImport + u'/' + naam;
    QCOMPARE(script.meldingen(), nogInDeWeg ? QStringList{u"Kopiëren bestand is mislukt "_s + gelezen} : QStringList());
    QCOMPARE(BestandenIn(invoer.DirectoryImport), nogInDeWeg ? QStringList{naam} : QStringList());
    if (!nogInDeWeg)
        QVERIFY(LeesBestand(b.verwerkt + u'/' + naam) == bestandVan(inhoudVan(naam)));
    QCOMPARE(b.fx.aantal(u"ImportGelezen"_s), nogInDeWeg ? 1 : 0);
    QCOMPARE(b.teller("F"), 1);
    QCOMPARE(b.fx.aantal(u"Journaal"_s), 2);
}

// A run killed at any moment - before its commit, during or after its moves, before it
// struck its notes - leaves the books, the counters, the notes and the files so that
// the next run ends where one whole run would have: every file read once, booked
// once, and in the processed folder as it was.
void TstImport::gedoodOpElkMoment()
{
    QStringList namen{u"SID00001.TXT"_s, u"SID00002.TXT"_s};
    for (int n = 1; n <= 6; ++n)
        namen << ImportBestandsnaam(u"SIF"_s, n);
    const auto vul = [&namen](Boek &b) {
        for (const QString &naam : std::as_const(namen))
            b.bestand(naam, inhoudVan(naam));
    };
    // How long a whole run takes in the second process, from its start.
    qint64 duur = 0;
    {
        Boek b;
        vul(b);
        std::unique_ptr<QProcess> kind(KindStarten(u"import"_s, {b.fx.bestand(), b.import, b.verwerkt}));
        QVERIFY(!WachtOpRegel(*kind, u"START"_s).isEmpty());
        QElapsedTimer klok;
        klok.start();
        QString uitvoer;
        QVERIFY2(WachtOpRegel(*kind, u"KLAAR"_s, &uitvoer).startsWith(u"KLAAR 0"_s), qPrintable(uitvoer));
        duur = klok.elapsed();
        QVERIFY(kind->waitForFinished(60000));
        QCOMPARE(BestandenIn(b.verwerkt), namen);
    }
    constexpr int Momenten = 16;
    for (int i = 0; i < Momenten; ++i) {
        Boek b;
        vul(b);
        std::unique_ptr<QProcess> kind(KindStarten(u"import"_s, {b.fx.bestand(), b.import, b.verwerkt}));
        QVERIFY(!WachtOpRegel(*kind, u"START"_s).isEmpty());
        QThread::usleep(static_cast<unsigned long>(duur * 1000 * i / (Momenten - 2)));
        kind->kill();
        QVERIFY(kind->waitForFinished(60000));

        MeldingScript script;
        script.antwoorden({true});
        SysteemImport run;
        const QString moment = u"moment %1 van %2 (%3 ms)"_s.arg(i).arg(Momenten).arg(duur * i / (Momenten - 2));
        QVERIFY2(run.Uitvoeren(b.invoer(ImportSoort::Relaties)) == SysteemImport::Uitkomst::Gereed, qPrintable(moment));
        QVERIFY2(script.meldingen().isEmpty(), qPrintable(moment + u": "_s + script.meldingen().join(u' ')));
        QVERIFY2(BestandenIn(b.import).isEmpty(), qPrintable(moment));
        QVERIFY2(BestandenIn(b.verwerkt) == namen, qPrintable(moment + u": "_s + BestandenIn(b.verwerkt).join(u' ')));
        for (const QString &naam : std::as_const(namen))
            QVERIFY2(LeesBestand(b.verwerkt + u'/' + naam) == bestandVan(inhoudVan(naam)), qPrintable(moment + u' ' + naam));
        QCOMPARE(b.fx.aantal(u"Journaal"_s), 12);
        QCOMPARE(b.fx.aantal(u"Debiteuren"_s), 2);
        QCOMPARE(b.teller("F"), 6);
        QCOMPARE(b.fx.aantal(u"ImportGelezen"_s), 0);
    }
}

void TstImport::namenZonderHoofdletters_data()
{
    QTest::addColumn<QStringList>("namen");
    QTest::newRow("klein") << QStringList{u"sid00001.txt"_s, u"sid00002.txt"_s};
    QTest::newRow("gemengd") << QStringList{u"Sid00001.Txt"_s, u"SID00002.txt"_s};
}

// The outside program runs where case does not count: its files are read whatever
// their case, in number order, and keep their own names in the processed folder.
void TstImport::namenZonderHoofdletters()
{
    QFETCH(QStringList, namen);
    Boek b;
    b.bestand(namen[0], {debiteurRecord(1, u"Een"_s)});
    b.bestand(namen[1], {debiteurRecord(2, u"Twee"_s)});
    MeldingScript meldingen;
    meldingen.antwoorden({true});
    Statussen statussen;
    SysteemImport run;
    QCOMPARE(run.Uitvoeren(b.invoer(ImportSoort::Relaties), &statussen), SysteemImport::Uitkomst::Gereed);
    QCOMPARE(b.teller("D"), 2);
    QCOMPARE(b.fx.waarde(u"SELECT group_concat(Naam, ',') FROM (SELECT Naam FROM Debiteuren ORDER BY Nummer)"_s).toString(),
             u"Een,Twee"_s);
    QVERIFY(statussen.teksten.contains(u"Verwerken debiteuren: "_s + namen[0]));
    QCOMPARE(BestandenIn(b.import), QStringList());
    QStringList verwerkt = namen;
    verwerkt.sort();
    QCOMPARE(BestandenIn(b.verwerkt), verwerkt);
    QCOMPARE(meldingen.meldingen(), QStringList());
}

// Two files of one number that differ in case alone: which one is meant is not
// known, so the run is refused naming both, and nothing is read.
void TstImport::namenAlleenInHoofdlettersVerschillend()
{
    Boek b;
    b.bestand(u"SID00001.TXT"_s, {debiteurRecord(1, u"Een"_s)});
    b.bestand(u"sid00001.txt"_s, {debiteurRecord(1, u"Ander"_s)});
    ongewijzigd(b, b.invoer(ImportSoort::Relaties), SysteemImport::Uitkomst::Geweigerd,
                {u"Parameters niet correct"_s, u"SID00001.TXT en sid00001.txt"_s});
}

void TstImport::onmogelijkeFactuurdatum()
{
    Boek b;
    b.bestand(sid, {debiteurRecord(123, u"Klant"_s)});
    b.bestand(u"SIF00001.TXT"_s, {factuurkop(123, 1, u"20240231"_s, u"10.00"_s, u"F"_s)});
    ongewijzigd(b, b.invoer(ImportSoort::Relaties), SysteemImport::Uitkomst::Afgebroken,
                {u"factuurdatum '20240231' in SIF00001.TXT"_s});
}

void TstImport::factuurBedragBereik_data()
{
    // The widest amounts the field holds are booked as they stand. An amount written with
    // an exponent is no number, whatever value it would stand for: it reads as 0, as any
    // text that is no number does.
    QTest::addColumn<QString>("bedrag");
    QTest::addColumn<QString>("regel"); // the debtor's journal line; empty: the run is refused
    QTest::newRow("grootste in het veld") << u"99999999999"_s << u"3/3/2024-03-31/1 D 123 0 99999999999,00 D F 1 2024-03-15"_s;
    QTest::newRow("kleinste in het veld") << u"-99999999999"_s << u"3/3/2024-03-31/1 D 123 0 99999999999,00 C F 1 2024-03-15"_s;
    QTest::newRow("bijna het grootste bedrag") << u"9.223372E14"_s << u"3/3/2024-03-31/1 D 123 0 0,00 D F 1 2024-03-15"_s;
    QTest::newRow("voorbij het grootste bedrag") << u"9.223373E14"_s << u"3/3/2024-03-31/1 D 123 0 0,00 D F 1 2024-03-15"_s;
    QTest::newRow("voorbij het kleinste bedrag") << u"-9.223373E14"_s << u"3/3/2024-03-31/1 D 123 0 0,00 D F 1 2024-03-15"_s;
}

void TstImport::factuurBedragBereik()
{
    QFETCH(QString, bedrag);
    QFETCH(QString, regel);
    Boek b;
    b.bestand(u"SIF00001.TXT"_s, {factuurkop(123, 1, u"20240315"_s, bedrag, u"F"_s)});
    if (regel.isEmpty()) {
        ongewijzigd(b, b.invoer(ImportSoort::Relaties), SysteemImport::Uitkomst::Afgebroken,
                    {u"bedrag '%1' in SIF00001.TXT"_s.arg(bedrag.mid(bedrag.startsWith(u'-') ? 1 : 0))});
        return;
    }
    MeldingScript meldingen;
    meldingen.antwoorden({true});
    SysteemImport run;
    QCOMPARE(run.Uitvoeren(b.invoer(ImportSoort::Relaties)), SysteemImport::Uitkomst::Gereed);
    QCOMPARE(b.regels(), QStringList{regel});
}

void TstImport::faaltHalverwegeLaatMappenStaan()
{
    Boek b;
    b.bestand(sid, {debiteurRecord(123, u"Klant"_s)});
    b.bestand(u"SIF00001.TXT"_s, {factuurkop(123, 1, u"20240315"_s, u"10.00"_s, u"F"_s), factuurregel(8000, u"10.00"_s, u"O"_s)});
    b.bestand(u"SIF00002.TXT"_s, {factuurkop(123, 2, u"20240315"_s, u"10.00"_s, u"F"_s), factuurregel(8000, u"10.00"_s, u"O"_s)});
    journaalFaaltVanaf(b.fx, 4); // in the second invoice file
    const QStringList voor = staat(b);
    MeldingScript meldingen;
    meldingen.antwoorden({true, true});
    Statussen statussen;
    SysteemImport run;
    QCOMPARE(run.Uitvoeren(b.invoer(ImportSoort::Relaties), &statussen), SysteemImport::Uitkomst::Afgebroken);
    QCOMPARE(staat(b), voor);
    QCOMPARE(statussen.teksten.last(), u"Verwerking afgebroken"_s);
    QVERIFY(run.verplaatst().isEmpty());
    // The next run, with the cause gone, reads the same files.
    b.fx.db().voerUit(u"DROP TRIGGER faal"_s);
    QCOMPARE(run.Uitvoeren(b.invoer(ImportSoort::Relaties)), SysteemImport::Uitkomst::Gereed);
    QCOMPARE(b.fx.aantal(u"Journaal"_s), 4);
    QCOMPARE(BestandenIn(b.import), QStringList());
}

void TstImport::controletotaal_data()
{
    QTest::addColumn<qint64>("som");
    QTest::addColumn<qint64>("totaal");
    QTest::newRow("twaalf cijfers") << qint64(123456789012) << qint64(345678901);
    QTest::newRow("tien cijfers") << qint64(1345679010) << qint64(134567901);
    QTest::newRow("klein") << qint64(7) << qint64(0);
    QTest::newRow("nul") << qint64(0) << qint64(0);
}

void TstImport::controletotaal()
{
    QFETCH(qint64, som);
    QFETCH(qint64, totaal);
    QCOMPARE(ImportControletotaal(som), totaal);
}

void TstImport::incasso()
{
    Boek b;
    controle(b.fx, u"ImporterenVolgnummerI"_s, 2);
    b.bestand(u"SII00003.TXT"_s, {incassokop(2, u"20240320"_s), incassoregel(1001, 4711, 987654321, u"100.00"_s, 1),
                                  u"#999# overgeslagen"_s, incassoregel(0, 1, 1, u"1.00"_s, 1),
                                  incassoregel(1002, 4800, 111111111, u"-25.50"_s, 2)});
    MeldingScript meldingen;
    meldingen.antwoorden({true});
    SysteemImport run;
    QCOMPARE(run.Uitvoeren(b.invoer(ImportSoort::Incasso)), SysteemImport::Uitkomst::Gereed);
    QSqlQuery q = b.fx.db().voerUit(
        u"SELECT ClieOpSoort, ClieOpBatchnummer, Volgnummer, Nummer, COALESCE(Factuur, 0), Rekeningnummer, Bedrag, "
        "Transactiesoort, COALESCE(ClieOpDatum, ''), COALESCE(AfwijkendeDatum, '') FROM ClieOp ORDER BY Nummer, Volgnummer"_s);
    QStringList rijen;
    while (q.next()) {
        rijen << u"%1 %2 %3 %4 %5 %6 %7 %8 %9 %10"_s.arg(q.value(0).toString())
                     .arg(q.value(1).toInt())
                     .arg(q.value(2).toInt())
                     .arg(q.value(3).toInt())
                     .arg(q.value(4).toInt())
                     .arg(q.value(5).toLongLong())
                     .arg(Currency::fromVariant(q.value(6)).toDutch(2, false))
                     .arg(q.value(7).toInt())
                     .arg(q.value(8).toString(), q.value(9).toString());
    }
    // Control total: 987654321 + 111111111 + 2 x 123456789 = 1345679010, without its last digit.
    QCOMPARE(rijen, QStringList({u"I 3 2 0 0 134567901 74,50 2 2024-03-20 2024-03-20"_s,
                                 u"I 3 1 1001 4711 987654321 100,00 1  "_s,
                                 u"I 3 2 1002 4800 111111111 -25,50 2  "_s}));
    QCOMPARE(b.teller("I"), 3);
    QCOMPARE(b.fx.waarde(u"SELECT ImporterenLaatsteKeuze FROM Controlebestand"_s).toInt(), 1);
    QCOMPARE(BestandenIn(b.verwerkt), QStringList({u"SII00003.TXT"_s}));
}

void TstImport::incassoVerkeerdeKop_data()
{
    QTest::addColumn<QString>("kop");
    QTest::addColumn<QString>("melding");
    QTest::newRow("soort 2") << u"2002I20240320"_s << u"Onjuist bestandsformaat !!"_s;
    QTest::newRow("betalingen") << u"1002B20240320"_s << u"Onjuist bestandsformaat !!"_s;
    QTest::newRow("leeg bestand") << QString() << u"Onjuist bestandsformaat !!"_s;
    QTest::newRow("onbekend dagboek") << u"1009I20240320"_s << u"Onbekend dagboek !!"_s;
    QTest::newRow("dagboek zonder rekening") << u"1003I20240320"_s << u"Onbekend dagboek !!"_s;
    QTest::newRow("onmogelijke datum") << u"1002I20241301"_s << u"Verwerking afgebroken: Onjuiste verwerkingsdatum"_s;
}

void TstImport::incassoVerkeerdeKop()
{
    QFETCH(QString, kop);
    QFETCH(QString, melding);
    Boek b;
    // A good first file: the bad second one rolls it back too.
    b.bestand(u"SII00001.TXT"_s, {incassokop(2, u"20240320"_s), incassoregel(1001, 4711, 987654321, u"100.00"_s, 1)});
    b.bestand(u"SII00002.TXT"_s, kop.isEmpty() ? QStringList() : QStringList{kop.leftJustified(50),
                                                                                 incassoregel(1001, 1, 1, u"1.00"_s, 1)},
              !kop.isEmpty());
    ongewijzigd(b, b.invoer(ImportSoort::Incasso), SysteemImport::Uitkomst::Afgebroken, {melding});
}

void TstImport::incassoBedragBereik_data()
{
    // The collection lines read their amounts as the invoice lines do: the widest the
    // field holds is stored as it stands; one written with an exponent is no number (0).
    QTest::addColumn<QString>("bedrag");
    QTest::addColumn<qlonglong>("raw"); // the lowest qlonglong: the run is refused
    QTest::newRow("grootste in het veld") << u"99999999999"_s << 999999999990000LL;
    QTest::newRow("kleinste in het veld") << u"-99999999999"_s << -999999999990000LL;
    QTest::newRow("bijna het grootste bedrag") << u"9.223372E14"_s << 0LL;
    QTest::newRow("voorbij het grootste bedrag") << u"9.223373E14"_s << 0LL;
    QTest::newRow("voorbij het kleinste bedrag") << u"-9.223373E14"_s << 0LL;
}

void TstImport::incassoBedragBereik()
{
    QFETCH(QString, bedrag);
    QFETCH(qlonglong, raw);
    Boek b;
    b.bestand(u"SII00001.TXT"_s, {incassokop(2, u"20240320"_s), incassoregel(1001, 4711, 987654321, bedrag, 1)});
    if (raw == std::numeric_limits<qlonglong>::min()) {
        ongewijzigd(b, b.invoer(ImportSoort::Incasso), SysteemImport::Uitkomst::Afgebroken,
                    {u"bedrag '%1' in SII00001.TXT"_s.arg(bedrag.mid(bedrag.startsWith(u'-') ? 1 : 0))});
        return;
    }
    MeldingScript meldingen;
    meldingen.antwoorden({true});
    SysteemImport run;
    QCOMPARE(run.Uitvoeren(b.invoer(ImportSoort::Incasso)), SysteemImport::Uitkomst::Gereed);
    QCOMPARE(b.fx.waarde(u"SELECT Bedrag FROM ClieOp WHERE Nummer = 1001"_s).toLongLong(), raw);
}

void TstImport::incassoTweedeBestandEigenKop()
{
    Boek b;
    b.bestand(u"SII00001.TXT"_s, {incassokop(2, u"20240320"_s), incassoregel(1001, 1, 100, u"1.00"_s, 1)});
    b.bestand(u"SII00002.TXT"_s, {incassokop(2, u"20240320"_s), incassoregel(1002, 2, 200, u"2.00"_s, 1)});
    MeldingScript meldingen;
    meldingen.antwoorden({true});
    SysteemImport run;
    QCOMPARE(run.Uitvoeren(b.invoer(ImportSoort::Incasso)), SysteemImport::Uitkomst::Gereed);
    QCOMPARE(b.fx.waarde(u"SELECT group_concat(ClieOpBatchnummer || ':' || Volgnummer || ':' || Bedrag) FROM "
                         "(SELECT * FROM ClieOp WHERE Nummer = 0 ORDER BY ClieOpBatchnummer)"_s)
                 .toString(),
             u"1:1:10000,2:1:20000"_s);
}

void TstImport::incassoBatchVanAnder()
{
    Boek b;
    // A collection batch made on the SEPA tab already has number 1, for another date.
    b.fx.voegToe(u"ClieOp"_s, {{u"ClieOpSoort"_s, u"I"_s}, {u"ClieOpBatchnummer"_s, 1}, {u"Nummer"_s, 0},
                               {u"Volgnummer"_s, 0}, {u"Transactiesoort"_s, 2}, {u"AfwijkendeDatum"_s, QDate(2024, 3, 1)}});
    b.bestand(u"SII00001.TXT"_s, {incassokop(2, u"20240320"_s), incassoregel(1001, 1, 100, u"1.00"_s, 1)});
    ongewijzigd(b, b.invoer(ImportSoort::Incasso), SysteemImport::Uitkomst::Afgebroken, {u"Incassobatch 1 bestaat al"_s});
}

void TstImport::parameters_data()
{
    QTest::addColumn<int>("soort");
    QTest::addColumn<QString>("periode");
    QTest::addColumn<QString>("import");
    QTest::addColumn<QString>("verwerkt");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("reden");

    const QString g = u"Import"_s, v = u"Verwerkt"_s;
    QTest::newRow("periode 61") << 0 << u"61"_s << g << v << QString() << u"periode '61'"_s;
    QTest::newRow("periode 0") << 1 << u"0"_s << g << v << QString() << u"periode '0'"_s;
    QTest::newRow("negatief") << 0 << u"-3"_s << g << v << QString() << u"periode '-3'"_s;
    QTest::newRow("import ontbreekt") << 0 << u"3"_s << u"Nergens"_s << v << QString() << u"directory import"_s;
    QTest::newRow("verwerkt ontbreekt") << 1 << u"3"_s << g << u"Nergens"_s << QString() << u"directory verwerkt"_s;
    QTest::newRow("verwerkt is een bestand") << 0 << u"3"_s << g << u"Test.mdb"_s << QString() << u"directory verwerkt"_s;
    QTest::newRow("verkoopdagboek in gebruik") << 0 << u"3"_s << g << v << u"UPDATE Dagboeken SET InGebruik = 1 WHERE Nummer = 3"_s
                                               << u"dagboek 3 is in gebruik"_s;
}

void TstImport::parameters()
{
    QFETCH(int, soort);
    QFETCH(QString, periode);
    QFETCH(QString, import);
    QFETCH(QString, verwerkt);
    QFETCH(QString, sql);
    QFETCH(QString, reden);
    Boek b;
    b.bestand(sid, {debiteurRecord(123, u"Klant"_s)});
    b.bestand(u"SII00001.TXT"_s, {incassokop(2, u"20240320"_s), incassoregel(1001, 1, 100, u"1.00"_s, 1)});
    if (!sql.isEmpty())
        b.fx.db().voerUit(sql);
    ImportInvoer i = b.invoer(ImportSoort(soort), periode);
    i.DirectoryImport = b.fx.map() + u'/' + import;
    i.DirectoryVerwerkt = b.fx.map() + u'/' + verwerkt;
    ongewijzigd(b, i, SysteemImport::Uitkomst::Geweigerd, {u"Parameters niet correct: "_s, reden});
    QVERIFY(b.fx.logboek().join(u' ').contains(u"Parameters niet correct"_s));

    // No backup: nothing at all.
    const QStringList voor = staat(b);
    MeldingScript meldingen;
    meldingen.antwoorden({false});
    SysteemImport run;
    QCOMPARE(run.Uitvoeren(i), SysteemImport::Uitkomst::Gestopt);
    QCOMPARE(meldingen.meldingen(), QStringList());
    QCOMPARE(staat(b), voor);
}

void TstImport::verplaatsenMislukt()
{
    Boek b;
    b.bestand(sid, {debiteurRecord(123, u"Klant"_s)});
    b.bestand(u"SID00002.TXT"_s, {debiteurRecord(124, u"Klant"_s)});
    // A folder in the way of the first file's copy.
    QDir().mkpath(b.verwerkt + u'/' + sid);
    MeldingScript meldingen;
    meldingen.antwoorden({true, true});
    SysteemImport run;
    QCOMPARE(run.Uitvoeren(b.invoer(ImportSoort::Relaties)), SysteemImport::Uitkomst::Gereed);
    const QString pad = b.import + u'/' + sid;
    QCOMPARE(meldingen.meldingen(), QStringList({u"Kopiëren bestand is mislukt "_s + pad}));
    QCOMPARE(run.nietVerplaatst(), QStringList({pad}));
    QCOMPARE(b.teller("D"), 2);
    QCOMPARE(BestandenIn(b.import), QStringList({sid}));
    // The counter is past it: the file is not read again.
    b.fx.db().voerUit(u"UPDATE Debiteuren SET Naam = 'Gewijzigd'"_s);
    QCOMPARE(run.Uitvoeren(b.invoer(ImportSoort::Relaties)), SysteemImport::Uitkomst::Gereed);
    QCOMPARE(b.fx.waarde(u"SELECT count(*) FROM Debiteuren WHERE Naam = 'Gewijzigd'"_s).toInt(), 2);
}

void TstImport::verplaatsenGedood_data()
{
    QTest::addColumn<bool>("andereSchijf"); // the processed folder on a disk of its own
    QTest::addColumn<bool>("tijdensKopie"); // killed while a copy is under way, else at a failed move
    QTest::newRow("zelfde schijf, gedood na een mislukte verplaatsing") << false << false;
    QTest::newRow("andere schijf, gedood na een mislukte verplaatsing") << true << false;
    QTest::newRow("andere schijf, gedood tijdens het kopiëren") << true << true;
}

// A run killed while it moves its files after the commit leaves them in the import
// folder (and, across disks, a half copy in the processed one). Their numbers are
// within the counters, so they are never read again: the next run moves them first,
// leaves no temporary, and books nothing twice.
void TstImport::verplaatsenGedood()
{
    QFETCH(bool, andereSchijf);
    QFETCH(bool, tijdensKopie);
    Boek b;
    std::optional<KleineSchijf> schijf;
    if (andereSchijf && !verwerktOpEigenSchijf(b, schijf))
        QSKIP("this test may not mount a small disk here");
    QStringList namen;
    QList<QByteArray> inhoud;
    for (int n = 1; n <= 3; ++n) {
        namen << u"SIF%1.TXT"_s.arg(n, 5, 10, QChar(u'0'));
        QStringList regels{factuurkop(123, 4710 + n, u"20240315"_s, u"121.00"_s, u"F"_s), factuurregel(8000, u"121.00"_s, u"Omzet"_s)};
        // A large first file: its copy across disks takes a while.
        if (n == 1 && tijdensKopie)
            regels << u"#999#"_s + QString(24 * 1024 * 1024, u'x');
        inhoud << bestandVan(regels);
        SchrijfBestand(b.import + u'/' + namen.last(), inhoud.last());
    }
    if (!tijdensKopie)
        QVERIFY(QDir().mkpath(b.verwerkt + u'/' + namen[1])); // a folder in the way of the second file

    const int waker = ::inotify_init1(IN_CLOEXEC);
    QVERIFY(waker >= 0);
    QVERIFY(::inotify_add_watch(waker, QFile::encodeName(b.verwerkt).constData(), IN_CREATE) >= 0);
    std::unique_ptr<QProcess> kind(KindStarten(u"import"_s, {b.fx.bestand(), b.import, b.verwerkt}));
    QString uitvoer;
    if (tijdensKopie) {
        // The first name in the processed folder is the copy's temporary.
        pollfd p{waker, POLLIN, 0};
        QVERIFY2(::poll(&p, 1, 120000) == 1, "no file appeared in the processed folder");
    } else {
        const QString regel = WachtOpRegel(*kind, u"MELDING"_s, &uitvoer);
        QVERIFY2(regel.contains(u"Kopiëren bestand is mislukt "_s + b.import + u'/' + namen[1]), qPrintable(uitvoer));
    }
    kind->kill();
    QVERIFY(kind->waitForFinished(60000));
    ::close(waker);
    QCOMPARE(b.teller("F"), 3);
    QCOMPARE(b.fx.aantal(u"Journaal"_s), 6);
    if (!tijdensKopie) {
        QCOMPARE(BestandenIn(b.import), namen.mid(1));
        QVERIFY(QDir(b.verwerkt + u'/' + namen[1]).removeRecursively());
    }

    MeldingScript meldingen;
    meldingen.antwoorden({true});
    SysteemImport run;
    QCOMPARE(run.Uitvoeren(b.invoer(ImportSoort::Relaties)), SysteemImport::Uitkomst::Gereed);
    QCOMPARE(meldingen.meldingen(), QStringList());
    QCOMPARE(BestandenIn(b.import), QStringList());
    QCOMPARE(BestandenIn(b.verwerkt), namen);
    for (int n = 0; n < 3; ++n)
        QVERIFY(LeesBestand(b.verwerkt + u'/' + namen[n]) == inhoud[n]);
    QCOMPARE(b.fx.aantal(u"Journaal"_s), 6);
    QCOMPARE(b.teller("F"), 3);
}

void TstImport::verplaatstDoorAndereWerkplek_data()
{
    QTest::addColumn<bool>("voorHetLezen"); // after the folder was listed, before the file was read; else between read and move
    QTest::addColumn<QString>("ander");     // what the other workstation did with the file
    QTest::addColumn<bool>("mislukt");
    QTest::addColumn<bool>("andereSchijf"); // the processed folder on a disk of its own: moves copy
    for (const bool voor : {false, true}) {
        const char *wanneer = voor ? "voor het lezen" : "tussen lezen en verplaatsen";
        QTest::addRow("%s verplaatst", wanneer) << voor << u"verplaatst"_s << false << false;
        QTest::addRow("%s weggehaald", wanneer) << voor << u"weggehaald"_s << true << false;
        QTest::addRow("%s verplaatst met een andere inhoud", wanneer) << voor << u"anders"_s << true << false;
        QTest::addRow("andere schijf, %s verplaatst", wanneer) << voor << u"verplaatst"_s << false << true;
        QTest::addRow("andere schijf, %s weggehaald", wanneer) << voor << u"weggehaald"_s << true << true;
    }
}

// Two workstations run the import at once; the other's run moves a file this run
// read, after this run listed the import folder, before or after it read the file
// again. A file that is in the processed folder as it was read has been moved: no
// word is said and its note goes. A file that is gone and not in the processed
// folder as it was read is a failure told with its cause, and its note stays.
void TstImport::verplaatstDoorAndereWerkplek()
{
    QFETCH(bool, voorHetLezen);
    QFETCH(QString, ander);
    QFETCH(bool, mislukt);
    QFETCH(bool, andereSchijf);
    Boek b;
    std::optional<KleineSchijf> schijf;
    if (andereSchijf && !verwerktOpEigenSchijf(b, schijf))
        QSKIP("this test may not mount a small disk here");
    const QStringList namen{u"SIF00001.TXT"_s, u"SIF00002.TXT"_s};
    for (const QString &naam : namen)
        b.bestand(naam, inhoudVan(naam));
    const QString bron = b.import + u'/' + namen[1];
    const QString doel = b.verwerkt + u'/' + namen[1];
    const auto andereWerkplek = [&] {
        if (ander == u"verplaatst") {
            // Across disks the other's move is a copy, then the file read goes.
            QVERIFY(andereSchijf ? QFile::copy(bron, doel) && QFile::remove(bron) : QFile::rename(bron, doel));
        } else {
            QVERIFY(QFile::remove(bron));
            if (ander == u"anders")
                SchrijfBestand(doel, bestandVan(inhoudVan(namen[1], 1)));
        }
    };
    MeldingScript script;
    script.antwoorden({true});
    SysteemImport run;
    run.BestandVerplaatsen = [&](const QString &van, const QString &naar) {
        if (QFileInfo(van).fileName() == namen[voorHetLezen ? 0 : 1])
            andereWerkplek();
        return ImportBestandVerplaatsen(van, naar);
    };
    QCOMPARE(run.Uitvoeren(b.invoer(ImportSoort::Relaties)), SysteemImport::Uitkomst::Gereed);
    const QString oorzaak = u" (het bestand is uit de directory import verdwenen en staat niet zoals het gelezen is "
                            "in de directory verwerkt)"_s;
    QCOMPARE(script.meldingen(), mislukt ? QStringList{u"Kopiëren bestand is mislukt "_s + bron + oorzaak} : QStringList());
    QCOMPARE(run.verplaatst(), QStringList{b.import + u'/' + namen[0]});
    QCOMPARE(run.nietVerplaatst(), mislukt ? QStringList{bron} : QStringList());
    QCOMPARE(BestandenIn(b.import), QStringList());
    QVERIFY(LeesBestand(b.verwerkt + u'/' + namen[0]) == bestandVan(inhoudVan(namen[0])));
    if (ander != u"weggehaald")
        QVERIFY(LeesBestand(doel) == bestandVan(inhoudVan(namen[1], ander == u"anders" ? 1 : 0)));
    QCOMPARE(b.fx.aantal(u"ImportGelezen"_s), mislukt ? 1 : 0);
    QCOMPARE(b.fx.aantal(u"Journaal"_s), 4);
    QCOMPARE(b.teller("F"), 2);
}

// Two workstations, each a process of its own, start the import on one bookkeeping
// at the same moment, over and over: one reads the files, and both may move them.
// Neither tells a failure, and the books, the files and the notes are as after one
// run.
void TstImport::tweeWerkplekkenTegelijk()
{
    const int pogingen = qEnvironmentVariableIsSet("NORVEK_IMPORT_POGINGEN") ? qEnvironmentVariableIntValue("NORVEK_IMPORT_POGINGEN") : 10;
    // Enough files that one workstation's moves last while the other's begin.
    constexpr int Facturen = 20;
    QStringList namen{u"SID00001.TXT"_s, u"SIC00001.TXT"_s, u"SIC00002.TXT"_s};
    for (int n = 1; n <= Facturen; ++n)
        namen << ImportBestandsnaam(u"SIF"_s, n) << ImportBestandsnaam(u"SIG"_s, n);
    namen.sort();
    QStringList mislukt;
    for (int poging = 0; poging < pogingen; ++poging) {
        Boek b;
        for (const QString &naam : std::as_const(namen))
            b.bestand(naam, inhoudVan(naam));
        std::array<std::unique_ptr<QProcess>, 2> werkplekken;
        for (auto &w : werkplekken) {
            w.reset(KindStarten(u"import"_s, {b.fx.bestand(), b.import, b.verwerkt, u"samen"_s}));
            QVERIFY(!WachtOpRegel(*w, u"START"_s).isEmpty());
        }
        // Both begin at once.
        for (auto &w : werkplekken)
            w->write("\n");
        for (auto &w : werkplekken)
            QVERIFY(w->waitForBytesWritten(10000));
        QStringList gemeld;
        for (auto &w : werkplekken) {
            QString uitvoer;
            const QString klaar = WachtOpRegel(*w, u"KLAAR"_s, &uitvoer);
            QVERIFY2(klaar.startsWith(u"KLAAR 0"_s), qPrintable(uitvoer));
            for (const QString &regel : uitvoer.split(u'\n'))
                if (regel.startsWith(u"MELDING"_s))
                    gemeld << regel;
            QVERIFY(w->waitForFinished(60000));
        }
        const QString wat = u"poging %1: "_s.arg(poging + 1);
        if (!gemeld.isEmpty())
            mislukt << wat + gemeld.join(u' ');
        QVERIFY2(BestandenIn(b.import).isEmpty(), qPrintable(wat + BestandenIn(b.import).join(u' ')));
        QCOMPARE(BestandenIn(b.verwerkt), namen);
        for (const QString &naam : std::as_const(namen))
            QVERIFY2(LeesBestand(b.verwerkt + u'/' + naam) == bestandVan(inhoudVan(naam)), qPrintable(wat + naam));
        QCOMPARE(b.fx.aantal(u"Journaal"_s), 4 * Facturen);
        QCOMPARE(b.fx.aantal(u"Debiteuren"_s), 1);
        QCOMPARE(b.fx.aantal(u"Crediteuren"_s), 2);
        QCOMPARE(b.teller("F"), Facturen);
        QCOMPARE(b.teller("G"), Facturen);
        QCOMPARE(b.fx.aantal(u"ImportGelezen"_s), 0);
    }
    QVERIFY2(mislukt.isEmpty(), qPrintable(u"%1 van %2 pogingen: "_s.arg(mislukt.size()).arg(pogingen) + mislukt.join(u'\n')));
}

void TstImport::tabblad()
{
    Boek b;
    controle(b.fx, u"ImporterenLaatsteKeuze"_s, 2);
    b.bestand(sid, {debiteurRecord(123, u"Klant"_s)});
    MeldingScript meldingen;
    TTbsSysteemImport tab;
    QCOMPARE(tab.soort(), ImportSoort::CSV);
    QCOMPARE(tab.RzButtonEditPeriode->text(), u"12"_s);
    QCOMPARE(tab.JvDateEditBoekingsdatum->datum(), QDate(2024, 12, 31));
    QCOMPARE(tab.RzButtonEditDirectoryImport->text(), b.import);
    QCOMPARE(tab.RzButtonEditDirectoryVerwerkt->text(), b.verwerkt);
    QVERIFY(tab.GroupBoxStatus->LabelStatus->text().isEmpty());

    QString startmap = u"-"_s;
    tab.KiesBestand = [&b, &startmap](QWidget *, const QString &start) {
        startmap = start;
        return b.fx.map() + u"/j.csv"_s;
    };
    tab.RzButtonEditBestandsnaamButtonClick();
    QCOMPARE(startmap, QString());
    QCOMPARE(tab.RzButtonEditBestandsnaam->text(), b.fx.map() + u"/j.csv"_s);
    tab.KiesMap = [](QWidget *, const QString &start) { return start + u"2"_s; };
    tab.RzButtonEditDirectoryImportButtonClick(tab.RzButtonEditDirectoryVerwerkt);
    QCOMPARE(tab.RzButtonEditDirectoryVerwerkt->text(), b.verwerkt + u"2"_s);
    tab.RzButtonEditDirectoryVerwerkt->setText(b.verwerkt);

    tab.SoortKnoppen->button(0)->click();
    tab.RzButtonEditPeriode->setText(u"3"_s);
    tab.JvDateEditBoekingsdatum->setDatum(QDate(2024, 5, 1));
    meldingen.antwoorden({true});
    tab.ButtonStartClick();
    QCOMPARE(tab.uitkomst(), SysteemImport::Uitkomst::Gereed);
    QVERIFY(!tab.ButtonStart->isEnabled());
    QCOMPARE(tab.JvDateEditBoekingsdatum->datum(), QDate(2024, 3, 31));
    QCOMPARE(tab.GroupBoxStatus->LabelStatus->text(), u"Verwerking gereed"_s);
    QCOMPARE(BestandenIn(b.verwerkt), QStringList({sid}));

    tab.resize(1024, 768);
    tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tab));
    QCOMPARE(AfgekapteDelen(&tab), QStringList());
    if (!qEnvironmentVariableIsEmpty("NORVEK_SCHERMAFDRUK"))
        tab.grab().save(qEnvironmentVariable("NORVEK_SCHERMAFDRUK") + u"/import.png"_s);
    tab.FormClose();
}

void TstImport::tabbladFouteDatum_data()
{
    QTest::addColumn<QString>("getypt");
    QTest::newRow("niet bestaand") << u"31-02-2024"_s;
    QTest::newRow("zonder scheiding") << u"15032024"_s;
}

// A wrong booking date is told with the field's own message and kept; the run, once per
// opening of the tab, is not used up by it and reads the files once it is corrected.
void TstImport::tabbladFouteDatum()
{
    QFETCH(QString, getypt);
    Boek b;
    b.bestand(sid, {debiteurRecord(123, u"Klant"_s)});
    ProgrammaAfhandeling afhandeling;
    MeldingScript meldingen;
    TTbsSysteemImport tab;
    tab.show();
    QApplication::setActiveWindow(&tab);
    QVERIFY(QTest::qWaitForWindowActive(&tab));
    tab.SoortKnoppen->button(0)->click();
    tab.RzButtonEditPeriode->setText(u"3"_s);
    QTest::mouseClick(tab.JvDateEditBoekingsdatum, Qt::LeftButton);
    tab.JvDateEditBoekingsdatum->selectAll();
    QTest::keyClicks(tab.JvDateEditBoekingsdatum, getypt);
    QTest::mouseClick(tab.ButtonStart, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(meldingen.teksten(), QStringList{u"De ingevoerde datum bij Boekingsdatum is niet correct: gebruik dd-mm-jjjj"_s});
    QCOMPARE(tab.JvDateEditBoekingsdatum->text(), getypt);
    QVERIFY(tab.JvDateEditBoekingsdatum->hasFocus());
    QVERIFY(tab.ButtonStart->isEnabled());
    QCOMPARE(BestandenIn(b.import), QStringList({sid}));
    QCOMPARE(b.fx.aantal(u"Debiteuren"_s), 0);

    meldingen.wis();
    meldingen.antwoorden({true});
    tab.JvDateEditBoekingsdatum->selectAll();
    QTest::keyClicks(tab.JvDateEditBoekingsdatum, u"15-03-2024"_s);
    QTest::mouseClick(tab.ButtonStart, Qt::LeftButton);
    QCOMPARE(tab.uitkomst(), SysteemImport::Uitkomst::Gereed);
    QCOMPARE(b.fx.aantal(u"Debiteuren"_s), 1);
    QCOMPARE(BestandenIn(b.verwerkt), QStringList({sid}));
    tab.FormClose();
}

// The import as the tab runs it, in a process of its own started by a test
// (bookkeeping, import folder, processed folder); it stays at its first message.
int kindDraaien(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    KindBoekhouding boek(a.value(1));
    // "samen": two workstations at once; each tells its messages and goes on, and
    // begins when the test says so.
    const bool samen = a.value(4) == u"samen";
    KindMeldingen meldingen(!samen);
    ImportInvoer i;
    i.Soort = ImportSoort::Relaties;
    i.Periode = u"3"_s;
    i.Boekingsdatum = QDate(2024, 3, 31);
    i.DirectoryImport = a.value(2);
    i.DirectoryVerwerkt = a.value(3);
    KindMeldt(u"START"_s);
    if (samen) {
        char regel[8];
        if (!std::fgets(regel, sizeof regel, stdin))
            return 1;
    }
    const SysteemImport::Uitkomst u = SysteemImport().Uitvoeren(i);
    KindMeldt(u"KLAAR %1"_s.arg(int(u)));
    return 0;
}

NORVEK_TEST_MET_KIND_MAIN(TstImport, kindDraaien)
#include "tst_import.moc"
