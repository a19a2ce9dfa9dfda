#pragma once
// The users tab: the users of the program with their rights. Fifty check boxes stand
// for fifty positions of the rights string (position 1 "Invoeren mutaties", 42
// "Gebruikers", ...); the positions without a box are stored as '0', and the
// administrator "Kalvor" is always stored with all 100 rights. A stored password is
// never loaded or shown: typing the same text in both password edits sets a new one
// (kept as a hash); leaving them empty keeps the stored one. Two texts that differ
// ("geheim" and "geheim1") are told and store nothing, the row kept to correct.

#include "common/ui/TabSheetForm.h"

#include <QMap>

class QCheckBox;
class QLineEdit;
class QToolButton;
class TDBNavigator;
class Tabel;

class TTbsSysteemGebr : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsSysteemGebr(QWidget *parent = nullptr);

    void FormClose() override;

    QLineEdit *EditZoeken = nullptr;
    QToolButton *SpdBZoeken = nullptr;
    TDBNavigator *DBNavigatorGeb = nullptr;
    QLineEdit *DBEditNaam = nullptr;
    QLineEdit *EditWachtwoord1 = nullptr;
    QLineEdit *EditWachtwoord2 = nullptr;
    // The check box of a rights position; nullptr for a position without one.
    QCheckBox *CheckBox(int positie) const { return m_vakjes.value(positie); }
    QList<int> Posities() const { return m_vakjes.keys(); }

    void GebruikerTonen();
    void GebruikerOpslaan();
    void GebruikerNieuw();
    void SpdBZoekenClick();

private:
    void naamBijwerken();
    void naamGetypt(const QString &tekst);
    void wachtwoordenOphalen();
    void navigatorGeklikt(int knop);

    Tabel &m_tabel;
    QMap<int, QCheckBox *> m_vakjes;
};
