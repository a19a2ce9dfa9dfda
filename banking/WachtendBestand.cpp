/*
 * Builds the hidden waiting name of a target file and finds those names back beside the open
 * bookkeeping. A waiting name is "." plus the target's file name, an optional "." plus mark, then
 * "." plus the bookkeeping's file name and ".wacht"; WachtendeBestanden strips the leading dot and
 * that ending and matches what is left.
 */
#include "banking/WachtendBestand.h"

#include "common/HoofdSchermStatus.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString Wachteinde = QStringLiteral(".wacht");

QString boekhoudingEinde()
{
    // With /data/Boek.mdb open this gives ".Boek.mdb.wacht"; it follows the bookkeeping open at
    // the time of the call.
    return u'.' + QFileInfo(Hoofdscherm().HuidigeBoekhouding).fileName() + Wachteinde;
}

} // namespace

QString Wachtnaam(const QString &doel, const QString &kenmerk)
{
    const QFileInfo info(doel);
    QString naam = u'.' + info.fileName();
    if (!kenmerk.isEmpty())
        naam += u'.' + kenmerk;
    return info.dir().filePath(naam + boekhoudingEinde());
}

QList<WachtendBestand> WachtendeBestanden(const QRegularExpression &naam)
{
    QList<WachtendBestand> lijst;
    if (Hoofdscherm().HuidigeBoekhouding.isEmpty())
        return lijst;
    const QString einde = boekhoudingEinde();
    const QDir map = QFileInfo(Hoofdscherm().HuidigeBoekhouding).absoluteDir();
    // Hidden is needed because every waiting name starts with a dot; the pattern also catches
    // other bookkeepings' files, which the ending check drops.
    for (const QString &bestand : map.entryList({QStringLiteral(".*") + Wachteinde}, QDir::Files | QDir::Hidden)) {
        if (!bestand.endsWith(einde))
            continue;
        // ".SEPA_SCT-000013.xml.k3x9.Boek.mdb.wacht" becomes "SEPA_SCT-000013.xml.k3x9"; group 1
        // names the target in the same folder.
        const QRegularExpressionMatch m = naam.match(bestand.mid(1).chopped(einde.size()));
        if (m.hasMatch())
            lijst.append({map.filePath(bestand), map.filePath(m.captured(1)), m});
    }
    return lijst;
}
