#pragma once
// "Grootboek: M&utaties" of "&Printen": the mutation lists of a range of accounts,
// one account per A4 section or two half-page sections per sheet, optionally only
// the mutations not printed before, marking them printed afterwards
// (GrootboekMutatiePrint.h).

#include "common/ui/TabSheetForm.h"
#include "reports/GrootboekMutatiePrint.h"

class NummerBereikEdits;
class PeriodeBereikEdits;
class QButtonGroup;
class QCheckBox;
class QToolButton;

class TTbsPrtGrbMut : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsPrtGrbMut(QWidget *parent = nullptr);
    void FormClose() override;

    QButtonGroup *RadioGroupPapiersoort = nullptr;
    NummerBereikEdits *RzButtonEditGrb = nullptr;
    PeriodeBereikEdits *RzButtonEditPer = nullptr;
    QCheckBox *CheckBoxAlleenMut = nullptr;
    QCheckBox *CheckBoxOnvJnl = nullptr;
    QCheckBox *CheckBoxAlleenNieuw = nullptr;
    QCheckBox *CheckBoxPrintcodeBijwerken = nullptr;
    QButtonGroup *RadioGroupVolgorde = nullptr;
    QToolButton *SpdButtonStart = nullptr;

    // Shows the laid-out report (the preview by default) and answers whether it was
    // printed or saved. Tests put their own in its place.
    GrootboekMutatiePrint::Afdrukken Afdrukken;

    GrootboekMutatiePrint::Uitkomst SpdButtonStartClick();

private:
    int m_maximumperiode = 12;
};
