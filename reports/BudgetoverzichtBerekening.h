#pragma once
// The budget overview ("Budgetoverzicht") of a range of accounts over a range of
// periods: each account's balance beside the part of its annual budget that falls
// in those periods, the balance as a percentage of that budget, the difference and
// the budget share, and the account's further estimate (Begroting).
//
// Twelve periods, periods 1..3, BudgetBedrag 1.200,00 without a budget spread:
// the share is 8,33 + 8,33 + 8,34 = 25,00 %, the budget 300,00; a balance of 150,00
// is 50,00 % of it and 150,00 below it:
//   4000 | Kosten | 150,00 | 300,00 | 50,00 | -150,00 | 25,00 | (Begroting)
// A budget of 0 gives 100,00 %, and so does a percentage that comes out 0.
// For an earlier year 61..66 the budget is BudgetBedrag61..66 whole (100,00 %).
//
// Columns (GrootboekOverzichtRegel::bedrag): Saldo, Budget, Verschil Perc.,
// Verschil Bedrag, Budgetperc., Begroting (the last only for a current-year range).
// The print writes balance and budget also when 0 and leaves written-off amounts
// of unposted lines out of the balance; the view shows no zeros and counts them.

#include "common/NummerBereik.h"
#include "reports/GrootboekOverzichtRegel.h"
#include "reports/OverzichtPerioden.h"

class JournaalRegels;

struct BudgetoverzichtParameters {
    NummerBereik rekeningen;
    PeriodeBereik perioden;
    int maximumperiode = 12;
    bool alleenMetSaldo = true; // the view's "Alleen rekeningen met saldo", the print's "... met mutaties"
    bool subtotalen = true;
    bool journalenOpnemen = false;
    OverzichtWeergave weergave = OverzichtWeergave::Print;
};

enum BudgetoverzichtKolom { BoSaldo, BoBudget, BoVerschilPerc, BoVerschilBedrag, BoBudgetPerc, BoBegroting };

// The figures of one account.
struct BudgetBedragen {
    Currency Saldo;
    Currency PeriodeBudget;
    Currency VerschilPerc;
    Currency VerschilBedrag;
    Currency BudgetPerc;
};
// saldo: the balance to set against the budget (journal lines included);
// jaarbudget: BudgetBedrag of the current year, or of the earlier year van;
// aandeel: the share of the annual budget in the range (100 for an earlier year).
BudgetBedragen BudgetBedragenBerekenen(Currency saldo, Currency jaarbudget, Currency aandeel, bool vorigJaar);

struct Budgetoverzicht {
    GrootboekOverzichtRegels regels;
    Currency totaalSaldo;
    Currency totaalBudget;
    Currency totaalPercentage; // saldo / budget total, 0 when the budget total is 0
    Currency totaalVerschil;
    Currency totaalBegroting;
};

Budgetoverzicht BudgetoverzichtBerekenen(const BudgetoverzichtParameters &p, const JournaalRegels *journaal);
