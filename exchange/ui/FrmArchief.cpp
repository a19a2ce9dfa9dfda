/*
 * Builds the two archive dialogs and ties their fields to the archive functions. In each dialog,
 * every field change re-evaluates the run button through a check function that takes the field
 * texts. The run button disables itself and runs the archive call with a callback that writes
 * progress into the status bar. It then reports the outcome there, and a failure also in a message
 * box, before re-evaluating the button from the fields. Only archiving can be stopped mid-run:
 * m_bezig and m_stoppen turn its cancel button into a stop request that the archive call reads
 * through a callback.
 */
#include "exchange/ui/FrmArchief.h"

#include "common/HoofdSchermStatus.h"
#include "exchange/ArchiefBoekhouding.h"
#include "platform/db/Fouten.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/meldingen/MeldingAfhandeling.h"
#include "platform/settings/Instellingen.h"
#include "platform/widgets/KnopEdit.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

QLineEdit *wachtwoordEdit(QWidget *ouder)
{
    auto *e = new QLineEdit(ouder);
    e->setEchoMode(QLineEdit::Password);
    // Both password fields hide their input and accept at most 80 characters.
    e->setMaxLength(80);
    return e;
}

ZipMeldingen statusMeldingen(QStatusBar *balk)
{
    // Each progress text is checked and shown in the given status bar, and then BerichtenDoorlaten
    // is called before the archive call continues.
    return [balk](const QString &tekst) {
        ControleerGetoondeTekst(tekst);
        balk->showMessage(tekst);
        BerichtenDoorlaten();
    };
}

// The foot of both dialogs: the run button and "&Annuleren" at the right, the status bar below.
void onderkant(QDialog *dialoog, QVBoxLayout *hoofd, const QString &tekst, QPushButton *&start, QPushButton *&annuleren,
               QStatusBar *&status)
{
    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch();
    start = new QPushButton(tekst, dialoog);
    annuleren = new QPushButton(QStringLiteral("&Annuleren"), dialoog);
    knoppen->addWidget(start);
    knoppen->addWidget(annuleren);
    hoofd->addLayout(knoppen);
    status = new QStatusBar(dialoog);
    status->setSizeGripEnabled(false);
    hoofd->addWidget(status);
    dialoog->setMinimumWidth(520);
}

QString laatsteMap()
{
    const QString map = Instellingen().DirectoryLezen();
    // An empty remembered folder falls back to the data directory.
    return map.isEmpty() ? Instellingen::DataDirectory() : map;
}

} // namespace

TFrmArchiefIn::TFrmArchiefIn(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Boekhouding archiveren"));
    auto *hoofd = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    RzButtonEditBestanden = new KnopEdit(this);
    RzButtonEditArchiefnaam = new KnopEdit(this);
    RzButtonEditArchiefnaam->setText(ArchiefStandaardNaam());
    EditWachtwoord1 = wachtwoordEdit(this);
    EditWachtwoord2 = wachtwoordEdit(this);
    form->addRow(QStringLiteral("Bestanden:"), RzButtonEditBestanden);
    form->addRow(QStringLiteral("Archiefnaam:"), RzButtonEditArchiefnaam);
    form->addRow(QStringLiteral("Wachtwoord:"), EditWachtwoord1);
    form->addRow(QStringLiteral("Bevestiging wachtwoord:"), EditWachtwoord2);
    hoofd->addLayout(form);
    onderkant(this, hoofd, QStringLiteral("Archiveren"), SpdButtonArchiveren, SpdButtonAnnuleren, RzStatusPane1);

    connect(RzButtonEditBestanden, &KnopEdit::knopGeklikt, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, QString(), laatsteMap(),
                                                       QStringLiteral("*.mdb (*.mdb);;Alle bestanden (*)"));
        // A cancelled file dialog leaves the field as it was; a chosen path that no longer exists
        // empties it.
        if (!f.isEmpty())
            RzButtonEditBestanden->setText(QFileInfo::exists(f) ? f : QString());
        ArchiefKnopInstellen();
    });
    connect(RzButtonEditArchiefnaam, &KnopEdit::knopGeklikt, this, [this] {
        // The dialog starts in the folder of the current archive name; with the default suffix, a
        // name typed as "boek" comes back as "boek.zip".
        QFileDialog dlg(this, QString(), QFileInfo(RzButtonEditArchiefnaam->text()).absolutePath(),
                        QStringLiteral("Archiefbestanden (*.zip)"));
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setDefaultSuffix(QStringLiteral("zip"));
        if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
            RzButtonEditArchiefnaam->setText(dlg.selectedFiles().constFirst());
        ArchiefKnopInstellen();
    });
    // KnopEdit is used here as a QLineEdit, so typing in any of the four fields, and not only
    // choosing through a button, re-evaluates the archive button.
    for (QLineEdit *e : {static_cast<QLineEdit *>(RzButtonEditBestanden), static_cast<QLineEdit *>(RzButtonEditArchiefnaam),
                         EditWachtwoord1, EditWachtwoord2})
        connect(e, &QLineEdit::textChanged, this, [this] { ArchiefKnopInstellen(); });
    connect(SpdButtonArchiveren, &QPushButton::clicked, this, [this] { SpdButtonArchiverenClick(); });
    connect(SpdButtonAnnuleren, &QPushButton::clicked, this, [this] {
        // Inside a pass of the run: only note that it should stop.
        if (!m_bezig) {
            reject();
        } else if (!m_stoppen) {
            // A second click while a stop is already pending does nothing more.
            m_stoppen = true;
            RzStatusPane1->showMessage(QStringLiteral("Afbreken..."));
        }
    });
    // Sets the button from the default archive name and the empty fields before anything is typed.
    ArchiefKnopInstellen();
}

void TFrmArchiefIn::ArchiefKnopInstellen()
{
    SpdButtonArchiveren->setEnabled(ArchiverenMogelijk(RzButtonEditBestanden->text(), RzButtonEditArchiefnaam->text(),
                                                       EditWachtwoord1->text(), EditWachtwoord2->text()));
}

void TFrmArchiefIn::SpdButtonArchiverenClick()
{
    // Disabled so the run cannot start again while it is going on; the final ArchiefKnopInstellen
    // decides from the fields whether it comes back on.
    SpdButtonArchiveren->setEnabled(false);
    m_bezig = true;
    m_stoppen = false;
    // The guard clears m_bezig on every way out, including exceptions, so "&Annuleren" closes the
    // dialog again once the run is over.
    const auto klaar = qScopeGuard([this] { m_bezig = false; });
    const KnopTijdensPas annuleren(SpdButtonAnnuleren, windowHandle());
    try {
        const int aantal = BoekhoudingArchiveren(RzButtonEditBestanden->text(), RzButtonEditArchiefnaam->text(),
                                                 EditWachtwoord1->text(), statusMeldingen(RzStatusPane1),
                                                 [this] { return m_stoppen; });
        // On success the status shows the count the call returned, for example "1 bestand(en)
        // toegevoegd".
        RzStatusPane1->showMessage(QStringLiteral("%1 bestand(en) toegevoegd").arg(aantal));
    } catch (const EAbort &) {
        // An EAbort gets only the status text and no message box.
        RzStatusPane1->showMessage(QStringLiteral("Archiveren is afgebroken"));
    } catch (const Exception &e) {
        // The cause names whole paths: it goes into the message, where it is read in full.
        RzStatusPane1->showMessage(QStringLiteral("Archiveren is mislukt"));
        ToonMelding(QStringLiteral("Archiveren is mislukt\n") + e.melding());
    }
    ArchiefKnopInstellen();
}

TFrmArchiefUit::TFrmArchiefUit(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Boekhouding uit archief terugplaatsen"));
    auto *hoofd = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    RzButtonEditArchiefnaam = new KnopEdit(this);
    RzButtonEditArchiefnaam->setText(ArchiefStandaardNaam());
    RzButtonEditDirectory = new KnopEdit(this);
    // Unlike the archiving dialog, this uses the remembered folder as it is, which is empty when
    // nothing was remembered.
    RzButtonEditDirectory->setText(Instellingen().DirectoryLezen());
    EditWachtwoord1 = wachtwoordEdit(this);
    form->addRow(QStringLiteral("Archiefnaam:"), RzButtonEditArchiefnaam);
    form->addRow(QStringLiteral("Directory"), RzButtonEditDirectory);
    form->addRow(QStringLiteral("Wachtwoord:"), EditWachtwoord1);
    hoofd->addLayout(form);
    onderkant(this, hoofd, QStringLiteral("Terugplaatsen"), SpdButtonTerugplaatsen, SpdButtonAnnuleren, RzStatusPane1);

    connect(RzButtonEditArchiefnaam, &KnopEdit::knopGeklikt, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, QString(), QFileInfo(RzButtonEditArchiefnaam->text()).absolutePath(),
                                                       QStringLiteral("Archiefbestanden (*.zip)"));
        if (!f.isEmpty())
            RzButtonEditArchiefnaam->setText(QFileInfo::exists(f) ? f : QString());
        ArchiefKnopInstellen();
    });
    connect(RzButtonEditDirectory, &KnopEdit::knopGeklikt, this, [this] {
        const QString map = QFileDialog::getExistingDirectory(this, QStringLiteral("Selecteer een directory"),
                                                              RzButtonEditDirectory->text());
        if (!map.isEmpty())
            RzButtonEditDirectory->setText(map);
        ArchiefKnopInstellen();
    });
    // The password is not an input of TerugplaatsenMogelijk, so only the archive name and the
    // folder are watched.
    for (QLineEdit *e : {static_cast<QLineEdit *>(RzButtonEditArchiefnaam), static_cast<QLineEdit *>(RzButtonEditDirectory)})
        connect(e, &QLineEdit::textChanged, this, [this] { ArchiefKnopInstellen(); });
    connect(SpdButtonTerugplaatsen, &QPushButton::clicked, this, [this] { SpdButtonTerugplaatsenClick(); });
    // Restoring passes no stop callback, so "&Annuleren" always closes the dialog.
    connect(SpdButtonAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
    ArchiefKnopInstellen();
}

void TFrmArchiefUit::ArchiefKnopInstellen()
{
    SpdButtonTerugplaatsen->setEnabled(TerugplaatsenMogelijk(RzButtonEditArchiefnaam->text(), RzButtonEditDirectory->text()));
}

void TFrmArchiefUit::SpdButtonTerugplaatsenClick()
{
    SpdButtonTerugplaatsen->setEnabled(false);
    try {
        const ZipUitkomst u = BoekhoudingTerugplaatsen(RzButtonEditArchiefnaam->text(), RzButtonEditDirectory->text(),
                                                       EditWachtwoord1->text(), statusMeldingen(RzStatusPane1));
        RzStatusPane1->showMessage(TerugplaatsenStatus(u));
    } catch (const ZipWachtwoordNodig &e) {
        RzStatusPane1->showMessage(QStringLiteral("Het archief is met een wachtwoord beveiligd"));
        ToonMelding(e.melding() + QStringLiteral(" en kies opnieuw \"Terugplaatsen\"."));
        EditWachtwoord1->setFocus();
    } catch (const Exception &e) {
        RzStatusPane1->showMessage(QStringLiteral("Terugplaatsen is mislukt"));
        ToonMelding(QStringLiteral("Terugplaatsen is mislukt\n") + e.melding());
    }
    ArchiefKnopInstellen();
}
