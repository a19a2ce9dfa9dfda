// Rebuilds the journal of an earlier year from 100,000 ledger mutations in batches
// of 50 (one batch per day book and date; day books with and without a fixed contra
// account, every tenth batch without one a cent off, so it gets its rounding line)
// and compares the run with its floor: reading the same mutations and inserting one
// journal line each through SQLite alone, in one transaction, with prepared
// statements and nothing else. Most of the difference is Qt's cost of binding the
// 32 values of each line.
// Usage: bench_journaalopbouw [mutations [rounds]]

#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "data/BoekhoudingSchema.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "journal/JournaalOpbouwen.h"
#include "platform/db/Verbinding.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int PerBatch = 50;

void vul(const Verbinding &v, int aantal)
{
    Transactie t(v);
    v.voerUit(QStringLiteral("INSERT INTO Controlebestand (Licentienaam, GrootboekVerschillen, Maximumperiode, Periodenummer) "
                             "VALUES ('Bench', 9990, 12, 1)"));
    // Day book 1 + batch / 365, with a fixed contra account when odd; a batch per date.
    QSqlQuery d = v.bereid(QStringLiteral("INSERT INTO Dagboeken (Nummer, Naam, GrootboekTegen) VALUES (?, ?, ?)"));
    for (int n = 1; n <= aantal / PerBatch / 365 + 1; ++n) {
        d.bindValue(0, n);
        d.bindValue(1, QStringLiteral("Dagboek %1").arg(n));
        d.bindValue(2, n % 2 == 1 ? 1000 : 0);
        Uitvoeren(d);
    }
    QSqlQuery m = v.bereid(QStringLiteral("INSERT INTO Grootboekmutatie (Periode, Grootboekrekening, GrootboekTegen, Dagboek, "
                                          "Boekingsdatum, Referentienummer, Bedrag, DebetCredit, Omschrijving) "
                                          "VALUES (61, ?, ?, ?, ?, ?, ?, ?, 'Bench')"));
    for (int i = 0; i < aantal; ++i) {
        const int batch = i / PerBatch;
        const int dagboek = 1 + batch / 365;
        const bool vasteTegen = dagboek % 2 == 1;
        const bool debet = i % 2 == 0;
        qint64 bedrag = 10000 + (i / 2 % 500) * 100;
        if (!vasteTegen && !debet && batch % 10 == 0 && i % PerBatch == PerBatch - 1)
            bedrag -= 100; // one cent off: a rounding line
        m.bindValue(0, vasteTegen && !debet ? 1000 : 4000 + i % 900);
        m.bindValue(1, vasteTegen ? 1000 : 0);
        m.bindValue(2, dagboek);
        m.bindValue(3, QDate(2023, 1, 1).addDays(batch % 365).toString(Qt::ISODate));
        m.bindValue(4, batch);
        m.bindValue(5, bedrag);
        m.bindValue(6, debet ? QStringLiteral("D") : QStringLiteral("C"));
        Uitvoeren(m);
    }
    t.commit();
}

// The floor: read the mutations in the run's order, insert one line each.
double vloer(const QString &bestand)
{
    sqlite3 *db = nullptr;
    sqlite3_open(bestand.toUtf8().constData(), &db);
    QElapsedTimer klok;
    klok.start();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "DELETE FROM Journaal WHERE Periode >= 61", nullptr, nullptr, nullptr);
    sqlite3_stmt *lees = nullptr, *schrijf = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT Dagboek, Periode, Boekingsdatum, Grootboekrekening, Bedrag, DebetCredit FROM Grootboekmutatie "
                       "WHERE Periode >= 61 ORDER BY Dagboek, Periode, Boekingsdatum, Referentiedatum, Referentienummer, "
                       "Grootboekrekening, rowid",
                       -1, &lees, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO Journaal (Dagboek, Periode, Boekingsdatum, Regelnummer, SoortBoeking, GrbDebCre, Bedrag, "
                       "DebetCredit, KodeVerwerkt) VALUES (?, ?, ?, ?, 'G', ?, ?, ?, 'P')",
                       -1, &schrijf, nullptr);
    int regel = 0;
    while (sqlite3_step(lees) == SQLITE_ROW) {
        sqlite3_bind_int(schrijf, 1, sqlite3_column_int(lees, 0));
        sqlite3_bind_int(schrijf, 2, sqlite3_column_int(lees, 1));
        sqlite3_bind_text(schrijf, 3, reinterpret_cast<const char *>(sqlite3_column_text(lees, 2)), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(schrijf, 4, ++regel);
        sqlite3_bind_int64(schrijf, 5, sqlite3_column_int64(lees, 3));
        sqlite3_bind_int64(schrijf, 6, sqlite3_column_int64(lees, 4));
        sqlite3_bind_text(schrijf, 7, reinterpret_cast<const char *>(sqlite3_column_text(lees, 5)), -1, SQLITE_TRANSIENT);
        sqlite3_step(schrijf);
        sqlite3_reset(schrijf);
    }
    sqlite3_finalize(lees);
    sqlite3_finalize(schrijf);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    const double ms = double(klok.nsecsElapsed()) / 1e6;
    sqlite3_close(db);
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int aantal = argc > 1 ? std::max(PerBatch, QString::fromLocal8Bit(argv[1]).toInt()) : 100000;
    const int rondes = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 3;

    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("Bench.mdb"));
    MaakLegeBoekhouding(bestand);
    MeldingScript meldingen; // nothing may ask or tell
    DataModulesAanmaken();
    StandJet().DAODatabaseKalvor.open(bestand);
    Hoofdscherm().BoekhoudingOpen = true;
    Hoofdscherm().HuidigeGebruiker = QStringLiteral("Bench");
    vul(StandJet().DAODatabaseKalvor, aantal);

    std::vector<double> run, vloeren;
    int regels = 0, afrondingen = 0;
    for (int r = 0; r < rondes; ++r) {
        vloeren.push_back(vloer(bestand));
        QElapsedTimer klok;
        klok.start();
        JournaalOpbouw opbouw;
        if (opbouw.JournaalOpbouwen(61) != JournaalOpbouw::Uitkomst::Opgebouwd) {
            std::fprintf(stderr, "Opbouwen mislukt: %s\n", qPrintable(meldingen.meldingen().join(u'\n')));
            return 1;
        }
        run.push_back(double(klok.nsecsElapsed()) / 1e6);
        regels = opbouw.aantalRegels();
        afrondingen = opbouw.aantalAfrondingen();
    }
    std::sort(run.begin(), run.end());
    std::sort(vloeren.begin(), vloeren.end());
    std::printf("Journaal opbouwen: %d mutaties, %d regels, %d afrondingen\n", aantal, regels, afrondingen);
    std::printf("  run   beste %8.1f ms  midden %8.1f ms\n", run.front(), run[run.size() / 2]);
    std::printf("  vloer beste %8.1f ms  midden %8.1f ms\n", vloeren.front(), vloeren[vloeren.size() / 2]);
    std::printf("  verhouding %.2f\n", run.front() / std::max(vloeren.front(), 0.001));
    StandJet().DAODatabaseKalvor.close();
    DataModulesOpruimen();
    return 0;
}
