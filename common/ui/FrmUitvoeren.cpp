/*
 * Builds a dialog for running one task: a "Parameters" group whose layout descendants fill, a
 * "Status" group with a plain-text label and a progress bar, and "OK", "&Annuleren" and a hidden
 * "&Help". Only "&Annuleren" is connected here, to reject. As a Voortgang, the dialog has
 * toonStatus put a run's text in the label and positie move the progress bar, and each calls
 * BerichtenDoorlaten after its update.
 */
#include "common/ui/FrmUitvoeren.h"

#include "platform/lus/BerichtenDoorlaten.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

TFrmUitvoeren::TFrmUitvoeren(QWidget *parent) : QDialog(parent)
{
    auto *hoofd = new QVBoxLayout(this);
    GroupBoxParameters = new QGroupBox(QStringLiteral("Parameters"), this);
    ParametersLayout = new QVBoxLayout(GroupBoxParameters);
    hoofd->addWidget(GroupBoxParameters, 1);

    GroupBoxStatus = new QGroupBox(QStringLiteral("Status"), this);
    auto *statusLayout = new QVBoxLayout(GroupBoxStatus);
    LabelStatus = new QLabel(GroupBoxStatus);
    LabelStatus->setObjectName(QStringLiteral("LabelStatus"));
    // Status text is never read as rich text.
    LabelStatus->setTextFormat(Qt::PlainText);
    ProgressBarStatus = new QProgressBar(GroupBoxStatus);
    ProgressBarStatus->setValue(0);
    statusLayout->addWidget(LabelStatus);
    statusLayout->addWidget(ProgressBarStatus);
    hoofd->addWidget(GroupBoxStatus);

    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch();
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setToolTip(QStringLiteral("Functie uitvoeren"));
    ButtonAnnuleren = new QPushButton(QStringLiteral("&Annuleren"), this);
    ButtonAnnuleren->setToolTip(QStringLiteral("Formulier sluiten"));
    ButtonHelp = new QPushButton(QStringLiteral("&Help"), this);
    ButtonHelp->hide();
    knoppen->addWidget(ButtonOK);
    knoppen->addWidget(ButtonAnnuleren);
    knoppen->addWidget(ButtonHelp);
    hoofd->addLayout(knoppen);
    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);
    hoofd->addWidget(StatusBar);

    connect(ButtonAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
    // The dialog opens with an empty status line.
    LabelStatus->clear();
}

void TFrmUitvoeren::toonStatus(const QString &tekst)
{
    LabelStatus->setText(tekst);
    BerichtenDoorlaten(true);
}

void TFrmUitvoeren::positie(int waarde, int maximum)
{
    // The maximum is at least 1, and the value never passes it: positie(5, 0) shows 1 of 1, and
    // positie(3, 10) shows 3 of 10.
    ProgressBarStatus->setMaximum(std::max(maximum, 1));
    ProgressBarStatus->setValue(std::min(waarde, std::max(maximum, 1)));
    BerichtenDoorlaten();
}
