// The ledger and day-book conversion into a new file: merged accounts add up, every
// account and day-book field follows its new number, relation numbers stay, and a
// refused or failed run leaves no file behind. A run killed halfway is played by this
// test program started again with NORVEK_CONVERSIE_KIND set (main at the end).

#include "support/Bestanden.h"
#include "support/TestBoekhouding.h"

#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "data/VersieControle.h"
#include "exchange/ConversieGrootboek.h"
#include "exchange/ui/TbsSysteemConvGrb.h"
#include "platform/db/BestandVervangen.h"
#include "journal/ui/StatusVerwerking.h"
#include "platform/db/Currency.h"
#include "platform/db/Fouten.h"
#include "platform/widgets/KnopEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Runs GrootboekDagboekConverteren on a fixture that Vul fills, then reads the new file through a
// connection of its own (Nieuw) to check merged amounts, renumbered account and day-book
// references, refusals, and that failed or killed runs leave no temporaries. MeldingScript
// collects each message a run shows, and Rest lists what a run left in the fixture's folder. For
// the kill test, main runs this same program as a child when NORVEK_CONVERSIE_KIND is set. The
// child's kindDraaien prints each status text and then sleeps, so doodgeschoten can count the
// printed lines and kill the child inside a chosen step.
Currency C(qint64 centen)
{
    return Currency::fromCents(centen);
}

// Wraps the amount in a QVariant so that voegToe stores it as a Currency; like C, it takes cents.
QVariant B(qint64 centen)
{
    return QVariant::fromValue(Currency::fromCents(centen));
}

// Accounts 1000 and 1010 go to 1100, 2000 keeps its number; day book 20 goes to 30
// (its rate 30,7 cut), day book 10 keeps 10. Debtor 1000 shares a number with an account.
void Vul(TestBoekhouding &fx)
{
    // Accounts 1000 and 1010 share GrootboekConsolidatie 1100, so they merge into a single 1100.
    // For example, Beginbalans becomes 1000 + -300 = 700 cents and Debet01 becomes 10000 + 25000 =
    // 35000. BudgetBedrag61 is not summed: rekeningenSamengevoegd expects 11100, the value of
    // account 1000.
    fx.voegToe(u"Grootboekrekeningen"_s, {{"Nummer", 1000}, {"Naam", "Kas"}, {"RekeningSoort", "B"},
                                          {"GrootboekConsolidatie", 1100}, {"Beginbalans", B(1000)},
                                          {"Debet01", B(10000)}, {"Saldo61", B(700)}, {"BudgetBedrag", B(50000)},
                                          {"BudgetBedrag61", B(11100)}});
    fx.voegToe(u"Grootboekrekeningen"_s, {{"Nummer", 1010}, {"Naam", "Kas filiaal"}, {"RekeningSoort", "W"},
                                          {"GrootboekConsolidatie", 1100}, {"Beginbalans", B(-300)},
                                          {"Debet01", B(25000)}, {"Credit03", B(4000)}, {"BudgetBedrag", B(30000)},
                                          {"BudgetBedrag61", B(22200)}});
    // Without a GrootboekConsolidatie, 2000 keeps its number; dagboekenOmgenummerd reads it back
    // as 2000:0.
    fx.voegToe(u"Grootboekrekeningen"_s, {{"Nummer", 2000}, {"Naam", "Bank"}, {"Debet02", B(123)}});
    // The 2023 rows of 1000 and 1010 merge into 500 + 250 = 750 cents, read back as 75000 in
    // ten-thousandths. The 2022 row of 1010 becomes 1100:2022:7500.
    fx.voegToe(u"ResultaatGrootboek"_s, {{"Nummer", 1000}, {"Jaar", 2023}, {"Debet05", B(500)}});
    fx.voegToe(u"ResultaatGrootboek"_s, {{"Nummer", 1010}, {"Jaar", 2023}, {"Debet05", B(250)}});
    fx.voegToe(u"ResultaatGrootboek"_s, {{"Nummer", 1010}, {"Jaar", 2022}, {"Credit01", B(75)}});
    // GrootboekTegen 1000 must follow its account to 1100 even when only the ledger is converted.
    // With no rate, day book 10 keeps its number.
    fx.voegToe(u"Dagboeken"_s, {{"Nummer", 10}, {"Naam", "Kasboek"}, {"Soort", 1}, {"GrootboekTegen", 1000}});
    // The rate is the new day-book number: 30.7 is cut to 30.
    fx.voegToe(u"Dagboeken"_s, {{"Nummer", 20}, {"Naam", "Verkoopboek"}, {"Soort", 3}, {"VreemdeValutaKoers", 30.7}});
    // The debtor's own number must stay 1000 although an account shares it; its Grootboekrekening
    // 1010 goes to 1100.
    fx.voegToe(u"Debiteuren"_s, {{"Nummer", 1000}, {"Naam", "Klant"}, {"Grootboekrekening", 1010}});
    fx.voegToe(u"DebiteurenMandaten"_s, {{"Debiteurennummer", 1000}, {"Volgnummer", 1}, {"MandaatID", "M-1"}});
    // On a ledger line ("G") all three account fields follow the mapping. On the debtor line ("D")
    // below, GrbDebCre holds debtor 1000 and stays, while Tegenrekening 1010 becomes 1100.
    fx.voegToe(u"Journaal"_s, {{"Dagboek", 20}, {"Periode", 1}, {"Regelnummer", 1}, {"SoortBoeking", "G"},
                               {"GrbDebCre", 1000}, {"Tegenrekening", 2000}, {"BTWGrootboek", 1010}, {"Bedrag", B(12100)}});
    fx.voegToe(u"Journaal"_s, {{"Dagboek", 20}, {"Periode", 1}, {"Regelnummer", 2}, {"SoortBoeking", "D"},
                               {"GrbDebCre", 1000}, {"Tegenrekening", 1010}, {"Bedrag", B(12100)}});
    fx.voegToe(u"Grootboekmutatie"_s, {{"Dagboek", 20}, {"Periode", 1}, {"Grootboekrekening", 1010}, {"GrootboekTegen", 2000}});
    // Row 0 is the batch header, whose Transactiesoort names day book 20 and becomes 30; detail
    // row 1 keeps its 20.
    fx.voegToe(u"ClieOp"_s, {{"ClieOpBatchnummer", 1}, {"Nummer", 0}, {"Transactiesoort", 20}});
    fx.voegToe(u"ClieOp"_s, {{"ClieOpBatchnummer", 1}, {"Nummer", 1}, {"Transactiesoort", 20}});
    // Settings that name accounts or day books, so the conversion must rewrite them in the control
    // tables too.
    fx.db().voerUit(u"UPDATE Controlebestand SET GrootboekDebiteur = 1000, GrootboekKapitaal = 2000, ImporterenDagboekG = 20, "
                    "VasteJnpDagboek = 10"_s);
    fx.db().voerUit(u"UPDATE FactuurControlebestand SET GrootboekFactuurkorting = 1010, DagboekFacturering = 20"_s);
}

// The new file, read apart from the open bookkeeping.
class Nieuw {
public:
    // The connection has its own name and Slot::Geen set before open, so it is apart from the
    // fixture's connection to the open bookkeeping.
    explicit Nieuw(const QString &bestand) : m_v(u"nieuw"_s)
    {
        m_v.setSlot(Verbinding::Slot::Geen);
        m_v.open(bestand);
    }
    QVariant waarde(const QString &sql) { return m_v.waarde(sql); }
    Currency bedrag(const QString &sql) { return Currency::fromVariant(m_v.waarde(sql)); }

private:
    Verbinding m_v;
};

// By default only the ledger is converted, into "Test Nieuw.mdb" in the fixture's folder, built
// from the fixture's template.
ConversieGrootboekParameters Parameters(TestBoekhouding &fx, bool grootboek = true, bool dagboek = false)
{
    ConversieGrootboekParameters p;
    p.sjabloon = TestBoekhouding::sjabloon();
    p.nieuwBestand = fx.map() + u"/Test Nieuw.mdb"_s;
    p.grootboek = grootboek;
    p.dagboek = dagboek;
    return p;
}

// Hidden files are listed too; after a successful run the list must hold exactly "Test Nieuw.mdb",
// and after a refused or failed run it must be empty.
QStringList Rest(TestBoekhouding &fx)
{
    return QDir(fx.map()).entryList({u"*Nieuw*"_s, u"*.tmp"_s}, QDir::Files | QDir::Hidden);
}

// Throws at one status text, as a disk that fills up half-way.
class FoutBij : public Voortgang {
public:
    explicit FoutBij(QString tekst) : m_tekst(std::move(tekst)) {}
    // Every other status text passes silently, so the run goes on until it reaches the step that
    // announces m_tekst.
    void toonStatus(const QString &tekst) override
    {
        if (tekst == m_tekst)
            throw EDAOError(u"schijf vol"_s);
    }

private:
    QString m_tekst;
};

// kind sets this variable in the child's environment, and main checks it before anything else.
constexpr const char *KindSoort = "NORVEK_CONVERSIE_KIND";

// A conversion into `nieuw` in a process of its own, its fixture below `map`; it
// prints each status text as it comes.
QProcess *kind(const QString &map, const QString &nieuw)
{
    // The caller owns the process; doodgeschoten holds it in a unique_ptr. The child is this test
    // binary itself, with the target file as its first argument, which kindDraaien reads as
    // arguments().value(1). TMPDIR points at map.
    auto *p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(KindSoort), u"1"_s);
    env.insert(u"TMPDIR"_s, map);
    p->setProcessEnvironment(env);
    p->start(QCoreApplication::applicationFilePath(), {nieuw});
    return p;
}

} // namespace

class TstConversieGrootboek : public QObject {
    Q_OBJECT
private slots:
    void rekeningenSamengevoegd();
    void dagboekenOmgenummerd();
    void geweigerd_data();
    void geweigerd();
    void andereWerkplekWeigert();
    void foutHalverwegeLaatGeenBestand();
    void gedodeConversieOpgeruimd();
    void doodgeschoten();
    void tabbladStandaardEnEenmaal();
};

void TstConversieGrootboek::rekeningenSamengevoegd()
{
    TestBoekhouding fx;
    Vul(fx);
    MeldingScript meldingen;
    StatusVerwerking status;
    const ConversieGrootboekParameters p = Parameters(fx);
    // Taken before the run: the new file's Logboek must hold this many rows, so the run's own
    // "gereed" entry is written only to the open bookkeeping.
    const int logVoor = fx.aantal(u"Logboek"_s);
    QCOMPARE(GrootboekDagboekConverteren(p, &status), ConversieUitkomst::Gereed);
    QCOMPARE(meldingen.meldingen(), QStringList());
    QCOMPARE(status.LabelStatus->text(), u"Conversie grootboek en dagboek is gereed"_s);
    // The log keeps a long text in pieces of 80 characters.
    QVERIFY(fx.logboek().join(QString()).contains(u"Conversie grootboek en dagboek is gereed "_s + p.nieuwBestand));
    // Exactly one file matches, so no temporary name or journal is left beside the new file.
    QCOMPARE(Rest(fx), QStringList{u"Test Nieuw.mdb"_s});
    // The open bookkeeping is only read.
    QCOMPARE(fx.waarde(u"SELECT count(*) FROM Grootboekrekeningen"_s).toInt(), 3);

    Nieuw n(p.nieuwBestand);
    QCOMPARE(n.waarde(u"SELECT group_concat(Nummer) FROM (SELECT Nummer FROM Grootboekrekeningen ORDER BY Nummer)"_s).toString(),
             u"1100,2000"_s);
    // 10,00 - 3,00; 100,00 + 250,00; 0 + 40,00; 7,00; budget 500,00 + 300,00.
    QCOMPARE(n.bedrag(u"SELECT Beginbalans FROM Grootboekrekeningen WHERE Nummer = 1100"_s), C(700));
    // 10000 + 25000 cents from the two merged accounts.
    QCOMPARE(n.bedrag(u"SELECT Debet01 FROM Grootboekrekeningen WHERE Nummer = 1100"_s), C(35000));
    QCOMPARE(n.bedrag(u"SELECT Credit03 FROM Grootboekrekeningen WHERE Nummer = 1100"_s), C(4000));
    QCOMPARE(n.bedrag(u"SELECT Saldo61 FROM Grootboekrekeningen WHERE Nummer = 1100"_s), C(700));
    QCOMPARE(n.bedrag(u"SELECT BudgetBedrag FROM Grootboekrekeningen WHERE Nummer = 1100"_s), C(80000));
    // The other fields are those of the first account, 1000.
    QCOMPARE(n.waarde(u"SELECT Naam || '/' || RekeningSoort || '/' || GrootboekConsolidatie FROM Grootboekrekeningen "
                      "WHERE Nummer = 1100"_s).toString(),
             u"Kas/B/0"_s);
    QCOMPARE(n.bedrag(u"SELECT BudgetBedrag61 FROM Grootboekrekeningen WHERE Nummer = 1100"_s), C(11100));
    QCOMPARE(n.bedrag(u"SELECT Debet02 FROM Grootboekrekeningen WHERE Nummer = 2000"_s), C(123));
    // In ten-thousandths: 0,75 in 2022; 5,00 + 2,50 in 2023.
    QCOMPARE(n.waarde(u"SELECT group_concat(Nummer || ':' || Jaar || ':' || (COALESCE(Debet05, 0) + COALESCE(Credit01, 0)), ' ') "
                      "FROM (SELECT * FROM ResultaatGrootboek ORDER BY Jaar)"_s).toString(),
             u"1100:2022:7500 1100:2023:75000"_s);

    // A ledger line follows its accounts; a debtor line keeps its debtor 1000 while
    // its contra account 1010 becomes 1100.
    QCOMPARE(n.waarde(u"SELECT GrbDebCre || '/' || Tegenrekening || '/' || BTWGrootboek FROM Journaal WHERE Regelnummer = 1"_s)
                 .toString(),
             u"1100/2000/1100"_s);
    QCOMPARE(n.waarde(u"SELECT GrbDebCre || '/' || Tegenrekening FROM Journaal WHERE Regelnummer = 2"_s).toString(),
             u"1000/1100"_s);
    QCOMPARE(n.waarde(u"SELECT Grootboekrekening || '/' || GrootboekTegen || '/' || Dagboek FROM Grootboekmutatie"_s).toString(),
             u"1100/2000/20"_s);
    QCOMPARE(n.waarde(u"SELECT Nummer || '/' || Grootboekrekening FROM Debiteuren"_s).toString(), u"1000/1100"_s);
    QCOMPARE(n.waarde(u"SELECT GrootboekDebiteur || '/' || GrootboekKapitaal || '/' || ImporterenDagboekG FROM Controlebestand"_s)
                 .toString(),
             u"1100/2000/20"_s);
    QCOMPARE(n.waarde(u"SELECT GrootboekFactuurkorting FROM FactuurControlebestand"_s).toInt(), 1100);
    // Day books are not renumbered in this run, but their account references still follow the
    // ledger mapping.
    QCOMPARE(n.waarde(u"SELECT GrootboekTegen FROM Dagboeken WHERE Nummer = 10"_s).toInt(), 1100);
    // Day books untouched without "Conversie dagboek", their rate too.
    QCOMPARE(n.waarde(u"SELECT VreemdeValutaKoers FROM Dagboeken WHERE Nummer = 20"_s).toDouble(), 30.7);
    QCOMPARE(n.waarde(u"SELECT MandaatID FROM DebiteurenMandaten WHERE Debiteurennummer = 1000"_s).toString(), u"M-1"_s);
    QCOMPARE(n.waarde(u"SELECT count(*) FROM Logboek"_s).toInt(), logVoor);
    // SQLite returns the single row "ok" for a sound file; the version check must also accept the
    // new file as a bookkeeping.
    QCOMPARE(n.waarde(u"PRAGMA integrity_check"_s).toString(), u"ok"_s);
    QVERIFY(BoekhoudingVersieControleren(p.nieuwBestand));
}

void TstConversieGrootboek::dagboekenOmgenummerd()
{
    TestBoekhouding fx;
    Vul(fx);
    MeldingScript meldingen;
    // Day books only: grootboek false, dagboek true.
    const ConversieGrootboekParameters p = Parameters(fx, false, true);
    QCOMPARE(GrootboekDagboekConverteren(p), ConversieUitkomst::Gereed);
    QCOMPARE(meldingen.meldingen(), QStringList());

    Nieuw n(p.nieuwBestand);
    // Day book 10 has no rate and keeps 10; 20 goes to 30. Both rates are cleared to 0 once used
    // as numbers.
    QCOMPARE(n.waarde(u"SELECT group_concat(Nummer || ':' || VreemdeValutaKoers, ' ') FROM (SELECT * FROM Dagboeken ORDER BY Nummer)"_s)
                 .toString(),
             u"10:0.0 30:0.0"_s);
    QCOMPARE(n.waarde(u"SELECT group_concat(Dagboek) FROM Journaal"_s).toString(), u"30,30"_s);
    QCOMPARE(n.waarde(u"SELECT Dagboek FROM Grootboekmutatie"_s).toInt(), 30);
    // ImporterenDagboekG named day book 20 and follows to 30; VasteJnpDagboek named 10 and stays.
    QCOMPARE(n.waarde(u"SELECT ImporterenDagboekG || '/' || VasteJnpDagboek FROM Controlebestand"_s).toString(), u"30/10"_s);
    QCOMPARE(n.waarde(u"SELECT DagboekFacturering FROM FactuurControlebestand"_s).toInt(), 30);
    // The batch header names the day book; a detail row's transaction kind stays.
    QCOMPARE(n.waarde(u"SELECT group_concat(Nummer || ':' || Transactiesoort, ' ') FROM (SELECT * FROM ClieOp ORDER BY Nummer)"_s)
                 .toString(),
             u"0:30 1:20"_s);
    // Accounts untouched without "Conversie grootboek", their mapping too.
    QCOMPARE(n.waarde(u"SELECT group_concat(Nummer || ':' || GrootboekConsolidatie, ' ') FROM "
                      "(SELECT * FROM Grootboekrekeningen ORDER BY Nummer)"_s)
                 .toString(),
             u"1000:1100 1010:1100 2000:0"_s);
    QCOMPARE(n.waarde(u"SELECT GrbDebCre FROM Journaal WHERE Regelnummer = 1"_s).toInt(), 1000);
}

void TstConversieGrootboek::geweigerd_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("dagboek");
    QTest::addColumn<QString>("doel");
    QTest::addColumn<QString>("melding");
    // The target names the fixture's own file, so the row expects a refusal as an existing target.
    QTest::newRow("doel bestaat") << QString() << false << u"Test.mdb"_s << u"Bestandsnaam niet correct"_s;
    // A single space: geweigerd passes it unchanged because it trims to empty, so the name refused
    // is blank.
    QTest::newRow("geen naam") << QString() << false << u" "_s << u"Bestandsnaam niet correct"_s;
    QTest::newRow("rekening te groot") << u"UPDATE Grootboekrekeningen SET GrootboekConsolidatie = 1000000 WHERE Nummer = 2000"_s
                                       << false << QString()
                                       << u"Grootboekrekening 2000: nieuw nummer 1000000 ligt niet tussen 1 en 999999"_s;
    // Only a prefix of the message is given, since geweigerd checks with contains.
    QTest::newRow("rekening negatief") << u"UPDATE Grootboekrekeningen SET GrootboekConsolidatie = -5 WHERE Nummer = 2000"_s << false
                                       << QString() << u"Grootboekrekening 2000: nieuw nummer -5"_s;
    QTest::newRow("dagboek te groot") << u"UPDATE Dagboeken SET VreemdeValutaKoers = 256 WHERE Nummer = 20"_s << true << QString()
                                      << u"Dagboek 20: nieuw nummer 256 ligt niet tussen 1 en 255"_s;
    // 0.92 is cut to 0, which lies outside 1 to 255.
    QTest::newRow("koers onder 1") << u"UPDATE Dagboeken SET VreemdeValutaKoers = 0.92 WHERE Nummer = 20"_s << true << QString()
                                   << u"Dagboek 20: nieuw nummer 0 ligt niet tussen 1 en 255"_s;
    // 20 would become 10, a number that day book 10 keeps, having no rate.
    QTest::newRow("op een gehouden nummer") << u"UPDATE Dagboeken SET VreemdeValutaKoers = 10 WHERE Nummer = 20"_s << true
                                            << QString() << u"Dagboeken 10 en 20 krijgen hetzelfde nummer 10"_s;
    // No WHERE clause, so both day books get rate 40 and collide.
    QTest::newRow("twee op een") << u"UPDATE Dagboeken SET VreemdeValutaKoers = 40"_s << true << QString()
                                 << u"Dagboeken 10 en 20 krijgen hetzelfde nummer 40"_s;
}

// Refused before anything is made: no file, nothing in the open bookkeeping changed.
void TstConversieGrootboek::geweigerd()
{
    QFETCH(QString, sql);
    QFETCH(bool, dagboek);
    QFETCH(QString, doel);
    QFETCH(QString, melding);
    TestBoekhouding fx;
    Vul(fx);
    if (!sql.isEmpty())
        fx.db().voerUit(sql);
    ConversieGrootboekParameters p = Parameters(fx, true, dagboek);
    if (!doel.isEmpty())
        p.nieuwBestand = doel.trimmed().isEmpty() ? doel : fx.map() + u'/' + doel;
    MeldingScript meldingen;
    StatusVerwerking status;
    QCOMPARE(GrootboekDagboekConverteren(p, &status), ConversieUitkomst::Geweigerd);
    QVERIFY2(meldingen.meldingen().join(u'\n').contains(melding), qPrintable(meldingen.meldingen().join(u'\n')));
    QCOMPARE(Rest(fx), QStringList());
    // A name refusal and a number refusal leave different status texts, so either one is accepted.
    QVERIFY(status.LabelStatus->text() == u"Bestandsnaam niet correct"_s
            || status.LabelStatus->text() == u"Conversie grootboek en dagboek is afgebroken"_s);
}

void TstConversieGrootboek::andereWerkplekWeigert()
{
    TestBoekhouding fx;
    Vul(fx);
    const ConversieGrootboekParameters p = Parameters(fx);
    {
        // A second connection to the fixture's file stands in for another workstation and stays
        // open only inside this block.
        Verbinding ander(u"andere-werkplek"_s);
        ander.open(fx.bestand());
        MeldingScript meldingen;
        QCOMPARE(GrootboekDagboekConverteren(p), ConversieUitkomst::Geweigerd);
        QCOMPARE(meldingen.meldingen().value(0),
                 u"Kopiëren bestand mislukt "_s + fx.bestand() + u" (het bestand is nog geopend, hier of op een andere werkplek)"_s);
        QCOMPARE(Rest(fx), QStringList());
    }
    // Our own connection kept its shared lock, and once alone the run goes.
    Bestandsslot run;
    // The fixture's own connection still holds its shared lock, so an exclusive lock reports
    // InGebruik. The run below must still end Gereed.
    QCOMPARE(run.neemExclusief(fx.bestand()), Bestandsslot::Uitkomst::InGebruik);
    MeldingScript meldingen;
    QCOMPARE(GrootboekDagboekConverteren(p), ConversieUitkomst::Gereed);
}

void TstConversieGrootboek::foutHalverwegeLaatGeenBestand()
{
    TestBoekhouding fx;
    Vul(fx);
    MeldingScript meldingen;
    // The throw comes at the status text of the Journaal copy, after part of the new file has been
    // written.
    FoutBij fout(u"Kopiëren Journaal"_s);
    const ConversieGrootboekParameters p = Parameters(fx, true, true);
    QCOMPARE(GrootboekDagboekConverteren(p, &fout), ConversieUitkomst::Afgebroken);
    // Two messages: the first with the error's text, then the plain abort text.
    QCOMPARE(meldingen.meldingen(), (QStringList{u"Conversie grootboek en dagboek is afgebroken: schijf vol"_s,
                                                 u"Conversie grootboek en dagboek is afgebroken"_s}));
    QCOMPARE(Rest(fx), QStringList());
    QVERIFY(fx.logboek().contains(u"Conversie grootboek en dagboek is afgebroken: schijf vol"_s));
    // The open bookkeeping still has its three accounts; nothing of it was merged.
    QCOMPARE(fx.aantal(u"Grootboekrekeningen"_s), 3);

    // A template that is no bookkeeping of this version is no start either.
    const QString ander = fx.map() + u"/Ander.mdb"_s;
    {
        // The template is a file with only a Systeem table holding a version number, not a
        // bookkeeping of this version.
        Verbinding v(u"ander"_s);
        v.open(ander, true);
        v.voerUit(u"CREATE TABLE Systeem (VersienummerDatabase INTEGER)"_s);
        v.voerUit(u"INSERT INTO Systeem VALUES (21)"_s);
    }
    ConversieGrootboekParameters q = p;
    q.sjabloon = ander;
    // Clears the first run's messages so that value(0) is this run's first message.
    meldingen.wis();
    QCOMPARE(GrootboekDagboekConverteren(q), ConversieUitkomst::Afgebroken);
    QCOMPARE(meldingen.meldingen().value(0), u"Administratie leeg.mdb heeft niet het juiste formaat"_s);
    QCOMPARE(Rest(fx), QStringList());
}

// A conversion killed halfway left its new file under its temporary name, with the
// journal SQLite kept beside it; the next conversion in that folder removes both.
void TstConversieGrootboek::gedodeConversieOpgeruimd()
{
    TestBoekhouding fx;
    Vul(fx);
    MeldingScript meldingen;
    const ConversieGrootboekParameters p = Parameters(fx);
    // Leaves a file under the temporary name that a run for this target uses, plus a "-journal"
    // file beside it. The run must remove both and leave only "Test Nieuw.mdb".
    const QString achtergelaten = TijdelijkeNaamNaast(p.nieuwBestand);
    SchrijfBestand(achtergelaten, QByteArray(100000, 'x'));
    SchrijfBestand(achtergelaten + u"-journal"_s, "journaal");
    QCOMPARE(GrootboekDagboekConverteren(p), ConversieUitkomst::Gereed);
    QCOMPARE(Rest(fx), QStringList{u"Test Nieuw.mdb"_s});
    QCOMPARE(meldingen.meldingen(), QStringList());
}

// The conversion killed (kill -9) in each of its steps, as a slow disk stretches
// them: a new file that is there is whole, and after the next conversion in that
// folder no temporary is left.
void TstConversieGrootboek::doodgeschoten()
{
    QTemporaryDir tmp;
    const QString map = tmp.filePath(u"conversies"_s);
    QDir().mkpath(map);
    // The steps of one whole run, as its status texts tell them.
    QStringList stappen;
    {
        // The first child runs to the end; its printed lines give the list of steps to aim the
        // kills at.
        std::unique_ptr<QProcess> p(kind(tmp.path(), map + u"/Heel.mdb"_s));
        QVERIFY(p->waitForFinished(60000));
        const QString uit = QString::fromUtf8(p->readAllStandardOutput());
        QVERIFY2(p->exitCode() == 0, qPrintable(uit + QString::fromUtf8(p->readAllStandardError())));
        stappen = uit.split(u'\n', Qt::SkipEmptyParts);
    }
    QVERIFY2(stappen.size() > 5 && stappen.last() == u"Conversie grootboek en dagboek is gereed"_s, qPrintable(stappen.join(u'|')));
    // The seed is logged, so the random delays of a failing run can be repeated.
    const quint32 zaad = QRandomGenerator::global()->generate();
    qInfo("%lld steps, seed %u", qlonglong(stappen.size()), zaad);
    QRandomGenerator rnd(zaad);

    constexpr int Rondes = 12;
    int achtergelaten = 0;
    for (int i = 0; i < Rondes; ++i) {
        // Spreads the kills evenly from step 1 to the last step. Example with 23 steps: i = 0
        // gives 1, i = 5 gives 1 + 5*22/11 = 11, and i = 11 gives 23.
        const int stap = 1 + int(qint64(i) * (stappen.size() - 1) / (Rondes - 1));
        const QString nieuw = map + u"/Nieuw%1.mdb"_s.arg(i);
        std::unique_ptr<QProcess> p(kind(tmp.path(), nieuw));
        QVERIFY(p->waitForStarted());
        int gezien = 0;
        // Reads status lines until `stap` have been seen, the child has stopped, or 30 seconds
        // pass without output.
        while (gezien < stap && p->state() == QProcess::Running) {
            if (!p->canReadLine() && !p->waitForReadyRead(30000))
                break;
            for (; p->canReadLine(); ++gezien)
                p->readLine();
        }
        // Each child step sleeps 30 ms, so a random wait of 0 to 19 ms lands the kill at different
        // points inside the step.
        QThread::msleep(rnd.bounded(20u));
        p->kill();
        QVERIFY(p->waitForFinished(30000));

        // Counts the rounds whose kill left a temporary behind. These are the runs caught at work,
        // which the final check requires.
        if (!QDir(map).entryList({u"*.tmp*"_s}, QDir::Files | QDir::Hidden).isEmpty())
            ++achtergelaten;
        // A new file that exists after a kill must be whole: sound to SQLite and already merged.
        if (QFile::exists(nieuw)) {
            Nieuw n(nieuw);
            QCOMPARE(n.waarde(u"PRAGMA integrity_check"_s).toString(), u"ok"_s);
            QCOMPARE(n.waarde(u"SELECT group_concat(Nummer) FROM (SELECT Nummer FROM Grootboekrekeningen ORDER BY Nummer)"_s)
                         .toString(),
                     u"1100,2000"_s);
        }
        // The next run in that folder.
        TestBoekhouding fx;
        Vul(fx);
        MeldingScript meldingen;
        ConversieGrootboekParameters p2 = Parameters(fx);
        p2.nieuwBestand = map + u"/Volgend%1.mdb"_s.arg(i);
        QCOMPARE(GrootboekDagboekConverteren(p2), ConversieUitkomst::Gereed);
        QCOMPARE(QDir(map).entryList({u"*.tmp*"_s}, QDir::Files | QDir::Hidden), QStringList());
        if (QTest::currentTestFailed())
            return;
    }
    // The kills met runs at work, not only their start or end.
    QVERIFY2(achtergelaten > Rondes / 2, qPrintable(QString::number(achtergelaten)));
}

void TstConversieGrootboek::tabbladStandaardEnEenmaal()
{
    TestBoekhouding fx;
    Vul(fx);
    // Without SpecialModus the tab does not exist in the program.
    Hoofdscherm().SpecialModus = true; // the tab exists only in the special mode
    TTbsSysteemConvGrb tab;
    tab.resize(1024, 600);
    tab.show();
    // Defaults: the target is "Test Nieuw.mdb" beside the open bookkeeping, with the ledger
    // checked and the day books not.
    QCOMPARE(tab.RzButtonEditBestandNieuw->text(), fx.map() + u"/Test Nieuw.mdb"_s);
    QVERIFY(tab.CheckBoxGrootboek->isChecked());
    QVERIFY(!tab.CheckBoxDagboek->isChecked());
    tab.RzButtonEditKalvorLeeg->setText(TestBoekhouding::sjabloon());
    MeldingScript meldingen;
    QTest::mouseClick(tab.ButtonStart, Qt::LeftButton);
    QCOMPARE(tab.uitkomst(), std::optional<ConversieUitkomst>(ConversieUitkomst::Gereed));
    QVERIFY(QFile::exists(fx.map() + u"/Test Nieuw.mdb"_s));
    // After a run the start button stays disabled, so the tab converts only once.
    QVERIFY(!tab.ButtonStart->isEnabled());
    QCOMPARE(tab.GroupBoxStatus->LabelStatus->text(), u"Conversie grootboek en dagboek is gereed"_s);
}

// A run of this program started by doodgeschoten(). Each step takes a while, as on a
// slow disk, so that a kill meets the step it follows.
int kindDraaien(int argc, char **argv)
{
    // The child builds its own application and fixture, and MeldingScript collects its messages.
    QApplication app(argc, argv);
    MeldingScript meldingen;
    TestBoekhouding fx;
    Vul(fx);
    struct Traag : Voortgang {
        void toonStatus(const QString &tekst) override
        {
            // The flush sends each text to the parent at once, where canReadLine can count it
            // before the sleep ends.
            std::printf("%s\n", tekst.toUtf8().constData());
            std::fflush(stdout);
            QThread::msleep(30);
        }
    } traag;
    ConversieGrootboekParameters p = Parameters(fx);
    p.nieuwBestand = app.arguments().value(1);
    // The exit code is 0 only for Gereed; doodgeschoten's first run requires exit code 0.
    return GrootboekDagboekConverteren(p, &traag) == ConversieUitkomst::Gereed ? 0 : 1;
}

int main(int argc, char **argv)
{
    // The child branch returns before the test application is built.
    if (qEnvironmentVariableIsSet(KindSoort))
        return kindDraaien(argc, argv);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TstConversieGrootboek tst;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tst, argc, argv);
}
#include "tst_conversiegrootboek.moc"
