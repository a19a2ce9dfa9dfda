/*
 * Inserts rows through one prepared INSERT on the SQLite handle of the connection. The constructor
 * builds "INSERT INTO t (a,b) VALUES (?,?)"; geheel, tekst and leeg bind a value by 0-based column
 * (SQLite counts from 1), and voegToe executes, resets and unbinds the statement for the next row.
 * Text is encoded into a buffer per column and bound without a copy, so each buffer must stay
 * unchanged until voegToe.
 */
#include "platform/db/RijenInvoegen.h"

#include "platform/db/DirecteOpdracht.h"
#include "platform/db/Fouten.h"
#include "platform/db/Schema.h"
#include "platform/db/Verbinding.h"

#include <optional>
#include <sqlite3.h>

RijenInvoegen::RijenInvoegen(const Verbinding &verbinding, const QString &tabel, const QStringList &kolommen)
    : m_utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless)
{
    // Qt's SQLite driver hands out the connection it holds; the rows share its transaction.
    m_db = SqliteHandvat(verbinding.db());
    QStringList namen;
    for (const QString &k : kolommen)
        namen << SqlNaam(k);
    const QByteArray sql = (QStringLiteral("INSERT INTO ") + SqlNaam(tabel) + QStringLiteral(" (") + namen.join(u',')
                            + QStringLiteral(") VALUES (") + QStringList(kolommen.size(), QStringLiteral("?")).join(u',') + u')')
                               .toUtf8();
    if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &m_stmt, nullptr) != SQLITE_OK) {
        // The error is read before finalizing, while the handle still holds the message of the
        // failed prepare.
        const EDAOError fout = SqliteFout(m_db);
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw fout;
    }
    m_teksten.resize(size_t(kolommen.size()));
}

RijenInvoegen::~RijenInvoegen()
{
    sqlite3_finalize(m_stmt);
}

void RijenInvoegen::geheel(int kolom, qint64 waarde)
{
    sqlite3_bind_int64(m_stmt, kolom + 1, waarde);
}

void RijenInvoegen::tekst(int kolom, QStringView waarde)
{
    if (waarde.isEmpty()) {
        leeg(kolom);
        return;
    }
    QByteArray &buffer = m_teksten[size_t(kolom)];
    // requiredSpace gives the largest size the encoding can need; the actual length, eind minus
    // the start, is what is bound.
    buffer.resize(qsizetype(m_utf8.requiredSpace(waarde.size())));
    char *eind = m_utf8.appendToBuffer(buffer.data(), waarde);
    // SQLITE_STATIC makes SQLite read the buffer itself at step time; binding the same column
    // again replaces both the buffer and the binding.
    sqlite3_bind_text(m_stmt, kolom + 1, buffer.constData(), int(eind - buffer.constData()), SQLITE_STATIC);
}

void RijenInvoegen::leeg(int kolom)
{
    sqlite3_bind_null(m_stmt, kolom + 1);
}

void RijenInvoegen::voegToe()
{
    const int uitkomst = sqlite3_step(m_stmt);
    std::optional<EDAOError> fout;
    if (uitkomst != SQLITE_DONE)
        fout = SqliteFout(m_db);
    // Reset and unbinding happen on failure too, so after a refused row the statement is ready and
    // an unset column of the next row is NULL, not the previous value.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    if (fout)
        throw *fout;
}
