/*
 * Produces the printed proposal of the open SEPA batch. ClieOpVoorstelKopLezen gathers the header
 * values from the batch, table Controlebestand and table Dagboeken. ClieOpVoorstelOpbouwen lays
 * out a landscape Rapport with page header, column titles, detail band and total.
 * ClieOpVoorstelBron delivers one row per detail row of the batch. The detail band binds its
 * fields by column name, so the names in kolommen and in the RijenBron column list must stay
 * equal.
 */
#include "banking/ClieOpVoorstel.h"

#include "banking/ClieOpBatch.h"
#include "banking/DataDebiteurenMandaten.h"
#include "common/LijstVoet.h"
#include "common/StandFormaat.h"
#include "platform/db/NlFormaat.h"
#include "platform/db/Schema.h"
#include "platform/db/Verbinding.h"
#include "platform/report/Rapport.h"

#include <QSqlQuery>

// Only the file date comes from the header row. The other dates and the description come from the
// batch's parameters, and the total comes from BatchTotaal.
ClieOpVoorstelKop ClieOpVoorstelKopLezen(Verbinding &db, ClieOpBatch &batch)
{
    ClieOpVoorstelKop k;
    const ClieOpKop kop = batch.Kop();
    k.Soort = batch.Soort();
    k.VasteOmschrijving = batch.parameters().VasteOmschrijving;
    k.Datumbestand = kop.ClieOpDatum;
    k.Inleverdatum = batch.parameters().Inleverdatum;
    k.EersteVerwerkingsdatum = batch.parameters().EersteVerwerkingsdatum;
    k.PeriodiekeVerwerkingsdatum = batch.parameters().PeriodiekeVerwerkingsdatum;
    k.BatchTotaal = batch.BatchTotaal();
    QSqlQuery c = db.voerUit(QStringLiteral("SELECT Administratienummer, Licentienaam, ValutaSoort FROM Controlebestand "
                                            "ORDER BY rowid LIMIT 1"));
    // Without a control record the administration stays empty. Then, as with a blank ValutaSoort,
    // the currency becomes EUR.
    if (c.next()) {
        k.Administratie = QString::number(c.value(0).toLongLong()) + QStringLiteral("  ") + c.value(1).toString();
        k.Valutasoort = c.value(2).toString().trimmed();
    }
    if (k.Valutasoort.isEmpty())
        k.Valutasoort = QStringLiteral("EUR");
    // A day book missing from Dagboeken is printed as its bare number.
    QSqlQuery d = db.voerUit(QStringLiteral("SELECT Nummer, Naam FROM Dagboeken WHERE Nummer = ?"), {batch.parameters().Dagboek});
    k.Dagboek = d.next() ? QString::number(d.value(0).toInt()) + QStringLiteral("  ") + d.value(1).toString()
                         : QString::number(batch.parameters().Dagboek);
    return k;
}

// The columns end at 236 + 31 = 267, the width Breedte that the title rule and the footer use.
void ClieOpVoorstelOpbouwen(Rapport &r, const ClieOpVoorstelKop &kop)
{
    const bool incasso = kop.Soort == u"I";
    r.instellingen.titel = incasso ? QStringLiteral("Incassovoorstel SEPA CORE") : QStringLiteral("Betalingsvoorstel SEPA");
    r.instellingen.orientatie = Orientatie::Liggend;
    r.instellingen.marges = Marges{20, 10, 10, 16};
    r.instellingen.puntgrootte = 7.5;
    constexpr double Breedte = 267;

    Band &k = r.paginaKop(50);
    k.label(0, 0, 150, 7, r.instellingen.titel).grootte(14).vet();
    k.label(0, 7, 150, 5, incasso ? QStringLiteral("Debiteuren") : QStringLiteral("Crediteuren")).vet();
    k.label(Breedte - 120, 0, 120, 6, kop.Administratie).rechts();
    // Each header pair puts the title at x and its value 53 further on. Columns start at 0 and
    // 135.
    const auto regel = [&k](double x, double y, const QString &titel, const QString &waarde) {
        k.label(x, y, 52, 5, titel);
        k.label(x + 53, y, 75, 5, waarde);
    };
    regel(0, 15, QStringLiteral("Dagboek:"), kop.Dagboek);
    regel(0, 20, QStringLiteral("Vaste omschrijving:"), kop.VasteOmschrijving);
    regel(0, 25, QStringLiteral("Datum bestand:"), DatumNaarTekst(kop.Datumbestand));
    regel(0, 30, QStringLiteral("Valutasoort:"), kop.Valutasoort);
    regel(135, 15, QStringLiteral("Inleverdatum:"), DatumNaarTekst(kop.Inleverdatum));
    regel(135, 20, QStringLiteral("Verwerkingsdatum eerste (+6):"), DatumNaarTekst(kop.EersteVerwerkingsdatum));
    regel(135, 25, QStringLiteral("Verwerkingsdatum periodiek (+3):"), DatumNaarTekst(kop.PeriodiekeVerwerkingsdatum));

    struct Kolom {
        double x;
        double breedte;
        const char *veld;
        const char *titel;
        bool rechts;
    };
    // Each veld must match a name in ClieOpVoorstelBron. Only Bedrag gets the amount format.
    // Rechts aligns both the title and the field.
    static const Kolom kolommen[] = {
        {0, 8, "Rnr", "Rnr", true},            {9, 12, "Nummer", "Nummer", true},
        {22, 36, "Naam", "Naam", false},        {59, 15, "Factuur", "Factuur", true},
        {75, 34, "Omschrijving", "Omschrijving", false}, {110, 18, "Verwdatum", "Verw.datum", false},
        {129, 36, "IBAN", "IBAN", false},       {166, 18, "BIC", "BIC", false},
        {185, 19, "Bedrag", "Bedrag", true},    {206, 29, "Status", "Status", false},
        {236, 31, "MandaatID", "Mandaat-ID", false},
    };
    Band &titels = r.kolomKop(7);
    Band &detail = r.detail(4.5);
    for (const Kolom &c : kolommen) {
        Element &t = titels.label(c.x, 0, c.breedte, 5, QString::fromUtf8(c.titel)).vet();
        const QString veld = QString::fromLatin1(c.veld);
        Element &d = detail.veld(c.x, 0, c.breedte, 4.5, veld,
                                 veld == u"Bedrag" ? Formaat::bedrag() : Formaat::standaard());
        if (c.rechts) {
            t.rechts();
            d.rechts();
        }
    }
    titels.lijn(0, 6, Breedte, 6);

    Band &s = r.samenvatting(9);
    // The rule starts under the BIC column and ends with Bedrag at 204. The right-aligned total in
    // 165..204 therefore lines up with the amounts above it.
    s.lijn(166, 1, 204, 1);
    s.label(140, 2, 24, 5, QStringLiteral("Totaal:")).vet();
    s.label(165, 2, 39, 5, FormatN(12, 2, kop.BatchTotaal).trimmed()).rechts().vet();

    LijstVoet(r, Breedte);
}

// Rows come in Volgnummer order without the header. Names come from RelatieGegevens, with
// "Onbekend" for an absent relation. The date is turned into text here. Status is filled only for
// collections. The amount stays a Currency, so the field's amount format applies.
RijenBron ClieOpVoorstelBron(Verbinding &db, ClieOpBatch &batch)
{
    RijenBron bron({QStringLiteral("Rnr"), QStringLiteral("Nummer"), QStringLiteral("Naam"), QStringLiteral("Factuur"),
                    QStringLiteral("Omschrijving"), QStringLiteral("Verwdatum"), QStringLiteral("IBAN"), QStringLiteral("BIC"),
                    QStringLiteral("Bedrag"), QStringLiteral("Status"), QStringLiteral("MandaatID")});
    const bool incasso = batch.Incasso();
    QSqlQuery q = db.voerUit(QStringLiteral("SELECT Volgnummer, Nummer, Factuur, Omschrijving, AfwijkendeDatum, IBAN, BIC, Bedrag, "
                                            "MandaatStatus, MandaatID FROM ClieOp WHERE ClieOpSoort = ? AND ClieOpBatchnummer = ? "
                                            "AND Nummer > 0 ORDER BY Volgnummer, rowid"),
                             {batch.Soort(), batch.Batchnummer()});
    while (q.next()) {
        const qint64 nummer = q.value(1).toLongLong();
        const ClieOpBatch::Relatie rel = batch.RelatieGegevens(nummer);
        bron.voegToe(QVariantList{q.value(0).toLongLong(), nummer, rel.Aanwezig ? rel.Naam : QStringLiteral("Onbekend"),
                                  q.value(2).toLongLong(), q.value(3).toString(), DatumNaarTekst(DatumUitOpslag(q.value(4))),
                                  q.value(5).toString(), q.value(6).toString(),
                                  QVariant::fromValue(Currency::fromVariant(q.value(7))),
                                  incasso ? MandaatStatusTekst(q.value(8).toLongLong()) : QString(), q.value(9).toString()});
    }
    return bron;
}
