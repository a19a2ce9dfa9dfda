#include "common/Bewaarpunt.h"

Bewaarpunt::Bewaarpunt(const Verbinding &verbinding, const QString &naam) : m_verbinding(verbinding), m_naam(naam)
{
    // The name comes from the code, never from outside.
    m_verbinding.voerUit(QStringLiteral("SAVEPOINT ") + m_naam);
    m_actief = true;
}

Bewaarpunt::~Bewaarpunt()
{
    if (!m_actief)
        return;
    try {
        m_verbinding.voerUit(QStringLiteral("ROLLBACK TO ") + m_naam);
        m_verbinding.voerUit(QStringLiteral("RELEASE ") + m_naam);
    } catch (...) {
        // Already unwinding; the engine has undone the work or will with the outer transaction.
    }
}

void Bewaarpunt::vrijgeven()
{
    if (!m_actief)
        return;
    m_verbinding.voerUit(QStringLiteral("RELEASE ") + m_naam);
    m_actief = false;
}
