/*
 * Writes the fixed assets of a range of depreciation groups to a semicolon file, one line per
 * asset. kolommen() fixes the header and regel() turns each row of the joined query into the
 * fields of one line in that same order, so a column added to one must be added to the other at
 * the same place. ExporterenVasteActiva builds the query, types the aliased group columns and
 * hands header, line builder and query to CsvExporteren, which writes the file and reports
 * progress.
 */
#include "masterdata/ExportVasteActiva.h"

#include "common/HoofdSchermStatus.h"
#include "common/StandFnk.h"
#include "data/BoekhoudingSchema.h"
#include "masterdata/CsvBestand.h"
#include "platform/db/Query.h"

namespace {

// The twenty depreciation columns per period: AfschrPer01 to AfschrPer14 for the periods of the
// year, padded to two digits, then AfschrPer61 to AfschrPer66, which need no padding. regel()
// reads the fields under these same names, so header and values stay in step.
QStringList periodeKolommen()
{
    QStringList k;
    for (int p = 1; p <= 14; ++p)
        k << QStringLiteral("AfschrPer%1").arg(p, 2, 10, QLatin1Char('0'));
    for (int p = 61; p <= 66; ++p)
        k << QStringLiteral("AfschrPer%1").arg(p);
    return k;
}

// The 52 header names: 26 fixed columns, the 20 period columns, then 6 closing ones. The order
// here is the order in which regel() appends its values.
QStringList kolommen()
{
    QStringList k{QStringLiteral("ID"),
                  QStringLiteral("Afschrijvingsgroep"),
                  QStringLiteral("AGNaam"),
                  QStringLiteral("AGGrootboekAfschrijving"),
                  QStringLiteral("AGGrootboekKosten"),
                  QStringLiteral("AGGrootboekBoekwaarde"),
                  QStringLiteral("AGGrootboekMethode"),
                  QStringLiteral("AGPercentageBedrag"),
                  QStringLiteral("Omschrijving"),
                  QStringLiteral("Aanschafdatum"),
                  QStringLiteral("Aanschafwaarde"),
                  QStringLiteral("Methode"),
                  QStringLiteral("PercentageBedrag1"),
                  QStringLiteral("Datum1"),
                  QStringLiteral("PercentageBedrag2"),
                  QStringLiteral("Datum2"),
                  QStringLiteral("PercentageBedrag3"),
                  QStringLiteral("Datum3"),
                  QStringLiteral("Restwaarde"),
                  QStringLiteral("Vervangingswaarde"),
                  QStringLiteral("Kostenplaats"),
                  QStringLiteral("Verkoopdatum"),
                  QStringLiteral("Verkoopwaarde"),
                  QStringLiteral("VervangingsreserveBoekwaarde"),
                  QStringLiteral("AfgeschrevenTm"),
                  QStringLiteral("AfgeschrevenBedrag")};
    k << periodeKolommen();
    k << QStringLiteral("AfschrVoor66") << QStringLiteral("BoekwaardeGeboekt") << QStringLiteral("Boekwinst")
      << QStringLiteral("AfschrCorrectie") << QStringLiteral("Investeringsaftrek") << QStringLiteral("Toelichting");
    return k;
}

// An amount with two decimals and a comma, with the surrounding blanks trimmed off so the field
// holds only the figure.
QString bedrag(const Dataset &d, const QString &veld)
{
    return BedragNaarTekstKomma(12, 2, d.bedrag(veld)).trimmed();
}

QString jaNee(const Dataset &d, const QString &veld)
{
    return d.jaNee(veld) ? QStringLiteral("J") : QStringLiteral("N");
}

// One line of the file for the current row of d; nummer becomes the ID column, so it comes from
// the caller and not from a field of the row. The t and b shorthands read text and amount fields
// by name; every value appended here must match the column of kolommen() at the same position.
QStringList regel(const Dataset &d, int nummer)
{
    const auto t = [&d](const char *veld) { return CsvVeld(d, QLatin1String(veld)); };
    const auto b = [&d](const char *veld) { return bedrag(d, QLatin1String(veld)); };
    QStringList v;
    v << QString::number(nummer) << t("Afschrijvingsgroep") << t("AGNaam") << t("AGGrootboekAfschrijving")
      << t("AGGrootboekKosten") << t("AGGrootboekBoekwaarde") << t("AGMethode") << b("AGPercentageBedrag")
      << t("Omschrijving") << t("Aanschafdatum") << b("Aanschafwaarde") << t("Methode");
    // PercentageBedrag1 and Datum1 up to PercentageBedrag3 and Datum3, interleaved as amount then
    // date, as in the header.
    for (int i = 1; i <= 3; ++i)
        v << bedrag(d, QStringLiteral("PercentageBedrag%1").arg(i)) << CsvVeld(d, QStringLiteral("Datum%1").arg(i));
    v << b("Restwaarde") << b("Vervangingsreserve") << t("Kostenplaats") << t("Verkoopdatum") << b("Verkoopwaarde")
      << b("VervangingsreserveBoekwaarde")
      // a period number, written as an amount without decimals
      << BedragNaarTekstKomma(12, 0, Currency::fromUnits(d.geheel(QStringLiteral("AfgeschrevenTm")))).trimmed()
      << b("AfgeschrevenBedrag");
    // The period amounts are read under the header names themselves, so each of AfschrPer01 to
    // AfschrPer66 lands under its own caption.
    for (const QString &p : periodeKolommen())
        v << bedrag(d, p);
    v << b("AfschrVoor66") << b("BoekwaardeGeboekt") << jaNee(d, QStringLiteral("Boekwinst")) << b("AfschrCorrectie")
      << jaNee(d, QStringLiteral("Investeringsaftrek")) << t("Toelichting");
    return v;
}

} // namespace

// Built once at start-up from kolommen() and written as the header line of the file.
const QStringList VasteActivaExportKolommen = kolommen();

bool ExporterenVasteActiva(qint64 van, qint64 tm, const QString &bestand, Voortgang *voortgang, QString *fout)
{
    Query query;
    query.setVerbinding(HoofdSchermStatus::boekhoudingVerbinding());
    // The group columns come in under AG-prefixed aliases so they do not clash with the item's own
    // columns of the same names (Naam, Methode, PercentageBedrag). The range is tested on the
    // group table, so an item whose group is missing has NULL there and fails the test; rowid
    // keeps assets with equal group and purchase date in a fixed order.
    query.setSql(QStringLiteral(
        "SELECT AfschrijvingItems.*,   AfschrijvingGroepen.Naam AS AGNaam,   "
        "AfschrijvingGroepen.GrootboekAfschrijving AS AGGrootboekAfschrijving,   "
        "AfschrijvingGroepen.GrootboekKosten AS AGGrootboekKosten,   "
        "AfschrijvingGroepen.GrootboekBoekwaarde AS AGGrootboekBoekwaarde,   "
        "AfschrijvingGroepen.Methode AS AGMethode,   AfschrijvingGroepen.PercentageBedrag AS AGPercentageBedrag "
        "FROM AfschrijvingItems LEFT JOIN AfschrijvingGroepen "
        "ON AfschrijvingGroepen.Afschrijvingsgroep=AfschrijvingItems.Afschrijvingsgroep "
        "WHERE AfschrijvingGroepen.Afschrijvingsgroep>=? AND   AfschrijvingGroepen.Afschrijvingsgroep<=? "
        "ORDER BY AfschrijvingItems.Afschrijvingsgroep,   AfschrijvingItems.Aanschafdatum, AfschrijvingItems.rowid;"));
    query.setParameters({van, tm});
    // The item columns take their types from the AfschrijvingItems table; the aliased group
    // columns have no table behind them and are typed one by one below: the name as text of 40,
    // the accounts as Long, the method as Short and the rate as an amount.
    query.setKolomBronnen({BoekhoudingTabel(QStringLiteral("AfschrijvingItems"))});
    query.setKolomsoort(QStringLiteral("AGNaam"), Kolomsoort::Tekst, 40);
    query.setKolomsoort(QStringLiteral("AGGrootboekAfschrijving"), Kolomsoort::Long);
    query.setKolomsoort(QStringLiteral("AGGrootboekKosten"), Kolomsoort::Long);
    query.setKolomsoort(QStringLiteral("AGGrootboekBoekwaarde"), Kolomsoort::Long);
    query.setKolomsoort(QStringLiteral("AGMethode"), Kolomsoort::Short);
    query.setKolomsoort(QStringLiteral("AGPercentageBedrag"), Kolomsoort::Bedrag);

    // einde is the start of the closing status ("Exporteren vaste activa is gereed" or "... is
    // afgebroken"); kop is the header and regel builds each line.
    CsvExport exp;
    exp.status = QStringLiteral("Exporteren vast activa");
    exp.einde = QStringLiteral("Exporteren vaste activa");
    exp.kop = VasteActivaExportKolommen;
    exp.regel = regel;
    return CsvExporteren(exp, query, bestand, voortgang, fout);
}
