// The SEPA files: every file written is checked by xmllint against the ISO 20022
// schema and read back against figures worked out by hand.

#include "SepaOpzet.h"
#include "banking/ClieOpBatch.h"
#include "banking/SepaBestanden.h"
#include "common/Meldingen.h"
#include "common/StandXML.h"
#include "common/Voortgang.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "support/Bestanden.h"
#include "support/Foutsituaties.h"
#include "support/WerkplekProces.h"

#include <QDir>
#include <QTemporaryDir>

#include <cerrno>
#include <optional>
#include <system_error>

// Each private slot is one QtTest test function, run in declaration order; a slot ending in _data
// fills the table that QFETCH reads in the slot of the same name, which then runs once per row.
// Every test builds its own SepaOpzet and MeldingScript at its start.
class TstSepaBestanden : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void overboeking_data();
    void overboeking();
    void incasso();
    void instrIdTeLang();
    void kenmerkenOngewijzigd();
    void incassantIDOngewijzigd();
    void regelsOvergeslagen();
    void alleRegelsOvergeslagen();
    void tweedeBestand();
    void zonderRegels();
    void mislukt_data();
    void mislukt();
    void schijfVol();
    void telebanking();
    void tekstvormen();
};

namespace {

// Injected into each ClieOpBatch through its vandaag member, so every date a run stamps into
// ClieOpDatum or ClieopDatum is this day, which the SQL checks compare as the text '2024-03-01'.
const QDate Vandaag(2024, 3, 1); // a Friday

// One detail row as regel() writes it to ClieOp; the trailing parameters default to no BIC,
// MandaatStatus 0, MandaatSoort 0 and no mandate or description, which is all a credit transfer
// row here needs.
struct Regel {
    Regel(qint64 nummer, qint64 factuur, Currency bedrag, const QDate &datum, const QString &iban, const QString &bic = {},
          int status = 0, int soort = 0, const QString &mandaatID = {}, const QString &omschrijving = {})
        : nummer(nummer), factuur(factuur), bedrag(bedrag), datum(datum), iban(iban), bic(bic), status(status), soort(soort),
          mandaatID(mandaatID), omschrijving(omschrijving)
    {
    }
    qint64 nummer;
    qint64 factuur;
    // Given in cents through cent(); a default-constructed Currency is what regelsOvergeslagen
    // expects to be refused.
    Currency bedrag;
    // Written to AfwijkendeDatum; an invalid QDate gives a row without processing date, which the
    // run leaves out and reports under its own heading.
    QDate datum;
    QString iban;
    QString bic;
    // Written to MandaatStatus; with soort it picks the block and sequence type of a direct debit:
    // status 0 gives FRST, 1 RCUR, 2 FNAL, and soort 1 gives OOFF in the cases incasso and
    // tekstvormen assert.
    int status;
    int soort;
    QString mandaatID;
    QString omschrijving;
};

// A detail row straight into the table, as the import or an older program may have left it.
void regel(SepaOpzet &o, const QString &soort, int batch, int volgnummer, const Regel &r)
{
    // Batch and volgnummer come from the caller and must match the batch BestandOpenen opened (13
    // for "B", 41 for "I" in these tests); Batchsegment starts at 0 and ClieOpDatum is not given,
    // which is how the checks below recognise a row the run has not marked.
    o.fx.voegToe(QStringLiteral("ClieOp"),
                 {{"ClieOpSoort", soort}, {"ClieOpBatchnummer", batch}, {"Nummer", r.nummer}, {"Volgnummer", volgnummer},
                  {"Factuur", r.factuur}, {"Omschrijving", r.omschrijving}, {"Rekeningnummer", 0},
                  {"Bedrag", QVariant::fromValue(r.bedrag)}, {"Transactiesoort", 0}, {"AfwijkendeDatum", r.datum},
                  {"IBAN", r.iban}, {"BIC", r.bic}, {"MandaatSoort", r.soort}, {"MandaatStatus", r.status},
                  {"MandaatID", r.mandaatID}, {"Batchsegment", 0}});
}

// Parameters shared by every batch here: a fixed description and delivery date 2024-03-04;
// verwerking fills both the first and the periodic processing date and stays an invalid QDate for
// credit transfers, whose rows carry their own dates in AfwijkendeDatum.
ClieOpParameters parameters(const QString &soort, int dagboek, const QDate &verwerking = {})
{
    ClieOpParameters p;
    p.Dagboek = dagboek;
    p.Soort = soort;
    p.VasteOmschrijving = QStringLiteral("Maart");
    p.Inleverdatum = QDate(2024, 3, 4);
    p.EersteVerwerkingsdatum = verwerking;
    p.PeriodiekeVerwerkingsdatum = verwerking;
    return p;
}

// Opens the batch again, so its total is read from the rows put in by the test.
void heropen(ClieOpBatch &b, const ClieOpParameters &p)
{
    // Call it after the last regel() and before BestandAanmaken, as every test does. A failing
    // QVERIFY here returns only from heropen, so the failure is recorded but the calling test
    // carries on.
    b.ClieOpBatchSluiten();
    QVERIFY(b.BestandOpenen(p));
}

void geldig(const QString &bestand, const QString &schema)
{
    // Checking existence first reports the missing path itself instead of whatever xmllint says
    // about an absent file; an empty string from XmllintFouten means the file passed the named
    // schema.
    QVERIFY2(QFileInfo::exists(bestand), qPrintable(bestand));
    const QString fouten = XmllintFouten(bestand, schema);
    QVERIFY2(fouten.isEmpty(), qPrintable(fouten));
}

Currency cent(qint64 c)
{
    // Amounts in these tests are written in cents: cent(100000) is 1000.00 and cent(1) is 0.01.
    return Currency::fromCents(c);
}

// The status texts of a run that start with the given words.
struct StatusTeksten : Voortgang {
    QStringList teksten;
    void toonStatus(const QString &tekst) override { teksten << tekst; }
    // Keeps the order and any repeats of the matching texts.
    QStringList beginnendMet(const QString &begin) const
    {
        QStringList uit;
        for (const QString &t : teksten)
            if (t.startsWith(begin))
                uit << t;
        return uit;
    }
};

} // namespace

// Each row sets the day book's KodeBank and the control record's ClieopNAW, then gives what the
// file must show: the agent written for a row without BIC and the BtchBookg value of the first
// block. The third row shows that ClieopNAW 0 gives "true" just as 1 does; only 2 gives "false".
void TstSepaBestanden::overboeking_data()
{
    QTest::addColumn<int>("dagboek");
    QTest::addColumn<int>("kodeBank");
    QTest::addColumn<int>("naw");
    QTest::addColumn<QString>("zonderBic");  // the agent of a row without BIC
    QTest::addColumn<QString>("btchBookg");
    QTest::newRow("ABN AMRO, batchbooking ja") << 3 << 3 << 1 << "NOTPROVIDED" << "true";
    QTest::newRow("ING, batchbooking nee") << 2 << 1 << 2 << "" << "false";
    QTest::newRow("ING, batchbooking niet gezet") << 2 << 1 << 0 << "" << "true";
}

// Three creditor payments on two dates: the first two rows share 2024-03-04 and form block 13-1,
// the third on 2024-03-11 forms 13-2. The checks at the end show what the run marks in the
// database: rows, header and invoices.
void TstSepaBestanden::overboeking()
{
    QFETCH(int, dagboek);
    QFETCH(int, kodeBank);
    QFETCH(int, naw);
    QFETCH(QString, zonderBic);
    QFETCH(QString, btchBookg);
    SepaOpzet o;
    MeldingScript meldingen;
    // Both updates come before the batch is opened and the file made, so the run sees this data
    // row's settings.
    o.fx.db().voerUit(QStringLiteral("UPDATE Dagboeken SET KodeBank = ? WHERE Nummer = ?"), {kodeBank, dagboek});
    o.fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET ClieopNAW = ?"), {naw});
    o.crediteur(2001, QStringLiteral("Meelfabriek Noord"), QStringLiteral("NL20INGB0001234567"), QStringLiteral("INGBNL2A"));
    // The name holds characters outside the SEPA set and the creditor has no BIC, so the second
    // transaction shows both the name filter and the agent from zonderBic.
    o.crediteur(2002, QStringLiteral("Bäcker & Fils Hélène"), QStringLiteral("NL44RABO0123456789"));
    o.crediteur(2003, QStringLiteral("Molen De Hoop"), QStringLiteral("NL36INGB0007654321"));
    o.factuur(false, 2001, 4711, cent(100000), QStringLiteral("Meel week 8"));
    o.factuur(false, 2002, 4712, cent(10));
    o.factuur(false, 2003, 4713, cent(20));

    ClieOpBatch b(o.fx.db());
    b.vandaag = [] { return Vandaag; };
    const ClieOpParameters p = parameters(QStringLiteral("B"), dagboek);
    QVERIFY(b.BestandOpenen(p));
    // The regel() calls below write batch number 13 into each row, so they rely on this value.
    QCOMPARE(b.Batchnummer(), 13);
    regel(o, QStringLiteral("B"), 13, 1, {2001, 4711, cent(100000), QDate(2024, 3, 4), QStringLiteral("NL20INGB0001234567"),
                                          QStringLiteral("INGBNL2A"), 0, 0, {}, QStringLiteral("Meel week 8")});
    regel(o, QStringLiteral("B"), 13, 2, {2002, 4712, cent(10), QDate(2024, 3, 4), QStringLiteral("NL44RABO0123456789")});
    regel(o, QStringLiteral("B"), 13, 3, {2003, 4713, cent(20), QDate(2024, 3, 11), QStringLiteral("NL36INGB0007654321")});
    heropen(b, p);
    // 100000 + 10 + 20 = 100030 cents; the same total must appear in the file as CtrlSum 1000.30.
    QCOMPARE(b.BatchTotaal(), cent(100030));

    QVERIFY(b.BestandAanmaken());
    QCOMPARE(meldingen.meldingen(), QStringList());
    // The name is SEPA_SCT- with the batch number padded to six digits, in the folder map()
    // returns; Bestandspad must give exactly this path.
    const QString pad = QDir(o.fx.map()).filePath(QStringLiteral("SEPA_SCT-000013.xml"));
    QCOMPARE(b.Bestandspad(), pad);
    geldig(pad, QStringLiteral("pain.001.001.03.xsd"));
    const QByteArray tekst = LeesBestand(pad);
    // The declaration must be the very first bytes, with nothing before it.
    QVERIFY(tekst.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));

    const SepaInhoud s = LeesSepaBestand(pad);
    QCOMPARE(s.Namespace, QStringLiteral("urn:iso:std:iso:20022:tech:xsd:pain.001.001.03"));
    // MsgId is the batch number alone; NbOfTxs counts all three rows across both blocks.
    QCOMPARE(s.MsgId, QStringLiteral("13"));
    QCOMPARE(s.NbOfTxs, QStringLiteral("3"));
    QCOMPARE(s.CtrlSum, QStringLiteral("1000.30"));
    QCOMPARE(s.InitgPty, QStringLiteral("Bakkerij De Korenschoof"));
    QCOMPARE(s.Blokken.size(), 2);
    // AantalBtchBookg is 2 in every data row, one per block, while the value in block 1 follows
    // btchBookg.
    QCOMPARE(s.AantalBtchBookg, 2);
    QCOMPARE(s.Blokken[0].PmtInfId, QStringLiteral("13-1"));
    QCOMPARE(s.Blokken[0].Datum, QStringLiteral("2024-03-04"));
    QCOMPARE(s.Blokken[0].BtchBookg, btchBookg);
    QCOMPARE(s.Blokken[1].PmtInfId, QStringLiteral("13-2"));
    QCOMPARE(s.Blokken[1].Datum, QStringLiteral("2024-03-11"));
    // EndToEndId is creditor-invoice-batch-block, so the row dated 2024-03-11 ends in 13-2 while
    // the other two end in 13-1.
    QCOMPARE(s.endToEndIds(), (QStringList{QStringLiteral("2001-4711-13-1"), QStringLiteral("2002-4712-13-1"),
                                           QStringLiteral("2003-4713-13-2")}));
    const SepaTransactie &t1 = s.Blokken[0].Transacties[0];
    QCOMPARE(t1.Bedrag, QStringLiteral("1000.00"));
    QCOMPARE(t1.BIC, QStringLiteral("INGBNL2A"));
    QCOMPARE(t1.Ustrd, QStringLiteral("Meel week 8"));
    const SepaTransactie &t2 = s.Blokken[0].Transacties[1];
    QCOMPARE(t2.Bedrag, QStringLiteral("0.10"));
    // Traced through the filter: ä is dropped, & is dropped and leaves the spaces on both sides of
    // it, é becomes e, so "Bäcker & Fils Hélène" becomes "Bcker  Fils Helene".
    QCOMPARE(t2.Naam, QStringLiteral("Bcker  Fils Helene"));
    QCOMPARE(t2.BIC, zonderBic);
    // A row with an empty Omschrijving gets an empty Ustrd, not the batch's VasteOmschrijving
    // "Maart".
    QCOMPARE(t2.Ustrd, QString());
    QCOMPARE(s.Blokken[1].Transacties[0].Bedrag, QStringLiteral("0.20"));

    // Rows, header and invoices carry the file's date; the rows their block.
    QCOMPARE(o.waarde(QStringLiteral("SELECT group_concat(Batchsegment) FROM (SELECT Batchsegment FROM ClieOp WHERE Nummer > 0 "
                                     "ORDER BY Volgnummer)"))
                 .toString(),
             QStringLiteral("1,1,2"));
    // Four rows carry today's date: the three detail rows and the header row with Nummer 0.
    QCOMPARE(o.waarde(QStringLiteral("SELECT count(*) FROM ClieOp WHERE ClieOpDatum = '2024-03-01'")).toInt(), 4);
    // The database keeps amounts with four decimals: 1000.00 is stored as 10000000, a hundred
    // times its 100000 cents.
    QCOMPARE(o.waarde(QStringLiteral("SELECT ClieopBedrag FROM CrediteurenFacturen WHERE Factuur = 4711")).toLongLong(), 10000000);
    QCOMPARE(o.waarde(QStringLiteral("SELECT count(*) FROM CrediteurenFacturen WHERE ClieopDatum = '2024-03-01'")).toInt(), 3);
    // The header row's Bedrag is the batch total, 1000.30 stored as 10003000.
    QCOMPARE(o.waarde(QStringLiteral("SELECT Bedrag FROM ClieOp WHERE Nummer = 0")).toLongLong(), 10003000);
}

// Six direct debits, one per mandate case: first, recurring, one-off, final, a row whose debtor
// also has a newer unsigned mandate, and a debtor whose only mandate has no signature date. The
// last is refused and reported; the other five go into four blocks, one for each combination of
// status and kind, all on the collection date 2024-03-06.
void TstSepaBestanden::incasso()
{
    SepaOpzet o;
    MeldingScript meldingen;
    o.debiteur(1001, QStringLiteral("Jansen"), QStringLiteral("NL91ABNA0417164300"), QStringLiteral("ABNANL2A"));
    o.debiteur(1002, QStringLiteral("De Vries"), QStringLiteral("NL44RABO0123456789"));
    o.debiteur(1003, QStringLiteral("Eénmalig B.V."), QStringLiteral("NL36INGB0007654321"));
    o.debiteur(1004, QStringLiteral("Bakker"), QStringLiteral("NL75ABNA0555555555"));
    o.debiteur(1005, QStringLiteral("Smit"), QStringLiteral("NL68SNSB0901234567"));
    o.mandaat(1001, 1, QStringLiteral("001001-01"), 0, 0, QDate(2019, 5, 2));
    o.mandaat(1002, 1, QStringLiteral("001002-01"), 1, 0, QDate(2020, 6, 3), true, QDate(2023, 1, 5));
    o.mandaat(1003, 1, QStringLiteral("001003-01"), 0, 1, QDate(2024, 2, 28));
    o.mandaat(1004, 1, QStringLiteral("001004-01"), 2, 0, QDate(2018, 7, 9), true, QDate(2019, 1, 5));
    // The row's mandate is 001005-01, signed; the debtor's active mandate 001005-02 lacks
    // a signature date. The file takes the row's own mandate.
    o.mandaat(1005, 1, QStringLiteral("001005-01"), 2, 0, QDate(2017, 1, 2), false);
    // The row for debtor 1005 has MandaatStatus 0, so it lands in the FRST block beside debtor
    // 1001, and its DtOfSgntr 2017-01-02 comes from 001005-01.
    o.mandaat(1005, 2, QStringLiteral("001005-02"), 0, 0, QDate());
    o.debiteur(1006, QStringLiteral("Zonder Handtekening"), QStringLiteral("NL49TRIO0390123456"));
    // With no signature date and no other mandate, the row of debtor 1006 is the one reported as
    // "Mandaat debiteur 1006 niet correct!".
    o.mandaat(1006, 1, QStringLiteral("001006-01"), 0, 0, QDate());

    ClieOpBatch b(o.fx.db());
    b.vandaag = [] { return Vandaag; };
    const QDate d(2024, 3, 6);
    const ClieOpParameters p = parameters(QStringLiteral("I"), 2, d);
    QVERIFY(b.BestandOpenen(p));
    // Direct debit batches here get number 41, which the regel() calls below write into each row.
    QCOMPARE(b.Batchnummer(), 41);
    const QString I = QStringLiteral("I");
    regel(o, I, 41, 1, {1001, 5001, cent(1250), d, QStringLiteral("NL91ABNA0417164300"), QStringLiteral("ABNANL2A"), 0, 0,
                        QStringLiteral("001001-01"), QStringLiteral("Brood januari")});
    regel(o, I, 41, 2, {1002, 5002, cent(10000), d, QStringLiteral("NL44RABO0123456789"), {}, 1, 0, QStringLiteral("001002-01")});
    regel(o, I, 41, 3, {1003, 5003, cent(1), d, QStringLiteral("NL36INGB0007654321"), {}, 0, 1, QStringLiteral("001003-01")});
    regel(o, I, 41, 4, {1004, 5004, cent(123456), d, QStringLiteral("NL75ABNA0555555555"), {}, 2, 0, QStringLiteral("001004-01")});
    regel(o, I, 41, 5, {1005, 5005, cent(700), d, QStringLiteral("NL68SNSB0901234567"), {}, 0, 0, QStringLiteral("001005-01")});
    regel(o, I, 41, 6, {1006, 5006, cent(900), d, QStringLiteral("NL49TRIO0390123456"), {}, 0, 0, QStringLiteral("001006-01")});
    heropen(b, p);

    QVERIFY(b.BestandAanmaken());
    // All refused rows come in one message under the heading "Niet in het SEPA-bestand
    // opgenomen:", one line per row with its sequence number, debtor and invoice, and the file is
    // still made from the rest.
    QCOMPARE(meldingen.meldingen(),
             QStringList{QStringLiteral("Niet in het SEPA-bestand opgenomen:\n"
                                        "Regel 6, debiteur 1006, factuur 5006: Mandaat debiteur 1006 niet correct!")});
    const QString pad = QDir(o.fx.map()).filePath(QStringLiteral("SEPA_SDD-000041.xml"));
    geldig(pad, QStringLiteral("pain.008.001.02.xsd"));
    const SepaInhoud s = LeesSepaBestand(pad);
    QCOMPARE(s.Namespace, QStringLiteral("urn:iso:std:iso:20022:tech:xsd:pain.008.001.02"));
    // Five of six rows: 12,50 + 100,00 + 0,01 + 1.234,56 + 7,00.
    QCOMPARE(s.NbOfTxs, QStringLiteral("5"));
    // 1250 + 10000 + 1 + 123456 + 700 = 135407 cents, so CtrlSum is 1354.07; the 900 cents of row
    // 6 are not in it.
    QCOMPARE(s.CtrlSum, QStringLiteral("1354.07"));
    // No block of this direct debit file carries a BtchBookg element.
    QCOMPARE(s.AantalBtchBookg, 0);
    // Blocks by date, state, kind: (0,0) FRST, (0,1) OOFF, (1,0) RCUR, (2,0) FNAL.
    QCOMPARE(s.Blokken.size(), 4);
    const QStringList seqTp{QStringLiteral("FRST"), QStringLiteral("OOFF"), QStringLiteral("RCUR"), QStringLiteral("FNAL")};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(s.Blokken[i].PmtInfId, QStringLiteral("41-%1").arg(i + 1));
        QCOMPARE(s.Blokken[i].SeqTp, seqTp[i]);
        QCOMPARE(s.Blokken[i].Datum, QStringLiteral("2024-03-06"));
    }
    // Within a block rows keep their Volgnummer order: block 1 holds rows 1 and 5, then rows 3, 2
    // and 4 each fill a block of their own.
    QCOMPARE(s.endToEndIds(), (QStringList{QStringLiteral("1001-5001-41-1"), QStringLiteral("1005-5005-41-1"),
                                           QStringLiteral("1003-5003-41-2"), QStringLiteral("1002-5002-41-3"),
                                           QStringLiteral("1004-5004-41-4")}));
    const SepaTransactie &jansen = s.Blokken[0].Transacties[0];
    // InstrId is the mandate ID, a dash and the invoice: 001001-01 and 5001 give 001001-01-5001.
    QCOMPARE(jansen.InstrId, QStringLiteral("001001-01-5001"));
    QCOMPARE(jansen.MndtId, QStringLiteral("001001-01"));
    QCOMPARE(jansen.DtOfSgntr, QStringLiteral("2019-05-02"));
    QCOMPARE(jansen.BIC, QStringLiteral("ABNANL2A"));
    QCOMPARE(jansen.Bedrag, QStringLiteral("12.50"));
    QCOMPARE(jansen.Ustrd, QStringLiteral("Brood januari"));
    QCOMPARE(s.Blokken[0].Transacties[1].DtOfSgntr, QStringLiteral("2017-01-02"));
    QCOMPARE(s.Blokken[1].Transacties[0].Naam, QStringLiteral("Eenmalig B.V."));
    QCOMPARE(s.Blokken[1].Transacties[0].Bedrag, QStringLiteral("0.01"));
    // Day book 2 has bank code 2: a debtor without BIC gets an empty agent.
    QCOMPARE(s.Blokken[2].Transacties[0].BIC, QString());

    // The row left out is neither in a block nor marked, nor is its invoice.
    QCOMPARE(o.waarde(QStringLiteral("SELECT Batchsegment FROM ClieOp WHERE Nummer = 1006")).toInt(), 0);
    // The refused row keeps a null ClieOpDatum.
    QVERIFY(o.waarde(QStringLiteral("SELECT ClieOpDatum FROM ClieOp WHERE Nummer = 1006")).isNull());
    // Exactly the five written rows carry the run's date.
    QCOMPARE(o.waarde(QStringLiteral("SELECT count(*) FROM ClieOp WHERE Nummer > 0 AND ClieOpDatum = '2024-03-01'")).toInt(), 5);
}

// Tests the 35-character limit of InstrId from both sides, with a mandate ID of exactly 35
// characters and the same ID cut to 30; both rows still reach the file, in one block, and the long
// MndtId is written unchanged.
void TstSepaBestanden::instrIdTeLang()
{
    SepaOpzet o;
    MeldingScript meldingen;
    const QString id35 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345678");
    // Guards the premise: the test says nothing if the ID is not 35 characters long.
    QCOMPARE(id35.size(), 35);
    o.debiteur(1001, QStringLiteral("Jansen"), QStringLiteral("NL91ABNA0417164300"));
    o.mandaat(1001, 1, id35, 1, 0, QDate(2019, 5, 2), true, QDate(2020, 1, 1));
    ClieOpBatch b(o.fx.db());
    b.vandaag = [] { return Vandaag; };
    const QDate d(2024, 3, 6);
    const ClieOpParameters p = parameters(QStringLiteral("I"), 2, d);
    QVERIFY(b.BestandOpenen(p));
    regel(o, QStringLiteral("I"), 41, 1, {1001, 12345678, cent(4200), d, QStringLiteral("NL91ABNA0417164300"), {}, 1, 0, id35});
    regel(o, QStringLiteral("I"), 41, 2, {1001, 1234, cent(100), d, QStringLiteral("NL91ABNA0417164300"), {}, 1, 0, id35.left(30)});
    // The second mandate is added after the batch was opened but before heropen and
    // BestandAanmaken, and row 2 refers to it; the run still accepts that row.
    o.mandaat(1001, 2, id35.left(30), 1, 0, QDate(2019, 5, 2), false, QDate(2020, 1, 1));
    heropen(b, p);
    QVERIFY(b.BestandAanmaken());
    const QString pad = b.Bestandspad();
    geldig(pad, QStringLiteral("pain.008.001.02.xsd"));
    const SepaInhoud s = LeesSepaBestand(pad);
    QCOMPARE(s.Blokken.size(), 1);
    // 35 + 1 + 8 characters do not fit: the EndToEndId stands in; 30 + 1 + 4 do.
    QCOMPARE(s.Blokken[0].Transacties[0].InstrId, QStringLiteral("1001-12345678-41-1"));
    QCOMPARE(s.Blokken[0].Transacties[0].MndtId, id35);
    // So a combined InstrId of exactly 35 characters is still written in its combined form.
    QCOMPARE(s.Blokken[0].Transacties[1].InstrId, id35.left(30) + QStringLiteral("-1234"));
}

// Identifiers reach the bank as they were signed or issued: a row whose MandaatID or
// EndToEndId the file cannot hold unchanged is reported and left out.
void TstSepaBestanden::kenmerkenOngewijzigd()
{
    // Rows 1 to 4 each break one rule for a mandate ID: a character outside the set, a double
    // slash, a leading slash, a trailing space. Row 5 uses only permitted characters, including a
    // slash, question mark and space inside it. Row 6 has a valid mandate but an EndToEndId that
    // is too long. Only row 5 reaches the file.
    SepaOpzet o;
    MeldingScript meldingen;
    const QString iban = QStringLiteral("NL91ABNA0417164300");
    // Stored as an older program or the import may have left them.
    const QList<std::pair<qint64, QString>> mandaten{{1001, QStringLiteral("MND ä/&_1")}, {1002, QStringLiteral("MND//2")},
                                                     {1003, QStringLiteral("/MND3")},    {1004, QStringLiteral("MND-4 ")},
                                                     {1005, QStringLiteral("Ab-1/2?:().,'+ 5")}};
    for (const auto &[debiteur, id] : mandaten) {
        o.debiteur(debiteur, QStringLiteral("Klant %1").arg(debiteur), iban);
        o.mandaat(debiteur, 1, id, 1, 0, QDate(2019, 5, 2), true, QDate(2020, 1, 1));
    }
    // Numbers far beyond the usual six and eight digits make an EndToEndId of 36 characters.
    const qint64 groot = 1234567890123456789LL;
    o.debiteur(groot, QStringLiteral("Groot"), iban);
    o.mandaat(groot, 1, QStringLiteral("GROOT-1"), 1, 0, QDate(2019, 5, 2), true, QDate(2020, 1, 1));
    ClieOpBatch b(o.fx.db());
    b.vandaag = [] { return Vandaag; };
    const QDate d(2024, 3, 6);
    const ClieOpParameters p = parameters(QStringLiteral("I"), 2, d);
    QVERIFY(b.BestandOpenen(p));
    int volgnummer = 0;
    for (const auto &[debiteur, id] : mandaten)
        regel(o, QStringLiteral("I"), 41, ++volgnummer, {debiteur, 5000 + debiteur % 1000, cent(1000), d, iban, {}, 1, 0, id});
    // The debtor number has 19 digits and the invoice 11: 19 + 1 + 11 + 5 for "-41-1" makes 36,
    // one over the limit.
    regel(o, QStringLiteral("I"), 41, ++volgnummer, {groot, 12345678901LL, cent(1000), d, iban, {}, 1, 0, QStringLiteral("GROOT-1")});
    heropen(b, p);
    QVERIFY(b.BestandAanmaken());
    // Lines follow row order and name the offending characters or the rule broken; row 5, which is
    // accepted, has no line.
    QCOMPARE(meldingen.meldingen(),
             QStringList{QStringLiteral(
                 "Niet in het SEPA-bestand opgenomen:\n"
                 "Regel 1, debiteur 1001, factuur 5001: Mandaat-ID 'MND ä/&_1' niet correct (bevat tekens die niet in een "
                 "SEPA-bestand mogen: ä & _)\n"
                 "Regel 2, debiteur 1002, factuur 5002: Mandaat-ID 'MND//2' niet correct (bevat //)\n"
                 "Regel 3, debiteur 1003, factuur 5003: Mandaat-ID '/MND3' niet correct (begint met /)\n"
                 "Regel 4, debiteur 1004, factuur 5004: Mandaat-ID 'MND-4 ' niet correct (eindigt met een spatie)\n"
                 "Regel 6, debiteur 1234567890123456789, factuur 12345678901: EndToEndId '1234567890123456789-12345678901-41-1' "
                 "niet correct (is langer dan 35 tekens)")});
    const QString pad = b.Bestandspad();
    geldig(pad, QStringLiteral("pain.008.001.02.xsd"));
    const SepaInhoud s = LeesSepaBestand(pad);
    QCOMPARE(s.NbOfTxs, QStringLiteral("1"));
    QCOMPARE(s.Blokken.size(), 1);
    const SepaTransactie &t = s.Blokken[0].Transacties[0];
    QCOMPARE(t.MndtId, QStringLiteral("Ab-1/2?:().,'+ 5"));
    // The accepted ID is written as it is, and its InstrId adds -5005: 16 + 5 = 21 characters,
    // within 35.
    QCOMPARE(t.InstrId, QStringLiteral("Ab-1/2?:().,'+ 5-5005"));
    QCOMPARE(t.EndToEndId, QStringLiteral("1005-5005-41-1"));
    // Only row 5 got a block number.
    QCOMPARE(o.waarde(QStringLiteral("SELECT group_concat(Volgnummer) FROM ClieOp WHERE Nummer > 0 AND Batchsegment > 0")).toString(),
             QStringLiteral("5"));
}

// The creditor identifier is checked when the batch is opened; changed since into
// something the file cannot hold as it is, the file is not made.
void TstSepaBestanden::incassantIDOngewijzigd()
{
    // The batch opens with a valid creditor identifier, and the control record is changed only
    // afterwards, so the refusal comes from BestandAanmaken. That refusal stops the whole run: no
    // file is written, and no row is dated or given a block.
    SepaOpzet o;
    MeldingScript meldingen;
    o.debiteur(1001, QStringLiteral("Jansen"), QStringLiteral("NL91ABNA0417164300"));
    o.mandaat(1001, 1, QStringLiteral("001001-01"), 1, 0, QDate(2019, 5, 2), true, QDate(2020, 1, 1));
    ClieOpBatch b(o.fx.db());
    b.vandaag = [] { return Vandaag; };
    const QDate d(2024, 3, 6);
    const ClieOpParameters p = parameters(QStringLiteral("I"), 2, d);
    QVERIFY(b.BestandOpenen(p));
    regel(o, QStringLiteral("I"), 41, 1, {1001, 5001, cent(1250), d, QStringLiteral("NL91ABNA0417164300"), {}, 1, 0,
                                          QStringLiteral("001001-01")});
    heropen(b, p);
    o.fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET IncassantID = 'NL79ZZZ_99999999000'"));
    // Unlike a refused row, a refused creditor identifier makes the call return false.
    QVERIFY(!b.BestandAanmaken());
    QCOMPARE(meldingen.meldingen(),
             QStringList{QStringLiteral("Aanmaken SEPA-bestand is niet gelukt: Incassant-ID 'NL79ZZZ_99999999000' niet correct "
                                        "(bevat tekens die niet in een SEPA-bestand mogen: _)")});
    // No file exists at the path the batch would have written.
    QVERIFY(!QFileInfo::exists(b.Bestandspad()));
    QCOMPARE(o.waarde(QStringLiteral("SELECT count(*) FROM ClieOp WHERE ClieOpDatum IS NOT NULL OR Batchsegment <> 0")).toInt(), 0);
}

// Nine rows, each of rows 2 to 8 wrong in one way. Row 1 has a lower-case IBAN with spaces and a
// lower-case BIC and is accepted. Row 9 holds 9999999999 cents, 99999999.99, the largest amount
// shown to pass; row 8, one cent more, fails, and so does the zero amount of row 7.
void TstSepaBestanden::regelsOvergeslagen()
{
    SepaOpzet o;
    MeldingScript meldingen;
    o.crediteur(2001, QStringLiteral("Meelfabriek Noord"), QStringLiteral("NL20INGB0001234567"));
    o.crediteur(2002, QStringLiteral("&&& ää"), QStringLiteral("NL44RABO0123456789"));
    ClieOpBatch b(o.fx.db());
    b.vandaag = [] { return Vandaag; };
    const ClieOpParameters p = parameters(QStringLiteral("B"), 2);
    QVERIFY(b.BestandOpenen(p));
    const QDate d(2024, 3, 4);
    const QString B = QStringLiteral("B");
    const QString iban = QStringLiteral("NL20INGB0001234567");
    regel(o, B, 13, 1, {2001, 1, cent(1000), d, QStringLiteral("nl20 ingb 0001 2345 67"), QStringLiteral("ingbnl2a")});
    regel(o, B, 13, 2, {2999, 2, cent(1000), d, iban});                               // unknown creditor
    regel(o, B, 13, 3, {2001, 3, cent(1000), QDate(), iban});                         // no date
    // Every character of "&&& ää" is dropped by the filter, so no name is left.
    regel(o, B, 13, 4, {2002, 4, cent(1000), d, QStringLiteral("NL44RABO0123456789")}); // name filters to nothing
    // Dashes are not removed the way spaces are, so this IBAN is refused.
    regel(o, B, 13, 5, {2001, 5, cent(1000), d, QStringLiteral("NL20-INGB-0001234567")});
    regel(o, B, 13, 6, {2001, 6, cent(1000), d, iban, QStringLiteral("INGB NL")});
    regel(o, B, 13, 7, {2001, 7, Currency(), d, iban});
    regel(o, B, 13, 8, {2001, 8, cent(10000000000), d, iban});
    regel(o, B, 13, 9, {2001, 9, cent(9999999999), d, iban});
    heropen(b, p);
    QVERIFY(b.BestandAanmaken());
    // Rows without a date come first, under their own line "Er zijn regels zonder verwerkingsdatum
    // ?!", then the other refused rows in Volgnummer order.
    QCOMPARE(meldingen.meldingen(),
             QStringList{QStringLiteral("Niet in het SEPA-bestand opgenomen:\n"
                                        "Er zijn regels zonder verwerkingsdatum ?!\n"
                                        "Regel 3, crediteur 2001, factuur 3: geen verwerkingsdatum\n"
                                        "Regel 2, crediteur 2999, factuur 2: Crediteur 2999 niet aanwezig\n"
                                        "Regel 4, crediteur 2002, factuur 4: Naam crediteur bevat geen tekens voor het SEPA-bestand\n"
                                        "Regel 5, crediteur 2001, factuur 5: IBAN niet correct\n"
                                        "Regel 6, crediteur 2001, factuur 6: BIC niet correct\n"
                                        "Regel 7, crediteur 2001, factuur 7: Bedrag niet correct\n"
                                        "Regel 8, crediteur 2001, factuur 8: Bedrag niet correct")});
    geldig(b.Bestandspad(), QStringLiteral("pain.001.001.03.xsd"));
    const SepaInhoud s = LeesSepaBestand(b.Bestandspad());
    QCOMPARE(s.endToEndIds(), (QStringList{QStringLiteral("2001-1-13-1"), QStringLiteral("2001-9-13-1")}));
    // Lower case and blanks are written as the schema wants them.
    QCOMPARE(s.Blokken[0].Transacties[0].IBAN, QStringLiteral("NL20INGB0001234567"));
    QCOMPARE(s.Blokken[0].Transacties[0].BIC, QStringLiteral("INGBNL2A"));
    QCOMPARE(s.Blokken[0].Transacties[1].Bedrag, QStringLiteral("99999999.99"));
    // 1000 + 9999999999 = 10000000999 cents, which is 100000009.99.
    QCOMPARE(s.CtrlSum, QStringLiteral("100000009.99"));
    // Only what the file holds is marked.
    QCOMPARE(o.waarde(QStringLiteral("SELECT group_concat(Volgnummer) FROM (SELECT Volgnummer FROM ClieOp WHERE Nummer > 0 "
                                     "AND ClieOpDatum IS NOT NULL ORDER BY Volgnummer)"))
                 .toString(),
             QStringLiteral("1,9"));
    // Refused rows also reach the log, not only the messages.
    QVERIFY(o.fx.logboek().join(QString()).contains(QStringLiteral("Regel 7, crediteur 2001, factuur 7: Bedrag niet correct")));
}

// Both rows fail, one for its mandate without signature date and one for its missing date, so
// nothing can be written: the call returns false, the earlier file at the path is left as it was,
// and nothing is marked.
void TstSepaBestanden::alleRegelsOvergeslagen()
{
    SepaOpzet o;
    MeldingScript meldingen;
    o.debiteur(1001, QStringLiteral("Jansen"), QStringLiteral("NL91ABNA0417164300"));
    o.mandaat(1001, 1, QStringLiteral("001001-01"), 0, 0, QDate());
    ClieOpBatch b(o.fx.db());
    b.vandaag = [] { return Vandaag; };
    const QDate d(2024, 3, 6);
    const ClieOpParameters p = parameters(QStringLiteral("I"), 2, d);
    QVERIFY(b.BestandOpenen(p));
    regel(o, QStringLiteral("I"), 41, 1, {1001, 5001, cent(1250), d, QStringLiteral("NL91ABNA0417164300"), {}, 0, 0,
                                          QStringLiteral("001001-01")});
    regel(o, QStringLiteral("I"), 41, 2, {1001, 5002, cent(1250), QDate(), QStringLiteral("NL91ABNA0417164300"), {}, 0, 0,
                                          QStringLiteral("001001-01")});
    heropen(b, p);
    // An earlier file of this batch stays as it was.
    SchrijfBestand(b.Bestandspad(), "eerder");
    QVERIFY(!b.BestandAanmaken());
    // The outcome first, with what was left out, in one message.
    QCOMPARE(meldingen.meldingen(),
             QStringList{QStringLiteral("Aanmaken SEPA-bestand is niet gelukt: Geen enkele regel kan in het SEPA-bestand; "
                                        "er is geen bestand aangemaakt\n"
                                        "Niet in het SEPA-bestand opgenomen:\n"
                                        "Er zijn regels zonder verwerkingsdatum ?!\n"
                                        "Regel 2, debiteur 1001, factuur 5002: geen verwerkingsdatum\n"
                                        "Regel 1, debiteur 1001, factuur 5001: Mandaat debiteur 1001 niet correct!")});
    QCOMPARE(LeesBestand(b.Bestandspad()), QByteArray("eerder"));
    // No file ending in .tmp, hidden or not, is left in the folder.
    QCOMPARE(QDir(o.fx.map()).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden), QStringList());
    // The header row keeps a null ClieOpDatum.
    QVERIFY(o.waarde(QStringLiteral("SELECT ClieOpDatum FROM ClieOp WHERE Nummer = 0")).isNull());
    QCOMPARE(o.waarde(QStringLiteral("SELECT count(*) FROM ClieOp WHERE ClieOpDatum IS NOT NULL OR Batchsegment <> 0")).toInt(), 0);
}

// Two runs on one batch, with the date and the rows changed in between. Each run gets its own
// StatusTeksten so that the progress texts of the two runs can be compared.
void TstSepaBestanden::tweedeBestand()
{
    SepaOpzet o;
    MeldingScript meldingen;
    o.crediteur(2001, QStringLiteral("Meelfabriek Noord"), QStringLiteral("NL20INGB0001234567"));
    o.factuur(false, 2001, 4711, cent(5000));
    o.factuur(false, 2001, 4712, cent(7000));
    // The same invoice number at another creditor is not marked.
    o.crediteur(2002, QStringLiteral("Molen De Hoop"), QStringLiteral("NL36INGB0007654321"));
    o.factuur(false, 2002, 4711, cent(999));
    QDate vandaag = Vandaag;
    ClieOpBatch b(o.fx.db());
    // Captured by reference, so setting vandaag later moves the date of the second run without
    // making a new batch.
    b.vandaag = [&vandaag] { return vandaag; };
    const ClieOpParameters p = parameters(QStringLiteral("B"), 2);
    QVERIFY(b.BestandOpenen(p));
    const QDate d(2024, 3, 4);
    regel(o, QStringLiteral("B"), 13, 1, {2001, 4711, cent(5000), d, QStringLiteral("NL20INGB0001234567")});
    // Left out of the file (no date): neither written nor marked.
    regel(o, QStringLiteral("B"), 13, 2, {2001, 4799, cent(100), QDate(), QStringLiteral("NL20INGB0001234567")});
    heropen(b, p);
    StatusTeksten eerste;
    QVERIFY(b.BestandAanmaken(&eerste));
    // In the first run one progress text of this kind appears, for its one written row.
    QCOMPARE(eerste.beginnendMet(QStringLiteral("SEPA-bestand aanmaken, regels verwerken ")),
             QStringList{QStringLiteral("SEPA-bestand aanmaken, regels verwerken 1")});
    QCOMPARE(eerste.beginnendMet(QStringLiteral("Bijwerken bestand ")), QStringList{QStringLiteral("Bijwerken bestand 1")});
    // The last status text names the written file.
    QCOMPARE(eerste.teksten.last(), QStringLiteral("SEPA-bestand is aangemaakt: ") + b.Bestandspad());
    // Clears the first run's messages so that the final check sees only the second run's.
    meldingen.wis();
    geldig(b.Bestandspad(), QStringLiteral("pain.001.001.03.xsd"));
    QCOMPARE(o.waarde(QStringLiteral("SELECT ClieopDatum FROM CrediteurenFacturen WHERE Crediteurennummer = 2001 AND Factuur = 4711"))
                 .toString(),
             QStringLiteral("2024-03-01"));
    // Creditor 2002 has an invoice with the same number, 4711, and it stays unmarked: marking
    // matches creditor and invoice together.
    QVERIFY(o.waarde(QStringLiteral("SELECT ClieopDatum FROM CrediteurenFacturen WHERE Crediteurennummer = 2002")).isNull());

    // Days later a row is added and the file made again: the earlier row keeps its date,
    // the new row and its invoice get the new one, the header its first date.
    vandaag = QDate(2024, 3, 5);
    // The dateless row is removed so that Volgnummer 2 can go to the new row.
    o.fx.db().voerUit(QStringLiteral("DELETE FROM ClieOp WHERE Factuur = 4799"));
    regel(o, QStringLiteral("B"), 13, 2, {2001, 4712, cent(7000), d, QStringLiteral("NL20INGB0001234567")});
    heropen(b, p);
    // Both rows are written again; only the new one is marked.
    StatusTeksten tweede;
    QVERIFY(b.BestandAanmaken(&tweede));
    // This run shows two such texts for its two written rows.
    QCOMPARE(tweede.beginnendMet(QStringLiteral("SEPA-bestand aanmaken, regels verwerken ")).size(), 2);
    QCOMPARE(tweede.beginnendMet(QStringLiteral("Bijwerken bestand ")), QStringList{QStringLiteral("Bijwerken bestand 2")});
    geldig(b.Bestandspad(), QStringLiteral("pain.001.001.03.xsd"));
    const SepaInhoud s = LeesSepaBestand(b.Bestandspad());
    QCOMPARE(s.NbOfTxs, QStringLiteral("2"));
    // 5000 + 7000 = 12000 cents, which is 120.00.
    QCOMPARE(s.CtrlSum, QStringLiteral("120.00"));
    QCOMPARE(o.waarde(QStringLiteral("SELECT ClieOpDatum FROM ClieOp WHERE Nummer = 0")).toString(), QStringLiteral("2024-03-01"));
    QCOMPARE(o.waarde(QStringLiteral("SELECT group_concat(ClieOpDatum) FROM (SELECT ClieOpDatum FROM ClieOp WHERE Nummer > 0 "
                                     "ORDER BY Volgnummer)"))
                 .toString(),
             QStringLiteral("2024-03-01,2024-03-05"));
    QCOMPARE(o.waarde(QStringLiteral("SELECT group_concat(ClieopDatum) FROM (SELECT ClieopDatum FROM CrediteurenFacturen "
                                     "WHERE Crediteurennummer = 2001 ORDER BY Factuur)"))
                 .toString(),
             QStringLiteral("2024-03-01,2024-03-05"));
    QCOMPARE(meldingen.meldingen(), QStringList());
}

// A batch opened with no rows: BestandAanmaken returns false without any message, writes no file,
// and leaves the header without a date or description.
void TstSepaBestanden::zonderRegels()
{
    SepaOpzet o;
    MeldingScript meldingen;
    ClieOpBatch b(o.fx.db());
    b.vandaag = [] { return Vandaag; };
    QVERIFY(b.BestandOpenen(parameters(QStringLiteral("B"), 2)));
    QVERIFY(!b.BestandAanmaken());
    QCOMPARE(meldingen.teksten(), QStringList());
    QVERIFY(!QFileInfo::exists(b.Bestandspad()));
    QVERIFY(o.waarde(QStringLiteral("SELECT ClieOpDatum FROM ClieOp WHERE Nummer = 0")).isNull());
    QCOMPARE(o.waarde(QStringLiteral("SELECT Omschrijving FROM ClieOp WHERE Nummer = 0")).toString(), QString());
}

// Four ways the run can fail. Row 0 leaves oorzaak empty, so in that case only the common opening
// and the list of left-out rows are compared.
void TstSepaBestanden::mislukt_data()
{
    QTest::addColumn<int>("situatie");
    QTest::addColumn<QString>("oorzaak"); // after "Aanmaken SEPA-bestand is niet gelukt: "; %1 the folder
    QTest::newRow("marking faalt") << 0 << "";
    // The cause in Dutch, naming the file the user knows, never its temporary stand-in.
    QTest::newRow("map bestaat niet") << 1
                                      << "Het bestand %1/weg/SEPA_SCT-000013.xml kan niet geschreven worden: "
                                         "de map %1/weg bestaat niet.";
    QTest::newRow("bestand is een map") << 2
                                        << "Het bestand %1/SEPA_SCT-000013.xml kan niet bijgewerkt worden: het is een map, "
                                           "geen bestand.";
    // Another workstation reads the bookkeeping past the wait of the run's commit: one
    // wait, and the outcome before what the file left out.
    QTest::newRow("andere werkplek leest") << 3
                                           << "De boekhouding %1/Test.mdb kan niet gebruikt worden: een andere werkplek is ermee "
                                              "bezig. Probeer het over enkele ogenblikken opnieuw.";
}

// Each situation sets up one failure, then expects a single message made of the opening, the cause
// and left-out row 2, with nothing marked in the database. Only situation 0 has an earlier file,
// which must survive; in the other three no SEPA file may be found.
void TstSepaBestanden::mislukt()
{
    QFETCH(int, situatie);
    QFETCH(QString, oorzaak);
    const bool mapOntbreekt = situatie == 1;
    SepaOpzet o;
    MeldingScript meldingen;
    o.crediteur(2001, QStringLiteral("Meelfabriek Noord"), QStringLiteral("NL20INGB0001234567"));
    o.factuur(false, 2001, 4711, cent(5000));
    ClieOpBatch b(o.fx.db());
    b.vandaag = [] { return Vandaag; };
    const ClieOpParameters p = parameters(QStringLiteral("B"), 2);
    QVERIFY(b.BestandOpenen(p));
    regel(o, QStringLiteral("B"), 13, 1, {2001, 4711, cent(5000), QDate(2024, 3, 4), QStringLiteral("NL20INGB0001234567")});
    // Left out of the file: told with the outcome.
    regel(o, QStringLiteral("B"), 13, 2, {2001, 4799, cent(100), QDate(), QStringLiteral("NL20INGB0001234567")});
    heropen(b, p);
    const QString pad = b.Bestandspad();
    // Holds the other workstation's process in situation 3 only; in the others it stays empty.
    std::optional<WerkplekProces> ander;
    if (mapOntbreekt) {
        // Points the current bookkeeping into a folder that does not exist; the expected cause
        // shows that the file's path follows the bookkeeping's folder, %1/weg.
        Hoofdscherm().HuidigeBoekhouding = o.fx.map() + QStringLiteral("/weg/Test.mdb");
    } else if (situatie == 2) {
        // A folder with the file's own name sits where the file must go.
        QVERIFY(QDir(o.fx.map()).mkdir(QStringLiteral("SEPA_SCT-000013.xml")));
    } else if (situatie == 3) {
        o.fx.db().setWachttijd(300);
        // bezet() confirms that the hold is in place before the run starts.
        ander.emplace(o.fx.bestand(), WerkplekProces::Slot::Lezen);
        QVERIFY(ander->bezet());
    } else {
        // Situation 0: an earlier file at the path, and a temporary SQLite trigger that aborts
        // every update of CrediteurenFacturen with 'schijf vol', so marking the invoices fails.
        SchrijfBestand(pad, "eerder bestand");
        o.fx.db().voerUit(QStringLiteral("CREATE TEMP TRIGGER faal BEFORE UPDATE ON CrediteurenFacturen "
                                         "BEGIN SELECT RAISE(ABORT, 'schijf vol'); END"));
    }
    QVERIFY(!b.BestandAanmaken());
    // Waits until the other process lets go, so its hold does not outlast the test.
    if (ander)
        QVERIFY(ander->wachtTotLos());
    // One message only, even though the run fails and a row was also left out.
    QCOMPARE(meldingen.meldingen().size(), 1);
    const QString melding = meldingen.meldingen().first();
    const QString aanhef = QStringLiteral("Aanmaken SEPA-bestand is niet gelukt: ");
    const QString weggelaten = QStringLiteral("\nNiet in het SEPA-bestand opgenomen:\nEr zijn regels zonder verwerkingsdatum ?!\n"
                                              "Regel 2, crediteur 2001, factuur 4799: geen verwerkingsdatum");
    QVERIFY2(melding.startsWith(aanhef) && melding.endsWith(weggelaten), qPrintable(melding));
    // Situation 0 has no fixed cause text; only the opening and the ending are checked.
    if (!oorzaak.isEmpty())
        QCOMPARE(melding, aanhef + oorzaak.arg(o.fx.map()) + weggelaten);
    // The log line is not asserted in situation 3.
    if (!ander)
        QVERIFY(o.fx.logboek().join(QString()).contains(QStringLiteral("Aanmaken SEPA-bestand is niet gelukt")));
    // Nothing marked, header and rows as before, the earlier file whole, no leftovers.
    QCOMPARE(o.waarde(QStringLiteral("SELECT count(*) FROM ClieOp WHERE ClieOpDatum IS NOT NULL OR Batchsegment <> 0")).toInt(), 0);
    // No invoice got a ClieopDatum.
    QVERIFY(o.waarde(QStringLiteral("SELECT ClieopDatum FROM CrediteurenFacturen")).isNull());
    QCOMPARE(o.waarde(QStringLiteral("SELECT Volgnummer FROM ClieOp WHERE Nummer = 0")).toInt(), 2);
    if (situatie == 0)
        QCOMPARE(LeesBestand(pad), QByteArray("eerder bestand"));
    // Only regular and hidden files count, so the folder made in situation 2 is not listed.
    QCOMPARE(QDir(o.fx.map()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).filter(QStringLiteral("SEPA")),
             situatie == 0 ? QStringList{QStringLiteral("SEPA_SCT-000013.xml")} : QStringList());
}

// The file run of a bookkeeping on a disk that the file fills up: the cause names the
// SEPA file, also where the log line the full disk refuses as well comes first.
void TstSepaBestanden::schijfVol()
{
    // The rows are written to the usual bookkeeping in one Transactie and the batch is closed.
    // Only then is the bookkeeping moved to a 2 MiB disk and opened again through StandJet, so the
    // failing run works on the copy there.
    SepaOpzet o;
    MeldingScript meldingen;
    o.crediteur(2001, QStringLiteral("Meelfabriek Noord"), QStringLiteral("NL20INGB0001234567"));
    const ClieOpParameters p = parameters(QStringLiteral("B"), 2);
    {
        ClieOpBatch b(o.fx.db());
        b.vandaag = [] { return Vandaag; };
        QVERIFY(b.BestandOpenen(p));
        Transactie t(o.fx.db());
        // Invoices 5001 to 5400 at 100 cents each, one row per invoice, 400.00 in all.
        for (int i = 1; i <= 400; ++i) {
            o.factuur(false, 2001, 5000 + i, cent(100));
            regel(o, QStringLiteral("B"), 13, i, {2001, 5000 + i, cent(100), QDate(2024, 3, 4), QStringLiteral("NL20INGB0001234567")});
        }
        t.commit();
        // Closed, and then released at the end of the scope, before the bookkeeping is moved.
        b.ClieOpBatchSluiten();
    }
    const QString klein = o.fx.map() + QStringLiteral("/klein");
    // 2 * 1024 * 1024 = 2097152 bytes.
    KleineSchijf schijf(klein, 2 * 1024 * 1024);
    if (!schijf.gelukt())
        QSKIP("this test may not mount a small disk here");
    QVERIFY(BoekhoudingVerplaatsen(klein + QStringLiteral("/Boek.mdb")));
    {
        // A new batch on the moved bookkeeping; the earlier b no longer exists.
        ClieOpBatch b(StandJet().DAODatabaseKalvor);
        b.vandaag = [] { return Vandaag; };
        QVERIFY(b.BestandOpenen(p));
        // Room for the run's changes to the bookkeeping, not for its file of 400 payments.
        SchijfVullen(klein, 64 * 1024);
        QVERIFY(!b.BestandAanmaken());
    }
    // Only the SEPA file is named as the cause.
    QCOMPARE(meldingen.meldingen(),
             QStringList{QStringLiteral("Aanmaken SEPA-bestand is niet gelukt: Het bestand %1/SEPA_SCT-000013.xml kan niet "
                                        "geschreven worden: de schijf is vol. Maak ruimte vrij en probeer het opnieuw.")
                             .arg(klein)});
    // Checked on the moved bookkeeping through StandJet.
    QCOMPARE(StandJet()
                 .DAODatabaseKalvor.waarde(QStringLiteral("SELECT count(*) FROM ClieOp WHERE ClieOpDatum IS NOT NULL OR Batchsegment <> 0"))
                 .toInt(),
             0);
    QCOMPARE(QDir(klein).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).filter(QStringLiteral("SEPA")), QStringList());
    // Releases the moved bookkeeping.
    BoekhoudingLoslaten();
}

// After each run the file is also copied to the telebanking folder named in the control record.
// There are three runs: a copy over an older file, a folder that does not exist, and a folder
// holding a directory with the file's name. Each run still returns true; a failed copy only adds a
// message, which also goes to the log.
void TstSepaBestanden::telebanking()
{
    SepaOpzet o;
    MeldingScript meldingen;
    // The folder's name fits the control record's 40 characters.
    QTemporaryDir telebanking(QStringLiteral("/tmp/sepa-XXXXXX"));
    o.crediteur(2001, QStringLiteral("Meelfabriek Noord"), QStringLiteral("NL20INGB0001234567"));
    ClieOpBatch b(o.fx.db());
    b.vandaag = [] { return Vandaag; };
    const ClieOpParameters p = parameters(QStringLiteral("B"), 2);
    QVERIFY(b.BestandOpenen(p));
    regel(o, QStringLiteral("B"), 13, 1, {2001, 4711, cent(5000), QDate(2024, 3, 4), QStringLiteral("NL20INGB0001234567")});
    heropen(b, p);

    o.fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET ClieopDirectory = ?"), {telebanking.path()});
    // An older file with the same name is replaced by the copy.
    SchrijfBestand(QDir(telebanking.path()).filePath(QStringLiteral("SEPA_SCT-000013.xml")), "oud");
    QVERIFY(b.BestandAanmaken());
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Bestand SEPA_SCT-000013.xml in directory telebanking aangemaakt")});
    // The copy matches, byte for byte, the file in the bookkeeping's folder.
    QCOMPARE(LeesBestand(QDir(telebanking.path()).filePath(QStringLiteral("SEPA_SCT-000013.xml"))), LeesBestand(b.Bestandspad()));

    meldingen.wis();
    const QString weg = telebanking.path() + QStringLiteral("/weg");
    o.fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET ClieopDirectory = ?"), {weg});
    // A failed copy does not make the run fail.
    QVERIFY(b.BestandAanmaken());
    QCOMPARE(meldingen.meldingen(),
             QStringList{QStringLiteral("Bestand SEPA_SCT-000013.xml is niet naar directory telebanking %1 gekopieerd: "
                                        "de map bestaat niet")
                             .arg(weg)});
    QVERIFY(o.fx.logboek().join(QString()).contains(meldingen.meldingen().first()));

    // A folder where the copy should go: the cause in Dutch, the system's words in the log.
    meldingen.wis();
    const QString bezet = telebanking.path() + QStringLiteral("/bezet");
    QVERIFY(QDir(bezet).mkpath(QStringLiteral("SEPA_SCT-000013.xml")));
    o.fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET ClieopDirectory = ?"), {bezet});
    QVERIFY(b.BestandAanmaken());
    QCOMPARE(meldingen.meldingen(),
             QStringList{QStringLiteral("Bestand SEPA_SCT-000013.xml is niet naar directory telebanking %1 gekopieerd. "
                                        "Het bestand %1/SEPA_SCT-000013.xml kan niet gekopieerd worden: het is een map, geen "
                                        "bestand.")
                             .arg(bezet)});
    const QString logboek = o.fx.logboek().join(QString());
    QVERIFY(logboek.contains(meldingen.meldingen().first()));
    // The expected text is built from std::generic_category's own wording for EISDIR, in square
    // brackets, so the check follows the platform's text.
    QVERIFY2(logboek.contains(QStringLiteral("kan niet gekopieerd worden: het is een map, geen bestand. [")
                              + QString::fromStdString(std::generic_category().message(EISDIR)) + u']'),
             qPrintable(logboek));
    // The half copy does not stay behind in the folder.
    QCOMPARE(QDir(bezet).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("SEPA_SCT-000013.xml")});
}

// Checks the helpers on their own, without a batch or database.
void TstSepaBestanden::tekstvormen()
{
    // 1000 units give 1000.00: a point before the decimals, two decimals, and no thousands
    // separator, as 1234.50 also shows.
    QCOMPARE(SepaBedragTekst(Currency::fromUnits(1000)), QStringLiteral("1000.00"));
    QCOMPARE(SepaBedragTekst(cent(10) + cent(20)), QStringLiteral("0.30"));
    QCOMPARE(SepaBedragTekst(cent(123450)), QStringLiteral("1234.50"));
    QCOMPARE(SeqTp(0, 0), QStringLiteral("FRST"));
    QCOMPARE(SeqTp(1, 0), QStringLiteral("RCUR"));
    QCOMPARE(SeqTp(2, 0), QStringLiteral("FNAL"));
    // Status 3 and 7, outside 0 to 2, both give FRST, just as 0 does.
    QCOMPARE(SeqTp(3, 0), QStringLiteral("FRST"));
    QCOMPARE(SeqTp(7, 0), QStringLiteral("FRST"));
    // Soort 1 gives OOFF even with status 1.
    QCOMPARE(SeqTp(1, 1), QStringLiteral("OOFF"));
    // ä, _ and & go, ö becomes o and é becomes e: "Bäcker_& Söhne é" turns into "Bcker Sohne e".
    QCOMPARE(XMLTekstFilter(QStringLiteral("Bäcker_& Söhne é")), QStringLiteral("Bcker Sohne e"));
    // Leading and inner spaces go and letters are upper-cased.
    QCOMPARE(SepaIBAN(QStringLiteral(" nl91 abna 0417 1643 00")), QStringLiteral("NL91ABNA0417164300"));
    // An empty result means the IBAN is refused; dashes are not removed.
    QCOMPARE(SepaIBAN(QStringLiteral("NL91-ABNA-0417164300")), QString());
    // No BIC at all passes.
    QVERIFY(SepaBICPast(QString()));
    QVERIFY(SepaBICPast(QStringLiteral("rabonl2u")));
    QVERIFY(SepaBICPast(QStringLiteral("RABONL2UXXX")));
    // Seven characters are too few; eight and eleven pass.
    QVERIFY(!SepaBICPast(QStringLiteral("RABONL2")));
    QVERIFY(!SepaBICPast(QStringLiteral("RABONL1U"))); // the seventh character is never 1
}

// QTEST_MAIN supplies main() and runs every slot; the .moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(TstSepaBestanden)
#include "tst_sepabestanden.moc"
