/*
 * Recomputes the depreciation of every asset in a group range for one period, books the change and
 * writes each asset row back. verwerk checks the question, the asset count, the period and the day
 * book. It then loads, in one transaction, the rounding, the first cost centre, each account's
 * cost type and each group's accounts. Each asset row passes through leesItem and
 * AfschrijvingItemVerwerken, which gathers journal lines in m_regels through a Run and leaves the
 * new values in the Item; one prepared UPDATE then writes the row back. A sale on a group without
 * ledger account rolls all back; otherwise the lines are written and committed.
 */
#include "vat_assets_closing/AfschrijvingVerwerking.h"

#include "common/StandFnk.h"
#include "common/Voortgang.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/DirecteOpdracht.h"
#include "platform/db/Fouten.h"
#include "platform/db/Schema.h"
#include "platform/db/Verbinding.h"

#include <QHash>
#include <QSet>

namespace {

// 0,009 in ten-thousandths: what counts as no amount at all.
constexpr int64_t Verwaarloosbaar = 90;

// An amount counts only when its magnitude exceeds 90 ten-thousandths: 0,0090 and -0,0090 count as
// nothing, 0,0091 counts.
bool telt(Currency bedrag)
{
    return bedrag.abs().raw() > Verwaarloosbaar;
}

// The three ledger accounts of a group as read from AfschrijvingGroepen: accumulated depreciation,
// costs, and the book value account that takes a sale's result.
struct Groep {
    qint64 afschrijving = 0;
    qint64 kosten = 0;
    qint64 boekwaarde = 0;
};

// The fields of a stored asset the run reads, in the order of its SELECT list.
enum Veld {
    VRowid,
    VGroep,
    VOmschrijving,
    VAanschafdatum,
    VAanschafwaarde,
    VMethode,
    VRestwaarde,
    VReserve,
    VKostenplaats,
    VVerkoopdatum,
    VVerkoopwaarde,
    VAfgeschrevenTm,
    VAfgeschrevenBedrag,
    VBoekwaardeGeboekt,
    VBoekwinst,
    VCorrectie,
    VPercentage1,
    // Three percentage columns come first, so the dates start three further on and the period
    // columns three after the dates; itemVelden must build the list in this same order.
    VDatum1 = VPercentage1 + 3,
    VKolom1 = VDatum1 + 3, // then the 21 columns
};

// Builds the SELECT list in exactly the Veld order, so each enum value is the column index
// leesItem reads; the period column names are quoted here as in the UPDATE.
QString itemVelden()
{
    QStringList velden{QStringLiteral("rowid"), QStringLiteral("Afschrijvingsgroep"), QStringLiteral("Omschrijving"),
                       QStringLiteral("Aanschafdatum"), QStringLiteral("Aanschafwaarde"), QStringLiteral("Methode"),
                       QStringLiteral("Restwaarde"), QStringLiteral("Vervangingsreserve"), QStringLiteral("Kostenplaats"),
                       QStringLiteral("Verkoopdatum"), QStringLiteral("Verkoopwaarde"), QStringLiteral("AfgeschrevenTm"),
                       QStringLiteral("AfgeschrevenBedrag"), QStringLiteral("BoekwaardeGeboekt"), QStringLiteral("Boekwinst"),
                       QStringLiteral("AfschrCorrectie")};
    for (int k = 1; k <= 3; ++k)
        velden << QStringLiteral("PercentageBedrag%1").arg(k);
    for (int k = 1; k <= 3; ++k)
        velden << QStringLiteral("Datum%1").arg(k);
    for (int c = 1; c <= AantalAfschrijvingskolommen; ++c)
        velden << u'"' + AfschrijvingskolomVeld(c) + u'"';
    return velden.join(u',');
}

// An asset as read, and what the run writes back.
struct Item {
    qint64 rowid = 0;
    qint64 groep = 0;
    QString omschrijving;
    qint64 kostenplaats = 0;
    bool boekwinst = false;
    int afgeschrevenTm = 0;
    Currency afgeschrevenBedrag;
    // The sale result already booked; a run books only the difference with the newly computed
    // result.
    Currency boekwaardeGeboekt;
    // The accumulated depreciation already moved off at a sale; a later run moves only what has
    // been added since.
    Currency correctie;
    // Set from the computation, not read from the row, and written back to the
    // VervangingsreserveBoekwaarde column.
    Currency resultaatVerkoop;
    Afschrijvingsitem berekening;
};

// Values read as Qt's driver gives them and the program converts them.
Item leesItem(const DirecteOpdracht &q)
{
    Item it;
    it.rowid = q.geheel(VRowid);
    it.groep = q.waarde(VGroep).toLongLong();
    it.omschrijving = q.tekst(VOmschrijving);
    it.kostenplaats = q.waarde(VKostenplaats).toLongLong();
    it.boekwinst = q.waarde(VBoekwinst).toInt() != 0;
    it.afgeschrevenTm = q.waarde(VAfgeschrevenTm).toInt();
    it.afgeschrevenBedrag = q.bedrag(VAfgeschrevenBedrag);
    it.boekwaardeGeboekt = q.bedrag(VBoekwaardeGeboekt);
    it.correctie = q.bedrag(VCorrectie);
    Afschrijvingsitem &a = it.berekening;
    a.Aanschafdatum = q.datum(VAanschafdatum);
    a.Aanschafwaarde = q.bedrag(VAanschafwaarde);
    a.Methode = q.waarde(VMethode).toInt();
    for (int k = 0; k < 3; ++k) {
        a.PercentageBedrag[size_t(k)] = q.bedrag(VPercentage1 + k);
        a.Datum[size_t(k)] = q.datum(VDatum1 + k);
    }
    a.Restwaarde = q.bedrag(VRestwaarde);
    a.Vervangingsreserve = q.bedrag(VReserve);
    a.Verkoopdatum = q.datum(VVerkoopdatum);
    a.Verkoopwaarde = q.bedrag(VVerkoopwaarde);
    // Kolom is indexed from 1, so column c sits at VKolom1 + c - 1 in the row; index 0 is not
    // filled here.
    for (int c = 1; c <= AantalAfschrijvingskolommen; ++c)
        a.Kolom[size_t(c)] = q.bedrag(VKolom1 + c - 1);
    return it;
}

// T follows P: a history year only to a later one or to the current year, a current
// period only forward; T never goes from 0 to a history year.
int afgeschrevenTot(int t, int p)
{
    // A history year T (above 20) moves to any lower P: T 62 with P 61 gives 61, and T 62 with P 5
    // gives 5. A current period moves only forward within the current year: T 3 with P 5 gives 5,
    // while T 5 with P 3 stays 5. T 0 with P 61 meets neither test and stays 0.
    if (t > 20 && p < t)
        return p;
    if (t < 20 && t < p && p < 20)
        return p;
    return t;
}

// What a run knows while it goes through the assets, and what it gathers.
struct Run {
    // The run's settings: calendar, period, correcting flag and rounding, handed to
    // AfschrijvingBerekenen for each asset.
    AfschrijvingInstellingen inst;
    // Index of P's column in the asset's Kolom, from AfschrijvingskolomVanPeriode.
    int kolomP = 0;
    // The lowest cost centre number, used for an account with a cost type when the asset has no
    // cost centre.
    qint64 standaardKostenplaats = 0;
    QHash<qint64, int> kostensoort; // ledger account -> Kostensoort
    // Points at verwerk's m_regels; every booking of the run gathers there.
    Boekingsregels *regels = nullptr;
    // Groups whose number had a sale line but is no ledger account; any entry makes verwerk roll
    // back and refuse.
    QSet<qint64> groepZonderRekening;

    // An account that does not exist takes no amount; one with a cost type takes the
    // asset's cost centre, or the first cost centre when the asset has none.
    void boek(qint64 rekening, Currency bedrag, const Item &it, const QString &omschrijving)
    {
        // The lookup doubles as the existence test: an account missing from the map drops the
        // amount without a word. Cost type 0 gives cost centre 0; otherwise an asset on cost
        // centre 0 falls back to the lowest one, e.g. lowest 10 and asset 0 give 10.
        const auto soort = kostensoort.constFind(rekening);
        if (soort == kostensoort.constEnd())
            return;
        const qint64 kp = *soort == 0 ? 0 : it.kostenplaats != 0 ? it.kostenplaats : standaardKostenplaats;
        regels->boek(rekening, bedrag, kp, omschrijving);
    }

    // A sale line: the amount off the group's account (the assets' cost) onto `tegen`.
    void boekVerkoop(Currency bedrag, qint64 tegen, const Item &it, const QString &omschrijving)
    {
        // The group number is taken as the account of the assets' cost. A missing one is recorded;
        // boek then drops its line while the line on `tegen` still gathers, but verwerk rolls back
        // and writes nothing.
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
    // The asset is computed again from its stored input; a.Kolom still holds what earlier runs
    // booked.
    const BerekendeAfschrijving b = AfschrijvingBerekenen(a, run.inst);
    const size_t c = size_t(run.kolomP);
    Currency m;
    // When correcting, the differences of every column up to P are summed and all land in P's
    // column: with P's column 3, column 2 computed 100 holding 90 and column 3 computed 100
    // holding 0 give m = 110.
    if (run.inst.voorgaandeCorrigeren) {
        for (size_t k = 1; k <= c; ++k)
            m += b.Kolom[k] - a.Kolom[k];
    } else {
        m = b.Kolom[c] - a.Kolom[c];
    }
    // The depreciation account is credited and the cost account debited by m; T moves only when
    // something is booked.
    if (telt(m)) {
        run.boek(groep.afschrijving, -m, it, QString());
        run.boek(groep.kosten, m, it, QString());
        it.afgeschrevenTm = afgeschrevenTot(it.afgeschrevenTm, run.inst.periode);
    }
    // Even a difference within 0,0090 is added to the column and the total, so the stored columns
    // follow the computation.
    a.Kolom[c] += m;
    it.afgeschrevenBedrag += m;
    it.resultaatVerkoop = b.ResultaatVerkoop;

    // A sale is booked only in the period the computation gives for it, or at any correcting run;
    // otherwise its differences wait for such a run.
    const bool verkoopBoeken = run.inst.voorgaandeCorrigeren || b.PeriodeVerkoop == run.inst.periode;
    if (it.boekwinst) {
        // Booked minus computed result: booked 0 and a result of 300,00 give d = -300,00, which
        // boekVerkoop books as +300,00 on the group's account and -300,00 on the book value
        // account; storing the result makes the next run's d zero.
        const Currency d = it.boekwaardeGeboekt - b.ResultaatVerkoop;
        if (telt(d) && verkoopBoeken) {
            run.boekVerkoop(d, groep.boekwaarde, it, QStringLiteral("Boekwinst ") + it.omschrijving);
            it.boekwaardeGeboekt = b.ResultaatVerkoop;
        }
    }
    // Runs after the depreciation step, so afgeschrevenBedrag already includes P's difference.
    if (a.Verkoopdatum.isValid()) {
        // What has been depreciated but not yet moved off: 800,00 depreciated and 0 moved credit
        // the group's account 800,00 and debit the depreciation account, then record 800,00 as
        // moved.
        const Currency v = it.afgeschrevenBedrag - it.correctie;
        if (telt(v) && verkoopBoeken) {
            run.boekVerkoop(v, groep.afschrijving, it, QStringLiteral("Verkocht ") + it.omschrijving);
            it.correctie = it.afgeschrevenBedrag;
        }
    }
}

// Refreshes the asset and journal tables when open and not being edited, so screens show what the
// run wrote; does nothing when the data modules are absent.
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

// With maximum 12, "12" gives 12, "13" and "60" give 0, "61" to "66" pass, and "67" or a negative
// number give 0.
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
    // Results of an earlier call are cleared first, also when the user then stops.
    m_regels.wis();
    m_items = 0;
    m_geschreven = 0;
    if (voorgaandeCorrigeren && !VraagJaNee(QStringLiteral("Weet u zeker dat u voorgaande periode wilt corrigeren ?")))
        return Uitkomst::Gestopt;

    QString weigering;
    try {
        // The count comes before the day book and period checks, so an empty range is reported
        // even with invalid input; it also sets the progress bar's end.
        const int aantal = Boekhouding()
                               .waarde(QStringLiteral("SELECT count(*) FROM AfschrijvingItems "
                                                      "WHERE Afschrijvingsgroep >= ? AND Afschrijvingsgroep <= ?"),
                                       {groepen.van, groepen.tm})
                               .toInt();
        if (aantal == 0) {
            MeldingEnLogboek(QStringLiteral("Er zijn geen mutaties aanwezig !!"));
            return Uitkomst::GeenMutaties;
        }
        // Invalid input returns without any message.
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
        // P's column and the booking date, the end of P, both come from the period calendar.
        run.kolomP = AfschrijvingskolomVanPeriode(periode);
        const QDate boekingsdatum = PeriodeDatum(run.inst.kalender, periode, true);

        if (voortgang) {
            voortgang->positie(0, aantal);
            voortgang->status(QStringLiteral("Verwerken afschrijvingitems"));
        }

        // From here the asset updates and the journal lines belong to one transaction, committed
        // or rolled back together.
        Transactie transactie(Boekhouding());
        // The rounding comes from the first control row.
        run.inst.afronding = Currency::fromVariant(
            Boekhouding().waarde(QStringLiteral("SELECT Afronding FROM AfschrijvingControle ORDER BY rowid LIMIT 1")));
        run.standaardKostenplaats = Boekhouding().waarde(QStringLiteral("SELECT min(Nummer) FROM Kostenplaatsen")).toLongLong();
        {
            // Every ledger account enters the map with its cost type, NULL read as 0; Run::boek
            // treats absence from this map as a missing account.
            QSqlQuery q = Doorlopen(QStringLiteral("SELECT Nummer, COALESCE(Kostensoort, 0) FROM Grootboekrekeningen"));
            while (q.next())
                run.kostensoort.insert(q.value(0).toLongLong(), q.value(1).toInt());
        }
        QHash<qint64, Groep> groepenTabel;
        {
            // Each group's three accounts, keyed on the group number; assets of a group not found
            // here are skipped.
            QSqlQuery q = Doorlopen(QStringLiteral("SELECT Afschrijvingsgroep, GrootboekAfschrijving, GrootboekKosten, "
                                                   "GrootboekBoekwaarde FROM AfschrijvingGroepen"));
            while (q.next())
                groepenTabel.insert(q.value(0).toLongLong(),
                                    {q.value(1).toLongLong(), q.value(2).toLongLong(), q.value(3).toLongLong()});
        }

        // The placeholders run: every period column, the sale result, T, the total, the booked
        // result, the moved depreciation, then the rowid; the binds below must keep this order.
        QStringList kolomVelden;
        for (int c = 1; c <= AantalAfschrijvingskolommen; ++c)
            kolomVelden << u'"' + AfschrijvingskolomVeld(c) + QStringLiteral("\" = ?");
        DirecteOpdracht bijwerken(
            Boekhouding().db(),
            QStringLiteral("UPDATE AfschrijvingItems SET %1, VervangingsreserveBoekwaarde = ?, AfgeschrevenTm = ?, "
                           "AfgeschrevenBedrag = ?, BoekwaardeGeboekt = ?, AfschrCorrectie = ? WHERE rowid = ?")
                .arg(kolomVelden.join(u',')));

        // Assets are processed by group, acquisition date and rowid, a fixed order for the
        // gathered lines.
        DirecteOpdracht items(Boekhouding().db(),
                              QStringLiteral("SELECT %1 FROM AfschrijvingItems "
                                             "WHERE Afschrijvingsgroep >= ? AND Afschrijvingsgroep <= ? "
                                             "ORDER BY Afschrijvingsgroep, Aanschafdatum, rowid")
                                  .arg(itemVelden()));
        items.bind(0, groepen.van);
        items.bind(1, groepen.tm);
        int stap = 0;
        while (items.volgende()) {
            if (voortgang)
                voortgang->positie(++stap, aantal);
            Item it = leesItem(items);
            const auto groep = groepenTabel.constFind(it.groep);
            if (groep == groepenTabel.constEnd())
                continue; // an asset of no group is left as it is
            // Only assets of a known group count towards aantalItems.
            ++m_items;
            AfschrijvingItemVerwerken(it, *groep, run);

            // The binds follow the placeholder order of bijwerken; the row is written even when
            // nothing changed.
            int n = 0;
            for (int c = 1; c <= AantalAfschrijvingskolommen; ++c)
                bijwerken.bind(n++, it.berekening.Kolom[size_t(c)].raw());
            bijwerken.bind(n++, it.resultaatVerkoop.raw());
            bijwerken.bind(n++, it.afgeschrevenTm);
            bijwerken.bind(n++, it.afgeschrevenBedrag.raw());
            bijwerken.bind(n++, it.boekwaardeGeboekt.raw());
            bijwerken.bind(n++, it.correctie.raw());
            bijwerken.bind(n++, it.rowid);
            bijwerken.uitvoeren();
        }

        // Checked only after all assets, so every offending group is named at once, sorted by
        // number.
        if (!run.groepZonderRekening.isEmpty()) {
            // A sale whose group number is no ledger account cannot be booked: nothing is kept.
            QList<qint64> lijst = run.groepZonderRekening.values();
            std::sort(lijst.begin(), lijst.end());
            for (qint64 g : std::as_const(lijst))
                weigering += QStringLiteral("Afschrijvingsgroep %1 is geen grootboekrekening; ").arg(g);
            // The rollback also undoes every asset row already updated.
            transactie.rollback();
        } else {
            if (voortgang)
                voortgang->status(QStringLiteral("Verwerken grootboek"));
            // The journal lines are written inside the same transaction, before the commit.
            m_geschreven = m_regels.schrijf(dagboek, periode, boekingsdatum, voortgang);
            transactie.commit();
        }
    } catch (const std::exception &fout) {
        // A failure leaves no counts, though the gathered lines stay in m_regels.
        m_items = 0;
        m_geschreven = 0;
        RunAfgebroken(QStringLiteral("Afschrijvingen verwerken"), fout, voortgang);
        cursorsVernieuwen();
        return Uitkomst::Afgebroken;
    }
    // Tables are refreshed after a refusal as well as after a commit.
    cursorsVernieuwen();
    if (!weigering.isEmpty()) {
        // A refusal reports no processed items; m_geschreven is still 0 because the lines were
        // never written.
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
