#pragma once
// A read-only cursor over the rows of an SQL query. Its columns take their kind
// (amount, date, ...) from the tables named as sources, by column name, so an
// amount selected from Grootboekrekeningen reads as Currency and shows as "1.234,56".
//
//   Query q;
//   q.setVerbinding(naam);
//   q.setSql(u"SELECT Nummer, Naam FROM Grootboekrekeningen WHERE NOT Vervallen ORDER BY Naam"_s);
//   q.setKolomBronnen({BoekhoudingTabel(u"Grootboekrekeningen"_s)});
//   q.open();
//
// Values from outside reach the SQL only as bound parameters.

#include "platform/db/Dataset.h"

class Query : public Dataset {
    Q_OBJECT
public:
    explicit Query(QObject *parent = nullptr);

    void setSql(const QString &sql) { m_sql = sql; }
    const QString &sql() const { return m_sql; }
    void setParameters(const QVariantList &parameters) { m_parameters = parameters; }
    const QVariantList &parameters() const { return m_parameters; }
    void setKolomBronnen(std::vector<const TabelDef *> bronnen) { m_bronnen = std::move(bronnen); }
    void setKolomsoort(const QString &veld, Kolomsoort soort, int lengte = 0);

    // Runs the query and reads its rows; throws EDAOError when it fails.
    void open() override;
    void close() override;
    // Closes and opens again when open, staying on the same row number; a closed
    // query stays closed.
    void ververs();

protected:
    QVector<QVariant> rijWaarden(int r) const override;
    int rijAantal() const override { return int(m_rijen.size()); }
    std::optional<QVector<QVariant>> gehoudenRij(int r) const override;

private:
    KolomDef kolomVoor(const QString &naam, QMetaType::Type type) const;

    QString m_sql;
    QVariantList m_parameters;
    std::vector<const TabelDef *> m_bronnen;
    QHash<QString, KolomDef> m_soorten;
    std::vector<QVector<QVariant>> m_rijen;
};
