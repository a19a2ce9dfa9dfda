#pragma once
// "Kostenp&laatsen" of "&Printen": the cost-centre balances ("Totalen"), their
// mutations grouped by cost type ("Mutaties") or only the cost-type totals
// ("Kostensoorttotalen") over a range of cost centres and periods
// (KostenplaatsOverzicht.h).

#include "common/ui/TabSheetForm.h"
#include "reports/KostenplaatsOverzicht.h"

class NummerBereikEdits;
class PeriodeBereikEdits;
class QButtonGroup;
class QCheckBox;
class QToolButton;

class TTbsPrtKostP : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsPrtKostP(QWidget *parent = nullptr);
    void FormClose() override;

    QButtonGroup *RadioGroupSoort = nullptr;
    NummerBereikEdits *RzButtonEditKstP = nullptr;
    PeriodeBereikEdits *RzButtonEditPer = nullptr;
    QCheckBox *CheckBoxAlleenMut = nullptr;
    QToolButton *SpdButtonStart = nullptr;

    // Shows the laid-out report; by default the preview. Tests put their own in its place.
    KostenplaatsPrint::Afdrukken Afdrukken;

    void SpdButtonStartClick();

private:
    int m_maximumperiode = 12;
};
