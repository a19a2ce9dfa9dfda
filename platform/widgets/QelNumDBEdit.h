#pragma once
// The numeric edit of amounts, rates and numbers. The decimal separator is ',', and a
// typed '.' (also the one of the numeric keypad) is the decimal comma: typing 12.5 gives
// "12,5". A second separator typed shows the earlier ones as the thousands separators
// they then are: "1", ".", "234", ",", "56" gives "1.234,56", and "1.234.567" stays as
// typed. What the edit shows is read as GetalUitTekst reads it, so it is the number that
// is stored; a text that is no number ("1.2.3", "12,5," or "12,5" in a whole-number
// edit) is kept as typed, to be told. Only keys that never make a number (letters) are
// refused. A length limit (setMaxLength) counts no thousands separators: where
// "1234567,89" fits, so does "1.234.567,89".
//
// Bound to a model column through QDataWidgetMapper it works on its text (the
// user property of QLineEdit): the mapper fills it from the column's EditRole
// text ("1234,56") and writes the typed text back under EditRole, which the model
// converts by the column's kind. Standalone, bedrag()/setBedrag() read and set
// the value as a Currency.
//
// Whether the text converts is judged where it goes: a bound edit's by its column (the
// grid's and the form's delegates tell a refusal). A standalone edit (setLosstaand) on a
// run page or in a dialog has no column to judge it, so it judges itself as a date edit
// does: a text that is no number or lies beyond what the value holds ("-",
// "99999999999999999999") is told at a leave by Tab, Backtab, a click or a shortcut,
// with foutmelding(), and the edit takes the focus back with its text selected; the text
// stays, to correct. A page's command and a dialog's OK check them all first
// (GetallenControleren); one leave is told once, as a date edit's is.

#include "platform/db/Currency.h"
#include "platform/widgets/EigenOordeel.h"

#include <QLineEdit>
#include <optional>

class TQelNumDBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TQelNumDBEdit(QWidget *parent = nullptr);

    // Whole numbers only: a text with decimals other than zeros is no number it holds.
    void setAlleenGeheel(bool alleenGeheel);
    bool alleenGeheel() const { return m_alleenGeheel; }

    // The typed value; nullopt for an empty text or text that is no number the edit holds
    // ("-", "1.2.3", "12,5" in a whole-number edit).
    std::optional<Currency> bedrag() const;
    // Shows the value without thousands separators ("1234,56"), with the given decimals.
    void setBedrag(Currency bedrag, int decimalen = 2);

    // The edit judges its own text at a leave (no model does).
    void setLosstaand(bool losstaand);
    bool isLosstaand() const { return m_losstaand; }
    // Empty, or a number the edit can hold: an amount, or a whole number.
    bool isGeldig() const;
    // Tells a text the edit cannot hold (foutmelding()) and takes the focus with the
    // text selected; true when the text is empty or a number.
    bool controleer();
    // What the user is told when the text is no number the edit holds, naming the field
    // by the edit's accessible name: "Het ingevoerde bedrag bij 5D Kleine ondernemers is
    // niet correct"; a whole-number edit says "getal".
    QString foutmelding() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // A typed ',' or '.': see the class comment.
    void scheidingTypen(QChar getypt);
    // The text with its selection taken out, as a key or a paste replaces it.
    QString zonderSelectie() const;
    // Widens the length limit by the thousands separators `tekst` holds, so that they never
    // cut a number short.
    void ruimteVoor(const QString &tekst);

    bool m_alleenGeheel = false;
    int m_lengte = 32767;   // the length limit as set
    int m_verruimd = -1;    // the limit this edit last set itself
    bool m_losstaand = false;
    EigenOordeel m_oordeel;
};

// What the user is told of a number field `veld` (its accessible name) whose text is no
// number it holds: "Het ingevoerde bedrag bij 5D Kleine ondernemers is niet correct", or
// "getal" for a whole number.
QString GetalFoutmelding(const QString &veld, bool geheel);

// Checks every shown, enabled and writable standalone number edit and whole-number spin
// box (GeheelSpinEdit) under the widget, in creation order: the first whose text is no
// number it can hold is told and gets the focus. True when all are empty or hold a
// number. The counterpart of DatumsControleren; a bound edit is its record's to judge.
bool GetallenControleren(QWidget *houder);
