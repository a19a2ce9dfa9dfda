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

// The row of the dialogs that start one run from their fields: the start button
// (default; its text such as "&Start printen") and "&Annuleren", which closes the
// dialog. The caller connects the start button.
void MaakStartKnoppen(QDialog *dialoog, QVBoxLayout *hoofd, const QString &startTekst, QPushButton *&start,
                      QPushButton *&annuleren);
