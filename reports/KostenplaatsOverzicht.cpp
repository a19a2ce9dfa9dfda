/*
 * Builds the cost-centre prints, a totals list and a mutation list, from balances read by
 * KostenplaatsSaldi. For totals, KostenplaatsTotalenNaarOverzicht writes the balances into
 * Overzicht scratch rows, and KostenplaatsTotalenRapport's layout reads them back through
 * SqlBron::overzicht. For mutations, KostenplaatsMutatieRijen queries each centre's mutations and
 * turns them into an in-memory row source for the grouped KostenplaatsMutatieRapport.
 * KostenplaatsPrint::start runs this under an OverzichtReservering: when reserving fails it prints
 * nothing, and it releases the reservation after printing.
 */
#include "reports/KostenplaatsOverzicht.h"

#include "common/LijstVoet.h"
#include "data/OverzichtReservering.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/Schema.h"
#include "platform/db/Verbinding.h"
#include "reports/GrootboekOverzichtRegel.h"

#include <QSqlQuery>
#include <functional>

std::vector<KostenplaatsSaldo> KostenplaatsSaldi(NummerBereik bereik, PeriodeBereik perioden, bool alleenMetSaldo)
{
    // The amount columns come from Periodebedragen::kolommen, so uitRij(q, 2) reads them from
    // index 2 onwards. A NULL Vervallen counts as active.
    QSqlQuery q = Doorlopen(QStringLiteral("SELECT Nummer, Naam, %1 FROM Kostenplaatsen WHERE COALESCE(Vervallen, 0) = 0 "
                                           "AND Nummer >= ? AND Nummer <= ? ORDER BY Nummer")
                                .arg(Periodebedragen::kolommen().join(u',')),
                            {bereik.van, bereik.tm});
    std::vector<KostenplaatsSaldo> saldi;
    while (q.next()) {
        const Periodebedragen bedragen = Periodebedragen::uitRij(q, 2);
        const Currency saldo = SaldoPeriode(bedragen, perioden.van, perioden.tm);
        // A zero balance is skipped under the filter unless van is 0 and the opening balance is
        // nonzero. A centre kept that way has Debet 0 and shows no amounts.
        if (saldo.isZero() && alleenMetSaldo && !(perioden.van == 0 && !bedragen.Beginbalans.isZero()))
            continue;
        KostenplaatsSaldo s;
        s.Nummer = q.value(0).toLongLong();
        s.Naam = q.value(1).toString();
        s.Saldo = saldo;
        // Zero lands in Debet as 0. A negative balance is stored positive in Credit: -250,00
        // becomes Credit 250,00.
        if (saldo >= Currency())
            s.Debet = saldo;
        else
            s.Credit = -saldo;
        saldi.push_back(std::move(s));
    }
    return saldi;
}

void KostenplaatsTotalenNaarOverzicht(const std::vector<KostenplaatsSaldo> &saldi, OverzichtRegels &regels)
{
    for (const KostenplaatsSaldo &s : saldi) {
        // regel adds a row holding columns 1 and 2 and returns its index. Columns 3 and 4 are set
        // only when nonzero, so zero amounts print blank.
        const int n = regels.regel({{1, QString::number(s.Nummer)}, {2, s.Naam}});
        if (!s.Debet.isZero())
            regels.zet(n, 3, OverzichtBedrag(s.Debet));
        if (!s.Credit.isZero())
            regels.zet(n, 4, OverzichtBedrag(s.Credit));
    }
}

Rapport KostenplaatsTotalenRapport(const GrootboekRapportKop &kop, const QString &periodeTekst, NummerBereik bereik)
{
    Rapport r;
    GrootboekPaginaKop(r, QStringLiteral("Kostenplaatsen"),
                       {{QStringLiteral("Administratie:"), kop.administratie},
                        {QStringLiteral("Periode:"), periodeTekst},
                        {QStringLiteral("Valutasoort:"), kop.valutasoort},
                        {QStringLiteral("Kostenplaats:"), BereikTekst(bereik)}});
    const Formaat cel = Formaat::eigen([](const QVariant &v) { return v.toString().trimmed(); });
    Band &kolomkop = r.kolomKop(6);
    kolomkop.label(0, 0, 80, 4.5, QStringLiteral("Kostenplaats")).vet();
    kolomkop.label(100, 0, 30, 4.5, QStringLiteral("Debet")).vet().rechts();
    kolomkop.label(135, 0, 30, 4.5, QStringLiteral("Credit")).vet().rechts();
    kolomkop.lijn(0, 5, 180, 5);
    Band &detail = r.detail(4.2);
    detail.veld(0, 0, 15, 4.2, QStringLiteral("Kolom01"), cel).rechts();
    detail.veld(17, 0, 80, 4.2, QStringLiteral("Kolom02"), cel);
    detail.veld(100, 0, 30, 4.2, QStringLiteral("Kolom03"), cel).rechts();
    detail.veld(135, 0, 30, 4.2, QStringLiteral("Kolom04"), cel).rechts();
    return r;
}

std::vector<KostenplaatsMutatie> KostenplaatsMutaties(qint64 kostenplaats, PeriodeBereik perioden,
                                                      KostenplaatsMutatieVolgorde volgorde)
{
    // The Kostensoort order keeps the rows of one cost type together, which the Kostensoort group
    // of the mutation report relies on. rowid last fixes the order among otherwise equal rows.
    const QString orde = volgorde == KostenplaatsMutatieVolgorde::Kostensoort
        ? QStringLiteral("Grootboekrekeningen.Kostensoort, Grootboekmutatie.Grootboekrekening, Grootboekmutatie.Periode, "
                         "Grootboekmutatie.Referentiedatum, Grootboekmutatie.rowid")
        : QStringLiteral("Grootboekmutatie.Periode, Grootboekmutatie.Grootboekrekening, Grootboekmutatie.Referentiedatum, "
                         "Grootboekmutatie.rowid");
    QSqlQuery q = Doorlopen(
        QStringLiteral("SELECT Grootboekmutatie.Referentiedatum, Grootboekmutatie.Dagboek, Grootboekmutatie.Grootboekrekening, "
                       "Grootboekmutatie.GrootboekTegen, Grootboekmutatie.Periode, Grootboekmutatie.Omschrijving, "
                       "Grootboekmutatie.Referentienummer, Grootboekmutatie.Bedrag, Grootboekmutatie.DebetCredit, "
                       "Grootboekrekeningen.Kostensoort, Kostensoorten.Naam "
                       "FROM Grootboekmutatie "
                       "LEFT JOIN Grootboekrekeningen ON Grootboekmutatie.Grootboekrekening = Grootboekrekeningen.Nummer "
                       "LEFT JOIN Kostensoorten ON Kostensoorten.Nummer = Grootboekrekeningen.Kostensoort "
                       "WHERE Grootboekmutatie.Kostenplaats = ? AND Grootboekmutatie.Periode >= ? "
                       "AND Grootboekmutatie.Periode <= ? ORDER BY %1")
            .arg(orde),
        {kostenplaats, perioden.van, perioden.tm});
    std::vector<KostenplaatsMutatie> mutaties;
    while (q.next()) {
        KostenplaatsMutatie m;
        m.Referentiedatum = DatumUitOpslag(q.value(0));
        m.Dagboek = q.value(1).toInt();
        m.Grootboekrekening = q.value(2).toLongLong();
        m.GrootboekTegen = q.value(3).toLongLong();
        m.Periode = q.value(4).toInt();
        m.Omschrijving = q.value(5).toString();
        m.Referentienummer = q.value(6).toLongLong();
        const Currency bedrag = Currency::fromVariant(q.value(7));
        // "D" keeps the stored amount as debit. Any other value becomes a positive credit, so both
        // -75,00 and 75,00 give Credit 75,00.
        if (q.value(8).toString() == u"D")
            m.Debet = bedrag;
        else
            m.Credit = bedrag.abs();
        m.Kostensoort = q.value(9).toInt();
        m.KostensoortNaam = q.value(10).toString();
        mutaties.push_back(std::move(m));
    }
    return mutaties;
}

namespace {

const QStringList &mutatieVelden()
{
    // The order must match the rows built in KostenplaatsMutatieRijen: 13 row values, then Saldo,
    // TotaalDebet and TotaalCredit, then Mutatie, 17 fields in all.
    static const QStringList velden{
        QStringLiteral("Kostenplaats"),   QStringLiteral("KostenplaatsNaam"), QStringLiteral("Kostensoort"),
        QStringLiteral("KostensoortNaam"), QStringLiteral("Referentiedatum"), QStringLiteral("Dagboek"),
        QStringLiteral("Grootboekrekening"), QStringLiteral("GrootboekTegen"), QStringLiteral("Periode"),
        QStringLiteral("Omschrijving"),   QStringLiteral("Referentienummer"), QStringLiteral("calcDebet"),
        QStringLiteral("calcCredit"),     QStringLiteral("Saldo"),            QStringLiteral("TotaalDebet"),
        QStringLiteral("TotaalCredit"),   QStringLiteral("Mutatie")};
    return velden;
}

} // namespace

RijenBron KostenplaatsMutatieRijen(const std::vector<KostenplaatsSaldo> &saldi, PeriodeBereik perioden)
{
    RijenBron bron(mutatieVelden());
    const auto bedrag = [](Currency c) { return QVariant::fromValue(c); };
    for (const KostenplaatsSaldo &s : saldi) {
        // This runs one query per listed cost centre.
        const std::vector<KostenplaatsMutatie> mutaties =
            KostenplaatsMutaties(s.Nummer, perioden, KostenplaatsMutatieVolgorde::Kostensoort);
        // The totals cover all of the centre's mutations and are repeated on each of its rows, so
        // the centre footer can read them from whichever row is current.
        Currency debet;
        Currency credit;
        for (const KostenplaatsMutatie &m : mutaties) {
            debet += m.Debet;
            credit += m.Credit;
        }
        // Saldo comes from the period amounts via KostenplaatsSaldi, while the debit and credit
        // totals are summed from the mutations.
        const QVariantList totalen{bedrag(s.Saldo), bedrag(debet), bedrag(credit)};
        if (mutaties.empty()) {
            // A cost centre without mutations still prints its header and balance.
            QVariantList w{s.Nummer, s.Naam, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                           QVariant(), QVariant(), QVariant(), QVariant(), QVariant()};
            // Mutatie false marks this placeholder row. The Kostensoort header and footer print
            // nothing for it.
            bron.voegToe(w << totalen << false);
            continue;
        }
        for (const KostenplaatsMutatie &m : mutaties) {
            QVariantList w{s.Nummer,
                           s.Naam,
                           m.Kostensoort,
                           m.KostensoortNaam,
                           m.Referentiedatum.isValid() ? QVariant(m.Referentiedatum) : QVariant(),
                           m.Dagboek,
                           m.Grootboekrekening,
                           m.GrootboekTegen,
                           m.Periode,
                           m.Omschrijving,
                           m.Referentienummer,
                           bedrag(m.Debet),
                           bedrag(m.Credit)};
            bron.voegToe(w << totalen << true);
        }
    }
    return bron;
}

Rapport KostenplaatsMutatieRapport(const GrootboekRapportKop &kop, const QString &periodeTekst, bool mutatieregels)
{
    Rapport r;
    GrootboekPaginaKop(r, QStringLiteral("Kostenplaatsmutatieoverzicht"),
                       {{QStringLiteral("Administratie:"), kop.administratie},
                        {QStringLiteral("Periode:"), periodeTekst},
                        {QStringLiteral("Valutasoort:"), kop.valutasoort}});
    constexpr double h = 4.2;
    const Formaat getal = Formaat::geheel().leegBijNul();
    const Formaat bedrag = Formaat::bedrag().leegBijNul();
    struct Kolom {
        const char *kop;
        const char *veld;
        double x;
        double b;
        bool rechts;
    };
    const std::vector<Kolom> kolommen = {
        {"Datum", "Referentiedatum", 0, 17, false},          {"Db", "Dagboek", 18, 7, true},
        {"Grootb.", "Grootboekrekening", 26, 14, true},      {"Tegenrek", "GrootboekTegen", 41, 15, true},
        {"Per", "Periode", 57, 7, true},                     {"Omschrijving", "Omschrijving", 66, 48, false},
        {"Referentienr", "Referentienummer", 115, 20, true}, {"Debet", "calcDebet", 136, 21, true},
        {"Credit", "calcCredit", 158, 21, true},
    };

    // A section per cost centre, on pages of its own.
    Groep &kp = r.groep(QStringLiteral("Kostenplaats"));
    // Each centre starts on a new page, and its header repeats on the pages that follow.
    kp.nieuwePagina = true;
    kp.herhaalKop = true;
    Band &kpKop = kp.kop(2 * h + 3);
    kpKop.label(0, 0, 22, h, QStringLiteral("Kostenplaats:")).vet();
    kpKop.veld(23, 0, 15, h, QStringLiteral("Kostenplaats"), Formaat::geheel()).vet();
    kpKop.veld(39, 0, 100, h, QStringLiteral("KostenplaatsNaam")).vet();
    for (const Kolom &k : kolommen) {
        Element &e = kpKop.label(k.x, h + 1, k.b, h, QString::fromUtf8(k.kop)).vet();
        if (k.rechts)
            e.rechts();
    }
    kpKop.lijn(0, 2 * h + 2, 180, 2 * h + 2);
    Band &kpVoet = kp.voet(h + 3);
    kpVoet.lijn(115, 0.5, 180, 0.5);
    kpVoet.label(66, 1, 20, h, QStringLiteral("Saldo")).vet();
    // These fields read the totals carried on the current row rather than summing the lines,
    // because every row of a centre carries the same values.
    kpVoet.berekend(87, 1, 27, h, [](const RapportContext &c) {
              return OverzichtBedrag(AlsBedrag(c.waarde(QStringLiteral("Saldo")))).trimmed();
          }).rechts().vet();
    kpVoet.berekend(136, 1, 21, h, [](const RapportContext &c) {
              return OverzichtBedrag(AlsBedrag(c.waarde(QStringLiteral("TotaalDebet")))).trimmed();
          }).rechts().vet();
    kpVoet.berekend(158, 1, 21, h, [](const RapportContext &c) {
              return OverzichtBedrag(AlsBedrag(c.waarde(QStringLiteral("TotaalCredit")))).trimmed();
          }).rechts().vet();

    // Per cost type its lines and totals; mutations on an account without a cost
    // type form one group with an empty cost type.
    Groep &soort = r.groep(QStringLiteral("Kostensoort"));
    Band &soortKop = soort.kop(h + 1);
    // A cost type of 0 prints no number, and trimmed removes the spaces left over. With no name
    // either, only "Kostensoort:" remains.
    soortKop.berekend(0, 0.5, 120, h, [](const RapportContext &c) {
        if (!c.waarde(QStringLiteral("Mutatie")).toBool())
            return QString();
        const qint64 nummer = c.waarde(QStringLiteral("Kostensoort")).toLongLong();
        return QStringLiteral("Kostensoort: %1 %2")
            .arg(nummer == 0 ? QString() : QString::number(nummer), c.waarde(QStringLiteral("KostensoortNaam")).toString())
            .trimmed();
    });
    Band &soortVoet = soort.voet(h + 2);
    soortVoet.berekend(66, 0.5, 48, h, [](const RapportContext &c) {
        return c.waarde(QStringLiteral("Mutatie")).toBool() ? QStringLiteral("Totaal kostensoort:") : QString();
    });
    // The sums are hidden and named so that the visible fields below can reuse them through
    // somTekst, which blanks them for placeholder rows.
    soortVoet.som(136, 0.5, 21, h, QStringLiteral("calcDebet")).verborgen().benoem(QStringLiteral("soortDebet"));
    soortVoet.som(158, 0.5, 21, h, QStringLiteral("calcCredit")).verborgen().benoem(QStringLiteral("soortCredit"));
    // The sums, and debit minus credit, of a cost centre that has mutations.
    const auto somTekst = [](std::function<Currency(const RapportContext &)> waarde) {
        return [waarde](const RapportContext &c) {
            if (!c.waarde(QStringLiteral("Mutatie")).toBool())
                return QString();
            return Formaat::bedrag().toepassen(QVariant::fromValue(waarde(c)));
        };
    };
    soortVoet.berekend(136, 0.5, 21, h, somTekst([](const RapportContext &c) { return c.som(QStringLiteral("soortDebet")); }))
        .rechts();
    soortVoet.berekend(158, 0.5, 21, h, somTekst([](const RapportContext &c) { return c.som(QStringLiteral("soortCredit")); }))
        .rechts();
    // This shows debit minus credit in the Referentienr column: 500,00 debit and 120,00 credit
    // show 380,00.
    soortVoet.berekend(115, 0.5, 20, h, somTekst([](const RapportContext &c) {
                           return c.som(QStringLiteral("soortDebet")) - c.som(QStringLiteral("soortCredit"));
                       }))
        .rechts();

    Band &detail = r.detail(h);
    // With the lines hidden, only the group headers and footers print.
    detail.zichtbaar = mutatieregels;
    for (const Kolom &k : kolommen) {
        const QString veld = QString::fromLatin1(k.veld);
        Formaat f = Formaat::standaard();
        // Referentiedatum gets a date format and the calc fields get amounts. The other
        // right-aligned fields get integers, with the empty-at-zero variants for both amounts and
        // integers.
        if (veld == u"Referentiedatum")
            f = Formaat::datum();
        else if (veld.startsWith(u"calc"))
            f = bedrag;
        else if (k.rechts)
            f = getal;
        Element &e = detail.veld(k.x, 0, k.b, h, veld, f);
        if (k.rechts)
            e.rechts();
    }
    return r;
}

bool KostenplaatsPrint::start(const Parameters &p, const Afdrukken &afdrukken, const std::function<void()> &knopInschakelen)
{
    OverzichtReservering reservering(knopInschakelen);
    // A failed reservation returns false without reading or printing anything.
    if (!reservering.reserveren())
        return false;
    const GrootboekRapportKop kop = GrootboekRapportKop::lees();
    const QString periodeTekst = PeriodeTekstPrint(LeesPeriodeKalender(), p.perioden);
    const std::vector<KostenplaatsSaldo> saldi = KostenplaatsSaldi(p.kostenplaatsen, p.perioden, p.alleenMetMutaties);
    PaginaModel model;
    RapportInstellingen instellingen;
    if (p.soort == Soort::Totalen) {
        OverzichtRegels regels;
        KostenplaatsTotalenNaarOverzicht(saldi, regels);
        // The scratch rows must be written before opmaak reads them through SqlBron::overzicht.
        regels.schrijven();
        Rapport r = KostenplaatsTotalenRapport(kop, periodeTekst, p.kostenplaatsen);
        r.afdrukMoment = afdrukMoment;
        SqlBron bron = SqlBron::overzicht(Boekhouding().db());
        model = r.opmaak(bron);
        instellingen = r.instellingen;
    } else {
        // Soort::Mutaties shows the lines. Any other soort besides Totalen uses the same layout
        // with the lines hidden.
        Rapport r = KostenplaatsMutatieRapport(kop, periodeTekst, p.soort == Soort::Mutaties);
        r.afdrukMoment = afdrukMoment;
        RijenBron bron = KostenplaatsMutatieRijen(saldi, p.perioden);
        model = r.opmaak(bron);
        instellingen = r.instellingen;
    }
    afdrukken(model, instellingen);
    // The reservation is released only after afdrukken has handled the model.
    reservering.vrijgeven();
    return true;
}
