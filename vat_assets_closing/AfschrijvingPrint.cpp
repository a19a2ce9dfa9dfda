/*
 * Reads the fixed assets of a group range and a cost-centre range, then builds one of four prints
 * from them. For the statement and the investment list, leesActiva loads the selected rows into
 * Activum values, Groepering says where a group or cost centre ends and what it is called, and the
 * fill functions write ordered rows of text into Overzicht columns 1..10. The MaakRapport
 * functions then lay out bands whose detail fields Kolom01.. read those rows back. The asset
 * listing skips Overzicht and lays its report directly over the AfschrijvingItems records. print
 * ties it together: it reserves Overzicht, writes the rows before the layout reads them, and frees
 * the reservation before handing the pages on.
 */
#include "vat_assets_closing/AfschrijvingPrint.h"

#include "common/LijstVoet.h"
#include "common/StandFnk.h"
#include "common/StandFormaat.h"
#include "data/BoekhoudingSchema.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/NlFormaat.h"
#include "platform/db/Schema.h"
#include "platform/db/Verbinding.h"
#include "platform/report/Databron.h"
#include "vat_assets_closing/AfschrijvingBerekening.h"
#include "vat_assets_closing/AfschrijvingItemRegels.h"

#include <QHash>
#include <QSqlRecord>

namespace {

// Every amount in the Overzicht rows goes through this one format call, so all amount columns of a
// list are formatted alike.
QString bedrag(Currency b)
{
    return FormatN(12, 2, b);
}

// One AfschrijvingItems row, holding only what the statement and the investment list read.
struct Activum {
    qint64 groep = 0;
    qint64 kostenplaats = 0;
    QString omschrijving;
    QDate aanschafdatum;
    Currency aanschafwaarde;
    Currency reserve;
    Currency restwaarde;
    int methode = 0;
    std::array<Currency, 3> percentage{};
    QDate datum2;
    QDate datum3;
    QDate verkoopdatum;
    Currency verkoopwaarde;
    Currency resultaat; // VervangingsreserveBoekwaarde
    bool boekwinst = false;
    bool investeringsaftrek = false;
    // Indexed by column number 1..AantalAfschrijvingskolommen. Element 0 stays zero, so a column
    // number is used as its own index.
    std::array<Currency, AantalAfschrijvingskolommen + 1> kolom{};
};

// Runs the same selection as the asset listing, so every list sees the same assets in the same
// order. The whole result is read into memory before any row is written.
std::vector<Activum> leesActiva(const AfschrijvingPrintParameters &p)
{
    const AfschrijvingSelectie s = AfschrijvingItemsSelectie(p);
    QSqlQuery q = Doorlopen(s.sql, s.parameters);
    std::vector<Activum> lijst;
    while (q.next()) {
        const QSqlRecord r = q.record();
        const auto bedragVan = [&r](const QString &veld) { return Currency::fromVariant(r.value(veld)); };
        const auto datumVan = [&r](const char *veld) { return DatumUitOpslag(r.value(QLatin1String(veld))); };
        Activum a;
        a.groep = r.value(QStringLiteral("Afschrijvingsgroep")).toLongLong();
        a.kostenplaats = r.value(QStringLiteral("Kostenplaats")).toLongLong();
        a.omschrijving = r.value(QStringLiteral("Omschrijving")).toString();
        a.aanschafdatum = datumVan("Aanschafdatum");
        a.aanschafwaarde = bedragVan(QStringLiteral("Aanschafwaarde"));
        a.reserve = bedragVan(QStringLiteral("Vervangingsreserve"));
        a.restwaarde = bedragVan(QStringLiteral("Restwaarde"));
        a.methode = r.value(QStringLiteral("Methode")).toInt();
        // PercentageBedrag1..3 go into elements 0..2. AfschrijvingsstaatVullen later picks one of
        // them by Datum2 and Datum3.
        for (int i = 0; i < 3; ++i)
            a.percentage[size_t(i)] = bedragVan(QStringLiteral("PercentageBedrag%1").arg(i + 1));
        a.datum2 = datumVan("Datum2");
        a.datum3 = datumVan("Datum3");
        a.verkoopdatum = datumVan("Verkoopdatum");
        a.verkoopwaarde = bedragVan(QStringLiteral("Verkoopwaarde"));
        a.resultaat = bedragVan(QStringLiteral("VervangingsreserveBoekwaarde"));
        // Any non-zero stored value counts as set.
        a.boekwinst = r.value(QStringLiteral("Boekwinst")).toInt() != 0;
        a.investeringsaftrek = r.value(QStringLiteral("Investeringsaftrek")).toInt() != 0;
        for (int c = 1; c <= AantalAfschrijvingskolommen; ++c)
            a.kolom[size_t(c)] = bedragVan(AfschrijvingskolomVeld(c));
        lijst.push_back(std::move(a));
    }
    return lijst;
}

// Maps the first column of each result row to its second. If a key occurs twice, QHash::insert
// keeps the later row's name.
QHash<qint64, QString> namen(const QString &sql)
{
    QHash<qint64, QString> h;
    QSqlQuery q = Doorlopen(sql);
    while (q.next())
        h.insert(q.value(0).toLongLong(), q.value(1).toString());
    return h;
}

// The groups and cost centres the asset lists break on, with their names.
class Groepering {
public:
    // Both name tables are loaded for every list, whichever of the two it breaks on.
    explicit Groepering(bool opKostenplaats)
        : m_opKostenplaats(opKostenplaats),
          m_groepen(namen(QStringLiteral("SELECT Afschrijvingsgroep, Naam FROM AfschrijvingGroepen"))),
          m_kostenplaatsen(namen(QStringLiteral("SELECT Nummer, Naam FROM Kostenplaatsen")))
    {
    }

    // The break key. The selection sorts on the same field, so equal keys arrive together, and one
    // comparison with the previous asset's key finds the end of each group.
    qint64 sleutel(const Activum &a) const { return m_opKostenplaats ? a.kostenplaats : a.groep; }
    // The second column: the cost centre, or the group when the list goes by cost centre.
    QString tweedeKolom(const Activum &a) const { return QString::number(m_opKostenplaats ? a.groep : a.kostenplaats); }
    QString kop(const Activum &a) const
    {
        if (!m_opKostenplaats)
            return QStringLiteral("Groep : %1 %2").arg(a.groep).arg(m_groepen.value(a.groep));
        return QStringLiteral("Kostenplaats : %1 %2").arg(a.kostenplaats).arg(kostenplaatsNaam(a.kostenplaats));
    }
    QString naam(const Activum &a) const
    {
        return m_opKostenplaats ? kostenplaatsNaam(a.kostenplaats) : m_groepen.value(a.groep);
    }

private:
    // Cost centre 0 is printed as "Onbekend". An asset with a NULL cost centre also reads as 0
    // through toLongLong. A number missing from the table gives an empty name.
    QString kostenplaatsNaam(qint64 nummer) const
    {
        return nummer == 0 ? QStringLiteral("Onbekend") : m_kostenplaatsen.value(nummer);
    }

    bool m_opKostenplaats;
    QHash<qint64, QString> m_groepen;
    QHash<qint64, QString> m_kostenplaatsen;
};

// The six figures the statement adds up per group and in total.
struct Staatcijfers {
    // voor is depreciation before period P, in is depreciation in P, and rest is the residual
    // value.
    Currency aanschaf, reserve, voor, in, boekwaarde, rest;

    void plus(const Staatcijfers &o)
    {
        aanschaf += o.aanschaf;
        reserve += o.reserve;
        voor += o.voor;
        in += o.in;
        boekwaarde += o.boekwaarde;
        rest += o.rest;
    }
};

// Puts a blank row, the heading in column 1, and another blank row.
void kopregels(OverzichtRegels &r, const QString &kop)
{
    r.regel();
    r.regel({{1, kop}});
    r.regel();
}

const Formaat &cel()
{
    // Built once and shared by every detail field. It shows the stored text with surrounding
    // blanks trimmed; alignment is left to each element.
    static const Formaat f = Formaat::eigen([](const QVariant &v) { return v.toString().trimmed(); });
    return f;
}

void kopBand(Rapport &r, const QString &titel, const AfschrijvingPrintKop &kop, bool metPeriode)
{
    r.instellingen.titel = titel;
    // Labels start at y 9 and step 5, so four rows end at 28.5 and the Periode row ends at 33.5.
    // That is why the band is 32 high without a period and 37 high with one.
    Band &b = r.paginaKop(metPeriode ? 37 : 32);
    b.label(0, 0, 160, 7, titel).grootte(14).vet();
    QList<std::pair<QString, QString>> regels = {{QStringLiteral("Administratie:"), kop.Administratie},
                                                 {QStringLiteral("Valutasoort:"), kop.Valutasoort},
                                                 {QStringLiteral("Afschrijvingsgroep:"), kop.Groepen},
                                                 {QStringLiteral("Kostenplaats:"), kop.Kostenplaatsen}};
    if (metPeriode)
        regels << std::pair{QStringLiteral("Periode:"), kop.Periode};
    double y = 9;
    for (const auto &[t, w] : regels) {
        b.label(0, y, 32, 4.5, t);
        b.label(33, y, 150, 4.5, w);
        y += 5;
    }
}

struct Kolom {
    QString kop1;
    QString kop2;
    double breedte;
    bool rechts;
};

// Column captions over two lines and the detail of the Overzicht rows.
void kolommenBand(Rapport &r, const std::vector<Kolom> &kolommen)
{
    // Each column gets two bold caption lines, at 0 and 4.5, and one detail field. The k-th Kolom
    // shows Overzicht column k+1, so the order of the vector must match the column numbers the
    // fill function writes. Columns are separated by a gap of 1. For the statement the widths add
    // to 240, plus ten gaps, so x ends at 250 and the rule under the captions spans 0..250.
    Band &kop = r.kolomKop(11);
    Band &detail = r.detail(4.5);
    double x = 0;
    for (size_t k = 0; k < kolommen.size(); ++k) {
        const Kolom &kol = kolommen[k];
        Element &k1 = kop.label(x, 0, kol.breedte, 4.5, kol.kop1).vet();
        Element &k2 = kop.label(x, 4.5, kol.breedte, 4.5, kol.kop2).vet();
        // Zero-padded to two digits: the first column reads "Kolom01" and the tenth "Kolom10".
        Element &d = detail.veld(x, 0, kol.breedte, 4.5, QStringLiteral("Kolom%1").arg(k + 1, 2, 10, QLatin1Char('0')), cel());
        if (kol.rechts) {
            k1.rechts();
            k2.rechts();
            d.rechts();
        }
        x += kol.breedte + 1;
    }
    kop.lijn(0, 10, x, 10);
}

void liggend(Rapport &r)
{
    r.instellingen.orientatie = Orientatie::Liggend;
    r.instellingen.puntgrootte = 8;
}

} // namespace

int AfschrijvingPrintPeriode(const QString &tekst, int maximumperiode)
{
    const int p = VeiligStrToInt(tekst);
    // With Maximumperiode 12, the inputs 0..12 and 61..66 stand as typed. For example "13", "60",
    // "67" and "-1" all give 61.
    if (p < 0 || (p > maximumperiode && p < 61) || p > 66)
        return 61;
    return p;
}

AfschrijvingSelectie AfschrijvingItemsSelectie(const AfschrijvingPrintParameters &p)
{
    AfschrijvingSelectie s;
    // The group range is always bound. The selection returns "rowid, *", and print rewrites
    // exactly this prefix to add GroepNaam. If this text changes, that replace no longer matches.
    s.sql = QStringLiteral("SELECT rowid, * FROM AfschrijvingItems WHERE Afschrijvingsgroep >= ? AND Afschrijvingsgroep <= ? ");
    s.parameters << p.groepVan << p.groepTm;
    // With a positive lower cost centre, rows with a NULL cost centre fail the comparison and drop
    // out. From 0 or below, they are kept. Both branches have two placeholders, so the same four
    // values are bound either way.
    if (p.kostenplaatsVan > 0)
        s.sql += QStringLiteral("AND Kostenplaats >= ? AND Kostenplaats <= ? ");
    else
        s.sql += QStringLiteral("AND (Kostenplaats IS NULL OR (Kostenplaats >= ? AND Kostenplaats <= ?)) ");
    s.parameters << p.kostenplaatsVan << p.kostenplaatsTm;
    // The first sort field matches Groepering::sleutel, so group breaks fall together. rowid last
    // keeps assets with the same purchase date in a fixed order.
    s.sql += p.opKostenplaats ? QStringLiteral("ORDER BY Kostenplaats, Aanschafdatum, rowid")
                              : QStringLiteral("ORDER BY Afschrijvingsgroep, Aanschafdatum, rowid");
    return s;
}

// With mutaties false (Totalen), only one subtotal row per group is written, labelled with the
// group or cost-centre name. With mutaties true, a heading, every asset and a "Subtotaal" row are
// written.
OverzichtRegels AfschrijvingsstaatVullen(const AfschrijvingPrintParameters &p, bool mutaties)
{
    const PeriodeKalender kalender = LeesPeriodeKalender();
    const QDate begin = PeriodeDatum(kalender, p.periode, false);
    const QDate einde = PeriodeDatum(kalender, p.periode, true);
    // Period 0 (the opening balance) stands on year 61, as a period below 20 is p + 7.
    const int kolomP = p.periode < 20 ? p.periode + 7 : 68 - p.periode;
    const Groepering groepering(p.opKostenplaats);

    OverzichtRegels r;
    Staatcijfers sub, totaal;
    QString subNaam;
    // Writes the running group sums, adds them into totaal, and clears them for the next group.
    // Purchase value, reserve, voor, in and book value go in columns 4, 5, 6, 9 and 10; the
    // residual value gets its own row only when it is not zero.
    const auto subtotaal = [&] {
        r.regel();
        r.regel({{1, mutaties ? QStringLiteral("Subtotaal") : subNaam},
                 {4, bedrag(sub.aanschaf)},
                 {5, bedrag(sub.reserve)},
                 {6, bedrag(sub.voor)},
                 {9, bedrag(sub.in)},
                 {10, bedrag(sub.boekwaarde)}});
        if (!sub.rest.isZero())
            r.regel({{1, QStringLiteral("  restwaarde")}, {5, bedrag(sub.rest)}});
        totaal.plus(sub);
        sub = {};
    };

    bool eerste = true;
    qint64 vorigeSleutel = 0;
    for (const Activum &a : leesActiva(p)) {
        // An asset bought after the end of P, or sold before P began, plays no part.
        if (a.aanschafdatum > einde || (a.verkoopdatum.isValid() && a.verkoopdatum < begin))
            continue;
        const bool verkocht = a.verkoopdatum.isValid() && a.verkoopdatum <= einde;
        const qint64 sleutel = groepering.sleutel(a);
        // eerste makes the first asset open a group even when its key equals the starting value 0
        // of vorigeSleutel.
        if (eerste || sleutel != vorigeSleutel) {
            if (!eerste)
                subtotaal();
            subNaam = groepering.naam(a);
            if (mutaties)
                kopregels(r, groepering.kop(a));
        }
        eerste = false;
        vorigeSleutel = sleutel;

        Currency voor;
        for (int c = 1; c < kolomP; ++c)
            voor += a.kolom[size_t(c)];
        // A period whose column lies outside 1..AantalAfschrijvingskolommen contributes nothing in
        // P.
        const Currency in = kolomP >= 1 && kolomP <= AantalAfschrijvingskolommen ? a.kolom[size_t(kolomP)] : Currency();
        // Purchase value minus reserve minus all depreciation up to the end of P. The residual
        // value is not subtracted; it is printed separately.
        const Currency boekwaarde = a.aanschafwaarde - a.reserve - voor - in;
        // The rate moves to the second value once Datum2 is reached by the end of P, and to the
        // third once Datum3 is. Datum3 wins when both are reached. For example, with Datum2
        // 01-07-2024 and P ending 31-03-2024, the first value still applies.
        Currency tarief = a.percentage[0];
        if (a.datum2.isValid() && a.datum2 <= einde)
            tarief = a.percentage[1];
        if (a.datum3.isValid() && a.datum3 <= einde)
            tarief = a.percentage[2];

        if (mutaties) {
            r.regel({{1, a.omschrijving},
                     {2, groepering.tweedeKolom(a)},
                     {3, DatumNaarTekst(a.aanschafdatum)},
                     {4, bedrag(a.aanschafwaarde)},
                     {5, bedrag(a.reserve)},
                     {6, bedrag(voor)},
                     {7, bedrag(tarief)},
                     {8, QString::number(a.methode)},
                     {9, bedrag(in)},
                     {10, bedrag(boekwaarde)}});
            if (!a.restwaarde.isZero())
                r.regel({{1, QStringLiteral("  restwaarde")}, {5, bedrag(a.restwaarde)}});
            // The sale row puts the sale date in column 3, the sale value in column 4 and
            // VervangingsreserveBoekwaarde in column 5.
            if (verkocht)
                r.regel({{1, a.boekwinst ? QStringLiteral("  Verkocht (boekwinst) *") : QStringLiteral("  Verkocht (verv.reserve) *")},
                         {3, DatumNaarTekst(a.verkoopdatum)},
                         {4, bedrag(a.verkoopwaarde)},
                         {5, bedrag(a.resultaat)}});
        }
        if (!verkocht) {
            sub.aanschaf += a.aanschafwaarde;
            sub.reserve += a.reserve;
            sub.boekwaarde += boekwaarde;
            sub.rest += a.restwaarde;
        }
        // Counted for sold assets too: depreciation up to the sale still belongs to the period
        // totals.
        sub.voor += voor;
        sub.in += in;
    }
    // Only when at least one asset was listed; otherwise only the grand total is written.
    if (!eerste)
        subtotaal();

    r.regel();
    r.regel({{1, QStringLiteral("Totaal")},
             {4, bedrag(totaal.aanschaf)},
             {5, bedrag(totaal.reserve)},
             {6, bedrag(totaal.voor)},
             {9, bedrag(totaal.in)},
             {10, bedrag(totaal.boekwaarde)}});
    // The row after the total is always written, and stays blank when there is no residual value.
    if (!totaal.rest.isZero())
        r.regel({{1, QStringLiteral("  restwaarde")}, {5, bedrag(totaal.rest)}});
    else
        r.regel();
    // Only when some reserve was counted: purchase value net of reserve.
    if (!totaal.reserve.isZero())
        r.regel({{1, QStringLiteral("Totaal minus vervangingsreserve")}, {4, bedrag(totaal.aanschaf - totaal.reserve)}});
    return r;
}

OverzichtRegels InvesteringenVullen(const AfschrijvingPrintParameters &p)
{
    const PeriodeKalender kalender = LeesPeriodeKalender();
    // The window starts at history year P itself when P is 61..66, and otherwise at period 1. For
    // example, P 3 covers the start of period 1 to the end of period 3.
    const int s = p.periode >= 61 && p.periode <= 66 ? p.periode : 1;
    const QDate van = PeriodeDatum(kalender, s, false);
    const QDate tm = PeriodeDatum(kalender, p.periode, true);
    // An invalid date is never inside the window, so an unsold asset can only qualify through its
    // purchase.
    const auto binnen = [&](const QDate &d) { return d.isValid() && d >= van && d <= tm; };
    const Groepering groepering(p.opKostenplaats);

    OverzichtRegels r;
    Currency subAanschaf, subVerkoop, totAanschaf, totVerkoop, totAftrek;
    const auto subtotaal = [&] {
        r.regel();
        r.regel({{1, QStringLiteral("Subtotaal")}, {4, bedrag(subAanschaf)}, {7, bedrag(subVerkoop)}});
        totAanschaf += subAanschaf;
        totVerkoop += subVerkoop;
        subAanschaf = subVerkoop = Currency();
    };

    bool eerste = true;
    qint64 vorigeSleutel = 0;
    for (const Activum &a : leesActiva(p)) {
        const bool gekocht = binnen(a.aanschafdatum);
        // An asset is listed when it was bought or sold within the window.
        if (!gekocht && !binnen(a.verkoopdatum))
            continue;
        const bool verkocht = a.verkoopdatum.isValid() && a.verkoopdatum <= tm;
        const qint64 sleutel = groepering.sleutel(a);
        if (eerste || sleutel != vorigeSleutel) {
            if (!eerste)
                subtotaal();
            kopregels(r, groepering.kop(a));
        }
        eerste = false;
        vorigeSleutel = sleutel;

        // regel returns the row's index, so the purchase and sale columns can be filled in
        // afterwards with zet.
        const int regel = r.regel({{1, a.omschrijving}, {2, groepering.tweedeKolom(a)}, {3, DatumNaarTekst(a.aanschafdatum)}});
        // An asset listed only because of a sale in the window is also sold by tm, so it shows
        // just the sale columns. An asset bought in the window shows its purchase, and its sale
        // too when that falls by tm.
        if (gekocht || !verkocht) {
            r.zet(regel, 4, bedrag(a.aanschafwaarde));
            r.zet(regel, 5, a.investeringsaftrek ? QStringLiteral("J") : QStringLiteral("N"));
            subAanschaf += a.aanschafwaarde;
            // Kept as a grand total only; it is not part of the group subtotal.
            if (a.investeringsaftrek)
                totAftrek += a.aanschafwaarde;
        }
        if (verkocht) {
            r.zet(regel, 6, DatumNaarTekst(a.verkoopdatum));
            r.zet(regel, 7, bedrag(a.verkoopwaarde));
            subVerkoop += a.verkoopwaarde;
        }
    }
    if (!eerste)
        subtotaal();
    r.regel();
    r.regel({{1, QStringLiteral("Totaal")}, {4, bedrag(totAanschaf)}, {7, bedrag(totVerkoop)}});
    r.regel();
    r.regel({{1, QStringLiteral("Totaal voor investeringsaftrek")}, {4, bedrag(totAftrek)}});
    return r;
}

// Reads the period bounds through the same PeriodeDatum as the fill functions, so the header dates
// match the figures. For example, P beginning 01-03-2024 gives AfgeschrevenTm "29-02-2024".
AfschrijvingPrintKop LeesAfschrijvingPrintKop(const AfschrijvingPrintParameters &p)
{
    AfschrijvingPrintKop kop;
    kop.Administratie = QString::number(Controlewaarde(QStringLiteral("Administratienummer")).toLongLong()) + u' '
        + Controlewaarde(QStringLiteral("Licentienaam")).toString();
    const QString valuta = Controlewaarde(QStringLiteral("ValutaSoort")).toString();
    kop.Valutasoort = valuta.isEmpty() ? QStringLiteral("NLG") : valuta;
    kop.Groepen = QStringLiteral("%1 t/m %2").arg(p.groepVan).arg(p.groepTm);
    kop.Kostenplaatsen = QStringLiteral("%1 t/m %2").arg(p.kostenplaatsVan).arg(p.kostenplaatsTm);
    const PeriodeKalender k = LeesPeriodeKalender();
    const QDate begin = PeriodeDatum(k, p.periode, false);
    const QDate einde = PeriodeDatum(k, p.periode, true);
    kop.Periode = QStringLiteral("%1 %2 t/m %3").arg(p.periode).arg(DatumNaarTekst(begin), DatumNaarTekst(einde));
    kop.AfgeschrevenTm = DatumNaarTekst(begin.addDays(-1));
    kop.BoekwaardeOp = DatumNaarTekst(einde);
    return kop;
}

void MaakRapportAfschrijvingsstaat(Rapport &r, const AfschrijvingPrintKop &kop, bool opKostenplaats)
{
    liggend(r);
    kopBand(r, QStringLiteral("Afschrijvingsstaat"), kop, true);
    // The ten columns line up with Overzicht columns 1..10 of AfschrijvingsstaatVullen. Column 5
    // carries both the reserve and the residual-value rows, hence its two-line caption. The second
    // caption follows Groepering::tweedeKolom.
    kolommenBand(r, {{QStringLiteral("Omschrijving"), {}, 62, false},
                     opKostenplaats ? Kolom{QStringLiteral("Groep"), {}, 14, true}
                                    : Kolom{QStringLiteral("Kosten"), QStringLiteral("plaats"), 14, true},
                     {QStringLiteral("Datum"), {}, 19, true},
                     {QStringLiteral("Aanschaf-"), QStringLiteral("waarde"), 24, true},
                     {QStringLiteral("Verv.res."), QStringLiteral("restwaarde"), 24, true},
                     {QStringLiteral("Afgeschr. t/m"), kop.AfgeschrevenTm, 24, true},
                     {QStringLiteral("Perc."), QStringLiteral("Bedrag"), 20, true},
                     {QStringLiteral("M"), {}, 5, true},
                     {QStringLiteral("Afschrijving"), {}, 24, true},
                     {QStringLiteral("Boekwaarde"), kop.BoekwaardeOp, 24, true}});
    LiggendeLijstVoet(r);
}

void MaakRapportAfsInvDes(Rapport &r, const AfschrijvingPrintKop &kop, bool opKostenplaats)
{
    liggend(r);
    kopBand(r, QStringLiteral("Investeringen/desinvesteringen"), kop, true);
    // The seven columns line up with the columns InvesteringenVullen writes: widths 214 plus seven
    // gaps, so the rule ends at 221.
    kolommenBand(r, {{QStringLiteral("Omschrijving"), {}, 70, false},
                     {opKostenplaats ? QStringLiteral("Groep") : QStringLiteral("Kostenplaats"), {}, 22, true},
                     {QStringLiteral("Aanschafdatum"), {}, 24, true},
                     {QStringLiteral("Aanschafwaarde"), {}, 28, true},
                     {QStringLiteral("Inv.aftrek"), {}, 18, true},
                     {QStringLiteral("Verkoopdatum"), {}, 24, true},
                     {QStringLiteral("Verkoopwaarde"), {}, 28, true}});
    LiggendeLijstVoet(r);
}

// Portrait, and laid over the asset records themselves, with a group band on the sort field.
// GroepNaam only exists in the rewritten SQL that print passes in.
void MaakRapportAfschrijvingItems(Rapport &r, const AfschrijvingPrintKop &kop, bool opKostenplaats)
{
    kopBand(r, QStringLiteral("Specificatie bedrijfsmiddelen"), kop, false);
    r.instellingen.puntgrootte = 8;
    const PeriodeKalender kalender = LeesPeriodeKalender();
    const Formaat bedragen = Formaat::eigen([](const QVariant &v) { return FormatFloat(u"#,0.00", Currency::fromVariant(v)); });
    const Formaat datums = Formaat::datum(QStringLiteral("dd-MM-yyyy"));
    const Formaat jaNee = Formaat::eigen([](const QVariant &v) { return v.toInt() != 0 ? QStringLiteral("J") : QStringLiteral("N"); });

    Groep &g = r.groep(QLatin1String(opKostenplaats ? "Kostenplaats" : "Afschrijvingsgroep"));
    Band &gk = g.kop(8);
    if (opKostenplaats) {
        gk.label(0, 1, 40, 5, QStringLiteral("Kostenplaats:")).vet();
        gk.veld(41, 1, 30, 5, QStringLiteral("Kostenplaats"), Formaat::geheel()).vet();
    } else {
        gk.label(0, 1, 40, 5, QStringLiteral("Afschrijvingsgroep:")).vet();
        gk.veld(41, 1, 20, 5, QStringLiteral("Afschrijvingsgroep"), Formaat::geheel()).vet();
        gk.veld(62, 1, 118, 5, QStringLiteral("GroepNaam")).vet();
    }

    Band &d = r.detail(0);
    double y = 1;
    const double h = 4.5;
    const auto rij = [&](const QString &label, const QString &veld, const Formaat &f) {
        d.label(0, y, 44, h, label);
        d.veld(45, y, 40, h, veld, f).rechts();
    };
    d.label(0, y, 44, h, QStringLiteral("Omschrijving:"));
    d.veld(45, y, 135, h, QStringLiteral("Omschrijving")).vet();
    y += h;
    d.label(0, y, 44, h, QStringLiteral("Methode:"));
    d.berekend(45, y, 135, h, [](const RapportContext &c) { return AfschrijvingMethodeTekst(c.waarde(QStringLiteral("Methode")).toInt()); });
    y += h;
    d.label(0, y, 44, h, QStringLiteral("Toelichting:"));
    d.veld(45, y, 135, h, QStringLiteral("Toelichting"));
    y += h;
    // The left block holds seven rows from regel0. The right block, with three date/rate rows and
    // two flags, starts again at the same y.
    const double regel0 = y;
    for (const auto &[label, veld, isDatum] :
         std::initializer_list<std::tuple<const char *, const char *, bool>>{{"Aanschafwaarde:", "Aanschafwaarde", false},
                                                                             {"Aanschafdatum:", "Aanschafdatum", true},
                                                                             {"Vervangingsreserve", "Vervangingsreserve", false},
                                                                             {"Restwaarde:", "Restwaarde", false},
                                                                             {"Verkoopwaarde:", "Verkoopwaarde", false},
                                                                             {"Verkoopdatum:", "Verkoopdatum", true},
                                                                             {"Kostenplaats:", "Kostenplaats", false}}) {
        const QString v = QLatin1String(veld);
        rij(QLatin1String(label), v, isDatum ? datums : v == u"Kostenplaats" ? Formaat::geheel() : bedragen);
        y += h;
    }
    y = regel0;
    for (int i = 1; i <= 3; ++i) {
        d.label(90, y, 46, h, QStringLiteral("Datum Percentage/Bedrag %1:").arg(i));
        d.veld(137, y, 20, h, QStringLiteral("Datum%1").arg(i), datums);
        d.veld(158, y, 22, h, QStringLiteral("PercentageBedrag%1").arg(i), bedragen).rechts();
        y += h;
    }
    d.label(90, y, 46, h, QStringLiteral("Investeringaftrek:"));
    d.veld(137, y, 10, h, QStringLiteral("Investeringsaftrek"), jaNee);
    y += h;
    d.label(90, y, 46, h, QStringLiteral("Verwerken als boekwinst:"));
    d.veld(137, y, 10, h, QStringLiteral("Boekwinst"), jaNee);
    // Places "Financieel" just under the taller left block of seven rows, with a gap of 1.
    y = regel0 + 7 * h + 1;
    d.label(0, y, 40, h, QStringLiteral("Financieel")).vet();
    y += h;
    // The period columns in two columns of labels and amounts, as the register shows them.
    const double kolomY = y;
    int zichtbaar = 0;
    for (int c = 1; c <= AantalAfschrijvingskolommen; ++c) {
        const AfschrijvingKolomLabel l = AfschrijvingKolomLabelVan(kalender, c);
        if (!l.zichtbaar)
            continue;
        // The first 11 visible columns go left at x 0, the rest at x 90, each restarting at
        // kolomY. For example, the 13th visible column (index 12) lands at x 90 in row 1.
        const double x = zichtbaar < 11 ? 0 : 90;
        const double ry = kolomY + (zichtbaar % 11) * h;
        // Column 1 shows only its begin label, after a blank.
        const QString tekst = c == 1 ? QStringLiteral(" ") + l.begin : l.begin + u' ' + l.einde;
        d.label(x, ry, 58, h, tekst);
        d.veld(x + 59, ry, 28, h, AfschrijvingskolomVeld(c), bedragen).rechts();
        ++zichtbaar;
    }
    // Room for 11 rows is reserved, whatever the count of visible columns.
    y = kolomY + 11 * h + 1;
    d.label(0, y, 44, h, QStringLiteral("Totaal afgeschreven:"));
    d.veld(59, y, 28, h, QStringLiteral("AfgeschrevenBedrag"), bedragen).rechts();
    y += h;
    d.label(0, y, 44, h, QStringLiteral("Boekwaarde:"));
    // Computed from the record: purchase value minus reserve minus AfgeschrevenBedrag, so this is
    // the value after every column rather than at a chosen period.
    d.berekend(59, y, 28, h, [](const RapportContext &c) {
         return FormatFloat(u"#,0.00", Currency::fromVariant(c.waarde(QStringLiteral("Aanschafwaarde")))
                                           - Currency::fromVariant(c.waarde(QStringLiteral("Vervangingsreserve")))
                                           - Currency::fromVariant(c.waarde(QStringLiteral("AfgeschrevenBedrag"))));
     }).rechts();
    y += h;
    d.label(0, y, 44, h, QStringLiteral("Boekwinst:"));
    d.veld(59, y, 28, h, QStringLiteral("VervangingsreserveBoekwaarde"), bedragen).rechts();
    y += h;
    d.lijn(0, y + 1, 180, y + 1);
    // The detail band ends 3 below the last row, leaving room for the rule at y + 1.
    d.hoogte = y + 3;
    StaandeLijstVoet(r);
}

AfschrijvingPrint::Uitkomst AfschrijvingPrint::print(Soort soort, const AfschrijvingPrintParameters &p,
                                                     const Afdrukken &afdrukken)
{
    OverzichtReservering reservering;
    // Nothing is read or printed without the reservation.
    if (!reservering.reserveren())
        return Uitkomst::NietGereserveerd;
    const AfschrijvingPrintKop kop = LeesAfschrijvingPrintKop(p);
    Rapport rapport;
    rapport.afdrukMoment = afdrukMoment;
    PaginaModel model;
    if (soort == Soort::Specificatie) {
        MaakRapportAfschrijvingItems(rapport, kop, p.opKostenplaats);
        const AfschrijvingSelectie s = AfschrijvingItemsSelectie(p);
        QVariantMap parameters;
        // The bound values become named parameters "0", "1", ... in the same order as the
        // placeholders.
        for (int i = 0; i < s.parameters.size(); ++i)
            parameters.insert(QString::number(i), s.parameters[i]);
        QHash<QString, VeldSoort> soorten;
        const TabelDef *def = BoekhoudingTabel(QStringLiteral("AfschrijvingItems"));
        // The column kinds from the schema tell the source which fields to read as amounts and
        // which as dates; all other columns pass through untyped.
        for (const KolomDef &k : def->kolommen) {
            if (k.soort == Kolomsoort::Bedrag)
                soorten.insert(k.naam, VeldSoort::Bedrag);
            else if (k.soort == Kolomsoort::Datum)
                soorten.insert(k.naam, VeldSoort::Datum);
        }
        QString sql = s.sql;
        sql.replace(QStringLiteral("SELECT rowid, * FROM AfschrijvingItems"),
                    QStringLiteral("SELECT AfschrijvingItems.rowid, AfschrijvingItems.*, "
                                   "(SELECT Naam FROM AfschrijvingGroepen g WHERE g.Afschrijvingsgroep = "
                                   "AfschrijvingItems.Afschrijvingsgroep) AS GroepNaam FROM AfschrijvingItems"));
        SqlBron bron(Boekhouding().db(), sql, parameters, soorten);
        model = rapport.opmaak(bron);
    } else {
        if (soort == Soort::Investeringen) {
            // The rows are written before opmaak reads the Overzicht source, so the layout sees
            // this print's rows.
            InvesteringenVullen(p).schrijven();
            MaakRapportAfsInvDes(rapport, kop, p.opKostenplaats);
        } else {
            AfschrijvingsstaatVullen(p, soort == Soort::Mutaties).schrijven();
            MaakRapportAfschrijvingsstaat(rapport, kop, p.opKostenplaats);
        }
        SqlBron bron = SqlBron::overzicht(Boekhouding().db());
        model = rapport.opmaak(bron);
    }
    // Freed once the pages are laid out, so the afdrukken callback runs without holding the
    // reservation.
    reservering.vrijgeven();
    afdrukken(model, rapport.instellingen);
    return Uitkomst::Geprint;
}
