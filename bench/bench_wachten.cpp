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
// Last, the window under a window system (X, under xvfb-run when there is no screen):
// a grid of ledger accounts waits 3 s for another workstation while a second process,
// another program, lays its window over the grid and takes it away again, five times;
// that process reads from the screen how long the uncovered part stays unpainted
// (want under 250 ms).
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
#include "platform/widgets/DBRaster.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QScreen>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <iostream>
#include <string>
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

// What the screen shows of a rectangle now, from the window system.
QImage vanHetScherm(const QRect &r)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
}

qint64 monotoonMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// The other program: a red window at `dek`, shown at "dek" and taken away at "open".
// After each "open" it tells how long the screen took to show in `kijk` again what it
// showed there at the start: "getekend <ms>", or "getekend -1" after 5 s.
int anderProgramma(const QRect &dek, const QRect &kijk)
{
    QWidget rood(nullptr, Qt::FramelessWindowHint);
    rood.setAutoFillBackground(true);
    rood.setPalette(QPalette(Qt::red));
    rood.setGeometry(dek);
    const QImage zoAlsGetoond = vanHetScherm(kijk);
    std::printf("klaar\n");
    std::fflush(stdout);
    std::string regel;
    while (std::getline(std::cin, regel)) {
        if (regel == "dek") {
            rood.show();
            const qint64 tot = monotoonMs() + 5000;
            while (vanHetScherm(kijk) == zoAlsGetoond && monotoonMs() < tot)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        } else if (regel == "open") {
            rood.hide();
            QCoreApplication::processEvents();
            const qint64 weg = monotoonMs();
            qint64 getekend = -1;
            while (monotoonMs() - weg < 5000) {
                if (vanHetScherm(kijk) == zoAlsGetoond) {
                    getekend = monotoonMs() - weg;
                    break;
                }
                QThread::usleep(500);
            }
            std::printf("getekend %lld\n", static_cast<long long>(getekend));
            std::fflush(stdout);
        }
    }
    return 0;
}

// The window that waits, under the window system; prints
// "blootleggen <times> <longest ms> <mean ms> <stall ms> <duration ms>".
int blootleggen(const QString &programma)
{
    MeldingScript meldingen;
    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("Bloot.mdb"));
    MaakLegeBoekhouding(bestand);
    {
        Verbinding v(QStringLiteral("vullen"));
        v.open(bestand);
        vul(v, 1000);
    }
    Verbinding v(QStringLiteral("bloot"), Verbinding::Inhoud::Boekhouding);
    v.setWachttijd(10000);
    v.open(bestand);
    Tabel rekeningen(BoekhoudingTabelDef("Grootboekrekeningen"));
    rekeningen.setVerbinding(v.naam());
    rekeningen.open();
    QWidget venster;
    auto *raster = new DBRaster(&venster);
    raster->setModel(&rekeningen);
    (new QVBoxLayout(&venster))->addWidget(raster);
    venster.setGeometry(0, 0, 800, 600);
    venster.show();
    QElapsedTimer klok;
    klok.start();
    while (klok.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

    const QRect dek(200, 150, 300, 200);
    const QRect kijk(dek.center() - QPoint(40, 20), QSize(80, 40));
    QProcess ander;
    ander.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ander.start(programma, {QStringLiteral("--ander"), QString::number(dek.x()), QString::number(dek.y()),
                            QString::number(dek.width()), QString::number(dek.height()), QString::number(kijk.x()),
                            QString::number(kijk.y()), QString::number(kijk.width()), QString::number(kijk.height())});
    while (!ander.canReadLine() && ander.waitForReadyRead(30000)) {
    }
    ander.readLine();
    const auto zeg = [&ander](const char *wat) {
        ander.write(wat);
        ander.write("\n");
        ander.waitForBytesWritten(1000);
    };

    AndereWerkplek werkplek(bestand, QStringLiteral("exclusief"));
    std::vector<BijTik> tikken;
    for (int keer = 0; keer < 5; ++keer) {
        tikken.push_back(eenmaalNa(300 + keer * 550, [&zeg] { zeg("dek"); }));
        tikken.push_back(eenmaalNa(550 + keer * 550, [&zeg] { zeg("open"); }));
    }
    tikken.push_back(losNa(werkplek, 3000));
    const Stilstand s = meet([&] { verwacht([&] { v.waarde(QStringLiteral("SELECT count(*) FROM Journaal")); }, false); }, tikken);
    ander.closeWriteChannel();
    ander.waitForFinished(30000);
    std::vector<qint64> getekend;
    for (const QByteArray &regel : ander.readAllStandardOutput().split('\n')) {
        if (regel.startsWith("getekend "))
            getekend.push_back(regel.mid(9).toLongLong());
    }
    qint64 langste = 0;
    qint64 som = 0;
    for (const qint64 ms : getekend) {
        langste = ms < 0 ? 5000 : std::max(langste, ms);
        som += ms < 0 ? 5000 : ms;
    }
    std::printf("blootleggen %zu %lld %.1f %.1f %.0f\n", getekend.size(), static_cast<long long>(langste),
                getekend.empty() ? 0.0 : double(som) / double(getekend.size()), s.ms, s.duurMs);
    return 0;
}

// The last row: the window under a window system, in a process of its own.
void meldBlootleggen(double &langste)
{
    QProcess kind;
    kind.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    kind.setProcessEnvironment(env);
    const QString zelf = QCoreApplication::applicationFilePath();
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        kind.start(zelf, {QStringLiteral("--blootleggen")});
    } else if (!QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty()) {
        kind.start(QStringLiteral("xvfb-run"), {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1024x768x24"),
                                                zelf, QStringLiteral("--blootleggen")});
    } else {
        std::printf("  %-58s overgeslagen: geen scherm en geen xvfb-run\n", "blootleggen tijdens het wachten");
        return;
    }
    kind.waitForFinished(120000);
    const QList<QByteArray> delen = kind.readAllStandardOutput().trimmed().split(' ');
    if (delen.size() != 6 || delen[0] != "blootleggen") {
        std::fprintf(stderr, "Het blootleggen gaf geen uitkomst\n");
        std::exit(1);
    }
    std::printf("  %-58s %7.0f ms, langste stilstand %6.1f ms\n", "venster 3 s wachtend, 5 keer blootgelegd (X)",
                delen[5].toDouble(), delen[4].toDouble());
    std::printf("  %-58s %7.0f ms (gemiddeld %.1f ms, %d keer)\n", "  blootgelegd deel getekend na ten hoogste",
                delen[2].toDouble(), delen[3].toDouble(), delen[1].toInt());
    langste = std::max(langste, delen[4].toDouble());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    const QString soort = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (soort == u"--ander" && argc == 10) {
        QApplication app(argc, argv);
        const auto getal = [argv](int i) { return QString::fromLocal8Bit(argv[i]).toInt(); };
        return anderProgramma(QRect(getal(2), getal(3), getal(4), getal(5)), QRect(getal(6), getal(7), getal(8), getal(9)));
    }
    if (soort == u"--blootleggen") {
        QApplication app(argc, argv);
        return blootleggen(QCoreApplication::applicationFilePath());
    }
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
        std::fflush(stdout);
    }
    meldBlootleggen(langste);
    std::printf("  langste stilstand van de berichtenlus %.1f ms (grens 250 ms)%s\n", langste, langste < 250 ? "" : "  TE LANG");
    return 0;
}
