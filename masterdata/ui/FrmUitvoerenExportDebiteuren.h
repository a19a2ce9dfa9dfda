#pragma once
// "Exporteren debiteuren": the master data of a range of debiteuren as "ExpDeb.csv" (ExportRelaties.h).

#include "masterdata/ui/FrmUitvoerenExportRelaties.h"

class TFrmUitvoerenExportDebiteuren : public TFrmUitvoerenExportRelaties {
    Q_OBJECT
public:
    explicit TFrmUitvoerenExportDebiteuren(QWidget *parent = nullptr);

protected:
    bool Exporteren(qint64 van, qint64 tm, const QString &bestand) override;
};
