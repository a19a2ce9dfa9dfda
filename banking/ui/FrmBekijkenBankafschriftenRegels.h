#pragma once
// "Bekijken elektronische rekeningafschriften mutaties": the lines of one statement,
// in the order of its bank (ING and ABN AMRO by value date, debits first), with the
// statement's opening balance above and closing balance below.

#include "common/ui/FrmBekijken.h"
#include "platform/db/Currency.h"

#include <QDate>

class DBRaster;

class TFrmBekijkenBankafschriftenRegels : public TFrmBekijken {
    Q_OBJECT
public:
    TFrmBekijkenBankafschriftenRegels(qint64 rekeningnummer, const QString &iban, const QDate &afschriftdatum,
                                      Currency beginsaldo, Currency eindsaldo, int bankcode, QWidget *parent = nullptr);
    ~TFrmBekijkenBankafschriftenRegels() override;

    DBRaster *DBGridAfschriftenRegels = nullptr;
};
