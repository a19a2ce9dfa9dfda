/*
 * Builds the repair dialog: one source field with a browse button, plus Repareren and Annuleren
 * buttons. Every edit of the field and every pick from the file dialog re-runs knoppenInstellen.
 * As a result, Repareren is enabled only while the text names an existing regular file. The caller
 * reads the chosen path with bron() after exec() returns Accepted.
 */
#include "app/DlgHerstel.h"

#include "platform/widgets/KnopEdit.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TDlgHerstel::TDlgHerstel(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Boekhouding repareren"));
    auto *hoofd = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    RzButtonEditBron = new KnopEdit(this);
    RzButtonEditBron->setKnopHint(QStringLiteral("Kies de boekhouding die gerepareerd wordt"));
    form->addRow(QStringLiteral("Bron:"), RzButtonEditBron);
    hoofd->addLayout(form);
    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch();
    ButtonRepareren = new QPushButton(QStringLiteral("Repareren"), this);
    ButtonRepareren->setDefault(true);
    ButtonAnnuleren = new QPushButton(QStringLiteral("&Annuleren"), this);
    knoppen->addWidget(ButtonRepareren);
    knoppen->addWidget(ButtonAnnuleren);
    hoofd->addLayout(knoppen);
    setMinimumWidth(520);

    connect(ButtonRepareren, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
    connect(RzButtonEditBron, &KnopEdit::knopGeklikt, this, &TDlgHerstel::kiesBron);
    // Both editingFinished and textChanged re-check the field, so the button follows each
    // keystroke as well as the end of an edit.
    connect(RzButtonEditBron, &QLineEdit::editingFinished, this, &TDlgHerstel::knoppenInstellen);
    connect(RzButtonEditBron, &QLineEdit::textChanged, this, &TDlgHerstel::knoppenInstellen);
    // Run once at the end, so Repareren starts disabled for the empty field.
    knoppenInstellen();
}

QString TDlgHerstel::bron() const
{
    return RzButtonEditBron->text();
}

void TDlgHerstel::knoppenInstellen()
{
    // isFile() is false for a folder, a missing path and an empty text, so each of these keeps the
    // button disabled.
    ButtonRepareren->setEnabled(QFileInfo(bron()).isFile());
}

void TDlgHerstel::kiesBron()
{
    const QString bestand = QFileDialog::getOpenFileName(this, QStringLiteral("Bron"), bron(), QStringLiteral("*.mdb (*.mdb)"));
    // A cancelled file dialog returns an empty name, and that clears the field instead of keeping
    // the earlier text.
    RzButtonEditBron->setText(QFileInfo(bestand).isFile() ? bestand : QString());
    knoppenInstellen();
}
