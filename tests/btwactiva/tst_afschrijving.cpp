/*
 * Tests the depreciation code in four groups: the computation, the run that books into the
 * journal, the asset register and the prints. The computation tests call AfschrijvingBerekenen on
 * an Afschrijvingsitem held in memory, using a calendar of twelve 2024 months and six history
 * years. The other tests build a TestBoekhouding with activaBoeken and item, then check journal
 * lines, stored item fields, shown and logged messages, and print dumps. Columns 1..7 hold the
 * history (1 before year 66, 7 year 61), 8..19 hold periods 1..12 and 20..21 periods 13..14, as
 * kolomLabels pins down.
 */
#include "BtwActivaOpzet.h"

#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "common/Voortgang.h"
#include "data/BoekhoudingSchema.h"
#include "data/StandJet.h"
#include "platform/db/Tabel.h"
#include "vat_assets_closing/AfschrijvingBerekening.h"
#include "vat_assets_closing/AfschrijvingItemRegels.h"
#include "vat_assets_closing/AfschrijvingPrint.h"
#include "vat_assets_closing/AfschrijvingVerwerking.h"

#include <QTest>

using namespace btwopzet;

namespace {

// 2024 in twelve months, 2023 as year 61 down to 2018 as 66.
PeriodeKalender kalender(int maximum = 12)
{
    PeriodeKalender k;
    for (int p = 1; p <= 12; ++p) {
        k.Begindatum[size_t(p)] = QDate(2024, p, 1);
        // The end date is the month's last day, so February ends on the 29th in 2024.
        k.Einddatum[size_t(p)] = QDate(2024, p, QDate(2024, p, 1).daysInMonth());
    }
    for (int i = 0; i < 6; ++i) {
        k.BegindatumHistorie[size_t(i)] = QDate(2023 - i, 1, 1);
        k.EinddatumHistorie[size_t(i)] = QDate(2023 - i, 12, 31);
    }
    // Maximumperiode caps the visible period columns; afronding passes 1 and stretches period 1
    // over the whole year, and kolomLabels shows column 20 hidden at the default 12.
    k.Maximumperiode = maximum;
    return k;
}

Afschrijvingsitem activum(const char *waarde, int methode, const char *tarief, const QDate &start)
{
    // Only the first date and the first rate slot are filled; tests set Datum[1],
    // PercentageBedrag[1] and further slots themselves to add later tariffs.
    Afschrijvingsitem a;
    a.Aanschafdatum = start;
    a.Datum[0] = start;
    // Amounts are Dutch texts with a decimal comma, such as "9999,99", turned into Currency by
    // eur.
    a.Aanschafwaarde = eur(waarde);
    a.Methode = methode;
    a.PercentageBedrag[0] = eur(tarief);
    return a;
}

BerekendeAfschrijving bereken(const Afschrijvingsitem &a, int periode = 12, bool corrigeren = true, const char *afronding = "0",
                              const PeriodeKalender &k = kalender())
{
    // periode is the period being processed and decides which stored columns count as earlier, as
    // bewaardeBedragen shows; corrigeren decides whether those stored columns are computed again;
    // afronding is the rounding unit, where "0" means no rounding, as the afronding rows show.
    AfschrijvingInstellingen inst;
    inst.kalender = k;
    inst.periode = periode;
    inst.voorgaandeCorrigeren = corrigeren;
    inst.afronding = eur(afronding);
    return AfschrijvingBerekenen(a, inst);
}

// The computed amounts of columns van..tm as Dutch texts.
QStringList kolommen(const BerekendeAfschrijving &b, int van, int tm)
{
    QStringList l;
    for (int c = van; c <= tm; ++c)
        l << b.Kolom[size_t(c)].toDutch(2, false);
    return l;
}

QStringList herhaal(const QString &t, int n)
{
    // n equal texts, for comparing a run of columns that must all hold the same amount.
    return QStringList(n, t);
}

struct Statussen : Voortgang {
    QStringList teksten;
    // Keeps every status text in order, so a test can check the sequence a run reports.
    void toonStatus(const QString &tekst) override { teksten << tekst; }
};

// Group 210 (accumulated depreciation 215, costs 4810 with a cost type, result 8900),
// depreciation day book 70 without a contra account, cost centre 10.
void activaBoeken(TestBoekhouding &fx, const char *afronding = "0")
{
    kalender2024(fx);
    dagboek(fx, 70, QStringLiteral("Memoriaal"));
    for (qint64 n : {210, 215, 8900})
        rekening(fx, n);
    fx.voegToe(QStringLiteral("Kostensoorten"), {{"Nummer", 1}, {"Naam", "Kosten"}});
    fx.voegToe(QStringLiteral("Grootboekrekeningen"), {{"Nummer", 4810}, {"Naam", "Afschrijvingskosten"}, {"Kostensoort", 1}});
    fx.voegToe(QStringLiteral("Kostenplaatsen"), {{"Nummer", 10}, {"Naam", "Winkel"}});
    // Group 210's own number is also a ledger account, created above, and geweigerd shows a sale
    // needs that; the journal lines in verkoopEenmaalGeboekt show 215 taking the depreciation,
    // 4810 the cost and 8900 the profit.
    fx.voegToe(QStringLiteral("AfschrijvingGroepen"), {{"Afschrijvingsgroep", 210}, {"Naam", "Inventaris"},
                                                        {"GrootboekAfschrijving", 215}, {"GrootboekKosten", 4810},
                                                        {"GrootboekBoekwaarde", 8900}, {"Methode", 1},
                                                        {"PercentageBedrag", QVariant::fromValue(eur("20"))}});
    // An UPDATE changes nothing on an empty table, so this depends on the control row the fixture
    // already has; runs book into day book 70 and round with the given unit.
    fx.db().voerUit(QStringLiteral("UPDATE AfschrijvingControle SET Dagboeknummer = 70, Afronding = ?"),
                    {eur(afronding).toVariant()});
    TabellenVernieuwen();
}

void item(TestBoekhouding &fx, const QString &omschrijving, const char *waarde, const QDate &start, QVariantMap extra = {},
          qint64 groep = 210)
{
    // Each asset defaults to method 1 at 20 %, Datum1 equal to the purchase date, and cost centre
    // 10.
    QVariantMap w{{QStringLiteral("Afschrijvingsgroep"), groep},
                  {QStringLiteral("Omschrijving"), omschrijving},
                  {QStringLiteral("Aanschafdatum"), start},
                  {QStringLiteral("Datum1"), start},
                  {QStringLiteral("Aanschafwaarde"), QVariant::fromValue(eur(waarde))},
                  {QStringLiteral("Methode"), 1},
                  {QStringLiteral("PercentageBedrag1"), QVariant::fromValue(eur("20"))},
                  {QStringLiteral("Kostenplaats"), 10}};
    // QVariantMap::insert replaces an existing key, so an entry in extra wins over the default,
    // and stored columns such as AfschrPer61 can be added by field name.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        w.insert(it.key(), it.value());
    fx.voegToe(QStringLiteral("AfschrijvingItems"), w);
}

QString bedragVeld(TestBoekhouding &fx, const QString &omschrijving, const QString &veld)
{
    // The field name is spliced into the SQL as a quoted identifier, and the description is a
    // bound parameter; the amount comes back formatted like kolommen.
    return Currency::fromVariant(fx.waarde(QStringLiteral("SELECT \"%1\" FROM AfschrijvingItems WHERE Omschrijving = ?").arg(veld),
                                           {omschrijving}))
        .toDutch(2, false);
}

QVariant b(const char *bedrag)
{
    // Wraps a Dutch amount text as a QVariant for the field maps given to item.
    return QVariant::fromValue(eur(bedrag));
}

} // namespace

// QTest runs each private slot as a test function, and a slot with a _data twin runs once per row
// added there.
class TstAfschrijving : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // the computation
    void twintigProcentPerMaand();
    void heleJarenInDeHistorie();
    void intervalDagen_data();
    void intervalDagen();
    void korteEersteMaand();
    void honderdProcentEnVastBedrag();
    void tweedeEnDerdeTarief();
    void bodem();
    void methode3ZonderBasis();
    void afronding_data();
    void afronding();
    void afrondingBinnenHetJaar();
    void afrondingHistorieOmhoog();
    void bewaardeBedragen();
    void vijfEuroTolerantie();
    void verkoop();
    void degressief();
    // the run
    void periodeNormaliseren_data();
    void periodeNormaliseren();
    void tweeActivaEenRegelPerRekening();
    void voorgaandePeriodenCorrigeren();
    void verkoopEenmaalGeboekt();
    void mislukteRunLaatAllesStaan();
    void geweigerd();
    void oudeVerkoopWeigertNiets();
    void meerDanDuizendRegels();
    void geenMutaties();
    // the register
    void nieuwItem();
    void opslaanRegels();
    void opslaanWeigert_data();
    void opslaanWeigert();
    void verwijderenEnZoeken();
    void kolomLabels();
    // the prints
    void printPeriode_data();
    void printPeriode();
    void staatMetVerkochtActivum();
    void staatTotalenEnKostenplaatsen();
    void investeringen();
    void specificatie();
};

// ---- the computation ----

void TstAfschrijving::twintigProcentPerMaand()
{
    // Yearly 2.400,00; every month Int(2.400,00 x 30 / 360 x 100 + 0,005) / 100 = 200,00,
    // February's 29 days included.
    const BerekendeAfschrijving r = bereken(activum("12000", 1, "20", QDate(2024, 1, 1)));
    // Columns 8..19 are periods 1..12 of 2024.
    QCOMPARE(kolommen(r, 8, 19), herhaal(QStringLiteral("200,00"), 12));
    // The history columns stay at zero because the asset was bought in 2024.
    QCOMPARE(kolommen(r, 1, 7), herhaal(QStringLiteral("0,00"), 7));
    // A PeriodeVerkoop of 0 and an empty result mean no sale.
    QCOMPARE(r.PeriodeVerkoop, 0);
    QCOMPARE(r.ResultaatVerkoop, Currency());
}

void TstAfschrijving::heleJarenInDeHistorie()
{
    // A whole year counts 360 days, 2020 (a leap year) too; four years and twelve
    // months write 12.000,00 off exactly.
    const BerekendeAfschrijving r = bereken(activum("12000", 1, "20", QDate(2020, 1, 1)));
    // Column 1 is before 2018, 2 is 2018 and 3 is 2019, so all three are zero; column 4 is 2020,
    // the purchase year, and 7 is 2023.
    QCOMPARE(kolommen(r, 1, 7), QStringList({"0,00", "0,00", "0,00", "2400,00", "2400,00", "2400,00", "2400,00"}));
    QCOMPARE(kolommen(r, 8, 19), herhaal(QStringLiteral("200,00"), 12));
}

// Each row gives a first day, a last day and the count IntervalDagen must return. Fewer than eight
// days count 0, eight days count 15, a whole month counts 30 whatever its length, and a whole year
// counts 360 whether leap or not.
void TstAfschrijving::intervalDagen_data()
{
    QTest::addColumn<QDate>("begin");
    QTest::addColumn<QDate>("einde");
    QTest::addColumn<int>("dagen");
    QTest::newRow("1 dag") << QDate(2024, 1, 1) << QDate(2024, 1, 1) << 0;
    QTest::newRow("7 dagen") << QDate(2024, 1, 25) << QDate(2024, 1, 31) << 0;
    QTest::newRow("8 dagen") << QDate(2024, 1, 24) << QDate(2024, 1, 31) << 15;
    QTest::newRow("februari") << QDate(2023, 2, 1) << QDate(2023, 2, 28) << 30;
    QTest::newRow("31 dagen") << QDate(2024, 1, 1) << QDate(2024, 1, 31) << 30;
    QTest::newRow("schrikkeljaar") << QDate(2024, 1, 1) << QDate(2024, 12, 31) << 360;
    QTest::newRow("jaar") << QDate(2023, 1, 1) << QDate(2023, 12, 31) << 360;
}

void TstAfschrijving::intervalDagen()
{
    QFETCH(QDate, begin);
    QFETCH(QDate, einde);
    QFETCH(int, dagen);
    QCOMPARE(IntervalDagen(begin, einde), dagen);
}

void TstAfschrijving::korteEersteMaand()
{
    // 25..31 January is 7 days: nothing; 24..31 is 8: half a month, 100,00.
    QCOMPARE(bereken(activum("12000", 1, "20", QDate(2024, 1, 25))).Kolom[8], Currency());
    QCOMPARE(bereken(activum("12000", 1, "20", QDate(2024, 1, 24))).Kolom[8], eur("100"));
    // Before the first column and after the last: no interval at all.
    QVERIFY(Afschrijvingsintervallen(activum("1", 1, "1", QDate(2025, 1, 1)), kalender()).empty());
    QVERIFY(Afschrijvingsintervallen(activum("1", 1, "1", QDate(1900, 1, 1)), kalender()).empty());
}

void TstAfschrijving::honderdProcentEnVastBedrag()
{
    // 100 % writes the whole base off in the first interval, 12 days or not.
    const BerekendeAfschrijving r = bereken(activum("3000", 1, "100", QDate(2024, 3, 20)));
    // Columns 9..12 are February..May; 20..31 March still takes the whole 3.000,00, and later
    // months get nothing because the base is used up.
    QCOMPARE(kolommen(r, 9, 12), QStringList({"0,00", "3000,00", "0,00", "0,00"}));
    // A fixed yearly amount of exactly 100,00 is taken whole for every interval, down to the floor.
    const BerekendeAfschrijving v = bereken(activum("1000", 5, "100", QDate(2024, 1, 1)));
    QCOMPARE(kolommen(v, 8, 19), herhaal(QStringLiteral("100,00"), 10) + herhaal(QStringLiteral("0,00"), 2));
    // Another fixed amount by the days: 1.200,00 a year is 100,00 a month.
    const BerekendeAfschrijving w = bereken(activum("5000", 5, "1200", QDate(2024, 11, 1)));
    // Columns 18 and 19 are November and December, each 1.200,00 x 30 / 360.
    QCOMPARE(kolommen(w, 18, 19), QStringList({"100,00", "100,00"}));
}

void TstAfschrijving::tweedeEnDerdeTarief()
{
    // From 16 March 10 %: 1..15 March at 20 % (15 days: 100,00), 16..31 at 10 % (15 days: 50,00).
    Afschrijvingsitem a = activum("12000", 1, "20", QDate(2024, 1, 1));
    a.Datum[1] = QDate(2024, 3, 16);
    a.PercentageBedrag[1] = eur("10");
    // Datum[1] on 16 March splits March in two, so twelve months give 13 intervals; the last
    // field, 10, matches the column that period 3 maps to in kolomLabels.
    std::vector<Afschrijvingsinterval> iv = Afschrijvingsintervallen(a, kalender());
    QCOMPARE(iv.size(), size_t(13));
    QCOMPARE(iv[2], (Afschrijvingsinterval{QDate(2024, 3, 1), QDate(2024, 3, 15), eur("20"), 10}));
    QCOMPARE(iv[3], (Afschrijvingsinterval{QDate(2024, 3, 16), QDate(2024, 3, 31), eur("10"), 10}));
    const BerekendeAfschrijving r = bereken(a);
    // January and February at 200,00, March 100,00 + 50,00 = 150,00, and April at 10 % of
    // 12.000,00 / 12 = 100,00.
    QCOMPARE(kolommen(r, 8, 11), QStringList({"200,00", "200,00", "150,00", "100,00"}));

    // Two changes in one month: 1..10 at 20 % (100,00), 11..20 at 10 % (50,00), 21..31 at 30 % (150,00).
    a.Datum[1] = QDate(2024, 3, 11);
    a.Datum[2] = QDate(2024, 3, 21);
    a.PercentageBedrag[2] = eur("30");
    // Two split points inside March raise the count to 14.
    QCOMPARE(Afschrijvingsintervallen(a, kalender()).size(), size_t(14));
    // Column 10 is March: 100,00 + 50,00 + 150,00.
    QCOMPARE(bereken(a).Kolom[10], eur("300"));
    QCOMPARE(bereken(a).Kolom[11], eur("300")); // 30 % from April on
}

void TstAfschrijving::bodem()
{
    // 50 % of 1.000,00 down to 100,00: 2023 takes 500,00; a month is
    // Int(500,00 x 30 / 360 x 100 + 0,005) / 100 = 41,66; after nine months 874,94 is done,
    // so October gets the 25,06 left above the residual value and the rest nothing.
    Afschrijvingsitem a = activum("1000", 1, "50", QDate(2023, 1, 1));
    // Restwaarde is the floor that the book value may not go below.
    a.Restwaarde = eur("100");
    const BerekendeAfschrijving r = bereken(a);
    // Column 7 is 2023, a whole year at 50 %.
    QCOMPARE(r.Kolom[7], eur("500"));
    // Nine months of 41,66 make 374,94, and with 2023's 500,00 that is 874,94; 1.000,00 - 100,00 -
    // 874,94 leaves 25,06.
    QCOMPARE(kolommen(r, 8, 19), herhaal(QStringLiteral("41,66"), 9) + QStringList({"25,06", "0,00", "0,00"}));
}

void TstAfschrijving::methode3ZonderBasis()
{
    // 1.000,00 less 600,00 residual value less 500,00 reserve leaves nothing to write off.
    Afschrijvingsitem a = activum("1000", 3, "20", QDate(2023, 1, 1));
    // Method 3 bases the rate on the purchase value less the residual value less the replacement
    // reserve; here that is 1.000,00 - 600,00 - 500,00, below zero.
    a.Restwaarde = eur("600");
    a.Vervangingsreserve = eur("500");
    const BerekendeAfschrijving r = bereken(a);
    // Every column, the history included, must stay empty.
    for (int c = 1; c <= AantalAfschrijvingskolommen; ++c)
        QCOMPARE(r.Kolom[size_t(c)], Currency());
    // With a base left: 20 % of 1.000,00 - 300,00 - 200,00 = 100,00 a year.
    a.Restwaarde = eur("300");
    a.Vervangingsreserve = eur("200");
    QCOMPARE(bereken(a).Kolom[7], eur("100"));
}

void TstAfschrijving::afronding_data()
{
    // eenheid is the rounding unit, historie the expected 2023 column (7) and jaar the expected
    // 2024 column (8).
    QTest::addColumn<QString>("eenheid");
    QTest::addColumn<QString>("historie");
    QTest::addColumn<QString>("jaar");
    // A yearly amount of 1.425,71 on 10.000,00, 2023 and 2024 each one interval (2024 a
    // single period). 2023 is the first interval: the book value 8.574,29 goes down to a
    // multiple of the unit. 2024 is the last: the year's 1.425,71 to the nearest multiple.
    QTest::newRow("geen") << QStringLiteral("0") << QStringLiteral("1425,71") << QStringLiteral("1425,71");
    QTest::newRow("1,00") << QStringLiteral("1") << QStringLiteral("1426,00") << QStringLiteral("1426,00");
    // Unit 10: 8.574,29 goes down to 8.570,00, which makes 2023 1.430,00, and 1.425,71 rounds to
    // 1.430,00 as well.
    QTest::newRow("10,00") << QStringLiteral("10") << QStringLiteral("1430,00") << QStringLiteral("1430,00");
    // Unit 0,05: 8.574,29 goes down to 8.574,25, which makes 2023 1.425,75, while 1.425,71 to the
    // nearest 0,05 is 1.425,70.
    QTest::newRow("0,05") << QStringLiteral("0,05") << QStringLiteral("1425,75") << QStringLiteral("1425,70");
}

void TstAfschrijving::afronding()
{
    QFETCH(QString, eenheid);
    QFETCH(QString, historie);
    QFETCH(QString, jaar);
    // Maximum 1 with the end date moved to 31 December makes the whole of 2024 a single period in
    // column 8.
    PeriodeKalender k = kalender(1);
    k.Einddatum[1] = QDate(2024, 12, 31);
    // bereken takes a C string, and the QByteArray a keeps its bytes alive for the whole call.
    const QByteArray a = eenheid.toLatin1();
    // Method 5: 1.425,71 is a fixed yearly amount, not a percentage.
    const BerekendeAfschrijving r = bereken(activum("10000", 5, "1425,71", QDate(2023, 1, 1)), 1, true, a.constData(), k);
    QCOMPARE(r.Kolom[7].toDutch(2, false), historie);
    QCOMPARE(r.Kolom[8].toDutch(2, false), jaar);
}

void TstAfschrijving::afrondingBinnenHetJaar()
{
    // Bought 10 April, 17 % of 10.000,00 (1.700,00 a year), unit 1,00. April's 21 days
    // count 15: 70,83, rounded so the book value 9.929,17 becomes 9.929: 71,00. May..Nov
    // 141,66 each (991,62); December's 141,66 makes the year 1.133,28 (the first interval
    // apart), which rounds to 1.133: December 141,38.
    const BerekendeAfschrijving r = bereken(activum("10000", 1, "17", QDate(2024, 4, 10)), 12, true, "1");
    // Column 11 is April, 12..18 are May..November and 19 is December.
    QCOMPARE(r.Kolom[11], eur("71"));
    QCOMPARE(kolommen(r, 12, 18), herhaal(QStringLiteral("141,66"), 7));
    QCOMPARE(r.Kolom[19], eur("141,38"));
}

void TstAfschrijving::afrondingHistorieOmhoog()
{
    // 17 % of 9.999,99 is 1.699,99 a year. July..December 2022 (180 days): 849,99, the
    // book value 9.150,00 already whole; 2023, a later history interval, rounds up to 1.700,00.
    const BerekendeAfschrijving r = bereken(activum("9999,99", 1, "17", QDate(2022, 7, 1)), 12, true, "1");
    // Column 6 is 2022 and column 7 is 2023.
    QCOMPARE(r.Kolom[6], eur("849,99"));
    QCOMPARE(r.Kolom[7], eur("1700"));
}

void TstAfschrijving::bewaardeBedragen()
{
    // The stored columns are 2023 (7), January (8) and February (9), each off from the computed
    // 2.400,00 and 200,00.
    Afschrijvingsitem a = activum("12000", 1, "20", QDate(2023, 1, 1));
    a.Kolom[7] = eur("2000");
    a.Kolom[8] = eur("150");
    a.Kolom[9] = eur("150");
    // Without correcting earlier periods, period 3 keeps the history and periods 1..2 as stored.
    BerekendeAfschrijving r = bereken(a, 3, false);
    QCOMPARE(kolommen(r, 7, 11), QStringList({"2000,00", "150,00", "150,00", "200,00", "200,00"}));
    // Correcting: everything computed again.
    r = bereken(a, 3, true);
    QCOMPARE(kolommen(r, 7, 10), QStringList({"2400,00", "200,00", "200,00", "200,00"}));
    // A history year as P: older years keep what is stored, the year itself and later are computed.
    Afschrijvingsitem c = activum("12000", 1, "20", QDate(2022, 1, 1));
    c.Kolom[6] = eur("77");
    c.Kolom[7] = eur("1000");
    // Period 61 is 2023, column 7. Column 6 counts as earlier and keeps 77,00 although 2.400,00
    // would be computed, while column 7 is computed again over the stored 1.000,00.
    r = bereken(c, 61, false);
    QCOMPARE(kolommen(r, 6, 8), QStringList({"77,00", "2400,00", "200,00"}));
}

void TstAfschrijving::vijfEuroTolerantie()
{
    // bereken corrects by default, yet a stored amount within 5,00 of the computed 2.400,00 is
    // kept; a difference of 5,00 or more is replaced.
    Afschrijvingsitem a = activum("12000", 1, "20", QDate(2023, 1, 1));
    a.Kolom[7] = eur("2395,01"); // 4,99 off: stays
    QCOMPARE(bereken(a).Kolom[7], eur("2395,01"));
    a.Kolom[7] = eur("2395"); // 5,00 off: corrected
    QCOMPARE(bereken(a).Kolom[7], eur("2400"));
    // 4,99 above the computed amount is kept as well.
    a.Kolom[7] = eur("2404,99");
    QCOMPARE(bereken(a).Kolom[7], eur("2404,99"));
}

void TstAfschrijving::verkoop()
{
    // Sold 15 April for 9.500,00: April counts 15 days (100,00) and the columns stop there.
    Afschrijvingsitem a = activum("12000", 1, "20", QDate(2023, 1, 1));
    a.Verkoopdatum = QDate(2024, 4, 15);
    a.Verkoopwaarde = eur("9500");
    const BerekendeAfschrijving r = bereken(a);
    // Columns 7..12 are 2023 and January..May; nothing is written off after the month of sale.
    QCOMPARE(kolommen(r, 7, 12), QStringList({"2400,00", "200,00", "200,00", "200,00", "100,00", "0,00"}));
    // PeriodeVerkoop is the period number, 4 for April; the amount written off is 2.400,00 + 3 x
    // 200,00 + 100,00 = 3.100,00.
    QCOMPARE(r.PeriodeVerkoop, 4);
    // 9.500,00 - 12.000,00 + 3.100,00 written off: 600,00 above the book value.
    QCOMPARE(r.ResultaatVerkoop, eur("600"));
    // Sold in a history year: the year is the period of the sale.
    a.Verkoopdatum = QDate(2023, 6, 30);
    // 61 is 2023 in the history numbering.
    QCOMPARE(bereken(a).PeriodeVerkoop, 61);
}

void TstAfschrijving::degressief()
{
    // 20 % of the book value: 2023 takes 2.000,00 of 10.000,00; 2024's yearly amount is
    // 20 % of the 8.000,00 left, 1.600,00, so 133,33 a month all year.
    const BerekendeAfschrijving r = bereken(activum("10000", 2, "20", QDate(2023, 1, 1)));
    // Method 2 takes each year's amount from the book value at that year's start.
    QCOMPARE(r.Kolom[7], eur("2000"));
    // 1.600,00 x 30 / 360 = 133,333..., kept as 133,33.
    QCOMPARE(kolommen(r, 8, 19), herhaal(QStringLiteral("133,33"), 12));
}

// ---- the run ----

void TstAfschrijving::periodeNormaliseren_data()
{
    // periode is what PeriodeNormaliseren returns for the text with twelve periods; 0 stands for
    // anything refused: 13 beyond the maximum, 67, a negative number or no number, while 61 is
    // accepted.
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<int>("periode");
    QTest::newRow("3") << QStringLiteral("3") << 3;
    QTest::newRow("13") << QStringLiteral("13") << 0;
    QTest::newRow("61") << QStringLiteral("61") << 61;
    QTest::newRow("67") << QStringLiteral("67") << 0;
    QTest::newRow("-1") << QStringLiteral("-1") << 0;
    QTest::newRow("geen getal") << QStringLiteral("maart") << 0;
}

void TstAfschrijving::periodeNormaliseren()
{
    QFETCH(QString, tekst);
    QFETCH(int, periode);
    QCOMPARE(AfschrijvingVerwerking::PeriodeNormaliseren(tekst, 12), periode);
}

void TstAfschrijving::tweeActivaEenRegelPerRekening()
{
    TestBoekhouding fx;
    activaBoeken(fx);
    item(fx, QStringLiteral("Kassa"), "12000", QDate(2024, 1, 1));
    item(fx, QStringLiteral("Weegschaal"), "6000", QDate(2024, 1, 1));
    // A journal line already exists in day book 70 for period 3, so the run's lines follow it as
    // numbers 2 and 3.
    regel(fx, 70, 3, QDate(2024, 3, 31), 1, 4000, "1,00", "D", QStringLiteral("Z"));
    Statussen statussen;
    AfschrijvingVerwerking run;
    // Called with day book 70, period 3, an empty third argument, no correction of earlier periods
    // and statussen receiving the status texts.
    QCOMPARE(run.verwerk(70, 3, {}, false, &statussen), AfschrijvingVerwerking::Uitkomst::Verwerkt);
    QCOMPARE(run.aantalItems(), 2);
    // 200,00 and 100,00 for March; the earlier months stay as stored (0).
    QCOMPARE(journaal(fx, QStringLiteral("Regelnummer > 1")),
             QStringList({QStringLiteral("70/3/2024-03-31/2 215 0 300,00 C  3"),
                          QStringLiteral("70/3/2024-03-31/3 4810 10 300,00 D  3")}));
    // Kassa's 200,00 and Weegschaal's 100,00 end up in one credit on 215 and one debit on 4810
    // with cost centre 10.
    QCOMPARE(bedragVeld(fx, QStringLiteral("Kassa"), QStringLiteral("AfschrPer03")), QStringLiteral("200,00"));
    QCOMPARE(bedragVeld(fx, QStringLiteral("Kassa"), QStringLiteral("AfschrPer02")), QStringLiteral("0,00"));
    QCOMPARE(bedragVeld(fx, QStringLiteral("Weegschaal"), QStringLiteral("AfgeschrevenBedrag")), QStringLiteral("100,00"));
    // AfgeschrevenTm holds the last period processed.
    QCOMPARE(fx.waarde(QStringLiteral("SELECT AfgeschrevenTm FROM AfschrijvingItems WHERE Omschrijving = 'Kassa'")).toInt(), 3);
    QCOMPARE(statussen.teksten, QStringList({QStringLiteral("Verwerken afschrijvingitems"), QStringLiteral("Verwerken grootboek"),
                                             QStringLiteral("Verwerking gereed")}));

    // Again for March: nothing left to book.
    QCOMPARE(run.verwerk(70, 3, {}, false), AfschrijvingVerwerking::Uitkomst::Verwerkt);
    // Three lines: the one placed before and the first run's two; the second run added none
    // because March's columns already match.
    QCOMPARE(fx.aantal(QStringLiteral("Journaal")), 3);
}

void TstAfschrijving::voorgaandePeriodenCorrigeren()
{
    TestBoekhouding fx;
    activaBoeken(fx);
    // 2.400,00 is stored for 2023 and 150,00 for January, which is 50,00 short of the computed
    // 200,00.
    item(fx, QStringLiteral("Kassa"), "12000", QDate(2023, 1, 1), {{"AfschrPer61", b("2400")}, {"AfschrPer01", b("150")}});
    MeldingScript meldingen;
    // The scripted answer to the confirmation question is no.
    meldingen.antwoorden({false});
    AfschrijvingVerwerking run;
    // true as the fourth argument asks for earlier periods to be corrected, which is confirmed
    // with the user first.
    QCOMPARE(run.verwerk(70, 3, {}, true), AfschrijvingVerwerking::Uitkomst::Gestopt);
    QCOMPARE(meldingen.vragen(), QStringList{QStringLiteral("Weet u zeker dat u voorgaande periode wilt corrigeren ?")});
    // A refused question books nothing.
    QCOMPARE(fx.aantal(QStringLiteral("Journaal")), 0);

    // Ja: January's 50,00 short, February and March all booked in March, into its column.
    meldingen.antwoorden({true});
    QCOMPARE(run.verwerk(70, 3, {}, true), AfschrijvingVerwerking::Uitkomst::Verwerkt);
    QCOMPARE(journaal(fx), QStringList({QStringLiteral("70/3/2024-03-31/1 215 0 450,00 C  3"),
                                        QStringLiteral("70/3/2024-03-31/2 4810 10 450,00 D  3")}));
    // January keeps its stored 150,00; the missing 50,00 goes into March's column, together with
    // February's and March's 200,00 each.
    QCOMPARE(bedragVeld(fx, QStringLiteral("Kassa"), QStringLiteral("AfschrPer01")), QStringLiteral("150,00"));
    QCOMPARE(bedragVeld(fx, QStringLiteral("Kassa"), QStringLiteral("AfschrPer03")), QStringLiteral("450,00"));
    // AfgeschrevenBedrag equals the 450,00 booked; the stored 2.400,00 and 150,00 are not in it.
    QCOMPARE(bedragVeld(fx, QStringLiteral("Kassa"), QStringLiteral("AfgeschrevenBedrag")), QStringLiteral("450,00"));
}

void TstAfschrijving::verkoopEenmaalGeboekt()
{
    TestBoekhouding fx;
    activaBoeken(fx);
    // 2023 and January..March are stored, 3.000,00 is already recorded as written off, and the
    // asset is sold on 15 April for 9.500,00 with Boekwinst on.
    item(fx, QStringLiteral("Bus"), "12000", QDate(2023, 1, 1),
         {{"AfschrPer61", b("2400")}, {"AfschrPer01", b("200")}, {"AfschrPer02", b("200")}, {"AfschrPer03", b("200")},
          {"AfgeschrevenBedrag", b("3000")}, {"Verkoopdatum", QDate(2024, 4, 15)}, {"Verkoopwaarde", b("9500")},
          {"Boekwinst", true}});
    AfschrijvingVerwerking run;
    // Period 4 is April, the month of the sale.
    QCOMPARE(run.verwerk(70, 4, {}, false), AfschrijvingVerwerking::Uitkomst::Verwerkt);
    QCOMPARE(journaal(fx), QStringList({QStringLiteral("70/4/2024-04-30/1 215 0 100,00 C  4"),
                                        QStringLiteral("70/4/2024-04-30/2 4810 10 100,00 D  4"),
                                        QStringLiteral("70/4/2024-04-30/3 210 0 600,00 D Boekwinst Bus 4"),
                                        QStringLiteral("70/4/2024-04-30/4 8900 0 600,00 C Boekwinst Bus 4"),
                                        QStringLiteral("70/4/2024-04-30/5 210 0 3100,00 C Verkocht Bus 4"),
                                        QStringLiteral("70/4/2024-04-30/6 215 0 3100,00 D Verkocht Bus 4")}));
    QCOMPARE(bedragVeld(fx, QStringLiteral("Bus"), QStringLiteral("BoekwaardeGeboekt")), QStringLiteral("600,00"));
    QCOMPARE(bedragVeld(fx, QStringLiteral("Bus"), QStringLiteral("AfschrCorrectie")), QStringLiteral("3100,00"));
    QCOMPARE(bedragVeld(fx, QStringLiteral("Bus"), QStringLiteral("VervangingsreserveBoekwaarde")), QStringLiteral("600,00"));
    // Once: neither April again nor May books the sale a second time.
    QCOMPARE(run.verwerk(70, 4, {}, false), AfschrijvingVerwerking::Uitkomst::Verwerkt);
    QCOMPARE(run.verwerk(70, 5, {}, false), AfschrijvingVerwerking::Uitkomst::Verwerkt);
    QCOMPARE(fx.aantal(QStringLiteral("Journaal")), 6);
}

void TstAfschrijving::mislukteRunLaatAllesStaan()
{
    TestBoekhouding fx;
    activaBoeken(fx);
    item(fx, QStringLiteral("Kassa"), "12000", QDate(2024, 1, 1));
    // A cost centre of 0 keeps Weegschaal's cost apart from Kassa's centre 10, so the run writes
    // more than one journal line.
    item(fx, QStringLiteral("Weegschaal"), "6000", QDate(2024, 1, 1), {{"Kostenplaats", 0}});
    journaalFaaltVanaf(fx, 2);
    MeldingScript meldingen;
    Statussen statussen;
    AfschrijvingVerwerking run;
    QCOMPARE(run.verwerk(70, 3, {}, false, &statussen), AfschrijvingVerwerking::Uitkomst::Afgebroken);
    // Nothing of the run remains: no journal line, and no item with March's column, total or last
    // period changed.
    QCOMPARE(fx.aantal(QStringLiteral("Journaal")), 0);
    QCOMPARE(fx.waarde(QStringLiteral("SELECT count(*) FROM AfschrijvingItems WHERE AfschrPer03 <> 0 OR AfgeschrevenBedrag <> 0 "
                                      "OR AfgeschrevenTm <> 0"))
                 .toInt(),
             0);
    QCOMPARE(statussen.teksten.last(), QStringLiteral("Verwerking afgebroken"));
    // The failure is shown once, and its text carries the message of the failed write.
    QCOMPARE(meldingen.meldingen().size(), 1);
    QVERIFY(meldingen.meldingen().first().contains(QStringLiteral("schijf vol")));
    // The log is joined before searching because the entry is split over rows.
    QVERIFY(fx.logboek().join(QString()).contains(QStringLiteral("Afschrijvingen verwerken afgebroken: "))); // in rows of 80
}

void TstAfschrijving::geweigerd()
{
    TestBoekhouding fx;
    activaBoeken(fx);
    item(fx, QStringLiteral("Kassa"), "12000", QDate(2024, 1, 1));
    MeldingScript meldingen;
    AfschrijvingVerwerking run;
    // Day book 99 does not exist, so the run is refused before anything is booked, and the message
    // is both shown and logged.
    QCOMPARE(run.verwerk(99, 3, {}, false), AfschrijvingVerwerking::Uitkomst::Geweigerd);
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Dagboek niet aanwezig; ")});
    QCOMPARE(fx.logboek().last(), QStringLiteral("Dagboek niet aanwezig; "));

    // Group 300's number is no ledger account: its sale cannot be booked.
    fx.voegToe(QStringLiteral("AfschrijvingGroepen"), {{"Afschrijvingsgroep", 300}, {"Naam", "Auto's"},
                                                        {"GrootboekAfschrijving", 215}, {"GrootboekKosten", 4810},
                                                        {"GrootboekBoekwaarde", 8900}});
    // No ledger account carries group 300's number, and Auto is sold in March, the period being
    // run.
    item(fx, QStringLiteral("Auto"), "20000", QDate(2023, 1, 1), {{"Verkoopdatum", QDate(2024, 3, 10)}, {"Verkoopwaarde", b("100")}},
         300);
    meldingen.wis();
    QCOMPARE(run.verwerk(70, 3, {}, false), AfschrijvingVerwerking::Uitkomst::Geweigerd);
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Afschrijvingsgroep 300 is geen grootboekrekening; ")});
    QCOMPARE(fx.aantal(QStringLiteral("Journaal")), 0);
    // The refusal also leaves Kassa unchanged, though it could have been booked.
    QCOMPARE(fx.waarde(QStringLiteral("SELECT count(*) FROM AfschrijvingItems WHERE AfgeschrevenBedrag <> 0")).toInt(), 0);

    // Period 0 or no day book: nothing happens, nothing is said.
    meldingen.wis();
    // Period 0 and day book 0 end as Ongeldig without any message.
    QCOMPARE(run.verwerk(70, 0, {}, false), AfschrijvingVerwerking::Uitkomst::Ongeldig);
    QCOMPARE(run.verwerk(0, 3, {}, false), AfschrijvingVerwerking::Uitkomst::Ongeldig);
    QVERIFY(meldingen.meldingen().isEmpty());
}

void TstAfschrijving::oudeVerkoopWeigertNiets()
{
    TestBoekhouding fx;
    activaBoeken(fx);
    fx.voegToe(QStringLiteral("AfschrijvingGroepen"), {{"Afschrijvingsgroep", 300}, {"Naam", "Auto's"},
                                                        {"GrootboekAfschrijving", 215}, {"GrootboekKosten", 4810},
                                                        {"GrootboekBoekwaarde", 8900}});
    // Sold in 2023 and booked then; a run for March 2024 has nothing to book for it.
    item(fx, QStringLiteral("Auto"), "20000", QDate(2023, 1, 1),
         {{"Verkoopdatum", QDate(2023, 6, 30)}, {"Verkoopwaarde", b("100")}, {"AfschrPer61", b("2000")},
          {"AfgeschrevenBedrag", b("2000")}, {"AfschrCorrectie", b("2000")}},
         300);
    item(fx, QStringLiteral("Kassa"), "12000", QDate(2024, 1, 1));
    AfschrijvingVerwerking run;
    QCOMPARE(run.verwerk(70, 3, {}, false), AfschrijvingVerwerking::Uitkomst::Verwerkt);
    // Two lines, for Kassa only; group 300 lacking a ledger account does not refuse this run,
    // because its 2023 sale needs no booking in March 2024.
    QCOMPARE(fx.aantal(QStringLiteral("Journaal")), 2);
    // An asset of a group that does not exist is left as it is.
    item(fx, QStringLiteral("Zwerver"), "100", QDate(2024, 1, 1), {}, 999);
    // Group 999 has no row in AfschrijvingGroepen.
    QCOMPARE(run.verwerk(70, 4, {}, false), AfschrijvingVerwerking::Uitkomst::Verwerkt);
    QCOMPARE(bedragVeld(fx, QStringLiteral("Zwerver"), QStringLiteral("AfgeschrevenBedrag")), QStringLiteral("0,00"));
}

void TstAfschrijving::meerDanDuizendRegels()
{
    TestBoekhouding fx;
    activaBoeken(fx);
    {
        // One transaction holds all 2200 inserts and is committed before the run.
        Transactie t(fx.db());
        for (int i = 1; i <= 1100; ++i) {
            // Each item gets its own cost centre, so no two cost lines are merged.
            fx.voegToe(QStringLiteral("Kostenplaatsen"), {{"Nummer", 1000 + i}, {"Naam", QStringLiteral("KP%1").arg(i)}});
            item(fx, QStringLiteral("Item %1").arg(i), "1200", QDate(2024, 1, 1), {{"Kostenplaats", 1000 + i}});
        }
        t.commit();
    }
    AfschrijvingVerwerking run;
    QCOMPARE(run.verwerk(70, 1, {}, false), AfschrijvingVerwerking::Uitkomst::Verwerkt);
    // 1100 cost lines on 4810, one per cost centre, plus one summed line on 215.
    QCOMPARE(run.boekingsregels().regels().size(), size_t(1101));
    QCOMPARE(run.aantalJournaalregels(), 1101);
    // Each item writes off 1.200,00 x 20 % / 12 = 20,00 in January. The stored amount scales a
    // euro by 10000, as the expected strings in opslaanRegels show, so 215 holds 1100 x 20 x
    // 10000.
    QCOMPARE(fx.waarde(QStringLiteral("SELECT Bedrag FROM Journaal WHERE GrbDebCre = 215")).toLongLong(), 1100 * 20 * 10000);
}

void TstAfschrijving::geenMutaties()
{
    TestBoekhouding fx;
    activaBoeken(fx);
    item(fx, QStringLiteral("Kassa"), "12000", QDate(2024, 1, 1));
    MeldingScript meldingen;
    AfschrijvingVerwerking run;
    // The third argument {300, 999999} leaves Kassa (group 210, cost centre 10) outside, so
    // nothing is booked, and the message is shown and logged.
    QCOMPARE(run.verwerk(70, 3, {300, 999999}, false), AfschrijvingVerwerking::Uitkomst::GeenMutaties);
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Er zijn geen mutaties aanwezig !!")});
    QCOMPARE(fx.logboek().last(), QStringLiteral("Er zijn geen mutaties aanwezig !!"));
}

// ---- the register ----

namespace {

// A cursor on the assets of group 210 with the register's rules.
struct Register {
    Tabel items{BoekhoudingTabelDef("AfschrijvingItems")};
    Register()
    {
        items.setVerbinding(HoofdSchermStatus::boekhoudingVerbinding());
        // Only group 210, ordered by purchase date; this order decides what first() and the search
        // meet first.
        items.setFilter(QStringLiteral("Afschrijvingsgroep = ?"), {210});
        items.setVolgorde({QStringLiteral("Aanschafdatum")});
        // The callback supplies the defaults for a new row: group 210, method 3 and 12,5 %, which
        // nieuwItem checks.
        AfschrijvingItemRegelsKoppelen(items, [] { return AfschrijvingGroepStandaard{210, 3, eur("12,5")}; });
        items.open();
    }
};

} // namespace

void TstAfschrijving::nieuwItem()
{
    TestBoekhouding fx;
    activaBoeken(fx);
    Register r;
    // append fills the defaults from the callback; the purchase date starts as today and Boekwinst
    // as false.
    r.items.append();
    QCOMPARE(r.items.geheel(QStringLiteral("Afschrijvingsgroep")), qint64(210));
    QCOMPARE(r.items.geheel(QStringLiteral("Methode")), qint64(3));
    QCOMPARE(r.items.bedrag(QStringLiteral("PercentageBedrag1")), eur("12,5"));
    QCOMPARE(r.items.datum(QStringLiteral("Aanschafdatum")), QDate::currentDate());
    QVERIFY(!r.items.jaNee(QStringLiteral("Boekwinst")));
    r.items.zet(QStringLiteral("Aanschafdatum"), QDate(2024, 2, 3));
    // Leaving the purchase date copies it into Datum1 only while Datum1 is empty.
    AanschafdatumVerlaten(r.items);
    QCOMPARE(r.items.datum(QStringLiteral("Datum1")), QDate(2024, 2, 3));
    r.items.zet(QStringLiteral("Aanschafdatum"), QDate(2024, 2, 9));
    AanschafdatumVerlaten(r.items); // Datum1 filled: stays
    QCOMPARE(r.items.datum(QStringLiteral("Datum1")), QDate(2024, 2, 3));
    QVERIFY(r.items.post());
    // Datum1 before the purchase: the purchase date.
    QCOMPARE(fx.waarde(QStringLiteral("SELECT Datum1 FROM AfschrijvingItems")).toString(), QStringLiteral("2024-02-09"));
}

void TstAfschrijving::opslaanRegels()
{
    TestBoekhouding fx;
    activaBoeken(fx);
    Register r;
    r.items.append();
    r.items.wis(QStringLiteral("Aanschafdatum"));
    r.items.zetBedrag(QStringLiteral("Aanschafwaarde"), eur("5000"));
    r.items.zet(QStringLiteral("Datum1"), QDate(2024, 5, 10));
    r.items.zet(QStringLiteral("Aanschafdatum"), QDate(2024, 5, 10));
    // 10,00 each into the columns before 66, for 63 and 61, and for periods 4, 5 and 13.
    for (const char *veld : {"AfschrVoor66", "AfschrPer63", "AfschrPer61", "AfschrPer04", "AfschrPer05", "AfschrPer13"})
        r.items.zetBedrag(QLatin1String(veld), eur("10"));
    // In the stored form 100000 is 10,00, and 200000 is May's 10,00 plus period 13's 10,00.
    QVERIFY(r.items.post());
    // Columns ending before 10 May are 0; May keeps what was typed; 13 lies beyond
    // the year's twelve periods and is kept, and counts.
    QCOMPARE(fx.waarde(QStringLiteral("SELECT AfschrVoor66 || '/' || AfschrPer63 || '/' || AfschrPer61 || '/' || AfschrPer04 || '/' "
                                      "|| AfschrPer05 || '/' || AfschrPer13 || '/' || AfschrPer08 || '/' || AfgeschrevenBedrag "
                                      "FROM AfschrijvingItems"))
                 .toString(),
             QStringLiteral("0/0/0/0/100000/100000/0/200000"));

    // An empty purchase date becomes today.
    r.items.append();
    r.items.wis(QStringLiteral("Aanschafdatum"));
    QVERIFY(r.items.post());
    QCOMPARE(fx.waarde(QStringLiteral("SELECT count(*) FROM AfschrijvingItems WHERE Aanschafdatum = ?"),
                       {QDate::currentDate().toString(Qt::ISODate)})
                 .toInt(),
             1);
}

void TstAfschrijving::opslaanWeigert_data()
{
    // velden are set on top of a valid base row; melding is the expected message, empty when post
    // must succeed.
    QTest::addColumn<QVariantMap>("velden");
    QTest::addColumn<QString>("melding");
    const QString pct = QStringLiteral("Percentage moet tussen 0 en 100 liggen !; ");
    const QString bedrag = QStringLiteral("Bedrag moet tussen 0 en aanschafwaarde liggen !; ");
    const QString datums = QStringLiteral("Datums zijn niet opeenvolgend !; ");
    // 100 % is the upper edge and still passes.
    QTest::newRow("100 %") << QVariantMap{{"PercentageBedrag1", b("100")}} << QString();
    QTest::newRow("100,01 %") << QVariantMap{{"PercentageBedrag1", b("100,01")}} << pct;
    QTest::newRow("negatief tarief 2") << QVariantMap{{"PercentageBedrag2", b("-1")}} << pct;
    QTest::newRow("vast bedrag = aanschaf") << QVariantMap{{"Methode", 5}, {"PercentageBedrag1", b("5000")}} << QString();
    // Two fixed amounts above the purchase value still give the message only once.
    QTest::newRow("vast bedrag + 0,01")
        << QVariantMap{{"Methode", 5}, {"PercentageBedrag1", b("5000,01")}, {"PercentageBedrag3", b("6000")}} << bedrag;
    // A Datum2 equal to Datum1 counts as in order.
    QTest::newRow("gelijke datums") << QVariantMap{{"Datum2", QDate(2024, 1, 1)}} << QString();
    QTest::newRow("datum 2 eerder")
        << QVariantMap{{"Datum2", QDate(2023, 12, 31)}, {"Datum3", QDate(2023, 1, 1)}} << datums;
    QTest::newRow("datum 3 eerder") << QVariantMap{{"Datum2", QDate(2024, 6, 1)}, {"Datum3", QDate(2024, 5, 1)}} << datums;
    // The messages join in one text, each ending in "; ", in a fixed order: rate, dates, residual
    // value, reserve.
    QTest::newRow("alles")
        << QVariantMap{{"PercentageBedrag1", b("120")}, {"Datum2", QDate(2023, 1, 1)}, {"Restwaarde", b("5001")},
                       {"Vervangingsreserve", b("-1")}}
        << pct + datums + QStringLiteral("Restwaarde moet tussen 0 en aanschafwaarde liggen !; ")
               + QStringLiteral("Vervangingsreserve moet tussen 0 en aanschafwaarde liggen !; ");
    // With a negative purchase value, the zero residual value and reserve fall outside their range
    // too, and their messages come before the purchase message.
    QTest::newRow("negatieve aanschaf")
        << QVariantMap{{"Aanschafwaarde", b("-1")}}
        << QStringLiteral("Restwaarde moet tussen 0 en aanschafwaarde liggen !; "
                          "Vervangingsreserve moet tussen 0 en aanschafwaarde liggen !; "
                          "Aanschafwaarde moet groter dan of gelijk aan 0 zijn !; ");
}

void TstAfschrijving::opslaanWeigert()
{
    QFETCH(QVariantMap, velden);
    QFETCH(QString, melding);
    TestBoekhouding fx;
    activaBoeken(fx);
    Register r;
    MeldingScript meldingen;
    r.items.append();
    // Base row: 5.000,00 bought 1 January 2024, method 1, with 7,00 in the 2023 column.
    r.items.zetBedrag(QStringLiteral("Aanschafwaarde"), eur("5000"));
    r.items.zet(QStringLiteral("Methode"), 1);
    r.items.zet(QStringLiteral("Aanschafdatum"), QDate(2024, 1, 1));
    r.items.zet(QStringLiteral("Datum1"), QDate(2024, 1, 1));
    r.items.zetBedrag(QStringLiteral("AfschrPer61"), eur("7"));
    for (auto it = velden.cbegin(); it != velden.cend(); ++it)
        r.items.zet(it.key(), it.value());
    // post makes the corrections, then runs the checks.
    const bool opgeslagen = r.items.post();
    QCOMPARE(opgeslagen, melding.isEmpty());
    QCOMPARE(meldingen.meldingen(), melding.isEmpty() ? QStringList() : QStringList{melding});
    if (!opgeslagen) {
        // Still in edit, with the corrections made before the checks.
        QVERIFY(r.items.isBewerkend());
        // The 2023 column, which ends before the purchase, was zeroed, and AfschrPer02 was filled
        // with 0 instead of left null.
        QCOMPARE(r.items.bedrag(QStringLiteral("AfschrPer61")), Currency());
        QCOMPARE(r.items.bedrag(QStringLiteral("AfschrPer02")), Currency());
        QVERIFY(!r.items.isNull(QStringLiteral("AfschrPer02")));
        // Nothing reached the table.
        QCOMPARE(fx.aantal(QStringLiteral("AfschrijvingItems")), 0);
    }
}

void TstAfschrijving::verwijderenEnZoeken()
{
    TestBoekhouding fx;
    activaBoeken(fx);
    item(fx, QStringLiteral("Kassa"), "100", QDate(2024, 1, 1));
    item(fx, QStringLiteral("Bureau"), "100", QDate(2024, 2, 1));
    item(fx, QStringLiteral("bureaustoel"), "100", QDate(2024, 3, 1));
    Register r;
    // Kassa comes first because the register is ordered by purchase date.
    r.items.first();
    // "bu" finds "Bureau", so the match ignores case; Bureau (February) comes before bureaustoel
    // (March).
    QVERIFY(AfschrijvingItemZoeken(r.items, QStringLiteral("bu")));
    QCOMPARE(r.items.tekst(QStringLiteral("Omschrijving")), QStringLiteral("Bureau"));
    // A search without a match leaves the cursor where it was.
    QVERIFY(!AfschrijvingItemZoeken(r.items, QStringLiteral("tafel")));
    QCOMPARE(r.items.tekst(QStringLiteral("Omschrijving")), QStringLiteral("Bureau"));

    MeldingScript meldingen;
    // The first delete question is answered no, the second yes.
    meldingen.antwoorden({false, true});
    QVERIFY(!r.items.verwijder());
    QCOMPARE(fx.aantal(QStringLiteral("AfschrijvingItems")), 3);
    QVERIFY(r.items.verwijder());
    QCOMPARE(fx.aantal(QStringLiteral("AfschrijvingItems")), 2);
    QCOMPARE(meldingen.vragen(), herhaal(QStringLiteral("Weet u zeker dat u dit item wilt verwijderen ?"), 2));
}

void TstAfschrijving::kolomLabels()
{
    const PeriodeKalender k = kalender();
    QCOMPARE(AfschrijvingKolomLabelVan(k, 1).begin, QStringLiteral("01-01-2018"));
    // Columns 1 and 2 both begin 01-01-2018; column 2 carries its history number 66, and column 8
    // its period number 01.
    QCOMPARE(AfschrijvingKolomLabelVan(k, 2).begin, QStringLiteral("66  01-01-2018"));
    QCOMPARE(AfschrijvingKolomLabelVan(k, 7).einde, QStringLiteral("31-12-2023"));
    QCOMPARE(AfschrijvingKolomLabelVan(k, 8).begin, QStringLiteral("01  01-01-2024"));
    // Column 19 is period 12 and visible; column 20 is period 13, past Maximumperiode.
    QVERIFY(AfschrijvingKolomLabelVan(k, 19).zichtbaar);
    QVERIFY(!AfschrijvingKolomLabelVan(k, 20).zichtbaar);
    QCOMPARE(AfschrijvingskolomVeld(1), QStringLiteral("AfschrVoor66"));
    QCOMPARE(AfschrijvingskolomVeld(2), QStringLiteral("AfschrPer66"));
    QCOMPARE(AfschrijvingskolomVeld(21), QStringLiteral("AfschrPer14"));
    // Periods add 7 (3 gives 10), and history years count down from 68 (61 gives 7, 66 gives 2).
    QCOMPARE(AfschrijvingskolomVanPeriode(61), 7);
    QCOMPARE(AfschrijvingskolomVanPeriode(3), 10);
}

// ---- the prints ----

void TstAfschrijving::printPeriode_data()
{
    // With twelve periods, AfschrijvingPrintPeriode turns 15 and -1 into 61, keeps 0 as 0, and
    // keeps 63 and 12.
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<int>("periode");
    QTest::newRow("15") << QStringLiteral("15") << 61;
    QTest::newRow("0") << QStringLiteral("0") << 0;
    QTest::newRow("-1") << QStringLiteral("-1") << 61;
    QTest::newRow("63") << QStringLiteral("63") << 63;
    QTest::newRow("12") << QStringLiteral("12") << 12;
}

void TstAfschrijving::printPeriode()
{
    QFETCH(QString, tekst);
    QFETCH(int, periode);
    QCOMPARE(AfschrijvingPrintPeriode(tekst, 12), periode);
}

namespace {

void printActiva(TestBoekhouding &fx)
{
    // Bureau: group 210, bought 2023, residual 500,00, investment allowance. Bus: group 300, sold
    // 15 April 2024 with profit, no cost centre. Oude pers: group 210, sold 1 December 2023.
    // Heftruck: group 300, method 3, reserve 1.000,00, 15 % from April.
    activaBoeken(fx);
    fx.voegToe(QStringLiteral("AfschrijvingGroepen"), {{"Afschrijvingsgroep", 300}, {"Naam", "Vervoer"},
                                                        {"GrootboekAfschrijving", 215}, {"GrootboekKosten", 4810},
                                                        {"GrootboekBoekwaarde", 8900}});
    item(fx, QStringLiteral("Bureau"), "12000", QDate(2023, 1, 1),
         {{"AfschrPer61", b("2400")}, {"AfschrPer01", b("200")}, {"AfschrPer02", b("200")}, {"AfschrPer03", b("200")},
          {"AfschrPer04", b("200")}, {"Restwaarde", b("500")}, {"Investeringsaftrek", true}});
    item(fx, QStringLiteral("Bus"), "20000", QDate(2023, 1, 1),
         {{"AfschrPer61", b("4000")}, {"AfschrPer01", b("300")}, {"AfschrPer02", b("300")}, {"AfschrPer03", b("300")},
          {"AfschrPer04", b("150")}, {"Verkoopdatum", QDate(2024, 4, 15)}, {"Verkoopwaarde", b("16000")},
          {"VervangingsreserveBoekwaarde", b("1050")}, {"Boekwinst", true}, {"Kostenplaats", QVariant()}},
         300);
    item(fx, QStringLiteral("Oude pers"), "5000", QDate(2020, 1, 1), {{"Verkoopdatum", QDate(2023, 12, 1)}});
    item(fx, QStringLiteral("Heftruck"), "30000", QDate(2024, 3, 1),
         {{"Vervangingsreserve", b("1000")}, {"AfschrPer03", b("250")}, {"AfschrPer04", b("250")},
          {"PercentageBedrag2", b("15")}, {"Datum2", QDate(2024, 4, 1)}, {"Methode", 3}},
         300);
}

} // namespace

void TstAfschrijving::staatMetVerkochtActivum()
{
    TestBoekhouding fx;
    printActiva(fx);
    AfschrijvingPrintParameters p;
    p.periode = 4;
    // The second argument true gives a line per asset; false gives one per group, as
    // staatTotalenEnKostenplaatsen shows.
    const OverzichtRegels r = AfschrijvingsstaatVullen(p, true);
    // Joins cells 1..10 of line n with '|', each trimmed, with empty cells at the end dropped.
    const auto regel = [&r](int n) {
        QStringList cellen;
        for (int k = 1; k <= 10; ++k)
            cellen << r.tekst(n, k).trimmed();
        while (!cellen.isEmpty() && cellen.last().isEmpty())
            cellen.removeLast();
        return cellen.join(u'|');
    };
    // Group 300's subtotal leaves the bus's purchase and book value out (30.000,00 and 28.500,00),
    // but counts its 4.900,00 and 150,00 in 5.150,00 and 400,00.
    QStringList regels;
    // Bureau: 2.400,00 + 3 x 200,00 = 3.000,00 earlier, 200,00 for April, and 12.000,00 - 3.200,00
    // = 8.800,00. Bus: 4.000,00 + 3 x 300,00 = 4.900,00, and 20.000,00 - 5.050,00 = 14.950,00.
    // Heftruck: 30.000,00 - 500,00 - 1.000,00 reserve = 28.500,00, at April's rate of 15 %.
    for (int n = 1; n <= r.aantal(); ++n)
        regels << regel(n);
    // The old press was sold before April: left out. The bus was sold in April: its
    // depreciation counts, its purchase, reserve and book value do not.
    QCOMPARE(regels, QStringList({
                         QString(),
                         QStringLiteral("Groep : 210 Inventaris"),
                         QString(),
                         QStringLiteral("Bureau|10|01-01-2023|12.000,00|0,00|3.000,00|20,00|1|200,00|8.800,00"),
                         QStringLiteral("restwaarde||||500,00"),
                         QString(),
                         QStringLiteral("Subtotaal|||12.000,00|0,00|3.000,00|||200,00|8.800,00"),
                         QStringLiteral("restwaarde||||500,00"),
                         QString(),
                         QStringLiteral("Groep : 300 Vervoer"),
                         QString(),
                         QStringLiteral("Bus|0|01-01-2023|20.000,00|0,00|4.900,00|20,00|1|150,00|14.950,00"),
                         QStringLiteral("Verkocht (boekwinst) *||15-04-2024|16.000,00|1.050,00"),
                         QStringLiteral("Heftruck|10|01-03-2024|30.000,00|1.000,00|250,00|15,00|3|250,00|28.500,00"),
                         QString(),
                         QStringLiteral("Subtotaal|||30.000,00|1.000,00|5.150,00|||400,00|28.500,00"),
                         QString(),
                         QStringLiteral("Totaal|||42.000,00|1.000,00|8.150,00|||600,00|37.300,00"),
                         QStringLiteral("restwaarde||||500,00"),
                         QStringLiteral("Totaal minus vervangingsreserve|||41.000,00"),
                     }));

    Afdruk afdruk;
    AfschrijvingPrint print;
    // A fixed print moment lets the date line be matched exactly.
    print.afdrukMoment = QDateTime(QDate(2024, 5, 2), QTime(8, 15));
    QCOMPARE(print.print(AfschrijvingPrint::Soort::Mutaties, p, afdruk.functie()), AfschrijvingPrint::Uitkomst::Geprint);
    // The state prints in landscape.
    QCOMPARE(afdruk.model.orientatie(), Orientatie::Liggend);
    const QString dump = afdruk.model.tekstDump();
    QVERIFY2(dump.contains(QStringLiteral("Afschrijvingsstaat")), qPrintable(dump));
    QVERIFY(dump.contains(QStringLiteral("Periode: | 4 01-04-2024 t/m 30-04-2024")));
    QVERIFY(dump.contains(QStringLiteral("Afgeschr. t/m | Perc. | M | Afschrijving | Boekwaarde")));
    QVERIFY(dump.contains(QStringLiteral("31-03-2024")));
    QVERIFY(dump.contains(QStringLiteral("Bus | 0 | 01-01-2023 | 20.000,00 | 0,00 | 4.900,00 | 20,00 | 1 | 150,00 | 14.950,00")));
    QVERIFY(dump.contains(QStringLiteral("Verkocht (boekwinst) * | 15-04-2024 | 16.000,00 | 1.050,00")));
    QVERIFY(dump.contains(QStringLiteral("Datum: | 02-05-2024 08:15")));
    // OverzichtInGebruik is back at 0 after printing.
    QCOMPARE(fx.waarde(QStringLiteral("SELECT OverzichtInGebruik FROM Controlebestand")).toInt(), 0);
}

void TstAfschrijving::staatTotalenEnKostenplaatsen()
{
    TestBoekhouding fx;
    printActiva(fx);
    AfschrijvingPrintParameters p;
    p.periode = 4;
    // false: one line per group, with the group name in cell 1.
    OverzichtRegels r = AfschrijvingsstaatVullen(p, false);
    // One line per group.
    QCOMPARE(r.tekst(2, 1), QStringLiteral("Inventaris"));
    QCOMPARE(r.tekst(5, 1), QStringLiteral("Vervoer"));
    QCOMPARE(r.tekst(5, 10).trimmed(), QStringLiteral("28.500,00"));

    // From cost centre 1 on, the bus (no cost centre) is left out; 0..999999 takes it.
    p.kostenplaatsVan = 1;
    p.opKostenplaats = true;
    r = AfschrijvingsstaatVullen(p, true);
    QCOMPARE(r.tekst(2, 1), QStringLiteral("Kostenplaats : 10 Winkel"));
    QCOMPARE(r.tekst(4, 2), QStringLiteral("210")); // the group in the second column
    for (int n = 1; n <= r.aantal(); ++n)
        QVERIFY(r.tekst(n, 1) != QStringLiteral("Bus"));
    // From 0, the bus without a cost centre falls under "0 Onbekend", which comes first.
    p.kostenplaatsVan = 0;
    r = AfschrijvingsstaatVullen(p, true);
    QCOMPARE(r.tekst(2, 1), QStringLiteral("Kostenplaats : 0 Onbekend"));
    QCOMPARE(r.tekst(4, 1), QStringLiteral("Bus"));

    // Period 0 stands on year 61: before it are the years up to 62.
    p = {};
    p.periode = 0;
    r = AfschrijvingsstaatVullen(p, true);
    QCOMPARE(r.tekst(4, 1), QStringLiteral("Bureau"));
    // For Bureau, cell 6 (earlier) is 0,00 and cell 9 holds 2023's 2.400,00 as the period amount.
    QCOMPARE(r.tekst(4, 6).trimmed(), QStringLiteral("0,00"));
    QCOMPARE(r.tekst(4, 9).trimmed(), QStringLiteral("2.400,00"));
}

void TstAfschrijving::investeringen()
{
    TestBoekhouding fx;
    printActiva(fx);
    // Rek is bought 1 February and sold 1 March 2024, both within the year.
    item(fx, QStringLiteral("Rek"), "800", QDate(2024, 2, 1), {{"Verkoopdatum", QDate(2024, 3, 1)}, {"Verkoopwaarde", b("700")}});
    AfschrijvingPrintParameters p;
    p.periode = 4;
    const OverzichtRegels r = InvesteringenVullen(p);
    QStringList regels;
    for (int n = 1; n <= r.aantal(); ++n) {
        QStringList cellen;
        // Cells 1..7 of each line, trimmed, with empty trailing cells dropped, as in
        // staatMetVerkochtActivum.
        for (int k = 1; k <= 7; ++k)
            cellen << r.tekst(n, k).trimmed();
        while (!cellen.isEmpty() && cellen.last().isEmpty())
            cellen.removeLast();
        regels << cellen.join(u'|');
    }
    // Bought before the year and sold in it: only the sale; bought and sold in it: both.
    QCOMPARE(regels, QStringList({
                         QString(),
                         QStringLiteral("Groep : 210 Inventaris"),
                         QString(),
                         QStringLiteral("Rek|10|01-02-2024|800,00|N|01-03-2024|700,00"),
                         QString(),
                         QStringLiteral("Subtotaal|||800,00|||700,00"),
                         QString(),
                         QStringLiteral("Groep : 300 Vervoer"),
                         QString(),
                         QStringLiteral("Bus|0|01-01-2023|||15-04-2024|16.000,00"),
                         QStringLiteral("Heftruck|10|01-03-2024|30.000,00|N"),
                         QString(),
                         QStringLiteral("Subtotaal|||30.000,00|||16.000,00"),
                         QString(),
                         QStringLiteral("Totaal|||30.800,00|||16.700,00"),
                         QString(),
                         QStringLiteral("Totaal voor investeringsaftrek|||0,00"),
                     }));
    // A history year alone: 2023, when the bureau (with allowance) and the bus were bought.
    p.periode = 63;
    QCOMPARE(InvesteringenVullen(p).aantal(), 4); // no asset: the totals only
    p.periode = 61;
    const OverzichtRegels h = InvesteringenVullen(p);
    // The last line is the allowance total; cell 4 holds Bureau's 12.000,00.
    QCOMPARE(h.tekst(h.aantal(), 4).trimmed(), QStringLiteral("12.000,00"));
}

void TstAfschrijving::specificatie()
{
    TestBoekhouding fx;
    printActiva(fx);
    AfschrijvingPrintParameters p;
    // From group 300 with no upper bound set: Bus and Heftruck are printed, Bureau is not.
    p.groepVan = 300;
    Afdruk afdruk;
    AfschrijvingPrint print;
    QCOMPARE(print.print(AfschrijvingPrint::Soort::Specificatie, p, afdruk.functie()), AfschrijvingPrint::Uitkomst::Geprint);
    const QString dump = afdruk.model.tekstDump();
    QVERIFY2(dump.contains(QStringLiteral("Afschrijvingsgroep: | 300 | Vervoer")), qPrintable(dump));
    QVERIFY(dump.contains(QStringLiteral("Omschrijving: | Bus")));
    QVERIFY(dump.contains(QStringLiteral("Methode: | % van aanschafw. (AW) - restw. (RW) - verv.reserve(VV)")));
    QVERIFY(dump.contains(QStringLiteral("Verkoopdatum: | 15-04-2024")));
    // Each column prints its label and amount; 2023 shows the bus's stored 4.000,00.
    QVERIFY(dump.contains(QStringLiteral("61  01-01-2023 31-12-2023 | 4.000,00")));
    QVERIFY(dump.contains(QStringLiteral("Verwerken als boekwinst: | J")));
    QVERIFY(!dump.contains(QStringLiteral("Bureau")));
    QVERIFY(!dump.contains(QStringLiteral("13  ")));
    QCOMPARE(fx.waarde(QStringLiteral("SELECT OverzichtInGebruik FROM Controlebestand")).toInt(), 0);
}

// QTEST_MAIN supplies main and runs every slot; the .moc include carries the generated Q_OBJECT
// code for this class.
QTEST_MAIN(TstAfschrijving)
#include "tst_afschrijving.moc"
