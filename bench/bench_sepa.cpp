// A collection batch of 10,000 rows: 2,000 debtors paying by SEPA direct debit, each
// with an active mandate (half of them first collections) and five open invoices.
// Times the selection of the invoices into the batch (rows per second) and the file
// run of the full batch (the pain.008 file written, the rows and invoices marked, in
// one transaction) against its floor: the same XML written by QXmlStreamWriter alone
// plus, in one transaction through SQLite itself, the same marks: one update per row
// and one per invoice. The run should stay within twice the floor; the file is
// checked with xmllint.
// Usage: bench_sepa [debtors [invoices per debtor [rounds]]]

#include "BenchSqlite.h"
#include "banking/ClieOpBatch.h"
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "data/BoekhoudingSchema.h"
#include "platform/db/Verbinding.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

// Submission date, passed to both batch opens through parameters() and used as the fixed clock of
// the file run, so the written file carries the same date every round.
const QDate Inleverdatum(2024, 3, 4);
// One date serves as both the first and the periodic processing date, so first and repeat
// collections fall on the same day.
const QDate Verwerking(2024, 3, 6);

// Gets the check digits by the IBAN mod-97 rule: BBAN followed by "NL00", each letter replaced by
// its number (A = 10, N = 23, L = 21), the remainder by 97 taken, then 98 minus that remainder.
QString iban(int nummer)
{
    // A Dutch IBAN with a valid check for bank code "ABNA" and a ten-digit account.
    const QString bban = QStringLiteral("ABNA%1").arg(nummer, 10, 10, QChar(u'0'));
    // Letters become two digits each, so this string is longer than the BBAN it came from.
    QString cijfers;
    for (QChar c : bban + QStringLiteral("NL00"))
        cijfers += c.isDigit() ? QString(c) : QString::number(c.unicode() - 'A' + 10);
    // The remainder is built one digit at a time because the whole digit string is too long for
    // any integer type; rest stays below 97, so rest * 10 + 9 never passes 969.
    int rest = 0;
    for (QChar c : cijfers)
        rest = (rest * 10 + c.digitValue()) % 97;
    // 98 - rest runs from 2 to 98; the padding turns one digit into two, so a remainder of 93
    // gives "05".
    return QStringLiteral("NL%1").arg(98 - rest, 2, 10, QChar(u'0')) + bban;
}

// Fills an empty bookkeeping with a control record, day book 2 and, per debtor, one debtor row,
// one active mandate and perDebiteur open invoices. Every debtor gets the same payment code 5 and
// the same town.
void bouwBoekhouding(const Verbinding &v, int debiteuren, int perDebiteur)
{
    // All inserts share this one transaction, committed once after the loop.
    Transactie t(v);
    v.voerUit(QStringLiteral("INSERT INTO Controlebestand (Licentienaam, Administratienummer, ClieopNAW, "
                             "ClieopBatchnummerIncasso, ClieopBatchnummerBetalingen, IncassantID, Maximumperiode) "
                             "VALUES ('Bakkerij De Korenschoof', 1204, 1, 0, 0, 'NL79ZZZ999999990000', 12)"));
    v.voerUit(QStringLiteral("INSERT INTO Dagboeken (Nummer, Naam, Soort, IBAN, BIC, KodeBank) "
                             "VALUES (2, 'Rabobank', 2, 'NL39RABO0300065264', 'RABONL2U', 2)"));
    // The three statements are prepared once and rebound on every pass, so the loop costs only the
    // binds and the inserts.
    QSqlQuery deb = v.bereid(QStringLiteral("INSERT INTO Debiteuren (Nummer, Naam, Plaats, IBAN, BIC, Betaalkode) "
                                            "VALUES (?, ?, 'Wolvega', ?, ?, 5)"));
    QSqlQuery man = v.bereid(QStringLiteral("INSERT INTO DebiteurenMandaten (Debiteurennummer, Volgnummer, MandaatID, IBAN, BIC, "
                                            "Soort, Status, DatumHandtekening, Actief, DatumFirst) VALUES (?, 1, ?, ?, '', 0, ?, "
                                            "'2020-01-15', 1, ?)"));
    QSqlQuery fac = v.bereid(QStringLiteral("INSERT INTO DebiteurenFacturen (Debiteurennummer, Factuur, Factuurdatum, Bedrag, "
                                            "Betaald, Saldo, Periode, Omschrijving, Geblokkeerd) VALUES (?, ?, '2024-02-01', ?, 0, "
                                            "?, 2, ?, 0)"));
    for (int n = 1; n <= debiteuren; ++n) {
        deb.bindValue(0, n);
        // The name holds a non-ASCII letter and an ampersand, so the written XML has to encode and
        // escape them.
        deb.bindValue(1, QStringLiteral("Klant %1 Bäckerei & Zn").arg(n));
        deb.bindValue(2, iban(n));
        // Only every third debtor (3, 6, 9, …) gets a BIC; the others store an empty string, and
        // both writers then leave the BIC element out.
        deb.bindValue(3, n % 3 == 0 ? QStringLiteral("ABNANL2A") : QString());
        Uitvoeren(deb);
        // Even numbers are first collections: status 0 and no DatumFirst. Odd numbers get status 1
        // and an earlier first-collection date. Debtor 4 is first, debtor 5 is not.
        const bool eerste = n % 2 == 0;
        man.bindValue(0, n);
        // Mandate id is the debtor number padded to six digits plus "-01", e.g. 42 gives
        // "000042-01".
        man.bindValue(1, QStringLiteral("%1-01").arg(n, 6, 10, QChar(u'0')));
        man.bindValue(2, iban(n));
        man.bindValue(3, eerste ? 0 : 1);
        man.bindValue(4, eerste ? QVariant() : QVariant(QStringLiteral("2023-01-05")));
        Uitvoeren(man);
        for (int j = 0; j < perDebiteur; ++j) {
            // (n * 37 + j * 101) % 90000 keeps the amount between 1000 and 90999 cents. Debtor 1,
            // invoice 0 gives 1037 * 100 = 103700, written as 10.37.
            const qint64 bedrag = (1000 + (n * 37 + j * 101) % 90000) * 100; // ten-thousandths, whole cents
            fac.bindValue(0, n);
            // Invoice number n * 100 + j, unique while perDebiteur stays at most 100; debtor 42, j
            // = 3 gives 4203. The qint64 cast keeps large debtor counts from overflowing int.
            fac.bindValue(1, qint64(n) * 100 + j);
            fac.bindValue(2, bedrag);
            // Saldo equals Bedrag with nothing paid, so every invoice starts fully open.
            fac.bindValue(3, bedrag);
            fac.bindValue(4, QStringLiteral("Levering week %1").arg(j + 1));
            Uitvoeren(fac);
        }
    }
    t.commit();
}

// The batch parameters both loops pass to BestandOpenen; day book 2 is the one bouwBoekhouding
// inserts.
ClieOpParameters parameters()
{
    ClieOpParameters p;
    p.Dagboek = 2;
    p.Soort = QStringLiteral("I");
    p.VasteOmschrijving = QStringLiteral("Incasso maart");
    p.Inleverdatum = Inleverdatum;
    p.EersteVerwerkingsdatum = Verwerking;
    p.PeriodiekeVerwerkingsdatum = Verwerking;
    return p;
}

// An SQL NULL gives a null pointer from SQLite, which becomes an empty QString here, so the BIC
// test below treats NULL and empty alike.
QString tekst(sqlite3_stmt *s, int kolom)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, kolom)));
}

// The floor: the rows read, the same document written by QXmlStreamWriter without any
// check or filter, and the row and its invoice marked, in one transaction.
qint64 vloer(const QString &bestand, const QString &uitvoer)
{
    // This clock covers everything in the function, including opening the database and preparing
    // the statements. The run's clock covers only BestandAanmaken.
    QElapsedTimer klok;
    klok.start();
    Sqlite s(bestand);
    // Every update below falls in this one transaction, committed only after the XML file is
    // closed.
    s.exec("BEGIN");
    sqlite3_stmt *lees = nullptr;
    // Reads the batch rows in collection order together with the debtor name. Rows with Nummer 0
    // or below are left out. Column order: 0 rowid, 1 debtor, 2 invoice, 3 amount, 4 IBAN, 5 BIC,
    // 6 mandate, 7 description, 8 name.
    sqlite3_prepare_v2(s.db(),
                       "SELECT c.rowid, c.Nummer, c.Factuur, c.Bedrag, c.IBAN, c.BIC, c.MandaatID, c.Omschrijving, d.Naam "
                       "FROM ClieOp c JOIN Debiteuren d ON d.Nummer = c.Nummer WHERE c.Nummer > 0 ORDER BY c.Volgnummer",
                       -1, &lees, nullptr);
    sqlite3_stmt *zet = nullptr;
    // Marks a batch row by the rowid read in column 0, so the update needs no index lookup.
    sqlite3_prepare_v2(s.db(), "UPDATE ClieOp SET Batchsegment = 1, ClieOpDatum = '2024-03-01' WHERE rowid = ?", -1, &zet, nullptr);
    sqlite3_stmt *factuur = nullptr;
    sqlite3_prepare_v2(s.db(),
                       "UPDATE DebiteurenFacturen SET ClieopDatum = '2024-03-01', ClieopAfboeken = 0 "
                       "WHERE Debiteurennummer = ? AND Factuur = ?",
                       -1, &factuur, nullptr);
    // PmtInf, CstmrDrctDbtInitn and Document stay open through the loop; writeEndDocument closes
    // them.
    QFile f(uitvoer);
    f.open(QIODevice::WriteOnly);
    QXmlStreamWriter w(&f);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeDefaultNamespace(QStringLiteral("urn:iso:std:iso:20022:tech:xsd:pain.008.001.02"));
    w.writeStartElement(QStringLiteral("Document"));
    w.writeStartElement(QStringLiteral("CstmrDrctDbtInitn"));
    w.writeStartElement(QStringLiteral("PmtInf"));
    // The updates run on the same connection while this read is still stepping; they touch other
    // columns than the ones selected.
    while (sqlite3_step(lees) == SQLITE_ROW) {
        w.writeStartElement(QStringLiteral("DrctDbtTxInf"));
        w.writeStartElement(QStringLiteral("PmtId"));
        // InstrId is the mandate id, a dash and the invoice, e.g. "000042-01-4203".
        w.writeTextElement(QStringLiteral("InstrId"), tekst(lees, 6) + u'-' + QString::number(sqlite3_column_int64(lees, 2)));
        // EndToEndId is debtor and invoice followed by "-1-1", e.g. "42-4203-1-1".
        w.writeTextElement(QStringLiteral("EndToEndId"), QStringLiteral("%1-%2-1-1").arg(sqlite3_column_int64(lees, 1))
                                                             .arg(sqlite3_column_int64(lees, 2)));
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("InstdAmt"));
        w.writeAttribute(QStringLiteral("Ccy"), QStringLiteral("EUR"));
        // The amount is stored in ten-thousandths: 103700 / 10000 printed with two decimals gives
        // "10.37".
        w.writeCharacters(QString::number(double(sqlite3_column_int64(lees, 3)) / 10000.0, 'f', 2));
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("DrctDbtTx"));
        w.writeStartElement(QStringLiteral("MndtRltdInf"));
        w.writeTextElement(QStringLiteral("MndtId"), tekst(lees, 6));
        // Same fixed signing date the mandates were inserted with.
        w.writeTextElement(QStringLiteral("DtOfSgntr"), QStringLiteral("2020-01-15"));
        w.writeEndElement();
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("DbtrAgt"));
        w.writeStartElement(QStringLiteral("FinInstnId"));
        // Without a BIC, FinInstnId is written empty.
        if (!tekst(lees, 5).isEmpty())
            w.writeTextElement(QStringLiteral("BIC"), tekst(lees, 5));
        w.writeEndElement();
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("Dbtr"));
        w.writeTextElement(QStringLiteral("Nm"), tekst(lees, 8));
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("DbtrAcct"));
        w.writeStartElement(QStringLiteral("Id"));
        w.writeTextElement(QStringLiteral("IBAN"), tekst(lees, 4));
        w.writeEndElement();
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("RmtInf"));
        w.writeTextElement(QStringLiteral("Ustrd"), tekst(lees, 7));
        w.writeEndElement();
        w.writeEndElement();
        // Reset after each step lets the statement run again with the next row's binding.
        sqlite3_bind_int64(zet, 1, sqlite3_column_int64(lees, 0));
        sqlite3_step(zet);
        sqlite3_reset(zet);
        // The invoice is found by debtor number and invoice number, columns 1 and 2 of the read.
        sqlite3_bind_int64(factuur, 1, sqlite3_column_int64(lees, 1));
        sqlite3_bind_int64(factuur, 2, sqlite3_column_int64(lees, 2));
        sqlite3_step(factuur);
        sqlite3_reset(factuur);
    }
    // Closes the three container elements still open and ends the document.
    w.writeEndDocument();
    f.close();
    // All three statements are finalized before COMMIT ends the transaction.
    sqlite3_finalize(lees);
    sqlite3_finalize(zet);
    sqlite3_finalize(factuur);
    s.exec("COMMIT");
    return klok.elapsed();
}

// From the source folder, so the benchmark runs from any folder.
QString schema()
{
    // The macro and the literal join at compile time into one absolute path to the schema.
    return QStringLiteral(NORVEK_SOURCE_DIR "/tests/sepa/schemas/pain.008.001.02.xsd");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Arguments are read with toInt, so text that is not a number counts as 0.
    const int debiteuren = argc > 1 ? QByteArray(argv[1]).toInt() : 2000;
    const int perDebiteur = argc > 2 ? QByteArray(argv[2]).toInt() : 5;
    const int rondes = argc > 3 ? QByteArray(argv[3]).toInt() : 3;
    // The temporary folder, with every copy and file written in it, is removed when main returns.
    QTemporaryDir map;
    const QString basis = map.filePath(QStringLiteral("basis.mdb"));
    // The recorded messages are joined and printed when opening the batch or writing the file
    // fails.
    MeldingScript meldingen;
    // The user name is set once here. The current bookkeeping is set before each batch is built,
    // to the file that batch works on.
    HoofdSchermStatus &status = Hoofdscherm();
    status.HuidigeGebruiker = QStringLiteral("Bench");

    QElapsedTimer klok;
    klok.start();
    // The braces end the build connection before the file is copied below.
    MaakLegeBoekhouding(basis);
    {
        Verbinding v(QStringLiteral("bouw"));
        v.open(basis);
        bouwBoekhouding(v, debiteuren, perDebiteur);
    }
    // restart() returns the build time and starts the clock again.
    std::printf("boekhouding gebouwd: %d debiteuren met mandaat, %d open facturen: %lld ms\n", debiteuren,
                debiteuren * perDebiteur, qlonglong(klok.restart()));

    // The selection, each round on a fresh copy.
    const QString metBatch = map.filePath(QStringLiteral("batch.mdb"));
    std::vector<qint64> selecties;
    int rijen = 0;
    for (int ronde = 0; ronde < rondes; ++ronde) {
        // Each round starts from a fresh copy of the base, so every selection finds the same open
        // invoices.
        const QString bestand = map.filePath(QStringLiteral("selectie%1.mdb").arg(ronde));
        QFile::copy(basis, bestand);
        {
            Verbinding v(HoofdSchermStatus::boekhoudingVerbinding());
            v.open(bestand);
            status.HuidigeBoekhouding = bestand;
            ClieOpBatch b(v);
            // A fixed "today" makes the selection and its dates the same in every round; the floor
            // writes the same date.
            b.vandaag = [] { return QDate(2024, 3, 1); };
            if (!b.BestandOpenen(parameters())) {
                std::printf("batch niet geopend: %s\n", qPrintable(meldingen.meldingen().join(u'\n')));
                return 1;
            }
            ClpSelectie s;
            // Every invoice is dated 2024-02-01, so all of them fall within this selection date.
            s.FacturenTm = QDate(2024, 3, 1);
            // Only FacturenSelecteren is timed, not opening or closing the batch.
            klok.restart();
            const ClpSelectieResultaat r = b.FacturenSelecteren(s);
            selecties.push_back(klok.elapsed());
            // Overwritten each round; the count from the last round is printed.
            rijen = r.Toegevoegd;
            b.ClieOpBatchSluiten();
        }
        // Round 0's file, with its batch closed, is kept as the start of every file run and floor
        // below.
        if (ronde == 0)
            QFile::copy(bestand, metBatch);
        QFile::remove(bestand);
    }
    // The fastest round is the one reported as best.
    const qint64 besteSelectie = *std::min_element(selecties.begin(), selecties.end());
    // Rows per second from the best time. qMax guards against a zero-millisecond round: 10,000
    // rows in 250 ms gives 40000 regels/s.
    std::printf("selectie: %d regels in %lld ms (beste), %lld ms (mediaan) = %.0f regels/s\n", rijen, qlonglong(besteSelectie),
                qlonglong(mediaan(selecties)), double(rijen) * 1000.0 / double(qMax<qint64>(besteSelectie, 1)));

    std::vector<qint64> runs, vloeren;
    QString laatsteBestand;
    for (int ronde = 0; ronde < rondes; ++ronde) {
        const QString rmap = map.filePath(QStringLiteral("run%1").arg(ronde));
        QDir().mkpath(rmap);
        const QString bestandRun = QDir(rmap).filePath(QStringLiteral("Administratie.mdb"));
        const QString bestandVloer = map.filePath(QStringLiteral("vloer%1.mdb").arg(ronde));
        // Run and floor start from identical copies holding the selected batch.
        QFile::copy(metBatch, bestandRun);
        QFile::copy(metBatch, bestandVloer);
        {
            Verbinding v(HoofdSchermStatus::boekhoudingVerbinding());
            v.open(bestandRun);
            status.HuidigeBoekhouding = bestandRun;
            ClieOpBatch b(v);
            b.vandaag = [] { return QDate(2024, 3, 1); };
            if (!b.BestandOpenen(parameters()))
                return 1;
            // A fixed clock keeps the time stamps in the file the same between rounds.
            b.nu = [] { return QDateTime(Inleverdatum, QTime(9, 30)); };
            // Only BestandAanmaken is timed; opening the batch is done beforehand.
            klok.restart();
            const bool gemaakt = b.BestandAanmaken();
            runs.push_back(klok.elapsed());
            if (!gemaakt) {
                std::printf("bestand niet gemaakt: %s\n", qPrintable(meldingen.meldingen().join(u'\n')));
                return 1;
            }
            laatsteBestand = b.Bestandspad();
            // The checks run only in round 0 and are not timed.
            if (ronde == 0) {
                const int gemarkeerd =
                    v.waarde(QStringLiteral("SELECT count(*) FROM DebiteurenFacturen WHERE ClieopDatum IS NOT NULL")).toInt();
                std::printf("controle: %d regels, %d facturen gemarkeerd, bestand %lld bytes\n", b.AantalRegels(), gemarkeerd,
                            qlonglong(QFileInfo(laatsteBestand).size()));
                QFile xml(laatsteBestand);
                xml.open(QIODevice::ReadOnly);
                // A fingerprint of the two marked tables and the first 16 hex digits of the file's
                // SHA-256, printed so separate runs can be compared.
                std::printf("vingerafdruk van ClieOp, facturen en bestand: %s %s\n",
                            vingerafdruk(bestandRun, {"ClieOp", "DebiteurenFacturen"}).constData(),
                            QCryptographicHash::hash(xml.readAll(), QCryptographicHash::Sha256).toHex().left(16).constData());
            }
            b.ClieOpBatchSluiten();
        }
        // The floor runs after the run's connection is gone, on its own copy, and writes its own
        // XML file.
        vloeren.push_back(vloer(bestandVloer, map.filePath(QStringLiteral("vloer%1.xml").arg(ronde))));
        std::printf("ronde %d: bestand aanmaken %lld ms, vloer %lld ms\n", ronde + 1, qlonglong(runs.back()),
                    qlonglong(vloeren.back()));
        // Only the floor's database copy is removed. The run's files stay, and the last run's file
        // is checked below.
        QFile::remove(bestandVloer);
    }
    const qint64 besteRun = *std::min_element(runs.begin(), runs.end());
    const qint64 besteVloer = *std::min_element(vloeren.begin(), vloeren.end());
    std::printf("bestand aanmaken: %d regels in %lld ms (beste), %lld ms (mediaan)\n", rijen, qlonglong(besteRun),
                qlonglong(mediaan(runs)));
    std::printf("vloer (QXmlStreamWriter, een update per regel en per factuur): %lld ms (beste), %lld ms (mediaan)\n", qlonglong(besteVloer),
                qlonglong(mediaan(vloeren)));
    // Ratios best to best and median to median, e.g. 900 ms against 500 ms gives 1.80. The result
    // is only printed.
    std::printf("verhouding bestand / vloer: %.2f (beste), %.2f (mediaan); doel: hoogstens 2\n",
                double(besteRun) / double(qMax<qint64>(besteVloer, 1)),
                double(mediaan(runs)) / double(qMax<qint64>(mediaan(vloeren), 1)));

    QProcess xmllint;
    // Checks the last round's file against the schema; --noout stops xmllint from echoing the
    // document.
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"), schema(), laatsteBestand});
    // Waits at most 300000 ms, five minutes.
    xmllint.waitForFinished(300000);
    // xmllint reports on standard error; only the last 200 bytes are printed.
    const QByteArray oordeel = xmllint.readAllStandardError().trimmed();
    std::printf("xmllint: %s\n", oordeel.right(200).constData());
    // The exit status follows xmllint alone, not the timing ratio.
    return xmllint.exitCode() == 0 ? 0 : 1;
}
