#pragma once
// The tab "D&ebiteuren" of the master data: the debtors, one at a time, with their
// names, addresses, telephone and bank data, VAT settings, invoice debtor, payment
// code and term, and the buttons for the address list, the CSV export and the
// debtor's SEPA mandates. The payment-term choice reads the day counts of the
// invoicing control record as they are when the tab opens ("1: 15 dagen").

#include "masterdata/ui/TbsVastRelatie.h"

class TTbsVastDebiteuren : public TTbsVastRelatie {
    Q_OBJECT
public:
    explicit TTbsVastDebiteuren(QWidget *parent = nullptr);

    QToolButton *SpdButtonMandaatregistratie = nullptr;
    // Opens the mandates of the current debtor; nothing for a debtor without a number yet.
    void SpdButtonMandaatregistratieClick();
};
