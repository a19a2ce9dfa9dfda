// The version gate and the conversion of older bookkeeping files.

#include "support/Bestanden.h"
#include "support/TestBoekhouding.h"
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "common/Voortgang.h"
#include "data/BoekhoudingOpenen.h"
#include "data/BoekhoudingSchema.h"
#include "data/BoekhoudingVersies.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "data/VersieControle.h"
#include "platform/db/Currency.h"
#include "platform/db/Fouten.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTest>

namespace {

// A connection of the test's own to a file that is not the open bookkeeping.
class Bestand {
public:
    // Opens a connection of its own, under a name from UniekeVerbindingsnaam, so it never shares
    // the bookkeeping's connection. The connection lives as long as the object. That is why the
    // tests keep a Bestand in a block or a temporary before the gate runs: conversieGeopendElders
    // shows that a live one makes the conversion refuse.
    explicit Bestand(const QString &pad) : m_v(UniekeVerbindingsnaam(QStringLiteral("test"))) { m_v.open(pad); }
    // Hands the statement and its positional parameters to the connection and returns the query,
    // so callers can step through the rows themselves.
    QSqlQuery sql(const QString &sql, const QVariantList &parameters = {}) { return m_v.voerUit(sql, parameters); }
    // Returns the first column of the first row, or a null QVariant when the query yields no row.
    // Aggregates such as count(*) always give one row, so the value is read directly.
    QVariant waarde(const QString &s, const QVariantList &parameters = {})
    {
        QSqlQuery q = sql(s, parameters);
        return q.next() ? q.value(0) : QVariant();
    }
    Verbinding &verbinding() { return m_v; }

private:
    Verbinding m_v;
};

// An older bookkeeping with a control record, so the gate finds it usable.
QString maakOud(const QTemporaryDir &map, const QString &naam, int versie)
{
    // MaakBoekhoudingVersie builds the layout of the given version. A Controlebestand row with
    // both a name and Begindatum01 is then added, because nietBruikbaar shows the gate refuses a
    // file whose control table is empty or has no begin date. The name is checked again after
    // conversion to prove the row came across.
    const QString pad = map.filePath(naam);
    MaakBoekhoudingVersie(pad, versie);
    // The temporary Bestand is destroyed at the end of this statement, so no connection stays open
    // on the file.
    Bestand(pad).sql(QStringLiteral("INSERT INTO Controlebestand (Licentienaam, Begindatum01) VALUES ('Oud BV', '2024-01-01')"));
    return pad;
}

// Copies the test template under a new name and throws when the copy fails. QFile::copy does not
// overwrite, so each test needs a name that does not exist yet; cleanup empties the folder for
// that reason.
QString kopieVanSjabloon(const QTemporaryDir &map, const QString &naam, bool metControlebestand = true)
{
    const QString pad = map.filePath(naam);
    if (!QFile::copy(TestBoekhouding::sjabloon(), pad))
        throw Exception(QStringLiteral("kopie mislukt"));
    // Gives the owner read and write access whatever permissions the copy received, so the inserts
    // and updates the tests run on it can succeed.
    QFile::setPermissions(pad, QFile::ReadOwner | QFile::WriteOwner);
    // With false the control table stays empty. This serves the "leeg" case of nietBruikbaar and
    // the copies named as a template.
    if (metControlebestand)
        Bestand(pad).sql(QStringLiteral("INSERT INTO Controlebestand (Licentienaam, Begindatum01) VALUES ('Nieuw BV', '2024-01-01')"));
    return pad;
}

// Used before and after a failed run to prove that no extra file, such as a half-made copy, is
// left in the folder.
QStringList bestandenIn(const QTemporaryDir &map)
{
    return BestandenIn(map.path());
}

// Keeps every status text in the order it arrived. bijStatus lets a test act on one chosen status;
// foutTijdensKopieren uses it to throw in the middle of the copy.
class StatusOpname : public Voortgang {
public:
    QStringList statussen;
    std::function<void(const QString &)> bijStatus;
    void toonStatus(const QString &tekst) override
    {
        statussen << tekst;
        if (bijStatus)
            bijStatus(tekst);
    }
};

// Turns an amount in Dutch notation, such as "123,4567" with a decimal comma, into the raw integer
// the tables store. .value() assumes the text parses.
qint64 raw(const char *bedrag)
{
    return Currency::parseDutch(QString::fromLatin1(bedrag)).value().raw();
}

} // namespace

// Each slot below runs between init and cleanup. Together they check when the gate refuses, when
// it offers the conversion, and what a conversion keeps.
class TstVersieControle : public QObject {
    Q_OBJECT

private:
    // One folder for the whole run. cleanup empties it so the next test can reuse names such as
    // Boek.mdb and Oud.mdb.
    QTemporaryDir m_map;
    QString m_open; // the bookkeeping open while the gate runs

    // Opens a separate bookkeeping, Open.mdb, before the gate runs, so a test can prove afterwards
    // that checking or converting another file leaves it undisturbed.
    void openAndere()
    {
        m_open = kopieVanSjabloon(m_map, QStringLiteral("Open.mdb"));
        BoekhoudingOpenen(m_open);
        QVERIFY(Hoofdscherm().BoekhoudingOpen);
    }
    // Valid only after openAndere. It requires that the main-screen state, the StandJet database
    // connection and its open table all still point at m_open.
    void andereNogOpen()
    {
        QVERIFY(Hoofdscherm().BoekhoudingOpen);
        QCOMPARE(Hoofdscherm().HuidigeBoekhouding, m_open);
        QCOMPARE(StandJet().DAODatabaseKalvor.bestand(), m_open);
        QVERIFY(StandJet().TableAGrb.isOpen());
    }

private Q_SLOTS:
    // Starts each test from fresh data modules and a blank main-screen state. ProgrammaDirectory
    // points at the build folder, which is where ZoekSjabloon finds the test template.
    void init()
    {
        QVERIFY(m_map.isValid());
        DataModulesAanmaken();
        Hoofdscherm() = HoofdSchermStatus();
        Hoofdscherm().HuidigeGebruiker = QStringLiteral("Tester");
        Hoofdscherm().ProgrammaDirectory = TestBoekhouding::bouwmap();
        // Restores the standard wait, because the "vergrendeld" case of nietBruikbaar lowers it to
        // 100 ms.
        ZetWachttijdVersieControle(Verbinding::StandaardWachttijdMs);
    }

    // Closes any bookkeeping a test left open before the data modules are cleared, then resets the
    // state and empties the folder.
    void cleanup()
    {
        if (Hoofdscherm().BoekhoudingOpen)
            BoekhoudingSluiten();
        DataModulesOpruimen();
        Hoofdscherm() = HoofdSchermStatus();
        MapLegen(m_map.path());
    }

    // A copy of the current template must pass the usability check and the gate without any
    // message. The qFatal callback stops the run if a conversion is offered for a file that is
    // already current.
    void sjabloonPasseertBijVersie22()
    {
        // Collects what the code would show the user, so the test can require that nothing was
        // shown.
        MeldingScript meldingen;
        const QString pad = kopieVanSjabloon(m_map, QStringLiteral("Boek.mdb"));
        QCOMPARE(DatabaseVersie(TestBoekhouding::sjabloon()), VersienummerDatabase);
        QVERIFY(BoekhoudingBruikbaar(pad));
        QVERIFY(BoekhoudingVersieControleren(pad, [](DatabaseConversie &) -> bool {
            qFatal("no conversion for a current file");
            return false;
        }));
        QVERIFY(meldingen.teksten().isEmpty());
    }

    // Each row gives SQL run on a fresh copy and the number DatabaseVersie must then report. An
    // absent table, row, field or value gives 0; a value that is present but not a whole
    // non-negative number gives VersieOnleesbaar.
    void databaseVersie_data()
    {
        QTest::addColumn<QString>("voorbereiding");
        QTest::addColumn<int>("versie");
        QTest::newRow("huidig") << QString() << 22;
        QTest::newRow("geen rij") << QStringLiteral("DELETE FROM Systeem") << 0;
        QTest::newRow("geen tabel") << QStringLiteral("DROP TABLE Systeem") << 0;
        // A second row holding 23 does not change the result of 22: only the first row of Systeem
        // is read.
        QTest::newRow("eerste rij telt") << QStringLiteral("INSERT INTO Systeem VALUES (23)") << 22;
        // The oldest layouts hold no version: they are offered the conversion.
        QTest::newRow("leeg veld") << QStringLiteral("UPDATE Systeem SET VersienummerDatabase = NULL") << 0;
        // Text, a fraction and a negative number give VersieOnleesbaar rather than 0.
        // onleesbareVersieGeweigerd shows this makes the gate refuse instead of offering the
        // conversion.
        QTest::newRow("tekst") << QStringLiteral("UPDATE Systeem SET VersienummerDatabase = 'abc'") << VersieOnleesbaar;
        QTest::newRow("breuk") << QStringLiteral("UPDATE Systeem SET VersienummerDatabase = 21.5") << VersieOnleesbaar;
        QTest::newRow("negatief") << QStringLiteral("UPDATE Systeem SET VersienummerDatabase = -3") << VersieOnleesbaar;
        // A renamed column counts like a missing field: 0, so the conversion is offered.
        QTest::newRow("veld ontbreekt") << QStringLiteral("ALTER TABLE Systeem RENAME COLUMN VersienummerDatabase TO X")
                                        << 0;
    }

    // An empty preparation leaves the copy as it is, which must report the current version.
    void databaseVersie()
    {
        QFETCH(QString, voorbereiding);
        QFETCH(int, versie);
        const QString pad = kopieVanSjabloon(m_map, QStringLiteral("Boek.mdb"));
        if (!voorbereiding.isEmpty())
            Bestand(pad).sql(voorbereiding);
        QCOMPARE(DatabaseVersie(pad), versie);
    }

    // A version that is there but unreadable refuses; it never converts.
    void onleesbareVersieGeweigerd()
    {
        // Another bookkeeping is open first so that andereNogOpen can show the refusal left it
        // alone.
        openAndere();
        const QString pad = kopieVanSjabloon(m_map, QStringLiteral("Boek.mdb"));
        Bestand(pad).sql(QStringLiteral("UPDATE Systeem SET VersienummerDatabase = 'abc'"));
        // Byte snapshot taken before the gate; the later comparison proves the refusal wrote
        // nothing.
        const QByteArray voor = LeesBestand(pad);
        MeldingScript meldingen;
        bool getoond = false;
        // The assignment makes the callback return true, but the test requires that it is never
        // called at all.
        QVERIFY(!BoekhoudingVersieControleren(pad, [&getoond](DatabaseConversie &) { return getoond = true; }));
        QVERIFY(!getoond);
        // The unreadable version gives only the general message, not the one about an outdated
        // program.
        QCOMPARE(meldingen.meldingen(), QStringList{pad + QStringLiteral(" kan niet geopend worden")});
        QCOMPARE(LeesBestand(pad), voor);
        andereNogOpen();
    }

    // A file of version 23 is newer than the program. Without a callback the gate must refuse with
    // the "program too old" message and change neither the file nor the folder.
    void nieuwereVersieGeweigerd()
    {
        openAndere();
        const QString pad = maakOud(m_map, QStringLiteral("Nieuw.mdb"), 23);
        const QByteArray voor = LeesBestand(pad);
        const QStringList bestanden = bestandenIn(m_map);
        MeldingScript meldingen;
        QVERIFY(!BoekhoudingVersieControleren(pad));
        QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Programma is te oud in verhouding tot de database")});
        QCOMPARE(LeesBestand(pad), voor);
        QCOMPARE(bestandenIn(m_map), bestanden);
        andereNogOpen();
    }

    // Without a version the file is of the oldest layout: the conversion is offered
    // and the file keeps what it held.
    void zonderVersieConversieAangeboden_data()
    {
        // Both ways of lacking a version: a NULL value and a missing column.
        QTest::addColumn<QString>("voorbereiding");
        QTest::newRow("leeg veld") << QStringLiteral("UPDATE Systeem SET VersienummerDatabase = NULL");
        QTest::newRow("veld ontbreekt") << QStringLiteral("ALTER TABLE Systeem RENAME COLUMN VersienummerDatabase TO X");
    }

    // The gate must call the callback with old version 0 for both cases. Returning false, as a
    // user closing the dialog would, makes the gate return false without any message.
    void zonderVersieConversieAangeboden()
    {
        QFETCH(QString, voorbereiding);
        const QString pad = kopieVanSjabloon(m_map, QStringLiteral("Boek.mdb"));
        Bestand(pad).sql(voorbereiding);
        MeldingScript meldingen;
        // Starts at -1 so that a callback that was never called fails the comparison with 0.
        int oudeVersie = -1;
        QVERIFY(!BoekhoudingVersieControleren(pad, [&oudeVersie](DatabaseConversie &c) {
            oudeVersie = c.oudeVersie();
            return false; // closed without converting
        }));
        QCOMPARE(oudeVersie, 0);
        QVERIFY(meldingen.teksten().isEmpty());
    }

    // Each row names a way the file can be unusable. databasefout tells whether the engine's own
    // error, prefixed with the path and ": ", must appear in the open bookkeeping's log.
    void nietBruikbaar_data()
    {
        QTest::addColumn<QString>("soort");
        QTest::addColumn<bool>("databasefout"); // the engine's text goes to the log
        QTest::newRow("geen controlebestand") << QStringLiteral("leeg") << false;
        QTest::newRow("geen begindatum") << QStringLiteral("zonder begindatum") << false;
        // The row name calls this date the zero date; with it in Begindatum01 the file counts as
        // having no begin date.
        QTest::newRow("nuldatum") << QStringLiteral("nuldatum") << false;
        QTest::newRow("geen tabel") << QStringLiteral("zonder tabel") << false;
        // A file of zero bytes; "ontbreekt" below creates no file at all.
        QTest::newRow("leeg bestand") << QStringLiteral("nul bytes") << false;
        QTest::newRow("ontbreekt") << QStringLiteral("ontbreekt") << false;
        QTest::newRow("geen sqlite") << QStringLiteral("tekst") << true;
        QTest::newRow("afgekapt") << QStringLiteral("afgekapt") << true;
        QTest::newRow("vergrendeld") << QStringLiteral("vergrendeld") << true;
        QTest::newRow("alleen-lezen") << QStringLiteral("alleen-lezen") << false;
    }

    // Builds the file for the given case, runs the gate with a callback, and requires a refusal.
    // It then checks the single message, the log, that the callback was never called, that the
    // file is byte-for-byte unchanged, and that the other bookkeeping is still open.
    void nietBruikbaar()
    {
        QFETCH(QString, soort);
        QFETCH(bool, databasefout);
        openAndere();
        // The path is fixed. In the "ontbreekt" case no branch creates the file, so the gate is
        // given a path that does not exist.
        QString pad = m_map.filePath(QStringLiteral("Boek.mdb"));
        // Holds the locking connection of the "vergrendeld" case; it must outlive the gate call so
        // the lock is still there while the gate tries to open the file.
        std::unique_ptr<Bestand> slot;
        if (soort == u"leeg") {
            kopieVanSjabloon(m_map, QStringLiteral("Boek.mdb"), false);
        } else if (soort == u"zonder begindatum") {
            kopieVanSjabloon(m_map, QStringLiteral("Boek.mdb"), false);
            // The row has a name but no Begindatum01.
            Bestand(pad).sql(QStringLiteral("INSERT INTO Controlebestand (Licentienaam) VALUES ('Geen kalender')"));
        } else if (soort == u"nuldatum") {
            kopieVanSjabloon(m_map, QStringLiteral("Boek.mdb"), false);
            Bestand(pad).sql(QStringLiteral("INSERT INTO Controlebestand (Begindatum01) VALUES ('1899-12-30')"));
        } else if (soort == u"zonder tabel") {
            kopieVanSjabloon(m_map, QStringLiteral("Boek.mdb"), false);
            Bestand(pad).sql(QStringLiteral("DROP TABLE Controlebestand"));
        } else if (soort == u"nul bytes") {
            // Opening for writing creates the file and leaves it at zero bytes when f goes out of
            // scope.
            QFile f(pad);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (soort == u"tekst") {
            QFile f(pad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // 200 lines of plain text, so the engine reports that the file is not a database.
            f.write(QByteArray("Dit is geen boekhouding maar een brief.\n").repeated(200));
        } else if (soort == u"afgekapt") {
            kopieVanSjabloon(m_map, QStringLiteral("Boek.mdb"));
            QFile f(pad);
            // Cuts a valid copy to half its size, leaving a damaged database that the engine
            // reports on.
            QVERIFY(f.resize(f.size() / 2));
        } else if (soort == u"vergrendeld") {
            kopieVanSjabloon(m_map, QStringLiteral("Boek.mdb"));
            slot = std::make_unique<Bestand>(pad);
            // An exclusive transaction keeps the gate's own connection out. Lowering the wait to
            // 100 ms keeps the test from waiting the standard time; init restores it for the next
            // test.
            slot->sql(QStringLiteral("BEGIN EXCLUSIVE"));
            ZetWachttijdVersieControle(100);
        } else if (soort == u"alleen-lezen") {
            kopieVanSjabloon(m_map, QStringLiteral("Boek.mdb"));
            // Removes write permission for everyone, leaving read access only.
            QVERIFY(QFile::setPermissions(pad, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        }
        const QByteArray voor = LeesBestand(pad);
        MeldingScript meldingen;
        bool getoond = false;
        // Any call of the callback sets getoond, which must stay false for every case.
        const auto toon = [&getoond](DatabaseConversie &) { return getoond = true; };
        // The user reads the program's words; the engine's English stays in the log.
        QVERIFY(!BoekhoudingVersieControleren(pad, toon));
        // Held by another workstation or read-only: the cause is one the user can act on.
        QString melding = pad + QStringLiteral(" kan niet geopend worden");
        // Only the locked and read-only cases get a message that names the cause; every other case
        // expects the general one.
        if (soort == u"vergrendeld")
            melding = QStringLiteral("De boekhouding %1 kan niet geopend worden: een andere werkplek is ermee bezig. "
                                     "Probeer het over enkele ogenblikken opnieuw.")
                          .arg(pad);
        else if (soort == u"alleen-lezen")
            melding = QStringLiteral("De boekhouding %1 kan niet geopend worden: het bestand is alleen-lezen.").arg(pad);
        QCOMPARE(meldingen.meldingen(), QStringList{melding});
        // Reads the open bookkeeping's log through a separate connection, with all texts joined in
        // rowid order, to see what the gate wrote there.
        const QString log = Bestand(m_open).waarde(QStringLiteral("SELECT group_concat(Tekst, '') FROM "
                                                                  "(SELECT Tekst FROM Logboek ORDER BY rowid)"))
                                .toString();
        // The "path: " prefix marks the engine's text. It must be present exactly for the cases
        // flagged databasefout and absent for all the others.
        QCOMPARE(log.contains(pad + QStringLiteral(": ")), databasefout);
        // For a read-only file the same user message is also written to the log.
        if (soort == u"alleen-lezen")
            QVERIFY(log.contains(melding));
        QVERIFY(!getoond);
        // Ends the exclusive transaction before the file's bytes are read again for the
        // comparison.
        if (slot)
            slot->sql(QStringLiteral("ROLLBACK"));
        QCOMPARE(LeesBestand(pad), voor);
        andereNogOpen();
    }

    // ZoekSjabloon finds the template in ProgrammaDirectory. When that folder does not exist it
    // returns an empty string, until a file named Administratie leeg.mdb is placed in the folder
    // of the bookkeeping; then it returns that file.
    void zoekSjabloon()
    {
        const QString pad = maakOud(m_map, QStringLiteral("Oud.mdb"), 21);
        QCOMPARE(ZoekSjabloon(pad), TestBoekhouding::sjabloon());
        Hoofdscherm().ProgrammaDirectory = m_map.path() + QStringLiteral("/leeg/");
        QCOMPARE(ZoekSjabloon(pad), QString());
        const QString naast = kopieVanSjabloon(m_map, QStringLiteral("Administratie leeg.mdb"), false);
        QCOMPARE(ZoekSjabloon(pad), naast);
    }

    // The versions sit on both sides of the limits checked below: 2 for invoices, 4 for packing
    // slips, 14 for budgets, 16 for documents and journals, and 21 for the IBAN table.
    void conversieBewaartRijen_data()
    {
        QTest::addColumn<int>("versie");
        QTest::newRow("0") << 0;
        QTest::newRow("1") << 1;
        QTest::newRow("3") << 3;
        QTest::newRow("13") << 13;
        QTest::newRow("15") << 15;
        QTest::newRow("21") << 21;
    }

    // Fills an old file with rows in every table that version has, converts it through the
    // callback, and then checks the order of the statuses, the rows carried over, and the budget
    // and KodeBank conversions. Last it opens the result through the gate.
    void conversieBewaartRijen()
    {
        QFETCH(int, versie);
        openAndere();
        const QString pad = maakOud(m_map, QStringLiteral("Oud.mdb"), versie);
        {
            Bestand oud(pad);
            // Files from VersieBudgettenPerJaar on have the per-year budget columns; older files
            // have only BudgetBedrag.
            const bool perJaar = versie >= VersieBudgettenPerJaar;
            // Per-year layout: account 1000 gets 500, 7, 8 and 9 in the four budget columns, and
            // account 2000 gets 3 in BudgetBedrag61. The older layout stores only the 500 of
            // account 1000.
            oud.sql(perJaar ? QStringLiteral("INSERT INTO Grootboekrekeningen (Nummer, Naam, BudgetBedrag, BudgetBedrag61, BudgetBedrag66, "
                                             "Begroting) VALUES (1000, 'Kas', ?, ?, ?, ?), (2000, 'Bank', 0, ?, 0, 0)")
                            : QStringLiteral("INSERT INTO Grootboekrekeningen (Nummer, Naam, BudgetBedrag) "
                                             "VALUES (1000, 'Kas', ?), (2000, 'Bank', 0)"),
                    perJaar ? QVariantList{raw("500"), raw("7"), raw("8"), raw("9"), raw("3")} : QVariantList{raw("500")});
            // The check below expects KodeBank 2 of journal 10 to become 62 for versions before
            // 16, while 5 of journal 20 stays as it is.
            oud.sql(QStringLiteral("INSERT INTO Dagboeken (Nummer, Naam, KodeBank) VALUES (10, 'Rabo', 2), (20, 'ING', 5)"));
            oud.sql(QStringLiteral("INSERT INTO Grootboekmutatie (Periode, Grootboekrekening, Boekingsdatum, Bedrag, DebetCredit) "
                                   "VALUES (1, 1000, '2024-02-03', ?, 'D')"),
                    {raw("123,4567")});
            // Both rows have the same DatumTijd, so only their insertion order can keep "eerst"
            // before "daarna" after the copy.
            oud.sql(QStringLiteral("INSERT INTO Logboek (Gebruiker, DatumTijd, Tekst) VALUES ('Oud', '2020-01-01 10:00:00', 'eerst'), "
                                   "('Oud', '2020-01-01 10:00:00', 'daarna')"));
            // Tables that exist only from a given version get a row only in files of that version
            // or later.
            if (versie >= 2)
                oud.sql(QStringLiteral("INSERT INTO FactuurFacturen (Nummer) VALUES (7)"));
            if (versie >= 4)
                oud.sql(QStringLiteral("INSERT INTO FactuurPakbonnen (Nummer) VALUES (8)"));
            if (versie >= 16)
                oud.sql(QStringLiteral("INSERT INTO Documenten (Documentnummer, Bestandsnaam) VALUES (1, 'factuur.pdf')"));
            if (versie >= 21)
                oud.sql(QStringLiteral("INSERT INTO ConversieIBAN (Bankrekening, IBAN) VALUES (123456789, 'NL91ABNA0417164300')"));
        }

        MeldingScript meldingen;
        StatusOpname opname;
        int getoond = 0;
        // QCOMPARE returns from the function it stands in on failure, which does not fit a
        // callback that returns bool. The checks therefore run in an inner void lambda, and
        // voerUit's result decides what the gate returns.
        QVERIFY(BoekhoudingVersieControleren(pad, [&](DatabaseConversie &c) {
            ++getoond;
            [&] {
                QCOMPARE(c.bestand(), pad);
                QCOMPARE(c.sjabloon(), TestBoekhouding::sjabloon());
                QCOMPARE(c.oudeVersie(), versie);
            }();
            return c.voerUit(&opname);
        }));
        // The conversion is offered exactly once.
        QCOMPARE(getoond, 1);
        // On failure QVERIFY2 prints the texts that were shown, joined with "|".
        QVERIFY2(meldingen.teksten().isEmpty(), qPrintable(meldingen.teksten().join(u'|')));
        // Only the two bookkeepings remain: the converted copy has replaced Oud.mdb under its own
        // name and no intermediate file is left.
        QCOMPARE(bestandenIn(m_map), (QStringList{QStringLiteral("Open.mdb"), QStringLiteral("Oud.mdb")}));
        QCOMPARE(DatabaseVersie(pad), VersienummerDatabase);

        const QStringList &s = opname.statussen;
        // The statuses begin with the copy of the template and end with the last table copied, the
        // rename and the final success message, in that order.
        QCOMPARE(s.first(), QStringLiteral("Kopiëren bestand"));
        QCOMPARE(s.last(), QStringLiteral("Database is geconverteerd"));
        QCOMPARE(s.at(s.size() - 2), QStringLiteral("Hernoemen bestand"));
        QCOMPARE(s.at(s.size() - 3), QStringLiteral("Kopiëren Logboek"));
        QVERIFY(s.contains(QStringLiteral("Kopiëren Grootboekmutaties")));
        QVERIFY(s.contains(QStringLiteral("Kopiëren Journaal")));
        QCOMPARE(s.contains(QStringLiteral("Kopiëren Tollvane: Facturen")), versie >= 2);
        QCOMPARE(s.contains(QStringLiteral("Kopiëren Tollvane: Pakbonnen")), versie >= 4);
        QCOMPARE(s.contains(QStringLiteral("Kopiëren Documenten")), versie >= 16);
        QCOMPARE(s.contains(QStringLiteral("Kopiëren ConversieIBAN")), versie >= 21);
        QCOMPARE(s.contains(QStringLiteral("Kopiëren DebiteurenMandaten")), versie >= 21);
        // The budget conversion runs only for versions before 14, and the journal conversion only
        // for versions before 16.
        QCOMPARE(s.contains(QStringLiteral("Conversie grootboekrekeningen")), versie < 14);
        QCOMPARE(s.contains(QStringLiteral("Conversie dagboeken")), versie < 16);
        // Systeem is not copied. Its single row comes from the template, which is why the count is
        // 1 and the version is the current one.
        QVERIFY(!s.contains(QStringLiteral("Kopiëren Systeem")));

        Bestand nieuw(pad);
        QCOMPARE(nieuw.waarde(QStringLiteral("SELECT count(*) FROM Systeem")).toInt(), 1);
        QCOMPARE(nieuw.waarde(QStringLiteral("SELECT Licentienaam FROM Controlebestand")).toString(), QStringLiteral("Oud BV"));
        QCOMPARE(nieuw.waarde(QStringLiteral("SELECT Bedrag FROM Grootboekmutatie")).toLongLong(), raw("123,4567"));
        QCOMPARE(nieuw.waarde(QStringLiteral("SELECT Boekingsdatum FROM Grootboekmutatie")).toString(), QStringLiteral("2024-02-03"));
        // The two log rows have equal timestamps, so rowid decides; the order "eerst,daarna" shows
        // the copy kept the insertion order.
        QCOMPARE(nieuw.waarde(QStringLiteral("SELECT group_concat(Tekst, ',') FROM (SELECT Tekst FROM Logboek ORDER BY DatumTijd, rowid)"))
                     .toString(),
                 QStringLiteral("eerst,daarna"));
        QCOMPARE(nieuw.waarde(QStringLiteral("SELECT count(*) FROM FactuurFacturen")).toInt(), versie >= 2 ? 1 : 0);
        QCOMPARE(nieuw.waarde(QStringLiteral("SELECT count(*) FROM FactuurPakbonnen")).toInt(), versie >= 4 ? 1 : 0);
        QCOMPARE(nieuw.waarde(QStringLiteral("SELECT count(*) FROM Documenten")).toInt(), versie >= 16 ? 1 : 0);
        QCOMPARE(nieuw.waarde(QStringLiteral("SELECT count(*) FROM ConversieIBAN")).toInt(), versie >= 21 ? 1 : 0);

        // Budgets: before 14 the single budget is spread over the history years and
        // the budget; an account without one keeps what was copied.
        const auto budget = [&nieuw](int rekening, const char *kolom) {
            // Reads one budget column of one account. The column name is inserted as text, so only
            // the fixed names below are passed.
            return nieuw.waarde(QStringLiteral("SELECT %1 FROM Grootboekrekeningen WHERE Nummer = ?").arg(QLatin1String(kolom)),
                                {rekening})
                .toLongLong();
        };
        // Before 14, account 1000's single 500 is found in all four history columns and in
        // Begroting, while account 2000's 0 stays 0. From 14 on, the per-year values 7, 8, 9 and 3
        // are copied unchanged.
        if (versie < 14) {
            for (const char *kolom : {"BudgetBedrag61", "BudgetBedrag62", "BudgetBedrag65", "BudgetBedrag66", "Begroting"})
                QCOMPARE(budget(1000, kolom), raw("500"));
            QCOMPARE(budget(2000, "BudgetBedrag61"), qint64(0));
            QCOMPARE(budget(2000, "Begroting"), qint64(0));
        } else {
            QCOMPARE(budget(1000, "BudgetBedrag61"), raw("7"));
            QCOMPARE(budget(1000, "BudgetBedrag66"), raw("8"));
            QCOMPARE(budget(1000, "Begroting"), raw("9"));
            QCOMPARE(budget(2000, "BudgetBedrag61"), raw("3"));
        }
        // In every case BudgetBedrag itself keeps the 500.
        QCOMPARE(budget(1000, "BudgetBedrag"), raw("500"));
        const auto kodeBank = [&nieuw](int dagboek) {
            return nieuw.waarde(QStringLiteral("SELECT KodeBank FROM Dagboeken WHERE Nummer = ?"), {dagboek}).toInt();
        };
        // Only journal 10, whose code was 2, is changed, and only for versions before 16; journal
        // 20 keeps 5.
        QCOMPARE(kodeBank(10), versie < 16 ? 62 : 2);
        QCOMPARE(kodeBank(20), 5);
        // Checked before the converted file is opened, because opening it replaces the current
        // bookkeeping.
        andereNogOpen();

        // The converted file passes the gate and opens.
        QVERIFY(BoekhoudingOpenenMetControle(pad));
        // The converted file is now the current bookkeeping; cleanup closes it.
        QCOMPARE(Hoofdscherm().HuidigeBoekhouding, pad);
    }

    // Columns go by name: an old table whose columns stand in another order, or that
    // holds columns the template lacks, keeps every value in its own column.
    void kolommenOpNaam()
    {
        // Builds version 21 and then rebuilds two tables by hand so their columns differ from the
        // template's.
        const QString pad = maakOud(m_map, QStringLiteral("Oud.mdb"), 21);
        {
            Bestand oud(pad);
            oud.sql(QStringLiteral("DROP TABLE Kostensoorten"));
            // Naam is placed before Nummer, the reverse of what the copy must produce in its
            // target.
            oud.sql(QStringLiteral("CREATE TABLE Kostensoorten (Naam TEXT, Nummer INTEGER)"));
            oud.sql(QStringLiteral("INSERT INTO Kostensoorten VALUES ('Huur', 4100)"));
            oud.sql(QStringLiteral("DROP TABLE FactuurFacturen"));
            // Extra columns the template lacks: one whose quoted name holds a space and %1, and a
            // BLOB. The copy must carry over each name exactly as written.
            oud.sql(QStringLiteral("CREATE TABLE FactuurFacturen (Klant TEXT, Nummer INTEGER, Bedrag INTEGER, \"Rare %1 naam\" VARCHAR(9), "
                                   "Gegevens BLOB)"));
            // The second row has NULL in every extra column, to show that NULL stays NULL rather
            // than becoming a default.
            oud.sql(QStringLiteral("INSERT INTO FactuurFacturen VALUES ('Jansen', 12, 1210000, 'x', X'00FF'), ('Pietersen', 13, NULL, "
                                   "NULL, NULL)"));
        }
        MeldingScript meldingen;
        QVERIFY(BoekhoudingVersieControleren(pad));
        Bestand nieuw(pad);
        QCOMPARE(nieuw.waarde(QStringLiteral("SELECT Naam FROM Kostensoorten WHERE Nummer = 4100")).toString(), QStringLiteral("Huur"));
        // The new table has Nummer before Klant, unlike the old one, and the two extra columns
        // follow at the end in their old order.
        QCOMPARE(nieuw.verbinding().kolommen(QStringLiteral("FactuurFacturen")),
                 (QStringList{QStringLiteral("Nummer"), QStringLiteral("Klant"), QStringLiteral("Bedrag"),
                              QStringLiteral("Rare %1 naam"), QStringLiteral("Gegevens")}));
        QSqlQuery q = nieuw.sql(QStringLiteral("SELECT Nummer, Klant, Bedrag, \"Rare %1 naam\", Gegevens FROM FactuurFacturen ORDER BY Nummer"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 12);
        QCOMPARE(q.value(1).toString(), QStringLiteral("Jansen"));
        QCOMPARE(q.value(2).toLongLong(), qint64(1210000));
        QCOMPARE(q.value(3).toString(), QStringLiteral("x"));
        // The BLOB's two bytes, including the zero byte, arrive unchanged.
        QCOMPARE(q.value(4).toByteArray(), QByteArray("\x00\xff", 2));
        QVERIFY(q.next());
        QCOMPARE(q.value(1).toString(), QStringLiteral("Pietersen"));
        // The missing amount is still NULL, not 0.
        QVERIFY(q.value(2).isNull());
    }

    // ProgrammaDirectory points at a folder that does not exist, so ZoekSjabloon takes the copy
    // beside the bookkeeping. That copy claims version 21, so the conversion must stop before
    // touching the old file.
    void sjabloonVanVerkeerdeVersie()
    {
        openAndere();
        const QString pad = maakOud(m_map, QStringLiteral("Oud.mdb"), 15);
        Bestand(pad).sql(QStringLiteral("INSERT INTO Grootboekrekeningen (Nummer, Naam) VALUES (1000, 'Kas')"));
        Hoofdscherm().ProgrammaDirectory = m_map.path() + QStringLiteral("/elders/");
        const QString sjabloon = kopieVanSjabloon(m_map, QStringLiteral("Administratie leeg.mdb"), false);
        Bestand(sjabloon).sql(QStringLiteral("UPDATE Systeem SET VersienummerDatabase = 21"));
        const QByteArray voor = LeesBestand(pad);
        const QStringList bestanden = bestandenIn(m_map);

        MeldingScript meldingen;
        StatusOpname opname;
        QVERIFY(!BoekhoudingVersieControleren(pad, [&](DatabaseConversie &c) {
            // Wrapped in a void lambda so that QCOMPARE can return on failure inside a callback
            // that returns bool.
            [&] { QCOMPARE(c.sjabloon(), sjabloon); }();
            return c.voerUit(&opname);
        }));
        // Three messages in this order: the template's wrong format, the failure to open the
        // files, and the final message that nothing was converted.
        QCOMPARE(meldingen.meldingen(),
                 (QStringList{QStringLiteral("Administratie leeg.mdb heeft niet het juiste formaat"),
                              QStringLiteral("Openen bestanden mislukt"), QStringLiteral("Database niet geconverteerd")}));
        QCOMPARE(opname.statussen.last(), QStringLiteral("Database niet geconverteerd"));
        QCOMPARE(LeesBestand(pad), voor);
        QCOMPARE(bestandenIn(m_map), bestanden);
        andereNogOpen();
    }

    // Another workstation has the old file open: the conversion would rename over
    // it, so it refuses and nothing changes.
    void conversieGeopendElders()
    {
        // The old file is opened by a second connection that stays alive during the gate. The
        // rename at the end of the conversion then fails with the message that the file is still
        // open.
        openAndere();
        const QString pad = maakOud(m_map, QStringLiteral("Oud.mdb"), 15);
        Bestand ander(pad);
        const QByteArray voor = LeesBestand(pad);
        const QStringList bestanden = bestandenIn(m_map);
        MeldingScript meldingen;
        QVERIFY(!BoekhoudingVersieControleren(pad));
        QCOMPARE(meldingen.meldingen(),
                 (QStringList{QStringLiteral("Hernoemen bestand mislukt ") + pad
                                  + QStringLiteral(" (het bestand is nog geopend, hier of op een andere werkplek)"),
                              QStringLiteral("Database niet geconverteerd")}));
        QCOMPARE(LeesBestand(pad), voor);
        QCOMPARE(bestandenIn(m_map), bestanden);
        // The connection held elsewhere still reads the old data, so the file was neither replaced
        // nor damaged.
        QCOMPARE(ander.waarde(QStringLiteral("SELECT Licentienaam FROM Controlebestand")).toString(), QStringLiteral("Oud BV"));
        andereNogOpen();
    }

    // No template exists in the program folder or beside the file. The gate must refuse with the
    // message that the template is missing, and leave Oud.mdb as the only file.
    void sjabloonOntbreekt()
    {
        const QString pad = maakOud(m_map, QStringLiteral("Oud.mdb"), 15);
        Hoofdscherm().ProgrammaDirectory = m_map.path() + QStringLiteral("/elders/");
        const QByteArray voor = LeesBestand(pad);
        MeldingScript meldingen;
        QVERIFY(!BoekhoudingVersieControleren(pad));
        QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Bestand Administratie leeg.mdb niet aanwezig")});
        QCOMPARE(LeesBestand(pad), voor);
        QCOMPARE(bestandenIn(m_map), QStringList{QStringLiteral("Oud.mdb")});
    }

    // A failure halfway through the copying leaves the old file byte for byte as it
    // was, under its own name, and nothing else behind.
    void foutTijdensKopieren_data()
    {
        // Each row makes the copy fail in a different way; the test requires the same outcome for
        // all of them.
        QTest::addColumn<QString>("soort");
        QTest::newRow("dubbele sleutel") << QStringLiteral("sleutel");
        QTest::newRow("dubbele sleutel in grote tabel") << QStringLiteral("grote sleutel");
        QTest::newRow("te lange tekst") << QStringLiteral("tekst");
        QTest::newRow("onderbroken") << QStringLiteral("onderbroken");
        QTest::newRow("tabel ontbreekt") << QStringLiteral("tabel");
    }

    void foutTijdensKopieren()
    {
        QFETCH(QString, soort);
        openAndere();
        const QString pad = maakOud(m_map, QStringLiteral("Oud.mdb"), 20);
        {
            Bestand oud(pad);
            oud.sql(QStringLiteral("INSERT INTO Kostensoorten (Nummer, Naam) VALUES (1, 'Huur')"));
            oud.sql(QStringLiteral("INSERT INTO Grootboekrekeningen (Nummer, Naam) VALUES (1000, 'Kas'), (2000, 'Bank')"));
            // Dropping the unique index lets the old file hold journal number 10 twice, which the
            // template's key refuses during the copy.
            if (soort == u"sleutel") {
                oud.sql(QStringLiteral("DROP INDEX Dagboeken_Nummer"));
                oud.sql(QStringLiteral("INSERT INTO Dagboeken (Nummer, Naam) VALUES (10, 'Kas'), (10, 'Nog eens')"));
            } else if (soort == u"grote sleutel") {
                // For i from 1 to 6000, i % 5999 gives one duplicate: i = 1 and i = 6000 both give
                // 1, and i = 5999 gives 0. The duplicate comes only at the very end of a table of
                // 6000 rows.
                oud.sql(QStringLiteral("DROP INDEX Kostenplaatsen_Nummer"));
                oud.sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000) "
                                       "INSERT INTO Kostenplaatsen (Nummer, Naam) SELECT i % 5999, 'Plaats' FROM n"));
            } else if (soort == u"tekst") {
                // With check constraints ignored, the old file accepts a name of 41 characters,
                // which the copy into the template must refuse.
                oud.sql(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
                oud.sql(QStringLiteral("INSERT INTO Dagboeken (Nummer, Naam) VALUES (10, ?)"), {QString(41, u'x')});
            } else if (soort == u"tabel") {
                // The old file lacks a table the copy reads.
                oud.sql(QStringLiteral("DROP TABLE Journaal"));
            }
        }
        const QByteArray voor = LeesBestand(pad);
        const QStringList bestanden = bestandenIn(m_map);

        MeldingScript meldingen;
        StatusOpname opname;
        if (soort == u"onderbroken") {
            // Throws EAbort when the journal copy starts, so the run breaks off in the middle.
            opname.bijStatus = [](const QString &tekst) {
                if (tekst == u"Kopiëren Journaal")
                    throw EAbort(QStringLiteral("onderbroken"));
            };
        }
        // Built directly with the old version 20, without going through the gate, so its result
        // and cause can be inspected.
        DatabaseConversie conversie(pad, TestBoekhouding::sjabloon(), 20);
        QVERIFY(!conversie.voerUit(&opname));
        QVERIFY(!conversie.geslaagd());
        // A failed run keeps a non-empty cause.
        QVERIFY(!conversie.oorzaak().isEmpty());
        // All five causes give the same two messages, and the last status says the database was
        // not converted.
        QCOMPARE(meldingen.meldingen(),
                 (QStringList{QStringLiteral("Conversie tabellen mislukt"), QStringLiteral("Database niet geconverteerd")}));
        QCOMPARE(opname.statussen.last(), QStringLiteral("Database niet geconverteerd"));
        QVERIFY(!opname.statussen.contains(QStringLiteral("Database is geconverteerd")));
        QCOMPARE(LeesBestand(pad), voor);
        QCOMPARE(bestandenIn(m_map), bestanden);
        // One run per dialog.
        QVERIFY(!conversie.voerUit(&opname));
        andereNogOpen();
    }

    // A table of many steps arrives whole, in its order, with its indexes back.
    void groteTabel()
    {
        // 12345 mutations are inserted; the DELETE then removes rowids whose remainder mod 1000
        // lies from 10 to 300. That is 291 rows in each of 13 stretches, 3783 in all, leaving 8562
        // rows with gaps in their numbers.
        const QString pad = maakOud(m_map, QStringLiteral("Oud.mdb"), 21);
        {
            Bestand oud(pad);
            oud.sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12345) "
                                   "INSERT INTO Grootboekmutatie (Periode, Grootboekrekening, Boekingsdatum, Bedrag, Omschrijving) "
                                   "SELECT 1 + i % 12, 1000 + i % 7, '2024-01-01', i * 100, 'Mutatie ' || i FROM n"));
            // Gaps in the row numbers, as deletions leave them.
            oud.sql(QStringLiteral("DELETE FROM Grootboekmutatie WHERE rowid % 1000 BETWEEN 10 AND 300"));
        }
        QString oudeInhoud;
        int oudAantal = 0;
        {
            // Closed before the conversion: a file open elsewhere is not converted.
            Bestand voor(pad);
            // The amount and description of each row, joined in rowid order, are the reference the
            // converted table must match exactly.
            oudeInhoud = voor.waarde(QStringLiteral("SELECT group_concat(Bedrag || ':' || Omschrijving, ',') FROM "
                                                    "(SELECT * FROM Grootboekmutatie ORDER BY rowid)"))
                             .toString();
            oudAantal = voor.waarde(QStringLiteral("SELECT count(*) FROM Grootboekmutatie")).toInt();
        }
        // Enough rows that the copy of this table must go through several progress steps.
        QVERIFY(oudAantal > 5000);
        // Lists each index of Grootboekmutatie with its SQL, sorted by name, so two files can be
        // compared as one string.
        const auto indexen = [](Bestand &b) {
            return b.waarde(QStringLiteral("SELECT group_concat(name || ' ' || sql, ';') FROM (SELECT name, sql FROM sqlite_master "
                                           "WHERE type = 'index' AND tbl_name = 'Grootboekmutatie' ORDER BY name)"))
                .toString();
        };
        // The template's indexes are the expected set after conversion.
        Bestand sjabloon(TestBoekhouding::sjabloon());
        const QString sjabloonIndexen = indexen(sjabloon);
        QVERIFY(!sjabloonIndexen.isEmpty());

        MeldingScript meldingen;
        QList<std::pair<int, int>> posities;
        // Records positions only while the status is the copy of Grootboekmutaties, so other
        // tables' progress does not mix in.
        class Posities : public Voortgang {
        public:
            QList<std::pair<int, int>> *lijst = nullptr;
            bool actief = false;
            void toonStatus(const QString &tekst) override { actief = tekst == u"Kopiëren Grootboekmutaties"; }
            void positie(int waarde, int maximum) override
            {
                if (actief)
                    lijst->append({waarde, maximum});
            }
        } voortgang;
        voortgang.lijst = &posities;
        DatabaseConversie conversie(pad, TestBoekhouding::sjabloon(), 21);
        QVERIFY2(conversie.voerUit(&voortgang), qPrintable(conversie.oorzaak()));
        // Progress starts at 0 and ends at the row count, with the count as maximum each time. At
        // least three calls show it moved in steps.
        QCOMPARE(posities.first(), std::make_pair(0, oudAantal));
        QCOMPARE(posities.last(), std::make_pair(oudAantal, oudAantal));
        QVERIFY(posities.size() >= 3);

        Bestand nieuw(pad);
        // The same string as before conversion: every row arrived, with its values and in the same
        // order despite the gaps.
        QCOMPARE(nieuw.waarde(QStringLiteral("SELECT group_concat(Bedrag || ':' || Omschrijving, ',') FROM "
                                             "(SELECT * FROM Grootboekmutatie ORDER BY rowid)"))
                     .toString(),
                 oudeInhoud);
        // The converted table has exactly the template's indexes.
        QCOMPARE(indexen(nieuw), sjabloonIndexen);
    }

    // Without a callback the gate converts a version 21 file straight away, and the file reports
    // the current version afterwards.
    void conversieOpgeroepenZonderDialoog()
    {
        const QString pad = maakOud(m_map, QStringLiteral("Oud.mdb"), 21);
        MeldingScript meldingen;
        QVERIFY(BoekhoudingVersieControleren(pad));
        QCOMPARE(DatabaseVersie(pad), VersienummerDatabase);
    }

    // A callback that returns false stands for a dialog closed without converting: the gate
    // returns false and the file keeps every byte.
    void dialoogGeslotenZonderConversie()
    {
        const QString pad = maakOud(m_map, QStringLiteral("Oud.mdb"), 21);
        const QByteArray voor = LeesBestand(pad);
        MeldingScript meldingen;
        QVERIFY(!BoekhoudingVersieControleren(pad, [](DatabaseConversie &) { return false; }));
        QCOMPARE(LeesBestand(pad), voor);
    }
};

// Runs the tests without creating a GUI application.
QTEST_GUILESS_MAIN(TstVersieControle)
#include "tst_versiecontrole.moc"
