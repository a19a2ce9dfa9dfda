/*
 * Report sources keep their rows here as slices of shared blocks of QVariants. Veldlijst maps
 * field names case-insensitively to column indexes, and a Rij is a window (begin, count, spare
 * room) into a Rijblok. Rijopslag hands out fixed-width slices, each in blocks that double up to
 * about 2 MiB. SqlBron::open prepares the query through SQLite directly, binds parameters as Qt's
 * driver would, converts fields that have a declared kind and lets equal texts in a column share
 * one value. RijenBron fills rows by hand through the same storage.
 */
#include "platform/report/Databron.h"

#include "platform/db/Fouten.h"
#include "platform/db/DirecteOpdracht.h"
#include "platform/db/SqliteWaarde.h"
#include "platform/db/Verbinding.h"
#include "platform/lus/BerichtenDoorlaten.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <vector>

Veldlijst::Veldlijst(const QStringList &namen) : m_namen(namen)
{
    // Keys are lowercased; with a duplicate name in any case the later column overwrites the
    // earlier, so index() gives the last one.
    for (int i = 0; i < m_namen.size(); ++i)
        m_index.insert(m_namen.at(i).toLower(), i);
}

int Veldlijst::index(const QString &naam) const
{
    // An unknown name gives -1.
    return m_index.value(naam.toLower(), -1);
}

// A row built from a list gets a block of its own holding exactly those values.
Rij::Rij(std::shared_ptr<const Veldlijst> velden, const QVariantList &waarden)
    : m_velden(std::move(velden)), m_blok(std::make_shared<Rijblok>(waarden.cbegin(), waarden.cend())),
      m_aantal(int(waarden.size()))
{
}

QVariant Rij::waarde(const QString &veld) const
{
    // A row without a field list gives an invalid QVariant instead of looking the name up.
    return m_velden ? waarde(m_velden->index(veld)) : QVariant();
}

namespace {
// 2 << 20 is 2 MiB, the size of a huge page.
constexpr std::size_t GrootRijblok = std::size_t(2) << 20;
}

void *RijblokReserveren(std::size_t bytes)
{
    // Below 1 MiB the ordinary allocator is used; larger requests are rounded up to whole 2 MiB
    // units, aligned to 2 MiB, and marked for huge pages. For example, 3 MiB gives (3145728 +
    // 2097151) / 2097152 = 2 units, 4 MiB.
    if (bytes < GrootRijblok / 2)
        return ::operator new(bytes);
    const std::size_t rond = (bytes + GrootRijblok - 1) / GrootRijblok * GrootRijblok;
    void *blok = std::aligned_alloc(GrootRijblok, rond);
    if (!blok)
        throw std::bad_alloc();
    madvise(blok, rond, MADV_HUGEPAGE);
    return blok;
}

// The byte count must be the one given at reservation, since it alone chooses between operator
// delete and free.
void RijblokVrijgeven(void *blok, std::size_t bytes)
{
    if (bytes < GrootRijblok / 2)
        ::operator delete(blok);
    else
        std::free(blok);
}

// At least one slot per row, so a source without columns still gets a row each and the growth
// division below never divides by zero.
Rijopslag::Rijopslag(int breedte) : m_breedte(std::max(breedte, 1)) {}

QVariant *Rijopslag::nieuweRij()
{
    // A new block is started when the current one cannot take another row. The rows per block
    // double, capped at max(16, 2 MiB / row bytes): with 256 bytes per row the cap is 8192 rows.
    if (!m_blok || m_blok->size() + size_t(m_breedte) > m_blok->capacity()) {
        // Blocks grow to one huge page; a small source keeps a small one.
        if (m_blok)
            m_rijenPerBlok = std::min<qsizetype>(m_rijenPerBlok * 2,
                                                 std::max<qsizetype>(16, qsizetype(GrootRijblok) / qsizetype(sizeof(QVariant) * m_breedte)));
        // The old block lives on through the rows that share it; only new rows go into the new
        // one.
        m_blok = std::make_shared<Rijblok>();
        m_blok->reserve(size_t(m_rijenPerBlok * m_breedte));
    }
    // Within the reserved room: the slots of earlier rows do not move.
    m_blok->resize(m_blok->size() + size_t(m_breedte));
    // The slots are empty QVariants until the caller fills them.
    return m_blok->data() + m_blok->size() - m_breedte;
}

Rij Rijopslag::laatsteRij(std::shared_ptr<const Veldlijst> velden, int aantal) const
{
    // Describes the row last taken by nieuweRij, so it must follow that call. The unused tail is
    // the row's ruimte, which BerekendeBron fills with computed fields in place: width 10 with 7
    // fields gives ruimte 3.
    Rij rij;
    rij.m_velden = std::move(velden);
    rij.m_blok = m_blok;
    rij.m_begin = qsizetype(m_blok->size()) - m_breedte;
    rij.m_aantal = std::min(aantal, m_breedte);
    rij.m_ruimte = m_breedte - rij.m_aantal;
    return rij;
}

QVariant ZetOmNaarVeldSoort(const QVariant &waarde, VeldSoort soort)
{
    // A null or invalid value stays an invalid QVariant whatever the kind.
    if (waarde.isNull() || !waarde.isValid())
        return {};
    switch (soort) {
    case VeldSoort::Bedrag:
        return QVariant::fromValue(Currency::fromVariant(waarde));
    case VeldSoort::Datum: {
        if (waarde.typeId() == QMetaType::QDate)
            return waarde;
        if (waarde.typeId() == QMetaType::QDateTime)
            return waarde.toDateTime().date();
        // Only the first ten characters are read as an ISO date, so a date followed by a time
        // still gives its date; text that does not parse becomes null, not an invalid date.
        const QString tekst = waarde.toString().trimmed();
        const QDate datum = QDate::fromString(tekst.left(10), Qt::ISODate);
        return datum.isValid() ? QVariant(datum) : QVariant();
    }
    case VeldSoort::DatumTijd: {
        if (waarde.typeId() == QMetaType::QDateTime)
            return waarde;
        if (waarde.typeId() == QMetaType::QDate)
            return QDateTime(waarde.toDate(), QTime(0, 0));
        const QString tekst = waarde.toString().trimmed();
        // The full form with seconds is tried first, then a bare ISO date taken at midnight.
        QDateTime moment = QDateTime::fromString(tekst, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!moment.isValid()) {
            const QDate datum = QDate::fromString(tekst.left(10), Qt::ISODate);
            if (datum.isValid())
                moment = QDateTime(datum, QTime(0, 0));
        }
        return moment.isValid() ? QVariant(moment) : QVariant();
    }
    case VeldSoort::Geheel: {
        bool ok = false;
        const qlonglong getal = waarde.toLongLong(&ok);
        // A value that does not convert becomes null, not 0.
        return ok ? QVariant(getal) : QVariant();
    }
    case VeldSoort::Reeel: {
        bool ok = false;
        const double getal = waarde.toDouble(&ok);
        return ok ? QVariant(getal) : QVariant();
    }
    case VeldSoort::Tekst:
        return waarde.toString();
    }
    // Reached only for a kind outside the enum: the value is returned as read.
    return waarde;
}

SqlBron::SqlBron(QSqlDatabase db, QString sql, QVariantMap parameters, QHash<QString, VeldSoort> soorten)
    : m_db(std::move(db)), m_sql(std::move(sql)), m_parameters(std::move(parameters))
{
    // Lowercased so that columns are matched to their kind without regard to case.
    for (auto it = soorten.cbegin(); it != soorten.cend(); ++it)
        m_soorten.insert(it.key().toLower(), it.value());
}

SqlBron SqlBron::overzicht(QSqlDatabase db)
{
    return SqlBron(std::move(db), QStringLiteral("SELECT * FROM Overzicht ORDER BY Regelnummer"), {},
                   {{QStringLiteral("Regelnummer"), VeldSoort::Geheel}});
}

namespace {

// Null as Qt's SQLite driver binds it: a null text, date or byte array too.
bool nullWaarde(const QVariant &w)
{
    if (w.isNull())
        return true;
    switch (w.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString *>(w.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray *>(w.constData())->isNull();
    case QMetaType::QDate:
        return static_cast<const QDate *>(w.constData())->isNull();
    case QMetaType::QDateTime:
        return static_cast<const QDateTime *>(w.constData())->isNull();
    case QMetaType::QTime:
        return static_cast<const QTime *>(w.constData())->isNull();
    default:
        return false;
    }
}

int bindTekst(sqlite3_stmt *s, int i, const QString &tekst)
{
    const QByteArray utf8 = tekst.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is destroyed on
    // return.
    return sqlite3_bind_text(s, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// A value bound as Qt's SQLite driver binds it, so the rows are the ones a QSqlQuery gives.
int bindWaarde(sqlite3_stmt *s, int i, const QVariant &w)
{
    if (nullWaarde(w))
        return sqlite3_bind_null(s, i);
    switch (w.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray b = w.toByteArray();
        return sqlite3_bind_blob(s, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        // A Bool is bound as 0 or 1.
        return sqlite3_bind_int(s, i, w.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(s, i, w.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        // A UInt goes to int64 because values above INT_MAX do not fit the 32-bit bind.
        return sqlite3_bind_int64(s, i, w.toLongLong());
    case QMetaType::QDateTime:
        return bindTekst(s, i, w.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QTime:
        return bindTekst(s, i, w.toTime().toString(u"hh:mm:ss.zzz"));
    default:
        // A QDate and any other type land here as their string form.
        return bindTekst(s, i, w.toString());
    }
}

// A stored value as Qt's SQLite driver reads it into a query's record: a null is a null text.
QVariant leesWaarde(sqlite3_stmt *s, int i)
{
    return sqlite3_column_type(s, i) == SQLITE_NULL ? QVariant(QMetaType::fromType<QString>()) : SqliteWaarde(s, i);
}

struct Statement {
    sqlite3_stmt *s = nullptr;
    // Finalizing a null statement does nothing, so a Statement whose prepare failed can be
    // destroyed as is.
    ~Statement() { sqlite3_finalize(s); }
};

int pragmaWaarde(sqlite3 *db, const char *pragma, bool &gelezen)
{
    Statement st;
    gelezen = sqlite3_prepare_v2(db, pragma, -1, &st.s, nullptr) == SQLITE_OK && sqlite3_step(st.s) == SQLITE_ROW;
    return gelezen ? sqlite3_column_int(st.s, 0) : 0;
}

// A report reads all its rows at once, often sorted, and within SQLite's own 2 MB
// cache a large sort spills to temporary files. The read runs with a larger cache,
// and the connection gets its own back after.
class RuimeCache {
public:
    explicit RuimeCache(sqlite3 *db) : m_db(db)
    {
        bool gelezen = false;
        // Kept in its own form (pages or KiB) so the destructor restores it exactly.
        m_oud = pragmaWaarde(db, "PRAGMA cache_size", gelezen);
        if (!gelezen)
            return;
        // A positive size counts pages, a negative one KiB.
        qint64 kib = -qint64(m_oud);
        if (m_oud > 0) {
            const int pagina = pragmaWaarde(db, "PRAGMA page_size", gelezen);
            // For example 2000 pages of 4096 bytes give 8000 KiB; an unreadable page size counts
            // as 0, so the larger cache is set.
            kib = gelezen ? qint64(m_oud) * pagina / 1024 : 0;
        }
        // A cache already this large is left alone and is not restored afterwards.
        if (kib >= Verbinding::PaginacacheKiB)
            return;
        const QByteArray ruim = "PRAGMA cache_size = -" + QByteArray::number(Verbinding::PaginacacheKiB);
        // Set only when the change succeeded, so the destructor undoes only what this object
        // changed.
        m_gezet = sqlite3_exec(db, ruim.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~RuimeCache()
    {
        // A failure to restore is ignored: a destructor cannot report it.
        if (m_gezet)
            sqlite3_exec(m_db, QByteArray("PRAGMA cache_size = " + QByteArray::number(m_oud)).constData(), nullptr, nullptr, nullptr);
    }
    RuimeCache(const RuimeCache &) = delete;
    RuimeCache &operator=(const RuimeCache &) = delete;

private:
    sqlite3 *m_db;
    int m_oud = 0;
    bool m_gezet = false;
};

} // namespace

// Read through SQLite's own interface: a report reads every row and every field,
// and Qt's driver makes a detour through UTF-16 and a row cache for each.
void SqlBron::open()
{
    sqlite3 *db = SqliteHandvat(m_db);
    // The larger cache holds for the whole read and is restored when cache leaves scope, on a
    // throw as well.
    const RuimeCache cache(db);
    const QByteArray sql = m_sql.toUtf8();
    Statement st;
    const char *rest = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st.s, &rest) != SQLITE_OK)
        throw SqliteFout(db);
    // Prepare succeeds without a statement when the text is empty or only comments.
    if (!st.s)
        throw EDAOError(QStringLiteral("Rapport: de query is leeg"));
    // Only whitespace may follow the first statement; a second statement would otherwise never
    // run.
    if (rest && !QByteArray(rest).trimmed().isEmpty())
        throw EDAOError(QStringLiteral("Rapport: de query bevat meer dan één opdracht"));
    for (auto it = m_parameters.cbegin(); it != m_parameters.cend(); ++it) {
        bool positie = false;
        // A numeric key is a 0-based position, shifted to SQLite's 1-based index ("0" binds ?1);
        // any other key is looked up as a name with its prefix, as ":naam". Keys the query does
        // not use are skipped.
        const int n = it.key().toInt(&positie);
        const int i = positie ? n + 1 : sqlite3_bind_parameter_index(st.s, it.key().toUtf8().constData());
        if (i <= 0 || i > sqlite3_bind_parameter_count(st.s))
            continue;
        if (bindWaarde(st.s, i, it.value()) != SQLITE_OK)
            throw SqliteFout(db);
    }

    const int aantal = sqlite3_column_count(st.s);
    QStringList namen;
    QList<std::optional<VeldSoort>> soorten;
    for (int i = 0; i < aantal; ++i) {
        // Double quotes are stripped from the names SQLite reports.
        namen.append(QString::fromUtf8(sqlite3_column_name(st.s, i)).remove(u'"'));
        const auto it = m_soorten.constFind(namen.last().toLower());
        // Columns without a declared kind keep their value as read.
        soorten.append(it == m_soorten.cend() ? std::nullopt : std::optional<VeldSoort>(*it));
    }
    // A misspelt amount field would print ten-thousandths as they are.
    for (auto it = m_soorten.cbegin(); it != m_soorten.cend(); ++it) {
        // Each declared kind must name a column of the result, compared without regard to case.
        if (!namen.contains(it.key(), Qt::CaseInsensitive))
            throw Exception(QStringLiteral("Rapport: het veld %1 komt niet voor in de uitkomst van de query").arg(it.key()));
    }
    auto velden = std::make_shared<const Veldlijst>(namen);
    // Rows sorted by relation repeat its name and address on every line: a text equal
    // to the one above it in its column shares that value instead of a copy of its own.
    struct Vorige {
        bool gezet = false;
        std::string tekst;
        QVariant waarde;
    };
    // One entry per column; only text values use it.
    std::vector<Vorige> vorige(static_cast<size_t>(aantal));
    // The m_ruimte slots beyond the columns stay empty in each row and become its ruimte in
    // laatsteRij.
    Rijopslag opslag(aantal + m_ruimte);
    QList<Rij> rijen;
    int stap = SQLITE_ROW;
    qint64 gelezen = 0;
    while ((stap = sqlite3_step(st.s)) == SQLITE_ROW) {
        // Cheap unless a pass of the window is due (by time, not by rows: a row may be slow).
        WerkVoortgang(QStringLiteral("Inlezen gegevens"), gelezen++, 0);
        QVariant *vakken = opslag.nieuweRij();
        for (int i = 0; i < aantal; ++i) {
            Vorige *boven = nullptr;
            // The raw UTF-8 is compared before any QVariant is built, so a repeated text costs one
            // comparison, and the value shared is the one already converted to its kind.
            if (sqlite3_column_type(st.s, i) == SQLITE_TEXT) {
                boven = &vorige[size_t(i)];
                const std::string_view tekst(reinterpret_cast<const char *>(sqlite3_column_text(st.s, i)),
                                             size_t(sqlite3_column_bytes(st.s, i)));
                if (boven->gezet && tekst == boven->tekst) {
                    vakken[i] = boven->waarde;
                    continue;
                }
                // Copied because the buffer of sqlite3_column_text stays valid only until the next
                // step.
                boven->tekst.assign(tekst);
            }
            const QVariant gelezen = leesWaarde(st.s, i);
            vakken[i] = soorten.at(i) ? ZetOmNaarVeldSoort(gelezen, *soorten.at(i)) : gelezen;
            if (boven) {
                boven->gezet = true;
                boven->waarde = vakken[i];
            }
        }
        rijen.append(opslag.laatsteRij(velden, aantal));
    }
    // Any end other than SQLITE_DONE is an error, and since the fields and rows are replaced only
    // after a complete read, a failed open leaves the previous ones in place.
    if (stap != SQLITE_DONE)
        throw SqliteFout(db);
    m_velden = std::move(velden);
    m_rijen = std::move(rijen);
}

RijenBron::RijenBron(const QStringList &velden) : m_opslag(int(velden.size()))
{
    m_velden = std::make_shared<const Veldlijst>(velden);
}

RijenBron &RijenBron::voegToe(const QVariantList &waarden)
{
    QVariant *vakken = m_opslag.nieuweRij();
    // Values beyond the field count are dropped; missing trailing fields stay empty.
    std::copy_n(waarden.cbegin(), std::min(waarden.size(), qsizetype(m_velden->aantal())), vakken);
    m_rijen.append(m_opslag.laatsteRij(m_velden, m_velden->aantal()));
    return *this;
}

RijenBron &RijenBron::voegToe(const QVariantMap &waarden)
{
    QVariant *vakken = m_opslag.nieuweRij();
    for (auto it = waarden.cbegin(); it != waarden.cend(); ++it) {
        const int i = m_velden->index(it.key());
        // An unknown name throws, and no row is added.
        if (i < 0)
            throw Exception(QStringLiteral("Rapport: het veld %1 bestaat niet in de gegevensbron").arg(it.key()));
        // Fields not in the map stay empty.
        vakken[i] = it.value();
    }
    m_rijen.append(m_opslag.laatsteRij(m_velden, m_velden->aantal()));
    return *this;
}
