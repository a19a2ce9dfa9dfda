#pragma once
// Shared pieces of the export tests: running outside checkers and reading files.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace exportopzet {

struct Uitvoer {
    int code = -1;
    QString tekst;
};

// Runs a program with an argument list; stdout and stderr together.
inline Uitvoer draai(const QString &programma, const QStringList &argumenten, const QByteArray &invoer = {})
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programma, argumenten);
    if (!invoer.isEmpty()) {
        p.write(invoer);
        p.closeWriteChannel();
    }
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

// The Debian python with openpyxl (a pyenv python on the PATH may lack it).
inline QString python()
{
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
}

} // namespace exportopzet
