/*
 * Exercises the journal generators: fixed journal entries, booking-line accumulation, cost-centre
 * distribution, salary integration and journal rebuild. Each test fills its own TestBoekhouding
 * fixture with a calendar, day books, control values, mutations, journal lines and salary rows. It
 * then runs one generator and compares the rows it wrote, through journal() or direct SQL.
 * MeldingScript captures messages and supplies scripted answers, and Statussen records the status
 * texts a run reports. The failure tests call journaalFaaltVanaf so journal writes fail partway,
 * then check that the run left no lines behind and that an abort text reached the log.
 */
#include "VerwerkingOpzet.h"

#include "common/Meldingen.h"
#include "common/Voortgang.h"
#include "journal/Boekingsregels.h"
#include "journal/JournaalOpbouwen.h"
#include "journal/KostenplaatsVerdeling.h"
#include "journal/SalarisIntegratie.h"
#include "journal/VasteJournaalposten.h"
#include "platform/db/Fouten.h"

#include <QSqlQuery>
#include <QTest>

using namespace opzet;

namespace {

// Progress sink that keeps every status text in arrival order, so a test can compare the whole
// sequence or only the last entry after an abort.
struct Statussen : Voortgang {
    QStringList teksten;
    void toonStatus(const QString &tekst) override { teksten << tekst; }
};

// Inserts a Kostenplaatsen row. `verdeling` is the GrootboekVerdeling account, `restant` the
// centre that receives what the percentages leave over, and `doelen` the target centres with their
// percentages. With the defaults the centre has no targets, which is how receiving centres are
// made.
void kostenplaats(TestBoekhouding &fx, qint64 nummer, qint64 verdeling = 0, qint64 restant = 0,
                  const QList<std::pair<qint64, double>> &doelen = {})
{
    QVariantMap w{{QStringLiteral("Nummer"), nummer},
                  {QStringLiteral("Naam"), QStringLiteral("KP%1").arg(nummer)},
                  {QStringLiteral("GrootboekVerdeling"), verdeling},
                  {QStringLiteral("KostenplaatsRestant"), restant}};
    int i = 0;
    for (const auto &[doel, pct] : doelen) {
        ++i;
        // The index is zero-padded to two digits, so the first target fills
        // Kostenplaats01/Percentage01 and the thirteenth fills Kostenplaats13/Percentage13, as
        // kostenplaatsHonderdsten needs.
        w.insert(QStringLiteral("Kostenplaats%1").arg(i, 2, 10, QLatin1Char('0')), doel);
        w.insert(QStringLiteral("Percentage%1").arg(i, 2, 10, QLatin1Char('0')), pct);
    }
    fx.voegToe(QStringLiteral("Kostenplaatsen"), w);
}

// Inserts one IntegratieSalarissen row. The amount is a double and `zijde` is "D" or "C". The
// generator later turns Jaar and Maand into a period and into the reference number Jaar * 100 +
// Maand.
void salaris(TestBoekhouding &fx, int jaar, int maand, qint64 rekening, double bedrag, const char *zijde)
{
    fx.voegToe(QStringLiteral("IntegratieSalarissen"), {{QStringLiteral("Jaar"), jaar},
                                                        {QStringLiteral("Maand"), maand},
                                                        {QStringLiteral("Grootboekrekening"), rekening},
                                                        {QStringLiteral("Bedrag"), bedrag},
                                                        {QStringLiteral("DebetCredit"), QString::fromLatin1(zijde)}});
}

// 2024, with day book 9 for the fixed entries and `periode` as their last period.
void vasteOpzet(TestBoekhouding &fx, int periode)
{
    kalender2024(fx);
    dagboek(fx, 9, QStringLiteral("Vaste posten"));
    // These two control values tell VasteJournaalposten which day book holds the templates in
    // period 0 and which period was copied last. vastePeriode reads the second one back.
    controle(fx, QStringLiteral("VasteJnpDagboek"), 9);
    controle(fx, QStringLiteral("VasteJnpPeriode"), periode);
}

// 2024, with day book 7 (its fixed contra account `tegen`) and the distribution account 4900.
void verdelingOpzet(TestBoekhouding &fx, qint64 tegen = 0)
{
    kalender2024(fx);
    // 4900 is the distribution account that the cost-centre tests pass as GrootboekVerdeling, so
    // their moved amounts are booked on it.
    dagboek(fx, 7, QStringLiteral("Memoriaal"), tegen);
    rekening(fx, 4900);
}

// Centre 10 goes wholly to 30 (remainder 50) and holds 10,00 debit in period 3.
void tienGeheelNaarDertig(TestBoekhouding &fx)
{
    kostenplaats(fx, 10, 4900, 50, {{30, 100.0}});
    kostenplaats(fx, 30);
    mutatie(fx, 7, 3, QDate(2024, 3, 10), 4000, "10,00", "D", {{QStringLiteral("Kostenplaats"), 10}});
}

// Reads VasteJnpPeriode back. A successful copy sets it to the target period; refusals and aborted
// runs must leave it at its old value.
int vastePeriode(TestBoekhouding &fx)
{
    return fx.waarde(QStringLiteral("SELECT VasteJnpPeriode FROM Controlebestand")).toInt();
}

// The journal lines (as journal() shows them) that move each amount of centre 10
// on account 4900 (day book 7, period 3) to its centre: "Van kostenplaats 10" on
// the side `zijde`, "Naar kostenplaats" the other way on 10; numbered on from the
// two lines posted before.
QStringList vanTien(QChar zijde, const QList<std::pair<qint64, const char *>> &doelen)
{
    // The matching "Naar" line sits on the opposite side, so every pair balances.
    const QChar tegen = zijde == u'D' ? u'C' : u'D';
    QStringList regels;
    int nummer = 3;
    for (const auto &[doel, bedrag] : doelen) {
        const QString b = QString::fromLatin1(bedrag);
        // 2024-03-31 is the end of period 3, which the distribution uses as its booking date. The
        // target centre stands in the centre column and the source centre in the description.
        regels << QStringLiteral("7/3/2024-03-31/%1 4900 %2 %3 %4 Van kostenplaats 10 3").arg(nummer).arg(doel).arg(b).arg(zijde);
        regels << QStringLiteral("7/3/2024-03-31/%1 4900 10 %2 %3 Naar kostenplaats %4 3").arg(nummer + 1).arg(b).arg(tegen).arg(doel);
        nummer += 2;
    }
    return regels;
}

} // namespace

// QTest case. Each private slot is one test, and a slot ending in _data supplies the rows for the
// test of the same name, which fetches them with QFETCH.
class TstJournaalgeneratoren : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // fixed journal entries
    void vasteSjablonenHernummerd();
    void vasteVoorstelNaLaatstePeriode();
    void vasteKopieren_data();
    void vasteKopieren();
    void vasteKopieNeemtVeldenOver();
    void vasteAlMutaties();
    void vasteDatumBuitenPeriode();
    void vasteFaaltHalverwege();
    // booking lines of the generators
    void boekingsregelsOptellenEnSchrijven();
    void boekingsregelsMaximum();
    // cost-centre distribution
    void kostenplaatsPeriode_data();
    void kostenplaatsPeriode();
    void kostenplaatsBereik_data();
    void kostenplaatsBereik();
    void kostenplaatsVerdeling_data();
    void kostenplaatsVerdeling();
    void kostenplaatsHonderdsten();
    void kostenplaatsTweeBronnenZelfdeDoel();
    void kostenplaatsWeigert();
    void kostenplaatsFaaltHalverwege();
    // salary integration
    void periodeVanJaarMaand_data();
    void periodeVanJaarMaand();
    void salarisMaart();
    void salarisOverDeJaargrens();
    void salarisTweemaalEnDoornummeren();
    void salarisZonderDagboekOfPeriode();
    void salarisFaaltHalverwege();
    void salarisLijst();
    // journal rebuild
    void opbouwenVasteTegenrekening();
    void opbouwenAfronding_data();
    void opbouwenAfronding();
    void opbouwenSlaatOverEnLaatEerdereStaan();
    void opbouwenVragenEnOpenRegels();
    void opbouwenFaaltHalverwege();
};

// ---- fixed journal entries ----

void TstJournaalgeneratoren::vasteSjablonenHernummerd()
{
    TestBoekhouding fx;
    // With last period 3, voorbereiden proposes period 4 as the target and its end, 30 April, as
    // the booking date.
    vasteOpzet(fx, 3);
    // The three templates arrive with line numbers 12, 3 and 7 and dates in two years.
    // voorbereiden must renumber them 1 to 3 and move every date to 2024-01-01.
    regel(fx, 9, 0, QDate(2023, 1, 1), 12, 1100, "3,00", "C");
    regel(fx, 9, 0, QDate(2023, 1, 1), 3, 4100, "1,00", "D");
    regel(fx, 9, 0, QDate(2024, 1, 1), 7, 4200, "2,00", "D");
    VasteJournaalposten v;
    v.voorbereiden();
    // aantalSjablonen counts the template lines found in period 0 of day book 9.
    QCOMPARE(v.aantalSjablonen(), 3);
    QCOMPARE(journaal(fx), QStringList({QStringLiteral("9/0/2024-01-01/1 4100 0 1,00 D  0"),
                                        QStringLiteral("9/0/2024-01-01/2 4200 0 2,00 D  0"),
                                        QStringLiteral("9/0/2024-01-01/3 1100 0 3,00 C  0")}));
    QCOMPARE(v.doelperiode(), 4);
    QCOMPARE(v.boekingsdatum(), QDate(2024, 4, 30));
}

void TstJournaalgeneratoren::vasteVoorstelNaLaatstePeriode()
{
    TestBoekhouding fx;
    vasteOpzet(fx, 12);
    regel(fx, 9, 0, QDate(2024, 1, 1), 1, 4100, "1,00", "D");
    VasteJournaalposten v;
    v.voorbereiden();
    // With last period 12 there is no next period in the year, so the proposal falls to 0.
    QCOMPARE(v.doelperiode(), 0);
    MeldingScript meldingen;
    // Period 0 holds the templates themselves.
    QCOMPARE(v.kopieren(), VasteJournaalposten::Uitkomst::AlMutaties);
    QCOMPARE(fx.aantal(QStringLiteral("Journaal")), 1);
}

void TstJournaalgeneratoren::vasteKopieren_data()
{
    QTest::addColumn<int>("periode");
    QTest::addColumn<int>("uitkomst");
    // Period 4 directly follows the last copied period 3.
    QTest::newRow("volgende") << 4 << int(VasteJournaalposten::Uitkomst::Gekopieerd);
    // Period 5 skips period 4, which is still accepted.
    QTest::newRow("overslaan mag") << 5 << int(VasteJournaalposten::Uitkomst::Gekopieerd);
    // Period 3 was already copied, so copying it again is rejected.
    QTest::newRow("nogmaals") << 3 << int(VasteJournaalposten::Uitkomst::Ongeldig);
    // Period 13 lies beyond the twelve periods of the year.
    QTest::newRow("na het jaar") << 13 << int(VasteJournaalposten::Uitkomst::Ongeldig);
}

void TstJournaalgeneratoren::vasteKopieren()
{
    QFETCH(int, periode);
    QFETCH(int, uitkomst);
    TestBoekhouding fx;
    vasteOpzet(fx, 3);
    regel(fx, 9, 0, QDate(2024, 1, 1), 1, 4100, "1000,00", "D");
    regel(fx, 9, 0, QDate(2024, 1, 1), 2, 1100, "1000,00", "C");
    MeldingScript meldingen;
    VasteJournaalposten v;
    v.voorbereiden();
    v.zetPeriode(periode);
    Statussen s;
    // An Ongeldig outcome shows no message. The messages check below covers that case as well as
    // the successful copies.
    QCOMPARE(int(v.kopieren(&s)), uitkomst);
    QCOMPARE(meldingen.meldingen(), QStringList());
    const bool gekopieerd = uitkomst == int(VasteJournaalposten::Uitkomst::Gekopieerd);
    QCOMPARE(vastePeriode(fx), gekopieerd ? periode : 3);
    // Two templates plus two copies make 4 rows. A rejected period leaves only the 2 templates.
    QCOMPARE(fx.aantal(QStringLiteral("Journaal")), gekopieerd ? 4 : 2);
    if (gekopieerd)
        QCOMPARE(s.teksten, QStringList({QStringLiteral("Overboeken journaalregels"), QStringLiteral("Verwerking gereed")}));
}

// Checks one copied line field by field. Regelnummer restarts at 1 and Batchnummer takes the
// target period 4. Both dates become the period end, 2024-04-30. Contra account, reference,
// description, VAT fields and centre are carried over, Documentnummer becomes 0, and IBAN and
// KodeVerwerkt stay NULL.
void TstJournaalgeneratoren::vasteKopieNeemtVeldenOver()
{
    TestBoekhouding fx;
    vasteOpzet(fx, 3);
    regel(fx, 9, 0, QDate(2024, 1, 1), 1, 4100, "121,00", "D", QString(),
          {{QStringLiteral("Tegenrekening"), 1100},
           {QStringLiteral("Referentienummer"), 77},
           {QStringLiteral("Omschrijving"), QStringLiteral("Huur")},
           {QStringLiteral("BTWKode"), 2},
           {QStringLiteral("BTWGrootboek"), 1520},
           {QStringLiteral("BTWBedrag"), QVariant::fromValue(eur("21,00"))},
           {QStringLiteral("Kostenplaats"), 12},
           {QStringLiteral("Documentnummer"), 5},
           {QStringLiteral("IBAN"), QStringLiteral("NL91ABNA0417164300")}});
    VasteJournaalposten v;
    v.voorbereiden();
    v.zetPeriode(4);
    QCOMPARE(v.kopieren(), VasteJournaalposten::Uitkomst::Gekopieerd);
    QSqlQuery q = fx.db().voerUit(QStringLiteral("SELECT Regelnummer, Batchnummer, Boekingsdatum, Referentiedatum, Tegenrekening, "
                                                 "Referentienummer, Omschrijving, BTWKode, BTWGrootboek, BTWBedrag, Kostenplaats, "
                                                 "Documentnummer, IBAN, KodeVerwerkt FROM Journaal WHERE Periode = 4"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(q.value(1).toInt(), 4);
    QCOMPARE(q.value(2).toString(), QStringLiteral("2024-04-30"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("2024-04-30"));
    QCOMPARE(q.value(4).toInt(), 1100);
    QCOMPARE(q.value(5).toInt(), 77);
    QCOMPARE(q.value(6).toString(), QStringLiteral("Huur"));
    QCOMPARE(q.value(7).toInt(), 2);
    QCOMPARE(q.value(8).toInt(), 1520);
    QCOMPARE(Currency::fromVariant(q.value(9)), eur("21,00"));
    QCOMPARE(q.value(10).toInt(), 12);
    QCOMPARE(q.value(11).toInt(), 0);
    QVERIFY(q.value(12).isNull());
    QVERIFY(q.value(13).isNull());
}

void TstJournaalgeneratoren::vasteAlMutaties()
{
    TestBoekhouding fx;
    vasteOpzet(fx, 3);
    regel(fx, 9, 0, QDate(2024, 1, 1), 1, 4100, "1,00", "D");
    // The target is still the proposed period 4. A line that is already processed there (code Z)
    // still counts as an existing mutation.
    regel(fx, 9, 4, QDate(2024, 4, 30), 1, 4100, "1,00", "D", QStringLiteral("Z")); // posted only
    MeldingScript meldingen;
    VasteJournaalposten v;
    v.voorbereiden();
    // The refusal is both shown and logged, and the last period stays at 3.
    QCOMPARE(v.kopieren(), VasteJournaalposten::Uitkomst::AlMutaties);
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Er zijn al mutaties aanwezig !!")});
    QVERIFY(fx.logboek().contains(QStringLiteral("Er zijn al mutaties aanwezig !!")));
    QCOMPARE(vastePeriode(fx), 3);
}

void TstJournaalgeneratoren::vasteDatumBuitenPeriode()
{
    TestBoekhouding fx;
    vasteOpzet(fx, 3);
    VasteJournaalposten v;
    v.voorbereiden();
    // zetBoekingsdatum returns the date in force afterwards. 15 April lies inside target period 4
    // and is taken. 1 May and an invalid QDate are ignored, so 15 April stays.
    QCOMPARE(v.zetBoekingsdatum(QDate(2024, 4, 15)), QDate(2024, 4, 15));
    QCOMPARE(v.zetBoekingsdatum(QDate(2024, 5, 1)), QDate(2024, 4, 15)); // outside: the previous date stays
    QCOMPARE(v.zetBoekingsdatum(QDate()), QDate(2024, 4, 15));
}

void TstJournaalgeneratoren::vasteFaaltHalverwege()
{
    TestBoekhouding fx;
    vasteOpzet(fx, 3);
    for (int i = 1; i <= 3; ++i)
        regel(fx, 9, 0, QDate(2024, 1, 1), i, 4100, "1,00", "D");
    VasteJournaalposten v;
    v.voorbereiden();
    // Journal writes fail partway through the three copies.
    journaalFaaltVanaf(fx, 2);
    MeldingScript meldingen;
    Statussen s;
    QCOMPARE(v.kopieren(&s), VasteJournaalposten::Uitkomst::Afgebroken);
    // Only the three templates remain, so no copy written before the failure survives the abort.
    QCOMPARE(fx.aantal(QStringLiteral("Journaal")), 3);
    QCOMPARE(vastePeriode(fx), 3);
    QCOMPARE(s.teksten.last(), QStringLiteral("Verwerking afgebroken"));
    QCOMPARE(meldingen.meldingen().size(), 1);
    QVERIFY(meldingen.meldingen().first().contains(QStringLiteral("schijf vol")));
    // The log breaks long texts into rows, so the rows are joined before searching for the abort
    // prefix.
    QVERIFY(fx.logboek().join(QString()).contains(QStringLiteral("Vaste journaalposten afgebroken: "))); // in rows of 80
}

// ---- cost-centre distribution ----

void TstJournaalgeneratoren::kostenplaatsPeriode_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<int>("periode");
    // KostenplaatsPeriode is called with 12 as its second argument. Periods 3 and 12 pass
    // unchanged.
    QTest::newRow("gewoon") << QStringLiteral("3") << 3;
    QTest::newRow("laatste") << QStringLiteral("12") << 12;
    // 13 lies past the year and becomes 0, the value for a rejected input.
    QTest::newRow("na het jaar") << QStringLiteral("13") << 0;
    // History period 61 is accepted, but 67 is not.
    QTest::newRow("historie") << QStringLiteral("61") << 61;
    QTest::newRow("na historie") << QStringLiteral("67") << 0;
    // A negative number and text that does not parse both give 0.
    QTest::newRow("negatief") << QStringLiteral("-1") << 0;
    QTest::newRow("tekst") << QStringLiteral("x3") << 0;
}

void TstJournaalgeneratoren::kostenplaatsPeriode()
{
    QFETCH(QString, tekst);
    QFETCH(int, periode);
    QCOMPARE(KostenplaatsPeriode(tekst, 12), periode);
}

void TstJournaalgeneratoren::kostenplaatsBereik_data()
{
    QTest::addColumn<QString>("van");
    QTest::addColumn<QString>("tm");
    QTest::addColumn<qint64>("vanNa");
    QTest::addColumn<qint64>("tmNa");
    // KostenplaatsBereikCorrigeren parses both bounds from text and corrects them. An ordinary
    // range stays as it is.
    QTest::newRow("gewoon") << QStringLiteral("10") << QStringLiteral("20") << qint64(10) << qint64(20);
    // When van exceeds tm, van is lowered to tm, so 500..100 becomes 100..100.
    QTest::newRow("van boven tm") << QStringLiteral("500") << QStringLiteral("100") << qint64(100) << qint64(100);
    // A tm above 999999, or a negative tm, becomes 999999, the open upper end.
    QTest::newRow("tm te groot") << QStringLiteral("0") << QStringLiteral("1000000") << qint64(0) << qint64(999999);
    QTest::newRow("tm negatief") << QStringLiteral("5") << QStringLiteral("-1") << qint64(5) << qint64(999999);
    // A negative van becomes 0. With tm "x" the range ends at 0..0.
    QTest::newRow("van negatief") << QStringLiteral("-5") << QStringLiteral("x") << qint64(0) << qint64(0);
}

void TstJournaalgeneratoren::kostenplaatsBereik()
{
    QFETCH(QString, van);
    QFETCH(QString, tm);
    QFETCH(qint64, vanNa);
    QFETCH(qint64, tmNa);
    const KostenplaatsBereik b = KostenplaatsBereikCorrigeren(van, tm);
    QCOMPARE(b.van, vanNa);
    QCOMPARE(b.tm, tmNa);
}

void TstJournaalgeneratoren::kostenplaatsVerdeling_data()
{
    QTest::addColumn<QString>("zijde");
    QTest::addColumn<double>("pct1");
    QTest::addColumn<double>("pct2");
    QTest::addColumn<double>("pct3");
    QTest::addColumn<QStringList>("verwacht");
    const QString plus = QStringLiteral("D"), min = QStringLiteral("C");
    // Balance 1.000,00 on centre 10: 60 % to 20, 40 % to 30, nothing left.
    QTest::newRow("60/40 debet") << plus << 60.0 << 40.0 << 0.0 << vanTien(u'D', {{20, "600,00"}, {30, "400,00"}});
    // The credit rows mirror the debit rows: "Van" lines go on C and "Naar" lines on D.
    QTest::newRow("60/40 credit") << min << 60.0 << 40.0 << 0.0 << vanTien(u'C', {{20, "600,00"}, {30, "400,00"}});
    // 3 x 33,33 % of 1.000,00 is 999,90: 0,10 goes to the remainder centre 50.
    QTest::newRow("derden") << plus << 33.33 << 33.33 << 33.33
                            << vanTien(u'D', {{20, "333,30"}, {30, "333,30"}, {40, "333,30"}, {50, "0,10"}});
    // 33,333 % of 1.000,00 is 333,33 and 33,334 % is 333,34: nothing is left.
    QTest::newRow("derden op drie decimalen") << plus << 33.333 << 33.333 << 33.334
                                              << vanTien(u'D', {{20, "333,33"}, {30, "333,33"}, {40, "333,34"}});
    // As in "derden", 0,10 is left over, here moved on the credit side.
    QTest::newRow("derden credit") << min << 33.33 << 33.33 << 33.33
                                   << vanTien(u'C', {{20, "333,30"}, {30, "333,30"}, {40, "333,30"}, {50, "0,10"}});
}

void TstJournaalgeneratoren::kostenplaatsVerdeling()
{
    QFETCH(QString, zijde);
    QFETCH(double, pct1);
    QFETCH(double, pct2);
    QFETCH(double, pct3);
    QFETCH(QStringList, verwacht);
    TestBoekhouding fx;
    verdelingOpzet(fx);
    QList<std::pair<qint64, double>> doelen{{20, pct1}, {30, pct2}};
    // The third target exists only when pct3 is positive, so the 60/40 rows have two targets.
    if (pct3 > 0)
        doelen.append({40, pct3});
    kostenplaats(fx, 10, 4900, 50, doelen);
    // Every receiving centre, including the remainder centre 50, must exist as a Kostenplaatsen
    // row.
    for (qint64 k : {20, 30, 40, 50})
        kostenplaats(fx, k);
    // 1.200,00 one way and 200,00 the other leave 1.000,00 on the centre's side.
    const QByteArray z = zijde.toLatin1();
    const char *tegen = zijde == u"D" ? "C" : "D";
    mutatie(fx, 7, 3, QDate(2024, 3, 10), 4000, "1200,00", z.constData(), {{QStringLiteral("Kostenplaats"), 10}});
    mutatie(fx, 7, 3, QDate(2024, 3, 11), 4000, "200,00", tegen, {{QStringLiteral("Kostenplaats"), 10}});
    // This period 4 amount must not enter the period 3 balance, which stays at 1.200,00 - 200,00 =
    // 1.000,00.
    mutatie(fx, 7, 4, QDate(2024, 4, 11), 4000, "55,00", "D", {{QStringLiteral("Kostenplaats"), 10}}); // other period
    // Two posted lines already in the day book's period: numbering goes on from them.
    regel(fx, 7, 3, QDate(2024, 3, 15), 1, 4000, "1,00", "D", QStringLiteral("Z"));
    regel(fx, 7, 3, QDate(2024, 3, 15), 2, 4000, "1,00", "C", QStringLiteral("P"));

    Statussen s;
    KostenplaatsVerdeling v;
    // The range 0..999999 covers every centre. The run must pass the three status texts checked
    // below.
    QCOMPARE(v.verdeel(7, 3, KostenplaatsBereik{0, 999999}, &s), KostenplaatsVerdeling::Uitkomst::Verwerkt);
    // Only the lines without KodeVerwerkt are the generated ones; the two posted lines carry Z and
    // P.
    QCOMPARE(journaal(fx, QStringLiteral("KodeVerwerkt IS NULL")), verwacht);
    QCOMPARE(s.teksten, QStringList({QStringLiteral("Inlezen kostenplaatsen"), QStringLiteral("Verwerken grootboek"),
                                     QStringLiteral("Verwerking gereed")}));
}

void TstJournaalgeneratoren::kostenplaatsHonderdsten()
{
    // 12 x 7,69 % + 7,72 % is exactly 100 %: nothing is left for the remainder.
    TestBoekhouding fx;
    verdelingOpzet(fx);
    QList<std::pair<qint64, double>> doelen;
    // Twelve targets at 7,69 % give 12 x 7,69 = 92,28 %, and 7,72 % more makes exactly 100 %.
    for (int i = 0; i < 12; ++i)
        doelen.append({100 + i, 7.69});
    doelen.append({112, 7.72});
    kostenplaats(fx, 10, 4900, 50, doelen);
    for (qint64 k = 100; k <= 112; ++k)
        kostenplaats(fx, k);
    kostenplaats(fx, 50);
    mutatie(fx, 7, 3, QDate(2024, 3, 10), 4000, "100,00", "D", {{QStringLiteral("Kostenplaats"), 10}});
    KostenplaatsVerdeling v;
    // The range 10..10 limits the run to source centre 10.
    QCOMPARE(v.verdeel(7, 3, KostenplaatsBereik{10, 10}), KostenplaatsVerdeling::Uitkomst::Verwerkt);
    // 13 targets with a "Van" and a "Naar" line each make 26 lines, and none goes to remainder
    // centre 50.
    QCOMPARE(v.aantalGeschreven(), 26);
    QCOMPARE(fx.waarde(QStringLiteral("SELECT count(*) FROM Journaal WHERE Kostenplaats = 50")).toInt(), 0);
    // The debit lines together must hold the full 100,00, so no hundredth is lost across the
    // percentages.
    QCOMPARE(Currency::fromVariant(fx.waarde(QStringLiteral("SELECT sum(Bedrag) FROM Journaal WHERE DebetCredit = 'D'"))),
             eur("100,00"));
    QCOMPARE(Currency::fromVariant(fx.waarde(QStringLiteral("SELECT Bedrag FROM Journaal WHERE Kostenplaats = 112"))),
             eur("7,72"));
}

void TstJournaalgeneratoren::kostenplaatsTweeBronnenZelfdeDoel()
{
    TestBoekhouding fx;
    // Day book 7 gets the fixed contra account 1000 here.
    verdelingOpzet(fx, 1000);
    kostenplaats(fx, 10, 4900, 50, {{30, 100.0}});
    kostenplaats(fx, 20, 4900, 50, {{30, 100.0}});
    kostenplaats(fx, 30);
    mutatie(fx, 7, 3, QDate(2024, 3, 10), 4000, "10,00", "D", {{QStringLiteral("Kostenplaats"), 10}});
    mutatie(fx, 7, 3, QDate(2024, 3, 10), 4000, "20,00", "D", {{QStringLiteral("Kostenplaats"), 20}});
    KostenplaatsVerdeling v;
    QCOMPARE(v.verdeel(7, 3, KostenplaatsBereik{0, 999999}), KostenplaatsVerdeling::Uitkomst::Verwerkt);
    // Two sources with the same target produce separate line pairs instead of one merged pair.
    // Source 10 comes first, then source 20.
    QCOMPARE(journaal(fx), QStringList({QStringLiteral("7/3/2024-03-31/1 4900 30 10,00 D Van kostenplaats 10 3"),
                                        QStringLiteral("7/3/2024-03-31/2 4900 10 10,00 C Naar kostenplaats 30 3"),
                                        QStringLiteral("7/3/2024-03-31/3 4900 30 20,00 D Van kostenplaats 20 3"),
                                        QStringLiteral("7/3/2024-03-31/4 4900 20 20,00 C Naar kostenplaats 30 3")}));
    // The day book's fixed contra account goes on every line.
    QCOMPARE(fx.waarde(QStringLiteral("SELECT count(*) FROM Journaal WHERE Tegenrekening = 1000")).toInt(), 4);
}

void TstJournaalgeneratoren::kostenplaatsWeigert()
{
    TestBoekhouding fx;
    verdelingOpzet(fx);
    tienGeheelNaarDertig(fx);
    MeldingScript meldingen;
    KostenplaatsVerdeling v;

    // No centre lies in the range 500..600, so the run reports GeenMutaties with a message.
    QCOMPARE(v.verdeel(7, 3, KostenplaatsBereik{500, 600}), KostenplaatsVerdeling::Uitkomst::GeenMutaties);
    // Day book 8 was never created, so the run is rejected as Ongeldig without a message.
    QCOMPARE(v.verdeel(8, 3, KostenplaatsBereik{0, 999999}), KostenplaatsVerdeling::Uitkomst::Ongeldig);
    // Period 0 is rejected in the same way.
    QCOMPARE(v.verdeel(7, 0, KostenplaatsBereik{0, 999999}), KostenplaatsVerdeling::Uitkomst::Ongeldig);
    regel(fx, 7, 3, QDate(2024, 3, 15), 1, 4000, "1,00", "D"); // open
    // An open line (no KodeVerwerkt) in the same day book and period blocks the run as
    // NietVerwerkt. The message names the day book, period, date and line count.
    QCOMPARE(v.verdeel(7, 3, KostenplaatsBereik{0, 999999}), KostenplaatsVerdeling::Uitkomst::NietVerwerkt);
    // Exactly two messages arrive, which confirms that neither Ongeldig call produced one.
    QCOMPARE(meldingen.meldingen(), QStringList({QStringLiteral("Er zijn geen mutaties aanwezig !!"),
                                                 QStringLiteral("Niet alle journaalregels zijn verwerkt !! Journaal dagboek 7, "
                                                                "periode 3, boekingsdatum 15-03-2024 (1 regel)")}));
    // Only the open line remains, so none of the four calls wrote anything.
    QCOMPARE(fx.aantal(QStringLiteral("Journaal")), 1);
}

void TstJournaalgeneratoren::kostenplaatsFaaltHalverwege()
{
    TestBoekhouding fx;
    verdelingOpzet(fx);
    tienGeheelNaarDertig(fx);
    journaalFaaltVanaf(fx, 2);
    MeldingScript meldingen;
    Statussen s;
    KostenplaatsVerdeling v;
    QCOMPARE(v.verdeel(7, 3, KostenplaatsBereik{0, 999999}, &s), KostenplaatsVerdeling::Uitkomst::Afgebroken);
    // No journal rows remain, so the line written before the failure was undone together with the
    // rest.
    QCOMPARE(fx.aantal(QStringLiteral("Journaal")), 0);
    QCOMPARE(s.teksten.last(), QStringLiteral("Verwerking afgebroken"));
    QCOMPARE(meldingen.meldingen().size(), 1);
    QVERIFY(fx.logboek().join(QString()).contains(QStringLiteral("Kostenplaatsen verdelen afgebroken: "))); // in rows of 80
}

// ---- booking lines ----

void TstJournaalgeneratoren::boekingsregelsOptellenEnSchrijven()
{
    TestBoekhouding fx;
    kalender2024(fx);
    // Day book 90 has the fixed contra account 1600, which every written line must carry.
    dagboek(fx, 90, QStringLiteral("Memoriaal"), 1600);
    regel(fx, 90, 3, QDate(2024, 3, 1), 1, 4000, "1,00", "D", QStringLiteral("Z"));
    // Period 3 already holds two lines, the highest numbered 4. New lines still start at 3, so
    // numbering counts the lines rather than using the highest number.
    regel(fx, 90, 3, QDate(2024, 3, 9), 4, 4000, "1,00", "C"); // numbering counts lines, not their numbers

    Boekingsregels b;
    const QString lang = QStringLiteral("Omschrijving van eenenveertig tekens lang");
    // boek nets amounts per account and centre. A positive amount becomes a debit line and a
    // negative one a credit line.
    b.boek(4000, eur("10,00"), 0, QStringLiteral("Afschrijving"));
    b.boek(1200, eur("-7,50"), 0, QStringLiteral("Afschrijving"));
    // 10,00 - 2,50 leaves 7,50 debit on 4000 with centre 0.
    b.boek(4000, eur("-2,50"), 0, QStringLiteral("Afschrijving")); // adds to the first entry
    b.boek(4000, eur("3,00"), 20, QStringLiteral("Afschrijving")); // another cost centre: its own entry
    // 0,009 still forms an entry of its own, but schrijf does not write it.
    b.boek(4100, eur("0,009"), 0, QString());                      // too small for a line
    // The description of 41 characters is cut to 40 when the line is written.
    b.boek(4200, eur("-1,00"), 0, lang);
    // Five entries are kept: 4000/0, 1200/0, 4000/20, 4100/0 and 4200/0.
    QCOMPARE(int(b.regels().size()), 5);
    QCOMPARE(b.regels().front().bedrag, eur("7,50"));

    // schrijf returns the number of lines it wrote: 4, because the 0,009 entry is skipped.
    QCOMPARE(b.schrijf(90, 3, QDate(2024, 3, 31)), 4);
    QCOMPARE(journaal(fx, QStringLiteral("Boekingsdatum = '2024-03-31'")),
             QStringList({QStringLiteral("90/3/2024-03-31/3 4000 0 7,50 D Afschrijving 3"),
                          QStringLiteral("90/3/2024-03-31/4 1200 0 7,50 C Afschrijving 3"),
                          QStringLiteral("90/3/2024-03-31/5 4000 20 3,00 D Afschrijving 3"),
                          QStringLiteral("90/3/2024-03-31/6 4200 0 1,00 C ") + lang.left(40) + QStringLiteral(" 3")}));
    // Written lines get the day book's contra account, the period as Batchnummer, the booking date
    // as Referentiedatum, and no KodeVerwerkt.
    QCOMPARE(fx.waarde(QStringLiteral("SELECT count(*) FROM Journaal WHERE Boekingsdatum = '2024-03-31' AND Tegenrekening = 1600 "
                                      "AND Batchnummer = 3 AND Referentiedatum = '2024-03-31' AND KodeVerwerkt IS NULL"))
                 .toInt(),
             4);
}

void TstJournaalgeneratoren::boekingsregelsMaximum()
{
    // A default Boekingsregels accepts at least 1500 distinct accounts.
    Boekingsregels zonder;
    for (int i = 0; i < 1500; ++i)
        zonder.boek(1000 + i, eur("1,00"), 0, QString());
    QCOMPARE(int(zonder.regels().size()), 1500);

    // The argument caps the number of distinct entries at 2.
    Boekingsregels met(2);
    met.boek(1, eur("1,00"), 0, QString());
    met.boek(2, eur("1,00"), 0, QString());
    met.boek(2, eur("1,00"), 0, QString()); // an existing entry still takes amounts
    // A third distinct account throws Exception instead of being dropped.
    QVERIFY_THROWS_EXCEPTION(Exception, met.boek(3, eur("1,00"), 0, QString()));
}

// ---- salary integration ----

void TstJournaalgeneratoren::periodeVanJaarMaand_data()
{
    QTest::addColumn<int>("jaar");
    QTest::addColumn<int>("maand");
    QTest::addColumn<int>("periode");
    // With the 2024 calendar, month 3 of 2024 is period 3.
    QTest::newRow("maart") << 2024 << 3 << 3;
    // A month in the previous year maps to 61, and one two years back maps to 62.
    QTest::newRow("vorig jaar") << 2023 << 7 << 61;
    QTest::newRow("twee jaar terug") << 2022 << 1 << 62;
    // A month after the fiscal year, or month 13, gives 0.
    QTest::newRow("toekomst") << 2025 << 1 << 0;
    QTest::newRow("kort jaartal") << 124 << 2 << 2; // 1900 + 124
    QTest::newRow("maand 13") << 2024 << 13 << 0;
}

void TstJournaalgeneratoren::periodeVanJaarMaand()
{
    QFETCH(int, jaar);
    QFETCH(int, maand);
    QFETCH(int, periode);
    TestBoekhouding fx;
    // PeriodeVanJaarMaand takes the fixture only indirectly, so the calendar has to exist before
    // it is called.
    kalender2024(fx);
    QCOMPARE(PeriodeVanJaarMaand(jaar, maand), periode);
}

namespace {

void salarisOpzet(TestBoekhouding &fx)
{
    kalender2024(fx);
    // Day book 6 with contra account 2300 is registered as DagboekSalarissen, the day book the
    // salary integration writes to.
    dagboek(fx, 6, QStringLiteral("Salarissen"), 2300);
    controle(fx, QStringLiteral("DagboekSalarissen"), 6);
}

} // namespace

void TstJournaalgeneratoren::salarisMaart()
{
    TestBoekhouding fx;
    salarisOpzet(fx);
    salaris(fx, 2024, 3, 4000, 1500.1, "D");
    // 1234,565 is stored with four decimals, so raw() is 12345650. The journal shows it rounded to
    // 1234,57.
    salaris(fx, 2024, 3, 1100, 1234.565, "C"); // REAL: to the nearest ten-thousandth
    salaris(fx, 2024, 4, 4000, 10.0, "D");
    salaris(fx, 2023, 3, 4000, 99.0, "D");
    SalarisIntegratie s;
    // For period 3 only the two 2024/3 rows are processed. The April row and the 2023 row are left
    // alone.
    QCOMPARE(s.SalarisIntegratieVerwerken(3), SalarisIntegratie::Uitkomst::Verwerkt);
    QCOMPARE(s.aantalRegels(), 2);
    // The trailing 202403 is Jaar * 100 + Maand of the processed rows.
    QCOMPARE(journaal(fx), QStringList({QStringLiteral("6/3/2024-03-31/1 1100 0 1234,57 C  202403"),
                                        QStringLiteral("6/3/2024-03-31/2 4000 0 1500,10 D  202403")}));
    QCOMPARE(Currency::fromVariant(fx.waarde(QStringLiteral("SELECT Bedrag FROM Journaal WHERE GrbDebCre = 1100"))).raw(),
             int64_t(12345650));
    // Both lines get contra account 2300, batch 3, the period end as reference date, and
    // SoortBoeking G.
    QCOMPARE(fx.waarde(QStringLiteral("SELECT count(*) FROM Journaal WHERE Tegenrekening = 2300 AND Batchnummer = 3 "
                                      "AND Referentiedatum = '2024-03-31' AND SoortBoeking = 'G'"))
                 .toInt(),
             2);
    // Processed rows are deleted from IntegratieSalarissen, so only 202303 and 202404 remain.
    QCOMPARE(fx.waarde(QStringLiteral("SELECT group_concat(m) FROM (SELECT Jaar * 100 + Maand AS m FROM IntegratieSalarissen "
                                      "ORDER BY m)"))
                 .toString(),
             QStringLiteral("202303,202404"));
}

void TstJournaalgeneratoren::salarisOverDeJaargrens()
{
    TestBoekhouding fx;
    salarisOpzet(fx);
    // Period 1 runs from 15-12-2023 to 14-01-2024.
    fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET Begindatum01 = '2023-12-15', Einddatum01 = '2024-01-14'"));
    salaris(fx, 2023, 11, 4000, 1.0, "D");
    salaris(fx, 2023, 12, 4000, 2.0, "D");
    salaris(fx, 2024, 1, 4000, 3.0, "D");
    salaris(fx, 2024, 2, 4000, 4.0, "D");
    SalarisIntegratie s;
    QCOMPARE(s.SalarisIntegratieVerwerken(1), SalarisIntegratie::Uitkomst::Verwerkt);
    QCOMPARE(journaal(fx), QStringList({QStringLiteral("6/1/2024-01-14/1 4000 0 2,00 D  202312"),
                                        QStringLiteral("6/1/2024-01-14/2 4000 0 3,00 D  202401")}));
    // The November 2023 and February 2024 rows lie outside period 1 and stay.
    QCOMPARE(fx.aantal(QStringLiteral("IntegratieSalarissen")), 2);
}

void TstJournaalgeneratoren::salarisTweemaalEnDoornummeren()
{
    TestBoekhouding fx;
    salarisOpzet(fx);
    // Two processed lines already exist in period 3, so the first generated line is number 3.
    regel(fx, 6, 3, QDate(2024, 3, 31), 1, 4000, "5,00", "D", QStringLiteral("Z"));
    regel(fx, 6, 3, QDate(2024, 3, 20), 1, 4000, "5,00", "C", QStringLiteral("Z"));
    salaris(fx, 2024, 3, 4000, 10.0, "D");
    SalarisIntegratie s;
    QCOMPARE(s.SalarisIntegratieVerwerken(3), SalarisIntegratie::Uitkomst::Verwerkt);
    // The first run deleted its row, so a second run finds nothing and reports GeenRegels.
    QCOMPARE(s.SalarisIntegratieVerwerken(3), SalarisIntegratie::Uitkomst::GeenRegels);
    salaris(fx, 2024, 3, 1100, 10.0, "C"); // the salary program adds a row later
    // The late row gets number 4, counting on past the line from the first run.
    QCOMPARE(s.SalarisIntegratieVerwerken(3), SalarisIntegratie::Uitkomst::Verwerkt);
    QCOMPARE(journaal(fx, QStringLiteral("KodeVerwerkt IS NULL")),
             QStringList({QStringLiteral("6/3/2024-03-31/3 4000 0 10,00 D  202403"),
                          QStringLiteral("6/3/2024-03-31/4 1100 0 10,00 C  202403")}));
}

void TstJournaalgeneratoren::salarisZonderDagboekOfPeriode()
{
    TestBoekhouding fx;
    kalender2024(fx);
    // The control value points at day book 6, which does not exist yet, so the run reports
    // GeenDagboek.
    controle(fx, QStringLiteral("DagboekSalarissen"), 6); // no such day book
    salaris(fx, 2024, 1, 4000, 10.0, "D");
    MeldingScript meldingen;
    SalarisIntegratie s;
    QCOMPARE(s.SalarisIntegratieVerwerken(1), SalarisIntegratie::Uitkomst::GeenDagboek);
    dagboek(fx, 6, QStringLiteral("Salarissen"));
    // Period 0 (the opening balance) would otherwise take January.
    QCOMPARE(s.SalarisIntegratieVerwerken(0), SalarisIntegratie::Uitkomst::GeenRegels);
    // Period 13 has no month mapped to it. Both refusals leave the salary row in place and show no
    // message.
    QCOMPARE(s.SalarisIntegratieVerwerken(13), SalarisIntegratie::Uitkomst::GeenRegels);
    QCOMPARE(fx.aantal(QStringLiteral("Journaal")), 0);
    QCOMPARE(fx.aantal(QStringLiteral("IntegratieSalarissen")), 1);
    QCOMPARE(meldingen.meldingen(), QStringList());
}

void TstJournaalgeneratoren::salarisFaaltHalverwege()
{
    TestBoekhouding fx;
    salarisOpzet(fx);
    salaris(fx, 2024, 3, 4000, 10.0, "D");
    salaris(fx, 2024, 3, 1100, 10.0, "C");
    // The second journal write fails, so the run aborts after writing one line.
    journaalFaaltVanaf(fx, 2);
    MeldingScript meldingen;
    SalarisIntegratie s;
    QCOMPARE(s.SalarisIntegratieVerwerken(3), SalarisIntegratie::Uitkomst::Afgebroken);
    // No journal lines remain and both salary rows stay, so the deletion of processed rows was
    // undone as well.
    QCOMPARE(fx.aantal(QStringLiteral("Journaal")), 0);
    QCOMPARE(fx.aantal(QStringLiteral("IntegratieSalarissen")), 2);
    QCOMPARE(meldingen.meldingen().size(), 1);
    QVERIFY(fx.logboek().join(QString()).contains(QStringLiteral("Salarisintegratie afgebroken: "))); // in rows of 80
}

void TstJournaalgeneratoren::salarisLijst()
{
    TestBoekhouding fx;
    salarisOpzet(fx);
    salaris(fx, 2024, 3, 4000, 1.0, "D");
    salaris(fx, 2024, 3, 1100, 1.0, "C");
    salaris(fx, 2025, 1, 4000, 1.0, "D"); // no period
    salaris(fx, 2025, 2, 4000, 1.0, "D"); // no period either: same grid row
    salaris(fx, 2023, 5, 4000, 1.0, "D");
    // A row with year 0 is left out of the list entirely.
    salaris(fx, 0, 5, 4000, 1.0, "D");    // not listed
    QStringList lijst;
    for (const SalarisPeriode &p : FinancieleIntegratieLijst())
        lijst << QStringLiteral("%1:%2").arg(p.Periode).arg(p.AantalRegels);
    // The list gives one row per period with its row count: 2023/5 maps to 61 with 1 row, and
    // 2024/3 to period 3 with 2 rows. The two 2025 rows, which have no period, share one row for
    // period 0 whose count is 0.
    QCOMPARE(lijst, QStringList({QStringLiteral("61:1"), QStringLiteral("3:2"), QStringLiteral("0:0")}));
}

// ---- journal rebuild ----

void TstJournaalgeneratoren::opbouwenVasteTegenrekening()
{
    TestBoekhouding fx;
    kalender2024(fx);
    // Day book 1 has fixed contra account 1000.
    dagboek(fx, 1, QStringLiteral("Kas"), 1000);
    const QDate datum(2023, 5, 31);
    // Mutations on the contra account 1000 itself produce no journal lines. Only the 4000, 4100
    // and 8000 mutations appear.
    mutatie(fx, 1, 61, datum, 4000, "100,00", "D", {{QStringLiteral("GrootboekTegen"), 1000}});
    mutatie(fx, 1, 61, datum, 1000, "100,00", "C", {{QStringLiteral("GrootboekTegen"), 4000}});
    mutatie(fx, 1, 61, datum, 8000, "50,00", "C",
            {{QStringLiteral("GrootboekTegen"), 1000}, {QStringLiteral("Referentienummer"), 7},
             {QStringLiteral("Omschrijving"), QStringLiteral("Kasverkoop")}, {QStringLiteral("Kostenplaats"), 3}});
    mutatie(fx, 1, 61, datum, 1000, "50,00", "D", {{QStringLiteral("GrootboekTegen"), 8000}});
    mutatie(fx, 1, 61, datum, 4100, "25,00", "D", {{QStringLiteral("GrootboekTegen"), 1200}}); // unbalanced, fixed contra: no rounding
    Statussen s;
    JournaalOpbouw o;
    QCOMPARE(o.JournaalOpbouwen(61, &s), JournaalOpbouw::Uitkomst::Opgebouwd);
    // The rebuilt lines are numbered 1 to 3 in account order: 4000, 4100, 8000. They get code P
    // and carry reference, description and centre from the mutation.
    QCOMPARE(journaal(fx), QStringList({QStringLiteral("1/61/2023-05-31/1 4000 0 100,00 D  0 P"),
                                        QStringLiteral("1/61/2023-05-31/2 4100 0 25,00 D  0 P"),
                                        QStringLiteral("1/61/2023-05-31/3 8000 3 50,00 C Kasverkoop 7 P")}));
    // The 4100 line has counter account 1200 instead of the day book's 1000, so its Tegenrekening
    // is 0 while the others get 1000.
    QCOMPARE(fx.waarde(QStringLiteral("SELECT group_concat(Tegenrekening) FROM (SELECT Tegenrekening FROM Journaal "
                                      "ORDER BY Regelnummer)"))
                 .toString(),
             QStringLiteral("1000,0,1000"));
    // Rebuilt lines have Batchnummer 0 and copy Bedrag into VreemdeValutaBedragN.
    QCOMPARE(fx.waarde(QStringLiteral("SELECT count(*) FROM Journaal WHERE Batchnummer = 0 AND VreemdeValutaBedragN = Bedrag"))
                 .toInt(),
             3);
    QCOMPARE(s.teksten, QStringList({QStringLiteral("Journaal verwijderen"), QStringLiteral("Journaal opbouwen"),
                                     QStringLiteral("Opbouwen journaal gereed")}));
    QVERIFY(fx.logboek().contains(QStringLiteral("Journaal wordt opgebouwd (61)")));
    // The unbalanced 25,00 is not rounded away, so no "Afronding" line is logged.
    QVERIFY(!fx.logboek().join(u'\n').contains(QStringLiteral("Afronding")));
}

void TstJournaalgeneratoren::opbouwenAfronding_data()
{
    QTest::addColumn<QString>("zijde4000");
    QTest::addColumn<QString>("bedrag4000");
    QTest::addColumn<QString>("zijde8000");
    QTest::addColumn<QString>("bedrag8000");
    // Day book 2 has no fixed contra account. A difference is corrected on the last line, 8000,
    // and saldo is the logged difference debit minus credit.
    QTest::addColumn<QString>("verwacht8000"); // the last line after balancing
    QTest::addColumn<QString>("saldo");
    // The last line lies on the smaller side: the correction raises it.
    QTest::newRow("credit, kleinere kant") << "D" << "100,00" << "C" << "99,98" << "100,00 C" << "0,02";
    // Debit 99,98 against credit 100,00 gives -0,02, and the debit line rises to 100,00.
    QTest::newRow("debet, kleinere kant") << "C" << "100,00" << "D" << "99,98" << "100,00 D" << "-0,02";
    // On the larger side it lowers it.
    QTest::newRow("debet, grotere kant") << "C" << "99,98" << "D" << "100,00" << "99,98 D" << "0,02";
    QTest::newRow("credit, grotere kant") << "D" << "99,98" << "C" << "100,00" << "99,98 C" << "-0,02";
    // An empty saldo means the lines already balance and no correction takes place.
    QTest::newRow("in evenwicht") << "D" << "100,00" << "C" << "100,00" << "100,00 C" << "";
}

void TstJournaalgeneratoren::opbouwenAfronding()
{
    QFETCH(QString, zijde4000);
    QFETCH(QString, bedrag4000);
    QFETCH(QString, zijde8000);
    QFETCH(QString, bedrag8000);
    QFETCH(QString, verwacht8000);
    QFETCH(QString, saldo);
    TestBoekhouding fx;
    kalender2024(fx);
    dagboek(fx, 2, QStringLiteral("Memoriaal"));
    const QDate datum(2023, 5, 31);
    const QByteArray z4 = zijde4000.toLatin1(), b4 = bedrag4000.toLatin1(), z8 = zijde8000.toLatin1(), b8 = bedrag8000.toLatin1();
    mutatie(fx, 2, 61, datum, 4000, b4.constData(), z4.constData());
    mutatie(fx, 2, 61, datum, 8000, b8.constData(), z8.constData());
    JournaalOpbouw o;
    QCOMPARE(o.JournaalOpbouwen(61), JournaalOpbouw::Uitkomst::Opgebouwd);
    QCOMPARE(journaal(fx), QStringList({QStringLiteral("2/61/2023-05-31/1 4000 0 %1 %2  0 P").arg(bedrag4000, zijde4000),
                                        QStringLiteral("2/61/2023-05-31/2 8000 0 %1  0 P").arg(verwacht8000)}));
    // After the rebuild, debit minus credit over the whole journal sums to zero.
    QCOMPARE(Currency::fromVariant(fx.waarde(QStringLiteral("SELECT sum(CASE DebetCredit WHEN 'D' THEN Bedrag ELSE -Bedrag END) "
                                                            "FROM Journaal"))),
             Currency());
    QCOMPARE(fx.waarde(QStringLiteral("SELECT count(*) FROM Journaal WHERE VreemdeValutaBedragN = Bedrag")).toInt(), 2);
    const QStringList log = fx.logboek();
    if (saldo.isEmpty()) {
        QCOMPARE(o.aantalAfrondingen(), 0);
        QVERIFY(!log.join(u'\n').contains(QStringLiteral("Afronding")));
    } else {
        QCOMPARE(o.aantalAfrondingen(), 1);
        // The log line holds day book, period, date and the difference right-aligned to 12
        // characters. On failure the whole log is printed.
        QVERIFY2(log.contains(QStringLiteral("Afronding 2/61/31-05-2023/") + saldo.rightJustified(12)), qPrintable(log.join(u'\n')));
    }
}

void TstJournaalgeneratoren::opbouwenSlaatOverEnLaatEerdereStaan()
{
    TestBoekhouding fx;
    kalender2024(fx);
    dagboek(fx, 2, QStringLiteral("Memoriaal"));
    // 9999 is registered as the difference account GrootboekVerschillen.
    controle(fx, QStringLiteral("GrootboekVerschillen"), 9999);
    const QDate datum(2022, 6, 30);
    mutatie(fx, 2, 62, datum, 4000, "10,00", "D");
    // This mutation on the difference account, described as " Afronding Euro ", is skipped. The
    // other 9999 mutation is kept, so the rest balances: 10,00 + 0,01 debit against 10,01 credit.
    mutatie(fx, 2, 62, datum, 9999, "0,01", "C", {{QStringLiteral("Omschrijving"), QStringLiteral(" Afronding Euro ")}});
    mutatie(fx, 2, 62, datum, 9999, "0,01", "D", {{QStringLiteral("Omschrijving"), QStringLiteral("Iets anders")}});
    mutatie(fx, 2, 62, datum, 1100, "10,01", "C", {{QStringLiteral("Omschrijving"), QStringLiteral("Verdichte boekingen")}});
    mutatie(fx, 2, 61, QDate(2023, 1, 31), 4000, "1,00", "D"); // before the chosen period: its lines stay
    regel(fx, 2, 61, QDate(2023, 1, 31), 1, 4000, "1,00", "D", QStringLiteral("Z"));
    regel(fx, 2, 3, QDate(2024, 3, 31), 1, 4000, "1,00", "D", QStringLiteral("Z"));
    regel(fx, 2, 62, QDate(2022, 6, 30), 1, 4000, "123,00", "D", QStringLiteral("Z")); // replaced
    JournaalOpbouw o;
    QCOMPARE(o.JournaalOpbouwen(62), JournaalOpbouw::Uitkomst::Opgebouwd);
    QCOMPARE(journaal(fx), QStringList({QStringLiteral("2/3/2024-03-31/1 4000 0 1,00 D  0 Z"),
                                        QStringLiteral("2/61/2023-01-31/1 4000 0 1,00 D  0 Z"),
                                        QStringLiteral("2/62/2022-06-30/1 1100 0 10,01 C Verdichte boekingen 0 P"),
                                        QStringLiteral("2/62/2022-06-30/2 4000 0 10,00 D  0 P"),
                                        QStringLiteral("2/62/2022-06-30/3 9999 0 0,01 D Iets anders 0 P")}));
}

void TstJournaalgeneratoren::opbouwenVragenEnOpenRegels()
{
    TestBoekhouding fx;
    kalender2024(fx);
    dagboek(fx, 2, QStringLiteral("Memoriaal"));
    mutatie(fx, 2, 61, QDate(2023, 5, 31), 4000, "1,00", "D");
    regel(fx, 2, 61, QDate(2023, 5, 31), 1, 4000, "1,00", "D", QStringLiteral("P"));
    MeldingScript meldingen;
    JournaalOpbouw o;
    // The first question is answered no, so start stops as NietBevestigd after one question.
    meldingen.antwoorden({false});
    QCOMPARE(o.start(61), JournaalOpbouw::Uitkomst::NietBevestigd);
    // Yes to the first question leads to the back-up question, and no to that also stops the run.
    meldingen.antwoorden({true, false});
    QCOMPARE(o.start(61), JournaalOpbouw::Uitkomst::NietBevestigd);
    QCOMPARE(meldingen.vragen(), QStringList({QStringLiteral("Weet u zeker dat u de gegevens wilt verwijderen ?"),
                                              QStringLiteral("Weet u zeker dat u de gegevens wilt verwijderen ?"),
                                              QStringLiteral("Heeft u een back-up gemaakt ?")}));
    // An open line in period 62 blocks a rebuild of 61. The message names it, and the two journal
    // rows stay untouched.
    regel(fx, 2, 62, QDate(2022, 5, 31), 1, 4000, "9,00", "D"); // open
    meldingen.antwoorden({true, true});
    QCOMPARE(o.start(61), JournaalOpbouw::Uitkomst::NietVerwerkt);
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Niet alle journaalbestanden zijn verwerkt: Journaal dagboek 2, "
                                                               "periode 62, boekingsdatum 31-05-2022 (1 regel)")});
    QCOMPARE(fx.aantal(QStringLiteral("Journaal")), 2);
    // Period 3 is rejected as Ongeldig.
    QCOMPARE(o.start(3), JournaalOpbouw::Uitkomst::Ongeldig);
    fx.db().voerUit(QStringLiteral("DELETE FROM Journaal WHERE Periode = 62"));
    meldingen.antwoorden({true, true});
    // Once the period 62 line is gone, the same confirmed start rebuilds period 61.
    QCOMPARE(o.start(61), JournaalOpbouw::Uitkomst::Opgebouwd);
}

void TstJournaalgeneratoren::opbouwenFaaltHalverwege()
{
    TestBoekhouding fx;
    kalender2024(fx);
    dagboek(fx, 2, QStringLiteral("Memoriaal"));
    mutatie(fx, 2, 61, QDate(2023, 5, 31), 4000, "1,00", "D");
    mutatie(fx, 2, 61, QDate(2023, 5, 31), 8000, "1,00", "C");
    // The existing line for period 61 has 7,00, which differs from the mutations, so the check
    // below can tell an old line from a rebuilt one.
    regel(fx, 2, 61, QDate(2023, 5, 31), 1, 4000, "7,00", "D", QStringLiteral("P"));
    const QStringList voor = journaal(fx);
    journaalFaaltVanaf(fx, 2);
    MeldingScript meldingen;
    Statussen s;
    JournaalOpbouw o;
    QCOMPARE(o.JournaalOpbouwen(61, &s), JournaalOpbouw::Uitkomst::Afgebroken);
    // The journal matches its state before the run, so the deletion of the old lines was undone
    // along with the failed inserts.
    QCOMPARE(journaal(fx), voor);
    QCOMPARE(s.teksten.last(), QStringLiteral("Opbouwen journaal afgebroken"));
    QCOMPARE(meldingen.meldingen().size(), 1);
    QVERIFY(fx.logboek().join(QString()).contains(QStringLiteral("Journaal opbouwen afgebroken: "))); // in rows of 80
}

// QTEST_MAIN supplies main() and runs every slot. The .moc include is needed because the Q_OBJECT
// class is defined in this .cpp file.
QTEST_MAIN(TstJournaalgeneratoren)
#include "tst_journaalgeneratoren.moc"
