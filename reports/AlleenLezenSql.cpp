#include "reports/AlleenLezenSql.h"

#include "data/BoekhoudingSchema.h"
#include "platform/db/Fouten.h"
#include "platform/db/Schema.h"
#include "platform/db/SqliteWaarde.h"
#include "platform/db/UnicodeTekst.h"

#include <QElapsedTimer>
#include <QSet>
#include <cstring>
#include <sqlite3.h>
#include <utility>

namespace {

// Beyond this a query is taken to run away (a recursion without end).
constexpr qint64 GrootsteDuurMs = 60000;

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

int autorisatie(void *gebruiker, int actie, const char *a, const char *b, const char *, const char *)
{
    auto *v = static_cast<AlleenLezenVerbinding *>(gebruiker);
    switch (actie) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_FUNCTION:
        if (b && FunctieToegestaan(QString::fromUtf8(b)))
            return SQLITE_OK;
        if (v->weigering.isEmpty() || v->weigeringVoorlopig) {
            v->weigering = QStringLiteral("functie %1").arg(QString::fromUtf8(b ? b : ""));
            v->weigeringVoorlopig = false;
        }
        return SQLITE_DENY;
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
        return SQLITE_DENY;
    }
    }
}

int voortgang(void *gebruiker)
{
    return static_cast<QElapsedTimer *>(gebruiker)->elapsed() > GrootsteDuurMs ? 1 : 0;
}

QString fout(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// Only blanks and ';' may follow the statement.
bool alleenEinde(const char *rest)
{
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

AlleenLezenVerbinding::AlleenLezenVerbinding(const QString &bestand)
{
    const QByteArray pad = bestand.toUtf8();
    const int rc = sqlite3_open_v2(pad.constData(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString tekst = m_db ? fout(m_db) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(m_db);
        m_db = nullptr;
        throw EDAOError(tekst);
    }
    sqlite3_busy_timeout(m_db, 5000);
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    try {
        UnicodeRegistreren(m_db);
    } catch (...) {
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
    sqlite3_set_authorizer(m_db, autorisatie, this);
}

AlleenLezenVerbinding::~AlleenLezenVerbinding()
{
    sqlite3_close(m_db);
}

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
    weigering.clear();
    weigeringVoorlopig = false;
    const QByteArray tekst = sql.toUtf8();
    Opdracht o;
    const char *rest = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, tekst.constData(), int(tekst.size()), &o.s, &rest);
    const QString weiger = QStringLiteral("Alleen lezen is toegestaan: ");
    if (!weigering.isEmpty())
        throw EDAOError(weiger + weigering);
    if (rc != SQLITE_OK)
        throw EDAOError(fout(m_db));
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
        for (int n = 2; o.namen.contains(naam, Qt::CaseInsensitive); ++n)
            naam = eigen + QStringLiteral("_%1").arg(n);
        o.namen << naam;
        const char *tabel = sqlite3_column_table_name(o.s, i);
        const char *kolom = sqlite3_column_origin_name(o.s, i);
        const TabelDef *def = tabel ? BoekhoudingTabel(QString::fromUtf8(tabel)) : nullptr;
        o.kolommen.push_back(def && kolom ? def->kolom(QString::fromUtf8(kolom)) : nullptr);
    }
    return o;
}

QStringList AlleenLezenVerbinding::kolommen(const QString &sql)
{
    return voorbereiden(sql).namen;
}

std::unique_ptr<RijenBron> AlleenLezenVerbinding::voerUit(const QString &sql)
{
    Opdracht o = voorbereiden(sql);
    const int aantal = int(o.namen.size());
    auto bron = std::make_unique<RijenBron>(o.namen);
    QElapsedTimer klok;
    klok.start();
    sqlite3_progress_handler(m_db, 10000, voortgang, &klok);
    int stap = SQLITE_ROW;
    int rijen = 0;
    QString melding;
    while ((stap = sqlite3_step(o.s)) == SQLITE_ROW) {
        if (++rijen > GrootsteAantalRijen) {
            melding = QStringLiteral("De query levert meer dan %1 rijen").arg(GrootsteAantalRijen);
            break;
        }
        QVariantList waarden;
        waarden.reserve(aantal);
        for (int i = 0; i < aantal; ++i)
            waarden.append(waardeVan(o.s, i, o.kolommen[size_t(i)]));
        bron->voegToe(waarden);
    }
    sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
    if (melding.isEmpty() && stap != SQLITE_DONE && stap != SQLITE_ROW)
        melding = stap == SQLITE_INTERRUPT ? QStringLiteral("De query duurt te lang en is afgebroken") : fout(m_db);
    if (!melding.isEmpty())
        throw EDAOError(melding);
    return bron;
}
