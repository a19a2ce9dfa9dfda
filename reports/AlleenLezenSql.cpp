/*
 * Runs a user's query on a connection that can only read. The constructor opens the file
 * read-only, and inrichten installs the busy handler, the length limit, the extra functions and
 * the authorizer. voorbereiden depends on that authorizer to refuse anything but reading while it
 * prepares. It also checks that the text is one statement that SQLite calls read-only, and records
 * a unique name and the source table column for each result column. voerUit steps the statement
 * under a progress handler, converts values by column kind, and stops at the row, memory and time
 * bounds. momentopname swaps the file for a private copy, and Stopknop ties a press on another
 * thread to whichever connection is current.
 */
#include "reports/AlleenLezenSql.h"

#include "common/Voortgang.h"
#include "data/BoekhoudingSchema.h"
#include "platform/db/Fouten.h"
#include "platform/db/Momentopname.h"
#include "platform/db/Schema.h"
#include "platform/db/SqliteWaarde.h"
#include "platform/db/UnicodeTekst.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/meldingen/Foutvertaling.h"
#include "reports/BegrensdePrintf.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopeGuard>
#include <QLocale>
#include <QSet>
#include <cstring>
#include <sqlite3.h>
#include <utility>

namespace {

// Turns an authorizer action into the word in the refusal message. Create and drop of every object
// kind fold into CREATE and DROP, and an unknown action shows its number.
QString actieNaam(int actie)
{
    switch (actie) {
    case SQLITE_INSERT:
        return QStringLiteral("INSERT");
    case SQLITE_UPDATE:
        return QStringLiteral("UPDATE");
    case SQLITE_DELETE:
        return QStringLiteral("DELETE");
    case SQLITE_ATTACH:
        return QStringLiteral("ATTACH");
    case SQLITE_DETACH:
        return QStringLiteral("DETACH");
    case SQLITE_PRAGMA:
        return QStringLiteral("PRAGMA");
    case SQLITE_TRANSACTION:
        return QStringLiteral("transactie");
    case SQLITE_SAVEPOINT:
        return QStringLiteral("SAVEPOINT");
    case SQLITE_ANALYZE:
        return QStringLiteral("ANALYZE");
    case SQLITE_REINDEX:
        return QStringLiteral("REINDEX");
    case SQLITE_ALTER_TABLE:
        return QStringLiteral("ALTER TABLE");
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_VTABLE:
        return QStringLiteral("CREATE");
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_INDEX:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_TEMP_TRIGGER:
    case SQLITE_DROP_TEMP_VIEW:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW:
    case SQLITE_DROP_VTABLE:
        return QStringLiteral("DROP");
    default:
        return QStringLiteral("opdracht %1").arg(actie);
    }
}

// SQLite's authorizer, called while a statement is prepared. In the normal pass weiger is
// SQLITE_DENY, and only column reads, SELECT, recursive CTEs and listed functions pass. In the
// second pass that voorbereiden makes with alleenOnderzoeken set, everything passes and the
// callback only records why. The first refusal is kept, and only a provisional one (a write of the
// schema table) may be replaced by a later one.
int autorisatie(void *gebruiker, int actie, const char *a, const char *b, const char *, const char *)
{
    auto *v = static_cast<AlleenLezenVerbinding *>(gebruiker);
    const int weiger = v->alleenOnderzoeken ? SQLITE_OK : SQLITE_DENY;
    switch (actie) {
    case SQLITE_READ:
        // A table-valued function first asks to write the schema table; read once more
        // with nothing refused, it shows which one it is.
        if (v->alleenOnderzoeken && a && v->weigeringVoorlopig) {
            const QString tabel = QString::fromUtf8(a);
            if (tabel.startsWith(QLatin1String("pragma_"), Qt::CaseInsensitive)) {
                v->weigering = QStringLiteral("PRAGMA ") + tabel.mid(7);
                v->weigeringVoorlopig = false;
            } else if (tabel.compare(QLatin1String("json_each"), Qt::CaseInsensitive) == 0
                       || tabel.compare(QLatin1String("json_tree"), Qt::CaseInsensitive) == 0) {
                v->weigering = QStringLiteral("tabelfunctie ") + tabel;
                v->weigeringVoorlopig = false;
            }
        }
        return SQLITE_OK;
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_FUNCTION:
        // For a function, b holds its name. A null name is never looked up and is refused with an
        // empty name.
        if (b && FunctieToegestaan(QString::fromUtf8(b)))
            return SQLITE_OK;
        if (v->weigering.isEmpty() || v->weigeringVoorlopig) {
            v->weigering = QStringLiteral("functie %1").arg(QString::fromUtf8(b ? b : ""));
            v->weigeringVoorlopig = false;
        }
        return weiger;
    case SQLITE_PRAGMA:
        if (v->weigering.isEmpty() || v->weigeringVoorlopig) {
            v->weigering = QStringLiteral("PRAGMA %1").arg(QString::fromUtf8(a ? a : "")).trimmed();
            v->weigeringVoorlopig = false;
        }
        return weiger;
    default: {
        // Creating or dropping writes the schema table first; the statement's own kind names it better.
        const bool schema = a && (std::strcmp(a, "sqlite_master") == 0 || std::strcmp(a, "sqlite_temp_master") == 0);
        if (v->weigering.isEmpty() || v->weigeringVoorlopig) {
            v->weigering = actieNaam(actie);
            v->weigeringVoorlopig = schema;
            // A write of a schema row is creating, dropping or altering something.
            if (schema)
                v->weigering = actie == SQLITE_INSERT ? QStringLiteral("CREATE")
                    : actie == SQLITE_DELETE          ? QStringLiteral("DROP")
                                                      : QStringLiteral("wijziging van het schema");
        }
        return weiger;
    }
    }
}

// What the progress handler and the busy handler of a running read look at.
struct Bewaking {
    QElapsedTimer klok;
    Stopknop *stop = nullptr;
    // GrootsteDuurMs is 60000, so a read counts as too long once it has run for more than a
    // minute.
    bool teLang() const { return klok.elapsed() > AlleenLezenVerbinding::GrootsteDuurMs; }
    bool gestopt() const { return stop && stop->ingedrukt(); }
};

// Progress handler: a nonzero result interrupts the statement, and sqlite3_step then returns
// SQLITE_INTERRUPT. stapFout tells a stop from a timeout by looking at the Stopknop.
int bewaakStap(void *gebruiker)
{
    const auto *b = static_cast<const Bewaking *>(gebruiker);
    return b->teLang() || b->gestopt() ? 1 : 0;
}

// Busy handler: a nonzero result makes SQLite try the lock again, and zero ends the wait with
// SQLITE_BUSY.
int wachtOpSlot(void *gebruiker, int keer)
{
    return static_cast<AlleenLezenVerbinding *>(gebruiker)->wachten(keer) ? 1 : 0;
}

QString fout(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

QString getal(qint64 waarde)
{
    // Counts are written with Dutch digit grouping, so 250000 appears as 250.000.
    return QLocale(QLocale::Dutch).toString(waarde);
}

// Where SQLite puts a private temporary database, in the order it looks.
QString sqliteTijdelijkeMap()
{
    QStringList kandidaten{qEnvironmentVariable("SQLITE_TMPDIR"), qEnvironmentVariable("TMPDIR")};
    kandidaten << QStringLiteral("/var/tmp") << QStringLiteral("/usr/tmp") << QStringLiteral("/tmp");
    for (const QString &map : std::as_const(kandidaten)) {
        const QFileInfo info(map);
        // Unset environment variables give empty names, which are skipped here.
        if (!map.isEmpty() && info.isDir() && info.isWritable())
            return map;
    }
    // When no candidate is a writable folder, /tmp is still named, so the messages about the copy
    // always name a folder.
    return QStringLiteral("/tmp");
}

// A value's share of the memory once read: its characters as UTF-16 and the QVariant.
qint64 geheugenVan(sqlite3_stmt *s, int i)
{
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_TEXT:
        // Text is held as UTF-8 but read as UTF-16, so twice its bytes is an upper bound, plus 64
        // for the QVariant. A 10-byte text therefore counts 84.
        return 2 * qint64(sqlite3_column_bytes(s, i)) + 64;
    case SQLITE_BLOB:
        return qint64(sqlite3_column_bytes(s, i)) + 64;
    default:
        return 32;
    }
}

// Only blanks and ';' may follow the statement.
bool alleenEinde(const char *rest)
{
    // A null rest counts as an empty tail. Any other character, including the start of an SQL
    // comment, makes the text count as more than one statement.
    for (; rest && *rest; ++rest) {
        if (*rest != ';' && *rest != ' ' && *rest != '\t' && *rest != '\r' && *rest != '\n')
            return false;
    }
    return true;
}

// The value of a column, by the kind of the table column it comes from when known.
QVariant waardeVan(sqlite3_stmt *s, int i, const KolomDef *kolom)
{
    const int type = sqlite3_column_type(s, i);
    if (type == SQLITE_NULL)
        return {};
    // kolom is null for computed columns and for tables unknown to the bookkeeping schema. Those
    // columns, and values whose storage type does not match the column's kind, fall through to
    // SqliteWaarde.
    if (kolom) {
        switch (kolom->soort) {
        case Kolomsoort::Bedrag:
            if (type == SQLITE_INTEGER)
                return QVariant::fromValue(Currency::fromRaw(sqlite3_column_int64(s, i)));
            break;
        case Kolomsoort::Datum:
        case Kolomsoort::DatumTijd:
            if (type == SQLITE_TEXT) {
                const QVariant tekst = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, i)));
                return kolom->soort == Kolomsoort::Datum ? QVariant(DatumUitOpslag(tekst)) : QVariant(DatumTijdUitOpslag(tekst));
            }
            break;
        default:
            break;
        }
    }
    return SqliteWaarde(s, i);
}

} // namespace

bool FunctieToegestaan(const QString &naam)
{
    // Only plain scalar, aggregate and window functions are listed, all in lower case. The name is
    // lowered before the lookup, so COUNT and Count pass too.
    static const QSet<QString> toegestaan{
        QStringLiteral("abs"),          QStringLiteral("avg"),         QStringLiteral("char"),
        QStringLiteral("coalesce"),     QStringLiteral("count"),       QStringLiteral("cume_dist"),
        QStringLiteral("date"),         QStringLiteral("datetime"),    QStringLiteral("dense_rank"),
        QStringLiteral("first_value"),  QStringLiteral("format"),      QStringLiteral("glob"),
        QStringLiteral("group_concat"), QStringLiteral("hex"),         QStringLiteral("ifnull"),
        QStringLiteral("iif"),          QStringLiteral("instr"),       QStringLiteral("julianday"),
        QStringLiteral("lag"),          QStringLiteral("last_value"),  QStringLiteral("lead"),
        QStringLiteral("length"),       QStringLiteral("like"),        QStringLiteral("likely"),
        QStringLiteral("lower"),        QStringLiteral("ltrim"),       QStringLiteral("max"),
        QStringLiteral("min"),          QStringLiteral("nth_value"),   QStringLiteral("ntile"),
        QStringLiteral("nullif"),       QStringLiteral("percent_rank"), QStringLiteral("printf"),
        QStringLiteral("quote"),        QStringLiteral("rank"),        QStringLiteral("replace"),
        QStringLiteral("round"),        QStringLiteral("row_number"),  QStringLiteral("rtrim"),
        QStringLiteral("sign"),         QStringLiteral("strftime"),    QStringLiteral("string_agg"),
        QStringLiteral("substr"),       QStringLiteral("substring"),   QStringLiteral("sum"),
        QStringLiteral("time"),         QStringLiteral("total"),       QStringLiteral("trim"),
        QStringLiteral("typeof"),       QStringLiteral("unicode"),     QStringLiteral("unicode_vouw"),
        QStringLiteral("unixepoch"),    QStringLiteral("unlikely"),    QStringLiteral("upper")};
    return toegestaan.contains(naam.toLower());
}

void Stopknop::druk()
{
    // The mutex keeps a press from interrupting a handle that koppel or ontkoppel is replacing at
    // the same moment; the flag is set before the interrupt.
    std::lock_guard<std::mutex> slot(m_slot);
    m_ingedrukt = true;
    if (m_db)
        sqlite3_interrupt(m_db);
}

void Stopknop::koppel(sqlite3 *db)
{
    std::lock_guard<std::mutex> slot(m_slot);
    m_db = db;
    // A press that came before the connection was tied still interrupts it here. This way a stop
    // made while momentopname swaps connections is not lost.
    if (m_ingedrukt)
        sqlite3_interrupt(m_db);
}

void Stopknop::ontkoppel()
{
    std::lock_guard<std::mutex> slot(m_slot);
    // Called before the connection closes, so a later press never reaches a closed handle.
    m_db = nullptr;
}

AlleenLezenVerbinding::AlleenLezenVerbinding(const QString &bestand, Voortgang *voortgang, Stopknop *stop)
    : m_bestand(bestand), m_voortgang(voortgang), m_stop(stop)
{
    const QByteArray pad = bestand.toUtf8();
    // Opened without SQLite's own mutex; the only call from another thread is Stopknop's
    // sqlite3_interrupt.
    const int rc = sqlite3_open_v2(pad.constData(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open may still leave a handle. Its message is more precise than the generic
        // text for the code, and the handle still has to be closed.
        const QString engine = m_db ? fout(m_db) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(m_db);
        m_db = nullptr;
        throw EDAOError(VertaalSqliteFout(rc, engine, Onderwerp::boekhouding(bestand)).tekst);
    }
    // A throw from a constructor skips the destructor, so the handle is closed here before the
    // exception passes on.
    try {
        inrichten(m_db);
    } catch (...) {
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
}

AlleenLezenVerbinding::~AlleenLezenVerbinding()
{
    // Unhooked first, so a press during closing never reaches the closed handle.
    if (m_stop)
        m_stop->ontkoppel();
    sqlite3_close(m_db);
}

// Applied to the file and again to the copy, so both carry the same busy handler, limits,
// functions and authorizer. SQLITE_LIMIT_LENGTH caps any text or blob at 1000000 bytes; anything
// longer fails with SQLITE_TOOBIG, which stapFout reports.
void AlleenLezenVerbinding::inrichten(sqlite3 *db)
{
    sqlite3_busy_handler(db, wachtOpSlot, this);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, GrootsteWaarde);
    UnicodeRegistreren(db);
    BegrensdePrintfRegistreren(db);
    sqlite3_set_authorizer(db, autorisatie, this);
    if (m_stop)
        m_stop->koppel(db);
}

bool AlleenLezenVerbinding::wachten(int keer)
{
    if (m_stop && m_stop->ingedrukt())
        return false;
    // Only the first call of a wait (keer 0) sets the status, so the wait message appears once per
    // lock.
    if (keer == 0 && m_voortgang)
        m_voortgang->status(WachtTekst());
    return m_slotwacht.stap(keer, WachtStap);
}

void AlleenLezenVerbinding::stapFout(int rc)
{
    // An interrupt comes either from a press or from the progress handler's time bound. Only a
    // pressed Stopknop turns it into a silent EAbort.
    if ((rc & 0xff) == SQLITE_INTERRUPT && m_stop && m_stop->ingedrukt())
        throw EAbort(QString());
    // Extended result codes are on, so the low byte gives the primary code; SQLITE_BUSY_SNAPSHOT
    // (517) lands in SQLITE_BUSY (5).
    switch (rc & 0xff) {
    case SQLITE_INTERRUPT:
        throw EDAOError(QStringLiteral("De query duurt langer dan %1 seconden en is afgebroken").arg(GrootsteDuurMs / 1000));
    case SQLITE_TOOBIG:
        throw EDAOError(QStringLiteral("De query levert een tekst of waarde van meer dan %1 bytes; maak de query kleiner")
                            .arg(getal(GrootsteWaarde)));
    case SQLITE_ERROR:
    case SQLITE_RANGE:
    case SQLITE_MISMATCH:
    case SQLITE_CONSTRAINT:
        // What the user typed: the engine's own words after a Dutch lead-in.
        throw EDAOError(QStringLiteral("De query is niet correct: ") + fout(m_db));
    default:
        // The bookkeeping or the system failed, not the query.
        throw EDAOError(VertaalSqliteFout(rc, fout(m_db), Onderwerp::boekhouding(m_bestand)).tekst);
    }
}

void AlleenLezenVerbinding::momentopname()
{
    // The order keeps the old connection usable on failure. The copy is opened and filled first.
    // Only after KopieerDatabase returns is the file closed and the copy's handle moved into m_db,
    // which leaves the guard closing null, a harmless call.
    sqlite3 *kopie = nullptr;
    // An empty name is a private temporary database that SQLite removes itself, also
    // when the program is killed: no copy of the books is left behind.
    const int rc = sqlite3_open_v2("", &kopie, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    const auto sluitKopie = qScopeGuard([&kopie] { sqlite3_close(kopie); });
    const Onderwerp tijdelijkeMap = Onderwerp::map(sqliteTijdelijkeMap());
    if (rc != SQLITE_OK)
        throw EDAOError(Foutzin(VertaalSqliteFout(rc, QString::fromUtf8(sqlite3_errstr(rc)), tijdelijkeMap).oorzaak,
                                tijdelijkeMap, Handeling::Gebruiken));
    if (m_voortgang)
        m_voortgang->status(QStringLiteral("Kopie van de boekhouding maken"));
    Kopieerbewaking bewaking;
    // The copy waits and is bounded in time in the same way as a query.
    bewaking.wachttijdMs = m_slotwacht.wachttijd;
    bewaking.grootsteDuurMs = GrootsteDuurMs;
    bool wachtGetoond = false;
    // The status text changes only when the copy starts or stops waiting, which wachtGetoond
    // tracks; the position updates on every report.
    bewaking.stand = [this, &wachtGetoond](const Kopieerstand &stand) {
        if (!m_voortgang)
            return;
        if (stand.wacht != wachtGetoond) {
            wachtGetoond = stand.wacht;
            m_voortgang->status(stand.wacht ? WachtTekst() : QStringLiteral("Kopie van de boekhouding maken"));
        }
        m_voortgang->positie(stand.gedaan, stand.totaal);
    };
    bewaking.gestopt = [this] { return m_stop && m_stop->ingedrukt(); };
    KopieerDatabase(m_db, kopie, Onderwerp::boekhouding(m_bestand), tijdelijkeMap, Handeling::Gebruiken, bewaking);
    // Unhooked before the file closes; inrichten then ties the Stopknop to the copy.
    if (m_stop)
        m_stop->ontkoppel();
    sqlite3_close(m_db);
    m_db = std::exchange(kopie, nullptr);
    inrichten(m_db);
}

// A prepared statement, its result names, and for each column its KolomDef or null. The move
// constructor empties the source so the statement is finalized once, and finalizing null is
// harmless.
struct AlleenLezenVerbinding::Opdracht {
    sqlite3_stmt *s = nullptr;
    QStringList namen;
    std::vector<const KolomDef *> kolommen;

    Opdracht() = default;
    Opdracht(Opdracht &&ander) noexcept : s(std::exchange(ander.s, nullptr)), namen(std::move(ander.namen)), kolommen(std::move(ander.kolommen)) {}
    ~Opdracht() { sqlite3_finalize(s); }
};

AlleenLezenVerbinding::Opdracht AlleenLezenVerbinding::voorbereiden(const QString &sql)
{
    // Reset before each prepare, because the authorizer only fills weigering while it is empty or
    // provisional.
    weigering.clear();
    weigeringVoorlopig = false;
    const QByteArray tekst = sql.toUtf8();
    Opdracht o;
    const char *rest = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, tekst.constData(), int(tekst.size()), &o.s, &rest);
    if (!weigering.isEmpty() && weigeringVoorlopig) {
        // Refused for writing the schema table: that is how some reads begin (a pragma
        // read as a table). Prepared once more with nothing refused, the statement
        // shows what it really asks; it is never run.
        const QString voorlopig = weigering;
        weigering.clear();
        alleenOnderzoeken = true;
        sqlite3_stmt *onderzoek = nullptr;
        sqlite3_prepare_v2(m_db, tekst.constData(), int(tekst.size()), &onderzoek, nullptr);
        sqlite3_finalize(onderzoek);
        alleenOnderzoeken = false;
        // When the second pass names nothing better, the provisional reason stands.
        if (weigering.isEmpty() || weigeringVoorlopig)
            weigering = voorlopig;
    }
    const QString weiger = QStringLiteral("Alleen lezen is toegestaan: ");
    // A refusal is reported before rc, because a denied prepare also fails; the engine's text for
    // that failure would only say "not authorized".
    if (!weigering.isEmpty())
        throw EDAOError(weiger + weigering);
    if (rc != SQLITE_OK)
        stapFout(rc);
    // Text that holds only blanks or comments prepares without error but gives no statement.
    if (!o.s)
        throw EDAOError(QStringLiteral("Er is geen query opgegeven"));
    if (!alleenEinde(rest))
        throw EDAOError(weiger + QStringLiteral("één opdracht tegelijk"));
    if (!sqlite3_stmt_readonly(o.s))
        throw EDAOError(weiger + QStringLiteral("de opdracht wijzigt gegevens"));

    const int aantal = sqlite3_column_count(o.s);
    for (int i = 0; i < aantal; ++i) {
        const QString eigen = QString::fromUtf8(sqlite3_column_name(o.s, i));
        QString naam = eigen;
        // Names that repeat, compared without case, get a suffix: Naam, naam, Naam become Naam,
        // naam_2, Naam_3.
        for (int n = 2; o.namen.contains(naam, Qt::CaseInsensitive); ++n)
            naam = eigen + QStringLiteral("_%1").arg(n);
        o.namen << naam;
        // Expressions have no source table. Only a column of a table in the bookkeeping schema
        // gets a KolomDef, which waardeVan uses to pick the value's type.
        const char *tabel = sqlite3_column_table_name(o.s, i);
        const char *kolom = sqlite3_column_origin_name(o.s, i);
        const TabelDef *def = tabel ? BoekhoudingTabel(QString::fromUtf8(tabel)) : nullptr;
        o.kolommen.push_back(def && kolom ? def->kolom(QString::fromUtf8(kolom)) : nullptr);
    }
    return o;
}

QStringList AlleenLezenVerbinding::kolommen(const QString &sql)
{
    // The statement is prepared and finalized without being stepped, so the same refusals apply as
    // in voerUit.
    return voorbereiden(sql).namen;
}

std::unique_ptr<RijenBron> AlleenLezenVerbinding::voerUit(const QString &sql)
{
    Opdracht o = voorbereiden(sql);
    const int aantal = int(o.namen.size());
    auto bron = std::make_unique<RijenBron>(o.namen);
    Bewaking bewaking;
    bewaking.stop = m_stop;
    bewaking.klok.start();
    // Every 10000 virtual machine steps, bewaakStap checks the clock and the Stopknop. bewaking
    // lives in this frame, so the handler is removed right after the loop.
    sqlite3_progress_handler(m_db, 10000, bewaakStap, &bewaking);
    if (m_voortgang) {
        // How long a query runs cannot be known: the bar only shows that it runs.
        m_voortgang->status(QStringLiteral("Query uitvoeren"));
        m_voortgang->positie(0, 0);
    }
    int stap = SQLITE_ROW;
    int rijen = 0;
    qint64 geheugen = 0;
    QString melding;
    while ((stap = sqlite3_step(o.s)) == SQLITE_ROW) {
        // The row past the limit is counted but not kept, so 250000 rows may arrive and the
        // 250001st ends the query with the message.
        if (++rijen > GrootsteAantalRijen) {
            melding = QStringLiteral("De query levert meer dan %1 rijen; maak de selectie kleiner").arg(getal(GrootsteAantalRijen));
            break;
        }
        QVariantList waarden;
        waarden.reserve(aantal);
        for (int i = 0; i < aantal; ++i) {
            geheugen += geheugenVan(o.s, i);
            waarden.append(waardeVan(o.s, i, o.kolommen[size_t(i)]));
        }
        // Checked after the whole row is counted, so the row that crosses 256 MB (GrootsteGeheugen
        // >> 20) is never added.
        if (geheugen > GrootsteGeheugen) {
            melding = QStringLiteral("De query levert meer dan %1 MB aan gegevens; maak de selectie kleiner")
                          .arg(GrootsteGeheugen >> 20);
            break;
        }
        bron->voegToe(waarden);
        // Every 1000 rows the status shows the count, for example "Query uitvoeren: 3.000 rijen
        // gelezen".
        if (m_voortgang && rijen % 1000 == 0)
            m_voortgang->status(QStringLiteral("Query uitvoeren: %1 rijen gelezen").arg(getal(rijen)));
    }
    sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
    if (!melding.isEmpty())
        throw EDAOError(melding);
    // Any end other than SQLITE_DONE becomes the user's error, including an interrupt from the
    // time bound or a press.
    if (stap != SQLITE_DONE)
        stapFout(stap);
    return bron;
}
