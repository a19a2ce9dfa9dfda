// Runs the depreciation of period 12 with "Voorgaande perioden corrigeren" over
// 20,000 fixed assets in 200 groups (every method, second rates, sales, rounding
// unit 1,00, a monthly year) in a bookkeeping of 10,000 ledger accounts, and the VAT
// return of period 12 over the few hundred accounts with a box code. Each is compared
// with its floor through SQLite alone:
//  - depreciation: the same asset reads, row updates and journal inserts in one
//    transaction, with prepared statements and nothing computed;
//  - VAT return: one grouped SELECT summing periods 1..12 of the box-coded accounts
//    per trimmed BTWVraag, plus the read of the stored BTWtotalen rows.
// Target: each within twice its floor.
// Usage: bench_afschrijving [assets [rounds]]

#include "BenchSqlite.h"
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "data/BoekhoudingSchema.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "journal/JournaalRegel.h"
#include "platform/db/Verbinding.h"
#include "vat_assets_closing/AfschrijvingBerekening.h"
#include "vat_assets_closing/AfschrijvingVerwerking.h"
#include "vat_assets_closing/BtwAangifte.h"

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

// Accounts are numbered from EersteRekening on, so they run 10000..19999, and every group account
// from groepRekening falls inside that range: group 199 uses 16990..16993.
constexpr int Rekeningen = 10000;
constexpr int EersteRekening = 10000;
constexpr int Groepen = 200;
// Day book 70 is entered both as the depreciation day book in AfschrijvingControle and in
// Dagboeken. The processing in main is given the same number.
constexpr int Dagboek = 70;
// The period the benchmark processes. bouw records period 11 as the last VAT period processed and
// stores the VAT totals of 1..11 only, so period 12 is the return still to be computed.
constexpr int Periode = 12;

// Pads to two digits, so 3 gives "03". The column names Begindatum03 and Debet03 are built with
// it.
QString tweeCijfers(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Dates are stored as ISO text, for example 2024-02-29.
QString datum(const QDate &d)
{
    return d.toString(Qt::ISODate);
}

// Returns a random whole number of units in [van, tot), scaled by 10000, the same scale as the
// Afronding of 10000 that bouw stores. For example, eenheden(r, 10, 34) gives 100000..330000.
qint64 eenheden(QRandomGenerator &r, int van, int tot)
{
    return qint64(r.bounded(van, tot)) * 10000;
}

// Group g's account of the assets' cost; +1 accumulated depreciation, +2 costs, +3 result.
qint64 groepRekening(int g)
{
    return EersteRekening + 5000 + g * 10;
}

// Fills a new bookkeeping in one transaction: the control row with its calendar, the depreciation
// settings, the accounts with twelve periods of amounts, the groups, the stored VAT totals and the
// assets. The random generator has a fixed seed of 13, so every build holds the same data.
void bouw(const Verbinding &v, int aantalActiva)
{
    Transactie t(v);
    QStringList kolommen{QStringLiteral("Licentienaam"), QStringLiteral("Maximumperiode"), QStringLiteral("Periodenummer"),
                         QStringLiteral("BTWSoortAangifte"), QStringLiteral("BTWPeriodeVerwerkt"), QStringLiteral("BTWKodeHoog"),
                         QStringLiteral("BTWKodeLaag"), QStringLiteral("PercentageBTW01"), QStringLiteral("PercentageBTW02")};
    // The values line up with the column names one for one. The loops below append to both lists
    // together, so the positional binding at the INSERT stays matched.
    QVariantList waarden{QStringLiteral("Bench"), 12, 1, QStringLiteral("M"), Periode - 1, 1, 2, 21.0, 9.0};
    for (int p = 1; p <= 12; ++p) {
        // p = 2 gives Begindatum02 2024-02-01 and Einddatum02 2024-02-29, since daysInMonth
        // follows the leap year.
        const QDate begin(2024, p, 1);
        kolommen << QStringLiteral("Begindatum") + tweeCijfers(p) << QStringLiteral("Einddatum") + tweeCijfers(p);
        waarden << datum(begin) << datum(QDate(2024, p, begin.daysInMonth()));
    }
    // Periods 61..66 are whole earlier years: 2084 - 61 gives 2023 and 2084 - 66 gives 2018.
    for (int p = 61; p <= 66; ++p) {
        kolommen << QStringLiteral("Begindatum%1").arg(p) << QStringLiteral("Einddatum%1").arg(p);
        waarden << datum(QDate(2084 - p, 1, 1)) << datum(QDate(2084 - p, 12, 31));
    }
    v.voerUit(QStringLiteral("INSERT INTO Controlebestand (%1) VALUES (%2)")
                  .arg(kolommen.join(u','), QStringList(kolommen.size(), QStringLiteral("?")).join(u',')),
              waarden);
    v.voerUit(QStringLiteral("INSERT INTO AfschrijvingControle (KodeVerwerking, Afronding, Dagboeknummer) VALUES ('B', 10000, ?)"),
              {Dagboek});
    v.voerUit(QStringLiteral("INSERT INTO Dagboeken (Nummer, Naam, Soort, GrootboekTegen) VALUES (?, 'Afschrijvingen', 6, 0)"),
              {Dagboek});
    v.voerUit(QStringLiteral("INSERT INTO Kostensoorten (Nummer, Naam) VALUES (1, 'Kosten')"));
    // Cost centres 1..50 are the ones the assets refer to further down.
    for (int k = 1; k <= 50; ++k)
        v.voerUit(QStringLiteral("INSERT INTO Kostenplaatsen (Nummer, Naam) VALUES (?, ?)"), {k, QStringLiteral("Afdeling %1").arg(k)});

    // Accounts: every 33rd carries a box code (303 of them); all have amounts in periods 1..12.
    QRandomGenerator rnd(13);
    // This makes 5 fixed columns plus a debit and a credit for each of 12 periods, so 29
    // placeholders in all.
    QStringList grbKolommen{QStringLiteral("Nummer"), QStringLiteral("Naam"), QStringLiteral("RekeningSoort"),
                            QStringLiteral("BTWVraag"), QStringLiteral("Kostensoort")};
    for (int p = 1; p <= 12; ++p)
        grbKolommen << QStringLiteral("Debet") + tweeCijfers(p) << QStringLiteral("Credit") + tweeCijfers(p);
    QSqlQuery grb = v.bereid(QStringLiteral("INSERT INTO Grootboekrekeningen (%1) VALUES (%2)")
                                 .arg(grbKolommen.join(u','), QStringList(grbKolommen.size(), QStringLiteral("?")).join(u',')));
    const QStringList codes = BoxCodes();
    for (int i = 0; i < Rekeningen; ++i) {
        const qint64 nummer = EersteRekening + i;
        // Marks an account as a costs account when it sits 2 above a group's base, for example
        // 15002 or 15012. Such an account gets Kostensoort 1.
        const bool kosten = nummer >= groepRekening(0) && (nummer - groepRekening(0)) % 10 == 2;
        int k = 0;
        grb.bindValue(k++, nummer);
        grb.bindValue(k++, QStringLiteral("Rekening %1").arg(nummer));
        // Accounts from 15000 up, which include every group account, are 'W'. The ones below are
        // 'B'.
        grb.bindValue(k++, nummer < EersteRekening + 5000 ? QStringLiteral("B") : QStringLiteral("W"));
        // "5B" is also stored as "5B " now and then: the code is compared trimmed.
        const QString code = codes.at((i / 33) % codes.size());
        // Only accounts with i % 33 == 0 get a code, and each takes the next code in turn. For
        // example, i = 33 takes codes[1], and because 33 is odd, a code shorter than 3 characters
        // is stored with a trailing space.
        grb.bindValue(k++, i % 33 == 0 ? QVariant(code.size() < 3 && i % 2 ? code + u' ' : code) : QVariant());
        grb.bindValue(k++, kosten ? 1 : 0);
        // The bind order must follow grbKolommen: Debet01, Credit01, Debet02 and so on. Each
        // amount is whole units plus hundredths, for example 3 * 10000 + 45 * 100 = 34500.
        for (int p = 1; p <= 12; ++p) {
            grb.bindValue(k++, eenheden(rnd, 0, 5000) + rnd.bounded(100) * 100);
            grb.bindValue(k++, eenheden(rnd, 0, 5000) + rnd.bounded(100) * 100);
        }
        Uitvoeren(grb);
    }
    // Each group points to its three accounts above the base: +1, +2 and +3.
    for (int g = 0; g < Groepen; ++g)
        v.voerUit(QStringLiteral("INSERT INTO AfschrijvingGroepen (Afschrijvingsgroep, Naam, GrootboekAfschrijving, "
                                 "GrootboekKosten, GrootboekBoekwaarde, Methode, PercentageBedrag) VALUES (?, ?, ?, ?, ?, 1, 200000)"),
                  {groepRekening(g), QStringLiteral("Groep %1").arg(g), groepRekening(g) + 1, groepRekening(g) + 2,
                   groepRekening(g) + 3});

    // The stored VAT returns of periods 1..11.
    QStringList btwKolommen = BoxvectorVelden();
    // Periode comes first, so bind index 0 is the period and indexes 1.. are the box fields in
    // BoxvectorVelden order.
    btwKolommen.prepend(QStringLiteral("Periode"));
    QSqlQuery btw = v.bereid(QStringLiteral("INSERT INTO BTWtotalen (%1) VALUES (%2)")
                                 .arg(btwKolommen.join(u','), QStringList(btwKolommen.size(), QStringLiteral("?")).join(u',')));
    for (int p = 1; p < Periode; ++p) {
        btw.bindValue(0, p);
        for (int i = 1; i < btwKolommen.size(); ++i)
            btw.bindValue(i, eenheden(rnd, 0, 2000));
        Uitvoeren(btw);
    }

    // Assets: every method, a fifth with a second rate, a tenth sold in 2024 (half as
    // book profit), some with residual value and reserve; bought 2016..2024.
    QStringList itemKolommen{QStringLiteral("Afschrijvingsgroep"), QStringLiteral("Omschrijving"), QStringLiteral("Aanschafdatum"),
                             QStringLiteral("Aanschafwaarde"), QStringLiteral("Methode"), QStringLiteral("PercentageBedrag1"),
                             QStringLiteral("Datum1"), QStringLiteral("PercentageBedrag2"), QStringLiteral("Datum2"),
                             QStringLiteral("Restwaarde"), QStringLiteral("Vervangingsreserve"), QStringLiteral("Kostenplaats"),
                             QStringLiteral("Verkoopdatum"), QStringLiteral("Verkoopwaarde"), QStringLiteral("Boekwinst"),
                             QStringLiteral("AfschrPer61"), QStringLiteral("AfschrPer01")};
    QSqlQuery item = v.bereid(QStringLiteral("INSERT INTO AfschrijvingItems (%1) VALUES (%2)")
                                  .arg(itemKolommen.join(u','), QStringList(itemKolommen.size(), QStringLiteral("?")).join(u',')));
    // Methods cycle over seven assets. Methods 1 and 3 come twice as often as 2, 5 and 0.
    const int methoden[] = {1, 2, 3, 5, 1, 3, 0};
    for (int i = 0; i < aantalActiva; ++i) {
        const int methode = methoden[i % 7];
        const qint64 waarde = eenheden(rnd, 1000, 50000);
        // Purchase dates run from 2016-01-01 up to 3249 days later, which is 2024-11-23.
        const QDate aanschaf = QDate(2016, 1, 1).addDays(rnd.bounded(3250));
        // A method-5 asset gets a fifth of its value. Every other method gets a random 10..33
        // units.
        const qint64 tarief = methode == 5 ? waarde / 5 : eenheden(rnd, 10, 34);
        int k = 0;
        // i % Groepen spreads the assets evenly: assets 0, 200, 400 and so on all fall in the
        // group based at 15000.
        item.bindValue(k++, groepRekening(i % Groepen));
        item.bindValue(k++, QStringLiteral("Activum %1").arg(i));
        item.bindValue(k++, datum(aanschaf));
        item.bindValue(k++, waarde);
        item.bindValue(k++, methode);
        item.bindValue(k++, tarief);
        item.bindValue(k++, datum(aanschaf));
        const bool tweede = i % 5 == 0;
        // For example, a rate of 250000 gives a second rate of 125000. A method-5 amount is simply
        // halved.
        item.bindValue(k++, tweede ? (methode == 5 ? tarief / 2 : tarief / 2 / 100 * 100) : qint64(0));
        // The second rate starts 40 days after the later of the purchase date and 2024-01-01. So
        // an asset bought in 2019 switches on 2024-02-10, and one bought 2024-03-05 switches on
        // 2024-04-14.
        item.bindValue(k++, tweede ? QVariant(datum(std::max(aanschaf, QDate(2024, 1, 1)).addDays(40))) : QVariant());
        item.bindValue(k++, i % 4 == 0 ? waarde / 10 : qint64(0));
        item.bindValue(k++, i % 9 == 0 ? waarde / 20 : qint64(0));
        // Every third asset has no cost centre. The others use 1..50, matching the centres
        // inserted above.
        item.bindValue(k++, i % 3 == 0 ? qint64(0) : qint64(1 + i % 50));
        // Assets 3, 13, 23 and so on are sold on the 10th of month 1 + i % 12 for a third of their
        // value. Assets 3, 23, 43 and so on, half of them, carry Boekwinst 1.
        const bool verkocht = i % 10 == 3;
        item.bindValue(k++, verkocht ? QVariant(datum(QDate(2024, 1 + i % 12, 10))) : QVariant());
        item.bindValue(k++, verkocht ? waarde / 3 : qint64(0));
        item.bindValue(k++, verkocht && i % 20 == 3 ? 1 : 0);
        // Only assets bought before 2024 carry amounts in AfschrPer61 and AfschrPer01.
        item.bindValue(k++, aanschaf.year() < 2024 ? waarde / 7 : qint64(0));
        item.bindValue(k++, aanschaf.year() < 2024 ? waarde / 90 : qint64(0));
        Uitvoeren(item);
    }
    t.commit();
}

// Reads every column of every row the statement gives, as a reader would.
qint64 leesAlles(sqlite3_stmt *s, std::vector<qint64> *rowids = nullptr)
{
    // Sums every value so each column is really fetched. Text counts its byte length plus 1 when
    // not null. Every other type goes through column_int64, so NULL adds 0.
    qint64 som = 0;
    const int n = sqlite3_column_count(s);
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i) {
            if (sqlite3_column_type(s, i) == SQLITE_TEXT)
                som += sqlite3_column_bytes(s, i) + (sqlite3_column_text(s, i) ? 1 : 0);
            else
                som += sqlite3_column_int64(s, i);
        }
        // Column 0 is taken as the rowid, so a caller that wants rowids must select rowid first.
        if (rowids)
            rowids->push_back(sqlite3_column_int64(s, 0));
    }
    // Resets the statement so it can be stepped again from the start, which vloerBtw does on every
    // repetition.
    sqlite3_reset(s);
    return som;
}

// Returns microseconds for the floor of the depreciation on its own copy of the bookkeeping. The
// statements are prepared before the clock starts, and the COMMIT is inside the timing.
qint64 vloerAfschrijving(const QString &bestand, int regels)
{
    Sqlite db(bestand);
    sqlite3_stmt *lees = db.bereid("SELECT rowid, * FROM AfschrijvingItems WHERE Afschrijvingsgroep >= 0 AND "
                                   "Afschrijvingsgroep <= 999999 ORDER BY Afschrijvingsgroep, Aanschafdatum, rowid");
    QStringList zet;
    for (int c = 1; c <= AantalAfschrijvingskolommen; ++c)
        zet << u'"' + AfschrijvingskolomVeld(c) + QStringLiteral("\" = ?");
    // There are AantalAfschrijvingskolommen + 5 value placeholders, and the rowid is the last one,
    // at number AantalAfschrijvingskolommen + 6.
    sqlite3_stmt *bijwerken = db.bereid(QStringLiteral("UPDATE AfschrijvingItems SET %1, VervangingsreserveBoekwaarde = ?, "
                                                       "AfgeschrevenTm = ?, AfgeschrevenBedrag = ?, BoekwaardeGeboekt = ?, "
                                                       "AfschrCorrectie = ? WHERE rowid = ?")
                                            .arg(zet.join(u','))
                                            .toUtf8());
    // The journal columns are the fields a stored JournaalRegel has. The bind loop below goes
    // through them in this same order, by position.
    const QStringList velden = JournaalRegel().naarOpslag().keys();
    QStringList namen;
    for (const QString &v : velden)
        namen << u'"' + v + u'"';
    sqlite3_stmt *journaal = db.bereid(QStringLiteral("INSERT INTO Journaal (%1) VALUES (%2)")
                                           .arg(namen.join(u','), QStringList(velden.size(), QStringLiteral("?")).join(u','))
                                           .toUtf8());

    QElapsedTimer klok;
    klok.start();
    db.exec("BEGIN");
    std::vector<qint64> rowids;
    // Every asset row is read and its rowid kept before the first update, so the UPDATE never runs
    // while the SELECT is still stepping.
    leesAlles(lees, &rowids);
    for (qint64 rowid : rowids) {
        // Each placeholder k gets the constant 10000 * k.
        for (int k = 1; k <= AantalAfschrijvingskolommen + 5; ++k)
            sqlite3_bind_int64(bijwerken, k, 10000 * k);
        sqlite3_bind_int64(bijwerken, AantalAfschrijvingskolommen + 6, rowid);
        db.voer(bijwerken);
    }
    // Inserts as many journal lines as the program's run wrote, a count main passes in.
    for (int r = 1; r <= regels; ++r) {
        for (int k = 1; k <= int(velden.size()); ++k) {
            const QString &veld = velden.at(k - 1);
            // Dates, booking type and side get fixed text, and the listed text fields get NULL.
            // Regelnummer counts 1.. and every other field is 12.
            if (veld == u"Boekingsdatum" || veld == u"Referentiedatum")
                sqlite3_bind_text(journaal, k, "2024-12-31", -1, SQLITE_STATIC);
            else if (veld == u"SoortBoeking")
                sqlite3_bind_text(journaal, k, "G", -1, SQLITE_STATIC);
            else if (veld == u"DebetCredit")
                sqlite3_bind_text(journaal, k, "D", -1, SQLITE_STATIC);
            else if (veld == u"Omschrijving" || veld == u"KodeVerwerkt" || veld == u"IBAN" || veld == u"BIC"
                     || veld == u"Transactietype")
                sqlite3_bind_null(journaal, k);
            else
                sqlite3_bind_int64(journaal, k, veld == u"Regelnummer" ? r : 12);
        }
        db.voer(journaal);
    }
    db.exec("COMMIT");
    return klok.nsecsElapsed() / 1000;
}

// Returns the average microseconds of one repetition of the VAT floor. herhalingen must be above
// zero because it is the divisor.
qint64 vloerBtw(const QString &bestand, int herhalingen)
{
    Sqlite db(bestand);
    QStringList som;
    // Builds "Debet01 - Credit01 + Debet02 - Credit02 + ... + Debet12 - Credit12", the balance of
    // a year's periods.
    for (int p = 1; p <= Periode; ++p)
        som << QStringLiteral("Debet%1 - Credit%1").arg(tweeCijfers(p));
    QStringList codes;
    // Each box code becomes a quoted SQL literal. Comparing trim(BTWVraag) against them also
    // matches the codes stored with a trailing space.
    for (const QString &c : BoxCodes())
        codes << u'\'' + c + u'\'';
    sqlite3_stmt *grootboek =
        db.bereid(QStringLiteral("SELECT trim(BTWVraag) AS Code, sum(%1) FROM Grootboekrekeningen WHERE trim(BTWVraag) IN (%2) "
                                 "GROUP BY 1")
                      .arg(som.join(QStringLiteral(" + ")), codes.join(u','))
                      .toUtf8());
    sqlite3_stmt *totalen = db.bereid("SELECT * FROM BTWtotalen ORDER BY Periode");
    QElapsedTimer klok;
    klok.start();
    qint64 controle = 0;
    for (int i = 0; i < herhalingen; ++i) {
        controle += leesAlles(grootboek);
        controle += leesAlles(totalen);
    }
    const qint64 us = klok.nsecsElapsed() / 1000 / herhalingen;
    // Makes use of the sum of all values read. A single space is printed only when that sum is 42.
    if (controle == 42)
        std::printf(" ");
    return us;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The defaults are 20000 assets and 3 rounds. A non-numeric argument gives 0 through toInt.
    const int aantalActiva = argc > 1 ? QByteArray(argv[1]).toInt() : 20000;
    const int rondes = argc > 2 ? QByteArray(argv[2]).toInt() : 3;
    QTemporaryDir map;
    const QString basis = map.filePath(QStringLiteral("basis.mdb"));

    QElapsedTimer klok;
    klok.start();
    // The base bookkeeping is built once. Each round then works on two fresh copies of it, so the
    // run and the floor start from identical data.
    MaakLegeBoekhouding(basis);
    {
        Verbinding v(QStringLiteral("bouw"));
        v.open(basis);
        bouw(v, aantalActiva);
    }
    // (Rekeningen + 32) / 33 is 10032 / 33 = 304, the number of i in 0..9999 with i % 33 == 0.
    std::printf("boekhouding gebouwd: %d rekeningen (%d met een BTW-vak), %d activa in %d groepen: %lld ms\n", Rekeningen,
                (Rekeningen + 32) / 33, aantalActiva, Groepen, qlonglong(klok.restart()));

    MeldingScript meldingen;
    // Sets the main window's state as with a bookkeeping open, before the data modules are made
    // and the file is opened in them.
    HoofdSchermStatus &status = Hoofdscherm();
    status.HuidigeGebruiker = QStringLiteral("Bench");
    status.BoekhoudingOpen = true;
    DataModulesAanmaken();

    std::vector<qint64> tijdenRun, tijdenVloer, tijdenBtw, tijdenBtwVloer;
    // Holds the journal line count of the latest run. The floor of the same round inserts that
    // many lines.
    int regels = 0;
    for (int ronde = 0; ronde < rondes; ++ronde) {
        const QString bestandRun = map.filePath(QStringLiteral("run%1.mdb").arg(ronde));
        const QString bestandVloer = map.filePath(QStringLiteral("vloer%1.mdb").arg(ronde));
        QFile::copy(basis, bestandRun);
        QFile::copy(basis, bestandVloer);

        // The program's own connection opens the run copy. The floor copy stays untouched until
        // the program is done with the run copy.
        StandJet().DAODatabaseKalvor.open(bestandRun);
        // The VAT return first, on the untouched books.
        constexpr int Herhalingen = 50;
        klok.restart();
        Boxvector v;
        for (int i = 0; i < Herhalingen; ++i) {
            BtwAangifte a;
            a.Instellen();
            a.BTWPeriodeGekozen(Periode);
            a.GegevensInlezen();
            v = a.AangifteBerekend;
        }
        tijdenBtw.push_back(klok.nsecsElapsed() / 1000 / Herhalingen);

        // Queues one yes answer for the messages the processing may ask, before the run starts.
        meldingen.antwoorden({true});
        AfschrijvingVerwerking run;
        klok.restart();
        const auto uitkomst = run.verwerk(Dagboek, Periode, {}, true);
        tijdenRun.push_back(klok.nsecsElapsed() / 1000);
        // On any outcome other than Verwerkt, the messages shown so far are printed and the
        // benchmark stops.
        if (uitkomst != AfschrijvingVerwerking::Uitkomst::Verwerkt) {
            std::printf("afschrijving mislukt: %s\n", qPrintable(meldingen.teksten().join(u'\n')));
            return 1;
        }
        regels = run.aantalJournaalregels();
        if (ronde == 0) {
            const Verbinding &db = StandJet().DAODatabaseKalvor;
            // Sums debit lines as positive and credit lines as negative over the whole journal.
            const qint64 saldo = db.waarde(QStringLiteral("SELECT sum(CASE WHEN DebetCredit = 'D' THEN Bedrag ELSE -Bedrag END) "
                                                          "FROM Journaal"))
                                     .toLongLong();
            std::printf("afschrijving: %d activa verwerkt, %d boekingsregels, %d journaalregels, saldo %s\n", run.aantalItems(),
                        int(run.boekingsregels().regels().size()), regels, qPrintable(Currency::fromRaw(saldo).toDutch()));
            std::printf("vingerafdruk van activa en journaal: %s\n",
                        vingerafdruk(bestandRun, {"AfschrijvingItems", "Journaal"}).constData());
            std::printf("BTW-aangifte periode 12: 1a %s / %s, 5b %s, 5g %s\n", qPrintable(v[Vak::W1A].toDutch(0)),
                        qPrintable(v[Vak::B1A].toDutch(0)), qPrintable(v[Vak::B5B].toDutch(0)), qPrintable(v[Vak::B5G].toDutch(0)));
        }
        // The run copy is closed before the floor works on the other copy. It is removed at the
        // end of the round.
        StandJet().DAODatabaseKalvor.close();

        tijdenVloer.push_back(vloerAfschrijving(bestandVloer, regels));
        tijdenBtwVloer.push_back(vloerBtw(bestandVloer, Herhalingen));
        std::printf("ronde %d: afschrijving %.1f ms, vloer %.1f ms; BTW-aangifte %.2f ms, vloer %.2f ms\n", ronde + 1,
                    tijdenRun.back() / 1000.0, tijdenVloer.back() / 1000.0, tijdenBtw.back() / 1000.0,
                    tijdenBtwVloer.back() / 1000.0);
        QFile::remove(bestandRun);
        QFile::remove(bestandVloer);
    }
    // Compares the fastest rounds with each other and the medians with each other. The divisor is
    // at least 1 µs. For example, a best run of 3000 µs against a best floor of 1500 µs gives
    // 2.00.
    const auto regel = [](const char *wat, const std::vector<qint64> &run, const std::vector<qint64> &vloer) {
        const qint64 besteRun = *std::min_element(run.begin(), run.end());
        const qint64 besteVloer = *std::min_element(vloer.begin(), vloer.end());
        std::printf("%s: %.2f ms (beste), %.2f ms (mediaan); vloer %.2f ms (beste), %.2f ms (mediaan); verhouding %.2f (beste), "
                    "%.2f (mediaan); doel: hoogstens 2\n",
                    wat, besteRun / 1000.0, mediaan(run) / 1000.0, besteVloer / 1000.0, mediaan(vloer) / 1000.0,
                    double(besteRun) / double(qMax<qint64>(besteVloer, 1)),
                    double(mediaan(run)) / double(qMax<qint64>(mediaan(vloer), 1)));
    };
    regel("afschrijving periode 12", tijdenRun, tijdenVloer);
    regel("BTW-aangifte periode 12", tijdenBtw, tijdenBtwVloer);
    // Undoes the DataModulesAanmaken made before the rounds.
    DataModulesOpruimen();
    return 0;
}
