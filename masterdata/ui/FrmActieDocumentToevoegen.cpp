/*
 * Lays out and drives the add-document dialog. The file dialog opens once, after the first show.
 * The chosen path and its folder are kept. OK hands the path, the date and the move flag to
 * DataDocumenten().DocumentToevoegen. Closing the dialog in any way stores the last folder as the
 * main screen's ScanDirectory.
 */
#include "masterdata/ui/FrmActieDocumentToevoegen.h"

#include "common/HoofdSchermStatus.h"
#include "common/StandFnk.h"
#include "data/DataDocumenten.h"
#include "data/DataModules.h"
#include "masterdata/ui/DocumentKiezer.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TFrmActieDocumentToevoegen::TFrmActieDocumentToevoegen(QWidget *parent) : TFrmActie(parent)
{
    setWindowTitle(QStringLiteral("Document toevoegen aan boekhouding"));
    auto *velden = new QFormLayout;
    EditDocument = new KnopEdit(this);
    EditDocument->setObjectName(QStringLiteral("EditDocument"));
    EditDocument->setMinimumWidth(360);
    EditDatum = new DatumEdit(this);
    EditDatum->setAccessibleName(QStringLiteral("Datum"));
    EditDatum->setDatum(QDate::currentDate());
    CheckBoxVerplaatsen = new QCheckBox(this);
    CheckBoxVerplaatsen->setChecked(true);
    velden->addRow(QStringLiteral("Document:"), EditDocument);
    velden->addRow(QStringLiteral("Datum:"), EditDatum);
    velden->addRow(QStringLiteral("Document verplaatsen:"), CheckBoxVerplaatsen);
    InhoudLayout->addLayout(velden);

    // The file dialog starts in the scan folder that done() stored the last time.
    StartDirectory = Hoofdscherm().ScanDirectory;

    connect(EditDocument, &KnopEdit::knopGeklikt, this, [this] { KiesBestand(); });
    connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
}

void TFrmActieDocumentToevoegen::showEvent(QShowEvent *event)
{
    TFrmActie::showEvent(event);
    if (!m_getoond) {
        m_getoond = true;
        // Delayed to the event loop, so the dialog is on screen before the message and the file
        // dialog open over it; m_getoond limits this to the first show.
        QTimer::singleShot(0, this, [this] {
            const QString scanmap = TDataDocumenten::ScanmapMelding();
            if (!scanmap.isEmpty())
                ToonMelding(scanmap);
            KiesBestand();
        });
    }
}

void TFrmActieDocumentToevoegen::KiesBestand()
{
    const QString bestand = KiesDocument(this, StartDirectory);
    // A cancelled choice keeps the path and folder already there.
    if (bestand.isEmpty())
        return;
    EditDocument->setText(bestand);
    StartDirectory = QFileInfo(bestand).absolutePath();
}

void TFrmActieDocumentToevoegen::ButtonOKClick()
{
    // A date that is not a date is refused by the edit itself; the user corrects it.
    if (!EditDatum->controleer())
        return;
    // Disabled before the work starts, so a second click cannot begin another add.
    ButtonOK->setEnabled(false);
    UitvoerenMetAfhandeling(this, [this] {
        DataDocumenten().DocumentToevoegen(EditDocument->text(), EditDatum->datum(), CheckBoxVerplaatsen->isChecked());
    });
    accept();
}

void TFrmActieDocumentToevoegen::done(int resultaat)
{
    // done() is the common exit for OK, Cancel and the close button, so the folder is kept
    // whichever way the dialog ends.
    Hoofdscherm().ScanDirectory = StartDirectory;
    TFrmActie::done(resultaat);
}
