#pragma once
// The budgets tab "Budge&t": budget spreads, the share of an account's annual
// budget per period in percent (two decimals). The table rules require the
// fourteen shares to add up to exactly 100 before a spread can be saved.

#include "masterdata/ui/TbsVastVelden.h"

class TTbsVastBudgetten : public TTbsVastVelden {
    Q_OBJECT
public:
    explicit TTbsVastBudgetten(QWidget *parent = nullptr);
    void SpdPrintClick() override;
};
