// The first start and the login as the user goes through them: the administrator's
// password asked twice, wrong logins (three keep the form, the fourth ends it), the
// remembered user name, and a users database that is damaged.

#include "app/FrmEersteWachtwoord.h"
#include "app/Inloggen.h"
#include "app/StandErr.h"
#include "support/ModaalBestuurder.h"
#include "support/ProgrammaOmgeving.h"
#include "common/Meldingen.h"
#include "data/Gebruikers.h"
#include "data/StandGeb.h"
#include "platform/db/Verbinding.h"
#include "platform/settings/Instellingen.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

// Qt Test case whose private slots run one after another, each wrapped by init and cleanup so that
// every test gets its own ProgrammaOmgeving held in m_omgeving. The tests drive the real login
// dialog TInloggen and the first-password dialog TFrmEersteWachtwoord through their widgets by
// typing and clicking. For a modal dialog, a ModaalBestuurder callback gets the window once it
// appears, and the test checks gedaan afterwards. MeldingScript records the messages raised so
// they can be compared. Outcomes are read from the dialog result, the StandGeb users table and the
// remembered user name in Instellingen.
class TstInloggen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void eersteStart();
    void eersteStartAfgebroken();
    void drieFoutenHoudenVierdeStopt();
    void geslaagdNaDrieFouten();
    void beschadigdGebruikersbestand();
    void oudGebruikersbestandOvernemen();

private:
    void inloggen(TInloggen &venster, const QString &naam, const QString &wachtwoord);
    std::unique_ptr<ProgrammaOmgeving> m_omgeving;
};

void TstInloggen::init()
{
    // A new environment per test function; eersteStart relies on it holding no users database yet.
    m_omgeving = std::make_unique<ProgrammaOmgeving>();
}

void TstInloggen::cleanup()
{
    // Destroys the environment after each test function, so the next init starts from a new one.
    m_omgeving.reset();
}

void TstInloggen::inloggen(TInloggen &venster, const QString &naam, const QString &wachtwoord)
{
    venster.EditGebruiker->setText(naam);
    // keyClicks appends to what is already there, so without the clear an earlier attempt's
    // password would stay in front of the new one.
    venster.EditWachtwoord->clear();
    // The password is typed key by key, so the field gets real key events rather than a direct
    // setText.
    QTest::keyClicks(venster.EditWachtwoord, wachtwoord);
    QTest::mouseClick(venster.ButtonOk, Qt::LeftButton);
}

void TstInloggen::eersteStart()
{
    QVERIFY(!GebruikersbestandAanwezig());
    // Starts true, so the check after the dialog also fails if the callback never reached the
    // point where it records the button state.
    bool okBijVerschil = true;
    ModaalBestuurder bestuurder([&okBijVerschil](QWidget *w) {
        auto *vraag = qobject_cast<TFrmEersteWachtwoord *>(w);
        QVERIFY(vraag);
        // With both fields still empty, OK must be disabled.
        QVERIFY(!vraag->ButtonOk->isEnabled());
        QTest::keyClicks(vraag->EditWachtwoord1, QStringLiteral("Geheim1"));
        QTest::keyClicks(vraag->EditWachtwoord2, QStringLiteral("Geheim2"));
        // Recorded while the fields hold "Geheim1" and "Geheim2"; the test requires it to be
        // false.
        okBijVerschil = vraag->ButtonOk->isEnabled();
        QCOMPARE(vraag->LabelMelding->text(), QStringLiteral("De wachtwoorden zijn niet gelijk"));
        // Backspace removes the trailing '2' and typing '1' makes the second field "Geheim1" as
        // well, so OK can be pressed.
        QTest::keyClick(vraag->EditWachtwoord2, Qt::Key_Backspace);
        QTest::keyClicks(vraag->EditWachtwoord2, QStringLiteral("1"));
        QTest::mouseClick(vraag->ButtonOk, Qt::LeftButton);
    });
    // True only after a password was confirmed; the users database must exist afterwards.
    QVERIFY(EersteStartAfhandelen());
    QVERIFY(bestuurder.gedaan);
    QVERIFY(!okBijVerschil);
    QVERIFY(GebruikersbestandAanwezig());

    // The administrator logs in with that password, proposed by name.
    MeldingScript meldingen;
    TInloggen venster;
    // The administrator's name is proposed before anything is typed.
    QCOMPARE(venster.EditGebruiker->text(), QStringLiteral("Kalvor"));
    venster.show();
    inloggen(venster, QStringLiteral("Kalvor"), QStringLiteral("Geheim1"));
    QCOMPARE(venster.result(), int(QDialog::Accepted));
    // The first administrator gets 100 '1' characters as rights.
    QCOMPARE(StandGeb().TableGeb.tekst(QStringLiteral("Rechten")), QString(100, u'1'));
    QCOMPARE(Instellingen().GebruikerLezen(), QStringLiteral("Kalvor"));
    QVERIFY(meldingen.meldingen().isEmpty());
}

void TstInloggen::eersteStartAfgebroken()
{
    ModaalBestuurder bestuurder([](QWidget *w) {
        auto *vraag = qobject_cast<TFrmEersteWachtwoord *>(w);
        QVERIFY(vraag);
        QTest::mouseClick(vraag->ButtonAfsluiten, Qt::LeftButton);
    });
    // Pressing Afsluiten makes the first start return false, and no file at all may be left in the
    // data directory.
    QVERIFY(!EersteStartAfhandelen());
    QVERIFY(bestuurder.gedaan);
    QVERIFY(!GebruikersbestandAanwezig());
    QVERIFY(QDir(m_omgeving->pad(QStringLiteral("data"))).entryList(QDir::Files).isEmpty());
}

void TstInloggen::drieFoutenHoudenVierdeStopt()
{
    // A users database whose stored password is "goed".
    MaakGebruikersbestand(GebruikersbestandNaam(), QStringLiteral("goed"));
    MeldingScript meldingen;
    TInloggen venster;
    venster.show();
    for (int i = 1; i <= 3; ++i) {
        inloggen(venster, QStringLiteral("Kalvor"), QStringLiteral("fout"));
        // After each of the three wrong attempts the form stays open and shows the message.
        QVERIFY2(venster.isVisible(), qPrintable(QStringLiteral("poging %1").arg(i)));
        QCOMPARE(venster.LabelMeldingT->text(), QStringLiteral("Gebruiker en wachtwoord onbekend"));
    }
    inloggen(venster, QStringLiteral("Kalvor"), QStringLiteral("goed "));
    // The fourth attempt closes the dialog with the result Rejected.
    QVERIFY(!venster.isVisible());
    QCOMPARE(venster.result(), int(QDialog::Rejected));
    QVERIFY(meldingen.meldingen().isEmpty());
    // Nobody logged in: the settings keep no name.
    QVERIFY(QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quellbeek Automatisering B.V."),
                      QStringLiteral("Norvek"))
                .value(QStringLiteral("Gebruiker"))
                .isNull());
}

void TstInloggen::geslaagdNaDrieFouten()
{
    MaakGebruikersbestand(GebruikersbestandNaam(), QStringLiteral("goed"));
    {
        // Adds user Piet with rights "101" through StandGeb and closes it again before the dialog
        // opens the file itself.
        StandGebAanmaken();
        StandGeb().Openen(GebruikersbestandNaam());
        Tabel &t = StandGeb().TableGeb;
        t.append();
        t.zet(QStringLiteral("Naam"), QStringLiteral("Piet"));
        t.zet(QStringLiteral("Wachtwoord"), WachtwoordVersleutelen(QStringLiteral(" piet ")));
        t.zet(QStringLiteral("Rechten"), QStringLiteral("101"));
        QVERIFY(t.post());
        StandGeb().Sluiten();
    }
    // The remembered name must appear in the name field when the dialog is built.
    Instellingen().GebruikerSchrijven(QStringLiteral("Piet"));
    TInloggen venster;
    QCOMPARE(venster.EditGebruiker->text(), QStringLiteral("Piet"));
    venster.show();
    inloggen(venster, QStringLiteral("Piet"), QStringLiteral(" piet "));
    inloggen(venster, QStringLiteral("piet"), QStringLiteral("piet"));
    inloggen(venster, QStringLiteral("Kalvor"), QStringLiteral("piet"));
    QVERIFY(venster.isVisible());
    inloggen(venster, QStringLiteral("Piet"), QStringLiteral("piet"));
    // After the wrong attempts the form was still open; this attempt accepts, and the table is
    // left on Piet's row.
    QCOMPARE(venster.result(), int(QDialog::Accepted));
    QCOMPARE(StandGeb().TableGeb.tekst(QStringLiteral("Naam")), QStringLiteral("Piet"));
    QCOMPARE(StandGeb().TableGeb.tekst(QStringLiteral("Rechten")), QStringLiteral("101"));
    QCOMPARE(Instellingen().GebruikerLezen(), QStringLiteral("Piet"));
}

void TstInloggen::beschadigdGebruikersbestand()
{
    QFile kapot(GebruikersbestandNaam());
    QVERIFY(kapot.open(QIODevice::WriteOnly));
    // 4096 'x' bytes, which cannot be opened as a database.
    kapot.write(QByteArray(4096, 'x'));
    kapot.close();
    MeldingScript meldingen;
    TInloggen venster;
    // The users database is opened once the form is on screen.
    venster.show();
    // QTRY waits in the event loop, because opening happens only after show; exactly one message
    // is expected.
    QTRY_COMPARE(meldingen.meldingen().size(), 1);
    const QString melding = meldingen.meldingen().constFirst();
    QVERIFY(melding.startsWith(QStringLiteral("De database geeft de volgende foutmelding: (EDAOError: ")));
    QVERIFY2(melding.contains(QStringLiteral("KalvorUsers.mdc")), qPrintable(melding));
    // "Doorgaan" tries again and tells the cause again.
    inloggen(venster, QStringLiteral("Kalvor"), QStringLiteral("wat dan ook"));
    QVERIFY(venster.isVisible());
    // A second attempt must repeat the same message and keep the form open.
    QCOMPARE(meldingen.meldingen(), (QStringList{melding, melding}));
    // The environment must not have been stopped by the error.
    QCOMPARE(m_omgeving->gestopt, 0);
    QTest::mouseClick(venster.ButtonAfsluiten, Qt::LeftButton);
    QCOMPARE(venster.result(), int(QDialog::Rejected));
}

void TstInloggen::oudGebruikersbestandOvernemen()
{
    const QString map = m_omgeving->pad(QStringLiteral("data")) + u'/';
    {
        // The scope closes both connections before the dialog opens the files: an old database
        // with rights '1', and an empty one in the current table layout.
        Verbinding oud(QStringLiteral("test_oud"));
        oud.open(map + QStringLiteral("KalvorUsers.mdc"), true);
        oud.voerUit(QStringLiteral("CREATE TABLE Gebruikers (Naam TEXT, Wachtwoord TEXT, Rechten TEXT)"));
        oud.voerUit(QStringLiteral("INSERT INTO Gebruikers VALUES ('Kalvor', 'oud', '1')"));
        Verbinding leeg(QStringLiteral("test_leeg"));
        leeg.open(map + QStringLiteral("KalvorUsers.emp"), true);
        leeg.voerUit(MaakTabelSql(GebruikersTabel()));
    }
    TInloggen venster;
    venster.show();
    inloggen(venster, QStringLiteral("Kalvor"), QStringLiteral("oud"));
    QCOMPARE(venster.result(), int(QDialog::Accepted));
    // One-character rights are padded with '0' to 100 characters: "1" followed by 99 zeros.
    QCOMPARE(StandGeb().TableGeb.tekst(QStringLiteral("Rechten")), QStringLiteral("1") + QString(99, u'0'));
    // The empty database is removed once the old one is taken over.
    QVERIFY(!QFile::exists(map + QStringLiteral("KalvorUsers.emp")));
}

// Creates the application object and runs every slot of the test class.
QTEST_MAIN(TstInloggen)
#include "tst_inloggen.moc"
