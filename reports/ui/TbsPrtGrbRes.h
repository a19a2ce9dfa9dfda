#pragma once
// "Printen: Grootboek: Resultaatoverzicht": the result per result group in up to five
// period columns (Resultaatoverzicht.h), printed from the scratch table Overzicht.

#include "common/ui/TabSheetForm.h"
#include "platform/report/PaginaModel.h"
#include "platform/report/Rapport.h"
#include "reports/Resultaatoverzicht.h"

#include <array>
#include <functional>
#include <memory>

class KnopEdit;
class QCheckBox;
class QComboBox;
class QToolButton;
class TFrmLookupPeriodeNaar;

class TTbsPrtGrbRes : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsPrtGrbRes(QWidget *parent = nullptr);
    ~TTbsPrtGrbRes() override;

    QComboBox *JvDBLookupComboResGrpVan = nullptr;
    QComboBox *JvDBLookupComboResGrpTm = nullptr;
    std::array<KnopEdit *, ResultaatKolommen> RzButtonEditPerVan{};
    std::array<KnopEdit *, ResultaatKolommen> RzButtonEditPerTm{};
    QCheckBox *CheckBoxAfronden = nullptr;
    QCheckBox *CheckBoxHorizontaal = nullptr;
    QCheckBox *CheckBoxAlleenTotalen = nullptr;
    QToolButton *SpdButtonStart = nullptr;
    TFrmLookupPeriodeNaar *FrmLookupPeriodeNaar = nullptr;

    std::function<bool(const PaginaModel &model, RapportInstellingen &instellingen)> toonVoorbeeld;

    const ResultaatPeriodeLijst &periodeLijst() const { return *m_lijst; }
    // Shows the picker for the edit; on OK the chosen line's code goes into it.
    void KiesPeriode(KnopEdit *edit);
    void SpdButtonStartClick();
    // The parameters as the screen holds them, the columns normalised and written back.
    ResultaatParameters Parameters();

private:
    std::unique_ptr<ResultaatPeriodeLijst> m_lijst;
    int m_maximumperiode = 12;
};
