#pragma once
// What the benchmarks share for their floors: a connection through SQLite's own
// interface that stops the benchmark on any error, and the median of the rounds.

#include <QByteArray>
#include <QCryptographicHash>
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

// A fingerprint of what the tables hold, row by row in rowid order, types included:
// the benchmarks print it so that a run before and after a change can be compared.
inline QByteArray vingerafdruk(sqlite3 *db, const std::vector<const char *> &tabellen)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const char *tabel : tabellen) {
        sqlite3_stmt *s = nullptr;
        const QByteArray sql = QByteArray("SELECT * FROM ") + tabel + " ORDER BY rowid";
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "SQLite: %s: %s\n", sql.constData(), sqlite3_errmsg(db));
            std::exit(1);
        }
        h.addData(QByteArrayView(tabel));
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int k = 0; k < sqlite3_column_count(s); ++k) {
                const char type = char('0' + sqlite3_column_type(s, k));
                h.addData(QByteArrayView(&type, 1));
                h.addData(QByteArrayView(reinterpret_cast<const char *>(sqlite3_column_blob(s, k)), sqlite3_column_bytes(s, k)));
            }
        }
        sqlite3_finalize(s);
    }
    return h.result().toHex().left(16);
}

inline QByteArray vingerafdruk(const QString &bestand, const std::vector<const char *> &tabellen)
{
    Sqlite db(bestand);
    return vingerafdruk(db.db(), tabellen);
}

template <typename T>
T mediaan(std::vector<T> v)
{
    if (v.empty())
        return T{};
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
