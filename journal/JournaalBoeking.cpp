/*
 * Posts journal lines for one batch, meaning one period, one booking date and one day book. For
 * each line, VerwerkJournaalregel first claims the Journaal row by marking it 'Z'. It then adds
 * the line's amounts to in-memory period totals per ledger account and cost centre, and writes
 * Grootboekmutatie rows: plain rows at once, condensed rows gathered per account, cost centre and
 * side. Debtor and creditor lines also go to two RelatieBoeking objects. afronden must follow the
 * last line: it writes every gathered total once, checks obsolete accounts, finishes the relation
 * bookings and updates the day book's foreign-currency balance. Any failure throws EAbort.
 */
#include "journal/JournaalBoeking.h"

#include "journal/RelatieBoeking.h"

#include "platform/db/Fouten.h"
#include "platform/db/Verbinding.h"

#include <QStringList>
#include <algorithm>

namespace {

// A VAT amount is booked only when its absolute raw value exceeds this: raw 90 (0,0090) books no
// VAT row, while raw 100 (0,0100) does.
constexpr qint64 Drempel = 90;                     // 0,009 in ten-thousandths
// Condensed rows are both inserted and searched for by this description, so the two uses must keep
// the same text.
const QString VerdichteBoekingen = QStringLiteral("Verdichte boekingen");

// Binds the raw scaled integer rather than a decimal, so the column keeps exact ten-thousandths.
QVariant bedrag(Currency c)
{
    return QVariant::fromValue<qlonglong>(c.raw());
}

QVariant geheel(qint64 n)
{
    return QVariant::fromValue<qlonglong>(n);
}

// Anything other than 'D' maps to 'D', so only 'D' yields 'C'.
char andereZijde(char zijde)
{
    return zijde == 'D' ? 'C' : 'D';
}

// The columns that hold a period's amounts, the same in Grootboekrekeningen and
// Kostenplaatsen: Debet<pp> and Credit<pp> for periods 1..14, Beginbalans for 0 and
// Saldo<pp> for 61..66 (debit positive). Empty for any other period.
QStringList periodeKolommen(int p)
{
    // The period is zero-padded to two digits: period 3 gives "03", which yields Debet03 and
    // Credit03.
    const QString pp = QStringLiteral("%1").arg(p, 2, 10, QLatin1Char('0'));
    if (p == 0)
        return {QStringLiteral("Beginbalans")};
    if (p >= 1 && p <= 14)
        return {QStringLiteral("Debet") + pp, QStringLiteral("Credit") + pp};
    if (p >= 61 && p <= 66)
        return {QStringLiteral("Saldo") + pp};
    return {};
}

} // namespace

JournaalBoeking::JournaalBoeking(const QSqlDatabase &db, int periode, const QString &boekingsdatum,
                                 const BoekDagboek &dagboek, const BoekStamrekeningen &stam,
                                 const QHash<qint64, BoekRekening> &rekeningen)
    : m_db(db), m_periode(periode), m_boekingsdatum(boekingsdatum), m_dagboek(dagboek), m_stam(stam),
      m_rekeningen(rekeningen)
{
    // Parameters 0..5 change per booking, 6..9 per line, 10..12 per batch.
    m_mutatie = VoorbereideOpdracht(m_db, QStringLiteral("INSERT INTO Grootboekmutatie (Grootboekrekening, Kostenplaats, "
                                                         "GrootboekTegen, BTWKode, Bedrag, DebetCredit, Referentienummer, "
                                                         "Referentiedatum, Omschrijving, Documentnummer, Periode, Dagboek, "
                                                         "Boekingsdatum) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    m_mutatie.geheel(10, m_periode);
    m_mutatie.geheel(11, m_dagboek.Nummer);
    m_mutatie.waarde(12, m_boekingsdatum);
    // A new condensed row starts with Referentienummer 1, which counts the first booking in it,
    // with BTWKode and Documentnummer 0 and the booking date as reference date.
    m_verdichtNieuw = Bereid(m_db, QStringLiteral("INSERT INTO Grootboekmutatie (Periode, Grootboekrekening, Kostenplaats, "
                                                  "GrootboekTegen, Dagboek, Boekingsdatum, Referentienummer, "
                                                  "Referentiedatum, BTWKode, Bedrag, DebetCredit, Omschrijving, "
                                                  "Documentnummer) VALUES (?, ?, ?, ?, ?, ?, 1, ?, 0, ?, ?, ?, 0)"));
    // Looks for a condensed row left by an earlier batch with the same date and day book; when
    // several match, the oldest rowid wins.
    m_verdichtZoek = Bereid(m_db, QStringLiteral("SELECT rowid FROM Grootboekmutatie WHERE Periode = ? AND "
                                                 "Grootboekrekening = ? AND Kostenplaats = ? AND Dagboek = ? AND "
                                                 "Boekingsdatum = ? AND DebetCredit = ? AND Omschrijving = ? "
                                                 "ORDER BY rowid LIMIT 1"));
    m_verdichtZoek.setForwardOnly(true);
    // On condensed rows Referentienummer holds the number of bookings, so the count and the amount
    // are added together; COALESCE treats a null as 0.
    m_verdichtBij = Bereid(m_db, QStringLiteral("UPDATE Grootboekmutatie SET Referentienummer = "
                                                "COALESCE(Referentienummer, 0) + ?, Bedrag = COALESCE(Bedrag, 0) + ? "
                                                "WHERE rowid = ?"));
    // A row already marked 'Z' or 'P' matches nothing, so the update changes zero rows, which
    // markeerVerwerkt turns into an abort.
    const QString open = QStringLiteral(" WHERE rowid = ? AND (KodeVerwerkt IS NULL OR "
                                        "(KodeVerwerkt <> 'Z' AND KodeVerwerkt <> 'P'))");
    m_regelVerwerkt = VoorbereideOpdracht(
        m_db, QStringLiteral("UPDATE Journaal SET Bedrag = ?, BTWBedrag = ?, Afboeking = ?, BTWBedragTegenrekening = ?, "
                             "Omschrijving = ?, VreemdeValutaBedragN = ?, VreemdeValutaBTWBedragN = ?, "
                             "VreemdeValutaAfboekingN = ?, VreemdeValutaBTWBedragTegenN = ?, KodeVerwerkt = 'Z'")
            + open);
    // Copies the stored amounts into the N columns inside SQL, so only the rowid is bound, at
    // index 0.
    m_regelVerwerktNationaal = VoorbereideOpdracht(
        m_db, QStringLiteral("UPDATE Journaal SET VreemdeValutaBedragN = Bedrag, VreemdeValutaBTWBedragN = BTWBedrag, "
                             "VreemdeValutaAfboekingN = Afboeking, VreemdeValutaBTWBedragTegenN = BTWBedragTegenrekening, "
                             "KodeVerwerkt = 'Z'")
            + open);
    // VerwerkJournaalregel sends 'D' lines to the first object and 'C' lines to the second.
    m_debiteuren = std::make_unique<RelatieBoeking>(m_db, true, periode, dagboek, stam.SupplementFacturen, m_aantallen);
    m_crediteuren = std::make_unique<RelatieBoeking>(m_db, false, periode, dagboek, stam.SupplementFacturen, m_aantallen);
}

// Defined here because the unique_ptr members need the complete RelatieBoeking type, which the
// header only declares.
JournaalBoeking::~JournaalBoeking() = default;

// Every account a line touches passes through here, so an account missing from the loaded set
// aborts the batch.
const BoekRekening &JournaalBoeking::rekening(qint64 nummer) const
{
    const auto it = m_rekeningen.constFind(nummer);
    if (it == m_rekeningen.cend())
        throw EAbort(QStringLiteral("Grootboekrekening %1 niet aanwezig").arg(nummer));
    return *it;
}

// Periods 1..14 keep debit and credit apart; the opening balance and the history
// years keep one balance, debit positive.
void JournaalBoeking::boekPeriode(Periodebedragen &b, char zijde, Currency x) const
{
    // Example: in period 3, 'C' with 100 adds 100 to credit; in period 0 or 61, the same booking
    // subtracts 100 from debet.
    const int p = m_periode;
    if (p >= 1 && p <= 14)
        (zijde == 'D' ? b.debet : b.credit) += x.raw();
    else
        b.debet += zijde == 'D' ? x.raw() : -x.raw();
}

void JournaalBoeking::BoekGrootboekPeriode(qint64 nummer, char zijde, Currency x)
{
    // Called only for its check. Cost centres get no such check here; schrijfPeriodebedragen
    // rejects a missing one instead.
    rekening(nummer);
    boekPeriode(m_grootboek[nummer], zijde, x);
}

void JournaalBoeking::BoekKostenplaatsPeriode(qint64 kostenplaats, char zijde, Currency x)
{
    boekPeriode(m_kostenplaatsen[kostenplaats], zijde, x);
}

void JournaalBoeking::SchrijfGrootboekmutatie(qint64 nummer, qint64 ander, char zijde, Currency x,
                                              int btwKode, qint64 kostenplaats)
{
    // The in-memory entry counts only bookings not yet in the database. With three bookings of 10
    // on a new key, the insert holds 10 and count 1, and the entry gathers 2 and 20, so afronden
    // leaves count 3 and 30. An existing row instead gathers all three: 3 and 30.
    if (rekening(nummer).verdichten) {
        const VerdichtSleutel sleutel{nummer, kostenplaats, zijde};
        auto it = m_verdicht.find(sleutel);
        if (it != m_verdicht.end()) {
            it->aantal += 1;
            it->bedrag += x.raw();
            return;
        }
        Verdicht v;
        m_verdichtZoek.bindValue(0, m_periode);
        m_verdichtZoek.bindValue(1, geheel(nummer));
        m_verdichtZoek.bindValue(2, geheel(kostenplaats));
        m_verdichtZoek.bindValue(3, m_dagboek.Nummer);
        m_verdichtZoek.bindValue(4, m_boekingsdatum);
        m_verdichtZoek.bindValue(5, m_dc[zijde == 'D' ? 0 : 1]);
        m_verdichtZoek.bindValue(6, VerdichteBoekingen);
        Uitvoeren(m_verdichtZoek);
        if (m_verdichtZoek.next()) {
            v.rowid = m_verdichtZoek.value(0).toLongLong();
            v.aantal = 1;
            v.bedrag = x.raw();
        }
        // Releases the result set so the same prepared query can run again for the next key.
        m_verdichtZoek.finish();
        if (v.rowid == 0) {
            // A new condensed row; later bookings of the batch add to it.
            QSqlQuery &n = m_verdichtNieuw;
            n.bindValue(0, m_periode);
            n.bindValue(1, geheel(nummer));
            n.bindValue(2, geheel(kostenplaats));
            n.bindValue(3, geheel(ander));
            n.bindValue(4, m_dagboek.Nummer);
            n.bindValue(5, m_boekingsdatum);
            n.bindValue(6, m_boekingsdatum);
            n.bindValue(7, bedrag(x));
            n.bindValue(8, m_dc[zijde == 'D' ? 0 : 1]);
            n.bindValue(9, VerdichteBoekingen);
            Uitvoeren(n);
            v.rowid = n.lastInsertId().toLongLong();
            // Counted at once, whereas plain mutations are summed in m_mutatiesIngevoegd and
            // counted in afronden.
            telInvoeging(QStringLiteral("Grootboekmutatie"));
        }
        m_verdicht.insert(sleutel, v);
        // QHash has no stable order, so this list keeps first-use order for the updates in
        // afronden.
        m_verdichtVolgorde.push_back(sleutel);
        return;
    }
    // Indexes 6..9 still hold the values that VerwerkJournaalregel bound for the current line, so
    // this must only run within a line's processing.
    m_mutatie.geheel(0, nummer);
    m_mutatie.geheel(1, kostenplaats);
    m_mutatie.geheel(2, ander);
    m_mutatie.geheel(3, btwKode);
    m_mutatie.geheel(4, x.raw());
    m_mutatie.waarde(5, m_dc[zijde == 'D' ? 0 : 1]);
    m_mutatie.voerUit();
    ++m_mutatiesIngevoegd;
}

void JournaalBoeking::VerwerkJournaalregel(const BoekRegel &r)
{
    const char s = r.DebetCredit;
    const char o = andereZijde(s);
    const qint64 c = r.Tegenrekening;
    const qint64 k = r.Kostenplaats;
    // Any SoortBoeking other than 'G' or 'D' books on the creditor collective account.
    const qint64 a = r.SoortBoeking == 'G' ? r.GrbDebCre
                   : r.SoortBoeking == 'D' ? m_stam.GrootboekDebiteur
                                           : m_stam.GrootboekCrediteur;
    const bool btw = r.BN.abs().raw() > Drempel;
    const bool btwTegen = r.BTN.abs().raw() > Drempel;
    // Net amounts: with N 121,00 and BN 21,00, the own account gets 100,00 and the VAT account
    // 21,00; the counter account gets N minus its own VAT.
    const Currency eigen = r.N - r.BN;
    const Currency tegen = r.N - r.BTN;

    // A line that is no longer open stops the run before anything of it is booked.
    markeerVerwerkt(r);
    // Bound before the first mutation of the line, because SchrijfGrootboekmutatie sets only
    // indexes 0..5.
    m_mutatie.geheel(6, r.Referentienummer);
    m_mutatie.waarde(7, r.Referentiedatum);
    m_mutatie.waarde(8, r.Omschrijving);
    m_mutatie.geheel(9, r.Documentnummer);

    BoekGrootboekPeriode(a, s, eigen);
    SchrijfGrootboekmutatie(a, c, s, eigen, r.BTWKode, k);
    if (btw) {
        BoekGrootboekPeriode(r.BTWGrootboek, s, r.BN);
        // A VAT row carries the cost centre only when its account is a cost type; otherwise it
        // gets 0.
        SchrijfGrootboekmutatie(r.BTWGrootboek, c, s, r.BN, r.BTWKode,
                                rekening(r.BTWGrootboek).kostensoort ? k : 0);
    }
    // A zero counter account books only the own side of the line.
    if (c != 0) {
        BoekGrootboekPeriode(c, o, tegen);
        SchrijfGrootboekmutatie(c, a, o, tegen, r.BTWKodeTegenrekening, rekening(c).kostensoort ? k : 0);
        if (btwTegen) {
            BoekGrootboekPeriode(r.BTWGrootboekTegenrekening, o, r.BTN);
            SchrijfGrootboekmutatie(r.BTWGrootboekTegenrekening, a, o, r.BTN, r.BTWKodeTegenrekening,
                                    rekening(r.BTWGrootboekTegenrekening).kostensoort ? k : 0);
        }
    }
    // The cost centre always gets the own net amount, while VAT and counter amounts reach it only
    // through cost-type accounts, on their own sides.
    if (k != 0) {
        BoekKostenplaatsPeriode(k, s, eigen);
        if (btw && rekening(r.BTWGrootboek).kostensoort)
            BoekKostenplaatsPeriode(k, s, r.BN);
        if (c != 0 && rekening(c).kostensoort)
            BoekKostenplaatsPeriode(k, o, tegen);
        if (c != 0 && btwTegen && rekening(r.BTWGrootboekTegenrekening).kostensoort)
            BoekKostenplaatsPeriode(k, o, r.BTN);
    }
    // A line with zero national amount never reaches the relation bookings, and neither does its
    // write-off.
    if ((r.SoortBoeking == 'D' || r.SoortBoeking == 'C') && !r.N.isZero()) {
        const bool debiteur = r.SoortBoeking == 'D';
        RelatieBoeking &rel = debiteur ? *m_debiteuren : *m_crediteuren;
        rel.nieuweRegel(r);
        rel.boek(r);
        if (!r.AN.isZero()) {
            rel.SchrijfMutatie(r.Referentienummer, 3, r.AN, Currency());
            // A debtor's write-off is a debit on the write-off account, a creditor's a credit.
            const qint64 w = debiteur ? m_stam.GrootboekDebiteurAfboeking : m_stam.GrootboekCrediteurAfboeking;
            const qint64 collectief = debiteur ? m_stam.GrootboekDebiteur : m_stam.GrootboekCrediteur;
            const char positief = debiteur ? 'D' : 'C';
            // Example: a debtor write-off of -5,00 credits the write-off account 5,00 and debits
            // the debtor collective account 5,00.
            const char zijde = r.AN.isNegative() ? andereZijde(positief) : positief;
            const Currency x = r.AN.abs();
            BoekGrootboekPeriode(w, zijde, x);
            // Write-off mutations take the counter account as other account and carry no VAT code
            // or cost centre.
            SchrijfGrootboekmutatie(w, c, zijde, x, 0, 0);
            BoekGrootboekPeriode(collectief, andereZijde(zijde), x);
            SchrijfGrootboekmutatie(collectief, c, andereZijde(zijde), x, 0, 0);
        }
    }
    if (m_dagboek.VreemdeValuta && m_dagboek.GrootboekTegen != 0) {
        // Uses the day-book amount, not N: debit 50 then credit 20 leaves -30 for afronden to add.
        m_vreemdeValutaSaldo += s == 'D' ? -r.Bedrag : r.Bedrag;
        m_vreemdeValutaGewijzigd = true;
    }
}

void JournaalBoeking::markeerVerwerkt(const BoekRegel &r)
{
    // Binds only the rowid, because the SQL copies the amounts itself.
    VoorbereideOpdracht *q = &m_regelVerwerktNationaal;
    if (r.opslagGewijzigd) {
        q = &m_regelVerwerkt;
        // Indexes follow the SET list, with the rowid last at 9.
        q->geheel(0, r.Bedrag.raw());
        q->geheel(1, r.BTWBedrag.raw());
        q->geheel(2, r.Afboeking.raw());
        q->geheel(3, r.BTWBedragTegenrekening.raw());
        q->waarde(4, r.Omschrijving);
        q->geheel(5, r.N.raw());
        q->geheel(6, r.BN.raw());
        q->geheel(7, r.AN.raw());
        q->geheel(8, r.BTN.raw());
        q->geheel(9, r.rowid);
    } else {
        q->geheel(0, r.rowid);
    }
    q->voerUit();
    // Anything but exactly this one row means the line was posted or removed meanwhile.
    if (q->aantalGewijzigd() != 1)
        throw EAbort(QStringLiteral("Regel %1: regel is inmiddels verwerkt of verwijderd").arg(r.Regelnummer));
    // Summed here and counted once in afronden.
    ++m_regelsVerwerkt;
}

void JournaalBoeking::schrijfPeriodebedragen(const QHash<qint64, Periodebedragen> &rijen, const QString &tabel,
                                             const QString &soort)
{
    const QStringList kolommen = periodeKolommen(m_periode);
    QStringList zet;
    for (const QString &k : kolommen)
        zet << QStringLiteral("%1 = COALESCE(%1, 0) + ?").arg(k);
    // A period without columns still finds its rows, as every booking located them.
    QSqlQuery q = Bereid(m_db, QStringLiteral("UPDATE %1 SET %2 WHERE Nummer = ?")
                                   .arg(tabel, zet.isEmpty() ? QStringLiteral("Nummer = Nummer") : zet.join(u',')));
    std::vector<qint64> nummers;
    nummers.reserve(size_t(rijen.size()));
    for (auto it = rijen.cbegin(); it != rijen.cend(); ++it)
        nummers.push_back(it.key());
    // Rows are updated in ascending number order, so the order does not depend on the hash.
    std::sort(nummers.begin(), nummers.end());
    for (qint64 nummer : nummers) {
        const Periodebedragen &b = rijen[nummer];
        int i = 0;
        // With one column the balance goes in debet; with two, debet and credit fill Debet<pp> and
        // Credit<pp>. The number is then bound at the next free index.
        if (kolommen.size() >= 1)
            q.bindValue(i++, geheel(b.debet));
        if (kolommen.size() == 2)
            q.bindValue(i++, geheel(b.credit));
        q.bindValue(i, geheel(nummer));
        Uitvoeren(q);
        // Zero rows means the number does not exist in the table, which aborts the batch.
        if (q.numRowsAffected() != 1)
            throw EAbort(QStringLiteral("%1 %2 niet aanwezig").arg(soort).arg(nummer));
        telWijziging(tabel);
    }
}

void JournaalBoeking::afronden()
{
    // A count of 0 records nothing in m_aantallen.
    telInvoeging(QStringLiteral("Grootboekmutatie"), m_mutatiesIngevoegd);
    telWijziging(QStringLiteral("Journaal"), m_regelsVerwerkt);
    schrijfPeriodebedragen(m_grootboek, QStringLiteral("Grootboekrekeningen"), QStringLiteral("Grootboekrekening"));
    schrijfPeriodebedragen(m_kostenplaatsen, QStringLiteral("Kostenplaatsen"), QStringLiteral("Kostenplaats"));

    // An obsolete account may keep no amounts in the periods of the current year
    // or in the last history year; booking onto it refuses the whole batch.
    QStringList kolommen;
    // Runs after the period amounts are written, so this batch's own amounts count in the check.
    for (int p = 1; p <= 14; ++p) {
        const QString pp = QStringLiteral("%1").arg(p, 2, 10, QLatin1Char('0'));
        kolommen << QStringLiteral("COALESCE(Debet%1, 0) <> 0").arg(pp) << QStringLiteral("COALESCE(Credit%1, 0) <> 0").arg(pp);
    }
    kolommen << QStringLiteral("COALESCE(Saldo61, 0) <> 0");
    QSqlQuery vervallen = Bereid(m_db, QStringLiteral("SELECT (%1) FROM Grootboekrekeningen WHERE Nummer = ?")
                                           .arg(kolommen.join(QStringLiteral(" OR "))));
    std::vector<qint64> geraakt;
    // Only obsolete accounts touched in this batch are checked.
    for (auto it = m_grootboek.cbegin(); it != m_grootboek.cend(); ++it) {
        if (rekening(it.key()).vervallen)
            geraakt.push_back(it.key());
    }
    std::sort(geraakt.begin(), geraakt.end());
    for (qint64 nummer : geraakt) {
        vervallen.bindValue(0, geheel(nummer));
        Uitvoeren(vervallen);
        // A missing row counts as having no amounts.
        const bool bedragen = vervallen.next() && vervallen.value(0).toInt() != 0;
        vervallen.finish();
        if (bedragen)
            throw EAbort(QStringLiteral("Grootboek %1: Record mag niet vervallen; ").arg(nummer));
    }

    for (const VerdichtSleutel &sleutel : m_verdichtVolgorde) {
        const Verdicht &v = m_verdicht[sleutel];
        // A count of 0 means the inserted row already holds everything.
        if (v.aantal == 0)
            continue;
        m_verdichtBij.bindValue(0, geheel(v.aantal));
        m_verdichtBij.bindValue(1, geheel(v.bedrag));
        m_verdichtBij.bindValue(2, geheel(v.rowid));
        Uitvoeren(m_verdichtBij);
        if (m_verdichtBij.numRowsAffected() != 1)
            throw EAbort(QStringLiteral("Verdichte boeking van grootboekrekening %1 niet aanwezig").arg(sleutel.rekening));
        telWijziging(QStringLiteral("Grootboekmutatie"));
    }

    // Runs after the ledger rows, so any failure in them has already thrown before the relation
    // rows are written.
    m_debiteuren->afronden();
    m_crediteuren->afronden();

    if (m_vreemdeValutaGewijzigd) {
        // The batch's net foreign-currency change is added to the day book in one update.
        QSqlQuery dagboek = Bereid(m_db, QStringLiteral("UPDATE Dagboeken SET VreemdeValutaSaldo = "
                                                        "COALESCE(VreemdeValutaSaldo, 0) + ? WHERE Nummer = ?"));
        dagboek.bindValue(0, bedrag(m_vreemdeValutaSaldo));
        dagboek.bindValue(1, m_dagboek.Nummer);
        Uitvoeren(dagboek);
        if (dagboek.numRowsAffected() != 1)
            throw EAbort(QStringLiteral("Dagboek niet aanwezig"));
        telWijziging(QStringLiteral("Dagboeken"));
    }
}
