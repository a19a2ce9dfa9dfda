#pragma once
// A whole-number spin box that reads what is typed as the number edits do: "2,00" and
// "12.500,00" are whole numbers; a lone '.' is the decimal comma, so "12.500" is 12,5.
// No key is dropped so that the text reads as another number: a text that is no whole
// number the box holds ("2,5", "12.500", 70 where 61..66 is taken) is kept as typed -
// not put back by the box at a leave, a hide or Return - to be told. Only keys that never
// make a number (letters) and more digits than the range has are refused.
//
// Bound to a field (the mapper's VeldDelegate), the field's check tells it: the box then
// has no acceptable input. A standalone box (setLosstaand) judges itself as a standalone
// number edit does: told at a leave by Tab, Backtab, a click or a shortcut with
// foutmelding(), the focus back with the text selected; a page's command and a dialog's
// OK check it first (GetallenControleren).

#include "platform/widgets/EigenOordeel.h"

#include <QSpinBox>

class GeheelSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit GeheelSpinEdit(QWidget *parent = nullptr);

    // The typed text holds a whole number in range (or nothing was typed over the value).
    bool isGeldig() const;
    void setLosstaand(bool losstaand) { m_losstaand = losstaand; }
    bool isLosstaand() const { return m_losstaand; }
    // Tells a text that is no whole number the box holds (foutmelding()) and takes the
    // focus with the text selected; true when it holds one.
    bool controleer();
    // "Het ingevoerde getal bij Vanaf periode is niet correct", by the accessible name.
    QString foutmelding() const;

protected:
    QValidator::State validate(QString &tekst, int &pos) const override;
    int valueFromText(const QString &tekst) const override;
    void fixup(QString &) const override {} // no separator is taken out of what was typed
    void focusOutEvent(QFocusEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_losstaand = false;
    EigenOordeel m_oordeel;
};
