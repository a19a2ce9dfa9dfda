#pragma once
// The debtor and creditor prints: the balance list, the open items, the ageing
// analysis and the mutation list of a selection of relations, and for creditors the
// payment list ("Betaalstaat") of the invoices falling due in a period.
//
// Ageing. Each invoice's balance goes into one bucket by its age on the "t/m" date:
// with t/m 31-12-2024 an invoice of 01-12-2024 (30 days) is in "000-030 dgn", one of
// 30-11-2024 (31 days) in "031-060 dgn", one of 01-09-2024 (121 days) in "121-xxx dgn".
// A debtor's five buckets add up to its balance: the same invoices feed both, and
// one grouped statement computes them all.
//
// Payment list. An invoice is due on its date plus the creditor's payment term
// (Betaaltermijn days, 0 when the creditor has none): with a term of 30 an invoice
// of 01-05-2024 is due on 31-05-2024, so it is on the list of 31-05 to 31-05 and
// not on that of 01-05 to 30-05. Both bounds count; the invoice date itself does not.
//
// Lists grouped per relation break on the relation number and, in name order, sort
// by name and then number, so two relations of the same name never interleave.
//
//   RelatiePrintOpdracht p = RelatiePrintMaken(RelatieOverzicht::Ouderdomsanalyse, selectie);
//   PaginaModel model = p.opmaak();

#include "platform/report/Databron.h"
#include "platform/report/PaginaModel.h"
#include "platform/report/Rapport.h"
#include "reports/RelatieSelectie.h"

#include <memory>

enum class RelatieOverzicht { Saldilijst = 0, OpenstaandePosten = 1, Ouderdomsanalyse = 2, Mutaties = 3, Betaalstaat = 4 };

struct RelatiePrintOpdracht {
    Rapport rapport;
    std::unique_ptr<Databron> bron;

    PaginaModel opmaak() { return rapport.opmaak(*bron); }
};

// The report and its source for the selection. The payment list is for creditors only.
RelatiePrintOpdracht RelatiePrintMaken(RelatieOverzicht soort, const RelatieSelectie &selectie);

// The title of a print: "Saldilijst debiteuren", "Betaalstaat crediteuren" ...
QString RelatiePrintTitel(RelatieOverzicht soort, RelatieSoort relatie);

// The source of the ageing analysis alone (one row per relation, the five buckets
// DisSaldo000030 .. DisSaldo121999 and TotaalSaldo), not yet opened.
std::unique_ptr<Databron> OuderdomsanalyseBron(const RelatieSelectie &selectie);
// Its statement with the bound parameters it needs, for comparing with SQLite alone.
QString OuderdomsanalyseSql(const RelatieSelectie &selectie);
QVariantMap OuderdomsanalyseParameters(const RelatieSelectie &selectie);
