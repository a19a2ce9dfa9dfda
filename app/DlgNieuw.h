#pragma once
// The dialog of a new bookkeeping: a copy of a chosen bookkeeping ("Bron:") under a
// new name ("Doel:"). "Aanmaken" is enabled only while the source exists and the
// target is given and does not exist yet; a folder of the target that does not exist
// yet is made by the copy. A first bookkeeping is made from the empty template, so the
// source's file dialog starts in the template's folder.

#include <QDialog>

class KnopEdit;
class QPushButton;

class TDlgNieuw : public QDialog {
    Q_OBJECT
public:
    explicit TDlgNieuw(QWidget *parent = nullptr);

    // The names typed or chosen; a leading "~/" stands for the home folder.
    QString bron() const;
    QString doel() const;

    KnopEdit *RzButtonEditBron = nullptr;
    KnopEdit *RzButtonEditDoel = nullptr;
    QPushButton *ButtonAanmaken = nullptr;
    QPushButton *ButtonAnnuleren = nullptr;

    void knoppenInstellen();
    // Where the source's file dialog starts: the source given, else the folder of
    // the installed template "Administratie leeg.mdb".
    QString startBron() const;

private:
    void kiesBron();
    void kiesDoel();
};
