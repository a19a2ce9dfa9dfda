// The debtor overviews on 5,000 debtors with 200,000 invoices, each against its floor:
//  - the ageing analysis's rows (five buckets and the balance per debtor) against the
//    same grouped statement through SQLite alone; at most twice the floor, so the
//    buckets come from one statement and never from a query per debtor;
//  - the printed reminders of all debtors laid out to the page model, against the
//    engine alone laying out the same rows from memory; at most 1.3 times.
// Each figure is the best of a few rounds. The rows of a round are freed before the
// next one starts its clock, as the floor frees none of its rows either.
// Usage: bench_ouderdom [debtors [invoices [rounds]]]

#include "BenchVulling.h"
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "data/BoekhoudingSchema.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "platform/db/Schema.h"
#include "platform/db/Verbinding.h"
#include "platform/report/RapportLayout.h"
#include "reports/AanmaningBrief.h"
#include "reports/DataPrintenDebiteuren.h"
#include "reports/RelatiePrint.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>

namespace {

// What voorbereiden does before a round (such as freeing the last round's rows) is
// not timed.
qint64 beste(int rondes, const std::function<void()> &doe, const std::function<void()> &voorbereiden = {})
{
    qint64 kortste = -1;
    for (int i = 0; i < rondes; ++i) {
        if (voorbereiden)
            voorbereiden();
        QElapsedTimer klok;
        klok.start();
        doe();
        const qint64 ms = klok.elapsed();
        kortste = kortste < 0 ? ms : std::min(kortste, ms);
    }
    return kortste;
}

void bouw(const Verbinding &db, int debiteuren, int facturen)
{
    Transactie t(db);
    db.voerUit(QStringLiteral("INSERT INTO Controlebestand (Licentienaam, Licentieplaats, Maximumperiode) VALUES ('Bench', 'Wolvega', 12)"));
    db.voerUit(QStringLiteral("INSERT INTO FactuurControlebestand (Betalingstermijn0) VALUES (30)"));
    db.voerUit(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                              "INSERT INTO Debiteuren (Nummer, Naam, Voorletters, Adres, Postcode, Plaats, Groep, Betalingstermijn) "
                              "SELECT i, 'Debiteur ' || (i * 7919 % ?), 'A.B.', 'Straat ' || i, '1234 AB', 'Plaats ' || (i % 50), "
                              "i % 5, 0 FROM n"),
               {debiteuren, debiteuren});
    // Amounts in ten-thousandths: invoices of 10,00 to 1.009,99, a fifth paid in full,
    // a twentieth credit notes; dates over 2023 and 2024.
    db.voerUit(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                              "INSERT INTO DebiteurenFacturen (Debiteurennummer, Factuur, Factuurdatum, Bedrag, Betaald, Saldo, "
                              "Omschrijving, AantalAanmaningen) "
                              "SELECT 1 + (i * 2654435761 % ?), i, date('2023-01-01', '+' || (i * 37 % 730) || ' days'), "
                              "b, p, b - p, 'Factuur ' || i, i % 3 FROM "
                              "(SELECT i, (CASE WHEN i % 20 = 0 THEN -1 ELSE 1 END) * (100000 + i * 7 % 10000000) AS b, "
                              "CASE WHEN i % 5 = 0 THEN (CASE WHEN i % 20 = 0 THEN -1 ELSE 1 END) * (100000 + i * 7 % 10000000) "
                              "ELSE 0 END AS p FROM n)"),
               {facturen, debiteuren});
    t.commit();
}

// The ageing statement through SQLite alone: prepared, bound and stepped, every column read.
qint64 vloerOuderdom(const QString &bestand, const RelatieSelectie &s, int rondes, int &rijen)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(bestand.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    // The page cache a report's read runs with.
    sqlite3_exec(db, QByteArray("PRAGMA cache_size = -" + QByteArray::number(Verbinding::PaginacacheKiB)).constData(), nullptr,
                 nullptr, nullptr);
    const QByteArray sql = OuderdomsanalyseSql(s).toUtf8();
    const QVariantMap parameters = OuderdomsanalyseParameters(s);
    const qint64 ms = beste(rondes, [&] {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
            const int i = sqlite3_bind_parameter_index(st, it.key().toUtf8().constData());
            if (i <= 0)
                continue;
            if (it.value().typeId() == QMetaType::QString) {
                const QByteArray w = it.value().toString().toUtf8();
                sqlite3_bind_text(st, i, w.constData(), int(w.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_int64(st, i, it.value().toLongLong());
            }
        }
        rijen = 0;
        const int kolommen = sqlite3_column_count(st);
        qint64 som = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++rijen;
            for (int c = 0; c < kolommen; ++c)
                som += sqlite3_column_type(st, c) == SQLITE_TEXT ? sqlite3_column_bytes(st, c) : sqlite3_column_int64(st, c);
        }
        sqlite3_finalize(st);
        if (som == 42)
            std::printf(" ");
    });
    sqlite3_close(db);
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int debiteuren = argc > 1 ? std::atoi(argv[1]) : 5000;
    const int facturen = argc > 2 ? std::atoi(argv[2]) : 200000;
    const int rondes = argc > 3 ? std::atoi(argv[3]) : 3;

    MeldingScript stil;
    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("Bench.mdb"));
    MaakLegeBoekhouding(bestand);
    BenchOpenen(bestand);
    QElapsedTimer klok;
    klok.start();
    bouw(StandJet().DAODatabaseKalvor, debiteuren, facturen);
    std::printf("build: %d debtors, %d invoices in %lld ms\n", debiteuren, facturen, static_cast<long long>(klok.elapsed()));

    RelatieSelectie s;
    s.datumVan = QDate(2023, 1, 1);
    s.datumTm = QDate(2024, 12, 31);
    int rijen = 0;
    const qint64 ouderdom = beste(rondes, [&] {
        auto bron = OuderdomsanalyseBron(s);
        bron->open();
        rijen = int(bron->rijen().size());
    });
    int vloerRijen = 0;
    const qint64 vloer = vloerOuderdom(bestand, s, rondes, vloerRijen);
    std::printf("ageing rows:      %lld ms for %d debtors; SQLite alone %lld ms (%d rows): %.2fx (at most 2x)\n",
                static_cast<long long>(ouderdom), rijen, static_cast<long long>(vloer), vloerRijen,
                vloer > 0 ? double(ouderdom) / double(vloer) : 0.0);

    AanmaningParameters p;
    p.selectie = s;
    p.datumAanmaning = QDate(2025, 1, 15);
    p.datumAdministratie = QDate(2024, 12, 31);
    const RapportLayout layout = AanmaningBriefLayout(0);
    const EnkeleRijen enkele{{BronAanmVar, TDataPrintenDebiteuren::AanmVar(p.datumAanmaning, p.datumAdministratie)},
                             {BronControlebestand, TDataPrintenDebiteuren::Controlebestand()}};
    const QDateTime moment(QDate(2025, 1, 15), QTime(9, 0));
    int paginas = 0;
    std::unique_ptr<Databron> laatste;
    const qint64 brieven = beste(rondes, [&] {
        TDataPrintenDebiteuren data;
        data.Aanmaningsdatum = p.datumAanmaning;
        laatste = data.QueryDebAanm(p);
        Rapport r;
        BouwRapport(r, layout, enkele);
        r.afdrukMoment = moment;
        paginas = r.opmaak(*laatste).aantalPaginas();
    }, [&] { laatste.reset(); });
    // Where the rest goes: the query with its computed fields, read alone.
    qint64 lezen = -1;
    for (int i = 0; i < rondes; ++i) {
        TDataPrintenDebiteuren data;
        data.Aanmaningsdatum = p.datumAanmaning;
        std::unique_ptr<Databron> bron = data.QueryDebAanm(p);
        QElapsedTimer klok;
        klok.start();
        bron->open();
        lezen = lezen < 0 ? klok.elapsed() : std::min(lezen, klok.elapsed());
    }
    // The engine alone: the same rows, already in memory.
    RijenBron geheugen(laatste->velden().namen());
    for (const Rij &rij : laatste->rijen())
        geheugen.voegToe(QVariantList(rij.waarden().begin(), rij.waarden().end()));
    int vloerPaginas = 0;
    const qint64 motor = beste(rondes, [&] {
        Rapport r;
        BouwRapport(r, layout, enkele);
        r.afdrukMoment = moment;
        vloerPaginas = r.opmaak(geheugen).aantalPaginas();
    });
    std::printf("reminder letters: %lld ms for %d invoices, %d pages; engine alone %lld ms (%d pages): %.2fx (at most 1.3x)\n",
                static_cast<long long>(brieven), int(laatste->rijen().size()), paginas, static_cast<long long>(motor), vloerPaginas,
                motor > 0 ? double(brieven) / double(motor) : 0.0);
    std::printf("  of which the query with its computed fields: %lld ms\n", static_cast<long long>(lezen));

    laatste.reset();
    StandJet().DAODatabaseKalvor.close();
    DataModulesOpruimen();
    return 0;
}
