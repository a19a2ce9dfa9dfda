/*
 * Lays out the debtor and creditor reports and builds the data source each one reads.
 * RelatiePrintMaken picks one layout function and one source builder per report kind. The layout
 * names fields such as calcNaam, calcSoort, calcBetalingsdatum and the DisSaldo columns, which the
 * matching source must deliver, so the two sides have to change together. The sources are SqlBron
 * statements on the bookkeeping connection, with the selection bound as named parameters, and
 * metNaam wraps them to add per-row calculated fields. Every statement orders by relation first,
 * which the per-relation groups of the layouts rely on.
 */
#include "reports/RelatiePrint.h"

#include "common/LijstVoet.h"
#include "data/StandJet.h"
#include "data/DataModules.h"
#include "platform/db/Fouten.h"
#include "platform/db/NlFormaat.h"
#include "platform/db/Schema.h"
#include "platform/report/BerekendeBron.h"
#include "reports/RapportKop.h"

namespace {

// The layout code places everything in millimetres from the left margin; kop switches to landscape
// whenever the given width exceeds this value.
constexpr double Staand = 180;   // mm between the margins of portrait A4
constexpr double Liggend = 267;  // landscape

QSqlDatabase boekhouding()
{
    return StandJet().DAODatabaseKalvor.db();
}

QString opslag(const QDate &datum)
{
    return DatumNaarOpslag(datum);
}

// The selection's bounds, dates and group as parameters of every query.
QVariantMap selectieParameters(const RelatieSelectie &s, bool metDatums = true)
{
    // The relation number range is always bound, because every statement filters on :van and :tm.
    QVariantMap p{{QStringLiteral(":van"), s.bereik.van}, {QStringLiteral(":tm"), s.bereik.tm}};
    if (metDatums) {
        p.insert(QStringLiteral(":datumVan"), opslag(s.datumVan));
        p.insert(QStringLiteral(":datumTm"), opslag(s.datumTm));
    }
    // :groep is bound only when a group is chosen, matching groepVoorwaarde, which adds the clause
    // under the same test; the two tests must stay equal or the statement and its parameters would
    // disagree.
    if (s.groep != 0)
        p.insert(QStringLiteral(":groep"), s.groep);
    return p;
}

QString groepVoorwaarde(const RelatieSelectie &s)
{
    // Group 0 means no group filter.
    return s.groep != 0 ? QStringLiteral(" AND %1.Groep = :groep").arg(RelatieTabel(s.soort)) : QString();
}

QString saldoVoorwaarde(const RelatieSelectie &s)
{
    // The test runs on each invoice row before any grouping, so in the balance list it decides
    // which invoices count towards a relation's totals rather than testing the summed balance.
    return s.alleenMetSaldo ? QStringLiteral(" AND ABS(%1.Saldo) > %2").arg(RelatieFacturenTabel(s.soort)).arg(SaldoDrempel)
                            : QString();
}

// The lines of a relation together, in name order by name and then number.
QString relatieVolgorde(const RelatieSelectie &s, const QString &nummer)
{
    // In name order the number follows the name as a tie-breaker, so two relations with the same
    // name stay apart as separate runs; otherwise the order is by number alone.
    return s.alfabet ? NaamVolgorde(RelatieTabel(s.soort) + QStringLiteral(".Naam")) + QStringLiteral(", ") + nummer : nummer;
}

QString naamVeld(RelatieSoort soort)
{
    return soort == RelatieSoort::Debiteuren ? QStringLiteral("calcNaam") : QStringLiteral("Naam");
}

std::unique_ptr<Databron> metNaam(std::unique_ptr<Databron> bron, RelatieSoort soort, bool metSoort = false)
{
    // The wrapped source delivers its own columns unchanged; the calculated ones are added per row
    // on top.
    auto berekend = std::make_unique<BerekendeBron>(std::move(bron));
    // Only debtors get calcNaam, because only their queries select Voorletters and Voorvoegsels.
    if (soort == RelatieSoort::Debiteuren) {
        berekend->voegToe(QStringLiteral("calcNaam"), [](const Rij &r) {
            return QVariant(BerekenCalcNaam(r.waarde(QStringLiteral("Naam")).toString(),
                                            r.waarde(QStringLiteral("Voorletters")).toString(),
                                            r.waarde(QStringLiteral("Voorvoegsels")).toString()));
        });
    }
    // calcSoort is asked for only by the mutation list, whose rows carry a Kode.
    if (metSoort) {
        berekend->voegToe(QStringLiteral("calcSoort"),
                          [](const Rij &r) { return QVariant(MutatieSoortNaam(r.waarde(QStringLiteral("Kode")).toLongLong())); });
    }
    return berekend;
}

// ---- Queries ---------------------------------------------------------------

QString saldiSql(const RelatieSelectie &s, bool ouderdom)
{
    const QString r = RelatieTabel(s.soort);
    const QString f = RelatieFacturenTabel(s.soort);
    // The same column list is used in SELECT and GROUP BY, so each relation gives exactly one row.
    const QString namen = s.soort == RelatieSoort::Debiteuren
        ? QStringLiteral("%1.Nummer, %1.Naam, %1.Voorletters, %1.Voorvoegsels").arg(r)
        : QStringLiteral("%1.Nummer, %1.Naam").arg(r);
    // The inner JOIN leaves out relations without an invoice in the date range; the totals sum the
    // invoices that remain.
    QString sql = QStringLiteral("SELECT %1, SUM(%2.Bedrag) AS TotaalBedrag, SUM(%2.Betaald) AS TotaalBetaald, "
                                 "SUM(%2.Saldo) AS TotaalSaldo")
                      .arg(namen, f);
    if (ouderdom) {
        const QString d = f + QStringLiteral(".Factuurdatum");
        const QString saldo = f + QStringLiteral(".Saldo");
        // The buckets split the invoice date at four limits, each one both an upper bound of one
        // bucket and the lower bound of the next. Every invoice date falls into exactly one
        // bucket, so the five sums add up to TotaalSaldo. For example, with t/m 31-12-2024,
        // :grens030 is 01-12-2024: an invoice of 01-12 is in DisSaldo000030, and one of 30-11 is
        // in DisSaldo031060.
        sql += QStringLiteral(", SUM(CASE WHEN %1 >= :grens030 THEN %2 ELSE 0 END) AS DisSaldo000030"
                              ", SUM(CASE WHEN %1 < :grens030 AND %1 >= :grens060 THEN %2 ELSE 0 END) AS DisSaldo031060"
                              ", SUM(CASE WHEN %1 < :grens060 AND %1 >= :grens090 THEN %2 ELSE 0 END) AS DisSaldo061090"
                              ", SUM(CASE WHEN %1 < :grens090 AND %1 >= :grens120 THEN %2 ELSE 0 END) AS DisSaldo091120"
                              ", SUM(CASE WHEN %1 < :grens120 THEN %2 ELSE 0 END) AS DisSaldo121999")
                   .arg(d, saldo);
    }
    sql += QStringLiteral(" FROM %1 JOIN %2 ON %1.Nummer = %2.%3"
                          " WHERE %1.Nummer >= :van AND %1.Nummer <= :tm"
                          " AND %2.Factuurdatum >= :datumVan AND %2.Factuurdatum <= :datumTm")
               .arg(r, f, RelatieNummerVeld(s.soort));
    sql += groepVoorwaarde(s) + saldoVoorwaarde(s);
    // The relation order comes from relatieVolgorde, with the relation table's number as the
    // tie-breaker.
    sql += QStringLiteral(" GROUP BY %1 ORDER BY %2").arg(namen, relatieVolgorde(s, r + QStringLiteral(".Nummer")));
    return sql;
}

QHash<QString, VeldSoort> saldiSoorten(bool ouderdom)
{
    // These types tell the source how to read the aggregate columns, which have no table type of
    // their own.
    QHash<QString, VeldSoort> soorten{{QStringLiteral("Nummer"), VeldSoort::Geheel},
                                      {QStringLiteral("TotaalBedrag"), VeldSoort::Bedrag},
                                      {QStringLiteral("TotaalBetaald"), VeldSoort::Bedrag},
                                      {QStringLiteral("TotaalSaldo"), VeldSoort::Bedrag}};
    if (ouderdom) {
        // The bucket columns get a type only when the statement produces them.
        for (const char *v : {"DisSaldo000030", "DisSaldo031060", "DisSaldo061090", "DisSaldo091120", "DisSaldo121999"})
            soorten.insert(QLatin1String(v), VeldSoort::Bedrag);
    }
    return soorten;
}

QVariantMap saldiParameters(const RelatieSelectie &s, bool ouderdom)
{
    // The balance list and the ageing analysis both filter invoices on their date between
    // :datumVan and :datumTm.
    QVariantMap p = selectieParameters(s);
    if (ouderdom) {
        // Each limit is the t/m date minus a whole number of days, converted to the stored form so
        // it compares like the Factuurdatum column in the statement.
        p.insert(QStringLiteral(":grens030"), opslag(s.datumTm.addDays(-30)));
        p.insert(QStringLiteral(":grens060"), opslag(s.datumTm.addDays(-60)));
        p.insert(QStringLiteral(":grens090"), opslag(s.datumTm.addDays(-90)));
        p.insert(QStringLiteral(":grens120"), opslag(s.datumTm.addDays(-120)));
    }
    return p;
}

// The invoices or mutations of the selection with their relation's columns; a
// relation without a row of its own is listed with empty name and address.
std::unique_ptr<Databron> regelBron(const RelatieSelectie &s, bool mutaties)
{
    // One builder serves both the open-item list (invoices) and the mutation list; the flag picks
    // the table, the date column and the extra fields.
    const bool deb = s.soort == RelatieSoort::Debiteuren;
    const QString r = RelatieTabel(s.soort);
    const QString regels = mutaties ? RelatieMutatiesTabel(s.soort) : RelatieFacturenTabel(s.soort);
    const QString nummer = regels + u'.' + RelatieNummerVeld(s.soort);
    QStringList relatieVelden{QStringLiteral("Naam"), QStringLiteral("Adres"), QStringLiteral("Postcode"),
                              QStringLiteral("Plaats")};
    // The open-item group head also shows the contact and bank fields, so only the invoice query
    // selects them.
    if (!mutaties) {
        relatieVelden << QStringLiteral("Tav") << QStringLiteral("Bankrekening") << QStringLiteral("Postbankrekening")
                      << QStringLiteral("TelefoonZakelijk") << QStringLiteral("TelefoonPrive");
    }
    // Voorletters and Voorvoegsels are added for debtors only, as inputs to calcNaam.
    if (deb)
        relatieVelden << QStringLiteral("Voorletters") << QStringLiteral("Voorvoegsels");
    if (!mutaties)
        relatieVelden << QStringLiteral("IBAN") << QStringLiteral("BIC");
    QStringList kolommen;
    for (const QString &v : std::as_const(relatieVelden))
        kolommen << r + u'.' + v;
    // Mutations are filtered on their booking date, invoices on their invoice date.
    const QString datum = regels + (mutaties ? QStringLiteral(".Datum") : QStringLiteral(".Factuurdatum"));
    // With the LEFT JOIN, a line whose relation number has no relation row is kept, with NULL
    // relation columns.
    QString sql = QStringLiteral("SELECT %1.*, %2 FROM %1 LEFT JOIN %3 ON %4 = %3.Nummer"
                                 " WHERE %4 >= :van AND %4 <= :tm AND %5 >= :datumVan AND %5 <= :datumTm")
                      .arg(regels, kolommen.join(QStringLiteral(", ")), r, nummer, datum);
    sql += groepVoorwaarde(s);
    // The balance filter applies only to invoices; mutations are listed whatever their balance.
    if (!mutaties)
        sql += saldoVoorwaarde(s);
    // The relation order comes first so that each relation's lines form one run for the group that
    // breaks on the relation number; the keys after it order the lines inside a relation.
    sql += QStringLiteral(" ORDER BY ") + relatieVolgorde(s, nummer) + QStringLiteral(", ");
    // mutatiesOpFactuur sorts a relation's mutations by invoice and then date; otherwise they sort
    // by date and then invoice.
    if (mutaties && s.mutatiesOpFactuur)
        sql += regels + QStringLiteral(".Factuur, ") + regels + QStringLiteral(".Datum");
    else if (mutaties)
        sql += regels + QStringLiteral(".Datum, ") + regels + QStringLiteral(".Factuur");
    else
        sql += regels + QStringLiteral(".Factuurdatum, ") + regels + QStringLiteral(".Factuur");
    // rowid is the final key, so lines with equal keys keep one fixed order.
    sql += QStringLiteral(", ") + regels + QStringLiteral(".rowid");

    // The types come from the line table first, then from the listed relation fields.
    QHash<QString, VeldSoort> soorten = VeldSoortenVan(regels);
    soorten.insert(VeldSoortenVan(r, relatieVelden));
    // metSoort is set for mutations only, so calcSoort exists only in that source.
    return metNaam(std::make_unique<SqlBron>(boekhouding(), sql, selectieParameters(s), soorten), s.soort, mutaties);
}

std::unique_ptr<Databron> betaalstaatBron(const RelatieSelectie &s)
{
    const QString r = RelatieTabel(s.soort);
    const QString f = RelatieFacturenTabel(s.soort);
    const QString nummer = f + u'.' + RelatieNummerVeld(s.soort);
    const QStringList relatieVelden{QStringLiteral("Naam"),         QStringLiteral("Plaats"),
                                    QStringLiteral("Bankrekening"), QStringLiteral("Postbankrekening"),
                                    QStringLiteral("Betaaltermijn"), QStringLiteral("IBAN"),
                                    QStringLiteral("BIC")};
    QStringList kolommen;
    for (const QString &v : relatieVelden)
        kolommen << r + u'.' + v;
    // The due date is the invoice date shifted by the creditor's term in days, formatted by printf
    // as "+30 days" or "-5 days". A missing term or a missing creditor row gives "+0 days", so the
    // due date is then the invoice date itself.
    const QString vervaldatum =
        QStringLiteral("date(%1.Factuurdatum, printf('%+d days', COALESCE(%2.Betaaltermijn, 0)))").arg(f, r);
    // The due date is both selected, as calcBetalingsdatum for the layout, and repeated in the
    // WHERE clause, because SQLite does not let WHERE refer to a column alias.
    QString sql = QStringLiteral("SELECT %1.*, %2, %3 AS calcBetalingsdatum FROM %1 LEFT JOIN %4 ON %5 = %4.Nummer"
                                 " WHERE %5 >= :van AND %5 <= :tm")
                      .arg(f, kolommen.join(QStringLiteral(", ")), vervaldatum, r, nummer);
    sql += groepVoorwaarde(s);
    // Unlike the other lists, the balance filter here is always on, whatever alleenMetSaldo says.
    sql += QStringLiteral(" AND ABS(%1.Saldo) > %2").arg(f).arg(SaldoDrempel);
    // The date range is compared with the due date, not the invoice date; both bounds are
    // inclusive.
    sql += QStringLiteral(" AND %1 >= :datumVan AND %1 <= :datumTm").arg(vervaldatum);
    sql += QStringLiteral(" ORDER BY ") + relatieVolgorde(s, nummer) + QStringLiteral(", %1.Factuur, %1.rowid").arg(f);
    QHash<QString, VeldSoort> soorten = VeldSoortenVan(f);
    soorten.insert(VeldSoortenVan(r, relatieVelden));
    // calcBetalingsdatum comes from an expression, so its type is given here; the layout formats
    // it as a date.
    soorten.insert(QStringLiteral("calcBetalingsdatum"), VeldSoort::Datum);
    return std::make_unique<SqlBron>(boekhouding(), sql, selectieParameters(s), soorten);
}

// ---- Reports ---------------------------------------------------------------

void kop(Rapport &r, const RelatieSelectie &s, const QString &titel, double breedte, bool betaalstaat = false)
{
    // The company details for the header are read each time a header is built.
    const RapportKop k = RapportKop::lezen();
    r.instellingen.titel = titel;
    r.instellingen.marges = Marges{20, 10, 10, 16};
    // Only the payment list passes a width above Staand, so it is the only landscape report.
    r.instellingen.orientatie = breedte > Staand ? Orientatie::Liggend : Orientatie::Staand;
    Band &b = r.paginaKop(28);
    b.label(0, 0, breedte, 7, titel).grootte(14).vet();
    AdministratieRegel(b, 9, k);
    // The payment list shows only the t/m date, labelled as the payment date; the other reports
    // show the whole period.
    b.label(0, 15, 25, 5, betaalstaat ? QStringLiteral("Betaaldatum:") : QStringLiteral("Periode:"));
    b.label(26, 15, 80, 5,
            betaalstaat ? DatumNaarTekst(s.datumTm)
                        : DatumNaarTekst(s.datumVan) + QStringLiteral(" t/m ") + DatumNaarTekst(s.datumTm));
    // The right-hand items are placed from the page width, so they sit against the right margin in
    // either orientation.
    b.label(breedte - 60, 15, 25, 5, QStringLiteral("Valutasoort:"));
    b.label(breedte - 34, 15, 34, 5, k.valutasoort);
    b.label(0, 21, 25, 5, RelatieWoord(s.soort) + u':');
    b.label(26, 21, 15, 5, QString::number(s.bereik.van));
    b.label(42, 21, 8, 5, QStringLiteral("t/m"));
    b.label(51, 21, 15, 5, QString::number(s.bereik.tm));
    b.label(breedte - 60, 21, 25, 5, QStringLiteral("Groep:"));
    b.label(breedte - 34, 21, 20, 5, QString::number(s.groep));
    // The footer is laid out across the same width as the header.
    LijstVoet(r, breedte);
}

// One column title: its text, its left edge and width in millimetres, and its alignment, which
// defaults to left.
struct Kolom {
    const char *titel;
    double x;
    double breedte;
    Uitlijning uitlijning = Uitlijning::Links;
};

void kolomtitels(Band &band, double y, std::initializer_list<Kolom> kolommen, double breedte)
{
    for (const Kolom &k : kolommen) {
        // Titles are bold labels 5 mm high at the given y.
        Element &e = band.label(k.x, y, k.breedte, 5, QString::fromUtf8(k.titel)).vet();
        e.uitlijning = k.uitlijning;
    }
    // The rule under the titles sits 0.5 mm below their bottom edge and runs across the full
    // width.
    band.lijn(0, y + 5.5, breedte, y + 5.5);
}

Formaat bedrag()
{
    return Formaat::bedrag();
}

void saldilijst(Rapport &r, const RelatieSelectie &s)
{
    kop(r, s, RelatiePrintTitel(RelatieOverzicht::Saldilijst, s.soort), Staand);
    const Uitlijning R = Uitlijning::Rechts;
    // The x positions and widths here must match the detail fields below so titles sit over their
    // values.
    kolomtitels(r.kolomKop(8), 0, {{"Nummer", 0, 15, R}, {"Naam", 18, 80}, {"Bedrag", 100, 25, R}, {"Betaald", 127, 25, R},
                                   {"Saldo", 155, 25, R}}, Staand);
    Band &d = r.detail(5);
    d.veld(0, 0, 15, 5, QStringLiteral("Nummer"), Formaat::geheel()).rechts();
    // Debtors print the composed calcNaam that metNaam adds; creditors print Naam.
    d.veld(18, 0, 80, 5, naamVeld(s.soort));
    d.veld(100, 0, 25, 5, QStringLiteral("TotaalBedrag"), bedrag()).rechts();
    d.veld(127, 0, 25, 5, QStringLiteral("TotaalBetaald"), bedrag()).rechts();
    d.veld(155, 0, 25, 5, QStringLiteral("TotaalSaldo"), bedrag()).rechts();
    Band &t = r.samenvatting(8);
    // The totals rule starts at the first amount column and runs to the right margin.
    t.lijn(100, 1, Staand, 1);
    t.label(18, 2, 40, 5, QStringLiteral("Totaal:")).vet();
    t.som(100, 2, 25, 5, QStringLiteral("TotaalBedrag")).rechts().vet();
    t.som(127, 2, 25, 5, QStringLiteral("TotaalBetaald")).rechts().vet();
    t.som(155, 2, 25, 5, QStringLiteral("TotaalSaldo")).rechts().vet();
}

void ouderdomsanalyse(Rapport &r, const RelatieSelectie &s)
{
    kop(r, s, RelatiePrintTitel(RelatieOverzicht::Ouderdomsanalyse, s.soort), Staand);
    const Uitlijning R = Uitlijning::Rechts;
    kolomtitels(r.kolomKop(8), 0,
                {{"Nummer", 0, 12, R}, {"Naam", 14, 46}, {"000-030 dgn", 61, 19, R}, {"031-060 dgn", 81, 19, R},
                 {"061-090 dgn", 101, 19, R}, {"091-120 dgn", 121, 19, R}, {"121-xxx dgn", 141, 19, R}, {"Totaal", 161, 19, R}},
                Staand);
    // These six fields follow the order of the six amount titles, TotaalSaldo last.
    const char *velden[] = {"DisSaldo000030", "DisSaldo031060", "DisSaldo061090", "DisSaldo091120", "DisSaldo121999",
                            "TotaalSaldo"};
    Band &d = r.detail(5);
    d.veld(0, 0, 12, 5, QStringLiteral("Nummer"), Formaat::geheel()).rechts();
    d.veld(14, 0, 46, 5, naamVeld(s.soort));
    Band &t = r.samenvatting(8);
    t.lijn(61, 1, Staand, 1);
    t.label(14, 2, 40, 5, QStringLiteral("Totaal:")).vet();
    // Column i starts at 61 + 20i mm, giving 61, 81, 101, 121, 141 and 161, the x values of the
    // titles; each is 19 mm wide with a 1 mm gap.
    for (int i = 0; i < 6; ++i) {
        d.veld(61 + 20 * i, 0, 19, 5, QLatin1String(velden[i]), bedrag()).rechts();
        t.som(61 + 20 * i, 2, 19, 5, QLatin1String(velden[i])).rechts().vet();
    }
}

// The group per relation of the open-item and mutation lists, its head showing
// number, name and address with room below for what the list adds.
Groep &relatieGroep(Rapport &r, const RelatieSelectie &s, double kopHoogte)
{
    // The group breaks when the relation number changes, which works only because every source
    // sorts by relation first.
    Groep &g = r.groep(RelatieNummerVeld(s.soort));
    // With perBlad set, each relation starts on a new page.
    g.nieuwePagina = s.perBlad;
    g.herhaalKop = true;
    // kopHoogte must leave room below the rows at y 1, 6 and 11 for what the caller adds.
    Band &k = g.kop(kopHoogte);
    k.label(0, 1, 20, 5, RelatieWoord(s.soort) + u':').vet();
    k.veld(21, 1, 15, 5, RelatieNummerVeld(s.soort), Formaat::geheel()).vet();
    k.veld(38, 1, 90, 5, naamVeld(s.soort)).vet();
    k.veld(38, 6, 90, 5, QStringLiteral("Adres"));
    k.veld(38, 11, 20, 5, QStringLiteral("Postcode"));
    k.veld(60, 11, 70, 5, QStringLiteral("Plaats"));
    return g;
}

void openstaandePosten(Rapport &r, const RelatieSelectie &s)
{
    const bool deb = s.soort == RelatieSoort::Debiteuren;
    kop(r, s, RelatiePrintTitel(RelatieOverzicht::OpenstaandePosten, s.soort), Staand);
    // The 44 mm head holds the address, Tav at 16, the bank and phone rows at 22 and 27, and the
    // column titles at 34.
    Groep &g = relatieGroep(r, s, 44);
    Band &k = g.kop();
    k.veld(38, 16, 90, 5, QStringLiteral("Tav"));
    k.label(0, 22, 20, 5, QStringLiteral("IBAN:"));
    k.veld(21, 22, 60, 5, QStringLiteral("IBAN"));
    k.label(90, 22, 30, 5, QStringLiteral("Telefoon zakelijk:"));
    k.veld(121, 22, 59, 5, QStringLiteral("TelefoonZakelijk"));
    k.label(0, 27, 20, 5, QStringLiteral("BIC:"));
    k.veld(21, 27, 40, 5, QStringLiteral("BIC"));
    k.label(90, 27, 30, 5, QStringLiteral("Telefoon prive:"));
    k.veld(121, 27, 59, 5, QStringLiteral("TelefoonPrive"));
    const Uitlijning R = Uitlijning::Rechts;
    // Debtors need the reminder column at 149, so their description is 10 mm narrower and the
    // amount columns start at 80 instead of 90.
    if (deb) {
        kolomtitels(k, 34, {{"Factuur", 0, 14, R}, {"Datum", 16, 20}, {"Omschrijving", 38, 40}, {"Bedrag", 80, 21, R},
                            {"Betaald", 103, 21, R}, {"Saldo", 126, 21, R}, {"Aanm", 149, 8, R}, {"Vreemde valuta", 160, 20, R}},
                    Staand);
    } else {
        kolomtitels(k, 34, {{"Factuur", 0, 14, R}, {"Datum", 16, 20}, {"Omschrijving", 38, 50}, {"Bedrag", 90, 21, R},
                            {"Betaald", 113, 21, R}, {"Saldo", 136, 21, R}, {"Vreemde valuta", 160, 20, R}},
                    Staand);
    }
    // x is the left edge of Bedrag; Betaald and Saldo follow at 23 mm steps, so the three columns
    // span x to x + 67.
    const double x = deb ? 80 : 90;
    Band &d = r.detail(5);
    d.veld(0, 0, 14, 5, QStringLiteral("Factuur"), Formaat::geheel()).rechts();
    d.veld(16, 0, 20, 5, QStringLiteral("Factuurdatum"), Formaat::datum());
    // The description width x − 40 gives 40 mm for debtors and 50 mm for creditors, the widths of
    // their titles.
    d.veld(38, 0, x - 40, 5, QStringLiteral("Omschrijving"));
    d.veld(x, 0, 21, 5, QStringLiteral("Bedrag"), bedrag()).rechts();
    d.veld(x + 23, 0, 21, 5, QStringLiteral("Betaald"), bedrag()).rechts();
    d.veld(x + 46, 0, 21, 5, QStringLiteral("Saldo"), bedrag()).rechts();
    if (deb) {
        // The title Aanm covers two fields: the number of reminders, and the reminder selection,
        // which is left empty when it is zero.
        d.veld(149, 0, 6, 5, QStringLiteral("AantalAanmaningen"), Formaat::geheel()).rechts();
        d.veld(156, 0, 3, 5, QStringLiteral("AanmaningsSelectie"), Formaat::geheel().leegBijNul());
    }
    // A zero foreign-currency amount prints empty rather than as 0,00.
    d.veld(160, 0, 13, 5, QStringLiteral("VreemdeValutaBedrag"), Formaat::bedrag().leegBijNul()).rechts();
    d.veld(174, 0, 6, 5, QStringLiteral("VreemdeValutaOmschrijving"));

    // The group footer sums only the current relation's invoices; the summary below sums all of
    // them.
    Band &v = g.voet(9);
    v.lijn(x, 1, x + 67, 1);
    v.label(36, 2, 40, 5, QStringLiteral("Totaal %1:").arg(RelatieWoord(s.soort).toLower())).vet();
    v.som(x, 2, 21, 5, QStringLiteral("Bedrag")).rechts().vet();
    v.som(x + 23, 2, 21, 5, QStringLiteral("Betaald")).rechts().vet();
    v.som(x + 46, 2, 21, 5, QStringLiteral("Saldo")).rechts().vet();

    Band &t = r.samenvatting(8);
    // With perBlad, the grand total gets a page of its own, like each relation.
    t.nieuwePagina = s.perBlad;
    t.lijn(x, 1, x + 67, 1);
    t.label(36, 2, 40, 5, QStringLiteral("Totaal generaal:")).vet();
    t.som(x, 2, 21, 5, QStringLiteral("Bedrag")).rechts().vet();
    t.som(x + 23, 2, 21, 5, QStringLiteral("Betaald")).rechts().vet();
    t.som(x + 46, 2, 21, 5, QStringLiteral("Saldo")).rechts().vet();
}

void mutaties(Rapport &r, const RelatieSelectie &s)
{
    kop(r, s, RelatiePrintTitel(RelatieOverzicht::Mutaties, s.soort), Staand);
    // The 24 mm head leaves room under the address for the column titles at 17.
    Groep &g = relatieGroep(r, s, 24);
    Band &k = g.kop();
    const Uitlijning R = Uitlijning::Rechts;
    kolomtitels(k, 17, {{"Factuur", 0, 14, R}, {"Datum", 16, 20}, {"Omschrijving", 38, 58}, {"Db", 98, 8, R},
                        {"Bedrag", 108, 22, R}, {"Soort", 133, 22}, {"Vreemde valuta", 156, 24, R}},
                Staand);
    Band &d = r.detail(5);
    d.veld(0, 0, 14, 5, QStringLiteral("Factuur"), Formaat::geheel()).rechts();
    d.veld(16, 0, 20, 5, QStringLiteral("Datum"), Formaat::datum());
    d.veld(38, 0, 58, 5, QStringLiteral("Omschrijving"));
    d.veld(98, 0, 8, 5, QStringLiteral("Dagboek"), Formaat::geheel()).rechts();
    d.veld(108, 0, 22, 5, QStringLiteral("Bedrag"), bedrag()).rechts();
    // calcSoort is the mutation kind name that metNaam adds to the mutation source only.
    d.veld(133, 0, 22, 5, QStringLiteral("calcSoort"));
    d.veld(156, 0, 17, 5, QStringLiteral("VreemdeValutaBedrag"), Formaat::bedrag().leegBijNul()).rechts();
    d.veld(174, 0, 6, 5, QStringLiteral("VreemdeValutaOmschrijving"));
    // The empty 3 mm footer leaves a gap after each relation's mutations.
    g.voet(3);
}

void betaalstaat(Rapport &r, const RelatieSelectie &s)
{
    kop(r, s, RelatiePrintTitel(RelatieOverzicht::Betaalstaat, s.soort), Liggend, true);
    const Uitlijning R = Uitlijning::Rechts;
    // The two date columns are as wide as their bold titles.
    kolomtitels(r.kolomKop(8), 0,
                {{"Nummer", 0, 12, R}, {"Naam", 14, 56}, {"IBAN", 72, 42}, {"Factuurdat.", 116, 24}, {"Betaaldatum", 142, 24},
                 {"Omschrijving", 168, 68}, {"Bedrag", 238, 29, R}},
                Liggend);
    // The group has no head or footer; it serves only to start a new page per creditor when
    // perBlad is set.
    Groep &g = r.groep(RelatieNummerVeld(s.soort));
    g.nieuwePagina = s.perBlad;
    // Each detail row is two lines high: name over place and IBAN over BIC.
    Band &d = r.detail(10);
    d.veld(0, 0, 12, 5, RelatieNummerVeld(s.soort), Formaat::geheel()).rechts();
    d.veld(14, 0, 56, 5, QStringLiteral("Naam"));
    d.veld(14, 5, 56, 5, QStringLiteral("Plaats"));
    d.veld(72, 0, 42, 5, QStringLiteral("IBAN"));
    d.veld(72, 5, 42, 5, QStringLiteral("BIC"));
    d.veld(116, 0, 24, 5, QStringLiteral("Factuurdatum"), Formaat::datum());
    d.veld(142, 0, 24, 5, QStringLiteral("calcBetalingsdatum"), Formaat::datum());
    d.veld(168, 0, 68, 5, QStringLiteral("Omschrijving"));
    // The column titled Bedrag prints the invoice's open Saldo, and the total sums the same field.
    d.veld(238, 0, 29, 5, QStringLiteral("Saldo"), bedrag()).rechts();
    Band &t = r.samenvatting(8);
    t.nieuwePagina = s.perBlad;
    t.lijn(238, 1, Liggend, 1);
    t.label(166, 2, 40, 5, QStringLiteral("Totaal:")).vet();
    t.som(238, 2, 29, 5, QStringLiteral("Saldo")).rechts().vet();
}

} // namespace

QString RelatiePrintTitel(RelatieOverzicht soort, RelatieSoort relatie)
{
    // The leading space separates the report name from the relation word.
    const QString wie = relatie == RelatieSoort::Debiteuren ? QStringLiteral(" debiteuren") : QStringLiteral(" crediteuren");
    switch (soort) {
    case RelatieOverzicht::Saldilijst:
        return QStringLiteral("Saldilijst") + wie;
    case RelatieOverzicht::OpenstaandePosten:
        return QStringLiteral("Openstaande posten") + wie;
    case RelatieOverzicht::Ouderdomsanalyse:
        return QStringLiteral("Ouderdomsanalyse") + wie;
    case RelatieOverzicht::Mutaties:
        return QStringLiteral("Mutaties") + wie;
    case RelatieOverzicht::Betaalstaat:
        return QStringLiteral("Betaalstaat") + wie;
    }
    // Reached only by a value outside the named enum values, giving an empty title.
    return {};
}

QString OuderdomsanalyseSql(const RelatieSelectie &selectie)
{
    // Same statement as the balance list, with the five bucket columns added.
    return saldiSql(selectie, true);
}

QVariantMap OuderdomsanalyseParameters(const RelatieSelectie &selectie)
{
    return saldiParameters(selectie, true);
}

std::unique_ptr<Databron> OuderdomsanalyseBron(const RelatieSelectie &s)
{
    // No calcSoort here; the ageing rows are per relation and carry no Kode.
    return metNaam(std::make_unique<SqlBron>(boekhouding(), saldiSql(s, true), saldiParameters(s, true), saldiSoorten(true)),
                   s.soort);
}

RelatiePrintOpdracht RelatiePrintMaken(RelatieOverzicht soort, const RelatieSelectie &s)
{
    RelatiePrintOpdracht p;
    switch (soort) {
    // Each case first lays out the report and then builds the source whose fields that layout
    // names.
    case RelatieOverzicht::Saldilijst:
        saldilijst(p.rapport, s);
        p.bron = metNaam(std::make_unique<SqlBron>(boekhouding(), saldiSql(s, false), saldiParameters(s, false),
                                                   saldiSoorten(false)),
                         s.soort);
        break;
    case RelatieOverzicht::OpenstaandePosten:
        openstaandePosten(p.rapport, s);
        p.bron = regelBron(s, false);
        break;
    case RelatieOverzicht::Ouderdomsanalyse:
        ouderdomsanalyse(p.rapport, s);
        p.bron = OuderdomsanalyseBron(s);
        break;
    case RelatieOverzicht::Mutaties:
        mutaties(p.rapport, s);
        p.bron = regelBron(s, true);
        break;
    case RelatieOverzicht::Betaalstaat:
        // A payment list is refused for debtors before any layout or source is built.
        if (s.soort != RelatieSoort::Crediteuren)
            throw Exception(QStringLiteral("Een betaalstaat is er alleen voor crediteuren"));
        betaalstaat(p.rapport, s);
        p.bron = betaalstaatBron(s);
        break;
    }
    return p;
}
