// SEPA batches: parameters, numbering, the invoice selection, the row rules and
// totals, the mandate moves, set-off, sorting, and the take-over into journal entry.

#include "SepaOpzet.h"
#include "banking/ClieOpBatch.h"
#include "banking/ClieOpInlezen.h"
#include "common/Meldingen.h"
#include "common/Voortgang.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "journal/JournaalBatch.h"
#include "platform/codec/Windows1252.h"
#include "support/Bestanden.h"

#include <QDir>

// Tests ClieOpBatch, which keeps one payment (B) or collection (I) batch in the ClieOp table. Each
// batch has a header row with Nummer 0 and one row per invoice with Nummer above 0. BestandOpenen
// checks the parameters, draws or reuses a batch number and writes the header. Rows come through
// the QueryClieOpRegel table, filled by FactuurInvullen or by FacturenSelecteren, and are checked
// on post. Storing a collection row moves the debtor's mandate from First to Recurrent, and
// deleting it moves the mandate back. Several tests open a second connection to the same file to
// show that stores, deletes and sorting act on the file as it now stands. The last tests take a
// stored batch over into a journal batch with ClieOpBatchInlezen.
class TstSepaBatch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parameters_data();
    void parameters();
    void nummering();
    void heropenen();
    void selectieBetalingen();
    void selectieIncasso();
    void selectieStoptBijWeigering();
    void regelregels_data();
    void regelregels();
    void totalen();
    void factuurInvullen();
    void eersteRegelVerwijderen();
    void regelDoorEenAndereWerkplekVerwijderd();
    void tweeWerkplekkenEenDebiteur_data();
    void tweeWerkplekkenEenDebiteur();
    void regelNaSorterenOpEenAndereWerkplek_data();
    void regelNaSorterenOpEenAndereWerkplek();
    void verrekenen_data();
    void verrekenen();
    void sorteren();
    void verwijderenBatch();
    void inlezen_data();
    void inlezen();
    void inlezenAlleenBestand();
};

namespace {

// Working-day rules and default processing dates count from this date.
const QDate Vandaag(2024, 3, 1); // a Friday

// Currency stores ten-thousandths, so cent(1250) is 12,50 and shows as raw 125000 in the table.
Currency cent(qint64 c)
{
    return Currency::fromCents(c);
}

// Builds parameters with the description Maart and the same date for first and periodic
// processing. An empty verwerking leaves that date for BestandOpenen to work out.
ClieOpParameters par(const QString &soort, int dagboek, const QDate &inlever, const QDate &verwerking = {})
{
    ClieOpParameters p;
    p.Dagboek = dagboek;
    p.Soort = soort;
    p.VasteOmschrijving = QStringLiteral("Maart");
    p.Inleverdatum = inlever;
    p.EersteVerwerkingsdatum = verwerking;
    p.PeriodiekeVerwerkingsdatum = verwerking;
    return p;
}

// Pins today to Vandaag and now to noon that day, so default dates and the timestamp in file names
// are fixed (20240301120000).
std::unique_ptr<ClieOpBatch> batch(SepaOpzet &o)
{
    auto b = std::make_unique<ClieOpBatch>(o.fx.db());
    b->vandaag = [] { return Vandaag; };
    b->nu = [] { return QDateTime(Vandaag, QTime(12, 0)); };
    return b;
}

// A row as the grid makes it: relation and invoice typed, the invoice column left.
bool regelToevoegen(ClieOpBatch &b, qint64 nummer, qint64 factuur)
{
    Tabel &t = b.QueryClieOpRegel();
    t.append();
    t.zet(QStringLiteral("Nummer"), nummer);
    t.zet(QStringLiteral("Factuur"), factuur);
    // FactuurInvullen fills the amount, IBAN, mandate and date from the invoice before post checks
    // the row.
    b.FactuurInvullen();
    return t.post();
}

// Joins one expression over ClieOp rows in sequence order with "|". The default condition leaves
// out the header, which has Nummer 0.
QString kolom(SepaOpzet &o, const QString &veld, const QString &waar = QStringLiteral("Nummer > 0"))
{
    return o.waarde(QStringLiteral("SELECT group_concat(v, '|') FROM (SELECT %1 AS v FROM ClieOp WHERE %2 ORDER BY Volgnummer, rowid)")
                        .arg(veld, waar))
        .toString();
}

// Gives a mandate as Status/DatumFirst/DatumLaatsteRecurrent with null dates empty, for example
// 1/2024-03-06/.
QString mandaat(SepaOpzet &o, qint64 debiteur, int volgnummer = 1)
{
    return o.waarde(QStringLiteral("SELECT Status || '/' || ifnull(DatumFirst, '') || '/' || ifnull(DatumLaatsteRecurrent, '') "
                                   "FROM DebiteurenMandaten WHERE Debiteurennummer = ? AND Volgnummer = ?"),
                    {debiteur, volgnummer})
        .toString();
}

// Records whether the main window was kept on the tab while a run reported progress.
struct BezigVoortgang : Voortgang {
    int meldingen = 0;
    int bezig = 0;
    void toonStatus(const QString &) override
    {
        ++meldingen;
        // The busy flag is counted at each message; a run that keeps the main window busy
        // throughout gives equal counts.
        bezig += Hoofdscherm().VerwerkingBezig ? 1 : 0;
    }
};

} // namespace

void TstSepaBatch::parameters_data()
{
    QTest::addColumn<QString>("soort");
    QTest::addColumn<int>("dagboek");
    QTest::addColumn<QDate>("inlever");
    QTest::addColumn<QDate>("verwerking");
    QTest::addColumn<QString>("fout");        // empty: accepted
    QTest::addColumn<QDate>("eerste");        // the processing date the batch got
    const QDate ma(2024, 3, 4);
    // A Saturday submission date in the future is refused. One in the past is accepted and becomes
    // the processing date.
    QTest::newRow("zaterdag in de toekomst") << "B" << 2 << QDate(2024, 3, 9) << QDate() << "Inleverdatum is geen werkdag; " << QDate();
    QTest::newRow("zaterdag in het verleden") << "B" << 2 << QDate(2024, 2, 24) << QDate() << "" << QDate(2024, 2, 24);
    QTest::newRow("vandaag") << "B" << 2 << Vandaag << QDate() << "" << Vandaag;
    // For payments, a processing date before the submission date is raised to it, and a later one
    // is kept.
    QTest::newRow("betalingen: verwerking voor inlever") << "B" << 2 << ma << QDate(2024, 3, 1) << "" << ma;
    QTest::newRow("betalingen: verwerking later") << "B" << 2 << ma << QDate(2024, 3, 8) << "" << QDate(2024, 3, 8);
    // For collections, an empty processing date becomes the submission date plus 2 working days:
    // Monday 4 March plus 2 is Wednesday 6 March.
    QTest::newRow("incasso: leeg wordt +2 werkdagen") << "I" << 2 << ma << QDate() << "" << QDate(2024, 3, 6);
    // 5 March is only 1 working day after the submission date, so it is refused.
    QTest::newRow("incasso: 1 werkdag te vroeg")
        << "I" << 2 << ma << QDate(2024, 3, 5) << "Verwerkingsdatum ligt voor inleverdatum plus 2 werkdagen; " << QDate();
    // Friday 8 March plus 2 working days skips the weekend and lands on Tuesday 12 March, which is
    // accepted.
    QTest::newRow("incasso: vrijdag +2 is dinsdag") << "I" << 2 << QDate(2024, 3, 8) << QDate(2024, 3, 12) << "" << QDate(2024, 3, 12);
    // Without a submission date, both dates are reported missing.
    QTest::newRow("geen inleverdatum") << "B" << 2 << QDate() << QDate() << "Inleverdatum ontbreekt; Verwerkingsdatum ontbreekt; "
                                       << QDate();
    // Day book 1 has no valid IBAN and is not a bank day book; both faults are listed.
    QTest::newRow("kasboek") << "B" << 1 << ma << QDate() << "IBAN dagboek niet correct; Dagboek is geen bankdagboek; " << QDate();
    QTest::newRow("onbekend dagboek") << "B" << 9 << ma << QDate() << "Dagboek niet aanwezig; " << QDate();
}

void TstSepaBatch::parameters()
{
    QFETCH(QString, soort);
    QFETCH(int, dagboek);
    QFETCH(QDate, inlever);
    QFETCH(QDate, verwerking);
    QFETCH(QString, fout);
    QFETCH(QDate, eerste);
    SepaOpzet o;
    MeldingScript meldingen;
    auto b = batch(o);
    const bool geopend = b->BestandOpenen(par(soort, dagboek, inlever, verwerking));
    // Opening succeeds exactly when no fault is expected, and only then is the batch open.
    QCOMPARE(geopend, fout.isEmpty());
    QCOMPARE(b->isOpen(), geopend);
    if (!geopend) {
        // A refused opening gives one message, the prefix followed by all faults, and writes no
        // header.
        QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Parameters niet correct: ") + fout});
        QCOMPARE(o.fx.aantal(QStringLiteral("ClieOp")), 0);
        return;
    }
    QCOMPARE(meldingen.meldingen(), QStringList());
    // An accepted opening puts the resolved date into both processing dates, and the header stores
    // it as ISO text.
    QCOMPARE(b->parameters().EersteVerwerkingsdatum, eerste);
    QCOMPARE(b->parameters().PeriodiekeVerwerkingsdatum, eerste);
    QCOMPARE(o.waarde(QStringLiteral("SELECT Verwerkingsdatum1 FROM ClieOp WHERE Nummer = 0")).toString(), eerste.toString(Qt::ISODate));
}

void TstSepaBatch::nummering()
{
    SepaOpzet o;
    MeldingScript meldingen;
    // The creditor identifier is checked for collections only.
    o.fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET IncassantID = 'NL00ZZZ999999990000'"));
    auto inc = batch(o);
    // The collection batch is refused for the creditor ID, and the collection counter stays at 40,
    // so no number was drawn.
    QVERIFY(!inc->BestandOpenen(par(QStringLiteral("I"), 2, QDate(2024, 3, 4))));
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Parameters niet correct: Incassant-ID niet correct; ")});
    QCOMPARE(o.waarde(QStringLiteral("SELECT ClieopBatchnummerIncasso FROM Controlebestand")).toInt(), 40);

    // Two payment batches on different submission dates draw consecutive numbers 13 and 14. Each
    // header carries the day book's IBAN and BIC, transaction kind 2 and its submission date.
    auto eerste = batch(o);
    auto tweede = batch(o);
    QVERIFY(eerste->BestandOpenen(par(QStringLiteral("B"), 2, QDate(2024, 3, 4))));
    QVERIFY(tweede->BestandOpenen(par(QStringLiteral("B"), 2, QDate(2024, 3, 5))));
    QCOMPARE(eerste->Batchnummer(), 13);
    QCOMPARE(tweede->Batchnummer(), 14);
    QCOMPARE(kolom(o, QStringLiteral("IBAN || ' ' || BIC || ' ' || Transactiesoort || ' ' || AfwijkendeDatum"),
                   QStringLiteral("Nummer = 0")),
             QStringLiteral("NL39RABO0300065264 RABONL2U 2 2024-03-04|NL39RABO0300065264 RABONL2U 2 2024-03-05"));
    // An empty batch loses its header; its number goes back only while it is the last one drawn.
    eerste->ClieOpBatchSluiten();
    // Closing 13 while 14 is the last number drawn keeps the counter at 14. Closing 14 then takes
    // the counter back to 13, and both empty headers are gone.
    QCOMPARE(o.waarde(QStringLiteral("SELECT ClieopBatchnummerBetalingen FROM Controlebestand")).toInt(), 14);
    tweede->ClieOpBatchSluiten();
    QCOMPARE(o.waarde(QStringLiteral("SELECT ClieopBatchnummerBetalingen FROM Controlebestand")).toInt(), 13);
    QCOMPARE(o.fx.aantal(QStringLiteral("ClieOp")), 0);
    // The next payment batch draws 14 again, and the creditor-ID message is still the only one
    // raised.
    QVERIFY(eerste->BestandOpenen(par(QStringLiteral("B"), 2, QDate(2024, 3, 4))));
    QCOMPARE(eerste->Batchnummer(), 14);
    QCOMPARE(meldingen.meldingen().size(), 1);
}

void TstSepaBatch::heropenen()
{
    SepaOpzet o;
    MeldingScript meldingen;
    o.crediteur(2001, QStringLiteral("Meelfabriek Noord"), QStringLiteral("NL20INGB0001234567"));
    o.factuur(false, 2001, 4711, cent(1250), QStringLiteral("Meel"));
    auto b = batch(o);
    QVERIFY(b->BestandOpenen(par(QStringLiteral("B"), 2, QDate(2024, 3, 4), QDate(2024, 3, 7))));
    QVERIFY(regelToevoegen(*b, 2001, 4711));
    // Closing a batch that has rows keeps its header. The header's Volgnummer holds the row count
    // and its Bedrag the total, so one row of 12,50 gives "1 Maart 125000".
    b->ClieOpBatchSluiten();
    QCOMPARE(kolom(o, QStringLiteral("Volgnummer || ' ' || Omschrijving || ' ' || Bedrag || ' ' || Verwerkingsdatum2"),
                   QStringLiteral("Nummer = 0")),
             QStringLiteral("1 Maart 125000 2024-03-07"));
    // Opened again with another processing date: the same batch with its stored dates, no new number.
    QVERIFY(b->BestandOpenen(par(QStringLiteral("B"), 2, QDate(2024, 3, 4), QDate(2024, 3, 11))));
    // The batch keeps number 13 and its stored periodic date of 7 March over the new 11 March. The
    // counter is unchanged, and the file still holds one header and one row.
    QCOMPARE(b->Batchnummer(), 13);
    QCOMPARE(b->parameters().PeriodiekeVerwerkingsdatum, QDate(2024, 3, 7));
    QCOMPARE(b->BatchTotaal(), cent(1250));
    QCOMPARE(b->QueryClieOpRegel().aantal(), 1);
    QCOMPARE(o.waarde(QStringLiteral("SELECT ClieopBatchnummerBetalingen FROM Controlebestand")).toInt(), 13);
    QCOMPARE(o.fx.aantal(QStringLiteral("ClieOp")), 2);
    // Another kind on the same day book and date is another batch.
    auto i = batch(o);
    QVERIFY(i->BestandOpenen(par(QStringLiteral("I"), 2, QDate(2024, 3, 4))));
    // Collection numbers run on their own counter, so 40 is followed by 41.
    QCOMPARE(i->Batchnummer(), 41);
    QCOMPARE(meldingen.meldingen(), QStringList());
}

void TstSepaBatch::selectieBetalingen()
{
    SepaOpzet o;
    MeldingScript meldingen;
    // An IBAN with spaces around it is stored trimmed.
    o.crediteur(2001, QStringLiteral("Meelfabriek Noord"), QStringLiteral(" NL20INGB0001234567 "), QStringLiteral("INGBNL2A"));
    o.crediteur(2002, QStringLiteral("Automaat"), QStringLiteral("NL44RABO0123456789"), {}, 0, true);
    o.crediteur(2003, QStringLiteral("Zonder IBAN"), QString());
    // Creditor 2004 has a 30-day term. Invoice 4740 (15 January) is due by today and is taken;
    // invoice 4741 (15 February) is not.
    o.crediteur(2004, QStringLiteral("Met termijn"), QStringLiteral("NL36INGB0007654321"), {}, 30);
    o.crediteur(2005, QStringLiteral("Dubbel"), QStringLiteral("NL75ABNA0555555555"));
    // 10,129 is truncated to cents when taken, so raw 101290 becomes 101200.
    o.factuur(false, 2001, 4711, Currency::fromRaw(101290), QStringLiteral("Meel week 8")); // 10,129
    o.factuur(false, 2001, 4712, cent(500), {}, QDate(2024, 2, 1), true);                   // blocked
    o.factuur(false, 2001, 4713, cent(600), {}, QDate(2024, 3, 2));                          // after the date
    o.factuur(false, 2001, 4714, Currency::fromRaw(90));                                     // 0,009: not open
    o.factuur(false, 2001, 4715, cent(-1000));                                               // a credit
    o.factuur(false, 2002, 4720, cent(700));
    o.factuur(false, 2003, 4730, cent(800));
    o.factuur(false, 2004, 4740, cent(900), {}, QDate(2024, 1, 15));                         // due 14-02
    o.factuur(false, 2004, 4741, cent(950), {}, QDate(2024, 2, 15));                         // due 16-03
    o.factuur(false, 2005, 4740, cent(990));                                                 // number already on a row
    o.factuur(false, 2005, 4750, cent(1000), {}, QDate(2024, 2, 1));
    auto b = batch(o);
    QVERIFY(b->BestandOpenen(par(QStringLiteral("B"), 2, QDate(2024, 3, 4))));
    // Invoices dated up to today and numbered up to 4749 are selected. Only 4711 and 4740 pass all
    // the other rules.
    ClpSelectie s;
    s.FacturenTm = Vandaag;
    s.FactuurTot = 4749;
    BezigVoortgang voortgang;
    const ClpSelectieResultaat r = b->FacturenSelecteren(s, &voortgang);
    QCOMPARE(r.Toegevoegd, 2);
    // Progress was reported, and every report came while the main window was marked busy; the flag
    // is cleared again at the end.
    QVERIFY(voortgang.meldingen > 0);
    QCOMPARE(voortgang.bezig, voortgang.meldingen);
    QVERIFY(!r.Afgebroken);
    // The account number is the IBAN's last ten digits read as a number, so 0001234567 gives
    // 1234567. AfwijkendeDatum is the submission date, and Omschrijving comes from the invoice.
    QCOMPARE(kolom(o, QStringLiteral("Volgnummer || ' ' || Nummer || ' ' || Factuur || ' ' || Bedrag || ' ' || IBAN || ' ' || "
                                     "ifnull(BIC, '') || ' ' || Rekeningnummer || ' ' || AfwijkendeDatum || ' ' || ifnull(Omschrijving, '')")),
             QStringLiteral("1 2001 4711 101200 NL20INGB0001234567 INGBNL2A 1234567 2024-03-04 Meel week 8|"
                            "2 2004 4740 90000 NL36INGB0007654321  7654321 2024-03-04 "));
    // 10,12 + 9,00 = 19,12.
    QCOMPARE(b->BatchTotaal(), cent(1912));
    // A second selection adds only what is not there yet.
    s.FactuurTot = 99999999;
    // With the upper bound lifted, only invoice 4750 is new; 2005's invoice 4740 is still left
    // out.
    QCOMPARE(b->FacturenSelecteren(s).Toegevoegd, 1);
    QCOMPARE(kolom(o, QStringLiteral("Factuur")), QStringLiteral("4711|4740|4750"));
    QCOMPARE(b->BatchTotaal(), cent(2912));
    QCOMPARE(meldingen.meldingen(), QStringList());
    QVERIFY(!Hoofdscherm().VerwerkingBezig);
}

void TstSepaBatch::selectieIncasso()
{
    SepaOpzet o;
    MeldingScript meldingen;
    o.debiteur(1001, QStringLiteral("Jansen"), QStringLiteral("NL91ABNA0417164300"));
    o.debiteur(1002, QStringLiteral("De Vries"), QStringLiteral("NL44RABO0123456789"));
    // Debtor 1003 gets no row and is not listed as missing a mandate.
    o.debiteur(1003, QStringLiteral("Bank betaalt zelf"), QStringLiteral("NL36INGB0007654321"), {}, 2);
    o.debiteur(1004, QStringLiteral("Alleen laatste"), QStringLiteral("NL75ABNA0555555555"));
    o.mandaat(1001, 1, QStringLiteral("001001-01"), 0, 0);
    // Debtor 1004's only mandate has status 2, which counts as no usable mandate.
    o.mandaat(1004, 1, QStringLiteral("001004-01"), 2, 0, QDate(2020, 1, 15), true, QDate(2021, 1, 4));
    o.factuur(true, 1001, 5001, cent(1250));
    o.factuur(true, 1001, 5002, cent(2500));
    for (qint64 f : {5010, 5011, 5012})
        o.factuur(true, 1002, f, cent(100));
    o.factuur(true, 1003, 5020, cent(300));
    o.factuur(true, 1004, 5030, cent(400));
    auto b = batch(o);
    QVERIFY(b->BestandOpenen(par(QStringLiteral("I"), 2, QDate(2024, 3, 4), QDate(2024, 3, 7))));
    ClpSelectie s;
    s.FacturenTm = Vandaag;
    const ClpSelectieResultaat r = b->FacturenSelecteren(s);
    // Only debtor 1001's two invoices are added; 1002 has no mandate and 1004's mandate cannot be
    // used.
    QCOMPARE(r.Toegevoegd, 2);
    // Both rows carry state 1; the mandate moved from First to Recurrent with the first one.
    QCOMPARE(kolom(o, QStringLiteral("Factuur || ' ' || MandaatID || ' ' || MandaatStatus || ' ' || MandaatSoort || ' ' || "
                                     "AfwijkendeDatum")),
             QStringLiteral("5001 001001-01 1 0 2024-03-07|5002 001001-01 1 0 2024-03-07"));
    // After the second row, both DatumFirst and DatumLaatsteRecurrent are the processing date, 7
    // March.
    QCOMPARE(mandaat(o, 1001), QStringLiteral("1/2024-03-07/2024-03-07"));
    QCOMPARE(mandaat(o, 1004), QStringLiteral("2/2021-01-04/"));
    // Each debtor without a usable mandate once; the one that pays itself not at all.
    const QString pad = QDir(o.fx.map()).filePath(QStringLiteral("SEPA_SDD_Ontbrekende_Mandaten_20240301120000.txt"));
    // The list is named with the batch's fixed timestamp and holds one CRLF-ended line per debtor.
    QCOMPARE(r.OntbrekendBestand, pad);
    QCOMPARE(LeesBestand(pad), QByteArray("Debiteur 1002 De Vries\r\nDebiteur 1004 Alleen laatste\r\n"));
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Er zijn ontbrekende mandaten (2) zie ") + pad});
    // The same message is also written to the log.
    QVERIFY(o.fx.logboek().join(QString()).contains(meldingen.meldingen().first()));

    // A list that cannot be written says why, in Dutch.
    meldingen.wis();
    // A directory with the list's file name makes the next write fail.
    QVERIFY(QFile::remove(pad) && QDir(o.fx.map()).mkdir(QFileInfo(pad).fileName()));
    const ClpSelectieResultaat opnieuw = b->FacturenSelecteren(s);
    // A failed write returns no path, and the message gives the count and the reason instead.
    QCOMPARE(opnieuw.OntbrekendBestand, QString());
    QCOMPARE(meldingen.meldingen(),
             QStringList{QStringLiteral("Er zijn ontbrekende mandaten (2); de lijst is niet aangemaakt. Het bestand %1 kan niet "
                                        "geschreven worden: het is een map, geen bestand.")
                             .arg(pad)});
}

void TstSepaBatch::selectieStoptBijWeigering()
{
    SepaOpzet o;
    MeldingScript meldingen;
    o.crediteur(2001, QStringLiteral("Goed"), QStringLiteral("NL20INGB0001234567"));
    o.crediteur(2002, QStringLiteral("Fout IBAN"), QStringLiteral("NL00INGB0001234567"));
    o.crediteur(2003, QStringLiteral("Na de fout"), QStringLiteral("NL36INGB0007654321"));
    o.factuur(false, 2001, 1, cent(100));
    o.factuur(false, 2002, 2, cent(200));
    o.factuur(false, 2003, 3, cent(300));
    auto b = batch(o);
    QVERIFY(b->BestandOpenen(par(QStringLiteral("B"), 2, QDate(2024, 3, 4))));
    ClpSelectie s;
    s.FacturenTm = Vandaag;
    // Invoices are added in turn. 2001's row stores, then 2002's IBAN fails the check and stops
    // the run, so 2003's invoice is never tried.
    const ClpSelectieResultaat r = b->FacturenSelecteren(s);
    QVERIFY(r.Afgebroken);
    QCOMPARE(r.Toegevoegd, 1);
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("IBAN niet correct; ")});
    QCOMPARE(kolom(o, QStringLiteral("Factuur")), QStringLiteral("1"));
    QCOMPARE(b->QueryClieOpRegel().aantal(), 1);
    // The refused row is not left open for editing; the table and the total hold only the stored
    // row.
    QVERIFY(!b->QueryClieOpRegel().isBewerkend());
    QCOMPARE(b->BatchTotaal(), cent(100));
}

void TstSepaBatch::regelregels_data()
{
    QTest::addColumn<qint64>("nummer");
    QTest::addColumn<qint64>("factuur");
    QTest::addColumn<QString>("bedrag");
    QTest::addColumn<QString>("iban");
    QTest::addColumn<QString>("bic");
    QTest::addColumn<QString>("fout");
    const QString iban = QStringLiteral("NL20INGB0001234567");
    QTest::newRow("goed") << qint64(2001) << qint64(4711) << "100" << iban << "" << "";
    // 99,999 is truncated to 99,99, not rounded up.
    QTest::newRow("afgekapt op centen") << qint64(2001) << qint64(4711) << "99,999" << iban << "INGBNL2A" << "";
    // More than the invoice's open 100,00 is refused.
    QTest::newRow("meer dan het saldo") << qint64(2001) << qint64(4711) << "100,01" << iban << "" << "Bedrag niet correct; ";
    // 0,004 truncates to zero and is refused.
    QTest::newRow("nul") << qint64(2001) << qint64(4711) << "0,004" << iban << "" << "Bedrag niet correct; ";
    QTest::newRow("factuur van een ander") << qint64(2001) << qint64(4712) << "10" << iban << ""
                                           << "Factuur 4712 hoort bij andere crediteur; ";
    QTest::newRow("geen factuur") << qint64(2001) << qint64(9999) << "10" << iban << "" << "Factuur 9999 niet aanwezig; ";
    // An unknown creditor also fails the invoice-ownership rule, and the two faults are joined in
    // one message.
    QTest::newRow("onbekende crediteur") << qint64(2999) << qint64(4711) << "10" << iban << ""
                                         << "Crediteur niet aanwezig; Factuur 4711 hoort bij andere crediteur; ";
    // An IBAN of spaces alone counts as empty and is refused.
    QTest::newRow("IBAN leeg") << qint64(2001) << qint64(4711) << "10" << "  " << "" << "IBAN niet correct; ";
    QTest::newRow("IBAN fout") << qint64(2001) << qint64(4711) << "10" << "NL21INGB0001234567" << "" << "IBAN niet correct; ";
    QTest::newRow("BIC fout") << qint64(2001) << qint64(4711) << "10" << iban << "INGB" << "BIC niet correct; ";
}

void TstSepaBatch::regelregels()
{
    QFETCH(qint64, nummer);
    QFETCH(qint64, factuur);
    QFETCH(QString, bedrag);
    QFETCH(QString, iban);
    QFETCH(QString, bic);
    QFETCH(QString, fout);
    SepaOpzet o;
    MeldingScript meldingen;
    o.crediteur(2001, QStringLiteral("Meelfabriek Noord"), QStringLiteral("NL20INGB0001234567"));
    o.crediteur(2002, QStringLiteral("Molen"), QStringLiteral("NL36INGB0007654321"));
    o.factuur(false, 2001, 4711, cent(10000));
    o.factuur(false, 2002, 4712, cent(10000));
    auto b = batch(o);
    QVERIFY(b->BestandOpenen(par(QStringLiteral("B"), 2, QDate(2024, 3, 4))));
    Tabel &t = b->QueryClieOpRegel();
    t.append();
    t.zet(QStringLiteral("Nummer"), nummer);
    t.zet(QStringLiteral("Factuur"), factuur);
    // zetTekst parses Dutch text as the grid does.
    t.zetTekst(QStringLiteral("Bedrag"), bedrag);
    t.zet(QStringLiteral("IBAN"), iban);
    t.zet(QStringLiteral("BIC"), bic);
    QCOMPARE(t.post(), fout.isEmpty());
    if (!fout.isEmpty()) {
        QCOMPARE(meldingen.meldingen(), QStringList{fout});
        QCOMPARE(b->BatchTotaal(), Currency());
        // A refused row leaves only the header in ClieOp and the total at zero.
        QCOMPARE(o.fx.aantal(QStringLiteral("ClieOp")), 1);
        return;
    }
    // An accepted row stores the typed amount truncated to cents, and the total is that same
    // amount.
    const Currency verwacht = Currency::parseDutch(bedrag)->truncatedToCents();
    QCOMPARE(b->BatchTotaal(), verwacht);
    QCOMPARE(o.waarde(QStringLiteral("SELECT Bedrag FROM ClieOp WHERE Nummer > 0")).toLongLong(), verwacht.raw());
}

void TstSepaBatch::totalen()
{
    SepaOpzet o;
    MeldingScript meldingen;
    o.crediteur(2001, QStringLiteral("Meelfabriek Noord"), QStringLiteral("NL20INGB0001234567"));
    o.factuur(false, 2001, 1, cent(10000));
    o.factuur(false, 2001, 2, cent(5000));
    o.factuur(false, 2001, 3, cent(2500));
    auto b = batch(o);
    QVERIFY(b->BestandOpenen(par(QStringLiteral("B"), 2, QDate(2024, 3, 4))));
    for (qint64 f : {1, 2, 3})
        QVERIFY(regelToevoegen(*b, 2001, f));
    QCOMPARE(b->BatchTotaal(), cent(17500));
    // A stored row may be raised above its invoice; the total follows the change.
    Tabel &t = b->QueryClieOpRegel();
    QVERIFY(t.locate(QStringLiteral("Factuur"), 2));
    t.edit();
    // Raising invoice 2's row from 50,00 to 60,00 adds 10,00 to the total: 175,00 becomes 185,00.
    t.zetBedrag(QStringLiteral("Bedrag"), cent(6000));
    QVERIFY(t.post());
    QCOMPARE(b->BatchTotaal(), cent(18500));
    // Deleting a row takes its amount off and numbers the rows again.
    QVERIFY(t.locate(QStringLiteral("Factuur"), 1));
    // Removing invoice 1's 100,00 leaves 85,00, and the rows for invoices 2 and 3 become rows 1
    // and 2.
    QVERIFY(b->RegelVerwijderen());
    QCOMPARE(b->BatchTotaal(), cent(8500));
    QCOMPARE(kolom(o, QStringLiteral("Volgnummer || ':' || Factuur")), QStringLiteral("1:2|2:3"));
    QCOMPARE(t.aantal(), 2);
    // The remembered number 2 now belongs to invoice 3.
    QCOMPARE(t.geheel(QStringLiteral("Factuur")), 3);
    b->ClieOpBatchSluiten();
    // On close the header holds 2 rows and 8500 cents (raw 850000).
    QCOMPARE(kolom(o, QStringLiteral("Volgnummer || ' ' || Bedrag"), QStringLiteral("Nummer = 0")), QStringLiteral("2 850000"));
    QCOMPARE(meldingen.meldingen(), QStringList());
}

void TstSepaBatch::factuurInvullen()
{
    SepaOpzet o;
    MeldingScript meldingen;
    // The IBAN with spaces around it is filled in trimmed; mandate 1001-01 has status 0 and kind
    // 1.
    o.debiteur(1001, QStringLiteral("Jansen"), QStringLiteral(" NL91ABNA0417164300 "), QStringLiteral("ABNANL2A"), 0);
    o.debiteur(1002, QStringLiteral("De Vries"), QStringLiteral("NL44RABO0123456789"));
    o.debiteur(1003, QStringLiteral("Geen mandaat"), QStringLiteral("NL36INGB0007654321"));
    o.mandaat(1001, 1, QStringLiteral("001001-01"), 0, 1);
    o.mandaat(1002, 1, QStringLiteral("001002-01"), 1, 0, QDate(2020, 1, 15), true, QDate(2024, 3, 6));
    o.factuur(true, 1001, 5001, Currency::fromRaw(125090), QStringLiteral("Brood"));
    o.factuur(true, 1002, 5002, cent(-500));
    o.factuur(true, 1003, 5003, cent(300));
    auto b = batch(o);
    QVERIFY(b->BestandOpenen(par(QStringLiteral("I"), 2, QDate(2024, 3, 4), QDate(2024, 3, 6))));
    Tabel &t = b->QueryClieOpRegel();

    // First use of a mandate: the row carries its state 0, the mandate moves when the row is stored.
    t.append();
    t.zet(QStringLiteral("Nummer"), 1001);
    t.zet(QStringLiteral("Factuur"), 5001);
    b->FactuurInvullen();
    // 12,509 is filled in as 12,50.
    QCOMPARE(t.bedrag(QStringLiteral("Bedrag")), cent(1250));
    QCOMPARE(t.tekst(QStringLiteral("Omschrijving")), QStringLiteral("Brood"));
    QCOMPARE(t.tekst(QStringLiteral("IBAN")), QStringLiteral("NL91ABNA0417164300"));
    QCOMPARE(t.tekst(QStringLiteral("MandaatID")), QStringLiteral("001001-01"));
    QCOMPARE(t.geheel(QStringLiteral("MandaatStatus")), 0);
    QCOMPARE(t.geheel(QStringLiteral("MandaatSoort")), 1);
    // A First row takes the periodic processing date, 6 March.
    QCOMPARE(t.datum(QStringLiteral("AfwijkendeDatum")), QDate(2024, 3, 6));
    QCOMPARE(t.geheel(QStringLiteral("Rekeningnummer")), 417164300);
    // Filling alone changes nothing stored.
    QCOMPARE(mandaat(o, 1001), QStringLiteral("0//"));
    QVERIFY(t.post());
    // Post moves the mandate to status 1 with DatumFirst set to the row's date.
    QCOMPARE(mandaat(o, 1001), QStringLiteral("1/2024-03-06/"));

    // A recurrent mandate: the later of the periodic date and the first date plus a working day.
    t.append();
    t.zet(QStringLiteral("Nummer"), 1002);
    t.zet(QStringLiteral("Factuur"), 5002);
    b->FactuurInvullen();
    QCOMPARE(t.bedrag(QStringLiteral("Bedrag")), Currency()); // a credit invoice gives 0
    QCOMPARE(t.geheel(QStringLiteral("MandaatStatus")), 1);
    // DatumFirst 6 March plus 1 working day is 7 March, which is later than the periodic 6 March.
    QCOMPARE(t.datum(QStringLiteral("AfwijkendeDatum")), QDate(2024, 3, 7));
    t.cancel();
    // A row that is not stored leaves its mandate alone.
    QCOMPARE(mandaat(o, 1002), QStringLiteral("1/2024-03-06/"));

    // Without a mandate there is no date.
    t.append();
    t.zet(QStringLiteral("Nummer"), 1003);
    t.zet(QStringLiteral("Factuur"), 5003);
    b->FactuurInvullen();
    // Without a mandate the row has no ID and no date, yet it still stores without a message.
    QCOMPARE(t.tekst(QStringLiteral("MandaatID")), QString());
    QVERIFY(!t.datum(QStringLiteral("AfwijkendeDatum")).isValid());
    QVERIFY(t.post());
    QCOMPARE(meldingen.meldingen(), QStringList());
}

namespace {

// Debtors 1001 and 1002, each with a mandate still "First" and an invoice of 12,50, and a
// collection batch holding a row for each.
std::unique_ptr<ClieOpBatch> tweeEersteIncasso(SepaOpzet &o, const std::function<void()> &meer = {})
{
    o.debiteur(1001, QStringLiteral("Jansen"), QStringLiteral("NL91ABNA0417164300"));
    o.debiteur(1002, QStringLiteral("De Vries"), QStringLiteral("NL44RABO0123456789"));
    o.mandaat(1001, 1, QStringLiteral("001001-01"), 0, 0);
    o.mandaat(1002, 1, QStringLiteral("001002-01"), 0, 0);
    o.factuur(true, 1001, 5001, cent(1250));
    o.factuur(true, 1002, 5002, cent(1250));
    // Lets a caller add more data before the batch is opened.
    if (meer)
        meer();
    auto b = batch(o);
    // Returns null when opening or either row fails, so the caller's QVERIFY reports the failure.
    if (!b->BestandOpenen(par(QStringLiteral("I"), 2, QDate(2024, 3, 4), QDate(2024, 3, 6))) || !regelToevoegen(*b, 1001, 5001)
        || !regelToevoegen(*b, 1002, 5002))
        return nullptr;
    return b;
}

} // namespace

void TstSepaBatch::eersteRegelVerwijderen()
{
    SepaOpzet o;
    MeldingScript meldingen;
    auto b = tweeEersteIncasso(o);
    QVERIFY(b);
    // Storing 1001's first row moved its mandate to status 1.
    QCOMPARE(mandaat(o, 1001), QStringLiteral("1/2024-03-06/"));
    // Debtor 1002 was collected recurrently meanwhile.
    o.fx.db().voerUit(QStringLiteral("UPDATE DebiteurenMandaten SET DatumLaatsteRecurrent = '2024-04-05' WHERE Debiteurennummer = 1002"));
    Tabel &t = b->QueryClieOpRegel();
    QVERIFY(t.locate(QStringLiteral("Nummer"), 1001));
    // Deleting the only First row for 1001 takes its mandate back to status 0 and clears both
    // dates.
    QVERIFY(b->RegelVerwijderen());
    QCOMPARE(mandaat(o, 1001), QStringLiteral("0//"));
    QCOMPARE(meldingen.meldingen(), QStringList());
    QVERIFY(t.locate(QStringLiteral("Nummer"), 1002));
    // 1002's row is still deleted and its status and first date are reset. Its recurrent date
    // stays, and the user is warned.
    QVERIFY(b->RegelVerwijderen());
    QCOMPARE(meldingen.meldingen(),
             QStringList{QStringLiteral("Probleem: er wordt een first-incasso verwijderd, terwijl er ook een recurrent is ?!")});
    QCOMPARE(mandaat(o, 1002), QStringLiteral("0//2024-04-05"));
    // With both rows gone the total is zero.
    QCOMPARE(b->BatchTotaal(), Currency());
}

// The grid shows debtor 1001's first collection as row 1; another workstation deletes
// that row (its mandate is "First" again) and adds a first collection of invoice 5003
// for 1001 (the mandate moves on). Deleting the row shown deletes nothing: the user is
// told, the mandate the other's row uses stays, and the total is that of the rows there.
void TstSepaBatch::regelDoorEenAndereWerkplekVerwijderd()
{
    SepaOpzet o;
    MeldingScript meldingen;
    auto b = tweeEersteIncasso(o, [&o] { o.factuur(true, 1001, 5003, cent(300)); });
    QVERIFY(b);
    Tabel &t = b->QueryClieOpRegel();
    QVERIFY(t.locate(QStringLiteral("Nummer"), 1001));
    QCOMPARE(t.geheel(QStringLiteral("Factuur")), 5001);
    {
        // A second connection to the same file plays the other workstation and closes at the end
        // of this block.
        Verbinding tweede(QStringLiteral("ander"), Verbinding::Inhoud::Boekhouding);
        tweede.open(o.fx.bestand());
        tweede.voerUit(QStringLiteral("DELETE FROM ClieOp WHERE Factuur = 5001"));
        // The other workstation's row for invoice 5003 has sequence 3, raw amount 30000 and
        // mandate status 0.
        tweede.voerUit(QStringLiteral("INSERT INTO ClieOp (ClieOpSoort, ClieOpBatchnummer, Nummer, Volgnummer, Factuur, Bedrag, "
                                      "IBAN, MandaatID, MandaatSoort, MandaatStatus) VALUES ('I', ?, 1001, 3, 5003, 30000, "
                                      "'NL91ABNA0417164300', '001001-01', 0, 0)"),
                       {b->Batchnummer()});
    }
    // RegelVerwijderen returns true here even though nothing is deleted.
    QVERIFY(b->RegelVerwijderen());
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Regel 1 is intussen door een andere werkplek verwijderd.")});
    QCOMPARE(mandaat(o, 1001), QStringLiteral("1/2024-03-06/"));
    // The remaining rows are numbered 1 and 2. The total, read from the file, is 12,50 + 3,00 =
    // 15,50.
    QCOMPARE(kolom(o, QStringLiteral("Volgnummer || ':' || Factuur")), QStringLiteral("1:5002|2:5003"));
    QCOMPARE(b->BatchTotaal(), cent(1550));
}

void TstSepaBatch::tweeWerkplekkenEenDebiteur_data()
{
    QTest::addColumn<bool>("eersteVerwijderd"); // the first collection stored here is deleted before the other's row is stored
    QTest::addColumn<QString>("rijen");         // invoice, MandaatStatus and date of each row
    QTest::addColumn<QString>("mandaatNa");
    QTest::addColumn<int>("status"); // of the other's row, as its grid shows it once stored
    // With both rows typed as First, the row stored first keeps First on 6 March. The other
    // becomes recurrent on 7 March, and the mandate records both dates.
    QTest::newRow("beide als eerste incasso getypt")
        << false << QStringLiteral("5001:0:2024-03-06|5003:1:2024-03-07") << QStringLiteral("1/2024-03-06/2024-03-07") << 1;
    // With the first collection deleted, the other's row, typed as recurrent, stores as First on 6
    // March.
    QTest::newRow("de eerste incasso intussen verwijderd")
        << true << QStringLiteral("5003:0:2024-03-06") << QStringLiteral("1/2024-03-06/") << 0;
}

// Debtor 1001's mandate is still "First". Two workstations each add a row for 1001 to
// the same collection batch: each fills its row from an invoice, so each grid shows
// what the mandate was then, and then they store. The store decides under the write
// lock from the mandate as the file holds it: one first collection (FRST) and one
// recurrent, never two FRST; and a row typed as recurrent becomes the first collection
// when the one before it was deleted meanwhile, so the bank never gets RCUR before FRST.
void TstSepaBatch::tweeWerkplekkenEenDebiteur()
{
    QFETCH(bool, eersteVerwijderd);
    QFETCH(QString, rijen);
    QFETCH(QString, mandaatNa);
    QFETCH(int, status);
    SepaOpzet o;
    MeldingScript meldingen;
    o.debiteur(1001, QStringLiteral("Jansen"), QStringLiteral("NL91ABNA0417164300"));
    o.mandaat(1001, 1, QStringLiteral("001001-01"), 0, 0);
    o.factuur(true, 1001, 5001, cent(1250));
    o.factuur(true, 1001, 5003, cent(300));
    const ClieOpParameters p = par(QStringLiteral("I"), 2, QDate(2024, 3, 4), QDate(2024, 3, 6));
    auto hier = batch(o);
    QVERIFY(hier->BestandOpenen(p));
    // A second connection and batch opened with the same parameters find the same batch number.
    Verbinding tweede(QStringLiteral("ander"), Verbinding::Inhoud::Boekhouding);
    tweede.open(o.fx.bestand());
    ClieOpBatch daar(tweede);
    daar.vandaag = [] { return Vandaag; };
    QVERIFY(daar.BestandOpenen(p));
    QCOMPARE(daar.Batchnummer(), hier->Batchnummer());
    // Fills a row for 1001 from an invoice without storing it, and returns the status the grid
    // then shows.
    const auto invullen = [](ClieOpBatch &b, qint64 factuur) {
        Tabel &t = b.QueryClieOpRegel();
        t.append();
        t.zet(QStringLiteral("Nummer"), 1001);
        t.zet(QStringLiteral("Factuur"), factuur);
        b.FactuurInvullen();
        return t.geheel(QStringLiteral("MandaatStatus"));
    };
    Tabel &t = daar.QueryClieOpRegel();
    if (eersteVerwijderd) {
        // Here stores 5001 first, so the other side fills 5003 as recurrent; here then deletes
        // 5001 before the other side stores.
        QVERIFY(regelToevoegen(*hier, 1001, 5001));
        QCOMPARE(invullen(daar, 5003), 1);
        QVERIFY(hier->QueryClieOpRegel().locate(QStringLiteral("Factuur"), 5001));
        QVERIFY(hier->RegelVerwijderen());
    } else {
        // Both sides fill while the mandate is still First, so both show 0, and here stores first.
        QCOMPARE(invullen(*hier, 5001), 0);
        QCOMPARE(invullen(daar, 5003), 0);
        QVERIFY(hier->QueryClieOpRegel().post());
    }
    // The other side's post takes its status and date from the mandate as the file holds it at
    // that moment.
    QVERIFY(t.post());
    QCOMPARE(kolom(o, QStringLiteral("Factuur || ':' || MandaatStatus || ':' || AfwijkendeDatum")), rijen);
    QCOMPARE(mandaat(o, 1001), mandaatNa);
    QCOMPARE(t.geheel(QStringLiteral("MandaatStatus")), status);
    QCOMPARE(meldingen.meldingen(), QStringList());
}

void TstSepaBatch::regelNaSorterenOpEenAndereWerkplek_data()
{
    QTest::addColumn<QString>("ander"); // what the other workstation does to the batch
    QTest::addColumn<QString>("wat");   // what the user then does to the row of creditor 2004
    QTest::addColumn<QString>("rijen"); // Volgnummer:creditor:amount afterwards
    QTest::addColumn<QStringList>("meldingen");
    const QString sorteren = QStringLiteral("sorteren");
    const QString verwijderen = QStringLiteral("verwijderen");
    const QStringList geen;
    // Sorting puts appel at row 1 and Appel at row 2, and the amount change of 0,50 reaches Appel
    // there.
    QTest::newRow("gesorteerd, wijzigen") << sorteren << QStringLiteral("wijzigen")
                                          << QStringLiteral("1:2002:1,00|2:2004:0,50|3:2003:1,00|4:2001:1,00") << geen;
    QTest::newRow("gesorteerd, verwijderen") << sorteren << verwijderen << QStringLiteral("1:2002:1,00|2:2003:1,00|3:2001:1,00")
                                             << geen;
    // With row 2 deleted the rows are renumbered, and Appel becomes row 3.
    QTest::newRow("regel ervoor verwijderd, wijzigen") << verwijderen << QStringLiteral("wijzigen")
                                                       << QStringLiteral("1:2001:1,00|2:2003:1,00|3:2004:0,50") << geen;
    QTest::newRow("regel ervoor verwijderd, verwijderen") << verwijderen << verwijderen << QStringLiteral("1:2001:1,00|2:2003:1,00")
                                                          << geen;
    // Appel's amount changed to 0,75 after the grid showed the row: the row is not
    // deleted, it shows as it now stands and the user is told.
    const QStringList gewijzigd{QStringLiteral("Regel 4 is intussen door een andere werkplek gewijzigd en is niet verwijderd. De "
                                               "gegevens worden getoond zoals ze nu zijn opgeslagen.")};
    // When the other side changed the amount, the delete is refused and the row is shown with
    // 0,75.
    QTest::newRow("bedrag gewijzigd, verwijderen")
        << QStringLiteral("bedrag") << verwijderen << QStringLiteral("1:2001:1,00|2:2002:1,00|3:2003:1,00|4:2004:0,75") << gewijzigd;
    QTest::newRow("gesorteerd en bedrag gewijzigd, verwijderen")
        << QStringLiteral("sorteren en bedrag") << verwijderen << QStringLiteral("1:2002:1,00|2:2004:0,75|3:2003:1,00|4:2001:1,00")
        << gewijzigd;
}

// A payment batch of creditors Zwart (2001), appel (2002), Muis (2003) and Appel (2004),
// rows 1..4; the user's grid shows Appel as row 4. Another workstation sorts the batch
// ("Sorteren op alfabet": Appel becomes row 2) or deletes row 2 (Appel becomes row 3).
// The user's change of Appel's amount and the user's delete of the row reach Appel's
// row under its new number, and nothing is told; deleted, the rows are numbered 1..n.
// Where the other changed Appel's amount, the delete leaves the row as it now stands.
void TstSepaBatch::regelNaSorterenOpEenAndereWerkplek()
{
    QFETCH(QString, ander);
    QFETCH(QString, wat);
    QFETCH(QString, rijen);
    QFETCH(QStringList, meldingen);
    SepaOpzet o;
    MeldingScript script;
    const QStringList namen{QStringLiteral("Zwart"), QStringLiteral("appel"), QStringLiteral("Muis"), QStringLiteral("Appel")};
    for (int i = 0; i < namen.size(); ++i) {
        o.crediteur(2001 + i, namen[i], QStringLiteral("NL20INGB0001234567"));
        o.factuur(false, 2001 + i, 2011 + i, cent(100));
    }
    const ClieOpParameters p = par(QStringLiteral("B"), 2, QDate(2024, 3, 4));
    auto b = batch(o);
    QVERIFY(b->BestandOpenen(p));
    for (int i = 0; i < namen.size(); ++i)
        QVERIFY(regelToevoegen(*b, 2001 + i, 2011 + i));
    Tabel &t = b->QueryClieOpRegel();
    // gaNaar counts from 0, so row 3 is the fourth row, creditor 2004.
    QVERIFY(t.gaNaar(3));
    QCOMPARE(t.geheel(QStringLiteral("Nummer")), 2004);
    {
        Verbinding tweede(QStringLiteral("ander"), Verbinding::Inhoud::Boekhouding);
        tweede.open(o.fx.bestand());
        ClieOpBatch daar(tweede);
        daar.vandaag = [] { return Vandaag; };
        QVERIFY(daar.BestandOpenen(p));
        if (ander.startsWith(u"sorteren"))
            daar.SorterenOpAlfabet();
        if (ander.endsWith(u"bedrag")) {
            Tabel &r = daar.QueryClieOpRegel();
            QVERIFY(r.locate(QStringLiteral("Nummer"), 2004));
            // The other side changes the amount through the grid model and stores it.
            QVERIFY(r.setData(r.index(r.rij(), r.veldIndex(QStringLiteral("Bedrag"))), QStringLiteral("0,75")));
            QVERIFY(r.post());
        } else if (ander == u"verwijderen") {
            QVERIFY(daar.QueryClieOpRegel().locate(QStringLiteral("Nummer"), 2002));
            QVERIFY(daar.RegelVerwijderen());
        }
    }
    // The grid still shows Appel as row 4.
    QCOMPARE(t.geheel(QStringLiteral("Volgnummer")), 4);
    if (wat == u"verwijderen") {
        // Delete returns true unless the row was changed meanwhile.
        QCOMPARE(b->RegelVerwijderen(), meldingen.isEmpty());
        if (!meldingen.isEmpty()) {
            QCOMPARE(t.geheel(QStringLiteral("Nummer")), 2004);
            QCOMPARE(t.bedrag(QStringLiteral("Bedrag")), cent(75));
            // After the refused delete the total is 3 × 1,00 + 0,75 = 3,75.
            QCOMPARE(b->BatchTotaal(), cent(375));
        }
    } else {
        QVERIFY(t.setData(t.index(t.rij(), t.veldIndex(QStringLiteral("Bedrag"))), QStringLiteral("0,50")));
        QVERIFY(t.post());
        QCOMPARE(t.geheel(QStringLiteral("Nummer")), 2004);
    }
    QCOMPARE(script.meldingen(), meldingen);
    // Bedrag is held in ten-thousandths, so it is divided by 10000 and shown with a decimal comma.
    QCOMPARE(kolom(o, QStringLiteral("Volgnummer || ':' || Nummer || ':' || replace(printf('%.2f', Bedrag / 10000.0), '.', ',')")),
             rijen);
}

void TstSepaBatch::verrekenen_data()
{
    QTest::addColumn<qint64>("regel");
    QTest::addColumn<qint64>("saldo");
    QTest::addColumn<qint64>("uitkomst"); // 0: refused
    // A 100,00 row set off against a 25,00 credit becomes 75,00.
    QTest::newRow("100 - 25") << qint64(10000) << qint64(-2500) << qint64(7500);
    // A set-off that would leave zero or less is refused.
    QTest::newRow("20 tegen 25") << qint64(2000) << qint64(-2500) << qint64(0);
    QTest::newRow("25 tegen 25") << qint64(2500) << qint64(-2500) << qint64(0);
    // A positive balance is no credit, so the set-off is refused.
    QTest::newRow("geen creditfactuur") << qint64(10000) << qint64(500) << qint64(0);
}

void TstSepaBatch::verrekenen()
{
    QFETCH(qint64, regel);
    QFETCH(qint64, saldo);
    QFETCH(qint64, uitkomst);
    SepaOpzet o;
    MeldingScript meldingen;
    o.crediteur(2001, QStringLiteral("Meelfabriek Noord"), QStringLiteral("NL20INGB0001234567"));
    o.factuur(false, 2001, 4711, cent(regel));
    auto b = batch(o);
    QVERIFY(b->BestandOpenen(par(QStringLiteral("B"), 2, QDate(2024, 3, 4))));
    QVERIFY(regelToevoegen(*b, 2001, 4711));
    // Verrekenen works on the current row and leaves it open for editing, so the new amount is
    // only stored by the post below.
    QCOMPARE(b->Verrekenen(cent(saldo)), uitkomst != 0);
    Tabel &t = b->QueryClieOpRegel();
    if (uitkomst == 0) {
        QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("De door u geselecteerde factuur kan niet verrekend worden !")});
        // A refusal gives a message, leaves the row out of editing and keeps its amount.
        QVERIFY(!t.isBewerkend());
        QCOMPARE(t.bedrag(QStringLiteral("Bedrag")), cent(regel));
        return;
    }
    QVERIFY(t.post());
    QCOMPARE(t.bedrag(QStringLiteral("Bedrag")), cent(uitkomst));
    QCOMPARE(b->BatchTotaal(), cent(uitkomst));
}

void TstSepaBatch::sorteren()
{
    SepaOpzet o;
    MeldingScript meldingen;
    o.crediteur(2001, QStringLiteral("Zwart"), QStringLiteral("NL20INGB0001234567"));
    o.crediteur(2002, QStringLiteral("appel"), QStringLiteral("NL36INGB0007654321"));
    o.crediteur(2003, QStringLiteral("Muis"), QStringLiteral("NL75ABNA0555555555"));
    o.crediteur(2004, QStringLiteral("Appel"), QStringLiteral("NL44RABO0123456789"));
    for (qint64 n : {2001, 2002, 2003, 2004})
        o.factuur(false, n, n + 10, cent(100));
    // A second invoice for 2001, with a lower number, is added last.
    o.factuur(false, 2001, 2000, cent(100));
    auto b = batch(o);
    QVERIFY(b->BestandOpenen(par(QStringLiteral("B"), 2, QDate(2024, 3, 4))));
    for (qint64 n : {2001, 2002, 2003, 2004})
        QVERIFY(regelToevoegen(*b, n, n + 10));
    QVERIFY(regelToevoegen(*b, 2001, 2000));
    b->SorterenOpAlfabet();
    // The batch stays open under number 13 after sorting.
    QVERIFY(b->isOpen());
    QCOMPARE(b->Batchnummer(), 13);
    // Rows are ordered by name ignoring case. Equal names (appel and Appel, and 2001's two rows)
    // keep their earlier row order rather than invoice order, and the rows are renumbered 1 to 5.
    QCOMPARE(kolom(o, QStringLiteral("Nummer || '/' || Factuur")), QStringLiteral("2002/2012|2004/2014|2003/2013|2001/2011|2001/2000"));
    QCOMPARE(kolom(o, QStringLiteral("Volgnummer")), QStringLiteral("1|2|3|4|5"));
    QCOMPARE(b->BatchTotaal(), cent(500));
    QVERIFY(!Hoofdscherm().VerwerkingBezig);
    QCOMPARE(meldingen.meldingen(), QStringList());
}

void TstSepaBatch::verwijderenBatch()
{
    SepaOpzet o;
    MeldingScript meldingen;
    o.crediteur(2001, QStringLiteral("Meelfabriek Noord"), QStringLiteral("NL20INGB0001234567"));
    o.factuur(false, 2001, 4711, cent(100));
    auto b = batch(o);
    QVERIFY(b->BestandOpenen(par(QStringLiteral("B"), 2, QDate(2024, 3, 4))));
    QVERIFY(regelToevoegen(*b, 2001, 4711));
    b->ClieOpBatchSluiten();
    // Removes every row of payment batch 13 of day book 2, header included. The counter is still
    // 13, and the log records day book and number.
    ClieOpBatchVerwijderen(o.fx.db(), QStringLiteral("B"), 13, 2);
    QCOMPARE(o.fx.aantal(QStringLiteral("ClieOp")), 0);
    QCOMPARE(o.waarde(QStringLiteral("SELECT ClieopBatchnummerBetalingen FROM Controlebestand")).toInt(), 13);
    QVERIFY(o.fx.logboek().contains(QStringLiteral("Verwijderen ClieOp-batch 2/13")));
}

void TstSepaBatch::inlezen_data()
{
    QTest::addColumn<bool>("afboeken");
    QTest::addColumn<qint64>("limiet");  // cents
    QTest::addColumn<qint64>("saldo");   // ten-thousandths
    QTest::addColumn<qint64>("afboeking");
    // Open 100,50 paid with 100,00 leaves 0,50, under the 1,00 limit, so it is written off (raw
    // 5000).
    QTest::newRow("0,50 onder 1,00") << true << qint64(100) << qint64(1005000) << qint64(5000);
    // A difference equal to the 0,50 limit is not written off.
    QTest::newRow("0,50 is de grens") << true << qint64(50) << qint64(1005000) << qint64(0);
    // A difference of 0,009 is not written off, even under the limit.
    QTest::newRow("0,009 nooit") << true << qint64(100) << qint64(1000090) << qint64(0);
    // 99,90 open and 100,00 paid: the 0,10 overpayment is written off as -1000.
    QTest::newRow("teveel betaald") << true << qint64(100) << qint64(999000) << qint64(-1000);
    // With write-off switched off, nothing is written off.
    QTest::newRow("afboeken uit") << false << qint64(100) << qint64(1005000) << qint64(0);
}

void TstSepaBatch::inlezen()
{
    QFETCH(bool, afboeken);
    QFETCH(qint64, limiet);
    QFETCH(qint64, saldo);
    QFETCH(qint64, afboeking);
    SepaOpzet o;
    MeldingScript meldingen;
    // The limit is stored in ten-thousandths, so cents are multiplied by 100.
    o.fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET ClieOpAfboekenVerschillen = ?, AfboekingsbedragCrediteuren = ?"),
                      {afboeken, limiet * 100});
    o.crediteur(2001, QStringLiteral("Meelfabriek Noord"), QStringLiteral("NL20INGB0001234567"));
    o.crediteur(2002, QStringLiteral("Molen"), QStringLiteral("NL36INGB0007654321"));
    o.factuur(false, 2001, 4711, Currency::fromRaw(saldo));
    o.factuur(false, 2002, 4711, cent(5000));   // the same number at another creditor
    o.factuur(false, 2002, 4712, cent(2000));
    const QDate d1(2024, 3, 4);
    const QDate d2(2024, 3, 11);
    // Stores one row of payment batch 13 with its date and batch segment.
    const auto rij = [&o](int volg, qint64 nummer, qint64 factuur, Currency bedrag, const QDate &datum, int segment) {
        o.fx.voegToe(QStringLiteral("ClieOp"),
                     {{"ClieOpSoort", "B"}, {"ClieOpBatchnummer", 13}, {"Nummer", nummer}, {"Volgnummer", volg}, {"Factuur", factuur},
                      {"Bedrag", QVariant::fromValue(bedrag)}, {"AfwijkendeDatum", datum}, {"IBAN", "NL20INGB0001234567"},
                      {"Rekeningnummer", 1234567}, {"Batchsegment", segment}, {"MandaatSoort", 0}, {"MandaatStatus", 0}});
    };
    // The header has sequence 3 and a ClieOpDatum already set, so the count of set dates checked
    // further on starts at 1.
    o.fx.voegToe(QStringLiteral("ClieOp"), {{"ClieOpSoort", "B"}, {"ClieOpBatchnummer", 13}, {"Nummer", 0}, {"Volgnummer", 3},
                                            {"Transactiesoort", 2}, {"ClieOpDatum", Vandaag}, {"AfwijkendeDatum", d1}});
    rij(1, 2001, 4711, cent(10000), d1, 1);
    rij(2, 2002, 4712, cent(2000), d2, 2);
    rij(3, 2999, 4799, cent(300), d1, 1); // unknown creditor: entry refuses the line

    JournaalOpzoekenBoekhouding opzoeken(o.fx.db());
    JournaalBatch batch(opzoeken, o.fx.db());
    batch.openen(2, 3, QDate(2024, 3, 31));
    batch.nieuweRegel();
    // The journal batch accepts reference date 15 March but not 1 April.
    QVERIFY(ClieOpReferentiedatumInPeriode(batch, QDate(2024, 3, 15)));
    QVERIFY(!ClieOpReferentiedatumInPeriode(batch, QDate(2024, 4, 1)));
    // An empty date reads every row of batch 13. Two are taken over, the row with the unknown
    // creditor is refused, and a message reports it.
    const ClieOpInleesResultaat r = ClieOpBatchInlezen(batch, o.fx.db(), 13, QStringLiteral("B"), QDate(), QDate(2024, 3, 15));
    QCOMPARE(r.Gelezen, 2);
    QCOMPARE(r.Geweigerd, 1);
    QVERIFY(!batch.status().ClieOpInlezenBezig);
    QCOMPARE(meldingen.meldingen().last(), QStringLiteral("Fout: 1 regels niet verwerkt"));
    QVERIFY(o.fx.logboek().contains(QStringLiteral("Fout: 1 regels niet verwerkt")));
    const QList<JournaalRegel> regels = batch.alleRegels();
    QCOMPARE(regels.size(), 2);
    const JournaalRegel &a = regels[0];
    // A payment row becomes booking kind C, debit, for creditor 2001 and invoice 4711, with the
    // write-off worked out from the open balance.
    QCOMPARE(a.SoortBoeking, QStringLiteral("C"));
    QCOMPARE(a.DebetCredit, QStringLiteral("D"));
    QCOMPARE(a.GrbDebCre, 2001);
    QCOMPARE(a.Referentienummer, 4711);
    QCOMPARE(a.Referentiedatum, QDate(2024, 3, 15));
    QCOMPARE(a.Bedrag, cent(10000));
    QCOMPARE(a.Afboeking, Currency::fromRaw(afboeking));
    QCOMPARE(a.Tegenrekening, 1100);
    QCOMPARE(a.Omschrijving, QString());
    QCOMPARE(a.Kostenplaats, 0);
    QCOMPARE(a.Rekeningnummer, 1234567);
    QCOMPARE(a.IBAN, QStringLiteral("NL20INGB0001234567"));
    // Journal lines are numbered 1 and 2 in row order, and invoice 4711 is booked at creditor
    // 2001, not at 2002.
    QCOMPARE(a.Regelnummer, 1);
    QCOMPARE(regels[1].GrbDebCre, 2002);
    QCOMPARE(regels[1].Regelnummer, 2);
    // The take-over marks nothing.
    QCOMPARE(o.waarde(QStringLiteral("SELECT count(*) FROM ClieOp WHERE ClieOpDatum IS NOT NULL")).toInt(), 1);
    batch.sluiten();

    // A specific date reads only the rows of that date.
    JournaalBatch tweede(opzoeken, o.fx.db());
    tweede.openen(2, 3, QDate(2024, 3, 30));
    meldingen.wis();
    const ClieOpInleesResultaat s = ClieOpBatchInlezen(tweede, o.fx.db(), 13, QStringLiteral("B"), d2, QDate(2024, 3, 15));
    QCOMPARE(s.Gelezen, 1);
    QCOMPARE(s.Geweigerd, 0);
    QCOMPARE(tweede.alleRegels().first().GrbDebCre, 2002);
    QCOMPARE(meldingen.meldingen(), QStringList());
    tweede.sluiten();
}

void TstSepaBatch::inlezenAlleenBestand()
{
    SepaOpzet o;
    MeldingScript meldingen;
    o.debiteur(1001, QStringLiteral("Jansen"), QStringLiteral("NL91ABNA0417164300"));
    o.factuur(true, 1001, 5001, cent(1250));
    o.factuur(true, 1001, 5002, cent(2500));
    // Segment 1 is row 1 (invoice 5001, 12,50) and segment 0 is row 2 (invoice 5002, 25,00).
    for (int segment : {1, 0}) {
        o.fx.voegToe(QStringLiteral("ClieOp"),
                     {{"ClieOpSoort", "I"}, {"ClieOpBatchnummer", 41}, {"Nummer", 1001}, {"Volgnummer", 2 - segment},
                      {"Factuur", 5002 - segment}, {"Bedrag", QVariant::fromValue(cent(segment ? 1250 : 2500))},
                      {"AfwijkendeDatum", QDate(2024, 3, 6)}, {"IBAN", "NL91ABNA0417164300"}, {"Batchsegment", segment},
                      {"MandaatSoort", 0}, {"MandaatStatus", 1}});
    }
    JournaalOpzoekenBoekhouding opzoeken(o.fx.db());
    JournaalBatch batch(opzoeken, o.fx.db());
    batch.openen(2, 3, QDate(2024, 3, 31));
    // Only the row with a nonzero segment is read. The other is listed as not in the file and
    // reported in one message.
    const ClieOpInleesResultaat r = ClieOpBatchInlezen(batch, o.fx.db(), 41, QStringLiteral("I"), QDate(), QDate(2024, 3, 6));
    QCOMPARE(r.Gelezen, 1);
    QCOMPARE(r.NietInBestand, QStringList{QStringLiteral("regel 2 (debiteur 1001, factuur 5002)")});
    QCOMPARE(meldingen.meldingen(),
             QStringList{QStringLiteral("Niet ingelezen, want niet in het SEPA-bestand: regel 2 (debiteur 1001, factuur 5002)")});
    const JournaalRegel a = batch.alleRegels().first();
    // A collection row becomes booking kind D, credit.
    QCOMPARE(a.SoortBoeking, QStringLiteral("D"));
    QCOMPARE(a.DebetCredit, QStringLiteral("C"));
    QCOMPARE(a.Referentienummer, 5001);
    QCOMPARE(a.Bedrag, cent(1250));
    batch.sluiten();

    // A batch none of whose rows was written (brought in by the import) is read whole.
    o.fx.db().voerUit(QStringLiteral("UPDATE ClieOp SET Batchsegment = 0"));
    JournaalBatch tweede(opzoeken, o.fx.db());
    tweede.openen(2, 3, QDate(2024, 3, 30));
    // With every segment 0, both rows are read.
    QCOMPARE(ClieOpBatchInlezen(tweede, o.fx.db(), 41, QStringLiteral("I"), QDate(), QDate(2024, 3, 6)).Gelezen, 2);
    tweede.sluiten();
}

QTEST_MAIN(TstSepaBatch)
#include "tst_sepabatch.moc"
