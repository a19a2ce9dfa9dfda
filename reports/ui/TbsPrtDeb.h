#pragma once
// "Printen: Debiteuren" and "Printen: Crediteuren": the balance list, open items,
// ageing analysis and mutation list of a range of relations, and for debtors the
// reminders (letters, or the list "Aanmaningen.csv"), for creditors the payment list.

#include "common/ui/TabSheetForm.h"
#include "platform/report/PaginaModel.h"
#include "platform/report/Rapport.h"
#include "reports/DataPrintenDebiteuren.h"
#include "reports/RelatieSelectie.h"

#include <functional>

class DatumEdit;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QToolButton;
class RelatieNummerEdit;

class TTbsPrtRel : public TTabSheetForm {
    Q_OBJECT
public:
    TTbsPrtRel(RelatieSoort soort, QWidget *parent = nullptr);

    QGroupBox *RadioGroupSoort = nullptr;
    QButtonGroup *SoortOverzicht = nullptr;       // ids 0..4
    QGroupBox *RadioGroupPrintenNaar = nullptr;   // debtors only
    QButtonGroup *PrintenNaar = nullptr;          // 0 screen/printer, 1 file
    RelatieNummerEdit *EditVan = nullptr;
    RelatieNummerEdit *EditTm = nullptr;
    DatumEdit *DateEditVan = nullptr;
    DatumEdit *DateEditTm = nullptr;
    QSpinBox *SpinEditGroep = nullptr;
    QCheckBox *CheckBoxAlleenSaldo = nullptr;
    QCheckBox *CheckBoxAlfabet = nullptr;
    QCheckBox *CheckBoxPerBlad = nullptr;
    QCheckBox *CheckBoxMutatiesFactuur = nullptr;
    // Reminder parameters (debtors only).
    QGroupBox *GroupBoxAanmaning = nullptr;
    DatumEdit *DateEditAanmaning = nullptr;
    DatumEdit *DateEditAdministratie = nullptr;
    QCheckBox *CheckBoxTellerBijwerken = nullptr;
    QButtonGroup *PositieVenster = nullptr;
    QLineEdit *EditTekstVervallen = nullptr;
    QCheckBox *CheckBoxCreditfacturen = nullptr;
    QToolButton *SpdStart = nullptr;

    // Shows the laid-out report (after the printer set-up): true when it was printed or
    // saved. Tests put their own in.
    std::function<bool(const PaginaModel &model, RapportInstellingen &instellingen)> toonVoorbeeld;

    void SpdStartClick();
    void SoortGekozen(int soort);
    // The selection as the screen holds it, the range corrected and written back.
    RelatieSelectie Selectie();
    AanmaningParameters Aanmaning();

private:
    RelatieSoort m_soort;
};

class TTbsPrtDeb : public TTbsPrtRel {
    Q_OBJECT
public:
    explicit TTbsPrtDeb(QWidget *parent = nullptr) : TTbsPrtRel(RelatieSoort::Debiteuren, parent) {}
};

class TTbsPrtCre : public TTbsPrtRel {
    Q_OBJECT
public:
    explicit TTbsPrtCre(QWidget *parent = nullptr) : TTbsPrtRel(RelatieSoort::Crediteuren, parent) {}
};
