/*
 * Deletes settled invoices of closed years, dated up to a limit, together with their mutations,
 * and moves their amounts in the relation's totals from the Vorig to the Oud columns. The limit is
 * judged against the start of the last closed year, history period 61; StandaardGrens and
 * GrensCorrigeren offer the end of the year before it. start checks the limit, asks for
 * confirmation and logs the run. It then walks the relations with RelatiesDoorlopen inside one
 * write-locked transaction, calling relatie for each one. m_verwijderd counts the deleted items
 * and reads 0 after a failed run.
 */
#include "vat_assets_closing/FacturenOpschonen.h"

#include "common/PeriodeKalender.h"
#include "common/StandFnk.h"
#include "common/Voortgang.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/NlFormaat.h"
#include "platform/db/Schema.h"
#include "platform/db/Verbinding.h"
#include "vat_assets_closing/Afsluitingsrun.h"

#include <QSqlQuery>
#include <vector>

QDate FacturenOpschonen::StandaardGrens()
{
    // History index 1 is period 62, the year before the last closed one.
    return LeesPeriodeKalender().EinddatumHistorie[1];
}

QDate FacturenOpschonen::GrensCorrigeren(const QDate &grens)
{
    // History index 0 is period 61, the last closed year.
    const QDate begin61 = LeesPeriodeKalender().BegindatumHistorie[0];
    // An invalid limit or calendar date passes through unchanged, and start then stops on it.
    if (grens.isValid() && begin61.isValid() && grens >= begin61)
        return StandaardGrens();
    return grens;
}

FacturenOpschonen::Uitkomst FacturenOpschonen::start(const RelatieKeuze &keuze, const QDate &grens, Voortgang *voortgang)
{
    m_verwijderd = 0;
    try {
        const QDate begin61 = LeesPeriodeKalender().BegindatumHistorie[0];
        // A missing or too late limit stops the run before the question is asked, so nothing is
        // logged or written.
        if (!grens.isValid() || !begin61.isValid() || grens >= begin61
            || !VraagJaNee(QStringLiteral("Weet u zeker dat u wilt opschonen ?")))
            return Uitkomst::Gestopt;
        QString log = QStringLiteral("Opschonen facturen: ");
        if (keuze.debiteuren)
            log += keuze.bereikTekst(RelatieSoort::Debiteuren) + u' ';
        if (keuze.crediteuren)
            log += keuze.bereikTekst(RelatieSoort::Crediteuren) + u' ';
        // Before the transaction, so the line stays when the run is rolled back.
        SchrijfLogboek(log + DatumNaarTekst(grens));
        // The write lock from the start: another workstation's work is waited out
        // before anything is deleted.
        Transactie transactie(Boekhouding(), Transactie::Slot::Schrijven);
        RelatiesDoorlopen(keuze, QStringLiteral("Opschonen facturen debiteuren"), QStringLiteral("Opschonen facturen crediteuren"),
                          voortgang, [this, &grens](const RelatieTabellen &t, qint64 nummer) { relatie(t, nummer, grens); });
        transactie.commit();
    } catch (const std::exception &fout) {
        // The items counted before the failure were restored by the rollback.
        m_verwijderd = 0;
        AfsluitingAfgebroken(QStringLiteral("Opschonen facturen"), fout, voortgang);
        return Uitkomst::Afgebroken;
    }
    AfsluitingCursorsVernieuwen();
    if (voortgang)
        voortgang->status(QStringLiteral("Opschonen is gereed"));
    return Uitkomst::Opgeschoond;
}

void FacturenOpschonen::relatie(const RelatieTabellen &t, qint64 nummer, const QDate &grens)
{
    struct Factuur {
        qint64 rowid;
        qint64 factuur;
    };
    std::vector<Factuur> facturen;
    // The selected items' Bedrag and Afgeboekt are summed here, so the relation's totals need only
    // one update below.
    Currency bedragen, afgeboekt;
    // A missing amount, period or date reads as 0, as the item's fields always have.
    QSqlQuery q = Boekhouding().voerUit(
        QStringLiteral("SELECT rowid, Factuur, COALESCE(Bedrag, 0), COALESCE(Afgeboekt, 0) FROM %1 "
                       "WHERE %2 = ? AND COALESCE(Saldo, 0) = 0 AND COALESCE(Periode, 0) = 0 "
                       "AND (Factuurdatum IS NULL OR Factuurdatum <= ?) ORDER BY Factuur, rowid LIMIT %3")
            .arg(t.facturen, t.nummer)
            .arg(MaximumPerRelatie),
        {nummer, DatumNaarOpslag(grens)});
    while (q.next()) {
        facturen.push_back({q.value(0).toLongLong(), q.value(1).toLongLong()});
        bedragen += Currency::fromVariant(q.value(2));
        afgeboekt += Currency::fromVariant(q.value(3));
    }
    // With nothing to delete, the totals are left untouched.
    if (facturen.empty())
        return;
    // Each COALESCE makes a NULL total count as 0. :bedrag is bound once and used in three
    // columns, and :afgeboekt in two.
    QSqlQuery totalen = Boekhouding().bereid(
        QStringLiteral("UPDATE %1 SET TotaalFacturenVorig = COALESCE(TotaalFacturenVorig, 0) - :bedrag, "
                       "TotaalBetaaldVorig = COALESCE(TotaalBetaaldVorig, 0) - :bedrag, "
                       "TotaalAfgeboektVorig = COALESCE(TotaalAfgeboektVorig, 0) - :afgeboekt, "
                       "TotaalFacturenOud = COALESCE(TotaalFacturenOud, 0) + :bedrag, "
                       "TotaalAfgeboektOud = COALESCE(TotaalAfgeboektOud, 0) + :afgeboekt WHERE Nummer = :nummer")
            .arg(t.relaties));
    totalen.bindValue(QStringLiteral(":bedrag"), bedragen.toVariant());
    totalen.bindValue(QStringLiteral(":afgeboekt"), afgeboekt.toVariant());
    totalen.bindValue(QStringLiteral(":nummer"), nummer);
    Uitvoeren(totalen);
    // Mutations are matched by relation and invoice number and deleted before their items.
    for (const Factuur &f : facturen)
        Boekhouding().voerUit(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND Factuur = ?").arg(t.mutaties, t.nummer),
                              {nummer, f.factuur});
    // The item itself by its row: another item of the relation may carry the same number.
    for (const Factuur &f : facturen) {
        Boekhouding().voerUit(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(t.facturen), {f.rowid});
        // Written inside the transaction, one line per deleted item, so a failed run rolls these
        // lines back with the deletes.
        SchrijfLogboek(QStringLiteral("Factuur %1/%2/%3 verwijderd").arg(t.letter).arg(nummer).arg(f.factuur));
        ++m_verwijderd;
    }
}
