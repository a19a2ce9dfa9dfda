// The export writers on a large bookkeeping: 1,000 accounts, 1,000,000 posted journal
// lines and their 1,000,000 ledger mutations, all built in SQL. Times the XML
// auditfile (from the lines) and the auditfile 1.0 (from the mutations) against
// their floor: a plain SELECT of the same rows through SQLite plus writing a file of
// the same size. Then archives the bookkeeping file: plain (libzip deflate at level 6
// against `zip -q -6`) and with a password (AES-256 against `7zz a -tzip
// -mem=AES256` at its default level), and the snapshot of the open bookkeeping apart.
// Usage: bench_export [lines]

#include "bench/BenchVulling.h"
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "data/BoekhoudingSchema.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "exchange/ExportSysteem.h"
#include "platform/db/Verbinding.h"
#include "platform/zip/ZipArchief.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace {

// Reads every row of the statement, writes `grootte` bytes to a file: the floor.
double vloer(const QString &bestand, const char *sql, qint64 grootte, const QString &uit)
{
    sqlite3 *db = nullptr;
    sqlite3_open(bestand.toUtf8().constData(), &db);
    QElapsedTimer klok;
    klok.start();
    sqlite3_stmt *q = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &q, nullptr);
    qint64 som = 0;
    const int kolommen = sqlite3_column_count(q);
    while (sqlite3_step(q) == SQLITE_ROW)
        for (int c = 0; c < kolommen; ++c)
            som += sqlite3_column_bytes(q, c);
    sqlite3_finalize(q);
    QFile f(uit);
    f.open(QIODevice::WriteOnly);
    const QByteArray blok(1 << 20, 'x');
    for (qint64 n = 0; n < grootte; n += blok.size())
        f.write(blok.constData(), std::min<qint64>(blok.size(), grootte - n));
    f.close();
    const double ms = double(klok.nsecsElapsed()) / 1e6;
    sqlite3_close(db);
    QFile::remove(uit);
    return som < 0 ? 0 : ms;
}

double draai(const QString &programma, const QStringList &args)
{
    QElapsedTimer klok;
    klok.start();
    QProcess p;
    p.start(programma, args);
    p.waitForFinished(-1);
    if (p.exitCode() != 0)
        std::fprintf(stderr, "%s faalde\n", qPrintable(programma));
    return double(klok.nsecsElapsed()) / 1e6;
}

void regel(const char *naam, double ms, double vloerMs, qint64 bytes, qint64 rijen)
{
    std::printf("  %-14s %9.0f ms  %7.1f MB/s  %10.0f rijen/s   vloer %8.0f ms  %7.1f MB/s  verhouding %.2f\n", naam, ms,
                double(bytes) / 1e6 / (ms / 1e3), double(rijen) / (ms / 1e3), vloerMs, double(bytes) / 1e6 / (vloerMs / 1e3),
                ms / std::max(vloerMs, 0.001));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int regels = argc > 1 ? std::max(100, QString::fromLocal8Bit(argv[1]).toInt()) : 1000000;
    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("Bench.mdb"));
    MaakLegeBoekhouding(bestand);
    MeldingScript meldingen;
    BenchOpenen(bestand);
    QElapsedTimer opbouw;
    opbouw.start();
    vul(StandJet().DAODatabaseKalvor, regels);
    std::printf("Export: 1000 rekeningen, %d journaalregels, %d mutaties (opgebouwd in %.0f s)\n", regels, regels,
                double(opbouw.elapsed()) / 1e3);

    const auto exporteer = [&](ExportSoort soort, const QString &uit) {
        ExportParameters p;
        p.soort = soort;
        p.PeriodeVan = 0;
        p.PeriodeTm = 12;
        p.ExportBestand = uit;
        QElapsedTimer klok;
        klok.start();
        if (ExportUitvoeren(p) != ExportUitkomst::Gereed)
            std::fprintf(stderr, "Export mislukt: %s\n", qPrintable(meldingen.meldingen().join(u'\n')));
        return double(klok.nsecsElapsed()) / 1e6;
    };
    const QString xaf = map.filePath(QStringLiteral("Bench.xaf")), adf = map.filePath(QStringLiteral("Bench.adf"));
    const double xafMs = exporteer(ExportSoort::XMLAuditfile, xaf);
    const double adfMs = exporteer(ExportSoort::Auditfile, adf);
    const qint64 xafBytes = QFileInfo(xaf).size(), adfBytes = QFileInfo(adf).size();
    const double xafVloer = vloer(bestand,
                                  "SELECT Dagboek, Periode, Boekingsdatum, SoortBoeking, GrbDebCre, DebetCredit, Bedrag, BTWBedrag, "
                                  "BTWGrootboek, Afboeking, Tegenrekening, BTWBedragTegenrekening, BTWGrootboekTegenrekening, "
                                  "Referentienummer, Referentiedatum, Omschrijving FROM Journaal",
                                  xafBytes, map.filePath(QStringLiteral("vloer")));
    const double adfVloer = vloer(bestand,
                                  "SELECT m.*, d.Naam, g.Naam, g.RekeningSoort FROM Grootboekmutatie m LEFT JOIN Dagboeken d ON "
                                  "m.Dagboek=d.Nummer LEFT JOIN Grootboekrekeningen g ON m.Grootboekrekening=g.Nummer",
                                  adfBytes, map.filePath(QStringLiteral("vloer")));
    regel("XML auditfile", xafMs, xafVloer, xafBytes, regels);
    regel("Auditfile 1.0", adfMs, adfVloer, adfBytes, regels);

    // Archives of the bookkeeping file (closed first, so it is archived as a file).
    StandJet().DAODatabaseKalvor.close();
    Hoofdscherm().BoekhoudingOpen = false;
    const qint64 grootte = QFileInfo(bestand).size();
    const auto tijd = [](auto f) {
        QElapsedTimer klok;
        klok.start();
        f();
        return double(klok.nsecsElapsed()) / 1e6;
    };
    const double zipEigen = tijd([&] { ZipMaken(map.filePath(QStringLiteral("a.zip")), {{bestand, QStringLiteral("Bench.mdb")}}); });
    const double zipVloer = draai(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-6"), QStringLiteral("-j"),
                                                         map.filePath(QStringLiteral("b.zip")), bestand});
    const double aesEigen = tijd([&] {
        ZipMaken(map.filePath(QStringLiteral("c.zip")), {{bestand, QStringLiteral("Bench.mdb")}}, QStringLiteral("geheim"));
    });
    const double aesVloer = draai(QStringLiteral("7zz"), {QStringLiteral("a"), QStringLiteral("-tzip"), QStringLiteral("-mem=AES256"),
                                                         QStringLiteral("-pgeheim"), QStringLiteral("-bd"),
                                                         map.filePath(QStringLiteral("d.zip")), bestand});
    std::printf("Archief van %.1f MB (libzip en zip op niveau 6, 7zz op zijn standaardniveau)\n", double(grootte) / 1e6);
    std::printf("  zonder wachtwoord %8.0f ms   zip -q -6        %8.0f ms  verhouding %.2f\n", zipEigen, zipVloer,
                zipEigen / zipVloer);
    std::printf("  AES-256           %8.0f ms   7zz -mem=AES256  %8.0f ms  verhouding %.2f\n", aesEigen, aesVloer,
                aesEigen / aesVloer);

    StandJet().DAODatabaseKalvor.open(bestand);
    Hoofdscherm().BoekhoudingOpen = true;
    const double snap = tijd([&] {
        QTemporaryDir s;
        StandJet().DAODatabaseKalvor.compacteerNaar(s.filePath(QStringLiteral("Bench.mdb")));
    });
    std::printf("  momentopname van de geopende boekhouding (VACUUM INTO) %.0f ms\n", snap);
    StandJet().DAODatabaseKalvor.close();
    DataModulesOpruimen();
    return 0;
}
