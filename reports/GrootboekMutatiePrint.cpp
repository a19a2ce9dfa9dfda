/*
 * Builds the ledger mutation print and marks what it printed. GrbMutPrintSecties decides per
 * account whether it prints and builds its GrbMutatieLijst. GrbMutRijen flattens those lists into
 * report rows, and GrbMutRapport or the half-page form lays them out; the page header and section
 * layout are shared by both. print runs the steps in order: read the journal, build the sections,
 * lay out, collect the rowids, hand to the output, and then only on real output write ReedsGeprint
 * through PrintcodesBijwerken.
 */
#include "reports/GrootboekMutatiePrint.h"

#include "common/LijstVoet.h"
#include "common/StandFnk.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/Verbinding.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "reports/FrmPrtGrbMutHalf.h"
#include "reports/OverzichtRekeningen.h"

#include <QSqlQuery>

namespace {

// Whether the account has mutations in the range (not printed before, when asked).
class MutatiesInBereik {
public:
    // The statement is prepared once and reused for every account; with alleenNieuw a NULL
    // ReedsGeprint counts as not printed.
    explicit MutatiesInBereik(bool alleenNieuw)
    {
        m_query = Boekhouding().bereid(
            QStringLiteral("SELECT 1 FROM Grootboekmutatie WHERE Grootboekrekening = ? AND Periode >= ? AND Periode <= ?%1 "
                           "LIMIT 1")
                .arg(alleenNieuw ? QStringLiteral(" AND COALESCE(ReedsGeprint, 0) = 0") : QString()));
        m_query.setForwardOnly(true);
    }
    // Only tells whether a row exists (LIMIT 1). finish() releases the result so the next account
    // can bind and run the same statement again.
    bool operator()(qint64 rekening, PeriodeBereik p)
    {
        m_query.bindValue(0, rekening);
        m_query.bindValue(1, p.van);
        m_query.bindValue(2, p.tm);
        Uitvoeren(m_query);
        const bool gevonden = m_query.next();
        m_query.finish();
        return gevonden;
    }

private:
    QSqlQuery m_query;
};

// The field order must match the order in which GrbMutRijen appends values: 3 account fields, 10
// mutation fields, 4 totals and the Helft key, 18 in all.
const QStringList &rijVelden()
{
    static const QStringList velden{
        QStringLiteral("Grootboekrekening"), QStringLiteral("GrootboekNaam"),    QStringLiteral("GrootboekBeginbalans"),
        QStringLiteral("Referentiedatum"),   QStringLiteral("Dagboek"),          QStringLiteral("GrootboekTegen"),
        QStringLiteral("Kostenplaats"),      QStringLiteral("Periode"),          QStringLiteral("Omschrijving"),
        QStringLiteral("Referentienummer"),  QStringLiteral("Debet"),            QStringLiteral("Credit"),
        QStringLiteral("Verwerkt"),          QStringLiteral("GrootboekSaldo"),   QStringLiteral("GrootboekDebet"),
        QStringLiteral("GrootboekCredit"),   QStringLiteral("GrootboekTekst"),   QStringLiteral("Helft")};
    return velden;
}

} // namespace

std::vector<GrbMutatieLijst> GrbMutPrintSecties(const GrbMutPrintParameters &p, const JournaalRegels *journaal)
{
    // A journal is only used when it is both asked for and given; the same flag goes to every
    // list, so a null journal turns the unposted lines off everywhere.
    const bool metJournaal = p.journalenOpnemen && journaal;
    const std::vector<OverzichtRekening> alle = LeesOverzichtRekeningen(p.rekeningen);
    MutatiesInBereik mutaties(p.alleenNieuw);
    std::vector<GrbMutatieLijst> secties;
    qint64 gedaan = 0;
    for (const OverzichtRekening &r : alle) {
        // Progress counts every account read, printed or not.
        WerkVoortgang(QStringLiteral("Inlezen grootboekmutaties"), gedaan++, qint64(alle.size()));
        const Currency saldo = SaldoPeriode(r.Bedragen, p.perioden.van, p.perioden.tm);
        const bool journaalRaakt = metJournaal && journaal->rekeningAanwezig(r.Nummer);
        bool printen = false;
        // Accounts with unposted lines skip the filters. For example, a zero-balance account
        // without journal lines and with no filter is skipped; with alleenMetMutatiesOfSaldo it is
        // printed if it has a mutation in the range; with alleenNieuw it needs an unprinted
        // mutation, whatever its balance.
        if ((p.alleenMetMutatiesOfSaldo || p.alleenNieuw) && !journaalRaakt) {
            const bool heeftMutaties = mutaties(r.Nummer, p.perioden);
            printen = p.alleenNieuw ? heeftMutaties : heeftMutaties || !saldo.isZero();
        } else {
            printen = !saldo.isZero() || journaalRaakt;
        }
        if (!printen)
            continue;
        GrbMutatieLijstParameters lp;
        lp.rekening = r.Nummer;
        lp.perioden = p.perioden;
        lp.volgorde = p.volgorde;
        lp.journalenOpnemen = metJournaal;
        lp.alleenNieuw = p.alleenNieuw;
        lp.halvePagina = p.halvePagina;
        // An account that no longer exists gives nothing and is left out.
        if (std::optional<GrbMutatieLijst> lijst = GrbMutatieLijstOpbouwen(lp, journaal))
            secties.push_back(std::move(*lijst));
    }
    return secties;
}

std::vector<qint64> GeprinteMutaties(const std::vector<GrbMutatieLijst> &secties)
{
    std::vector<qint64> rowids;
    for (const GrbMutatieLijst &s : secties) {
        for (const MutatieLijstRegel &r : s.regels) {
            // Only posted rows with a mutation rowid are marked, so unposted journal lines never
            // reach the UPDATE.
            if (r.Verwerkt && r.Mutatie > 0)
                rowids.push_back(r.Mutatie);
        }
    }
    return rowids;
}

bool PrintcodesBijwerken(const std::vector<qint64> &mutaties)
{
    try {
        Transactie transactie(Boekhouding());
        // One prepared statement serves every rowid. The ReedsGeprint condition leaves rows that
        // are already marked as they are, so marking the same rowid twice changes nothing.
        QSqlQuery q = Boekhouding().bereid(
            QStringLiteral("UPDATE Grootboekmutatie SET ReedsGeprint = 1 WHERE rowid = ? AND COALESCE(ReedsGeprint, 0) = 0"));
        for (const qint64 rowid : mutaties) {
            q.bindValue(0, rowid);
            Uitvoeren(q);
        }
        transactie.commit();
        return true;
    } catch (const std::exception &fout) {
        MeldingEnLogboek(QStringLiteral("Fout tijdens bijwerken printcode: ") + FoutOorzaak(fout));
        return false;
    }
}

RijenBron GrbMutRijen(const std::vector<GrbMutatieLijst> &secties, bool halvePagina)
{
    RijenBron bron(rijVelden());
    const auto bedrag = [](Currency c) { return QVariant::fromValue(c); };
    for (const GrbMutatieLijst &s : secties) {
        // An account without rows still gets one row, so its group header and totals appear.
        const int aantal = std::max<int>(1, int(s.regels.size()));
        for (int i = 0; i < aantal; ++i) {
            // Every row repeats the account's number, name and opening balance, because the group
            // header and the Helft grouping read them from the rows.
            QVariantList w{s.rekening, s.naam, bedrag(s.beginbalans)};
            if (i < int(s.regels.size())) {
                const MutatieLijstRegel &m = s.regels[size_t(i)];
                w << (m.Referentiedatum.isValid() ? QVariant(m.Referentiedatum) : QVariant()) << m.Dagboek
                  << m.GrootboekTegen << m.Kostenplaats << m.Periode << m.Omschrijving << m.Referentienummer
                  << bedrag(m.Debet) << bedrag(m.Credit) << (m.Verwerkt ? QStringLiteral("J") : QStringLiteral("N"));
            } else {
                // An account without rows still prints its header and totals.
                w << QVariant() << QVariant() << QVariant() << QVariant() << QVariant() << QVariant() << QVariant()
                  << QVariant() << QVariant() << QVariant();
            }
            // Only the last row carries the totals and the "Saldo" caption; the footer's totaal()
            // format shows the nulls of the other rows as blank.
            const bool laatste = i == aantal - 1;
            if (laatste)
                w << bedrag(s.saldo) << bedrag(s.debet) << bedrag(s.credit) << QStringLiteral("Saldo");
            else
                w << QVariant() << QVariant() << QVariant() << QVariant();
            // The half page a row goes on: the account, and which 19 lines of it.
            w << (halvePagina ? QStringLiteral("%1/%2").arg(s.rekening).arg(i / GrbMutRegelsPerHelft) : QString::number(s.rekening));
            bron.voegToe(w);
        }
    }
    return bron;
}

namespace {

// A column of the line: heading, row field, left edge and width in report units, and whether it is
// right-aligned.
struct Kolom {
    const char *kop;
    const char *veld;
    double x;
    double breedte;
    bool rechts;
};

// Height of one printed line; the bands are sized in multiples of it.
constexpr double Regel = 4.2;

const std::vector<Kolom> &kolommen()
{
    static const std::vector<Kolom> k = {
        {"Datum", "Referentiedatum", 0, 17, false},          {"Db", "Dagboek", 18, 7, true},
        {"Tegenrek", "GrootboekTegen", 26, 15, true},        {"Kostenpl", "Kostenplaats", 42, 15, true},
        {"Per", "Periode", 58, 7, true},                     {"Omschrijving", "Omschrijving", 67, 49, false},
        {"Referentienr", "Referentienummer", 117, 20, true}, {"Debet", "Debet", 137.5, 19, true},
        {"Credit", "Credit", 157, 19, true},                 {"V", "Verwerkt", 177, 3, false},
    };
    return k;
}

// Used for the right-aligned code and number columns, so a zero (such as a row without cost
// centre) prints blank.
Formaat getal()
{
    return Formaat::geheel().leegBijNul();
}

// A total that only the last row of an account carries.
Formaat totaal()
{
    return Formaat::eigen([](const QVariant &w) { return w.isNull() ? QString() : Formaat::bedrag().toepassen(w); });
}

} // namespace

// The section layout shared by the whole-page and the half-page print.
void GrbMutSectie(Rapport &r, Groep &sectie, const GrbMutRapportOpties &o)
{
    // The header holds three lines: the account at 0, the column titles at 2*Regel, and the rule
    // at 3*Regel+1.
    Band &kop = sectie.kop(3 * Regel + 2);
    kop.label(0, 0, 20, Regel, QStringLiteral("Grootboek:")).vet();
    kop.veld(21, 0, 15, Regel, QStringLiteral("Grootboekrekening"), Formaat::geheel()).vet();
    kop.veld(37, 0, 90, Regel, QStringLiteral("GrootboekNaam")).vet();
    if (o.beginbalans) {
        kop.label(117, 0, 22, Regel, QStringLiteral("Beginbalans:"));
        kop.veld(157, 0, 19, Regel, QStringLiteral("GrootboekBeginbalans"), Formaat::bedrag()).rechts();
    }
    Band &detail = r.detail(Regel);
    for (const Kolom &k : kolommen()) {
        const bool v = QLatin1String(k.veld) == QLatin1String("Verwerkt");
        // The "V" (Verwerkt) column only appears when unposted lines are included; otherwise every
        // row would say "J".
        if (v && !o.journalenOpgenomen)
            continue;
        Element &titel = kop.label(k.x, 2 * Regel, k.breedte, Regel, QString::fromUtf8(k.kop)).vet();
        Formaat f = Formaat::standaard();
        const QString veld = QString::fromLatin1(k.veld);
        if (veld == u"Referentiedatum")
            f = Formaat::datum();
        else if (veld == u"Debet" || veld == u"Credit")
            f = Formaat::bedrag();
        else if (k.rechts)
            f = getal();
        Element &e = detail.veld(k.x, 0, k.breedte, Regel, veld, f);
        if (k.rechts) {
            titel.rechts();
            e.rechts();
        }
    }
    kop.lijn(0, 3 * Regel + 1, 180, 3 * Regel + 1);
    // The totals sit under the Debet and Credit columns (x 137.5 and 157), with the balance and
    // its caption to the left of them.
    Band &voet = sectie.voet(Regel + 2);
    voet.lijn(117, 0.5, 180, 0.5);
    voet.berekend(67, 1, 20, Regel, [](const RapportContext &c) { return c.waarde(QStringLiteral("GrootboekTekst")).toString(); })
        .vet();
    voet.veld(88, 1, 28, Regel, QStringLiteral("GrootboekSaldo"), totaal()).rechts().vet();
    voet.veld(137.5, 1, 19, Regel, QStringLiteral("GrootboekDebet"), totaal()).rechts().vet();
    voet.veld(157, 1, 19, Regel, QStringLiteral("GrootboekCredit"), totaal()).rechts().vet();
}

void GrbMutPaginaKop(Rapport &r, const GrootboekRapportKop &kop, const GrbMutRapportOpties &o)
{
    QStringList rechts;
    if (o.journalenOpgenomen)
        rechts << QStringLiteral("Onverwerkte journalen opgenomen");
    if (o.alleenNieuw)
        rechts << QStringLiteral("Alleen nieuwe mutaties");
    GrootboekPaginaKop(r, QStringLiteral("Grootboekmutatieoverzicht"),
                       {{QStringLiteral("Administratie:"), kop.administratie},
                        {QStringLiteral("Periode:"), o.periodeTekst},
                        {QStringLiteral("Valutasoort:"), kop.valutasoort}},
                       rechts);
}

Rapport GrbMutRapport(const GrootboekRapportKop &kop, const GrbMutRapportOpties &o)
{
    Rapport r;
    GrbMutPaginaKop(r, kop, o);
    // Grouping on Helft gives one section per account on whole pages, and one per 19-line slice in
    // the half-page key. Each group starts a new page and repeats its header.
    Groep &sectie = r.groep(QStringLiteral("Helft"));
    sectie.nieuwePagina = true;
    sectie.herhaalKop = true;
    GrbMutSectie(r, sectie, o);
    return r;
}

GrootboekMutatiePrint::Uitkomst GrootboekMutatiePrint::print(const GrbMutPrintParameters &p, bool printcodeBijwerken,
                                                             const Afdrukken &afdrukken)
{
    Uitkomst u;
    std::optional<JournaalRegels> journaal;
    // The journal is sorted by Periode, Dagboek, Regelnummer. It is kept in an optional here
    // because the sections get only a pointer to it.
    if (p.journalenOpnemen)
        journaal = LeesOnverwerkteJournaalregels(p.perioden.van, p.perioden.tm, QStringLiteral("Periode, Dagboek, Regelnummer"));
    const std::vector<GrbMutatieLijst> secties = GrbMutPrintSecties(p, journaal ? &*journaal : nullptr);
    u.secties = int(secties.size());

    GrbMutRapportOpties o;
    o.periodeTekst = PeriodeTekstPrint(LeesPeriodeKalender(), p.perioden);
    o.journalenOpgenomen = p.journalenOpnemen;
    o.alleenNieuw = p.alleenNieuw;
    // An opening balance only means something for a range that starts at period 0.
    o.beginbalans = p.perioden.van == 0;
    const GrootboekRapportKop kop = GrootboekRapportKop::lees();
    PaginaModel model;
    RapportInstellingen instellingen;
    // The half-page form lays out its own model, so only its title reaches the settings. The
    // whole-page report brings its full settings.
    if (p.halvePagina) {
        TFrmPrtGrbMutHalf half;
        half.afdrukMoment = afdrukMoment;
        model = half.opmaak(kop, o, secties);
        instellingen.titel = model.titel;
    } else {
        Rapport r = GrbMutRapport(kop, o);
        r.afdrukMoment = afdrukMoment;
        RijenBron bron = GrbMutRijen(secties);
        model = r.opmaak(bron);
        instellingen = r.instellingen;
    }
    // Read before the preview opens: what stands on the pages is what gets marked.
    const std::vector<qint64> geprint = GeprinteMutaties(secties);
    u.uitgevoerd = afdrukken(model, instellingen);
    // Marking needs all three: the caller's request, a first period of 61 or higher, and real
    // output. Otherwise gemarkeerd stays at -1. The count is of rowids offered, including ones
    // already marked.
    if (printcodeBijwerken && p.perioden.van >= 61 && u.uitgevoerd) {
        u.gemarkeerd = int(geprint.size());
        u.markeringMislukt = !PrintcodesBijwerken(geprint);
    }
    return u;
}
