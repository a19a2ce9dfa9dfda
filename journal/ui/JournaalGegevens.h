#pragma once
// The box "Gegevens journaal" of the dialogs that act on one batch (printing it,
// posting it): the batch's day book with its name, period, booking date and number
// of lines, e.g. "3  Verkoop", "1", "31-01-2024", "12". A dialog may add rows of
// its own below.

#include <QGroupBox>

struct Journaalbestand;
class QFormLayout;
class QLabel;

class JournaalGegevens : public QGroupBox {
    Q_OBJECT
public:
    explicit JournaalGegevens(QWidget *parent = nullptr);

    QLabel *LabelDagboek = nullptr;
    QLabel *LabelDagboeknaam = nullptr;
    QLabel *LabelPeriode = nullptr;
    QLabel *LabelBoekingsdatum = nullptr;
    QLabel *LabelAantal = nullptr;

    void toon(const Journaalbestand &bestand);
    // Adds a row with a value label of that object name.
    QLabel *voegRijToe(const QString &tekst, const char *naam);

private:
    QLabel *waarde(const char *naam);

    QFormLayout *m_form = nullptr;
};
