// Reading statement files: the public MT940 files of six banks, each bank's way of
// writing the description, the csv and asc layouts, and the files that are refused
// whole or passed over in part.
#include "BankafschriftenOpzet.h"
#include "TweedeWerkplek.h"
#include "banking/BankafschriftenInlezen.h"
#include "banking/CsvInlezen.h"
#include "banking/OmschrijvingOntleden.h"
#include "common/Meldingen.h"
#include "data/DataModules.h"
#include "data/StandJet.h"

#include <QApplication>
#include <QDir>
#include <QSqlQuery>
#include <QTest>
#include <memory>

namespace {

// A public MT940 sample file kept beside this test (see mt940/README.md).
QString Voorbeeldbestand(const QString &naam)
{
    return TestBoekhouding::bronmap() + QStringLiteral("tests/bankafschriften/mt940/") + naam;
}

// A run of the import on a file; the messages it showed are kept.
struct Inleesuitslag {
    bool gelukt = false;
    QStringList meldingen;
    InleesVerslag verslag;
};

Inleesuitslag lees(BankafschriftenOpzet &fx, const QString &bestand, int code)
{
    MeldingScript script;
    BankafschriftenInlezen run(fx.afschriften());
    run.Bankcode = code;
    run.Bestandsnaam = bestand;
    Inleesuitslag u;
    u.gelukt = run.BestandInlezen();
    u.meldingen = script.meldingen();
    u.verslag = run.verslag();
    return u;
}

// "rekening|dd-mm-yyyy|nummertekst|begin|eind|regels" of every stored statement, in key order.
QStringList opgeslagenAfschriften(BankafschriftenOpzet &fx)
{
    QStringList uit;
    QSqlQuery q = fx.afschriften().voerUit(QStringLiteral(
        "SELECT A.Rekeningnummer, A.Afschriftdatum, A.AfschriftnummerTekst, A.Beginsaldo, A.Eindsaldo, "
        "(SELECT count(*) FROM AfschriftenRegels R WHERE R.Rekeningnummer = A.Rekeningnummer "
        "AND R.Afschriftdatum = A.Afschriftdatum) FROM Afschriften A ORDER BY A.Rekeningnummer, A.Afschriftdatum"));
    while (q.next()) {
        uit << QStringLiteral("%1|%2|%3|%4|%5|%6")
                   .arg(q.value(0).toLongLong())
                   .arg(QDate::fromString(q.value(1).toString(), Qt::ISODate).toString(QStringLiteral("dd-MM-yyyy")))
                   .arg(q.value(2).toString())
                   .arg(Currency::fromVariant(q.value(3)).toDutch())
                   .arg(Currency::fromVariant(q.value(4)).toDutch())
                   .arg(q.value(5).toInt());
    }
    return uit;
}

// One field of a stored line: "rekening|yyyy-mm-dd|regel|veld".
QString regelveld(BankafschriftenOpzet &fx, const QString &sleutel)
{
    const QStringList d = sleutel.split(u'|');
    const QVariant w = fx.afschriftWaarde(QStringLiteral("SELECT \"%1\" FROM AfschriftenRegels WHERE Rekeningnummer = ? "
                                                         "AND Afschriftdatum = ? AND Regelnummer = ?")
                                              .arg(d[3]),
                                          {d[0].toLongLong(), d[1], d[2].toInt()});
    if (d[3] == u"Bedrag")
        return Currency::fromVariant(w).toDutch();
    return w.toString();
}

// A file of the import's cases kept beside this test (see gevallen/README.md).
QString Geval(const QString &naam)
{
    return TestBoekhouding::bronmap() + QStringLiteral("tests/bankafschriften/gevallen/") + naam;
}

QByteArray mt940(const QByteArray &kop, const QList<QByteArray> &regels)
{
    QByteArray b = kop;
    for (const QByteArray &r : regels)
        b += "\r\n" + r;
    return b + "\r\n";
}

// A small ABN AMRO statement around one transaction block.
QByteArray abnBestand(const QList<QByteArray> &mutaties, const QByteArray &beginsaldo = ":60F:C130101EUR100,00",
                      const QByteArray &eindsaldo = ":62F:C130102EUR90,00", const QByteArray &nummer = "1/1",
                      const QByteArray &rekening = "517852257")
{
    QList<QByteArray> r{"940", "ABNANL2A", ":20:ABN AMRO BANK NV", ":25:" + rekening, ":28:" + nummer, beginsaldo};
    r << mutaties << eindsaldo << "-";
    return mt940("ABNANL2A", r);
}

// One day of ING account NL20INGB0001234567 as ING's MT940 export gives it, without
// page numbers unless `nummer` has one.
QByteArray ingDag(const QByteArray &begin, const QList<QByteArray> &mutaties, const QByteArray &eind,
                  const QByteArray &nummer = "00000")
{
    QList<QByteArray> r{"0000 01INGBNL2AXXXX00001", "940 00", ":20:P240301000000001", ":25:NL20INGB0001234567EUR",
                        ":28C:" + nummer, ":60F:C240229EUR" + begin};
    r << mutaties << ":62F:C240301EUR" + eind << "-XXX";
    return mt940("0000 01INGBNL2AXXXX00001", r);
}

// A page of that day without page number (":28C:00000"), its balances as given
// (":60F:" or ":60M:", ":62M:" or ":62F:").
QByteArray ingPagina(const QByteArray &begin, const QList<QByteArray> &mutaties, const QByteArray &eind)
{
    QList<QByteArray> r{"0000 01INGBNL2AXXXX00001", "940 00", ":20:P240301000000001", ":25:NL20INGB0001234567EUR",
                        ":28C:00000", begin};
    r << mutaties << eind << "-XXX";
    return mt940("0000 01INGBNL2AXXXX00001", r);
}

// The same day of Rabobank account NL44RABO0123456789 (structured MT940, ":28C:00000").
QByteArray raboDag(const QByteArray &begin, const QList<QByteArray> &mutaties, const QByteArray &eind)
{
    QList<QByteArray> r{":20:940S240301", ":25:NL44RABO0123456789", ":28C:00000", ":60F:C240229EUR" + begin};
    r << mutaties << ":62F:C240301EUR" + eind;
    return mt940(":940:", r);
}

// The same day of Triodos account 0390123456 (":28:1", no page numbers).
QByteArray triodosDag(const QByteArray &begin, const QList<QByteArray> &mutaties, const QByteArray &eind)
{
    QList<QByteArray> r{":25:TRIODOSBANK/0390123456", ":28:1", ":60F:C240229EUR" + begin};
    r << mutaties << ":62F:C240301EUR" + eind << "-";
    return mt940(":20:1308728725026/1", r);
}

const QByteArray IngCsvKop = "\"Datum\",\"Naam / Omschrijving\",\"Rekening\",\"Tegenrekening\",\"Code\",\"Af Bij\","
                             "\"Bedrag (EUR)\",\"MutatieSoort\",\"Mededelingen\"\r\n";

// A line of ING's csv export of account NL20INGB0001234567.
QByteArray ingCsvRegel(const QByteArray &datum, const QByteArray &naam, const QByteArray &afBij, const QByteArray &bedrag,
                       const QByteArray &mededelingen)
{
    return "\"" + datum + "\",\"" + naam + "\",\"NL20INGB0001234567\",\"\",\"BA\",\"" + afBij + "\",\"" + bedrag
        + "\",\"Betaalautomaat\",\"" + mededelingen + "\"\r\n";
}

// A line of Rabobank's csv 2013 export of account NL44RABO0123456789: all 19 fields.
QByteArray raboCsvRegel(const QByteArray &bedrag, const QByteArray &naam, const QByteArray &omschrijving,
                        const QByteArray &kenmerk)
{
    return "\"NL44RABO0123456789\",\"EUR\",\"20240305\",\"D\",\"" + bedrag + "\",\"NL91ABNA0417164300\",\"" + naam
        + "\",\"20240306\",\"ba\",\"\",\"" + omschrijving + "\",\"\",\"\",\"\",\"\",\"\",\"" + kenmerk
        + "\",\"ID\",\"MANDAAT-" + kenmerk + "\"\r\n";
}

} // namespace

class TstAfschriftInlezen : public QObject {
    Q_OBJECT
    // One bookkeeping and statement database for all cases; each case starts empty.
    std::unique_ptr<BankafschriftenOpzet> m_fx;

private Q_SLOTS:
    void initTestCase() { m_fx = std::make_unique<BankafschriftenOpzet>(); }
    void cleanupTestCase() { m_fx.reset(); }
    void init()
    {
        m_fx->afschriften().voerUit(QStringLiteral("DELETE FROM AfschriftenRegels"));
        m_fx->afschriften().voerUit(QStringLiteral("DELETE FROM Afschriften"));
        m_fx->db().voerUit(QStringLiteral("UPDATE Controlebestand SET DirectoryBankafschriften = NULL"));
        m_fx->db().voerUit(QStringLiteral("DELETE FROM Logboek"));
        StandJet().TableACtr.ververs();
    }
    void referentiebestanden_data();
    void referentiebestanden();
    void ingMetEchteKop();
    void formaatPerCode_data();
    void formaatPerCode();
    void mt940Regels();
    void dubbeleAfschriften();
    void bestandGeweigerd_data();
    void bestandGeweigerd();
    void omschrijving_data();
    void omschrijving();
    void csvSplitsen_data();
    void csvSplitsen();
    void ingCsv();
    void rabobankCsv();
    void rabobankAsc();
    void leesbareTekst();
    void directoryNaCommit();
    void eindeBestandsteken();
    void bedragBereik_data();
    void bedragBereik();
    void vervolgAfschrift_data();
    void vervolgAfschrift();
    void teltNietOp_data();
    void teltNietOp();
    void alleGenoemdeRegels_data();
    void alleGenoemdeRegels();
    void langVeldKortGemeld();
    void bestandNietTeLezen();
    void doodgeschoten();
};

void TstAfschriftInlezen::referentiebestanden_data()
{
    QTest::addColumn<QString>("bestand");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("verkeerdeCode");
    QTest::addColumn<QStringList>("afschriften");
    QTest::addColumn<QStringList>("velden"); // "rekening|yyyy-mm-dd|regel|veld=waarde"
    QTest::addColumn<int>("zonderRegels");
    QTest::addColumn<int>("zonderRekening");
    // Amounts in the public samples were edited by hand: those statements are stored and told.
    QTest::addColumn<QStringList>("teltNietOp");

    QTest::newRow("abnamro") << "abnamro.txt" << 3 << 2
                             << QStringList{"517852257|23-05-2011|19321/1|3.236,28|876,84|8",
                                            "517852257|24-05-2011|19322/1|2.876,84|1.849,75|2"}
                             << QStringList{"517852257|2011-05-23|1|Tegenrekening=428428",
                                            "517852257|2011-05-23|1|TegenrekeningNaam=KPN - DIGITENNE",
                                            "517852257|2011-05-23|1|Betalingskenmerk=000000042188659",
                                            "517852257|2011-05-23|1|DebetCredit=D",
                                            "517852257|2011-05-23|1|Bedrag=9,00",
                                            "517852257|2011-05-23|1|Transactietype=N192",
                                            "517852257|2011-05-23|1|Omschrijving2=5314606715" + QString(23, u' ') + "BETREFT FACTUUR D.D. 20-05-2011",
                                            "517852257|2011-05-24|2|Tegenrekening=528939882",
                                            "517852257|2011-05-24|2|TegenrekeningNaam=MYCOM DEN HAAG"}
                             << 0 << 0
                             << QStringList{"Telt niet op: 517852257 23-05-2011 19321/1: beginsaldo + regels 2.914,84, eindsaldo 876,84",
                                            "Telt niet op: 517852257 24-05-2011 19322/1: beginsaldo + regels 2.852,35, eindsaldo 1.849,75"};
    QTest::newRow("knab") << "knab.txt" << 10 << 3
                          << QStringList{"123456789|08-05-2014|998/1|0,00|500,00|1", "123456789|30-07-2014|999/1|3.058,98|798,98|2"}
                          << QStringList{"123456789|2014-07-30|1|Bedrag=7.260,00", "123456789|2014-07-30|2|DebetCredit=C"}
                          << 0 << 0
                          << QStringList{"Telt niet op: 123456789 30-07-2014 999/1: beginsaldo + regels -3.701,02, eindsaldo 798,98"};
    QTest::newRow("rabobank") << "rabobank.txt" << 2 << 1
                              << QStringList{"129199348|15-06-2011|00000/00|473,17|395,82|1",
                                             "129199348|17-06-2011|00000/00|1.295,82|1.250,87|2",
                                             "152689184|29-08-2012|00000/00|4.196,12|4.101,82|2"}
                              << QStringList{"129199348|2011-06-15|1|DebetCredit=D", "129199348|2011-06-15|1|Bedrag=1.213,28",
                                             "129199348|2011-06-15|1|Tegenrekening=121470966",
                                             "129199348|2011-06-15|1|TegenrekeningNaam=W.P. Jansen",
                                             "129199348|2011-06-15|1|Omschrijving2=NIET AKKOORD MET AFSCHRIJVING",
                                             "129199348|2011-06-17|1|Betalingskenmerk=123456789",
                                             "152689184|2012-08-29|1|Tegenrekening=29225"}
                              << 1 << 0
                              << QStringList{"Telt niet op: 129199348 15-06-2011 00000/00: beginsaldo + regels -740,11, eindsaldo 395,82",
                                             "Telt niet op: 129199348 17-06-2011 00000/00: beginsaldo + regels 1.014,31, eindsaldo 1.250,87"};
    QTest::newRow("rabobank-iban") << "rabobank-iban.txt" << 2 << 3 << QStringList{} << QStringList{} << 0 << 2
                                   << QStringList{};
    QTest::newRow("sns") << "sns.txt" << 4 << 9 << QStringList{"123456789|08-06-2012|160/1|1.234,56|1.209,56|2"}
                         << QStringList{"123456789|2012-06-08|1|TegenrekeningNaam=marechal s",
                                        "123456789|2012-06-08|1|Tegenrekening=0",
                                        "123456789|2012-06-08|1|TegenrekeningTekst=0987654321",
                                        "123456789|2012-06-08|2|Omschrijving2=dit is test 2"}
                         << 1 << 0 << QStringList{};
    QTest::newRow("triodos") << "triodos.txt" << 7 << 1 << QStringList{"390123456|01-02-2011|1|4.975,09|4.370,79|2"}
                             << QStringList{"390123456|2011-02-01|1|TegenrekeningNaam=ALGEMENE TUSSENREKENING KOS",
                                            "390123456|2011-02-01|2|TegenrekeningNaam= HUUR",
                                            "390123456|2011-02-01|2|Tegenrekening=0"}
                             << 0 << 0
                             << QStringList{"Telt niet op: 390123456 01-02-2011 1: beginsaldo + regels 4.259,39, eindsaldo 4.370,79"};
    QTest::newRow("ing-dos") << "ing-dos.txt" << 0 << 1 << QStringList{} << QStringList{} << 0 << 0 << QStringList{};
    QTest::newRow("ing-unix") << "ing-unix.txt" << 0 << 1 << QStringList{} << QStringList{} << 0 << 0 << QStringList{};
}

void TstAfschriftInlezen::referentiebestanden()
{
    QFETCH(QString, bestand);
    QFETCH(int, code);
    QFETCH(int, verkeerdeCode);
    QFETCH(QStringList, afschriften);
    QFETCH(QStringList, velden);
    QFETCH(int, zonderRegels);
    QFETCH(int, zonderRekening);
    QFETCH(QStringList, teltNietOp);
    const QString pad = Voorbeeldbestand(bestand);

    BankafschriftenOpzet &fx = *m_fx;
    // Under a code it does not fit the file is refused whole.
    const Inleesuitslag fout = lees(fx, pad, verkeerdeCode);
    QVERIFY(!fout.gelukt);
    QCOMPARE(fout.meldingen.size(), 1);
    QVERIFY2(fout.meldingen[0].startsWith(QStringLiteral("Bestandsformaat is niet correct")), qPrintable(fout.meldingen[0]));
    QCOMPARE(fx.aantalAfschriften(), 0);
    if (code == 0)
        return;

    const Inleesuitslag u = lees(fx, pad, code);
    QVERIFY2(u.gelukt, qPrintable(u.meldingen.join(u'\n')));
    QCOMPARE(opgeslagenAfschriften(fx), afschriften);
    for (const QString &v : std::as_const(velden)) {
        const qsizetype is = v.indexOf(u'=');
        QCOMPARE(regelveld(fx, v.left(is)), v.mid(is + 1));
    }
    QCOMPARE(u.verslag.zonderRegels.size(), zonderRegels);
    QCOMPARE(u.verslag.zonderRekening.size(), zonderRekening);
    QCOMPARE(u.verslag.teltNietOp, teltNietOp);
    QCOMPARE(u.meldingen.size(), 1);
    QCOMPARE(u.meldingen[0], u.verslag.tekst());
    if (afschriften.isEmpty())
        QVERIFY(u.meldingen[0].startsWith(QStringLiteral("Er zijn geen nieuwe afschriften ingelezen")));

    // Read again: every statement is reported as present, nothing is added.
    const Inleesuitslag nogmaals = lees(fx, pad, code);
    QVERIFY(nogmaals.gelukt);
    QCOMPARE(nogmaals.verslag.aanwezig.size(), afschriften.size());
    QVERIFY(nogmaals.verslag.opgeslagen.isEmpty());
    QCOMPARE(opgeslagenAfschriften(fx), afschriften);
}

void TstAfschriftInlezen::ingMetEchteKop()
{
    // The public ING files carry a Swift header; real ING files begin with their own.
    QByteArray inhoud = LeesBestand(Voorbeeldbestand(QStringLiteral("ing-dos.txt")));
    QVERIFY(inhoud.startsWith("{1:F01INGBNL2AXXXX00001}"));
    inhoud.replace(0, qsizetype(strlen("{1:F01INGBNL2AXXXX00001}")), "0000 01INGBNL2AXXXX00001");

    BankafschriftenOpzet &fx = *m_fx;
    const QString echt = fx.bestand(QStringLiteral("ing-echt.txt"), inhoud);
    const Inleesuitslag u = lees(fx, echt, 1);
    QVERIFY2(u.gelukt, qPrintable(u.meldingen.join(u'\n')));
    QCOMPARE(opgeslagenAfschriften(fx), QStringList{"1234567|23-07-2010|000|0,00|3,47|7"});
    QCOMPARE(u.verslag.teltNietOp, QStringList{"Telt niet op: 1234567 23-07-2010 000: beginsaldo + regels -45,59, eindsaldo 3,47"});
    QCOMPARE(regelveld(fx, "1234567|2010-07-23|6|DebetCredit"), QStringLiteral("C"));
    QCOMPARE(regelveld(fx, "1234567|2010-07-23|6|Bedrag"), QStringLiteral("3,68"));
    QCOMPARE(regelveld(fx, "1234567|2010-07-23|6|Tegenrekening"), QStringLiteral("123456789"));
    // Read as UTF-8: the soft hyphen stays one character.
    QCOMPARE(regelveld(fx, "1234567|2010-07-23|4|Omschrijving1"),
             QStringLiteral("ABN AMRO BANK>AMSTERDAM 22\u00AD07\u00AD2010 09:57 002\t5595781"));
    QCOMPARE(regelveld(fx, "1234567|2010-07-23|1|Omschrijving1"), QStringLiteral("RC AFREKENING BETALINGSVERKEER"));
    // ING variant (a): "KN:" as name gives way to the second description line.
    QCOMPARE(regelveld(fx, "1234567|2010-07-23|3|TegenrekeningNaam"), QStringLiteral("ING iDEAL KN: TMG TANGO TRANSACTIENR 005000053452"));
}

void TstAfschriftInlezen::formaatPerCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("regel1");
    QTest::addColumn<QString>("regel2");
    QTest::addColumn<bool>("past");
    QTest::newRow("ING 8-15") << 1 << "0000 01INGBNL2AXXXX00001" << ":20:x" << true;
    QTest::newRow("ING AB 7-15") << 1 << "00000 INGBNL2ABXXX" << ":20:x" << true;
    QTest::newRow("ING Swift-kop") << 1 << "{1:F01INGBNL2AXXXX00001}" << ":20:x" << false;
    QTest::newRow("Rabobank") << 2 << ":940:" << ":20:x" << true;
    QTest::newRow("Rabobank zonder :940:") << 2 << ":20:940S" << ":25:x" << false;
    QTest::newRow("ABN begin") << 3 << "ABNANL2A" << "940" << true;
    QTest::newRow("ABN 7-14") << 3 << "{1:F01ABNANL2AXXX" << "x" << true;
    QTest::newRow("SNS") << 4 << "{1:F01SNSBNL2AXXXX" << "x" << true;
    QTest::newRow("C&E") << 5 << "0000 01CEBUNL2UXXXX" << "x" << true;
    QTest::newRow("Postbank") << 6 << "0000 01PSTBNL21XXXX" << "x" << true;
    QTest::newRow("Triodos tweede regel") << 7 << ":20:1" << ":25:TRIODOSBANK/0390123456" << true;
    QTest::newRow("Triodos eerste regel") << 7 << ":25:TRIODOSBANK/0390123456" << ":20:1" << false;
    QTest::newRow("Van Lanschot") << 8 << "0000 01FVLBNL22XXXX" << "x" << true;
    QTest::newRow("ASN") << 9 << "{1:F01ASNBNL21XXX" << "x" << true;
    QTest::newRow("KNAB") << 10 << "{1:F01KNABNL2HAXXX" << "x" << true;
    QTest::newRow("ING csv") << 31 << "\"Datum\",\"Naam / Omschrijving\"" << "\"20240101\",\"x\"" << true;
    QTest::newRow("ING csv oud") << 31 << "\"Datum\",\"Naam\"" << "\"01-01-2024\",\"x\"" << false;
    QTest::newRow("Rabobank csv") << 32 << "\"NL44RABO0123456789\",\"EUR\"" << "x" << true;
    QTest::newRow("Rabobank asc") << 62 << QString(QStringLiteral("0123456789EUR") + QString(111, u' ') + QStringLiteral("99"))
                                  << "x" << true;
    QTest::newRow("onbekende code") << 11 << ":940:" << ":20:x" << false;
}

void TstAfschriftInlezen::formaatPerCode()
{
    QFETCH(int, code);
    QFETCH(QString, regel1);
    QFETCH(QString, regel2);
    QFETCH(bool, past);
    Verbinding geen(QStringLiteral("geen"));
    BankafschriftenInlezen run(geen);
    run.Bankcode = code;
    run.setRegels({regel1, QStringLiteral("   "), regel2});
    QCOMPARE(run.FormaatControleren(), past);
    // One line: only Rabobank csv, which has no header, can be a whole file.
    run.setRegels({regel1});
    QCOMPARE(run.FormaatControleren(), past && code == 32);
}

void TstAfschriftInlezen::mt940Regels()
{
    BankafschriftenOpzet &fx = *m_fx;
    // A debit opening balance, a point as decimal separator, a reversal, a 28C number.
    const QString pad = fx.bestand(
        QStringLiteral("a.sta"),
        mt940(":940:", {":20:940A130101", ":25:0123456789", ":28C:00012/001", ":60F:D130101EUR1234.56",
                        ":61:1304010401RC1234,56NTRFNONREF", ":86:OMSCHRIJVING", ":62F:C130402EUR0,00"}));
    const Inleesuitslag u = lees(fx, pad, 2);
    QVERIFY2(u.gelukt, qPrintable(u.meldingen.join(u'\n')));
    QCOMPARE(opgeslagenAfschriften(fx), QStringList{"123456789|02-04-2013|00012/001|-1.234,56|0,00|1"});
    QCOMPARE(fx.afschriftWaarde("SELECT Afschriftnummer FROM Afschriften").toInt(), 12);
    QCOMPARE(fx.afschriftWaarde("SELECT AfschriftdatumVorig FROM Afschriften").toString(), QStringLiteral("2013-01-01"));
    QCOMPARE(fx.afschriftWaarde("SELECT RekeningnummerTekst FROM Afschriften").toString(), QStringLiteral("0123456789"));
    QCOMPARE(fx.afschriftWaarde("SELECT COALESCE(IBAN, '') FROM Afschriften").toString(), QString());
    QCOMPARE(regelveld(fx, "123456789|2013-04-02|1|Valutadatum"), QStringLiteral("2013-04-01"));
    QCOMPARE(regelveld(fx, "123456789|2013-04-02|1|DebetCredit"), QStringLiteral("C"));
    QCOMPARE(regelveld(fx, "123456789|2013-04-02|1|Bedrag"), QStringLiteral("1.234,56"));
    QCOMPARE(regelveld(fx, "123456789|2013-04-02|1|Transactietype"), QStringLiteral("NTRF"));

    // KNAB without "NL": read as the IBAN when that is valid.
    const QString knab = fx.bestand(QStringLiteral("k.sta"),
                                    mt940("{1:F01KNABNL2HAXXX0000000000}",
                                          {":20:X", ":25:68KNAB0123456789", ":28C:1/1", ":60F:C140507EUR0,",
                                           ":61:1405070507C5,NTRFNONREF", ":86:X", ":62F:C140508EUR5,", "-}"}));
    QVERIFY(lees(fx, knab, 10).gelukt);
    QCOMPARE(fx.afschriftWaarde("SELECT IBAN FROM Afschriften WHERE Rekeningnummer = 123456789 AND Afschriftdatum = "
                                "'2014-05-08'")
                 .toString(),
             QStringLiteral("NL68KNAB0123456789"));
}

void TstAfschriftInlezen::dubbeleAfschriften()
{
    BankafschriftenOpzet &fx = *m_fx;
    // Two statements of one account with one closing date: the second is reported, not stored.
    const QByteArray afschrift = ":20:X\r\n:25:517852257\r\n:28:%1/1\r\n:60F:C130101EUR10,00\r\n"
                                 ":61:1301020102D1,00N426NONREF\r\n:86:BEA\r\n:62F:C130102EUR9,00\r\n";
    const QString pad = fx.bestand(QStringLiteral("d.sta"), "ABNANL2A\r\n940\r\n" + QByteArray(afschrift).replace("%1", "7")
                                                               + QByteArray(afschrift).replace("%1", "8"));
    const Inleesuitslag u = lees(fx, pad, 3);
    QVERIFY(u.gelukt);
    QCOMPARE(opgeslagenAfschriften(fx), QStringList{"517852257|02-01-2013|7/1|10,00|9,00|1"});
    QCOMPARE(u.verslag.aanwezig.size(), 1);
    QCOMPARE(u.verslag.aanwezig[0].nummer, QStringLiteral("8/1"));
    QVERIFY(u.meldingen[0].contains(QStringLiteral("Reeds aanwezig, overgeslagen: 1\n   517852257  02-01-2013  8/1")));
}

void TstAfschriftInlezen::bestandGeweigerd_data()
{
    QTest::addColumn<QByteArray>("inhoud");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("melding");
    const QByteArray kop = "ABNANL2A\r\n940\r\n";
    const QByteArray goed = ":20:X\r\n:25:517852257\r\n:28:1/1\r\n:60F:C130101EUR10,00\r\n"
                            ":61:1301020102D1,00N426NONREF\r\n:86:BEA\r\n:62F:C130102EUR9,00\r\n";
    QTest::newRow("afgebroken in :61:") << kop + goed + ":20:Y\r\n:25:517852257\r\n:28:2/1\r\n:60F:C130102EUR9,00\r\n:61:13010"
                                        << 3 << "Fout in regel 10 van f.sta: bij dit afschrift ontbreekt de :62:-regel (eindsaldo)";
    QTest::newRow("zonder :25:") << kop + QByteArray(goed).replace(":25:517852257\r\n", "") << 3
                                 << "Fout in regel 3 van f.sta: bij dit afschrift ontbreekt de :25:-regel (rekeningnummer)";
    QTest::newRow("zonder :28:") << kop + QByteArray(goed).replace(":28:1/1\r\n", "") << 3
                                 << "Fout in regel 3 van f.sta: bij dit afschrift ontbreekt de :28:-regel (afschriftnummer)";
    QTest::newRow("zonder :60:") << kop + QByteArray(goed).replace(":60F:C130101EUR10,00\r\n", "") << 3
                                 << "Fout in regel 3 van f.sta: bij dit afschrift ontbreekt de :60:-regel (beginsaldo)";
    QTest::newRow("datum") << kop + QByteArray(goed).replace("C130101", "C131301") << 3
                           << "Fout in regel 6 van f.sta: '131301' is geen geldige datum";
    QTest::newRow("valutadatum") << kop + QByteArray(goed).replace(":61:130102", ":61:13X102") << 3
                                 << "Fout in regel 7 van f.sta: '13X102' is geen geldige datum";
    QTest::newRow("bedrag met punt en komma") << kop + QByteArray(goed).replace("D1,00N", "D1.001,00N") << 3
                                              << "Fout in regel 7 van f.sta: '1.001,00' is geen geldig bedrag";
    QTest::newRow("saldo met punt en komma") << kop + QByteArray(goed).replace("EUR10,00", "EUR1.010,00") << 3
                                             << "Fout in regel 6 van f.sta: '1.010,00' is geen geldig bedrag";
    QTest::newRow("één regel") << QByteArray(":940:\r\n") << 2 << "Fout in regel 1 van f.sta: het bestand heeft maar één regel";
    QTest::newRow("één regel, ING csv") << IngCsvKop << 31 << "Fout in regel 1 van f.sta: het bestand heeft maar één regel";
    QTest::newRow("één regel van een ander formaat, Rabobank csv")
        << QByteArray(ingCsvRegel("20240302", "KLANT A", "Bij", "121,00", "FACTUUR 2024-017")) << 32
        << "Bestandsformaat is niet correct: regel 1 van f.sta past niet bij bankcode 32";
    QTest::newRow("binair") << QByteArray("ABNANL2A\r\n940\r\n:20:") + QByteArray("\x01\x02\x00\xff", 4) << 3
                            << "Fout in regel 3 van f.sta: het bestand is geen tekstbestand (teken 1)";
    QTest::newRow("verkeerde code") << kop + goed << 7
                                    << "Bestandsformaat is niet correct: regel 2 van f.sta past niet bij bankcode 07";
    const QString a = QStringLiteral("0517852257EUR") + QString(10, u' ') + u'2' + QString(100, u' ') + QStringLiteral("99");
    QTest::newRow("asc zonder B-regel") << (QByteArray("0517852257EUR") + QByteArray(111, ' ') + "99\r\n" + a.toLatin1()) << 62
                                        << "Fout in regel 2 van f.sta: het record heeft geen B-regel";
}

void TstAfschriftInlezen::bestandGeweigerd()
{
    QFETCH(QByteArray, inhoud);
    QFETCH(int, code);
    QFETCH(QString, melding);
    BankafschriftenOpzet &fx = *m_fx;
    const QString oudeMap = fx.waarde("SELECT COALESCE(DirectoryBankafschriften, '') FROM Controlebestand").toString();
    const QString pad = fx.bestand(QStringLiteral("f.sta"), inhoud);
    const Inleesuitslag u = lees(fx, pad, code);
    QVERIFY(!u.gelukt);
    QCOMPARE(u.meldingen, QStringList{melding});
    QCOMPARE(fx.aantalAfschriften(), 0);
    QCOMPARE(fx.aantalRegels(), 0);
    // The folder is remembered only after a commit; the cause is logged.
    QCOMPARE(fx.waarde("SELECT COALESCE(DirectoryBankafschriften, '') FROM Controlebestand").toString(), oudeMap);
    QVERIFY(fx.logboek().join(QString()).contains(QStringLiteral("Inlezen afschriften afgebroken")));
}

void TstAfschriftInlezen::omschrijving_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("regel20");
    QTest::addColumn<bool>("vlag"); // structured Rabobank / ING "AB" file
    QTest::addColumn<QString>("blok");
    QTest::addColumn<QString>("type");
    // counter number | counter text | name | IBAN | payment reference | description 1 | description 2
    QTest::addColumn<QString>("velden");

    QTest::newRow("ING a oud nummer") << 1 << ":20:MPBZ" << false << ":86:0123456789 KLANT A" << "GT"
                                      << "123456789|0123456789|KLANT A|||0123456789 KLANT A|";
    QTest::newRow("ING a KN: naam") << 1 << ":20:MPBZ" << false << ":86:0111111111 KN: BETALING\nTWEEDE REGEL" << "GT"
                                    << "0|0111111111|TWEEDE REGEL|||0111111111 KN: BETALING|TWEEDE REGEL";
    QTest::newRow("ING a IBAN") << 1 << ":20:MPBZ" << false
                                << ":86:NL91ABNA0417164300" + QString(10, u' ') + "KLANT B" << "GT"
                                << "417164300|NL91ABNA0417164300|KLANT B|NL91ABNA0417164300||NL91ABNA0417164300"
                                       + QString(10, u' ') + "KLANT B|";
    QTest::newRow("ING a Europese Incasso") << 1 << ":20:MPBZ" << false
                                            << ":86:Europese Incasso NL20INGB0001234567" + QString(10, u' ') + "KLANT C" << "IC"
                                            << "1234567|NL20INGB0001234567|KLANT C|NL20INGB0001234567||Europese Incasso NL20INGB0001234567"
                                                   + QString(10, u' ') + "KLANT C|";
    QTest::newRow("ING a betalingskenmerk") << 1 << ":20:MPBZ" << false << ":86:P001234567 KLANT\nBETALINGSKENM. 1234567890123456789"
                                            << "GT" << "1234567|P001234567|KLANT||1234567890123456|P001234567 KLANT|BETALINGSKENM. 1234567890123456789";
    QTest::newRow("ING b CNTP") << 1 << ":20:X" << true
                                << ":86:/CNTP/NL91ABNA0417164300/ABNANL2A/KLANT D/AMSTERDAM/\n/REMI/FACTUUR 12" << "TRF"
                                << "417164300|NL91ABNA0417164300|KLANT D|NL91ABNA0417164300||/CNTP/NL91ABNA0417164300/ABNANL2A/KLANT D/AMSTERDAM/|/REMI/FACTUUR 12";
    QTest::newRow("ING c BENM") << 1 << ":20:X" << false << ":86:/BENM/NL91ABNA0417164300/ABNANL2A/KLANT E/X/" << "TRF"
                                << "417164300|NL91ABNA0417164300|KLANT E|NL91ABNA0417164300||/BENM/NL91ABNA0417164300/ABNANL2A/KLANT E/X/|";
    QTest::newRow("ING c ORDP oud nummer") << 1 << ":20:X" << false << ":86:/ORDP/1234567/INGBNL2A/KLANT F/" << "TRF"
                                           << "1234567|1234567|KLANT F|||/ORDP/1234567/INGBNL2A/KLANT F/|";
    QTest::newRow("ING d") << 1 << ":20:INGEB" << false << ":86:P000001234 WINKEL\n:86:TWEEDE\nDERDE" << "GT"
                           << "1234|P000001234|WINKEL|||P000001234 WINKEL|TWEEDE";
    QTest::newRow("Rabobank gestructureerd") << 2 << ":20:940S1" << true
                                             << "NL91ABNA0417164300\n:86:/EREF/X/BENM//NAME/KLANT G/REMI/\n:86:TWEEDE\n:86:DERDE"
                                             << "N102"
                                             << "417164300|NL91ABNA0417164300|KLANT G|NL91ABNA0417164300||/EREF/X/BENM//NAME/KLANT G/REMI/|TWEEDE";
    QTest::newRow("Rabobank kenmerk op zijn regel") << 2 << ":20:940A1" << false
                                                    << ":86:BETALINGSKENM.  123456789\n:86:FACTUUR" << "N060"
                                                    << "0||||123456789|BETALINGSKENM.  123456789|FACTUUR";
    QTest::newRow("ABN TRTP") << 3 << ":20:ABN" << false
                              << ":86:/TRTP/SEPA OVERBOEKING/IBAN/NL91ABNA0417164300/BIC/ABNANL2A/NAME/KLANT A/REMI/FACTUUR" << "N658"
                              << "417164300|NL91ABNA0417164300|KLANT A|NL91ABNA0417164300||/TRTP/SEPA OVERBOEKING/IBAN/NL91ABNA0417164300/BIC/ABNANL2A/NAME/|";
    QTest::newRow("ABN NAAM:") << 3 << ":20:ABN" << false
                               << ":86:SEPA OVERBOEKING                 IBAN: NL91ABNA0417164300\nBIC: ABNANL2A                    NAAM: KLANT H\nOMSCHRIJVING: FACTUUR 1"
                               << "N658"
                               << "417164300|NL91ABNA0417164300|KLANT H|NL91ABNA0417164300||SEPA OVERBOEKING                 IBAN: NL91ABNA0417164300|BIC: ABNANL2A                    NAAM: KLANT H";
    QTest::newRow("ABN giro") << 3 << ":20:ABN" << false << ":86:GIRO   428428 KPN - DIGITENNE    BETALINGSKENM.  000000042188659\n5314606715"
                              << "N192" << "428428|GIRO   428428|KPN - DIGITENNE||000000042188659|GIRO   428428 KPN - DIGITENNE    BETALINGSKENM.  000000042188659|5314606715";
    QTest::newRow("ABN elfproef") << 3 << ":20:ABN" << false << ":86:98.76.54.321" + QString(20, u' ') + "NAAM" << "N426"
                                  << "0|98.76.54.321|NAAM|||98.76.54.321" + QString(20, u' ') + "NAAM|";
    QTest::newRow("SNS IBAN") << 4 << ":20:0" << false << ":86:NL91ABNA0417164300 KLANT I" << "IOB"
                              << "417164300|NL91ABNA0417164300|KLANT I|NL91ABNA0417164300||NL91ABNA0417164300 KLANT I|";
    QTest::newRow("SNS kenmerk hoofdletters") << 4 << ":20:0" << false << ":86:0417164300 KLANT\nBetalingskenm.  ABC" << "IOB"
                                              << "417164300|0417164300|KLANT||ABC|0417164300 KLANT|Betalingskenm.  ABC";
    QTest::newRow("C&E giro") << 5 << ":20:0" << false << ":86:P1234567   KLANT J" << "X"
                              << "1234567|P1234567|KLANT J|||P1234567   KLANT J|";
    QTest::newRow("Postbank NBA") << 6 << ":20:0" << false << ":86:0001234567 00000000KLANT K" << "NBA"
                                  << "1234567|0001234567|KLANT K|||0001234567 00000000KLANT K|";
    QTest::newRow("Postbank") << 6 << ":20:0" << false << ":86:0001234567 KLANT K" << "GT"
                              << "1234567|0001234567|KLANT K|||0001234567 KLANT K|";
    QTest::newRow("Triodos") << 7 << ":20:0" << false << ":86:000>100417164300\n>20KLANT A>21MEER\n>30>BETALINGSKENM. 123" << "000"
                             << "417164300|0417164300|KLANT A||123|0417164300|KLANT A>21MEER";
    QTest::newRow("Van Lanschot TRTP") << 8 << ":20:0" << false << ":86:/TRTP/SEPA/IBAN/NL91ABNA0417164300/NAME/KLANT L/" << "X"
                                       << "417164300|NL91ABNA0417164300|KLANT L|NL91ABNA0417164300||/TRTP/SEPA/IBAN/NL91ABNA0417164300/NAME/KLANT L/|";
    QTest::newRow("Van Lanschot oud") << 8 << ":20:0" << false << ":86:0417164300 KLANT M" << "X"
                                      << "417164300|0417164300 K|KLANT M|||0417164300 KLANT M|";
    QTest::newRow("KNAB") << 10 << ":20:0" << false << ":86:X/IBAN/DE89370400440532013000/NAME/FIRMA/" << "NTRF"
                          << "44053201|DE89370400440532013000|FIRMA|DE89370400440532013000||X/IBAN/DE89370400440532013000/NAME/FIRMA/|";
}

void TstAfschriftInlezen::omschrijving()
{
    QFETCH(int, code);
    QFETCH(QString, regel20);
    QFETCH(bool, vlag);
    QFETCH(QString, blok);
    QFETCH(QString, type);
    QFETCH(QString, velden);
    QStringList regels{QStringLiteral(":61:1301010101D1,00NTRF")};
    regels << blok.split(u'\n');
    Mt940Bestand b;
    b.regels = &regels;
    b.bankcode = code;
    b.gestructureerd = code == 2 && vlag;
    b.ingVariant = code == 1 && vlag;
    b.eersteRegel20 = regel20;
    const OmschrijvingVelden v = OmschrijvingOntleden(b, 1, int(regels.size()) - 1, type);
    const QString uit = QStringList{QString::number(v.Tegenrekening), v.TegenrekeningTekst, v.TegenrekeningNaam,
                                    v.TegenrekeningIBAN, v.Betalingskenmerk, v.Omschrijving[0], v.Omschrijving[1]}
                            .join(u'|');
    QCOMPARE(uit, velden);
}

void TstAfschriftInlezen::csvSplitsen_data()
{
    QTest::addColumn<QString>("regel");
    QTest::addColumn<QStringList>("velden");
    QTest::newRow("komma tussen aanhalingstekens") << "\"a\",\"b,c\",\"d\"" << QStringList{"a", "b,c", "d"};
    QTest::newRow("leeg veld") << "\"a\",,\"c\"" << QStringList{"a", "", "c"};
    // The quotes go before the blanks: a quote after a blank stays.
    QTest::newRow("blanks") << "\"  a  \", b ,  \"c\",\"\"  " << QStringList{"a", "b", "\"c\"", ""};
    QTest::newRow("eindigt op komma") << "\"a\",\"b\"," << QStringList{"a", "b"};
    QTest::newRow("dollar scheidt niet") << "\"a$b\",c" << QStringList{"a$b", "c"};
    // Inside quotes a quote is written twice.
    QTest::newRow("dubbel aanhalingsteken") << "\"a\",\"\"\"spoed\"\"\",\"x\"\"y, z\"" << QStringList{"a", "\"spoed\"", "x\"y, z"};
}

void TstAfschriftInlezen::csvSplitsen()
{
    QFETCH(QString, regel);
    QFETCH(QStringList, velden);
    const QStringList uit = CsvRegelSplitsen(regel);
    QCOMPARE(uit.size(), 50);
    QCOMPARE(uit.mid(0, velden.size()), velden);
    for (int i = int(velden.size()); i < 50; ++i)
        QVERIFY(uit[i].isEmpty());
}

void TstAfschriftInlezen::ingCsv()
{
    BankafschriftenOpzet &fx = *m_fx;
    const QByteArray kop = "\"Datum\",\"Naam / Omschrijving\",\"Rekening\",\"Tegenrekening\",\"Code\",\"Af Bij\",\"Bedrag (EUR)\","
                           "\"MutatieSoort\",\"Mededelingen\"\r\n";
    const QString lang = QString(65, u'A') + QString(65, u'B') + QStringLiteral("CCCCCCCCCC");
    QByteArray b = kop;
    b += "\"20240302\",\"Klant A\",\"NL20INGB0001234567\",\"NL91ABNA0417164300\",\"GT\",\"Bij\",\"1.234,56\",\"x\",\""
         + lang.toLatin1() + "\"\r\n";
    b += "\"20240302\",\"Klant B\",\"NL20INGB0001234567\",\"DE89370400440532013000\",\"GT\",\"Af\",\"10,00\",\"x\",\"\"\r\n";
    b += "\"20240302\",\"Klant C\",\"NL20INGB0001234567\",\"NL00ABNA0417164300\",\"GT\",\"Af\",\"5,00\",\"x\",\"\"\r\n";
    b += "\"20240301\",\"Klant D\",\"NL20INGB0001234567\",\"1234567\",\"BA\",\"Af\",\"2,00\",\"x\",\"\"\r\n";
    b += "\"20240301\",\"Klant E\",\"NL20INGB0001234567\",\"\",\"BA\",\"Af\",\"3,00\",\"x\",\"\"\r\n";
    b += "\"20240301\";\"Klant F\";\"NL20INGB0001234567\"\r\n";                                  // another layout
    b += "\"20240301\",\"Klant \"G\",\"NL20INGB0001234567\"\r\n";                                // quote left open
    b += "\"20240301\",\"Klant H\",\"NL00INGB0001234567\",\"\",\"BA\",\"Af\",\"3,00\",\"x\",\"\"\r\n"; // own account invalid
    b += "\"20240302\",\"Klant I\",\"NL20INGB0001234567\",\"\",\"BA\",\"Af\",\"1,00\",\"x\",\"\"\r\n";  // its day comes back
    const Inleesuitslag u = lees(fx, fx.bestand(QStringLiteral("ing.csv"), b), 31);
    QVERIFY2(u.gelukt, qPrintable(u.meldingen.join(u'\n')));
    QCOMPARE(opgeslagenAfschriften(fx), (QStringList{"1234567|01-03-2024||0,00|0,00|2", "1234567|02-03-2024||0,00|0,00|4"}));
    const auto veld = [&fx](const char *sleutel) { return regelveld(fx, QString::fromLatin1(sleutel)); };
    QCOMPARE(veld("1234567|2024-03-02|1|Bedrag"), QStringLiteral("1.234,56"));
    QCOMPARE(veld("1234567|2024-03-02|1|DebetCredit"), QStringLiteral("C"));
    QCOMPARE(veld("1234567|2024-03-02|1|TegenrekeningIBAN"), QStringLiteral("NL91ABNA0417164300"));
    QCOMPARE(veld("1234567|2024-03-02|1|Tegenrekening"), QStringLiteral("417164300"));
    QCOMPARE(veld("1234567|2024-03-02|1|Omschrijving1"), QString(65, u'A'));
    QCOMPARE(veld("1234567|2024-03-02|1|Omschrijving2"), QString(65, u'B'));
    QCOMPARE(veld("1234567|2024-03-02|1|Omschrijving3"), QStringLiteral("CCCCCCCCCC"));
    QCOMPARE(veld("1234567|2024-03-02|2|DebetCredit"), QStringLiteral("D"));
    QCOMPARE(veld("1234567|2024-03-02|2|TegenrekeningIBAN"), QStringLiteral("DE89370400440532013000"));
    QCOMPARE(veld("1234567|2024-03-02|2|Tegenrekening"), QStringLiteral("0"));
    QCOMPARE(veld("1234567|2024-03-02|3|TegenrekeningIBAN"), QString());
    QCOMPARE(veld("1234567|2024-03-02|3|Tegenrekening"), QStringLiteral("0"));
    QCOMPARE(veld("1234567|2024-03-01|1|Tegenrekening"), QStringLiteral("1234567"));
    QCOMPARE(veld("1234567|2024-03-01|1|Transactietype"), QStringLiteral("BA"));
    QCOMPARE(fx.afschriftWaarde("SELECT IBAN FROM Afschriften WHERE Afschriftdatum = '2024-03-01'").toString(),
             QStringLiteral("NL20INGB0001234567"));
    QCOMPARE(u.verslag.regels(InleesVerslag::Regel::Reden::Overgeslagen),
             (QStringList{"regel 7: ';' als scheidingsteken", "regel 8: aanhalingsteken niet gesloten",
                          "regel 9: geen bruikbaar rekeningnummer 'NL00INGB0001234567'"}));
    // The day that comes back later in the file belongs to its statement.
    QCOMPARE(veld("1234567|2024-03-02|4|TegenrekeningNaam"), QStringLiteral("Klant I"));
    QVERIFY(u.verslag.aanwezig.isEmpty());
    QVERIFY(u.meldingen[0].contains(QStringLiteral("Regels overgeslagen: 3")));
}

void TstAfschriftInlezen::rabobankCsv()
{
    BankafschriftenOpzet &fx = *m_fx;
    QByteArray b;
    b += "\"NL44RABO0123456789\",\"EUR\",\"20240305\",\"D\",\"1234.56\",\"NL91ABNA0417164300\",\"KLANT A\",\"20240306\","
         "\"ba\",\"\",\"OMS1\",\"OMS2\",\"OMS3\",\"OMS4\",\"OMS5\",\"OMS6\",\"E2E\",\"ID\",\"MANDAAT\"\r\n";
    b += "\"NL44RABO0123456789\",\"EUR\",\"20240305\",\"X\",\"1.00\",\"\",\"KLANT B\",\"20240306\"" + QByteArray(11, ',') + "\"\"\r\n";
    const Inleesuitslag u = lees(fx, fx.bestand(QStringLiteral("r.csv"), b), 32);
    QVERIFY2(u.gelukt, qPrintable(u.meldingen.join(u'\n')));
    // The first line is a transaction, not a header.
    QCOMPARE(opgeslagenAfschriften(fx), QStringList{"123456789|06-03-2024||0,00|0,00|1"});
    const auto veld = [&fx](const char *v) { return regelveld(fx, QStringLiteral("123456789|2024-03-06|1|") + QString::fromLatin1(v)); };
    QCOMPARE(veld("Bedrag"), QStringLiteral("1.234,56"));
    QCOMPARE(veld("DebetCredit"), QStringLiteral("D"));
    QCOMPARE(veld("Valutadatum"), QStringLiteral("2024-03-05"));
    QCOMPARE(veld("Transactietype"), QStringLiteral("ba"));
    QCOMPARE(veld("Omschrijving6"), QStringLiteral("OMS6"));
    QCOMPARE(veld("SCT_Kenmerk"), QStringLiteral("E2E"));
    QCOMPARE(veld("SCT_Tegenrekeninghouder"), QStringLiteral("ID"));
    QCOMPARE(veld("SDD_Mandaat"), QStringLiteral("MANDAAT"));
    QCOMPARE(u.verslag.regels(InleesVerslag::Regel::Reden::Overgeslagen), QStringList{"regel 2: 'X' is geen D of C"});
}

void TstAfschriftInlezen::rabobankAsc()
{
    // Fixed width: A with the amounts, B with two descriptions and the count of C lines.
    const auto a = [](const char *tegen, const char *naam, const char *centen, char dc, const char *datum) {
        QString r = QStringLiteral("0123456789EUR") + QString(10, u' ') + u'2' + QString(14, u' ');
        r += QString::fromLatin1(tegen).leftJustified(10) + QString::fromLatin1(naam).leftJustified(24) + u' '
            + QString::fromLatin1(centen) + QChar::fromLatin1(dc) + QString::fromLatin1(datum) + QStringLiteral("240301001700000")
            + QStringLiteral("KENMERK 123").leftJustified(16) + QStringLiteral("99");
        return r;
    };
    const auto bRegel = [](const char *o1, const char *o2, char n) {
        return QString(56, u' ') + QString::fromLatin1(o1).leftJustified(32) + QString::fromLatin1(o2).leftJustified(32)
            + QChar::fromLatin1(n);
    };
    const auto cRegel = [](const char *o3, const char *o4, const char *o5) {
        return QString(24, u' ') + QString::fromLatin1(o3).leftJustified(32) + QString::fromLatin1(o4).leftJustified(32)
            + QString::fromLatin1(o5).leftJustified(32);
    };
    QStringList regels{a("P0012345", "KLANT A", "0000000012345", 'D', "240302"), bRegel("EEN", "TWEE", '2'),
                       cRegel("DRIE", "VIER", "VIJF"), cRegel("ZES", "", ""),
                       a("0417164300", "KLANT B", "0000000000100", 'C', "240302"), bRegel("B1", "B2", '0')};
    QCOMPARE(regels[0].mid(10, 3), QStringLiteral("EUR"));
    QCOMPARE(regels[0].mid(124, 2), QStringLiteral("99"));
    BankafschriftenOpzet &fx = *m_fx;
    const Inleesuitslag u = lees(fx, fx.bestand(QStringLiteral("r.asc"), regels.join(QStringLiteral("\r\n")).toLatin1()), 62);
    QVERIFY2(u.gelukt, qPrintable(u.meldingen.join(u'\n')));
    QCOMPARE(opgeslagenAfschriften(fx), QStringList{"123456789|02-03-2024|0017|0,00|0,00|2"});
    const auto veld = [&fx](int regel, const char *v) {
        return regelveld(fx, QStringLiteral("123456789|2024-03-02|%1|").arg(regel) + QString::fromLatin1(v));
    };
    QCOMPARE(veld(1, "Bedrag"), QStringLiteral("123,45"));
    QCOMPARE(veld(1, "Tegenrekening"), QStringLiteral("12345"));
    QCOMPARE(veld(1, "TegenrekeningNaam"), QStringLiteral("KLANT A                 "));
    QCOMPARE(veld(1, "Valutadatum"), QStringLiteral("2024-03-01"));
    QCOMPARE(veld(1, "Betalingskenmerk"), QStringLiteral("KENMERK 123"));
    QCOMPARE(veld(1, "Omschrijving5"), QStringLiteral("VIJF"));
    QCOMPARE(veld(1, "Omschrijving6"), QStringLiteral("ZES"));
    QCOMPARE(veld(2, "Tegenrekening"), QStringLiteral("417164300"));
    QCOMPARE(veld(2, "DebetCredit"), QStringLiteral("C"));
    QCOMPARE(veld(2, "Omschrijving2"), QStringLiteral("B2"));
    // A record without further lines has no third to sixth description.
    QCOMPARE(veld(2, "Omschrijving3"), QString());
    QCOMPARE(veld(2, "Omschrijving6"), QString());
    QCOMPARE(fx.afschriftWaarde("SELECT Afschriftnummer FROM Afschriften").toInt(), 17);
}

void TstAfschriftInlezen::leesbareTekst()
{
    // UTF-8 with a byte-order mark is read as UTF-8; other bytes above 127 as Windows-1252.
    QCOMPARE(AfschriftBestandRegels(QByteArray("\xEF\xBB\xBFZo\xC3\xAB\r\nB")), (QStringList{"Zoë", "B"}));
    QCOMPARE(AfschriftBestandRegels(QByteArray("Zo\xEB \x80\rB\nC")), (QStringList{"Zoë €", "B", "C"}));
    // Blank lines are not kept; the line numbers of the file are.
    BankafschriftenOpzet &fx = *m_fx;
    BankafschriftenInlezen run(fx.afschriften());
    run.setRegels({QStringLiteral(":940:"), QStringLiteral("   "), QString(), QStringLiteral(":20:X")});
    QCOMPARE(run.regels(), (QStringList{":940:", ":20:X"}));
}

void TstAfschriftInlezen::directoryNaCommit()
{
    BankafschriftenOpzet &fx = *m_fx;
    const QString pad = fx.bestand(QStringLiteral("sub/a.sta"), abnBestand({":61:1301020102D10,00N426NONREF", ":86:BEA"}));
    const Inleesuitslag u = lees(fx, pad, 3);
    QVERIFY(u.gelukt);
    QCOMPARE(fx.waarde("SELECT DirectoryBankafschriften FROM Controlebestand").toString(), fx.map() + QStringLiteral("/sub"));
    QVERIFY(u.meldingen[0].startsWith(QStringLiteral("Inlezen gereed: 1 afschrift(en) met 1 regel(s) opgeslagen")));
}

void TstAfschriftInlezen::eindeBestandsteken()
{
    // An older Rabobank export ends each statement with character 26; joined by a copy,
    // the second statement's ":20:" line begins with it.
    BankafschriftenOpzet &fx = *m_fx;
    const QByteArray inhoud = LeesBestand(Geval(QStringLiteral("rabobank-eof.sta")));
    QCOMPARE(inhoud.count('\x1a'), 2);
    const Inleesuitslag u = lees(fx, Geval(QStringLiteral("rabobank-eof.sta")), 2);
    QVERIFY2(u.gelukt, qPrintable(u.meldingen.join(u'\n')));
    QCOMPARE(opgeslagenAfschriften(fx), (QStringList{"307633921|31-01-2024|00000/00|1.000,00|900,00|1",
                                                     "307633921|01-02-2024|00000/00|900,00|1.150,00|1"}));
    QCOMPARE(regelveld(fx, "307633921|2024-02-01|1|TegenrekeningNaam"), QStringLiteral("T-MOBILE NETHERLANDS BV"));
    QVERIFY(u.verslag.teltNietOp.isEmpty());

    // The same in a csv file; another control character still means no text file.
    QByteArray csv = "\"Datum\",\"Naam / Omschrijving\",\"Rekening\",\"Tegenrekening\",\"Code\",\"Af Bij\",\"Bedrag (EUR)\","
                     "\"MutatieSoort\",\"Mededelingen\"\r\n\"20240302\",\"Klant\",\"NL20INGB0001234567\",\"\",\"BA\",\"Af\","
                     "\"1,00\",\"x\",\"\"\r\n";
    QVERIFY(lees(fx, fx.bestand(QStringLiteral("eof.csv"), csv + '\x1a'), 31).gelukt);
    QCOMPARE(fx.aantalRegels(), 3);
    const Inleesuitslag stuur = lees(fx, fx.bestand(QStringLiteral("stuur.csv"), csv + '\x1b'), 31);
    QVERIFY(!stuur.gelukt);
    QCOMPARE(stuur.meldingen, QStringList{"Fout in regel 3 van stuur.csv: het bestand is geen tekstbestand (teken 27)"});
}

void TstAfschriftInlezen::bedragBereik_data()
{
    // Every reader of statement amounts with the largest amount the money type holds
    // and one beyond; MT940 balances also with the smallest.
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("inhoud");
    QTest::addColumn<QString>("sql");     // what the stored statement must give
    QTest::addColumn<qlonglong>("waarde"); // raw ten-thousandths
    QTest::addColumn<QString>("melding"); // the refusal, or the line passed over
    const QByteArray max = "922337203685477,5807";
    const QByteArray voorbij = "922337203685477,5808";
    const QString bedrag = QStringLiteral("SELECT Bedrag FROM AfschriftenRegels");
    const QString begin = QStringLiteral("SELECT Beginsaldo FROM Afschriften");
    const QString eind = QStringLiteral("SELECT Eindsaldo FROM Afschriften");
    const auto abn = [](const QByteArray &begin, const QByteArray &regel, const QByteArray &eind) {
        return abnBestand({":61:1301020102" + regel + "N426NONREF", ":86:BEA"}, ":60F:" + begin, ":62F:" + eind);
    };
    QTest::newRow("mt940 grootste") << 3 << abn("C130101EUR0,00", "D" + max, "D130102EUR" + max) << bedrag
                                    << qlonglong(Currency::max().raw()) << QString();
    QTest::newRow("mt940 voorbij") << 3 << abn("C130101EUR0,00", "D" + voorbij, "D130102EUR" + max) << bedrag << 0LL
                                   << "Fout in regel 8 van f.sta: '922337203685477,5808' is geen geldig bedrag";
    QTest::newRow("mt940 vijftien cijfers") << 3 << abn("C130101EUR0,00", "D999999999999999", "C130102EUR0,00") << bedrag << 0LL
                                            << "Fout in regel 8 van f.sta: '999999999999999' is geen geldig bedrag";
    QTest::newRow("beginsaldo kleinste") << 3 << abn("D130101EUR" + max, "C1,00", "D130102EUR922337203685476,5807") << begin
                                         << qlonglong(Currency::min().raw()) << QString();
    QTest::newRow("beginsaldo voorbij") << 3 << abn("D130101EUR" + voorbij, "C1,00", "C130102EUR0,00") << begin << 0LL
                                        << "Fout in regel 7 van f.sta: '922337203685477,5808' is geen geldig bedrag";
    QTest::newRow("eindsaldo grootste") << 3 << abn("C130101EUR922337203685476,5807", "C1,00", "C130102EUR" + max) << eind
                                        << qlonglong(Currency::max().raw()) << QString();
    QTest::newRow("eindsaldo vijftien cijfers") << 3 << abn("C130101EUR0,00", "C1,00", "C130102EUR999999999999999") << eind << 0LL
                                                << "Fout in regel 10 van f.sta: '999999999999999' is geen geldig bedrag";

    const auto ing = [](const QByteArray &bedrag) {
        return "\"Datum\",\"Naam / Omschrijving\",\"Rekening\",\"Tegenrekening\",\"Code\",\"Af Bij\",\"Bedrag (EUR)\","
               "\"MutatieSoort\",\"Mededelingen\"\r\n\"20240302\",\"Klant\",\"NL20INGB0001234567\",\"\",\"BA\",\"Af\",\""
            + bedrag + "\",\"x\",\"\"\r\n";
    };
    QTest::newRow("ING csv grootste") << 31 << ing("922.337.203.685.477,5807") << bedrag << qlonglong(Currency::max().raw())
                                      << QString();
    QTest::newRow("ING csv voorbij") << 31 << ing("922.337.203.685.477,5808") << bedrag << 0LL
                                     << "regel 2: bedrag '922.337.203.685.477,5808' is niet te lezen";
    // A file needs two lines; the second has no usable own account.
    const auto rabo = [](const QByteArray &bedrag) {
        const QByteArray rest = QByteArray(10, ',') + "\"\"\r\n"; // the 19 fields of the layout
        return "\"NL44RABO0123456789\",\"EUR\",\"20240305\",\"D\",\"" + bedrag + "\",\"\",\"KLANT\",\"20240306\"," + rest
            + "\"NL00RABO0123456789\",\"EUR\",\"20240305\",\"D\",\"1.00\",\"\",\"KLANT\",\"20240306\"," + rest;
    };
    QTest::newRow("Rabobank csv grootste") << 32 << rabo("922337203685477.5807") << bedrag << qlonglong(Currency::max().raw())
                                           << QString();
    QTest::newRow("Rabobank csv voorbij") << 32 << rabo("922337203685477.5808") << bedrag << 0LL
                                          << "regel 1: bedrag '922337203685477.5808' is niet te lezen";
    // The asc record holds 13 digits of cents: its largest amount is read exactly.
    QString asc = QStringLiteral("0123456789EUR") + QString(10, u' ') + u'2' + QString(14, u' ') + QString(35, u' ')
        + QStringLiteral("9999999999999D240302240301001700000") + QString(16, u' ') + QStringLiteral("99\r\n")
        + QString(120, u' ') + QStringLiteral("0\r\n");
    QTest::newRow("asc grootste") << 62 << asc.toLatin1() << bedrag << 999999999999900LL << QString();
}

void TstAfschriftInlezen::bedragBereik()
{
    QFETCH(int, code);
    QFETCH(QByteArray, inhoud);
    QFETCH(QString, sql);
    QFETCH(qlonglong, waarde);
    QFETCH(QString, melding);
    BankafschriftenOpzet &fx = *m_fx;
    const Inleesuitslag u = lees(fx, fx.bestand(QStringLiteral("f.sta"), inhoud), code);
    if (melding.startsWith(QLatin1String("Fout in regel"))) {
        QVERIFY(!u.gelukt);
        QCOMPARE(u.meldingen, QStringList{melding});
        QCOMPARE(fx.aantalAfschriften(), 0);
        return;
    }
    QVERIFY2(u.gelukt, qPrintable(u.meldingen.join(u'\n')));
    if (!melding.isEmpty()) {
        const QStringList overgeslagen = u.verslag.regels(InleesVerslag::Regel::Reden::Overgeslagen);
        QVERIFY2(overgeslagen.contains(melding), qPrintable(overgeslagen.join(u'\n')));
        QCOMPARE(fx.aantalRegels(), 0);
        return;
    }
    QCOMPARE(fx.afschriftWaarde(sql).toLongLong(), waarde);
}

void TstAfschriftInlezen::vervolgAfschrift_data()
{
    // Files read one after the other, each under its code (one code: all under it; a
    // file "" marks every stored statement as taken over into the journal); then what
    // is stored, and what the last report says.
    QTest::addColumn<QList<int>>("code");
    QTest::addColumn<QList<QByteArray>>("bestanden");
    QTest::addColumn<QStringList>("afschriften");
    QTest::addColumn<QStringList>("verslag");
    QTest::addColumn<QStringList>("velden"); // "rekening|yyyy-mm-dd|regel|veld=waarde" of the stored lines

    const QByteArray paginas = LeesBestand(Geval(QStringLiteral("ing-twee-paginas.sta")));
    const qsizetype tweede = paginas.indexOf(":20:P240201000000002");
    const QByteArray kop = paginas.left(paginas.indexOf(":20:"));
    const QByteArray pagina1 = paginas.left(tweede);
    const QByteArray pagina2 = kop + paginas.mid(tweede);
    const QString beide = QStringLiteral("1234567|01-02-2024|00012/001|1.000,00|890,00|2");
    // The pages of one file are one export of the day.
    QTest::newRow("twee pagina's in een bestand")
        << QList<int>{1} << QList<QByteArray>{paginas} << QStringList{beide}
        << QStringList{"Inlezen gereed: 1 afschrift(en) met 2 regel(s) opgeslagen", "   1234567  01-02-2024  00012/001  (2 regels)"}
        << QStringList{};
    QTest::newRow("twee pagina's in twee bestanden") << QList<int>{1} << QList<QByteArray>{pagina1, pagina2} << QStringList{beide}
                                                     << QStringList{"   1234567  01-02-2024  00012/002  (1 regels)"} << QStringList{};
    QTest::newRow("nogmaals gelezen") << QList<int>{1} << QList<QByteArray>{paginas, pagina2, paginas} << QStringList{beide}
                                      << QStringList{"Er zijn geen nieuwe afschriften ingelezen", "Reeds aanwezig, overgeslagen: 1"} << QStringList{};
    QTest::newRow("tweede pagina na overname") << QList<int>{1} << QList<QByteArray>{pagina1, QByteArray(), pagina2}
                                               << QStringList{"1234567|01-02-2024|00012/001|1.000,00|900,00|1"}
                                               << QStringList{"Er zijn geen nieuwe afschriften ingelezen",
                                                              "Regels van een afschrift dat al is overgenomen in het journaal, "
                                                              "niet opgeslagen: 1",
                                                              "   1234567  01-02-2024  00012/002: 01-02-2024 D 10,00 VERHUURDER BV (regel 8)"} << QStringList{};

    // Page 3 read first, then page 1, which cannot join it and is named; page 2 then comes
    // before page 3. Page 1 read again would now fit before page 2, but it stays named: the
    // bookkeeper was told to book it by hand.
    const auto genummerd = [](const QByteArray &nummer, const QByteArray &begin, const QByteArray &bedrag,
                              const QByteArray &eind) {
        return mt940("0000 01INGBNL2AXXXX00001",
                     {"0000 01INGBNL2AXXXX00001", ":20:P24020100000000" + nummer.right(1), ":25:NL20INGB0001234567EUR",
                      ":28C:" + nummer, begin, ":61:2402010201D" + bedrag + "NTRFNONREF",
                      ":86:/CNTP/NL91ABNA0417164300/ABNANL2A/VERHUURDER BV/AMSTERDAM/", eind, "-XXX"});
    };
    const QByteArray gPagina1 = genummerd("00012/001", ":60F:C240131EUR1000,00", "10,00", ":62M:C240201EUR990,00");
    const QByteArray gPagina2 = genummerd("00012/002", ":60M:C240201EUR990,00", "20,00", ":62M:C240201EUR970,00");
    const QByteArray gPagina3 = genummerd("00012/003", ":60M:C240201EUR970,00", "30,00", ":62F:C240201EUR940,00");
    QTest::newRow("genoemde pagina blijft genoemd")
        << QList<int>{1} << QList<QByteArray>{gPagina3, gPagina1, gPagina2, gPagina1}
        << QStringList{"1234567|01-02-2024|00012/002|990,00|940,00|2"}
        << QStringList{"Er zijn geen nieuwe afschriften ingelezen",
                       "Afwijkend van het opgeslagen afschrift van die datum, niet opgeslagen: 1"}
        << QStringList{};

    const QByteArray ochtend = LeesBestand(Geval(QStringLiteral("ing-ochtend.csv")));
    const QByteArray avond = LeesBestand(Geval(QStringLiteral("ing-avond.csv")));
    const QStringList csvAfschriften{"1234567|01-03-2024||0,00|0,00|2", "1234567|02-03-2024||0,00|0,00|3",
                                     "1234567|03-03-2024||0,00|0,00|1"};
    QTest::newRow("overlappende csv-exports") << QList<int>{31} << QList<QByteArray>{ochtend, avond} << csvAfschriften
                                              << QStringList{"Inlezen gereed: 1 afschrift(en) met 1 regel(s) opgeslagen, "
                                                             "2 regel(s) toegevoegd aan 1 afschrift(en)",
                                                             "   1234567  02-03-2024  (2 regels)"} << QStringList{};
    QTest::newRow("csv-exports andersom") << QList<int>{31} << QList<QByteArray>{avond, ochtend} << csvAfschriften
                                          << QStringList{"Reeds aanwezig, overgeslagen: 1", "   1234567  02-03-2024"} << QStringList{};
    QTest::newRow("csv-exports nogmaals") << QList<int>{31} << QList<QByteArray>{ochtend, avond, avond, ochtend} << csvAfschriften
                                          << QStringList{"Er zijn geen nieuwe afschriften ingelezen"} << QStringList{};

    // MT940: a longer export of the same day, and a statement that continues nothing.
    const QByteArray kort = abnBestand({":61:1301020102D10,00N426NONREF", ":86:BEA NR:1"});
    const QByteArray lang =
        abnBestand({":61:1301020102D10,00N426NONREF", ":86:BEA NR:1", ":61:1301020102D5,00N426NONREF", ":86:BEA NR:2"},
                   ":60F:C130101EUR100,00", ":62F:C130102EUR85,00");
    QTest::newRow("langere export van de dag") << QList<int>{3} << QList<QByteArray>{kort, lang, kort}
                                               << QStringList{"517852257|02-01-2013|1/1|100,00|85,00|2"}
                                               << QStringList{"Reeds aanwezig, overgeslagen: 1"} << QStringList{};
    const QByteArray ander = abnBestand({":61:1301020102D100,00N426NONREF", ":86:ANDERS"}, ":60F:C130101EUR500,00",
                                        ":62F:C130102EUR400,00");
    QTest::newRow("afwijkend afschrift") << QList<int>{3} << QList<QByteArray>{kort, ander}
                                         << QStringList{"517852257|02-01-2013|1/1|100,00|90,00|1"}
                                         << QStringList{"Afwijkend van het opgeslagen afschrift van die datum, niet opgeslagen: 1",
                                                        "   517852257  02-01-2013  1/1: beginsaldo 500,00, eindsaldo 400,00; "
                                                        "opgeslagen beginsaldo 100,00, eindsaldo 90,00"} << QStringList{};

    // A day that nets to zero: its longer export opens where the stored statement closes,
    // but it is no next page; only its new line goes in.
    const QByteArray nul = abnBestand({":61:1301020102D10,00N426NONREF", ":86:BEA NR:1", ":61:1301020102C10,00N426NONREF",
                                       ":86:BEA NR:2"},
                                      ":60F:C130101EUR100,00", ":62F:C130102EUR100,00");
    const QByteArray nulLanger = abnBestand({":61:1301020102D10,00N426NONREF", ":86:BEA NR:1", ":61:1301020102C10,00N426NONREF",
                                             ":86:BEA NR:2", ":61:1301020102D5,00N426NONREF", ":86:BEA NR:3"},
                                            ":60F:C130101EUR100,00", ":62F:C130102EUR95,00");
    QTest::newRow("langere export van een dag op nul") << QList<int>{3} << QList<QByteArray>{nul, nulLanger, nul}
                                                       << QStringList{"517852257|02-01-2013|1/1|100,00|95,00|3"}
                                                       << QStringList{"Reeds aanwezig, overgeslagen: 1"} << QStringList{};
    QTest::newRow("langere export van een dag op nul, verslag")
        << QList<int>{3} << QList<QByteArray>{nul, nulLanger} << QStringList{"517852257|02-01-2013|1/1|100,00|95,00|3"}
        << QStringList{"Inlezen gereed: 0 afschrift(en) met 0 regel(s) opgeslagen, 1 regel(s) toegevoegd aan 1 afschrift(en)"} << QStringList{};
    // Page 2 of that day holds a line equal to one of page 1: a next page by its number.
    const QByteArray nulPagina2 =
        abnBestand({":61:1301020102D10,00N426NONREF", ":86:BEA NR:1"}, ":60M:C130102EUR100,00", ":62F:C130102EUR90,00", "1/2");
    QTest::newRow("tweede pagina gelijk aan een regel van de eerste")
        << QList<int>{3} << QList<QByteArray>{nul, nulPagina2, nulPagina2} << QStringList{"517852257|02-01-2013|1/1|100,00|90,00|3"}
        << QStringList{"Reeds aanwezig, overgeslagen: 1"} << QStringList{};

    // The day read from MT940 and from the csv export of the same account: never joined,
    // in either order; each side told with its balances, or its lines and their total.
    const QByteArray paginasCsv = LeesBestand(Geval(QStringLiteral("ing-twee-paginas.csv")));
    QTest::newRow("MT940, dan csv van de dag")
        << QList<int>{1, 31} << QList<QByteArray>{paginas, paginasCsv} << QStringList{beide}
        << QStringList{"Afwijkend van het opgeslagen afschrift van die datum, niet opgeslagen: 1",
                       "   1234567  01-02-2024: bankcode 31, 2 regels, totaal -110,00; opgeslagen bankcode 01, "
                       "beginsaldo 1.000,00, eindsaldo 890,00"} << QStringList{};
    QTest::newRow("csv, dan MT940 van de dag")
        << QList<int>{31, 1} << QList<QByteArray>{paginasCsv, paginas} << QStringList{"1234567|01-02-2024||0,00|0,00|2"}
        << QStringList{"Afwijkend van het opgeslagen afschrift van die datum, niet opgeslagen: 2",
                       "   1234567  01-02-2024  00012/001: bankcode 01, beginsaldo 1.000,00, eindsaldo 900,00; "
                       "opgeslagen bankcode 31, 2 regels, totaal -110,00",
                       "   1234567  01-02-2024  00012/002: bankcode 01, beginsaldo 900,00, eindsaldo 890,00; "
                       "opgeslagen bankcode 31, 2 regels, totaal -110,00"} << QStringList{};

    // The same ten digits at another bank: another account, never joined.
    const QByteArray abnIban = abnBestand({":61:1301020102D10,00N426NONREF", ":86:BEA NR:1"}, ":60F:C130101EUR100,00",
                                          ":62F:C130102EUR90,00", "1/1", "NL91ABNA0417164300");
    const auto ingCsv = [](const QByteArray &iban, const QByteArray &afBij, const QByteArray &bedrag) {
        return "\"Datum\",\"Naam / Omschrijving\",\"Rekening\",\"Tegenrekening\",\"Code\",\"Af Bij\",\"Bedrag (EUR)\","
               "\"MutatieSoort\",\"Mededelingen\"\r\n\"20130102\",\"KLANT\",\""
            + iban + "\",\"\",\"GT\",\"" + afBij + "\",\"" + bedrag + "\",\"Overschrijving\",\"Late betaling\"\r\n";
    };
    QTest::newRow("andere bank, MT940 en csv")
        << QList<int>{3, 31} << QList<QByteArray>{abnIban, ingCsv("NL61INGB0417164300", "Bij", "99,99")}
        << QStringList{"417164300|02-01-2013|1/1|100,00|90,00|1"}
        << QStringList{"   417164300  02-01-2013: bankcode 31, IBAN NL61INGB0417164300, 1 regels, totaal 99,99; "
                       "opgeslagen bankcode 03, IBAN NL91ABNA0417164300, beginsaldo 100,00, eindsaldo 90,00"} << QStringList{};
    QTest::newRow("andere bank, twee csv-bestanden")
        << QList<int>{31} << QList<QByteArray>{ingCsv("NL91ABNA0417164300", "Af", "10,00"), ingCsv("NL61INGB0417164300", "Bij", "99,99")}
        << QStringList{"417164300|02-01-2013||0,00|0,00|1"}
        << QStringList{"   417164300  02-01-2013: IBAN NL61INGB0417164300, 1 regels, totaal 99,99; "
                       "opgeslagen IBAN NL91ABNA0417164300, 1 regels, totaal -10,00"} << QStringList{};
    // Every line of a day may hold the largest amount: their total is told, never wrapped.
    const QByteArray groot = ingCsv("NL61INGB0417164300", "Bij", "900000000000000,00");
    QTest::newRow("andere bank, totaal buiten bereik")
        << QList<int>{31}
        << QList<QByteArray>{ingCsv("NL91ABNA0417164300", "Af", "10,00"), groot + groot.mid(groot.indexOf("\r\n") + 2)}
        << QStringList{"417164300|02-01-2013||0,00|0,00|1"}
        << QStringList{"   417164300  02-01-2013: IBAN NL61INGB0417164300, 2 regels, totaal buiten bereik; "
                       "opgeslagen IBAN NL91ABNA0417164300, 1 regels, totaal -10,00"} << QStringList{};

    // A file cut inside its closing balance, then the whole file: the same lines with
    // other balances are not the stored statement.
    const auto ingAfschrift = [](const QByteArray &eindsaldo) {
        return mt940("0000 01INGBNL2AXXXX00001",
                     {"0000 01INGBNL2AXXXX00001", ":20:P240201", ":25:NL20INGB0001234567EUR", ":28C:00031/001",
                      ":60F:C240131EUR1000,00", ":61:2402010201D100,00NTRFNONREF",
                      ":86:/CNTP/NL91ABNA0417164300/ABNANL2A/VERHUURDER BV/AMSTERDAM/", ":62F:C240201EUR" + eindsaldo});
    };
    QTest::newRow("afgebroken bestand, dan het hele")
        << QList<int>{1} << QList<QByteArray>{ingAfschrift("90"), ingAfschrift("900,00")}
        << QStringList{"1234567|01-02-2024|00031/001|1.000,00|90,00|1"}
        << QStringList{"Afwijkend van het opgeslagen afschrift van die datum, niet opgeslagen: 1",
                       "   1234567  01-02-2024  00031/001: beginsaldo 1.000,00, eindsaldo 900,00; "
                       "opgeslagen beginsaldo 1.000,00, eindsaldo 90,00"} << QStringList{};

    // A day that nets to zero in a layout without page numbers: the morning export,
    // the evening export with the return, read in any order and again, hold the day's
    // two lines once. The morning export read again is a whole export (:60F:, :62F:),
    // never a next page: present, nothing named.
    const QByteArray webshop = ":86:/CNTP/NL91ABNA0417164300/ABNANL2A/WEBSHOP BV/AMSTERDAM/";
    const QByteArray ingOchtend = ingDag("500,00", {":61:2403010301D25,00NTRFNONREF", webshop}, "475,00");
    const QByteArray ingAvond = ingDag("500,00", {":61:2403010301D25,00NTRFNONREF", webshop, ":61:2403010301C25,00NTRFNONREF",
                                                  ":86:/CNTP/NL91ABNA0417164300/ABNANL2A/RETOUR WEBSHOP BV/AMSTERDAM/"},
                                       "500,00");
    const QString ingNul = QStringLiteral("1234567|01-03-2024|00000|500,00|500,00|2");
    const QString mogelijk = QStringLiteral("Mogelijk al aanwezig, niet opgeslagen (boek ze zelf als ze nieuw zijn): 1");
    const QString nietMogelijk = QStringLiteral("!Mogelijk al aanwezig");
    const QString nietAfwijkend = QStringLiteral("!Afwijkend");
    QTest::newRow("dag op nul, ING: ochtend, avond, ochtend")
        << QList<int>{1} << QList<QByteArray>{ingOchtend, ingAvond, ingOchtend} << QStringList{ingNul}
        << QStringList{"Er zijn geen nieuwe afschriften ingelezen", "Reeds aanwezig, overgeslagen: 1", nietMogelijk}
        << QStringList{};
    QTest::newRow("dag op nul, ING: avond, ochtend") << QList<int>{1} << QList<QByteArray>{ingAvond, ingOchtend}
                                                    << QStringList{ingNul}
                                                    << QStringList{"Reeds aanwezig, overgeslagen: 1", nietMogelijk}
                                                    << QStringList{};
    // The morning export describes the payment with other text: compared as an export, it
    // differs; never a next page by its balance.
    const QByteArray ingOchtendAnders = ingDag(
        "500,00", {":61:2403010301D25,00NTRFNONREF", ":86:/CNTP/NL91ABNA0417164300/ABNANL2A/WEBSHOP B.V./AMSTERDAM/"}, "475,00");
    QTest::newRow("dag op nul, ING: avond, ochtend anders omschreven")
        << QList<int>{1} << QList<QByteArray>{ingAvond, ingOchtendAnders} << QStringList{ingNul}
        << QStringList{"Er zijn geen nieuwe afschriften ingelezen",
                       "Afwijkend van het opgeslagen afschrift van die datum, niet opgeslagen: 1",
                       "   1234567  01-03-2024  00000: beginsaldo 500,00, eindsaldo 475,00; "
                       "opgeslagen beginsaldo 500,00, eindsaldo 500,00",
                       "   1234567  01-03-2024  00000: 01-03-2024 D 25,00 WEBSHOP B.V. (regel 8)"}
        << QStringList{};
    QTest::newRow("dag op nul, ING: zes keer om en om")
        << QList<int>{1} << QList<QByteArray>{ingOchtend, ingAvond, ingOchtend, ingAvond, ingOchtend, ingAvond}
        << QStringList{ingNul} << QStringList{"Reeds aanwezig, overgeslagen: 1"} << QStringList{};
    const QByteArray raboWebshop = ":86:/EREF/NOTPROVIDED/BENM//NAME/WEBSHOP BV/REMI/BESTELLING 7/";
    QTest::newRow("dag op nul, Rabobank: ochtend, avond, ochtend")
        << QList<int>{2}
        << QList<QByteArray>{raboDag("000000000500,00", {":61:240301D000000000025,00N102EREF", "NL91ABNA0417164300", raboWebshop},
                                     "000000000475,00"),
                             raboDag("000000000500,00",
                                     {":61:240301D000000000025,00N102EREF", "NL91ABNA0417164300", raboWebshop,
                                      ":61:240301C000000000025,00N102EREF", "NL91ABNA0417164300",
                                      ":86:/EREF/NOTPROVIDED/ORDP//NAME/WEBSHOP BV/REMI/RETOUR 7/"},
                                     "000000000500,00"),
                             raboDag("000000000500,00", {":61:240301D000000000025,00N102EREF", "NL91ABNA0417164300", raboWebshop},
                                     "000000000475,00")}
        << QStringList{"123456789|01-03-2024|00000|500,00|500,00|2"}
        << QStringList{"Reeds aanwezig, overgeslagen: 1", nietMogelijk} << QStringList{};
    const QByteArray triodosWebshop = ":86:000>100417164300";
    QTest::newRow("dag op nul, Triodos: ochtend, avond, ochtend")
        << QList<int>{7}
        << QList<QByteArray>{triodosDag("500,00", {":61:240301D25,00N000NONREF", triodosWebshop, ">20WEBSHOP BV>21BESTELLING 7"},
                                        "475,00"),
                             triodosDag("500,00",
                                        {":61:240301D25,00N000NONREF", triodosWebshop, ">20WEBSHOP BV>21BESTELLING 7",
                                         ":61:240301C25,00N000NONREF", triodosWebshop, ">20WEBSHOP BV>21RETOUR 7"},
                                        "500,00"),
                             triodosDag("500,00", {":61:240301D25,00N000NONREF", triodosWebshop, ">20WEBSHOP BV>21BESTELLING 7"},
                                        "475,00")}
        << QStringList{"390123456|01-03-2024|1|500,00|500,00|2"}
        << QStringList{"Reeds aanwezig, overgeslagen: 1", nietMogelijk} << QStringList{};

    // A day in two pages without numbers (page 1 :60F: ... :62M:, page 2 :60M: ... :62F:),
    // page 2 read first: page 1 closes where page 2 opens, and is the page before it. Page 1
    // nets to zero and holds a line equal to page 2's: all three lines, the bank's balances.
    const QByteArray ingRetour = ":86:/CNTP/NL91ABNA0417164300/ABNANL2A/RETOUR WEBSHOP BV/AMSTERDAM/";
    const QByteArray ingPagina1 = ingPagina(":60F:C240229EUR500,00", {":61:2403010301D25,00NTRFNONREF", webshop,
                                                                      ":61:2403010301C25,00NTRFNONREF", ingRetour},
                                            ":62M:C240301EUR500,00");
    const QByteArray ingPagina2 =
        ingPagina(":60M:C240301EUR500,00", {":61:2403010301D25,00NTRFNONREF", webshop}, ":62F:C240301EUR475,00");
    const QString ingTweePaginas = QStringLiteral("1234567|01-03-2024|00000|500,00|475,00|3");
    QTest::newRow("pagina's zonder nummer andersom, ING")
        << QList<int>{1} << QList<QByteArray>{ingPagina2, ingPagina1} << QStringList{ingTweePaginas}
        << QStringList{"Inlezen gereed: 0 afschrift(en) met 0 regel(s) opgeslagen, 2 regel(s) toegevoegd aan 1 afschrift(en)"}
        << QStringList{"1234567|2024-03-01|1|TegenrekeningNaam=WEBSHOP BV", "1234567|2024-03-01|2|TegenrekeningNaam=RETOUR WEBSHOP BV",
                       "1234567|2024-03-01|3|TegenrekeningNaam=WEBSHOP BV"};
    QTest::newRow("pagina's zonder nummer andersom, ING, nogmaals")
        << QList<int>{1} << QList<QByteArray>{ingPagina2, ingPagina1, ingPagina2, ingPagina1, ingPagina1 + ingPagina2}
        << QStringList{ingTweePaginas} << QStringList{"Er zijn geen nieuwe afschriften ingelezen", nietMogelijk} << QStringList{};
    const auto triodosPagina = [](const QByteArray &begin, const QList<QByteArray> &mutaties, const QByteArray &eind) {
        QList<QByteArray> r{":25:TRIODOSBANK/0390123456", ":28:1", begin};
        r << mutaties << eind << "-";
        return mt940(":20:1308728725026/1", r);
    };
    QTest::newRow("pagina's zonder nummer andersom, Triodos")
        << QList<int>{7}
        << QList<QByteArray>{triodosPagina(":60M:C240301EUR500,00",
                                           {":61:240301D25,00N000NONREF", triodosWebshop, ">20WEBSHOP BV>21BESTELLING 7"},
                                           ":62F:C240301EUR475,00"),
                             triodosPagina(":60F:C240229EUR500,00",
                                           {":61:240301D25,00N000NONREF", triodosWebshop, ">20WEBSHOP BV>21BESTELLING 7",
                                            ":61:240301C25,00N000NONREF", triodosWebshop, ">20WEBSHOP BV>21RETOUR 7"},
                                           ":62M:C240301EUR500,00")}
        << QStringList{"390123456|01-03-2024|1|500,00|475,00|3"}
        << QStringList{"Inlezen gereed: 0 afschrift(en) met 0 regel(s) opgeslagen, 2 regel(s) toegevoegd aan 1 afschrift(en)"}
        << QStringList{"390123456|2024-03-01|2|Omschrijving2=WEBSHOP BV>21RETOUR 7"};

    // A page 1 whose amount was damaged is stored and told; its next page, read twice,
    // continues nothing: a statement that does not add up says nothing of what follows.
    const QByteArray beschadigd = mt940("0000 01INGBNL2AXXXX00001",
                                        {"0000 01INGBNL2AXXXX00001", ":20:P240201", ":25:NL20INGB0001234567EUR", ":28C:00031/001",
                                         ":60F:C240131EUR10000,00", ":61:2402010201D2843,69NTRFNONREF",
                                         ":86:/CNTP/NL91ABNA0417164300/ABNANL2A/BELASTINGDIENST/APELDOORN/",
                                         ":62M:C240201EUR7156,04"});
    const QByteArray beschadigdVolgend = mt940("0000 01INGBNL2AXXXX00001",
                                               {"0000 01INGBNL2AXXXX00001", ":20:P240201", ":25:NL20INGB0001234567EUR",
                                                ":28C:00031/002", ":60M:C240201EUR7156,04", ":61:2402010201D2843,96NTRFNONREF",
                                                ":86:/CNTP/NL91ABNA0417164300/ABNANL2A/BELASTINGDIENST/APELDOORN/",
                                                ":62F:C240201EUR4312,08"});
    QTest::newRow("telt niet op, dan de volgende pagina twee keer")
        << QList<int>{1} << QList<QByteArray>{beschadigd, beschadigdVolgend, beschadigdVolgend}
        << QStringList{"1234567|01-02-2024|00031/001|10.000,00|7.156,04|1"}
        << QStringList{"Er zijn geen nieuwe afschriften ingelezen",
                       "Afwijkend van het opgeslagen afschrift van die datum, niet opgeslagen: 1",
                       "   1234567  01-02-2024  00031/002: beginsaldo 7.156,04, eindsaldo 4.312,08; "
                       "opgeslagen beginsaldo 10.000,00, eindsaldo 7.156,04"}
        << QStringList{};

    // The statements of one file are the bank's own sequence. Two statements of one day
    // (ING numbers neither): both stored, neither maybe present; the file read again
    // changes nothing.
    const QByteArray ingTweeAfschriften =
        ingOchtend + ingDag("475,00", {":61:2403010301C25,00NTRFNONREF", ingRetour}, "500,00").replace(":60F:C240229", ":60F:C240301");
    QTest::newRow("twee afschriften van een dag in een bestand")
        << QList<int>{1} << QList<QByteArray>{ingTweeAfschriften} << QStringList{ingNul}
        << QStringList{"Inlezen gereed: 1 afschrift(en) met 1 regel(s) opgeslagen, 1 regel(s) toegevoegd aan 1 afschrift(en)",
                       nietMogelijk}
        << QStringList{"1234567|2024-03-01|2|TegenrekeningNaam=RETOUR WEBSHOP BV"};
    QTest::newRow("twee afschriften van een dag in een bestand, nogmaals")
        << QList<int>{1} << QList<QByteArray>{ingTweeAfschriften, ingTweeAfschriften, ingOchtend} << QStringList{ingNul}
        << QStringList{"Er zijn geen nieuwe afschriften ingelezen", nietMogelijk, nietAfwijkend} << QStringList{};
    // A second page without number whose line equals the first page's (two coffees).
    const QByteArray koffiebar = ":86:/CNTP/NL91ABNA0417164300/ABNANL2A/KOFFIEBAR/AMSTERDAM/";
    const QByteArray tweeKoffie =
        ingPagina(":60F:C240229EUR500,00", {":61:2403010301D3,50NTRFNONREF", koffiebar}, ":62M:C240301EUR496,50")
        + ingPagina(":60M:C240301EUR496,50", {":61:2403010301D3,50NTRFNONREF", koffiebar}, ":62F:C240301EUR493,00");
    QTest::newRow("tweede pagina zonder nummer gelijk aan de eerste, in een bestand")
        << QList<int>{1} << QList<QByteArray>{tweeKoffie, tweeKoffie} << QStringList{"1234567|01-03-2024|00000|500,00|493,00|2"}
        << QStringList{"Er zijn geen nieuwe afschriften ingelezen", "Reeds aanwezig, overgeslagen: 1", nietMogelijk}
        << QStringList{};
    // The same statement written twice in a file is one. On a day that nets to zero the
    // second opens where the first closes and may as well be the bank's next statement with
    // the same lines: named. So a page without number that nets to zero, written twice
    // inside an export.
    QTest::newRow("hetzelfde afschrift twee keer in een bestand")
        << QList<int>{1} << QList<QByteArray>{ingOchtend + ingOchtend} << QStringList{"1234567|01-03-2024|00000|500,00|475,00|1"}
        << QStringList{"Inlezen gereed: 1 afschrift(en) met 1 regel(s) opgeslagen", "Reeds aanwezig, overgeslagen: 1",
                       nietMogelijk}
        << QStringList{};
    QTest::newRow("gevonden: hetzelfde afschrift twee keer in een bestand, dag op nul")
        << QList<int>{1} << QList<QByteArray>{ingAvond + ingAvond} << QStringList{ingNul}
        << QStringList{"Inlezen gereed: 1 afschrift(en) met 2 regel(s) opgeslagen", "Reeds aanwezig, overgeslagen: 1",
                       "Mogelijk al aanwezig, niet opgeslagen (boek ze zelf als ze nieuw zijn): 2"}
        << QStringList{};
    const QByteArray retourPagina =
        ingPagina(":60M:C240301EUR475,00", {":61:2403010301C25,00NTRFNONREF", ingRetour, ":61:2403010301D25,00NTRFNONREF", webshop},
                  ":62M:C240301EUR475,00");
    QTest::newRow("gevonden: een pagina op nul twee keer in een export")
        << QList<int>{1}
        << QList<QByteArray>{ingPagina(":60F:C240229EUR500,00", {":61:2403010301D25,00NTRFNONREF", webshop}, ":62M:C240301EUR475,00")
                             + retourPagina + retourPagina
                             + ingPagina(":60M:C240301EUR475,00", {":61:2403010301C25,00NTRFNONREF", ingRetour}, ":62F:C240301EUR500,00")}
        << QStringList{"1234567|01-03-2024|00000|500,00|500,00|4"}
        << QStringList{"Inlezen gereed: 1 afschrift(en) met 4 regel(s) opgeslagen", "Reeds aanwezig, overgeslagen: 1",
                       "Mogelijk al aanwezig, niet opgeslagen (boek ze zelf als ze nieuw zijn): 2"}
        << QStringList{};

    // A day that nets to zero exported again under the next statement number, with one
    // line more: a longer export, not the next statement's first page.
    const QList<QByteArray> nulRegels{":61:1301020102C10,00N426NONREF", ":86:BEA NR:1", ":61:1301020102D10,00N426NONREF",
                                      ":86:BEA NR:2"};
    const QByteArray nul34 = abnBestand(nulRegels, ":60F:C130101EUR100,00", ":62F:C130102EUR100,00", "00034/1");
    const QByteArray nul35 = abnBestand(nulRegels + QList<QByteArray>{":61:1301020102D5,00N426NONREF", ":86:BEA NR:3"},
                                        ":60F:C130101EUR100,00", ":62F:C130102EUR95,00", "00035/1");
    QTest::newRow("dag op nul onder het volgende nummer")
        << QList<int>{3} << QList<QByteArray>{nul34, nul35} << QStringList{"517852257|02-01-2013|00034/1|100,00|95,00|3"}
        << QStringList{"Inlezen gereed: 0 afschrift(en) met 0 regel(s) opgeslagen, 1 regel(s) toegevoegd aan 1 afschrift(en)"}
        << QStringList{};
    QTest::newRow("dag op nul onder het volgende nummer, nogmaals")
        << QList<int>{3} << QList<QByteArray>{nul34, nul35, nul34, nul35}
        << QStringList{"517852257|02-01-2013|00034/1|100,00|95,00|3"} << QStringList{"Reeds aanwezig, overgeslagen: 1"}
        << QStringList{};
    QTest::newRow("dag op nul onder het volgende nummer, andersom")
        << QList<int>{3} << QList<QByteArray>{nul35, nul34} << QStringList{"517852257|02-01-2013|00035/1|100,00|95,00|3"}
        << QStringList{"Reeds aanwezig, overgeslagen: 1"} << QStringList{};

    // Two exports of a day joined in one file (a copy of the morning file, then the evening
    // file, the end-of-file character between them): the morning export nets to zero, so
    // the evening export opens at its closing balance. It opens at the day's opening balance
    // and holds the morning's lines, and is compared as an export: only its new line goes
    // in. It may as well be the bank's next statement of the day repeating the morning's
    // two lines: those are named as maybe present. The file read again, and the morning
    // file read before it, change nothing more.
    const QByteArray ingBakker = ":86:/CNTP/NL91ABNA0417164300/ABNANL2A/BAKKERIJ BV/AMSTERDAM/";
    const QByteArray ingOchtendNul = ingDag("500,00", {":61:2403010301D25,00NTRFNONREF", webshop,
                                                       ":61:2403010301C25,00NTRFNONREF", ingRetour},
                                            "500,00");
    const QByteArray ingAvondNul = ingDag("500,00", {":61:2403010301D25,00NTRFNONREF", webshop, ":61:2403010301C25,00NTRFNONREF",
                                                     ingRetour, ":61:2403010301D10,00NTRFNONREF", ingBakker},
                                          "490,00");
    const QByteArray ingSamen = ingOchtendNul + '\x1a' + ingAvondNul + '\x1a';
    const QString ingDrie = QStringLiteral("1234567|01-03-2024|00000|500,00|490,00|3");
    const QString mogelijkTwee = QStringLiteral("Mogelijk al aanwezig, niet opgeslagen (boek ze zelf als ze nieuw zijn): 2");
    QTest::newRow("twee exports in een bestand, ochtend op nul, ING")
        << QList<int>{1} << QList<QByteArray>{ingSamen} << QStringList{ingDrie}
        << QStringList{"Inlezen gereed: 1 afschrift(en) met 2 regel(s) opgeslagen, 1 regel(s) toegevoegd aan 1 afschrift(en)",
                       mogelijkTwee, "   1234567  01-03-2024  00000: 01-03-2024 D 25,00 WEBSHOP BV (regel 21)",
                       "   1234567  01-03-2024  00000: 01-03-2024 C 25,00 RETOUR WEBSHOP BV (regel 23)"}
        << QStringList{"1234567|2024-03-01|3|TegenrekeningNaam=BAKKERIJ BV"};
    QTest::newRow("twee exports in een bestand, ochtend op nul, ING, nogmaals")
        << QList<int>{1} << QList<QByteArray>{ingOchtendNul, ingSamen, ingSamen, ingAvondNul} << QStringList{ingDrie}
        << QStringList{"Er zijn geen nieuwe afschriften ingelezen", "Reeds aanwezig, overgeslagen: 1", nietMogelijk,
                       nietAfwijkend}
        << QStringList{};
    QTest::newRow("twee exports in een bestand, ochtend op nul, Rabobank")
        << QList<int>{2}
        << QList<QByteArray>{raboDag("000000000500,00",
                                     {":61:240301D000000000025,00N102EREF", "NL91ABNA0417164300", raboWebshop,
                                      ":61:240301C000000000025,00N102EREF", "NL91ABNA0417164300",
                                      ":86:/EREF/NOTPROVIDED/ORDP//NAME/WEBSHOP BV/REMI/RETOUR 7/"},
                                     "000000000500,00")
                             + raboDag("000000000500,00",
                                       {":61:240301D000000000025,00N102EREF", "NL91ABNA0417164300", raboWebshop,
                                        ":61:240301C000000000025,00N102EREF", "NL91ABNA0417164300",
                                        ":86:/EREF/NOTPROVIDED/ORDP//NAME/WEBSHOP BV/REMI/RETOUR 7/",
                                        ":61:240301D000000000010,00N102EREF", "NL91ABNA0417164300",
                                        ":86:/EREF/NOTPROVIDED/BENM//NAME/BAKKERIJ BV/REMI/BROOD/"},
                                       "000000000490,00")}
        << QStringList{"123456789|01-03-2024|00000|500,00|490,00|3"}
        << QStringList{"Inlezen gereed: 1 afschrift(en) met 2 regel(s) opgeslagen, 1 regel(s) toegevoegd aan 1 afschrift(en)",
                       mogelijkTwee}
        << QStringList{"123456789|2024-03-01|3|TegenrekeningNaam=BAKKERIJ BV"};
    const QList<QByteArray> triodosNul{":61:240301D25,00N000NONREF", triodosWebshop, ">20WEBSHOP BV>21BESTELLING 7",
                                       ":61:240301C25,00N000NONREF", triodosWebshop, ">20WEBSHOP BV>21RETOUR 7"};
    QTest::newRow("twee exports in een bestand, ochtend op nul, Triodos")
        << QList<int>{7}
        << QList<QByteArray>{triodosDag("500,00", triodosNul, "500,00")
                             + triodosDag("500,00",
                                          triodosNul + QList<QByteArray>{":61:240301D10,00N000NONREF", ":86:000>100123456789",
                                                                         ">20BAKKERIJ BV>21BROOD"},
                                          "490,00")}
        << QStringList{"390123456|01-03-2024|1|500,00|490,00|3"}
        << QStringList{"Inlezen gereed: 1 afschrift(en) met 2 regel(s) opgeslagen, 1 regel(s) toegevoegd aan 1 afschrift(en)",
                       mogelijkTwee}
        << QStringList{"390123456|2024-03-01|3|Omschrijving2=BAKKERIJ BV>21BROOD"};
    QTest::newRow("twee exports in een bestand, ochtend op nul, ABN AMRO met paginanummers")
        << QList<int>{3} << QList<QByteArray>{nul34 + nul35, nul34 + nul35}
        << QStringList{"517852257|02-01-2013|00034/1|100,00|95,00|3"} << QStringList{"Reeds aanwezig, overgeslagen: 2", mogelijkTwee}
        << QStringList{"517852257|2013-01-02|3|Omschrijving1=BEA NR:3"};
    // The same with each export over two pages without numbers.
    const auto ingPaginas = [](const QList<QByteArray> &eerste, const QByteArray &tussen,
                                         const QList<QByteArray> &tweede, const QByteArray &eind) {
        return ingPagina(":60F:C240229EUR500,00", eerste, ":62M:C240301EUR" + tussen)
            + ingPagina(":60M:C240301EUR" + tussen, tweede, ":62F:C240301EUR" + eind);
    };
    const QList<QByteArray> ingRetourRegel{":61:2403010301C25,00NTRFNONREF", ingRetour};
    const QByteArray ochtendPaginas = ingPaginas({":61:2403010301D25,00NTRFNONREF", webshop}, "475,00", ingRetourRegel, "500,00");
    const QByteArray avondPaginas = ingPaginas({":61:2403010301D25,00NTRFNONREF", webshop}, "475,00",
                                               ingRetourRegel + QList<QByteArray>{":61:2403010301D10,00NTRFNONREF", ingBakker},
                                               "490,00");
    QTest::newRow("twee exports van twee pagina's in een bestand, ochtend op nul")
        << QList<int>{1} << QList<QByteArray>{ochtendPaginas + avondPaginas, ochtendPaginas + avondPaginas} << QStringList{ingDrie}
        << QStringList{"Er zijn geen nieuwe afschriften ingelezen", mogelijkTwee, nietAfwijkend}
        << QStringList{"1234567|2024-03-01|3|TegenrekeningNaam=BAKKERIJ BV"};

    // Two statements of one day in one file, the first netting to zero (to the savings
    // account and back), the second repeating its two lines and adding the interest: the
    // interest goes in, the two repeated lines are named as maybe present, whatever the
    // statements' numbers say; read again, the same two are named and nothing changes.
    const QList<QByteArray> spaar{":61:2403010301D25,00NTRFNONREF",
                                  ":86:/CNTP/NL71INGB0009876543/INGBNL2A/ORANJE SPAARREKENING/AMSTERDAM/",
                                  "/REMI/USTD//naar spaarrekening/", ":61:2403010301C25,00NTRFNONREF",
                                  ":86:/CNTP/NL71INGB0009876543/INGBNL2A/ORANJE SPAARREKENING/AMSTERDAM/",
                                  "/REMI/USTD//van spaarrekening/"};
    const QList<QByteArray> rente{":61:2403010301C10,00NTRFNONREF", ":86:/CNTP/NL69INGB0123456789/INGBNL2A/ING BANK/AMSTERDAM/",
                                  "/REMI/USTD//rente/"};
    for (const auto &[eerste, tweede] : {std::pair<QByteArray, QByteArray>{"00000", "00000"}, {"00012", "00013"}, {"00012", "00012"}}) {
        const QByteArray bestand = ingDag("500,00", spaar, "500,00", eerste) + ingDag("500,00", spaar + rente, "510,00", tweede);
        const QStringList genoemd{mogelijkTwee,
                                  "   1234567  01-03-2024  " + tweede + ": 01-03-2024 D 25,00 ORANJE SPAARREKENING (regel 23)",
                                  "   1234567  01-03-2024  " + tweede + ": 01-03-2024 C 25,00 ORANJE SPAARREKENING (regel 26)"};
        const QString dag = "1234567|01-03-2024|" + eerste + "|500,00|510,00|3";
        QTest::addRow("twee afschriften van een dag, het eerste op nul, ING %s en %s", eerste.constData(), tweede.constData())
            << QList<int>{1} << QList<QByteArray>{bestand} << QStringList{dag}
            << QStringList{"Inlezen gereed: 1 afschrift(en) met 2 regel(s) opgeslagen, 1 regel(s) toegevoegd aan 1 afschrift(en)"}
                + genoemd
            << QStringList{"1234567|2024-03-01|3|TegenrekeningNaam=ING BANK"};
        QTest::addRow("twee afschriften van een dag, het eerste op nul, ING %s en %s, nogmaals", eerste.constData(),
                      tweede.constData())
            << QList<int>{1} << QList<QByteArray>{bestand, bestand} << QStringList{dag}
            << QStringList{"Er zijn geen nieuwe afschriften ingelezen", "Reeds aanwezig, overgeslagen: 2"} + genoemd
            << QStringList{};
    }

    // A day over two pages without numbers, exported in the morning and again in the
    // evening, each file with all its pages: the pages of one file are one export of the
    // day, so the evening's second page adds its new line, and the day closes as the
    // bank's. With page numbers the same.
    const QByteArray verhuurder = ":86:/CNTP/NL91ABNA0417164300/ABNANL2A/VERHUURDER BV/AMSTERDAM/";
    const auto paginaDag = [&verhuurder](const QByteArray &nummer, const QList<QByteArray> &tweede, const QByteArray &eind) {
        QByteArray p1 = ingPagina(":60F:C240229EUR1000,00", {":61:2403010301D100,00NTRFNONREF", verhuurder}, ":62M:C240301EUR900,00");
        QByteArray p2 = ingPagina(":60M:C240301EUR900,00", tweede, ":62F:C240301EUR" + eind);
        if (!nummer.isEmpty()) {
            p1.replace(":28C:00000", ":28C:" + nummer + "/001");
            p2.replace(":28C:00000", ":28C:" + nummer + "/002");
        }
        return p1 + p2;
    };
    const QList<QByteArray> service{":61:2403010301D10,00NTRFNONREF",
                                    ":86:/CNTP/NL91ABNA0417164300/ABNANL2A/VERHUURDER BV/SERVICEKOSTEN/"};
    const QList<QByteArray> serviceEnKoffie =
        service + QList<QByteArray>{":61:2403010301D4,00NTRFNONREF", ":86:/CNTP/NL91ABNA0417164300/ABNANL2A/KOFFIEBAR/AMSTERDAM/"};
    for (const QByteArray &nummer : {QByteArray(), QByteArray("00012")}) {
        const QByteArray ochtend = paginaDag(nummer, service, "890,00");
        const QByteArray avond = paginaDag(nummer, serviceEnKoffie, "886,00");
        const QString dag = QStringLiteral("1234567|01-03-2024|%1|1.000,00|886,00|3")
                                .arg(nummer.isEmpty() ? QStringLiteral("00000") : QStringLiteral("00012/001"));
        const char *soort = nummer.isEmpty() ? "zonder paginanummers" : "met paginanummers";
        QTest::addRow("dag in pagina's, ochtend en avond, %s", soort)
            << QList<int>{1} << QList<QByteArray>{ochtend, avond} << QStringList{dag}
            << QStringList{"Inlezen gereed: 0 afschrift(en) met 0 regel(s) opgeslagen, 1 regel(s) toegevoegd aan 1 afschrift(en)",
                           nietMogelijk, nietAfwijkend}
            << QStringList{"1234567|2024-03-01|3|TegenrekeningNaam=KOFFIEBAR"};
        QTest::addRow("dag in pagina's, ochtend en avond, %s, nogmaals en andersom", soort)
            << QList<int>{1} << QList<QByteArray>{avond, ochtend, avond, ochtend} << QStringList{dag}
            << QStringList{"Er zijn geen nieuwe afschriften ingelezen", nietMogelijk, nietAfwijkend}
            << QStringList{"1234567|2024-03-01|2|TegenrekeningNaam=VERHUURDER BV", "1234567|2024-03-01|3|TegenrekeningNaam=KOFFIEBAR"};
    }

    // One account's pages of a day apart in a file, another account's pages (or its whole
    // day) between them, without page numbers, read after that day's morning export: the
    // pages of the day are one export all the same, and the evening's new line on its last
    // page goes in; the day closes as the bank's. With page numbers the same. Per layout:
    // one page of a day of 01-03-2024, its account, balances with their marks ('F', 'M')
    // and lines (side and amount, name).
    using Post = std::pair<QByteArray, QByteArray>;
    const auto pagina = [](int code, const QByteArray &rekening, const QByteArray &nummer, char van, const QByteArray &begin,
                           const QList<Post> &posten, char tot, const QByteArray &eind) {
        const QByteArray saldo = code == 2 ? "000000000" : "";
        QList<QByteArray> r;
        if (code == 1)
            r << "940 00" << ":20:P240301000000001" << ":25:" + rekening + "EUR" << ":28C:" + nummer;
        else if (code == 2)
            r << ":20:940S240301" << ":25:" + rekening << ":28C:" + nummer;
        else
            r << ":25:TRIODOSBANK/" + rekening << ":28:" + nummer;
        r << QByteArray(":60") + van + ":C" + (van == 'F' ? "240229" : "240301") + "EUR" + saldo.left(15 - begin.size()) + begin;
        for (const auto &[bedrag, naam] : posten) {
            if (code == 1)
                r << ":61:2403010301" + bedrag + "NTRFNONREF" << ":86:/CNTP/NL91ABNA0417164300/ABNANL2A/" + naam + "/AMSTERDAM/";
            else if (code == 2)
                r << ":61:240301" + bedrag + "N102EREF" << "NL91ABNA0417164300"
                  << ":86:/EREF/NOTPROVIDED/BENM//NAME/" + naam + "/REMI/" + naam + "/";
            else
                r << ":61:240301" + bedrag + "N000NONREF" << ":86:000>100417164300" << ">20" + naam + ">21" + naam;
        }
        r << QByteArray(":62") + tot + ":C240301EUR" + saldo.left(15 - eind.size()) + eind;
        if (code == 1)
            r << "-XXX";
        else if (code == 7)
            r << "-";
        return mt940(code == 1 ? "0000 01INGBNL2AXXXX00001" : code == 2 ? ":940:" : ":20:1308728725026/1", r);
    };
    struct Indeling {
        int code;
        const char *naam;
        QByteArray x, y;     // the two accounts as ":25:" writes them
        QString xNr, yNr;    // and as stored
        QByteArray nummer;   // ":28:" without page numbers
    };
    const Indeling indelingen[] = {
        {1, "ING", "NL20INGB0001234567", "NL36INGB0007654321", "1234567", "7654321", "00000"},
        {2, "Rabobank", "NL44RABO0123456789", "NL93RABO0987654321", "123456789", "987654321", "00000"},
        {7, "Triodos", "0390123456", "0390999999", "390123456", "390999999", "1"},
        {1, "ING met paginanummers", "NL20INGB0001234567", "NL36INGB0007654321", "1234567", "7654321", "00012"},
    };
    for (const Indeling &b : indelingen) {
        const bool genummerd = b.nummer == "00012";
        const auto nr = [&](int p) { return genummerd ? b.nummer + "/00" + QByteArray::number(p) : b.nummer; };
        const QByteArray x1 = pagina(b.code, b.x, nr(1), 'F', "4000,00", {{"D100,00", "VERHUURDER BV"}}, 'M', "3900,00");
        const QByteArray x2Ochtend = pagina(b.code, b.x, nr(2), 'M', "3900,00", {{"D65,99", "WEBSHOP BV"}}, 'F', "3834,01");
        const QByteArray x2 =
            pagina(b.code, b.x, nr(2), 'M', "3900,00", {{"D65,99", "WEBSHOP BV"}, {"D4,15", "BANKKOSTEN"}}, 'F', "3829,86");
        const QByteArray y1 = pagina(b.code, b.y, nr(1), 'F', "1000,00", {{"C50,00", "KLANT A"}}, 'M', "1050,00");
        const QByteArray y2 = pagina(b.code, b.y, nr(2), 'M', "1050,00", {{"D20,00", "DRUKKERIJ ZWART"}}, 'F', "1030,00");
        const QByteArray yDag =
            pagina(b.code, b.y, nr(1), 'F', "1000,00", {{"C50,00", "KLANT A"}, {"D20,00", "DRUKKERIJ ZWART"}}, 'F', "1030,00");
        const QString eerste = QString::fromLatin1(nr(1));
        const QStringList dagen{b.xNr + "|01-03-2024|" + eerste + "|4.000,00|3.829,86|3",
                                b.yNr + "|01-03-2024|" + eerste + "|1.000,00|1.030,00|2"};
        const QString bankkosten = b.xNr + (b.code == 7 ? "|2024-03-01|3|Omschrijving2=BANKKOSTEN>21BANKKOSTEN"
                                                        : "|2024-03-01|3|TegenrekeningNaam=BANKKOSTEN");
        const QStringList verslag{
            "Inlezen gereed: 1 afschrift(en) met 2 regel(s) opgeslagen, 1 regel(s) toegevoegd aan 1 afschrift(en)", nietAfwijkend,
            nietMogelijk};
        QTest::addRow("dag in pagina's uit elkaar, X1 Y1 X2 Y2, %s", b.naam)
            << QList<int>{b.code} << QList<QByteArray>{x1 + x2Ochtend, x1 + y1 + x2 + y2} << dagen << verslag
            << QStringList{bankkosten};
        QTest::addRow("dag in pagina's uit elkaar, X1, de dag van Y, X2, %s", b.naam)
            << QList<int>{b.code} << QList<QByteArray>{x1 + x2Ochtend, x1 + yDag + x2} << dagen << verslag
            << QStringList{bankkosten};
        QTest::addRow("dag in pagina's uit elkaar, X1 Y1 X2 Y2, %s, nogmaals", b.naam)
            << QList<int>{b.code} << QList<QByteArray>{x1 + x2Ochtend, x1 + y1 + x2 + y2, x1 + y1 + x2 + y2, x1 + x2Ochtend}
            << dagen << QStringList{"Er zijn geen nieuwe afschriften ingelezen", nietAfwijkend, nietMogelijk}
            << QStringList{bankkosten};
    }

    // A csv download cut short inside its last line, then the whole download: the cut
    // line is named and not stored, the whole file adds it with all its fields.
    const QByteArray koffie = ingCsvRegel("20240302", "KOFFIEBAR", "Af", "3,50", "Pasvolgnr:001 02-03-2024 08:12");
    const QByteArray ingHeel = IngCsvKop + ingCsvRegel("20240302", "KLANT A", "Bij", "121,00", "FACTUUR 2024-017")
        + ingCsvRegel("20240302", "WEBSHOP BV", "Af", "25,00", "BESTELLING 7") + koffie;
    const QByteArray naVeld = ingHeel.left(ingHeel.indexOf(koffie) + koffie.indexOf("\"Betaalautomaat\""));
    const QByteArray naBedrag = ingHeel.left(ingHeel.indexOf(koffie) + koffie.indexOf(",\"Betaalautomaat\""));
    const QString ingCsvDag = QStringLiteral("1234567|02-03-2024||0,00|0,00|%1");
    QTest::newRow("csv afgebroken na een veld") << QList<int>{31} << QList<QByteArray>{naVeld} << QStringList{ingCsvDag.arg(2)}
                                                << QStringList{"Regels overgeslagen: 1", "   regel 4: onvolledig, 7 van de 9 velden"}
                                                << QStringList{};
    QTest::newRow("csv afgebroken na een veld, dan heel")
        << QList<int>{31} << QList<QByteArray>{naVeld, ingHeel} << QStringList{ingCsvDag.arg(3)}
        << QStringList{"Inlezen gereed: 0 afschrift(en) met 0 regel(s) opgeslagen, 1 regel(s) toegevoegd aan 1 afschrift(en)"}
        << QStringList{"1234567|2024-03-02|3|Omschrijving1=Pasvolgnr:001 02-03-2024 08:12"};
    QTest::newRow("csv afgebroken na het bedrag, dan heel")
        << QList<int>{31} << QList<QByteArray>{naBedrag, ingHeel, naBedrag} << QStringList{ingCsvDag.arg(3)}
        << QStringList{"Reeds aanwezig, overgeslagen: 1", "   regel 4: onvolledig, 7 van de 9 velden"} << QStringList{};
    const QByteArray raboTweede = raboCsvRegel("25.00", "WEBSHOP BV", "BESTELLING 7", "E2E2");
    const QByteArray raboHeel = raboCsvRegel("121.00", "KLANT A", "FACTUUR 2024-017", "E2E1") + raboTweede;
    // A Rabobank csv download of one transaction is one line (the layout has no header).
    const QByteArray raboEen = raboCsvRegel("121.00", "KLANT A", "FACTUUR 2024-017", "E2E1");
    QTest::newRow("Rabobank csv van één transactie")
        << QList<int>{32} << QList<QByteArray>{raboEen} << QStringList{"123456789|06-03-2024||0,00|0,00|1"}
        << QStringList{"Inlezen gereed: 1 afschrift(en) met 1 regel(s) opgeslagen"}
        << QStringList{"123456789|2024-03-06|1|Bedrag=121,00", "123456789|2024-03-06|1|SDD_Mandaat=MANDAAT-E2E1"};
    QTest::newRow("Rabobank csv van één transactie, dan de dag")
        << QList<int>{32} << QList<QByteArray>{raboEen, raboEen, raboEen + raboCsvRegel("25.00", "WEBSHOP BV", "BESTELLING 7", "E2E2")}
        << QStringList{"123456789|06-03-2024||0,00|0,00|2"}
        << QStringList{"Inlezen gereed: 0 afschrift(en) met 0 regel(s) opgeslagen, 1 regel(s) toegevoegd aan 1 afschrift(en)"}
        << QStringList{"123456789|2024-03-06|2|Omschrijving1=BESTELLING 7"};
    QTest::newRow("Rabobank csv afgebroken voor het kenmerk, dan heel")
        << QList<int>{32}
        << QList<QByteArray>{raboHeel.left(raboHeel.indexOf(raboTweede) + raboTweede.indexOf(",\"E2E2\"")), raboHeel}
        << QStringList{"123456789|06-03-2024||0,00|0,00|2"} << QStringList{}
        << QStringList{"123456789|2024-03-06|2|SCT_Kenmerk=E2E2", "123456789|2024-03-06|2|SDD_Mandaat=MANDAAT-E2E2"};

    // A character outside the BMP (an emoji, two UTF-16 units) where a description is
    // split or cut to its column: cut between whole characters, so the line read again
    // is the stored line.
    const QString emoji = QStringLiteral("\U0001F600");
    const QByteArray ingEmoji =
        IngCsvKop + ingCsvRegel("20240302", "TIKKIE", "Bij", "12,50", QString(QString(64, u'A') + emoji + QStringLiteral("REST")).toUtf8());
    QTest::newRow("csv met emoji op positie 65, vier keer")
        << QList<int>{31} << QList<QByteArray>{ingEmoji, ingEmoji, ingEmoji, ingEmoji} << QStringList{ingCsvDag.arg(1)}
        << QStringList{"Reeds aanwezig, overgeslagen: 1"}
        << QStringList{"1234567|2024-03-02|1|Omschrijving1=" + QString(64, u'A'), "1234567|2024-03-02|1|Omschrijving2=" + emoji + "REST"};
    // A doubled quote inside quotes is one quote, in the stored line and when it is read again.
    const QByteArray ingSpoed = IngCsvKop + ingCsvRegel("20240302", "DRUKKERIJ", "Af", "80,00", "\"\"spoed\"\"");
    QTest::newRow("csv met dubbel aanhalingsteken, twee keer")
        << QList<int>{31} << QList<QByteArray>{ingSpoed, ingSpoed} << QStringList{ingCsvDag.arg(1)}
        << QStringList{"Reeds aanwezig, overgeslagen: 1"} << QStringList{"1234567|2024-03-02|1|Omschrijving1=\"spoed\""};
    const QByteArray raboEmoji = raboCsvRegel("12.50", "TIKKIE", QString(QString(64, u'B') + emoji).toUtf8(), "E2E1")
        + raboCsvRegel("1.00", "KLANT", "X", "E2E2");
    QTest::newRow("Rabobank csv met emoji op de kolomgrens, twee keer")
        << QList<int>{32} << QList<QByteArray>{raboEmoji, raboEmoji} << QStringList{"123456789|06-03-2024||0,00|0,00|2"}
        << QStringList{"Reeds aanwezig, overgeslagen: 1"} << QStringList{"123456789|2024-03-06|1|Omschrijving1=" + QString(64, u'B')};
    const QByteArray abnEmoji = abnBestand({":61:1301020102D10,00N426NONREF", ":86:" + QString(QString(64, u'C') + emoji).toUtf8()});
    QTest::newRow("MT940 met emoji op de grens van de omschrijving, twee keer")
        << QList<int>{3} << QList<QByteArray>{abnEmoji, abnEmoji} << QStringList{"517852257|02-01-2013|1/1|100,00|90,00|1"}
        << QStringList{"Reeds aanwezig, overgeslagen: 1"} << QStringList{"517852257|2013-01-02|1|Omschrijving1=" + QString(64, u'C')};

    // A correction export without the first line: not present, it differs.
    const QList<QByteArray> k123{":61:1301020102D10,00N426NONREF", ":86:K1", ":61:1301020102D20,00N426NONREF", ":86:K2",
                                 ":61:1301020102D30,00N426NONREF", ":86:K3"};
    QTest::newRow("correctie zonder de eerste regel")
        << QList<int>{3}
        << QList<QByteArray>{abnBestand(k123, ":60F:C130101EUR1000,00", ":62F:C130102EUR940,00"),
                             abnBestand(k123.mid(2), ":60F:C130101EUR1000,00", ":62F:C130102EUR950,00")}
        << QStringList{"517852257|02-01-2013|1/1|1.000,00|940,00|3"}
        << QStringList{"Afwijkend van het opgeslagen afschrift van die datum, niet opgeslagen: 1",
                       "   517852257  02-01-2013  1/1: beginsaldo 1.000,00, eindsaldo 950,00; "
                       "opgeslagen beginsaldo 1.000,00, eindsaldo 940,00",
                       "Regels van afwijkende afschriften, niet opgeslagen: 2"}
        << QStringList{};
    // Page 1 read after page 2, its line equal to page 2's: stored before it.
    const QByteArray bea = ":61:1301020102D10,00N426NONREF";
    QTest::newRow("eerste pagina na de tweede, met een gelijke regel")
        << QList<int>{3}
        << QList<QByteArray>{abnBestand({bea, ":86:BEA NR:1"}, ":60M:C130102EUR90,00", ":62F:C130102EUR80,00", "12/2"),
                             abnBestand({bea, ":86:BEA NR:1"}, ":60F:C130101EUR100,00", ":62M:C130102EUR90,00", "12/1")}
        << QStringList{"517852257|02-01-2013|12/1|100,00|80,00|2"}
        << QStringList{"Inlezen gereed: 0 afschrift(en) met 0 regel(s) opgeslagen, 1 regel(s) toegevoegd aan 1 afschrift(en)"}
        << QStringList{"517852257|2013-01-02|1|Omschrijving1=BEA NR:1", "517852257|2013-01-02|2|Omschrijving1=BEA NR:1"};

    // Two downloads "since the last download" that each hold one of two equal payments
    // of a day: the second is not stored on sight of the first, but named.
    const QByteArray koffie2 = ingCsvRegel("20240302", "KOFFIEBAR", "Af", "3,50", "Pasvolgnr:001");
    QTest::newRow("csv sinds de vorige download, twee gelijke betalingen")
        << QList<int>{31}
        << QList<QByteArray>{IngCsvKop + koffie2 + ingCsvRegel("20240302", "BAKKER", "Af", "4,10", "Pasvolgnr:001"),
                             IngCsvKop + ingCsvRegel("20240302", "LUNCHROOM", "Af", "12,00", "Pasvolgnr:001") + koffie2}
        << QStringList{ingCsvDag.arg(3)}
        << QStringList{"Inlezen gereed: 0 afschrift(en) met 0 regel(s) opgeslagen, 1 regel(s) toegevoegd aan 1 afschrift(en)",
                       mogelijk, "   1234567  02-03-2024: 02-03-2024 D 3,50 KOFFIEBAR (regel 3)"}
        << QStringList{};

    // Pages read in reverse, page 1 nets to zero and holds a line equal to page 2's:
    // page 1 goes before page 2, nothing is lost and the statement closes as the bank's.
    QTest::newRow("pagina's andersom, eerste pagina op nul")
        << QList<int>{3}
        << QList<QByteArray>{abnBestand({":61:1301020102D25,00N426NONREF", ":86:WEBSHOP"}, ":60M:C130102EUR100,00",
                                        ":62F:C130102EUR75,00", "12/2"),
                             abnBestand({":61:1301020102D25,00N426NONREF", ":86:WEBSHOP", ":61:1301020102C25,00N426NONREF",
                                         ":86:RETOUR"},
                                        ":60F:C130101EUR100,00", ":62M:C130102EUR100,00", "12/1")}
        << QStringList{"517852257|02-01-2013|12/1|100,00|75,00|3"} << QStringList{}
        << QStringList{"517852257|2013-01-02|2|Omschrijving1=RETOUR", "517852257|2013-01-02|3|Omschrijving1=WEBSHOP"};

    // Sequences the generated test (tst_afschriftreeksen) found.
    // Pages 1 to 3 in one file, after page 3 alone: page 1 goes in once page 2 has, so
    // the file read again changes nothing.
    const QByteArray p1 = abnBestand({":61:1301020102D10,00N426NONREF", ":86:A"}, ":60F:C130101EUR100,00", ":62M:C130102EUR90,00", "7/1");
    const QByteArray p2 = abnBestand({":61:1301020102D20,00N426NONREF", ":86:B"}, ":60M:C130102EUR90,00", ":62M:C130102EUR70,00", "7/2");
    const QByteArray p3 = abnBestand({":61:1301020102C40,00N426NONREF", ":86:C"}, ":60M:C130102EUR70,00", ":62F:C130102EUR110,00", "7/3");
    QTest::newRow("gevonden: eerste pagina's na de laatste, in een bestand")
        << QList<int>{3} << QList<QByteArray>{p3, p1 + p2 + p3, p1 + p2 + p3}
        << QStringList{"517852257|02-01-2013|7/1|100,00|110,00|3"}
        << QStringList{"Er zijn geen nieuwe afschriften ingelezen", "Reeds aanwezig, overgeslagen: 1"}
        << QStringList{"517852257|2013-01-02|1|Omschrijving1=A", "517852257|2013-01-02|3|Omschrijving1=C"};
    // Page 2, then page 4 (named: it follows no page read), then pages 1 to 4 in one file,
    // twice. As one export the file differs from the stored page, so its pages are met one
    // by one: page 1 goes before page 2, page 3 after it, and page 4 stays named. Read
    // again, the export holds the page named before and adds nothing.
    const QByteArray q1 = abnBestand({":61:1301020102C79,75N426NONREF", ":86:A"}, ":60F:C130101EUR4484,03", ":62M:C130102EUR4563,78", "88/1");
    const QByteArray q2 = abnBestand({":61:1301020102C549,12N426NONREF", ":86:B"}, ":60M:C130102EUR4563,78", ":62M:C130102EUR5112,90", "88/2");
    const QByteArray q3 = abnBestand({":61:1301020102D425,58N426NONREF", ":86:C"}, ":60M:C130102EUR5112,90", ":62M:C130102EUR4687,32", "88/3");
    const QByteArray q4 = abnBestand({":61:1301020102D203,29N426NONREF", ":86:D"}, ":60M:C130102EUR4687,32", ":62F:C130102EUR4484,03", "88/4");
    QTest::newRow("gevonden: pagina's 1 tot 4 in een bestand na een genoemde vierde pagina")
        << QList<int>{3} << QList<QByteArray>{q2, q4, q1 + q2 + q3 + q4, q1 + q2 + q3 + q4}
        << QStringList{"517852257|02-01-2013|88/1|4.484,03|4.687,32|3"}
        << QStringList{"Er zijn geen nieuwe afschriften ingelezen", "Reeds aanwezig, overgeslagen: 3",
                       "   517852257  02-01-2013  88/4: 02-01-2013 D 203,29 D (regel 41)"}
        << QStringList{"517852257|2013-01-02|1|Omschrijving1=A", "517852257|2013-01-02|3|Omschrijving1=C"};
    // Rabobank statements of 01-03-2024 without page numbers in one file: per statement its
    // opening, its lines (amount and text) and its closing, marks included.
    const auto raboDag = [](const QList<std::tuple<QByteArray, QList<std::pair<QByteArray, QByteArray>>, QByteArray>> &afschriften) {
        QList<QByteArray> r;
        for (const auto &[begin, regels, eind] : afschriften) {
            r << ":20:940S240301" << ":25:NL44RABO0123456789" << ":28C:00000" << begin;
            for (const auto &[bedrag, tekst] : regels)
                r << ":61:240301" + bedrag + "N102EREF" << "NL91ABNA0417164300"
                  << ":86:/EREF/NOTPROVIDED/BENM//NAME/WEBSHOP BV/REMI/" + tekst + "/";
            r << eind;
        }
        return mt940(":940:", r);
    };
    // A day that nets to zero over five pages without numbers, its last page read first,
    // then the file of all five: one export that differs from the stored page, named whole;
    // met page by page its third page seemed to follow the stored last one by its balance,
    // and the last page was stored a second time.
    const QByteArray opNulP5 = raboDag({{":60M:C240301EUR000000000450,00", {{"C000000000050,00", "E"}}, ":62F:C240301EUR000000000500,00"}});
    const QByteArray opNulDag = raboDag({{":60F:C240229EUR000000000500,00", {{"D000000000010,00", "A"}}, ":62M:C240301EUR000000000490,00"},
                                         {":60M:C240301EUR000000000490,00", {{"C000000000010,00", "B"}}, ":62M:C240301EUR000000000500,00"},
                                         {":60M:C240301EUR000000000500,00", {{"D000000000020,00", "C"}}, ":62M:C240301EUR000000000480,00"},
                                         {":60M:C240301EUR000000000480,00", {{"D000000000030,00", "D"}}, ":62M:C240301EUR000000000450,00"},
                                         {":60M:C240301EUR000000000450,00", {{"C000000000050,00", "E"}}, ":62F:C240301EUR000000000500,00"}});
    QTest::newRow("gevonden: dag op nul in pagina's zonder nummers na de laatste pagina")
        << QList<int>{2} << QList<QByteArray>{opNulP5, opNulDag} << QStringList{"123456789|01-03-2024|00000|450,00|500,00|1"}
        << QStringList{"Afwijkend van het opgeslagen afschrift van die datum, niet opgeslagen: 1",
                       "Regels van afwijkende afschriften, niet opgeslagen: 5"}
        << QStringList{};
    // The morning export of a day that nets to zero, then the evening's first pages (the
    // rest of the file lost): its page 1 may be the morning's as well as the bank's next
    // statement, and is named, not stored; so is its page 2, which follows it.
    const QByteArray ochtend1 = abnBestand({":61:1301020102D10,00N426NONREF", ":86:A"}, ":60F:C130101EUR100,00", ":62M:C130102EUR90,00", "10/1");
    const QByteArray ochtend2 = abnBestand({":61:1301020102C10,00N426NONREF", ":86:B"}, ":60M:C130102EUR90,00", ":62F:C130102EUR100,00", "10/2");
    const QByteArray avond2 = abnBestand({":61:1301020102C10,00N426NONREF", ":86:B"}, ":60M:C130102EUR90,00", ":62M:C130102EUR100,00", "10/2");
    QTest::newRow("gevonden: ochtendexport en het begin van de avondexport, dag op nul")
        << QList<int>{3} << QList<QByteArray>{ochtend1 + ochtend2 + ochtend1 + avond2}
        << QStringList{"517852257|02-01-2013|10/1|100,00|100,00|2"}
        << QStringList{"Inlezen gereed: 1 afschrift(en) met 2 regel(s) opgeslagen", mogelijkTwee,
                       "   517852257  02-01-2013  10/2: 02-01-2013 C 10,00 B (regel 41)"}
        << QStringList{};
    // The day closed in two statements, the second read alone after the first (its page 1
    // is stored), then read again: present, though it opens with :60F: mid-day.
    const QByteArray eerste34 = abnBestand({":61:1301020102C10,00N426NONREF", ":86:A"}, ":60F:C130101EUR100,00", ":62F:C130102EUR110,00", "34/1");
    const QByteArray tweede35 = abnBestand({":61:1301020102D30,00N426NONREF", ":86:B"}, ":60F:C130102EUR110,00", ":62M:C130102EUR80,00", "35/1");
    QTest::newRow("gevonden: het tweede afschrift van de dag nogmaals gelezen")
        << QList<int>{3} << QList<QByteArray>{eerste34, tweede35, eerste34, tweede35}
        << QStringList{"517852257|02-01-2013|34/1|100,00|80,00|2"}
        << QStringList{"Er zijn geen nieuwe afschriften ingelezen", "Reeds aanwezig, overgeslagen: 1"} << QStringList{};
    // Page 4 stored, then page 2 of the same statement, its line and balances equal to page
    // 4's (a payment and its return, twice): no page read before, so named, not "present".
    const QByteArray gelijk2 = abnBestand({":61:1301020102C10,00N426NONREF", ":86:B"}, ":60M:C130102EUR90,00", ":62M:C130102EUR100,00", "18/2");
    const QByteArray gelijk4 = abnBestand({":61:1301020102C10,00N426NONREF", ":86:B"}, ":60M:C130102EUR90,00", ":62M:C130102EUR100,00", "18/4");
    QTest::newRow("gevonden: pagina 2 gelijk aan de opgeslagen pagina 4")
        << QList<int>{3} << QList<QByteArray>{gelijk4, gelijk2} << QStringList{"517852257|02-01-2013|18/4|90,00|100,00|1"}
        << QStringList{"Er zijn geen nieuwe afschriften ingelezen", "!Reeds aanwezig",
                       "   517852257  02-01-2013  18/2: 02-01-2013 C 10,00 B (regel 8)"}
        << QStringList{};
    // The evening export without page numbers, one of its pages written twice: one export
    // all the same, longer than the morning's.
    const QByteArray ochtendZonder = raboDag({{":60F:C240229EUR000000000500,00", {{"D000000000025,00", "A"}}, ":62M:C240301EUR000000000475,00"},
                                              {":60M:C240301EUR000000000475,00", {{"C000000000025,00", "B"}}, ":62F:C240301EUR000000000500,00"}});
    const std::tuple<QByteArray, QList<std::pair<QByteArray, QByteArray>>, QByteArray> avondMidden{
        ":60M:C240301EUR000000000475,00", {{"C000000000025,00", "B"}, {"D000000000050,00", "C"}}, ":62M:C240301EUR000000000450,00"};
    const QByteArray avondZonder = raboDag({{":60F:C240229EUR000000000500,00", {{"D000000000025,00", "A"}}, ":62M:C240301EUR000000000475,00"},
                                            avondMidden, avondMidden,
                                            {":60M:C240301EUR000000000450,00", {{"C000000000010,00", "D"}}, ":62F:C240301EUR000000000460,00"}});
    QTest::newRow("gevonden: avondexport met een pagina twee keer, zonder nummers")
        << QList<int>{2} << QList<QByteArray>{ochtendZonder, avondZonder}
        << QStringList{"123456789|01-03-2024|00000|500,00|460,00|4"}
        << QStringList{"Inlezen gereed: 0 afschrift(en) met 0 regel(s) opgeslagen, 2 regel(s) toegevoegd aan 1 afschrift(en)"}
        << QStringList{};
    // Without page numbers, on a day that nets to zero, page 1 read after page 2: its marks
    // say it is the page before (it closes with :62M: where page 2 opens with :60M:).
    const QByteArray raboPagina1 = mt940(":940:", {":20:940S240301", ":25:NL44RABO0123456789", ":28C:00000",
                                                   ":60F:C240229EUR000000000500,00", ":61:240301D000000000025,00N102EREF",
                                                   "NL91ABNA0417164300", raboWebshop, ":62M:C240301EUR000000000475,00"});
    const QByteArray raboPagina2 = mt940(":940:", {":20:940S240301", ":25:NL44RABO0123456789", ":28C:00000",
                                                   ":60M:C240301EUR000000000475,00", ":61:240301C000000000025,00N102EREF",
                                                   "NL91ABNA0417164300", ":86:/EREF/NOTPROVIDED/ORDP//NAME/WEBSHOP BV/REMI/RETOUR 7/",
                                                   ":62F:C240301EUR000000000500,00"});
    QTest::newRow("gevonden: pagina's zonder nummer andersom, dag op nul")
        << QList<int>{2} << QList<QByteArray>{raboPagina2, raboPagina1, raboPagina1}
        << QStringList{"123456789|01-03-2024|00000|500,00|500,00|2"}
        << QStringList{"Reeds aanwezig, overgeslagen: 1", nietMogelijk} << QStringList{};
    // A Rabobank asc download cut before the record type of its last line.
    const QByteArray ascA = "0123456789EUR" + QByteArray(10, ' ') + "2" + QByteArray(14, ' ') + "0417164300"
        + QByteArray("KLANT A").leftJustified(24) + " 0000000012345D2403022403020017" + "00000"
        + QByteArray("KENMERK").leftJustified(16) + "99\r\n";
    const QByteArray ascB = QByteArray(56, ' ') + QByteArray("RG000001 BESTELLING").leftJustified(32) + QByteArray(32, ' ') + "0\r\n";
    QTest::newRow("gevonden: asc afgebroken voor het recordtype")
        << QList<int>{62} << QList<QByteArray>{ascA + ascB + "0123456789EUR   "} << QStringList{"123456789|02-03-2024|0017|0,00|0,00|1"}
        << QStringList{"Regels overgeslagen: 1", "   regel 3: onvolledig, de regel is afgebroken"} << QStringList{};
    // Page 2 of a day that nets to zero, then the day exported again under the next
    // number: not the next statement, for page 1 was never read; then page 1.
    const QByteArray nulPaginas = abnBestand({":61:1301020102D10,00N426NONREF", ":86:A", ":61:1301020102D20,00N426NONREF", ":86:B"},
                                             ":60F:C130101EUR100,00", ":62M:C130102EUR70,00", "39/1");
    const QByteArray nulTweede = abnBestand({":61:1301020102C30,00N426NONREF", ":86:C"}, ":60M:C130102EUR70,00",
                                             ":62F:C130102EUR100,00", "39/2");
    QByteArray opnieuw = nulPaginas + nulTweede;
    opnieuw.replace(":28:39/", ":28:40/");
    QTest::newRow("gevonden: dag op nul opnieuw onder het volgende nummer, na pagina 2")
        << QList<int>{3} << QList<QByteArray>{nulTweede, opnieuw, nulPaginas}
        << QStringList{"517852257|02-01-2013|39/1|100,00|100,00|3"}
        << QStringList{"Inlezen gereed: 0 afschrift(en) met 0 regel(s) opgeslagen, 2 regel(s) toegevoegd aan 1 afschrift(en)"}
        << QStringList{};
    // The day exported again under the next number, cut inside its closing balance: its
    // balances say nothing, its lines are the stored ones.
    const QList<QByteArray> heen{":61:1301020102C140,80N426NONREF", ":86:HEEN", ":61:1301020102D140,80N426NONREF", ":86:TERUG"};
    QByteArray afgebroken = abnBestand(heen, ":60F:C130101EUR2711,51", ":62F:C130102EUR2711,51", "36/1");
    afgebroken.truncate(afgebroken.indexOf("EUR2711,51\r\n-") + 7);
    QTest::newRow("gevonden: opnieuw onder het volgende nummer, afgebroken in het eindsaldo")
        << QList<int>{3}
        << QList<QByteArray>{abnBestand(heen, ":60F:C130101EUR2711,51", ":62F:C130102EUR2711,51", "35/1"), afgebroken}
        << QStringList{"517852257|02-01-2013|35/1|2.711,51|2.711,51|2"} << QStringList{"Reeds aanwezig, overgeslagen: 1"}
        << QStringList{};

    // Found on days that net to zero and then repeat their lines (money to the savings
    // account and back, twice), each line read in whatever file holds it. ABN AMRO pages
    // of 02-01-2013; a line is its side and amount, and its text.
    const auto post = [](const QByteArray &bedrag, const QByteArray &tekst) {
        return QList<QByteArray>{":61:1301020102" + bedrag + "N426NONREF", ":86:" + tekst};
    };
    const QList<QByteArray> naar = post("D50,00", "NAAR SPAREN");
    const QList<QByteArray> van = post("C50,00", "VAN SPAREN");
    const QList<QByteArray> huur = post("D30,00", "HUUR");
    const QString mogelijkEen = QStringLiteral("Mogelijk al aanwezig, niet opgeslagen (boek ze zelf als ze nieuw zijn): 1");
    // The day in two statements (70, 71), the second repeating the first and adding the rent,
    // then a file of the first and of the second as it stood in the morning (its first line):
    // that one is present only among the first one's lines, and is named.
    const QByteArray s70 = abnBestand(naar + van, ":60F:C130101EUR100,00", ":62F:C130102EUR100,00", "70/1");
    const QByteArray s71 = abnBestand(naar + van + huur, ":60F:C130102EUR100,00", ":62F:C130102EUR70,00", "71/1");
    const QByteArray s71ochtend = abnBestand(naar, ":60F:C130102EUR100,00", ":62F:C130102EUR50,00", "71/1");
    QTest::newRow("gevonden: het tweede afschrift 's ochtends, na beide afschriften")
        << QList<int>{3} << QList<QByteArray>{s70 + s71, s70 + s71ochtend}
        << QStringList{"517852257|02-01-2013|70/1|100,00|70,00|3"}
        << QStringList{"Er zijn geen nieuwe afschriften ingelezen", "Reeds aanwezig, overgeslagen: 2", mogelijkEen,
                       "   517852257  02-01-2013  71/1: 02-01-2013 D 50,00 NAAR SPAREN (regel 21)"}
        << QStringList{};
    // Page 2 of statement 27 read first; then statement 26 (differing from it at first) and
    // statement 27 whole: page 1 goes before page 2, and 26, tried again, is present only
    // through the lines that page just added: named.
    const QByteArray p27a = abnBestand(naar + van + huur, ":60F:C130102EUR100,00", ":62M:C130102EUR70,00", "27/1");
    const QByteArray p27b = abnBestand(post("C5,00", "RENTE"), ":60M:C130102EUR70,00", ":62F:C130102EUR75,00", "27/2");
    const QByteArray s26 = abnBestand(naar + van, ":60F:C130101EUR100,00", ":62F:C130102EUR100,00", "26/1");
    QTest::newRow("gevonden: een afschrift dat weer geprobeerd aanwezig is")
        << QList<int>{3} << QList<QByteArray>{p27b, s26 + p27a + p27b}
        << QStringList{"517852257|02-01-2013|27/1|100,00|75,00|4"}
        << QStringList{"Inlezen gereed: 0 afschrift(en) met 0 regel(s) opgeslagen, 3 regel(s) toegevoegd aan 1 afschrift(en)",
                       mogelijkTwee, "   517852257  02-01-2013  26/1: 02-01-2013 D 50,00 NAAR SPAREN (regel 8)"}
        << QStringList{};
    // The first page stored and taken over; then the day in two statements: the second
    // repeats the first, taken over or not, and its repeated line is named.
    const QByteArray o1 = abnBestand(naar, ":60F:C130101EUR100,00", ":62M:C130102EUR50,00", "1/1");
    const QByteArray o2 = abnBestand(van, ":60M:C130102EUR50,00", ":62F:C130102EUR100,00", "1/2");
    const QByteArray o3 = abnBestand(naar + van + huur, ":60F:C130102EUR100,00", ":62F:C130102EUR70,00", "2/1");
    QTest::newRow("gevonden: twee afschriften van een dag op nul, na overname")
        << QList<int>{3} << QList<QByteArray>{o1, QByteArray(), o1 + o2 + o3}
        << QStringList{"517852257|02-01-2013|1/1|100,00|50,00|1"}
        << QStringList{mogelijkEen, "   517852257  02-01-2013  2/1: 02-01-2013 D 50,00 NAAR SPAREN (regel 30)",
                       "Regels van een afschrift dat al is overgenomen in het journaal, niet opgeslagen: 3"}
        << QStringList{};
    // Without page numbers: the first statement's last page written twice, then the second
    // statement: it follows the first, not the page written twice.
    const QByteArray w1 = ingPagina(":60F:C240229EUR500,00", {":61:2403010301D25,00NTRFNONREF", webshop}, ":62M:C240301EUR475,00");
    const QByteArray w2 = ingPagina(":60M:C240301EUR475,00", ingRetourRegel, ":62F:C240301EUR500,00");
    const QByteArray w3 = ingPagina(":60F:C240301EUR500,00", {":61:2403010301D25,00NTRFNONREF", webshop}, ":62M:C240301EUR475,00");
    const QByteArray w4 = ingPagina(":60M:C240301EUR475,00", ingRetourRegel + QList<QByteArray>{":61:2403010301D10,00NTRFNONREF", ingBakker},
                                    ":62F:C240301EUR490,00");
    QTest::newRow("gevonden: een pagina twee keer na zijn export, dan het tweede afschrift")
        << QList<int>{1} << QList<QByteArray>{w1 + w2 + w2 + w3 + w4} << QStringList{ingDrie}
        << QStringList{"Inlezen gereed: 1 afschrift(en) met 2 regel(s) opgeslagen, 1 regel(s) toegevoegd aan 1 afschrift(en)",
                       mogelijkTwee}
        << QStringList{};
    // A page read again with one line described otherwise, on a day whose balance comes back
    // to its opening: where it opens among the stored lines is not known, nothing goes in.
    const QByteArray z51 = abnBestand(naar + van + naar, ":60F:C130101EUR100,00", ":62M:C130102EUR50,00", "51/1");
    QByteArray z51anders = z51;
    z51anders.replace(":86:VAN SPAREN", ":86:VAN SPAREN ONLINE");
    QTest::newRow("gevonden: de laatste pagina anders omschreven, dag op nul")
        << QList<int>{3} << QList<QByteArray>{z51, z51anders} << QStringList{"517852257|02-01-2013|51/1|100,00|50,00|3"}
        << QStringList{"Er zijn geen nieuwe afschriften ingelezen",
                       "Afwijkend van het opgeslagen afschrift van die datum, niet opgeslagen: 1"}
        << QStringList{};
    // Page 2 of statement 50 stored; then statement 49 and statement 50 whole. Page 49/2 has
    // page 50/2's line and balances, but no page 2 of an earlier statement is one read:
    // nothing is stored twice, and 49's lines are named.
    const QByteArray v49a = abnBestand(naar, ":60F:C130101EUR100,00", ":62M:C130102EUR50,00", "49/1");
    const QByteArray v49b = abnBestand(van, ":60M:C130102EUR50,00", ":62F:C130102EUR100,00", "49/2");
    const QByteArray v50a = abnBestand(naar, ":60F:C130102EUR100,00", ":62M:C130102EUR50,00", "50/1");
    const QByteArray v50b = abnBestand(van, ":60M:C130102EUR50,00", ":62M:C130102EUR100,00", "50/2");
    const QByteArray v50c = abnBestand(huur, ":60M:C130102EUR100,00", ":62F:C130102EUR70,00", "50/3");
    QTest::newRow("gevonden: pagina 2 van het vorige afschrift na pagina 2")
        << QList<int>{3} << QList<QByteArray>{v50b, v49a + v49b + v50a + v50b + v50c}
        << QStringList{"517852257|02-01-2013|50/1|100,00|70,00|3"}
        << QStringList{"Afwijkend van het opgeslagen afschrift van die datum, niet opgeslagen: 1", mogelijkEen}
        << QStringList{"517852257|2013-01-02|1|Omschrijving1=NAAR SPAREN", "517852257|2013-01-02|2|Omschrijving1=VAN SPAREN",
                       "517852257|2013-01-02|3|Omschrijving1=HUUR"};
    // The same page cut inside its closing balance: it does not add up, and is none of the
    // stored pages either.
    QByteArray v49bKort = v49b;
    v49bKort.replace(":62F:C130102EUR100,00", ":62F:C130102EUR10");
    QTest::newRow("gevonden: afgebroken pagina 2 van het vorige afschrift na pagina 2")
        << QList<int>{3} << QList<QByteArray>{v50b, v49bKort} << QStringList{"517852257|02-01-2013|50/2|50,00|100,00|1"}
        << QStringList{"Afwijkend van het opgeslagen afschrift van die datum, niet opgeslagen: 1", "!Reeds aanwezig"}
        << QStringList{};
    // Without page numbers: the day's last page stored, then a page that opens where it does
    // and holds its line and one more, closing at its opening: a longer page, or the page
    // before it on a day that nets to zero. Named, not added.
    const QByteArray r3 = raboDag({{":60M:C240301EUR000000000500,00", {{"D000000000050,00", "NAAR SPAREN"}}, ":62F:C240301EUR000000000450,00"}});
    const QByteArray r2 = raboDag({{":60M:C240301EUR000000000500,00", {{"D000000000050,00", "NAAR SPAREN"}, {"C000000000050,00", "VAN SPAREN"}},
                                    ":62M:C240301EUR000000000500,00"}});
    QTest::newRow("gevonden: pagina die de laatste pagina bevat en sluit waar die opent")
        << QList<int>{2} << QList<QByteArray>{r3, r2} << QStringList{"123456789|01-03-2024|00000|500,00|450,00|1"}
        << QStringList{"Er zijn geen nieuwe afschriften ingelezen", mogelijkTwee} << QStringList{};
    // Statement 13 stored; then its page 1, its page 2 described otherwise and statement 14,
    // which repeats 13's lines: its first lines are those page 1 was met at, and are named.
    const QByteArray d13 = abnBestand(naar + van, ":60F:C130101EUR100,00", ":62F:C130102EUR100,00", "13/1");
    const QByteArray d13a = abnBestand(naar, ":60F:C130101EUR100,00", ":62M:C130102EUR50,00", "13/1");
    const QByteArray d13b = abnBestand(post("C50,00", "VAN SPAREN ONLINE"), ":60M:C130102EUR50,00", ":62F:C130102EUR100,00", "13/2");
    const QByteArray d14 = abnBestand(naar + van + huur, ":60F:C130102EUR100,00", ":62F:C130102EUR70,00", "14/1");
    QTest::newRow("gevonden: langere export na een pagina van het vorige afschrift")
        << QList<int>{3} << QList<QByteArray>{d13, d13a + d13b + d14} << QStringList{"517852257|02-01-2013|13/1|100,00|70,00|3"}
        << QStringList{"Inlezen gereed: 0 afschrift(en) met 0 regel(s) opgeslagen, 1 regel(s) toegevoegd aan 1 afschrift(en)",
                       mogelijkTwee}
        << QStringList{};
    // Another bank's day of the same ten digits stored; a Triodos day of pages without
    // numbers in which a page has the lines and balances of one two pages before it: it is
    // differing as the others, or the bank's next page, never written twice unseen.
    const QByteArray raboAnder = raboDag({{":60F:C240229EUR000000000100,00", {{"D000000000010,00", "X"}}, ":62F:C240301EUR000000000090,00"}});
    const auto tp = [](const QByteArray &begin, const QByteArray &bedrag, const QByteArray &tekst, const QByteArray &eind) {
        return mt940(":20:1308728725026/1", {":25:TRIODOSBANK/0123456789", ":28:1", begin, ":61:240301" + bedrag + "N000NONREF",
                                             ":86:000>100417164300", ">20" + tekst + ">21" + tekst, eind, "-"});
    };
    const QByteArray tNaar = tp(":60F:C240229EUR500,00", "D50,00", "NAAR SPAREN", ":62M:C240301EUR450,00");
    const QByteArray tVan = tp(":60M:C240301EUR450,00", "C50,00", "VAN SPAREN", ":62M:C240301EUR500,00");
    const QByteArray tNaarM = tp(":60M:C240301EUR500,00", "D50,00", "NAAR SPAREN", ":62M:C240301EUR450,00");
    const QByteArray tHuur = tp(":60M:C240301EUR500,00", "D30,00", "HUUR", ":62F:C240301EUR470,00");
    QTest::newRow("gevonden: een pagina gelijk aan een pagina eerder in het bestand, andere bank")
        << QList<int>{2, 7} << QList<QByteArray>{raboAnder, tNaar + tVan + tNaarM + tVan + tHuur}
        << QStringList{"123456789|01-03-2024|00000|100,00|90,00|1"}
        << QStringList{"Afwijkend van het opgeslagen afschrift van die datum, niet opgeslagen: 4", mogelijkEen}
        << QStringList{};
    // Page 2 of statement 29 stored; then statement 30 (the day again under the next
    // number), met page by page and differing; then 29's page 1 goes before page 2, and 30
    // read again is present: its pages were named, so it is named again whole.
    const QByteArray q29a = abnBestand(naar, ":60F:C130101EUR100,00", ":62M:C130102EUR50,00", "29/1");
    const QByteArray q29b = abnBestand(huur, ":60M:C130102EUR50,00", ":62F:C130102EUR20,00", "29/2");
    const QByteArray q30 = abnBestand(naar, ":60F:C130101EUR100,00", ":62M:C130102EUR50,00", "30/1")
        + abnBestand(huur, ":60M:C130102EUR50,00", ":62F:C130102EUR20,00", "30/2");
    QTest::newRow("gevonden: pagina's eerder los afwijkend genoemd, als export terug")
        << QList<int>{3} << QList<QByteArray>{q29b, q30, q29a, q30} << QStringList{"517852257|02-01-2013|29/1|100,00|20,00|2"}
        << QStringList{"Er zijn geen nieuwe afschriften ingelezen", "Reeds aanwezig, overgeslagen: 1", mogelijkTwee}
        << QStringList{};
    // A day that repeats its lines, stored from a file that describes its first line to the
    // savings account otherwise; then the evening's export: its page 2 stands in the stored
    // lines only further on than where page 1 ends, so page 3 follows nothing known and is
    // named, not added after the stored lines a second time.
    const QList<QByteArray> naarAnders = post("D50,00", "NAAR SPAREN ONLINE");
    const QByteArray h1 = abnBestand(huur, ":60F:C130101EUR100,00", ":62M:C130102EUR70,00", "1/1");
    const QByteArray h2ochtend = abnBestand(naarAnders + van + naar, ":60M:C130102EUR70,00", ":62M:C130102EUR20,00", "1/2");
    const QByteArray h3ochtend = abnBestand(van + naar, ":60M:C130102EUR20,00", ":62F:C130102EUR20,00", "1/3");
    const QByteArray h2 = abnBestand(naar + van + naar, ":60M:C130102EUR70,00", ":62M:C130102EUR20,00", "1/2");
    const QByteArray h3 = abnBestand(van + naar + post("C5,00", "RENTE"), ":60M:C130102EUR20,00", ":62F:C130102EUR25,00", "1/3");
    QTest::newRow("gevonden: een pagina verderop aanwezig, de pagina erna")
        << QList<int>{3} << QList<QByteArray>{h1 + h2ochtend + h3ochtend, h1 + h2 + h3}
        << QStringList{"517852257|02-01-2013|1/1|100,00|20,00|6"}
        << QStringList{"Er zijn geen nieuwe afschriften ingelezen", "Reeds aanwezig, overgeslagen: 2",
                       "Afwijkend van het opgeslagen afschrift van die datum, niet opgeslagen: 1"}
        << QStringList{};
    // Stored from pages that describe their first lines otherwise, the last page read after
    // them; then the whole export as the bank wrote it: page 1 differs, page 2 stands only
    // further on among the stored lines, at their end, and page 3, a run of the stored lines,
    // may as well be that page read again: named, not added a second time.
    const QByteArray huurAnders = abnBestand(post("D30,00", "HUUR ONLINE"), ":60F:C130101EUR100,00", ":62M:C130102EUR70,00", "5/1");
    const QByteArray k52anders = abnBestand(naarAnders + van, ":60M:C130102EUR70,00", ":62F:C130102EUR70,00", "5/2");
    const QByteArray k53 = abnBestand(naar + van, ":60M:C130102EUR70,00", ":62M:C130102EUR70,00", "5/3");
    const QByteArray k5 = abnBestand(huur, ":60F:C130101EUR100,00", ":62M:C130102EUR70,00", "5/1")
        + abnBestand(naar + van, ":60M:C130102EUR70,00", ":62M:C130102EUR70,00", "5/2")
        + abnBestand(naar + van, ":60M:C130102EUR70,00", ":62F:C130102EUR70,00", "5/3");
    QTest::newRow("gevonden: de laatste pagina na een pagina aan het eind van de opgeslagen regels")
        << QList<int>{3} << QList<QByteArray>{huurAnders + k52anders, k53, k5}
        << QStringList{"517852257|02-01-2013|5/1|100,00|70,00|5"}
        << QStringList{"Er zijn geen nieuwe afschriften ingelezen", mogelijkTwee} << QStringList{};
    // Statement 33 (to the savings account and back) and the morning's statement 34 stored;
    // then statement 34's page 1 of the evening: it holds the day's first lines with their
    // balances, but may as well be 34's page read again with one line more: named.
    const QByteArray s33 = abnBestand(naar + van, ":60F:C130101EUR100,00", ":62F:C130102EUR100,00", "33/1");
    const QByteArray s34ochtend = abnBestand(naar, ":60F:C130102EUR100,00", ":62F:C130102EUR50,00", "34/1");
    const QByteArray s34 = abnBestand(naar + van, ":60F:C130102EUR100,00", ":62M:C130102EUR100,00", "34/1");
    QTest::newRow("gevonden: pagina 1 van het tweede afschrift gelijk aan het eerste")
        << QList<int>{3} << QList<QByteArray>{s33 + s34ochtend, s34} << QStringList{"517852257|02-01-2013|33/1|100,00|50,00|3"}
        << QStringList{"Er zijn geen nieuwe afschriften ingelezen", "Reeds aanwezig, overgeslagen: 1", mogelijkTwee}
        << QStringList{};
}

void TstAfschriftInlezen::vervolgAfschrift()
{
    QFETCH(QList<int>, code);
    QFETCH(QList<QByteArray>, bestanden);
    QFETCH(QStringList, afschriften);
    QFETCH(QStringList, verslag);
    QFETCH(QStringList, velden);
    BankafschriftenOpzet &fx = *m_fx;
    Inleesuitslag u;
    int n = 0;
    for (qsizetype i = 0; i < bestanden.size(); ++i) {
        const QByteArray &inhoud = bestanden[i];
        if (inhoud.isEmpty()) {
            fx.afschriften().voerUit(QStringLiteral("UPDATE Afschriften SET Verwerkt = 1"));
            continue;
        }
        const int afschriftenVoor = fx.aantalAfschriften();
        const int regelsVoor = fx.aantalRegels();
        u = lees(fx, fx.bestand(QStringLiteral("b%1.sta").arg(++n), inhoud), code.value(i, code.first()));
        QVERIFY2(u.gelukt, qPrintable(u.meldingen.join(u'\n')));
        // The report counts what the database gained.
        QCOMPARE(fx.aantalAfschriften() - afschriftenVoor, int(u.verslag.opgeslagen.size()));
        QCOMPARE(fx.aantalRegels() - regelsVoor, u.verslag.aantalRegels() + u.verslag.aantalToegevoegd());
    }
    QCOMPARE(opgeslagenAfschriften(fx), afschriften);
    // A line of the report, or with "!" before it the start of a line it does not hold.
    const QStringList regels = u.meldingen.value(0).split(u'\n');
    for (const QString &r : std::as_const(verslag)) {
        if (r.startsWith(u'!')) {
            for (const QString &regel : regels)
                QVERIFY2(!regel.startsWith(r.mid(1)), qPrintable(u.meldingen.value(0)));
        } else {
            QVERIFY2(regels.contains(r), qPrintable(u.meldingen.value(0)));
        }
    }
    for (const QString &v : std::as_const(velden)) {
        const qsizetype is = v.indexOf(u'=');
        QCOMPARE(regelveld(fx, v.left(is)), v.mid(is + 1));
    }
    // Lines added later keep numbering on, in the order of their file.
    QCOMPARE(fx.afschriftWaarde(QStringLiteral("SELECT count(DISTINCT Regelnummer) = count(*) AND max(Regelnummer) = count(*) "
                                               "FROM AfschriftenRegels GROUP BY Rekeningnummer, Afschriftdatum "
                                               "ORDER BY 1 LIMIT 1"))
                 .toInt(),
             1);
}

void TstAfschriftInlezen::teltNietOp_data()
{
    QTest::addColumn<QByteArray>("inhoud");
    QTest::addColumn<QStringList>("afschriften");
    QTest::addColumn<QString>("melding");
    // Cut inside its closing balance: stored as it stands, and told.
    QTest::newRow("afgebroken in eindsaldo")
        << mt940("0000 01INGBNL2AXXXX00001", {"0000 01INGBNL2AXXXX00001", ":20:P240201", ":25:NL20INGB0001234567EUR",
                                             ":28C:00031/001", ":60F:C240131EUR1000,00", ":61:2402010201C100,00NTRFNONREF",
                                             ":86:/CNTP/NL91ABNA0417164300/ABNANL2A/KLANT/AMSTERDAM/", ":62F:C240201EUR90"})
        << QStringList{"1234567|01-02-2024|00031/001|1.000,00|90,00|1"}
        << "Telt niet op: 1234567 01-02-2024 00031/001: beginsaldo + regels 1.100,00, eindsaldo 90,00";
    QTest::newRow("sluitend") << abnBestand({":61:1301020102D10,00N426NONREF", ":86:BEA"})
                              << QStringList{"517852257|02-01-2013|1/1|100,00|90,00|1"} << QString();
    // Lines without a ":20:" would belong to no statement: the file is refused.
    QTest::newRow("zonder :20:")
        << mt940(":940:", {":25:NL20INGB0001234567", ":28C:1", ":60F:C240131EUR1000,00", ":61:2402010201C100,00NTRFNONREF",
                           ":86:KLANT", ":62F:C240201EUR1100,00"})
        << QStringList{} << "Fout in regel 2 van f.sta: bij dit afschrift ontbreekt de :20:-regel (referentie)";
}

void TstAfschriftInlezen::teltNietOp()
{
    QFETCH(QByteArray, inhoud);
    QFETCH(QStringList, afschriften);
    QFETCH(QString, melding);
    BankafschriftenOpzet &fx = *m_fx;
    const int code = inhoud.startsWith(":940:") ? 2 : inhoud.startsWith("ABNANL2A") ? 3 : 1;
    const Inleesuitslag u = lees(fx, fx.bestand(QStringLiteral("f.sta"), inhoud), code);
    QCOMPARE(opgeslagenAfschriften(fx), afschriften);
    if (afschriften.isEmpty()) {
        QVERIFY(!u.gelukt);
        QCOMPARE(u.meldingen, QStringList{melding});
        return;
    }
    QVERIFY2(u.gelukt, qPrintable(u.meldingen.join(u'\n')));
    QCOMPARE(u.verslag.teltNietOp, melding.isEmpty() ? QStringList{} : QStringList{melding});
    if (!melding.isEmpty())
        QVERIFY(u.meldingen[0].split(u'\n').contains(melding));
}

void TstAfschriftInlezen::alleGenoemdeRegels_data()
{
    // Files read one after the other under one code; the last run names `aantal` lines
    // under `titel`.
    QTest::addColumn<int>("code");
    QTest::addColumn<QList<QByteArray>>("bestanden");
    QTest::addColumn<QString>("titel");
    QTest::addColumn<int>("aantal");

    // A second page without number of 25 lines, one of them equal to a line of the first
    // page: a next page by its balance alone, so nothing of it is stored and all 25 are named.
    const QByteArray koffiebar = ":86:/CNTP/NL91ABNA0417164300/ABNANL2A/KOFFIEBAR/AMSTERDAM/";
    QList<QByteArray> pagina2{":61:2403010301D3,50NTRFNONREF", koffiebar};
    for (int i = 1; i < 25; ++i)
        pagina2 << ":61:2403010301D" + QByteArray::number(i) + ",00NTRFNONREF"
                << ":86:/CNTP/NL91ABNA0417164300/ABNANL2A/WINKEL " + QByteArray::number(i) + "/AMSTERDAM/";
    QTest::newRow("volgende pagina van 25 regels")
        << 1
        << QList<QByteArray>{ingPagina(":60F:C240229EUR500,00", {":61:2403010301D3,50NTRFNONREF", koffiebar},
                                       ":62M:C240301EUR496,50"),
                             ingPagina(":60M:C240301EUR496,50", pagina2, ":62F:C240301EUR193,00")}
        << "Mogelijk al aanwezig, niet opgeslagen (boek ze zelf als ze nieuw zijn)" << 25;

    // A statement of 30 lines of a stored day with other balances.
    QList<QByteArray> dertig;
    for (int i = 1; i <= 30; ++i)
        dertig << ":61:1301020102D1,00N426NONREF" << ":86:BEA NR:" + QByteArray::number(i);
    QTest::newRow("afwijkend afschrift van 30 regels")
        << 3
        << QList<QByteArray>{abnBestand({":61:1301020102D10,00N426NONREF", ":86:BEA"}),
                             abnBestand(dertig, ":60F:C130101EUR500,00", ":62F:C130102EUR470,00")}
        << "Regels van afwijkende afschriften, niet opgeslagen" << 30;

    // A download of 40 lines in another layout (';' between the fields).
    QByteArray puntkomma = IngCsvKop;
    for (int i = 1; i <= 40; ++i)
        puntkomma += "\"20240302\";\"KLANT " + QByteArray::number(i) + "\";\"NL20INGB0001234567\";\"\";\"GT\";\"Af\";\"1,00\";"
                     "\"Overschrijving\";\"FACTUUR\"\r\n";
    QTest::newRow("40 regels van een ander formaat") << 31 << QList<QByteArray>{puntkomma} << "Regels overgeslagen" << 40;
}

void TstAfschriftInlezen::alleGenoemdeRegels()
{
    QFETCH(int, code);
    QFETCH(QList<QByteArray>, bestanden);
    QFETCH(QString, titel);
    QFETCH(int, aantal);
    BankafschriftenOpzet &fx = *m_fx;
    Inleesuitslag u;
    for (qsizetype i = 0; i < bestanden.size(); ++i) {
        fx.db().voerUit(QStringLiteral("DELETE FROM Logboek"));
        u = lees(fx, fx.bestand(QStringLiteral("g%1.sta").arg(i), bestanden[i]), code);
        QVERIFY2(u.gelukt, qPrintable(u.meldingen.join(u'\n')));
    }
    QCOMPARE(u.verslag.nietOpgeslagen.size(), aantal);
    // The report names every line, with its date, side, amount and description.
    const QStringList verslag = u.meldingen.value(0).split(u'\n');
    QVERIFY2(verslag.contains(titel + QStringLiteral(": %1").arg(aantal)), qPrintable(u.meldingen.value(0)));
    for (const QString &r : verslag)
        QVERIFY2(!r.contains(QStringLiteral("en nog")), qPrintable(r));
    // The log keeps them too, each line beginning a row of its own.
    const QStringList log = fx.logboek();
    QVERIFY2(log.value(0).startsWith(QStringLiteral("Inlezen afschriften: ")), qPrintable(log.join(u'|')));
    QVERIFY(log.contains((titel + QStringLiteral(": %1").arg(aantal)).leftJustified(80)));
    for (const InleesVerslag::Regel &r : std::as_const(u.verslag.nietOpgeslagen)) {
        QVERIFY2(verslag.contains(QStringLiteral("   ") + r.tekst), qPrintable(r.tekst));
        const QString rij = (QStringLiteral("   ") + r.tekst).left(80);
        QVERIFY2(std::any_of(log.cbegin(), log.cend(), [&rij](const QString &l) { return l.startsWith(rij); }),
                 qPrintable(r.tekst));
    }
}

void TstAfschriftInlezen::langVeldKortGemeld()
{
    // A damaged file with an amount of 127 KB: the refusal quotes the start of it, and
    // the log keeps the message in a few rows.
    BankafschriftenOpzet &fx = *m_fx;
    const QByteArray lang(127 * 1024, '7');
    const Inleesuitslag u = lees(fx, fx.bestand(QStringLiteral("lang.sta"), abnBestand({":61:1301020102D" + lang + "N426NONREF",
                                                                                     ":86:BEA"})),
                                 3);
    QVERIFY(!u.gelukt);
    QCOMPARE(u.meldingen, QStringList{"Fout in regel 8 van lang.sta: '" + QString(80, u'7') + "...' is geen geldig bedrag"});
    const QStringList log = fx.logboek();
    QCOMPARE(log.size(), 3);
    QCOMPARE(log.join(QString()), "Inlezen afschriften afgebroken: " + u.meldingen[0]);
}

void TstAfschriftInlezen::bestandNietTeLezen()
{
    // The user reads the cause in Dutch; the system's words are in the log only.
    BankafschriftenOpzet &fx = *m_fx;
    const QString map = fx.map() + QStringLiteral("/afschriften");
    QVERIFY(QDir().mkpath(map));
    const Inleesuitslag u = lees(fx, map, 3);
    QVERIFY(!u.gelukt);
    QCOMPARE(u.meldingen.size(), 1);
    QVERIFY2(u.meldingen[0].startsWith("Het bestand " + map + " kan niet gelezen worden: "), qPrintable(u.meldingen[0]));
    QVERIFY2(u.meldingen[0].contains(QStringLiteral("map")), qPrintable(u.meldingen[0]));
    QVERIFY(fx.logboek().join(QString()).startsWith(u.meldingen[0]));
}

// The import killed (kill -9) at random moments: the statement database holds the whole
// file or nothing of it, and the next import stores the file whole.
void TstAfschriftInlezen::doodgeschoten()
{
    BankafschriftenOpzet &fx = *m_fx;
    // 100 statements of one account, a day each, of 60 lines each.
    constexpr int Afschriften = 100;
    constexpr int Regels = 60;
    QList<QByteArray> r{"940", "ABNANL2A"};
    for (int a = 0; a < Afschriften; ++a) {
        const QByteArray dag = QDate(2013, 1, 1).addDays(a).toString(QStringLiteral("yyMMdd")).toLatin1();
        r << ":20:ABN AMRO BANK NV" << ":25:517852257" << ":28:" + QByteArray::number(a + 1) + "/1" << ":60F:C" + dag + "EUR100,00";
        for (int k = 1; k <= Regels; ++k)
            r << ":61:" + dag + dag.mid(2) + "D1,00N426NONREF" << ":86:BEA NR:" + QByteArray::number(k);
        r << ":62F:C" + dag + "EUR40,00" << "-";
    }
    const QString bestand = fx.bestand(QStringLiteral("groot.sta"), mt940("ABNANL2A", r));
    const QString begonnen = fx.map() + QStringLiteral("/begonnen");
    const auto stand = [&fx] { return QStringLiteral("%1/%2").arg(fx.aantalAfschriften()).arg(fx.aantalRegels()); };
    const QString heel = QStringLiteral("%1/%2").arg(Afschriften).arg(Afschriften * Regels);

    constexpr int Rondes = 8;
    WillekeurigeDood dood;
    int onderweg = 0;
    for (int ronde = 0; ronde <= Rondes; ++ronde) {
        fx.afschriften().voerUit(QStringLiteral("DELETE FROM AfschriftenRegels"));
        fx.afschriften().voerUit(QStringLiteral("DELETE FROM Afschriften"));
        QFile::remove(begonnen);
        std::unique_ptr<QProcess> inlezen(KindStarten(QStringLiteral("inlezen"),
                                                      {fx.afschriftenBestand(), bestand, QStringLiteral("3"), QString(), begonnen},
                                                      QProcess::ForwardedErrorChannel));
        QVERIFY(WachtOpBestand(begonnen, *inlezen));
        dood.begonnen();
        if (ronde == 0) {
            QVERIFY(dood.heel(*inlezen));
            QCOMPARE(inlezen->exitCode(), 0);
            QCOMPARE(stand(), heel);
            qInfo("an import of %d statements lasts %lld ms; seed %u", Afschriften, dood.duur(), dood.zaad());
            continue;
        }
        onderweg += dood.doden(*inlezen);
        QCOMPARE(fx.afschriftWaarde(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        const QString na = stand();
        QVERIFY2(na == heel || na == u"0/0", qPrintable(na));
        const Inleesuitslag u = lees(fx, bestand, 3);
        QVERIFY(u.gelukt);
        QCOMPARE(stand(), heel);
        QCOMPARE(u.verslag.aanwezig.size(), na == heel ? Afschriften : 0);
        if (QTest::currentTestFailed())
            return;
    }
    qInfo("%d of %d kills met the import at work", onderweg, Rondes);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (KindGeval() == u"inlezen")
        return InlezenAlsWerkplek(app.arguments());
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TstAfschriftInlezen tst;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tst, argc, argv);
}
#include "tst_afschriftinlezen.moc"
