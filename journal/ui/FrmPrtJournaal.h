#pragma once
// "Printen journaal": prints one batch, optionally moving its posted lines to
// printed ('Z' to 'P'), to the screen preview or straight to the printer.

#include "journal/JournaalPrint.h"

#include <QDialog>

class QCheckBox;
class JournaalGegevens;
class QLabel;
class QPushButton;

class TFrmPrtJournaal : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPrtJournaal(QWidget *parent = nullptr);

    // The batch and whether only the lines not yet printed with print codes go.
    void zetJournaal(const Journaalbestand &bestand, bool alleenNieuw);

    JournaalGegevens *GroupBoxGegevens = nullptr;
    QLabel *LabelDagboek = nullptr;
    QLabel *LabelDagboeknaam = nullptr;
    QLabel *LabelPeriode = nullptr;
    QLabel *LabelBoekingsdatum = nullptr;
    QLabel *LabelAantal = nullptr;
    QLabel *LabelAlleenNieuw = nullptr;
    QCheckBox *CheckBoxPrintcodeBijwerken = nullptr;
    QCheckBox *CheckBoxDirectPrinten = nullptr;
    QPushButton *ButtonStart = nullptr;
    QPushButton *ButtonAnnuleren = nullptr;

    // How the laid-out report is printed; by default the printer set-up, then the
    // preview or, with "Direct printen", the printer. Tests put their own in its place.
    JournaalPrint::Afdrukken Afdrukken;
    // The outcome of the last print.
    JournaalPrint::Uitkomst uitkomst() const { return m_uitkomst; }

    void ButtonStartClick();

private:
    Journaalbestand m_bestand;
    bool m_alleenNieuw = true;
    JournaalPrint::Uitkomst m_uitkomst = JournaalPrint::Uitkomst::NietGereserveerd;
};
