/*
 * Both sides of a child test run live here. The parent starts this same executable with the case
 * name in an environment variable and reads its output line by line until a marker appears. The
 * child opens the parent's bookkeeping, writes each step to stdout and flushes it at once, and
 * swaps in its own message handler for as long as a KindMeldingen lives. Waiting on lines works
 * only because KindMeldt flushes each one.
 */
#include "Kindproces.h"

#include "TestBoekhouding.h"

#include "data/DataModules.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>
#include <unistd.h>

namespace {
constexpr const char *KindVariabele = "NORVEK_TEST_KIND";
}

QProcess *KindStarten(const QString &geval, const QStringList &argumenten, QProcess::ProcessChannelMode kanalen)
{
    auto *p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(KindVariabele), geval);
    // The offscreen platform lets the child create widgets without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(kanalen);
    // Starting is asynchronous, so the caller must wait on the returned process itself.
    p->start(QCoreApplication::applicationFilePath(), argumenten);
    return p;
}

QString KindGeval()
{
    return qEnvironmentVariable(KindVariabele);
}

QString WachtOpRegel(QProcess &kind, const QString &begin, QString *uitvoer)
{
    QString alles;
    for (;;) {
        while (kind.canReadLine()) {
            // Trimming drops the newline and any trailing \r, so `begin` is matched against the
            // first visible character.
            const QString regel = QString::fromUtf8(kind.readLine()).trimmed();
            alles += regel + u'\n';
            if (regel.startsWith(begin)) {
                if (uitvoer)
                    *uitvoer = alles;
                return regel;
            }
        }
        // This is checked only after the buffered lines are drained, so a marker written just
        // before exit is still found. Any unterminated remainder is added before the empty return.
        if (kind.state() == QProcess::NotRunning) {
            alles += QString::fromUtf8(kind.readAll());
            if (uitvoer)
                *uitvoer = alles;
            return {};
        }
        // No time limit of its own: the test's limit ends a child that hangs.
        kind.waitForReadyRead(-1);
    }
}

KindBoekhouding::KindBoekhouding(const QString &bestand, int wachttijdMs)
{
    // The user is "Kind", not the fixture's "Tester".
    OpenBoekhouding(bestand, QStringLiteral("Kind"), wachttijdMs);
    TabellenActiveren(true);
}

KindBoekhouding::~KindBoekhouding()
{
    SluitBoekhouding();
}

void KindMeldt(const QString &regel)
{
    // Without the flush, stdout into a pipe is block-buffered and the parent's canReadLine would
    // not see the line.
    std::fprintf(stdout, "%s\n", regel.toUtf8().constData());
    std::fflush(stdout);
}

// m_vorige receives the handler this replaced, and the destructor puts it back.
KindMeldingen::KindMeldingen(bool blijven) : m_blijven(blijven), m_vorige(InstalleerMeldingAfhandeling(this)) {}

KindMeldingen::~KindMeldingen()
{
    InstalleerMeldingAfhandeling(m_vorige);
}

void KindMeldingen::toon(const QString &tekst, Soort)
{
    // Newlines become spaces so the whole message arrives as one line for the parent's match.
    KindMeldt(QStringLiteral("MELDING ") + QString(tekst).replace(u'\n', u' '));
    // Stays here until the parent kills it.
    while (m_blijven)
        ::pause();
}

bool KindMeldingen::vraagOkAnnuleren(const QString &)
{
    return true;
}

bool KindMeldingen::vraagJaNee(const QString &, bool)
{
    return true;
}
