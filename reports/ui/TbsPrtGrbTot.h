#pragma once
// "Gr&ootboek: Totalen" of "&Printen": prints the column balance, the budget
// overview, the comparative balance (up to five period columns) or the notes of a
// range of accounts (GrootboekTotalenPrint.h). The date edits only feed the period
// text of the headers; the computations use the periods.

#include "common/ui/TabSheetForm.h"
#include "reports/GrootboekTotalenPrint.h"

class DatumEdit;
class KnopEdit;
class NummerBereikEdits;
class PeriodeBereikEdits;
class QButtonGroup;
class QCheckBox;
class QToolButton;

class TTbsPrtGrbTot : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsPrtGrbTot(QWidget *parent = nullptr);
    void FormClose() override;

    QButtonGroup *RadioGroupSoort = nullptr;
    NummerBereikEdits *RzButtonEditGrb = nullptr;
    PeriodeBereikEdits *RzButtonEditPer01 = nullptr;
    DatumEdit *JvDateEditVan = nullptr;
    DatumEdit *JvDateEditTm = nullptr;
    QCheckBox *CheckBoxAlleenMut = nullptr;
    QCheckBox *CheckBoxSubtotalen = nullptr;
    QCheckBox *CheckBoxOnvJnl = nullptr;
    QCheckBox *CheckBoxKolom[5] = {};       // index 1..4: "Periode kolom 2:" .. "Periode kolom 5:"
    PeriodeBereikEdits *RzButtonEditPer[5] = {}; // index 1..4: columns 2..5
    QToolButton *SpdButtonStart = nullptr;

    // Shows the laid-out report; by default the preview. Tests put their own in its place.
    GrootboekTotalenPrint::Afdrukken Afdrukken;

    void SpdButtonStartClick();
    void RzButtonEditPerVan01Exit();
    void RzButtonEditPerTm01Exit();
    void JvDateEditVanExit();
    void JvDateEditTmExit();

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    // The dates that follow a period; after a period field is left, a wrong date typed
    // beside it stays to be corrected.
    void vanGezet(int van, bool naVerlaten = false);
    void tmGezet(int tm, bool naVerlaten = false);

    int m_maximumperiode = 12;
};
