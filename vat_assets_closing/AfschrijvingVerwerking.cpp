#include "vat_assets_closing/AfschrijvingVerwerking.h"

#include "common/StandFnk.h"
#include "common/Voortgang.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/Fouten.h"
#include "platform/db/Schema.h"
#include "platform/db/Verbinding.h"

#include <QHash>
#include <QSet>
#include <QSqlRecord>

namespace {

// 0,009 in ten-thousandths: what counts as no amount at all.
constexpr int64_t Verwaarloosbaar = 90;

bool telt(Currency bedrag)
{
    return bedrag.abs().raw() > Verwaarloosbaar;
}

struct Groep {
    qint64 afschrijving = 0;
    qint64 kosten = 0;
    qint64 boekwaarde = 0;
};

// The fields of a stored asset the run reads, by their index in the query.
struct Veldindex {
    int rowid, groep, omschrijving, aanschafdatum, aanschafwaarde, methode, restwaarde, reserve, kostenplaats,
        verkoopdatum, verkoopwaarde, afgeschrevenTm, afgeschrevenBedrag, boekwaardeGeboekt, boekwinst, correctie;
    std::array<int, 3> percentage, datum;
    std::array<int, AantalAfschrijvingskolommen + 1> kolom;

    explicit Veldindex(const QSqlRecord &r)
    {
        const auto i = [&r](const QString &veld) {
            const int n = r.indexOf(veld);
            if (n < 0)
                throw EDAOError(QStringLiteral("AfschrijvingItems heeft geen veld %1").arg(veld));
            return n;
        };
        rowid = i(QStringLiteral("rowid"));
        groep = i(QStringLiteral("Afschrijvingsgroep"));
        omschrijving = i(QStringLiteral("Omschrijving"));
        aanschafdatum = i(QStringLiteral("Aanschafdatum"));
        aanschafwaarde = i(QStringLiteral("Aanschafwaarde"));
        methode = i(QStringLiteral("Methode"));
        restwaarde = i(QStringLiteral("Restwaarde"));
        reserve = i(QStringLiteral("Vervangingsreserve"));
        kostenplaats = i(QStringLiteral("Kostenplaats"));
        verkoopdatum = i(QStringLiteral("Verkoopdatum"));
        verkoopwaarde = i(QStringLiteral("Verkoopwaarde"));
        afgeschrevenTm = i(QStringLiteral("AfgeschrevenTm"));
        afgeschrevenBedrag = i(QStringLiteral("AfgeschrevenBedrag"));
        boekwaardeGeboekt = i(QStringLiteral("BoekwaardeGeboekt"));
        boekwinst = i(QStringLiteral("Boekwinst"));
        correctie = i(QStringLiteral("AfschrCorrectie"));
        for (int k = 0; k < 3; ++k) {
            percentage[size_t(k)] = i(QStringLiteral("PercentageBedrag%1").arg(k + 1));
            datum[size_t(k)] = i(QStringLiteral("Datum%1").arg(k + 1));
        }
        kolom[0] = -1;
        for (int c = 1; c <= AantalAfschrijvingskolommen; ++c)
            kolom[size_t(c)] = i(AfschrijvingskolomVeld(c));
    }
};

// An asset as read, and what the run writes back.
struct Item {
    qint64 rowid = 0;
    qint64 groep = 0;
    QString omschrijving;
    qint64 kostenplaats = 0;
    bool boekwinst = false;
    int afgeschrevenTm = 0;
    Currency afgeschrevenBedrag;
    Currency boekwaardeGeboekt;
    Currency correctie;
    Currency resultaatVerkoop;
    Afschrijvingsitem berekening;
};

Item leesItem(const QSqlQuery &q, const Veldindex &x)
{
    const auto bedrag = [&q](int i) { return Currency::fromVariant(q.value(i)); };
    Item it;
    it.rowid = q.value(x.rowid).toLongLong();
    it.groep = q.value(x.groep).toLongLong();
    it.omschrijving = q.value(x.omschrijving).toString();
    it.kostenplaats = q.value(x.kostenplaats).toLongLong();
    it.boekwinst = q.value(x.boekwinst).toInt() != 0;
    it.afgeschrevenTm = q.value(x.afgeschrevenTm).toInt();
    it.afgeschrevenBedrag = bedrag(x.afgeschrevenBedrag);
    it.boekwaardeGeboekt = bedrag(x.boekwaardeGeboekt);
    it.correctie = bedrag(x.correctie);
    Afschrijvingsitem &a = it.berekening;
    a.Aanschafdatum = DatumUitOpslag(q.value(x.aanschafdatum));
    a.Aanschafwaarde = bedrag(x.aanschafwaarde);
    a.Methode = q.value(x.methode).toInt();
    for (size_t k = 0; k < 3; ++k) {
        a.PercentageBedrag[k] = bedrag(x.percentage[k]);
        a.Datum[k] = DatumUitOpslag(q.value(x.datum[k]));
    }
    a.Restwaarde = bedrag(x.restwaarde);
    a.Vervangingsreserve = bedrag(x.reserve);
    a.Verkoopdatum = DatumUitOpslag(q.value(x.verkoopdatum));
    a.Verkoopwaarde = bedrag(x.verkoopwaarde);
    for (int c = 1; c <= AantalAfschrijvingskolommen; ++c)
        a.Kolom[size_t(c)] = bedrag(x.kolom[size_t(c)]);
    return it;
}

// T follows P: a history year only to a later one or to the current year, a current
// period only forward; T never goes from 0 to a history year.
int afgeschrevenTot(int t, int p)
{
    if (t > 20 && p < t)
        return p;
    if (t < 20 && t < p && p < 20)
        return p;
    return t;
}

// What a run knows while it goes through the assets, and what it gathers.
struct Run {
    AfschrijvingInstellingen inst;
    int kolomP = 0;
    qint64 standaardKostenplaats = 0;
    QHash<qint64, int> kostensoort; // ledger account -> Kostensoort
    Boekingsregels *regels = nullptr;
    QSet<qint64> groepZonderRekening;

    // An account that does not exist takes no amount; one with a cost type takes the
    // asset's cost centre, or the first cost centre when the asset has none.
    void boek(qint64 rekening, Currency bedrag, const Item &it, const QString &omschrijving)
    {
        const auto soort = kostensoort.constFind(rekening);
        if (soort == kostensoort.constEnd())
            return;
        const qint64 kp = *soort == 0 ? 0 : it.kostenplaats != 0 ? it.kostenplaats : standaardKostenplaats;
        regels->boek(rekening, bedrag, kp, omschrijving);
    }

    // A sale line: the amount off the group's account (the assets' cost) onto `tegen`.
    void boekVerkoop(Currency bedrag, qint64 tegen, const Item &it, const QString &omschrijving)
    {
        if (!kostensoort.contains(it.groep))
            groepZonderRekening.insert(it.groep);
        boek(it.groep, -bedrag, it, omschrijving);
        boek(tegen, bedrag, it, omschrijving);
    }
};

// One asset: computed again, the difference of P (of every column up to P when
// earlier periods are corrected) booked and added to P's column, the sale booked in
// the period of the sale. What is to be written back stays in `it`.
void AfschrijvingItemVerwerken(Item &it, const Groep &groep, Run &run)
{
    Afschrijvingsitem &a = it.berekening;
    const BerekendeAfschrijving b = AfschrijvingBerekenen(a, run.inst);
    const size_t c = size_t(run.kolomP);
    Currency m;
    if (run.inst.voorgaandeCorrigeren) {
        for (size_t k = 1; k <= c; ++k)
            m += b.Kolom[k] - a.Kolom[k];
    } else {
        m = b.Kolom[c] - a.Kolom[c];
    }
    if (telt(m)) {
        run.boek(groep.afschrijving, -m, it, QString());
        run.boek(groep.kosten, m, it, QString());
        it.afgeschrevenTm = afgeschrevenTot(it.afgeschrevenTm, run.inst.periode);
    }
    a.Kolom[c] += m;
    it.afgeschrevenBedrag += m;
    it.resultaatVerkoop = b.ResultaatVerkoop;

    const bool verkoopBoeken = run.inst.voorgaandeCorrigeren || b.PeriodeVerkoop == run.inst.periode;
    if (it.boekwinst) {
        const Currency d = it.boekwaardeGeboekt - b.ResultaatVerkoop;
        if (telt(d) && verkoopBoeken) {
            run.boekVerkoop(d, groep.boekwaarde, it, QStringLiteral("Boekwinst ") + it.omschrijving);
            it.boekwaardeGeboekt = b.ResultaatVerkoop;
        }
    }
    if (a.Verkoopdatum.isValid()) {
        const Currency v = it.afgeschrevenBedrag - it.correctie;
        if (telt(v) && verkoopBoeken) {
            run.boekVerkoop(v, groep.afschrijving, it, QStringLiteral("Verkocht ") + it.omschrijving);
            it.correctie = it.afgeschrevenBedrag;
        }
    }
}

void cursorsVernieuwen()
{
    if (!DataModulesBestaan())
        return;
    for (Tabel *t : {&StandJet().TableAAfsA, &StandJet().TableAJrn}) {
        if (t->isOpen() && !t->isBewerkend())
            t->ververs();
    }
}

} // namespace

int AfschrijvingVerwerking::PeriodeNormaliseren(const QString &tekst, int maximumperiode)
{
    const int p = VeiligStrToInt(tekst);
    if (p < 0 || (p > maximumperiode && p < 61) || p > 66)
        return 0;
    return p;
}

AfschrijvingVerwerking::Uitkomst AfschrijvingVerwerking::verwerk(int dagboek, int periode, const Groepbereik &groepen,
                                                                 bool voorgaandeCorrigeren, Voortgang *voortgang)
{
    m_regels.wis();
    m_items = 0;
    m_geschreven = 0;
    if (voorgaandeCorrigeren && !VraagJaNee(QStringLiteral("Weet u zeker dat u voorgaande periode wilt corrigeren ?")))
        return Uitkomst::Gestopt;

    QString weigering;
    try {
        const int aantal = Boekhouding()
                               .waarde(QStringLiteral("SELECT count(*) FROM AfschrijvingItems "
                                                      "WHERE Afschrijvingsgroep >= ? AND Afschrijvingsgroep <= ?"),
                                       {groepen.van, groepen.tm})
                               .toInt();
        if (aantal == 0) {
            MeldingEnLogboek(QStringLiteral("Er zijn geen mutaties aanwezig !!"));
            return Uitkomst::GeenMutaties;
        }
        if (dagboek == 0 || periode == 0)
            return Uitkomst::Ongeldig;
        if (!DagboekTegenrekening(dagboek)) {
            MeldingEnLogboek(QStringLiteral("Dagboek niet aanwezig; "));
            return Uitkomst::Geweigerd;
        }

        Run run;
        run.regels = &m_regels;
        run.inst.kalender = LeesPeriodeKalender();
        run.inst.periode = periode;
        run.inst.voorgaandeCorrigeren = voorgaandeCorrigeren;
        run.kolomP = AfschrijvingskolomVanPeriode(periode);
        const QDate boekingsdatum = PeriodeDatum(run.inst.kalender, periode, true);

        if (voortgang) {
            voortgang->positie(0, aantal);
            voortgang->status(QStringLiteral("Verwerken afschrijvingitems"));
        }

        Transactie transactie(Boekhouding());
        run.inst.afronding = Currency::fromVariant(
            Boekhouding().waarde(QStringLiteral("SELECT Afronding FROM AfschrijvingControle ORDER BY rowid LIMIT 1")));
        run.standaardKostenplaats = Boekhouding().waarde(QStringLiteral("SELECT min(Nummer) FROM Kostenplaatsen")).toLongLong();
        {
            QSqlQuery q = Doorlopen(QStringLiteral("SELECT Nummer, COALESCE(Kostensoort, 0) FROM Grootboekrekeningen"));
            while (q.next())
                run.kostensoort.insert(q.value(0).toLongLong(), q.value(1).toInt());
        }
        QHash<qint64, Groep> groepenTabel;
        {
            QSqlQuery q = Doorlopen(QStringLiteral("SELECT Afschrijvingsgroep, GrootboekAfschrijving, GrootboekKosten, "
                                                   "GrootboekBoekwaarde FROM AfschrijvingGroepen"));
            while (q.next())
                groepenTabel.insert(q.value(0).toLongLong(),
                                    {q.value(1).toLongLong(), q.value(2).toLongLong(), q.value(3).toLongLong()});
        }

        QStringList kolomVelden;
        for (int c = 1; c <= AantalAfschrijvingskolommen; ++c)
            kolomVelden << u'"' + AfschrijvingskolomVeld(c) + QStringLiteral("\" = ?");
        QSqlQuery bijwerken = Boekhouding().bereid(
            QStringLiteral("UPDATE AfschrijvingItems SET %1, VervangingsreserveBoekwaarde = ?, AfgeschrevenTm = ?, "
                           "AfgeschrevenBedrag = ?, BoekwaardeGeboekt = ?, AfschrCorrectie = ? WHERE rowid = ?")
                .arg(kolomVelden.join(u',')));

        QSqlQuery items = Doorlopen(QStringLiteral("SELECT rowid, * FROM AfschrijvingItems "
                                                   "WHERE Afschrijvingsgroep >= ? AND Afschrijvingsgroep <= ? "
                                                   "ORDER BY Afschrijvingsgroep, Aanschafdatum, rowid"),
                                    {groepen.van, groepen.tm});
        std::optional<Veldindex> index;
        int stap = 0;
        while (items.next()) {
            if (voortgang)
                voortgang->positie(++stap, aantal);
            if (!index)
                index.emplace(items.record());
            Item it = leesItem(items, *index);
            const auto groep = groepenTabel.constFind(it.groep);
            if (groep == groepenTabel.constEnd())
                continue; // an asset of no group is left as it is
            ++m_items;
            AfschrijvingItemVerwerken(it, *groep, run);

            int n = 0;
            for (int c = 1; c <= AantalAfschrijvingskolommen; ++c)
                bijwerken.bindValue(n++, it.berekening.Kolom[size_t(c)].toVariant());
            bijwerken.bindValue(n++, it.resultaatVerkoop.toVariant());
            bijwerken.bindValue(n++, it.afgeschrevenTm);
            bijwerken.bindValue(n++, it.afgeschrevenBedrag.toVariant());
            bijwerken.bindValue(n++, it.boekwaardeGeboekt.toVariant());
            bijwerken.bindValue(n++, it.correctie.toVariant());
            bijwerken.bindValue(n++, it.rowid);
            Uitvoeren(bijwerken);
        }

        if (!run.groepZonderRekening.isEmpty()) {
            // A sale whose group number is no ledger account cannot be booked: nothing is kept.
            QList<qint64> lijst = run.groepZonderRekening.values();
            std::sort(lijst.begin(), lijst.end());
            for (qint64 g : std::as_const(lijst))
                weigering += QStringLiteral("Afschrijvingsgroep %1 is geen grootboekrekening; ").arg(g);
            transactie.rollback();
        } else {
            if (voortgang)
                voortgang->status(QStringLiteral("Verwerken grootboek"));
            m_geschreven = m_regels.schrijf(dagboek, periode, boekingsdatum, voortgang);
            transactie.commit();
        }
    } catch (const std::exception &fout) {
        m_items = 0;
        m_geschreven = 0;
        RunAfgebroken(QStringLiteral("Afschrijvingen verwerken"), fout, voortgang);
        cursorsVernieuwen();
        return Uitkomst::Afgebroken;
    }
    cursorsVernieuwen();
    if (!weigering.isEmpty()) {
        m_items = 0;
        MeldingEnLogboek(weigering);
        if (voortgang)
            voortgang->status(QStringLiteral("Verwerking afgebroken"));
        return Uitkomst::Geweigerd;
    }
    if (voortgang)
        voortgang->status(QStringLiteral("Verwerking gereed"));
    return Uitkomst::Verwerkt;
}
