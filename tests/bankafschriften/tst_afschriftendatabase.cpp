// The statement database: its layout and template, the version gate with its
// conversion, the queries the screens show, the line order per bank and the rules of
// the general account-number list.
#include "BankafschriftenOpzet.h"
#include "banking/BankafschriftenConversie.h"
#include "banking/BankafschriftenSchema.h"
#include "banking/DataBankafschriften.h"
#include "common/Meldingen.h"
#include "platform/db/BestandVervangen.h"
#include "platform/db/Fouten.h"

#include <QDir>
#include <QSqlQuery>
#include <QTest>
#include <optional>

namespace {

// Wraps the value explicitly as qlonglong, so the bound parameter is a 64-bit integer; account
// numbers such as 9999999990 lie above the 32-bit range.
QVariant n(qint64 w)
{
    return QVariant::fromValue<qlonglong>(w);
}

// Inserts one statement row with Afschriftnummer fixed at 1, Verwerkt 0 and AfschriftdatumVorig
// equal to its own date. Because (Rekeningnummer, Afschriftdatum) must be unique, a second call
// with the same pair throws. When iban is left out, a default-constructed QString is bound.
void afschrift(Verbinding &db, qint64 rekening, const QString &datum, int bankcode, Currency begin, Currency eind,
               const QString &iban = QString())
{
    db.voerUit(QStringLiteral("INSERT INTO Afschriften (Rekeningnummer, Afschriftdatum, Bankcode, Afschriftnummer, Beginsaldo, "
                              "Eindsaldo, AfschriftdatumVorig, Verwerkt, IBAN) VALUES (?, ?, ?, 1, ?, ?, ?, 0, ?)"),
               {n(rekening), datum, bankcode, begin.toVariant(), eind.toVariant(), datum, iban});
}

// Inserts one line of the statement identified by account and date; dc is "D" or "C", and the
// valuta date may differ from the statement date.
void regel(Verbinding &db, qint64 rekening, const QString &datum, int nummer, const char *dc, Currency bedrag,
           const QString &valutadatum)
{
    db.voerUit(QStringLiteral("INSERT INTO AfschriftenRegels (Rekeningnummer, Afschriftdatum, Regelnummer, DebetCredit, Bedrag, "
                              "Valutadatum) VALUES (?, ?, ?, ?, ?, ?)"),
               {n(rekening), datum, nummer, QString::fromLatin1(dc), bedrag.toVariant(), valutadatum});
}

// Parses a Dutch amount, with a dot for thousands and a comma for decimals, e.g. "3.236,28". The
// optional is dereferenced directly, so callers pass only literals that parse.
Currency eur(const char *t)
{
    return *Currency::parseDutch(QString::fromLatin1(t), true);
}

// A statement database of an older layout: version 3 without the marks and the named
// statements, version 2 also without the last page read of a statement, version 1 (and
// 0) also without the IBAN and SEPA columns.
void maakOudeVersie(const QString &bestand, int versie)
{
    // A unique connection name lets several old files be built in one test run without their
    // connections clashing.
    Verbinding v(UniekeVerbindingsnaam(QStringLiteral("oud")));
    v.open(bestand, true);
    // Starts from each table of the current layout and removes the columns that the requested
    // version lacks, so the old file differs from the current layout only in those columns.
    for (const TabelDef &t : BankafschriftenTabellen()) {
        TabelDef oud = t;
        // Beginmarkering and GenoemdeAfschriften go for every old version. LaatstePagina goes
        // below 3, and the IBAN/BIC/SCT_/SDD_Mandaat/Markeren columns go below 2. For example,
        // version 2 keeps IBAN but has no LaatstePagina.
        std::erase_if(oud.kolommen, [versie](const KolomDef &k) {
            return k.naam == u"Beginmarkering" || k.naam == u"GenoemdeAfschriften"
                || (versie < 3 && k.naam == u"LaatstePagina")
                || (versie < 2
                    && (k.naam.contains(QLatin1String("IBAN")) || k.naam == u"BIC" || k.naam.startsWith(QLatin1String("SCT_"))
                        || k.naam == u"SDD_Mandaat" || k.naam == u"Markeren"));
        });
        v.voerUit(MaakTabelSql(oud));
    }
    // Version 0 leaves Systeem empty; the gate must still treat such a file as old and convert it.
    if (versie > 0)
        v.voerUit(QStringLiteral("INSERT INTO Systeem VALUES (?)"), {versie});
    // Beginsaldo is stored raw as 32362800. The conversion check reads it back as 3.236,28, i.e.
    // 32362800 / 10000.
    v.voerUit(QStringLiteral("INSERT INTO Afschriften (Rekeningnummer, Afschriftdatum, Bankcode, Beginsaldo) "
                             "VALUES (123456789, '2011-05-23', 3, 32362800)"));
    // IBAN exists only from version 2, so it is filled only there; the check after conversion
    // expects it empty for versions 0 and 1.
    if (versie >= 2)
        v.voerUit(QStringLiteral("UPDATE Afschriften SET IBAN = 'NL91ABNA0123456789'"));
    // Only version 3 gets a LaatstePagina value, which the conversion must carry over.
    if (versie == 3)
        v.voerUit(QStringLiteral("UPDATE Afschriften SET LaatstePagina = '19321/2'"));
    // One row in each of the other two tables lets the conversion check show that every table's
    // data survives.
    v.voerUit(QStringLiteral("INSERT INTO AfschriftenRegels (Rekeningnummer, Afschriftdatum, Regelnummer, Bedrag, Omschrijving1) "
                             "VALUES (123456789, '2011-05-23', 1, 90000, 'KPN')"));
    // Forceren 1 must come through. Markeren is not set here and must read 0 after conversion.
    v.voerUit(QStringLiteral("INSERT INTO RekeningnummersAlgemeen (Rekeningnummer, Grootboekrekening, Forceren) "
                             "VALUES (417164300, 4000, 1)"));
}

// The files in a folder, without the lock files that connections leave beside a database.
QStringList bestandenIn(const QString &map)
{
    // Drops the .lck files from the listing, so the comparisons see only real database files.
    QStringList b = QDir(map).entryList(QDir::Files);
    b.removeIf([](const QString &naam) { return naam.endsWith(QLatin1String(".lck")); });
    return b;
}

} // namespace

// Each slot builds its own fixture or temporary folder, so no state carries over between cases.
class TstAfschriftenDatabase : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sjabloon();
    void versiePoort_data();
    void versiePoort();
    void conversieBehoudtOrigineel_data();
    void conversieBehoudtOrigineel();
    void rekeningoverzicht();
    void afschriftenlijst();
    void regelvolgorde_data();
    void regelvolgorde();
    void lijstregels_data();
    void lijstregels();
    void lijstNaInvoegen();
    void recordAanwezigGebonden();
    void afschriftVerwijderen();
};

void TstAfschriftenDatabase::sjabloon()
{
    BankafschriftenOpzet fx;
    // The fixture's copied template must already carry the current version number, 4.
    QCOMPARE(BankafschriftenVersie(fx.afschriftenBestand()), 4);
    // The columns from the eleventh on are the ones later versions added. Their order must match
    // what the conversion and the screens expect.
    QCOMPARE(fx.afschriften().kolommen(QStringLiteral("Afschriften")).mid(10),
             (QStringList{"Verwerkt", "IBAN", "LaatstePagina", "Beginmarkering", "GenoemdeAfschriften"}));
    QCOMPARE(fx.afschriften().kolommen(QStringLiteral("RekeningnummersAlgemeen")),
             (QStringList{"Rekeningnummer", "Omschrijving", "Grootboekrekening", "GrootboekNaam", "RekeningSoort", "Forceren",
                          "AutomatischAanmaken", "IBAN", "BIC", "Markeren"}));
    // One statement per account and date.
    afschrift(fx.afschriften(), 1, QStringLiteral("2024-01-01"), 3, {}, {});
    // A second statement with the same account and date must be refused with EDAOError, because
    // the pair is the key.
    QVERIFY_THROWS_EXCEPTION(EDAOError, afschrift(fx.afschriften(), 1, QStringLiteral("2024-01-01"), 3, {}, {}));
}

void TstAfschriftenDatabase::versiePoort_data()
{
    QTest::addColumn<int>("versie");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QStringList>("meldingen");
    // Per row: the version in the file, whether the gate lets the program open it, and the
    // messages shown.
    QTest::newRow("versie 4") << 4 << true << QStringList{};
    QTest::newRow("versie 3") << 3 << true << QStringList{};
    QTest::newRow("versie 2") << 2 << true << QStringList{};
    QTest::newRow("versie 1") << 1 << true << QStringList{};
    // Version 0 means the Systeem row is missing entirely.
    QTest::newRow("zonder Systeem-rij") << 0 << true << QStringList{};
    // A newer database than the program knows is refused with one message, and no conversion is
    // offered.
    QTest::newRow("versie 5") << 5 << false << QStringList{"Programma is te oud in verhouding tot de database"};
}

void TstAfschriftenDatabase::versiePoort()
{
    QFETCH(int, versie);
    QFETCH(bool, open);
    QFETCH(QStringList, meldingen);
    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("NorvekBankafschriften.mdb"));
    // Versions 4 and 5 start from the current layout; version 5 only has its number raised
    // afterwards.
    if (versie >= 4)
        MaakLegeBankafschriften(bestand);
    else
        maakOudeVersie(bestand, versie);
    if (versie == 5) {
        Verbinding v(QStringLiteral("v5"));
        v.open(bestand);
        v.voerUit(QStringLiteral("UPDATE Systeem SET VersienummerDatabase = 5"));
    }
    // Places the empty template beside the database. The closing check expects it to be the only
    // other file left after the gate has run.
    QFile::copy(TestBoekhouding::bouwmap() + QStringLiteral("Bestanden/NorvekBankafschriftenLeeg.mdb"),
                map.filePath(QStringLiteral("NorvekBankafschriftenLeeg.mdb")));
    MeldingScript script;
    int getoond = 0;
    // The callback counts how often the conversion is offered and runs it at once, without a
    // screen, so the gate's result includes the conversion's outcome.
    const bool uitkomst = BankafschriftenVersieControleren(bestand, [&getoond](BankafschriftenConversie &c) {
        ++getoond;
        return c.voerUit();
    });
    QCOMPARE(uitkomst, open);
    QCOMPARE(script.meldingen(), meldingen);
    // The conversion is offered exactly once for versions 0 to 3, and never for 4 or for the
    // refused 5.
    QCOMPARE(getoond, versie < 4 ? 1 : 0);
    if (open) {
        QCOMPARE(BankafschriftenVersie(bestand), 4);
        Verbinding v(QStringLiteral("na"));
        v.open(bestand);
        // The new file is filled by column name from the old one. Columns the old file lacked stay
        // NULL or take their default, while existing values come through unchanged.
        if (versie < 4) {
            // Copied by name: the new columns stand empty beside the old values.
            QCOMPARE(Currency::fromVariant(v.waarde(QStringLiteral("SELECT Beginsaldo FROM Afschriften"))), eur("3.236,28"));
            QCOMPARE(v.waarde(QStringLiteral("SELECT COALESCE(IBAN, '') FROM Afschriften")).toString(),
                     versie >= 2 ? QStringLiteral("NL91ABNA0123456789") : QString());
            QCOMPARE(v.waarde(QStringLiteral("SELECT COALESCE(LaatstePagina, '') FROM Afschriften")).toString(),
                     versie == 3 ? QStringLiteral("19321/2") : QString());
            QVERIFY(v.waarde(QStringLiteral("SELECT Beginmarkering FROM Afschriften")).isNull());
            QVERIFY(v.waarde(QStringLiteral("SELECT GenoemdeAfschriften FROM Afschriften")).isNull());
            QCOMPARE(v.waarde(QStringLiteral("SELECT Omschrijving1 FROM AfschriftenRegels")).toString(), QStringLiteral("KPN"));
            QCOMPARE(v.waarde(QStringLiteral("SELECT Forceren FROM RekeningnummersAlgemeen")).toInt(), 1);
            // Markeren was never set in the old row and reads 0 after conversion.
            QCOMPARE(v.waarde(QStringLiteral("SELECT Markeren FROM RekeningnummersAlgemeen")).toInt(), 0);
        }
    }
    // Nothing is left beside the database.
    QCOMPARE(bestandenIn(map.path()),
             (QStringList{"NorvekBankafschriften.mdb", "NorvekBankafschriftenLeeg.mdb"}));
}

void TstAfschriftenDatabase::conversieBehoudtOrigineel_data()
{
    QTest::addColumn<QString>("geval");
    QTest::addColumn<QStringList>("meldingen");
    // Each row: how the conversion is made to fail, and the exact messages in the order they are
    // shown.
    QTest::newRow("geen sjabloon") << "geen" << QStringList{"Bestand NorvekBankafschriftenLeeg.mdb niet aanwezig"};
    QTest::newRow("sjabloon van andere versie")
        << "versie" << QStringList{"NorvekBankafschriftenLeeg.mdb heeft niet het juiste formaat", "Openen bestanden mislukt",
                                   "Database niet geconverteerd"};
    QTest::newRow("tabel ontbreekt") << "tabel" << QStringList{"Conversie tabellen mislukt", "Database niet geconverteerd"};
    // A connection from another workstation keeps the file from being renamed.
    QTest::newRow("elders geopend") << "geopend" << QStringList{"Hernoemen bestand mislukt", "Database niet geconverteerd"};
}

void TstAfschriftenDatabase::conversieBehoudtOrigineel()
{
    QFETCH(QString, geval);
    QFETCH(QStringList, meldingen);
    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("NorvekBankafschriften.mdb"));
    maakOudeVersie(bestand, 1);
    // Dropping a table makes copying the tables fail partway, after the new file has been started.
    if (geval == u"tabel") {
        Verbinding v(QStringLiteral("zonder"));
        v.open(bestand);
        v.voerUit(QStringLiteral("DROP TABLE RekeningnummersAlgemeen"));
    }
    // A byte snapshot taken before the run; it is compared afterwards to prove the original was
    // never touched.
    const QByteArray voor = LeesBestand(bestand);
    QString sjabloon;
    // In the "geen" case sjabloon stays empty, so the conversion gets an empty template path and
    // must report the template as missing.
    if (geval != u"geen") {
        sjabloon = map.filePath(QStringLiteral("NorvekBankafschriftenLeeg.mdb"));
        MaakLegeBankafschriften(sjabloon);
        if (geval == u"versie") {
            Verbinding v(QStringLiteral("sjabloon"));
            v.open(sjabloon);
            // Marking the template as version 1 makes its format not match what the conversion
            // expects.
            v.voerUit(QStringLiteral("UPDATE Systeem SET VersienummerDatabase = 1"));
        }
    }
    // Another workstation's connection holds the shared lock while the run wants to replace the file.
    std::optional<Verbinding> elders;
    // The other connection stays open through the whole run and is closed only at reset, below.
    if (geval == u"geopend") {
        elders.emplace(QStringLiteral("elders"));
        elders->open(bestand);
    }
    MeldingScript script;
    BankafschriftenConversie conversie(bestand, sjabloon);
    QVERIFY(!conversie.voerUit());
    QVERIFY(!conversie.ConversieGelukt());
    QStringList getoond = script.meldingen();
    // In the "geopend" case the first message continues with the path and further text. Only that
    // prefix is compared, so whatever follows the path does not affect the test.
    if (geval == u"geopend" && !getoond.isEmpty() && getoond[0].startsWith(meldingen[0] + u' ' + bestand))
        getoond[0] = meldingen[0];
    QCOMPARE(getoond, meldingen);
    // Closes the other connection before the file is read back.
    elders.reset();
    // The old file was never moved or changed, and no copy is left.
    QCOMPARE(LeesBestand(bestand), voor);
    // The template is removed from the listing because the "geen" case has none. What must remain
    // is only the original database, with no half-made copy.
    QStringList over = bestandenIn(map.path());
    over.removeAll(QStringLiteral("NorvekBankafschriftenLeeg.mdb"));
    QCOMPARE(over, QStringList{"NorvekBankafschriften.mdb"});
}

void TstAfschriftenDatabase::rekeningoverzicht()
{
    BankafschriftenOpzet fx;
    // Day book 3 is linked to account 517852257, which gives the overview its calcDagboek and
    // calcDagboekNaam.
    fx.voegToe(QStringLiteral("Dagboeken"), {{"Nummer", 3}, {"Naam", "Bank ABN"}, {"Soort", 2}, {"Rekeningnummer", 517852257}});
    Verbinding &db = fx.afschriften();
    // Two statements fall in April and one in May; the period must take only the April ones.
    afschrift(db, 517852257, QStringLiteral("2013-04-03"), 3, {}, {}, QStringLiteral("NL01"));
    afschrift(db, 517852257, QStringLiteral("2013-04-10"), 3, {}, {}, QStringLiteral("NL01"));
    afschrift(db, 517852257, QStringLiteral("2013-05-10"), 3, {}, {}, QStringLiteral("NL01"));
    afschrift(db, 999999990, QStringLiteral("2013-04-05"), 2, {}, {});
    TDataBankafschriften &d = DataBankafschriften();
    Query &q = d.QueryBankrekeningenPeriode;

    // With FilterOpDagboeken on, only accounts that have a day book appear, so 999999990 is left
    // out.
    d.FilterOpDagboeken = true;
    d.BankrekeningenPeriodeOpenen(QDate(2013, 4, 1), QDate(2013, 4, 30));
    // One row per account: Begindatum and Einddatum are the first and last statement dates in the
    // period (the 3rd and the 10th). The May statement does not count.
    QCOMPARE(q.aantal(), 1);
    QCOMPARE(q.geheel(QStringLiteral("Rekeningnummer")), 517852257);
    QCOMPARE(q.datum(QStringLiteral("Begindatum")), QDate(2013, 4, 3));
    QCOMPARE(q.datum(QStringLiteral("Einddatum")), QDate(2013, 4, 10));
    QCOMPARE(q.geheel(QStringLiteral("calcDagboek")), 3);
    QCOMPARE(q.tekst(QStringLiteral("calcDagboekNaam")), QStringLiteral("Bank ABN"));
    QCOMPARE(q.tekst(QStringLiteral("calcBankcode")), QStringLiteral("ABN AMRO (Swift MT940)"));

    // All bookkeepings: the other account too, without a day book.
    d.FilterOpDagboeken = false;
    d.BankrekeningenPeriodeOpenen(QDate(2013, 4, 1), QDate(2013, 4, 30));
    // Without the filter both accounts appear, and the one without a day book is the last row.
    QCOMPARE(q.aantal(), 2);
    q.last();
    QCOMPARE(q.geheel(QStringLiteral("Rekeningnummer")), 999999990);
    QCOMPARE(q.tekst(QStringLiteral("calcDagboekNaam")), QString());
    // An account without a day book gives 0 and an empty name, not an error.
    QCOMPARE(q.geheel(QStringLiteral("calcDagboek")), 0);
    QCOMPARE(q.tekst(QStringLiteral("calcBankcode")), QStringLiteral("Rabobank (Swift MT940)"));
    // Bank code 31 has a name, while 11 gives an empty string.
    QCOMPARE(TDataBankafschriften::BankcodeNaam(31), QStringLiteral("ING (csv dd-mm-jjjj)"));
    QCOMPARE(TDataBankafschriften::BankcodeNaam(11), QString());
}

void TstAfschriftenDatabase::afschriftenlijst()
{
    BankafschriftenOpzet fx;
    Verbinding &db = fx.afschriften();
    // Equal balances without lines: hidden; with one line it shows.
    afschrift(db, 1, QStringLiteral("2013-04-01"), 3, eur("100,00"), eur("100,00"));
    afschrift(db, 1, QStringLiteral("2013-04-02"), 3, eur("100,00"), eur("100,00"));
    regel(db, 1, QStringLiteral("2013-04-02"), 1, "D", eur("5,00"), QStringLiteral("2013-04-02"));
    afschrift(db, 1, QStringLiteral("2013-04-03"), 3, eur("100,00"), eur("150,00"));
    regel(db, 1, QStringLiteral("2013-04-03"), 1, "C", eur("60,00"), QStringLiteral("2013-04-03"));
    regel(db, 1, QStringLiteral("2013-04-03"), 2, "D", eur("10,00"), QStringLiteral("2013-04-03"));
    TDataBankafschriften &d = DataBankafschriften();
    d.AfschriftenPeriodeOpenen(1, QDate(2013, 4, 1), QDate(2013, 4, 30));
    Query &q = d.QueryAfschriftenPeriode;
    QCOMPARE(q.aantal(), 2);
    QCOMPARE(q.datum(QStringLiteral("Afschriftdatum")), QDate(2013, 4, 2));
    q.last();
    // The totals add the lines per side: debit 10, credit 60. The change is 60 − 10 = 50, which
    // matches the balances 150 − 100.
    QCOMPARE(q.bedrag(QStringLiteral("TotaalDebet")), eur("10,00"));
    QCOMPARE(q.bedrag(QStringLiteral("TotaalCredit")), eur("60,00"));
    QCOMPARE(q.bedrag(QStringLiteral("calcMutatieSaldo")), eur("50,00"));
}

void TstAfschriftenDatabase::regelvolgorde_data()
{
    QTest::addColumn<int>("bankcode");
    QTest::addColumn<QList<int>>("volgorde");
    // Lines 1..5: C 20 on the 2nd, D 5 on the 2nd, D 50 on the 2nd, C 10 on the 2nd, D 1 on the 1st.
    QTest::newRow("ING") << 1 << QList<int>{5, 3, 2, 1, 4};
    // Rabobank and ING csv keep the line-number order.
    QTest::newRow("Rabobank") << 2 << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("ABN AMRO") << 3 << QList<int>{5, 3, 2, 1, 4};
    // C&E expects: valuta date first, then the signed amount ascending (−50, −5, +10, +20).
    QTest::newRow("C&E") << 5 << QList<int>{5, 3, 2, 4, 1};
    QTest::newRow("ING csv") << 31 << QList<int>{1, 2, 3, 4, 5};
}

void TstAfschriftenDatabase::regelvolgorde()
{
    QFETCH(int, bankcode);
    QFETCH(QList<int>, volgorde);
    BankafschriftenOpzet fx;
    Verbinding &db = fx.afschriften();
    const QString d = QStringLiteral("2013-04-02");
    afschrift(db, 1, d, bankcode, {}, {});
    regel(db, 1, d, 1, "C", eur("20,00"), QStringLiteral("2013-04-02"));
    regel(db, 1, d, 2, "D", eur("5,00"), QStringLiteral("2013-04-02"));
    regel(db, 1, d, 3, "D", eur("50,00"), QStringLiteral("2013-04-02"));
    regel(db, 1, d, 4, "C", eur("10,00"), QStringLiteral("2013-04-02"));
    regel(db, 1, d, 5, "D", eur("1,00"), QStringLiteral("2013-04-01"));
    // The bank code passed here picks the sort order of the lines.
    DataBankafschriften().AfschriftenRegelsPeriodeOpenen(1, QDate(2013, 4, 2), bankcode);
    Query &q = DataBankafschriften().QueryAfschriftenRegelsPeriode;
    QList<int> uit;
    for (q.first(); !q.eof(); q.next()) {
        uit << int(q.geheel(QStringLiteral("Regelnummer")));
        const bool debet = q.tekst(QStringLiteral("DebetCredit")) == u"D";
        // For each line exactly one of calcDebet and calcCredit is filled, chosen by DebetCredit,
        // and it equals Bedrag.
        QCOMPARE(q.isNull(QStringLiteral("calcDebet")), !debet);
        QCOMPARE(q.isNull(QStringLiteral("calcCredit")), debet);
        QCOMPARE(q.bedrag(debet ? QStringLiteral("calcDebet") : QStringLiteral("calcCredit")), q.bedrag(QStringLiteral("Bedrag")));
    }
    QCOMPARE(uit, volgorde);
}

void TstAfschriftenDatabase::lijstregels_data()
{
    QTest::addColumn<QString>("rekening");
    QTest::addColumn<QString>("iban");
    QTest::addColumn<QString>("bic");
    QTest::addColumn<QString>("grootboek");
    QTest::addColumn<QString>("melding");
    QTest::newRow("goed, zonder IBAN en BIC") << "417164300" << "" << "" << "4000" << "";
    // Zero is refused with its own message, before any elfproef.
    QTest::newRow("nul") << "0" << "" << "" << "4000" << "Rekeningnummer mag niet nul zijn; ";
    // Above the 32-bit range the number is tested, not taken for zero.
    QTest::newRow("tien cijfers boven 32 bits") << "9999999990" << "" << "" << "4000"
                                                << "Rekeningnummer voldoet niet aan elfproef; ";
    // 4294967307 is 2^32 + 11, so a 32-bit truncation would leave 11. Its elfproef sum is
    // 4·10+2·9+9·8+4·7+9·6+6·5+7·4+3·3+0·2+7·1 = 286 = 26·11, so it must be accepted.
    QTest::newRow("tien cijfers goed") << "4294967307" << "" << "" << "4000" << "";
    // All faults go into a single message, in a fixed order, each ending in "; ". For 123456780
    // the weighted sum is 156, which leaves 2 modulo 11.
    QTest::newRow("drie fouten") << "123456780" << "NL00ABNA0417164300" << "ABN" << "0"
                                 << "Rekeningnummer voldoet niet aan elfproef; IBAN is ongeldig; BIC is ongeldig; "
                                    "Grootboekrekening mag niet nul zijn; ";
    // 123456789 (weighted sum 165 = 15·11) passes the elfproef but was inserted beforehand, so it
    // is a duplicate.
    QTest::newRow("reeds aanwezig") << "123456789" << "" << "" << "4000" << "Record reeds aanwezig; ";
}

void TstAfschriftenDatabase::lijstregels()
{
    QFETCH(QString, rekening);
    QFETCH(QString, iban);
    QFETCH(QString, bic);
    QFETCH(QString, grootboek);
    QFETCH(QString, melding);
    BankafschriftenOpzet fx;
    fx.afschriften().voerUit(QStringLiteral("INSERT INTO RekeningnummersAlgemeen (Rekeningnummer, Grootboekrekening) "
                                            "VALUES (123456789, 8000)"));
    TDataBankafschriften &d = DataBankafschriften();
    d.RekeningnummersAlgemeenOpenen();
    Tabel &t = d.QueryRekeningnummersAlgemeen;
    MeldingScript script;
    t.append();
    // A newly appended row starts with RekeningSoort "W" and with all three flags off.
    QCOMPARE(t.tekst(QStringLiteral("RekeningSoort")), QStringLiteral("W"));
    QVERIFY(!t.jaNee(QStringLiteral("Forceren")) && !t.jaNee(QStringLiteral("AutomatischAanmaken"))
            && !t.jaNee(QStringLiteral("Markeren")));
    t.zetTekst(QStringLiteral("Rekeningnummer"), rekening);
    t.zetTekst(QStringLiteral("IBAN"), iban);
    t.zetTekst(QStringLiteral("BIC"), bic);
    t.zetTekst(QStringLiteral("Grootboekrekening"), grootboek);
    // post succeeds only when no message arises. On failure it shows one combined message and
    // leaves the row in edit mode, so the user can correct it.
    QCOMPARE(t.post(), melding.isEmpty());
    QCOMPARE(script.meldingen(), melding.isEmpty() ? QStringList{} : QStringList{melding});
    QCOMPARE(t.isBewerkend(), !melding.isEmpty());
}

void TstAfschriftenDatabase::lijstNaInvoegen()
{
    BankafschriftenOpzet fx;
    // Two rows, of which only 123456789 is marked.
    for (qint64 r : {123456789LL, 987654330LL})
        fx.afschriften().voerUit(QStringLiteral("INSERT INTO RekeningnummersAlgemeen (Rekeningnummer, Grootboekrekening, "
                                                "Markeren) VALUES (?, 8000, ?)"),
                                 {n(r), r == 123456789 ? 1 : 0});
    TDataBankafschriften &d = DataBankafschriften();
    d.RekeningnummersAlgemeenOpenen();
    Tabel &t = d.QueryRekeningnummersAlgemeen;
    // The cursor stands on the first row before append, so it can be seen to move to the new row
    // afterwards.
    t.first();
    t.append();
    t.zet(QStringLiteral("Rekeningnummer"), n(417164300));
    t.zet(QStringLiteral("Grootboekrekening"), 4000);
    QVERIFY(t.post());
    // In number order, on the new row.
    QCOMPARE(t.rij(), 1);
    QCOMPARE(t.geheel(QStringLiteral("Rekeningnummer")), 417164300);
    // Markeren is true only for a marked row. An unmarked account and an unknown number (0) both
    // give false.
    QVERIFY(d.Markeren(123456789));
    QVERIFY(!d.Markeren(417164300));
    QVERIFY(!d.Markeren(0));
}

void TstAfschriftenDatabase::recordAanwezigGebonden()
{
    BankafschriftenOpzet fx;
    TDataBankafschriften &d = DataBankafschriften();
    fx.afschriften().voerUit(QStringLiteral("INSERT INTO RekeningnummersAlgemeen (Rekeningnummer, Omschrijving) "
                                            "VALUES (1, 'O''Brien')"));
    // The value is bound as a parameter: a value with a quote is found exactly. A string with SQL
    // in it matches nothing, because it is compared as plain text.
    QVERIFY(d.RecordAanwezig(QStringLiteral("RekeningnummersAlgemeen"), QStringLiteral("Omschrijving"), QStringLiteral("O'Brien")));
    QVERIFY(!d.RecordAanwezig(QStringLiteral("RekeningnummersAlgemeen"), QStringLiteral("Omschrijving"),
                              QStringLiteral("x' OR '1'='1")));
    // Both an unknown table and a column name that is an expression throw EDAOError.
    QVERIFY_THROWS_EXCEPTION(EDAOError, d.RecordAanwezig(QStringLiteral("Logboek"), QStringLiteral("Tekst"), 1));
    QVERIFY_THROWS_EXCEPTION(EDAOError,
                             d.RecordAanwezig(QStringLiteral("RekeningnummersAlgemeen"), QStringLiteral("1=1 OR x"), 1));
}

void TstAfschriftenDatabase::afschriftVerwijderen()
{
    BankafschriftenOpzet fx;
    Verbinding &db = fx.afschriften();
    afschrift(db, 1, QStringLiteral("2013-04-01"), 3, {}, {});
    afschrift(db, 1, QStringLiteral("2013-04-02"), 3, {}, {});
    regel(db, 1, QStringLiteral("2013-04-01"), 1, "D", eur("1,00"), QStringLiteral("2013-04-01"));
    regel(db, 1, QStringLiteral("2013-04-02"), 1, "D", eur("1,00"), QStringLiteral("2013-04-02"));
    // Deleting the 1st-April statement removes its line as well, while the 2nd-April statement and
    // its line stay.
    DataBankafschriften().AfschriftVerwijderen(1, QDate(2013, 4, 1));
    QCOMPARE(fx.aantalAfschriften(), 1);
    QCOMPARE(fx.aantalRegels(), 1);
    QCOMPARE(fx.afschriftWaarde(QStringLiteral("SELECT Afschriftdatum FROM AfschriftenRegels")).toString(),
             QStringLiteral("2013-04-02"));
}

// Creates the application object and runs the private slots as test functions in declaration
// order; each _data slot feeds its test.
QTEST_MAIN(TstAfschriftenDatabase)
#include "tst_afschriftendatabase.moc"
