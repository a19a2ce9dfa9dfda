/*
 * Tests Journaalverwerking::verwerk against a small bookkeeping database that Boeken builds: each
 * test writes journal lines, runs one batch (day book, period, booking date) and compares ledger
 * columns, mutation rows, invoices, relation totals, messages and the returned Uitkomst. Boeken
 * owns the TestBoekhouding fixture, a MeldingScript that collects messages and an Opnemer that
 * records progress statuses. Opnemer's bijStatus callback lets a test change the database, often
 * from a second Verbinding, when the run reports "Verwerken journaalregels", after the checks and
 * before the booking. Boeken's readers turn rows into strings, so a whole result is checked with
 * one QCOMPARE. Line numbers come from a counter in each Boeken, so a test's lines are numbered 1,
 * 2, 3 in the order written.
 */
#include "support/TestBoekhouding.h"
#include "common/Meldingen.h"
#include "common/Voortgang.h"
#include "journal/Journaalverwerking.h"
#include "platform/db/Schema.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

using Uitkomst = Journaalverwerking::Uitkomst;

// Parses a plain dotted decimal such as "121.00" or "0.009" into a Currency; every literal passed
// here in this file is written to parse.
Currency e(const char *bedrag)
{
    return Currency::parsePlain(QString::fromLatin1(bedrag)).value();
}

// Wraps the parsed amount in a QVariant so it can sit in the QVariantMap field lists that regel
// and QTest rows take.
QVariant b(const char *bedrag)
{
    return QVariant::fromValue(e(bedrag));
}

// Default booking date of every line and of every run; a run only finds lines whose booking date
// matches the date it is given, which is why the bank tests pass their own date to both.
const QDate Boekingsdatum(2024, 1, 31);
// Default reference date; the expectations show invoice dates and relation mutation dates taken
// from it (2024-01-15), not from the booking date.
const QDate Referentiedatum(2024, 1, 15);

// Records status texts and the last position; runs a callback when a status comes.
class Opnemer : public Voortgang {
public:
    // Appends before calling bijStatus, so a callback that inspects statussen already sees its own
    // status.
    void toonStatus(const QString &tekst) override
    {
        statussen << tekst;
        if (bijStatus)
            bijStatus(tekst);
    }
    // Only the latest pair is kept; logEnVoortgang expects {2, 2} after a two-line batch.
    void positie(int waarde, int maximum) override
    {
        laatste = {waarde, maximum};
    }
    QStringList statussen;
    // {-1, -1} means no position has been reported yet.
    std::pair<int, int> laatste{-1, -1};
    // Empty by default; toonStatus only calls it when a test has set it.
    std::function<void(const QString &)> bijStatus;
};

// A small bookkeeping: accounts, cost centres, day books of every kind, two
// debtors and two creditors, control accounts set, periods 1..12 in use.
class Boeken {
public:
    // Builds the fixture in an order where control settings come first and the accounts they name
    // follow within the same constructor, so a run sees both.
    Boeken()
    {
        // Collects "GrootboekBTW01 = 1500" to "GrootboekBTW10 = 1510": i = 3 pads to "03" through
        // arg(i, 2, 10, '0') and, being at most 5, maps to 1500.
        QStringList btw;
        for (int i = 1; i <= 10; ++i)
            btw << u"GrootboekBTW%1 = %2"_s.arg(i, 2, 10, QLatin1Char('0')).arg(i <= 5 ? 1500 : 1510);
        // Every account named in this update exists in the table below; batchcontroles later
        // overwrites single fields to make this fail.
        sql(u"UPDATE Controlebestand SET GrootboekVerschillen = 9990, GrootboekKapitaal = 900, GrootboekDebiteur = 1300, "
            "GrootboekDebiteurAfboeking = 4900, GrootboekCrediteur = 1600, GrootboekCrediteurAfboeking = 4910, "
            "Maximumperiode = 12, SupplementFacturen = 0, "_s
            + btw.join(u", "_s));
        // Accounts 4000 and 4100 have cost type 1, and the tests expect lines on them to need a
        // cost centre; 4100 and 8100 are condensed; 1520 and 8200 are obsolete and used to trigger
        // refusals and aborts.
        const QList<std::tuple<int, const char *, int, bool, bool>> rekeningen = {
            // number, name, cost type, condensed, obsolete
            {900, "Kapitaal", 0, false, false},         {1100, "Bank", 0, false, false},
            {1300, "Debiteuren", 0, false, false},      {1500, "BTW af te dragen", 0, false, false},
            {1510, "BTW voorbelasting", 0, false, false}, {1520, "BTW oud", 0, false, true},
            {1600, "Crediteuren", 0, false, false},     {4000, "Kosten", 1, false, false},
            {4100, "Kosten verdicht", 1, true, false},  {4900, "Afboeking debiteuren", 0, false, false},
            {4910, "Afboeking crediteuren", 0, false, false}, {7000, "Inkopen", 0, false, false},
            {8000, "Omzet", 0, false, false},           {8100, "Omzet verdicht", 0, true, false},
            {8200, "Omzet oud", 0, false, true},        {9990, "Verschillen", 0, false, false}};
        // The structured binding takes the tuple in the commented field order; the name is
        // converted from UTF-8 for the Naam column.
        for (const auto &[nummer, naam, kostensoort, verdichten, vervallen] : rekeningen)
            fx.voegToe(u"Grootboekrekeningen"_s, {{u"Nummer"_s, nummer}, {u"Naam"_s, QString::fromUtf8(naam)},
                                                  {u"Kostensoort"_s, kostensoort}, {u"Verdichten"_s, verdichten},
                                                  {u"Vervallen"_s, vervallen}});
        // One cost type, the one the cost-type column of 4000 and 4100 refers to.
        fx.voegToe(u"Kostensoorten"_s, {{u"Nummer"_s, 1}, {u"Naam"_s, u"Algemeen"_s}});
        // Cost centres 10, 20 and 30; 30 is obsolete, so a line naming it is refused as missing.
        for (int k : {10, 20, 30})
            fx.voegToe(u"Kostenplaatsen"_s, {{u"Nummer"_s, k}, {u"Naam"_s, u"Afdeling %1"_s.arg(k)}, {u"Vervallen"_s, k == 30}});
        // Day books 10 and 70 have fixed contra 1100, 60 and 70 keep foreign currency, and 80's
        // fixed contra 8200 is an obsolete account, which batchcontroles expects to be refused.
        const QList<std::tuple<int, int, int, bool>> dagboeken = {
            // number, kind, fixed contra, foreign currency
            {10, 2, 1100, false}, {20, 3, 0, false}, {30, 4, 0, false}, {40, 6, 0, false},
            {50, 5, 0, false},    {60, 6, 0, true},  {70, 2, 1100, true}, {80, 2, 8200, false}};
        for (const auto &[nummer, soort, tegen, valuta] : dagboeken) {
            // Non-foreign day books get no rate or currency description at all rather than a zero
            // rate.
            QVariantMap d{{u"Nummer"_s, nummer}, {u"Naam"_s, u"Dagboek %1"_s.arg(nummer)}, {u"Soort"_s, soort},
                          {u"GrootboekTegen"_s, tegen}, {u"VreemdeValuta"_s, valuta}};
            // Foreign day books convert at 1.5; the worked amounts in valuta and
            // valutaVasteTegenrekening depend on this rate.
            if (valuta) {
                d.insert(u"VreemdeValutaKoers"_s, 1.5);
                d.insert(u"VreemdeValutaOmschrijving"_s, u"USD"_s);
            }
            fx.voegToe(u"Dagboeken"_s, d);
        }
        // Debtors 100, 200 and 250; 250 is obsolete, so a line on it is refused as missing.
        for (int n : {100, 200, 250})
            fx.voegToe(u"Debiteuren"_s, {{u"Nummer"_s, n}, {u"Naam"_s, u"Debiteur %1"_s.arg(n)}, {u"Vervallen"_s, n == 250}});
        // Creditors 300 and 400, neither obsolete.
        for (int n : {300, 400})
            fx.voegToe(u"Crediteuren"_s, {{u"Nummer"_s, n}, {u"Naam"_s, u"Crediteur %1"_s.arg(n)}});
    }

    // Runs SQL on the fixture's connection, binding p to the positional ? markers in order.
    QSqlQuery sql(const QString &tekst, std::initializer_list<QVariant> p = {}) { return fx.db().voerUit(tekst, p); }

    // A journal line of day book 40, period 1, 31-01-2024, debit, with the next line
    // number; the fields given override. With `genormaliseerd` the national amounts
    // are filled as the checks would fill them, so checking changes nothing.
    void regel(QVariantMap velden, bool genormaliseerd = false)
    {
        // Defaults for a ledger line; ++m_regelnummer is pre-increment, so the first line gets
        // number 1 and the description "Regel 1", which later expectations quote.
        QVariantMap r{{u"Dagboek"_s, 40},
                      {u"Periode"_s, 1},
                      {u"Boekingsdatum"_s, Boekingsdatum},
                      {u"Regelnummer"_s, ++m_regelnummer},
                      {u"SoortBoeking"_s, u"G"_s},
                      {u"DebetCredit"_s, u"D"_s},
                      {u"Referentiedatum"_s, Referentiedatum},
                      {u"Omschrijving"_s, u"Regel %1"_s.arg(m_regelnummer)}};
        // Insert replaces a default with the caller's value, so any field, Dagboek and Regelnummer
        // included, can be overridden.
        for (auto it = velden.cbegin(); it != velden.cend(); ++it)
            r.insert(it.key(), it.value());
        // Copies each foreign amount into its national column; an absent source field gives an
        // invalid QVariant. afbrekenLaatGeenSporen needs this so checking rewrites nothing and the
        // before and after dumps can match.
        if (genormaliseerd) {
            r.insert(u"VreemdeValutaBedragN"_s, r.value(u"Bedrag"_s));
            r.insert(u"VreemdeValutaBTWBedragN"_s, r.value(u"BTWBedrag"_s));
            r.insert(u"VreemdeValutaAfboekingN"_s, r.value(u"Afboeking"_s));
            r.insert(u"VreemdeValutaBTWBedragTegenN"_s, r.value(u"BTWBedragTegenrekening"_s));
        }
        // Written through the fixture, not through Journaalverwerking, so the line is still open
        // (KodeVerwerkt empty).
        fx.voegToe(u"Journaal"_s, r);
    }

    // Writes an invoice row straight into the debtor or creditor invoice table without touching
    // relation totals or ledger accounts.
    void factuur(bool debiteur, int relatie, qint64 nummer, const char *bedrag, const char *betaald)
    {
        // Saldo is amount minus paid: "0.00" and "200.00" give -200.00, the advance voorschot
        // relies on.
        const Currency saldo = e(bedrag) - e(betaald);
        fx.voegToe(debiteur ? u"DebiteurenFacturen"_s : u"CrediteurenFacturen"_s,
                   {{debiteur ? u"Debiteurennummer"_s : u"Crediteurennummer"_s, relatie},
                    {u"Factuur"_s, nummer},
                    {u"Bedrag"_s, b(bedrag)},
                    {u"Betaald"_s, b(betaald)},
                    {u"Saldo"_s, QVariant::fromValue(saldo)}});
    }

    // A fresh Journaalverwerking per call, so no state from an earlier run is carried into the
    // next one; defaults are day book 40, period 1, Boekingsdatum.
    Uitkomst verwerk(int dagboek = 40, int periode = 1, const QDate &datum = Boekingsdatum)
    {
        Journaalverwerking run(fx.db(), &voortgang);
        const Uitkomst u = run.verwerk(dagboek, periode, datum);
        // Copied before the run object is destroyed so tests can compare the refusal or abort
        // reason afterwards.
        reden = run.reden();
        return u;
    }

    // Reads one value and converts it to Currency, so a column may be compared against e("...") or
    // Currency().
    Currency bedrag(const QString &tekst, std::initializer_list<QVariant> p = {})
    {
        return Currency::fromVariant(fx.waarde(tekst, p));
    }
    Currency rekening(int nummer, const QString &kolom)
    {
        // The column name is put into the SQL text as a quoted identifier because it cannot be
        // bound; only names written in the tests reach it.
        return bedrag(u"SELECT \"%1\" FROM Grootboekrekeningen WHERE Nummer = ?"_s.arg(kolom), {nummer});
    }
    Currency kostenplaats(int nummer, const QString &kolom)
    {
        return bedrag(u"SELECT \"%1\" FROM Kostenplaatsen WHERE Nummer = ?"_s.arg(kolom), {nummer});
    }
    // "Factuur:Kode:Bedrag" of the relation's mutations in the order written.
    QStringList relatiemutaties(bool debiteur, int relatie)
    {
        QStringList m;
        // ORDER BY rowid gives the order the run inserted the mutations.
        QSqlQuery q = sql(u"SELECT Factuur, Kode, Bedrag FROM %1 WHERE %2 = ? ORDER BY rowid"_s.arg(
                              debiteur ? u"DebiteurenMutaties"_s : u"CrediteurenMutaties"_s,
                              debiteur ? u"Debiteurennummer"_s : u"Crediteurennummer"_s),
                          {relatie});
        // Produces entries such as "7:2:98.00": invoice, code, amount.
        while (q.next())
            m << u"%1:%2:%3"_s.arg(q.value(0).toLongLong()).arg(q.value(1).toInt()).arg(Currency::fromVariant(q.value(2)).toPlain());
        return m;
    }
    // "Grootboekrekening/GrootboekTegen/DebetCredit/Bedrag/Kostenplaats/BTWKode" per ledger mutation.
    QStringList grootboekmutaties()
    {
        QStringList m;
        // Rows come back in insertion order, so the expected lists also fix the order in which the
        // run writes mutations.
        QSqlQuery q = sql(u"SELECT Grootboekrekening, GrootboekTegen, DebetCredit, Bedrag, Kostenplaats, BTWKode "
                          "FROM Grootboekmutatie ORDER BY rowid"_s);
        // Produces entries such as "4000/8000/D/100.00/10/7"; an empty cost centre or VAT code
        // shows as 0 through toLongLong and toInt.
        while (q.next())
            m << u"%1/%2/%3/%4/%5/%6"_s.arg(q.value(0).toLongLong())
                     .arg(q.value(1).toLongLong())
                     .arg(q.value(2).toString(), Currency::fromVariant(q.value(3)).toPlain())
                     .arg(q.value(4).toLongLong())
                     .arg(q.value(5).toInt());
        return m;
    }
    // Every row of every table the run may touch.
    QStringList dump()
    {
        QStringList rijen;
        // Covers every table a run writes in these tests, so comparing two dumps proves a run left
        // no trace.
        for (const char *tabel : {"Grootboekrekeningen", "Grootboekmutatie", "Kostenplaatsen", "Dagboeken", "Debiteuren",
                                  "DebiteurenFacturen", "DebiteurenMutaties", "Crediteuren", "CrediteurenFacturen",
                                  "CrediteurenMutaties", "Journaal"}) {
            // rowid is selected first, so a row that is deleted and re-inserted with the same
            // values still shows as changed.
            QSqlQuery q = sql(u"SELECT rowid, * FROM %1 ORDER BY rowid"_s.arg(QLatin1String(tabel)));
            while (q.next()) {
                QStringList w{QLatin1String(tabel)};
                for (int i = 0; i < q.record().count(); ++i)
                    w << (q.value(i).isNull() ? u"<null>"_s : q.value(i).toString());
                rijen << w.join(u'|');
            }
        }
        return rijen;
    }
    // Open lines are those with KodeVerwerkt null or empty; a posted line gets "Z", as
    // ledgerBedragen checks.
    int openRegels()
    {
        return fx.waarde(u"SELECT count(*) FROM Journaal WHERE KodeVerwerkt IS NULL OR KodeVerwerkt = ''"_s).toInt();
    }

    // Declared before fx, so it is constructed before the fixture and destroyed after it.
    MeldingScript meldingen;
    TestBoekhouding fx;
    Opnemer voortgang;
    // Filled by verwerk from the run's reden(); empty when the batch was posted.
    QString reden;

private:
    // Per-Boeken counter, so each test starts numbering its lines at 1.
    int m_regelnummer = 0;
};

} // namespace

// Each private slot is one test; a slot with a _data partner runs once per QTest row.
class TstJournaalverwerking : public QObject {
    Q_OBJECT
private slots:
    void ledgerBedragen_data();
    void ledgerBedragen();
    void mutatieVelden();
    void perioden_data();
    void perioden();
    void verdichten();
    void betalingZonderFactuur_data();
    void betalingZonderFactuur();
    void betalingMetAfboeking();
    void voorschot();
    void factuurdagboeken_data();
    void factuurdagboeken();
    void crediteurFactuurEnBetaling();
    void supplementfacturen_data();
    void supplementfacturen();
    void tweelingfactuur_data();
    void tweelingfactuur();
    void batchBuitenKalender();
    void valuta();
    void valutaverschilZonderGrootboekregel();
    void valutaVasteTegenrekening();
    void afbrekenLaatGeenSporen_data();
    void afbrekenLaatGeenSporen();
    void nooitTweemaal();
    void geweigerdeRegel_data();
    void geweigerdeRegel();
    void normalisatieLaatWijzigingElders();
    void batchcontroles_data();
    void batchcontroles();
    void logEnVoortgang();
};

// Each row gives the fields of one line, the expected account columns as "rekening/kolom/bedrag",
// the expected ledger mutations and the expected debit of cost centre 10.
void TstJournaalverwerking::ledgerBedragen_data()
{
    QTest::addColumn<QVariantMap>("velden");
    QTest::addColumn<QStringList>("verwacht"); // "rekening/kolom/bedrag"
    QTest::addColumn<QStringList>("mutaties");
    QTest::addColumn<Currency>("kostenplaats10");

    // A gross 121.00 with 21.00 VAT on both sides: 4000 is debited 121.00 - 21.00 = 100.00 and
    // 1510 21.00; contra 8000 is credited 100.00 and its VAT 21.00 goes to 1500. The VAT mutations
    // take the other side's main account as GrootboekTegen, and only the 4000 mutation carries
    // cost centre 10.
    QTest::newRow("btw en tegenrekening-btw")
        << QVariantMap{{u"GrbDebCre"_s, 4000}, {u"Bedrag"_s, b("121.00")}, {u"BTWGrootboek"_s, 1510},
                       {u"BTWKode"_s, 7}, {u"BTWBedrag"_s, b("21.00")}, {u"Tegenrekening"_s, 8000},
                       {u"BTWGrootboekTegenrekening"_s, 1500}, {u"BTWKodeTegenrekening"_s, 2},
                       {u"BTWBedragTegenrekening"_s, b("21.00")}, {u"Kostenplaats"_s, 10}}
        << QStringList{u"4000/Debet01/100.00"_s, u"1510/Debet01/21.00"_s, u"8000/Credit01/100.00"_s,
                       u"1500/Credit01/21.00"_s}
        << QStringList{u"4000/8000/D/100.00/10/7"_s, u"1510/8000/D/21.00/0/7"_s, u"8000/4000/C/100.00/0/2"_s,
                       u"1500/4000/C/21.00/0/2"_s}
        << e("100.00");
    // Contra 1100 has no VAT of its own, so it is debited the full 121.00 while 8000 is credited
    // the net 100.00; the 1100 mutation carries VAT code 0.
    QTest::newRow("omzet met btw tegen bank")
        << QVariantMap{{u"GrbDebCre"_s, 8000}, {u"DebetCredit"_s, u"C"_s}, {u"Bedrag"_s, b("121.00")},
                       {u"BTWGrootboek"_s, 1500}, {u"BTWKode"_s, 2}, {u"BTWBedrag"_s, b("21.00")},
                       {u"Tegenrekening"_s, 1100}}
        << QStringList{u"8000/Credit01/100.00"_s, u"1500/Credit01/21.00"_s, u"1100/Debet01/121.00"_s}
        << QStringList{u"8000/1100/C/100.00/0/2"_s, u"1500/1100/C/21.00/0/2"_s, u"1100/8000/D/121.00/0/0"_s}
        << Currency();
    // VAT 0.009 truncates to 0.00: 1500 reads 0.00, no VAT mutation is written, and 8000 and 1100
    // both move the full 50.00.
    QTest::newRow("btw-bedrag onder de drempel")
        << QVariantMap{{u"GrbDebCre"_s, 8000}, {u"DebetCredit"_s, u"C"_s}, {u"Bedrag"_s, b("50.00")},
                       {u"BTWGrootboek"_s, 1500}, {u"BTWBedrag"_s, b("0.009")}, {u"Tegenrekening"_s, 1100}}
        << QStringList{u"8000/Credit01/50.00"_s, u"1500/Credit01/0.00"_s, u"1100/Debet01/50.00"_s}
        << QStringList{u"8000/1100/C/50.00/0/0"_s, u"1100/8000/D/50.00/0/0"_s}
        << Currency();
}

// Posts one line and checks accounts, mutations and cost centre 10; every row is expected to pass
// without messages.
void TstJournaalverwerking::ledgerBedragen()
{
    QFETCH(QVariantMap, velden);
    QFETCH(QStringList, verwacht);
    QFETCH(QStringList, mutaties);
    QFETCH(Currency, kostenplaats10);
    Boeken bk;
    bk.regel(velden);
    QCOMPARE(bk.verwerk(), Uitkomst::Verwerkt);
    QVERIFY(bk.meldingen.meldingen().isEmpty());
    for (const QString &v : verwacht) {
        // Splits "4000/Debet01/100.00" into account, column and amount.
        const QStringList d = v.split(u'/');
        QCOMPARE(bk.rekening(d[0].toInt(), d[1]).toPlain(), d[2]);
    }
    QCOMPARE(bk.grootboekmutaties(), mutaties);
    // Rows without a cost centre expect Currency(), so the column must read zero there.
    QCOMPARE(bk.kostenplaats(10, u"Debet01"_s), kostenplaats10);
    // Only one journal line exists, so the single-value query reads that line's processed code.
    QCOMPARE(bk.fx.waarde(u"SELECT KodeVerwerkt FROM Journaal"_s).toString(), u"Z"_s);
}

// Every mutation carries the fields of its own line, the relation mutations too.
void TstJournaalverwerking::mutatieVelden()
{
    Boeken bk;
    bk.factuur(true, 100, 7, "100.00", "0.00");
    bk.regel({{u"GrbDebCre"_s, 8000}, {u"DebetCredit"_s, u"C"_s}, {u"Bedrag"_s, b("121.00")}, {u"BTWGrootboek"_s, 1500},
              {u"BTWBedrag"_s, b("21.00")}, {u"Tegenrekening"_s, 1100}, {u"Referentienummer"_s, 11},
              {u"Referentiedatum"_s, QDate(2024, 1, 11)}, {u"Omschrijving"_s, u"Eerste"_s}, {u"Documentnummer"_s, 5}});
    bk.regel({{u"SoortBoeking"_s, u"D"_s}, {u"GrbDebCre"_s, 100}, {u"DebetCredit"_s, u"C"_s}, {u"Bedrag"_s, b("98.00")},
              {u"Afboeking"_s, b("2.00")}, {u"Tegenrekening"_s, 1100}, {u"Referentienummer"_s, 7},
              {u"Referentiedatum"_s, QDate(2024, 1, 12)}, {u"Omschrijving"_s, u"Tweede"_s}});
    // The first line yields three mutations (8000, 1500, 1100) and the second four (1300, 1100,
    // 4900, 1300), as the expected list shows.
    QCOMPARE(bk.verwerk(), Uitkomst::Verwerkt);
    QStringList m;
    // Selects nine columns, matching the loop bound of 9 below.
    QSqlQuery q = bk.sql(u"SELECT Periode, Grootboekrekening, Dagboek, Boekingsdatum, Referentienummer, Referentiedatum, "
                         "Omschrijving, Documentnummer, ReedsGeprint FROM Grootboekmutatie ORDER BY rowid"_s);
    while (q.next()) {
        QStringList w;
        for (int i = 0; i < 9; ++i)
            w << q.value(i).toString();
        m << w.join(u' ');
    }
    // Documentnummer reads 0 on the second line, which never set it, and ReedsGeprint is 0 on
    // every mutation; each row takes its own line's reference number, date and description.
    QCOMPARE(m, (QStringList{u"1 8000 40 2024-01-31 11 2024-01-11 Eerste 5 0"_s, u"1 1500 40 2024-01-31 11 2024-01-11 Eerste 5 0"_s,
                             u"1 1100 40 2024-01-31 11 2024-01-11 Eerste 5 0"_s, u"1 1300 40 2024-01-31 7 2024-01-12 Tweede 0 0"_s,
                             u"1 1100 40 2024-01-31 7 2024-01-12 Tweede 0 0"_s, u"1 4900 40 2024-01-31 7 2024-01-12 Tweede 0 0"_s,
                             u"1 1300 40 2024-01-31 7 2024-01-12 Tweede 0 0"_s}));
    // Both debtor mutations (payment and write-off) carry the reference date 2024-01-12, day book
    // 40 and a null currency description, which coalesce shows as '-'.
    QCOMPARE(bk.fx.waarde(u"SELECT group_concat(Debiteurennummer || ' ' || Datum || ' ' || Dagboek || ' ' || Omschrijving "
                          "|| ' ' || Documentnummer || ' ' || VreemdeValutaBedrag || ' ' || "
                          "coalesce(VreemdeValutaOmschrijving, '-'), '|') FROM DebiteurenMutaties"_s)
                 .toString(),
             u"100 2024-01-12 40 Tweede 0 0 -|100 2024-01-12 40 Tweede 0 0 -"_s);
}

// Rows with empty columns expect the batch to be refused; the others name the columns of 1100 and
// 8000 that must receive 100.00.
void TstJournaalverwerking::perioden_data()
{
    QTest::addColumn<int>("periode");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("debetKolom");  // of 1100, debited 100,00
    QTest::addColumn<QString>("creditKolom"); // of 8000, credited 100,00
    QTest::addColumn<QString>("creditBedrag");

    // Period 0 books into Beginbalans, one signed column, so 8000's credit reads -100.00.
    QTest::newRow("beginbalans") << 0 << 12 << u"Beginbalans"_s << u"Beginbalans"_s << u"-100.00"_s;
    QTest::newRow("periode 1") << 1 << 12 << u"Debet01"_s << u"Credit01"_s << u"100.00"_s;
    QTest::newRow("periode 12") << 12 << 12 << u"Debet12"_s << u"Credit12"_s << u"100.00"_s;
    // Raising Maximumperiode to 14 makes period 14 acceptable with its own Debet14 and Credit14
    // columns.
    QTest::newRow("periode 14") << 14 << 14 << u"Debet14"_s << u"Credit14"_s << u"100.00"_s;
    // Periods 61 and 66 book into signed SaldoNN columns, so the credit side is negative as in
    // Beginbalans.
    QTest::newRow("historie 61") << 61 << 12 << u"Saldo61"_s << u"Saldo61"_s << u"-100.00"_s;
    QTest::newRow("historie 66") << 66 << 12 << u"Saldo66"_s << u"Saldo66"_s << u"-100.00"_s;
    // Refused here: 13 and 15 lie above the maximum, and 60 and 67 lie outside the range the 61
    // and 66 rows accept.
    QTest::newRow("boven maximum") << 13 << 12 << QString() << QString() << QString();
    QTest::newRow("periode 15") << 15 << 14 << QString() << QString() << QString();
    QTest::newRow("periode 60") << 60 << 12 << QString() << QString() << QString();
    QTest::newRow("periode 67") << 67 << 12 << QString() << QString() << QString();
}

// Sets the maximum period before writing the line, then checks either the refusal message or the
// booked columns.
void TstJournaalverwerking::perioden()
{
    QFETCH(int, periode);
    QFETCH(int, maximum);
    QFETCH(QString, debetKolom);
    QFETCH(QString, creditKolom);
    QFETCH(QString, creditBedrag);
    Boeken bk;
    bk.sql(u"UPDATE Controlebestand SET Maximumperiode = ?"_s, {maximum});
    bk.regel({{u"Periode"_s, periode}, {u"GrbDebCre"_s, 1100}, {u"Bedrag"_s, b("100.00")}, {u"Tegenrekening"_s, 8000}});
    // The run's period must equal the line's period or the line would not be in the batch.
    const Uitkomst u = bk.verwerk(40, periode);
    if (debetKolom.isEmpty()) {
        QCOMPARE(u, Uitkomst::Geweigerd);
        // A refused period gives a single batch message naming day book, period and date, and
        // nothing is written to the ledger.
        QCOMPARE(bk.meldingen.meldingen(),
                 QStringList{u"Journaal dagboek 40, periode %1, boekingsdatum 31-01-2024: Periode niet toegestaan; "_s.arg(periode)});
        QCOMPARE(bk.fx.aantal(u"Grootboekmutatie"_s), 0);
        return;
    }
    QCOMPARE(u, Uitkomst::Verwerkt);
    QCOMPARE(bk.rekening(1100, debetKolom).toPlain(), u"100.00"_s);
    QCOMPARE(bk.rekening(8000, creditKolom).toPlain(), creditBedrag);
    // Nothing else moved: the sum over every period column of both accounts is the booking.
    Currency som;
    QSqlQuery q = bk.sql(u"SELECT * FROM Grootboekrekeningen WHERE Nummer IN (1100, 8000)"_s);
    while (q.next()) {
        for (int i = 0; i < q.record().count(); ++i) {
            const QString n = q.record().fieldName(i);
            if (n == u"Beginbalans" || n.startsWith(u"Debet") || n.startsWith(u"Credit") || n.startsWith(u"Saldo"))
                som += Currency::fromVariant(q.value(i)).abs();
        }
    }
    QCOMPARE(som, e("200.00"));
    // One mutation per side, both stamped with the run's period.
    QCOMPARE(bk.fx.waarde(u"SELECT count(*) FROM Grootboekmutatie WHERE Periode = ?"_s, {periode}).toInt(), 2);
}

// Lines on condensed accounts are merged per account, side and cost centre; contra 1100 is not
// condensed.
void TstJournaalverwerking::verdichten()
{
    Boeken bk;
    // Three credits on 8100 of 10.00, 20.00 and 1.00 condense to one 31.00 row; the 5.00 debit
    // becomes its own row.
    bk.regel({{u"GrbDebCre"_s, 8100}, {u"DebetCredit"_s, u"C"_s}, {u"Bedrag"_s, b("10.00")}, {u"Tegenrekening"_s, 1100}});
    bk.regel({{u"GrbDebCre"_s, 8100}, {u"DebetCredit"_s, u"C"_s}, {u"Bedrag"_s, b("20.00")}, {u"Tegenrekening"_s, 1100}});
    bk.regel({{u"GrbDebCre"_s, 8100}, {u"DebetCredit"_s, u"D"_s}, {u"Bedrag"_s, b("5.00")}, {u"Tegenrekening"_s, 1100}});
    bk.regel({{u"GrbDebCre"_s, 8100}, {u"DebetCredit"_s, u"C"_s}, {u"Bedrag"_s, b("1.00")}, {u"Tegenrekening"_s, 1100}});
    // Lines on 4100 at cost centre 10 (7.00 + 9.00 = 16.00) and cost centre 20 (8.00) give two
    // rows.
    bk.regel({{u"GrbDebCre"_s, 4100}, {u"Bedrag"_s, b("7.00")}, {u"Kostenplaats"_s, 10}, {u"Tegenrekening"_s, 1100}});
    bk.regel({{u"GrbDebCre"_s, 4100}, {u"Bedrag"_s, b("8.00")}, {u"Kostenplaats"_s, 20}, {u"Tegenrekening"_s, 1100}});
    bk.regel({{u"GrbDebCre"_s, 4100}, {u"Bedrag"_s, b("9.00")}, {u"Kostenplaats"_s, 10}, {u"Tegenrekening"_s, 1100}});
    QCOMPARE(bk.verwerk(), Uitkomst::Verwerkt);

    // Lists one account's mutations as side, cost centre, reference number, amount, contra,
    // reference date, VAT code and description.
    const auto verdicht = [&bk](int rekening) {
        QStringList r;
        QSqlQuery q = bk.sql(u"SELECT DebetCredit, Kostenplaats, Referentienummer, Bedrag, GrootboekTegen, Referentiedatum, "
                             "BTWKode, Omschrijving FROM Grootboekmutatie WHERE Grootboekrekening = ? ORDER BY rowid"_s,
                             {rekening});
        while (q.next())
            r << u"%1 k%2 n%3 %4 t%5 %6 b%7 %8"_s.arg(q.value(0).toString())
                     .arg(q.value(1).toLongLong())
                     .arg(q.value(2).toLongLong())
                     .arg(Currency::fromVariant(q.value(3)).toPlain())
                     .arg(q.value(4).toLongLong())
                     .arg(q.value(5).toString())
                     .arg(q.value(6).toInt())
                     .arg(q.value(7).toString());
        return r;
    };
    // The reference number of a condensed row holds the count of merged lines (n3 for three
    // lines); its reference date is the booking date 2024-01-31 and its description is fixed.
    QCOMPARE(verdicht(8100), (QStringList{u"C k0 n3 31.00 t1100 2024-01-31 b0 Verdichte boekingen"_s,
                                          u"D k0 n1 5.00 t1100 2024-01-31 b0 Verdichte boekingen"_s}));
    QCOMPARE(verdicht(4100), (QStringList{u"D k10 n2 16.00 t1100 2024-01-31 b0 Verdichte boekingen"_s,
                                          u"D k20 n1 8.00 t1100 2024-01-31 b0 Verdichte boekingen"_s}));
    // Every line still produces its own 1100 mutation: seven lines, seven rows.
    QCOMPARE(bk.fx.waarde(u"SELECT count(*) FROM Grootboekmutatie WHERE Grootboekrekening = 1100"_s).toInt(), 7);
    QCOMPARE(bk.rekening(8100, u"Credit01"_s), e("31.00"));
    QCOMPARE(bk.kostenplaats(10, u"Debet01"_s), e("16.00"));

    // A line added to the batch later adds to the same condensed row.
    bk.regel({{u"GrbDebCre"_s, 8100}, {u"DebetCredit"_s, u"C"_s}, {u"Bedrag"_s, b("4.00")}, {u"Tegenrekening"_s, 1100}});
    // A second run over a new line updates the existing 8100 credit row: 31.00 + 4.00 = 35.00 and
    // the count goes from 3 to 4.
    QCOMPARE(bk.verwerk(), Uitkomst::Verwerkt);
    QCOMPARE(verdicht(8100), (QStringList{u"C k0 n4 35.00 t1100 2024-01-31 b0 Verdichte boekingen"_s,
                                          u"D k0 n1 5.00 t1100 2024-01-31 b0 Verdichte boekingen"_s}));
}

// Each row gives a payment amount and the expected invoices of debtor 100 as
// "Factuur:Betaald:Saldo" and its mutations.
void TstJournaalverwerking::betalingZonderFactuur_data()
{
    QTest::addColumn<QVariant>("betaling");
    QTest::addColumn<QStringList>("facturen"); // "Factuur:Betaald:Saldo" of debtor 100
    QTest::addColumn<QStringList>("mutaties");

    // 150.00 pays invoice 1 fully and 50.00 of invoice 2; invoice 2 was inserted first, so
    // invoices are settled by number, not by row order.
    QTest::newRow("150 over twee") << b("150.00") << QStringList{u"1:100.00:0.00"_s, u"2:50.00:50.00"_s}
                                   << QStringList{u"1:2:100.00"_s, u"2:2:50.00"_s};
    // 250.00 exceeds the 200.00 open: the last invoice gets its 100.00 and then a separate 50.00
    // mutation, leaving its saldo at -50.00.
    QTest::newRow("250: rest op de laatste")
        << b("250.00") << QStringList{u"1:100.00:0.00"_s, u"2:150.00:-50.00"_s}
        << QStringList{u"1:2:100.00"_s, u"2:2:100.00"_s, u"2:2:50.00"_s};
    // 80.00 covers part of invoice 1 only; invoice 2 gets no mutation at all.
    QTest::newRow("80 op de eerste") << b("80.00") << QStringList{u"1:80.00:20.00"_s, u"2:0.00:100.00"_s}
                                     << QStringList{u"1:2:80.00"_s};
}

// Debtor 200 also has an invoice numbered 1, so the allocation must stay within the line's own
// debtor.
void TstJournaalverwerking::betalingZonderFactuur()
{
    QFETCH(QVariant, betaling);
    QFETCH(QStringList, facturen);
    QFETCH(QStringList, mutaties);
    Boeken bk;
    bk.factuur(true, 100, 2, "100.00", "0.00");
    bk.factuur(true, 100, 1, "100.00", "0.00");
    bk.factuur(true, 200, 1, "100.00", "0.00");
    // No Referentienummer, so the payment is spread over the debtor's open invoices.
    bk.regel({{u"Dagboek"_s, 10}, {u"SoortBoeking"_s, u"D"_s}, {u"GrbDebCre"_s, 100}, {u"DebetCredit"_s, u"C"_s},
              {u"Bedrag"_s, betaling}, {u"Tegenrekening"_s, 1100}});
    QCOMPARE(bk.verwerk(10), Uitkomst::Verwerkt);

    QStringList f;
    QSqlQuery q = bk.sql(u"SELECT Factuur, Betaald, Saldo FROM DebiteurenFacturen WHERE Debiteurennummer = 100 ORDER BY Factuur"_s);
    while (q.next())
        f << u"%1:%2:%3"_s.arg(q.value(0).toLongLong())
                 .arg(Currency::fromVariant(q.value(1)).toPlain(), Currency::fromVariant(q.value(2)).toPlain());
    QCOMPARE(f, facturen);
    QCOMPARE(bk.relatiemutaties(true, 100), mutaties);
    const Currency t = Currency::fromVariant(betaling);
    // The expectations assume the debtor's totals start at zero: after one payment
    // TotaalBetaaldHuidig is the payment and SaldoHuidig its negative.
    QCOMPARE(bk.bedrag(u"SELECT TotaalBetaaldHuidig FROM Debiteuren WHERE Nummer = 100"_s), t);
    QCOMPARE(bk.bedrag(u"SELECT SaldoHuidig FROM Debiteuren WHERE Nummer = 100"_s), -t);
    QCOMPARE(bk.rekening(1300, u"Credit01"_s), t);
    QCOMPARE(bk.rekening(1100, u"Debet01"_s), t);
    // The other debtor's invoice of the same number is left alone.
    QCOMPARE(bk.bedrag(u"SELECT Saldo FROM DebiteurenFacturen WHERE Debiteurennummer = 200"_s), e("100.00"));
}

// A 98.00 payment with a 2.00 write-off settles invoice 7 of 100.00 exactly.
void TstJournaalverwerking::betalingMetAfboeking()
{
    Boeken bk;
    bk.factuur(true, 100, 7, "100.00", "0.00");
    bk.factuur(true, 200, 7, "100.00", "0.00");
    bk.regel({{u"Dagboek"_s, 10}, {u"SoortBoeking"_s, u"D"_s}, {u"GrbDebCre"_s, 100}, {u"DebetCredit"_s, u"C"_s},
              {u"Bedrag"_s, b("98.00")}, {u"Afboeking"_s, b("2.00")}, {u"Referentienummer"_s, 7},
              {u"Tegenrekening"_s, 1100}});
    QCOMPARE(bk.verwerk(10), Uitkomst::Verwerkt);

    QSqlQuery q = bk.sql(u"SELECT Betaald, Saldo, Afgeboekt FROM DebiteurenFacturen WHERE Debiteurennummer = 100"_s);
    QVERIFY(q.next());
    // Betaald includes the write-off (98.00 + 2.00 = 100.00), Saldo falls to zero and Afgeboekt
    // holds the 2.00.
    QCOMPARE(Currency::fromVariant(q.value(0)), e("100.00"));
    QCOMPARE(Currency::fromVariant(q.value(1)), Currency());
    QCOMPARE(Currency::fromVariant(q.value(2)), e("2.00"));
    QCOMPARE(bk.bedrag(u"SELECT Saldo FROM DebiteurenFacturen WHERE Debiteurennummer = 200"_s), e("100.00"));
    // The payment is written with code 2 and the write-off with code 3, both on invoice 7.
    QCOMPARE(bk.relatiemutaties(true, 100), (QStringList{u"7:2:98.00"_s, u"7:3:2.00"_s}));
    // The payment mutation takes the reference date 2024-01-15, the line's day book and the
    // default description, not the booking date.
    QCOMPARE(bk.fx.waarde(u"SELECT Datum || '/' || Dagboek || '/' || Omschrijving FROM DebiteurenMutaties WHERE Kode = 2"_s)
                 .toString(),
             u"2024-01-15/10/Regel 1"_s);
    QCOMPARE(bk.bedrag(u"SELECT TotaalBetaaldHuidig FROM Debiteuren WHERE Nummer = 100"_s), e("100.00"));
    QCOMPARE(bk.bedrag(u"SELECT TotaalAfgeboektHuidig FROM Debiteuren WHERE Nummer = 100"_s), e("2.00"));
    QCOMPARE(bk.bedrag(u"SELECT SaldoHuidig FROM Debiteuren WHERE Nummer = 100"_s), e("-100.00"));
    // The control account 1300 is credited the full 100.00, while the bank gets the 98.00 and the
    // write-off account 4900 set in Controlebestand gets 2.00.
    QCOMPARE(bk.rekening(1300, u"Credit01"_s), e("100.00"));
    QCOMPARE(bk.rekening(1100, u"Debet01"_s), e("98.00"));
    QCOMPARE(bk.rekening(4900, u"Debet01"_s), e("2.00"));
    // The write-off is booked as its own debit on 4900 against 1100 plus a matching credit on
    // 1300.
    QCOMPARE(bk.grootboekmutaties(), (QStringList{u"1300/1100/C/98.00/0/0"_s, u"1100/1300/D/98.00/0/0"_s,
                                                  u"4900/1100/D/2.00/0/0"_s, u"1300/1100/C/2.00/0/0"_s}));
}

// An advance is held as a debtor invoice with amount zero and a negative saldo.
void TstJournaalverwerking::voorschot()
{
    Boeken bk;
    // Debtor 100 paid 200,00 in advance; the sales invoice takes it.
    bk.factuur(true, 100, 99000100, "0.00", "200.00");
    // Day book 20 creates invoice 5001 of 500.00 from the line's reference number.
    bk.regel({{u"Dagboek"_s, 20}, {u"SoortBoeking"_s, u"D"_s}, {u"GrbDebCre"_s, 100}, {u"Bedrag"_s, b("500.00")},
              {u"Referentienummer"_s, 5001}, {u"Tegenrekening"_s, 8000}});
    QCOMPARE(bk.verwerk(20), Uitkomst::Verwerkt);
    QSqlQuery q = bk.sql(u"SELECT Bedrag, Betaald, Saldo, Factuurdatum, Periode, Omschrijving FROM DebiteurenFacturen "
                         "WHERE Debiteurennummer = 100 AND Factuur = 5001"_s);
    QVERIFY(q.next());
    // The new invoice takes the whole advance: Betaald 200.00 and Saldo 500.00 - 200.00 = 300.00.
    QCOMPARE(Currency::fromVariant(q.value(0)), e("500.00"));
    QCOMPARE(Currency::fromVariant(q.value(1)), e("200.00"));
    QCOMPARE(Currency::fromVariant(q.value(2)), e("300.00"));
    QCOMPARE(q.value(3).toString(), u"2024-01-15"_s);
    QCOMPARE(q.value(4).toInt(), 1);
    QCOMPARE(q.value(5).toString(), u"Regel 1"_s);
    // The advance row is emptied: both its saldo and its paid amount go back to zero.
    QCOMPARE(bk.bedrag(u"SELECT Saldo FROM DebiteurenFacturen WHERE Factuur = 99000100"_s), Currency());
    QCOMPARE(bk.bedrag(u"SELECT Betaald FROM DebiteurenFacturen WHERE Factuur = 99000100"_s), Currency());
    // Code 1 records the invoice, then two code 5 rows move 200.00 from the advance to 5001.
    QCOMPARE(bk.relatiemutaties(true, 100), (QStringList{u"5001:1:500.00"_s, u"99000100:5:200.00"_s, u"5001:5:200.00"_s}));
    QCOMPARE(bk.bedrag(u"SELECT TotaalFacturenHuidig FROM Debiteuren WHERE Nummer = 100"_s), e("500.00"));
    // The transfer leaves the debtor's balance at the invoice amount of 500.00.
    QCOMPARE(bk.bedrag(u"SELECT SaldoHuidig FROM Debiteuren WHERE Nummer = 100"_s), e("500.00"));
    QCOMPARE(bk.rekening(1300, u"Debet01"_s), e("500.00"));
    QCOMPARE(bk.rekening(8000, u"Credit01"_s), e("500.00"));

    // Debtor 200 has no invoices: a payment without a number creates his advance
    // invoice, and a second payment naming it adds to it within the same batch.
    const QDate bank(2024, 1, 20);
    // A payment with no reference number for a debtor without invoices goes to a new advance
    // invoice.
    bk.regel({{u"Dagboek"_s, 10}, {u"Boekingsdatum"_s, bank}, {u"SoortBoeking"_s, u"D"_s}, {u"GrbDebCre"_s, 200},
              {u"DebetCredit"_s, u"C"_s}, {u"Bedrag"_s, b("75.00")}, {u"Tegenrekening"_s, 1100}});
    bk.regel({{u"Dagboek"_s, 10}, {u"Boekingsdatum"_s, bank}, {u"SoortBoeking"_s, u"D"_s}, {u"GrbDebCre"_s, 200},
              {u"DebetCredit"_s, u"C"_s}, {u"Bedrag"_s, b("25.00")}, {u"Referentienummer"_s, 99000200},
              {u"Tegenrekening"_s, 1100}});
    // Day book 10 has fixed contra 1100; the run date must match the lines' booking date
    // 2024-01-20.
    QCOMPARE(bk.verwerk(10, 1, bank), Uitkomst::Verwerkt);
    q = bk.sql(u"SELECT Factuurdatum, Betaald, Saldo, Periode, Omschrijving FROM DebiteurenFacturen WHERE Debiteurennummer = 200"_s);
    QVERIFY(q.next());
    // The advance invoice takes the reference date, and Omschrijving "Regel 2" shows the row
    // carries the later line's description.
    QCOMPARE(q.value(0).toString(), u"2024-01-15"_s);
    QCOMPARE(Currency::fromVariant(q.value(1)), e("100.00"));
    QCOMPARE(Currency::fromVariant(q.value(2)), e("-100.00"));
    QCOMPARE(q.value(3).toInt(), 1);
    QCOMPARE(q.value(4).toString(), u"Regel 2"_s);
    // Only one invoice row exists: the second line, naming 99000200, added to the row the first
    // line created within the same batch.
    QVERIFY(!q.next());
    // Both payments are code 5 mutations on the advance, with negative amounts.
    QCOMPARE(bk.relatiemutaties(true, 200), (QStringList{u"99000200:5:-75.00"_s, u"99000200:5:-25.00"_s}));
    QCOMPARE(bk.bedrag(u"SELECT SaldoHuidig FROM Debiteuren WHERE Nummer = 200"_s), e("-100.00"));
}

// Each row runs one 50.00 invoice line for 6001 against debtor 100, who holds a 30.00 advance.
void TstJournaalverwerking::factuurdagboeken_data()
{
    QTest::addColumn<int>("dagboek");
    QTest::addColumn<QString>("zijde");
    QTest::addColumn<QString>("factuur");   // "Bedrag:Saldo" of invoice 6001
    QTest::addColumn<QStringList>("totalen"); // "Kolom:bedrag" of debtor 100
    QTest::addColumn<QStringList>("mutaties");

    // A sales invoice takes the 30.00 advance; Saldo + Betaald reads the full 50.00, and the
    // previous-year total stays zero.
    QTest::newRow("verkoopfactuur") << 20 << u"D"_s << u"50.00:50.00"_s
                                    << QStringList{u"TotaalFacturenHuidig:50.00"_s, u"SaldoHuidig:50.00"_s,
                                                   u"TotaalFacturenVorig:0.00"_s}
                                    << QStringList{u"6001:1:50.00"_s, u"99000100:5:30.00"_s, u"6001:5:30.00"_s};
    // A credit note lowers the totals and takes nothing from the advance.
    QTest::newRow("creditnota") << 20 << u"C"_s << u"-50.00:-50.00"_s
                                << QStringList{u"TotaalFacturenHuidig:-50.00"_s, u"SaldoHuidig:-50.00"_s}
                                << QStringList{u"6001:1:-50.00"_s};
    // Day book 50 posts into the Vorig totals and leaves the Huidig ones at zero, yet still takes
    // the advance.
    QTest::newRow("beginbalans") << 50 << u"D"_s << u"50.00:50.00"_s
                                 << QStringList{u"TotaalFacturenVorig:50.00"_s, u"SaldoVorig:50.00"_s,
                                                u"TotaalFacturenHuidig:0.00"_s, u"SaldoHuidig:0.00"_s}
                                 << QStringList{u"6001:1:50.00"_s, u"99000100:5:30.00"_s, u"6001:5:30.00"_s};
}

// Debtor totals are read by column name, one "Kolom:bedrag" entry at a time.
void TstJournaalverwerking::factuurdagboeken()
{
    QFETCH(int, dagboek);
    QFETCH(QString, zijde);
    QFETCH(QString, factuur);
    QFETCH(QStringList, totalen);
    QFETCH(QStringList, mutaties);
    Boeken bk;
    bk.factuur(true, 100, 99000100, "0.00", "30.00");
    bk.regel({{u"Dagboek"_s, dagboek}, {u"SoortBoeking"_s, u"D"_s}, {u"GrbDebCre"_s, 100}, {u"DebetCredit"_s, zijde},
              {u"Bedrag"_s, b("50.00")}, {u"Referentienummer"_s, 6001}, {u"Tegenrekening"_s, 8000}});
    QCOMPARE(bk.verwerk(dagboek), Uitkomst::Verwerkt);
    // Saldo + Betaald gives back the invoice amount however much of the advance was applied.
    QSqlQuery q = bk.sql(u"SELECT Bedrag, Saldo + Betaald FROM DebiteurenFacturen WHERE Factuur = 6001"_s);
    QVERIFY(q.next());
    QCOMPARE(Currency::fromVariant(q.value(0)).toPlain() + u':' + Currency::fromVariant(q.value(1)).toPlain(), factuur);
    for (const QString &t : totalen) {
        const QStringList d = t.split(u':');
        QCOMPARE(bk.bedrag(u"SELECT %1 FROM Debiteuren WHERE Nummer = 100"_s.arg(d[0])).toPlain(), d[1]);
    }
    QCOMPARE(bk.relatiemutaties(true, 100), mutaties);
}

// A creditor invoice and its payment in two runs, checking that the creditor side mirrors the
// debtor side.
void TstJournaalverwerking::crediteurFactuurEnBetaling()
{
    Boeken bk;
    // 242.00 gross with contra VAT 42.00: 7000 is debited 200.00 net and 1510 42.00, while control
    // account 1600 is credited the gross amount.
    bk.regel({{u"Dagboek"_s, 30}, {u"SoortBoeking"_s, u"C"_s}, {u"GrbDebCre"_s, 300}, {u"DebetCredit"_s, u"C"_s},
              {u"Bedrag"_s, b("242.00")}, {u"Referentienummer"_s, 700}, {u"Tegenrekening"_s, 7000},
              {u"BTWGrootboekTegenrekening"_s, 1510}, {u"BTWKodeTegenrekening"_s, 7},
              {u"BTWBedragTegenrekening"_s, b("42.00")}});
    QCOMPARE(bk.verwerk(30), Uitkomst::Verwerkt);
    QCOMPARE(bk.rekening(1600, u"Credit01"_s), e("242.00"));
    QCOMPARE(bk.rekening(7000, u"Debet01"_s), e("200.00"));
    QCOMPARE(bk.rekening(1510, u"Debet01"_s), e("42.00"));
    QCOMPARE(bk.bedrag(u"SELECT TotaalFacturenHuidig FROM Crediteuren WHERE Nummer = 300"_s), e("242.00"));
    QCOMPARE(bk.bedrag(u"SELECT Saldo FROM CrediteurenFacturen WHERE Crediteurennummer = 300 AND Factuur = 700"_s),
             e("242.00"));

    const QDate bank(2024, 1, 25);
    // Paying 240.00 with a 2.00 write-off settles the 242.00 invoice.
    bk.regel({{u"Dagboek"_s, 10}, {u"Boekingsdatum"_s, bank}, {u"SoortBoeking"_s, u"C"_s}, {u"GrbDebCre"_s, 300},
              {u"DebetCredit"_s, u"D"_s}, {u"Bedrag"_s, b("240.00")}, {u"Afboeking"_s, b("2.00")},
              {u"Referentienummer"_s, 700}, {u"Tegenrekening"_s, 1100}});
    QCOMPARE(bk.verwerk(10, 1, bank), Uitkomst::Verwerkt);
    QSqlQuery q = bk.sql(u"SELECT Betaald, Saldo, Afgeboekt FROM CrediteurenFacturen WHERE Factuur = 700"_s);
    QVERIFY(q.next());
    QCOMPARE(Currency::fromVariant(q.value(0)), e("242.00"));
    QCOMPARE(Currency::fromVariant(q.value(1)), Currency());
    QCOMPARE(Currency::fromVariant(q.value(2)), e("2.00"));
    // The creditor gets code 1 for the invoice, 2 for the payment and 3 for the write-off.
    QCOMPARE(bk.relatiemutaties(false, 300), (QStringList{u"700:1:242.00"_s, u"700:2:240.00"_s, u"700:3:2.00"_s}));
    QCOMPARE(bk.bedrag(u"SELECT TotaalBetaaldHuidig FROM Crediteuren WHERE Nummer = 300"_s), e("242.00"));
    QCOMPARE(bk.bedrag(u"SELECT SaldoHuidig FROM Crediteuren WHERE Nummer = 300"_s), Currency());
    QCOMPARE(bk.bedrag(u"SELECT TotaalAfgeboektHuidig FROM Crediteuren WHERE Nummer = 300"_s), e("2.00"));
    QCOMPARE(bk.rekening(1600, u"Debet01"_s), e("242.00"));
    QCOMPARE(bk.rekening(1100, u"Credit01"_s), e("240.00"));
    // The creditor write-off account 4910 is credited, the opposite side of the debtor write-off
    // on 4900.
    QCOMPARE(bk.rekening(4910, u"Credit01"_s), e("2.00"));
}

// Each row sets SupplementFacturen, the invoice number used by debtor 100 and the expected
// invoices afterwards.
void TstJournaalverwerking::supplementfacturen_data()
{
    QTest::addColumn<bool>("supplement");
    QTest::addColumn<qint64>("nummer");
    QTest::addColumn<QStringList>("facturen"); // "Debiteur:Factuur:Bedrag", every invoice
    QTest::addColumn<QString>("melding");

    // With supplementing, the debtor's own invoice 7 grows from 100.00 to 150.00.
    QTest::newRow("eigen factuur aangevuld") << true << qint64(7)
                                             << QStringList{u"100:7:150.00"_s, u"200:8:100.00"_s} << QString();
    // Invoice 8 belongs to debtor 200; with supplementing, debtor 100 gets a new invoice 8 of
    // 50.00 and debtor 200's is left as it was.
    QTest::newRow("nummer van een ander: nieuwe factuur")
        << true << qint64(8) << QStringList{u"100:7:100.00"_s, u"100:8:50.00"_s, u"200:8:100.00"_s} << QString();
    // Without supplementing, the existing number 8 of another debtor already refuses the line.
    QTest::newRow("zonder supplement geweigerd") << false << qint64(8)
                                                 << QStringList{u"100:7:100.00"_s, u"200:8:100.00"_s}
                                                 << u"Regel 1: Factuur reeds aanwezig; "_s;
}

// The setting is written before the run reads Controlebestand.
void TstJournaalverwerking::supplementfacturen()
{
    QFETCH(bool, supplement);
    QFETCH(qint64, nummer);
    QFETCH(QStringList, facturen);
    QFETCH(QString, melding);
    Boeken bk;
    bk.sql(u"UPDATE Controlebestand SET SupplementFacturen = ?"_s, {supplement});
    bk.factuur(true, 100, 7, "100.00", "0.00");
    bk.factuur(true, 200, 8, "100.00", "0.00");
    bk.regel({{u"Dagboek"_s, 20}, {u"SoortBoeking"_s, u"D"_s}, {u"GrbDebCre"_s, 100}, {u"Bedrag"_s, b("50.00")},
              {u"Referentienummer"_s, nummer}, {u"Tegenrekening"_s, 8000}});
    // An empty expected message means the batch must be posted.
    QCOMPARE(bk.verwerk(20), melding.isEmpty() ? Uitkomst::Verwerkt : Uitkomst::Geweigerd);
    QCOMPARE(bk.meldingen.meldingen(), melding.isEmpty() ? QStringList() : QStringList{melding});
    QStringList f;
    QSqlQuery q = bk.sql(u"SELECT Debiteurennummer, Factuur, Bedrag FROM DebiteurenFacturen "
                         "ORDER BY Debiteurennummer, Factuur"_s);
    while (q.next())
        f << u"%1:%2:%3"_s.arg(q.value(0).toLongLong()).arg(q.value(1).toLongLong()).arg(Currency::fromVariant(q.value(2)).toPlain());
    QCOMPARE(f, facturen);
}

// Lines written as an import writes them (entry refuses a typed twin): two lines of
// one sales batch name the new invoice 6001. Without supplementing each would make
// an open item of its own, and a payment of 150 naming 6001 would leave one at -50
// and the other at +50 while the debtor owes nothing.
void TstJournaalverwerking::tweelingfactuur_data()
{
    // Each row sets supplementing, the day book and kind, the second line's relation, the expected
    // refusal and the invoice saldi after the payment.
    QTest::addColumn<bool>("supplement");
    QTest::addColumn<int>("dagboek");
    QTest::addColumn<QString>("soort");
    QTest::addColumn<int>("tweedeRelatie");
    QTest::addColumn<QString>("melding");
    QTest::addColumn<QStringList>("facturen"); // "Relatie:Factuur:Saldo" after the payment of 150

    // Without supplementing, the second line naming 6001 is refused even when the first line only
    // creates that invoice in the same batch.
    QTest::newRow("debiteur, twee regels") << false << 20 << u"D"_s << 100
                                            << u"Regel 2: Factuur reeds aanwezig in regel 1; "_s << QStringList();
    QTest::newRow("nummer van een andere debiteur") << false << 20 << u"D"_s << 200
                                                    << u"Regel 2: Factuur reeds aanwezig in regel 1; "_s << QStringList();
    // The creditor row uses relation 300 on both lines and day book 30.
    QTest::newRow("crediteur, twee regels") << false << 30 << u"C"_s << 300
                                             << u"Regel 2: Factuur reeds aanwezig in regel 1; "_s << QStringList();
    // With supplementing both lines make one invoice of 150.00, which the later payment of 150.00
    // settles exactly.
    QTest::newRow("met supplement: een factuur") << true << 20 << u"D"_s << 100 << QString()
                                                  << QStringList{u"100:6001:0.00"_s};
}

// Writes two invoice lines naming 6001, then either checks the refusal or pays 150.00 and checks
// the saldi.
void TstJournaalverwerking::tweelingfactuur()
{
    QFETCH(bool, supplement);
    QFETCH(int, dagboek);
    QFETCH(QString, soort);
    QFETCH(int, tweedeRelatie);
    QFETCH(QString, melding);
    QFETCH(QStringList, facturen);
    Boeken bk;
    bk.sql(u"UPDATE Controlebestand SET SupplementFacturen = ?"_s, {supplement});
    const bool debiteur = soort == u"D";
    // Debtors are debited on an invoice and creditors credited; the contra follows the same
    // choice.
    const int relatie = debiteur ? 100 : 300;
    const QString zijde = debiteur ? u"D"_s : u"C"_s;
    const int tegen = debiteur ? 8000 : 7000;
    bk.regel({{u"Dagboek"_s, dagboek}, {u"SoortBoeking"_s, soort}, {u"GrbDebCre"_s, relatie}, {u"DebetCredit"_s, zijde},
              {u"Bedrag"_s, b("100.00")}, {u"Referentienummer"_s, 6001}, {u"Tegenrekening"_s, tegen}});
    bk.regel({{u"Dagboek"_s, dagboek}, {u"SoortBoeking"_s, soort}, {u"GrbDebCre"_s, tweedeRelatie}, {u"DebetCredit"_s, zijde},
              {u"Bedrag"_s, b("50.00")}, {u"Referentienummer"_s, 6001}, {u"Tegenrekening"_s, tegen}});
    if (!melding.isEmpty()) {
        QCOMPARE(bk.verwerk(dagboek), Uitkomst::Geweigerd);
        QCOMPARE(bk.meldingen.meldingen(), QStringList{melding});
        // A refusal writes no invoice and leaves both lines open.
        QCOMPARE(bk.fx.aantal(debiteur ? u"DebiteurenFacturen"_s : u"CrediteurenFacturen"_s), 0);
        QCOMPARE(bk.openRegels(), 2);
        return;
    }
    QCOMPARE(bk.verwerk(dagboek), Uitkomst::Verwerkt);
    // The bank pays 150 naming 6001: the one invoice is settled.
    bk.regel({{u"Dagboek"_s, 10}, {u"SoortBoeking"_s, soort}, {u"GrbDebCre"_s, relatie},
              {u"DebetCredit"_s, debiteur ? u"C"_s : u"D"_s}, {u"Bedrag"_s, b("150.00")}, {u"Referentienummer"_s, 6001}});
    QCOMPARE(bk.verwerk(10), Uitkomst::Verwerkt);
    QCOMPARE(bk.meldingen.meldingen(), QStringList());
    QStringList f;
    // Only the supplement row reaches this point, and it uses the debtor table.
    QSqlQuery q = bk.sql(u"SELECT Debiteurennummer, Factuur, Saldo FROM DebiteurenFacturen ORDER BY rowid"_s);
    while (q.next())
        f << u"%1:%2:%3"_s.arg(q.value(0).toLongLong()).arg(q.value(1).toLongLong()).arg(Currency::fromVariant(q.value(2)).toPlain());
    QCOMPARE(f, facturen);
    QCOMPARE(bk.bedrag(u"SELECT SaldoHuidig FROM Debiteuren WHERE Nummer = 100"_s), Currency());
}

// A batch in a period the calendar does not have is refused once, naming the
// batch, however many lines it holds; no line is checked.
void TstJournaalverwerking::batchBuitenKalender()
{
    Boeken bk;
    // Fifty lines on the unknown account 8888: if lines were checked, the run would produce fifty
    // line messages instead of one.
    for (int i = 0; i < 50; ++i)
        bk.regel({{u"Periode"_s, 13}, {u"GrbDebCre"_s, 8888}, {u"Bedrag"_s, b("1.00")}, {u"Tegenrekening"_s, 1100}});
    // Period 13 is above the maximum of 12 set by Boeken.
    QCOMPARE(bk.verwerk(40, 13), Uitkomst::Geweigerd);
    const QString melding = u"Journaal dagboek 40, periode 13, boekingsdatum 31-01-2024: Periode niet toegestaan; "_s;
    QCOMPARE(bk.meldingen.meldingen(), QStringList{melding});
    // The returned reason is the same text as the one message.
    QCOMPARE(bk.reden, melding);
    QCOMPARE(bk.openRegels(), 50);
    QCOMPARE(bk.fx.aantal(u"Grootboekmutatie"_s), 0);
}

// Day book 60 converts at 1.5 and has no fixed contra, so lines without a contra must balance
// among themselves.
void TstJournaalverwerking::valuta()
{
    Boeken bk;
    // Rate 1,5: 0,03 is 0,045 national, truncated 0,04; each 0,01 is 0,015, truncated
    // 0,01. The difference of 0,01 goes onto the first ledger line without contra.
    bk.regel({{u"Dagboek"_s, 60}, {u"GrbDebCre"_s, 8000}, {u"DebetCredit"_s, u"C"_s}, {u"Bedrag"_s, b("0.03")}});
    // Three debits of 0.01 convert to 0.01 each: 0.03 national against the 0.04 of the credit, a
    // difference of 0.01.
    for (int i = 0; i < 3; ++i)
        bk.regel({{u"Dagboek"_s, 60}, {u"GrbDebCre"_s, 1100}, {u"Bedrag"_s, b("0.01")}});
    // 10,01 at 1,5 is 15,015: 15,01 national.
    bk.regel({{u"Dagboek"_s, 60}, {u"GrbDebCre"_s, 4000}, {u"Kostenplaats"_s, 10}, {u"Bedrag"_s, b("10.01")},
              {u"Tegenrekening"_s, 1100}});
    QCOMPARE(bk.verwerk(60), Uitkomst::Verwerkt);
    QCOMPARE(bk.rekening(8000, u"Credit01"_s), e("0.03"));
    QCOMPARE(bk.rekening(1100, u"Debet01"_s), e("0.03"));
    QCOMPARE(bk.rekening(4000, u"Debet01"_s), e("15.01"));
    QCOMPARE(bk.rekening(1100, u"Credit01"_s), e("15.01"));
    QCOMPARE(bk.bedrag(u"SELECT VreemdeValutaBedragN FROM Journaal WHERE Regelnummer = 1"_s), e("0.03"));
    QCOMPARE(bk.bedrag(u"SELECT VreemdeValutaBedragN FROM Journaal WHERE Regelnummer = 5"_s), e("15.01"));
    QCOMPARE(bk.bedrag(u"SELECT Bedrag FROM Journaal WHERE Regelnummer = 5"_s), e("10.01"));
}

// All lines are debtor lines, so the currency difference has no ledger line to go onto.
void TstJournaalverwerking::valutaverschilZonderGrootboekregel()
{
    Boeken bk;
    bk.regel({{u"Dagboek"_s, 60}, {u"SoortBoeking"_s, u"D"_s}, {u"GrbDebCre"_s, 100}, {u"DebetCredit"_s, u"C"_s},
              {u"Bedrag"_s, b("0.03")}});
    for (int i = 0; i < 3; ++i)
        bk.regel({{u"Dagboek"_s, 60}, {u"SoortBoeking"_s, u"D"_s}, {u"GrbDebCre"_s, 100}, {u"Bedrag"_s, b("0.01")}});
    QCOMPARE(bk.verwerk(60), Uitkomst::Geweigerd);
    // The message prints the difference with a decimal comma.
    QCOMPARE(bk.meldingen.meldingen(),
             QStringList{u"Valutaverschil 0,01 kan niet geboekt worden: geen grootboekregel zonder tegenrekening; "_s});
    QCOMPARE(bk.fx.aantal(u"Grootboekmutatie"_s), 0);
    QCOMPARE(bk.fx.aantal(u"DebiteurenFacturen"_s), 0);
    // The refusal writes no mutations or invoices and leaves all four lines open.
    QCOMPARE(bk.openRegels(), 4);
    // The national amounts stay as converted, uncorrected.
    QCOMPARE(bk.bedrag(u"SELECT VreemdeValutaBedragN FROM Journaal WHERE Regelnummer = 1"_s), e("0.04"));
}

void TstJournaalverwerking::valutaVasteTegenrekening()
{
    Boeken bk;
    // Sets the day book's foreign balance through the Currency's raw value, the form the column
    // holds.
    bk.sql(u"UPDATE Dagboeken SET VreemdeValutaSaldo = ? WHERE Nummer = 70"_s, {qlonglong(e("100.00").raw())});
    // 10.00 at 1.5 is 15.00 national, credited to 8000 with 1100 debited.
    bk.regel({{u"Dagboek"_s, 70}, {u"GrbDebCre"_s, 8000}, {u"DebetCredit"_s, u"C"_s}, {u"Bedrag"_s, b("10.00")},
              {u"Tegenrekening"_s, 1100}});
    // A debit of 4.00 to debtor 100 converts to 6.00 and credits the fixed contra 1100.
    bk.regel({{u"Dagboek"_s, 70}, {u"SoortBoeking"_s, u"D"_s}, {u"GrbDebCre"_s, 100}, {u"DebetCredit"_s, u"D"_s},
              {u"Bedrag"_s, b("4.00")}, {u"Tegenrekening"_s, 1100}});
    QCOMPARE(bk.verwerk(70), Uitkomst::Verwerkt);
    QCOMPARE(bk.rekening(8000, u"Credit01"_s), e("15.00"));
    QCOMPARE(bk.rekening(1100, u"Debet01"_s), e("15.00"));
    QCOMPARE(bk.rekening(1100, u"Credit01"_s), e("6.00"));
    // The foreign balance moves in foreign units: 100.00 + 10.00 - 4.00 = 106.00.
    QCOMPARE(bk.bedrag(u"SELECT VreemdeValutaSaldo FROM Dagboeken WHERE Nummer = 70"_s), e("106.00"));
    // A refund to a debtor: his advance invoice holds the national amount, and the
    // foreign amount in its currency columns.
    QCOMPARE(bk.relatiemutaties(true, 100), QStringList{u"99000100:5:6.00"_s});
    QCOMPARE(bk.fx.waarde(u"SELECT VreemdeValutaOmschrijving FROM DebiteurenMutaties"_s).toString(), u"USD"_s);
}

// Each row picks a cause for the run to abort during booking and the reason it must report.
void TstJournaalverwerking::afbrekenLaatGeenSporen_data()
{
    QTest::addColumn<int>("oorzaak");
    QTest::addColumn<QString>("reden");
    QTest::newRow("vervallen btw-rekening") << 0 << u"Grootboek 1520: Record mag niet vervallen; "_s;
    QTest::newRow("regel elders verwerkt") << 1 << u"Regel 3: regel is inmiddels verwerkt of verwijderd"_s;
    QTest::newRow("debiteur verwijderd") << 2 << u"Debiteur 100 niet aanwezig"_s;
    QTest::newRow("factuur verwijderd") << 3 << u"Factuur 7 van debiteur 100 niet aanwezig"_s;
    // The same connection changes nothing the run can see coming: the counted update stops it.
    QTest::newRow("regel hier verwerkt") << 4 << u"Regel 3: regel is inmiddels verwerkt of verwijderd"_s;
    QTest::newRow("regel elders gewijzigd") << 5 << u"Regel 2: regel is inmiddels gewijzigd"_s;
}

// Every cause must leave the tables exactly as they were just before booking began, and the lines
// open.
void TstJournaalverwerking::afbrekenLaatGeenSporen()
{
    QFETCH(int, oorzaak);
    QFETCH(QString, reden);
    Boeken bk;
    bk.factuur(true, 100, 7, "100.00", "0.00");
    // All five lines are written pre-normalised, so the checks find nothing to rewrite and the
    // dump taken before booking stays valid.
    bk.regel({{u"GrbDebCre"_s, 4000}, {u"Bedrag"_s, b("121.00")}, {u"BTWGrootboek"_s, 1510}, {u"BTWBedrag"_s, b("21.00")},
              {u"Kostenplaats"_s, 10}, {u"Tegenrekening"_s, 8000}, {u"BTWGrootboekTegenrekening"_s, 1500},
              {u"BTWBedragTegenrekening"_s, b("21.00")}},
             true);
    bk.regel({{u"SoortBoeking"_s, u"D"_s}, {u"GrbDebCre"_s, 100}, {u"DebetCredit"_s, u"C"_s}, {u"Bedrag"_s, b("98.00")},
              {u"Afboeking"_s, b("2.00")}, {u"Referentienummer"_s, 7}, {u"Tegenrekening"_s, 1100}},
             true);
    // A creditor line without a reference number, so booking touches the creditor tables too.
    bk.regel({{u"SoortBoeking"_s, u"C"_s}, {u"GrbDebCre"_s, 300}, {u"Bedrag"_s, b("50.00")}, {u"Tegenrekening"_s, 1100}},
             true);
    bk.regel({{u"GrbDebCre"_s, 8100}, {u"DebetCredit"_s, u"C"_s}, {u"Bedrag"_s, b("10.00")}, {u"Tegenrekening"_s, 1100}},
             true);
    bk.regel({{u"GrbDebCre"_s, 8000}, {u"DebetCredit"_s, u"C"_s}, {u"Bedrag"_s, b("121.00")},
              {u"BTWGrootboek"_s, oorzaak == 0 ? 1520 : 1500}, {u"BTWBedrag"_s, b("21.00")}, {u"Tegenrekening"_s, 1100}},
             true);

    // Another workstation changes the books between the checks and the booking.
    Verbinding ander(u"ander"_s);
    ander.open(bk.fx.bestand());
    // Taken now for cause 0, where the callback changes nothing; the callback retakes it after its
    // change for the other causes.
    QStringList voor = bk.dump();
    // Fires at the status reported between the checks and the booking; the other statuses are
    // ignored.
    bk.voortgang.bijStatus = [&](const QString &status) {
        if (status != u"Verwerken journaalregels")
            return;
        if (oorzaak == 1)
            ander.voerUit(u"UPDATE Journaal SET KodeVerwerkt = 'Z' WHERE Regelnummer = 3"_s);
        else if (oorzaak == 2)
            ander.voerUit(u"DELETE FROM Debiteuren WHERE Nummer = 100"_s);
        else if (oorzaak == 3)
            ander.voerUit(u"DELETE FROM DebiteurenFacturen WHERE Factuur = 7"_s);
        else if (oorzaak == 4)
            bk.sql(u"UPDATE Journaal SET KodeVerwerkt = 'Z' WHERE Regelnummer = 3"_s);
        else if (oorzaak == 5)
            ander.voerUit(u"UPDATE Journaal SET Bedrag = 990000 WHERE Regelnummer = 2"_s);
        // The dump after the injected change is the baseline, so the final comparison proves only
        // that the run itself wrote nothing.
        voor = bk.dump();
    };
    // Afgebroken, not Geweigerd: the lines passed their checks and the abort happens during
    // booking.
    QCOMPARE(bk.verwerk(), Uitkomst::Afgebroken);
    QCOMPARE(bk.reden, reden);
    QCOMPARE(bk.meldingen.meldingen(), QStringList{u"Verwerking afgebroken: "_s + reden});
    QVERIFY(bk.fx.logboek().contains(u"Verwerking afgebroken: "_s + reden));
    // The last status reported is the abort, after "Verwerken journaalregels".
    QCOMPARE(bk.voortgang.statussen.last(), u"Verwerking afgebroken"_s);
    QCOMPARE(bk.dump(), voor);
    QCOMPARE(bk.openRegels(), oorzaak == 1 || oorzaak == 4 ? 4 : 5);
}

// A second run over a posted batch must find nothing and change nothing.
void TstJournaalverwerking::nooitTweemaal()
{
    Boeken bk;
    bk.regel({{u"GrbDebCre"_s, 8000}, {u"DebetCredit"_s, u"C"_s}, {u"Bedrag"_s, b("10.00")}, {u"Tegenrekening"_s, 1100}});
    QCOMPARE(bk.verwerk(), Uitkomst::Verwerkt);
    const QStringList na = bk.dump();
    // Clears the first run's messages so the next comparison sees only the second run's.
    bk.meldingen.wis();
    QCOMPARE(bk.verwerk(), Uitkomst::Geweigerd);
    // The only line already has KodeVerwerkt "Z", so the batch has no lines to post.
    QCOMPARE(bk.meldingen.meldingen(), QStringList{u"Journaal bevat geen te verwerken regels; "_s});
    QCOMPARE(bk.dump(), na);
    // The 10.00 is booked once, not twice.
    QCOMPARE(bk.rekening(8000, u"Credit01"_s), e("10.00"));
}

void TstJournaalverwerking::geweigerdeRegel_data()
{
    QTest::addColumn<int>("dagboek");
    QTest::addColumn<QVariantMap>("velden"); // of line 2
    QTest::addColumn<QString>("melding");    // empty: the batch is posted

    const auto g = [](std::initializer_list<std::pair<const QString, QVariant>> v) {
        QVariantMap m{{u"Bedrag"_s, b("10.00")}, {u"Tegenrekening"_s, 1100}};
        for (const auto &[k, w] : v)
            m.insert(k, w);
        return m;
    };
    const QString d = u"SoortBoeking"_s;
    QTest::newRow("onbekende rekening") << 40 << g({{u"GrbDebCre"_s, 8888}}) << u"Regel 2: Grootboekrekening niet aanwezig; "_s;
    QTest::newRow("vervallen rekening") << 40 << g({{u"GrbDebCre"_s, 8200}}) << u"Regel 2: Grootboekrekening niet aanwezig; "_s;
    // Account 4000 has a cost type, so a line on it without a cost centre is refused.
    QTest::newRow("kostenplaats ontbreekt") << 40 << g({{u"GrbDebCre"_s, 4000}}) << u"Regel 2: Kostenplaats niet aanwezig; "_s;
    QTest::newRow("kostenplaats vervallen") << 40 << g({{u"GrbDebCre"_s, 4000}, {u"Kostenplaats"_s, 30}})
                                            << u"Regel 2: Kostenplaats niet aanwezig; "_s;
    // Account 8000 has no cost type, so a cost centre on it is refused too.
    QTest::newRow("kostenplaats ingevuld") << 40 << g({{u"GrbDebCre"_s, 8000}, {u"Kostenplaats"_s, 10}})
                                           << u"Regel 2: Kostenplaats is ingevuld; "_s;
    QTest::newRow("btw-rekening onbekend")
        << 40 << g({{u"GrbDebCre"_s, 8000}, {u"BTWGrootboek"_s, 1555}, {u"BTWBedrag"_s, b("1.00")}})
        << u"Regel 2: BTW-grootboekrekenig niet aanwezig; "_s;
    // A VAT amount with no VAT account is reported as a missing VAT account.
    QTest::newRow("btw-bedrag zonder rekening") << 40 << g({{u"GrbDebCre"_s, 8000}, {u"BTWBedrag"_s, b("1.00")}})
                                                << u"Regel 2: BTW-grootboekrekenig niet aanwezig; "_s;
    QTest::newRow("tegen-btw zonder rekening")
        << 40 << g({{u"GrbDebCre"_s, 8000}, {u"BTWBedragTegenrekening"_s, b("1.00")}})
        << u"Regel 2: BTW-grootboektegenrekenig niet aanwezig; "_s;
    QTest::newRow("tegenrekening onbekend") << 40 << g({{u"GrbDebCre"_s, 8000}, {u"Tegenrekening"_s, 1199}})
                                            << u"Regel 2: Tegenrekening niet aanwezig; "_s;
    // The contra 4000 needs a cost centre and the line gives none.
    QTest::newRow("kostenplaats tegenrekening") << 40 << g({{u"GrbDebCre"_s, 8000}, {u"Tegenrekening"_s, 4000}})
                                                << u"Regel 2: Kostenplaats tegenrekening niet aanwezig; "_s;
    QTest::newRow("debiteur onbekend") << 40 << g({{d, u"D"_s}, {u"GrbDebCre"_s, 999}}) << u"Regel 2: Debiteur niet aanwezig; "_s;
    QTest::newRow("debiteur vervallen") << 40 << g({{d, u"D"_s}, {u"GrbDebCre"_s, 250}}) << u"Regel 2: Debiteur niet aanwezig; "_s;
    QTest::newRow("crediteur onbekend") << 40 << g({{d, u"C"_s}, {u"GrbDebCre"_s, 999}}) << u"Regel 2: Crediteur niet aanwezig; "_s;
    // Invoice 8 belongs to debtor 200, so a line of debtor 100 naming it is refused.
    QTest::newRow("factuur van een andere debiteur")
        << 40 << g({{d, u"D"_s}, {u"GrbDebCre"_s, 100}, {u"Referentienummer"_s, 8}}) << u"Regel 2: Factuur niet aanwezig; "_s;
    QTest::newRow("eigen factuur") << 40 << g({{d, u"D"_s}, {u"GrbDebCre"_s, 100}, {u"Referentienummer"_s, 7}}) << QString();
    // An advance invoice number is accepted even though no such row exists yet.
    QTest::newRow("voorschotfactuur zonder rij")
        << 40 << g({{d, u"D"_s}, {u"GrbDebCre"_s, 100}, {u"Referentienummer"_s, 99000100}}) << QString();
    // In the invoice day book 20 a new invoice may not reuse 8, even though it belongs to another
    // debtor.
    QTest::newRow("factuur reeds aanwezig")
        << 20 << g({{d, u"D"_s}, {u"GrbDebCre"_s, 100}, {u"Referentienummer"_s, 8}}) << u"Regel 2: Factuur reeds aanwezig; "_s;
    // Without a reference number, day book 20 would create invoice 0, which is refused.
    QTest::newRow("factuur 0") << 20 << g({{d, u"D"_s}, {u"GrbDebCre"_s, 100}}) << u"Regel 2: Factuur 0 niet toegestaan; "_s;
    QTest::newRow("kostenplaats van een debiteurregel")
        << 40 << g({{d, u"D"_s}, {u"GrbDebCre"_s, 100}, {u"Kostenplaats"_s, 99}}) << u"Regel 2: Kostenplaats niet aanwezig; "_s;
    QTest::newRow("soort onbekend") << 40 << g({{d, u"X"_s}, {u"GrbDebCre"_s, 8000}}) << u"Regel 2: Soort boeking onbekend; "_s;
    QTest::newRow("debet/credit onbekend") << 40 << g({{u"GrbDebCre"_s, 8000}, {u"DebetCredit"_s, u"X"_s}})
                                           << u"Regel 2: Debet/Credit onbekend; "_s;
    // Several faults in one line are joined into a single message after one "Regel 2:" prefix.
    QTest::newRow("twee fouten") << 40 << g({{u"GrbDebCre"_s, 8888}, {u"Tegenrekening"_s, 1199}})
                                 << u"Regel 2: Grootboekrekening niet aanwezig; Tegenrekening niet aanwezig; "_s;
}

void TstJournaalverwerking::geweigerdeRegel()
{
    QFETCH(int, dagboek);
    QFETCH(QVariantMap, velden);
    QFETCH(QString, melding);
    Boeken bk;
    bk.factuur(true, 100, 7, "100.00", "0.00");
    bk.factuur(true, 200, 8, "100.00", "0.00");
    // Line 1 is sound; its amount and description are normalised and stored even
    // when line 2 refuses the batch.
    bk.regel({{u"Dagboek"_s, dagboek}, {u"GrbDebCre"_s, 8000}, {u"DebetCredit"_s, u"C"_s}, {u"Bedrag"_s, b("10.999")},
              {u"Tegenrekening"_s, 1100}, {u"Omschrijving"_s, u"  Omzet "_s}});
    // Both lines must carry the same day book to be in the same batch.
    velden.insert(u"Dagboek"_s, dagboek);
    bk.regel(velden);
    const Uitkomst u = bk.verwerk(dagboek);
    QCOMPARE(bk.bedrag(u"SELECT Bedrag FROM Journaal WHERE Regelnummer = 1"_s), e("10.99"));
    QCOMPARE(bk.bedrag(u"SELECT VreemdeValutaBedragN FROM Journaal WHERE Regelnummer = 1"_s), e("10.99"));
    QCOMPARE(bk.fx.waarde(u"SELECT Omschrijving FROM Journaal WHERE Regelnummer = 1"_s).toString(), u"Omzet"_s);
    if (melding.isEmpty()) {
        QCOMPARE(u, Uitkomst::Verwerkt);
        QCOMPARE(bk.openRegels(), 0);
        return;
    }
    QCOMPARE(u, Uitkomst::Geweigerd);
    QCOMPARE(bk.meldingen.meldingen(), QStringList{melding});
    // The reason returned is the same text as the single message, and it is written to the log.
    QCOMPARE(bk.reden, melding);
    QVERIFY(bk.fx.logboek().contains(melding));
    QCOMPARE(bk.fx.aantal(u"Grootboekmutatie"_s), 0);
    QCOMPARE(bk.fx.aantal(u"DebiteurenMutaties"_s), 0);
    // Both lines stay open after a refusal.
    QCOMPARE(bk.openRegels(), 2);
}

// A refused batch stores its normalised lines, but not over a line another
// workstation changed meanwhile.
void TstJournaalverwerking::normalisatieLaatWijzigingElders()
{
    Boeken bk;
    bk.regel({{u"GrbDebCre"_s, 8000}, {u"DebetCredit"_s, u"C"_s}, {u"Bedrag"_s, b("10.999")}, {u"Tegenrekening"_s, 1100}});
    bk.regel({{u"GrbDebCre"_s, 8000}, {u"DebetCredit"_s, u"C"_s}, {u"Bedrag"_s, b("20.999")}, {u"Tegenrekening"_s, 1100}});
    bk.regel({{u"GrbDebCre"_s, 8888}, {u"Bedrag"_s, b("1.00")}, {u"Tegenrekening"_s, 1100}});
    Verbinding ander(u"ander"_s);
    ander.open(bk.fx.bestand());
    bk.voortgang.bijStatus = [&](const QString &status) {
        if (status == u"Verwerken journaalregels")
            ander.voerUit(u"UPDATE Journaal SET Bedrag = 300000 WHERE Regelnummer = 2"_s);
    };
    QCOMPARE(bk.verwerk(), Uitkomst::Geweigerd);
    QCOMPARE(bk.bedrag(u"SELECT Bedrag FROM Journaal WHERE Regelnummer = 1"_s), e("10.99"));
    QCOMPARE(bk.bedrag(u"SELECT Bedrag FROM Journaal WHERE Regelnummer = 2"_s), e("30.00"));
    QCOMPARE(bk.bedrag(u"SELECT VreemdeValutaBedragN FROM Journaal WHERE Regelnummer = 2"_s), Currency());
}

void TstJournaalverwerking::batchcontroles_data()
{
    // Each row gives optional setup SQL, the day book, the lines without contra as side plus
    // amount, and the expected messages.
    QTest::addColumn<QString>("voorbereiding"); // SQL run first
    QTest::addColumn<int>("dagboek");
    QTest::addColumn<QStringList>("bedragen"); // of lines without contra: "D10.01", "C10.00"
    QTest::addColumn<QStringList>("meldingen");

    // The refusal names the fields whose accounts are missing.
    const QString stam = u"Niet alle stambestand-grootboekrekeningen aanwezig; "_s;
    // Builds the batch-level prefix naming day book, period 1 and the default booking date.
    const auto batch = [](int dagboek, const QString &tekst) {
        return u"Journaal dagboek %1, periode 1, boekingsdatum 31-01-2024: "_s.arg(dagboek) + tekst;
    };
    const QString saldo = batch(40, u"Saldo is niet nul; "_s);
    // A control field set to 0 counts as missing.
    QTest::newRow("stamrekening 0") << u"UPDATE Controlebestand SET GrootboekBTW03 = 0"_s << 40
                                    << QStringList{u"D10.00"_s, u"C10.00"_s} << QStringList{stam + u"GrootboekBTW03 = 0"_s};
    QTest::newRow("stamrekeningen onbekend")
        << u"UPDATE Controlebestand SET GrootboekKapitaal = 901, GrootboekCrediteurAfboeking = 4999"_s << 40
        << QStringList{u"D10.00"_s, u"C10.00"_s}
        << QStringList{stam + u"GrootboekKapitaal = 901, GrootboekCrediteurAfboeking = 4999"_s};
    // Day book 99 does not exist.
    QTest::newRow("dagboek onbekend") << QString() << 99 << QStringList{u"D10.00"_s, u"C10.00"_s}
                                      << QStringList{batch(99, u"Dagboek niet aanwezig; "_s)};
    // Both faults are reported, the master-data message first.
    QTest::newRow("stam en dagboek") << u"UPDATE Controlebestand SET GrootboekDebiteur = 0"_s << 99
                                     << QStringList{u"D10.00"_s, u"C10.00"_s}
                                     << QStringList{stam + u"GrootboekDebiteur = 0"_s, batch(99, u"Dagboek niet aanwezig; "_s)};
    // Day book 80's fixed contra 8200 is obsolete.
    QTest::newRow("vaste tegenrekening vervallen") << QString() << 80 << QStringList{u"D10.00"_s}
                                                   << QStringList{batch(80, u"Vaste tegenrekening niet aanwezig; "_s)};
    // 10.01 debit against 10.00 credit leaves one cent.
    QTest::newRow("een cent verschil") << QString() << 40 << QStringList{u"D10.01"_s, u"C10.00"_s} << QStringList{saldo};
    // Each 0.005 truncates to 0.00, so the debits total 0.00 against a 0.01 credit, although the
    // raw amounts balance.
    QTest::newRow("verschil pas na afkappen") << QString() << 40 << QStringList{u"D0.005"_s, u"D0.005"_s, u"C0.01"_s}
                                              << QStringList{saldo};
    // 10.009 truncates to 10.00, so the batch balances.
    QTest::newRow("verschil valt weg bij afkappen") << QString() << 40 << QStringList{u"D10.009"_s, u"C10.00"_s}
                                                    << QStringList();
}

void TstJournaalverwerking::batchcontroles()
{
    QFETCH(QString, voorbereiding);
    QFETCH(int, dagboek);
    QFETCH(QStringList, bedragen);
    QFETCH(QStringList, meldingen);
    Boeken bk;
    if (!voorbereiding.isEmpty())
        bk.sql(voorbereiding);
    // The leading letter picks the side and account: debits go to 1100, credits to 8000, and the
    // rest is parsed as the amount.
    for (const QString &bedrag : bedragen) {
        const bool debet = bedrag.startsWith(u'D');
        bk.regel({{u"Dagboek"_s, dagboek}, {u"GrbDebCre"_s, debet ? 1100 : 8000},
                  {u"DebetCredit"_s, debet ? u"D"_s : u"C"_s},
                  {u"Bedrag"_s, QVariant::fromValue(Currency::parsePlain(bedrag.mid(1)).value())}});
    }
    // Lines with a contra account balance themselves, whatever their amounts.
    bk.regel({{u"Dagboek"_s, dagboek}, {u"GrbDebCre"_s, 8000}, {u"DebetCredit"_s, u"C"_s}, {u"Bedrag"_s, b("3.00")},
              {u"Tegenrekening"_s, dagboek == 80 ? 8200 : 1100}});
    const Uitkomst u = bk.verwerk(dagboek);
    QCOMPARE(bk.meldingen.meldingen(), meldingen);
    if (meldingen.isEmpty()) {
        QCOMPARE(u, Uitkomst::Verwerkt);
        return;
    }
    QCOMPARE(u, Uitkomst::Geweigerd);
    QCOMPARE(bk.fx.aantal(u"Grootboekmutatie"_s), 0);
    // Refused batches leave every line open, the contra line included.
    QCOMPARE(bk.openRegels(), int(bedragen.size()) + 1);
    // The lines were not checked, so not normalised either.
    QCOMPARE(bk.bedrag(u"SELECT Bedrag FROM Journaal WHERE Regelnummer = 1"_s),
             Currency::parsePlain(bedragen.first().mid(1)).value());
    QCOMPARE(bk.bedrag(u"SELECT VreemdeValutaBedragN FROM Journaal WHERE Regelnummer = 1"_s), Currency());
}

// Drives Journaalverwerking directly instead of through Boeken::verwerk, to reach aantalVerwerkt
// and schrijfaantallen.
void TstJournaalverwerking::logEnVoortgang()
{
    Boeken bk;
    bk.regel({{u"GrbDebCre"_s, 8000}, {u"DebetCredit"_s, u"C"_s}, {u"Bedrag"_s, b("10.00")}, {u"Tegenrekening"_s, 1100}});
    bk.regel({{u"GrbDebCre"_s, 8000}, {u"DebetCredit"_s, u"C"_s}, {u"Bedrag"_s, b("20.00")}, {u"Tegenrekening"_s, 1100}});
    Journaalverwerking run(bk.fx.db(), &bk.voortgang);
    // The fourth argument, 2, appears again at the end of the log line checked below.
    const Uitkomst u = run.verwerk(40, 1, Boekingsdatum, 2);
    QCOMPARE(bk.meldingen.meldingen().join(u'|'), QString());
    QCOMPARE(u, Uitkomst::Verwerkt);
    QCOMPARE(run.aantalVerwerkt(), 2);
    QVERIFY(run.reden().isEmpty());
    // A posted batch reports exactly these five statuses in this order.
    QCOMPARE(bk.voortgang.statussen,
             (QStringList{u"Controle stamgegevens"_s, u"Controle dagboek en saldo"_s, u"Controle journaalregels"_s,
                          u"Verwerken journaalregels"_s, u"Verwerking gereed"_s}));
    // The last position is 2 of 2 for the two lines.
    QCOMPARE(bk.voortgang.laatste, (std::pair<int, int>{2, 2}));
    QVERIFY(bk.fx.logboek().contains(u"Verwerken journaal: 40/1/31-01-2024/2"_s));
    // Each line writes two ledger mutations, 8000 and 1100, giving 4 inserts; each line is updated
    // once.
    QCOMPARE(run.schrijfaantallen().value(u"Grootboekmutatie"_s).invoegingen, 4);
    QCOMPARE(run.schrijfaantallen().value(u"Journaal"_s).wijzigingen, 2);
}

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this file.
QTEST_GUILESS_MAIN(TstJournaalverwerking)
#include "tst_journaalverwerking.moc"
