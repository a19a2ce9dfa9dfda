#pragma once
// "Mutatie afschrijvingsmodule": the asset item that journal entry offers to create
// after a purchase on a fixed-asset account. The dialog only holds the fields; the
// entry presets them from the line and the asset group and appends the item on OK
// (JournaalActiva.h).

#include <QDialog>

class DatumEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TQelNumDBEdit;

class TFrmMutAfsInv : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMutAfsInv(QWidget *parent = nullptr);

    QLineEdit *EditOmschrijving = nullptr;
    DatumEdit *JvDateEditAanschafdatum = nullptr;
    TQelNumDBEdit *RzNumericEditAanschafwaarde = nullptr;
    TQelNumDBEdit *RzNumericEditRestwaarde = nullptr;
    QComboBox *JvDBComboBoxMethode = nullptr;   // index = method, index 4 = method 5 "Vast bedrag"
    TQelNumDBEdit *RzNumericEditPercBedrag = nullptr;
    QLabel *LabelKostenplaats = nullptr;
    QComboBox *JvDBLookupComboKostenplaats = nullptr; // item data: the cost centre's number; 0 none
    QPushButton *ButtonOk = nullptr;
    QPushButton *ButtonAnnuleren = nullptr;

    // Shows the cost centres (or hides the chooser when the line has none) and selects one.
    void KostenplaatsInstellen(qint64 kostenplaats);
    qint64 Kostenplaats() const;
};
