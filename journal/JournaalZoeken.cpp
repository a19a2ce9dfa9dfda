/*
 * Builds and runs the journal search on the bookkeeping connection. JournaalZoeken checks the
 * typed value, field index and scope. It then turns the scope into bounds around the main screen's
 * current day book, period and booking date, and gets its SQL from JournaalZoekSql, which renders
 * the chosen field as display text with ZoekveldAlsTekst and compares it through UnicodeLike. The
 * field and column lists are function-local statics built once and shared, and a field is
 * addressed everywhere by its position in the field list.
 */
#include "journal/JournaalZoeken.h"

#include "common/HoofdSchermStatus.h"
#include "common/StandFnk.h"
#include "data/BoekhoudingSchema.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/Fouten.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "platform/db/UnicodeTekst.h"
#include "platform/db/Verbinding.h"

const std::vector<JournaalZoekVeld> &JournaalZoekVelden()
{
    using S = JournaalZoekVeld::Soort;
    // Built on the first call and kept from then on. JournaalZoekSql and JournaalZoeken index it
    // with the position the user picked, so inserting or reordering entries changes which column
    // an index searches. Each kolom is pasted into the SQL as it stands.
    static const std::vector<JournaalZoekVeld> velden = {
        {QStringLiteral("Dagboek"), QStringLiteral("Journaal.Dagboek"), S::Getal},
        {QStringLiteral("Periode"), QStringLiteral("Journaal.Periode"), S::Getal},
        {QStringLiteral("Boekingsdatum"), QStringLiteral("Journaal.Boekingsdatum"), S::Datum},
        {QStringLiteral("Regel"), QStringLiteral("Journaal.Regelnummer"), S::Getal},
        {QStringLiteral("Soort boeking"), QStringLiteral("Journaal.SoortBoeking"), S::Tekst},
        {QStringLiteral("Nummer"), QStringLiteral("Journaal.GrbDebCre"), S::Getal},
        {QStringLiteral("Kostenplaats"), QStringLiteral("Journaal.Kostenplaats"), S::Getal},
        {QStringLiteral("Tegenrekening"), QStringLiteral("Journaal.Tegenrekening"), S::Getal},
        {QStringLiteral("Referentienummer"), QStringLiteral("Journaal.Referentienummer"), S::Getal},
        {QStringLiteral("Datum"), QStringLiteral("Journaal.Referentiedatum"), S::Datum},
        {QStringLiteral("Bedrag"), QStringLiteral("Journaal.Bedrag"), S::Bedrag},
        {QStringLiteral("DC"), QStringLiteral("Journaal.DebetCredit"), S::Tekst},
        {QStringLiteral("Omschrijving"), QStringLiteral("Journaal.Omschrijving"), S::Tekst},
        {QStringLiteral("BTW-Kode"), QStringLiteral("Journaal.BTWKode"), S::Getal},
        {QStringLiteral("BTW-Kode Tr"), QStringLiteral("Journaal.BTWKodeTegenrekening"), S::Getal},
        {QStringLiteral("Verwerkt"), QStringLiteral("Journaal.KodeVerwerkt"), S::Tekst},
        {QStringLiteral("BTW-bedrag"), QStringLiteral("Journaal.BTWBedrag"), S::Bedrag},
        {QStringLiteral("BTW-rekening"), QStringLiteral("Journaal.BTWGrootboek"), S::Getal},
        {QStringLiteral("BTW-bedrag Tr"), QStringLiteral("Journaal.BTWBedragTegenrekening"), S::Bedrag},
        {QStringLiteral("BTW-rekening Tr"), QStringLiteral("Journaal.BTWGrootboekTegenrekening"), S::Getal},
        {QStringLiteral("Rekeningnummer"), QStringLiteral("Journaal.Rekeningnummer"), S::Getal},
    };
    return velden;
}

const std::vector<JournaalZoekKolom> &JournaalZoekKolommen()
{
    // This order is both the SELECT order and the grid order. Every veld except calcNaam must be a
    // Journaal column, as JournaalZoekSql prefixes it with "Journaal.", and JournaalZoeken sets
    // each titel as that field's heading.
    static const std::vector<JournaalZoekKolom> kolommen = {
        {QStringLiteral("Dagboek"), QStringLiteral("Dagboek"), 50},
        {QStringLiteral("Periode"), QStringLiteral("Periode"), 42},
        {QStringLiteral("Boekingsdatum"), QStringLiteral("Boekingsdatum"), 80},
        {QStringLiteral("Regelnummer"), QStringLiteral("Regel"), 33},
        {QStringLiteral("SoortBoeking"), QStringLiteral("Srt"), 20},
        {QStringLiteral("GrbDebCre"), QStringLiteral("Nummer"), 45},
        {QStringLiteral("calcNaam"), QStringLiteral("Naam"), 200},
        {QStringLiteral("Kostenplaats"), QStringLiteral("Kostenpl"), 46},
        {QStringLiteral("Tegenrekening"), QStringLiteral("Tegenr."), 40},
        {QStringLiteral("Referentienummer"), QStringLiteral("Referentienr"), 63},
        {QStringLiteral("Referentiedatum"), QStringLiteral("Datum"), 65},
        {QStringLiteral("Bedrag"), QStringLiteral("Bedrag"), 0},
        {QStringLiteral("DebetCredit"), QStringLiteral("DC"), 20},
        {QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving"), 200},
        {QStringLiteral("BTWKode"), QStringLiteral("BtwK"), 30},
        {QStringLiteral("BTWKodeTegenrekening"), QStringLiteral("BTWKt"), 40},
        {QStringLiteral("KodeVerwerkt"), QStringLiteral("V"), 14},
        {QStringLiteral("BTWBedrag"), QStringLiteral("BTW-bedrag"), 0},
        {QStringLiteral("BTWGrootboek"), QStringLiteral("BTW-rekening"), 0},
        {QStringLiteral("BTWBedragTegenrekening"), QStringLiteral("BTW-bedrag Tr"), 0},
        {QStringLiteral("BTWGrootboekTegenrekening"), QStringLiteral("BTW-rekening Tr"), 0},
        {QStringLiteral("Rekeningnummer"), QStringLiteral("Rekeningnummer"), 0},
    };
    return kolommen;
}

JournaalZoekGrenzen JournaalZoekGrenzenVoor(JournaalZoekBereik bereik, int dagboek, int periode, const QDate &boekingsdatum)
{
    // Start from the open batch itself: for HuidigJournaal each bound pair is one value, so only
    // lines of that day book, period and booking date match.
    JournaalZoekGrenzen g;
    g.dagboekVan = g.dagboekTm = dagboek;
    g.periodeVan = g.periodeTm = periode;
    g.datumVan = g.datumTm = boekingsdatum;
    if (bereik == JournaalZoekBereik::HuidigJournaal)
        return g;
    // The wider scopes drop the period and date limits. Example: DitDagboek with day book 2 and
    // period 3 gives day book 2 to 2, period 0 to 99 and dates 1-1-1900 to 31-12-2199.
    // AlleDagboeken also widens the day book to 0 to 255.
    g.periodeVan = 0;
    g.periodeTm = 99;
    g.datumVan = QDate(1900, 1, 1);
    g.datumTm = QDate(2199, 12, 31);
    if (bereik == JournaalZoekBereik::AlleDagboeken) {
        // Every day book a bookkeeping can hold: numbers run up to 255.
        g.dagboekVan = 0;
        g.dagboekTm = 255;
    }
    return g;
}

QString ZoekveldAlsTekst(const QString &k, JournaalZoekVeld::Soort soort)
{
    // Tekst, Getal and Bedrag map NULL to '' or 0 first, so a number column left empty shows as
    // "0" and a search for 0 finds it.
    switch (soort) {
    case JournaalZoekVeld::Soort::Tekst:
        return QStringLiteral("COALESCE(%1, '')").arg(k);
    case JournaalZoekVeld::Soort::Getal:
        return QStringLiteral("CAST(COALESCE(%1, 0) AS TEXT)").arg(k);
    // Trace for a stored -12345000: sign '-', 12345000 / 10000 = 1234, 12345000 % 10000 / 100 =
    // 50, padded to '050' and cut to its last two characters, giving '-1234,50'. A stored 50500
    // gives 5 and '05', so '5,05'. Digits below a cent are dropped.
    case JournaalZoekVeld::Soort::Bedrag:
        // Ten-thousandths to "-1234,50", exactly, without going through a double.
        return QStringLiteral("(CASE WHEN COALESCE(%1, 0) < 0 THEN '-' ELSE '' END || (abs(COALESCE(%1, 0)) / 10000) || ',' "
                              "|| substr('0' || (abs(COALESCE(%1, 0)) % 10000 / 100), -2))")
            .arg(k);
    case JournaalZoekVeld::Soort::Datum:
        // Takes characters 9-10, 6-7 and 1-4 of the stored text, so a stored '2024-03-31' reads
        // '31-03-2024'. A NULL date stays NULL and matches nothing.
        return QStringLiteral("(substr(%1, 9, 2) || '-' || substr(%1, 6, 2) || '-' || substr(%1, 1, 4))").arg(k);
    case JournaalZoekVeld::Soort::JaNee:
        return QStringLiteral("(CASE WHEN COALESCE(%1, 0) <> 0 THEN 'J' ELSE 'N' END)").arg(k);
    }
    // Reached only for a value outside the enum; the column is then matched as stored.
    return k;
}

QString JournaalZoekSql(int veldIndex)
{
    const auto &velden = JournaalZoekVelden();
    if (veldIndex < 0 || veldIndex >= int(velden.size()))
        throw Exception(QStringLiteral("Onbekend zoekveld %1").arg(veldIndex));
    QStringList kolommen;
    for (const JournaalZoekKolom &k : JournaalZoekKolommen()) {
        // calcNaam is not a stored column. It takes the name from the joined table that fits the
        // line's kind: G from the ledger accounts, D from debtors, C from creditors, and '' for
        // any other kind.
        if (k.veld == u"calcNaam")
            kolommen << QStringLiteral("CASE Journaal.SoortBoeking WHEN 'G' THEN Grootboekrekeningen.Naam "
                                       "WHEN 'D' THEN Debiteuren.Naam WHEN 'C' THEN Crediteuren.Naam ELSE '' END AS calcNaam");
        else
            kolommen << QStringLiteral("Journaal.") + k.veld;
    }
    // These fields are not in JournaalZoekKolommen and get no heading: the rowid identifies the
    // line, and the three names come along whatever the kind.
    kolommen << QStringLiteral("Journaal.rowid AS JournaalRowid")
             << QStringLiteral("Grootboekrekeningen.Naam AS GrootboekrekeningNaam")
             << QStringLiteral("Debiteuren.Naam AS DebiteurNaam") << QStringLiteral("Crediteuren.Naam AS CrediteurNaam");
    // The LEFT JOINs keep a line whose number is missing from a table, and all three join on the
    // same GrbDebCre. rowid ends the ORDER BY, so lines with equal line numbers keep a fixed
    // order.
    return QStringLiteral("SELECT %1 FROM Journaal "
                          "LEFT JOIN Grootboekrekeningen ON Journaal.GrbDebCre = Grootboekrekeningen.Nummer "
                          "LEFT JOIN Debiteuren ON Journaal.GrbDebCre = Debiteuren.Nummer "
                          "LEFT JOIN Crediteuren ON Journaal.GrbDebCre = Crediteuren.Nummer "
                          "WHERE Journaal.Dagboek >= :dagboekVan AND Journaal.Dagboek <= :dagboekTm "
                          "AND Journaal.Periode >= :periodeVan AND Journaal.Periode <= :periodeTm "
                          "AND Journaal.Boekingsdatum >= :datumVan AND Journaal.Boekingsdatum <= :datumTm "
                          "AND %2 "
                          "ORDER BY Journaal.Dagboek, Journaal.Periode, Journaal.Boekingsdatum, Journaal.Regelnummer, "
                          "Journaal.rowid")
        .arg(kolommen.join(QStringLiteral(", ")),
             UnicodeLike(ZoekveldAlsTekst(velden[size_t(veldIndex)].kolom, velden[size_t(veldIndex)].soort),
                         QStringLiteral(":waarde")));
}

bool JournaalZoeken(Query &query, int veldIndex, JournaalZoekBereik bereik, const QString &waarde)
{
    // Closed first, so every path that answers false leaves the query closed rather than on an
    // earlier result.
    query.close();
    // A value of only blanks counts as empty and searches nothing.
    const QString gezocht = waarde.trimmed();
    const int b = int(bereik);
    if (gezocht.isEmpty() || veldIndex < 0 || veldIndex >= int(JournaalZoekVelden().size()) || b < 0 || b > 2)
        return false;
    const HoofdSchermStatus &h = Hoofdscherm();
    const JournaalZoekGrenzen g = JournaalZoekGrenzenVoor(bereik, h.HuidigDagboek, h.HuidigePeriode, h.HuidigeBoekingsdatum);
    // An invalid date binds NULL, and a comparison with NULL is never true, so such a search finds
    // no line.
    const auto datum = [](const QDate &d) { return d.isValid() ? QVariant(DatumNaarOpslag(d)) : QVariant(); };
    try {
        query.setVerbinding(Boekhouding().naam());
        query.setSql(JournaalZoekSql(veldIndex));
        query.setKolomBronnen({BoekhoudingTabel(QStringLiteral("Journaal"))});
        query.setKolomsoort(QStringLiteral("calcNaam"), Kolomsoort::Tekst, 60);
        query.setKolomsoort(QStringLiteral("GrootboekrekeningNaam"), Kolomsoort::Tekst, 40);
        query.setKolomsoort(QStringLiteral("DebiteurNaam"), Kolomsoort::Tekst, 40);
        query.setKolomsoort(QStringLiteral("CrediteurNaam"), Kolomsoort::Tekst, 40);
        query.setKolomsoort(QStringLiteral("JournaalRowid"), Kolomsoort::Geheel);
        // Seven values for the seven placeholders, in the order they appear in the text: the six
        // bounds, then the pattern built from the trimmed value.
        query.setParameters({g.dagboekVan, g.dagboekTm, g.periodeVan, g.periodeTm, datum(g.datumVan), datum(g.datumTm),
                             LikePatroon(gezocht, true)});
        query.open();
    } catch (const std::exception &fout) {
        query.close();
        ToonFoutmelding(QStringLiteral("Zoeken in journaalmutaties mislukt: ") + FoutOorzaak(fout));
        return false;
    }
    for (const JournaalZoekKolom &k : JournaalZoekKolommen())
        query.setKolomTitel(k.veld, k.titel);
    return true;
}
