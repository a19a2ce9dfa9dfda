/*
 * Turns salary rows from IntegratieSalarissen into journal lines of the salary day book for one
 * bookkeeping period, and lists which periods still have rows waiting. PeriodeVanJaarMaand maps a
 * row's year and month onto a period through the period calendar. FinancieleIntegratieLijst uses
 * it to count rows per period. SalarisIntegratieVerwerken reads the rows of a period's months,
 * writes them through JournaalSchrijver and deletes them in one transaction.
 */
#include "journal/SalarisIntegratie.h"

#include "common/StandDatum.h"
#include "common/StandFnk.h"
#include "common/Voortgang.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/Verbinding.h"

namespace {

// Inclusive at both ends; a period whose begin or end date is invalid holds no date.
bool binnen(const PeriodeKalender &k, int periode, const QDate &datum)
{
    const QDate begin = PeriodeDatum(k, periode, false);
    const QDate einde = PeriodeDatum(k, periode, true);
    return begin.isValid() && einde.isValid() && begin <= datum && datum <= einde;
}

bool geldigePeriode(const PeriodeKalender &k, int periode)
{
    // Regular periods are capped at 14 even when Maximumperiode is larger.
    return (periode >= 1 && periode <= k.Maximumperiode && periode <= 14) || (periode >= 61 && periode <= 66);
}

} // namespace

int PeriodeVanJaarMaand(const PeriodeKalender &kalender, int jaar, int maand)
{
    // Example: jaar 124 gives 2024; an invalid month such as 13 gives 0.
    const QDate datum(jaar < 1900 ? 1900 + jaar : jaar, maand, 1);
    if (!datum.isValid())
        return 0;
    int periode = 0;
    for (int p = 61; p <= 66; ++p) {
        if (binnen(kalender, p, datum))
            periode = p;
    }
    // Regular periods are tried last, so they override a history period that holds the same date.
    for (int p = 1; p <= std::min(kalender.Maximumperiode, 14); ++p) {
        if (binnen(kalender, p, datum))
            periode = p;
    }
    return periode;
}

int PeriodeVanJaarMaand(int jaar, int maand)
{
    return PeriodeVanJaarMaand(LeesPeriodeKalender(), jaar, maand);
}

std::vector<SalarisPeriode> FinancieleIntegratieLijst()
{
    const PeriodeKalender kalender = LeesPeriodeKalender();
    QSqlQuery q = Boekhouding().voerUit(
        QStringLiteral("SELECT Jaar, Maand, count(*) FROM IntegratieSalarissen "
                       "WHERE COALESCE(Jaar, 0) <> 0 AND COALESCE(Maand, 0) <> 0 "
                       "GROUP BY Jaar, Maand ORDER BY Jaar, Maand"));
    std::vector<SalarisPeriode> lijst;
    int vorige = -1;
    while (q.next()) {
        const int periode = PeriodeVanJaarMaand(kalender, q.value(0).toInt(), q.value(1).toInt());
        // Consecutive months of the same period share one entry, and each change of period,
        // including to 0, starts a new one; period 0's entry keeps a count of 0.
        if (lijst.empty() || periode != vorige)
            lijst.push_back({periode, 0});
        if (periode != 0)
            lijst.back().AantalRegels += q.value(2).toInt();
        vorige = periode;
    }
    return lijst;
}

SalarisIntegratie::Uitkomst SalarisIntegratie::SalarisIntegratieVerwerken(int periode, Voortgang *voortgang)
{
    m_aantal = 0;
    try {
        const int dagboek = Controlewaarde(QStringLiteral("DagboekSalarissen")).toInt();
        const std::optional<qint64> tegenrekening = DagboekTegenrekening(dagboek);
        // Without a counter-account the salary day book counts as absent and nothing is touched.
        if (!tegenrekening)
            return Uitkomst::GeenDagboek;
        const PeriodeKalender kalender = LeesPeriodeKalender();
        // Period 0 would take the first month into the opening balance.
        if (!geldigePeriode(kalender, periode))
            return Uitkomst::GeenRegels;
        const QDate begin = PeriodeDatum(kalender, periode, false);
        const QDate einde = PeriodeDatum(kalender, periode, true);
        if (!begin.isValid() || !einde.isValid())
            return Uitkomst::GeenRegels;
        // Months counted on, so December to January is a range and not 12..1.
        const int van = JaarVanDatum(begin) * 100 + MaandVanDatum(begin);
        const int tm = JaarVanDatum(einde) * 100 + MaandVanDatum(einde);

        Transactie transactie(Boekhouding());
        // New lines continue the numbering after the lines already in this day book and period.
        int regelteller = AantalJournaalregels(dagboek, periode);
        // The Jaar * 100 + Maand filter matches the range computed above; ordering by account
        // lists each account's months together.
        QSqlQuery rijen = Doorlopen(
            QStringLiteral("SELECT rowid, Jaar, Maand, Grootboekrekening, Bedrag, DebetCredit FROM IntegratieSalarissen "
                           "WHERE Jaar * 100 + Maand BETWEEN ? AND ? ORDER BY Grootboekrekening, Jaar, Maand, rowid"),
            {van, tm});
        JournaalSchrijver schrijver;
        QSqlQuery verwijder = Boekhouding().bereid(QStringLiteral("DELETE FROM IntegratieSalarissen WHERE rowid = ?"));
        std::vector<qint64> gebruikt;
        while (rijen.next()) {
            // Each line gets the row's account, the day book's counter-account and the period's
            // end date; its amount and side are then taken from the row.
            JournaalRegel regel = GegenereerdeRegel(dagboek, periode, einde, ++regelteller, rijen.value(3).toLongLong(),
                                                    *tegenrekening, Currency());
            // The salary program's amount and side as they are; its REAL amount to the
            // nearest ten-thousandth.
            regel.Bedrag = Currency::fromVariant(rijen.value(4));
            regel.DebetCredit = rijen.value(5).toString();
            regel.Referentienummer = rijen.value(1).toLongLong() * 100 + rijen.value(2).toLongLong();
            schrijver.schrijf(regel);
            // Only rows that became lines are remembered, and they are deleted after the select
            // has been read through.
            gebruikt.push_back(rijen.value(0).toLongLong());
        }
        // Exactly the rows that became lines.
        for (qint64 rowid : gebruikt) {
            verwijder.bindValue(0, rowid);
            Uitvoeren(verwijder);
        }
        transactie.commit();
        m_aantal = int(gebruikt.size());
    } catch (const std::exception &fout) {
        // The commit is not reached, so the rows stay for a later run and the count reports 0.
        m_aantal = 0;
        RunAfgebroken(QStringLiteral("Salarisintegratie"), fout, voortgang);
        JournaalCursorsVernieuwen();
        return Uitkomst::Afgebroken;
    }
    JournaalCursorsVernieuwen();
    // A valid period whose months have no rows ends as GeenRegels.
    return m_aantal > 0 ? Uitkomst::Verwerkt : Uitkomst::GeenRegels;
}
