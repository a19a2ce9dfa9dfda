#pragma once
// "Invoeren nieuwe records": the ranges of "Selecteren facturen" on the SEPA tab:
// creditors (or debtors) 0 t/m 999999, invoices 0 t/m 99999999 and the last invoice
// date to take (today). "&Start verwerking" accepts.

#include "banking/ClieOpBatch.h"

#include <QDialog>

class DatumEdit;
class QLineEdit;
class QPushButton;
class RelatieNummerEdit;

class TFrmClpInvoer : public QDialog {
    Q_OBJECT
public:
    // incasso: the ranges are of debtors, else of creditors.
    TFrmClpInvoer(bool incasso, const QDate &vandaag, QWidget *parent = nullptr);

    RelatieNummerEdit *EditRelatieVan = nullptr;
    RelatieNummerEdit *EditRelatieTot = nullptr;
    QLineEdit *EditFactuurVan = nullptr;
    QLineEdit *EditFactuurTot = nullptr;
    DatumEdit *DateEditFacturenTm = nullptr;
    QPushButton *ButtonStart = nullptr;
    QPushButton *ButtonAnnuleren = nullptr;

    ClpSelectie Selectie() const;
};
