/*
 * Builds the shared button rows and status bar, and lays out TFrmActie with its content area above
 * them. The widgets are created with the dialog as parent, and the layouts belong to hoofd once
 * they are added.
 */
#include "common/ui/FrmActie.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

// The four pointers are filled for the caller. No button is connected here: each dialog decides
// what OK and Annuleren do.
void MaakActieKnoppen(QDialog *dialoog, QVBoxLayout *hoofd, QPushButton *&ok, QPushButton *&annuleren,
                      QPushButton *&help, QStatusBar *&statusBar)
{
    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch();
    ok = new QPushButton(QStringLiteral("OK"), dialoog);
    ok->setToolTip(QStringLiteral("Wijziging verwerken"));
    ok->setDefault(true);
    annuleren = new QPushButton(QStringLiteral("&Annuleren"), dialoog);
    annuleren->setToolTip(QStringLiteral("Wijziging laten vervallen"));
    help = new QPushButton(QStringLiteral("&Help"), dialoog);
    // The Help button is created hidden; a descendant can show it.
    help->hide();
    knoppen->addWidget(ok);
    knoppen->addWidget(annuleren);
    knoppen->addWidget(help);
    hoofd->addLayout(knoppen);
    statusBar = new QStatusBar(dialoog);
    statusBar->setSizeGripEnabled(false);
    hoofd->addWidget(statusBar);
}

void MaakStartKnoppen(QDialog *dialoog, QVBoxLayout *hoofd, const QString &startTekst, QPushButton *&start,
                      QPushButton *&annuleren)
{
    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch();
    start = new QPushButton(startTekst, dialoog);
    start->setDefault(true);
    annuleren = new QPushButton(QStringLiteral("&Annuleren"), dialoog);
    knoppen->addWidget(start);
    knoppen->addWidget(annuleren);
    hoofd->addLayout(knoppen);
    // Unlike MaakActieKnoppen, this row wires Annuleren itself. The start button is left to the
    // caller.
    QObject::connect(annuleren, &QPushButton::clicked, dialoog, &QDialog::reject);
}

TFrmActie::TFrmActie(QWidget *parent) : QDialog(parent)
{
    auto *hoofd = new QVBoxLayout(this);
    InhoudLayout = new QVBoxLayout;
    // Stretch factor 1 gives the content all extra height and keeps the buttons at the bottom.
    hoofd->addLayout(InhoudLayout, 1);
    MaakActieKnoppen(this, hoofd, ButtonOK, ButtonAnnuleren, ButtonHelp, StatusBar);
    // Only Annuleren is wired; OK is left to the descendant.
    connect(ButtonAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
}
