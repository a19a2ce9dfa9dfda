/*
 * Tabel presents one SQLite table as a Dataset model. It lists only rowids, in the cursor order
 * and under the filter, and reads the rows a page at a time into a cache keyed by rowid. An edit
 * works on m_buffer beside m_begin, the record as it stood when the edit began. Storing reads the
 * record again under a write lock and compares it with m_begin, so another workstation's changes
 * are taken over, reported or refused rather than overwritten. For a table whose key the program
 * renumbers, each read also keeps the log's position in m_gelezenBij or m_gelijstBij. That lets
 * leesRecord tell a renumbered row from another record that took a freed rowid.
 */
#include "platform/db/Tabel.h"

#include "platform/db/DirecteOpdracht.h"
#include "platform/db/Fouten.h"
#include "platform/db/Rijidentiteit.h"
#include "platform/db/UnicodeTekst.h"
#include "platform/db/Verbinding.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/meldingen/MeldingAfhandeling.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <sqlite3.h>

namespace {

// The first `aantal` values of the current row, in column order.
QVector<QVariant> KolomWaarden(const QSqlQuery &q, int aantal)
{
    QVector<QVariant> waarden(aantal);
    for (int c = 0; c < aantal; ++c)
        waarden[c] = q.value(c);
    return waarden;
}

// The number of rows one page query reads.
constexpr int PaginaGrootte = 256;
// Once the cache holds more rows than this, it is trimmed to the rows around the one asked for.
constexpr int CacheMaximum = 20000;

QVariant beginWaarde(const KolomDef &k)
{
    // New rows start as the database would fill them: numbers and yes/no at 0.
    switch (k.soort) {
    case Kolomsoort::Byte:
    case Kolomsoort::Short:
    case Kolomsoort::Long:
    case Kolomsoort::Geheel:
    case Kolomsoort::Bedrag:
    case Kolomsoort::JaNee:
        return QVariant::fromValue<qlonglong>(0);
    case Kolomsoort::Reeel:
        return QVariant(0.0);
    // Text and dates start as NULL, as their columns have no default in MaakTabelSql.
    default:
        return QVariant();
    }
}

// What the user reads of a record another workstation deleted; `naam` names it.
QString VerwijderdMelding(const QString &naam)
{
    return naam + QStringLiteral(" is intussen door een andere werkplek verwijderd");
}

// The first change of a field that another workstation changed after it was shown.
QString GewijzigdMelding(const QString &naam)
{
    return naam
        + QStringLiteral(" is intussen door een andere werkplek gewijzigd. De gegevens worden getoond zoals ze nu zijn "
                         "opgeslagen; voer uw wijziging opnieuw in.");
}

// A delete not made because another workstation changed the record since it was judged.
QString NietVerwijderdMelding(const QString &naam)
{
    return naam
        + QStringLiteral(" is intussen door een andere werkplek gewijzigd en is niet verwijderd. De gegevens worden getoond "
                         "zoals ze nu zijn opgeslagen.");
}

// Whether two stored values of a column are the same value; NULL is only NULL.
bool zelfdeWaarde(const KolomDef &k, const QVariant &a, const QVariant &b)
{
    // A NULL equals only a NULL. Other values compare in the column's kind, so 1 and 1.0 are the
    // same whole number. Text compares exactly, case included, although the column sorts without
    // case.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (k.soort == Kolomsoort::Reeel)
        return a.toDouble() == b.toDouble();
    if (k.isGeheel() || k.soort == Kolomsoort::Bedrag || k.soort == Kolomsoort::JaNee)
        return a.toLongLong() == b.toLongLong();
    return a.toString() == b.toString();
}

// The write lock under which a row is compared and written: its own, or none inside
// a transaction the connection runs already (a run's), whose lock serves.
std::optional<Transactie> Schrijfslot(const QSqlDatabase &db)
{
    // sqlite3_get_autocommit gives 0 while a transaction is open on the connection; the caller
    // then holds no Transactie and commits nothing itself. Resetting the optional before a message
    // lets the lock go before the box waits.
    if (sqlite3_get_autocommit(SqliteHandvat(db)) == 0)
        return std::nullopt;
    return std::optional<Transactie>(std::in_place, db);
}

} // namespace

Tabel::Tabel(TabelDef definitie, QObject *parent) : Dataset(parent), m_def(std::move(definitie))
{
    m_volgorde = m_def.volgorde;
    setKolommen(m_def.kolommen);
    // The key; without one the order the rows are numbered in (a journal line's batch
    // and line number), else the first index.
    QStringList sleutel;
    for (const IndexDef &index : m_def.indexen) {
        if (index.uniek) {
            sleutel = index.kolommen;
            // With a unique key, setFilter collects no filter columns and no column is followed
            // through renumbering.
            m_eigenSleutel = true;
            break;
        }
    }
    if (sleutel.isEmpty())
        sleutel = m_def.volgorde;
    if (sleutel.isEmpty() && !m_def.indexen.empty())
        sleutel = m_def.indexen.front().kolommen;
    for (const QString &veld : std::as_const(sleutel)) {
        if (const int c = m_def.kolomIndex(veld); c >= 0)
            m_sleutel.push_back(c);
    }
    // The renumbered column is followed only without a unique key, and only when it is part of the
    // key. Example: cursor order [Dagboek, Regelnummer] with hernummerd Regelnummer follows
    // Regelnummer. c is -1 when no column is named or it is absent, and -1 matches no key entry.
    if (const int c = m_def.hernummerd.isEmpty() ? -1 : m_def.kolomIndex(m_def.hernummerd);
        !m_eigenSleutel && std::find(m_sleutel.cbegin(), m_sleutel.cend(), c) != m_sleutel.cend())
        m_hernummerd = c;
    // A refresh that waited for an edit to end.
    connect(this, &Dataset::staatGewijzigd, this, [this] {
        if (m_vernieuwenGepland && staat() == Staat::Bladeren)
            QMetaObject::invokeMethod(this, &Tabel::geplandVernieuwen, Qt::QueuedConnection);
    });
}

bool Tabel::volgtHernummering() const
{
    // m_logAanwezig caches the answer per open: -1 unknown, 0 no log, 1 log present. open() sets
    // it back to -1.
    if (m_hernummerd < 0)
        return false;
    if (m_logAanwezig < 0)
        m_logAanwezig = RijidentiteitAanwezig(database()) ? 1 : 0;
    return m_logAanwezig == 1;
}

void Tabel::setFilter(const QString &sqlVoorwaarde, const QVariantList &parameters, Filterrol rol)
{
    m_filter = sqlVoorwaarde;
    m_filterParameters = parameters;
    // An empty filter is always for display only, whatever rol was passed.
    m_filterrol = m_filter.isEmpty() ? Filterrol::Weergave : rol;
    // The columns the condition holds to one value, "Debiteurennummer = ?" among its
    // parts joined by AND; its names come from the program's own list.
    m_filterKolommen.clear();
    // A unique key already tells records apart, so filter columns are not needed.
    if (m_eigenSleutel || m_filter.isEmpty())
        return;
    QStringList delen{QString()};
    int diepte = 0;
    // Splits at " AND " outside parentheses; a top-level " OR " gives up with no filter columns.
    // Example: "Dagboek = ? AND (Periode = 1 OR Periode = 2)" gives the parts "Dagboek = ?" and
    // "(Periode = 1 OR Periode = 2)", and only the first can match below.
    for (int i = 0; i < m_filter.size(); ++i) {
        const QChar t = m_filter[i];
        diepte += t == u'(' ? 1 : t == u')' ? -1 : 0;
        if (diepte == 0 && m_filter.mid(i, 4).compare(QLatin1String(" OR "), Qt::CaseInsensitive) == 0)
            return; // no part holds for every row
        if (diepte == 0 && m_filter.mid(i, 5).compare(QLatin1String(" AND "), Qt::CaseInsensitive) == 0) {
            delen << QString();
            // Skips the rest of " AND "; the loop's ++i passes its last character.
            i += 4;
            continue;
        }
        delen.last() += t;
    }
    // A part matches when it is one word, then = or ==, then a ?, a quoted text without quotes
    // inside, or a whole number: "Dagboek = ?", "Soort='V'", "Jaar = -1".
    static const QRegularExpression gelijk(QStringLiteral("^(\\w+)\\s*==?\\s*(\\?|'[^']*'|-?\\d+)$"));
    for (const QString &deel : std::as_const(delen)) {
        const QRegularExpressionMatch m = gelijk.match(deel.trimmed());
        const int c = m.hasMatch() ? veldIndex(m.captured(1)) : -1;
        // Left out are columns already in the key, calculated fields (indexes from
        // kolommen().size() on) and repeats.
        if (c >= 0 && c < int(kolommen().size()) && std::find(m_sleutel.cbegin(), m_sleutel.cend(), c) == m_sleutel.cend()
            && std::find(m_filterKolommen.cbegin(), m_filterKolommen.cend(), c) == m_filterKolommen.cend())
            m_filterKolommen.push_back(c);
    }
}

QString Tabel::kolomLijst(const QString &voorvoegsel) const
{
    // Quoted names in column order, each with the prefix: "t." gives t."Naam",t."Bedrag". The
    // SELECTs and the INSERT rely on this order matching the cached vectors.
    QStringList namen;
    for (const KolomDef &k : kolommen())
        namen << voorvoegsel + SqlNaam(k.naam);
    return namen.join(u',');
}

void Tabel::open()
{
    if (isOpen())
        return;
    if (!database().isOpen())
        throw EDAOError(QStringLiteral("Tabel %1: de database is niet geopend").arg(m_def.naam));
    // Only whether a row exists is read now; rows are read when they are looked at.
    QSqlQuery q(database());
    // Only EXISTS is read, so opening costs one small query. The parameters bind in order to the
    // ?s of m_filter.
    q.setForwardOnly(true);
    const QString sql = QStringLiteral("SELECT EXISTS(SELECT 1 FROM %1%2)")
                            .arg(SqlNaam(m_def.naam), m_filter.isEmpty() ? QString() : QStringLiteral(" WHERE ") + m_filter);
    if (!q.prepare(sql))
        throw SqlFout(q);
    for (int i = 0; i < m_filterParameters.size(); ++i)
        q.bindValue(i, m_filterParameters[i]);
    Uitvoeren(q);
    const bool rijen = q.next() && q.value(0).toInt() != 0;
    // All per-open state, the log cache and a pending refresh included, resets inside one model
    // reset.
    beginResetModel();
    m_rowids.clear();
    m_cache.clear();
    m_gelezenBij.clear();
    m_gelijstBij = -1;
    m_logAanwezig = -1;
    m_hernummeringGezien = false;
    m_vernieuwenGepland = false;
    m_rowidsGeladen = false;
    m_buffer.clear();
    m_nieuweRij = -1;
    setStaat(Staat::Bladeren);
    endResetModel();
    // With no rows, the empty list counts as loaded. Otherwise the rowids are read on the first
    // rijAantal.
    if (!rijen)
        m_rowidsGeladen = true;
    zetOpEersteRij(rijen);
}

void Tabel::close()
{
    if (!isOpen())
        return;
    beginResetModel();
    m_rowids.clear();
    m_cache.clear();
    m_gelezenBij.clear();
    m_gelijstBij = -1;
    m_vernieuwenGepland = false;
    m_rowidsGeladen = false;
    m_buffer.clear();
    // An edit still open is dropped, not stored.
    m_gewijzigd.clear();
    m_nieuweRij = -1;
    setStaat(Staat::Gesloten);
    endResetModel();
    zetRij(-1);
}

void Tabel::laadRowids() const
{
    // Reads at most once until something clears m_rowidsGeladen. It also keeps in m_gelijstBij the
    // log position the list was read at.
    if (m_rowidsGeladen || !isOpen())
        return;
    m_rowids = leesRowids(&m_gelijstBij);
    m_rowidsGeladen = true;
}

std::vector<qint64> Tabel::leesRowids(qint64 *positie) const
{
    // The log's position in the same statement: it is that of the rows as listed.
    const bool volgen = positie && volgtHernummering();
    QSqlQuery q(database());
    q.setForwardOnly(true);
    const QString sql = QStringLiteral("SELECT rowid%4 FROM %1%2 %3")
                            .arg(SqlNaam(m_def.naam),
                                 m_filter.isEmpty() ? QString() : QStringLiteral(" WHERE ") + m_filter,
                                 VolgordeSql(m_volgorde),
                                 volgen ? QStringLiteral(",(SELECT COALESCE(MAX(v.Volgnummer), 0) FROM VrijgegevenRijen v)") : QString());
    if (!q.prepare(sql))
        throw SqlFout(q);
    for (int i = 0; i < m_filterParameters.size(); ++i)
        q.bindValue(i, m_filterParameters[i]);
    Uitvoeren(q);
    std::vector<qint64> rowids;
    if (positie)
        *positie = -1;
    // Every row repeats the same position and the last copy is kept. With no rows the position
    // stays -1.
    while (q.next()) {
        rowids.push_back(q.value(0).toLongLong());
        if (volgen)
            *positie = q.value(1).toLongLong();
    }
    return rowids;
}

std::optional<qint64> Tabel::bekendSinds(qint64 rowid) const
{
    // A row's own read position wins over the list's; marks written after either position count
    // against the row. Gives nullopt when neither is known.
    if (const auto it = m_gelezenBij.constFind(rowid); it != m_gelezenBij.constEnd())
        return *it;
    if (m_gelijstBij >= 0)
        return m_gelijstBij;
    return std::nullopt;
}

bool Tabel::vrijgekomenSinds(qint64 rowid, qint64 positie) const
{
    QSqlQuery q(database());
    q.setForwardOnly(true);
    // The lowest Grens among this table's marks after the position; a rowid above it came free
    // since. Example: read at 7, mark 8 with Grens 38: rowid 39 gives true, rowid 30 false. With
    // no such marks MIN gives NULL, so false.
    if (!q.prepare(QStringLiteral("SELECT MIN(Grens) FROM VrijgegevenRijen WHERE Tabel = ? AND Volgnummer > ?")))
        throw SqlFout(q);
    q.bindValue(0, m_def.naam);
    q.bindValue(1, QVariant::fromValue<qlonglong>(positie));
    Uitvoeren(q);
    return q.next() && !q.value(0).isNull() && q.value(0).toLongLong() < rowid;
}

int Tabel::rijAantal() const
{
    if (!isOpen())
        return 0;
    laadRowids();
    return int(m_rowids.size());
}

void Tabel::cacheBeperken(int r) const
{
    // Above CacheMaximum, only the rows within PaginaGrootte of r and the current row stay: r =
    // 1000 keeps rows 744 to 1255. A row dropped from m_gelezenBij falls back to the list's
    // position, which is older and can only count more marks.
    if (m_cache.size() <= CacheMaximum)
        return;
    QSet<qint64> houden;
    const int n = int(m_rowids.size());
    for (int i = std::max(0, r - PaginaGrootte); i < std::min(n, r + PaginaGrootte); ++i)
        houden.insert(m_rowids[size_t(i)]);
    if (rij() >= 0 && rij() < n)
        houden.insert(m_rowids[size_t(rij())]);
    for (auto it = m_cache.begin(); it != m_cache.end();)
        it = houden.contains(it.key()) ? std::next(it) : m_cache.erase(it);
    for (auto it = m_gelezenBij.begin(); it != m_gelezenBij.end();)
        it = houden.contains(it.key()) ? std::next(it) : m_gelezenBij.erase(it);
}

void Tabel::laadPagina(int r) const
{
    cacheBeperken(r);
    const int n = int(m_rowids.size());
    // The page starts a quarter page above r: r = 1000 reads rows 936 to 1191. Rows already
    // cached, and rowid 0 (the row being inserted), are left out.
    const int van = std::max(0, r - PaginaGrootte / 4);
    const int tot = std::min(n, van + PaginaGrootte);
    QVariantList ids;
    for (int i = van; i < tot; ++i) {
        const qint64 id = m_rowids[size_t(i)];
        if (id != 0 && !m_cache.contains(id))
            ids << QVariant::fromValue<qlonglong>(id);
    }
    if (ids.isEmpty())
        return;
    const bool volgen = volgtHernummering();
    QStringList tekens;
    tekens.reserve(ids.size());
    for (int i = 0; i < ids.size(); ++i)
        tekens << (volgen ? QStringLiteral("(?,?)") : QStringLiteral("?"));
    QSqlQuery q(database());
    q.setForwardOnly(true);
    if (volgen) {
        // A row is known from when it was listed: with each row, in one statement, the
        // log's position and the lowest Grens marked since the row was listed (or last
        // found the same record). A rowid that came free since holds another record, if
        // any: the one listed is gone.
        if (!q.prepare(QStringLiteral("WITH gevraagd(rij, positie) AS (VALUES %3) SELECT t.rowid,%1,"
                                      "(SELECT COALESCE(MAX(v.Volgnummer), 0) FROM VrijgegevenRijen v),"
                                      "(SELECT MIN(v.Grens) FROM VrijgegevenRijen v WHERE v.Tabel = ? AND v.Volgnummer > g.positie) "
                                      "FROM gevraagd g JOIN %2 t ON t.rowid = g.rij")
                           .arg(kolomLijst(QStringLiteral("t.")), SqlNaam(m_def.naam), tekens.join(u','))))
            throw SqlFout(q);
        int p = 0;
        for (const QVariant &id : std::as_const(ids)) {
            q.bindValue(p++, id);
            const std::optional<qint64> sinds = bekendSinds(id.toLongLong());
            // An unknown position binds as NULL. Volgnummer > NULL holds for no mark, so such a
            // row is taken as read.
            q.bindValue(p++, sinds ? QVariant::fromValue<qlonglong>(*sinds) : QVariant(QMetaType(QMetaType::LongLong)));
        }
        // The table name's ? stands after the VALUES list in the statement text, so it binds last.
        q.bindValue(p, m_def.naam);
    } else {
        if (!q.prepare(QStringLiteral("SELECT rowid,%1 FROM %2 WHERE rowid IN (%3)").arg(kolomLijst(), SqlNaam(m_def.naam), tekens.join(u','))))
            throw SqlFout(q);
        for (int i = 0; i < ids.size(); ++i)
            q.bindValue(i, ids[i]);
    }
    Uitvoeren(q);
    const int aantalKolommen = int(kolommen().size());
    // Result columns: 0 is the rowid, 1 to n the values, n+1 the log's position and n+2 the lowest
    // Grens since.
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        if (volgen) {
            if (const QVariant grens = q.value(aantalKolommen + 2); !grens.isNull() && grens.toLongLong() < id)
                continue; // read as gone, below
            // The new read position replaces the old one, so later checks count only marks written
            // after this read.
            m_gelezenBij.insert(id, q.value(aantalKolommen + 1).toLongLong());
        }
        QVector<QVariant> waarden(aantalKolommen);
        for (int c = 0; c < aantalKolommen; ++c)
            waarden[c] = q.value(c + 1);
        m_cache.insert(id, waarden);
    }
    // A row deleted by another workstation reads as empty rather than again and again.
    for (const QVariant &id : std::as_const(ids)) {
        if (!m_cache.contains(id.toLongLong()))
            m_cache.insert(id.toLongLong(), QVector<QVariant>(aantalKolommen));
    }
}

std::optional<QVector<QVariant>> Tabel::leesRij(qint64 rowid) const
{
    // Reads one row without any identity check, for a row this program just wrote; nullopt when
    // the rowid holds no row.
    const bool volgen = volgtHernummering();
    QSqlQuery q(database());
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT %1%3 FROM %2 WHERE rowid = ?")
                       .arg(kolomLijst(), SqlNaam(m_def.naam),
                            volgen ? QStringLiteral(",(SELECT COALESCE(MAX(v.Volgnummer), 0) FROM VrijgegevenRijen v)") : QString())))
        throw SqlFout(q);
    q.bindValue(0, QVariant::fromValue<qlonglong>(rowid));
    Uitvoeren(q);
    if (!q.next())
        return std::nullopt;
    if (volgen)
        m_gelezenBij.insert(rowid, q.value(int(kolommen().size())).toLongLong());
    return KolomWaarden(q, int(kolommen().size()));
}

std::optional<QVector<QVariant>> Tabel::leesRecord(qint64 rowid, const QVector<QVariant> &toen) const
{
    // The filter is read only where it tells the records apart.
    const bool filter = m_filterrol == Filterrol::Soort;
    // The row, the log's position and the lowest Grens marked since the row was read, in
    // one statement: what the marks say is about the row read.
    const bool volgen = volgtHernummering();
    const std::optional<qint64> gelezen = volgen ? bekendSinds(rowid) : std::nullopt;
    const bool positieBekend = gelezen.has_value();
    // The log subqueries sit in the select list, before the WHERE, so their two ?s bind ahead of
    // the rowid and the filter's parameters.
    const QString log = volgen ? QStringLiteral(",(SELECT COALESCE(MAX(v.Volgnummer), 0) FROM VrijgegevenRijen v),"
                                                "(SELECT MIN(v.Grens) FROM VrijgegevenRijen v WHERE v.Tabel = ? AND v.Volgnummer > ?)")
                               : QString();
    QSqlQuery q(database());
    q.setForwardOnly(true);
    QString sql = QStringLiteral("SELECT %1%3 FROM %2 WHERE rowid = ?").arg(kolomLijst(), SqlNaam(m_def.naam), log);
    if (filter)
        sql += QStringLiteral(" AND (%1)").arg(m_filter);
    if (!q.prepare(sql))
        throw SqlFout(q);
    int p = 0;
    if (volgen) {
        q.bindValue(p++, m_def.naam);
        // Without a known position 0 is bound, but the Grens is then not consulted below.
        q.bindValue(p++, QVariant::fromValue<qlonglong>(positieBekend ? *gelezen : 0));
    }
    q.bindValue(p++, QVariant::fromValue<qlonglong>(rowid));
    if (filter) {
        for (int i = 0; i < m_filterParameters.size(); ++i)
            q.bindValue(p++, m_filterParameters[i]);
    }
    Uitvoeren(q);
    if (!q.next())
        return std::nullopt;
    const int n = int(kolommen().size());
    QVector<QVariant> waarden = KolomWaarden(q, n);
    // Key columns and the columns the filter fixes must still hold what `toen` held; the
    // renumbered column is judged apart below. A journal line whose Dagboek changed is another
    // record.
    for (const std::vector<int> *kolommen : {&m_sleutel, &m_filterKolommen}) {
        for (const int c : *kolommen) {
            if (c != m_hernummerd && !zelfdeWaarde(this->kolommen()[size_t(c)], toen.value(c), waarden[c]))
                return std::nullopt;
        }
    }
    if (m_hernummerd >= 0) {
        const bool zelfdeNummer = zelfdeWaarde(kolommen()[size_t(m_hernummerd)], toen.value(m_hernummerd), waarden[m_hernummerd]);
        if (positieBekend) {
            // Its rowid came free after it was read: another record may stand there now.
            if (const QVariant grens = q.value(n + 1); !grens.isNull() && grens.toLongLong() < rowid)
                return std::nullopt;
        } else if (!zelfdeNummer) {
            return std::nullopt; // nothing to follow it by: by its number, as any key
        }
        // The new position means that only marks written after this read count next time.
        if (volgen)
            m_gelezenBij.insert(rowid, q.value(n).toLongLong());
        if (!zelfdeNummer)
            m_hernummeringGezien = true;
    }
    return waarden;
}

QString Tabel::staatWeigert(const std::function<QString(const Tabel &)> &regel, const QVector<QVariant> &record) const
{
    if (!regel)
        return QString();
    // The rule reads `record` through m_gelezenRij while it runs. QScopedValueRollback restores
    // the previous pointer on return or exception.
    const QScopedValueRollback<const QVector<QVariant> *> lezen(m_gelezenRij, &record);
    return regel(*this);
}

QList<int> Tabel::verschillen(const QVector<QVariant> &a, const QVector<QVariant> &b) const
{
    QList<int> anders;
    for (int c = 0; c < int(kolommen().size()); ++c) {
        // value() gives a null QVariant past a vector's end, so an empty vector differs from a row
        // in each non-NULL column.
        if (!zelfdeWaarde(kolommen()[size_t(c)], a.value(c), b.value(c)))
            anders << c;
    }
    return anders;
}

QList<int> Tabel::waardenVerschillen(const QVector<QVariant> &a, const QVector<QVariant> &b) const
{
    QList<int> anders = verschillen(a, b);
    // removeAll(-1) removes nothing when no column is renumbered.
    anders.removeAll(m_hernummerd);
    return anders;
}

bool Tabel::doorGebruikerGewijzigd(int c) const
{
    // Counts only when the bit is set and the value differs from m_begin, so typing the old value
    // back leaves the field untouched.
    return m_gewijzigd.testBit(c) && !zelfdeWaarde(kolommen()[size_t(c)], m_buffer.value(c), m_begin.value(c));
}

QVector<QVariant> Tabel::rijWaarden(int r) const
{
    // Out of range, or the placeholder rowid 0 outside an edit, gives a row of NULLs.
    if (r < 0 || r >= rijAantal())
        return QVector<QVariant>(int(kolommen().size()));
    // The row in edit shows the buffer, not the stored values.
    if (isBewerkend() && r == rij())
        return m_buffer;
    const qint64 id = m_rowids[size_t(r)];
    if (id == 0)
        return QVector<QVariant>(int(kolommen().size()));
    auto it = m_cache.constFind(id);
    if (it == m_cache.constEnd()) {
        // A cache miss reads the whole page around r in one query.
        laadPagina(r);
        it = m_cache.constFind(id);
        if (it == m_cache.constEnd())
            return QVector<QVariant>(int(kolommen().size()));
    }
    return it.value();
}

std::optional<QVector<QVariant>> Tabel::gehoudenRij(int r) const
{
    // Only what is in memory: it never loads the rowid list or a page, and gives nullopt when
    // either is missing.
    if (!isOpen() || !m_rowidsGeladen || r < 0 || r >= int(m_rowids.size()))
        return std::nullopt;
    if (isBewerkend() && r == rij())
        return m_buffer;
    const auto it = m_cache.constFind(m_rowids[size_t(r)]);
    if (it == m_cache.constEnd())
        return std::nullopt;
    return it.value();
}

qint64 Tabel::rijSleutel(int r) const
{
    // The row being inserted has rowid 0 until it is posted; there is one at most.
    return r >= 0 && r < int(m_rowids.size()) ? m_rowids[size_t(r)] : -1;
}

qint64 Tabel::rowid() const
{
    // 0 means no current row, the same value the row being inserted carries.
    if (rij() < 0 || rij() >= rijAantal())
        return 0;
    return m_rowids[size_t(rij())];
}

void Tabel::ververs()
{
    if (!isOpen())
        return;
    // An edit is stored or dropped first; if storing fails, nothing is reloaded.
    if (!verlaatBewerking())
        return;
    qint64 huidig = rowid();
    const int oudeRij = rij();
    // The current row's read position is taken before m_gelezenBij is cleared below, to check its
    // rowid after the reload.
    const std::optional<qint64> huidigSinds = huidig != 0 && volgtHernummering() ? bekendSinds(huidig) : std::nullopt;
    beginResetModel();
    m_rowids.clear();
    m_cache.clear();
    m_gelezenBij.clear();
    m_hernummeringGezien = false;
    m_vernieuwenGepland = false;
    m_rowidsGeladen = false;
    laadRowids();
    endResetModel();
    // The same record, not another one that took its rowid since.
    if (huidigSinds && vrijgekomenSinds(huidig, *huidigSinds))
        huidig = 0;
    // Otherwise the same index is kept, clamped: current row 9 of 10 becomes row 4 when 5 rows
    // remain.
    int nieuw = oudeRij;
    if (huidig != 0) {
        const auto it = std::find(m_rowids.begin(), m_rowids.end(), huidig);
        if (it != m_rowids.end())
            nieuw = int(it - m_rowids.begin());
    }
    zetRij(m_rowids.empty() ? -1 : std::clamp(nieuw, 0, int(m_rowids.size()) - 1));
}

std::vector<int> Tabel::zoekRijen(const QStringList &velden, const QVariantList &waarden, Zoekopties opties)
{
    for (const QString &v : velden) {
        // A calculated field cannot go into SQL, so the base class scans the rows.
        if (veldIndex(v) >= int(kolommen().size()))
            return Dataset::zoekRijen(velden, waarden, opties); // a calculated field: scan
    }
    QStringList voorwaarden;
    QVariantList parameters;
    // The filter takes part, so only rows the table lists are found. Its parameters come first, as
    // its ?s do in the statement.
    if (!m_filter.isEmpty()) {
        voorwaarden << u'(' + m_filter + u')';
        parameters << m_filterParameters;
    }
    for (int i = 0; i < velden.size(); ++i) {
        const KolomDef &k = kolom(velden[i]);
        const QString n = SqlNaam(k.naam);
        const QVariant w = NaarOpslag(k, waarden[i]);
        // A value that stores as NULL is searched with IS NULL, since = never matches NULL.
        if (w.isNull()) {
            voorwaarden << n + QStringLiteral(" IS NULL");
            continue;
        }
        if (k.isTekst()) {
            // A case-insensitive search uses the UnicodeSortering collation, otherwise BINARY,
            // whatever collation the column has.
            const QString collate = opties.hoofdletterOngevoelig ? QLatin1String(UnicodeSortering) : QStringLiteral("BINARY");
            if (opties.deelSleutel) {
                // A partial key compares only as many leading characters as the value has: "abc"
                // finds "abcde".
                voorwaarden << QStringLiteral("substr(%1, 1, ?) = ? COLLATE %2").arg(n, collate);
                parameters << QVariant::fromValue<qlonglong>(w.toString().size()) << w;
            } else {
                voorwaarden << QStringLiteral("%1 = ? COLLATE %2").arg(n, collate);
                parameters << w;
            }
        } else {
            voorwaarden << n + QStringLiteral(" = ?");
            parameters << w;
        }
    }
    QSqlQuery q(database());
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT rowid FROM %1 WHERE %2").arg(SqlNaam(m_def.naam), voorwaarden.join(QStringLiteral(" AND ")))))
        throw SqlFout(q);
    for (int i = 0; i < parameters.size(); ++i)
        q.bindValue(i, parameters[i]);
    Uitvoeren(q);
    QSet<qint64> gevonden;
    while (q.next())
        gevonden.insert(q.value(0).toLongLong());
    if (gevonden.isEmpty())
        return {};
    // Of the rowids found, the first in the cursor order is the answer. A rowid found but missing
    // from the list, such as a row added since listing, is passed over.
    laadRowids();
    for (size_t r = 0; r < m_rowids.size(); ++r) {
        if (gevonden.contains(m_rowids[r]))
            return {int(r)};
    }
    return {};
}

bool Tabel::getyptOphalen()
{
    if (!isOpen())
        return true;
    // The flag is cleared while editors hand in their text. It is set again afterwards if it was
    // set before or a refusal came in now, so a nested call never loses an earlier refusal.
    const bool eerder = std::exchange(m_invoerGeweigerd, false);
    Q_EMIT velddataOphalen();
    const bool genomen = !m_invoerGeweigerd;
    m_invoerGeweigerd = eerder || !genomen;
    return genomen;
}

bool Tabel::verlaatBewerking()
{
    // A cell's editor may hold typing before the row is in edit: it is asked for too.
    if (!getyptOphalen())
        return false;
    if (!isBewerkend())
        return true;
    // A change worth keeping is posted; any other edit is dropped.
    if (teBewaren())
        return post();
    cancel();
    return true;
}

bool Tabel::teBewaren() const
{
    // With alleenGetyptOpslaan set, a change never made through setData is not kept.
    return isGewijzigd() && (!alleenGetyptOpslaan || m_getypt);
}

void Tabel::edit()
{
    if (!isOpen())
        throw EDAOError(QStringLiteral("Tabel %1 is niet geopend").arg(m_def.naam));
    if (isBewerkend())
        return;
    // An empty table has nothing to edit, so editing starts a new row.
    if (rijAantal() == 0) {
        insert();
        return;
    }
    // With -1 no column was typed in, so another workstation's change alone does not refuse the
    // edit.
    if (!bewerkingStarten(-1))
        throw EAbort(QStringLiteral("Bewerking geweigerd"));
}

bool Tabel::beginWijziging(const QString &veld)
{
    const int kolom = veldIndex(veld);
    // Calculated fields and unknown names cannot be changed.
    if (kolom < 0 || kolom >= int(kolommen().size()))
        throw EDAOError(QStringLiteral("Veld '%1' kan niet gewijzigd worden").arg(veld));
    if (!isOpen())
        throw EDAOError(QStringLiteral("Tabel %1 is niet geopend").arg(m_def.naam));
    if (isBewerkend())
        return true;
    if (rijAantal() == 0) {
        insert();
        return true;
    }
    // The column typed in is passed on, so a change to that very column elsewhere refuses the
    // typing.
    return bewerkingStarten(kolom);
}

bool Tabel::bewerkingStarten(int kolom)
{
    // Start from what the database holds now, not from an older page.
    const int r = rij();
    const qint64 id = rowid();
    const QVector<QVariant> getoond = rijWaarden(r);
    const QString naam = recordOmschrijving();
    // recordZoalsNu removes the row and tells the user when the record is gone.
    const std::optional<QVector<QVariant>> actueel = recordZoalsNu(r, getoond);
    if (!actueel)
        return false;
    // The cache takes the current values, so the view shows them.
    m_cache.insert(id, *actueel);
    const QList<int> anders = verschillen(getoond, *actueel);
    if (!anders.isEmpty())
        Q_EMIT andereWerkplekGezien();
    if (const QString weigering = staatWeigert(wijzigenGeweigerd, *actueel); !weigering.isEmpty()) {
        toonVerschil(r, getoond, *actueel);
        ToonMelding(weigering);
        return false;
    }
    // What the user typed was meant for a text that is no longer there: taking it
    // would mix the two. Where every value tells the row apart, any change counts.
    if (kolom >= 0 && (anders.contains(kolom) || (heleRijTelt() && !anders.isEmpty()))) {
        toonVerschil(r, getoond, *actueel);
        ToonMelding(GewijzigdMelding(naam));
        return false;
    }
    // Buffer and starting point hold the same record. m_gewijzigd starts empty, and m_getypt stays
    // false until setData.
    m_buffer = *actueel;
    m_begin = *actueel;
    m_gewijzigd = QBitArray(int(kolommen().size()));
    m_getypt = false;
    setStaat(Staat::Wijzigen);
    toonVerschil(r, getoond, *actueel);
    return true;
}

void Tabel::toonVerschil(int r, const QVector<QVariant> &oud, const QVector<QVariant> &nieuw)
{
    const int opgeslagen = int(kolommen().size());
    bool verschil = false;
    for (int c = 0; c < opgeslagen; ++c) {
        // QVariant's != compares the values, and each changed stored column is repainted on its
        // own.
        if (oud.value(c) != nieuw.value(c)) {
            verschil = true;
            Q_EMIT dataChanged(index(r, c), index(r, c));
        }
    }
    // The calculated fields may read any of them.
    if (verschil && columnCount() > opgeslagen)
        Q_EMIT dataChanged(index(r, opgeslagen), index(r, columnCount() - 1));
}

void Tabel::rijWeg(int r)
{
    // r must be a valid row. Afterwards the current row keeps the same index, or moves to the new
    // last row.
    const qint64 id = m_rowids[size_t(r)];
    beginRemoveRows(QModelIndex(), r, r);
    m_rowids.erase(m_rowids.begin() + r);
    m_cache.remove(id);
    m_gelezenBij.remove(id);
    endRemoveRows();
    zetRij(m_rowids.empty() ? -1 : std::min(r, int(m_rowids.size()) - 1));
    if (m_rowids.empty())
        zetGrenzen(true, true);
}

QString Tabel::recordOmschrijving() const
{
    // A row read only after it was gone holds nothing to name it by.
    const QVector<QVariant> waarden = huidigeRijWaarden();
    const bool gelezen = std::any_of(waarden.cbegin(), waarden.cend(), [](const QVariant &w) { return !w.isNull(); });
    if (recordNaam && gelezen) {
        const QString naam = recordNaam(*this);
        if (!naam.isEmpty())
            return naam;
    }
    return QStringLiteral("Dit record");
}

void Tabel::nieuweRij(int positie)
{
    laadRowids();
    // The current row is kept so that cancel can return to it.
    m_rijVoorInvoegen = rij();
    beginInsertRows(QModelIndex(), positie, positie);
    // rowid 0 marks the row until it is stored; opgeslagen replaces it.
    m_rowids.insert(m_rowids.begin() + positie, 0);
    m_buffer = QVector<QVariant>(int(kolommen().size()));
    for (int c = 0; c < int(kolommen().size()); ++c)
        m_buffer[c] = beginWaarde(kolommen()[size_t(c)]);
    m_gewijzigd = QBitArray(int(kolommen().size()));
    m_getypt = false;
    m_nieuweRij = positie;
    setStaat(Staat::Toevoegen);
    endInsertRows();
    zetRij(positie);
    if (bijNieuwRecord)
        bijNieuwRecord(*this);
    // Cleared after bijNieuwRecord, so values it sets through zet count as starting values, not as
    // changes.
    m_gewijzigd.fill(false);
    Q_EMIT dataChanged(index(positie, 0), index(positie, columnCount() - 1));
}

void Tabel::insert()
{
    if (!isOpen())
        throw EDAOError(QStringLiteral("Tabel %1 is niet geopend").arg(m_def.naam));
    if (!verlaatBewerking())
        return;
    // The new row goes before the current one, or at 0 when there is none; append puts it after
    // the last.
    nieuweRij(std::max(0, rij()));
}

void Tabel::append()
{
    if (!isOpen())
        throw EDAOError(QStringLiteral("Tabel %1 is niet geopend").arg(m_def.naam));
    if (!verlaatBewerking())
        return;
    nieuweRij(rijAantal());
}

void Tabel::controleerLengtes() const
{
    for (int c = 0; c < int(kolommen().size()); ++c) {
        const KolomDef &k = kolommen()[size_t(c)];
        // Mirrors the CHECK that MaakTabelSql adds, so the user reads which field is too long.
        // Other kinds and NULLs are not checked.
        if (k.soort != Kolomsoort::Tekst || k.lengte <= 0 || m_buffer[c].isNull())
            continue;
        if (m_buffer[c].toString().size() > k.lengte)
            throw EDAOError(QStringLiteral("De tekst van veld %1 is te lang: maximaal %2 tekens").arg(k.naam).arg(k.lengte));
    }
}

bool Tabel::post()
{
    // Typed text is collected first; a refused entry stops the post.
    if (!getyptOphalen())
        return false;
    if (!isBewerkend())
        return true;
    return staat() == Staat::Toevoegen ? toevoegingOpslaan() : wijzigingOpslaan();
}

// The rules of voorPost; a refusal they told (EAbort) cancels silently.
bool Tabel::regelsStaanToe()
{
    try {
        // No voorPost rule allows the post. An EAbort is a refusal the rule already told; other
        // exceptions pass on.
        return !voorPost || voorPost(*this);
    } catch (const EAbort &) {
        return false;
    }
}

bool Tabel::toevoegingOpslaan()
{
    // The rules and the length check run before the lock is taken, so no lock is held while they
    // run.
    if (!regelsStaanToe())
        return false;
    controleerLengtes();
    const int r = rij();
    // The row, what binnenOpslaan writes beside it and the row read back: one unit.
    std::optional<Transactie> slot = Schrijfslot(database());
    if (binnenOpslaan) {
        // binnenOpslaan may set fields of the buffer, so the lengths are checked again after it.
        binnenOpslaan(*this);
        controleerLengtes();
    }
    QStringList tekens;
    for (size_t c = 0; c < kolommen().size(); ++c)
        tekens << QStringLiteral("?");
    QSqlQuery q(database());
    // Every column is written, those never set holding their starting values.
    if (!q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(SqlNaam(m_def.naam), kolomLijst(), tekens.join(u','))))
        throw SqlFout(q);
    for (int c = 0; c < m_buffer.size(); ++c)
        q.bindValue(c, m_buffer[c]);
    Uitvoeren(q);
    // lastInsertId is the new rowid. The row is read back under the same lock, so the cache holds
    // it as SQLite stored it.
    const qint64 id = q.lastInsertId().toLongLong();
    const std::optional<QVector<QVariant>> terug = leesRij(id);
    // Without the row there is no commit: the slot is let go and the new row is handled as deleted
    // by another workstation.
    if (!terug) {
        slot.reset();
        bewerktRecordWeg(r);
        return false;
    }
    if (slot)
        slot->commit();
    // opgeslagen replaces the placeholder rowid and returns to browsing. naPost runs after the
    // commit, outside the lock.
    opgeslagen(r, id, *terug);
    if (m_hernummeringGezien)
        rijenLaterVernieuwen();
    if (naPost)
        naPost(*this);
    return true;
}

bool Tabel::wijzigingOpslaan()
{
    // Another workstation's change of a field the user did not touch may make the
    // rules answer otherwise: they check the record again as it then stands.
    constexpr int Pogingen = 3;
    // Each attempt checks the rules again, reads the record under the lock and sorts each column
    // that differs from m_begin. Another workstation may have changed a field the user left alone
    // (anders), or both may have changed it to different values (botsingen). The same value on
    // both sides is no conflict.
    for (int poging = 1;; ++poging) {
        if (!regelsStaanToe())
            return false;
        controleerLengtes();
        const int r = rij();
        const qint64 id = m_rowids[size_t(r)];
        // The comparison and the write under one write lock: no other workstation
        // stores between them.
        std::optional<Transactie> slot = Schrijfslot(database());
        const std::optional<QVector<QVariant>> nu = leesRecord(id, m_begin);
        if (!nu) {
            slot.reset();
            bewerktRecordWeg(r);
            return false;
        }
        if (const QString weigering = staatWeigert(wijzigenGeweigerd, *nu); !weigering.isEmpty()) {
            slot.reset();
            toonZoalsOpgeslagen(r, *nu);
            ToonMelding(weigering);
            return false;
        }
        QList<int> botsingen;
        bool anders = false;
        for (const int c : verschillen(m_begin, *nu)) {
            if (!doorGebruikerGewijzigd(c))
                anders = true;
            else if (!zelfdeWaarde(kolommen()[size_t(c)], nu->value(c), m_buffer.value(c)))
                botsingen << c;
        }
        // When nothing else changed, only the user's fields are written, under the same lock as
        // the comparison.
        if (botsingen.isEmpty() && !anders) {
            if (binnenOpslaan) {
                binnenOpslaan(*this);
                controleerLengtes();
            }
            const QVector<QVariant> waarden = schrijfWijzigingen(id, *nu);
            if (slot)
                slot->commit();
            opgeslagen(r, id, waarden);
            if (m_hernummeringGezien)
                rijenLaterVernieuwen();
            if (naPost)
                naPost(*this);
            return true;
        }
        slot.reset();
        const QString naam = recordOmschrijving();
        // Untouched fields take the stored values and m_begin becomes the stored record, so saving
        // again stores the user's input over the new state.
        neemOver(r, *nu);
        Q_EMIT andereWerkplekGezien();
        // When only untouched fields changed, the rules judge the new record again, three attempts
        // in all, unless every value tells the row apart. Example: the user changed Omschrijving
        // and another workstation Bedrag; the second attempt finds no difference and stores.
        if (botsingen.isEmpty() && !heleRijTelt() && poging < Pogingen)
            continue;
        QString melding = naam + QStringLiteral(" is intussen door een andere werkplek gewijzigd; uw wijziging is niet opgeslagen.");
        if (!botsingen.isEmpty()) {
            QStringList velden;
            for (const int c : std::as_const(botsingen)) {
                // Each conflicting field is named by its header with the value now stored, or as
                // empty.
                const QString waarde = OpslagNaarTekst(kolommen()[size_t(c)], nu->value(c));
                velden << headerData(c, Qt::Horizontal).toString() + u' '
                        + (waarde.isEmpty() ? QStringLiteral("is leeg") : u'"' + waarde + u'"');
            }
            melding += QStringLiteral(" Opgeslagen staat nu: %1. Uw invoer staat nog in het scherm: sla opnieuw op om die "
                                      "toch op te slaan.")
                           .arg(velden.join(QStringLiteral(", ")));
        } else {
            melding += QStringLiteral(" De andere velden worden getoond zoals ze nu zijn opgeslagen en uw invoer staat nog in "
                                      "het scherm: sla opnieuw op om die toch op te slaan.");
        }
        ToonMelding(melding);
        return false;
    }
}

QVector<QVariant> Tabel::schrijfWijzigingen(qint64 id, const QVector<QVariant> &nu)
{
    // Starts from the stored record and lays the user's fields over it, so the returned row is
    // what the UPDATE leaves.
    QVector<QVariant> waarden = nu;
    QStringList sets;
    QVariantList parameters;
    for (int c = 0; c < m_buffer.size(); ++c) {
        if (doorGebruikerGewijzigd(c)) {
            sets << SqlNaam(kolommen()[size_t(c)].naam) + QStringLiteral(" = ?");
            parameters << m_buffer[c];
            waarden[c] = m_buffer[c];
        }
    }
    // With no field changed by the user nothing is written, and the record stands as read.
    if (sets.isEmpty())
        return waarden;
    QSqlQuery q(database());
    if (!q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(SqlNaam(m_def.naam), sets.join(u','))))
        throw SqlFout(q);
    for (int i = 0; i < parameters.size(); ++i)
        q.bindValue(i, parameters[i]);
    q.bindValue(parameters.size(), QVariant::fromValue<qlonglong>(id));
    Uitvoeren(q);
    return waarden;
}

void Tabel::neemOver(int r, const QVector<QVariant> &nu)
{
    const QVector<QVariant> getoond = m_buffer;
    // Only fields the user did not change take the stored value and lose their bit; the user's own
    // input stays.
    for (int c = 0; c < m_buffer.size(); ++c) {
        if (!doorGebruikerGewijzigd(c)) {
            m_buffer[c] = nu.value(c);
            m_gewijzigd.clearBit(c);
        }
    }
    m_begin = nu;
    m_cache.insert(m_rowids[size_t(r)], nu);
    toonVerschil(r, getoond, m_buffer);
}

void Tabel::opgeslagen(int r, qint64 id, const QVector<QVariant> &waarden)
{
    // For an insert this replaces the placeholder rowid 0 with the new rowid.
    m_rowids[size_t(r)] = id;
    m_cache.insert(id, waarden);
    m_buffer.clear();
    m_begin.clear();
    m_gewijzigd.clear();
    m_nieuweRij = -1;
    setStaat(Staat::Bladeren);
    Q_EMIT dataChanged(index(r, 0), index(r, columnCount() - 1));
}

void Tabel::toonAlsNu(int r, qint64 id, const QVector<QVariant> &getoond, const QVector<QVariant> &nu)
{
    // When nothing differs, nothing repaints and no signal goes out.
    if (verschillen(getoond, nu).isEmpty())
        return;
    m_cache.insert(id, nu);
    toonVerschil(r, getoond, nu);
    Q_EMIT andereWerkplekGezien();
}

void Tabel::toonZoalsOpgeslagen(int r, const QVector<QVariant> &nu)
{
    // The user's edit is dropped, because the rule refused the record as it now stands.
    const QVector<QVariant> getoond = m_buffer;
    m_buffer.clear();
    m_begin.clear();
    m_gewijzigd.clear();
    m_cache.insert(m_rowids[size_t(r)], nu);
    setStaat(Staat::Bladeren);
    toonVerschil(r, getoond, nu);
    Q_EMIT andereWerkplekGezien();
}

void Tabel::bewerktRecordWeg(int r)
{
    // The update found nothing to write, or a row that is another record now.
    const QString naam = recordOmschrijving();
    m_buffer.clear();
    m_begin.clear();
    m_gewijzigd.clear();
    m_nieuweRij = -1;
    setStaat(Staat::Bladeren);
    rijWeg(r);
    Q_EMIT andereWerkplekGezien();
    ToonMelding(VerwijderdMelding(naam) + QStringLiteral("; uw wijziging is niet opgeslagen."));
}

void Tabel::cancel()
{
    if (staat() == Staat::Toevoegen) {
        // A new row's placeholder leaves the list; nothing was stored for it.
        const int r = m_nieuweRij;
        beginRemoveRows(QModelIndex(), r, r);
        m_rowids.erase(m_rowids.begin() + r);
        m_buffer.clear();
        m_gewijzigd.clear();
        m_nieuweRij = -1;
        setStaat(Staat::Bladeren);
        endRemoveRows();
        // The insert moved the former current row down; it is back at its old place.
        zetRij(m_rowids.empty() ? -1 : std::clamp(m_rijVoorInvoegen, 0, int(m_rowids.size()) - 1));
        zetGrenzen(m_rowids.empty(), m_rowids.empty());
    } else if (staat() == Staat::Wijzigen) {
        // An edit drops its buffer, and the row repaints from the cache. When browsing, cancel
        // does nothing.
        m_buffer.clear();
        m_begin.clear();
        m_gewijzigd.clear();
        setStaat(Staat::Bladeren);
        const int r = rij();
        Q_EMIT dataChanged(index(r, 0), index(r, columnCount() - 1));
    }
}

std::optional<QVector<QVariant>> Tabel::teVerwijderen(int r, qint64 id, const QVector<QVariant> &getoond,
                                                       std::optional<Transactie> *slot)
{
    // Gives the record as it now stands when the delete may go on. When the record is gone or
    // refused, it tells the user and gives nullopt. The name is read before the row may go.
    const QString naam = recordOmschrijving();
    const std::optional<QVector<QVariant>> nu = leesRecord(id, getoond);
    QString weigering;
    if (!nu)
        weigering = VerwijderdMelding(naam) + u'.';
    else
        weigering = staatWeigert(verwijderenGeweigerd, *nu);
    // A delete, like a store, is meant for the record as it was shown: changed since,
    // it is shown as it now stands and the user deletes it again if meant. A new number
    // the program gave it is no change.
    if (nu && weigering.isEmpty() && !waardenVerschillen(getoond, *nu).isEmpty())
        weigering = NietVerwijderdMelding(naam);
    // What the rules are about to judge, or a refusal, shows as it stands; a box waits
    // until the lock is let go.
    if (!weigering.isEmpty() && slot)
        slot->reset();
    // A gone record leaves the list. Without a lock, or on a refusal, the row shows as it now
    // stands. Under the lock with no refusal nothing is repainted, so the view stays as the rules
    // saw it.
    if (!nu) {
        rijWeg(r);
        Q_EMIT andereWerkplekGezien();
    } else if (!slot || !weigering.isEmpty()) {
        toonAlsNu(r, id, getoond, *nu);
    }
    if (!weigering.isEmpty()) {
        ToonMelding(weigering);
        return std::nullopt;
    }
    return nu;
}

bool Tabel::opslaanAlsGewijzigd()
{
    // Typed text is collected, a change worth keeping is posted and any other edit is dropped.
    if (!getyptOphalen())
        return false;
    if (!isBewerkend())
        return true;
    if (!teBewaren()) {
        cancel();
        return true;
    }
    return post();
}

bool Tabel::huidigRecordVerversen(std::optional<Transactie> *slot)
{
    // Only when browsing on a stored row; the placeholder rowid 0 has nothing to read.
    if (!isOpen() || isBewerkend() || rij() < 0 || rowid() == 0)
        return false;
    const int r = rij();
    const QVector<QVariant> getoond = rijWaarden(r);
    // The slot lets recordZoalsNu release the lock before telling of a gone record.
    const std::optional<QVector<QVariant>> nu = recordZoalsNu(r, getoond, slot);
    if (!nu)
        return false;
    toonAlsNu(r, rowid(), getoond, *nu);
    return true;
}

std::optional<QVector<QVariant>> Tabel::recordZoalsNu(int r, const QVector<QVariant> &getoond, std::optional<Transactie> *slot)
{
    // The name is taken before reading, since a gone record's row is removed.
    const QString naam = recordOmschrijving();
    std::optional<QVector<QVariant>> nu = leesRecord(m_rowids[size_t(r)], getoond);
    if (!nu) {
        if (slot)
            slot->reset();
        rijWeg(r);
        Q_EMIT andereWerkplekGezien();
        ToonMelding(VerwijderdMelding(naam) + u'.');
    }
    return nu;
}

void Tabel::rijenLaterVernieuwen()
{
    // Repeated calls while a refresh waits queue nothing more.
    m_hernummeringGezien = false;
    if (m_vernieuwenGepland)
        return;
    m_vernieuwenGepland = true;
    QMetaObject::invokeMethod(this, &Tabel::geplandVernieuwen, Qt::QueuedConnection);
}

void Tabel::geplandVernieuwen()
{
    if (!m_vernieuwenGepland || !isOpen())
        return;
    // An edit in progress defers the refresh; the handler set in the constructor runs it once
    // browsing resumes.
    if (isBewerkend())
        return; // again when the edit ends
    const auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (RunBezig() || !VerbindingVrij(verbinding()) || (app && QGuiApplication::modalWindow())) {
        // A run, a busy connection or an open modal window postpones it by TussenpoosMs, and it
        // tries again then.
        QTimer::singleShot(TussenpoosMs, this, &Tabel::geplandVernieuwen);
        return;
    }
    // Cleared before refreshing, so a request made during the refresh schedules anew.
    m_vernieuwenGepland = false;
    rijenVernieuwen();
}

void Tabel::rijenVernieuwen()
{
    // Needs a loaded list; during an edit the rows stay as they are.
    if (!isOpen() || isBewerkend() || !m_rowidsGeladen)
        return;
    qint64 huidig = rowid();
    const std::optional<qint64> huidigSinds = huidig != 0 && volgtHernummering() ? bekendSinds(huidig) : std::nullopt;
    qint64 positie = -1;
    const std::vector<qint64> nu = leesRowids(&positie);
    // The current rowid is followed only if it has not come free since it was read.
    if (huidigSinds && vrijgekomenSinds(huidig, *huidigSinds))
        huidig = 0;
    // The rows another workstation deleted go, those it added come in at their place;
    // only when the order of the rows that stay changed (a sort) is everything shown anew.
    const QSet<qint64> blijft(nu.cbegin(), nu.cend());
    // Walking backwards keeps the indexes of rows not yet visited valid as rows are removed.
    for (int r = int(m_rowids.size()) - 1; r >= 0; --r) {
        const qint64 id = m_rowids[size_t(r)];
        if (blijft.contains(id))
            continue;
        beginRemoveRows(QModelIndex(), r, r);
        m_rowids.erase(m_rowids.begin() + r);
        endRemoveRows();
    }
    const QSet<qint64> had(m_rowids.cbegin(), m_rowids.cend());
    std::vector<qint64> gebleven;
    std::copy_if(nu.cbegin(), nu.cend(), std::back_inserter(gebleven), [&had](qint64 id) { return had.contains(id); });
    // When the rows that stayed still come in the same order, new rows are inserted where they
    // belong; otherwise the model resets. Example: [5,7,9] listed, [5,8,9] now: 7 goes, [5,9]
    // keeps its order and 8 comes in at index 1. With [9,5] now, the model resets.
    if (gebleven != m_rowids) {
        beginResetModel();
        m_rowids = nu;
        m_cache.clear();
        m_gelezenBij.clear();
        m_gelijstBij = positie;
        endResetModel();
    } else {
        // Walking the new list and inserting where it differs ends with m_rowids equal to nu,
        // because the kept rows already stand in nu's order.
        for (size_t i = 0; i < nu.size(); ++i) {
            if (i < m_rowids.size() && m_rowids[i] == nu[i])
                continue;
            beginInsertRows(QModelIndex(), int(i), int(i));
            m_rowids.insert(m_rowids.begin() + qsizetype(i), nu[i]);
            endInsertRows();
        }
        // The numbers as they now stand are read again as the rows are looked at.
        m_cache.clear();
        m_gelezenBij.clear();
        // The list's position becomes the known position of every row, since m_gelezenBij was just
        // cleared.
        m_gelijstBij = positie;
        if (!m_rowids.empty())
            Q_EMIT dataChanged(index(0, 0), index(int(m_rowids.size()) - 1, columnCount() - 1));
    }
    const auto it = std::find(m_rowids.cbegin(), m_rowids.cend(), huidig);
    if (m_rowids.empty()) {
        zetRij(-1);
        zetGrenzen(true, true);
    } else {
        // The current rowid is followed to its new place; otherwise the old index is kept within
        // the new bounds.
        zetRij(it != m_rowids.cend() ? int(it - m_rowids.cbegin()) : std::clamp(rij(), 0, int(m_rowids.size()) - 1));
    }
}

bool Tabel::verwijder()
{
    // Gives true when the row is deleted, or was found gone and removed; false on a refusal.
    if (!isOpen())
        throw EDAOError(QStringLiteral("Tabel %1 is niet geopend").arg(m_def.naam));
    if (staat() == Staat::Toevoegen) {
        cancel();
        return true;
    }
    // A pending edit is dropped, not stored, before a delete.
    if (staat() == Staat::Wijzigen)
        cancel();
    if (rijAantal() == 0 || rij() < 0)
        return false;
    const int aantal = rijAantal();
    // The rules judge the record as it now stands, not as the view last showed it.
    if (!teVerwijderen(rij(), rowid(), rijWaarden(rij()), nullptr))
        return rijAantal() < aantal;
    constexpr int Pogingen = 3;
    for (int poging = 1;; ++poging) {
        try {
            // voorVerwijderen runs without the lock and may refuse; an EAbort counts as a refusal.
            if (voorVerwijderen && !voorVerwijderen(*this))
                return false;
        } catch (const EAbort &) {
            return false;
        }
        const int r = rij();
        const qint64 id = m_rowids[size_t(r)];
        const QVector<QVariant> beoordeeld = rijWaarden(r);
        // Under the write lock the record is read once more: only the record the rules
        // judged is deleted, never another one that took its rowid.
        std::optional<Transactie> slot = Schrijfslot(database());
        const std::optional<QVector<QVariant>> nu = teVerwijderen(r, id, beoordeeld, &slot);
        if (!nu)
            return rijAantal() < aantal;
        // verschillen counts the renumbered column too, unlike the check in teVerwijderen. A
        // record renumbered since the rules judged it goes back to them, three attempts in all.
        if (voorVerwijderen && !verschillen(beoordeeld, *nu).isEmpty()) {
            // Renumbered since the rules judged it: they judge it again under its number now.
            slot.reset();
            toonAlsNu(r, id, beoordeeld, *nu);
            if (poging < Pogingen)
                continue;
            ToonMelding(NietVerwijderdMelding(recordOmschrijving()));
            return false;
        }
        QSqlQuery q(database());
        if (!q.prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(SqlNaam(m_def.naam))))
            throw SqlFout(q);
        q.bindValue(0, QVariant::fromValue<qlonglong>(id));
        Uitvoeren(q);
        // A DELETE that removed no row is told below as deleted by another workstation, and
        // binnenVerwijderen is then not run.
        const bool verwijderd = q.numRowsAffected() > 0;
        // binnenVerwijderen runs inside the lock and reads the deleted record through
        // m_gelezenRij. naVerwijderen reads it the same way after the commit.
        if (verwijderd && binnenVerwijderen) {
            const QScopedValueRollback<const QVector<QVariant> *> lezen(m_gelezenRij, &*nu);
            binnenVerwijderen(*this);
        }
        if (slot)
            slot->commit();
        // Named before rijWeg removes the row.
        const QString naam = recordOmschrijving();
        rijWeg(r);
        if (m_hernummeringGezien)
            rijenLaterVernieuwen();
        if (!verwijderd) {
            // A delete that deleted nothing is never told as done.
            Q_EMIT andereWerkplekGezien();
            ToonMelding(VerwijderdMelding(naam) + u'.');
            return true;
        }
        if (naVerwijderen) {
            const QScopedValueRollback<const QVector<QVariant> *> lezen(m_gelezenRij, &*nu);
            naVerwijderen(*this);
        }
        return true;
    }
}

void Tabel::zet(const QString &veld, const QVariant &waarde)
{
    const int c = veldIndex(veld);
    if (c < 0)
        throw EDAOError(QStringLiteral("Veld '%1' niet gevonden").arg(veld));
    // Calculated fields, from kolommen().size() on, have no column to store.
    if (c >= int(kolommen().size()))
        throw EDAOError(QStringLiteral("Veld '%1' kan niet gewijzigd worden").arg(veld));
    if (!isBewerkend())
        throw EDBEditError(QStringLiteral("Tabel %1 is niet in bewerk- of invoegmodus").arg(m_def.naam));
    // Kept in stored form, so the buffer compares with m_begin by kind.
    m_buffer[c] = NaarOpslag(kolommen()[size_t(c)], waarde);
    m_gewijzigd.setBit(c);
    const int r = rij();
    Q_EMIT dataChanged(index(r, c), index(r, c));
}

bool Tabel::zetTekst(const QString &veld, const QString &tekst)
{
    const KolomDef &k = kolom(veld);
    // Text that does not convert stores NULL and gives false, where setData refuses with an
    // exception instead.
    const std::optional<QVariant> omgezet = TekstNaarOpslag(k, tekst);
    zet(veld, omgezet.value_or(QVariant()));
    return omgezet.has_value();
}

Qt::ItemFlags Tabel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // A cell is shown editable only where typing is taken: a view's typing starts the
    // edit (autoEdit), or the row is in edit already.
    if (index.column() < int(kolommen().size()) && (autoEdit || (isBewerkend() && index.row() == rij()))) {
        f |= Qt::ItemIsEditable;
        // A yes/no cell also gets a check box.
        if (kolommen()[size_t(index.column())].soort == Kolomsoort::JaNee)
            f |= Qt::ItemIsUserCheckable;
    }
    return f;
}

namespace {

// Whether a value a view hands back converts to what the column holds now; an
// empty text and a null count as the same.
bool zelfdeAlsOpgeslagen(const KolomDef &k, const QVariant &opgeslagen, const QVariant &waarde, int role)
{
    // A view handing back "12,00" for a stored 12 converts to 12 and counts as unchanged. Text
    // that does not convert counts as a change, so setData goes on and refuses it.
    QVariant nieuw;
    if (role == Qt::CheckStateRole) {
        nieuw = NaarOpslag(k, waarde.toInt() == Qt::Checked);
    } else if (waarde.typeId() == QMetaType::QString && !k.isTekst()) {
        const std::optional<QVariant> omgezet = TekstNaarOpslag(k, waarde.toString());
        if (!omgezet)
            return false;
        nieuw = NaarOpslag(k, *omgezet);
    } else {
        nieuw = NaarOpslag(k, waarde);
    }
    // An empty string and NULL both count as empty.
    const auto leeg = [](const QVariant &v) { return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()); };
    if (leeg(nieuw) || leeg(opgeslagen))
        return leeg(nieuw) && leeg(opgeslagen);
    return nieuw == opgeslagen;
}

} // namespace

bool Tabel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() >= int(kolommen().size()))
        return false;
    // Only edits and check-box changes are taken.
    if (role != Qt::EditRole && role != Qt::CheckStateRole)
        return false;
    // The model first moves to the row; when gaNaar refuses, nothing is set.
    if (index.row() != rij() && !gaNaar(index.row()))
        return false;
    const KolomDef &k = kolommen()[size_t(index.column())];
    if (!isBewerkend()) {
        if (!autoEdit)
            return false;
        // A bound edit that is left without a change writes back what it shows;
        // that starts no edit (only typing does).
        if (zelfdeAlsOpgeslagen(k, rijWaarden(rij()).value(index.column()), value, role))
            return true;
        if (!beginWijziging(k.naam))
            return false;
    }
    if (role == Qt::CheckStateRole) {
        // A check box stores yes when checked, no otherwise.
        zet(k.naam, value.toInt() == Qt::Checked);
    } else if (value.typeId() == QMetaType::QString && !k.isTekst()) {
        // Typed text that is no value of the column is refused, told and kept where it
        // was typed; never stored as empty.
        const std::optional<QVariant> omgezet = TekstNaarOpslag(k, value.toString());
        if (!omgezet)
            throw EDBEditError(OmzettingGeweigerd(k, value.toString().trimmed()));
        zet(k.naam, *omgezet);
    } else {
        zet(k.naam, value);
    }
    // m_getypt is set only here; teBewaren reads it when alleenGetyptOpslaan is set.
    m_getypt = true;
    return true;
}
