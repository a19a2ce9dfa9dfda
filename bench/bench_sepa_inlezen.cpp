// The take-over of an executed payment batch into journal entry: a batch of n rows,
// each paying its own creditor invoice, becomes n open "C" lines of bank day book 2,
// in one transaction. Times 300 and 3,000 rows (each on a fresh copy of the same
// bookkeeping, best of the rounds) and prints the ratio: a take-over that grows
// linearly stays within 12 times the time of 300 rows for ten times the rows.
// Usage: bench_sepa_inlezen [small [large [rounds]]]

#include "BenchSqlite.h"
#include "banking/ClieOpInlezen.h"
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "data/BoekhoudingSchema.h"
#include "journal/JournaalBatch.h"
#include "journal/JournaalOpzoeken.h"
#include "platform/db/Verbinding.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Booking date of the journal batch the take-over writes into.
const QDate Boekingsdatum(2024, 3, 31);

// A bookkeeping of 2024 in twelve months with bank day book 2 (contra account 1100)
// and a written payment batch 13 of `rijen` rows on as many creditors.
void bouwBoekhouding(const QString &bestand, int rijen)
{
    // Built directly through SQLite, in one transaction committed at the end.
    MaakLegeBoekhouding(bestand);
    Sqlite s(bestand);
    s.exec("BEGIN");
    s.exec("INSERT INTO Controlebestand (Licentienaam, Maximumperiode, GrootboekDebiteur, GrootboekCrediteur, "
           "ClieOpAfboekenVerschillen, AfboekingsbedragCrediteuren) VALUES ('Bakkerij De Korenschoof', 12, 1300, 1600, 1, 10000)");
    // Twelve monthly periods, each from the first to the last day of its month. For m = 2 this
    // gives '2024-02-01' to '2024-02-29', because addMonths(1).addDays(-1) lands on the leap day.
    for (int m = 1; m <= 12; ++m) {
        const QByteArray sql = QStringLiteral("UPDATE Controlebestand SET Begindatum%1 = '%2', Einddatum%1 = '%3'")
                                   .arg(m, 2, 10, QChar(u'0'))
                                   .arg(QDate(2024, m, 1).toString(Qt::ISODate),
                                        QDate(2024, m, 1).addMonths(1).addDays(-1).toString(Qt::ISODate))
                                   .toUtf8();
        s.exec(sql.constData());
    }
    s.exec("INSERT INTO Grootboekrekeningen (Nummer, Naam, RekeningSoort) VALUES (1100, 'Bank', 'B'), "
           "(1300, 'Debiteuren', 'B'), (1600, 'Crediteuren', 'B')");
    s.exec("INSERT INTO Dagboeken (Nummer, Naam, Soort, GrootboekTegen, IBAN, BIC, KodeBank) "
           "VALUES (2, 'Rabobank', 2, 1100, 'NL39RABO0300065264', 'RABONL2U', 2)");
    // A row with Nummer 0 and Volgnummer 0 carrying the batch's dates, alongside the rijen rows
    // numbered from 1.
    s.exec("INSERT INTO ClieOp (ClieOpSoort, ClieOpBatchnummer, Nummer, Volgnummer, Transactiesoort, ClieOpDatum, "
           "AfwijkendeDatum, Batchsegment) VALUES ('B', 13, 0, 0, 2, '2024-03-01', '2024-03-04', 0)");
    sqlite3_stmt *cre = s.bereid("INSERT INTO Crediteuren (Nummer, Naam, Plaats, IBAN) VALUES (?, ?, 'Grou', 'NL20INGB0001234567')");
    sqlite3_stmt *fac = s.bereid("INSERT INTO CrediteurenFacturen (Crediteurennummer, Factuur, Factuurdatum, Bedrag, Betaald, Saldo, "
                                 "Periode, Omschrijving, Geblokkeerd) VALUES (?, ?, '2024-02-01', ?, 0, ?, 2, 'Levering', 0)");
    sqlite3_stmt *rij = s.bereid("INSERT INTO ClieOp (ClieOpSoort, ClieOpBatchnummer, Nummer, Volgnummer, Factuur, Bedrag, "
                                 "AfwijkendeDatum, IBAN, Rekeningnummer, Batchsegment, MandaatSoort, MandaatStatus, ClieOpDatum) "
                                 "VALUES ('B', 13, ?, ?, ?, ?, '2024-03-04', 'NL20INGB0001234567', 1234567, 1, 0, 0, '2024-03-01')");
    // Creditor n is 2000 + n and its invoice 100000 + n, so every row pays a different creditor
    // and invoice.
    for (int n = 1; n <= rijen; ++n) {
        const qint64 nummer = 2000 + n;
        const qint64 factuur = 100000 + n;
        // Row 1 gives (1000 + 37) * 100 = 103700, i.e. 10.37.
        const qint64 bedrag = (1000 + (n * 37) % 90000) * 100; // ten-thousandths, whole cents
        const QByteArray naam = QStringLiteral("Leverancier %1").arg(n).toUtf8();
        sqlite3_bind_int64(cre, 1, nummer);
        sqlite3_bind_text(cre, 2, naam.constData(), -1, SQLITE_TRANSIENT);
        s.voer(cre);
        sqlite3_bind_int64(fac, 1, nummer);
        sqlite3_bind_int64(fac, 2, factuur);
        sqlite3_bind_int64(fac, 3, bedrag + 2500); // a quarter more than paid: written off
        sqlite3_bind_int64(fac, 4, bedrag + 2500);
        s.voer(fac);
        sqlite3_bind_int64(rij, 1, nummer);
        sqlite3_bind_int64(rij, 2, n);
        sqlite3_bind_int64(rij, 3, factuur);
        sqlite3_bind_int64(rij, 4, bedrag);
        s.voer(rij);
    }
    s.exec("COMMIT");
}

// One take-over on a fresh copy; the time of ClieOpBatchInlezen alone.
qint64 overname(const QString &basis, const QString &bestand, int rijen, bool vingerafdrukTonen)
{
    // QFile::copy does not overwrite an existing file, so the previous round's copy is removed
    // first.
    QFile::remove(bestand);
    QFile::copy(basis, bestand);
    Verbinding v(HoofdSchermStatus::boekhoudingVerbinding(), Verbinding::Inhoud::Boekhouding);
    v.open(bestand);
    HoofdSchermStatus &status = Hoofdscherm();
    status.HuidigeBoekhouding = bestand;
    // The open flag is set before the batch is built and cleared after, around the whole
    // take-over.
    status.BoekhoudingOpen = true;
    qint64 ms = 0;
    {
        JournaalOpzoekenBoekhouding opzoeken(v);
        JournaalBatch batch(opzoeken, v);
        // The journal batch is opened before the clock starts and closed after it stops.
        batch.openen(2, 3, Boekingsdatum);
        QElapsedTimer klok;
        klok.start();
        // Batch 13 and kind "B" match every row built in bouwBoekhouding.
        const ClieOpInleesResultaat r = ClieOpBatchInlezen(batch, v, 13, QStringLiteral("B"), QDate(), QDate(2024, 3, 15));
        ms = klok.elapsed();
        batch.sluiten();
        // Counted after sluiten, so only lines actually stored in day book 2 count.
        const int opgeslagen = v.waarde(QStringLiteral("SELECT count(*) FROM Journaal WHERE Dagboek = 2")).toInt();
        if (r.Gelezen != rijen || opgeslagen != rijen) {
            std::printf("overname van %d regels gaf %d (%d opgeslagen)\n", rijen, r.Gelezen, opgeslagen);
            std::exit(1);
        }
    }
    // Status is cleared and the connection closed before the fingerprint reads the file on its
    // own.
    status.BoekhoudingOpen = false;
    v.close();
    if (vingerafdrukTonen)
        std::printf("vingerafdruk van het journaal (%d regels): %s\n", rijen, vingerafdruk(bestand, {"Journaal"}).constData());
    return ms;
}

// Builds one base per size and runs every round on a fresh copy of it. Only the first round prints
// a fingerprint. Answers the fastest round.
qint64 beste(const QString &map, int rijen, int rondes)
{
    // Each size gets its own files, e.g. basis300.mdb and run300.mdb, so the two sizes never share
    // a copy.
    const QString basis = map + QStringLiteral("/basis%1.mdb").arg(rijen);
    bouwBoekhouding(basis, rijen);
    std::vector<qint64> tijden;
    for (int ronde = 0; ronde < rondes; ++ronde)
        tijden.push_back(overname(basis, map + QStringLiteral("/run%1.mdb").arg(rijen), rijen, ronde == 0));
    const qint64 b = *std::min_element(tijden.begin(), tijden.end());
    std::printf("overname %d regels: %lld ms (beste), %lld ms (mediaan)\n", rijen, qlonglong(b), qlonglong(mediaan(tijden)));
    return b;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int klein = argc > 1 ? QByteArray(argv[1]).toInt() : 300;
    const int groot = argc > 2 ? QByteArray(argv[2]).toInt() : 3000;
    const int rondes = argc > 3 ? QByteArray(argv[3]).toInt() : 3;
    QTemporaryDir map;
    MeldingScript meldingen;
    Hoofdscherm().HuidigeGebruiker = QStringLiteral("Bench");
    const qint64 a = beste(map.path(), klein, rondes);
    const qint64 b = beste(map.path(), groot, rondes);
    // qMax keeps a small run under 1 ms from dividing by zero.
    const double verhouding = double(b) / double(qMax<qint64>(a, 1));
    // The goal grows with the size ratio: 12 * 3000 / (10 * 300) = 12 with the defaults, 24 for
    // 6000 against 300. The ratio is printed only; the exit status stays 0.
    std::printf("verhouding %d / %d regels: %.1f; doel: hoogstens %.0f\n", groot, klein, verhouding, 12.0 * groot / (10.0 * klein));
    return 0;
}
