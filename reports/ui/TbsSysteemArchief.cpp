/*
 * Lets the user pick a report archive file and shows its pages in the preview. The constructor
 * builds the file group and the start button and fills the two hooks, bestandKiezen with a file
 * dialog and toonVoorbeeld with the preview. Both button handlers run inside
 * UitvoerenMetAfhandeling. ButtonStartClick reads the file named in the edit with LeesArchief and
 * hands the page model to toonVoorbeeld, titled after the model.
 */
#include "reports/ui/TbsSysteemArchief.h"

#include "common/StandFnk.h"
#include "common/ui/StandPrt.h"
#include "platform/db/Fouten.h"
#include "platform/report/Rapportarchief.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "reports/ui/RapportgereedschapIndeling.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QVBoxLayout>

TTbsSysteemArchief::TTbsSysteemArchief(QWidget *parent) : TTabSheetForm(parent)
{
    auto *hoofd = new QVBoxLayout(this);
    JvComboEditArchiefbestand = BestandGroepToevoegen(hoofd, this, QStringLiteral("Archief"), QStringLiteral("Archiefbestand:"),
                                                      QStringLiteral("Selecteer archiefbestand"));
    ButtonStart = StartKnopToevoegen(hoofd, this, QStringLiteral("&Start inlezen"), 114);
    hoofd->addStretch();

    // The dialog starts from whatever the edit holds and lists both upper- and lower-case ".RAF"
    // names.
    bestandKiezen = [this](const QString &begin) {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Selecteer archiefbestand"), begin,
                                            QStringLiteral("Archiefbestanden (*.RAF *.raf);;Alle bestanden (*)"));
    };
    toonVoorbeeld = VoorbeeldNaPrinterInstellen(this);
    connect(JvComboEditArchiefbestand, &KnopEdit::knopGeklikt, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { JvComboEditArchiefbestandButtonClick(); }); });
    connect(ButtonStart, &QPushButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { ButtonStartClick(); }); });
}

void TTbsSysteemArchief::JvComboEditArchiefbestandButtonClick()
{
    const QString gekozen = bestandKiezen(JvComboEditArchiefbestand->text());
    // An empty result means the dialog was cancelled, so the edit keeps its text.
    if (gekozen.isEmpty())
        return;
    if (!QFileInfo::exists(gekozen)) {
        ToonMelding(QStringLiteral("Bestand %1 bestaat niet").arg(gekozen));
        return;
    }
    JvComboEditArchiefbestand->setText(gekozen);
}

void TTbsSysteemArchief::ButtonStartClick()
{
    // The text is not checked here; it goes to LeesArchief as typed, empty or not.
    const QString bestand = JvComboEditArchiefbestand->text();
    PaginaModel model;
    try {
        model = LeesArchief(bestand);
    } catch (const EInOutError &fout) {
        MeldingEnLogboek(QStringLiteral("Archiefbestand beschadigd of niet aanwezig ") + bestand + QStringLiteral(": ") + fout.melding());
        return;
    }
    RapportInstellingen instellingen;
    instellingen.titel = model.titel;
    toonVoorbeeld(model, instellingen);
}
