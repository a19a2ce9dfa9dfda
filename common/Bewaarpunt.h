#pragma once
// A write of several statements that must land together, also when the caller
// already runs a transaction of its own (the journal print fills the report rows
// inside its batch transaction). An SQLite savepoint nests where BEGIN does not:
// on its own it is a transaction, inside one it can be undone by itself.
// Rolls back unless released.

#include "platform/db/Verbinding.h"

class Bewaarpunt {
public:
    Bewaarpunt(const QSqlDatabase &db, const QString &naam);
    Bewaarpunt(const Verbinding &verbinding, const QString &naam) : Bewaarpunt(verbinding.db(), naam) {}
    ~Bewaarpunt();
    Bewaarpunt(const Bewaarpunt &) = delete;
    Bewaarpunt &operator=(const Bewaarpunt &) = delete;

    // Keeps the work: commits it when no outer transaction runs.
    void vrijgeven();

private:
    void voerUit(const QString &sql) const;

    QSqlDatabase m_db;
    QString m_naam;
    bool m_actief = false;
    bool m_eigenTransactie = false; // no transaction ran when it began
};
