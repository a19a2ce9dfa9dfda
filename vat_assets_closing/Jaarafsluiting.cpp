/*
 * Closes the financial year in one write-locked transaction. voorbereiden stores the year's bounds
 * and start asks twice. controleren refuses on open journal batches, day books in use, a changed
 * calendar, missing master accounts, a bad rate or a moved calendar the control record rejects;
 * uitvoeren repeats the first three checks under the lock. Every six-year history (61 to 66)
 * shifts up one and the current periods collapse into 61: accounts, cost centres, mutations,
 * journal, relations, invoices, depreciation and VAT totals. The control record and ledger are
 * snapshotted first, and the chosen euro conversion runs last.
 */
#include "vat_assets_closing/Jaarafsluiting.h"

#include "common/HoofdSchermStatus.h"
#include "common/StandDatum.h"
#include "common/StandFnk.h"
#include "common/Voortgang.h"
#include "data/BoekhoudingSchema.h"
#include "data/InStukken.h"
#include "data/SchemaDelen.h"
#include "data/StandJet.h"
#include "journal/JournaalGenerator.h"
#include "journal/Journaalbestanden.h"
#include "platform/db/Fouten.h"
#include "platform/db/NlFormaat.h"
#include "platform/db/Tabel.h"
#include "platform/db/Verbinding.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "vat_assets_closing/Afsluitingsrun.h"
#include "vat_assets_closing/ConversieEuro.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <array>
#include <map>
#include <tuple>

namespace {

using schema::tweeCijfers;

// "Saldo66 = Saldo65, ..., Saldo62 = Saldo61" for a history column; an UPDATE reads
// the old values on the right, so the order does not matter.
QStringList historieOmhoog(const QString &prefix)
{
    // For "Saldo" this gives Saldo66 = Saldo65 down to Saldo62 = Saldo61; the old 66 is lost, and
    // 61 is left for the caller to set in the same statement.
    QStringList r;
    for (int p = 66; p >= 62; --p)
        r << QStringLiteral("%1%2 = %1%3").arg(prefix, tweeCijfers(p), tweeCijfers(p - 1));
    return r;
}

QStringList periodenLeeg()
{
    QStringList r;
    for (const QString &k : PeriodeKolommen())
        r << k + QStringLiteral(" = 0");
    return r;
}

// The batches that hold lines not posted, the fixed-entry templates left out; also
// those of a day book that no longer exists.
std::vector<Journaalbestand> openJournalen(int vasteDagboek)
{
    // Read in pieces, so that a large journal keeps the window alive; in the order of
    // day book, period and date.
    std::map<std::tuple<int, int, QString>, int> perBestand;
    // Counts are added with += because one group can turn up in several pieces. The std::map key
    // orders the result by day book, period and stored date text.
    InStukkenLezen(Boekhouding(), QStringLiteral("Journaal"),
                   QStringLiteral("SELECT Dagboek, Periode, Boekingsdatum, count(*) FROM Journaal NOT INDEXED WHERE ")
                       + OnverwerktVoorwaarde()
                       + QStringLiteral(" AND NOT (Dagboek = :vast AND Periode = 0) AND %1 GROUP BY Dagboek, Periode, Boekingsdatum"),
                   {{QStringLiteral(":vast"), vasteDagboek}},
                   [&perBestand](const QSqlQuery &q) {
                       perBestand[{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString()}] += q.value(3).toInt();
                   },
                   nullptr);
    std::vector<Journaalbestand> open;
    for (const auto &[sleutel, aantal] : perBestand) {
        Journaalbestand b;
        b.Dagboek = std::get<0>(sleutel);
        b.Periode = std::get<1>(sleutel);
        // The date was grouped in its stored form and is parsed back only here.
        b.Boekingsdatum = DatumUitOpslag(std::get<2>(sleutel));
        b.AantalRegels = aantal;
        open.push_back(b);
    }
    return open;
}

// The day books another workstation (or this one) holds open: "dagboek 5 Memoriaal".
QStringList dagboekenInGebruik()
{
    QSqlQuery q = Boekhouding().voerUit(QStringLiteral("SELECT Nummer, Naam FROM Dagboeken WHERE InGebruik <> 0 ORDER BY Nummer"));
    QStringList r;
    // trimmed drops the trailing space when Naam is empty, which leaves just "dagboek 5".
    while (q.next())
        r << QStringLiteral("dagboek %1 %2").arg(q.value(0).toString(), q.value(1).toString()).trimmed();
    return r;
}

// A statement over a whole table, in pieces that move the step's bar (InStukken.h).
void perStuk(const QString &tabel, const QString &sql, Voortgang *rijen, const QVariantMap &waarden = {})
{
    InStukkenUitvoeren(Boekhouding(), tabel, sql, waarden, rijen);
}

// A refusal found inside the transaction: told after the rollback, not a failure.
class Weigering : public Exception {
public:
    using Exception::Exception;
};

// The control record as stored, by column name, for the rule's test of the moved calendar.
QVariantMap controleRecord()
{
    // Only the first row by rowid counts, and with no row the map is empty. Names are lowercased
    // so that the rule's lookups in controleren match whatever case the columns use.
    QSqlQuery q = Boekhouding().voerUit(QStringLiteral("SELECT * FROM Controlebestand ORDER BY rowid LIMIT 1"));
    QVariantMap r;
    if (q.next()) {
        const QSqlRecord rij = q.record();
        for (int i = 0; i < rij.count(); ++i)
            r.insert(rij.fieldName(i).toLower(), rij.value(i));
    }
    return r;
}

// The calendar's columns with their values in stored form.
QVariantMap kalenderVelden(const PeriodeKalender &k)
{
    QVariantMap r;
    const auto zet = [&r](const QString &veld, const QDate &d) {
        // An invalid date is stored as a null string, not as an empty one.
        r.insert(veld, d.isValid() ? QVariant(DatumNaarOpslag(d)) : QVariant(QMetaType::fromType<QString>()));
    };
    for (int p = 1; p <= 14; ++p) {
        zet(QStringLiteral("Begindatum") + tweeCijfers(p), k.Begindatum[size_t(p)]);
        zet(QStringLiteral("Einddatum") + tweeCijfers(p), k.Einddatum[size_t(p)]);
    }
    // History periods 61 to 66 are read from array indexes 0 to 5.
    for (int p = 61; p <= 66; ++p) {
        zet(QStringLiteral("Begindatum") + tweeCijfers(p), k.BegindatumHistorie[size_t(p - 61)]);
        zet(QStringLiteral("Einddatum") + tweeCijfers(p), k.EinddatumHistorie[size_t(p - 61)]);
    }
    return r;
}

} // namespace

QDate EinddatumJaarLater(const QDate &datum)
{
    // A last day of February stays a last day of February. The first of March of the next year
    // minus one day gives the 29th in a leap year and the 28th otherwise; every other date goes
    // through DatumJaarLater.
    if (datum.isValid() && datum.month() == 2 && datum.day() == datum.daysInMonth()) {
        const QDate maart(datum.year() + 1, 3, 1);
        return maart.addDays(-1);
    }
    return DatumJaarLater(datum);
}

PeriodeKalender KalenderVolgendJaar(const PeriodeKalender &kalender, int aantalPerioden, const QDate &einddatumJaar)
{
    PeriodeKalender k = kalender;
    // Every copy reads from the unchanged kalender, so their order does not matter. Index 5,
    // period 66, gets the old 65, and the old 66 is dropped.
    for (int i = 5; i >= 1; --i) {
        k.BegindatumHistorie[size_t(i)] = kalender.BegindatumHistorie[size_t(i - 1)];
        k.EinddatumHistorie[size_t(i)] = kalender.EinddatumHistorie[size_t(i - 1)];
    }
    // The closed year becomes period 61, running from the start of period 1 to the year's end.
    k.BegindatumHistorie[0] = kalender.Begindatum[1];
    k.EinddatumHistorie[0] = einddatumJaar;
    // At most 14 periods move a year on; periods beyond the year's count keep their old dates.
    for (int p = 1; p <= aantalPerioden && p <= 14; ++p) {
        k.Begindatum[size_t(p)] = DatumJaarLater(kalender.Begindatum[size_t(p)]);
        k.Einddatum[size_t(p)] = EinddatumJaarLater(kalender.Einddatum[size_t(p)]);
    }
    return k;
}

void Jaarafsluiting::voorbereiden()
{
    const PeriodeKalender k = LeesPeriodeKalender();
    m_aantalPerioden = k.Maximumperiode;
    m_begindatum = k.Begindatum[1];
    // With 2 to 14 periods the year ends at the last period's end; any other count uses the end of
    // period 1.
    m_einddatum = m_aantalPerioden >= 2 && m_aantalPerioden <= 14 ? k.Einddatum[size_t(m_aantalPerioden)] : k.Einddatum[1];
    m_einddatum62 = k.EinddatumHistorie[1];
    m_euro = Controlewaarde(QStringLiteral("ValutaSoort")).toString().toUpper() == u"EUR";
}

QString Jaarafsluiting::jaarTekst(bool niet) const
{
    return QStringLiteral("Huidig jaar van ") + DatumNaarTekst(m_begindatum) + QStringLiteral(" t/m ")
        + DatumNaarTekst(m_einddatum) + (niet ? QStringLiteral(" wordt niet afgesloten") : QStringLiteral(" wordt afgesloten"));
}

Jaarafsluiting::Uitkomst Jaarafsluiting::start(const JaarafsluitingOpties &opties, Voortgang *voortgang)
{
    // Either No stops the run before any check or write.
    if (!VraagJaNee(QStringLiteral("Weet u zeker dat u dit jaar wilt afsluiten ?"))
        || !VraagJaNee(QStringLiteral("Heeft u een back-up gemaakt ?")))
        return Uitkomst::Gestopt;
    if (!controleren(opties))
        return Uitkomst::Geweigerd;
    return uitvoeren(opties, voortgang);
}

QString Jaarafsluiting::weigering() const
{
    // The templates in the fixed-entry day book, period 0, do not count as open batches.
    const std::vector<Journaalbestand> open = openJournalen(int(Controlewaarde(QStringLiteral("VasteJnpDagboek")).toLongLong()));
    if (!open.empty())
        return QStringLiteral("Niet alle journaalbestanden zijn verwerkt; ") + JournalenOpsomming(open);
    if (const QStringList inGebruik = dagboekenInGebruik(); !inGebruik.isEmpty())
        return QStringLiteral("Er is een dagboek in gebruik ?!; ") + inGebruik.join(QStringLiteral(", "));
    const PeriodeKalender k = LeesPeriodeKalender();
    // Uses the same end rule as voorbereiden, so the comparison below is like with like.
    const QDate einde =
        m_aantalPerioden >= 2 && m_aantalPerioden <= 14 ? k.Einddatum[size_t(m_aantalPerioden)] : k.Einddatum[1];
    // Another workstation may have closed the year or changed the calendar since the tab showed it.
    if (k.Maximumperiode != m_aantalPerioden || k.Begindatum[1] != m_begindatum || einde != m_einddatum)
        return QStringLiteral("De periodekalender is gewijzigd sinds het tabblad werd geopend; ") + jaarTekst(true);
    return QString();
}

bool Jaarafsluiting::controleren(const JaarafsluitingOpties &opties)
{
    if (const QString reden = weigering(); !reden.isEmpty()) {
        MeldingEnLogboek(reden);
        return false;
    }
    QStringList stam;
    // GrootboekKapitaal is required only when the opening balance is carried forward, and
    // GrootboekVerschillen only for the euro conversion.
    if (opties.beginbalansDoorboeken)
        stam << QStringLiteral("GrootboekKapitaal");
    if (opties.conversieEuro)
        stam << QStringLiteral("GrootboekVerschillen");
    if (!StamrekeningenAanwezig(stam))
        return false;
    // A rate of 0 or below is refused before BedragNaarEuro, which needs a rate above 0, can be
    // reached.
    if (opties.conversieEuro && opties.koersEuro <= 0) {
        MeldingEnLogboek(QStringLiteral("Koers Euro is niet correct"));
        return false;
    }
    // The moved calendar must pass the control record's rule now, not refuse the post at the end.
    QVariantMap record = controleRecord();
    // The merge overwrites only the calendar columns, so the rule sees the rest of the record as
    // it is stored.
    const QVariantMap nieuw = kalenderVelden(KalenderVolgendJaar(LeesPeriodeKalender(), m_aantalPerioden, m_einddatum));
    for (auto it = nieuw.cbegin(); it != nieuw.cend(); ++it)
        record.insert(it.key().toLower(), it.value());
    // Each lookup lowercases the field name to match the keys of the merged record.
    const QString fouten = ControlebestandFouten([&record](const QString &veld) { return record.value(veld.toLower()); });
    if (!fouten.isEmpty()) {
        MeldingEnLogboek(QStringLiteral("Controlebestand: ") + fouten);
        return false;
    }
    return true;
}

Jaarafsluiting::Uitkomst Jaarafsluiting::uitvoeren(const JaarafsluitingOpties &opties, Voortgang *voortgang)
{
    // 13 is the count of stap(...) calls below. The euro conversion reports through voortgang
    // itself and is not counted, so adding a step means raising this number.
    Stappen stap(voortgang, 13);
    try {
        const GeenTussentijdsSchrijven inGeheugen;
        Transactie transactie(Boekhouding(), Transactie::Slot::Schrijven);
        // Checked again under the write lock, because another workstation may have posted, opened
        // a day book or closed the year since controleren. A Weigering leaves the transaction
        // without a commit.
        if (const QString reden = weigering(); !reden.isEmpty())
            throw Weigering(reden);

        // The old log is deleted before this run writes its own lines, so the new log starts with
        // this closing.
        if (opties.logboekVerwijderen) {
            Boekhouding().voerUit(QStringLiteral("DELETE FROM Logboek"));
            SchrijfLogboek(QStringLiteral("Jaarafsluiting: logboek verwijderd"));
        }
        SchrijfLogboek(jaarTekst());
        SchrijfLogboek(opties.beginbalansDoorboeken ? QStringLiteral("De beginbalans wordt doorgeboekt")
                                                    : QStringLiteral("De beginbalans wordt NIET doorgeboekt"));
        SchrijfLogboek(opties.grootboekmutatiesVerwijderen ? QStringLiteral("Oude grootboekmutaties worden verwijderd")
                                                           : QStringLiteral("Oude grootboekmutaties worden NIET verwijderd"));
        SchrijfLogboek(opties.journaalmutatiesVerwijderen ? QStringLiteral("Oude journaalmutaties worden verwijderd")
                                                          : QStringLiteral("Oude journaalmutaties worden NIET verwijderd"));
        if (opties.conversieEuro)
            SchrijfLogboek(QStringLiteral("Conversie Euro wordt uitgevoerd ") + KoersEuroTekst(opties.koersEuro).rightJustified(9));

        // Read now, before controlebestand overwrites the calendar and resets BTWPeriodeVerwerkt
        // at the end of the run.
        const PeriodeKalender kalender = LeesPeriodeKalender();
        const int btwPeriodeVerwerkt = int(Controlewaarde(QStringLiteral("BTWPeriodeVerwerkt")).toLongLong());
        // The snapshots are keyed by the year of the closing year's end date; an existing row for
        // that year is overwritten through ON CONFLICT.
        const int jaar = m_einddatum.year();

        stap(QStringLiteral("Veiligstellen stamgegevens"));
        {
            QStringList kolommen;
            for (int p = 1; p <= 14; ++p)
                kolommen << QStringLiteral("Begindatum") + tweeCijfers(p) << QStringLiteral("Einddatum") + tweeCijfers(p);
            kolommen << QStringLiteral("Periodenummer") << QStringLiteral("Maximumperiode");
            QStringList bijwerken;
            for (const QString &k : std::as_const(kolommen))
                bijwerken << k + QStringLiteral(" = excluded.") + k;
            // Copies the calendar, period number and period count of the first control row into
            // ResultaatControle for this year.
            Boekhouding().voerUit(QStringLiteral("INSERT INTO ResultaatControle (Jaar, %1) SELECT ?, %1 FROM Controlebestand "
                                                 "WHERE rowid = (SELECT MIN(rowid) FROM Controlebestand) "
                                                 "ON CONFLICT(Jaar) DO UPDATE SET %2")
                                      .arg(kolommen.join(u','), bijwerken.join(u',')),
                                  {jaar});
        }
        stap(QStringLiteral("Veiligstellen grootboek"));
        {
            const QString bedragen = (QStringList{QStringLiteral("Beginbalans")} + PeriodeKolommen()
                                      + Kolomnamen(QStringLiteral("Saldo"), 61, 66))
                                         .join(u',');
            QStringList bijwerken;
            for (const QString &k : bedragen.split(u','))
                bijwerken << k + QStringLiteral(" = excluded.") + k;
            // Passing "%1" as the third argument puts a %1 back after WHERE. One arg() call with
            // three strings replaces %1 to %3 together, and this leaves the same trailing %1 that
            // every other perStuk statement here ends with.
            perStuk(QStringLiteral("Grootboekrekeningen"),
                    QStringLiteral("INSERT INTO ResultaatGrootboek (Jaar, Nummer, %1) SELECT :jaar, Nummer, %1 "
                                   "FROM Grootboekrekeningen WHERE %3 ON CONFLICT(Nummer, Jaar) DO UPDATE SET %2")
                        .arg(bedragen, bijwerken.join(u','), QStringLiteral("%1")),
                    stap.rijen(), {{QStringLiteral(":jaar"), jaar}});
        }
        stap(QStringLiteral("Afsluiten grootboek"));
        rekeningen(opties, stap.rijen());
        stap(QStringLiteral("Afsluiten kostenplaatsen"));
        kostenplaatsen(stap.rijen());
        stap(QStringLiteral("Afsluiten grootboekmutaties"));
        grootboekmutaties(opties, stap);
        stap(QStringLiteral("Afsluiten journaal"));
        journaal(opties, stap);
        stap(QStringLiteral("Afsluiten debiteuren"));
        // Each pair adds Huidig into Vorig and clears Huidig. The right-hand sides read the old
        // row, so clearing Huidig does not disturb the sum: Vorig 300 and Huidig 200 become 500
        // and 0.
        const auto relaties = [&stap](const QString &tabel, std::initializer_list<const char *> paren) {
            QStringList zet;
            for (const char *paar : paren) {
                const QString p = QLatin1String(paar);
                zet << QStringLiteral("%1Vorig = COALESCE(%1Vorig, 0) + COALESCE(%1Huidig, 0)").arg(p)
                    << QStringLiteral("%1Huidig = 0").arg(p);
            }
            perStuk(tabel, QStringLiteral("UPDATE ") + tabel + QStringLiteral(" SET ") + zet.join(u',') + QStringLiteral(" WHERE %1"),
                    stap.rijen());
        };
        // Debtors also carry TotaalKorting; creditors do not.
        relaties(QStringLiteral("Debiteuren"), {"TotaalFacturen", "TotaalBetaald", "Saldo", "TotaalAfgeboekt", "TotaalKorting"});
        stap(QStringLiteral("Afsluiten facturen debiteuren"));
        // IS NOT 0 also catches NULL, so every invoice ends in period 0.
        perStuk(QStringLiteral("DebiteurenFacturen"),
                QStringLiteral("UPDATE DebiteurenFacturen NOT INDEXED SET Periode = 0 WHERE Periode IS NOT 0 AND %1"), stap.rijen());
        stap(QStringLiteral("Afsluiten crediteuren"));
        relaties(QStringLiteral("Crediteuren"), {"TotaalFacturen", "TotaalBetaald", "Saldo", "TotaalAfgeboekt"});
        stap(QStringLiteral("Afsluiten facturen crediteuren"));
        perStuk(QStringLiteral("CrediteurenFacturen"),
                QStringLiteral("UPDATE CrediteurenFacturen NOT INDEXED SET Periode = 0 WHERE Periode IS NOT 0 AND %1"), stap.rijen());
        stap(QStringLiteral("Afsluiten afschrijvingen"));
        {
            // The year leaving the history is added to AfschrVoor66, so 100,00 plus an AfschrPer66
            // of 10,00 gives 110,00. The history then shifts, AfschrPer61 takes the sum of periods
            // 1 to 14, and those periods are zeroed.
            QStringList zet{QStringLiteral("AfschrVoor66 = COALESCE(AfschrVoor66, 0) + COALESCE(AfschrPer66, 0)")};
            zet << historieOmhoog(QStringLiteral("AfschrPer"));
            QStringList som;
            for (int p = 1; p <= 14; ++p)
                som << QStringLiteral("COALESCE(AfschrPer%1, 0)").arg(tweeCijfers(p));
            zet << QStringLiteral("AfschrPer61 = ") + som.join(QStringLiteral(" + "));
            for (int p = 1; p <= 14; ++p)
                zet << QStringLiteral("AfschrPer%1 = 0").arg(tweeCijfers(p));
            perStuk(QStringLiteral("AfschrijvingItems"),
                    QStringLiteral("UPDATE AfschrijvingItems SET ") + zet.join(u',') + QStringLiteral(" WHERE %1"), stap.rijen());
        }
        stap(QStringLiteral("Afsluiten BTW-totalen"));
        btwTotalen(btwPeriodeVerwerkt);
        stap(QStringLiteral("Afsluiten controlebestand"));
        // The calendar moves by the period count and end date that voorbereiden stored.
        controlebestand(KalenderVolgendJaar(kalender, m_aantalPerioden, m_einddatum));

        // Runs last, after every column has moved, inside the same transaction, so a failure there
        // rolls back the whole closing.
        if (opties.conversieEuro)
            ConversieEuroUitvoeren(opties.koersEuro, voortgang);
        transactie.commit(NaastDeLus);
    } catch (const Weigering &w) {
        AfsluitingCursorsVernieuwen();
        MeldingEnLogboek(w.melding());
        if (voortgang)
            voortgang->status(QStringLiteral("Verwerking afgebroken"));
        return Uitkomst::Geweigerd;
    } catch (const std::exception &fout) {
        AfsluitingAfgebroken(QStringLiteral("Jaarafsluiting"), fout, voortgang);
        return Uitkomst::Afgebroken;
    }
    // Journal entry starts the new year on period 1 and its first end date.
    HoofdSchermStatus &hoofd = Hoofdscherm();
    hoofd.HuidigDagboek = 0;
    hoofd.HuidigePeriode = 0;
    hoofd.HuidigeBoekingsdatum = QDate();
    hoofd.JournaalOpen = false;
    AfsluitingCursorsVernieuwen();
    stap.klaar(QStringLiteral("Afsluiten is gereed"));
    return Uitkomst::Afgesloten;
}

void Jaarafsluiting::rekeningen(const JaarafsluitingOpties &opties, Voortgang *rijen)
{
    // Saldo61 and Beginbalans both read the period columns before they change, because an UPDATE's
    // right-hand sides see the old row; that lets the same statement zero the periods.
    QStringList zet = historieOmhoog(QStringLiteral("Saldo"));
    zet << QStringLiteral("Saldo61 = ") + SaldoPeriodeSql(0, 14);
    // With doorboeken, only balance accounts (RekeningSoort 'B') carry the year's total forward as
    // their new Beginbalans; every other account, and every account without doorboeken, starts at
    // 0.
    zet << QStringLiteral("Beginbalans = CASE WHEN :doorboeken AND RekeningSoort = 'B' THEN %1 ELSE 0 END").arg(SaldoPeriodeSql(0, 14));
    zet << periodenLeeg();
    // Budgets shift like the balances, and the current budget is copied into 61 without being
    // cleared. Notes are copied into 61 and then cleared.
    zet << historieOmhoog(QStringLiteral("BudgetBedrag")) << QStringLiteral("BudgetBedrag61 = BudgetBedrag");
    zet << historieOmhoog(QStringLiteral("Notities")) << QStringLiteral("Notities61 = Notities")
        << QStringLiteral("Notities = NULL");
    perStuk(QStringLiteral("Grootboekrekeningen"),
            QStringLiteral("UPDATE Grootboekrekeningen SET ") + zet.join(u',') + QStringLiteral(" WHERE %1"), rijen,
            {{QStringLiteral(":doorboeken"), opties.beginbalansDoorboeken ? 1 : 0}});

    // Runs after the update, on the new Beginbalans values.
    BeginbalansSluitenOpKapitaal();
}

void Jaarafsluiting::kostenplaatsen(Voortgang *rijen)
{
    QStringList zet = historieOmhoog(QStringLiteral("Saldo"));
    // Cost centres always start the new year with Beginbalans 0.
    zet << QStringLiteral("Saldo61 = ") + SaldoPeriodeSql(0, 14) << QStringLiteral("Beginbalans = 0") << periodenLeeg();
    perStuk(QStringLiteral("Kostenplaatsen"), QStringLiteral("UPDATE Kostenplaatsen SET ") + zet.join(u',') + QStringLiteral(" WHERE %1"),
            rijen);
}

void Jaarafsluiting::grootboekmutaties(const JaarafsluitingOpties &opties, Stappen &stap)
{
    // Period 66 is always deleted first, or all of 62 to 66 when chosen; without this, the update
    // below would move rows of 66 into 61 through its ELSE branch.
    perStuk(QStringLiteral("Grootboekmutatie"),
            opties.grootboekmutatiesVerwijderen
                ? QStringLiteral("DELETE FROM Grootboekmutatie NOT INDEXED WHERE Periode BETWEEN 62 AND 66 AND %1")
                : QStringLiteral("DELETE FROM Grootboekmutatie NOT INDEXED WHERE Periode = 66 AND %1"),
            stap.rijen(0, 2));
    // Periods 61 to 65 move up one, and every other period, the current ones included, becomes 61.
    perStuk(QStringLiteral("Grootboekmutatie"),
            QStringLiteral("UPDATE Grootboekmutatie SET Periode = CASE WHEN Periode BETWEEN 61 AND 65 THEN Periode + 1 "
                           "ELSE 61 END WHERE %1"),
            stap.rijen(1, 2));
}

void Jaarafsluiting::journaal(const JaarafsluitingOpties &opties, Stappen &stap)
{
    perStuk(QStringLiteral("Journaal"),
            opties.journaalmutatiesVerwijderen ? QStringLiteral("DELETE FROM Journaal NOT INDEXED WHERE Periode BETWEEN 62 AND 66 AND %1")
                                               : QStringLiteral("DELETE FROM Journaal NOT INDEXED WHERE Periode = 66 AND %1"),
            stap.rijen(0, 2));
    // The fixed-entry templates stay in period 0, dated a year on.
    perStuk(QStringLiteral("Journaal"),
            QStringLiteral("UPDATE Journaal SET "
                           "Boekingsdatum = CASE WHEN Periode = 0 AND Dagboek = :vast THEN :datum ELSE Boekingsdatum END, "
                           "Periode = CASE WHEN Periode = 0 AND Dagboek = :vast THEN 0 "
                           "WHEN Periode BETWEEN 61 AND 65 THEN Periode + 1 ELSE 61 END WHERE %1"),
            stap.rijen(1, 2),
            {{QStringLiteral(":vast"), Controlewaarde(QStringLiteral("VasteJnpDagboek")).toLongLong()},
             {QStringLiteral(":datum"), DatumNaarOpslag(DatumJaarLater(m_begindatum))}});
}

void Jaarafsluiting::btwTotalen(int btwPeriodeVerwerkt)
{
    // The amount columns are taken in schema order from VraagWaarde1A to TotaalAangifte, so the
    // last of them is TotaalAangifte.
    const TabelDef &def = BoekhoudingTabelDef("BTWtotalen");
    QStringList bedragen;
    for (int i = def.kolomIndex(QStringLiteral("VraagWaarde1A")); i <= def.kolomIndex(QStringLiteral("TotaalAangifte")); ++i)
        bedragen << def.kolommen[size_t(i)].naam;
    const int totaalIndex = int(bedragen.size()) - 1;
    const int vijfG = int(bedragen.indexOf(QStringLiteral("VraagBedrag5G")));

    struct Werkrij {
        bool gevuld = false;
        std::vector<Currency> bedrag;
        QVariant datum;
    };
    // Holds one work row per target period 61 to 66, at index doel − 61.
    std::array<Werkrij, 6> werk;
    for (Werkrij &w : werk)
        w.bedrag.assign(size_t(bedragen.size()), Currency());

    QSqlQuery q = Boekhouding().voerUit(QStringLiteral("SELECT Periode, DatumBoekhouding, ") + bedragen.join(u',')
                                        + QStringLiteral(" FROM BTWtotalen ORDER BY Periode, rowid"));
    while (q.next()) {
        const int periode = q.value(0).toInt();
        int doel = 0;
        // Current periods 1 to 14 merge into 61 and history periods 61 to 65 shift up one. Period
        // 66 and any other period, 0 included, keep doel 0 and are dropped.
        if (periode >= 1 && periode <= 14)
            doel = 61;
        else if (periode >= 61 && periode <= 65)
            doel = periode + 1;
        if (doel == 0)
            continue;
        Werkrij &w = werk[size_t(doel - 61)];
        w.gevuld = true;
        // Period 61 is dated at the closed year's end. Shifted rows keep their own date, which is
        // the last row's date when several rows share a period.
        w.datum = doel == 61 ? QVariant(DatumNaarOpslag(m_einddatum)) : q.value(1);
        // For 61 the TotaalAangifte of the current periods is left out and rebuilt from
        // VraagBedrag5G. With 5G amounts of 100, 200, 300 and 400 in periods 1 to 4 and
        // BTWPeriodeVerwerkt 3, the total is 600.
        for (int i = 0; i < bedragen.size(); ++i) {
            if (doel != 61 || i != totaalIndex)
                w.bedrag[size_t(i)] += Currency::fromVariant(q.value(2 + i));
        }
        // What was declared for the closed year: the returns that were finally processed.
        if (doel == 61 && periode <= btwPeriodeVerwerkt)
            w.bedrag[size_t(totaalIndex)] += Currency::fromVariant(q.value(2 + vijfG));
    }

    // Every row is deleted and only the aggregated ones are reinserted, with Periode and
    // PeriodeBoekhouding both set to the target; a target with no source row gets no row.
    Boekhouding().voerUit(QStringLiteral("DELETE FROM BTWtotalen"));
    // One placeholder each for the period, its copy and the date, then one per amount column.
    QStringList tekens(bedragen.size() + 3, QStringLiteral("?"));
    QSqlQuery invoegen = Boekhouding().bereid(QStringLiteral("INSERT INTO BTWtotalen (Periode, PeriodeBoekhouding, DatumBoekhouding, ")
                                              + bedragen.join(u',') + QStringLiteral(") VALUES (") + tekens.join(u',')
                                              + QStringLiteral(")"));
    for (int doel = 61; doel <= 66; ++doel) {
        const Werkrij &w = werk[size_t(doel - 61)];
        if (!w.gevuld)
            continue;
        invoegen.bindValue(0, doel);
        invoegen.bindValue(1, doel);
        invoegen.bindValue(2, w.datum);
        for (int i = 0; i < bedragen.size(); ++i)
            invoegen.bindValue(3 + i, w.bedrag[size_t(i)].toVariant());
        Uitvoeren(invoegen);
    }
}

void Jaarafsluiting::controlebestand(const PeriodeKalender &nieuw)
{
    const QVariantMap velden = kalenderVelden(nieuw);
    ControlebestandBijwerken([&velden](Tabel &t) {
        for (auto it = velden.cbegin(); it != velden.cend(); ++it)
            t.zet(it.key(), it.value());
        // The new year starts in period 1, with no fixed-entry period and no VAT period processed
        // yet.
        t.zet(QStringLiteral("Periodenummer"), 1);
        t.zet(QStringLiteral("VasteJnpPeriode"), 0);
        t.zet(QStringLiteral("BTWPeriodeVerwerkt"), 0);
    });
}
