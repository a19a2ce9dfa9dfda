#pragma once
// "Grootboek: Budge&toverzicht" of "Be&kijken": per account of a range the balance
// over a range of periods beside its budget for those periods, the difference in
// percent and amount, the budget share and the estimate (BudgetoverzichtBerekening.h).
// A double click or F3 opens the account's mutations.

#include "reports/ui/GrootboekOverzichtScherm.h"

class TTbsBekBudget : public TGrootboekRasterScherm {
    Q_OBJECT
public:
    explicit TTbsBekBudget(QWidget *parent = nullptr);

    OverzichtRaster *StringGridBudget = nullptr;

    void StringGridBudgetDblClick() { toonMutaties(2); }

protected:
    GrootboekOverzichtRegels bereken(NummerBereik rekeningen, PeriodeBereik perioden, const JournaalRegels *journaal) override;
};
