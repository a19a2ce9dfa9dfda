/*
 * Builds the dialog around a BankafschriftenConversie that it borrows by reference and never owns.
 * The database path is shown read-only, and the empty template path can be edited or browsed for.
 * On OK the chosen template is handed to the conversion, which then runs. The dialog keeps no
 * result of its own, so ConversieGelukt asks the conversion.
 * BankafschriftenVersieControlerenMetDialoog passes this dialog to
 * BankafschriftenVersieControleren as its callback and returns the conversion's outcome.
 */
#include "banking/ui/FrmUitvoerenConversieBankafschriftenDatabase.h"

#include "banking/BankafschriftenConversie.h"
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

TFrmUitvoerenConversieBankafschriftenDatabase::TFrmUitvoerenConversieBankafschriftenDatabase(
    BankafschriftenConversie &conversie, QWidget *parent)
    : TFrmUitvoeren(parent), m_conversie(conversie)
{
    setWindowTitle(QStringLiteral("Converteren Database"));
    auto *uitleg = new QLabel(QStringLiteral("De database van Bankafschriften moet geconverteerd worden naar een nieuw "
                                             "bestandsformaat"),
                              GroupBoxParameters);
    uitleg->setWordWrap(true);
    QFont vet = uitleg->font();
    vet.setBold(true);
    uitleg->setFont(vet);
    ParametersLayout->addWidget(uitleg);
    auto *form = new QFormLayout;
    // The database path is only shown; the template field below is the only path the user can
    // change.
    EditBestand = new QLineEdit(QDir::toNativeSeparators(conversie.bestand()), GroupBoxParameters);
    EditBestand->setReadOnly(true);
    RzButtonEditBestandLeeg = new KnopEdit(GroupBoxParameters);
    RzButtonEditBestandLeeg->setText(QDir::toNativeSeparators(conversie.sjabloon()));
    RzButtonEditBestandLeeg->setKnopHint(QStringLiteral("Kies het bestand NorvekBankafschriftenLeeg.mdb"));
    form->addRow(QStringLiteral("Bestand database Bankafschriften"), EditBestand);
    form->addRow(QStringLiteral("Bestand leeg"), RzButtonEditBestandLeeg);
    ParametersLayout->addLayout(form);
    setMinimumWidth(720);
    connect(RzButtonEditBestandLeeg, &KnopEdit::knopGeklikt, this, &TFrmUitvoerenConversieBankafschriftenDatabase::kiesSjabloon);
    // OK goes through UitvoerenMetAfhandeling with this dialog, as the other commands of these
    // dialogs do.
    connect(ButtonOK, &QPushButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { ButtonOKClick(); }); });
}

bool TFrmUitvoerenConversieBankafschriftenDatabase::ConversieGelukt() const
{
    return m_conversie.ConversieGelukt();
}

void TFrmUitvoerenConversieBankafschriftenDatabase::kiesSjabloon()
{
    // The file dialog starts from the template text, converted back from native separators, and
    // its filter admits only a file of that exact name.
    const QString bestand = QFileDialog::getOpenFileName(
        this, QStringLiteral("NorvekBankafschriftenLeeg"), QDir::fromNativeSeparators(RzButtonEditBestandLeeg->text()),
        QStringLiteral("NorvekBankafschriftenLeeg (NorvekBankafschriftenLeeg.mdb)"));
    // A cancelled file dialog returns an empty string, which leaves the template as it was.
    if (!bestand.isEmpty())
        RzButtonEditBestandLeeg->setText(QDir::toNativeSeparators(bestand));
}

void TFrmUitvoerenConversieBankafschriftenDatabase::ButtonOKClick()
{
    // Nothing in this dialog enables OK or the template field again, so one dialog converts at
    // most once, and always with the template that was shown when OK was pressed.
    ButtonOK->setEnabled(false);
    RzButtonEditBestandLeeg->setReadOnly(true);
    m_conversie.setSjabloon(QDir::fromNativeSeparators(RzButtonEditBestandLeeg->text()));
    // The guard renames the cancel button when ButtonOKClick ends, whether voerUit returns or
    // throws, so after any attempt the dialog offers "&Sluiten".
    struct Sluiten {
        QPushButton *knop;
        ~Sluiten() { knop->setText(QStringLiteral("&Sluiten")); }
    } sluiten{ButtonAnnuleren};
    m_conversie.voerUit(this);
}

bool BankafschriftenVersieControlerenMetDialoog(const QString &bestand)
{
    // The callback shows the dialog modally on the stack. It returns the conversion's own success
    // flag, read after the dialog closes, not whether the dialog was accepted.
    return BankafschriftenVersieControleren(bestand, [](BankafschriftenConversie &conversie) {
        TFrmUitvoerenConversieBankafschriftenDatabase dialoog(conversie);
        dialoog.exec();
        return conversie.ConversieGelukt();
    });
}
