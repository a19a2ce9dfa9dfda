#pragma once
// A prepared statement that is run for many rows of a run, binding only what
// changed. A statement keeps its bound values between executions, so a value equal
// to the one bound for the previous row is not bound again: the batch's values are
// bound once, a line's once per line and a row's own values per row. It runs on
// SQLite's own interface (DirecteOpdracht): through Qt every execution binds and
// converts all of its values again, which costs more than the row's write itself.

#include "platform/db/DirecteOpdracht.h"

#include <QSqlDatabase>
#include <QVariant>
#include <memory>
#include <vector>

class VoorbereideOpdracht {
public:
    VoorbereideOpdracht() = default;
    // The SQL holds its parameters as '?' (and no '?' elsewhere), bound by their
    // position from 0.
    VoorbereideOpdracht(const QSqlDatabase &db, const QString &sql)
        : m_opdracht(std::make_unique<DirecteOpdracht>(db, sql)), m_gebonden(size_t(sql.count(u'?')))
    {
    }

    void geheel(int i, qint64 waarde)
    {
        Gebonden &g = m_gebonden[size_t(i)];
        if (g.soort == Gebonden::Geheel && g.geheel == waarde)
            return;
        g.soort = Gebonden::Geheel;
        g.geheel = waarde;
        m_opdracht->bind(i, waarde);
    }
    // Text, a date in stored form or null: null and empty are told apart.
    void waarde(int i, const QVariant &waarde)
    {
        Gebonden &g = m_gebonden[size_t(i)];
        if (g.soort == Gebonden::Waarde && g.waarde.isNull() == waarde.isNull() && g.waarde.typeId() == waarde.typeId()
            && g.waarde == waarde)
            return;
        g.soort = Gebonden::Waarde;
        g.waarde = waarde;
        m_opdracht->bind(i, waarde);
    }

    // Runs the statement; throws EDAOError with the engine's message on failure.
    void voerUit() { m_opdracht->uitvoeren(); }
    int aantalGewijzigd() const { return m_opdracht->aantalGewijzigd(); }
    qint64 laatsteRowid() const { return m_opdracht->laatsteRowid(); }

private:
    struct Gebonden {
        enum Soort { Niets, Geheel, Waarde } soort = Niets;
        qint64 geheel = 0;
        QVariant waarde;
    };
    std::unique_ptr<DirecteOpdracht> m_opdracht;
    std::vector<Gebonden> m_gebonden; // what is bound now
};
