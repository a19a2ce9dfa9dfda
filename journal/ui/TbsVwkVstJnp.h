#pragma once
// The fixed journal entries tab ("Verwerking: Vaste journaalposten"): copies the
// templates of the fixed-entry day book into the next period as an open batch.

#include "common/ui/TabSheetForm.h"
#include "journal/VasteJournaalposten.h"

class DatumEdit;
class KnopEdit;
class QLabel;
class QPushButton;
class StatusVerwerking;
class TFrmLookupPeriodeNaar;

class TTbsVwkVstJnp : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsVwkVstJnp(QWidget *parent = nullptr);

    QLabel *LabelDagboek = nullptr;
    KnopEdit *RzButtonEditPeriode = nullptr;
    DatumEdit *JvDateEditBoekingsdatum = nullptr;
    QLabel *LabelAantal = nullptr;
    StatusVerwerking *GroupBoxStatus = nullptr;
    QPushButton *ButtonStart = nullptr;
    TFrmLookupPeriodeNaar *PeriodeLookup = nullptr;

    const VasteJournaalposten &posten() const { return m_posten; }

    void FormClose() override;
    void RzButtonEditPeriodeButtonClick();
    void RzButtonEditPeriodeExit();
    void JvDateEditBoekingsdatumExit();
    void ButtonStartClick();
    // Picker lines "04: 01-04-2024 t/m 30-04-2024" for the periods 1..Maximumperiode.
    void VastePeriodeLijstVullen();

private:
    void toonPeriode();

    VasteJournaalposten m_posten;
};
