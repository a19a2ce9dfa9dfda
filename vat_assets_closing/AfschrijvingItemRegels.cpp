/*
 * Holds the form rules for a fixed-asset record in a Tabel. These cover the method list and its
 * captions, the defaults for a new record, and filling Datum1 from the purchase date. They also
 * cover the check before posting: it repairs dates, zeroes empty columns and columns before the
 * start, validates amounts and dates, and writes AfgeschrevenBedrag.
 * AfschrijvingItemRegelsKoppelen hooks these into the table's new-record, post and delete
 * callbacks. Searching and the column labels take their dates from the period calendar, as the
 * depreciation columns do.
 */
#include "vat_assets_closing/AfschrijvingItemRegels.h"

#include "common/StandFnk.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/NlFormaat.h"
#include "platform/db/Tabel.h"
#include "vat_assets_closing/AfschrijvingBerekening.h"

namespace {

// An empty date reads as the zero date, before every real date.
bool na(const QDate &a, const QDate &b)
{
    // An empty a is never after anything, so checks that use na pass when Datum1 or Datum2 is
    // empty.
    if (!a.isValid())
        return false;
    return !b.isValid() || a > b;
}

} // namespace

const QList<AfschrijvingMethode> &AfschrijvingMethoden()
{
    // Method 4 is not listed, so AfschrijvingMethodeTekst returns an empty string for it.
    static const QList<AfschrijvingMethode> lijst = {
        {0, QStringLiteral("<Leeg>")},
        {1, QStringLiteral("% van de aanschafwaarde")},
        {2, QStringLiteral("% van de boekwaarde")},
        {3, QStringLiteral("% van aanschafw. (AW) - restw. (RW) - verv.reserve(VV)")},
        {5, QStringLiteral("Vast bedrag")},
    };
    return lijst;
}

QString AfschrijvingMethodeTekst(int methode)
{
    for (const AfschrijvingMethode &m : AfschrijvingMethoden()) {
        if (m.waarde == methode)
            return m.caption;
    }
    return {};
}

void AfschrijvingItemNieuw(Tabel &item, qint64 groep, int methode, Currency percentage, const QDate &vandaag)
{
    item.zet(QStringLiteral("Afschrijvingsgroep"), groep);
    item.zet(QStringLiteral("Methode"), methode);
    item.zetBedrag(QStringLiteral("PercentageBedrag1"), percentage);
    item.zet(QStringLiteral("Investeringsaftrek"), false);
    item.zet(QStringLiteral("Boekwinst"), false);
    item.zet(QStringLiteral("Aanschafdatum"), vandaag);
}

void AanschafdatumVerlaten(Tabel &item)
{
    // Only while the record is being edited and Datum1 is still empty; an entered Datum1 is never
    // overwritten.
    if (item.isBewerkend() && item.isNull(QStringLiteral("Datum1")) && !item.isNull(QStringLiteral("Aanschafdatum")))
        item.zet(QStringLiteral("Datum1"), item.datum(QStringLiteral("Aanschafdatum")));
}

QString AfschrijvingItemControleren(Tabel &item, const PeriodeKalender &k, const QDate &vandaag)
{
    if (!item.datum(QStringLiteral("Aanschafdatum")).isValid())
        item.zet(QStringLiteral("Aanschafdatum"), vandaag);
    const QDate aanschaf = item.datum(QStringLiteral("Aanschafdatum"));
    // Datum1 may not lie before the purchase date and is moved up to it.
    if (item.datum(QStringLiteral("Datum1")).isValid() && aanschaf > item.datum(QStringLiteral("Datum1")))
        item.zet(QStringLiteral("Datum1"), aanschaf);

    for (int c = 1; c <= AantalAfschrijvingskolommen; ++c) {
        // Empty columns become 0 so the total below reads amounts only.
        if (item.isNull(AfschrijvingskolomVeld(c)))
            item.zetBedrag(AfschrijvingskolomVeld(c), Currency());
    }
    const QDate datum1 = item.datum(QStringLiteral("Datum1"));
    for (int c = 1; c <= AantalAfschrijvingskolommen; ++c) {
        const int p = PeriodeVanAfschrijvingskolom(c);
        bool voorStart = false;
        if (c == 1)
            voorStart = na(datum1, PeriodeDatum(k, 66, false));
        else if (c <= 8 || p <= k.Maximumperiode)
            voorStart = na(datum1, PeriodeDatum(k, p, true));
        // A column that ended before Datum1 is zeroed; with no Datum1 nothing is cleared.
        if (voorStart)
            item.zetBedrag(AfschrijvingskolomVeld(c), Currency());
    }

    QString fouten;
    const Currency aanschafwaarde = item.bedrag(QStringLiteral("Aanschafwaarde"));
    // Method 5 and above take the rate as an amount, bounded by the purchase value; the others
    // must lie in 0..100.
    const bool bedragMethode = item.geheel(QStringLiteral("Methode")) >= 5;
    const Currency grens = bedragMethode ? aanschafwaarde : Currency::fromUnits(100);
    for (int i = 1; i <= 3; ++i) {
        const Currency tarief = item.bedrag(QStringLiteral("PercentageBedrag%1").arg(i));
        if (tarief.isNegative() || tarief > grens) {
            fouten += bedragMethode ? QStringLiteral("Bedrag moet tussen 0 en aanschafwaarde liggen !; ")
                                    : QStringLiteral("Percentage moet tussen 0 en 100 liggen !; ");
            // One message covers all three rates, even if several are out of range.
            break;
        }
    }
    const QDate datum2 = item.datum(QStringLiteral("Datum2"));
    const QDate datum3 = item.datum(QStringLiteral("Datum3"));
    // Datum3 with no Datum2 passes, since an empty date is never after another.
    if ((datum2.isValid() && na(datum1, datum2)) || (datum3.isValid() && na(datum2, datum3)))
        fouten += QStringLiteral("Datums zijn niet opeenvolgend !; ");
    const auto binnen = [&](const char *veld) {
        const Currency b = item.bedrag(QLatin1String(veld));
        return !b.isNegative() && b <= aanschafwaarde;
    };
    if (!binnen("Restwaarde"))
        fouten += QStringLiteral("Restwaarde moet tussen 0 en aanschafwaarde liggen !; ");
    if (!binnen("Vervangingsreserve"))
        fouten += QStringLiteral("Vervangingsreserve moet tussen 0 en aanschafwaarde liggen !; ");
    if (aanschafwaarde.isNegative())
        fouten += QStringLiteral("Aanschafwaarde moet groter dan of gelijk aan 0 zijn !; ");

    // The total is written only when the record passes, so a refused post leaves
    // AfgeschrevenBedrag as it was.
    if (fouten.isEmpty()) {
        Currency totaal;
        for (int c = 1; c <= AantalAfschrijvingskolommen; ++c)
            totaal += item.bedrag(AfschrijvingskolomVeld(c));
        item.zetBedrag(QStringLiteral("AfgeschrevenBedrag"), totaal);
    }
    return fouten;
}

void AfschrijvingItemRegelsKoppelen(Tabel &item, std::function<AfschrijvingGroepStandaard()> groep)
{
    // The group's defaults are read at each new record, so later changes to the group apply.
    item.bijNieuwRecord = [groep](Tabel &t) {
        const AfschrijvingGroepStandaard g = groep();
        AfschrijvingItemNieuw(t, g.groep, g.methode, g.percentage, QDate::currentDate());
    };
    item.voorPost = [](Tabel &t) {
        // The current calendar and date are read on every post; any message blocks the post.
        const QString fouten = AfschrijvingItemControleren(t, LeesPeriodeKalender(), QDate::currentDate());
        if (fouten.isEmpty())
            return true;
        ToonMelding(fouten);
        return false;
    };
    item.voorVerwijderen = [](Tabel &) { return VraagJaNee(QStringLiteral("Weet u zeker dat u dit item wilt verwijderen ?")); };
}

bool AfschrijvingItemZoeken(Tabel &item, const QString &tekst)
{
    // An empty text does not search and reports not found.
    if (tekst.isEmpty())
        return false;
    Zoekopties opties;
    opties.hoofdletterOngevoelig = true;
    opties.deelSleutel = true;
    return item.locate(QStringLiteral("Omschrijving"), tekst, opties);
}

AfschrijvingKolomLabel AfschrijvingKolomLabelVan(const PeriodeKalender &k, int kolom)
{
    AfschrijvingKolomLabel l;
    // Column 1 gets only a begin label, the start of history year 66.
    if (kolom == 1) {
        l.begin = DatumNaarTekst(PeriodeDatum(k, 66, false));
        return l;
    }
    const int p = PeriodeVanAfschrijvingskolom(kolom);
    // Period and date are separated by two spaces, and the period is padded to two digits, as in
    // "02  " followed by the date.
    l.begin = QStringLiteral("%1  %2").arg(p, 2, 10, QLatin1Char('0')).arg(DatumNaarTekst(PeriodeDatum(k, p, false)));
    l.einde = DatumNaarTekst(PeriodeDatum(k, p, true));
    // History columns are always shown; current columns only up to the calendar's last period.
    l.zichtbaar = kolom <= 7 || p <= k.Maximumperiode;
    return l;
}
