#pragma once
// Base of the dialogs that act on a selection: "OK" (default) to carry out the
// change, "&Annuleren" to drop it, and a status bar.

#include <QDialog>

class QPushButton;
class QStatusBar;
class QVBoxLayout;

class TFrmActie : public QDialog {
    Q_OBJECT
public:
    explicit TFrmActie(QWidget *parent = nullptr);

    QVBoxLayout *InhoudLayout = nullptr; // descendants add their controls here
    QPushButton *ButtonOK = nullptr;
    QPushButton *ButtonAnnuleren = nullptr;
    QPushButton *ButtonHelp = nullptr;
    QStatusBar *StatusBar = nullptr;
};

// The button row and status bar shared by the action and edit dialogs.
void MaakActieKnoppen(QDialog *dialoog, QVBoxLayout *hoofd, QPushButton *&ok, QPushButton *&annuleren,
                      QPushButton *&help, QStatusBar *&statusBar);
