// The export writers on a large bookkeeping: 1,000 accounts, 1,000,000 posted journal
// lines and their 1,000,000 ledger mutations, all built in SQL. Times the XML
// auditfile (from the lines) and the auditfile 1.0 (from the mutations) against
// their floor: a plain SELECT of the same rows through SQLite plus writing a file of
// the same size. Then archives the bookkeeping file: plain (libzip deflate at level 6
// against `zip -q -6`) and with a password (AES-256 against `7zz a -tzip
// -mem=AES256` at its default level), and the snapshot of the open bookkeeping apart.
// Each writer should stay within three times its floor (rounds: the exports and
// their floors again, best and median shown).
// Usage: bench_export [lines [rounds]]

#include "bench/BenchVulling.h"
#include "bench/BenchSqlite.h"
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "data/BoekhoudingSchema.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "exchange/ExportSysteem.h"
#include "platform/db/Verbinding.h"
#include "platform/zip/ZipArchief.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

// Reads every row of the statement, writes `grootte` bytes to a file: the floor.
double vloer(const QString &bestand, const char *sql, qint64 grootte, const QString &uit)
{
    // Opening the database sits before the clock starts, so only the statement's work and the file
    // write count toward the floor.
    sqlite3 *db = nullptr;
    sqlite3_open(bestand.toUtf8().constData(), &db);
    QElapsedTimer klok;
    klok.start();
    sqlite3_stmt *q = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &q, nullptr);
    qint64 som = 0;
    // Every column of every row is touched through sqlite3_column_bytes, so SQLite has to produce
    // each value as an export would.
    const int kolommen = sqlite3_column_count(q);
    while (sqlite3_step(q) == SQLITE_ROW)
        for (int c = 0; c < kolommen; ++c)
            som += sqlite3_column_bytes(q, c);
    sqlite3_finalize(q);
    QFile f(uit);
    f.open(QIODevice::WriteOnly);
    // The file is filled in 1 MiB blocks with the last one cut to size; for grootte = 2.5 MiB that
    // writes 1 MiB, 1 MiB and 0.5 MiB.
    const QByteArray blok(1 << 20, 'x');
    for (qint64 n = 0; n < grootte; n += blok.size())
        f.write(blok.constData(), std::min<qint64>(blok.size(), grootte - n));
    f.close();
    // The time covers prepare, step, finalize and the file's write and close; closing the database
    // and removing the file come after it.
    const double ms = double(klok.nsecsElapsed()) / 1e6;
    sqlite3_close(db);
    QFile::remove(uit);
    // som is a sum of byte counts and so not negative, which makes this return ms; reading it
    // keeps the column reads part of the result.
    return som < 0 ? 0 : ms;
}

// Times one external program from start to exit, process start-up included, for comparison with
// the in-process writers.
double draai(const QString &programma, const QStringList &args)
{
    QElapsedTimer klok;
    klok.start();
    QProcess p;
    p.start(programma, args);
    // A timeout of -1 waits without limit; a failing exit code is only reported on stderr, and the
    // elapsed time is still returned.
    p.waitForFinished(-1);
    if (p.exitCode() != 0)
        std::fprintf(stderr, "%s faalde\n", qPrintable(programma));
    return double(klok.nsecsElapsed()) / 1e6;
}

// The writer's figures over the rounds against its floor's, with the target.
void regel(const char *naam, const std::vector<double> &ms, const std::vector<double> &vloerMs, qint64 bytes, qint64 rijen)
{
    // The best round is the minimum; throughput and rows per second come from it, for example
    // 50,000,000 bytes in 500 ms gives 100 MB/s.
    const double beste = *std::min_element(ms.begin(), ms.end());
    const double besteVloer = *std::min_element(vloerMs.begin(), vloerMs.end());
    const double midden = mediaan(ms), middenVloer = mediaan(vloerMs);
    // The ratios divide by at least 0.001 ms, so a floor measured as zero does not divide by zero.
    std::printf("  %-14s %7.0f ms (beste), %7.0f ms (mediaan)  %6.1f MB/s  %8.0f rijen/s   vloer %6.0f ms (beste), %6.0f ms "
                "(mediaan)  verhouding %.2f (beste), %.2f (mediaan); doel: hoogstens 3\n",
                naam, beste, midden, double(bytes) / 1e6 / (beste / 1e3), double(rijen) / (beste / 1e3), besteVloer, middenVloer,
                beste / std::max(besteVloer, 0.001), midden / std::max(middenVloer, 0.001));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A given line count is raised to at least 100: "50" becomes 100, and text that is not a
    // number reads as 0 and also becomes 100.
    const int regels = argc > 1 ? std::max(100, QString::fromLocal8Bit(argv[1]).toInt()) : 1000000;
    const int rondes = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 3;
    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("Bench.mdb"));
    // The bookkeeping is created empty, opened for the bench and filled in SQL before any timing
    // of the writers starts.
    MaakLegeBoekhouding(bestand);
    MeldingScript meldingen;
    BenchOpenen(bestand);
    QElapsedTimer opbouw;
    opbouw.start();
    vul(StandJet().DAODatabaseKalvor, regels);
    std::printf("Export: 1000 rekeningen, %d journaalregels, %d mutaties (opgebouwd in %.0f s)\n", regels, regels,
                double(opbouw.elapsed()) / 1e3);

    // Runs one export over periods 0 to 12 into uit and returns its wall time in milliseconds; a
    // failure prints the collected messages but the time still counts.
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
    // Gives the first 16 hex characters of the file's SHA-256, printed once so two runs of the
    // bench can compare their output files.
    const auto bestandsafdruk = [](const QString &pad) {
        QFile f(pad);
        f.open(QIODevice::ReadOnly);
        QCryptographicHash h(QCryptographicHash::Sha256);
        h.addData(&f);
        return h.result().toHex().left(16);
    };
    std::vector<double> xafMs, adfMs, xafVloer, adfVloer;
    qint64 xafBytes = 0, adfBytes = 0;
    // Each round runs both exports and then both floors, so exports and floors share the same
    // machine conditions round by round.
    for (int ronde = 0; ronde < rondes; ++ronde) {
        xafMs.push_back(exporteer(ExportSoort::XMLAuditfile, xaf));
        adfMs.push_back(exporteer(ExportSoort::Auditfile, adf));
        // The sizes of this round's files are taken before the floors run, so each floor writes a
        // file exactly as large as the export it stands against.
        xafBytes = QFileInfo(xaf).size();
        adfBytes = QFileInfo(adf).size();
        if (ronde == 0)
            std::printf("vingerafdruk van de bestanden: %s %s\n", bestandsafdruk(xaf).constData(), bestandsafdruk(adf).constData());
        xafVloer.push_back(vloer(bestand,
                                 "SELECT Dagboek, Periode, Boekingsdatum, SoortBoeking, GrbDebCre, DebetCredit, Bedrag, BTWBedrag, "
                                 "BTWGrootboek, Afboeking, Tegenrekening, BTWBedragTegenrekening, BTWGrootboekTegenrekening, "
                                 "Referentienummer, Referentiedatum, Omschrijving FROM Journaal",
                                 xafBytes, map.filePath(QStringLiteral("vloer"))));
        adfVloer.push_back(vloer(bestand,
                                 "SELECT m.*, d.Naam, g.Naam, g.RekeningSoort FROM Grootboekmutatie m LEFT JOIN Dagboeken d ON "
                                 "m.Dagboek=d.Nummer LEFT JOIN Grootboekrekeningen g ON m.Grootboekrekening=g.Nummer",
                                 adfBytes, map.filePath(QStringLiteral("vloer"))));
        std::printf("ronde %d: XML auditfile %.0f / %.0f ms, auditfile 1.0 %.0f / %.0f ms\n", ronde + 1, xafMs.back(),
                    xafVloer.back(), adfMs.back(), adfVloer.back());
    }
    // Both exports count regels rows per second, since the journal lines and the ledger mutations
    // are built with the same count.
    regel("XML auditfile", xafMs, xafVloer, xafBytes, regels);
    regel("Auditfile 1.0", adfMs, adfVloer, adfBytes, regels);

    // Archives of the bookkeeping file (closed first, so it is archived as a file).
    StandJet().DAODatabaseKalvor.close();
    // With the database closed the screen state is marked closed as well, so nothing treats the
    // bookkeeping as open while its file is archived.
    Hoofdscherm().BoekhoudingOpen = false;
    const qint64 grootte = QFileInfo(bestand).size();
    // Times any callable in milliseconds; used for the in-process archive and snapshot steps.
    const auto tijd = [](auto f) {
        QElapsedTimer klok;
        klok.start();
        f();
        return double(klok.nsecsElapsed()) / 1e6;
    };
    // The entry is stored under the bare name Bench.mdb; zip gets -j below so its archive also
    // holds the file without a directory path.
    const double zipEigen = tijd([&] { ZipMaken(map.filePath(QStringLiteral("a.zip")), {{bestand, QStringLiteral("Bench.mdb")}}); });
    const double zipVloer = draai(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-6"), QStringLiteral("-j"),
                                                         map.filePath(QStringLiteral("b.zip")), bestand});
    const double aesEigen = tijd([&] {
        ZipMaken(map.filePath(QStringLiteral("c.zip")), {{bestand, QStringLiteral("Bench.mdb")}}, QStringLiteral("geheim"));
    });
    // 7zz runs at its default compression level, unlike zip at -6, as the printed header states.
    const double aesVloer = draai(QStringLiteral("7zz"), {QStringLiteral("a"), QStringLiteral("-tzip"), QStringLiteral("-mem=AES256"),
                                                         QStringLiteral("-pgeheim"), QStringLiteral("-bd"),
                                                         map.filePath(QStringLiteral("d.zip")), bestand});
    std::printf("Archief van %.1f MB (libzip en zip op niveau 6, 7zz op zijn standaardniveau)\n", double(grootte) / 1e6);
    std::printf("  zonder wachtwoord %8.0f ms   zip -q -6        %8.0f ms  verhouding %.2f\n", zipEigen, zipVloer,
                zipEigen / zipVloer);
    std::printf("  AES-256           %8.0f ms   7zz -mem=AES256  %8.0f ms  verhouding %.2f\n", aesEigen, aesVloer,
                aesEigen / aesVloer);

    // The bookkeeping is reopened because the snapshot is taken from the open database rather than
    // from its closed file.
    StandJet().DAODatabaseKalvor.open(bestand);
    Hoofdscherm().BoekhoudingOpen = true;
    // The temporary directory lives only inside the lambda, so its removal together with the
    // snapshot file is part of the measured time.
    const double snap = tijd([&] {
        QTemporaryDir s;
        StandJet().DAODatabaseKalvor.compacteerNaar(s.filePath(QStringLiteral("Bench.mdb")));
    });
    std::printf("  momentopname van de geopende boekhouding (VACUUM INTO) %.0f ms\n", snap);
    StandJet().DAODatabaseKalvor.close();
    DataModulesOpruimen();
    return 0;
}
