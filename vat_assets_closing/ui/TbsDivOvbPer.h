/*
 * Declares the period copy tab: three period fields with picker buttons, a tick for including
 * changes, the status box and start button, the target picker it owns, and the calendar's maximum
 * period together with the result of the last run.
 */
#pragma once
// The tab "Kopiëren periode": fills history year 64, 65 or 66 from a range of periods.

#include "common/ui/TabSheetForm.h"
#include "vat_assets_closing/PeriodeKopieren.h"

class KnopEdit;
class QCheckBox;
class QPushButton;
class StatusVerwerking;
class TFrmLookupPeriodeNaar;

class TTbsDivOvbPer : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsDivOvbPer(QWidget *parent = nullptr);

    KnopEdit *RzButtonEditPerVan = nullptr;
    KnopEdit *RzButtonEditPerTm = nullptr;
    KnopEdit *RzButtonEditPerNaar = nullptr;
    QCheckBox *CheckBoxMutaties = nullptr;
    StatusVerwerking *GroupBoxStatus = nullptr;
    QPushButton *ButtonStart = nullptr;
    // Created in the constructor and deleted in FormClose.
    TFrmLookupPeriodeNaar *PeriodeLookupNaar = nullptr;

    void FormClose() override;
    void RzButtonEditPerVanButtonClick();
    void RzButtonEditPerTmButtonClick();
    void RzButtonEditPerNaarButtonClick();
    void ButtonStartClick();
    PeriodeKopieren::Uitkomst uitkomst() const { return m_uitkomst; }

private:
    // Read from the period calendar at start-up, shown in the tm field and given to
    // KopieerBereikNormaliseren.
    int m_maximumperiode = 0;
    // Ongeldig until a start has run.
    PeriodeKopieren::Uitkomst m_uitkomst = PeriodeKopieren::Uitkomst::Ongeldig;
};
