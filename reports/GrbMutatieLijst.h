#pragma once
// The mutation list of one ledger account over a period range, as the mutation
// view shows it and the column balance, the budget view and the mutation print
// open it: "Vorig subtotaal" for what the period columns hold beyond the listed
// mutations, the posted mutations in the chosen order, and on request the unposted
// journal lines (MutatieLijstVullen). Every posted row carries the rowid of its
// Grootboekmutatie, so a document is linked to exactly that mutation, also when
// two mutations agree on day book, reference, date, side and description.
//
// The order of ledger mutations (VolgordeGrbMut, kept by the main window):
//   0 "Periode/datum/referentienummer"   ORDER BY Periode, Referentiedatum, Referentienummer
//   1 "Referentienummer"                 ORDER BY Referentienummer
//   2 "Dagboek/datum/referentienummer"   ORDER BY Dagboek, Referentiedatum, Referentienummer
//                                        (the half-page print: Dagboek, Referentiedatum)
//   3 "Bedrag"                           ORDER BY Bedrag
//   4 "Omschrijving"                     ORDER BY Omschrijving
//   5 "Periode/dagboek/datum"            ORDER BY Periode, Dagboek, Referentiedatum
// Rows equal in the order keep the order in which they were posted.

#include "data/StandKol.h"
#include "platform/db/Dataset.h"
#include "reports/OverzichtPerioden.h"

#include <QStringList>
#include <memory>
#include <optional>

class JournaalRegels;
class Query;

// The six choices of the order dialog, in their order.
const QStringList &VolgordeGrbMutKeuzes();
// The ORDER BY clause of an order; empty for a value outside 0..5.
QString VolgordeGrbMutSql(int volgorde, bool halvePagina = false);

struct GrbMutatieLijstParameters {
    qint64 rekening = 0;
    PeriodeBereik perioden;
    int volgorde = 0;
    bool journalenOpnemen = false;
    bool alleenNieuw = false; // only mutations not printed before (the mutation print)
    bool halvePagina = false; // the half-page print's order of value 2
};

// The ledger mutations of the account in the range, with MutatieRowid, as a
// query for MutatieLijstVullen (opened).
std::unique_ptr<Query> GrbMutatieQuery(const GrbMutatieLijstParameters &p);

struct GrbMutatieLijst {
    qint64 rekening = 0;
    QString naam;
    Currency beginbalans;   // the account's Beginbalans
    Currency saldo;         // SaldoPeriode over the range, unposted lines included when asked
    Currency debet;         // the sums of the list's Debet and Credit
    Currency credit;
    MutatieLijst regels;
};

// The list of an account, or nothing when the account does not exist. `journaal`
// holds the unposted lines of the range when journalenOpnemen.
std::optional<GrbMutatieLijst> GrbMutatieLijstOpbouwen(const GrbMutatieLijstParameters &p, const JournaalRegels *journaal);

// Links the document to the Grootboekmutatie row (0 removes the link); false when
// the row is no longer there.
bool MutatieDocumentKoppelen(qint64 mutatieRowid, qint64 documentnummer);

// The list as a dataset, for the grid and the document menu: fields Referentiedatum,
// Dagboek, GrootboekTegen, Kostenplaats, Periode, Omschrijving, Referentienummer,
// Debet, Credit, Verwerkt, Grootboekrekening, Documentnummer, Bedrag, DebetCredit,
// MutatieRowid.
class MutatieLijstTabel : public Dataset {
    Q_OBJECT
public:
    explicit MutatieLijstTabel(QObject *parent = nullptr);

    void vul(MutatieLijst lijst);
    const MutatieLijst &lijst() const { return m_lijst; }
    // The current row; nullptr when there is none.
    const MutatieLijstRegel *huidige() const;
    // Stores the document number in the current row (the screen; the mutation is
    // written by MutatieDocumentKoppelen).
    void zetDocument(qint64 documentnummer);

    void open() override;
    void close() override;

protected:
    QVector<QVariant> rijWaarden(int r) const override;
    int rijAantal() const override { return int(m_lijst.size()); }

private:
    MutatieLijst m_lijst;
};
