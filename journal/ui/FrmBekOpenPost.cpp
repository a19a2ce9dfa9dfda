/*
 * Lists one debtor's or creditor's invoices from the matching invoice table and adds two computed
 * columns: calcAfgeboekt, which asks JournaalOpzoekenBoekhouding what unposted lines settle and
 * caches the answer per invoice, and calcGeblokkeerd as J/N. OpenPostOpenen always closes first,
 * which empties that cache. It then filters on the relation, opens the table, hands it to the
 * grid, lays out the columns and ties the grid's current row to the table's cursor. Everything
 * that reads "the current invoice" reads the table's cursor, so that tie must hold. Enter or a
 * double-click accepts, except on the document column, which opens the document instead.
 */
#include "journal/ui/FrmBekOpenPost.h"

#include "common/HoofdSchermStatus.h"
#include "data/BoekhoudingSchema.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "masterdata/ui/DocumentMenu.h"
#include "platform/widgets/DBRaster.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const TabelDef &facturenDef(Relatiesoort soort)
{
    // Debtors read DebiteurenFacturen; every other kind reads CrediteurenFacturen.
    return *BoekhoudingTabel(soort == Relatiesoort::Debiteur ? QStringLiteral("DebiteurenFacturen")
                                                             : QStringLiteral("CrediteurenFacturen"));
}

QString relatieVeld(Relatiesoort soort)
{
    return soort == Relatiesoort::Debiteur ? QStringLiteral("Debiteurennummer") : QStringLiteral("Crediteurennummer");
}

bool isEnter(const QKeyEvent *e)
{
    // The keypad's Enter carries KeypadModifier, so that bit is masked off before the check;
    // Shift+Enter or Ctrl+Enter does not count as Enter.
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

TFrmBekOpenPost::TFrmBekOpenPost(Relatiesoort soort, QWidget *parent)
    : TFrmBekijken(parent), QueryOpenPost(facturenDef(soort)), m_soort(soort),
      m_opzoeken(std::make_unique<JournaalOpzoekenBoekhouding>(StandJet().DAODatabaseKalvor))
{
    OpenPostSoort = SoortBoekingVan(soort);
    setWindowTitle(soort == Relatiesoort::Debiteur ? QStringLiteral("Bekijken openstaande posten debiteur")
                                                   : QStringLiteral("Bekijken openstaande posten crediteur"));
    resize(900, 420);

    QueryOpenPost.setVerbinding(HoofdSchermStatus::boekhoudingVerbinding());
    QueryOpenPost.setVolgorde({QStringLiteral("Factuur")});
    // The grid asks for this value per row as it paints, so afgeboekt() caches it; without the
    // cache every repaint would query the journal again.
    QueryOpenPost.voegBerekendVeldToe(kol::bedrag(QStringLiteral("calcAfgeboekt")), [this](const Dataset &d) {
        return afgeboekt(d.geheel(QStringLiteral("Factuur"))).toVariant();
    });
    QueryOpenPost.voegBerekendVeldToe(kol::tekst(QStringLiteral("calcGeblokkeerd"), 1), [](const Dataset &d) {
        return QVariant(d.jaNee(QStringLiteral("Geblokkeerd")) ? QStringLiteral("J") : QStringLiteral("N"));
    });

    auto *midden = new QVBoxLayout(PanelMidden);
    midden->setContentsMargins(0, 0, 0, 0);
    DBGridOpenPost = new DBRaster(PanelMidden);
    DBGridOpenPost->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridOpenPost->setEnterNaarVolgendeKolom(false);
    DBGridOpenPost->verticalHeader()->hide();
    // Key presses arrive at the grid itself, but mouse clicks on cells arrive at its viewport, so
    // eventFilter is installed on both.
    DBGridOpenPost->installEventFilter(this);
    DBGridOpenPost->viewport()->installEventFilter(this);
    midden->addWidget(DBGridOpenPost);
    PanelBoven->hide();

    auto *onder = new QHBoxLayout(PanelOnder);
    ButtonBlokkeren = new QPushButton(QStringLiteral("&Blokkeren (G)"), PanelOnder);
    ButtonBlokkeren->setEnabled(false);
    ButtonOk = new QPushButton(QStringLiteral("&Ok"), PanelOnder);
    ButtonOk->setDefault(true);
    ButtonAnnuleren = new QPushButton(QStringLiteral("&Annuleren"), PanelOnder);
    onder->addWidget(ButtonBlokkeren);
    onder->addStretch();
    onder->addWidget(ButtonOk);
    onder->addWidget(ButtonAnnuleren);
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonBlokkeren, &QPushButton::clicked, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { ButtonBlokkerenClick(); }); });

    PopupMenuDocument = new DocumentMenu(&QueryOpenPost, this);
    DBGridOpenPost->setContextMenuPolicy(Qt::CustomContextMenu);
    // The document menu only opens over a real cell of the Documentnummer column; a right-click
    // anywhere else shows nothing.
    connect(DBGridOpenPost, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        const QModelIndex i = DBGridOpenPost->indexAt(p);
        if (i.isValid() && QueryOpenPost.kolom(i.column()).naam == u"Documentnummer")
            PopupMenuDocument->menu()->exec(DBGridOpenPost->viewport()->mapToGlobal(p));
    });
}

TFrmBekOpenPost::~TFrmBekOpenPost()
{
    // Detaches the grid before QueryOpenPost is destroyed. As a child widget, the grid is only
    // deleted later, by the QWidget base destructor, and would otherwise still point at a
    // destroyed model.
    OpenPostSluiten();
}

// The answer is looked up by invoice number. On a miss it is computed for OpenPostNummer and
// stored, and it stays stored until OpenPostSluiten clears it. A changed journal therefore shows
// only after the list is reopened.
Currency TFrmBekOpenPost::afgeboekt(qint64 factuur)
{
    const auto it = m_afgeboekt.constFind(factuur);
    if (it != m_afgeboekt.constEnd())
        return it.value();
    // Creditor payments of the history periods are not counted.
    const Currency som = m_opzoeken->onverwerktAfgeboekt(m_soort, OpenPostNummer, factuur, m_soort == Relatiesoort::Crediteur);
    m_afgeboekt.insert(factuur, som);
    return som;
}

void TFrmBekOpenPost::OpenPostOpenen(bool alleenOpenstaand)
{
    OpenPostSluiten();
    QString voorwaarde = relatieVeld(m_soort) + QStringLiteral(" = ?");
    if (alleenOpenstaand)
        voorwaarde += QStringLiteral(" AND ABS(Saldo) > 90"); // 0,009 in ten-thousandths
    QueryOpenPost.setFilter(voorwaarde, {QVariant::fromValue<qlonglong>(OpenPostNummer)});
    QueryOpenPost.open();
    // The model must be set before kolommenInstellen and volgGrid, because both work on the grid's
    // columns and selection model, and setModel gives the grid a new selection model.
    DBGridOpenPost->setModel(&QueryOpenPost);
    kolommenInstellen();
    volgGrid();
    // Puts the grid's cursor on the table's current row, in the Factuur column, so the highlighted
    // row and the row read by GekozenFactuur agree from the start. An empty list sets nothing.
    if (QueryOpenPost.rij() >= 0)
        DBGridOpenPost->setCurrentIndex(QueryOpenPost.index(QueryOpenPost.rij(), QueryOpenPost.veldIndex(QStringLiteral("Factuur"))));
}

void TFrmBekOpenPost::OpenPostSluiten()
{
    if (DBGridOpenPost)
        DBGridOpenPost->setModel(nullptr);
    QueryOpenPost.close();
    m_afgeboekt.clear();
}

void TFrmBekOpenPost::volgGrid()
{
    // A row picked in the grid moves the table's cursor. Afgeboekt, GekozenFactuur, Blokkeren and
    // the document menu all read that cursor rather than the grid.
    connect(DBGridOpenPost->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &i) {
        if (i.isValid() && QueryOpenPost.rij() != i.row())
            QueryOpenPost.gaNaar(i.row());
    });
}

void TFrmBekOpenPost::kolommenInstellen()
{
    // Only these columns stay visible, in this order. Debtors add the dunning count and dates 1 to
    // 5, so creditors show 11 columns and debtors 17.
    QStringList volgorde{QStringLiteral("Factuur"),     QStringLiteral("Factuurdatum"),       QStringLiteral("Omschrijving"),
                         QStringLiteral("Documentnummer"), QStringLiteral("Bedrag"),          QStringLiteral("Betaald"),
                         QStringLiteral("Saldo"),       QStringLiteral("calcAfgeboekt"),      QStringLiteral("VreemdeValutaBedrag"),
                         QStringLiteral("VreemdeValutaOmschrijving"), QStringLiteral("calcGeblokkeerd")};
    if (m_soort == Relatiesoort::Debiteur) {
        volgorde << QStringLiteral("AantalAanmaningen");
        for (int i = 1; i <= 5; ++i)
            volgorde << QStringLiteral("DatumLaatsteAanmaning%1").arg(i);
    }
    const QHash<QString, QString> titels{{QStringLiteral("Factuurdatum"), QStringLiteral("Datum")},
                                         {QStringLiteral("Documentnummer"), QStringLiteral("Document")},
                                         {QStringLiteral("calcAfgeboekt"), QStringLiteral("Afgeboekt")},
                                         {QStringLiteral("VreemdeValutaBedrag"), QStringLiteral("VV Bedrag")},
                                         {QStringLiteral("VreemdeValutaOmschrijving"), QStringLiteral("VV Oms")},
                                         {QStringLiteral("calcGeblokkeerd"), QStringLiteral("G")},
                                         {QStringLiteral("AantalAanmaningen"), QStringLiteral("Aanm")}};
    for (auto it = titels.cbegin(); it != titels.cend(); ++it)
        QueryOpenPost.setKolomTitel(it.key(), it.value());
    for (int i = 1; i <= 5; ++i)
        QueryOpenPost.setKolomTitel(QStringLiteral("DatumLaatsteAanmaning%1").arg(i), QStringLiteral("Aanm dat %1").arg(i));

    QHeaderView *kop = DBGridOpenPost->horizontalHeader();
    // Hides every column of the table whose name is not in volgorde.
    for (int c = 0; c < QueryOpenPost.veldAantal(); ++c)
        DBGridOpenPost->setColumnHidden(c, !volgorde.contains(QueryOpenPost.kolom(c).naam));
    // Works through the positions from 0 upward. Moving a section to position p only shifts
    // sections at p and beyond, so the columns already placed before p stay where they are. A name
    // the table lacks is skipped.
    for (int positie = 0; positie < volgorde.size(); ++positie) {
        const int c = QueryOpenPost.veldIndex(volgorde[positie]);
        if (c >= 0)
            kop->moveSection(kop->visualIndex(c), positie);
    }
    DBGridOpenPost->setColumnWidth(QueryOpenPost.veldIndex(QStringLiteral("Omschrijving")), 200);
}

Currency TFrmBekOpenPost::Afgeboekt()
{
    // With no open list or no current row the answer is an empty Currency, without asking the
    // journal.
    if (!QueryOpenPost.isOpen() || QueryOpenPost.rij() < 0)
        return Currency();
    return afgeboekt(QueryOpenPost.geheel(QStringLiteral("Factuur")));
}

bool TFrmBekOpenPost::GaNaarEersteOnbetaalde()
{
    if (!QueryOpenPost.isOpen())
        return false;
    bool gevonden = false;
    for (QueryOpenPost.first(); !QueryOpenPost.eof(); QueryOpenPost.next()) {
        // Afgeboekt() reads the row that the loop has just moved to. With Saldo 100,00 and 99,995
        // settled, the difference of 0,005 counts as paid and the loop goes on. With Saldo 50,00
        // and nothing settled it stops there.
        const Currency verschil = QueryOpenPost.bedrag(QStringLiteral("Saldo")) - Afgeboekt();
        if (verschil.abs() >= Currency::fromCents(1)) {
            gevonden = true;
            break;
        }
    }
    // When every invoice is settled the cursor returns to the first row instead of staying past
    // the end.
    if (!gevonden)
        QueryOpenPost.first();
    // Only now is the grid's highlight moved to the row that was found; while the loop ran, only
    // the table's cursor moved.
    if (QueryOpenPost.rij() >= 0)
        DBGridOpenPost->setCurrentIndex(QueryOpenPost.index(QueryOpenPost.rij(), QueryOpenPost.veldIndex(QStringLiteral("Factuur"))));
    return gevonden;
}

bool TFrmBekOpenPost::HeeftFactuur() const
{
    return QueryOpenPost.isOpen() && QueryOpenPost.rij() >= 0;
}

qint64 TFrmBekOpenPost::GekozenFactuur() const
{
    // 0 when the list is closed or empty.
    return HeeftFactuur() ? QueryOpenPost.geheel(QStringLiteral("Factuur")) : 0;
}

void TFrmBekOpenPost::ButtonBlokkerenClick()
{
    if (!HeeftFactuur())
        return;
    // Flips the flag on the current row. When post() refuses the change, cancel() drops the edit
    // so the row does not stay in edit mode.
    QueryOpenPost.edit();
    QueryOpenPost.zet(QStringLiteral("Geblokkeerd"), !QueryOpenPost.jaNee(QStringLiteral("Geblokkeerd")));
    if (!QueryOpenPost.post())
        QueryOpenPost.cancel();
}

bool TFrmBekOpenPost::eventFilter(QObject *object, QEvent *event)
{
    // Enter on the grid accepts the dialog. Returning true stops the grid from handling the key
    // itself.
    if (object == DBGridOpenPost && event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent *>(event))) {
        accept();
        return true;
    }
    if (object == DBGridOpenPost->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const QModelIndex i = DBGridOpenPost->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        // A double-click outside any cell is passed on to the base class. On the document column
        // it opens the document through PopupMenuDocument, which works on QueryOpenPost's current
        // row; elsewhere it accepts.
        if (i.isValid()) {
            if (QueryOpenPost.kolom(i.column()).naam == u"Documentnummer")
                UitvoerenMetAfhandeling(this, [this] { PopupMenuDocument->DocumentInzien(); });
            else
                accept();
            return true;
        }
    }
    return TFrmBekijken::eventFilter(object, event);
}

// Each of the two subclasses fixes the relation kind, so callers construct them without one.
TFrmBekOpenPostDeb::TFrmBekOpenPostDeb(QWidget *parent) : TFrmBekOpenPost(Relatiesoort::Debiteur, parent) {}

TFrmBekOpenPostCre::TFrmBekOpenPostCre(QWidget *parent) : TFrmBekOpenPost(Relatiesoort::Crediteur, parent) {}
