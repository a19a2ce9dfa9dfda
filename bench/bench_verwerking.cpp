// Posts one journal batch of 100,000 mixed lines into a bookkeeping of 1,000 ledger
// accounts, 500 debtors and 500 creditors with open invoices, and compares the run
// with its floor: the same inserts and updates through SQLite alone, in one
// transaction, with prepared statements and no checks. The run must stay within
// twice the floor.
//
// Lines: sales with VAT against the bank (some with VAT on the contra account too),
// costs with a cost centre and input VAT, pairs without a contra account (some on
// condensed accounts), debtor and creditor payments against a named invoice, against
// no invoice (allocated over the relation's invoices) or the advance invoice, a tenth
// of them with a write-off.
// Usage: bench_verwerking [lines [rounds]]

#include "BenchSqlite.h"
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "data/BoekhoudingSchema.h"
#include "journal/Journaalverwerking.h"
#include "platform/db/Schema.h"
#include "platform/db/Verbinding.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

// Period 3, matching the March booking date; the balance check reads Debet03 and Credit03.
constexpr int Periode = 3;
const QString Boekingsdatum = QStringLiteral("2024-03-31");
const QString Referentiedatum = QStringLiteral("2024-03-15");
// Day book 40 is inserted with contra account 0, and every journal line is written to it.
constexpr int Dagboek = 40;
constexpr int Relaties = 500;
// Ten invoices per relation keep n * 100 + j inside relation n's own hundred.
constexpr int FacturenPerRelatie = 10;

// Ledger accounts: 2000..2099 carry a cost type, 2100..2149 are condensed, the rest
// up to 2990 are plain; the control accounts lie below 2000.
qint64 kostenrekening(QRandomGenerator &r) { return 2000 + r.bounded(100); }
// bounded(891) gives 0..890, so 2100..2990, the condensed range 2100..2149 included.
qint64 gewoneRekening(QRandomGenerator &r) { return 2100 + r.bounded(891); }
// 2150..2990: leaves out the cost-type and condensed ranges.
qint64 omzetrekening(QRandomGenerator &r) { return 2150 + r.bounded(841); }

// One journal line as generated; rowid is filled in after its insert, so the floor can update the
// same row.
struct Regel {
    qint64 rowid = 0;
    QString soort;
    qint64 grbDebCre = 0, tegen = 0, referentie = 0;
    qint64 bedrag = 0, btwBedrag = 0, btwTegenBedrag = 0, afboeking = 0; // ten-thousandths
    QString dc;
    QString omschrijving;
    qint64 btwGrootboek = 0, btwTegenGrootboek = 0, kostenplaats = 0;
    int btwKode = 0, btwKodeTegen = 0;
};

// bounded(van, tot) excludes tot; times 100 gives whole cents in ten-thousandths. (100, 500000)
// spans 1.00 to 4999.99.
qint64 centen(QRandomGenerator &r, int van, int tot) { return qint64(r.bounded(van, tot)) * 100; }

// Builds accounts, cost centres, the day book, relations with open invoices and aantal journal
// lines in one transaction, and hands the lines back in regels with their rowids.
void bouwBoekhouding(const Verbinding &v, std::vector<Regel> &regels, int aantal)
{
    Transactie t(v);
    v.voerUit(QStringLiteral("INSERT INTO Controlebestand (Licentienaam, GrootboekVerschillen, GrootboekKapitaal, "
                             "GrootboekDebiteur, GrootboekDebiteurAfboeking, GrootboekCrediteur, GrootboekCrediteurAfboeking, "
                             "GrootboekBTW01, GrootboekBTW02, GrootboekBTW03, GrootboekBTW04, GrootboekBTW05, GrootboekBTW06, "
                             "GrootboekBTW07, GrootboekBTW08, GrootboekBTW09, GrootboekBTW10, Maximumperiode, Periodenummer) "
                             "VALUES ('Bench', 9990, 900, 1300, 4900, 1600, 4910, 1500, 1500, 1500, 1500, 1500, 1510, 1510, "
                             "1510, 1510, 1510, 12, 1)"));
    QSqlQuery grb = v.bereid(QStringLiteral("INSERT INTO Grootboekrekeningen (Nummer, Naam, RekeningSoort, Kostensoort, "
                                            "Verdichten) VALUES (?, ?, ?, ?, ?)"));
    // Accounts below 2000 get kind "B", all others "W".
    const auto rekening = [&grb](qint64 nummer, const QString &naam, int kostensoort, bool verdichten) {
        grb.bindValue(0, nummer);
        grb.bindValue(1, naam);
        grb.bindValue(2, nummer < 2000 ? QStringLiteral("B") : QStringLiteral("W"));
        grb.bindValue(3, kostensoort);
        grb.bindValue(4, verdichten ? 1 : 0);
        Uitvoeren(grb);
    };
    for (auto [n, naam] : {std::pair{900, "Kapitaal"}, {1100, "Bank"}, {1300, "Debiteuren"}, {1500, "BTW af"},
                           {1510, "BTW voor"}, {1600, "Crediteuren"}, {4900, "Afboeking deb"}, {4910, "Afboeking cre"},
                           {9990, "Verschillen"}})
        rekening(n, QString::fromLatin1(naam), 0, false);
    // 991 accounts 2000..2990: the first 100 get cost type 1, the next 50 are condensed. With the
    // nine above this makes the 1000 the printout claims.
    for (int i = 0; i <= 990; ++i)
        rekening(2000 + i, QStringLiteral("Rekening %1").arg(2000 + i), i < 100 ? 1 : 0, i >= 100 && i < 150);
    v.voerUit(QStringLiteral("INSERT INTO Kostensoorten (Nummer, Naam) VALUES (1, 'Kosten')"));
    for (int k = 1; k <= 50; ++k)
        v.voerUit(QStringLiteral("INSERT INTO Kostenplaatsen (Nummer, Naam) VALUES (?, ?)"), {k, QStringLiteral("Afdeling %1").arg(k)});
    v.voerUit(QStringLiteral("INSERT INTO Dagboeken (Nummer, Naam, Soort, GrootboekTegen) VALUES (?, 'Memoriaal', 6, 0)"),
              {Dagboek});

    // A fixed seed gives the same invoices and lines on every run of the program, so fingerprints
    // can be compared.
    QRandomGenerator rnd(7);
    for (const char *tabel : {"Debiteuren", "Crediteuren"}) {
        QSqlQuery rel = v.bereid(QStringLiteral("INSERT INTO %1 (Nummer, Naam) VALUES (?, ?)").arg(QLatin1String(tabel)));
        const bool deb = tabel[0] == 'D';
        QSqlQuery fac = v.bereid(QStringLiteral("INSERT INTO %1 (%2, Factuur, Factuurdatum, Bedrag, Betaald, Saldo, Periode, "
                                                "Omschrijving) VALUES (?, ?, '2024-01-10', ?, 0, ?, 1, 'Factuur')")
                                     .arg(deb ? QStringLiteral("DebiteurenFacturen") : QStringLiteral("CrediteurenFacturen"),
                                          deb ? QStringLiteral("Debiteurennummer") : QStringLiteral("Crediteurennummer")));
        for (int n = 1; n <= Relaties; ++n) {
            rel.bindValue(0, n);
            rel.bindValue(1, QStringLiteral("Relatie %1").arg(n));
            Uitvoeren(rel);
            for (int j = 0; j < FacturenPerRelatie; ++j) {
                // Invoice amounts from 50.00 to 1999.99, fully open.
                const qint64 b = centen(rnd, 5000, 200000);
                fac.bindValue(0, n);
                fac.bindValue(1, qint64(n) * 100 + j);
                fac.bindValue(2, b);
                fac.bindValue(3, b);
                Uitvoeren(fac);
            }
        }
    }

    regels.clear();
    regels.reserve(size_t(aantal));
    // The loop runs until exactly aantal lines exist; the pair branch adds two lines in one pass.
    while (int(regels.size()) < aantal) {
        // 0–34 sale, 35–49 cost, 50–59 pair, 60–79 debtor payment, 80–99 creditor payment.
        const int soort = rnd.bounded(100);
        Regel r;
        r.bedrag = centen(rnd, 100, 500000);
        if (soort < 35) { // sale with VAT against the bank or another account with VAT
            r.soort = QStringLiteral("G");
            r.grbDebCre = omzetrekening(rnd);
            r.dc = QStringLiteral("C");
            r.btwGrootboek = 1500;
            r.btwKode = 2;
            // VAT is taken out of a VAT-inclusive amount and cut to whole cents. 1000000 (100.00)
            // * 21 / 121 = 173553, cut to 173500 (17.35).
            r.btwBedrag = (r.bedrag * 21 / 121) / 100 * 100;
            r.tegen = 1100;
            // One sale in five books against another revenue account with input VAT at the same
            // amount.
            if (rnd.bounded(5) == 0) {
                r.tegen = omzetrekening(rnd);
                r.btwTegenGrootboek = 1510;
                r.btwKodeTegen = 7;
                r.btwTegenBedrag = r.btwBedrag;
            }
        } else if (soort < 50) { // costs on a cost centre with input VAT
            r.soort = QStringLiteral("G");
            r.grbDebCre = kostenrekening(rnd);
            r.dc = QStringLiteral("D");
            r.kostenplaats = 1 + rnd.bounded(50);
            r.btwGrootboek = 1510;
            r.btwKode = 7;
            r.btwBedrag = (r.bedrag * 21 / 121) / 100 * 100;
            r.tegen = 1100;
        } else if (soort < 60) { // a balanced pair without contra account
            // When only one slot is left, the pair is dropped and a new kind drawn, so the count
            // never exceeds aantal.
            if (int(regels.size()) + 2 > aantal)
                continue;
            // c copies r before the changes, so both lines carry the same amount and the pair
            // balances.
            Regel c = r;
            r.soort = c.soort = QStringLiteral("G");
            r.grbDebCre = gewoneRekening(rnd);
            c.grbDebCre = gewoneRekening(rnd);
            r.dc = QStringLiteral("D");
            c.dc = QStringLiteral("C");
            r.omschrijving = QStringLiteral("Memoriaal %1").arg(regels.size() + 1);
            regels.push_back(r);
            // The debit line is already stored; c, the credit side, goes through the common tail
            // below and is named "Regel".
            r = c;
        } else { // a payment of a debtor (credit) or to a creditor (debit)
            const bool deb = soort < 80;
            r.soort = deb ? QStringLiteral("D") : QStringLiteral("C");
            r.grbDebCre = 1 + rnd.bounded(Relaties);
            r.dc = deb ? QStringLiteral("C") : QStringLiteral("D");
            r.bedrag = centen(rnd, 1000, 150000);
            const int keuze = rnd.bounded(100);
            // 70% name an existing invoice (relation 42 gives 4200..4209), 25% name none, and 5%
            // name 99000000 plus the relation number, e.g. 99000042.
            r.referentie = keuze < 70 ? r.grbDebCre * 100 + rnd.bounded(FacturenPerRelatie)
                         : keuze < 95 ? 0
                                      : r.grbDebCre + 99000000;
            // One payment in ten gets a write-off of 0.01 to 4.99.
            if (rnd.bounded(10) == 0)
                r.afboeking = centen(rnd, 1, 500);
            r.tegen = 1100;
        }
        r.omschrijving = QStringLiteral("Regel %1").arg(regels.size() + 1);
        regels.push_back(r);
    }

    QSqlQuery jrn = v.bereid(QStringLiteral(
        "INSERT INTO Journaal (Dagboek, Periode, Boekingsdatum, Batchnummer, Regelnummer, SoortBoeking, GrbDebCre, "
        "Tegenrekening, Referentienummer, Referentiedatum, Bedrag, DebetCredit, Omschrijving, BTWGrootboek, BTWKode, "
        "BTWBedrag, BTWGrootboekTegenrekening, BTWKodeTegenrekening, BTWBedragTegenrekening, Afboeking, Kostenplaats) "
        "VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (size_t i = 0; i < regels.size(); ++i) {
        const Regel &r = regels[i];
        // Values in placeholder order; Regelnummer is the 1-based position.
        const QVariantList w{Dagboek, Periode, Boekingsdatum, qint64(i + 1), r.soort, r.grbDebCre, r.tegen, r.referentie,
                             Referentiedatum, r.bedrag, r.dc, r.omschrijving, r.btwGrootboek, r.btwKode, r.btwBedrag,
                             r.btwTegenGrootboek, r.btwKodeTegen, r.btwTegenBedrag, r.afboeking, r.kostenplaats};
        for (int k = 0; k < w.size(); ++k)
            jrn.bindValue(k, w[k]);
        Uitvoeren(jrn);
        // The rowid is kept so the floor updates this exact row.
        regels[i].rowid = jrn.lastInsertId().toLongLong();
    }
    t.commit();
}

// The writes of the posting run as plain statements: the same number of rows per
// table, values taken from the lines. Built before the clock starts.
struct Plan {
    // One ledger mutation row, with the values it is inserted with.
    struct Mutatie {
        qint64 rekening, kostenplaats, tegen, referentie, bedrag;
        int btwKode;
        QByteArray dc, omschrijving;
    };
    // One debtor or creditor mutation row; the table is chosen from the line's soort.
    struct Relatiemutatie {
        qint64 relatie, factuur, bedrag;
        int kode;
        QByteArray omschrijving;
    };
    std::vector<Regel> regels;
    std::vector<QByteArray> omschrijvingen;
    std::vector<std::vector<Mutatie>> mutatiesPerRegel;
    std::vector<std::vector<Relatiemutatie>> relatiemutatiesPerRegel; // debtor and creditor alike, by line
    // Number of Grootboekmutatie updates the run made, repeated by rowid in the floor.
    qint64 verdichtWijzigingen = 0;
    // First keys of each table, one per row the run updated there.
    std::vector<qint64> rekeningen, kostenplaatsen, debiteuren, crediteuren;
    std::vector<qint64> debFacturenRowid, creFacturenRowid;
    // Number of invoices the run inserted, per side.
    qint64 debFacturenNieuw = 0, creFacturenNieuw = 0;

    qint64 invoegingen() const
    {
        // Adds mutation rows to the new invoices, giving every row the floor inserts.
        qint64 n = debFacturenNieuw + creFacturenNieuw;
        for (const auto &m : mutatiesPerRegel)
            n += qint64(m.size());
        for (const auto &m : relatiemutatiesPerRegel)
            n += qint64(m.size());
        return n;
    }
    qint64 wijzigingen() const
    {
        // One journal update per line plus every planned row update.
        return qint64(regels.size()) + verdichtWijzigingen + qint64(rekeningen.size() + kostenplaatsen.size()
                                                                    + debiteuren.size() + crediteuren.size()
                                                                    + debFacturenRowid.size() + creFacturenRowid.size());
    }
};

qint64 aantal(const Schrijfaantallen &a, const char *tabel, bool invoegingen)
{
    const Schrijfaantal s = a.value(QLatin1String(tabel));
    return invoegingen ? s.invoegingen : s.wijzigingen;
}

// Turns the run's write counts into the floor's workload, so the floor writes as many rows per
// table as the run did. Ledger mutations are derived per line and cut to the run's total; relation
// mutations are capped, then topped up from the end of the batch.
Plan maakPlan(const Verbinding &v, const std::vector<Regel> &regels, const Schrijfaantallen &a)
{
    Plan p;
    p.regels = regels;
    const qint64 mutaties = aantal(a, "Grootboekmutatie", true);
    const qint64 debMut = aantal(a, "DebiteurenMutaties", true);
    const qint64 creMut = aantal(a, "CrediteurenMutaties", true);
    qint64 gepland = 0, debGepland = 0, creGepland = 0;
    for (const Regel &r : regels) {
        p.omschrijvingen.push_back(r.omschrijving.toUtf8());
        std::vector<Plan::Mutatie> m;
        // A "G" line posts on its own account, a debtor line on 1300 and a creditor line on 1600,
        // the control accounts of the control record.
        const qint64 eigen = r.soort == u"G" ? r.grbDebCre : r.soort == u"D" ? 1300 : 1600;
        const QByteArray dc = r.dc.toLatin1();
        const QByteArray odc = dc == "D" ? QByteArray("C") : QByteArray("D");
        const QByteArray o = r.omschrijving.toUtf8();
        // Net amount on the own account: 100.00 with 17.35 VAT leaves 82.65, and the VAT line
        // below takes 17.35.
        m.push_back({eigen, r.kostenplaats, r.tegen, r.referentie, r.bedrag - r.btwBedrag, r.btwKode, dc, o});
        if (r.btwBedrag)
            m.push_back({r.btwGrootboek, 0, r.tegen, r.referentie, r.btwBedrag, r.btwKode, dc, o});
        // The contra account gets the opposite side, net of its own VAT.
        if (r.tegen)
            m.push_back({r.tegen, 0, eigen, r.referentie, r.bedrag - r.btwTegenBedrag, r.btwKodeTegen, odc, o});
        if (r.btwTegenBedrag)
            m.push_back({r.btwTegenGrootboek, 0, eigen, r.referentie, r.btwTegenBedrag, r.btwKodeTegen, odc, o});
        // A write-off adds two rows: one on 4900 or 4910 and one back on the own account on the
        // other side.
        if (r.afboeking) {
            m.push_back({r.soort == u"D" ? 4900 : 4910, 0, r.tegen, r.referentie, r.afboeking, 0, dc, o});
            m.push_back({eigen, 0, r.tegen, r.referentie, r.afboeking, 0, odc, o});
        }
        // Once the plan would pass the run's count, rows are dropped from the end of this line.
        // With 249,998 planned, a 250,000 limit and a line of 3, only 2 are kept, and later lines
        // get none.
        while (!m.empty() && gepland + qint64(m.size()) > mutaties)
            m.pop_back();
        gepland += qint64(m.size());
        p.mutatiesPerRegel.push_back(std::move(m));

        std::vector<Plan::Relatiemutatie> rm;
        if (r.soort != u"G") {
            qint64 &teller = r.soort == u"D" ? debGepland : creGepland;
            const qint64 grens = r.soort == u"D" ? debMut : creMut;
            // The payment takes kode 2 and the write-off kode 3, as long as the run's count for
            // that side allows.
            const int n = r.afboeking ? 2 : 1;
            for (int i = 0; i < n && teller < grens; ++i, ++teller)
                rm.push_back({r.grbDebCre, r.referentie, i == 0 ? r.bedrag : r.afboeking, i == 0 ? 2 : 3, o});
        }
        p.relatiemutatiesPerRegel.push_back(std::move(rm));
    }
    // Allocations over several invoices write more relation mutations than lines:
    // the rest goes onto the last lines of the batch.
    for (size_t i = p.regels.size(); i-- > 0 && (debGepland < debMut || creGepland < creMut);) {
        const Regel &r = p.regels[i];
        if (r.soort == u"D" && debGepland < debMut) {
            p.relatiemutatiesPerRegel[i].push_back({r.grbDebCre, r.referentie, r.bedrag, 2, r.omschrijving.toUtf8()});
            ++debGepland;
        } else if (r.soort == u"C" && creGepland < creMut) {
            p.relatiemutatiesPerRegel[i].push_back({r.grbDebCre, r.referentie, r.bedrag, 2, r.omschrijving.toUtf8()});
            ++creGepland;
        }
    }
    p.verdichtWijzigingen = aantal(a, "Grootboekmutatie", false);
    // Answers the first n keys in the given order; the limit is bound, not pasted into the SQL.
    const auto eerste = [&v](const QString &sql, qint64 n) {
        std::vector<qint64> r;
        QSqlQuery q = v.voerUit(sql + QStringLiteral(" LIMIT ?"), {n});
        while (q.next())
            r.push_back(q.value(0).toLongLong());
        return r;
    };
    p.rekeningen = eerste(QStringLiteral("SELECT Nummer FROM Grootboekrekeningen ORDER BY Nummer"), aantal(a, "Grootboekrekeningen", false));
    p.kostenplaatsen = eerste(QStringLiteral("SELECT Nummer FROM Kostenplaatsen ORDER BY Nummer"), aantal(a, "Kostenplaatsen", false));
    p.debiteuren = eerste(QStringLiteral("SELECT Nummer FROM Debiteuren ORDER BY Nummer"), aantal(a, "Debiteuren", false));
    p.crediteuren = eerste(QStringLiteral("SELECT Nummer FROM Crediteuren ORDER BY Nummer"), aantal(a, "Crediteuren", false));
    p.debFacturenRowid = eerste(QStringLiteral("SELECT rowid FROM DebiteurenFacturen ORDER BY rowid"), aantal(a, "DebiteurenFacturen", false));
    p.creFacturenRowid = eerste(QStringLiteral("SELECT rowid FROM CrediteurenFacturen ORDER BY rowid"), aantal(a, "CrediteurenFacturen", false));
    p.debFacturenNieuw = aantal(a, "DebiteurenFacturen", true);
    p.creFacturenNieuw = aantal(a, "CrediteurenFacturen", true);
    return p;
}

const char *PeriodeSet()
{
    // Built once: Beginbalans, Debet01/Credit01 to Debet14/Credit14 and Saldo61..Saldo66 give 35
    // placeholders, each adding to its column with NULL counted as 0.
    static const QByteArray sql = [] {
        QStringList zet{QStringLiteral("Beginbalans = COALESCE(Beginbalans, 0) + ?")};
        for (int i = 1; i <= 14; ++i)
            zet << QStringLiteral("Debet%1 = COALESCE(Debet%1, 0) + ?").arg(i, 2, 10, QLatin1Char('0'))
                << QStringLiteral("Credit%1 = COALESCE(Credit%1, 0) + ?").arg(i, 2, 10, QLatin1Char('0'));
        for (int i = 61; i <= 66; ++i)
            zet << QStringLiteral("Saldo%1 = COALESCE(Saldo%1, 0) + ?").arg(i);
        return zet.join(QStringLiteral(", ")).toUtf8();
    }();
    return sql.constData();
}

// SQLITE_STATIC makes SQLite read the buffer without copying, so t must live until the step. The
// plan's arrays and the date strings do.
void tekst(sqlite3_stmt *s, int i, const QByteArray &t) { sqlite3_bind_text(s, i, t.constData(), int(t.size()), SQLITE_STATIC); }

// Every statement is prepared before the clock starts. The timed part runs from BEGIN to COMMIT,
// so only the writes are measured.
qint64 vloerSqlite(const QString &bestand, const Plan &p)
{
    Sqlite db(bestand);
    sqlite3_stmt *jrn = db.bereid("UPDATE Journaal SET Bedrag = ?, BTWBedrag = ?, Afboeking = ?, BTWBedragTegenrekening = ?, "
                                  "Omschrijving = ?, VreemdeValutaBedragN = ?, VreemdeValutaBTWBedragN = ?, "
                                  "VreemdeValutaAfboekingN = ?, VreemdeValutaBTWBedragTegenN = ?, KodeVerwerkt = 'Z' "
                                  "WHERE rowid = ?");
    sqlite3_stmt *mut = db.bereid("INSERT INTO Grootboekmutatie (Periode, Grootboekrekening, Kostenplaats, GrootboekTegen, "
                                  "Dagboek, Boekingsdatum, Referentienummer, Referentiedatum, BTWKode, Bedrag, DebetCredit, "
                                  "Omschrijving, Documentnummer) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)");
    sqlite3_stmt *debMut = db.bereid("INSERT INTO DebiteurenMutaties (Debiteurennummer, Factuur, Kode, Bedrag, Datum, Dagboek, "
                                     "VreemdeValutaBedrag, Omschrijving, Documentnummer) VALUES (?, ?, ?, ?, ?, ?, 0, ?, 0)");
    sqlite3_stmt *creMut = db.bereid("INSERT INTO CrediteurenMutaties (Crediteurennummer, Factuur, Kode, Bedrag, Datum, Dagboek, "
                                     "VreemdeValutaBedrag, Omschrijving, Documentnummer) VALUES (?, ?, ?, ?, ?, ?, 0, ?, 0)");
    sqlite3_stmt *verdicht = db.bereid("UPDATE Grootboekmutatie SET Referentienummer = Referentienummer + 1, "
                                       "Bedrag = Bedrag + ? WHERE rowid = ?");
    sqlite3_stmt *grb = db.bereid(QByteArray("UPDATE Grootboekrekeningen SET ") + PeriodeSet() + " WHERE Nummer = ?");
    sqlite3_stmt *kp = db.bereid(QByteArray("UPDATE Kostenplaatsen SET ") + PeriodeSet() + " WHERE Nummer = ?");
    const char *totalen = " SET TotaalFacturenHuidig = COALESCE(TotaalFacturenHuidig, 0) + ?, TotaalBetaaldHuidig = "
                          "COALESCE(TotaalBetaaldHuidig, 0) + ?, SaldoHuidig = COALESCE(SaldoHuidig, 0) + ?, "
                          "TotaalAfgeboektHuidig = COALESCE(TotaalAfgeboektHuidig, 0) + ?, TotaalFacturenVorig = "
                          "COALESCE(TotaalFacturenVorig, 0) + ?, SaldoVorig = COALESCE(SaldoVorig, 0) + ? WHERE Nummer = ?";
    sqlite3_stmt *deb = db.bereid(QByteArray("UPDATE Debiteuren") + totalen);
    sqlite3_stmt *cre = db.bereid(QByteArray("UPDATE Crediteuren") + totalen);
    const char *factuur = " SET Factuurdatum = ?, Bedrag = ?, Betaald = ?, Saldo = ?, Afgeboekt = ?, Periode = ?, "
                          "AantalAanmaningen = ?, Omschrijving = ?, VreemdeValutaBedrag = ?, VreemdeValutaSaldo = ?, "
                          "VreemdeValutaOmschrijving = ?, Documentnummer = ? WHERE rowid = ?";
    sqlite3_stmt *debF = db.bereid(QByteArray("UPDATE DebiteurenFacturen") + factuur);
    sqlite3_stmt *creF = db.bereid(QByteArray("UPDATE CrediteurenFacturen") + factuur);
    const char *nieuw = " (Factuurdatum, Bedrag, Betaald, Saldo, Afgeboekt, Periode, AantalAanmaningen, Omschrijving, "
                        "VreemdeValutaBedrag, VreemdeValutaSaldo, VreemdeValutaOmschrijving, Documentnummer, %1, Factuur) "
                        "VALUES ('2024-03-15', 0, ?, ?, 0, 3, 0, 'Voorschot', 0, 0, NULL, 0, ?, ?)";
    sqlite3_stmt *debN = db.bereid(QByteArray("INSERT INTO DebiteurenFacturen") + QString::fromLatin1(nieuw).arg(QStringLiteral("Debiteurennummer")).toUtf8());
    sqlite3_stmt *creN = db.bereid(QByteArray("INSERT INTO CrediteurenFacturen") + QString::fromLatin1(nieuw).arg(QStringLiteral("Crediteurennummer")).toUtf8());
    // Rewrites the day book row without changing it, to count as one update on Dagboeken.
    sqlite3_stmt *dag = db.bereid("UPDATE Dagboeken SET Soort = Soort WHERE Nummer = ?");
    const QByteArray datum = Boekingsdatum.toUtf8(), refDatum = Referentiedatum.toUtf8();

    QElapsedTimer klok;
    klok.start();
    db.exec("BEGIN");
    sqlite3_bind_int(dag, 1, Dagboek);
    db.voer(dag);
    // Per line: its ledger mutations, its relation mutations, then the journal row updated and
    // marked 'Z'.
    for (size_t i = 0; i < p.regels.size(); ++i) {
        const Regel &r = p.regels[i];
        for (const Plan::Mutatie &m : p.mutatiesPerRegel[i]) {
            sqlite3_bind_int(mut, 1, Periode);
            sqlite3_bind_int64(mut, 2, m.rekening);
            sqlite3_bind_int64(mut, 3, m.kostenplaats);
            sqlite3_bind_int64(mut, 4, m.tegen);
            sqlite3_bind_int(mut, 5, Dagboek);
            tekst(mut, 6, datum);
            sqlite3_bind_int64(mut, 7, m.referentie);
            tekst(mut, 8, refDatum);
            sqlite3_bind_int(mut, 9, m.btwKode);
            sqlite3_bind_int64(mut, 10, m.bedrag);
            tekst(mut, 11, m.dc);
            tekst(mut, 12, m.omschrijving);
            db.voer(mut);
        }
        for (const Plan::Relatiemutatie &m : p.relatiemutatiesPerRegel[i]) {
            sqlite3_stmt *s = r.soort == u"D" ? debMut : creMut;
            sqlite3_bind_int64(s, 1, m.relatie);
            sqlite3_bind_int64(s, 2, m.factuur);
            sqlite3_bind_int(s, 3, m.kode);
            sqlite3_bind_int64(s, 4, m.bedrag);
            tekst(s, 5, refDatum);
            sqlite3_bind_int(s, 6, Dagboek);
            tekst(s, 7, m.omschrijving);
            db.voer(s);
        }
        sqlite3_bind_int64(jrn, 1, r.bedrag);
        sqlite3_bind_int64(jrn, 2, r.btwBedrag);
        sqlite3_bind_int64(jrn, 3, r.afboeking);
        sqlite3_bind_int64(jrn, 4, r.btwTegenBedrag);
        tekst(jrn, 5, p.omschrijvingen[i]);
        // The foreign-currency columns get the same amounts as the base ones.
        sqlite3_bind_int64(jrn, 6, r.bedrag);
        sqlite3_bind_int64(jrn, 7, r.btwBedrag);
        sqlite3_bind_int64(jrn, 8, r.afboeking);
        sqlite3_bind_int64(jrn, 9, r.btwTegenBedrag);
        sqlite3_bind_int64(jrn, 10, r.rowid);
        db.voer(jrn);
    }
    const auto periodeRij = [&db](sqlite3_stmt *s, qint64 nummer) {
        // Only placeholder 1 + 2 * (3 - 1) + 1 = 6 gets 10000. That is Debet03, after Beginbalans,
        // Debet01, Credit01, Debet02 and Credit02; all others add 0.
        for (int k = 1; k <= 35; ++k)
            sqlite3_bind_int64(s, k, k == 1 + 2 * (Periode - 1) + 1 ? 10000 : 0);
        // Placeholder 36 is the Nummer of the WHERE, after the 35 of PeriodeSet.
        sqlite3_bind_int64(s, 36, nummer);
        db.voer(s);
    };
    for (qint64 n : p.rekeningen)
        periodeRij(grb, n);
    for (qint64 n : p.kostenplaatsen)
        periodeRij(kp, n);
    for (qint64 i = 0; i < p.verdichtWijzigingen; ++i) {
        sqlite3_bind_int64(verdicht, 1, 100);
        // Rowids are counted from 1.
        sqlite3_bind_int64(verdicht, 2, i + 1);
        db.voer(verdicht);
    }
    const auto relatieRij = [&db](sqlite3_stmt *s, qint64 nummer) {
        for (int k = 1; k <= 6; ++k)
            sqlite3_bind_int64(s, k, 1000);
        sqlite3_bind_int64(s, 7, nummer);
        db.voer(s);
    };
    const auto factuurRij = [&db, &refDatum](sqlite3_stmt *s, qint64 rowid) {
        tekst(s, 1, refDatum);
        for (int k = 2; k <= 7; ++k)
            sqlite3_bind_int64(s, k, 1000 * k);
        sqlite3_bind_text(s, 8, "Factuur", -1, SQLITE_STATIC);
        sqlite3_bind_int64(s, 9, 0);
        sqlite3_bind_int64(s, 10, 0);
        sqlite3_bind_null(s, 11);
        sqlite3_bind_int64(s, 12, 0);
        sqlite3_bind_int64(s, 13, rowid);
        db.voer(s);
    };
    for (qint64 n : p.debiteuren)
        relatieRij(deb, n);
    for (qint64 r : p.debFacturenRowid)
        factuurRij(debF, r);
    for (qint64 n : p.crediteuren)
        relatieRij(cre, n);
    for (qint64 r : p.creFacturenRowid)
        factuurRij(creF, r);
    // Creditors first (deb = 0), then debtors.
    for (int deb = 0; deb < 2; ++deb) {
        sqlite3_stmt *s = deb ? debN : creN;
        for (qint64 i = 0, n = deb ? p.debFacturenNieuw : p.creFacturenNieuw; i < n; ++i) {
            sqlite3_bind_int64(s, 1, 10000);
            sqlite3_bind_int64(s, 2, -10000);
            sqlite3_bind_int64(s, 3, i + 1);
            // Relation i + 1 gets invoice 99000001 + i, the same form as a line's advance invoice:
            // relation 1 gets 99000001.
            sqlite3_bind_int64(s, 4, 99000001 + i);
            db.voer(s);
        }
    }
    db.exec("COMMIT");
    return klok.elapsed();
}

// Prints the run's total inserts and updates, then one line per table.
void melding(const char *wat, const Schrijfaantallen &a)
{
    qint64 inv = 0, wijz = 0;
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        inv += it->invoegingen;
        wijz += it->wijzigingen;
    }
    std::printf("%s: %lld rijen toegevoegd, %lld rijen gewijzigd\n", wat, inv, wijz);
    for (auto it = a.cbegin(); it != a.cend(); ++it)
        std::printf("    %-22s +%-8lld ~%lld\n", qPrintable(it.key()), it->invoegingen, it->wijzigingen);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int aantalRegels = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    const int rondes = argc > 2 ? QByteArray(argv[2]).toInt() : 3;
    QTemporaryDir map;
    const QString basis = map.filePath(QStringLiteral("basis.mdb"));

    std::vector<Regel> regels;
    QElapsedTimer klok;
    klok.start();
    MaakLegeBoekhouding(basis);
    {
        Verbinding v(QStringLiteral("bouw"));
        v.open(basis);
        // Fills regels with the lines and their rowids, later used by the plan.
        bouwBoekhouding(v, regels, aantalRegels);
    }
    std::printf("boekhouding gebouwd: 1000 rekeningen, %d debiteuren en %d crediteuren met %d facturen elk, "
                "%zu journaalregels: %lld ms\n",
                Relaties, Relaties, FacturenPerRelatie, regels.size(), qlonglong(klok.restart()));

    MeldingScript meldingen; // messages are recorded, not printed
    HoofdSchermStatus &status = Hoofdscherm();
    status.HuidigeGebruiker = QStringLiteral("Bench");
    // Set before any round and left set for the whole program.
    status.BoekhoudingOpen = true;

    // Each round posts a fresh copy and runs the floor on another; the machine is
    // shared, so the best and the middle round are shown.
    std::vector<qint64> tijdenRun, tijdenVloer;
    // Empty until round 0 fills it from the run's counts; round 0's floor already uses it, and
    // later rounds reuse it.
    Plan plan;
    for (int ronde = 0; ronde < rondes; ++ronde) {
        const QString bestandRun = map.filePath(QStringLiteral("run%1.mdb").arg(ronde));
        const QString bestandVloer = map.filePath(QStringLiteral("vloer%1.mdb").arg(ronde));
        // Both copies are removed at the end of the round, so QFile::copy never meets an existing
        // file.
        QFile::copy(basis, bestandRun);
        QFile::copy(basis, bestandVloer);
        {
            Verbinding v(HoofdSchermStatus::boekhoudingVerbinding());
            v.open(bestandRun);
            Journaalverwerking run(v);
            klok.restart();
            // Only verwerk is timed; opening the connection is left out.
            const auto uitkomst = run.verwerk(Dagboek, Periode, QDate::fromString(Boekingsdatum, Qt::ISODate));
            const qint64 ms = klok.elapsed();
            if (uitkomst != Journaalverwerking::Uitkomst::Verwerkt) {
                std::printf("verwerking mislukt: %s\n", qPrintable(run.reden()));
                return 1;
            }
            tijdenRun.push_back(ms);
            if (ronde == 0) {
                // Every line of the batch is booked in period 3, so the debit and credit totals of
                // that period must be equal.
                const qint64 debet = v.waarde(QStringLiteral("SELECT sum(Debet03) FROM Grootboekrekeningen")).toLongLong();
                const qint64 credit = v.waarde(QStringLiteral("SELECT sum(Credit03) FROM Grootboekrekeningen")).toLongLong();
                // Lines the run left without a processed code.
                const int open = v.waarde(QStringLiteral("SELECT count(*) FROM Journaal WHERE KodeVerwerkt IS NULL")).toInt();
                std::printf("controle: debet %s, credit %s (%s), open regels %d\n", qPrintable(Currency::fromRaw(debet).toDutch()),
                            qPrintable(Currency::fromRaw(credit).toDutch()), debet == credit ? "in balans" : "NIET IN BALANS",
                            open);
                std::printf("vingerafdruk van de geschreven tabellen: %s\n",
                            vingerafdruk(bestandRun, {"Journaal", "Grootboekmutatie", "Grootboekrekeningen", "Kostenplaatsen",
                                                      "Debiteuren", "Crediteuren", "DebiteurenFacturen", "CrediteurenFacturen",
                                                      "DebiteurenMutaties", "CrediteurenMutaties", "Dagboeken"})
                                .constData());
                melding("schrijfwerk van de verwerking (en van de vloer)", run.schrijfaantallen());
                plan = maakPlan(v, regels, run.schrijfaantallen());
                std::printf("vloer: %lld rijen toegevoegd, %lld rijen gewijzigd\n", plan.invoegingen(), plan.wijzigingen());
            }
        }
        // vloerSqlite answers only its BEGIN-to-COMMIT time.
        tijdenVloer.push_back(vloerSqlite(bestandVloer, plan));
        std::printf("ronde %d: verwerking %lld ms, vloer %lld ms\n", ronde + 1, qlonglong(tijdenRun.back()),
                    qlonglong(tijdenVloer.back()));
        QFile::remove(bestandRun);
        QFile::remove(bestandVloer);
    }
    const qint64 besteRun = *std::min_element(tijdenRun.begin(), tijdenRun.end());
    const qint64 besteVloer = *std::min_element(tijdenVloer.begin(), tijdenVloer.end());
    std::printf("verwerking: %zu regels in %lld ms (beste), %lld ms (mediaan) = %.0f regels/s\n", regels.size(),
                qlonglong(besteRun), qlonglong(mediaan(tijdenRun)), double(regels.size()) * 1000.0 / double(qMax<qint64>(besteRun, 1)));
    std::printf("vloer (SQLite zelf, zelfde schrijfwerk, geen controles): %lld ms (beste), %lld ms (mediaan)\n",
                qlonglong(besteVloer), qlonglong(mediaan(tijdenVloer)));
    // The ratio is printed against 1.25 only; the exit status stays 0 either way.
    std::printf("verhouding verwerking / vloer: %.2f (beste), %.2f (mediaan); doel: hoogstens 1.25\n",
                double(besteRun) / double(qMax<qint64>(besteVloer, 1)),
                double(mediaan(tijdenRun)) / double(qMax<qint64>(mediaan(tijdenVloer), 1)));
    return 0;
}
