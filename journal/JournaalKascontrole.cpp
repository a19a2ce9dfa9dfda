/*
 * Builds the cash-control print of an open batch. KascontroleVullen turns the lines into rows of
 * ten texts with a running balance, and KascontroleBron numbers those rows under the field names
 * Regelnummer and Kolom01..Kolom10. KascontroleKopLezen gathers the header texts from the control
 * record and the batch status, and KascontroleRapportOpbouwen lays out a report whose detail
 * fields use the same names. The rows, the source and the layout must keep the same ten columns in
 * the same order for the texts to land under their captions.
 */
#include "journal/JournaalKascontrole.h"

#include "common/LijstVoet.h"
#include "common/StandFormaat.h"
#include "platform/db/NlFormaat.h"
#include "platform/db/Verbinding.h"
#include "platform/report/Rapport.h"

#include <QSqlQuery>
#include <algorithm>

namespace {

// Width 12 with two decimals, then trimmed, so the column's alignment in the report places the
// text rather than the padding.
QString bedragTekst(Currency bedrag)
{
    return FormatN(12, 2, bedrag).trimmed();
}

// Ten empty cells, one per Kolom01..Kolom10; each row fills only the cells it needs.
QStringList legeRij()
{
    return QStringList(10, QString());
}

} // namespace

QList<QStringList> KascontroleVullen(QList<JournaalRegel> regels, Currency beginsaldo)
{
    // Sorting a copy leaves the caller's list alone. Lines with the same date are ordered by line
    // number, and stable_sort keeps their input order when both are equal.
    std::stable_sort(regels.begin(), regels.end(), [](const JournaalRegel &a, const JournaalRegel &b) {
        return std::pair(a.Referentiedatum, a.Regelnummer) < std::pair(b.Referentiedatum, b.Regelnummer);
    });
    QList<QStringList> rijen;
    Currency saldo = beginsaldo;
    // The opening row carries only the balance before the batch, in the Saldo column.
    QStringList eerste = legeRij();
    eerste[9] = bedragTekst(saldo);
    rijen << eerste;

    // The cash account takes the other side of the line: a "D" line is money paid out.
    const auto boek = [&saldo](const JournaalRegel &r, Currency bedrag) {
        // Any side other than "D" is treated as credit and raises the balance.
        saldo = r.DebetCredit == u"D" ? saldo - bedrag : saldo + bedrag;
    };
    for (const JournaalRegel &r : std::as_const(regels)) {
        // The line row shows and books only the part without VAT. The VAT row below adds the rest,
        // so 121,00 with 21,00 VAT moves the balance by 100,00 and then 21,00.
        const Currency netto = r.Bedrag - r.BTWBedrag;
        QStringList rij = legeRij();
        rij[0] = QString::number(r.Regelnummer);
        rij[1] = r.SoortBoeking;
        rij[2] = QString::number(r.GrbDebCre);
        rij[3] = QString::number(r.Kostenplaats);
        rij[4] = QString::number(r.Tegenrekening);
        rij[5] = QString::number(r.Referentienummer);
        rij[6] = DatumNaarTekst(r.Referentiedatum);
        rij[7] = bedragTekst(netto);
        rij[8] = r.DebetCredit;
        boek(r, netto);
        rij[9] = bedragTekst(saldo);
        rijen << rij;

        // Here the VAT row puts the VAT ledger account in the Nummer column and the VAT code in
        // the reference column, on the same side as the line.
        if (!r.BTWBedrag.isZero()) {
            QStringList btw = legeRij();
            btw[2] = QString::number(r.BTWGrootboek);
            btw[4] = QString::number(r.Tegenrekening);
            btw[5] = QString::number(r.BTWKode);
            btw[7] = bedragTekst(r.BTWBedrag);
            btw[8] = r.DebetCredit;
            boek(r, r.BTWBedrag);
            btw[9] = bedragTekst(saldo);
            rijen << btw;
        }
        // This contra VAT row takes the opposite side and is never booked, so its Saldo cell stays
        // empty and the balance is unchanged.
        if (!r.BTWBedragTegenrekening.isZero()) {
            QStringList btw = legeRij();
            btw[2] = QString::number(r.BTWGrootboekTegenrekening);
            btw[4] = QString::number(r.Tegenrekening);
            btw[5] = QString::number(r.BTWKodeTegenrekening);
            btw[7] = bedragTekst(r.BTWBedragTegenrekening);
            btw[8] = r.DebetCredit == u"D" ? QStringLiteral("C") : QStringLiteral("D");
            rijen << btw;
        }
    }
    return rijen;
}

// The header comes from the first control record by rowid. With no record the number stays 0, the
// name stays empty and the currency becomes "NLG". The period text is the period number followed
// by its first and last date from the calendar.
KascontroleKop KascontroleKopLezen(Verbinding &db, const JournaalInvoerStatus &status, const Dagboekgegevens &dagboek,
                                   const PeriodeKalender &kalender)
{
    KascontroleKop kop;
    QSqlQuery q = db.voerUit(
        QStringLiteral("SELECT Administratienummer, Licentienaam, ValutaSoort FROM Controlebestand ORDER BY rowid LIMIT 1"));
    if (q.next()) {
        kop.Administratienummer = q.value(0).toLongLong();
        kop.Licentienaam = q.value(1).toString();
        kop.Valutasoort = q.value(2).toString();
    }
    if (kop.Valutasoort.isEmpty())
        kop.Valutasoort = QStringLiteral("NLG");
    kop.Periode = QStringLiteral("%1 %2 t/m %3")
                      .arg(status.Periode)
                      .arg(DatumNaarTekst(PeriodeDatum(kalender, status.Periode, false)),
                           DatumNaarTekst(PeriodeDatum(kalender, status.Periode, true)));
    kop.Dagboek = QStringLiteral("%1 %2").arg(dagboek.Nummer).arg(dagboek.Naam);
    kop.Boekingsdatum = DatumNaarTekst(status.Boekingsdatum);
    return kop;
}

void KascontroleRapportOpbouwen(Rapport &r, const KascontroleKop &kop)
{
    r.instellingen.titel = QStringLiteral("Kascontrole journaal");
    r.instellingen.orientatie = Orientatie::Staand;
    r.instellingen.marges = Marges{20, 10, 10, 16};
    r.instellingen.puntgrootte = 7.5;

    // The header band is 38 mm high: the title on top, then five caption/value pairs 5 mm apart
    // from y 9 to y 29.
    Band &k = r.paginaKop(38);
    k.label(0, 0, 120, 7, QStringLiteral("Kascontrole journaal")).grootte(14).vet();
    const auto regel = [&k](double y, const QString &titel, const QString &waarde) {
        k.label(0, y, 28, 5, titel);
        k.label(29, y, 150, 5, waarde);
    };
    regel(9, QStringLiteral("Administratie:"),
          QString::number(kop.Administratienummer) + QStringLiteral("  ") + kop.Licentienaam);
    regel(14, QStringLiteral("Periode:"), kop.Periode);
    regel(19, QStringLiteral("Valutasoort:"), kop.Valutasoort);
    regel(24, QStringLiteral("Dagboek:"), kop.Dagboek);
    regel(29, QStringLiteral("Boekingsdatum:"), kop.Boekingsdatum);

    // Column positions in mm from the left margin; widths run up to the next column.
    struct Kolom {
        double x;
        double breedte;
        Uitlijning uitlijning;
        const char *titel;
    };
    // The ten entries follow the order of the cells in a row: entry i is bound to field
    // Kolom(i+1), so reordering this table moves captions away from their data.
    static const Kolom kolommen[10] = {
        {0.8, 5.8, Uitlijning::Rechts, "Regel"},   {7.4, 4.6, Uitlijning::Midden, "S"},
        {12.7, 10.2, Uitlijning::Rechts, "Nummer"}, {23.5, 10.2, Uitlijning::Rechts, "Kostpl"},
        {34.4, 10.2, Uitlijning::Rechts, "Tegenr"}, {45.2, 15.4, Uitlijning::Rechts, "Ref-/Facnr"},
        {61.4, 16.0, Uitlijning::Links, "Datum"},   {77.8, 19.0, Uitlijning::Rechts, "Bedrag"},
        {97.4, 4.6, Uitlijning::Midden, "K"},        {107.4, 22.0, Uitlijning::Rechts, "Saldo"},
    };
    Band &titels = r.kolomKop(7);
    Band &detail = r.detail(4.5);
    for (int i = 0; i < 10; ++i) {
        const Kolom &c = kolommen[i];
        Element &t = titels.label(c.x, 0, c.breedte, 5, QString::fromLatin1(c.titel)).vet();
        // The field names Kolom01..Kolom10 are zero-padded to two digits. They must match the
        // names KascontroleBron gives its source.
        Element &d = detail.veld(c.x, 0, c.breedte, 4.5, QStringLiteral("Kolom%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        t.uitlijning = c.uitlijning;
        d.uitlijning = c.uitlijning;
    }
    titels.lijn(0, 6, 180, 6);

    StaandeLijstVoet(r);
}

// Regelnummer here is a running row counter starting at 1, not the journal line number, which sits
// in Kolom01. The texts of a row fill Kolom01 onward in order.
RijenBron KascontroleBron(const QList<QStringList> &rijen)
{
    QStringList velden{QStringLiteral("Regelnummer")};
    for (int i = 1; i <= 10; ++i)
        velden << QStringLiteral("Kolom%1").arg(i, 2, 10, QLatin1Char('0'));
    RijenBron bron(velden);
    int teller = 0;
    for (const QStringList &rij : rijen) {
        QVariantList waarden{++teller};
        for (const QString &t : rij)
            waarden << t;
        bron.voegToe(waarden);
    }
    return bron;
}
