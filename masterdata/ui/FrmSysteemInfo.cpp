/*
 * Read-only dialog that shows the path of the open bookkeeping file, the path of the running
 * program and the operating system. All values are filled once in the constructor. The OK button
 * takes the focus each time the dialog is shown.
 */
#include "masterdata/ui/FrmSysteemInfo.h"

#include "common/HoofdSchermStatus.h"
#include "data/DataModules.h"
#include "data/StandJet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

TFrmSysteemInfo::TFrmSysteemInfo(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Systeeminformatie"));
    auto *hoofd = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    EditBoekhouding = new QLineEdit(this);
    EditProgramma = new QLineEdit(this);
    EditBesturingssysteem = new QLineEdit(this);
    for (QLineEdit *e : {EditBoekhouding, EditProgramma, EditBesturingssysteem})
        e->setReadOnly(true);
    form->addRow(QStringLiteral("Boekhouding:"), EditBoekhouding);
    form->addRow(QStringLiteral("Programma:"), EditProgramma);
    form->addRow(QStringLiteral("Besturingssysteem:"), EditBesturingssysteem);
    hoofd->addLayout(form);
    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch();
    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setDefault(true);
    knoppen->addWidget(ButtonOk);
    hoofd->addLayout(knoppen);
    setMinimumWidth(560);
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);

    // The bookkeeping path is shown only when the data modules exist and the database is open.
    // Otherwise the field stays empty instead of touching objects that may not exist.
    if (DataModulesBestaan() && StandJet().DAODatabaseKalvor.isOpen())
        EditBoekhouding->setText(QDir::toNativeSeparators(StandJet().DAODatabaseKalvor.bestand()));
    EditProgramma->setText(QDir::toNativeSeparators(QCoreApplication::applicationFilePath()));
    // The line joins the product name, the kernel type and the kernel version, each separated by
    // one space.
    EditBesturingssysteem->setText(QSysInfo::prettyProductName() + u' ' + QSysInfo::kernelType() + u' '
                                   + QSysInfo::kernelVersion());
}

void TFrmSysteemInfo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus is set after the base class has shown the dialog, so OK holds it instead of the first
    // read-only edit.
    ButtonOk->setFocus();
}
