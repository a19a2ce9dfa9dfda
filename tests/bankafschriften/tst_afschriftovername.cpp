// Taking statements over into a journal batch: the preselection and the questions
// of the choice, the lines written, the recognition of accounts and relations, F9,
// and a statement as one unit, also with another workstation and under kill -9.
#include "BankafschriftenOpzet.h"
#include "TweedeWerkplek.h"
#include "banking/AfschriftRegelHerkenning.h"
#include "banking/BankafschriftenOvername.h"
#include "banking/DataBankafschriften.h"
#include "common/Meldingen.h"
#include "data/DataModules.h"
#include "journal/JournaalBatch.h"
#include "journal/JournaalOpzet.h"
#include "platform/db/DirecteOpdracht.h"
#include "platform/db/NlFormaat.h"
#include "support/Foutsituaties.h"
#include "support/WerkplekProces.h"

#include <QApplication>
#include <QDir>
#include <QSqlQuery>
#include <QTest>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr qint64 EigenRekening = 417164300;
constexpr qint64 Onbekend = 9000;

Currency eur(const char *t)
{
    return *Currency::parseDutch(QString::fromLatin1(t), true);
}

QVariant n(qint64 w)
{
    return QVariant::fromValue<qlonglong>(w);
}

// The standard journal fixture with bank day book 2 (contra 1100, balance 1.000,00)
// reading statements of account 417164300 in the ABN AMRO layout; unknown lines go
// to 9000. A batch of period 3 is opened.
struct OvernameOpzet {
    MeldingScript script;
    BankafschriftenOpzet fx;
    JournaalOpzet opzet = JournaalOpzet::standaard();
    std::unique_ptr<JournaalOpzoekenBoekhouding> opzoeken;
    std::unique_ptr<JournaalBatch> batch;

    int bankcode;

    explicit OvernameOpzet(const std::function<void(JournaalOpzet &)> &aanpassen = {}, int bankcode = 3) : bankcode(bankcode)
    {
        Dagboekgegevens &bank = *opzet.dagboek(2);
        bank.Rekeningnummer = EigenRekening;
        bank.KodeBank = bankcode;
        bank.GrootboekOnbekend = Onbekend;
        opzet.rekeningen << Grootboekgegevens{Onbekend, QStringLiteral("Onbekend"), QStringLiteral("W"), 0, 0, 0, false};
        opzet.beginbalans[1100] = eur("1.000,00");
        if (aanpassen)
            aanpassen(opzet);
        opzet.schrijfNaar(fx);
        TabellenVernieuwen();
    }

    void openen(int periode = 3, const QDate &datum = QDate(2024, 3, 31))
    {
        opzoeken = std::make_unique<JournaalOpzoekenBoekhouding>(fx.db());
        batch = std::make_unique<JournaalBatch>(*opzoeken, fx.db());
        batch->openen(2, periode, datum);
    }

    void afschrift(const QString &datum, qint64 nummer, const char *begin, const char *eind, int verwerkt = 0)
    {
        fx.afschriften().voerUit(QStringLiteral("INSERT INTO Afschriften (Rekeningnummer, Afschriftdatum, Bankcode, "
                                                "Afschriftnummer, Beginsaldo, Eindsaldo, Verwerkt) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                 {n(EigenRekening), datum, bankcode, n(nummer), eur(begin).toVariant(), eur(eind).toVariant(),
                                  verwerkt});
    }

    void regel(const QString &datum, int nummer, const char *dc, const char *bedrag, qint64 tegenrekening,
               const QString &naam = QString(), const QString &type = QString(), const QString &omschrijving = QString(),
               const QString &valutadatum = QString())
    {
        fx.afschriften().voerUit(
            QStringLiteral("INSERT INTO AfschriftenRegels (Rekeningnummer, Afschriftdatum, Regelnummer, DebetCredit, Bedrag, "
                           "Tegenrekening, TegenrekeningNaam, Transactietype, Omschrijving1, Valutadatum, TegenrekeningIBAN) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {n(EigenRekening), datum, nummer, QString::fromLatin1(dc), eur(bedrag).toVariant(), n(tegenrekening), naam, type,
             omschrijving, valutadatum.isEmpty() ? datum : valutadatum,
             tegenrekening == 417164300 ? QStringLiteral("NL91ABNA0417164300") : QString()});
    }

    void lijst(qint64 rekening, qint64 grootboek, bool forceren = false, bool aanmaken = false,
               const QString &naam = QString(), const QString &soort = QStringLiteral("W"))
    {
        fx.afschriften().voerUit(QStringLiteral("INSERT INTO RekeningnummersAlgemeen (Rekeningnummer, Grootboekrekening, "
                                                "Forceren, AutomatischAanmaken, GrootboekNaam, RekeningSoort) "
                                                "VALUES (?, ?, ?, ?, ?, ?)"),
                                 {n(rekening), n(grootboek), forceren, aanmaken, naam, soort});
    }

    // Reads all statements of the period that are preselected, as "OK" does.
    int inlezen()
    {
        BankafschriftenOvername overname(*batch, DataBankafschriften());
        const QList<BeschikbaarAfschrift> lijst = overname.AfschriftenBepalen();
        return overname.AfschriftenInlezen(lijst);
    }

    // "Srt Nummer Referentie Omschrijving Bedrag DC" of every line of the batch.
    QStringList regels()
    {
        QStringList uit;
        for (const JournaalRegel &r : batch->alleRegels())
            uit << QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(r.SoortBoeking)
                       .arg(r.GrbDebCre)
                       .arg(r.Referentienummer)
                       .arg(r.Omschrijving, r.Bedrag.toDutch(), r.DebetCredit);
        return uit;
    }

    // The recognition of one line, as the take-over asks it.
    Boekingsvoorstel herken(const HerkenningRegel &r, int periode = 3)
    {
        AfschriftRegelHerkenning h(fx.db(), &DataBankafschriften(), *opzoeken, Onbekend, periode);
        Boekingsvoorstel voorstel;
        voorstel.SoortBoeking = QStringLiteral("G");
        voorstel.GrbDebCre = Onbekend;
        voorstel.Referentienummer = 500;
        voorstel.Omschrijving = KorteNaam(r);
        return h.AfschriftRegelHerkennen(voorstel, r);
    }
};

HerkenningRegel lijn(qint64 tegenrekening, const char *dc, const char *bedrag, const QString &naam = QStringLiteral("NAAM"),
                     const QString &type = QString())
{
    HerkenningRegel r;
    r.Tegenrekening = tegenrekening;
    r.DebetCredit = QString::fromLatin1(dc);
    r.Bedrag = eur(bedrag);
    r.TegenrekeningNaam = naam;
    r.Transactietype = type;
    return r;
}

QString uitslag(const Boekingsvoorstel &b)
{
    return QStringLiteral("%1 %2 ref %3 kp %4 btw %5/%6/%7 %8")
        .arg(b.SoortBoeking)
        .arg(b.GrbDebCre)
        .arg(b.Referentienummer)
        .arg(b.Kostenplaats)
        .arg(b.BTWKode)
        .arg(b.BTWGrootboek)
        .arg(b.BTWBedrag.toDutch(), b.Omschrijving);
}

JournaalRegel eerdereRegel(int periode, qint64 nummer, const char *soort, qint64 rekening, const char *bedrag, const char *dc,
                           qint64 tegenrekening, const QDate &datum, const char *code = "")
{
    JournaalRegel r = journaalLijn(2, periode, QDate(2024, 1, 31), nummer, soort, rekening, bedrag, dc, code);
    r.Rekeningnummer = tegenrekening;
    r.Referentiedatum = datum;
    r.Tegenrekening = 1100;
    return r;
}


// An ING csv export of account NL61INGB0417164300 (ten digits 417164300), one line per
// "yyyymmdd|Af or Bij|amount|description".
QByteArray ingCsv(const QStringList &regels)
{
    QByteArray b = "\"Datum\",\"Naam / Omschrijving\",\"Rekening\",\"Tegenrekening\",\"Code\",\"Af Bij\",\"Bedrag (EUR)\","
                   "\"MutatieSoort\",\"Mededelingen\"\r\n";
    for (const QString &r : regels) {
        const QStringList d = r.split(u'|');
        b += QStringLiteral("\"%1\",\"%4\",\"NL61INGB0417164300\",\"\",\"GT\",\"%2\",\"%3\",\"Overschrijving\",\"%4\"\r\n")
                 .arg(d[0], d[1], d[2], d[3])
                 .toLatin1();
    }
    return b;
}

// The statements whose journal lines and mark disagree: a statement is marked taken over
// exactly when each of its lines is booked once, and not booked at all while it is not.
// Empty when they agree.
QStringList oneens(BankafschriftenOpzet &fx)
{
    QStringList uit;
    QSqlQuery q = fx.afschriften().voerUit(QStringLiteral(
        "SELECT A.Afschriftdatum, A.Afschriftnummer, A.Verwerkt, (SELECT count(*) FROM AfschriftenRegels R "
        "WHERE R.Rekeningnummer = A.Rekeningnummer AND R.Afschriftdatum = A.Afschriftdatum) FROM Afschriften A "
        "ORDER BY A.Afschriftdatum"));
    while (q.next()) {
        const QDate datum = QDate::fromString(q.value(0).toString(), Qt::ISODate);
        const qint64 referentie = AfschriftReferentienummer(q.value(1).toLongLong(), datum, 0);
        const int verwerkt = q.value(2).toInt();
        const int regels = q.value(3).toInt();
        const int geboekt =
            fx.waarde("SELECT count(*) FROM Journaal WHERE Dagboek = 2 AND Referentienummer = ?", {n(referentie)}).toInt();
        if (geboekt != (verwerkt ? regels : 0))
            uit << QStringLiteral("%1: %2 regels, %3 geboekt, verwerkt %4").arg(DatumNaarTekst(datum)).arg(regels).arg(geboekt).arg(verwerkt);
    }
    return uit;
}

int aantalVerwerkt(BankafschriftenOpzet &fx)
{
    return fx.afschriftWaarde(QStringLiteral("SELECT count(*) FROM Afschriften WHERE Verwerkt = 1")).toInt();
}

// Three statements of 5 to 7 March, each of `regels` lines of 1,00 that net to nothing.
void drieAfschriften(OvernameOpzet &o, int regels)
{
    Transactie t(o.fx.afschriften());
    for (int a = 0; a < 3; ++a) {
        const QString datum = QDate(2024, 3, 5 + a).toString(Qt::ISODate);
        o.afschrift(datum, 5 + a, "1.000,00", "1.000,00");
        for (int r = 1; r <= regels; ++r)
            o.regel(datum, r, r % 2 ? "C" : "D", "1,00", 0, QStringLiteral("KLANT %1").arg(r));
    }
    t.commit();
}

// Every message and question as the script records them, and those that came while the
// bookkeeping was in a transaction: a box there keeps another workstation's write
// waiting for a click.
class MeldingenBewaking : public MeldingScript {
public:
    QStringList binnenTransactie;
    void toon(const QString &tekst, Soort soort) override
    {
        noteer(tekst);
        MeldingScript::toon(tekst, soort);
    }
    bool vraagJaNee(const QString &tekst, bool standaardNee) override
    {
        noteer(tekst);
        return MeldingScript::vraagJaNee(tekst, standaardNee);
    }

private:
    void noteer(const QString &tekst)
    {
        if (!sqlite3_get_autocommit(SqliteHandvat(StandJet().DAODatabaseKalvor.db())))
            binnenTransactie << tekst;
    }
};

// The schemas attached to the bookkeeping's connection besides its own.
QStringList gekoppeld()
{
    QStringList namen;
    QSqlQuery q = StandJet().DAODatabaseKalvor.voerUit(
        QStringLiteral("SELECT name FROM pragma_database_list WHERE name NOT IN ('main', 'temp')"));
    while (q.next())
        namen << q.value(0).toString();
    return namen;
}
} // namespace

class TstAfschriftOvername : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void voorselectie_data();
    void voorselectie();
    void selectieVragen_data();
    void selectieVragen();
    void referentienummer();
    void overnameSchrijftRegels();
    void valutadatumBijIng();
    void geenAfschriften();
    void tegenrekeningZonderElfproef();
    void geweigerdeRegelAlsVoorstel();
    void afschriftIsEenEenheid();
    void intussenEldersOvergenomen();
    void herkenningHistorieEnLijst();
    void herkenningAanmaken();
    void herkenningRelatieOpRekening();
    void herkenningFactuur();
    void herkenningEersteDoorloop();
    void herkenningTransactietype();
    void herkenningTags();
    void herkenningHistorischePeriode();
    void herkenningOpnieuw();
    void herkenningOverDeRun();
    void tweedeWerkplek_data();
    void tweedeWerkplek();
    void doodgeschoten();
    void eigenIBAN_data();
    void eigenIBAN();
    void meldingenNaDeCommit_data();
    void meldingenNaDeCommit();
    void gestoptDoorAndereWerkplek();
    void afschriftenDatabaseFaalt_data();
    void afschriftenDatabaseFaalt();
};

void TstAfschriftOvername::voorselectie_data()
{
    QTest::addColumn<int>("bankcode");
    QTest::addColumn<QString>("geselecteerd");
    QTest::addColumn<int>("eerste");
    // Statements: 1 Jan opening 900 (read), 2 Jan opening 1.000, 3 Jan opening 1.250.
    QTest::newRow("saldoregel") << 3 << "NJJ" << 1;
    QTest::newRow("saldoregel ING") << 1 << "NJJ" << 1;
    // Code 10: dated after the day book's booking date (1 Jan).
    QTest::newRow("datumregel KNAB") << 10 << "NJJ" << 1;
    QTest::newRow("datumregel csv") << 31 << "NJJ" << 1;
}

void TstAfschriftOvername::voorselectie()
{
    QFETCH(int, bankcode);
    QFETCH(QString, geselecteerd);
    QFETCH(int, eerste);
    QList<BeschikbaarAfschrift> lijst{{QDate(2024, 1, 1), 1, eur("900,00"), eur("1.000,00"), 1, false},
                                      {QDate(2024, 1, 2), 2, eur("1.000,00"), eur("1.250,00"), 0, false},
                                      {QDate(2024, 1, 3), 3, eur("1.250,00"), eur("1.300,00"), 0, false}};
    // With code 10 and up the balance does not count; with 9 and lower the date does not.
    const Currency saldo = bankcode >= 10 ? eur("1,00") : eur("1.000,00");
    const QDate boekingsdatum = bankcode >= 10 ? QDate(2024, 1, 1) : QDate(2024, 12, 31);
    QCOMPARE(BeschikbareAfschriftenBepalen(lijst, saldo, bankcode, boekingsdatum), eerste);
    QString uit;
    for (const BeschikbaarAfschrift &a : lijst)
        uit += a.Geselecteerd ? u'J' : u'N';
    QCOMPARE(uit, geselecteerd);
}

void TstAfschriftOvername::selectieVragen_data()
{
    QTest::addColumn<QString>("keuze");
    QTest::addColumn<int>("bankcode");
    QTest::addColumn<QList<bool>>("antwoorden");
    QTest::addColumn<QStringList>("teksten");
    QTest::addColumn<bool>("aanvaard");
    const QString geen = QStringLiteral("Er zijn geen afschriften geselecteerd");
    const QString gat = QStringLiteral("Afschriften zijn niet aaneengesloten geselecteerd, toch inlezen ?");
    const QString saldo = QStringLiteral("Saldo van eerste afschrift sluit niet aan, toch inlezen ?");
    const QString datum = QStringLiteral("Boekingsdatum sluit niet aan, toch inlezen ?");
    QTest::newRow("niets") << "NNN" << 3 << QList<bool>{} << QStringList{geen} << false;
    QTest::newRow("sluit aan") << "NJJ" << 3 << QList<bool>{} << QStringList{} << true;
    QTest::newRow("gat, nee") << "JNJ" << 3 << QList<bool>{false} << QStringList{gat} << false;
    QTest::newRow("gat en saldo, ja ja") << "JNJ" << 3 << QList<bool>{true, true} << QStringList{gat, saldo} << true;
    QTest::newRow("saldo, nee") << "JJN" << 3 << QList<bool>{false} << QStringList{saldo} << false;
    QTest::newRow("KNAB datum") << "JJN" << 10 << QList<bool>{true} << QStringList{datum} << true;
    QTest::newRow("KNAB na datum") << "NJN" << 10 << QList<bool>{} << QStringList{} << true;
}

void TstAfschriftOvername::selectieVragen()
{
    QFETCH(QString, keuze);
    QFETCH(int, bankcode);
    QFETCH(QList<bool>, antwoorden);
    QFETCH(QStringList, teksten);
    QFETCH(bool, aanvaard);
    QList<BeschikbaarAfschrift> lijst{{QDate(2024, 1, 1), 1, eur("900,00"), eur("1.000,00"), 1, false},
                                      {QDate(2024, 1, 2), 2, eur("1.000,00"), eur("1.250,00"), 0, false},
                                      {QDate(2024, 1, 3), 3, eur("1.250,00"), eur("1.300,00"), 0, false}};
    for (int i = 0; i < 3; ++i)
        lijst[i].Geselecteerd = keuze[i] == u'J';
    MeldingScript script;
    for (bool a : antwoorden)
        script.antwoorden({a});
    QCOMPARE(SelectieAccepteren(lijst, eur("1.000,00"), bankcode, QDate(2024, 1, 2)), aanvaard);
    QCOMPARE(script.teksten(), teksten);
    QVERIFY(script.onbeantwoord().isEmpty());
}

void TstAfschriftOvername::referentienummer()
{
    // No number on 1 February: day 32 of the year.
    QCOMPARE(AfschriftReferentienummer(0, QDate(2024, 2, 1), 0), 3200);
    QCOMPARE(AfschriftReferentienummer(0, QDate(2024, 2, 1), 1), 32);
    QCOMPARE(AfschriftReferentienummer(5, QDate(2024, 2, 1), 0), 500);
}

void TstAfschriftOvername::overnameSchrijftRegels()
{
    OvernameOpzet o;
    o.afschrift(QStringLiteral("2024-03-05"), 5, "1.000,00", "1.076,00");
    o.regel(QStringLiteral("2024-03-05"), 1, "C", "121,00", 0, QStringLiteral("JANSEN EN ZONEN BV MET EEN HEEL LANGE NAAM DIE DOORLOOPT"));
    o.regel(QStringLiteral("2024-03-05"), 2, "D", "45,00", 0, QString(), QStringLiteral("BA"), QStringLiteral("PINBETALING"));
    o.afschrift(QStringLiteral("2024-03-06"), 0, "1.076,00", "1.076,00");
    o.regel(QStringLiteral("2024-03-06"), 1, "D", "1,00", 0, QStringLiteral("BANK"));
    o.regel(QStringLiteral("2024-03-06"), 2, "C", "1,00", 0, QStringLiteral("BANK"));
    o.openen();
    QCOMPARE(o.inlezen(), 2);
    // Unknown lines stand on 9000 with the statement number x 100; a long name is cut to 40.
    // ABN AMRO's lines come by value date, debits first.
    QCOMPARE(o.regels(), (QStringList{"G 9000 500 PINBETALING 45,00 D", "G 9000 500 JANSEN EN ZONEN BV MET EEN HEEL LANGE NA 121,00 C",
                                      "G 9000 6600 BANK 1,00 D", "G 9000 6600 BANK 1,00 C"}));
    const QList<JournaalRegel> r = o.batch->alleRegels();
    QCOMPARE(r[0].Regelnummer, 1);
    QCOMPARE(r[3].Regelnummer, 4);
    QCOMPARE(r[0].Referentiedatum, QDate(2024, 3, 5));
    QCOMPARE(r[0].Tegenrekening, 1100);
    QCOMPARE(r[0].Transactietype, QStringLiteral("BA"));
    QCOMPARE(o.fx.afschriftWaarde(QStringLiteral("SELECT count(*) FROM Afschriften WHERE Verwerkt = 1")).toInt(), 2);
    QCOMPARE(o.batch->saldi().JournaalSaldo, eur("1.076,00"));
    QCOMPARE(o.script.meldingen().last(), QStringLiteral("2 afschrift(en) met 4 regel(s) ingelezen"));

    // Read statements are no longer preselected, but can be read again by hand.
    BankafschriftenOvername overname(*o.batch, DataBankafschriften());
    QList<BeschikbaarAfschrift> lijst = overname.AfschriftenBepalen();
    QCOMPARE(lijst.size(), 2);
    QVERIFY(!lijst[0].Geselecteerd && !lijst[1].Geselecteerd);
    lijst[1].Geselecteerd = true;
    QCOMPARE(overname.AfschriftenInlezen(lijst), 1);
    QCOMPARE(o.regels().size(), 6);
    QCOMPARE(o.fx.afschriftWaarde(QStringLiteral("SELECT Verwerkt FROM Afschriften WHERE Afschriftdatum = '2024-03-06'")).toInt(),
             1);
}

void TstAfschriftOvername::valutadatumBijIng()
{
    for (int bankcode : {1, 3}) {
        OvernameOpzet o({}, bankcode);
        o.afschrift(QStringLiteral("2024-03-05"), 5, "1.000,00", "999,00");
        o.regel(QStringLiteral("2024-03-05"), 1, "D", "1,00", 0, QStringLiteral("X"), QString(), QString(),
                QStringLiteral("2024-03-02"));
        o.openen();
        QCOMPARE(o.inlezen(), 1);
        QCOMPARE(o.batch->alleRegels().first().Referentiedatum, bankcode == 1 ? QDate(2024, 3, 2) : QDate(2024, 3, 5));
    }
}

void TstAfschriftOvername::geenAfschriften()
{
    OvernameOpzet o;
    o.afschrift(QStringLiteral("2024-04-05"), 5, "1.000,00", "999,00"); // another period
    o.openen();
    BankafschriftenOvername overname(*o.batch, DataBankafschriften());
    QVERIFY(overname.AfschriftenBepalen().isEmpty());
    QCOMPARE(o.script.meldingen(), QStringList{"Er zijn geen afschriften beschikbaar in deze boekingsperiode"});
    QVERIFY(o.fx.logboek().contains(QStringLiteral("Er zijn geen afschriften beschikbaar in deze boekingsperiode")));
}

void TstAfschriftOvername::tegenrekeningZonderElfproef()
{
    // Rabobank's older layout keeps the counter account as written (121470966 fails the test);
    // journal entry refuses such a number, so the line goes in without it.
    OvernameOpzet o;
    o.afschrift(QStringLiteral("2024-03-05"), 5, "1.000,00", "900,00");
    o.regel(QStringLiteral("2024-03-05"), 1, "D", "100,00", 121470966, QStringLiteral("W.P. Jansen"));
    o.openen();
    QCOMPARE(o.inlezen(), 1);
    QCOMPARE(o.regels(), QStringList{"G 9000 500 W.P. Jansen 100,00 D"});
    QCOMPARE(o.batch->alleRegels().first().Rekeningnummer, 0);
}

void TstAfschriftOvername::geweigerdeRegelAlsVoorstel()
{
    // 4500 takes a cost centre; the list gives none, so journal entry refuses the line.
    OvernameOpzet o;
    o.lijst(123456789, 4500, true);
    o.afschrift(QStringLiteral("2024-03-05"), 5, "1.000,00", "900,00");
    o.regel(QStringLiteral("2024-03-05"), 1, "D", "100,00", 123456789, QStringLiteral("VERHUURDER"));
    o.openen();
    QCOMPARE(o.inlezen(), 1);
    QCOMPARE(o.regels(), QStringList{"G 9000 500 VERHUURDER 100,00 D"});
    QCOMPARE(o.batch->alleRegels().first().Rekeningnummer, 123456789);
    QCOMPARE(o.script.meldingen().last(),
             QStringLiteral("1 afschrift(en) met 1 regel(s) ingelezen\n"
                            "Door de controle geweigerd en geboekt op de grootboekrekening voor onbekende posten:\n"
                            "   afschrift 5 van 05-03-2024, regel 1: Kostenplaats niet aanwezig; "));
}

void TstAfschriftOvername::afschriftIsEenEenheid()
{
    // The unknown account is obsolete: the lines of the second statement are refused even as
    // the proposal once its first line has gone in. The first statement stays read.
    OvernameOpzet o;
    o.lijst(123456789, 8100, true);
    o.afschrift(QStringLiteral("2024-03-05"), 5, "1.000,00", "1.001,00");
    o.regel(QStringLiteral("2024-03-05"), 1, "C", "1,00", 123456789, QStringLiteral("A"));
    o.afschrift(QStringLiteral("2024-03-06"), 6, "1.001,00", "1.003,00");
    o.regel(QStringLiteral("2024-03-06"), 1, "C", "1,00", 123456789, QStringLiteral("B"));
    o.regel(QStringLiteral("2024-03-06"), 2, "C", "1,00", 0, QStringLiteral("C"));
    o.openen();
    o.fx.db().voerUit(QStringLiteral("UPDATE Grootboekrekeningen SET Vervallen = 1 WHERE Nummer = 9000"));
    QCOMPARE(o.inlezen(), 1);
    QCOMPARE(o.regels().size(), 1);
    QCOMPARE(o.regels().first().left(7), QStringLiteral("G 8100 "));
    QCOMPARE(o.fx.afschriftWaarde(QStringLiteral("SELECT group_concat(Verwerkt) FROM (SELECT Verwerkt FROM Afschriften "
                                                 "ORDER BY Afschriftdatum)"))
                 .toString(),
             QStringLiteral("1,0"));
    QVERIFY(o.script.meldingen().last().endsWith(
        QStringLiteral("Inlezen gestopt bij afschrift 6 van 06-03-2024, regel 2: Grootboekrekening niet aanwezig; ")));
    QVERIFY(o.fx.logboek().join(QString()).contains(QStringLiteral("Inlezen afschriften afgebroken")));
    // The batch goes on from the statement that went in.
    QCOMPARE(o.batch->status().VorigeRegel->Omschrijving, QStringLiteral("A"));
}

void TstAfschriftOvername::intussenEldersOvergenomen()
{
    // Offered as new, taken over by another workstation before "OK": not booked again.
    OvernameOpzet o;
    o.afschrift(QStringLiteral("2024-03-05"), 5, "1.000,00", "1.001,00");
    o.regel(QStringLiteral("2024-03-05"), 1, "C", "1,00", 0, QStringLiteral("A"));
    o.afschrift(QStringLiteral("2024-03-06"), 6, "1.001,00", "1.003,00");
    o.regel(QStringLiteral("2024-03-06"), 1, "C", "2,00", 0, QStringLiteral("B"));
    o.openen();
    BankafschriftenOvername overname(*o.batch, DataBankafschriften());
    const QList<BeschikbaarAfschrift> lijst = overname.AfschriftenBepalen();
    QCOMPARE(lijst.size(), 2);
    QVERIFY(lijst[0].Geselecteerd && lijst[1].Geselecteerd);
    o.fx.afschriften().voerUit(QStringLiteral("UPDATE Afschriften SET Verwerkt = 1 WHERE Afschriftdatum = '2024-03-05'"));
    QCOMPARE(overname.AfschriftenInlezen(lijst), 1);
    QCOMPARE(o.regels(), QStringList{"G 9000 600 B 2,00 C"});
    QCOMPARE(o.script.meldingen().last(), QStringLiteral("1 afschrift(en) met 1 regel(s) ingelezen\n"
                                                          "Intussen door een andere werkplek ingelezen, niet nogmaals ingelezen:\n"
                                                          "   afschrift 5 van 05-03-2024"));
}

void TstAfschriftOvername::herkenningHistorieEnLijst()
{
    // An earlier line of the counter account on creditor 2002 (no account of its own), a list entry for 4500.
    OvernameOpzet o([](JournaalOpzet &j) {
        JournaalRegel r = eerdereRegel(1, 1, "C", 2002, "50.00", "D", 123456789, QDate(2024, 1, 10));
        r.Kostenplaats = 0;
        j.journaal << r;
        JournaalRegel g = eerdereRegel(1, 2, "G", 4000, "121.00", "D", 417164300, QDate(2024, 1, 11));
        g.Kostenplaats = 10;
        g.BTWKode = 6;
        g.BTWGrootboek = 1520;
        g.BTWBedrag = eur("21,00");
        j.journaal << g;
    });
    o.openen();
    o.lijst(123456789, 4500);
    QCOMPARE(uitslag(o.herken(lijn(123456789, "D", "60,00"))), QStringLiteral("C 2002 ref 0 kp 0 btw 0/0/0,00 NAAM"));
    // Forced, the list's account wins and the earlier line's cost centre stays.
    o.fx.afschriften().voerUit(QStringLiteral("UPDATE RekeningnummersAlgemeen SET Forceren = 1"));
    QCOMPARE(uitslag(o.herken(lijn(123456789, "D", "60,00"))), QStringLiteral("G 4500 ref 500 kp 0 btw 0/0/0,00 NAAM"));
    // History on a "G" line with VAT: the VAT amount only for the same amount, else computed (rule 9).
    QCOMPARE(uitslag(o.herken(lijn(417164300, "D", "121,00"))), QStringLiteral("G 4000 ref 500 kp 10 btw 6/1520/21,00 NAAM"));
    QCOMPARE(uitslag(o.herken(lijn(417164300, "D", "242,00"))), QStringLiteral("G 4000 ref 500 kp 10 btw 6/1520/42,00 NAAM"));
    // Nothing known: the proposal.
    QCOMPARE(uitslag(o.herken(lijn(987654330, "D", "1,00"))), QStringLiteral("G 9000 ref 500 kp 0 btw 0/0/0,00 NAAM"));
}

void TstAfschriftOvername::herkenningAanmaken()
{
    OvernameOpzet o;
    o.openen();
    o.lijst(123456789, 4800, false, true, QStringLiteral("Telefoon"), QStringLiteral("W"));
    o.lijst(987654330, 4900, false, false, QStringLiteral("Niet aanmaken"));
    QCOMPARE(uitslag(o.herken(lijn(123456789, "D", "10,00"))), QStringLiteral("G 4800 ref 500 kp 0 btw 0/0/0,00 NAAM"));
    QCOMPARE(o.fx.waarde("SELECT Naam || '/' || RekeningSoort FROM Grootboekrekeningen WHERE Nummer = 4800").toString(),
             QStringLiteral("Telefoon/W"));
    // Without "Automatisch aanmaken" a missing account is not used.
    QCOMPARE(uitslag(o.herken(lijn(987654330, "D", "10,00"))), QStringLiteral("G 9000 ref 500 kp 0 btw 0/0/0,00 NAAM"));
    QCOMPARE(o.fx.waarde("SELECT count(*) FROM Grootboekrekeningen WHERE Nummer = 4900").toInt(), 0);
}

void TstAfschriftOvername::herkenningRelatieOpRekening()
{
    OvernameOpzet o([](JournaalOpzet &) {});
    o.fx.db().voerUit(QStringLiteral("UPDATE Debiteuren SET Bankrekening = 123456789 WHERE Nummer = 1002"));
    o.fx.db().voerUit(QStringLiteral("UPDATE Crediteuren SET Postbankrekening = 123456789 WHERE Nummer = 2002"));
    o.openen();
    // A receipt goes to the debtor, a payment to the creditor (no invoice of the amount: their own account,
    // and neither has one here).
    QCOMPARE(uitslag(o.herken(lijn(123456789, "C", "7,00"))), QStringLiteral("D 1002 ref 0 kp 0 btw 0/0/0,00 NAAM"));
    QCOMPARE(uitslag(o.herken(lijn(123456789, "D", "7,00"))), QStringLiteral("C 2002 ref 0 kp 0 btw 0/0/0,00 NAAM"));
}

void TstAfschriftOvername::herkenningFactuur()
{
    OvernameOpzet o([](JournaalOpzet &j) {
        j.debiteuren[0].BTWKode = 1; // debtor 1001, contra 8000
        j.debiteurFacturen << Factuurgegevens{1001, 4712, eur("121,00"), {}, {}};
    });
    o.fx.db().voerUit(QStringLiteral("UPDATE Debiteuren SET Bankrekening = 123456789 WHERE Nummer IN (1001, 1002)"));
    o.openen();
    // Invoices of 100,00 (4711) and 121,00 (4712): the receipt of 121,00 pays 4712.
    QCOMPARE(uitslag(o.herken(lijn(123456789, "C", "121,00"))), QStringLiteral("D 1001 ref 4712 kp 0 btw 0/0/0,00 NAAM"));
    // A payment of it already waits in a bank batch: the debtor's own account with its VAT.
    JournaalRegel betaling = eerdereRegel(3, 9, "D", 1001, "121.00", "C", 0, QDate(2024, 3, 1));
    betaling.Referentienummer = 4712;
    o.fx.voegToe(QStringLiteral("Journaal"), betaling.naarOpslag());
    QCOMPARE(uitslag(o.herken(lijn(123456789, "C", "121,00"))), QStringLiteral("G 8000 ref 500 kp 0 btw 1/1500/21,00 NAAM"));
    // Without an own account the line stays on the debtor, without reference.
    o.fx.db().voerUit(QStringLiteral("UPDATE Debiteuren SET Bankrekening = 0 WHERE Nummer = 1001"));
    QCOMPARE(uitslag(o.herken(lijn(123456789, "C", "121,00"))), QStringLiteral("D 1002 ref 0 kp 0 btw 0/0/0,00 NAAM"));
}

void TstAfschriftOvername::herkenningEersteDoorloop()
{
    // Two invoices of the same amount: the one named in the text and sent in a SEPA batch wins.
    OvernameOpzet o([](JournaalOpzet &j) {
        j.debiteurFacturen << Factuurgegevens{1002, 4801, eur("50,00"), {}, {}};
    });
    o.fx.db().voerUit(QStringLiteral("UPDATE Debiteuren SET Bankrekening = 123456789 WHERE Nummer = 1002"));
    o.fx.voegToe(QStringLiteral("ClieOp"), {{"ClieOpSoort", "I"}, {"Nummer", 1002}, {"Factuur", 4801}});
    o.openen();
    HerkenningRegel r = lijn(123456789, "C", "50,00");
    QCOMPARE(o.herken(r).Referentienummer, 4800);
    r.Omschrijving[2] = QStringLiteral("INCASSO 00100200004801");
    QCOMPARE(o.herken(r).Referentienummer, 4801);
}

void TstAfschriftOvername::herkenningTransactietype()
{
    OvernameOpzet o([](JournaalOpzet &j) {
        JournaalRegel a = eerdereRegel(1, 1, "G", 4700, "5.00", "D", 0, QDate(2024, 1, 10));
        a.Transactietype = QStringLiteral("BA");
        a.Omschrijving = QStringLiteral("BAKKER");
        JournaalRegel b = eerdereRegel(1, 2, "G", 2000, "5.00", "D", 0, QDate(2024, 1, 12));
        b.Transactietype = QStringLiteral("BA");
        b.Omschrijving = QStringLiteral("SLAGER");
        j.journaal << a << b;
    });
    o.openen();
    // The same type and description first, else the latest of the type.
    QCOMPARE(o.herken(lijn(0, "D", "5,00", QStringLiteral("BAKKER"), QStringLiteral("BA "))).GrbDebCre, 4700);
    QCOMPARE(o.herken(lijn(0, "D", "5,00", QStringLiteral("KAPPER"), QStringLiteral("BA"))).GrbDebCre, 2000);
    QCOMPARE(o.herken(lijn(0, "D", "5,00", QStringLiteral("KAPPER"), QString())).GrbDebCre, Onbekend);
}

void TstAfschriftOvername::herkenningTags()
{
    OvernameOpzet o([](JournaalOpzet &j) {
        j.crediteuren[1].Grootboekrekening = 4600; // creditor 2002
        j.crediteuren[1].BTWKode = 2;
    });
    o.fx.db().voerUit(QStringLiteral("UPDATE Crediteuren SET Vrijetekst2 = 'nummer BK: ENERGIEBEDRIJF ' WHERE Nummer = 2002"));
    o.openen();
    // A payment whose name holds the key: the creditor's account, its VAT code and name; VAT from the amount.
    QCOMPARE(uitslag(o.herken(lijn(0, "D", "109,00", QStringLiteral("NV ENERGIEBEDRIJF ZUID")))),
             QStringLiteral("G 4600 ref 500 kp 0 btw 2/1510/9,00 Groothandel"));
    // The key is compared with its case; a receipt looks at the debtors.
    QCOMPARE(o.herken(lijn(0, "D", "109,00", QStringLiteral("energiebedrijf"))).GrbDebCre, Onbekend);
    QCOMPARE(o.herken(lijn(0, "C", "109,00", QStringLiteral("ENERGIEBEDRIJF"))).GrbDebCre, Onbekend);
}

void TstAfschriftOvername::herkenningHistorischePeriode()
{
    OvernameOpzet o;
    o.fx.db().voerUit(QStringLiteral("UPDATE Debiteuren SET Bankrekening = 123456789 WHERE Nummer = 1002"));
    o.openen(61, QDate(2023, 12, 31));
    QCOMPARE(uitslag(o.herken(lijn(123456789, "C", "7,00"), 61)), QStringLiteral("G 9000 ref 500 kp 0 btw 0/0/0,00 NAAM"));
}

void TstAfschriftOvername::herkenningOpnieuw()
{
    OvernameOpzet o([](JournaalOpzet &j) {
        // A posted line of the batch on the unknown account: never touched.
        JournaalRegel verwerkt = eerdereRegel(3, 1, "G", Onbekend, "3.00", "D", 123456789, QDate(2024, 3, 1), "Z");
        verwerkt.Boekingsdatum = QDate(2024, 3, 31);
        j.journaal << verwerkt;
    });
    o.afschrift(QStringLiteral("2024-03-05"), 5, "1.000,00", "996,00");
    o.regel(QStringLiteral("2024-03-05"), 1, "D", "1,00", 123456789, QStringLiteral("A"));
    o.regel(QStringLiteral("2024-03-05"), 2, "D", "3,00", 0, QStringLiteral("B"));
    o.openen();
    QCOMPARE(o.inlezen(), 1);
    QCOMPARE(OnbekendeRegelsHerkennen(*o.batch, &DataBankafschriften()), 0);
    QCOMPARE(o.regels(), (QStringList{"G 9000 0  3,00 D", "G 9000 500 B 3,00 D", "G 9000 500 A 1,00 D"}));
    // Taught: the counter account books on 2000. Only that line changes; it keeps its reference and description.
    o.lijst(123456789, 2000);
    QCOMPARE(OnbekendeRegelsHerkennen(*o.batch, &DataBankafschriften()), 1);
    QCOMPARE(o.regels(), (QStringList{"G 9000 0  3,00 D", "G 9000 500 B 3,00 D", "G 2000 500 A 1,00 D"}));
    QCOMPARE(o.fx.waarde("SELECT GrbDebCre FROM Journaal WHERE KodeVerwerkt = 'Z'").toLongLong(), Onbekend);
}

void TstAfschriftOvername::herkenningOverDeRun()
{
    // Thirty lines of a counter account, newer than its one known line, all stand on the
    // unknown account: the known line is still the latest that counts. A line the run
    // writes counts for the lines after it, also in the next statement: there the history
    // wins over the tag, so the line keeps its own name.
    OvernameOpzet o([](JournaalOpzet &j) {
        j.journaal << eerdereRegel(1, 1, "G", 2000, "10.00", "D", 417164300, QDate(2024, 1, 10), "Z");
        for (int i = 0; i < 30; ++i) {
            j.journaal << eerdereRegel(2, 2 + i, "G", Onbekend, "10.00", "D", 417164300, QDate(2024, 2, 1 + i % 28), "Z")
                       << eerdereRegel(2, 40 + i, "G", Onbekend, "10.00", "D", 123456789, QDate(2024, 2, 1 + i % 28), "Z");
        }
        j.crediteuren[1].Grootboekrekening = 4600; // creditor 2002, "Groothandel"
        j.crediteuren[1].BTWKode = 0;
    });
    o.fx.db().voerUit(QStringLiteral("UPDATE Crediteuren SET Vrijetekst1 = 'BK: HUURBAAS' WHERE Nummer = 2002"));
    o.afschrift(QStringLiteral("2024-03-05"), 5, "1.000,00", "970,00");
    o.regel(QStringLiteral("2024-03-05"), 1, "D", "20,00", 417164300, QStringLiteral("WINKEL"));
    o.regel(QStringLiteral("2024-03-05"), 2, "D", "10,00", 123456789, QStringLiteral("HUURBAAS VASTGOED"));
    o.afschrift(QStringLiteral("2024-03-06"), 6, "970,00", "960,00");
    o.regel(QStringLiteral("2024-03-06"), 1, "D", "10,00", 123456789, QStringLiteral("HUURBAAS VASTGOED"));
    o.openen();
    BankafschriftenOvername overname(*o.batch, DataBankafschriften());
    QList<BeschikbaarAfschrift> lijst = overname.AfschriftenBepalen();
    for (BeschikbaarAfschrift &a : lijst)
        a.Geselecteerd = true;
    QCOMPARE(overname.AfschriftenInlezen(lijst), 2);
    QCOMPARE(o.regels(), (QStringList{"G 2000 500 WINKEL 20,00 D", "G 4600 500 Groothandel 10,00 D",
                                      "G 4600 600 HUURBAAS VASTGOED 10,00 D"}));
}

void TstAfschriftOvername::tweedeWerkplek_data()
{
    QTest::addColumn<QString>("geval");
    // Another workstation reads a csv with a new line of the day while the take-over
    // books that statement (its commit waits for a third one reading the bookkeeping).
    QTest::newRow("regel ingelezen tijdens de overname") << "inlezen";
    // The take-over is killed (kill -9) once its lines are booked, while it marks the
    // statement (another workstation reading the statement database makes that last).
    QTest::newRow("gedood tijdens het markeren") << "doden";
}

void TstAfschriftOvername::tweedeWerkplek()
{
    QFETCH(QString, geval);
    OvernameOpzet o({}, 31);
    BankafschriftenOpzet &fx = o.fx;
    const QString map = fx.map();
    {
        BankafschriftenInlezen run(fx.afschriften());
        run.Bankcode = 31;
        run.Bestandsnaam = fx.bestand(QStringLiteral("maart.csv"),
                                      ingCsv({"20240305|Bij|121,00|KLANT A", "20240305|Af|45,00|PINBETALING",
                                              "20240305|Af|12,50|KANTINE", "20240305|Bij|60,50|KLANT B",
                                              "20240306|Af|1.250,00|HUUR MAART", "20240306|Bij|10,00|RENTE"}));
        QVERIFY(run.BestandInlezen());
    }
    QCOMPARE(fx.aantalRegels(), 6);
    const QString boek = fx.bestand();
    const QString afschriften = fx.afschriftenBestand();
    const QString start = map + QStringLiteral("/start");
    std::unique_ptr<QProcess> overname(
        KindStarten(QStringLiteral("overname"), {boek, afschriften, map}, QProcess::ForwardedErrorChannel));
    QVERIFY(WachtOpBestand(map + QStringLiteral("/gereed"), *overname));
    Lezer lezer(geval == u"inlezen" ? boek : afschriften);
    QVERIFY(lezer.leest());
    SchrijfBestand(start, "");
    if (geval == u"inlezen") {
        // The take-over is writing its lines; it cannot commit them while the read lasts.
        QVERIFY(WachtOpBestand(boek + QStringLiteral("-journal"), *overname));
        const QString laat = fx.bestand(QStringLiteral("laat.csv"), ingCsv({"20240305|Bij|99,99|Late betaling"}));
        const QString wacht = map + QStringLiteral("/wacht");
        std::unique_ptr<QProcess> inlezen(
            KindStarten(QStringLiteral("inlezen"), {afschriften, laat, QStringLiteral("31"), wacht}, QProcess::ForwardedErrorChannel));
        // The import has ended, or it waits for the take-over: the read may end.
        WachtOpBestand(wacht, *inlezen);
        lezer.loslaten();
        QVERIFY(Beeindigd(*inlezen));
        const QString verslag = QString::fromUtf8(inlezen->readAllStandardOutput());
        QVERIFY2(inlezen->exitCode() == 0, qPrintable(verslag));
        QVERIFY(Beeindigd(*overname));
        QVERIFY2(overname->exitCode() == 0, overname->readAllStandardOutput().constData());
        // The late line is never lost without a word: booked with its statement, stored in
        // a statement still offered, or named by the import as one to book by hand.
        const bool geboekt = fx.waarde("SELECT count(*) FROM Journaal WHERE Bedrag = ?", {eur("99,99").toVariant()}).toInt() == 1;
        const bool aangeboden = fx.afschriftWaarde(QStringLiteral("SELECT count(*) FROM AfschriftenRegels R JOIN Afschriften A "
                                                                  "USING (Rekeningnummer, Afschriftdatum) "
                                                                  "WHERE R.Bedrag = ? AND A.Verwerkt = 0"),
                                                   {eur("99,99").toVariant()})
                                    .toInt()
            == 1;
        const bool genoemd = verslag.contains(QStringLiteral("al is overgenomen in het journaal, niet opgeslagen: 1\n"
                                                             "   417164300  05-03-2024: 05-03-2024 C 99,99"));
        QVERIFY2(geboekt || aangeboden || genoemd, qPrintable(verslag));
    } else {
        // Its lines are in; now it marks the statements.
        QVERIFY(WachtOpBestand(afschriften + QStringLiteral("-journal"), *overname));
        overname->kill();
        QVERIFY(Beeindigd(*overname));
        lezer.loslaten();
    }
    QCOMPARE(oneens(fx), QStringList());

    // The next take-over books what is left, and nothing twice.
    o.openen();
    o.inlezen();
    QCOMPARE(oneens(fx), QStringList());
    QCOMPARE(aantalVerwerkt(fx), 2);
    QCOMPARE(fx.waarde("SELECT count(*) FROM Journaal WHERE Dagboek = 2").toInt(), fx.aantalRegels());
}

// The take-over killed (kill -9) at random moments: each time every statement is booked
// and marked, or neither, and the next take-over books the rest once.
void TstAfschriftOvername::doodgeschoten()
{
    constexpr int Rondes = 8;
    WillekeurigeDood dood;
    int halverwege = 0;
    for (int ronde = 0; ronde <= Rondes; ++ronde) {
        OvernameOpzet o;
        drieAfschriften(o, 60);
        BankafschriftenOpzet &fx = o.fx;
        const QString map = fx.map();
        std::unique_ptr<QProcess> overname(KindStarten(QStringLiteral("overname"), {fx.bestand(), fx.afschriftenBestand(), map},
                                                       QProcess::ForwardedErrorChannel));
        QVERIFY(WachtOpBestand(map + QStringLiteral("/gereed"), *overname));
        dood.begonnen();
        SchrijfBestand(map + QStringLiteral("/start"), "");
        if (ronde == 0) {
            QVERIFY(dood.heel(*overname));
            QCOMPARE(overname->exitCode(), 0);
            QCOMPARE(aantalVerwerkt(fx), 3);
            QCOMPARE(oneens(fx), QStringList());
            qInfo("a take-over of 3 statements lasts %lld ms; seed %u", dood.duur(), dood.zaad());
            continue;
        }
        dood.doden(*overname);
        const int gemarkeerd = aantalVerwerkt(fx);
        halverwege += gemarkeerd > 0 && gemarkeerd < 3;
        QCOMPARE(oneens(fx), QStringList());
        o.openen();
        o.inlezen();
        QCOMPARE(aantalVerwerkt(fx), 3);
        QCOMPARE(oneens(fx), QStringList());
        QCOMPARE(fx.waarde("SELECT count(*) FROM Journaal WHERE Dagboek = 2").toInt(), 180);
        if (QTest::currentTestFailed())
            return;
    }
    qInfo("%d of %d kills met the take-over between its statements", halverwege, Rondes);
}

// The day book's own account is its IBAN: the same ten digits at another bank are another
// account, whose statements the take-over neither lists nor books. Where the statement (an
// older layout) or the day book has no IBAN, the bank tells its own, whatever the layout of
// its file: ING reads MT940 and csv, Rabobank MT940, csv and asc.
void TstAfschriftOvername::eigenIBAN_data()
{
    QTest::addColumn<int>("bankcode");
    QTest::addColumn<QString>("dagboekIBAN");
    // Of the statements of 5 to 12 March (see eigenIBAN).
    QTest::addColumn<QString>("aangeboden");
    const QString ing = QStringLiteral("NL61INGB0417164300");
    const QString rabo = QStringLiteral("NL36RABO0417164300");
    QTest::newRow("ING csv") << 31 << ing << "5,7,9,12";
    QTest::newRow("IBAN zoals getypt") << 31 << "nl61 ingb 0417 1643 00" << "5,7,9,12";
    QTest::newRow("ING csv zonder IBAN") << 31 << "" << "5,7,9,12";
    QTest::newRow("ING MT940") << 1 << ing << "5,7,9,12";
    QTest::newRow("ING MT940 zonder IBAN") << 1 << "" << "5,7,9,12";
    QTest::newRow("Rabobank MT940") << 2 << rabo << "6,8,10";
    QTest::newRow("Rabobank asc") << 62 << "" << "6,8,10";
    QTest::newRow("ABN AMRO zonder IBAN") << 3 << "" << "11";
}

void TstAfschriftOvername::eigenIBAN()
{
    QFETCH(int, bankcode);
    QFETCH(QString, dagboekIBAN);
    QFETCH(QString, aangeboden);
    OvernameOpzet o({}, bankcode);
    o.fx.db().voerUit(QStringLiteral("UPDATE Dagboeken SET IBAN = ? WHERE Nummer = 2"), {dagboekIBAN});
    // ING csv, Rabobank csv, ING csv without IBAN, Rabobank asc (no IBAN), ING MT940,
    // Rabobank MT940, ABN AMRO MT940 without IBAN, ING MT940 without IBAN. Each opens at
    // the day book's balance, so that every one offered is preselected.
    const QStringList ibans{QStringLiteral("NL61INGB0417164300"), QStringLiteral("NL36RABO0417164300"), QString(), QString(),
                            QStringLiteral("NL61INGB0417164300"), QStringLiteral("NL36RABO0417164300"), QString(), QString()};
    const QList<int> codes{31, 32, 31, 62, 1, 2, 3, 1};
    for (int i = 0; i < int(codes.size()); ++i) {
        const QString datum = QDate(2024, 3, 5 + i).toString(Qt::ISODate);
        o.fx.afschriften().voerUit(QStringLiteral("INSERT INTO Afschriften (Rekeningnummer, Afschriftdatum, Bankcode, "
                                                  "Afschriftnummer, Beginsaldo, Eindsaldo, Verwerkt, IBAN) "
                                                  "VALUES (?, ?, ?, 0, ?, ?, 0, ?)"),
                                   {n(EigenRekening), datum, codes[i], eur("1.000,00").toVariant(),
                                    eur("1.001,00").toVariant(), ibans[i]});
        o.regel(datum, 1, "C", "1,00", 0, QStringLiteral("KLANT %1").arg(5 + i));
    }
    o.openen();
    BankafschriftenOvername overname(*o.batch, DataBankafschriften());
    const QList<BeschikbaarAfschrift> lijst = overname.AfschriftenBepalen();
    QStringList dagen;
    for (const BeschikbaarAfschrift &a : lijst) {
        QVERIFY(a.Geselecteerd);
        dagen << QString::number(a.Afschriftdatum.day());
    }
    QCOMPARE(dagen.join(u','), aangeboden);
    QCOMPARE(overname.AfschriftenInlezen(lijst), int(dagen.size()));
    QStringList geboekt;
    for (const JournaalRegel &r : o.batch->alleRegels())
        geboekt << r.Omschrijving.mid(6);
    QCOMPARE(geboekt.join(u','), aangeboden);
}

// What journal entry says or asks about a line while the take-over holds both files is
// told once the statement is committed, in one message with the lines it concerns; a
// question comes after that message, as the line is stored once more.
void TstAfschriftOvername::meldingenNaDeCommit_data()
{
    QTest::addColumn<QString>("geval");
    QTest::addColumn<QStringList>("teksten");
    QTest::addColumn<qint64>("afboeking"); // of the journal line of invoice 4802, in ten-thousandths
    // An ING statement of Friday 1 March whose card payments of Thursday carry that date:
    // a date outside period 3 for two of its three lines.
    QTest::newRow("datum buiten de periode")
        << "datum"
        << QStringList{QStringLiteral("1 afschrift(en) met 3 regel(s) ingelezen\n"
                                      "afschrift 5 van 01-03-2024, regel 1, 3: Datum valt buiten boekingsperiode")}
        << qint64(0);
    // A receipt of 121,00 for an invoice of 121,0095: journal entry asks whether to write off the rest.
    QTest::newRow("restant afboeken") << "restant"
                                      << QStringList{QStringLiteral("1 afschrift(en) met 1 regel(s) ingelezen"),
                                                     QStringLiteral("Restant bedrag ad 0,01 afboeken ?")}
                                      << qint64(95);
}

void TstAfschriftOvername::meldingenNaDeCommit()
{
    QFETCH(QString, geval);
    QFETCH(QStringList, teksten);
    QFETCH(qint64, afboeking);
    OvernameOpzet o(
        [](JournaalOpzet &j) { j.debiteurFacturen << Factuurgegevens{1002, 4802, Currency::fromRaw(1210095), {}, {}}; },
        geval == u"datum" ? 1 : 3);
    if (geval == u"datum") {
        const QString dag = QStringLiteral("2024-03-01");
        const QString donderdag = QStringLiteral("2024-02-29");
        o.afschrift(dag, 5, "1.000,00", "975,00");
        o.regel(dag, 1, "D", "20,00", 0, QStringLiteral("BAKKER"), QStringLiteral("BA"), QString(), donderdag);
        o.regel(dag, 2, "C", "5,00", 0, QStringLiteral("KLANT"), QString(), QString(), dag);
        o.regel(dag, 3, "D", "10,00", 0, QStringLiteral("SLAGER"), QStringLiteral("BA"), QString(), donderdag);
    } else {
        o.fx.db().voerUit(QStringLiteral("UPDATE Debiteuren SET Bankrekening = 123456789 WHERE Nummer = 1002"));
        o.afschrift(QStringLiteral("2024-03-05"), 5, "1.000,00", "1.121,00");
        o.regel(QStringLiteral("2024-03-05"), 1, "C", "121,00", 123456789, QStringLiteral("PIETERSEN"));
    }
    o.openen();
    MeldingenBewaking bewaking;
    bewaking.antwoorden({true});
    QCOMPARE(o.inlezen(), 1);
    QCOMPARE(bewaking.binnenTransactie, QStringList());
    QCOMPARE(bewaking.teksten(), teksten);
    QCOMPARE(aantalVerwerkt(o.fx), 1);
    if (geval == u"restant")
        QCOMPARE(o.fx.waarde("SELECT Afboeking FROM Journaal WHERE Referentienummer = 4802").toLongLong(), afboeking);
}

// A take-over of three statements of 300 lines, stopped by another workstation that reads
// the bookkeeping while statement 2 is written and committed: the user still reads that
// statement 1 was booked, and why the run stopped.
void TstAfschriftOvername::gestoptDoorAndereWerkplek()
{
    OvernameOpzet o;
    drieAfschriften(o, 300);
    BankafschriftenOpzet &fx = o.fx;
    const QString map = fx.map();
    std::unique_ptr<QProcess> overname(KindStarten(QStringLiteral("overname"),
                                                   {fx.bestand(), fx.afschriftenBestand(), map, QStringLiteral("tweede")},
                                                   QProcess::ForwardedErrorChannel));
    QVERIFY(WachtOpBestand(map + QStringLiteral("/gereed"), *overname));
    SchrijfBestand(map + QStringLiteral("/start"), "");
    // Statement 1 is in; statement 2 has begun.
    QVERIFY(WachtOpBestand(map + QStringLiteral("/tweede"), *overname));
    WerkplekProces ander(fx.bestand(), WerkplekProces::Slot::Lezen);
    QVERIFY(ander.bezet());
    SchrijfBestand(map + QStringLiteral("/verder"), "");
    QVERIFY(Beeindigd(*overname));
    QVERIFY(ander.wachtTotLos());
    const QString verslag = QString::fromUtf8(overname->readAllStandardOutput());
    QCOMPARE(overname->exitStatus(), QProcess::NormalExit);
    QCOMPARE(overname->exitCode(), 1);
    QVERIFY2(verslag.startsWith(QStringLiteral("1 afschrift(en) met 300 regel(s) ingelezen\n")), qPrintable(verslag));
    QVERIFY2(verslag.contains(QStringLiteral("De boekhouding %1 kan niet gebruikt worden: een andere werkplek is ermee bezig")
                                  .arg(QDir::toNativeSeparators(fx.bestand()))),
             qPrintable(verslag));
    QCOMPARE(aantalVerwerkt(fx), 1);
    QCOMPARE(oneens(fx), QStringList());
}

// A take-over that the statement database refuses names that file, not the bookkeeping,
// and leaves it detached from the bookkeeping's connection: nothing booked, nothing
// marked, and other workstations can use the file as before.
void TstAfschriftOvername::afschriftenDatabaseFaalt_data()
{
    QTest::addColumn<QString>("geval");
    QTest::addColumn<QString>("oorzaak"); // %1 the statement database, %2 the bookkeeping
    const QString bezet = QStringLiteral("De database %1 kan niet gebruikt worden: een andere werkplek is ermee bezig. "
                                         "Probeer het over enkele ogenblikken opnieuw.");
    QTest::newRow("alleen-lezen") << "alleen-lezen"
                                  << "De database %1 kan niet bijgewerkt worden: het bestand is alleen-lezen.";
    QTest::newRow("andere werkplek schrijft") << "schrijft" << bezet;
    // Its read holds up the commit, as a read of the bookkeeping would.
    QTest::newRow("andere werkplek leest") << "leest" << bezet;
    QTest::newRow("WAL") << "wal" << "De afschriften kunnen niet overgenomen worden: %2 kan niet samen met %1 vastgelegd worden";
    // Only the statement database's disk is full: room for the journal of its marks,
    // none for the commit.
    QTest::newRow("schijf vol") << "vol"
                                << "De database %1 kan niet bijgewerkt worden: de schijf is vol. Maak ruimte vrij en probeer het opnieuw.";
}

void TstAfschriftOvername::afschriftenDatabaseFaalt()
{
    QFETCH(QString, geval);
    QFETCH(QString, oorzaak);
    OvernameOpzet o;
    drieAfschriften(o, 4);
    BankafschriftenOpzet &fx = o.fx;
    o.openen();
    // The other workstation holds on past the wait; no need to wait long for that.
    fx.db().setWachttijd(300);
    QString afschriften = fx.afschriftenBestand();
    std::optional<MapZonderSchrijfrecht> nietRoot;
    std::optional<WerkplekProces> ander;
    std::optional<KleineSchijf> klein;
    if (geval == u"vol") {
        klein.emplace(fx.map() + QStringLiteral("/klein"), 512 * 1024);
        if (!klein->gelukt())
            QSKIP("this test may not mount a small disk here");
        DataBankafschriften().SluitBankafschriften();
        const QString verhuisd = fx.map() + QStringLiteral("/klein/NorvekBankafschriften.mdb");
        QVERIFY(QFile::copy(afschriften, verhuisd));
        afschriften = verhuisd;
        QVERIFY(DataBankafschriften().OpenBankafschriften(afschriften));
        SchijfVullen(fx.map() + QStringLiteral("/klein"), 8 * 1024);
    } else if (geval == u"alleen-lezen") {
        // Root may write any file: meanwhile the test runs as a user who may not.
        nietRoot.emplace(fx.map() + QStringLiteral("/ro"), QStringList{fx.map()});
        QVERIFY(QFile::setPermissions(afschriften, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    } else if (geval == u"wal") {
        fx.afschriften().voerUit(QStringLiteral("PRAGMA journal_mode = WAL"));
    } else {
        ander.emplace(afschriften, geval == u"schrijft" ? WerkplekProces::Slot::Schrijven : WerkplekProces::Slot::Lezen);
        QVERIFY(ander->bezet());
    }
    QCOMPARE(o.inlezen(), 0);
    QCOMPARE(gekoppeld(), QStringList());
    nietRoot.reset();
    if (ander)
        QVERIFY(ander->wachtTotLos());
    const QString melding = o.script.meldingen().join(u'|');
    QVERIFY2(melding.startsWith(QStringLiteral("0 afschrift(en) met 0 regel(s) ingelezen\n")), qPrintable(melding));
    const QString verwacht = QString(oorzaak).replace(QStringLiteral("%2"), fx.bestand()).arg(QDir::toNativeSeparators(afschriften));
    QVERIFY2(melding.contains(verwacht), qPrintable(melding));
    QCOMPARE(aantalVerwerkt(fx), 0);
    QCOMPARE(fx.waarde("SELECT count(*) FROM Journaal WHERE Dagboek = 2").toInt(), 0);
    QVERIFY(fx.logboek().join(QString()).contains(QStringLiteral("Inlezen afschriften afgebroken")));
    // Detached: another workstation sets the journal mode back.
    if (geval == u"wal")
        QCOMPARE(fx.afschriften().waarde(QStringLiteral("PRAGMA journal_mode = DELETE")).toString(), QStringLiteral("delete"));
}

// The other workstation "overname": opens the bookkeeping and statement database of a
// test (arguments: bookkeeping, statement database, folder), lists the statements of
// bank day book 2 in period 3, leaves "gereed" in the folder, waits for "start" there,
// then takes over the preselected statements and prints its closing message. With a
// fourth argument "tweede" it stops once it writes the first line of the second
// statement (the first is committed), leaves "tweede" and goes on at "verder".
struct TweedeAfschrift {
    QString map;
    int commits = 0;
    bool gestopt = false;
    static int bijCommit(void *gegevens)
    {
        ++static_cast<TweedeAfschrift *>(gegevens)->commits;
        return 0;
    }
    static void bijRegel(void *gegevens, int, const char *, const char *, sqlite3_int64)
    {
        auto *t = static_cast<TweedeAfschrift *>(gegevens);
        if (t->commits != 1 || t->gestopt)
            return;
        t->gestopt = true;
        SchrijfBestand(t->map + QStringLiteral("/tweede"), "");
        WachtOpSein(t->map + QStringLiteral("/verder"));
    }
};

int overnameAlsWerkplek(const QStringList &argumenten)
{
    MeldingScript meldingen;
    WerkplekBoekhouding boekhouding(argumenten.value(1), argumenten.value(2));
    const QString map = argumenten.value(3);
    JournaalOpzoekenBoekhouding opzoeken(StandJet().DAODatabaseKalvor);
    JournaalBatch batch(opzoeken, StandJet().DAODatabaseKalvor);
    batch.openen(2, 3, QDate(2024, 3, 31));
    BankafschriftenOvername overname(batch, DataBankafschriften());
    const QList<BeschikbaarAfschrift> lijst = overname.AfschriftenBepalen();
    QFile gereed(map + QStringLiteral("/gereed"));
    if (!gereed.open(QIODevice::WriteOnly))
        return 2;
    gereed.close();
    WachtOpSein(map + QStringLiteral("/start"));
    TweedeAfschrift tweede{map};
    if (argumenten.value(4) == u"tweede") {
        sqlite3 *db = SqliteHandvat(StandJet().DAODatabaseKalvor.db());
        sqlite3_commit_hook(db, &TweedeAfschrift::bijCommit, &tweede);
        sqlite3_update_hook(db, &TweedeAfschrift::bijRegel, &tweede);
    }
    overname.AfschriftenInlezen(lijst);
    std::printf("%s\n", meldingen.meldingen().join(u'\n').toUtf8().constData());
    std::fflush(stdout);
    return overname.verslag().fout.isEmpty() ? 0 : 1;
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString soort = KindGeval();
    if (soort == u"overname")
        return overnameAlsWerkplek(app.arguments());
    if (soort == u"inlezen")
        return InlezenAlsWerkplek(app.arguments());
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TstAfschriftOvername tst;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tst, argc, argv);
}
#include "tst_afschriftovername.moc"
