/*
 * Builds the context menu of document actions for the current row of a dataset and keeps its items
 * enabled to fit that row. The document number is read from the field m_veld and written only
 * through the Schrijver; for a Tabel that is tabelSchrijver, which edits and posts the row. The
 * dialogs work through DataDocumenten, whose queries and LaatsteDocumentnummer the actions reset
 * or close around each use.
 */
#include "masterdata/ui/DocumentMenu.h"

#include "common/HoofdSchermStatus.h"
#include "common/StandFnk.h"
#include "data/DataDocumenten.h"
#include "data/DataModules.h"
#include "masterdata/ui/FrmActieDocumentToevoegen.h"
#include "masterdata/ui/FrmEditDocument.h"
#include "masterdata/ui/FrmSelectieDocument.h"
#include "platform/db/Tabel.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QAbstractItemView>
#include <QMenu>

namespace {

// Stores the number in the table's current row and posts it.
DocumentMenu::Schrijver tabelSchrijver(Tabel *tabel, const QString &veld)
{
    // The table is captured by pointer, so it must outlive the menu; the lambda answers what
    // post() answers.
    return [tabel, veld](qint64 nummer) {
        // A row already being edited keeps its other pending changes; edit() is called only when
        // it is not.
        if (!tabel->isBewerkend())
            tabel->edit();
        tabel->zet(veld, nummer);
        return tabel->post();
    };
}

} // namespace

DocumentMenu::DocumentMenu(Tabel *tabel, QWidget *ouder, const QString &veld)
    : DocumentMenu(tabel, tabelSchrijver(tabel, veld), ouder, veld)
{
}

DocumentMenu::DocumentMenu(Dataset *dataset, Schrijver schrijf, QWidget *ouder, const QString &veld)
    : QObject(ouder), m_dataset(dataset), m_schrijf(std::move(schrijf)), m_veld(veld), m_ouder(ouder)
{
    maakMenu();
    // A change of row, a change of state or a model reset re-enables the items. Without a dataset
    // heeftRij is false, so every item stays off.
    if (m_dataset) {
        connect(m_dataset, &Dataset::huidigeRijGewijzigd, this, [this] { KnoppenInstellen(); });
        connect(m_dataset, &Dataset::staatGewijzigd, this, [this] { KnoppenInstellen(); });
        connect(m_dataset, &QAbstractItemModel::modelReset, this, [this] { KnoppenInstellen(); });
    }
    KnoppenInstellen();
}

void DocumentMenu::maakMenu()
{
    m_menu = new QMenu(m_ouder);
    const auto actie = [this](const char *tekst, void (DocumentMenu::*slot)()) {
        QAction *a = m_menu->addAction(QString::fromUtf8(tekst));
        connect(a, &QAction::triggered, this, [this, slot] { UitvoerenMetAfhandeling(this, [this, slot] { (this->*slot)(); }); });
        return a;
    };
    ActieToevoegen = actie("Document toevoegen", &DocumentMenu::DocumentToevoegen);
    ActieKoppelen = actie("Document koppelen", &DocumentMenu::DocumentKoppelen);
    ActieInzien = actie("Document inzien", &DocumentMenu::DocumentInzien);
    ActieWijzigen = actie("Document wijzigen", &DocumentMenu::DocumentWijzigen);
    ActieVerwijderen = actie("Document verwijderen", &DocumentMenu::DocumentVerwijderen);
    connect(m_menu, &QMenu::aboutToShow, this, [this] { KnoppenInstellen(); });
}

bool DocumentMenu::heeftRij() const
{
    return m_dataset && m_dataset->isOpen() && m_dataset->rij() >= 0;
}

qint64 DocumentMenu::HuidigDocument() const
{
    return heeftRij() ? m_dataset->geheel(m_veld) : 0;
}

void DocumentMenu::KnoppenInstellen()
{
    const bool rij = heeftRij();
    const bool document = HuidigDocument() > 0;
    // Without rights position 1, only viewing remains. RijKanKoppelen is asked only when there is
    // a row; an opening row answered false turns off adding, linking, changing and removing.
    const bool recht = Hoofdscherm().recht(1) && (!RijKanKoppelen || !rij || RijKanKoppelen());
    ActieToevoegen->setEnabled(rij && recht && !document);
    ActieKoppelen->setEnabled(rij && recht && !document);
    ActieInzien->setEnabled(rij && document);
    ActieWijzigen->setEnabled(rij && recht && document);
    ActieVerwijderen->setEnabled(rij && recht && document);
}

void DocumentMenu::KoppelAanView(QAbstractItemView *view)
{
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view](const QPoint &p) { m_menu->exec(view->viewport()->mapToGlobal(p)); });
}

bool DocumentMenu::schrijf(qint64 nummer)
{
    // A missing Schrijver counts as not stored; the items are refreshed either way, as the row's
    // number may have changed.
    const bool gelukt = m_schrijf && m_schrijf(nummer);
    KnoppenInstellen();
    return gelukt;
}

void DocumentMenu::DocumentToevoegen()
{
    if (!heeftRij())
        return;
    TDataDocumenten &doc = DataDocumenten();
    // Reset first, so a number left from an earlier add is not taken for this one.
    doc.LaatsteDocumentnummer = 0;
    TFrmActieDocumentToevoegen dialoog(m_ouder);
    dialoog.exec();
    // Nothing added (cancelled, or the copy failed): the row stays without a document.
    if (doc.LaatsteDocumentnummer > 0)
        schrijf(doc.LaatsteDocumentnummer);
}

void DocumentMenu::DocumentKoppelen()
{
    if (!heeftRij())
        return;
    Query &zoeken = DataDocumenten().QueryDocumentenZoeken;
    // Closed and reopened so the selection lists the documents as they are now, and closed again
    // afterwards so it holds no rows between uses.
    zoeken.close();
    zoeken.open();
    TFrmSelectieDocument dialoog(m_ouder);
    const bool gekozen = dialoog.exec() == QDialog::Accepted;
    const qint64 nummer = dialoog.GekozenDocument();
    zoeken.close();
    // Only an accepted dialog with a positive number links; a cancel leaves the row unchanged.
    if (gekozen && nummer > 0)
        schrijf(nummer);
}

void DocumentMenu::DocumentInzien()
{
    const qint64 nummer = HuidigDocument();
    if (nummer > 0)
        DataDocumenten().ToonDocument(nummer);
}

void DocumentMenu::DocumentWijzigen()
{
    const qint64 nummer = HuidigDocument();
    if (nummer <= 0)
        return;
    TDataDocumenten &doc = DataDocumenten();
    // Opens QueryDocumenten on the range nummer to nummer, which is just this document, for the
    // edit dialog.
    doc.QueryDocumentenOpenen(nummer, nummer);
    TFrmEditDocument dialoog(m_ouder);
    dialoog.ModusInstellen(&doc.QueryDocumenten, TFrmEdit::Wijzigen);
    dialoog.exec();
    doc.QueryDocumenten.close();
}

void DocumentMenu::DocumentVerwijderen()
{
    if (HuidigDocument() <= 0)
        return;
    if (VraagJaNeeStandaardNee(QStringLiteral("Weet u zeker dat u de koppeling met het document wilt verwijderen ?")))
        schrijf(0);
}
