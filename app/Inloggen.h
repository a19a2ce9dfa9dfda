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
class QStatusBar;

class TInloggen : public QDialog {
    Q_OBJECT
public:
    explicit TInloggen(QWidget *parent = nullptr);

    QLineEdit *EditGebruiker = nullptr;
    QLineEdit *EditWachtwoord = nullptr;
    QLabel *LabelMeldingT = nullptr;
    QPushButton *ButtonOk = nullptr;
    QPushButton *ButtonAfsluiten = nullptr;
    // Where a wait for another workstation shows while the form is up.
    QStatusBar *StatusBar = nullptr;

    int mislukt() const { return m_poging.mislukt(); }

    // Opens the users database unless it is open; first carries over an old users
    // file when "KalvorUsers.emp" lies in the data folder. Runs once the form is on
    // screen, so that a wait for another workstation (one changing a password) shows
    // on it, and again at "Doorgaan" after a failure: a lock long gone does not keep
    // the login refused. Failures throw.
    void GebruikersbestandOpenen();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent *e) override;

private:
    Inlogpoging m_poging;
    bool m_geconverteerd = false;
    bool m_openenGepland = false;
};
