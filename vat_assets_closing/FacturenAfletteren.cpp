/*
 * Settles pairs of open items whose balances cancel, for the debtor and creditor ranges ticked in
 * RelatieKeuze. start asks for confirmation, logs the ranges and opens one transaction.
 * RelatiesDoorlopen then walks each relation number in range and calls relatie, which pairs that
 * relation's items and writes the updates and kind-4 mutations. The day book the shared cursor
 * stands on is read once per run and passed down as the fallback for every relation. m_paren
 * counts the pairs; it is reset on entry and again on failure, so after a rolled-back run it reads
 * 0.
 */
#include "vat_assets_closing/FacturenAfletteren.h"

#include "common/StandFnk.h"
#include "common/Voortgang.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/Verbinding.h"
#include "vat_assets_closing/Afsluitingsrun.h"

#include <QSqlQuery>
#include <vector>

namespace {

// 0,009 in ten-thousandths: a balance at or below it is settled.
constexpr int64_t Verwaarloosbaar = 90;

// The day book the shared day-book cursor stands on; 0 when none.
int huidigDagboek()
{
    // Without the data modules there is no day-book cursor to read, so the fallback is 0.
    if (!DataModulesBestaan())
        return 0;
    Tabel &dagboeken = StandJet().TableADag;
    // A closed or empty table, or a cursor past its last row, has no current record, so Nummer is
    // not read and 0 is returned.
    if (!dagboeken.isOpen() || dagboeken.isLeeg() || dagboeken.eof())
        return 0;
    return int(dagboeken.geheel(QStringLiteral("Nummer")));
}

} // namespace

RelatieTabellen RelatieTabellen::van(RelatieSoort soort)
{
    // Any kind other than Debiteuren gets the creditor tables.
    if (soort == RelatieSoort::Debiteuren)
        return {QStringLiteral("Debiteuren"), QStringLiteral("DebiteurenFacturen"), QStringLiteral("DebiteurenMutaties"),
                QStringLiteral("Debiteurennummer"), QStringLiteral("D"), QStringLiteral("Debiteur")};
    return {QStringLiteral("Crediteuren"), QStringLiteral("CrediteurenFacturen"), QStringLiteral("CrediteurenMutaties"),
            QStringLiteral("Crediteurennummer"), QStringLiteral("C"), QStringLiteral("Crediteur")};
}

QString RelatieKeuze::bereikTekst(RelatieSoort soort) const
{
    const bool deb = soort == RelatieSoort::Debiteuren;
    const RelatieBereik &b = deb ? debiteurBereik : crediteurBereik;
    return QStringLiteral("%1/%2/%3").arg(deb ? QStringLiteral("D") : QStringLiteral("C")).arg(b.van).arg(b.tm);
}

void RelatiesDoorlopen(const RelatieKeuze &keuze, const QString &statusDebiteuren, const QString &statusCrediteuren,
                       Voortgang *voortgang, const std::function<void(const RelatieTabellen &, qint64 nummer)> &perRelatie)
{
    for (const RelatieSoort soort : {RelatieSoort::Debiteuren, RelatieSoort::Crediteuren}) {
        const bool deb = soort == RelatieSoort::Debiteuren;
        if (!(deb ? keuze.debiteuren : keuze.crediteuren))
            continue;
        const RelatieTabellen t = RelatieTabellen::van(soort);
        const RelatieBereik &b = deb ? keuze.debiteurBereik : keuze.crediteurBereik;
        // All numbers are collected into a vector before the callback runs, so the callback's
        // updates, inserts and deletes never run while this SELECT is still being stepped.
        QSqlQuery q = Boekhouding().voerUit(
            QStringLiteral("SELECT Nummer FROM %1 WHERE Nummer >= ? AND Nummer <= ? ORDER BY Nummer").arg(t.relaties),
            {b.van, b.tm});
        std::vector<qint64> nummers;
        while (q.next())
            nummers.push_back(q.value(0).toLongLong());
        if (voortgang) {
            // The bar restarts at 0 for each kind and is sized to that kind's count of relations.
            voortgang->positie(0, int(nummers.size()));
            voortgang->status(deb ? statusDebiteuren : statusCrediteuren);
        }
        int stap = 0;
        for (qint64 nummer : nummers) {
            perRelatie(t, nummer);
            if (voortgang)
                voortgang->positie(++stap, int(nummers.size()));
        }
    }
}

FacturenAfletteren::Uitkomst FacturenAfletteren::start(const RelatieKeuze &keuze, Voortgang *voortgang)
{
    m_paren = 0;
    if (!VraagJaNee(QStringLiteral("Weet u zeker dat u wilt afletteren ?")))
        return Uitkomst::Gestopt;
    QString log = QStringLiteral("Afletteren facturen: ");
    if (keuze.debiteuren)
        log += keuze.bereikTekst(RelatieSoort::Debiteuren) + u' ';
    if (keuze.crediteuren)
        log += keuze.bereikTekst(RelatieSoort::Crediteuren);
    // Written before the transaction opens; the text lists only the ticked kinds.
    SchrijfLogboek(log);
    try {
        Transactie transactie(Boekhouding());
        // Read once for the whole run; relatie uses it until a pair's own invoice mutation
        // supplies a day book.
        const int dagboek = huidigDagboek();
        RelatiesDoorlopen(keuze, QStringLiteral("Afletteren debiteuren"), QStringLiteral("Afletteren crediteuren"), voortgang,
                          [this, dagboek](const RelatieTabellen &t, qint64 nummer) { relatie(t, nummer, dagboek); });
        transactie.commit();
    } catch (const std::exception &fout) {
        // The pairs counted before the failure were rolled back with the transaction, so the count
        // is cleared.
        m_paren = 0;
        AfsluitingAfgebroken(QStringLiteral("Afletteren facturen"), fout, voortgang);
        return Uitkomst::Afgebroken;
    }
    // Reached only after a commit, so the shared cursors are refreshed onto the committed data.
    AfsluitingCursorsVernieuwen();
    if (voortgang)
        voortgang->status(QStringLiteral("Afletteren is gereed"));
    return Uitkomst::Afgeletterd;
}

void FacturenAfletteren::relatie(const RelatieTabellen &t, qint64 nummer, int standaardDagboek)
{
    struct Factuur {
        qint64 rowid;
        qint64 factuur;
        Currency saldo;
    };
    std::vector<Factuur> facturen;
    // The order by invoice number, then rowid, fixes which partner an item meets first.
    QSqlQuery q = Boekhouding().voerUit(
        QStringLiteral("SELECT rowid, Factuur, Saldo FROM %1 WHERE %2 = ? ORDER BY Factuur, rowid").arg(t.facturen, t.nummer),
        {nummer});
    while (q.next())
        facturen.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(), Currency::fromVariant(q.value(2))});

    // Starts as the run's fallback and keeps the last day book found, so a pair without its own
    // kind-1 mutation inherits the one found for an earlier pair of this relation.
    int dagboek = standaardDagboek;
    // Betaald grows by the item's own former balance, because the right-hand side reads Saldo
    // before it is zeroed; a NULL in either column counts as 0.
    const QString afletteren = QStringLiteral("UPDATE %1 SET Betaald = COALESCE(Betaald, 0) + COALESCE(Saldo, 0), Saldo = 0 "
                                              "WHERE rowid = ?")
                                   .arg(t.facturen);
    const QString mutatie = QStringLiteral("INSERT INTO %1 (%2, Factuur, Kode, Bedrag, Datum, Dagboek) VALUES (?, ?, 4, ?, ?, ?)")
                                .arg(t.mutaties, t.nummer);
    // One date, in stored form, serves every mutation written for this relation.
    const QString vandaag = DatumNaarOpslag(QDate::currentDate());
    for (size_t i = 0; i < facturen.size(); ++i) {
        const Currency s = facturen[i].saldo;
        // Raw amounts are in ten-thousandths, so 0,0090 (raw 90) is skipped and 0,0100 (raw 100)
        // is matched; this also skips settled items and pairs zeroed earlier in this loop.
        if (s.abs().raw() <= Verwaarloosbaar)
            continue;
        size_t k = i + 1;
        // Only an exactly opposite amount matches. Earlier items need no search, because an
        // unmatched earlier item would already have found this one.
        while (k < facturen.size() && facturen[k].saldo != -s)
            ++k;
        // With no partner the item stays open.
        if (k == facturen.size())
            continue;
        SchrijfLogboek(QStringLiteral("%1 %2/%3/%4 afgeletterd")
                           .arg(t.naam)
                           .arg(nummer)
                           .arg(facturen[i].factuur)
                           .arg(facturen[k].factuur));
        // Takes the day book of the first item's earliest kind-1 mutation by rowid; an invalid
        // QVariant means there is no such row and leaves dagboek as it was.
        const QVariant eigen = Boekhouding().waarde(
            QStringLiteral("SELECT Dagboek FROM %1 WHERE %2 = ? AND Factuur = ? AND Kode = 1 ORDER BY rowid LIMIT 1")
                .arg(t.mutaties, t.nummer),
            {nummer, facturen[i].factuur});
        if (eigen.isValid())
            dagboek = eigen.toInt();
        // Partner k gets −s, its own former balance, as its mutation amount, and item i gets s, so
        // the two mutations add up to 0.
        Boekhouding().voerUit(afletteren, {facturen[k].rowid});
        Boekhouding().voerUit(mutatie, {nummer, facturen[k].factuur, (-s).toVariant(), vandaag, dagboek});
        Boekhouding().voerUit(afletteren, {facturen[i].rowid});
        Boekhouding().voerUit(mutatie, {nummer, facturen[i].factuur, s.toVariant(), vandaag, dagboek});
        // Both are also zeroed in memory, so the negligible test skips them later: in +100,00 /
        // −100,00 / −100,00 the second item is not matched again and the third stays open.
        facturen[i].saldo = Currency();
        facturen[k].saldo = Currency();
        ++m_paren;
    }
}
