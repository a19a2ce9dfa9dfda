#include "platform/report/Databron.h"

#include "platform/db/Fouten.h"
#include "platform/db/Verbinding.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

Veldlijst::Veldlijst(const QStringList &namen) : m_namen(namen)
{
    for (int i = 0; i < m_namen.size(); ++i)
        m_index.insert(m_namen.at(i).toLower(), i);
}

int Veldlijst::index(const QString &naam) const
{
    return m_index.value(naam.toLower(), -1);
}

Rij::Rij(std::shared_ptr<const Veldlijst> velden, QVariantList waarden)
    : m_velden(std::move(velden)), m_waarden(std::move(waarden))
{
}

QVariant Rij::waarde(const QString &veld) const
{
    if (!m_velden)
        return {};
    const int i = m_velden->index(veld);
    return i >= 0 && i < m_waarden.size() ? m_waarden.at(i) : QVariant();
}

QVariant ZetOmNaarVeldSoort(const QVariant &waarde, VeldSoort soort)
{
    if (waarde.isNull() || !waarde.isValid())
        return {};
    switch (soort) {
    case VeldSoort::Bedrag:
        return QVariant::fromValue(Currency::fromVariant(waarde));
    case VeldSoort::Datum: {
        if (waarde.typeId() == QMetaType::QDate)
            return waarde;
        if (waarde.typeId() == QMetaType::QDateTime)
            return waarde.toDateTime().date();
        const QString tekst = waarde.toString().trimmed();
        const QDate datum = QDate::fromString(tekst.left(10), Qt::ISODate);
        return datum.isValid() ? QVariant(datum) : QVariant();
    }
    case VeldSoort::DatumTijd: {
        if (waarde.typeId() == QMetaType::QDateTime)
            return waarde;
        if (waarde.typeId() == QMetaType::QDate)
            return QDateTime(waarde.toDate(), QTime(0, 0));
        const QString tekst = waarde.toString().trimmed();
        QDateTime moment = QDateTime::fromString(tekst, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!moment.isValid()) {
            const QDate datum = QDate::fromString(tekst.left(10), Qt::ISODate);
            if (datum.isValid())
                moment = QDateTime(datum, QTime(0, 0));
        }
        return moment.isValid() ? QVariant(moment) : QVariant();
    }
    case VeldSoort::Geheel: {
        bool ok = false;
        const qlonglong getal = waarde.toLongLong(&ok);
        return ok ? QVariant(getal) : QVariant();
    }
    case VeldSoort::Reeel: {
        bool ok = false;
        const double getal = waarde.toDouble(&ok);
        return ok ? QVariant(getal) : QVariant();
    }
    case VeldSoort::Tekst:
        return waarde.toString();
    }
    return waarde;
}

SqlBron::SqlBron(QSqlDatabase db, QString sql, QVariantMap parameters, QHash<QString, VeldSoort> soorten)
    : m_db(std::move(db)), m_sql(std::move(sql)), m_parameters(std::move(parameters))
{
    for (auto it = soorten.cbegin(); it != soorten.cend(); ++it)
        m_soorten.insert(it.key().toLower(), it.value());
}

SqlBron SqlBron::overzicht(QSqlDatabase db)
{
    return SqlBron(std::move(db), QStringLiteral("SELECT * FROM Overzicht ORDER BY Regelnummer"), {},
                   {{QStringLiteral("Regelnummer"), VeldSoort::Geheel}});
}

void SqlBron::open()
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(m_sql))
        throw EDAOError(FoutTekst(query));
    for (auto it = m_parameters.cbegin(); it != m_parameters.cend(); ++it) {
        bool positie = false;
        const int n = it.key().toInt(&positie);
        if (positie)
            query.bindValue(n, it.value());
        else
            query.bindValue(it.key(), it.value());
    }
    Uitvoeren(query);

    const QSqlRecord record = query.record();
    // A misspelt amount field would print ten-thousandths as they are.
    for (auto it = m_soorten.cbegin(); it != m_soorten.cend(); ++it) {
        if (record.indexOf(it.key()) < 0) {
            throw Exception(QStringLiteral("Rapport: het veld %1 komt niet voor in de uitkomst van de query").arg(it.key()));
        }
    }
    QStringList namen;
    QList<std::optional<VeldSoort>> soorten;
    for (int i = 0; i < record.count(); ++i) {
        namen.append(record.fieldName(i));
        const auto it = m_soorten.constFind(record.fieldName(i).toLower());
        soorten.append(it == m_soorten.cend() ? std::nullopt : std::optional<VeldSoort>(*it));
    }
    auto velden = std::make_shared<const Veldlijst>(namen);
    QList<Rij> rijen;
    while (query.next()) {
        QVariantList waarden;
        waarden.reserve(namen.size());
        for (int i = 0; i < namen.size(); ++i) {
            const QVariant waarde = query.value(i);
            waarden.append(soorten.at(i) ? ZetOmNaarVeldSoort(waarde, *soorten.at(i)) : waarde);
        }
        rijen.append(Rij(velden, std::move(waarden)));
    }
    if (query.lastError().isValid())
        throw EDAOError(FoutTekst(query));
    m_velden = std::move(velden);
    m_rijen = std::move(rijen);
}

RijenBron::RijenBron(const QStringList &velden)
{
    m_velden = std::make_shared<const Veldlijst>(velden);
}

RijenBron &RijenBron::voegToe(const QVariantList &waarden)
{
    QVariantList rij = waarden.mid(0, m_velden->aantal());
    while (rij.size() < m_velden->aantal())
        rij.append(QVariant());
    m_rijen.append(Rij(m_velden, std::move(rij)));
    return *this;
}

RijenBron &RijenBron::voegToe(const QVariantMap &waarden)
{
    QVariantList rij(m_velden->aantal());
    for (auto it = waarden.cbegin(); it != waarden.cend(); ++it) {
        const int i = m_velden->index(it.key());
        if (i < 0)
            throw Exception(QStringLiteral("Rapport: het veld %1 bestaat niet in de gegevensbron").arg(it.key()));
        rij[i] = it.value();
    }
    m_rijen.append(Rij(m_velden, std::move(rij)));
    return *this;
}
