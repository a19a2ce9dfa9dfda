// The users tab (rights shown and saved, the administrator always all rights, no
// stored password ever shown, a new password hashed, two passwords that differ told
// and nothing stored) and the log tab (shown from its newest row, printed, emptied
// after printing).

#include "app/StandErr.h"
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "common/StandFnk.h"
#include "data/DataModules.h"
#include "data/Gebruikers.h"
#include "data/StandGeb.h"
#include "data/StandJet.h"
#include "masterdata/ui/TbsSysteemGebr.h"
#include "masterdata/ui/TbsSysteemLogboek.h"
#include "platform/report/PaginaModel.h"
#include "platform/report/Rapport.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/DBRaster.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "support/TestBoekhouding.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// A click on the box itself (a check box takes clicks only on its box and text).
void vink(QCheckBox *vakje)
{
    // QTest::mouseClick presses at the widget's centre by default, which on a wide box can land
    // past its text; x = 6 at half the height aims at the box itself.
    QTest::mouseClick(vakje, Qt::LeftButton, {}, QPoint(6, vakje->height() / 2));
}

} // namespace

// Each test function starts from a fresh temporary folder and users database built by init,
// holding only the user Kalvor, and cleanup removes them again.
class TstSysteemTabbladen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void rechtenGetoond();
    void rechtenOpgeslagen();
    void beheerderAltijdAlles_data();
    void beheerderAltijdAlles();
    void nieuweGebruiker();
    void wachtwoordNooitGetoond();
    void wachtwoordBevestigingAnders_data();
    void wachtwoordBevestigingAnders();
    void legeNaamSlaatNietsOp();
    void zoeken();
    void logboekGetoond();
    void logboekPrintenEnLegen_data();
    void logboekPrintenEnLegen();

private:
    void voegGebruikerToe(const QString &naam, const QString &wachtwoord, const QString &rechten);
    QString opgeslagen(const QString &naam, const QString &veld);
    void klik(TTbsSysteemGebr &tab, TDBNavigator::Knop knop);

    // Owns the folder that the settings and the data live in; it is reset last so nothing still
    // open points into a removed folder.
    std::unique_ptr<QTemporaryDir> m_tmp;
    std::unique_ptr<TestBoekhouding> m_fx;
};

// The order matters: the temporary folder comes first because the settings path and NORVEK_HOME
// point into it. The fixture is made once both are set. The users file, with Kalvor's password
// "beheer", exists before StandGeb opens it.
void TstSysteemTabbladen::init()
{
    m_tmp = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_tmp->filePath(QStringLiteral("config")));
    qputenv("NORVEK_HOME", QFile::encodeName(m_tmp->filePath(QStringLiteral("data"))));
    m_fx = std::make_unique<TestBoekhouding>();
    MaakGebruikersbestand(GebruikersbestandNaam(), QStringLiteral("beheer"));
    StandGebAanmaken();
    StandGeb().Openen(GebruikersbestandNaam());
    InstalleerStopActie([] {});
    FoutAfhandelingInstalleren();
}

// Teardown runs in reverse: the users database is released before the fixture, and the handlers
// installed by init are replaced by empty ones. Only then are the environment and the folder
// removed.
void TstSysteemTabbladen::cleanup()
{
    StandGebOpruimen();
    m_fx.reset();
    InstalleerStopActie({});
    InstalleerUitzonderingAfhandelaar({});
    qunsetenv("NORVEK_HOME");
    m_tmp.reset();
}

// The password goes in hashed, as the tab stores it. The refresh lets the users table show the
// inserted row.
void TstSysteemTabbladen::voegGebruikerToe(const QString &naam, const QString &wachtwoord, const QString &rechten)
{
    StandGeb().DAODatabaseGebruiker.voerUit(QStringLiteral("INSERT INTO Gebruikers (Naam, Wachtwoord, Rechten) VALUES (?, ?, ?)"),
                                            {naam, WachtwoordVersleutelen(wachtwoord), rechten});
    StandGeb().TableGeb.ververs();
}

// The column name is pasted in as a quoted identifier and the name is bound. COLLATE BINARY makes
// "kalvor" miss the row "Kalvor". With no row the result converts to an empty string.
QString TstSysteemTabbladen::opgeslagen(const QString &naam, const QString &veld)
{
    return StandGeb()
        .DAODatabaseGebruiker.waarde(QStringLiteral("SELECT \"%1\" FROM Gebruikers WHERE Naam = ? COLLATE BINARY").arg(veld), {naam})
        .toString();
}

void TstSysteemTabbladen::klik(TTbsSysteemGebr &tab, TDBNavigator::Knop knop)
{
    QTest::mouseClick(tab.DBNavigatorGeb->knop(knop), Qt::LeftButton);
}

// The rights string holds one character per position, where position p is index p - 1. "101" gives
// boxes 1 and 3 checked and box 2 unchecked.
void TstSysteemTabbladen::rechtenGetoond()
{
    voegGebruikerToe(QStringLiteral("Piet"), QStringLiteral("p"), QStringLiteral("101"));
    TTbsSysteemGebr tab;
    tab.show();
    // Fifty positions have a box; CheckBox returns null for a position without one, such as 41 or
    // 52.
    QCOMPARE(tab.Posities().size(), 50);
    QVERIFY(!tab.CheckBox(41));
    QVERIFY(!tab.CheckBox(52));
    // Kalvor sorts before Piet, so the last row is Piet and the first is Kalvor.
    klik(tab, TDBNavigator::Laatste); // Kalvor, Piet: sorted by name
    QCOMPARE(tab.DBEditNaam->text(), QStringLiteral("Piet"));
    QVERIFY(tab.CheckBox(1)->isChecked());
    QVERIFY(!tab.CheckBox(2)->isChecked());
    QVERIFY(tab.CheckBox(3)->isChecked());
    QVERIFY(!tab.CheckBox(50)->isChecked()); // a short string reads as filled up with '0'
    klik(tab, TDBNavigator::Eerste);
    QCOMPARE(tab.DBEditNaam->text(), QStringLiteral("Kalvor"));
    QVERIFY(tab.CheckBox(50)->isChecked());
}

// Piet starts with all 100 rights at '1'. Every box is then made checked exactly when its position
// is even, clicking only the boxes that differ.
void TstSysteemTabbladen::rechtenOpgeslagen()
{
    voegGebruikerToe(QStringLiteral("Piet"), QStringLiteral("p"), QString(100, u'1'));
    TTbsSysteemGebr tab;
    tab.show();
    klik(tab, TDBNavigator::Laatste);
    for (int p : tab.Posities()) {
        if (tab.CheckBox(p)->isChecked() != (p % 2 == 0))
            vink(tab.CheckBox(p));
    }
    QVERIFY(StandGeb().TableGeb.isBewerkend()); // a click offers the post
    klik(tab, TDBNavigator::Opslaan);
    // The expected string starts all '0', so positions without a box must come back '0' although
    // they were stored as '1'. For example, index 40 (position 41) goes from '1' to '0'.
    QString verwacht(100, u'0');
    for (int p : tab.Posities())
        verwacht[p - 1] = p % 2 == 0 ? u'1' : u'0';
    QCOMPARE(opgeslagen(QStringLiteral("Piet"), QStringLiteral("Rechten")), verwacht);
    QCOMPARE(verwacht.at(40), u'0');
    // Positions 52 to 100 are indices 51 to 99, 49 characters, none of which has a box.
    QCOMPARE(verwacht.mid(51), QString(49, u'0'));
    // The password was left alone.
    QVERIFY(WachtwoordKlopt(opgeslagen(QStringLiteral("Piet"), QStringLiteral("Wachtwoord")), QStringLiteral("p")));
}

// The administrator is recognised with trailing spaces removed but with case kept: "Kalvor  "
// keeps all rights, "kalvor" does not.
void TstSysteemTabbladen::beheerderAltijdAlles_data()
{
    QTest::addColumn<QString>("naam");
    QTest::addColumn<bool>("alles");
    QTest::newRow("Kalvor") << "Kalvor" << true;
    QTest::newRow("Kalvor met spaties") << "Kalvor  " << true;
    QTest::newRow("kalvor") << "kalvor" << false;
}

// Emptying the table leaves the inserted user as the only row, so the tab shows it without
// navigating. Unchecking every box and saving then stores either all '1' (the administrator,
// box-less positions included) or all '0'.
void TstSysteemTabbladen::beheerderAltijdAlles()
{
    QFETCH(QString, naam);
    QFETCH(bool, alles);
    StandGeb().DAODatabaseGebruiker.voerUit(QStringLiteral("DELETE FROM Gebruikers"));
    voegGebruikerToe(naam, QStringLiteral("x"), QString(100, u'1'));
    TTbsSysteemGebr tab;
    tab.show();
    for (int p : tab.Posities())
        vink(tab.CheckBox(p)); // all off
    klik(tab, TDBNavigator::Opslaan);
    QCOMPARE(opgeslagen(naam, QStringLiteral("Rechten")), alles ? QString(100, u'1') : QString(100, u'0'));
}

// A new row starts with every box checked. The stored string has '1' only at the fifty box
// positions and '0' at every other index.
void TstSysteemTabbladen::nieuweGebruiker()
{
    TTbsSysteemGebr tab;
    tab.show();
    klik(tab, TDBNavigator::Toevoegen);
    for (int p : tab.Posities())
        QVERIFY(tab.CheckBox(p)->isChecked());
    QVERIFY(tab.DBEditNaam->text().isEmpty());
    QTest::keyClicks(tab.DBEditNaam, QStringLiteral("Nieuw"));
    klik(tab, TDBNavigator::Opslaan);
    QString verwacht(100, u'0');
    for (int p : tab.Posities())
        verwacht[p - 1] = u'1';
    QCOMPARE(opgeslagen(QStringLiteral("Nieuw"), QStringLiteral("Rechten")), verwacht);
    // No password typed: the empty password, as a new user always had.
    const QString hash = opgeslagen(QStringLiteral("Nieuw"), QStringLiteral("Wachtwoord"));
    QVERIFY(IsWachtwoordHash(hash));
    QVERIFY(WachtwoordKlopt(hash, QString()));
}

// The password edits start empty and are never filled from the stored hash. "$argon2" is the
// prefix of an encoded Argon2 hash, so no edit may contain it.
void TstSysteemTabbladen::wachtwoordNooitGetoond()
{
    TTbsSysteemGebr tab;
    tab.show();
    QVERIFY(tab.EditWachtwoord1->text().isEmpty());
    QVERIFY(tab.EditWachtwoord2->text().isEmpty());
    const QString oud = opgeslagen(QStringLiteral("Kalvor"), QStringLiteral("Wachtwoord"));

    // Only the first edit: told, the stored password stays.
    {
        MeldingScript meldingen;
        QTest::keyClicks(tab.EditWachtwoord1, QStringLiteral("nieuw"));
        // Unchecking a box gives the row a change to save next to the single typed password.
        vink(tab.CheckBox(1));
        klik(tab, TDBNavigator::Opslaan);
        QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("De wachtwoorden zijn niet gelijk")});
        QCOMPARE(opgeslagen(QStringLiteral("Kalvor"), QStringLiteral("Wachtwoord")), oud);
    }

    // Both edits the same: a new hash of the trimmed password.
    tab.EditWachtwoord1->clear();
    // Edit 1 was cleared but edit 2 was still empty, so both now read " nieuw "; the hash checks
    // against "nieuw" without the spaces.
    QTest::keyClicks(tab.EditWachtwoord1, QStringLiteral(" nieuw "));
    QTest::keyClicks(tab.EditWachtwoord2, QStringLiteral(" nieuw "));
    klik(tab, TDBNavigator::Wijzigen);
    klik(tab, TDBNavigator::Opslaan);
    const QString nieuw = opgeslagen(QStringLiteral("Kalvor"), QStringLiteral("Wachtwoord"));
    QVERIFY(nieuw != oud);
    QVERIFY(WachtwoordKlopt(nieuw, QStringLiteral("nieuw")));
    QVERIFY(tab.EditWachtwoord1->text().isEmpty());

    // Moving through the rows never fills the edits.
    klik(tab, TDBNavigator::Verversen);
    QVERIFY(tab.EditWachtwoord1->text().isEmpty());
    for (QLineEdit *e : tab.findChildren<QLineEdit *>())
        QVERIFY(!e->text().contains(QStringLiteral("$argon2")));
}

// An empty confirmation and an empty first password also count as differing. The cases cover both
// a new user and an existing one.
void TstSysteemTabbladen::wachtwoordBevestigingAnders_data()
{
    QTest::addColumn<bool>("nieuw");
    QTest::addColumn<QString>("wachtwoord");
    QTest::addColumn<QString>("bevestiging");
    QTest::newRow("nieuwe gebruiker, bevestiging anders") << true << "geheim" << "geheim1";
    QTest::newRow("nieuwe gebruiker, geen bevestiging") << true << "geheim" << "";
    QTest::newRow("gebruiker, bevestiging anders") << false << "nieuw" << "Nieuw";
    QTest::newRow("gebruiker, geen bevestiging") << false << "nieuw" << "";
    QTest::newRow("gebruiker, alleen bevestiging") << false << "" << "nieuw";
}

// Two passwords that differ store nothing - not the user, not a changed right, not the
// password - and say so; the row stays in edit with both as typed, and the user who
// corrects them logs in with the password.
void TstSysteemTabbladen::wachtwoordBevestigingAnders()
{
    QFETCH(bool, nieuw);
    QFETCH(QString, wachtwoord);
    QFETCH(QString, bevestiging);
    voegGebruikerToe(QStringLiteral("Piet"), QStringLiteral("p"), QString(100, u'1'));
    const QString naam = nieuw ? QStringLiteral("Nieuw") : QStringLiteral("Piet");
    // The rows' names, hashes and rights are joined into one string, so any stored change makes it
    // differ from the value taken before.
    const auto inhoud = [] {
        return StandGeb().DAODatabaseGebruiker.waarde(QStringLiteral("SELECT group_concat(Naam || Wachtwoord || Rechten, '|') FROM Gebruikers"))
            .toString();
    };
    const QString voor = inhoud();
    MeldingScript meldingen;
    TTbsSysteemGebr tab;
    tab.show();
    if (nieuw) {
        klik(tab, TDBNavigator::Toevoegen);
        QTest::keyClicks(tab.DBEditNaam, naam);
    } else {
        klik(tab, TDBNavigator::Laatste);
        QCOMPARE(tab.DBEditNaam->text(), naam);
        vink(tab.CheckBox(2));
    }
    QTest::keyClicks(tab.EditWachtwoord1, wachtwoord);
    QTest::keyClicks(tab.EditWachtwoord2, bevestiging);
    klik(tab, TDBNavigator::Opslaan);
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("De wachtwoorden zijn niet gelijk")});
    QCOMPARE(inhoud(), voor);
    QVERIFY(StandGeb().TableGeb.isBewerkend());
    QCOMPARE(tab.DBEditNaam->text(), naam);
    QCOMPARE(tab.EditWachtwoord1->text(), wachtwoord);
    QCOMPARE(tab.EditWachtwoord2->text(), bevestiging);
    // A new row has every box checked, while Piet's box 2 was just unchecked, so the box shows the
    // value of nieuw.
    QCOMPARE(tab.CheckBox(2)->isChecked(), nieuw);

    // Corrected, both are stored with the rest of the row.
    meldingen.wis();
    // Both edits are cleared first because keyClicks appends to what is already there.
    for (QLineEdit *e : {tab.EditWachtwoord1, tab.EditWachtwoord2}) {
        e->clear();
        QTest::keyClicks(e, QStringLiteral("juist"));
    }
    klik(tab, TDBNavigator::Opslaan);
    QVERIFY2(meldingen.teksten().isEmpty(), qPrintable(meldingen.teksten().join(u" / ")));
    QVERIFY(!StandGeb().TableGeb.isBewerkend());
    QVERIFY(WachtwoordKlopt(opgeslagen(naam, QStringLiteral("Wachtwoord")), QStringLiteral("juist")));
    // Index 1 is box 2: '1' for the new user, '0' for Piet after the uncheck.
    QCOMPARE(opgeslagen(naam, QStringLiteral("Rechten")).at(1), nieuw ? u'1' : u'0');
    Inlogpoging login;
    QCOMPARE(login.probeer(StandGeb().TableGeb, naam, QStringLiteral("juist")), Inlogpoging::Uitkomst::Gelukt);
}

// A name of spaces only counts as empty: the message is given and the row stays in edit. The user
// count stays 1 (Kalvor) until FormClose ends the edit.
void TstSysteemTabbladen::legeNaamSlaatNietsOp()
{
    MeldingScript meldingen;
    TTbsSysteemGebr tab;
    tab.show();
    klik(tab, TDBNavigator::Toevoegen);
    QTest::keyClicks(tab.DBEditNaam, QStringLiteral("   "));
    klik(tab, TDBNavigator::Opslaan);
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Naam mag niet leeg zijn; ")});
    QVERIFY(StandGeb().TableGeb.isBewerkend());
    QCOMPARE(StandGeb().DAODatabaseGebruiker.waarde(QStringLiteral("SELECT count(*) FROM Gebruikers")).toInt(), 1);
    tab.FormClose();
    QVERIFY(!StandGeb().TableGeb.isBewerkend());
}

// The search button is enabled only while the search text is not empty. "pi" finds "Piet" despite
// the case. Piet's rights "1" read as '0' from position 2 on.
void TstSysteemTabbladen::zoeken()
{
    voegGebruikerToe(QStringLiteral("Piet"), QStringLiteral("p"), QStringLiteral("1"));
    TTbsSysteemGebr tab;
    tab.show();
    QVERIFY(!tab.SpdBZoeken->isEnabled());
    QTest::keyClicks(tab.EditZoeken, QStringLiteral("pi"));
    QVERIFY(tab.SpdBZoeken->isEnabled());
    QTest::mouseClick(tab.SpdBZoeken, Qt::LeftButton);
    QCOMPARE(tab.DBEditNaam->text(), QStringLiteral("Piet"));
    QVERIFY(!tab.CheckBox(2)->isChecked());
    // A text that matches nothing leaves the current row where it was.
    tab.EditZoeken->setText(QStringLiteral("zz"));
    QTest::mouseClick(tab.SpdBZoeken, Qt::LeftButton);
    QCOMPARE(tab.DBEditNaam->text(), QStringLiteral("Piet"));
}

// After 30 lines the grid opens on its last row, which holds the newest line.
void TstSysteemTabbladen::logboekGetoond()
{
    for (int i = 1; i <= 30; ++i)
        SchrijfLogboek(QStringLiteral("Regel %1").arg(i));
    TTbsSysteemLogboek tab;
    tab.resize(600, 300);
    tab.show();
    QCOMPARE(tab.SpdPrtLogboek->toolTip(), QStringLiteral("Printen logboek"));
    QCOMPARE(tab.QueryLog.tekst(QStringLiteral("Tekst")), QStringLiteral("Regel 30"));
    QCOMPARE(tab.DBGridLog->currentIndex().row(), tab.QueryLog.aantal() - 1);
    QCOMPARE(tab.QueryLog.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Datum en Tijd"));
    tab.FormClose();
    QVERIFY(!tab.QueryLog.isOpen());
}

void TstSysteemTabbladen::logboekPrintenEnLegen_data()
{
    QTest::addColumn<bool>("legen");
    QTest::newRow("ja") << true;
    QTest::newRow("nee") << false;
}

// The administration number and licence name are set so the printed heading can show them. One
// prepared answer decides the question whether to empty the log.
void TstSysteemTabbladen::logboekPrintenEnLegen()
{
    QFETCH(bool, legen);
    m_fx->db().voerUit(QStringLiteral("UPDATE Controlebestand SET Administratienummer = 17, Licentienaam = 'Bakkerij Oost'"));
    SchrijfLogboek(QStringLiteral("Eerste"));
    SchrijfLogboek(QStringLiteral("Tweede"));
    const int voor = m_fx->aantal(QStringLiteral("Logboek"));
    Hoofdscherm().InternetModus = true;
    MeldingScript meldingen;
    meldingen.antwoorden({legen});
    TTbsSysteemLogboek tab;
    QString dump;
    bool gridVerborgen = false;
    RapportInstellingen gekregen;
    // The preview is replaced by a capture of the page text and of the settings, taken while the
    // grid is hidden. The grid is shown again after printing.
    tab.toonVoorbeeld = [&](const PaginaModel &model, const RapportInstellingen &instellingen) {
        dump = model.tekstDump();
        gridVerborgen = tab.DBGridLog->isHidden();
        gekregen = instellingen;
    };
    tab.show();
    QTest::mouseClick(tab.SpdPrtLogboek, Qt::LeftButton);
    QVERIFY(gridVerborgen);
    QVERIFY(!tab.DBGridLog->isHidden());
    QVERIFY(dump.contains(QStringLiteral("Logboek")));
    QVERIFY(dump.contains(QStringLiteral("Administratie:")));
    QVERIFY(dump.contains(QStringLiteral("Bakkerij Oost")));
    QVERIFY(dump.contains(QStringLiteral("Tweede")));
    QVERIFY(dump.contains(QStringLiteral("Blad:")));
    QVERIFY(!gekregen.afdrukkenNaarBestandToegestaan); // the printer set-up ran (restricted mode)
    QCOMPARE(meldingen.vragen(), QStringList{QStringLiteral("Wilt u het logboek verwijderen ?")});
    // Emptying leaves one row, the line that says so, written by Tester; declining leaves the
    // count as it was.
    if (legen) {
        QCOMPARE(m_fx->logboek(), QStringList{QStringLiteral("Logboek geprint en verwijderd !!")});
        QCOMPARE(tab.QueryLog.aantal(), 1);
        QCOMPARE(tab.QueryLog.tekst(QStringLiteral("Gebruiker")), QStringLiteral("Tester"));
        QVERIFY(StandJet().TableALog.isOpen());
    } else {
        QCOMPARE(m_fx->aantal(QStringLiteral("Logboek")), voor);
    }
}

// The test class is declared in this .cpp, so its moc output is included below.
QTEST_MAIN(TstSysteemTabbladen)
#include "tst_systeemtabbladen.moc"
