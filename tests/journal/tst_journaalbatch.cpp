#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "common/Voortgang.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "journal/JournaalBatch.h"
#include "journal/JournaalOpzet.h"
#include "journal/Journaalverwerking.h"
#include "platform/db/DirecteOpdracht.h"
#include "support/Kindproces.h"
#include "support/Paskijker.h"
#include "support/WerkplekProces.h"
#include "vat_assets_closing/Jaarafsluiting.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>
#include <sqlite3.h>
#include <unistd.h>

namespace {

using Velden = QList<std::pair<QString, QString>>;

JournaalRegel lijn(int dagboek, int periode, QDate datum, qint64 nummer, const char *soort, qint64 rekening, qint64 tegen,
                   const char *bedrag, const char *kant, const char *omschrijving = "", const char *code = "")
{
    JournaalRegel r = journaalLijn(dagboek, periode, datum, nummer, soort, rekening, bedrag, kant, code);
    r.Tegenrekening = tegen;
    r.Referentiedatum = datum;
    r.Omschrijving = QLatin1String(omschrijving);
    return r;
}

// A test bookkeeping with the standard fixture and a batch on it.
struct Omgeving : JournaalBoekhouding {
    std::unique_ptr<JournaalOpzoekenBoekhouding> opzoeken;
    std::unique_ptr<JournaalBatch> batch;

    explicit Omgeving(const std::function<void(JournaalOpzet &)> &aanpassen = {}) : JournaalBoekhouding(aanpassen)
    {
        opzoeken = std::make_unique<JournaalOpzoekenBoekhouding>(fx.db());
        batch = std::make_unique<JournaalBatch>(*opzoeken, fx.db());
    }
    void typ(const Velden &velden)
    {
        for (const auto &[veld, tekst] : velden)
            QVERIFY(batch->zetTekst(veld, tekst));
    }
    // Appends and stores one typed line; answers whether it was stored.
    bool regel(const Velden &velden)
    {
        if (!batch->nieuweRegel())
            return false;
        typ(velden);
        return batch->opslaan();
    }
    QStringList omschrijvingen()
    {
        QStringList t;
        for (const JournaalRegel &r : batch->alleRegels())
            t << QStringLiteral("%1:%2").arg(r.Regelnummer).arg(r.Omschrijving);
        return t;
    }
    int regelsInJournaal() { return fx.aantal(QStringLiteral("Journaal")); }
};

const QDate jan31(2024, 1, 31);

} // namespace

class TestJournaalBatch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void openenEnSluiten();
    void magOpenen_data();
    void magOpenen();
    void periodeUitTekst();
    void eersteRegel_data();
    void eersteRegel();
    void volgendeRegelKopieert();
    void geweigerdeRegelBlijftStaan();
    void tekstInvoer_data();
    void tekstInvoer();
    void referentiedatumAanvullen_data();
    void referentiedatumAanvullen();
    void verwijderenHernummert();
    void nieuweRegelNaAndereWerkplek_data();
    void nieuweRegelNaAndereWerkplek();
    void regelNaHernummeringDoorAndereWerkplek_data();
    void regelNaHernummeringDoorAndereWerkplek();
    void verwijderenEnHernummerenZijnEenEenheid_data();
    void verwijderenEnHernummerenZijnEenEenheid();
    void verwerkteRegels();
    void regelIntussenVerwerkt_data();
    void regelIntussenVerwerkt();
    void regelInvoegen();
    void regelInvoegenVoorVerwerkteRegel();
    void regelInvoegenTerwijlVerwerkt();
    void saldoKas();
    void saldoMemoriaal();
    void saldoRood();
    void afboekenBijBetaling();
    void factuurnummersVerkoopEnInkoop();
    void onbalansZoalsGeboekt();
    void invoerViaHetModel();
    void kolommenVerkoop();
    void kolommenBank();
    void jaarAfgeslotenTijdensOpenen();
};

void TestJournaalBatch::openenEnSluiten()
{
    Omgeving o;
    o.batch->openen(1, 1, jan31);
    QVERIFY(o.batch->isOpen());
    QCOMPARE(o.fx.waarde(QStringLiteral("SELECT InGebruik FROM Dagboeken WHERE Nummer = 1")).toInt(), 1);
    QCOMPARE(o.fx.logboek().last(), QStringLiteral("Journaal invoeren: 1/1/31-01-2024"));
    QCOMPARE(o.batch->status().VasteTegenrekening, qint64(1000));
    QCOMPARE(o.batch->status().GeblokkeerdeRekeningen, (QList<qint64>{1300, 1600, 1000, 1100, 1200}));
    const int logregels = o.fx.logboek().size();
    // A line still being typed is discarded on closing.
    QVERIFY(o.batch->nieuweRegel());
    o.batch->sluiten();
    QVERIFY(!o.batch->isOpen());
    QCOMPARE(o.fx.waarde(QStringLiteral("SELECT InGebruik FROM Dagboeken WHERE Nummer = 1")).toInt(), 0);
    QCOMPARE(o.fx.logboek().size(), logregels);
    QCOMPARE(o.regelsInJournaal(), 0);
}

void TestJournaalBatch::magOpenen_data()
{
    QTest::addColumn<int>("dagboek");
    QTest::addColumn<int>("periode");
    QTest::addColumn<QDate>("datum");
    QTest::addColumn<bool>("inGebruik");
    QTest::addColumn<bool>("antwoord");
    QTest::addColumn<bool>("verwacht");

    QTest::newRow("kas januari") << 1 << 1 << jan31 << false << false << true;
    QTest::newRow("datum in de periode") << 1 << 1 << QDate(2024, 1, 1) << false << false << true;
    QTest::newRow("datum buiten de periode") << 1 << 1 << QDate(2024, 2, 1) << false << false << false;
    QTest::newRow("dagboek onbekend") << 42 << 1 << jan31 << false << false << false;
    QTest::newRow("periode na maximum") << 6 << 13 << QDate(2025, 1, 31) << false << false << false;
    QTest::newRow("periode 61") << 6 << 61 << QDate(2023, 6, 30) << false << false << true;
    QTest::newRow("periode 67") << 6 << 67 << QDate(2023, 6, 30) << false << false << false;
    QTest::newRow("periode 0 memoriaal") << 6 << 0 << QDate(2024, 1, 1) << false << false << false;
    QTest::newRow("periode 0 vaste journaalposten") << 9 << 0 << QDate(2024, 1, 1) << false << false << true;
    QTest::newRow("periode 0 beginbalans") << 5 << 0 << QDate(2024, 1, 1) << false << false << true;
    QTest::newRow("beginbalans op andere datum") << 5 << 0 << QDate(2024, 1, 2) << false << false << false;
    QTest::newRow("beginbalans in periode 1") << 5 << 1 << jan31 << false << false << false;
    QTest::newRow("in gebruik, nee") << 1 << 1 << jan31 << true << false << false;
    QTest::newRow("in gebruik, ja") << 1 << 1 << jan31 << true << true << true;
}

void TestJournaalBatch::magOpenen()
{
    QFETCH(int, dagboek);
    QFETCH(int, periode);
    QFETCH(QDate, datum);
    QFETCH(bool, inGebruik);
    QFETCH(bool, antwoord);
    QFETCH(bool, verwacht);
    Omgeving o([&](JournaalOpzet &z) { z.dagboek(1)->InGebruik = inGebruik; });
    o.script.antwoorden({antwoord});
    QCOMPARE(JournaalbestandMagOpenen(*o.opzoeken, dagboek, periode, datum), verwacht);
    QStringList vragen;
    if (inGebruik)
        vragen << QStringLiteral("Journaalbestand is in gebruik. Dit betekent dat het journaalbestand door een andere gebruiker "
                                 "is geopend of dat het journaalbestand de vorige keer niet goed is afgesloten. Wilt u toch "
                                 "doorgaan ?");
    QCOMPARE(o.script.vragen(), vragen);
    if (inGebruik)
        QCOMPARE(o.script.regels().first().vorm, MeldingScript::Vorm::JaNeeStandaardNee);
    QCOMPARE(o.script.meldingen(), QStringList());

    // A day book whose fixed contra account was deleted cannot be opened.
    if (dagboek == 1 && verwacht) {
        o.fx.db().voerUit(QStringLiteral("DELETE FROM Grootboekrekeningen WHERE Nummer = 1000"));
        QVERIFY(!JournaalbestandMagOpenen(*o.opzoeken, dagboek, periode, datum));
    }
}

void TestJournaalBatch::periodeUitTekst()
{
    QCOMPARE(PeriodeUitTekst(QString()), std::optional<int>(0));
    QCOMPARE(PeriodeUitTekst(QStringLiteral(" 3 ")), std::optional<int>(3));
    QCOMPARE(PeriodeUitTekst(QStringLiteral("3a")), std::nullopt);
}

void TestJournaalBatch::eersteRegel_data()
{
    QTest::addColumn<int>("dagboek");
    QTest::addColumn<QString>("soort");
    QTest::addColumn<QString>("kant");
    QTest::addColumn<qint64>("tegen");
    QTest::newRow("inkoop") << 4 << "C" << "C" << qint64(0);
    QTest::newRow("verkoop") << 3 << "D" << "D" << qint64(0);
    QTest::newRow("kas") << 1 << "G" << "D" << qint64(1000);
    QTest::newRow("memoriaal") << 6 << "G" << "D" << qint64(0);
}

void TestJournaalBatch::eersteRegel()
{
    QFETCH(int, dagboek);
    Omgeving o;
    o.batch->openen(dagboek, 2, QDate(2024, 2, 29));
    QVERIFY(o.batch->nieuweRegel());
    const JournaalRegel r = o.batch->regel();
    QTEST(r.SoortBoeking, "soort");
    QTEST(r.DebetCredit, "kant");
    QTEST(r.Tegenrekening, "tegen");
    QCOMPARE(r.Regelnummer, qint64(1));
    QCOMPARE(r.Referentiedatum, QDate(2024, 2, 1));
    QCOMPARE(r.Dagboek, dagboek);
    QCOMPARE(r.Periode, 2);
    QCOMPARE(r.Boekingsdatum, QDate(2024, 2, 29));
    QCOMPARE(r.Bedrag, Currency());
    QVERIFY(o.batch->status().NieuweRegel);
    QVERIFY(o.batch->status().NieuweReferentie);
}

void TestJournaalBatch::volgendeRegelKopieert()
{
    Omgeving o;
    o.batch->openen(6, 1, jan31);
    QSignalSpy opgeslagen(o.batch.get(), &JournaalBatch::regelOpgeslagen);
    QVERIFY(o.regel({{"GrbDebCre", "8000"},
                     {"Tegenrekening", "2000"},
                     {"Referentienummer", "77"},
                     {"Referentiedatum", "15"},
                     {"Bedrag", "121"},
                     {"DebetCredit", "C"},
                     {"Omschrijving", "Kasverkoop"},
                     {"Documentnummer", "1"}}));
    QCOMPARE(opgeslagen.size(), 1);
    QCOMPARE(opgeslagen.first().first().toBool(), true);
    const JournaalRegel eerste = o.batch->alleRegels().first();
    QCOMPARE(eerste.BTWKode, 1);
    QCOMPARE(eerste.BTWBedrag, Currency::fromUnits(21));
    QCOMPARE(eerste.Referentiedatum, QDate(2024, 1, 15));

    QVERIFY(o.batch->nieuweRegel());
    const JournaalRegel tweede = o.batch->regel();
    QCOMPARE(tweede.Regelnummer, qint64(2));
    QCOMPARE(tweede.SoortBoeking, QStringLiteral("G"));
    QCOMPARE(tweede.GrbDebCre, qint64(8000));
    QCOMPARE(tweede.Tegenrekening, qint64(2000));
    QCOMPARE(tweede.Referentienummer, qint64(77));
    QCOMPARE(tweede.Referentiedatum, QDate(2024, 1, 15));
    QCOMPARE(tweede.Bedrag, Currency::fromUnits(121));
    QCOMPARE(tweede.DebetCredit, QStringLiteral("C"));
    QCOMPARE(tweede.Omschrijving, QStringLiteral("Kasverkoop"));
    QCOMPARE(tweede.BTWKode, 0);
    QCOMPARE(tweede.BTWBedrag, Currency());
    QCOMPARE(tweede.Documentnummer, qint64(0));

    // Reopening the batch remembers its last line again.
    o.batch->sluiten();
    o.batch->openen(6, 1, jan31);
    QVERIFY(o.batch->nieuweRegel());
    QCOMPARE(o.batch->regel().Omschrijving, QStringLiteral("Kasverkoop"));
    QCOMPARE(o.batch->regel().Regelnummer, qint64(2));
}

void TestJournaalBatch::geweigerdeRegelBlijftStaan()
{
    Omgeving o;
    o.batch->openen(6, 1, jan31);
    QVERIFY(o.batch->nieuweRegel());
    o.typ({{"GrbDebCre", "7777"}, {"Bedrag", "10,129"}, {"BTWKode", "11"}});
    QVERIFY(!o.batch->opslaan());
    QCOMPARE(o.script.meldingen(),
             QStringList{QStringLiteral("Grootboekrekening niet aanwezig; BTW-kode niet correct; ")});
    QCOMPARE(o.batch->foutKolom(), JournaalKolom::BtwK);
    QCOMPARE(o.regelsInJournaal(), 0);
    QCOMPARE(o.batch->regels().staat(), Dataset::Staat::Toevoegen);
    QCOMPARE(o.batch->regel().Bedrag, bedragVan("10.12")); // normalised in the editor

    o.typ({{"GrbDebCre", "2000"}, {"BTWKode", "0"}});
    QVERIFY(o.batch->opslaan());
    QCOMPARE(o.regelsInJournaal(), 1);
    QCOMPARE(o.fx.waarde(QStringLiteral("SELECT Bedrag FROM Journaal")).toLongLong(), 101200);
    QCOMPARE(o.batch->foutKolom(), JournaalKolom::Geen);
}

void TestJournaalBatch::tekstInvoer_data()
{
    QTest::addColumn<QString>("veld");
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QVariant>("opgeslagen");
    const auto lang = [](qint64 n) { return QVariant::fromValue<qlonglong>(n); };
    // Text its field cannot hold is refused and changes nothing: the field keeps its 1.
    const QVariant geweigerd = QStringLiteral("geweigerd");

    QTest::newRow("bedrag") << "Bedrag" << "12,5" << lang(125000);
    QTest::newRow("bedrag vier decimalen") << "Bedrag" << "10,1299" << lang(101299);
    QTest::newRow("bedrag x geweigerd") << "Bedrag" << "x" << geweigerd;
    QTest::newRow("bedrag met duizendtallen") << "Bedrag" << "1.234,56" << lang(12345600);
    QTest::newRow("bedrag met duizendtallen, nul centen") << "Bedrag" << "12.500,00" << lang(125000000);
    QTest::newRow("bedrag, een punt is de komma") << "Bedrag" << "2.500" << lang(25000);
    QTest::newRow("bedrag met punten buiten duizendtallen geweigerd") << "Bedrag" << "1.23,4" << geweigerd;
    QTest::newRow("referentienummer met duizendtallen") << "Referentienummer" << "1.234.567" << lang(1234567);
    QTest::newRow("referentienummer met decimalen geweigerd") << "Referentienummer" << "12.500" << geweigerd;
    // The largest and smallest amount the money type holds; one beyond is no amount.
    QTest::newRow("bedrag grootste") << "Bedrag" << "922337203685477,5807" << lang(Currency::max().raw());
    QTest::newRow("bedrag voorbij grootste geweigerd") << "Bedrag" << "922337203685477,5808" << geweigerd;
    QTest::newRow("bedrag kleinste") << "Bedrag" << "-922337203685477,5807" << lang(Currency::min().raw());
    QTest::newRow("bedrag voorbij kleinste geweigerd") << "Bedrag" << "-922337203685477,5808" << geweigerd;
    QTest::newRow("BTW-bedrag voorbij geweigerd") << "BTWBedrag" << "999999999999999" << geweigerd;
    QTest::newRow("rekening abc geweigerd") << "GrbDebCre" << "abc" << geweigerd;
    QTest::newRow("BTW-kode te groot geweigerd") << "BTWKode" << "99999" << geweigerd;
    QTest::newRow("referentienummer x geweigerd") << "Referentienummer" << "x" << geweigerd;
    QTest::newRow("referentienummer te groot geweigerd") << "Referentienummer" << "100000000" << geweigerd;
    QTest::newRow("referentienummer hoogste") << "Referentienummer" << "99999999" << lang(99999999);
    QTest::newRow("document x geweigerd") << "Documentnummer" << "x" << geweigerd;
    QTest::newRow("rekeningnummer x geweigerd") << "Rekeningnummer" << "12a" << geweigerd;
    QTest::newRow("bedrag leeg") << "Bedrag" << "" << QVariant();
    QTest::newRow("soort afgekapt") << "SoortBoeking" << "GD" << QVariant(QStringLiteral("G"));
    QTest::newRow("omschrijving afgekapt") << "Omschrijving" << QString(50, u'a') << QVariant(QString(40, u'a'));
    QTest::newRow("datum dag") << "Referentiedatum" << "15" << QVariant(QStringLiteral("2024-01-15"));
    QTest::newRow("datum dag en maand") << "Referentiedatum" << "15-2" << QVariant(QStringLiteral("2024-02-15"));
    QTest::newRow("datum leeg") << "Referentiedatum" << "" << QVariant(QStringLiteral("2024-01-01"));
    QTest::newRow("datum onmogelijk") << "Referentiedatum" << "31-2" << QVariant(QStringLiteral("2024-01-01"));
}

void TestJournaalBatch::tekstInvoer()
{
    QFETCH(QString, veld);
    QFETCH(QString, tekst);
    QFETCH(QVariant, opgeslagen);
    Omgeving o;
    o.batch->openen(6, 1, jan31);
    QVERIFY(!o.batch->zetTekst(veld, tekst)); // nothing is being edited
    QVERIFY(o.batch->nieuweRegel());
    o.batch->regels().zet(veld, QVariant::fromValue<qlonglong>(1)); // something to clear or keep
    if (opgeslagen.typeId() == QMetaType::QString && opgeslagen.toString() == u"geweigerd") {
        opgeslagen = o.batch->regels().waarde(veld);
        QVERIFY_THROWS_EXCEPTION(EDBEditError, o.batch->zetTekst(veld, tekst));
    } else {
        QVERIFY(o.batch->zetTekst(veld, tekst));
    }
    const QVariant waarde = o.batch->regels().waarde(veld);
    QCOMPARE(waarde.isNull(), opgeslagen.isNull());
    if (!opgeslagen.isNull())
        QCOMPARE(waarde, opgeslagen);
    QCOMPARE(o.script.teksten(), QStringList());
}

void TestJournaalBatch::referentiedatumAanvullen_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QDate>("datum");
    const QDate vorige(2024, 3, 1);
    QTest::newRow("dag") << "15" << QDate(2024, 3, 15);
    QTest::newRow("dag en maand") << "15-4" << QDate(2024, 4, 15);
    QTest::newRow("met scheiding achteraan") << "15-4-" << QDate(2024, 4, 15);
    QTest::newRow("korte jaartal") << "5-6-23" << QDate(2023, 6, 5);
    QTest::newRow("volledig") << "05-06-2023" << QDate(2023, 6, 5);
    QTest::newRow("leeg") << "" << vorige;
    QTest::newRow("onzin") << "abc" << vorige;
    QTest::newRow("dag 32") << "32" << vorige;
}

void TestJournaalBatch::referentiedatumAanvullen()
{
    QFETCH(QString, tekst);
    QFETCH(QDate, datum);
    QCOMPARE(ReferentiedatumAanvullen(tekst, QDate(2024, 3, 1)), datum);
}

void TestJournaalBatch::verwijderenHernummert()
{
    Omgeving o;
    o.batch->openen(6, 1, jan31);
    for (const char *t : {"een", "twee", "drie", "vier"})
        QVERIFY(o.regel({{"GrbDebCre", "2000"}, {"Omschrijving", QLatin1String(t)}}));
    QVERIFY(o.batch->regels().locate(QStringLiteral("Regelnummer"), 2));
    QVERIFY(o.batch->verwijderen());
    QCOMPARE(o.omschrijvingen(), (QStringList{"1:een", "2:drie", "3:vier"}));
    QCOMPARE(o.batch->regel().Omschrijving, QStringLiteral("drie")); // back on the deleted number
    QCOMPARE(o.script.teksten(), QStringList());

    // Deleting the last line leaves the cursor on the new last line.
    QVERIFY(o.batch->regels().locate(QStringLiteral("Regelnummer"), 3));
    QVERIFY(o.batch->verwijderen());
    QCOMPARE(o.batch->regel().Omschrijving, QStringLiteral("drie"));
    // A new line that was never stored is just dropped.
    QVERIFY(o.batch->nieuweRegel());
    QVERIFY(o.batch->verwijderen());
    QCOMPARE(o.omschrijvingen(), (QStringList{"1:een", "2:drie"}));
}

void TestJournaalBatch::nieuweRegelNaAndereWerkplek_data()
{
    QTest::addColumn<QString>("ander"); // what another workstation does to the open batch
    QTest::addColumn<QString>("regels"); // the batch afterwards, a new line stored last
    QTest::newRow("regel verwijderd")
        << QStringLiteral("DELETE FROM Journaal WHERE Regelnummer = 2") << QStringLiteral("1:een,3:drie,4:nieuw");
    QTest::newRow("regel verwijderd en een toegevoegd")
        << QStringLiteral("DELETE FROM Journaal WHERE Regelnummer = 2; INSERT INTO Journaal (Dagboek, Periode, Boekingsdatum, "
                          "Regelnummer, SoortBoeking, GrbDebCre, DebetCredit, Omschrijving, KodeVerwerkt) VALUES (6, 1, "
                          "'2024-01-31', 4, 'G', 2000, 'D', 'ander', '')")
        << QStringLiteral("1:een,3:drie,4:ander,5:nieuw");
}

// Another workstation deletes line 2 of the open batch (and adds one of its own); the
// user types into line 2, is told it is gone, and adds a line: the new line takes a
// number no line of the batch has.
void TestJournaalBatch::nieuweRegelNaAndereWerkplek()
{
    QFETCH(QString, ander);
    QFETCH(QString, regels);
    Omgeving o;
    o.batch->openen(6, 1, jan31);
    for (const char *t : {"een", "twee", "drie"})
        QVERIFY(o.regel({{"GrbDebCre", "2000"}, {"Omschrijving", QLatin1String(t)}}));
    Verbinding tweede(QStringLiteral("ander"), Verbinding::Inhoud::Boekhouding);
    tweede.open(o.fx.bestand());
    for (const QString &sql : ander.split(QStringLiteral("; ")))
        tweede.voerUit(sql);
    // The batch still shows line 2.
    QVERIFY(o.batch->regels().gaNaar(1));
    QCOMPARE(o.batch->regel().Regelnummer, 2);
    QVERIFY(!o.batch->wijzigen(QStringLiteral("Omschrijving")));
    QCOMPARE(o.script.meldingen(), QStringList{QStringLiteral("Regel 2 is intussen door een andere werkplek verwijderd.")});
    QVERIFY(o.regel({{"GrbDebCre", "2000"}, {"Omschrijving", "nieuw"}}));
    QStringList opgeslagen;
    QSqlQuery q = o.fx.db().voerUit(QStringLiteral("SELECT Regelnummer, Omschrijving FROM Journaal ORDER BY Regelnummer"));
    while (q.next())
        opgeslagen << q.value(0).toString() + u':' + q.value(1).toString();
    QCOMPARE(opgeslagen.join(u','), regels);
}

namespace {

// Another workstation on the same batch: the program's own entry in a process of its
// own, which does `wat` at the line with description `aanRegel` and ends.
bool collegaDoet(const QString &bestand, const QString &wat, const QString &aanRegel)
{
    const std::unique_ptr<QProcess> kind(KindStarten(QStringLiteral("collega"), {bestand, wat, aanRegel}));
    const bool klaar = WachtOpRegel(*kind, QStringLiteral("KLAAR")) == u"KLAAR";
    return kind->waitForFinished(60000) && klaar && kind->exitCode() == 0;
}

// What the grid shows: each row's line number and description.
QStringList getoond(Tabel &t)
{
    QStringList rijen;
    for (int r = 0; r < t.rowCount(); ++r)
        rijen << t.index(r, t.veldIndex(QStringLiteral("Regelnummer"))).data().toString() + u':'
                + t.index(r, t.veldIndex(QStringLiteral("Omschrijving"))).data().toString();
    return rijen;
}

} // namespace

void TestJournaalBatch::regelNaHernummeringDoorAndereWerkplek_data()
{
    QTest::addColumn<QString>("ander");      // what the colleague does: deletes a line (Ctrl+Del) or inserts one (F5)
    QTest::addColumn<QString>("aanRegel");   // ... at the line with this description
    QTest::addColumn<QString>("wat");        // what the user then does, at the lines shown as "drie", "vier" and "zes"
    QTest::addColumn<QStringList>("regels"); // the batch afterwards
    QTest::addColumn<QStringList>("meldingen");
    const QStringList geen;
    const QString verwijderen = QStringLiteral("verwijderen");
    const QString invoegen = QStringLiteral("invoegen");
    for (const char *wat : {"wijzigen", "raster"}) {
        QTest::addRow("regel 2 verwijderd, %s", wat)
            << verwijderen << QStringLiteral("twee") << QString::fromLatin1(wat)
            << QStringList{"1:een", "2:drie!", "3:vier!", "4:vijf", "5:zes!"} << geen;
        QTest::addRow("regel ingevoegd voor regel 2, %s", wat)
            << invoegen << QStringLiteral("twee") << QString::fromLatin1(wat)
            << QStringList{"1:een", "2:twee", "3:twee", "4:drie!", "5:vier!", "6:vijf", "7:zes!"} << geen;
    }
    QTest::newRow("regel 2 verwijderd, verwijderen")
        << verwijderen << QStringLiteral("twee") << verwijderen << QStringList{"1:een", "2:drie", "3:vijf", "4:zes"} << geen;
    QTest::newRow("regel ingevoegd voor regel 2, verwijderen")
        << invoegen << QStringLiteral("twee") << verwijderen << QStringList{"1:een", "2:twee", "3:twee", "4:drie", "5:vijf", "6:zes"}
        << geen;
    QTest::newRow("regel 2 verwijderd, invoegen")
        << verwijderen << QStringLiteral("twee") << invoegen << QStringList{"1:een", "2:drie", "3:vier", "4:vier", "5:vijf", "6:zes"}
        << geen;
    QTest::newRow("regel ingevoegd voor regel 2, invoegen")
        << invoegen << QStringLiteral("twee") << invoegen
        << QStringList{"1:een", "2:twee", "3:twee", "4:drie", "5:vier", "6:vier", "7:vijf", "8:zes"} << geen;
    // The colleague acts the moment the user's F5 has stored its new line; the user then
    // types into the line the cursor stands on, the new one.
    const QString naF5 = QStringLiteral("invoegen en typen");
    QTest::newRow("regel 2 verwijderd na de F5, typen")
        << verwijderen << QStringLiteral("twee") << naF5 << QStringList{"1:een", "2:drie", "3:nieuw", "4:vier", "5:vijf", "6:zes"}
        << geen;
    QTest::newRow("regel ingevoegd voor regel 2 na de F5, typen")
        << invoegen << QStringLiteral("twee") << naF5
        << QStringList{"1:een", "2:twee", "3:twee", "4:drie", "5:nieuw", "6:vier", "7:vijf", "8:zes"} << geen;
    QTest::newRow("regel 2 verwijderd na de F5 op een tweede verbinding, typen")
        << QStringLiteral("DELETE FROM Journaal WHERE Regelnummer = 2; UPDATE Journaal SET Regelnummer = Regelnummer - 1 "
                          "WHERE Regelnummer > 2")
        << QString() << naF5 + QStringLiteral(", verbinding") << QStringList{"1:een", "2:drie", "3:nieuw", "4:vier", "5:vijf", "6:zes"}
        << geen;
    // A line the colleague changed after the grid showed it is not deleted: it shows as
    // it now stands, the user is told and deletes it again if meant.
    const QStringList vierGewijzigd{QStringLiteral("Regel 4 is intussen door een andere werkplek gewijzigd en is niet verwijderd. "
                                                   "De gegevens worden getoond zoals ze nu zijn opgeslagen.")};
    QTest::newRow("de regel zelf gewijzigd, verwijderen")
        << QStringLiteral("wijzigen") << QStringLiteral("vier") << verwijderen
        << QStringList{"1:een", "2:twee", "3:drie", "4:VIER", "5:vijf", "6:zes"} << vierGewijzigd;
    QTest::newRow("de regel zelf gewijzigd, nogmaals verwijderen")
        << QStringLiteral("wijzigen") << QStringLiteral("vier") << QStringLiteral("nogmaals verwijderen")
        << QStringList{"1:een", "2:twee", "3:drie", "4:vijf", "5:zes"} << vierGewijzigd;
    // A line the colleague really deleted is told gone, whatever the renumbering did.
    const QString vierWeg = QStringLiteral("Regel 4 is intussen door een andere werkplek verwijderd.");
    QTest::newRow("de regel zelf verwijderd, wijzigen")
        << verwijderen << QStringLiteral("vier") << QStringLiteral("wijzigen") << QStringList{"1:een", "2:twee", "3:drie!", "4:vijf", "5:zes!"}
        << QStringList{vierWeg};
    QTest::newRow("de regel zelf verwijderd, verwijderen")
        << verwijderen << QStringLiteral("vier") << verwijderen << QStringList{"1:een", "2:twee", "3:drie", "4:vijf", "5:zes"}
        << QStringList{vierWeg};
    // The last line deleted and a new one added: SQLite gives the new line the rowid of
    // the old one, and the program its number.
    QTest::newRow("de laatste verwijderd en een toegevoegd, wijzigen")
        << QStringLiteral("vervangen") << QStringLiteral("zes") << QStringLiteral("wijzigen")
        << QStringList{"1:een", "2:twee", "3:drie!", "4:vier!", "5:vijf", "6:nieuw"}
        << QStringList{QStringLiteral("Regel 6 is intussen door een andere werkplek verwijderd.")};
}

// Day book 6 holds lines "een" .. "zes" numbered 1..6; the user's grid shows them so.
// A colleague deletes a line or inserts one (F5), and the program renumbers the lines
// after it. The user then types into the lines shown as "drie", "vier" and "zes" (each
// stored before the next), deletes "vier" (Ctrl+Del) or inserts a line before it (F5):
// each reaches the line meant, under its new number, nothing is told, and the grid
// shows the batch as it is. A line the colleague deleted is told gone, and never
// mistaken for the line that took its rowid. Where the colleague acts right after the
// user's F5 stored its line, what the user types next reaches that new line, never
// the stored line that took its number. A line the colleague changed is deleted only
// once the user has seen it as it now stands.
void TestJournaalBatch::regelNaHernummeringDoorAndereWerkplek()
{
    QFETCH(QString, ander);
    QFETCH(QString, aanRegel);
    QFETCH(QString, wat);
    QFETCH(QStringList, regels);
    QFETCH(QStringList, meldingen);
    Omgeving o;
    o.batch->openen(6, 1, jan31);
    for (const char *t : {"een", "twee", "drie", "vier", "vijf", "zes"})
        QVERIFY(o.regel({{"GrbDebCre", "2000"}, {"Omschrijving", QLatin1String(t)}}));
    Tabel &t = o.batch->regels();
    QCOMPARE(getoond(t), (QStringList{"1:een", "2:twee", "3:drie", "4:vier", "5:vijf", "6:zes"}));
    const bool naF5 = wat.startsWith(u"invoegen en typen");
    if (!naF5)
        QVERIFY(collegaDoet(o.fx.bestand(), ander, aanRegel));
    o.script.wis();
    // The grid still shows the lines as they were; the user goes to them as shown.
    const auto naar = [&t](const QString &omschrijving) {
        for (int r = 0; r < t.rowCount(); ++r) {
            if (t.index(r, t.veldIndex(QStringLiteral("Omschrijving"))).data().toString() == omschrijving)
                return t.gaNaar(r);
        }
        return false;
    };
    if (naF5) {
        QVERIFY(naar(QStringLiteral("vier")));
        // The colleague acts once the F5's write lock is let go: at the first reading of
        // the rows after it, or else right after the F5 returns.
        bool gedaan = false;
        bool gelukt = false;
        const auto collega = [&] {
            if (std::exchange(gedaan, true))
                return;
            if (wat.endsWith(u"verbinding")) {
                Verbinding tweede(QStringLiteral("collega"), Verbinding::Inhoud::Boekhouding);
                tweede.open(o.fx.bestand());
                for (const QString &sql : ander.split(QStringLiteral("; ")))
                    tweede.voerUit(sql);
                gelukt = true;
            } else {
                gelukt = collegaDoet(o.fx.bestand(), ander, aanRegel);
            }
        };
        const QMetaObject::Connection naCommit = connect(&t, &QAbstractItemModel::modelAboutToBeReset, this, [&] {
            if (sqlite3_get_autocommit(SqliteHandvat(o.fx.db().db())) != 0)
                collega();
        });
        QVERIFY(o.batch->regelInvoegen());
        disconnect(naCommit);
        getoond(t); // the grid paints the batch with its new line
        collega();
        QVERIFY(gelukt);
        QVERIFY(o.batch->wijzigen(QStringLiteral("Omschrijving")));
        QVERIFY(o.batch->zetTekst(QStringLiteral("Omschrijving"), QStringLiteral("nieuw")));
        QVERIFY(o.batch->opslaan());
    } else if (wat.endsWith(u"verwijderen") || wat == u"invoegen") {
        QVERIFY(naar(QStringLiteral("vier")));
        if (wat == u"verwijderen") {
            o.batch->verwijderen(); // refused when the line changed
        } else if (wat == u"nogmaals verwijderen") {
            QVERIFY(!o.batch->verwijderen());
            QVERIFY(o.batch->verwijderen());
        } else {
            QVERIFY(o.batch->regelInvoegen());
        }
    } else {
        for (const char *regel : {"drie", "vier", "zes"}) {
            const QString omschrijving = QLatin1String(regel);
            if (!naar(omschrijving))
                continue; // told gone before, and left the grid
            const QString nieuw = omschrijving + u'!';
            if (wat == u"raster") {
                if (!t.setData(t.index(t.rij(), t.veldIndex(QStringLiteral("Omschrijving"))), nieuw))
                    continue;
            } else {
                if (!o.batch->wijzigen(QStringLiteral("Omschrijving")))
                    continue;
                QVERIFY(o.batch->zetTekst(QStringLiteral("Omschrijving"), nieuw));
            }
            QVERIFY(o.batch->opslaan());
            QCOMPARE(o.batch->regel().Omschrijving, nieuw);
        }
    }
    QCOMPARE(o.script.meldingen(), meldingen);
    QCOMPARE(o.omschrijvingen(), regels);
    // Once the command has ended the grid shows the batch as it is (a line the
    // colleague added where none was renumbered shows at the next refresh, as any line
    // another workstation adds).
    if (ander != u"vervangen")
        QTRY_COMPARE(getoond(t), regels);
}

void TestJournaalBatch::verwijderenEnHernummerenZijnEenEenheid_data()
{
    QTest::addColumn<QString>("moment"); // where the program is killed while it deletes line 2
    QTest::addColumn<QStringList>("regels");
    // Inside the delete's transaction, the line deleted and the others not yet renumbered.
    QTest::newRow("voor het hernummeren") << QStringLiteral("binnen") << QStringList{"1:een", "2:twee", "3:drie", "4:vier"};
    // As the line leaves the grid.
    QTest::newRow("regel uit het raster") << QStringLiteral("weg") << QStringList{"1:een", "2:drie", "3:vier"};
}

// The program deletes line 2 of four and is killed (kill -9) halfway: the batch is as
// before, or without the line and numbered 1..3; never a gap that F5 would trip over.
void TestJournaalBatch::verwijderenEnHernummerenZijnEenEenheid()
{
    QFETCH(QString, moment);
    QFETCH(QStringList, regels);
    Omgeving o;
    o.batch->openen(6, 1, jan31);
    for (const char *t : {"een", "twee", "drie", "vier"})
        QVERIFY(o.regel({{"GrbDebCre", "2000"}, {"Omschrijving", QLatin1String(t)}}));
    o.batch->sluiten();
    const std::unique_ptr<QProcess> kind(KindStarten(QStringLiteral("verwijderaar"), {o.fx.bestand(), moment}));
    QCOMPARE(WachtOpRegel(*kind, moment), moment);
    kind->kill();
    QVERIFY(kind->waitForFinished(60000));
    QCOMPARE(o.omschrijvingen(), regels);
}

void TestJournaalBatch::verwerkteRegels()
{
    Omgeving o;
    for (const JournaalRegel &r : {lijn(6, 1, jan31, 1, "G", 2000, 0, "1", "D", "een", "Z"),
                                   lijn(6, 1, jan31, 2, "G", 2000, 0, "1", "D", "twee", "P"),
                                   lijn(6, 1, jan31, 3, "G", 2000, 0, "1", "D", "drie", "X"),
                                   lijn(6, 1, jan31, 4, "G", 2000, 0, "1", "D", "vier"),
                                   lijn(6, 1, jan31, 5, "G", 2000, 0, "1", "D", "vijf")})
        o.fx.voegToe(QStringLiteral("Journaal"), r.naarOpslag());
    o.batch->openen(6, 1, jan31);
    o.batch->regels().first();
    QVERIFY(!o.batch->wijzigen());
    QVERIFY(!o.batch->verwijderen());
    QCOMPARE(o.script.meldingen(),
             (QStringList{QStringLiteral("Deze regel is reeds verwerkt en kan dus niet gewijzigd worden"),
                          QStringLiteral("Deze regel is reeds (gedeeltelijk) verwerkt en mag dus niet verwijderd worden")}));
    o.script.wis();
    // Any other code: may be changed, not deleted.
    QVERIFY(o.batch->regels().locate(QStringLiteral("Regelnummer"), 3));
    QVERIFY(!o.batch->verwijderen());
    QVERIFY(o.batch->wijzigen());
    QVERIFY(!o.batch->status().NieuweRegel);
    o.typ({{"Omschrijving", "DRIE"}});
    QVERIFY(o.batch->opslaan());
    // Deleting line 4 renumbers the open lines after the processed ones.
    QVERIFY(o.batch->regels().locate(QStringLiteral("Regelnummer"), 4));
    QVERIFY(o.batch->verwijderen());
    QCOMPARE(o.omschrijvingen(), (QStringList{"1:een", "2:twee", "3:DRIE", "4:vijf"}));
}

void TestJournaalBatch::regelIntussenVerwerkt_data()
{
    QTest::addColumn<QString>("wat"); // what the user does to line 3: types into a field, or deletes it
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QString>("melding");
    const QString wijzigen = QStringLiteral("Deze regel is reeds verwerkt en kan dus niet gewijzigd worden");
    QTest::newRow("bedrag") << QStringLiteral("Bedrag") << QStringLiteral("99") << wijzigen;
    QTest::newRow("omschrijving") << QStringLiteral("Omschrijving") << QStringLiteral("Zuid") << wijzigen;
    QTest::newRow("verwijderen") << QString() << QString()
                                 << QStringLiteral("Deze regel is reeds (gedeeltelijk) verwerkt en mag dus niet verwijderd worden");
}

// The batch of day book 6 holds three lines 8000 C 10,00. The user types into line 3
// (the line is being edited), or has it current to delete; meanwhile another
// workstation posts the batch. Storing the change, or deleting the line, is refused by
// the line as the file holds it: the journal keeps what the ledger holds, the user is
// told, and the line shows as it stands.
void TestJournaalBatch::regelIntussenVerwerkt()
{
    QFETCH(QString, wat);
    QFETCH(QString, tekst);
    QFETCH(QString, melding);
    Omgeving o;
    // The control accounts the posting run asks for.
    QStringList rekeningen{QStringLiteral("GrootboekVerschillen"), QStringLiteral("GrootboekKapitaal"),
                           QStringLiteral("GrootboekDebiteurAfboeking"), QStringLiteral("GrootboekCrediteurAfboeking")};
    for (int i = 1; i <= 10; ++i)
        rekeningen << QStringLiteral("GrootboekBTW%1").arg(i, 2, 10, QLatin1Char('0'));
    o.fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET %1 = 2000").arg(rekeningen.join(QStringLiteral(" = 2000, "))));
    for (int n = 1; n <= 3; ++n)
        o.fx.voegToe(QStringLiteral("Journaal"), lijn(6, 1, jan31, n, "G", 8000, 2000, "10.00", "C", "Omzet").naarOpslag());
    o.batch->openen(6, 1, jan31);
    Tabel &regels = o.batch->regels();
    QVERIFY(regels.gaNaar(2));
    QCOMPARE(o.batch->regel().Regelnummer, 3);
    if (!wat.isEmpty()) {
        QVERIFY(o.batch->wijzigen(wat));
        QVERIFY(o.batch->zetTekst(wat, tekst));
    }
    {
        Verbinding tweede(QStringLiteral("ander"), Verbinding::Inhoud::Boekhouding);
        tweede.open(o.fx.bestand());
        Journaalverwerking verwerking(tweede);
        QCOMPARE(verwerking.verwerk(6, 1, jan31), Journaalverwerking::Uitkomst::Verwerkt);
    }
    o.script.wis();
    QVERIFY(wat.isEmpty() ? !o.batch->verwijderen() : !o.batch->opslaan());
    QCOMPARE(o.script.meldingen(), QStringList{melding});
    QVERIFY(!regels.isBewerkend());
    const QList<JournaalRegel> opgeslagen = o.batch->alleRegels();
    QCOMPARE(opgeslagen.size(), 3);
    QCOMPARE(opgeslagen[2].Bedrag, bedragVan("10.00"));
    QCOMPARE(opgeslagen[2].Omschrijving, QStringLiteral("Omzet"));
    QCOMPARE(o.fx.waarde(QStringLiteral("SELECT COUNT(*) FROM Grootboekmutatie WHERE Grootboekrekening = 8000")).toInt(), 3);
    QCOMPARE(o.batch->regel().Regelnummer, 3);
    QCOMPARE(o.batch->regel().Bedrag, bedragVan("10.00"));
    QCOMPARE(o.batch->regel().KodeVerwerkt, QStringLiteral("Z"));
}

void TestJournaalBatch::regelInvoegen()
{
    Omgeving o;
    o.batch->openen(2, 1, jan31);
    for (const char *t : {"een", "twee", "drie", "vier", "vijf"})
        QVERIFY(o.regel({{"SoortBoeking", "D"}, {"GrbDebCre", "1001"}, {"Referentienummer", "4711"}, {"Bedrag", "10"},
                         {"DebetCredit", "C"}, {"Omschrijving", QLatin1String(t)}}));
    QVERIFY(o.batch->regels().locate(QStringLiteral("Regelnummer"), 3));
    QVERIFY(o.batch->regelInvoegen());
    QCOMPARE(o.omschrijvingen(), (QStringList{"1:een", "2:twee", "3:drie", "4:drie", "5:vier", "6:vijf"}));
    const JournaalRegel nieuw = o.batch->regel();
    QCOMPARE(nieuw.Regelnummer, qint64(3));
    QCOMPARE(nieuw.Bedrag, Currency());
    QCOMPARE(nieuw.Referentienummer, qint64(0)); // not a "G" line
    QCOMPARE(nieuw.SoortBoeking, QStringLiteral("D"));
    QCOMPARE(nieuw.GrbDebCre, qint64(1001));
    QCOMPARE(nieuw.Tegenrekening, qint64(1100));
    QCOMPARE(nieuw.DebetCredit, QStringLiteral("C"));
    QCOMPARE(o.batch->alleRegels().at(3).Bedrag, Currency::fromUnits(10));
    QVERIFY(!o.batch->status().RegelInvoegenBezig);
    QCOMPARE(o.script.teksten(), QStringList());

    // A "G" line keeps its reference.
    o.batch->wijzigen();
    o.typ({{"SoortBoeking", "G"}, {"GrbDebCre", "2000"}, {"Referentienummer", "12"}, {"Omschrijving", "g"}});
    QVERIFY(o.batch->opslaan());
    QVERIFY(o.batch->regelInvoegen());
    QCOMPARE(o.batch->regel().Referentienummer, qint64(12));
    QCOMPARE(o.batch->alleRegels().size(), 7);
}

void TestJournaalBatch::regelInvoegenVoorVerwerkteRegel()
{
    Omgeving o;
    for (const JournaalRegel &r : {lijn(6, 1, jan31, 1, "G", 2000, 0, "1", "D", "een"),
                                   lijn(6, 1, jan31, 2, "G", 2000, 0, "1", "D", "twee"),
                                   lijn(6, 1, jan31, 3, "G", 2000, 0, "1", "D", "drie", "Z")})
        o.fx.voegToe(QStringLiteral("Journaal"), r.naarOpslag());
    o.batch->openen(6, 1, jan31);
    QVERIFY(o.batch->regels().locate(QStringLiteral("Regelnummer"), 2));
    QVERIFY(!o.batch->regelInvoegen());
    QCOMPARE(o.script.meldingen(), QStringList{QStringLiteral("Deze regel is reeds verwerkt en kan dus niet gewijzigd worden")});
    QCOMPARE(o.omschrijvingen(), (QStringList{"1:een", "2:twee", "3:drie"}));
}

// Cash with Beginbalans 1.000,00 and 200,00 posted in periods 1 to 3; an unposted
// "D" line of 50,00 in an earlier batch of period 2.
// Another workstation posts line 3 while the user inserts a line before line 2: it
// holds its write lock until the insert has waited for it. The posted line is found
// under the lock that would move it: refused, nothing moves.
void TestJournaalBatch::regelInvoegenTerwijlVerwerkt()
{
    Omgeving o;
    for (const JournaalRegel &r : {lijn(6, 1, jan31, 1, "G", 2000, 0, "1", "D", "een"),
                                   lijn(6, 1, jan31, 2, "G", 2000, 0, "1", "D", "twee"),
                                   lijn(6, 1, jan31, 3, "G", 2000, 0, "1", "D", "drie")})
        o.fx.voegToe(QStringLiteral("Journaal"), r.naarOpslag());
    o.fx.db().setWachttijd(60000);
    o.batch->openen(6, 1, jan31);
    QVERIFY(o.batch->regels().locate(QStringLiteral("Regelnummer"), 2));
    WerkplekProces ander(o.fx.bestand(), WerkplekProces::Slot::Schrijven,
                         {QStringLiteral("UPDATE Journaal SET KodeVerwerkt = 'Z' WHERE Regelnummer = 3")});
    QVERIFY(ander.bezet());
    Paskijker kijker([&ander](int pas) {
        if (pas == 3)
            ander.loslaten();
    });
    QVERIFY(!o.batch->regelInvoegen());
    QVERIFY(ander.wachtTotLos());
    QVERIFY(kijker.passen() >= 3);
    QCOMPARE(o.script.meldingen(), QStringList{QStringLiteral("Deze regel is reeds verwerkt en kan dus niet gewijzigd worden")});
    QCOMPARE(o.omschrijvingen(), (QStringList{"1:een", "2:twee", "3:drie"}));
}

void TestJournaalBatch::saldoKas()
{
    Omgeving o([](JournaalOpzet &z) {
        z.beginbalans.insert(1000, Currency::fromUnits(1000));
        z.mutatie.insert({1000, 1}, Currency::fromUnits(50));
        z.mutatie.insert({1000, 3}, Currency::fromUnits(150));
        z.mutatie.insert({1000, 4}, Currency::fromUnits(999)); // after the batch's period
        z.journaal << lijn(1, 2, QDate(2024, 2, 15), 1, "G", 2000, 1000, "50", "D")
                   << lijn(1, 3, QDate(2024, 3, 31), 1, "G", 2000, 1000, "5", "D", "verwerkt", "Z")
                   << lijn(1, 2, QDate(2024, 2, 20), 1, "G", 2000, 1000, "7", "C", "verwerkt", "P");
    });
    o.batch->openen(1, 3, QDate(2024, 3, 31));
    QCOMPARE(o.batch->saldoTekst(), QStringLiteral("Saldo:     1.150,00 *"));
    // The processed line of this batch is in the ledger already: before the batch 1.155,00.
    QCOMPARE(o.batch->saldi().JournaalBeginsaldo.toPlain(), QStringLiteral("1155.00"));

    QVERIFY(o.regel({{"GrbDebCre", "8000"}, {"Bedrag", "121"}, {"DebetCredit", "C"}}));
    QCOMPARE(o.batch->saldi().JournaalSaldo.toPlain(), QStringLiteral("1271.00"));
    QVERIFY(o.batch->wijzigen());
    o.typ({{"Bedrag", "21"}, {"DebetCredit", "D"}});
    QVERIFY(o.batch->opslaan());
    QCOMPARE(o.batch->saldi().JournaalSaldo.toPlain(), QStringLiteral("1129.00"));
    QVERIFY(o.batch->verwijderen());
    QCOMPARE(o.batch->saldi().JournaalSaldo.toPlain(), QStringLiteral("1150.00"));
    QVERIFY(!o.batch->saldoRood());
}

void TestJournaalBatch::saldoMemoriaal()
{
    Omgeving o;
    o.batch->openen(6, 1, jan31);
    QCOMPARE(o.batch->saldoTekst(), QStringLiteral("Saldo:         0,00"));
    QVERIFY(o.regel({{"GrbDebCre", "2000"}, {"Bedrag", "100"}, {"DebetCredit", "D"}}));
    QCOMPARE(o.batch->saldi().JournaalSaldo.toPlain(), QStringLiteral("-100.00"));
    QVERIFY(o.regel({{"DebetCredit", "C"}}));
    QCOMPARE(o.batch->saldi().JournaalSaldo.toPlain(), QStringLiteral("0.00"));
    // A line with its own contra account balances itself.
    QVERIFY(o.regel({{"Tegenrekening", "8000"}, {"Bedrag", "55"}}));
    QCOMPARE(o.batch->saldi().JournaalSaldo.toPlain(), QStringLiteral("0.00"));
}

void TestJournaalBatch::saldoRood()
{
    for (int dagboek : {1, 2}) {
        Omgeving o;
        o.batch->openen(dagboek, 1, jan31);
        QVERIFY(o.regel({{"GrbDebCre", "2000"}, {"Bedrag", "10"}, {"DebetCredit", "D"}}));
        QCOMPARE(o.batch->saldi().JournaalSaldo.toPlain(), QStringLiteral("-10.00"));
        QCOMPARE(o.batch->saldoRood(), dagboek == 1);
    }
}

void TestJournaalBatch::afboekenBijBetaling()
{
    Omgeving o;
    o.batch->openen(2, 1, jan31);
    o.script.antwoorden({true});
    QVERIFY(o.regel({{"SoortBoeking", "D"}, {"GrbDebCre", "1001"}, {"Referentienummer", "4711"}, {"Bedrag", "99,98"},
                     {"DebetCredit", "C"}}));
    QCOMPARE(o.script.vragen(), QStringList{QStringLiteral("Restant bedrag ad 0,02 afboeken ?")});
    QCOMPARE(o.batch->alleRegels().first().Afboeking, Currency::fromCents(2));
    // Asked again when the line is changed; "Nee" clears the write-off.
    o.script.antwoorden({false});
    QVERIFY(o.batch->wijzigen());
    o.typ({{"Omschrijving", "betaling"}});
    QVERIFY(o.batch->opslaan());
    QCOMPARE(o.script.vragen().size(), 2);
    QCOMPARE(o.batch->alleRegels().first().Afboeking, Currency());
}

void TestJournaalBatch::factuurnummersVerkoopEnInkoop()
{
    Omgeving o;
    o.batch->openen(3, 1, jan31);
    QVERIFY(o.regel({{"GrbDebCre", "1002"}, {"Tegenrekening", "8000"}, {"Referentienummer", "5000"}, {"Bedrag", "121"}}));
    // Changing the stored line itself keeps its number.
    QVERIFY(o.batch->wijzigen());
    o.typ({{"Omschrijving", "gewijzigd"}});
    QVERIFY(o.batch->opslaan());
    o.batch->sluiten();

    // Another sales batch with the same new invoice number.
    o.batch->openen(3, 1, QDate(2024, 1, 15));
    QVERIFY(o.batch->nieuweRegel());
    o.typ({{"GrbDebCre", "1001"}, {"Tegenrekening", "8000"}, {"Referentienummer", "5000"}, {"Bedrag", "10"}});
    QVERIFY(!o.batch->opslaan());
    QCOMPARE(o.script.meldingen().last(), QStringLiteral("Factuur reeds onverwerkt aanwezig: dagboek 3; "));
    QCOMPARE(o.batch->foutKolom(), JournaalKolom::Referentienr);
    o.typ({{"Referentienummer", "4711"}});
    QVERIFY(!o.batch->opslaan());
    QCOMPARE(o.script.meldingen().last(), QStringLiteral("Factuur reeds aanwezig; "));
    o.fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET SupplementFacturen = 1"));
    QVERIFY(o.batch->opslaan());
    o.batch->sluiten();

    // Purchase book: the creditor's invoice number must be new too; in a bank book it must exist.
    o.batch->openen(4, 1, jan31);
    QVERIFY(o.batch->nieuweRegel());
    o.typ({{"GrbDebCre", "2001"}, {"Tegenrekening", "4600"}, {"Referentienummer", "99000001"}, {"Bedrag", "10"}});
    QVERIFY(!o.batch->opslaan());
    QCOMPARE(o.script.meldingen().last(), QStringLiteral("Factuurnummer niet toegestaan; "));
    o.batch->sluiten();
    o.batch->openen(2, 1, jan31);
    QVERIFY(o.batch->nieuweRegel());
    o.typ({{"SoortBoeking", "C"}, {"GrbDebCre", "2002"}, {"Referentienummer", "9001"}, {"Bedrag", "10"}});
    QVERIFY(!o.batch->opslaan());
    QCOMPARE(o.script.meldingen().last(), QStringLiteral("Factuur niet aanwezig; Factuur hoort bij crediteur 2001; "));
}

// The amounts as they will be posted: a batch whose lines differ by 0,001 as typed
// is 0,01 out of balance once each line is cut to cents.
void TestJournaalBatch::onbalansZoalsGeboekt()
{
    Dagboekgegevens memoriaal;
    memoriaal.Soort = 6;
    const QDate d = jan31;
    QList<JournaalRegel> regels{lijn(6, 1, d, 1, "G", 2000, 0, "10.010", "D"), lijn(6, 1, d, 2, "G", 8000, 0, "10.009", "C")};
    QCOMPARE(JournaalOnbalans(regels, memoriaal).toPlain(), QStringLiteral("0.01"));
    regels << lijn(6, 1, d, 3, "G", 8000, 0, "0.01", "C");
    QCOMPARE(JournaalOnbalans(regels, memoriaal), Currency());
    regels << lijn(6, 1, d, 4, "G", 8000, 2000, "5", "C") << lijn(6, 1, d, 5, "G", 8000, 0, "5", "C", "", "Z");
    QCOMPARE(JournaalOnbalans(regels, memoriaal), Currency());

    Dagboekgegevens usd;
    usd.VreemdeValuta = true;
    usd.VreemdeValutaKoers = 1.5;
    QCOMPARE(NationaalBedrag(bedragVan("10.01"), usd).toPlain(), QStringLiteral("15.01"));
    QCOMPARE(NationaalBedrag(bedragVan("10.019"), usd).toPlain(), QStringLiteral("15.01"));
    usd.VreemdeValutaKoers = 0.0;
    QCOMPARE(NationaalBedrag(bedragVan("10.019"), usd).toPlain(), QStringLiteral("10.01"));
}

// Text typed into a cell through the model takes the entry's conversions and the
// protection of processed lines.
void TestJournaalBatch::invoerViaHetModel()
{
    Omgeving o;
    for (const JournaalRegel &r : {lijn(1, 1, jan31, 1, "G", 2000, 1000, "1", "D", "een", "Z"),
                                   lijn(1, 1, jan31, 2, "G", 2000, 1000, "1", "D", "twee")})
        o.fx.voegToe(QStringLiteral("Journaal"), r.naarOpslag());
    o.batch->openen(1, 1, jan31);
    Tabel &model = o.batch->regels();
    const auto cel = [&](int rij, const char *veld) { return model.index(rij, model.veldIndex(QLatin1String(veld))); };
    QVERIFY(!(model.flags(cel(0, "Regelnummer")) & Qt::ItemIsEditable));
    QVERIFY(!(model.flags(cel(0, "KodeVerwerkt")) & Qt::ItemIsEditable));
    QVERIFY(!(model.flags(cel(0, "Tegenrekening")) & Qt::ItemIsEditable)); // fixed contra account
    QVERIFY(model.flags(cel(0, "Bedrag")) & Qt::ItemIsEditable);

    QVERIFY(!model.setData(cel(0, "Omschrijving"), QStringLiteral("anders")));
    QCOMPARE(o.script.meldingen(), QStringList{QStringLiteral("Deze regel is reeds verwerkt en kan dus niet gewijzigd worden")});
    QVERIFY(!model.isBewerkend());

    // Text the amount cannot hold is refused as every cell refuses it; the line keeps its amount.
    QVERIFY_THROWS_EXCEPTION(EDBEditError, model.setData(cel(1, "Bedrag"), QStringLiteral("x")));
    QCOMPARE(model.staat(), Dataset::Staat::Wijzigen);
    QCOMPARE(o.batch->regel().Bedrag, bedragVan("1"));
    QVERIFY(model.setData(cel(1, "Bedrag"), QStringLiteral("12,345")));
    QVERIFY(o.batch->opslaan());
    QCOMPARE(o.batch->alleRegels().last().Bedrag, bedragVan("12.34"));
    QCOMPARE(o.batch->saldi().JournaalSaldo.toPlain(), QStringLiteral("-12.34"));
}

void TestJournaalBatch::kolommenVerkoop()
{
    Omgeving o;
    o.batch->openen(3, 1, jan31);
    QVERIFY(o.batch->nieuweRegel());
    o.typ({{"SoortBoeking", "c"}});
    QVERIFY(!o.batch->kolomVerlaten(JournaalKolom::Srt));
    QCOMPARE(o.script.meldingen(), QStringList{QStringLiteral("Soort boeking niet toegestaan")});
    o.typ({{"SoortBoeking", "d"}});
    QVERIFY(o.batch->kolomVerlaten(JournaalKolom::Srt));
    QCOMPARE(o.batch->regel().SoortBoeking, QStringLiteral("D"));
    o.typ({{"GrbDebCre", "1001"}});
    QVERIFY(o.batch->kolomVerlaten(JournaalKolom::Nummer));
    QCOMPARE(o.batch->regel().Tegenrekening, qint64(8000));
    QCOMPARE(o.batch->regel().BTWKodeTegenrekening, 1);
    QVERIFY(o.batch->kolomBinnengaan(JournaalKolom::Kostenpl, JournaalKolom::Nummer));
    QVERIFY(!o.batch->kolomBinnengaan(JournaalKolom::Tegenr, JournaalKolom::Kostenpl));
    o.typ({{"Referentienummer", "4711"}});
    o.batch->kolomBinnengaan(JournaalKolom::Referentienr, JournaalKolom::Tegenr);
    QCOMPARE(o.batch->regel().Referentienummer, qint64(4712));
    o.typ({{"Bedrag", "-5"}});
    QVERIFY(!o.batch->kolomVerlaten(JournaalKolom::Bedrag));
    o.typ({{"Bedrag", "121"}, {"DebetCredit", "0"}});
    QVERIFY(o.batch->kolomVerlaten(JournaalKolom::DC));
    QCOMPARE(o.batch->regel().DebetCredit, QStringLiteral("D"));
    QVERIFY(o.batch->opslaan());
    QCOMPARE(o.batch->alleRegels().first().BTWBedragTegenrekening, Currency::fromUnits(21));
}

void TestJournaalBatch::kolommenBank()
{
    Omgeving o;
    o.batch->openen(2, 1, jan31);
    QVERIFY(o.batch->nieuweRegel());
    o.typ({{"SoortBoeking", "D"}, {"GrbDebCre", "1001"}, {"Referentienummer", "4711"}});
    QVERIFY(o.batch->kolomBinnengaan(JournaalKolom::Tegenr, JournaalKolom::Kostenpl));
    QVERIFY(o.batch->kolomVerlaten(JournaalKolom::Referentienr));
    QCOMPARE(o.batch->regel().Bedrag, Currency::fromUnits(100));
    QCOMPARE(o.batch->regel().DebetCredit, QStringLiteral("C"));
    QVERIFY(o.batch->opslaan());
    // A stored line that is changed gets no amount proposal any more.
    QVERIFY(o.batch->wijzigen());
    o.typ({{"Bedrag", "1"}});
    QVERIFY(o.batch->kolomVerlaten(JournaalKolom::Referentienr));
    QCOMPARE(o.batch->regel().Bedrag, Currency::fromUnits(1));
}

namespace {

// The other workstation: closes the year of `bestand`, and halts inside its
// transaction (the write lock held, the calendar not moved yet) until a line comes
// on its input.
int jaarAfsluitenMetPauze(const QString &bestand)
{
    MeldingScript meldingen;
    DataModulesAanmaken();
    Hoofdscherm().BoekhoudingOpen = true;
    Hoofdscherm().HuidigeGebruiker = QStringLiteral("Afsluiter");
    StandJet().DAODatabaseKalvor.open(bestand);
    TabellenActiveren(true);
    struct Pauze : Voortgang {
        void toonStatus(const QString &tekst) override
        {
            if (tekst != u"Afsluiten controlebestand")
                return;
            std::puts("bezig");
            std::fflush(stdout);
            char regel[8];
            if (!std::fgets(regel, sizeof regel, stdin))
                std::exit(3);
        }
    } pauze;
    Jaarafsluiting afsluiting;
    afsluiting.voorbereiden();
    JaarafsluitingOpties opties;
    opties.beginbalansDoorboeken = false;
    const bool gelukt =
        afsluiting.controleren(opties) && afsluiting.uitvoeren(opties, &pauze) == Jaarafsluiting::Uitkomst::Afgesloten;
    std::puts(gelukt ? "klaar" : qPrintable(meldingen.meldingen().join(u'|')));
    std::fflush(stdout);
    TabellenActiveren(false);
    StandJet().DAODatabaseKalvor.close();
    DataModulesOpruimen();
    return gelukt ? 0 : 1;
}

} // namespace

// Another workstation closes the year while a batch of the old year is opened here:
// the batch passed its checks on the old calendar, its write waits for the closing's
// lock, the closing commits. Checked again under the lock, the batch is not opened
// (its date would land in the new year's period) and the user is told why.
void TestJournaalBatch::jaarAfgeslotenTijdensOpenen()
{
    Omgeving o;
    MeldingScript meldingen;
    // However slow the machine, the write here waits until the closing has committed.
    o.fx.db().voerUit(QStringLiteral("PRAGMA busy_timeout = 120000"));
    const std::unique_ptr<QProcess> ander(KindStarten(QStringLiteral("afsluiter"), {o.fx.bestand()}, QProcess::SeparateChannels));
    QVERIFY(ander->waitForStarted());
    while (!ander->canReadLine() && ander->state() == QProcess::Running)
        ander->waitForReadyRead(1000);
    QCOMPARE(ander->readLine().trimmed(), QByteArray("bezig"));

    const QDate maart31(2024, 3, 31);
    QVERIFY(JournaalbestandMagOpenen(*o.opzoeken, 1, 3, maart31));
    ander->write("verder\n");
    QVERIFY(ander->waitForBytesWritten(60000));
    QVERIFY(!o.batch->openen(1, 3, maart31));
    QVERIFY(ander->waitForFinished(120000));
    QCOMPARE(ander->exitStatus(), QProcess::NormalExit);
    QCOMPARE(ander->readAll().trimmed(), QByteArray("klaar"));

    QVERIFY(!o.batch->isOpen());
    QCOMPARE(o.fx.waarde(QStringLiteral("SELECT Begindatum03 FROM Controlebestand")).toString(), QStringLiteral("2025-03-01"));
    QCOMPARE(o.fx.waarde(QStringLiteral("SELECT InGebruik FROM Dagboeken WHERE Nummer = 1")).toInt(), 0);
    QCOMPARE(meldingen.meldingen(),
             QStringList{QStringLiteral("Het journaalbestand van dagboek 1, periode 3 en boekingsdatum 31-03-2024 is niet "
                                        "geopend: de periodekalender is intussen gewijzigd, bijvoorbeeld door de jaarafsluiting "
                                        "op een andere werkplek, en de boekingsdatum valt niet meer in periode 3. Kies periode "
                                        "en boekingsdatum opnieuw.")});
}

namespace {

// The other process: deletes line 2 of the batch of day book 6 and stays, until killed,
// at `moment`: inside the delete's transaction before the lines are renumbered
// ("binnen"), or when the line leaves the grid ("weg").
int regelVerwijderenTot(const QString &bestand, const QString &moment)
{
    KindBoekhouding boek(bestand);
    KindMeldingen meldingen(false);
    JournaalOpzoekenBoekhouding opzoeken(StandJet().DAODatabaseKalvor);
    JournaalBatch batch(opzoeken, StandJet().DAODatabaseKalvor);
    if (!batch.openen(6, 1, jan31) || !batch.regels().locate(QStringLiteral("Regelnummer"), 2))
        return 2;
    const auto blijven = [&moment] {
        KindMeldt(moment);
        for (;;)
            ::pause();
    };
    Tabel &regels = batch.regels();
    if (moment == u"binnen")
        regels.binnenVerwijderen = [blijven](const Tabel &) { blijven(); };
    else
        QObject::connect(&regels, &QAbstractItemModel::rowsRemoved, blijven);
    batch.verwijderen();
    return 1;
}


// The colleague's process: deletes the line with description `aanRegel` of the batch of
// day book 6 ("verwijderen"), inserts a line before it ("invoegen"), writes its
// description in capitals ("wijzigen"), or deletes it and adds a new last line
// ("vervangen").
int collegaRegel(const QString &bestand, const QString &wat, const QString &aanRegel)
{
    KindBoekhouding boek(bestand);
    KindMeldingen meldingen(false);
    JournaalOpzoekenBoekhouding opzoeken(StandJet().DAODatabaseKalvor);
    JournaalBatch batch(opzoeken, StandJet().DAODatabaseKalvor);
    if (!batch.openen(6, 1, jan31) || !batch.regels().locate(QStringLiteral("Omschrijving"), aanRegel))
        return 2;
    bool gedaan = false;
    if (wat == u"invoegen") {
        gedaan = batch.regelInvoegen();
    } else if (wat == u"wijzigen") {
        gedaan = batch.wijzigen(QStringLiteral("Omschrijving")) && batch.zetTekst(QStringLiteral("Omschrijving"), aanRegel.toUpper())
              && batch.opslaan();
    } else {
        gedaan = batch.verwijderen();
        if (gedaan && wat == u"vervangen")
            gedaan = batch.nieuweRegel() && batch.zetTekst(QStringLiteral("GrbDebCre"), QStringLiteral("2000"))
                  && batch.zetTekst(QStringLiteral("Omschrijving"), QStringLiteral("nieuw")) && batch.opslaan();
    }
    batch.sluiten();
    KindMeldt(gedaan ? QStringLiteral("KLAAR") : QStringLiteral("MISLUKT"));
    return gedaan ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (KindGeval() == u"afsluiter")
        return jaarAfsluitenMetPauze(app.arguments().value(1));
    if (KindGeval() == u"verwijderaar")
        return regelVerwijderenTot(app.arguments().value(1), app.arguments().value(2));
    if (KindGeval() == u"collega")
        return collegaRegel(app.arguments().value(1), app.arguments().value(2), app.arguments().value(3));
    TestJournaalBatch tst;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tst, argc, argv);
}
#include "tst_journaalbatch.moc"
