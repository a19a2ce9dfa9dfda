/*
 * Lets the user pick the order of ledger mutations from a list of radio buttons and stores the
 * choice in the main window's state. Each button's id is its position in VolgordeGrbMutKeuzes, so
 * the checked id is the value that gets stored.
 */
#include "reports/ui/FrmBepaalVolgordeGrbMut.h"

#include "common/HoofdSchermStatus.h"
#include "reports/GrbMutatieLijst.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmBepaalVolgordeGrbMut::TFrmBepaalVolgordeGrbMut(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Kies volgorde grootboekmutaties"));
    auto *hoofd = new QVBoxLayout(this);
    auto *groep = new QGroupBox(QStringLiteral("Volgorde"), this);
    auto *keuzes = new QVBoxLayout(groep);
    RadioGroupVolgorde = new QButtonGroup(this);
    const QStringList teksten = VolgordeGrbMutKeuzes();
    for (int i = 0; i < teksten.size(); ++i) {
        auto *r = new QRadioButton(teksten[i], groep);
        RadioGroupVolgorde->addButton(r, i);
        keuzes->addWidget(r);
    }
    // button() returns null for an id that no button has, and then every button stays unchecked.
    if (QAbstractButton *b = RadioGroupVolgorde->button(Hoofdscherm().VolgordeGrbMut))
        b->setChecked(true);
    hoofd->addWidget(groep);
    auto *knoppen = new QHBoxLayout;
    ButtonSelecteren = new QPushButton(QStringLiteral("S&electeren"), this);
    ButtonSelecteren->setDefault(true);
    ButtonSluiten = new QPushButton(QStringLiteral("&Sluiten"), this);
    knoppen->addStretch();
    knoppen->addWidget(ButtonSelecteren);
    knoppen->addWidget(ButtonSluiten);
    hoofd->addLayout(knoppen);
    connect(ButtonSelecteren, &QPushButton::clicked, this, [this] {
        // checkedId() is -1 when nothing is checked; the stored order then stays as it was, but
        // the dialog is still accepted.
        if (RadioGroupVolgorde->checkedId() >= 0)
            Hoofdscherm().VolgordeGrbMut = RadioGroupVolgorde->checkedId();
        accept();
    });
    connect(ButtonSluiten, &QPushButton::clicked, this, &QDialog::reject);
}
