/*
 * Supplies the line-level helpers of journal entry: mapping grid columns to stored fields, the
 * processed test, the list of blocked accounts, prefilling a new line, cutting amounts to cents,
 * completing a partly typed date, converting typed text to a stored value, and the name and amount
 * texts shown beside a line. NieuweRegelVullen prefills a new line and its "old" values in the
 * shared JournaalInvoerStatus from the previous line that VorigeRegelOnthouden stored, or from day
 * book defaults. The Journaal table definition is read once from the schema and cached for all
 * field conversions.
 */
#include "journal/JournaalInvoer.h"

#include "common/StandFormaat.h"
#include "common/StandStr.h"
#include "data/BoekhoudingSchema.h"
#include "platform/db/NlFormaat.h"
#include "platform/db/Schema.h"

namespace {

const TabelDef &journaalDef()
{
    // Looked up once on first use and kept for the life of the program.
    static const TabelDef *def = BoekhoudingTabel(QStringLiteral("Journaal"));
    return *def;
}

bool isDatumScheiding(QChar c)
{
    return c == u'-' || c == u'/' || c == u'.';
}

} // namespace

// Gives the stored field name behind each grid column, and an empty name for Geen.
QString JournaalKolomVeld(JournaalKolom kolom)
{
    switch (kolom) {
    case JournaalKolom::Geen: return QString();
    case JournaalKolom::Regel: return QStringLiteral("Regelnummer");
    case JournaalKolom::Srt: return QStringLiteral("SoortBoeking");
    case JournaalKolom::Nummer: return QStringLiteral("GrbDebCre");
    case JournaalKolom::Kostenpl: return QStringLiteral("Kostenplaats");
    case JournaalKolom::Tegenr: return QStringLiteral("Tegenrekening");
    case JournaalKolom::Referentienr: return QStringLiteral("Referentienummer");
    case JournaalKolom::Datum: return QStringLiteral("Referentiedatum");
    case JournaalKolom::Bedrag: return QStringLiteral("Bedrag");
    case JournaalKolom::DC: return QStringLiteral("DebetCredit");
    case JournaalKolom::Omschrijving: return QStringLiteral("Omschrijving");
    case JournaalKolom::Document: return QStringLiteral("Documentnummer");
    case JournaalKolom::BtwK: return QStringLiteral("BTWKode");
    case JournaalKolom::BtwKt: return QStringLiteral("BTWKodeTegenrekening");
    case JournaalKolom::V: return QStringLiteral("KodeVerwerkt");
    case JournaalKolom::BTWBedrag: return QStringLiteral("BTWBedrag");
    case JournaalKolom::BTWRekening: return QStringLiteral("BTWGrootboek");
    case JournaalKolom::BTWBedragTr: return QStringLiteral("BTWBedragTegenrekening");
    case JournaalKolom::BTWRekeningTr: return QStringLiteral("BTWGrootboekTegenrekening");
    case JournaalKolom::Rekeningnummer: return QStringLiteral("Rekeningnummer");
    case JournaalKolom::Transactietype: return QStringLiteral("Transactietype");
    case JournaalKolom::IBAN: return QStringLiteral("IBAN");
    case JournaalKolom::BIC: return QStringLiteral("BIC");
    }
    // Reached only for a value outside the listed enumerators.
    return QString();
}

bool IsVerwerkt(const JournaalRegel &regel)
{
    // Surrounding spaces are ignored, so " Z" counts as processed.
    const QString code = regel.KodeVerwerkt.trimmed();
    return code == u"Z" || code == u"P";
}

QList<qint64> GeblokkeerdeRekeningenVullen(JournaalOpzoeken &opzoeken, const JournaalInstellingen &instellingen)
{
    // The two collective accounts come first, which is why the entry check skips them with mid(2).
    QList<qint64> lijst{instellingen.GrootboekDebiteur, instellingen.GrootboekCrediteur};
    for (const Dagboekgegevens &d : opzoeken.dagboeken()) {
        // Only day books of kinds 1 and 2 with a non-zero contra account contribute. Entries are
        // added while the list holds fewer than 257, so it never exceeds 257. Duplicates are not
        // removed.
        if ((d.Soort == 1 || d.Soort == 2) && d.GrootboekTegen != 0 && lijst.size() < 257)
            lijst << d.GrootboekTegen;
    }
    return lijst;
}

JournaalRegel NieuweRegelVullen(JournaalInvoerStatus &status, int aantalRegels, const Dagboekgegevens &dagboek,
                                const PeriodeKalender &kalender)
{
    // Both flags mark the line as new for the identical-line counter and the date warning in the
    // entry check.
    status.NieuweRegel = true;
    status.NieuweReferentie = true;

    JournaalRegel r;
    r.Dagboek = status.Dagboek;
    r.Periode = status.Periode;
    r.Boekingsdatum = status.Boekingsdatum;
    // The new line is numbered after the existing ones: with 5 lines it gets 6.
    r.Regelnummer = aantalRegels + 1;
    r.Rekeningnummer = 0;
    r.Documentnummer = 0;

    // The "old" values of a new line: nothing booked yet against the fixed contra account.
    status.OudeWaarden = r;
    // The old values describe an empty booking of 0,00 "D" against the fixed contra account, not
    // the prefilled values.
    status.OudeWaarden.Tegenrekening = status.VasteTegenrekening;
    status.OudeWaarden.Bedrag = Currency();
    status.OudeWaarden.DebetCredit = QStringLiteral("D");

    // From the second line on, the previous line's entry fields are copied so a series can be
    // typed with small changes. Document, VAT and bank fields are not copied.
    if (aantalRegels >= 1 && status.VorigeRegel) {
        const JournaalRegel &v = *status.VorigeRegel;
        r.SoortBoeking = v.SoortBoeking;
        r.GrbDebCre = v.GrbDebCre;
        r.Kostenplaats = v.Kostenplaats;
        r.Tegenrekening = v.Tegenrekening;
        r.Referentienummer = v.Referentienummer;
        r.Referentiedatum = v.Referentiedatum;
        r.Bedrag = v.Bedrag;
        r.DebetCredit = v.DebetCredit;
        r.Omschrijving = v.Omschrijving;
    } else {
        // The first line follows the day book: kind 3 starts "D", kind 4 starts "C" and credit,
        // and others start "G" and debit. The date starts on the first day of the period.
        r.SoortBoeking = dagboek.Soort == 3 ? QStringLiteral("D") : dagboek.Soort == 4 ? QStringLiteral("C") : QStringLiteral("G");
        r.GrbDebCre = 0;
        r.Tegenrekening = status.VasteTegenrekening;
        r.Referentienummer = 0;
        r.Referentiedatum = PeriodeDatum(kalender, status.Periode, false);
        r.Bedrag = Currency();
        r.DebetCredit = dagboek.Soort == 4 ? QStringLiteral("C") : QStringLiteral("D");
    }
    // Set after the branch, because only then is the prefilled date known.
    status.OudeWaarden.Referentiedatum = r.Referentiedatum;
    return r;
}

void VorigeRegelOnthouden(JournaalInvoerStatus &status, const JournaalRegel &regel)
{
    status.VorigeRegel = regel;
}

void RegelNormaliseren(JournaalRegel &regel)
{
    // Each of the eight amounts, national and foreign, is truncated rather than rounded to whole
    // cents.
    for (Currency *b : {&regel.Bedrag, &regel.BTWBedrag, &regel.Afboeking, &regel.BTWBedragTegenrekening,
                        &regel.VreemdeValutaBedragN, &regel.VreemdeValutaBTWBedragN, &regel.VreemdeValutaAfboekingN,
                        &regel.VreemdeValutaBTWBedragTegenN})
        *b = b->truncatedToCents();
}

QDate ReferentiedatumAanvullen(const QString &tekst, const QDate &vorigeDatum)
{
    // Unreadable text keeps the previous date.
    return ReferentiedatumUitTekst(tekst, vorigeDatum).value_or(vorigeDatum);
}

std::optional<QDate> ReferentiedatumUitTekst(const QString &tekst, const QDate &vorigeDatum)
{
    QString t = TrimSpatiesRechts(tekst);
    // Text of 8 characters or more is taken as a full date. A trailing separator is dropped so
    // that "7-" behaves like "7".
    if (t.size() < 8) {
        if (!t.isEmpty() && isDatumScheiding(t.back()))
            t.chop(1);
        // What the typed text lacks is taken from the previous date: after the day its
        // month and year, after day and month its year.
        const QString vorige = DatumNaarTekst(vorigeDatum);
        // The number of separators typed selects where to continue in the previous date's text:
        // none typed appends from its first separator on (month and year), and one typed appends
        // from its second (year only). If the previous text has too few separators, nothing is
        // appended.
        int scheidingen = 0;
        for (QChar c : std::as_const(t))
            scheidingen += isDatumScheiding(c) ? 1 : 0;
        int gezien = 0;
        for (qsizetype i = 0; i < vorige.size(); ++i) {
            if (isDatumScheiding(vorige[i]) && gezien++ == scheidingen) {
                t += vorige.mid(i);
                break;
            }
        }
    }
    return TekstNaarDatum(t);
}

std::optional<QVariant> JournaalVeldUitTekst(const QString &veld, const QString &tekst, const QDate &vorigeDatum)
{
    const KolomDef *k = journaalDef().kolom(veld);
    // An unknown field yields an engaged optional holding a null QVariant, not nullopt.
    if (!k)
        return QVariant();
    if (k->naam == u"Referentiedatum") {
        const QDate d = ReferentiedatumAanvullen(tekst, vorigeDatum);
        // A date that cannot be formed becomes a null value, not a rejection.
        return d.isValid() ? QVariant(DatumNaarOpslag(d)) : QVariant();
    }
    if (k->isTekst())
        return k->lengte > 0 ? QVariant(tekst.left(k->lengte)) : QVariant(tekst);
    KolomDef kolom = *k;
    // Only this conversion uses a copy of the column with a maximum of 99999999; the shared schema
    // is unchanged.
    if (kolom.naam == u"Referentienummer")
        kolom.maximum = 99999999;
    return TekstNaarOpslag(kolom, tekst);
}

Regelnamen NamenTonen(const JournaalRegel &regel, JournaalOpzoeken &opzoeken)
{
    Regelnamen n;
    if (regel.SoortBoeking == u"G") {
        if (const auto g = opzoeken.grootboekrekening(regel.GrbDebCre)) {
            n.naam = g->Naam;
            // A cost-centre name is shown only for an account whose Kostensoort is positive.
            if (g->Kostensoort > 0) {
                if (const auto k = opzoeken.kostenplaats(regel.Kostenplaats))
                    n.kostenplaats = k->Naam;
            }
        }
    } else if (const auto soort = RelatiesoortVan(regel.SoortBoeking)) {
        if (const auto r = opzoeken.relatie(*soort, regel.GrbDebCre)) {
            n.naam = r->Naam;
            // Postcode and place are appended only when an address is present.
            if (!r->Adres.isEmpty())
                n.naam += QStringLiteral(", ") + r->Adres + QStringLiteral(", ") + r->Postcode + u' ' + r->Plaats;
        }
    }
    return n;
}

Regelbedragen BedragenTonen(const JournaalRegel &regel)
{
    // A "G" line shows its own VAT; a "D" or "C" line shows the contra account's VAT. The first
    // text is the amount minus that VAT, both formatted 12 wide with 2 decimals.
    const Currency btw = regel.SoortBoeking == u"G" ? regel.BTWBedrag : regel.BTWBedragTegenrekening;
    return {FormatN(12, 2, regel.Bedrag - btw), FormatN(12, 2, btw)};
}
