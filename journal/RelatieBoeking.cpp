/*
 * Keeps the open items of one side, debtors or creditors, up to date while a batch is posted. For
 * each journal line the caller binds the line's data with nieuweRegel() and then calls boek().
 * boek() loads the relation's invoices once through relatie(), changes the totals and invoices in
 * memory, and writes relation mutations at once through SchrijfMutatie(). Totals and invoices
 * reach the database only in afronden(), which must follow the last boek() call. The cache
 * m_relatiesGeladen and the order list m_volgorde are shared by all these steps.
 */
#include "journal/RelatieBoeking.h"

#include "platform/db/Fouten.h"
#include "platform/db/Verbinding.h"

#include <QStringList>
#include <algorithm>

namespace {

// An advance invoice is an ordinary row of the invoice table whose number is relation +
// VoorschotBasis, so it is sorted and found like any other invoice.
constexpr qint64 VoorschotBasis = 99000000; // relation + this = the relation's advance invoice

// Wraps a 64-bit number as a qlonglong QVariant for bindValue().
QVariant geheel(qint64 n)
{
    return QVariant::fromValue<qlonglong>(n);
}

} // namespace

RelatieBoeking::RelatieBoeking(const QSqlDatabase &db, bool debiteur, int periode, const BoekDagboek &dagboek,
                               bool supplement, Schrijfaantallen &aantallen)
    : m_db(db), m_debiteur(debiteur), m_periode(periode), m_dagboek(dagboek), m_supplement(supplement),
      m_aantallen(aantallen)
{
    // Soort 5 (invoices counted in the previous-year totals) holds invoices for both sides, 3
    // holds them only for debtors and 4 only for creditors; boek() treats any other day book as
    // payments.
    m_factuurDagboek = dagboek.Soort == 5 || dagboek.Soort == (debiteur ? 3 : 4);
    m_relaties = debiteur ? QStringLiteral("Debiteuren") : QStringLiteral("Crediteuren");
    m_facturen = debiteur ? QStringLiteral("DebiteurenFacturen") : QStringLiteral("CrediteurenFacturen");
    m_mutaties = debiteur ? QStringLiteral("DebiteurenMutaties") : QStringLiteral("CrediteurenMutaties");
    m_nummerVeld = debiteur ? QStringLiteral("Debiteurennummer") : QStringLiteral("Crediteurennummer");
    // Loads one relation's invoices ordered by number, then rowid; zoek() and nieuweFactuur()
    // depend on that order. For creditors the column at index 9 is the literal 0, because only
    // debtors have AanmaningsSelectie, so relatie() reads the same indexes for both sides.
    m_laadFacturen = Bereid(
        m_db, QStringLiteral("SELECT rowid, Factuur, Factuurdatum, Bedrag, Betaald, Saldo, Afgeboekt, Periode, "
                             "AantalAanmaningen, %1, Omschrijving, VreemdeValutaBedrag, VreemdeValutaBetaald, "
                             "VreemdeValutaSaldo, VreemdeValutaOmschrijving, Documentnummer FROM %2 "
                             "WHERE %3 = ? ORDER BY Factuur, rowid")
                  .arg(debiteur ? QStringLiteral("AanmaningsSelectie") : QStringLiteral("0"), m_facturen, m_nummerVeld));
    // relatie() reads each row once in a single pass.
    m_laadFacturen.setForwardOnly(true);
    // Bound once: the batch's values here, the line's in nieuweRegel().
    m_mutatie = VoorbereideOpdracht(m_db, QStringLiteral("INSERT INTO %1 (Factuur, Kode, Bedrag, VreemdeValutaBedrag, %2, "
                                                         "Datum, Omschrijving, Documentnummer, Dagboek, "
                                                         "VreemdeValutaOmschrijving) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                              .arg(m_mutaties, m_nummerVeld));
    // Positions 8 and 9 (the day book, and its foreign-currency description or NULL outside a
    // foreign-currency day book) stay bound for every mutation this object writes.
    m_mutatie.geheel(8, m_dagboek.Nummer);
    m_mutatie.waarde(9, m_dagboek.VreemdeValuta ? m_dagboek.VreemdeValutaOmschrijving : QVariant());
}

RelatieBoeking::Relatie &RelatieBoeking::relatie(qint64 nummer)
{
    // Each relation is loaded at most once per batch; later lines of the same relation work on the
    // cached invoices, including changes not yet written.
    auto it = m_relatiesGeladen.find(nummer);
    if (it != m_relatiesGeladen.end())
        return *it;
    Relatie rel;
    m_laadFacturen.bindValue(0, geheel(nummer));
    Uitvoeren(m_laadFacturen);
    while (m_laadFacturen.next()) {
        const QSqlQuery &q = m_laadFacturen;
        Factuur f;
        f.rowid = q.value(0).toLongLong();
        f.nummer = q.value(1).toLongLong();
        f.Factuurdatum = q.value(2);
        f.Bedrag = Currency::fromVariant(q.value(3)).raw();
        f.Betaald = Currency::fromVariant(q.value(4)).raw();
        f.Saldo = Currency::fromVariant(q.value(5)).raw();
        f.Afgeboekt = Currency::fromVariant(q.value(6)).raw();
        f.Periode = q.value(7).toLongLong();
        f.AantalAanmaningen = q.value(8).toLongLong();
        f.AanmaningsSelectie = q.value(9).toLongLong();
        f.Omschrijving = q.value(10);
        f.VreemdeValutaBedrag = Currency::fromVariant(q.value(11)).raw();
        f.VreemdeValutaBetaald = Currency::fromVariant(q.value(12)).raw();
        f.VreemdeValutaSaldo = Currency::fromVariant(q.value(13)).raw();
        f.VreemdeValutaOmschrijving = q.value(14);
        f.Documentnummer = q.value(15).toLongLong();
        rel.facturen.push_back(std::move(f));
    }
    // Releases the result so the statement can be bound and run again for the next relation.
    m_laadFacturen.finish();
    // m_volgorde fixes the order in which afronden() writes the relations.
    m_volgorde.push_back(nummer);
    return *m_relatiesGeladen.insert(nummer, std::move(rel));
}

// Binary search that needs rel.facturen sorted by number. With duplicate numbers it returns the
// first, which is a loaded row before any added in this batch. It returns -1 when the number is
// absent.
int RelatieBoeking::zoek(const Relatie &rel, qint64 factuur)
{
    const auto it = std::lower_bound(rel.facturen.begin(), rel.facturen.end(), factuur,
                                     [](const Factuur &f, qint64 n) { return f.nummer < n; });
    if (it == rel.facturen.end() || it->nummer != factuur)
        return -1;
    return int(it - rel.facturen.begin());
}

// upper_bound places the empty invoice after all invoices with an equal or lower number, so the
// order holds and new ones follow equal numbers. rowid 0 marks it for insertion by afronden(); the
// returned index is valid only until the next insertion into the vector.
int RelatieBoeking::nieuweFactuur(Relatie &rel, qint64 nummer)
{
    const auto it = std::upper_bound(rel.facturen.begin(), rel.facturen.end(), nummer,
                                     [](qint64 n, const Factuur &f) { return n < f.nummer; });
    const auto plaats = it - rel.facturen.begin();
    Factuur f;
    f.nummer = nummer;
    f.gewijzigd = true;
    rel.facturen.insert(rel.facturen.begin() + plaats, std::move(f));
    return int(plaats);
}

void RelatieBoeking::boek(const BoekRegel &r)
{
    const qint64 z = r.GrbDebCre;
    const qint64 voorschot = z + VoorschotBasis;
    // An invoice, or a payment received from a debtor (made to a creditor), counts positive.
    const char positieveZijde = (m_factuurDagboek == m_debiteur) ? 'D' : 'C';
    const bool positief = r.DebetCredit == positieveZijde;
    // t is the ledger amount including the write-off AN, f its foreign-currency twin. Example: a
    // debtor payment of 95,00 credit with AN 5,00 gives t = 100,00; the same line as a debit gives
    // t = 5,00 - 95,00 = -90,00.
    const qint64 t = positief ? (r.N + r.AN).raw() : (r.AN - r.N).raw();
    const Currency f = positief ? r.Bedrag + r.Afboeking : r.Afboeking - r.Bedrag;

    Relatie &rel = relatie(z);
    // The relation's totals.
    if (m_dagboek.Soort == (m_debiteur ? 3 : 4)) {
        rel.totalen[FacturenHuidig] += t;
        rel.totalen[SaldoHuidig] += t;
    } else if (m_dagboek.Soort == 5) {
        rel.totalen[FacturenVorig] += t;
        rel.totalen[SaldoVorig] += t;
    } else {
        rel.totalen[BetaaldHuidig] += t;
        rel.totalen[SaldoHuidig] -= t;
        rel.totalen[AfgeboektHuidig] += r.AN.raw();
    }
    rel.totalenGewijzigd = true;

    const qint64 nummer = r.Referentienummer;
    if (m_factuurDagboek) {
        // Invoices are found by relation and number together, never by number alone.
        int i = m_supplement ? zoek(rel, nummer) : -1;
        if (i < 0)
            i = nieuweFactuur(rel, nummer);
        {
            Factuur &fa = rel.facturen[size_t(i)];
            fa.Factuurdatum = r.Referentiedatum;
            // Bedrag accumulates, so payments already made stay and Saldo is recomputed from both;
            // the reminder count and, for debtors, the reminder selection are reset.
            fa.Bedrag += t;
            fa.Saldo = fa.Bedrag - fa.Betaald;
            fa.Periode = m_periode;
            fa.AantalAanmaningen = 0;
            fa.Omschrijving = r.Omschrijving;
            if (m_debiteur)
                fa.AanmaningsSelectie = 0;
            if (m_dagboek.VreemdeValuta) {
                fa.VreemdeValutaBedrag += f.raw();
                fa.VreemdeValutaSaldo = fa.VreemdeValutaBedrag - fa.VreemdeValutaBetaald;
                fa.VreemdeValutaOmschrijving = m_dagboek.VreemdeValutaOmschrijving;
            }
            fa.Documentnummer = r.Documentnummer;
            fa.gewijzigd = true;
        }
        // Kode 1 records the invoice amount together with its foreign amount f.
        SchrijfMutatie(nummer, 1, Currency::fromRaw(t), f);
        // An advance paid earlier settles the new invoice as far as it goes.
        const int v = zoek(rel, voorschot);
        // Only a positive invoice and an advance in credit trigger this. Example: advance Saldo
        // -40,00 and a new invoice of 100,00 give p = 40,00; the advance goes to Saldo 0, the
        // invoice to 60,00, each with a Kode 5 mutation of 40,00.
        if (v >= 0 && t > 0 && rel.facturen[size_t(v)].Saldo < 0) {
            qint64 p = t;
            const qint64 tegoed = -rel.facturen[size_t(v)].Saldo;
            if (p > tegoed)
                p = tegoed;
            // A negative payment lowers the advance's Betaald and raises its Saldo towards zero.
            betaal(rel.facturen[size_t(v)], -p);
            SchrijfMutatie(voorschot, 5, Currency::fromRaw(p), Currency());
            betaal(rel.facturen[size_t(i)], p);
            SchrijfMutatie(nummer, 5, Currency::fromRaw(p), Currency());
        }
        return;
    }

    // A payment line names its invoice by Referentienummer; 0 names none.
    qint64 doel = nummer;
    if (doel == 0) {
        if (!rel.facturen.empty()) {
            // Allocate over the invoices in ascending number; a negative balance is
            // cleared too and enlarges what is left. What remains goes on the last one.
            qint64 toegewezen = 0;
            // Example with Saldo -20,00, 100,00 and 100,00 and a payment of 150,00: p is -20,00
            // (allocated -20,00), then 100,00 (80,00), then 70,00. Invoices at Saldo 0 get no
            // mutation. The advance invoice, when present, is in this list too.
            for (Factuur &fa : rel.facturen) {
                if (toegewezen == t)
                    break;
                const qint64 rest = t - toegewezen;
                const qint64 p = fa.Saldo < rest ? fa.Saldo : rest;
                if (p != 0) {
                    betaal(fa, p);
                    SchrijfMutatie(fa.nummer, 2, Currency::fromRaw(p), Currency());
                    toegewezen += p;
                }
            }
            // Whatever the invoices could not absorb goes on the highest-numbered invoice, whose
            // Saldo turns negative. Example: a payment of 150,00 against 100,00 open leaves -50,00
            // there.
            if (toegewezen != t) {
                Factuur &laatste = rel.facturen.back();
                const qint64 p = t - toegewezen;
                betaal(laatste, p);
                SchrijfMutatie(laatste.nummer, 2, Currency::fromRaw(p), Currency());
            }
            return;
        }
        // A relation without any invoice gets the payment as an advance.
        doel = voorschot;
    }
    // The advance carries only payments: Betaald grows by t and Saldo falls by t (-t for a new
    // one); the Kode 5 mutation records -t.
    if (doel == voorschot) {
        int v = zoek(rel, voorschot);
        if (v >= 0) {
            betaal(rel.facturen[size_t(v)], t);
        } else {
            v = nieuweFactuur(rel, voorschot);
            Factuur &fa = rel.facturen[size_t(v)];
            fa.Factuurdatum = r.Referentiedatum;
            fa.Betaald = t;
            fa.Saldo = -t;
            fa.Periode = m_periode;
            fa.Omschrijving = r.Omschrijving;
        }
        SchrijfMutatie(voorschot, 5, Currency::fromRaw(-t), Currency());
        return;
    }
    // An invoice that is named but not found throws EAbort naming the invoice, side and relation,
    // instead of becoming an advance.
    const int i = zoek(rel, doel);
    if (i < 0)
        throw EAbort(QStringLiteral("Factuur %1 van %2 %3 niet aanwezig")
                         .arg(doel)
                         .arg(m_debiteur ? QStringLiteral("debiteur") : QStringLiteral("crediteur"))
                         .arg(z));
    Factuur &fa = rel.facturen[size_t(i)];
    betaal(fa, t);
    // The write-off counts as paid, being part of t, and is also added to Afgeboekt; the mutation
    // records t - AN, the amount without the write-off, and f.
    fa.Afgeboekt += r.AN.raw();
    SchrijfMutatie(doel, 2, Currency::fromRaw(t) - r.AN, f);
}

// Must run for each line before boek() or SchrijfMutatie(): positions 4 to 7 stay bound until the
// next call, so without it mutations would carry the previous line's relation, date, description
// and document number.
void RelatieBoeking::nieuweRegel(const BoekRegel &r)
{
    m_mutatie.geheel(4, r.GrbDebCre);
    m_mutatie.waarde(5, r.Referentiedatum);
    m_mutatie.waarde(6, r.Omschrijving);
    m_mutatie.geheel(7, r.Documentnummer);
}

// Binds positions 0 to 3 on top of what nieuweRegel() and the constructor bound; the count is
// added to the insert total in afronden().
void RelatieBoeking::SchrijfMutatie(qint64 factuur, int kode, Currency bedrag, Currency vreemd)
{
    m_mutatie.geheel(0, factuur);
    m_mutatie.geheel(1, kode);
    m_mutatie.geheel(2, bedrag.raw());
    // The foreign amount only in a foreign-currency day book.
    m_mutatie.geheel(3, m_dagboek.VreemdeValuta ? vreemd.raw() : 0);
    m_mutatie.voerUit();
    ++m_mutatiesIngevoegd;
}

// Binds in exactly the order of the velden list in afronden(), with AanmaningsSelectie only for
// debtors, then the rowid for an UPDATE or the relation and invoice number for an INSERT. A change
// to either list needs the same change to the other.
void RelatieBoeking::schrijfFactuur(VoorbereideOpdracht &q, const Factuur &f, qint64 relatie, bool nieuw)
{
    int i = 0;
    q.waarde(i++, f.Factuurdatum);
    q.geheel(i++, f.Bedrag);
    q.geheel(i++, f.Betaald);
    q.geheel(i++, f.Saldo);
    q.geheel(i++, f.Afgeboekt);
    q.geheel(i++, f.Periode);
    q.geheel(i++, f.AantalAanmaningen);
    if (m_debiteur)
        q.geheel(i++, f.AanmaningsSelectie);
    q.waarde(i++, f.Omschrijving);
    q.geheel(i++, f.VreemdeValutaBedrag);
    q.geheel(i++, f.VreemdeValutaSaldo);
    q.waarde(i++, f.VreemdeValutaOmschrijving);
    q.geheel(i++, f.Documentnummer);
    q.geheel(i++, nieuw ? relatie : f.rowid);
    if (nieuw)
        q.geheel(i++, f.nummer);
    try {
        // A database error is turned into an EAbort that names the invoice.
        q.voerUit();
    } catch (const Exception &e) {
        throw EAbort(QStringLiteral("Fout bij verwerking factuur %1: %2").arg(f.nummer).arg(e.melding()));
    }
    // An UPDATE that changes zero or several rows also aborts.
    if (!nieuw && q.aantalGewijzigd() != 1)
        throw EAbort(QStringLiteral("Fout bij verwerking factuur %1").arg(f.nummer));
}

void RelatieBoeking::afronden()
{
    // The relation mutations written through SchrijfMutatie() are counted here as inserts into the
    // mutation table.
    if (m_mutatiesIngevoegd != 0)
        m_aantallen[m_mutaties].invoegingen += m_mutatiesIngevoegd;
    // Without any booked relation there is nothing to write.
    if (m_volgorde.empty())
        return;
    QStringList velden{QStringLiteral("Factuurdatum"), QStringLiteral("Bedrag"), QStringLiteral("Betaald"),
                       QStringLiteral("Saldo"), QStringLiteral("Afgeboekt"), QStringLiteral("Periode"),
                       QStringLiteral("AantalAanmaningen")};
    if (m_debiteur)
        velden << QStringLiteral("AanmaningsSelectie");
    velden << QStringLiteral("Omschrijving") << QStringLiteral("VreemdeValutaBedrag") << QStringLiteral("VreemdeValutaSaldo")
           << QStringLiteral("VreemdeValutaOmschrijving") << QStringLiteral("Documentnummer");
    QStringList zet;
    for (const QString &v : velden)
        zet << v + QStringLiteral(" = ?");
    VoorbereideOpdracht wijzig(m_db, QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(m_facturen, zet.join(u',')));
    VoorbereideOpdracht voegToe(m_db, QStringLiteral("INSERT INTO %1 (%2, %3, Factuur) VALUES (%4)")
                                          .arg(m_facturen, velden.join(u','), m_nummerVeld,
                                               QStringList(velden.size() + 2, QStringLiteral("?")).join(u',')));
    // COALESCE lets a NULL stored total count as 0 before the change is added.
    QSqlQuery totalen = Bereid(
        m_db, QStringLiteral("UPDATE %1 SET TotaalFacturenHuidig = COALESCE(TotaalFacturenHuidig, 0) + ?, "
                             "TotaalBetaaldHuidig = COALESCE(TotaalBetaaldHuidig, 0) + ?, "
                             "SaldoHuidig = COALESCE(SaldoHuidig, 0) + ?, "
                             "TotaalAfgeboektHuidig = COALESCE(TotaalAfgeboektHuidig, 0) + ?, "
                             "TotaalFacturenVorig = COALESCE(TotaalFacturenVorig, 0) + ?, "
                             "SaldoVorig = COALESCE(SaldoVorig, 0) + ? WHERE Nummer = ?")
                  .arg(m_relaties));

    // Per relation, first the totals and then the changed loaded invoices. All six deltas are
    // bound even when 0, which still turns a NULL total into 0.
    for (qint64 nummer : m_volgorde) {
        const Relatie &rel = m_relatiesGeladen[nummer];
        if (rel.totalenGewijzigd) {
            for (int i = 0; i < 6; ++i)
                totalen.bindValue(i, geheel(rel.totalen[size_t(i)]));
            totalen.bindValue(6, geheel(nummer));
            Uitvoeren(totalen);
            // A relation number that is missing from the relations table aborts the run.
            if (totalen.numRowsAffected() != 1)
                throw EAbort(QStringLiteral("%1 %2 niet aanwezig")
                                 .arg(m_debiteur ? QStringLiteral("Debiteur") : QStringLiteral("Crediteur"))
                                 .arg(nummer));
            m_aantallen[m_relaties].wijzigingen += 1;
        }
        for (const Factuur &f : rel.facturen) {
            // Only loaded rows (rowid not 0) that changed are updated; the others are left
            // untouched.
            if (f.rowid != 0 && f.gewijzigd) {
                schrijfFactuur(wijzig, f, nummer, false);
                m_aantallen[m_facturen].wijzigingen += 1;
            }
        }
    }
    // New invoices last, in the order of their relations' first booking.
    for (qint64 nummer : m_volgorde) {
        for (const Factuur &f : m_relatiesGeladen[nummer].facturen) {
            if (f.rowid == 0) {
                schrijfFactuur(voegToe, f, nummer, true);
                m_aantallen[m_facturen].invoegingen += 1;
            }
        }
    }
}

