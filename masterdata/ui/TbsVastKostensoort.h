#pragma once
// The cost types tab "Koste&nsoort": cost types 1 to 20, which the ledger accounts
// point to and by which the cost-centre budgets and overviews are split.

#include "masterdata/ui/TbsVastVelden.h"

class TTbsVastKostensoort : public TTbsVastVelden {
    Q_OBJECT
public:
    explicit TTbsVastKostensoort(QWidget *parent = nullptr);
    void SpdPrintClick() override;
};
