/*
 * Turns a failed read or write of a file into a short cause for the user by probing the file and
 * its folder with QFileInfo, testing the likeliest causes in order and ending with a general one.
 */
#include "platform/report/RapportBestand.h"

#include <QDir>
#include <QFileInfo>

QString LeesfoutOorzaak(const QString &bestand)
{
    const QFileInfo info(bestand);
    if (!info.exists())
        return QStringLiteral("het bestand bestaat niet");
    if (!info.isFile())
        return QStringLiteral("het is geen bestand");
    if (!info.isReadable())
        return QStringLiteral("er zijn geen rechten om het bestand te lezen");
    return QStringLiteral("het bestand kan niet worden gelezen");
}

QString SchrijffoutOorzaak(const QString &bestand)
{
    const QFileInfo info(bestand);
    const QString map = QDir::toNativeSeparators(info.absolutePath());
    // A missing folder is tested first, because every later test on it would fail too.
    if (!QFileInfo(info.absolutePath()).isDir())
        return QStringLiteral("de map %1 bestaat niet").arg(map);
    // Also refused when the folder allows writing but an existing file is read-only.
    if (!QFileInfo(info.absolutePath()).isWritable() || (info.exists() && !info.isWritable()))
        return QStringLiteral("er zijn geen rechten om in de map %1 te schrijven").arg(map);
    // Reached when folder and file look writable.
    return QStringLiteral("de schijf is vol of het bestand is in gebruik");
}
