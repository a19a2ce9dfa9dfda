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

class TstGebruikers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void rechtenOvernemen_data();
    void rechtenOvernemen();
    void beheerder_data();
    void beheerder();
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
    std::unique_ptr<QTemporaryDir> m_tmp;
    QString m_data;
};

void TstGebruikers::init()
{
    m_tmp = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_tmp->filePath(QStringLiteral("config")));
    m_data = m_tmp->filePath(QStringLiteral("data"));
    qputenv("NORVEK_HOME", QFile::encodeName(m_data));
}

void TstGebruikers::cleanup()
{
    StandGebOpruimen();
    qunsetenv("NORVEK_HOME");
    m_tmp.reset();
}

void TstGebruikers::maakOudBestand(const QString &pad, const QList<QStringList> &rijen)
{
    Verbinding db(QStringLiteral("test_oud"));
    db.open(pad, true);
    db.voerUit(QStringLiteral("CREATE TABLE Gebruikers (Naam TEXT, Wachtwoord TEXT, Rechten TEXT)"));
    for (const QStringList &r : rijen)
        db.voerUit(QStringLiteral("INSERT INTO Gebruikers VALUES (?, ?, ?)"), {r[0], r[1], r[2]});
}

void TstGebruikers::rechtenOvernemen_data()
{
    QTest::addColumn<QString>("oud");
    QTest::addColumn<QString>("nieuw");
    QTest::newRow("45 enen: alle rechten") << QString(45, u'1') << QString(100, u'1');
    QTest::newRow("1011 aangevuld met nullen") << "1011" << QStringLiteral("1011") + QString(96, u'0');
    QTest::newRow("100 posities blijven") << QStringLiteral("01").repeated(50) << QStringLiteral("01").repeated(50);
    QTest::newRow("langer wordt afgekapt") << QString(100, u'0') + QStringLiteral("111") << QString(100, u'0');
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
    QVERIFY(!WachtwoordKlopt(QString(), QString()));
}

void TstGebruikers::gebruikersbestandAanmaken()
{
    QVERIFY(!GebruikersbestandAanwezig());
    MaakGebruikersbestand(GebruikersbestandNaam(), QStringLiteral("start123"));
    QVERIFY(GebruikersbestandAanwezig());
    QCOMPARE(QDir(m_data).entryList(QDir::Files), QStringList{QStringLiteral("KalvorUsers.mdc")});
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

    Inlogpoging tweede;
    QCOMPARE(tweede.probeer(t, QStringLiteral("Kalvor"), QString()), U::Geweigerd);
    QCOMPARE(tweede.probeer(t, QStringLiteral("Kalvor"), QString()), U::Geweigerd);
    QCOMPARE(tweede.probeer(t, QStringLiteral("Kalvor"), QString()), U::Geweigerd);
    QCOMPARE(tweede.probeer(t, QStringLiteral("Kalvor"), QString()), U::Stoppen);

    t.close();
    QVERIFY_THROWS_EXCEPTION(EDAOError, Inlogpoging().probeer(t, QStringLiteral("Kalvor"), QStringLiteral("goed")));
}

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

void TstGebruikers::overnemenUitOudBestand()
{
    QDir().mkpath(m_data);
    const QString map = m_data + u'/';
    maakOudBestand(map + QStringLiteral("KalvorUsers.mdc"),
                   {{QStringLiteral("Kalvor"), QStringLiteral(" oud "), QString(45, u'1')},
                    {QStringLiteral("Piet"), QStringLiteral("piet1"), QStringLiteral("1011")}});
    {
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
    QVERIFY(WachtwoordKlopt(t.tekst(QStringLiteral("Wachtwoord")), QStringLiteral("oud")));
    QVERIFY(t.locate(QStringLiteral("Naam"), QStringLiteral("Piet")));
    QCOMPARE(t.tekst(QStringLiteral("Rechten")), QStringLiteral("1011") + QString(96, u'0'));
    QVERIFY(IsWachtwoordHash(t.tekst(QStringLiteral("Wachtwoord"))));
    QVERIFY(WachtwoordKlopt(t.tekst(QStringLiteral("Wachtwoord")), QStringLiteral("piet1")));
}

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
    QVERIFY(!GebruikersbestandConverteren(map));
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Gebruikersbestand niet geconverteerd")});
    QFile terug(map + QStringLiteral("KalvorUsers.mdc"));
    QVERIFY(terug.open(QIODevice::ReadOnly));
    QCOMPARE(terug.readAll(), QByteArray("dit is geen database, wel gebruikers"));
    QCOMPARE(QDir(m_data).entryList(QDir::Files),
             (QStringList{QStringLiteral("KalvorUsers.emp"), QStringLiteral("KalvorUsers.mdc")}));

    StandGebAanmaken();
    QVERIFY_THROWS_EXCEPTION(EDAOError, StandGeb().Openen(map + QStringLiteral("KalvorUsers.mdc")));
}

QTEST_MAIN(TstGebruikers)
#include "tst_gebruikers.moc"
