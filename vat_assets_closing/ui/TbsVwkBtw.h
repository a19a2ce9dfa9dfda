#pragma once
// The VAT tab ("Verwerking: BTW"): choose the VAT period and the booking period it
// covers, read the return from the ledger ("Gegevens inlezen"), type the manual boxes
// 5d, 5e, 5f, 6a and 6b, store it ("Gegevens afsluiten"), process it finally ("&Start
// verwerking") and write the electronic return. The work is done by BtwAangifte; the
// tab shows it box by box in whole euros.

#include "common/ui/TabSheetForm.h"
#include "vat_assets_closing/BtwAangifte.h"
#include "vat_assets_closing/BtwAangifteBestand.h"

#include <QHash>

class DatumEdit;
class KnopEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;
class TFrmLookupPeriodeNaar;

class TTbsVwkBtw : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsVwkBtw(QWidget *parent = nullptr);

    QLabel *LabelPeriodeBTW = nullptr;
    KnopEdit *RzButtonEditPeriodeBTW = nullptr;
    KnopEdit *RzButtonEditPeriodeBoek = nullptr;
    DatumEdit *JvDateEditDatumBoek = nullptr;
    QToolButton *SpdOpen = nullptr;
    QToolButton *SpdSluit = nullptr;
    QToolButton *SpdButtonBTWaangifte = nullptr;
    QWidget *PanelMidden = nullptr;
    QWidget *PanelOnder = nullptr;
    QPushButton *ButtonStart = nullptr;
    QLabel *LabelSter1A = nullptr;
    QLabel *LabelSter1B = nullptr;
    QLabel *Label1A = nullptr;
    QLabel *Label1B = nullptr;
    QLineEdit *RzNumericEditVoorgAang = nullptr;
    QLineEdit *RzNumericEditSuppletie = nullptr;
    TFrmLookupPeriodeNaar *LookupPeriodeBTW = nullptr;

    // The edit of a box: "W1A", "B5D", ...
    QLineEdit *edit(const QString &vak) const { return m_edits.value(vak); }
    BtwAangifte &aangifte() { return m_aangifte; }
    BtwAangifteBestand &bestand() { return m_bestand; }

    void FormClose() override;
    void RzButtonEditPeriodeBTWButtonClick();
    void RzButtonEditPeriodeBTWExit();
    void RzButtonEditPeriodeBoekButtonClick();
    void RzButtonEditPeriodeBoekExit();
    void JvDateEditDatumBoekExit();
    void SpdOpenClick();
    void SpdSluitClick();
    void ButtonStartClick();
    void SpdButtonBTWaangifteClick();
    // Leaving a manual box (B5D, B5E, B5F, B6A, B6B).
    void HandmatigVakVerlaten(const QString &vak);

private:
    QWidget *maakMidden();
    // After a period field is left, a wrong date typed beside it stays to be corrected.
    void toonPerioden(bool naVerlaten = false);
    void AangifteTonen();
    void toonStaat(bool getoond);

    BtwAangifte m_aangifte;
    BtwAangifteBestand m_bestand;
    QHash<QString, QLineEdit *> m_edits;
};
