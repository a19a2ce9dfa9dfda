/*
 * Implements the cursor and the item-model side of Dataset over rows that a subclass supplies
 * through rijAantal, rijWaarden, gehoudenRij and rijSleutel. Cursor moves first call
 * verlaatBewerking, then set m_rij, m_bof and m_eof through zetRij. Field readers resolve a name
 * with veldIndex, where calculated columns are numbered after the stored ones. They then read
 * huidigeRijWaarden, which a calculation redirects through m_berekenRij. Model calls pass through
 * leesUitgesteld and voorWeergave: when the connection may not be used or a read would have to
 * wait, views get the remembered row count, held rows and cached calculated cells, and a later
 * redraw is scheduled.
 */
#include "platform/db/Dataset.h"

#include "platform/db/Fouten.h"
#include "platform/db/ModelRollen.h"
#include "platform/db/Verbinding.h"
#include "platform/lus/BerichtenDoorlaten.h"

#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {

// So many shown calculated cells are kept; past that the keeping starts over.
constexpr int GetoondMaximum = 4096;

} // namespace

Dataset::Dataset(QObject *parent) : QAbstractTableModel(parent)
{
    // Cached calculated cells are keyed by row key and column number, and a reset can change both.
    // So every reset, including the one in voegBerekendVeldToe, empties the cache.
    connect(this, &QAbstractItemModel::modelReset, this, [this] { m_getoondBerekend.clear(); });
}

Dataset::~Dataset() = default;

QSqlDatabase Dataset::database() const
{
    // false looks up the named connection without opening it.
    return QSqlDatabase::database(m_verbinding, false);
}

void Dataset::setKolommen(std::vector<KolomDef> kolommen)
{
    m_kolommen = std::move(kolommen);
}

void Dataset::setStaat(Staat staat)
{
    if (m_staat == staat)
        return;
    m_staat = staat;
    Q_EMIT staatGewijzigd();
}

void Dataset::zetRij(int rij)
{
    // Example: asking for row 10 with 5 rows lands on row 4. With no rows the cursor is -1 and
    // both bof and eof are set. The signal fires only when the row number really changed.
    const int n = rijAantal();
    const int oud = m_rij;
    if (n == 0) {
        m_rij = -1;
        m_bof = m_eof = true;
    } else {
        m_rij = std::clamp(rij, 0, n - 1);
        m_bof = m_eof = false;
    }
    if (oud != m_rij)
        Q_EMIT huidigeRijGewijzigd(m_rij);
}

// Unlike zetRij it never calls rijAantal, so a subclass can place the cursor before it knows the
// row count. bof is always set; eof is set only when there are no rows.
void Dataset::zetOpEersteRij(bool heeftRijen)
{
    const int oud = m_rij;
    m_rij = heeftRijen ? 0 : -1;
    m_bof = true;
    m_eof = !heeftRijen;
    if (oud != m_rij)
        Q_EMIT huidigeRijGewijzigd(m_rij);
}

bool Dataset::isLeeg()
{
    return rijAantal() == 0;
}

void Dataset::first()
{
    if (!isOpen() || !verlaatBewerking())
        return;
    // zetRij clears bof, so it is set again here; eof stays set only on an empty dataset.
    zetRij(0);
    m_bof = true;
    m_eof = rijAantal() == 0;
}

void Dataset::last()
{
    if (!isOpen() || !verlaatBewerking())
        return;
    // Every row is loaded first so that rijAantal is the final count and the cursor lands on the
    // true last row.
    alleRijenLaden();
    zetRij(rijAantal() - 1);
    m_eof = true;
    m_bof = rijAantal() == 0;
}

void Dataset::next()
{
    if (!isOpen() || !verlaatBewerking())
        return;
    if (m_rij + 1 < rijAantal()) {
        zetRij(m_rij + 1);
    } else {
        // Past the last row the cursor stays where it is and only eof is raised.
        m_eof = true;
        m_bof = false;
    }
}

void Dataset::prior()
{
    if (!isOpen() || !verlaatBewerking())
        return;
    if (m_rij > 0) {
        zetRij(m_rij - 1);
    } else {
        // Before the first row the cursor stays put and bof is raised.
        m_bof = true;
        m_eof = rijAantal() == 0;
    }
}

bool Dataset::gaNaar(int rij)
{
    if (!isOpen() || rij < 0 || rij >= rijAantal())
        return false;
    // Staying on the current row outside an edit needs no verlaatBewerking; it only clears both
    // bounds.
    if (rij == m_rij && !isBewerkend()) {
        m_bof = m_eof = false;
        return true;
    }
    if (!verlaatBewerking())
        return false;
    // verlaatBewerking can change the row count, so the bound is checked again before moving.
    if (rij >= rijAantal())
        return false;
    zetRij(rij);
    return true;
}

int Dataset::aantal()
{
    if (!isOpen())
        return 0;
    alleRijenLaden();
    return rijAantal();
}

bool Dataset::locate(const QString &veld, const QVariant &waarde, Zoekopties opties)
{
    return locate(QStringList{veld}, QVariantList{waarde}, opties);
}

bool Dataset::locate(const QStringList &velden, const QVariantList &waarden, Zoekopties opties)
{
    if (!isOpen() || velden.size() != waarden.size() || velden.isEmpty())
        return false;
    for (const QString &v : velden)
        (void)kolom(v); // unknown fields throw before anything moves
    if (!verlaatBewerking())
        return false;
    const std::vector<int> gevonden = zoekRijen(velden, waarden, opties);
    if (gevonden.empty())
        return false;
    zetRij(gevonden.front());
    return true;
}

bool Dataset::waardeKlopt(const KolomDef &k, const QVariant &opgeslagen, const QVariant &gezocht, Zoekopties opties) const
{
    // The sought value is first brought into the column's stored form. A null there matches only a
    // null field, and a null field matches nothing else.
    const QVariant doel = NaarOpslag(k, gezocht);
    if (doel.isNull())
        return opgeslagen.isNull();
    if (opgeslagen.isNull())
        return false;
    if (k.isTekst()) {
        const QString a = opgeslagen.toString();
        const QString b = doel.toString();
        const Qt::CaseSensitivity cs = opties.hoofdletterOngevoelig ? Qt::CaseInsensitive : Qt::CaseSensitive;
        // deelSleutel matches a prefix, so searching "Ban" finds "Bank". Columns that are not text
        // ignore both options.
        return opties.deelSleutel ? a.startsWith(b, cs) : a.compare(b, cs) == 0;
    }
    // Reals compare exactly as doubles, dates by their stored text, and every other kind as a
    // 64-bit integer.
    if (k.soort == Kolomsoort::Reeel)
        return opgeslagen.toDouble() == doel.toDouble();
    if (k.soort == Kolomsoort::Datum || k.soort == Kolomsoort::DatumTijd)
        return opgeslagen.toString() == doel.toString();
    return opgeslagen.toLongLong() == doel.toLongLong();
}

std::vector<int> Dataset::zoekRijen(const QStringList &velden, const QVariantList &waarden, Zoekopties opties)
{
    // All rows are loaded, then scanned from row 0. The scan stops at the first match, so the
    // vector holds at most that one row.
    alleRijenLaden();
    std::vector<int> kolomNummers;
    for (const QString &v : velden)
        kolomNummers.push_back(veldIndex(v));
    std::vector<int> gevonden;
    const int n = rijAantal();
    for (int r = 0; r < n; ++r) {
        bool alles = true;
        for (size_t i = 0; i < kolomNummers.size() && alles; ++i) {
            const int c = kolomNummers[i];
            alles = waardeKlopt(kolom(c), celWaarde(r, c), waarden[int(i)], opties);
        }
        if (alles) {
            gevonden.push_back(r);
            break;
        }
    }
    return gevonden;
}

int Dataset::veldIndex(const QString &veld) const
{
    // Stored columns are searched before calculated ones, so a name present in both resolves to
    // the stored column. With 5 stored columns, the second calculated field gets index 6.
    for (size_t i = 0; i < m_kolommen.size(); ++i) {
        if (m_kolommen[i].naam.compare(veld, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    for (size_t i = 0; i < m_berekend.size(); ++i) {
        if (m_berekend[i].first.naam.compare(veld, Qt::CaseInsensitive) == 0)
            return int(m_kolommen.size() + i);
    }
    return -1;
}

const KolomDef &Dataset::kolom(int index) const
{
    if (index >= 0 && size_t(index) < m_kolommen.size())
        return m_kolommen[size_t(index)];
    // A negative index wraps to a huge size_t here; the index >= 0 tests reject it, so it falls
    // through to the throw.
    const size_t b = size_t(index) - m_kolommen.size();
    if (index >= 0 && b < m_berekend.size())
        return m_berekend[b].first;
    throw EDAOError(QStringLiteral("Veldnummer %1 bestaat niet").arg(index));
}

const KolomDef &Dataset::kolom(const QString &veld) const
{
    const int i = veldIndex(veld);
    if (i < 0)
        throw EDAOError(QStringLiteral("Veld '%1' niet gevonden").arg(veld));
    return kolom(i);
}

void Dataset::voegBerekendVeldToe(const KolomDef &kolom, Berekening berekening)
{
    beginResetModel();
    m_berekend.emplace_back(kolom, std::move(berekening));
    endResetModel();
}

void Dataset::setKolomTitel(const QString &veld, const QString &titel)
{
    // Titles are keyed by the lower-cased name, matching the lookup in headerData. A title for a
    // field not yet known is still kept; only the header signal is skipped.
    m_titels.insert(veld.toLower(), titel);
    const int i = veldIndex(veld);
    if (i >= 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, i, i);
}

QVector<QVariant> Dataset::huidigeRijWaarden() const
{
    // A row set in m_gelezenRij comes first, then a row under calculation, then the cursor row. An
    // out-of-range row gives an empty vector, so a field read from it is null.
    if (m_gelezenRij)
        return *m_gelezenRij;
    const int r = m_berekenRij >= 0 ? m_berekenRij : m_rij;
    if (r < 0 || r >= rijAantal())
        return {};
    return rijWaarden(r);
}

QVariant Dataset::berekendeWaarde(int berekendIndex) const
{
    // The calculation receives the dataset itself and reads fields through waarde, so it sees
    // whatever row huidigeRijWaarden picks.
    return m_berekend[size_t(berekendIndex)].second(*this);
}

QVariant Dataset::celWaarde(int r, int c) const
{
    if (c < int(m_kolommen.size()))
        return rijWaarden(r).value(c);
    // m_berekenRij points at r for the calculation and is restored afterwards, on an exception
    // too. Nested calculations and later reads thus return to the row they had.
    const int vorige = m_berekenRij;
    m_berekenRij = r;
    QVariant w;
    try {
        w = berekendeWaarde(c - int(m_kolommen.size()));
    } catch (...) {
        m_berekenRij = vorige;
        throw;
    }
    m_berekenRij = vorige;
    return w;
}

QVariant Dataset::waarde(const QString &veld) const
{
    const int i = veldIndex(veld);
    if (i < 0)
        throw EDAOError(QStringLiteral("Veld '%1' niet gevonden").arg(veld));
    // A calculated field read here is computed for the current row, or for the row already under
    // calculation.
    if (i >= int(m_kolommen.size()))
        return berekendeWaarde(i - int(m_kolommen.size()));
    return huidigeRijWaarden().value(i);
}

bool Dataset::isNull(const QString &veld) const
{
    return waarde(veld).isNull();
}

QString Dataset::tekst(const QString &veld) const
{
    return OpslagNaarBewerkTekst(kolom(veld), waarde(veld));
}

qint64 Dataset::geheel(const QString &veld) const
{
    const QVariant w = waarde(veld);
    // Doubles round to the nearest integer with halves away from zero: 2.5 gives 3 and -2.5 gives
    // -3.
    if (w.typeId() == QMetaType::Double)
        return qint64(std::llround(w.toDouble()));
    return w.toLongLong();
}

Currency Dataset::bedrag(const QString &veld) const
{
    const KolomDef &k = kolom(veld);
    const QVariant w = waarde(veld);
    // Amount columns hold raw ten-thousandths and reals hold unit amounts. Integer and yes/no
    // columns count whole units, so 3 becomes raw 30000.
    if (k.soort == Kolomsoort::Bedrag)
        return Currency::fromVariant(w);
    if (w.isNull())
        return Currency();
    if (k.soort == Kolomsoort::Reeel)
        return Currency::fromDouble(w.toDouble());
    if (k.isGeheel() || k.soort == Kolomsoort::JaNee)
        return Currency::fromUnits(w.toLongLong());
    return Currency::fromVariant(w);
}

double Dataset::reeel(const QString &veld) const
{
    const KolomDef &k = kolom(veld);
    const QVariant w = waarde(veld);
    // An amount column is turned into units: raw 123400 reads as 12.34.
    if (k.soort == Kolomsoort::Bedrag)
        return Currency::fromVariant(w).toDouble();
    return w.toDouble();
}

QDate Dataset::datum(const QString &veld) const
{
    return DatumUitOpslag(waarde(veld));
}

QDateTime Dataset::datumTijd(const QString &veld) const
{
    return DatumTijdUitOpslag(waarde(veld));
}

bool Dataset::jaNee(const QString &veld) const
{
    return waarde(veld).toLongLong() != 0;
}

int Dataset::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !isOpen())
        return 0;
    // While reads are deferred, the last shown count is kept so rows do not vanish from views. If
    // the count cannot be read without waiting, the old count also stays.
    if (leesUitgesteld())
        return m_getoondAantal;
    if (const std::optional<int> n = voorWeergave([this] { return rijAantal(); }))
        m_getoondAantal = *n;
    return m_getoondAantal;
}

template <typename Lezen>
auto Dataset::voorWeergave(Lezen lezen) const -> std::optional<decltype(lezen())>
{
    // Also outside a wait: a paint that waited would end, after a refused wait, in a
    // failure thrown through the view's painting, told a second time.
    const ZonderWachten zonder;
    // An EDAOError is rethrown unless the ZonderWachten guard reports overgeslagen(); only then is
    // it swallowed and a redraw scheduled.
    try {
        return lezen();
    } catch (const EDAOError &) {
        if (!zonder.overgeslagen())
            throw;
    }
    // The flag keeps at most one redraw pending, however many cells fail.
    if (!m_opnieuwTekenen) {
        m_opnieuwTekenen = true;
        QTimer::singleShot(TussenpoosMs, const_cast<Dataset *>(this), &Dataset::opnieuwTekenen);
    }
    return std::nullopt;
}

bool Dataset::leesUitgesteld() const
{
    // A view painted during a wait inside a statement would re-enter the connection.
    if (VerbindingVrij(m_verbinding))
        return false;
    // The redraw is queued, so it runs later from the event loop, not inside this call.
    if (!m_opnieuwTekenen) {
        m_opnieuwTekenen = true;
        QMetaObject::invokeMethod(const_cast<Dataset *>(this), &Dataset::opnieuwTekenen, Qt::QueuedConnection);
    }
    return true;
}

void Dataset::opnieuwTekenen()
{
    // The flag is cleared first so a new deferral can schedule another redraw. While the
    // connection is still busy, leesUitgesteld queues one and the layout signals are skipped.
    m_opnieuwTekenen = false;
    if (leesUitgesteld())
        return;
    // A layout change, not a reset, makes views ask rowCount and data again while the cached
    // calculated cells survive.
    Q_EMIT layoutAboutToBeChanged();
    Q_EMIT layoutChanged();
}

int Dataset::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return veldAantal();
}

QVariant Dataset::data(const QModelIndex &index, int role) const
{
    // When deferred, only held data is used. Otherwise the cell is read, and a read given up to
    // avoid waiting falls back to held data.
    if (leesUitgesteld())
        return celData(index, role, false);
    if (const std::optional<QVariant> gelezen = voorWeergave([&] { return celData(index, role, true); }))
        return *gelezen;
    return celData(index, role, false);
}

std::optional<QVariant> Dataset::getoondeWaarde(int r, int c, bool lezen) const
{
    const bool berekend = c >= int(m_kolommen.size());
    if (lezen) {
        QVariant w = celWaarde(r, c);
        if (berekend) {
            // Once the cache reaches GetoondMaximum entries it is emptied whole rather than
            // evicting single entries.
            if (m_getoondBerekend.size() >= GetoondMaximum)
                m_getoondBerekend.clear();
            m_getoondBerekend.insert({rijSleutel(r), c}, w);
        }
        return w;
    }
    // Without reading, rows beyond the count last shown have nothing held. Stored cells come from
    // gehoudenRij; calculated ones come only from the cache. That cache is keyed by rijSleutel, so
    // entries follow their row when the rows around it change.
    if (r >= m_getoondAantal)
        return std::nullopt;
    if (berekend) {
        const auto it = m_getoondBerekend.constFind({rijSleutel(r), c});
        if (it == m_getoondBerekend.constEnd())
            return std::nullopt;
        return it.value();
    }
    const std::optional<QVector<QVariant>> rij = gehoudenRij(r);
    if (!rij)
        return std::nullopt;
    return rij->value(c);
}

QVariant Dataset::celData(const QModelIndex &index, int role, bool lezen) const
{
    // The row is checked against rijAantal only when reading; the held path checks m_getoondAantal
    // in getoondeWaarde instead.
    if (!index.isValid() || index.column() >= veldAantal() || (lezen && index.row() >= rijAantal()))
        return QVariant();
    const KolomDef &k = kolom(index.column());
    const auto waarde = [&]() -> std::optional<QVariant> { return getoondeWaarde(index.row(), index.column(), lezen); };
    switch (role) {
    case Qt::DisplayRole:
        if (const std::optional<QVariant> w = waarde())
            return OpslagNaarTekst(k, *w);
        return QVariant();
    case Qt::EditRole:
        if (const std::optional<QVariant> w = waarde())
            return k.soort == Kolomsoort::JaNee ? QVariant(w->toLongLong() != 0) : QVariant(OpslagNaarBewerkTekst(k, *w));
        return QVariant();
    case Qt::CheckStateRole:
        if (k.soort != Kolomsoort::JaNee)
            return QVariant();
        if (const std::optional<QVariant> w = waarde())
            return w->toLongLong() != 0 ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    // Alignment and the metadata roles below come from the column definition alone and never read
    // a value.
    case Qt::TextAlignmentRole:
        if (k.isGeheel() || k.soort == Kolomsoort::Bedrag || k.soort == Kolomsoort::Reeel)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case ModelRol::Opslag:
        // Without a held value the stored role gives a null QVariant.
        return waarde().value_or(QVariant());
    case ModelRol::Kolomsoort:
        return int(k.soort);
    case ModelRol::Lengte:
        return k.lengte;
    case ModelRol::Veldnaam:
        return k.naam;
    default:
        return QVariant();
    }
}

QVariant Dataset::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and out-of-range sections fall back to the base class.
    if (orientation == Qt::Vertical || section < 0 || section >= veldAantal())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) {
        const QString naam = kolom(section).naam;
        // A title set with setKolomTitel is found case-insensitively; without one, the field name
        // is shown.
        return m_titels.value(naam.toLower(), naam);
    }
    if (role == ModelRol::Veldnaam)
        return kolom(section).naam;
    return QVariant();
}
