/*
 * Declares that tab: its explanation label, status box and start button, plus the result of the
 * last run, which reads Gestopt until a start has been made.
 */
#pragma once
// The tab "Beginbalans 61->0": sets the opening balance again from history year 61.

#include "common/ui/TabSheetForm.h"
#include "vat_assets_closing/BeginbalansDoorboeken.h"

class QLabel;
class QPushButton;
class StatusVerwerking;

class TTbsDivBal610 : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsDivBal610(QWidget *parent = nullptr);

    QLabel *LabelUitleg = nullptr;
    StatusVerwerking *GroupBoxStatus = nullptr;
    QPushButton *ButtonStart = nullptr;

    void ButtonStartClick();
    BeginbalansDoorboeken::Uitkomst uitkomst() const { return m_uitkomst; }

private:
    BeginbalansDoorboeken::Uitkomst m_uitkomst = BeginbalansDoorboeken::Uitkomst::Gestopt;
};
