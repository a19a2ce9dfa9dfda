#pragma once
// "Grootboek: Budge&toverzicht" of "Be&kijken": per account of a range the balance
// over a range of periods beside its budget for those periods, the difference in
// percent and amount, the budget share and the estimate (BudgetoverzichtBerekening.h).
// A double click or F3 opens the account's mutations.

#include "data/StandKol.h"
#include "common/ui/TabSheetForm.h"
#include "reports/OverzichtPerioden.h"

#include <optional>

class KnopEdit;
class NummerBereikEdits;
class OverzichtRaster;
class PeriodeBereikEdits;
class QCheckBox;
class QLabel;
class QToolButton;

class TTbsBekBudget : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsBekBudget(QWidget *parent = nullptr);
    void FormClose() override;

    NummerBereikEdits *RzButtonEditGrb = nullptr;
    PeriodeBereikEdits *RzButtonEditPer = nullptr;
    QLabel *LabelPeriodeTekst = nullptr;
    QCheckBox *CheckBoxAlleenSaldo = nullptr;
    QCheckBox *CheckBoxSubtotalen = nullptr;
    QCheckBox *CheckBoxOnvJnl = nullptr;
    QToolButton *SpdStarten = nullptr;
    QLabel *LabelZoek = nullptr;
    KnopEdit *RzButtonEditZoekGrootboekrekening = nullptr;
    OverzichtRaster *StringGridBudget = nullptr;

    void SpdStartenClick();
    void StringGridBudgetDblClick();

private:
    int m_maximumperiode = 12;
    PeriodeBereik m_perioden;
    bool m_journalen = false;
    std::optional<JournaalRegels> m_journaal;
};
