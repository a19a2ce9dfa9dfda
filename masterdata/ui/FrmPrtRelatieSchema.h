#pragma once
// "Printen debiteuren" and "Printen crediteuren": the address list of a range of
// relations (RelatieAdreslijst.h), by number or alphabetically. "&Start printen"
// puts the bounds right (shown back in the edits), sets the report up for the
// chosen printer and the restricted mode (no file or archive output there), shows
// the preview and closes the dialog; "&Annuleren" closes it without printing.

#include "masterdata/RelatieAdreslijst.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QGroupBox;
class QPushButton;
class RelatieNummerEdit;

class TFrmPrtRelatieSchema : public QDialog {
    Q_OBJECT
public:
    QGroupBox *GroupBoxGegevens = nullptr;
    RelatieNummerEdit *EditVan = nullptr;
    RelatieNummerEdit *EditTm = nullptr;
    QCheckBox *CheckBoxAlfabet = nullptr;
    QPushButton *ButtonStart = nullptr;
    QPushButton *ButtonAnnuleren = nullptr;

    void ButtonStartClick();

    // Where the laid-out report goes; the screen preview unless a test catches it.
    std::function<void(const PaginaModel &, const RapportInstellingen &)> toonVoorbeeld;

protected:
    TFrmPrtRelatieSchema(RelatieSoort soort, QWidget *parent);

private:
    RelatieSoort m_soort;
};

class TFrmPrtDebSchema : public TFrmPrtRelatieSchema {
    Q_OBJECT
public:
    explicit TFrmPrtDebSchema(QWidget *parent = nullptr);
};

class TFrmPrtCreSchema : public TFrmPrtRelatieSchema {
    Q_OBJECT
public:
    explicit TFrmPrtCreSchema(QWidget *parent = nullptr);
};
