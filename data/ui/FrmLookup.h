#pragma once
// Base of the pickers of a line of text (the period pickers): typing selects the
// first line that begins with the typed text; "S&electeren" or a double click
// stores the line in Keuze and ends with OK. Closing only hides the form, so the
// owner can read Keuze and show it again.

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;

class TFrmLookup : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLookup(QWidget *parent = nullptr);

    void VulLijst(const QStringList &regels);
    // The first line whose beginning equals the text, ignoring case; -1 when none.
    int ZoekItem(const QString &tekst) const;

    QString Keuze;
    QLabel *LabelZoekTekst = nullptr;
    QLineEdit *EditZoeken = nullptr;
    QListWidget *ListBoxZoeken = nullptr;
    QPushButton *ButtonSelecteren = nullptr;
    QPushButton *ButtonSluiten = nullptr;
    QStatusBar *StatusBar = nullptr;

protected:
    void SelecterenClick();
    void showEvent(QShowEvent *event) override;
};

// The period pickers: caption "Selecteren periode", "Kies de gewenste periode:".
class TFrmLookupPeriode : public TFrmLookup {
    Q_OBJECT
public:
    explicit TFrmLookupPeriode(QWidget *parent = nullptr);
};

class TFrmLookupPeriodeNaar : public TFrmLookup {
    Q_OBJECT
public:
    explicit TFrmLookupPeriodeNaar(QWidget *parent = nullptr);
};

// The global period picker, filled with the period list of the open bookkeeping.
void MaakPeriodeLookup(QWidget *eigenaar = nullptr);
void SluitPeriodeLookup();
TFrmLookupPeriode *PeriodeLookup();
// Shows the global period picker; the chosen period (the first two characters of
// the line), or nothing when the user closed it.
std::optional<int> KiesPeriode();
