// Copying the financial data of the current year from another bookkeeping: two
// bookkeepings of 1,000 accounts and 1,000,000 ledger mutations and journal lines
// each, built in SQL; the year of one is copied into the other. The floor is what
// SQLite needs for the same work: the target year's DELETEs plus ATTACH and
// INSERT ... SELECT of the mutations and lines, in one transaction.
// Usage: bench_kopieren [regels]

#include "bench/BenchVulling.h"
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "data/BoekhoudingSchema.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "exchange/KopierenFinancieel.h"
#include "exchange/StandAnd.h"
#include "platform/db/Verbinding.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace {

void maak(const QString &bestand, int regels)
{
    MaakLegeBoekhouding(bestand);
    Verbinding v(QStringLiteral("vul"));
    v.setSlot(Verbinding::Slot::Geen);
    v.open(bestand);
    vul(v, regels);
    // A whole calendar, so the control record's rule accepts the copied one.
    QStringList zet{QStringLiteral("Maximumperiode = 12")};
    for (int p = 1; p <= 12; ++p) {
        const QDate begin(2024, p, 1);
        zet << QStringLiteral("Begindatum%1 = '%2'").arg(p, 2, 10, QLatin1Char('0')).arg(begin.toString(Qt::ISODate))
            << QStringLiteral("Einddatum%1 = '%2'").arg(p, 2, 10, QLatin1Char('0')).arg(begin.addMonths(1).addDays(-1).toString(Qt::ISODate));
    }
    v.voerUit(QStringLiteral("UPDATE Controlebestand SET ") + zet.join(u','));
}

double vloer(const QString &doel, const QString &bron)
{
    sqlite3 *db = nullptr;
    sqlite3_open(doel.toUtf8().constData(), &db);
    QElapsedTimer klok;
    klok.start();
    const QByteArray sql = QStringLiteral("ATTACH DATABASE '%1' AS ander; BEGIN IMMEDIATE; "
                                          "DELETE FROM main.Grootboekmutatie WHERE Periode BETWEEN 0 AND 14; "
                                          "DELETE FROM main.Journaal WHERE Periode BETWEEN 0 AND 14; "
                                          "INSERT INTO main.Grootboekmutatie SELECT * FROM ander.Grootboekmutatie WHERE Periode BETWEEN 0 AND 12; "
                                          "INSERT INTO main.Journaal SELECT * FROM ander.Journaal WHERE Periode BETWEEN 0 AND 12; "
                                          "COMMIT; DETACH DATABASE ander;")
                               .arg(bron)
                               .toUtf8();
    char *fout = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &fout) != SQLITE_OK)
        std::fprintf(stderr, "vloer: %s\n", fout);
    const double ms = double(klok.nsecsElapsed()) / 1e6;
    sqlite3_close(db);
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int regels = argc > 1 ? std::max(100, QString::fromLocal8Bit(argv[1]).toInt()) : 1000000;
    QTemporaryDir map;
    const QString bron = map.filePath(QStringLiteral("Dochter.mdb")), doel = map.filePath(QStringLiteral("Moeder.mdb"));
    QElapsedTimer opbouw;
    opbouw.start();
    maak(bron, regels);
    maak(doel, regels);
    std::printf("Kopiëren financiële gegevens: 2 boekhoudingen van 1000 rekeningen, %d mutaties en %d journaalregels "
                "(opgebouwd in %.0f s)\n",
                regels, regels, double(opbouw.elapsed()) / 1e3);

    // The floor replaces the target's year once; the run then does the same work again.
    const double vloerMs = vloer(doel, bron);

    MeldingScript meldingen;
    BenchOpenen(doel);
    TabellenActiveren(true);
    TStandAnd ander;
    QElapsedTimer klok;
    klok.start();
    if (!AndereBoekhoudingOpenen(ander, bron))
        std::fprintf(stderr, "Andere boekhouding geweigerd: %s\n", qPrintable(meldingen.meldingen().join(u'\n')));
    const double openenMs = double(klok.nsecsElapsed()) / 1e6;
    klok.restart();
    if (FinancieleGegevensKopieren(ander, {1, 1}) != KopieerUitkomst::Gereed)
        std::fprintf(stderr, "Kopiëren mislukt: %s\n", qPrintable(meldingen.meldingen().join(u'\n')));
    const double kopieerMs = double(klok.nsecsElapsed()) / 1e6;
    const qint64 mutaties = StandJet().DAODatabaseKalvor.waarde(QStringLiteral("SELECT count(*) FROM Grootboekmutatie")).toLongLong();
    const qint64 journaal = StandJet().DAODatabaseKalvor.waarde(QStringLiteral("SELECT count(*) FROM Journaal")).toLongLong();
    std::printf("  andere boekhouding openen %8.0f ms\n", openenMs);
    std::printf("  kopiëren jaar 1 -> 1      %8.0f ms   vloer %8.0f ms   verhouding %.2f   (%lld mutaties, %lld regels)\n", kopieerMs,
                vloerMs, kopieerMs / std::max(vloerMs, 0.001), mutaties, journaal);
    ander.AndereBoekhoudingSluiten();
    TabellenActiveren(false);
    StandJet().DAODatabaseKalvor.close();
    DataModulesOpruimen();
    return 0;
}
