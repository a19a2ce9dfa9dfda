#include "app/StandErr.h"

#include "common/HoofdSchermStatus.h"
#include "common/StandFnk.h"
#include "platform/db/Verbinding.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QSqlDatabase>

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {

StopActie &stopActie()
{
    static StopActie actie;
    return actie;
}

bool &gestopt()
{
    static bool g = false;
    return g;
}


void toonVeilig(const QString &tekst)
{
    try {
        ToonFoutmelding(tekst);
    } catch (...) {
    }
}

void terugdraaienVeilig()
{
    try {
        QSqlDatabase db = QSqlDatabase::database(HoofdSchermStatus::boekhoudingVerbinding(), false);
        if (db.isOpen())
            db.rollback();
    } catch (...) {
    }
}

// The window waits inside a statement, or a statement of the bookkeeping runs beside
// it: the connection is the statement's until it is done.
bool binnenWacht()
{
    return WachtBezig() || !VerbindingVrij(HoofdSchermStatus::boekhoudingVerbinding());
}

// Told (and logged) once the wait is over; the program goes on and the waiting
// connection is left alone.
void naWachtMelden(const QString &tekst, const QString &logregel)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [tekst, logregel] {
            if (binnenWacht()) {
                naWachtMelden(tekst, logregel);
                return;
            }
            if (!logregel.isEmpty())
                SchrijfLogboek(logregel);
            toonVeilig(tekst);
        },
        Qt::QueuedConnection);
}

} // namespace

QString FoutKlasse(const std::exception &fout)
{
    if (const auto *eigen = dynamic_cast<const Exception *>(&fout))
        return eigen->klasse();
    int status = 0;
    std::unique_ptr<char, void (*)(void *)> naam(abi::__cxa_demangle(typeid(fout).name(), nullptr, nullptr, &status),
                                                 std::free);
    return QString::fromLatin1(status == 0 && naam ? naam.get() : typeid(fout).name());
}

void FoutAfhandeling(QObject *afzender, const std::exception &fout)
{
    const QString klasse = FoutKlasse(fout);
    const auto *eigen = dynamic_cast<const Exception *>(&fout);
    const QString melding = eigen ? eigen->melding() : QString::fromUtf8(fout.what());
    // The engine's own text goes to the log only, after the message.
    const QString bron = eigen && !eigen->bron().isEmpty() ? QStringLiteral(" [") + eigen->bron() + u']' : QString();

    if (klasse == QLatin1String("EAbort") || klasse == QLatin1String("EHelpSystemException"))
        return;
    // What the handler tells, and what it writes in the log (nothing when empty).
    QString tekst;
    QString logregel;
    bool stoppen = false;
    if (klasse == QLatin1String("EDBEngineError") || klasse == QLatin1String("EDAOError")) {
        tekst = QStringLiteral("De database geeft de volgende foutmelding: (") + klasse + QStringLiteral(": ") + melding + u')';
        logregel = tekst + bron;
    } else if (klasse == QLatin1String("EDBEditError")) {
        tekst = QStringLiteral("De ingevoerde waarde is niet correct: verander de waarde of druk op ESC");
    } else if (klasse == QLatin1String("EConvertError") && DatumEdit::isDatumEdit(afzender)) {
        tekst = qobject_cast<const DatumEdit *>(afzender)->foutmelding();
    } else if (klasse == QLatin1String("EInOutError")) {
        // A file that cannot be written or a printer that fails: tell it and go on.
        tekst = melding;
        logregel = melding + bron;
    } else {
        tekst = QStringLiteral("Er is een fout opgetreden: (") + klasse + QStringLiteral(": ") + melding + u')';
        logregel = tekst + bron;
        stoppen = true;
    }
    // A failure raised during a wait neither ends the program nor rolls back the
    // connection that waits: no box opens inside the wait either.
    if (binnenWacht()) {
        naWachtMelden(tekst, logregel);
        return;
    }
    if (!stoppen) {
        if (!logregel.isEmpty())
            SchrijfLogboek(logregel);
        toonVeilig(tekst);
        return;
    }

    if (Hoofdscherm().JournaalOpen)
        terugdraaienVeilig();
    SchrijfLogboek(logregel);
    toonVeilig(tekst);
    SchrijfLogboek(QStringLiteral("Programma wordt gestopt"));
    gestopt() = true;
    if (stopActie())
        stopActie()();
    else
        QCoreApplication::exit(1);
}

StopActie InstalleerStopActie(StopActie actie)
{
    return std::exchange(stopActie(), std::move(actie));
}

bool ProgrammaGestopt()
{
    return gestopt();
}

void ZetProgrammaGestopt(bool g)
{
    gestopt() = g;
}

void FoutAfhandelingInstalleren()
{
    InstalleerUitzonderingAfhandelaar(&FoutAfhandeling);
}

NorvekApplicatie::NorvekApplicatie(int &argc, char **argv) : QApplication(argc, argv) {}

bool NorvekApplicatie::notify(QObject *ontvanger, QEvent *gebeurtenis)
{
    try {
        return QApplication::notify(ontvanger, gebeurtenis);
    } catch (const std::exception &fout) {
        FoutAfhandeling(ontvanger, fout);
    } catch (...) {
        FoutAfhandeling(ontvanger, Exception(QStringLiteral("Onbekende fout")));
    }
    return false;
}
