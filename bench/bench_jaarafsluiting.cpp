// Closes the year of a large bookkeeping - 10,000 accounts, 1,000 cost centres,
// 1,000,000 ledger mutations over periods 1..12 and 61..66, 200,000 posted journal
// lines and a few fixed-entry templates, 5,000 debtors and 5,000 creditors with
// 100,000 invoices and their invoice mutations, 10,000 assets and twelve VAT rows -
// with both delete options, once without and once with the euro conversion, and
// compares each run with its floor: the same end state reached through SQLite alone
// by one set-based statement per table step, in one transaction, on a fresh copy of
// the same file. The run must stay within twice the floor. The end states of run
// and floor are compared table by table (the log aside).
// The run reports to a Voortgang that passes the message loop as the screen's does;
// a timer ticking every 5 ms measures how long the event loop stands still between
// two passes, from the checks to the end of the run: the longest must stay under 250 ms.
// Beside each stall stands the processor time the run's thread had in it: on a busy
// machine a stall much longer than that is time the system gave to other processes.
// Usage: bench_jaarafsluiting [rounds]

#include "BenchStilstand.h"

#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "common/Voortgang.h"
#include "data/BoekhoudingSchema.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/db/Verbinding.h"
#include "vat_assets_closing/Jaarafsluiting.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr qint64 Koers = 220371; // 2,20371 guilders for one euro
// Kapitaal and Verschillen are the first two generated account numbers (99999 + 1 and 99999 + 2),
// both balance-sheet accounts, so the capital and difference rows exist in the data.
constexpr int Kapitaal = 100000;
constexpr int Verschillen = 100001;

// Pads to two digits for column names: 3 becomes "03", while 12 and 61 stay as they are.
QString tc(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QStringList reeks(const QString &prefix, int van, int tot)
{
    QStringList r;
    for (int i = van; i <= tot; ++i)
        r << prefix + tc(i);
    return r;
}

// Returns the 28 period columns Debet01, Credit01, ..., Debet14, Credit14 in that order.
QStringList perioden()
{
    QStringList r;
    for (int p = 1; p <= 14; ++p)
        r << QStringLiteral("Debet") + tc(p) << QStringLiteral("Credit") + tc(p);
    return r;
}

// Rows 1..n as "WITH RECURSIVE n(i) ..." for INSERT ... SELECT.
QString rijen(int n)
{
    // The recursive CTE yields i = 1..n, so one INSERT ... SELECT builds n rows without a loop in
    // C++.
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(n);
}

void bouw(const Verbinding &v)
{
    // All of the build runs in one transaction that is committed at the end, so the million-row
    // inserts are not committed row by row.
    Transactie t(v);
    QStringList kal;
    // Periods 1..12 become the months of 2024, each from its first to its last day, for example
    // period 02 runs from 2024-02-01 to 2024-02-29.
    for (int p = 1; p <= 12; ++p) {
        const QDate b(2024, p, 1);
        kal << QStringLiteral("Begindatum%1 = '%2'").arg(tc(p), b.toString(Qt::ISODate))
            << QStringLiteral("Einddatum%1 = '%2'").arg(tc(p), QDate(2024, p, b.daysInMonth()).toString(Qt::ISODate));
    }
    // History periods 61..66 are whole years counting back: 61 is 2023 and 66 is 2018.
    for (int p = 61; p <= 66; ++p)
        kal << QStringLiteral("Begindatum%1 = '%2-01-01'").arg(p).arg(2023 - (p - 61))
            << QStringLiteral("Einddatum%1 = '%2-12-31'").arg(p).arg(2023 - (p - 61));
    // Periodenummer 4, fixed-entry journal 20 and processed VAT period 9 match the data below: the
    // fixed entries are posted in journal 20, and the floor's VAT total takes periods up to 9.
    v.voerUit(QStringLiteral("INSERT INTO Controlebestand (Licentienaam, GrootboekKapitaal, GrootboekVerschillen, "
                             "Maximumperiode, Periodenummer, VasteJnpDagboek, BTWPeriodeVerwerkt, AfboekingsbedragDebiteuren) "
                             "VALUES ('Bench', %1, %2, 12, 4, 20, 9, 100000)")
                  .arg(Kapitaal)
                  .arg(Verschillen));
    v.voerUit(QStringLiteral("UPDATE Controlebestand SET ") + kal.join(u','));
    // Journal 30 is the only one marked as foreign currency, which is what separates the journal
    // lines the euro conversion converts from the ones it leaves alone.
    v.voerUit(QStringLiteral("INSERT INTO Dagboeken (Nummer, Naam, Soort, VreemdeValuta, InGebruik) VALUES "
                             "(1, 'Kas', 1, 0, 0), (10, 'Memoriaal', 6, 0, 0), (20, 'Vaste posten', 6, 0, 0), "
                             "(30, 'Dollars', 2, 1, 0)"));

    // Accounts: the first 4,000 on the balance sheet, amounts that vary with the number.
    QStringList kolommen{QStringLiteral("Nummer"), QStringLiteral("Naam"), QStringLiteral("RekeningSoort"),
                         QStringLiteral("Beginbalans"), QStringLiteral("BudgetBedrag")};
    // Account numbers run from 100000 to 109999; opening balances alternate in sign, for example i
    // = 1 gives -1 * 1 * 1300 = -1300.
    QStringList waarden{QStringLiteral("99999 + i"), QStringLiteral("'Rekening ' || i"),
                        QStringLiteral("CASE WHEN i <= 4000 THEN 'B' ELSE 'W' END"),
                        QStringLiteral("CASE WHEN i <= 4000 THEN (CASE WHEN i % 2 = 0 THEN 1 ELSE -1 END) * (i % 977) * 1300 ELSE 0 END"),
                        QStringLiteral("(i % 50) * 10000")};
    // Each month's debit and credit come from i times a factor that depends on the period, taken
    // modulo a prime, so the values differ per account and per month.
    for (int p = 1; p <= 12; ++p) {
        kolommen << QStringLiteral("Debet") + tc(p) << QStringLiteral("Credit") + tc(p);
        waarden << QStringLiteral("((i * %1) % 991) * 100").arg(p + 3) << QStringLiteral("((i * %1) % 983) * 100").arg(p + 7);
    }
    for (int p = 61; p <= 66; ++p) {
        kolommen << QStringLiteral("Saldo%1").arg(p);
        waarden << QStringLiteral("((i * %1) % 2003 - 1001) * 100").arg(p);
    }
    // Columns and values are built in matching order and joined into one INSERT, so both lists
    // have to grow together.
    v.voerUit(rijen(10000) + QStringLiteral("INSERT INTO Grootboekrekeningen (%1) SELECT %2 FROM n")
                                 .arg(kolommen.join(u','), waarden.join(u',')));

    v.voerUit(rijen(1000) + QStringLiteral(
                                "INSERT INTO Kostenplaatsen (Nummer, Naam, Beginbalans, Debet01, Credit02, Debet12, Saldo61, Saldo66) "
                                "SELECT i, 'Kostenplaats ' || i, 0, i * 100, (i % 7) * 100, 500, i * 10, 7 FROM n"));

    // A million mutations over the twelve months and the six history years.
    v.voerUit(rijen(1000000) + QStringLiteral(
                                   "INSERT INTO Grootboekmutatie (Periode, Grootboekrekening, Kostenplaats, GrootboekTegen, Dagboek, "
                                   "Boekingsdatum, Referentienummer, Referentiedatum, BTWKode, Bedrag, DebetCredit, Omschrijving, "
                                   "ReedsGeprint) SELECT CASE WHEN i % 18 < 12 THEN i % 18 + 1 ELSE 61 + i % 18 - 12 END, "
                                   "100000 + i % 10000, i % 1000, 0, 10, '2024-06-30', i, '2024-06-15', 0, "
                                   "((i * 7919) % 100000 + 1) * 100, CASE WHEN i % 2 = 0 THEN 'D' ELSE 'C' END, 'Mutatie ' || i, 0 "
                                   "FROM n"));
    // The period formula spreads the rows over 1..12 and 61..66: i = 11 gives period 12, i = 12
    // gives 61, i = 17 gives 66 and i = 18 gives period 1; every 50th line goes to the
    // foreign-currency journal 30.
    v.voerUit(rijen(200000) + QStringLiteral(
                                  "INSERT INTO Journaal (Dagboek, Periode, Boekingsdatum, Batchnummer, Regelnummer, SoortBoeking, "
                                  "GrbDebCre, Tegenrekening, Referentienummer, Bedrag, DebetCredit, Omschrijving, KodeVerwerkt, "
                                  "BTWBedrag, VreemdeValutaBedragN) "
                                  "SELECT CASE WHEN i % 50 = 0 THEN 30 ELSE 10 END, "
                                  "CASE WHEN i % 18 < 12 THEN i % 18 + 1 ELSE 61 + i % 18 - 12 END, '2024-06-30', 0, i, 'G', "
                                  "100000 + i % 10000, 0, 0, ((i * 104729) % 100000 + 1) * 100, "
                                  "CASE WHEN i % 2 = 0 THEN 'D' ELSE 'C' END, 'Regel ' || i, 'Z', (i % 21) * 100, "
                                  "((i * 104729) % 100000 + 1) * 100 FROM n"));
    // Twenty fixed entries in journal 20 with period 0 on accounts 100101..100120, the lines the
    // floor keeps at period 0 with their date moved to 2025-01-01.
    v.voerUit(rijen(20) + QStringLiteral("INSERT INTO Journaal (Dagboek, Periode, Boekingsdatum, Batchnummer, Regelnummer, "
                                         "SoortBoeking, GrbDebCre, Bedrag, DebetCredit, Omschrijving) "
                                         "SELECT 20, 0, '2024-01-01', 0, i, 'G', 100100 + i, 12500, "
                                         "CASE WHEN i % 2 = 0 THEN 'D' ELSE 'C' END, 'Vaste post' FROM n"));

    // Debtors and creditors are built by the same statements, which differ only in table prefix
    // and key column; the first letter tells the two apart.
    for (const char *rel : {"Debiteuren", "Crediteuren"}) {
        const bool deb = rel[0] == 'D';
        const QString r = QLatin1String(rel);
        const QString nummer = deb ? QStringLiteral("Debiteurennummer") : QStringLiteral("Crediteurennummer");
        v.voerUit(rijen(5000) + QStringLiteral("INSERT INTO %1 (Nummer, Naam, TotaalFacturenVorig, TotaalBetaaldVorig, SaldoVorig, "
                                               "TotaalAfgeboektVorig, TotaalFacturenHuidig, TotaalBetaaldHuidig, SaldoHuidig, "
                                               "TotaalAfgeboektHuidig) SELECT i, 'Relatie ' || i, i * 1000, i * 800, i * 200, 0, "
                                               "i * 500, i * 300, i * 200, 100 FROM n")
                                    .arg(r));
        // Every relation gets ten invoices ((i - 1) / 10 + 1, so i = 1..10 go to relation 1); odd
        // invoices are fully paid and even ones fully open, with period i % 13 ranging over 0..12.
        v.voerUit(rijen(50000) + QStringLiteral("INSERT INTO %1Facturen (%2, Factuur, Factuurdatum, Bedrag, Betaald, Saldo, "
                                                "Afgeboekt, Periode, Omschrijving) SELECT (i - 1) / 10 + 1, i, '2024-05-01', "
                                                "((i * 31) % 5000 + 1) * 100, ((i * 31) % 5000 + 1) * 100 * (i % 2), "
                                                "((i * 31) % 5000 + 1) * 100 * (1 - i % 2), 0, i % 13, 'Factuur ' || i FROM n")
                                     .arg(r, nummer));
        v.voerUit(rijen(50000) + QStringLiteral("INSERT INTO %1Mutaties (%2, Factuur, Kode, Bedrag, Datum, Dagboek) "
                                                "SELECT (i - 1) / 10 + 1, i, 1, ((i * 31) % 5000 + 1) * 100, '2024-05-01', 10 FROM n")
                                     .arg(r, nummer));
    }
    QStringList afs{QStringLiteral("Afschrijvingsgroep"), QStringLiteral("Omschrijving"), QStringLiteral("Aanschafdatum"),
                    QStringLiteral("Aanschafwaarde"), QStringLiteral("Methode"), QStringLiteral("PercentageBedrag1"),
                    QStringLiteral("AfschrVoor66")};
    // Every third asset gets a PercentageBedrag1 above 1,000,000, the only rows whose percentage
    // the floor's euro conversion changes.
    QStringList afsW{QStringLiteral("100100 + i % 20"), QStringLiteral("'Activum ' || i"), QStringLiteral("'2019-01-01'"),
                     QStringLiteral("i * 10000"), QStringLiteral("1"), QStringLiteral("CASE WHEN i % 3 = 0 THEN 50000000 ELSE 200000 END"),
                     QStringLiteral("i * 100")};
    // The comma operator puts both appends into the loop body, so column names and their values
    // stay paired.
    for (int p = 1; p <= 12; ++p)
        afs << QStringLiteral("AfschrPer") + tc(p), afsW << QStringLiteral("i * 3");
    for (int p = 61; p <= 66; ++p)
        afs << QStringLiteral("AfschrPer%1").arg(p), afsW << QStringLiteral("i * %1").arg(p - 50);
    v.voerUit(rijen(10000) + QStringLiteral("INSERT INTO AfschrijvingItems (%1) SELECT %2 FROM n").arg(afs.join(u','), afsW.join(u',')));
    // Twelve VAT rows for periods 1..12; the year close folds them into a single period-61 row.
    v.voerUit(rijen(12) + QStringLiteral("INSERT INTO BTWtotalen (Periode, VraagWaarde1A, VraagBedrag1A, VraagBedrag5A, "
                                         "VraagBedrag5B, VraagBedrag5C, VraagBedrag5G, TotaalAangifte, PeriodeBoekhouding, "
                                         "DatumBoekhouding) SELECT i, i * 1000000, i * 210000, i * 210000, i * 50000, i * 160000, "
                                         "i * 160000, i * 160000, i, '2024-12-31' FROM n"));
    t.commit();
}

// ---- the floor: the same end state by one statement per table step ----

QString euro(const QString &k)
{
    // Rounds half away from zero to a multiple of 100 after dividing by the rate: k = 100000 gives
    // (200000000 + 220371) / 440742 = 454, so 45400; a negative k is mirrored.
    return QStringLiteral("(CASE WHEN %1 >= 0 THEN ((%1 * 2000 + %2) / (2 * %2)) * 100 ELSE -((((-%1) * 2000 + %2) / (2 * %2)) * 100) END)")
        .arg(k)
        .arg(Koers);
}

// Builds "k = euro(k)" for each column, so one UPDATE converts them all at once.
QString zetEuro(const QStringList &kolommen)
{
    QStringList z;
    for (const QString &k : kolommen)
        z << k + QStringLiteral(" = ") + euro(k);
    return z.join(u',');
}

// Shifts the history back one year (66 = 65, ..., 62 = 61); inside an UPDATE every right-hand side
// reads the row's old values, so the order of assignments does not matter.
QString schuif(const QString &prefix)
{
    QStringList z;
    for (int p = 66; p >= 62; --p)
        z << QStringLiteral("%1%2 = %1%3").arg(prefix).arg(p).arg(p - 1);
    return z.join(u',');
}

// The year's end balance: opening balance plus debit minus credit of all fourteen periods, with
// NULLs counted as 0.
QString eindsaldo()
{
    QString s = QStringLiteral("COALESCE(Beginbalans, 0)");
    for (int p = 1; p <= 14; ++p)
        s += QStringLiteral(" + COALESCE(Debet%1, 0) - COALESCE(Credit%1, 0)").arg(tc(p));
    return s;
}

// The statements run in this order on the floor copy; later ones rely on the state left by earlier
// ones, for example the capital correction reads the new opening balances.
QStringList vloerStatements(bool conversie)
{
    QStringList s;
    QStringList periodeLeeg;
    for (const QString &k : perioden())
        periodeLeeg << k + QStringLiteral(" = 0");
    QStringList archief{QStringLiteral("Periodenummer"), QStringLiteral("Maximumperiode")};
    for (int p = 1; p <= 14; ++p)
        archief << QStringLiteral("Begindatum") + tc(p) << QStringLiteral("Einddatum") + tc(p);
    // The control record's period and calendar are archived as year 2024 before the calendar is
    // shifted further down.
    s << QStringLiteral("INSERT INTO ResultaatControle (Jaar, %1) SELECT 2024, %1 FROM Controlebestand").arg(archief.join(u','));
    const QStringList bedragen = QStringList{QStringLiteral("Beginbalans")} + perioden() + reeks(QStringLiteral("Saldo"), 61, 66);
    // The ledger amounts are archived before the update that clears them.
    s << QStringLiteral("INSERT INTO ResultaatGrootboek (Jaar, Nummer, %1) SELECT 2024, Nummer, %1 FROM Grootboekrekeningen")
             .arg(bedragen.join(u','));
    // Saldo61 and the new Beginbalans both come from eindsaldo over the old values, although the
    // same statement zeroes the periods; only balance-sheet accounts carry a balance forward, and
    // result accounts start at 0.
    s << QStringLiteral("UPDATE Grootboekrekeningen SET %1, Saldo61 = %2, Beginbalans = CASE WHEN RekeningSoort = 'B' THEN %2 "
                        "ELSE 0 END, %3, %4, BudgetBedrag61 = BudgetBedrag, %5, Notities61 = Notities, Notities = NULL")
             .arg(schuif(QStringLiteral("Saldo")), eindsaldo(), periodeLeeg.join(u','), schuif(QStringLiteral("BudgetBedrag")),
                  schuif(QStringLiteral("Notities")));
    // The capital account absorbs the total of all opening balances, its own included, so they sum
    // to zero: with a total of 500 and a capital balance of 100, the capital becomes -400.
    s << QStringLiteral("UPDATE Grootboekrekeningen SET Beginbalans = Beginbalans - (SELECT SUM(Beginbalans) FROM "
                        "Grootboekrekeningen) WHERE Nummer = %1")
             .arg(Kapitaal);
    s << QStringLiteral("UPDATE Kostenplaatsen SET %1, Saldo61 = %2, Beginbalans = 0, %3")
             .arg(schuif(QStringLiteral("Saldo")), eindsaldo(), periodeLeeg.join(u','));
    // Removing the history years 62..66 first leaves only periods 1..12 and 61, so the next update
    // moves 61 to 62 and every month into 61.
    s << QStringLiteral("DELETE FROM Grootboekmutatie WHERE Periode BETWEEN 62 AND 66");
    s << QStringLiteral("UPDATE Grootboekmutatie SET Periode = CASE WHEN Periode BETWEEN 61 AND 65 THEN Periode + 1 ELSE 61 END");
    s << QStringLiteral("DELETE FROM Journaal WHERE Periode BETWEEN 62 AND 66");
    // Fixed entries (journal 20, period 0) stay at period 0 and move to 2025-01-01; the date test
    // reads the old Periode, since both assignments see the row as it was.
    s << QStringLiteral("UPDATE Journaal SET Boekingsdatum = CASE WHEN Periode = 0 AND Dagboek = 20 THEN '2025-01-01' "
                        "ELSE Boekingsdatum END, Periode = CASE WHEN Periode = 0 AND Dagboek = 20 THEN 0 "
                        "WHEN Periode BETWEEN 61 AND 65 THEN Periode + 1 ELSE 61 END");
    for (const char *rel : {"Debiteuren", "Crediteuren"}) {
        QStringList z;
        QStringList paren{QStringLiteral("TotaalFacturen"), QStringLiteral("TotaalBetaald"), QStringLiteral("Saldo"),
                          QStringLiteral("TotaalAfgeboekt")};
        if (rel[0] == 'D')
            paren << QStringLiteral("TotaalKorting");
        // For each amount pair the current year is added to the previous one and then zeroed;
        // debtors also carry TotaalKorting.
        for (const QString &p : paren)
            z << QStringLiteral("%1Vorig = COALESCE(%1Vorig, 0) + COALESCE(%1Huidig, 0), %1Huidig = 0").arg(p);
        s << QStringLiteral("UPDATE %1 SET %2").arg(QLatin1String(rel), z.join(u','));
        // IS NOT 0 matches NULL periods too, so every invoice ends at period 0.
        s << QStringLiteral("UPDATE %1Facturen SET Periode = 0 WHERE Periode IS NOT 0").arg(QLatin1String(rel));
    }
    QStringList afsSom, afsLeeg;
    for (int p = 1; p <= 14; ++p)
        afsSom << QStringLiteral("COALESCE(AfschrPer%1, 0)").arg(tc(p)), afsLeeg << QStringLiteral("AfschrPer%1 = 0").arg(tc(p));
    // Depreciation of the old year 66 goes into AfschrVoor66, the years shift back, and
    // AfschrPer61 becomes the sum of the fourteen periods before they are zeroed.
    s << QStringLiteral("UPDATE AfschrijvingItems SET AfschrVoor66 = COALESCE(AfschrVoor66, 0) + COALESCE(AfschrPer66, 0), %1, "
                        "AfschrPer61 = %2, %3")
             .arg(schuif(QStringLiteral("AfschrPer")), afsSom.join(u'+'), afsLeeg.join(u','));
    // VAT: the year's rows into 61 (what was declared: the processed periods), then the old rows go.
    const TabelDef &btw = BoekhoudingTabelDef("BTWtotalen");
    QStringList btwKol, btwSom;
    // Takes every column from VraagWaarde1A to TotaalAangifte in the schema's order, so the
    // columns summed follow the table definition.
    for (int i = btw.kolomIndex(QStringLiteral("VraagWaarde1A")); i <= btw.kolomIndex(QStringLiteral("TotaalAangifte")); ++i) {
        const QString k = btw.kolommen[size_t(i)].naam;
        btwKol << k;
        // The total declared counts VraagBedrag5G only for periods up to 9, the processed VAT
        // period set in bouw.
        btwSom << (k == u"TotaalAangifte" ? QStringLiteral("SUM(CASE WHEN Periode <= 9 THEN VraagBedrag5G ELSE 0 END)")
                                           : QStringLiteral("COALESCE(SUM(%1), 0)").arg(k));
    }
    // Rows outside 1..14 go first so an old period-61 row is not summed into the new one.
    s << QStringLiteral("DELETE FROM BTWtotalen WHERE NOT (Periode BETWEEN 1 AND 14)");
    s << QStringLiteral("INSERT INTO BTWtotalen (Periode, PeriodeBoekhouding, DatumBoekhouding, %1) "
                        "SELECT 61, 61, '2024-12-31', %2 FROM BTWtotalen")
             .arg(btwKol.join(u','), btwSom.join(u','));
    // After the year's sum is in, the month rows are removed, leaving one row for period 61.
    s << QStringLiteral("DELETE FROM BTWtotalen WHERE Periode <> 61");
    // Period 61 takes the old year's first start and last end date (2024-01-01 to 2024-12-31),
    // read before the +1 year updates in the same statement.
    QStringList kal{QStringLiteral("Begindatum61 = Begindatum01"), QStringLiteral("Einddatum61 = Einddatum12"),
                    schuif(QStringLiteral("Begindatum")), schuif(QStringLiteral("Einddatum")), QStringLiteral("Periodenummer = 1"),
                    QStringLiteral("VasteJnpPeriode = 0"), QStringLiteral("BTWPeriodeVerwerkt = 0"),
                    QStringLiteral("Einddatum02 = '2025-02-28'")};
    for (int p = 1; p <= 12; ++p) {
        kal << QStringLiteral("Begindatum%1 = date(Begindatum%1, '+1 year')").arg(tc(p));
        if (p != 2)
            kal << QStringLiteral("Einddatum%1 = date(Einddatum%1, '+1 year')").arg(tc(p));
    }
    s << QStringLiteral("UPDATE Controlebestand SET ") + kal.join(u',');
    // Without the conversion the floor ends here.
    if (!conversie)
        return s;

    // The conversion.
    s << QStringLiteral("UPDATE Grootboekrekeningen SET ") + zetEuro(QStringList{QStringLiteral("BudgetBedrag")} + bedragen);
    // The difference account absorbs the rounding, so after conversion the opening balances and
    // each Saldo61..66 column again sum to zero.
    QStringList correctie{QStringLiteral("Beginbalans = Beginbalans - (SELECT SUM(Beginbalans) FROM Grootboekrekeningen)")};
    for (int p = 61; p <= 66; ++p)
        correctie << QStringLiteral("Saldo%1 = COALESCE(Saldo%1, 0) - (SELECT COALESCE(SUM(Saldo%1), 0) FROM Grootboekrekeningen)").arg(p);
    s << QStringLiteral("UPDATE Grootboekrekeningen SET %1 WHERE Nummer = %2").arg(correctie.join(u',')).arg(Verschillen);
    s << QStringLiteral("UPDATE Grootboekmutatie SET ") + zetEuro({QStringLiteral("Bedrag")});
    // One rounding entry is written per history period whose converted mutations are off balance
    // by more than 90; it posts the opposite side (D when the net is negative) to the difference
    // account, dated 2024-12-31 for period 61 and with Einddatum62 for the others.
    s << QStringLiteral("INSERT INTO Grootboekmutatie (Periode, Grootboekrekening, Kostenplaats, GrootboekTegen, Dagboek, "
                        "Boekingsdatum, Referentienummer, Referentiedatum, Bedrag, DebetCredit, Omschrijving, ReedsGeprint) "
                        "SELECT Periode, %1, 0, 0, 1, e, 1, e, ABS(v), CASE WHEN v < 0 THEN 'D' ELSE 'C' END, 'Afronding Euro', 0 "
                        "FROM (SELECT Periode, SUM(CASE WHEN DebetCredit = 'D' THEN Bedrag ELSE -Bedrag END) AS v, "
                        "CASE Periode WHEN 61 THEN '2024-12-31' ELSE (SELECT Einddatum%2 FROM Controlebestand) END AS e "
                        "FROM Grootboekmutatie WHERE Periode BETWEEN 61 AND 66 GROUP BY Periode ORDER BY Periode) "
                        "WHERE ABS(v) > 90")
             .arg(Verschillen)
             .arg(62);
    s << QStringLiteral("UPDATE BTWtotalen SET ") + zetEuro(btwKol);
    // VraagBedrag5B drops a remainder under 100 and rounds any larger remainder up to the next
    // 10000: 10099 gives 10000, 10100 gives 20000.
    s << QStringLiteral("UPDATE BTWtotalen SET VraagBedrag5B = ((VraagBedrag5B + 9900) / 10000) * 10000, "
                        "VraagBedrag5A = VraagBedrag1A + COALESCE(VraagBedrag1B, 0) + COALESCE(VraagBedrag1C, 0) + "
                        "COALESCE(VraagBedrag1D, 0) + COALESCE(VraagBedrag1E, 0) + COALESCE(VraagBedrag2A, 0) + "
                        "COALESCE(VraagBedrag4A, 0) + COALESCE(VraagBedrag4B, 0)");
    // 5C and 5G each get their own UPDATE because they need 5A and 5B after their recalculation,
    // and within one statement the old values would be read.
    s << QStringLiteral("UPDATE BTWtotalen SET VraagBedrag5C = VraagBedrag5A - (VraagBedrag5B + COALESCE(VraagBedrag4A, 0) + "
                        "COALESCE(VraagBedrag4B, 0))");
    s << QStringLiteral("UPDATE BTWtotalen SET VraagBedrag5G = VraagBedrag5C - COALESCE(VraagBedrag5D, 0) - "
                        "COALESCE(VraagBedrag5E, 0) + COALESCE(VraagBedrag5F, 0)");
    QStringList afsEuro{QStringLiteral("Aanschafwaarde"), QStringLiteral("Restwaarde"), QStringLiteral("Vervangingsreserve"),
                        QStringLiteral("Verkoopwaarde"), QStringLiteral("VervangingsreserveBoekwaarde"),
                        QStringLiteral("AfgeschrevenBedrag"), QStringLiteral("AfschrVoor66"), QStringLiteral("BoekwaardeGeboekt"),
                        QStringLiteral("AfschrCorrectie")};
    afsEuro << reeks(QStringLiteral("AfschrPer"), 1, 14) << reeks(QStringLiteral("AfschrPer"), 61, 66);
    QString pct;
    // A percentage is converted only when it is above 1,000,000; smaller values stay as they are.
    for (int i = 1; i <= 3; ++i)
        pct += QStringLiteral(", PercentageBedrag%1 = CASE WHEN PercentageBedrag%1 > 1000000 THEN %2 ELSE PercentageBedrag%1 END")
                   .arg(i)
                   .arg(euro(QStringLiteral("PercentageBedrag%1").arg(i)));
    s << QStringLiteral("UPDATE AfschrijvingItems SET ") + zetEuro(afsEuro) + pct;
    for (const char *rel : {"Debiteuren", "Crediteuren"}) {
        const bool deb = rel[0] == 'D';
        const QString r = QLatin1String(rel);
        const QString nummer = deb ? QStringLiteral("Debiteurennummer") : QStringLiteral("Crediteurennummer");
        // Empty and NULL descriptions count as guilder rows: those keep their old amount in the
        // foreign-currency fields, tagged NLG.
        const QString leeg = QStringLiteral("COALESCE(VreemdeValutaOmschrijving, '') = ''");
        s << QStringLiteral("UPDATE %1Mutaties SET VreemdeValutaBedrag = CASE WHEN %2 THEN Bedrag ELSE VreemdeValutaBedrag END, "
                            "VreemdeValutaOmschrijving = CASE WHEN %2 THEN 'NLG' ELSE VreemdeValutaOmschrijving END, Bedrag = %3")
                 .arg(r, leeg, euro(QStringLiteral("Bedrag")));
        // Saldo is derived from the converted Bedrag and Betaald rather than converted on its own,
        // so amount minus paid equals the balance after rounding.
        s << QStringLiteral("UPDATE %1Facturen SET VreemdeValutaBedrag = CASE WHEN %2 THEN Bedrag ELSE VreemdeValutaBedrag END, "
                            "VreemdeValutaBetaald = CASE WHEN %2 THEN Betaald ELSE VreemdeValutaBetaald END, "
                            "VreemdeValutaSaldo = CASE WHEN %2 THEN Saldo ELSE VreemdeValutaSaldo END, "
                            "VreemdeValutaOmschrijving = CASE WHEN %2 THEN 'NLG' ELSE VreemdeValutaOmschrijving END, "
                            "Bedrag = %3, Betaald = %4, Saldo = %3 - %4, Afgeboekt = %5")
                 .arg(r, leeg, euro(QStringLiteral("Bedrag")), euro(QStringLiteral("Betaald")), euro(QStringLiteral("Afgeboekt")));
        QStringList conv{QStringLiteral("TotaalFacturenVorig"), QStringLiteral("TotaalBetaaldVorig"), QStringLiteral("SaldoVorig"),
                         QStringLiteral("TotaalAfgeboektVorig"), QStringLiteral("TotaalFacturenOud"),
                         QStringLiteral("TotaalAfgeboektOud")};
        if (deb) {
            conv << QStringLiteral("TotaalKortingVorig") << QStringLiteral("TotaalKortingHuidig") << QStringLiteral("TotaalKortingOud")
                 << QStringLiteral("Kredietlimiet") << QStringLiteral("Voorschotbedrag") << QStringLiteral("OnderhandenWerk")
                 << QStringLiteral("GeboektHuidig") << QStringLiteral("VastePrijs") << QStringLiteral("VastePrijsSalarisadministratie");
            for (int i = 1; i <= 3; ++i)
                conv << QStringLiteral("VoorschotGeboektJaar%1").arg(i) << QStringLiteral("VoorschotVerrekendJaar%1").arg(i);
            for (int i = 1; i <= 5; ++i)
                conv << QStringLiteral("OmzetJaar%1").arg(i) << QStringLiteral("OmzetJaarverslag%1").arg(i)
                     << QStringLiteral("GeboektJaar%1").arg(i);
        }
        QStringList z{zetEuro(conv)};
        // The current totals are rebuilt from the converted invoices minus the converted
        // previous-year total, using the invoice tables already converted by the statements
        // before.
        for (const auto &[t, f] : {std::pair{"TotaalFacturen", "Bedrag"}, {"TotaalBetaald", "Betaald"}, {"Saldo", "Saldo"},
                                   {"TotaalAfgeboekt", "Afgeboekt"}})
            z << QStringLiteral("%1Huidig = (SELECT COALESCE(SUM(%2), 0) FROM %3Facturen f WHERE f.%4 = %3.Nummer) - %5")
                     .arg(QLatin1String(t), QLatin1String(f), r, nummer, euro(QLatin1String(t) + QStringLiteral("Vorig")));
        s << QStringLiteral("UPDATE %1 SET %2").arg(r, z.join(u','));
    }
    s << QStringLiteral("UPDATE Controlebestand SET ValutaSoort = 'EUR', EuroFaktor = 2.20371, ") +
             [] {
                 // The control record's amounts are read as currency fields: empty is 0.
                 QStringList z;
                 for (const char *k : {"AfboekingsbedragDebiteuren", "AfboekingsbedragCrediteuren", "AanmaningAdministratiekosten"})
                     z << QLatin1String(k) + QStringLiteral(" = ") + euro(QStringLiteral("COALESCE(%1, 0)").arg(QLatin1String(k)));
                 return z.join(u',');
             }();
    s << QStringLiteral("UPDATE ResultaatGrootboek SET ") + zetEuro(bedragen);
    // Journal amounts are converted only in journals not marked as foreign currency, so journal
    // 30's lines keep their amounts; the foreign-currency fields are converted in every line.
    QStringList jrn;
    for (const char *k : {"Bedrag", "BTWBedrag", "BTWBedragTegenrekening", "Afboeking"})
        jrn << QStringLiteral("%1 = CASE WHEN Dagboek IN (SELECT Nummer FROM Dagboeken WHERE NOT VreemdeValuta) THEN %2 ELSE %1 END")
                   .arg(QLatin1String(k), euro(QLatin1String(k)));
    jrn << zetEuro({QStringLiteral("VreemdeValutaBedragN"), QStringLiteral("VreemdeValutaBTWBedragN"),
                    QStringLiteral("VreemdeValutaBTWBedragTegenN"), QStringLiteral("VreemdeValutaAfboekingN")});
    s << QStringLiteral("UPDATE Journaal SET ") + jrn.join(u',');
    return s;
}

double vloer(const QString &bestand, bool conversie)
{
    // The statements are built before the clock starts, so only their execution is timed.
    const QStringList statements = vloerStatements(conversie);
    sqlite3 *db = nullptr;
    sqlite3_open(bestand.toUtf8().constData(), &db);
    QElapsedTimer klok;
    klok.start();
    // One immediate transaction around all statements; a failing statement is printed with its
    // first 300 characters and the rest still run before the COMMIT.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const QString &sql : statements) {
        char *fout = nullptr;
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &fout) != SQLITE_OK) {
            std::fprintf(stderr, "Vloer: %s\n%s\n", fout, qPrintable(sql.left(300)));
            sqlite3_free(fout);
        }
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const double ms = double(klok.nsecsElapsed()) / 1e6;
    sqlite3_close(db);
    return ms;
}

// A fingerprint of every table but the log; the VAT rows by period (the run writes them anew).
QByteArray vingerafdruk(const QString &bestand)
{
    Verbinding v(QStringLiteral("vingerafdruk"));
    v.open(bestand);
    QCryptographicHash h(QCryptographicHash::Sha256);
    // Each table's name goes into the hash before its rows, and each value is hashed as text
    // followed by "|", so equal end states give equal fingerprints.
    for (const TabelDef &t : BoekhoudingTabellen()) {
        if (t.naam == u"Logboek")
            continue;
        QSqlQuery q(v.db());
        q.setForwardOnly(true);
        // Rows are read in rowid order, except VAT rows, which are ordered by period because the
        // run writes them anew and their rowids differ.
        q.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY %2").arg(t.naam, t.naam == u"BTWtotalen" ? u"Periode"_qs : u"rowid"_qs));
        h.addData(t.naam.toUtf8());
        while (q.next()) {
            for (int i = 0; i < q.record().count(); ++i) {
                h.addData(q.value(i).toString().toUtf8());
                h.addData("|");
            }
        }
    }
    v.close();
    // Only the first 16 hex characters are kept for printing.
    return h.result().toHex().left(16);
}

// The screen's Voortgang without a screen: it only passes the message loop.
struct Lusvoortgang : Voortgang {
    QString stap = QStringLiteral("controle");
    // Each status text is kept as the current step, so a stall can be labelled with the steps it
    // spanned.
    void toonStatus(const QString &tekst) override
    {
        stap = tekst;
        BerichtenDoorlaten(true);
    }
    // Position updates only pass the message loop.
    void positie(int, int) override { BerichtenDoorlaten(); }
};

struct Uitkomst {
    double ms = 0;
    double stilstandMs = 0; // the longest time the event loop stood still
    double rekenMs = 0;     // the most processor time the run used between two passes
    QString waar;           // the steps at its beginning and end, and the next longest
};

Uitkomst run(const QString &bestand, bool conversie, MeldingScript &meldingen)
{
    // The run opens the copy through the application's own connection and activates its tables
    // before preparing the year close.
    StandJet().DAODatabaseKalvor.open(bestand);
    TabellenActiveren(true);
    Jaarafsluiting a;
    a.voorbereiden();
    JaarafsluitingOpties o;
    o.grootboekmutatiesVerwijderen = true;
    o.journaalmutatiesVerwijderen = true;
    o.conversieEuro = conversie;
    o.koersEuro = Koers;
    Lusvoortgang voortgang;
    // The first stall is labelled from "controle", the step the run starts in.
    QString vorigeStap = voortgang.stap;
    struct Stilstand {
        qint64 ns;
        qint64 rekenNs;
        QString stap;
    };
    std::vector<Stilstand> stilstanden;
    Stilstandmeter meter([&](qint64 ns, qint64 rekenNs) {
        // A stall inside one step is labelled with that step; one across a change of step gets
        // "previous .. current", and the current step becomes the start for the next stall.
        stilstanden.push_back({ns, rekenNs, vorigeStap == voortgang.stap ? vorigeStap : vorigeStap + QStringLiteral(" .. ") + voortgang.stap});
        vorigeStap = voortgang.stap;
    });
    // uitvoeren is called only when controleren succeeds.
    const bool gelukt = a.controleren(o) && a.uitvoeren(o, &voortgang) == Jaarafsluiting::Uitkomst::Afgesloten;
    // The step is set to "einde" before the meter stops, so a stall still open at the end is
    // labelled as ending there.
    voortgang.stap = QStringLiteral("einde");
    meter.stop();
    // The run time is the meter's own duration, not a separate clock around the calls.
    const double ms = double(meter.duurNs()) / 1e6;
    TabellenActiveren(false);
    StandJet().DAODatabaseKalvor.close();
    // A failed close ends the whole bench with exit code 1 after printing the collected messages,
    // since timings of a failed run would mean nothing.
    if (!gelukt) {
        std::fprintf(stderr, "Jaarafsluiting mislukt: %s\n", qPrintable(meldingen.meldingen().join(u'\n')));
        std::exit(1);
    }
    // Stalls are sorted longest first; the three longest, or fewer if there are fewer, are written
    // into waar.
    std::sort(stilstanden.begin(), stilstanden.end(), [](const Stilstand &a, const Stilstand &b) { return a.ns > b.ns; });
    QStringList waar;
    for (size_t i = 0; i < std::min<size_t>(3, stilstanden.size()); ++i)
        waar << QStringLiteral("%1 (%2 ms, rekentijd %3 ms)")
                    .arg(stilstanden[i].stap)
                    .arg(double(stilstanden[i].ns) / 1e6, 0, 'f', 1)
                    .arg(double(stilstanden[i].rekenNs) / 1e6, 0, 'f', 1);
    // The most processor time is taken over all stalls, not only the three that are listed.
    qint64 meesteRekentijd = 0;
    for (const Stilstand &s : stilstanden)
        meesteRekentijd = std::max(meesteRekentijd, s.rekenNs);
    return {ms, double(meter.langsteNs()) / 1e6, double(meesteRekentijd) / 1e6, waar.join(QStringLiteral("; "))};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The round count is at least 1; text that is not a number reads as 0 and becomes 1.
    const int rondes = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 3;

    QTemporaryDir map;
    const QString basis = map.filePath(QStringLiteral("Basis.mdb"));
    MaakLegeBoekhouding(basis);
    MeldingScript meldingen; // nothing may ask or tell
    // The data modules and the screen state are set up once, before the base file is built and
    // before every run.
    DataModulesAanmaken();
    Hoofdscherm().BoekhoudingOpen = true;
    Hoofdscherm().HuidigeGebruiker = QStringLiteral("Bench");
    QElapsedTimer bouwen;
    bouwen.start();
    // The base bookkeeping is built once; each round works on fresh copies of it, so run and floor
    // always start from the same state.
    StandJet().DAODatabaseKalvor.open(basis);
    bouw(StandJet().DAODatabaseKalvor);
    StandJet().DAODatabaseKalvor.close();
    std::printf("Opbouw bench-boekhouding: %.1f s\n", double(bouwen.elapsed()) / 1000.0);

    for (const bool conversie : {false, true}) {
        std::vector<double> runs, vloeren;
        double stilstand = 0;
        double rekentijd = 0;
        QString waar;
        QByteArray afdrukRun, afdrukVloer;
        for (int r = 0; r < rondes; ++r) {
            const QString a = map.filePath(QStringLiteral("Run.mdb"));
            const QString b = map.filePath(QStringLiteral("Vloer.mdb"));
            // Old copies are removed first because QFile::copy does not overwrite an existing
            // file.
            QFile::remove(a);
            QFile::remove(b);
            QFile::copy(basis, a);
            QFile::copy(basis, b);
            // The floor runs before the run in each round, each on its own copy.
            vloeren.push_back(vloer(b, conversie));
            const Uitkomst u = run(a, conversie, meldingen);
            runs.push_back(u.ms);
            rekentijd = std::max(rekentijd, u.rekenMs);
            // Only the worst stall of all rounds is reported, together with where it happened.
            if (u.stilstandMs > stilstand) {
                stilstand = u.stilstandMs;
                waar = u.waar;
            }
            // Fingerprints are taken in the first round only; later rounds start from the same
            // base, so they serve only for timing.
            if (r == 0) {
                afdrukRun = vingerafdruk(a);
                afdrukVloer = vingerafdruk(b);
            }
        }
        std::sort(runs.begin(), runs.end());
        std::sort(vloeren.begin(), vloeren.end());
        std::printf("Jaarafsluiting %s conversie, beide verwijderopties\n", conversie ? "met" : "zonder");
        // runs[size / 2] is the middle value: index 1 of three rounds, the upper of the two middle
        // values for an even count.
        std::printf("  run   beste %8.1f ms  midden %8.1f ms\n", runs.front(), runs[runs.size() / 2]);
        std::printf("  vloer beste %8.1f ms  midden %8.1f ms\n", vloeren.front(), vloeren[vloeren.size() / 2]);
        // The ratio compares best with best, with the floor held to at least 0.001 ms.
        std::printf("  verhouding %.2f\n", runs.front() / std::max(vloeren.front(), 0.001));
        std::printf("  langste stilstand van de berichtenlus %.1f ms (grens 250 ms)%s, bij %s\n", stilstand,
                    stilstand < 250 ? "" : "  TE LANG", qPrintable(waar));
        std::printf("  meeste rekentijd tussen twee doorgangen %.1f ms\n", rekentijd);
        std::printf("  eindstand %s (run %s, vloer %s)\n", afdrukRun == afdrukVloer ? "gelijk" : "VERSCHILT",
                    afdrukRun.constData(), afdrukVloer.constData());
    }
    DataModulesOpruimen();
    return 0;
}
