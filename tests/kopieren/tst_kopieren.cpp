// Copying from another bookkeeping: the test of the other file, the copy of a year's
// financial data, the consolidation and the master-data copies. The other file is
// only read, and every run leaves both files sound.

#include "KopierenOpzet.h"

#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "exchange/KopierenFinancieel.h"
#include "exchange/KopierenStamgegevens.h"
#include "exchange/StandAnd.h"

#include <QTest>

using namespace kopieren;
using namespace Qt::StringLiterals;

namespace {

// Runs the SQL on the open bookkeeping and joins each row's values with single spaces. A column
// aliased with the prefix "b_" is read as Currency and printed in Dutch form, such as "230,00".
// Any other column goes through toString, so a NULL or empty text leaves an empty field. That is
// why the expected rows show two spaces, as in "D  0".
QStringList rijen(TestBoekhouding &fx, const QString &sql)
{
    QStringList r;
    QSqlQuery q = fx.db().voerUit(sql);
    while (q.next()) {
        QStringList rij;
        for (int i = 0; i < q.record().count(); ++i) {
            const QVariant v = q.value(i);
            // The alias decides the formatting, so a query must alias every money column with "b_"
            // (b_1, b_2, ...) to compare amounts as text with a comma.
            rij << (q.record().fieldName(i).startsWith(u"b_") ? Currency::fromVariant(v).toDutch() : v.toString());
        }
        r << rij.join(u' ');
    }
    return r;
}

// "periode rekening dagboek datum referentie bedrag zijde omschrijving document", in writing order.
QStringList mutaties(TestBoekhouding &fx, const QString &waar = u"1"_s)
{
    // The fragment in waar is pasted into the SQL as it stands. The default "1" matches every row,
    // and ORDER BY rowid keeps the rows in insertion order, so rows written earlier come first.
    return rijen(fx, u"SELECT Periode, Grootboekrekening, Dagboek, Boekingsdatum, Referentienummer, Bedrag AS b_, DebetCredit, "
                     "Omschrijving, Documentnummer FROM Grootboekmutatie WHERE "_s
                         + waar + u" ORDER BY rowid"_s);
}

// The open bookkeeping: 2024 in months, template day book 9, day books 1 and 9,
// accounts 1100 (with figures, budget and notes) and 9999 (only here).
void eigen(TestBoekhouding &fx)
{
    // Gives the open bookkeeping its 2024 monthly calendar, which the other file's dates are
    // checked against in the tests below.
    kalender(fx);
    controle(fx, u"VasteJnpDagboek"_s, 9);
    dagboek(fx, 1, u"Kas"_s);
    dagboek(fx, 9, u"Vaste posten"_s);
    // 1100 has current-year figures and a history-year Saldo63 of 8,00. After a current-year copy
    // the tests expect the current figures replaced and Saldo63 still 8,00.
    grootboek(fx, 1100, "B",
              {{u"Beginbalans"_s, geld("10,00")}, {u"Debet01"_s, geld("5,00")}, {u"BudgetBedrag"_s, geld("7,00")},
               {u"Notities"_s, u"oud"_s}, {u"Saldo63"_s, geld("8,00")}});
    // 9999 exists only in the open bookkeeping. After a copy into year 1 its current figures read
    // 0,00 and Saldo63 keeps 4,00. After a copy into 63 its Saldo63, BudgetBedrag63 and Notities63
    // are cleared, while Beginbalans keeps 3,00.
    grootboek(fx, 9999, "W",
              {{u"Beginbalans"_s, geld("3,00")}, {u"Saldo63"_s, geld("4,00")}, {u"BudgetBedrag63"_s, geld("1,00")},
               {u"Notities63"_s, u"x"_s}});
    // Current-year mutation in period 1. Both copies into year 1 and into 63 expect it to be
    // replaced by the other's data, or to survive, according to the target year.
    mutatie(fx, 1, 1, QDate(2024, 1, 5), 1100, "100,00", "D");
    // History-year mutation dated in 2021. A copy into year 1 leaves it as the first row. A copy
    // into 63 expects it gone.
    mutatie(fx, 1, 63, QDate(2021, 5, 5), 1100, "1,00", "D");
    // Line in day book 9, period 0, which is the template day book set two lines up: the
    // bookkeeping's own template.
    regel(fx, 9, 0, QDate(2024, 1, 1), 1, 1100, "12,00", "D", {}, {{u"Omschrijving"_s, u"eigen sjabloon"_s}});
    // Line of day book 1 in period 2 with code "Z". The history copy expects it to stay, shown as
    // "1 2 " with an empty description.
    regel(fx, 1, 2, QDate(2024, 2, 1), 1, 1100, "13,00", "D", u"Z"_s);
}

// The other bookkeeping: accounts 1100 and 8000 (cost type 5, which the open one
// lacks), day book 2, cost centre 10, four mutations, a posted line and a template.
void dochter(AndereBoekhouding &a)
{
    // Day book 2 exists only here. The current-year copy expects it added beside the open
    // bookkeeping's 1 and 9.
    a.voegToe(u"Dagboeken"_s, {{u"Nummer"_s, 2}, {u"Naam"_s, u"Bank"_s}, {u"Soort"_s, 2}});
    a.voegToe(u"Kostensoorten"_s, {{u"Nummer"_s, 5}, {u"Naam"_s, u"Kosten"_s}});
    // Debet13 lies past period 12, so the copy into history leaves it out of the balance: 200,00 +
    // 50,00 − 20,00 = 230,00.
    a.grootboek(1100, {{u"Beginbalans"_s, geld("200,00")}, {u"Debet01"_s, geld("50,00")}, {u"Credit02"_s, geld("20,00")},
                       {u"Debet13"_s, geld("1,00")}, {u"BudgetBedrag"_s, geld("9,00")}, {u"Notities"_s, u"nieuw"_s}});
    // Cost type 5 is absent from the open bookkeeping. After the copy, 8000 shows Kostensoort 0.
    a.grootboek(8000, {{u"Credit01"_s, geld("30,00")}, {u"Kostensoort"_s, 5}});
    // Cost centre 10 with 1,00 opening balance and 2,00 debit in period 3. A copy into 63 expects
    // Saldo63 3,00.
    a.voegToe(u"Kostenplaatsen"_s, {{u"Nummer"_s, 10}, {u"Naam"_s, u"Winkel"_s}, {u"Beginbalans"_s, geld("1,00")},
                                    {u"Debet03"_s, geld("2,00")}});
    // Every mutation goes into day book 2 with document number 77. The booking date falls in the
    // month of the period, and period 0 is moved to January by std::max. The copies expect
    // document number 0, so the 77 does not come through.
    const auto mut = [&](int periode, qint64 rekening, const char *bedrag, const char *zijde) {
        a.voegToe(u"Grootboekmutatie"_s, {{u"Periode"_s, periode}, {u"Grootboekrekening"_s, rekening}, {u"Dagboek"_s, 2},
                                          {u"Boekingsdatum"_s, QDate(2024, std::max(periode, 1), 10)}, {u"Bedrag"_s, geld(bedrag)},
                                          {u"DebetCredit"_s, QString::fromLatin1(zijde)}, {u"Documentnummer"_s, 77}});
    };
    // Period 0 holds the opening balance of 1100.
    mut(0, 1100, "200,00", "D");
    mut(1, 1100, "50,00", "D");
    mut(1, 8000, "30,00", "C");
    mut(2, 1100, "20,00", "C");
    // Adds a journal line with the given day book, period and KodeVerwerkt code. Every line has
    // account 1100, 50,00 debit and document number 55, which the copies expect as 0.
    const auto jrn = [&](int dagboek, int periode, const char *code, const QString &omschrijving) {
        a.voegToe(u"Journaal"_s, {{u"Dagboek"_s, dagboek}, {u"Periode"_s, periode}, {u"Boekingsdatum"_s, QDate(2024, 1, 10)},
                                  {u"Regelnummer"_s, 1}, {u"SoortBoeking"_s, u"G"_s}, {u"GrbDebCre"_s, 1100},
                                  {u"Bedrag"_s, geld("50,00")}, {u"DebetCredit"_s, u"D"_s}, {u"KodeVerwerkt"_s, QString::fromLatin1(code)},
                                  {u"Omschrijving"_s, omschrijving}, {u"Documentnummer"_s, 55}});
    };
    // Line with code "Z" in period 1. A copy into a history year expects it moved to that year's
    // period.
    jrn(2, 1, "Z", u"geboekt"_s);
    // Period-0 line in day book 9, the template day book that this file's constructor also sets.
    // The current-year copy takes it over only while both template day books match.
    jrn(9, 0, "", u"dochter sjabloon"_s);
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data supplies rows that QFETCH reads
// in the slot of the same name, once per row.
class TstKopieren : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void jarenLezen_data();
    void jarenLezen();
    void periodeLijst();
    void openenWeigert_data();
    void openenWeigert();
    void alleenLezenBestand();
    void huidigJaarKopieren();
    void naarHistorieKopieren();
    void tweemaalIsEenmaal();
    void sjablonen_data();
    void sjablonen();
    void afbrekenHalverwege_data();
    void afbrekenHalverwege();
    void consolideren_data();
    void consolideren();
    void consoliderenTweemaalTeltDubbel();
    void eerstLeegmaken();
    void rekeningschema();
    void subtotalenEnResultaatgroepen();
    void afschrijvingsstaat();
    void afschrijvingsstaatAndereKalender();
};

// Source and target years are typed as text. The pairs that hold are 1→1, 1→history and
// history→history. History into the current year reads back with target 0 and is refused. A
// non-number reads as 0. Period 5 and 67 are read but are not years to copy.
void TstKopieren::jarenLezen_data()
{
    QTest::addColumn<QString>("bron");
    QTest::addColumn<QString>("doel");
    QTest::addColumn<int>("verwachtBron");
    QTest::addColumn<int>("verwachtDoel");
    QTest::addColumn<bool>("geldig");
    QTest::newRow("1 naar 1") << "1" << "1" << 1 << 1 << true;
    QTest::newRow("1 naar 63") << "1" << "63" << 1 << 63 << true;
    QTest::newRow("62 naar 61") << "62" << "61" << 62 << 61 << true;
    QTest::newRow("61 naar 1 doet niets") << "61" << "1" << 61 << 0 << false;
    QTest::newRow("geen getal") << "x" << "61" << 0 << 0 << false;
    QTest::newRow("periode 5") << "5" << "61" << 5 << 61 << false;
    QTest::newRow("67") << "1" << "67" << 1 << 67 << false;
    QTest::newRow("standaard 0") << "0" << "0" << 0 << 0 << false;
}

// Checks the parsed numbers and geldig() apart, so a refused pair still shows what was read.
void TstKopieren::jarenLezen()
{
    QFETCH(QString, bron);
    QFETCH(QString, doel);
    const KopieerJaren j = KopieerJarenLezen(bron, doel);
    QFETCH(int, verwachtBron);
    QFETCH(int, verwachtDoel);
    QFETCH(bool, geldig);
    QCOMPARE(j.bron, verwachtBron);
    QCOMPARE(j.doel, verwachtDoel);
    QCOMPARE(j.geldig(), geldig);
}

// The other bookkeeping's picker shows its own first begin date and the end of its
// own last period; the label shows the dates of the year typed.
void TstKopieren::periodeLijst()
{
    TestBoekhouding fx;
    AndereBoekhouding a(fx.map());
    // With Maximumperiode 10, year 1 runs to Einddatum10. The constructor filled that with the
    // last day of October, hence "31-10-2024".
    a.v.voerUit(u"UPDATE Controlebestand SET Maximumperiode = 10"_s);
    TStandAnd ander;
    QVERIFY(AndereBoekhoudingOpenen(ander, a.pad));
    const QStringList lijst = KopieerPeriodeLijst(AndereKalender(ander));
    // One entry for the current year plus one for each history year from 61 to 66.
    QCOMPARE(lijst.size(), 7);
    QCOMPARE(lijst[0], u"01: 01-01-2024 t/m 31-10-2024"_s);
    // Index 3 is year 63, two years before 61: 2024 − 1 − (63 − 61) = 2021.
    QCOMPARE(lijst[3], u"63: 01-01-2021 t/m 31-12-2021"_s);
    // The typed "1" finds the "01:" entry. Typing "2", which is a period and not a year, and "abc"
    // both give an empty label.
    QCOMPARE(KopieerPeriodeTekst(lijst, u"1"_s), u"01-01-2024 t/m 31-10-2024"_s);
    QCOMPARE(KopieerPeriodeTekst(lijst, u"66"_s), u"01-01-2018 t/m 31-12-2018"_s);
    QCOMPARE(KopieerPeriodeTekst(lijst, u"2"_s), QString());
    QCOMPARE(KopieerPeriodeTekst(lijst, u"abc"_s), QString());
}

// Each row names how the file is spoiled in the test below, and the text the refusal must contain.
void TstKopieren::openenWeigert_data()
{
    QTest::addColumn<QString>("geval");
    QTest::addColumn<QString>("reden");
    QTest::newRow("bestaat niet") << "weg" << "bestaat niet";
    QTest::newRow("de geopende boekhouding") << "zelf" << "dit is de geopende boekhouding";
    QTest::newRow("de geopende via een link") << "link" << "dit is de geopende boekhouding";
    QTest::newRow("versie 21") << "21" << "versie 21 in plaats van 22";
    QTest::newRow("versie 23") << "23" << "versie 23 in plaats van 22";
    QTest::newRow("geen database") << "tekst" << "is geen boekhouding";
    QTest::newRow("veld ontbreekt") << "veld" << "Budgetten.Percentage14 ontbreekt";
    QTest::newRow("tabel ontbreekt") << "tabel" << "Subtotalen ontbreekt";
}

// Refused with the message and its cause, shown and logged; nothing stays connected,
// nothing changes.
void TstKopieren::openenWeigert()
{
    QFETCH(QString, geval);
    QFETCH(QString, reden);
    TestBoekhouding fx;
    MeldingScript meldingen;
    AndereBoekhouding a(fx.map());
    QString pad = a.pad;
    // The other file is first filled as a sound bookkeeping. Each case then spoils it, or points
    // the path elsewhere, just before the open attempt.
    if (geval == u"weg")
        pad = fx.map() + u"/Geen.mdb"_s;
    else if (geval == u"zelf")
        pad = fx.bestand();
    else if (geval == u"link")
        QVERIFY(QFile::link(fx.bestand(), pad = fx.map() + u"/Link.mdb"_s));
    else if (geval == u"21" || geval == u"23")
        a.v.voerUit(u"UPDATE Systeem SET VersienummerDatabase = ?"_s, {geval.toInt()});
    else if (geval == u"veld")
        a.v.voerUit(u"ALTER TABLE Budgetten DROP COLUMN Percentage14"_s);
    else if (geval == u"tabel")
        a.v.voerUit(u"DROP TABLE Subtotalen"_s);
    else if (geval == u"tekst") {
        QFile f(pad = fx.map() + u"/Tekst.mdb"_s);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x': a file that exists but holds no database.
        f.write(QByteArray(4096, 'x'));
    }
    // Snapshot of the open bookkeeping, to show that a refused open changes nothing in it.
    const QStringList voor = inhoud(fx);
    TStandAnd ander;
    QVERIFY(!AndereBoekhoudingOpenen(ander, pad));
    QCOMPARE(meldingen.meldingen().size(), 1);
    // Exactly one message, which starts with the fixed prefix and contains the case's reason. The
    // message is also printed if the check fails.
    QVERIFY2(meldingen.meldingen()[0].startsWith(u"Andere boekhouding niet correct: "_s), qPrintable(meldingen.meldingen()[0]));
    QVERIFY2(meldingen.meldingen()[0].contains(reden), qPrintable(meldingen.meldingen()[0]));
    // The log lines are joined before searching, so the message only has to appear somewhere in
    // the log.
    QVERIFY2(fx.logboek().join(QString()).contains(meldingen.meldingen()[0]), qPrintable(fx.logboek().join(u'\n')));
    // After a refusal the state flag is false and the database handle is closed, so no connection
    // stays behind.
    QVERIFY(!ander.AndereBoekhoudingVerbonden);
    QVERIFY(!ander.DAODatabaseKalvorAnder.isOpen());
    QCOMPARE(inhoud(fx), voor);
}

// A write-protected bookkeeping is accepted and copied from: it is only read.
void TstKopieren::alleenLezenBestand()
{
    TestBoekhouding fx;
    eigen(fx);
    MeldingScript meldingen;
    // Year 2021 makes the other file's current year match the open bookkeeping's history year 63.
    AndereBoekhouding a(fx.map(), 2021);
    dochter(a);
    // The fixture's own connection is closed before write access is taken away. The hash is taken
    // after that, so it covers the file as it will be read.
    a.v.close();
    // Only the owner's read bit stays set. Opening and copying must still succeed.
    QVERIFY(QFile::setPermissions(a.pad, QFile::ReadOwner));
    const QByteArray afdruk = a.afdruk();
    TStandAnd ander;
    QVERIFY(AndereBoekhoudingOpenen(ander, a.pad));
    QCOMPARE(FinancieleGegevensKopieren(ander, {1, 63}), KopieerUitkomst::Gereed);
    // 200,00 opening + 50,00 debit − 20,00 credit gives 230,00.
    QCOMPARE(bedrag(fx, u"SELECT Saldo63 FROM Grootboekrekeningen WHERE Nummer = 1100"_s), u"230,00"_s);
    ander.AndereBoekhoudingSluiten();
    QCOMPARE(a.afdruk(), afdruk);
    QCOMPARE(meldingen.meldingen(), QStringList());
    // Gives write access back once the checks are done.
    QFile::setPermissions(a.pad, QFile::ReadOwner | QFile::WriteOwner);
}

// Bronjaar 1 into Doeljaar 1: the target year is replaced by the other's, existing
// accounts keep their master data, new ones get what the open bookkeeping has.
void TstKopieren::huidigJaarKopieren()
{
    TestBoekhouding fx;
    eigen(fx);
    MeldingScript meldingen;
    AndereBoekhouding a(fx.map());
    dochter(a);
    // The other file's last period becomes 11, ending on 31 December. The copy into year 1 must
    // carry both values into the open Controlebestand.
    a.v.voerUit(u"UPDATE Controlebestand SET Maximumperiode = 11, Einddatum11 = '2024-12-31'"_s);
    // Hash taken before the open, to prove the copy only read the file.
    const QByteArray afdruk = a.afdruk();
    TStandAnd ander;
    QVERIFY(AndereBoekhoudingOpenen(ander, a.pad));
    Statussen s;
    QCOMPARE(FinancieleGegevensKopieren(ander, {1, 1}, &s), KopieerUitkomst::Gereed);
    QCOMPARE(s.teksten.last(), u"Kopiëren financiële gegevens is gereed"_s);
    QCOMPARE(meldingen.meldingen(), QStringList());

    // 1100 keeps its name R1100 and its Saldo63 of 8,00 but takes the other's figures, budget and
    // notes. 8000 arrives named "Dochter 8000" with Kostensoort 0. 9999 keeps only Saldo63.
    QCOMPARE(rijen(fx, u"SELECT Nummer, Naam, Beginbalans AS b_1, Debet01 AS b_2, Credit01 AS b_3, Credit02 AS b_4, Debet13 AS b_5, "
                       "BudgetBedrag AS b_6, COALESCE(Notities, ''), Saldo63 AS b_7, Kostensoort, Vervallen FROM Grootboekrekeningen ORDER BY Nummer"_s),
             (QStringList{u"1100 R1100 200,00 50,00 0,00 20,00 1,00 9,00 nieuw 8,00 0 0"_s,
                          u"8000 Dochter 8000 0,00 0,00 30,00 0,00 0,00 0,00  0,00 0 0"_s,
                          u"9999 R9999 0,00 0,00 0,00 0,00 0,00 0,00  4,00 0 0"_s}));
    QCOMPARE(fx.waarde(u"SELECT Maximumperiode FROM Controlebestand"_s).toInt(), 11);
    QCOMPARE(fx.waarde(u"SELECT Einddatum11 FROM Controlebestand"_s).toString(), u"2024-12-31"_s);
    // Periods 0..14 replaced, the history year untouched; document numbers 0.
    QCOMPARE(mutaties(fx),
             (QStringList{u"63 1100 1 2021-05-05 0 1,00 D  0"_s, u"0 1100 2 2024-01-10 0 200,00 D  0"_s,
                          u"1 1100 2 2024-01-10 0 50,00 D  0"_s, u"1 8000 2 2024-01-10 0 30,00 C  0"_s,
                          u"2 1100 2 2024-02-10 0 20,00 C  0"_s}));
    // The open bookkeeping's own template and its period-2 line are gone. The other's template and
    // posted line arrive with document number 0 instead of 55.
    QCOMPARE(rijen(fx, u"SELECT Dagboek, Periode, Omschrijving, COALESCE(KodeVerwerkt, ''), Documentnummer FROM Journaal ORDER BY rowid"_s),
             (QStringList{u"9 0 dochter sjabloon  0"_s, u"2 1 geboekt Z 0"_s}));
    // Day books are merged by number: 2 comes in, 1 and 9 keep their own names.
    QCOMPARE(rijen(fx, u"SELECT Nummer, Naam FROM Dagboeken ORDER BY Nummer"_s),
             (QStringList{u"1 Kas"_s, u"2 Bank"_s, u"9 Vaste posten"_s}));
    QCOMPARE(rijen(fx, u"SELECT Nummer, Naam, Beginbalans AS b_1, Debet03 AS b_2 FROM Kostenplaatsen"_s),
             QStringList{u"10 Winkel 1,00 2,00"_s});
    // The log line for the run appears once.
    QCOMPARE(fx.logboek().filter(u"Kopiëren financiële gegevens periode 1 naar 1"_s).size(), 1);
    ander.AndereBoekhoudingSluiten();
    // The other file is byte for byte as before the run.
    QCOMPARE(a.afdruk(), afdruk);
    // The sqlite3 tool must report the open file sound after the run.
    QCOMPARE(Integriteit(fx.bestand()), u"ok"_s);
}

// Bronjaar 1 into Doeljaar 63: each balance is the other's opening balance plus
// debits minus credits of periods 1..Maximumperiode; everything lands in period 63.
void TstKopieren::naarHistorieKopieren()
{
    TestBoekhouding fx;
    eigen(fx);
    MeldingScript meldingen;
    // The other file's current year is 2021, the same year as period 63 here.
    AndereBoekhouding a(fx.map(), 2021);
    dochter(a);
    TStandAnd ander;
    QVERIFY(AndereBoekhoudingOpenen(ander, a.pad));
    QCOMPARE(FinancieleGegevensKopieren(ander, {1, 63}), KopieerUitkomst::Gereed);
    // 1100: 200,00 + 50,00 - 20,00 (Debet13 lies after period 12); 8000: -30,00.
    QCOMPARE(rijen(fx, u"SELECT Nummer, Saldo63 AS b_1, BudgetBedrag63 AS b_2, COALESCE(Notities63, ''), Beginbalans AS b_3 "
                       "FROM Grootboekrekeningen ORDER BY Nummer"_s),
             (QStringList{u"1100 230,00 9,00 nieuw 10,00"_s, u"8000 -30,00 0,00  0,00"_s, u"9999 0,00 0,00  3,00"_s}));
    // Period 63 spans the calendar year 2021, and the current year's Maximumperiode stays 12.
    QCOMPARE(rijen(fx, u"SELECT Begindatum63, Einddatum63, Maximumperiode FROM Controlebestand"_s),
             QStringList{u"2021-01-01 2021-12-31 12"_s});
    // Each of the other's mutations lands in period 63 but keeps its own booking date, which
    // dochter() sets in 2024. The open bookkeeping's own 2021 mutation of period 63 is no longer
    // there.
    QCOMPARE(mutaties(fx, u"Periode = 63"_s),
             (QStringList{u"63 1100 2 2024-01-10 0 200,00 D  0"_s, u"63 1100 2 2024-01-10 0 50,00 D  0"_s,
                          u"63 8000 2 2024-01-10 0 30,00 C  0"_s, u"63 1100 2 2024-02-10 0 20,00 C  0"_s}));
    // The one remaining mutation is the open bookkeeping's period-1 entry of 100,00.
    QCOMPARE(mutaties(fx, u"Periode <> 63"_s).size(), 1);
    // The other's template would be a posted line of a closed year: left out.
    QCOMPARE(rijen(fx, u"SELECT Dagboek, Periode, Omschrijving FROM Journaal ORDER BY rowid"_s),
             (QStringList{u"9 0 eigen sjabloon"_s, u"1 2 "_s, u"2 63 geboekt"_s}));
    QVERIFY(fx.logboek().contains(u"1 vaste journaalposten niet gekopieerd"_s));
    // Cost centre 10's balance is its 1,00 opening plus 2,00 debit in period 3.
    QCOMPARE(bedrag(fx, u"SELECT Saldo63 FROM Kostenplaatsen WHERE Nummer = 10"_s), u"3,00"_s);
    QCOMPARE(Integriteit(fx.bestand()), u"ok"_s);
}

void TstKopieren::tweemaalIsEenmaal()
{
    TestBoekhouding fx;
    eigen(fx);
    MeldingScript meldingen;
    AndereBoekhouding a(fx.map());
    dochter(a);
    TStandAnd ander;
    QVERIFY(AndereBoekhoudingOpenen(ander, a.pad));
    // Run once into the current year and once from history 62 into 62. In each case a second
    // identical run must leave the same contents as the first, so a copy replaces and does not
    // add.
    for (const KopieerJaren j : {KopieerJaren{1, 1}, KopieerJaren{62, 62}}) {
        QCOMPARE(FinancieleGegevensKopieren(ander, j), KopieerUitkomst::Gereed);
        const QStringList eenmaal = inhoud(fx);
        QCOMPARE(FinancieleGegevensKopieren(ander, j), KopieerUitkomst::Gereed);
        QCOMPARE(inhoud(fx), eenmaal);
    }
}

void TstKopieren::sjablonen_data()
{
    QTest::addColumn<int>("anderVast");
    QTest::addColumn<int>("doel");
    QTest::addColumn<QStringList>("journaal");
    // The same template day book (9) into the current year: the other's template replaces the own
    // one.
    QTest::newRow("zelfde dagboek, huidig jaar") << 9 << 1 << QStringList{u"9 0 dochter sjabloon"_s, u"2 1 geboekt"_s};
    // Other template day book 2: its template stays out, and so does its line that
    // would land in this bookkeeping's template day book.
    QTest::newRow("ander dagboek, huidig jaar") << 2 << 1 << QStringList{u"9 0 eigen sjabloon"_s, u"2 1 geboekt"_s};
    // Into history year 62 the own template and the period-2 line stay, and the posted line moves
    // to period 62.
    QTest::newRow("naar historie") << 9 << 62 << QStringList{u"9 0 eigen sjabloon"_s, u"1 2 "_s, u"2 62 geboekt"_s};
}

// Templates are copied only into the current year between bookkeepings with the same
// template day book; no template becomes a line that would be posted.
void TstKopieren::sjablonen()
{
    QFETCH(int, anderVast);
    QFETCH(int, doel);
    QFETCH(QStringList, journaal);
    TestBoekhouding fx;
    eigen(fx);
    MeldingScript meldingen;
    // The other file's current year is chosen to match the target. For target 62 that is 2084 − 62
    // = 2022, the year period 62 has here.
    AndereBoekhouding a(fx.map(), doel == 1 ? 2024 : 2084 - doel);
    dochter(a);
    // Sets the other file's template day book, which the row compares with this bookkeeping's day
    // book 9.
    a.v.voerUit(u"UPDATE Controlebestand SET VasteJnpDagboek = ?"_s, {anderVast});
    TStandAnd ander;
    QVERIFY(AndereBoekhoudingOpenen(ander, a.pad));
    QCOMPARE(FinancieleGegevensKopieren(ander, {1, doel}), KopieerUitkomst::Gereed);
    QCOMPARE(rijen(fx, u"SELECT Dagboek, Periode, COALESCE(Omschrijving, '') FROM Journaal ORDER BY rowid"_s), journaal);
}

void TstKopieren::afbrekenHalverwege_data()
{
    // Each row makes one write step fail: the first insert into Journal, or the first update of a
    // cost centre, during a copy or a consolidation.
    QTest::addColumn<bool>("consolidatie");
    QTest::addColumn<QString>("trigger");
    QTest::newRow("kopiëren, journaal") << false << u"BEFORE INSERT ON Journaal"_s;
    QTest::newRow("kopiëren, kostenplaatsen") << false << u"BEFORE UPDATE ON Kostenplaatsen"_s;
    QTest::newRow("consolideren, kostenplaatsen") << true << u"BEFORE UPDATE ON Kostenplaatsen"_s;
}

// A failure half-way leaves both bookkeepings as they were, and says so.
void TstKopieren::afbrekenHalverwege()
{
    QFETCH(bool, consolidatie);
    QFETCH(QString, trigger);
    TestBoekhouding fx;
    eigen(fx);
    // An own cost centre 10 gives the other's cost centre 10 an existing row to update, so the
    // BEFORE UPDATE trigger has a row to fire on.
    fx.voegToe(u"Kostenplaatsen"_s, {{u"Nummer"_s, 10}, {u"Naam"_s, u"Eigen"_s}});
    MeldingScript meldingen;
    AndereBoekhouding a(fx.map());
    dochter(a);
    // RAISE(ABORT) makes the triggering statement fail with the text "schijf vol", which must
    // reach the one message shown.
    fx.db().voerUit(u"CREATE TRIGGER faal "_s + trigger + u" BEGIN SELECT RAISE(ABORT, 'schijf vol'); END"_s);
    const QStringList voor = inhoud(fx);
    const QByteArray afdruk = a.afdruk();
    TStandAnd ander;
    QVERIFY(AndereBoekhoudingOpenen(ander, a.pad));
    Statussen s;
    // The consolidation is called with the same flag and day book that eerstLeegmaken uses.
    const KopieerUitkomst u = consolidatie ? FinancieleGegevensConsolideren(ander, {1, 1}, true, 1, a.pad, &s)
                                           : FinancieleGegevensKopieren(ander, {1, 1}, &s);
    QCOMPARE(u, KopieerUitkomst::Afgebroken);
    // Nothing written before the failure may remain in the open bookkeeping.
    QCOMPARE(inhoud(fx), voor);
    QCOMPARE(s.teksten.last(), u"Verwerking afgebroken"_s);
    QVERIFY(fx.logboek().contains(u"VERWERKING IS AFGEBROKEN"_s));
    // No success line for "periode 1 naar 1" may be logged for a run that failed.
    QVERIFY(fx.logboek().filter(u"periode 1 naar 1"_s).isEmpty());
    QCOMPARE(meldingen.meldingen().size(), 1);
    QVERIFY(meldingen.meldingen()[0].contains(u"schijf vol"_s));
    ander.AndereBoekhoudingSluiten();
    QCOMPARE(a.afdruk(), afdruk);
    QCOMPARE(Integriteit(fx.bestand()), u"ok"_s);
    // The other file is no longer attached: a next run attaches it again.
    fx.db().voerUit(u"DROP TRIGGER faal"_s);
    // After the trigger is dropped, the same TStandAnd opens the file again and a full copy
    // succeeds.
    QVERIFY(AndereBoekhoudingOpenen(ander, a.pad));
    QCOMPARE(FinancieleGegevensKopieren(ander, {1, 1}), KopieerUitkomst::Gereed);
}

void TstKopieren::consolideren_data()
{
    // Each row gives the target year, the expected account rows (Nummer, Naam, Saldo61,
    // Beginbalans, Credit01, Debet02) and the expected mutations.
    QTest::addColumn<int>("doel");
    QTest::addColumn<QStringList>("rekeningen");
    QTest::addColumn<QStringList>("mutaties");
    // 1100: 25,00 opening balance; 4000 (-> 8000): credit 100,00 in period 1; 4010
    // (-> 8000): debit 30,00 and credit 80,00 in period 2; 1200 carries nothing.
    QTest::newRow("naar 61") << 61
                             << QStringList{u"1100 R1100 35,00 10,00 0,00 0,00"_s, u"1200 Dochter 1200 0,00 0,00 0,00 0,00"_s,
                                            u"8000 Dochter 4000 -150,00 0,00 0,00 0,00"_s}
                             << QStringList{u"61 1100 1 2023-12-31 1100 25,00 D Dochter.mdb 0"_s,
                                            u"61 8000 1 2023-12-31 4000 100,00 C Dochter.mdb 0"_s,
                                            u"61 8000 1 2023-12-31 4010 50,00 C Dochter.mdb 0"_s};
    // Into year 1 the amounts go into their own periods: opening 25,00 added to 10,00 gives 35,00.
    // 4010's debit and credit of period 2 stay two mutations, dated on that period's last day,
    // 2024-02-29. 1200 is created with nothing on it.
    QTest::newRow("naar 1") << 1
                            << QStringList{u"1100 R1100 10,00 35,00 0,00 0,00"_s, u"1200 Dochter 1200 0,00 0,00 0,00 0,00"_s,
                                           u"8000 Dochter 4000 0,00 0,00 100,00 30,00"_s}
                            << QStringList{u"0 1100 1 2024-01-01 1100 25,00 D Dochter.mdb 0"_s,
                                           u"1 8000 1 2024-01-31 4000 100,00 C Dochter.mdb 0"_s,
                                           u"2 8000 1 2024-02-29 4010 30,00 D Dochter.mdb 0"_s,
                                           u"2 8000 1 2024-02-29 4010 80,00 C Dochter.mdb 0"_s};
}

// Worked by hand: the figures go through GrootboekConsolidatie and add up; each
// added amount is one mutation with its source account as reference.
void TstKopieren::consolideren()
{
    QFETCH(int, doel);
    QFETCH(QStringList, rekeningen);
    QFETCH(QStringList, mutaties);
    TestBoekhouding fx;
    kalender(fx);
    dagboek(fx, 1, u"Kas"_s);
    dagboek(fx, 3, u"Memoriaal"_s);
    grootboek(fx, 1100, "B", {{u"Saldo61"_s, geld("10,00")}, {u"Beginbalans"_s, geld("10,00")}});
    MeldingScript meldingen;
    // For target 61 the other's current year is 2023, the year of period 61 here.
    AndereBoekhouding a(fx.map(), doel == 1 ? 2024 : 2023);
    a.grootboek(1100, {{u"Beginbalans"_s, geld("25,00")}});
    a.grootboek(1200);
    a.grootboek(4000, {{u"GrootboekConsolidatie"_s, 8000}, {u"Credit01"_s, geld("100,00")}});
    a.grootboek(4010, {{u"GrootboekConsolidatie"_s, 8000}, {u"Debet02"_s, geld("30,00")}, {u"Credit02"_s, geld("80,00")}});
    TStandAnd ander;
    QVERIFY(AndereBoekhoudingOpenen(ander, a.pad));
    Statussen s;
    // The day book argument comes from HuidigDagboekVanCursor(). The expected mutations carry day
    // book 1.
    QCOMPARE(FinancieleGegevensConsolideren(ander, {1, doel}, false, HuidigDagboekVanCursor(), a.pad, &s), KopieerUitkomst::Gereed);
    QCOMPARE(s.teksten.last(), u"Kopiëren financiële gegevens is gereed"_s);
    QCOMPARE(meldingen.meldingen(), QStringList());
    QCOMPARE(rijen(fx, u"SELECT Nummer, Naam, Saldo61 AS b_1, Beginbalans AS b_2, Credit01 AS b_3, Debet02 AS b_4 "
                       "FROM Grootboekrekeningen ORDER BY Nummer"_s),
             rekeningen);
    // The leading :: reaches the free function, because the fetched QStringList named mutaties
    // hides it here.
    QCOMPARE(::mutaties(fx), mutaties);
    QVERIFY(fx.logboek().contains(u"Consolidatie financiële gegevens periode 1 naar %1"_s.arg(doel)));
    QCOMPARE(Integriteit(fx.bestand()), u"ok"_s);
}

void TstKopieren::consoliderenTweemaalTeltDubbel()
{
    TestBoekhouding fx;
    kalender(fx);
    MeldingScript meldingen;
    AndereBoekhouding a(fx.map());
    // Credit saldo of 12,50 in history year 62, plus a cost centre with 2,00 in the same year.
    a.grootboek(4000, {{u"Saldo62"_s, geld("-12,50")}});
    a.voegToe(u"Kostenplaatsen"_s, {{u"Nummer"_s, 7}, {u"Naam"_s, u"Kp"_s}, {u"Saldo62"_s, geld("2,00")}});
    TStandAnd ander;
    QVERIFY(AndereBoekhoudingOpenen(ander, a.pad));
    // Consolidation adds to the target without clearing it, so two runs give 2 × −12,50 = −25,00
    // and 2 × 2,00 = 4,00.
    for (int i = 0; i < 2; ++i)
        QCOMPARE(FinancieleGegevensConsolideren(ander, {62, 65}, false, 0, a.pad), KopieerUitkomst::Gereed);
    QCOMPARE(bedrag(fx, u"SELECT Saldo65 FROM Grootboekrekeningen WHERE Nummer = 4000"_s), u"-25,00"_s);
    QCOMPARE(bedrag(fx, u"SELECT Saldo65 FROM Kostenplaatsen WHERE Nummer = 7"_s), u"4,00"_s);
    // One credit mutation per run for account 4000, with cost centre 0. The cost centre's amount
    // adds no mutation of its own.
    QCOMPARE(fx.aantal(u"Grootboekmutatie"_s), 2);
    QCOMPARE(fx.waarde(u"SELECT count(*) FROM Grootboekmutatie WHERE DebetCredit = 'C' AND Kostenplaats = 0"_s).toInt(), 2);
}

// "Eerst leegmaken" into the current year removes what it zeroes: the mutations of
// periods 0..14 and the posted period-0 lines; templates and open lines stay.
void TstKopieren::eerstLeegmaken()
{
    TestBoekhouding fx;
    eigen(fx);
    // A period-0 mutation, a period-0 line with code "Z" and an open period-0 line, next to what
    // eigen() already wrote.
    mutatie(fx, 1, 0, QDate(2024, 1, 1), 1100, "10,00", "D");
    regel(fx, 1, 0, QDate(2024, 1, 1), 2, 1100, "14,00", "D", u"Z"_s, {{u"Omschrijving"_s, u"geboekte beginbalans"_s}});
    regel(fx, 1, 0, QDate(2024, 1, 1), 3, 1100, "15,00", "D", {}, {{u"Omschrijving"_s, u"open beginbalans"_s}});
    MeldingScript meldingen;
    AndereBoekhouding a(fx.map());
    a.grootboek(1100, {{u"Debet03"_s, geld("4,00")}});
    TStandAnd ander;
    QVERIFY(AndereBoekhoudingOpenen(ander, a.pad));
    // A consolidation into the current year with the flag set, so the target is emptied before the
    // other's figures are added.
    QCOMPARE(FinancieleGegevensConsolideren(ander, {1, 1}, true, 1, a.pad), KopieerUitkomst::Gereed);
    // The history mutation of period 63 stays, and every current-year mutation is gone. The
    // other's period-3 debit arrives dated on the last day of March, with reference 1100.
    QCOMPARE(mutaties(fx), (QStringList{u"63 1100 1 2021-05-05 0 1,00 D  0"_s, u"3 1100 1 2024-03-31 1100 4,00 D Dochter.mdb 0"_s}));
    // Only the template and the open period-0 line stay. The line with code "Z" in period 0 and
    // the period-2 line are both gone.
    QCOMPARE(rijen(fx, u"SELECT Dagboek, Periode, Omschrijving FROM Journaal ORDER BY rowid"_s),
             (QStringList{u"9 0 eigen sjabloon"_s, u"1 0 open beginbalans"_s}));
    // Zeroed before adding; budgets, notes and history years stay.
    QCOMPARE(rijen(fx, u"SELECT Nummer, Beginbalans AS b_1, Debet01 AS b_2, Debet03 AS b_3, BudgetBedrag AS b_4, Notities, Saldo63 AS b_5 "
                       "FROM Grootboekrekeningen ORDER BY Nummer"_s),
             (QStringList{u"1100 0,00 0,00 4,00 7,00 oud 8,00"_s, u"9999 0,00 0,00 0,00 0,00  4,00"_s}));
}

void TstKopieren::rekeningschema()
{
    TestBoekhouding fx;
    kalender(fx);
    grootboek(fx, 1100, "B");
    MeldingScript meldingen;
    AndereBoekhouding a(fx.map());
    a.grootboek(1100);
    // Budget 3 has 25 in Percentage01 to 04 only. The other percentages stay NULL, which the
    // COALESCE further on reads as 0.
    QVariantMap budget{{u"Nummer"_s, 3}, {u"Naam"_s, u"Seizoen"_s}};
    for (int p = 1; p <= 4; ++p)
        budget.insert(u"Percentage%1"_s.arg(p, 2, 10, QLatin1Char('0')), 25.0);
    a.voegToe(u"Budgetten"_s, budget);
    a.voegToe(u"Kostensoorten"_s, {{u"Nummer"_s, 5}, {u"Naam"_s, u"Inkoop"_s}});
    a.voegToe(u"Resultaatgroepen"_s, {{u"Nummer"_s, 2}, {u"Naam"_s, u"Omzet"_s}});
    // Both accounts carry a budget, cost type, result group, VAT code and an opening balance of
    // 9,00.
    for (qint64 n : {4000, 4100})
        a.grootboek(n, {{u"BudgetKode"_s, 3}, {u"BudgetBedrag"_s, geld("500,00")}, {u"Kostensoort"_s, 5}, {u"Resultaatgroep"_s, 2},
                        {u"BTWKode"_s, 1}, {u"Beginbalans"_s, geld("9,00")}});
    TStandAnd ander;
    QVERIFY(AndereBoekhoudingOpenen(ander, a.pad));
    QList<qint64> lijst;
    for (const AndereRekening &r : RekeningschemaLijst(ander))
        lijst << r.Nummer;
    // Only accounts that do not yet exist in the open bookkeeping are listed.
    QCOMPARE(lijst, (QList<qint64>{4000, 4100})); // 1100 exists in both: not offered

    RekeningschemaOpties zonderBudget;
    zonderBudget.budget = false;
    // With the budget option off, 4100 is created without a budget link and the Budgetten table
    // stays empty.
    QVERIFY(RekeningschemaKopieren(ander, {4100}, zonderBudget));
    QCOMPARE(fx.aantal(u"Budgetten"_s), 0);
    // Default options bring budget 3 along with 4000. The opening balance of 9,00 comes through as
    // 0,00 for both accounts.
    QVERIFY(RekeningschemaKopieren(ander, {4000}, {}));
    QCOMPARE(rijen(fx, u"SELECT Nummer, BudgetKode, BudgetBedrag AS b_1, Kostensoort, Resultaatgroep, BTWKode, Beginbalans AS b_2 "
                       "FROM Grootboekrekeningen WHERE Nummer >= 4000 ORDER BY Nummer"_s),
             (QStringList{u"4000 3 500,00 5 2 1 0,00"_s, u"4100 0 0,00 5 2 1 0,00"_s}));
    QCOMPARE(rijen(fx, u"SELECT Nummer, Naam, Percentage01, Percentage04, COALESCE(Percentage05, 0) FROM Budgetten"_s),
             QStringList{u"3 Seizoen 25 25 0"_s});
    QVERIFY(fx.logboek().contains(u"Grootboekrekening 4000 Dochter 4000 aangelegd"_s));
    // Once both accounts exist, nothing is left to offer.
    QCOMPARE(RekeningschemaLijst(ander).size(), 0);
    QCOMPARE(meldingen.meldingen(), QStringList());
}

void TstKopieren::subtotalenEnResultaatgroepen()
{
    TestBoekhouding fx;
    kalender(fx);
    // Own subtotal with the same mask as one in the other file, own result group 3, and three
    // accounts that result-group copying adjusts.
    fx.voegToe(u"Subtotalen"_s, {{u"Masker"_s, u"1XXXXX"_s}, {u"Omschrijving"_s, u"Eigen"_s}});
    fx.voegToe(u"Resultaatgroepen"_s, {{u"Nummer"_s, 3}, {u"Naam"_s, u"Eigen"_s}});
    grootboek(fx, 1100, "B", {{u"Resultaatgroep"_s, 3}});
    grootboek(fx, 8000, "W");
    grootboek(fx, 9000, "W", {{u"Resultaatgroep"_s, 3}});
    MeldingScript meldingen;
    AndereBoekhouding a(fx.map());
    a.voegToe(u"Subtotalen"_s, {{u"Masker"_s, u"1XXXXX"_s}, {u"Omschrijving"_s, u"Dochter"_s}});
    a.voegToe(u"Subtotalen"_s, {{u"Masker"_s, u"0080XX"_s}, {u"Omschrijving"_s, u"Omzet"_s}});
    a.voegToe(u"Resultaatgroepen"_s, {{u"Nummer"_s, 2}, {u"Naam"_s, u"Omzet"_s}});
    a.voegToe(u"Resultaatgroepen"_s, {{u"Nummer"_s, 3}, {u"Naam"_s, u"Dochter"_s}});
    a.grootboek(1100);
    a.grootboek(8000, {{u"Resultaatgroep"_s, 2}});
    TStandAnd ander;
    QVERIFY(AndereBoekhoudingOpenen(ander, a.pad));
    Statussen s;
    QCOMPARE(SubtotalenKopieren(ander, &s), KopieerUitkomst::Gereed);
    QCOMPARE(s.teksten.last(), u"Kopiëren subtotalen is gereed"_s);
    // The mask 1XXXXX already exists, so the own description "Eigen" stays. 0080XX is added.
    QCOMPARE(rijen(fx, u"SELECT Masker, Omschrijving FROM Subtotalen ORDER BY Masker"_s),
             (QStringList{u"0080XX Omzet"_s, u"1XXXXX Eigen"_s}));
    QCOMPARE(ResultaatgroepenKopieren(ander, &s), KopieerUitkomst::Gereed);
    QCOMPARE(s.teksten.last(), u"Kopiëren resultaatgroepen is gereed"_s);
    // Result group 3 keeps its own name, and group 2 is added.
    QCOMPARE(rijen(fx, u"SELECT Nummer, Naam FROM Resultaatgroepen ORDER BY Nummer"_s), (QStringList{u"2 Omzet"_s, u"3 Eigen"_s}));
    // 1100's namesake has none: 0; 9000 has no namesake: kept.
    QCOMPARE(rijen(fx, u"SELECT Nummer, Resultaatgroep FROM Grootboekrekeningen ORDER BY Nummer"_s),
             (QStringList{u"1100 0"_s, u"8000 2"_s, u"9000 3"_s}));
    QCOMPARE(meldingen.meldingen(), QStringList());
}

// The register is replaced whole; groups without their ledger account and the
// assets in them are counted and left out.
void TstKopieren::afschrijvingsstaat()
{
    TestBoekhouding fx;
    kalender(fx);
    // Accounts 200, 210, 250, 4200 and 8300 exist here, and 300 does not. That decides which of
    // the other's groups can be copied.
    for (qint64 n : {200, 210, 250, 4200, 8300})
        grootboek(fx, n, n < 4000 ? "B" : "W");
    // Generic lambda, so the same group and item rows can be written to either fixture through its
    // voegToe.
    const auto groep = [](auto &doel, qint64 nummer) {
        doel.voegToe(u"AfschrijvingGroepen"_s, {{u"Afschrijvingsgroep"_s, nummer}, {u"Naam"_s, u"Groep %1"_s.arg(nummer)},
                                                {u"GrootboekAfschrijving"_s, 210}, {u"GrootboekKosten"_s, 4200},
                                                {u"GrootboekBoekwaarde"_s, 8300}, {u"Methode"_s, 1}, {u"PercentageBedrag"_s, 20.0}});
    };
    const auto item = [](auto &doel, qint64 groep, const QString &omschrijving) {
        doel.voegToe(u"AfschrijvingItems"_s, {{u"Afschrijvingsgroep"_s, groep}, {u"Omschrijving"_s, omschrijving},
                                              {u"Aanschafdatum"_s, QDate(2024, 3, 1)}, {u"Aanschafwaarde"_s, geld("1000,00")},
                                              {u"AfschrPer03"_s, geld("16,67")}});
    };
    // Own group 250 with an item: both must be gone after the copy, since the register is replaced
    // whole.
    groep(fx, 250);
    item(fx, 250, u"Eigen bus"_s);
    TabellenVernieuwen(); // as a freshly opened tab finds them
    MeldingScript meldingen;
    AndereBoekhouding a(fx.map());
    a.voegToe(u"AfschrijvingControle"_s, {{u"KodeVerwerking"_s, u"B"_s}, {u"Afronding"_s, geld("1,00")}, {u"Masker01"_s, u"02XXXX"_s},
                                          {u"Dagboeknummer"_s, 7}});
    // Group 200 has its ledger account here. Group 300 does not, so it and its item "Machine" are
    // left out and counted as two errors.
    groep(a, 200);
    groep(a, 300);
    item(a, 200, u"Auto"_s);
    item(a, 300, u"Machine"_s);
    TStandAnd ander;
    QVERIFY(AndereBoekhoudingOpenen(ander, a.pad));
    // Prints the messages if the copy does not end as Gereed.
    QVERIFY2(AfschrijvingsstaatKopieren(ander) == KopieerUitkomst::Gereed, qPrintable(meldingen.meldingen().join(u'|')));
    QCOMPARE(rijen(fx, u"SELECT Afschrijvingsgroep, Naam FROM AfschrijvingGroepen"_s), QStringList{u"200 Groep 200"_s});
    QCOMPARE(rijen(fx, u"SELECT Afschrijvingsgroep, Omschrijving, AfschrPer03 AS b_1 FROM AfschrijvingItems"_s),
             QStringList{u"200 Auto 16,67"_s});
    // The control row, with its mask and day book, comes through unchanged.
    QCOMPARE(rijen(fx, u"SELECT KodeVerwerking, Masker01, Dagboeknummer FROM AfschrijvingControle"_s), QStringList{u"B 02XXXX 7"_s});
    QCOMPARE(meldingen.meldingen(), QStringList{u"Er zijn 2 fout(en) opgetreden"_s});
    QVERIFY(fx.logboek().contains(u"Er zijn 2 fout(en) opgetreden"_s));
}

void TstKopieren::afschrijvingsstaatAndereKalender()
{
    TestBoekhouding fx;
    kalender(fx);
    fx.voegToe(u"AfschrijvingItems"_s, {{u"Afschrijvingsgroep"_s, 250}, {u"Omschrijving"_s, u"Eigen bus"_s}});
    MeldingScript meldingen;
    AndereBoekhouding a(fx.map());
    // One day off in the other file's end of year 63 makes the two calendars differ.
    a.v.voerUit(u"UPDATE Controlebestand SET Einddatum63 = '2021-12-30'"_s);
    TStandAnd ander;
    QVERIFY(AndereBoekhoudingOpenen(ander, a.pad));
    const QStringList voor = inhoud(fx);
    // The copy is refused as Ongeldig before anything is written, so the own item row stays and
    // the contents match.
    QCOMPARE(AfschrijvingsstaatKopieren(ander), KopieerUitkomst::Ongeldig);
    QCOMPARE(inhoud(fx), voor);
    QCOMPARE(meldingen.meldingen(), QStringList{u"Periodes zijn NIET gelijk !!"_s});
}

// Runs the test object without a GUI application. The .moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstKopieren)
#include "tst_kopieren.moc"
