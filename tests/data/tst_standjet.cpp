/*
 * Tests the rules the bookkeeping tables apply when a row is posted, deleted, numbered or
 * initialised, driven through the Tabel objects of StandJet and StandFac. Each test builds a fresh
 * TestBoekhouding fixture and puts rows in with plain SQL. It then refreshes the table objects
 * (ververs or TabellenVernieuwen) so they see those rows, and works them as a form would: insert
 * or edit, zet or zetTekst, then post or verwijder. A MeldingScript collects the messages shown,
 * and the test compares both the returned flag and the exact message text. The post cases live in
 * one list of PostGeval records, and the data function and the test share them by index.
 */
#include "support/TestBoekhouding.h"
#include "common/Meldingen.h"
#include "data/ChkBest.h"
#include "data/DataModules.h"
#include "data/DataQueryOpzoeken.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "data/StandQrp.h"
#include "platform/db/Fouten.h"

#include <QTest>

namespace {

using Velden = QList<std::pair<QString, QVariant>>;

// One before-post case. The name doubles as the QTest row name, and an expected message is
// compared as the whole text of the single message shown, trailing separators included.
struct PostGeval {
    const char *naam;
    QString tabel;
    bool nieuw;           // insert, else edit the first row
    Velden voorbereiding; // extra rows (table, values) put in with SQL first
    Velden velden;        // typed into the row: QString goes through zetTekst
    QString melding;      // empty: the post is accepted
};

// The invoicing control table belongs to StandFac, so it is picked out by name; any other name
// must be one that StandJet().tabel resolves, since its result is dereferenced.
Tabel &tabelVan(const QString &naam)
{
    if (naam == u"FactuurControlebestand")
        return StandFac().TableFCtr;
    return *StandJet().tabel(naam);
}

// Fields are set in list order. Strings go through zetTekst, the typed-text path that parses input
// such as "0,01" with a decimal comma. Other values, such as ints and bools, are stored directly
// with zet.
void zetVelden(Tabel &t, const Velden &velden)
{
    for (const auto &[veld, waarde] : velden) {
        if (waarde.typeId() == QMetaType::QString)
            t.zetTekst(veld, waarde.toString());
        else
            t.zet(veld, waarde);
    }
}

// Preparation rows are written as "Tabel.Veld" = value pairs, one row per table
// name in order of first appearance.
void bereidVoor(TestBoekhouding &fx, const Velden &voorbereiding)
{
    QList<std::pair<QString, QVariantMap>> rijen;
    for (const auto &[sleutel, waarde] : voorbereiding) {
        const QString tabel = sleutel.section(u'.', 0, 0);
        const QString veld = sleutel.section(u'.', 1);
        // A "+" field carries no value and only forces a new row of the same table. For example,
        // Grootboekrekeningen.Nummer 100, Grootboekrekeningen.+ and Grootboekrekeningen.Nummer 200
        // give two accounts, 100 and 200. Without the "+", 200 would overwrite 100 in the same
        // map. A table name that returns after another table also starts a new row.
        if (veld == u"+" || rijen.isEmpty() || rijen.last().first != tabel)
            rijen.append({tabel, {}});
        if (veld != u"+")
            rijen.last().second.insert(veld, waarde);
    }
    // The rows are inserted in their collected order through the fixture.
    for (const auto &[tabel, waarden] : rijen)
        fx.voegToe(tabel, waarden);
}

// Dates are given as typed text, day-month-year without zero padding, e.g. 30-6-2002, so they pass
// through zetTekst like user input.
QString datumTekst(int dag, int maand, int jaar)
{
    return QStringLiteral("%1-%2-%3").arg(dag).arg(maand).arg(jaar);
}

// Cases are built afresh on every call. beforePost_data and beforePost both call this, so a case's
// position in the list is its identity and must stay stable between the two calls.
QList<PostGeval> postGevallen()
{
    const QString grb = QStringLiteral("Grootboekrekeningen");
    const QString q = QStringLiteral("Nummer");
    QList<PostGeval> g;
    // Ledger accounts.
    g << PostGeval{"grb nummer 0", grb, true, {}, {{q, 0}}, QStringLiteral("Grootboek 0: Nummer mag niet 0 zijn; ")};
    // The preparation row with number 8000 makes this insert a duplicate of an existing key.
    g << PostGeval{"grb bestaat", grb, true, {{"Grootboekrekeningen.Nummer", 8000}}, {{q, 8000}},
                   QStringLiteral("Grootboek 8000: Record reeds aanwezig; ")};
    // A single typed credit of 0,01 is enough to block marking the account obsolete.
    g << PostGeval{"grb vervallen met mutatie", grb, true, {},
                   {{q, 1000}, {"Vervallen", true}, {"Credit03", QStringLiteral("0,01")}},
                   QStringLiteral("Grootboek 1000: Record mag niet vervallen; ")};
    // An opening balance and Saldo62 do not count as activity, so the obsolete account is
    // accepted.
    g << PostGeval{"grb vervallen met beginbalans", grb, true, {},
                   {{q, 1000}, {"Vervallen", true}, {"Beginbalans", QStringLiteral("50")}, {"Saldo62", QStringLiteral("3")}},
                   QString()};
    // Every missing reference is reported in one message, in the order the checks run, each ending
    // in "; ".
    g << PostGeval{"grb verwijzingen", grb, true, {},
                   {{q, 1000}, {"Kostensoort", 3}, {"BudgetKode", 2}, {"Resultaatgroep", 4}},
                   QStringLiteral("Grootboek 1000: Kostensoort niet aanwezig; Budgetkode niet aanwezig; "
                                  "Resultaatgroep niet aanwezig; ")};
    g << PostGeval{"grb verwijzingen aanwezig", grb, true,
                   {{"Kostensoorten.Nummer", 3}, {"Budgetten.Nummer", 2}, {"Resultaatgroepen.Nummer", 4}},
                   {{q, 1000}, {"Kostensoort", 3}, {"BudgetKode", 2}, {"Resultaatgroep", 4}}, QString()};
    // Day books.
    const QString dag = QStringLiteral("Dagboeken");
    // The limit of 255 is enforced only here, at post time. The column itself converts 300 without
    // complaint, as the schema test shows.
    g << PostGeval{"dag 300", dag, true, {}, {{q, 300}}, QStringLiteral("Dagboek 300: Nummer mag niet groter dan 255 zijn; ")};
    // The bank details differ from the accepted case below by a single character each, and each
    // difference adds its own reason to the one message.
    g << PostGeval{"dag rekeningen en bank", dag, true, {},
                   {{q, 5}, {"GrootboekTegen", 1100}, {"GrootboekOnbekend", 1200}, {"Rekeningnummer", QStringLiteral("123456780")},
                    {"IBAN", QStringLiteral("NL91ABNA0417164301")}, {"BIC", QStringLiteral("ABNANL2")}},
                   QStringLiteral("Dagboek 5: Tegenrekening niet aanwezig; Grootboekrekening onbekend niet aanwezig; "
                                  "Rekeningnummer voldoet niet aan elfproef; IBAN is ongeldig; BIC is ongeldig; ")};
    g << PostGeval{"dag geldig", dag, true, {{"Grootboekrekeningen.Nummer", 1100}},
                   {{q, 5}, {"GrootboekTegen", 1100}, {"Rekeningnummer", QStringLiteral("123456789")},
                    {"IBAN", QStringLiteral("NL91ABNA0417164300")}, {"BIC", QStringLiteral("ABNANL2A")}},
                   QString()};
    // Subtotals.
    const QString sub = QStringLiteral("Subtotalen");
    g << PostGeval{"sub bestaat", sub, true, {{"Subtotalen.Masker", QStringLiteral("1XX000")}},
                   {{"Masker", QStringLiteral("1XX000")}}, QStringLiteral("Subtotaal 1XX000: Record reeds aanwezig; ")};
    g << PostGeval{"sub vijf tekens", sub, true, {}, {{"Masker", QStringLiteral("1XX00")}},
                   QStringLiteral("Subtotaal 1XX00: Masker moet 6 posities zijn en mag alleen bestaan uit (0123456789X) ")};
    // A mask never typed reads as an empty one.
    g << PostGeval{"sub zonder masker", sub, true, {}, {{"Omschrijving", QStringLiteral("Totaal")}},
                   QStringLiteral("Subtotaal : Masker moet 6 posities zijn en mag alleen bestaan uit (0123456789X) ")};
    // A lower-case x is refused even though the key's uniqueness ignores case.
    g << PostGeval{"sub kleine x", sub, true, {}, {{"Masker", QStringLiteral("1xx000")}},
                   QStringLiteral("Subtotaal 1xx000: Masker moet 6 posities zijn en mag alleen bestaan uit (0123456789X) ")};
    // Budgets: the percentages must make exactly 100.
    const QString bud = QStringLiteral("Budgetten");
    Velden honderd{{q, 1}, {"Percentage01", QStringLiteral("100")}};
    g << PostGeval{"bud honderd", bud, true, {}, honderd, QString()};
    Velden dertien{{q, 1}};
    for (int p = 1; p <= 12; ++p)
        dertien << std::pair<QString, QVariant>(QStringLiteral("Percentage%1").arg(p, 2, 10, QLatin1Char('0')), QStringLiteral("7,69"));
    dertien << std::pair<QString, QVariant>(QStringLiteral("Percentage13"), QStringLiteral("7,72"));
    g << PostGeval{"bud dertien perioden", bud, true, {}, dertien, QString()};
    // 99,99 falls short of 100, so the post is refused.
    g << PostGeval{"bud 99,99", bud, true, {}, {{q, 1}, {"Percentage01", QStringLiteral("99,99")}},
                   QStringLiteral("Budget 1: Totaal percentages moet gelijk zijn aan 100 ")};
    // Summed exactly as stored: two hundredths-rounded halves of 50,004 make 100,00 but
    // the percentages make 100,008; three thirds of 33,333 and 33,334 make 100.
    g << PostGeval{"bud 50,004 twee keer", bud, true, {},
                   {{q, 1}, {"Percentage01", QStringLiteral("50,004")}, {"Percentage02", QStringLiteral("50,004")}},
                   QStringLiteral("Budget 1: Totaal percentages moet gelijk zijn aan 100 ")};
    // 33,333 + 33,333 + 33,334 is exactly 100, so the post is accepted.
    g << PostGeval{"bud derden", bud, true, {},
                   {{q, 1}, {"Percentage01", QStringLiteral("33,333")}, {"Percentage02", QStringLiteral("33,333")},
                    {"Percentage03", QStringLiteral("33,334")}},
                   QString()};
    // 110 and -10 also sum to 100, yet the post is refused with only the record prefix and no
    // reason text.
    g << PostGeval{"bud negatief", bud, true, {},
                   {{q, 1}, {"Percentage01", QStringLiteral("110")}, {"Percentage02", QStringLiteral("-10")}},
                   QStringLiteral("Budget 1: ")};
    // Cost types, cost centres, result groups.
    g << PostGeval{"kosts 21", QStringLiteral("Kostensoorten"), true, {}, {{q, 21}},
                   QStringLiteral("Kostensoort 21: Nummer mag niet groter dan 20 zijn; ")};
    // Cost centres accept a total of exactly 100 (60 + 40), despite the wording of the refusal
    // message.
    g << PostGeval{"kstp honderd", QStringLiteral("Kostenplaatsen"), true, {},
                   {{q, 7}, {"Percentage01", QStringLiteral("60")}, {"Percentage24", QStringLiteral("40")}}, QString()};
    // 60 + 40,01 = 100,01, which is over the limit.
    g << PostGeval{"kstp meer dan honderd", QStringLiteral("Kostenplaatsen"), true, {},
                   {{q, 7}, {"Percentage01", QStringLiteral("60")}, {"Percentage24", QStringLiteral("40,01")}},
                   QStringLiteral("Kostenplaats 7: Totaal percentages moet kleiner zijn dan 100 ")};
    // 50,004 twice is 100,008. This is refused here, in the same way as the budget case of the
    // same name.
    g << PostGeval{"kstp 50,004 twee keer", QStringLiteral("Kostenplaatsen"), true, {},
                   {{q, 7}, {"Percentage01", QStringLiteral("50,004")}, {"Percentage02", QStringLiteral("50,004")}},
                   QStringLiteral("Kostenplaats 7: Totaal percentages moet kleiner zijn dan 100 ")};
    g << PostGeval{"kstp derden", QStringLiteral("Kostenplaatsen"), true, {},
                   {{q, 7}, {"Percentage01", QStringLiteral("33,333")}, {"Percentage02", QStringLiteral("33,333")},
                    {"Percentage03", QStringLiteral("33,334")}},
                   QString()};
    g << PostGeval{"res 0", QStringLiteral("Resultaatgroepen"), true, {}, {{q, 0}},
                   QStringLiteral("Resultaatgroep 0: Nummer mag niet 0 zijn; ")};
    // Depreciation groups and the depreciation control record.
    const QString afsg = QStringLiteral("AfschrijvingGroepen");
    // Account 100 exists, but the costs account is 0 and the book-value account is not typed.
    // Those two are named in the message, and 150 with method 1 adds the percentage complaint.
    g << PostGeval{"afsg rekeningen en percentage", afsg, true, {{"Grootboekrekeningen.Nummer", 100}},
                   {{"Afschrijvingsgroep", 1}, {"GrootboekAfschrijving", 100}, {"GrootboekKosten", 0},
                    {"Methode", 1}, {"PercentageBedrag", QStringLiteral("150")}},
                   QStringLiteral("Afschrijvingsgroep 1: Niet alle grootboekrekeningen aanwezig; GrootboekKosten = 0, "
                                  "GrootboekBoekwaarde = 0; Percentage moet kleiner zijn 100; ")};
    // The two accounts come from the "+" split in the preparation. With method 5, 1500 is accepted
    // as an amount.
    g << PostGeval{"afsg bedrag methode 5", afsg, true,
                   {{"Grootboekrekeningen.Nummer", 100}, {"Grootboekrekeningen.+", 0}, {"Grootboekrekeningen.Nummer", 200}},
                   {{"Afschrijvingsgroep", 2}, {"GrootboekAfschrijving", 100}, {"GrootboekKosten", 200},
                    {"GrootboekBoekwaarde", 100}, {"Methode", 5}, {"PercentageBedrag", QStringLiteral("1500")}},
                   QString()};
    // With nothing typed but the group 0 and -1, all three accounts are reported as 0, followed by
    // the number and value complaints.
    g << PostGeval{"afsg negatief", afsg, true, {}, {{"Afschrijvingsgroep", 0}, {"PercentageBedrag", QStringLiteral("-1")}},
                   QStringLiteral("Afschrijvingsgroep 0: Niet alle grootboekrekeningen aanwezig; GrootboekAfschrijving = 0, "
                                  "GrootboekKosten = 0, GrootboekBoekwaarde = 0; Nummer mag niet 0 zijn; "
                                  "Percentage/Bedrag moet groter dan 0 zijn; ")};
    // This case edits the existing depreciation control row. One mask complaint covers both the
    // too-short "12" and the letters of "ABCDEF", and it has no "; " before the rounding
    // complaint.
    g << PostGeval{"afsc maskers", QStringLiteral("AfschrijvingControle"), false, {},
                   {{"Masker01", QStringLiteral("1XX000")}, {"Masker02", QStringLiteral("12")}, {"Masker03", QStringLiteral("ABCDEF")},
                    {"Afronding", QStringLiteral("-1")}},
                   QStringLiteral("Afschrijvingcontrolebestand: Maskers moeten 6 posities zijn en mogen alleen bestaan uit "
                                  "(0123456789X) Afronding moet groter dan nul zijn; ")};
    // The control record.
    const QString ctr = QStringLiteral("Controlebestand");
    // Period 2 begins on the very day period 1 ends (30-6-2002), and that counts as consecutive.
    g << PostGeval{"ctr twee perioden aansluitend", ctr, false, {},
                   {{"Maximumperiode", 2}, {"Einddatum01", datumTekst(30, 6, 2002)}, {"Begindatum02", datumTekst(30, 6, 2002)},
                    {"Einddatum02", datumTekst(31, 12, 2002)}, {"Begindatum61", datumTekst(1, 1, 2001)}},
                   QString()};
    // Starting period 2 on 29-6, a day before period 1 ends, breaks the sequence.
    g << PostGeval{"ctr overlap", ctr, false, {},
                   {{"Maximumperiode", 2}, {"Einddatum01", datumTekst(30, 6, 2002)}, {"Begindatum02", datumTekst(29, 6, 2002)},
                    {"Einddatum02", datumTekst(31, 12, 2002)}},
                   QStringLiteral("Controlebestand: Datums zijn niet opeenvolgend; ")};
    // These history cases change one date of the fixture's default control record and post it as
    // it stands.
    g << PostGeval{"ctr historie 63 na 62", ctr, false, {}, {{"Begindatum63", datumTekst(1, 1, 2001)}},
                   QStringLiteral("Controlebestand: Datums zijn niet opeenvolgend; ")};
    g << PostGeval{"ctr historie 64 overlapt 63", ctr, false, {}, {{"Einddatum64", datumTekst(30, 6, 1999)}}, QString()};
    // Every refused field adds its reason to a single message; the administration number is
    // reported under the client-number wording.
    g << PostGeval{"ctr bedragen en contact", ctr, false, {},
                   {{"AfboekingsbedragCrediteuren", QStringLiteral("-1")}, {"Administratienummer", -3},
                    {"AanmaningAdministratiekosten", QStringLiteral("-0,01")}, {"BTWSoortContactpersoonKode", 0},
                    {"BTWContactpersoonID", QStringLiteral("123456782b01")}, {"IncassantID", QStringLiteral("NL00ZZZ999999999999")}},
                   QStringLiteral("Controlebestand: Afboekingsbedrag moet groter dan nul zijn; Kliëntnummer moet groter dan "
                                  "nul zijn; Administratiekosten moet groter dan nul zijn; ID Contactpersoon is niet correct "
                                  "(123456789B01); IncassantID niet correct; ")};
    // The same identifier with sequence B00 instead of B01 is refused with the same message.
    g << PostGeval{"ctr contact volgnummer 00", ctr, false, {},
                   {{"BTWSoortContactpersoonKode", 0}, {"BTWContactpersoonID", QStringLiteral("123456782B00")}},
                   QStringLiteral("Controlebestand: ID Contactpersoon is niet correct (123456789B01); ")};
    g << PostGeval{"ctr contacten geldig", ctr, false, {},
                   {{"BTWSoortContactpersoonKode", 0}, {"BTWContactpersoonID", QStringLiteral("123456782B01")},
                    {"IncassantID", QStringLiteral("NL69ZZZ123456780000")}},
                   QString()};
    // With contact kind 1, a six-digit identifier is checked instead.
    g << PostGeval{"ctr intermediair", ctr, false, {},
                   {{"BTWSoortContactpersoonKode", 1}, {"BTWContactpersoonID", QStringLiteral("123457")}},
                   QStringLiteral("Controlebestand: ID Contactpersoon is niet correct (123456); ")};
    // Debtors and creditors.
    const QString deb = QStringLiteral("Debiteuren");
    // SaldoHuidig 12 blocks marking the debtor obsolete, and the bank account's failed check is
    // appended to the same message.
    g << PostGeval{"deb vervallen met saldo", deb, true, {},
                   {{q, 10}, {"Vervallen", true}, {"SaldoHuidig", QStringLiteral("12")}, {"Bankrekening", QStringLiteral("123456780")}},
                   QStringLiteral("Debiteur 10: Record mag niet vervallen; Bankrekening voldoet niet aan elfproef; ")};
    // An old invoice total does not block marking the debtor obsolete.
    g << PostGeval{"deb oud saldo telt niet", deb, true, {},
                   {{q, 10}, {"Vervallen", true}, {"TotaalFacturenOud", QStringLiteral("12")}}, QString()};
    // An IBAN with an embedded space is refused, and a current write-off total blocks marking the
    // creditor obsolete.
    g << PostGeval{"cre iban", QStringLiteral("Crediteuren"), true, {},
                   {{q, 3}, {"IBAN", QStringLiteral("NL91 ABNA0417164300")}, {"TotaalAfgeboektHuidig", QStringLiteral("1")},
                    {"Vervallen", true}},
                   QStringLiteral("Crediteur 3: Record mag niet vervallen; IBAN is ongeldig; ")};
    // The invoicing control record.
    const QString fctr = QStringLiteral("FactuurControlebestand");
    // The invoicing control messages have no record prefix. Two negative terms give the term
    // complaint only once, and an end date of 31-12-2001 is reported as lying before the start.
    g << PostGeval{"fctr termijnen", fctr, false, {},
                   {{"Betalingstermijn1", -1}, {"Betalingstermijn4", -2}, {"Einddatum", datumTekst(31, 12, 2001)}},
                   QStringLiteral("Begindatum ligt na einddatum; Betalingstermijn moet groter of gelijk aan nul zijn; ")};
    // Unlike 31-12-2001 above, an end date of 1-1-2002 is accepted.
    g << PostGeval{"fctr een dag", fctr, false, {}, {{"Einddatum", datumTekst(1, 1, 2002)}}, QString()};
    return g;
}

} // namespace

class TstStandJet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void beforePost_data();
    void beforePost();
    void maximumPeriodClearsLaterDates();
    void deleteRules();
    void dayBookDelete_data();
    void dayBookDelete();
    void newRelationNumber();
    void relocateAndCalcName();
    void typedGarbageClears();
    void recordAanwezigBindsTheValue();
    void controlRecordDefaults();
    void lookupQueries();
    void masker_data();
    void masker();
};

// PostGeval has no metatype declaration, so only its int index travels through the QTest data
// table.
void TstStandJet::beforePost_data()
{
    QTest::addColumn<int>("geval");
    const QList<PostGeval> g = postGevallen();
    for (int i = 0; i < g.size(); ++i)
        QTest::newRow(g[i].naam) << i;
}

// Each case gets its own fixture, so preparation rows and posted rows never leak between rows of
// the data table.
void TstStandJet::beforePost()
{
    QFETCH(int, geval);
    const PostGeval g = postGevallen().at(geval);
    TestBoekhouding fx;
    bereidVoor(fx, g.voorbereiding);
    // Every open table is refreshed, so reference checks during the post see the rows the
    // preparation put in with SQL.
    for (Tabel *t : StandJet().geopendeTabellen())
        t->ververs();
    Tabel &t = tabelVan(g.tabel);
    t.ververs();
    // The table is positioned on its first row, which is the row an edit case changes.
    t.first();
    // Created before the insert or edit, so every message raised from here to the post is
    // collected.
    MeldingScript meldingen;
    if (g.nieuw)
        t.insert();
    else
        t.edit();
    zetVelden(t, g.velden);
    const bool gepost = t.post();
    // An accepted case must raise no message at all, not just return true.
    if (g.melding.isEmpty()) {
        QCOMPARE(meldingen.meldingen(), QStringList());
        QVERIFY(gepost);
    } else {
        QVERIFY(!gepost);
        QCOMPARE(meldingen.meldingen(), QStringList{g.melding});
        QVERIFY(t.isBewerkend()); // the user's values stay to be corrected
    }
}

// Set the control record to 12 monthly periods of 2002, then shrink it to 4 periods in the same
// edit as an invalid date.
void TstStandJet::maximumPeriodClearsLaterDates()
{
    TestBoekhouding fx;
    Tabel &ctr = StandJet().TableACtr;
    ctr.edit();
    ctr.zet(QStringLiteral("Maximumperiode"), 12);
    for (int p = 1; p <= 12; ++p) {
        ctr.zet(QStringLiteral("Begindatum%1").arg(p, 2, 10, QLatin1Char('0')), QDate(2002, p, 1));
        // The end date is the first of the next month minus one day; for p = 2 that gives
        // 2002-02-28.
        ctr.zet(QStringLiteral("Einddatum%1").arg(p, 2, 10, QLatin1Char('0')), QDate(2002, p, 1).addMonths(1).addDays(-1));
    }
    QVERIFY(ctr.post());
    ctr.edit();
    ctr.zet(QStringLiteral("Maximumperiode"), 4);
    // The history period 61 would start after the end it already has, so this post is refused.
    ctr.zet(QStringLiteral("Begindatum61"), QDate(2002, 3, 1)); // after its own end: refused
    MeldingScript meldingen;
    QVERIFY(!ctr.post());
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Controlebestand: Datums zijn niet opeenvolgend; ")});
    // The dates of periods 5 to 14 were cleared as part of the post, refused or not.
    QVERIFY(ctr.isNull(QStringLiteral("Begindatum05")));
    QVERIFY(ctr.isNull(QStringLiteral("Einddatum12")));
    QVERIFY(!ctr.isNull(QStringLiteral("Einddatum04")));
    // With period 61 corrected, the same edit posts, and the file shows period 5's dates stayed
    // cleared.
    ctr.zet(QStringLiteral("Begindatum61"), QDate(2001, 1, 1));
    QVERIFY(ctr.post());
    QVERIFY(fx.waarde(QStringLiteral("SELECT Begindatum05 FROM Controlebestand")).isNull());
}

void TstStandJet::deleteRules()
{
    TestBoekhouding fx;
    // 1000: amounts; 1100: not obsolete; 1200: control account; 1300: day book contra;
    // 1400: posted mutation; 1500: open journal line; 1600: posted journal line only.
    fx.voegToe(QStringLiteral("Grootboekrekeningen"), {{"Nummer", 1000}, {"Vervallen", true}, {"Saldo66", QVariant::fromValue(Currency::fromUnits(1))}});
    fx.voegToe(QStringLiteral("Grootboekrekeningen"), {{"Nummer", 1100}});
    for (int n : {1200, 1300, 1400, 1500, 1600})
        fx.voegToe(QStringLiteral("Grootboekrekeningen"), {{"Nummer", n}, {"Vervallen", true}});
    // Naming account 1200 as a VAT account in the control record is what makes it a control
    // account.
    fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET GrootboekBTW07 = 1200"));
    fx.voegToe(QStringLiteral("Dagboeken"), {{"Nummer", 1}, {"GrootboekTegen", 1300}});
    fx.voegToe(QStringLiteral("Grootboekmutatie"), {{"Periode", 1}, {"Grootboekrekening", 1400}});
    // This journal line has no KodeVerwerkt, so it is open and keeps its contra account 1500.
    fx.voegToe(QStringLiteral("Journaal"), {{"Dagboek", 1}, {"SoortBoeking", QStringLiteral("G")}, {"Tegenrekening", 1500}});
    // A line marked 'P' names 1600 only through GrbDebCre, and does not block the deletion.
    fx.voegToe(QStringLiteral("Journaal"),
               {{"Dagboek", 1}, {"SoortBoeking", QStringLiteral("G")}, {"GrbDebCre", 1600}, {"KodeVerwerkt", QStringLiteral("P")}});
    // The table objects are refreshed, so the rows inserted with SQL are the ones locate finds.
    TabellenVernieuwen();
    MeldingScript meldingen;
    Tabel &grb = StandJet().TableAGrb;
    for (int n : {1000, 1100, 1200, 1300, 1400, 1500}) {
        QVERIFY(grb.locate(QStringLiteral("Nummer"), n));
        QVERIFY2(!grb.verwijder(), qPrintable(QString::number(n)));
    }
    // Each of the six refusals shows one message, and the first is the plain refusal text.
    QCOMPARE(meldingen.meldingen().size(), 6);
    QCOMPARE(meldingen.meldingen().constFirst(), QStringLiteral("Record mag niet verwijderd worden"));
    QVERIFY(grb.locate(QStringLiteral("Nummer"), 1600));
    QVERIFY(grb.verwijder());
    // Seven accounts were inserted and only 1600 was deleted, leaving 6.
    QCOMPARE(fx.aantal(QStringLiteral("Grootboekrekeningen")), 6);

    // Budgets in use, and a debtor with an invoice left.
    fx.voegToe(QStringLiteral("Budgetten"), {{"Nummer", 4}});
    fx.voegToe(QStringLiteral("Kostenplaatsen"), {{"Nummer", 1}, {"BudgetKode", 4}});
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 9}, {"Vervallen", true}});
    fx.voegToe(QStringLiteral("DebiteurenFacturen"), {{"Debiteurennummer", 9}, {"Factuur", 77}});
    TabellenVernieuwen();
    meldingen.wis();
    QVERIFY(!StandJet().TableABud.verwijder());
    QVERIFY(StandJet().TableADeb.locate(QStringLiteral("Nummer"), 9));
    QVERIFY(!StandJet().TableADeb.verwijder());
    // The budget refusal reports the row as in use elsewhere; the debtor with invoice 77 left gets
    // the plain refusal.
    QCOMPARE(meldingen.meldingen(), (QStringList{QStringLiteral("Dit record wordt nog gebruikt in andere bestanden"),
                                                 QStringLiteral("Record mag niet verwijderd worden")}));

    // A cost centre named in another centre's distribution stays.
    fx.voegToe(QStringLiteral("Kostenplaatsen"), {{"Nummer", 2}, {"Vervallen", true}});
    // Both centres 2 and 5 are obsolete, so obsolescence is not what separates them. Centre 2
    // stays only because centre 3 names it in Kostenplaats17.
    fx.voegToe(QStringLiteral("Kostenplaatsen"), {{"Nummer", 3}, {"Kostenplaats17", 2}});
    fx.voegToe(QStringLiteral("Kostenplaatsen"), {{"Nummer", 5}, {"Vervallen", true}});
    TabellenVernieuwen();
    Tabel &kstp = StandJet().TableAKstP;
    QVERIFY(kstp.locate(QStringLiteral("Nummer"), 2));
    QVERIFY(!kstp.verwijder());
    QVERIFY(kstp.locate(QStringLiteral("Nummer"), 5));
    QVERIFY(kstp.verwijder());
}

// A day book goes only when nothing names it any more: no control record, no
// depreciation run, no journal line still to be posted.
void TstStandJet::dayBookDelete_data()
{
    QTest::addColumn<QString>("voorbereiding");
    QTest::addColumn<QString>("melding");
    // Each refusal lists its reasons after this fixed prefix.
    const QString weigering = QStringLiteral("Record mag niet verwijderd worden; in gebruik bij: ");
    QTest::newRow("vrij") << QString() << QString();
    // Lines marked 'Z' or 'P' count as processed and do not hold the day book.
    QTest::newRow("alleen verwerkte regels")
        << QStringLiteral("INSERT INTO Journaal (Dagboek, SoortBoeking, KodeVerwerkt) VALUES (7, 'G', 'Z'), (7, 'G', 'P')")
        << QString();
    QTest::newRow("open regel") << QStringLiteral("INSERT INTO Journaal (Dagboek, SoortBoeking) VALUES (7, 'G')")
                                << weigering + QStringLiteral("niet verwerkte journaalregels");
    QTest::newRow("vaste journaalposten") << QStringLiteral("UPDATE Controlebestand SET VasteJnpDagboek = 7")
                                          << weigering + QStringLiteral("Dagboek vaste journaalposten");
    QTest::newRow("salarissen") << QStringLiteral("UPDATE Controlebestand SET DagboekSalarissen = 7")
                                << weigering + QStringLiteral("Dagboek integratie salarissen");
    QTest::newRow("import debiteuren") << QStringLiteral("UPDATE Controlebestand SET ImporterenDagboekD = 7")
                                       << weigering + QStringLiteral("Import: Dagboek debiteurenfacturen");
    QTest::newRow("import crediteuren") << QStringLiteral("UPDATE Controlebestand SET ImporterenDagboekC = 7")
                                        << weigering + QStringLiteral("Import: Dagboek crediteurenfacturen");
    // Two statements joined by "; " are split apart again in dayBookDelete. An empty KodeVerwerkt
    // counts as open, and both reasons appear in one message, separated by a comma.
    QTest::newRow("import memoriaal en open regel")
        << QStringLiteral("UPDATE Controlebestand SET ImporterenDagboekG = 7; "
                          "INSERT INTO Journaal (Dagboek, SoortBoeking, KodeVerwerkt) VALUES (7, 'D', '')")
        << weigering + QStringLiteral("Import: Dagboek memoriaal, niet verwerkte journaalregels");
    QTest::newRow("afschrijvingen") << QStringLiteral("UPDATE AfschrijvingControle SET Dagboeknummer = 7")
                                    << weigering + QStringLiteral("Afschrijvingen: Dagboek");
}

void TstStandJet::dayBookDelete()
{
    QFETCH(QString, voorbereiding);
    QFETCH(QString, melding);
    TestBoekhouding fx;
    fx.voegToe(QStringLiteral("Dagboeken"), {{"Nummer", 7}});
    // Empty parts are skipped, so the "vrij" case with no preparation runs no SQL.
    for (const QString &sql : voorbereiding.split(QStringLiteral("; "), Qt::SkipEmptyParts))
        fx.db().voerUit(sql);
    // The depreciation case updates this row, so exactly one must exist for its UPDATE to take
    // effect.
    QCOMPARE(fx.aantal(QStringLiteral("AfschrijvingControle")), 1);
    TabellenVernieuwen();
    MeldingScript meldingen;
    Tabel &dag = StandJet().TableADag;
    QVERIFY(dag.locate(QStringLiteral("Nummer"), 7));
    // The delete must succeed exactly when no message is expected, and the row count below
    // confirms whether the row really went.
    QCOMPARE(dag.verwijder(), melding.isEmpty());
    QCOMPARE(meldingen.meldingen(), melding.isEmpty() ? QStringList() : QStringList{melding});
    QCOMPARE(fx.aantal(QStringLiteral("Dagboeken")), melding.isEmpty() ? 0 : 1);
}

void TstStandJet::newRelationNumber()
{
    TestBoekhouding fx;
    Tabel &deb = StandJet().TableADeb;
    deb.insert();
    // With the second cursor closed, no number is proposed, while the yes/no default on the next
    // line is still filled in.
    QCOMPARE(deb.geheel(QStringLiteral("Nummer")), 0); // second cursor closed
    QCOMPARE(deb.jaNee(QStringLiteral("BTWBerekenen")), true);
    deb.cancel();
    StandQrp().TableKDeb.open();
    // With TableKDeb open and no debtors, the proposal is 1.
    deb.insert();
    QCOMPARE(deb.geheel(QStringLiteral("Nummer")), 1);
    deb.cancel();
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 999999}});
    // With 999999 present as the highest number, the proposal falls back to 0.
    deb.insert();
    QCOMPARE(deb.geheel(QStringLiteral("Nummer")), 0);
    deb.cancel();
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 12}});
    StandQrp().TableKCre.open();
    fx.voegToe(QStringLiteral("Crediteuren"), {{"Nummer", 41}});
    Tabel &cre = StandJet().TableACre;
    // With creditor 41 as the highest, the proposal is 41 + 1 = 42.
    cre.insert();
    QCOMPARE(cre.geheel(QStringLiteral("Nummer")), 42);
    cre.cancel();
    // The invoice debtor must exist while the second cursor is open.
    MeldingScript meldingen;
    deb.insert();
    deb.zet(QStringLiteral("Nummer"), 13);
    // Debtor 14 does not exist. Debtor 12, inserted above, is accepted on the retry without
    // leaving insert mode.
    deb.zet(QStringLiteral("Factuurdebiteur"), 14);
    QVERIFY(!deb.post());
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Debiteur 13: Factuurdebiteur niet aanwezig; ")});
    deb.zet(QStringLiteral("Factuurdebiteur"), 12);
    QVERIFY(deb.post());
}

void TstStandJet::relocateAndCalcName()
{
    TestBoekhouding fx;
    for (int n : {1000, 3000})
        fx.voegToe(QStringLiteral("Grootboekrekeningen"), {{"Nummer", n}});
    TabellenVernieuwen();
    Tabel &grb = StandJet().TableAGrb;
    // Appending from the last row puts 2000 in after 3000. After the post, the cursor stands on
    // 2000 at row 1, between 1000 and 3000.
    grb.last();
    grb.append();
    grb.zet(QStringLiteral("Nummer"), 2000);
    QVERIFY(grb.post());
    QCOMPARE(grb.rij(), 1);
    QCOMPARE(grb.geheel(QStringLiteral("Nummer")), 2000);

    Tabel &deb = StandJet().TableADeb;
    deb.insert();
    deb.zet(QStringLiteral("Nummer"), 5);
    // Surrounding and trailing blanks are stripped, and the three parts are joined in the order
    // name, initials, prefixes with single spaces. Empty initials drop out, as in "Bakker van".
    deb.zetTekst(QStringLiteral("Naam"), QStringLiteral(" Vries "));
    deb.zetTekst(QStringLiteral("Voorletters"), QStringLiteral("J.  "));
    deb.zetTekst(QStringLiteral("Voorvoegsels"), QStringLiteral("de"));
    QVERIFY(deb.post());
    QCOMPARE(deb.tekst(QStringLiteral("calcNaam")), QStringLiteral("Vries J. de"));
    QCOMPARE(BerekenCalcNaam(QStringLiteral("Bakker"), QString(), QStringLiteral("van")), QStringLiteral("Bakker van"));
}

void TstStandJet::typedGarbageClears()
{
    TestBoekhouding fx;
    MeldingScript meldingen;
    Tabel &kstp = StandJet().TableAKstP;
    kstp.insert();
    kstp.zet(QStringLiteral("Nummer"), 3);
    kstp.zet(QStringLiteral("BudgetKode"), 7);
    // Unparseable text makes zetTekst return false and leaves the field null, replacing the 7 set
    // before rather than keeping it. The post then succeeds with no message.
    QVERIFY(!kstp.zetTekst(QStringLiteral("BudgetKode"), QStringLiteral("abc")));
    QVERIFY(kstp.isNull(QStringLiteral("BudgetKode")));
    QVERIFY(kstp.post());
    QVERIFY(meldingen.meldingen().isEmpty());
    // A value above the column's maximum does not convert either.
    Tabel &fctr = StandFac().TableFCtr;
    fctr.edit();
    // 100 is above the term's maximum of 99, so the field is cleared in the same way as for
    // unparseable text.
    QVERIFY(!fctr.zetTekst(QStringLiteral("Betalingstermijn2"), QStringLiteral("100")));
    QVERIFY(fctr.isNull(QStringLiteral("Betalingstermijn2")));
    fctr.cancel();
}

void TstStandJet::recordAanwezigBindsTheValue()
{
    TestBoekhouding fx;
    fx.voegToe(QStringLiteral("Subtotalen"), {{"Masker", QStringLiteral("1XX000")}});
    // The value is matched ignoring case, so "1xx000" finds the row stored as 1XX000.
    QVERIFY(StandJet().RecordAanwezig(QStringLiteral("Subtotalen"), QStringLiteral("Masker"), QStringLiteral("1xx000")));
    // The quote-laden text is compared as an ordinary value and matches nothing.
    QVERIFY(!StandJet().RecordAanwezig(QStringLiteral("Subtotalen"), QStringLiteral("Masker"), QStringLiteral("' OR 1=1 --")));
    // A table name that holds more than a name is refused with an Exception.
    QVERIFY_THROWS_EXCEPTION(Exception, StandJet().RecordAanwezig(QStringLiteral("Subtotalen; DROP TABLE x"),
                                                                  QStringLiteral("Masker"), 1));
}

void TstStandJet::controlRecordDefaults()
{
    TestBoekhouding fx({true, false});
    // One log line is written per control record that gets filled: depreciation, accounts and
    // invoicing.
    ControlebestandenInitialiseren();
    QCOMPARE(fx.logboek(), (QStringList{QStringLiteral("Afschrijving Controlebestand geïnitialiseerd"),
                                        QStringLiteral("Controlebestand geïnitialiseerd"),
                                        QStringLiteral("Controlebestand Tollvane geïnitialiseerd")}));
    // The defaults are read back as text in one row: Begindatum66, Einddatum01, Maximumperiode and
    // PercentageBTW02, joined by '/'.
    QCOMPARE(fx.waarde(QStringLiteral("SELECT Begindatum66 || '/' || Einddatum01 || '/' || Maximumperiode || '/' || "
                                      "PercentageBTW02 FROM Controlebestand")).toString(),
             QStringLiteral("1996-01-01/2002-12-31/1/19.0"));
    QCOMPARE(fx.waarde(QStringLiteral("SELECT Afronding FROM AfschrijvingControle")).toLongLong(), 10000LL);
    // The two default payment terms add up to 38.
    QCOMPARE(fx.waarde(QStringLiteral("SELECT Betalingstermijn0 + Betalingstermijn2 FROM FactuurControlebestand")).toInt(), 38);
    // A second call finds all three records present and logs nothing more.
    ControlebestandenInitialiseren();
    QCOMPARE(fx.logboek().size(), 3);
    fx.db().voerUit(QStringLiteral("DELETE FROM FactuurControlebestand"));
    // The table object is refreshed so it sees the emptied invoicing table before the next call.
    StandFac().TableFCtr.ververs();
    ControlebestandenInitialiseren();
    // Only the invoicing control record is refilled, so exactly one log line is added, 3 + 1 = 4.
    QCOMPARE(fx.logboek().size(), 4);
    QCOMPARE(fx.logboek().constLast(), QStringLiteral("Controlebestand Tollvane geïnitialiseerd"));
}

void TstStandJet::lookupQueries()
{
    TestBoekhouding fx;
    fx.voegToe(QStringLiteral("Grootboekrekeningen"), {{"Nummer", 1}, {"Naam", QStringLiteral("bank")}});
    fx.voegToe(QStringLiteral("Grootboekrekeningen"), {{"Nummer", 2}, {"Naam", QStringLiteral("Afschrijving")}, {"Vervallen", true}});
    fx.voegToe(QStringLiteral("Grootboekrekeningen"), {{"Nummer", 3}, {"Naam", QStringLiteral("Auto")}});
    // A name with an accent sorts with its letter, not after the Z.
    fx.voegToe(QStringLiteral("Grootboekrekeningen"), {{"Nummer", 5}, {"Naam", QStringLiteral("Zegels")}});
    fx.voegToe(QStringLiteral("Grootboekrekeningen"), {{"Nummer", 6}, {"Naam", QStringLiteral("Énergie")}});
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 4}, {"Naam", QStringLiteral("Vries")}, {"Voorvoegsels", QStringLiteral("de")}});
    TDataQueryOpzoeken &q = DataQueryOpzoeken();
    q.VerversQuery(q.QueryGrbNummer);
    q.VerversQuery(q.QueryGrbNaam);
    q.VerversQuery(q.QueryDebNaam);
    // The number lookup lists all five accounts, while the name lookup leaves out obsolete account
    // 2 and lists only four.
    QCOMPARE(q.QueryGrbNummer.aantal(), 5);
    QCOMPARE(q.QueryGrbNaam.aantal(), 4);
    QStringList namen;
    for (q.QueryGrbNaam.first(); !q.QueryGrbNaam.eof(); q.QueryGrbNaam.next())
        namen << q.QueryGrbNaam.tekst(QStringLiteral("Naam"));
    // The order ignores case and accents: "bank" sits between "Auto" and "Énergie", and "Énergie"
    // comes before "Zegels".
    QCOMPARE(namen, (QStringList{QStringLiteral("Auto"), QStringLiteral("bank"), QStringLiteral("Énergie"),
                                 QStringLiteral("Zegels")}));
    // A debtor without initials shows as name plus prefix, and the calcNaam column is titled
    // "Naam".
    QCOMPARE(q.QueryDebNaam.tekst(QStringLiteral("calcNaam")), QStringLiteral("Vries de"));
    QCOMPARE(q.QueryDebNaam.headerData(q.QueryDebNaam.veldIndex(QStringLiteral("calcNaam")), Qt::Horizontal).toString(),
             QStringLiteral("Naam"));
    // A closed query stays closed when refreshed.
    q.QueryCreNaam.close();
    q.VerversQuery(q.QueryCreNaam);
    QVERIFY(!q.QueryCreNaam.isOpen());
}

// The one mask check of subtotals and depreciation groups, which the tabs also
// use when the field is left.
void TstStandJet::masker_data()
{
    QTest::addColumn<QString>("masker");
    QTest::addColumn<bool>("geldig");
    // Valid means exactly six characters, each a digit or an upper-case X.
    QTest::newRow("digits and X") << QStringLiteral("0080XX") << true;
    QTest::newRow("all X") << QStringLiteral("XXXXXX") << true;
    QTest::newRow("too short") << QStringLiteral("12XX") << false;
    QTest::newRow("too long") << QStringLiteral("0080XX0") << false;
    QTest::newRow("lower-case x") << QStringLiteral("0080xx") << false;
    QTest::newRow("other letter") << QStringLiteral("12345Y") << false;
    QTest::newRow("blank") << QStringLiteral("0080 X") << false;
    // An empty mask is invalid, which is why an untyped subtotal mask is refused at post.
    QTest::newRow("empty") << QString() << false;
}

void TstStandJet::masker()
{
    QFETCH(QString, masker);
    QFETCH(bool, geldig);
    QCOMPARE(MaskerGeldig(masker), geldig);
}

QTEST_GUILESS_MAIN(TstStandJet)
#include "tst_standjet.moc"
