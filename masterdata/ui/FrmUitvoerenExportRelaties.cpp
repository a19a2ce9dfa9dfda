/*
 * Range-and-file dialog shared by the debtor and creditor exports. The constructor builds the two
 * relation-number edits and the file-name edit. The file name starts at the default name placed
 * beside the bookkeeping. The file edit's button goes through KiesExportBestand. OK passes the
 * typed bounds and file name to the subclass's Exporteren.
 */
#include "masterdata/ui/FrmUitvoerenExportRelaties.h"

#include "common/StandFnk.h"
#include "masterdata/CsvBestand.h"
#include "masterdata/ui/RelatieNummerEdit.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmUitvoerenExportRelaties::TFrmUitvoerenExportRelaties(const QString &titel, const QString &soort, const QString &bestand,
                                                         QWidget *parent)
    : TFrmUitvoeren(parent)
{
    setWindowTitle(titel);
    auto *velden = new QFormLayout;
    // Any soort other than exactly "Debiteur" gets the creditor picker.
    const auto relatie = soort == QStringLiteral("Debiteur") ? RelatieNummerEdit::Soort::Debiteur
                                                              : RelatieNummerEdit::Soort::Crediteur;
    EditVan = new RelatieNummerEdit(relatie, QStringLiteral("0"), this);
    EditTm = new RelatieNummerEdit(relatie, QStringLiteral("999999"), this);
    EditBestandsnaam = new KnopEdit(this);
    EditBestandsnaam->setMinimumWidth(360);
    EditBestandsnaam->setText(ExportBestandBijBoekhouding(bestand));
    velden->addRow(soort + QStringLiteral(" van:"), EditVan);
    velden->addRow(soort + QStringLiteral(" t/m:"), EditTm);
    velden->addRow(QStringLiteral("Bestandsnaam:"), EditBestandsnaam);
    ParametersLayout->addLayout(velden);

    connect(EditBestandsnaam, &KnopEdit::knopGeklikt, this,
            [this] { EditBestandsnaam->setText(KiesExportBestand(this, EditBestandsnaam->text())); });
    connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
}

QString KiesExportBestand(QWidget *ouder, const QString &huidig)
{
    // The filter and the default suffix make a name typed without an extension, such as "lijst",
    // come back as "lijst.csv".
    QFileDialog dialoog(ouder, QStringLiteral("Geef de naam van het exportbestand"), huidig, QStringLiteral("*.csv (*.csv)"));
    dialoog.setAcceptMode(QFileDialog::AcceptSave);
    dialoog.setDefaultSuffix(QStringLiteral("csv"));
    dialoog.selectFile(huidig);
    if (dialoog.exec() == QDialog::Accepted && !dialoog.selectedFiles().isEmpty())
        return dialoog.selectedFiles().first();
    // Cancelling, or accepting with no file selected, keeps the current name, so the edit never
    // becomes empty through this dialog.
    return huidig;
}

void TFrmUitvoerenExportRelaties::ButtonOKClick()
{
    // OK is never enabled again, so each dialog runs the export at most once. The cancel button
    // becomes "&Sluiten" whether the export succeeded or not.
    ButtonOK->setEnabled(false);
    // The bounds as typed, without correction: a lower bound above the upper one exports the header only.
    const qint64 van = VeiligStrToInt(EditVan->text());
    const qint64 tm = VeiligStrToInt(EditTm->text());
    UitvoerenMetAfhandeling(this, [&] { Exporteren(van, tm, EditBestandsnaam->text()); });
    ButtonAnnuleren->setText(QStringLiteral("&Sluiten"));
}
