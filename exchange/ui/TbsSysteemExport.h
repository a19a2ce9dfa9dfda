#pragma once
// The export tab ("Systeembeheer: Export"): the kind of file, the period and account
// ranges, the zero-balance boxes, the file name and the rounded ledger, and the
// start button that runs the export (exchange/ExportSysteem.h).

#include "common/ui/TabSheetForm.h"
#include "exchange/ExportSysteem.h"

class KnopEdit;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class StatusVerwerking;
class TFrmLookupPeriode;

class TTbsSysteemExport : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsSysteemExport(QWidget *parent = nullptr);
    ~TTbsSysteemExport() override;

    QGroupBox *RadioGroupSoort = nullptr;
    QButtonGroup *SoortKnoppen = nullptr;
    QGroupBox *GroupBoxParameters = nullptr;
    KnopEdit *RzButtonEditGrbVan = nullptr;
    KnopEdit *RzButtonEditGrbTm = nullptr;
    QCheckBox *CheckBoxBalansNul = nullptr;
    QCheckBox *CheckBoxVWNul = nullptr;
    KnopEdit *RzButtonEditPerVan = nullptr;
    KnopEdit *RzButtonEditPerTm = nullptr;
    KnopEdit *JvComboEditBestand = nullptr;
    QCheckBox *CheckBoxGrootboekAfronden = nullptr;
    StatusVerwerking *GroupBoxStatus = nullptr;
    QPushButton *ButtonStart = nullptr;

    ExportSoort soort() const;
    void zetSoort(ExportSoort soort); // as a click on the radio item
    void RadioGroupSoortClick();
    void ButtonStartClick();
    ExportUitkomst uitkomst() const { return m_uitkomst; }
    void FormClose() override;

private:
    void kiesRekening(KnopEdit *edit, bool opNaam, const QString &letter = {});
    void kiesPeriode(KnopEdit *edit, bool ookTm);
    void kiesBestand();
    bool eventFilter(QObject *object, QEvent *event) override;

    int m_maximumperiode = 12;
    ExportUitkomst m_uitkomst = ExportUitkomst::Gereed;
    TFrmLookupPeriode *m_perioden = nullptr;
};
