/*
 * Builds and runs the ledger mutation search. GrbMutZoekSql writes one query per chosen field from
 * a fixed field list and a fixed grid column list, and GrbMutZoeken opens that query on the
 * caller's Query. The field's index picks the column that is both matched against :waarde and
 * sorted on. The column list drives both the select list and, after a successful open, the grid
 * titles.
 */
#include "reports/GrbMutZoeken.h"

#include "common/StandFnk.h"
#include "data/BoekhoudingSchema.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/Fouten.h"
#include "platform/db/Query.h"
#include "platform/db/UnicodeTekst.h"
#include "platform/db/Verbinding.h"

const std::vector<JournaalZoekVeld> &GrbMutZoekVelden()
{
    using S = JournaalZoekVeld::Soort;
    // The position in this list is the veldIndex the dialog passes, so reordering entries changes
    // which column a choice searches; the kind decides how the stored value is turned into text
    // before matching.
    static const std::vector<JournaalZoekVeld> velden = {
        {QStringLiteral("Grootboekrekening"), QStringLiteral("Grootboekmutatie.Grootboekrekening"), S::Getal},
        {QStringLiteral("Periode"), QStringLiteral("Grootboekmutatie.Periode"), S::Getal},
        {QStringLiteral("Kostenplaats"), QStringLiteral("Grootboekmutatie.Kostenplaats"), S::Getal},
        {QStringLiteral("Tegenrekening"), QStringLiteral("Grootboekmutatie.GrootboekTegen"), S::Getal},
        {QStringLiteral("Dagboek"), QStringLiteral("Grootboekmutatie.Dagboek"), S::Getal},
        {QStringLiteral("Boekingsdatum"), QStringLiteral("Grootboekmutatie.Boekingsdatum"), S::Datum},
        {QStringLiteral("Referentienummer"), QStringLiteral("Grootboekmutatie.Referentienummer"), S::Getal},
        {QStringLiteral("Referentiedatum"), QStringLiteral("Grootboekmutatie.Referentiedatum"), S::Datum},
        {QStringLiteral("BTWKode"), QStringLiteral("Grootboekmutatie.BTWKode"), S::Getal},
        {QStringLiteral("Bedrag"), QStringLiteral("Grootboekmutatie.Bedrag"), S::Bedrag},
        {QStringLiteral("Debet/Credit"), QStringLiteral("Grootboekmutatie.DebetCredit"), S::Tekst},
        {QStringLiteral("Omschrijving"), QStringLiteral("Grootboekmutatie.Omschrijving"), S::Tekst},
        {QStringLiteral("Geprint"), QStringLiteral("Grootboekmutatie.ReedsGeprint"), S::JaNee},
        {QStringLiteral("Document"), QStringLiteral("Grootboekmutatie.Documentnummer"), S::Getal},
    };
    return velden;
}

const std::vector<JournaalZoekKolom> &GrbMutZoekKolommen()
{
    // The first value is the select-list column and the key for setKolomTitel. Naam and
    // ReedsGeprint are not plain Grootboekmutatie columns and are special-cased in GrbMutZoekSql.
    static const std::vector<JournaalZoekKolom> kolommen = {
        {QStringLiteral("Grootboekrekening"), QStringLiteral("Grootboek"), 75},
        {QStringLiteral("Naam"), QStringLiteral("Naam"), 160},
        {QStringLiteral("Periode"), QStringLiteral("Periode"), 60},
        {QStringLiteral("Kostenplaats"), QStringLiteral("Kostenplaats"), 95},
        {QStringLiteral("GrootboekTegen"), QStringLiteral("Tegenrek."), 75},
        {QStringLiteral("Dagboek"), QStringLiteral("Dagboek"), 70},
        {QStringLiteral("Boekingsdatum"), QStringLiteral("Boekingsdatum"), 110},
        {QStringLiteral("Referentienummer"), QStringLiteral("Ref.nr."), 65},
        {QStringLiteral("Referentiedatum"), QStringLiteral("Referentiedatum"), 115},
        {QStringLiteral("BTWKode"), QStringLiteral("BTWKode"), 75},
        {QStringLiteral("Bedrag"), QStringLiteral("Bedrag"), 0},
        {QStringLiteral("DebetCredit"), QStringLiteral("DC"), 35},
        {QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving"), 200},
        {QStringLiteral("Documentnummer"), QStringLiteral("Document"), 80},
        {QStringLiteral("ReedsGeprint"), QStringLiteral("Geprint"), 65},
    };
    return kolommen;
}

QString GrbMutZoekSql(int veldIndex)
{
    const auto &velden = GrbMutZoekVelden();
    // GrbMutZoeken checks the same range before calling, so this throw is reached only by other
    // callers.
    if (veldIndex < 0 || veldIndex >= int(velden.size()))
        throw Exception(QStringLiteral("Onbekend zoekveld %1").arg(veldIndex));
    const JournaalZoekVeld &veld = velden[size_t(veldIndex)];
    QStringList kolommen;
    for (const JournaalZoekKolom &k : GrbMutZoekKolommen()) {
        // Naam comes from the joined account table, and ReedsGeprint is selected in the same text
        // form the search matches on.
        if (k.veld == u"Naam")
            kolommen << QStringLiteral("Grootboekrekeningen.Naam AS Naam");
        else if (k.veld == u"ReedsGeprint")
            kolommen << ZoekveldAlsTekst(QStringLiteral("Grootboekmutatie.ReedsGeprint"), JournaalZoekVeld::Soort::JaNee)
                    + QStringLiteral(" AS ReedsGeprint");
        else
            kolommen << QStringLiteral("Grootboekmutatie.") + k.veld;
    }
    // With no entry in the column list, MutatieRowid gets no grid title.
    kolommen << QStringLiteral("Grootboekmutatie.rowid AS MutatieRowid");
    // The LEFT JOIN keeps mutations without an account row, with an empty Naam. The match is on
    // the column's text form, but the sort is on the stored column. Ties fall to account, period,
    // day book and finally rowid, so equal values keep a fixed order.
    return QStringLiteral("SELECT %1 FROM Grootboekmutatie "
                          "LEFT JOIN Grootboekrekeningen ON Grootboekmutatie.Grootboekrekening = Grootboekrekeningen.Nummer "
                          "WHERE %2 "
                          "ORDER BY %3, Grootboekmutatie.Grootboekrekening, Grootboekmutatie.Periode, "
                          "Grootboekmutatie.Dagboek, Grootboekmutatie.rowid")
        .arg(kolommen.join(QStringLiteral(", ")), UnicodeLike(ZoekveldAlsTekst(veld.kolom, veld.soort), QStringLiteral(":waarde")),
             veld.kolom);
}

bool GrbMutZoeken(Query &query, int veldIndex, const QString &waarde)
{
    // Closing first makes every false return leave the grid empty instead of showing the previous
    // result.
    query.close();
    const QString gezocht = waarde.trimmed();
    // A value of only blanks counts as empty, so no query runs.
    if (gezocht.isEmpty() || veldIndex < 0 || veldIndex >= int(GrbMutZoekVelden().size()))
        return false;
    try {
        query.setVerbinding(Boekhouding().naam());
        query.setSql(GrbMutZoekSql(veldIndex));
        query.setKolomBronnen({BoekhoudingTabel(QStringLiteral("Grootboekmutatie"))});
        // These columns are joined or computed, so their kind and width cannot come from the
        // Grootboekmutatie column sources.
        query.setKolomsoort(QStringLiteral("Naam"), Kolomsoort::Tekst, 60);
        query.setKolomsoort(QStringLiteral("MutatieRowid"), Kolomsoort::Geheel);
        query.setKolomsoort(QStringLiteral("ReedsGeprint"), Kolomsoort::Tekst, 1);
        query.setParameters({LikePatroon(gezocht, true)});
        query.open();
    } catch (const std::exception &fout) {
        query.close();
        ToonFoutmelding(QStringLiteral("Zoeken in grootboekmutaties mislukt: ") + FoutOorzaak(fout));
        return false;
    }
    for (const JournaalZoekKolom &k : GrbMutZoekKolommen())
        query.setKolomTitel(k.veld, k.titel);
    return true;
}
