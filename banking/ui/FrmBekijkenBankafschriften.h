#pragma once
// "Bekijken elektronische rekeningafschriften": the statements of one account in a
// date range, with their balances and the totals of their lines. A statement whose
// lines do not account for the change of its balance shows its "Mutatie saldo" in
// yellow (every csv or asc statement whose lines do not net to zero, as those have
// no balances). A double click shows the lines; Shift+F10 deletes the statement with
// its lines after a question, and logs it.

#include "common/ui/FrmBekijken.h"

#include <QDate>

class DBRaster;
class QLineEdit;

class TFrmBekijkenBankafschriften : public TFrmBekijken {
    Q_OBJECT
public:
    TFrmBekijkenBankafschriften(qint64 rekeningnummer, const QString &iban, const QDate &van, const QDate &tm,
                                QWidget *parent = nullptr);
    ~TFrmBekijkenBankafschriften() override;

    DBRaster *DBGridBankafschriften = nullptr;

    // Whether the "Mutatie saldo" cell of a row is drawn yellow.
    bool MutatieSaldoAfwijkend(int rij) const;
    void DBGridBankafschriftenDblClick();
    void AfschriftVerwijderen();

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    void rasterInstellen();

    qint64 m_rekeningnummer;
    QString m_iban;
    QDate m_van;
    QDate m_tm;
};
