/*
 * Base edit dialog. ModusInstellen sets the mode and the caption. OK runs Bevestigen, which
 * deletes, stores or just closes. Annuleren and Escape both go to Annuleren, which cancels a
 * pending edit and closes without storing. The reject override, reached by the close button,
 * stores an added or changed record first. Every table call runs inside UitvoerenMetAfhandeling. A
 * failure leaves a status text and keeps the dialog open.
 */
#include "common/ui/FrmEdit.h"

#include "common/ui/FrmActie.h"
#include "platform/db/Tabel.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/meldingen/MeldingAfhandeling.h"
#include "platform/widgets/Toetsen.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

TFrmEdit::TFrmEdit(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Muteren"));
    auto *hoofd = new QVBoxLayout(this);
    InhoudLayout = new QVBoxLayout;
    hoofd->addLayout(InhoudLayout, 1);
    MaakActieKnoppen(this, hoofd, ButtonOK, ButtonAnnuleren, ButtonHelp, StatusBar);
    connect(ButtonOK, &QPushButton::clicked, this, [this] { Bevestigen(); });
    connect(ButtonAnnuleren, &QPushButton::clicked, this, [this] { Annuleren(); });
}

void TFrmEdit::ModusInstellen(Tabel *dataset, quint8 modus)
{
    BewerkDataSet = dataset;
    Modus = modus;
    // woorden is indexed by modus. The guard stops values above 3 from reading past the array;
    // they leave the caption alone. Each call prefixes again: "Grootboek" with mode 0 becomes
    // "Toevoegen Grootboek".
    static const char *woorden[] = {"Toevoegen ", "Muteren ", "Verwijderen ", "Bekijken "};
    if (modus <= Bekijken)
        setWindowTitle(QLatin1String(woorden[modus]) + windowTitle());
}

void TFrmEdit::Bevestigen()
{
    // View mode, or no table, has nothing to store, so OK simply closes.
    if (Modus == Bekijken || !BewerkDataSet) {
        accept();
        return;
    }
    if (Modus == Verwijderen) {
        bool gelukt = false;
        // gelukt starts false, so it stays false unless the call finishes and reports success.
        UitvoerenMetAfhandeling(this, [this, &gelukt] { gelukt = BewerkDataSet->verwijder(); });
        if (gelukt)
            accept();
        else
            StatusTonen(QStringLiteral("Verwijderen niet mogelijk"));
        return;
    }
    // What the fields hold goes into the record first: it may begin the edit, or be
    // refused (told, kept to correct).
    bool gelukt = false;
    UitvoerenMetAfhandeling(this, [this, &gelukt] {
        // post runs only after the typed values were taken over and the record is being edited. A
        // record that is not in edit state after that counts as stored.
        gelukt = BewerkDataSet->getyptOphalen() && (!BewerkDataSet->isBewerkend() || BewerkDataSet->post());
    });
    if (gelukt)
        accept();
    else
        NietVerwerktTonen();
}

void TFrmEdit::NietVerwerktTonen()
{
    StatusTonen(Modus == Toevoegen ? QStringLiteral("Toevoegen niet mogelijk") : QStringLiteral("Wijziging niet verwerkt"));
}

void TFrmEdit::StatusTonen(const QString &tekst)
{
    ControleerGetoondeTekst(tekst);
    StatusBar->showMessage(tekst);
    // Passes the message loop so the status text paints before the dialog waits for the user
    // again.
    BerichtenDoorlaten(true);
}

void TFrmEdit::Annuleren()
{
    if (BewerkDataSet && BewerkDataSet->isBewerkend())
        BewerkDataSet->cancel();
    // Calls the base reject directly, skipping this class's override that would store the record.
    QDialog::reject();
}

void TFrmEdit::keyPressEvent(QKeyEvent *event)
{
    // Escape is taken here so it reaches Annuleren. Left to QDialog, it would call the reject
    // override, which stores.
    if (IsEscape(event)) {
        event->accept();
        Annuleren();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmEdit::reject()
{
    // Only add and change modes with an open table store on close; delete and view close at once.
    if (BewerkDataSet && BewerkDataSet->isOpen() && (Modus == Toevoegen || Modus == Wijzigen)) {
        bool opgeslagen = false;
        UitvoerenMetAfhandeling(this, [this, &opgeslagen] { opgeslagen = BewerkDataSet->opslaanAlsGewijzigd(); });
        if (!opgeslagen) {
            NietVerwerktTonen();
            return;
        }
    }
    QDialog::reject();
}
