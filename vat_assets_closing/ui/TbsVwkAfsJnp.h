#pragma once
// The depreciation tab ("Verwerking: Afschrijvingen"): for a range of depreciation
// groups and one period, computes every asset again and writes the differences as an
// open journal batch in the depreciation day book (AfschrijvingVerwerking). One run
// per opening of the tab.

#include "common/ui/TabSheetForm.h"
#include "vat_assets_closing/AfschrijvingVerwerking.h"

class AfschrijvingGroepKeuze;
class KnopEdit;
class QCheckBox;
class QLabel;
class QPushButton;
class StatusVerwerking;

class TTbsVwkAfsJnp : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsVwkAfsJnp(QWidget *parent = nullptr);

    QLabel *LabelDagboek = nullptr;
    AfschrijvingGroepKeuze *JvDBLookupComboAfsGrpVan = nullptr;
    AfschrijvingGroepKeuze *JvDBLookupComboAfsGrpTm = nullptr;
    KnopEdit *RzButtonEditPeriode = nullptr;
    QCheckBox *CheckBoxVoorgPer = nullptr;
    StatusVerwerking *GroupBoxStatus = nullptr;
    QPushButton *ButtonStart = nullptr;

    const AfschrijvingVerwerking &verwerking() const { return m_verwerking; }

    void FormClose() override;
    void RzButtonEditPeriodeButtonClick();
    void ButtonStartClick();

private:
    int m_dagboek = 0;
    int m_maximumperiode = 0;
    AfschrijvingVerwerking m_verwerking;
};
