// Settings per user and the program's folders, each test in its own temporary
// home so no real settings or data files are touched.

#include "platform/db/Fouten.h"
#include "platform/settings/Instellingen.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// init gives each test a fresh temporary folder. QSettings' INI files in user scope and the
// data-folder environment variable both point into it, and cleanup undoes this, so no test sees
// another's files.
class TstInstellingen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void waardenBewaard();
    void gebruikerTerugval_data();
    void gebruikerTerugval();
    void dataDirectory();
    void databestandUitSjabloon();
    void databestandBestaatAl();
    void databestandZonderSjabloon();

private:
    static QByteArray lees(const QString &pad);
    static void schrijf(const QString &pad, const QByteArray &inhoud);

    std::unique_ptr<QTemporaryDir> m_tmp;
};

void TstInstellingen::init()
{
    // Made anew per test, so values written by one test never reach the next.
    m_tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(m_tmp->isValid());
    // Redirects INI-format settings in user scope, so waardenBewaard can find the file
    // Instellingen writes under config.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_tmp->filePath(QStringLiteral("config")));
    // Points the data folder at a subfolder that does not exist yet; the code under test must
    // create it.
    qputenv("NORVEK_HOME", QFile::encodeName(m_tmp->filePath(QStringLiteral("data"))));
}

void TstInstellingen::cleanup()
{
    // Unset before the folder is removed, so the variable never names a deleted path.
    qunsetenv("NORVEK_HOME");
    m_tmp.reset();
}

QByteArray TstInstellingen::lees(const QString &pad)
{
    QFile f(pad);
    // A missing or unreadable file gives an empty array, so a comparison fails instead of the test
    // stopping.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TstInstellingen::schrijf(const QString &pad, const QByteArray &inhoud)
{
    // Creates the parent folders first, so callers can write to nested paths such as the template
    // folder.
    QDir().mkpath(QFileInfo(pad).absolutePath());
    QFile f(pad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(inhoud), inhoud.size());
}

// The inner block destroys the first Instellingen before the INI file is checked, so the values
// must already be on disk by then.
void TstInstellingen::waardenBewaard()
{
    {
        Instellingen instellingen;
        QCOMPARE(instellingen.DirectoryLezen(), QString());
        instellingen.DirectorySchrijven(QStringLiteral("/srv/boekhouding/Klant A"));
        instellingen.GebruikerSchrijven(QStringLiteral("Jansen"));
        instellingen.RapportbestandSchrijven(QStringLiteral("/srv/KalvorRapport.mdb"));
    }
    // The file lies under config, in a folder named for the organisation, with the application's
    // name as the INI file name.
    const QString ini = m_tmp->filePath(QStringLiteral("config/Quellbeek Automatisering B.V./Norvek.ini"));
    QVERIFY2(QFileInfo::exists(ini), qPrintable(ini));

    Instellingen opnieuw;
    QCOMPARE(opnieuw.bestandsnaam(), ini);
    QCOMPARE(opnieuw.DirectoryLezen(), QStringLiteral("/srv/boekhouding/Klant A"));
    QCOMPARE(opnieuw.GebruikerLezen(), QStringLiteral("Jansen"));
    // Read straight from the INI file, checking the key name, since the test never reads it back
    // through Instellingen.
    QSettings ruw(ini, QSettings::IniFormat);
    QCOMPARE(ruw.value(QStringLiteral("Rapportbestand")).toString(), QStringLiteral("/srv/KalvorRapport.mdb"));
}

// Both an absent and an empty stored name read back as the fallback name; only a non-empty name is
// returned as stored.
void TstInstellingen::gebruikerTerugval_data()
{
    QTest::addColumn<bool>("schrijven");
    QTest::addColumn<QString>("opgeslagen");
    QTest::addColumn<QString>("gelezen");

    QTest::newRow("no value") << false << QString() << "Kalvor";
    QTest::newRow("empty value") << true << QString() << "Kalvor";
    QTest::newRow("stored name") << true << "Pietersen" << "Pietersen";
}

void TstInstellingen::gebruikerTerugval()
{
    QFETCH(bool, schrijven);
    QFETCH(QString, opgeslagen);
    QFETCH(QString, gelezen);
    Instellingen instellingen;
    if (schrijven)
        instellingen.GebruikerSchrijven(opgeslagen);
    QCOMPARE(instellingen.GebruikerLezen(), gelezen);
}

void TstInstellingen::dataDirectory()
{
    const QString diep = m_tmp->filePath(QStringLiteral("a/b/Norvek data"));
    qputenv("NORVEK_HOME", QFile::encodeName(diep));
    // The returned folder ends in a slash and is created along with every missing parent.
    QCOMPARE(Instellingen::DataDirectory(), diep + u'/');
    QVERIFY(QFileInfo(diep).isDir());

    // Without NORVEK_HOME: the user's data folder.
    qunsetenv("NORVEK_HOME");
    // The earlier value is restored right after the one call, so other code does not inherit the
    // test's folder.
    const QByteArray vorige = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_tmp->filePath(QStringLiteral("share"))));
    const QString map = Instellingen::DataDirectory();
    qputenv("XDG_DATA_HOME", vorige);
    QCOMPARE(map, m_tmp->filePath(QStringLiteral("share/Norvek/")));
    QVERIFY(QFileInfo(map).isDir());

    // A folder that cannot be made is an error, not a silent fallback.
    schrijf(m_tmp->filePath(QStringLiteral("bestand")), "x");
    // Its parent "bestand" is a file, so the folder cannot be made and DataDirectory must throw.
    qputenv("NORVEK_HOME", QFile::encodeName(m_tmp->filePath(QStringLiteral("bestand/sub"))));
    QVERIFY_THROWS_EXCEPTION(EInOutError, Instellingen::DataDirectory());
}

void TstInstellingen::databestandUitSjabloon()
{
    const QString sjablonen = m_tmp->filePath(QStringLiteral("programma/Bestanden"));
    QByteArray inhoud;
    // 300000 bytes cycling through 0 to 250, large enough that a partial copy shows in the
    // byte-for-byte comparison.
    for (int i = 0; i < 300000; ++i)
        inhoud.append(char(i % 251));
    const QString sjabloon = sjablonen + QStringLiteral("/NorvekBankafschriftenLeeg.mdb");
    schrijf(sjabloon, inhoud);
    // Installed templates are read-only; the copy must be writable.
    QVERIFY(QFile::setPermissions(sjabloon, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));

    const QString pad = Instellingen::ZorgVoorDatabestand(QStringLiteral("NorvekBankafschriften.mdb"),
                                                          QStringLiteral("NorvekBankafschriftenLeeg.mdb"), sjablonen);
    QCOMPARE(pad, m_tmp->filePath(QStringLiteral("data/NorvekBankafschriften.mdb")));
    QCOMPARE(lees(pad), inhoud);
    QVERIFY(QFileInfo(pad).permissions() & QFileDevice::WriteOwner);
    // No temporary copy is left behind.
    QCOMPARE(QDir(m_tmp->filePath(QStringLiteral("data"))).entryList(QDir::Files),
             QStringList{QStringLiteral("NorvekBankafschriften.mdb")});
}

// An existing data file is kept as it is; the template is not copied over it.
void TstInstellingen::databestandBestaatAl()
{
    const QString sjablonen = m_tmp->filePath(QStringLiteral("programma/Bestanden"));
    schrijf(sjablonen + QStringLiteral("/KalvorUsers.emp"), "leeg sjabloon");
    schrijf(m_tmp->filePath(QStringLiteral("data/KalvorUsers.mdc")), "gebruikers met gegevens");

    const QString pad = Instellingen::ZorgVoorDatabestand(QStringLiteral("KalvorUsers.mdc"),
                                                          QStringLiteral("KalvorUsers.emp"), sjablonen);
    QCOMPARE(lees(pad), QByteArray("gebruikers met gegevens"));
}

void TstInstellingen::databestandZonderSjabloon()
{
    const QString sjablonen = m_tmp->filePath(QStringLiteral("programma/Bestanden"));
    QVERIFY(QDir().mkpath(sjablonen));
    QVERIFY_THROWS_EXCEPTION(EInOutError,
                             Instellingen::ZorgVoorDatabestand(QStringLiteral("NorvekBankafschriften.mdb"),
                                                               QStringLiteral("NorvekBankafschriftenLeeg.mdb"),
                                                               sjablonen));
    // After the failure the data folder holds no file, not even a partial copy; if the folder was
    // never made, entryList is empty too.
    QVERIFY(QDir(m_tmp->filePath(QStringLiteral("data"))).entryList(QDir::Files).isEmpty());
}

QTEST_GUILESS_MAIN(TstInstellingen)
#include "tst_instellingen.moc"
