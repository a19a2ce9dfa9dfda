// The control record of a bookkeeping: one row with the firm's identity, the period
// calendar (periods 1 to 14 of the current year and the six closed years 61 to 66),
// the VAT, payment-batch, import and folder settings, counters and flags.
// Period p runs from Begindatum<p> to Einddatum<p>: period 3 of a monthly year is
// Begindatum03 = 01-03-2024 to Einddatum03 = 31-03-2024.

#include "data/SchemaDelen.h"

namespace schema {

namespace {

// Columns are pushed in the order of the appends below, which gives Controlebestand its column
// order.
TabelDef controlebestand()
{
    using namespace kol;
    Kolommen k;
    k << tekst(QStringLiteral("Licentienaam"), 50) << tekst(QStringLiteral("Licentieadres"), 50)
      << tekst(QStringLiteral("Licentiepostcode"), 11) << tekst(QStringLiteral("Licentieplaats"), 50)
      << lang(QStringLiteral("Administratienummer"));
    // paren interleaves the pairs: Begindatum01, Einddatum01 up to Begindatum14, Einddatum14, then
    // Begindatum61 to Einddatum66, which makes 40 date columns.
    k << paren(QStringLiteral("Begindatum"), QStringLiteral("Einddatum"), 1, 14, datum)
      << paren(QStringLiteral("Begindatum"), QStringLiteral("Einddatum"), 61, 66, datum);
    k << kort(QStringLiteral("Periodenummer")) << kort(QStringLiteral("Maximumperiode"))
      << kort(QStringLiteral("VasteJnpDagboek")) << kort(QStringLiteral("VasteJnpPeriode"));
    // reeks pads the numbers, giving PercentageBTW01 to PercentageBTW05.
    k << reeks(QStringLiteral("PercentageBTW"), 1, 5, reeel);
    k << lang(QStringLiteral("GrootboekVerschillen")) << lang(QStringLiteral("GrootboekKapitaal"))
      << lang(QStringLiteral("GrootboekDebiteur")) << lang(QStringLiteral("GrootboekDebiteurAfboeking"))
      << lang(QStringLiteral("GrootboekCrediteur")) << lang(QStringLiteral("GrootboekCrediteurAfboeking"));
    // Ten columns result, GrootboekBTW01 to GrootboekBTW10.
    k << reeks(QStringLiteral("GrootboekBTW"), 1, 10, lang);
    k << bedrag(QStringLiteral("AfboekingsbedragDebiteuren")) << bedrag(QStringLiteral("AfboekingsbedragCrediteuren"))
      << kort(QStringLiteral("DagboekSalarissen"));
    // The payment-batch settings follow; each text gets its own maximum width.
    k << tekst(QStringLiteral("ClieopInzake"), 5) << datum(QStringLiteral("ClieopDatum"))
      << tekst(QStringLiteral("ClieopBi"), 4) << kort(QStringLiteral("ClieopNAW"))
      << lang(QStringLiteral("ClieopBatchnummerBetalingen")) << lang(QStringLiteral("ClieopBatchnummerIncasso"))
      << tekst(QStringLiteral("ClieopBankNaam"), 25) << tekst(QStringLiteral("ClieopBankAdres"), 25)
      << tekst(QStringLiteral("ClieopBankWoonplaats"), 33) << kort(QStringLiteral("ClieopDisk"))
      << tekst(QStringLiteral("ClieopContactpersoon"), 20) << tekst(QStringLiteral("ClieopAfdeling"), 20)
      << tekst(QStringLiteral("ClieopTelefoon"), 20) << kort(QStringLiteral("ClieopSoort"))
      << tekst(QStringLiteral("ClieopDirectory"), 40) << kort(QStringLiteral("ClieopAantalOpdrachtbrieven"));
    k << bedrag(QStringLiteral("AanmaningAdministratiekosten"));
    k << kort(QStringLiteral("BTWKodeHoog")) << kort(QStringLiteral("BTWKodeLaag"))
      << tekst(QStringLiteral("BTWSoortAangifte"), 1) << kort(QStringLiteral("BTWPeriodeVerwerkt"));
    // These eight codes are appended as they stand, with no padding: BTWGrootboek4AWD to
    // BTWGrootboek4BBC.
    for (const char *vraag : {"4AWD", "4AWC", "4ABD", "4ABC", "4BWD", "4BWC", "4BBD", "4BBC"})
        k << lang(QStringLiteral("BTWGrootboek") + QLatin1String(vraag));
    // OverzichtInGebruik is the flag that OverzichtReserveren takes and zetVlag writes.
    k << tekst(QStringLiteral("BTWNummer"), 15) << jaNee(QStringLiteral("OverzichtInGebruik"))
      << kort(QStringLiteral("DagboekKostenplaatsen")) << tekst(QStringLiteral("BestandDBJaar"), 150)
      << kort(QStringLiteral("MutatieoverzichtSoort")) << kort(QStringLiteral("MutatieoverzichtAantal"))
      << jaNee(QStringLiteral("MutatieoverzichtDatum")) << tekst(QStringLiteral("ValutaSoort"), 3)
      << reeel(QStringLiteral("EuroFaktor")) << jaNee(QStringLiteral("InputTerug1eKolom"));
    // These counters sit beside the import journals further down.
    k << lang(QStringLiteral("ImporterenVolgnummerD")) << lang(QStringLiteral("ImporterenVolgnummerF"))
      << lang(QStringLiteral("ImporterenVolgnummerC")) << lang(QStringLiteral("ImporterenVolgnummerG"))
      << lang(QStringLiteral("FactuurnummerDeb")) << lang(QStringLiteral("FactuurnummerCre"));
    // reeksKaal leaves the numbers unpadded: Consolidatie1 to Consolidatie5, each 50 characters
    // wide.
    k << reeksKaal(QStringLiteral("Consolidatie"), 1, 5, [](const QString &n) { return tekst(n, 50); });
    k << tekst(QStringLiteral("AanmaningTekstVervallen"), 5) << tekst(QStringLiteral("Aanmaninglayout"), 100)
      << kort(QStringLiteral("ImporterenDagboekD")) << kort(QStringLiteral("ImporterenDagboekC"))
      << jaNee(QStringLiteral("SupplementFacturen")) << lang(QStringLiteral("ImporterenVolgnummerI"))
      << jaNee(QStringLiteral("InputFactuurNulBlokkeren")) << kort(QStringLiteral("InputAantalDezelfdeRegels"))
      << jaNee(QStringLiteral("ClieOpAfboekenVerschillen")) << kort(QStringLiteral("BTWSoortContactpersoonKode"))
      << tekst(QStringLiteral("BTWContactpersoonID"), 17) << tekst(QStringLiteral("BTWNaamContactpersoon"), 35)
      << tekst(QStringLiteral("BTWTelefoonContactpersoon"), 25) << tekst(QStringLiteral("BTWDirectory"), 100)
      << jaNee(QStringLiteral("BTWViaLoonsom")) << jaNee(QStringLiteral("AfboekingDebiteurenPercentage"))
      << jaNee(QStringLiteral("AfboekingCrediteurenPercentage")) << tekst(QStringLiteral("IBAN"), 34)
      << tekst(QStringLiteral("BIC"), 11) << tekst(QStringLiteral("DirectoryDocumenten"), 200)
      << tekst(QStringLiteral("DirectoryScan"), 200) << tekst(QStringLiteral("DirectoryBankafschriften"), 200)
      << tekst(QStringLiteral("KVKnummer"), 20) << kort(QStringLiteral("ImporterenLaatsteKeuze"))
      << kort(QStringLiteral("ExporterenLaatsteKeuze")) << kort(QStringLiteral("ImporterenDagboekG"))
      << tekst(QStringLiteral("ImporterenDirectory"), 200);
    // Mail settings of the sibling invoicing program, kept as they are.
    k << tekst(QStringLiteral("SMTPHost"), 50) << kort(QStringLiteral("SMTPPort"))
      << tekst(QStringLiteral("SMTPUsername"), 50) << tekst(QStringLiteral("SMTPPassword"), 50)
      << tekst(QStringLiteral("EmailadresAfzender"), 60) << tekst(QStringLiteral("Emailnaam"), 100)
      << tekst(QStringLiteral("EmailadresBCC1"), 60) << tekst(QStringLiteral("EmailadresBCC2"), 60)
      << tekst(QStringLiteral("EmailonderwerpFactuur"), 100) << tekst(QStringLiteral("EmailonderwerpAanmaning"), 100)
      << lang(QStringLiteral("EmailMaximumAantal")) << memo(QStringLiteral("EmailTekstFactuur"))
      << memo(QStringLiteral("EmailTekstAanmaning"));
    // These columns come last, after the mail settings.
    k << kort(QStringLiteral("CodeConversieIBAN")) << tekst(QStringLiteral("IncassantID"), 35);
    // The order and index lists are empty, so this table gets no cursor order and no index.
    return TabelDef{QStringLiteral("Controlebestand"), std::move(k), {}, {}};
}

} // namespace

std::vector<TabelDef> controleTabellen()
{
    // This group holds a single table.
    return {controlebestand()};
}

} // namespace schema
