/*
 * Builds a new bookkeeping file from the open one by copying every table in
 * ConversieGrootboekTabellen into a copy of the empty template, renumbering ledger accounts and
 * day books along the way. GrootboekDagboekConverteren checks the target name, takes the
 * bookkeeping's exclusive lock and reads the mapping (LeesOmnummering), which is stored in
 * GrootboekConsolidatie and VreemdeValutaKoers; any mapping error refuses the run. The template is
 * then copied to a temporary file and opened with the bookkeeping attached as "oud", and Conversie
 * copies each table inside one transaction, recording the row count it expects per table in
 * m_verwacht. Controleren checks that file through a fresh connection, and only then does the file
 * take its final name. Missing-field notices collected during the copy are shown only after that.
 */
#include "exchange/ConversieGrootboek.h"

#include "common/HoofdSchermStatus.h"
#include "common/StandFnk.h"
#include "common/Voortgang.h"
#include "data/BoekhoudingSchema.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "platform/db/BestandVervangen.h"
#include "platform/db/Fouten.h"
#include "platform/db/Schema.h"
#include "platform/db/TabelKopie.h"
#include "platform/db/Verbinding.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <optional>

namespace {

// The status and message of every end that does not succeed (see Beeindigen); it also prefixes
// exception texts.
const QString Afgebroken = QStringLiteral("Conversie grootboek en dagboek is afgebroken");

// Names with a two-digit suffix, from van up to and including tot: Reeks("Debet", 1, 3) gives
// Debet01, Debet02 and Debet03.
QStringList Reeks(const QString &stam, int van, int tot)
{
    QStringList velden;
    for (int i = van; i <= tot; ++i)
        velden << stam + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return velden;
}

// Literal names read as Latin-1, so they are meant to be plain ASCII.
QStringList S(std::initializer_list<const char *> namen)
{
    QStringList l;
    for (const char *n : namen)
        l << QLatin1String(n);
    return l;
}

// The amounts that merged accounts add up.
QStringList PeriodeBedragen()
{
    // 35 names: Beginbalans, Debet01..Debet14, Credit01..Credit14 and Saldo61..Saldo66.
    return QStringList{QStringLiteral("Beginbalans")} + Reeks(QStringLiteral("Debet"), 1, 14)
        + Reeks(QStringLiteral("Credit"), 1, 14) + Reeks(QStringLiteral("Saldo"), 61, 66);
}

// Case-insensitive, like SQLite column names, so a definition and a schema that differ only in
// case still match.
bool bevat(const QStringList &lijst, const QString &naam)
{
    return lijst.contains(naam, Qt::CaseInsensitive);
}

bool isTabel(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Thrown inside a run: what to show and log before "... is afgebroken".
struct Mislukt {
    // Shown as it stands, without the "... is afgebroken: " prefix that caught exceptions get.
    QString melding;
};

// The new numbers that differ from the old ones.
struct Omnummering {
    // Old number to new number, only for entries that change; an empty map makes nieuwNummer leave
    // the column untouched.
    std::map<qint64, qint64> grootboek;
    std::map<qint64, qint64> dagboek;
    // Any entry here refuses the whole run before a file is made; every faulty row is listed, not
    // just the first.
    QStringList fouten;
};

// False on null, non-numeric, NaN or infinite values, and on magnitudes above 1e15; otherwise
// truncates toward zero, so 12.9 gives 12 and -3.7 gives -3. The caller checks the range.
bool alsGeheel(const QVariant &waarde, qint64 &uit)
{
    if (waarde.isNull())
        return false;
    bool ok = false;
    const double d = waarde.toDouble(&ok);
    if (!ok || !std::isfinite(d) || std::fabs(d) > 1e15)
        return false;
    uit = qint64(std::trunc(d));
    return true;
}

Omnummering LeesOmnummering(const Verbinding &db, const ConversieGrootboekParameters &p)
{
    Omnummering o;
    if (p.grootboek) {
        // Rows with a null or zero GrootboekConsolidatie keep their own number.
        QSqlQuery q = db.voerUit(QStringLiteral("SELECT Nummer, GrootboekConsolidatie FROM Grootboekrekeningen "
                                                "WHERE GrootboekConsolidatie IS NOT NULL AND GrootboekConsolidatie <> 0 "
                                                "ORDER BY Nummer"));
        while (q.next()) {
            const qint64 oud = q.value(0).toLongLong();
            qint64 nieuw = 0;
            // A value of 0.5 truncates to 0 and fails, as does 1000000. Several accounts may share
            // one new number: they are merged, not refused.
            if (!alsGeheel(q.value(1), nieuw) || nieuw < 1 || nieuw > 999999) {
                o.fouten << QStringLiteral("Grootboekrekening %1: nieuw nummer %2 ligt niet tussen 1 en 999999")
                                .arg(oud)
                                .arg(q.value(1).toString());
                continue;
            }
            // An account mapped onto its own number needs no lookup and stays out of the map.
            if (nieuw != oud)
                o.grootboek[oud] = nieuw;
        }
    }
    if (p.dagboek) {
        // Each resulting day book number with the old numbers that land on it, including day books
        // that keep their own number, so that collisions can be found.
        std::map<qint64, QList<qint64>> doelen;
        QSqlQuery q = db.voerUit(QStringLiteral("SELECT Nummer, VreemdeValutaKoers FROM Dagboeken ORDER BY Nummer"));
        while (q.next()) {
            const qint64 oud = q.value(0).toLongLong();
            const double koers = q.value(1).toDouble();
            qint64 nieuw = oud;
            // A null or zero rate means the day book keeps its number.
            if (!q.value(1).isNull() && koers != 0) {
                if (!alsGeheel(q.value(1), nieuw) || nieuw < 1 || nieuw > 255) {
                    o.fouten << QStringLiteral("Dagboek %1: nieuw nummer %2 ligt niet tussen 1 en 255")
                                    .arg(oud)
                                    .arg(std::isfinite(koers) && std::fabs(koers) < 1e15 ? QString::number(qint64(std::trunc(koers)))
                                                                                          : q.value(1).toString());
                    continue;
                }
            }
            // Rows that failed above were skipped, so they take no part in the collision check.
            doelen[nieuw].append(oud);
            if (nieuw != oud)
                o.dagboek[oud] = nieuw;
        }
        // With day books 3 and 7 both mapped to 5, this gives "Dagboeken 3 en 7 krijgen hetzelfde
        // nummer 5". Day book 4 mapped to 5 while day book 5 is unmapped collides as well.
        for (const auto &[nieuw, oude] : doelen) {
            if (oude.size() < 2)
                continue;
            QStringList namen;
            for (qint64 n : oude)
                namen << QString::number(n);
            o.fouten << QStringLiteral("Dagboeken %1 krijgen hetzelfde nummer %2").arg(namen.join(QStringLiteral(" en "))).arg(nieuw);
        }
    }
    return o;
}

// Rowid window per INSERT step, so the progress bar moves during a large table.
constexpr qint64 RijenPerStap = 20000;
// Tables with at least this many old rows have their indexes dropped for the copy.
constexpr qint64 GrensIndexen = 5000;

// Copies over the one connection to the new file, with the bookkeeping attached as "oud". It holds
// references to the parameters, the mapping, the connection and the progress, which the caller
// must keep alive while they are used.
class Conversie {
public:
    Conversie(const ConversieGrootboekParameters &p, const Omnummering &o, Verbinding &nieuw, Voortgang &vg)
        : m_p(p), m_o(o), m_nieuw(nieuw), m_vg(vg)
    {
    }

    void TabellenConverteren();
    void Controleren(const Verbinding &v) const;
    const QStringList &ontbrekend() const { return m_ontbrekend; }

private:
    void TabelConverteren(const ConversieTabelDef &t);
    void RekeningtabelConverteren(const ConversieTabelDef &t);
    void voorbereiden(const ConversieTabelDef &t, QStringList &kolommen);
    QString nieuwGrootboek(const QString &kolom) const;
    QString nieuwDagboek(const QString &kolom) const;
    QString expressie(const ConversieTabelDef &t, const QString &kolom) const;
    void ontbrekendeVelden(const ConversieTabelDef &t, const QStringList &kolommen);

    const ConversieGrootboekParameters &m_p;
    const Omnummering &m_o;
    Verbinding &m_nieuw;
    Voortgang &m_vg;
    QStringList m_ontbrekend;
    // Per table, the row count the new file must hold: the template's own rows plus those copied.
    std::map<QString, qint64> m_verwacht;
};

void Conversie::TabellenConverteren()
{
    // Every table is copied within this one transaction, and it is committed only after the last
    // table; an exception leaves before the commit.
    Transactie transactie(m_nieuw);
    // The new numbers, for the copying statements to look up.
    const auto omnummering = [this](const QString &tabel, const std::map<qint64, qint64> &nummers) {
        // oud is the primary key, so each lookup in the copy statements is a key search. The
        // tables are made even for an empty map, but nieuwNummer then does not reference them.
        m_nieuw.voerUit(QStringLiteral("CREATE TEMP TABLE %1 (oud INTEGER PRIMARY KEY, nieuw INTEGER NOT NULL)").arg(tabel));
        QSqlQuery q = m_nieuw.bereid(QStringLiteral("INSERT INTO temp.%1 (oud, nieuw) VALUES (?, ?)").arg(tabel));
        for (const auto &[oud, nieuw] : nummers) {
            q.bindValue(0, oud);
            q.bindValue(1, nieuw);
            Uitvoeren(q);
        }
    };
    omnummering(QStringLiteral("conv_grootboek"), m_o.grootboek);
    omnummering(QStringLiteral("conv_dagboek"), m_o.dagboek);
    // The two account tables can merge rows, so they take their own path.
    for (const ConversieTabelDef &t : ConversieGrootboekTabellen()) {
        if (isTabel(t.tabel, "Grootboekrekeningen") || isTabel(t.tabel, "ResultaatGrootboek"))
            RekeningtabelConverteren(t);
        else
            TabelConverteren(t);
    }
    transactie.commit();
}

// The new number of the value in a column, looked up; the value itself when it has none.
QString nieuwNummer(const QString &tabel, const std::map<qint64, qint64> &nummers, const QString &kolom)
{
    // With conv_grootboek holding (1000, 1100), the value 1000 becomes 1100 and 1200 stays 1200
    // through COALESCE. A NULL stays NULL, because the subquery then finds no row.
    if (nummers.empty())
        return kolom;
    return QStringLiteral("COALESCE((SELECT nieuw FROM temp.%1 WHERE oud = %2), %2)").arg(tabel, kolom);
}

QString Conversie::nieuwGrootboek(const QString &kolom) const
{
    return nieuwNummer(QStringLiteral("conv_grootboek"), m_o.grootboek, kolom);
}

QString Conversie::nieuwDagboek(const QString &kolom) const
{
    return nieuwNummer(QStringLiteral("conv_dagboek"), m_o.dagboek, kolom);
}

QString Conversie::expressie(const ConversieTabelDef &t, const QString &kolom) const
{
    const QString oud = QStringLiteral("t.") + SqlNaam(kolom);
    // Only when that kind of renumbering was chosen and the table lists the column as such a
    // field.
    if (m_p.grootboek && bevat(t.grootboekVelden, kolom)) {
        // Only a ledger line's own side is an account; a debtor or creditor line
        // there holds the relation's number.
        if (kolom.compare(QLatin1String("GrbDebCre"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("CASE WHEN t.SoortBoeking = 'G' THEN %1 ELSE %2 END").arg(nieuwGrootboek(oud), oud);
        return nieuwGrootboek(oud);
    }
    if (m_p.dagboek && bevat(t.dagboekVelden, kolom)) {
        // Only a batch's header row names a day book there.
        if (isTabel(t.tabel, "ClieOp"))
            return QStringLiteral("CASE WHEN t.Nummer = 0 THEN %1 ELSE %2 END").arg(nieuwDagboek(oud), oud);
        return nieuwDagboek(oud);
    }
    // The rate was the mapping, not a rate.
    if (m_p.dagboek && isTabel(t.tabel, "Dagboeken") && kolom.compare(QLatin1String("VreemdeValutaKoers"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("0");
    return oud;
}

// The columns of the open bookkeeping's table, each of which the new one must have.
void Conversie::voorbereiden(const ConversieTabelDef &t, QStringList &kolommen)
{
    // Throws EDAOError when the table is missing on either side, or when any old column is missing
    // from the template. Template-only columns are left out of the INSERT.
    m_vg.status(QStringLiteral("Kopiëren ") + t.titel);
    kolommen = KolomnamenVan(m_nieuw, QStringLiteral("oud"), t.tabel);
    if (kolommen.isEmpty())
        throw EDAOError(QStringLiteral("Tabel %1 ontbreekt in de boekhouding").arg(t.tabel));
    const QStringList doel = KolomnamenVan(m_nieuw, QStringLiteral("main"), t.tabel);
    if (doel.isEmpty())
        throw EDAOError(QStringLiteral("Tabel %1 ontbreekt in %2").arg(t.tabel, m_p.sjabloon));
    for (const QString &k : kolommen) {
        if (!bevat(doel, k))
            throw EDAOError(QStringLiteral("Veld %1.%2 ontbreekt in %3").arg(t.tabel, k, m_p.sjabloon));
    }
}

void Conversie::ontbrekendeVelden(const ConversieTabelDef &t, const QStringList &kolommen)
{
    // Lists the mapped fields the old table lacks, which could not be renumbered. Called only for
    // tables with rows; the notices are shown once the run has succeeded.
    const auto na = [&](const QStringList &velden) {
        for (const QString &v : velden) {
            if (!bevat(kolommen, v))
                m_ontbrekend << QStringLiteral("Veld ") + v + QStringLiteral(" niet aanwezig !!");
        }
    };
    if (m_p.grootboek)
        na(t.grootboekVelden);
    if (m_p.dagboek)
        na(t.dagboekVelden);
}

void Conversie::TabelConverteren(const ConversieTabelDef &t)
{
    QStringList kolommen;
    voorbereiden(t, kolommen);
    QStringList doel;
    QStringList bron;
    for (const QString &k : kolommen) {
        doel << SqlNaam(k);
        bron << expressie(t, k);
    }
    const QString tabel = SqlNaam(t.tabel);
    // aantal counts the old rows and voor the template's rows already present; both go into the
    // expected count.
    const qint64 aantal = AantalRijen(m_nieuw, QStringLiteral("oud"), t.tabel);
    const qint64 voor = AantalRijen(m_nieuw, QStringLiteral("main"), t.tabel);
    // Clamped to INT_MAX for the progress widget.
    const auto toon = [&](qint64 n) { m_vg.positie(int(std::min<qint64>(n, INT_MAX)), int(std::min<qint64>(aantal, INT_MAX))); };
    toon(0);

    // A large table goes in faster without its indexes, built again (unique keys
    // checked) once its rows are in.
    const QStringList indexen = aantal >= GrensIndexen ? IndexenVerwijderen(m_nieuw, t.tabel) : QStringList();

    qint64 gekopieerd = 0;
    if (aantal > 0) {
        // Copies only the columns of the old table, each through expressie.
        const QString invoegen = QStringLiteral("INSERT INTO main.") + tabel + QStringLiteral(" (") + doel.join(u',')
            + QStringLiteral(") SELECT ") + bron.join(u',') + QStringLiteral(" FROM oud.") + tabel + QStringLiteral(" AS t");
        QSqlQuery grenzen = m_nieuw.voerUit(QStringLiteral("SELECT min(rowid), max(rowid) FROM oud.") + tabel);
        grenzen.next();
        const qint64 laagste = grenzen.value(0).toLongLong();
        const qint64 hoogste = grenzen.value(1).toLongLong();
        grenzen.finish();
        // In steps of rowids, so the progress stays live; rowids far apart go at once.
        if (hoogste - laagste > 4 * aantal + RijenPerStap || aantal <= RijenPerStap) {
            QSqlQuery alles = m_nieuw.voerUit(invoegen + QStringLiteral(" ORDER BY t.rowid"));
            gekopieerd = alles.numRowsAffected();
        } else {
            QSqlQuery stap = m_nieuw.bereid(invoegen + QStringLiteral(" WHERE t.rowid >= ? AND t.rowid < ? ORDER BY t.rowid"));
            // Half-open windows [van, van+20000) cover laagste..hoogste exactly once.
            for (qint64 van = laagste; van <= hoogste; van += RijenPerStap) {
                stap.bindValue(0, van);
                stap.bindValue(1, van + RijenPerStap);
                Uitvoeren(stap);
                gekopieerd += stap.numRowsAffected();
                toon(gekopieerd);
            }
        }
    }
    // Rebuilt even when nothing was copied; a unique key broken by renumbering fails here.
    for (const QString &sql : indexen)
        m_nieuw.voerUit(sql);
    toon(gekopieerd);
    // Rows lost to the copy stop the run instead of leaving a short table.
    if (gekopieerd != aantal)
        throw EDAOError(QStringLiteral("Tabel %1: %2 van %3 rijen gekopieerd").arg(t.tabel).arg(gekopieerd).arg(aantal));
    if (aantal > 0)
        ontbrekendeVelden(t, kolommen);
    m_verwacht[t.tabel] = voor + aantal;
}

// Accounts that get one number become one row: the amounts added up, the other
// fields those of the lowest old number (the first the original copied).
void Conversie::RekeningtabelConverteren(const ConversieTabelDef &t)
{
    QStringList kolommen;
    voorbereiden(t, kolommen);
    const bool grootboek = isTabel(t.tabel, "Grootboekrekeningen");
    const QString tabel = SqlNaam(t.tabel);
    // These are summed per group; BudgetBedrag only for Grootboekrekeningen.
    QStringList bedragen = PeriodeBedragen();
    if (grootboek)
        bedragen << QStringLiteral("BudgetBedrag");
    // A missing amount column stops the run rather than dropping its amounts silently.
    for (const QString &k : bedragen) {
        if (!bevat(kolommen, k))
            throw EDAOError(QStringLiteral("Veld %1.%2 ontbreekt in de boekhouding").arg(t.tabel, k));
    }
    const qint64 aantal = AantalRijen(m_nieuw, QStringLiteral("oud"), t.tabel);
    const qint64 voor = AantalRijen(m_nieuw, QStringLiteral("main"), t.tabel);
    m_vg.positie(0, int(std::min<qint64>(aantal, INT_MAX)));

    // Without ledger renumbering, the groups are the old numbers themselves.
    const QString nummer = m_p.grootboek ? nieuwGrootboek(QStringLiteral("t.Nummer")) : QStringLiteral("t.Nummer");
    // ResultaatGrootboek is grouped per number and year, so each year keeps its own row.
    const QString sleutel = grootboek ? QStringLiteral("nieuw") : QStringLiteral("nieuw, t.Jaar");
    QStringList sommen;
    for (int i = 0; i < bedragen.size(); ++i)
        sommen << QStringLiteral("sum(t.%1) AS s%2").arg(SqlNaam(bedragen.at(i))).arg(i);
    // Accounts 1000 and 1010 both mapped to 1100, with Debet01 50 and 20, give one group: nieuw
    // 1100, eerste 1000, s1 70.
    const QString groepen = QStringLiteral("SELECT ") + nummer + QStringLiteral(" AS nieuw, ")
        + (grootboek ? QString() : QStringLiteral("t.Jaar AS Jaar, ")) + QStringLiteral("min(t.Nummer) AS eerste, ")
        + sommen.join(QStringLiteral(", ")) + QStringLiteral(" FROM oud.") + tabel + QStringLiteral(" AS t GROUP BY ") + sleutel;

    QStringList doel;
    QStringList bron;
    for (const QString &k : kolommen) {
        doel << SqlNaam(k);
        // The index of k in bedragen, or bedragen.size() when k is not an amount.
        const int som = int(std::find_if(bedragen.cbegin(), bedragen.cend(),
                                         [&k](const QString &b) { return b.compare(k, Qt::CaseInsensitive) == 0; })
                            - bedragen.cbegin());
        if (k.compare(QLatin1String("Nummer"), Qt::CaseInsensitive) == 0)
            bron << QStringLiteral("g.nieuw");
        else if (som < bedragen.size())
            bron << QStringLiteral("g.s%1").arg(som);
        else if (grootboek && m_p.grootboek && k.compare(QLatin1String("GrootboekConsolidatie"), Qt::CaseInsensitive) == 0)
            bron << QStringLiteral("0");
        else
            bron << QStringLiteral("e.") + SqlNaam(k);
    }
    const QString invoegen = QStringLiteral("INSERT INTO main.") + tabel + QStringLiteral(" (") + doel.join(u',')
        + QStringLiteral(") SELECT ") + bron.join(u',') + QStringLiteral(" FROM (") + groepen + QStringLiteral(") AS g JOIN oud.")
        + tabel + QStringLiteral(" AS e ON e.Nummer = g.eerste")
        + (grootboek ? QString() : QStringLiteral(" AND e.Jaar IS g.Jaar")) + QStringLiteral(" ORDER BY g.nieuw");
    QSqlQuery q = m_nieuw.voerUit(invoegen);
    const qint64 gekopieerd = q.numRowsAffected();
    q.finish();
    // One row is expected per group, not per old row.
    const qint64 verwacht = m_nieuw.waarde(QStringLiteral("SELECT count(*) FROM (") + groepen + QStringLiteral(")")).toLongLong();
    if (gekopieerd != verwacht)
        throw EDAOError(QStringLiteral("Tabel %1: %2 van %3 rijen gekopieerd").arg(t.tabel).arg(gekopieerd).arg(verwacht));
    m_vg.positie(int(std::min<qint64>(aantal, INT_MAX)), int(std::min<qint64>(aantal, INT_MAX)));
    if (aantal > 0)
        ontbrekendeVelden(t, kolommen);
    m_verwacht[t.tabel] = voor + verwacht;
}

void Conversie::Controleren(const Verbinding &v) const
{
    // quick_check returns "ok" or the text of what is damaged, which then becomes the message.
    const QString controle = v.waarde(QStringLiteral("PRAGMA quick_check")).toString();
    if (controle != u"ok")
        throw EDAOError(controle);
    // The template's version must be the one this program writes.
    if (v.waarde(QStringLiteral("SELECT VersienummerDatabase FROM Systeem ORDER BY rowid LIMIT 1")).toInt() != VersienummerDatabase)
        throw EDAOError(QStringLiteral("Versie van het nieuwe bestand is niet %1").arg(VersienummerDatabase));
    // Reads through the caller's fresh connection, so the counts are those on disk.
    for (const auto &[tabel, verwacht] : m_verwacht) {
        const qint64 aantal = AantalRijen(v, QStringLiteral("main"), tabel);
        if (aantal != verwacht)
            throw EDAOError(QStringLiteral("Tabel %1 heeft %2 rijen in plaats van %3").arg(tabel).arg(aantal).arg(verwacht));
    }
}

// Hides the run's end behind one place: status, the message and its log line.
ConversieUitkomst Beeindigen(Voortgang &vg, ConversieUitkomst uitkomst, const QString &melding = {})
{
    // An empty melding reports only the Afgebroken status and message; Afgebroken is shown even
    // for refused runs.
    if (!melding.isEmpty())
        MeldingEnLogboek(melding);
    vg.status(Afgebroken);
    ToonMelding(Afgebroken);
    return uitkomst;
}

} // namespace

// Built once, on the first call. The order is the copy order; the third argument lists ledger
// fields and the fourth day book fields.
const std::vector<ConversieTabelDef> &ConversieGrootboekTabellen()
{
    static const std::vector<ConversieTabelDef> tabellen = [] {
        // Every account field of the control file, GrootboekBTW01..GrootboekBTW10 among them.
        const QStringList controleGrootboek = S({"GrootboekVerschillen", "GrootboekKapitaal", "GrootboekDebiteur",
                                                  "GrootboekDebiteurAfboeking", "GrootboekCrediteur",
                                                  "GrootboekCrediteurAfboeking"})
            + Reeks(QStringLiteral("GrootboekBTW"), 1, 10)
            + S({"BTWGrootboek4AWD", "BTWGrootboek4AWC", "BTWGrootboek4ABD", "BTWGrootboek4ABC", "BTWGrootboek4BWD",
                 "BTWGrootboek4BWC", "BTWGrootboek4BBD", "BTWGrootboek4BBC"});
        const auto t = [](const char *tabel, const char *titel, QStringList a = {}, QStringList d = {}) {
            return ConversieTabelDef{QLatin1String(tabel), QString::fromUtf8(titel), std::move(a), std::move(d)};
        };
        return std::vector<ConversieTabelDef>{
            t("Kostensoorten", "Kostensoorten"),
            t("Resultaatgroepen", "Resultaatoverzicht groepen"),
            t("Subtotalen", "Subtotalen"),
            t("Budgetten", "Budgetten"),
            t("Grootboekrekeningen", "Grootboekrekeningen", S({"Nummer"})),
            t("Kostenplaatsen", "Kostenplaatsen", S({"GrootboekVerdeling"})),
            t("Dagboeken", "Dagboeken", S({"GrootboekTegen", "GrootboekOnbekend"}), S({"Nummer"})),
            t("Grootboekmutatie", "Grootboekmutaties", S({"Grootboekrekening", "GrootboekTegen"}), S({"Dagboek"})),
            t("IntegratieSalarissen", "Integratie Salarissen", S({"Grootboekrekening"})),
            t("Controlebestand", "Controlebestand", controleGrootboek,
              S({"VasteJnpDagboek", "DagboekSalarissen", "DagboekKostenplaatsen", "ImporterenDagboekD",
                 "ImporterenDagboekC", "ImporterenDagboekG"})),
            t("AfschrijvingControle", "Afschrijvingen controlebestand", {}, S({"Dagboeknummer"})),
            t("AfschrijvingGroepen", "Afschrijvingen groepen",
              S({"Afschrijvingsgroep", "GrootboekAfschrijving", "GrootboekKosten", "GrootboekBoekwaarde"})),
            t("AfschrijvingItems", "Afschrijvingen bedrijfsmiddelen", S({"Afschrijvingsgroep"})),
            t("BTWtotalen", "BTW gegevens"),
            t("Crediteuren", "Crediteuren", S({"Grootboekrekening"}), S({"StandaardBetalenPer"})),
            t("CrediteurenFacturen", "Crediteurenfacturen"),
            t("CrediteurenMutaties", "Crediteurenmutaties", {}, S({"Dagboek"})),
            t("Debiteuren", "Debiteuren", S({"Grootboekrekening"})),
            t("DebiteurenFacturen", "Debiteurenfacturen"),
            t("DebiteurenMutaties", "Debiteurenmutaties", {}, S({"Dagboek"})),
            // Not in the original's list, which left every mandate behind.
            t("DebiteurenMandaten", "Debiteurenmandaten"),
            t("ResultaatControle", "Resultaatoverzicht controle"),
            t("ResultaatGrootboek", "Resultaatoverzicht grootboek", S({"Nummer"})),
            t("ClieOp", "ClieOp", {}, S({"Transactiesoort"})),
            t("Journaal", "Journaal", S({"GrbDebCre", "Tegenrekening", "BTWGrootboek", "BTWGrootboekTegenrekening"}),
              S({"Dagboek"})),
            t("Documenten", "Documenten"),
            t("FactuurControlebestand", "Tollvane: Controlebestand",
              S({"GrootboekOrderkosten", "GrootboekVrachtkosten", "GrootboekOrderkortingTotaal", "GrootboekFactuurkorting"}),
              S({"DagboekFacturering"})),
            t("FactuurValutakode", "Tollvane: Valutakodes"),
            t("FactuurRoutes", "Tollvane: Routes"),
            t("Groepen", "Tollvane: Groepen"),
            t("FactuurOmzetgroepen", "Tollvane: Omzetgroepen",
              S({"GrootboekOmzet1", "GrootboekOmzet2", "GrootboekOmzet3", "GrootboekOmzet4"})),
            t("FactuurArtikelen", "Tollvane: Artikelen"),
            t("FactuurPrijslijst", "Tollvane: Prijslijst"),
            t("FactuurPrijslijstArtikelen", "Tollvane: Artikelen per prijslijst"),
            t("FactuurFacturen", "Tollvane: Facturen"),
            t("FactuurFactuurregels", "Tollvane: Factuurregels"),
            t("FactuurOrders", "Tollvane: Orders"),
            t("FactuurOrderregels", "Tollvane: Orderregels"),
            t("FactuurPakbonnen", "Tollvane: Pakbonnen"),
            t("FactuurPakbonregels", "Tollvane: Pakbonregels"),
            t("Logboek", "Logboek"),
        };
    }();
    return tabellen;
}

// "C:/data/Boek.mdb" gives "C:/data/Boek Nieuw.mdb"; completeBaseName drops only the last suffix,
// so "Boek.v1.mdb" gives "Boek.v1 Nieuw.mdb".
QString ConversieStandaardNieuwBestand(const QString &boekhouding)
{
    if (boekhouding.isEmpty())
        return QString();
    const QFileInfo info(boekhouding);
    return info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral(" Nieuw.mdb");
}

QString ConversieStandaardSjabloon()
{
    // Appended directly, so ProgrammaDirectory must end in a separator.
    return Hoofdscherm().ProgrammaDirectory + QStringLiteral("Bestanden/Administratie leeg.mdb");
}

ConversieUitkomst GrootboekDagboekConverteren(const ConversieGrootboekParameters &p, Voortgang *voortgang)
{
    // Used when the caller passes no progress, so the code below never tests for null.
    Voortgang stil;
    Voortgang &vg = voortgang ? *voortgang : stil;

    const QFileInfo doelInfo(p.nieuwBestand);
    // Never written over an existing file or link.
    if (p.nieuwBestand.trimmed().isEmpty() || doelInfo.exists() || doelInfo.isSymLink()) {
        vg.status(QStringLiteral("Bestandsnaam niet correct"));
        ToonMelding(QStringLiteral("Bestandsnaam niet correct"));
        return ConversieUitkomst::Geweigerd;
    }
    // Page changes wait for the run: the tables it reads stay open.
    struct Bezig {
        // The previous value is restored on every way out of this function.
        bool vorig = Hoofdscherm().VerwerkingBezig;
        Bezig() { Hoofdscherm().VerwerkingBezig = true; }
        ~Bezig() { Hoofdscherm().VerwerkingBezig = vorig; }
    } bezig;
    if (!DataModulesBestaan() || !StandJet().DAODatabaseKalvor.isOpen())
        return Beeindigen(vg, ConversieUitkomst::Geweigerd, QStringLiteral("Er is geen boekhouding geopend"));
    Verbinding &boekhouding = StandJet().DAODatabaseKalvor;

    // Whatever another workstation enters meanwhile would be missing from the new
    // file: the run needs the bookkeeping alone, and keeps it so until it ends.
    Bestandsslot &slot = boekhouding.slot();
    // Upgrades the open bookkeeping's lock; Vrijgeven below makes it shared again on every return.
    if (slot.maakExclusief() != Bestandsslot::Uitkomst::Genomen) {
        SchrijfLogboek(slot.reden());
        return Beeindigen(vg, ConversieUitkomst::Geweigerd,
                          QStringLiteral("Kopiëren bestand mislukt ") + boekhouding.bestand() + slot.toelichting());
    }
    struct Vrijgeven {
        Bestandsslot &slot;
        ~Vrijgeven() { slot.maakGedeeld(); }
    } vrijgeven{slot};

    Omnummering omnummering;
    try {
        omnummering = LeesOmnummering(boekhouding, p);
    } catch (const Exception &e) {
        // Only a failure to read the mapping ends here; mapping errors are handled just below.
        return Beeindigen(vg, ConversieUitkomst::Afgebroken, Afgebroken + QStringLiteral(": ") + e.melding());
    }
    if (!omnummering.fouten.isEmpty())
        return Beeindigen(vg, ConversieUitkomst::Geweigerd,
                          QStringLiteral("Conversie niet mogelijk:\n") + omnummering.fouten.join(u'\n'));

    vg.status(QStringLiteral("Kopiëren bestand"));
    // A temporary beside the target; it takes the final name only through plaatsNieuw.
    TijdelijkBestand nieuwBestand(p.nieuwBestand, 0644);
    const QString &tijdelijk = nieuwBestand.naam();
    {
        QString fout;
        if (!nieuwBestand.isGemaakt())
            fout = nieuwBestand.fout();
        else if (p.sjabloon.isEmpty() || !QFileInfo(p.sjabloon).isFile())
            fout = QStringLiteral("sjabloon ontbreekt");
        else
            nieuwBestand.kopieerVan(p.sjabloon, &fout);
        // Three causes, logged with the template's name; the user sees one message.
        if (!fout.isEmpty()) {
            SchrijfLogboek(p.sjabloon + QStringLiteral(": ") + fout);
            return Beeindigen(vg, ConversieUitkomst::Afgebroken, QStringLiteral("Kopiëren bestand mislukt ") + p.nieuwBestand);
        }
    }

    QStringList ontbrekend;
    QString oorzaak;
    try {
        // Outlives the connection it refers to: after the block only Controleren and ontbrekend
        // are called, and neither touches m_nieuw.
        std::optional<Conversie> conversie;
        {
            Verbinding nieuw(UniekeVerbindingsnaam(QStringLiteral("conversie")));
            nieuw.setSlot(Verbinding::Slot::Geen);
            vg.status(QStringLiteral("Bestand openen"));
            nieuw.open(tijdelijk);
            // The template's version is checked before anything is copied into it.
            if (nieuw.waarde(QStringLiteral("SELECT VersienummerDatabase FROM Systeem ORDER BY rowid LIMIT 1")).toInt()
                != VersienummerDatabase)
                throw Mislukt{QStringLiteral("Administratie leeg.mdb heeft niet het juiste formaat")};
            // The file is thrown away on any failure and synced before it gets its
            // name, so its journal may stay in memory.
            nieuw.voerUit(QStringLiteral("PRAGMA main.journal_mode = MEMORY"));
            nieuw.voerUit(QStringLiteral("PRAGMA main.synchronous = OFF"));
            // A negative size is in KiB, so the cache is 64 MiB.
            nieuw.voerUit(QStringLiteral("PRAGMA main.cache_size = -65536"));
            // "oud" is the schema name that voorbereiden and the copy statements read.
            nieuw.voerUit(QStringLiteral("ATTACH DATABASE ? AS oud"), {boekhouding.bestand()});
            conversie.emplace(p, omnummering, nieuw, vg);
            conversie->TabellenConverteren();
            nieuw.voerUit(QStringLiteral("DETACH DATABASE oud"));
        }
        vg.status(QStringLiteral("Controleren bestand"));
        {
            // A second connection, so the checks read what was written, not what the copying
            // connection held.
            Verbinding controle(UniekeVerbindingsnaam(QStringLiteral("conversie")));
            controle.setSlot(Verbinding::Slot::Geen);
            controle.open(tijdelijk);
            conversie->Controleren(controle);
        }
        // On disk first, and never over a file that appeared meanwhile.
        QString fout;
        // On failure the temporary is removed below with the others.
        if (!nieuwBestand.plaatsNieuw(&fout))
            throw Mislukt{QStringLiteral("Hernoemen bestand mislukt ") + p.nieuwBestand + QStringLiteral(" (") + fout + u')'};
        // Taken only once the file has its name, so a failed run reports no field notices.
        ontbrekend = conversie->ontbrekend();
    } catch (const Mislukt &m) {
        oorzaak = m.melding;
    } catch (const Exception &e) {
        oorzaak = Afgebroken + QStringLiteral(": ") + e.melding();
    } catch (const std::exception &e) {
        oorzaak = Afgebroken + QStringLiteral(": ") + QString::fromUtf8(e.what());
    }
    if (!oorzaak.isEmpty()) {
        // Every caught failure removes the temporary, so no half-built file is left behind.
        nieuwBestand.verwijder();
        return Beeindigen(vg, ConversieUitkomst::Afgebroken, oorzaak);
    }
    // Told only now: the log is written on the bookkeeping the copy was reading.
    for (const QString &melding : ontbrekend)
        MeldingEnLogboek(melding);
    vg.status(QStringLiteral("Conversie grootboek en dagboek is gereed"));
    SchrijfLogboek(QStringLiteral("Conversie grootboek en dagboek is gereed ") + p.nieuwBestand);
    return ConversieUitkomst::Gereed;
}
