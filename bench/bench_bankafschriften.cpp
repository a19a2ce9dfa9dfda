// Bank statements at scale.
//
// The import: an MT940 file (ABN AMRO layout) of 200 statements of 1,000 transactions
// each, about 50 MB, read into an empty statement database. Its two floors: reading,
// decoding and splitting the file into lines; and inserting the same rows through
// SQLite's own interface in one transaction with prepared statements. The import must
// stay within 1.5 times the two floors together.
//
// The take-over: one statement of 1,000 lines read into a journal batch of a
// bookkeeping holding 100,000 journal lines, 1,000 debtors and 1,000 creditors with
// open invoices, every line through the account recognition and journal entry's
// checks. It must take less than 2 seconds.
//
// The take-over of many lines from one counter account (the tax office, a payment
// provider): 28 statements of 1,000 lines, every line from the same account and none
// recognised, so each ends on the unknown account; against the same lines each from
// an account of its own. One account may cost at most 1.5 times as much as distinct ones.
//
// Usage: bench_bankafschriften [statements [transactions [rounds [journal lines [lines of one account]]]]]
// (0 leaves a part out)

#include "banking/BankafschriftenInlezen.h"
#include "banking/BankafschriftenOvername.h"
#include "banking/BankafschriftenSchema.h"
#include "banking/DataBankafschriften.h"
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "data/BoekhoudingSchema.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "journal/JournaalBatch.h"
#include "journal/JournaalOpzoeken.h"
#include "platform/db/Verbinding.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sqlite3.h>
#include <vector>

namespace {

// The own bank account. It is the :25: account of the generated file, the Rekeningnummer of the
// bank day book and that of every statement built in SQL.
constexpr qint64 EigenRekening = 517852257;

// Writes cents as units and two decimals with a comma: 12345 gives "123,45" and 5 gives "0,05".
// Callers pass amounts that are not negative.
QByteArray bedragTekst(qint64 centen)
{
    return QByteArray::number(centen / 100) + ',' + QByteArray::number(centen % 100).rightJustified(2, '0');
}

// A balance as MT940 writes it: the mark, then the amount without sign.
QByteArray saldoTekst(qint64 centen)
{
    // -250 gives "D2,50". Callers split the result into the mark, with left(1), and the amount,
    // with mid(1).
    return (centen < 0 ? "D" : "C") + bedragTekst(centen < 0 ? -centen : centen);
}

// 200 statements on consecutive days, each with `transacties` giro payments and
// receipts of four lines (":61:", ":86:" and two continuation lines).
QByteArray maakBestand(int afschriften, int transacties)
{
    QByteArray b;
    // Reserves about 250 bytes per transaction, plus room for the statement headers.
    b.reserve(qsizetype(afschriften) * transacties * 250 + 1024);
    // The opening balance is 100000000 cents, that is 1,000,000.00. Each transaction changes it,
    // and each statement's :62F: carries it on.
    qint64 saldo = 100000000;
    QDate datum(2020, 1, 1);
    for (int a = 0; a < afschriften; ++a) {
        // The opening balance is dated the day before the statement. The first statement therefore
        // has :60F: on 200101 and its lines and :62F: on 200102.
        const QByteArray vorig = datum.toString(QStringLiteral("yyMMdd")).toLatin1();
        datum = datum.addDays(1);
        const QByteArray dag = datum.toString(QStringLiteral("yyMMdd")).toLatin1();
        b += "ABNANL2A\r\n940\r\nABNANL2A\r\n:20:ABN AMRO BANK NV\r\n:25:517852257\r\n:28:" + QByteArray::number(a + 1)
            + "/1\r\n:60F:" + saldoTekst(saldo).left(1) + vorig
            + "EUR" + saldoTekst(saldo).mid(1) + "\r\n";
        for (int t = 0; t < transacties; ++t) {
            // Amounts run from 100 to 500099 cents. For example, a = 0 and t = 1 give 100 + 104729
            // % 500000 = 104829 cents, that is 1048,29.
            const qint64 centen = 100 + (qint64(a) * 7919 + t * 104729) % 500000;
            // Two transactions in three are debits. Transaction 0 of each statement is a credit.
            const bool debet = t % 3 != 0;
            saldo += debet ? -centen : centen;
            // The value date is followed by the entry date as MMdd, taken from dag.mid(2).
            // "200102" becomes "2001020102".
            b += ":61:" + dag + dag.mid(2) + (debet ? "D" : "C") + bedragTekst(centen) + "N426NONREF\r\n";
            b += ":86:GIRO   " + QByteArray::number(100000 + t).leftJustified(7) + "KLANT " + QByteArray::number(t % 997)
                + "    BETALINGSKENM.  " + QByteArray::number(4200000000LL + a * 1000 + t) + "\r\n";
            b += "5314606715                       BETREFT FACTUUR " + QByteArray::number(t) + " VAN DE MAAND\r\n";
            b += "OMSCHRIJVING VAN DE BETALING MET EEN TWEEDE REGEL TEKST " + QByteArray::number(a) + "\r\n";
        }
        // The closing balance is followed by the "-" line that ends a statement.
        b += ":62F:" + saldoTekst(saldo).left(1) + dag + "EUR" + saldoTekst(saldo).mid(1) + "\r\n-\r\n";
    }
    return b;
}

// Wall time and processor time of a piece of work; the machine is shared, so the
// processor time is the steadier figure of the two.
struct Tijd {
    // Wall-clock milliseconds.
    qint64 ms = 0;
    // Processor milliseconds of the whole process, measured with CLOCK_PROCESS_CPUTIME_ID.
    qint64 cpuMs = 0;
};

qint64 cpuNu()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Starts both clocks on construction. tijd() gives the wall and processor time since then, in
// milliseconds.
class Klok {
public:
    Klok() : m_cpu(cpuNu()) { m_wand.start(); }
    Tijd tijd() const { return {m_wand.elapsed(), cpuNu() - m_cpu}; }

private:
    QElapsedTimer m_wand;
    qint64 m_cpu;
};

// Picks the round with the least processor time and keeps that round's wall time with it, so both
// printed figures come from one round. An empty list gives zeros.
Tijd beste(std::vector<Tijd> t)
{
    std::sort(t.begin(), t.end(), [](const Tijd &a, const Tijd &b) { return a.cpuMs < b.cpuMs; });
    return t.empty() ? Tijd{} : t.front();
}


// 50,000,000 bytes in 1000 ms gives 50.0. Zero milliseconds gives 0 instead of dividing by zero.
double mbPerSeconde(qint64 bytes, qint64 ms)
{
    return ms > 0 ? double(bytes) / 1e6 / (double(ms) / 1000.0) : 0.0;
}

// The rows the import stored, as SQLite values, to insert again for the floor.
struct Rijen {
    // One vector per row, with values in the order of the column names below.
    std::vector<std::vector<QVariant>> afschriften;
    std::vector<std::vector<QVariant>> regels;
    QStringList kolommenAfschriften;
    QStringList kolommenRegels;
};

// Reads every row of both statement tables as the import stored them, together with their column
// names. The floor can then insert exactly the same rows.
Rijen leesRijen(const QString &bestand)
{
    Rijen r;
    Verbinding v(QStringLiteral("lees"));
    v.open(bestand);
    // Each tuple names a table and points to the members of r that receive its rows and column
    // names.
    for (auto [tabel, rijen, kolommen] :
         {std::tuple{QStringLiteral("Afschriften"), &r.afschriften, &r.kolommenAfschriften},
          std::tuple{QStringLiteral("AfschriftenRegels"), &r.regels, &r.kolommenRegels}}) {
        QSqlQuery q = v.voerUit(QStringLiteral("SELECT * FROM ") + tabel);
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            *kolommen << rec.fieldName(i);
        while (q.next()) {
            std::vector<QVariant> rij;
            for (int i = 0; i < rec.count(); ++i)
                rij.push_back(q.value(i));
            rijen->push_back(std::move(rij));
        }
    }
    return r;
}

// Binds a value by its type: null, text as UTF-8, double, and anything else as a 64-bit integer.
void bind(sqlite3_stmt *s, int i, const QVariant &w, std::vector<QByteArray> &teksten)
{
    if (w.isNull()) {
        sqlite3_bind_null(s, i);
    } else if (w.typeId() == QMetaType::QString) {
        // With SQLITE_STATIC, SQLite keeps only the pointer, so the UTF-8 copy must outlive the
        // step. The caller reserves teksten to the row's size, so push_back does not reallocate
        // while earlier pointers are bound.
        teksten.push_back(w.toString().toUtf8());
        sqlite3_bind_text(s, i, teksten.back().constData(), int(teksten.back().size()), SQLITE_STATIC);
    } else if (w.typeId() == QMetaType::Double) {
        sqlite3_bind_double(s, i, w.toDouble());
    } else {
        sqlite3_bind_int64(s, i, w.toLongLong());
    }
}

// Inserts the rows into an empty database through SQLite's own interface.
[[gnu::noinline]] Tijd vloerInvoegen(const QString &bestand, const Rijen &r)
{
    // The timing includes opening the file and the COMMIT.
    const Klok klok;
    sqlite3 *db = nullptr;
    sqlite3_open(bestand.toUtf8().constData(), &db);
    // All rows of both tables go in a single transaction.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (auto [tabel, rijen, kolommen] :
         {std::tuple{QStringLiteral("Afschriften"), &r.afschriften, &r.kolommenAfschriften},
          std::tuple{QStringLiteral("AfschriftenRegels"), &r.regels, &r.kolommenRegels}}) {
        // The column list comes from the import's own tables, so the floor fills the same columns
        // with the same values.
        QStringList tekens(kolommen->size(), QStringLiteral("?"));
        const QByteArray sql = (QStringLiteral("INSERT INTO ") + tabel + u'(' + kolommen->join(u',') + QStringLiteral(") VALUES (")
                                + tekens.join(u',') + u')')
                                   .toUtf8();
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr);
        std::vector<QByteArray> teksten;
        for (const std::vector<QVariant> &rij : *rijen) {
            // Every column is bound again before each step, so the previous row's text buffers can
            // be dropped here.
            teksten.clear();
            teksten.reserve(rij.size());
            for (size_t i = 0; i < rij.size(); ++i)
                bind(s, int(i) + 1, rij[i], teksten);
            // A failed step prints SQLite's message for that row, and the loop goes on with the
            // next row.
            if (sqlite3_step(s) != SQLITE_DONE)
                std::printf("vloer: %s\n", sqlite3_errmsg(db));
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return klok.tijd();
}

// Reads, decodes and splits the file, keeping the lines that hold more than blanks.
[[gnu::noinline]] Tijd vloerLezen(const QString &bestand)
{
    const Klok klok;
    QFile f(bestand);
    f.open(QIODevice::ReadOnly);
    const QStringList regels = AfschriftBestandRegels(f.readAll());
    QStringList bewaard;
    bewaard.reserve(regels.size());
    for (const QString &r : regels) {
        if (!r.trimmed().isEmpty())
            bewaard << r;
    }
    return klok.tijd();
}

// Writes the file once. Each round then times the import into a new empty database, the reading
// floor and the insertion floor into another new database.
void invoer(int statements, int transacties, int rondes, QTemporaryDir &map)
{
    const QString bestand = map.filePath(QStringLiteral("afschriften.sta"));
    {
        QFile f(bestand);
        f.open(QIODevice::WriteOnly);
        f.write(maakBestand(statements, transacties));
    }
    // The file size is the base of every MB/s figure.
    const qint64 grootte = QFileInfo(bestand).size();
    std::printf("MT940-bestand: %d afschriften x %d mutaties, %.1f MB\n", statements, transacties, double(grootte) / 1e6);

    std::vector<Tijd> tijdenImport, tijdenLezen, tijdenInvoegen;
    Rijen rijen;
    for (int ronde = 0; ronde < rondes; ++ronde) {
        const QString db = map.filePath(QStringLiteral("import%1.mdb").arg(ronde));
        MaakLegeBankafschriften(db);
        {
            Verbinding v(QStringLiteral("import"));
            v.open(db);
            MeldingScript meldingen;
            BankafschriftenInlezen run(v);
            // Bank code 3 is also the code the bank day book and the statements get in
            // basisBoekhouding and the overname builds.
            run.Bankcode = 3;
            run.Bestandsnaam = bestand;
            // The clock starts after the setup, so only BestandInlezen is timed.
            const Klok klok;
            if (!run.BestandInlezen()) {
                std::printf("import mislukt: %s\n", qPrintable(run.fout()));
                // A failed import ends only this part. main then goes on with the take-over parts.
                return;
            }
            tijdenImport.push_back(klok.tijd());
            if (ronde == 0)
                std::printf("controle: %lld afschriften, %d regels opgeslagen\n", qlonglong(run.verslag().opgeslagen.size()),
                            run.verslag().aantalRegels());
        }
        tijdenLezen.push_back(vloerLezen(bestand));
        // The stored rows are read once, from round 0's import, and every round's insertion floor
        // reuses them.
        if (ronde == 0)
            rijen = leesRijen(db);
        const QString vloer = map.filePath(QStringLiteral("vloer%1.mdb").arg(ronde));
        MaakLegeBankafschriften(vloer);
        tijdenInvoegen.push_back(vloerInvoegen(vloer, rijen));
        std::printf("ronde %d: import %lld ms (cpu %lld), lezen %lld ms (cpu %lld), invoegen %lld ms (cpu %lld)\n", ronde + 1,
                    qlonglong(tijdenImport.back().ms), qlonglong(tijdenImport.back().cpuMs), qlonglong(tijdenLezen.back().ms),
                    qlonglong(tijdenLezen.back().cpuMs), qlonglong(tijdenInvoegen.back().ms),
                    qlonglong(tijdenInvoegen.back().cpuMs));
    }
    // Each measure takes its own best round, so the three may come from different rounds.
    const Tijd imp = beste(tijdenImport), lezen = beste(tijdenLezen), invoegen = beste(tijdenInvoegen);
    std::printf("import:          %6lld ms  %6.1f MB/s   (cpu %6lld ms  %6.1f MB/s)\n", qlonglong(imp.ms),
                mbPerSeconde(grootte, imp.ms), qlonglong(imp.cpuMs), mbPerSeconde(grootte, imp.cpuMs));
    std::printf("vloer lezen:     %6lld ms  %6.1f MB/s   (cpu %6lld ms  %6.1f MB/s)\n", qlonglong(lezen.ms),
                mbPerSeconde(grootte, lezen.ms), qlonglong(lezen.cpuMs), mbPerSeconde(grootte, lezen.cpuMs));
    std::printf("vloer invoegen:  %6lld ms  %6.1f MB/s   (cpu %6lld ms  %6.1f MB/s)\n", qlonglong(invoegen.ms),
                mbPerSeconde(grootte, invoegen.ms), qlonglong(invoegen.cpuMs), mbPerSeconde(grootte, invoegen.cpuMs));
    // For example, an import of 900 ms against reading 200 ms plus inserting 400 ms gives 1.50.
    // The divisor is at least 1 ms.
    std::printf("import / (lezen + invoegen) = %.2f, op processortijd %.2f (doel: hoogstens 1,5)\n",
                double(imp.ms) / double(std::max<qint64>(1, lezen.ms + invoegen.ms)),
                double(imp.cpuMs) / double(std::max<qint64>(1, lezen.cpuMs + invoegen.cpuMs)));
}

// The company, a calendar of 2024 in months, the ledger accounts and bank day book 2
// with its unknown account 9000.
void basisBoekhouding(Verbinding &v)
{
    // p = 2 gives Begindatum02 = '2024-02-01' and Einddatum02 = '2024-02-29': the first day of the
    // next month minus one day.
    QStringList kalender;
    for (int p = 1; p <= 12; ++p)
        kalender << QStringLiteral("Begindatum%1 = '%2', Einddatum%1 = '%3'")
                        .arg(p, 2, 10, QLatin1Char('0'))
                        .arg(QDate(2024, p, 1).toString(Qt::ISODate), QDate(2024, p, 1).addMonths(1).addDays(-1).toString(Qt::ISODate));
    v.voerUit(QStringLiteral("INSERT INTO Controlebestand (Licentienaam, Maximumperiode, Periodenummer, GrootboekDebiteur, "
                             "GrootboekCrediteur, GrootboekBTW01, GrootboekBTW06, PercentageBTW01) "
                             "VALUES ('Bench', 12, 1, 1300, 1600, 1500, 1510, 21)"));
    // Sets the calendar on the row the INSERT just made, so the two statements must run in this
    // order.
    v.voerUit(QStringLiteral("UPDATE Controlebestand SET ") + kalender.join(QStringLiteral(", ")));
    v.voerUit(QStringLiteral("INSERT INTO Grootboekrekeningen (Nummer, Naam, RekeningSoort) VALUES (1100, 'Bank', 'B'), "
                             "(1300, 'Debiteuren', 'B'), (1500, 'BTW', 'B'), (1510, 'Voorbelasting', 'B'), "
                             "(1600, 'Crediteuren', 'B'), (9000, 'Onbekend', 'W')"));
    // Adds 1000 cost accounts, 4000..4999. Every fourth of them has BTWKode 6.
    v.voerUit(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 4000 UNION ALL SELECT i + 1 FROM n WHERE i < 4999) "
                             "INSERT INTO Grootboekrekeningen (Nummer, Naam, RekeningSoort, BTWKode) "
                             "SELECT i, 'Kosten ' || i, 'W', CASE WHEN i % 4 = 0 THEN 6 ELSE 0 END FROM n"));
    // Day book 2 is the bank day book the take-overs use. Its counter account is 1100, its own
    // account is EigenRekening and its account for unrecognised lines is 9000.
    v.voerUit(QStringLiteral("INSERT INTO Dagboeken (Nummer, Naam, Soort, GrootboekTegen, Rekeningnummer, KodeBank, "
                             "GrootboekOnbekend) VALUES (2, 'Bank', 2, 1100, ?, 3, 9000)"),
              {EigenRekening});
}

// Takes every statement of March over into the batch of day book 2, period 3.
Tijd overnemen(const QString &boek, const QString &bank, const char *naam)
{
    MeldingScript meldingen;
    HoofdSchermStatus &s = Hoofdscherm();
    s.HuidigeGebruiker = QStringLiteral("Bench");
    s.BoekhoudingOpen = true;
    s.BankafschriftenOpen = true;
    DataModulesAanmaken();
    StandJet().DAODatabaseKalvor.open(boek);
    DataBankafschriftenAanmaken();
    DataBankafschriften().OpenBankafschriften(bank);
    Tijd tijd;
    {
        JournaalOpzoekenBoekhouding opzoeken(StandJet().DAODatabaseKalvor);
        JournaalBatch batch(opzoeken, StandJet().DAODatabaseKalvor);
        batch.openen(2, 3, QDate(2024, 3, 31));
        BankafschriftenOvername overname(batch, DataBankafschriften());
        QList<BeschikbaarAfschrift> lijst = overname.AfschriftenBepalen();
        // Every statement offered is selected, so all of them are taken over.
        for (BeschikbaarAfschrift &a : lijst)
            a.Geselecteerd = true;
        const Klok klok;
        overname.AfschriftenInlezen(lijst);
        tijd = klok.tijd();
        QMap<QString, int> soorten;
        for (const JournaalRegel &r : batch.alleRegels())
            ++soorten[r.GrbDebCre == 9000 ? QStringLiteral("onbekend") : r.SoortBoeking];
        std::printf("%s: %d regels in %lld ms, cpu %lld ms; G %d, D %d, C %d, onbekend %d\n", naam, overname.verslag().regels,
                    qlonglong(tijd.ms), qlonglong(tijd.cpuMs), soorten.value(QStringLiteral("G")),
                    soorten.value(QStringLiteral("D")), soorten.value(QStringLiteral("C")),
                    soorten.value(QStringLiteral("onbekend")));
        if (!overname.verslag().fout.isEmpty())
            std::printf("overname afgebroken: %s\n", qPrintable(overname.verslag().fout));
        // The batch is closed while the bank data and the bookkeeping are still open.
        batch.sluiten();
    }
    // Tears down in the reverse order of the setup above.
    DataBankafschriftenOpruimen();
    StandJet().DAODatabaseKalvor.close();
    DataModulesOpruimen();
    return tijd;
}

// A bookkeeping of 100,000 journal lines and a statement of 1,000 lines to take over.
void overname(int regels, QTemporaryDir &map)
{
    const QString boek = map.filePath(QStringLiteral("boek.mdb"));
    const QString bank = map.filePath(QStringLiteral("bank.mdb"));
    MaakLegeBoekhouding(boek);
    MaakLegeBankafschriften(bank);
    QElapsedTimer klok;
    klok.start();
    {
        Verbinding v(QStringLiteral("bouw"));
        v.open(boek);
        Transactie t(v);
        basisBoekhouding(v);
        // Relations with bank accounts 30000000 + n; each has ten open invoices.
        for (const char *tabel : {"Debiteuren", "Crediteuren"}) {
            // Debtor n gets bank account 30000000 + n, creditor n gets 40000000 + n, and each uses
            // ledger account 4000 + n % 1000. Every 50th has text in Vrijetekst1.
            v.voerUit(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                                     "INSERT INTO %1 (Nummer, Naam, Bankrekening, Grootboekrekening, Vrijetekst1) "
                                     "SELECT i, 'Relatie ' || i, %2 + i, 4000 + i % 1000, "
                                     "CASE WHEN i % 50 = 0 THEN 'BK: TAG' || i ELSE '' END FROM n")
                          .arg(QLatin1String(tabel), tabel[0] == 'D' ? QStringLiteral("30000000") : QStringLiteral("40000000")));
            // Invoice i belongs to relation 1 + i / 10 and has number 100000 + i. Its amount and
            // balance are both (1000 + i) * 100, so every invoice is fully open. For example,
            // relation 2's first invoice is 100010, for 101000 cents.
            v.voerUit(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 9999) "
                                     "INSERT INTO %1 (%2, Factuur, Factuurdatum, Bedrag, Saldo, Periode) "
                                     "SELECT 1 + i / 10, 100000 + i, '2024-01-10', (1000 + i) * 100, (1000 + i) * 100, 1 FROM n")
                          .arg(tabel[0] == 'D' ? QStringLiteral("DebiteurenFacturen") : QStringLiteral("CrediteurenFacturen"),
                               tabel[0] == 'D' ? QStringLiteral("Debiteurennummer") : QStringLiteral("Crediteurennummer")));
        }
        // Posted history: lines with counter accounts 50000000 + (i % 2000), and lines
        // without counter account with transaction types and descriptions.
        v.voerUit(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                 "INSERT INTO Journaal (Dagboek, Periode, Boekingsdatum, Regelnummer, SoortBoeking, GrbDebCre, "
                                 "Tegenrekening, Referentiedatum, Bedrag, DebetCredit, Omschrijving, Rekeningnummer, "
                                 "Transactietype, KodeVerwerkt, BTWKode) "
                                 "SELECT 2, 1 + i % 2, date('2024-01-01', '+' || (i % 59) || ' days'), i, 'G', 4000 + i % 1000, 1100, "
                                 "date('2024-01-01', '+' || (i % 59) || ' days'), (100 + i % 5000) * 100, "
                                 "CASE WHEN i % 3 = 0 THEN 'C' ELSE 'D' END, 'OMSCHRIJVING ' || (i % 300), "
                                 "CASE WHEN i % 2 = 0 THEN 50000000 + i % 2000 ELSE 0 END, "
                                 "CASE WHEN i % 2 = 0 THEN '' ELSE 'T' || (i % 40) END, 'Z', 0 FROM n"),
                  {regels});
        t.commit();
    }
    {
        Verbinding v(QStringLiteral("bouwbank"));
        v.open(bank);
        Transactie t(v);
        // One unprocessed statement, number 7 of 2024-03-15, inside the March that overnemen takes
        // over.
        v.voerUit(QStringLiteral("INSERT INTO Afschriften (Rekeningnummer, Afschriftdatum, Bankcode, Afschriftnummer, Beginsaldo, "
                                 "Eindsaldo, AfschriftdatumVorig, Verwerkt) VALUES (?, '2024-03-15', 3, 7, 0, 0, '2024-03-14', 0)"),
                  {EigenRekening});
        // A fifth each: known counter accounts, list entries, debtors paying an invoice,
        // creditors, and lines without counter account.
        v.voerUit(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
            "INSERT INTO AfschriftenRegels (Rekeningnummer, Afschriftdatum, Regelnummer, Bedrag, DebetCredit, Transactietype, "
            "Tegenrekening, TegenrekeningNaam, Omschrijving1, Valutadatum) "
            "SELECT ?, '2024-03-15', i, CASE i % 5 WHEN 2 THEN (1000 + (i / 5 % 100) * 10) * 100 ELSE (100 + i) * 100 END, "
            "CASE i % 5 WHEN 2 THEN 'C' WHEN 0 THEN 'C' ELSE 'D' END, CASE i % 5 WHEN 4 THEN 'T' || (i % 40) ELSE 'NTRF' END, "
            "CASE i % 5 WHEN 0 THEN 50000000 + i % 2000 WHEN 1 THEN 60000000 + i % 50 WHEN 2 THEN 30000001 + (i / 5 % 100) "
            "WHEN 3 THEN 40000001 + i % 1000 ELSE 0 END, "
            "CASE i % 5 WHEN 4 THEN 'OMSCHRIJVING ' || (i % 300) ELSE 'TEGENPARTIJ ' || i END, "
            "'BETALING ' || i, '2024-03-15' FROM n"),
                  {EigenRekening});
        // Lists accounts 60000000..60000049 against ledger accounts 4000..4049, with Forceren
        // alternating 0 and 1.
        v.voerUit(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 49) "
                                 "INSERT INTO RekeningnummersAlgemeen (Rekeningnummer, Grootboekrekening, RekeningSoort, Forceren) "
                                 "SELECT 60000000 + i, 4000 + i, 'W', i % 2 FROM n"));
        t.commit();
    }
    std::printf("boekhouding gebouwd: %d journaalregels, 1000 debiteuren en crediteuren met elk 10 facturen, "
                "afschrift van 1000 regels: %lld ms\n",
                regels, qlonglong(klok.restart()));
    overnemen(boek, bank, "overname (doel: onder 2000 ms)");
}

// 28 statements of 1,000 lines each from one counter account, or from an account each.
Tijd eenTegenrekening(int regels, bool eenRekening, QTemporaryDir &map)
{
    // The file names differ by case, so both builds can sit in the same temporary directory.
    const QString naam = eenRekening ? QStringLiteral("een") : QStringLiteral("elk");
    const QString boek = map.filePath(QStringLiteral("boek-%1.mdb").arg(naam));
    const QString bank = map.filePath(QStringLiteral("bank-%1.mdb").arg(naam));
    MaakLegeBoekhouding(boek);
    MaakLegeBankafschriften(bank);
    {
        Verbinding v(QStringLiteral("bouw"));
        v.open(boek);
        Transactie t(v);
        basisBoekhouding(v);
        t.commit();
    }
    {
        Verbinding v(QStringLiteral("bouwbank"));
        v.open(bank);
        Transactie t(v);
        const int perAfschrift = 1000;
        // Rounds up: 28000 lines give 28 statements, and 28001 would give 29.
        const int afschriften = (regels + perAfschrift - 1) / perAfschrift;
        // Statement i is dated 2024-03-01 plus i - 1 days, with its previous date one day earlier.
        // With the default 28 statements, all fall from March 1 to 28.
        v.voerUit(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                 "INSERT INTO Afschriften (Rekeningnummer, Afschriftdatum, Bankcode, Afschriftnummer, Beginsaldo, "
                                 "Eindsaldo, AfschriftdatumVorig, Verwerkt) "
                                 "SELECT ?, date('2024-03-01', '+' || (i - 1) || ' days'), 3, i, 0, 0, "
                                 "date('2024-02-29', '+' || (i - 1) || ' days'), 0 FROM n"),
                  {afschriften, EigenRekening});
        // The tax office's giro account, or an unknown account per line: nothing knows either.
        v.voerUit(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "
                                 "INSERT INTO AfschriftenRegels (Rekeningnummer, Afschriftdatum, Regelnummer, Bedrag, DebetCredit, "
                                 "Transactietype, Tegenrekening, TegenrekeningNaam, Omschrijving1, Valutadatum) "
                                 "SELECT ?, date('2024-03-01', '+' || (i / ?) || ' days'), 1 + i % ?, (100 + i % 500) * 100, "
                                 "CASE WHEN i % 4 = 0 THEN 'C' ELSE 'D' END, 'NTRF', CASE WHEN ? THEN 2445588 ELSE 10000000 + i END, "
                                 "CASE WHEN ? THEN 'BELASTINGDIENST' ELSE 'TEGENPARTIJ ' || i END, 'AANSLAG ' || i, "
                                 "date('2024-03-01', '+' || (i / ?) || ' days') FROM n"),
                  {regels, EigenRekening, perAfschrift, perAfschrift, eenRekening ? 1 : 0, eenRekening ? 1 : 0, perAfschrift});
        t.commit();
    }
    return overnemen(boek, bank, eenRekening ? "overname, een tegenrekening" : "overname, elk een tegenrekening");
}

void eenTegenrekening(int regels, QTemporaryDir &map)
{
    const Tijd een = eenTegenrekening(regels, true, map);
    const Tijd elk = eenTegenrekening(regels, false, map);
    // For example, 1800 ms for one account against 1200 ms for distinct ones gives 1.50. The
    // divisor is at least 1 ms.
    std::printf("een tegenrekening / elk een tegenrekening = %.2f, op processortijd %.2f (doel: hoogstens 1,5)\n",
                double(een.ms) / double(std::max<qint64>(1, elk.ms)), double(een.cpuMs) / double(std::max<qint64>(1, elk.cpuMs)));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The defaults are 200 statements of 1000 transactions, 3 rounds, 100000 journal lines and
    // 28000 lines from one account. A 0 leaves that part out, and so does a non-numeric argument,
    // through toInt.
    const int afschriften = argc > 1 ? QByteArray(argv[1]).toInt() : 200;
    const int transacties = argc > 2 ? QByteArray(argv[2]).toInt() : 1000;
    const int rondes = argc > 3 ? QByteArray(argv[3]).toInt() : 3;
    const int journaalregels = argc > 4 ? QByteArray(argv[4]).toInt() : 100000;
    const int eenRekening = argc > 5 ? QByteArray(argv[5]).toInt() : 28000;
    // The three parts share one temporary directory. Their files have distinct names, and the
    // directory is removed when main returns.
    QTemporaryDir map;
    if (afschriften > 0)
        invoer(afschriften, transacties, rondes, map);
    if (journaalregels > 0)
        overname(journaalregels, map);
    if (eenRekening > 0)
        eenTegenrekening(eenRekening, map);
    return 0;
}
