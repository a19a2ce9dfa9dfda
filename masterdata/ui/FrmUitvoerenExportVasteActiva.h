#pragma once
// "Exporteren vaste activa": the fixed assets of a range of depreciation groups as
// "ExpVasteActiva.csv" (ExportVasteActiva.h). Both groups are chosen from the
// depreciation groups (number and name); an empty choice counts as group 0.

#include "common/ui/FrmUitvoeren.h"

class KnopEdit;
class QComboBox;

class TFrmUitvoerenExportVasteActiva : public TFrmUitvoeren {
    Q_OBJECT
public:
    explicit TFrmUitvoerenExportVasteActiva(QWidget *parent = nullptr);

    QComboBox *ComboBoxVan = nullptr;
    QComboBox *ComboBoxTm = nullptr;
    KnopEdit *EditBestandsnaam = nullptr;

private:
    void VulGroepen();
    void ButtonOKClick();
};
