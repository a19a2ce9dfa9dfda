// The tables of a bookkeeping that the program reaches by SQL only: the schema
// version, linked documents, the invoicing control record that the bookkeeping
// shares with the sibling invoicing program, debtor mandates for SEPA direct
// debits, the account numbers gathered for the IBAN conversion, the rounded ledger
// of the exports, the import files read but not yet moved, the report dictionary and
// the invoicing program's own tables.
// Debtor 123's first mandate is row (123, 1) with reference "000123-01".

#include "data/SchemaDelen.h"

namespace schema {

namespace {

TabelDef systeem()
{
    return TabelDef{QStringLiteral("Systeem"), {kol::kort(QStringLiteral("VersienummerDatabase"))}, {}, {}};
}

TabelDef documenten()
{
    using namespace kol;
    Kolommen k;
    k << verplicht(lang(QStringLiteral("Documentnummer"))) << tekst(QStringLiteral("Bestandsnaam"), 100)
      << tekst(QStringLiteral("Directory"), 255) << datum(QStringLiteral("Datum"));
    return TabelDef{QStringLiteral("Documenten"), std::move(k), {QStringLiteral("Documentnummer")},
                    {sleutel({QStringLiteral("Documentnummer")})}};
}

TabelDef factuurControlebestand()
{
    using namespace kol;
    // The maxima are those of the invoicing program's fields: a typed value above
    // one does not convert and clears the field.
    Kolommen k;
    k << datum(QStringLiteral("Begindatum")) << datum(QStringLiteral("Einddatum"))
      << metMaximum(lang(QStringLiteral("Factuurnummer")), 99999999) << bedrag(QStringLiteral("MinimumFactuurbedrag"));
    k << reeksKaal(QStringLiteral("Betalingstermijn"), 0, 5, [](const QString &n) { return metMaximum(kort(n), 99); });
    k << metMaximum(kort(QStringLiteral("DagboekFacturering")), 254)
      << metMaximum(lang(QStringLiteral("Ordernummer")), 99999999) << bedrag(QStringLiteral("Orderkosten"))
      << metMaximum(kort(QStringLiteral("OrderkostenBTWKode")), 5) << bedrag(QStringLiteral("Vrachtkosten"))
      << metMaximum(kort(QStringLiteral("VrachtkostenBTWKode")), 5) << jaNee(QStringLiteral("ArtikelenInclusiefBTW"))
      << metMaximum(kort(QStringLiteral("AantalPakbonnen")), 9)
      << metMaximum(kort(QStringLiteral("AantalOrderbevestigingen")), 9)
      << metMaximum(kort(QStringLiteral("AantalFacturen")), 9);
    k << reeksKaal(QStringLiteral("FactuurTekst"), 1, 3, [](const QString &n) { return tekst(n, 50); });
    k << metMaximum(lang(QStringLiteral("GrootboekOrderkosten")), 999999)
      << metMaximum(lang(QStringLiteral("GrootboekVrachtkosten")), 999999);
    k << reeks(QStringLiteral("Korting"), 1, 20, reeel);
    k << tekst(QStringLiteral("Factuurlayout"), 100) << tekst(QStringLiteral("Pakbonlayout"), 100)
      << tekst(QStringLiteral("Opdrachtbonlayout"), 100);
    k << reeksKaal(QStringLiteral("Overiglayout"), 1, 3, [](const QString &n) { return tekst(n, 100); });
    k << metMaximum(lang(QStringLiteral("Pakbonnummer")), 99999999) << jaNee(QStringLiteral("OrderNaarFactuur"))
      << jaNee(QStringLiteral("BackorderToegestaan")) << jaNee(QStringLiteral("FactuurdatumBijwerken"))
      << geheel(QStringLiteral("NRekening")) << geheel(QStringLiteral("GRekening")) << reeel(QStringLiteral("GPercentage"));
    k << reeksKaal(QStringLiteral("FactuurkodeTekst"), 0, 5, [](const QString &n) { return tekst(n, 100); });
    k << tekst(QStringLiteral("TekstDebetfactuur"), 25) << tekst(QStringLiteral("TekstCreditfactuur"), 25);
    k << reeksKaal(QStringLiteral("TekstDebetfactuurOmschr"), 1, 3, [](const QString &n) { return tekst(n, 100); })
      << reeksKaal(QStringLiteral("TekstCreditfactuurOmschr"), 1, 3, [](const QString &n) { return tekst(n, 100); });
    k << tekst(QStringLiteral("PrintenDebiteuren"), 50) << tekst(QStringLiteral("PrintenArtikelen"), 50)
      << jaNee(QStringLiteral("Maatberekening"));
    k << reeksKaal(QStringLiteral("BetaalkodeTekst"), 0, 5, [](const QString &n) { return tekst(n, 100); });
    k << jaNee(QStringLiteral("BTWHandmatigToegestaan")) << kort(QStringLiteral("KodeOrderkorting"))
      << kort(QStringLiteral("OrderkortingTotaalBTWKode")) << lang(QStringLiteral("GrootboekOrderkortingTotaal"));
    k << reeksKaal(QStringLiteral("BetalingskortingPercentage"), 1, 5, reeel)
      << reeksKaal(QStringLiteral("BetalingskortingDagen"), 1, 5, kort);
    k << kort(QStringLiteral("FactuurkortingBTWKode")) << lang(QStringLiteral("GrootboekFactuurkorting"))
      << jaNee(QStringLiteral("OrderkostenFactuurkorting")) << jaNee(QStringLiteral("VrachtkostenFactuurkorting"))
      << tekst(QStringLiteral("NIBAN"), 34) << tekst(QStringLiteral("NBIC"), 11) << tekst(QStringLiteral("GIBAN"), 34)
      << tekst(QStringLiteral("GBIC"), 11);
    return TabelDef{QStringLiteral("FactuurControlebestand"), std::move(k), {}, {}};
}

TabelDef debiteurenMandaten()
{
    using namespace kol;
    Kolommen k;
    k << verplicht(lang(QStringLiteral("Debiteurennummer"))) << verplicht(kort(QStringLiteral("Volgnummer")))
      << tekst(QStringLiteral("MandaatID"), 35) << tekst(QStringLiteral("IBAN"), 34) << tekst(QStringLiteral("BIC"), 11)
      << kort(QStringLiteral("Soort")) << kort(QStringLiteral("Status")) << datum(QStringLiteral("DatumHandtekening"))
      << jaNee(QStringLiteral("Actief")) << tekst(QStringLiteral("Vorig_MandaatID"), 35)
      << tekst(QStringLiteral("Vorig_IBAN"), 34) << datum(QStringLiteral("DatumFirst"))
      << datum(QStringLiteral("DatumLaatsteRecurrent"));
    const QStringList volgorde{QStringLiteral("Debiteurennummer"), QStringLiteral("Volgnummer")};
    return TabelDef{QStringLiteral("DebiteurenMandaten"), std::move(k), volgorde, {sleutel(volgorde)}};
}

TabelDef conversieIBAN()
{
    using namespace kol;
    Kolommen k;
    k << verplicht(geheel(QStringLiteral("Bankrekening"))) << tekst(QStringLiteral("IBAN"), 34)
      << tekst(QStringLiteral("BIC"), 11) << lang(QStringLiteral("Debiteur")) << lang(QStringLiteral("AantalDebiteuren"))
      << lang(QStringLiteral("Crediteur")) << lang(QStringLiteral("AantalCrediteuren")) << kort(QStringLiteral("Dagboek"))
      << lang(QStringLiteral("AantalDagboeken")) << jaNee(QStringLiteral("ClieOp")) << jaNee(QStringLiteral("Journaal"))
      << kort(QStringLiteral("ExternCode")) << lang(QStringLiteral("ExternNummer")) << tekst(QStringLiteral("Specificatie"), 255);
    return TabelDef{QStringLiteral("ConversieIBAN"), std::move(k), {QStringLiteral("Bankrekening")},
                    {sleutel({QStringLiteral("Bankrekening")})}};
}

// The ledger with every amount rounded to whole units; the exact amounts stay
// beside them under the prefix NA_.
TabelDef grootboekAfgerond()
{
    using namespace kol;
    Kolommen k;
    k << verplicht(lang(QStringLiteral("Nummer"))) << tekst(QStringLiteral("Naam"), 60)
      << tekst(QStringLiteral("RekeningSoort"), 1) << jaNee(QStringLiteral("Verdichten"))
      << jaNee(QStringLiteral("BTWAutomatisch")) << kort(QStringLiteral("BTWKode")) << kort(QStringLiteral("BTWKode99"))
      << tekst(QStringLiteral("BTWVraag"), 3) << kort(QStringLiteral("BudgetKode")) << bedrag(QStringLiteral("BudgetBedrag"))
      << kort(QStringLiteral("Kostensoort")) << kort(QStringLiteral("Resultaatgroep"))
      << lang(QStringLiteral("GrootboekConsolidatie")) << jaNee(QStringLiteral("Vervallen"));
    for (const QString &prefix : {QStringLiteral("NA_"), QString()}) {
        k << bedrag(prefix + QStringLiteral("Beginbalans"));
        k << paren(prefix + QStringLiteral("Debet"), prefix + QStringLiteral("Credit"), 1, 14, bedrag);
        k << reeks(prefix + QStringLiteral("Saldo"), 61, 66, bedrag);
    }
    return TabelDef{QStringLiteral("GrootboekAfgerond"), std::move(k), {QStringLiteral("Nummer")},
                    {sleutel({QStringLiteral("Nummer")})}};
}

// The import files a committed run read and has not yet moved to the processed
// folder: each by its name in the import folder (older rows: its full path as read)
// and the SHA-256 (hex) of what was read. A row goes only once its file is in the
// processed folder, so a run cut off after its commit leaves the next run exactly
// these files to move, never another file that has since taken one's name.
TabelDef importGelezen()
{
    using namespace kol;
    return TabelDef{QStringLiteral("ImportGelezen"),
                    {verplicht(memo(QStringLiteral("Bestand"))), tekst(QStringLiteral("Controlegetal"), 64)},
                    {},
                    {}};
}

// The report generator's data dictionary: which tables and fields a user may pick
// and how tables join. Its contents come with the bookkeeping file.
std::vector<TabelDef> rapportWoordenboek()
{
    using namespace kol;
    Kolommen tabel;
    tabel << tekst(QStringLiteral("TableName"), 60) << tekst(QStringLiteral("TableAlias"), 60);
    Kolommen veld;
    veld << tekst(QStringLiteral("TableName"), 60) << tekst(QStringLiteral("FieldName"), 60)
         << tekst(QStringLiteral("FieldAlias"), 60) << tekst(QStringLiteral("DataType"), 20)
         << jaNee(QStringLiteral("Selectable")) << jaNee(QStringLiteral("Searchable")) << jaNee(QStringLiteral("Sortable"))
         << jaNee(QStringLiteral("AutoSearch")) << jaNee(QStringLiteral("Mandatory"));
    Kolommen koppeling;
    koppeling << tekst(QStringLiteral("TableName1"), 60) << tekst(QStringLiteral("TableName2"), 60)
              << tekst(QStringLiteral("JoinType"), 20) << tekst(QStringLiteral("FieldNames1"), 255)
              << tekst(QStringLiteral("FieldNames2"), 255) << tekst(QStringLiteral("Operators"), 255);
    const QStringList tabelVolgorde{QStringLiteral("TableName")};
    const QStringList veldVolgorde{QStringLiteral("TableName"), QStringLiteral("FieldName")};
    const QStringList koppelingVolgorde{QStringLiteral("TableName1"), QStringLiteral("TableName2")};
    return {TabelDef{QStringLiteral("rbTable"), std::move(tabel), tabelVolgorde, {index(tabelVolgorde)}},
            TabelDef{QStringLiteral("rbField"), std::move(veld), veldVolgorde, {index(veldVolgorde)}},
            TabelDef{QStringLiteral("rbJoin"), std::move(koppeling), koppelingVolgorde, {index(koppelingVolgorde)}}};
}

// The invoicing program's tables. This program only carries, empties and renumbers
// them; it reads no column except the revenue accounts of the revenue groups, so
// each holds only its row number.
std::vector<TabelDef> factuurTabellen()
{
    using namespace kol;
    std::vector<TabelDef> tabellen;
    for (const char *naam : {"FactuurValutakode", "FactuurRoutes", "Groepen", "FactuurOmzetgroepen", "FactuurArtikelen",
                             "FactuurPrijslijst", "FactuurPrijslijstArtikelen", "FactuurFacturen", "FactuurFactuurregels",
                             "FactuurOrders", "FactuurOrderregels", "FactuurPakbonnen", "FactuurPakbonregels"}) {
        TabelDef t{QLatin1String(naam), {lang(QStringLiteral("Nummer"))}, {}, {}};
        if (t.naam == u"FactuurOmzetgroepen")
            t.kolommen << reeksKaal(QStringLiteral("GrootboekOmzet"), 1, 4, lang);
        tabellen.push_back(std::move(t));
    }
    return tabellen;
}

} // namespace

std::vector<TabelDef> overigeTabellen()
{
    std::vector<TabelDef> t{systeem(), documenten(), factuurControlebestand(), debiteurenMandaten(), conversieIBAN(),
                            grootboekAfgerond(), importGelezen()};
    for (TabelDef &d : rapportWoordenboek())
        t.push_back(std::move(d));
    for (TabelDef &d : factuurTabellen())
        t.push_back(std::move(d));
    return t;
}

} // namespace schema
