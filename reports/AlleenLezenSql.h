#pragma once
// The SQL that a user types into the report generator runs here, on a connection of
// its own that can only read the bookkeeping. The file is opened read-only, and an
// authorizer allows only what a query needs (SELECT, reading columns, a recursive
// common table expression and a list of plain functions); everything else is refused
// while the statement is prepared: writes, schema changes, ATTACH/DETACH (so also
// VACUUM INTO), PRAGMA, transactions, and loading extensions. The text must be one
// statement (trailing blanks and ';' allowed) that SQLite itself calls read-only.
//
//   AlleenLezenVerbinding v(boekhouding);
//   auto rijen = v.voerUit(u"SELECT Nummer, Naam FROM Debiteuren ORDER BY Naam"_s);
//
// A refusal throws EDAOError naming the reason ("Alleen lezen is toegestaan: DELETE");
// an error of the engine throws EDAOError with the engine's own text. Columns read
// from a table take that column's kind, so an amount arrives as Currency and a date
// as QDate; computed columns keep SQLite's value.

#include "platform/report/Databron.h"

#include <QString>
#include <memory>

struct sqlite3;

class AlleenLezenVerbinding {
public:
    // Opens the file read-only; throws EDAOError when it cannot.
    explicit AlleenLezenVerbinding(const QString &bestand);
    ~AlleenLezenVerbinding();
    AlleenLezenVerbinding(const AlleenLezenVerbinding &) = delete;
    AlleenLezenVerbinding &operator=(const AlleenLezenVerbinding &) = delete;

    // Runs one read-only statement and returns its rows (at most GrootsteAantalRijen).
    std::unique_ptr<RijenBron> voerUit(const QString &sql);
    // The statement's column names, after the same checks, without running it.
    QStringList kolommen(const QString &sql);

    static constexpr int GrootsteAantalRijen = 250000;

    // Used by the authorizer while a statement is prepared: the first refusal, which a
    // later one replaces while it only names a write of the schema table.
    QString weigering;
    bool weigeringVoorlopig = false;

private:
    struct Opdracht;
    Opdracht voorbereiden(const QString &sql);

    sqlite3 *m_db = nullptr;
};

// Whether the function may be called from a user's query (case-insensitive).
bool FunctieToegestaan(const QString &naam);
