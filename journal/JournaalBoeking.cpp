#include "journal/JournaalBoeking.h"

#include "platform/db/Fouten.h"
#include "platform/db/Verbinding.h"

#include <QStringList>
#include <algorithm>

namespace {

constexpr qint64 VoorschotBasis = 99000000;        // relation + this = the relation's advance invoice
constexpr qint64 Drempel = 90;                     // 0,009 in ten-thousandths
const QString VerdichteBoekingen = QStringLiteral("Verdichte boekingen");

QVariant bedrag(Currency c)
{
    return QVariant::fromValue<qlonglong>(c.raw());
}

QVariant geheel(qint64 n)
{
    return QVariant::fromValue<qlonglong>(n);
}

QSqlQuery bereid(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw EDAOError(FoutTekst(q));
    return q;
}

char andereZijde(char zijde)
{
    return zijde == 'D' ? 'C' : 'D';
}

// The period columns in the order of Periodebedragen::delta.
QStringList periodeKolommen()
{
    QStringList k{QStringLiteral("Beginbalans")};
    for (int p = 1; p <= 14; ++p) {
        const QString pp = QStringLiteral("%1").arg(p, 2, 10, QLatin1Char('0'));
        k << QStringLiteral("Debet") + pp << QStringLiteral("Credit") + pp;
    }
    for (int p = 61; p <= 66; ++p)
        k << QStringLiteral("Saldo%1").arg(p);
    return k;
}

QString periodeUpdateSql(const QString &tabel)
{
    QStringList zet;
    for (const QString &k : periodeKolommen())
        zet << QStringLiteral("\"%1\" = COALESCE(\"%1\", 0) + ?").arg(k);
    return QStringLiteral("UPDATE \"%1\" SET %2 WHERE Nummer = ?").arg(tabel, zet.join(QStringLiteral(", ")));
}

} // namespace

// The open items of debtors or creditors: relation totals, invoices and relation
// mutations. Debtors and creditors differ only in their tables, in which day books
// hold invoices (3 or 5 for debtors, 4 or 5 for creditors) and in the side that
// counts positive: a debtor's invoice is a debit, his payment a credit.
//
// Example: a bank payment of 150,00 (credit, no invoice named) from a debtor with
// invoices 1 and 2 of 100,00 each pays invoice 1 in full and 50,00 of invoice 2,
// with one payment mutation (Kode 2) on each.
class RelatieBoeking {
public:
    RelatieBoeking(const QSqlDatabase &db, bool debiteur, int periode, const BoekDagboek &dagboek, bool supplement,
                   Schrijfaantallen &aantallen);

    // BoekDebiteurTotalen and VerwerkDebiteurFactuur (or the creditor twins).
    void boek(const BoekRegel &r);
    void SchrijfMutatie(const BoekRegel &r, qint64 factuur, int kode, Currency bedrag, Currency vreemd);
    void afronden();

private:
    struct Factuur {
        qint64 rowid = 0; // 0: new, inserted by afronden()
        qint64 nummer = 0;
        QVariant Factuurdatum;
        qint64 Bedrag = 0, Betaald = 0, Saldo = 0, Afgeboekt = 0;
        qint64 Periode = 0, AantalAanmaningen = 0, AanmaningsSelectie = 0;
        QVariant Omschrijving;
        qint64 VreemdeValutaBedrag = 0, VreemdeValutaBetaald = 0, VreemdeValutaSaldo = 0;
        QVariant VreemdeValutaOmschrijving;
        qint64 Documentnummer = 0;
        bool gewijzigd = false;
    };
    struct Relatie {
        std::vector<Factuur> facturen; // in Factuur order, new ones after equal numbers
        std::array<qint64, 6> totalen{}; // see Totaal
        bool totalenGewijzigd = false;
    };
    enum Totaal { FacturenHuidig, BetaaldHuidig, SaldoHuidig, AfgeboektHuidig, FacturenVorig, SaldoVorig };

    Relatie &relatie(qint64 nummer);
    static int zoek(const Relatie &rel, qint64 factuur);
    int nieuweFactuur(Relatie &rel, qint64 nummer);
    void betaal(Factuur &f, qint64 bedrag) // Betaald += bedrag, Saldo -= bedrag
    {
        f.Betaald += bedrag;
        f.Saldo -= bedrag;
        f.gewijzigd = true;
    }
    void schrijfFactuur(QSqlQuery &q, const Factuur &f, qint64 relatie, bool nieuw);

    QSqlDatabase m_db;
    bool m_debiteur;
    int m_periode;
    BoekDagboek m_dagboek;
    bool m_supplement;
    bool m_factuurDagboek;
    Schrijfaantallen &m_aantallen;
    QString m_relaties, m_facturen, m_mutaties, m_nummerVeld;

    QSqlQuery m_laadFacturen;
    QSqlQuery m_mutatie;
    QHash<qint64, Relatie> m_relatiesGeladen;
    std::vector<qint64> m_volgorde; // relations in the order of first booking
};

RelatieBoeking::RelatieBoeking(const QSqlDatabase &db, bool debiteur, int periode, const BoekDagboek &dagboek,
                               bool supplement, Schrijfaantallen &aantallen)
    : m_db(db), m_debiteur(debiteur), m_periode(periode), m_dagboek(dagboek), m_supplement(supplement),
      m_aantallen(aantallen)
{
    m_factuurDagboek = dagboek.Soort == 5 || dagboek.Soort == (debiteur ? 3 : 4);
    m_relaties = debiteur ? QStringLiteral("Debiteuren") : QStringLiteral("Crediteuren");
    m_facturen = debiteur ? QStringLiteral("DebiteurenFacturen") : QStringLiteral("CrediteurenFacturen");
    m_mutaties = debiteur ? QStringLiteral("DebiteurenMutaties") : QStringLiteral("CrediteurenMutaties");
    m_nummerVeld = debiteur ? QStringLiteral("Debiteurennummer") : QStringLiteral("Crediteurennummer");
    m_laadFacturen = bereid(
        m_db, QStringLiteral("SELECT rowid, Factuur, Factuurdatum, Bedrag, Betaald, Saldo, Afgeboekt, Periode, "
                             "AantalAanmaningen, %1, Omschrijving, VreemdeValutaBedrag, VreemdeValutaBetaald, "
                             "VreemdeValutaSaldo, VreemdeValutaOmschrijving, Documentnummer FROM %2 "
                             "WHERE %3 = ? ORDER BY Factuur, rowid")
                  .arg(debiteur ? QStringLiteral("AanmaningsSelectie") : QStringLiteral("0"), m_facturen, m_nummerVeld));
    m_laadFacturen.setForwardOnly(true);
    m_mutatie = bereid(m_db, QStringLiteral("INSERT INTO %1 (%2, Factuur, Kode, Bedrag, Datum, Dagboek, VreemdeValutaBedrag, "
                                            "VreemdeValutaOmschrijving, Omschrijving, Documentnummer) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                 .arg(m_mutaties, m_nummerVeld));
}

RelatieBoeking::Relatie &RelatieBoeking::relatie(qint64 nummer)
{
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
    m_laadFacturen.finish();
    m_volgorde.push_back(nummer);
    return *m_relatiesGeladen.insert(nummer, std::move(rel));
}

int RelatieBoeking::zoek(const Relatie &rel, qint64 factuur)
{
    const auto it = std::lower_bound(rel.facturen.begin(), rel.facturen.end(), factuur,
                                     [](const Factuur &f, qint64 n) { return f.nummer < n; });
    if (it == rel.facturen.end() || it->nummer != factuur)
        return -1;
    return int(it - rel.facturen.begin());
}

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
        SchrijfMutatie(r, nummer, 1, Currency::fromRaw(t), f);
        // An advance paid earlier settles the new invoice as far as it goes.
        const int v = zoek(rel, voorschot);
        if (v >= 0 && t > 0 && rel.facturen[size_t(v)].Saldo < 0) {
            qint64 p = t;
            const qint64 tegoed = -rel.facturen[size_t(v)].Saldo;
            if (p > tegoed)
                p = tegoed;
            betaal(rel.facturen[size_t(v)], -p);
            SchrijfMutatie(r, voorschot, 5, Currency::fromRaw(p), Currency());
            betaal(rel.facturen[size_t(i)], p);
            SchrijfMutatie(r, nummer, 5, Currency::fromRaw(p), Currency());
        }
        return;
    }

    qint64 doel = nummer;
    if (doel == 0) {
        if (!rel.facturen.empty()) {
            // Allocate over the invoices in ascending number; a negative balance is
            // cleared too and enlarges what is left. What remains goes on the last one.
            qint64 toegewezen = 0;
            for (Factuur &fa : rel.facturen) {
                if (toegewezen == t)
                    break;
                const qint64 rest = t - toegewezen;
                const qint64 p = fa.Saldo < rest ? fa.Saldo : rest;
                if (p != 0) {
                    betaal(fa, p);
                    SchrijfMutatie(r, fa.nummer, 2, Currency::fromRaw(p), Currency());
                    toegewezen += p;
                }
            }
            if (toegewezen != t) {
                Factuur &laatste = rel.facturen.back();
                const qint64 p = t - toegewezen;
                betaal(laatste, p);
                SchrijfMutatie(r, laatste.nummer, 2, Currency::fromRaw(p), Currency());
            }
            return;
        }
        doel = voorschot;
    }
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
        SchrijfMutatie(r, voorschot, 5, Currency::fromRaw(-t), Currency());
        return;
    }
    const int i = zoek(rel, doel);
    if (i < 0)
        throw EAbort(QStringLiteral("Factuur %1 van %2 %3 niet aanwezig")
                         .arg(doel)
                         .arg(m_debiteur ? QStringLiteral("debiteur") : QStringLiteral("crediteur"))
                         .arg(z));
    Factuur &fa = rel.facturen[size_t(i)];
    betaal(fa, t);
    fa.Afgeboekt += r.AN.raw();
    SchrijfMutatie(r, doel, 2, Currency::fromRaw(t) - r.AN, f);
}

void RelatieBoeking::SchrijfMutatie(const BoekRegel &r, qint64 factuur, int kode, Currency bedrag, Currency vreemd)
{
    m_mutatie.bindValue(0, geheel(r.GrbDebCre));
    m_mutatie.bindValue(1, geheel(factuur));
    m_mutatie.bindValue(2, kode);
    m_mutatie.bindValue(3, ::bedrag(bedrag));
    m_mutatie.bindValue(4, r.Referentiedatum);
    m_mutatie.bindValue(5, m_dagboek.Nummer);
    if (m_dagboek.VreemdeValuta) {
        m_mutatie.bindValue(6, ::bedrag(vreemd));
        m_mutatie.bindValue(7, m_dagboek.VreemdeValutaOmschrijving);
    } else {
        m_mutatie.bindValue(6, geheel(0));
        m_mutatie.bindValue(7, QVariant());
    }
    m_mutatie.bindValue(8, r.Omschrijving);
    m_mutatie.bindValue(9, geheel(r.Documentnummer));
    Uitvoeren(m_mutatie);
    m_aantallen[m_mutaties].invoegingen += 1;
}

void RelatieBoeking::schrijfFactuur(QSqlQuery &q, const Factuur &f, qint64 relatie, bool nieuw)
{
    int i = 0;
    q.bindValue(i++, f.Factuurdatum);
    q.bindValue(i++, geheel(f.Bedrag));
    q.bindValue(i++, geheel(f.Betaald));
    q.bindValue(i++, geheel(f.Saldo));
    q.bindValue(i++, geheel(f.Afgeboekt));
    q.bindValue(i++, geheel(f.Periode));
    q.bindValue(i++, geheel(f.AantalAanmaningen));
    if (m_debiteur)
        q.bindValue(i++, geheel(f.AanmaningsSelectie));
    q.bindValue(i++, f.Omschrijving);
    q.bindValue(i++, geheel(f.VreemdeValutaBedrag));
    q.bindValue(i++, geheel(f.VreemdeValutaSaldo));
    q.bindValue(i++, f.VreemdeValutaOmschrijving);
    q.bindValue(i++, geheel(f.Documentnummer));
    q.bindValue(i++, geheel(nieuw ? relatie : f.rowid));
    if (nieuw)
        q.bindValue(i++, geheel(f.nummer));
    if (!q.exec())
        throw EAbort(QStringLiteral("Fout bij verwerking factuur %1: %2").arg(f.nummer).arg(FoutTekst(q)));
    if (!nieuw && q.numRowsAffected() != 1)
        throw EAbort(QStringLiteral("Fout bij verwerking factuur %1").arg(f.nummer));
}

void RelatieBoeking::afronden()
{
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
    QSqlQuery wijzig = bereid(m_db, QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(m_facturen, zet.join(u',')));
    QSqlQuery voegToe = bereid(m_db, QStringLiteral("INSERT INTO %1 (%2, %3, Factuur) VALUES (%4)")
                                         .arg(m_facturen, velden.join(u','), m_nummerVeld,
                                              QStringList(velden.size() + 2, QStringLiteral("?")).join(u',')));
    QSqlQuery totalen = bereid(
        m_db, QStringLiteral("UPDATE %1 SET TotaalFacturenHuidig = COALESCE(TotaalFacturenHuidig, 0) + ?, "
                             "TotaalBetaaldHuidig = COALESCE(TotaalBetaaldHuidig, 0) + ?, "
                             "SaldoHuidig = COALESCE(SaldoHuidig, 0) + ?, "
                             "TotaalAfgeboektHuidig = COALESCE(TotaalAfgeboektHuidig, 0) + ?, "
                             "TotaalFacturenVorig = COALESCE(TotaalFacturenVorig, 0) + ?, "
                             "SaldoVorig = COALESCE(SaldoVorig, 0) + ? WHERE Nummer = ?")
                  .arg(m_relaties));

    for (qint64 nummer : m_volgorde) {
        const Relatie &rel = m_relatiesGeladen[nummer];
        if (rel.totalenGewijzigd) {
            for (int i = 0; i < 6; ++i)
                totalen.bindValue(i, geheel(rel.totalen[size_t(i)]));
            totalen.bindValue(6, geheel(nummer));
            Uitvoeren(totalen);
            if (totalen.numRowsAffected() != 1)
                throw EAbort(QStringLiteral("%1 %2 niet aanwezig")
                                 .arg(m_debiteur ? QStringLiteral("Debiteur") : QStringLiteral("Crediteur"))
                                 .arg(nummer));
            m_aantallen[m_relaties].wijzigingen += 1;
        }
        for (const Factuur &f : rel.facturen) {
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

JournaalBoeking::JournaalBoeking(const QSqlDatabase &db, int periode, const QString &boekingsdatum,
                                 const BoekDagboek &dagboek, const BoekStamrekeningen &stam,
                                 const QHash<qint64, BoekRekening> &rekeningen)
    : m_db(db), m_periode(periode), m_boekingsdatum(boekingsdatum), m_dagboek(dagboek), m_stam(stam),
      m_rekeningen(rekeningen)
{
    m_mutatie = bereid(m_db, QStringLiteral("INSERT INTO Grootboekmutatie (Periode, Grootboekrekening, Kostenplaats, "
                                            "GrootboekTegen, Dagboek, Boekingsdatum, Referentienummer, Referentiedatum, "
                                            "BTWKode, Bedrag, DebetCredit, Omschrijving, Documentnummer) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    m_verdichtZoek = bereid(m_db, QStringLiteral("SELECT rowid FROM Grootboekmutatie WHERE Periode = ? AND "
                                                 "Grootboekrekening = ? AND Kostenplaats = ? AND Dagboek = ? AND "
                                                 "Boekingsdatum = ? AND DebetCredit = ? AND Omschrijving = ? "
                                                 "ORDER BY rowid LIMIT 1"));
    m_verdichtZoek.setForwardOnly(true);
    m_verdichtBij = bereid(m_db, QStringLiteral("UPDATE Grootboekmutatie SET Referentienummer = "
                                                "COALESCE(Referentienummer, 0) + ?, Bedrag = COALESCE(Bedrag, 0) + ? "
                                                "WHERE rowid = ?"));
    m_regelVerwerkt = bereid(
        m_db, QStringLiteral("UPDATE Journaal SET Bedrag = ?, BTWBedrag = ?, Afboeking = ?, BTWBedragTegenrekening = ?, "
                             "Omschrijving = ?, VreemdeValutaBedragN = ?, VreemdeValutaBTWBedragN = ?, "
                             "VreemdeValutaAfboekingN = ?, VreemdeValutaBTWBedragTegenN = ?, KodeVerwerkt = 'Z' "
                             "WHERE rowid = ? AND (KodeVerwerkt IS NULL OR (KodeVerwerkt <> 'Z' AND KodeVerwerkt <> 'P'))"));
    m_debiteuren = std::make_unique<RelatieBoeking>(m_db, true, periode, dagboek, stam.SupplementFacturen, m_aantallen);
    m_crediteuren = std::make_unique<RelatieBoeking>(m_db, false, periode, dagboek, stam.SupplementFacturen, m_aantallen);
}

JournaalBoeking::~JournaalBoeking() = default;

const BoekRekening &JournaalBoeking::rekening(qint64 nummer) const
{
    const auto it = m_rekeningen.constFind(nummer);
    if (it == m_rekeningen.cend())
        throw EAbort(QStringLiteral("Grootboekrekening %1 niet aanwezig").arg(nummer));
    return *it;
}

// The index into Periodebedragen::delta and the signed amount for a booking of x
// on a side in the batch's period; -1 for a period without columns.
int JournaalBoeking::periodeKolom(char zijde, Currency x, qint64 &bedrag) const
{
    const int p = m_periode;
    if (p == 0) {
        bedrag = zijde == 'D' ? x.raw() : -x.raw();
        return 0;
    }
    if (p >= 1 && p <= 14) {
        bedrag = x.raw();
        return 1 + (p - 1) * 2 + (zijde == 'D' ? 0 : 1);
    }
    if (p >= 61 && p <= 66) {
        bedrag = zijde == 'D' ? x.raw() : -x.raw();
        return 29 + (p - 61);
    }
    return -1;
}

void JournaalBoeking::BoekGrootboekPeriode(qint64 nummer, char zijde, Currency x)
{
    rekening(nummer);
    Periodebedragen &b = m_grootboek[nummer];
    qint64 bedrag = 0;
    const int k = periodeKolom(zijde, x, bedrag);
    if (k >= 0)
        b.delta[size_t(k)] += bedrag;
}

void JournaalBoeking::BoekKostenplaatsPeriode(qint64 kostenplaats, char zijde, Currency x)
{
    Periodebedragen &b = m_kostenplaatsen[kostenplaats];
    qint64 bedrag = 0;
    const int k = periodeKolom(zijde, x, bedrag);
    if (k >= 0)
        b.delta[size_t(k)] += bedrag;
}

void JournaalBoeking::SchrijfGrootboekmutatie(const BoekRegel &r, qint64 nummer, qint64 ander, char zijde, Currency x,
                                              int btwKode, qint64 kostenplaats)
{
    QSqlQuery &q = m_mutatie;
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
        m_verdichtZoek.finish();
        if (v.rowid == 0) {
            // A new condensed row; later bookings of the batch add to it.
            q.bindValue(0, m_periode);
            q.bindValue(1, geheel(nummer));
            q.bindValue(2, geheel(kostenplaats));
            q.bindValue(3, geheel(ander));
            q.bindValue(4, m_dagboek.Nummer);
            q.bindValue(5, m_boekingsdatum);
            q.bindValue(6, geheel(1));
            q.bindValue(7, m_boekingsdatum);
            q.bindValue(8, 0);
            q.bindValue(9, bedrag(x));
            q.bindValue(10, m_dc[zijde == 'D' ? 0 : 1]);
            q.bindValue(11, VerdichteBoekingen);
            q.bindValue(12, geheel(0));
            Uitvoeren(q);
            v.rowid = q.lastInsertId().toLongLong();
            telInvoeging(QStringLiteral("Grootboekmutatie"));
        }
        m_verdicht.insert(sleutel, v);
        m_verdichtVolgorde.push_back(sleutel);
        return;
    }
    q.bindValue(0, m_periode);
    q.bindValue(1, geheel(nummer));
    q.bindValue(2, geheel(kostenplaats));
    q.bindValue(3, geheel(ander));
    q.bindValue(4, m_dagboek.Nummer);
    q.bindValue(5, m_boekingsdatum);
    q.bindValue(6, geheel(r.Referentienummer));
    q.bindValue(7, r.Referentiedatum);
    q.bindValue(8, btwKode);
    q.bindValue(9, bedrag(x));
    q.bindValue(10, m_dc[zijde == 'D' ? 0 : 1]);
    q.bindValue(11, r.Omschrijving);
    q.bindValue(12, geheel(r.Documentnummer));
    Uitvoeren(q);
    telInvoeging(QStringLiteral("Grootboekmutatie"));
}

void JournaalBoeking::VerwerkJournaalregel(const BoekRegel &r)
{
    const char s = r.DebetCredit;
    const char o = andereZijde(s);
    const qint64 c = r.Tegenrekening;
    const qint64 k = r.Kostenplaats;
    const qint64 a = r.SoortBoeking == 'G' ? r.GrbDebCre
                   : r.SoortBoeking == 'D' ? m_stam.GrootboekDebiteur
                                           : m_stam.GrootboekCrediteur;
    const bool btw = r.BN.abs().raw() > Drempel;
    const bool btwTegen = r.BTN.abs().raw() > Drempel;
    const Currency eigen = r.N - r.BN;
    const Currency tegen = r.N - r.BTN;

    BoekGrootboekPeriode(a, s, eigen);
    SchrijfGrootboekmutatie(r, a, c, s, eigen, r.BTWKode, k);
    if (btw) {
        BoekGrootboekPeriode(r.BTWGrootboek, s, r.BN);
        SchrijfGrootboekmutatie(r, r.BTWGrootboek, c, s, r.BN, r.BTWKode,
                                rekening(r.BTWGrootboek).kostensoort ? k : 0);
    }
    if (c != 0) {
        BoekGrootboekPeriode(c, o, tegen);
        SchrijfGrootboekmutatie(r, c, a, o, tegen, r.BTWKodeTegenrekening, rekening(c).kostensoort ? k : 0);
        if (btwTegen) {
            BoekGrootboekPeriode(r.BTWGrootboekTegenrekening, o, r.BTN);
            SchrijfGrootboekmutatie(r, r.BTWGrootboekTegenrekening, a, o, r.BTN, r.BTWKodeTegenrekening,
                                    rekening(r.BTWGrootboekTegenrekening).kostensoort ? k : 0);
        }
    }
    if (k != 0) {
        BoekKostenplaatsPeriode(k, s, eigen);
        if (btw && rekening(r.BTWGrootboek).kostensoort)
            BoekKostenplaatsPeriode(k, s, r.BN);
        if (c != 0 && rekening(c).kostensoort)
            BoekKostenplaatsPeriode(k, o, tegen);
        if (c != 0 && btwTegen && rekening(r.BTWGrootboekTegenrekening).kostensoort)
            BoekKostenplaatsPeriode(k, o, r.BTN);
    }
    if ((r.SoortBoeking == 'D' || r.SoortBoeking == 'C') && !r.N.isZero()) {
        const bool debiteur = r.SoortBoeking == 'D';
        RelatieBoeking &rel = debiteur ? *m_debiteuren : *m_crediteuren;
        rel.boek(r);
        if (!r.AN.isZero()) {
            rel.SchrijfMutatie(r, r.Referentienummer, 3, r.AN, Currency());
            // A debtor's write-off is a debit on the write-off account, a creditor's a credit.
            const qint64 w = debiteur ? m_stam.GrootboekDebiteurAfboeking : m_stam.GrootboekCrediteurAfboeking;
            const qint64 collectief = debiteur ? m_stam.GrootboekDebiteur : m_stam.GrootboekCrediteur;
            const char positief = debiteur ? 'D' : 'C';
            const char zijde = r.AN.isNegative() ? andereZijde(positief) : positief;
            const Currency x = r.AN.abs();
            BoekGrootboekPeriode(w, zijde, x);
            SchrijfGrootboekmutatie(r, w, c, zijde, x, 0, 0);
            BoekGrootboekPeriode(collectief, andereZijde(zijde), x);
            SchrijfGrootboekmutatie(r, collectief, c, andereZijde(zijde), x, 0, 0);
        }
    }
    if (m_dagboek.VreemdeValuta && m_dagboek.GrootboekTegen != 0) {
        m_vreemdeValutaSaldo += s == 'D' ? -r.Bedrag : r.Bedrag;
        m_vreemdeValutaGewijzigd = true;
    }
    markeerVerwerkt(r);
}

void JournaalBoeking::markeerVerwerkt(const BoekRegel &r)
{
    QSqlQuery &q = m_regelVerwerkt;
    q.bindValue(0, bedrag(r.Bedrag));
    q.bindValue(1, bedrag(r.BTWBedrag));
    q.bindValue(2, bedrag(r.Afboeking));
    q.bindValue(3, bedrag(r.BTWBedragTegenrekening));
    q.bindValue(4, r.Omschrijving);
    q.bindValue(5, bedrag(r.N));
    q.bindValue(6, bedrag(r.BN));
    q.bindValue(7, bedrag(r.AN));
    q.bindValue(8, bedrag(r.BTN));
    q.bindValue(9, geheel(r.rowid));
    Uitvoeren(q);
    // Anything but exactly this one row means the line was posted or removed meanwhile.
    if (q.numRowsAffected() != 1)
        throw EAbort(QStringLiteral("Regel %1: regel is inmiddels verwerkt of verwijderd").arg(r.Regelnummer));
    telWijziging(QStringLiteral("Journaal"));
}

void JournaalBoeking::schrijfPeriodebedragen(QSqlQuery &q, const QHash<qint64, Periodebedragen> &rijen,
                                             const QString &tabel, const QString &soort)
{
    std::vector<qint64> nummers;
    nummers.reserve(size_t(rijen.size()));
    for (auto it = rijen.cbegin(); it != rijen.cend(); ++it)
        nummers.push_back(it.key());
    std::sort(nummers.begin(), nummers.end());
    for (qint64 nummer : nummers) {
        const Periodebedragen &b = rijen[nummer];
        for (size_t i = 0; i < b.delta.size(); ++i)
            q.bindValue(int(i), geheel(b.delta[i]));
        q.bindValue(int(b.delta.size()), geheel(nummer));
        Uitvoeren(q);
        if (q.numRowsAffected() != 1)
            throw EAbort(QStringLiteral("%1 %2 niet aanwezig").arg(soort).arg(nummer));
        telWijziging(tabel);
    }
}

void JournaalBoeking::afronden()
{
    QSqlQuery grootboek = bereid(m_db, periodeUpdateSql(QStringLiteral("Grootboekrekeningen")));
    schrijfPeriodebedragen(grootboek, m_grootboek, QStringLiteral("Grootboekrekeningen"), QStringLiteral("Grootboekrekening"));
    QSqlQuery kostenplaatsen = bereid(m_db, periodeUpdateSql(QStringLiteral("Kostenplaatsen")));
    schrijfPeriodebedragen(kostenplaatsen, m_kostenplaatsen, QStringLiteral("Kostenplaatsen"),
                           QStringLiteral("Kostenplaats"));

    // An obsolete account may keep no amounts in the periods of the current year
    // or in the last history year; booking onto it refuses the whole batch.
    QStringList kolommen;
    for (int p = 1; p <= 14; ++p) {
        const QString pp = QStringLiteral("%1").arg(p, 2, 10, QLatin1Char('0'));
        kolommen << QStringLiteral("COALESCE(Debet%1, 0) <> 0").arg(pp) << QStringLiteral("COALESCE(Credit%1, 0) <> 0").arg(pp);
    }
    kolommen << QStringLiteral("COALESCE(Saldo61, 0) <> 0");
    QSqlQuery vervallen = bereid(m_db, QStringLiteral("SELECT (%1) FROM Grootboekrekeningen WHERE Nummer = ?")
                                           .arg(kolommen.join(QStringLiteral(" OR "))));
    std::vector<qint64> geraakt;
    for (auto it = m_grootboek.cbegin(); it != m_grootboek.cend(); ++it) {
        if (rekening(it.key()).vervallen)
            geraakt.push_back(it.key());
    }
    std::sort(geraakt.begin(), geraakt.end());
    for (qint64 nummer : geraakt) {
        vervallen.bindValue(0, geheel(nummer));
        Uitvoeren(vervallen);
        const bool bedragen = vervallen.next() && vervallen.value(0).toInt() != 0;
        vervallen.finish();
        if (bedragen)
            throw EAbort(QStringLiteral("Grootboek %1: Record mag niet vervallen; ").arg(nummer));
    }

    for (const VerdichtSleutel &sleutel : m_verdichtVolgorde) {
        const Verdicht &v = m_verdicht[sleutel];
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

    m_debiteuren->afronden();
    m_crediteuren->afronden();

    if (m_vreemdeValutaGewijzigd) {
        QSqlQuery dagboek = bereid(m_db, QStringLiteral("UPDATE Dagboeken SET VreemdeValutaSaldo = "
                                                        "COALESCE(VreemdeValutaSaldo, 0) + ? WHERE Nummer = ?"));
        dagboek.bindValue(0, bedrag(m_vreemdeValutaSaldo));
        dagboek.bindValue(1, m_dagboek.Nummer);
        Uitvoeren(dagboek);
        if (dagboek.numRowsAffected() != 1)
            throw EAbort(QStringLiteral("Dagboek niet aanwezig"));
        telWijziging(QStringLiteral("Dagboeken"));
    }
}
