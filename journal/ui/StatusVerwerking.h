#pragma once
// The group "Status verwerking" of the processing tabs and dialogs: a status text
// above a progress bar. It is the run's Voortgang, so a run shows its steps here and
// the window repaints between them.

#include "common/Voortgang.h"

#include <QGroupBox>

class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

class StatusVerwerking : public QGroupBox, public Voortgang {
    Q_OBJECT
public:
    explicit StatusVerwerking(QWidget *parent = nullptr);

    QLabel *LabelStatus = nullptr;
    QProgressBar *ProgressBarStatus = nullptr;

    void toonStatus(const QString &tekst) override;
    void positie(int waarde, int maximum) override;
};

// The foot of a processing tab: the status group and, centred below it, the start
// button (the default button, e.g. "&Start verwerking"), then the free space. The
// tab connects the button.
StatusVerwerking *MaakStatusMetStartknop(QWidget *tab, QVBoxLayout *hoofd, const QString &startTekst, QPushButton *&start);

// The head of a system tab: the group "Informatie" with the tab's explanation in
// bold, wrapped. Returns the group's layout, for a tab with fields of its own.
QVBoxLayout *MaakInformatieGroep(QWidget *tab, QVBoxLayout *hoofd, const QString &uitleg);
