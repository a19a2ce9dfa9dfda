/*
 * Dialogs listing the header rows (Nummer 0) of the ClieOp table in the bookkeeping. The base
 * class builds a grid on QueryClieOp, shows only the chosen fields in the given order, keeps the
 * query's current row in step with the grid's and turns that row into a ClieOpKop. One dialog
 * lists the batches of a kind and deletes one on Shift+F10; the other lists the files of a day
 * book with two date fields and is used by ClieOpInlezenScherm to read a chosen batch into the
 * open journal batch, showing progress in the tab's name line. A derived constructor sets the SQL
 * and its parameters before calling kolommenInstellen, which opens the query.
 */
#include "banking/ui/FrmBekClieOp.h"

#include "banking/ClieOpInlezen.h"
#include "common/HoofdSchermStatus.h"
#include "common/StandFnk.h"
#include "common/Voortgang.h"
#include "data/BoekhoudingSchema.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "journal/ui/TbsMutInvMut.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/widgets/DBRaster.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shows the take-over's progress in journal entry's name line ("Status: Inlezen regel 3").
class LabelVoortgang : public Voortgang {
public:
    explicit LabelVoortgang(QLabel *label) : m_label(label) {}
    void toonStatus(const QString &tekst) override
    {
        // Repainting and letting messages through show each status text during a long take-over
        // that does not return to the event loop.
        m_label->setText(tekst);
        m_label->repaint();
        BerichtenDoorlaten();
    }

private:
    QLabel *m_label;
};

} // namespace

TFrmBekClieOpBasis::TFrmBekClieOpBasis(QWidget *parent) : TFrmBekijken(parent)
{
    QueryClieOp.setVerbinding(HoofdSchermStatus::boekhoudingVerbinding());
    QueryClieOp.setKolomBronnen({BoekhoudingTabel(QStringLiteral("ClieOp"))});
    resize(860, 420);

    auto *midden = new QVBoxLayout(PanelMidden);
    midden->setContentsMargins(0, 0, 0, 0);
    DBGridClieOp = new DBRaster(PanelMidden);
    DBGridClieOp->setObjectName(QStringLiteral("DBGridClieOp"));
    DBGridClieOp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridClieOp->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Enter is not moved to the next column, so the event filter can use it to accept.
    DBGridClieOp->setEnterNaarVolgendeKolom(false);
    DBGridClieOp->verticalHeader()->hide();
    DBGridClieOp->installEventFilter(this);
    // Key presses can arrive at the grid or its viewport, so both are filtered.
    DBGridClieOp->viewport()->installEventFilter(this);
    midden->addWidget(DBGridClieOp);

    auto *onder = new QHBoxLayout(PanelOnder);
    ButtonOk = new QPushButton(QStringLiteral("&Ok"), PanelOnder);
    ButtonOk->setDefault(true);
    ButtonAnnuleren = new QPushButton(QStringLiteral("&Annuleren"), PanelOnder);
    onder->addStretch();
    onder->addWidget(ButtonOk);
    onder->addWidget(ButtonAnnuleren);
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
    // Because accept is virtual, a double click, Ok and Enter all go through a derived accept such
    // as the date check.
    connect(DBGridClieOp, &QAbstractItemView::doubleClicked, this, [this] { accept(); });
}

void TFrmBekClieOpBasis::kolommenInstellen(const QList<std::pair<QString, QString>> &kolommen)
{
    // Opens the query with the SQL and parameters the derived constructor has set.
    QueryClieOp.open();
    DBGridClieOp->setModel(&QueryClieOp);
    QHeaderView *kop = DBGridClieOp->horizontalHeader();
    // All fields are hidden first; only the listed ones come back.
    for (int c = 0; c < QueryClieOp.veldAantal(); ++c)
        DBGridClieOp->setColumnHidden(c, true);
    int positie = 0;
    for (const auto &[veld, titel] : kolommen) {
        const int c = QueryClieOp.veldIndex(veld);
        QueryClieOp.setKolomTitel(veld, titel);
        DBGridClieOp->setColumnHidden(c, false);
        // Each listed field is moved to the next visual position, so the third pair in the list
        // becomes the third visible column.
        kop->moveSection(kop->visualIndex(c), positie++);
    }
    DBGridClieOp->resizeColumnsToContents();
    const int omschrijving = QueryClieOp.veldIndex(QStringLiteral("Omschrijving"));
    // The description column is widened to at least 220 pixels when its contents are narrower.
    DBGridClieOp->setColumnWidth(omschrijving, std::max(DBGridClieOp->columnWidth(omschrijving), 220));
    // The grid and the query's current row go together.
    connect(DBGridClieOp->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) { QueryClieOp.gaNaar(i.row()); });
    if (QueryClieOp.rowCount() > 0)
        DBGridClieOp->setCurrentIndex(QueryClieOp.index(0, QueryClieOp.veldIndex(kolommen.first().first)));
}

std::optional<ClieOpKop> TFrmBekClieOpBasis::GekozenKop() const
{
    const Query &q = QueryClieOp;
    // A closed query or no current row yields no header.
    if (!q.isOpen() || q.rij() < 0)
        return std::nullopt;
    ClieOpKop k;
    k.Soort = q.tekst(QStringLiteral("ClieOpSoort"));
    k.Batchnummer = int(q.geheel(QStringLiteral("ClieOpBatchnummer")));
    // The day book comes from the Transactiesoort field.
    k.Dagboek = int(q.geheel(QStringLiteral("Transactiesoort")));
    k.Omschrijving = q.tekst(QStringLiteral("Omschrijving"));
    k.ClieOpDatum = q.datum(QStringLiteral("ClieOpDatum"));
    // The delivery date comes from the AfwijkendeDatum field.
    k.Inleverdatum = q.datum(QStringLiteral("AfwijkendeDatum"));
    k.Verwerkingsdatum1 = q.datum(QStringLiteral("Verwerkingsdatum1"));
    k.Verwerkingsdatum2 = q.datum(QStringLiteral("Verwerkingsdatum2"));
    k.Bedrag = q.bedrag(QStringLiteral("Bedrag"));
    return k;
}

bool TFrmBekClieOpBasis::eventFilter(QObject *object, QEvent *event)
{
    if ((object == DBGridClieOp || object == DBGridClieOp->viewport()) && event->type() == QEvent::KeyPress) {
        auto *e = static_cast<QKeyEvent *>(event);
        // A derived class may claim a key first; otherwise a bare Enter accepts and everything
        // else goes to the base filter.
        if (toets(e))
            return true;
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
            accept();
            return true;
        }
    }
    return TFrmBekijken::eventFilter(object, event);
}

bool TFrmBekClieOpBasis::toets(QKeyEvent *)
{
    // The base class claims no key.
    return false;
}

TFrmBekClieOp::TFrmBekClieOp(const QString &soort, QWidget *parent) : TFrmBekClieOpBasis(parent), m_soort(soort)
{
    setObjectName(QStringLiteral("FrmBekClieOp"));
    setWindowTitle(QStringLiteral("Oude bestanden opzoeken"));
    PanelBoven->hide();
    // Only header rows of the given kind, newest batch first.
    QueryClieOp.setSql(QStringLiteral("SELECT * FROM ClieOp WHERE Nummer = 0 AND ClieOpSoort = ? ORDER BY ClieOpBatchnummer DESC"));
    QueryClieOp.setParameters({soort});
    kolommenInstellen({{QStringLiteral("ClieOpBatchnummer"), QStringLiteral("Batchnr")},
                       {QStringLiteral("ClieOpDatum"), QStringLiteral("Datum bestand")},
                       {QStringLiteral("AfwijkendeDatum"), QStringLiteral("Inleverdatum")},
                       {QStringLiteral("Verwerkingsdatum1"), QStringLiteral("Datum verw. 1")},
                       {QStringLiteral("Verwerkingsdatum2"), QStringLiteral("Datum verw. 2")},
                       {QStringLiteral("Omschrijving"), QStringLiteral("Vaste omschrijving")},
                       {QStringLiteral("Bedrag"), QStringLiteral("Totaal bedrag")},
                       {QStringLiteral("Transactiesoort"), QStringLiteral("Dagb")}});
}

bool TFrmBekClieOp::toets(QKeyEvent *e)
{
    // Shift+F10 deletes the current batch through UitvoerenMetAfhandeling.
    if (e->key() == Qt::Key_F10 && e->modifiers() == Qt::ShiftModifier) {
        UitvoerenMetAfhandeling(this, [this] { ClieOpVerwijderen(); });
        return true;
    }
    return false;
}

void TFrmBekClieOp::ClieOpVerwijderen()
{
    const std::optional<ClieOpKop> kop = GekozenKop();
    // A header without a day book or batch number is never deleted.
    if (!kop || kop->Dagboek == 0 || kop->Batchnummer == 0)
        return;
    // The question defaults to No.
    if (!VraagJaNeeStandaardNee(QStringLiteral("Weet u zeker dat u batch %1 wilt verwijderen ?").arg(kop->Batchnummer)))
        return;
    ClieOpBatchVerwijderen(StandJet().DAODatabaseKalvor, m_soort, kop->Batchnummer, kop->Dagboek);
    // After reloading, the grid is put on the query's row, at least the first, in the same column,
    // as long as rows remain.
    QueryClieOp.ververs();
    if (QueryClieOp.rowCount() > 0)
        DBGridClieOp->setCurrentIndex(QueryClieOp.index(std::max(0, QueryClieOp.rij()), DBGridClieOp->currentIndex().column()));
}

TFrmBekClieOp2::TFrmBekClieOp2(int dagboek, QWidget *parent) : TFrmBekClieOpBasis(parent)
{
    setObjectName(QStringLiteral("FrmBekClieOp2"));
    setWindowTitle(QStringLiteral("Inlezen SEPA-bestand betalingen en incasso"));
    auto *boven = new QFormLayout(PanelBoven);
    DateEditReferentiedatum = new DatumEdit(PanelBoven);
    DateEditReferentiedatum->setMaximumWidth(110);
    DateEditReferentiedatum->setAccessibleName(QStringLiteral("Referentiedatum"));
    DateEditVerwerkingsdatum = new DatumEdit(PanelBoven);
    DateEditVerwerkingsdatum->setMaximumWidth(110);
    DateEditVerwerkingsdatum->setAccessibleName(QStringLiteral("Specifieke verwerkingsdatum"));
    boven->addRow(QStringLiteral("Referentiedatum:"), DateEditReferentiedatum);
    boven->addRow(QStringLiteral("Specifieke verwerkingsdatum inlezen (geen datum betekent alles):"), DateEditVerwerkingsdatum);
    // Every kind of this day book that has a file date, newest file first.
    QueryClieOp.setSql(QStringLiteral("SELECT * FROM ClieOp WHERE Nummer = 0 AND Transactiesoort = ? AND ClieOpDatum IS NOT NULL "
                                      "ORDER BY ClieOpDatum DESC"));
    QueryClieOp.setParameters({dagboek});
    kolommenInstellen({{QStringLiteral("ClieOpSoort"), QStringLiteral("Soort")},
                       {QStringLiteral("ClieOpBatchnummer"), QStringLiteral("Batchnr")},
                       {QStringLiteral("ClieOpDatum"), QStringLiteral("Datum bestand")},
                       {QStringLiteral("AfwijkendeDatum"), QStringLiteral("Datum Verw.")},
                       {QStringLiteral("Verwerkingsdatum1"), QStringLiteral("Datum verw. 1")},
                       {QStringLiteral("Verwerkingsdatum2"), QStringLiteral("Datum verw. 2")},
                       {QStringLiteral("Omschrijving"), QStringLiteral("Vaste omschrijving")},
                       {QStringLiteral("Bedrag"), QStringLiteral("Totaal bedrag")}});
}

void TFrmBekClieOp2::accept()
{
    // The dialog closes only when the dates in the top panel check out.
    if (DatumsControleren(PanelBoven))
        TFrmBekClieOpBasis::accept();
}

void ClieOpInlezenScherm(TTbsMutInvMut &tab)
{
    JournaalBatch &batch = tab.QueryJrn();
    if (!batch.isOpen())
        return;
    const JournaalRegel huidig = batch.regel();
    // The proposed reference date is the current line's, or else the batch's booking date.
    const QDate voorstel = huidig.Referentiedatum.isValid() ? huidig.Referentiedatum : batch.status().Boekingsdatum;
    // A batch is offered only with its file in place.
    SepaBestandenAfronden(StandJet().DAODatabaseKalvor);
    // With no file to offer the dialog is not shown.
    TFrmBekClieOp2 dlg(batch.status().Dagboek, &tab);
    if (dlg.QueryClieOp.rowCount() == 0)
        return;
    dlg.DateEditReferentiedatum->setDatum(voorstel);
    if (dlg.exec() != QDialog::Accepted)
        return;
    const std::optional<ClieOpKop> kop = dlg.GekozenKop();
    // Nothing is read when no header is chosen or either date field is not valid.
    if (!kop || !dlg.DateEditReferentiedatum->isGeldig() || !dlg.DateEditVerwerkingsdatum->isGeldig())
        return;
    const QDate referentie = dlg.DateEditReferentiedatum->datum();
    // A reference date outside the batch's period stops here.
    if (!ClieOpReferentiedatumInPeriode(batch, referentie))
        return;
    tab.DBGridJrn->setEnabled(false);
    // The name label's text is kept to be put back after the take-over.
    const QString naam = tab.LabelNaamGrbDebCre->text();
    tab.LabelNaamGrbDebCre->setText(QStringLiteral("Status:"));
    LabelVoortgang voortgang(tab.LabelGrbDebCre);
    // Puts the label back, re-enables the grid and refreshes the tab; run on success and before an
    // exception is passed on.
    const auto herstel = [&] {
        tab.LabelNaamGrbDebCre->setText(naam);
        tab.DBGridJrn->setEnabled(true);
        tab.QueryJrnAfterScroll();
    };
    try {
        // The chosen batch is read with the optional processing date and the reference date,
        // reporting progress through the label.
        ClieOpBatchInlezen(batch, StandJet().DAODatabaseKalvor, kop->Batchnummer, kop->Soort,
                           dlg.DateEditVerwerkingsdatum->datum(), referentie, &voortgang);
    } catch (...) {
        herstel();
        throw;
    }
    herstel();
}
