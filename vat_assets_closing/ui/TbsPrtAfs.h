#pragma once
// The asset print tab ("Printen: Afschrijvingen"): the depreciation statement
// ("Totalen", "Mutaties"), the investments and the asset listing ("Specificatie"), for
// a range of groups and cost centres up to a period.

#include "common/ui/TabSheetForm.h"
#include "vat_assets_closing/AfschrijvingPrint.h"

class AfschrijvingGroepKeuze;
class KnopEdit;
class KostenplaatsEdit;
class QCheckBox;
class QPushButton;
class QRadioButton;

class TTbsPrtAfs : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsPrtAfs(QWidget *parent = nullptr);

    QRadioButton *RadioTotalen = nullptr;
    QRadioButton *RadioMutaties = nullptr;
    QRadioButton *RadioInvesteringen = nullptr;
    QRadioButton *RadioSpecificatie = nullptr;
    AfschrijvingGroepKeuze *JvDBLookupComboAfsGrpVan = nullptr;
    AfschrijvingGroepKeuze *JvDBLookupComboAfsGrpTm = nullptr;
    KostenplaatsEdit *RzButtonEditKstPVan = nullptr;
    KostenplaatsEdit *RzButtonEditKstPTm = nullptr;
    KnopEdit *RzButtonEditPeriode = nullptr;
    QCheckBox *CheckBoxKostenplaats = nullptr;
    QPushButton *SpdButtonStart = nullptr;

    // Shows the laid-out report: the printer set-up and the preview, unless replaced (tests).
    AfschrijvingPrint::Afdrukken afdrukken;
    AfschrijvingPrint &print() { return m_print; }

    void FormClose() override;
    void RzButtonEditPeriodeButtonClick();
    void SpdButtonStartClick();

private:
    int m_maximumperiode = 0;
    AfschrijvingPrint m_print;
};
