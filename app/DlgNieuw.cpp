/*
 * Builds the dialog for a new bookkeeping, with a source field and a target field, each with a
 * browse button. Both fields pass through metThuismap, so bron() and doel() return paths with a
 * leading "~" expanded. Every edit or pick re-runs knoppenInstellen, which keeps Aanmaken enabled
 * only for an existing source file and a non-empty target that does not exist yet. The source
 * picker opens an existing file, starting at startBron(). The target picker is a save dialog that
 * appends the mdb suffix. The caller reads bron() and doel() after Accepted.
 */
#include "app/DlgNieuw.h"

#include "common/HoofdSchermStatus.h"
#include "platform/widgets/KnopEdit.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// "~/Boekhoudingen/Bakkerij.mdb", as the README writes it, lies in the home folder.
QString metThuismap(const QString &pad)
{
    // Only a bare "~" or a "~/" prefix is expanded, by dropping the tilde alone: "~/a.mdb" becomes
    // the home path followed by "/a.mdb". "~user/x" and a tilde later in the text stay as typed.
    if (pad == u"~" || pad.startsWith(QLatin1String("~/")))
        return QDir::homePath() + pad.mid(1);
    return pad;
}

} // namespace

TDlgNieuw::TDlgNieuw(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Aanmaken nieuwe boekhouding"));
    auto *hoofd = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    RzButtonEditBron = new KnopEdit(this);
    RzButtonEditDoel = new KnopEdit(this);
    RzButtonEditBron->setKnopHint(QStringLiteral("Kies de boekhouding die gekopieerd wordt"));
    RzButtonEditDoel->setKnopHint(QStringLiteral("Kies de naam van de nieuwe boekhouding"));
    form->addRow(QStringLiteral("Bron:"), RzButtonEditBron);
    form->addRow(QStringLiteral("Doel:"), RzButtonEditDoel);
    hoofd->addLayout(form);
    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch();
    ButtonAanmaken = new QPushButton(QStringLiteral("Aanmaken"), this);
    ButtonAanmaken->setDefault(true);
    ButtonAnnuleren = new QPushButton(QStringLiteral("&Annuleren"), this);
    knoppen->addWidget(ButtonAanmaken);
    knoppen->addWidget(ButtonAnnuleren);
    hoofd->addLayout(knoppen);
    setMinimumWidth(520);

    connect(ButtonAanmaken, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
    connect(RzButtonEditBron, &KnopEdit::knopGeklikt, this, &TDlgNieuw::kiesBron);
    connect(RzButtonEditDoel, &KnopEdit::knopGeklikt, this, &TDlgNieuw::kiesDoel);
    // Both fields share the same re-check, because a change in either one can allow or refuse
    // Aanmaken.
    for (KnopEdit *e : {RzButtonEditBron, RzButtonEditDoel}) {
        connect(e, &QLineEdit::editingFinished, this, &TDlgNieuw::knoppenInstellen);
        connect(e, &QLineEdit::textChanged, this, &TDlgNieuw::knoppenInstellen);
    }
    knoppenInstellen();
}

QString TDlgNieuw::bron() const
{
    return metThuismap(RzButtonEditBron->text());
}

QString TDlgNieuw::doel() const
{
    return metThuismap(RzButtonEditDoel->text());
}

void TDlgNieuw::knoppenInstellen()
{
    // exists() also refuses a target that is an existing folder. QFileInfo::exists on an empty
    // path is false, so the separate isEmpty test is what keeps an empty target out.
    ButtonAanmaken->setEnabled(QFileInfo(bron()).isFile() && !doel().isEmpty() && !QFileInfo::exists(doel()));
}

QString TDlgNieuw::startBron() const
{
    if (!bron().isEmpty())
        return bron();
    // Plain concatenation: with ProgrammaDirectory "/opt/p/", the dialog starts at
    // "/opt/p/Bestanden".
    return Hoofdscherm().ProgrammaDirectory + QStringLiteral("Bestanden");
}

void TDlgNieuw::kiesBron()
{
    const QString bestand =
        QFileDialog::getOpenFileName(this, QStringLiteral("Bron"), startBron(), QStringLiteral("*.mdb (*.mdb)"));
    // A cancelled dialog gives an empty name, which clears the source field.
    RzButtonEditBron->setText(QFileInfo(bestand).isFile() ? bestand : QString());
    knoppenInstellen();
}

void TDlgNieuw::kiesDoel()
{
    // Starts at the current target, expanded, so a name typed earlier is offered again.
    QFileDialog dialoog(this, QStringLiteral("Doel"), doel(), QStringLiteral("*.mdb (*.mdb)"));
    dialoog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets ".mdb" appended by the dialog.
    dialoog.setDefaultSuffix(QStringLiteral("mdb"));
    // On cancel the target keeps its previous text, unlike the source picker, which clears its
    // field.
    if (dialoog.exec() == QDialog::Accepted && !dialoog.selectedFiles().isEmpty())
        RzButtonEditDoel->setText(dialoog.selectedFiles().constFirst());
    knoppenInstellen();
}
