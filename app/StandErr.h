#pragma once
// The program's exception handler. Every exception that an event handler does not
// catch itself ends here, with the object whose event raised it:
//   - a database error (EDAOError) is shown and logged as
//     "De database geeft de volgende foutmelding: (EDAOError: ...)"; the program goes on;
//   - a value a data-aware edit cannot take (EDBEditError) and a wrong date typed in
//     a date edit (EConvertError from a DatumEdit) are shown; the program goes on;
//   - a failing help viewer is ignored;
//   - a file or printer that fails (EInOutError) is shown and logged; the program goes on;
//   - anything else is a programming error: an open journal batch is rolled back,
//     "Er is een fout opgetreden: (...)" is shown and logged, then
//     "Programma wordt gestopt" and the program ends.
// A failure raised while the window waits for another workstation, or while a
// statement of the bookkeeping runs beside the window, is told and logged once that
// is over; it neither ends the program nor rolls back the connection that waits.
// A failure of the handler's own logging or rollback never escapes it.

#include "platform/db/Fouten.h"

#include <QApplication>
#include <exception>
#include <functional>

class EHelpSystemException : public Exception {
public:
    using Exception::Exception;
    QString klasse() const override { return QStringLiteral("EHelpSystemException"); }
};

void FoutAfhandeling(QObject *afzender, const std::exception &fout);

// The class name shown in the messages: klasse() of the program's own exceptions,
// the C++ type name of any other.
QString FoutKlasse(const std::exception &fout);

// How the handler ends the program; the default leaves every event loop with exit
// code 1. Tests install their own. Returns the previous one.
using StopActie = std::function<void()>;
StopActie InstalleerStopActie(StopActie actie);
// Whether the handler has asked the program to stop.
bool ProgrammaGestopt();
void ZetProgrammaGestopt(bool gestopt);

// Installs FoutAfhandeling as the handler of the widgets' exception route.
void FoutAfhandelingInstalleren();

// The application object: an exception escaping any event handler is caught here
// and handed to FoutAfhandeling instead of ending the process.
class NorvekApplicatie : public QApplication {
    Q_OBJECT
public:
    NorvekApplicatie(int &argc, char **argv);
    bool notify(QObject *ontvanger, QEvent *gebeurtenis) override;
};
