#include "common/Bewaarpunt.h"

#include "platform/db/DirecteOpdracht.h"

#include <sqlite3.h>

Bewaarpunt::Bewaarpunt(const QSqlDatabase &db, const QString &naam) : m_db(db), m_naam(naam)
{
    m_eigenTransactie = sqlite3_get_autocommit(SqliteHandvat(m_db)) != 0;
    // The name comes from the code, never from outside.
    voerUit(QStringLiteral("SAVEPOINT ") + m_naam);
    m_actief = true;
}

Bewaarpunt::~Bewaarpunt()
{
    if (!m_actief)
        return;
    try {
        // Its own transaction ends whole: releasing it would be a commit, which another
        // workstation's read can refuse, leaving the connection in the transaction.
        if (m_eigenTransactie) {
            voerUit(QStringLiteral("ROLLBACK"));
            return;
        }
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
