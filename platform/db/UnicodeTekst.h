#pragma once
// Case-blind text the way a Dutch user reads it, for every character, not only
// A-Z: "école" finds "ÉCOLE DE PARIS", and in a list by name "Émile" stands with the
// E's, not after the Z's. SQLite's own NOCASE folds A-Z only, so every connection
// (Verbinding::open) registers two names of its own:
//
//   UNICODE_NOCASE   collation, for name order and case-blind equality:
//                    ORDER BY Naam COLLATE UNICODE_NOCASE, Nummer
//   UNICODE_VOUW(x)  function, Unicode case folding, for searches:
//                    WHERE UNICODE_VOUW(Naam) LIKE UNICODE_VOUW(?) ESCAPE '\'
//
// They live in statements only. The stored schema keeps COLLATE NOCASE: a table or
// index naming a collation of ours could not be read by sqlite3 or by the other
// programs that open the file.

#include <QSqlDatabase>

struct sqlite3;
#include <QString>
#include <QStringView>

inline constexpr char UnicodeSortering[] = "UNICODE_NOCASE";
inline constexpr char UnicodeVouwFunctie[] = "UNICODE_VOUW";

// Registers both on an open connection; throws EDAOError when the driver is not
// SQLite's.
void UnicodeRegistreren(const QSqlDatabase &db);
// The same on a connection opened through SQLite's own interface.
void UnicodeRegistreren(sqlite3 *db);

// The same in C++, for lists and searches made in memory.
QString UnicodeVouwen(const QString &tekst);
// <0, 0 or >0 as UNICODE_NOCASE orders a before b: letters with their accents and
// cases together, case ignored, accents telling only between otherwise equal texts.
int UnicodeVergelijken(QStringView a, QStringView b);

// The condition "UNICODE_VOUW(kolom) LIKE UNICODE_VOUW(?) ESCAPE '\'" for a column
// (or expression) searched case-blind; bind the pattern from LikePatroon, at `?` or
// at the named placeholder given.
QString UnicodeLike(const QString &kolom, const QString &parameter = QStringLiteral("?"));
// The text as a LIKE pattern with '\', '%' and '_' escaped by '\': with `ergens`
// true it matches anywhere ("%tekst%"), else at the start ("tekst%").
QString LikePatroon(const QString &tekst, bool ergens);
