// The auditfile 1.0 (CLAIR1.00.00): fixed-width records in Windows-1252, each line
// ended by CR LF. A header of 274 characters, then one record of 496 characters per
// posted ledger mutation of the range, ordered by day book, period, booking date and
// reference date. A new transaction starts where day book or booking date changes.
//
// Example: day book 5 is written "05" filled to 20, account 8000 "008000" filled to
// 15, an amount 1234,50 left-aligned in 16.

#include "common/ProgInit.h"
#include "common/StandFnk.h"
#include "common/StandStr.h"
#include "common/Voortgang.h"
#include "exchange/ExportDoelbestand.h"
#include "exchange/ExportSchrijvers.h"
#include "exchange/ExportSysteem.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/Schema.h"
#include "platform/db/Verbinding.h"

namespace {

QString veld(const QString &t, int breedte)
{
    return TekstVasteLengte(t, breedte, u' ');
}

QString datum(const QDate &d)
{
    return (d.isValid() ? d : QDate(1899, 12, 30)).toString(QStringLiteral("dd-MM-yyyy"));
}

QString bedrag(Currency c)
{
    return TrimSpatiesLinks(BedragNaarTekstKomma(16, 2, c));
}

} // namespace

void AuditfileAanmaken(const ExportBereik &bereik, Voortgang *voortgang)
{
    const QString valuta = [] {
        const QString v = Controlewaarde(QStringLiteral("ValutaSoort")).toString();
        return v.isEmpty() ? QStringLiteral("EUR") : v;
    }();
    const QVariantList bereikPar{bereik.PeriodeVan, bereik.PeriodeTm};
    QSqlQuery totaal = Doorlopen(
        QStringLiteral("SELECT count(*), COALESCE(SUM(CASE WHEN DebetCredit='C' THEN 0 ELSE Bedrag END),0), "
                       "COALESCE(SUM(CASE WHEN DebetCredit='C' THEN Bedrag ELSE 0 END),0) "
                       "FROM Grootboekmutatie WHERE Periode>=? AND Periode<=?"),
        bereikPar);
    totaal.next();
    const qint64 aantal = totaal.value(0).toLongLong();
    const Currency debet = Currency::fromVariant(totaal.value(1)), credit = Currency::fromVariant(totaal.value(2));

    ExportDoelbestand uit(bereik.p.ExportBestand);
    if (voortgang)
        voortgang->status(QStringLiteral("Aanmaken header"));
    uit.regel(veld(QStringLiteral("CLAIR1.00.00"), 12) + veld(QStringLiteral("Norvek ") + ProgrammaVersie(), 50)
              + veld(Controlewaarde(QStringLiteral("Administratienummer")).toString(), 20)
              + veld(GetalMetNullen(bereik.BereikEinddatum().year(), 4), 15) + veld(QString(), 15)
              + veld(Controlewaarde(QStringLiteral("Licentienaam")).toString(), 50)
              + veld(Controlewaarde(QStringLiteral("Licentieadres")).toString(), 30)
              + veld(Controlewaarde(QStringLiteral("Licentieplaats")).toString(), 30) + veld(QString::number(aantal), 10)
              + datum(QDate::currentDate()) + veld(bedrag(debet), 16) + veld(bedrag(credit), 16));

    if (voortgang)
        voortgang->status(QStringLiteral("Verwerken grootboekmutaties"));
    QSqlQuery q = Doorlopen(
        QStringLiteral("SELECT m.Dagboek, d.Naam, m.Periode, m.Boekingsdatum, m.Grootboekrekening, g.RekeningSoort, g.Naam, "
                       "m.Referentiedatum, m.Referentienummer, m.Kostenplaats, m.Omschrijving, m.DebetCredit, m.Bedrag "
                       "FROM Grootboekmutatie m LEFT JOIN Dagboeken d ON m.Dagboek=d.Nummer "
                       "LEFT JOIN Grootboekrekeningen g ON m.Grootboekrekening=g.Nummer "
                       "WHERE m.Periode>=? AND m.Periode<=? "
                       "ORDER BY m.Dagboek, m.Periode, m.Boekingsdatum, m.Referentiedatum, m.rowid"),
        bereikPar);
    const QString blank5 = veld(QString(), 5), blank15 = veld(QString(), 15), nul = QStringLiteral("0,00");
    const QString staart = blank5 + veld(valuta, 10) + veld(QStringLiteral("0,000000"), 13) + blank15 + blank5
        + veld(QString(), 16) + veld(QString(), 30) + veld(QString(), 30) + veld(QString(), 10) + veld(QString(), 30)
        + blank15;
    qint64 transactie = 0, regelnr = 0, stap = 0;
    int vorigDagboek = 0;
    QVariant vorigeDatum;
    bool eerste = true;
    QString r;
    while (q.next()) {
        const int dagboek = q.value(0).toInt();
        const QVariant boekdatum = q.value(3);
        if (eerste || dagboek != vorigDagboek || boekdatum != vorigeDatum) {
            ++transactie;
            regelnr = 0;
            eerste = false;
            vorigDagboek = dagboek;
            vorigeDatum = boekdatum;
        }
        ++regelnr;
        const QString dc = q.value(11).toString();
        const QString b = bedrag(Currency::fromVariant(q.value(12)));
        r.clear();
        r += veld(GetalMetNullen(dagboek, 2), 20);
        r += veld(q.value(1).toString(), 30);
        r += veld(GetalMetNullen(q.value(2).toInt(), 2), 5);
        r += veld(QString::number(transactie), 10);
        r += veld(QString::number(regelnr), 5);
        r += veld(QString(), 20);
        r += datum(DatumUitOpslag(boekdatum));
        r += veld(GetalMetNullen(q.value(4).toLongLong(), 6), 15);
        r += veld(q.value(5).toString(), 5);
        r += blank15;
        r += veld(q.value(6).toString(), 30);
        r += datum(DatumUitOpslag(q.value(7)));
        r += veld(GetalMetNullen(q.value(8).toLongLong(), 8), 15);
        r += blank5 + blank15;
        r += veld(GetalMetNullen(q.value(9).toLongLong(), 6), 15);
        r += blank15 + blank15;
        r += veld(q.value(10).toString(), 30);
        r += veld(dc == u"D" ? b : nul, 16);
        r += veld(dc == u"C" ? b : nul, 16);
        r += staart;
        uit.regel(r);
        if (voortgang && ++stap % 256 == 0)
            voortgang->positie(int(stap), int(aantal));
    }
    if (voortgang)
        voortgang->positie(int(aantal), int(aantal));
    uit.voltooi();
}
