/*
 * Prints the journal overview of one batch, chosen by day book, period and booking date.
 * JournaalPrint::print first reserves the overview. In one transaction it fills the scratch rows
 * with JournaalOverzichtVullen, builds the layout with MaakRapportJournaal and the heading from
 * JournaalPrintKopVan, and lays out the pages from those rows. After the commit it hands the page
 * model to the afdrukken callback. Only when that callback reports a print and printcodeBijwerken
 * is set are the printed 'Z' lines marked 'P', by the rowids collected while filling.
 */
#include "journal/JournaalPrint.h"

#include "common/StandFnk.h"
#include "common/StandFormaat.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/Fouten.h"
#include "platform/db/NlFormaat.h"
#include "platform/db/Schema.h"
#include "platform/db/Verbinding.h"
#include "platform/report/Databron.h"

#include <QSqlRecord>

namespace {

QVariant opgeslagenDatum(const QDate &datum)
{
    // An invalid date binds a null, and the queries compare with IS, so that null matches lines
    // stored without a booking date while a real date matches equal values.
    return datum.isValid() ? QVariant(DatumNaarOpslag(datum)) : QVariant();
}

QString bedragTekst(Currency bedrag)
{
    // Width 12 with two decimals; the cell format in MaakRapportJournaal trims the padding again.
    return FormatN(12, 2, bedrag);
}

QString getal(qint64 n)
{
    return QString::number(n);
}

QString tegenzijde(const QString &zijde)
{
    // Any side other than "D", including an empty one, gives "D"; the contra VAT row uses it to
    // book opposite the line.
    return zijde == u"D" ? QStringLiteral("C") : QStringLiteral("D");
}

} // namespace

JournaalPrintKop JournaalPrintKopVan(const Journaalbestand &bestand)
{
    JournaalPrintKop kop;
    const qint64 administratie = Controlewaarde(QStringLiteral("Administratienummer")).toLongLong();
    // Shown as the administration number, a space and the licence name.
    kop.Administratie = QString::number(administratie) + u' ' + Controlewaarde(QStringLiteral("Licentienaam")).toString();
    const PeriodeKalender kalender = LeesPeriodeKalender();
    // The period number followed by its first and last day, taken from PeriodeDatum with false and
    // true.
    kop.Periode = QStringLiteral("%1 %2 t/m %3")
                      .arg(bestand.Periode)
                      .arg(DatumNaarTekst(PeriodeDatum(kalender, bestand.Periode, false)),
                           DatumNaarTekst(PeriodeDatum(kalender, bestand.Periode, true)));
    const QString valuta = Controlewaarde(QStringLiteral("ValutaSoort")).toString();
    // An empty ValutaSoort is shown as "NLG".
    kop.Valutasoort = valuta.isEmpty() ? QStringLiteral("NLG") : valuta;
    kop.Boekingsdatum = DatumNaarTekst(bestand.Boekingsdatum);
    const QString naam = Boekhouding()
                             .waarde(QStringLiteral("SELECT Naam FROM Dagboeken WHERE Nummer = ?"), {bestand.Dagboek})
                             .toString();
    kop.Dagboek = QString::number(bestand.Dagboek) + u' ' + naam;
    return kop;
}

OverzichtRegels JournaalOverzichtVullen(const Journaalbestand &bestand, bool alleenNieuw, std::vector<qint64> *gepostRegels)
{
    // COALESCE makes a NULL VreemdeValuta count as no foreign currency.
    const bool vreemdeValuta = Boekhouding()
                                   .waarde(QStringLiteral("SELECT COALESCE(VreemdeValuta, 0) FROM Dagboeken WHERE Nummer = ?"),
                                           {bestand.Dagboek})
                                   .toInt()
        != 0;
    // Without foreign currency, column 11 stays empty on every row.
    const auto omgerekend = [vreemdeValuta](Currency n) { return vreemdeValuta ? bedragTekst(n) : QString(); };

    QString sql = QStringLiteral("SELECT rowid, * FROM Journaal WHERE Dagboek = ? AND Periode = ? AND Boekingsdatum IS ?");
    if (alleenNieuw)
        sql += QStringLiteral(" AND (KodeVerwerkt <> 'P' OR KodeVerwerkt IS NULL)");
    // rowid orders lines that share a line number, so the print order stays stable.
    sql += QStringLiteral(" ORDER BY Regelnummer, rowid");
    QSqlQuery q = Doorlopen(sql, {bestand.Dagboek, bestand.Periode, opgeslagenDatum(bestand.Boekingsdatum)});

    OverzichtRegels regels;
    while (q.next()) {
        const JournaalRegel r = JournaalRegel::uitQuery(q);
        // Only 'Z' lines are collected, and print later marks only these rowids.
        if (gepostRegels && r.KodeVerwerkt == u"Z")
            gepostRegels->push_back(r.rowid);
        regels.regel({{1, getal(r.Regelnummer)},
                      {2, r.SoortBoeking},
                      {3, getal(r.GrbDebCre)},
                      {4, getal(r.Kostenplaats)},
                      {5, getal(r.Tegenrekening)},
                      {6, getal(r.Referentienummer)},
                      {7, DatumNaarTekst(r.Referentiedatum)},
                      {8, bedragTekst(r.Bedrag - r.BTWBedrag)},
                      {9, r.DebetCredit},
                      {10, r.Omschrijving},
                      {11, omgerekend(r.VreemdeValutaBedragN)},
                      {12, r.KodeVerwerkt}});
        // A line with VAT gets an extra row on its VAT account, with the VAT code in the reference
        // column.
        if (!r.BTWBedrag.isZero()) {
            regels.regel({{3, getal(r.BTWGrootboek)},
                          {5, getal(r.Tegenrekening)},
                          {6, getal(r.BTWKode)},
                          {8, bedragTekst(r.BTWBedrag)},
                          {9, r.DebetCredit},
                          {10, QStringLiteral("B.T.W.")},
                          {11, omgerekend(r.VreemdeValutaBTWBedragN)},
                          {12, r.KodeVerwerkt}});
        }
        // Contra VAT is printed on the opposite side of the line.
        if (!r.BTWBedragTegenrekening.isZero()) {
            regels.regel({{3, getal(r.BTWGrootboekTegenrekening)},
                          {5, getal(r.Tegenrekening)},
                          {6, getal(r.BTWKodeTegenrekening)},
                          {8, bedragTekst(r.BTWBedragTegenrekening)},
                          {9, tegenzijde(r.DebetCredit)},
                          {10, QStringLiteral("B.T.W.")},
                          {11, omgerekend(r.VreemdeValutaBTWBedragTegenN)},
                          {12, r.KodeVerwerkt}});
        }
    }
    regels.regel();

    // The condensed ledger mutations of the batch are added as "V" rows only on a full print,
    // after all journal rows.
    if (!alleenNieuw) {
        QSqlQuery m = Boekhouding().voerUit(
            QStringLiteral("SELECT Grootboekrekening, Bedrag, DebetCredit FROM Grootboekmutatie "
                           "WHERE Periode = ? AND Dagboek = ? AND Boekingsdatum IS ? AND Omschrijving = 'Verdichte boekingen' "
                           "ORDER BY Grootboekrekening, rowid"),
            {bestand.Periode, bestand.Dagboek, opgeslagenDatum(bestand.Boekingsdatum)});
        while (m.next()) {
            regels.regel({{2, QStringLiteral("V")},
                          {3, getal(m.value(0).toLongLong())},
                          {8, bedragTekst(Currency::fromVariant(m.value(1)))},
                          {9, m.value(2).toString()}});
        }
    }
    return regels;
}

void MaakRapportJournaal(Rapport &r, const JournaalPrintKop &kop)
{
    r.instellingen.titel = QStringLiteral("Journaal mutaties");
    r.instellingen.puntgrootte = 8;

    Band &koptekst = r.paginaKop(34);
    koptekst.label(0, 0, 120, 7, QStringLiteral("Journaal mutaties")).grootte(14).vet();
    const QList<std::pair<QString, QString>> regels = {{QStringLiteral("Administratie:"), kop.Administratie},
                                                       {QStringLiteral("Periode:"), kop.Periode},
                                                       {QStringLiteral("Valutasoort:"), kop.Valutasoort},
                                                       {QStringLiteral("Boekingsdatum:"), kop.Boekingsdatum},
                                                       {QStringLiteral("Dagboek:"), kop.Dagboek}};
    // Five heading rows, 5 apart from y 9, end at 29 + 4.5 = 33.5, inside the 34 high band.
    double y = 9;
    for (const auto &[titel, waarde] : regels) {
        koptekst.label(0, y, 25, 4.5, titel);
        koptekst.label(26, y, 150, 4.5, waarde);
        y += 5;
    }

    struct Kolom {
        QString kop;
        double breedte;
        bool rechts;
    };
    // The twelve columns match keys 1..12 of the rows; their widths add up to 179, so with 0.5
    // between each the rule under the headings ends at x 185.
    const std::vector<Kolom> kolommen = {
        {QStringLiteral("Regel"), 9, true},      {QStringLiteral("S"), 4, false},
        {QStringLiteral("Nummer"), 14, true},    {QStringLiteral("Kostpl"), 12, true},
        {QStringLiteral("Tegenr"), 13, true},    {QStringLiteral("Ref-/Facnr"), 17, true},
        {QStringLiteral("Datum"), 17, true},     {QStringLiteral("Bedrag"), 21, true},
        {QStringLiteral("K"), 4, false},         {QStringLiteral("Omschrijving"), 44, false},
        {QStringLiteral("Omgerekend"), 20, true}, {QStringLiteral("V"), 4, false},
    };
    Band &kolomkop = r.kolomKop(6);
    Band &detail = r.detail(4.5);
    // The cells are formatted already; amounts carry the padding of "%12.2n".
    const Formaat cel = Formaat::eigen([](const QVariant &v) { return v.toString().trimmed(); });
    double x = 0;
    for (size_t k = 0; k < kolommen.size(); ++k) {
        const Kolom &kol = kolommen[k];
        Element &kopElement = kolomkop.label(x, 0, kol.breedte, 4.5, kol.kop);
        kopElement.vet();
        // The field names are zero-padded, so k 0 reads "Kolom01".
        Element &veld = detail.veld(x, 0, kol.breedte, 4.5, QStringLiteral("Kolom%1").arg(k + 1, 2, 10, QLatin1Char('0')), cel);
        if (kol.rechts) {
            kopElement.rechts();
            veld.rechts();
        }
        x += kol.breedte + 0.5;
    }
    kolomkop.lijn(0, 5.5, x, 5.5);

    Band &voet = r.paginaVoet(6);
    voet.label(0, 1, 12, 4.5, QStringLiteral("Datum:"));
    voet.afdrukMoment(13, 1, 35, 4.5, QStringLiteral("dd/MM/yyyy HH:mm"));
    voet.label(150, 1, 10, 4.5, QStringLiteral("Blad:"));
    voet.paginanummer(160, 1, 15, 4.5).rechts();
}

JournaalPrint::Uitkomst JournaalPrint::print(const Journaalbestand &bestand, bool alleenNieuw, bool printcodeBijwerken,
                                             const Afdrukken &afdrukken)
{
    // Reset first, so every outcome other than a completed update reports 0 lines marked.
    m_bijgewerkt = 0;
    // The flag is taken outside any transaction: a rollback must not undo it.
    OverzichtReservering reservering;
    // When the overview is reserved elsewhere, nothing is logged or filled.
    if (!reservering.reserveren())
        return Uitkomst::NietGereserveerd;
    std::vector<qint64> gepost;
    bool uitgevoerd = false;
    try {
        SchrijfLogboek(QStringLiteral("Printen journaal: ")
                       + JournaalLogSleutel(bestand.Dagboek, bestand.Periode, bestand.Boekingsdatum, bestand.AantalRegels));
        // The lines, the scratch rows and the layout in one short transaction, ended
        // before the preview opens: the page model and the rowids keep what was printed.
        // It writes the scratch rows, so it holds the write lock from its start.
        Rapport rapport;
        PaginaModel model;
        {
            Transactie vullen(Boekhouding());
            // gepost is filled here, before the commit; the rowids stay usable after it for the
            // marking step.
            JournaalOverzichtVullen(bestand, alleenNieuw, &gepost).schrijven();
            MaakRapportJournaal(rapport, JournaalPrintKopVan(bestand));
            rapport.afdrukMoment = afdrukMoment;
            {
                // The data source is scoped so it is released before the commit.
                SqlBron bron = SqlBron::overzicht(Boekhouding().db());
                model = rapport.opmaak(bron);
            }
            vullen.commit();
        }
        // The preview or print runs outside any transaction, so the batch is not locked while the
        // user looks at it.
        uitgevoerd = afdrukken(model, rapport.instellingen);
    } catch (const std::exception &fout) {
        RunAfgebroken(QStringLiteral("Printen journaal"), fout, nullptr, QStringLiteral("Printen journaal afgebroken"));
        JournaalCursorsVernieuwen();
        return Uitkomst::Afgebroken;
    }
    // Without a print, no line is marked and m_bijgewerkt stays 0.
    if (!uitgevoerd)
        return Uitkomst::NietAfgedrukt;
    if (printcodeBijwerken) {
        // Only what stood on the print, and only where it is still 'Z'.
        int bijgewerkt = 0;
        try {
            Transactie markeren(Boekhouding());
            QSqlQuery bijwerken = Boekhouding().bereid(
                QStringLiteral("UPDATE Journaal SET KodeVerwerkt = 'P' WHERE rowid = ? AND KodeVerwerkt = 'Z'"));
            for (qint64 rowid : gepost) {
                bijwerken.bindValue(0, rowid);
                Uitvoeren(bijwerken);
                // Rows no longer 'Z' match nothing and add 0, so the count is only the lines
                // actually marked.
                bijgewerkt += bijwerken.numRowsAffected();
            }
            markeren.commit();
        } catch (const std::exception &fout) {
            RunAfgebroken(QStringLiteral("Printen journaal"), fout, nullptr, QStringLiteral("Fout tijdens bijwerken printcode"));
            JournaalCursorsVernieuwen();
            return Uitkomst::Afgebroken;
        }
        // Set only after the commit, so a rolled-back update leaves 0.
        m_bijgewerkt = bijgewerkt;
        // Refreshed so open journal views show the new 'P' codes.
        JournaalCursorsVernieuwen();
    }
    return Uitkomst::Geprint;
}
