#pragma once
// The login form: user name (the last one that logged in, else "Kalvor") and
// password, checked against the users database. A wrong pair shows
// "Gebruiker en wachtwoord onbekend" and leaves the form open three times; the
// fourth failure ends it with Cancel, and the program stops. On success the users
// table stands on the user's row and the name is remembered in the settings.

#include "data/Gebruikers.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TInloggen : public QDialog {
    Q_OBJECT
public:
    // Carries over an old users file when "KalvorUsers.emp" lies in the data folder,
    // then opens the users database; a failure there goes to the exception handler
    // and the form is shown all the same.
    explicit TInloggen(QWidget *parent = nullptr);

    QLineEdit *EditGebruiker = nullptr;
    QLineEdit *EditWachtwoord = nullptr;
    QLabel *LabelMeldingT = nullptr;
    QPushButton *ButtonOk = nullptr;
    QPushButton *ButtonAfsluiten = nullptr;

    int mislukt() const { return m_poging.mislukt(); }

    void ButtonOkClick();

private:
    Inlogpoging m_poging;
};
