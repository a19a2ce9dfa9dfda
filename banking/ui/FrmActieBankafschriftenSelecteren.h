#pragma once
// "Selecteren in te lezen elektronische afschriften": the statements of the batch's
// period with the preselection of the take-over (BankafschriftenOvername.h). A
// double click selects or deselects a statement; "OK" accepts only after the checks
// of the choice (nothing chosen, not contiguous, not following on).

#include "banking/BankafschriftenOvername.h"
#include "common/ui/FrmActie.h"

#include <QAbstractTableModel>

class QPushButton;
class QTableView;

class BeschikbareAfschriftenModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit BeschikbareAfschriftenModel(QList<BeschikbaarAfschrift> &afschriften, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void wissel(int rij);
    void allesZetten(bool geselecteerd);

private:
    QList<BeschikbaarAfschrift> &m_afschriften;
};

class TFrmActieBankafschriftenSelecteren : public TFrmActie {
    Q_OBJECT
public:
    TFrmActieBankafschriftenSelecteren(QList<BeschikbaarAfschrift> &afschriften, Currency dagboekSaldo, int bankcode,
                                       const QDate &afschriftenBoekingsdatum, QWidget *parent = nullptr);

    QTableView *DBGridAfschriften = nullptr;
    QPushButton *ButtonAllesSelecteren = nullptr;
    QPushButton *ButtonSelectieOpheffen = nullptr;

    void ButtonOKClick();

private:
    QList<BeschikbaarAfschrift> &m_afschriften;
    BeschikbareAfschriftenModel *m_model;
    Currency m_saldo;
    int m_bankcode;
    QDate m_boekingsdatum;
};
