#pragma once
// printf() and its other name format() for the SQL a user types into the report
// generator. SQLite's own printf builds a field of any width or precision one
// character at a time and only then finds it longer than the length limit: a
// printf('%.*c', 2000000000, 'x') runs for ten seconds without looking at
// "Annuleren" and then gives NULL, an empty value in the report with no word why.
// Near the limit it also gives NULL for results that fit: it lays a number out in a
// work buffer of its width and precision together, so printf('%999995g', 1e-300),
// 999,995 bytes, comes out empty.
//
// Registered on a connection, these replace both names there. They give the value
// SQLite's own printf gives without a limit, wherever that value is within the
// connection's length limit (SQLITE_LIMIT_LENGTH). A field that alone passes the limit
// (a width, or a precision that makes digits or repeats) is refused before anything is
// built, with a Dutch message; a result that passes it otherwise (several fields that
// each fit) is not handed over empty: the statement fails with SQLITE_TOOBIG, which
// the generator tells as a value that is too long. A result that stays empty is what
// SQLite's own gives (NULL, an empty cell).
//
//   printf('%.*c', 2000000000, 'x')   refused: "printf: breedte of precisie
//                                     2.000.000.000 is meer dan de 1.000.000 tekens
//                                     die een waarde mag hebben"
//   printf('%05.1f', 3.14159)         '003.1', as always
//   printf('%*d', -2147483648, 5)     '5', as always: that width has no size
//   printf('%.5000000g', 1.0)         '1', as always: its trailing zeros go
//   printf('%1$s', 'Aarts')           NULL, as always: SQLite knows no '$' and stops

struct sqlite3;

void BegrensdePrintfRegistreren(sqlite3 *db);
