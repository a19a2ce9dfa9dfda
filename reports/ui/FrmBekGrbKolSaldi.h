#pragma once
// "Grootboekrekening saldi": an account's opening balance, its debit, credit and
// balance per period of the current year and its closing balances of the six
// earlier years, as posted (unposted lines are never in it). A period beyond the
// year's Maximumperiode shows only its number.

#include <QDialog>

class QLineEdit;

class TFrmBekGrbKolSaldi : public QDialog {
    Q_OBJECT
public:
    explicit TFrmBekGrbKolSaldi(QWidget *parent = nullptr);

    // Shows the account; false when it does not exist.
    bool Openen(qint64 rekening);

    QLineEdit *EditBeginbalans = nullptr;
    QLineEdit *EditDebet[15] = {};   // index 1..14
    QLineEdit *EditCredit[15] = {};
    QLineEdit *EditSaldo[15] = {};   // calcSaldo01..14
    QLineEdit *EditSaldoVorig[6] = {}; // Saldo61..66
    // The two labels of each period: number with begin date, end date.
    QString periodeTekst(int periode) const;
    QString periodeEinde(int periode) const;

};
