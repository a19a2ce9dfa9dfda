/*
 * Tests the semicolon-separated exports of debtors, creditors and fixed assets, and the number and
 * name helpers they use. Each export test fills a TestBoekhouding fixture and exports to a file in
 * a QTemporaryDir. It then compares the bytes read back by LeesBestand with a fixed header plus
 * the expected rows. Meanwhile an Opname records the status texts and progress positions the
 * export reports. The last two tests make the write fail, by a missing folder or by a folder that
 * can't take a new file. They check that the export returns false with an error text, reports
 * itself aborted, and leaves no new or altered file behind.
 */
#include "common/Meldingen.h"
#include "masterdata/CsvBestand.h"
#include "masterdata/ExportRelaties.h"
#include "masterdata/ExportVasteActiva.h"
#include "support/Bestanden.h"
#include "support/TestBoekhouding.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// Records every status text and (value, maximum) progress pair the export reports, in order, so
// tests can compare the first and last entries.
struct Opname : Voortgang {
    QStringList statussen;
    QList<std::pair<int, int>> posities;
    void toonStatus(const QString &tekst) override { statussen << tekst; }
    void positie(int waarde, int maximum) override { posities << std::pair{waarde, maximum}; }
};

QVariant bedrag(const char *tekst)
{
    // Parses the dot-decimal literals used in the fixtures, such as "1234.5". The result is
    // dereferenced unchecked, so only parseable literals belong here.
    return QVariant::fromValue(*Currency::parsePlain(QString::fromLatin1(tekst)));
}

// Expected first line of a debtor export: the column names joined by semicolons, ending in CR LF.
const QByteArray DebiteurenKop =
    "Nummer;Naam;NaamCombi;Adres;Postcode;Plaats;Adres2;Postcode2;Plaats2;Tav;TelefoonZakelijk;TelefoonPrive;Fax;"
    "TelefoonMobiel;IBAN;BIC;Vrijetekst1;Vrijetekst2;Vrijetekst3;Korting;AfwijkendePrijs;BTWBerekenen;Factuurdebiteur;"
    "BTWNummer;Voorletters;ClieopTransactiegroep;Betaalkode;Groep;Naam2;Voorvoegsels;Valutakode;Betalingstermijn;"
    "Prijslijst;Land;Land2;UitgesteldFactureren;Vervallen;Route;RouteVolgnummer;FactuurNaam;FactuurAdres;"
    "FactuurPostcode;FactuurPlaats;Email;Website;Grootboekrekening\r\n";

const QByteArray CrediteurenKop =
    "Nummer;Naam;Adres;Postcode;Plaats;Adres2;Postcode2;Plaats2;Tav;TelefoonZakelijk;TelefoonPrive;Fax;TelefoonMobiel;"
    "IBAN;BIC;Vrijetekst1;Vrijetekst2;Vrijetekst3;StandaardBetalenPer;Betaaltermijn;ClieopTransactiegroep;Groep;"
    "BTWBerekenen;BTWNummer;Land;Land2;Vervallen;Valutakode;AutomatischeIncasso;GRekening;Email;Website;"
    "Grootboekrekening\r\n";

// Debtors 1 to 3 carry semicolons, CR LF and bare LF inside text fields, padded initials and
// non-ASCII text. Number 1000 lies outside the 0..999 range exported in debiteuren, so it must not
// appear there.
void vulDebiteuren(TestBoekhouding &fx)
{
    fx.voegToe(QStringLiteral("Debiteuren"),
               {{"Nummer", 1},
                {"Naam", "Dam"},
                {"Voorletters", "J."},
                {"Voorvoegsels", "van"},
                {"Adres", "Kerkstraat 1; achter"},
                {"Postcode", "8011 AB"},
                {"Plaats", "Zwolle"},
                {"IBAN", "NL91ABNA0417164300"},
                {"Vrijetekst1", "regel een\r\nregel twee"},
                {"Vrijetekst2", "a\nb;c"},
                {"Korting", 5},
                {"AfwijkendePrijs", QVariant()},
                {"BTWBerekenen", true},
                {"Email", QStringLiteral("café@dam.nl")},
                {"Grootboekrekening", 1300}});
    fx.voegToe(QStringLiteral("Debiteuren"),
               {{"Nummer", 2}, {"Naam", "Jansen B.V."}, {"Voorletters", ""}, {"Groep", 3}, {"Vervallen", true}});
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 3},
                                              {"Naam", "Pietersen"},
                                              {"Voorletters", " P. "},
                                              {"Naam2", QStringLiteral("Łódź")},
                                              {"Land", QStringLiteral("België")}});
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 1000}, {"Naam", "Buiten bereik"}});
}

} // namespace

class TstCsvExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void algemeenGetal_data();
    void algemeenGetal();
    void naamCombi_data();
    void naamCombi();
    void debiteuren();
    void crediteuren();
    void legeTabelAlleenKop_data();
    void legeTabelAlleenKop();
    void vasteActiva();
    void vasteActivaLeegBereik();
    void ontbrekendeMapAfgebroken();
    void mislukteSchrijfactieHoudtOudBestand();
};

void TstCsvExport::algemeenGetal_data()
{
    QTest::addColumn<double>("waarde");
    QTest::addColumn<QString>("tekst");
    QTest::newRow("decimal comma") << 12.5 << "12,5";
    QTest::newRow("whole") << 1000.0 << "1000";
    QTest::newRow("negative") << -0.25 << "-0,25";
    QTest::newRow("small") << 0.0001 << "0,0001";
    // The last two rows need an exponent. They also fall outside the range where AlgemeenBedrag is
    // compared, so only AlgemeenGetal is checked for them.
    QTest::newRow("tiny: exponent") << 1.5e-7 << "1,5E-7";
    QTest::newRow("huge: exponent") << 1e20 << "1E20";
}

void TstCsvExport::algemeenGetal()
{
    QFETCH(double, waarde);
    QFETCH(QString, tekst);
    QCOMPARE(AlgemeenGetal(waarde), tekst);
    // Only the first four rows also pass through Currency. For example 12.5 must give "12,5" both
    // as a double and as an amount.
    if (std::abs(waarde) >= 0.0001 && std::abs(waarde) < 1e15)
        QCOMPARE(AlgemeenBedrag(Currency::fromDouble(waarde)), tekst);
}

void TstCsvExport::naamCombi_data()
{
    QTest::addColumn<QString>("naam");
    QTest::addColumn<QString>("voorletters");
    QTest::addColumn<QString>("voorvoegsels");
    QTest::addColumn<QString>("combi");
    QTest::newRow("all three") << "Dam" << "J." << "van" << "J. van Dam";
    QTest::newRow("name only") << "Dam" << "" << "" << "Dam";
    // The initials are trimmed only for the combined name. The Voorletters column itself keeps "
    // P. " as stored, as row 3 of the debtor export shows.
    QTest::newRow("initials trimmed") << "Dam" << " J. " << "" << "J. Dam";
    QTest::newRow("prefix only") << "Dam" << "" << "van der" << "van der Dam";
}

void TstCsvExport::naamCombi()
{
    QFETCH(QString, naam);
    QFETCH(QString, voorletters);
    QFETCH(QString, voorvoegsels);
    QFETCH(QString, combi);
    QCOMPARE(NaamCombi(naam, voorletters, voorvoegsels), combi);
}

void TstCsvExport::debiteuren()
{
    TestBoekhouding fx;
    vulDebiteuren(fx);
    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("ExpDeb.csv"));
    Opname v;
    QVERIFY(ExporterenDebiteuren(0, 999, bestand, &v));
    // In the fields, "; " becomes two spaces because the semicolon alone turns into a space, while
    // CR LF and LF each become one space. Booleans are written as J or N. Debtor 1000 is absent,
    // and the export is in number order.
    const QByteArray verwacht =
        DebiteurenKop
        + "1;Dam;J. van Dam;Kerkstraat 1  achter;8011 AB;Zwolle;;;;;;;;;NL91ABNA0417164300;;regel een regel twee;a b c;;5;;"
          "J;0;;J.;0;0;0;;van;0;0;0;;;N;N;0;0;;;;;caf\xE9@dam.nl;;1300\r\n"
        + "2;Jansen B.V.;Jansen B.V.;;;;;;;;;;;;;;;;;0;0;N;0;;;0;0;3;;;0;0;0;;;N;J;0;0;;;;;;;0\r\n"
        + "3;Pietersen;P. Pietersen;;;;;;;;;;;;;;;;;0;0;N;0;; P. ;0;0;0;?\xF3"
          "d?;;0;0;0;Belgi\xEB;;N;N;0;0;;;;;;;0\r\n";
    QCOMPARE(LeesBestand(bestand), verwacht);
    QCOMPARE(v.statussen,
             (QStringList{QStringLiteral("Exporteren debiteuren"), QStringLiteral("Exporteren debiteuren is gereed")}));
    // Progress runs from 0 of 3 to 3 of 3, once per exported debtor.
    QCOMPARE(v.posities.first(), (std::pair{0, 3}));
    QCOMPARE(v.posities.last(), (std::pair{3, 3}));
    // Only the file itself: the temporary one was renamed into place.
    QCOMPARE(QDir(map.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ExpDeb.csv")});
}

void TstCsvExport::crediteuren()
{
    TestBoekhouding fx;
    fx.voegToe(QStringLiteral("Crediteuren"), {{"Nummer", 7},
                                               {"Naam", "Leverancier; Groot"},
                                               {"Plaats", QStringLiteral("€-stad")},
                                               {"StandaardBetalenPer", 2},
                                               {"Betaaltermijn", 30},
                                               {"AutomatischeIncasso", true},
                                               {"GRekening", 123456789},
                                               {"BTWBerekenen", true},
                                               {"Grootboekrekening", 1600}});
    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("ExpCre.csv"));
    Opname v;
    QVERIFY(ExporterenCrediteuren(0, 999999, bestand, &v));
    // The semicolon inside the name is blanked, so "Leverancier; Groot" is written as "Leverancier
    // Groot". Both flags set to true come out as J.
    QCOMPARE(LeesBestand(bestand), CrediteurenKop + "7;Leverancier  Groot;;;\x80-stad;;;;;;;;;;;;;;2;30;0;0;J;;;;N;0;J;123456789;;;1600\r\n");
    QCOMPARE(v.statussen.last(), QStringLiteral("Exporteren crediteuren is gereed"));
}

void TstCsvExport::legeTabelAlleenKop_data()
{
    QTest::addColumn<bool>("debiteuren");
    QTest::addColumn<qint64>("van");
    QTest::addColumn<qint64>("tm");
    QTest::addColumn<bool>("metRelatie");
    QTest::newRow("no debtors") << true << qint64(0) << qint64(999999) << false;
    QTest::newRow("no creditors") << false << qint64(0) << qint64(999999) << false;
    // With debtors present but the lower bound above the upper one, nothing matches and only the
    // header is written.
    QTest::newRow("bounds reversed") << true << qint64(10) << qint64(1) << true;
}

void TstCsvExport::legeTabelAlleenKop()
{
    QFETCH(bool, debiteuren);
    QFETCH(qint64, van);
    QFETCH(qint64, tm);
    QFETCH(bool, metRelatie);
    TestBoekhouding fx;
    if (metRelatie)
        vulDebiteuren(fx);
    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("leeg.csv"));
    if (debiteuren) {
        QVERIFY(ExporterenDebiteuren(van, tm, bestand));
        QCOMPARE(LeesBestand(bestand), DebiteurenKop);
    } else {
        QVERIFY(ExporterenCrediteuren(van, tm, bestand));
        QCOMPARE(LeesBestand(bestand), CrediteurenKop);
    }
}

void TstCsvExport::vasteActiva()
{
    TestBoekhouding fx;
    fx.voegToe(QStringLiteral("AfschrijvingGroepen"), {{"Afschrijvingsgroep", 100},
                                                       {"Naam", "Machines; zwaar"},
                                                       {"GrootboekAfschrijving", 200},
                                                       {"GrootboekKosten", 4000},
                                                       {"GrootboekBoekwaarde", 8000},
                                                       {"Methode", 1},
                                                       {"PercentageBedrag", bedrag("20")}});
    fx.voegToe(QStringLiteral("AfschrijvingGroepen"), {{"Afschrijvingsgroep", 300}, {"Naam", "Gebouwen"}});
    fx.voegToe(QStringLiteral("AfschrijvingItems"), {{"Afschrijvingsgroep", 100},
                                                     {"Omschrijving", "Draaibank; groot"},
                                                     {"Aanschafdatum", QDate(2023, 3, 15)},
                                                     {"Aanschafwaarde", bedrag("1234.5")},
                                                     {"Methode", 2},
                                                     {"PercentageBedrag1", bedrag("20")},
                                                     {"Datum1", QDate(2023, 3, 15)},
                                                     {"Restwaarde", bedrag("100")},
                                                     {"Vervangingsreserve", bedrag("50.25")},
                                                     {"Kostenplaats", 12},
                                                     {"AfgeschrevenTm", 12},
                                                     {"AfgeschrevenBedrag", bedrag("246.9")},
                                                     {"AfschrPer01", bedrag("10.005")},
                                                     {"AfschrPer66", bedrag("-3.125")},
                                                     {"Boekwinst", true},
                                                     {"Toelichting", "eerste\r\ntweede"}});
    // Bought earlier, so it comes first within the group.
    fx.voegToe(QStringLiteral("AfschrijvingItems"), {{"Afschrijvingsgroep", 100},
                                                     {"Omschrijving", "Heftruck"},
                                                     {"Aanschafdatum", QDate(2021, 1, 10)},
                                                     {"Aanschafwaarde", bedrag("25000")}});
    fx.voegToe(QStringLiteral("AfschrijvingItems"), {{"Afschrijvingsgroep", 300}, {"Omschrijving", "Pand"}});
    fx.voegToe(QStringLiteral("AfschrijvingItems"), {{"Afschrijvingsgroep", 150}, {"Omschrijving", "Zonder groep"}});

    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("ExpVasteActiva.csv"));
    Opname v;
    // Groups 100 to 200 are exported. Group 300 falls outside, and the item in group 150 is left
    // out because no group 150 row exists. The group's columns repeat on every item row.
    QVERIFY(ExporterenVasteActiva(100, 200, bestand, &v));
    // Items are numbered from 1 in output order. Dates are dd-MM-yyyy and amounts have two
    // decimals, with halves rounded away from zero: 10.005 gives 10,01 and -3.125 gives -3,13.
    // Unset numbers come out as 0 or 0,00, and unset dates as empty.
    const QByteArray verwacht =
        "ID;Afschrijvingsgroep;AGNaam;AGGrootboekAfschrijving;AGGrootboekKosten;AGGrootboekBoekwaarde;AGGrootboekMethode;"
        "AGPercentageBedrag;Omschrijving;Aanschafdatum;Aanschafwaarde;Methode;PercentageBedrag1;Datum1;PercentageBedrag2;"
        "Datum2;PercentageBedrag3;Datum3;Restwaarde;Vervangingswaarde;Kostenplaats;Verkoopdatum;Verkoopwaarde;"
        "VervangingsreserveBoekwaarde;AfgeschrevenTm;AfgeschrevenBedrag;AfschrPer01;AfschrPer02;AfschrPer03;AfschrPer04;"
        "AfschrPer05;AfschrPer06;AfschrPer07;AfschrPer08;AfschrPer09;AfschrPer10;AfschrPer11;AfschrPer12;AfschrPer13;"
        "AfschrPer14;AfschrPer61;AfschrPer62;AfschrPer63;AfschrPer64;AfschrPer65;AfschrPer66;AfschrVoor66;"
        "BoekwaardeGeboekt;Boekwinst;AfschrCorrectie;Investeringsaftrek;Toelichting\r\n"
        "1;100;Machines  zwaar;200;4000;8000;1;20,00;Heftruck;10-01-2021;25000,00;0;0,00;;0,00;;0,00;;0,00;0,00;0;;0,00;"
        "0,00;0;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;"
        "0,00;0,00;N;0,00;N;\r\n"
        "2;100;Machines  zwaar;200;4000;8000;1;20,00;Draaibank  groot;15-03-2023;1234,50;2;20,00;15-03-2023;0,00;;0,00;;"
        "100,00;50,25;12;;0,00;0,00;12;246,90;10,01;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;"
        "0,00;0,00;0,00;0,00;0,00;-3,13;0,00;0,00;J;0,00;N;eerste tweede\r\n";
    QCOMPARE(LeesBestand(bestand), verwacht);
    QCOMPARE(v.statussen,
             (QStringList{QStringLiteral("Exporteren vast activa"), QStringLiteral("Exporteren vaste activa is gereed")}));
}

void TstCsvExport::vasteActivaLeegBereik()
{
    TestBoekhouding fx;
    fx.voegToe(QStringLiteral("AfschrijvingGroepen"), {{"Afschrijvingsgroep", 100}, {"Naam", "Machines"}});
    fx.voegToe(QStringLiteral("AfschrijvingItems"), {{"Afschrijvingsgroep", 100}, {"Omschrijving", "Draaibank"}});
    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("ExpVasteActiva.csv"));
    QVERIFY(ExporterenVasteActiva(0, 0, bestand)); // both choices empty: group 0 only
    const QByteArray inhoud = LeesBestand(bestand);
    QVERIFY(inhoud.startsWith("ID;Afschrijvingsgroep;"));
    // A single CR LF means the header alone, so group 0 selects no item.
    QCOMPARE(inhoud.count("\r\n"), 1);
}

void TstCsvExport::ontbrekendeMapAfgebroken()
{
    TestBoekhouding fx;
    vulDebiteuren(fx);
    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("bestaat-niet/ExpDeb.csv"));
    Opname v;
    QString fout;
    // The target folder does not exist. The export must fail with an error text, report itself
    // aborted and log the path, and it must create no file.
    QVERIFY(!ExporterenDebiteuren(0, 999999, bestand, &v, &fout));
    QVERIFY(!fout.isEmpty());
    QCOMPARE(v.statussen.last(), QStringLiteral("Exporteren debiteuren is afgebroken"));
    QVERIFY(fx.logboek().join(QString()).contains(QStringLiteral("Exporteren debiteuren is afgebroken: ") + bestand));
    QVERIFY(!QFile::exists(bestand));
}

void TstCsvExport::mislukteSchrijfactieHoudtOudBestand()
{
    TestBoekhouding fx;
    vulDebiteuren(fx);
    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("ExpDeb.csv"));
    {
        QFile oud(bestand);
        QVERIFY(oud.open(QIODevice::WriteOnly));
        oud.write("vorige export\r\n");
    }
    Opname v;
    QString fout;
    bool gelukt = true;
    // Without root, removing write permission on the folder keeps the export from creating its
    // file. Permissions are restored afterwards so QTemporaryDir can clean up.
    if (::geteuid() != 0) {
        QFile::setPermissions(map.path(), QFile::ReadOwner | QFile::ExeOwner);
        gelukt = ExporterenDebiteuren(0, 999999, bestand, &v, &fout);
        QFile::setPermissions(map.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    } else {
        // Root writes in any folder; let every new file fail to open instead.
        rlimit oud{};
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &oud), 0);
        // dup returns the lowest free descriptor number. Setting the soft limit to that number
        // leaves no number below the limit for a new open. For example, with 0 to 5 in use, dup
        // gives 6, and the limit of 6 then makes the next open fail.
        const int vrij = ::dup(0);
        QVERIFY(vrij > 0);
        ::close(vrij);
        rlimit krap = oud;
        krap.rlim_cur = rlim_t(vrij);
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &krap), 0);
        gelukt = ExporterenDebiteuren(0, 999999, bestand, &v, &fout);
        // The old limit is restored right after the export, so the checks that follow can read the
        // file again.
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &oud), 0);
    }
    QVERIFY(!gelukt);
    QVERIFY(!fout.isEmpty());
    QCOMPARE(v.statussen.last(), QStringLiteral("Exporteren debiteuren is afgebroken"));
    // The earlier export stays byte for byte, and no temporary file is left beside it.
    QCOMPARE(LeesBestand(bestand), QByteArray("vorige export\r\n"));
    QCOMPARE(QDir(map.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ExpDeb.csv")});
}

QTEST_MAIN(TstCsvExport)
#include "tst_csvexport.moc"
