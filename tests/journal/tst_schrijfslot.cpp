// A run that will write takes the bookkeeping's write lock when it begins, so it
// waits for another workstation's write as for any other lock. Another workstation
// (the sqlite3 shell, a process of its own) takes the write lock just as the run
// begins its transaction and holds it until the run waits for it; the run then ends
// as it ends without the other workstation. A transaction that takes the lock only
// at its first write is refused that write at once, without a wait, when it read
// before it. A transaction that only reads takes no write lock.

#include "afsluiting/AfsluitingOpzet.h"

#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "data/BoekhoudingOpenen.h"
#include "data/DataModules.h"
#include "journal/JournaalPrint.h"
#include "journal/Journaalbestanden.h"
#include "journal/KostenplaatsVerdeling.h"
#include "journal/SalarisIntegratie.h"
#include "platform/db/DirecteOpdracht.h"
#include "vat_assets_closing/AfrondingPeriode.h"
#include "vat_assets_closing/AfschrijvingVerwerking.h"
#include "vat_assets_closing/FacturenAfletteren.h"

#include <QProcess>
#include <QTest>
#include <QThread>

#include <optional>
#include <sqlite3.h>

using namespace afsluiting;
using namespace Qt::StringLiterals;

namespace {

const QString AnderWerk = u"ander werk"_s;

// Another workstation that begins a write (a line in the log) with the write lock
// taken at once, and holds it until loslaten() commits it.
class SchrijvendeWerkplek {
public:
    explicit SchrijvendeWerkplek(const QString &bestand)
    {
        m_proces.start(u"sqlite3"_s, {u"-bail"_s, bestand});
        m_proces.write(".timeout 60000\nBEGIN IMMEDIATE;\n"
                       "INSERT INTO Logboek (Gebruiker, DatumTijd, Tekst) VALUES ('Ander', '2024-03-31 12:00:00', '"
                       + AnderWerk.toUtf8() + "');\nSELECT 'houdt';\n");
        // The answer is out once the write lock is held.
        m_houdt = m_proces.waitForReadyRead(60000) && m_proces.readAllStandardOutput().startsWith("houdt");
    }
    ~SchrijvendeWerkplek() { klaar(); }
    SchrijvendeWerkplek(const SchrijvendeWerkplek &) = delete;
    SchrijvendeWerkplek &operator=(const SchrijvendeWerkplek &) = delete;

    bool houdt() const { return m_houdt; }
    void loslaten()
    {
        if (m_losgelaten)
            return;
        m_losgelaten = true;
        m_proces.write("COMMIT;\n");
        m_proces.closeWriteChannel();
        // Out now: no event loop runs while the run waits.
        m_proces.waitForBytesWritten(60000);
    }
    // Lets go and waits for the end: true when its write was committed.
    bool klaar()
    {
        loslaten();
        if (!m_proces.waitForFinished(60000) && m_proces.state() != QProcess::NotRunning) {
            m_proces.kill();
            m_proces.waitForFinished();
        }
        return m_houdt && m_proces.exitStatus() == QProcess::NormalExit && m_proces.exitCode() == 0;
    }

private:
    QProcess m_proces;
    bool m_houdt = false;
    bool m_losgelaten = false;
};

// Starts the other workstation as the run begins its first transaction on the
// bookkeeping (the statement BEGIN, before it takes any lock) and lets it commit as
// soon as the run waits for a lock. Meanwhile it waits in place of the connection's
// own wait, as long as the other workstation needs; afterwards the connection waits
// its standard time again.
class SchrijverBijBegin {
public:
    explicit SchrijverBijBegin(TestBoekhouding &fx) : m_bestand(fx.bestand()), m_handvat(SqliteHandvat(fx.db().db()))
    {
        sqlite3_trace_v2(m_handvat, SQLITE_TRACE_STMT, &SchrijverBijBegin::spoor, this);
        sqlite3_busy_handler(m_handvat, &SchrijverBijBegin::wacht, this);
    }
    ~SchrijverBijBegin()
    {
        sqlite3_trace_v2(m_handvat, 0, nullptr, nullptr);
        sqlite3_busy_timeout(m_handvat, Verbinding::StandaardWachttijdMs);
    }
    SchrijverBijBegin(const SchrijverBijBegin &) = delete;
    SchrijverBijBegin &operator=(const SchrijverBijBegin &) = delete;

    // The other workstation held the write lock when the run began.
    bool hield() const { return m_ander && m_ander->houdt(); }
    bool gewacht() const { return m_gewacht; }
    // Its write committed once the run was done with it.
    bool klaar() { return m_ander && m_ander->klaar(); }

private:
    static int spoor(unsigned, void *zelf, void *, void *sql)
    {
        auto *s = static_cast<SchrijverBijBegin *>(zelf);
        if (!s->m_ander && qstrnicmp(static_cast<const char *>(sql), "BEGIN", 5) == 0)
            s->m_ander.emplace(s->m_bestand);
        return 0;
    }
    static int wacht(void *zelf, int keer)
    {
        auto *s = static_cast<SchrijverBijBegin *>(zelf);
        if (s->m_ander) {
            s->m_gewacht = true;
            s->m_ander->loslaten();
        }
        constexpr int Stap = 10;
        if (keer * Stap >= 60000) // a minute: the test hangs
            return 0;
        QThread::msleep(Stap);
        return 1;
    }

    QString m_bestand;
    sqlite3 *m_handvat;
    std::optional<SchrijvendeWerkplek> m_ander;
    bool m_gewacht = false;
};

void dagboekSoort(TestBoekhouding &fx, int nummer, int soort)
{
    fx.voegToe(u"Dagboeken"_s, {{u"Nummer"_s, nummer}, {u"Naam"_s, u"Memoriaal"_s}, {u"Soort"_s, soort}});
}

// A writing run on a small bookkeeping: `opzet` fills it, `start` runs it and
// answers its outcome.
struct Run {
    const char *naam;
    void (*opzet)(TestBoekhouding &fx);
    int (*start)(Voortgang *voortgang);
};

const Run Runs[] = {
    {"afschrijving",
     [](TestBoekhouding &fx) {
         kalender(fx);
         dagboekSoort(fx, 70, 6);
         fx.voegToe(u"AfschrijvingGroepen"_s, {{u"Afschrijvingsgroep"_s, 210}, {u"Naam"_s, u"Inventaris"_s},
                                               {u"GrootboekAfschrijving"_s, 215}, {u"GrootboekKosten"_s, 4810},
                                               {u"GrootboekBoekwaarde"_s, 8900}, {u"Methode"_s, 1},
                                               {u"PercentageBedrag"_s, geld("20")}});
         fx.voegToe(u"AfschrijvingItems"_s,
                    {{u"Afschrijvingsgroep"_s, 210}, {u"Omschrijving"_s, u"Kassa"_s}, {u"Aanschafdatum"_s, QDate(2024, 1, 1)},
                     {u"Datum1"_s, QDate(2024, 1, 1)}, {u"Aanschafwaarde"_s, geld("12000")}, {u"Methode"_s, 1},
                     {u"PercentageBedrag1"_s, geld("20")}});
     },
     [](Voortgang *v) { return int(AfschrijvingVerwerking().verwerk(70, 3, {}, false, v)); }},
    {"kostenplaatsverdeling",
     [](TestBoekhouding &fx) {
         kalender(fx);
         dagboekSoort(fx, 7, 6);
         grootboek(fx, 4900, "W");
         fx.voegToe(u"Kostenplaatsen"_s, {{u"Nummer"_s, 10}, {u"Naam"_s, u"Winkel"_s}, {u"GrootboekVerdeling"_s, 4900},
                                          {u"KostenplaatsRestant"_s, 30}, {u"Kostenplaats01"_s, 30}, {u"Percentage01"_s, 100.0}});
         fx.voegToe(u"Kostenplaatsen"_s, {{u"Nummer"_s, 30}, {u"Naam"_s, u"Magazijn"_s}});
         mutatie(fx, 7, 3, QDate(2024, 3, 10), 4000, "10,00", "D", {{u"Kostenplaats"_s, 10}});
     },
     [](Voortgang *v) { return int(KostenplaatsVerdeling().verdeel(7, 3, KostenplaatsBereik{}, v)); }},
    {"salarisintegratie",
     [](TestBoekhouding &fx) {
         kalender(fx);
         dagboek(fx, 6, u"Salarissen"_s, 2300);
         controle(fx, u"DagboekSalarissen"_s, 6);
         fx.voegToe(u"IntegratieSalarissen"_s, {{u"Jaar"_s, 2024}, {u"Maand"_s, 3}, {u"Grootboekrekening"_s, 4000},
                                                {u"Bedrag"_s, 1500.1}, {u"DebetCredit"_s, u"D"_s}});
     },
     [](Voortgang *v) { return int(SalarisIntegratie().SalarisIntegratieVerwerken(3, v)); }},
    {"afronding gesloten jaar",
     [](TestBoekhouding &fx) {
         kalender(fx);
         dagboekSoort(fx, 70, 6);
         grootboek(fx, 1000, "B", {{u"Saldo62"_s, geld("0,60")}});
         grootboek(fx, 1010, "B", {{u"Saldo62"_s, geld("-0,60")}});
     },
     [](Voortgang *v) { return int(AfrondingPeriode().start(62, 70, 0, v)); }},
    {"afletteren",
     [](TestBoekhouding &fx) {
         kalender(fx);
         dagboekSoort(fx, 3, 6);
         TabellenVernieuwen(); // the day-book cursor stands on day book 3
         fx.voegToe(u"Debiteuren"_s, {{u"Nummer"_s, 1}, {u"Naam"_s, u"Jansen"_s}});
         for (const auto &[factuur, bedrag] : {std::pair{10, "250,00"}, std::pair{11, "-250,00"}})
             fx.voegToe(u"DebiteurenFacturen"_s, {{u"Debiteurennummer"_s, 1}, {u"Factuur"_s, factuur},
                                                  {u"Factuurdatum"_s, QDate(2024, 2, 1)}, {u"Bedrag"_s, geld(bedrag)},
                                                  {u"Betaald"_s, geld("0")}, {u"Saldo"_s, geld(bedrag)}, {u"Periode"_s, 2}});
     },
     [](Voortgang *v) { return int(FacturenAfletteren().start(RelatieKeuze{}, v)); }},
    {"journaalprint met printcodes",
     [](TestBoekhouding &fx) {
         kalender(fx);
         dagboek(fx, 2, u"Bank"_s);
         regel(fx, 2, 3, QDate(2024, 3, 31), 1, 8000, "100,00", "C", u"Z"_s);
         regel(fx, 2, 3, QDate(2024, 3, 31), 2, 1300, "100,00", "D", u"Z"_s);
     },
     [](Voortgang *) {
         JournaalPrint print;
         print.afdrukMoment = QDateTime(QDate(2024, 4, 1), QTime(9, 0));
         const Journaalbestand batch{2, QString(), 3, QDate(2024, 3, 31), 2};
         return int(print.print(batch, false, true, [](const PaginaModel &, RapportInstellingen &) { return true; }));
     }},
};

struct Uitslag {
    int uitkomst = -1;
    QStringList voor;
    QStringList na;
    QStringList teksten;
    QStringList statussen;
    QStringList logboek;
    bool hield = false;
    bool gewacht = false;
    bool anderGelukt = false;
};

Uitslag draai(const Run &run, bool metAndereWerkplek)
{
    Uitslag u;
    TestBoekhouding fx;
    run.opzet(fx);
    u.voor = inhoud(fx);
    {
        std::optional<SchrijverBijBegin> ander;
        if (metAndereWerkplek)
            ander.emplace(fx);
        MeldingScript meldingen;
        meldingen.antwoorden({true});
        Statussen statussen;
        u.uitkomst = run.start(&statussen);
        u.teksten = meldingen.teksten();
        u.statussen = statussen.teksten;
        if (ander) {
            u.hield = ander->hield();
            u.gewacht = ander->gewacht();
            u.anderGelukt = ander->klaar();
        }
    }
    u.na = inhoud(fx);
    u.logboek = fx.logboek();
    return u;
}

} // namespace

class TstSchrijfslot : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wachtOpSchrijvendeWerkplek_data();
    void wachtOpSchrijvendeWerkplek();
    void kopieLeestNaastSchrijvendeWerkplek();
};

void TstSchrijfslot::wachtOpSchrijvendeWerkplek_data()
{
    QTest::addColumn<int>("geval");
    for (int i = 0; i < int(std::size(Runs)); ++i)
        QTest::newRow(Runs[i].naam) << i;
}

void TstSchrijfslot::wachtOpSchrijvendeWerkplek()
{
    QFETCH(int, geval);
    const Run &run = Runs[geval];
    const Uitslag alleen = draai(run, false);
    QVERIFY2(alleen.na != alleen.voor, "the run wrote nothing");

    Uitslag met = draai(run, true);
    QVERIFY2(met.hield, "the other workstation did not hold the write lock as the run began");
    QCOMPARE(met.teksten.join(u'\n'), alleen.teksten.join(u'\n'));
    QCOMPARE(met.statussen, alleen.statussen);
    QCOMPARE(met.uitkomst, alleen.uitkomst);
    QCOMPARE(met.na, alleen.na);
    QVERIFY(met.gewacht);
    // The other workstation's write is kept beside the run's.
    QVERIFY(met.anderGelukt);
    QCOMPARE(met.logboek.removeAll(AnderWerk), 1);
    QCOMPARE(met.logboek, alleen.logboek);
}

// A transaction that only reads takes no write lock: a new bookkeeping is copied
// from one another workstation is writing, holding what that one had committed, and
// the other workstation's write goes through after it.
void TstSchrijfslot::kopieLeestNaastSchrijvendeWerkplek()
{
    QTemporaryDir map;
    const QString bron = map.filePath(u"Bron.mdb"_s);
    const QString doel = map.filePath(u"Nieuw.mdb"_s);
    QVERIFY(QFile::copy(TestBoekhouding::sjabloon(), bron));
    QVERIFY(QFile::setPermissions(bron, QFile::ReadOwner | QFile::WriteOwner));
    DataModulesAanmaken();
    Hoofdscherm().HuidigeGebruiker = u"Tester"_s;
    Hoofdscherm().ProgrammaDirectory = TestBoekhouding::bouwmap();
    SchrijvendeWerkplek ander(bron);
    QVERIFY(ander.houdt());
    MeldingScript meldingen;
    const bool gemaakt = NieuweBoekhouding(bron, doel);
    if (Hoofdscherm().BoekhoudingOpen)
        BoekhoudingSluiten();
    DataModulesOpruimen();
    Hoofdscherm() = HoofdSchermStatus();
    QCOMPARE(meldingen.meldingen().join(u'\n'), QString());
    QVERIFY(gemaakt);
    QVERIFY(ander.klaar());
    Verbinding kopie(u"kopie"_s);
    kopie.open(doel);
    QCOMPARE(kopie.waarde(u"SELECT count(*) FROM Logboek WHERE Tekst = ?"_s, {AnderWerk}).toInt(), 0);
    kopie.close();
    Verbinding origineel(u"origineel"_s);
    origineel.open(bron);
    QCOMPARE(origineel.waarde(u"SELECT count(*) FROM Logboek WHERE Tekst = ?"_s, {AnderWerk}).toInt(), 1);
}

QTEST_MAIN(TstSchrijfslot)
#include "tst_schrijfslot.moc"
