#pragma once
// One statement over a whole table, run in pieces of rowids so that a long run keeps
// the window alive: after each piece the run's bar moves (Voortgang::positie, when
// the run has one) and the window gets its pass (BerichtenDoorlaten). The pieces together do what the statement
// does at once; inside the caller's transaction nothing of it is seen half done.
//
// The statement holds %1 where the piece's condition on the rowid goes. A piece is
// sized to take a few hundredths of a second, growing and shrinking as the rows take
// more or less time.
//
// Example: InStukkenUitvoeren(db, "Journaal",
//     "UPDATE Journaal NOT INDEXED SET Periode = 61 WHERE Periode = :p AND %1", {{":p", 12}}, voortgang)
// renumbers period 12 a few thousand rows at a time. NOT INDEXED keeps SQLite on the
// rowid when the condition names an indexed column.

#include <QString>
#include <QVariantMap>
#include <functional>

class QSqlQuery;
class Verbinding;
class Voortgang;

// Runs `sql` for every piece of `tabel`'s rowids, its named values bound to each.
// Throws EDAOError as Verbinding does.
void InStukkenUitvoeren(const Verbinding &db, const QString &tabel, const QString &sql, const QVariantMap &waarden,
                        Voortgang *voortgang);
// The same for a SELECT: `perRij` gets every row of every piece. A sum or a count over
// the table adds up what the pieces give (GROUP BY gives a row per group and piece).
void InStukkenLezen(const Verbinding &db, const QString &tabel, const QString &sql, const QVariantMap &waarden,
                    const std::function<void(const QSqlQuery &)> &perRij, Voortgang *voortgang);
