/*
 * Brings the financial figures of another bookkeeping, reached in SQL as ander.*, into the open
 * bookkeeping for a year code: 1 is the current year with periods 0 to its maximum, and 61 to 66
 * are history years. FinancieleGegevensKopieren replaces the target year: it deletes that year's
 * mutations and journal lines, zeroes its figures, adds the accounts, day books and cost centres
 * the open bookkeeping lacks, and then copies figures, mutations and journal lines.
 * FinancieleGegevensConsolideren instead adds the figures to the accounts their
 * GrootboekConsolidatie names and writes one mutation per non-zero figure. Both copy the calendar
 * first, work in one write transaction and refresh cursors only after the commit. The remaining
 * helpers read and check year codes and build the period texts of a selection list.
 */
#include "exchange/KopierenFinancieel.h"

#include "common/StandFnk.h"
#include "common/Stappen.h"
#include "common/Voortgang.h"
#include "data/BoekhoudingSchema.h"
#include "data/DataModules.h"
#include "data/Periodekolommen.h"
#include "data/Runafloop.h"
#include "data/StandJet.h"
#include "data/StandKol.h"
#include "exchange/KopierenGedeeld.h"
#include "exchange/StandAnd.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/Fouten.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlField>
#include <QSqlRecord>

namespace {

// Codes 61 to 66 are the history years. Together with 1, they are the only codes
// KopieerJaren::geldig accepts.
bool isHistorie(int jaar)
{
    return jaar >= 61 && jaar <= 66;
}

QString tweeCijfers(int n)
{
    // Pads to two digits, so 3 gives "03", as in Debet03.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The period range a year code covers on the source side (`maximum`: the other's
// Maximumperiode) or, with maximum 14, on the target side.
std::pair<int, int> Bereik(int jaar, int maximum)
{
    // For example, year 1 with the other's Maximumperiode 12 gives periods 0 to 12, so opening
    // balances (period 0) are included. History year 63 gives 63 to 63.
    return jaar == 1 ? std::pair{0, maximum} : std::pair{jaar, jaar};
}

// Begin and end date of a year code in a calendar.
std::pair<QDate, QDate> JaarDatums(const PeriodeKalender &k, int jaar)
{
    // The current year spans from the begin of period 1 to the end of Maximumperiode. A history
    // code is itself a period of the calendar.
    if (jaar == 1)
        return {PeriodeDatum(k, 1, false), PeriodeDatum(k, k.Maximumperiode, true)};
    return {PeriodeDatum(k, jaar, false), PeriodeDatum(k, jaar, true)};
}

// The target year's calendar: a history year gets the source year's two dates, the
// current year the other's whole calendar and Maximumperiode. Through the control
// record's rule.
void KalenderKopieren(const PeriodeKalender &ander, KopieerJaren jaren)
{
    ControlebestandBijwerken([&](Tabel &t) {
        // geldig ensures that doel 1 implies bron 1, so the whole calendar moves. For a history
        // target, the source year collapses into one pair of dates. For example, bron 1 into doel
        // 62 sets Begindatum62 to the other's begin of period 1 and Einddatum62 to the end of its
        // last period.
        if (jaren.doel == 1) {
            for (int p = 1; p <= 14; ++p) {
                t.zet(QStringLiteral("Begindatum") + tweeCijfers(p), ander.Begindatum[size_t(p)]);
                t.zet(QStringLiteral("Einddatum") + tweeCijfers(p), ander.Einddatum[size_t(p)]);
            }
            t.zet(QStringLiteral("Maximumperiode"), ander.Maximumperiode);
        } else {
            const auto [begin, einde] = JaarDatums(ander, jaren.bron);
            t.zet(QStringLiteral("Begindatum%1").arg(jaren.doel), begin);
            t.zet(QStringLiteral("Einddatum%1").arg(jaren.doel), einde);
        }
    });
}

// "Beginbalans = 0, Debet01 = 0, ..." for the figure columns of a target year.
QString Nulzetten(int doel)
{
    QStringList delen;
    // For doel 62 the result is only "Saldo62 = 0". The text follows SET, so callers append
    // further assignments with a leading comma.
    const QStringList kolommen = doel == 1 ? QStringList{QStringLiteral("Beginbalans")} + PeriodeKolommen()
                                           : QStringList{QStringLiteral("Saldo%1").arg(doel)};
    for (const QString &k : kolommen)
        delen << k + QStringLiteral(" = 0");
    return delen.join(QStringLiteral(", "));
}

// A column list without the named columns, in table order.
QStringList KolommenZonder(const char *tabel, const QStringList &zonder)
{
    QStringList r;
    // The columns keep schema order. The same list then serves as both the INSERT column list and
    // the SELECT list, so the columns match by position.
    for (const KolomDef &k : BoekhoudingTabelDef(tabel).kolommen)
        if (!zonder.contains(k.naam, Qt::CaseInsensitive))
            r << k.naam;
    return r;
}

// Appends the cost centres of the other bookkeeping that the open one lacks, with
// their number and name and every figure 0, through the table's rule.
void NieuweKostenplaatsen()
{
    // Built once. It lists every figure and distribution column a new cost centre starts with as
    // 0.
    static const QStringList nullen = [] {
        QStringList r{QStringLiteral("BudgetKode"), QStringLiteral("Beginbalans"), QStringLiteral("GrootboekVerdeling"),
                      QStringLiteral("KostenplaatsRestant")};
        r << Kolomnamen(QStringLiteral("Budget"), 1, 20) << PeriodeKolommen() << Kolomnamen(QStringLiteral("Saldo"), 61, 66)
          << Kolomnamen(QStringLiteral("Kostenplaats"), 1, 24) << Kolomnamen(QStringLiteral("Percentage"), 1, 24);
        return r;
    }();
    Tabel &t = StandJet().TableAKstP;
    if (!t.isOpen())
        t.open();
    // Only numbers missing from main are appended, in number order. Existing cost centres are not
    // touched here; the caller's UPDATE fills in their figures.
    for (const QSqlRecord &bron :
         Rijen(QStringLiteral("SELECT Nummer, Naam FROM ander.Kostenplaatsen WHERE Nummer NOT IN (SELECT Nummer FROM main.Kostenplaatsen) "
                              "ORDER BY Nummer"))) {
        t.append();
        VeldenOvernemen(t, bron, {QStringLiteral("Nummer"), QStringLiteral("Naam")});
        for (const QString &k : nullen)
            t.zet(k, 0);
        t.zet(QStringLiteral("Vervallen"), false);
        NieuwRecordPosten(t);
    }
}

// Whether a master row of that number exists in the open bookkeeping.
bool Bestaat(const char *tabel, const QVariant &nummer)
{
    // Null and 0 count as absent without a query, so a reference of 0 stays 0. The table name is
    // spliced into the SQL, so only fixed names are passed.
    return !nummer.isNull() && nummer.toLongLong() != 0
        && Boekhouding().waarde(QStringLiteral("SELECT 1 FROM main.%1 WHERE Nummer = ?").arg(QLatin1String(tabel)), {nummer}).isValid();
}

// A new account from the other bookkeeping's: its master data, a cost type and
// result group only where the open bookkeeping has them, every figure 0.
void RekeningAanleggen(const QSqlRecord &bron, qint64 nummer, const QStringList &velden)
{
    Tabel &t = StandJet().TableAGrb;
    if (!t.isOpen())
        t.open();
    t.append();
    // The number can differ from the source row's own number: consolidation passes the
    // GrootboekConsolidatie target.
    t.zet(QStringLiteral("Nummer"), nummer);
    VeldenOvernemen(t, bron, velden);
    for (const char *veld : {"Kostensoort", "Resultaatgroep"}) {
        const QVariant v = bron.value(QLatin1String(veld));
        // The first letter picks the table: Kostensoort is checked in Kostensoorten and
        // Resultaatgroep in Resultaatgroepen. A reference the open bookkeeping lacks is stored as
        // 0.
        t.zet(QLatin1String(veld), Bestaat(veld[0] == 'K' ? "Kostensoorten" : "Resultaatgroepen", v) ? v : QVariant(0));
    }
    for (const QString &k : QStringList{QStringLiteral("Beginbalans")} + PeriodeKolommen() + Kolomnamen(QStringLiteral("Saldo"), 61, 66))
        t.zet(k, 0);
    t.zet(QStringLiteral("Vervallen"), false);
    NieuwRecordPosten(t);
}

const QStringList &Budgetkolommen()
{
    // The budget figures of every year: BudgetBedrag, its variants 61 to 66, and Begroting.
    static const QStringList r = QStringList{QStringLiteral("BudgetBedrag")} + Kolomnamen(QStringLiteral("BudgetBedrag"), 61, 66)
        + QStringList{QStringLiteral("Begroting")};
    return r;
}

void NieuweRekeningenKopieren()
{
    // New accounts take the other's budgets of every year and its consolidation account. Existing
    // accounts get only the target year's budget, through the UPDATE in
    // FinancieleGegevensKopieren.
    const QStringList velden = QStringList{QStringLiteral("Naam"), QStringLiteral("RekeningSoort"), QStringLiteral("Verdichten"),
                                           QStringLiteral("BTWAutomatisch"), QStringLiteral("BTWKode"), QStringLiteral("BTWKode99"),
                                           QStringLiteral("BTWVraag"), QStringLiteral("BudgetKode"), QStringLiteral("GrootboekConsolidatie")}
        + Budgetkolommen();
    for (const QSqlRecord &bron : Rijen(QStringLiteral("SELECT * FROM ander.Grootboekrekeningen WHERE Nummer NOT IN "
                                                       "(SELECT Nummer FROM main.Grootboekrekeningen) ORDER BY Nummer")))
        RekeningAanleggen(bron, bron.value(QStringLiteral("Nummer")).toLongLong(), velden);
}

void NieuweDagboekenKopieren()
{
    const QStringList velden{QStringLiteral("Nummer"),   QStringLiteral("Naam"),    QStringLiteral("GrootboekTegen"),
                             QStringLiteral("Rekeningnummer"), QStringLiteral("Soort"), QStringLiteral("KodeBank"),
                             QStringLiteral("GrootboekOnbekend"), QStringLiteral("IBAN"), QStringLiteral("BIC")};
    Tabel &t = StandJet().TableADag;
    if (!t.isOpen())
        t.open();
    // Day books present in both keep the open bookkeeping's data. Missing ones are added under
    // their own number.
    for (const QSqlRecord &bron : Rijen(QStringLiteral("SELECT * FROM ander.Dagboeken WHERE Nummer NOT IN "
                                                       "(SELECT Nummer FROM main.Dagboeken) ORDER BY Nummer"))) {
        t.append();
        VeldenOvernemen(t, bron, velden);
        NieuwRecordPosten(t);
    }
}

} // namespace

bool KopieerJaren::geldig() const
{
    // Allowed pairs are 1 into 1, 1 into a history year, and history into history. A history year
    // into the current year is refused.
    const auto ok = [](int j) { return j == 1 || isHistorie(j); };
    return ok(bron) && ok(doel) && (doel != 1 || bron == 1);
}

KopieerJaren KopieerJarenLezen(const QString &bronjaar, const QString &doeljaar)
{
    bool okB = false, okD = false;
    // If either code is not a whole number, the result is a default-constructed KopieerJaren.
    KopieerJaren j{bronjaar.trimmed().toInt(&okB), doeljaar.trimmed().toInt(&okD)};
    if (!okB || !okD)
        return {};
    // For example, "62" into "1" gives {62, 0}, which geldig refuses because 0 is not a year code.
    if (j.doel == 1 && j.bron != 1)
        j.doel = 0;
    return j;
}

QStringList KopieerPeriodeLijst(const PeriodeKalender &k)
{
    const auto d = [](const QDate &datum) { return datum.toString(QStringLiteral("dd-MM-yyyy")); };
    // Clamped, so a Maximumperiode outside 1 to 14 still yields dates.
    const int maximum = std::clamp(k.Maximumperiode, 1, 14);
    // Builds seven lines: index 0 for the current year, then indexes 1 to 6 for years 61 to 66.
    // KopieerPeriodeTekst depends on this order.
    QStringList r{QStringLiteral("01: ") + d(PeriodeDatum(k, 1, false)) + QStringLiteral(" t/m ") + d(PeriodeDatum(k, maximum, true))};
    for (int j = 61; j <= 66; ++j)
        r << QStringLiteral("%1: ").arg(j) + d(PeriodeDatum(k, j, false)) + QStringLiteral(" t/m ") + d(PeriodeDatum(k, j, true));
    return r;
}

QString KopieerPeriodeTekst(const QStringList &lijst, const QString &code)
{
    bool ok = false;
    const int j = code.trimmed().toInt(&ok);
    const int regel = !ok ? -1 : j == 1 ? 0 : isHistorie(j) ? j - 60 : -1;
    if (regel < 0 || regel >= lijst.size())
        return {};
    // Drops the four characters "NN: " and keeps the two dates joined by " t/m " (25 characters).
    return lijst.at(regel).mid(4, 30);
}

PeriodeKalender AndereKalender(TStandAnd &ander)
{
    Tabel &ctr = ander.TableACtr;
    if (!ctr.isOpen())
        ctr.open();
    ctr.first();
    // A control table without records gives a default-constructed calendar.
    if (ctr.isLeeg())
        return {};
    return PeriodeKalender::uitRecord([&](const QString &veld) { return ctr.waarde(veld); });
}

int HuidigDagboekVanCursor()
{
    Tabel &dag = StandJet().TableADag;
    // Uses the day book the cursor stands on. When the table is not open or has no current row, it
    // takes the lowest number in Dagboeken.
    if (dag.isOpen() && !dag.isLeeg() && !dag.eof())
        return int(dag.geheel(QStringLiteral("Nummer")));
    return Boekhouding().waarde(QStringLiteral("SELECT MIN(Nummer) FROM Dagboeken")).toInt();
}

KopieerUitkomst FinancieleGegevensKopieren(TStandAnd &ander, KopieerJaren jaren, Voortgang *voortgang)
{
    // An invalid pair is refused before anything is opened or written.
    if (!jaren.geldig())
        return KopieerUitkomst::Ongeldig;
    const PeriodeKalender kalender = AndereKalender(ander);
    const auto [bronVan, bronTm] = Bereik(jaren.bron, kalender.Maximumperiode);
    // The target range for year 1 always runs to 14, so target periods beyond the other's
    // Maximumperiode are cleared as well.
    const auto [doelVan, doelTm] = Bereik(jaren.doel, 14);
    const int d = jaren.doel;
    // Nine steps, matching the nine status calls below.
    Stappen status(voortgang, 9);
    try {
        // The statements below read the other bookkeeping as ander.*, so this object is held for
        // the whole try block.
        AnderGekoppeld gekoppeld(ander.AndereBoekhouding);
        // Everything up to the commit, including the calendar copy, is one transaction. An
        // exception skips the commit and is reported through AfsluitingAfgebroken.
        Transactie transactie(Boekhouding(), Transactie::Slot::Schrijven);
        SchrijfLogboek(QStringLiteral("Kopiëren financiële gegevens periode %1 naar %2").arg(jaren.bron).arg(d));
        KalenderKopieren(kalender, jaren);

        // Templates live in period 0 of the template day book. They stay templates only
        // when they land in period 0 of the same template day book; else the open
        // bookkeeping keeps its own and the other's are left out.
        const int eigenVast = Controlewaarde(QStringLiteral("VasteJnpDagboek")).toInt();
        const int anderVast = Boekhouding().waarde(QStringLiteral("SELECT VasteJnpDagboek FROM ander.Controlebestand LIMIT 1")).toInt();
        // For example, with eigenVast 9, anderVast 7 and d 1, templates are not taken over:
        // bronSjablonen becomes "(Periode = 0 AND Dagboek IN (7,9))", and the open bookkeeping's
        // period-0 lines of day book 9 survive the delete. When templates are taken over,
        // bronSjablonen stays "0", so "AND NOT 0" excludes nothing.
        const bool sjablonenMee = d == 1 && eigenVast == anderVast;
        QString bronSjablonen = QStringLiteral("0");
        if (!sjablonenMee) {
            QStringList dagboeken{QString::number(anderVast)};
            if (d == 1)
                dagboeken << QString::number(eigenVast);
            bronSjablonen = QStringLiteral("(Periode = 0 AND Dagboek IN (%1))").arg(dagboeken.join(u','));
        }

        status(QStringLiteral("Mutaties verwijderen"));
        Boekhouding().voerUit(QStringLiteral("DELETE FROM main.Grootboekmutatie WHERE Periode BETWEEN ? AND ?"), {doelVan, doelTm});
        status(QStringLiteral("Journaal verwijderen"));
        // Keeps the open bookkeeping's own templates exactly when the other's are left out.
        Boekhouding().voerUit(QStringLiteral("DELETE FROM main.Journaal WHERE Periode BETWEEN ? AND ?")
                                  + (d == 1 && !sjablonenMee ? QStringLiteral(" AND NOT (Periode = 0 AND Dagboek = %1)").arg(eigenVast)
                                                             : QString()),
                              {doelVan, doelTm});

        status(QStringLiteral("Grootboek leegmaken"));
        // Besides the figures, this clears the target year's budget and notes on every account.
        // Accounts missing from the other bookkeeping end up with zeros.
        Boekhouding().voerUit(QStringLiteral("UPDATE main.Grootboekrekeningen SET ") + Nulzetten(d)
                              + (d == 1 ? QStringLiteral(", BudgetBedrag = 0, Notities = NULL")
                                        : QStringLiteral(", BudgetBedrag%1 = 0, Notities%1 = NULL").arg(d)));
        status(QStringLiteral("Kostenplaatsen leegmaken"));
        Boekhouding().voerUit(QStringLiteral("UPDATE main.Kostenplaatsen SET ") + Nulzetten(d));

        status(QStringLiteral("Verwerken grootboek"));
        // This must come before the UPDATE below so that newly added accounts receive their
        // figures too.
        NieuweRekeningenKopieren();
        QStringList doelKolommen, bronWaarden;
        if (d == 1) {
            doelKolommen << QStringLiteral("Beginbalans") << PeriodeKolommen() << QStringLiteral("BudgetBedrag")
                         << QStringLiteral("Notities");
            for (const QString &k : QStringList{QStringLiteral("Beginbalans")} + PeriodeKolommen() + QStringList{QStringLiteral("BudgetBedrag")})
                bronWaarden << QStringLiteral("COALESCE(a.%1, 0)").arg(k);
            bronWaarden << QStringLiteral("a.Notities");
        } else {
            doelKolommen << QStringLiteral("Saldo%1").arg(d) << QStringLiteral("BudgetBedrag%1").arg(d) << QStringLiteral("Notities%1").arg(d);
            // A history target gets the source range as a single balance in Saldo<d>, with budget
            // and notes taken from the source year's own columns.
            bronWaarden << SaldoPeriodeSql(bronVan, bronTm)
                        << (jaren.bron == 1 ? QStringLiteral("COALESCE(a.BudgetBedrag, 0)") : QStringLiteral("COALESCE(a.BudgetBedrag%1, 0)").arg(jaren.bron))
                        << (jaren.bron == 1 ? QStringLiteral("a.Notities") : QStringLiteral("a.Notities%1").arg(jaren.bron));
        }
        // A row-value UPDATE over accounts that exist in both bookkeepings. Others keep the zeros
        // set above.
        Boekhouding().voerUit(QStringLiteral("UPDATE main.Grootboekrekeningen SET (%1) = (SELECT %2 FROM ander.Grootboekrekeningen a "
                                             "WHERE a.Nummer = Grootboekrekeningen.Nummer) "
                                             "WHERE Nummer IN (SELECT Nummer FROM ander.Grootboekrekeningen)")
                                  .arg(doelKolommen.join(u','), bronWaarden.join(u',')));

        status(QStringLiteral("Verwerken dagboeken"));
        NieuweDagboekenKopieren();

        status(QStringLiteral("Verwerken kostenplaatsen"));
        NieuweKostenplaatsen();
        QStringList kpDoel, kpBron;
        if (d == 1) {
            kpDoel << QStringLiteral("Beginbalans") << PeriodeKolommen();
            for (const QString &k : kpDoel)
                kpBron << QStringLiteral("COALESCE(a.%1, 0)").arg(k);
        } else {
            kpDoel << QStringLiteral("Saldo%1").arg(d);
            kpBron << SaldoPeriodeSql(bronVan, bronTm);
        }
        Boekhouding().voerUit(QStringLiteral("UPDATE main.Kostenplaatsen SET (%1) = (SELECT %2 FROM ander.Kostenplaatsen a "
                                             "WHERE a.Nummer = Kostenplaatsen.Nummer) "
                                             "WHERE Nummer IN (SELECT Nummer FROM ander.Kostenplaatsen)")
                                  .arg(kpDoel.join(u','), kpBron.join(u',')));

        // Document numbers name documents of the other bookkeeping: not kept.
        const QString periode = d == 1 ? QStringLiteral("Periode") : QString::number(d);
        status(QStringLiteral("Verwerken grootboekmutaties"));
        const QString mutKolommen = KolommenZonder("Grootboekmutatie", {QStringLiteral("Periode"), QStringLiteral("Documentnummer")}).join(u',');
        // For year 1, each mutation keeps its Periode. For a history year, every source mutation
        // lands in period d. Document numbers become 0.
        Boekhouding().voerUit(QStringLiteral("INSERT INTO main.Grootboekmutatie (Periode, Documentnummer, %1) SELECT %2, 0, %1 "
                                             "FROM ander.Grootboekmutatie WHERE Periode BETWEEN ? AND ? ORDER BY Periode, Referentiedatum, rowid")
                                  .arg(mutKolommen, periode),
                              {bronVan, bronTm});

        status(QStringLiteral("Verwerken journaal"));
        // Templates live in period 0, so skipped lines are counted only when the source range
        // starts at 0 and the other bookkeeping has a template day book.
        if (!sjablonenMee && anderVast > 0 && bronVan == 0) {
            const int weggelaten = Boekhouding()
                                       .waarde(QStringLiteral("SELECT count(*) FROM ander.Journaal WHERE ") + bronSjablonen)
                                       .toInt();
            if (weggelaten > 0)
                SchrijfLogboek(QStringLiteral("%1 vaste journaalposten niet gekopieerd").arg(weggelaten));
        }
        const QString jrnKolommen = KolommenZonder("Journaal", {QStringLiteral("Periode"), QStringLiteral("Documentnummer")}).join(u',');
        // The ORDER BY inserts the lines in the source's booking order.
        Boekhouding().voerUit(QStringLiteral("INSERT INTO main.Journaal (Periode, Documentnummer, %1) SELECT %2, 0, %1 "
                                             "FROM ander.Journaal WHERE Periode BETWEEN ? AND ? AND NOT %3 "
                                             "ORDER BY Periode, Dagboek, Boekingsdatum, Batchnummer, Regelnummer, rowid")
                                  .arg(jrnKolommen, periode, bronSjablonen),
                              {bronVan, bronTm});
        transactie.commit();
    } catch (const std::exception &fout) {
        AfsluitingAfgebroken(QStringLiteral("Kopiëren financiële gegevens"), fout, voortgang);
        return KopieerUitkomst::Afgebroken;
    }
    // Cursors are refreshed only after a successful commit.
    AfsluitingCursorsVernieuwen();
    status.klaar(QStringLiteral("Kopiëren financiële gegevens is gereed"));
    return KopieerUitkomst::Gereed;
}

namespace {

// One consolidation mutation: the added amount on the target account, its source
// account as reference, dated at the end of the period (period 0: Begindatum01).
class ConsolidatieMutaties {
public:
    ConsolidatieMutaties(int dagboek, QString omschrijving) : m_dagboek(dagboek), m_omschrijving(std::move(omschrijving))
    {
        // Reads the open bookkeeping's calendar. The object is built after KalenderKopieren in the
        // same transaction, so these are already the copied dates.
        m_kalender = LeesPeriodeKalender();
        // Prepared once and reused for each mutation. It has nine placeholders; the cost centre,
        // contra account, VAT code and document number are fixed at 0.
        m_query = Boekhouding().bereid(QStringLiteral(
            "INSERT INTO main.Grootboekmutatie (Periode, Grootboekrekening, Kostenplaats, GrootboekTegen, Dagboek, Boekingsdatum, "
            "Referentienummer, Referentiedatum, BTWKode, Bedrag, DebetCredit, Omschrijving, Documentnummer) "
            "VALUES (?, ?, 0, 0, ?, ?, ?, ?, 0, ?, ?, ?, 0)"));
    }

    void ConsolidatieMutatieSchrijven(int periode, qint64 rekening, qint64 referentie, Currency bedrag)
    {
        const QString datum = PeriodeDatum(m_kalender, periode, true).toString(Qt::ISODate);
        // For example, -250,00 is written as Bedrag 250,00 with DebetCredit "C". Booking date and
        // reference date are both the period's end date, and the source account number is the
        // reference.
        const QVariantList waarden{periode, rekening, m_dagboek, datum, referentie, datum,
                                   bedrag.abs().toVariant(), bedrag < Currency() ? QStringLiteral("C") : QStringLiteral("D"),
                                   m_omschrijving};
        // Values are bound by position, in the order of the ? in the statement.
        for (int i = 0; i < waarden.size(); ++i)
            m_query.bindValue(i, waarden[i]);
        Uitvoeren(m_query);
    }

private:
    int m_dagboek;
    QString m_omschrijving;
    PeriodeKalender m_kalender;
    QSqlQuery m_query;
};

} // namespace

KopieerUitkomst FinancieleGegevensConsolideren(TStandAnd &ander, KopieerJaren jaren, bool eerstLeegmaken, int dagboek,
                                               const QString &andereBoekhouding, Voortgang *voortgang)
{
    if (!jaren.geldig())
        return KopieerUitkomst::Ongeldig;
    const PeriodeKalender kalender = AndereKalender(ander);
    const auto [bronVan, bronTm] = Bereik(jaren.bron, kalender.Maximumperiode);
    const int d = jaren.doel;
    // Only the file name is used, cut to 40 characters, as the description of every mutation.
    const QString omschrijving = QFileInfo(andereBoekhouding).fileName().left(40);
    Stappen status(voortgang, 7);
    try {
        AnderGekoppeld gekoppeld(ander.AndereBoekhouding);
        Transactie transactie(Boekhouding(), Transactie::Slot::Schrijven);
        SchrijfLogboek(QStringLiteral("Consolidatie financiële gegevens periode %1 naar %2").arg(jaren.bron).arg(d));
        KalenderKopieren(kalender, jaren);

        if (eerstLeegmaken) {
            // What is zeroed goes with its mutations: with the opening balances the
            // period-0 mutations and posted period-0 lines; templates and open
            // period-0 lines stay.
            const auto [van, tm] = Bereik(d, 14);
            status(QStringLiteral("Mutaties verwijderen"));
            Boekhouding().voerUit(QStringLiteral("DELETE FROM main.Grootboekmutatie WHERE Periode BETWEEN ? AND ?"), {van, tm});
            status(QStringLiteral("Journaal verwijderen"));
            Boekhouding().voerUit(QStringLiteral("DELETE FROM main.Journaal WHERE Periode BETWEEN ? AND ? AND (Periode <> 0 OR KodeVerwerkt IN ('Z', 'P'))"),
                                  {van, tm});
            status(QStringLiteral("Grootboek leegmaken"));
            // Unlike the copy, budgets and notes are not cleared here.
            Boekhouding().voerUit(QStringLiteral("UPDATE main.Grootboekrekeningen SET ") + Nulzetten(d));
            status(QStringLiteral("Kostenplaatsen leegmaken"));
            Boekhouding().voerUit(QStringLiteral("UPDATE main.Kostenplaatsen SET ") + Nulzetten(d));
        }

        status(QStringLiteral("Verwerken grootboek"));
        // Built after KalenderKopieren, so mutation dates follow the copied calendar.
        ConsolidatieMutaties mutaties(dagboek, omschrijving);
        // These are fewer fields than the copy takes over: no BudgetKode and no
        // GrootboekConsolidatie.
        const QStringList nieuwVelden = QStringList{QStringLiteral("Naam"), QStringLiteral("RekeningSoort"), QStringLiteral("Verdichten"),
                                                    QStringLiteral("BTWAutomatisch"), QStringLiteral("BTWKode"), QStringLiteral("BTWKode99"),
                                                    QStringLiteral("BTWVraag")}
            + Budgetkolommen();
        const QStringList kolommen = d == 1 ? QStringList{QStringLiteral("Beginbalans")} + PeriodeKolommen()
                                            : QStringList{QStringLiteral("Saldo%1").arg(d)};
        QStringList zet;
        for (const QString &k : kolommen)
            zet << QStringLiteral("%1 = COALESCE(%1, 0) + ?").arg(k);
        QSqlQuery optellen = Boekhouding().bereid(QStringLiteral("UPDATE main.Grootboekrekeningen SET %1 WHERE Nummer = ?").arg(zet.join(u',')));
        Tabel &bronRekening = ander.TableAGrb;
        if (!bronRekening.isOpen())
            bronRekening.open();
        for (bronRekening.first(); !bronRekening.eof(); bronRekening.next()) {
            const qint64 nummer = bronRekening.geheel(QStringLiteral("Nummer"));
            const qint64 consolidatie = bronRekening.geheel(QStringLiteral("GrootboekConsolidatie"));
            // Several source accounts can share one target. For example, 8010 and 8020 that both
            // consolidate to 8000 both add into 8000, and each mutation refers to its own source
            // number.
            const qint64 doel = consolidatie != 0 ? consolidatie : nummer;
            if (!RekeningBestaat(doel)) {
                // The cursor's values are put into a record under the same names, so
                // RekeningAanleggen reads them as it would a query row.
                QSqlRecord bron;
                for (const QString &v : nieuwVelden + QStringList{QStringLiteral("Kostensoort"), QStringLiteral("Resultaatgroep")}) {
                    bron.append(QSqlField(v));
                    bron.setValue(v, bronRekening.waarde(v));
                }
                RekeningAanleggen(bron, doel, nieuwVelden);
            }
            QVariantList waarden;
            if (d != 1) {
                const Currency s = SaldoPeriode(bronRekening, bronVan, bronTm);
                waarden << s.toVariant();
                if (s != Currency())
                    mutaties.ConsolidatieMutatieSchrijven(d, doel, nummer, s);
            } else {
                const Currency begin = bronRekening.bedrag(QStringLiteral("Beginbalans"));
                waarden << begin.toVariant();
                if (begin != Currency())
                    mutaties.ConsolidatieMutatieSchrijven(0, doel, nummer, begin);
                for (int p = 1; p <= 14; ++p) {
                    const Currency debet = bronRekening.bedrag(QStringLiteral("Debet") + tweeCijfers(p));
                    const Currency credit = bronRekening.bedrag(QStringLiteral("Credit") + tweeCijfers(p));
                    waarden << debet.toVariant() << credit.toVariant();
                    if (debet != Currency())
                        mutaties.ConsolidatieMutatieSchrijven(p, doel, nummer, debet);
                    if (credit != Currency())
                        mutaties.ConsolidatieMutatieSchrijven(p, doel, nummer, Currency() - credit);
                }
            }
            // The values are bound as Beginbalans, then Debet and Credit for each period 1 to 14,
            // then Nummer. The SET list built from PeriodeKolommen must name the columns in that
            // order.
            waarden << doel;
            for (int i = 0; i < waarden.size(); ++i)
                optellen.bindValue(i, waarden[i]);
            Uitvoeren(optellen);
        }

        status(QStringLiteral("Verwerken kostenplaatsen"));
        // Missing cost centres get zero rows first, so the additive UPDATE below reaches them.
        NieuweKostenplaatsen();
        QStringList kpBron;
        if (d == 1) {
            for (const QString &k : kolommen)
                kpBron << QStringLiteral("COALESCE(Kostenplaatsen.%1, 0) + COALESCE(a.%1, 0)").arg(k);
        } else {
            // Cost centres add the open bookkeeping's value to the other's, but no mutations are
            // written for them.
            kpBron << QStringLiteral("COALESCE(Kostenplaatsen.Saldo%1, 0) + (%2)").arg(d).arg(SaldoPeriodeSql(bronVan, bronTm));
        }
        Boekhouding().voerUit(QStringLiteral("UPDATE main.Kostenplaatsen SET (%1) = (SELECT %2 FROM ander.Kostenplaatsen a "
                                             "WHERE a.Nummer = Kostenplaatsen.Nummer) "
                                             "WHERE Nummer IN (SELECT Nummer FROM ander.Kostenplaatsen)")
                                  .arg(kolommen.join(u','), kpBron.join(u',')));
        transactie.commit();
    } catch (const std::exception &fout) {
        AfsluitingAfgebroken(QStringLiteral("Consolidatie financiële gegevens"), fout, voortgang);
        return KopieerUitkomst::Afgebroken;
    }
    AfsluitingCursorsVernieuwen();
    // The copy's closing text, as the consolidation has always shown it.
    status.klaar(QStringLiteral("Kopiëren financiële gegevens is gereed"));
    return KopieerUitkomst::Gereed;
}
