/*
 * Gathers the mutations of one ledger account over a range of periods and shows them in a table
 * model. GrbMutatieLijstOpbouwen reads the account row and opens the query from GrbMutatieQuery,
 * ordered by VolgordeGrbMutSql. It then lets MutatieLijstVullen produce the lines and sums them.
 * MutatieLijstTabel holds such a list in memory and serves it row by row. MutatieDocumentKoppelen
 * writes a document number to the stored mutation.
 */
#include "reports/GrbMutatieLijst.h"

#include "data/BoekhoudingSchema.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "platform/db/Verbinding.h"

const QStringList &VolgordeGrbMutKeuzes()
{
    // A choice's index is the volgorde that VolgordeGrbMutSql switches on, so both must keep the
    // same order.
    static const QStringList keuzes{QStringLiteral("Periode/datum/referentienummer"), QStringLiteral("Referentienummer"),
                                    QStringLiteral("Dagboek/datum/referentienummer"), QStringLiteral("Bedrag"),
                                    QStringLiteral("Omschrijving"), QStringLiteral("Periode/dagboek/datum")};
    return keuzes;
}

QString VolgordeGrbMutSql(int volgorde, bool halvePagina)
{
    // Every order ends on rowid, so ties keep a fixed order. In the half-page form, the day book
    // order leaves out the reference number. An unknown index gives no ORDER BY.
    switch (volgorde) {
    case 0:
        return QStringLiteral("ORDER BY Periode, Referentiedatum, Referentienummer, rowid");
    case 1:
        return QStringLiteral("ORDER BY Referentienummer, rowid");
    case 2:
        return halvePagina ? QStringLiteral("ORDER BY Dagboek, Referentiedatum, rowid")
                           : QStringLiteral("ORDER BY Dagboek, Referentiedatum, Referentienummer, rowid");
    case 3:
        return QStringLiteral("ORDER BY Bedrag, rowid");
    case 4:
        return QStringLiteral("ORDER BY Omschrijving, rowid");
    case 5:
        return QStringLiteral("ORDER BY Periode, Dagboek, Referentiedatum, rowid");
    default:
        return {};
    }
}

std::unique_ptr<Query> GrbMutatieQuery(const GrbMutatieLijstParameters &p)
{
    auto q = std::make_unique<Query>();
    q->setVerbinding(Boekhouding().naam());
    // The placeholders take the account and the first and last period, both ends included. With
    // alleenNieuw, a null ReedsGeprint counts as not printed.
    q->setSql(QStringLiteral("SELECT rowid AS %1, * FROM Grootboekmutatie WHERE Grootboekrekening = ? "
                             "AND Periode >= ? AND Periode <= ?%2 %3")
                  .arg(QLatin1String(MutatieRowidVeld),
                       p.alleenNieuw ? QStringLiteral(" AND COALESCE(ReedsGeprint, 0) = 0") : QString(),
                       VolgordeGrbMutSql(p.volgorde, p.halvePagina)));
    q->setParameters({p.rekening, p.perioden.van, p.perioden.tm});
    q->setKolomBronnen({BoekhoudingTabel(QStringLiteral("Grootboekmutatie"))});
    q->setKolomsoort(QLatin1String(MutatieRowidVeld), Kolomsoort::Geheel);
    q->open();
    return q;
}

std::optional<GrbMutatieLijst> GrbMutatieLijstOpbouwen(const GrbMutatieLijstParameters &p, const JournaalRegels *journaal)
{
    Query rekening;
    rekening.setVerbinding(Boekhouding().naam());
    rekening.setSql(QStringLiteral("SELECT * FROM Grootboekrekeningen WHERE Nummer = ?"));
    rekening.setParameters({p.rekening});
    rekening.setKolomBronnen({BoekhoudingTabel(QStringLiteral("Grootboekrekeningen"))});
    rekening.open();
    // An account number without an account row gives no list at all, not an empty one.
    if (rekening.isLeeg())
        return std::nullopt;

    GrbMutatieLijst l;
    l.rekening = p.rekening;
    l.naam = rekening.tekst(QStringLiteral("Naam"));
    l.beginbalans = rekening.bedrag(QStringLiteral("Beginbalans"));
    // Journal amounts count only when asked for and a journal was given. The same flag is passed
    // to MutatieLijstVullen.
    const bool metJournaal = p.journalenOpnemen && journaal;
    l.saldo = SaldoPeriode(rekening, p.perioden.van, p.perioden.tm);
    if (metJournaal)
        l.saldo += journaal->bedragRekening(p.rekening);
    const std::unique_ptr<Query> mutaties = GrbMutatieQuery(p);
    // MutatieLijstVullen takes a journal reference even when none is used, so this empty one is
    // passed then.
    static const JournaalRegels geen;
    MutatieLijstVullen(rekening, l.regels, *mutaties, rekening.jaNee(QStringLiteral("Verdichten")), metJournaal,
                       p.perioden.tm, p.perioden.van, p.rekening, metJournaal ? *journaal : geen);
    for (const MutatieLijstRegel &r : l.regels) {
        l.debet += r.Debet;
        l.credit += r.Credit;
    }
    return l;
}

bool MutatieDocumentKoppelen(qint64 mutatieRowid, qint64 documentnummer)
{
    // A rowid of zero or less is refused without a query. The result is true only when exactly one
    // row changed, so a rowid with no mutation gives false.
    if (mutatieRowid <= 0)
        return false;
    QSqlQuery q = Boekhouding().voerUit(QStringLiteral("UPDATE Grootboekmutatie SET Documentnummer = ? WHERE rowid = ?"),
                                        {documentnummer, mutatieRowid});
    return q.numRowsAffected() == 1;
}

MutatieLijstTabel::MutatieLijstTabel(QObject *parent) : Dataset(parent)
{
    // This order must match the fifteen values rijWaarden returns per row; the last column is
    // filled from Mutatie.
    setKolommen({kol::datum(QStringLiteral("Referentiedatum")), kol::kort(QStringLiteral("Dagboek")),
                 kol::lang(QStringLiteral("GrootboekTegen")), kol::lang(QStringLiteral("Kostenplaats")),
                 kol::kort(QStringLiteral("Periode")), kol::tekst(QStringLiteral("Omschrijving"), 40),
                 kol::lang(QStringLiteral("Referentienummer")), kol::bedrag(QStringLiteral("Debet")),
                 kol::bedrag(QStringLiteral("Credit")), kol::jaNee(QStringLiteral("Verwerkt")),
                 kol::lang(QStringLiteral("Grootboekrekening")), kol::lang(QStringLiteral("Documentnummer")),
                 kol::bedrag(QStringLiteral("Bedrag")), kol::tekst(QStringLiteral("DebetCredit"), 1),
                 kol::geheel(QLatin1String(MutatieRowidVeld))});
}

void MutatieLijstTabel::vul(MutatieLijst lijst)
{
    // The list is swapped inside the reset so views never pair old rows with the new count. The
    // row position is set only afterwards.
    beginResetModel();
    m_lijst = std::move(lijst);
    setStaat(Staat::Bladeren);
    endResetModel();
    zetOpEersteRij(!m_lijst.empty());
}

void MutatieLijstTabel::open()
{
    if (!isOpen())
        vul({});
}

void MutatieLijstTabel::close()
{
    beginResetModel();
    m_lijst.clear();
    setStaat(Staat::Gesloten);
    endResetModel();
    zetOpEersteRij(false);
}

const MutatieLijstRegel *MutatieLijstTabel::huidige() const
{
    // Null when the table is closed or its row lies outside the list, e.g. any row of an empty
    // list.
    return isOpen() && rij() >= 0 && rij() < int(m_lijst.size()) ? &m_lijst[size_t(rij())] : nullptr;
}

void MutatieLijstTabel::zetDocument(qint64 documentnummer)
{
    if (!huidige())
        return;
    // Only the line in memory changes, and only its Documentnummer cell is signalled to views.
    m_lijst[size_t(rij())].Documentnummer = documentnummer;
    const int d = veldIndex(QStringLiteral("Documentnummer"));
    Q_EMIT dataChanged(index(rij(), d), index(rij(), d));
}

QVector<QVariant> MutatieLijstTabel::rijWaarden(int r) const
{
    const MutatieLijstRegel &m = m_lijst[size_t(r)];
    const auto datum = [](const QDate &d) { return d.isValid() ? QVariant(DatumNaarOpslag(d)) : QVariant(); };
    // "Vorig subtotaal" and "Verdichte boekingen" stand for no line of their own:
    // their day book, period and the like stay empty.
    const bool eigenRegel = m.Referentiedatum.isValid() || m.Mutatie > 0;
    // On lines without a row of their own, a zero number shows empty while a nonzero one is kept.
    // For example, a subtotal with Dagboek 0 shows no day book.
    const auto getal = [eigenRegel](qint64 n) { return eigenRegel || n != 0 ? QVariant(n) : QVariant(); };
    return {datum(m.Referentiedatum), getal(m.Dagboek), getal(m.GrootboekTegen), getal(m.Kostenplaats),
            getal(m.Periode), m.Omschrijving, getal(m.Referentienummer), m.Debet.toVariant(), m.Credit.toVariant(),
            m.Verwerkt ? 1 : 0, m.Grootboekrekening, m.Documentnummer, m.Bedrag.toVariant(), m.DebetCredit, m.Mutatie};
}
