/*
 * Wraps one prepared sqlite3 statement on the bookkeeping connection's own handle. The constructor
 * prepares and binds, volgende steps, and the column readers look at the current row. Each reader
 * checks the column's storage class for the stored form and otherwise falls back to waarde, which
 * builds a QVariant. BedragTekst formats an amount into a caller's buffer without a QString.
 */
#include "exchange/ExportRijen.h"

#include "journal/JournaalGenerator.h"
#include "platform/db/DirecteOpdracht.h"
#include "platform/db/Fouten.h"
#include "platform/db/Schema.h"
#include "platform/db/Verbinding.h"

#include <charconv>
#include <sqlite3.h>

ExportRijen::ExportRijen(const QString &sql, const QVariantList &waarden)
{
    // The connection Qt's driver holds: the reads share its transaction.
    m_db = SqliteHandvat(Boekhouding().db());
    const QByteArray tekst = sql.toUtf8();
    // The error is taken from the connection before the statement is finalized. sqlite3_finalize
    // accepts a null statement.
    if (sqlite3_prepare_v2(m_db, tekst.constData(), int(tekst.size()), &m_stmt, nullptr) != SQLITE_OK) {
        const EDAOError fout = SqliteFout(m_db);
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw fout;
    }
    // SQLite numbers its parameters from 1. Any type other than null, double or text, such as int
    // or bool, is bound through toLongLong. SQLITE_TRANSIENT makes SQLite copy the text before t
    // goes out of scope.
    for (int i = 0; i < waarden.size(); ++i) {
        const QVariant &w = waarden[i];
        if (w.isNull())
            sqlite3_bind_null(m_stmt, i + 1);
        else if (w.typeId() == QMetaType::Double)
            sqlite3_bind_double(m_stmt, i + 1, w.toDouble());
        else if (w.typeId() == QMetaType::QString) {
            const QByteArray t = w.toString().toUtf8();
            sqlite3_bind_text(m_stmt, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        } else
            sqlite3_bind_int64(m_stmt, i + 1, w.toLongLong());
    }
}

ExportRijen::~ExportRijen()
{
    sqlite3_finalize(m_stmt);
}

bool ExportRijen::volgende()
{
    // Any result other than a row or done, such as SQLITE_BUSY, throws with the connection's
    // message.
    const int r = sqlite3_step(m_stmt);
    if (r == SQLITE_ROW)
        return true;
    if (r != SQLITE_DONE)
        throw SqliteFout(m_db);
    return false;
}

bool ExportRijen::isLeeg(int kolom) const
{
    return sqlite3_column_type(m_stmt, kolom) == SQLITE_NULL;
}

bool ExportRijen::isGeheel(int kolom) const
{
    return sqlite3_column_type(m_stmt, kolom) == SQLITE_INTEGER;
}

// A REAL or TEXT column goes through waarde, so it converts as a QVariant does.
qint64 ExportRijen::geheel(int kolom) const
{
    if (sqlite3_column_type(m_stmt, kolom) == SQLITE_INTEGER)
        return sqlite3_column_int64(m_stmt, kolom);
    return waarde(kolom).toLongLong();
}

Currency ExportRijen::bedrag(int kolom) const
{
    // An integer column is the raw stored Currency value; other forms use the program's usual
    // fromVariant conversion.
    if (sqlite3_column_type(m_stmt, kolom) == SQLITE_INTEGER)
        return Currency::fromRaw(sqlite3_column_int64(m_stmt, kolom));
    return Currency::fromVariant(waarde(kolom));
}

QDate ExportRijen::datum(int kolom) const
{
    if (sqlite3_column_type(m_stmt, kolom) == SQLITE_TEXT)
        return DatumUitOpslagTekst(utf8(kolom));
    return DatumUitOpslag(waarde(kolom));
}

QByteArrayView ExportRijen::utf8(int kolom) const
{
    // A NULL column has no text pointer and gives an empty view. The view points into SQLite's
    // memory.
    const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, kolom));
    return t ? QByteArrayView(t, sqlite3_column_bytes(m_stmt, kolom)) : QByteArrayView();
}

QVariant ExportRijen::waarde(int kolom) const
{
    // TEXT and BLOB both fall to tekst.
    switch (sqlite3_column_type(m_stmt, kolom)) {
    case SQLITE_INTEGER:
        return QVariant::fromValue<qlonglong>(sqlite3_column_int64(m_stmt, kolom));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt, kolom);
    case SQLITE_NULL:
        return QVariant();
    default:
        return tekst(kolom);
    }
}

QByteArrayView BedragTekst(Currency bedrag, char decimaalteken, char (&buffer)[32])
{
    // The magnitude is negated in unsigned arithmetic, so the most negative raw value does not
    // overflow. The sign test comes after rounding: -0,004 rounds to raw 0 and gets no minus.
    const int64_t raw = bedrag.roundedHalfAwayFromZero(2).raw();
    const uint64_t m = raw < 0 ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
    char *p = buffer;
    if (raw < 0)
        *p++ = '-';
    // Digits stop at buffer+28, which leaves room for the decimal sign and two digits. Example
    // with Scale 10000: 1234,50 is raw 12345000, 12345000 / 10000 gives 1234, and the remainder
    // 5000 / 100 gives cent 50.
    p = std::to_chars(p, buffer + 28, m / uint64_t(Currency::Scale)).ptr;
    const uint64_t cent = (m % uint64_t(Currency::Scale)) / 100;
    *p++ = decimaalteken;
    *p++ = char('0' + cent / 10);
    *p++ = char('0' + cent % 10);
    return QByteArrayView(buffer, p - buffer);
}
