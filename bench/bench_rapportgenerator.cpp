// The report tools on the user's own layouts and queries.
//
// Layout: a layout of 200 and one of 2000 elements (the most a layout may hold), a
// quarter of them wrapped memos, laid out on 300 rows; the time per element and row
// stays the same at ten times the elements (it was quadratic in the wrapped ones).
//
// Generator: a query on a bookkeeping of 100,000 journal lines, read from a copy made
// through SQLite's backup interface; the floor is the same query straight on the file.
// Meanwhile another workstation commits every 20 ms; its longest wait is printed (a
// read on the file itself would make it wait for the whole query).

#include "BenchVulling.h"
#include "data/BoekhoudingSchema.h"
#include "platform/report/RapportLayout.h"
#include "reports/AlleenLezenSql.h"
#include "reports/Rapportgenerator.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <sqlite3.h>
#include <thread>

namespace {

void belasting()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (f.open(QIODevice::ReadOnly))
        std::printf("load average: %s", f.readAll().constData());
}

RapportLayout layoutVan(int elementen)
{
    RapportLayout l;
    l.titel = QStringLiteral("Bench");
    l.bron = QStringLiteral("Rijen");
    l.detail.hoogte = 5;
    for (int i = 0; i < elementen; ++i) {
        LayoutElement e;
        e.rect = QRectF((i * 7) % 170, (i / 25) * 0.01, 20, 5);
        if (i % 2 == 0) {
            e.soort = LayoutElement::Soort::Veld;
            e.veld = i % 4 == 0 ? QStringLiteral("Memo") : QStringLiteral("Naam");
            e.rekbaar = i % 4 == 0;
        } else {
            e.tekst = QStringLiteral("Label %1").arg(i);
        }
        l.detail.elementen.append(e);
    }
    return l;
}

double opmaakMs(int elementen, const RijenBron &rijen, qint64 &onderdelen)
{
    const RapportLayout layout = layoutVan(elementen);
    QElapsedTimer klok;
    klok.start();
    Rapport r;
    const PaginaModel model = LayoutOpmaken(r, layout, layout.titel, rijen);
    const double ms = double(klok.nsecsElapsed()) / 1e6;
    onderdelen = 0;
    for (const Pagina &p : model.paginas)
        onderdelen += p.elementen.size();
    return ms;
}

// Another workstation: a small commit every 20 ms; returns its longest wait in ms.
qint64 andereWerkplek(const QString &bestand, const std::atomic<bool> &klaar, int &commits)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(bestand.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 5000);
    qint64 langste = 0;
    QElapsedTimer klok;
    while (!klaar) {
        klok.restart();
        if (sqlite3_exec(db, "UPDATE Controlebestand SET Licentieplaats = 'x'", nullptr, nullptr, nullptr) == SQLITE_OK)
            ++commits;
        langste = std::max(langste, klok.elapsed());
        sqlite3_sleep(20);
    }
    sqlite3_close(db);
    return langste;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    belasting();

    constexpr int Rijen = 300;
    RijenBron rijen({QStringLiteral("Naam"), QStringLiteral("Memo")});
    for (int i = 0; i < Rijen; ++i)
        rijen.voegToe({QStringLiteral("Relatie %1").arg(i), QStringLiteral("Een notitie die over een paar regels loopt, %1").arg(i)});
    qint64 kleinOnderdelen = 0;
    qint64 grootOnderdelen = 0;
    const double klein = opmaakMs(200, rijen, kleinOnderdelen);
    const double groot = opmaakMs(2000, rijen, grootOnderdelen);
    std::printf("layout  200 elements x %d rows: %8.1f ms, %lld page elements, %.2f us per element and row\n", Rijen, klein,
                static_cast<long long>(kleinOnderdelen), klein * 1000 / (200.0 * Rijen));
    std::printf("layout 2000 elements x %d rows: %8.1f ms, %lld page elements, %.2f us per element and row (ratio %.2f)\n", Rijen,
                groot, static_cast<long long>(grootOnderdelen), groot * 1000 / (2000.0 * Rijen),
                (groot / 2000.0) / (klein / 200.0));

    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("Bench.mdb"));
    MaakLegeBoekhouding(bestand);
    BenchOpenen(bestand);
    vul(StandJet().DAODatabaseKalvor, 100000);
    const QString sql = QStringLiteral("SELECT j.Dagboek, j.Periode, COUNT(*) AS Regels, SUM(j.Bedrag) AS Totaal, "
                                       "MAX(g.Omschrijving) AS Laatste FROM Journaal j JOIN Grootboekmutatie g "
                                       "ON g.Referentienummer = j.Referentienummer GROUP BY j.Dagboek, j.Periode "
                                       "ORDER BY j.Dagboek, j.Periode");
    QElapsedTimer klok;
    klok.start();
    {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(bestand.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
        }
        sqlite3_finalize(s);
        sqlite3_close(db);
    }
    const qint64 vloer = klok.restart();

    std::atomic<bool> klaar{false};
    int commits = 0;
    qint64 langsteWacht = 0;
    std::thread ander([&] { langsteWacht = andereWerkplek(bestand, klaar, commits); });
    klok.restart();
    AlleenLezenVerbinding v(bestand);
    v.momentopname();
    const qint64 kopie = klok.restart();
    const auto uitkomst = v.voerUit(sql);
    const qint64 query = klok.restart();
    klaar = true;
    ander.join();
    std::printf("query on the file (floor): %lld ms\n", static_cast<long long>(vloer));
    std::printf("generator: copy %lld ms + query %lld ms = %lld ms (%.2f x floor), %lld rows\n", static_cast<long long>(kopie),
                static_cast<long long>(query), static_cast<long long>(kopie + query), double(kopie + query) / std::max<qint64>(1, vloer),
                static_cast<long long>(uitkomst->rijen().size()));
    std::printf("other workstation meanwhile: %d commits, longest wait %lld ms\n", commits, static_cast<long long>(langsteWacht));
    belasting();
    return 0;
}
