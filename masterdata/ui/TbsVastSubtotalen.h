#pragma once
// The subtotals tab "S&ubtotalen": the six-position masks (digits and 'X') whose
// subtotal lines the ledger overviews print between the accounts, each with its
// description. A mask is searched by its text ("004XXX"), a description by its start.

#include "masterdata/ui/TbsVastVelden.h"

class TTbsVastSubtotalen : public TTbsVastVelden {
    Q_OBJECT
public:
    explicit TTbsVastSubtotalen(QWidget *parent = nullptr);
    void SpdPrintClick() override;

private:
    void DBEditMaskerExit();
};
