// The window while it waits for another workstation, a process of its own: how long
// the event loop stands still at most. A timer ticking every 5 ms measures the gaps
// between two passes of the loop; the longest must stay under 250 ms. The waits:
//  - a read on the bookkeeping while the other holds it exclusively, until the wait
//    time (5 s) runs out;
//  - a commit while the other reads, until it lets go after 2 s;
//  - opening the bookkeeping while the other holds it (5 s);
//  - archiving a bookkeeping of `regels` journal lines (and as many ledger
//    mutations) while the other holds it for 3 s;
//  - archiving it while the other posts a change every 10 ms.
// Beside each stall stands the processor time the window's thread had in it: on a
// busy machine a stall much longer than that is time the system gave to others.
// Usage: bench_wachten [journal lines, default 400000]

#include "BenchStilstand.h"
#include "BenchVulling.h"

#include "common/Meldingen.h"
#include "exchange/ArchiefBoekhouding.h"
#include "data/BoekhoudingSchema.h"
#include "platform/db/Fouten.h"
#include "platform/db/Verbinding.h"
#include "platform/lus/BerichtenDoorlaten.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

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

// Runs `werk` while the meter watches the event loop.
Stilstand meet(const std::function<void()> &werk)
{
    Stilstandmeter meter;
    werk();
    meter.stop();
    return {double(meter.langsteNs()) / 1e6, double(meter.langsteRekenNs()) / 1e6, double(meter.duurNs()) / 1e6};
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
    QCoreApplication app(argc, argv);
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
        QTimer::singleShot(2000, [&] { ander.loslaten(); });
        meld("commit, de andere werkplek leest 2 s", meet([&] { verwacht([&] { t.commit(); }, false); }), langste);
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
        QTimer::singleShot(3000, [&] { ander.loslaten(); });
        meld("archiveren, de andere werkplek houdt 3 s vast", meet([&] {
                 verwacht([&] { BoekhoudingArchiveren(bestand, map.filePath(QStringLiteral("a.zip")), {}, scherm); }, false);
             }),
             langste);
    }
    {
        AndereWerkplek ander(bestand, QStringLiteral("boeken"));
        meld("archiveren, de andere werkplek boekt elke 10 ms", meet([&] {
                 verwacht([&] { BoekhoudingArchiveren(bestand, map.filePath(QStringLiteral("b.zip")), {}, scherm); }, false);
             }),
             langste);
    }
    std::printf("  langste stilstand van de berichtenlus %.1f ms (grens 250 ms)%s\n", langste, langste < 250 ? "" : "  TE LANG");
    return 0;
}
