// Norvek's start: splash, main window and data modules, the first start's
// administrator, the login, then the message loop.

#include "app/FrmEersteWachtwoord.h"
#include "app/Inloggen.h"
#include "app/NorvekHoofdScherm.h"
#include "app/Opstartlijst.h"
#include "app/QtVertalingen.h"
#include "app/SplashScreen.h"
#include "app/StandErr.h"
#include "app/TabbladFabriek.h"
#include "common/Logboek.h"
#include "common/ui/QtMeldingAfhandeling.h"
#include "data/DataModules.h"
#include "data/StandGeb.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    NorvekApplicatie app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quellbeek Automatisering B.V."));
    QApplication::setApplicationName(QStringLiteral("Norvek"));
    QtVertalingenLaden(app);
    // The splash and the login are windows too: closing them must not end the run.
    QApplication::setQuitOnLastWindowClosed(false);

    QtMeldingAfhandeling dialogen;
    InstalleerMeldingAfhandeling(&dialogen);
    FoutAfhandelingInstalleren();

    auto *splash = new TSplashScreen;
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents();

    TNorvekHoofdScherm venster(QCoreApplication::arguments().mid(1));
    DataModulesAanmaken();
    StandGebAanmaken();
    RegistreerAlleOpstartModules();
    OpstartModulesAanmaken();
    RegistreerAlleTabbladen();

    splash->WachtTotSluiten();
    splash->close();
    delete splash;

    int resultaat = 0;
    if (!EersteStartAfhandelen()) {
        resultaat = 1;
    } else {
        TInloggen inloggen;
        if (inloggen.exec() == QDialog::Accepted && !ProgrammaGestopt()) {
            QApplication::setQuitOnLastWindowClosed(true);
            venster.show();
            resultaat = app.exec();
        }
    }
    if (ProgrammaGestopt())
        resultaat = 1;
    // The window is gone; log rows another workstation held back get their last chance.
    LogboekAfronden();
    if (StandGebBestaat())
        StandGeb().Sluiten();
    OpstartModulesOpruimen();
    StandGebOpruimen();
    DataModulesOpruimen();
    InstalleerMeldingAfhandeling(nullptr);
    return resultaat;
}
