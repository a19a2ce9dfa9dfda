#pragma once
// The ledger accounts tab "Gr&ootboek": the chart of accounts, account by account,
// with its kind, VAT settings, budgets, cost type and result group. Its print
// button opens the chart-of-accounts print. The same tab is shown in the host
// dialog where journal entry and the account picker add a new account.

#include "masterdata/ui/TbsVastVelden.h"

class TTbsVastGrootboek : public TTbsVastVelden {
    Q_OBJECT
public:
    explicit TTbsVastGrootboek(QWidget *parent = nullptr);

    void FormClose() override;
    void SpdPrintClick() override;

private:
    void DBCheckBoxVervallenExit();
};
