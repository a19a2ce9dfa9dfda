/*
 * Implements the login dialog. The constructor fills in the last user name from the settings and
 * puts focus on the password. On the first show, a zero-delay timer opens the users database, so
 * that a wait message appears on the form itself. Doorgaan runs ButtonOkClick, which reopens the
 * database if needed and hands the name and password to the Inlogpoging member. The outcome of
 * that attempt decides between accepting, showing the refusal, or rejecting. Exceptions from both
 * paths are reported instead of passed on.
 */
#include "app/Inloggen.h"

#include "app/StandErr.h"
#include "data/StandGeb.h"
#include "platform/settings/Instellingen.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

TInloggen::TInloggen(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Inloggen"));
    // No context-help button in the title bar.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *hoofd = new QVBoxLayout(this);
    hoofd->addWidget(new QLabel(QStringLiteral("Geef uw gebruikersnaam en uw wachtwoord in"), this));
    auto *form = new QFormLayout;
    EditGebruiker = new QLineEdit(this);
    EditGebruiker->setMaxLength(25);
    EditWachtwoord = new QLineEdit(this);
    EditWachtwoord->setEchoMode(QLineEdit::Password);
    EditWachtwoord->setMaxLength(25);
    LabelMeldingT = new QLabel(this);
    LabelMeldingT->setObjectName(QStringLiteral("LabelMeldingT"));
    // Refusal messages are shown in red.
    LabelMeldingT->setStyleSheet(QStringLiteral("color: #a00000"));
    form->addRow(QStringLiteral("Gebruiker:"), EditGebruiker);
    form->addRow(QStringLiteral("Wachtwoord:"), EditWachtwoord);
    form->addRow(QStringLiteral("Melding:"), LabelMeldingT);
    hoofd->addLayout(form);
    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch();
    ButtonOk = new QPushButton(QStringLiteral("&Doorgaan"), this);
    ButtonOk->setDefault(true);
    ButtonAfsluiten = new QPushButton(QStringLiteral("&Afsluiten"), this);
    knoppen->addWidget(ButtonOk);
    knoppen->addWidget(ButtonAfsluiten);
    hoofd->addLayout(knoppen);
    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);
    hoofd->addWidget(StatusBar);
    setMinimumWidth(380);
    // Doorgaan does not call accept directly: only a successful check in ButtonOkClick closes the
    // dialog with Accepted.
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonAfsluiten, &QPushButton::clicked, this, &QDialog::reject);

    EditGebruiker->setText(Instellingen().GebruikerLezen());
    // The password gets the focus, since the user name is usually filled in already.
    EditWachtwoord->setFocus();
}

void TInloggen::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Only the first show schedules the open; a later show does not repeat it.
    if (m_openenGepland)
        return;
    m_openenGepland = true;
    // A delay of 0 runs the open after showEvent returns and the form can be painted. A wait for
    // another workstation can then show in the form's status bar.
    QTimer::singleShot(0, this, [this] {
        try {
            GebruikersbestandOpenen();
        } catch (const std::exception &fout) {
            FoutAfhandeling(this, fout);
        }
    });
}

void TInloggen::GebruikersbestandOpenen()
{
    // Nothing to do when the users table is already open, so every click can call this first.
    if (StandGebBestaat() && StandGeb().TableGeb.isOpen())
        return;
    if (!m_geconverteerd) {
        // The carrying over is tried once a start: it tells its own failures.
        m_geconverteerd = true;
        const QString map = Instellingen::DataDirectory();
        if (QFileInfo::exists(map + QStringLiteral("KalvorUsers.emp")))
            GebruikersbestandConverteren(map);
    }
    // The object is created before Openen, each time the table was not found open.
    StandGebAanmaken();
    StandGeb().Openen(GebruikersbestandNaam());
}

void TInloggen::ButtonOkClick()
{
    // Failures, including those of the open, are reported by UitvoerenMetAfhandeling, and the
    // dialog stays up.
    UitvoerenMetAfhandeling(this, [this] {
        GebruikersbestandOpenen();
        const QString naam = EditGebruiker->text();
        // m_poging keeps counting failures across clicks; mislukt() exposes that count.
        switch (m_poging.probeer(StandGeb().TableGeb, naam, EditWachtwoord->text())) {
        case Inlogpoging::Uitkomst::Gelukt:
            // The name is saved only after a success, so a mistyped name never replaces the
            // remembered one.
            Instellingen().GebruikerSchrijven(naam);
            accept();
            break;
        case Inlogpoging::Uitkomst::Geweigerd:
            LabelMeldingT->setText(QStringLiteral("Gebruiker en wachtwoord onbekend"));
            // Selected, so the next attempt types over the wrong password.
            EditWachtwoord->selectAll();
            EditWachtwoord->setFocus();
            break;
        case Inlogpoging::Uitkomst::Stoppen:
            LabelMeldingT->setText(QStringLiteral("Gebruiker en wachtwoord onbekend"));
            // Stoppen shows the same text and then closes the dialog with Rejected.
            reject();
            break;
        }
    });
}
