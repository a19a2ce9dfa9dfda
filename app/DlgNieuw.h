#pragma once
// The dialog of a new bookkeeping: a copy of a chosen bookkeeping ("Bron:") under a
// new name ("Doel:"). "Aanmaken" is enabled only while the source exists and the
// target is given and does not exist yet.

#include <QDialog>

class KnopEdit;
class QPushButton;

class TDlgNieuw : public QDialog {
    Q_OBJECT
public:
    explicit TDlgNieuw(QWidget *parent = nullptr);

    QString bron() const;
    QString doel() const;

    KnopEdit *RzButtonEditBron = nullptr;
    KnopEdit *RzButtonEditDoel = nullptr;
    QPushButton *ButtonAanmaken = nullptr;
    QPushButton *ButtonAnnuleren = nullptr;

    void knoppenInstellen();

private:
    void kiesBron();
    void kiesDoel();
};
