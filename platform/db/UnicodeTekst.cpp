/*
 * Registers a Dutch, case-insensitive collation and a Unicode case-folding SQL function on an
 * SQLite connection, and offers the same comparing and folding in C++. The collation callback and
 * UnicodeVergelijken share one QCollator per thread. The SQL function and UnicodeVouwen both use
 * QString::toCaseFolded, so searches in SQL and in memory agree. UnicodeLike and LikePatroon
 * belong together: the condition's ESCAPE '\' matches the escaping the pattern applies.
 */
#include "platform/db/UnicodeTekst.h"

#include "platform/db/DirecteOpdracht.h"
#include "platform/db/Fouten.h"

#include <QCollator>
#include <QLocale>
#include <QVariant>

#include <sqlite3.h>

namespace {

const QCollator &naamCollator()
{
    // One per thread: a collator is not to be shared between threads.
    thread_local const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Dutch, QLocale::Netherlands));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        // With numeric mode off, digits compare as characters, so "Item10" sorts before "Item9".
        c.setNumericMode(false);
        return c;
    }();
    return collator;
}

int sorteer(void *, int lengte1, const void *tekst1, int lengte2, const void *tekst2)
{
    // SQLITE_UTF16_ALIGNED hands over native-order UTF-16, and the lengths are in bytes. A 10-byte
    // text is therefore 5 char16_t units.
    return UnicodeVergelijken(QStringView(static_cast<const char16_t *>(tekst1), lengte1 / 2),
                              QStringView(static_cast<const char16_t *>(tekst2), lengte2 / 2));
}

void vouw(sqlite3_context *context, int, sqlite3_value **argumenten)
{
    // NULL in gives NULL out, so a NULL column never matches a pattern.
    if (sqlite3_value_type(argumenten[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto *tekst = static_cast<const char16_t *>(sqlite3_value_text16(argumenten[0]));
    const int bytes = sqlite3_value_bytes16(argumenten[0]);
    const QString gevouwen = QString::fromUtf16(tekst, bytes / 2).toCaseFolded();
    // SQLITE_TRANSIENT makes SQLite copy the text, because gevouwen is destroyed when the function
    // returns.
    sqlite3_result_text16(context, gevouwen.utf16(), int(gevouwen.size() * 2), SQLITE_TRANSIENT);
}

} // namespace

void UnicodeRegistreren(const QSqlDatabase &db)
{
    UnicodeRegistreren(SqliteHandvat(db));
}

void UnicodeRegistreren(sqlite3 *sqlite)
{
    // If either registration fails, the connection's own error is thrown.
    if (sqlite3_create_collation_v2(sqlite, UnicodeSortering, SQLITE_UTF16_ALIGNED, nullptr, sorteer, nullptr) != SQLITE_OK
        || sqlite3_create_function_v2(sqlite, UnicodeVouwFunctie, 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                      nullptr, vouw, nullptr, nullptr, nullptr)
            != SQLITE_OK)
        throw SqliteFout(sqlite);
}

QString UnicodeVouwen(const QString &tekst)
{
    return tekst.toCaseFolded();
}

int UnicodeVergelijken(QStringView a, QStringView b)
{
    return naamCollator().compare(a, b);
}

QString UnicodeLike(const QString &kolom, const QString &parameter)
{
    return QStringLiteral("%1(%2) LIKE %1(%3) ESCAPE '\\'").arg(QLatin1String(UnicodeVouwFunctie), kolom, parameter);
}

QString LikePatroon(const QString &tekst, bool ergens)
{
    QString patroon;
    // The two extra places are for the wildcards; escapes may still grow the string.
    patroon.reserve(tekst.size() + 2);
    if (ergens)
        patroon += u'%';
    for (QChar c : tekst) {
        // For example, "50%_korting" with ergens true becomes "%50\%\_korting%". An empty text
        // gives "%%" or "%", which matches every value.
        if (c == u'\\' || c == u'%' || c == u'_')
            patroon += u'\\';
        patroon += c;
    }
    patroon += u'%';
    return patroon;
}
