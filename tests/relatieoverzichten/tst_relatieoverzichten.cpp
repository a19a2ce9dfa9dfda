/*
 * Tests the debtor and creditor overviews: the relation-range parsing, the balances query and its
 * totals, the mutation search, the printed reports and the tabs and dialogs that show them. Each
 * test builds a fresh TestBoekhouding, fills it through the helpers in the anonymous namespace,
 * and then either calls the report functions directly or drives a screen with QTest clicks and
 * keys. Printed reports are checked through their text dump or an extracted PDF text. Dialogs and
 * previews that would block are swapped for lambdas that record what they were given and return at
 * once.
 */
#include "journal/ui/FrmBekOpenPost.h"
#include "platform/db/Query.h"
#include "platform/report/RapportUitvoer.h"
#include "reports/RelatieMutatieZoeken.h"
#include "reports/RelatiePrint.h"
#include "reports/RelatieSaldi.h"
#include "reports/ui/FrmBekDebMut.h"
#include "reports/ui/FrmZoekenDebMut.h"
#include "reports/ui/TbsBekDebSal.h"
#include "reports/ui/TbsPrtDeb.h"
#include "reports/ui/TbsPrtGrbRes.h"
#include "masterdata/ui/RelatieNummerEdit.h"
#include "platform/widgets/DBRaster.h"
#include "platform/widgets/DatumEdit.h"
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "common/StandDatum.h"
#include "common/StandFnk.h"
#include "platform/db/NlFormaat.h"
#include "support/Bestanden.h"
#include "support/OpbouwOnderSlot.h"
#include "support/ProgrammaAfhandeling.h"
#include "support/SchermControle.h"
#include "support/TestBoekhouding.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

// Qt Test fixture; each private slot is one test, and each slot ending in _data supplies the rows
// for the slot of the same name without that suffix.
class TstRelatieOverzichten : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bereik_data();
    void bereik();
    void saldiOverzicht_data();
    void saldiOverzicht();
    void saldiTabToontTotalen();
    void opbouwenTijdensWachten_data();
    void opbouwenTijdensWachten();
    void openPostenEnMutatiesVanafDeTab();
    void mutatieSoorten();
    void zoeken();
    void zoekenDatLuktNietZegtHet();
    void ouderdomsanalyse();
    void gelijkeNamenBlijvenBijElkaar();
    void betaalstaat_data();
    void betaalstaat();
    void groepEnLinkseJoin();
    void printTabCorrigeertEnPrint();
    void printTabHoudtFouteDatum();
    void pdfPerPrint();
    void kolomtitelsHeel_data();
    void kolomtitelsHeel();
    void schermenHeel_data();
    void schermenHeel();
};

namespace {

// Turns a euro amount in a double into a Currency, so fixtures can write plain numbers such as
// 12.5.
Currency bedrag(double euro)
{
    return Currency::fromDouble(euro);
}

// Adds one invoice row to an invoice table. Saldo is stored as bedragEuro minus betaald, so
// factuur(..., 100, 20) gives an open balance of 80, and a negative amount makes a credit note.
// The description is always "Nota " plus the number.
void factuur(TestBoekhouding &fx, const QString &tabel, qint64 relatie, qint64 nummer, const QDate &datum, double bedragEuro,
             double betaald)
{
    // Any table whose name starts with 'D' takes a debtor number column; every other table takes a
    // creditor number.
    const bool deb = tabel.startsWith(u'D');
    fx.voegToe(tabel, {{deb ? "Debiteurennummer" : "Crediteurennummer", relatie},
                       {"Factuur", nummer},
                       {"Factuurdatum", datum},
                       {"Omschrijving", QStringLiteral("Nota %1").arg(nummer)},
                       {"Bedrag", QVariant::fromValue(bedrag(bedragEuro))},
                       {"Betaald", QVariant::fromValue(bedrag(betaald))},
                       {"Saldo", QVariant::fromValue(bedrag(bedragEuro - betaald))}});
}

// Jansen has a paid and an open invoice, Aarts an invoice and a credit note that
// cancel, Bos only a paid invoice.
void vulSaldi(TestBoekhouding &fx)
{
    // The administration number and licence name set here reappear in the heading of the printed
    // balance list in printTabCorrigeertEnPrint.
    fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET Administratienummer = 1204, Licentienaam = 'De Korenschoof'"));
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 100}, {"Naam", "Jansen"}, {"Voorletters", "J."}, {"Voorvoegsels", "de"}});
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 200}, {"Naam", "Aarts"}});
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 300}, {"Naam", "Bos"}});
    const QString f = QStringLiteral("DebiteurenFacturen");
    // Debtor 100 ends with 50 open out of 150. Debtor 200 has an open 80 and a credit note of -80,
    // both with a balance but summing to zero. Debtor 300 has nothing open.
    factuur(fx, f, 100, 1001, QDate(2024, 3, 1), 100, 100);
    factuur(fx, f, 100, 1002, QDate(2024, 3, 5), 50, 0);
    factuur(fx, f, 200, 2001, QDate(2024, 3, 2), 80, 0);
    factuur(fx, f, 200, 2002, QDate(2024, 3, 3), -80, 0);
    factuur(fx, f, 300, 3001, QDate(2024, 3, 4), 25, 25);
}

// The balances above, a payment of Jansen, and a creditor with an open invoice and a
// payment: every print has lines.
void vulAllePrints(TestBoekhouding &fx)
{
    // Builds on the balance fixture, so the tests that use this helper also see the same three
    // debtors.
    vulSaldi(fx);
    // Kode 2 is named "Betaling" by MutatieSoortNaam, which lets the mutations print show that
    // word.
    fx.voegToe(QStringLiteral("DebiteurenMutaties"), {{"Debiteurennummer", 100}, {"Factuur", 1001}, {"Kode", 2},
                                                     {"Datum", QDate(2024, 3, 9)}, {"Bedrag", QVariant::fromValue(bedrag(100))}});
    // The 14-day payment term gives the creditor payment list a due date that differs from the
    // invoice date.
    fx.voegToe(QStringLiteral("Crediteuren"), {{"Nummer", 1}, {"Naam", "Drukkerij"}, {"Betaaltermijn", 14}});
    factuur(fx, QStringLiteral("CrediteurenFacturen"), 1, 11, QDate(2024, 3, 1), 121, 0);
    fx.voegToe(QStringLiteral("CrediteurenMutaties"), {{"Crediteurennummer", 1}, {"Factuur", 11}, {"Kode", 2},
                                                      {"Datum", QDate(2024, 3, 9)}, {"Bedrag", QVariant::fromValue(bedrag(100))}});
}

// Collects every row of an opened balances query as "number name amount paid balance", with the
// amounts in Dutch notation, so a whole result can be compared with one QStringList.
QStringList rijen(Query &q, const QString &naamVeld)
{
    QStringList uit;
    // Walks from the first row to eof. This leaves the cursor at the end, which is why
    // saldiOverzicht checks the row position only after summing.
    for (q.first(); !q.eof(); q.next()) {
        uit << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(q.geheel(QStringLiteral("Nummer")))
                   .arg(q.tekst(naamVeld), q.bedrag(QStringLiteral("TotaalBedrag")).toDutch(),
                        q.bedrag(QStringLiteral("TotaalBetaald")).toDutch(), q.bedrag(QStringLiteral("TotaalSaldo")).toDutch());
    }
    return uit;
}

// Builds a selection over 1980 to the end of 2024. Every fixture date falls inside it except
// invoice 6 in ouderdomsanalyse, which is dated 2025 and so lies after the range.
RelatieSelectie selectie(RelatieSoort soort = RelatieSoort::Debiteuren)
{
    RelatieSelectie s;
    s.soort = soort;
    s.datumVan = QDate(1980, 1, 1);
    s.datumTm = QDate(2024, 12, 31);
    return s;
}

// Makes a print job and returns its layout as plain text.
QString dump(RelatieOverzicht soort, const RelatieSelectie &s)
{
    RelatiePrintOpdracht p = RelatiePrintMaken(soort, s);
    // Fixes the print moment so that the dump never depends on the clock.
    p.rapport.afdrukMoment = QDateTime(QDate(2025, 1, 6), QTime(9, 30));
    return p.opmaak().tekstDump();
}

} // namespace

void TstRelatieOverzichten::bereik_data()
{
    QTest::addColumn<QString>("van");
    QTest::addColumn<QString>("tm");
    QTest::addColumn<qint64>("vanNa");
    QTest::addColumn<qint64>("tmNa");
    // Text in "van" is expected to become 0, and a "t/m" above six digits is expected to be capped
    // at 999999.
    QTest::newRow("tekst en te groot") << "abc" << "2000000" << qint64(0) << qint64(999999);
    // A reversed range is expected to give van = tm = 100.
    QTest::newRow("omgekeerd") << "500" << "100" << qint64(100) << qint64(100);
    // An empty "t/m" is expected to mean the top of the range, 999999.
    QTest::newRow("leeg") << "x" << "" << qint64(0) << qint64(999999);
}

void TstRelatieOverzichten::bereik()
{
    QFETCH(QString, van);
    QFETCH(QString, tm);
    QFETCH(qint64, vanNa);
    QFETCH(qint64, tmNa);
    // RelatieBereik is compared as a whole, so both bounds must match.
    QCOMPARE(RelatieBereikUitTekst(van, tm), (RelatieBereik{vanNa, tmNa}));
}

void TstRelatieOverzichten::saldiOverzicht_data()
{
    QTest::addColumn<bool>("alleenMetSaldo");
    QTest::addColumn<bool>("alfabet");
    QTest::addColumn<QStringList>("verwacht");
    QTest::addColumn<QString>("totaalSaldo");
    // With the box ticked only the open invoices count, in all three sums; Aarts's
    // invoice and credit note cancel and still show; Bos has nothing open.
    QTest::newRow("alleen met saldo") << true << false
                                      << QStringList{QStringLiteral("100 Jansen J. de 50,00 0,00 50,00"),
                                                     QStringLiteral("200 Aarts 0,00 0,00 0,00")}
                                      << QStringLiteral("50,00");
    // Without the box, every invoice counts. Debtor 100 then sums 100 + 50 = 150 billed and 100
    // paid, and debtor 300 appears with 25 billed and 25 paid. The total balance stays 50,00
    // because paid invoices add nothing to it.
    QTest::newRow("alle facturen") << false << false
                                   << QStringList{QStringLiteral("100 Jansen J. de 150,00 100,00 50,00"),
                                                  QStringLiteral("200 Aarts 0,00 0,00 0,00"),
                                                  QStringLiteral("300 Bos 25,00 25,00 0,00")}
                                   << QStringLiteral("50,00");
    // The alphabetical order is by name, not by number, which puts 200 first, then 300, then 100.
    QTest::newRow("alfabet") << false << true
                             << QStringList{QStringLiteral("200 Aarts 0,00 0,00 0,00"), QStringLiteral("300 Bos 25,00 25,00 0,00"),
                                            QStringLiteral("100 Jansen J. de 150,00 100,00 50,00")}
                             << QStringLiteral("50,00");
}

void TstRelatieOverzichten::saldiOverzicht()
{
    QFETCH(bool, alleenMetSaldo);
    QFETCH(bool, alfabet);
    QFETCH(QStringList, verwacht);
    QFETCH(QString, totaalSaldo);
    TestBoekhouding fx;
    vulSaldi(fx);
    Query q;
    // Range {0, 999999} takes every debtor, so only the two flags decide the rows.
    RelatieSaldiOpenen(q, RelatieSoort::Debiteuren, {0, 999999}, alleenMetSaldo, alfabet);
    // The name column is the computed calcNaam, which the expected rows show as name, initials and
    // prefix joined with spaces.
    QCOMPARE(rijen(q, QStringLiteral("calcNaam")), verwacht);
    QCOMPARE(RelatieSaldiOptellen(q).TotaalSaldo.toDutch(), totaalSaldo);
    // The test expects summing to walk the query and leave it back on its first row.
    QCOMPARE(q.rij(), 0);
}

void TstRelatieOverzichten::saldiTabToontTotalen()
{
    TestBoekhouding fx;
    vulSaldi(fx);
    TTbsBekDebSal tab;
    // Before the first build, both the grid and the totals stay hidden.
    QVERIFY(tab.DBGrid->isHidden());
    QVERIFY(tab.LabelTotaalSaldo->isHidden());
    tab.EditVan->setText(QStringLiteral("abc"));
    tab.EditTm->setText(QStringLiteral("250"));
    // The build first corrects the range fields: "abc" becomes "0", and "250" stays as it is.
    tab.SpdOpbouwenClick();
    QCOMPARE(tab.EditVan->text(), QStringLiteral("0"));
    QCOMPARE(tab.EditTm->text(), QStringLiteral("250"));
    // The range 0 to 250 takes debtors 100 and 200. With "Alleen met saldo" ticked by default, the
    // billed total is debtor 100's open 50 plus debtor 200's 80 - 80 = 0, so it is 50.
    QVERIFY(!tab.DBGrid->isHidden());
    // The totals are right-aligned in twelve characters: seven spaces, then "50,00".
    QCOMPARE(tab.LabelTotaalBedrag->text(), QStringLiteral("       50,00"));
    QCOMPARE(tab.LabelTotaalSaldo->text(), QStringLiteral("       50,00"));

    // An empty result: an empty grid and three zero totals twelve wide.
    tab.EditVan->setText(QStringLiteral("500"));
    tab.EditTm->setText(QStringLiteral("600"));
    tab.SpdOpbouwenClick();
    // No debtor number lies between 500 and 600, so the query is empty and the totals drop to
    // zero.
    QCOMPARE(tab.QueryDebCre->aantal(), 0);
    QCOMPARE(tab.LabelTotaalBetaald->text(), QStringLiteral("        0,00"));
}

void TstRelatieOverzichten::opbouwenTijdensWachten_data()
{
    QTest::addColumn<int>("soort");
    // Four rows in all: for each of the two relation kinds, one through the balances tab and one
    // through the search dialog.
    QTest::addColumn<bool>("zoeken"); // the mutation search, else the balances tab
    for (const RelatieSoort soort : {RelatieSoort::Debiteuren, RelatieSoort::Crediteuren}) {
        const char *naam = soort == RelatieSoort::Debiteuren ? "debiteuren" : "crediteuren";
        QTest::addRow("Bekijken %s", naam) << int(soort) << false;
        QTest::addRow("Zoeken in %smutaties", naam) << int(soort) << true;
    }
}

// "Opbouwen overzicht" or "Zoeken" while another workstation holds the bookkeeping
// past the wait: the relations and totals shown stay during the wait and after the
// refusal, which is told once; asked again, the new overview takes their place.
void TstRelatieOverzichten::opbouwenTijdensWachten()
{
    QFETCH(int, soort);
    QFETCH(bool, zoeken);
    const auto s = RelatieSoort(soort);
    MeldingScript meldingen;
    TestBoekhouding fx;
    vulAllePrints(fx);
    // A second creditor, with an open invoice and a Kode 1 mutation, gives the creditor views more
    // than one row, so the overview before and after the change differ.
    fx.voegToe(QStringLiteral("Crediteuren"), {{"Nummer", 2}, {"Naam", "Bakker"}});
    factuur(fx, QStringLiteral("CrediteurenFacturen"), 2, 21, QDate(2024, 3, 2), 60, 0);
    fx.voegToe(QStringLiteral("DebiteurenMutaties"), {{"Debiteurennummer", 100}, {"Factuur", 1002}, {"Kode", 1},
                                                     {"Datum", QDate(2024, 3, 5)}, {"Bedrag", QVariant::fromValue(bedrag(50))}});
    fx.voegToe(QStringLiteral("CrediteurenMutaties"), {{"Crediteurennummer", 2}, {"Factuur", 21}, {"Kode", 1},
                                                      {"Datum", QDate(2024, 3, 2)}, {"Bedrag", QVariant::fromValue(bedrag(60))}});
    // The data tag, with spaces turned into hyphens, is passed on as the name of this case.
    const QString naam = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
    if (zoeken) {
        TFrmZoekenRelMut d(s);
        // The search runs first for invoice number "1" and then for "11", so the second result
        // differs from the first.
        OpbouwOnderSlot::zoekenNagaan(fx.bestand(), meldingen, d, QStringLiteral("Factuurnummer"), QStringLiteral("1"),
                                      QStringLiteral("11"), naam);
        // The search case ends here; the balances-tab path below does not run for it.
        return;
    }
    TTbsBekRelSal tab(s);
    // With the box cleared, fully paid relations also show, so the grid has rows for both relation
    // kinds.
    tab.CheckBoxAlleenSaldo->setChecked(false);
    // The three lambdas give the helper the action that builds the overview, the change made
    // before asking again, and a snapshot of the grid and the three total labels to compare across
    // the wait.
    OpbouwOnderSlot::nagaan(
        fx.bestand(), meldingen, tab, [&tab] { QTest::mouseClick(tab.SpdOpbouwen, Qt::LeftButton); },
        [&tab] { tab.EditTm->setText(QStringLiteral("1")); },
        [&tab] {
            return OpbouwOnderSlot::beeldVan(tab.DBGrid, {tab.LabelTotaalBedrag, tab.LabelTotaalBetaald, tab.LabelTotaalSaldo});
        },
        naam);
}

void TstRelatieOverzichten::openPostenEnMutatiesVanafDeTab()
{
    TestBoekhouding fx;
    vulSaldi(fx);
    // Debtor 100 gets an invoice mutation for 1002 dated 01-03 and a payment for 1001 dated 09-03.
    // Their dates and invoice numbers sort in opposite orders, which tells the F4 and F5 orderings
    // apart.
    fx.voegToe(QStringLiteral("DebiteurenMutaties"), {{"Debiteurennummer", 100}, {"Factuur", 1002}, {"Kode", 1},
                                                     {"Datum", QDate(2024, 3, 1)}, {"Bedrag", QVariant::fromValue(bedrag(50))}});
    fx.voegToe(QStringLiteral("DebiteurenMutaties"), {{"Debiteurennummer", 100}, {"Factuur", 1001}, {"Kode", 2},
                                                     {"Datum", QDate(2024, 3, 9)}, {"Bedrag", QVariant::fromValue(bedrag(100))}});
    TTbsBekDebSal tab;
    // The tab must be built first, so that the grid has a current row (debtor 100, the lowest
    // number) for the function keys.
    tab.SpdOpbouwenClick();
    QStringList gezien;
    // Replaces the modal display. Each dialog is recorded by its title and contents, and reporting
    // Accepted returns control to the test at once.
    tab.DialoogTonen = [&](QDialog &d) {
        if (auto *o = qobject_cast<TFrmBekOpenPost *>(&d)) {
            // For open posts, the entry records whether blocking is enabled and how many open
            // posts the query holds.
            gezien << d.windowTitle() << (o->ButtonBlokkeren->isEnabled() ? QStringLiteral("blokkeren aan") : QString())
                   << QString::number(o->QueryOpenPost.aantal());
        } else if (auto *m = qobject_cast<TFrmBekRelMut *>(&d)) {
            QStringList facturen;
            // For mutations, each row is recorded as invoice/kind, in the order the query returns
            // it.
            for (m->QueryMutaties.first(); !m->QueryMutaties.eof(); m->QueryMutaties.next())
                facturen << m->QueryMutaties.tekst(QStringLiteral("Factuur")) + u'/' + m->QueryMutaties.tekst(QStringLiteral("calcSoort"));
            gezien << d.windowTitle() << facturen.join(u' ');
        }
        return int(QDialog::Accepted);
    };
    // The keys go to the grid, so it needs the focus.
    tab.DBGrid->setFocus();
    // F3 opens the open posts and F4 and F5 both open the mutations. Going by the expected lists,
    // F4 orders by invoice number (1001, 1002) and F5 by date (01-03 before 09-03).
    QTest::keyClick(tab.DBGrid, Qt::Key_F3);
    QTest::keyClick(tab.DBGrid, Qt::Key_F4);
    QTest::keyClick(tab.DBGrid, Qt::Key_F5);
    // Only the open invoice of Jansen, as "Alleen met saldo" is ticked.
    QCOMPARE(gezien, (QStringList{QStringLiteral("Bekijken openstaande posten debiteur 100 Jansen"),
                                  QStringLiteral("blokkeren aan"), QStringLiteral("1"),
                                  QStringLiteral("Bekijken mutaties debiteur 100 Jansen"),
                                  QStringLiteral("1001/Betaling 1002/Factuur"),
                                  QStringLiteral("Bekijken mutaties debiteur 100 Jansen"),
                                  QStringLiteral("1002/Factuur 1001/Betaling")}));
}

void TstRelatieOverzichten::mutatieSoorten()
{
    // Only codes 1 to 5 have names; the test expects 0, 6 and 7 to come back as "Onbekend".
    const QStringList namen{QStringLiteral("Onbekend"), QStringLiteral("Factuur"), QStringLiteral("Betaling"),
                            QStringLiteral("Afboeking"), QStringLiteral("Afgeletterd"), QStringLiteral("Voorschot"),
                            QStringLiteral("Onbekend"), QStringLiteral("Onbekend")};
    for (int kode = 0; kode < namen.size(); ++kode)
        QCOMPARE(MutatieSoortNaam(kode), namen.at(kode));
}

void TstRelatieOverzichten::zoeken()
{
    TestBoekhouding fx;
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 5}, {"Naam", "De Bakker"}});
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 6}, {"Naam", "Smit"}});
    fx.voegToe(QStringLiteral("Crediteuren"), {{"Nummer", 7}, {"Naam", "Leverancier"}});
    // An upper-case name with an accented capital, used to check case-blind matching beyond A-Z.
    fx.voegToe(QStringLiteral("Crediteuren"), {{"Nummer", 8}, {"Naam", "ÉCOLE DE PARIS"}});
    // Adds one mutation with Kode 1 to the given table. The number column is passed in, because
    // debtor and creditor tables name it differently.
    const auto mutatie = [&](const char *tabel, const char *nummerVeld, qint64 relatie, qint64 f, const QDate &d, double b,
                             const char *oms) {
        fx.voegToe(QLatin1String(tabel), {{nummerVeld, relatie}, {"Factuur", f}, {"Kode", 1}, {"Datum", d},
                                          {"Bedrag", QVariant::fromValue(bedrag(b))}, {"Omschrijving", oms}});
    };
    mutatie("DebiteurenMutaties", "Debiteurennummer", 5, 12, QDate(2024, 3, 1), 100, "huur");
    mutatie("DebiteurenMutaties", "Debiteurennummer", 5, 112, QDate(2024, 2, 1), 30, "brood");
    mutatie("DebiteurenMutaties", "Debiteurennummer", 6, 1203, QDate(2024, 4, 1), 40, "korting 10%");
    // Debtor 999 has no row in Debiteuren, so this mutation has no relation to join with.
    mutatie("DebiteurenMutaties", "Debiteurennummer", 999, 13, QDate(2024, 5, 1), 12.5, "los");
    mutatie("CrediteurenMutaties", "Crediteurennummer", 7, 77, QDate(2024, 5, 1), 10, "inkoop");
    mutatie("CrediteurenMutaties", "Crediteurennummer", 8, 78, QDate(2024, 5, 2), 10, "cursus");

    // Each case names a search field by its title, the value typed, and the invoice numbers
    // expected in order.
    const struct {
        RelatieSoort soort;
        const char *veld;
        const char *waarde;
        QStringList verwacht;
    } gevallen[] = {
        // Matched anywhere, ordered by the searched column.
        {RelatieSoort::Debiteuren, "Factuurnummer", "12", {"12", "112", "1203"}},
        // Names in any case, then by number and date.
        {RelatieSoort::Debiteuren, "Naam", "BAK", {"112", "12"}},
        {RelatieSoort::Debiteuren, "Omschrijving", "10%", {"1203"}},
        {RelatieSoort::Debiteuren, "Bedrag", "12,5", {"13"}},
        {RelatieSoort::Debiteuren, "Datum", "-02-2024", {"112"}},
        // A mutation of a debtor without a row of its own.
        {RelatieSoort::Debiteuren, "Debiteur", "999", {"13"}},
        {RelatieSoort::Debiteuren, "Factuurnummer", "  1203  ", {"1203"}},
        {RelatieSoort::Crediteuren, "Naam", "leveran", {"77"}},
        // Case-blind beyond A-Z.
        {RelatieSoort::Crediteuren, "Naam", "école", {"78"}},
    };
    for (const auto &g : gevallen) {
        int index = -1;
        // Looks up the field's column index by its title, because RelatieMutatieZoeken takes an
        // index and not a name.
        for (int i = 0; i < int(RelatieMutatieZoekVelden(g.soort).size()); ++i) {
            if (RelatieMutatieZoekVelden(g.soort)[size_t(i)].titel == QLatin1String(g.veld))
                index = i;
        }
        // Fails with the field name if no title matches, so a renamed field shows up clearly.
        QVERIFY2(index >= 0, g.veld);
        Query q;
        QVERIFY(RelatieMutatieZoeken(q, g.soort, index, QString::fromUtf8(g.waarde)));
        QStringList facturen;
        for (q.first(); !q.eof(); q.next())
            facturen << q.tekst(QStringLiteral("Factuur"));
        QVERIFY2(facturen == g.verwacht, qPrintable(QStringLiteral("%1 %2: %3").arg(QLatin1String(g.veld), QString::fromUtf8(g.waarde),
                                                                                   facturen.join(u' '))));
        // For the relation without its own row, the name is expected to be empty while the kind
        // still comes from Kode 1.
        if (QLatin1String(g.veld) == u"Debiteur") {
            q.first();
            QCOMPARE(q.tekst(QStringLiteral("calcNaam")), QString());
            QCOMPARE(q.tekst(QStringLiteral("calcSoort")), QStringLiteral("Factuur"));
        }
    }
}

void TstRelatieOverzichten::zoekenDatLuktNietZegtHet()
{
    TestBoekhouding fx;
    MeldingScript script;
    Query q;
    // An empty value does nothing and says nothing.
    QVERIFY(!RelatieMutatieZoeken(q, RelatieSoort::Debiteuren, 0, QStringLiteral("   ")));
    QVERIFY(script.meldingen().isEmpty());
    // Dropping the table makes the next search fail inside the database.
    fx.db().voerUit(QStringLiteral("DROP TABLE DebiteurenMutaties"));
    QVERIFY(!RelatieMutatieZoeken(q, RelatieSoort::Debiteuren, 0, QStringLiteral("1")));
    // The failure is reported exactly once, with a prefix naming the relation kind, and the query
    // is left closed.
    QCOMPARE(script.meldingen().size(), 1);
    QVERIFY(script.meldingen().first().startsWith(QStringLiteral("Zoeken in debiteurenmutaties mislukt: ")));
    QVERIFY(!q.isOpen());
}

void TstRelatieOverzichten::ouderdomsanalyse()
{
    TestBoekhouding fx;
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 100}, {"Naam", "Jansen"}, {"Voorletters", "J."}});
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 200}, {"Naam", "Aarts"}});
    const QString f = QStringLiteral("DebiteurenFacturen");
    // On 31-12-2024: 30, 31, 61 (a credit note), 120 and 121 days old, and one dated after.
    factuur(fx, f, 100, 1, QDate(2024, 12, 1), 10, 0);
    // 31-12 minus 30-11 is 31 days, which falls just over the first bucket's edge into 031-060.
    factuur(fx, f, 100, 2, QDate(2024, 11, 30), 20, 0);
    factuur(fx, f, 100, 3, QDate(2024, 10, 31), -5, 0);
    // 02-09 is 120 days before 31-12 and so still in 091-120, while 01-09 in the next line is 121
    // days and lands in 121-xxx.
    factuur(fx, f, 100, 4, QDate(2024, 9, 2), 40, 0);
    // Only the open part counts: 100 - 20 = 80 in the last bucket.
    factuur(fx, f, 100, 5, QDate(2024, 9, 1), 100, 20);
    // Dated 02-01-2025, after the selection's end, so its 1000 appears in no bucket.
    factuur(fx, f, 100, 6, QDate(2025, 1, 2), 1000, 0);
    // Dated on the reference day itself, it is 0 days old and counts in the first bucket.
    factuur(fx, f, 200, 7, QDate(2024, 12, 31), 7, 0);
    const QString tekst = dump(RelatieOverzicht::Ouderdomsanalyse, selectie());
    QVERIFY2(tekst.contains(QStringLiteral("Ouderdomsanalyse debiteuren")), qPrintable(tekst));
    QVERIFY2(tekst.contains(QStringLiteral("Nummer | Naam | 000-030 dgn | 031-060 dgn | 061-090 dgn | 091-120 dgn | 121-xxx dgn | Totaal")),
             qPrintable(tekst));
    // The five buckets add up to the balance: 10 + 20 - 5 + 40 + 80 = 145.
    QVERIFY2(tekst.contains(QStringLiteral("100 | Jansen J. | 10,00 | 20,00 | -5,00 | 40,00 | 80,00 | 145,00")), qPrintable(tekst));
    QVERIFY2(tekst.contains(QStringLiteral("200 | Aarts | 7,00 | 0,00 | 0,00 | 0,00 | 0,00 | 7,00")), qPrintable(tekst));
    // The first bucket's total is 10 + 7 = 17, and the grand total is 145 + 7 = 152.
    QVERIFY2(tekst.contains(QStringLiteral("Totaal: | 17,00 | 20,00 | -5,00 | 40,00 | 80,00 | 152,00")), qPrintable(tekst));
}

void TstRelatieOverzichten::gelijkeNamenBlijvenBijElkaar()
{
    TestBoekhouding fx;
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 20}, {"Naam", "Smit"}});
    // Two debtors with the same name, added in reverse number order, whose invoices interleave by
    // date.
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 10}, {"Naam", "Smit"}});
    const QString f = QStringLiteral("DebiteurenFacturen");
    factuur(fx, f, 10, 1, QDate(2024, 1, 1), 10, 0);
    factuur(fx, f, 20, 2, QDate(2024, 1, 2), 20, 0);
    factuur(fx, f, 10, 3, QDate(2024, 1, 3), 30, 0);
    factuur(fx, f, 20, 4, QDate(2024, 1, 4), 40, 0);
    RelatieSelectie s = selectie();
    s.alfabet = true;
    // With alphabetical order both sort as "Smit", and the expected lines keep each debtor's
    // invoices together under its own header, number 10 first.
    const QString tekst = dump(RelatieOverzicht::OpenstaandePosten, s);
    QStringList regels;
    for (const QString &r : tekst.split(u'\n')) {
        // Keeps only the debtor headers (not the selection line, which holds "t/m"), the debtor
        // totals and the four invoice lines.
        if ((r.startsWith(QStringLiteral("Debiteur: |")) && !r.contains(QStringLiteral("t/m"))) || r.startsWith(QStringLiteral("Totaal debiteur:"))
            || r.startsWith(QStringLiteral("1 |")) || r.startsWith(QStringLiteral("2 |")) || r.startsWith(QStringLiteral("3 |"))
            || r.startsWith(QStringLiteral("4 |")))
            regels << r.section(QStringLiteral(" | "), 0, 1);
    }
    // Debtor 10 totals 10 + 30 = 40 and debtor 20 totals 20 + 40 = 60.
    QCOMPARE(regels, (QStringList{QStringLiteral("Debiteur: | 10"), QStringLiteral("1 | 01-01-2024"),
                                  QStringLiteral("3 | 03-01-2024"), QStringLiteral("Totaal debiteur: | 40,00"),
                                  QStringLiteral("Debiteur: | 20"), QStringLiteral("2 | 02-01-2024"),
                                  QStringLiteral("4 | 04-01-2024"), QStringLiteral("Totaal debiteur: | 60,00")}));
}

void TstRelatieOverzichten::betaalstaat_data()
{
    QTest::addColumn<QDate>("van");
    QTest::addColumn<QDate>("tm");
    QTest::addColumn<QStringList>("verwacht");
    QTest::addColumn<QString>("totaal");
    // Creditor 1 pays in 30 days: invoice 11 of 01-05 is due 31-05, invoice 12 of
    // 20-04 due 20-05, credit note 13 of 25-04 due 25-05. Creditor 9 has no row: due on
    // its invoice date 28-05.
    QTest::newRow("alleen de laatste dag") << QDate(2024, 5, 31) << QDate(2024, 5, 31) << QStringList{QStringLiteral("11")}
                                           << QStringLiteral("121,00");
    // The due dates 20-05, 25-05 and 28-05 fall inside, giving 50 - 25 + 10 = 35. The list goes by
    // creditor 1 first and then creditor 9.
    QTest::newRow("mei tot de laatste dag") << QDate(2024, 5, 1) << QDate(2024, 5, 30)
                                            << QStringList{QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("91")}
                                            << QStringLiteral("35,00");
    // Adding invoice 11 gives 121 + 35 = 156. It is listed first because creditor 1's invoices go
    // by invoice number.
    QTest::newRow("heel mei") << QDate(2024, 5, 1) << QDate(2024, 5, 31)
                              << QStringList{QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("91")}
                              << QStringLiteral("156,00");
}

void TstRelatieOverzichten::betaalstaat()
{
    QFETCH(QDate, van);
    QFETCH(QDate, tm);
    QFETCH(QStringList, verwacht);
    QFETCH(QString, totaal);
    TestBoekhouding fx;
    fx.voegToe(QStringLiteral("Crediteuren"), {{"Nummer", 1}, {"Naam", "Drukkerij"}, {"Betaaltermijn", 30}, {"IBAN", "NL91ABNA0417164300"}});
    const QString f = QStringLiteral("CrediteurenFacturen");
    factuur(fx, f, 1, 11, QDate(2024, 5, 1), 121, 0);
    factuur(fx, f, 1, 12, QDate(2024, 4, 20), 50, 0);
    factuur(fx, f, 1, 13, QDate(2024, 4, 25), -25, 0);
    // Already fully paid, so it has no balance and never appears, even though its due date of
    // 26-05 lies in May.
    factuur(fx, f, 1, 14, QDate(2024, 4, 26), 60, 60);   // paid: never on the list
    factuur(fx, f, 9, 91, QDate(2024, 5, 28), 10, 0);
    RelatieSelectie s = selectie(RelatieSoort::Crediteuren);
    s.datumVan = van;
    s.datumTm = tm;
    // The payment list selects by due date and open balance alone, so this flag changes nothing.
    s.alleenMetSaldo = false;   // plays no part
    RelatiePrintOpdracht p = RelatiePrintMaken(RelatieOverzicht::Betaalstaat, s);
    const PaginaModel model = p.opmaak();
    QStringList facturen;
    // Reads the invoice numbers straight from the report's data source, in the order it prints
    // them.
    for (const Rij &r : p.bron->rijen())
        facturen << r.waarde(QStringLiteral("Factuur")).toString();
    QCOMPARE(facturen, verwacht);
    const QString tekst = model.tekstDump();
    // The header's payment date is the selection's "t/m" date.
    QVERIFY2(tekst.contains(QStringLiteral("Betaaldatum: | ") + DatumNaarTekst(tm)), qPrintable(tekst));
    QVERIFY2(tekst.contains(QStringLiteral("Totaal: | ") + totaal), qPrintable(tekst));
    if (verwacht.contains(QStringLiteral("11")))
        QVERIFY2(tekst.contains(QStringLiteral("1 | Drukkerij | NL91ABNA0417164300 | 01-05-2024 | 31-05-2024 | Nota 11 | 121,00")),
                 qPrintable(tekst));
    if (verwacht.contains(QStringLiteral("91")))
        QVERIFY2(tekst.contains(QStringLiteral("9 | 28-05-2024 | 28-05-2024 | Nota 91 | 10,00")), qPrintable(tekst));
}

void TstRelatieOverzichten::groepEnLinkseJoin()
{
    TestBoekhouding fx;
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 1}, {"Naam", "Groep zeven"}, {"Groep", 7}});
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 2}, {"Naam", "Geen groep"}});
    const QString f = QStringLiteral("DebiteurenFacturen");
    factuur(fx, f, 1, 10, QDate(2024, 2, 1), 10, 0);
    factuur(fx, f, 2, 20, QDate(2024, 2, 1), 20, 0);
    // Debtor 3 exists only in the invoices.
    factuur(fx, f, 3, 30, QDate(2024, 2, 1), 33, 0);   // a debtor without a row
    RelatieSelectie s = selectie();
    const QString alle = dump(RelatieOverzicht::OpenstaandePosten, s);
    // Open posts still list debtor 3, so they keep invoices that have no debtor row.
    QVERIFY2(alle.contains(QStringLiteral("Debiteur: | 3\n")), qPrintable(alle));
    // The balance list, unlike open posts, leaves debtor 3 and its 33,00 out.
    QVERIFY2(!dump(RelatieOverzicht::Saldilijst, s).contains(QStringLiteral("33,00")), "the balance list has no debtor 3");
    // Setting a group keeps only debtors in that group; debtors without a group row, and debtor 3,
    // drop out.
    s.groep = 7;
    const QString zeven = dump(RelatieOverzicht::OpenstaandePosten, s);
    QVERIFY2(zeven.contains(QStringLiteral("Groep zeven")) && !zeven.contains(QStringLiteral("Geen groep"))
                 && !zeven.contains(QStringLiteral("Debiteur: | 3")),
             qPrintable(zeven));
    // The chosen group is printed in the selection header.
    QVERIFY(zeven.contains(QStringLiteral("Groep: | 7")));
}

void TstRelatieOverzichten::printTabCorrigeertEnPrint()
{
    TestBoekhouding fx;
    vulSaldi(fx);
    TTbsPrtDeb tab;
    QVERIFY(tab.RadioGroupPrintenNaar->isEnabled());
    // Overdue invoices are marked with "*" by default.
    QCOMPARE(tab.EditTekstVervallen->text(), QStringLiteral("*"));
    // Choosing the reminders moves "t/m" a month back; any other kind back to today.
    tab.SoortOverzicht->button(4)->click();
    QCOMPARE(tab.DateEditTm->datum(), DatumMaandEerder(QDate::currentDate()));
    tab.SoortOverzicht->button(0)->click();
    QCOMPARE(tab.DateEditTm->datum(), QDate::currentDate());
    tab.EditVan->setText(QStringLiteral("x"));
    tab.EditTm->setText(QString());
    QList<PaginaModel> getoond;
    // Captures the preview instead of showing it. Returning false is what the test passes back to
    // the caller.
    tab.toonVoorbeeld = [&](const PaginaModel &m, RapportInstellingen &) {
        getoond << m;
        return false;
    };
    // Starting corrects "x" to 0 and the empty "t/m" to 999999 before printing, and afterwards the
    // start button is enabled again.
    QTest::mouseClick(tab.SpdStart, Qt::LeftButton);
    QCOMPARE(tab.EditVan->text(), QStringLiteral("0"));
    QCOMPARE(tab.EditTm->text(), QStringLiteral("999999"));
    QVERIFY(tab.SpdStart->isEnabled());
    QCOMPARE(getoond.size(), 1);
    const QString tekst = getoond.first().tekstDump();
    // The default balance list uses the currency and administration from the fixture. Its totals
    // 50 | 0 | 50 match the open-only figures of saldiOverzicht.
    QVERIFY2(tekst.contains(QStringLiteral("Saldilijst debiteuren")) && tekst.contains(QStringLiteral("Valutasoort: | NLG"))
                 && tekst.contains(QStringLiteral("Administratie: | 1204 | De Korenschoof"))
                 && tekst.contains(QStringLiteral("Totaal: | 50,00 | 0,00 | 50,00")),
             qPrintable(tekst));

    // Restricted mode: no choice where to print.
    Hoofdscherm().InternetModus = true;
    TTbsPrtDeb beperkt;
    QVERIFY(!beperkt.RadioGroupPrintenNaar->isEnabled());
    TTbsPrtCre crediteuren;
    // The creditor print tab has no print-destination group at all here, so the pointer is null.
    QVERIFY(!crediteuren.RadioGroupPrintenNaar);
    // For creditors, button 4 is the payment list rather than the reminders.
    QCOMPARE(crediteuren.SoortOverzicht->button(4)->text(), QStringLiteral("Betaalstaat"));
}

// A wrong "t/m" date is told with the field's name and kept: choosing the reminders,
// which moves that date a month back, does not put its own over it, and the print
// refuses it and stays on.
void TstRelatieOverzichten::printTabHoudtFouteDatum()
{
    TestBoekhouding fx;
    vulSaldi(fx);
    ProgrammaAfhandeling afhandeling;
    MeldingScript meldingen;
    TTbsPrtDeb tab;
    // The window is shown and made active so that focus changes, and the validation they trigger,
    // actually happen.
    tab.show();
    QApplication::setActiveWindow(&tab);
    QVERIFY(QTest::qWaitForWindowActive(&tab));
    int getoond = 0;
    tab.toonVoorbeeld = [&](const PaginaModel &, RapportInstellingen &) {
        ++getoond;
        return false;
    };
    // The expected message names the field and the format to use.
    const QStringList melding{u"De ingevoerde datum bij Datum t/m is niet correct: gebruik dd-mm-jjjj"_s};
    QTest::mouseClick(tab.DateEditTm, Qt::LeftButton);
    tab.DateEditTm->selectAll();
    // 31 February does not exist, so the date cannot be parsed.
    QTest::keyClicks(tab.DateEditTm, u"31-02-2024"_s);
    QAbstractButton *aanmaningen = tab.SoortOverzicht->button(4);
    // Clicking the reminders button takes the focus away from the date edit, which triggers its
    // check.
    QTest::mouseClick(aanmaningen, Qt::LeftButton, {}, QPoint(8, aanmaningen->height() / 2));
    // Lets queued events run, so that the focus-out check and its message have happened before the
    // asserts.
    QCoreApplication::processEvents();
    QVERIFY(aanmaningen->isChecked());
    QCOMPARE(meldingen.meldingen(), melding);
    // The wrong text is kept rather than replaced by the reminders' date a month back, and the
    // focus returns to the edit.
    QCOMPARE(tab.DateEditTm->text(), u"31-02-2024"_s);
    QVERIFY(tab.DateEditTm->hasFocus());

    // Clears the recorded messages, so that the start click below is checked alone.
    meldingen.wis();
    QTest::mouseClick(tab.SpdStart, Qt::LeftButton);
    QCOMPARE(meldingen.meldingen(), melding);
    // The print stops at the invalid date: the same message, no preview, and the start button
    // still enabled.
    QCOMPARE(getoond, 0);
    QVERIFY(tab.SpdStart->isEnabled());
}

void TstRelatieOverzichten::pdfPerPrint()
{
    TestBoekhouding fx;
    vulAllePrints(fx);
    const struct {
        RelatieOverzicht soort;
        RelatieSoort relatie;
        QStringList verwacht;
    } prints[] = {
        {RelatieOverzicht::Saldilijst, RelatieSoort::Debiteuren, {"Saldilijst debiteuren", "Jansen J. de"}},
        {RelatieOverzicht::OpenstaandePosten, RelatieSoort::Debiteuren, {"Openstaande posten debiteuren", "Totaal generaal:"}},
        {RelatieOverzicht::Ouderdomsanalyse, RelatieSoort::Crediteuren, {"Ouderdomsanalyse crediteuren", "121-xxx dgn"}},
        {RelatieOverzicht::Mutaties, RelatieSoort::Debiteuren, {"Mutaties debiteuren", "Betaling"}},
        {RelatieOverzicht::Betaalstaat, RelatieSoort::Crediteuren, {"Betaalstaat crediteuren", "Drukkerij"}},
    };
    for (const auto &p : prints) {
        RelatiePrintOpdracht opdracht = RelatiePrintMaken(p.soort, selectie(p.relatie));
        // Each print gets its own file, named by its overview number, so no two prints overwrite
        // each other.
        const QString pdf = fx.map() + QStringLiteral("/print%1.pdf").arg(int(p.soort));
        SchrijfPdf(opdracht.opmaak(), pdf);
        // Reads the text back out of the written PDF, so the check covers rendering as well as
        // layout.
        const QString tekst = PdfTekst(pdf);
        for (const QString &v : p.verwacht)
            QVERIFY2(tekst.contains(v), qPrintable(v + QStringLiteral(" not in:\n") + tekst));
    }
}

void TstRelatieOverzichten::kolomtitelsHeel_data()
{
    QTest::addColumn<int>("soort");
    QTest::addColumn<int>("relatie");
    const char *namen[] = {"Saldilijst", "Openstaande posten", "Ouderdomsanalyse", "Mutaties", "Betaalstaat"};
    // Five kinds times two relation kinds, minus the debtor payment list, gives nine rows. The
    // names array must follow the order of RelatieOverzicht, because its index is cast to that
    // enum.
    for (int soort = 0; soort < 5; ++soort) {
        for (const RelatieSoort relatie : {RelatieSoort::Debiteuren, RelatieSoort::Crediteuren}) {
            // The payment list exists for creditors only.
            if (soort == int(RelatieOverzicht::Betaalstaat) && relatie == RelatieSoort::Debiteuren)
                continue;
            QTest::addRow("%s %s", namen[soort], relatie == RelatieSoort::Debiteuren ? "debiteuren" : "crediteuren")
                << soort << int(relatie);
        }
    }
}

// Every fixed text of every debtor and creditor print stands whole on the page: no
// column title is cut to its column ("Factuurdat", "Betaaldatu").
void TstRelatieOverzichten::kolomtitelsHeel()
{
    QFETCH(int, soort);
    QFETCH(int, relatie);
    TestBoekhouding fx;
    vulAllePrints(fx);
    RelatiePrintOpdracht opdracht = RelatiePrintMaken(RelatieOverzicht(soort), selectie(RelatieSoort(relatie)));
    const PaginaModel model = opdracht.opmaak();
    QStringList gedrukt;
    // Collects the texts of every page, because a label may land on any page.
    for (int p = 0; p < model.aantalPaginas(); ++p)
        gedrukt << model.paginaTeksten(p);
    for (const Band *band : opdracht.rapport.banden()) {
        for (const Element &e : band->elementen()) {
            // Only visible fixed labels are checked. Texts holding '{' are filled in at print time
            // and so cannot be compared as written.
            if (e.soort == Element::Soort::Label && e.zichtbaar && !e.tekst.contains(u'{'))
                QVERIFY2(gedrukt.contains(e.tekst), qPrintable(e.tekst + QStringLiteral(" not whole in: ") + gedrukt.join(u'|')));
        }
    }
}

// Every screen at 1024x768 shows its captions, buttons and edits whole.
void TstRelatieOverzichten::schermenHeel_data()
{
    QTest::addColumn<int>("scherm");
    const char *namen[] = {"TTbsBekDebSal", "TTbsBekCreSal", "TFrmBekDebMut", "TFrmBekCreMut", "TFrmZoekenDebMut",
                           "TFrmZoekenCreMut", "TTbsPrtDeb", "TTbsPrtCre", "TTbsPrtGrbRes"};
    // One row per screen. The row index picks the screen in the switch in schermenHeel.
    for (int i = 0; i < int(std::size(namen)); ++i)
        QTest::newRow(namen[i]) << i;
}

void TstRelatieOverzichten::schermenHeel()
{
    QFETCH(int, scherm);
    TestBoekhouding fx;
    std::unique_ptr<QWidget> w;
    switch (scherm) {
    case 0: w = std::make_unique<TTbsBekDebSal>(); break;
    case 1: w = std::make_unique<TTbsBekCreSal>(); break;
    case 2: w = std::make_unique<TFrmBekDebMut>(); break;
    case 3: w = std::make_unique<TFrmBekCreMut>(); break;
    case 4: w = std::make_unique<TFrmZoekenDebMut>(); break;
    case 5: w = std::make_unique<TFrmZoekenCreMut>(); break;
    case 6: w = std::make_unique<TTbsPrtDeb>(); break;
    case 7: w = std::make_unique<TTbsPrtCre>(); break;
    // Index 8, the last name in the list, lands here.
    default: w = std::make_unique<TTbsPrtGrbRes>(); break;
    }
    // Tabs fill the window; dialogs keep their own size, which must fit on it.
    if (!qobject_cast<QDialog *>(w.get()))
        w->resize(1024, 768);
    // Checked before showing, so a dialog larger than the screen fails here.
    QVERIFY(w->width() <= 1024 && w->height() <= 768);
    w->show();
    // The widget must be laid out and exposed before clipped parts can be measured.
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // An empty list means no caption, button or edit is cut off.
    QCOMPARE(AfgekapteDelen(w.get()), QStringList());
}

QTEST_MAIN(TstRelatieOverzichten)
#include "tst_relatieoverzichten.moc"
