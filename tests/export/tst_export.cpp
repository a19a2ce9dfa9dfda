// The export tab and its writers: parameters, both auditfiles, the audit-program
// files, the rounded ledger and the run's failures.

#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "exchange/ExportGrootboekAfgerond.h"
#include "exchange/ExportMappingDatabase.h"
#include "exchange/ExportSysteem.h"
#include "exchange/ui/TbsSysteemExport.h"
#include "export/ExportOpzet.h"
#include "journal/VerwerkingOpzet.h"
#include "journal/ui/StatusVerwerking.h"
#include "platform/db/Fouten.h"
#include "platform/widgets/KnopEdit.h"
#include "support/Bestanden.h"
#include "support/Foutsituaties.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <optional>
#include <sys/statvfs.h>
#include <unistd.h>

using namespace opzet;
using namespace exportopzet;
using namespace Qt::StringLiterals;

namespace {

// The hand-worked bookkeeping of the auditfile tests:
//  - day book 10 "Verkoop" (kind 3, no fixed contra account): on 15-01-2024 a sale to
//    debtor 7 of 121,00 with 21,00 VAT on the contra side (8000, VAT account 1500);
//  - day book 20 "Kas" (kind 1, fixed contra account 1000): on 20-01-2024 a cash sale of
//    50,00 on 8000;
//  - an unposted line and a posted fixed-entry template, both left out;
//  - opening balance 1000 debit 200,00 against 600 credit 200,00.
// Balances 0..12: 1000 250,00; 600 -200,00; 1300 121,00; 1500 -21,00; 8000 -150,00.
struct Boek {
    // The bookkeeping every Boek-based test works in. Its folder, fx.map(), is where those tests
    // write their export files, and its tables and log are what they check after each run.
    TestBoekhouding fx;
    Boek()
    {
        // The calendar comes first. The XML tests then expect fiscal year 2024 from 2024-01-01 to
        // 2024-12-31, and history period 62 to land in 2022.
        kalender2024(fx);
        controle(fx, QStringLiteral("GrootboekDebiteur"), 1300);
        controle(fx, QStringLiteral("GrootboekCrediteur"), 1600);
        // Day book 30 is the one the last regel() call below books into. The XML test expects that
        // line, the posted template, to stay out of the file: no "10.00<" anywhere.
        controle(fx, QStringLiteral("VasteJnpDagboek"), 30);
        // 4711 comes back as the auditfile 1.0 header's administration field. Cut to its first
        // three digits by ClimeKlantcode, it also gives the Clime default name sar471.txt in
        // tabblad.
        controle(fx, QStringLiteral("Administratienummer"), 4711);
        // The ë and & test the text filters. The XML file expects "Bakkerij Zoe  Zn", with ë
        // turned to e and & dropped. Auditfile 1.0 keeps the ë as one Windows-1252 byte.
        controle(fx, QStringLiteral("Licentienaam"), QStringLiteral("Bakkerij Zoë & Zn"));
        // An empty currency; the XML test still expects currencyCode EUR.
        controle(fx, QStringLiteral("ValutaSoort"), QString());
        // Adds one ledger account. The amounts go through eur() strings into Beginbalans, Debet01
        // and Credit01, so each account's balance is opening + debit − credit.
        const auto grb = [&](qint64 n, const char *naam, const char *soort, const char *begin, const char *debet,
                             const char *credit) {
            fx.voegToe(QStringLiteral("Grootboekrekeningen"),
                       {{"Nummer", n},
                        {"Naam", QString::fromUtf8(naam)},
                        {"RekeningSoort", QString::fromLatin1(soort)},
                        {"Beginbalans", QVariant::fromValue(eur(begin))},
                        {"Debet01", QVariant::fromValue(eur(debet))},
                        {"Credit01", QVariant::fromValue(eur(credit))}});
        };
        // Worked balances: 1000 gets 200 + 50 = 250,00 and 8000 gets 0 − 150 = −150,00. The
        // opening 200,00 on 1000 against −200,00 on 600 is what the XML file puts into journal
        // 299.
        grb(600, "Kapitaal", "B", "-200", "0", "0");
        grb(1000, "Kas", "B", "200", "50", "0");
        grb(1300, "Debiteuren", "B", "0", "121", "0");
        grb(1500, "BTW af te dragen", "B", "0", "0", "21");
        // The name runs past 50 characters. The XML accountDesc cuts it to 50 and the auditfile
        // 1.0 record to 30. Audition keeps it whole, and Clime turns its comma into a space.
        grb(8000, "Omzet met een naam die langer is dan vijftig tekens, ja", "W", "0", "0", "150");
        // Kind 3 without a contra account: the XML file writes a contra line per booking ("Tegen
        // …") and a VAT line ("BTWt …").
        fx.voegToe(QStringLiteral("Dagboeken"), {{"Nummer", 10}, {"Naam", "Verkoop"}, {"Soort", 3}, {"GrootboekTegen", 0}});
        // Fixed contra account 1000: the XML file writes one "Saldoboeking" line on 1000 instead
        // of a "Tegen" line per booking.
        fx.voegToe(QStringLiteral("Dagboeken"), {{"Nummer", 20}, {"Naam", "Kas"}, {"Soort", 1}, {"GrootboekTegen", 1000}});
        // Each field holds something the XML filters drop or cut. The test expects "Cafe Zoe  Co",
        // "infozoe.nl" and the postcode cut to "1234 AB 12".
        fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 7},
                                                  {"Naam", QStringLiteral("Café Zoë & Co")},
                                                  {"Email", "info@zoe.nl"},
                                                  {"Postcode", "1234 AB 123"}});
        // The sale gives three XML lines. 1300 is debited 121,00 and tagged d7. 8000 is credited
        // 100,00 as "Tegen Factuur 1", which is 121 − 21 VAT. 1500 is credited 21,00 as "BTWt
        // Factuur 1".
        regel(fx, 10, 1, QDate(2024, 1, 15), 1, 7, "121", "D", QStringLiteral("Z"),
              {{"SoortBoeking", "D"},
               {"Tegenrekening", 8000},
               {"BTWBedragTegenrekening", QVariant::fromValue(eur("21"))},
               {"BTWGrootboekTegenrekening", 1500},
               {"Referentienummer", 2024001},
               {"Referentiedatum", QDate(2024, 1, 15)},
               {"Omschrijving", "Factuur 1"}});
        // The cash sale gives 8000 credit 50,00 plus the 1000 debit 50,00 balancing line. With the
        // sale's three lines and the two opening ones, that makes the XML file's 7 entries. Debit
        // is 121 + 50 + 200 = 371; credit is 100 + 21 + 50 + 200 = 371.
        regel(fx, 20, 1, QDate(2024, 1, 20), 1, 8000, "50", "C", QStringLiteral("P"),
              {{"Tegenrekening", 1000}, {"Omschrijving", "Kasverkoop"}});
        // No status given: the unposted line. It must not appear (no "99.00"), and the XML log
        // counts it as the one skipped journal line.
        regel(fx, 10, 2, QDate(2024, 2, 1), 1, 8000, "99", "C", QString(), {{"Tegenrekening", 1300}});
        // Booked in day book 30, the fixed-entry day book set above, so the XML file leaves it
        // out.
        regel(fx, 30, 0, QDate(2024, 1, 1), 1, 8000, "10", "C", QStringLiteral("Z"));
    }
};

// Export settings for a kind and a target file. Periods default to 0..12, the opening balance
// through period 12. Every other field keeps the ExportParameters default.
ExportParameters parameters(ExportSoort soort, const QString &bestand, int van = 0, int tm = 12)
{
    ExportParameters p;
    p.soort = soort;
    p.PeriodeVan = van;
    p.PeriodeTm = tm;
    p.ExportBestand = bestand;
    return p;
}

// Latin-1 maps each byte to one character, so the mid() offsets in the fixed-width auditfile
// checks are byte offsets. The empty piece after the final CRLF is dropped, so a file of n records
// gives n entries.
QStringList regels(const QString &bestand)
{
    const QByteArray inhoud = LeesBestand(bestand);
    QStringList r = QString::fromLatin1(inhoud).split(QStringLiteral("\r\n"));
    if (!r.isEmpty() && r.last().isEmpty())
        r.removeLast();
    return r;
}

// Hidden files are included. The tests use this to check that an export left no *.tmp file in the
// folder.
QStringList tmpBestanden(const QString &map)
{
    return QDir(map).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden);
}

// Keeps every status text in the order it came, for tests that check the last text.
struct Statussen : Voortgang {
    QStringList teksten;
    void toonStatus(const QString &t) override { teksten << t; }
};

// Gives the prefix of each foutmeldingen row name. The switch covers each ExportSoort value; the
// empty return only serves values outside them.
QString logLabelVan(ExportSoort soort)
{
    switch (soort) {
    case ExportSoort::Auditfile: return u"auditfile 1.0, "_s;
    case ExportSoort::XMLAuditfile: return u"XML auditfile, "_s;
    case ExportSoort::AuditAgent: return u"AuditAgent, "_s;
    case ExportSoort::Audition: return u"Audition, "_s;
    case ExportSoort::Clime: return u"Clime, "_s;
    case ExportSoort::Excel: return u"werkmap, "_s;
    }
    return {};
}

// A bookkeeping of `aantal` accounts 1, 2, ... named "A", each with an opening
// balance of fifteen digits: the Clime account file stays within 4 KB, its balance
// file takes three times that.
void veelRekeningen(TestBoekhouding &fx, int aantal)
{
    kalender2024(fx);
    // The recursive CTE yields i = 1..aantal, one account per i. The stored 1234567890123450000 is
    // 123456789012345 in the ten-thousandths scale the other tests use (12345 * 10000 for
    // 12345,00), which gives the fifteen digits counted on above.
    fx.db().voerUit(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                    "INSERT INTO Grootboekrekeningen (Nummer, Naam, RekeningSoort, Beginbalans) "
                    "SELECT i, 'A', 'B', 1234567890123450000 FROM n"_s,
                    {aantal});
}

// The mapping database of the audit program in `data`: its files with their
// extensions and account ranges, and a code for every account.
void mappingDatabase(const QString &data, const QList<std::tuple<QString, int, int>> &bestanden)
{
    // The export looks for AuditAgent.mdb in DataDirectory. It must point here, ending in a slash,
    // before the run.
    Hoofdscherm().DataDirectory = data + u'/';
    QDir().mkpath(data);
    Verbinding db(u"mapping-set"_s);
    db.open(data + u"/AuditAgent.mdb"_s, true);
    db.voerUit(u"CREATE TABLE Exportbestanden (Extensie TEXT, GrootboekrekeningVan INTEGER, GrootboekrekeningTm INTEGER)"_s);
    db.voerUit(u"CREATE TABLE Grootboekrekeningen (Grootboekrekening INTEGER, Mapping TEXT, Omschrijving TEXT)"_s);
    // One Exportbestanden row per tuple: the extension, then the first and last account of the
    // range that file gets.
    for (const auto &[extensie, van, tm] : bestanden)
        db.voerUit(u"INSERT INTO Exportbestanden VALUES (?, ?, ?)"_s, {extensie, van, tm});
    // Gives accounts 0..9999 the code 'M' with an empty description. Every account numbered below
    // 10000 therefore has a mapping, and none is logged as missing.
    db.voerUit(u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 9999) "
               "INSERT INTO Grootboekrekeningen SELECT i, 'M', '' FROM n"_s);
}

// Fills the disk of `map` up to `vrij` bytes left.
void laatVrij(const QString &map, qint64 vrij)
{
    // f_bavail × f_frsize is the space left to an unprivileged writer. The filler takes all of it
    // except vrij.
    struct statvfs schijf {};
    QCOMPARE(::statvfs(QFile::encodeName(map).constData(), &schijf), 0);
    const qint64 nu = qint64(schijf.f_bavail) * qint64(schijf.f_frsize);
    // The disk must already have at least vrij bytes free. Otherwise the test stops here instead
    // of running with the wrong headroom.
    QVERIFY(nu >= vrij);
    QFile vulling(map + u"/vulling"_s);
    QVERIFY(vulling.open(QIODevice::WriteOnly));
    // One write of nu − vrij bytes; with vrij 0 the disk is left full. The file is named "vulling"
    // so that mapInhoud skips it.
    vulling.write(QByteArray(nu - vrij, 'x'));
}

// The export files in a folder with their contents, the test's own files left out.
QStringList mapInhoud(const QString &map)
{
    QStringList r;
    // Files are sorted by name and each is cut to 12 bytes. That is enough to tell "oud <name>"
    // from a fresh export, so a before/after compare shows whether an older set stayed whole.
    for (const QString &naam : QDir(map).entryList(QDir::Files | QDir::Hidden, QDir::Name))
        if (naam != u"vulling")
            r << naam + u'=' + QString::fromLatin1(LeesBestand(map + u'/' + naam).left(12));
    return r;
}

} // namespace

// Each slot is one test; a _data slot feeds the rows of the slot with the same name.
class TstExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void periodeNormalisatie_data();
    void periodeNormalisatie();
    void bestandsnaam_data();
    void bestandsnaam();
    void standaardBestanden();
    void xmlAuditfile();
    void xmlAuditfileHistorie();
    void auditfile10();
    void auditfile10KleineLetter();
    void audition();
    void auditAgent();
    void clime();
    void afrondenVoorbeeld();
    void afrondenGrootboek();
    void afrondenFaaltSchrijftNiets();
    void doelFouten();
    void bestandenSamen_data();
    void bestandenSamen();
    void foutmeldingen_data();
    void foutmeldingen();
    void werkmap();
    void tabblad();
};

// The rows trace the normalisation. An end past the maximum is clipped: 1..14 with max 12 gives
// 1..12. A history start forces the end to equal it: 63..3 gives 63..63 and 61..66 gives 61..61.
// An end before the start pulls the start down: 5..3 gives 3..3. Starts of 20, 70 or −1 fall back
// to 0..max, yet 20..30 gives 12..12.
void TstExport::periodeNormalisatie_data()
{
    QTest::addColumn<int>("van");
    QTest::addColumn<int>("tm");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("nvan");
    QTest::addColumn<int>("ntm");
    QTest::newRow("binnen het jaar") << 1 << 12 << 12 << 1 << 12;
    QTest::newRow("tot na het maximum") << 1 << 14 << 12 << 1 << 12;
    QTest::newRow("beginbalans") << 0 << 0 << 12 << 0 << 0;
    QTest::newRow("historie") << 61 << 61 << 12 << 61 << 61;
    QTest::newRow("historie met ander eind") << 63 << 3 << 12 << 63 << 63;
    QTest::newRow("eind voor begin") << 5 << 3 << 12 << 3 << 3;
    QTest::newRow("van 61 tot 66") << 61 << 66 << 12 << 61 << 61;
    QTest::newRow("tussen 15 en 60") << 20 << 62 << 12 << 0 << 12;
    QTest::newRow("tussen 15 en 60, eind ervoor") << 20 << 30 << 12 << 12 << 12;
    QTest::newRow("boven 66") << 70 << 70 << 13 << 0 << 13;
    QTest::newRow("negatief") << -1 << 5 << 12 << 0 << 12;
    // A start in the year with a history end keeps the start and clips the end to the maximum:
    // 3..62 gives 3..12.
    QTest::newRow("van in jaar, tot in historie") << 3 << 62 << 12 << 3 << 12;
    QTest::newRow("leeg") << 0 << 0 << 14 << 0 << 0;
    // With 14 periods in the year, 1..14 stays as it is.
    QTest::newRow("veertien perioden") << 1 << 14 << 14 << 1 << 14;
}

void TstExport::periodeNormalisatie()
{
    QFETCH(int, van);
    QFETCH(int, tm);
    QFETCH(int, max);
    QFETCH(int, nvan);
    QFETCH(int, ntm);
    // Gets the raw start, the raw end and the year's last period, and returns both bounds after
    // normalising.
    const ExportPerioden n = NormaliseerExportPerioden(van, tm, max);
    QCOMPARE(n.van, nvan);
    QCOMPARE(n.tm, ntm);
}

void TstExport::bestandsnaam_data()
{
    // The rows pass the kind as the integer cast by ExportSoort(soort). The row names tie 0 to
    // .adf, 1 to .xaf, 2 and 3 to .txt, 4 to Clime and 5 to .xlsx. Extensions match without regard
    // to case.
    QTest::addColumn<int>("soort");
    QTest::addColumn<QString>("naam");
    QTest::addColumn<bool>("goed");
    QTest::newRow("adf") << 0 << "/d/Firma.adf" << true;
    QTest::newRow("ADF hoofdletters") << 0 << "/d/FIRMA.ADF" << true;
    QTest::newRow("adf bij xaf") << 1 << "/d/Firma.adf" << false;
    QTest::newRow("xaf") << 1 << "/d/Firma.Xaf" << true;
    QTest::newRow("leeg") << 0 << "" << false;
    QTest::newRow("zonder extensie") << 3 << "/d/Audit" << false;
    QTest::newRow("txt agent") << 2 << "/d/Audit.txt" << true;
    QTest::newRow("txt audition") << 3 << "/d/Audit.TXT" << true;
    // Clime needs the "sar" prefix in lower case and in the file name itself; "SAR123.txt" and a
    // "sar" folder are both refused.
    QTest::newRow("clime met sar") << 4 << "/d/sar123.txt" << true;
    QTest::newRow("clime zonder sar") << 4 << "/d/klant.txt" << false;
    QTest::newRow("clime SAR hoofdletters") << 4 << "/d/SAR123.txt" << false;
    QTest::newRow("clime sar alleen in map") << 4 << "/sar/klant.txt" << false;
    QTest::newRow("xlsx") << 5 << "/d/Export.xlsx" << true;
    QTest::newRow("XLSX") << 5 << "/d/EXPORT.XLSX" << true;
    QTest::newRow("xls geweigerd") << 5 << "/d/Export.xls" << false;
    QTest::newRow("XLS geweigerd") << 5 << "/d/EXPORT.XLS" << false;
    // The dot sits in the folder name, so the file has no extension and is refused.
    QTest::newRow("punt in map") << 0 << "/d.adf/Firma" << false;
}

void TstExport::bestandsnaam()
{
    QFETCH(int, soort);
    QFETCH(QString, naam);
    QFETCH(bool, goed);
    QCOMPARE(ExportBestandsnaamCorrect(ExportSoort(soort), naam), goed);
}

void TstExport::standaardBestanden()
{
    // Auditfile and Excel put the bookkeeping's path under a new extension, whatever the case of
    // .MDB. XML and Audition give a bare name.
    QCOMPARE(ExportStandaardBestand(ExportSoort::Auditfile, u"/data/Firma.mdb"_s, 0), u"/data/Firma.adf"_s);
    QCOMPARE(ExportStandaardBestand(ExportSoort::Excel, u"/data/Firma.MDB"_s, 0), u"/data/Firma.xlsx"_s);
    QCOMPARE(ExportStandaardBestand(ExportSoort::XMLAuditfile, u"/data/Firma.db"_s, 0), u"Auditf.xaf"_s);
    QCOMPARE(ExportStandaardBestand(ExportSoort::Audition, u"/data/Firma.db"_s, 0), u"Audit.txt"_s);
    // Clime builds "sar" plus ClimeKlantcode(12345) = "123" in the bookkeeping's folder.
    QCOMPARE(ExportStandaardBestand(ExportSoort::Clime, u"/data/Firma.mdb"_s, 12345), u"/data/sar123.txt"_s);
    // Shorter codes are zero-padded to three digits, and longer ones keep their first three: 7
    // gives "007", 1000 gives "100".
    QCOMPARE(ClimeKlantcode(7), u"007"_s);
    QCOMPARE(ClimeKlantcode(0), u"000"_s);
    QCOMPARE(ClimeKlantcode(999), u"999"_s);
    QCOMPARE(ClimeKlantcode(1000), u"100"_s);
    // The balance file swaps "sar" for "SDF" in the name. ClimeBedrijfscode takes the three
    // characters after "SDF", even "1.t" from SDF1.txt. It gives "000" for both xSDF and
    // klant.txt.
    QCOMPARE(ClimeSaldobestand(u"/Data/Sar/sar123.txt"_s), u"/Data/Sar/SDF123.txt"_s);
    QCOMPARE(ClimeBedrijfscode(u"/Data/Sar/SDF123.txt"_s), u"123"_s);
    QCOMPARE(ClimeBedrijfscode(u"/Data/SDF1.txt"_s), u"1.t"_s);
    QCOMPARE(ClimeBedrijfscode(u"/Data/xSDF"_s), u"000"_s);
    QCOMPARE(ClimeBedrijfscode(u"/Data/klant.txt"_s), u"000"_s);

    QTemporaryDir map;
    const QString data = map.path() + u'/';
    // With an empty data folder, 4 gives Clime and 9 gives Auditfile. Adding AuditAgent.mdb turns
    // 4 into AuditAgent; adding Audition.txt turns it into Audition.
    QCOMPARE(ExportStartSoort(data, 4), ExportSoort::Clime);
    QCOMPARE(ExportStartSoort(data, 9), ExportSoort::Auditfile);
    SchrijfBestand(data + u"AuditAgent.mdb"_s, "x");
    QCOMPARE(ExportStartSoort(data, 4), ExportSoort::AuditAgent);
    SchrijfBestand(data + u"Audition.txt"_s, "001000-008999\r\n");
    QCOMPARE(ExportStartSoort(data, 4), ExportSoort::Audition);
    // van and tm are output parameters. AuditionBereik reads "001000-008999" as accounts
    // 1000..8999, and fails when a space replaces the dash.
    qint64 van = 0, tm = 0;
    QVERIFY(AuditionBereik(data + u"Audition.txt"_s, van, tm));
    QCOMPARE(van, 1000);
    QCOMPARE(tm, 8999);
    SchrijfBestand(data + u"Audition.txt"_s, "001000 008999\r\n");
    QVERIFY(!AuditionBereik(data + u"Audition.txt"_s, van, tm));
}

void TstExport::xmlAuditfile()
{
    Boek b;
    // Collects the messages shown during the run; this test expects none.
    MeldingScript meldingen;
    const QString bestand = b.fx.map() + u"/Test.xaf"_s;
    ExportParameters p = parameters(ExportSoort::XMLAuditfile, bestand);
    // The range is 1000..1000, yet the file lists five accounts, because each account a line names
    // is added. That is 1000 from the range, 1300, 8000 and 1500 from the sale, and 600 from the
    // opening balance.
    p.GrootboekVan = 1000;
    p.GrootboekTm = 1000;
    QCOMPARE(ExportUitvoeren(p), ExportUitkomst::Gereed);
    QVERIFY2(meldingen.meldingen().isEmpty(), qPrintable(meldingen.meldingen().join(u'|')));
    const QString xml = QString::fromLatin1(LeesBestand(bestand));
    QVERIFY(xml.startsWith(u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"_s));

    // xmllint validates the file against the schema. Its exit code is 0 only for a valid file, and
    // its output goes into the failure message.
    const Uitvoer controle = draai(u"xmllint"_s, {u"--noout"_s, u"--schema"_s, QFINDTESTDATA("export/clair2-auditfile.xsd"), bestand});
    QVERIFY2(controle.code == 0, qPrintable(controle.tekst));

    // Counts regex matches over the whole document.
    const auto aantal = [&](const QString &patroon) { return int(xml.count(QRegularExpression(patroon))); };
    QVERIFY(xml.contains(u"<numberEntries>7</numberEntries><totalDebit>371.00</totalDebit><totalCredit>371.00</totalCredit>"_s));
    QCOMPARE(aantal(u"<line>"_s), 7);
    // The sale: debtor control account with the relation, the contra line net, the contra VAT.
    QVERIFY(xml.contains(u"<transactionID>10 1 15-01-2024</transactionID><period>1</period><transactionDate>2024-01-15"_s));
    QVERIFY(xml.contains(u"<accountID>1300</accountID><custSupID>d7</custSupID><documentID>2024001</documentID>"
                         "<effectiveDate>2024-01-15</effectiveDate><description>Factuur 1</description>"
                         "<debitAmount>121.00</debitAmount>"_s));
    QVERIFY(xml.contains(u"<accountID>8000</accountID><documentID>2024001</documentID><effectiveDate>2024-01-15</effectiveDate>"
                         "<description>Tegen Factuur 1</description><creditAmount>100.00</creditAmount>"_s));
    QVERIFY(xml.contains(u"<accountID>1500</accountID><documentID>2024001</documentID><effectiveDate>2024-01-15</effectiveDate>"
                         "<description>BTWt Factuur 1</description><creditAmount>21.00</creditAmount>"_s));
    // The cash day book: one balancing line on its fixed contra account instead of a contra line.
    QVERIFY(xml.contains(u"<accountID>1000</accountID><documentID>0</documentID><effectiveDate>2024-01-20</effectiveDate>"
                         "<description>Saldoboeking</description><debitAmount>50.00</debitAmount>"_s));
    QVERIFY(!xml.contains(u"Tegen Kasverkoop"_s));
    // Composed opening balance: what the lines do not explain.
    QVERIFY(xml.contains(u"<journalID>299</journalID><description>Beginbalans samengesteld</description><type>Beginbalans</type>"
                         "<transaction><transactionID>299 0 01-01-2024</transactionID>"_s));
    QVERIFY(xml.contains(u"<accountID>600</accountID><documentID>0</documentID><effectiveDate>2024-01-01</effectiveDate>"
                         "<description>Beginbalans samengesteld</description><creditAmount>200.00</creditAmount>"_s));
    QVERIFY(xml.contains(u"<accountID>1000</accountID><documentID>0</documentID><effectiveDate>2024-01-01</effectiveDate>"
                         "<description>Beginbalans samengesteld</description><debitAmount>200.00</debitAmount>"_s));
    QCOMPARE(aantal(u"Beginbalans samengesteld</description><(debit|credit)Amount>"_s), 2);
    // Unposted lines and templates are not in the file; the log counts the unposted one.
    QVERIFY(!xml.contains(u"99.00"_s));
    QVERIFY(!xml.contains(u"10.00<"_s));
    QVERIFY(b.fx.logboek().contains(u"XML Auditfile: 1 niet verwerkte journaalregel(s) niet opgenomen"_s));
    // The log entry ends in file/first period/last period, here /0/12.
    QVERIFY(b.fx.logboek().contains(u"XML Auditfile: "_s + bestand + u"/0/12"_s));
    // The account list: the chosen range plus every account a line names, cut to 50.
    QCOMPARE(aantal(u"<ledgerAccount>"_s), 5);
    QVERIFY(xml.contains(u"<accountDesc>Omzet met een naam die langer is dan vijftig teken</accountDesc>"_s));
    // Texts filtered and cut to the schema.
    QVERIFY(xml.contains(u"<companyName>Bakkerij Zoe  Zn</companyName>"_s));
    QVERIFY(xml.contains(u"<companyName>Cafe Zoe  Co</companyName>"_s));
    QVERIFY(xml.contains(u"<eMail>infozoe.nl</eMail>"_s));
    QVERIFY(xml.contains(u"<postalCode>1234 AB 12</postalCode>"_s));
    QVERIFY(xml.contains(u"<currencyCode>EUR</currencyCode>"_s));
    QVERIFY(xml.contains(u"<fiscalYear>2024</fiscalYear><startDate>2024-01-01</startDate><endDate>2024-12-31</endDate>"_s));
    // The run stores its kind as the last choice: 1 after the XML auditfile. tabblad opens on
    // XMLAuditfile from that same value.
    QCOMPARE(b.fx.waarde(u"SELECT ExporterenLaatsteKeuze FROM Controlebestand"_s).toInt(), 1);
    // A finished run leaves no temporary file in the folder.
    QVERIFY(tmpBestanden(b.fx.map()).isEmpty());
}

void TstExport::xmlAuditfileHistorie()
{
    // A range without lines: no day-book journal, the opening journal holds each whole
    // balance; a history year takes its own dates and Saldo column.
    Boek b;
    // 12345 * 10000 stores 12345,00, so 1000 and 600 hold opposite balances in history period 62.
    b.fx.db().voerUit(u"UPDATE Grootboekrekeningen SET Saldo62 = 12345 * 10000 WHERE Nummer = 1000"_s);
    b.fx.db().voerUit(u"UPDATE Grootboekrekeningen SET Saldo62 = -12345 * 10000 WHERE Nummer = 600"_s);
    // A creditor with no name: companyName falls back to "c3", the same id custSupID gets.
    b.fx.voegToe(u"Crediteuren"_s, {{"Nummer", 3}, {"Naam", ""}});
    const QString bestand = b.fx.map() + u"/Hist.xaf"_s;
    // Period 62 alone. The test expects fiscal year 2022 and only the opening journal: 1000 debit
    // and 600 credit, 2 entries of 12345,00.
    QCOMPARE(ExportUitvoeren(parameters(ExportSoort::XMLAuditfile, bestand, 62, 62)), ExportUitkomst::Gereed);
    const Uitvoer controle = draai(u"xmllint"_s, {u"--noout"_s, u"--schema"_s, QFINDTESTDATA("export/clair2-auditfile.xsd"), bestand});
    QVERIFY2(controle.code == 0, qPrintable(controle.tekst));
    const QString xml = QString::fromLatin1(LeesBestand(bestand));
    QVERIFY(xml.contains(u"<fiscalYear>2022</fiscalYear><startDate>2022-01-01</startDate><endDate>2022-12-31</endDate>"_s));
    QVERIFY(xml.contains(u"<numberEntries>2</numberEntries><totalDebit>12345.00</totalDebit><totalCredit>12345.00</totalCredit>"_s));
    QCOMPARE(xml.count(u"<journal>"_s), 1);
    QVERIFY(xml.contains(u"<transactionID>299 62 01-01-2022</transactionID>"_s));
    QVERIFY(xml.contains(u"<custSupID>c3</custSupID><type>Crediteur</type><companyName>c3</companyName>"_s));
}

void TstExport::auditfile10()
{
    Boek b;
    // The place "Zwolle" lands in the header at offset 192, 30 characters wide.
    controle(b.fx, u"Licentieplaats"_s, u"Zwolle"_s);
    // Day book 5 has no kind. Its number is written as "05", and the record takes its account kind
    // from the account ("W" for 8000).
    b.fx.voegToe(u"Dagboeken"_s, {{"Nummer", 5}, {"Naam", "Verkoopboek"}});
    // These mutatie rows, not Boek's regel lines, are what auditfile 1.0 writes: a header plus
    // three records.
    mutatie(b.fx, 5, 1, QDate(2024, 1, 31), 8000, "1234,5", "C",
            {{"Referentienummer", 123}, {"Referentiedatum", QDate(2024, 1, 30)}, {"Omschrijving", "Omzet januari"}});
    mutatie(b.fx, 5, 1, QDate(2024, 1, 31), 1300, "1234,5", "D", {{"Kostenplaats", 42}, {"Referentiedatum", QDate(2024, 1, 31)}});
    // Side "X" on another date. The header counts it as debit, the record shows 0,00 on both
    // sides, and it starts transaction 2.
    mutatie(b.fx, 5, 2, QDate(2024, 2, 1), 1300, "7", "X");
    // Period 61 lies outside 1..12, so this record is left out, giving 4 lines in all.
    mutatie(b.fx, 5, 1, QDate(2024, 1, 31), 1000, "1", "D", {{"Periode", 61}});
    const QString bestand = b.fx.map() + u"/Test.adf"_s;
    QCOMPARE(ExportUitvoeren(parameters(ExportSoort::Auditfile, bestand, 1, 12)), ExportUitkomst::Gereed);
    const QByteArray ruw = LeesBestand(bestand);
    // The file ends in CRLF, which regels() then drops.
    QVERIFY(ruw.endsWith("\r\n"));
    const QStringList r = regels(bestand);
    QCOMPARE(r.size(), 4);
    const QString h = r[0];
    // The header is 274 characters wide; each field is left-justified and space-padded at a fixed
    // offset.
    QCOMPARE(h.size(), 274);
    QCOMPARE(h.mid(0, 12), u"CLAIR1.00.00"_s);
    QVERIFY(h.mid(12, 50).startsWith(u"Norvek "_s));
    QCOMPARE(h.mid(62, 20), u"4711"_s.leftJustified(20));
    QCOMPARE(h.mid(82, 15), u"2024"_s.leftJustified(15));
    QCOMPARE(h.mid(112, 50), u"Bakkerij Zo\u00eb & Zn"_s.leftJustified(50));
    QCOMPARE(h.mid(192, 30), u"Zwolle"_s.leftJustified(30));
    QCOMPARE(h.mid(222, 10), u"3"_s.leftJustified(10));
    // The header carries today's date, so the check compares against the current date.
    QCOMPARE(h.mid(232, 10), QDate::currentDate().toString(u"dd-MM-yyyy"_s));
    QCOMPARE(h.mid(242, 16), u"1241,50"_s.leftJustified(16)); // D and X count as debit
    QCOMPARE(h.mid(258, 16), u"1234,50"_s.leftJustified(16));
    // Byte 123 is the name's offset 112 plus 11 for the "ë" in "Bakkerij Zoë".
    QCOMPARE(LeesBestand(bestand).mid(112 + 11, 1), QByteArray("\xEB")); // Windows-1252

    const QString m = r[1];
    // Each record is 496 characters wide. The day book is zero-padded to two digits, the account
    // to six, the reference number to eight and the cost centre to six.
    QCOMPARE(m.size(), 496);
    QCOMPARE(m.mid(0, 20), u"05"_s.leftJustified(20));
    QCOMPARE(m.mid(20, 30), u"Verkoopboek"_s.leftJustified(30));
    QCOMPARE(m.mid(50, 5), u"01   "_s);
    QCOMPARE(m.mid(55, 10), u"1"_s.leftJustified(10));
    QCOMPARE(m.mid(65, 5), u"1    "_s);
    QCOMPARE(m.mid(90, 10), u"31-01-2024"_s);
    QCOMPARE(m.mid(100, 15), u"008000"_s.leftJustified(15));
    QCOMPARE(m.mid(115, 5), u"W    "_s);
    // 8000's long name cut to 30 characters.
    QCOMPARE(m.mid(135, 30), u"Omzet met een naam die langer "_s);
    QCOMPARE(m.mid(165, 10), u"30-01-2024"_s);
    QCOMPARE(m.mid(175, 15), u"00000123"_s.leftJustified(15));
    // No cost centre is written as six zeros.
    QCOMPARE(m.mid(210, 15), u"000000"_s.leftJustified(15));
    QCOMPARE(m.mid(255, 30), u"Omzet januari"_s.leftJustified(30));
    QCOMPARE(m.mid(285, 16), u"0,00"_s.leftJustified(16));
    QCOMPARE(m.mid(301, 16), u"1234,50"_s.leftJustified(16));
    QCOMPARE(m.mid(322, 10), u"EUR"_s.leftJustified(10));
    QCOMPARE(m.mid(332, 13), u"0,000000"_s.leftJustified(13));
    // After the rate field there is only padding: 496 − 345 = 151 spaces.
    QCOMPARE(m.mid(345), QString(151, u' '));
    QCOMPARE(r[2].mid(55, 15), u"1         2    "_s);
    QCOMPARE(r[2].mid(210, 15), u"000042"_s.leftJustified(15));
    QCOMPARE(r[2].mid(285, 16), u"1234,50"_s.leftJustified(16));
    QCOMPARE(r[3].mid(165, 10), u"30-12-1899"_s); // no reference date
    // Another booking date starts a new transaction; a side that is neither D nor C shows 0,00 twice.
    QCOMPARE(r[3].mid(55, 15), u"2         1    "_s);
    QCOMPARE(r[3].mid(285, 32), u"0,00"_s.leftJustified(16) + u"0,00"_s.leftJustified(16));

    // A range without mutations: the header alone.
    QCOMPARE(ExportUitvoeren(parameters(ExportSoort::Auditfile, bestand, 3, 3)), ExportUitkomst::Gereed);
    const QStringList leeg = regels(bestand);
    QCOMPARE(leeg.size(), 1);
    QCOMPARE(leeg[0].mid(222, 10).trimmed(), u"0"_s);
    QCOMPARE(leeg[0].mid(242, 32), u"0,00"_s.leftJustified(16) + u"0,00"_s.leftJustified(16));
}

// The header sums the sides as SQL compares them, without case; the record itself
// shows an amount only under "D" or "C".
void TstExport::auditfile10KleineLetter()
{
    Boek b;
    mutatie(b.fx, 5, 1, QDate(2024, 1, 31), 8000, "2", "c");
    mutatie(b.fx, 5, 1, QDate(2024, 1, 31), 1300, "5", "d");
    mutatie(b.fx, 5, 1, QDate(2024, 1, 31), 1000, "3", "C");
    const QString bestand = b.fx.map() + u"/Test.adf"_s;
    QCOMPARE(ExportUitvoeren(parameters(ExportSoort::Auditfile, bestand, 1, 12)), ExportUitkomst::Gereed);
    const QStringList r = regels(bestand);
    QCOMPARE(r.size(), 4);
    // Worked header: debit takes "d" 5, and credit takes "c" 2 + "C" 3 = 5, count 3. In the
    // records the lower-case sides show 0,00 twice; only "C" shows 3,00.
    QCOMPARE(r[0].mid(222, 10), u"3"_s.leftJustified(10));
    QCOMPARE(r[0].mid(242, 32), u"5,00"_s.leftJustified(16) + u"5,00"_s.leftJustified(16));
    QCOMPARE(r[1].mid(285, 32), u"0,00"_s.leftJustified(16) + u"0,00"_s.leftJustified(16));
    QCOMPARE(r[2].mid(285, 32), u"0,00"_s.leftJustified(16) + u"0,00"_s.leftJustified(16));
    QCOMPARE(r[3].mid(285, 32), u"0,00"_s.leftJustified(16) + u"3,00"_s.leftJustified(16));
}

void TstExport::audition()
{
    Boek b;
    // 700 is a balance-sheet account with ';' in its name, and 9000 a profit-and-loss account with
    // quotes. Neither has any amount, so the default run leaves both out.
    b.fx.voegToe(u"Grootboekrekeningen"_s, {{"Nummer", 700}, {"Naam", "Nul; balans"}, {"RekeningSoort", "B"}});
    b.fx.voegToe(u"Grootboekrekeningen"_s, {{"Nummer", 9000}, {"Naam", "Nul \"wv\""}, {"RekeningSoort", "W"}});
    // 1100,00 in history period 61 for 1000. It shows in the column right after 1000's current
    // balance of 250,00.
    b.fx.db().voerUit(u"UPDATE Grootboekrekeningen SET Saldo61 = 1100 * 10000 WHERE Nummer = 1000"_s);
    const QString bestand = b.fx.map() + u"/Audit.txt"_s;
    ExportParameters p = parameters(ExportSoort::Audition, bestand);
    QCOMPARE(ExportUitvoeren(p), ExportUitkomst::Gereed);
    // One line per account that has amounts: number; quoted name; balance; then six more columns,
    // with a decimal comma.
    QCOMPARE(regels(bestand), QStringList({u"600;\"Kapitaal\";-200,00;0,00;0,00;0,00;0,00;0,00;0,00"_s,
                                           u"1000;\"Kas\";250,00;1100,00;0,00;0,00;0,00;0,00;0,00"_s,
                                           u"1300;\"Debiteuren\";121,00;0,00;0,00;0,00;0,00;0,00;0,00"_s,
                                           u"1500;\"BTW af te dragen\";-21,00;0,00;0,00;0,00;0,00;0,00;0,00"_s,
                                           u"8000;\"Omzet met een naam die langer is dan vijftig tekens, ja\";"
                                           "-150,00;0,00;0,00;0,00;0,00;0,00;0,00"_s}));
    // BalansNul takes in zero balance-sheet accounts. 700 appears with the ';' in its name turned
    // into a space; 9000 does not appear.
    p.BalansNul = true;
    p.GrootboekVan = 700;
    p.GrootboekTm = 9000;
    QCOMPARE(ExportUitvoeren(p), ExportUitkomst::Gereed);
    QStringList r = regels(bestand);
    QCOMPARE(r.first(), u"700;\"Nul  balans\";0,00;0,00;0,00;0,00;0,00;0,00;0,00"_s);
    QVERIFY(!r.last().startsWith(u"9000"_s));
    p.BalansNul = false;
    // VWNul does the same for profit-and-loss accounts. 9000 appears with its quotes written as
    // they are, and 700 drops out.
    p.VWNul = true;
    QCOMPARE(ExportUitvoeren(p), ExportUitkomst::Gereed);
    r = regels(bestand);
    QVERIFY(!r.first().startsWith(u"700"_s));
    QCOMPARE(r.last(), u"9000;\"Nul \"wv\"\";0,00;0,00;0,00;0,00;0,00;0,00;0,00"_s);
}

void TstExport::auditAgent()
{
    Boek b;
    MeldingScript meldingen;
    QTemporaryDir data;
    // The export looks for AuditAgent.mdb in DataDirectory; for now the folder is empty.
    Hoofdscherm().DataDirectory = data.path() + u'/';
    const QString bestand = b.fx.map() + u"/Audit.txt"_s;
    ExportParameters p = parameters(ExportSoort::AuditAgent, bestand);

    // Without the mapping database: the Audition file under the chosen name.
    QCOMPARE(ExportUitvoeren(p), ExportUitkomst::Gereed);
    QCOMPARE(regels(bestand).size(), 5);
    QFile::remove(bestand);

    const QString mapping = data.path() + u"/AuditAgent.mdb"_s;
    {
        Verbinding db(u"mapping-test"_s);
        db.open(mapping, true);
        db.voerUit(u"CREATE TABLE Exportbestanden (Extensie TEXT, GrootboekrekeningVan INTEGER, GrootboekrekeningTm INTEGER)"_s);
        db.voerUit(u"CREATE TABLE Grootboekrekeningen (Grootboekrekening INTEGER, Mapping TEXT, Omschrijving TEXT)"_s);
        // Four files. b01 covers 0..1999 and b02 covers 1300..1500, so 1300 and 1500 go into both.
        // txt covers 8000..8999 and lands under the chosen name Audit.txt. '../x' points outside
        // the folder.
        db.voerUit(u"INSERT INTO Exportbestanden VALUES ('b01', 0, 1999), ('txt', 8000, 8999), ('../x', 0, 9), ('b02', 1300, 1500)"_s);
        // 1300 and 1500 share code 130, and 1300's mapping description is empty.
        db.voerUit(u"INSERT INTO Grootboekrekeningen VALUES (600, '050', 'Eigen vermogen'), (1000, '101', 'Liquide; middelen'), "
                   "(1300, '130', ''), (1500, '130', 'Andere tekst'), (8000, '800', 'Omzet')"_s);
    }
    // The mapping file's bytes before the run, to show that the export leaves it unchanged.
    const QByteArray voor = LeesBestand(mapping);
    QCOMPARE(ExportUitvoeren(p), ExportUitkomst::Gereed);
    // Mapping lines are number; code; description; then the Audition amounts. 1000's ';' becomes a
    // space. Both 130 lines carry "Debiteuren", 1300's account name, not 1500's "Andere tekst".
    QCOMPARE(regels(b.fx.map() + u"/Audit.b01"_s),
             QStringList({u"600;\"050\";\"Eigen vermogen\";-200,00;0,00;0,00;0,00;0,00;0,00;0,00"_s,
                          u"1000;\"101\";\"Liquide  middelen\";250,00;0,00;0,00;0,00;0,00;0,00;0,00"_s,
                          u"1300;\"130\";\"Debiteuren\";121,00;0,00;0,00;0,00;0,00;0,00;0,00"_s,
                          u"1500;\"130\";\"Debiteuren\";-21,00;0,00;0,00;0,00;0,00;0,00;0,00"_s}));
    QCOMPARE(regels(bestand), QStringList({u"8000;\"800\";\"Omzet\";-150,00;0,00;0,00;0,00;0,00;0,00;0,00"_s}));
    // Same code in one file: the first account's description.
    QCOMPARE(regels(b.fx.map() + u"/Audit.b02"_s).last(), u"1500;\"130\";\"Debiteuren\";-21,00;0,00;0,00;0,00;0,00;0,00;0,00"_s);
    // The '../x' file is not written; it is the run's one counted error.
    QVERIFY(!QFile::exists(b.fx.map() + u"/Audit.../x"_s));
    QCOMPARE(meldingen.meldingen(), QStringList({u"Er zijn 1 fout(en) opgetreden"_s}));
    QCOMPARE(LeesBestand(mapping), voor);

    // An account without mapping is written with an empty code, logged and counted.
    b.fx.voegToe(u"Grootboekrekeningen"_s, {{"Nummer", 1100}, {"Naam", "Bank"}, {"Debet01", QVariant::fromValue(eur("5"))}});
    meldingen.wis();
    QCOMPARE(ExportUitvoeren(p), ExportUitkomst::Gereed);
    QVERIFY(regels(b.fx.map() + u"/Audit.b01"_s).contains(u"1100;\"\";\"Bank\";5,00;0,00;0,00;0,00;0,00;0,00;0,00"_s));
    QVERIFY(b.fx.logboek().contains(u"Grootboekrekening 1100 mapping niet aanwezig"_s));
    // Two errors now: the '../x' file again, plus account 1100.
    QCOMPARE(meldingen.meldingen(), QStringList({u"Er zijn 2 fout(en) opgetreden"_s}));

    // A mapping database without its tables: the run stops with the cause, the kind is kept.
    controle(b.fx, u"ExporterenLaatsteKeuze"_s, 3);
    QFile::remove(mapping);
    {
        Verbinding db(u"mapping-test2"_s);
        db.open(mapping, true);
        // Exportbestanden lacks its range columns, and Grootboekrekeningen is missing altogether.
        db.voerUit(u"CREATE TABLE Exportbestanden (Extensie TEXT)"_s);
    }
    meldingen.wis();
    QCOMPARE(ExportUitvoeren(p), ExportUitkomst::Afgebroken);
    QCOMPARE(meldingen.meldingen().size(), 1);
    QVERIFY(meldingen.meldingen().first().contains(u"GrootboekrekeningVan ontbreekt"_s));
    QCOMPARE(b.fx.waarde(u"SELECT ExporterenLaatsteKeuze FROM Controlebestand"_s).toInt(), 3);

    // mdb-export's CSV.
    QCOMPARE(LeesCsvRijen(u"Extensie,GrootboekrekeningVan\n\"b01\",0\n\"a,\"\"b\"\"\",5\n"_s),
             QList<QStringList>({{u"Extensie"_s, u"GrootboekrekeningVan"_s}, {u"b01"_s, u"0"_s}, {u"a,\"b\""_s, u"5"_s}}));
}

void TstExport::clime()
{
    Boek b;
    // In the same ten-thousandths scale: 99,99 debit in period 2 on 1300, 0,50 credit in period 2
    // on 1000, and −0,50 in history 61 on 1500.
    b.fx.db().voerUit(u"UPDATE Grootboekrekeningen SET Debet02 = 99.99 * 10000 WHERE Nummer = 1300"_s);
    b.fx.db().voerUit(u"UPDATE Grootboekrekeningen SET Credit02 = 0.5 * 10000 WHERE Nummer = 1000"_s);
    b.fx.db().voerUit(u"UPDATE Grootboekrekeningen SET Saldo61 = -0.5 * 10000 WHERE Nummer = 1500"_s);
    QDir(b.fx.map()).mkdir(u"sarmap"_s);
    const QString bestand = b.fx.map() + u"/sarmap/sar042.txt"_s;
    // Period 2 only, accounts 1000..9999, so 600 is left out of both files.
    ExportParameters p = parameters(ExportSoort::Clime, bestand, 2, 2);
    p.GrootboekVan = 1000;
    p.GrootboekTm = 9999;
    QCOMPARE(ExportUitvoeren(p), ExportUitkomst::Gereed);
    // The account file holds a header, one "number,DR,name" per account and an end marker. The
    // comma in 8000's name becomes a space.
    QCOMPARE(regels(bestand), QStringList({u"@Accountcategory accounts"_s, u"1000,DR,Kas"_s, u"1300,DR,Debiteuren"_s,
                                           u"1500,DR,BTW af te dragen"_s,
                                           u"8000,DR,Omzet met een naam die langer is dan vijftig tekens  ja"_s,
                                           u"@EndFolder"_s}));
    // SDF042 names the balance file next to sar042. The folder line carries company 042 and period
    // 202402.
    const QString saldi = b.fx.map() + u"/sarmap/SDF042.txt"_s;
    // Only 1300 shows: its period-2 debit of 99,99 cut to whole units is 99. 1000's −0,50 cuts to
    // 0 and is left out, and the accounts without period-2 amounts are left out too.
    QCOMPARE(regels(saldi), QStringList({u"@Folder Companies.042 Periods.202402 Adjustments.Input Currencies.Lokaal "
                                         "Period_Type.CUM Versions.Aktueel"_s,
                                         u"1300,99"_s, u"@EndFolder"_s}));
    // A history year: Maximumperiode with that year.
    p.PeriodeVan = p.PeriodeTm = 61;
    QCOMPARE(ExportUitvoeren(p), ExportUitkomst::Gereed);
    // Period 61 maps to 202312 here.
    QVERIFY(regels(saldi).first().startsWith(u"@Folder Companies.042 Periods.202312 Adjus"_s));
    QCOMPARE(regels(saldi).size(), 2); // -0,50 is cut to 0 and left out
}

void TstExport::afrondenVoorbeeld()
{
    // Each KolomInvoer gives an account number and an amount; the other fields stay empty in this
    // first case.
    QList<KolomInvoer> kolom;
    for (auto [n, v] : {std::pair{1, "10,40"}, {2, "10,40"}, {3, "20,30"}, {4, "0,005"}})
        kolom << KolomInvoer{n, eur(v), {}, {}, {}, {}};
    // Worked: 10,40, 10,40 and 20,30 round to 10, 10 and 20, dropping 0,40 + 0,40 + 0,30 = 1,10.
    // The carrier, account 3, takes it: 20 + 1,10 = 21,10, so the column still sums to 41,10.
    // drager holds the account number, not the index.
    KolomUitkomst uit = KolomAfronden(kolom, 0, Currency());
    QCOMPARE(uit.afgerond[0], std::optional(eur("10")));
    QCOMPARE(uit.afgerond[1], std::optional(eur("10")));
    QCOMPARE(uit.afgerond[2], std::optional(eur("21,10")));
    QCOMPARE(uit.afgerond[3], std::nullopt);
    QCOMPARE(uit.drager, 3);

    // A negative amount, an exact whole one, and equal partner values.
    kolom = {KolomInvoer{1, eur("-7,60"), eur("7,60"), eur("8"), {}, {}}, KolomInvoer{2, eur("5"), {}, {}, {}, {}},
             KolomInvoer{3, eur("-7,70"), eur("-7,70"), eur("-8"), {}, {}}};
    uit = KolomAfronden(kolom, 0, Currency());
    QCOMPARE(uit.afgerond[0], std::optional(eur("-8")));  // partner rule
    QCOMPARE(uit.afgerond[1], std::optional(eur("5")));
    QCOMPARE(uit.afgerond[2], std::optional(eur("-7,30"))); // -8 (no partner: it is negative), then the remainder 0,70
    QCOMPARE(uit.drager, 3);

    // A credit column keeps what the debit column of its period kept, so the period nets as exact.
    kolom = {KolomInvoer{1, eur("50,50"), eur("50,50"), eur("51"), {}, {}}};
    // 51 lies 0,50 above 50,50, the same 0,50 passed in. The test expects no carrier, so drager
    // stays 0.
    uit = KolomAfronden(kolom, 1, eur("0,50"));
    QCOMPARE(uit.afgerond[0], std::optional(eur("51")));
    QCOMPARE(uit.drager, 0);

    // A remainder without a carrier fails.
    kolom = {KolomInvoer{1, eur("10,30"), eur("10,30"), eur("10,50"), {}, {}}};
    QVERIFY_THROWS_EXCEPTION(Exception, KolomAfronden(kolom, 0, Currency()));
}

void TstExport::afrondenGrootboek()
{
    Boek b;
    // 104000 is 10,40 and 203000 is 20,30. The period-2 debit column repeats the first worked
    // example, and 600 also credits 10,40.
    b.fx.db().voerUit(u"UPDATE Grootboekrekeningen SET Debet02 = 104000, Credit02 = 104000 WHERE Nummer = 600"_s);
    b.fx.db().voerUit(u"UPDATE Grootboekrekeningen SET Debet02 = 104000 WHERE Nummer = 1000"_s);
    b.fx.db().voerUit(u"UPDATE Grootboekrekeningen SET Debet02 = 203000 WHERE Nummer = 1300"_s);
    // There are six accounts, yet the test expects five rows in the copy, so account 0 is not
    // copied.
    b.fx.voegToe(u"Grootboekrekeningen"_s, {{"Nummer", 0}, {"Naam", "Nul"}});
    // Rebuilds GrootboekAfgerond and returns true on success.
    QVERIFY(GrootboekAfgerondVullen());
    QCOMPARE(b.fx.aantal(u"GrootboekAfgerond"_s), 5);
    const auto w = [&](const char *veld, int nummer) {
        return Currency::fromVariant(
                   b.fx.waarde(u"SELECT %1 FROM GrootboekAfgerond WHERE Nummer = ?"_s.arg(QLatin1String(veld)), {nummer}))
            .toDutch(2, false);
    };
    QCOMPARE(w("Debet02", 600), u"10,00"_s);
    QCOMPARE(w("Debet02", 1000), u"10,00"_s);
    QCOMPARE(w("Debet02", 1300), u"21,10"_s);
    // The NA_ column keeps the unrounded amount beside the rounded one.
    QCOMPARE(w("NA_Debet02", 1300), u"20,30"_s);
    QCOMPARE(w("Credit02", 600), u"10,00"_s); // the debit's partner value: the period nets to 0
    QCOMPARE(w("Beginbalans", 1000), u"200,00"_s);
    // A period without amounts stays NULL in the copy.
    QVERIFY(b.fx.waarde(u"SELECT Credit03 FROM GrootboekAfgerond WHERE Nummer = 600"_s).isNull());

    // The export reads the rounded copy.
    const QString bestand = b.fx.map() + u"/Audit.txt"_s;
    ExportParameters p = parameters(ExportSoort::Audition, bestand);
    p.GrootboekAfronden = true;
    QCOMPARE(ExportUitvoeren(p), ExportUitkomst::Gereed);
    // 1300 reads 141,70 from the rounded copy, not the unrounded 121 + 20,30 = 141,30.
    QVERIFY(regels(bestand).contains(u"1300;\"Debiteuren\";141,70;0,00;0,00;0,00;0,00;0,00;0,00"_s));
}

void TstExport::afrondenFaaltSchrijftNiets()
{
    Boek b;
    MeldingScript meldingen;
    // 61: 10,30 and 5,20 give 10,50 (carrier) and 5; 62 takes 10,50 over from 61 for
    // 10,30, which leaves -0,20 with nobody to carry it.
    b.fx.db().voerUit(u"UPDATE Grootboekrekeningen SET Saldo61 = 103000, Saldo62 = 103000 WHERE Nummer = 1000"_s);
    b.fx.db().voerUit(u"UPDATE Grootboekrekeningen SET Saldo61 = 52000 WHERE Nummer = 1300"_s);
    // A row left from an earlier run; the failed rebuild must leave it in place.
    b.fx.voegToe(u"GrootboekAfgerond"_s, {{"Nummer", 1}, {"Naam", "van de vorige keer"}});
    controle(b.fx, u"ExporterenLaatsteKeuze"_s, 4);
    const QString bestand = b.fx.map() + u"/Audit.txt"_s;
    // The old export file must stay byte for byte.
    SchrijfBestand(bestand, "oud");
    ExportParameters p = parameters(ExportSoort::Audition, bestand);
    p.GrootboekAfronden = true;
    struct Status : Voortgang {
        QString laatste;
        void toonStatus(const QString &t) override { laatste = t; }
    } status;
    // The run stops before any file is named, and the status ends on the abort text.
    QCOMPARE(ExportUitvoeren(p, &status), ExportUitkomst::Afgebroken);
    QCOMPARE(meldingen.meldingen(), QStringList({u"Fout bij afronden"_s}));
    QCOMPARE(status.laatste, u"Verwerking afgebroken"_s);
    QCOMPARE(LeesBestand(bestand), QByteArray("oud"));
    QCOMPARE(b.fx.waarde(u"SELECT ExporterenLaatsteKeuze FROM Controlebestand"_s).toInt(), 4);
    QCOMPARE(b.fx.waarde(u"SELECT Naam FROM GrootboekAfgerond"_s).toString(), u"van de vorige keer"_s); // rolled back
    QVERIFY(b.fx.logboek().contains(u"Verwerking afgebroken"_s));
}

void TstExport::doelFouten()
{
    Boek b;
    MeldingScript meldingen;
    // A folder that does not exist.
    QCOMPARE(ExportUitvoeren(parameters(ExportSoort::Auditfile, b.fx.map() + u"/geen/Test.adf"_s)), ExportUitkomst::Afgebroken);
    QVERIFY(meldingen.meldingen().last().startsWith(u"De map "_s));
    // The open bookkeeping itself, under another spelling of its path.
    ExportParameters p = parameters(ExportSoort::Audition, b.fx.map() + u"/Test.txt"_s);
    // A symbolic link gives the open bookkeeping a second path. The run must see through it and
    // refuse, leaving the database intact.
    QFile::link(b.fx.bestand(), p.ExportBestand);
    QCOMPARE(ExportUitvoeren(p), ExportUitkomst::Afgebroken);
    QVERIFY(meldingen.meldingen().last().contains(u"geopende boekhouding"_s));
    QVERIFY(LeesBestand(b.fx.bestand()).startsWith("SQLite format 3"));
    // A folder that cannot be written.
    QDir(b.fx.map()).mkdir(u"alleenlezen"_s);
    QFile::setPermissions(b.fx.map() + u"/alleenlezen"_s, QFile::ReadOwner | QFile::ExeOwner);
    // Root ignores folder permissions, so this case runs only for other users.
    if (::geteuid() != 0) {
        QCOMPARE(ExportUitvoeren(parameters(ExportSoort::Auditfile, b.fx.map() + u"/alleenlezen/T.adf"_s)),
                 ExportUitkomst::Afgebroken);
        QVERIFY(meldingen.meldingen().last().contains(u"kan niet aangemaakt worden"_s));
    }
    // A refused name.
    meldingen.wis();
    // A refused name gives BestandsnaamFout and exactly one message, and creates no temporary
    // file.
    QCOMPARE(ExportUitvoeren(parameters(ExportSoort::Excel, b.fx.map() + u"/Export.xls"_s)), ExportUitkomst::BestandsnaamFout);
    QCOMPARE(meldingen.meldingen(), QStringList({u"Bestandsnaam is niet correct"_s}));
    QVERIFY(tmpBestanden(b.fx.map()).isEmpty());
}

void TstExport::bestandenSamen_data()
{
    QTest::addColumn<int>("soort");
    QTest::addColumn<bool>("ouder");    // an older set of these files is in the folder
    QTest::addColumn<bool>("afronden"); // "Grootboekrekeningen afronden:" ticked
    // "vol": one page left on the disk; "alleen-lezen": a folder the user may not
    // write in; "lezer": another workstation reads the bookkeeping all through the run.
    QTest::addColumn<QString>("geval");
    QTest::addColumn<QStringList>("namen");
    // Each set lists the chosen file first, then the file written with it.
    const QStringList clime{u"sar042.txt"_s, u"SDF042.txt"_s}, auditAgent{u"Audit.txt"_s, u"Audit.b01"_s};
    const int c = int(ExportSoort::Clime), a = int(ExportSoort::AuditAgent);
    QTest::newRow("Clime, volle schijf") << c << false << false << u"vol"_s << clime;
    QTest::newRow("Clime, volle schijf, ouder paar") << c << true << false << u"vol"_s << clime;
    QTest::newRow("AuditAgent, volle schijf") << a << false << false << u"vol"_s << auditAgent;
    QTest::newRow("AuditAgent, volle schijf, oudere set, afgerond") << a << true << true << u"vol"_s << auditAgent;
    QTest::newRow("Audition, alleen-lezen map, afgerond")
        << int(ExportSoort::Audition) << true << true << u"alleen-lezen"_s << QStringList{u"Audit.txt"_s};
    QTest::newRow("Clime, andere werkplek leest, ouder paar") << c << true << false << u"lezer"_s << clime;
}

// The files of an export set are named together or not at all: a disk that fills
// up at the second file leaves no first one, and an older set in the folder stays
// whole, also when the books cannot commit after the files were named. A run that
// fails takes its rebuilt rounded ledger and the remembered kind back with it.
void TstExport::bestandenSamen()
{
    QFETCH(int, soort);
    QFETCH(bool, ouder);
    QFETCH(bool, afronden);
    QFETCH(QString, geval);
    QFETCH(QStringList, namen);
    TestBoekhouding fx;
    // 400 accounts with fifteen-digit balances make the files large enough for the small disk to
    // run out within the set.
    veelRekeningen(fx, 400);
    fx.voegToe(u"GrootboekAfgerond"_s, {{"Nummer", 1}, {"Naam", "van de vorige keer"}});
    controle(fx, u"ExporterenLaatsteKeuze"_s, 5);
    // Audit.txt of one account, within a page; Audit.b01 of a hundred, four pages.
    mappingDatabase(fx.map() + u"/data"_s, {{u"txt"_s, 1, 1}, {u"b01"_s, 1, 100}});
    // The full-disk case mounts its small disk at /klein; the other cases write to /uit.
    const QString map = fx.map() + (geval == u"vol" ? u"/klein"_s : u"/uit"_s);
    std::optional<KleineSchijf> klein;
    if (geval == u"vol") {
        // Mounts a 64 KiB disk; the row is skipped where no disk can be mounted.
        klein.emplace(map, 64 * 1024);
        if (!klein->gelukt())
            QSKIP("this test may not mount a small disk here");
    }
    QDir().mkpath(map);
    if (ouder) {
        // An older set marked "oud <name>", so any change to it shows up in mapInhoud.
        for (const QString &naam : namen)
            SchrijfBestand(map + u'/' + naam, "oud " + naam.toLatin1());
    }
    // The folder as it was, to compare against after the failed run.
    const QStringList voor = mapInhoud(map);
    std::optional<MapZonderSchrijfrecht> ro;
    std::optional<Verbinding> lezer;
    QString oorzaak, genoemd;
    if (geval == u"vol") {
        // The first file fits, the second does not.
        laatVrij(map, 4096);
        oorzaak = u"de schijf is vol"_s;
        // The message must name the file that did not fit: SDF042.txt for Clime, Audit.b01 for
        // AuditAgent.
        genoemd = map + u'/' + namen.last();
    } else if (geval == u"alleen-lezen") {
        // Makes the folder unwritable until ro is reset.
        ro.emplace(map, QStringList{fx.map()});
        QVERIFY(ro->gelukt());
        oorzaak = u"u heeft geen rechten op de map "_s + QDir::toNativeSeparators(map);
        // Here the chosen file itself is named.
        genoemd = map + u'/' + namen.first();
    } else {
        // A 300 ms busy timeout, so the writer's commit gives up soon while the reader holds its
        // transaction.
        fx.db().voerUit(u"PRAGMA busy_timeout = 300"_s);
        oorzaak = u"een andere werkplek is ermee bezig"_s;
        // The message names the bookkeeping file.
        genoemd = fx.bestand();
    }
    // The other workstation starts its read once the writer is at work, so only
    // the commit after the files were named meets it.
    struct Status : Voortgang {
        // Runs at most once: std::exchange clears it before the call.
        std::function<void()> bijEerste;
        void toonStatus(const QString &) override
        {
            if (bijEerste)
                std::exchange(bijEerste, nullptr)();
        }
    } status;
    if (geval == u"lezer") {
        // From the first status onward the reader keeps a read transaction open on the
        // bookkeeping, until lezer.reset().
        status.bijEerste = [&] {
            lezer.emplace(u"andere-werkplek"_s);
            lezer->open(fx.bestand());
            lezer->voerUit(u"BEGIN"_s);
            lezer->waarde(u"SELECT count(*) FROM Grootboekrekeningen"_s);
        };
    }
    MeldingScript meldingen;
    // The set's first name is the file the user chooses.
    ExportParameters p = parameters(ExportSoort(soort), map + u'/' + namen.first(), 0, 12);
    p.GrootboekAfronden = afronden;
    QCOMPARE(ExportUitvoeren(p, &status), ExportUitkomst::Afgebroken);
    // In the reader case the run's Clime log entry, ending in /0/999999, is present although the
    // run failed.
    if (geval == u"lezer")
        QVERIFY(fx.logboek().contains(u"Clime: "_s + p.ExportBestand + u"/0/999999"_s));
    // Gives back write permission and ends the read before the folder and the books are checked.
    ro.reset();
    lezer.reset();
    // Nothing was added to the folder and no older file was changed.
    QCOMPARE(mapInhoud(map), voor);
    QCOMPARE(meldingen.meldingen().size(), 1);
    const QString melding = meldingen.meldingen().first();
    QVERIFY2(melding.contains(oorzaak), qPrintable(melding));
    QVERIFY2(melding.contains(QDir::toNativeSeparators(genoemd)), qPrintable(melding));
    // The old rounded ledger row is back and the stored kind is still 5.
    QCOMPARE(fx.waarde(u"SELECT group_concat(Naam) FROM GrootboekAfgerond"_s).toString(), u"van de vorige keer"_s);
    QCOMPARE(fx.waarde(u"SELECT ExporterenLaatsteKeuze FROM Controlebestand"_s).toInt(), 5);
}

void TstExport::foutmeldingen_data()
{
    QTest::addColumn<int>("soort");
    QTest::addColumn<QString>("naam");
    QTest::addColumn<bool>("alleenLezen");
    const std::pair<ExportSoort, QString> soorten[] = {{ExportSoort::XMLAuditfile, u"Boek.xaf"_s},
                                                       {ExportSoort::Auditfile, u"Boek.adf"_s},
                                                       {ExportSoort::Clime, u"sar042.txt"_s},
                                                       {ExportSoort::AuditAgent, u"Audit.txt"_s},
                                                       {ExportSoort::Audition, u"Audit.txt"_s}};
    // Five kinds times two cases gives ten rows.
    for (const auto &[soort, naam] : soorten) {
        for (const bool alleenLezen : {false, true}) {
            const QString geval = alleenLezen ? u"alleen-lezen map"_s : u"volle schijf"_s;
            QTest::newRow(qPrintable(logLabelVan(soort) + geval)) << int(soort) << naam << alleenLezen;
        }
    }
}

// Every export that cannot write tells, in Dutch, which file the user chose and
// why: the disk is full (also where the system gives no reason: the disk is asked),
// or the folder may not be written in. No system English, no temporary name.
void TstExport::foutmeldingen()
{
    QFETCH(int, soort);
    QFETCH(QString, naam);
    QFETCH(bool, alleenLezen);
    Boek b;
    // One mapping file, txt for accounts 0..999999, so AuditAgent writes only its chosen
    // Audit.txt.
    mappingDatabase(b.fx.map() + u"/data"_s, {{u"txt"_s, 0, 999999}});
    const QString map = b.fx.map() + (alleenLezen ? u"/ro"_s : u"/klein"_s);
    std::optional<KleineSchijf> klein;
    std::optional<MapZonderSchrijfrecht> ro;
    if (alleenLezen) {
        ro.emplace(map, QStringList{b.fx.map()});
        QVERIFY(ro->gelukt());
    } else {
        klein.emplace(map, 64 * 1024);
        if (!klein->gelukt())
            QSKIP("this test may not mount a small disk here");
        // No free bytes at all: the very first write already fails.
        laatVrij(map, 0);
    }
    MeldingScript meldingen;
    Statussen status;
    const QString bestand = map + u'/' + naam;
    QCOMPARE(ExportUitvoeren(parameters(ExportSoort(soort), bestand), &status), ExportUitkomst::Afgebroken);
    // Gives the folder back its permissions before it is inspected.
    ro.reset();
    QCOMPARE(status.teksten.last(), u"Verwerking afgebroken"_s);
    // Nothing is left in the folder, neither a partial file nor a temporary one.
    QCOMPARE(mapInhoud(map), QStringList());
    QCOMPARE(meldingen.meldingen().size(), 1);
    const QString melding = meldingen.meldingen().first();
    QVERIFY2(melding.contains(QDir::toNativeSeparators(bestand)), qPrintable(melding));
    QVERIFY2(melding.contains(alleenLezen ? u"u heeft geen rechten op de map "_s + QDir::toNativeSeparators(map)
                                          : u"de schijf is vol"_s),
             qPrintable(melding));
    // The message carries no English system text.
    QVERIFY2(EngineTekstIn(melding).isEmpty(), qPrintable(melding));
}

void TstExport::werkmap()
{
    Boek b;
    MeldingScript meldingen;
    // 50001 is above 50000, so it goes to the second fixed sheet, at row 50001 − 50000 = 1.
    b.fx.voegToe(u"Grootboekrekeningen"_s, {{"Nummer", 50001}, {"Naam", "Hoog"}, {"RekeningSoort", "W"}});
    // Cost centre 15 gets its own sheet, NvekKostenplaatsVast15.
    b.fx.voegToe(u"Kostenplaatsen"_s, {{"Nummer", 15}, {"Naam", "Winkel"}});
    mutatie(b.fx, 10, 3, QDate(2024, 3, 1), 8000, "40", "C", {{"Kostenplaats", 15}});
    // Cost centre 15 nets 8000 to −40 + 10 = −30.
    mutatie(b.fx, 10, 3, QDate(2024, 3, 2), 8000, "10", "D", {{"Kostenplaats", 15}});
    // A history-61 debit of 5 on 1000, which the cost-centre sheet shows in column D of row 1000.
    mutatie(b.fx, 10, 61, QDate(2023, 3, 2), 1000, "5", "D", {{"Kostenplaats", 15}});
    const QString bestand = b.fx.map() + u"/Export.xlsx"_s;
    ExportParameters p = parameters(ExportSoort::Excel, bestand);
    p.Kostenplaatsen = true;
    struct Status : Voortgang {
        QStringList teksten;
        void toonStatus(const QString &t) override { teksten << t; }
    } status;
    QCOMPARE(ExportUitvoeren(p, &status), ExportUitkomst::Gereed);
    // Each fixed sheet is built ("Opbouwen"), then written ("Verwerken").
    for (int q : {1, 2}) {
        const QString verwerken = u"Verwerken sheet grootboekrekening %1"_s.arg(q);
        const qsizetype opbouwen = status.teksten.indexOf(u"Opbouwen sheet grootboekrekening %1"_s.arg(q));
        QVERIFY2(opbouwen > 0, qPrintable(status.teksten.join(u'|')));
        QCOMPARE(status.teksten.value(opbouwen - 1), verwerken);
        QVERIFY(status.teksten.indexOf(verwerken, opbouwen) > opbouwen);
    }
    QCOMPARE(tmpBestanden(b.fx.map()), QStringList());
    // Reads the workbook with openpyxl and prints one space-separated line per check.
    const QString script = uR"(
import openpyxl, sys
wb = openpyxl.load_workbook(sys.argv[1])
print("|".join(wb.sheetnames))
p = wb["NvekParam"]
print(p["A3"].value, p["B3"].value, p["B4"].value, p["B5"].value, p["C3"].value, p["I3"].value, p["J3"].value, p["U3"].value, p["V3"].value, p["B3"].number_format)
g = wb["NvekGrootboek"]
print(g.max_row, g["A4"].value, g["B4"].value, g["C4"].value, g["J4"].value, g["K4"].value, g["C4"].number_format, g["W4"].value)
v = wb["NvekGrootboekVast1"]
print(v.max_row, v["A8000"].value, v["B8000"].value, v["C8000"].value, v["K8000"].value, v["B7999"].value, v["A1"].value)
v2 = wb["NvekGrootboekVast2"]
print(v2.max_row, v2["A1"].value, v2["B1"].value)
k = wb["NvekKostenplaatsVast15"]
print(k.max_row, k["B8000"].value, k["C8000"].value, k["M8000"].value, k["D1000"].value)
)"_s;
    const Uitvoer u = draai(python(), {u"-c"_s, script, bestand});
    QVERIFY2(u.code == 0, qPrintable(u.tekst));
    const QStringList r = u.tekst.trimmed().split(u'\n');
    // The program's sheets come first, with "Blad1" at the end.
    QCOMPARE(r.value(0), u"NvekParam|NvekGrootboek|NvekGrootboekVast1|NvekGrootboekVast2|NvekKostenplaatsVast15|Blad1"_s);
    // B3 holds text format "@".
    QCOMPARE(r.value(1), u"Periode Huidig boekjaar 01-01-2024 31-12-2024 61 0 1 12 None @"_s);
    // Accounts 600, 1000, 1300, 1500, 8000 and 50001 (all with a balance but 50001): six rows, 50001 left out.
    QCOMPARE(r.value(2), u"8 600 Kapitaal -200 -200 0 #,##0.00 None"_s);
    // In Vast1 the row equals the account number: row 8000 holds 8000, row 7999 is empty, and the
    // last row is 50000.
    QCOMPARE(r.value(3), u"50000 8000 Omzet met een naam die langer is dan vijftig tekens, ja -150 -150 None 1"_s);
    QCOMPARE(r.value(4), u"1 50001 Hoog"_s);
    QCOMPARE(r.value(5), u"50000 Omzet met een naam die langer is dan vijftig tekens, ja -30 -30 5"_s);

    // The user works in the workbook: a sheet of their own in front with a formula on
    // a fixed row, a name local to "Blad1", the parameter sheet deleted, and the
    // calculation chain the spreadsheet keeps.
    const QString gebruiker = uR"(
import openpyxl, sys, zipfile, shutil
from openpyxl.workbook.defined_name import DefinedName
wb = openpyxl.load_workbook(sys.argv[1])
m = wb.create_sheet("Mijn", 0)
m["A1"] = "=NvekGrootboekVast1!C8000*2"
m["A1"].number_format = "0.0"
m["B2"] = "eigen tekst"
del wb["NvekParam"]
wb.defined_names.append(DefinedName("Lokaal", localSheetId=wb.sheetnames.index("Blad1"), attr_text="Blad1!$A$1"))
wb.save(sys.argv[1])
zin = zipfile.ZipFile(sys.argv[1])
zout = zipfile.ZipFile(sys.argv[1] + ".z", "w", zipfile.ZIP_DEFLATED)
for i in zin.infolist():
    d = zin.read(i.filename)
    if i.filename == "[Content_Types].xml":
        d = d.replace(b"</Types>", b'<Override PartName="/xl/calcChain.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml"/></Types>')
    if i.filename == "xl/_rels/workbook.xml.rels":
        d = d.replace(b"</Relationships>", b'<Relationship Id="rIdKeten" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain" Target="calcChain.xml"/></Relationships>')
    zout.writestr(i, d)
zout.writestr("xl/calcChain.xml", '<?xml version="1.0" encoding="UTF-8"?><calcChain xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><c r="A1" i="1"/></calcChain>')
zout.close()
shutil.move(sys.argv[1] + ".z", sys.argv[1])
)"_s;
    // Changes the workbook the way a user might, then injects a calculation chain into the
    // archive.
    const Uitvoer g = draai(python(), {u"-c"_s, gebruiker, bestand});
    QVERIFY2(g.code == 0, qPrintable(g.tekst));

    // Refilled twice, the second time with a changed balance: one set of program
    // sheets, the missing one back in front, everything of the user's kept.
    const QString terug = uR"(
import openpyxl, sys, zipfile
wb = openpyxl.load_workbook(sys.argv[1])
print("|".join(wb.sheetnames))
m = wb["Mijn"]
print(m["A1"].value, m["A1"].number_format, m["B2"].value)
v = wb["NvekGrootboekVast1"]
print(v.max_row, v["A8000"].value, v["C8000"].value, v["C8000"].number_format, v["B7999"].value)
p = wb["NvekParam"]
print(p["B3"].value, p["B4"].value, p["B4"].number_format)
print([(d.name, d.localSheetId) for d in wb.defined_names.definedName])
z = zipfile.ZipFile(sys.argv[1])
print("xl/calcChain.xml" in z.namelist(), b'fullCalcOnLoad="1"' in z.read("xl/workbook.xml"), b"calcChain" in z.read("[Content_Types].xml"), z.testzip())
)"_s;
    meldingen.wis();
    QCOMPARE(ExportUitvoeren(p), ExportUitkomst::Gereed);
    b.fx.db().voerUit(u"UPDATE Grootboekrekeningen SET Debet03 = 400000 WHERE Nummer = 8000"_s);
    QCOMPARE(ExportUitvoeren(p), ExportUitkomst::Gereed);
    QVERIFY2(meldingen.meldingen().isEmpty(), qPrintable(meldingen.meldingen().join(u'\n')));
    const Uitvoer t = draai(python(), {u"-c"_s, terug, bestand});
    QVERIFY2(t.code == 0, qPrintable(t.tekst));
    const QStringList rt = t.tekst.trimmed().split(u'\n');
    // NvekParam is rebuilt in front, and the user's Mijn sheet is kept.
    QCOMPARE(rt.value(0), u"NvekParam|Mijn|NvekGrootboek|NvekGrootboekVast1|NvekGrootboekVast2|NvekKostenplaatsVast15|Blad1"_s);
    // The user's formula, its number format and text survive both refills.
    QCOMPARE(rt.value(1), u"=NvekGrootboekVast1!C8000*2 0.0 eigen tekst"_s);
    // After the changed balance: −150 + 40 = −110.
    QCOMPARE(rt.value(2), u"50000 8000 -110 #,##0.00 None"_s);
    QCOMPARE(rt.value(3), u"Huidig boekjaar 01-01-2024 @"_s);
    // Blad1 now sits at index 6, and the local name followed it.
    QCOMPARE(rt.value(4), u"[('Lokaal', 6)]"_s);
    // The calculation chain is gone from both the archive and the content types. Full
    // recalculation on load is set, and testzip finds no broken member.
    QCOMPARE(rt.value(5), u"False True False None"_s);
    QVERIFY(tmpBestanden(b.fx.map()).isEmpty());

    // A file of that name that is no workbook is refused and left alone.
    const QString anders = b.fx.map() + u"/Anders.xlsx"_s;
    // The name is a valid .xlsx, but the contents are not a ZIP archive.
    SchrijfBestand(anders, "geen werkmap");
    meldingen.wis();
    QCOMPARE(ExportUitvoeren(parameters(ExportSoort::Excel, anders)), ExportUitkomst::Afgebroken);
    QVERIFY2(meldingen.meldingen().join(u'\n').contains(u"kan niet geopend worden: het is geen ZIP-archief of het is beschadigd"_s), qPrintable(meldingen.meldingen().join(u'\n')));
    QCOMPARE(LeesBestand(anders), QByteArray("geen werkmap"));
    QVERIFY(tmpBestanden(b.fx.map()).isEmpty());
}

void TstExport::tabblad()
{
    Boek b;
    MeldingScript meldingen;
    QTemporaryDir data;
    Hoofdscherm().DataDirectory = data.path() + u'/';
    // The stored kind 1 makes the tab open on XMLAuditfile.
    controle(b.fx, u"ExporterenLaatsteKeuze"_s, 1);
    {
        TTbsSysteemExport tab;
        QCOMPARE(tab.soort(), ExportSoort::XMLAuditfile);
        // The default name is built in the bookkeeping's folder.
        QCOMPARE(tab.JvComboEditBestand->text(), b.fx.map() + u"/Test.xaf"_s);
        tab.zetSoort(ExportSoort::Clime);
        // 4711 gives ClimeKlantcode "471".
        QCOMPARE(tab.JvComboEditBestand->text(), b.fx.map() + u"/sar471.txt"_s);
        tab.zetSoort(ExportSoort::Auditfile);
        tab.RzButtonEditPerVan->setText(u"1"_s);
        // 14 lies past the year's 12 periods.
        tab.RzButtonEditPerTm->setText(u"14"_s);
        tab.ButtonStartClick();
        QCOMPARE(tab.uitkomst(), ExportUitkomst::Gereed);
        // The tab writes the normalised end back into the field.
        QCOMPARE(tab.RzButtonEditPerTm->text(), u"12"_s);
        QCOMPARE(tab.GroupBoxStatus->LabelStatus->text(), u"Verwerking gereed"_s);
        QVERIFY(QFile::exists(b.fx.map() + u"/Test.adf"_s));
        QVERIFY(b.fx.logboek().contains(u"Auditfile: "_s + b.fx.map() + u"/Test.adf/1/12"_s));
        // A .txt name with Auditfile chosen is refused, and Start stays usable.
        tab.JvComboEditBestand->setText(b.fx.map() + u"/Test.txt"_s);
        tab.ButtonStartClick();
        QCOMPARE(tab.uitkomst(), ExportUitkomst::BestandsnaamFout);
        QVERIFY(tab.ButtonStart->isEnabled());

        // A screenshot is saved only when the environment variable is set.
        tab.resize(1024, 768);
        tab.show();
        if (!qEnvironmentVariableIsEmpty("NORVEK_SCHERMAFDRUK"))
            tab.grab().save(qEnvironmentVariable("NORVEK_SCHERMAFDRUK") + u"/export.png"_s);
    }
    // Audition.txt in the data folder makes the next tab open on Audition, with its account range.
    SchrijfBestand(data.path() + u"/Audition.txt"_s, "001000-008999\r\n");
    // Built after the first tab was destroyed; it shows the Test.txt name the first tab last held.
    TTbsSysteemExport tab;
    QCOMPARE(tab.soort(), ExportSoort::Audition);
    QCOMPARE(tab.RzButtonEditGrbVan->text(), u"1000"_s);
    QCOMPARE(tab.RzButtonEditGrbTm->text(), u"8999"_s);
    QCOMPARE(tab.JvComboEditBestand->text(), b.fx.map() + u"/Test.txt"_s);
}

// Creates the application object and runs the slots in the order they are declared.
QTEST_MAIN(TstExport)
#include "tst_export.moc"
