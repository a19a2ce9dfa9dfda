#include "reports/BegrensdePrintf.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <cstring>
#include <map>
#include <sqlite3.h>

namespace {

// SQLite's own printf, on a private database of its own: a statement per number of
// arguments, prepared once. A connection runs its statements on one thread at a
// time, so its printf does too.
class Printf {
public:
    ~Printf()
    {
        for (auto &[aantal, opdracht] : m_opdrachten)
            sqlite3_finalize(opdracht);
        sqlite3_close(m_db);
    }

    // The statement "SELECT printf(?1, ..., ?n)" with the length limit `grens`; null
    // when it cannot be made (no memory).
    sqlite3_stmt *opdracht(int aantal, int grens)
    {
        if (!m_db) {
            if (sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
                return nullptr;
        }
        sqlite3_limit(m_db, SQLITE_LIMIT_LENGTH, grens);
        sqlite3_stmt *&s = m_opdrachten[aantal];
        if (!s) {
            QByteArray sql("SELECT printf(?1");
            for (int i = 2; i <= aantal; ++i)
                sql += ", ?" + QByteArray::number(i);
            sql += ')';
            if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &s, nullptr) != SQLITE_OK) {
                sqlite3_finalize(s);
                s = nullptr;
            }
        }
        return s;
    }

private:
    sqlite3 *m_db = nullptr;
    std::map<int, sqlite3_stmt *> m_opdrachten;
};

// Reads the format as SQLite's printf does (flags, width or '*', '.' and precision or
// '*', 'l' or 'll', the conversion), taking the arguments that '*' and each
// conversion use, and returns the largest field asked for: a width, or a precision
// that makes characters (digits, repeats). A conversion SQLite does not know ends
// its output, and the reading here.
qint64 grootsteVeld(const char *formaat, int aantal, sqlite3_value **argumenten)
{
    int volgende = 0;
    // SQLite takes a '*' argument as a 64-bit number cut to an int.
    const auto getalArgument = [&]() -> qint64 {
        return volgende < aantal ? qint64(int(sqlite3_value_int64(argumenten[volgende++]))) : 0;
    };
    const auto cijfers = [](const char *&p) {
        unsigned waarde = 0;
        while (*p >= '0' && *p <= '9')
            waarde = waarde * 10 + unsigned(*p++ - '0');
        return qint64(waarde & 0x7fffffff);
    };
    // A width or a precision: '*' takes the next argument (a negative one counts by
    // its size), else the digits that stand there.
    const auto maat = [&](const char *&p) -> qint64 {
        if (*p != '*')
            return cijfers(p);
        ++p;
        const qint64 waarde = getalArgument();
        return waarde < 0 ? -waarde : waarde;
    };
    qint64 grootste = 0;
    for (const char *p = formaat; *p; ++p) {
        if (*p != '%')
            continue;
        if (!*++p)
            break;
        while (*p && std::strchr("-+ #!0,", *p))
            ++p;
        const qint64 breedte = maat(p);
        const qint64 precisie = *p == '.' ? maat(++p) : 0;
        for (int l = 0; l < 2 && *p == 'l'; ++l)
            ++p;
        // A conversion SQLite does not know ends the output before the field is
        // made, and '%n' makes none.
        if (!*p || !std::strchr("%ndsgzqQwcoxXfeEGiupr", *p))
            break;
        if (*p == 'n')
            continue;
        // The precision of a number is its digits, of '%c' its repeats; of a text it
        // only cuts it, and '%%' has none.
        grootste = std::max(grootste, std::strchr("dgcoxXfeEGiupr", *p) ? std::max(breedte, precisie) : breedte);
        if (*p != '%')
            ++volgende;
    }
    return grootste;
}

enum class Uitkomst { Tekst, Null, Fout };

Uitkomst stap(sqlite3_stmt *s)
{
    if (sqlite3_step(s) != SQLITE_ROW)
        return Uitkomst::Fout;
    return sqlite3_column_type(s, 0) == SQLITE_NULL ? Uitkomst::Null : Uitkomst::Tekst;
}

void begrensdePrintf(sqlite3_context *context, int aantal, sqlite3_value **argumenten)
{
    auto *printf = static_cast<Printf *>(sqlite3_user_data(context));
    const int grens = sqlite3_limit(sqlite3_context_db_handle(context), SQLITE_LIMIT_LENGTH, -1);
    const char *formaat = aantal > 0 ? reinterpret_cast<const char *>(sqlite3_value_text(argumenten[0])) : nullptr;
    if (!formaat)
        return; // NULL, as SQLite's own
    const qint64 veld = grootsteVeld(formaat, aantal - 1, argumenten + 1);
    if (veld > grens) {
        const QLocale nl(QLocale::Dutch);
        const QByteArray melding = QStringLiteral("printf: breedte of precisie %1 is meer dan de %2 tekens die een waarde mag hebben")
                                       .arg(nl.toString(veld), nl.toString(grens))
                                       .toUtf8();
        sqlite3_result_error(context, melding.constData(), int(melding.size()));
        return;
    }
    sqlite3_stmt *s = printf->opdracht(aantal, grens);
    if (!s) {
        sqlite3_result_error_nomem(context);
        return;
    }
    for (int i = 0; i < aantal; ++i)
        sqlite3_bind_value(s, i + 1, argumenten[i]);
    const Uitkomst uitkomst = stap(s);
    if (uitkomst == Uitkomst::Tekst) {
        sqlite3_result_value(context, sqlite3_column_value(s, 0));
    } else if (uitkomst == Uitkomst::Null) {
        // SQLite's printf gives NULL both for a result past the limit and for one that
        // stayed empty. The same format behind one character tells which: an empty
        // result becomes that character, one past the limit stays past it.
        sqlite3_reset(s);
        const QByteArray metVoorloper = QByteArray("x") + formaat;
        sqlite3_bind_text(s, 1, metVoorloper.constData(), int(metVoorloper.size()), SQLITE_TRANSIENT);
        const Uitkomst opnieuw = stap(s);
        if (opnieuw == Uitkomst::Tekst)
            sqlite3_result_null(context); // empty, as SQLite's own gives it
        else if (opnieuw == Uitkomst::Null)
            sqlite3_result_error_toobig(context);
        else
            sqlite3_result_error_nomem(context);
    } else {
        sqlite3_result_error_nomem(context);
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
}

void verwijder(void *p)
{
    delete static_cast<Printf *>(p);
}

} // namespace

void BegrensdePrintfRegistreren(sqlite3 *db)
{
    auto *printf = new Printf;
    const int vlaggen = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    // The second name shares the first one's state, which goes with the connection.
    if (sqlite3_create_function_v2(db, "printf", -1, vlaggen, printf, begrensdePrintf, nullptr, nullptr, verwijder) != SQLITE_OK)
        return; // on failure SQLite has called verwijder already
    sqlite3_create_function_v2(db, "format", -1, vlaggen, printf, begrensdePrintf, nullptr, nullptr, nullptr);
}
