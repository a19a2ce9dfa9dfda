// The year-end closing and the euro conversion against hand-worked figures.

#include "AfsluitingOpzet.h"

#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "common/StandFnk.h"
#include "data/StandJet.h"
#include "vat_assets_closing/ConversieEuro.h"
#include "vat_assets_closing/Jaarafsluiting.h"

#include <QSqlQuery>
#include <QTest>
#include <QTimer>

using namespace afsluiting;
using namespace Qt::StringLiterals;

namespace {

// Year 2024 in months; capital 900, differences 9990, a memorial day book 5, the
// fixed-entry day book 9 and a foreign-currency day book 7.
void basis(TestBoekhouding &fx)
{
    // The calendar goes in first so that the control fields, day books and accounts below all
    // belong to the 2024 year that the tests close.
    kalender(fx);
    // The capital and differences numbers point at accounts 900 and 9990, which are created at the
    // end of this function; the weigeringen rows break these two settings to get their refusals.
    controle(fx, QStringLiteral("GrootboekKapitaal"), 900);
    controle(fx, QStringLiteral("GrootboekVerschillen"), 9990);
    controle(fx, QStringLiteral("VasteJnpDagboek"), 9);
    // Periodenummer and VasteJnpPeriode start at 5 and 7, so kalenderInDeRun can see the closing
    // reset them to 1 and 0.
    controle(fx, QStringLiteral("Periodenummer"), 5);
    controle(fx, QStringLiteral("VasteJnpPeriode"), 7);
    dagboek(fx, 5, QStringLiteral("Memoriaal"));
    // Day book 7 is the one whose journal amounts the conversie test expects to stay unconverted,
    // while day book 5 is converted.
    dagboek(fx, 7, QStringLiteral("Dollars"), 0, true);
    dagboek(fx, 9, QStringLiteral("Vaste posten"));
    // Accounts 900 and 9990 are balance accounts ("B"), unlike the "W" accounts 4000 and 8000 that
    // grootboekEnKostenplaatsen adds.
    grootboek(fx, 900, "B");
    grootboek(fx, 9990, "B");
}

// Only beginbalansDoorboeken is set here; every other option keeps the default of
// JaarafsluitingOpties, and the tests switch on deletion, conversion or a rate one field at a
// time.
JaarafsluitingOpties opties(bool doorboeken = true)
{
    JaarafsluitingOpties o;
    o.beginbalansDoorboeken = doorboeken;
    return o;
}

// Runs one full closing the way the tab does: voorbereiden records the state, then start asks its
// questions and works. Both questions are answered yes beforehand; vragenNee shows that a no to
// either of them ends the run as Gestopt.
Jaarafsluiting::Uitkomst afsluiten(const JaarafsluitingOpties &o, Statussen *s = nullptr, MeldingScript *m = nullptr)
{
    Jaarafsluiting a;
    a.voorbereiden();
    // A script is only needed when the caller passes none; the optional owns it until this
    // function returns, so m never points at a destroyed object while start runs.
    std::optional<MeldingScript> eigen;
    if (!m)
        m = &eigen.emplace();
    // Two answers are queued because start asks at most two questions; vragenNee counts them.
    m->antwoorden({true, true});
    const Jaarafsluiting::Uitkomst u = a.start(o, s);
    // Only an aborted run prints its messages, so a failing test shows the cause; refusals are
    // checked by the tests themselves and stay silent here.
    if (u == Jaarafsluiting::Uitkomst::Afgebroken)
        qWarning("%s", qPrintable(m->meldingen().join(u'\n')));
    return u;
}

// "nummer Beginbalans Saldo61 Saldo62 ... Saldo66" of every account.
QStringList rekeningen(TestBoekhouding &fx)
{
    // Each account becomes "nummer Beginbalans Saldo61 … Saldo66" in Dutch notation, e.g. "1100
    // 1.380,00 1.380,00 10,00 20,00 30,00 40,00 50,00". Ordering by Nummer keeps the list
    // comparable with the expected rows.
    QStringList r;
    QSqlQuery q = fx.db().voerUit(QStringLiteral(
        "SELECT Nummer, Beginbalans, Saldo61, Saldo62, Saldo63, Saldo64, Saldo65, Saldo66 FROM Grootboekrekeningen ORDER BY Nummer"));
    while (q.next()) {
        QStringList rij{q.value(0).toString()};
        // Columns 1 to 7 are the seven amounts after Nummer, each read through Currency so that
        // NULL and stored values print in the same notation.
        for (int i = 1; i <= 7; ++i)
            rij << Currency::fromVariant(q.value(i)).toDutch();
        r << rij.join(u' ');
    }
    return r;
}

// Returns the Periode of every row of the named table. The rowid tiebreak keeps rows of one period
// in insertion order, which mutatiesEnJournaal relies on when it compares whole lists.
QStringList perioden(TestBoekhouding &fx, const QString &tabel)
{
    QStringList r;
    QSqlQuery q = fx.db().voerUit(QStringLiteral("SELECT Periode FROM %1 ORDER BY Periode, rowid").arg(tabel));
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// Reads one field of the control record as text; a NULL comes back as an empty string, which
// kalenderInDeRun uses to check that Einddatum14 was cleared.
QString datum(TestBoekhouding &fx, const char *veld)
{
    return fx.waarde(QStringLiteral("SELECT %1 FROM Controlebestand").arg(QLatin1String(veld))).toString();
}

// Monthly periods from the first of a month on; the year before is 61, and so on.
void maandkalender(TestBoekhouding &fx, const QDate &begin, int aantal)
{
    QStringList zet;
    QVariantList w;
    // Periods 1 to 14 are written on every call; those beyond aantal get NULL dates. For example,
    // begin 2023-03-01 makes period 12 run from 2024-02-01 to 2024-02-29.
    for (int p = 1; p <= 14; ++p) {
        const QDate b = begin.addMonths(p - 1);
        zet << QStringLiteral("Begindatum%1 = ?").arg(p, 2, 10, QLatin1Char('0'))
            << QStringLiteral("Einddatum%1 = ?").arg(p, 2, 10, QLatin1Char('0'));
        // The end of each period is the first of the next month minus one day, so February ends on
        // the 28th or 29th without a table of month lengths.
        w << (p <= aantal ? QVariant(b.toString(Qt::ISODate)) : QVariant())
          << (p <= aantal ? QVariant(b.addMonths(1).addDays(-1).toString(Qt::ISODate)) : QVariant());
    }
    // Periods 61 to 66 are whole years back from begin. With begin 2024-01-01, period 61 runs from
    // 2023-01-01 to 2023-12-31 and period 66 from 2018-01-01 to 2018-12-31.
    for (int p = 61; p <= 66; ++p) {
        zet << QStringLiteral("Begindatum%1 = ?").arg(p) << QStringLiteral("Einddatum%1 = ?").arg(p);
        w << begin.addYears(60 - p).toString(Qt::ISODate) << begin.addYears(61 - p).addDays(-1).toString(Qt::ISODate);
    }
    // Maximumperiode equals aantal, which is why periods 13 and 14 count as beyond the year in the
    // "dertien" row.
    zet << QStringLiteral("Maximumperiode = ?");
    w << aantal;
    // One UPDATE binds the values in the same order as the assignments in zet, two per period and
    // one for Maximumperiode.
    fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET ") + zet.join(u','), w);
}

} // namespace

// A QtTest class: each slot ending in _data fills the table that the slot of the same name runs
// once per row, and every test builds its own TestBoekhouding.
class TstJaarafsluiting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // calendar
    void einddatumJaarLater_data();
    void einddatumJaarLater();
    void kalenderInDeRun_data();
    void kalenderInDeRun();
    // the closing
    void grootboekEnKostenplaatsen_data();
    void grootboekEnKostenplaatsen();
    void zonderDoorboekenGeenKapitaalNodig();
    void mutatiesEnJournaal_data();
    void mutatiesEnJournaal();
    void relatiesFacturenActiva();
    void btwTotalen_data();
    void btwTotalen();
    void archiefOverschreven();
    void logEnStatus();
    void voortgangPerStuk();
    void hoofdschermEnCursors();
    // refusals and failures
    void weigeringen_data();
    void weigeringen();
    void vragenNee();
    void kalenderGewijzigd();
    void faaltHalverwege_data();
    void faaltHalverwege();
    void anderWerkstationLeest_data();
    void anderWerkstationLeest();
    // the euro conversion
    void bedragNaarEuro_data();
    void bedragNaarEuro();
    void koersUitTekst_data();
    void koersUitTekst();
    void conversie();
};

// ---- calendar ----

void TstJaarafsluiting::einddatumJaarLater_data()
{
    QTest::addColumn<QDate>("datum");
    QTest::addColumn<QDate>("later");
    // The year-end advances one year and stays on the last day of February when it was on it:
    // 2023-02-28 becomes 2024-02-29, and 2024-02-29 falls back to 2025-02-28.
    QTest::newRow("naar schrikkeljaar") << QDate(2023, 2, 28) << QDate(2024, 2, 29);
    QTest::newRow("uit schrikkeljaar") << QDate(2024, 2, 29) << QDate(2025, 2, 28);
    // The 28th of February in a leap year is not the month's last day, so it stays the 28th a year
    // later rather than becoming the 29th.
    QTest::newRow("28 februari in schrikkeljaar") << QDate(2024, 2, 28) << QDate(2025, 2, 28);
    QTest::newRow("gewoon jaar") << QDate(2021, 2, 28) << QDate(2022, 2, 28);
    QTest::newRow("januari") << QDate(2024, 1, 31) << QDate(2025, 1, 31);
    QTest::newRow("juni") << QDate(2024, 6, 30) << QDate(2025, 6, 30);
}

void TstJaarafsluiting::einddatumJaarLater()
{
    QFETCH(QDate, datum);
    QFETCH(QDate, later);
    // EinddatumJaarLater is the rule that kalenderInDeRun sees applied to period ends during the
    // closing.
    QCOMPARE(EinddatumJaarLater(datum), later);
}

void TstJaarafsluiting::kalenderInDeRun_data()
{
    QTest::addColumn<QDate>("begin");
    QTest::addColumn<int>("aantal");
    // kalenderInDeRun actually reads these eight fields in this order: Begindatum01, Einddatum02,
    // the end of period aantal, Begindatum13, Begindatum61, Einddatum61, Einddatum62 and
    // ResultaatControle.Jaar.
    QTest::addColumn<QStringList>("verwacht"); // Begindatum01, Einddatum02, last end, Begindatum13, 61, Einddatum62, Jaar
    // The year 2023 closes: the new period 2 ends 2024-02-29, period 61 takes the old year
    // 2023-01-01..2023-12-31, period 62 ends 2022-12-31, and the archive row is for 2023.
    QTest::newRow("naar schrikkeljaar")
        << QDate(2023, 1, 1) << 12
        << QStringList{u"2024-01-01"_s, u"2024-02-29"_s, u"2024-12-31"_s, u""_s, u"2023-01-01"_s, u"2023-12-31"_s,
                       u"2022-12-31"_s, u"2023"_s};
    // Out of a leap year: the new February ends on the 28th and the archived year is 2024.
    QTest::newRow("uit schrikkeljaar")
        << QDate(2024, 1, 1) << 12
        << QStringList{u"2025-01-01"_s, u"2025-02-28"_s, u"2025-12-31"_s, u""_s, u"2024-01-01"_s, u"2024-12-31"_s,
                       u"2023-12-31"_s, u"2024"_s};
    // Period 12 is February: its last day stays the last day.
    QTest::newRow("jaar tot februari 2024")
        << QDate(2023, 3, 1) << 12
        << QStringList{u"2024-03-01"_s, u"2024-04-30"_s, u"2025-02-28"_s, u""_s, u"2023-03-01"_s, u"2024-02-29"_s,
                       u"2023-02-28"_s, u"2024"_s};
    // A year from March 2022 to February 2023 is archived as 2023, the year its last period ends
    // in, and its new period 12 ends on 2024-02-29 because February's last day stays the last day.
    QTest::newRow("jaar tot februari 2023")
        << QDate(2022, 3, 1) << 12
        << QStringList{u"2023-03-01"_s, u"2023-04-30"_s, u"2024-02-29"_s, u""_s, u"2022-03-01"_s, u"2023-02-28"_s,
                       u"2022-02-28"_s, u"2023"_s};
    // Periods 13 and 14 beyond Maximumperiode lose their dates with the control record's rule.
    QTest::newRow("dertien en veertien gevuld")
        << QDate(2024, 1, 1) << 12
        << QStringList{u"2025-01-01"_s, u"2025-02-28"_s, u"2025-12-31"_s, u""_s, u"2024-01-01"_s, u"2024-12-31"_s,
                       u"2023-12-31"_s, u"2024"_s};
}

void TstJaarafsluiting::kalenderInDeRun()
{
    QFETCH(QDate, begin);
    QFETCH(int, aantal);
    QFETCH(QStringList, verwacht);
    TestBoekhouding fx;
    basis(fx);
    // The monthly calendar replaces the one from basis, so each row starts from its own begin
    // date.
    maandkalender(fx, begin, aantal);
    // Only the "dertien" row fills periods 13 and 14 after maandkalender left them NULL; the
    // expected values are the same as in "uit schrikkeljaar" because the closing empties them.
    if (QByteArray(QTest::currentDataTag()).startsWith("dertien"))
        fx.db().voerUit(u"UPDATE Controlebestand SET Begindatum13 = '2025-01-01', Einddatum13 = '2025-01-31', "
                        "Begindatum14 = '2025-02-01', Einddatum14 = '2025-02-28'"_s);
    QCOMPARE(afsluiten(opties()), Jaarafsluiting::Uitkomst::Afgesloten);
    // Builds the name of the last period's end field, e.g. "Einddatum12" for aantal 12.
    const QString laatste = QStringLiteral("Einddatum%1").arg(aantal, 2, 10, QLatin1Char('0'));
    QCOMPARE((QStringList{datum(fx, "Begindatum01"), datum(fx, "Einddatum02"), datum(fx, laatste.toLatin1().constData()),
                          datum(fx, "Begindatum13"), datum(fx, "Begindatum61"), datum(fx, "Einddatum61"),
                          datum(fx, "Einddatum62"), fx.waarde(u"SELECT Jaar FROM ResultaatControle"_s).toString()}),
             verwacht);
    // In every row, period 14 is empty after the closing, whether or not it had dates before.
    QVERIFY(datum(fx, "Einddatum14").isEmpty());
    // The three counters are reset for the new year: Periodenummer to 1, VasteJnpPeriode and
    // BTWPeriodeVerwerkt to 0, from the 5 and 7 set by basis.
    QCOMPARE(fx.waarde(u"SELECT Periodenummer || '/' || VasteJnpPeriode || '/' || BTWPeriodeVerwerkt FROM Controlebestand"_s)
                 .toString(),
             u"1/0/0"_s);
}

// ---- the closing ----

void TstJaarafsluiting::grootboekEnKostenplaatsen_data()
{
    QTest::addColumn<bool>("doorboeken");
    QTest::addColumn<QStringList>("verwacht");
    // 1100 opened at 1.000,00 against the capital, earned 500,00 (8000) and spent 120,00 (4000); 380,00 profit.
    QTest::newRow("beginbalans doorboeken") << true
                                            << QStringList{u"900 -1.380,00 -1.000,00 0,00 0,00 0,00 0,00 0,00"_s,
                                                           u"1100 1.380,00 1.380,00 10,00 20,00 30,00 40,00 50,00"_s,
                                                           u"4000 0,00 123,00 0,00 0,00 0,00 0,00 0,00"_s,
                                                           u"8000 0,00 -423,00 0,00 0,00 0,00 0,00 0,00"_s,
                                                           u"9990 0,00 0,00 0,00 0,00 0,00 0,00 0,00"_s};
    // Without carrying forward, every opening balance becomes 0,00, while the saldos still shift
    // the same way.
    QTest::newRow("zonder beginbalans") << false
                                        << QStringList{u"900 0,00 -1.000,00 0,00 0,00 0,00 0,00 0,00"_s,
                                                       u"1100 0,00 1.380,00 10,00 20,00 30,00 40,00 50,00"_s,
                                                       u"4000 0,00 123,00 0,00 0,00 0,00 0,00 0,00"_s,
                                                       u"8000 0,00 -423,00 0,00 0,00 0,00 0,00 0,00"_s,
                                                       u"9990 0,00 0,00 0,00 0,00 0,00 0,00 0,00"_s};
}

void TstJaarafsluiting::grootboekEnKostenplaatsen()
{
    QFETCH(bool, doorboeken);
    QFETCH(QStringList, verwacht);
    TestBoekhouding fx;
    basis(fx);
    // The capital opens at -1.000,00; with carrying forward it ends at -1.380,00, the amount that
    // brings the sum of opening balances back to 0 (checked below).
    fx.db().voerUit(u"UPDATE Grootboekrekeningen SET Beginbalans = ? WHERE Nummer = 900"_s, {eur("-1000,00").toVariant()});
    // For 1100, 1.000,00 + 500,00 − 120,00 = 1.380,00 becomes both Saldo61 and the new opening
    // balance; old Saldo61..65 (10..50) move to 62..66, and old Saldo66 (60) drops out.
    grootboek(fx, 1100, "B",
              {{u"Beginbalans"_s, geld("1000,00")}, {u"Debet03"_s, geld("500,00")}, {u"Credit05"_s, geld("120,00")},
               {u"Saldo61"_s, geld("10")}, {u"Saldo62"_s, geld("20")}, {u"Saldo63"_s, geld("30")}, {u"Saldo64"_s, geld("40")},
               {u"Saldo65"_s, geld("50")}, {u"Saldo66"_s, geld("60")}, {u"BudgetBedrag"_s, geld("100")},
               {u"BudgetBedrag61"_s, geld("61")}, {u"BudgetBedrag65"_s, geld("65")}, {u"BudgetBedrag66"_s, geld("66")},
               {u"Notities"_s, u"dit jaar"_s}, {u"Notities61"_s, u"vorig jaar"_s}, {u"Notities65"_s, u"vijf"_s}});
    // A result account's opening balance and a period beyond Maximumperiode count in its Saldo61.
    grootboek(fx, 8000, "W", {{u"Beginbalans"_s, geld("77,00")}, {u"Credit03"_s, geld("500,00")}});
    // Account 4000 gets 120,00 in period 5 and 3,00 in period 13, beyond Maximumperiode; together
    // they make its Saldo61 of 123,00. Account 8000 gets 77,00 − 500,00 = −423,00.
    grootboek(fx, 4000, "W", {{u"Debet05"_s, geld("120,00")}, {u"Debet13"_s, geld("3,00")}});
    // The cost centre's Saldo61 becomes 5 + 30 − 10 + 1 = 26. Its old Saldo61 of 7 moves to 62,
    // and its old Saldo66 of 9 is dropped.
    fx.voegToe(u"Kostenplaatsen"_s, {{u"Nummer"_s, 10}, {u"Naam"_s, u"Winkel"_s}, {u"Beginbalans"_s, geld("5")},
                                    {u"Debet02"_s, geld("30")}, {u"Credit04"_s, geld("10")}, {u"Debet13"_s, geld("1")},
                                    {u"Saldo61"_s, geld("7")}, {u"Saldo66"_s, geld("9")}, {u"Budget01"_s, geld("44")}});

    QCOMPARE(afsluiten(opties(doorboeken)), Jaarafsluiting::Uitkomst::Afgesloten);
    QCOMPARE(rekeningen(fx), verwacht);
    // The opening balances of the new year must balance to zero in both rows.
    QCOMPARE(bedrag(fx, u"SELECT SUM(Beginbalans) FROM Grootboekrekeningen"_s), u"0,00"_s);
    // No mutation column keeps an amount after the closing, period 13 included.
    QCOMPARE(fx.waarde(u"SELECT count(*) FROM Grootboekrekeningen WHERE Debet03 <> 0 OR Credit05 <> 0 OR Debet13 <> 0"_s).toInt(), 0);
    // Budgets move like saldos but the current one stays: BudgetBedrag keeps 100 and is copied to
    // 61, old 61 goes to 62, and old 65 to 66. The SQL concatenation yields the stored raw values,
    // hence eur(..).raw().
    QCOMPARE(fx.waarde(u"SELECT BudgetBedrag || ' ' || BudgetBedrag61 || ' ' || BudgetBedrag62 || ' ' || BudgetBedrag66 "
                       "FROM Grootboekrekeningen WHERE Nummer = 1100"_s)
                 .toString(),
             QStringLiteral("%1 %1 %2 %3").arg(eur("100").raw()).arg(eur("61").raw()).arg(eur("65").raw()));
    // The current notes are cleared to NULL, which COALESCE turns into an empty string; "dit jaar"
    // moves to 61, and the older notes each move one year back.
    QCOMPARE(fx.waarde(u"SELECT COALESCE(Notities, '') || '|' || Notities61 || '|' || Notities62 || '|' || Notities66 "
                       "FROM Grootboekrekeningen WHERE Nummer = 1100"_s)
                 .toString(),
             u"|dit jaar|vorig jaar|vijf"_s);
    // Cost centres keep no opening balance; their budgets stay.
    QCOMPARE(fx.waarde(u"SELECT Beginbalans || ' ' || Saldo61 || ' ' || Saldo62 || ' ' || COALESCE(Saldo66, 'leeg') || ' ' "
                       "|| Debet02 || ' ' || Budget01 FROM Kostenplaatsen"_s)
                 .toString(),
             QStringLiteral("0 %1 %2 0 0 %3").arg(eur("26").raw()).arg(eur("7").raw()).arg(eur("44").raw()));
}

void TstJaarafsluiting::zonderDoorboekenGeenKapitaalNodig()
{
    TestBoekhouding fx;
    basis(fx);
    // GrootboekKapitaal 0 would be refused, as the weigeringen row "geen kapitaal" does with 901.
    // Without carrying forward, the capital is not needed and no message appears.
    controle(fx, u"GrootboekKapitaal"_s, 0);
    grootboek(fx, 1100, "B", {{u"Debet03"_s, geld("5,00")}});
    MeldingScript m;
    QCOMPARE(afsluiten(opties(false), nullptr, &m), Jaarafsluiting::Uitkomst::Afgesloten);
    QCOMPARE(m.meldingen(), QStringList());
    // The 5,00 of period 3 still lands in Saldo61 even though nothing is carried forward.
    QCOMPARE(bedrag(fx, u"SELECT Saldo61 FROM Grootboekrekeningen WHERE Nummer = 1100"_s), u"5,00"_s);
}

void TstJaarafsluiting::mutatiesEnJournaal_data()
{
    QTest::addColumn<bool>("verwijderen");
    QTest::addColumn<QStringList>("mutaties");
    QTest::addColumn<QStringList>("journaal");
    // Mutations of 0, 3, 5 and an odd period 70 become 61; 61..65 move up; 66 goes.
    QTest::newRow("alles bewaren") << false
                                   << QStringList{u"61"_s, u"61"_s, u"61"_s, u"61"_s, u"62"_s, u"63"_s, u"64"_s, u"65"_s, u"66"_s}
                                   << QStringList{u"5/61/2024-01-01/1 1100 0 1,00 D  0 Z"_s,
                                                  u"5/61/2024-03-31/1 1100 0 3,00 D  0 Z"_s,
                                                  u"5/62/2023-12-31/1 1100 0 61,00 D  0 P"_s,
                                                  u"5/63/2022-12-31/1 1100 0 62,00 D  0 Z"_s,
                                                  u"5/66/2019-12-31/1 1100 0 65,00 D  0 Z"_s,
                                                  u"9/0/2025-01-01/1 4100 0 1000,00 D  0"_s,
                                                  u"9/0/2025-01-01/2 1100 0 1000,00 C  0"_s};
    // With both deletions on, only the closed year (61) and the year before it (62) remain, in the
    // mutations and in the journal.
    QTest::newRow("oude jaren verwijderen") << true << QStringList{u"61"_s, u"61"_s, u"61"_s, u"61"_s, u"62"_s}
                                            << QStringList{u"5/61/2024-01-01/1 1100 0 1,00 D  0 Z"_s,
                                                           u"5/61/2024-03-31/1 1100 0 3,00 D  0 Z"_s,
                                                           u"5/62/2023-12-31/1 1100 0 61,00 D  0 P"_s,
                                                           u"9/0/2025-01-01/1 4100 0 1000,00 D  0"_s,
                                                           u"9/0/2025-01-01/2 1100 0 1000,00 C  0"_s};
}

void TstJaarafsluiting::mutatiesEnJournaal()
{
    QFETCH(bool, verwijderen);
    QFETCH(QStringList, mutaties);
    QFETCH(QStringList, journaal);
    TestBoekhouding fx;
    basis(fx);
    grootboek(fx, 1100, "B");
    // Ten mutations, one per period, all on the same date: 0, 3, 5 and 70 fall into the closed
    // year, 61..65 each move up one, and 66 is the one that leaves.
    for (int p : {0, 3, 5, 70, 61, 62, 63, 64, 65, 66})
        mutatie(fx, 5, p, QDate(2024, 3, 31), 1100, "1,00", "D");
    // Processed journal lines (code Z or P) of periods 0 and 3 become 61 and keep their dates; 61
    // becomes 62; 62 becomes 63; 65 becomes 66; and the line in 66 leaves.
    regel(fx, 5, 0, QDate(2024, 1, 1), 1, 1100, "1,00", "D", u"Z"_s);
    regel(fx, 5, 3, QDate(2024, 3, 31), 1, 1100, "3,00", "D", u"Z"_s);
    regel(fx, 5, 61, QDate(2023, 12, 31), 1, 1100, "61,00", "D", u"P"_s);
    regel(fx, 5, 62, QDate(2022, 12, 31), 1, 1100, "62,00", "D", u"Z"_s);
    regel(fx, 5, 65, QDate(2019, 12, 31), 1, 1100, "65,00", "D", u"Z"_s);
    regel(fx, 5, 66, QDate(2018, 12, 31), 1, 1100, "66,00", "D", u"Z"_s);
    // Only the fixed-entry templates are open: the closing goes ahead and they stay templates.
    regel(fx, 9, 0, QDate(2024, 1, 1), 1, 4100, "1000,00", "D");
    // The open template lines of day book 9 stay at period 0 and are not deleted, but their date
    // moves a year ahead, from 2024-01-01 to 2025-01-01.
    regel(fx, 9, 0, QDate(2024, 1, 1), 2, 1100, "1000,00", "C");

    JaarafsluitingOpties o = opties();
    // Both deletion options get the same value so that one row covers keeping everything and the
    // other deleting every old year.
    o.grootboekmutatiesVerwijderen = verwijderen;
    o.journaalmutatiesVerwijderen = verwijderen;
    QCOMPARE(afsluiten(o), Jaarafsluiting::Uitkomst::Afgesloten);
    QCOMPARE(perioden(fx, u"Grootboekmutatie"_s), mutaties);
    QCOMPARE(opzet::journaal(fx), journaal);
}

void TstJaarafsluiting::relatiesFacturenActiva()
{
    TestBoekhouding fx;
    basis(fx);
    // The debtor's Vorig totals absorb Huidig: invoices 100 + 50 = 150, paid 40 + 10 = 50, saldo
    // 60 + 40 = 100, written off 1 + 2 = 3, discount 3 + 4 = 7; Huidig becomes 0, and
    // TotaalFacturenOud keeps its 9.
    fx.voegToe(u"Debiteuren"_s, {{u"Nummer"_s, 1}, {u"Naam"_s, u"Jansen"_s}, {u"TotaalFacturenVorig"_s, geld("100")},
                                {u"TotaalFacturenHuidig"_s, geld("50")}, {u"TotaalBetaaldVorig"_s, geld("40")},
                                {u"TotaalBetaaldHuidig"_s, geld("10")}, {u"SaldoVorig"_s, geld("60")},
                                {u"SaldoHuidig"_s, geld("40")}, {u"TotaalAfgeboektVorig"_s, geld("1")},
                                {u"TotaalAfgeboektHuidig"_s, geld("2")}, {u"TotaalKortingVorig"_s, geld("3")},
                                {u"TotaalKortingHuidig"_s, geld("4")}, {u"TotaalFacturenOud"_s, geld("9")}});
    // A debtor with only a Vorig amount keeps it, and its other totals end at 0.
    fx.voegToe(u"Debiteuren"_s, {{u"Nummer"_s, 2}, {u"Naam"_s, u"Stil"_s}, {u"TotaalFacturenVorig"_s, geld("8")}});
    // The creditor follows the same rule: 200 + 20 = 220 invoiced, with paid, saldo and written
    // off taking the current 5, 15 and 1.
    fx.voegToe(u"Crediteuren"_s, {{u"Nummer"_s, 1}, {u"Naam"_s, u"Meel"_s}, {u"TotaalFacturenVorig"_s, geld("200")},
                                 {u"TotaalFacturenHuidig"_s, geld("20")}, {u"TotaalBetaaldHuidig"_s, geld("5")},
                                 {u"SaldoHuidig"_s, geld("15")}, {u"TotaalAfgeboektHuidig"_s, geld("1")}});
    // Open invoices of any period move to period 0 and keep their remaining saldo.
    fx.voegToe(u"DebiteurenFacturen"_s, {{u"Debiteurennummer"_s, 1}, {u"Factuur"_s, 10}, {u"Periode"_s, 3},
                                        {u"Bedrag"_s, geld("50")}, {u"Saldo"_s, geld("40")}});
    fx.voegToe(u"DebiteurenFacturen"_s, {{u"Debiteurennummer"_s, 1}, {u"Factuur"_s, 4}, {u"Periode"_s, 0},
                                        {u"Bedrag"_s, geld("100")}, {u"Saldo"_s, geld("60")}});
    fx.voegToe(u"CrediteurenFacturen"_s, {{u"Crediteurennummer"_s, 1}, {u"Factuur"_s, 7}, {u"Periode"_s, 12},
                                         {u"Bedrag"_s, geld("20")}, {u"Saldo"_s, geld("15")}});
    // For the oven, AfschrVoor66 becomes 1 + 2 = 3; each AfschrPer6x takes the next newer year;
    // and AfschrPer61 becomes the sum of the current periods, 10 + 5 + 1 = 16. The current periods
    // end at 0, and Aanschafwaarde stays 1.000.
    QVariantMap item{{u"Afschrijvingsgroep"_s, 200}, {u"Omschrijving"_s, u"Oven"_s}, {u"AfschrVoor66"_s, geld("1")},
                     {u"AfschrPer66"_s, geld("2")}, {u"AfschrPer65"_s, geld("3")}, {u"AfschrPer64"_s, geld("4")},
                     {u"AfschrPer63"_s, geld("5")}, {u"AfschrPer62"_s, geld("6")}, {u"AfschrPer61"_s, geld("7")},
                     {u"AfschrPer01"_s, geld("10")}, {u"AfschrPer12"_s, geld("5")}, {u"AfschrPer14"_s, geld("1")},
                     {u"Aanschafwaarde"_s, geld("1000")}};
    fx.voegToe(u"AfschrijvingItems"_s, item);
    // The second item only has 61 and 66: its 2 in 66 goes to AfschrVoor66 and its 5 in 61 goes to
    // 62.
    fx.voegToe(u"AfschrijvingItems"_s, {{u"Afschrijvingsgroep"_s, 200}, {u"Omschrijving"_s, u"Kast"_s},
                                       {u"AfschrPer61"_s, geld("5")}, {u"AfschrPer66"_s, geld("2")}});

    QCOMPARE(afsluiten(opties()), Jaarafsluiting::Uitkomst::Afgesloten);
    // Prints every column of every row through Currency in whole units, so that "1.000" and "16"
    // can be compared as text.
    const auto rij = [&fx](const QString &sql) {
        QSqlQuery q = fx.db().voerUit(sql);
        QStringList r;
        while (q.next()) {
            QStringList velden;
            for (int i = 0; i < q.record().count(); ++i)
                velden << Currency::fromVariant(q.value(i)).toDutch(0);
            r << velden.join(u' ');
        }
        return r;
    };
    QCOMPARE(rij(u"SELECT TotaalFacturenVorig, TotaalBetaaldVorig, SaldoVorig, TotaalAfgeboektVorig, TotaalKortingVorig, "
                 "TotaalFacturenHuidig, TotaalBetaaldHuidig, SaldoHuidig, TotaalAfgeboektHuidig, TotaalKortingHuidig, "
                 "TotaalFacturenOud FROM Debiteuren ORDER BY Nummer"_s),
             (QStringList{u"150 50 100 3 7 0 0 0 0 0 9"_s, u"8 0 0 0 0 0 0 0 0 0 0"_s}));
    QCOMPARE(rij(u"SELECT TotaalFacturenVorig, TotaalBetaaldVorig, SaldoVorig, TotaalAfgeboektVorig, TotaalFacturenHuidig, "
                 "TotaalBetaaldHuidig, SaldoHuidig, TotaalAfgeboektHuidig FROM Crediteuren"_s),
             QStringList{u"220 5 15 1 0 0 0 0"_s});
    // Ordered by invoice number: invoice 4 (saldo 60, already period 0) comes before invoice 10
    // (saldo 40, period 3), and both end in period 0.
    QCOMPARE(fx.waarde(u"SELECT group_concat(Periode || ':' || Saldo) FROM (SELECT * FROM DebiteurenFacturen ORDER BY Factuur)"_s)
                 .toString(),
             QStringLiteral("0:%1,0:%2").arg(eur("60").raw()).arg(eur("40").raw()));
    // A creditor invoice of period 12 is moved to period 0 as well.
    QCOMPARE(fx.waarde(u"SELECT Periode FROM CrediteurenFacturen"_s).toInt(), 0);
    // Depreciation of six and more years back gathers in AfschrVoor66; nothing falls off.
    QCOMPARE(rij(u"SELECT AfschrVoor66, AfschrPer66, AfschrPer65, AfschrPer64, AfschrPer63, AfschrPer62, AfschrPer61, "
                 "AfschrPer01 + AfschrPer12 + AfschrPer14, Aanschafwaarde FROM AfschrijvingItems ORDER BY rowid"_s),
             (QStringList{u"3 3 4 5 6 7 16 0 1.000"_s, u"2 0 0 0 0 5 0 0 0"_s}));
}

void TstJaarafsluiting::btwTotalen_data()
{
    QTest::addColumn<bool>("jaarRijen");
    // The expected rows are ordered by Periode; the dates are those of DatumBoekhouding, and the
    // amounts are printed in whole units.
    QTest::addColumn<QStringList>("verwacht"); // Periode PeriodeBoekhouding DatumBoekhouding 1A 5G TotaalAangifte
    // The year's periods 1..3 merge into one period 61 row: 1A 100 + 200 + 300 = 600 and 5G 30 +
    // 50 + 70 = 150, but TotaalAangifte is only 30 + 50 = 80 because BTWPeriodeVerwerkt is 2. The
    // merged row is dated 2024-12-31.
    QTest::newRow("met het jaar") << true
                                  << QStringList{u"61 61 2024-12-31 600 150 80"_s, u"62 62 2024-01-15 1.000 0 999"_s,
                                                 u"66 66 2020-01-01 5 0 5"_s};
    // Without rows for the current year, no period 61 row is made; old 61 becomes 62 and keeps its
    // date, old 65 becomes 66, and old 66 and the period 0 row disappear.
    QTest::newRow("zonder het jaar") << false << QStringList{u"62 62 2024-01-15 1.000 0 999"_s, u"66 66 2020-01-01 5 0 5"_s};
}

void TstJaarafsluiting::btwTotalen()
{
    QFETCH(bool, jaarRijen);
    QFETCH(QStringList, verwacht);
    TestBoekhouding fx;
    basis(fx);
    // Two periods count as finally processed, which decides which totals are added to
    // TotaalAangifte of the merged row.
    controle(fx, u"BTWPeriodeVerwerkt"_s, 2);
    const auto btw = [&fx](int periode, const char *eenA, const char *vijfG, const char *totaal, const QDate &datum) {
        fx.voegToe(u"BTWtotalen"_s, {{u"Periode"_s, periode}, {u"VraagBedrag1A"_s, geld(eenA)}, {u"VraagBedrag5G"_s, geld(vijfG)},
                                    {u"TotaalAangifte"_s, geld(totaal)}, {u"PeriodeBoekhouding"_s, periode},
                                    {u"DatumBoekhouding"_s, datum}, {u"MessageID"_s, u"M1"_s}});
    };
    if (jaarRijen) {
        // Periods 1 and 2 were finally processed, 3 not yet: the year declared 30 + 50.
        btw(1, "100", "30", "30", QDate(2024, 4, 1));
        btw(2, "200", "50", "50", QDate(2024, 7, 1));
        // Period 3 has no processing date and no declared total; only its questions count in the
        // merged row.
        btw(3, "300", "70", "0", QDate());
    }
    btw(61, "1000", "0", "999", QDate(2024, 1, 15));
    btw(65, "5", "0", "5", QDate(2020, 1, 1));
    btw(66, "7", "0", "7", QDate(2019, 1, 1));
    btw(0, "9", "0", "9", QDate(2019, 1, 1));

    QCOMPARE(afsluiten(opties()), Jaarafsluiting::Uitkomst::Afgesloten);
    QStringList rijen;
    QSqlQuery q = fx.db().voerUit(u"SELECT Periode, PeriodeBoekhouding, DatumBoekhouding, VraagBedrag1A, VraagBedrag5G, "
                                  "TotaalAangifte, MessageID FROM BTWtotalen ORDER BY Periode"_s);
    while (q.next()) {
        // Every remaining row loses its MessageID, the merged row and the shifted ones alike.
        QVERIFY(q.value(6).isNull());
        rijen << QStringLiteral("%1 %2 %3 %4 %5 %6")
                     .arg(q.value(0).toInt())
                     .arg(q.value(1).toInt())
                     .arg(q.value(2).toString(), Currency::fromVariant(q.value(3)).toDutch(0),
                          Currency::fromVariant(q.value(4)).toDutch(0), Currency::fromVariant(q.value(5)).toDutch(0));
    }
    QCOMPARE(rijen, verwacht);
}

void TstJaarafsluiting::archiefOverschreven()
{
    TestBoekhouding fx;
    basis(fx);
    // The archive should hold 1100's figures from before the closing: opening balance 1.000,
    // Debet03 500 and Saldo61 10.
    grootboek(fx, 1100, "B", {{u"Beginbalans"_s, geld("1000")}, {u"Debet03"_s, geld("500")}, {u"Saldo61"_s, geld("10")}});
    // An archived control row for the same year already exists; after the closing there is still
    // exactly one, with the current calendar's dates and Maximumperiode 12 in place of 4.
    fx.voegToe(u"ResultaatControle"_s, {{u"Jaar"_s, 2024}, {u"Begindatum01"_s, QDate(2000, 1, 1)},
                                       {u"Begindatum61"_s, QDate(2010, 1, 1)}, {u"Maximumperiode"_s, 4}});
    // An archive row for 1100 in 2024 is replaced by the current figures rather than added beside
    // them.
    fx.voegToe(u"ResultaatGrootboek"_s, {{u"Jaar"_s, 2024}, {u"Nummer"_s, 1100}, {u"Beginbalans"_s, geld("1")}});
    // Account 7777 is not in the ledger, so its 2024 archive row is left as it was.
    fx.voegToe(u"ResultaatGrootboek"_s, {{u"Jaar"_s, 2024}, {u"Nummer"_s, 7777}, {u"Beginbalans"_s, geld("5")}});
    // Rows of 2023 are outside the year being archived and stay untouched.
    fx.voegToe(u"ResultaatGrootboek"_s, {{u"Jaar"_s, 2023}, {u"Nummer"_s, 1100}, {u"Beginbalans"_s, geld("9")}});

    QCOMPARE(afsluiten(opties()), Jaarafsluiting::Uitkomst::Afgesloten);
    QCOMPARE(fx.aantal(u"ResultaatControle"_s), 1);
    QCOMPARE(fx.waarde(u"SELECT Begindatum01 || ' ' || Einddatum12 || ' ' || COALESCE(Begindatum13, '-') || ' ' || "
                       "Begindatum61 || ' ' || Periodenummer || ' ' || Maximumperiode FROM ResultaatControle"_s)
                 .toString(),
             u"2024-01-01 2024-12-31 - 2010-01-01 5 12"_s);
    // Overwritten, not doubled; an account that no longer exists keeps its row; other years stay.
    QStringList rijen;
    QSqlQuery q = fx.db().voerUit(u"SELECT Jaar, Nummer, Beginbalans, Debet03, Saldo61 FROM ResultaatGrootboek ORDER BY Jaar, Nummer"_s);
    while (q.next())
        rijen << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(q.value(0).toInt())
                     .arg(q.value(1).toInt())
                     .arg(Currency::fromVariant(q.value(2)).toDutch(0), Currency::fromVariant(q.value(3)).toDutch(0),
                          Currency::fromVariant(q.value(4)).toDutch(0));
    // 900 and 9990 get fresh 2024 archive rows with zeros.
    QCOMPARE(rijen, (QStringList{u"2023 1100 9 0 0"_s, u"2024 900 0 0 0"_s, u"2024 1100 1.000 500 10"_s,
                                 u"2024 7777 5 0 0"_s, u"2024 9990 0 0 0"_s}));
}

void TstJaarafsluiting::logEnStatus()
{
    TestBoekhouding fx;
    basis(fx);
    // This line is written before the closing; the expected log starts with the note that the log
    // was deleted, so it is gone.
    SchrijfLogboek(u"oude regel"_s);
    Statussen s;
    JaarafsluitingOpties o = opties();
    o.logboekVerwijderen = true;
    o.grootboekmutatiesVerwijderen = true;
    QCOMPARE(afsluiten(o, &s), Jaarafsluiting::Uitkomst::Afgesloten);
    // The log records each option's choice, including the one not taken ("NIET verwijderd").
    QCOMPARE(fx.logboek(), (QStringList{u"Jaarafsluiting: logboek verwijderd"_s,
                                        u"Huidig jaar van 01-01-2024 t/m 31-12-2024 wordt afgesloten"_s,
                                        u"De beginbalans wordt doorgeboekt"_s, u"Oude grootboekmutaties worden verwijderd"_s,
                                        u"Oude journaalmutaties worden NIET verwijderd"_s}));
    // The status texts name the steps in the order they run: saving master data and ledger first,
    // then each table, the control record last, and a final "gereed".
    QCOMPARE(s.teksten, (QStringList{u"Veiligstellen stamgegevens"_s, u"Veiligstellen grootboek"_s, u"Afsluiten grootboek"_s,
                                     u"Afsluiten kostenplaatsen"_s, u"Afsluiten grootboekmutaties"_s,
                                     u"Afsluiten journaal"_s, u"Afsluiten debiteuren"_s, u"Afsluiten facturen debiteuren"_s,
                                     u"Afsluiten crediteuren"_s, u"Afsluiten facturen crediteuren"_s,
                                     u"Afsluiten afschrijvingen"_s, u"Afsluiten BTW-totalen"_s,
                                     u"Afsluiten controlebestand"_s, u"Afsluiten is gereed"_s}));
}

// A large table is worked through in pieces: its step moves the bar more than once,
// the bar never runs back and ends full, and the pieces together renumber every row.
void TstJaarafsluiting::voortgangPerStuk()
{
    TestBoekhouding fx;
    basis(fx);
    // A recursive CTE yields 40000 numbers, enough rows for the mutation and journal steps to
    // report progress more than once.
    const QString rijen = u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "_s;
    // Every mutation gets a period from 1 to 12 (i % 12 + 1), so all 40000 end up in 61.
    fx.db().voerUit(rijen + u"INSERT INTO Grootboekmutatie (Periode, Grootboekrekening, Dagboek, Boekingsdatum, Bedrag, "
                            "DebetCredit, ReedsGeprint) SELECT i % 12 + 1, 900, 5, '2024-06-30', 100, 'D', 0 FROM n"_s);
    // Every seventh journal line is put in period 62 and ends in 63, which is 40000 / 7 = 5714
    // lines; the other 34286 end in 61.
    fx.db().voerUit(rijen + u"INSERT INTO Journaal (Dagboek, Periode, Boekingsdatum, Regelnummer, Bedrag, DebetCredit, KodeVerwerkt) "
                            "SELECT 5, CASE WHEN i % 7 = 0 THEN 62 ELSE i % 12 + 1 END, '2024-06-30', i, 100, 'D', 'Z' FROM n"_s);
    // Records each bar position together with the status text shown at that moment, so positions
    // can be counted per step.
    struct Balk : Statussen {
        QList<std::pair<QString, int>> posities;
        int maximum = 0;
        void positie(int waarde, int max) override
        {
            posities.append({teksten.isEmpty() ? QString() : teksten.last(), waarde});
            maximum = max;
        }
    } balk;
    QCOMPARE(afsluiten(opties(), &balk), Jaarafsluiting::Uitkomst::Afgesloten);
    int vorige = 0;
    QMap<QString, int> perStap;
    for (const auto &[stap, waarde] : std::as_const(balk.posities)) {
        // Across the whole run, a position may repeat but never go below the one before.
        QVERIFY2(waarde >= vorige, qPrintable(stap));
        vorige = waarde;
        ++perStap[stap];
    }
    // The last reported position equals the maximum of the last call, so the bar ends full.
    QCOMPARE(vorige, balk.maximum);
    QVERIFY(perStap.value(u"Afsluiten grootboekmutaties"_s) > 2);
    QVERIFY(perStap.value(u"Afsluiten journaal"_s) > 2);
    QCOMPARE(fx.waarde(u"SELECT count(*) FROM Grootboekmutatie WHERE Periode = 61"_s).toInt(), 40000);
    QCOMPARE(fx.waarde(u"SELECT count(*) FROM Journaal WHERE Periode = 61"_s).toInt(), 40000 - 40000 / 7);
    QCOMPARE(fx.waarde(u"SELECT count(*) FROM Journaal WHERE Periode = 63"_s).toInt(), 40000 / 7);
}

void TstJaarafsluiting::hoofdschermEnCursors()
{
    TestBoekhouding fx;
    basis(fx);
    grootboek(fx, 1100, "B", {{u"Debet03"_s, geld("250")}});
    // The cursors are loaded before the closing; 1100 has an empty opening balance in them.
    TabellenVernieuwen();
    Tabel &grb = StandJet().TableAGrb;
    QVERIFY(grb.locate(u"Nummer"_s, 1100));
    QCOMPARE(grb.bedrag(u"Beginbalans"_s), Currency());
    HoofdSchermStatus &h = Hoofdscherm();
    // A batch is open on the main screen (day book 5, period 3, journal open); the closing clears
    // all four.
    h.HuidigDagboek = 5;
    h.HuidigePeriode = 3;
    h.HuidigeBoekingsdatum = QDate(2024, 3, 31);
    h.JournaalOpen = true;

    QCOMPARE(afsluiten(opties()), Jaarafsluiting::Uitkomst::Afgesloten);
    QCOMPARE(h.HuidigDagboek, 0);
    QCOMPARE(h.HuidigePeriode, 0);
    QVERIFY(!h.HuidigeBoekingsdatum.isValid());
    QVERIFY(!h.JournaalOpen);
    QVERIFY(grb.locate(u"Nummer"_s, 1100));
    // The same cursor now shows the 250,00 carried into the opening balance, so the closing
    // refreshes the cursors it leaves behind.
    QCOMPARE(grb.bedrag(u"Beginbalans"_s), eur("250"));
    QCOMPARE(StandJet().TableACtr.datum(u"Begindatum01"_s), QDate(2025, 1, 1));
}

// ---- refusals and failures ----

void TstJaarafsluiting::weigeringen_data()
{
    // Each row gives SQL that makes the closing refuse, whether the euro conversion is asked for,
    // the rate as typed, and the one message expected.
    QTest::addColumn<QString>("voorbereiding");
    QTest::addColumn<bool>("conversie");
    QTest::addColumn<QString>("koers");
    QTest::addColumn<QString>("melding");
    // The refusal names the batches and day books that hold the closing up.
    const QString open = u"Niet alle journaalbestanden zijn verwerkt; "_s;
    QTest::newRow("open regel") << u"INSERT INTO Journaal (Dagboek, Periode, Boekingsdatum, Regelnummer, Bedrag) "
                                   "VALUES (5, 3, '2024-03-31', 1, 100)"_s
                                << false << QString() << open + u"Journaal dagboek 5, periode 3, boekingsdatum 31-03-2024 (1 regel)"_s;
    // Neither an empty code nor 'X' counts as processed, so both lines block; the message counts
    // them as "2 regels", and an empty date shows as "leeg".
    QTest::newRow("open regels in 61") << u"INSERT INTO Journaal (Dagboek, Periode, Regelnummer, KodeVerwerkt) "
                                          "VALUES (5, 61, 1, ''), (5, 61, 2, 'X')"_s
                                       << false << QString() << open + u"Journaal dagboek 5, periode 61, boekingsdatum leeg (2 regels)"_s;
    // Period 0 only holds templates in day book 9; in any other day book it is an open line that
    // blocks.
    QTest::newRow("open periode 0 buiten vaste posten")
        << u"INSERT INTO Journaal (Dagboek, Periode, Regelnummer) VALUES (5, 0, 1)"_s << false << QString()
        << open + u"Journaal dagboek 5, periode 0, boekingsdatum leeg (1 regel)"_s;
    // A line of day book 44, which is not in Dagboeken, is still reported by its number.
    QTest::newRow("open regel van een verdwenen dagboek")
        << u"INSERT INTO Journaal (Dagboek, Periode, Boekingsdatum, Regelnummer) VALUES (44, 2, '2024-02-29', 1)"_s << false
        << QString() << open + u"Journaal dagboek 44, periode 2, boekingsdatum 29-02-2024 (1 regel)"_s;
    // Every day book that is in use is named, with its number and name, in one message.
    QTest::newRow("dagboeken in gebruik") << u"UPDATE Dagboeken SET InGebruik = 1 WHERE Nummer IN (5, 7)"_s << false << QString()
                                          << u"Er is een dagboek in gebruik ?!; dagboek 5 Memoriaal, dagboek 7 Dollars"_s;
    QTest::newRow("geen kapitaal") << u"UPDATE Controlebestand SET GrootboekKapitaal = 901"_s << false << QString()
                                   << u"Niet alle stambestand-grootboekrekeningen aanwezig; GrootboekKapitaal 901"_s;
    // The conversion is switched on with a valid rate, so the refusal can only come from the
    // missing differences account.
    QTest::newRow("geen verschillenrekening")
        << u"UPDATE Controlebestand SET GrootboekVerschillen = 0"_s << true << u"2,20371"_s
        << u"Niet alle stambestand-grootboekrekeningen aanwezig; GrootboekVerschillen 0"_s;
    // "0,00000" parses to 0, "-2,2" to −220000, and "twee" to no number, which the test turns into
    // 0; each of these rates is refused with the same message.
    QTest::newRow("koers 0") << QString() << true << u"0,00000"_s << u"Koers Euro is niet correct"_s;
    QTest::newRow("koers negatief") << QString() << true << u"-2,2"_s << u"Koers Euro is niet correct"_s;
    QTest::newRow("koers geen getal") << QString() << true << u"twee"_s << u"Koers Euro is niet correct"_s;
    QTest::newRow("regel controlebestand") << u"UPDATE Controlebestand SET IncassantID = 'NL00ZZZ123'"_s << false << QString()
                                           << u"Controlebestand: IncassantID niet correct; "_s;
}

void TstJaarafsluiting::weigeringen()
{
    QFETCH(QString, voorbereiding);
    QFETCH(bool, conversie);
    QFETCH(QString, koers);
    QFETCH(QString, melding);
    TestBoekhouding fx;
    basis(fx);
    // A mutation amount makes sure that there is something to close, so only the prepared
    // condition can cause the refusal.
    grootboek(fx, 1100, "B", {{u"Debet03"_s, geld("250")}});
    regel(fx, 9, 0, QDate(2024, 1, 1), 1, 1100, "1,00", "D"); // a template, which never blocks
    if (!voorbereiding.isEmpty())
        fx.db().voerUit(voorbereiding);
    // The contents before the run; a refusal must leave the data exactly as it was.
    const QStringList voor = inhoud(fx);
    JaarafsluitingOpties o = opties();
    o.conversieEuro = conversie;
    // KoersEuroUitTekst gives no value for text that is not a number; value_or(0) turns that into
    // a zero rate.
    o.koersEuro = KoersEuroUitTekst(koers).value_or(0);
    MeldingScript m;
    QCOMPARE(afsluiten(o, nullptr, &m), Jaarafsluiting::Uitkomst::Geweigerd);
    QCOMPARE(m.meldingen(), QStringList{melding});
    // The log lines, joined, must give the message whole; a long message is split over lines of
    // the log.
    QCOMPARE(fx.logboek().join(QString()), melding); // in rows of 80 characters
    QCOMPARE(inhoud(fx), voor);
}

void TstJaarafsluiting::vragenNee()
{
    TestBoekhouding fx;
    basis(fx);
    const QStringList voor = inhoud(fx);
    // The first pass answers no to the first question; the second answers yes and then no.
    for (const QList<bool> &antwoorden : {QList<bool>{false}, QList<bool>{true, false}}) {
        Jaarafsluiting a;
        a.voorbereiden();
        MeldingScript m;
        for (bool b : antwoorden)
            m.antwoorden({b});
        // Gestopt is the outcome when a question is answered no; no message follows.
        QCOMPARE(a.start(opties()), Jaarafsluiting::Uitkomst::Gestopt);
        // The run stops at the first no, so it asks exactly as many questions as there are answers
        // queued.
        QCOMPARE(m.vragen().size(), antwoorden.size());
        QCOMPARE(m.meldingen(), QStringList());
    }
    QCOMPARE(inhoud(fx), voor);
    // A stopped run writes nothing to the log either.
    QCOMPARE(fx.logboek(), QStringList());
}

// Uses uitvoeren, which asks no questions, so the check against the state that voorbereiden
// recorded is tested on its own.
void TstJaarafsluiting::kalenderGewijzigd()
{
    // Another workstation closed the year (or changed the calendar) after this tab was opened.
    TestBoekhouding fx;
    basis(fx);
    Jaarafsluiting a;
    a.voorbereiden();
    // The calendar changes after voorbereiden; inhoud is taken after this change, so the refusal
    // must leave even the changed value in place.
    fx.db().voerUit(u"UPDATE Controlebestand SET Begindatum01 = '2025-01-01'"_s);
    const QStringList voor = inhoud(fx);
    MeldingScript m;
    Statussen s;
    QCOMPARE(a.uitvoeren(opties(), &s), Jaarafsluiting::Uitkomst::Geweigerd);
    QCOMPARE(m.meldingen(), QStringList{u"De periodekalender is gewijzigd sinds het tabblad werd geopend; "
                                        "Huidig jaar van 01-01-2024 t/m 31-12-2024 wordt niet afgesloten"_s});
    // A refusal from uitvoeren ends the status list with "Verwerking afgebroken".
    QCOMPARE(s.teksten.last(), u"Verwerking afgebroken"_s);
    QCOMPARE(inhoud(fx), voor);

    // So does a line left open meanwhile, checked again inside the transaction.
    fx.db().voerUit(u"UPDATE Controlebestand SET Begindatum01 = '2024-01-01'"_s);
    // The same object is run a second time after the calendar is restored; the open line added
    // meanwhile is then what refuses the run.
    regel(fx, 5, 3, QDate(2024, 3, 31), 1, 1100, "1,00", "D");
    QCOMPARE(a.uitvoeren(opties(), &s), Jaarafsluiting::Uitkomst::Geweigerd);
    QCOMPARE(m.meldingen().last(),
             u"Niet alle journaalbestanden zijn verwerkt; Journaal dagboek 5, periode 3, boekingsdatum 31-03-2024 (1 regel)"_s);
}

void TstJaarafsluiting::faaltHalverwege_data()
{
    QTest::addColumn<QString>("tabel");
    QTest::addColumn<bool>("conversie");
    // The debtors come after ledger, cost centres, mutations and journal; the archive
    // of results is converted after the control record was posted.
    QTest::newRow("bij de debiteuren") << u"Debiteuren"_s << false;
    // With the conversion on, the failure comes later, at the archive of results after the control
    // record, so more work has to be rolled back.
    QTest::newRow("na het controlebestand") << u"ResultaatGrootboek"_s << true;
}

void TstJaarafsluiting::faaltHalverwege()
{
    QFETCH(QString, tabel);
    QFETCH(bool, conversie);
    TestBoekhouding fx;
    basis(fx);
    // Data in several tables (ledger, mutations of 3 and 66, journal, debtor, VAT), so a rollback
    // that missed any table would differ from voor.
    grootboek(fx, 1100, "B", {{u"Beginbalans"_s, geld("10")}, {u"Debet03"_s, geld("250")}, {u"Saldo61"_s, geld("7")}});
    mutatie(fx, 5, 3, QDate(2024, 3, 31), 1100, "250,00", "D");
    mutatie(fx, 5, 66, QDate(2018, 3, 31), 1100, "6,00", "D");
    regel(fx, 5, 3, QDate(2024, 3, 31), 1, 1100, "250,00", "D", u"Z"_s);
    fx.voegToe(u"Debiteuren"_s, {{u"Nummer"_s, 1}, {u"Naam"_s, u"Jansen"_s}, {u"TotaalFacturenHuidig"_s, geld("50")}});
    fx.voegToe(u"BTWtotalen"_s, {{u"Periode"_s, 1}, {u"VraagBedrag1A"_s, geld("21")}});
    SchrijfLogboek(u"voor de afsluiting"_s);
    // Makes updates of the named table fail; the expected cause contains "schijf vol".
    bijwerkenFaalt(fx, tabel);
    TabellenVernieuwen();
    Hoofdscherm().HuidigDagboek = 5;
    const QStringList voor = inhoud(fx);
    const QStringList logVoor = fx.logboek();

    JaarafsluitingOpties o = opties();
    o.logboekVerwijderen = true;
    o.grootboekmutatiesVerwijderen = true;
    o.conversieEuro = conversie;
    // 220371 is the rate 2,20371 with five decimals, as koersUitTekst shows.
    o.koersEuro = 220371;
    Statussen s;
    MeldingScript m;
    // Afgebroken means that the transaction was rolled back whole: the contents equal voor, even
    // though log deletion and mutation deletion were asked for.
    QCOMPARE(afsluiten(o, &s, &m), Jaarafsluiting::Uitkomst::Afgebroken);
    QCOMPARE(inhoud(fx), voor);
    const QStringList log = fx.logboek();
    // The old log lines survive the failed run; after them come "VERWERKING IS AFGEBROKEN" and the
    // cause, split over lines of 80.
    QCOMPARE(log.mid(0, logVoor.size()), logVoor);
    QVERIFY(log.size() >= logVoor.size() + 2);
    QCOMPARE(log.at(logVoor.size()), u"VERWERKING IS AFGEBROKEN"_s);
    const QString oorzaak = log.mid(logVoor.size() + 1).join(QString()); // in rows of 80
    QVERIFY(oorzaak.startsWith(u"Jaarafsluiting afgebroken: "_s) && oorzaak.contains(u"schijf vol"_s));
    QCOMPARE(s.teksten.last(), u"Verwerking afgebroken"_s);
    // Exactly one message tells of the failure and carries the same cause.
    QCOMPARE(m.meldingen().size(), 1);
    QVERIFY(m.meldingen().first().startsWith(u"Verwerking afgebroken: "_s) && m.meldingen().first().contains(u"schijf vol"_s));
    // The cursors show the stored rows, the main window keeps its batch.
    QCOMPARE(StandJet().TableACtr.datum(u"Begindatum01"_s), QDate(2024, 1, 1));
    QCOMPARE(StandJet().TableACtr.tekst(u"ValutaSoort"_s), QString());
    // The main screen's batch is cleared only on success, so day book 5 stays.
    QCOMPARE(Hoofdscherm().HuidigDagboek, 5);
}

// Another workstation reads the bookkeeping while the closing works. The run keeps
// its changes in memory, so the reader is not locked out; the commit waits for it.
// A read that ends within the wait lets the closing commit; one that stays makes
// the commit fail: rolled back whole, told.
void TstJaarafsluiting::anderWerkstationLeest_data()
{
    // Each row gives leesMs, how long the other reader holds its read, and gelukt, whether the
    // closing should still commit.
    andereWerkplekGevallen();
}

void TstJaarafsluiting::anderWerkstationLeest()
{
    QFETCH(int, leesMs);
    QFETCH(bool, gelukt);
    TestBoekhouding fx;
    basis(fx);
    grootboek(fx, 1100, "B", {{u"Debet03"_s, geld("250")}});
    // SQLite waits up to 1500 ms for a lock before giving up; a read longer than that makes the
    // commit fail.
    fx.db().voerUit(u"PRAGMA busy_timeout = 1500"_s);
    const QStringList voor = inhoud(fx);

    // The window keeps passing while the commit waits: the timer ends the other read.
    AndereWerkplek ander(fx, leesMs);
    Statussen s;
    MeldingScript m;
    const Jaarafsluiting::Uitkomst u = afsluiten(opties(), &s, &m);
    // Ends the other reader's read in both cases, before any checks that read the database.
    ander.klaar();
    if (gelukt) {
        QCOMPARE(u, Jaarafsluiting::Uitkomst::Afgesloten);
        QCOMPARE(fx.waarde(u"SELECT Begindatum01 FROM Controlebestand"_s).toString(), u"2025-01-01"_s);
        QCOMPARE(m.meldingen(), QStringList());
    } else {
        QCOMPARE(u, Jaarafsluiting::Uitkomst::Afgebroken);
        QCOMPARE(inhoud(fx), voor);
        QCOMPARE(s.teksten.last(), u"Verwerking afgebroken"_s);
        QCOMPARE(m.meldingen().size(), 1);
        // The failure message names the other workstation as the cause; QVERIFY2 prints the
        // message if it does not.
        QVERIFY2(m.meldingen().first().contains(u"andere werkplek"_s), qPrintable(m.meldingen().first()));
    }
}

// ---- the euro conversion ----

void TstJaarafsluiting::bedragNaarEuro_data()
{
    // koers is the rate with five decimals, e.g. 2,20371 as 220371; the amounts are in Dutch
    // notation.
    QTest::addColumn<QString>("gulden");
    QTest::addColumn<qint64>("koers");
    QTest::addColumn<QString>("euro");
    // 100,00 / 2,20371 = 45,378… gives 45,38, and the negative amount mirrors it.
    QTest::newRow("100") << u"100,00"_s << qint64(220371) << u"45,38"_s;
    QTest::newRow("-100") << u"-100,00"_s << qint64(220371) << u"-45,38"_s;
    // One cent is 0,0045 euro, which rounds down to 0,00.
    QTest::newRow("een cent") << u"0,01"_s << qint64(220371) << u"0,00"_s;
    QTest::newRow("nul") << u"0"_s << qint64(220371) << u"0,00"_s;
    // Published conversions of the fixed rate.
    QTest::newRow("50") << u"50,00"_s << qint64(220371) << u"22,69"_s;
    // 1.234,56 / 2,20371 = 560,218… gives 560,22.
    QTest::newRow("1.234,56") << u"1234,56"_s << qint64(220371) << u"560,22"_s;
    QTest::newRow("12.345") << u"12345,00"_s << qint64(220371) << u"5.601,92"_s;
    // Exactly half a cent goes away from zero.
    QTest::newRow("halve cent") << u"0,01"_s << qint64(200000) << u"0,01"_s;
    // With rate 2 the amounts become exact halves: −0,03 gives −0,015, rounded away from zero to
    // −0,02; and 0,0099 gives 0,00495, which stays below half a cent and becomes 0,00.
    QTest::newRow("min halve cent") << u"-0,03"_s << qint64(200000) << u"-0,02"_s;
    QTest::newRow("net onder de helft") << u"0,0099"_s << qint64(200000) << u"0,00"_s;
}

void TstJaarafsluiting::bedragNaarEuro()
{
    QFETCH(QString, gulden);
    QFETCH(qint64, koers);
    QFETCH(QString, euro);
    // Every gulden text in the table parses, so the optional is dereferenced without a check.
    QCOMPARE(BedragNaarEuro(*Currency::parseDutch(gulden), koers).toDutch(), euro);
}

void TstJaarafsluiting::koersUitTekst_data()
{
    QTest::addColumn<QString>("tekst");
    // The rate is read with five decimals: "2,20371" gives 220371.
    QTest::addColumn<qint64>("koers"); // -1: no number
    QTest::newRow("komma") << u"2,20371"_s << qint64(220371);
    // A point typed as the decimal mark is accepted when it cannot be read as a thousands
    // separator.
    QTest::newRow("punt getypt") << u"2.20371"_s << qint64(220371);
    // A sixth decimal is rounded into the fifth: 2,203715 gives 220372.
    QTest::newRow("zesde decimaal") << u"2,203715"_s << qint64(220372);
    // Surrounding spaces are ignored, and missing decimals count as zeros: 2,2 gives 220000.
    QTest::newRow("kort") << u" 2,2 "_s << qint64(220000);
    // Points in groups of three are thousands separators: 1.000,5 is 1000,5, which gives
    // 100050000; 1.000.000 gives 100000000000.
    QTest::newRow("duizendtallen") << u"1.000,5"_s << qint64(100050000);
    QTest::newRow("duizendtallen zonder komma") << u"1.000.000"_s << qint64(100000000000);
    // Points that do not separate groups of three make the text no number at all, with or without
    // a comma.
    QTest::newRow("punten buiten duizendtallen") << u"2.20.371"_s << qint64(-1);
    QTest::newRow("komma na punten buiten duizendtallen") << u"2.2,5"_s << qint64(-1);
    QTest::newRow("nul") << u"0"_s << qint64(0);
    // Zero and negative numbers do parse; the closing refuses them as rates, as the weigeringen
    // rows show.
    QTest::newRow("negatief") << u"-1"_s << qint64(-100000);
    QTest::newRow("tekst") << u"abc"_s << qint64(-1);
    QTest::newRow("leeg") << u""_s << qint64(-1);
}

void TstJaarafsluiting::koersUitTekst()
{
    QFETCH(QString, tekst);
    QFETCH(qint64, koers);
    QCOMPARE(KoersEuroUitTekst(tekst).value_or(-1), koers);
    // For every positive rate, the text that KoersEuroTekst writes reads back to the same number.
    if (koers > 0)
        QCOMPARE(KoersEuroUitTekst(KoersEuroTekst(koers)).value_or(-1), koers);
}

void TstJaarafsluiting::conversie()
{
    TestBoekhouding fx;
    basis(fx);
    // The debtors' write-off limit of 10 must become 4,54.
    controle(fx, u"AfboekingsbedragDebiteuren"_s, eur("10").toVariant());
    controle(fx, u"BTWPeriodeVerwerkt"_s, 1);
    // 1,00 + 1,00 - 2,00 balances in guilders, 0,45 + 0,45 - 0,91 does not in euros.
    grootboek(fx, 1000, "B", {{u"Debet03"_s, geld("1,00")}, {u"Saldo61"_s, geld("1,00")}, {u"BudgetBedrag61"_s, geld("100")}});
    // Together with 1000 and 1020, these guilders balance (1 + 1 − 2 = 0), but in euros they do
    // not: 0,45 + 0,45 − 0,91 = −0,01, so 9990 receives 0,01 in each converted column.
    grootboek(fx, 1010, "B", {{u"Debet03"_s, geld("1,00")}, {u"Saldo61"_s, geld("1,00")}});
    grootboek(fx, 1020, "B", {{u"Credit03"_s, geld("2,00")}, {u"Saldo61"_s, geld("-2,00")}});
    mutatie(fx, 5, 3, QDate(2024, 3, 31), 1000, "1,00", "D");
    mutatie(fx, 5, 3, QDate(2024, 3, 31), 1010, "1,00", "D");
    mutatie(fx, 5, 3, QDate(2024, 3, 31), 1020, "2,00", "C");
    // These two mutations of the year before convert to 45,38 on each side, so that year stays
    // balanced and gets no rounding row.
    mutatie(fx, 5, 61, QDate(2023, 6, 30), 1000, "100,00", "D"); // 45,38 on both sides: no rounding row
    mutatie(fx, 5, 61, QDate(2023, 6, 30), 1020, "100,00", "C");
    fx.voegToe(u"ResultaatGrootboek"_s, {{u"Jaar"_s, 2023}, {u"Nummer"_s, 1000}, {u"Beginbalans"_s, geld("1000")}});
    // Debtor 1: three invoices of 100,00, one half paid.
    fx.voegToe(u"Debiteuren"_s, {{u"Nummer"_s, 1}, {u"Naam"_s, u"Jansen"_s}, {u"TotaalFacturenHuidig"_s, geld("300")},
                                {u"TotaalBetaaldHuidig"_s, geld("50")}, {u"SaldoHuidig"_s, geld("250")},
                                {u"Kredietlimiet"_s, geld("1000")}});
    // Three invoices of 100,00: invoice 1 is half paid (saldo 50), and invoices 2 and 3 are fully
    // open.
    for (int f : {1, 2, 3})
        fx.voegToe(u"DebiteurenFacturen"_s, {{u"Debiteurennummer"_s, 1}, {u"Factuur"_s, f}, {u"Periode"_s, 3},
                                            {u"Bedrag"_s, geld("100")}, {u"Betaald"_s, geld(f == 1 ? "50" : "0")},
                                            {u"Saldo"_s, geld(f == 1 ? "50" : "100")}});
    fx.voegToe(u"DebiteurenMutaties"_s, {{u"Debiteurennummer"_s, 1}, {u"Factuur"_s, 1}, {u"Kode"_s, 1}, {u"Bedrag"_s, geld("100")}});
    // Debtor 2's invoice is in dollars: its foreign-currency fields stay.
    fx.voegToe(u"Debiteuren"_s, {{u"Nummer"_s, 2}, {u"Naam"_s, u"Smith"_s}});
    // This invoice of 45 guilders with 30 in foreign currency becomes 20,42 euro; its own foreign
    // fields and USD stay.
    fx.voegToe(u"DebiteurenFacturen"_s, {{u"Debiteurennummer"_s, 2}, {u"Factuur"_s, 9}, {u"Bedrag"_s, geld("45")},
                                        {u"Saldo"_s, geld("45")}, {u"VreemdeValutaBedrag"_s, geld("30")},
                                        {u"VreemdeValutaOmschrijving"_s, u"USD"_s}});
    fx.voegToe(u"Crediteuren"_s, {{u"Nummer"_s, 1}, {u"Naam"_s, u"Meel"_s}, {u"TotaalFacturenHuidig"_s, geld("500")}});
    fx.voegToe(u"CrediteurenFacturen"_s, {{u"Crediteurennummer"_s, 1}, {u"Factuur"_s, 4}, {u"Bedrag"_s, geld("500")},
                                         {u"Saldo"_s, geld("500")}});
    // PercentageBedrag1 is 25, a percentage up to 100, and stays; PercentageBedrag2 is 2500, an
    // amount that is converted.
    fx.voegToe(u"AfschrijvingItems"_s, {{u"Afschrijvingsgroep"_s, 200}, {u"Aanschafwaarde"_s, geld("1000")},
                                       {u"PercentageBedrag1"_s, geld("25")}, {u"PercentageBedrag2"_s, geld("2500")},
                                       {u"AfschrPer01"_s, geld("120")}});
    // VAT period 1, with 1A and 5A both 105, 5B 20, and 5C and 5G both 105 − 20 = 85.
    fx.voegToe(u"BTWtotalen"_s, {{u"Periode"_s, 1}, {u"VraagWaarde1A"_s, geld("500")}, {u"VraagBedrag1A"_s, geld("105")},
                                {u"VraagBedrag5A"_s, geld("105")}, {u"VraagBedrag5B"_s, geld("20")},
                                {u"VraagBedrag5C"_s, geld("85")}, {u"VraagBedrag5G"_s, geld("85")},
                                {u"TotaalAangifte"_s, geld("85")}});
    regel(fx, 5, 3, QDate(2024, 3, 31), 1, 1000, "100,00", "D", u"Z"_s, {{u"VreemdeValutaBedragN"_s, geld("100")}});
    // The same 100,00 in day books 5 and 7: only day book 5's amount is converted.
    // VreemdeValutaBedragN is converted in both lines.
    regel(fx, 7, 3, QDate(2024, 3, 31), 1, 1000, "100,00", "D", u"Z"_s, {{u"VreemdeValutaBedragN"_s, geld("1000")}});

    JaarafsluitingOpties o = opties();
    o.conversieEuro = true;
    // The rate comes from the same parser as the tab's input, so the log line shows it back as
    // 2,20371.
    o.koersEuro = *KoersEuroUitTekst(u"2,20371"_s);
    Statussen s;
    QCOMPARE(afsluiten(o, &s), Jaarafsluiting::Uitkomst::Afgesloten);
    // The conversion is logged last, after the closing's own lines, with the rate in Dutch
    // notation.
    QCOMPARE(fx.logboek().last(), u"Conversie Euro wordt uitgevoerd   2,20371"_s);
    QVERIFY(s.teksten.contains(u"Conversie Euro: Journaal"_s));
    QCOMPARE(s.teksten.last(), u"Afsluiten is gereed"_s);

    // The rounding difference of each column lands on the differences account.
    QCOMPARE(rekeningen(fx), (QStringList{u"900 0,00 0,00 0,00 0,00 0,00 0,00 0,00"_s,
                                          u"1000 0,45 0,45 0,45 0,00 0,00 0,00 0,00"_s,
                                          u"1010 0,45 0,45 0,45 0,00 0,00 0,00 0,00"_s,
                                          u"1020 -0,91 -0,91 -0,91 0,00 0,00 0,00 0,00"_s,
                                          u"9990 0,01 0,01 0,01 0,00 0,00 0,00 0,00"_s}));
    // The budget moved from 61 to 62 keeps 100,00, so budgets are not converted.
    QCOMPARE(bedrag(fx, u"SELECT BudgetBedrag62 FROM Grootboekrekeningen WHERE Nummer = 1000"_s), u"100,00"_s);
    // The year just closed no longer adds up: one rounding row; the year before still does.
    QStringList mutaties;
    // All mutations in insertion order; the rounding row is added after the converted ones.
    QSqlQuery q = fx.db().voerUit(u"SELECT Periode, Grootboekrekening, Bedrag, DebetCredit, Dagboek, Boekingsdatum, "
                                  "Referentiedatum, Referentienummer, Omschrijving FROM Grootboekmutatie ORDER BY rowid"_s);
    while (q.next())
        mutaties << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                        .arg(q.value(0).toString(), q.value(1).toString(), Currency::fromVariant(q.value(2)).toDutch(),
                             q.value(3).toString(), q.value(4).toString(), q.value(5).toString(), q.value(6).toString(),
                             q.value(7).toString(), q.value(8).toString())
                        .trimmed();
    // The closed year's mutations are converted (2,00 becomes 0,91) and keep their dates. The
    // rounding row is booked on 9990 in period 61, dated the year's last day, with
    // Referentienummer 1 and the text "Afronding Euro"; 2024-12-31 appears twice because it is
    // both Boekingsdatum and Referentiedatum.
    QCOMPARE(mutaties, (QStringList{u"61 1000 0,45 D 5 2024-03-31  0"_s, u"61 1010 0,45 D 5 2024-03-31  0"_s,
                                    u"61 1020 0,91 C 5 2024-03-31  0"_s, u"62 1000 45,38 D 5 2023-06-30  0"_s,
                                    u"62 1020 45,38 C 5 2023-06-30  0"_s,
                                    u"61 9990 0,01 D 5 2024-12-31 2024-12-31 1 Afronding Euro"_s}));
    // No mutation is left in a current period after the closing.
    QCOMPARE(fx.waarde(u"SELECT count(*) FROM Grootboekmutatie WHERE Periode BETWEEN 1 AND 14"_s).toInt(), 0);

    // Open items keep their guilders, marked NLG; Huidig is what the invoices add up to less Vorig.
    QStringList facturen;
    // Columns 1 to 6 are amounts; column 7, the currency label, is appended unchanged.
    q = fx.db().voerUit(u"SELECT Factuur, Bedrag, Betaald, Saldo, VreemdeValutaBedrag, VreemdeValutaBetaald, "
                        "VreemdeValutaSaldo, VreemdeValutaOmschrijving FROM DebiteurenFacturen ORDER BY Factuur"_s);
    while (q.next()) {
        QStringList rij{q.value(0).toString()};
        for (int i = 1; i <= 6; ++i)
            rij << Currency::fromVariant(q.value(i)).toDutch();
        facturen << rij.join(u' ') + u' ' + q.value(7).toString();
    }
    // Invoice 1 becomes 45,38 with 22,69 paid and 22,69 open, while its guilders 100, 50 and 50
    // move into the foreign fields labelled NLG; invoices 2 and 3 are the same with nothing paid.
    QCOMPARE(facturen, (QStringList{u"1 45,38 22,69 22,69 100,00 50,00 50,00 NLG"_s, u"2 45,38 0,00 45,38 100,00 0,00 100,00 NLG"_s,
                                    u"3 45,38 0,00 45,38 100,00 0,00 100,00 NLG"_s, u"9 20,42 0,00 20,42 30,00 0,00 0,00 USD"_s}));
    // A debtor mutation follows the same rule: the amount is in euros, and the guilders move to
    // the foreign field labelled NLG.
    QCOMPARE(fx.waarde(u"SELECT Bedrag || ' ' || VreemdeValutaBedrag || ' ' || VreemdeValutaOmschrijving FROM DebiteurenMutaties"_s)
                 .toString(),
             QStringLiteral("%1 %2 NLG").arg(eur("45,38").raw()).arg(eur("100").raw()));
    // The debtor's 300 invoiced moves to Vorig and becomes 300 / 2,20371 = 136,13, but the three
    // invoices add up to 3 × 45,38 = 136,14, so Huidig is the 0,01 that is left.
    QCOMPARE(bedrag(fx, u"SELECT TotaalFacturenVorig FROM Debiteuren WHERE Nummer = 1"_s), u"136,13"_s);
    QCOMPARE(bedrag(fx, u"SELECT TotaalFacturenHuidig FROM Debiteuren WHERE Nummer = 1"_s), u"0,01"_s);
    QCOMPARE(bedrag(fx, u"SELECT TotaalBetaaldHuidig FROM Debiteuren WHERE Nummer = 1"_s), u"0,00"_s);
    QCOMPARE(bedrag(fx, u"SELECT SaldoHuidig FROM Debiteuren WHERE Nummer = 1"_s), u"0,00"_s); // 250,00 is 113,45 too
    // 1000 / 2,20371 = 453,78.
    QCOMPARE(bedrag(fx, u"SELECT Kredietlimiet FROM Debiteuren WHERE Nummer = 1"_s), u"453,78"_s);
    // The dollar debtor had no totals: Huidig is its one invoice of 20,42 less a Vorig of 0.
    QCOMPARE(bedrag(fx, u"SELECT TotaalFacturenHuidig FROM Debiteuren WHERE Nummer = 2"_s), u"20,42"_s);
    // For the creditor, 500 / 2,20371 = 226,89 in Vorig, and the invoice of 226,89 leaves 0,00 for
    // Huidig.
    QCOMPARE(bedrag(fx, u"SELECT TotaalFacturenVorig FROM Crediteuren"_s), u"226,89"_s);
    QCOMPARE(bedrag(fx, u"SELECT TotaalFacturenHuidig FROM Crediteuren"_s), u"0,00"_s);

    // A rate up to 100 is a percentage and stays.
    QCOMPARE(fx.waarde(u"SELECT Aanschafwaarde || ' ' || PercentageBedrag1 || ' ' || PercentageBedrag2 || ' ' || AfschrPer61 "
                       "FROM AfschrijvingItems"_s)
                 .toString(),
             QStringLiteral("%1 %2 %3 %4").arg(eur("453,78").raw()).arg(eur("25").raw()).arg(eur("1134,45").raw()).arg(eur("54,45").raw()));
    // VAT: 5B 9,08 is rounded up to 10,00; 5A, 5C and 5G are computed again; the total is converted.
    QCOMPARE(fx.waarde(u"SELECT Periode || ' ' || VraagWaarde1A || ' ' || VraagBedrag1A || ' ' || VraagBedrag5B || ' ' || "
                       "VraagBedrag5A || ' ' || VraagBedrag5C || ' ' || VraagBedrag5G || ' ' || TotaalAangifte FROM BTWtotalen"_s)
                 .toString(),
             QStringLiteral("61 %1 %2 %3 %2 %4 %4 %5")
                 .arg(eur("226,89").raw())
                 .arg(eur("47,65").raw())
                 .arg(eur("10").raw())
                 .arg(eur("37,65").raw())
                 .arg(eur("38,57").raw()));
    // A foreign-currency day book keeps its amounts; national amounts are converted everywhere.
    QCOMPARE(opzet::journaal(fx, u"Dagboek = 5"_s), QStringList{u"5/61/2024-03-31/1 1000 0 45,38 D  0 Z"_s});
    // The foreign-currency day book keeps 100,00 in its amount column, but the period still moves
    // to 61.
    QCOMPARE(opzet::journaal(fx, u"Dagboek = 7"_s), QStringList{u"7/61/2024-03-31/1 1000 0 100,00 D  0 Z"_s});
    // VreemdeValutaBedragN is converted in both day books: 100 gives 45,38 and 1000 gives 453,78.
    QCOMPARE(bedrag(fx, u"SELECT SUM(VreemdeValutaBedragN) FROM Journaal"_s), u"499,16"_s); // 45,38 + 453,78
    // The control record switches to EUR and keeps the rate as text with a decimal point.
    QCOMPARE(fx.waarde(u"SELECT ValutaSoort || ' ' || EuroFaktor || ' ' || AfboekingsbedragDebiteuren FROM Controlebestand"_s)
                 .toString(),
             QStringLiteral("EUR 2.20371 %1").arg(eur("4,54").raw()));
    // The archive of every year is in euros, amount by amount.
    QCOMPARE(bedrag(fx, u"SELECT Beginbalans FROM ResultaatGrootboek WHERE Jaar = 2023"_s), u"453,78"_s);
    // The 2024 archive written by this closing is converted too: Debet03 1,00 becomes 0,45.
    QCOMPARE(bedrag(fx, u"SELECT Debet03 FROM ResultaatGrootboek WHERE Jaar = 2024 AND Nummer = 1000"_s), u"0,45"_s);

    // Once in euros the tab offers no conversion.
    Jaarafsluiting later;
    // voorbereiden reads the stored currency type, so a bookkeeping already in euros is recognised
    // before any option is chosen.
    later.voorbereiden();
    QVERIFY(later.euroBoekhouding());
}

QTEST_MAIN(TstJaarafsluiting)
#include "tst_jaarafsluiting.moc"
