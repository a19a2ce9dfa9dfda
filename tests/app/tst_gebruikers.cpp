// Users, passwords and rights: the rights strings, the password hashes, the
// first users database, the carry-over of an older users file and the login counter.

#include "common/Meldingen.h"
#include "data/Gebruikers.h"
#include "data/StandGeb.h"
#include "platform/db/Fouten.h"
#include "platform/db/Verbinding.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// Each test slot runs inside its own temporary directory, which init builds before the slot and
// cleanup removes after it, so no users file or setting survives from one test to the next and the
// folder listings the tests compare hold only that test's files.
class TstGebruikers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void rechtenOvernemen_data();
    void rechtenOvernemen();
    void beheerder_data();
    void beheerder();
    void rechtenVanVakjes_data();
    void rechtenVanVakjes();
    void wachtwoordOpslaan_data();
    void wachtwoordOpslaan();
    void wachtwoordGetrimdVersleuteld();
    void gebruikersbestandAanmaken();
    void inlogpogingen();
    void naamVerplicht();
    void overnemenUitOudBestand();
    void overnemenZonderGebruikersbestand();
    void beschadigdGebruikersbestand();

private:
    // An old-layout users file with plain passwords.
    void maakOudBestand(const QString &pad, const QList<QStringList> &rijen);
    // Owned here and recreated for every test; resetting it removes the directory together with
    // every file a test wrote into it.
    std::unique_ptr<QTemporaryDir> m_tmp;
    // init only computes this path and never creates the folder; tests that write there themselves
    // first call QDir().mkpath on it.
    QString m_data;
};

// Qt Test calls this before every test function, so the temporary directory must exist first: the
// settings path and the environment variable are both taken from its paths.
void TstGebruikers::init()
{
    m_tmp = std::make_unique<QTemporaryDir>();
    // INI settings at user scope go to the temporary "config" folder, so folder names a test
    // stores, such as the last read directory, stay out of the real user configuration.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_tmp->filePath(QStringLiteral("config")));
    m_data = m_tmp->filePath(QStringLiteral("data"));
    // The tests show the users file landing in this folder, for example KalvorUsers.mdc in
    // gebruikersbestandAanmaken, so the environment variable decides where the users file
    // functions read and write.
    qputenv("NORVEK_HOME", QFile::encodeName(m_data));
}

// StandGebOpruimen runs before the directory is reset, so the users data module a test opened is
// gone before the files under it are deleted.
void TstGebruikers::cleanup()
{
    StandGebOpruimen();
    qunsetenv("NORVEK_HOME");
    m_tmp.reset();
}

// Builds the three-column Gebruikers table with plain text passwords and inserts one row per
// entry; each entry must hold at least three strings, taken as name, password and rights.
void TstGebruikers::maakOudBestand(const QString &pad, const QList<QStringList> &rijen)
{
    Verbinding db(QStringLiteral("test_oud"));
    db.open(pad, true);
    db.voerUit(QStringLiteral("CREATE TABLE Gebruikers (Naam TEXT, Wachtwoord TEXT, Rechten TEXT)"));
    for (const QStringList &r : rijen)
        db.voerUit(QStringLiteral("INSERT INTO Gebruikers VALUES (?, ?, ?)"), {r[0], r[1], r[2]});
}

// RechtenOvernemen always yields 100 characters: shorter strings get '0' padding, longer ones are
// cut, and only a string of exactly 45 ones becomes all 100 rights.
void TstGebruikers::rechtenOvernemen_data()
{
    QTest::addColumn<QString>("oud");
    QTest::addColumn<QString>("nieuw");
    QTest::newRow("45 enen: alle rechten") << QString(45, u'1') << QString(100, u'1');
    QTest::newRow("1011 aangevuld met nullen") << "1011" << QStringLiteral("1011") + QString(96, u'0');
    QTest::newRow("100 posities blijven") << QStringLiteral("01").repeated(50) << QStringLiteral("01").repeated(50);
    // 103 characters in, the first 100 zeros kept, and the trailing "111" dropped.
    QTest::newRow("langer wordt afgekapt") << QString(100, u'0') + QStringLiteral("111") << QString(100, u'0');
    // Padding to 100 first would defeat the 45-ones rule: 45 ones followed by 55 zeros stays
    // exactly as it is.
    QTest::newRow("45 enen met nullen erachter geeft geen rechten erbij")
        << QString(45, u'1') + QString(55, u'0') << QString(45, u'1') + QString(55, u'0');
    QTest::newRow("leeg: niets") << "" << QString(100, u'0');
}

void TstGebruikers::rechtenOvernemen()
{
    QFETCH(QString, oud);
    QFETCH(QString, nieuw);
    QCOMPARE(RechtenOvernemen(oud), nieuw);
}

// The administrator name is matched with case intact after trailing spaces are dropped; a leading
// space or lower case breaks the match.
void TstGebruikers::beheerder_data()
{
    QTest::addColumn<QString>("naam");
    QTest::addColumn<bool>("beheerder");
    QTest::newRow("Kalvor") << "Kalvor" << true;
    QTest::newRow("met spaties erachter") << "Kalvor   " << true;
    QTest::newRow("kleine letters") << "kalvor" << false;
    QTest::newRow("spatie ervoor") << " Kalvor" << false;
}

void TstGebruikers::beheerder()
{
    QFETCH(QString, naam);
    QFETCH(bool, beheerder);
    QCOMPARE(IsBeheerder(naam), beheerder);
}

// Box number p sets character p-1 of the 100-character rights string; numbers outside 1..100 are
// ignored, and the administrator gets all ones whatever is ticked.
void TstGebruikers::rechtenVanVakjes_data()
{
    QTest::addColumn<QString>("naam");
    QTest::addColumn<QList<int>>("aangevinkt");
    QTest::addColumn<QString>("rechten");
    // The 50 positions of the tab's check boxes: 1..40, 42..51.
    QList<int> alleVakjes;
    // Position 41 is skipped because the tab has no box for it.
    for (int p = 1; p <= 51; ++p) {
        if (p != 41)
            alleVakjes << p;
    }
    // 40 ones for boxes 1..40, a '0' for 41, 10 ones for 42..51 and 49 zeros for 52..100 make 100
    // characters.
    const QString vijftig = QString(40, u'1') + u'0' + QString(10, u'1') + QString(49, u'0');
    QTest::newRow("niets aangevinkt") << "Jan" << QList<int>{} << QString(100, u'0');
    // Boxes 1, 23 and 51 give ones at indexes 0, 22 and 50: 1+21+1+27+1+49 = 100 characters.
    QTest::newRow("1, 23 en 51") << "Jan" << QList<int>{1, 23, 51}
                                 << u'1' + QString(21, u'0') + u'1' + QString(27, u'0') + u'1' + QString(49, u'0');
    QTest::newRow("alle vakjes: 41 en 52..100 blijven 0") << "Jan" << alleVakjes << vijftig;
    QTest::newRow("buiten 1..100 telt niet") << "Jan" << QList<int>{0, 101, -3} << QString(100, u'0');
    QTest::newRow("beheerder: alle 100") << "Kalvor" << QList<int>{} << QString(100, u'1');
    QTest::newRow("beheerder met spaties erachter") << "Kalvor  " << QList<int>{2} << QString(100, u'1');
    // Box 2 alone gives "01" followed by 98 zeros, because "kalvor" is not the administrator.
    QTest::newRow("kleine letters zijn geen beheerder") << "kalvor" << QList<int>{2} << QStringLiteral("01") + QString(98, u'0');
}

void TstGebruikers::rechtenVanVakjes()
{
    QFETCH(QString, naam);
    QFETCH(QList<int>, aangevinkt);
    QTEST(RechtenVanVakjes(naam, aangevinkt), "rechten");
}

// Saving needs both fields equal, with case counting; two empty fields are saved only for a user
// who has no password yet, while an existing password stays as it was.
void TstGebruikers::wachtwoordOpslaan_data()
{
    QTest::addColumn<QString>("wachtwoord");
    QTest::addColumn<QString>("bevestiging");
    QTest::addColumn<bool>("heeftWachtwoord");
    QTest::addColumn<bool>("opslaan");
    QTest::newRow("twee keer hetzelfde") << "geheim" << "geheim" << true << true;
    QTest::newRow("alleen het eerste veld") << "geheim" << "" << true << false;
    QTest::newRow("verschillend") << "geheim" << "Geheim" << true << false;
    QTest::newRow("leeg laat het oude staan") << "" << "" << true << false;
    QTest::newRow("nieuwe gebruiker: leeg wachtwoord") << "" << "" << false << true;
    QTest::newRow("nieuwe gebruiker, verschillend") << "a" << "b" << false << false;
}

void TstGebruikers::wachtwoordOpslaan()
{
    QFETCH(QString, wachtwoord);
    QFETCH(QString, bevestiging);
    QFETCH(bool, heeftWachtwoord);
    QTEST(WachtwoordOpslaan(wachtwoord, bevestiging, heeftWachtwoord), "opslaan");
}

// The hash is made from the trimmed text, but the check does not trim: only "geheim" matches,
// while "geheim " and the untrimmed input fail.
void TstGebruikers::wachtwoordGetrimdVersleuteld()
{
    const QString hash = WachtwoordVersleutelen(QStringLiteral("  geheim  "));
    QVERIFY(IsWachtwoordHash(hash));
    QVERIFY(!hash.contains(QStringLiteral("geheim")));
    QVERIFY(WachtwoordKlopt(hash, QStringLiteral("geheim")));
    QVERIFY(!WachtwoordKlopt(hash, QStringLiteral("geheim ")));
    QVERIFY(!WachtwoordKlopt(hash, QStringLiteral("  geheim  ")));
    QVERIFY(!WachtwoordKlopt(hash, QStringLiteral("Geheim")));
    // A stored plain text is never a password.
    QVERIFY(!WachtwoordKlopt(QStringLiteral("geheim"), QStringLiteral("geheim")));
    // An empty stored value with an empty input is refused as well.
    QVERIFY(!WachtwoordKlopt(QString(), QString()));
}

// A new users file holds one row: Kalvor with all 100 rights and a hashed start password; a second
// creation throws and leaves that single file.
void TstGebruikers::gebruikersbestandAanmaken()
{
    QVERIFY(!GebruikersbestandAanwezig());
    MaakGebruikersbestand(GebruikersbestandNaam(), QStringLiteral("start123"));
    QVERIFY(GebruikersbestandAanwezig());
    QCOMPARE(QDir(m_data).entryList(QDir::Files), QStringList{QStringLiteral("KalvorUsers.mdc")});
    // StandGebAanmaken has to come before StandGeb().Openen, in the same order as in every test
    // here that reads the table.
    StandGebAanmaken();
    StandGeb().Openen(GebruikersbestandNaam());
    Tabel &t = StandGeb().TableGeb;
    QCOMPARE(t.aantal(), 1);
    QCOMPARE(t.tekst(QStringLiteral("Naam")), QStringLiteral("Kalvor"));
    QCOMPARE(t.tekst(QStringLiteral("Rechten")), QString(100, u'1'));
    QVERIFY(WachtwoordKlopt(t.tekst(QStringLiteral("Wachtwoord")), QStringLiteral("start123")));
    // An existing users file is never replaced.
    QVERIFY_THROWS_EXCEPTION(std::exception, MaakGebruikersbestand(GebruikersbestandNaam(), QStringLiteral("x")));
    QCOMPARE(QDir(m_data).entryList(QDir::Files), QStringList{QStringLiteral("KalvorUsers.mdc")});
}

// Names are matched with case intact, and an empty password is refused; after three refusals a
// further failed try returns Stoppen, even when a success came in between.
void TstGebruikers::inlogpogingen()
{
    MaakGebruikersbestand(GebruikersbestandNaam(), QStringLiteral("goed"));
    StandGebAanmaken();
    StandGeb().Openen(GebruikersbestandNaam());
    Tabel &t = StandGeb().TableGeb;
    using U = Inlogpoging::Uitkomst;
    Inlogpoging poging;
    QCOMPARE(poging.probeer(t, QStringLiteral("Kalvor"), QStringLiteral("fout")), U::Geweigerd);
    QCOMPARE(poging.probeer(t, QStringLiteral("kalvor"), QStringLiteral("goed")), U::Geweigerd);
    QCOMPARE(poging.probeer(t, QStringLiteral("Niemand"), QStringLiteral("goed")), U::Geweigerd);
    QCOMPARE(poging.probeer(t, QStringLiteral("Kalvor"), QStringLiteral("goed")), U::Gelukt);
    QCOMPARE(poging.probeer(t, QStringLiteral("Kalvor"), QStringLiteral("goed ")), U::Stoppen);

    // A fresh object starts its own count: three refusals, then Stoppen on the fourth.
    Inlogpoging tweede;
    QCOMPARE(tweede.probeer(t, QStringLiteral("Kalvor"), QString()), U::Geweigerd);
    QCOMPARE(tweede.probeer(t, QStringLiteral("Kalvor"), QString()), U::Geweigerd);
    QCOMPARE(tweede.probeer(t, QStringLiteral("Kalvor"), QString()), U::Geweigerd);
    QCOMPARE(tweede.probeer(t, QStringLiteral("Kalvor"), QString()), U::Stoppen);

    // On a closed table, probeer throws EDAOError instead of refusing.
    t.close();
    QVERIFY_THROWS_EXCEPTION(EDAOError, Inlogpoging().probeer(t, QStringLiteral("Kalvor"), QStringLiteral("goed")));
}

// A name of only spaces and a tab counts as empty: post fails with the message and the record
// stays in edit; cancel ends the edit before cleanup.
void TstGebruikers::naamVerplicht()
{
    MaakGebruikersbestand(GebruikersbestandNaam(), QStringLiteral("goed"));
    StandGebAanmaken();
    StandGeb().Openen(GebruikersbestandNaam());
    MeldingScript meldingen;
    Tabel &t = StandGeb().TableGeb;
    t.append();
    t.zet(QStringLiteral("Naam"), QStringLiteral(" \t "));
    QVERIFY(!t.post());
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Naam mag niet leeg zijn; ")});
    QVERIFY(t.isBewerkend());
    t.cancel();
}

// An old .mdc with plain passwords plus an empty-layout .emp converts without messages; afterwards
// only the .mdc remains, with trimmed hashed passwords and rights widened as in RechtenOvernemen.
void TstGebruikers::overnemenUitOudBestand()
{
    QDir().mkpath(m_data);
    const QString map = m_data + u'/';
    maakOudBestand(map + QStringLiteral("KalvorUsers.mdc"),
                   {{QStringLiteral("Kalvor"), QStringLiteral(" oud "), QString(45, u'1')},
                    {QStringLiteral("Piet"), QStringLiteral("piet1"), QStringLiteral("1011")}});
    {
        // The braces end this connection before the conversion works on the file.
        Verbinding leeg(QStringLiteral("test_leeg"));
        leeg.open(map + QStringLiteral("KalvorUsers.emp"), true);
        leeg.voerUit(MaakTabelSql(GebruikersTabel()));
    }
    MeldingScript meldingen;
    QVERIFY(GebruikersbestandConverteren(map));
    QVERIFY(meldingen.meldingen().isEmpty());
    // The empty file and the backup with the old passwords are gone.
    QCOMPARE(QDir(m_data).entryList(QDir::Files), QStringList{QStringLiteral("KalvorUsers.mdc")});

    StandGebAanmaken();
    StandGeb().Openen(map + QStringLiteral("KalvorUsers.mdc"));
    Tabel &t = StandGeb().TableGeb;
    QVERIFY(t.locate(QStringLiteral("Naam"), QStringLiteral("Kalvor")));
    QCOMPARE(t.tekst(QStringLiteral("Rechten")), QString(100, u'1'));
    // The stored " oud " was trimmed before hashing, so "oud" is the password that matches.
    QVERIFY(WachtwoordKlopt(t.tekst(QStringLiteral("Wachtwoord")), QStringLiteral("oud")));
    QVERIFY(t.locate(QStringLiteral("Naam"), QStringLiteral("Piet")));
    QCOMPARE(t.tekst(QStringLiteral("Rechten")), QStringLiteral("1011") + QString(96, u'0'));
    QVERIFY(IsWachtwoordHash(t.tekst(QStringLiteral("Wachtwoord"))));
    QVERIFY(WachtwoordKlopt(t.tekst(QStringLiteral("Wachtwoord")), QStringLiteral("piet1")));
}

// With only a zero-byte .emp and no old file, the copy step fails with the path in native
// separators and the .emp stays.
void TstGebruikers::overnemenZonderGebruikersbestand()
{
    QDir().mkpath(m_data);
    const QString map = m_data + u'/';
    QFile leeg(map + QStringLiteral("KalvorUsers.emp"));
    QVERIFY(leeg.open(QIODevice::WriteOnly));
    leeg.close();
    MeldingScript meldingen;
    QVERIFY(!GebruikersbestandConverteren(map));
    QCOMPARE(meldingen.meldingen(),
             QStringList{QStringLiteral("Kopiëren bestand mislukt ") + QDir::toNativeSeparators(map + QStringLiteral("KalvorUsers.SDB"))});
    QCOMPARE(QDir(m_data).entryList(QDir::Files), QStringList{QStringLiteral("KalvorUsers.emp")});
}

void TstGebruikers::beschadigdGebruikersbestand()
{
    QDir().mkpath(m_data);
    const QString map = m_data + u'/';
    // An old file that is no database: the old file stays as it was and the
    // empty file stays for the next start.
    QFile oud(map + QStringLiteral("KalvorUsers.mdc"));
    QVERIFY(oud.open(QIODevice::WriteOnly));
    oud.write("dit is geen database, wel gebruikers");
    oud.close();
    {
        Verbinding leeg(QStringLiteral("test_leeg"));
        leeg.open(map + QStringLiteral("KalvorUsers.emp"), true);
        leeg.voerUit(MaakTabelSql(GebruikersTabel()));
    }
    MeldingScript meldingen;
    // The conversion refuses with one message and leaves both files in place.
    QVERIFY(!GebruikersbestandConverteren(map));
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Gebruikersbestand niet geconverteerd")});
    QFile terug(map + QStringLiteral("KalvorUsers.mdc"));
    QVERIFY(terug.open(QIODevice::ReadOnly));
    QCOMPARE(terug.readAll(), QByteArray("dit is geen database, wel gebruikers"));
    QCOMPARE(QDir(m_data).entryList(QDir::Files),
             (QStringList{QStringLiteral("KalvorUsers.emp"), QStringLiteral("KalvorUsers.mdc")}));

    StandGebAanmaken();
    // The unchanged old file still cannot be opened as a database.
    QVERIFY_THROWS_EXCEPTION(EDAOError, StandGeb().Openen(map + QStringLiteral("KalvorUsers.mdc")));
}

// QTEST_MAIN creates the application and runs every private slot, each one wrapped by init and
// cleanup.
QTEST_MAIN(TstGebruikers)
#include "tst_gebruikers.moc"
