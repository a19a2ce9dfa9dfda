#pragma once
// The year-end closing tab ("Diversen: Jaarafsluiting"): shows the year it will
// close, the options and the euro rate, and runs the closing once per opening.

#include "common/ui/TabSheetForm.h"
#include "platform/widgets/EigenOordeel.h"
#include "vat_assets_closing/Jaarafsluiting.h"

#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class StatusVerwerking;

class TTbsDivJrAfsl : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsDivJrAfsl(QWidget *parent = nullptr);

    QGroupBox *GroupBoxParameters = nullptr;
    QLabel *LabelJaarafsluiting = nullptr;
    QCheckBox *CheckBoxBegBalDoor = nullptr;
    QCheckBox *CheckBoxVerwGrbM = nullptr;
    QCheckBox *CheckBoxVerwJnlM = nullptr;
    QCheckBox *CheckBoxVerwLogboek = nullptr;
    QCheckBox *CheckBoxConvEuro = nullptr;
    QLabel *LabelKoersEuro = nullptr;
    QLineEdit *RzNumericEditKoersEuro = nullptr;
    StatusVerwerking *GroupBoxStatus = nullptr;
    QPushButton *ButtonStart = nullptr;

    void ButtonStartClick();
    Jaarafsluiting::Uitkomst uitkomst() const { return m_uitkomst; }

private:
    Jaarafsluiting m_afsluiting;
    Jaarafsluiting::Uitkomst m_uitkomst = Jaarafsluiting::Uitkomst::Gestopt;
    // The rate judges its own text: told when it is left and at the start.
    std::optional<EigenOordeel> m_koersOordeel;
};
