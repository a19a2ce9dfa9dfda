#pragma once
// The number edit of a range of relations ("Debiteur:" 0 t/m 999999), also used
// for ledger-account ranges: at most six characters, with two buttons at its right
// end, "Zoek op nummer (F4)" and "Zoek op naam (F5)", that open the by-number and
// the by-name picker; on OK the chosen number becomes the text. Typing a letter
// (character codes 65 to 122, 'A' to 'z') opens the by-name picker with that
// letter as its search text, so typing "j" in the edit jumps to the first name
// beginning with J; the letter itself is not typed into the edit. The same edit
// serves ranges of cost centres.

#include <QLineEdit>

class QAction;
class QDialog;

class RelatieNummerEdit : public QLineEdit {
    Q_OBJECT
public:
    enum class Soort { Debiteur, Crediteur, Grootboekrekening, Kostenplaats };

    RelatieNummerEdit(Soort soort, const QString &tekst, QWidget *parent = nullptr);

    Soort soort() const { return m_soort; }
    // The number picker opens on the typed number (put into its search edit)
    // instead of its first row, unless the edit holds "0", nothing or "999999".
    void setNummerPickerOpTekst(bool aan) { m_nummerOpTekst = aan; }
    QAction *KnopNummer = nullptr;
    QAction *KnopNaam = nullptr;

    // Open the picker; on OK the chosen number becomes the text. True when chosen.
    bool KiesOpNummer();
    bool KiesOpNaam(const QString &zoektekst = {});

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool kies(QDialog &picker, bool opNaam);

    Soort m_soort;
    bool m_nummerOpTekst = false;
};
