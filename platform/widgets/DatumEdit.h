#pragma once
// The date edit: a date typed as "dd-mm-yyyy" (also d-m-yy, d-m and '/' or '.'
// as separator, as TekstNaarDatum reads them). An empty text means "no date".
//
// Conversion-error contract. A text that is not empty and not a real date
// ("31-02-2024", "12-13") is a conversion error:
//  - When the edit is left by the keyboard or the mouse (Tab, Backtab, a click,
//    a shortcut), the edit hands an EConvertError with itself as sender to
//    MeldUitzondering (UitzonderingMelden.h), after the focus change has been
//    handled; then it takes the focus back with its text selected. The user's
//    text is kept, so it can be corrected. The program's exception handler
//    recognises the sender with DatumEdit::isDatumEdit() and shows its
//    foutmelding(): "De ingevoerde datum bij Begindatum periode 1 is niet
//    correct: gebruik dd-mm-jjjj".
//  - controleer() does the same at once and returns false; a form calls it
//    (or DatumsControleren for all its date edits) before it posts a record,
//    so a wrong date is never saved as the old one or cleared.
//  - One leave is told once: when a click on a button both leaves the edit and
//    makes the form check it, the form's check tells it and the edit's own
//    report of the leave is dropped.
//  - Escape puts back the text the edit had when it got the focus, once the
//    user has typed; otherwise Escape goes on to the form.
// Focus that leaves because the window is deactivated or a popup opens, or
// because code moves it, does not check (no message ping-pong between edits).
//
// A grid's date cell is this edit too (DBRaster), so "14032025" typed there is told as
// here and kept to correct, never stored as no date. A cell may complete a partly typed
// date (setAanvulling): journal entry reads "15" as the 15th of the month of the line's
// previous date; what it cannot complete is a wrong date like any other.
//
// Bound through QDataWidgetMapper, the mapping works on the user property
// datumTekst: the model's EditRole gives "31-12-2024", the typed text goes back
// under EditRole, and an empty text clears the date. A wrong date is never
// written: its text is not acceptable to the edit's validator, so leaving the
// edit commits nothing, and while the text is wrong datumTekst still gives the
// text the edit was filled with, so an explicit submit() leaves the date as it was.
// The mapper's delegate (VeldDelegate) tells it as a leave does at Tab, Backtab and
// Return, and before the record takes what its edits hold.

#include <QDate>
#include <QLineEdit>
#include <functional>
#include <optional>

class DatumEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString datumTekst READ datumTekst WRITE setDatumTekst USER true)
public:
    explicit DatumEdit(QWidget *parent = nullptr);

    static bool isDatumEdit(const QObject *object);

    bool isLeeg() const;
    // Empty or a real date.
    bool isGeldig() const;
    // The date typed; an invalid QDate when empty or not a date.
    QDate datum() const;
    // How the text is read: a date, or nothing when it is empty or no date. By default as
    // TekstNaarDatum reads it; a completion reads a partly typed date too (an empty text
    // included), and what it answers nothing for is wrong.
    using Aanvulling = std::function<std::optional<QDate>(const QString &tekst)>;
    void setAanvulling(Aanvulling aanvulling);
    std::optional<QDate> leesDatum(const QString &tekst) const;
    // What a commit writes: the text as typed, or the date it completes to.
    QString tekstVoorOpslag() const;
    // Shows the date as "dd-mm-yyyy"; an invalid date empties the edit.
    void setDatum(const QDate &datum);

    // The text typed when it is empty or a date, else the text the edit was filled
    // with or had when it got the focus.
    QString datumTekst() const;
    void setDatumTekst(const QString &tekst);

    // Reports the conversion error when the text is not a date and selects the
    // text; true when the text is empty or a date.
    bool controleer();
    // What the user is told when the text is not a date, naming the field by the
    // edit's accessible name; without one "De ingevoerde datum is niet correct !".
    QString foutmelding() const;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void naVerlaten();

    Aanvulling m_aanvulling;
    QString m_tekstBijBinnenkomst;
    bool m_bewerkt = false;
    bool m_verlatenMelden = false; // a leave waits to be reported (naVerlaten)
};

// Checks every shown and enabled date edit under the widget, in creation order: the first
// that holds no date reports the conversion error and gets the focus. True when
// all are empty or hold a date.
bool DatumsControleren(QWidget *houder);
