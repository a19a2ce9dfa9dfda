#pragma once
// The journal rebuild tab ("Systeembeheer: Journaal opbouwen"), shown only in the
// special mode: writes the journal of the earlier years again from the ledger
// mutations, from a chosen period (61..66) on.

#include "common/ui/TabSheetForm.h"
#include "journal/JournaalOpbouwen.h"

class QPushButton;
class QSpinBox;
class StatusVerwerking;

class TTbsSysteemJnlOpb : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsSysteemJnlOpb(QWidget *parent = nullptr);

    QSpinBox *RzSpinEditPeriode = nullptr;
    StatusVerwerking *GroupBoxStatus = nullptr;
    QPushButton *ButtonStart = nullptr;

    void ButtonStartClick();
    JournaalOpbouw::Uitkomst uitkomst() const { return m_uitkomst; }

private:
    JournaalOpbouw::Uitkomst m_uitkomst = JournaalOpbouw::Uitkomst::NietBevestigd;
};
