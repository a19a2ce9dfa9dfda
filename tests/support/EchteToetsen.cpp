#include "support/EchteToetsen.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <QTest>

namespace {

QString xdotool()
{
    return QStandardPaths::findExecutable(QStringLiteral("xdotool"));
}

} // namespace

QString OntbreektVoorEchteToetsen()
{
    if (QGuiApplication::platformName() != u"xcb")
        return QStringLiteral("echte toetsen alleen onder X (QT_QPA_PLATFORM=xcb), niet onder %1").arg(QGuiApplication::platformName());
    if (xdotool().isEmpty())
        return QStringLiteral("echte toetsen vragen xdotool, dat niet geïnstalleerd is");
    return QString();
}

bool OnderXGevraagd()
{
    return qEnvironmentVariableIntValue("NORVEK_ONDER_X") == 1;
}

EchteToetsen::EchteToetsen()
{
    m_proces.setProcessChannelMode(QProcess::ForwardedChannels);
}

EchteToetsen::~EchteToetsen()
{
    if (bezig()) {
        m_proces.kill();
        m_proces.waitForFinished();
    }
}

void EchteToetsen::typ(const QString &tekst, int msPerToets)
{
    start({QStringLiteral("type"), QStringLiteral("--delay"), QString::number(msPerToets), tekst});
}

void EchteToetsen::druk(const QStringList &toetsen, int msPerToets)
{
    start(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QString::number(msPerToets)} + toetsen);
}

void EchteToetsen::start(const QStringList &argumenten)
{
    if (bezig())
        wachtTotKlaar();
    m_proces.start(xdotool(), argumenten);
    m_proces.waitForStarted();
}

bool EchteToetsen::wachtTotKlaar()
{
    if (!QTest::qWaitFor([this] { return !bezig(); }, 30000))
        return false;
    return m_proces.exitStatus() == QProcess::NormalExit && m_proces.exitCode() == 0;
}
