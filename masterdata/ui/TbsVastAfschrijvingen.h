#pragma once
// The depreciation groups tab "A&fschrijvingen": per group of fixed assets (known
// by its asset account) the accounts for depreciation, costs and book profit, and
// the default method and rate. The group number can be chosen only for a new
// group. Its export button writes the fixed assets of a range of groups as CSV.
// This tab does not hold the page: its table is not registered as being edited.

#include "masterdata/ui/TbsVastVelden.h"

class TTbsVastAfschrijvingen : public TTbsVastVelden {
    Q_OBJECT
public:
    explicit TTbsVastAfschrijvingen(QWidget *parent = nullptr);
    void SpdPrintClick() override;
    void SpdButtonExportClick();

    QToolButton *SpdButtonExport = nullptr;

private:
    void nummerInschakelen();
};
