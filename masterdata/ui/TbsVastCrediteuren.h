#pragma once
// The tab "Cred&iteuren" of the master data: the creditors, one at a time, with
// their names, addresses, telephone and bank data, VAT settings, payment-batch
// group, payment term in days and automatic collection, and the buttons for the
// address list and the CSV export.

#include "masterdata/ui/TbsVastRelatie.h"

class TTbsVastCrediteuren : public TTbsVastRelatie {
    Q_OBJECT
public:
    explicit TTbsVastCrediteuren(QWidget *parent = nullptr);
};
