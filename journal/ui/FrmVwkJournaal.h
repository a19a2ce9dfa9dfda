#pragma once
// "Verwerken journaal": posts one journal batch. The run checks the control
// accounts, the day book and the balance, checks and normalises every line, and
// books the batch in one transaction; its steps show in "Status verwerking". The
// dialog closes with OK once the run was started, whatever its outcome (a refusal
// or a failure has been told and logged by the run).

#include "journal/Journaalbestanden.h"
#include "journal/Journaalverwerking.h"

#include <QDialog>

class JournaalGegevens;
class QLabel;
class QPushButton;
class StatusVerwerking;

class TFrmVwkJournaal : public QDialog {
    Q_OBJECT
public:
    explicit TFrmVwkJournaal(QWidget *parent = nullptr);

    void zetJournaal(const Journaalbestand &bestand);

    JournaalGegevens *GroupBoxGegevens = nullptr;
    QLabel *LabelDagboek = nullptr;
    QLabel *LabelDagboeknaam = nullptr;
    QLabel *LabelPeriode = nullptr;
    QLabel *LabelBoekingsdatum = nullptr;
    QLabel *LabelAantal = nullptr;
    StatusVerwerking *GroupBoxStatus = nullptr;
    QPushButton *ButtonStart = nullptr;
    QPushButton *ButtonAnnuleren = nullptr;

    void ButtonStartClick();
    // The outcome of the run; Geweigerd until one ran.
    Journaalverwerking::Uitkomst uitkomst() const { return m_uitkomst; }

private:
    Journaalbestand m_bestand;
    Journaalverwerking::Uitkomst m_uitkomst = Journaalverwerking::Uitkomst::Geweigerd;
};
