#pragma once
// Base of the dialogs that edit one record in a mode: add (0), change (1),
// delete (2) or view (3). ModusInstellen puts the mode's word before the caption;
// Bevestigen (called by OK) posts, deletes or closes by the mode and keeps the
// dialog open with a status text when the table refuses. "&Annuleren" ("Wijziging
// laten vervallen") drops the change on purpose, and so does Escape (in a field that holds
// typing it first puts back what the record holds, VeldDelegate). The window's close
// button stores what is typed into the record first, as leaving the record would, or
// tells why not and keeps the dialog open with what was typed (the status text as OK
// gives it); a record left as it was is closed.

#include <QDialog>

class Dataset;
class Tabel;
class QKeyEvent;
class QPushButton;
class QStatusBar;
class QVBoxLayout;

class TFrmEdit : public QDialog {
    Q_OBJECT
public:
    enum Modus : quint8 { Toevoegen = 0, Wijzigen = 1, Verwijderen = 2, Bekijken = 3 };

    explicit TFrmEdit(QWidget *parent = nullptr);

    virtual void ModusInstellen(Tabel *dataset, quint8 modus);
    virtual void Bevestigen();
    void StatusTonen(const QString &tekst);

    Tabel *BewerkDataSet = nullptr;
    quint8 Modus = Bekijken;

    QVBoxLayout *InhoudLayout = nullptr;
    QPushButton *ButtonOK = nullptr;
    QPushButton *ButtonAnnuleren = nullptr;
    QPushButton *ButtonHelp = nullptr;
    QStatusBar *StatusBar = nullptr;

protected:
    // The window's close button (QDialog::closeEvent) and reject(): stored or told.
    void reject() override;
    // Escape is "&Annuleren".
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Annuleren();
    void NietVerwerktTonen();
};
