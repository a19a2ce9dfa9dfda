/*
 * Shows one debtor's or creditor's mutations in a read-only grid whose table cursor also drives
 * the document popup menu. The constructor builds the grid and hooks up the context menu.
 * MutatiesOpenen reopens the table for a relation, lays out the visible columns and keeps the
 * table's current row in step with the grid. The event filter turns Enter and double clicks into
 * either closing the dialog or showing a document. The document column is only recognised while
 * the table is open.
 */
#include "reports/ui/FrmBekDebMut.h"

#include "common/HoofdSchermStatus.h"
#include "data/BoekhoudingSchema.h"
#include "masterdata/ui/DocumentMenu.h"
#include "platform/widgets/DBRaster.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "reports/RelatieSaldi.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

// QueryMutaties is built from the mutation table of the relation kind, so the debtor and creditor
// dialogs differ only in that table and in the title.
TFrmBekRelMut::TFrmBekRelMut(RelatieSoort soort, QWidget *parent)
    : TFrmBekijken(parent), QueryMutaties(*BoekhoudingTabel(RelatieMutatiesTabel(soort))), m_soort(soort)
{
    setWindowTitle(soort == RelatieSoort::Debiteuren ? QStringLiteral("Bekijken mutaties debiteur")
                                                     : QStringLiteral("Bekijken mutaties crediteur"));
    resize(900, 420);
    PanelBoven->hide();
    auto *midden = new QVBoxLayout(PanelMidden);
    midden->setContentsMargins(0, 0, 0, 0);
    DBGridMutaties = new DBRaster(PanelMidden);
    DBGridMutaties->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridMutaties->setEnterNaarVolgendeKolom(false);
    DBGridMutaties->verticalHeader()->hide();
    // Key presses reach the grid itself while mouse double clicks reach its viewport, so the
    // filter is installed on both.
    DBGridMutaties->installEventFilter(this);
    DBGridMutaties->viewport()->installEventFilter(this);
    midden->addWidget(DBGridMutaties);

    auto *onder = new QHBoxLayout(PanelOnder);
    ButtonOk = new QPushButton(QStringLiteral("&Ok"), PanelOnder);
    ButtonOk->setDefault(true);
    onder->addStretch();
    onder->addWidget(ButtonOk);
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);

    // The menu is given QueryMutaties, so it acts on whichever row the table's cursor is on.
    PopupMenuDocument = new DocumentMenu(&QueryMutaties, this);
    DBGridMutaties->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridMutaties, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        const QModelIndex i = DBGridMutaties->indexAt(p);
        // The menu opens only on a cell of the "Documentnummer" field; elsewhere nothing appears.
        if (i.isValid() && isDocumentKolom(i.column()))
            PopupMenuDocument->menu()->exec(DBGridMutaties->viewport()->mapToGlobal(p));
    });
}

TFrmBekRelMut::~TFrmBekRelMut()
{
    // The grid is detached before the table is closed, so the view no longer reads from it while
    // it shuts.
    DBGridMutaties->setModel(nullptr);
    QueryMutaties.close();
}

bool TFrmBekRelMut::isDocumentKolom(int kolom) const
{
    // The open and range checks come first, so kolom() is only asked for an index the table has.
    return QueryMutaties.isOpen() && kolom >= 0 && kolom < QueryMutaties.veldAantal()
        && QueryMutaties.kolom(kolom).naam == u"Documentnummer";
}

void TFrmBekRelMut::MutatiesOpenen(qint64 nummer, bool opFactuur)
{
    // The grid is detached while the table is reopened and attached again further down.
    DBGridMutaties->setModel(nullptr);
    RelatieMutatiesOpenen(QueryMutaties, m_soort, nummer, opFactuur);
    // Pairs of field name and header title, in the order the columns are shown; any field not in
    // this list is hidden below.
    const QList<QPair<QString, QString>> kolommen{{QStringLiteral("Factuur"), QStringLiteral("Factuur")},
                                                  {QStringLiteral("Datum"), QStringLiteral("Datum")},
                                                  {QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving")},
                                                  {QStringLiteral("Documentnummer"), QStringLiteral("Document")},
                                                  {QStringLiteral("Bedrag"), QStringLiteral("Bedrag")},
                                                  {QStringLiteral("calcSoort"), QStringLiteral("Soort")},
                                                  {QStringLiteral("Dagboek"), QStringLiteral("Dagboek")},
                                                  {QStringLiteral("VreemdeValutaBedrag"), QStringLiteral("VV Bedrag")},
                                                  {QStringLiteral("VreemdeValutaOmschrijving"), QStringLiteral("VV Oms")}};
    for (const auto &[veld, titel] : kolommen)
        QueryMutaties.setKolomTitel(veld, titel);
    DBGridMutaties->setModel(&QueryMutaties);
    QHeaderView *kop = DBGridMutaties->horizontalHeader();
    for (int c = 0; c < QueryMutaties.veldAantal(); ++c) {
        const QString naam = QueryMutaties.kolom(c).naam;
        DBGridMutaties->setColumnHidden(c, std::none_of(kolommen.begin(), kolommen.end(),
                                                        [&](const auto &k) { return k.first == naam; }));
    }
    // Moves each listed field to its place in the list. For example, "Datum" at visual place 5 is
    // moved to place 1. Earlier moves shift later visual indexes, so visualIndex is asked again
    // for every field.
    for (int positie = 0; positie < kolommen.size(); ++positie) {
        const int c = QueryMutaties.veldIndex(kolommen[positie].first);
        kop->moveSection(kop->visualIndex(c), positie);
    }
    DBGridMutaties->setColumnWidth(QueryMutaties.veldIndex(QStringLiteral("Omschrijving")), 220);
    // setModel gives the grid a new selection model, so this connection has to be made after it.
    // The table cursor follows the grid's row so the document menu acts on the row shown, and the
    // check skips moving to the row the cursor is already on.
    connect(DBGridMutaties->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &i) {
        if (i.isValid() && QueryMutaties.rij() != i.row())
            QueryMutaties.gaNaar(i.row());
    });
    // When the table has a current row, the grid starts on it, in the "Factuur" column.
    if (QueryMutaties.rij() >= 0)
        DBGridMutaties->setCurrentIndex(QueryMutaties.index(QueryMutaties.rij(), QueryMutaties.veldIndex(QStringLiteral("Factuur"))));
    PopupMenuDocument->KnoppenInstellen();
}

bool TFrmBekRelMut::eventFilter(QObject *object, QEvent *event)
{
    if (object == DBGridMutaties && event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        // Return, or Enter on the keypad (which carries KeypadModifier, masked out here), with no
        // other modifier closes the dialog. With Ctrl or Shift held, the key falls through to the
        // base filter.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & ~Qt::KeypadModifier)) {
            accept();
            return true;
        }
    }
    if (object == DBGridMutaties->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const QModelIndex i = DBGridMutaties->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        // A double click on a document cell shows the document, with failures handled by
        // UitvoerenMetAfhandeling; a double click anywhere else closes the dialog. The event is
        // consumed either way.
        if (i.isValid() && isDocumentKolom(i.column()))
            UitvoerenMetAfhandeling(this, [this] { PopupMenuDocument->DocumentInzien(); });
        else
            accept();
        return true;
    }
    // The menu's buttons are refreshed each time the grid gets focus.
    if (object == DBGridMutaties && event->type() == QEvent::FocusIn)
        PopupMenuDocument->KnoppenInstellen();
    return TFrmBekijken::eventFilter(object, event);
}
