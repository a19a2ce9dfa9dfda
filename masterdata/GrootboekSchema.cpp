/*
 * Produces the chart of accounts print in two steps. GrbSchemaRegelsVullen walks the account
 * dataset and writes one Overzicht row per account in range, rebuilding the subtotal columns first
 * when asked and placing each mask's row after the account its Narekening names.
 * GrootboekrekeningschemaRapport lays out a report whose twelve detail fields read Kolom01 to
 * Kolom12 of those rows, so the rows are filled before the report is printed over them.
 */
#include "masterdata/GrootboekSchema.h"

#include "common/NummerBereik.h"
#include "data/DataModules.h"
#include "data/OverzichtReservering.h"
#include "data/StandJet.h"
#include "data/StandKol.h"
#include "masterdata/StamgegevensLijsten.h"
#include "platform/db/Dataset.h"
#include "platform/report/Rapport.h"

#include <QSqlQuery>
#include <vector>

namespace {

QString jn(bool waarde)
{
    return waarde ? QStringLiteral("J") : QStringLiteral("N");
}

struct Subtotaal {
    QString masker;
    QString omschrijving;
    // Number of the account after which the mask is printed; 0 when no account closes the mask,
    // and then the mask goes to the end of the print.
    qint64 narekening = 0;
};

// Every mask after the rebuild, in mask order, so masks that close on the same account print in
// that order.
std::vector<Subtotaal> leesSubtotalen()
{
    std::vector<Subtotaal> s;
    QSqlQuery q = StandJet().DAODatabaseKalvor.voerUit(
        QStringLiteral("SELECT Masker, Omschrijving, Narekening FROM Subtotalen ORDER BY Masker"));
    while (q.next())
        s.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toLongLong()});
    return s;
}

// Both bounds count: with van 4000 and tm 4010, accounts 4000 and 4010 are both in range.
bool inBereik(const Dataset &rekening, int van, int tm)
{
    const qint64 nummer = rekening.geheel(QStringLiteral("Nummer"));
    return nummer >= van && nummer <= tm;
}

} // namespace

// After NummerBereikCorrigeren both bounds lie in 0..999999, so narrowing them to int loses
// nothing.
GrbSchemaBereik GrbSchemaBereikNormaliseren(int van, int tm)
{
    const NummerBereik b = NummerBereikCorrigeren(van, tm);
    return {int(b.van), int(b.tm)};
}

// The dataset is walked twice, once for the rebuild and once for the rows, and its cursor ends
// past the last account.
void GrbSchemaRegelsVullen(Dataset &rekeningen, int van, int tm, bool subtotalen, OverzichtRegels &regels)
{
    std::vector<Subtotaal> subs;
    if (subtotalen) {
        SubtotalenLeegmaken();
        // Amount 0 for every account: only the last account of each prefix mask
        // (Narekening) is marked. In one write, as SubtotaalBijwerken per account
        // would do it; the capital correction of 0 minus 0 changes nothing.
        std::vector<SubtotaalRekening> inBereikRekeningen;
        // First pass: collect the accounts in range with zero amounts for the rebuild; the print
        // pass below needs the Narekening marks, so this pass has to finish first.
        for (rekeningen.first(); !rekeningen.eof(); rekeningen.next()) {
            if (inBereik(rekeningen, van, tm))
                inBereikRekeningen.push_back({rekeningen.geheel(QStringLiteral("Nummer")),
                                              rekeningen.tekst(QStringLiteral("RekeningSoort")), Currency()});
        }
        SubtotalenOpbouwen(inBereikRekeningen);
        // Read after SubtotalenOpbouwen, so the Narekening values are those of this rebuild.
        subs = leesSubtotalen();
    }

    // Second pass: one row per account in range, followed by the masks it closes.
    for (rekeningen.first(); !rekeningen.eof(); rekeningen.next()) {
        if (!inBereik(rekeningen, van, tm))
            continue;
        const Dataset &r = rekeningen;
        regels.regel({
            {1, r.tekst(QStringLiteral("Nummer"))},
            {2, r.tekst(QStringLiteral("Naam"))},
            {3, jn(r.jaNee(QStringLiteral("Verdichten")))},
            {4, r.tekst(QStringLiteral("RekeningSoort"))},
            {5, jn(r.jaNee(QStringLiteral("BTWAutomatisch")))},
            {6, r.tekst(QStringLiteral("BTWKode"))},
            {7, r.tekst(QStringLiteral("BTWKode99"))},
            {8, r.tekst(QStringLiteral("BTWVraag"))},
            {9, r.tekst(QStringLiteral("Resultaatgroep"))},
            {10, r.tekst(QStringLiteral("Kostensoort"))},
            {11, r.tekst(QStringLiteral("GrootboekConsolidatie"))},
            {12, jn(r.jaNee(QStringLiteral("Vervallen")))},
        });
        const qint64 nummer = r.geheel(QStringLiteral("Nummer"));
        // The empty row before the masks is written once: with two masks closing the same account
        // the rows are account, empty, mask, empty, mask, empty.
        bool eerste = true;
        for (const Subtotaal &s : subs) {
            if (s.narekening != nummer)
                continue;
            if (eerste)
                regels.regel();
            eerste = false;
            regels.regel({{1, s.masker}, {2, s.omschrijving}});
            regels.regel();
        }
    }

    // Masks that no account closes (Narekening 0) follow after one empty row, in mask order.
    if (subtotalen) {
        regels.regel();
        for (const Subtotaal &s : subs) {
            if (s.narekening == 0)
                regels.regel({{1, s.masker}, {2, s.omschrijving}});
        }
    }
}

// Portrait report: title and administration from StamKopEnVoet, the range at y 15 below them, a
// bold caption row and one 5 mm detail line per Overzicht row.
Rapport GrootboekrekeningschemaRapport(const AdministratieKop &kop, int van, int tm)
{
    Rapport r(QStringLiteral("Grootboekrekeningschema"));
    r.instellingen.orientatie = Orientatie::Staand;
    const double breedte = StamPaginaBreedte(Orientatie::Staand);
    StamKopEnVoet(r, QStringLiteral("Grootboekrekeningschema"), kop, breedte);
    Band &boven = r.paginaKop(22);
    boven.label(0, 15, 20, 5, QStringLiteral("Grootboek:"));
    boven.label(26, 15, 14, 5, QString::number(van));
    boven.label(41, 15, 8, 5, QStringLiteral("t/m"));
    boven.label(50, 15, 14, 5, QString::number(tm));

    // Kolom01..Kolom12 side by side; the four VAT cells share the caption "BTW".
    struct Kolom {
        double x;
        double breedte;
        Uitlijning uitlijning;
    };
    // One entry per detail field Kolom01 to Kolom12; captions and fields both take their x and
    // width from here, so moving a column means changing only this table.
    const Kolom k[12] = {
        {0, 17, Uitlijning::Links},    // Nummer (or mask)
        {19, 52, Uitlijning::Links},   // Naam (or description)
        {73, 10, Uitlijning::Midden},  // Verdichten
        {85, 10, Uitlijning::Midden},  // RekeningSoort
        {97, 5, Uitlijning::Midden},   // BTWAutomatisch
        {103, 6, Uitlijning::Rechts},  // BTWKode
        {110, 6, Uitlijning::Rechts},  // BTWKode99
        {118, 8, Uitlijning::Links},   // BTWVraag
        {127, 14, Uitlijning::Rechts}, // Resultaatgroep
        {143, 12, Uitlijning::Rechts}, // Kostensoort
        {157, 12, Uitlijning::Rechts}, // GrootboekConsolidatie
        {171, 9, Uitlijning::Midden},  // Vervallen
    };
    Band &kolommen = r.kolomKop(7);
    const auto kop_ = [&](double x, double b, const char *tekst, Uitlijning u) {
        kolommen.label(x, 0, b, 5, QString::fromUtf8(tekst)).vet().uitlijning = u;
    };
    kop_(k[0].x, k[0].breedte, "Nummer", Uitlijning::Links);
    kop_(k[1].x, k[1].breedte, "Naam", Uitlijning::Links);
    kop_(k[2].x, k[2].breedte, "Verd.", Uitlijning::Midden);
    kop_(k[3].x, k[3].breedte, "Soort", Uitlijning::Midden);
    // The BTW caption runs from the left edge of BTWAutomatisch to the right edge of BTWVraag:
    // from 97 to 118 + 8, a width of 29.
    kop_(k[4].x, k[7].x + k[7].breedte - k[4].x, "BTW", Uitlijning::Midden);
    kop_(k[8].x, k[8].breedte, "Res.Grp", Uitlijning::Rechts);
    kop_(k[9].x, k[9].breedte, "KstSrt", Uitlijning::Rechts);
    kop_(k[10].x, k[10].breedte, "Cons.", Uitlijning::Rechts);
    kop_(k[11].x, k[11].breedte, "Verv.", Uitlijning::Midden);
    kolommen.lijn(0, 6, breedte, 6);

    // i + 1 is zero-padded to two digits: i 0 gives Kolom01, i 11 gives Kolom12.
    Band &detail = r.detail(5);
    for (int i = 0; i < 12; ++i)
        detail.veld(k[i].x, 0, k[i].breedte, 5, QStringLiteral("Kolom%1").arg(i + 1, 2, 10, QLatin1Char('0'))).uitlijning =
            k[i].uitlijning;
    return r;
}
