/*
 * Builds and runs the search over the debtor or creditor mutations. It keeps one fixed list of
 * searchable columns and one fixed list of grid columns per relation kind, builds an SQL statement
 * for one chosen column, and binds that statement to a Query, adding calculated fields before
 * opening it. RelatieMutatieZoeken checks the value and the index itself, so the throw in
 * RelatieMutatieZoekSql is reached only by direct callers. The grid titles are applied only after
 * a successful open.
 */
#include "reports/RelatieMutatieZoeken.h"

#include "common/HoofdSchermStatus.h"
#include "common/StandFnk.h"
#include "data/BoekhoudingSchema.h"
#include "data/StandJet.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/Fouten.h"
#include "platform/db/Query.h"
#include "platform/db/UnicodeTekst.h"

namespace {

std::vector<JournaalZoekVeld> maakVelden(RelatieSoort soort)
{
    using S = JournaalZoekVeld::Soort;
    // Every column except the name is qualified with the mutation table, so names stay unambiguous
    // once the relation table is joined in.
    const QString m = RelatieMutatiesTabel(soort) + u'.';
    return {
        {RelatieWoord(soort), m + RelatieNummerVeld(soort), S::Getal},
        {QStringLiteral("Naam"), RelatieTabel(soort) + QStringLiteral(".Naam"), S::Tekst},
        {QStringLiteral("Factuurnummer"), m + QStringLiteral("Factuur"), S::Getal},
        {QStringLiteral("Kode"), m + QStringLiteral("Kode"), S::Getal},
        {QStringLiteral("Datum"), m + QStringLiteral("Datum"), S::Datum},
        {QStringLiteral("Bedrag"), m + QStringLiteral("Bedrag"), S::Bedrag},
        {QStringLiteral("Dagboek"), m + QStringLiteral("Dagboek"), S::Getal},
        {QStringLiteral("Omschrijving"), m + QStringLiteral("Omschrijving"), S::Tekst},
        {QStringLiteral("VV Bedrag"), m + QStringLiteral("VreemdeValutaBedrag"), S::Bedrag},
        {QStringLiteral("VV Omschrijving"), m + QStringLiteral("VreemdeValutaOmschrijving"), S::Tekst},
        {QStringLiteral("Document"), m + QStringLiteral("Documentnummer"), S::Getal},
    };
}

std::vector<RelatieMutatieKolom> maakKolommen(RelatieSoort soort)
{
    // Debtors show calcNaam, the name built from Naam, Voorletters and Voorvoegsels by the
    // calculated field that RelatieMutatieZoeken adds; creditors show Naam as stored.
    const bool deb = soort == RelatieSoort::Debiteuren;
    return {{RelatieNummerVeld(soort), RelatieWoord(soort)},
            {deb ? QStringLiteral("calcNaam") : QStringLiteral("Naam"), QStringLiteral("Naam")},
            {QStringLiteral("Factuur"), QStringLiteral("Factuur")},
            {QStringLiteral("Kode"), QStringLiteral("Kode")},
            {QStringLiteral("calcSoort"), QStringLiteral("Soort")},
            {QStringLiteral("Datum"), QStringLiteral("Datum")},
            {QStringLiteral("Bedrag"), QStringLiteral("Bedrag")},
            {QStringLiteral("Dagboek"), QStringLiteral("Dagboek")},
            {QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving")},
            {QStringLiteral("VreemdeValutaBedrag"), QStringLiteral("VV Bedrag")},
            {QStringLiteral("VreemdeValutaOmschrijving"), QStringLiteral("VV Omschr.")},
            {QStringLiteral("Documentnummer"), QStringLiteral("Document")}};
}

} // namespace

const std::vector<JournaalZoekVeld> &RelatieMutatieZoekVelden(RelatieSoort soort)
{
    // Each list is built once, on first use, and the returned reference stays valid for the rest
    // of the program; every call after that returns the same vector.
    static const std::vector<JournaalZoekVeld> debiteuren = maakVelden(RelatieSoort::Debiteuren);
    static const std::vector<JournaalZoekVeld> crediteuren = maakVelden(RelatieSoort::Crediteuren);
    return soort == RelatieSoort::Debiteuren ? debiteuren : crediteuren;
}

const std::vector<RelatieMutatieKolom> &RelatieMutatieZoekKolommen(RelatieSoort soort)
{
    static const std::vector<RelatieMutatieKolom> debiteuren = maakKolommen(RelatieSoort::Debiteuren);
    static const std::vector<RelatieMutatieKolom> crediteuren = maakKolommen(RelatieSoort::Crediteuren);
    return soort == RelatieSoort::Debiteuren ? debiteuren : crediteuren;
}

QString RelatieMutatieZoekSql(RelatieSoort soort, int veldIndex)
{
    const auto &velden = RelatieMutatieZoekVelden(soort);
    // An index outside the list throws here, while RelatieMutatieZoeken rejects the same index
    // quietly with false.
    if (veldIndex < 0 || veldIndex >= int(velden.size()))
        throw Exception(QStringLiteral("Onbekend zoekveld %1").arg(veldIndex));
    const JournaalZoekVeld &veld = velden[size_t(veldIndex)];
    const QString r = RelatieTabel(soort);
    const QString m = RelatieMutatiesTabel(soort);
    // The join key is the relation number stored in the mutation. With the LEFT JOIN, a mutation
    // whose number has no relation row is still returned, with NULL name columns.
    const QString nummer = m + u'.' + RelatieNummerVeld(soort);
    // Debtors also select Voorvoegsels and Voorletters because calcNaam needs them; creditors
    // select only the name.
    const QString namen = soort == RelatieSoort::Debiteuren
        ? QStringLiteral("%1.Naam, %1.Voorvoegsels, %1.Voorletters").arg(r)
        : QStringLiteral("%1.Naam").arg(r);
    // Text columns sort through NaamVolgorde, the same ordering the prints use for names; numbers,
    // dates and amounts sort on the raw column.
    const QString volgorde = veld.soort == JournaalZoekVeld::Soort::Tekst ? NaamVolgorde(veld.kolom) : veld.kolom;
    // After the chosen column, ties go by relation number, date and day book, with rowid last, so
    // rows with equal keys always come back in the same order.
    return QStringLiteral("SELECT %1.*, %2 FROM %1 LEFT JOIN %3 ON %4 = %3.Nummer "
                          "WHERE %5 "
                          "ORDER BY %6, %4, %1.Datum, %1.Dagboek, %1.rowid")
        .arg(m, namen, r, nummer, UnicodeLike(ZoekveldAlsTekst(veld.kolom, veld.soort)), volgorde);
}

bool RelatieMutatieZoeken(Query &query, RelatieSoort soort, int veldIndex, const QString &waarde)
{
    // The query is closed first so a previous result never stays open, also when the function
    // returns false straight away.
    query.close();
    // Surrounding spaces are dropped; a value of only spaces counts as empty and gives false
    // without touching the database.
    const QString gezocht = waarde.trimmed();
    if (gezocht.isEmpty() || veldIndex < 0 || veldIndex >= int(RelatieMutatieZoekVelden(soort).size()))
        return false;
    try {
        query.setVerbinding(HoofdSchermStatus::boekhoudingVerbinding());
        query.setSql(RelatieMutatieZoekSql(soort, veldIndex));
        query.setKolomBronnen({BoekhoudingTabel(RelatieMutatiesTabel(soort)), BoekhoudingTabel(RelatieTabel(soort))});
        // The statement's one parameter is the trimmed value turned into a LIKE pattern.
        query.setParameters({LikePatroon(gezocht, true)});
        // A reused Query keeps its calculated fields, so they are added only while calcSoort is
        // not there yet.
        if (!query.heeftVeld(QStringLiteral("calcSoort"))) {
            // calcSoort turns the numeric Kode of each row into its mutation kind name, 12
            // characters wide.
            query.voegBerekendVeldToe(kol::tekst(QStringLiteral("calcSoort"), 12), [](const Dataset &d) {
                return QVariant(MutatieSoortNaam(d.geheel(QStringLiteral("Kode"))));
            });
            if (soort == RelatieSoort::Debiteuren) {
                query.voegBerekendVeldToe(kol::tekst(QStringLiteral("calcNaam"), 72), [](const Dataset &d) {
                    return QVariant(BerekenCalcNaam(d.tekst(QStringLiteral("Naam")), d.tekst(QStringLiteral("Voorletters")),
                                                    d.tekst(QStringLiteral("Voorvoegsels"))));
                });
            }
        }
        query.open();
    } catch (const std::exception &fout) {
        query.close();
        ToonFoutmelding(QStringLiteral("Zoeken in %1mutaties mislukt: %2")
                            .arg(RelatieTabel(soort).toLower(), FoutOorzaak(fout)));
        return false;
    }
    // Titles are set only on the success path; fields missing from the list keep no title here.
    for (const RelatieMutatieKolom &k : RelatieMutatieZoekKolommen(soort))
        query.setKolomTitel(k.veld, k.titel);
    return true;
}
