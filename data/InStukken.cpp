#include "data/InStukken.h"

#include "common/Voortgang.h"
#include "platform/db/Verbinding.h"
#include "platform/lus/BerichtenDoorlaten.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <limits>

namespace {

// What one piece may take: well below the interval of the window's passes.
constexpr qint64 DoelNs = 20'000'000;
constexpr qint64 KleinsteStuk = 256;
// A piece that grows past this would stand still too long when the rows get dearer.
constexpr qint64 GrootsteStuk = qint64(1) << 15;

void stukken(const Verbinding &db, const QString &tabel, const QString &sql, const QVariantMap &waarden,
             const std::function<void(const QSqlQuery &)> &perRij, Voortgang *voortgang)
{
    QSqlQuery grenzen = db.voerUit(QStringLiteral("SELECT min(rowid), max(rowid) FROM \"%1\"").arg(tabel));
    if (!grenzen.next() || grenzen.value(0).isNull())
        return;
    const qint64 laag = grenzen.value(0).toLongLong();
    const qint64 hoog = grenzen.value(1).toLongLong();
    grenzen.finish();
    // The bar counts rowids; a span beyond an int is shown scaled.
    const qint64 span = hoog - laag + 1;
    const qint64 schaal = std::max<qint64>(1, span / std::numeric_limits<int>::max() + 1);

    QSqlQuery q = db.bereid(sql.arg(QStringLiteral("rowid BETWEEN :stukVan AND :stukTot")));
    for (auto it = waarden.cbegin(); it != waarden.cend(); ++it)
        q.bindValue(it.key(), it.value());
    qint64 stuk = 1024;
    QElapsedTimer klok;
    for (qint64 van = laag; van <= hoog;) {
        const qint64 tot = hoog - van < stuk ? hoog : van + stuk - 1;
        q.bindValue(QStringLiteral(":stukVan"), van);
        q.bindValue(QStringLiteral(":stukTot"), tot);
        klok.start();
        Uitvoeren(q);
        if (perRij) {
            while (q.next())
                perRij(q);
        }
        const qint64 ns = std::max<qint64>(klok.nsecsElapsed(), 1);
        if (ns < DoelNs / 2)
            stuk = std::min(GrootsteStuk, stuk * 2);
        else if (ns > DoelNs)
            stuk = std::max(KleinsteStuk, stuk * DoelNs / ns);
        van = tot + 1;
        if (voortgang)
            voortgang->positie(int((van - laag) / schaal), int(span / schaal));
        BerichtenDoorlaten();
    }
    // A read left open would hold the file's shared lock.
    q.finish();
}

} // namespace

void InStukkenUitvoeren(const Verbinding &db, const QString &tabel, const QString &sql, const QVariantMap &waarden,
                        Voortgang *voortgang)
{
    stukken(db, tabel, sql, waarden, {}, voortgang);
}

void InStukkenLezen(const Verbinding &db, const QString &tabel, const QString &sql, const QVariantMap &waarden,
                    const std::function<void(const QSqlQuery &)> &perRij, Voortgang *voortgang)
{
    stukken(db, tabel, sql, waarden, perRij, voortgang);
}
