// The ledger and day-book conversion on a large bookkeeping: 1,000 accounts,
// 1,000,000 journal lines and their 1,000,000 ledger mutations, built in SQL. Half
// the accounts are renumbered, pairs of them merged, and every day book gets a new
// number. Timed against its floor: a copy of the same template, then ATTACH and a
// plain INSERT ... SELECT of every copied table in one transaction, and the
// quick_check of the result, all through SQLite's own interface. The conversion
// should stay within three times its floor.
// Usage: bench_conversie [lines]

#include "BenchVulling.h"

#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "data/BoekhoudingSchema.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "exchange/ConversieGrootboek.h"
#include "platform/db/Verbinding.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace {

void sql(sqlite3 *db, const QString &tekst)
{
    char *fout = nullptr;
    if (sqlite3_exec(db, tekst.toUtf8().constData(), nullptr, nullptr, &fout) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(tekst), fout);
        sqlite3_free(fout);
    }
}

// The same tables copied as they are, by SQLite alone.
double vloer(const QString &boekhouding, const QString &sjabloon, const QString &doel)
{
    QFile::copy(sjabloon, doel);
    sqlite3 *db = nullptr;
    sqlite3_open(doel.toUtf8().constData(), &db);
    QElapsedTimer klok;
    klok.start();
    sql(db, QStringLiteral("PRAGMA main.journal_mode = MEMORY; PRAGMA main.synchronous = OFF; PRAGMA main.cache_size = -65536"));
    sqlite3_stmt *attach = nullptr;
    sqlite3_prepare_v2(db, "ATTACH DATABASE ? AS oud", -1, &attach, nullptr);
    const QByteArray pad = boekhouding.toUtf8();
    sqlite3_bind_text(attach, 1, pad.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_step(attach);
    sqlite3_finalize(attach);
    sql(db, QStringLiteral("BEGIN"));
    for (const ConversieTabelDef &t : ConversieGrootboekTabellen())
        sql(db, QStringLiteral("INSERT INTO main.%1 SELECT * FROM oud.%1").arg(SqlNaam(t.tabel)));
    sql(db, QStringLiteral("COMMIT"));
    sql(db, QStringLiteral("DETACH DATABASE oud"));
    sql(db, QStringLiteral("PRAGMA quick_check"));
    const double ms = double(klok.nsecsElapsed()) / 1e6;
    sqlite3_close(db);
    QFile::remove(doel);
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int regels = argc > 1 ? std::max(100, QString::fromLocal8Bit(argv[1]).toInt()) : 1000000;
    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("Bench.mdb"));
    const QString sjabloon = map.filePath(QStringLiteral("Administratie leeg.mdb"));
    MaakLegeBoekhouding(sjabloon);
    QFile::copy(sjabloon, bestand);
    MeldingScript meldingen;
    BenchOpenen(bestand);
    QElapsedTimer opbouw;
    opbouw.start();
    const Verbinding &v = StandJet().DAODatabaseKalvor;
    vul(v, regels);
    // Accounts 1001..1500 go in pairs to 3001..3250; day book n becomes n + 100.
    v.voerUit(QStringLiteral("UPDATE Grootboekrekeningen SET GrootboekConsolidatie = 3000 + (Nummer - 999) / 2 WHERE Nummer <= 1500"));
    v.voerUit(QStringLiteral("UPDATE Dagboeken SET VreemdeValutaKoers = Nummer + 100"));
    std::printf("Conversie: 1000 rekeningen, %d journaalregels, %d mutaties (opgebouwd in %.0f s, %.0f MB)\n", regels, regels,
                double(opbouw.elapsed()) / 1e3, double(QFileInfo(bestand).size()) / 1e6);

    const double vloerMs = vloer(bestand, sjabloon, map.filePath(QStringLiteral("Vloer.mdb")));
    ConversieGrootboekParameters p;
    p.sjabloon = sjabloon;
    p.nieuwBestand = map.filePath(QStringLiteral("Bench Nieuw.mdb"));
    p.grootboek = true;
    p.dagboek = true;
    QElapsedTimer klok;
    klok.start();
    const ConversieUitkomst uitkomst = GrootboekDagboekConverteren(p);
    const double ms = double(klok.nsecsElapsed()) / 1e6;
    if (uitkomst != ConversieUitkomst::Gereed)
        std::fprintf(stderr, "Conversie mislukt: %s\n", qPrintable(meldingen.meldingen().join(u'\n')));
    const qint64 rijen = 2 * qint64(regels);
    std::printf("  %-14s %9.0f ms  %10.0f rijen/s   vloer %8.0f ms  verhouding %.2f; doel: hoogstens 3\n", "conversie", ms,
                double(rijen) / (ms / 1e3), vloerMs, ms / std::max(vloerMs, 0.001));
    StandJet().DAODatabaseKalvor.close();
    DataModulesOpruimen();
    return uitkomst == ConversieUitkomst::Gereed ? 0 : 1;
}
