#pragma once
// The public reference files beside the project (shared/reference: schemas, bank
// statement files), found in the first folder above the build folder that holds
// "shared/reference"; NORVEK_REFERENTIE names the folder instead. Empty when
// neither is there.

#include "support/TestBoekhouding.h"

#include <QDir>
#include <QFileInfo>

inline QString ReferentieMap()
{
    const QString gezet = qEnvironmentVariable("NORVEK_REFERENTIE");
    if (!gezet.isEmpty())
        return QDir(gezet).absolutePath() + u'/';
    QDir map(TestBoekhouding::bouwmap());
    do {
        const QString kandidaat = map.filePath(QStringLiteral("shared/reference"));
        if (QFileInfo(kandidaat).isDir())
            return kandidaat + u'/';
    } while (map.cdUp());
    return QString();
}
