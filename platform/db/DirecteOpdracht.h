#pragma once
// A statement run on SQLite's own interface, on the connection of a QSqlDatabase
// and inside its transactions, for the runs that read or write tens of thousands
// of rows: Qt SQL converts every bound and every read value through QVariant and
// UTF-16, which costs more than SQLite's own work. Values keep the forms Qt SQL
// gives and takes (integers as qlonglong, text as QString, NULL as an invalid
// QVariant), so rows written either way are the same. Failures throw EDAOError
// (SqliteFout).
//
//   DirecteOpdracht lees(db, u"SELECT Nummer, Naam FROM Dagboeken WHERE Nummer >= ?"_s);
//   lees.bind(0, 10);
//   while (lees.volgende()) { lees.geheel(0); lees.waarde(1); }
//
//   DirecteOpdracht schrijf(db, u"INSERT INTO Dagboeken (Nummer, Naam) VALUES (?, ?)"_s);
//   schrijf.bind(0, 11); schrijf.bind(1, u"Kas"_s); schrijf.uitvoeren();

#include "platform/db/Currency.h"
#include "platform/db/Fouten.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class QSqlDriver;
struct sqlite3;
struct sqlite3_stmt;

// SQLite's handle of an open connection; throws EDAOError when the connection is
// not open or not SQLite's.
sqlite3 *SqliteHandvat(const QSqlDatabase &db);
// The same for a driver, without throwing: null when it has none.
sqlite3 *SqliteHandvatVan(const QSqlDriver *driver);
// The last error of a handle as the exception to throw: the Dutch sentence naming
// the bookkeeping or file, SQLite's code and text kept for the log. Any thread.
EDAOError SqliteFout(sqlite3 *db);

class DirecteOpdracht {
public:
    DirecteOpdracht(const QSqlDatabase &db, const QString &sql);
    ~DirecteOpdracht();
    DirecteOpdracht(const DirecteOpdracht &) = delete;
    DirecteOpdracht &operator=(const DirecteOpdracht &) = delete;

    // Parameters by position, from 0; they stay bound until bound again.
    void bind(int i, qint64 waarde);
    void bind(int i, const QString &tekst); // a null QString binds NULL
    void bind(int i, const QVariant &waarde);
    void bindNull(int i);

    // Steps to the next row of a query; false at the end (the statement is then
    // reset, ready to run again).
    bool volgende();
    // Runs a statement that answers no rows, and resets it for the next run.
    void uitvoeren();
    // Rows the last uitvoeren() inserted, changed or deleted.
    int aantalGewijzigd() const;
    // The rowid of the connection's last inserted row.
    qint64 laatsteRowid() const;

    // Columns of the current row, from 0.
    bool isNull(int k) const;
    qint64 geheel(int k) const;
    QString tekst(int k) const;
    QVariant waarde(int k) const;
    // As Currency::fromVariant and DatumUitOpslag read the value, without a
    // QVariant for the stored forms (integer ten-thousandths, "yyyy-MM-dd").
    Currency bedrag(int k) const;
    QDate datum(int k) const;

private:
    [[noreturn]] void fout() const;
    // A statement may run on the window's thread or in NaastDeLus, never both at once.
    void controleren() const;

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
};
