/*
 * Creditor export dialog: the shared range dialog with creditor pickers and "ExpCre.csv", whose OK
 * runs ExporterenCrediteuren.
 */
#include "masterdata/ui/FrmUitvoerenExportCrediteuren.h"

#include "masterdata/ExportRelaties.h"

TFrmUitvoerenExportCrediteuren::TFrmUitvoerenExportCrediteuren(QWidget *parent)
    : TFrmUitvoerenExportRelaties(QStringLiteral("Exporteren crediteuren"), QStringLiteral("Crediteur"), QStringLiteral("ExpCre.csv"), parent)
{
}

bool TFrmUitvoerenExportCrediteuren::Exporteren(qint64 van, qint64 tm, const QString &bestand)
{
    return ExporterenCrediteuren(van, tm, bestand, this);
}
