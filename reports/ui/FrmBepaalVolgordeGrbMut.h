#pragma once
// "Kies volgorde grootboekmutaties": the order of ledger mutations in the mutation
// dialogs, the mutation view and the mutation print (VolgordeGrbMut of the main
// window, 0 at start, kept for the rest of the program's run). "S&electeren" stores
// the choice, "&Sluiten" leaves it.

#include <QDialog>

class QButtonGroup;
class QPushButton;

class TFrmBepaalVolgordeGrbMut : public QDialog {
    Q_OBJECT
public:
    explicit TFrmBepaalVolgordeGrbMut(QWidget *parent = nullptr);

    QButtonGroup *RadioGroupVolgorde = nullptr;
    QPushButton *ButtonSelecteren = nullptr;
    QPushButton *ButtonSluiten = nullptr;
};
