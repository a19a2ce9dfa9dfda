/*
 * A status box for a processing run, with a plain-text label and a progress bar, plus two helpers
 * that lay out a tab. One adds the status box with a centred default start button under it; the
 * other adds a bold, word-wrapped "Informatie" group. toonStatus and positie call
 * BerichtenDoorlaten after each update, so the box updates during a long run.
 */
#include "journal/ui/StatusVerwerking.h"

#include "common/ui/MiddenRij.h"
#include "platform/lus/BerichtenDoorlaten.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

StatusVerwerking::StatusVerwerking(QWidget *parent) : QGroupBox(QStringLiteral("Status verwerking"), parent)
{
    auto *l = new QVBoxLayout(this);
    LabelStatus = new QLabel(this);
    LabelStatus->setObjectName(QStringLiteral("LabelStatus"));
    LabelStatus->setTextFormat(Qt::PlainText);
    ProgressBarStatus = new QProgressBar(this);
    ProgressBarStatus->setObjectName(QStringLiteral("ProgressBarStatus"));
    ProgressBarStatus->setValue(0);
    l->addWidget(LabelStatus);
    l->addWidget(ProgressBarStatus);
}

void StatusVerwerking::toonStatus(const QString &tekst)
{
    LabelStatus->setText(tekst);
    BerichtenDoorlaten(true);
}

void StatusVerwerking::positie(int waarde, int maximum)
{
    // The maximum is at least 1 and the value is clamped into 0..m, so a run of zero lines shows
    // an empty bar. Example: positie(5, 3) shows 3 of 3.
    const int m = std::max(maximum, 1);
    ProgressBarStatus->setMaximum(m);
    ProgressBarStatus->setValue(std::clamp(waarde, 0, m));
    BerichtenDoorlaten();
}

StatusVerwerking *MaakStatusMetStartknop(QWidget *tab, QVBoxLayout *hoofd, const QString &startTekst, QPushButton *&start)
{
    auto *status = new StatusVerwerking(tab);
    hoofd->addWidget(status);
    start = new QPushButton(startTekst, tab);
    start->setDefault(true);
    hoofd->addLayout(MiddenRij(start));
    // The stretch after the button keeps the status box and the button at the top of the tab.
    hoofd->addStretch();
    return status;
}

QVBoxLayout *MaakInformatieGroep(QWidget *tab, QVBoxLayout *hoofd, const QString &uitleg)
{
    auto *informatie = new QGroupBox(QStringLiteral("Informatie"), tab);
    auto *il = new QVBoxLayout(informatie);
    auto *label = new QLabel(uitleg, informatie);
    QFont vet = label->font();
    vet.setBold(true);
    label->setFont(vet);
    label->setWordWrap(true);
    il->addWidget(label);
    hoofd->addWidget(informatie);
    // Returns the group's layout so the caller can add widgets under the text.
    return il;
}
