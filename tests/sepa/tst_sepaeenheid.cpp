// Each SEPA run is one unit, also while another workstation holds the bookkeeping and
// when the program is killed (kill -9) halfway: the take-over of a batch into journal
// entry stores all its lines or none. The other workstation and the killed
// runs are processes of their own: this program started again in a role, which
// speaks to the test in lines through its standard input and output.

#include "SepaOpzet.h"
#include "banking/ClieOpInlezen.h"
#include "common/Meldingen.h"
#include "common/Voortgang.h"
#include "journal/JournaalBatch.h"
#include "journal/JournaalOpzoeken.h"
#include "support/Bestanden.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr const char *RolVariabele = "NORVEK_SEPA_ROL";
const QDate Vandaag(2024, 3, 1);     // a Friday
const QDate Inleverdatum(2024, 3, 4);
const QDate Boekingsdatum(2024, 3, 31);
const QDate Referentiedatum(2024, 3, 15);
constexpr int OvernameBatch = 13;

// ---- the roles of the other processes ----

// Prints each status text of a run; at the first that begins with `wacht` it says
// "wacht" and waits for a line from the test, which kills it there or lets it go on.
struct Verteller : Voortgang {
    QString wacht;
    void toonStatus(const QString &tekst) override
    {
        std::printf("%s\n", qUtf8Printable(tekst));
        if (!wacht.isEmpty() && tekst.startsWith(wacht)) {
            wacht.clear();
            std::printf("wacht\n");
            std::fflush(stdout);
            char regel[64];
            if (!std::fgets(regel, sizeof regel, stdin))
                std::_Exit(3);
        }
        std::fflush(stdout);
    }
};

// The bookkeeping opened as the program opens it.
struct KindBoekhouding {
    Verbinding v{HoofdSchermStatus::boekhoudingVerbinding(), Verbinding::Inhoud::Boekhouding};
    explicit KindBoekhouding(const QString &bestand)
    {
        v.open(bestand);
        HoofdSchermStatus &s = Hoofdscherm();
        s.HuidigeGebruiker = QStringLiteral("Kind");
        s.HuidigeBoekhouding = bestand;
        s.BoekhoudingOpen = true;
    }
};

// Another workstation: on "lees" it starts a read and holds it, on "los" it ends it.
int lezer(const QString &bestand)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(bestand.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return 2;
    sqlite3_busy_timeout(db, 5000);
    std::printf("open\n");
    std::fflush(stdout);
    char regel[64];
    while (std::fgets(regel, sizeof regel, stdin)) {
        const QByteArray opdracht = QByteArray(regel).trimmed();
        const char *sql = opdracht == "lees" ? "BEGIN; SELECT count(*) FROM Journaal; SELECT count(*) FROM ClieOp;" : "COMMIT";
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            return 2;
        std::printf("%s\n", opdracht == "lees" ? "leest" : "los");
        std::fflush(stdout);
    }
    sqlite3_close(db);
    return 0;
}

// Says "bezet" once a writer holds the bookkeeping for its commit: SQLite then lets
// no new read begin until the commit is done.
int peiler(const QString &bestand)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(bestand.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return 2;
    const QDeadlineTimer grens(120000);
    while (!grens.hasExpired()) {
        if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_BUSY) {
            std::printf("bezet\n");
            std::fflush(stdout);
            sqlite3_close(db);
            return 0;
        }
        QThread::msleep(2);
    }
    return 1;
}

int rolDraaien(const QByteArray &rol, int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (rol == "lezer")
        return lezer(a.value(1));
    if (rol == "peiler")
        return peiler(a.value(1));
    MeldingScript meldingen;
    KindBoekhouding k(a.value(1));
    Verteller verteller;
    if (rol == "overname") {
        verteller.wacht = a.value(2);
        JournaalOpzoekenBoekhouding opzoeken(k.v);
        JournaalBatch batch(opzoeken, k.v);
        batch.openen(2, 3, Boekingsdatum);
        const ClieOpInleesResultaat r = ClieOpBatchInlezen(batch, k.v, OvernameBatch, QStringLiteral("B"), QDate(), Referentiedatum,
                                                           &verteller);
        return r.Afgebroken ? 1 : 0;
    }
    return 2;
}

// ---- the test's side ----

// A role in a process of its own.
class Proces {
public:
    Proces(const QString &rol, const QStringList &argumenten)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(RolVariabele), rol);
        m_p.setProcessEnvironment(env);
        m_p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_p.start(QCoreApplication::applicationFilePath(), argumenten);
    }
    ~Proces()
    {
        if (m_p.state() != QProcess::NotRunning) {
            m_p.kill();
            m_p.waitForFinished(30000);
        }
    }
    Proces(const Proces &) = delete;
    Proces &operator=(const Proces &) = delete;

    // Reads its lines until one begins with `begin`; false when it ended before.
    bool wachtOp(const QString &begin)
    {
        const QDeadlineTimer grens(120000);
        for (;;) {
            while (m_p.canReadLine()) {
                const QString regel = QString::fromUtf8(m_p.readLine()).trimmed();
                m_gezien << regel;
                if (regel.startsWith(begin))
                    return true;
            }
            if (m_p.state() == QProcess::NotRunning || grens.hasExpired())
                return false;
            m_p.waitForReadyRead(100);
        }
    }
    void zeg(const QByteArray &regel)
    {
        m_p.write(regel + '\n');
        m_p.waitForBytesWritten(10000);
    }
    // kill -9.
    void doden()
    {
        m_p.kill();
        m_p.waitForFinished(30000);
    }
    QString gezien() const { return m_gezien.mid(std::max<qsizetype>(0, m_gezien.size() - 5)).join(QStringLiteral(" | ")); }

private:
    QProcess m_p;
    QStringList m_gezien;
};

// Another workstation that opens the bookkeeping and holds a read until told to stop.
class AndereWerkplek {
public:
    explicit AndereWerkplek(const QString &bestand) : m_p(QStringLiteral("lezer"), {bestand}) { m_open = m_p.wachtOp(QStringLiteral("open")); }
    bool lees()
    {
        m_p.zeg("lees");
        return m_open && m_p.wachtOp(QStringLiteral("leest"));
    }
    bool los()
    {
        m_p.zeg("los");
        return m_p.wachtOp(QStringLiteral("los"));
    }

private:
    Proces m_p;
    bool m_open = false;
};

// The run in process `run` has stopped at its "wacht": another workstation starts a
// read, the run goes on and comes to its commit, which waits for that read; there
// the run is killed.
bool dodenBijCommit(Proces &run, AndereWerkplek &ander, const QString &bestand)
{
    if (!ander.lees())
        return false;
    run.zeg("verder");
    Proces peil(QStringLiteral("peiler"), {bestand});
    if (!peil.wachtOp(QStringLiteral("bezet")))
        return false;
    run.doden();
    return ander.los();
}

// A written payment batch 13 of `rijen` rows on as many creditors, each paying one
// invoice; with `buitenBestand` a row more that the file did not hold.
void overnameBatch(SepaOpzet &o, int rijen, bool buitenBestand)
{
    Transactie t(o.fx.db());
    const auto rij = [&o](int volgnummer, qint64 nummer, qint64 factuur, int segment) {
        o.fx.voegToe(QStringLiteral("ClieOp"),
                     {{"ClieOpSoort", "B"}, {"ClieOpBatchnummer", OvernameBatch}, {"Nummer", nummer}, {"Volgnummer", volgnummer},
                      {"Factuur", factuur}, {"Bedrag", QVariant::fromValue(Currency::fromCents(1000 + volgnummer))},
                      {"AfwijkendeDatum", Inleverdatum}, {"IBAN", "NL20INGB0001234567"}, {"Rekeningnummer", 1234567},
                      {"Batchsegment", segment}, {"MandaatSoort", 0}, {"MandaatStatus", 0}, {"ClieOpDatum", Vandaag}});
    };
    o.fx.voegToe(QStringLiteral("ClieOp"), {{"ClieOpSoort", "B"}, {"ClieOpBatchnummer", OvernameBatch}, {"Nummer", 0},
                                            {"Volgnummer", rijen}, {"Transactiesoort", 2}, {"ClieOpDatum", Vandaag},
                                            {"AfwijkendeDatum", Inleverdatum}});
    for (int i = 1; i <= rijen; ++i) {
        o.crediteur(2000 + i, QStringLiteral("Leverancier %1").arg(i), QStringLiteral("NL20INGB0001234567"));
        o.factuur(false, 2000 + i, 4710 + i, Currency::fromCents(1000 + i));
        rij(i, 2000 + i, 4710 + i, 1);
    }
    if (buitenBestand)
        rij(rijen + 1, 2001, 4799, 0);
    t.commit();
}

QString overnameRegels(SepaOpzet &o)
{
    return o.waarde(QStringLiteral("SELECT group_concat(Referentienummer) FROM (SELECT Referentienummer FROM Journaal "
                                   "WHERE Dagboek = 2 ORDER BY Regelnummer)"))
        .toString();
}

int aantalJournaalregels(SepaOpzet &o)
{
    return o.waarde(QStringLiteral("SELECT count(*) FROM Journaal WHERE Dagboek = 2")).toInt();
}

// The other workstation starts its read when the run shows one status text.
struct LezerBijStatus : Voortgang {
    AndereWerkplek *ander = nullptr;
    QString bij;
    QStringList teksten;
    bool gelezen = false;
    void toonStatus(const QString &tekst) override
    {
        teksten << tekst;
        if (tekst == bij)
            gelezen = ander->lees();
    }
};

} // namespace

class TstSepaEenheid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void overnameAndereWerkplek_data();
    void overnameAndereWerkplek();
    void overnameGedood_data();
    void overnameGedood();
};

// A three-row payment batch (and a fourth row the file did not hold) is taken over
// while another workstation opens the bookkeeping and holds a read from one of the
// lines on: the lines wait for it at the commit and go back whole, the user reads
// why; the retry the message asks for stores each line once.
void TstSepaEenheid::overnameAndereWerkplek_data()
{
    QTest::addColumn<int>("vanafRegel");
    QTest::newRow("regel 1") << 1;
    QTest::newRow("regel 2") << 2;
    QTest::newRow("regel 3") << 3;
    QTest::newRow("na de laatste regel") << 4;
}

void TstSepaEenheid::overnameAndereWerkplek()
{
    QFETCH(int, vanafRegel);
    SepaOpzet o;
    MeldingScript meldingen;
    overnameBatch(o, 3, true);
    // The other workstation's read outlasts the wait.
    o.fx.db().voerUit(QStringLiteral("PRAGMA busy_timeout = 300"));
    JournaalOpzoekenBoekhouding opzoeken(o.fx.db());
    JournaalBatch batch(opzoeken, o.fx.db());
    batch.openen(2, 3, Boekingsdatum);

    AndereWerkplek ander(o.fx.bestand());
    LezerBijStatus s;
    s.ander = &ander;
    s.bij = QStringLiteral("Inlezen regel %1").arg(vanafRegel);
    const ClieOpInleesResultaat r =
        ClieOpBatchInlezen(batch, o.fx.db(), OvernameBatch, QStringLiteral("B"), QDate(), Referentiedatum, &s);
    QVERIFY(s.gelezen);
    QVERIFY(ander.los());
    QCOMPARE(aantalJournaalregels(o), 0);
    QCOMPARE(batch.regels().aantal(), 0);
    QVERIFY(r.Afgebroken);
    QCOMPARE(r.Gelezen, 0);
    QCOMPARE(s.teksten.last(), QStringLiteral("Verwerking afgebroken"));
    QCOMPARE(meldingen.meldingen().size(), 1);
    const QString melding = meldingen.meldingen().first();
    QVERIFY2(melding.contains(QStringLiteral("andere werkplek")) && melding.contains(o.fx.bestand()), qPrintable(melding));
    QVERIFY(!o.fx.logboek().join(u'|').contains(QStringLiteral("regels ingelezen")));

    // What the message says: try again.
    meldingen.wis();
    const ClieOpInleesResultaat opnieuw =
        ClieOpBatchInlezen(batch, o.fx.db(), OvernameBatch, QStringLiteral("B"), QDate(), Referentiedatum);
    QVERIFY2(!opnieuw.Afgebroken, qPrintable(meldingen.meldingen().join(u'|')));
    QCOMPARE(opnieuw.Gelezen, 3);
    QCOMPARE(overnameRegels(o), QStringLiteral("4711,4712,4713"));
    QCOMPARE(batch.regels().aantal(), 3);
    QCOMPARE(meldingen.meldingen(),
             QStringList{QStringLiteral("Niet ingelezen, want niet in het SEPA-bestand: regel 4 (crediteur 2001, factuur 4799)")});
    QVERIFY(o.fx.logboek().contains(QStringLiteral("Inlezen SEPA-batch B/13: 3 regels ingelezen")));
    batch.sluiten();
}

// A take-over of 300 rows killed at a line, at its commit or after it: the journal
// holds all 300 lines or none, and taking the batch over again gives each line once.
void TstSepaEenheid::overnameGedood_data()
{
    QTest::addColumn<QString>("bij");   // the status text at which the run is killed; empty: at its commit
    QTest::addColumn<int>("regels");    // lines found afterwards
    QTest::newRow("regel 1") << "Inlezen regel 1" << 0;
    QTest::newRow("halverwege") << "Inlezen regel 150" << 0;
    QTest::newRow("laatste regel") << "Inlezen regel 300" << 0;
    QTest::newRow("bij de commit") << "" << 0;
    QTest::newRow("na de commit") << "Verwerking gereed" << 300;
}

void TstSepaEenheid::overnameGedood()
{
    QFETCH(QString, bij);
    QFETCH(int, regels);
    SepaOpzet o;
    MeldingScript meldingen;
    overnameBatch(o, 300, false);
    {
        AndereWerkplek ander(o.fx.bestand());
        Proces run(QStringLiteral("overname"), {o.fx.bestand(), bij.isEmpty() ? QStringLiteral("Inlezen regel 1") : bij});
        QVERIFY2(run.wachtOp(QStringLiteral("wacht")), qPrintable(run.gezien()));
        if (bij.isEmpty())
            QVERIFY2(dodenBijCommit(run, ander, o.fx.bestand()), qPrintable(run.gezien()));
        else
            run.doden();
    }
    QCOMPARE(o.waarde(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    QCOMPARE(aantalJournaalregels(o), regels);
    if (regels > 0)
        return;
    JournaalOpzoekenBoekhouding opzoeken(o.fx.db());
    JournaalBatch batch(opzoeken, o.fx.db());
    batch.openen(2, 3, Boekingsdatum);
    QCOMPARE(ClieOpBatchInlezen(batch, o.fx.db(), OvernameBatch, QStringLiteral("B"), QDate(), Referentiedatum).Gelezen, 300);
    batch.sluiten();
    QCOMPARE(o.waarde(QStringLiteral("SELECT count(DISTINCT Referentienummer) FROM Journaal WHERE Dagboek = 2")).toInt(), 300);
    QCOMPARE(aantalJournaalregels(o), 300);
}

int main(int argc, char **argv)
{
    const QByteArray rol = qgetenv(RolVariabele);
    if (!rol.isEmpty())
        return rolDraaien(rol, argc, argv);
    QApplication app(argc, argv);
    TstSepaEenheid tst;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tst, argc, argv);
}

#include "tst_sepaeenheid.moc"
