#pragma once
// The VAT print tab ("Printen: BTW"): the stored return of a VAT period, or the ICL
// listing of the invoices to debtors with a foreign VAT number between two dates.

#include "common/ui/TabSheetForm.h"
#include "vat_assets_closing/BtwPrint.h"

#include <functional>

class DatumEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TTbsPrtBtw : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsPrtBtw(QWidget *parent = nullptr);

    QRadioButton *RadioAangifte = nullptr;
    QRadioButton *RadioICL = nullptr;
    QLineEdit *EditPeriode = nullptr;
    DatumEdit *JvDateEditVan = nullptr;
    DatumEdit *JvDateEditTm = nullptr;
    QPushButton *SpdButtonStart = nullptr;

    // Shows the laid-out report: the printer set-up and the preview, unless replaced (tests).
    BtwPrint::Afdrukken afdrukken;
    BtwPrint &print() { return m_print; }

    void EditPeriodeExit();
    void SpdButtonStartClick();

private:
    int m_maximumperiode = 0;
    BtwPrint m_print;
};
