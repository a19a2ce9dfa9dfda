#pragma once
// System information: which bookkeeping file and which program file are in use, on
// which operating system.

#include <QDialog>

class QLineEdit;
class QPushButton;

class TFrmSysteemInfo : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSysteemInfo(QWidget *parent = nullptr);

    QLineEdit *EditBoekhouding = nullptr;
    QLineEdit *EditProgramma = nullptr;
    QLineEdit *EditBesturingssysteem = nullptr;
    QPushButton *ButtonOk = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};
