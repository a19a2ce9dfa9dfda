#pragma once
// The dialog of a repair: the bookkeeping to repair ("Bron:"); "Repareren" is
// enabled only while that file exists.

#include <QDialog>

class KnopEdit;
class QPushButton;

class TDlgHerstel : public QDialog {
    Q_OBJECT
public:
    explicit TDlgHerstel(QWidget *parent = nullptr);

    QString bron() const;

    KnopEdit *RzButtonEditBron = nullptr;
    QPushButton *ButtonRepareren = nullptr;
    QPushButton *ButtonAnnuleren = nullptr;

    void knoppenInstellen();

private:
    void kiesBron();
};
