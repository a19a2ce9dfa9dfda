/*
 * Tests reminder letters for debtors from query to output. It covers which invoices are selected
 * and in what order, when an invoice counts as due, the computed name and address fields, the
 * laid-out letter and its window positions, updates to the reminder counters, custom and damaged
 * layouts, the CSV export and PDF output. vul builds a set of debtors and invoices with open,
 * credit, paid and already-reminded cases, and rijen returns the query rows for given parameters.
 * AanmaningenPrinten receives a callback with the laid-out pages; its boolean return says whether
 * output happened, and the counter tests steer the outcome with it. MeldingScript collects the
 * messages users would see.
 */
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "common/StandFnk.h"
#include "platform/report/RapportLayout.h"
#include "platform/report/RapportUitvoer.h"
#include "reports/AanmaningBrief.h"
#include "reports/DataPrintenDebiteuren.h"
#include "support/Bestanden.h"
#include "support/TestBoekhouding.h"

#include <QDir>
#include <QSqlQuery>
#include <QTest>
#include <unistd.h>

class TstAanmaningen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void naamEnKenmerk();
    void selectie_data();
    void selectie();
    void vervallen_data();
    void vervallen();
    void adressen();
    void brief();
    void vensterposities_data();
    void vensterposities();
    void tellerNaUitvoer();
    void geenTellerZonderUitvoer();
    void mislukteTellerVerhoogtNiets();
    void eigenLayout();
    void beschadigdeLayoutPrintNiets();
    void nietsAanTeManen();
    void csvRegel();
    void csvNietTeSchrijven();
    void pdf();
};

namespace {

QVariant euro(double e)
{
    return QVariant::fromValue(Currency::fromDouble(e));
}

// The balance is derived as amount minus paid; for example, 121 with 21 paid gives 100. The extra
// map is inserted last, so it can add columns or overwrite the defaults. The default description
// "Nota <number>" shows up in the CSV test.
void factuur(TestBoekhouding &fx, qint64 debiteur, qint64 nummer, const QDate &datum, double bedrag, double betaald,
             QVariantMap extra = {})
{
    QVariantMap w{{"Debiteurennummer", debiteur}, {"Factuur", nummer},        {"Factuurdatum", datum},
                  {"Bedrag", euro(bedrag)},       {"Betaald", euro(betaald)}, {"Saldo", euro(bedrag - betaald)},
                  {"Omschrijving", QStringLiteral("Nota %1").arg(nummer)}};
    w.insert(extra);
    fx.voegToe(QStringLiteral("DebiteurenFacturen"), w);
}

// Van Dam: an invoice of 121,00 of which 21,00 paid, a credit note of -30,00, a paid
// invoice and one reminded twice before; Bakker one invoice.
void vul(TestBoekhouding &fx)
{
    // The place is stored with surrounding spaces, so the letter's place-and-date line only
    // matches if the spaces are trimmed.
    fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET Licentieplaats = '  Wolvega ', Licentienaam = 'De Korenschoof'"));
    // Term code 2 gives 14 days and code 0 gives 30. Debtor 7 has code 7, which has no field and
    // falls back to 30.
    fx.db().voerUit(QStringLiteral("UPDATE FactuurControlebestand SET Betalingstermijn2 = 14, Betalingstermijn0 = 30"));
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 123}, {"Naam", "Dam"}, {"Voorletters", "J."}, {"Voorvoegsels", "van"},
                                              {"Adres", "Kerkstraat 1"}, {"Postcode", "8471 CD"}, {"Plaats", "Wolvega"},
                                              {"Betalingstermijn", 2}});
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 7}, {"Naam", "Bakker"}, {"Betalingstermijn", 7}});
    factuur(fx, 123, 4567, QDate(2024, 3, 1), 121, 21);
    factuur(fx, 123, 4568, QDate(2024, 3, 2), -30, 0);
    factuur(fx, 123, 4569, QDate(2024, 3, 3), 50, 50);
    // Two earlier reminders with three stored dates, newest first; this invoice gets the "*" mark
    // on the letter.
    factuur(fx, 123, 4570, QDate(2024, 2, 1), 10, 0,
            {{"AantalAanmaningen", 2}, {"DatumLaatsteAanmaning1", QDate(2024, 3, 1)}, {"DatumLaatsteAanmaning2", QDate(2024, 2, 15)},
             {"DatumLaatsteAanmaning3", QDate(2024, 2, 1)}});
    factuur(fx, 7, 9001, QDate(2024, 1, 10), 40, 0);
}

AanmaningParameters parameters()
{
    AanmaningParameters p;
    p.selectie.datumVan = QDate(1980, 1, 1);
    p.selectie.datumTm = QDate(2024, 3, 31);
    p.datumAanmaning = QDate(2024, 4, 15);
    p.datumAdministratie = QDate(2024, 3, 31);
    return p;
}

// Runs the reminder query as the letter would, with the reminder date and the due text set on the
// data object before the query is built.
QList<Rij> rijen(const AanmaningParameters &p)
{
    TDataPrintenDebiteuren data;
    data.Aanmaningsdatum = p.datumAanmaning;
    data.AanmaningTekstVervallen = p.tekstVervallen;
    std::unique_ptr<Databron> bron = data.QueryDebAanm(p);
    bron->open();
    return bron->rijen();
}

// Puts an invoice's counter and its five reminder dates into one string, for example "1 <date>". A
// null counter reads as 0. Empty trailing dates leave only spaces, which trimmed removes. An
// unknown invoice number gives an empty string.
QString tellerStand(TestBoekhouding &fx, qint64 factuur)
{
    QSqlQuery q = fx.db().voerUit(QStringLiteral("SELECT COALESCE(AantalAanmaningen, 0), DatumLaatsteAanmaning1, "
                                                 "DatumLaatsteAanmaning2, DatumLaatsteAanmaning3, DatumLaatsteAanmaning4, "
                                                 "DatumLaatsteAanmaning5 FROM DebiteurenFacturen WHERE Factuur = ?"),
                                  {factuur});
    if (!q.next())
        return {};
    QStringList delen{q.value(0).toString()};
    for (int i = 1; i <= 5; ++i)
        delen << q.value(i).toString();
    return delen.join(u' ').trimmed();
}

} // namespace

void TstAanmaningen::naamEnKenmerk()
{
    // An empty prefix adds no double space, and surrounding spaces of the initials are dropped.
    QCOMPARE(AanmaningNaam(QStringLiteral("J."), QStringLiteral("van"), QStringLiteral("Dam")), QStringLiteral("J. van Dam"));
    QCOMPARE(AanmaningNaam(QStringLiteral(" J. "), QString(), QStringLiteral("Dam")), QStringLiteral("J. Dam"));
    QCOMPARE(AanmaningNaam(QString(), QString(), QStringLiteral("Bakkerij Het Oosten en Zonen van der Veen te Wolvega")),
             QStringLiteral("Bakkerij Het Oosten en Zonen van der Veen te Wolvega"));
    // Debtor and invoice numbers are padded to six digits with D and F in front. A seven-digit
    // debtor number keeps all its digits.
    QCOMPARE(FactuurDF(123, 4567), QStringLiteral("D000123F004567"));
    QCOMPARE(FactuurDF(1234567, 5), QStringLiteral("D1234567F000005"));
}

void TstAanmaningen::selectie_data()
{
    QTest::addColumn<bool>("alleenMetSaldo");
    QTest::addColumn<bool>("creditfacturen");
    QTest::addColumn<QStringList>("verwacht");
    // Debtor 7 before 123, each by invoice date.
    QTest::newRow("positief saldo") << true << false << QStringList{"9001", "4570", "4567"};
    // Credit notes are added after the positive invoices of the same debtor, following invoice
    // date order.
    QTest::newRow("met creditfacturen") << true << true << QStringList{"9001", "4570", "4567", "4568"};
    // Without the balance filter, the paid invoice appears as well.
    QTest::newRow("alle facturen") << false << false << QStringList{"9001", "4570", "4567", "4568", "4569"};
}

void TstAanmaningen::selectie()
{
    QFETCH(bool, alleenMetSaldo);
    QFETCH(bool, creditfacturen);
    QFETCH(QStringList, verwacht);
    TestBoekhouding fx;
    vul(fx);
    AanmaningParameters p = parameters();
    p.selectie.alleenMetSaldo = alleenMetSaldo;
    p.creditfacturenOpnemen = creditfacturen;
    QStringList facturen;
    for (const Rij &r : rijen(p))
        facturen << r.waarde(QStringLiteral("Factuur")).toString();
    QCOMPARE(facturen, verwacht);
}

void TstAanmaningen::vervallen_data()
{
    QTest::addColumn<QDate>("aanmaning");
    QTest::addColumn<qint64>("factuur");
    QTest::addColumn<int>("termijn");
    QTest::addColumn<bool>("vervallen");
    // Term code 2 is 14 days: the invoice of 01-03 is due on 15-03, not on 14-03.
    QTest::newRow("op de vervaldag") << QDate(2024, 3, 15) << qint64(4567) << 14 << true;
    QTest::newRow("de dag ervoor") << QDate(2024, 3, 14) << qint64(4567) << 14 << false;
    // Code 7 has no field: 30 days. 10-01 + 30 = 09-02.
    QTest::newRow("code buiten 0..5") << QDate(2024, 2, 9) << qint64(9001) << 30 << true;
    QTest::newRow("code buiten 0..5, te vroeg") << QDate(2024, 2, 8) << qint64(9001) << 30 << false;
}

// For one invoice it checks the derived term, the due flag, the due text (empty when not due) and
// the due balance (zero when not due). All of these come from the single reminder date chosen per
// row.
void TstAanmaningen::vervallen()
{
    QFETCH(QDate, aanmaning);
    QFETCH(qint64, factuur);
    QFETCH(int, termijn);
    QFETCH(bool, vervallen);
    TestBoekhouding fx;
    vul(fx);
    AanmaningParameters p = parameters();
    p.datumAanmaning = aanmaning;
    p.tekstVervallen = QStringLiteral("VERV");
    // Returns after the first matching invoice; reaching the end means the invoice was not
    // selected at all.
    for (const Rij &r : rijen(p)) {
        if (r.waarde(QStringLiteral("Factuur")).toLongLong() != factuur)
            continue;
        QCOMPARE(r.waarde(QStringLiteral("calcBetalingstermijn")).toInt(), termijn);
        QCOMPARE(r.waarde(QStringLiteral("calcVervallen")).toBool(), vervallen);
        QCOMPARE(r.waarde(QStringLiteral("calcVervallenTekst")).toString(), vervallen ? QStringLiteral("VERV") : QString());
        const Currency saldo = r.waarde(QStringLiteral("Saldo")).value<Currency>();
        QCOMPARE(r.waarde(QStringLiteral("calcVervallenSaldo")).value<Currency>(), vervallen ? saldo : Currency());
        return;
    }
    QFAIL("invoice not selected");
}

// Two debtors test how the computed name and address fields pick between invoice, first and second
// address. Each address keeps its own country.
void TstAanmaningen::adressen()
{
    TestBoekhouding fx;
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 1}, {"Naam", "Eerste"}, {"Adres", "A 1"}, {"Plaats", "Aa"}, {"Land", "NL"},
                                              {"Adres2", "B 2"}, {"Plaats2", "Bb"}, {"Land2", "BE"}, {"FactuurNaam", "Eerste BV"}});
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 2}, {"Naam", "Tweede"}, {"Voorletters", "K."}, {"Adres2", "B 2"},
                                              {"Plaats2", "Bb"}, {"Land2", "BE"}, {"FactuurAdres", "F 3"}, {"FactuurPlaats", "Ff"},
                                              {"Land", "NL"}});
    factuur(fx, 1, 1, QDate(2024, 1, 1), 10, 0);
    factuur(fx, 2, 2, QDate(2024, 1, 1), 10, 0);
    QStringList uit;
    for (const Rij &r : rijen(parameters())) {
        QStringList delen;
        for (const char *v : {"calcNaamF", "calcAdresF12", "calcPlaatsF12", "calcLand12", "calcAdresF21", "calcPlaatsF21", "calcLand21"})
            delen << r.waarde(QLatin1String(v)).toString();
        uit << delen.join(u'|');
    }
    // The invoice name before the letter name; the invoice address first, then the
    // address (F12) or the second address (F21), each with its own country.
    QCOMPARE(uit, (QStringList{QStringLiteral("Eerste BV|A 1|Aa|NL|B 2|Bb|BE"), QStringLiteral("K. Tweede|F 3|Ff|NL|F 3|Ff|BE")}));
}

// The callback returns false, so the letter counts as shown but not produced. Two pages, one per
// debtor. The totals line adds 10 and 121 to 131, with 21 paid and 110 open. The credit note is
// not on the letter.
void TstAanmaningen::brief()
{
    TestBoekhouding fx;
    vul(fx);
    const AanmaningParameters p = parameters();
    PaginaModel model;
    const AanmaningUitkomst u = AanmaningenPrinten(p, [&](const PaginaModel &m, RapportInstellingen &) {
        model = m;
        return false;
    });
    QVERIFY(u.getoond && !u.uitgevoerd);
    QCOMPARE(model.aantalPaginas(), 2);
    // In number order: Bakker (7) first, then Van Dam (123) on the second page.
    const QString tekst = model.tekstDump();
    QVERIFY2(tekst.contains(QStringLiteral("--- Pagina 2 ---\nJ. van Dam\nKerkstraat 1\n8471 CD  Wolvega\nWolvega, 15-04-2024\nL.S.,\n"
                                           "Volgens onze administratie die bijgewerkt is tot 31-03-2024 zijn de volgende")),
             qPrintable(tekst));
    QVERIFY2(tekst.contains(QStringLiteral("Factuur | Datum | Bedrag | Betaald | Saldo\n"
                                           "4570 | 01-02-2024 | 10,00 | 0,00 | 10,00 | *\n"
                                           "4567 | 01-03-2024 | 121,00 | 21,00 | 100,00\n"
                                           "Totaal: | 131,00 | 21,00 | 110,00\n"
                                           "De facturen met een * zijn reeds eerder aangemaand.\n")),
             qPrintable(tekst));
    // The text for due invoices was stored for the next run.
    QCOMPARE(fx.waarde(QStringLiteral("SELECT AanmaningTekstVervallen FROM Controlebestand")).toString(), QStringLiteral("*"));

    // No place in the control record: the line starts with ", ".
    fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET Licentieplaats = NULL"));
    // Run again with the place now NULL, to check how the place-and-date line begins.
    AanmaningenPrinten(p, [&](const PaginaModel &m, RapportInstellingen &) {
        model = m;
        return false;
    });
    QVERIFY(model.paginaTeksten(0).contains(QStringLiteral(", 15-04-2024")));
}

void TstAanmaningen::vensterposities_data()
{
    QTest::addColumn<int>("positie");
    QTest::addColumn<double>("links");
    QTest::addColumn<double>("boven");
    // Each window position sets the left and top of the name line in millimetres: two lefts (25
    // and 115) times two tops (45 and 70).
    QTest::newRow("Linksboven (45 mm)") << 0 << 25.0 << 45.0;
    QTest::newRow("Linksboven (70 mm)") << 1 << 25.0 << 70.0;
    QTest::newRow("Rechtsboven (45 mm)") << 2 << 115.0 << 45.0;
    QTest::newRow("Rechtsboven (70 mm)") << 3 << 115.0 << 70.0;
}

void TstAanmaningen::vensterposities()
{
    QFETCH(int, positie);
    QFETCH(double, links);
    QFETCH(double, boven);
    TestBoekhouding fx;
    vul(fx);
    AanmaningParameters p = parameters();
    // Limiting the range to debtor 123 gives a single page, so the name appears exactly once.
    p.selectie.bereik = {123, 123};
    p.vensterpositie = positie;
    PaginaModel model;
    AanmaningenPrinten(p, [&](const PaginaModel &m, RapportInstellingen &) {
        model = m;
        return false;
    });
    QCOMPARE(model.aantalPaginas(), 1);
    int gevonden = 0;
    for (const PaginaElement &e : model.paginas.first().elementen) {
        if (e.tekst == u"J. van Dam") {
            ++gevonden;
            QCOMPARE(e.rect.left(), links);
            QCOMPARE(e.rect.top(), boven);
        }
    }
    QCOMPARE(gevonden, 1);
}

// Counters are raised only after output, and only for invoices with a positive balance on the
// letter. The range 100..999999 leaves debtor 7 out, so two counters rise. Each rise puts the new
// date in slot 1 and moves the older dates down one slot.
void TstAanmaningen::tellerNaUitvoer()
{
    TestBoekhouding fx;
    vul(fx);
    AanmaningParameters p = parameters();
    p.tellerBijwerken = true;
    p.creditfacturenOpnemen = true;
    p.selectie.bereik = {100, 999999};
    const auto uitgevoerd = [](const PaginaModel &, RapportInstellingen &) { return true; };
    QCOMPARE(AanmaningenPrinten(p, uitgevoerd).tellersVerhoogd, 2);
    // 4570 stood on the letter with a positive balance: one more reminder, the dates
    // one place down; the credit note and the paid invoice and Bakker stay as they were.
    QCOMPARE(tellerStand(fx, 4570), QStringLiteral("3 2024-04-15 2024-03-01 2024-02-15 2024-02-01"));
    QCOMPARE(tellerStand(fx, 4567), QStringLiteral("1 2024-04-15"));
    QCOMPARE(tellerStand(fx, 4568), QStringLiteral("0"));
    QCOMPARE(tellerStand(fx, 9001), QStringLiteral("0"));
    // A second run with a later date shows the shift over the existing history.
    p.datumAanmaning = QDate(2024, 5, 1);
    AanmaningenPrinten(p, uitgevoerd);
    QCOMPARE(tellerStand(fx, 4570), QStringLiteral("4 2024-05-01 2024-04-15 2024-03-01 2024-02-15 2024-02-01"));
    // A third run with the same date: the counter reaches 5, the same date stands twice and the
    // oldest date is gone.
    AanmaningenPrinten(p, uitgevoerd);
    // The fifth date falls off.
    QCOMPARE(tellerStand(fx, 4570), QStringLiteral("5 2024-05-01 2024-05-01 2024-04-15 2024-03-01 2024-02-15"));
}

// A callback that reports no output leaves every counter and date as it was, even with counter
// updating switched on.
void TstAanmaningen::geenTellerZonderUitvoer()
{
    TestBoekhouding fx;
    vul(fx);
    AanmaningParameters p = parameters();
    p.tellerBijwerken = true;
    const AanmaningUitkomst u = AanmaningenPrinten(p, [](const PaginaModel &, RapportInstellingen &) { return false; });
    QCOMPARE(u.tellersVerhoogd, 0);
    QCOMPARE(tellerStand(fx, 4567), QStringLiteral("0"));
    QCOMPARE(tellerStand(fx, 4570), QStringLiteral("2 2024-03-01 2024-02-15 2024-02-01"));
}

// The rows change between preview and counter update. No counter is raised, not even for invoices
// that still exist, so the update is all or nothing. The user sees one message, and it is logged
// too.
void TstAanmaningen::mislukteTellerVerhoogtNiets()
{
    TestBoekhouding fx;
    vul(fx);
    MeldingScript script;
    AanmaningParameters p = parameters();
    p.tellerBijwerken = true;
    // Another workstation removes an invoice while the letters are on screen.
    const AanmaningUitkomst u = AanmaningenPrinten(p, [&](const PaginaModel &, RapportInstellingen &) {
        fx.db().voerUit(QStringLiteral("DELETE FROM DebiteurenFacturen WHERE Factuur = 9001"));
        return true;
    });
    QCOMPARE(u.tellersVerhoogd, 0);
    QCOMPARE(tellerStand(fx, 4567), QStringLiteral("0"));
    QCOMPARE(tellerStand(fx, 4570), QStringLiteral("2 2024-03-01 2024-02-15 2024-02-01"));
    QCOMPARE(script.meldingen().size(), 1);
    QVERIFY(script.meldingen().first().startsWith(QStringLiteral("Aanmaningsteller is niet bijgewerkt: ")));
    QVERIFY(fx.logboek().join(QString()).contains(QStringLiteral("Aanmaningsteller is niet bijgewerkt")));
}

// A layout saved at the default path is used instead of the built-in letter; its extra field shows
// the padded debtor-invoice reference.
void TstAanmaningen::eigenLayout()
{
    TestBoekhouding fx;
    vul(fx);
    Hoofdscherm().DataDirectory = fx.map() + u'/';
    RapportLayout l = AanmaningBriefLayout(0);
    LayoutElement kenmerk;
    kenmerk.soort = LayoutElement::Soort::Veld;
    kenmerk.rect = QRectF(160, 0, 15, 5);
    kenmerk.veld = QStringLiteral("calcFactuurDF");
    kenmerk.uitlijning = Uitlijning::Rechts;
    l.detail.elementen.append(kenmerk);
    SchrijfLayout(l, AanmaningLayoutBestand());
    PaginaModel model;
    AanmaningenPrinten(parameters(), [&](const PaginaModel &m, RapportInstellingen &) {
        model = m;
        return false;
    });
    QVERIFY(model.tekstDump().contains(QStringLiteral("D000123F004567")));
}

// A file in another report format at the default layout path stops the run before any page is
// shown. The user gets the "not a report layout" message, and it is logged.
void TstAanmaningen::beschadigdeLayoutPrintNiets()
{
    TestBoekhouding fx;
    vul(fx);
    MeldingScript script;
    Hoofdscherm().DataDirectory = fx.map() + u'/';
    SchrijfBestand(AanmaningLayoutBestand(), QByteArrayLiteral("object ppReport: TppReport\n  Code = 'ShowMessage'\nend\n"));
    bool getoond = false;
    const AanmaningUitkomst u = AanmaningenPrinten(parameters(), [&](const PaginaModel &, RapportInstellingen &) {
        getoond = true;
        return true;
    });
    QVERIFY(!getoond && !u.getoond);
    const QString melding = QStringLiteral("Layout %1 kon niet geopend worden: het bestand is geen rapportlayout").arg(AanmaningLayoutBestand());
    QCOMPARE(script.meldingen(), QStringList{melding});
    QVERIFY(fx.logboek().join(QString()).contains(melding));
}

// A selection without invoices says so instead of showing an empty page, and raises
// no counter.
void TstAanmaningen::nietsAanTeManen()
{
    TestBoekhouding fx;
    vul(fx);
    MeldingScript script;
    AanmaningParameters p = parameters();
    // No debtor has a number in this range.
    p.selectie.bereik = {500, 600};
    p.tellerBijwerken = true;
    bool getoond = false;
    const AanmaningUitkomst u = AanmaningenPrinten(p, [&](const PaginaModel &, RapportInstellingen &) {
        getoond = true;
        return true;
    });
    QVERIFY(!getoond && !u.getoond && u.tellersVerhoogd == 0);
    QCOMPARE(script.meldingen(), QStringList{QStringLiteral("Er is niets aan te manen: geen facturen voldoen aan de selectie")});
}

// Checks the CSV line of one debtor byte for byte. Commas in values become spaces, the line break
// in the address becomes one space, and the accented character is one byte, not UTF-8. Amounts are
// right-aligned in fields of 12 with two decimals and a point. All invoices follow on the same
// line, which ends in CR LF.
void TstAanmaningen::csvRegel()
{
    TestBoekhouding fx;
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 123}, {"Naam", "Dam, B.V."}, {"Adres", "Kerkstraat 1\r\nachter"},
                                              {"Postcode", "1234 AB"}, {"Plaats", "Café"}, {"Tav", "T.a.v. inkoop"}});
    factuur(fx, 123, 4567, QDate(2024, 3, 1), 1234.5, 0);
    // The credit note is listed among the invoices but left out of the three total fields after
    // the address.
    factuur(fx, 123, 4568, QDate(2024, 3, 2), -30, 0);
    fx.db().voerUit(QStringLiteral("UPDATE DebiteurenFacturen SET Omschrijving = 'huur, maart' WHERE Factuur = 4567"));
    MeldingScript script;
    AanmaningParameters p = parameters();
    const QString bestand = fx.map() + QStringLiteral("/Aanmaningen.csv");
    // The default CSV path lies in the fixture's data folder.
    QCOMPARE(AanmaningenCsvBestand(), bestand);
    QVERIFY(AanmaningenCsvSchrijven(p, bestand));
    QCOMPARE(script.meldingen(), QStringList{QStringLiteral("Bestand Aanmaningen.csv is aangemaakt")});
    // Fields 7-9 follow the balance boxes (the credit note left out); the invoices are
    // every one with a balance, the credit note too.
    QCOMPARE(LeesBestand(bestand),
             QByteArray("123,Dam  B.V.,Kerkstraat 1 achter,1234 AB,Caf\xe9,T.a.v. inkoop,     1234.50,        0.00,     1234.50,"
                        "4567,01-03-2024,huur  maart,     1234.50,        0.00,     1234.50,"
                        "4568,02-03-2024,Nota 4568,      -30.00,        0.00,      -30.00\r\n"));
    // Nothing changed in the books.
    QCOMPARE(fx.waarde(QStringLiteral("SELECT COALESCE(SUM(AantalAanmaningen), 0) FROM DebiteurenFacturen")).toInt(), 0);
}

// Writing into a read-only folder must fail with one message carrying the reason in parentheses,
// write a log entry, and leave the old file as it was.
void TstAanmaningen::csvNietTeSchrijven()
{
    TestBoekhouding fx;
    vul(fx);
    MeldingScript script;
    const QString map = fx.map() + QStringLiteral("/alleenlezen");
    QDir().mkpath(map);
    const QString bestand = map + QStringLiteral("/Aanmaningen.csv");
    SchrijfBestand(bestand, QByteArrayLiteral("oud\r\n"));
    QFile::setPermissions(map, QFile::ReadOwner | QFile::ExeOwner);
    // If the process can still write there, the test aims at a folder that does not exist, so the
    // write fails all the same.
    const bool schrijfbaar = ::access(map.toLocal8Bit().constData(), W_OK) == 0;   // root writes anyway
    const QString doel = schrijfbaar ? fx.map() + QStringLiteral("/ontbreekt/Aanmaningen.csv") : bestand;
    QVERIFY(!AanmaningenCsvSchrijven(parameters(), doel));
    // Permissions are restored before any check, so the temporary folder can still be removed even
    // if a check below fails.
    QFile::setPermissions(map, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(script.meldingen().size(), 1);
    QVERIFY(script.meldingen().first().startsWith(QStringLiteral("Bestand Aanmaningen.csv is niet aangemaakt (")));
    QVERIFY(fx.logboek().join(QString()).contains(QStringLiteral("is niet aangemaakt")));
    QCOMPARE(LeesBestand(bestand), QByteArrayLiteral("oud\r\n"));
}

// The callback writes the pages to PDF and reports output; the text read back from the PDF must
// contain the name line, the place-and-date line and the closing request.
void TstAanmaningen::pdf()
{
    TestBoekhouding fx;
    vul(fx);
    const QString pdf = fx.map() + QStringLiteral("/aanmaning.pdf");
    AanmaningenPrinten(parameters(), [&](const PaginaModel &m, RapportInstellingen &) {
        SchrijfPdf(m, pdf);
        return true;
    });
    const QString tekst = PdfTekst(pdf);
    QVERIFY2(tekst.contains(QStringLiteral("J. van Dam")) && tekst.contains(QStringLiteral("Wolvega, 15-04-2024"))
                 && tekst.contains(QStringLiteral("Wij verzoeken u het openstaande bedrag per omgaande te voldoen.")),
             qPrintable(tekst));
}

QTEST_MAIN(TstAanmaningen)
#include "tst_aanmaningen.moc"
