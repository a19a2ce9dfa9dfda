// The transaction, history and scratch tables of a bookkeeping: entered journal
// lines, posted ledger mutations, the open items of debtors and creditors with
// their payments, fixed assets, stored VAT returns, salary amounts, the action log,
// report scratch lines, payment batches and the figures of closed years.
// A journal batch is every Journaal line of one Dagboek, Periode and Boekingsdatum;
// posting it writes one Grootboekmutatie row per line (per account when condensed).
// None of these tables has a key of its own except the history of closed years;
// rows are found again by their rowid. Journal lines and payment-batch rows keep their
// identity through the program's renumbering (platform/db/Rijidentiteit.h).

#include "data/SchemaDelen.h"

namespace schema {

namespace {

TabelDef journaal()
{
    using namespace kol;
    Kolommen k;
    k << kort(QStringLiteral("Dagboek")) << kort(QStringLiteral("Periode")) << datum(QStringLiteral("Boekingsdatum"))
      << lang(QStringLiteral("Batchnummer")) << lang(QStringLiteral("Regelnummer")) << tekst(QStringLiteral("SoortBoeking"), 1)
      << lang(QStringLiteral("GrbDebCre")) << lang(QStringLiteral("Tegenrekening")) << lang(QStringLiteral("Referentienummer"))
      << datum(QStringLiteral("Referentiedatum")) << bedrag(QStringLiteral("Bedrag")) << tekst(QStringLiteral("DebetCredit"), 1)
      << tekst(QStringLiteral("Omschrijving"), 40) << lang(QStringLiteral("BTWGrootboek")) << kort(QStringLiteral("BTWKode"))
      << bedrag(QStringLiteral("BTWBedrag")) << lang(QStringLiteral("BTWGrootboekTegenrekening"))
      << kort(QStringLiteral("BTWKodeTegenrekening")) << bedrag(QStringLiteral("BTWBedragTegenrekening"))
      << bedrag(QStringLiteral("Afboeking")) << lang(QStringLiteral("Kostenplaats")) << tekst(QStringLiteral("KodeVerwerkt"), 1)
      << bedrag(QStringLiteral("VreemdeValutaBedragN")) << bedrag(QStringLiteral("VreemdeValutaBTWBedragN"))
      << bedrag(QStringLiteral("VreemdeValutaAfboekingN")) << bedrag(QStringLiteral("VreemdeValutaBTWBedragTegenN"))
      << kort(QStringLiteral("Betaalkode")) << geheel(QStringLiteral("Rekeningnummer")) << lang(QStringLiteral("Documentnummer"))
      << tekst(QStringLiteral("Transactietype"), 4) << tekst(QStringLiteral("IBAN"), 34) << tekst(QStringLiteral("BIC"), 11);
    const QStringList volgorde{QStringLiteral("Dagboek"), QStringLiteral("Periode"), QStringLiteral("Boekingsdatum"),
                               QStringLiteral("Batchnummer"), QStringLiteral("Regelnummer")};
    // Bank-statement lines are recognised by their counter account or transaction type
    // and description, and payments by relation and invoice.
    // Journal entry renumbers the lines of a batch after a delete and an insert.
    return TabelDef{QStringLiteral("Journaal"), std::move(k), volgorde,
                    {index(volgorde),
                     index({QStringLiteral("Rekeningnummer"), QStringLiteral("Transactietype"), QStringLiteral("Omschrijving")}),
                     index({QStringLiteral("GrbDebCre"), QStringLiteral("Referentienummer")})},
                    QStringLiteral("Regelnummer")};
}

TabelDef grootboekmutatie()
{
    using namespace kol;
    Kolommen k;
    k << kort(QStringLiteral("Periode")) << lang(QStringLiteral("Grootboekrekening")) << lang(QStringLiteral("Kostenplaats"))
      << lang(QStringLiteral("GrootboekTegen")) << kort(QStringLiteral("Dagboek")) << datum(QStringLiteral("Boekingsdatum"))
      << lang(QStringLiteral("Referentienummer")) << datum(QStringLiteral("Referentiedatum")) << kort(QStringLiteral("BTWKode"))
      << bedrag(QStringLiteral("Bedrag")) << tekst(QStringLiteral("DebetCredit"), 1) << tekst(QStringLiteral("Omschrijving"), 40)
      << jaNee(QStringLiteral("ReedsGeprint")) << lang(QStringLiteral("Documentnummer"));
    const QStringList volgorde{QStringLiteral("Periode"), QStringLiteral("Grootboekrekening"), QStringLiteral("Boekingsdatum")};
    // Besides the cursor order: one account's mutations over all periods (mutation
    // lists, the delete rule of an account) and one cost centre's mutations.
    return TabelDef{QStringLiteral("Grootboekmutatie"), std::move(k), volgorde,
                    {index(volgorde),
                     index({QStringLiteral("Grootboekrekening"), QStringLiteral("Periode"), QStringLiteral("Boekingsdatum")}),
                     index({QStringLiteral("Kostenplaats"), QStringLiteral("Periode")})}};
}

// Open items of debtors (relatie "Debiteurennummer") or creditors ("Crediteurennummer").
TabelDef facturen(bool debiteuren)
{
    using namespace kol;
    const QString relatie = debiteuren ? QStringLiteral("Debiteurennummer") : QStringLiteral("Crediteurennummer");
    Kolommen k;
    k << lang(relatie) << lang(QStringLiteral("Factuur")) << datum(QStringLiteral("Factuurdatum"))
      << datum(QStringLiteral("Betalingsdatum")) << bedrag(QStringLiteral("Bedrag")) << bedrag(QStringLiteral("Betaald"))
      << bedrag(QStringLiteral("Saldo")) << bedrag(QStringLiteral("AfboekingJournaal")) << bedrag(QStringLiteral("Afgeboekt"))
      << kort(QStringLiteral("Periode")) << kort(QStringLiteral("AantalAanmaningen")) << tekst(QStringLiteral("Omschrijving"), 40);
    if (debiteuren) {
        k << datum(QStringLiteral("DatumAanmaning")) << datum(QStringLiteral("ClieopDatum"))
          << tekst(QStringLiteral("ClieopNummer"), 4) << jaNee(QStringLiteral("ClieopAfboeken"))
          << kort(QStringLiteral("Betaalkode")) << bedrag(QStringLiteral("ClieopBedrag"))
          << kort(QStringLiteral("AanmaningsSelectie"));
    } else {
        k << datum(QStringLiteral("ClieopDatum")) << tekst(QStringLiteral("ClieopNummer"), 4)
          << bedrag(QStringLiteral("ClieopBedrag")) << jaNee(QStringLiteral("ClieopAfboeken"));
    }
    k << bedrag(QStringLiteral("VreemdeValutaBedrag")) << bedrag(QStringLiteral("VreemdeValutaBetaald"))
      << bedrag(QStringLiteral("VreemdeValutaSaldo")) << tekst(QStringLiteral("VreemdeValutaOmschrijving"), 5)
      << jaNee(QStringLiteral("Geblokkeerd")) << tekst(QStringLiteral("GeblokkeerdOmschrijving"), 40);
    if (debiteuren)
        k << reeksKaal(QStringLiteral("DatumLaatsteAanmaning"), 1, 5, datum);
    k << lang(QStringLiteral("Documentnummer"));
    // Invoice numbers are unique per relation only by the entry checks, so no key;
    // the second index serves the lookups by relation and number together.
    return TabelDef{debiteuren ? QStringLiteral("DebiteurenFacturen") : QStringLiteral("CrediteurenFacturen"), std::move(k),
                    {QStringLiteral("Factuur")},
                    {index({QStringLiteral("Factuur")}), index({relatie, QStringLiteral("Factuur")})}};
}

TabelDef mutaties(bool debiteuren)
{
    using namespace kol;
    const QString relatie = debiteuren ? QStringLiteral("Debiteurennummer") : QStringLiteral("Crediteurennummer");
    Kolommen k;
    k << lang(relatie) << lang(QStringLiteral("Factuur")) << kort(QStringLiteral("Kode")) << bedrag(QStringLiteral("Bedrag"))
      << datum(QStringLiteral("Datum")) << kort(QStringLiteral("Dagboek")) << bedrag(QStringLiteral("VreemdeValutaBedrag"))
      << tekst(QStringLiteral("VreemdeValutaOmschrijving"), 5) << tekst(QStringLiteral("Omschrijving"), 40)
      << lang(QStringLiteral("Documentnummer"));
    const QStringList volgorde{relatie, QStringLiteral("Factuur"), QStringLiteral("Kode")};
    return TabelDef{debiteuren ? QStringLiteral("DebiteurenMutaties") : QStringLiteral("CrediteurenMutaties"), std::move(k),
                    volgorde, {index(volgorde)}};
}

TabelDef afschrijvingItems()
{
    using namespace kol;
    Kolommen k;
    k << lang(QStringLiteral("Afschrijvingsgroep")) << tekst(QStringLiteral("Omschrijving"), 40)
      << datum(QStringLiteral("Aanschafdatum")) << bedrag(QStringLiteral("Aanschafwaarde")) << kort(QStringLiteral("Methode"));
    // A rate is a percentage (methods 1 to 3) or a yearly amount (method 5).
    for (int i = 1; i <= 3; ++i)
        k << bedrag(QStringLiteral("PercentageBedrag%1").arg(i)) << datum(QStringLiteral("Datum%1").arg(i));
    k << bedrag(QStringLiteral("Restwaarde")) << bedrag(QStringLiteral("Vervangingsreserve"))
      << lang(QStringLiteral("Kostenplaats")) << datum(QStringLiteral("Verkoopdatum")) << bedrag(QStringLiteral("Verkoopwaarde"))
      << bedrag(QStringLiteral("VervangingsreserveBoekwaarde"))
      << geheel(QStringLiteral("AfgeschrevenTm")) // a period number kept in a double
      << bedrag(QStringLiteral("AfgeschrevenBedrag"));
    k << reeks(QStringLiteral("AfschrPer"), 1, 14, bedrag) << reeks(QStringLiteral("AfschrPer"), 61, 66, bedrag);
    k << bedrag(QStringLiteral("AfschrVoor66")) << bedrag(QStringLiteral("BoekwaardeGeboekt"))
      << jaNee(QStringLiteral("Boekwinst")) << bedrag(QStringLiteral("AfschrCorrectie"))
      << jaNee(QStringLiteral("Investeringsaftrek")) << tekst(QStringLiteral("Toelichting"), 40);
    const QStringList volgorde{QStringLiteral("Afschrijvingsgroep"), QStringLiteral("Aanschafdatum")};
    return TabelDef{QStringLiteral("AfschrijvingItems"), std::move(k), volgorde, {index(volgorde)}};
}

TabelDef afschrijvingControle()
{
    using namespace kol;
    Kolommen k;
    k << tekst(QStringLiteral("KodeVerwerking"), 1) << bedrag(QStringLiteral("Afronding"));
    k << reeks(QStringLiteral("Masker"), 1, 10, [](const QString &n) { return tekst(n, 6); });
    k << kort(QStringLiteral("Dagboeknummer"));
    return TabelDef{QStringLiteral("AfschrijvingControle"), std::move(k), {}, {}};
}

TabelDef btwTotalen()
{
    using namespace kol;
    Kolommen k;
    k << kort(QStringLiteral("Periode"));
    for (const char *vak : {"1A", "1B", "1C", "1D", "1E", "2A"})
        k << bedrag(QStringLiteral("VraagWaarde") + QLatin1String(vak)) << bedrag(QStringLiteral("VraagBedrag") + QLatin1String(vak));
    for (const char *vak : {"3A", "3B", "3C"})
        k << bedrag(QStringLiteral("VraagWaarde") + QLatin1String(vak));
    for (const char *vak : {"4A", "4B"})
        k << bedrag(QStringLiteral("VraagWaarde") + QLatin1String(vak)) << bedrag(QStringLiteral("VraagBedrag") + QLatin1String(vak));
    for (const char *vak : {"5A", "5B", "5C", "5D", "5E", "5F", "5G", "6A", "6B"})
        k << bedrag(QStringLiteral("VraagBedrag") + QLatin1String(vak));
    k << bedrag(QStringLiteral("TotaalAangifte")) << kort(QStringLiteral("PeriodeBoekhouding"))
      << datum(QStringLiteral("DatumBoekhouding")) << tekst(QStringLiteral("MessageID"), 11)
      << tekst(QStringLiteral("TijdstipAanmaak"), 20);
    return TabelDef{QStringLiteral("BTWtotalen"), std::move(k), {QStringLiteral("Periode")},
                    {index({QStringLiteral("Periode")})}};
}

TabelDef integratieSalarissen()
{
    using namespace kol;
    Kolommen k;
    // Written by an outside salary program as a floating-point amount; converted when read.
    k << kort(QStringLiteral("Jaar")) << kort(QStringLiteral("Maand")) << kort(QStringLiteral("Soort"))
      << lang(QStringLiteral("Grootboekrekening")) << reeel(QStringLiteral("Bedrag")) << tekst(QStringLiteral("DebetCredit"), 1)
      << tekst(QStringLiteral("Omschrijving"), 40);
    const QStringList volgorde{QStringLiteral("Jaar"), QStringLiteral("Maand"), QStringLiteral("Grootboekrekening")};
    return TabelDef{QStringLiteral("IntegratieSalarissen"), std::move(k), volgorde, {index(volgorde)}};
}

TabelDef logboek()
{
    using namespace kol;
    Kolommen k;
    k << tekst(QStringLiteral("Gebruiker"), 10) << datumTijd(QStringLiteral("DatumTijd")) << tekst(QStringLiteral("Tekst"), 80);
    return TabelDef{QStringLiteral("Logboek"), std::move(k), {QStringLiteral("DatumTijd")},
                    {index({QStringLiteral("DatumTijd")})}};
}

TabelDef overzicht()
{
    using namespace kol;
    Kolommen k;
    k << kort(QStringLiteral("Regelnummer"));
    k << reeks(QStringLiteral("Kolom"), 1, 20, [](const QString &n) { return tekst(n, 60); });
    return TabelDef{QStringLiteral("Overzicht"), std::move(k), {QStringLiteral("Regelnummer")},
                    {index({QStringLiteral("Regelnummer")})}};
}

TabelDef clieOp()
{
    using namespace kol;
    Kolommen k;
    k << tekst(QStringLiteral("ClieOpSoort"), 1) << datum(QStringLiteral("ClieOpDatum"))
      << tekst(QStringLiteral("ClieOpBestandsidentificatie"), 4) << kort(QStringLiteral("ClieOpBatchnummer"))
      << lang(QStringLiteral("Nummer")) << lang(QStringLiteral("Volgnummer")) << lang(QStringLiteral("Factuur"))
      << tekst(QStringLiteral("Omschrijving"), 40) << geheel(QStringLiteral("Rekeningnummer")) << bedrag(QStringLiteral("Bedrag"))
      << kort(QStringLiteral("Transactiesoort")) << datum(QStringLiteral("AfwijkendeDatum")) << tekst(QStringLiteral("IBAN"), 34)
      << tekst(QStringLiteral("BIC"), 11);
    // The SEPA columns: mandate of a collection row, processing dates of a header,
    // the payment-information block a row was written in.
    k << kort(QStringLiteral("MandaatSoort")) << kort(QStringLiteral("MandaatStatus")) << tekst(QStringLiteral("MandaatID"), 35)
      << datum(QStringLiteral("Verwerkingsdatum1")) << datum(QStringLiteral("Verwerkingsdatum2"))
      << kort(QStringLiteral("Batchsegment"));
    // No cursor order; a batch is its header and detail rows in Volgnummer order, which
    // the SEPA tab renumbers after a delete and a sort.
    return TabelDef{QStringLiteral("ClieOp"), std::move(k), {},
                    {index({QStringLiteral("ClieOpSoort"), QStringLiteral("ClieOpBatchnummer"), QStringLiteral("Volgnummer")})},
                    QStringLiteral("Volgnummer")};
}

TabelDef resultaatControle()
{
    using namespace kol;
    Kolommen k;
    k << kol::verplicht(kort(QStringLiteral("Jaar")));
    k << paren(QStringLiteral("Begindatum"), QStringLiteral("Einddatum"), 1, 14, datum)
      << paren(QStringLiteral("Begindatum"), QStringLiteral("Einddatum"), 61, 66, datum);
    k << kort(QStringLiteral("Periodenummer")) << kort(QStringLiteral("Maximumperiode"));
    // One row per closed year: the closing looks the year up before it writes.
    return TabelDef{QStringLiteral("ResultaatControle"), std::move(k), {}, {sleutel({QStringLiteral("Jaar")})}};
}

TabelDef resultaatGrootboek()
{
    using namespace kol;
    Kolommen k;
    k << kol::verplicht(kort(QStringLiteral("Jaar"))) << kol::verplicht(lang(QStringLiteral("Nummer")));
    k << bedrag(QStringLiteral("Beginbalans"));
    k << paren(QStringLiteral("Debet"), QStringLiteral("Credit"), 1, 14, bedrag);
    k << reeks(QStringLiteral("Saldo"), 61, 66, bedrag);
    const QStringList volgorde{QStringLiteral("Nummer"), QStringLiteral("Jaar")};
    return TabelDef{QStringLiteral("ResultaatGrootboek"), std::move(k), volgorde, {sleutel(volgorde)}};
}

} // namespace

std::vector<TabelDef> mutatieTabellen()
{
    return {journaal(),          grootboekmutatie(),     facturen(true), mutaties(true),
            facturen(false),     mutaties(false),        afschrijvingItems(), afschrijvingControle(),
            btwTotalen(),        integratieSalarissen(), logboek(),      overzicht(),
            clieOp(),            resultaatControle(),    resultaatGrootboek()};
}

} // namespace schema
