#pragma once
// Base of the dialogs that run one task: parameters above, status and progress
// below, "OK" to run and "&Annuleren" to close. It is also the run's Voortgang, so
// a logic run started from OK shows its status text and progress here and the
// window stays responsive.

#include "common/Voortgang.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QVBoxLayout;

class TFrmUitvoeren : public QDialog, public Voortgang {
    Q_OBJECT
public:
    explicit TFrmUitvoeren(QWidget *parent = nullptr);

    QGroupBox *GroupBoxParameters = nullptr;
    QVBoxLayout *ParametersLayout = nullptr; // descendants add their fields here
    QGroupBox *GroupBoxStatus = nullptr;
    QLabel *LabelStatus = nullptr;
    QProgressBar *ProgressBarStatus = nullptr;
    QPushButton *ButtonOK = nullptr;
    QPushButton *ButtonAnnuleren = nullptr;
    QPushButton *ButtonHelp = nullptr;
    QStatusBar *StatusBar = nullptr;

    void toonStatus(const QString &tekst) override;
    void positie(int waarde, int maximum) override;
};
