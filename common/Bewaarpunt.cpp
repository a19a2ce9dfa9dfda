#include "common/Bewaarpunt.h"

Bewaarpunt::Bewaarpunt(const QSqlDatabase &db, const QString &naam) : m_db(db), m_naam(naam)
{
    // The name comes from the code, never from outside.
    voerUit(QStringLiteral("SAVEPOINT ") + m_naam);
    m_actief = true;
}

Bewaarpunt::~Bewaarpunt()
{
    if (!m_actief)
        return;
    try {
        voerUit(QStringLiteral("ROLLBACK TO ") + m_naam);
        voerUit(QStringLiteral("RELEASE ") + m_naam);
    } catch (...) {
        // Already unwinding; the engine has undone the work or will with the outer transaction.
    }
}

void Bewaarpunt::vrijgeven()
{
    if (!m_actief)
        return;
    voerUit(QStringLiteral("RELEASE ") + m_naam);
    m_actief = false;
}

void Bewaarpunt::voerUit(const QString &sql) const
{
    QSqlQuery q = Bereid(m_db, sql);
    Uitvoeren(q);
}
