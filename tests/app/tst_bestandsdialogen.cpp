// The file commands' dialogs: new and repair (when their button may be pressed),
// the conversion dialog of an older bookkeeping, and the new command end to end.

#include "app/DlgHerstel.h"
#include "app/DlgNieuw.h"
#include "app/FrmCalculator.h"
#include "support/ModaalBestuurder.h"
#include "app/NorvekHoofdScherm.h"
#include "app/StandErr.h"
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "data/BoekhoudingOpenen.h"
#include "data/BoekhoudingVersies.h"
#include "data/DataModules.h"
#include "data/ui/FrmUitvoerenConversieDatabase.h"
#include "platform/db/Verbinding.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "support/TestBoekhouding.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// Each test gets a fresh temporary folder from init, which cleanup later removes, so settings,
// data and the bookkeepings made by one test never reach the next.
class TstBestandsdialogen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void nieuwKnop();
    void herstelKnop();
    void conversieDialoog();
    void nieuweBoekhouding();
    void calculator_data();
    void calculator();

private:
    std::unique_ptr<QTemporaryDir> m_tmp;
};

void TstBestandsdialogen::init()
{
    // Recreated before every test; because settings are pointed here as INI files and NORVEK_HOME
    // points at its data subfolder, nothing is read from or written to the user's real
    // configuration.
    m_tmp = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_tmp->filePath(QStringLiteral("config")));
    qputenv("NORVEK_HOME", QFile::encodeName(m_tmp->filePath(QStringLiteral("data"))));
    // The stop action is replaced by one that does nothing, so an exception that would stop the
    // program leaves the test process running.
    InstalleerStopActie([] {});
    FoutAfhandelingInstalleren();
}

void TstBestandsdialogen::cleanup()
{
    // Checking DataModulesBestaan first matters because tests such as nieuwKnop never create the
    // data modules, and then there is nothing to close.
    if (DataModulesBestaan() && Hoofdscherm().BoekhoudingOpen)
        BoekhoudingSluiten();
    DataModulesOpruimen();
    // The global main-screen status is reset to its default so a bookkeeping marked open here is
    // not seen as open by the next test.
    Hoofdscherm() = HoofdSchermStatus();
    InstalleerStopActie({});
    InstalleerUitzonderingAfhandelaar({});
    // The variable is unset before the folder it names is deleted.
    qunsetenv("NORVEK_HOME");
    m_tmp.reset();
}

void TstBestandsdialogen::nieuwKnop()
{
    // The dialog looks for the template under the program folder, so this is pointed at the build
    // folder, where the test template lives.
    Hoofdscherm().ProgrammaDirectory = TestBoekhouding::bouwmap();
    TDlgNieuw d;
    QCOMPARE(d.windowTitle(), QStringLiteral("Aanmaken nieuwe boekhouding"));
    // Aanmaken stays disabled until the source exists and the target does not; the lines below try
    // each half of that rule in turn.
    QVERIFY(!d.ButtonAanmaken->isEnabled());
    // A first bookkeeping is a copy of the installed template: the search starts there.
    QCOMPARE(QFileInfo(d.startBron() + QStringLiteral("/Administratie leeg.mdb")).canonicalFilePath(),
             QFileInfo(TestBoekhouding::sjabloon()).canonicalFilePath());
    d.RzButtonEditBron->setText(TestBoekhouding::sjabloon());
    QVERIFY(!d.ButtonAanmaken->isEnabled()); // no target yet
    d.RzButtonEditDoel->setText(TestBoekhouding::sjabloon());
    QVERIFY(!d.ButtonAanmaken->isEnabled()); // target exists
    d.RzButtonEditDoel->setText(m_tmp->filePath(QStringLiteral("Nieuw.mdb")));
    QVERIFY(d.ButtonAanmaken->isEnabled());
    // A missing source disables the button again even though the target is still valid, so the
    // check runs on every change and not just once.
    d.RzButtonEditBron->setText(m_tmp->filePath(QStringLiteral("bestaat niet.mdb")));
    QVERIFY(!d.ButtonAanmaken->isEnabled());
}

void TstBestandsdialogen::herstelKnop()
{
    TDlgHerstel d;
    QCOMPARE(d.windowTitle(), QStringLiteral("Boekhouding repareren"));
    QVERIFY(!d.ButtonRepareren->isEnabled());
    d.RzButtonEditBron->setText(TestBoekhouding::sjabloon());
    QVERIFY(d.ButtonRepareren->isEnabled());
    // The temporary folder exists, yet repairing needs a file, so an existing path alone is not
    // enough.
    d.RzButtonEditBron->setText(m_tmp->path());
    QVERIFY(!d.ButtonRepareren->isEnabled()); // a folder is no file
}

void TstBestandsdialogen::conversieDialoog()
{
    const QString oud = m_tmp->filePath(QStringLiteral("Oud.mdb"));
    MaakBoekhoudingVersie(oud, 21);
    {
        Verbinding v(QStringLiteral("test_oud"));
        v.open(oud);
        v.voerUit(QStringLiteral("INSERT INTO Controlebestand (Licentienaam, Begindatum01) VALUES ('Oud BV', '2024-01-01')"));
    }
    // The conversion dialog proposes the template that lies next to the old file, which is the
    // path checked afterwards.
    QVERIFY(QFile::copy(TestBoekhouding::sjabloon(), m_tmp->filePath(QStringLiteral("Administratie leeg.mdb"))));
    DataModulesAanmaken();
    TNorvekHoofdScherm w;
    MeldingScript meldingen;
    QString bestandVeld;
    QString sjabloonVeld;
    QString status;
    QString knop;
    // Runs inside the dialog's event loop. The fields are read before OK is pressed, and the
    // status and Annuleren caption after it. Results go into captured strings because the dialog
    // is gone once it closes. A failing QVERIFY here only leaves the lambda, but QTest still
    // records the failure.
    ModaalBestuurder bestuurder([&](QWidget *venster) {
        auto *d = qobject_cast<TFrmUitvoerenConversieDatabase *>(venster);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Converteren Database"));
        bestandVeld = d->EditBestand->text();
        sjabloonVeld = d->RzButtonEditKalvorLeeg->text();
        QTest::mouseClick(d->ButtonOK, Qt::LeftButton);
        status = d->LabelStatus->text();
        knop = d->ButtonAnnuleren->text();
        QVERIFY(!d->ButtonOK->isEnabled());
        QTest::mouseClick(d->ButtonAnnuleren, Qt::LeftButton);
    });
    QVERIFY(w.BoekhoudingKiezenEnOpenen(oud));
    // Without this, a dialog that never appeared would leave the four strings empty and the
    // comparisons below would fail with a misleading message.
    QVERIFY(bestuurder.gedaan);
    QCOMPARE(bestandVeld, QDir::toNativeSeparators(oud));
    QCOMPARE(sjabloonVeld, m_tmp->filePath(QStringLiteral("Administratie leeg.mdb")));
    QCOMPARE(status, QStringLiteral("Database is geconverteerd"));
    QCOMPARE(knop, QStringLiteral("&Sluiten"));
    QVERIFY(Hoofdscherm().BoekhoudingOpen);
    // The title ends in two spaces and the licence name written into the old file.
    QVERIFY(w.windowTitle().endsWith(QStringLiteral("  Oud BV")));
}

void TstBestandsdialogen::nieuweBoekhouding()
{
    const QString doel = m_tmp->filePath(QStringLiteral("Nieuw BV.mdb"));
    QString bron;
    {
        TestBoekhouding fx;
        // The town is emptied so the title has no place part. The bookkeeping is closed before
        // copying so the copy is taken from a closed file.
        fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET Licentienaam = 'Bron BV', Licentieplaats = ''"));
        BoekhoudingSluiten();
        bron = m_tmp->filePath(QStringLiteral("Bron.mdb"));
        QVERIFY(QFile::copy(fx.bestand(), bron));
    }
    DataModulesAanmaken();
    TNorvekHoofdScherm w;
    MeldingScript meldingen;
    ModaalBestuurder bestuurder([&](QWidget *venster) {
        auto *d = qobject_cast<TDlgNieuw *>(venster);
        QVERIFY(d);
        d->RzButtonEditBron->setText(bron);
        d->RzButtonEditDoel->setText(doel);
        QTest::mouseClick(d->ButtonAanmaken, Qt::LeftButton);
    });
    // Trigger runs the new dialog modally; the driver fills in source and target and presses
    // Aanmaken while it is open.
    w.Bestand_Nieuw->trigger();
    QVERIFY(bestuurder.gedaan);
    QVERIFY(Hoofdscherm().BoekhoudingOpen);
    QCOMPARE(Hoofdscherm().HuidigeBoekhouding, doel);
    // An empty town: no " te ".
    QCOMPARE(w.windowTitle(), Hoofdscherm().BasisTitel + QStringLiteral("  Bron BV"));
    QVERIFY(meldingen.meldingen().isEmpty());
}

void TstBestandsdialogen::calculator_data()
{
    QTest::addColumn<QString>("toetsen");
    QTest::addColumn<QString>("uitkomst");
    // Keys are worked left to right without precedence: 12+3 gives 15, then *2 gives 30, not 18.
    QTest::newRow("links naar rechts") << "12+3*2=" << "30";
    QTest::newRow("komma") << "1,5*4=" << "6";
    // A typed point is taken as the decimal comma: 7.25+0.5 shows as 7,75.
    QTest::newRow("punt wordt komma") << "7.25+0.5=" << "7,75";
    QTest::newRow("delen door nul") << "5/0=" << "Fout";
}

void TstBestandsdialogen::calculator()
{
    QFETCH(QString, toetsen);
    QFETCH(QString, uitkomst);
    TFrmCalculator c;
    c.show();
    QTest::keyClicks(&c, toetsen);
    QCOMPARE(c.Display->text(), uitkomst);
}

QTEST_MAIN(TstBestandsdialogen)
#include "tst_bestandsdialogen.moc"
