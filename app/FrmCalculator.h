#pragma once
// The desk calculator of the tool bar: the four operations, evaluated left to
// right as a pocket calculator does ("12 + 3 × 2 =" gives 30), Dutch decimal comma.
// It is a convenience for the user; it computes nothing that is stored.

#include <QDialog>

class QLineEdit;

class TFrmCalculator : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCalculator(QWidget *parent = nullptr);

    QLineEdit *Display = nullptr;
    // Feeds one key as the buttons do: '0'-'9', ',', '+', '-', '*', '/', '=', 'C'.
    void toets(QChar teken);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void rekenUit();
    void toon(double waarde);

    double m_opgeslagen = 0;
    QChar m_bewerking;
    bool m_nieuwGetal = true;
};
