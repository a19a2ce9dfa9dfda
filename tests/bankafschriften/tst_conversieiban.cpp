// The IBAN conversion: collecting the old account numbers, the request file, the
// answer file checked line by line, and writing IBAN and BIC back.
#include "BankafschriftenOpzet.h"
#include "banking/DataConversieIBAN.h"
#include "common/Meldingen.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "common/Voortgang.h"
#include "support/Foutsituaties.h"
#include "support/Kindproces.h"
#include "support/WerkplekProces.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTest>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>

namespace {

QVariant n(qint64 w)
{
    return QVariant::fromValue<qlonglong>(w);
}

// Administration 42 with old account numbers in every place they can be.
struct IbanOpzet {
    MeldingScript script;
    BankafschriftenOpzet fx;

    IbanOpzet()
    {
        fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET Administratienummer = 42"));
        fx.db().voerUit(QStringLiteral("UPDATE FactuurControlebestand SET NRekening = 417164300"));
        fx.voegToe(QStringLiteral("Grootboekrekeningen"), {{"Nummer", 1100}, {"Naam", "Bank"}, {"RekeningSoort", "B"}});
        fx.voegToe(QStringLiteral("Dagboeken"), {{"Nummer", 1}, {"Naam", "Bank"}, {"Soort", 2}, {"GrootboekTegen", 1100},
                                                 {"Rekeningnummer", n(123456789)}});
        fx.voegToe(QStringLiteral("Dagboeken"), {{"Nummer", 12}, {"Naam", "Bank 2"}, {"Soort", 2}, {"GrootboekTegen", 1100},
                                                 {"Rekeningnummer", n(123456789)}});
        fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 12}, {"Naam", "Jansen"}, {"Bankrekening", n(987654330)},
                                                  {"Postbankrekening", n(1234567)}});
        fx.voegToe(QStringLiteral("Crediteuren"), {{"Nummer", 7}, {"Naam", "Leverancier"}, {"Postbankrekening", n(987654330)}});
        fx.voegToe(QStringLiteral("ClieOp"), {{"ClieOpSoort", "I"}, {"Nummer", 12}, {"Rekeningnummer", n(987654330)}});
        for (int i = 1; i <= 2; ++i)
            fx.voegToe(QStringLiteral("Journaal"), {{"Dagboek", 1}, {"Periode", 1}, {"Regelnummer", i},
                                                    {"Rekeningnummer", n(1234567)}});
        // An eleven-digit number: collected, never sent.
        fx.afschriften().voerUit(QStringLiteral("INSERT INTO RekeningnummersAlgemeen (Rekeningnummer, Grootboekrekening) "
                                                "VALUES (12345678901, 4000), (1234567, 4000)"));
        TabellenVernieuwen();
        DataConversieIBANAanmaken();
    }
    ~IbanOpzet() { DataConversieIBANOpruimen(); }

    QString rij(qint64 rekening)
    {
        QSqlQuery q = fx.db().voerUit(QStringLiteral("SELECT Dagboek, AantalDagboeken, Debiteur, AantalDebiteuren, Crediteur, "
                                                     "AantalCrediteuren, ClieOp, Journaal, Specificatie FROM ConversieIBAN "
                                                     "WHERE Bankrekening = ?"),
                                      {n(rekening)});
        if (!q.next())
            return QStringLiteral("geen");
        QStringList d;
        for (int i = 0; i < 9; ++i)
            d << q.value(i).toString();
        return d.join(u'|');
    }

    bool verzamelen()
    {
        script.antwoorden({true});
        return DataConversieIBAN().RekeningnummersVerzamelen();
    }
};

// An answer file of the test's own folder.
QString antwoordPad(const QString &naam)
{
    return TestBoekhouding::bronmap() + QStringLiteral("tests/bankafschriften/ibanantwoord/") + naam;
}

// Whether a writer of another process holds the bookkeeping for its commit: SQLite then
// lets no new read begin. Waits for that until the process ends (or a minute).
bool wachtOpCommit(const QString &bestand, QProcess &proces)
{
    const QDeadlineTimer grens(60000);
    while (proces.state() != QProcess::NotRunning && !grens.hasExpired()) {
        sqlite3 *db = nullptr;
        int rc = sqlite3_open_v2(QFile::encodeName(bestand).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        if (rc == SQLITE_BUSY)
            return true;
        proces.waitForFinished(2);
    }
    return false;
}

// The child "aanvraag": step 2 of the bookkeeping of a test (arguments: bookkeeping, and
// the beginning of the status at which it says "STATUS ..." and stays until killed). It
// waits for another workstation as long as the test needs.
int aanvraagAlsKind(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    struct Blijven : Voortgang {
        QString bij;
        void toonStatus(const QString &tekst) override
        {
            if (bij.isEmpty() || !tekst.startsWith(bij))
                return;
            KindMeldt(QStringLiteral("STATUS ") + tekst);
            for (;;)
                ::pause();
        }
    } blijven;
    blijven.bij = a.value(2);
    MeldingScript meldingen;
    KindBoekhouding boekhouding(a.value(1), 120000);
    DataConversieIBANAanmaken();
    DataConversieIBAN().ConversiebestandAanmaken(&blijven, QDateTime(QDate(2024, 5, 6), QTime(9, 7)));
    DataConversieIBANOpruimen();
    return 0;
}

} // namespace

class TstConversieIBAN : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void verzamelen();
    void verzamelenBehoudtAntwoorden();
    void aanvraagbestand();
    void leegAanvraagbestand();
    void aanvraagbestandMislukt();
    void aanvraagbestandSchijfVol_data();
    void aanvraagbestandSchijfVol();
    void aanvraagbestandGedood_data();
    void aanvraagbestandGedood();
    void antwoordbestand();
    void zonderGeldigeRegels_data();
    void zonderGeldigeRegels();
    void antwoordVanAndereAdministratie();
    void alleRegelsGeweigerd_data();
    void alleRegelsGeweigerd();
    void terugschrijven();
    void terugschrijvenGeweigerd();
    void rasterControle_data();
    void rasterControle();
    void alleenLegeIBANs_data();
    void alleenLegeIBANs();
};

void TstConversieIBAN::verzamelen()
{
    IbanOpzet o;
    QVERIFY(o.verzamelen());
    QCOMPARE(o.script.teksten(), (QStringList{"Wilt u eventuele bestaande gegevens verwijderen?", "Rekeningnummers zijn verzameld"}));
    QCOMPARE(DataConversieIBAN().AantalToegevoegd, 5);
    QCOMPARE(o.rij(417164300), QStringLiteral("0|0|0|0|0|0|0|0|Eigen bankrekening"));
    // Day books 1 and 12 are two places, however alike their texts.
    QCOMPARE(o.rij(123456789), QStringLiteral("12|2|0|0|0|0|0|0|Dagboek 1; Dagboek 12"));
    QCOMPARE(o.rij(987654330), QStringLiteral("0|0|12|1|7|1|1|0|Debiteur 12; Crediteur 7; ClieOp"));
    // Two journal lines: "Journaal" once; also in the general list.
    QCOMPARE(o.rij(1234567), QStringLiteral("0|0|12|1|0|0|0|1|Debiteur 12; Journaal; Rekeningnummers algemeen"));
    QCOMPARE(o.rij(12345678901), QStringLiteral("0|0|0|0|0|0|0|0|Rekeningnummers algemeen"));
    QCOMPARE(TDataConversieIBAN::CodeConversieIBAN(), 1);

    // Again, keeping the rows: nothing is added or counted twice.
    o.script.antwoorden({false});
    QVERIFY(!DataConversieIBAN().RekeningnummersVerzamelen());
    QCOMPARE(o.script.meldingen().last(), QStringLiteral("Er zijn geen rekeningnummers toegevoegd"));
    QCOMPARE(o.rij(123456789), QStringLiteral("12|2|0|0|0|0|0|0|Dagboek 1; Dagboek 12"));
}

void TstConversieIBAN::verzamelenBehoudtAntwoorden()
{
    IbanOpzet o;
    QVERIFY(o.verzamelen());
    o.fx.db().voerUit(QStringLiteral("UPDATE ConversieIBAN SET IBAN = 'NL91ABNA0417164300' WHERE Bankrekening = 417164300"));
    o.script.antwoorden({false});
    DataConversieIBAN().RekeningnummersVerzamelen();
    QCOMPARE(o.fx.waarde("SELECT IBAN FROM ConversieIBAN WHERE Bankrekening = 417164300").toString(),
             QStringLiteral("NL91ABNA0417164300"));
    o.script.antwoorden({true});
    DataConversieIBAN().RekeningnummersVerzamelen();
    QCOMPARE(o.fx.waarde("SELECT COALESCE(IBAN, '') FROM ConversieIBAN WHERE Bankrekening = 417164300").toString(), QString());
}

void TstConversieIBAN::aanvraagbestand()
{
    IbanOpzet o;
    QVERIFY(o.verzamelen());
    QVERIFY(DataConversieIBAN().ConversiebestandAanmaken(nullptr, QDateTime(QDate(2024, 5, 6), QTime(9, 7))));
    const QString bestand = o.fx.map() + QStringLiteral("/SEPA_000042_20240506_0907.csv");
    QCOMPARE(DataConversieIBAN().laatsteBestand(), bestand);
    QCOMPARE(LeesBestand(bestand), QByteArray("1234567;000042-000001\r\n123456789;000042-000002\r\n"
                                              "417164300;000042-000003\r\n987654330;000042-000004\r\n"));
    QCOMPARE(o.script.meldingen().last(), QStringLiteral("Bestand is aangemaakt"));
    QVERIFY(o.fx.logboek().join(QString()).contains(QStringLiteral("Bestand ") + QDir::toNativeSeparators(bestand) + QStringLiteral(" is aangemaakt")));
    QCOMPARE(TDataConversieIBAN::CodeConversieIBAN(), 2);
}

void TstConversieIBAN::leegAanvraagbestand()
{
    IbanOpzet o;
    QVERIFY(!DataConversieIBAN().ConversiebestandAanmaken(nullptr, QDateTime(QDate(2024, 5, 6), QTime(9, 7))));
    QCOMPARE(o.script.meldingen(), QStringList{"Er is geen bestand aangemaakt"});
    QCOMPARE(TDataConversieIBAN::CodeConversieIBAN(), 2);
    QVERIFY(QDir(o.fx.map()).entryList({QStringLiteral("SEPA_*")}).isEmpty());
}

void TstConversieIBAN::aanvraagbestandMislukt()
{
    IbanOpzet o;
    QVERIFY(o.verzamelen());
    o.script.wis();
    // A folder stands where the request file should go.
    const QString bestand = o.fx.map() + QStringLiteral("/SEPA_000042_20240506_0907.csv");
    QVERIFY(QDir(o.fx.map()).mkdir(QFileInfo(bestand).fileName()));
    QVERIFY(!DataConversieIBAN().ConversiebestandAanmaken(nullptr, QDateTime(QDate(2024, 5, 6), QTime(9, 7))));
    const QString oorzaak = QStringLiteral("Aanmaken bestand afgebroken: Het bestand %1 kan niet geschreven worden: het is een "
                                           "map, geen bestand.")
                                .arg(bestand);
    QCOMPARE(o.script.meldingen(), (QStringList{oorzaak, "Er is geen bestand aangemaakt"}));
    QVERIFY(o.fx.logboek().join(QString()).contains(oorzaak));
}

void TstConversieIBAN::aanvraagbestandSchijfVol_data()
{
    // The bookkeeping, and so the request file beside it, on a full disk with this much
    // room left: too little for anything, for the step's mark but not its log line, for all.
    QTest::addColumn<int>("vrij");
    for (int kb = 0; kb <= 28; kb += 4)
        QTest::newRow(qPrintable(QStringLiteral("%1 KB vrij").arg(kb))) << kb * 1024;
}

// Step 2 is one unit: the request file and the step's mark both, or neither with the
// cause told; so a retry never leaves a second request file.
void TstConversieIBAN::aanvraagbestandSchijfVol()
{
    QFETCH(int, vrij);
    IbanOpzet o;
    QVERIFY(o.verzamelen());
    o.script.wis();
    const QString klein = o.fx.map() + QStringLiteral("/klein");
    KleineSchijf schijf(klein, 1024 * 1024);
    if (!schijf.gelukt())
        QSKIP("this test may not mount a small disk here");
    QVERIFY(BoekhoudingVerplaatsen(klein + QStringLiteral("/Boek.mdb")));
    const QString vulling = SchijfVullen(klein, vrij);
    // Also what waits for its name or was left as a temporary.
    const auto verzoeken = [&klein] {
        return QDir(klein).entryList({QStringLiteral("*SEPA_*"), QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden);
    };

    const bool gemaakt = DataConversieIBAN().ConversiebestandAanmaken(nullptr, QDateTime(QDate(2024, 5, 6), QTime(9, 7)));
    if (gemaakt) {
        QCOMPARE(verzoeken(), QStringList{"SEPA_000042_20240506_0907.csv"});
        QCOMPARE(TDataConversieIBAN::CodeConversieIBAN(), 2);
        QCOMPARE(o.script.meldingen(), QStringList{"Bestand is aangemaakt"});
    } else {
        QCOMPARE(verzoeken(), QStringList());
        QCOMPARE(TDataConversieIBAN::CodeConversieIBAN(), 1);
        const QStringList m = o.script.meldingen();
        QCOMPARE(m.size(), 2);
        QVERIFY2(m[0].startsWith(QStringLiteral("Aanmaken bestand afgebroken: ")) && m[0].contains(QStringLiteral("de schijf is vol")),
                 qPrintable(m[0]));
        QCOMPARE(m[1], QStringLiteral("Er is geen bestand aangemaakt"));
        // With room again, the retry leaves the one request file.
        QVERIFY(QFile::remove(vulling));
        QVERIFY(DataConversieIBAN().ConversiebestandAanmaken(nullptr, QDateTime(QDate(2024, 5, 6), QTime(9, 8))));
        QCOMPARE(verzoeken(), QStringList{"SEPA_000042_20240506_0908.csv"});
        QCOMPARE(TDataConversieIBAN::CodeConversieIBAN(), 2);
    }
    BoekhoudingLoslaten();
}

// Step 2 killed (kill -9) while its commit waits for another workstation, or once it has
// committed: the next run finishes the unit (the file gets its name) or undoes it (the
// file goes), before anything else. So a retry a minute later leaves one request file
// with the step at 2, beside the one of a run that did commit.
void TstConversieIBAN::aanvraagbestandGedood_data()
{
    QTest::addColumn<QString>("bij"); // status at which the step is killed; empty: while its commit waits
    QTest::addColumn<QStringList>("na"); // the request files after the retry
    QTest::newRow("bij de commit") << "" << QStringList{"SEPA_000042_20240506_0908.csv"};
    QTest::newRow("na de commit") << "Bestand "
                                  << QStringList{"SEPA_000042_20240506_0907.csv", "SEPA_000042_20240506_0908.csv"};
}

void TstConversieIBAN::aanvraagbestandGedood()
{
    QFETCH(QString, bij);
    QFETCH(QStringList, na);
    IbanOpzet o;
    QVERIFY(o.verzamelen());
    o.script.wis();
    {
        // Its read holds the step's commit up until the kill.
        std::optional<WerkplekProces> ander;
        if (bij.isEmpty()) {
            ander.emplace(o.fx.bestand(), WerkplekProces::Slot::Lezen);
            QVERIFY(ander->bezet());
        }
        std::unique_ptr<QProcess> kind(KindStarten(QStringLiteral("aanvraag"), {o.fx.bestand(), bij}));
        if (bij.isEmpty())
            QVERIFY(wachtOpCommit(o.fx.bestand(), *kind));
        else
            QVERIFY(!WachtOpRegel(*kind, QStringLiteral("STATUS")).isEmpty());
        kind->kill();
        QVERIFY(kind->waitForFinished(60000));
    }
    QVERIFY(DataConversieIBAN().ConversiebestandAanmaken(nullptr, QDateTime(QDate(2024, 5, 6), QTime(9, 8))));
    QCOMPARE(QDir(o.fx.map()).entryList({QStringLiteral("*SEPA_*")}, QDir::Files | QDir::Hidden), na);
    QCOMPARE(TDataConversieIBAN::CodeConversieIBAN(), 2);
    for (const QString &bestand : na)
        QVERIFY(LeesBestand(o.fx.map() + u'/' + bestand).startsWith("1234567;000042-000001\r\n"));
}

void TstConversieIBAN::antwoordbestand()
{
    IbanOpzet o;
    QVERIFY(o.verzamelen());
    const QString antwoord = antwoordPad(QStringLiteral("antwoord.csv"));
    QVERIFY(DataConversieIBAN().ConversiebestandInlezen(antwoord));
    // Line 1 (and its exact repeat, line 13); not line 16, whose number is not whole.
    QCOMPARE(o.fx.waarde("SELECT IBAN || '/' || BIC FROM ConversieIBAN WHERE Bankrekening = 1234567").toString(),
             QStringLiteral("NL20INGB0001234567/INGBNL2A"));
    // Two different answers for one number: neither.
    QCOMPARE(o.fx.waarde("SELECT count(*) FROM ConversieIBAN WHERE COALESCE(IBAN, '') <> ''").toInt(), 1);
    const QString meerdere = QStringLiteral("rekeningnummer 417164300 heeft meer dan één antwoord (IBAN '%1', BIC '%2'); "
                                            "geen ervan is verwerkt");
    const QString geenNummer = QStringLiteral("rekeningnummer '%1' is geen rekeningnummer (1 tot en met 9999999999)");
    QCOMPARE(DataConversieIBAN().geweigerdeRegels(),
             (QStringList{"regel 3: " + meerdere.arg("NL91ABNA0417164300", "ABNANL2A"),
                          "regel 4: IBAN 'NL91ABNA0417164300' hoort niet bij rekeningnummer 987654330",
                          "regel 5: minder dan vier velden", "regel 6: IBAN 'NL00ABNA0987654330' is ongeldig",
                          "regel 7: BIC 'X' is ongeldig", "regel 8: kenmerk '000043-000001' hoort niet bij deze administratie",
                          "regel 9: IBAN 'DE89370400440532013000' is geen Nederlandse IBAN voor rekeningnummer 987654330",
                          "regel 10: rekeningnummer 555555555 is niet aangevraagd", "regel 11: " + geenNummer.arg("12345678901"),
                          "regel 12: " + meerdere.arg("NL36RABO0417164300", "RABONL2U"),
                          "regel 14: " + geenNummer.arg("99999999999999999999"), "regel 15: " + geenNummer.arg("-1234567"),
                          "regel 16: " + geenNummer.arg("1234567.9"),
                          // The largest number is read as itself; one beyond it and zero are none.
                          "regel 18: rekeningnummer 9999999999 is niet aangevraagd", "regel 19: " + geenNummer.arg("10000000000"),
                          "regel 20: " + geenNummer.arg("0")}));
    QCOMPARE(o.script.meldingen().last(),
             QStringLiteral("Niet verwerkte regels van het antwoordbestand:\n") + DataConversieIBAN().geweigerdeRegels().join(u'\n'));
    QCOMPARE(TDataConversieIBAN::CodeConversieIBAN(), 3);
    QVERIFY(o.fx.logboek().join(QString()).contains(QStringLiteral("Inlezen ") + QDir::toNativeSeparators(antwoord)));
}

void TstConversieIBAN::zonderGeldigeRegels_data()
{
    QTest::addColumn<QString>("bestand");
    QTest::newRow("leeg") << "leeg.csv";
    QTest::newRow("binair") << "binair.csv";
    QTest::newRow("UTF-16") << "utf16.csv";
    QTest::newRow("komma's") << "komma.csv";
    QTest::newRow("te groot") << "";
}

// A file that holds no answer at all is refused before anything else is said of it,
// and the step is not counted as done; so is one far too large to be an answer.
void TstConversieIBAN::zonderGeldigeRegels()
{
    QFETCH(QString, bestand);
    IbanOpzet o;
    QVERIFY(o.verzamelen());
    o.script.wis();
    QString pad = antwoordPad(bestand);
    QString melding = QStringLiteral("Antwoordbestand bevat geen geldige regels (%1)");
    if (bestand.isEmpty()) {
        // Far more than any answer; it is not read at all.
        pad = o.fx.map() + QStringLiteral("/groot.csv");
        QFile f(pad);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.resize((16 << 20) + 1));
        melding = QStringLiteral("Antwoordbestand %1 is te groot (17 MB); een antwoordbestand is hooguit 16 MB");
    }
    QVERIFY(!DataConversieIBAN().ConversiebestandInlezen(pad));
    melding = melding.arg(QDir::toNativeSeparators(pad));
    QCOMPARE(o.script.meldingen(), QStringList{melding});
    QVERIFY(o.fx.logboek().join(QString()).contains(melding));
    QCOMPARE(o.fx.waarde("SELECT count(*) FROM ConversieIBAN WHERE COALESCE(IBAN, '') <> ''").toInt(), 0);
    QCOMPARE(TDataConversieIBAN::CodeConversieIBAN(), 1);
}

void TstConversieIBAN::antwoordVanAndereAdministratie()
{
    IbanOpzet o;
    QVERIFY(o.verzamelen());
    const QString antwoord =
        o.fx.bestand(QStringLiteral("antwoord.csv"), "1234567;NL20INGB0001234567;INGBNL2A;000043-000001\r\n");
    QVERIFY(!DataConversieIBAN().ConversiebestandInlezen(antwoord));
    QCOMPARE(o.script.meldingen().last(), QStringLiteral("Administratienummer is niet correct (000043)"));
    QCOMPARE(o.fx.waarde("SELECT count(*) FROM ConversieIBAN WHERE COALESCE(IBAN, '') <> ''").toInt(), 0);
    QCOMPARE(TDataConversieIBAN::CodeConversieIBAN(), 1);
}

void TstConversieIBAN::alleRegelsGeweigerd_data()
{
    // Answers in the service's form for this administration, each refused: the step stays
    // where it was and says that no line was taken over.
    QTest::addColumn<QByteArray>("antwoord");
    QTest::addColumn<QStringList>("geweigerd");
    QTest::newRow("niet aangevraagd") << QByteArray("555555555;NL75ABNA0555555555;ABNANL2A;000042-000001\r\n")
                                      << QStringList{"regel 1: rekeningnummer 555555555 is niet aangevraagd"};
    QTest::newRow("IBAN van een ander nummer")
        << QByteArray("987654330;NL91ABNA0417164300;ABNANL2A;000042-000001\r\n")
        << QStringList{"regel 1: IBAN 'NL91ABNA0417164300' hoort niet bij rekeningnummer 987654330"};
    QTest::newRow("twee antwoorden")
        << QByteArray("417164300;NL91ABNA0417164300;ABNANL2A;000042-000001\r\n"
                      "417164300;NL36RABO0417164300;RABONL2U;000042-000001\r\n")
        << QStringList{"regel 1: rekeningnummer 417164300 heeft meer dan één antwoord (IBAN 'NL91ABNA0417164300', BIC "
                       "'ABNANL2A'); geen ervan is verwerkt",
                       "regel 2: rekeningnummer 417164300 heeft meer dan één antwoord (IBAN 'NL36RABO0417164300', BIC "
                       "'RABONL2U'); geen ervan is verwerkt"};
}

void TstConversieIBAN::alleRegelsGeweigerd()
{
    QFETCH(QByteArray, antwoord);
    QFETCH(QStringList, geweigerd);
    IbanOpzet o;
    QVERIFY(o.verzamelen());
    o.script.wis();
    const QString pad = o.fx.bestand(QStringLiteral("antwoord.csv"), antwoord);
    QVERIFY(!DataConversieIBAN().ConversiebestandInlezen(pad));
    QCOMPARE(DataConversieIBAN().geweigerdeRegels(), geweigerd);
    const QString kop = QStringLiteral("Geen regel van het antwoordbestand %1 is overgenomen").arg(QDir::toNativeSeparators(pad));
    QCOMPARE(o.script.meldingen(), QStringList{kop + QStringLiteral(":\n") + geweigerd.join(u'\n')});
    QVERIFY(o.fx.logboek().join(QString()).contains(kop));
    QCOMPARE(o.fx.waarde("SELECT count(*) FROM ConversieIBAN WHERE COALESCE(IBAN, '') <> ''").toInt(), 0);
    QCOMPARE(TDataConversieIBAN::CodeConversieIBAN(), 1);
}

void TstConversieIBAN::terugschrijven()
{
    IbanOpzet o;
    QVERIFY(o.verzamelen());
    o.fx.db().voerUit(QStringLiteral("UPDATE ConversieIBAN SET IBAN = 'NL91ABNA0417164300', BIC = 'ABNANL2A' "
                                     "WHERE Bankrekening = 417164300"));
    o.fx.db().voerUit(QStringLiteral("UPDATE ConversieIBAN SET IBAN = 'NL44RABO0123456789', BIC = 'RABONL2U' "
                                     "WHERE Bankrekening IN (123456789, 987654330)"));
    o.fx.db().voerUit(QStringLiteral("UPDATE ConversieIBAN SET IBAN = 'NL20INGB0001234567' WHERE Bankrekening = 1234567"));
    QVERIFY(DataConversieIBAN().IBANsVerwerken());
    QCOMPARE(o.script.meldingen().last(), QStringLiteral("IBANs zijn verwerkt"));
    const auto w = [&o](const char *sql) { return o.fx.waarde(QString::fromLatin1(sql)).toString(); };
    QCOMPARE(w("SELECT NIBAN || '/' || NBIC FROM FactuurControlebestand"), QStringLiteral("NL91ABNA0417164300/ABNANL2A"));
    QCOMPARE(w("SELECT group_concat(IBAN) FROM Dagboeken"), QStringLiteral("NL44RABO0123456789,NL44RABO0123456789"));
    // The debtor keeps the IBAN of its bank account although its giro account has one too.
    QCOMPARE(w("SELECT IBAN || '/' || BIC FROM Debiteuren"), QStringLiteral("NL44RABO0123456789/RABONL2U"));
    // The creditor's giro account, as it has no bank account.
    QCOMPARE(w("SELECT IBAN FROM Crediteuren"), QStringLiteral("NL44RABO0123456789"));
    QCOMPARE(w("SELECT IBAN FROM ClieOp"), QStringLiteral("NL44RABO0123456789"));
    QCOMPARE(w("SELECT group_concat(IBAN) || '/' || COALESCE(group_concat(BIC), '') FROM Journaal"),
             QStringLiteral("NL20INGB0001234567,NL20INGB0001234567/"));
    QCOMPARE(o.fx.afschriftWaarde(QStringLiteral("SELECT IBAN FROM RekeningnummersAlgemeen WHERE Rekeningnummer = 1234567"))
                 .toString(),
             QStringLiteral("NL20INGB0001234567"));
    QCOMPARE(TDataConversieIBAN::CodeConversieIBAN(), 4);
}

void TstConversieIBAN::terugschrijvenGeweigerd()
{
    IbanOpzet o;
    QVERIFY(o.verzamelen());
    o.fx.db().voerUit(QStringLiteral("UPDATE ConversieIBAN SET IBAN = 'NL44RABO0123456789' WHERE Bankrekening IN (123456789, "
                                     "987654330)"));
    // Day book 12 no longer passes its own rules: the step stops there.
    o.fx.db().voerUit(QStringLiteral("UPDATE Dagboeken SET GrootboekTegen = 1999 WHERE Nummer = 12"));
    TabellenVernieuwen();
    QVERIFY(!DataConversieIBAN().IBANsVerwerken());
    QCOMPARE(o.script.meldingen().mid(o.script.meldingen().size() - 2),
             (QStringList{"Dagboek 12: Tegenrekening niet aanwezig; ",
                          "Er is een fout opgetreden bij het verwerken van de IBANs"}));
    QCOMPARE(o.fx.waarde("SELECT IBAN FROM Dagboeken WHERE Nummer = 1").toString(), QStringLiteral("NL44RABO0123456789"));
    QCOMPARE(o.fx.waarde("SELECT COALESCE(IBAN, '') FROM Debiteuren").toString(), QString());
    QCOMPARE(TDataConversieIBAN::CodeConversieIBAN(), 1);
    QVERIFY(!StandJet().TableADag.isBewerkend());
}

void TstConversieIBAN::rasterControle_data()
{
    QTest::addColumn<QString>("rekening");
    QTest::addColumn<QString>("iban");
    QTest::addColumn<QString>("bic");
    QTest::addColumn<QString>("melding");
    QTest::newRow("goed") << "417164300" << "NL91ABNA0417164300" << "ABNANL2A" << "";
    QTest::newRow("nul") << "0" << "" << "" << "Bankrekening mag niet nul zijn; ";
    QTest::newRow("elfproef") << "123456780" << "" << "" << "Bankrekening voldoet niet aan elfproef; ";
    QTest::newRow("aanwezig") << "123456789" << "NL00" << "X" << "Bankrekening reeds aanwezig; IBAN is ongeldig; BIC is ongeldig; ";
}

void TstConversieIBAN::rasterControle()
{
    QFETCH(QString, rekening);
    QFETCH(QString, iban);
    QFETCH(QString, bic);
    QFETCH(QString, melding);
    IbanOpzet o;
    o.fx.db().voerUit(QStringLiteral("INSERT INTO ConversieIBAN (Bankrekening) VALUES (123456789)"));
    TDataConversieIBAN &d = DataConversieIBAN();
    d.OpenConversieIBAN(false);
    Tabel &t = d.QueryConversieIBAN;
    t.append();
    t.zetTekst(QStringLiteral("Bankrekening"), rekening);
    t.zetTekst(QStringLiteral("IBAN"), iban);
    t.zetTekst(QStringLiteral("BIC"), bic);
    QCOMPARE(t.post(), melding.isEmpty());
    QCOMPARE(o.script.meldingen(), melding.isEmpty() ? QStringList{} : QStringList{melding});
    // A stored row keeps its own number when it is edited.
    t.cancel();
    t.first();
    t.edit();
    t.zetTekst(QStringLiteral("IBAN"), QStringLiteral("NL44RABO0123456789"));
    QVERIFY(t.post());
    // Only the number, IBAN and BIC are typed.
    QVERIFY(!(t.flags(t.index(0, t.veldIndex(QStringLiteral("Specificatie")))) & Qt::ItemIsEditable));
    QVERIFY(t.flags(t.index(0, t.veldIndex(QStringLiteral("BIC")))) & Qt::ItemIsEditable);
    d.OpenConversieIBAN(true);
    QCOMPARE(t.aantal(), 0);
    d.OpenConversieIBAN(false);
    QCOMPARE(t.aantal(), melding.isEmpty() ? 2 : 1);
}

void TstConversieIBAN::alleenLegeIBANs_data()
{
    QTest::addColumn<QString>("wat");      // after the user stored an IBAN in the first row: "wijzigen" or "verwijderen"
    QTest::addColumn<bool>("ander");       // another workstation deleted the row first
    QTest::addColumn<QStringList>("meldingen");
    QTest::addColumn<QString>("opgeslagen"); // the rows afterwards, number:IBAN
    const QStringList weg{QStringLiteral("Bankrekening 123456789 is intussen door een andere werkplek verwijderd.")};
    QTest::newRow("wijzigen") << "wijzigen" << false << QStringList{} << "123456789:NL44RABO0123456789,417164300:";
    QTest::newRow("verwijderen") << "verwijderen" << false << QStringList{} << "417164300:";
    QTest::newRow("wijzigen, door een andere werkplek verwijderd") << "wijzigen" << true << weg << "417164300:";
    QTest::newRow("verwijderen, door een andere werkplek verwijderd") << "verwijderen" << true << weg << "417164300:";
}

// "Alleen lege IBANs laten zien": the user stores a wrong IBAN in the first row, which
// takes it out of the view's filter, and then corrects it ("Wijzigen") or deletes the
// row ("Verwijderen"): the row is edited or deleted as any row, never told deleted, and
// never left in the file with no word. A row another workstation deleted is named.
void TstConversieIBAN::alleenLegeIBANs()
{
    QFETCH(QString, wat);
    QFETCH(bool, ander);
    QFETCH(QStringList, meldingen);
    QFETCH(QString, opgeslagen);
    IbanOpzet o;
    o.fx.db().voerUit(QStringLiteral("INSERT INTO ConversieIBAN (Bankrekening) VALUES (123456789), (417164300)"));
    TDataConversieIBAN &d = DataConversieIBAN();
    d.OpenConversieIBAN(true);
    Tabel &t = d.QueryConversieIBAN;
    t.first();
    t.edit();
    t.zetTekst(QStringLiteral("IBAN"), QStringLiteral("NL91ABNA0417164300"));
    QVERIFY(t.post());
    if (ander) {
        Verbinding tweede(QStringLiteral("ander"), Verbinding::Inhoud::Boekhouding);
        tweede.open(o.fx.bestand());
        tweede.voerUit(QStringLiteral("DELETE FROM ConversieIBAN WHERE Bankrekening = 123456789"));
    }
    o.script.wis();
    if (wat == u"verwijderen") {
        t.verwijder();
    } else {
        try {
            t.edit();
            t.zetTekst(QStringLiteral("IBAN"), QStringLiteral("NL44RABO0123456789"));
            QVERIFY(t.post());
        } catch (const EAbort &) {
        }
    }
    QCOMPARE(o.script.meldingen(), meldingen);
    QStringList rijen;
    QSqlQuery q = o.fx.db().voerUit(QStringLiteral("SELECT Bankrekening, IBAN FROM ConversieIBAN ORDER BY Bankrekening"));
    while (q.next())
        rijen << q.value(0).toString() + u':' + q.value(1).toString();
    QCOMPARE(rijen.join(u','), opgeslagen);
}

NORVEK_TEST_MET_KIND_MAIN(TstConversieIBAN, aanvraagAlsKind)
#include "tst_conversieiban.moc"
