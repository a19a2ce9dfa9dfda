#pragma once
// The print tab of journal batches ("Printen: Journaal mutaties"): lists the batches,
// posted or not (with "Alleen nieuwe journaalregels" the lines printed with print
// codes are left out), and prints the chosen one in "Printen journaal".

#include "common/ui/TabSheetForm.h"
#include "journal/Journaalbestanden.h"

#include <functional>

class JournaalRaster;
class QCheckBox;
class QToolButton;
class TFrmPrtJournaal;

class TTbsPrtJournaal : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsPrtJournaal(QWidget *parent = nullptr);

    QToolButton *SpdOpen = nullptr;
    QCheckBox *CheckBoxAlleenNieuw = nullptr;
    QCheckBox *CheckBoxDirectPrinten = nullptr;
    JournaalRaster *StringGridJrn = nullptr;

    // Shows the print dialog prepared for the batch; the dialog's result. Tests put
    // their own in its place.
    std::function<int(TFrmPrtJournaal &dialoog)> DialoogTonen;

    void SpdOpenClick();
    void StringGridJrnDblClick();
};
