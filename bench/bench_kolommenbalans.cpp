// The ledger totals print on a large bookkeeping: 10,000 accounts (a tenth of them
// with a zero balance, half of those with mutations that net to zero), 200 subtotal
// masks, 1,000,000 ledger mutations and 10,000 unposted journal lines on 2,000
// accounts in periods 1..12 and 61..64. It times, in rounds, and compares:
//   (a) the column balance of periods 0..12 with subtotals up to its written
//       Overzicht rows, against SQLite alone doing the same reading and writing:
//       accounts read once, one indexed probe per zero-balance account, the same
//       rows inserted in one transaction (goal: at most 2x);
//   (b) that report from its Overzicht rows to a PDF, against the report engine
//       laying out and writing the same rows from memory (goal: at most 1.3x);
//   (c) the five-column comparative balance (0..12, 61, 62, 63, 64) up to its
//       Overzicht rows with the unposted lines included, against the same run
//       without them (goal: at most 2x).
// Usage: bench_kolommenbalans [rounds]

#include "BenchSqlite.h"
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "data/BoekhoudingSchema.h"
#include "data/DataModules.h"
#include "data/OverzichtReservering.h"
#include "data/StandJet.h"
#include "platform/db/Verbinding.h"
#include "platform/report/RapportUitvoer.h"
#include "reports/GrootboekTotalenRapport.h"
#include "reports/KolommenbalansBerekening.h"
#include "reports/OverzichtRekeningen.h"
#include "reports/SaldibalansBerekening.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int Rekeningen = 10000;
constexpr int Eerste = 100000;
constexpr int Mutaties = 1000000;
constexpr int Journaalregels = 10000;

void bouw(const Verbinding &v)
{
    Transactie t(v);
    v.voerUit(QStringLiteral("INSERT INTO Controlebestand (Licentienaam, Administratienummer, GrootboekKapitaal, "
                             "GrootboekDebiteur, GrootboekCrediteur, Maximumperiode, Periodenummer, VasteJnpDagboek, "
                             "Begindatum01, Einddatum12) VALUES ('Bench', 1, %1, %2, %3, 12, 1, 99, '2024-01-01', "
                             "'2024-12-31')")
                  .arg(Eerste + 1)
                  .arg(Eerste + 2)
                  .arg(Eerste + 3));
    // Accounts: 40 % balance sheet, 50 % profit and loss, 10 % private; every tenth
    // (numbers ending in 7) has no amounts at all.
    QStringList perioden;
    QStringList waarden;
    for (int k = 1; k <= 12; ++k) {
        perioden << QStringLiteral("Debet%1").arg(k, 2, 10, QLatin1Char('0'))
                 << QStringLiteral("Credit%1").arg(k, 2, 10, QLatin1Char('0'));
        waarden << QStringLiteral("CASE WHEN i % 10 = 7 THEN 0 ELSE ((i * %1) % 9973) * 100 END").arg(31 + k)
                << QStringLiteral("CASE WHEN i % 10 = 7 THEN 0 ELSE ((i * %1) % 7919) * 100 END").arg(17 + k);
    }
    for (int j = 61; j <= 64; ++j) {
        perioden << QStringLiteral("Saldo%1").arg(j);
        waarden << QStringLiteral("CASE WHEN i % 10 = 7 THEN 0 ELSE ((i * %1) % 5003 - 2500) * 100 END").arg(j);
    }
    v.voerUit(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                             "INSERT INTO Grootboekrekeningen (Nummer, Naam, RekeningSoort, Vervallen, Beginbalans, %2) "
                             "SELECT %3 + i, 'Rekening ' || (%3 + i), CASE WHEN i % 10 < 4 THEN 'B' WHEN i % 10 < 9 THEN 'W' "
                             "ELSE 'P' END, 0, CASE WHEN i % 10 = 7 OR i % 10 >= 4 THEN 0 ELSE (i % 5000 - 2500) * 10000 END, %4 "
                             "FROM n")
                  .arg(Rekeningen - 1)
                  .arg(perioden.join(u','))
                  .arg(Eerste)
                  .arg(waarden.join(u',')));
    // 100 prefix masks of 100 accounts and 100 masks with an 'X' inside.
    v.voerUit(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99) "
                             "INSERT INTO Subtotalen (Masker, Omschrijving) "
                             "SELECT '10' || printf('%02d', i) || 'XX', 'Groep ' || i FROM n "
                             "UNION ALL SELECT '1X' || printf('%02d', i) || 'XX', 'Dwars ' || i FROM n"));
    // A million mutations over the accounts and periods 1..12; half of the accounts
    // without amounts have mutations too (their probe finds one), the other half none.
    v.voerUit(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                             "INSERT INTO Grootboekmutatie (Periode, Grootboekrekening, Kostenplaats, GrootboekTegen, Dagboek, "
                             "Boekingsdatum, Referentienummer, Referentiedatum, BTWKode, Bedrag, DebetCredit, Omschrijving, "
                             "ReedsGeprint, Documentnummer) "
                             "SELECT 1 + (i / %2) % 12, %3 + i % %2, 0, %3, 1, '2024-01-31', i, '2024-01-15', 0, 10000, "
                             "CASE WHEN i % 2 = 0 THEN 'D' ELSE 'C' END, 'Mutatie ' || i, 0, 0 FROM n "
                             "WHERE (i % %2) % 20 <> 7")
                  .arg(Mutaties - 1)
                  .arg(Rekeningen)
                  .arg(Eerste));
    // Unposted lines on 2,000 accounts, in periods 1..12 and 61..64.
    v.voerUit(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                             "INSERT INTO Journaal (Dagboek, Periode, Boekingsdatum, Regelnummer, SoortBoeking, GrbDebCre, "
                             "Tegenrekening, Bedrag, DebetCredit, BTWBedrag, BTWGrootboek, Omschrijving) "
                             "SELECT 1, CASE WHEN i % 16 < 12 THEN 1 + i % 16 ELSE 49 + i % 16 END, '2024-01-31', i, 'G', "
                             "%2 + (i * 5) % %3, %2 + (i * 5 + 1) % %3, 12100, CASE WHEN i % 2 = 0 THEN 'D' ELSE 'C' END, "
                             "2100, %2, 'Open ' || i FROM n")
                  .arg(Journaalregels - 1)
                  .arg(Eerste)
                  .arg(Rekeningen));
    t.commit();
}

// The floor of (a): the accounts read once through SQLite, one probe per account
// without a balance, and the rows the run wrote inserted again in one transaction.
qint64 vloerKolommenbalans(const QString &bestand, const std::vector<std::vector<QByteArray>> &rijen)
{
    sqlite3 *db = nullptr;
    sqlite3_open(bestand.toUtf8().constData(), &db);
    QElapsedTimer klok;
    klok.start();
    QByteArray sql = "SELECT Nummer, Naam, RekeningSoort, Beginbalans";
    for (int k = 1; k <= 14; ++k)
        sql += QStringLiteral(", Debet%1, Credit%1").arg(k, 2, 10, QLatin1Char('0')).toUtf8();
    sql += " FROM Grootboekrekeningen WHERE COALESCE(Vervallen, 0) = 0 AND Nummer >= 0 AND Nummer <= 999999 ORDER BY Nummer";
    sqlite3_stmt *rek = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &rek, nullptr);
    sqlite3_stmt *probe = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT 1 FROM Grootboekmutatie WHERE Grootboekrekening = ? AND Periode >= 0 AND Periode <= 12 LIMIT 1",
                       -1, &probe, nullptr);
    qint64 som = 0;
    int probes = 0;
    while (sqlite3_step(rek) == SQLITE_ROW) {
        qint64 saldo = sqlite3_column_int64(rek, 3);
        for (int k = 0; k < 12; ++k)
            saldo += sqlite3_column_int64(rek, 4 + 2 * k) - sqlite3_column_int64(rek, 5 + 2 * k);
        som += saldo + sqlite3_column_bytes(rek, 1);
        if (saldo == 0) {
            ++probes;
            sqlite3_bind_int64(probe, 1, sqlite3_column_int64(rek, 0));
            sqlite3_step(probe);
            sqlite3_reset(probe);
        }
    }
    sqlite3_finalize(rek);
    sqlite3_finalize(probe);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "DELETE FROM Overzicht", nullptr, nullptr, nullptr);
    QByteArray ins = "INSERT INTO Overzicht (Regelnummer";
    QByteArray tekens = "?";
    for (int k = 1; k <= 20; ++k) {
        ins += QStringLiteral(", Kolom%1").arg(k, 2, 10, QLatin1Char('0')).toUtf8();
        tekens += ",?";
    }
    ins += ") VALUES (" + tekens + ")";
    sqlite3_stmt *in = nullptr;
    sqlite3_prepare_v2(db, ins.constData(), -1, &in, nullptr);
    int n = 0;
    for (const auto &rij : rijen) {
        sqlite3_bind_int(in, 1, ++n);
        for (int k = 0; k < 20; ++k) {
            if (k < int(rij.size()) && !rij[size_t(k)].isEmpty())
                sqlite3_bind_text(in, k + 2, rij[size_t(k)].constData(), int(rij[size_t(k)].size()), SQLITE_STATIC);
            else
                sqlite3_bind_null(in, k + 2);
        }
        sqlite3_step(in);
        sqlite3_reset(in);
    }
    sqlite3_finalize(in);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const qint64 ms = klok.elapsed();
    sqlite3_close(db);
    if (som == 42)
        std::printf("%d\n", probes);
    return ms;
}

std::vector<std::vector<QByteArray>> overzichtRijen(const Verbinding &v)
{
    std::vector<std::vector<QByteArray>> rijen;
    QSqlQuery q = v.voerUit(QStringLiteral("SELECT * FROM Overzicht ORDER BY Regelnummer"));
    while (q.next()) {
        std::vector<QByteArray> rij;
        for (int k = 1; k <= 20; ++k)
            rij.push_back(q.value(k).toString().toUtf8());
        rijen.push_back(std::move(rij));
    }
    return rijen;
}

qint64 beste(const std::vector<qint64> &v)
{
    return *std::min_element(v.begin(), v.end());
}

void verhouding(const char *wat, const std::vector<qint64> &run, const std::vector<qint64> &vloer, double doel)
{
    std::printf("%s: run %lld ms (beste), %lld ms (mediaan); vloer %lld ms (beste), %lld ms (mediaan); "
                "verhouding %.2f (beste), %.2f (mediaan); doel: hoogstens %.1f\n",
                wat, qlonglong(beste(run)), qlonglong(mediaan(run)), qlonglong(beste(vloer)), qlonglong(mediaan(vloer)),
                double(beste(run)) / double(std::max<qint64>(beste(vloer), 1)),
                double(mediaan(run)) / double(std::max<qint64>(mediaan(vloer), 1)), doel);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int rondes = argc > 1 ? QByteArray(argv[1]).toInt() : 3;
    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("groot.mdb"));
    QElapsedTimer klok;
    klok.start();
    MaakLegeBoekhouding(bestand);
    {
        Verbinding v(QStringLiteral("bouw"));
        v.open(bestand);
        bouw(v);
    }
    std::printf("boekhouding gebouwd: %d rekeningen, 200 maskers, %d mutaties, %d journaalregels: %lld ms\n", Rekeningen,
                Mutaties, Journaalregels, qlonglong(klok.restart()));

    MeldingScript meldingen;
    DataModulesAanmaken();
    StandJet().DAODatabaseKalvor.open(bestand);
    Hoofdscherm().BoekhoudingOpen = true;
    const Verbinding &db = StandJet().DAODatabaseKalvor;

    std::vector<qint64> a, aVloer, b, bVloer, c, cZonder;
    int regels = 0;
    int paginas = 0;
    for (int ronde = 0; ronde < rondes; ++ronde) {
        // (a)
        klok.restart();
        KolommenbalansParameters kp;
        kp.perioden = {0, 12};
        OverzichtRegels r;
        NaarOverzicht(KolommenbalansBerekenen(kp, nullptr).regels, r);
        r.schrijven();
        a.push_back(klok.elapsed());
        regels = r.aantal();
        if (ronde == 0)
            std::printf("vingerafdruk (a) van Overzicht en Subtotalen: %s\n",
                        vingerafdruk(bestand, {"Overzicht", "Subtotalen"}).constData());
        const std::vector<std::vector<QByteArray>> rijen = overzichtRijen(db);
        aVloer.push_back(vloerKolommenbalans(bestand, rijen));

        // (b)
        const Rapport rapport = KolommenbalansRapport(GrootboekRapportKop::lees(), {QStringLiteral("0 t/m 12"), {}, 0, false});
        klok.restart();
        SqlBron bron = SqlBron::overzicht(db.db());
        const PaginaModel model = rapport.opmaak(bron);
        SchrijfPdf(model, map.filePath(QStringLiteral("a.pdf")));
        b.push_back(klok.elapsed());
        paginas = model.aantalPaginas();
        QStringList velden;
        for (int k = 1; k <= 20; ++k)
            velden << QStringLiteral("Kolom%1").arg(k, 2, 10, QLatin1Char('0'));
        RijenBron geheugen(velden);
        for (const auto &rij : rijen) {
            QVariantList w;
            for (const QByteArray &cel : rij)
                w << (cel.isEmpty() ? QVariant() : QVariant(QString::fromUtf8(cel)));
            geheugen.voegToe(w);
        }
        klok.restart();
        const PaginaModel model2 = rapport.opmaak(geheugen);
        SchrijfPdf(model2, map.filePath(QStringLiteral("b.pdf")));
        bVloer.push_back(klok.elapsed());

        // (c)
        SaldibalansParameters sp;
        sp.kolommen = {PeriodeBereik{0, 12}, {61, 61}, {62, 62}, {63, 63}, {64, 64}};
        for (const bool journaal : {true, false}) {
            klok.restart();
            sp.journalenOpnemen = journaal;
            std::optional<JournaalRegels> regelsJ;
            if (journaal)
                regelsJ = LeesOnverwerkteJournaalregels(0, 64);
            OverzichtRegels o;
            NaarOverzicht(SaldibalansBerekenen(sp, regelsJ ? &*regelsJ : nullptr).regels, o);
            o.schrijven();
            (journaal ? c : cZonder).push_back(klok.elapsed());
            if (ronde == 0)
                std::printf("vingerafdruk (c) %s journaalregels: %s\n", journaal ? "met" : "zonder",
                            vingerafdruk(bestand, {"Overzicht", "Subtotalen"}).constData());
        }
        std::printf("ronde %d: (a) %lld / %lld ms, (b) %lld / %lld ms, (c) %lld / %lld ms\n", ronde + 1,
                    qlonglong(a.back()), qlonglong(aVloer.back()), qlonglong(b.back()), qlonglong(bVloer.back()),
                    qlonglong(c.back()), qlonglong(cZonder.back()));
    }
    std::printf("kolommenbalans: %d Overzicht-regels, %d bladzijden\n", regels, paginas);
    verhouding("(a) kolommenbalans 0..12 met subtotalen tot Overzicht", a, aVloer, 2.0);
    verhouding("(b) van Overzicht naar PDF, tegen de engine uit het geheugen", b, bVloer, 1.3);
    verhouding("(c) saldibalans vijf kolommen, met 10.000 journaalregels tegen zonder", c, cZonder, 2.0);
    StandJet().DAODatabaseKalvor.close();
    DataModulesOpruimen();
    return 0;
}
