#pragma once
// "Exporteren crediteuren": the master data of a range of crediteuren as "ExpCre.csv" (ExportRelaties.h).

#include "masterdata/ui/FrmUitvoerenExportRelaties.h"

class TFrmUitvoerenExportCrediteuren : public TFrmUitvoerenExportRelaties {
    Q_OBJECT
public:
    explicit TFrmUitvoerenExportCrediteuren(QWidget *parent = nullptr);

protected:
    bool Exporteren(qint64 van, qint64 tm, const QString &bestand) override;
};
