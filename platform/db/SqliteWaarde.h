#pragma once
// A column of a statement's current row in the forms Qt's SQLite driver gives:
// integers as qlonglong, reals as double, text as QString, blobs as QByteArray and
// NULL as an invalid QVariant. Inline: the direct readers call it for every field.

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <sqlite3.h>

inline QVariant SqliteWaarde(sqlite3_stmt *s, int k)
{
    switch (sqlite3_column_type(s, k)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(s, k)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(s, k));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(s, k)), sqlite3_column_bytes(s, k));
    case SQLITE_NULL:
        return QVariant();
    default: {
        const auto *tekst = reinterpret_cast<const char *>(sqlite3_column_text(s, k));
        return tekst ? QString::fromUtf8(tekst, sqlite3_column_bytes(s, k)) : QString();
    }
    }
}
