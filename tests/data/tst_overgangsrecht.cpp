/*
 * Checks OvergangsrechtToepassen against one fixed-asset row per case. Each case builds a fresh
 * test bookkeeping with a monthly calendar, two depreciation groups and one AfschrijvingItems row.
 * That row is the base asset with the case's fields laid over it. The first row of TableAAfsA is
 * put in edit and passed to the function, and the test compares its return value with the rates
 * and dates left in slots 2 and 3. It also checks that the row is neither posted nor saved. A
 * second test runs a book year that crosses into 2007.
 */
#include "support/TestBoekhouding.h"
#include "data/DataModules.h"
#include "data/Overgangsrecht.h"
#include "data/StandJet.h"

#include <QTest>

namespace {

// The cut-off the expected results are measured against: new rates are expected to be dated here,
// and only depreciation in periods that began before it counts.
const QDate Peildatum(2007, 1, 1);

QVariant geld(const char *tekst)
{
    // Turns plain text such as "33.33" into the currency value the money fields hold, so the cases
    // can write amounts as decimals.
    return QVariant::fromValue(Currency::parsePlain(QString::fromLatin1(tekst)).value());
}

// A monthly book year from `begin`, with the six earlier years before it.
void kalender(TestBoekhouding &fx, const QDate &begin, int maximum)
{
    // Maximumperiode decides how many of the 14 period slots are in use.
    fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET Maximumperiode = ?"), {maximum});
    // Each slot in use gets one calendar month: from 01-01-2007, period 3 runs 2007-03-01 to
    // 2007-03-31; slots above the maximum get NULL dates.
    for (int p = 1; p <= 14; ++p) {
        const bool inGebruik = p <= maximum;
        // The period number is padded to two digits to match column names such as Begindatum01.
        fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET Begindatum%1 = ?, Einddatum%1 = ?")
                            .arg(p, 2, 10, QLatin1Char('0')),
                        {inGebruik ? QVariant(begin.addMonths(p - 1).toString(Qt::ISODate)) : QVariant(),
                         inGebruik ? QVariant(begin.addMonths(p).addDays(-1).toString(Qt::ISODate)) : QVariant()});
    }
    // Slots 61 to 66 hold the earlier years going back: from 01-01-2007, slot 61 covers all of
    // 2006 and slot 66 all of 2001.
    for (int p = 61; p <= 66; ++p) {
        const QDate jaar = begin.addYears(60 - p);
        fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET Begindatum%1 = ?, Einddatum%1 = ?").arg(p),
                        {jaar.toString(Qt::ISODate), jaar.addYears(1).addDays(-1).toString(Qt::ISODate)});
    }
}

void groepen(TestBoekhouding &fx)
{
    // Group 1 is set at 20 and group 2 at 10, both with method 1; a case expects false when the
    // asset's own rate is not above its group's.
    fx.voegToe(QStringLiteral("AfschrijvingGroepen"),
               {{"Afschrijvingsgroep", 1}, {"Naam", "Inventaris"}, {"Methode", 1}, {"PercentageBedrag", geld("20")}});
    fx.voegToe(QStringLiteral("AfschrijvingGroepen"),
               {{"Afschrijvingsgroep", 2}, {"Naam", "Gebouwen"}, {"Methode", 1}, {"PercentageBedrag", geld("10")}});
}

// Bought January 2006 for 20.000,00, method 1 at 33,33 in group 1 (20 %).
QVariantMap bedrijfsmiddel(const QVariantMap &anders)
{
    // The base asset. Keys in anders replace these or add fields such as Verkoopdatum or
    // AfschrPer61.
    QVariantMap m{{"Afschrijvingsgroep", 1},         {"Omschrijving", "Machine"},
                  {"Aanschafdatum", QDate(2006, 1, 1)}, {"Aanschafwaarde", geld("20000")},
                  {"Methode", 1},                      {"PercentageBedrag1", geld("33.33")},
                  {"Datum1", QDate(2006, 1, 1)}};
    for (auto it = anders.cbegin(); it != anders.cend(); ++it)
        m.insert(it.key(), it.value());
    return m;
}

// A zero slot gives an empty string, so cases expecting no rate use QString(); otherwise the plain
// text, e.g. "25.00".
QString tarief(const Tabel &t, int slot)
{
    const Currency b = t.bedrag(QStringLiteral("PercentageBedrag%1").arg(slot));
    return b.isZero() ? QString() : b.toPlain();
}

} // namespace

class TestOvergangsrecht : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void toepassen_data();
    void toepassen();
    void boekjaarOverDeJaargrens();
};

void TestOvergangsrecht::toepassen_data()
{
    QTest::addColumn<QVariantMap>("anders");
    QTest::addColumn<bool>("antwoord");
    QTest::addColumn<QString>("tarief2");
    QTest::addColumn<QDate>("datum2");
    QTest::addColumn<QString>("tarief3");
    QTest::addColumn<QDate>("datum3");
    // A null date, expected where a slot's date must stay empty.
    const QDate geen;
    // A second rate already in slot 2, dated after the cut-off here and before it on the next
    // line.
    const QVariantMap tweede2007{{"PercentageBedrag2", geld("30")}, {"Datum2", QDate(2007, 3, 1)}};
    const QVariantMap tweede2006{{"PercentageBedrag2", geld("30")}, {"Datum2", QDate(2006, 6, 1)}};

    // 48 of the 60 months remain: 12/48 x 20.000,00 = 5.000,00 = 25 % of the base.
    QTest::newRow("voorbeeld") << QVariantMap() << true << "25.00" << Peildatum << QString() << geen;
    // 108 of 120 months: 2.222,22 a year = 11,1111 %, cut to 11,11.
    QTest::newRow("groep van precies 10") << QVariantMap{{"Afschrijvingsgroep", 2}} << true << "11.11" << Peildatum
                                          << QString() << geen;
    // A first rate dated on the cut-off itself answers false and writes nothing.
    QTest::newRow("gekocht in januari 2007") << QVariantMap{{"Datum1", QDate(2007, 1, 1)}} << false << QString() << geen
                                             << QString() << geen;
    // A sale on or before the cut-off answers false; a sale a day later is handled like the plain
    // example.
    QTest::newRow("verkocht 31-12-2006") << QVariantMap{{"Verkoopdatum", QDate(2006, 12, 31)}} << false << QString()
                                         << geen << QString() << geen;
    QTest::newRow("verkocht 01-01-2007") << QVariantMap{{"Verkoopdatum", Peildatum}} << false << QString() << geen
                                         << QString() << geen;
    QTest::newRow("verkocht 02-01-2007") << QVariantMap{{"Verkoopdatum", QDate(2007, 1, 2)}} << true << "25.00"
                                         << Peildatum << QString() << geen;
    // A second rate dated in 2007 stays as it was, and the answer is false.
    QTest::newRow("tweede tarief in 2007") << tweede2007 << false << "30.00" << QDate(2007, 3, 1) << QString() << geen;
    // With slot 2 taken before 2007, the new rate goes to slot 3.
    QTest::newRow("tweede tarief voor 2007: derde") << tweede2006 << true << "30.00" << QDate(2006, 6, 1) << "25.00"
                                                    << Peildatum;
    QVariantMap beide = tweede2006;
    beide.insert(QStringLiteral("PercentageBedrag3"), geld("28"));
    beide.insert(QStringLiteral("Datum3"), QDate(2006, 9, 1));
    // With both slots filled the answer is false and neither slot is touched.
    QTest::newRow("geen vrij tarief") << beide << false << "30.00" << QDate(2006, 6, 1) << "28.00" << QDate(2006, 9, 1);
    // Depreciation of 25.000 already exceeds the 20.000 cost, so the answer is true but no rate is
    // written.
    QTest::newRow("restwaarde onder nul") << QVariantMap{{"AfschrPer61", geld("25000")}} << true << QString() << geen
                                          << QString() << geen;
    // January 2002: 60 + 24025 - 24085 = 0 months left.
    QTest::newRow("resterende looptijd 0") << QVariantMap{{"Datum1", QDate(2002, 1, 1)}} << false << QString() << geen
                                           << QString() << geen;
    // A remaining term below zero also answers true without writing a rate.
    QTest::newRow("resterende looptijd negatief") << QVariantMap{{"Datum1", QDate(2001, 1, 1)}} << true << QString()
                                                  << geen << QString() << geen;
    QTest::newRow("negatieve looptijd en restwaarde")
        << QVariantMap{{"Datum1", QDate(2001, 1, 1)}, {"AfschrPer61", geld("25000")}} << true << QString() << geen
        << QString() << geen;
    // Base 20.000 - 2.000; remaining 20.000 - 5.000: 3.750,00 a year = 20,8333 %.
    QTest::newRow("methode 3")
        << QVariantMap{{"Methode", 3}, {"Restwaarde", geld("2000")}, {"AfschrPer61", geld("5000")}} << true << "20.83"
        << Peildatum << QString() << geen;
    // Method 2 answers false, and so does a rate equal to the group's 20 on the next row.
    QTest::newRow("methode 2") << QVariantMap{{"Methode", 2}} << false << QString() << geen << QString() << geen;
    QTest::newRow("tarief niet boven de groep") << QVariantMap{{"PercentageBedrag1", geld("20")}} << false << QString()
                                                << geen << QString() << geen;
    // Group 9 is not among the two groups added, so the answer is false.
    QTest::newRow("onbekende groep") << QVariantMap{{"Afschrijvingsgroep", 9}} << false << QString() << geen
                                     << QString() << geen;
    // 12/48 x 0,02 = 0,005: half a cent rounds up to 0,01, which is 50 % of 0,02.
    QTest::newRow("jaarbedrag half naar boven") << QVariantMap{{"Aanschafwaarde", geld("0.02")}} << true << "50.00"
                                                << Peildatum << QString() << geen;
    // Before 66 and year 62 count; period 1 begins on 01-01-2007 and does not.
    QTest::newRow("eerder afgeschreven")
        << QVariantMap{{"AfschrVoor66", geld("4000")}, {"AfschrPer62", geld("1000")}, {"AfschrPer01", geld("999")}}
        << true << "18.75" << Peildatum << QString() << geen;
}

void TestOvergangsrecht::toepassen()
{
    QFETCH(QVariantMap, anders);
    QFETCH(bool, antwoord);
    QFETCH(QString, tarief2);
    QFETCH(QDate, datum2);
    QFETCH(QString, tarief3);
    QFETCH(QDate, datum3);
    TestBoekhouding fx;
    // Every case gets a fresh bookkeeping, with 12 monthly periods starting at the cut-off.
    kalender(fx, QDate(2007, 1, 1), 12);
    groepen(fx);
    fx.voegToe(QStringLiteral("AfschrijvingItems"), bedrijfsmiddel(anders));
    // Runs after the insert and before TableAAfsA is read for the new row.
    TabellenVernieuwen();
    TStandJet &jet = StandJet();
    Tabel &item = jet.TableAAfsA;
    item.first();
    // The function is handed a row that is already in edit.
    item.edit();

    QCOMPARE(OvergangsrechtToepassen(jet, item), antwoord);
    QCOMPARE(tarief(item, 2), tarief2);
    QCOMPARE(item.datum(QStringLiteral("Datum2")), datum2);
    QCOMPARE(tarief(item, 3), tarief3);
    QCOMPARE(item.datum(QStringLiteral("Datum3")), datum3);
    // The row stays in edit; nothing is posted.
    QCOMPARE(item.staat(), Dataset::Staat::Wijzigen);
    // This reads the database directly. PercentageBedrag2 is non-zero there only when the case
    // stored one, which shows that a computed rate was not saved.
    const QVariant opgeslagen = fx.waarde(QStringLiteral("SELECT PercentageBedrag2 FROM AfschrijvingItems"));
    QCOMPARE(Currency::fromVariant(opgeslagen).isZero(), !anders.contains(QStringLiteral("PercentageBedrag2")));
}

// A book year from July 2006: periods 1 to 6 began before 2007 and count, a period
// in use without a begin date counts too, periods after Maximumperiode never do.
void TestOvergangsrecht::boekjaarOverDeJaargrens()
{
    TestBoekhouding fx;
    // The book year starts 01-07-2006: periods 1 to 6 are July to December 2006, and periods 7 to
    // 12 fall in 2007.
    kalender(fx, QDate(2006, 7, 1), 12);
    // Period 12 stays in use but loses its begin date.
    fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET Begindatum12 = NULL"));
    groepen(fx);
    // AfschrPer07 begins on the cut-off and AfschrPer13 lies past Maximumperiode, so neither may
    // add to the amount already done.
    QVariantMap anders{{"AfschrPer61", geld("2000")}, {"AfschrPer07", geld("500")}, {"AfschrPer12", geld("1000")},
                       {"AfschrPer13", geld("999")}};
    for (int p = 1; p <= 6; ++p)
        anders.insert(QStringLiteral("AfschrPer%1").arg(p, 2, 10, QLatin1Char('0')), geld("500"));
    fx.voegToe(QStringLiteral("AfschrijvingItems"), bedrijfsmiddel(anders));
    TabellenVernieuwen();
    Tabel &item = StandJet().TableAAfsA;
    item.first();
    item.edit();
    // Done 2.000 + 6 x 500 + 1.000 = 6.000; 14.000 left over 48 months: 3.500,00 = 17,50 %.
    QVERIFY(OvergangsrechtToepassen(StandJet(), item));
    QCOMPARE(tarief(item, 2), QStringLiteral("17.50"));
    // The group table is expected to be left on the asset's group 1.
    QCOMPARE(StandJet().TableAAfsG.geheel(QStringLiteral("Afschrijvingsgroep")), 1);
}

QTEST_GUILESS_MAIN(TestOvergangsrecht)
#include "tst_overgangsrecht.moc"
