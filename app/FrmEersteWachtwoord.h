#pragma once
// The first start: there is no users database yet. The administrator "Kalvor" is
// created, and his password is asked here twice; the program has none built in.
// "OK" is enabled once both edits hold the same password that is not blank.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TFrmEersteWachtwoord : public QDialog {
    Q_OBJECT
public:
    explicit TFrmEersteWachtwoord(QWidget *parent = nullptr);

    QLineEdit *EditWachtwoord1 = nullptr;
    QLineEdit *EditWachtwoord2 = nullptr;
    QLabel *LabelMelding = nullptr;
    QPushButton *ButtonOk = nullptr;
    QPushButton *ButtonAfsluiten = nullptr;

    QString wachtwoord() const;

private:
    void controleer();
};

// With no users database in the data folder: asks the administrator's password and
// creates the database. False when the user stopped or it could not be made (the
// failure is shown); true when a users database is present afterwards.
bool EersteStartAfhandelen(QWidget *ouder = nullptr);
