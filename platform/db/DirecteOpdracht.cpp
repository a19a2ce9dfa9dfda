/*
 * Runs one SQL statement directly through SQLite's C interface, on the handle that Qt's SQLite
 * driver holds for a QSqlDatabase. The constructor gets that handle and prepares the statement.
 * Each bind call turns the caller's 0-based position into SQLite's 1-based one. volgende() or
 * uitvoeren() then steps the statement, and the column readers read the row it stands on. Every
 * failed SQLite call ends in fout(), which takes the handle's last error, resets the statement and
 * throws. controleren() runs before preparing and before each step.
 */
#include "platform/db/DirecteOpdracht.h"

#include "platform/db/Fouten.h"
#include "platform/db/Schema.h"
#include "platform/db/SqliteWaarde.h"
#include "platform/db/Verbinding.h"

#include <QSqlDriver>
#include <sqlite3.h>

sqlite3 *SqliteHandvatVan(const QSqlDriver *driver)
{
    const QVariant handle = driver ? driver->handle() : QVariant();
    // Only Qt's SQLite driver hands out a QVariant whose type is "sqlite3*"; any other driver, or
    // none, gives null instead of a wrong cast.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

sqlite3 *SqliteHandvat(const QSqlDatabase &db)
{
    sqlite3 *sqlite = SqliteHandvatVan(db.driver());
    if (!sqlite)
        throw EDAOError(db.driverName() == u"QSQLITE" ? QStringLiteral("Verbinding %1 is niet open").arg(db.connectionName())
                                                      : QStringLiteral("Geen SQLite-verbinding: %1").arg(db.connectionName()));
    return sqlite;
}

EDAOError SqliteFout(sqlite3 *db)
{
    // Found by its handle: the statement may run beside the window's thread.
    return EDAOError(VertaalSqliteFout(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)), OnderwerpVan(db)));
}

DirecteOpdracht::DirecteOpdracht(const QSqlDatabase &db, const QString &sql) : m_db(SqliteHandvat(db))
{
    controleren();
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr) != SQLITE_OK) {
        // The error is read before finalizing so no later call can replace it; after a failed
        // prepare the statement is null, which finalize accepts.
        const EDAOError fout = SqliteFout(m_db);
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw fout;
    }
}

DirecteOpdracht::~DirecteOpdracht()
{
    sqlite3_finalize(m_stmt);
}

void DirecteOpdracht::fout() const
{
    // The error is taken before the reset, and the reset leaves the statement ready to be bound
    // and run again once the exception is caught.
    const EDAOError fout = SqliteFout(m_db);
    sqlite3_reset(m_stmt);
    throw fout;
}

void DirecteOpdracht::bind(int i, qint64 waarde)
{
    if (sqlite3_bind_int64(m_stmt, i + 1, waarde) != SQLITE_OK)
        fout();
}

void DirecteOpdracht::bind(int i, const QString &tekst)
{
    if (tekst.isNull()) {
        bindNull(i);
        return;
    }
    // A short plain-ASCII text (nearly every one) is narrowed on the stack: SQLite
    // copies it anyway, so no QByteArray is needed.
    const qsizetype n = tekst.size();
    // For "Kas", all three units are below 0x80, so k reaches n = 3 and the three bytes are bound
    // from the stack. For "Café", the loop stops at k = 3 on é, and the text goes to the UTF-8
    // path, as does any text over 256 units. SQLITE_TRANSIENT makes SQLite copy the buffer before
    // it returns.
    if (n <= 256) {
        char smal[256];
        const char16_t *t = reinterpret_cast<const char16_t *>(tekst.utf16());
        qsizetype k = 0;
        for (; k < n && t[k] < 0x80; ++k)
            smal[k] = char(t[k]);
        if (k == n) {
            if (sqlite3_bind_text(m_stmt, i + 1, smal, int(n), SQLITE_TRANSIENT) != SQLITE_OK)
                fout();
            return;
        }
    }
    const QByteArray utf8 = tekst.toUtf8();
    if (sqlite3_bind_text(m_stmt, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        fout();
}

void DirecteOpdracht::bindNull(int i)
{
    if (sqlite3_bind_null(m_stmt, i + 1) != SQLITE_OK)
        fout();
}

void DirecteOpdracht::bind(int i, const QVariant &waarde)
{
    // As Qt's SQLite driver binds them.
    if (waarde.isNull()) {
        bindNull(i);
        return;
    }
    int uitkomst = SQLITE_OK;
    // All integer kinds, Bool included, are stored as 64-bit integers. Any type not listed (a
    // QDate, for one) is bound as the text QVariant::toString gives.
    switch (waarde.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        uitkomst = sqlite3_bind_int64(m_stmt, i + 1, waarde.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        uitkomst = sqlite3_bind_double(m_stmt, i + 1, waarde.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray blob = waarde.toByteArray();
        uitkomst = sqlite3_bind_blob(m_stmt, i + 1, blob.constData(), int(blob.size()), SQLITE_TRANSIENT);
        break;
    }
    default:
        bind(i, waarde.toString());
        return;
    }
    if (uitkomst != SQLITE_OK)
        fout();
}

void DirecteOpdracht::controleren() const
{
    GebruikControleren(m_db);
}

bool DirecteOpdracht::volgende()
{
    controleren();
    // On SQLITE_ROW the statement stays on that row for the column readers. On SQLITE_DONE it is
    // reset, and its bindings stay, so the next call runs the query again.
    const int stap = sqlite3_step(m_stmt);
    if (stap == SQLITE_ROW)
        return true;
    if (stap != SQLITE_DONE)
        fout();
    sqlite3_reset(m_stmt);
    return false;
}

void DirecteOpdracht::uitvoeren()
{
    controleren();
    const int stap = sqlite3_step(m_stmt);
    // A statement that does answer a row is stopped after its first one and reset.
    if (stap != SQLITE_DONE && stap != SQLITE_ROW)
        fout();
    sqlite3_reset(m_stmt);
}

int DirecteOpdracht::aantalGewijzigd() const
{
    // SQLite counts this per connection: the last finished INSERT, UPDATE or DELETE on it,
    // whichever statement ran it.
    return sqlite3_changes(m_db);
}

qint64 DirecteOpdracht::laatsteRowid() const
{
    return sqlite3_last_insert_rowid(m_db);
}

bool DirecteOpdracht::isNull(int k) const
{
    return sqlite3_column_type(m_stmt, k) == SQLITE_NULL;
}

qint64 DirecteOpdracht::geheel(int k) const
{
    return sqlite3_column_int64(m_stmt, k);
}

QString DirecteOpdracht::tekst(int k) const
{
    const auto *tekst = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, k));
    if (!tekst)
        return QString();
    // The byte count is asked after sqlite3_column_text, so it counts the UTF-8 form that was just
    // read.
    return QString::fromUtf8(tekst, sqlite3_column_bytes(m_stmt, k));
}

QVariant DirecteOpdracht::waarde(int k) const
{
    return SqliteWaarde(m_stmt, k);
}

Currency DirecteOpdracht::bedrag(int k) const
{
    // SQLite types each stored value separately, so a value kept as text or real goes through
    // QVariant instead.
    if (sqlite3_column_type(m_stmt, k) == SQLITE_INTEGER)
        return Currency::fromRaw(sqlite3_column_int64(m_stmt, k));
    return Currency::fromVariant(waarde(k));
}

QDate DirecteOpdracht::datum(int k) const
{
    if (sqlite3_column_type(m_stmt, k) == SQLITE_TEXT) {
        const auto *tekst = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, k));
        return DatumUitOpslagTekst(QByteArrayView(tekst, sqlite3_column_bytes(m_stmt, k)));
    }
    return DatumUitOpslag(waarde(k));
}
