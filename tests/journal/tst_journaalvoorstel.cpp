/*
 * Data-driven Qt tests for the free functions that propose or check fields of a journal line while
 * a user moves through its columns. They cover VAT code and account, contra account, next invoice
 * number, amount and side from an open invoice (also in a foreign currency), a description built
 * from a name, a document number, and which VAT fields are refused. Each test builds a
 * JournaalOpzoekenFake and may change its opzet data (books, debtors, creditors, invoices,
 * journal). It makes a line with the helpers below, calls one function and compares the changed
 * fields. A MeldingScript created first captures the messages the code shows, so a test can
 * compare them.
 */
#include "common/Meldingen.h"
#include "journal/JournaalOpzet.h"
#include "journal/JournaalVoorstel.h"

#include <QTest>

namespace {

JournaalInvoerStatus statusVoor(JournaalOpzoekenFake &f, int dagboek, bool nieuw = true)
{
    JournaalInvoerStatus s;
    s.Dagboek = dagboek;
    s.Periode = 1;
    s.Boekingsdatum = QDate(2024, 1, 31);
    s.VasteTegenrekening = f.dagboek(dagboek)->GrootboekTegen;
    s.NieuweRegel = nieuw;
    s.NieuweReferentie = nieuw;
    return s;
}

// Base line used by every other helper: line number 2, debit, amount 109 units. Rows where the
// code leaves the amount alone therefore expect 109.00 and side D.
JournaalRegel regel(const char *soort, qint64 nummer, qint64 tegen = 0)
{
    JournaalRegel r;
    r.SoortBoeking = QLatin1String(soort);
    r.GrbDebCre = nummer;
    r.Tegenrekening = tegen;
    r.Regelnummer = 2;
    r.Bedrag = Currency::fromUnits(109);
    r.DebetCredit = QStringLiteral("D");
    return r;
}

// An earlier line of the same period (dated 2024-01-05), marked posted with KodeVerwerkt "Z" and
// carrying contra VAT code and account. Tests push these into the fake journal as history that the
// proposals count.
JournaalRegel eerder(int dagboek, const char *soort, qint64 nummer, qint64 tegen, int btwTegen, qint64 btwGrootboekTegen)
{
    JournaalRegel r = regel(soort, nummer, tegen);
    r.Dagboek = dagboek;
    r.Periode = 1;
    r.Boekingsdatum = QDate(2024, 1, 5);
    r.BTWKodeTegenrekening = btwTegen;
    r.BTWGrootboekTegenrekening = btwGrootboekTegen;
    r.KodeVerwerkt = QStringLiteral("Z");
    return r;
}

// A line booked on an invoice: the relation is the account, the invoice is the reference, and the
// amount and side come from text. KodeVerwerkt is not set, unlike in eerder.
JournaalRegel betaling(int dagboek, const char *soort, qint64 relatie, qint64 factuur, const char *bedrag, const char *kant)
{
    JournaalRegel r = regel(soort, relatie);
    r.Dagboek = dagboek;
    r.Periode = 1;
    r.Boekingsdatum = QDate(2024, 1, 20);
    r.Referentienummer = factuur;
    r.Bedrag = bedragVan(bedrag);
    r.DebetCredit = QLatin1String(kant);
    return r;
}

} // namespace

// QtTest runs each private slot as a test. A slot ending in _data supplies the rows for the slot
// of the same name, which reads them with QFETCH and QTEST.
class TestJournaalVoorstel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void btwBijNummer_data();
    void btwBijNummer();
    void btw98UitEerdereBoekingen();
    void geenEigenBTWOpRelatie();
    void tegenrekeningVanRelatie_data();
    void tegenrekeningVanRelatie();
    void btwBijTegenrekening_data();
    void btwBijTegenrekening();
    void volgendFactuurnummer_data();
    void volgendFactuurnummer();
    void bedragUitOpenFactuur_data();
    void bedragUitOpenFactuur();
    void vreemdeValuta_data();
    void vreemdeValuta();
    void omschrijvingUitNaam();
    void documentVanVorigeRegel();
    void btwKodeKolommen();
    void btwVeldZonderBtw_data();
    void btwVeldZonderBtw();
    void opFactuurZoeken();
    void btwMenu();
    void verwerkteRegelBlijft();
    void namenEnBedragen();
};

void TestJournaalVoorstel::btwBijNummer_data()
{
    QTest::addColumn<qint64>("rekening");
    QTest::addColumn<bool>("nieuw");
    QTest::addColumn<int>("kode");
    QTest::addColumn<int>("verwachtKode");
    QTest::addColumn<qint64>("verwachtGrootboek");
    // Rows for 8100 expect code 2 and account 1510 on both new and existing lines. 2000 clears
    // code and account. For 4700 only a new line gets code 7 and 1530; an existing one keeps code
    // 0 and the marker account 99. An unknown 7777 keeps code 3 and 99.
    QTest::newRow("omzet laag") << qint64(8100) << true << 0 << 2 << qint64(1510);
    QTest::newRow("omzet laag, bestaande regel") << qint64(8100) << false << 1 << 2 << qint64(1510);
    QTest::newRow("rekening zonder BTW wist") << qint64(2000) << false << 1 << 0 << qint64(0);
    QTest::newRow("keuze: nieuwe regel krijgt BTWKode99") << qint64(4700) << true << 0 << 7 << qint64(1530);
    QTest::newRow("keuze: bestaande regel houdt kode") << qint64(4700) << false << 0 << 0 << qint64(99);
    QTest::newRow("onbekende rekening") << qint64(7777) << true << 3 << 3 << qint64(99);
}

void TestJournaalVoorstel::btwBijNummer()
{
    QFETCH(qint64, rekening);
    QFETCH(bool, nieuw);
    QFETCH(int, kode);
    JournaalOpzoekenFake f;
    JournaalRegel r = regel("G", rekening);
    r.BTWKode = kode;
    // 99 is a marker: rows that expect 99 show that the account was left untouched.
    r.BTWGrootboek = 99;
    r.BTWBedrag = Currency::fromUnits(3);
    NummerVerlaten(r, statusVoor(f, 6, nieuw), f);
    QTEST(r.BTWKode, "verwachtKode");
    QTEST(r.BTWGrootboek, "verwachtGrootboek");
    // The VAT amount must be zero exactly when a nonzero code was cleared. Example: "rekening
    // zonder BTW wist" goes from code 1 to 0, so the amount 3 is cleared. "keuze: bestaande regel
    // houdt kode" stays at 0, so the amount 3 must remain.
    QCOMPARE(r.BTWBedrag.isZero(), r.BTWKode == 0 && kode != 0);
}

void TestJournaalVoorstel::btw98UitEerdereBoekingen()
{
    JournaalOpzoekenFake f;
    // With code 98 on 2000 the VAT account comes from history. Of the three earlier lines, two
    // used 1510 and one used 1500, and 1510 is expected, the one used most.
    f.opzet.rekening(2000)->BTWKode = 98;
    for (qint64 btw : {1510, 1500, 1510}) {
        JournaalRegel r = eerder(6, "G", 2000, 0, 0, 0);
        r.BTWGrootboek = btw;
        f.opzet.journaal << r;
    }
    JournaalRegel r = regel("G", 2000);
    QVERIFY(NummerVerlaten(r, statusVoor(f, 6), f));
    QCOMPARE(r.BTWKode, 98);
    QCOMPARE(r.BTWGrootboek, qint64(1510));
}

void TestJournaalVoorstel::geenEigenBTWOpRelatie()
{
    JournaalOpzoekenFake f;
    // A debtor line in book 2: the test expects its own VAT code, account and amount to be cleared
    // to their defaults.
    JournaalRegel r = regel("D", 1001);
    r.BTWKode = 3;
    r.BTWGrootboek = 1500;
    r.BTWBedrag = Currency::fromUnits(2);
    QVERIFY(NummerVerlaten(r, statusVoor(f, 2), f));
    QCOMPARE(r.BTWKode, 0);
    QCOMPARE(r.BTWGrootboek, qint64(0));
    QCOMPARE(r.BTWBedrag, Currency());
    QCOMPARE(r.Tegenrekening, qint64(0)); // a bank book with fixed contra: no contra proposal
}

void TestJournaalVoorstel::tegenrekeningVanRelatie_data()
{
    QTest::addColumn<int>("dagboek");
    QTest::addColumn<QString>("soort");
    QTest::addColumn<qint64>("relatie");
    QTest::addColumn<bool>("nieuw");
    QTest::addColumn<bool>("zoekenUit");
    QTest::addColumn<qint64>("tegen");
    QTest::addColumn<int>("kodeTegen");
    QTest::addColumn<qint64>("btwTegen");

    // Creditor 2001 has its own contra 4600 with code 6 and account 1520. For 2002 the proposal
    // 4000 comes from the purchase-book history (two times 4000 against one 4600). The switch on
    // book 4, an existing line, and memorial book 6 each give no proposal.
    QTest::newRow("crediteur met tegenrekening") << 4 << "C" << qint64(2001) << true << false << qint64(4600) << 6 << qint64(1520);
    QTest::newRow("crediteur zonder: meest gebruikt") << 4 << "C" << qint64(2002) << true << false << qint64(4000) << 6
                                                      << qint64(1520);
    QTest::newRow("zoeken uitgeschakeld") << 4 << "C" << qint64(2002) << true << true << qint64(0) << 0 << qint64(0);
    QTest::newRow("bestaande regel") << 4 << "C" << qint64(2001) << false << false << qint64(0) << 0 << qint64(0);
    QTest::newRow("debiteur in verkoop") << 3 << "D" << qint64(1001) << true << false << qint64(8000) << 1 << qint64(1500);
    QTest::newRow("debiteur met keuzerekening en eigen kode") << 3 << "D" << qint64(1002) << true << false << qint64(4700) << 2
                                                              << qint64(1510);
    QTest::newRow("debiteur met keuzerekening zonder kode") << 5 << "D" << qint64(1003) << true << false << qint64(4700) << 7
                                                            << qint64(1530);
    QTest::newRow("memoriaal stelt niets voor") << 6 << "C" << qint64(2001) << true << false << qint64(0) << 0 << qint64(0);
}

void TestJournaalVoorstel::tegenrekeningVanRelatie()
{
    QFETCH(int, dagboek);
    QFETCH(QString, soort);
    QFETCH(qint64, relatie);
    QFETCH(bool, nieuw);
    QFETCH(bool, zoekenUit);
    JournaalOpzoekenFake f;
    // Only book 4 gets the switch, and only the "zoeken uitgeschakeld" row sets it true; every
    // other row passes false.
    f.opzet.dagboek(4)->InputUitschakelenZoekTegen = zoekenUit;
    // The rows for 1002 and 1003 expect contra 4700 from these entries. With code 2 set, code 2
    // and account 1510 are expected. Without a code, 7 and 1530 are expected, as 4700 gives on a
    // new line in btwBijNummer.
    f.opzet.debiteuren[1].Grootboekrekening = 4700;
    f.opzet.debiteuren[1].BTWKode = 2;
    f.opzet.debiteuren[2].Grootboekrekening = 4700;
    // Creditor 2002 was booked twice on 4000 and once on 4600 in purchase books, and
    // three times on 2000 in a memorial book (another kind of book: not counted).
    f.opzet.journaal << eerder(4, "C", 2002, 4000, 6, 1520) << eerder(4, "C", 2002, 4600, 6, 1520)
                     << eerder(4, "C", 2002, 4000, 6, 1520);
    for (int i = 0; i < 3; ++i)
        f.opzet.journaal << eerder(6, "C", 2002, 2000, 0, 0);
    JournaalRegel r = regel(qPrintable(soort), relatie);
    NummerVerlaten(r, statusVoor(f, dagboek, nieuw), f);
    QTEST(r.Tegenrekening, "tegen");
    QTEST(r.BTWKodeTegenrekening, "kodeTegen");
    QTEST(r.BTWGrootboekTegenrekening, "btwTegen");
}

void TestJournaalVoorstel::btwBijTegenrekening_data()
{
    QTest::addColumn<int>("dagboek");
    QTest::addColumn<qint64>("tegen");
    QTest::addColumn<bool>("nieuw");
    QTest::addColumn<int>("kode");
    QTest::addColumn<int>("verwachtKode");
    QTest::addColumn<qint64>("verwachtGrootboek");
    QTest::addColumn<QStringList>("meldingen");
    // Leaving the contra column: 8000 gives 1 and 1500, 2000 clears, 4700 fills code 7 and 1530
    // only on a new line without a code. An unknown contra only shows "Tegenrekening niet
    // aanwezig" and keeps 2 and 55. With book 1's fixed contra, code 0 and 55 stay.
    QTest::newRow("omzet hoog") << 6 << qint64(8000) << false << 0 << 1 << qint64(1500) << QStringList();
    QTest::newRow("zonder BTW wist") << 6 << qint64(2000) << false << 6 << 0 << qint64(0) << QStringList();
    QTest::newRow("keuze, nieuw zonder kode") << 6 << qint64(4700) << true << 0 << 7 << qint64(1530) << QStringList();
    QTest::newRow("keuze, nieuw met kode") << 6 << qint64(4700) << true << 2 << 2 << qint64(55) << QStringList();
    QTest::newRow("onbekend") << 6 << qint64(7777) << true << 2 << 2 << qint64(55)
                              << QStringList{QStringLiteral("Tegenrekening niet aanwezig")};
    QTest::newRow("vaste tegenrekening") << 1 << qint64(8000) << true << 0 << 0 << qint64(55) << QStringList();
}

void TestJournaalVoorstel::btwBijTegenrekening()
{
    QFETCH(int, dagboek);
    QFETCH(qint64, tegen);
    QFETCH(bool, nieuw);
    QFETCH(int, kode);
    QFETCH(QStringList, meldingen);
    MeldingScript script;
    JournaalOpzoekenFake f;
    JournaalRegel r = regel("G", 2000, tegen);
    r.BTWKodeTegenrekening = kode;
    // 55 is a marker: rows expecting 55 show that the contra VAT account was not touched.
    r.BTWGrootboekTegenrekening = 55;
    TegenrekeningVerlaten(r, statusVoor(f, dagboek, nieuw), f);
    QTEST(r.BTWKodeTegenrekening, "verwachtKode");
    QTEST(r.BTWGrootboekTegenrekening, "verwachtGrootboek");
    QCOMPARE(script.meldingen(), meldingen);
}

void TestJournaalVoorstel::volgendFactuurnummer_data()
{
    QTest::addColumn<int>("dagboek");
    QTest::addColumn<QString>("soort");
    QTest::addColumn<qint64>("verwachtNummer");
    QTest::addColumn<QString>("verwachtKant");
    // A debtor in the sales book or a creditor in the purchase book turns the copied 5000 into
    // 5001 and sets the side to D or C. A creditor in the sales book or any line in bank book 2
    // keeps 5000 and the marker side X.
    QTest::newRow("verkoop") << 3 << "D" << qint64(5001) << "D";
    QTest::newRow("inkoop") << 4 << "C" << qint64(5001) << "C";
    QTest::newRow("crediteur in verkoop") << 3 << "C" << qint64(5000) << "X";
    QTest::newRow("bank") << 2 << "D" << qint64(5000) << "X";
}

void TestJournaalVoorstel::volgendFactuurnummer()
{
    QFETCH(int, dagboek);
    QFETCH(QString, soort);
    JournaalOpzoekenFake f;
    JournaalInvoerStatus s = statusVoor(f, dagboek);
    JournaalRegel r = regel(qPrintable(soort), 1001);
    r.Referentienummer = 5000; // copied from the previous line
    // X is neither side, so a row expecting X shows that the side was not set.
    r.DebetCredit = QStringLiteral("X");
    ReferentieBinnengaan(r, s, f);
    QTEST(r.Referentienummer, "verwachtNummer");
    QTEST(r.DebetCredit, "verwachtKant");
    // ReferentieBinnengaan clears NieuweReferentie in the state it is given. That is why a second
    // call returns false and the number stays at 5001 rather than moving on.
    QVERIFY(!s.NieuweReferentie);
    // Only once per line.
    QVERIFY(!ReferentieBinnengaan(r, s, f));
    QTEST(r.Referentienummer, "verwachtNummer");
}

void TestJournaalVoorstel::bedragUitOpenFactuur_data()
{
    QTest::addColumn<int>("dagboek");
    QTest::addColumn<QString>("soort");
    QTest::addColumn<qint64>("relatie");
    QTest::addColumn<qint64>("factuur");
    QTest::addColumn<QString>("eerderBedrag");   // an unposted line of another batch
    QTest::addColumn<QString>("eerderKant");
    QTest::addColumn<int>("eerderDagboek");
    QTest::addColumn<QString>("bedrag");
    QTest::addColumn<QString>("kant");

    // Worked through the expected values: with 40.00 credit paid, 60.00 credit is proposed; 120.00
    // paid gives 20.00 debit; a 10.00 debit correction gives 110.00. Creditor invoice 9001 with
    // 50.00 debit paid gives 150.00 debit. Another relation's invoice or sales book 3 leaves the
    // base 109.00 debit.
    QTest::newRow("debiteur, deels betaald") << 2 << "D" << qint64(1001) << qint64(4711) << "40.00" << "C" << 8 << "60.00" << "C";
    QTest::newRow("debiteur, teveel betaald") << 2 << "D" << qint64(1001) << qint64(4711) << "120.00" << "C" << 8 << "20.00"
                                              << "D";
    QTest::newRow("debiteur, correctie telt tegen") << 2 << "D" << qint64(1001) << qint64(4711) << "10.00" << "D" << 8 << "110.00"
                                                    << "C";
    QTest::newRow("debiteur, betaling in verkoop telt niet") << 2 << "D" << qint64(1001) << qint64(4711) << "40.00" << "C" << 3
                                                             << "100.00" << "C";
    QTest::newRow("crediteur, deels betaald") << 2 << "C" << qint64(2001) << qint64(9001) << "50.00" << "D" << 8 << "150.00"
                                              << "D";
    QTest::newRow("factuur van andere relatie") << 2 << "D" << qint64(1002) << qint64(4711) << "0" << "C" << 8 << "109.00"
                                                << "D";
    QTest::newRow("in verkoopboek niets") << 3 << "D" << qint64(1001) << qint64(4711) << "0" << "C" << 8 << "109.00" << "D";
}

void TestJournaalVoorstel::bedragUitOpenFactuur()
{
    QFETCH(int, dagboek);
    QFETCH(QString, soort);
    QFETCH(qint64, relatie);
    QFETCH(qint64, factuur);
    QFETCH(QString, eerderBedrag);
    QFETCH(QString, eerderKant);
    QFETCH(int, eerderDagboek);
    QFETCH(QString, bedrag);
    QFETCH(QString, kant);
    JournaalOpzoekenFake f;
    f.opzet.journaal << betaling(eerderDagboek, qPrintable(soort), relatie, factuur, qPrintable(eerderBedrag),
                                 qPrintable(eerderKant));
    JournaalRegel r = regel(qPrintable(soort), relatie);
    r.Referentienummer = factuur;
    ReferentieVerlaten(r, statusVoor(f, dagboek), f);
    // Amounts are compared through toPlain text, so the Currency values need not compare equal as
    // objects.
    QCOMPARE(r.Bedrag.toPlain(), bedragVan(qPrintable(bedrag)).toPlain());
    QCOMPARE(r.DebetCredit, kant);
}

void TestJournaalVoorstel::vreemdeValuta_data()
{
    QTest::addColumn<QString>("saldo");
    QTest::addColumn<QString>("vvBedrag");
    QTest::addColumn<QString>("vvOmschrijving");
    QTest::addColumn<QString>("voorstel");
    // In book 7 a balance of 201.00 gives 100.50, and 0.05 gives 0.02, not 0.03. The invoice's own
    // 100.40 USD is taken, while GBP or the further-off 99.50 falls back to 100.50.
    QTest::newRow("omgerekend") << "201.00" << "0" << "" << "100.50";
    QTest::newRow("eigen valutabedrag") << "201.00" << "100.40" << "USD" << "100.40";
    QTest::newRow("andere valuta") << "201.00" << "100.40" << "GBP" << "100.50";
    QTest::newRow("valutabedrag te ver af") << "201.00" << "99.50" << "USD" << "100.50";
    QTest::newRow("afgekapt") << "0.05" << "0" << "" << "0.02";
}

void TestJournaalVoorstel::vreemdeValuta()
{
    QFETCH(QString, saldo);
    QFETCH(QString, vvBedrag);
    QFETCH(QString, vvOmschrijving);
    QFETCH(QString, voorstel);
    JournaalOpzoekenFake f;
    f.opzet.debiteurFacturen[0].Saldo = bedragVan(qPrintable(saldo));
    f.opzet.debiteurFacturen[0].VreemdeValutaBedrag = bedragVan(qPrintable(vvBedrag));
    f.opzet.debiteurFacturen[0].VreemdeValutaOmschrijving = vvOmschrijving;
    JournaalRegel r = regel("D", 1001);
    r.Referentienummer = 4711;
    ReferentieVerlaten(r, statusVoor(f, 7), f);
    QCOMPARE(r.Bedrag.toPlain(), bedragVan(qPrintable(voorstel)).toPlain());
    // Every row expects side C for this debtor payment.
    QCOMPARE(r.DebetCredit, QStringLiteral("C"));
}

void TestJournaalVoorstel::omschrijvingUitNaam()
{
    JournaalOpzoekenFake f;
    f.opzet.dagboek(3)->InputOmschrAutomVullen = true;
    f.opzet.dagboek(4)->InputOmschrAutomVullen = true;
    f.opzet.debiteuren[0].Naam = QStringLiteral("Handelsonderneming Van der Berg en Zonen");
    // The trailing blanks are dropped: "Leverancier   " with reference 7 becomes "Leverancier
    // [7]".
    f.opzet.crediteuren[0].Naam = QStringLiteral("Leverancier   ");
    JournaalRegel d = regel("D", 1001);
    d.Referentienummer = 12345;
    ReferentieVerlaten(d, statusVoor(f, 3), f);
    // The first 37 - 5 characters of the name, its blank included.
    QCOMPARE(d.Omschrijving, QStringLiteral("Handelsonderneming Van der Berg  [12345]"));
    // 32 characters of the name, ending in its blank after "Berg", plus " [12345]" (8 characters)
    // give 40.
    QCOMPARE(d.Omschrijving.size(), 40);
    JournaalRegel c = regel("C", 2001);
    c.Referentienummer = 7;
    ReferentieVerlaten(c, statusVoor(f, 4), f);
    QCOMPARE(c.Omschrijving, QStringLiteral("Leverancier [7]"));
    // Not in a book that does not ask for it.
    f.opzet.dagboek(3)->InputOmschrAutomVullen = false;
    // Reference left at 0 and the option off: the description stays a null QString.
    JournaalRegel n = regel("D", 1001);
    ReferentieVerlaten(n, statusVoor(f, 3), f);
    QCOMPARE(n.Omschrijving, QString());
}

void TestJournaalVoorstel::documentVanVorigeRegel()
{
    JournaalOpzoekenFake f;
    JournaalInvoerStatus s = statusVoor(f, 6);
    JournaalRegel vorige = regel("G", 2000);
    vorige.Referentienummer = 12;
    vorige.Documentnummer = 4;
    s.VorigeRegel = vorige;
    JournaalRegel r = regel("G", 8000);
    r.Referentienummer = 12;
    // The document number 4 is copied from the previous line only because both references are 12.
    // The call returns true then; with reference 13 it returns false and the document number stays
    // 0.
    QVERIFY(ReferentieVerlaten(r, s, f));
    QCOMPARE(r.Documentnummer, qint64(4));
    JournaalRegel ander = regel("G", 8000);
    ander.Referentienummer = 13;
    QVERIFY(!ReferentieVerlaten(ander, s, f));
    QCOMPARE(ander.Documentnummer, qint64(0));
}

void TestJournaalVoorstel::btwKodeKolommen()
{
    MeldingScript script;
    JournaalOpzoekenFake f;
    JournaalRegel g = regel("G", 8000, 8100);
    g.BTWKode = 2;
    // Code 2 on the 109 amount is expected to give VAT 9 and account 1510. Contra code 1 gives
    // 18.92 and 1500, with no text shown.
    QVERIFY(BTWKodeVerlaten(g, f));
    QCOMPARE(g.BTWBedrag, Currency::fromUnits(9));
    QCOMPARE(g.BTWGrootboek, qint64(1510));
    g.BTWKodeTegenrekening = 1;
    QVERIFY(BTWKodeTegenrekeningVerlaten(g, f));
    QCOMPARE(g.BTWBedragTegenrekening.toPlain(), QStringLiteral("18.92"));
    QCOMPARE(g.BTWGrootboekTegenrekening, qint64(1500));
    QCOMPARE(script.teksten(), QStringList());

    JournaalRegel d = regel("D", 1001, 2000);
    d.BTWKode = 1;
    d.BTWKodeTegenrekening = 1;
    QVERIFY(!BTWKodeVerlaten(d, f));
    QVERIFY(!BTWKodeTegenrekeningVerlaten(d, f));
    JournaalRegel zonder = regel("G", 2000);
    zonder.BTWKode = 1;
    QVERIFY(!BTWKodeVerlaten(zonder, f));
    // Three refusals: the debtor line's own code, its contra 2000's code, and code 1 on 2000. The
    // refused line's VAT amount stays at its default.
    QCOMPARE(script.meldingen(), QStringList(3, QStringLiteral("BTW-kode niet toegestaan")));
    QCOMPARE(d.BTWBedrag, Currency());
}

void TestJournaalVoorstel::btwVeldZonderBtw_data()
{
    QTest::addColumn<QString>("soort");
    QTest::addColumn<qint64>("nummer");
    QTest::addColumn<qint64>("tegen");
    QTest::addColumn<int>("kolom");
    QTest::addColumn<qint64>("waarde"); // a code or account; in cents for an amount
    QTest::addColumn<QString>("melding"); // empty: the field is kept
    // Columns are stored as int so they fit a QTest column, and are cast back to JournaalKolom in
    // the test.
    const int k = int(JournaalKolom::BtwK), kt = int(JournaalKolom::BtwKt), b = int(JournaalKolom::BTWBedrag),
              g = int(JournaalKolom::BTWRekening), bt = int(JournaalKolom::BTWBedragTr),
              gt = int(JournaalKolom::BTWRekeningTr);
    const QString kode = QStringLiteral("BTW-kode niet toegestaan");
    QTest::newRow("code, account without VAT") << "G" << qint64(2000) << qint64(0) << k << qint64(5) << kode;
    QTest::newRow("code 98, account without VAT") << "G" << qint64(2000) << qint64(0) << k << qint64(98) << kode;
    QTest::newRow("code, account with VAT") << "G" << qint64(8000) << qint64(0) << k << qint64(5) << QString();
    QTest::newRow("no code") << "G" << qint64(2000) << qint64(0) << k << qint64(0) << QString();
    QTest::newRow("amount, account without VAT") << "G" << qint64(2000) << qint64(0) << b << qint64(100)
                                                 << QStringLiteral("BTW-bedrag niet toegestaan");
    QTest::newRow("account, account without VAT") << "G" << qint64(2000) << qint64(0) << g << qint64(1520)
                                                  << QStringLiteral("BTW-rekening niet toegestaan");
    QTest::newRow("amount, debtor's collective account") << "D" << qint64(1001) << qint64(0) << b << qint64(100)
                                                         << QStringLiteral("BTW-bedrag niet toegestaan");
    QTest::newRow("contra code, contra without VAT") << "G" << qint64(8000) << qint64(2000) << kt << qint64(5) << kode;
    QTest::newRow("contra amount, contra without VAT") << "G" << qint64(8000) << qint64(2000) << bt << qint64(100)
                                                       << QStringLiteral("BTW-bedrag tegenrekening niet toegestaan");
    QTest::newRow("contra account, no contra account") << "G" << qint64(2000) << qint64(0) << gt << qint64(1520)
                                                       << QStringLiteral("BTW-rekening tegenrekening niet toegestaan");
    QTest::newRow("contra amount, contra with VAT") << "G" << qint64(2000) << qint64(8000) << bt << qint64(100) << QString();
}

// A VAT field the store would set back to 0, as the account of its side takes no VAT, is
// told when its column is left; the line is left as it is.
void TestJournaalVoorstel::btwVeldZonderBtw()
{
    QFETCH(QString, soort);
    QFETCH(qint64, nummer);
    QFETCH(qint64, tegen);
    QFETCH(int, kolom);
    QFETCH(qint64, waarde);
    QFETCH(QString, melding);
    MeldingScript script;
    JournaalOpzoekenFake f;
    // constData points into a temporary QByteArray, which lives until the end of this full
    // expression, long enough for regel.
    JournaalRegel r = regel(soort.toLatin1().constData(), nummer, tegen);
    switch (JournaalKolom(kolom)) {
    case JournaalKolom::BtwK: r.BTWKode = int(waarde); break;
    case JournaalKolom::BtwKt: r.BTWKodeTegenrekening = int(waarde); break;
    case JournaalKolom::BTWBedrag: r.BTWBedrag = Currency::fromCents(waarde); break;
    case JournaalKolom::BTWRekening: r.BTWGrootboek = waarde; break;
    case JournaalKolom::BTWBedragTr: r.BTWBedragTegenrekening = Currency::fromCents(waarde); break;
    default: r.BTWGrootboekTegenrekening = waarde; break;
    }
    // Snapshot of the stored form, to check that leaving the column changes nothing, whether it is
    // refused or not.
    const QVariantMap voor = r.naarOpslag();
    QCOMPARE(BTWVeldVerlaten(r, JournaalKolom(kolom), f), melding.isEmpty());
    QCOMPARE(script.meldingen(), melding.isEmpty() ? QStringList() : QStringList{melding});
    QCOMPARE(r.naarOpslag(), voor);

    // A posted line is no longer the user's to correct.
    r.KodeVerwerkt = QStringLiteral("Z");
    // Clears the messages of the first pass, so only those of the posted line are compared.
    script.wis();
    QVERIFY(BTWVeldVerlaten(r, JournaalKolom(kolom), f));
    QCOMPARE(script.meldingen(), QStringList());
}

void TestJournaalVoorstel::opFactuurZoeken()
{
    JournaalOpzoekenFake f;
    JournaalRegel betaald = regel("D", 1001);
    betaald.Referentienummer = 4800;
    // In bank book 2, the reference 4800 changes the relation from 1001 to 1002.
    QVERIFY(OpFactuurZoeken(betaald, statusVoor(f, 2), f));
    QCOMPARE(betaald.GrbDebCre, qint64(1002));

    JournaalRegel verkoop = regel("D", 1001);
    // Without a reference, the sales book proposes 4801 and the purchase book 9002. Once the
    // creditor invoices are cleared, the search returns false and the reference stays 0.
    QVERIFY(OpFactuurZoeken(verkoop, statusVoor(f, 3), f));
    QCOMPARE(verkoop.Referentienummer, qint64(4801));
    JournaalRegel inkoop = regel("C", 2001);
    QVERIFY(OpFactuurZoeken(inkoop, statusVoor(f, 4), f));
    QCOMPARE(inkoop.Referentienummer, qint64(9002));

    f.opzet.crediteurFacturen.clear();
    JournaalRegel leeg = regel("C", 2001);
    QVERIFY(!OpFactuurZoeken(leeg, statusVoor(f, 4), f));
    QCOMPARE(leeg.Referentienummer, qint64(0));
}

void TestJournaalVoorstel::btwMenu()
{
    JournaalRegel r;
    // The number at the start of the menu text is used. The bool chooses the column: true sets the
    // contra code 98 and leaves the own code 0; false sets the own code 7.
    BTWMenuKiezen(r, QStringLiteral("98 Zelf invullen"), true);
    QCOMPARE(r.BTWKodeTegenrekening, 98);
    QCOMPARE(r.BTWKode, 0);
    BTWMenuKiezen(r, QStringLiteral("07: Voordruk 9%"), false);
    QCOMPARE(r.BTWKode, 7);
}

void TestJournaalVoorstel::verwerkteRegelBlijft()
{
    MeldingScript script;
    JournaalOpzoekenFake f;
    JournaalRegel r = regel("G", 8100);
    // A line with KodeVerwerkt "P": every call below leaves it as it was and shows no text, even
    // the menu choice of code 0.
    r.KodeVerwerkt = QStringLiteral("P");
    r.BTWKode = 5;
    const JournaalRegel voor = r;
    JournaalInvoerStatus s = statusVoor(f, 6);
    QVERIFY(!NummerVerlaten(r, s, f));
    QVERIFY(!ReferentieBinnengaan(r, s, f));
    QVERIFY(!BTWKodeVerlaten(r, f));
    BTWMenuKiezen(r, QStringLiteral("00 Geen BTW"), false);
    QCOMPARE(r.BTWKode, voor.BTWKode);
    QCOMPARE(script.teksten(), QStringList());
}

void TestJournaalVoorstel::namenEnBedragen()
{
    JournaalOpzoekenFake f;
    JournaalRegel g = regel("G", 4000);
    g.Kostenplaats = 10;
    g.Bedrag = Currency::fromUnits(121);
    g.BTWBedrag = Currency::fromUnits(21);
    QCOMPARE(NamenTonen(g, f).naam, QStringLiteral("Kosten"));
    QCOMPARE(NamenTonen(g, f).kostenplaats, QStringLiteral("Winkel"));
    // The amount excluding VAT is 121 − 21 = 100, shown right-aligned in 12 characters with a
    // decimal comma.
    QCOMPARE(BedragenTonen(g).exclusiefBTW, QStringLiteral("      100,00"));
    QCOMPARE(BedragenTonen(g).btw, QStringLiteral("       21,00"));
    JournaalRegel d = regel("D", 1001);
    d.Bedrag = Currency::fromUnits(1210);
    d.BTWBedrag = Currency::fromUnits(1);
    d.BTWBedragTegenrekening = Currency::fromUnits(210);
    QCOMPARE(NamenTonen(d, f).naam, QStringLiteral("Jansen, Dorpsstraat 1, 1234 AB Velsterhout"));
    QCOMPARE(NamenTonen(d, f).kostenplaats, QString());
    QCOMPARE(BedragenTonen(d).exclusiefBTW, QStringLiteral("    1.000,00"));
    QCOMPARE(NamenTonen(regel("C", 2002), f).naam, QStringLiteral("Groothandel"));
    // An unknown creditor number gives an empty name.
    QCOMPARE(NamenTonen(regel("C", 2999), f).naam, QString());
}

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_GUILESS_MAIN(TestJournaalVoorstel)
#include "tst_journaalvoorstel.moc"
