#pragma once
// Fixtures of the copy runs: the open bookkeeping (TestBoekhouding, the year 2024 in
// months) and a second bookkeeping file beside it, filled by SQL through a
// connection of its own, with the same calendar unless told otherwise.

#include "afsluiting/AfsluitingOpzet.h"

#include "support/RijToevoegen.h"
#include "platform/db/Verbinding.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>

namespace kopieren {

using namespace afsluiting;

class AndereBoekhouding {
public:
    // Its current year in months; 61 the year before, up to 66.
    explicit AndereBoekhouding(const QString &map, int jaar = 2024, const QString &naam = QStringLiteral("Dochter.mdb"))
        : pad(map + u'/' + naam), v(UniekeVerbindingsnaam(QStringLiteral("test-ander")))
    {
        QFile::copy(TestBoekhouding::sjabloon(), pad);
        QFile::setPermissions(pad, QFile::ReadOwner | QFile::WriteOwner);
        v.open(pad);
        QStringList kolommen{QStringLiteral("Maximumperiode"), QStringLiteral("VasteJnpDagboek")};
        QVariantList waarden{12, 9};
        for (int p = 1; p <= 12; ++p) {
            const QDate begin(jaar, p, 1);
            kolommen << QStringLiteral("Begindatum%1").arg(p, 2, 10, QLatin1Char('0'))
                     << QStringLiteral("Einddatum%1").arg(p, 2, 10, QLatin1Char('0'));
            waarden << begin.toString(Qt::ISODate) << QDate(jaar, p, begin.daysInMonth()).toString(Qt::ISODate);
        }
        for (int p = 61; p <= 66; ++p) {
            const int j = jaar - 1 - (p - 61);
            kolommen << QStringLiteral("Begindatum%1").arg(p) << QStringLiteral("Einddatum%1").arg(p);
            waarden << QDate(j, 1, 1).toString(Qt::ISODate) << QDate(j, 12, 31).toString(Qt::ISODate);
        }
        v.voerUit(QStringLiteral("INSERT INTO Controlebestand (%1) VALUES (%2)")
                      .arg(kolommen.join(u','), QStringList(kolommen.size(), QStringLiteral("?")).join(u',')),
                  waarden);
    }

    void voegToe(const QString &tabel, const QVariantMap &waarden) { RijToevoegen(v, tabel, waarden); }

    void grootboek(qint64 nummer, const QVariantMap &extra = {})
    {
        QVariantMap w{{QStringLiteral("Nummer"), nummer}, {QStringLiteral("Naam"), QStringLiteral("Dochter %1").arg(nummer)},
                      {QStringLiteral("RekeningSoort"), nummer < 4000 ? QStringLiteral("B") : QStringLiteral("W")}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            w.insert(it.key(), it.value());
        voegToe(QStringLiteral("Grootboekrekeningen"), w);
    }

    // The file's bytes, to show a run never wrote it.
    QByteArray afdruk() const
    {
        QFile f(pad);
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }

    QString pad;
    Verbinding v;
};

// What the outside reader says of a file: "ok" for a sound database.
inline QString Integriteit(const QString &bestand)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {bestand, QStringLiteral("PRAGMA integrity_check")});
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

} // namespace kopieren
