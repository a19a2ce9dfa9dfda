#pragma once
// The numeric edit of amounts, rates and numbers. The decimal separator is ',',
// and a typed '.' (also the one of the numeric keypad) becomes ',', so typing
// 12.5 gives "12,5". Only digits, a leading sign and one ',' can be typed.
//
// Bound to a model column through QDataWidgetMapper it works on its text (the
// user property of QLineEdit): the mapper fills it from the column's EditRole
// text ("1234,56") and writes the typed text back under EditRole, which the model
// converts by the column's kind. Standalone, bedrag()/setBedrag() read and set
// the value as a Currency.

#include "platform/db/Currency.h"

#include <QLineEdit>
#include <optional>

class TQelNumDBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TQelNumDBEdit(QWidget *parent = nullptr);

    // Whole numbers only: ',' cannot be typed (a typed '.' is then ignored as well).
    void setAlleenGeheel(bool alleenGeheel);
    bool alleenGeheel() const { return m_alleenGeheel; }

    // The typed value; nullopt for an empty text or text that is no number ("-").
    std::optional<Currency> bedrag() const;
    // Shows the value without thousands separators ("1234,56"), with the given decimals.
    void setBedrag(Currency bedrag, int decimalen = 2);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_alleenGeheel = false;
};
