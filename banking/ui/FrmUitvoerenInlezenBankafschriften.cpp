/*
 * Builds the import dialog: a bank code combo filled from BankcodeKeuzes and a file field with a
 * browse button. The constructor preselects the entry for the bank code of the lowest-numbered day
 * book whose code is not 0. OK checks the code and the file and locks both buttons. It then runs
 * BankafschriftenInlezen on the statement database with that code and file, passing toonVerslag
 * for the report, and unlocks the buttons afterwards. kiesBestand and toonVerslag are
 * std::function members filled here, so the file dialog and the report window can be swapped
 * without touching the run.
 */
#include "banking/ui/FrmUitvoerenInlezenBankafschriften.h"

#include "banking/BankafschriftenInlezen.h"
#include "banking/DataBankafschriften.h"
#include "banking/ui/FrmVerslagInlezenBankafschriften.h"
#include "common/StandFnk.h"
#include "journal/JournaalGenerator.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QSqlQuery>

TFrmUitvoerenInlezenBankafschriften::TFrmUitvoerenInlezenBankafschriften(QWidget *parent) : TFrmUitvoeren(parent)
{
    setWindowTitle(QStringLiteral("Inlezen elektronische afschriften"));
    auto *form = new QFormLayout;
    ComboBoxKodeBank = new QComboBox(GroupBoxParameters);
    ComboBoxKodeBank->addItems(BankcodeKeuzes());
    ComboBoxKodeBank->setMaxVisibleItems(10);
    RzButtonEditBestandsnaam = new KnopEdit(GroupBoxParameters);
    RzButtonEditBestandsnaam->setKnopHint(QStringLiteral("Geef de naam van het bestand met elektronische afschriften"));
    form->addRow(QStringLiteral("Code bank:"), ComboBoxKodeBank);
    form->addRow(QStringLiteral("Bestandsnaam:"), RzButtonEditBestandsnaam);
    ParametersLayout->addLayout(form);
    setMinimumWidth(560);

    // The bank code of the first day book that has one.
    int code = 0;
    QSqlQuery q = Boekhouding().voerUit(QStringLiteral("SELECT KodeBank FROM Dagboeken WHERE KodeBank <> 0 ORDER BY Nummer LIMIT 1"));
    if (q.next())
        code = q.value(0).toInt();
    // Combo entries begin with a two-digit code and a space, so codes 1 to 9 get a leading zero:
    // code 3 looks for "03 ", and code 12 for "12 ".
    const QString begin = code > 0 && code < 10 ? QStringLiteral("0%1").arg(code) : QString::number(code);
    // If no entry matches, for example when no day book has a code, the first entry stays
    // selected.
    int index = 0;
    for (int i = 0; i < ComboBoxKodeBank->count(); ++i) {
        if (ComboBoxKodeBank->itemText(i).startsWith(begin + u' ')) {
            index = i;
            break;
        }
    }
    ComboBoxKodeBank->setCurrentIndex(index);

    kiesBestand = [this](const QString &map) {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Geef de naam van het bestand met elektronische afschriften"),
                                            map, QStringLiteral("Alle bestanden (*)"));
    };
    // The report window is modal and parented to this dialog. It is built fresh for each report
    // and closed before the run continues.
    toonVerslag = [this](const QString &verslag) {
        TFrmVerslagInlezenBankafschriften venster(verslag, this);
        const ZelfdeOpdracht opdracht;
        venster.exec();
    };
    connect(RzButtonEditBestandsnaam, &KnopEdit::knopGeklikt, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { RzButtonEditBestandsnaamButtonClick(); }); });
    connect(ButtonOK, &QPushButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { ButtonOKClick(); }); });
    RzButtonEditBestandsnaam->setFocus();
}

void TFrmUitvoerenInlezenBankafschriften::RzButtonEditBestandsnaamButtonClick()
{
    // The file dialog opens in the folder held by the control value DirectoryBankafschriften. The
    // chosen file is shown with native separators.
    const QString map = Controlewaarde(QStringLiteral("DirectoryBankafschriften")).toString();
    const QString bestand = kiesBestand(map);
    if (!bestand.isEmpty())
        RzButtonEditBestandsnaam->setText(QDir::toNativeSeparators(bestand));
}

void TFrmUitvoerenInlezenBankafschriften::ButtonOKClick()
{
    // The code is taken from the first two characters of the entry: "03 …" gives 3. With no entry
    // selected, or with text that does not start with digits, the code is 0 and OK refuses.
    const int code = ComboBoxKodeBank->currentIndex() >= 0 ? ComboBoxKodeBank->currentText().left(2).toInt() : 0;
    const QString bestand = QDir::fromNativeSeparators(RzButtonEditBestandsnaam->text().trimmed());
    // Only an existing regular file passes. A directory or a missing path is refused with the path
    // in the message, and the buttons stay as they were.
    if (code <= 0 || bestand.isEmpty() || !QFileInfo(bestand).isFile()) {
        ToonMelding(code <= 0 ? QStringLiteral("Parameters niet correct: geen bankcode gekozen")
                              : QStringLiteral("Parameters niet correct: bestand '%1' niet aanwezig").arg(bestand));
        return;
    }
    ButtonAnnuleren->setText(QStringLiteral("Annuleren"));
    ButtonOK->setEnabled(false);
    // Both buttons stay disabled while the run works, so neither can start a second run or close
    // the dialog in the middle of one.
    ButtonAnnuleren->setEnabled(false);
    // The run object lives only for this click; its report reaches the user through toonVerslag,
    // set from the member here.
    BankafschriftenInlezen run(DataBankafschriften().DAODatabaseBankafschriften);
    run.Bankcode = code;
    run.Bestandsnaam = bestand;
    run.verslagTonen = toonVerslag;
    const bool gelukt = run.BestandInlezen(this);
    // After a run that returns, success or not, both buttons are enabled again so another file can
    // be read.
    ButtonOK->setEnabled(true);
    ButtonAnnuleren->setEnabled(true);
    if (!gelukt) {
        // The run has shown why it stopped; a second box without the cause adds nothing.
        if (run.fout().isEmpty())
            ToonMelding(QStringLiteral("Fout bij inlezen afschriften"));
        status(QStringLiteral("Fout bij inlezen afschriften"));
    }
    // After any run that returns, the cancel button reads "Sluiten", because there is nothing left
    // to cancel.
    ButtonAnnuleren->setText(QStringLiteral("Sluiten"));
}
