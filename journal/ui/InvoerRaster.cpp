/*
 * Hangs journal entry's hooks on the grid. A delegate sets up editors, colours cells, skips
 * commits of untouched editors and turns Tab into a hooked move. A selection model sends every
 * current-cell change through celVerlaten, then celBinnengaan. The grid's own overrides ask before
 * a click or a context menu moves the cell. The counter m_stil on the grid and the flag m_bezig on
 * the selection model keep moves that Qt or the entry make themselves from being reported again.
 */
#include "journal/ui/InvoerRaster.h"

#include "platform/db/Tabel.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>

namespace {
// Dynamic property under which the delegate keeps an editor's starting text, for setModelData to
// compare against.
constexpr const char *BeginEigenschap = "norvekBegintekst";
} // namespace

class InvoerRasterDelegate : public DBRasterDelegate {
public:
    explicit InvoerRasterDelegate(InvoerRaster *raster) : DBRasterDelegate(raster), m_raster(raster) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = DBRasterDelegate::createEditor(parent, option, index);
        // Before inrichten set a besturing, editors stay as DBRaster makes them.
        if (editor && m_raster->besturing())
            m_raster->besturing()->editorInrichten(editor, index);
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        DBRasterDelegate::setEditorData(editor, index);
        // Records what the cell showed when the editor opened.
        if (auto *edit = qobject_cast<QLineEdit *>(editor))
            edit->setProperty(BeginEigenschap, edit->text());
    }

    // An editor the user typed nothing into holds what the cell showed: committed, it
    // would make the new line - a copy of the last one - look typed and get it stored.
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // The commit is skipped only when nothing was typed and the text still equals the start
        // text. Example: a cell showing "100" that is opened and left without a keystroke stores
        // nothing.
        if (auto *edit = qobject_cast<QLineEdit *>(editor);
            edit && !isGetypt(edit) && edit->text() == edit->property(BeginEigenschap).toString())
            return;
        DBRasterDelegate::setModelData(editor, model, index);
    }

    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        DBRasterDelegate::initStyleOption(option, index);
        if (m_raster->besturing())
            m_raster->besturing()->celOpmaak(index, option);
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *editor = qobject_cast<QWidget *>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            auto *toets = static_cast<QKeyEvent *>(event);
            // The entry sees the key first, with inEditor true; a key it handles never reaches the
            // editor.
            if (m_raster->besturing() && m_raster->besturing()->toets(toets, true))
                return true;
            // Tab moves on like Enter, so the entry's hooks decide where the cursor goes.
            const auto *datum = qobject_cast<DatumEdit *>(editor);
            const bool fouteDatum = datum && !datum->isGeldig();
            // Only Tab or Shift+Tab with no other modifier counts. A date editor holding an
            // invalid date passes the Tab to the base filter, so it keeps its editor.
            if ((toets->key() == Qt::Key_Tab || toets->key() == Qt::Key_Backtab) && !fouteDatum
                && (toets->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier) {
                // A commit that was refused eats the key and keeps the cursor in the cell.
                if (!m_raster->editorAfsluiten())
                    return true;
                // Key_Backtab and Key_Tab with Shift both go back one column.
                if (toets->key() == Qt::Key_Tab && !(toets->modifiers() & Qt::ShiftModifier))
                    m_raster->naarVolgendeKolom();
                else
                    m_raster->naarVorigeKolom();
                return true;
            }
        }
        return DBRasterDelegate::eventFilter(object, event);
    }

private:
    InvoerRaster *m_raster;
};

JournaalSelectieModel::JournaalSelectieModel(QAbstractItemModel *model, InvoerRaster *raster)
    : QItemSelectionModel(model, raster), m_raster(raster)
{
}

void JournaalSelectieModel::setCurrentIndex(const QModelIndex &index, QItemSelectionModel::SelectionFlags command)
{
    const QModelIndex van = currentIndex();
    InvoerRasterBesturing *b = m_raster->besturing();
    // Moves that Qt makes while the entry is busy (rows removed by a cancel, a
    // post) are the entry's own doing and are not asked about again.
    if (!b || m_bezig || m_raster->isStil() || !index.isValid() || !van.isValid() || index == van) {
        QItemSelectionModel::setCurrentIndex(index, command);
        return;
    }
    // Kept persistent so the target survives rows the leave hook removes, such as an untyped new
    // line. If the target is gone, the move is dropped.
    const QPersistentModelIndex doel(index);
    if (!verlaten(van, index) || !doel.isValid())
        return;
    {
        // The view calls back into setCurrentIndex while Qt changes the cell, and m_bezig lets
        // those calls pass unasked.
        const QScopedValueRollback<bool> bezig(m_bezig, true);
        QItemSelectionModel::setCurrentIndex(doel, command);
    }
    bool verder = false;
    {
        const QScopedValueRollback<bool> bezig(m_bezig, true);
        // An exception from the enter hook is told by UitvoerenMetAfhandeling, and verder stays
        // false.
        UitvoerenMetAfhandeling(m_raster, [&] { verder = b->celBinnengaan(van, doel); });
    }
    // Moves on only when the hook asked for it and did not itself put the cell elsewhere.
    if (verder && currentIndex() == doel)
        m_raster->naarVolgendeKolom();
}

bool JournaalSelectieModel::verlaten(const QModelIndex &van, const QModelIndex &naar)
{
    InvoerRasterBesturing *b = m_raster->besturing();
    // m_bezig holds for the whole leave, so moves caused by the commit or by the hook pass through
    // unasked.
    const QScopedValueRollback<bool> bezig(m_bezig, true);
    // The editor is committed first, so the hook judges the row with the typed text in it; a
    // refused commit keeps the cell.
    if (!m_raster->editorAfsluiten())
        return false;
    if (!b)
        return true;
    // Called from inside the view's key and mouse handling: what the entry throws (a
    // store refused after a wait) is told here and keeps the cell.
    bool verlaten = false;
    // The leave counts only when the call ran to its end and the hook returned true; a thrown
    // error keeps the cell, as a refusal does.
    return UitvoerenMetAfhandeling(m_raster, [&] { verlaten = b->celVerlaten(van, naar); }) && verlaten;
}

InvoerRaster::InvoerRaster(QWidget *parent) : DBRaster(parent)
{
    // The view does not delete a delegate it replaces, so the default one is deleted here.
    QAbstractItemDelegate *oud = itemDelegate();
    setItemDelegate(new InvoerRasterDelegate(this));
    delete oud;
    // A double click runs the column's action; typing or F2 opens the editor.
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
}

void InvoerRaster::inrichten(Tabel &regels, InvoerRasterBesturing *besturing, const QList<Kolom> &kolommen)
{
    // The overridden setModel runs first, so the selection model and the removal counters are in
    // place before the columns are laid out.
    setModel(&regels);
    setBesturing(besturing);
    QFont f = font();
    f.setPointSize(8);
    setFont(f);
    horizontalHeader()->setFont(f);
    // The row height is the 8-point font's height plus 6 pixels, and it is fixed.
    verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    QHeaderView *kop = horizontalHeader();
    // Every field is hidden first, so a field not in kolommen never shows.
    for (int c = 0; c < regels.veldAantal(); ++c)
        setColumnHidden(c, true);
    int positie = 0;
    for (const Kolom &k : kolommen) {
        const int c = regels.veldIndex(k.veld);
        regels.setKolomTitel(k.veld, k.titel);
        setColumnHidden(c, false);
        // Each listed column moves to the next visual slot, so the display follows kolommen and
        // not the field order. Example: kolommen {Omschrijving, Bedrag} on a table with Bedrag
        // first shows Omschrijving first.
        kop->moveSection(kop->visualIndex(c), positie++);
        setColumnWidth(c, k.breedte);
    }
}

void InvoerRaster::setModel(QAbstractItemModel *model)
{
    QItemSelectionModel *oud = selectionModel();
    // Handlers on a previous, different model are dropped, so its removals no longer change
    // m_stil.
    if (QAbstractItemModel *vorig = this->model(); vorig && vorig != model)
        disconnect(vorig, nullptr, this, nullptr);
    if (model) {
        // Connected before the view's own handlers, which move the current cell.
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { ++m_stil; });
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { --m_stil; });
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { ++m_stil; });
        connect(model, &QAbstractItemModel::modelReset, this, [this] { --m_stil; });
    }
    // DBRaster::setModel may create a new default selection model. It is replaced by
    // JournaalSelectieModel, which has the grid as parent, and is deleted later only if it differs
    // from the one in place before the call.
    DBRaster::setModel(model);
    QItemSelectionModel *standaard = selectionModel();
    if (model)
        setSelectionModel(new JournaalSelectieModel(model, this));
    if (standaard && standaard != oud)
        standaard->deleteLater();
}

void InvoerRaster::zetHuidigeCelStil(const QModelIndex &index)
{
    // While the counter is raised, the selection model hands the change to Qt without calling the
    // hooks.
    ++m_stil;
    setCurrentIndex(index);
    --m_stil;
}

bool InvoerRaster::gaNaarCel(const QModelIndex &index)
{
    // The selection model may refuse the move; comparing afterwards tells whether it happened.
    setCurrentIndex(index);
    return currentIndex() == index;
}

bool InvoerRaster::verlatenVoorOpdracht()
{
    auto *selectie = qobject_cast<JournaalSelectieModel *>(selectionModel());
    // Without a JournaalSelectieModel (no model set), only the open editor is committed.
    if (!selectie)
        return editorAfsluiten();
    // An invalid target tells celVerlaten that a command, not a move, leaves the row.
    return selectie->verlaten(currentIndex(), QModelIndex());
}

bool InvoerRaster::naarVorigeKolom()
{
    const QModelIndex huidig = currentIndex();
    if (!huidig.isValid() || !model())
        return false;
    const QHeaderView *kop = horizontalHeader();
    // Walks the visual positions to the left, skipping hidden columns. At the first shown column
    // it returns false and the cell stays.
    for (int p = kop->visualIndex(huidig.column()) - 1; p >= 0; --p) {
        const int kolom = kop->logicalIndex(p);
        if (kolom >= 0 && !isColumnHidden(kolom)) {
            setCurrentIndex(model()->index(huidig.row(), kolom));
            return true;
        }
    }
    return false;
}

void InvoerRaster::keyPressEvent(QKeyEvent *event)
{
    // The entry sees grid keys first, with inEditor false.
    if (m_besturing && m_besturing->toets(event, false)) {
        event->accept();
        return;
    }
    DBRaster::keyPressEvent(event);
}

void InvoerRaster::mousePressEvent(QMouseEvent *event)
{
    const QPersistentModelIndex doel = indexAt(event->position().toPoint());
    // Only a click on another cell, while a cell is current, goes through the hooks; other clicks
    // go straight to Qt.
    if (m_besturing && doel.isValid() && currentIndex().isValid() && doel != currentIndex()) {
        // Ask before Qt selects the clicked cell, so a refused move leaves nothing half-done.
        setCurrentIndex(doel);
        // The move may have dropped the line left (a new line nothing was typed into) and
        // scrolled the rows: the click chose the cell it was on, not what lies under it now.
        if (currentIndex() != doel || indexAt(event->position().toPoint()) != doel) {
            event->accept();
            return;
        }
    }
    DBRaster::mousePressEvent(event);
}

void InvoerRaster::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // Only a left double click on the cell already current runs the column's action; a column with
    // no action opens the editor instead.
    if (m_besturing && index.isValid() && index == currentIndex() && event->button() == Qt::LeftButton) {
        if (!m_besturing->dubbelklik(index))
            edit(index);
        event->accept();
        return;
    }
    DBRaster::mouseDoubleClickEvent(event);
}

void InvoerRaster::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_besturing)
        return DBRaster::contextMenuEvent(event);
    QModelIndex index = currentIndex();
    // A menu opened from the keyboard uses the current cell. A right click first moves to the
    // clicked cell the way a user's move does, and a refused move shows no menu.
    if (event->reason() == QContextMenuEvent::Mouse) {
        const QModelIndex geklikt = indexAt(viewport()->mapFromGlobal(event->globalPos()));
        if (geklikt.isValid() && geklikt != index && !gaNaarCel(geklikt)) {
            event->accept();
            return;
        }
        // Read again, because the enter hook may have moved on to the next column.
        index = currentIndex();
    }
    if (index.isValid())
        m_besturing->contextmenu(index, event->globalPos());
    event->accept();
}
