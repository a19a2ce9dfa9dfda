/*
 * Exercises the VAT helpers of the journal against the standard setup from JournaalOpzet. It
 * covers the VAT share of a gross amount per code, the ledger account per code, the VAT that
 * BTWVanRegelBepalen writes into a line and its contra side, and the texts and codes of the VAT
 * menu. Three slots are data driven: each takes its rows from the _data slot of the same name.
 * zoalsDeFormuleInDrijvendeKomma instead sweeps every cent amount against a floating-point
 * formula.
 */
#include "journal/JournaalBTW.h"
#include "journal/JournaalOpzet.h"

#include <QTest>
#include <cmath>

// QtTest runs each private slot as a test; a slot ending in _data fills the rows for the slot with
// the same name minus that suffix.
class TestJournaalBTW : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void btwBedragVanCode_data();
    void btwBedragVanCode();
    void zoalsDeFormuleInDrijvendeKomma();
    void grootboekBTWVanCode_data();
    void grootboekBTWVanCode();
    void btwVanRegel_data();
    void btwVanRegel();
    void btwMenu();
};

void TestJournaalBTW::btwBedragVanCode_data()
{
    // Amounts are given as text for bedragVan and compared at four decimals, so remainders below a
    // cent show up in a failure.
    QTest::addColumn<double>("percentage01");
    QTest::addColumn<double>("percentage02");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("bedrag");
    QTest::addColumn<QString>("btw");

    // VAT is the gross amount less the net amount rounded to whole cents: 121,00 at 21 % gives
    // 12100 / 1,21 = 10000 cents net and 21,00 VAT; codes 1 and 6 take the first percentage.
    QTest::newRow("21 % van 121,00") << 21.0 << 9.0 << 1 << "121.00" << "21.00";
    QTest::newRow("19 % van 121,00: netto 101,68") << 19.0 << 9.0 << 1 << "121.00" << "19.32";
    QTest::newRow("21 % voorbelasting code 6") << 21.0 << 9.0 << 6 << "121.00" << "21.00";
    // Code 7 takes the second percentage: 109,00 / 1,09 is 100,00 net, leaving 9,00.
    QTest::newRow("code 7 neemt percentage 02") << 21.0 << 9.0 << 7 << "109.00" << "9.00";
    QTest::newRow("21 % van 0,61: netto 50,41 cent wordt 50") << 21.0 << 9.0 << 1 << "0.61" << "0.11";
    QTest::newRow("19 % van 10,00: netto 840,34 cent") << 19.0 << 9.0 << 1 << "10.00" << "1.60";
    QTest::newRow("21 % van een creditbedrag") << 21.0 << 9.0 << 1 << "-121.00" << "-21.00";
    // Code 0, code 98 and code 11 all yield zero, whatever the percentages.
    QTest::newRow("code 0 geen BTW") << 21.0 << 9.0 << 0 << "121.00" << "0";
    QTest::newRow("code 98 zelf invullen") << 21.0 << 9.0 << 98 << "121.00" << "0";
    QTest::newRow("code 11 onbekend") << 21.0 << 9.0 << 11 << "121.00" << "0";
    // Exact ties of the net amount cannot occur at 21 % or 19 % (121 and 119 are odd);
    // at 6 % they do, and go to the even cent: 0,5 cent -> 0, 2,5 -> 2, 1,5 -> 2.
    QTest::newRow("gelijke afstand 0,5 cent naar 0") << 6.0 << 9.0 << 1 << "0.0053" << "0.0053";
    // The gross amount is not cut to cents first, so its sub-cent part stays in the VAT: 0,0265 at
    // 6 % is 2,65 / 1,06 = 2,5 cents, net 2 cents, VAT 0,0065.
    QTest::newRow("gelijke afstand 2,5 cent naar 2") << 6.0 << 9.0 << 1 << "0.0265" << "0.0065";
    // 1,59 / 1,06 = 1,5 cents rounds up to an even 2 cents, which exceeds the gross amount, so the
    // VAT comes out negative: 0,0159 - 0,02 = -0,0041.
    QTest::newRow("gelijke afstand 1,5 cent naar 2") << 6.0 << 9.0 << 1 << "0.0159" << "-0.0041";
    QTest::newRow("gelijke afstand -2,5 cent naar -2") << 6.0 << 9.0 << 1 << "-0.0265" << "-0.0065";
    // At 0 % the net is just the amount rounded to cents: 1000,5 cents goes to the even 1000,
    // leaving 0,005 as VAT.
    QTest::newRow("percentage 0: alleen afronding") << 0.0 << 9.0 << 1 << "10.005" << "0.005";
}

void TestJournaalBTW::btwBedragVanCode()
{
    QFETCH(double, percentage01);
    QFETCH(double, percentage02);
    QFETCH(int, code);
    QFETCH(QString, bedrag);
    QFETCH(QString, btw);
    // A local copy of the standard settings, so the per-row percentages do not change what
    // standard() hands to the other slots.
    JournaalInstellingen s = JournaalOpzet::standaard().instellingen;
    s.PercentageBTW[0] = percentage01;
    s.PercentageBTW[1] = percentage02;
    // Both sides pass through toPlain(4), so a difference in the third or fourth decimal fails the
    // row.
    QCOMPARE(BTWBedragVanCode(s, code, bedragVan(qPrintable(bedrag))).toPlain(4), bedragVan(qPrintable(btw)).toPlain(4));
}

// Computed in floating point as Round(amount * 100 / (1 + P / 100)), the net amount
// and so the VAT is the same as the exact one for every cent amount up to 10.000,00
// at 21 % and 19 %.
void TestJournaalBTW::zoalsDeFormuleInDrijvendeKomma()
{
    // Two million comparisons: every cent amount from 1 to 1000000 for each percentage; only the
    // first percentage is changed, as code 1 reads that one.
    JournaalInstellingen s = JournaalOpzet::standaard().instellingen;
    for (double p : {21.0, 19.0}) {
        s.PercentageBTW[0] = p;
        for (int64_t centen = 1; centen <= 1000000; ++centen) {
            const Currency bedrag = Currency::fromCents(centen);
            // std::nearbyint rounds in the current mode, by default to nearest with ties to even,
            // the same tie rule the rows of btwBedragVanCode expect.
            const double netto = std::nearbyint(bedrag.toDouble() * 100.0 / (1.0 + p / 100.0));
            const Currency verwacht = bedrag - Currency::fromCents(int64_t(netto));
            const Currency btw = BTWBedragVanCode(s, 1, bedrag);
            // QFAIL stops at the first mismatch and reports the percentage, the amount and both
            // results.
            if (btw != verwacht)
                QFAIL(qPrintable(QStringLiteral("%1 %: %2 geeft %3, verwacht %4")
                                     .arg(p)
                                     .arg(bedrag.toPlain())
                                     .arg(btw.toPlain(4), verwacht.toPlain(4))));
        }
    }
}

void TestJournaalBTW::grootboekBTWVanCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<qint64>("rekening");
    // In the standard setup codes 1, 2, 6 and 7 each map to their own account; codes 0 and 98 and
    // a negative code give account 0.
    QTest::newRow("1") << 1 << qint64(1500);
    QTest::newRow("2") << 2 << qint64(1510);
    QTest::newRow("6") << 6 << qint64(1520);
    QTest::newRow("7") << 7 << qint64(1530);
    QTest::newRow("0") << 0 << qint64(0);
    QTest::newRow("98") << 98 << qint64(0);
    QTest::newRow("-1") << -1 << qint64(0);
}

void TestJournaalBTW::grootboekBTWVanCode()
{
    QFETCH(int, code);
    QFETCH(qint64, rekening);
    QCOMPARE(GrootboekBTWVanCode(JournaalOpzet::standaard().instellingen, code), rekening);
}

void TestJournaalBTW::btwVanRegel_data()
{
    // Each row gives the line kind, account and contra account, then the code typed before the
    // step, then the expected code, VAT and VAT account, first for the line and then for its
    // contra side.
    QTest::addColumn<QString>("soort");
    QTest::addColumn<qint64>("nummer");
    QTest::addColumn<qint64>("tegen");
    QTest::addColumn<int>("kode");             // typed before the step
    QTest::addColumn<int>("verwachtKode");
    QTest::addColumn<QString>("verwachtBTW");
    QTest::addColumn<qint64>("verwachtRekening");
    QTest::addColumn<int>("verwachtKodeTegen");
    QTest::addColumn<QString>("verwachtBTWTegen");
    QTest::addColumn<qint64>("verwachtRekeningTegen");

    // A G line on account 8000 gets code 1 even though 0 was typed, 21,00 out of 121,00 and
    // account 1500, while the contra side is cleared.
    QTest::newRow("G omzet hoog") << "G" << qint64(8000) << qint64(0) << 0 << 1 << "21.00" << qint64(1500) << 0 << "0"
                                  << qint64(0);
    QTest::newRow("G zonder BTW wist de kode") << "G" << qint64(2000) << qint64(0) << 2 << 0 << "0" << qint64(0) << 0 << "0"
                                               << qint64(0);
    // On account 4700 the typed code is kept: 120,99 at 9 % is 111,00 net, 9,99 VAT, on account
    // 1530. With nothing typed the code stays 0 and no VAT is set.
    QTest::newRow("G code 99 houdt de gekozen kode") << "G" << qint64(4700) << qint64(0) << 7 << 7 << "9.99" << qint64(1530) << 0
                                                     << "0" << qint64(0);
    QTest::newRow("G code 99 zonder keuze") << "G" << qint64(4700) << qint64(0) << 0 << 0 << "0" << qint64(0) << 0 << "0"
                                            << qint64(0);
    // For D and C lines the line itself gets no VAT and the contra account's code is applied: 8000
    // yields code 1 on 1500, and 4600 yields code 6 on 1520.
    QTest::newRow("D verkoop: BTW op de tegenrekening") << "D" << qint64(1001) << qint64(8000) << 0 << 0 << "0" << qint64(0) << 1
                                                        << "21.00" << qint64(1500);
    QTest::newRow("C inkoop: voorbelasting tegenrekening") << "C" << qint64(2001) << qint64(4600) << 0 << 0 << "0" << qint64(0)
                                                           << 6 << "21.00" << qint64(1520);
}

void TestJournaalBTW::btwVanRegel()
{
    QFETCH(QString, soort);
    QFETCH(qint64, nummer);
    QFETCH(qint64, tegen);
    QFETCH(int, kode);
    JournaalOpzoekenFake f;
    JournaalRegel r;
    r.SoortBoeking = soort;
    r.GrbDebCre = nummer;
    r.Tegenrekening = tegen;
    // Rows on account 4700 use 120,99 so that the 9 % split is exact; every other row uses 121,00.
    r.Bedrag = nummer == 4700 ? bedragVan("120.99") : Currency::fromUnits(121);
    r.BTWKode = kode;
    r.BTWKodeTegenrekening = 5; // always set again from the contra account
    // A nonzero preset, so that rows expecting 0 prove the contra amount is overwritten rather
    // than left alone.
    r.BTWBedragTegenrekening = Currency::fromUnits(7);
    // The fake serves both as the lookup and, through f.opzet, as the source of the settings.
    BTWVanRegelBepalen(r, f, f.opzet.instellingen);
    QTEST(r.BTWKode, "verwachtKode");
    QFETCH(QString, verwachtBTW);
    QCOMPARE(r.BTWBedrag.toPlain(), bedragVan(qPrintable(verwachtBTW)).toPlain());
    QTEST(r.BTWGrootboek, "verwachtRekening");
    QTEST(r.BTWKodeTegenrekening, "verwachtKodeTegen");
    QFETCH(QString, verwachtBTWTegen);
    QCOMPARE(r.BTWBedragTegenrekening.toPlain(), bedragVan(qPrintable(verwachtBTWTegen)).toPlain());
    QTEST(r.BTWGrootboekTegenrekening, "verwachtRekeningTegen");
}

void TestJournaalBTW::btwMenu()
{
    // The standard setup yields twelve entries, 00 first and 98 last; the numbered percentage
    // entries carry a colon after the code and the two ends do not.
    const QStringList items = BTWMenuTeksten(JournaalOpzet::standaard().instellingen);
    QCOMPARE(items.size(), 12);
    QCOMPARE(items.first(), QStringLiteral("00 Geen BTW"));
    QCOMPARE(items.at(1), QStringLiteral("01: Afdracht 21%"));
    QCOMPARE(items.at(2), QStringLiteral("02: Afdracht 9%"));
    QCOMPARE(items.at(7), QStringLiteral("07: Voordruk 9%"));
    QCOMPARE(items.last(), QStringLiteral("98 Zelf invullen"));
    // BTWMenuKode reads the leading number back from an entry, with or without the colon.
    QCOMPARE(BTWMenuKode(items.at(7)), 7);
    QCOMPARE(BTWMenuKode(items.last()), 98);
    QCOMPARE(BTWMenuKode(items.first()), 0);
    // Default settings with only the first percentage set: the menu writes 5,5 with a decimal
    // comma.
    JournaalInstellingen s;
    s.PercentageBTW[0] = 5.5;
    QCOMPARE(BTWMenuTeksten(s).at(1), QStringLiteral("01: Afdracht 5,5%"));
}

// QTEST_GUILESS_MAIN supplies a main that runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestJournaalBTW)
#include "tst_journaalbtw.moc"
