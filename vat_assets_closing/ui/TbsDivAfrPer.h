#pragma once
// The tab "Afronden": rounds the balances of a closed year to whole amounts as an
// open batch of a memorial day book.

#include "common/ui/TabSheetForm.h"
#include "vat_assets_closing/AfrondingPeriode.h"

class KnopEdit;
class QComboBox;
class QPushButton;
class StatusVerwerking;
class TFrmLookupPeriodeNaar;

class TTbsDivAfrPer : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsDivAfrPer(QWidget *parent = nullptr);

    QComboBox *JvDBLookupComboDagboek = nullptr;
    QComboBox *JvDBLookupComboKstP = nullptr;
    KnopEdit *RzButtonEditPeriode = nullptr;
    StatusVerwerking *GroupBoxStatus = nullptr;
    QPushButton *ButtonStart = nullptr;
    TFrmLookupPeriodeNaar *PeriodeLookup = nullptr;

    void FormClose() override;
    // The history years 61..66 with their dates, in the picker.
    void AfrondingPeriodenVullen();
    void RzButtonEditPeriodeButtonClick();
    void ButtonStartClick();

    const AfrondingPeriode &afronding() const { return m_afronding; }
    AfrondingPeriode::Uitkomst uitkomst() const { return m_uitkomst; }

private:
    AfrondingPeriode m_afronding;
    AfrondingPeriode::Uitkomst m_uitkomst = AfrondingPeriode::Uitkomst::Ongeldig;
};
