// Each SEPA run is one unit, also while another workstation holds the bookkeeping and
// when the program is killed (kill -9) halfway: the take-over of a batch into journal
// entry stores all its lines or none, and the file run never leaves a file under its
// name beside rows that do not say it was made. The other workstation and the killed
// runs are processes of their own: this program started again in a role, which
// speaks to the test in lines through its standard input and output.

#include "SepaOpzet.h"
#include "banking/ClieOpBatch.h"
#include "banking/ClieOpInlezen.h"
#include "common/Meldingen.h"
#include "common/Voortgang.h"
#include "journal/JournaalBatch.h"
#include "journal/JournaalOpzoeken.h"
#include "support/Bestanden.h"
#include "support/Kindproces.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>

namespace {

const QDate Vandaag(2024, 3, 1);     // a Friday
const QDate Inleverdatum(2024, 3, 4);
const QDate Incassodatum(2024, 3, 6); // the delivery date plus two working days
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

// The bookkeeping opened as the program opens it, but waiting for another workstation
// as long as the test may take: the test, not the clock, ends that wait.
struct KindBoekhouding {
    Verbinding v{HoofdSchermStatus::boekhoudingVerbinding(), Verbinding::Inhoud::Boekhouding};
    explicit KindBoekhouding(const QString &bestand)
    {
        v.setWachttijd(120000);
        v.open(bestand);
        HoofdSchermStatus &s = Hoofdscherm();
        s.HuidigeGebruiker = QStringLiteral("Kind");
        s.HuidigeBoekhouding = bestand;
        s.BoekhoudingOpen = true;
    }
};

ClieOpParameters bestandParameters(const QString &soort)
{
    ClieOpParameters p;
    p.Dagboek = 2;
    p.Soort = soort;
    p.VasteOmschrijving = QStringLiteral("Maart");
    p.Inleverdatum = Inleverdatum;
    p.EersteVerwerkingsdatum = soort == u"I" ? Incassodatum : Inleverdatum;
    p.PeriodiekeVerwerkingsdatum = p.EersteVerwerkingsdatum;
    return p;
}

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

// Stays here, saying so, until killed.
[[noreturn]] void blijvenBij(const QString &moment)
{
    std::printf("%s\n", qUtf8Printable(moment));
    std::fflush(stdout);
    for (;;)
        ::pause();
}

// Stores a first collection of debtor 1001 (invoice 5001) in the collection batch as the
// grid does ("opslaan"), or deletes it ("verwijderen"), and stays at `moment`: inside
// the transaction, the mandate written ("binnen"), or once the row is stored or has
// left the grid ("erna").
int mandaatTot(KindBoekhouding &k, const QString &wat, const QString &moment)
{
    ClieOpBatch b(k.v);
    b.vandaag = [] { return Vandaag; };
    if (!b.BestandOpenen(bestandParameters(QStringLiteral("I"))))
        return 2;
    Tabel &t = b.QueryClieOpRegel();
    if (wat == u"opslaan") {
        if (moment == u"binnen") {
            const auto eigen = t.binnenOpslaan;
            t.binnenOpslaan = [eigen, moment](Tabel &r) {
                eigen(r);
                blijvenBij(moment);
            };
        } else {
            QObject::connect(&t, &Dataset::staatGewijzigd, [&t, moment] {
                if (t.staat() == Dataset::Staat::Bladeren)
                    blijvenBij(moment);
            });
        }
        t.append();
        t.zet(QStringLiteral("Nummer"), 1001);
        t.zet(QStringLiteral("Factuur"), 5001);
        b.FactuurInvullen();
        t.post();
        return 1;
    }
    if (!t.locate(QStringLiteral("Factuur"), 5001))
        return 2;
    if (moment == u"binnen") {
        const auto eigen = t.binnenVerwijderen;
        t.binnenVerwijderen = [eigen, moment](const Tabel &r) {
            eigen(r);
            blijvenBij(moment);
        };
    } else {
        QObject::connect(&t, &QAbstractItemModel::rowsRemoved, [moment] { blijvenBij(moment); });
    }
    b.RegelVerwijderen();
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
    if (rol == "bestand") {
        verteller.wacht = a.value(3);
        // "MELDING": it stays at its first message until killed.
        std::optional<KindMeldingen> blijven;
        if (a.value(3) == u"MELDING")
            blijven.emplace(true);
        ClieOpBatch b(k.v);
        b.vandaag = [] { return Vandaag; };
        b.nu = [] { return QDateTime(Vandaag, QTime(12, 0)); };
        if (!b.BestandOpenen(bestandParameters(a.value(2))))
            return 2;
        return b.BestandAanmaken(&verteller) ? 0 : 1;
    }
    if (rol == "mandaat")
        return mandaatTot(k, a.value(2), a.value(3));
    return 2;
}

// ---- the test's side ----

// A role in a process of its own.
class Proces {
public:
    Proces(const QString &rol, const QStringList &argumenten)
        : m_p(KindStarten(rol, argumenten, QProcess::ForwardedErrorChannel))
    {
    }
    ~Proces()
    {
        if (m_p->state() != QProcess::NotRunning) {
            m_p->kill();
            m_p->waitForFinished(30000);
        }
    }
    Proces(const Proces &) = delete;
    Proces &operator=(const Proces &) = delete;

    // Reads its lines until one begins with `begin`; false when it ended before.
    bool wachtOp(const QString &begin)
    {
        const QDeadlineTimer grens(120000);
        for (;;) {
            while (m_p->canReadLine()) {
                const QString regel = QString::fromUtf8(m_p->readLine()).trimmed();
                m_gezien << regel;
                if (regel.startsWith(begin))
                    return true;
            }
            if (m_p->state() == QProcess::NotRunning || grens.hasExpired())
                return false;
            m_p->waitForReadyRead(100);
        }
    }
    void zeg(const QByteArray &regel)
    {
        m_p->write(regel + '\n');
        m_p->waitForBytesWritten(10000);
    }
    // kill -9.
    void doden()
    {
        m_p->kill();
        m_p->waitForFinished(30000);
    }
    QString gezien() const { return m_gezien.mid(std::max<qsizetype>(0, m_gezien.size() - 5)).join(QStringLiteral(" | ")); }

private:
    std::unique_ptr<QProcess> m_p;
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

// A batch of three rows for the file run, as the selection makes them: payments of
// three creditor invoices, or collections of three debtor invoices under recurrent
// mandates; with `zonderDatum` a fourth row that the file leaves out.
void bestandBatch(SepaOpzet &o, const QString &soort, bool zonderDatum = false)
{
    const bool incasso = soort == u"I";
    ClieOpBatch b(o.fx.db());
    b.vandaag = [] { return Vandaag; };
    QVERIFY(b.BestandOpenen(bestandParameters(soort)));
    const QString iban = QStringLiteral("NL20INGB0001234567");
    for (int i = 1; i <= (zonderDatum ? 4 : 3); ++i) {
        const qint64 relatie = (incasso ? 1000 : 2000) + (i + 1) / 2;
        const qint64 factuur = (incasso ? 5000 : 4710) + i;
        if (i % 2 == 1) {
            if (incasso) {
                o.debiteur(relatie, QStringLiteral("Klant %1").arg(relatie), iban);
                o.mandaat(relatie, 1, QStringLiteral("MND-%1").arg(relatie), 1, 0, QDate(2020, 1, 15), true, QDate(2023, 1, 5));
            } else {
                o.crediteur(relatie, QStringLiteral("Leverancier %1").arg(relatie), iban);
            }
        }
        o.factuur(incasso, relatie, factuur, Currency::fromCents(2500 * i));
        o.fx.voegToe(QStringLiteral("ClieOp"),
                     {{"ClieOpSoort", soort}, {"ClieOpBatchnummer", b.Batchnummer()}, {"Nummer", relatie}, {"Volgnummer", i},
                      {"Factuur", factuur}, {"Omschrijving", QStringLiteral("Factuur %1").arg(factuur)},
                      {"Bedrag", QVariant::fromValue(Currency::fromCents(2500 * i))},
                      {"AfwijkendeDatum", i > 3 ? QVariant() : QVariant(incasso ? Incassodatum : Inleverdatum)},
                      {"IBAN", iban}, {"BIC", ""},
                      {"MandaatSoort", 0}, {"MandaatStatus", incasso ? 1 : 0},
                      {"MandaatID", incasso ? QStringLiteral("MND-%1").arg(relatie) : QString()}, {"Batchsegment", 0}});
    }
    b.ClieOpBatchSluiten();
}

struct Markering {
    int rijen = 0;     // detail rows the file holds (Batchsegment > 0)
    int facturen = 0;  // invoices marked as in a file
    bool kop = false;  // the header has its file date
};

Markering markering(SepaOpzet &o, const QString &soort)
{
    Markering m;
    m.rijen = o.waarde(QStringLiteral("SELECT count(*) FROM ClieOp WHERE Nummer > 0 AND Batchsegment > 0 AND ClieOpDatum IS NOT NULL"))
                  .toInt();
    m.facturen = o.waarde(QStringLiteral("SELECT count(*) FROM %1 WHERE ClieopDatum IS NOT NULL")
                              .arg(soort == u"I" ? QStringLiteral("DebiteurenFacturen") : QStringLiteral("CrediteurenFacturen")))
                     .toInt();
    m.kop = !o.waarde(QStringLiteral("SELECT ClieOpDatum FROM ClieOp WHERE Nummer = 0")).isNull();
    return m;
}

// What the run left beside the bookkeeping, SEPA files and their stand-ins.
QStringList sepaBestanden(const QString &map)
{
    return QDir(map).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).filter(QStringLiteral("SEPA"));
}

QString schema(const QString &soort)
{
    return soort == u"I" ? QStringLiteral("pain.008.001.02.xsd") : QStringLiteral("pain.001.001.03.xsd");
}

} // namespace

class TstSepaEenheid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void overnameAndereWerkplek_data();
    void overnameAndereWerkplek();
    void overnameGedood_data();
    void overnameGedood();
    void bestandGedood_data();
    void bestandGedood();
    void telebankingGedood_data();
    void telebankingGedood();
    void wachtendBestand_data();
    void wachtendBestand();
    void mandaatGedood_data();
    void mandaatGedood();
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

// The file run killed while it marks, while its commit waits for another workstation,
// and once it has committed: a file under its final name is never there without the
// marks of its rows and invoices. The next run (here: what opening the SEPA tab does)
// removes the file of a run that never committed and gives the file of one that did
// its name; the files pass the ISO 20022 schema.
void TstSepaEenheid::bestandGedood_data()
{
    QTest::addColumn<QString>("soort");
    QTest::addColumn<QString>("bij");  // status at which the run is killed; empty: at its commit
    QTest::addColumn<bool>("gemaakt"); // the file and the marks are there afterwards
    for (const char *soort : {"B", "I"}) {
        QTest::addRow("%s tijdens het markeren", soort) << soort << "Bijwerken bestand 2" << false;
        QTest::addRow("%s bij de commit", soort) << soort << "" << false;
        QTest::addRow("%s na de commit", soort) << soort << "SEPA-bestand is aangemaakt" << true;
    }
}

void TstSepaEenheid::bestandGedood()
{
    QFETCH(QString, soort);
    QFETCH(QString, bij);
    QFETCH(bool, gemaakt);
    SepaOpzet o;
    MeldingScript meldingen;
    bestandBatch(o, soort);
    {
        AndereWerkplek ander(o.fx.bestand());
        Proces run(QStringLiteral("bestand"),
                   {o.fx.bestand(), soort, bij.isEmpty() ? QStringLiteral("SEPA-bestand aanmaken, regels verwerken 1") : bij});
        QVERIFY2(run.wachtOp(QStringLiteral("wacht")), qPrintable(run.gezien()));
        if (bij.isEmpty())
            QVERIFY2(dodenBijCommit(run, ander, o.fx.bestand()), qPrintable(run.gezien()));
        else
            run.doden();
    }
    ClieOpBatch b(o.fx.db());
    b.vandaag = [] { return Vandaag; };
    QVERIFY(b.BestandOpenen(bestandParameters(soort)));
    const QString pad = b.Bestandspad();
    // As the kill left them: a file under its name goes with its marks.
    const Markering gedood = markering(o, soort);
    if (QFileInfo::exists(pad)) {
        QCOMPARE(gedood.rijen, 3);
        QCOMPARE(gedood.facturen, 3);
        QVERIFY(gedood.kop);
    }

    QCOMPARE(SepaBestandenAfronden(o.fx.db()), gemaakt ? QStringList{pad} : QStringList());
    QCOMPARE(sepaBestanden(o.fx.map()), gemaakt ? QStringList{QFileInfo(pad).fileName()} : QStringList());
    const Markering na = markering(o, soort);
    QCOMPARE(na.rijen, gemaakt ? 3 : 0);
    QCOMPARE(na.facturen, gemaakt ? 3 : 0);
    QCOMPARE(na.kop, gemaakt);
    if (gemaakt) {
        QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("SEPA-bestand %1 is alsnog aangemaakt").arg(pad)});
    } else {
        QCOMPARE(meldingen.meldingen(), QStringList());
        // The run made again, now to its end.
        b.ClieOpBatchSluiten();
        QVERIFY(b.BestandOpenen(bestandParameters(soort)));
        QVERIFY(b.BestandAanmaken());
        QCOMPARE(markering(o, soort).facturen, 3);
    }
    const QString fouten = XmllintFouten(pad, schema(soort));
    QVERIFY2(fouten.isEmpty(), qPrintable(fouten));
    QCOMPARE(LeesSepaBestand(pad).NbOfTxs, QStringLiteral("3"));
    QCOMPARE(sepaBestanden(o.fx.map()), QStringList{QFileInfo(pad).fileName()});
}

// The file run killed once its rows say the file was made, before the copy to the
// telebanking folder: the next run (here: what opening the SEPA tab does) makes the copy
// as it places the file, so the bank receives every file whose invoices are marked.
void TstSepaEenheid::telebankingGedood_data()
{
    QTest::addColumn<QString>("bij"); // status, or "MELDING": the first message, at which the run is killed
    QTest::newRow("na de commit") << "SEPA-bestand is aangemaakt";
    // The message that tells what the file left out.
    QTest::newRow("bij de melding") << "MELDING";
}

void TstSepaEenheid::telebankingGedood()
{
    QFETCH(QString, bij);
    SepaOpzet o;
    MeldingScript meldingen;
    QTemporaryDir telebanking(QStringLiteral("/tmp/sepa-XXXXXX"));
    o.fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET ClieopDirectory = ?"), {telebanking.path()});
    bestandBatch(o, QStringLiteral("B"), true);
    {
        Proces run(QStringLiteral("bestand"), {o.fx.bestand(), QStringLiteral("B"), bij});
        QVERIFY2(run.wachtOp(bij == u"MELDING" ? bij : QStringLiteral("wacht")), qPrintable(run.gezien()));
        run.doden();
    }
    ClieOpBatch b(o.fx.db());
    b.vandaag = [] { return Vandaag; };
    QVERIFY(b.BestandOpenen(bestandParameters(QStringLiteral("B"))));
    const QString pad = b.Bestandspad();
    SepaBestandenAfronden(o.fx.db());
    QCOMPARE(sepaBestanden(o.fx.map()), QStringList{QFileInfo(pad).fileName()});
    const Markering m = markering(o, QStringLiteral("B"));
    QCOMPARE(m.rijen, 3);
    QCOMPARE(m.facturen, 3);
    const QString kopie = QDir(telebanking.path()).filePath(QFileInfo(pad).fileName());
    QCOMPARE(QDir(telebanking.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QFileInfo(pad).fileName()});
    QCOMPARE(LeesBestand(kopie), LeesBestand(pad));
    QCOMPARE(LeesSepaBestand(kopie).NbOfTxs, QStringLiteral("3"));
}

// A file waiting beside the bookkeeping is placed only when the header of its batch
// names it, and only for its own bookkeeping: another bookkeeping in the same folder
// has waiting files of its own.
void TstSepaEenheid::wachtendBestand_data()
{
    QTest::addColumn<QString>("boekhouding"); // whose waiting file it is; empty: the open one
    QTest::addColumn<QString>("kenmerk");     // of the waiting file; the header holds "k3x9"
    QTest::addColumn<QStringList>("over");    // the SEPA files afterwards
    QTest::newRow("gemaakt") << "" << "k3x9" << QStringList{QStringLiteral("SEPA_SCT-000013.xml")};
    QTest::newRow("nooit vastgelegd") << "" << "a1b2" << QStringList();
    QTest::newRow("andere boekhouding") << "Ander.mdb" << "a1b2"
                                        << QStringList{QStringLiteral(".SEPA_SCT-000013.xml.a1b2.Ander.mdb.wacht")};
}

void TstSepaEenheid::wachtendBestand()
{
    QFETCH(QString, boekhouding);
    QFETCH(QString, kenmerk);
    QFETCH(QStringList, over);
    SepaOpzet o;
    MeldingScript meldingen;
    o.fx.voegToe(QStringLiteral("ClieOp"), {{"ClieOpSoort", "B"}, {"ClieOpBatchnummer", 13}, {"Nummer", 0}, {"Volgnummer", 0},
                                            {"Transactiesoort", 2}, {"AfwijkendeDatum", Inleverdatum},
                                            {"ClieOpBestandsidentificatie", "k3x9"}});
    const QString eigen = boekhouding.isEmpty() ? QFileInfo(o.fx.bestand()).fileName() : boekhouding;
    SchrijfBestand(o.fx.map() + QStringLiteral("/.SEPA_SCT-000013.xml.%1.%2.wacht").arg(kenmerk, eigen), "<Document/>");
    SepaBestandenAfronden(o.fx.db());
    QCOMPARE(sepaBestanden(o.fx.map()), over);
}

// A first collection (FRST) stored through the grid, or deleted, and the program killed
// (kill -9) inside the transaction or right after it: the row and its mandate agree.
// A FRST row of debtor 1001 stands in the batch exactly when the mandate says its first
// collection is drawn; deleted, the rows after it are renumbered with it.
void TstSepaEenheid::mandaatGedood_data()
{
    QTest::addColumn<QString>("wat");
    QTest::addColumn<QString>("moment");
    QTest::addColumn<bool>("gedaan"); // the store or delete stands afterwards
    for (const char *wat : {"opslaan", "verwijderen"}) {
        QTest::addRow("%s, binnen de transactie", wat) << QString::fromLatin1(wat) << QStringLiteral("binnen") << false;
        QTest::addRow("%s, erna", wat) << QString::fromLatin1(wat) << QStringLiteral("erna") << true;
    }
}

void TstSepaEenheid::mandaatGedood()
{
    QFETCH(QString, wat);
    QFETCH(QString, moment);
    QFETCH(bool, gedaan);
    SepaOpzet o;
    MeldingScript meldingen;
    o.debiteur(1001, QStringLiteral("Jansen"), QStringLiteral("NL91ABNA0417164300"));
    o.debiteur(1002, QStringLiteral("De Vries"), QStringLiteral("NL44RABO0123456789"));
    o.mandaat(1001, 1, QStringLiteral("001001-01"), 0, 0);
    o.mandaat(1002, 1, QStringLiteral("001002-01"), 0, 0);
    o.factuur(true, 1001, 5001, Currency::fromCents(1250));
    o.factuur(true, 1002, 5002, Currency::fromCents(1250));
    {
        ClieOpBatch b(o.fx.db());
        b.vandaag = [] { return Vandaag; };
        QVERIFY(b.BestandOpenen(bestandParameters(QStringLiteral("I"))));
        Tabel &t = b.QueryClieOpRegel();
        for (const auto &[debiteur, factuur] : {std::pair{1001, 5001}, {1002, 5002}}) {
            if (wat == u"opslaan" && debiteur == 1001)
                continue;
            t.append();
            t.zet(QStringLiteral("Nummer"), debiteur);
            t.zet(QStringLiteral("Factuur"), factuur);
            b.FactuurInvullen();
            QVERIFY(t.post());
        }
        b.ClieOpBatchSluiten();
    }
    const bool voorheen = wat == u"verwijderen"; // the FRST row of 1001 stood there before
    {
        Proces run(QStringLiteral("mandaat"), {o.fx.bestand(), wat, moment});
        QVERIFY2(run.wachtOp(moment), qPrintable(run.gezien()));
        run.doden();
    }
    QCOMPARE(o.waarde(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    const bool rij = gedaan != voorheen;
    const QString rijen = !rij ? QStringLiteral("1:5002:0") : voorheen ? QStringLiteral("1:5001:0|2:5002:0") : QStringLiteral("1:5002:0|2:5001:0");
    QCOMPARE(o.waarde(QStringLiteral("SELECT group_concat(Volgnummer || ':' || Factuur || ':' || MandaatStatus, '|') FROM "
                                     "(SELECT * FROM ClieOp WHERE Nummer > 0 ORDER BY Volgnummer)"))
                 .toString(),
             rijen);
    QCOMPARE(o.waarde(QStringLiteral("SELECT Status || '/' || ifnull(DatumFirst, '') FROM DebiteurenMandaten WHERE "
                                     "Debiteurennummer = 1001"))
                 .toString(),
             rij ? QStringLiteral("1/2024-03-06") : QStringLiteral("0/"));
}

int main(int argc, char **argv)
{
    const QByteArray rol = KindGeval().toUtf8();
    if (!rol.isEmpty())
        return rolDraaien(rol, argc, argv);
    QApplication app(argc, argv);
    TstSepaEenheid tst;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tst, argc, argv);
}

#include "tst_sepaeenheid.moc"
