#pragma once
// What the benchmarks share for their floors: a connection through SQLite's own
// interface that stops the benchmark on any error, and the median of the rounds.

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>
#include <vector>

class Sqlite {
public:
    explicit Sqlite(const QString &bestand)
    {
        if (sqlite3_open(bestand.toUtf8().constData(), &m_db) != SQLITE_OK)
            fout("open");
    }
    ~Sqlite()
    {
        for (sqlite3_stmt *s : m_stmts)
            sqlite3_finalize(s);
        sqlite3_close(m_db);
    }
    Sqlite(const Sqlite &) = delete;
    Sqlite &operator=(const Sqlite &) = delete;
    sqlite3 *db() const { return m_db; }
    sqlite3_stmt *bereid(const QByteArray &sql)
    {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &s, nullptr) != SQLITE_OK)
            fout(sql.constData());
        m_stmts.push_back(s);
        return s;
    }
    void voer(sqlite3_stmt *s)
    {
        if (sqlite3_step(s) != SQLITE_DONE)
            fout("step");
        sqlite3_reset(s);
    }
    void exec(const char *sql)
    {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            fout(sql);
    }
    [[noreturn]] void fout(const char *wat)
    {
        std::fprintf(stderr, "SQLite: %s: %s\n", wat, sqlite3_errmsg(m_db));
        std::exit(1);
    }

private:
    sqlite3 *m_db = nullptr;
    std::vector<sqlite3_stmt *> m_stmts;
};

template <typename T>
T mediaan(std::vector<T> v)
{
    if (v.empty())
        return T{};
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
