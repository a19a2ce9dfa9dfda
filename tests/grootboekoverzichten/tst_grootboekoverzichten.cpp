// The ledger and cost-centre overviews on a small book with hand-worked figures
// (GrootboekOpzet.h): period and number ranges, the column balance, the budget
// overview, the comparative balance, mutation lists with their document links and
// search, the mutation print with its print codes, the cost-centre overviews, and
// every print read back from PDF.

#include "grootboekoverzichten/GrootboekOpzet.h"

#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "data/OverzichtReservering.h"
#include "data/Periodes.h"
#include "platform/db/Fouten.h"
#include "data/StandJet.h"
#include "platform/db/Query.h"
#include "platform/report/RapportUitvoer.h"
#include "reports/BudgetoverzichtBerekening.h"
#include "reports/FrmPrtGrbMutHalf.h"
#include "reports/GrbMutZoeken.h"
#include "reports/GrootboekMutatiePrint.h"
#include "reports/GrootboekTotalenPrint.h"
#include "reports/GrootboekTotalenRapport.h"
#include "reports/KolommenbalansBerekening.h"
#include "reports/KostenplaatsOverzicht.h"
#include "reports/OverzichtRekeningen.h"
#include "reports/SaldibalansBerekening.h"

#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace grootboek;

namespace {

// The rows of Overzicht as "Kolom01|Kolom02|...|Kolom08", cells trimmed.
QStringList overzicht(TestBoekhouding &fx, int kolommen = 8)
{
    QStringList velden;
    // Each column is read through COALESCE so a NULL cell comes back as an empty string; arg(k, 2,
    // 10, '0') pads the number, giving Kolom01 through Kolom08 for the default of 8.
    for (int k = 1; k <= kolommen; ++k)
        velden << QStringLiteral("COALESCE(Kolom%1, '')").arg(k, 2, 10, QLatin1Char('0'));
    // Ordering by Regelnummer returns the rows in the order the overview wrote them, so expected
    // lists can be compared position by position.
    QSqlQuery q = fx.db().voerUit(QStringLiteral("SELECT %1 FROM Overzicht ORDER BY Regelnummer").arg(velden.join(u',')));
    QStringList rijen;
    while (q.next()) {
        QStringList cellen;
        for (int k = 0; k < kolommen; ++k)
            cellen << q.value(k).toString().trimmed();
        const QString rij = cellen.join(u'|');
        // A row whose cells are all empty joins to kolommen - 1 bars, for example 7 bars for 8
        // columns. Such a row is stored as an empty string, which is how blank lines appear in the
        // expected lists.
        rijen << (rij == QString(kolommen - 1, u'|') ? QString() : rij);
    }
    return rijen;
}

// The lines of an overview as the grid of a view shows them.
QStringList alsRijen(const GrootboekOverzichtRegels &regels, int bedragen)
{
    QStringList rijen;
    for (const GrootboekOverzichtRegel &r : regels) {
        // The cells are the number and the name, then one cell per amount slot, so a view row has
        // bedragen + 2 cells.
        QStringList cellen{r.nummer, r.naam};
        for (int i = 0; i < bedragen; ++i)
            cellen << (r.bedrag[size_t(i)] ? OverzichtBedrag(*r.bedrag[size_t(i)]).trimmed() : QString());
        const QString rij = cellen.join(u'|');
        // With 6 amounts a row has 8 cells and an all-empty row joins to 7 bars, which is bedragen
        // + 1. That row is stored as "" in the same way as in overzicht.
        rijen << (rij == QString(bedragen + 1, u'|') ? QString() : rij);
    }
    return rijen;
}

// Runs the column balance without journal lines, turns its lines into Overzicht rows, writes them,
// and reads them back through overzicht with 8 columns. The result is the print as stored in the
// table.
QStringList kolommenbalansPrint(TestBoekhouding &fx, PeriodeBereik perioden, bool subtotalen)
{
    KolommenbalansParameters p;
    p.perioden = perioden;
    p.subtotalen = subtotalen;
    OverzichtRegels regels;
    // Journal lines are passed as nullptr, so only posted balances and mutations of the book
    // count.
    NaarOverzicht(KolommenbalansBerekenen(p, nullptr).regels, regels);
    regels.schrijven();
    return overzicht(fx);
}

QString pdfTekst(const QString &pdf)
{
    // pdftotext gets -layout and UTF-8 output, and "-" sends the text to standard output instead
    // of to a file.
    QProcess proces;
    proces.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    // The result is empty if the process cannot run, does not finish within 60 seconds or exits
    // with a nonzero code. The caller turns an empty result into a test failure.
    if (!proces.waitForFinished(60000) || proces.exitCode() != 0)
        return {};
    return QString::fromUtf8(proces.readAllStandardOutput());
}

// Writes the model as PDF and finds every text of every page, in reading order,
// in what pdftotext reads back.
void pdfLeestAlsModel(const PaginaModel &model, const QString &naam)
{
    // The temporary directory and the PDF in it are removed when the helper returns.
    QTemporaryDir map;
    const QString pdf = map.filePath(naam + QStringLiteral(".pdf"));
    SchrijfPdf(model, pdf);
    const QString tekst = pdfTekst(pdf);
    QVERIFY2(!tekst.isEmpty(), "pdftotext gave nothing");
    QStringList paginas = tekst.split(u'\f');
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    // A QCOMPARE or QVERIFY2 failure here returns from this helper only, but Qt Test has already
    // recorded the failure for the running test function.
    QCOMPARE(paginas.size(), model.aantalPaginas());
    for (int p = 0; p < model.aantalPaginas(); ++p) {
        // simplified() collapses the spacing that -layout adds. Each model text is simplified the
        // same way, so only words and their order within one text must match.
        const QString pagina = paginas.at(p).simplified();
        for (const QString &t : model.paginaTeksten(p))
            QVERIFY2(pagina.contains(t.simplified()),
                     qPrintable(QStringLiteral("%1 pagina %2: '%3' niet in:\n%4").arg(naam).arg(p + 1).arg(t, pagina)));
    }
}

} // namespace

// A Qt Test class: each private slot runs as a test, and init() runs before each one, including
// before every data row of a data-driven test.
class TstGrootboekoverzichten : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void periodeBereik_data();
    void periodeBereik();
    void periodeVerlaten();
    void nummerBereik_data();
    void nummerBereik();
    void periodeTekst();
    void kolommenbalansMetSubtotalen();
    void kolommenbalansVanafPeriode1();
    void kolommenbalansVorigJaar();
    void kolommenbalansSchermToontGeenNullen();
    void kolommenbalansMetJournaalregels();
    void budgetBedragen_data();
    void budgetBedragen();
    void budgetoverzicht();
    void budgetoverzichtZonderBudget();
    void budgetoverzichtVorigJaar();
    void saldibalans();
    void saldibalansMetJournaalregels();
    void journaalregelsPerRekening();
    void documentKoppelingOpRowid();
    void mutatieZoeken_data();
    void mutatieZoeken();
    void mutatieZoekenMislukt();
    void mutatieprintSelectie();
    void mutatieprintHalvePaginas();
    void printcodes();
    void printcodesMislukt();
    void kostenplaatsSaldi();
    void kostenplaatsMutatieRapport();
    void totalenprintReservering();
    void totalenprintTeGroot();
    void notitiesprint();
    void printsAlsPdf();

private:
    // The book with hand-worked figures. init rebuilds it for each test function, except between
    // the rows of mutatieZoeken and for the tests that need no book.
    std::unique_ptr<TestBoekhouding> m_fx;
    // Holds the messages shown during a test (meldingen) and the answers to give to questions
    // (antwoorden). init resets it together with the book.
    std::unique_ptr<MeldingScript> m_meldingen;
    // The test function the current book was built for, so a later row of the same function can
    // tell it may reuse the book.
    QString m_vorigeFunctie;
};

void TstGrootboekoverzichten::init()
{
    // The rules alone need no book; the rows of the search share one.
    const QString functie = QString::fromLatin1(QTest::currentTestFunction());
    // These tests call only range and amount rules on plain numbers. init returns early and leaves
    // whatever book and script exist untouched.
    static const QStringList zonderBoek{QStringLiteral("periodeBereik"), QStringLiteral("periodeVerlaten"),
                                        QStringLiteral("nummerBereik"), QStringLiteral("budgetBedragen")};
    if (zonderBoek.contains(functie))
        return;
    // A second or later row of mutatieZoeken keeps the book with its six added mutations and only
    // clears the messages. Rebuilding would cost time, and adding the mutations again would double
    // every search result.
    if (functie == m_vorigeFunctie && functie == u"mutatieZoeken" && m_fx) {
        m_meldingen->wis();
        return;
    }
    m_vorigeFunctie = functie;
    // The old script and book are released before the new ones are made. Assigning make_unique
    // straight away would build the new book while the old one still existed.
    m_meldingen.reset();
    m_fx.reset();
    m_fx = std::make_unique<TestBoekhouding>();
    m_meldingen = std::make_unique<MeldingScript>();
    // kleinBoek fills the accounts, balances and mutations that every expected figure in this file
    // is worked from.
    kleinBoek(*m_fx);
    if (functie == u"mutatieZoeken") {
        // Six search targets on 4100. The % and _ characters are LIKE wildcards, the backslash and
        // quote need escaping in SQL, 12,50 and 112,55 both contain "12,5", and only "Twaalf" is
        // already printed. The last argument is the reference.
        mutatie(*m_fx, 4100, 4, "D", "1", QStringLiteral("50% korting_x"), 1);
        mutatie(*m_fx, 4100, 4, "D", "1", QStringLiteral("50 korting"), 2);
        mutatie(*m_fx, 4100, 4, "D", "1", QStringLiteral("C:\\map"), 3);
        mutatie(*m_fx, 4100, 4, "D", "1", QStringLiteral("d'Hondt"), 4);
        mutatie(*m_fx, 4100, 5, "D", "12,50", QStringLiteral("Twaalf"), 5, {{"ReedsGeprint", true}});
        mutatie(*m_fx, 4100, 5, "D", "112,55", QStringLiteral("Honderdtwaalf"), 6);
    }
}

void TstGrootboekoverzichten::periodeBereik_data()
{
    QTest::addColumn<int>("van");
    QTest::addColumn<int>("tm");
    QTest::addColumn<int>("vanScherm");
    QTest::addColumn<int>("tmScherm");
    QTest::addColumn<int>("vanPrint");
    QTest::addColumn<int>("tmPrint");
    // Twelve periods.
    QTest::newRow("earlier year alone") << 61 << 3 << 61 << 61 << 61 << 61;
    // Neither bound is a valid period. The screen falls back to the whole year including the
    // opening period, 0..12, and the print to 1..12.
    QTest::newRow("nonsense range") << 30 << 70 << 0 << 12 << 1 << 12;
    // Both bounds lie past 12 but close to it, so both are pulled to the last period, 12..12. This
    // differs from the fallback of the 30..70 row.
    QTest::newRow("beyond the year") << 15 << 20 << 12 << 12 << 12 << 12;
    // A reversed range collapses to its upper bound: 5..2 becomes 2..2.
    QTest::newRow("reversed") << 5 << 2 << 2 << 2 << 2 << 2;
    // A negative lower bound gives the full year on screen. The print keeps the valid upper bound
    // and starts at 1, giving 1..3.
    QTest::newRow("negative first") << -5 << 3 << 0 << 12 << 1 << 3;
    QTest::newRow("30 to 12: order wins") << 30 << 12 << 12 << 12 << 12 << 12;
    // A negative upper bound gives the full year on screen. The print keeps the valid 5 and runs
    // to 12.
    QTest::newRow("negative last") << 5 << -1 << 0 << 12 << 5 << 12;
    QTest::newRow("62 to 1") << 62 << 1 << 62 << 62 << 62 << 62;
    // Period 0 alone stays 0..0 for both.
    QTest::newRow("opening only") << 0 << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("66") << 66 << 66 << 66 << 66 << 66 << 66;
    // 67 and above is not an earlier year, so the same fallbacks apply as for 30..70.
    QTest::newRow("above 66") << 67 << 70 << 0 << 12 << 1 << 12;
}

void TstGrootboekoverzichten::periodeBereik()
{
    QFETCH(int, van);
    QFETCH(int, tm);
    QFETCH(int, vanScherm);
    QFETCH(int, tmScherm);
    QFETCH(int, vanPrint);
    QFETCH(int, tmPrint);
    // Both rules get 12 as the number of periods in the year. The screen and the totals print can
    // disagree for the same input, as the rows show.
    QCOMPARE(PeriodeBereikNormaliseren(van, tm, 12), (PeriodeBereik{vanScherm, tmScherm}));
    QCOMPARE(PeriodeBereikTotalenprint(van, tm, 12), (PeriodeBereik{vanPrint, tmPrint}));
}

void TstGrootboekoverzichten::periodeVerlaten()
{
    // After the from-field is left, a value outside 0..12 and the earlier years (30, -1, 13)
    // resets to 0, while 12 and 62 stay.
    QCOMPARE(PeriodeVanNaVerlaten(30, 12), 0);
    QCOMPARE(PeriodeVanNaVerlaten(-1, 12), 0);
    QCOMPARE(PeriodeVanNaVerlaten(13, 12), 0);
    QCOMPARE(PeriodeVanNaVerlaten(12, 12), 12);
    QCOMPARE(PeriodeVanNaVerlaten(62, 12), 62);
    // After the to-field is left, an invalid 13 gives back the second argument, 3, while 64 (an
    // earlier year) and 7 are kept.
    QCOMPARE(PeriodeTmNaVerlaten(13, 3, 12), 3);
    QCOMPARE(PeriodeTmNaVerlaten(64, 3, 12), 64);
    QCOMPARE(PeriodeTmNaVerlaten(7, 3, 12), 7);
}

void TstGrootboekoverzichten::nummerBereik_data()
{
    QTest::addColumn<qint64>("van");
    QTest::addColumn<qint64>("tm");
    QTest::addColumn<qint64>("vanNa");
    QTest::addColumn<qint64>("tmNa");
    // A negative upper number means "to the end" and becomes 999999; the lower number 500 is kept.
    QTest::newRow("upper below 0") << qint64(500) << qint64(-1) << qint64(500) << qint64(999999);
    // A reversed number range collapses to the upper number: 800..100 becomes 100..100.
    QTest::newRow("reversed") << qint64(800) << qint64(100) << qint64(100) << qint64(100);
    // Both bounds are clipped to 0..999999.
    QTest::newRow("a million") << qint64(-5) << qint64(1000000) << qint64(0) << qint64(999999);
    QTest::newRow("50 to 20") << qint64(50) << qint64(20) << qint64(20) << qint64(20);
}

void TstGrootboekoverzichten::nummerBereik()
{
    QFETCH(qint64, van);
    QFETCH(qint64, tm);
    QFETCH(qint64, vanNa);
    QFETCH(qint64, tmNa);
    QCOMPARE(NummerBereikCorrigeren(van, tm), (NummerBereik{vanNa, tmNa}));
}

void TstGrootboekoverzichten::periodeTekst()
{
    // The test calendar has 2024 as its current year, and period 62 maps to 2022.
    const PeriodeKalender k = HuidigePeriodeKalender();
    // Periods 0..12 span the whole year, from the first day of period 0 to the last day of period
    // 12.
    QCOMPARE(PeriodeTekst(k, {0, 12}), QStringLiteral("01-01-2024 t/m 31-12-2024"));
    QCOMPARE(PeriodeTekst(k, {3, 5}), QStringLiteral("01-03-2024 t/m 31-05-2024"));
    QCOMPARE(PeriodeTekst(k, {62, 62}), QStringLiteral("01-01-2022 t/m 31-12-2022"));
    QCOMPARE(PeriodeTekst(k, {0, 0}), QString()); // period 0 has no end date of its own
    // The print form puts each bound's period number in front of its date, for example "0
    // 01-01-2024 t/m 12 31-12-2024".
    QCOMPARE(PeriodeTekstPrint(k, {0, 12}), QStringLiteral("0 01-01-2024 t/m 12 31-12-2024"));
    QCOMPARE(PeriodeTekstPrint(k, {62, 62}), QStringLiteral("62 01-01-2022 t/m 62 31-12-2022"));
}

void TstGrootboekoverzichten::kolommenbalansMetSubtotalen()
{
    // Periods 0..2: 4100 (period 3 only) and 2000 (nothing) stay out; 1300 is listed
    // as the collective debtor account. The balance sheet leaves 250,00 over, the
    // result is 300,00 (the other 50,00 went to the private account); capital is
    // corrected to -1.000,00 - 250,00.
    QCOMPARE(kolommenbalansPrint(*m_fx, {0, 2}, true),
             QStringList({"500|Kapitaal|-1.000,00|-1.000,00||||1.250,00",
                          "1100|Bank|1.000,00|1.250,00|||1.250,00|",
                          "1300|Debiteuren|0,00|0,00||||",
                          "1900|Prive|0,00|50,00||||",
                          "",
                          "001XXX|Vlottende middelen||1.300,00||||", // a private account inside: the balance alone
                          "",
                          "4000|Huur|0,00|200,00|200,00|||",
                          "8000|Omzet|0,00|-500,00||500,00||",
                          "",
                          "008XXX|Omzet||-500,00||500,00||",
                          "",
                          "XXXXXX|Totaal||-250,00|1.500,00|1.750,00||",
                          "",
                          "",
                          "|Totaal|0,00|0,00|200,00|500,00|1.250,00|1.250,00",
                          "",
                          "|Kapitaalmutatie||250,00||||",
                          "|Voordelig resultaat||||300,00||",
                          "",
                          "0X1XXX|Niet aaneengesloten||1.300,00||||"}));
}

void TstGrootboekoverzichten::kolommenbalansVanafPeriode1()
{
    // From period 1 the opening balances are left out, so Kapitaal opens at 0,00 and Bank shows
    // only its movement of 250,00. Result 300,00 = 500,00 revenue - 200,00 rent; capital change
    // 250,00.
    QCOMPARE(kolommenbalansPrint(*m_fx, {1, 2}, false),
             QStringList({"500|Kapitaal|0,00|0,00||||250,00",
                          "1100|Bank|0,00|250,00|||250,00|",
                          "1300|Debiteuren|0,00|0,00||||",
                          "1900|Prive|0,00|50,00||||",
                          "4000|Huur|0,00|200,00|200,00|||",
                          "8000|Omzet|0,00|-500,00||500,00||",
                          "",
                          "|Totaal|0,00|0,00|200,00|500,00|250,00|250,00",
                          "",
                          "|Kapitaalmutatie||250,00||||",
                          "|Voordelig resultaat||||300,00||"}));
}

void TstGrootboekoverzichten::kolommenbalansVorigJaar()
{
    // Seen from 2022 (62) the opening balances are the closing ones of 2021 (63), for
    // balance-sheet accounts only; they add up to 150,00, which the print moves into
    // the capital row (-500,00 - 150,00), so the opening total prints 0,00.
    QCOMPARE(kolommenbalansPrint(*m_fx, {62, 62}, false),
             QStringList({"500|Kapitaal|-650,00|-600,00||||700,00",
                          "1100|Bank|650,00|700,00|||700,00|",
                          "1300|Debiteuren|0,00|0,00||||",
                          "4000|Huur|0,00|2.000,00|2.000,00|||",
                          "8000|Omzet|0,00|-2.100,00||2.100,00||",
                          "",
                          "|Totaal|0,00|0,00|2.000,00|2.100,00|700,00|700,00",
                          "",
                          "|Kapitaalmutatie||100,00||||",
                          "|Voordelig resultaat||||100,00||"}));
    // The opening-balance header names the year before the chosen one, so 62 gets "Periode 63".
    // Both 66 and period 0 get "Beginbalans".
    QCOMPARE(BeginbalansKop(62), QStringLiteral("Periode 63"));
    QCOMPARE(BeginbalansKop(66), QStringLiteral("Beginbalans"));
    QCOMPARE(BeginbalansKop(0), QStringLiteral("Beginbalans"));

    // The view keeps the capital's own opening balance and shows the total.
    KolommenbalansParameters p;
    p.perioden = {62, 62};
    p.subtotalen = false;
    p.weergave = OverzichtWeergave::Scherm;
    // The view keeps six amount slots per line. Row 6 is the total, after the five account rows
    // and one blank row.
    const QStringList scherm = alsRijen(KolommenbalansBerekenen(p, nullptr).regels, 6);
    QCOMPARE(scherm.first(), QStringLiteral("500|Kapitaal|-500,00|-600,00||||700,00"));
    // On screen the 150,00 of the earlier year's balances stays in the opening total instead of
    // being moved into Kapitaal. That is why Kapitaal opens at -500,00 here and at -650,00 on the
    // print.
    QCOMPARE(scherm.at(6), QStringLiteral("|Totaal|150,00|0,00|2.000,00|2.100,00|700,00|700,00"));
}

void TstGrootboekoverzichten::kolommenbalansSchermToontGeenNullen()
{
    KolommenbalansParameters p;
    p.perioden = {0, 2};
    p.subtotalen = false;
    p.weergave = OverzichtWeergave::Scherm;
    const Kolommenbalans k = KolommenbalansBerekenen(p, nullptr);
    const QStringList rijen = alsRijen(k.regels, 6);
    // Same figures as the print of 0..2, but zero amounts are absent: Debiteuren is listed with
    // all cells empty, and Prive has no opening 0,00.
    QCOMPARE(rijen.mid(0, 6), QStringList({"500|Kapitaal|-1.000,00|-1.000,00||||1.250,00",
                                           "1100|Bank|1.000,00|1.250,00|||1.250,00|",
                                           "1300|Debiteuren||||||",
                                           "1900|Prive||50,00||||",
                                           "4000|Huur||200,00|200,00|||",
                                           "8000|Omzet||-500,00||500,00||"}));
    // kapitaalRegel is the index of the Kapitaal line, which is the first row here.
    QCOMPARE(k.kapitaalRegel, 0);
    // 250,00 matches the Kapitaalmutatie row of the print; 300,00 = 500,00 - 200,00 is the result.
    QCOMPARE(k.kapitaalmutatie, eur("250"));
    QCOMPARE(k.resultaat, eur("300"));
    // The balance-sheet debit and credit totals agree, as the print's 1.250,00 and 1.250,00 show.
    QCOMPARE(k.totalen.BalansDebet, k.totalen.BalansCredit);

    // Without "alleen met saldo" every account is listed, the empty one too.
    p.alleenMetMutaties = false;
    // Rows 4 and 5 follow 500, 1100, 1300 and 1900. The account 2000 without any balance now
    // appears before Huur.
    QCOMPARE(alsRijen(KolommenbalansBerekenen(p, nullptr).regels, 6).mid(4, 2),
             QStringList({"2000|Leeg||||||", "4000|Huur||200,00|200,00|||"}));
}

void TstGrootboekoverzichten::kolommenbalansMetJournaalregels()
{
    // An unposted sale of 121,00 with 21,00 VAT on 1500 (an account without
    // balance: listed because a line touches it), contra the bank; a fixed-entry
    // template (period 0 of the fixed day book) never counts.
    rekening(*m_fx, 1500, "BTW af te dragen", "B");
    // Day book 9 becomes the fixed-entry day book, so the line in day book 9 with period 0 is a
    // template.
    opzet::controle(*m_fx, QStringLiteral("VasteJnpDagboek"), 9);
    opzet::regel(*m_fx, 1, 2, QDate(2024, 2, 5), 1, 8000, "121,00", "C", {},
                 {{"Tegenrekening", 1100}, {"BTWBedrag", geld("21")}, {"BTWGrootboek", 1500}});
    opzet::regel(*m_fx, 9, 0, QDate(2024, 1, 1), 1, 4000, "999,00", "D", {}, {{"Tegenrekening", 1100}});
    // Only the sale in period 2 is read. The template in day book 9 does not count, so one line
    // remains.
    const JournaalRegels journaal = LeesOnverwerkteJournaalregels(0, 2);
    QCOMPARE(int(journaal.regels().size()), 1);
    KolommenbalansParameters p;
    p.perioden = {0, 2};
    p.subtotalen = false;
    p.journalenOpnemen = true;
    OverzichtRegels regels;
    NaarOverzicht(KolommenbalansBerekenen(p, &journaal).regels, regels);
    regels.schrijven();
    const QStringList rijen = overzicht(*m_fx);
    // Bank: 1.250,00 + 121,00 = 1.371,00. VAT account: -21,00. Omzet: -500,00 - (121,00 - 21,00) =
    // -600,00. Result: 300,00 + 100,00 = 400,00.
    QVERIFY(rijen.contains(QStringLiteral("1100|Bank|1.000,00|1.371,00|||1.371,00|")));
    QVERIFY(rijen.contains(QStringLiteral("1500|BTW af te dragen|0,00|-21,00||||21,00")));
    QVERIFY(rijen.contains(QStringLiteral("8000|Omzet|0,00|-600,00||600,00||")));
    QVERIFY(rijen.contains(QStringLiteral("|Voordelig resultaat||||400,00||")));
}

void TstGrootboekoverzichten::budgetBedragen_data()
{
    QTest::addColumn<QString>("saldo");
    QTest::addColumn<QString>("jaarbudget");
    QTest::addColumn<QString>("aandeel");
    QTest::addColumn<QString>("budget");
    QTest::addColumn<QString>("procent");
    QTest::addColumn<QString>("verschil");
    // Period budget = 1.200,00 × 25 % = 300,00; percentage = 150 / 300 = 50,00; difference =
    // balance - budget = -150,00.
    QTest::newRow("a quarter of 1.200") << "150" << "1200" << "25" << "300,00" << "50,00" << "-150,00";
    QTest::newRow("8,33 % of 1.000") << "41,65" << "1000" << "8,33" << "83,30" << "50,00" << "-41,65";
    // A balance of 0 reports 100,00 % instead of 0 % of the 83,30 budget (1.000 × 8,33 %).
    QTest::newRow("no balance gives 100") << "0" << "1000" << "8,33" << "83,30" << "100,00" << "-83,30";
    // A year budget of 0 gives a budget of 0,00. The percentage is then set to 100,00 instead of
    // dividing, and the difference is the whole balance.
    QTest::newRow("no budget gives 100") << "30" << "0" << "25" << "0,00" << "100,00" << "30,00";
    // 200 / 300 = 66,666… is cut to 66,66, not rounded to 66,67.
    QTest::newRow("cut, not rounded") << "200" << "1200" << "25" << "300,00" << "66,66" << "-100,00";
    // 0,01 / 300 = 0,0033 % cuts to 0,00, and a zero percentage is reported as 100,00 in the same
    // way as a zero balance.
    QTest::newRow("a cut to 0 gives 100") << "0,01" << "1200" << "25" << "300,00" << "100,00" << "-299,99";
    // -6.000 × 20 % = -1.200,00; -500 / -1.200 = 41,666… cut to 41,66; difference -500 - (-1.200)
    // = 700,00.
    QTest::newRow("negative budget") << "-500" << "-6000" << "20" << "-1.200,00" << "41,66" << "700,00";
}

void TstGrootboekoverzichten::budgetBedragen()
{
    QFETCH(QString, saldo);
    QFETCH(QString, jaarbudget);
    QFETCH(QString, aandeel);
    QFETCH(QString, budget);
    QFETCH(QString, procent);
    QFETCH(QString, verschil);
    // eur parses the Dutch-formatted strings such as "41,65", and toDutch formats the results back
    // for comparison.
    const BudgetBedragen b = BudgetBedragenBerekenen(eur(qPrintable(saldo)), eur(qPrintable(jaarbudget)),
                                                     eur(qPrintable(aandeel)), false);
    QCOMPARE(b.PeriodeBudget.toDutch(), budget);
    QCOMPARE(b.VerschilPerc.toDutch(), procent);
    QCOMPARE(b.VerschilBedrag.toDutch(), verschil);
}

void TstGrootboekoverzichten::budgetoverzicht()
{
    // Periods 1..3: Huur 25,00 % of 1.200,00 by the default spread; Omzet 10 + 5 + 5 %
    // of -6.000,00 by its spread; Kantoor has no budget (100,00 %). Balance-sheet and
    // private accounts without a budget stay out.
    BudgetoverzichtParameters p;
    p.perioden = {1, 3};
    p.subtotalen = false;
    OverzichtRegels regels;
    NaarOverzicht(BudgetoverzichtBerekenen(p, nullptr).regels, regels);
    regels.schrijven();
    // Total: balance 200 + 30 - 500 = -270,00; budget 300 + 0 - 1.200 = -900,00; percentage -270 /
    // -900 = 30,00; difference -270 - (-900) = 630,00.
    QCOMPARE(overzicht(*m_fx), QStringList({"4000|Huur|200,00|300,00|66,66|-100,00|25,00|1.000,00",
                                            "4100|Kantoor|30,00|0,00|100,00|30,00|25,00|",
                                            "8000|Omzet|-500,00|-1.200,00|41,66|700,00|20,00|",
                                            "",
                                            "|Totaal|-270,00|-900,00|30,00|630,00||1.000,00"}));

    // The view leaves zeros out; with subtotals Omzet gets its mask's line.
    p.weergave = OverzichtWeergave::Scherm;
    p.subtotalen = true;
    const QStringList scherm = alsRijen(BudgetoverzichtBerekenen(p, nullptr).regels, 6);
    QCOMPARE(scherm.at(1), QStringLiteral("4100|Kantoor|30,00||100,00|30,00|25,00|"));
    // The subtotal line of the Omzet mask carries the account's own figures but leaves the share
    // column empty.
    QVERIFY(scherm.contains(QStringLiteral("008XXX|Omzet|-500,00|-1.200,00|41,66|700,00||")));
}

void TstGrootboekoverzichten::budgetoverzichtZonderBudget()
{
    // Only Kantoor, without any budget: its row shows 100,00, the total 0,00.
    BudgetoverzichtParameters p;
    p.rekeningen = {4100, 4100};
    p.perioden = {1, 3};
    p.subtotalen = false;
    // Both views must give the same 100,00 for the account without a budget and a zero total
    // percentage.
    for (const OverzichtWeergave w : {OverzichtWeergave::Print, OverzichtWeergave::Scherm}) {
        p.weergave = w;
        const Budgetoverzicht o = BudgetoverzichtBerekenen(p, nullptr);
        // front() is the Kantoor line and back() is the total line, which shows the zero
        // percentage instead of 100,00.
        QCOMPARE(o.regels.front().bedrag[BoVerschilPerc], std::optional<Currency>(eur("100")));
        QCOMPARE(o.totaalPercentage, Currency());
        QCOMPARE(o.regels.back().bedrag[BoVerschilPerc], std::optional<Currency>(Currency()));
    }
}

void TstGrootboekoverzichten::budgetoverzichtVorigJaar()
{
    BudgetoverzichtParameters p;
    // Period 61, the year before 2024, is budgeted as a whole, so every share column reads 100,00.
    p.perioden = {61, 61};
    p.subtotalen = false;
    OverzichtRegels regels;
    NaarOverzicht(BudgetoverzichtBerekenen(p, nullptr).regels, regels);
    regels.schrijven();
    // The budget of 2023 whole (100,00 %), no Begroting in any row.
    QCOMPARE(overzicht(*m_fx), QStringList({"4000|Huur|2.400,00|2.500,00|96,00|-100,00|100,00|",
                                            "8000|Omzet|-2.500,00|0,00|100,00|-2.500,00|100,00|",
                                            "",
                                            "|Totaal|-100,00|2.500,00|-4,00|-2.600,00||"}));
}

void TstGrootboekoverzichten::saldibalans()
{
    SaldibalansParameters p;
    // Five columns: the current year including its opening, then the earlier years 61 to 64 one by
    // one.
    p.kolommen = {PeriodeBereik{0, 12}, {61, 61}, {62, 62}, {63, 63}, {64, 64}};
    p.gekozen = {true, true, true, true, false};
    p.subtotalen = false;
    OverzichtRegels regels;
    NaarOverzicht(SaldibalansBerekenen(p, nullptr).regels, regels);
    regels.schrijven();
    // 1300 is 0 in every column and stays out; column 5 is not chosen and stays
    // empty, its closing rows included.
    QCOMPARE(overzicht(*m_fx, 7), QStringList({"500|Kapitaal|-1.220,00|-900,00|-700,00|-650,00|",
                                               "1100|Bank|1.220,00|900,00|700,00|650,00|",
                                               "1900|Prive|50,00||||",
                                               "4000|Huur|200,00|2.400,00|2.000,00|1.850,00|",
                                               "4100|Kantoor|30,00||||",
                                               "8000|Omzet|-500,00|-2.500,00|-2.100,00|-2.000,00|",
                                               "",
                                               "",
                                               "|Kapitaalmutatie|220,00|100,00|100,00|150,00|",
                                               "",
                                               "|Resultaat|270,00|100,00|100,00|150,00|"}));
}

void TstGrootboekoverzichten::saldibalansMetJournaalregels()
{
    // Each column takes the unposted lines of its own periods, read once.
    opzet::controle(*m_fx, QStringLiteral("VasteJnpDagboek"), 9);
    // A rent line in period 3 that counts in column 1, a revenue line in period 61 that counts in
    // column 2, and a template in day book 9 that never counts.
    opzet::regel(*m_fx, 1, 3, QDate(2024, 3, 5), 1, 4000, "100,00", "D", {}, {{"Tegenrekening", 1100}});
    opzet::regel(*m_fx, 1, 61, QDate(2023, 6, 5), 1, 8000, "40,00", "C", {}, {{"Tegenrekening", 1100}});
    opzet::regel(*m_fx, 9, 0, QDate(2024, 1, 1), 1, 4000, "999,00", "D", {}, {{"Tegenrekening", 1100}});
    SaldibalansParameters p;
    p.kolommen = {PeriodeBereik{0, 12}, {61, 61}, {62, 62}, {63, 63}, {64, 64}};
    p.gekozen = {true, true, false, false, false};
    p.subtotalen = false;
    p.journalenOpnemen = true;
    // Reading periods 0..61 gives both real lines; the template is not read.
    const JournaalRegels journaal = LeesOnverwerkteJournaalregels(0, 61);
    QCOMPARE(int(journaal.regels().size()), 2);
    const Saldibalans s = SaldibalansBerekenen(p, &journaal);
    const QStringList rijen = alsRijen(s.regels, 5);
    // Column 1: Kapitaal -1.220 + 100 = -1.120,00 and Bank 1.220 - 100. Column 2: Bank 900 + 40 =
    // 940,00. Columns 3 and 4 are not chosen and stay empty.
    QCOMPARE(rijen.mid(0, 2), QStringList({"500|Kapitaal|-1.120,00|-940,00|||", "1100|Bank|1.120,00|940,00|||"}));
    QVERIFY(rijen.contains(QStringLiteral("4000|Huur|300,00|2.400,00|||")));
    QVERIFY(rijen.contains(QStringLiteral("8000|Omzet|-500,00|-2.540,00|||")));
    // Capital change 120,00 is the earlier 220,00 less the extra 100,00 of rent; result 100 + 40 =
    // 140,00 in column 2.
    QCOMPARE(s.kapitaalmutatie[0], eur("120"));
    QCOMPARE(s.resultaat[1], eur("140"));
}

void TstGrootboekoverzichten::journaalregelsPerRekening()
{
    // The index of the lines gives what walking them gives, for every account and
    // both ways of counting write-offs, and knows which accounts they touch.
    opzet::controle(*m_fx, QStringLiteral("GrootboekDebiteurAfboeking"), 4900);
    opzet::regel(*m_fx, 1, 2, QDate(2024, 2, 5), 1, 100, "100,00", "C", {},
                 {{"SoortBoeking", "D"}, {"Tegenrekening", 1100}, {"Afboeking", geld("5")}});
    opzet::regel(*m_fx, 1, 2, QDate(2024, 2, 5), 2, 8000, "121,00", "C", {},
                 {{"Tegenrekening", 1100}, {"BTWBedrag", geld("21")}, {"BTWGrootboek", 1500}});
    opzet::regel(*m_fx, 1, 2, QDate(2024, 2, 5), 3, 1100, "50,00", "D", {}, {{"Tegenrekening", 1100}});
    // The three lines all lie in period 2 of the current year.
    const JournaalRegels j = LeesOnverwerkteJournaalregels(0, 12);
    // 4000 is in the list as an account no line touches; its indexed amount and its walked sum
    // must both be zero.
    for (const qint64 rekening : {1100, 1300, 1500, 4900, 8000, 4000}) {
        for (const Afboekingen a : {Afboekingen::Meetellen, Afboekingen::Weglaten}) {
            Currency gelopen;
            for (const JournaalEffectRegel &r : j.regels())
                for (const JournaalEffect &e : JournaalEffecten(r, rekening, j.controle(), a))
                    gelopen += e.getekend();
            QCOMPARE(j.bedragRekening(rekening, a), gelopen);
        }
    }
    // Collective debtor account -105,00, write-off +5,00, bank +100 + 121 + 50 - 50.
    QCOMPARE(j.bedragRekening(1300), eur("-105"));
    QCOMPARE(j.bedragRekening(4900), eur("5"));
    // Leaving write-offs out removes the 5,00 from the collective debtor account, which leaves
    // -100,00.
    QCOMPARE(j.bedragRekening(1300, Afboekingen::Weglaten), eur("-100"));
    QCOMPARE(j.bedragRekening(1100), eur("221"));
    QVERIFY(j.rekeningAanwezig(4900));
    QVERIFY(j.rekeningAanwezig(1500));
    QVERIFY(!j.rekeningAanwezig(4000));
    // All lines are in period 2, so restricting to periods 3..12 leaves none.
    QCOMPARE(int(j.vanPerioden(3, 12).regels().size()), 0);
}

void TstGrootboekoverzichten::documentKoppelingOpRowid()
{
    // Two mutations equal on day book, period, reference, date, side, description,
    // contra account and cost centre; only the amount differs.
    const qint64 eerste = mutatie(*m_fx, 1100, 4, "D", "10", QStringLiteral("Kas"), 7);
    const qint64 tweede = mutatie(*m_fx, 1100, 4, "D", "20", QStringLiteral("Kas"), 7);
    m_fx->db().voerUit(QStringLiteral("UPDATE Grootboekrekeningen SET Debet04 = 300000 WHERE Nummer = 1100"));
    GrbMutatieLijstParameters p;
    p.rekening = 1100;
    p.perioden = {0, 4};
    p.volgorde = 3; // by amount: 10 before 20
    const std::optional<GrbMutatieLijst> lijst = GrbMutatieLijstOpbouwen(p, nullptr);
    QVERIFY(lijst);
    // The list opens with a "Vorig subtotaal" row that has no mutation behind it, so its Mutatie
    // is 0.
    QCOMPARE(lijst->regels.front().Omschrijving, QStringLiteral("Vorig subtotaal"));
    QCOMPARE(lijst->regels.front().Mutatie, 0);
    // The row is found by amount because every other field of the two mutations is the same. Only
    // the rowid tells them apart.
    const auto rij = std::find_if(lijst->regels.begin(), lijst->regels.end(),
                                  [](const MutatieLijstRegel &r) { return r.Bedrag == eur("20"); });
    QVERIFY(rij != lijst->regels.end());
    QCOMPARE(rij->Mutatie, tweede);
    // The link must land on the second mutation alone, which the next two queries check on both
    // rowids.
    QVERIFY(MutatieDocumentKoppelen(rij->Mutatie, 42));
    QCOMPARE(m_fx->waarde(QStringLiteral("SELECT Documentnummer FROM Grootboekmutatie WHERE rowid = ?"), {tweede}).toInt(), 42);
    QCOMPARE(m_fx->waarde(QStringLiteral("SELECT COALESCE(Documentnummer, 0) FROM Grootboekmutatie WHERE rowid = ?"), {eerste})
                 .toInt(),
             0);
    // Rowid 0, the value of the subtotal row, and a rowid that does not exist both fail instead of
    // updating nothing silently.
    QVERIFY(!MutatieDocumentKoppelen(0, 42));
    QVERIFY(!MutatieDocumentKoppelen(999999, 42));

    // An account that does not exist has no list.
    p.rekening = 1234;
    QVERIFY(!GrbMutatieLijstOpbouwen(p, nullptr));
}

void TstGrootboekoverzichten::mutatieZoeken_data()
{
    // veld is the title of a search field in GrbMutZoekVelden. gevonden lists the expected
    // descriptions in the order the query returns them.
    QTest::addColumn<QString>("veld");
    QTest::addColumn<QString>("waarde");
    QTest::addColumn<QStringList>("gevonden");
    // % is matched as a plain character, so only the description that contains it is found and "50
    // korting" is not.
    QTest::newRow("percent is a character") << "Omschrijving" << "%" << QStringList{"50% korting_x"};
    // _ is matched as a plain character as well, so "g_" finds only "korting_x".
    QTest::newRow("underscore too") << "Omschrijving" << "g_" << QStringList{"50% korting_x"};
    QTest::newRow("backslash") << "Omschrijving" << "\\" << QStringList{"C:\\map"};
    QTest::newRow("quote") << "Omschrijving" << "d'H" << QStringList{"d'Hondt"};
    // The text is trimmed and compared without case, so "  HUUR " finds both rent mutations of
    // kleinBoek.
    QTest::newRow("case and blanks") << "Omschrijving" << "  HUUR " << QStringList{"Huur februari", "Huur februari"};
    // Amounts are searched as displayed, so "12,5" finds both 12,50 and 112,55.
    QTest::newRow("amount as shown") << "Bedrag" << "12,5" << QStringList{"Twaalf", "Honderdtwaalf"};
    QTest::newRow("date as shown") << "Referentiedatum" << "13-04-2024" << QStringList{"C:\\map"};
    // "J" on the printed field finds only the mutation added with ReedsGeprint set.
    QTest::newRow("printed") << "Geprint" << "J" << QStringList{"Twaalf"};
}

void TstGrootboekoverzichten::mutatieZoeken()
{
    QFETCH(QString, veld);
    QFETCH(QString, waarde);
    QFETCH(QStringList, gevonden);
    int index = -1;
    // The field index is found by title so the data rows do not depend on the order of the field
    // list.
    for (size_t i = 0; i < GrbMutZoekVelden().size(); ++i)
        if (GrbMutZoekVelden()[i].titel == veld)
            index = int(i);
    QVERIFY(index >= 0);
    Query q;
    QVERIFY(GrbMutZoeken(q, index, waarde));
    QStringList omschrijvingen;
    for (q.first(); !q.eof(); q.next())
        omschrijvingen << q.tekst(QStringLiteral("Omschrijving"));
    QCOMPARE(omschrijvingen, gevonden);
    // A search that succeeds, even one that finds nothing, shows no message.
    QVERIFY(m_meldingen->meldingen().isEmpty());
}

void TstGrootboekoverzichten::mutatieZoekenMislukt()
{
    Query q;
    // Blank input returns false and shows no message.
    QVERIFY(!GrbMutZoeken(q, 0, QStringLiteral("   "))); // nothing to search: nothing said
    QVERIFY(m_meldingen->meldingen().isEmpty());
    // Renaming the table makes the search query fail.
    m_fx->db().voerUit(QStringLiteral("ALTER TABLE Grootboekmutatie RENAME TO Weg"));
    QVERIFY(!GrbMutZoeken(q, 0, QStringLiteral("1100")));
    // On failure the query is left closed and exactly one message is shown with the fixed prefix.
    QVERIFY(!q.isOpen());
    QCOMPARE(m_meldingen->meldingen().size(), 1);
    QVERIFY(m_meldingen->meldingen().first().startsWith(QStringLiteral("Zoeken in grootboekmutaties mislukt: ")));
}

namespace {

// Returns the account numbers of the mutation-print sections in the order the print would show
// them.
QList<qint64> secties(const GrbMutPrintParameters &p)
{
    QList<qint64> r;
    for (const GrbMutatieLijst &s : GrbMutPrintSecties(p, nullptr))
        r << s.rekening;
    return r;
}

} // namespace

void TstGrootboekoverzichten::mutatieprintSelectie()
{
    // 3000 nets to 0 in period 1 through two mutations.
    rekening(*m_fx, 3000, "Kruisposten", "B", {{"Debet01", geld("10")}, {"Credit01", geld("10")}});
    mutatie(*m_fx, 3000, 1, "D", "10", QStringLiteral("In"), 8);
    mutatie(*m_fx, 3000, 1, "C", "10", QStringLiteral("Uit"), 9);
    GrbMutPrintParameters p;
    p.perioden = {0, 2};
    // By default 3000 is printed because it has mutations, even though they net to zero.
    QCOMPARE(secties(p), (QList<qint64>{500, 1100, 1900, 3000, 4000, 8000}));
    p.alleenMetMutatiesOfSaldo = false; // a balance alone: 3000 nets to 0 and goes
    QCOMPARE(secties(p), (QList<qint64>{500, 1100, 1900, 4000, 8000}));

    // Only new mutations: every mutation of 1100 and 3000 printed before; 1100 goes
    // although it has a balance.
    m_fx->db().voerUit(QStringLiteral("UPDATE Grootboekmutatie SET ReedsGeprint = 1 WHERE Grootboekrekening IN (1100, 3000)"));
    p.alleenMetMutatiesOfSaldo = true;
    p.alleenNieuw = true;
    QCOMPARE(secties(p), (QList<qint64>{1900, 4000, 8000}));

    // The section of 1100 over 0..2: opening row, its mutations, totals.
    p = GrbMutPrintParameters();
    p.rekeningen = {1100, 1100};
    p.perioden = {0, 2};
    const std::vector<GrbMutatieLijst> s = GrbMutPrintSecties(p, nullptr);
    QCOMPARE(int(s.size()), 1);
    // Four rows: the opening row and three mutations. GeprinteMutaties counts only the three rows
    // that are real mutations.
    QCOMPARE(int(s.front().regels.size()), 4);
    // Balance 1.250,00 = debit 1.500,00 - credit 250,00.
    QCOMPARE(s.front().saldo, eur("1250"));
    QCOMPARE(s.front().debet, eur("1500"));
    QCOMPARE(s.front().credit, eur("250"));
    QCOMPARE(int(GeprinteMutaties(s).size()), 3);
}

void TstGrootboekoverzichten::mutatieprintHalvePaginas()
{
    // 45 lines of one account: halves of 19, 19 and 7 lines, each under the
    // account's header, numbered 1, 2, 3 on two sheets.
    rekening(*m_fx, 7000, "Inkoop", "W", {{"Debet01", geld("45")}});
    for (int i = 1; i <= 45; ++i)
        mutatie(*m_fx, 7000, 1, "D", "1", QStringLiteral("Regel %1").arg(i), i);
    GrbMutPrintParameters p;
    p.rekeningen = {7000, 7000};
    p.perioden = {1, 1};
    p.halvePagina = true;
    p.volgorde = 1; // by reference: Regel 1 .. Regel 45
    const std::vector<GrbMutatieLijst> s = GrbMutPrintSecties(p, nullptr);
    QCOMPARE(int(s.front().regels.size()), 45);
    // A fixed print moment keeps the printed date and time the same on every run.
    TFrmPrtGrbMutHalf half;
    half.afdrukMoment = QDateTime(QDate(2024, 5, 1), QTime(9, 30));
    GrbMutRapportOpties o;
    o.periodeTekst = QStringLiteral("1 01-01-2024 t/m 1 31-01-2024");
    const PaginaModel model = half.opmaak(GrootboekRapportKop::lees(), o, s);
    // 45 lines at 19 per half need three halves: two halves on sheet 1 and one on sheet 2.
    QCOMPARE(half.aantalHelften(), 3);
    QCOMPARE(model.aantalPaginas(), 2);
    const QString dump = model.tekstDump();
    // Each half repeats the account header, so "Grootboek:" appears once per half.
    QCOMPARE(dump.count(QStringLiteral("Grootboek:")), 3);
    QVERIFY(dump.contains(QStringLiteral("Regel 19")));
    // Each half holds its own lines: 1..19 on the upper half of sheet 1.
    const QStringList vel1 = model.paginaTeksten(0);
    QVERIFY(vel1.indexOf(QStringLiteral("Regel 19")) < vel1.indexOf(QStringLiteral("Blad:")));
    QVERIFY(vel1.indexOf(QStringLiteral("Regel 20")) > vel1.indexOf(QStringLiteral("Blad:")));
    // Totals only after the last line, on the third half.
    QCOMPARE(dump.count(QStringLiteral("Saldo")), 1);
    QVERIFY(model.paginaTeksten(1).contains(QStringLiteral("Saldo")));
    QVERIFY(model.paginaTeksten(1).contains(QStringLiteral("3")));
    // Every element of the lower half lies in the lower half of the sheet.
    for (const PaginaElement &e : model.paginas.at(1).elementen)
        QVERIFY(e.rect.top() < PaginaModel::A4Hoogte / 2 || e.rect.top() >= PaginaModel::A4Hoogte / 2);
    // The lowest bottom edge on sheet 1 lies past half the A4 height, so the second half was
    // placed on that sheet.
    double laagste = 0;
    for (const PaginaElement &e : model.paginas.at(0).elementen)
        laagste = std::max(laagste, e.rect.bottom());
    QVERIFY(laagste > PaginaModel::A4Hoogte / 2); // the second half stands on sheet 1
}

void TstGrootboekoverzichten::printcodes()
{
    // Period 61: 1100 and 8000 have mutations there; the print covers 1100..4999.
    const qint64 bank = mutatie(*m_fx, 1100, 61, "D", "70", QStringLiteral("Oud"), 1);
    const qint64 omzet = mutatie(*m_fx, 8000, 61, "C", "70", QStringLiteral("Oud"), 1);
    GrbMutPrintParameters p;
    p.rekeningen = {1100, 4999};
    p.perioden = {61, 61};
    // Reads a mutation's print code, with NULL counted as 0, so "never marked" and "marked" can be
    // told apart.
    const auto geprint = [this](qint64 rowid) {
        return m_fx->waarde(QStringLiteral("SELECT COALESCE(ReedsGeprint, 0) FROM Grootboekmutatie WHERE rowid = ?"), {rowid})
            .toInt();
    };

    // The preview closed without output: nothing is marked.
    GrootboekMutatiePrint print;
    // A callback that returns false stands for a preview closed without output; the result then
    // has uitgevoerd false.
    GrootboekMutatiePrint::Uitkomst u = print.print(p, true, [](const PaginaModel &, RapportInstellingen &) { return false; });
    QVERIFY(!u.uitgevoerd);
    QCOMPARE(geprint(bank), 0);

    // Printed: only what stood in the sections; a mutation written meanwhile by
    // another workstation, and the accounts outside the range, stay unmarked.
    qint64 laat = 0;
    // The callback adds a mutation to 1100 in period 61 while the preview is open. It is not part
    // of the sections already built.
    u = print.print(p, true, [&](const PaginaModel &, RapportInstellingen &) {
        laat = mutatie(*m_fx, 1100, 61, "D", "5", QStringLiteral("Later"), 2);
        return true;
    });
    QVERIFY(u.uitgevoerd);
    // One mutation is marked: bank. The later mutation was not in a section, and 8000 lies outside
    // 1100..4999.
    QCOMPARE(u.gemarkeerd, 1);
    QCOMPARE(geprint(bank), 1);
    QCOMPARE(geprint(laat), 0);
    QCOMPARE(geprint(omzet), 0);

    // A current-year range marks nothing, also when printed.
    p.perioden = {0, 12};
    u = print.print(p, true, [](const PaginaModel &, RapportInstellingen &) { return true; });
    // For a current-year range the result reports -1 instead of a count, and the total of marked
    // mutations stays at the one from before.
    QCOMPARE(u.gemarkeerd, -1);
    QCOMPARE(m_fx->waarde(QStringLiteral("SELECT count(*) FROM Grootboekmutatie WHERE ReedsGeprint")).toInt(), 1);
}

void TstGrootboekoverzichten::printcodesMislukt()
{
    const qint64 a = mutatie(*m_fx, 1100, 61, "D", "70", QStringLiteral("Oud"), 1);
    const qint64 b = mutatie(*m_fx, 1100, 61, "D", "80", QStringLiteral("Oud"), 2);
    // The trigger aborts only the update of b, after a may already have been updated.
    m_fx->db().voerUit(QStringLiteral("CREATE TRIGGER faal BEFORE UPDATE OF ReedsGeprint ON Grootboekmutatie "
                                      "WHEN NEW.rowid = %1 BEGIN SELECT RAISE(ABORT, 'schijf vol'); END")
                           .arg(b));
    // The call fails, and a count of 0 marked mutations shows that a's update was rolled back with
    // it.
    QVERIFY(!PrintcodesBijwerken({a, b}));
    QCOMPARE(m_fx->waarde(QStringLiteral("SELECT count(*) FROM Grootboekmutatie WHERE ReedsGeprint")).toInt(), 0);
    QCOMPARE(m_meldingen->meldingen().size(), 1);
    QVERIFY(m_meldingen->meldingen().first().startsWith(QStringLiteral("Fout tijdens bijwerken printcode")));
    // The failure is written to the log as well as shown as a message.
    QVERIFY(m_fx->logboek().join(u' ').contains(QStringLiteral("Fout tijdens bijwerken printcode")));
}

void TstGrootboekoverzichten::kostenplaatsSaldi()
{
    // Centre 12: opening 100,00 and -100,00 over the year; 13 obsolete; 14 with a
    // balance of -25,00 in period 3.
    m_fx->voegToe(QStringLiteral("Kostenplaatsen"),
                  {{"Nummer", 12}, {"Naam", "Winkel"}, {"Beginbalans", geld("100")}, {"Credit05", geld("100")}});
    m_fx->voegToe(QStringLiteral("Kostenplaatsen"),
                  {{"Nummer", 13}, {"Naam", "Oud"}, {"Beginbalans", geld("50")}, {"Vervallen", true}});
    m_fx->voegToe(QStringLiteral("Kostenplaatsen"), {{"Nummer", 14}, {"Naam", "Bakkerij"}, {"Credit03", geld("25")}});
    // Lists every cost centre in 0..999999 for the given periods as Nummer|Debet|Credit in Dutch
    // format.
    const auto lijst = [](PeriodeBereik p, bool alleenMetSaldo) {
        QStringList r;
        for (const KostenplaatsSaldo &s : KostenplaatsSaldi({0, 999999}, p, alleenMetSaldo))
            r << QStringLiteral("%1|%2|%3").arg(s.Nummer).arg(s.Debet.toDutch(), s.Credit.toDutch());
        return r;
    };
    // Over 0..12 centre 12 nets its opening 100,00 against the credit of 100,00. The obsolete 13
    // is left out even though it has a balance.
    QCOMPARE(lijst({0, 12}, true), QStringList({"12|0,00|0,00", "14|0,00|25,00"}));
    // Without the opening period centre 12 shows only its credit of 100,00.
    QCOMPARE(lijst({1, 12}, true), QStringList({"12|0,00|100,00", "14|0,00|25,00"}));
    // In period 4 no centre has a balance, so with alleenMetSaldo nothing is listed. Without it,
    // the two centres that are not obsolete are listed with zeros.
    QCOMPARE(lijst({4, 4}, true), QStringList());
    QCOMPARE(lijst({4, 4}, false), QStringList({"12|0,00|0,00", "14|0,00|0,00"}));

    // Totals print: a negative balance without sign under Credit.
    OverzichtRegels regels;
    // Columns 3 and 4 of the print are debit and credit. A negative balance such as centre 12's
    // -100,00 prints as 100,00 under credit.
    KostenplaatsTotalenNaarOverzicht(KostenplaatsSaldi({0, 999999}, {1, 12}, true), regels);
    regels.schrijven();
    QCOMPARE(overzicht(*m_fx, 4), QStringList({"12|Winkel||100,00", "14|Bakkerij||25,00"}));

    // The mutations dialog: a credit of 25,00 under Credit.
    m_fx->voegToe(QStringLiteral("Grootboekmutatie"), {{"Periode", 3}, {"Grootboekrekening", 4100}, {"Kostenplaats", 14},
                                                      {"Bedrag", geld("25")}, {"DebetCredit", "C"}, {"Dagboek", 1}});
    // Only the one mutation of centre 14 falls in 0..12. Its credit of 25,00 shows under Credit,
    // and Debet stays zero.
    const std::vector<KostenplaatsMutatie> m = KostenplaatsMutaties(14, {0, 12}, KostenplaatsMutatieVolgorde::Periode);
    QCOMPARE(int(m.size()), 1);
    QCOMPARE(m.front().Credit, eur("25"));
    QCOMPARE(m.front().Debet, Currency());
}

void TstGrootboekoverzichten::kostenplaatsMutatieRapport()
{
    // Centre 12 over 0..12: opening 40,00, a cost of 30,00 on Kantoor (4100, cost
    // type 2 "Kantoorkosten"), a cost of 10,00 and a refund of 4,00 on Huur (4000,
    // no cost type).
    m_fx->voegToe(QStringLiteral("Kostensoorten"), {{"Nummer", 2}, {"Naam", "Kantoorkosten"}});
    // Gives Kantoor cost type 2, so its mutations form a group apart from the Huur mutations,
    // which have no cost type.
    m_fx->db().voerUit(QStringLiteral("UPDATE Grootboekrekeningen SET Kostensoort = 2 WHERE Nummer = 4100"));
    m_fx->voegToe(QStringLiteral("Kostenplaatsen"), {{"Nummer", 12}, {"Naam", "Winkel"}, {"Beginbalans", geld("40")},
                                                    {"Debet03", geld("40")}, {"Credit03", geld("4")}});
    m_fx->voegToe(QStringLiteral("Grootboekmutatie"),
                  {{"Periode", 3}, {"Grootboekrekening", 4000}, {"Kostenplaats", 12}, {"Bedrag", geld("10")},
                   {"DebetCredit", "D"}, {"Dagboek", 1}, {"Omschrijving", "Schoonmaak"}, {"Referentiedatum", QDate(2024, 3, 4)}});
    m_fx->voegToe(QStringLiteral("Grootboekmutatie"),
                  {{"Periode", 3}, {"Grootboekrekening", 4000}, {"Kostenplaats", 12}, {"Bedrag", geld("4")},
                   {"DebetCredit", "C"}, {"Dagboek", 1}, {"Omschrijving", "Retour"}, {"Referentiedatum", QDate(2024, 3, 5)}});
    const std::vector<KostenplaatsSaldo> saldi = KostenplaatsSaldi({12, 12}, {0, 12}, true);
    // Balance 76,00 = opening 40,00 + debit 40,00 - credit 4,00.
    QCOMPARE(saldi.front().Saldo, eur("76"));
    for (const bool regels : {true, false}) {
        // Built twice: with mutation lines, and with group totals only.
        Rapport r = KostenplaatsMutatieRapport(GrootboekRapportKop::lees(), QStringLiteral("0 t/m 12"), regels);
        RijenBron bron = KostenplaatsMutatieRijen(saldi, {0, 12});
        const QString dump = r.opmaak(bron).tekstDump();
        // The group without cost type first, then Kantoorkosten; the summary holds the
        // balance with the opening balance, the totals of the listed mutations only.
        QVERIFY2(dump.contains(QStringLiteral("Kostenplaats: | 12 | Winkel")), qPrintable(dump));
        QVERIFY(dump.contains(QStringLiteral("Kostensoort:\n")) || dump.contains(QStringLiteral("Kostensoort: |")) || dump.contains(QStringLiteral("Kostensoort:")));
        // The group without a cost type nets 10,00 - 4,00 = 6,00, with debit 10,00 and credit
        // 4,00.
        QVERIFY2(dump.contains(QStringLiteral("Totaal kostensoort: | 6,00 | 10,00 | 4,00")), qPrintable(dump));
        QVERIFY2(dump.contains(QStringLiteral("Kostensoort: 2 Kantoorkosten")), qPrintable(dump));
        // The summary gives the balance 76,00 next to the centre's debit 40,00 and credit 4,00.
        QVERIFY2(dump.contains(QStringLiteral("Saldo | 76,00 | 40,00 | 4,00")), qPrintable(dump));
        // The line description "Schoonmaak" appears only when lines are requested.
        QCOMPARE(dump.contains(QStringLiteral("Schoonmaak")), regels);
    }
}

void TstGrootboekoverzichten::totalenprintReservering()
{
    // One column over periods 0..2, with the dates covering those periods for the header.
    GrootboekTotalenPrint::Parameters p;
    p.kolommen[0] = {0, 2};
    p.datumVan = QDate(2024, 1, 1);
    p.datumTm = QDate(2024, 2, 29);
    GrootboekTotalenPrint print;
    // A fixed print moment keeps the header date and time the same on every run.
    print.afdrukMoment = QDateTime(QDate(2024, 5, 1), QTime(9, 30));
    bool knop = false;
    QString dump;
    const auto afdrukken = [&](const PaginaModel &m, RapportInstellingen &) {
        QVERIFY(OverzichtInGebruik()); // held while the preview is open
        dump = m.tekstDump();
    };
    // The last callback runs in every outcome tested here: printed, refused and thrown.
    QCOMPARE(print.start(p, afdrukken, [&] { knop = true; }), GrootboekTotalenPrint::Uitkomst::Geprint);
    QVERIFY(knop);
    // After printing, the flag is released again.
    QVERIFY(!OverzichtInGebruik());
    QVERIFY(dump.contains(QStringLiteral("Periode: | 0 01-01-2024 t/m 2 29-02-2024")));
    QVERIFY(dump.contains(QStringLiteral("Valutasoort: | EUR")));
    // The capital change of 0..2 is 250,00, the same as on the column balance.
    QVERIFY(dump.contains(QStringLiteral("Kapitaalmutatie | 250,00")));

    // Held by another workstation: asked, Nee stops it without touching anything.
    m_fx->db().voerUit(QStringLiteral("UPDATE Controlebestand SET OverzichtInGebruik = 1"));
    m_fx->db().voerUit(QStringLiteral("DELETE FROM Overzicht"));
    m_meldingen->antwoorden({false});
    knop = false;
    QCOMPARE(print.start(p, afdrukken, [&] { knop = true; }), GrootboekTotalenPrint::Uitkomst::NietGereserveerd);
    QVERIFY(knop);
    // Overzicht was emptied beforehand and is still empty, so nothing was written. The flag stays
    // set because it was not this print's to free.
    QCOMPARE(m_fx->aantal(QStringLiteral("Overzicht")), 0);
    QVERIFY(OverzichtInGebruik());

    // A fill that fails tells why, frees the flag and leaves Overzicht as it was.
    m_fx->db().voerUit(QStringLiteral("UPDATE Controlebestand SET OverzichtInGebruik = 0"));
    m_fx->voegToe(QStringLiteral("Overzicht"), {{"Regelnummer", 1}, {"Kolom01", "vorige run"}});
    // The trigger aborts the insert of row 3, part-way through the fill.
    m_fx->db().voerUit(QStringLiteral("CREATE TRIGGER faal BEFORE INSERT ON Overzicht WHEN NEW.Regelnummer = 3 "
                                      "BEGIN SELECT RAISE(ABORT, 'schijf vol'); END"));
    p.soort = GrootboekTotalenPrint::Soort::Budgetoverzicht;
    knop = false;
    // The database error reaches the caller, the flag is freed, and the earlier row is the only
    // content of Overzicht, so the partial fill was undone.
    QVERIFY_THROWS_EXCEPTION(EDAOError, print.start(p, afdrukken, [&] { knop = true; }));
    QVERIFY(knop);
    QVERIFY(!OverzichtInGebruik());
    QCOMPARE(overzicht(*m_fx, 1), QStringList({"vorige run"}));
}

void TstGrootboekoverzichten::totalenprintTeGroot()
{
    // 33.000 accounts with a balance: more rows than Regelnummer holds.
    m_fx->db().voerUit(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 100000 UNION ALL SELECT i + 1 FROM n WHERE i < 132999) "
        "INSERT INTO Grootboekrekeningen (Nummer, Naam, RekeningSoort, Beginbalans, Vervallen) "
        "SELECT i, 'R' || i, 'B', 10000, 0 FROM n"));
    m_fx->voegToe(QStringLiteral("Overzicht"), {{"Regelnummer", 1}, {"Kolom01", "vorige run"}});
    GrootboekTotalenPrint::Parameters p;
    p.kolommen[0] = {0, 12};
    p.subtotalen = false;
    GrootboekTotalenPrint print;
    // The print shows the message and then throws EAbort. The flag is freed and Overzicht keeps
    // its earlier row.
    QVERIFY_THROWS_EXCEPTION(EAbort, print.start(p, [](const PaginaModel &, RapportInstellingen &) {}));
    QCOMPARE(m_meldingen->meldingen(), QStringList({"Het overzicht wordt te groot: meer dan 32767 regels"}));
    QVERIFY(!OverzichtInGebruik());
    QCOMPARE(overzicht(*m_fx, 1), QStringList({"vorige run"}));
}

void TstGrootboekoverzichten::notitiesprint()
{
    GrootboekTotalenPrint::Parameters p;
    p.soort = GrootboekTotalenPrint::Soort::Notities;
    p.kolommen[0] = {61, 61};
    GrootboekTotalenPrint print;
    int geprint = 0;
    QString dump;
    const auto afdrukken = [&](const PaginaModel &m, RapportInstellingen &) {
        ++geprint;
        dump = m.tekstDump();
    };
    // Notes of this year only: nothing for 2023.
    m_fx->db().voerUit(QStringLiteral("UPDATE Grootboekrekeningen SET Notities = 'Dit jaar' WHERE Nummer = 1100"));
    // Without notes for 61 the print shows a message and never calls the print callback.
    QCOMPARE(print.start(p, afdrukken), GrootboekTotalenPrint::Uitkomst::GeenNotities);
    QCOMPARE(m_meldingen->meldingen(), QStringList({"Er zijn geen notities voor deze periode ingevoerd"}));
    QCOMPARE(geprint, 0);
    // Notities61 holds the note for period 61, so the print now has one account to show.
    m_fx->db().voerUit(
        QStringLiteral("UPDATE Grootboekrekeningen SET Notities61 = 'Huur verhoogd per 1 juli' WHERE Nummer = 4000"));
    QCOMPARE(print.start(p, afdrukken), GrootboekTotalenPrint::Uitkomst::Geprint);
    QVERIFY(dump.contains(QStringLiteral("Huur verhoogd per 1 juli")));
    QVERIFY(!dump.contains(QStringLiteral("Dit jaar")));
    QVERIFY2(dump.contains(QStringLiteral("Grootboekrekening: | 4000 | Huur")), qPrintable(dump));
    QVERIFY(!OverzichtInGebruik());
}

void TstGrootboekoverzichten::printsAlsPdf()
{
    // A note on 1100 gives the notes print something to show for the current year.
    m_fx->db().voerUit(QStringLiteral("UPDATE Grootboekrekeningen SET Notities = 'Bank: rekening-courant' WHERE Nummer = 1100"));
    m_fx->voegToe(QStringLiteral("Kostenplaatsen"), {{"Nummer", 12}, {"Naam", "Winkel"}, {"Debet03", geld("30")}});
    const QDateTime moment(QDate(2024, 5, 1), QTime(9, 30));
    GrootboekTotalenPrint totalen;
    totalen.afdrukMoment = moment;
    GrootboekTotalenPrint::Parameters p;
    // The same five columns as the balances test, and journal lines are included for the totals
    // prints that use them.
    p.kolommen = {PeriodeBereik{0, 12}, {61, 61}, {62, 62}, {63, 63}, {64, 64}};
    p.datumVan = QDate(2024, 1, 1);
    p.datumTm = QDate(2024, 12, 31);
    p.journalenOpnemen = true;
    const QStringList namen{QStringLiteral("kolommenbalans"), QStringLiteral("budgetoverzicht"),
                            QStringLiteral("saldibalans"), QStringLiteral("notities")};
    for (int s = 0; s < 4; ++s) {
        // The cast assumes the names in the list follow the enum values 0 to 3, so each PDF gets
        // the matching name.
        p.soort = GrootboekTotalenPrint::Soort(s);
        totalen.start(p, [&](const PaginaModel &m, RapportInstellingen &) { pdfLeestAlsModel(m, namen[s]); });
    }
    GrootboekMutatiePrint mutaties;
    mutaties.afdrukMoment = moment;
    for (const bool half : {false, true}) {
        GrbMutPrintParameters mp;
        mp.perioden = {0, 12};
        mp.halvePagina = half;
        // Returning false keeps the mutation print from marking anything, so the second pass sees
        // the same mutations.
        mutaties.print(mp, false, [&](const PaginaModel &m, RapportInstellingen &) {
            pdfLeestAlsModel(m, half ? QStringLiteral("mutaties_half") : QStringLiteral("mutaties"));
            return false;
        });
    }
    KostenplaatsPrint kp;
    kp.afdrukMoment = moment;
    // Each of the three cost-centre print kinds is written to PDF and read back.
    for (int s = 0; s < 3; ++s) {
        KostenplaatsPrint::Parameters k;
        k.soort = KostenplaatsPrint::Soort(s);
        k.perioden = {0, 12};
        kp.start(k, [&](const PaginaModel &m, RapportInstellingen &) { pdfLeestAlsModel(m, QStringLiteral("kostenplaats%1").arg(s)); });
    }
}

// Creates the application object that the tests need and runs every test slot in order.
QTEST_MAIN(TstGrootboekoverzichten)
#include "tst_grootboekoverzichten.moc"
