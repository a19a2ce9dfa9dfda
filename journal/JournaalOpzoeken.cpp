/*
 * Answers the journal entry's questions about the bookkeeping in two ways.
 * JournaalOpzoekenBoekhouding runs SQL on its connection m_db for each call.
 * JournaalOpzoekenVasteInstellingen forwards every call to another source, m_bron, and keeps day
 * book lookups by number in m_dagboeken for as long as it lives. The queries on unposted journal
 * lines share OnverwerktSql. Debtor and creditor lookups pick their tables and key columns through
 * the same small helpers.
 */
#include "journal/JournaalOpzoeken.h"

#include "data/StandJet.h"
#include "journal/JournaalRegel.h"
#include "platform/db/Schema.h"
#include "platform/db/Verbinding.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace {

// A journal line is unposted while its code is neither 'Z' nor 'P'.
const QString OnverwerktSql = QStringLiteral("((Journaal.KodeVerwerkt<>'Z' AND Journaal.KodeVerwerkt<>'P') "
                                             "OR Journaal.KodeVerwerkt IS NULL)");

// 1 gives "01" and 12 gives "12". The width is a minimum, so 123 stays "123".
QString tweeCijfers(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// A column name that is not in the result gives index -1, and QSqlQuery::value then returns an
// invalid QVariant, which reads as 0, false or an empty text.
QVariant veld(const QSqlQuery &q, const QString &naam)
{
    return q.value(q.record().indexOf(naam));
}

// Any kind other than Debiteur is looked up in the creditors' table.
QString factuurTabel(Relatiesoort soort)
{
    return soort == Relatiesoort::Debiteur ? QStringLiteral("DebiteurenFacturen") : QStringLiteral("CrediteurenFacturen");
}

// The key column is chosen the same way, so it always matches the table factuurTabel picks.
QString relatieVeld(Relatiesoort soort)
{
    return soort == Relatiesoort::Debiteur ? QStringLiteral("Debiteurennummer") : QStringLiteral("Crediteurennummer");
}

// The row must come from a SELECT * on the table factuurTabel picks, because the relation column
// is found by its name.
Factuurgegevens leesFactuur(const QSqlQuery &q, Relatiesoort soort)
{
    Factuurgegevens f;
    f.Relatie = veld(q, relatieVeld(soort)).toLongLong();
    f.Factuur = veld(q, QStringLiteral("Factuur")).toLongLong();
    f.Saldo = Currency::fromVariant(veld(q, QStringLiteral("Saldo")));
    f.VreemdeValutaBedrag = Currency::fromVariant(veld(q, QStringLiteral("VreemdeValutaBedrag")));
    f.VreemdeValutaOmschrijving = veld(q, QStringLiteral("VreemdeValutaOmschrijving")).toString();
    return f;
}

// The flags are stored as numbers; any nonzero value reads as true.
Dagboekgegevens leesDagboek(const QSqlQuery &q)
{
    Dagboekgegevens d;
    d.Nummer = veld(q, QStringLiteral("Nummer")).toInt();
    d.Naam = veld(q, QStringLiteral("Naam")).toString();
    d.Soort = veld(q, QStringLiteral("Soort")).toInt();
    d.GrootboekTegen = veld(q, QStringLiteral("GrootboekTegen")).toLongLong();
    d.Rekeningnummer = veld(q, QStringLiteral("Rekeningnummer")).toLongLong();
    d.KodeBank = veld(q, QStringLiteral("KodeBank")).toInt();
    d.GrootboekOnbekend = veld(q, QStringLiteral("GrootboekOnbekend")).toLongLong();
    d.VreemdeValuta = veld(q, QStringLiteral("VreemdeValuta")).toLongLong() != 0;
    d.VreemdeValutaSaldo = Currency::fromVariant(veld(q, QStringLiteral("VreemdeValutaSaldo")));
    d.VreemdeValutaKoers = veld(q, QStringLiteral("VreemdeValutaKoers")).toDouble();
    d.VreemdeValutaOmschrijving = veld(q, QStringLiteral("VreemdeValutaOmschrijving")).toString();
    d.InGebruik = veld(q, QStringLiteral("InGebruik")).toLongLong() != 0;
    d.InputTerug1eKolom = veld(q, QStringLiteral("InputTerug1eKolom")).toLongLong() != 0;
    d.InputUitschakelenZoekTegen = veld(q, QStringLiteral("InputUitschakelenZoekTegen")).toLongLong() != 0;
    d.InputOmschrAutomVullen = veld(q, QStringLiteral("InputOmschrAutomVullen")).toLongLong() != 0;
    return d;
}

// Binds numbers as 64-bit values so large account, relation and invoice numbers are passed at full
// width.
QVariant lang(qint64 n)
{
    return QVariant::fromValue<qlonglong>(n);
}

} // namespace

QString SoortBoekingVan(Relatiesoort soort)
{
    return soort == Relatiesoort::Debiteur ? QStringLiteral("D") : QStringLiteral("C");
}

// Only "D" and "C" map to a relation kind; "G" or any other text gives nothing.
std::optional<Relatiesoort> RelatiesoortVan(const QString &soortBoeking)
{
    if (soortBoeking == u"D")
        return Relatiesoort::Debiteur;
    if (soortBoeking == u"C")
        return Relatiesoort::Crediteur;
    return std::nullopt;
}

// Reads the first control record by rowid; with none, every setting keeps its default. The
// numbered columns run from PercentageBTW01..05 and GrootboekBTW01..10 into array entries 0..4 and
// 0..9.
JournaalInstellingen JournaalOpzoekenBoekhouding::instellingen()
{
    JournaalInstellingen s;
    QSqlQuery q = m_db.voerUit(QStringLiteral("SELECT * FROM Controlebestand ORDER BY rowid LIMIT 1"));
    if (!q.next())
        return s;
    s.Kalender = PeriodeKalender::uitRecord([&q](const QString &naam) { return veld(q, naam); });
    s.VasteJnpDagboek = veld(q, QStringLiteral("VasteJnpDagboek")).toInt();
    for (int i = 0; i < 5; ++i)
        s.PercentageBTW[size_t(i)] = veld(q, QStringLiteral("PercentageBTW") + tweeCijfers(i + 1)).toDouble();
    for (int i = 0; i < 10; ++i)
        s.GrootboekBTW[size_t(i)] = veld(q, QStringLiteral("GrootboekBTW") + tweeCijfers(i + 1)).toLongLong();
    s.GrootboekDebiteur = veld(q, QStringLiteral("GrootboekDebiteur")).toLongLong();
    s.GrootboekCrediteur = veld(q, QStringLiteral("GrootboekCrediteur")).toLongLong();
    s.InputAantalDezelfdeRegels = veld(q, QStringLiteral("InputAantalDezelfdeRegels")).toInt();
    s.SupplementFacturen = veld(q, QStringLiteral("SupplementFacturen")).toLongLong() != 0;
    s.InputFactuurNulBlokkeren = veld(q, QStringLiteral("InputFactuurNulBlokkeren")).toLongLong() != 0;
    s.AfboekingsbedragDebiteuren = Currency::fromVariant(veld(q, QStringLiteral("AfboekingsbedragDebiteuren")));
    s.AfboekingsbedragCrediteuren = Currency::fromVariant(veld(q, QStringLiteral("AfboekingsbedragCrediteuren")));
    return s;
}

std::optional<Dagboekgegevens> JournaalOpzoekenBoekhouding::dagboek(int nummer)
{
    QSqlQuery q = m_db.voerUit(QStringLiteral("SELECT * FROM Dagboeken WHERE Nummer = ?"), {nummer});
    if (!q.next())
        return std::nullopt;
    return leesDagboek(q);
}

QList<Dagboekgegevens> JournaalOpzoekenBoekhouding::dagboeken()
{
    QList<Dagboekgegevens> lijst;
    QSqlQuery q = m_db.voerUit(QStringLiteral("SELECT * FROM Dagboeken ORDER BY Nummer"));
    while (q.next())
        lijst << leesDagboek(q);
    return lijst;
}

std::optional<Grootboekgegevens> JournaalOpzoekenBoekhouding::grootboekrekening(qint64 nummer)
{
    QSqlQuery q = m_db.voerUit(QStringLiteral("SELECT Nummer, Naam, RekeningSoort, BTWKode, BTWKode99, Kostensoort, "
                                              "Vervallen FROM Grootboekrekeningen WHERE Nummer = ?"),
                               {lang(nummer)});
    if (!q.next())
        return std::nullopt;
    Grootboekgegevens g;
    g.Nummer = q.value(0).toLongLong();
    g.Naam = q.value(1).toString();
    g.RekeningSoort = q.value(2).toString();
    g.BTWKode = q.value(3).toInt();
    g.BTWKode99 = q.value(4).toInt();
    g.Kostensoort = q.value(5).toInt();
    g.Vervallen = q.value(6).toLongLong() != 0;
    return g;
}

// Debtor names are built from Naam, Voorletters and Voorvoegsels by BerekenCalcNaam. Creditor
// names are taken as stored, and only the debtor query selects columns 8 and 9.
std::optional<Relatiegegevens> JournaalOpzoekenBoekhouding::relatie(Relatiesoort soort, qint64 nummer)
{
    const bool deb = soort == Relatiesoort::Debiteur;
    QSqlQuery q = m_db.voerUit(
        deb ? QStringLiteral("SELECT Nummer, Naam, Adres, Postcode, Plaats, Grootboekrekening, BTWKode, Vervallen, "
                             "Voorletters, Voorvoegsels FROM Debiteuren WHERE Nummer = ?")
            : QStringLiteral("SELECT Nummer, Naam, Adres, Postcode, Plaats, Grootboekrekening, BTWKode, Vervallen "
                             "FROM Crediteuren WHERE Nummer = ?"),
        {lang(nummer)});
    if (!q.next())
        return std::nullopt;
    Relatiegegevens r;
    r.Nummer = q.value(0).toLongLong();
    r.Naam = deb ? BerekenCalcNaam(q.value(1).toString(), q.value(8).toString(), q.value(9).toString())
                 : q.value(1).toString();
    r.Adres = q.value(2).toString();
    r.Postcode = q.value(3).toString();
    r.Plaats = q.value(4).toString();
    r.Grootboekrekening = q.value(5).toLongLong();
    r.BTWKode = q.value(6).toInt();
    r.Vervallen = q.value(7).toLongLong() != 0;
    return r;
}

std::optional<Kostenplaatsgegevens> JournaalOpzoekenBoekhouding::kostenplaats(qint64 nummer)
{
    QSqlQuery q = m_db.voerUit(QStringLiteral("SELECT Nummer, Naam, Vervallen FROM Kostenplaatsen WHERE Nummer = ?"),
                               {lang(nummer)});
    if (!q.next())
        return std::nullopt;
    return Kostenplaatsgegevens{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toLongLong() != 0};
}

// EXISTS yields 0 or 1, so an unknown document gives false.
bool JournaalOpzoekenBoekhouding::documentAanwezig(qint64 documentnummer)
{
    return m_db.waarde(QStringLiteral("SELECT EXISTS(SELECT 1 FROM Documenten WHERE Documentnummer = ?)"),
                       {lang(documentnummer)})
               .toInt()
        != 0;
}

// When several invoice rows share the relation and number, the oldest by rowid is returned.
std::optional<Factuurgegevens> JournaalOpzoekenBoekhouding::factuur(Relatiesoort soort, qint64 relatie, qint64 factuur)
{
    QSqlQuery q = m_db.voerUit(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND Factuur = ? ORDER BY rowid LIMIT 1")
                                   .arg(factuurTabel(soort), relatieVeld(soort)),
                               {lang(relatie), lang(factuur)});
    if (!q.next())
        return std::nullopt;
    return leesFactuur(q, soort);
}

// Searches by invoice number across all relations of the kind, returning the oldest match by
// rowid.
std::optional<Factuurgegevens> JournaalOpzoekenBoekhouding::factuurOpNummer(Relatiesoort soort, qint64 factuur)
{
    QSqlQuery q = m_db.voerUit(
        QStringLiteral("SELECT * FROM %1 WHERE Factuur = ? ORDER BY rowid LIMIT 1").arg(factuurTabel(soort)), {lang(factuur)});
    if (!q.next())
        return std::nullopt;
    return leesFactuur(q, soort);
}

std::optional<qint64> JournaalOpzoekenBoekhouding::hoogsteFactuurnummer(Relatiesoort soort)
{
    // MAX over an empty table gives NULL, reported as no number at all.
    const QVariant v = m_db.waarde(QStringLiteral("SELECT MAX(Factuur) FROM %1").arg(factuurTabel(soort)));
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

// Finds an unposted "D" or "C" line elsewhere that refers to the same invoice, in a day book of
// the given kind or of kind 5. It returns that line's day book number, or nothing when no such
// line exists.
std::optional<int> JournaalOpzoekenBoekhouding::factuurOnverwerktGeboekt(Relatiesoort soort, qint64 factuur, int dagboekSoort,
                                                                         int dagboek, int periode, const QDate &boekingsdatum,
                                                                         qint64 regelnummer)
{
    // The line itself is known by its whole key, booking date included: a line with the
    // same number in another batch of the day book and period still counts.
    QSqlQuery q = m_db.voerUit(
        QStringLiteral("SELECT Journaal.Dagboek FROM Journaal LEFT JOIN Dagboeken ON Journaal.Dagboek = Dagboeken.Nummer "
                       "WHERE Journaal.SoortBoeking = ? AND Journaal.Referentienummer = ? AND %1 "
                       "AND NOT (Journaal.Dagboek = ? AND Journaal.Periode = ? AND Journaal.Boekingsdatum IS ? "
                       "AND Journaal.Regelnummer = ?) "
                       "AND (Dagboeken.Soort = ? OR Dagboeken.Soort = 5) ORDER BY Journaal.rowid LIMIT 1")
            .arg(OnverwerktSql),
        {SoortBoekingVan(soort), lang(factuur), dagboek, periode,
         boekingsdatum.isValid() ? QVariant(DatumNaarOpslag(boekingsdatum)) : QVariant(), lang(regelnummer), dagboekSoort});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toInt();
}

Currency JournaalOpzoekenBoekhouding::onverwerktAfgeboekt(Relatiesoort soort, qint64 relatie, qint64 factuur,
                                                          bool alleenPeriodeOnder20)
{
    // Lines on the relation's own side count negative and lines on the other side positive. For a
    // debtor invoice with unposted 100,00 D and 30,00 C, the sum is -100,00 + 30,00 = -70,00.
    const QString eigenKant = SoortBoekingVan(soort);
    // Lines whose day book is missing from Dagboeken drop out as well: the LEFT JOIN leaves Soort
    // NULL, and NULL <> 3 is not true.
    const QVariant som = m_db.waarde(
        QStringLiteral("SELECT SUM(CASE WHEN Journaal.DebetCredit = ? THEN -Journaal.Bedrag ELSE Journaal.Bedrag END) "
                       "FROM Journaal LEFT JOIN Dagboeken ON Journaal.Dagboek = Dagboeken.Nummer "
                       "WHERE %1Journaal.GrbDebCre = ? AND Journaal.Referentienummer = ? AND Journaal.SoortBoeking = ? "
                       "AND %2 AND Dagboeken.Soort <> 3 AND Dagboeken.Soort <> 4 AND Dagboeken.Soort <> 5")
            .arg(alleenPeriodeOnder20 ? QStringLiteral("Journaal.Periode < 20 AND ") : QString(), OnverwerktSql),
        {eigenKant, lang(relatie), lang(factuur), eigenKant});
    return Currency::fromVariant(som);
}

// Takes the VAT account used on most "G" lines of the account, with the lowest number winning a
// tie. Nothing is returned when the account never appears on a "G" line.
std::optional<qint64> JournaalOpzoekenBoekhouding::meestGebruiktBTWGrootboek(qint64 grootboekrekening)
{
    QSqlQuery q = m_db.voerUit(QStringLiteral("SELECT BTWGrootboek FROM Journaal WHERE SoortBoeking = 'G' AND GrbDebCre = ? "
                                              "GROUP BY BTWGrootboek ORDER BY COUNT(Regelnummer) DESC, BTWGrootboek LIMIT 1"),
                               {lang(grootboekrekening)});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toLongLong();
}

std::optional<qint64> JournaalOpzoekenBoekhouding::meestGebruiktBTWGrootboekTegen(qint64 tegenrekening)
{
    QSqlQuery q = m_db.voerUit(QStringLiteral("SELECT BTWGrootboekTegenrekening FROM Journaal WHERE Tegenrekening = ? "
                                              "GROUP BY BTWGrootboekTegenrekening "
                                              "ORDER BY COUNT(Regelnummer) DESC, BTWGrootboekTegenrekening LIMIT 1"),
                               {lang(tegenrekening)});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toLongLong();
}

// Counts whole triples of contra account, VAT code and VAT account, so a proposal always comes
// from one combination that was actually used together.
std::optional<Tegenrekeningvoorstel> JournaalOpzoekenBoekhouding::meestGebruikteTegenrekening(Relatiesoort soort, qint64 relatie,
                                                                                             int dagboekSoort)
{
    QSqlQuery q = m_db.voerUit(
        QStringLiteral("SELECT Journaal.Tegenrekening, Journaal.BTWKodeTegenrekening, Journaal.BTWGrootboekTegenrekening "
                       "FROM Journaal LEFT JOIN Dagboeken ON Journaal.Dagboek = Dagboeken.Nummer "
                       "WHERE Journaal.SoortBoeking = ? AND Journaal.GrbDebCre = ? AND Dagboeken.Soort = ? "
                       "GROUP BY Journaal.Tegenrekening, Journaal.BTWKodeTegenrekening, Journaal.BTWGrootboekTegenrekening "
                       "ORDER BY COUNT(Journaal.Regelnummer) DESC, Journaal.Tegenrekening, "
                       "Journaal.BTWKodeTegenrekening, Journaal.BTWGrootboekTegenrekening LIMIT 1"),
        {SoortBoekingVan(soort), lang(relatie), dagboekSoort});
    if (!q.next())
        return std::nullopt;
    return Tegenrekeningvoorstel{q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toLongLong()};
}

// Periods 61..66 read the single Saldo column of that period. Any other period reads Beginbalans
// plus the debit and credit pairs of periods 1 up to the period, capped at 14. For period 3 the
// result is Beginbalans + (Debet01 - Credit01) + (Debet02 - Credit02) + (Debet03 - Credit03). For
// period 0 or below it is Beginbalans alone.
std::optional<Currency> JournaalOpzoekenBoekhouding::grootboekSaldo(qint64 rekening, int periode)
{
    QStringList kolommen;
    if (periode >= 61 && periode <= 66) {
        kolommen << QStringLiteral("Saldo%1").arg(periode);
    } else {
        kolommen << QStringLiteral("Beginbalans");
        for (int k = 1; k <= std::min(periode, 14); ++k)
            kolommen << QStringLiteral("Debet") + tweeCijfers(k) << QStringLiteral("Credit") + tweeCijfers(k);
    }
    QSqlQuery q = m_db.voerUit(
        QStringLiteral("SELECT %1 FROM Grootboekrekeningen WHERE Nummer = ?").arg(kolommen.join(u',')), {lang(rekening)});
    if (!q.next())
        return std::nullopt;
    Currency saldo = Currency::fromVariant(q.value(0));
    // Starts after Beginbalans and steps over the debit/credit pairs; with one column, as for
    // 61..66, the loop does not run.
    for (int i = 1; i + 1 < kolommen.size(); i += 2)
        saldo += Currency::fromVariant(q.value(i)) - Currency::fromVariant(q.value(i + 1));
    return saldo;
}

// Collects unposted lines of the day book in periods 1 through periodeTm whose booking date lies
// strictly before the given one. The rowid comes first in each row, before all the journal
// columns.
QList<JournaalRegel> JournaalOpzoekenBoekhouding::onverwerkteRegelsVoor(int dagboek, int periodeTm, const QDate &boekingsdatum)
{
    QList<JournaalRegel> regels;
    QSqlQuery q = m_db.voerUit(QStringLiteral("SELECT rowid, * FROM Journaal WHERE Periode >= 1 AND Periode <= ? AND %1 "
                                              "AND Dagboek = ? AND Boekingsdatum < ? ORDER BY Periode, Regelnummer, rowid")
                                   .arg(OnverwerktSql),
                               {periodeTm, dagboek, DatumNaarOpslag(boekingsdatum)});
    while (q.next())
        regels << JournaalRegel::uitQuery(q);
    return regels;
}

// Misses are cached as well: a day book not found is stored as nothing and not asked of m_bron
// again while this object lives.
std::optional<Dagboekgegevens> JournaalOpzoekenVasteInstellingen::dagboek(int nummer)
{
    auto it = m_dagboeken.find(nummer);
    if (it == m_dagboeken.end())
        it = m_dagboeken.emplace(nummer, m_bron.dagboek(nummer)).first;
    return it->second;
}

// The full list is not cached and does not fill the per-number cache; each call reaches m_bron.
QList<Dagboekgegevens> JournaalOpzoekenVasteInstellingen::dagboeken()
{
    return m_bron.dagboeken();
}

std::optional<Grootboekgegevens> JournaalOpzoekenVasteInstellingen::grootboekrekening(qint64 nummer)
{
    return m_bron.grootboekrekening(nummer);
}

std::optional<Relatiegegevens> JournaalOpzoekenVasteInstellingen::relatie(Relatiesoort soort, qint64 nummer)
{
    return m_bron.relatie(soort, nummer);
}

std::optional<Kostenplaatsgegevens> JournaalOpzoekenVasteInstellingen::kostenplaats(qint64 nummer)
{
    return m_bron.kostenplaats(nummer);
}

bool JournaalOpzoekenVasteInstellingen::documentAanwezig(qint64 documentnummer)
{
    return m_bron.documentAanwezig(documentnummer);
}

std::optional<Factuurgegevens> JournaalOpzoekenVasteInstellingen::factuur(Relatiesoort soort, qint64 relatie, qint64 factuur)
{
    return m_bron.factuur(soort, relatie, factuur);
}

std::optional<Factuurgegevens> JournaalOpzoekenVasteInstellingen::factuurOpNummer(Relatiesoort soort, qint64 factuur)
{
    return m_bron.factuurOpNummer(soort, factuur);
}

std::optional<qint64> JournaalOpzoekenVasteInstellingen::hoogsteFactuurnummer(Relatiesoort soort)
{
    return m_bron.hoogsteFactuurnummer(soort);
}

std::optional<int> JournaalOpzoekenVasteInstellingen::factuurOnverwerktGeboekt(Relatiesoort soort, qint64 factuur, int dagboekSoort,
                                                                              int dagboek, int periode, const QDate &boekingsdatum,
                                                                              qint64 regelnummer)
{
    return m_bron.factuurOnverwerktGeboekt(soort, factuur, dagboekSoort, dagboek, periode, boekingsdatum, regelnummer);
}

Currency JournaalOpzoekenVasteInstellingen::onverwerktAfgeboekt(Relatiesoort soort, qint64 relatie, qint64 factuur,
                                                                bool alleenPeriodeOnder20)
{
    return m_bron.onverwerktAfgeboekt(soort, relatie, factuur, alleenPeriodeOnder20);
}

std::optional<qint64> JournaalOpzoekenVasteInstellingen::meestGebruiktBTWGrootboek(qint64 grootboekrekening)
{
    return m_bron.meestGebruiktBTWGrootboek(grootboekrekening);
}

std::optional<qint64> JournaalOpzoekenVasteInstellingen::meestGebruiktBTWGrootboekTegen(qint64 tegenrekening)
{
    return m_bron.meestGebruiktBTWGrootboekTegen(tegenrekening);
}

std::optional<Tegenrekeningvoorstel> JournaalOpzoekenVasteInstellingen::meestGebruikteTegenrekening(Relatiesoort soort,
                                                                                                   qint64 relatie,
                                                                                                   int dagboekSoort)
{
    return m_bron.meestGebruikteTegenrekening(soort, relatie, dagboekSoort);
}

std::optional<Currency> JournaalOpzoekenVasteInstellingen::grootboekSaldo(qint64 rekening, int periode)
{
    return m_bron.grootboekSaldo(rekening, periode);
}

QList<JournaalRegel> JournaalOpzoekenVasteInstellingen::onverwerkteRegelsVoor(int dagboek, int periodeTm,
                                                                              const QDate &boekingsdatum)
{
    return m_bron.onverwerkteRegelsVoor(dagboek, periodeTm, boekingsdatum);
}
