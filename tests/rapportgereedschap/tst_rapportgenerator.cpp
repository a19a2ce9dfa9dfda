/*
 * Tests the report generator and its tools. Covered are the read-only connection, which refuses
 * every statement beyond a single read and bounds what a query may return, and the report database
 * with its dictionary. Also covered are the generator form from a new report to its preview, the
 * archive tab, and the bounded printf compared against SQLite's own. The last group reads while
 * another workstation holds the bookkeeping. Most tests build a TestBoekhouding and point the data
 * directory at its folder. They catch messages with MeldingScript and swap each show or dialog
 * hook for a lambda that records what would have appeared.
 */
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "platform/db/Fouten.h"
#include "platform/report/Rapportarchief.h"
#include "platform/widgets/KnopEdit.h"
#include "reports/AlleenLezenSql.h"
#include "reports/BegrensdePrintf.h"
#include "reports/DataRapport.h"
#include "reports/DataRapportData.h"
#include "reports/Rapportgenerator.h"
#include "reports/ui/TbsRapportgenerator.h"
#include "reports/ui/TbsSysteemArchief.h"
#include "reports/ui/TbsSysteemRapport.h"
#include "common/Voortgang.h"
#include "support/Bestanden.h"
#include "support/ProgrammaAfhandeling.h"
#include "support/SchermControle.h"
#include "support/TestBoekhouding.h"
#include "support/WerkplekProces.h"
#include "platform/lus/BerichtenDoorlaten.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTimer>
#include <sqlite3.h>
#include <thread>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QFileInfo>
#include <QSettings>
#include <QTest>
#include <QTreeWidget>

class TstRapportgenerator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void schermenHeel_data();
    void schermenHeel();
    void init();
    void cleanup();

    void alleenLezenWeigert();
    void alleenLezenLeest();
    void sqlFoutGeeftTekstVanDeDatabase();
    void sjabloonRapportbestand();
    void rapportbestandZoeken();
    void generatorZonderRapportbestand();
    void generatorMetBeschadigdRapportbestand();
    void woordenboekQuery();
    void generatorRapportVanBeginTotEind();
    void archiefTonen();
    void archiefBeschadigd_data();
    void archiefBeschadigd();
    void grenzenVanDeQuery_data();
    void grenzenVanDeQuery();
    void printfAlsSqlite_data();
    void printfAlsSqlite();
    void printfGegenereerd();
    void geenBedrag_data();
    void geenBedrag();
    void leesslotNietVastgehouden();
    void rapportOpDeAchtergrond();
    void eenWachtOpEenAndereWerkplek_data();
    void eenWachtOpEenAndereWerkplek();

private:
    // Temporary settings directory for one test. init points QSettings' user scope into it and
    // cleanup removes it, so a stored path never carries over to the next test.
    std::unique_ptr<QTemporaryDir> m_instellingen;
};

namespace {

// SHA-256 of the whole file, used to prove that a refused statement left the bookkeeping unchanged
// byte for byte.
QByteArray hash(const QString &bestand)
{
    return QCryptographicHash::hash(LeesBestand(bestand), QCryptographicHash::Sha256);
}

void vul(TestBoekhouding &fx)
{
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 1}, {"Naam", "O'Brien"}});
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 2}, {"Naam", "Aarts"}});
    fx.voegToe(QStringLiteral("DebiteurenFacturen"), {{"Debiteurennummer", 1}, {"Factuur", 10}, {"Factuurdatum", QDate(2024, 3, 1)},
                                                      {"Saldo", QVariant::fromValue(Currency::fromCents(12150))}});
    fx.voegToe(QStringLiteral("DebiteurenFacturen"), {{"Debiteurennummer", 2}, {"Factuur", 20}, {"Factuurdatum", QDate(2024, 3, 2)},
                                                      {"Saldo", QVariant::fromValue(Currency::fromCents(-500))}});
}

// Reads the debtors over and over, far enough that only a stop ends it (the engine's
// time bound aside).
const QString LangeQuery = QStringLiteral("WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < 2000000000) "
                                          "SELECT count(*) AS Aantal FROM r, Debiteuren");

// The generator form on the test's bookkeeping with one report of this query, chosen.
std::unique_ptr<TFrmPrintRapportgenerator> generatorMetRapport(TestBoekhouding &fx, const QString &sql)
{
    Hoofdscherm().DataDirectory = fx.map() + u'/';
    const QString rapportbestand = fx.map() + u'/' + RapportbestandNaam;
    // The report database is only created when absent, so an existing one with its items is kept.
    if (!QFile::exists(rapportbestand))
        MaakLegeRapportdatabase(rapportbestand);
    auto form = std::make_unique<TFrmPrintRapportgenerator>();
    // An empty pointer means Openen failed; every caller QVERIFYs the result.
    if (!form->Openen())
        return {};
    RapportItem item;
    item.naam = QStringLiteral("Proef");
    AlleenLezenVerbinding v(fx.bestand());
    // The standard layout gets one field for each column that the query itself returns, as read
    // through a read-only connection on the bookkeeping.
    form->kiesItem(form->DataRapport.bewaarItem(item, LayoutNaarXml(GeneratorStandaardLayout(item.naam, sql, v.kolommen(sql)))));
    return form;
}

// Records every status text. toonStatus is called from the reading thread and gelezen from the
// test thread, so both take the mutex, and gelezen returns a copy.
class StatusOpname : public Voortgang {
public:
    void toonStatus(const QString &tekst) override
    {
        std::lock_guard<std::mutex> slot(m_slot);
        teksten << tekst;
    }
    QStringList gelezen()
    {
        std::lock_guard<std::mutex> slot(m_slot);
        return teksten;
    }

private:
    std::mutex m_slot;
    QStringList teksten;
};

} // namespace

void TstRapportgenerator::init()
{
    m_instellingen = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_instellingen->filePath(QStringLiteral("config")));
}

void TstRapportgenerator::cleanup()
{
    m_instellingen.reset();
}

void TstRapportgenerator::alleenLezenWeigert()
{
    TestBoekhouding fx;
    vul(fx);
    const QByteArray voor = hash(fx.bestand());
    const int debiteuren = fx.aantal(QStringLiteral("Debiteuren"));
    // Each kind of statement that is more than one read, and why it is refused.
    const struct {
        const char *sql;
        const char *reden;
    } gevallen[] = {
        {"INSERT INTO Debiteuren (Nummer, Naam) VALUES (9, 'x')", "INSERT"},
        {"UPDATE Debiteuren SET Naam = 'x'", "UPDATE"},
        {"DELETE FROM Debiteuren", "DELETE"},
        {"REPLACE INTO Debiteuren (Nummer) VALUES (1)", "INSERT"},
        {"WITH x AS (SELECT 1) DELETE FROM Debiteuren", "DELETE"},
        {"DROP TABLE Debiteuren", "DROP"},
        {"CREATE TABLE x (a)", "CREATE"},
        {"CREATE TEMP TABLE x (a)", "CREATE"},
        {"ALTER TABLE Debiteuren ADD COLUMN x", "ALTER TABLE"},
        {"ATTACH DATABASE '/tmp/ander.db' AS ander", "ATTACH"},
        {"DETACH DATABASE main", "DETACH"},
        {"PRAGMA journal_mode = DELETE", "PRAGMA journal_mode"},
        {"SELECT * FROM pragma_table_info('Journaal')", "PRAGMA table_info"},
        {"SELECT name FROM pragma_index_list('Debiteuren')", "PRAGMA index_list"},
        {"SELECT value FROM json_each('[1, 2]')", "tabelfunctie json_each"},
        {"BEGIN", "transactie"},
        {"COMMIT", "transactie"},
        {"SAVEPOINT s", "SAVEPOINT"},
        {"VACUUM INTO '/tmp/kopie.db'", "de opdracht wijzigt gegevens"},
        {"REINDEX", "REINDEX"},
        {"ANALYZE", "ANALYZE"},
        {"SELECT load_extension('/tmp/x.so')", "functie load_extension"},
        {"SELECT 1; DELETE FROM Debiteuren", "één opdracht tegelijk"},
        {"SELECT 1; SELECT 2", "één opdracht tegelijk"},
    };
    // Every case must throw EDAOError with the fixed prefix followed by its reason; reaching QFAIL
    // means the statement ran.
    AlleenLezenVerbinding v(fx.bestand());
    for (const auto &g : gevallen) {
        try {
            v.voerUit(QString::fromUtf8(g.sql));
            QFAIL(g.sql);
        } catch (const EDAOError &fout) {
            QCOMPARE(fout.melding(), QStringLiteral("Alleen lezen is toegestaan: ") + QString::fromUtf8(g.reden));
        }
    }
    // After all the refusals, the file's hash and the debtor count are unchanged and the VACUUM
    // INTO target was never created.
    QCOMPARE(hash(fx.bestand()), voor);
    QCOMPARE(fx.aantal(QStringLiteral("Debiteuren")), debiteuren);
    QVERIFY(!QFile::exists(QStringLiteral("/tmp/kopie.db")));
}

void TstRapportgenerator::alleenLezenLeest()
{
    TestBoekhouding fx;
    vul(fx);
    AlleenLezenVerbinding v(fx.bestand());
    // Leading spaces, a trailing semicolon and a newline still count as one statement.
    auto rijen = v.voerUit(QStringLiteral("  SELECT Debiteurennummer, Factuurdatum, Saldo, Saldo * 2 AS Dubbel, "
                                          "upper(Naam) AS Groot FROM DebiteurenFacturen JOIN Debiteuren ON Nummer = "
                                          "Debiteurennummer ORDER BY Naam ;  \n"));
    QCOMPARE(rijen->velden().namen(), (QStringList{QStringLiteral("Debiteurennummer"), QStringLiteral("Factuurdatum"),
                                                   QStringLiteral("Saldo"), QStringLiteral("Dubbel"), QStringLiteral("Groot")}));
    QCOMPARE(rijen->rijen().size(), 2);
    // In name order, the row at index 1 is debtor 1, because its name sorts after the other.
    const Rij &r = rijen->rijen().at(1);
    // A stored amount is an amount and a stored date a date; a computed column stays as SQLite gives it.
    QCOMPARE(r.waarde(QStringLiteral("Saldo")).value<Currency>(), Currency::fromCents(12150));
    QCOMPARE(r.waarde(QStringLiteral("Factuurdatum")).toDate(), QDate(2024, 3, 1));
    // Amounts are stored as ten-thousandths: 121.50 is 1,215,000 in the table, so the computed
    // Saldo * 2 reads 2,430,000 as a plain integer.
    QCOMPARE(r.waarde(QStringLiteral("Dubbel")).toLongLong(), qint64(2430000));
    QCOMPARE(r.waarde(QStringLiteral("Groot")).toString(), QStringLiteral("O'BRIEN"));
    auto telling = v.voerUit(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5) "
                                            "SELECT sum(i) FROM n"));
    // The CTE sums 1+2+3+4+5 = 15; a recursive CTE is only a read and is allowed.
    QCOMPARE(telling->rijen().first().waarden().front().toInt(), 15);
}

void TstRapportgenerator::sqlFoutGeeftTekstVanDeDatabase()
{
    TestBoekhouding fx;
    AlleenLezenVerbinding v(fx.bestand());
    try {
        v.voerUit(QStringLiteral("SELECT * FROM Bestaatniet"));
        QFAIL("ran");
    } catch (const EDAOError &fout) {
        // The message is a fixed Dutch prefix followed by SQLite's own error text, unchanged.
        QCOMPARE(fout.melding(), QStringLiteral("De query is niet correct: no such table: Bestaatniet"));
    }
}

void TstRapportgenerator::sjabloonRapportbestand()
{
    const QString sjabloon = TestBoekhouding::bouwmap() + QStringLiteral("Bestanden/KalvorRapport.mdb");
    // The template report database from the build folder has no folders or items, but it does have
    // a filled dictionary. It has more than 40 tables, Saldo typed dtCurrency, and the join from
    // Debiteuren to DebiteurenFacturen on Debiteurennummer.
    QVERIFY(QFile::exists(sjabloon));
    Verbinding db(QStringLiteral("sjabloontest"));
    db.open(sjabloon);
    QCOMPARE(db.waarde(QStringLiteral("SELECT count(*) FROM rbFolder")).toInt(), 0);
    QCOMPARE(db.waarde(QStringLiteral("SELECT count(*) FROM rbItem")).toInt(), 0);
    QVERIFY(db.waarde(QStringLiteral("SELECT count(*) FROM rbTable")).toInt() > 40);
    QCOMPARE(db.waarde(QStringLiteral("SELECT DataType FROM rbField WHERE TableName = 'DebiteurenFacturen' AND FieldName = 'Saldo'")).toString(),
             QStringLiteral("dtCurrency"));
    QCOMPARE(db.waarde(QStringLiteral("SELECT FieldNames2 FROM rbJoin WHERE TableName1 = 'Debiteuren' AND TableName2 = 'DebiteurenFacturen'")).toString(),
             QStringLiteral("Debiteurennummer"));
}

void TstRapportgenerator::rapportbestandZoeken()
{
    QTemporaryDir data;
    QTemporaryDir boek;
    const QString boekhouding = boek.filePath(QStringLiteral("Boek.mdb"));
    // Lookup order: with no file anywhere the result is an empty string. A file beside the
    // bookkeeping is found, and once the data directory has one too, the data directory's file
    // wins.
    QCOMPARE(ZoekRapportbestand(data.path(), boekhouding), QString());
    SchrijfBestand(boek.filePath(RapportbestandNaam), "x");
    QCOMPARE(ZoekRapportbestand(data.path(), boekhouding), boek.filePath(RapportbestandNaam));
    SchrijfBestand(data.filePath(RapportbestandNaam), "x");
    QCOMPARE(ZoekRapportbestand(data.path(), boekhouding), data.filePath(RapportbestandNaam));
}

void TstRapportgenerator::generatorZonderRapportbestand()
{
    TestBoekhouding fx;
    MeldingScript script;
    // A data directory with no report database in it, and none beside the bookkeeping yet.
    Hoofdscherm().DataDirectory = fx.map() + QStringLiteral("/data/");
    TTbsRapportgenerator tab;
    bool getoond = false;
    tab.generatorUitvoeren = [&](TFrmPrintRapportgenerator &form) {
        form.dialoogTonen = [&](QDialog &) {
            getoond = true;
            return 0;
        };
        form.Uitvoeren();
    };
    // With no file found, the run stops with one message and a log line before any dialog opens.
    tab.ButtonStartClick();
    QVERIFY(!getoond);
    QCOMPARE(script.meldingen(), QStringList{QStringLiteral("Rapportbestand niet gevonden (KalvorRapport.mdb)")});
    QVERIFY(fx.logboek().join(QString()).contains(QStringLiteral("Rapportbestand niet gevonden")));

    // Only beside the bookkeeping: found there, and its path is the setting "Rapportbestand".
    script.wis();
    const QString ernaast = fx.map() + u'/' + RapportbestandNaam;
    MaakLegeRapportdatabase(ernaast);
    tab.ButtonStartClick();
    QVERIFY(getoond);
    QVERIFY(script.meldingen().isEmpty());
    // The stored path is read back from the user-scope INI file under the settings path that init
    // set.
    QSettings instellingen(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quellbeek Automatisering B.V."),
                           QStringLiteral("Norvek"));
    QCOMPARE(instellingen.value(QStringLiteral("Rapportbestand")).toString(), ernaast);
}

void TstRapportgenerator::generatorMetBeschadigdRapportbestand()
{
    TestBoekhouding fx;
    MeldingScript script;
    Hoofdscherm().DataDirectory = fx.map() + u'/';
    SchrijfBestand(fx.map() + u'/' + RapportbestandNaam, QByteArrayLiteral("Standard Jet DB\0\0\0\0 geen SQLite"));
    TFrmPrintRapportgenerator form;
    // A file with the right name that is not an SQLite database makes Openen return false with a
    // single message.
    QVERIFY(!form.Openen());
    QCOMPARE(script.meldingen().size(), 1);
    QVERIFY2(script.meldingen().first().startsWith(QStringLiteral("Fout rapportgenerator: ")), qPrintable(script.meldingen().first()));
}

void TstRapportgenerator::woordenboekQuery()
{
    TestBoekhouding fx;
    const QString bestand = fx.map() + u'/' + RapportbestandNaam;
    MaakLegeRapportdatabase(bestand);
    // The new file is a template to copy: nothing of it stays locked.
    QVERIFY(!QFileInfo::exists(bestand + QStringLiteral(".lck")));
    TDataRapport rapport;
    rapport.openen(bestand);
    TDataRapportData woordenboek;
    // The new bookkeeping's own dictionary tables are empty, so the dictionary is read again from
    // the report database.
    woordenboek.lezen(fx.db());
    QVERIFY(woordenboek.leeg());   // the new bookkeeping's own dictionary is empty
    woordenboek.lezen(rapport.DAODatabaseKalvorRapport);
    QVERIFY(woordenboek.gekoppeld(QStringLiteral("Debiteuren")).contains(QStringLiteral("DebiteurenFacturen")));

    GeneratorVraag v;
    v.tabel = QStringLiteral("Debiteuren");
    v.gekoppeld = QStringLiteral("DebiteurenFacturen");
    v.velden = {QStringLiteral("Debiteuren.Nummer"), QStringLiteral("Debiteuren.Naam"), QStringLiteral("DebiteurenFacturen.Saldo")};
    v.voorwaarden = {{QStringLiteral("Debiteuren.Naam"), QStringLiteral("begint met"), QStringLiteral("o'b")},
                     {QStringLiteral("DebiteurenFacturen.Saldo"), QStringLiteral(">"), QStringLiteral("12,50")},
                     {QStringLiteral("DebiteurenFacturen.Factuurdatum"), QStringLiteral(">="), QStringLiteral("1-3-2024")}};
    v.volgorde = {QStringLiteral("Debiteuren.Naam")};
    // Each name is quoted and checked against the dictionary. '12,50' with its decimal comma
    // becomes 125000 in ten-thousandths, and '1-3-2024' becomes '2024-03-01'. 'begint met' doubles
    // the quote in o'b and appends %, and the name comparison folds case through UNICODE_VOUW.
    const QString sql = GeneratorSql(v, woordenboek);
    QCOMPARE(sql, QStringLiteral("SELECT \"Debiteuren\".\"Nummer\", \"Debiteuren\".\"Naam\", \"DebiteurenFacturen\".\"Saldo\" "
                                 "FROM \"Debiteuren\" JOIN \"DebiteurenFacturen\" ON \"Debiteuren\".\"Nummer\" = "
                                 "\"DebiteurenFacturen\".\"Debiteurennummer\" WHERE UNICODE_VOUW(\"Debiteuren\".\"Naam\") LIKE "
                                 "UNICODE_VOUW('o''b%') ESCAPE '\\' "
                                 "AND \"DebiteurenFacturen\".\"Saldo\" > 125000 AND \"DebiteurenFacturen\".\"Factuurdatum\" >= "
                                 "'2024-03-01' ORDER BY \"Debiteuren\".\"Naam\" COLLATE UNICODE_NOCASE"));
    // Data is added only now. Just debtor 1 matches: its name starts with o'b when case is folded,
    // and its saldo of 121.50 is above 12.50, while debtor 2's saldo is -5.00.
    vul(fx);
    AlleenLezenVerbinding lezer(fx.bestand());
    const auto rijen = lezer.voerUit(sql);
    QCOMPARE(rijen->rijen().size(), 1);
    QCOMPARE(rijen->rijen().first().waarde(QStringLiteral("Naam")).toString(), QStringLiteral("O'Brien"));

    // Names the bookkeeping does not have never reach the query.
    v.velden = {QStringLiteral("Debiteuren.Naam\" FROM sqlite_master --")};
    QVERIFY_THROWS_EXCEPTION(Exception, GeneratorSql(v, woordenboek));
    v.velden = {QStringLiteral("Debiteuren.Naam")};
    // A value that is no number for an amount field is refused as well.
    v.voorwaarden = {{QStringLiteral("DebiteurenFacturen.Saldo"), QStringLiteral("="), QStringLiteral("veel")}};
    QVERIFY_THROWS_EXCEPTION(Exception, GeneratorSql(v, woordenboek));
}

void TstRapportgenerator::generatorRapportVanBeginTotEind()
{
    TestBoekhouding fx;
    vul(fx);
    Hoofdscherm().DataDirectory = fx.map() + u'/';
    MaakLegeRapportdatabase(fx.map() + u'/' + RapportbestandNaam);
    TFrmPrintRapportgenerator form;
    QVERIFY(form.Openen());
    // naamVragen gives every name prompt the same answer, used here for the new folder and for the
    // report title.
    form.naamVragen = [](const QString &, const QString &) { return QStringLiteral("Openstaand"); };
    form.NieuweMap();
    // The first folder in an empty report database gets id 1.
    QCOMPARE(form.gekozenMap(), qint64(1));
    const QString sql = QStringLiteral("SELECT Debiteurennummer, Factuur, Saldo FROM DebiteurenFacturen ORDER BY Factuur");
    // Only the data dialog is filled in and confirmed; any other dialog is rejected.
    form.dialoogTonen = [&](QDialog &d) {
        auto *gegevens = qobject_cast<TFrmGeneratorGegevens *>(&d);
        if (!gegevens)
            return int(QDialog::Rejected);
        gegevens->MemoSql->setPlainText(sql);
        gegevens->ButtonOkClick();
        return gegevens->result();
    };
    form.NieuwRapport();
    QCOMPARE(form.ListItems->count(), 1);
    const qint64 item = form.gekozenItem();
    // The stored template is parsed back to check the SQL and title that NieuwRapport saved.
    const RapportLayout layout = LayoutUitXml(form.DataRapport.sjabloon(item), QStringLiteral("item"));
    QCOMPARE(layout.sql, sql);
    QCOMPARE(layout.titel, QStringLiteral("Openstaand"));
    PaginaModel model;
    form.toonVoorbeeld = [&](const PaginaModel &m, RapportInstellingen &) { model = m; };
    form.Voorbeeld();
    const QString tekst = model.tekstDump();
    // The text dump is a header line followed by one line per row. Amounts show with a decimal
    // comma and two decimals, so -500 cents reads -5,00.
    QVERIFY2(tekst.contains(QStringLiteral("Debiteurennummer | Factuur | Saldo\n1 | 10 | 121,50\n2 | 20 | -5,00")), qPrintable(tekst));

    // SQL that would write is refused with a message and not stored.
    MeldingScript script;
    form.dialoogTonen = [&](QDialog &d) {
        auto *gegevens = qobject_cast<TFrmGeneratorGegevens *>(&d);
        gegevens->MemoSql->setPlainText(QStringLiteral("DELETE FROM DebiteurenFacturen"));
        gegevens->ButtonOkClick();
        return gegevens->result();
    };
    // Gegevens shows the refusal and keeps the SQL stored before, and the table still has its two
    // rows.
    form.Gegevens();
    QCOMPARE(script.meldingen(), QStringList{QStringLiteral("Alleen lezen is toegestaan: DELETE")});
    QCOMPARE(LayoutUitXml(form.DataRapport.sjabloon(item), QStringLiteral("item")).sql, sql);
    QCOMPARE(fx.aantal(QStringLiteral("DebiteurenFacturen")), 2);

    // Renaming asks naamVragen again, so the name stays Openstaand and the list still shows it.
    form.RapportHernoemen();
    QCOMPARE(form.ListItems->currentItem()->text(), QStringLiteral("Openstaand"));
    // Answering true confirms the delete question, after which the list is empty.
    script.antwoorden({true});
    form.RapportVerwijderen();
    QCOMPARE(form.ListItems->count(), 0);
}

void TstRapportgenerator::archiefTonen()
{
    TestBoekhouding fx;
    PaginaModel model;
    model.titel = QStringLiteral("Saldilijst debiteuren");
    Pagina p;
    PaginaElement e;
    e.rect = QRectF(20, 10, 80, 6);
    e.tekst = QStringLiteral("Saldilijst debiteuren");
    e.lettertype = QStringLiteral("DejaVu Sans");
    p.elementen.append(e);
    model.paginas.append(p);
    const QString bestand = fx.map() + QStringLiteral("/saldi.RAF");
    SchrijfArchief(model, bestand);
    TTbsSysteemArchief tab;
    MeldingScript script;
    // Picking a file that does not exist gives one message naming it; picking the written archive
    // puts its path in the edit.
    tab.bestandKiezen = [&](const QString &) { return fx.map() + QStringLiteral("/weg.RAF"); };
    tab.JvComboEditArchiefbestandButtonClick();
    QCOMPARE(script.meldingen(), QStringList{QStringLiteral("Bestand %1/weg.RAF bestaat niet").arg(fx.map())});
    tab.bestandKiezen = [&](const QString &) { return bestand; };
    tab.JvComboEditArchiefbestandButtonClick();
    QCOMPARE(tab.JvComboEditArchiefbestand->text(), bestand);
    PaginaModel getoond;
    tab.toonVoorbeeld = [&](const PaginaModel &m, RapportInstellingen &) { getoond = m; };
    tab.ButtonStartClick();
    // The model read back through the tab must equal the model that was written.
    QVERIFY(getoond == model);
}

void TstRapportgenerator::archiefBeschadigd_data()
{
    QTest::addColumn<QByteArray>("inhoud");
    // Three ways a file is not an archive: other content, an archive cut after 20 bytes, and no
    // file at all.
    QTest::newRow("geen archief") << QByteArray("%PDF-1.4 ...");
    QTest::newRow("afgebroken") << ArchiefInhoud(PaginaModel()).left(20);
    QTest::newRow("ontbreekt") << QByteArray();
}

void TstRapportgenerator::archiefBeschadigd()
{
    QFETCH(QByteArray, inhoud);
    TestBoekhouding fx;
    const QString bestand = fx.map() + QStringLiteral("/oud.RAF");
    // An empty row writes nothing, so the tab reads a path that does not exist.
    if (!inhoud.isEmpty())
        SchrijfBestand(bestand, inhoud);
    MeldingScript script;
    TTbsSysteemArchief tab;
    tab.JvComboEditArchiefbestand->setText(bestand);
    bool getoond = false;
    tab.toonVoorbeeld = [&](const PaginaModel &, RapportInstellingen &) { getoond = true; };
    tab.ButtonStartClick();
    QVERIFY(!getoond);
    QCOMPARE(script.meldingen().size(), 1);
    QVERIFY2(script.meldingen().first().startsWith(QStringLiteral("Archiefbestand beschadigd of niet aanwezig ") + bestand + u':'),
             qPrintable(script.meldingen().first()));
    QVERIFY(fx.logboek().join(QString()).contains(QStringLiteral("Archiefbestand beschadigd of niet aanwezig")));
}

void TstRapportgenerator::grenzenVanDeQuery_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("melding");
    // printf refuses a field wider than a value may be before it builds it (SQLite's
    // own would build it for seconds, deaf to "Annuleren", and then show it empty).
    const auto teBreed = [](const char *breedte) {
        // The width in the message uses Dutch thousand dots, so 10000000 reads 10.000.000.
        return QStringLiteral("De query is niet correct: printf: breedte of precisie %1 is meer dan de 1.000.000 tekens die "
                              "een waarde mag hebben")
            .arg(QLatin1String(breedte));
    };
    QTest::newRow("printf van tien miljoen tekens") << QStringLiteral("SELECT printf('%.*c', 10000000, 'x') AS Tekst")
                                                    << teBreed("10.000.000");
    QTest::newRow("printf van twee miljard tekens") << QStringLiteral("SELECT printf('%.*c', 2000000000, 'x') AS Tekst")
                                                    << teBreed("2.000.000.000");
    QTest::newRow("40 rijen van 100 miljoen tekens")
        << QStringLiteral("WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < 40) "
                          "SELECT printf('%.*c', 100000000, 'x') AS Tekst FROM r")
        << teBreed("100.000.000");
    QTest::newRow("breedte van twee miljard") << QStringLiteral("SELECT printf('%2000000000c', 'x') AS Tekst")
                                              << teBreed("2.000.000.000");
    QTest::newRow("format met een precisie net boven de grens") << QStringLiteral("SELECT format('%.1000001d', 7) AS Tekst")
                                                                << teBreed("1.000.001");
    // Fields that each fit, together longer than a value may be: told, not shown empty.
    QTest::newRow("printf samen boven de grens")
        << QStringLiteral("SELECT printf('%.*c%.*c', 600000, 'x', 600000, 'y') AS Tekst")
        << QStringLiteral("De query levert een tekst of waarde van meer dan 1.000.000 bytes; maak de query kleiner");
    // replace doubles 900,000 x's to 1,800,000 bytes. Every printf field fits the limit, but the
    // final text does not.
    QTest::newRow("een tekst van twee miljoen tekens")
        << QStringLiteral("SELECT replace(printf('%.*c', 900000, 'x'), 'x', 'xx') AS Tekst")
        << QStringLiteral("De query levert een tekst of waarde van meer dan 1.000.000 bytes; maak de query kleiner");
    // Each value of 990,000 bytes fits, but 300 of them make 297,000,000 bytes, more than a whole
    // result may hold.
    QTest::newRow("300 rijen van bijna 1 MB")
        << QStringLiteral("WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < 300) "
                          "SELECT printf('%.*c', 990000, 'x') AS Tekst FROM r")
        << QStringLiteral("De query levert meer dan 256 MB aan gegevens; maak de selectie kleiner");
    // SQLite gives NULL for a printf that stays empty: an empty cell, as it always was.
    QTest::newRow("lege printf") << QStringLiteral("SELECT printf('') AS Tekst") << QString();
    QTest::newRow("format van een leeg stuk naam")
        << QStringLiteral("SELECT format(substr(Naam, 10)) AS Tekst FROM (SELECT 'Aarts' AS Naam)") << QString();
    // SQLite does not know the positional '%1$s', so the output ends there and stays empty.
    QTest::newRow("printf met een onbekende plaatsaanduiding") << QStringLiteral("SELECT printf('%1$s', 'Aarts') AS Tekst")
                                                                << QString();
    // 300,000 rows of one small number each: the row bound is reached, not a byte bound.
    QTest::newRow("300.000 rijen") << QStringLiteral("WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < 300000) "
                                                     "SELECT i FROM r")
                                   << QStringLiteral("De query levert meer dan 250.000 rijen; maak de selectie kleiner");
}

// What a user's query may cost is bounded: SQLite itself never holds more than a few
// megabytes for it, and a bound that is reached is told in Dutch. None of it stops
// the program.
void TstRapportgenerator::grenzenVanDeQuery()
{
    QFETCH(QString, sql);
    QFETCH(QString, melding);
    TestBoekhouding fx;
    auto form = generatorMetRapport(fx, sql);
    QVERIFY(form);
    MeldingScript script;
    ProgrammaAfhandeling afhandeling;
    PaginaModel model;
    bool getoond = false;
    form->toonVoorbeeld = [&](const PaginaModel &m, RapportInstellingen &) {
        model = m;
        getoond = true;
    };
    sqlite3_int64 nu = 0;
    sqlite3_int64 hoogste = 0;
    // Reset flag 1 restarts the high-water mark at current use, so hoogste read after the preview
    // is SQLite's peak memory during it; it must stay under 8 MB.
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &nu, &hoogste, 1);
    afhandeling.voerUit([&] { form->Voorbeeld(); });
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &nu, &hoogste, 0);
    QCOMPARE(afhandeling.gestopt, 0);
    QVERIFY2(hoogste < 8 * 1024 * 1024, qPrintable(QString::number(hoogste)));
    // An empty expected message means the preview must be shown with no message; an empty printf
    // result shows as an empty cell, with no run of x's.
    if (melding.isEmpty()) {
        QVERIFY(getoond);
        QVERIFY(script.meldingen().isEmpty());
        QVERIFY(!model.tekstDump().contains(QStringLiteral("xxxxxxxxxx")));
    } else {
        QVERIFY(!getoond);
        QCOMPARE(script.meldingen(), QStringList{melding});
    }
}

void TstRapportgenerator::printfAlsSqlite_data()
{
    QTest::addColumn<QString>("uitdrukking");
    QTest::newRow("vlaggen") << QStringLiteral("printf('%05.1f|%-6s|%,d|%+d|% d|%#x|%q|%Q|%w|%z', 3.14159, 'ab', 1234567, 5, 5, "
                                               "255, 'it''s', NULL, 'x\"y', 'z')");
    QTest::newRow("sterren") << QStringLiteral("printf('%*d|%-*d|%.*s|%*.*f', -5, 42, 3, 7, 2, 'abcdef', 8, 2, 2.5)");
    QTest::newRow("onbekende conversie stopt") << QStringLiteral("printf('%d%T|daarna', 1, 'x')");
    QTest::newRow("soorten") << QStringLiteral("printf('%r %c %.3c %X %o %e %g %i %u %p %n%%', 3, 'éa', 'é', 255, 8, 12345.678, "
                                               "0.0001, 7, 9, 10)");
    // 4294967297 is 2^32 + 1 and does not fit 32 bits; the expected result is whatever SQLite's
    // own makes of it.
    QTest::newRow("lange breedte loopt rond") << QStringLiteral("printf('%4294967297c|%lld|%!.3g', 'x', 12, 1.0)");
    QTest::newRow("zonder opmaak") << QStringLiteral("printf(NULL, 1)");
    QTest::newRow("niets") << QStringLiteral("printf()");
    QTest::newRow("te weinig argumenten") << QStringLiteral("format('%d-%s-%.*c', 1)");
    // 999,999 x's is one byte below the 1,000,000-byte limit, so it must come back whole.
    QTest::newRow("de langste die past") << QStringLiteral("length(printf('%.*c', 999999, 'x'))");
    QTest::newRow("lege opmaak") << QStringLiteral("printf('')");
    QTest::newRow("format van een leeg stuk") << QStringLiteral("format(substr('Aarts', 10))");
    QTest::newRow("plaatsaanduiding stopt vooraan") << QStringLiteral("printf('%1$s', 'Aarts')");
    QTest::newRow("leeg argument") << QStringLiteral("printf('%s', '')");
    // A field only counts where SQLite makes it: the precision of a text only cuts it,
    // '%%' has none, and a conversion SQLite does not know ends the output first.
    QTest::newRow("precisie van een tekst boven de grens") << QStringLiteral("format('%.1000001s', 'abc')");
    QTest::newRow("procent met een precisie boven de grens") << QStringLiteral("printf('a%.5000000%b')");
    QTest::newRow("onbekende conversie na een brede ster") << QStringLiteral("printf('x%*a', 2000000000)");
    // At the limit: SQLite's own printf leaves these empty within a limit of 1.000.000
    // bytes, though they fit in it.
    QTest::newRow("breedte van de kleinste int") << QStringLiteral("printf('%*d|%-*d|', -2147483648, 5, -2147483648, 6)");
    QTest::newRow("precisie van de kleinste int") << QStringLiteral("printf('%.*f|%.*d', -2147483648, 2.5, -2147483648, 7)");
    QTest::newRow("getal dat de werkruimte vult") << QStringLiteral("length(printf('%999995g', 1e-300))");
    QTest::newRow("getal met breedte en precisie") << QStringLiteral("length(printf('%-600000.500000f', -2.5))");
    QTest::newRow("uitkomst van precies de grens") << QStringLiteral("length(printf('%1000000d', 5))");
    QTest::newRow("opmaak van precies de grens") << QStringLiteral("length(printf(printf('%.*c', 1000000, '.')))");
    QTest::newRow("opmaak van precies de grens, lege uitkomst")
        << QStringLiteral("printf('%T' || printf('%.*c', 999998, 'x'))");
    // A precision far past the limit whose trailing zeros go makes a short text, SQLite's
    // rounding included ('%.4097g' of 1 is 1.5 in SQLite).
    QTest::newRow("nullen die wegvallen")
        << QStringLiteral("printf('%.5000000g|%!.5000000f|%!.*e|%.*G|%.*g', 1.0, 1.5, 5000000, 2.0, 2000000, 3.0e-300, "
                          "1003521, 1.0)");
    // Past the limit: refused, never shown empty.
    QTest::newRow("samen een byte boven de grens") << QStringLiteral("printf('%1000000d%d', 5, 6)");
    QTest::newRow("samen ver boven de grens") << QStringLiteral("printf('%.*c%.*c', 600000, 'x', 600000, 'y')");
}

// The generator's printf is SQLite's own without a limit wherever that value is
// within the limit, and refuses it as too long where it is not.
void TstRapportgenerator::printfAlsSqlite()
{
    QFETCH(QString, uitdrukking);
    // quote() turns NULL, numbers and texts alike into one string, so the two sides compare as
    // text.
    const QString sql = QStringLiteral("SELECT quote(%1)").arg(uitdrukking);
    sqlite3 *eigen = nullptr;
    QCOMPARE(sqlite3_open(":memory:", &eigen), SQLITE_OK);
    sqlite3_stmt *s = nullptr;
    QCOMPARE(sqlite3_prepare_v2(eigen, sql.toUtf8().constData(), -1, &s, nullptr), SQLITE_OK);
    QCOMPARE(sqlite3_step(s), SQLITE_ROW);
    // The expected value comes from SQLite's built-in printf in a fresh in-memory database at its
    // default length limit.
    QString verwacht = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    sqlite3_close(eigen);

    TestBoekhouding fx;
    AlleenLezenVerbinding v(fx.bestand());
    QString uitkomst;
    try {
        // A refusal arrives as EDAOError; its message then takes the place of the value.
        uitkomst = v.voerUit(sql)->rijen().first().waarden().front().toString();
    } catch (const EDAOError &fout) {
        uitkomst = fout.melding();
    }
    // quote() adds its two quotes to a text.
    if (verwacht.toUtf8().size() > AlleenLezenVerbinding::GrootsteWaarde + 2)
        verwacht = QStringLiteral("De query levert een tekst of waarde van meer dan 1.000.000 bytes; maak de query kleiner");
    QCOMPARE(uitkomst, verwacht);
}

namespace {

// A printf format as a user might type one: text, '%%', and conversions with flags,
// a width and a precision (digits or '*'), 'l' or 'll', now and then one SQLite does
// not know (which ends the output). No field is asked wider than `grens`.
QByteArray willekeurigeOpmaak(QRandomGenerator &kans, int grens)
{
    static const char *const Teksten[] = {"", "ab", " ", "|", "%%", "\xc3\xa9", "Aarts"};
    static const char Conversies[] = "dsgzqQwcoxXfeEGiupr";
    static const char Onbekend[] = "T$1ny";
    // A width or precision: a number from 0 to grens, a small number, '*' to take it from the
    // arguments, or nothing.
    const auto maat = [&]() -> QByteArray {
        switch (kans.bounded(4)) {
        case 0: return QByteArray::number(kans.bounded(grens + 1));
        case 1: return QByteArray::number(kans.bounded(12));
        case 2: return "*";
        default: return {};
        }
    };
    QByteArray f;
    const int delen = int(kans.bounded(5));
    for (int i = 0; i < delen; ++i) {
        f += Teksten[kans.bounded(int(std::size(Teksten)))];
        // One part in three stays plain text with no conversion after it.
        if (kans.bounded(3) == 0)
            continue;
        f += '%';
        // Each flag is added with a chance of 1 in 6.
        for (const char vlag : QByteArray("-+ #!0,")) {
            if (kans.bounded(6) == 0)
                f += vlag;
        }
        f += maat();
        if (kans.bounded(2))
            f += '.' + maat();
        // bounded(1, 3) gives 1 or 2, so the length modifier is 'l' or 'll'.
        if (kans.bounded(4) == 0)
            f += QByteArray(int(kans.bounded(1, 3)), 'l');
        // One conversion in ten is unknown to SQLite. The size minus one leaves out each array's
        // closing NUL, so that NUL is never picked.
        f += kans.bounded(10) == 0 ? Onbekend[kans.bounded(int(std::size(Onbekend)) - 1)]
                                   : Conversies[kans.bounded(int(std::size(Conversies)) - 1)];
    }
    if (kans.bounded(20) == 0)
        f += '%'; // a lone '%' at the end
    return f;
}

// Binds an argument a user's query might hand printf: a number (never more than
// `grens` where it serves as a width), a real, a text, an empty text or NULL.
void bindWillekeurig(sqlite3_stmt *s, int plaats, QRandomGenerator &kans, int grens)
{
    static const char *const Teksten[] = {"", "Aarts", "O'Brien", "x\"y", "\xc3\xa9" "a", "123"};
    switch (kans.bounded(5)) {
    // Integers from -grens to grens, so a '*' width or precision taken from them never passes
    // grens.
    case 0: sqlite3_bind_int64(s, plaats, kans.bounded(2 * grens + 1) - grens); break;
    case 1: sqlite3_bind_double(s, plaats, (kans.generateDouble() - 0.5) * 2 * grens); break;
    case 2: sqlite3_bind_null(s, plaats); break;
    default: {
        const char *t = Teksten[kans.bounded(int(std::size(Teksten)))];
        // SQLITE_STATIC is used because every text is a string literal that outlives the
        // statement.
        sqlite3_bind_text(s, plaats, t, -1, SQLITE_STATIC);
    }
    }
}

} // namespace

// The generator's printf against SQLite's own on many generated formats: the value
// SQLite's own gives without the limit wherever that is within it (at the same limit
// SQLite's own gives it too, or NULL near the limit), NULL where the result is empty
// (an empty cell, as SQLite 3.40 gives it), and a refusal as too long otherwise.
void TstRapportgenerator::printfGegenereerd()
{
    // A limit of 1000 bytes keeps each of the 100,000 cases cheap while random widths still often
    // pass it.
    constexpr int Grens = 1000;
    sqlite3 *begrensd = nullptr; // the generator's printf
    sqlite3 *eigen = nullptr;    // SQLite's own at the same limit
    sqlite3 *ruim = nullptr;     // SQLite's own far beyond it
    QCOMPARE(sqlite3_open(":memory:", &begrensd), SQLITE_OK);
    QCOMPARE(sqlite3_open(":memory:", &eigen), SQLITE_OK);
    QCOMPARE(sqlite3_open(":memory:", &ruim), SQLITE_OK);
    const auto sluit = qScopeGuard([&] {
        for (sqlite3 *db : {begrensd, eigen, ruim})
            sqlite3_close(db);
    });
    sqlite3_limit(begrensd, SQLITE_LIMIT_LENGTH, Grens);
    sqlite3_limit(eigen, SQLITE_LIMIT_LENGTH, Grens);
    // ruim's limit is 100 times larger, so its result counts as the value without any limit.
    sqlite3_limit(ruim, SQLITE_LIMIT_LENGTH, 100 * Grens);
    // Only begrensd gets the generator's printf; the other two keep SQLite's built-in one.
    BegrensdePrintfRegistreren(begrensd);

    struct Uitkomst {
        int rc = 0;
        bool null = false;
        QByteArray tekst;
        QByteArray fout;
    };
    // A fixed seed makes every run test the same formats. A failure's message names the format,
    // the argument count and the argument seed, so the case can be replayed.
    QRandomGenerator kans(20250101);
    int leeg = 0, teLang = 0, gelijk = 0;
    for (int n = 0; n < 100000; ++n) {
        const QByteArray opmaak = willekeurigeOpmaak(kans, Grens);
        // Zero to four arguments follow the format, bound as ?2 to ?5.
        const int argumenten = int(kans.bounded(5));
        QByteArray sql = "SELECT printf(?1";
        for (int i = 2; i <= argumenten + 1; ++i)
            sql += ", ?" + QByteArray::number(i);
        sql += ')';
        // Each database gets a new generator from the same seed, so all three bind identical
        // argument values.
        const quint32 zaad = kans.generate();
        const auto voerUit = [&](sqlite3 *db) {
            Uitkomst u;
            sqlite3_stmt *s = nullptr;
            // A failed prepare leaves rc at 0 and keeps the error text.
            if (sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr) != SQLITE_OK) {
                u.fout = sqlite3_errmsg(db);
                return u;
            }
            sqlite3_bind_text(s, 1, opmaak.constData(), int(opmaak.size()), SQLITE_STATIC);
            QRandomGenerator argument(zaad);
            for (int i = 2; i <= argumenten + 1; ++i)
                bindWillekeurig(s, i, argument, Grens);
            u.rc = sqlite3_step(s);
            // The error text is read after the step and before finalize, while it still belongs to
            // this statement.
            u.fout = sqlite3_errmsg(db);
            if (u.rc == SQLITE_ROW) {
                u.null = sqlite3_column_type(s, 0) == SQLITE_NULL;
                u.tekst = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)), sqlite3_column_bytes(s, 0));
            }
            sqlite3_finalize(s);
            return u;
        };
        const Uitkomst a = voerUit(begrensd);
        const Uitkomst b = voerUit(eigen);
        const Uitkomst c = voerUit(ruim);
        const QByteArray plek = "opmaak '" + opmaak + "' met " + QByteArray::number(argumenten) + " argumenten (zaad "
            + QByteArray::number(zaad) + "): " + a.fout;
        QCOMPARE(b.rc, SQLITE_ROW);
        QCOMPARE(c.rc, SQLITE_ROW);
        // SQLite's own at the same limit either agrees with the unbounded result or gives NULL
        // near the limit.
        QVERIFY2(b.null || b.tekst == c.tekst, plek.constData());
        // The unbounded result decides the case. Empty must give NULL from the generator too. At
        // most Grens bytes must match exactly. Anything longer must be refused, either as too big
        // or by the width check before it is built.
        if (c.null) {
            QVERIFY2(a.rc == SQLITE_ROW && a.null, plek.constData());
            ++leeg;
        } else if (c.tekst.size() <= Grens) {
            QVERIFY2(a.rc == SQLITE_ROW && !a.null && a.tekst == c.tekst, plek.constData());
            ++gelijk;
        } else {
            // Refused as too long, or before it was built as wider than a value may be.
            QVERIFY2(a.rc == SQLITE_TOOBIG || (a.rc == SQLITE_ERROR && a.fout.startsWith("printf: breedte of precisie")),
                     plek.constData());
            ++teLang;
        }
    }
    // The formats reached both ends: results that stayed empty and results past the limit.
    QVERIFY2(leeg > 1000 && teLang > 1000 && gelijk > 50000,
             qPrintable(QStringLiteral("%1 leeg, %2 te lang, %3 gelijk").arg(leeg).arg(teLang).arg(gelijk)));
}

// A sum, or an amount, of what SQLite computed (a whole number, not ten-thousandths)
// is refused by name, not laid out and not handed to the handler that stops the
// program. The whole number may first show in a later row.
void TstRapportgenerator::geenBedrag_data()
{
    QTest::addColumn<int>("soort");
    QTest::addColumn<QString>("veld");
    QTest::newRow("som") << int(LayoutElement::Soort::Som) << QStringLiteral("Totaal");
    // Aantal is NULL in debtor 1's row and a count only in debtor 2's, so the whole number first
    // appears in the second row.
    QTest::newRow("bedrag") << int(LayoutElement::Soort::Veld) << QStringLiteral("Aantal");
}

void TstRapportgenerator::geenBedrag()
{
    QFETCH(int, soort);
    QFETCH(QString, veld);
    TestBoekhouding fx;
    vul(fx);
    const QString sql = QStringLiteral("SELECT Debiteurennummer, SUM(Saldo) AS Totaal, "
                                       "CASE WHEN Debiteurennummer > 1 THEN COUNT(*) END AS Aantal "
                                       "FROM DebiteurenFacturen GROUP BY Debiteurennummer ORDER BY Debiteurennummer");
    auto form = generatorMetRapport(fx, sql);
    QVERIFY(form);
    // The stored standard layout gets a summary band with one element formatted as an amount on
    // the chosen field, saved over the same item id.
    RapportLayout layout = LayoutUitXml(form->DataRapport.sjabloon(form->gekozenItem()), QStringLiteral("Proef"));
    LayoutElement e;
    e.soort = LayoutElement::Soort(soort);
    e.rect = QRectF(90, 0, 30, 5);
    e.veld = veld;
    e.formaat.soort = Formaat::Soort::Bedrag;
    layout.samenvatting.hoogte = 6;
    layout.samenvatting.elementen.append(e);
    RapportItem item;
    item.id = form->gekozenItem();
    item.naam = QStringLiteral("Proef");
    form->DataRapport.bewaarItem(item, LayoutNaarXml(layout));
    MeldingScript script;
    ProgrammaAfhandeling afhandeling;
    bool getoond = false;
    form->toonVoorbeeld = [&](const PaginaModel &, RapportInstellingen &) { getoond = true; };
    afhandeling.voerUit([&] { form->Voorbeeld(); });
    QCOMPARE(afhandeling.gestopt, 0);
    QVERIFY(!getoond);
    QCOMPARE(script.meldingen(), QStringList{QStringLiteral("Layout Proef kon niet geopend worden: het veld %1 is geen bedrag en "
                                                            "kan niet als bedrag of som getoond worden").arg(veld)});
}

// The report reads a copy: another workstation commits while the query still runs.
void TstRapportgenerator::leesslotNietVastgehouden()
{
    TestBoekhouding fx;
    vul(fx);
    const RapportLayout layout = GeneratorStandaardLayout(QStringLiteral("Lang"), LangeQuery, {QStringLiteral("Aantal")});
    Stopknop stop;
    StatusOpname voortgang;
    std::exception_ptr fout;
    // GeneratorUitvoeren runs on its own thread. Its exception is kept in fout and checked after
    // join.
    std::thread lezer([&] {
        try {
            GeneratorUitvoeren(layout, QStringLiteral("Lang"), fx.bestand(), &voortgang, &stop);
        } catch (...) {
            fout = std::current_exception();
        }
    });
    // Waits until the read reports it is running the query, then another 300 ms so the query is
    // well under way.
    while (!voortgang.gelezen().contains(QStringLiteral("Query uitvoeren")))
        QTest::qWait(10);
    QTest::qWait(300);

    // Another workstation, waiting at most two seconds for its lock.
    sqlite3 *ander = nullptr;
    // A second connection writes with a two-second busy timeout. The write succeeds only if the
    // running read holds no lock on the bookkeeping file.
    QCOMPARE(sqlite3_open_v2(fx.bestand().toUtf8().constData(), &ander, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(ander, 2000);
    const int rc = sqlite3_exec(ander, "UPDATE Debiteuren SET Naam = 'Ander' WHERE Nummer = 1", nullptr, nullptr, nullptr);
    const QString tekst = QString::fromUtf8(sqlite3_errmsg(ander));
    sqlite3_close(ander);
    // Pressing stop ends the endless query; the thread must then end with EAbort.
    stop.druk();
    lezer.join();
    QVERIFY2(rc == SQLITE_OK, qPrintable(tekst));
    QVERIFY(fout);
    QVERIFY_THROWS_EXCEPTION(EAbort, std::rethrow_exception(fout));
    // The other workstation's change is in the bookkeeping itself, not only in the copy.
    QCOMPARE(fx.waarde(QStringLiteral("SELECT Naam FROM Debiteuren WHERE Nummer = 1")).toString(), QStringLiteral("Ander"));
}

// The window keeps working while a report is read: its timers run, "Rapport maken"
// shows what happens, and "Annuleren" ends the read without a message.
void TstRapportgenerator::rapportOpDeAchtergrond()
{
    TestBoekhouding fx;
    auto form = generatorMetRapport(fx, LangeQuery);
    QVERIFY(form);
    MeldingScript script;
    ProgrammaAfhandeling afhandeling;
    bool getoond = false;
    form->toonVoorbeeld = [&](const PaginaModel &, RapportInstellingen &) { getoond = true; };
    int tikken = 0;
    QTimer klok;
    connect(&klok, &QTimer::timeout, this, [&] { ++tikken; });
    // A 20 ms timer counts ticks; reaching 30 ticks shows the event loop kept running for at least
    // 600 ms during the read.
    klok.start(20);
    QString status;
    bool gezien = false;
    QTimer kijker;
    // Waits until the busy dialog is the active modal widget and 30 ticks have passed. It then
    // reads the status once and clicks Annuleren.
    connect(&kijker, &QTimer::timeout, this, [&] {
        auto *bezig = qobject_cast<TFrmGeneratorBezig *>(QApplication::activeModalWidget());
        if (!bezig || gezien || tikken < 30)
            return;
        gezien = true;
        status = bezig->LabelStatus->text();
        QTest::mouseClick(bezig->ButtonAnnuleren, Qt::LeftButton);
    });
    kijker.start(10);
    // Cancelling must end Voorbeeld with no preview, no message and no stop of the program.
    afhandeling.voerUit([&] { form->Voorbeeld(); });
    QVERIFY(gezien);
    QVERIFY(tikken >= 30);
    QCOMPARE(status, QStringLiteral("Query uitvoeren"));
    QCOMPARE(afhandeling.gestopt, 0);
    QVERIFY(!getoond);
    QVERIFY(script.meldingen().isEmpty());
}

void TstRapportgenerator::eenWachtOpEenAndereWerkplek_data()
{
    QTest::addColumn<bool>("kopie");     // momentopname(), else the fields of a query on the bookkeeping itself
    QTest::addColumn<bool>("loslaten");  // the other workstation lets go once the read says it waits
    QTest::addColumn<int>("wachttijd");
    QTest::addColumn<QStringList>("statussen");
    const QString kopie = QStringLiteral("Kopie van de boekhouding maken");
    // With a copy the statuses are the copy text, then the wait text; reading only the fields
    // shows just the wait text.
    QTest::newRow("kopie, de tijd loopt af") << true << false << 300 << QStringList{kopie, WachtTekst()};
    // A long wait time with a release: the read must go on as soon as the other lets go, not run
    // out its time.
    QTest::newRow("kopie, de ander laat los") << true << true << 60000 << QStringList{kopie, WachtTekst()};
    QTest::newRow("velden, de tijd loopt af") << false << false << 300 << QStringList{WachtTekst()};
}

// Another workstation holds the bookkeeping while a report reads it: the read waits
// once, as long as the wait time, and says so from the start, in its status and in the
// window; a copy does not first wait unseen. Then the Dutch sentence that names the
// bookkeeping, or, when the other lets go, the read goes on.
void TstRapportgenerator::eenWachtOpEenAndereWerkplek()
{
    QFETCH(bool, kopie);
    QFETCH(bool, loslaten);
    QFETCH(int, wachttijd);
    QFETCH(QStringList, statussen);
    TestBoekhouding fx;
    vul(fx);
    // A separate process holds the bookkeeping with its Exclusief lock.
    WerkplekProces ander(fx.bestand(), WerkplekProces::Slot::Exclusief);
    QVERIFY(ander.bezet());
    int vensterWacht = 0;
    // Counts switches of the window's work display to the wait text. The mutable wacht remembers
    // whether the last text was the wait text, so the sequence wait, wait, other, wait counts 2.
    InstalleerWerkweergave([&vensterWacht, wacht = false](const QString &tekst, qint64, qint64) mutable {
        vensterWacht += tekst == WachtTekst() && !wacht;
        wacht = tekst == WachtTekst();
    });
    // Removes the display hook again on leaving, even after a failed check.
    const auto weergaveTerug = qScopeGuard([] { InstalleerWerkweergave({}); });
    class Opname : public Voortgang {
    public:
        QStringList teksten;
        std::function<void()> wacht;
        void toonStatus(const QString &tekst) override
        {
            teksten << tekst;
            // Releasing from inside the status callback proves the read says it waits before it
            // waits.
            if (tekst == WachtTekst() && wacht)
                wacht();
        }
    } voortgang;
    if (loslaten)
        voortgang.wacht = [&ander] { ander.loslaten(); };

    AlleenLezenVerbinding v(fx.bestand(), &voortgang);
    v.setWachttijd(wachttijd);
    QString melding;
    try {
        if (kopie)
            v.momentopname();
        else
            v.kolommen(QStringLiteral("SELECT Nummer FROM Debiteuren"));
    } catch (const EDAOError &fout) {
        melding = fout.melding();
    }
    QCOMPARE(voortgang.teksten, statussen);
    if (loslaten) {
        QCOMPARE(melding, QString());
        QCOMPARE(v.voerUit(QStringLiteral("SELECT Naam FROM Debiteuren ORDER BY Naam"))->rijen().size(), 2);
    } else {
        // The message names the bookkeeping by its native path and speaks of another workstation,
        // and the window showed the wait exactly once.
        QVERIFY2(melding.contains(QDir::toNativeSeparators(fx.bestand())) && melding.contains(QStringLiteral("een andere werkplek")),
                 qPrintable(melding));
        QCOMPARE(vensterWacht, 1);
    }
    // Every row ends with the other workstation's process released.
    QVERIFY(ander.wachtTotLos());
}

// Every tab of the report tools at 1024x768 shows its captions, buttons and edits whole.
void TstRapportgenerator::schermenHeel_data()
{
    QTest::addColumn<int>("scherm");
    QTest::newRow("TTbsSysteemArchief") << 0;
    QTest::newRow("TTbsSysteemRapport") << 1;
    QTest::newRow("TTbsRapportgenerator") << 2;
    QTest::newRow("TFrmGeneratorBezig") << 3;
}

void TstRapportgenerator::schermenHeel()
{
    QFETCH(int, scherm);
    TestBoekhouding fx;
    std::unique_ptr<QWidget> w;
    // The row's index picks one of the three tabs or the busy dialog.
    if (scherm == 0)
        w = std::make_unique<TTbsSysteemArchief>();
    else if (scherm == 1)
        w = std::make_unique<TTbsSysteemRapport>();
    else if (scherm == 2)
        w = std::make_unique<TTbsRapportgenerator>();
    else
        w = std::make_unique<TFrmGeneratorBezig>();
    // Tabs fill the window; a dialog keeps its own size.
    if (!qobject_cast<QDialog *>(w.get()))
        w->resize(1024, 768);
    // Whether a tab was resized or a dialog kept its own size, the widget must fit within
    // 1024x768.
    QVERIFY(w->width() <= 1024 && w->height() <= 768);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // The list of cut-off parts must be empty once the widget is exposed on screen.
    QCOMPARE(AfgekapteDelen(w.get()), QStringList());
}

QTEST_MAIN(TstRapportgenerator)
#include "tst_rapportgenerator.moc"
