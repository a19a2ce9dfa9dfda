#pragma once
// A prepared statement that is run for many rows of a run, binding only what
// changed. Qt keeps a statement's bound values between executions, so a value equal
// to the one bound for the previous row is not bound again: the batch's values are
// bound once, a line's once per line and a row's own values per row. Binding through
// Qt costs more than the row's write in SQLite itself, so this is what makes a run
// over a hundred thousand lines fast.

#include "platform/db/Fouten.h"
#include "platform/db/Verbinding.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <vector>

class VoorbereideOpdracht {
public:
    VoorbereideOpdracht() = default;
    // The SQL holds its parameters as '?' (and no '?' elsewhere), bound by their
    // position from 0. They are prepared as named parameters, which Qt binds faster.
    VoorbereideOpdracht(const QSqlDatabase &db, const QString &sql) : m_query(db)
    {
        QString benoemd;
        for (QChar c : sql) {
            if (c == u'?') {
                m_namen.push_back(QStringLiteral(":p%1").arg(m_namen.size()));
                benoemd += m_namen.back();
            } else {
                benoemd += c;
            }
        }
        if (!m_query.prepare(benoemd))
            throw EDAOError(FoutTekst(m_query));
        m_gebonden.resize(m_namen.size());
    }

    void geheel(int i, qint64 waarde)
    {
        QVariant &v = m_gebonden[size_t(i)];
        if (v.typeId() == QMetaType::LongLong && *static_cast<const qlonglong *>(v.constData()) == waarde)
            return;
        v = QVariant::fromValue<qlonglong>(waarde);
        m_query.bindValue(m_namen[size_t(i)], v);
    }
    // Text, a date in stored form or null: null and empty are told apart.
    void waarde(int i, const QVariant &waarde)
    {
        const QVariant w = waarde.isValid() ? waarde : QVariant(QMetaType::fromType<QString>());
        QVariant &v = m_gebonden[size_t(i)];
        if (v.isValid() && v.isNull() == w.isNull() && v.typeId() == w.typeId() && v == w)
            return;
        v = w;
        m_query.bindValue(m_namen[size_t(i)], v);
    }

    // Runs the statement; throws EDAOError with the engine's message on failure.
    void voerUit() { Uitvoeren(m_query); }
    int aantalGewijzigd() const { return m_query.numRowsAffected(); }
    qint64 laatsteRowid() const { return m_query.lastInsertId().toLongLong(); }

private:
    QSqlQuery m_query;
    std::vector<QString> m_namen;     // ":p0", ":p1" ...
    std::vector<QVariant> m_gebonden; // what is bound now; invalid: nothing yet
};
