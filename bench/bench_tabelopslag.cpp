// A table cursor storing changed records, one after another: each of n debtors gets
// a new name through Tabel, as a screen changes a record (the first change reads the
// record again, the store writes the changed field); and each of n journal lines of one
// batch a new description, as journal entry does, where a line is followed through the
// program's renumbering (platform/db/Rijidentiteit.h). Timed two ways, each against its
// floor, SQLite alone running the same UPDATE by rowid with one prepared statement:
//  - every store on its own, as a user stores a record (its own transaction, synced to
//    the disk);
//  - all stores inside one transaction, as a run stores them.
// Prints the time per record and the ratio to the floor, best of the rounds.
// Usage: bench_tabelopslag [records in one transaction, default 20000] [records stored
// on their own, default 1000] [rounds, default 3]

#include "BenchSqlite.h"
#include "data/BoekhoudingSchema.h"
#include "platform/db/Tabel.h"
#include "platform/db/Verbinding.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

// The table, the field renamed and the cursor's order and filter.
struct Soort {
    const char *tabel;
    const char *veld;
    const char *volgorde;
    const char *filter;
};
const Soort Debiteuren{"Debiteuren", "Naam", "Nummer", ""};
const Soort Journaalregels{"Journaal", "Omschrijving", "Regelnummer", "Dagboek = 1 AND Periode = 1 AND Boekingsdatum = '2024-01-31'"};

void bouw(const QString &bestand, int aantal)
{
    MaakLegeBoekhouding(bestand);
    Sqlite s(bestand);
    s.exec("BEGIN");
    sqlite3_stmt *rij = s.bereid("INSERT INTO Debiteuren (Nummer, Naam, Adres, Plaats) VALUES (?, ?, 'Dorpsstraat 1', 'Zwolle')");
    sqlite3_stmt *regel = s.bereid("INSERT INTO Journaal (Dagboek, Periode, Boekingsdatum, Batchnummer, Regelnummer, SoortBoeking, "
                                   "GrbDebCre, Bedrag, DebetCredit, Omschrijving, KodeVerwerkt) "
                                   "VALUES (1, 1, '2024-01-31', 0, ?, 'G', 8000, 10000, 'C', ?, '')");
    for (int i = 1; i <= aantal; ++i) {
        const QByteArray naam = "Debiteur " + QByteArray::number(i);
        sqlite3_bind_int(rij, 1, i);
        sqlite3_bind_text(rij, 2, naam.constData(), -1, SQLITE_TRANSIENT);
        s.voer(rij);
        const QByteArray omschrijving = "Regel " + QByteArray::number(i);
        sqlite3_bind_int(regel, 1, i);
        sqlite3_bind_text(regel, 2, omschrijving.constData(), -1, SQLITE_TRANSIENT);
        s.voer(regel);
    }
    s.exec("COMMIT");
}

// Renames the first `aantal` records through the cursor; answers the milliseconds.
double metTabel(const QString &bestand, const Soort &soort, int aantal, bool transactie, int ronde)
{
    Verbinding v(QStringLiteral("bench"), Verbinding::Inhoud::Boekhouding);
    v.open(bestand);
    Tabel t(BoekhoudingTabelDef(soort.tabel));
    t.setVerbinding(v.naam());
    t.setVolgorde({QLatin1String(soort.volgorde)});
    if (*soort.filter)
        t.setFilter(QLatin1String(soort.filter));
    t.open();
    const QString veld = QLatin1String(soort.veld);
    QElapsedTimer klok;
    klok.start();
    {
        std::optional<Transactie> tr;
        if (transactie)
            tr.emplace(v);
        int n = 0;
        for (t.first(); !t.eof() && n < aantal; t.next(), ++n) {
            if (!t.beginWijziging(veld))
                std::exit(1);
            t.zet(veld, QStringLiteral("Tabel %1-%2").arg(ronde).arg(n));
            if (!t.post())
                std::exit(1);
        }
        if (tr)
            tr->commit();
    }
    const double ms = double(klok.nsecsElapsed()) / 1e6;
    t.close();
    return ms;
}

double vloer(const QString &bestand, const Soort &soort, int aantal, bool transactie, int ronde)
{
    Sqlite s(bestand);
    sqlite3_stmt *u = s.bereid(QByteArray("UPDATE ") + soort.tabel + " SET " + soort.veld + " = ? WHERE rowid = ?");
    QElapsedTimer klok;
    klok.start();
    if (transactie)
        s.exec("BEGIN IMMEDIATE");
    for (int i = 1; i <= aantal; ++i) {
        const QByteArray naam = "Vloer " + QByteArray::number(ronde) + '-' + QByteArray::number(i);
        sqlite3_bind_text(u, 1, naam.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(u, 2, i);
        s.voer(u);
    }
    if (transactie)
        s.exec("COMMIT");
    return double(klok.nsecsElapsed()) / 1e6;
}

void meet(const QString &bestand, const Soort &soort, const char *wat, int aantal, bool transactie, int rondes)
{
    std::vector<double> tabel;
    std::vector<double> sqlite;
    for (int r = 0; r < rondes; ++r) {
        tabel.push_back(metTabel(bestand, soort, aantal, transactie, r));
        sqlite.push_back(vloer(bestand, soort, aantal, transactie, r));
    }
    const double t = *std::min_element(tabel.begin(), tabel.end());
    const double f = *std::min_element(sqlite.begin(), sqlite.end());
    std::printf("%s, %s: %d records in %.0f ms (beste), %.1f us per record; vloer %.0f ms, %.1f us per record; verhouding %.2f\n",
                soort.tabel, wat, aantal, t, 1000.0 * t / aantal, f, 1000.0 * f / aantal, t / f);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int inTransactie = argc > 1 ? QByteArray(argv[1]).toInt() : 20000;
    const int los = argc > 2 ? QByteArray(argv[2]).toInt() : 1000;
    const int rondes = argc > 3 ? QByteArray(argv[3]).toInt() : 3;
    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("bench.mdb"));
    bouw(bestand, std::max(inTransactie, los));
    for (const Soort *soort : {&Debiteuren, &Journaalregels}) {
        meet(bestand, *soort, "in een transactie", inTransactie, true, rondes);
        meet(bestand, *soort, "elk op zich", los, false, rondes);
    }
    return 0;
}
