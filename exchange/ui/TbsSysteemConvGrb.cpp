/*
 * Builds the ledger conversion tab. It has two file edits, one for the empty template and one for
 * the new file, each prefilled with a default. Two checkboxes choose ledger and day-book
 * conversion, and a status group holds the start button. Both edits open a file dialog through
 * kiesBestand. Start copies the fields into ConversieGrootboekParameters, runs the conversion once
 * and keeps its outcome for uitkomst().
 */
#include "exchange/ui/TbsSysteemConvGrb.h"

#include "common/HoofdSchermStatus.h"
#include "journal/ui/StatusVerwerking.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TTbsSysteemConvGrb::TTbsSysteemConvGrb(QWidget *parent) : TTabSheetForm(parent)
{
    auto *hoofd = new QVBoxLayout(this);
    auto *parameters = new QGroupBox(QStringLiteral("Parameters"), this);
    auto *pg = new QGridLayout(parameters);
    RzButtonEditKalvorLeeg = new KnopEdit(parameters);
    RzButtonEditKalvorLeeg->setText(ConversieStandaardSjabloon());
    RzButtonEditBestandNieuw = new KnopEdit(parameters);
    // The default target is derived from the open bookkeeping's name by
    // ConversieStandaardNieuwBestand.
    RzButtonEditBestandNieuw->setText(ConversieStandaardNieuwBestand(Hoofdscherm().HuidigeBoekhouding));
    pg->addWidget(new QLabel(QStringLiteral("Bestand Administratie leeg"), parameters), 0, 0);
    pg->addWidget(RzButtonEditKalvorLeeg, 0, 1);
    pg->addWidget(new QLabel(QStringLiteral("Bestand nieuw"), parameters), 1, 0);
    pg->addWidget(RzButtonEditBestandNieuw, 1, 1);
    CheckBoxGrootboek = new QCheckBox(QStringLiteral("Conversie grootboek"), parameters);
    // Ledger conversion is on by default and day-book conversion is off.
    CheckBoxGrootboek->setChecked(true);
    CheckBoxDagboek = new QCheckBox(QStringLiteral("Conversie dagboek"), parameters);
    pg->addWidget(CheckBoxGrootboek, 2, 1);
    pg->addWidget(CheckBoxDagboek, 3, 1);
    pg->setColumnStretch(1, 1);
    hoofd->addWidget(parameters);

    GroupBoxStatus = MaakStatusMetStartknop(this, hoofd, QStringLiteral("&Start conversie"), ButtonStart);
    // Only the special mode offers this tab; should it be opened otherwise, it does nothing.
    ButtonStart->setEnabled(Hoofdscherm().SpecialModus);

    connect(RzButtonEditKalvorLeeg, &KnopEdit::knopGeklikt, this, [this] {
        // The template must be an existing file (open mode); the target may be a new name (save
        // mode).
        kiesBestand(RzButtonEditKalvorLeeg, QStringLiteral("Administratie leeg (Administratie leeg.mdb)"), false);
    });
    connect(RzButtonEditBestandNieuw, &KnopEdit::knopGeklikt, this,
            [this] { kiesBestand(RzButtonEditBestandNieuw, QStringLiteral("*.mdb (*.mdb)"), true); });
    connect(ButtonStart, &QPushButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { ButtonStartClick(); }); });
}

// Opens in the folder of the edit's path with its file name chosen.
void TTbsSysteemConvGrb::kiesBestand(KnopEdit *edit, const QString &filter, bool opslaan)
{
    // absolutePath of the edit's text gives its folder: for "C:/adm/x.mdb" the dialog opens in
    // "C:/adm" with "x.mdb" selected.
    QFileDialog dlg(this, QString(), QFileInfo(edit->text()).absolutePath(), filter);
    dlg.setAcceptMode(opslaan ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(opslaan ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // A typed name without an extension gets .mdb appended.
    dlg.setDefaultSuffix(QStringLiteral("mdb"));
    // The conversion itself refuses an existing target.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    dlg.selectFile(QFileInfo(edit->text()).fileName());
    // selectedFiles is checked for emptiness before its first entry is taken.
    if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
        edit->setText(dlg.selectedFiles().constFirst());
}

void TTbsSysteemConvGrb::ButtonStartClick()
{
    // The mode is checked again here because ButtonStartClick is public and can be called while
    // the button is disabled.
    if (!Hoofdscherm().SpecialModus)
        return;
    // One run per opening of the tab.
    ButtonStart->setEnabled(false);
    ConversieGrootboekParameters p;
    p.sjabloon = RzButtonEditKalvorLeeg->text();
    p.nieuwBestand = RzButtonEditBestandNieuw->text();
    p.grootboek = CheckBoxGrootboek->isChecked();
    p.dagboek = CheckBoxDagboek->isChecked();
    BerichtenDoorlaten(true);
    // The outcome stays empty until a run; after the run uitkomst() holds the conversion's result.
    m_uitkomst = GrootboekDagboekConverteren(p, GroupBoxStatus);
}
