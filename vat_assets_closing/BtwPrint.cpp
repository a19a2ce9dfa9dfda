/*
 * Fills the report scratch table Overzicht with the rows of the two VAT prints and lays out the
 * report bands that show them. BtwPrint::print reserves Overzicht and reads the header from the
 * company settings. It then writes either the 39 return rows of the stored period or the ICL rows
 * of the date range through OverzichtRegels::schrijven, builds the bands and lays out the pages
 * from an SQL source over the bookkeeping database. Only after freeing the reservation does it
 * hand the page model to the print callback. Every cell reaches the report as preformatted text in
 * Kolom01..Kolom05, which the shared cel() format only trims.
 */
#include "vat_assets_closing/BtwPrint.h"

#include "common/LijstVoet.h"
#include "common/StandFnk.h"
#include "common/StandFormaat.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/NlFormaat.h"
#include "platform/db/Schema.h"
#include "platform/db/Verbinding.h"
#include "platform/report/Databron.h"

#include <QSqlQuery>

namespace {

// Every amount cell is formatted with field width 12 and no decimals; cel() strips that padding
// again when the report prints it.
QString bedrag(Currency b)
{
    return FormatN(12, 0, b);
}

// The caption of boxes 1a and 1b is built from the rate itself, in a field 5 wide with 2 decimals,
// followed by a percent sign.
QString tariefTekst(Currency tarief)
{
    return QStringLiteral("Belast met ") + FormatN(5, 2, tarief) + u'%';
}

// Title, the firm, its VAT number, the currency and the period; the column captions
// follow below it.
void kopBand(Rapport &r, const QString &titel, const BtwPrintKop &kop, double hoogte)
{
    // The title goes both into the report settings and, 14-point bold, into the first label of the
    // page header.
    r.instellingen.titel = titel;
    Band &b = r.paginaKop(hoogte);
    b.label(0, 0, 120, 7, titel).grootte(14).vet();
    QList<std::pair<QString, QString>> regels = {{QStringLiteral("Administratie:"), kop.Administratie},
                                                 {QStringLiteral("Adres:"), kop.Adres},
                                                 {QStringLiteral("BTW-nummer:"), kop.BTWNummer},
                                                 {QStringLiteral("Valutasoort:"), kop.Valutasoort},
                                                 {kop.PeriodeTitel, kop.Periode}};
    // Only the return fills Datum, so it gets six header rows; the ICL listing has five.
    if (!kop.Datum.isEmpty())
        regels << std::pair{QStringLiteral("Datum:"), kop.Datum};
    // Rows start below the title at 9 and step by 5. Six rows end at 34 + 4.5 = 38.5, inside the
    // return's header height of 42. Five rows end at 33.5, inside the ICL height of 37.
    double y = 9;
    for (const auto &[t, w] : regels) {
        b.label(0, y, 28, 4.5, t);
        b.label(29, y, 150, 4.5, w);
        y += 5;
    }
}

// The cells are formatted already; amounts carry the padding of "%12.0n".
const Formaat &cel()
{
    // One static format serves every cell. It trims the padded text, so alignment comes from each
    // field's own left or right setting.
    static const Formaat f = Formaat::eigen([](const QVariant &v) { return v.toString().trimmed(); });
    return f;
}

} // namespace

OverzichtRegels AangifteRegelsVullen(const Boxvector &v, Currency hoog, Currency laag)
{
    using namespace Vak;
    // ster puts "*" into Kolom05 on rows 1a and 1b when TariefAfwijkend finds that the VAT does
    // not match the turnover at that rate; no other box gets a mark.
    const auto ster = [](Currency omzet, Currency btw, Currency t) {
        return TariefAfwijkend(omzet, btw, t) ? QStringLiteral("*") : QString();
    };
    const QString streep = QStringLiteral("------------");
    OverzichtRegels r;
    // Each call writes one Overzicht row: the box code or heading into Kolom01, then up to four
    // texts, with left-out columns written as empty strings. The calls below add up to the 39
    // rows.
    const auto rij = [&r](const char *k1, const QString &k2 = {}, const QString &k3 = {}, const QString &k4 = {},
                          const QString &k5 = {}) {
        r.regel({{1, QString::fromUtf8(k1)}, {2, k2}, {3, k3}, {4, k4}, {5, k5}});
    };
    rij("1", QStringLiteral("Door mij verrichte leveringen"));
    rij("1a", tariefTekst(hoog), bedrag(v[W1A]), bedrag(v[B1A]), ster(v[W1A], v[B1A], hoog));
    rij("1b", tariefTekst(laag), bedrag(v[W1B]), bedrag(v[B1B]), ster(v[W1B], v[B1B], laag));
    rij("1c", QStringLiteral("Overige tarieven, behalve 0%"), bedrag(v[W1C]), bedrag(v[B1C]));
    rij("1d", QStringLiteral("Prive-gebruik"), bedrag(v[W1D]), bedrag(v[B1D]));
    rij("1e", QStringLiteral("Belast met 0%/niet bij mij belast"), bedrag(v[W1E]));
    rij("");
    rij("2", QStringLiteral("Aan mij verrichte leveringen/diensten"));
    rij("2a", QStringLiteral("Heffing verlegd naar mij"), bedrag(v[W2A]), bedrag(v[B2A]));
    rij("");
    rij("Buitenland");
    rij("");
    rij("3", QStringLiteral("Door mij verrichte leveringen"));
    rij("3a", QStringLiteral("Buiten de EU"), bedrag(v[W3A]));
    rij("3b", QStringLiteral("Binnen de EU"), bedrag(v[W3B]));
    rij("3c", QStringLiteral("Installatie/afstandsverkopen binnen de EU"), bedrag(v[W3C]));
    rij("");
    rij("4", QStringLiteral("Aan mij verrichte leveringen"));
    rij("4a", QStringLiteral("Van buiten de EU"), bedrag(v[W4A]), bedrag(v[B4A]));
    rij("4b", QStringLiteral("Verwervingen van goederen uit de EU"), bedrag(v[W4B]), bedrag(v[B4B]));
    // The dashes sit in Kolom04, under the VAT column, and rule off the subtotal that follows.
    rij("", {}, {}, streep);
    rij("Berekening totaal");
    rij("");
    rij("5", QStringLiteral("Berekening totaal"));
    rij("5a", QStringLiteral("Subtotaal"), {}, bedrag(v[B5A]));
    // 5B is stored without the VAT of 4a and 4b (see btwTotalen in the euro conversion). Adding it
    // back prints the full input VAT: 5B 50 with 4a 21 and 4b 0 prints 71.
    rij("5b", QStringLiteral("Voorbelasting"), {}, bedrag(v[B5B] + v[B4A] + v[B4B]));
    rij("", {}, {}, streep);
    rij("5c", QStringLiteral("Subtotaal"), {}, bedrag(v[B5C]));
    rij("5d", QStringLiteral("Kleine ondernemers"), {}, bedrag(v[B5D]));
    rij("5e", QStringLiteral("Schatting vorige aangifte(n)"), {}, bedrag(v[B5E]));
    rij("5f", QStringLiteral("Schatting deze aangifte"), {}, bedrag(v[B5F]));
    rij("", {}, {}, streep);
    rij("5g", QStringLiteral("Totaal te betalen/terug te vragen"), {}, bedrag(v[B5G]));
    rij("");
    rij("Bijzondere teruggaven");
    rij("");
    rij("6", QStringLiteral("Verzoek om bijzondere teruggaven"));
    rij("6a", QStringLiteral("Wegens oninbare vorderingen"), {}, bedrag(v[B6A]));
    rij("6b", QStringLiteral("Wegens herrekening en andere correcties"), {}, bedrag(v[B6B]));
    return r;
}

OverzichtRegels ICLListingVullen(const QDate &van, const QDate &tm)
{
    // An invalid date is bound as a null parameter; a valid one in its stored text form.
    const auto datum = [](const QDate &d) { return d.isValid() ? QVariant(DatumNaarOpslag(d)) : QVariant(); };
    // The query groups per debtor and VAT number and sums Bedrag over all invoices dated van..tm,
    // both inclusive. Debtors whose VAT number is empty or null never reach the loop.
    QSqlQuery q = Doorlopen(
        QStringLiteral("SELECT Nummer, Naam, BTWNummer, sum(Bedrag) AS TotaalBedrag "
                       "FROM Debiteuren, DebiteurenFacturen "
                       "WHERE Debiteuren.Nummer = DebiteurenFacturen.Debiteurennummer "
                       "AND DebiteurenFacturen.Factuurdatum >= ? AND DebiteurenFacturen.Factuurdatum <= ? "
                       "AND BTWNummer <> '' AND BTWNummer IS NOT NULL "
                       "GROUP BY Nummer, Naam, BTWNummer ORDER BY Nummer"),
        {datum(van), datum(tm)});
    OverzichtRegels r;
    Currency totaal;
    while (q.next()) {
        const QString btwNummer = q.value(2).toString();
        // Dutch numbers are dropped here, in either case, so they also stay out of the total.
        if (btwNummer.toUpper().startsWith(u"NL"))
            continue;
        const Currency bedragDebiteur = Currency::fromVariant(q.value(3));
        r.regel({{1, btwNummer}, {2, bedrag(bedragDebiteur)}});
        totaal += bedragDebiteur;
    }
    // A blank row follows, then the total over the listed debtors only. With no foreign debtors,
    // only these two rows are written.
    r.regel();
    r.regel({{1, QStringLiteral("Totaal")}, {2, bedrag(totaal)}});
    return r;
}

BtwPrintKop LeesBtwPrintKop()
{
    BtwPrintKop kop;
    // A non-numeric Administratienummer gives 0 from toLongLong; the name follows after one blank.
    kop.Administratie = QString::number(Controlewaarde(QStringLiteral("Administratienummer")).toLongLong()) + u' '
        + Controlewaarde(QStringLiteral("Licentienaam")).toString();
    QStringList adres;
    // Empty or blank parts are skipped, so no double blanks appear: an empty postcode leaves
    // address and city joined by one blank.
    for (const char *veld : {"Licentieadres", "Licentiepostcode", "Licentieplaats"}) {
        const QString deel = Controlewaarde(QLatin1String(veld)).toString().trimmed();
        if (!deel.isEmpty())
            adres << deel;
    }
    kop.Adres = adres.join(u' ');
    kop.BTWNummer = Controlewaarde(QStringLiteral("BTWNummer")).toString();
    const QString valuta = Controlewaarde(QStringLiteral("ValutaSoort")).toString();
    // An empty ValutaSoort counts as guilders; the euro conversion sets it to EUR.
    kop.Valutasoort = valuta.isEmpty() ? QStringLiteral("NLG") : valuta;
    // PeriodeTitel, Periode and Datum stay empty here; print() fills them.
    return kop;
}

void MaakRapportBtwAangifte(Rapport &r, const BtwPrintKop &kop)
{
    kopBand(r, QStringLiteral("BTW-aangifte"), kop, 42);
    Band &kolommen = r.kolomKop(16);
    kolommen.label(88, 0, 60, 4.5, QStringLiteral("Omzet/waarde/vergoeding/marge")).rechts().vet();
    kolommen.label(88, 4.5, 60, 4.5, QStringLiteral("exclusief omzetbelasting")).rechts().vet();
    kolommen.label(153, 4.5, 27, 4.5, QStringLiteral("Omzetbelasting")).rechts().vet();
    kolommen.label(0, 10, 60, 5, QStringLiteral("Binnenland")).vet();
    // A heading in Kolom01 ("Bijzondere teruggaven") may run over the text column,
    // which is empty on those rows.
    Band &detail = r.detail(4.5);
    detail.veld(0, 0, 108, 4.5, QStringLiteral("Kolom01"), cel());
    detail.veld(14, 0, 94, 4.5, QStringLiteral("Kolom02"), cel());
    detail.veld(118, 0, 30, 4.5, QStringLiteral("Kolom03"), cel()).rechts();
    detail.veld(153, 0, 27, 4.5, QStringLiteral("Kolom04"), cel()).rechts();
    // Kolom05 holds the rate-mismatch star, in bold, to the right of the VAT column.
    detail.veld(181, 0, 5, 4.5, QStringLiteral("Kolom05"), cel()).vet();
    StaandeLijstVoet(r);
}

void MaakRapportICLListing(Rapport &r, const BtwPrintKop &kop)
{
    // Height 37 fits five header rows and no date.
    kopBand(r, QStringLiteral("ICL-listing"), kop, 37);
    Band &kolommen = r.kolomKop(7);
    kolommen.label(0, 0, 60, 4.5, QStringLiteral("BTW-nummer")).vet();
    kolommen.label(60, 0, 35, 4.5, QStringLiteral("Levering")).rechts().vet();
    kolommen.lijn(0, 5.5, 95, 5.5);
    Band &detail = r.detail(4.5);
    detail.veld(0, 0, 60, 4.5, QStringLiteral("Kolom01"), cel());
    detail.veld(60, 0, 35, 4.5, QStringLiteral("Kolom02"), cel()).rechts();
    StaandeLijstVoet(r);
}

int BtwPrint::PeriodeNormaliseren(const QString &tekst, int maximumperiode)
{
    const int n = VeiligStrToInt(tekst);
    // Accepted values are 0..maximumperiode and the special periods 61..66; anything else gives 1,
    // for example -3, or 15 with a maximum of 14.
    if ((n >= 0 && n <= maximumperiode) || (n >= 61 && n <= 66))
        return n;
    return 1;
}

BtwPrint::Uitkomst BtwPrint::print(Soort soort, int periode, const QDate &van, const QDate &tm, const Afdrukken &afdrukken)
{
    OverzichtReservering reservering;
    // Without the reservation, nothing is written to Overzicht.
    if (!reservering.reserveren())
        return Uitkomst::NietGereserveerd;

    BtwPrintKop kop = LeesBtwPrintKop();
    kop.Periode = QString::number(periode);
    Rapport rapport;
    rapport.afdrukMoment = afdrukMoment;
    if (soort == Soort::ICLListing) {
        // The ICL rows depend on the date range only; periode appears only in the header.
        ICLListingVullen(van, tm).schrijven();
        kop.PeriodeTitel = QStringLiteral("Periode:");
        MaakRapportICLListing(rapport, kop);
    } else {
        // This is checked before any row is written, so a missing period leaves Overzicht
        // untouched.
        const std::optional<Boxvector> rij = LeesAangifte(periode);
        if (!rij) {
            MeldingEnLogboek(QStringLiteral("Periode BTW-aangifte niet aanwezig"));
            return Uitkomst::NietAanwezig;
        }
        const QString aangifte = Controlewaarde(QStringLiteral("BTWSoortAangifte")).toString();
        // "J" gives "Jaar:", "M" gives "Maand:", and any other value, empty included, gives
        // "Kwartaal:".
        kop.PeriodeTitel = (aangifte == u"J" ? QStringLiteral("Jaar") : aangifte == u"M" ? QStringLiteral("Maand")
                                                                                           : QStringLiteral("Kwartaal"))
            + u':';
        kop.Datum = DatumNaarTekst(rij->DatumBoekhouding);
        // The 1a and 1b captions and stars use the rates of the settings' high and low VAT codes.
        AangifteRegelsVullen(*rij, BTWTarief(Controlewaarde(QStringLiteral("BTWKodeHoog")).toInt()),
                             BTWTarief(Controlewaarde(QStringLiteral("BTWKodeLaag")).toInt()))
            .schrijven();
        MaakRapportBtwAangifte(rapport, kop);
    }
    SqlBron bron = SqlBron::overzicht(Boekhouding().db());
    // Pages are laid out while Overzicht is still reserved, so the model holds the rows just
    // written.
    const PaginaModel model = rapport.opmaak(bron);
    // The flag is freed before the preview waits for the user.
    reservering.vrijgeven();
    afdrukken(model, rapport.instellingen);
    return Uitkomst::Geprint;
}
