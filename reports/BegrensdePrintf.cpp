#include "reports/BegrensdePrintf.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <sqlite3.h>

namespace {

// SQLite rounds a number's digits by its precision modulo this, and never makes more
// precision than FpPrecisieGrens (its SQLITE_FP_PRECISION_LIMIT).
constexpr qint64 AfrondingsPeriode = 0x1000;
constexpr qint64 FpPrecisieGrens = 100000000;

// The room SQLite's printf needs for a result of `grens` bytes: a number is laid out
// in a work buffer of its width and precision side by side (`%999995g` needs two
// megabytes for a value of one), and the result carries one leading character here.
int werkruimte(int grens)
{
    return int(std::min<qint64>(2 * qint64(grens) + 4 * AfrondingsPeriode, 1000000000));
}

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

// What the format asks, read as SQLite's printf reads it (flags, width or '*', '.'
// and precision or '*', 'l' or 'll', the conversion), with the arguments that '*'
// and each conversion take.
struct Lezing {
    // The largest field the result must hold: a width, or a precision that makes
    // characters (digits, repeats). More than the limit can never fit.
    qint64 grootste = 0;
    // The format and the arguments SQLite's printf gets: a number's precision past
    // the limit whose trailing zeros go (%g, or '!' with %f and %e) is made smaller
    // without changing the text, so its work buffer fits.
    QByteArray formaat;
    std::map<int, qint64> argumenten; // argument (0: the first after the format) -> its new value
};

// The precision SQLite gives the same text with as `precisie`, for a conversion
// whose trailing zeros go: the same rounding (the precision modulo
// AfrondingsPeriode) and more digits than a double has or its exponent shifts.
qint64 kleinerePrecisie(qint64 precisie, char soort)
{
    const bool algemeen = soort == 'g' || soort == 'G';
    precisie = std::min(precisie, FpPrecisieGrens);
    const qint64 gebruikt = algemeen && precisie > 0 ? precisie - 1 : precisie;
    return AfrondingsPeriode + gebruikt % AfrondingsPeriode + (algemeen ? 1 : 0);
}

Lezing lees(const char *formaat, int aantal, sqlite3_value **argumenten, qint64 grens)
{
    Lezing lezing;
    lezing.formaat = formaat;
    qsizetype verschuiving = 0; // how much the format has grown or shrunk so far
    int volgende = 0;
    // SQLite takes a '*' argument as a 64-bit number cut to an int; one that is not
    // there reads as 0.
    const auto getalArgument = [&](int *plaats) -> qint64 {
        if (volgende >= aantal)
            return 0;
        *plaats = volgende;
        return qint64(int(sqlite3_value_int64(argumenten[volgende++])));
    };
    const auto cijfers = [](const char *&p) {
        unsigned waarde = 0;
        while (*p >= '0' && *p <= '9')
            waarde = waarde * 10 + unsigned(*p++ - '0');
        return qint64(waarde & 0x7fffffff);
    };
    for (const char *p = formaat; *p; ++p) {
        if (*p != '%')
            continue;
        if (!*++p)
            break;
        bool hekje = false, uitroep = false;
        for (; *p && std::strchr("-+ #!0,", *p); ++p) {
            hekje |= *p == '#';
            uitroep |= *p == '!';
        }
        // A negative width justifies left; the most negative int has no size.
        qint64 breedte = 0;
        int plaats = -1;
        if (*p == '*') {
            ++p;
            breedte = getalArgument(&plaats);
            if (breedte < 0)
                breedte = breedte == INT_MIN ? 0 : -breedte;
        } else {
            breedte = cijfers(p);
        }
        // A negative precision counts by its size; the most negative int is none.
        qint64 precisie = -1;
        int precisieArgument = -1;
        const char *precisieVan = nullptr, *precisieTot = nullptr;
        if (*p == '.') {
            if (*++p == '*') {
                ++p;
                precisie = getalArgument(&precisieArgument);
                if (precisie < 0)
                    precisie = precisie == INT_MIN ? -1 : -precisie;
            } else {
                precisieVan = p;
                precisie = cijfers(p);
                precisieTot = p;
            }
        }
        for (int l = 0; l < 2 && *p == 'l'; ++l)
            ++p;
        // A conversion SQLite does not know ends the output before the field is
        // made, and '%n' makes none.
        if (!*p || !std::strchr("%ndsgzqQwcoxXfeEGiupr", *p))
            break;
        const char soort = *p;
        if (soort == 'n')
            continue;
        if (soort != '%')
            ++volgende;
        lezing.grootste = std::max(lezing.grootste, breedte);
        // The precision of a whole number is its digits, of '%c' its repeats, of a
        // real number its decimals unless trailing zeros go; of a text it only cuts it.
        const bool reeel = std::strchr("feEgG", soort);
        const bool nullenWeg = reeel && ((soort == 'g' || soort == 'G') ? !hekje : uitroep);
        if (std::strchr("dioxXuprc", soort) || (reeel && !nullenWeg)) {
            lezing.grootste = std::max(lezing.grootste, precisie);
        } else if (nullenWeg && precisie > grens && kleinerePrecisie(precisie, soort) < precisie) {
            const qint64 kleiner = kleinerePrecisie(precisie, soort);
            if (precisieArgument >= 0) {
                lezing.argumenten[precisieArgument] = kleiner;
            } else {
                const QByteArray nieuw = QByteArray::number(kleiner);
                const qsizetype van = (precisieVan - formaat) + verschuiving;
                lezing.formaat.replace(van, precisieTot - precisieVan, nieuw);
                verschuiving += nieuw.size() - (precisieTot - precisieVan);
            }
        }
    }
    return lezing;
}

void begrensdePrintf(sqlite3_context *context, int aantal, sqlite3_value **argumenten)
{
    auto *printf = static_cast<Printf *>(sqlite3_user_data(context));
    const int grens = sqlite3_limit(sqlite3_context_db_handle(context), SQLITE_LIMIT_LENGTH, -1);
    const char *formaat = aantal > 0 ? reinterpret_cast<const char *>(sqlite3_value_text(argumenten[0])) : nullptr;
    if (!formaat)
        return; // NULL, as SQLite's own
    const Lezing lezing = lees(formaat, aantal - 1, argumenten + 1, grens);
    if (lezing.grootste > grens) {
        const QLocale nl(QLocale::Dutch);
        const QByteArray melding = QStringLiteral("printf: breedte of precisie %1 is meer dan de %2 tekens die een waarde mag hebben")
                                       .arg(nl.toString(lezing.grootste), nl.toString(grens))
                                       .toUtf8();
        sqlite3_result_error(context, melding.constData(), int(melding.size()));
        return;
    }
    sqlite3_stmt *s = printf->opdracht(aantal, werkruimte(grens));
    if (!s) {
        sqlite3_result_error_nomem(context);
        return;
    }
    const auto voerUit = [&](const QByteArray &opmaak) {
        sqlite3_reset(s);
        int rc = sqlite3_bind_text(s, 1, opmaak.constData(), int(opmaak.size()), SQLITE_TRANSIENT);
        for (int i = 1; i < aantal && rc == SQLITE_OK; ++i) {
            const auto nieuw = lezing.argumenten.find(i - 1);
            rc = nieuw != lezing.argumenten.end() ? sqlite3_bind_int64(s, i + 1, nieuw->second)
                                                   : sqlite3_bind_value(s, i + 1, argumenten[i]);
        }
        return rc == SQLITE_OK ? sqlite3_step(s) : rc;
    };
    int rc = voerUit(lezing.formaat);
    bool leeg = false;
    if (rc == SQLITE_ROW && sqlite3_column_type(s, 0) == SQLITE_NULL) {
        // SQLite's printf gives NULL both for a result past its limit and for one that
        // stayed empty. The same format behind one character tells which: an empty
        // result becomes that character, one past the limit stays past it.
        rc = voerUit('x' + lezing.formaat);
        leeg = rc == SQLITE_ROW && sqlite3_column_type(s, 0) != SQLITE_NULL;
    }
    if (leeg)
        sqlite3_result_null(context); // empty, as SQLite's own gives it
    else if (rc != SQLITE_ROW)
        sqlite3_result_error_code(context, rc == SQLITE_TOOBIG ? SQLITE_TOOBIG : SQLITE_NOMEM);
    else if (sqlite3_column_type(s, 0) == SQLITE_NULL || sqlite3_column_bytes(s, 0) > grens)
        sqlite3_result_error_toobig(context);
    else
        sqlite3_result_value(context, sqlite3_column_value(s, 0));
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
