// The window while it waits for another workstation, a process of its own: how long
// the event loop stands still at most - the longest gap between two passes in which
// the window could repaint (BenchStilstand.h) must stay under 250 ms. The waits:
//  - a read on the bookkeeping while the other holds it exclusively, until the wait
//    time (5 s) runs out;
//  - a commit while the other reads, until it lets go after 2 s;
//  - opening the bookkeeping while the other holds it (5 s);
//  - archiving a bookkeeping of `regels` journal lines (and as many ledger
//    mutations) while the other holds it for 3 s;
//  - archiving it while the other posts a change every 10 ms;
// and what comes during a wait, which waits for its end:
//  - another window activated while a commit waits;
//  - a read of the bookkeeping queued while a write waits;
//  - a view of a second database, held by a third process, read in a pass of the wait;
//  - a statement on that second database from a long run's pass, a wait that begins
//    inside a pass;
//  - a box (a modal window open for 3 s) queued while a read waits until its time
//    (2 s) runs out.
// Beside each stall stands the processor time the window's thread had in it: on a
// busy machine a stall much longer than that is time the system gave to others.
// Usage: bench_wachten [journal lines, default 400000]

#include "BenchStilstand.h"
#include "BenchVulling.h"

#include "common/Meldingen.h"
#include "exchange/ArchiefBoekhouding.h"
#include "data/BoekhoudingSchema.h"
#include "platform/db/Fouten.h"
#include "platform/db/Tabel.h"
#include "platform/db/Verbinding.h"
#include "platform/lus/BerichtenDoorlaten.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The other workstation: holds a lock ("exclusief", "lezen") until a line arrives on
// its input, or posts a change every 10 ms ("boeken") until then.
const char *const Werkplek = R"(
import sqlite3, sys, time, select
db = sqlite3.connect(sys.argv[1], isolation_level=None, timeout=30.0)
soort = sys.argv[2]
if soort == 'boeken':
    print('bezig', flush=True)
    while not select.select([sys.stdin], [], [], 0)[0]:
        db.execute('BEGIN IMMEDIATE')
        db.execute('UPDATE Controlebestand SET Administratienummer = Administratienummer + 1')
        db.execute('COMMIT')
        time.sleep(0.01)
else:
    db.execute('BEGIN EXCLUSIVE' if soort == 'exclusief' else 'BEGIN')
    db.execute('SELECT count(*) FROM sqlite_master').fetchone()
    print('bezet', flush=True)
    sys.stdin.readline()
    db.execute('ROLLBACK')
)";

class AndereWerkplek {
public:
    AndereWerkplek(const QString &bestand, const QString &soort)
    {
        m_proces.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                  : QStringLiteral("python3");
        m_proces.start(python, {QStringLiteral("-c"), QString::fromLatin1(Werkplek), bestand, soort});
        while (!m_proces.canReadLine() && m_proces.waitForReadyRead(30000)) {
        }
        if (!m_proces.canReadLine()) {
            std::fprintf(stderr, "De andere werkplek start niet\n");
            std::exit(1);
        }
        m_proces.readLine();
    }
    ~AndereWerkplek()
    {
        loslaten();
        m_proces.closeWriteChannel();
        m_proces.waitForFinished(30000);
    }
    void loslaten()
    {
        if (m_proces.state() == QProcess::Running) {
            m_proces.write("\n");
            m_proces.waitForBytesWritten(30000);
        }
    }

private:
    QProcess m_proces;
};

struct Stilstand {
    double ms = 0;
    double rekenMs = 0;
    double duurMs = 0;
};

using BijTik = std::function<void(qint64 ms)>;

// Runs `werk` while the meter watches the event loop; each of `bijTik` is called at
// each pass with the time since the start.
Stilstand meet(const std::function<void()> &werk, const std::vector<BijTik> &bijTik = {})
{
    QElapsedTimer sinds;
    sinds.start();
    bool klaar = false;
    Stilstandmeter meter([&](qint64, qint64) {
        for (const BijTik &b : bijTik) {
            if (!klaar)
                b(sinds.elapsed());
        }
    });
    werk();
    klaar = true;
    meter.stop();
    return {double(meter.langsteNs()) / 1e6, double(meter.langsteRekenNs()) / 1e6, double(meter.duurNs()) / 1e6};
}

// The other workstation lets go once `ms` have passed, seen from the window's passes.
BijTik losNa(AndereWerkplek &ander, qint64 ms)
{
    return [&ander, ms](qint64 verstreken) {
        if (verstreken >= ms)
            ander.loslaten();
    };
}

// Once, at the first pass after `ms`.
BijTik eenmaalNa(qint64 ms, std::function<void()> actie)
{
    auto gedaan = std::make_shared<bool>(false);
    return [gedaan, ms, actie = std::move(actie)](qint64 verstreken) {
        if (!*gedaan && verstreken >= ms) {
            *gedaan = true;
            actie();
        }
    };
}

void meld(const char *geval, const Stilstand &s, double &langste)
{
    std::printf("  %-58s %7.0f ms, langste stilstand %6.1f ms (rekentijd %5.1f ms)\n", geval, s.duurMs, s.ms, s.rekenMs);
    std::fflush(stdout);
    langste = std::max(langste, s.ms);
}

// The run's own failure is expected where the wait runs out.
void verwacht(const std::function<void()> &werk, bool mislukt)
{
    try {
        werk();
    } catch (const Exception &e) {
        if (!mislukt) {
            std::fprintf(stderr, "Mislukt: %s\n", qPrintable(e.melding()));
            std::exit(1);
        }
        return;
    }
    if (mislukt) {
        std::fprintf(stderr, "Geslaagd waar de wachttijd had moeten verlopen\n");
        std::exit(1);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Windows are shown for the window switch; no screen is needed for that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int regels = argc > 1 ? std::max(1000, QString::fromLocal8Bit(argv[1]).toInt()) : 400000;
    MeldingScript meldingen; // nothing may ask or tell
    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("Bench.mdb"));
    MaakLegeBoekhouding(bestand);
    {
        Verbinding v(QStringLiteral("vullen"));
        v.open(bestand);
        vul(v, regels);
    }
    std::printf("bench_wachten: %d journaalregels, %.0f MB\n", regels, double(QFileInfo(bestand).size()) / (1 << 20));
    double langste = 0;

    {
        Verbinding v(QStringLiteral("lezen"), Verbinding::Inhoud::Boekhouding);
        v.open(bestand);
        AndereWerkplek ander(bestand, QStringLiteral("exclusief"));
        meld("lezen, de andere werkplek houdt vast (wachttijd verloopt)",
             meet([&] { verwacht([&] { v.waarde(QStringLiteral("SELECT count(*) FROM Journaal")); }, true); }), langste);
    }
    {
        Verbinding v(QStringLiteral("commit"), Verbinding::Inhoud::Boekhouding);
        v.open(bestand);
        Transactie t(v);
        v.voerUit(QStringLiteral("UPDATE Controlebestand SET Licentieplaats = 'Wachten'"));
        AndereWerkplek ander(bestand, QStringLiteral("lezen"));
        meld("commit, de andere werkplek leest 2 s", meet([&] { verwacht([&] { t.commit(); }, false); }, {losNa(ander, 2000)}),
             langste);
    }
    {
        AndereWerkplek ander(bestand, QStringLiteral("exclusief"));
        Verbinding v(QStringLiteral("openen"), Verbinding::Inhoud::Boekhouding);
        meld("openen, de andere werkplek houdt vast (wachttijd verloopt)",
             meet([&] { verwacht([&] { v.open(bestand); }, true); }), langste);
    }
    const ZipMeldingen scherm = [](const QString &) { BerichtenDoorlaten(); };
    {
        AndereWerkplek ander(bestand, QStringLiteral("exclusief"));
        meld("archiveren, de andere werkplek houdt 3 s vast", meet([&] {
                 verwacht([&] { BoekhoudingArchiveren(bestand, map.filePath(QStringLiteral("a.zip")), {}, scherm); }, false);
             }, {losNa(ander, 3000)}),
             langste);
    }
    {
        AndereWerkplek ander(bestand, QStringLiteral("boeken"));
        meld("archiveren, de andere werkplek boekt elke 10 ms", meet([&] {
                 verwacht([&] { BoekhoudingArchiveren(bestand, map.filePath(QStringLiteral("b.zip")), {}, scherm); }, false);
             }),
             langste);
    }
    // What comes during a wait waits for its end: nothing of it stands the loop still.
    {
        // Another window activated while a commit waits: the switch comes after it.
        QWindow venster;
        QWindow anderVenster;
        venster.show();
        anderVenster.show();
        venster.requestActivate();
        QCoreApplication::processEvents();
        Verbinding v(QStringLiteral("wissel"), Verbinding::Inhoud::Boekhouding);
        v.open(bestand);
        Transactie t(v);
        v.voerUit(QStringLiteral("UPDATE Controlebestand SET Licentieplaats = 'Wissel'"));
        AndereWerkplek ander(bestand, QStringLiteral("lezen"));
        const auto wissel = eenmaalNa(500, [&] { anderVenster.requestActivate(); });
        meld("vensterwissel tijdens een commit, de andere werkplek leest 2 s",
             meet([&] { verwacht([&] { t.commit(); }, false); }, {wissel, losNa(ander, 2000)}), langste);
    }
    {
        // A read of the bookkeeping queued while a write waits: it runs after the write.
        Verbinding v(QStringLiteral("oproep"), Verbinding::Inhoud::Boekhouding);
        v.open(bestand);
        AndereWerkplek ander(bestand, QStringLiteral("exclusief"));
        bool gelezen = false;
        const auto oproep = eenmaalNa(500, [&] {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [&] { gelezen = v.waarde(QStringLiteral("SELECT count(*) FROM Dagboeken")).isValid(); },
                Qt::QueuedConnection);
        });
        meld("opgeroepen lezing tijdens het schrijven, de andere werkplek houdt 2 s vast",
             meet([&] { verwacht([&] { v.voerUit(QStringLiteral("UPDATE Controlebestand SET Licentieplaats = 'Oproep'")); }, false); },
                  {oproep, losNa(ander, 2000)}),
             langste);
        QCoreApplication::processEvents();
        if (!gelezen) {
            std::fprintf(stderr, "De opgeroepen lezing liep niet na het wachten\n");
            return 1;
        }
    }
    const QString tweedeBestand = map.filePath(QStringLiteral("Tweede.mdb"));
    {
        Verbinding maak(QStringLiteral("tweede-maken"));
        maak.open(tweedeBestand, true);
        maak.voerUit(QStringLiteral("CREATE TABLE Namen (Nummer INTEGER, Naam TEXT)"));
        maak.voerUit(QStringLiteral("INSERT INTO Namen VALUES (1, 'Tweede')"));
    }
    {
        // A view of a second database, held by a workstation of its own, read in a pass
        // while the bookkeeping waits: it does not wait inside the pass.
        Verbinding tweede(QStringLiteral("tweede"));
        tweede.open(tweedeBestand);
        Tabel namen(TabelDef{QStringLiteral("Namen"), {kol::lang(QStringLiteral("Nummer")), kol::tekst(QStringLiteral("Naam"), 40)}, {}, {}});
        namen.setVerbinding(tweede.naam());
        namen.open();
        Verbinding v(QStringLiteral("scherm"), Verbinding::Inhoud::Boekhouding);
        v.open(bestand);
        AndereWerkplek ander(bestand, QStringLiteral("exclusief"));
        AndereWerkplek anderTweede(tweedeBestand, QStringLiteral("exclusief"));
        const auto lees = [&](qint64 ms) {
            if (ms < 300)
                return;
            try {
                (void)namen.data(namen.index(0, 1));
            } catch (const Exception &e) {
                std::fprintf(stderr, "Het scherm kon niet lezen: %s\n", qPrintable(e.melding()));
            }
        };
        meld("scherm van een tweede database in een pas, beide 2 s vast",
             meet([&] { verwacht([&] { v.waarde(QStringLiteral("SELECT count(*) FROM Journaal")); }, false); },
                  {lees, losNa(ander, 2000)}),
             langste);
    }
    {
        // A statement on the second database from a long run's pass: the wait it begins
        // passes the loop itself.
        Verbinding tweede(QStringLiteral("tweede"));
        tweede.open(tweedeBestand);
        AndereWerkplek anderTweede(tweedeBestand, QStringLiteral("exclusief"));
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { verwacht([&] { tweede.waarde(QStringLiteral("SELECT count(*) FROM Namen")); }, false); },
            Qt::QueuedConnection);
        meld("wacht die in een pas begint, de andere werkplek houdt 2 s vast",
             meet([&] { BerichtenDoorlaten(true); }, {losNa(anderTweede, 2000)}), langste);
    }
    {
        // A box queued while a read waits, open for 3 s: the read ends at its time (2 s),
        // the box opens after it.
        Verbinding v(QStringLiteral("dialoog"), Verbinding::Inhoud::Boekhouding);
        v.setWachttijd(2000);
        v.open(bestand);
        AndereWerkplek ander(bestand, QStringLiteral("exclusief"));
        QElapsedTimer wacht;
        qint64 wachtMs = 0;
        const auto dialoog = eenmaalNa(300, [&] {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [] {
                    QWindow box;
                    box.setModality(Qt::ApplicationModal);
                    box.show();
                    QEventLoop lus;
                    QTimer::singleShot(3000, &lus, &QEventLoop::quit);
                    lus.exec();
                },
                Qt::QueuedConnection);
        });
        const auto lezen = [&] {
            wacht.start();
            verwacht([&] { v.waarde(QStringLiteral("SELECT count(*) FROM Journaal")); }, true);
            wachtMs = wacht.elapsed();
            QCoreApplication::processEvents();
        };
        meld("dialoog tijdens een lezing die verloopt (wachttijd 2 s, dialoog 3 s)", meet(lezen, {dialoog}), langste);
        std::printf("  %-58s %7lld ms\n", "  waarvan het wachten zelf", static_cast<long long>(wachtMs));
    }
    std::printf("  langste stilstand van de berichtenlus %.1f ms (grens 250 ms)%s\n", langste, langste < 250 ? "" : "  TE LANG");
    return 0;
}
