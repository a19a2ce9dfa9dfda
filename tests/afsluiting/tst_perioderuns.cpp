// The runs on closed periods and settled invoices: the opening balance from period
// 61, rounding a closed year, copying periods into a history year, matching and
// cleaning up invoices.

#include "AfsluitingOpzet.h"
#include "support/Kindproces.h"
#include "support/WerkplekProces.h"

#include "common/Meldingen.h"
#include "common/StandFnk.h"
#include "data/StandJet.h"
#include "vat_assets_closing/AfrondingPeriode.h"
#include "vat_assets_closing/BeginbalansDoorboeken.h"
#include "vat_assets_closing/FacturenAfletteren.h"
#include "vat_assets_closing/FacturenOpschonen.h"
#include "vat_assets_closing/PeriodeKopieren.h"

#include <QSqlQuery>
#include <QTest>

using namespace afsluiting;
using namespace Qt::StringLiterals;

namespace {

// Collects each ledger account's opening balance as "number amount" in Dutch notation, ordered by
// account number, so the lists from before and after a run can be compared whole.
QStringList beginbalansen(TestBoekhouding &fx)
{
    QStringList r;
    QSqlQuery q = fx.db().voerUit(u"SELECT Nummer, Beginbalans FROM Grootboekrekeningen ORDER BY Nummer"_s);
    while (q.next())
        r << q.value(0).toString() + u' ' + Currency::fromVariant(q.value(1)).toDutch();
    return r;
}

// 0900 capital, 1100 and 1300 balance sheet, 8000 result; year 2023 closed into 61.
void tweeJaren(TestBoekhouding &fx)
{
    kalender(fx);
    controle(fx, u"GrootboekKapitaal"_s, 900);
    // The capital account already holds a Beginbalans of 5,00, and 1300 and 8000 hold 3,00 and
    // 77,00. After the run they read -1.500,00, 0,00 and 0,00, so the run replaces an old opening
    // balance rather than adding to it.
    grootboek(fx, 900, "B", {{u"Saldo61"_s, geld("-1000,00")}, {u"Beginbalans"_s, geld("5,00")}});
    grootboek(fx, 1100, "B", {{u"Saldo61"_s, geld("1500,00")}});
    grootboek(fx, 1300, "B", {{u"Saldo61"_s, geld("0,00")}, {u"Beginbalans"_s, geld("3,00")}});
    // Account 8000 is of kind "W". It ends with an opening balance of 0,00 even though its Saldo61
    // is -500,00.
    grootboek(fx, 8000, "W", {{u"Saldo61"_s, geld("-500,00")}, {u"Beginbalans"_s, geld("77,00")}});
}

// A day book of the kind and currency given.
void memoriaal(TestBoekhouding &fx, int nummer, int soort = 6, bool vreemd = false, qint64 tegen = 0)
{
    // Inserts one Dagboeken row. The defaults give kind 6 in the home currency with no contra
    // account. afrondenGeenRun builds its rejected day books from the other arguments: kind 2 for
    // 71 and a foreign currency for 72.
    fx.voegToe(u"Dagboeken"_s, {{u"Nummer"_s, nummer}, {u"Naam"_s, u"Memoriaal"_s}, {u"Soort"_s, soort},
                               {u"VreemdeValuta"_s, vreemd}, {u"GrootboekTegen"_s, tegen}});
}

// Inserts a debtor or creditor invoice and derives Betaald as bedrag minus saldo. For example,
// "10,00" with saldo "0,00" stores 10,00 paid, which is fully settled. Equal bedrag and saldo
// store 0,00 paid, which is fully open.
void factuur(TestBoekhouding &fx, bool deb, qint64 relatie, qint64 nummer, const char *bedrag, const char *saldo,
             int periode = 0, const QDate &datum = QDate(2022, 6, 1), const char *afgeboekt = "0")
{
    const Currency b = eur(bedrag), s = eur(saldo);
    fx.voegToe(deb ? u"DebiteurenFacturen"_s : u"CrediteurenFacturen"_s,
               {{deb ? u"Debiteurennummer"_s : u"Crediteurennummer"_s, relatie}, {u"Factuur"_s, nummer},
                {u"Factuurdatum"_s, datum}, {u"Bedrag"_s, QVariant::fromValue(b)}, {u"Betaald"_s, QVariant::fromValue(b - s)},
                {u"Saldo"_s, QVariant::fromValue(s)}, {u"Afgeboekt"_s, geld(afgeboekt)}, {u"Periode"_s, periode}});
}

// "factuur betaald saldo" of a relation's invoices in number order.
QStringList facturen(TestBoekhouding &fx, bool deb, qint64 relatie)
{
    QStringList r;
    // Adding rowid after Factuur keeps two invoices with the same number in the order they were
    // inserted, as in opschonenZelfdeNummer.
    QSqlQuery q = fx.db().voerUit(QStringLiteral("SELECT Factuur, Betaald, Saldo FROM %1 WHERE %2 = ? ORDER BY Factuur, rowid")
                                      .arg(deb ? u"DebiteurenFacturen"_s : u"CrediteurenFacturen"_s,
                                           deb ? u"Debiteurennummer"_s : u"Crediteurennummer"_s),
                                  {relatie});
    while (q.next())
        r << QStringLiteral("%1 %2 %3").arg(q.value(0).toString(), Currency::fromVariant(q.value(1)).toDutch(),
                                            Currency::fromVariant(q.value(2)).toDutch());
    return r;
}

// "factuur kode bedrag dagboek" of the mutations of kind 4.
QStringList afgeletterd(TestBoekhouding &fx, bool deb)
{
    QStringList r;
    // Only mutations with Kode 4 are read, in rowid order, so a comparison also checks the order
    // in which the run wrote them.
    QSqlQuery q = fx.db().voerUit(QStringLiteral("SELECT Factuur, Kode, Bedrag, Dagboek, Datum FROM %1 WHERE Kode = 4 ORDER BY rowid")
                                      .arg(deb ? u"DebiteurenMutaties"_s : u"CrediteurenMutaties"_s));
    while (q.next()) {
        // If any mutation is not dated today, the whole result becomes the single entry "datum …".
        // The comparison then fails and shows the wrong date instead of a mismatch in amounts.
        if (q.value(4).toString() != QDate::currentDate().toString(Qt::ISODate))
            return {u"datum "_s + q.value(4).toString()};
        r << QStringLiteral("%1 %2 %3 %4").arg(q.value(0).toString(), q.value(1).toString(),
                                               Currency::fromVariant(q.value(2)).toDutch(), q.value(3).toString());
    }
    return r;
}

// With a default RelatieKeuze, the runs log the ranges "D/0/999999 C/0/999999", so both debtors
// and creditors are taken over their full range.
RelatieKeuze alle()
{
    return RelatieKeuze{};
}

} // namespace

// Each slot builds its own TestBoekhouding, so no slot sees data from another. A slot ending in
// _data supplies rows that the slot of the same name reads with QFETCH.
class TstPerioderuns : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // opening balance from 61
    void beginbalansUit61();
    void beginbalansTweemaal();
    void beginbalansCorrectieIn61();
    void beginbalansZonderKapitaal();
    void beginbalansNeeEnFout();
    // rounding a closed year
    void afronden_data();
    void afronden();
    void afrondenSorteersleutel();
    void afrondenJournaal();
    void afrondenKostenplaats();
    void afrondenMeerDanDuizend();
    void afrondenGeenRun_data();
    void afrondenGeenRun();
    void afrondenFaaltHalverwege();
    // copying periods
    void kopieerBereik_data();
    void kopieerBereik();
    void kopierenNaar66_data();
    void kopierenNaar66();
    void kopierenHistorieJaar();
    void kopierenOpZichzelf();
    void kopierenFaaltHalverwege();
    void kopierenAnderWerkstation_data();
    void kopierenAnderWerkstation();
    // matching
    void afletteren_data();
    void afletteren();
    void afletterenDagboek();
    void afletterenBereik();
    void afletterenNietsAangevinkt();
    void afletterenFaalt();
    // clean-up
    void opschonen();
    void opschonenTotalen();
    void opschonenMaximum();
    void opschonenGrens();
    void opschonenZelfdeNummer();
    void opschonenAndereWerkplek();
};

// ---- opening balance from 61 ----

void TstPerioderuns::beginbalansUit61()
{
    TestBoekhouding fx;
    tweeJaren(fx);
    Statussen s;
    MeldingScript m;
    // The run asks one confirmation question, and the scripted answer is yes.
    m.antwoorden({true});
    QCOMPARE(BeginbalansDoorboeken().start(&s), BeginbalansDoorboeken::Uitkomst::Doorgeboekt);
    // 1.500,00 - 1.000,00 + 0,00 carried: the 500,00 profit is taken off the capital account.
    QCOMPARE(beginbalansen(fx), (QStringList{u"900 -1.500,00"_s, u"1100 1.500,00"_s, u"1300 0,00"_s, u"8000 0,00"_s}));
    QCOMPARE(m.vragen(), QStringList{u"Weet u zeker dat u de beginbalans wilt doorboeken ?"_s});
    QCOMPARE(fx.logboek(), QStringList{u"Doorboeken beginbalans"_s});
    QCOMPARE(s.teksten, (QStringList{u"Afsluiten grootboek"_s, u"Doorboeken beginbalans is gereed"_s}));
    // After the run, StandJet's ledger table is open and already shows the new opening balance of
    // account 900, so the cached table agrees with the database.
    QCOMPARE(StandJet().TableAGrb.isOpen(), true);
    QVERIFY(StandJet().TableAGrb.locate(u"Nummer"_s, 900));
    QCOMPARE(StandJet().TableAGrb.bedrag(u"Beginbalans"_s), eur("-1500"));
}

void TstPerioderuns::beginbalansTweemaal()
{
    TestBoekhouding fx;
    tweeJaren(fx);
    MeldingScript m;
    // One yes is scripted for each run. The second run leaves every opening balance as the first
    // run set it, which shows that running it again does not add the amounts twice.
    m.antwoorden({true, true});
    QCOMPARE(BeginbalansDoorboeken().start(), BeginbalansDoorboeken::Uitkomst::Doorgeboekt);
    const QStringList eenmaal = beginbalansen(fx);
    QCOMPARE(BeginbalansDoorboeken().start(), BeginbalansDoorboeken::Uitkomst::Doorgeboekt);
    QCOMPARE(beginbalansen(fx), eenmaal);
}

void TstPerioderuns::beginbalansCorrectieIn61()
{
    // A correction posted into 61 after the closing, and balances that add up to 0.
    TestBoekhouding fx;
    tweeJaren(fx);
    // Lowering Saldo61 of 1100 by 500 leaves the balance-sheet accounts at -1.000,00 + 1.000,00 +
    // 0,00 = 0. The capital account therefore keeps -1.000,00, even though 8000 still holds
    // -500,00 in 61.
    fx.db().voerUit(u"UPDATE Grootboekrekeningen SET Saldo61 = Saldo61 + ? WHERE Nummer = 1100"_s, {eur("-500").toVariant()});
    MeldingScript m;
    m.antwoorden({true});
    QCOMPARE(BeginbalansDoorboeken().start(), BeginbalansDoorboeken::Uitkomst::Doorgeboekt);
    QCOMPARE(beginbalansen(fx), (QStringList{u"900 -1.000,00"_s, u"1100 1.000,00"_s, u"1300 0,00"_s, u"8000 0,00"_s}));
}

void TstPerioderuns::beginbalansZonderKapitaal()
{
    TestBoekhouding fx;
    tweeJaren(fx);
    // With no capital account configured, the run is refused before the question is answered and
    // names the missing setting in its message.
    controle(fx, u"GrootboekKapitaal"_s, 0);
    // inhoud takes a snapshot of the bookkeeping. An equal snapshot later shows that nothing was
    // written.
    const QStringList voor = inhoud(fx);
    MeldingScript m;
    m.antwoorden({true});
    QCOMPARE(BeginbalansDoorboeken().start(), BeginbalansDoorboeken::Uitkomst::Geweigerd);
    QCOMPARE(m.meldingen(), QStringList{u"Niet alle stambestand-grootboekrekeningen aanwezig; GrootboekKapitaal 0"_s});
    QCOMPARE(inhoud(fx), voor);
}

void TstPerioderuns::beginbalansNeeEnFout()
{
    TestBoekhouding fx;
    tweeJaren(fx);
    const QStringList voor = inhoud(fx);
    MeldingScript m;
    // Answering no stops the run with nothing changed and not even a log line.
    m.antwoorden({false});
    QCOMPARE(BeginbalansDoorboeken().start(), BeginbalansDoorboeken::Uitkomst::Gestopt);
    QCOMPARE(inhoud(fx), voor);
    QCOMPARE(fx.logboek(), QStringList());

    // The capital account's post fails after every other account was set.
    fx.db().voerUit(u"CREATE TRIGGER faal BEFORE UPDATE ON Grootboekrekeningen WHEN NEW.Nummer = 900 AND "
                    "NEW.Beginbalans < -100000 BEGIN SELECT RAISE(ABORT, 'schijf vol'); END"_s);
    Statussen s;
    m.antwoorden({true});
    QCOMPARE(BeginbalansDoorboeken().start(&s), BeginbalansDoorboeken::Uitkomst::Afgebroken);
    // The snapshot equals the one taken before, so the updates to the other accounts were undone
    // as well.
    QCOMPARE(inhoud(fx), voor);
    QCOMPARE(s.teksten.last(), u"Verwerking afgebroken"_s);
    // Only the first two log rows are compared. Later rows carry the cause of the failure.
    QCOMPARE(fx.logboek().mid(0, 2), (QStringList{u"Doorboeken beginbalans"_s, u"VERWERKING IS AFGEBROKEN"_s}));
    // The failure is shown to the user once.
    QCOMPARE(m.meldingen().size(), 1);
}

// ---- rounding a closed year ----

void TstPerioderuns::afronden_data()
{
    QTest::addColumn<QStringList>("saldi");
    QTest::addColumn<QStringList>("afgerond"); // in the order of the sort key
    // Rounding each saldo on its own would give 1 + 1 - 1 = 1, but the saldi add up to 0. The last
    // line in key order therefore becomes -2, so the rounded total is 0 as well.
    QTest::newRow("0,60 0,60 -1,20") << QStringList{u"0,60"_s, u"0,60"_s, u"-1,20"_s} << QStringList{u"1"_s, u"1"_s, u"-2"_s};
    QTest::newRow("10,40 -10,40") << QStringList{u"10,40"_s, u"-10,40"_s} << QStringList{u"10"_s, u"-10"_s};
    // Halves round away from zero: -0,50 becomes -1 and 2,50 becomes 3. The totals match: 2,00 and
    // 2.
    QTest::newRow("2,50 naar boven") << QStringList{u"-0,50"_s, u"2,50"_s} << QStringList{u"-1"_s, u"3"_s};
    QTest::newRow("-2,50 naar beneden") << QStringList{u"0,50"_s, u"-2,50"_s} << QStringList{u"1"_s, u"-3"_s};
    // -0,49 becomes 0 and 2,49 becomes 2, which keeps the total of 2,00.
    QTest::newRow("2,49 naar beneden") << QStringList{u"-0,49"_s, u"2,49"_s} << QStringList{u"0"_s, u"2"_s};
    QTest::newRow("hele bedragen blijven") << QStringList{u"7,00"_s, u"-7,00"_s} << QStringList{u"7"_s, u"-7"_s};
    // The difference is kept under a unit: 0,70 -> 1 (-0,30), 0,80 -> 1 (-0,50), 1,50 -> 2 (-1,00) -> 1 (0).
    QTest::newRow("correctie") << QStringList{u"0,70"_s, u"0,80"_s, u"-1,50"_s} << QStringList{u"1"_s, u"1"_s, u"-2"_s};
}

void TstPerioderuns::afronden()
{
    QFETCH(QStringList, saldi);
    QFETCH(QStringList, afgerond);
    // Each saldo gets its own account number, counting up from 1000, so no two sort keys are
    // equal.
    std::vector<Afrondingsregel> regels;
    qint64 rekening = 1000;
    for (const QString &s : saldi)
        regels.push_back({rekening++, *Currency::parseDutch(s), Currency(), 0});
    // The lines are put into sort-key order first, as the run does, because Afronden corrects the
    // rounding in the order it is given.
    std::sort(regels.begin(), regels.end(), [](const Afrondingsregel &a, const Afrondingsregel &b) {
        return AfrondingSorteersleutel(a.saldo, a.rekening) < AfrondingSorteersleutel(b.saldo, b.rekening);
    });
    // Afronden fills each line's afgerond field in place.
    Afronden(regels);
    QStringList uit;
    Currency somSaldo, somAfgerond;
    for (const Afrondingsregel &r : regels) {
        // toDutch(0) prints whole units only, because the rounded amounts carry no cents.
        uit << r.afgerond.toDutch(0);
        somSaldo += r.saldo;
        somAfgerond += r.afgerond;
    }
    QCOMPARE(uit, afgerond);
    // The rounded total must equal the total of the saldi, whatever the individual lines became.
    QCOMPARE(somAfgerond, somSaldo);
}

void TstPerioderuns::afrondenSorteersleutel()
{
    // The key is the absolute amount in cents, padded to 20 digits, followed by the account padded
    // to 6 digits. -0,60 with account 1010 gives "…0060" followed by "001010". The sign plays no
    // part.
    QCOMPARE(AfrondingSorteersleutel(eur("-0,60"), 1010), u"00000000000000000060001010"_s);
    QCOMPARE(AfrondingSorteersleutel(eur("1234,56"), 8), u"00000000000000123456000008"_s);
    // Because the amount comes first in the key, 0,60 sorts before 1,20 even when its account
    // number is much higher.
    QVERIFY(AfrondingSorteersleutel(eur("0,60"), 999999) < AfrondingSorteersleutel(eur("1,20"), 1));
}

void TstPerioderuns::afrondenJournaal()
{
    TestBoekhouding fx;
    kalender(fx);
    memoriaal(fx, 70, 6, false, 0);
    // The saldi of period 62 round to 1, 1, -2 and 5. This leaves differences of 0,40 on 1000,
    // 0,40 on 1010 and -0,80 on 1020. Account 1030 gets no line because 5,00 is already whole.
    grootboek(fx, 1000, "B", {{u"Saldo62"_s, geld("0,60")}});
    // Account 1010's Saldo61 of 0,33 plays no part, because only period 62 is rounded.
    grootboek(fx, 1010, "B", {{u"Saldo62"_s, geld("0,60")}, {u"Saldo61"_s, geld("0,33")}});
    grootboek(fx, 1020, "B", {{u"Saldo62"_s, geld("-1,20")}});
    grootboek(fx, 1030, "B", {{u"Saldo62"_s, geld("5,00")}});
    regel(fx, 70, 62, QDate(2022, 12, 31), 1, 1000, "3,00", "D", u"Z"_s); // a posted line: numbering goes on
    // An open line in another day book neither blocks the run nor shifts the numbering in day book
    // 70.
    regel(fx, 9, 62, QDate(2022, 12, 31), 1, 1000, "3,00", "D");         // open, but another day book
    Statussen s;
    MeldingScript m;
    AfrondingPeriode a;
    // The arguments are the period, the day book, the standard cost centre and the status
    // collector.
    QCOMPARE(a.start(62, 70, 0, &s), AfrondingPeriode::Uitkomst::Afgerond);
    QCOMPARE(opzet::journaal(fx, u"Dagboek = 70 AND KodeVerwerkt IS NULL"_s),
             (QStringList{u"70/62/2022-12-31/2 1000 0 0,40 D Automatische afronding 62"_s,
                          u"70/62/2022-12-31/3 1010 0 0,40 D Automatische afronding 62"_s,
                          u"70/62/2022-12-31/4 1020 0 0,80 C Automatische afronding 62"_s}));
    // Every rounding line is booked as kind 'G' with the period's end date as reference date and
    // no contra account.
    QCOMPARE(fx.waarde(u"SELECT count(*) FROM Journaal WHERE Dagboek = 70 AND Batchnummer = 62 AND SoortBoeking = 'G' "
                       "AND Referentiedatum = '2022-12-31' AND Tegenrekening = 0"_s)
                 .toInt(),
             3);
    QCOMPARE(fx.logboek(), QStringList{u"Periode 62 afgerond"_s});
    QCOMPARE(s.teksten, (QStringList{u"Inlezen grootboek"_s, u"Sorteren bedragen"_s, u"Afronden bedragen"_s,
                                     u"Berekenen boekingen"_s, u"Verwerken boekingen"_s, u"Verwerking gereed"_s}));
    // A successful rounding shows no message or question.
    QCOMPARE(m.teksten(), QStringList());
}

void TstPerioderuns::afrondenKostenplaats()
{
    // An account with a cost type takes the standard cost centre; "<Leeg>" is 0.
    for (const qint64 standaard : {qint64(40), qint64(0)}) {
        TestBoekhouding fx;
        kalender(fx);
        memoriaal(fx, 70);
        // 10,40 rounds to 10, so 4000 gets 0,40 credit. -10,40 rounds to -10, so 8000 gets 0,40
        // debit. The lines are dated at the end of 2023 for period 61.
        grootboek(fx, 4000, "W", {{u"Saldo61"_s, geld("10,40")}, {u"Kostensoort"_s, 1}});
        grootboek(fx, 8000, "W", {{u"Saldo61"_s, geld("-10,40")}});
        QCOMPARE(AfrondingPeriode().start(61, 70, standaard), AfrondingPeriode::Uitkomst::Afgerond);
        QCOMPARE(opzet::journaal(fx),
                 (QStringList{QStringLiteral("70/61/2023-12-31/1 4000 %1 0,40 C Automatische afronding 61").arg(standaard),
                              u"70/61/2023-12-31/2 8000 0 0,40 D Automatische afronding 61"_s}));
    }
}

void TstPerioderuns::afrondenMeerDanDuizend()
{
    // More accounts than the old limit of 1000: every one gets its line, and the lines balance.
    TestBoekhouding fx;
    kalender(fx);
    memoriaal(fx, 70);
    // 1200 accounts are created with saldi of equal size, half positive and half negative, so
    // their total is zero.
    fx.db().voerUit(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200) "
                    "INSERT INTO Grootboekrekeningen (Nummer, Naam, RekeningSoort, Saldo61) "
                    "SELECT 10000 + i, 'R', 'B', CASE WHEN i % 2 = 0 THEN 2500 ELSE -2500 END FROM n"_s);
    QCOMPARE(AfrondingPeriode().start(61, 70, 0), AfrondingPeriode::Uitkomst::Afgerond);
    // 1200 journal lines for 1200 accounts: each account got exactly one line.
    QCOMPARE(fx.aantal(u"Journaal"_s), 1200);
    // The debit and credit lines cancel out, so the rounding lines are in balance.
    QCOMPARE(bedrag(fx, u"SELECT SUM(CASE WHEN DebetCredit = 'D' THEN Bedrag ELSE -Bedrag END) FROM Journaal"_s), u"0,00"_s);
}

void TstPerioderuns::afrondenGeenRun_data()
{
    QTest::addColumn<int>("periode");
    QTest::addColumn<int>("dagboek");
    QTest::addColumn<QString>("voorbereiding");
    QTest::addColumn<int>("uitkomst");
    QTest::addColumn<QStringList>("log");
    // The first five rows all expect Ongeldig, with no log and no message.
    const int ongeldig = int(AfrondingPeriode::Uitkomst::Ongeldig);
    QTest::newRow("geen periode") << 0 << 70 << QString() << ongeldig << QStringList();
    // Period 12 is a regular period, and rounding is refused for it.
    QTest::newRow("geen historie") << 12 << 70 << QString() << ongeldig << QStringList();
    QTest::newRow("geen dagboek") << 61 << 0 << QString() << ongeldig << QStringList();
    // Day book 71 has kind 2 and day book 72 has a foreign currency; both are refused.
    QTest::newRow("bankdagboek") << 61 << 71 << QString() << ongeldig << QStringList();
    QTest::newRow("vreemde valuta") << 61 << 72 << QString() << ongeldig << QStringList();
    // An unposted journal line in period 61 of day book 70 stops the run as NietVerwerkt. The log
    // gets the heading and then the warning.
    QTest::newRow("open regel") << 61 << 70 << u"INSERT INTO Journaal (Dagboek, Periode, Regelnummer) VALUES (70, 61, 1)"_s
                                << int(AfrondingPeriode::Uitkomst::NietVerwerkt)
                                << QStringList{u"Periode 61 afgerond"_s, u"Niet alle journaalregels zijn verwerkt !!"_s};
    // With no accounts at all there is nothing to round, and the run ends as GeenMutaties.
    QTest::newRow("geen rekeningen") << 61 << 70 << u"DELETE FROM Grootboekrekeningen"_s
                                     << int(AfrondingPeriode::Uitkomst::GeenMutaties)
                                     << QStringList{u"Periode 61 afgerond"_s, u"Er zijn geen mutaties aanwezig !!"_s};
}

void TstPerioderuns::afrondenGeenRun()
{
    QFETCH(int, periode);
    QFETCH(int, dagboek);
    QFETCH(QString, voorbereiding);
    QFETCH(int, uitkomst);
    QFETCH(QStringList, log);
    TestBoekhouding fx;
    kalender(fx);
    memoriaal(fx, 70);
    memoriaal(fx, 71, 2);
    memoriaal(fx, 72, 6, true);
    grootboek(fx, 1000, "B", {{u"Saldo61"_s, geld("0,50")}});
    grootboek(fx, 1010, "B", {{u"Saldo61"_s, geld("-0,50")}});
    // Only rows that carry preparation SQL change the database before the run.
    if (!voorbereiding.isEmpty())
        fx.db().voerUit(voorbereiding);
    // The journal count is taken after the preparation, so it covers the open line inserted by the
    // "open regel" row.
    const int regels = fx.aantal(u"Journaal"_s);
    MeldingScript m;
    QCOMPARE(int(AfrondingPeriode().start(periode, dagboek, 0)), uitkomst);
    QCOMPARE(fx.aantal(u"Journaal"_s), regels);
    QCOMPARE(fx.logboek(), log);
    // Every log row after the heading is also shown to the user as a message. When nothing is
    // logged, nothing is shown.
    QCOMPARE(m.meldingen(), log.mid(1));
}

void TstPerioderuns::afrondenFaaltHalverwege()
{
    TestBoekhouding fx;
    kalender(fx);
    memoriaal(fx, 70);
    grootboek(fx, 1000, "B", {{u"Saldo61"_s, geld("0,50")}});
    grootboek(fx, 1010, "B", {{u"Saldo61"_s, geld("-0,50")}});
    // With the journal set to fail partway through the insertions, a count of 0 afterwards shows
    // that the lines written before the failure were rolled back too.
    journaalFaaltVanaf(fx, 2);
    Statussen s;
    MeldingScript m;
    QCOMPARE(AfrondingPeriode().start(61, 70, 0, &s), AfrondingPeriode::Uitkomst::Afgebroken);
    QCOMPARE(fx.aantal(u"Journaal"_s), 0);
    QCOMPARE(s.teksten.last(), u"Verwerking afgebroken"_s);
    QCOMPARE(fx.logboek().mid(0, 2), (QStringList{u"Periode 61 afgerond"_s, u"VERWERKING IS AFGEBROKEN"_s}));
    // The cause is split over log rows of 80 characters, so joining them restores the full text.
    const QString oorzaak = fx.logboek().mid(2).join(QString()); // in rows of 80
    QVERIFY(oorzaak.startsWith(u"Afronden periode afgebroken: "_s) && oorzaak.contains(u"schijf vol"_s));
    QCOMPARE(m.meldingen().size(), 1);
}

// ---- copying periods ----

void TstPerioderuns::kopieerBereik_data()
{
    // The fourth argument to KopieerBereikNormaliseren is 12, the last regular period, and it caps
    // the t/m period.
    QTest::addColumn<QStringList>("tekst"); // van, t/m, naar
    QTest::addColumn<QList<int>>("bereik");
    QTest::newRow("jaar naar 66") << QStringList{u"0"_s, u"12"_s, u"66"_s} << QList<int>{0, 12, 66};
    // When the start is a history year, the t/m period is set equal to it, whatever was typed.
    QTest::newRow("historiejaar alleen") << QStringList{u"62"_s, u"5"_s, u"65"_s} << QList<int>{62, 62, 65};
    QTest::newRow("historiejaar t/m ook historie") << QStringList{u"61"_s, u"66"_s, u"64"_s} << QList<int>{61, 61, 64};
    // A start of 20 is neither a regular period nor a history year, and the range falls back to
    // the full year 0 to 12.
    QTest::newRow("van 20") << QStringList{u"20"_s, u"3"_s, u"66"_s} << QList<int>{0, 12, 66};
    // A start after the t/m period is moved down to it: 5 and 3 give 3 to 3.
    QTest::newRow("van na t/m") << QStringList{u"5"_s, u"3"_s, u"66"_s} << QList<int>{3, 3, 66};
    QTest::newRow("t/m na maximum") << QStringList{u"0"_s, u"14"_s, u"66"_s} << QList<int>{0, 12, 66};
    // Both 13 and 62 come out as 12 here.
    QTest::newRow("t/m historie") << QStringList{u"13"_s, u"62"_s, u"64"_s} << QList<int>{12, 12, 64};
    // A target outside 64 to 66 comes out as 0, which start treats as Ongeldig (see
    // kopierenOpZichzelf).
    QTest::newRow("naar 63") << QStringList{u"0"_s, u"12"_s, u"63"_s} << QList<int>{0, 12, 0};
    QTest::newRow("naar 67") << QStringList{u"0"_s, u"12"_s, u"67"_s} << QList<int>{0, 12, 0};
    // Text that is not a number leaves all three values at 0.
    QTest::newRow("geen getallen") << QStringList{u"een"_s, u"x"_s, u""_s} << QList<int>{0, 0, 0};
    QTest::newRow("negatief") << QStringList{u"-5"_s, u"3"_s, u"64"_s} << QList<int>{0, 12, 64};
    QTest::newRow("t/m negatief") << QStringList{u"3"_s, u"-1"_s, u"64"_s} << QList<int>{0, 12, 64};
}

void TstPerioderuns::kopieerBereik()
{
    QFETCH(QStringList, tekst);
    QFETCH(QList<int>, bereik);
    const KopieerBereik b = KopieerBereikNormaliseren(tekst[0], tekst[1], tekst[2], 12);
    QCOMPARE((QList<int>{b.van, b.tm, b.naar}), bereik);
}

void TstPerioderuns::kopierenNaar66_data()
{
    QTest::addColumn<bool>("mutaties");
    QTest::newRow("met mutaties") << true;
    QTest::newRow("zonder mutaties") << false;
}

void TstPerioderuns::kopierenNaar66()
{
    QFETCH(bool, mutaties);
    TestBoekhouding fx;
    kalender(fx);
    // The expected Saldo66 of 107,00 is 100 + 10 - 3. Debet13 lies outside 0 to 12, and the old
    // Saldo66 of 999 is replaced, not added to.
    grootboek(fx, 1100, "B", {{u"Beginbalans"_s, geld("100")}, {u"Debet01"_s, geld("10")}, {u"Credit12"_s, geld("3")},
                              {u"Debet13"_s, geld("1000")}, {u"Saldo66"_s, geld("999")}});
    grootboek(fx, 8000, "W", {{u"Credit06"_s, geld("50")}});
    // The cost centre ends at 4 - 1 = 3,00. Its old Saldo66 of 8 is dropped.
    fx.voegToe(u"Kostenplaatsen"_s, {{u"Nummer"_s, 10}, {u"Naam"_s, u"Winkel"_s}, {u"Debet02"_s, geld("4")},
                                    {u"Credit03"_s, geld("1")}, {u"Saldo66"_s, geld("8")}});
    mutatie(fx, 5, 0, QDate(2024, 1, 1), 1100, "100,00", "D", {{u"Referentiedatum"_s, QDate(2024, 1, 1)}});
    // This mutation carries every copied field. Its ReedsGeprint and Documentnummer come out as 0
    // in the copy, while its reference number, VAT code, contra account and description are kept.
    mutatie(fx, 5, 12, QDate(2024, 12, 31), 1100, "3,00", "C",
            {{u"Referentiedatum"_s, QDate(2024, 12, 20)}, {u"Kostenplaats"_s, 10}, {u"Omschrijving"_s, u"Rente"_s},
             {u"Referentienummer"_s, 77}, {u"BTWKode"_s, 2}, {u"GrootboekTegen"_s, 8000}, {u"ReedsGeprint"_s, true},
             {u"Documentnummer"_s, 12}});
    mutatie(fx, 5, 1, QDate(2024, 1, 31), 1100, "10,00", "D", {{u"Referentiedatum"_s, QDate(2024, 1, 15)}});
    // The old mutation in 66 and its journal line are removed by the copy. The mutation in 61 is
    // not copied because it lies outside the range.
    mutatie(fx, 5, 66, QDate(2018, 1, 31), 1100, "999,00", "D");
    mutatie(fx, 5, 61, QDate(2023, 1, 31), 1100, "1,00", "D");
    regel(fx, 5, 66, QDate(2018, 1, 31), 1, 1100, "999,00", "D", u"Z"_s);
    regel(fx, 5, 3, QDate(2024, 3, 31), 1, 1100, "3,00", "D", u"Z"_s);

    Statussen s;
    MeldingScript m;
    // KopieerBereik{0, 12, 66} is passed directly, without normalising.
    QCOMPARE(PeriodeKopieren().start(KopieerBereik{0, 12, 66}, mutaties, &s), PeriodeKopieren::Uitkomst::Gekopieerd);
    QCOMPARE(fx.waarde(u"SELECT Begindatum66 || ' ' || Einddatum66 FROM Controlebestand"_s).toString(), u"2024-01-01 2024-12-31"_s);
    // Opening balance and periods 1..12; period 13 lies beyond the range.
    QCOMPARE(bedrag(fx, u"SELECT Saldo66 FROM Grootboekrekeningen WHERE Nummer = 1100"_s), u"107,00"_s);
    QCOMPARE(bedrag(fx, u"SELECT Saldo66 FROM Grootboekrekeningen WHERE Nummer = 8000"_s), u"-50,00"_s);
    QCOMPARE(bedrag(fx, u"SELECT Saldo66 FROM Kostenplaatsen"_s), u"3,00"_s);
    QCOMPARE(fx.waarde(u"SELECT count(*) FROM Journaal WHERE Periode = 66"_s).toInt(), 0);
    // Only the journal line of period 3 remains, and no journal lines are copied into 66.
    QCOMPARE(fx.aantal(u"Journaal"_s), 1);
    QStringList rijen;
    QSqlQuery q = fx.db().voerUit(u"SELECT Grootboekrekening, Kostenplaats, GrootboekTegen, Dagboek, Boekingsdatum, "
                                  "Referentienummer, Referentiedatum, BTWKode, Bedrag, DebetCredit, Omschrijving, ReedsGeprint, "
                                  "Documentnummer FROM Grootboekmutatie WHERE Periode = 66 ORDER BY rowid"_s);
    while (q.next()) {
        QStringList rij;
        // There are 13 columns, and index 8 (Bedrag) is formatted as an amount. An empty
        // description shows up as a double space in the expected rows.
        for (int i = 0; i < 13; ++i)
            rij << (i == 8 ? Currency::fromVariant(q.value(i)).toDutch() : q.value(i).toString());
        rijen << rij.join(u' ');
    }
    // The copies come out as periods 0, 1 and 12 in that order, not in the order they were
    // inserted (0, 12, 1).
    if (mutaties)
        QCOMPARE(rijen, (QStringList{u"1100 0 0 5 2024-01-01 0 2024-01-01 0 100,00 D  0 0"_s,
                                     u"1100 0 0 5 2024-01-31 0 2024-01-15 0 10,00 D  0 0"_s,
                                     u"1100 10 8000 5 2024-12-31 77 2024-12-20 2 3,00 C Rente 0 0"_s}));
    else
        QCOMPARE(rijen, QStringList());
    QCOMPARE(fx.logboek(), QStringList{u"Overboeken periode 0 t/m 12 naar 66"_s});
    QCOMPARE(s.teksten.last(), u"Kopiëren periode is gereed"_s);
    // StandJet's cached control record also shows the new start date of 66.
    QCOMPARE(StandJet().TableACtr.datum(u"Begindatum66"_s), QDate(2024, 1, 1));
}

void TstPerioderuns::kopierenHistorieJaar()
{
    TestBoekhouding fx;
    kalender(fx);
    // Saldo65 becomes 62,00, taken straight from Saldo62. The opening balance of 1 is not added
    // when the source is a history year.
    grootboek(fx, 1100, "B", {{u"Saldo62"_s, geld("62")}, {u"Saldo65"_s, geld("65")}, {u"Beginbalans"_s, geld("1")}});
    mutatie(fx, 5, 62, QDate(2022, 5, 31), 1100, "62,00", "D");
    mutatie(fx, 5, 65, QDate(2019, 5, 31), 1100, "65,00", "D");
    MeldingScript m;
    // The normaliser turns 62 and 3 into the range 62 to 62, with target 65.
    QCOMPARE(PeriodeKopieren().start(KopieerBereikNormaliseren(u"62"_s, u"3"_s, u"65"_s, 12), true),
             PeriodeKopieren::Uitkomst::Gekopieerd);
    QCOMPARE(fx.waarde(u"SELECT Begindatum65 || ' ' || Einddatum65 FROM Controlebestand"_s).toString(), u"2022-01-01 2022-12-31"_s);
    QCOMPARE(bedrag(fx, u"SELECT Saldo65 FROM Grootboekrekeningen"_s), u"62,00"_s);
    // The old mutation in 65 is gone. What remains is the source mutation in 62 and its copy in
    // 65, both for 62,00, compared as raw stored values.
    QCOMPARE(fx.waarde(u"SELECT group_concat(Periode || ':' || Bedrag) FROM Grootboekmutatie"_s).toString(),
             QStringLiteral("62:%1,65:%1").arg(eur("62").raw()));
}

void TstPerioderuns::kopierenOpZichzelf()
{
    TestBoekhouding fx;
    kalender(fx);
    grootboek(fx, 1100, "B", {{u"Saldo65"_s, geld("65")}});
    mutatie(fx, 5, 65, QDate(2019, 5, 31), 1100, "65,00", "D");
    const QStringList voor = inhoud(fx);
    MeldingScript m;
    // A copy of 65 onto itself is refused with a message and changes nothing.
    QCOMPARE(PeriodeKopieren().start(KopieerBereikNormaliseren(u"65"_s, u"65"_s, u"65"_s, 12), true),
             PeriodeKopieren::Uitkomst::Geweigerd);
    QCOMPARE(m.meldingen(), QStringList{u"Van periode en naar periode mogen niet gelijk zijn"_s});
    QCOMPARE(inhoud(fx), voor);
    // A target that is no history year 64..66 does nothing, silently.
    QCOMPARE(PeriodeKopieren().start(KopieerBereikNormaliseren(u"0"_s, u"12"_s, u"63"_s, 12), true),
             PeriodeKopieren::Uitkomst::Ongeldig);
    QCOMPARE(inhoud(fx), voor);
    // The silent Ongeldig case added no message, so the count is still the one from the refusal.
    QCOMPARE(m.meldingen().size(), 1);
}

void TstPerioderuns::kopierenFaaltHalverwege()
{
    TestBoekhouding fx;
    kalender(fx);
    grootboek(fx, 1100, "B", {{u"Debet01"_s, geld("10")}, {u"Saldo66"_s, geld("999")}});
    fx.voegToe(u"Kostenplaatsen"_s, {{u"Nummer"_s, 10}, {u"Naam"_s, u"Winkel"_s}});
    mutatie(fx, 5, 1, QDate(2024, 1, 31), 1100, "10,00", "D");
    mutatie(fx, 5, 66, QDate(2018, 1, 31), 1100, "999,00", "D");
    // Updates to Kostenplaatsen are made to fail, after the ledger and mutation work of the same
    // run.
    bijwerkenFaalt(fx, u"Kostenplaatsen"_s);
    const QStringList voor = inhoud(fx);
    Statussen s;
    MeldingScript m;
    QCOMPARE(PeriodeKopieren().start(KopieerBereik{0, 12, 66}, true, &s), PeriodeKopieren::Uitkomst::Afgebroken);
    QCOMPARE(inhoud(fx), voor);
    // StandJet still shows the old start date of 66, so the cache was not left on the new period
    // either.
    QCOMPARE(StandJet().TableACtr.datum(u"Begindatum66"_s), QDate(2018, 1, 1));
    // Unlike the rounding run, no heading row precedes the abort line in the log here.
    QCOMPARE(fx.logboek().first(), u"VERWERKING IS AFGEBROKEN"_s);
    QCOMPARE(s.teksten.last(), u"Verwerking afgebroken"_s);
    QCOMPARE(m.meldingen().size(), 1);
}

// Another workstation reads while the copy works: the copy waits for it at its
// commit with the window passing, so a read that ends in time lets it commit; one
// that stays makes it roll back whole and say that another workstation holds the
// bookkeeping.
void TstPerioderuns::kopierenAnderWerkstation_data()
{
    andereWerkplekGevallen();
}

void TstPerioderuns::kopierenAnderWerkstation()
{
    // leesMs and gelukt come from the rows of andereWerkplekGevallen.
    QFETCH(int, leesMs);
    QFETCH(bool, gelukt);
    TestBoekhouding fx;
    kalender(fx);
    grootboek(fx, 1100, "B", {{u"Debet01"_s, geld("10")}, {u"Saldo66"_s, geld("999")}});
    mutatie(fx, 5, 1, QDate(2024, 1, 31), 1100, "10,00", "D");
    mutatie(fx, 5, 66, QDate(2018, 1, 31), 1100, "999,00", "D");
    // SQLite's busy timeout for this connection is 1500 ms, which bounds how long the copy waits
    // on the other workstation's lock.
    fx.db().voerUit(u"PRAGMA busy_timeout = 1500"_s);
    const QStringList voor = inhoud(fx);

    // The other workstation's read starts here and runs for leesMs while the copy is working.
    AndereWerkplek ander(fx, leesMs);
    Statussen s;
    MeldingScript m;
    const PeriodeKopieren::Uitkomst u = PeriodeKopieren().start(KopieerBereik{0, 12, 66}, true, &s);
    // The copy's outcome is stored first, and then the other side is allowed to finish before
    // anything is checked.
    ander.klaar();
    if (gelukt) {
        QCOMPARE(u, PeriodeKopieren::Uitkomst::Gekopieerd);
        QCOMPARE(bedrag(fx, u"SELECT Saldo66 FROM Grootboekrekeningen"_s), u"10,00"_s);
        // "1,66" is the period-1 source mutation followed by its copy. The old mutation in 66 is
        // gone.
        QCOMPARE(fx.waarde(u"SELECT group_concat(Periode) FROM Grootboekmutatie"_s).toString(), u"1,66"_s);
        QCOMPARE(m.meldingen(), QStringList());
    } else {
        QCOMPARE(u, PeriodeKopieren::Uitkomst::Afgebroken);
        QCOMPARE(inhoud(fx), voor);
        QCOMPARE(s.teksten.last(), u"Verwerking afgebroken"_s);
        QCOMPARE(m.meldingen().size(), 1);
        QVERIFY2(m.meldingen().first().contains(u"andere werkplek"_s), qPrintable(m.meldingen().first()));
    }
}

// ---- matching ----

void TstPerioderuns::afletteren_data()
{
    QTest::addColumn<QStringList>("saldi"); // invoice numbers 10, 11, 12 ... in order
    QTest::addColumn<QStringList>("na");
    QTest::addColumn<QStringList>("mutaties");
    QTest::addColumn<QStringList>("log");
    // For a matched pair, Betaald becomes the full amount and Saldo becomes 0. Each invoice gets a
    // Kode 4 mutation for its former saldo in day book 3, written with the higher invoice number
    // first.
    QTest::newRow("paar") << QStringList{u"250,00"_s, u"-250,00"_s}
                          << QStringList{u"10 250,00 0,00"_s, u"11 -250,00 0,00"_s}
                          << QStringList{u"11 4 -250,00 3"_s, u"10 4 250,00 3"_s}
                          << QStringList{u"Debiteur 1/10/11 afgeletterd"_s};
    // A difference of one cent means no pair, so nothing is written or logged.
    QTest::newRow("een cent verschil") << QStringList{u"250,00"_s, u"-249,99"_s}
                                       << QStringList{u"10 0,00 250,00"_s, u"11 0,00 -249,99"_s} << QStringList()
                                       << QStringList();
    // The first negative invoice, 11, pairs with 10. Invoice 12 has nothing left to pair with and
    // stays open.
    QTest::newRow("tweemaal min") << QStringList{u"100,00"_s, u"-100,00"_s, u"-100,00"_s}
                                  << QStringList{u"10 100,00 0,00"_s, u"11 -100,00 0,00"_s, u"12 0,00 -100,00"_s}
                                  << QStringList{u"11 4 -100,00 3"_s, u"10 4 100,00 3"_s}
                                  << QStringList{u"Debiteur 1/10/11 afgeletterd"_s};
    // Only two invoices that cancel each other exactly are paired. 100,00 is not matched against
    // -60,00 plus -40,00.
    QTest::newRow("alleen paarsgewijs") << QStringList{u"100,00"_s, u"-60,00"_s, u"-40,00"_s}
                                        << QStringList{u"10 0,00 100,00"_s, u"11 0,00 -60,00"_s, u"12 0,00 -40,00"_s}
                                        << QStringList() << QStringList();
    // Invoice 10, already at 0,00, is passed over. -5,00 pairs with 13, the invoice that cancels
    // it exactly, and not with 12.
    QTest::newRow("al voldaan en later paar") << QStringList{u"0,00"_s, u"-5,00"_s, u"7,00"_s, u"5,00"_s}
                                              << QStringList{u"10 0,00 0,00"_s, u"11 -5,00 0,00"_s, u"12 0,00 7,00"_s,
                                                             u"13 5,00 0,00"_s}
                                              << QStringList{u"13 4 5,00 3"_s, u"11 4 -5,00 3"_s}
                                              << QStringList{u"Debiteur 1/11/13 afgeletterd"_s};
}

void TstPerioderuns::afletteren()
{
    QFETCH(QStringList, saldi);
    QFETCH(QStringList, na);
    QFETCH(QStringList, mutaties);
    QFETCH(QStringList, log);
    TestBoekhouding fx;
    kalender(fx);
    memoriaal(fx, 3);
    // Matching writes its mutations into the day book the cursor stands on.
    TabellenVernieuwen(); // the day-book cursor stands on day book 3
    fx.voegToe(u"Debiteuren"_s, {{u"Nummer"_s, 1}, {u"Naam"_s, u"Jansen"_s}, {u"SaldoHuidig"_s, geld("9")}});
    int nummer = 10;
    for (const QString &s : saldi) {
        // factuur takes C strings. Passing the same text as amount and saldo makes every invoice
        // fully open, in period 2.
        const QByteArray b = s.toLatin1();
        factuur(fx, true, 1, nummer++, b.constData(), b.constData(), 2);
    }
    MeldingScript m;
    m.antwoorden({true});
    Statussen st;
    QCOMPARE(FacturenAfletteren().start(alle(), &st), FacturenAfletteren::Uitkomst::Afgeletterd);
    QCOMPARE(facturen(fx, true, 1), na);
    QCOMPARE(afgeletterd(fx, true), mutaties);
    // The first log row states the chosen range of each side. The rows for the pairs follow it.
    QCOMPARE(fx.logboek(), QStringList{u"Afletteren facturen: D/0/999999 C/0/999999"_s} + log);
    // The debtor's current balance stays at 9,00; matching leaves it untouched.
    QCOMPARE(bedrag(fx, u"SELECT SaldoHuidig FROM Debiteuren"_s), u"9,00"_s);
    // Both sides report their status in turn, even when one of them has no invoices.
    QCOMPARE(st.teksten, (QStringList{u"Afletteren debiteuren"_s, u"Afletteren crediteuren"_s, u"Afletteren is gereed"_s}));
}

void TstPerioderuns::afletterenDagboek()
{
    // The first invoice's own invoice mutation names the day book; later pairs of the
    // relation keep it; the next relation starts again from the day-book cursor.
    TestBoekhouding fx;
    kalender(fx);
    memoriaal(fx, 3);
    TabellenVernieuwen();
    for (int c : {1, 2})
        fx.voegToe(u"Crediteuren"_s, {{u"Nummer"_s, c}, {u"Naam"_s, u"C"_s}});
    factuur(fx, false, 1, 20, "-10,00", "-10,00");
    factuur(fx, false, 1, 21, "10,00", "10,00");
    factuur(fx, false, 1, 22, "-4,00", "-4,00");
    factuur(fx, false, 1, 23, "4,00", "4,00");
    factuur(fx, false, 2, 30, "8,00", "8,00");
    factuur(fx, false, 2, 31, "-8,00", "-8,00");
    // Invoice 20 is relation 1's first invoice, and its Kode 1 mutation in day book 44 gives the
    // day book for both of relation 1's pairs.
    fx.voegToe(u"CrediteurenMutaties"_s, {{u"Crediteurennummer"_s, 1}, {u"Factuur"_s, 20}, {u"Kode"_s, 1}, {u"Dagboek"_s, 44}});
    // Relation 2's first invoice by number is 30, which has no mutation. The day-book mutation on
    // 31 is passed over, and relation 2 falls back to day book 3.
    fx.voegToe(u"CrediteurenMutaties"_s, {{u"Crediteurennummer"_s, 2}, {u"Factuur"_s, 31}, {u"Kode"_s, 1}, {u"Dagboek"_s, 55}});
    MeldingScript m;
    m.antwoorden({true});
    QCOMPARE(FacturenAfletteren().start(alle()), FacturenAfletteren::Uitkomst::Afgeletterd);
    QCOMPARE(afgeletterd(fx, false), (QStringList{u"21 4 10,00 44"_s, u"20 4 -10,00 44"_s, u"23 4 4,00 44"_s,
                                                  u"22 4 -4,00 44"_s, u"31 4 -8,00 3"_s, u"30 4 8,00 3"_s}));
    QCOMPARE(fx.logboek().mid(1), (QStringList{u"Crediteur 1/20/21 afgeletterd"_s, u"Crediteur 1/22/23 afgeletterd"_s,
                                               u"Crediteur 2/30/31 afgeletterd"_s}));
}

void TstPerioderuns::afletterenBereik()
{
    // A start after the end is moved to it: 500 and 100 give 100 to 100.
    QCOMPARE(RelatieBereikUitTekst(u"500"_s, u"100"_s), (RelatieBereik{100, 100}));
    // A negative start becomes 0, and an end above 999999 becomes 999999.
    QCOMPARE(RelatieBereikUitTekst(u"-3"_s, u"1000000"_s), (RelatieBereik{0, 999999}));
    // Text that is not a number, and a negative end, both give the full range.
    QCOMPARE(RelatieBereikUitTekst(u"abc"_s, u"-1"_s), (RelatieBereik{0, 999999}));
    // Only the relations in the range are matched.
    TestBoekhouding fx;
    kalender(fx);
    for (int d : {99, 100, 101})
        fx.voegToe(u"Debiteuren"_s, {{u"Nummer"_s, d}, {u"Naam"_s, u"D"_s}});
    for (int d : {99, 100, 101}) {
        factuur(fx, true, d, 1, "5,00", "5,00");
        factuur(fx, true, d, 2, "-5,00", "-5,00");
    }
    RelatieKeuze k;
    k.debiteurBereik = RelatieBereikUitTekst(u"500"_s, u"100"_s);
    // With creditors switched off, the log heading carries only the debtor part, followed by a
    // trailing space.
    k.crediteuren = false;
    MeldingScript m;
    m.antwoorden({true});
    QCOMPARE(FacturenAfletteren().start(k), FacturenAfletteren::Uitkomst::Afgeletterd);
    // Only relation 100, inside the range, got Kode 4 mutations. Relations 99 and 101 were left
    // alone.
    QCOMPARE(fx.waarde(u"SELECT group_concat(DISTINCT Debiteurennummer) FROM DebiteurenMutaties"_s).toString(), u"100"_s);
    QCOMPARE(fx.logboek().first(), u"Afletteren facturen: D/100/100 "_s);
}

void TstPerioderuns::afletterenNietsAangevinkt()
{
    TestBoekhouding fx;
    kalender(fx);
    RelatieKeuze k;
    k.debiteuren = k.crediteuren = false;
    MeldingScript m;
    m.antwoorden({true});
    Statussen s;
    // With neither side chosen, the run still counts as Afgeletterd. It logs an empty heading and
    // reports only that it is ready.
    QCOMPARE(FacturenAfletteren().start(k, &s), FacturenAfletteren::Uitkomst::Afgeletterd);
    QCOMPARE(fx.logboek(), QStringList{u"Afletteren facturen: "_s});
    QCOMPARE(s.teksten, QStringList{u"Afletteren is gereed"_s});
}

void TstPerioderuns::afletterenFaalt()
{
    TestBoekhouding fx;
    kalender(fx);
    fx.voegToe(u"Debiteuren"_s, {{u"Nummer"_s, 1}, {u"Naam"_s, u"D"_s}});
    factuur(fx, true, 1, 1, "5,00", "5,00");
    factuur(fx, true, 1, 2, "-5,00", "-5,00");
    // Inserts into DebiteurenMutaties are made to fail, which happens after the invoices of the
    // pair were updated.
    bijwerkenFaalt(fx, u"DebiteurenMutaties"_s, u"INSERT"_s);
    const QStringList voor = inhoud(fx);
    MeldingScript m;
    // The first answer, yes, is for the failing run. The second, no, is for the run that follows.
    m.antwoorden({true, false});
    Statussen s;
    QCOMPARE(FacturenAfletteren().start(alle(), &s), FacturenAfletteren::Uitkomst::Afgebroken);
    // The snapshot is unchanged, so the invoice updates were rolled back along with the failed
    // insert.
    QCOMPARE(inhoud(fx), voor);
    QCOMPARE(fx.logboek().mid(0, 2),
             (QStringList{u"Afletteren facturen: D/0/999999 C/0/999999"_s, u"VERWERKING IS AFGEBROKEN"_s}));
    QCOMPARE(s.teksten.last(), u"Verwerking afgebroken"_s);
    QCOMPARE(m.meldingen().size(), 1);
    // Nee changes nothing.
    QCOMPARE(FacturenAfletteren().start(alle()), FacturenAfletteren::Uitkomst::Gestopt);
    QCOMPARE(inhoud(fx), voor);
}

// ---- clean-up ----

void TstPerioderuns::opschonen()
{
    // The limit date is the end of 2022 (62); 61 begins 01-01-2023.
    TestBoekhouding fx;
    kalender(fx);
    fx.voegToe(u"Debiteuren"_s, {{u"Nummer"_s, 1}, {u"Naam"_s, u"D"_s}});
    fx.voegToe(u"Crediteuren"_s, {{u"Nummer"_s, 1}, {u"Naam"_s, u"C"_s}});
    factuur(fx, true, 1, 1, "10,00", "0,00", 0, QDate(2022, 12, 31));  // on the limit: goes
    factuur(fx, true, 1, 2, "10,00", "0,00", 0, QDate(2023, 1, 1));    // a day later: stays
    factuur(fx, true, 1, 3, "10,00", "0,00", 3, QDate(2020, 1, 1));    // current year: stays
    factuur(fx, true, 1, 4, "10,00", "0,01", 0, QDate(2020, 1, 1));    // not settled: stays
    factuur(fx, true, 1, 5, "10,00", "10,00", 0, QDate(2020, 1, 1));   // matched pair, settled
    factuur(fx, true, 1, 6, "-10,00", "-10,00", 0, QDate(2020, 1, 1));
    factuur(fx, false, 1, 7, "20,00", "0,00", 0, QDate(2021, 5, 1));
    // Invoices 1, 2 and 3 each get a Kode 1 mutation, so the results show which mutations leave
    // together with their invoice.
    for (int f : {1, 2, 3})
        fx.voegToe(u"DebiteurenMutaties"_s, {{u"Debiteurennummer"_s, 1}, {u"Factuur"_s, f}, {u"Kode"_s, 1}});
    fx.voegToe(u"CrediteurenMutaties"_s, {{u"Crediteurennummer"_s, 1}, {u"Factuur"_s, 7}, {u"Kode"_s, 2}});
    MeldingScript m;
    // Two yes answers are scripted: one for matching and one for the clean-up.
    m.antwoorden({true, true});
    // Matching first settles invoices 5 and 6 against each other, so the clean-up can remove them.
    // Invoice 4, with 0,01 still open, stays.
    QCOMPARE(FacturenAfletteren().start(alle()), FacturenAfletteren::Uitkomst::Afgeletterd);
    Statussen s;
    FacturenOpschonen o;
    QCOMPARE(o.start(alle(), FacturenOpschonen::StandaardGrens(), &s), FacturenOpschonen::Uitkomst::Opgeschoond);
    // Four invoices are removed: debtor invoices 1, 5 and 6 and creditor invoice 7.
    QCOMPARE(o.aantalVerwijderd(), 4);
    QCOMPARE(fx.waarde(u"SELECT group_concat(Factuur) FROM (SELECT Factuur FROM DebiteurenFacturen ORDER BY Factuur)"_s).toString(),
             u"2,3,4"_s);
    // Invoice 1's mutation went with it. The Kode 4 mutations of 5 and 6 also left, and the
    // mutations of 2 and 3 remain.
    QCOMPARE(fx.waarde(u"SELECT group_concat(Factuur) FROM (SELECT Factuur FROM DebiteurenMutaties ORDER BY Factuur)"_s).toString(),
             u"2,3"_s);
    QCOMPARE(fx.aantal(u"CrediteurenFacturen"_s), 0);
    QCOMPARE(fx.aantal(u"CrediteurenMutaties"_s), 0);
    // mid(2) skips the matching heading and its one pair row. The clean-up heading ends with the
    // limit date in day-month-year form.
    QCOMPARE(fx.logboek().mid(2), (QStringList{u"Opschonen facturen: D/0/999999 C/0/999999 31-12-2022"_s,
                                               u"Factuur D/1/1 verwijderd"_s,
                                               u"Factuur D/1/5 verwijderd"_s, u"Factuur D/1/6 verwijderd"_s,
                                               u"Factuur C/1/7 verwijderd"_s}));
    QCOMPARE(s.teksten, (QStringList{u"Opschonen facturen debiteuren"_s, u"Opschonen facturen crediteuren"_s,
                                     u"Opschonen is gereed"_s}));
}

void TstPerioderuns::opschonenTotalen()
{
    TestBoekhouding fx;
    kalender(fx);
    fx.voegToe(u"Debiteuren"_s, {{u"Nummer"_s, 1}, {u"Naam"_s, u"D"_s}, {u"TotaalFacturenVorig"_s, geld("5000")},
                                {u"TotaalBetaaldVorig"_s, geld("4000")}, {u"TotaalAfgeboektVorig"_s, geld("60")},
                                {u"TotaalFacturenOud"_s, geld("7")}, {u"TotaalKortingVorig"_s, geld("3")}});
    // One invoice of 1000,00, fully paid, with 50,00 written off, dated before the limit.
    factuur(fx, true, 1, 1, "1000,00", "0,00", 0, QDate(2021, 3, 1), "50,00");
    MeldingScript m;
    m.antwoorden({true});
    QCOMPARE(FacturenOpschonen().start(alle(), QDate(2022, 6, 30)), FacturenOpschonen::Uitkomst::Opgeschoond);
    // After the clean-up, the "Vorig" totals have lost the invoice: 5000 - 1000, 4000 - 1000 and
    // 60 - 50. The "Oud" totals have gained it: 7 + 1000 and 0 + 50. The discount total stays at
    // 3.
    QCOMPARE(fx.waarde(u"SELECT TotaalFacturenVorig || ' ' || TotaalBetaaldVorig || ' ' || TotaalAfgeboektVorig || ' ' || "
                       "TotaalFacturenOud || ' ' || TotaalAfgeboektOud || ' ' || TotaalKortingVorig FROM Debiteuren"_s)
                 .toString(),
             QStringLiteral("%1 %2 %3 %4 %5 %6")
                 .arg(eur("4000").raw())
                 .arg(eur("3000").raw())
                 .arg(eur("10").raw())
                 .arg(eur("1007").raw())
                 .arg(eur("50").raw())
                 .arg(eur("3").raw()));
}

void TstPerioderuns::opschonenMaximum()
{
    TestBoekhouding fx;
    kalender(fx);
    fx.voegToe(u"Debiteuren"_s, {{u"Nummer"_s, 1}, {u"Naam"_s, u"D"_s}});
    // 2500 settled invoices (Saldo 0) of debtor 1, all dated before the limit.
    fx.db().voerUit(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500) "
                    "INSERT INTO DebiteurenFacturen (Debiteurennummer, Factuur, Factuurdatum, Bedrag, Saldo, Periode) "
                    "SELECT 1, i, '2021-01-01', 10000, 0, 0 FROM n"_s);
    MeldingScript m;
    // One yes is scripted for each of the two runs.
    m.antwoorden({true, true});
    FacturenOpschonen eerste;
    QCOMPARE(eerste.start(alle(), QDate(2022, 1, 1)), FacturenOpschonen::Uitkomst::Opgeschoond);
    // The first run stops after 1998 removals, leaving invoices 1999 to 2500. The second run
    // removes the remaining 502.
    QCOMPARE(eerste.aantalVerwijderd(), 1998);
    QCOMPARE(fx.waarde(u"SELECT MIN(Factuur) FROM DebiteurenFacturen"_s).toInt(), 1999);
    FacturenOpschonen tweede;
    QCOMPARE(tweede.start(alle(), QDate(2022, 1, 1)), FacturenOpschonen::Uitkomst::Opgeschoond);
    QCOMPARE(tweede.aantalVerwijderd(), 502);
    QCOMPARE(fx.aantal(u"DebiteurenFacturen"_s), 0);
}

void TstPerioderuns::opschonenGrens()
{
    TestBoekhouding fx;
    kalender(fx);
    // The default limit is the last day of 2022, the end of period 62.
    QCOMPARE(FacturenOpschonen::StandaardGrens(), QDate(2022, 12, 31));
    // A limit inside 2023 is pulled back to the end of 2022. An earlier limit is kept as given.
    QCOMPARE(FacturenOpschonen::GrensCorrigeren(QDate(2023, 1, 1)), QDate(2022, 12, 31));
    QCOMPARE(FacturenOpschonen::GrensCorrigeren(QDate(2022, 3, 1)), QDate(2022, 3, 1));
    fx.voegToe(u"Debiteuren"_s, {{u"Nummer"_s, 1}, {u"Naam"_s, u"D"_s}});
    factuur(fx, true, 1, 1, "10,00", "0,00", 0, QDate(2020, 1, 1));
    const QStringList voor = inhoud(fx);
    MeldingScript m;
    // A limit in the last closed year: nothing happens, nothing is asked.
    QCOMPARE(FacturenOpschonen().start(alle(), QDate(2023, 6, 1)), FacturenOpschonen::Uitkomst::Gestopt);
    QCOMPARE(m.teksten(), QStringList());
    // A no at the question also stops the run, without changes or a log row.
    m.antwoorden({false});
    QCOMPARE(FacturenOpschonen().start(alle(), QDate(2022, 6, 1)), FacturenOpschonen::Uitkomst::Gestopt);
    QCOMPARE(inhoud(fx), voor);
    QCOMPARE(fx.logboek(), QStringList());
}

void TstPerioderuns::opschonenZelfdeNummer()
{
    // An open invoice of this year and a settled one of a closed year with the same number:
    // only the settled one goes.
    TestBoekhouding fx;
    kalender(fx);
    fx.voegToe(u"Debiteuren"_s, {{u"Nummer"_s, 1}, {u"Naam"_s, u"D"_s}});
    factuur(fx, true, 1, 5, "70,00", "70,00", 2, QDate(2024, 2, 1));
    // Both invoices carry number 5 for the same debtor. The 2024 invoice is open and in the
    // current year. The 2020 invoice is settled and dated before the limit.
    factuur(fx, true, 1, 5, "10,00", "0,00", 0, QDate(2020, 1, 1));
    MeldingScript m;
    m.antwoorden({true});
    QCOMPARE(FacturenOpschonen().start(alle(), QDate(2022, 1, 1)), FacturenOpschonen::Uitkomst::Opgeschoond);
    // The remaining row still shows 0,00 paid and 70,00 open, so it is the current invoice that
    // stayed.
    QCOMPARE(facturen(fx, true, 1), QStringList{u"5 0,00 70,00"_s});
}

// Another workstation (a process of its own) holds a read on the bookkeeping all
// through the clean-up: the run ends with its own "Verwerking afgebroken" and the
// cause, the books as they were; no database error escapes it.
void TstPerioderuns::opschonenAndereWerkplek()
{
    TestBoekhouding fx;
    kalender(fx);
    fx.voegToe(u"Debiteuren"_s, {{u"Nummer"_s, 1}, {u"Naam"_s, u"D"_s}});
    factuur(fx, true, 1, 1, "10,00", "0,00", 0, QDate(2020, 1, 1));
    // SQLite's busy timeout is lowered to 300 ms, so the clean-up gives up on the lock quickly.
    fx.db().voerUit(u"PRAGMA busy_timeout = 300"_s);
    const QStringList voor = inhoud(fx);
    // A separate process opens the same file and holds a read for the whole run.
    WerkplekProces lezer(fx.bestand(), WerkplekProces::Slot::Lezen);
    // The run must only start once the reader actually holds the file.
    QVERIFY(lezer.bezet());
    Statussen s;
    MeldingScript m;
    m.antwoorden({true});
    // u starts at Opgeschoond, so an outcome that is never assigned fails the comparison with
    // Afgebroken below.
    FacturenOpschonen::Uitkomst u = FacturenOpschonen::Uitkomst::Opgeschoond;
    // Any exception that leaves the run is turned into a test failure that shows its text.
    try {
        u = FacturenOpschonen().start(alle(), QDate(2022, 1, 1), &s);
    } catch (const std::exception &e) {
        QFAIL(e.what());
    }
    // The reader process must have let go before the file is inspected again.
    QVERIFY(lezer.wachtTotLos());
    QCOMPARE(u, FacturenOpschonen::Uitkomst::Afgebroken);
    QCOMPARE(s.teksten.last(), u"Verwerking afgebroken"_s);
    QCOMPARE(m.meldingen().size(), 1);
    QVERIFY2(m.meldingen().first().contains(u"andere werkplek"_s), qPrintable(m.meldingen().first()));
    QCOMPARE(inhoud(fx), voor);
}

// QTEST_MAIN builds the application and runs every slot. The class is declared in this file with
// Q_OBJECT, so its moc output is included here.
QTEST_MAIN(TstPerioderuns)
#include "tst_perioderuns.moc"
