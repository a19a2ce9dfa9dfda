/*
 * Debtor export dialog: the shared range dialog with debtor pickers and "ExpDeb.csv", whose OK
 * runs ExporterenDebiteuren.
 */
#include "masterdata/ui/FrmUitvoerenExportDebiteuren.h"

#include "masterdata/ExportRelaties.h"

TFrmUitvoerenExportDebiteuren::TFrmUitvoerenExportDebiteuren(QWidget *parent)
    : TFrmUitvoerenExportRelaties(QStringLiteral("Exporteren debiteuren"), QStringLiteral("Debiteur"), QStringLiteral("ExpDeb.csv"), parent)
{
}

bool TFrmUitvoerenExportDebiteuren::Exporteren(qint64 van, qint64 tm, const QString &bestand)
{
    return ExporterenDebiteuren(van, tm, bestand, this);
}
