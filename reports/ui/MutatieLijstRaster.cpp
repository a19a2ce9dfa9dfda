/*
 * Shows an account's mutation list read-only. MutatieLijstTabel holds the rows, and the Weergave
 * proxy changes only how cells display. The constructor hides every field, then shows and orders
 * those in kolommen. A DocumentMenu works on the document column through the context menu and
 * double click. currentChanged keeps Lijst's current row in step with the view, so the menu and
 * KoppelDocument act on the selected row.
 */
#include "reports/ui/MutatieLijstRaster.h"

#include "common/StandFnk.h"
#include "masterdata/ui/DocumentMenu.h"
#include "platform/db/ModelRollen.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QMenu>
#include <QMouseEvent>

namespace {

// Shows zero amounts as empty cells and the posted flag as J or N.
class Weergave : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Each cell's field name comes from ModelRol::Veldnaam. For Verwerkt the check box is dropped
    // and the stored value shows as J or N. A stored 0 in Debet or Credit shows as an empty cell.
    // Every other role and field passes through unchanged.
    QVariant data(const QModelIndex &index, int role) const override
    {
        const QString veld = QIdentityProxyModel::data(index, ModelRol::Veldnaam).toString();
        if (veld == u"Verwerkt") {
            if (role == Qt::CheckStateRole)
                return {};
            if (role == Qt::DisplayRole)
                return QIdentityProxyModel::data(index, ModelRol::Opslag).toLongLong() != 0 ? QStringLiteral("J")
                                                                                             : QStringLiteral("N");
        }
        if (role == Qt::DisplayRole && (veld == u"Debet" || veld == u"Credit")
            && QIdentityProxyModel::data(index, ModelRol::Opslag).toLongLong() == 0)
            return QString();
        return QIdentityProxyModel::data(index, role);
    }
    // The editable flag is removed whatever the source model allows.
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return QIdentityProxyModel::flags(index) & ~Qt::ItemIsEditable;
    }
};

// A field of MutatieLijstTabel, its header title and its width in pixels.
struct Kolom {
    const char *veld;
    const char *titel;
    int breedte;
};

// The order of this array is the left-to-right order of the visible columns.
const Kolom kolommen[] = {
    {"Referentiedatum", "Datum", 85},          {"Dagboek", "Dagboek", 70},        {"GrootboekTegen", "Tegenrek.", 75},
    {"Kostenplaats", "Kostenplaats", 95},      {"Periode", "Periode", 60},        {"Omschrijving", "Omschrijving", 200},
    {"Referentienummer", "Referentienr", 95},  {"Documentnummer", "Document", 80}, {"Debet", "Debet", 90},
    {"Credit", "Credit", 90},                  {"Verwerkt", "V", 24},
};

} // namespace

MutatieLijstRaster::MutatieLijstRaster(QWidget *parent) : DBRaster(parent)
{
    setObjectName(QStringLiteral("DBGridGrbMut"));
    Lijst = new MutatieLijstTabel(this);
    Lijst->setObjectName(QStringLiteral("JvMemoryDataGrbM"));
    Lijst->open();
    m_weergave = new Weergave(this);
    m_weergave->setSourceModel(Lijst);
    setModel(m_weergave);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // The titles are set on the source table; the identity proxy passes them through.
    for (const Kolom &k : kolommen)
        Lijst->setKolomTitel(QString::fromLatin1(k.veld), QString::fromUtf8(k.titel));
    // The shown columns in their order; the others stay hidden.
    QHeaderView *kop = horizontalHeader();
    // Every field is hidden first, so fields not in kolommen stay out of view.
    for (int c = 0; c < Lijst->veldAantal(); ++c)
        setColumnHidden(c, true);
    int plaats = 0;
    for (const Kolom &k : kolommen) {
        const int c = Lijst->veldIndex(QString::fromLatin1(k.veld));
        setColumnHidden(c, false);
        setColumnWidth(c, k.breedte);
        // Each move shifts other sections' visual positions, so the current visualIndex is looked
        // up each time. Placing each entry at plaats yields the array order.
        kop->moveSection(kop->visualIndex(c), plaats++);
    }

    Menu = new DocumentMenu(
        Lijst, [this](qint64 nummer) { return KoppelDocument(nummer); }, this);
    // Linking is offered only for a posted row with a positive account and mutation number. Other
    // rows get only "Document inzien".
    Menu->RijKanKoppelen = [this] {
        const MutatieLijstRegel *r = Lijst->huidige();
        return r && r->Verwerkt && r->Grootboekrekening > 0 && r->Mutatie > 0;
    };
    Menu->KnoppenInstellen();
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu opens only on the document column, after moving Lijst to the clicked row, so it
    // acts on that row.
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        const QModelIndex i = indexAt(p);
        if (!i.isValid() || i.column() != documentKolom())
            return;
        Lijst->gaNaar(i.row());
        Menu->menu()->exec(viewport()->mapToGlobal(p));
    });
    // Lijst moves only when the row really changed. The menu buttons are refreshed on each
    // current-index change.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &huidig) {
        if (huidig.isValid() && huidig.row() != Lijst->rij())
            Lijst->gaNaar(huidig.row());
        Menu->KnoppenInstellen();
    });
}

int MutatieLijstRaster::documentKolom() const
{
    // The identity proxy keeps the model's columns, so the field index is also the view column.
    return Lijst->veldIndex(QStringLiteral("Documentnummer"));
}

void MutatieLijstRaster::vul(MutatieLijst lijst)
{
    Lijst->vul(std::move(lijst));
    // Selecting the first row's date cell fires currentChanged, which moves Lijst to row 0. The
    // buttons are refreshed even when the list is empty.
    if (Lijst->aantal() > 0)
        setCurrentIndex(m_weergave->index(0, Lijst->veldIndex(QStringLiteral("Referentiedatum"))));
    Menu->KnoppenInstellen();
}

bool MutatieLijstRaster::KoppelDocument(qint64 documentnummer)
{
    // Without a current row or a positive mutation number nothing is stored.
    const MutatieLijstRegel *r = Lijst->huidige();
    if (!r || r->Mutatie <= 0)
        return false;
    // When the mutation is gone, a message is logged and the list row keeps its old document.
    if (!MutatieDocumentKoppelen(r->Mutatie, documentnummer)) {
        MeldingEnLogboek(QStringLiteral("Grootboekmutatie niet meer aanwezig; koppeling met document %1 niet opgeslagen")
                             .arg(documentnummer));
        return false;
    }
    // The list row is updated only after the link was stored.
    Lijst->zetDocument(documentnummer);
    return true;
}

void MutatieLijstRaster::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click on the document column moves to that row and opens the document only if it
    // has a number above 0. The event is accepted either way, so the grid's own double-click
    // handling does not run there.
    const QModelIndex i = indexAt(event->position().toPoint());
    if (i.isValid() && i.column() == documentKolom()) {
        Lijst->gaNaar(i.row());
        if (Menu->HuidigDocument() > 0)
            UitvoerenMetAfhandeling(this, [this] { Menu->DocumentInzien(); });
        event->accept();
        return;
    }
    DBRaster::mouseDoubleClickEvent(event);
}
