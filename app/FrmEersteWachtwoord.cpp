/*
 * Handles the first start, when there is no users database yet. A dialog asks for the
 * administrator's password twice, and EersteStartAfhandelen then creates the users database with
 * it. controleer runs on every change in either edit; it enables OK and shows a message when the
 * two passwords differ. wachtwoord() is read only after the dialog is accepted. Once the users
 * database exists, a bank-statement database is also made from its template when that template is
 * installed.
 */
#include "app/FrmEersteWachtwoord.h"

#include "app/StandErr.h"
#include "common/StandStr.h"
#include "data/Gebruikers.h"
#include "platform/settings/Instellingen.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmEersteWachtwoord::TFrmEersteWachtwoord(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Eerste start"));
    auto *hoofd = new QVBoxLayout(this);
    auto *uitleg = new QLabel(QStringLiteral("Er is nog geen gebruikersbestand. De beheerder \"%1\" wordt aangemaakt.\n"
                                             "Geef het wachtwoord van deze gebruiker twee keer in.")
                                  .arg(BeheerderNaam()),
                              this);
    uitleg->setWordWrap(true);
    hoofd->addWidget(uitleg);
    auto *form = new QFormLayout;
    auto *gebruiker = new QLabel(BeheerderNaam(), this);
    EditWachtwoord1 = new QLineEdit(this);
    EditWachtwoord2 = new QLineEdit(this);
    for (QLineEdit *e : {EditWachtwoord1, EditWachtwoord2}) {
        e->setEchoMode(QLineEdit::Password);
        // The same 25-character limit as the fields of the login form.
        e->setMaxLength(25);
        connect(e, &QLineEdit::textChanged, this, [this] { controleer(); });
    }
    LabelMelding = new QLabel(this);
    form->addRow(QStringLiteral("Gebruiker:"), gebruiker);
    form->addRow(QStringLiteral("Wachtwoord:"), EditWachtwoord1);
    form->addRow(QStringLiteral("Bevestiging wachtwoord:"), EditWachtwoord2);
    form->addRow(QString(), LabelMelding);
    hoofd->addLayout(form);
    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch();
    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setDefault(true);
    ButtonAfsluiten = new QPushButton(QStringLiteral("&Afsluiten"), this);
    knoppen->addWidget(ButtonOk);
    knoppen->addWidget(ButtonAfsluiten);
    hoofd->addLayout(knoppen);
    setMinimumWidth(420);
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonAfsluiten, &QPushButton::clicked, this, &QDialog::reject);
    controleer();
}

QString TFrmEersteWachtwoord::wachtwoord() const
{
    return EditWachtwoord1->text();
}

void TFrmEersteWachtwoord::controleer()
{
    // Blank means empty after trimming spaces, so a password of only spaces keeps OK disabled. The
    // password itself is passed on untrimmed.
    const bool ingevuld = !TrimSpaties(EditWachtwoord1->text()).isEmpty();
    const bool gelijk = EditWachtwoord1->text() == EditWachtwoord2->text();
    ButtonOk->setEnabled(ingevuld && gelijk);
    // The mismatch message waits until the second edit holds text, so it does not show while only
    // the first is filled.
    LabelMelding->setText(ingevuld && !gelijk && !EditWachtwoord2->text().isEmpty()
                              ? QStringLiteral("De wachtwoorden zijn niet gelijk")
                              : QString());
}

bool EersteStartAfhandelen(QWidget *ouder)
{
    try {
        // An existing users database means this is not a first start, and nothing is asked.
        if (GebruikersbestandAanwezig())
            return true;
        TFrmEersteWachtwoord vraag(ouder);
        // Afsluiten, or closing the dialog, gives false and nothing is created.
        if (vraag.exec() != QDialog::Accepted)
            return false;
        MaakGebruikersbestand(GebruikersbestandNaam(), vraag.wachtwoord());
        // The statement database comes with a new data folder (when its template is
        // installed); one that goes missing later stays missing.
        const QString bankSjabloon = QStringLiteral("NorvekBankafschriftenLeeg.mdb");
        if (QFileInfo::exists(Instellingen::SjabloonDirectory() + bankSjabloon)) {
            // A failure here is shown but still ends in true, because the users database already
            // exists by then.
            try {
                Instellingen::ZorgVoorDatabestand(QStringLiteral("NorvekBankafschriften.mdb"), bankSjabloon);
            } catch (const std::exception &fout) {
                FoutAfhandeling(nullptr, fout);
            }
        }
        return true;
    } catch (const std::exception &fout) {
        FoutAfhandeling(nullptr, fout);
        return false;
    }
}
