/*
 * Tests the journal-batch functions against a fresh TestBoekhouding in each test: listing
 * unprocessed and printable batches, deleting a batch's open lines, and printing a batch through
 * JournaalPrint. Each test seeds day books and Journaal lines with the opzet helpers, calls the
 * code under test and reads back KodeVerwerkt codes, Overzicht rows, the OverzichtInGebruik flag,
 * the log and the messages. A batch is keyed by day book, period and booking date, and its line
 * count travels in Journaalbestand. The print tests pass a callback that receives the page model
 * and report settings and returns whether the report was output, and check the resulting Uitkomst.
 */
#include "VerwerkingOpzet.h"

#include "common/Meldingen.h"
#include "journal/JournaalPrint.h"
#include "journal/Journaalbestanden.h"
#include "platform/db/Fouten.h"

#include <QSqlQuery>
#include <QTest>

using namespace opzet;

namespace {

// Shared booking dates. Maart30 and Maart15 give second batches in the same book and period, so
// tests can show that an operation touches only the batch with the requested date.
const QDate Maart15(2024, 3, 15);
const QDate Maart30(2024, 3, 30);
const QDate Maart31(2024, 3, 31);

// Renders each batch as "book name period date count", with the date as day-month-year, so a whole
// list compares with one QCOMPARE and a mismatch prints readably.
QStringList alsTekst(const std::vector<Journaalbestand> &lijst)
{
    QStringList r;
    for (const Journaalbestand &b : lijst)
        r << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(b.Dagboek)
                 .arg(b.Dagboeknaam)
                 .arg(b.Periode)
                 .arg(b.Boekingsdatum.toString(QStringLiteral("dd-MM-yyyy")))
                 .arg(b.AantalRegels);
    return r;
}

// Day books 1 "Kas", 2 "Bank" and 9 "Vaste posten" (the fixed-entry book) with:
//   9/0       two templates (never listed)
//   1/0/31-03 one open line (an opening batch of an ordinary book is listed)
//   2/3/31-03 two open lines and one posted
//   2/3/15-03 one posted, one printed
//   2/4/30-04 two printed
//   5/3/31-03 an open line of a day book that does not exist
void vulBatches(TestBoekhouding &fx)
{
    kalender2024(fx);
    dagboek(fx, 1, QStringLiteral("Kas"));
    dagboek(fx, 2, QStringLiteral("Bank"));
    dagboek(fx, 9, QStringLiteral("Vaste posten"));
    // Marks book 9 as the fixed-entry book, so its period-0 template lines are kept out of both
    // listings while book 1's period-0 line is listed.
    controle(fx, QStringLiteral("VasteJnpDagboek"), 9);
    regel(fx, 9, 0, QDate(2024, 1, 1), 1, 4100, "1000,00", "D");
    regel(fx, 9, 0, QDate(2024, 1, 1), 2, 1100, "1000,00", "C");
    regel(fx, 1, 0, Maart31, 1, 1000, "5,00", "D");
    regel(fx, 2, 3, Maart31, 1, 8000, "100,00", "C");
    regel(fx, 2, 3, Maart31, 2, 1300, "100,00", "D", QStringLiteral("Z"));
    regel(fx, 2, 3, Maart31, 3, 1300, "100,00", "D");
    regel(fx, 2, 3, Maart15, 1, 8000, "7,00", "C", QStringLiteral("Z"));
    regel(fx, 2, 3, Maart15, 2, 8000, "7,00", "C", QStringLiteral("P"));
    regel(fx, 2, 4, QDate(2024, 4, 30), 1, 8000, "1,00", "C", QStringLiteral("P"));
    regel(fx, 2, 4, QDate(2024, 4, 30), 2, 8000, "1,00", "D", QStringLiteral("P"));
    // Book 5 is never created with dagboek, and no expected list below has an entry for it.
    regel(fx, 5, 3, Maart31, 1, 8000, "1,00", "D");
}

// Builds a batch key from only the fields the tested code is given; Dagboeknaam is left at its
// default.
Journaalbestand bestand(int dagboek, int periode, const QDate &datum, int aantal)
{
    Journaalbestand b;
    b.Dagboek = dagboek;
    b.Periode = periode;
    b.Boekingsdatum = datum;
    b.AantalRegels = aantal;
    return b;
}

// Returns KodeVerwerkt per line in line-number order, with NULL shown as '-' so open lines stay
// visible. It filters on book and date only, not on period.
QStringList codes(TestBoekhouding &fx, int dagboek, const QDate &datum)
{
    QStringList r;
    QSqlQuery q = fx.db().voerUit(QStringLiteral("SELECT COALESCE(KodeVerwerkt, '-') FROM Journaal WHERE Dagboek = ? "
                                                 "AND Boekingsdatum = ? ORDER BY Regelnummer"),
                                  {dagboek, datum.toString(Qt::ISODate)});
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// The cells 1..12 of every Overzicht row, trimmed and joined by '|'.
QStringList overzicht(TestBoekhouding &fx)
{
    QStringList r;
    QSqlQuery q = fx.db().voerUit(QStringLiteral("SELECT * FROM Overzicht ORDER BY Regelnummer"));
    while (q.next()) {
        QStringList cellen;
        for (int k = 1; k <= 12; ++k)
            cellen << q.value(QStringLiteral("Kolom%1").arg(k, 2, 10, QLatin1Char('0'))).toString().trimmed();
        r << cellen.join(u'|');
    }
    return r;
}

// Reads the OverzichtInGebruik flag from Controlebestand. The print tests expect 0 after a print
// that reserved Overzicht, and 1 when another holder had it.
int vlag(TestBoekhouding &fx)
{
    return fx.waarde(QStringLiteral("SELECT OverzichtInGebruik FROM Controlebestand")).toInt();
}

} // namespace

// Each _data slot feeds rows to the slot of the same name; QTest runs the latter once per row.
class TstJournaalbestanden : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nietVerwerkt();
    void tePrinten_data();
    void tePrinten();
    void verwijderenAlleenOpenRegels();
    void printcodes_data();
    void printcodes();
    void printMisluktLaatGeenSpoor();
    void voorbeeldZonderSlot_data();
    void voorbeeldZonderSlot();
    void printOverzichtInGebruikNee();
    void overzichtRegels_data();
    void overzichtRegels();
    void paginaModel();
};

// Only batches with open lines are listed, counting just the open lines. Bank period 3 on Maart31
// has three lines but one is Z, so its count is 2; the Maart15 and period-4 batches have none open
// and are absent.
void TstJournaalbestanden::nietVerwerkt()
{
    TestBoekhouding fx;
    vulBatches(fx);
    QCOMPARE(alsTekst(NietVerwerkteJournalen()),
             QStringList({QStringLiteral("1 Kas 0 31-03-2024 1"), QStringLiteral("2 Bank 3 31-03-2024 2")}));
}

// With alleenNieuw, P lines are left out of the count: Maart15 has one Z and one P and counts 1,
// and period 4 has only P lines and disappears. Without it every line counts, giving 2 for both.
// The Maart31 batch counts 3 either way.
void TstJournaalbestanden::tePrinten_data()
{
    QTest::addColumn<bool>("alleenNieuw");
    QTest::addColumn<QStringList>("verwacht");
    QTest::newRow("alleen nieuw") << true
                                  << QStringList({QStringLiteral("1 Kas 0 31-03-2024 1"), QStringLiteral("2 Bank 3 15-03-2024 1"),
                                                  QStringLiteral("2 Bank 3 31-03-2024 3")});
    QTest::newRow("alle") << false
                          << QStringList({QStringLiteral("1 Kas 0 31-03-2024 1"), QStringLiteral("2 Bank 3 15-03-2024 2"),
                                          QStringLiteral("2 Bank 3 31-03-2024 3"), QStringLiteral("2 Bank 4 30-04-2024 2")});
}

void TstJournaalbestanden::tePrinten()
{
    QFETCH(bool, alleenNieuw);
    QFETCH(QStringList, verwacht);
    TestBoekhouding fx;
    vulBatches(fx);
    QCOMPARE(alsTekst(TePrintenJournalen(alleenNieuw)), verwacht);
}

// Deleting the Maart31 batch removes only its two open lines and returns that number. The Z line
// stays, and the open Maart30 line in the same book and period survives, so the date is part of
// the key.
void TstJournaalbestanden::verwijderenAlleenOpenRegels()
{
    TestBoekhouding fx;
    vulBatches(fx);
    regel(fx, 2, 3, Maart30, 1, 8000, "3,00", "C"); // same book and period, other date
    const int voor = fx.aantal(QStringLiteral("Journaal"));
    QCOMPARE(JournaalbestandVerwijderen(bestand(2, 3, Maart31, 2)), 2);
    QCOMPARE(fx.aantal(QStringLiteral("Journaal")), voor - 2);
    QCOMPARE(codes(fx, 2, Maart31), QStringList{QStringLiteral("Z")});
    QCOMPARE(codes(fx, 2, Maart30), QStringList{QStringLiteral("-")});
    // The log entry spells the batch as book/period/date/count.
    QVERIFY(fx.logboek().contains(QStringLiteral("Verwijderen journaal 2/3/31-03-2024/2")));
}

void TstJournaalbestanden::printcodes_data()
{
    QTest::addColumn<bool>("bijwerken");
    QTest::addColumn<QStringList>("codesNa");
    QTest::newRow("niet aangevinkt") << false << QStringList({QStringLiteral("Z"), QStringLiteral("Z"), QStringLiteral("-")});
    QTest::newRow("aangevinkt") << true << QStringList({QStringLiteral("P"), QStringLiteral("P"), QStringLiteral("-")});
}

// One print of the Maart31 batch. The callback counts its calls and always returns true, so
// exactly one output is reported.
void TstJournaalbestanden::printcodes()
{
    QFETCH(bool, bijwerken);
    QFETCH(QStringList, codesNa);
    TestBoekhouding fx;
    kalender2024(fx);
    dagboek(fx, 2, QStringLiteral("Bank"));
    regel(fx, 2, 3, Maart31, 1, 8000, "100,00", "C", QStringLiteral("Z"));
    regel(fx, 2, 3, Maart31, 2, 1300, "100,00", "D", QStringLiteral("Z"));
    regel(fx, 2, 3, Maart31, 3, 1300, "1,00", "D");
    regel(fx, 2, 3, Maart30, 1, 8000, "9,00", "C", QStringLiteral("Z")); // another batch

    int afgedrukt = 0;
    JournaalPrint print;
    const auto uitkomst = print.print(bestand(2, 3, Maart31, 3), false, bijwerken,
                                      [&](const PaginaModel &, RapportInstellingen &) { return ++afgedrukt > 0; });
    QCOMPARE(uitkomst, JournaalPrint::Uitkomst::Geprint);
    QCOMPARE(afgedrukt, 1);
    // With bijwerken only the two Z lines turn into P. The open third line stays '-', and
    // aantalBijgewerkt counts exactly the promoted lines.
    QCOMPARE(codes(fx, 2, Maart31), codesNa);
    // The Maart30 batch in the same book and period keeps its Z code.
    QCOMPARE(codes(fx, 2, Maart30), QStringList{QStringLiteral("Z")});
    QCOMPARE(print.aantalBijgewerkt(), bijwerken ? 2 : 0);
    QCOMPARE(vlag(fx), 0);
    QVERIFY(fx.logboek().contains(QStringLiteral("Printen journaal: 2/3/31-03-2024/3")));
}

// The callback throws EInOutError. print must catch it, return Afgebroken, show and log the
// message, leave the code at Z and clear the flag again.
void TstJournaalbestanden::printMisluktLaatGeenSpoor()
{
    TestBoekhouding fx;
    kalender2024(fx);
    dagboek(fx, 2, QStringLiteral("Bank"));
    regel(fx, 2, 3, Maart31, 1, 8000, "100,00", "C", QStringLiteral("Z"));
    // A stale Overzicht row that should be gone after the print. Only the two rows written by this
    // print remain.
    fx.voegToe(QStringLiteral("Overzicht"), {{QStringLiteral("Regelnummer"), 1}, {QStringLiteral("Kolom01"), QStringLiteral("oud")}});
    MeldingScript meldingen;
    JournaalPrint print;
    const auto uitkomst = print.print(bestand(2, 3, Maart31, 1), false, true, [](const PaginaModel &, RapportInstellingen &) -> bool {
        throw EInOutError(QStringLiteral("Printer reageert niet"));
    });
    QCOMPARE(uitkomst, JournaalPrint::Uitkomst::Afgebroken);
    QCOMPARE(codes(fx, 2, Maart31), QStringList{QStringLiteral("Z")});
    QCOMPARE(overzicht(fx).size(), 2); // this print's line and its closing row
    QCOMPARE(vlag(fx), 0);
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Printen journaal afgebroken: Printer reageert niet")});
    QVERIFY(fx.logboek().contains(QStringLiteral("Printen journaal afgebroken: Printer reageert niet")));
}

// While the preview waits for the user no transaction is open: another
// workstation commits meanwhile. The codes move only when the preview printed or
// saved the report, and only on the lines that stood on it.
void TstJournaalbestanden::voorbeeldZonderSlot_data()
{
    QTest::addColumn<bool>("uitgevoerd");
    QTest::newRow("afgedrukt") << true;
    QTest::newRow("gesloten zonder afdrukken") << false;
}

// A second connection writes into the batch while the callback runs. An empty fout shows the
// insert was not blocked, so no lock is held while the report is shown.
void TstJournaalbestanden::voorbeeldZonderSlot()
{
    QFETCH(bool, uitgevoerd);
    TestBoekhouding fx;
    kalender2024(fx);
    dagboek(fx, 2, QStringLiteral("Bank"));
    regel(fx, 2, 3, Maart31, 1, 8000, "100,00", "C", QStringLiteral("Z"));
    regel(fx, 2, 3, Maart31, 2, 1300, "100,00", "D", QStringLiteral("Z"));
    Verbinding ander(QStringLiteral("andere werkplek"));
    // A short wait makes a lock held by print surface as an EDAOError in fout instead of a long
    // stall.
    ander.setWachttijd(50);
    ander.open(fx.bestand());
    QString fout;
    JournaalPrint print;
    const auto uitkomst = print.print(bestand(2, 3, Maart31, 2), false, true, [&](const PaginaModel &, RapportInstellingen &) {
        try {
            // A line posted elsewhere while the preview is open: it did not stand on the print.
            ander.voerUit(QStringLiteral("INSERT INTO Journaal (Dagboek, Periode, Boekingsdatum, Regelnummer, SoortBoeking, "
                                         "KodeVerwerkt) VALUES (2, 3, '2024-03-31', 3, 'G', 'Z')"));
        } catch (const EDAOError &e) {
            fout = e.melding();
        }
        return uitgevoerd;
    });
    QCOMPARE(fout, QString());
    // When the callback returns false the result is NietAfgedrukt and no code moves.
    QCOMPARE(uitkomst, uitgevoerd ? JournaalPrint::Uitkomst::Geprint : JournaalPrint::Uitkomst::NietAfgedrukt);
    QCOMPARE(codes(fx, 2, Maart31), uitgevoerd ? QStringList({QStringLiteral("P"), QStringLiteral("P"), QStringLiteral("Z")})
                                               : QStringList({QStringLiteral("Z"), QStringLiteral("Z"), QStringLiteral("Z")}));
    QCOMPARE(print.aantalBijgewerkt(), uitgevoerd ? 2 : 0);
    QCOMPARE(vlag(fx), 0);
}

// Another holder already has Overzicht (flag 1). print asks once, and the scripted answer false
// makes it give up with NietGereserveerd before calling the callback.
void TstJournaalbestanden::printOverzichtInGebruikNee()
{
    TestBoekhouding fx;
    kalender2024(fx);
    dagboek(fx, 2, QStringLiteral("Bank"));
    regel(fx, 2, 3, Maart31, 1, 8000, "100,00", "C", QStringLiteral("Z"));
    controle(fx, QStringLiteral("OverzichtInGebruik"), 1);
    MeldingScript meldingen;
    meldingen.antwoorden({false});
    bool afgedrukt = false;
    JournaalPrint print;
    QCOMPARE(print.print(bestand(2, 3, Maart31, 1), false, true,
                         [&](const PaginaModel &, RapportInstellingen &) { return afgedrukt = true; }),
             JournaalPrint::Uitkomst::NietGereserveerd);
    QVERIFY(!afgedrukt);
    QCOMPARE(meldingen.vragen().size(), 1);
    QCOMPARE(codes(fx, 2, Maart31), QStringList{QStringLiteral("Z")});
    // The flag stays 1 because this print never took the reservation, so it does not clear it.
    QCOMPARE(vlag(fx), 1);
}

// Each expected string is the twelve Overzicht cells in the report's column order: line, S,
// number, cost centre, contra account, reference, date, amount, D/C, description, converted amount
// and V code. %1 is the converted-amount cell, filled only for a foreign-currency book.
void TstJournaalbestanden::overzichtRegels_data()
{
    QTest::addColumn<bool>("vreemdeValuta");
    QTest::addColumn<bool>("alleenNieuw");
    QTest::addColumn<QStringList>("verwacht");
    // Line 1: 121,00 credit on 8000 with 21,00 VAT on 1510 and 5,00 contra VAT on 1520.
    const QString regel1 = QStringLiteral("1|G|8000|0|1100|2024001|28-03-2024|100,00|C|Verkoop|%1|Z");
    const QString btw = QStringLiteral("||1510||1100|1||21,00|C|B.T.W.|%1|Z");
    const QString btwTegen = QStringLiteral("||1520||1100|2||5,00|D|B.T.W.|%1|Z");
    const QString regel2 = QStringLiteral("2|G|4000|12|0|0||10,00|D||%1|");
    // Eleven separators give twelve empty cells, the blank row that closes the batch's lines.
    const QString leeg = QStringLiteral("|||||||||||");
    // The V row for account 1100 with 126,00 D appears only in the full print, after the blank
    // row.
    const QString verdicht = QStringLiteral("|V|1100|||||126,00|D|||");
    QTest::newRow("gewoon, alle") << false << false
                                  << QStringList({regel1.arg(QString()), btw.arg(QString()), btwTegen.arg(QString()),
                                                  regel2.arg(QString()), leeg, verdicht});
    QTest::newRow("gewoon, alleen nieuw") << false << true
                                          << QStringList({regel1.arg(QString()), btw.arg(QString()),
                                                          btwTegen.arg(QString()), regel2.arg(QString()), leeg});
    QTest::newRow("vreemde valuta") << true << true
                                    << QStringList({regel1.arg(QStringLiteral("181,50")), btw.arg(QStringLiteral("31,50")),
                                                    btwTegen.arg(QStringLiteral("7,50")), regel2.arg(QStringLiteral("15,00")),
                                                    leeg});
}

void TstJournaalbestanden::overzichtRegels()
{
    QFETCH(bool, vreemdeValuta);
    QFETCH(bool, alleenNieuw);
    QFETCH(QStringList, verwacht);
    TestBoekhouding fx;
    kalender2024(fx);
    dagboek(fx, 3, QStringLiteral("Memoriaal"), 0, vreemdeValuta);
    regel(fx, 3, 3, Maart31, 1, 8000, "121,00", "C", QStringLiteral("Z"),
          {{QStringLiteral("Tegenrekening"), 1100},
           {QStringLiteral("Referentienummer"), 2024001},
           {QStringLiteral("Referentiedatum"), QDate(2024, 3, 28)},
           {QStringLiteral("Omschrijving"), QStringLiteral("Verkoop")},
           {QStringLiteral("BTWKode"), 1},
           {QStringLiteral("BTWGrootboek"), 1510},
           {QStringLiteral("BTWBedrag"), QVariant::fromValue(eur("21,00"))},
           {QStringLiteral("BTWKodeTegenrekening"), 2},
           {QStringLiteral("BTWGrootboekTegenrekening"), 1520},
           {QStringLiteral("BTWBedragTegenrekening"), QVariant::fromValue(eur("5,00"))},
           {QStringLiteral("VreemdeValutaBedragN"), QVariant::fromValue(eur("181,50"))},
           {QStringLiteral("VreemdeValutaBTWBedragN"), QVariant::fromValue(eur("31,50"))},
           {QStringLiteral("VreemdeValutaBTWBedragTegenN"), QVariant::fromValue(eur("7,50"))}});
    regel(fx, 3, 3, Maart31, 2, 4000, "10,00", "D", QString(),
          {{QStringLiteral("Kostenplaats"), 12}, {QStringLiteral("VreemdeValutaBedragN"), QVariant::fromValue(eur("15,00"))}});
    regel(fx, 3, 3, Maart31, 3, 4000, "99,00", "D", QStringLiteral("P")); // printed before
    mutatie(fx, 3, 3, Maart31, 1100, "126,00", "D", {{QStringLiteral("Omschrijving"), QStringLiteral("Verdichte boekingen")}});
    mutatie(fx, 3, 3, Maart31, 8000, "100,00", "C", {{QStringLiteral("Omschrijving"), QStringLiteral("Verkoop")}});

    if (!alleenNieuw) // a printed line shows in the full print
        verwacht.insert(4, QStringLiteral("3|G|4000|0|0|0||99,00|D||%1|P").arg(vreemdeValuta ? QStringLiteral("0,00") : QString()));
    // JournaalOverzichtVullen only builds the rows. schrijven puts them into Overzicht, which the
    // test then reads back.
    const OverzichtRegels regels = JournaalOverzichtVullen(bestand(3, 3, Maart31, 3), alleenNieuw);
    regels.schrijven();
    QCOMPARE(overzicht(fx), verwacht);
}

// Captures the page model handed to the callback and compares its text dump: the header block, the
// column titles, one row per line and the footer.
void TstJournaalbestanden::paginaModel()
{
    TestBoekhouding fx;
    kalender2024(fx);
    controle(fx, QStringLiteral("Administratienummer"), 42);
    controle(fx, QStringLiteral("Licentienaam"), QStringLiteral("Bakkerij Jansen"));
    controle(fx, QStringLiteral("ValutaSoort"), QStringLiteral("EUR"));
    dagboek(fx, 2, QStringLiteral("Bank"));
    regel(fx, 2, 3, Maart31, 1, 8000, "1234,50", "C", QStringLiteral("Z"), {{QStringLiteral("Omschrijving"), QStringLiteral("Omzet")}});
    regel(fx, 2, 3, Maart31, 2, 1300, "1234,50", "D", QStringLiteral("Z"));

    PaginaModel model;
    JournaalPrint print;
    // A fixed print moment makes the footer timestamp predictable.
    print.afdrukMoment = QDateTime(QDate(2024, 4, 2), QTime(9, 15));
    // bijwerken is false here, so the codes stay Z, as the dump's last column shows.
    QCOMPARE(print.print(bestand(2, 3, Maart31, 2), true, false,
                         [&](const PaginaModel &m, RapportInstellingen &) {
                             model = m;
                             return true;
                         }),
             JournaalPrint::Uitkomst::Geprint);
    // Amounts use a dot for thousands and a comma for decimals, so 1234,50 becomes 1.234,50. Empty
    // cells, such as the reference date and the converted amount, do not appear in a row of the
    // dump.
    QCOMPARE(model.tekstDump(), QStringLiteral("--- Pagina 1 ---\n"
                                               "Journaal mutaties\n"
                                               "Administratie: | 42 Bakkerij Jansen\n"
                                               "Periode: | 3 01-03-2024 t/m 31-03-2024\n"
                                               "Valutasoort: | EUR\n"
                                               "Boekingsdatum: | 31-03-2024\n"
                                               "Dagboek: | 2 Bank\n"
                                               "Regel | S | Nummer | Kostpl | Tegenr | Ref-/Facnr | Datum | Bedrag | K | "
                                               "Omschrijving | Omgerekend | V\n"
                                               "1 | G | 8000 | 0 | 0 | 0 | 1.234,50 | C | Omzet | Z\n"
                                               "2 | G | 1300 | 0 | 0 | 0 | 1.234,50 | D | Z\n"
                                               "Datum: | 02/04/2024 09:15 | Blad: | 1\n"));
}

// Generates main, which runs the private slots in declaration order.
QTEST_MAIN(TstJournaalbestanden)
#include "tst_journaalbestanden.moc"
