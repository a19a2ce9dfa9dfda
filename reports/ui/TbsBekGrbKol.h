#pragma once
// "Gr&ootboek: Kolommenbalans" of "Be&kijken": the column balance of a range of
// accounts and periods in a grid (KolommenbalansBerekening.h), with the notes of the
// year, and the door to an account's mutations (double click or F3), its period
// balances (F4) and its notes (double click on the notes; F5 / F6 read those of the
// year before / two years before).

#include "data/StandKol.h"
#include "common/ui/TabSheetForm.h"
#include "reports/OverzichtPerioden.h"

#include <optional>

class NummerBereikEdits;
class OverzichtRaster;
class PeriodeBereikEdits;
class QCheckBox;
class QLabel;
class QToolButton;
class KnopEdit;

class TTbsBekGrbKol : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsBekGrbKol(QWidget *parent = nullptr);
    void FormClose() override;

    NummerBereikEdits *RzButtonEditGrb = nullptr;
    PeriodeBereikEdits *RzButtonEditPer = nullptr;
    QLabel *LabelPeriodeTekst = nullptr;
    QCheckBox *CheckBoxAlleenSaldo = nullptr;
    QCheckBox *CheckBoxSubtotalen = nullptr;
    QCheckBox *CheckBoxOnvJnl = nullptr;
    QToolButton *SpdStarten = nullptr;
    QToolButton *SpdBVolgorde = nullptr;
    QLabel *LabelZoek = nullptr;
    KnopEdit *RzButtonEditZoekGrootboekrekening = nullptr;
    OverzichtRaster *StringGridGrbKol = nullptr;

    void SpdStartenClick();
    void Zoeken();
    void StringGridGrbKolDblClick();
    void StringGridGrbKolKeyDown(int toets);

private:
    int m_maximumperiode = 12;
    PeriodeBereik m_perioden;
    bool m_journalen = false;
    std::optional<JournaalRegels> m_journaal;
};
