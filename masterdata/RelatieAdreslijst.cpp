/*
 * Builds the address list of debtors or creditors: the range is corrected, RelatieAdreslijstSql
 * and RelatieAdreslijstBron supply the rows of the Debiteuren or Crediteuren table, and
 * RelatieAdreslijstOpbouwen lays out the page header, the captions and a detail line whose field
 * names match the selected columns.
 */
#include "masterdata/RelatieAdreslijst.h"

#include "common/NummerBereik.h"
#include "common/StandFnk.h"

#include "common/LijstVoet.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "masterdata/StamgegevensLijsten.h"
#include "common/StandFormaat.h"


namespace {

// Any kind other than Debiteuren selects Crediteuren; the table name in the query comes only from
// here.
QString tabelnaam(RelatieSoort soort)
{
    return soort == RelatieSoort::Debiteuren ? QStringLiteral("Debiteuren") : QStringLiteral("Crediteuren");
}

} // namespace

RelatieBereik RelatieBereikCorrigeren(qint64 van, qint64 tm)
{
    const NummerBereik b = NummerBereikCorrigeren(van, tm);
    return {b.van, b.tm};
}

RelatieBereik RelatieBereikUitTekst(const QString &van, const QString &tm)
{
    // A blank upper bound means open to the end; "200" and "100" give 200 and 100, corrected to
    // {100, 100}.
    const qint64 boven = tm.trimmed().isEmpty() ? 999999 : VeiligStrToInt(tm);
    return RelatieBereikCorrigeren(VeiligStrToInt(van), boven);
}

QString RelatieAdreslijstSql(RelatieSoort soort, bool alfabet)
{
    // Names compare without regard to case; the number keeps equal names in a fixed order.
    return QStringLiteral("SELECT Nummer, Naam, Adres, Postcode, Plaats FROM ") + tabelnaam(soort)
        + QStringLiteral(" WHERE Nummer >= :van AND Nummer <= :tm ORDER BY ")
        + (alfabet ? QStringLiteral("Naam COLLATE UNICODE_NOCASE, Nummer") : QStringLiteral("Nummer"));
}

// The bounds bind to :van and :tm; Nummer is typed as an integer so the detail field can format it
// with Formaat::geheel.
SqlBron RelatieAdreslijstBron(RelatieSoort soort, RelatieBereik bereik, bool alfabet)
{
    return SqlBron(StandJet().DAODatabaseKalvor.db(), RelatieAdreslijstSql(soort, alfabet),
                   {{QStringLiteral(":van"), bereik.van}, {QStringLiteral(":tm"), bereik.tm}},
                   {{QStringLiteral("Nummer"), VeldSoort::Geheel}});
}

// The administration is read from the control record each time the report is built.
void RelatieAdreslijstOpbouwen(Rapport &r, RelatieSoort soort, RelatieBereik bereik)
{
    const AdministratieKop administratie = LeesAdministratieKop();
    const bool deb = soort == RelatieSoort::Debiteuren;
    const QString titel = tabelnaam(soort);
    r.instellingen.titel = titel;
    r.instellingen.orientatie = Orientatie::Staand;
    r.instellingen.marges = Marges{20, 10, 10, 16};

    // Header band of 24 mm: title at y 0, administration at y 9, range at y 15.
    Band &kop = r.paginaKop(24);
    kop.label(0, 0, 100, 7, titel).grootte(14).vet();
    kop.label(0, 9, 25, 5, QStringLiteral("Administratie:"));
    kop.label(26, 9, 15, 5, FormatFloat(u"####0", double(administratie.nummer)));
    kop.label(42, 9, 120, 5, administratie.naam);
    kop.label(0, 15, 25, 5, deb ? QStringLiteral("Debiteur:") : QStringLiteral("Crediteur:"));
    kop.label(26, 15, 15, 5, QString::number(bereik.van)).benoem(QStringLiteral("van"));
    kop.label(42, 15, 8, 5, QStringLiteral("t/m"));
    kop.label(51, 15, 15, 5, QString::number(bereik.tm)).benoem(QStringLiteral("tm"));

    // Caption x positions and widths equal those of the detail fields below, so a column changed
    // in one must be changed in the other; the rule spans the 180 mm they cover (147 + 33).
    Band &kolommen = r.kolomKop(7);
    kolommen.label(0, 0, 15, 5, QStringLiteral("Nummer")).rechts().vet();
    kolommen.label(18, 0, 55, 5, QStringLiteral("Naam")).vet();
    kolommen.label(75, 0, 50, 5, QStringLiteral("Adres")).vet();
    kolommen.label(127, 0, 18, 5, QStringLiteral("Postcode")).vet();
    kolommen.label(147, 0, 33, 5, QStringLiteral("Plaats")).vet();
    kolommen.lijn(0, 6, 180, 6);

    Band &detail = r.detail(5);
    detail.veld(0, 0, 15, 5, QStringLiteral("Nummer"), Formaat::geheel()).rechts();
    detail.veld(18, 0, 55, 5, QStringLiteral("Naam"));
    detail.veld(75, 0, 50, 5, QStringLiteral("Adres"));
    detail.veld(127, 0, 18, 5, QStringLiteral("Postcode"));
    detail.veld(147, 0, 33, 5, QStringLiteral("Plaats"));

    StaandeLijstVoet(r);
}
