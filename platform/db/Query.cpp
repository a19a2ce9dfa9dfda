/*
 * Runs its SQL once on open, reads every row into memory and serves them to Dataset through the
 * overrides. Each column's kind comes from, in order, an explicit setKolomsoort, the first source
 * table that knows the column name, or the type the driver reports. ververs reopens and stays on
 * the same row number where it still exists.
 */
#include "platform/db/Query.h"

#include "platform/db/Fouten.h"
#include "platform/db/Verbinding.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

Query::Query(QObject *parent) : Dataset(parent) {}

void Query::setKolomsoort(const QString &veld, Kolomsoort soort, int lengte)
{
    KolomDef k;
    k.naam = veld;
    k.soort = soort;
    k.lengte = lengte;
    // Stored under the lower-cased name, so kolomVoor finds it whatever the case of the result
    // column.
    m_soorten.insert(veld.toLower(), k);
}

KolomDef Query::kolomVoor(const QString &naam, QMetaType::Type type) const
{
    const auto gezet = m_soorten.constFind(naam.toLower());
    if (gezet != m_soorten.constEnd()) {
        KolomDef k = gezet.value();
        // The result column's own spelling replaces the name the kind was set under.
        k.naam = naam;
        return k;
    }
    // The first source table that has the name wins; null entries are skipped.
    for (const TabelDef *bron : m_bronnen) {
        if (!bron)
            continue;
        if (const KolomDef *k = bron->kolom(naam)) {
            KolomDef kopie = *k;
            kopie.naam = naam;
            return kopie;
        }
    }
    KolomDef k;
    k.naam = naam;
    switch (type) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        k.soort = Kolomsoort::Geheel;
        break;
    case QMetaType::Double:
        k.soort = Kolomsoort::Reeel;
        break;
    // Text, dates and any other driver type fall back to Memo.
    default:
        k.soort = Kolomsoort::Memo;
        break;
    }
    return k;
}

void Query::open()
{
    if (isOpen())
        return;
    QSqlQuery q(database());
    // Forward-only suffices: each row is read exactly once, into m_rijen.
    q.setForwardOnly(true);
    if (!q.prepare(m_sql))
        throw SqlFout(q);
    // Parameters bind by position, in the order of the ? marks.
    for (int i = 0; i < m_parameters.size(); ++i)
        q.bindValue(i, m_parameters[i]);
    Uitvoeren(q);
    const QSqlRecord rec = q.record();
    std::vector<KolomDef> kolommen;
    for (int c = 0; c < rec.count(); ++c)
        kolommen.push_back(kolomVoor(rec.fieldName(c), QMetaType::Type(rec.field(c).metaType().id())));
    std::vector<QVector<QVariant>> rijen;
    while (q.next()) {
        QVector<QVariant> waarden(rec.count());
        for (int c = 0; c < rec.count(); ++c)
            waarden[c] = q.value(c);
        rijen.push_back(std::move(waarden));
    }
    // Columns and rows are gathered before the model changes, so a throw above leaves the model as
    // it was and views see one reset.
    beginResetModel();
    setKolommen(std::move(kolommen));
    m_rijen = std::move(rijen);
    setStaat(Staat::Bladeren);
    endResetModel();
    zetOpEersteRij(!m_rijen.empty());
}

void Query::close()
{
    if (!isOpen())
        return;
    beginResetModel();
    m_rijen.clear();
    setStaat(Staat::Gesloten);
    endResetModel();
    zetOpEersteRij(false);
}

void Query::ververs()
{
    if (!isOpen())
        return;
    const int oud = rij();
    close();
    open();
    // Example: on row 7 while the query now returns 5 rows, the cursor goes to row 4; with no rows
    // it does not move.
    if (!m_rijen.empty())
        gaNaar(std::clamp(oud, 0, int(m_rijen.size()) - 1));
}

QVector<QVariant> Query::rijWaarden(int r) const
{
    if (r < 0 || r >= int(m_rijen.size()))
        return {};
    return m_rijen[size_t(r)];
}

std::optional<QVector<QVariant>> Query::gehoudenRij(int r) const
{
    // All rows are read when the query opens.
    if (r < 0 || r >= int(m_rijen.size()))
        return std::nullopt;
    return m_rijen[size_t(r)];
}
