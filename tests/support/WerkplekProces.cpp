/*
 * Runs a separate python3 process holding an SQLite transaction on a database file until the test
 * releases it. Each constructor goes through starten, which launches the embedded script with the
 * file, the transaction kind and any SQL statements as arguments. It then blocks until the script
 * prints its first line, so bezet() is true only once the lock is really held. loslaten sends the
 * newline the script waits for. wachtTotLos also closes stdin and waits for the exit. The
 * destructor calls wachtTotLos, so a held lock is always released when the object leaves scope.
 */
#include "support/WerkplekProces.h"

#include <QFile>

namespace {

// Takes the lock, runs the changes, says "bezet", lets go at the first line on its
// input (or when the input closes) - committing the changes, if any - and says "vrij".
const char *const Script = R"(
import sqlite3, sys
db = sqlite3.connect(sys.argv[1], isolation_level=None, timeout=30.0)
soort = sys.argv[2]
wijzigingen = sys.argv[3:]
db.execute('BEGIN EXCLUSIVE' if soort == 'exclusief' else 'BEGIN IMMEDIATE' if soort == 'schrijven' else 'BEGIN')
db.execute('SELECT count(*) FROM sqlite_master').fetchone()
for wijziging in wijzigingen:
    db.execute(wijziging)
print('bezet', flush=True)
sys.stdin.readline()
db.execute('COMMIT' if wijzigingen else 'ROLLBACK')
db.close()
print('vrij', flush=True)
)";

QString python()
{
    // Prefers the fixed system path and otherwise leaves the lookup of python3 to the PATH.
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
}

} // namespace

namespace {

QString slotSoort(WerkplekProces::Slot slot)
{
    // Gives the first word the script compares against; any other slot falls through to a plain
    // BEGIN.
    return slot == WerkplekProces::Slot::Exclusief ? QStringLiteral("exclusief")
        : slot == WerkplekProces::Slot::Schrijven  ? QStringLiteral("schrijven")
                                                   : QStringLiteral("lezen");
}

} // namespace

WerkplekProces::WerkplekProces(const QString &bestand, Slot slot)
{
    starten({bestand, slotSoort(slot)});
}

WerkplekProces::WerkplekProces(const QString &bestand, const QStringList &wijzigingen)
    : WerkplekProces(bestand, Slot::Exclusief, wijzigingen)
{
}

WerkplekProces::WerkplekProces(const QString &bestand, Slot slot, const QStringList &wijzigingen)
{
    starten(QStringList{bestand, slotSoort(slot)} + wijzigingen);
}

void WerkplekProces::starten(const QStringList &argumenten)
{
    // Sends the script's errors straight to the test's stderr, so stdout carries only "bezet" and
    // "vrij".
    m_proces.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // -S: the site packages are not needed, and leaving them out halves the start.
    m_proces.start(python(), QStringList{QStringLiteral("-S"), QStringLiteral("-c"), QString::fromLatin1(Script)} + argumenten);
    // A start failure or timeout returns with m_bezet still false.
    if (!m_proces.waitForStarted(30000))
        return;
    // waitForReadyRead can return with half a line, so the loop waits for a complete line.
    while (!m_proces.canReadLine()) {
        if (!m_proces.waitForReadyRead(30000))
            return;
    }
    m_bezet = m_proces.readLine().trimmed() == "bezet";
}

WerkplekProces::~WerkplekProces()
{
    wachtTotLos();
}

bool WerkplekProces::wijzigt(const QString &bestand, const QStringList &wijzigingen)
{
    WerkplekProces werkplek(bestand, wijzigingen);
    // Short-circuits when the lock was never taken; the destructor then still waits for the
    // process to end.
    return werkplek.bezet() && werkplek.wachtTotLos();
}

void WerkplekProces::loslaten()
{
    // Writing to a process that has already ended would do nothing useful, so only a running one
    // is told.
    if (m_proces.state() == QProcess::Running) {
        m_proces.write("\n");
        m_proces.waitForBytesWritten(30000);
    }
}

bool WerkplekProces::wachtTotLos()
{
    // A second call, or a script that already failed, reports the stored exit instead of waiting
    // again.
    if (m_proces.state() == QProcess::NotRunning)
        return m_proces.exitStatus() == QProcess::NormalExit && m_proces.exitCode() == 0;
    loslaten();
    // Closing stdin makes the script's readline return even if the newline never arrived.
    m_proces.closeWriteChannel();
    if (!m_proces.waitForFinished(30000)) {
        // After 30 seconds the process is killed and the wait reports failure.
        m_proces.kill();
        m_proces.waitForFinished();
        return false;
    }
    return m_proces.exitStatus() == QProcess::NormalExit && m_proces.exitCode() == 0;
}
