#pragma once
// The day books tab "D&agboeken": kind, contra account and bank account of each
// day book, its foreign currency, how electronic bank statements are read into it,
// and the entry options journal entry follows. The bank account, IBAN and BIC
// are checked when their edit is left (information only).

#include "masterdata/ui/TbsVastVelden.h"

class TTbsVastDagboek : public TTbsVastVelden {
    Q_OBJECT
public:
    explicit TTbsVastDagboek(QWidget *parent = nullptr);

    void SpdPrintClick() override;

private:
    void DBEditRekNrExit();
    void DBEditIBANExit();
    void DBEditBICExit();
};
