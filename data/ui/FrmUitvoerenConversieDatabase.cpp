/*
 * Wraps one DatabaseConversie in a dialog. It shows the bookkeeping file read-only, and the
 * template path in an edit with a browse button. OK runs the conversion once, with the dialog as
 * the progress target. After the run, whether it returns or throws, Annuleren becomes an enabled
 * "&Sluiten". The outcome stays in the DatabaseConversie for the caller to read through geslaagd
 * and oorzaak.
 */
#include "data/ui/FrmUitvoerenConversieDatabase.h"

#include "data/VersieControle.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFrmUitvoerenConversieDatabase::TFrmUitvoerenConversieDatabase(DatabaseConversie &conversie, QWidget *parent)
    : TFrmUitvoeren(parent), m_conversie(conversie)
{
    setWindowTitle(QStringLiteral("Converteren Database"));
    auto *uitleg = new QLabel(QStringLiteral("De database van Norvek moet geconverteerd worden naar een nieuw bestandsformaat"),
                              GroupBoxParameters);
    uitleg->setWordWrap(true);
    ParametersLayout->addWidget(uitleg);
    auto *form = new QFormLayout;
    // Native separators are used only for display; the field cannot be edited.
    EditBestand = new QLineEdit(QDir::toNativeSeparators(conversie.bestand()), GroupBoxParameters);
    EditBestand->setReadOnly(true);
    RzButtonEditKalvorLeeg = new KnopEdit(GroupBoxParameters);
    RzButtonEditKalvorLeeg->setText(conversie.sjabloon());
    RzButtonEditKalvorLeeg->setKnopHint(QStringLiteral("Kies het bestand Administratie leeg.mdb"));
    form->addRow(QStringLiteral("Bestand database Norvek"), EditBestand);
    form->addRow(QStringLiteral("Bestand Administratie leeg"), RzButtonEditKalvorLeeg);
    ParametersLayout->addLayout(form);
    setMinimumWidth(560);

    connect(RzButtonEditKalvorLeeg, &KnopEdit::knopGeklikt, this, &TFrmUitvoerenConversieDatabase::kiesSjabloon);
    connect(ButtonOK, &QPushButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { ButtonOKClick(); }); });
}

void TFrmUitvoerenConversieDatabase::kiesSjabloon()
{
    // The file dialog opens at the path now in the field and lists only files named "Administratie
    // leeg.mdb". Cancelling returns an empty name, which keeps the field as it was.
    const QFileInfo huidig(RzButtonEditKalvorLeeg->text());
    const QString bestand = QFileDialog::getOpenFileName(this, QStringLiteral("Administratie leeg"), huidig.filePath(),
                                                         QStringLiteral("Administratie leeg (Administratie leeg.mdb)"));
    if (!bestand.isEmpty())
        RzButtonEditKalvorLeeg->setText(bestand);
}

void TFrmUitvoerenConversieDatabase::ButtonOKClick()
{
    // One run per dialog.
    ButtonOK->setEnabled(false);
    // Annuleren is also disabled during the run, so the dialog cannot be left halfway.
    ButtonAnnuleren->setEnabled(false);
    RzButtonEditKalvorLeeg->setReadOnly(true);
    // The template path is read just before the run, so a path typed or chosen up to OK counts.
    m_conversie.setSjabloon(RzButtonEditKalvorLeeg->text());
    try {
        // The boolean result is not used here; the caller reads geslaagd() from the conversion.
        m_conversie.voerUit(this);
    } catch (...) {
        // The close button is restored before the exception reaches the handler, so the dialog can
        // be closed after the message. OK stays disabled.
        ButtonAnnuleren->setEnabled(true);
        ButtonAnnuleren->setText(QStringLiteral("&Sluiten"));
        throw;
    }
    ButtonAnnuleren->setEnabled(true);
    ButtonAnnuleren->setText(QStringLiteral("&Sluiten"));
}
