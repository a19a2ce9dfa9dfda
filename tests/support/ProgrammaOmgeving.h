#pragma once
// What a test of the program's windows runs in: a settings file and a data folder
// (NORVEK_HOME) of its own in a temporary folder, and the program's exception handler,
// whose stop only counts instead of ending the test. Gone with it: the users data
// module, the handler and the folder.
//
//   void init() { m_omgeving = std::make_unique<ProgrammaOmgeving>(); }
//   void cleanup() { m_omgeving.reset(); }
//   ...
//   QCOMPARE(m_omgeving->gestopt, 0);

#include "app/StandErr.h"
#include "data/StandGeb.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

class ProgrammaOmgeving {
public:
    ProgrammaOmgeving()
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, pad(QStringLiteral("config")));
        qputenv("NORVEK_HOME", QFile::encodeName(pad(QStringLiteral("data"))));
        QDir().mkpath(pad(QStringLiteral("data")));
        InstalleerStopActie([this] { ++gestopt; });
        FoutAfhandelingInstalleren();
    }
    ~ProgrammaOmgeving()
    {
        StandGebOpruimen();
        InstalleerStopActie({});
        InstalleerUitzonderingAfhandelaar({});
        ZetProgrammaGestopt(false);
        qunsetenv("NORVEK_HOME");
    }
    ProgrammaOmgeving(const ProgrammaOmgeving &) = delete;
    ProgrammaOmgeving &operator=(const ProgrammaOmgeving &) = delete;

    // A path in the temporary folder; "data/..." lies in the data folder.
    QString pad(const QString &naam) const { return m_tmp.filePath(naam); }

    // How often the exception handler would have ended the program.
    int gestopt = 0;

private:
    QTemporaryDir m_tmp;
};
