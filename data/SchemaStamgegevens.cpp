// The master tables of a bookkeeping: ledger accounts, day books, subtotal masks,
// budget spreads, cost types, cost centres, result groups, depreciation groups,
// debtors and creditors. Each is keyed by its number (the subtotals by their mask)
// and walked in that order. An account's balance of period p is Debet<p> - Credit<p>;
// up to a period it adds Beginbalans: Beginbalans 100,00 with Debet01 50,00 and
// Credit01 20,00 stands at 130,00 after period 1.

#include "data/SchemaDelen.h"

namespace schema {

namespace {

KolomDef sleutelKolom(KolomDef k)
{
    return kol::verplicht(std::move(k));
}

// Beginbalans, Debet01, Credit01 ... Debet14, Credit14, Saldo61 ... Saldo66.
Kolommen periodeBedragen()
{
    // Builds the 35 period columns: Beginbalans, then 14 Debet/Credit pairs (28 columns), then six
    // Saldo columns, 1 + 28 + 6 = 35. Grootboekrekeningen and Kostenplaatsen both append this same
    // block, so their period columns have identical names.
    Kolommen k;
    k << kol::bedrag(QStringLiteral("Beginbalans"));
    k << paren(QStringLiteral("Debet"), QStringLiteral("Credit"), 1, 14, kol::bedrag);
    k << reeks(QStringLiteral("Saldo"), 61, 66, kol::bedrag);
    return k;
}

// The key column is Nummer, a lang. Other tables refer to an account with the same lang type:
// Dagboeken.GrootboekTegen and GrootboekOnbekend, the three links in AfschrijvingGroepen,
// Kostenplaatsen.GrootboekVerdeling and the relations' Grootboekrekening.
TabelDef grootboekrekeningen()
{
    using namespace kol;
    Kolommen k;
    k << sleutelKolom(lang(QStringLiteral("Nummer"))) << tekst(QStringLiteral("Naam"), 60)
      << tekst(QStringLiteral("RekeningSoort"), 1) << jaNee(QStringLiteral("Verdichten"))
      << jaNee(QStringLiteral("BTWAutomatisch")) << kort(QStringLiteral("BTWKode")) << kort(QStringLiteral("BTWKode99"))
      << tekst(QStringLiteral("BTWVraag"), 3) << kort(QStringLiteral("BudgetKode")) << bedrag(QStringLiteral("BudgetBedrag"))
      << kort(QStringLiteral("Kostensoort"));
    // Here the period block sits between Kostensoort and Resultaatgroep. GrootboekAfgerond in the
    // other schema file uses the same column names, but it puts Resultaatgroep,
    // GrootboekConsolidatie and Vervallen before its amounts. So the two tables share names, not
    // column positions.
    k << periodeBedragen();
    k << kort(QStringLiteral("Resultaatgroep")) << lang(QStringLiteral("GrootboekConsolidatie"))
      << jaNee(QStringLiteral("Vervallen"));
    // This series uses the suffixes 61 to 66, the same as the Saldo series, beside the single
    // BudgetBedrag added earlier. The separate Begroting column follows the series.
    k << reeks(QStringLiteral("BudgetBedrag"), 61, 66, bedrag) << bedrag(QStringLiteral("Begroting"));
    // Notities appears once as a plain memo and again as a memo series with suffixes 61 to 66,
    // matching the BudgetBedrag and Saldo series.
    k << memo(QStringLiteral("Notities")) << reeks(QStringLiteral("Notities"), 61, 66, memo);
    return TabelDef{QStringLiteral("Grootboekrekeningen"), std::move(k), {QStringLiteral("Nummer")},
                    {sleutel({QStringLiteral("Nummer")})}};
}

TabelDef dagboeken()
{
    using namespace kol;
    Kolommen k;
    // A day book's Nummer is a kort, while an account's is a lang. ConversieIBAN.Dagboek in the
    // other file is also a kort. Rekeningnummer and AfschriftenVolgnummer use geheel, the same
    // type as the relations' Bankrekening.
    k << sleutelKolom(kort(QStringLiteral("Nummer"))) << tekst(QStringLiteral("Naam"), 40)
      << lang(QStringLiteral("GrootboekTegen")) << geheel(QStringLiteral("Rekeningnummer")) << kort(QStringLiteral("Soort"))
      << lang(QStringLiteral("Batchnummer")) << lang(QStringLiteral("Bladnummer")) << kort(QStringLiteral("KodeBank"))
      << tekst(QStringLiteral("AfschriftenDirectory"), 40) << geheel(QStringLiteral("AfschriftenVolgnummer"))
      << lang(QStringLiteral("GrootboekOnbekend")) << jaNee(QStringLiteral("VreemdeValuta"))
      << bedrag(QStringLiteral("VreemdeValutaSaldo")) << reeel(QStringLiteral("VreemdeValutaKoers"))
      << tekst(QStringLiteral("VreemdeValutaOmschrijving"), 5) << jaNee(QStringLiteral("InGebruik"))
      << jaNee(QStringLiteral("InputTerug1eKolom")) << datum(QStringLiteral("AfschriftenBoekingsdatum"))
      << kort(QStringLiteral("AfschriftenVolgnummerKode")) << tekst(QStringLiteral("IBAN"), 34)
      << tekst(QStringLiteral("BIC"), 11) << jaNee(QStringLiteral("InputUitschakelenZoekTegen"))
      << jaNee(QStringLiteral("InputOmschrAutomVullen"));
    return TabelDef{QStringLiteral("Dagboeken"), std::move(k), {QStringLiteral("Nummer")},
                    {sleutel({QStringLiteral("Nummer")})}};
}

TabelDef subtotalen()
{
    using namespace kol;
    Kolommen k;
    // The key is the six-character text Masker, not a number, so rows are ordered by that text.
    k << sleutelKolom(tekst(QStringLiteral("Masker"), 6)) << tekst(QStringLiteral("Omschrijving"), 40)
      << bedrag(QStringLiteral("Debet")) << bedrag(QStringLiteral("Credit")) << lang(QStringLiteral("Narekening"))
      << kort(QStringLiteral("Soort")) << bedrag(QStringLiteral("Saldo"));
    // Saldo is added once on its own just above this line. The series built here starts at 2 and
    // ends at 5, giving four more Saldo columns after it.
    k << reeksKaal(QStringLiteral("Saldo"), 2, 5, bedrag);
    return TabelDef{QStringLiteral("Subtotalen"), std::move(k), {QStringLiteral("Masker")},
                    {sleutel({QStringLiteral("Masker")})}};
}

TabelDef budgetten()
{
    using namespace kol;
    Kolommen k;
    k << sleutelKolom(kort(QStringLiteral("Nummer"))) << tekst(QStringLiteral("Naam"), 40);
    // Fourteen Percentage columns, the same count as the Debet/Credit periods 1 to 14 in
    // periodeBedragen.
    k << reeks(QStringLiteral("Percentage"), 1, 14, reeel);
    return TabelDef{QStringLiteral("Budgetten"), std::move(k), {QStringLiteral("Nummer")},
                    {sleutel({QStringLiteral("Nummer")})}};
}

TabelDef kostensoorten()
{
    using namespace kol;
    Kolommen k;
    // The table holds only a number and a name. Its kort Nummer has the same type as
    // Grootboekrekeningen.Kostensoort.
    k << sleutelKolom(kort(QStringLiteral("Nummer"))) << tekst(QStringLiteral("Naam"), 40);
    return TabelDef{QStringLiteral("Kostensoorten"), std::move(k), {QStringLiteral("Nummer")},
                    {sleutel({QStringLiteral("Nummer")})}};
}

TabelDef kostenplaatsen()
{
    using namespace kol;
    Kolommen k;
    k << sleutelKolom(lang(QStringLiteral("Nummer"))) << tekst(QStringLiteral("Naam"), 40)
      << kort(QStringLiteral("BudgetKode"));
    // Twenty Budget columns, more than the 14 periods of periodeBedragen that follow.
    k << reeks(QStringLiteral("Budget"), 1, 20, bedrag);
    k << periodeBedragen();
    k << lang(QStringLiteral("GrootboekVerdeling")) << lang(QStringLiteral("KostenplaatsRestant"));
    // Each pass appends one Kostenplaats column and its Percentage column together. The 24 passes
    // therefore give 48 columns that alternate number, percentage, number, percentage.
    for (int i = 1; i <= 24; ++i)
        k << lang(QStringLiteral("Kostenplaats") + tweeCijfers(i)) << reeel(QStringLiteral("Percentage") + tweeCijfers(i));
    // Vervallen comes after all 48 distribution columns, so it is the table's last column.
    k << jaNee(QStringLiteral("Vervallen"));
    return TabelDef{QStringLiteral("Kostenplaatsen"), std::move(k), {QStringLiteral("Nummer")},
                    {sleutel({QStringLiteral("Nummer")})}};
}

TabelDef resultaatgroepen()
{
    using namespace kol;
    Kolommen k;
    // The kort Nummer has the same type as Grootboekrekeningen.Resultaatgroep. NummerPercentage
    // and NummerTelling are also korts.
    k << sleutelKolom(kort(QStringLiteral("Nummer"))) << tekst(QStringLiteral("Naam"), 40)
      << kort(QStringLiteral("NummerPercentage")) << kort(QStringLiteral("NummerTelling"));
    return TabelDef{QStringLiteral("Resultaatgroepen"), std::move(k), {QStringLiteral("Nummer")},
                    {sleutel({QStringLiteral("Nummer")})}};
}

TabelDef afschrijvingGroepen()
{
    using namespace kol;
    Kolommen k;
    // PercentageBedrag is a yearly percentage (methods 1 to 3) or a yearly amount
    // (method 5); as an amount of four decimals it holds both exactly.
    k << sleutelKolom(lang(QStringLiteral("Afschrijvingsgroep"))) << tekst(QStringLiteral("Naam"), 40)
      << lang(QStringLiteral("GrootboekAfschrijving")) << lang(QStringLiteral("GrootboekKosten"))
      << lang(QStringLiteral("GrootboekBoekwaarde")) << kort(QStringLiteral("Methode"))
      << bedrag(QStringLiteral("PercentageBedrag"));
    // The key column is named Afschrijvingsgroep rather than Nummer, so the sort order and the key
    // both use that name.
    return TabelDef{QStringLiteral("AfschrijvingGroepen"), std::move(k), {QStringLiteral("Afschrijvingsgroep")},
                    {sleutel({QStringLiteral("Afschrijvingsgroep")})}};
}

// Name, address and telephone columns that debtors and creditors share, up to Vrijetekst3.
Kolommen relatieAdres()
{
    using namespace kol;
    // The key column is part of the shared block, so Debiteuren and Crediteuren both begin with a
    // required Nummer. Bankrekening and Postbankrekening are geheel columns, and each of the two
    // tables indexes them.
    Kolommen k;
    k << sleutelKolom(lang(QStringLiteral("Nummer"))) << tekst(QStringLiteral("Naam"), 40)
      << tekst(QStringLiteral("Adres"), 40) << tekst(QStringLiteral("Postcode"), 11) << tekst(QStringLiteral("Plaats"), 40)
      << tekst(QStringLiteral("Tav"), 40) << tekst(QStringLiteral("TelefoonZakelijk"), 40)
      << tekst(QStringLiteral("TelefoonPrive"), 40) << tekst(QStringLiteral("Fax"), 40)
      << tekst(QStringLiteral("Adres2"), 40) << tekst(QStringLiteral("Postcode2"), 11) << tekst(QStringLiteral("Plaats2"), 40)
      << geheel(QStringLiteral("Bankrekening")) << geheel(QStringLiteral("Postbankrekening"));
    k << reeksKaal(QStringLiteral("Vrijetekst"), 1, 3, [](const QString &n) { return tekst(n, 60); });
    return k;
}

TabelDef debiteuren()
{
    using namespace kol;
    // The block from relatieAdres is copied in first, and every debtor-specific column is appended
    // after Vrijetekst3.
    Kolommen k = relatieAdres();
    k << kort(QStringLiteral("Korting")) << kort(QStringLiteral("AfwijkendePrijs"))
      << jaNee(QStringLiteral("Kredietbeperking")) << jaNee(QStringLiteral("BTWBerekenen"))
      << lang(QStringLiteral("Factuurdebiteur"));
    // "Vorig" comes before "Huidig", so the ten columns run from TotaalFacturenVorig through
    // TotaalKortingVorig, then TotaalFacturenHuidig through TotaalKortingHuidig.
    for (const char *jaar : {"Vorig", "Huidig"}) {
        const QString j = QLatin1String(jaar);
        k << bedrag(QStringLiteral("TotaalFacturen") + j) << bedrag(QStringLiteral("TotaalBetaald") + j)
          << bedrag(QStringLiteral("Saldo") + j) << bedrag(QStringLiteral("TotaalAfgeboekt") + j)
          << bedrag(QStringLiteral("TotaalKorting") + j);
    }
    k << bedrag(QStringLiteral("TotaalFacturenOud")) << bedrag(QStringLiteral("TotaalAfgeboektOud"))
      << bedrag(QStringLiteral("TotaalKortingOud")) << bedrag(QStringLiteral("Kredietlimiet"));
    k << tekst(QStringLiteral("BTWNummer"), 15) << tekst(QStringLiteral("Voorletters"), 20)
      << kort(QStringLiteral("Betaalkode")) << kort(QStringLiteral("ClieopTransactiegroep")) << kort(QStringLiteral("Groep"));
    // From here to FactuurPlaats mostly columns of the sibling invoicing program.
    k << jaNee(QStringLiteral("Specificatie")) << bedrag(QStringLiteral("MinimumFactuurbedrag"))
      << kort(QStringLiteral("Voorschotkode")) << kort(QStringLiteral("Voorschotperiode"))
      << bedrag(QStringLiteral("Voorschotbedrag"));
    // The number is appended by arg without padding, and the two columns of each year go in
    // together. The order is VoorschotGeboektJaar1, VoorschotVerrekendJaar1, up to
    // VoorschotVerrekendJaar3: six columns.
    for (int i = 1; i <= 3; ++i)
        k << bedrag(QStringLiteral("VoorschotGeboektJaar%1").arg(i)) << bedrag(QStringLiteral("VoorschotVerrekendJaar%1").arg(i));
    k << bedrag(QStringLiteral("OnderhandenWerk"));
    // All five OmzetJaar columns come first, then all five OmzetJaarverslag columns; the two
    // series are not interleaved.
    k << reeksKaal(QStringLiteral("OmzetJaar"), 1, 5, bedrag) << reeksKaal(QStringLiteral("OmzetJaarverslag"), 1, 5, bedrag);
    k << bedrag(QStringLiteral("GeboektHuidig")) << bedrag(QStringLiteral("VastePrijs"))
      << bedrag(QStringLiteral("VastePrijsSalarisadministratie")) << tekst(QStringLiteral("ToelichtingVastePrijs"), 40)
      << reeel(QStringLiteral("Factor")) << reeel(QStringLiteral("AantalPersoneelsleden"))
      << jaNee(QStringLiteral("Geblokkeerd")) << datum(QStringLiteral("DatumBlokkering"))
      << kort(QStringLiteral("DeclaratiePeriode"));
    // GeboektJaar 1 to 5 follows DeclaratiePeriode, apart from the GeboektHuidig column added a
    // few columns earlier.
    k << reeksKaal(QStringLiteral("GeboektJaar"), 1, 5, bedrag);
    k << kort(QStringLiteral("Titelkode")) << tekst(QStringLiteral("Naam2"), 40) << tekst(QStringLiteral("Voorvoegsels"), 10)
      << kort(QStringLiteral("Valutakode")) << kort(QStringLiteral("Betalingstermijn")) << kort(QStringLiteral("Salariskode"))
      << lang(QStringLiteral("SalarisAantalLoonslips")) << lang(QStringLiteral("Prijslijst"))
      << tekst(QStringLiteral("Land"), 40) << tekst(QStringLiteral("Land2"), 40)
      << jaNee(QStringLiteral("UitgesteldFactureren")) << jaNee(QStringLiteral("Vervallen"))
      << kort(QStringLiteral("Route")) << kort(QStringLiteral("Betalingsregeling"))
      << reeel(QStringLiteral("BetalingsregelingPercentage")) << kort(QStringLiteral("BetalingsregelingDagen"))
      << tekst(QStringLiteral("FactuurNaam"), 100) << tekst(QStringLiteral("FactuurAdres"), 40)
      << tekst(QStringLiteral("FactuurPostcode"), 11) << tekst(QStringLiteral("FactuurPlaats"), 40);
    k << tekst(QStringLiteral("Email"), 60) << tekst(QStringLiteral("Website"), 40) << tekst(QStringLiteral("TelefoonMobiel"), 40)
      << lang(QStringLiteral("Grootboekrekening")) << kort(QStringLiteral("RouteVolgnummer"))
      << kort(QStringLiteral("Betalingskorting")) << tekst(QStringLiteral("Tav2"), 40) << tekst(QStringLiteral("IBAN"), 34)
      << tekst(QStringLiteral("BIC"), 11) << kort(QStringLiteral("BTWKode")) << tekst(QStringLiteral("KVKnummer"), 20)
      << reeel(QStringLiteral("FactuurkortingPercentage")) << kort(QStringLiteral("Factuurcode"))
      << tekst(QStringLiteral("EmailBijlageFactuur"), 100);
    // calcNaam is computed when read, not stored.
    // A bank-statement line finds its relation by the old bank account.
    return TabelDef{QStringLiteral("Debiteuren"), std::move(k), {QStringLiteral("Nummer")},
                    {sleutel({QStringLiteral("Nummer")}), index({QStringLiteral("Bankrekening")}),
                     index({QStringLiteral("Postbankrekening")})}};
}

// Creditors share the address block, the key and the two bank-account indexes with debtors. Their
// own columns are fewer and in a different order.
TabelDef crediteuren()
{
    using namespace kol;
    Kolommen k = relatieAdres();
    k << kort(QStringLiteral("StandaardBetalenPer"));
    // Each year gets four totals, with no TotaalKorting as debtors have. The result is eight
    // columns, Vorig first.
    for (const char *jaar : {"Vorig", "Huidig"}) {
        const QString j = QLatin1String(jaar);
        k << bedrag(QStringLiteral("TotaalFacturen") + j) << bedrag(QStringLiteral("TotaalBetaald") + j)
          << bedrag(QStringLiteral("Saldo") + j) << bedrag(QStringLiteral("TotaalAfgeboekt") + j);
    }
    // Betaaltermijn here is a lang, whereas the debtors' Betalingstermijn is a kort. Code that
    // handles both relations must not assume one type for the two.
    k << bedrag(QStringLiteral("TotaalFacturenOud")) << bedrag(QStringLiteral("TotaalAfgeboektOud"))
      << lang(QStringLiteral("Betaaltermijn")) << kort(QStringLiteral("ClieopTransactiegroep")) << kort(QStringLiteral("Groep"))
      << jaNee(QStringLiteral("BTWBerekenen")) << tekst(QStringLiteral("BTWNummer"), 15)
      << tekst(QStringLiteral("Land"), 40) << tekst(QStringLiteral("Land2"), 40) << jaNee(QStringLiteral("Vervallen"))
      << kort(QStringLiteral("Valutakode")) << jaNee(QStringLiteral("AutomatischeIncasso")) << geheel(QStringLiteral("GRekening"))
      << tekst(QStringLiteral("Email"), 60) << tekst(QStringLiteral("Website"), 40) << tekst(QStringLiteral("TelefoonMobiel"), 40)
      << lang(QStringLiteral("Grootboekrekening")) << tekst(QStringLiteral("Tav2"), 40) << tekst(QStringLiteral("IBAN"), 34)
      << tekst(QStringLiteral("BIC"), 11) << kort(QStringLiteral("BTWKode")) << tekst(QStringLiteral("KVKnummer"), 20);
    // A bank-statement line finds its relation by the old bank account.
    return TabelDef{QStringLiteral("Crediteuren"), std::move(k), {QStringLiteral("Nummer")},
                    {sleutel({QStringLiteral("Nummer")}), index({QStringLiteral("Bankrekening")}),
                     index({QStringLiteral("Postbankrekening")})}};
}

} // namespace

// Every call runs each builder again and returns ten fresh definitions. They come in the order
// listed: ledger accounts first, creditors last.
std::vector<TabelDef> stamTabellen()
{
    return {grootboekrekeningen(), dagboeken(), subtotalen(), budgetten(), kostensoorten(), kostenplaatsen(),
            resultaatgroepen(), afschrijvingGroepen(), debiteuren(), crediteuren()};
}

} // namespace schema
