#include "platform/widgets/DBRaster.h"

#include "platform/db/Dataset.h"
#include "platform/db/ModelRollen.h"
#include "platform/db/Schema.h"
#include "platform/db/Tabel.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/QelNumDBEdit.h"
#include "platform/widgets/Toetsen.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <optional>
#include <utility>

namespace {

std::optional<Kolomsoort> soortVan(const QModelIndex &index)
{
    bool ok = false;
    const int soort = index.data(ModelRol::Kolomsoort).toInt(&ok);
    if (!ok || soort < int(Kolomsoort::Tekst) || soort > int(Kolomsoort::JaNee))
        return std::nullopt;
    return Kolomsoort(soort);
}

bool isGetal(Kolomsoort soort)
{
    switch (soort) {
    case Kolomsoort::Byte:
    case Kolomsoort::Short:
    case Kolomsoort::Long:
    case Kolomsoort::Geheel:
    case Kolomsoort::Bedrag:
    case Kolomsoort::Reeel:
        return true;
    default:
        return false;
    }
}

bool isJa(const QModelIndex &index)
{
    const QVariant opgeslagen = index.data(ModelRol::Opslag);
    if (opgeslagen.isValid() && !opgeslagen.isNull())
        return opgeslagen.toLongLong() != 0;
    return index.data(Qt::EditRole).toString().compare(QStringLiteral("Ja"), Qt::CaseInsensitive) == 0;
}

// Set on a cell's editor once the user typed into it.
const char *const GetyptEigenschap = "norvekGetypt";

bool isEnter(const QKeyEvent *event)
{
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

DBRasterDelegate::DBRasterDelegate(DBRaster *raster) : QStyledItemDelegate(raster), m_raster(raster)
{
}

bool DBRasterDelegate::isGetypt(const QWidget *editor)
{
    return editor->property(GetyptEigenschap).toBool();
}

QWidget *DBRasterDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    QWidget *editor = maakEditor(parent, option, index);
    m_raster->m_editor = editor;
    const auto gewijzigd = [raster = m_raster, editor, cel = QPersistentModelIndex(index)] {
        editor->setProperty(GetyptEigenschap, true);
        if (cel.isValid())
            emit raster->celGewijzigd(cel);
    };
    if (auto *edit = qobject_cast<QLineEdit *>(editor))
        connect(edit, &QLineEdit::textEdited, m_raster, gewijzigd);
    else if (auto *vak = qobject_cast<QCheckBox *>(editor))
        connect(vak, &QCheckBox::clicked, m_raster, gewijzigd);
    return editor;
}

QWidget *DBRasterDelegate::maakEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const std::optional<Kolomsoort> soort = soortVan(index);
    if (!soort)
        return QStyledItemDelegate::createEditor(parent, option, index);
    switch (*soort) {
    case Kolomsoort::Bedrag:
    case Kolomsoort::Reeel: {
        auto *edit = new TQelNumDBEdit(parent);
        edit->setFrame(false);
        return edit;
    }
    case Kolomsoort::Byte:
    case Kolomsoort::Short:
    case Kolomsoort::Long:
    case Kolomsoort::Geheel: {
        auto *edit = new TQelNumDBEdit(parent);
        edit->setAlleenGeheel(true);
        edit->setFrame(false);
        return edit;
    }
    case Kolomsoort::Datum: {
        auto *edit = new DatumEdit(parent);
        edit->setFrame(false);
        // A wrong date is told with the column's caption as the date field's name.
        if (const QVariant titel = index.model()->headerData(index.column(), Qt::Horizontal); titel.typeId() == QMetaType::QString)
            edit->setAccessibleName(titel.toString());
        return edit;
    }
    case Kolomsoort::JaNee: {
        auto *vak = new QCheckBox(parent);
        vak->setAutoFillBackground(true);
        return vak;
    }
    case Kolomsoort::Tekst:
    case Kolomsoort::Memo:
    case Kolomsoort::DatumTijd:
        break;
    }
    auto *edit = new QLineEdit(parent);
    edit->setFrame(false);
    const int lengte = index.data(ModelRol::Lengte).toInt();
    if (*soort == Kolomsoort::Tekst && lengte > 0)
        edit->setMaxLength(lengte);
    return edit;
}

void DBRasterDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *vak = qobject_cast<QCheckBox *>(editor)) {
        vak->setChecked(isJa(index));
    } else if (auto *datum = qobject_cast<DatumEdit *>(editor)) {
        datum->setDatumTekst(index.data(Qt::EditRole).toString());
    } else if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        edit->setText(index.data(Qt::EditRole).toString());
    } else {
        QStyledItemDelegate::setEditorData(editor, index);
    }
}

void DBRasterDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // Called inside the view's commitData: nothing may unwind through it. A post the
    // model makes meanwhile asks for what is typed: this very commit, not a second one.
    const QScopedValueRollback<bool> bezig(m_raster->m_ophalen, true);
    bool genomen = true;
    bool fouteDatum = false;
    const bool zonderFout = UitvoerenMetAfhandeling(editor, [&] {
        if (auto *vak = qobject_cast<QCheckBox *>(editor)) {
            genomen = model->setData(index, vak->isChecked() ? QStringLiteral("Ja") : QStringLiteral("Nee"), Qt::EditRole);
        } else if (auto *datum = qobject_cast<DatumEdit *>(editor)) {
            fouteDatum = !datum->controleer();
            if (!fouteDatum)
                genomen = model->setData(index, datum->tekstVoorOpslag(), Qt::EditRole);
        } else if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
            genomen = model->setData(index, edit->text(), Qt::EditRole);
        } else {
            QStyledItemDelegate::setModelData(editor, model, index);
        }
    });
    // A wrong date keeps its text, as what a raised refusal carried stays.
    m_weigering = !zonderFout || fouteDatum ? Weigering::Fout : !genomen ? Weigering::Nee : Weigering::Geen;
}

bool DBRasterDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    // A click on a yes/no cell's box sets the model from inside the view's event handling.
    bool afgehandeld = false;
    if (!UitvoerenMetAfhandeling(m_raster, [&] { afgehandeld = QStyledItemDelegate::editorEvent(event, model, option, index); }))
        return true;
    return afgehandeld;
}

bool DBRasterDelegate::vastleggen(QWidget *editor)
{
    m_weigering = Weigering::Geen;
    emit commitData(editor);
    switch (std::exchange(m_weigering, Weigering::Geen)) {
    case Weigering::Geen:
        return true;
    case Weigering::Fout:
        // What was typed stays, to store again; typing replaces it.
        if (auto *edit = qobject_cast<QLineEdit *>(editor))
            edit->selectAll();
        editor->setFocus();
        return false;
    case Weigering::Nee:
        // The cell shows what the record holds now; the next key starts a new edit of it.
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        m_raster->setFocus();
        return false;
    }
    return false;
}

void DBRasterDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const std::optional<Kolomsoort> soort = soortVan(index);
    if (soort && isGetal(*soort) && !index.data(Qt::TextAlignmentRole).isValid())
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    // No cell shows as chosen until the user chooses one.
    if (m_raster->wachtOpKeuze())
        option->state &= ~QStyle::State_HasFocus;
}

bool DBRasterDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(object);
    if (!editor)
        return QStyledItemDelegate::eventFilter(object, event);
    auto *datum = qobject_cast<DatumEdit *>(editor);
    const bool fouteDatum = datum && !datum->isGeldig();

    if (event->type() == QEvent::KeyPress) {
        auto *toets = static_cast<QKeyEvent *>(event);
        // A cell that holds nothing typed leaves Escape to the row: the cell closes and the
        // grid takes the key as its own (the row's typing dropped, or with none the window's).
        if (IsEscape(toets) && !isGetypt(editor)) {
            m_raster->editorLaten();
            QKeyEvent rij(QEvent::KeyPress, toets->key(), toets->modifiers());
            QCoreApplication::sendEvent(m_raster, &rij);
            return true;
        }
        if (isEnter(toets)) {
            if (fouteDatum) {
                datum->controleer();
                return true;
            }
            // Refused: what was typed stays in the editor, to store again.
            if (!vastleggen(editor))
                return true;
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            if (m_raster->enterNaarVolgendeKolom())
                m_raster->naarVolgendeKolom();
            return true;
        }
        if (toets->key() == Qt::Key_Tab || toets->key() == Qt::Key_Backtab) {
            if (fouteDatum) {
                datum->controleer();
                return true;
            }
            if (!vastleggen(editor))
                return true;
            emit closeEditor(editor, toets->key() == Qt::Key_Tab ? QAbstractItemDelegate::EditNextItem
                                                                 : QAbstractItemDelegate::EditPreviousItem);
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Keep the editor and its text; the date edit reports once the focus has moved.
        if (fouteDatum)
            return false;
        const Qt::FocusReason reden = static_cast<QFocusEvent *>(event)->reason();
        // Left by a page change - the new page takes the focus, or the grid is hidden with
        // its page - the editor keeps its text: the page's store before the change takes
        // it, or tells its refusal once with the text still in the cell. Committed and
        // closed here, a refused text would be told and lost, and the change would go on.
        QWidget *naar = QApplication::focusWidget();
        if (!editor->isVisible()
            || (reden == Qt::OtherFocusReason && naar && naar != m_raster && !m_raster->isAncestorOf(naar)))
            return false;
        // A box over the window - above all the one that tells a refused commit - takes
        // the focus for as long as it shows. Committed and closed then, the editor would
        // leave the window without a focus widget, and the window hands the focus to its
        // first widget (the tab bar) when it comes back.
        if (reden == Qt::ActiveWindowFocusReason)
            return false;
        // A click in the grid gives the grid the focus before the click itself arrives:
        // the click commits (DBRaster::mousePressEvent), so a refusal keeps the cell. A
        // click that commits nothing (the header, a scroll bar) hands the editor its
        // focus back.
        if (reden == Qt::MouseFocusReason && QApplication::focusWidget() == m_raster) {
            QMetaObject::invokeMethod(
                m_raster,
                [raster = m_raster, open = QPointer<QWidget>(editor)] {
                    if (open && open->isVisible() && raster->hasFocus())
                        open->setFocus(Qt::OtherFocusReason);
                },
                Qt::QueuedConnection);
            return false;
        }
        // Focus moving inside the editor (a completer's popup) is no leave.
        if (naar && editor->isAncestorOf(naar))
            return false;
        // The focus went elsewhere: a button, another page (its grid hidden). Committed
        // and closed at once, a refused cell would lose what was typed, and the command
        // the click runs would find the row without it. The command asks for the cell
        // itself and tells a refusal once; what asks for nothing has it committed once
        // the focus change is done, a refusal told there and the typing kept.
        QMetaObject::invokeMethod(
            m_raster,
            [this, open = QPointer<QWidget>(editor)] {
                // Not while the command that took the focus commits it (its refusal's box
                // runs this loop), nor under another box.
                const QWidget *modaal = QApplication::activeModalWidget();
                if (!open || open != m_raster->m_editor || m_raster->state() != QAbstractItemView::EditingState
                    || open->hasFocus() || m_raster->m_ophalen || (modaal && modaal != m_raster->window()))
                    return;
                if (vastleggen(open))
                    emit closeEditor(open, QAbstractItemDelegate::NoHint);
            },
            Qt::QueuedConnection);
        return false;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

DBRaster::DBRaster(QWidget *parent) : QTableView(parent)
{
    setItemDelegate(new DBRasterDelegate(this));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
}

void DBRaster::setModel(QAbstractItemModel *model)
{
    for (const QMetaObject::Connection &c : std::as_const(m_modelVerbindingen))
        disconnect(c);
    m_modelVerbindingen.clear();
    m_wachtOpKeuze = false;
    QTableView::setModel(model);
    if (model) {
        // The report of another workstation's delete comes right after the row left, with
        // nothing in between; after the user's own delete the table goes on with other
        // work (the renumbering), which ends the wait for that report.
        const auto anderWerk = [this] { m_huidigeRijWeg = false; };
        m_modelVerbindingen << connect(model, &QAbstractItemModel::dataChanged, this, anderWerk)
                            << connect(model, &QAbstractItemModel::modelAboutToBeReset, this, anderWerk)
                            << connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, anderWerk)
                            << connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, anderWerk);
    }
    if (auto *tabel = qobject_cast<Tabel *>(model)) {
        m_modelVerbindingen << connect(tabel, &Tabel::velddataOphalen, this, [this] { getyptOphalen(); })
                            << connect(tabel, &Tabel::andereWerkplekGezien, this, [this] { andereWerkplekGezien(); })
                            << connect(tabel, &Tabel::invoerLaten, this, [this] {
                                   // Not a cell in the middle of its own commit: that one was handed over.
                                   if (!m_ophalen)
                                       editorLaten();
                               });
    }
}

void DBRaster::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    const QModelIndex huidig = currentIndex();
    const bool weg = huidig.isValid() && huidig.row() >= start && huidig.row() <= end;
    QTableView::rowsAboutToBeRemoved(parent, start, end);
    if (!weg)
        return;
    // A delete by another workstation is reported right after, in the same call; the
    // user's own delete is not.
    m_huidigeRijWeg = true;
    QMetaObject::invokeMethod(this, [this] { m_huidigeRijWeg = false; }, Qt::QueuedConnection);
}

void DBRaster::andereWerkplekGezien()
{
    if (!std::exchange(m_huidigeRijWeg, false))
        return;
    // The removed row's editor is gone with it; the view still counts it as editing.
    if (state() == QAbstractItemView::EditingState && !(m_editor && m_editor->isVisible()))
        setState(QAbstractItemView::NoState);
    m_wachtOpKeuze = true;
    selectionModel()->clearSelection();
    viewport()->update();
}

void DBRaster::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // A cell made current (by the user, or by the screen's own work) is chosen.
    if (!m_huidigeRijWeg)
        m_wachtOpKeuze = false;
    QTableView::currentChanged(current, previous);
}

bool DBRaster::event(QEvent *event)
{
    if (m_wachtOpKeuze && event->type() == QEvent::KeyPress) {
        const auto *toets = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers mods = toets->modifiers() & ~Qt::KeypadModifier;
        const bool kiestRij = (mods == Qt::NoModifier
                               && (toets->key() == Qt::Key_Up || toets->key() == Qt::Key_Down
                                   || toets->key() == Qt::Key_PageUp || toets->key() == Qt::Key_PageDown))
            || (mods == Qt::ControlModifier && (toets->key() == Qt::Key_Home || toets->key() == Qt::Key_End));
        if (!kiestRij) {
            // Typed for the deleted record: it reaches no other.
            event->accept();
            return true;
        }
        m_wachtOpKeuze = false;
    }
    return QTableView::event(event);
}

void DBRaster::getyptOphalen()
{
    // Not while the cell is being committed already; and only a cell of the cursor's own
    // row: a commit on another row would move the cursor from inside its own post.
    auto *tabel = qobject_cast<Tabel *>(model());
    if (m_ophalen || !tabel || !isBezigMetBewerken() || currentIndex().row() != tabel->rij())
        return;
    const QScopedValueRollback<bool> bezig(m_ophalen, true);
    if (!editorAfsluiten())
        tabel->invoerGeweigerd();
}

bool DBRaster::naarVolgendeKolom()
{
    QAbstractItemModel *m = model();
    if (!m)
        return false;
    const QHeaderView *kop = horizontalHeader();
    const int rijen = m->rowCount(rootIndex());
    const int kolommen = m->columnCount(rootIndex());
    const QModelIndex huidig = currentIndex();
    int rij = huidig.isValid() ? huidig.row() : 0;
    int positie = huidig.isValid() ? kop->visualIndex(huidig.column()) : -1;
    while (rij < rijen) {
        if (!isRowHidden(rij)) {
            for (int p = positie + 1; p < kolommen; ++p) {
                const int kolom = kop->logicalIndex(p);
                if (kolom >= 0 && !isColumnHidden(kolom)) {
                    setCurrentIndex(m->index(rij, kolom, rootIndex()));
                    return true;
                }
            }
        }
        ++rij;
        positie = -1;
    }
    emit naLaatsteCel();
    return false;
}

bool DBRaster::editorAfsluiten()
{
    QWidget *editor = m_editor;
    if (!editor || state() != QAbstractItemView::EditingState)
        return true;
    if (auto *datum = qobject_cast<DatumEdit *>(editor); datum && !datum->isGeldig()) {
        datum->controleer();
        return false;
    }
    if (auto *delegate = qobject_cast<DBRasterDelegate *>(itemDelegateForIndex(currentIndex()))) {
        if (!delegate->vastleggen(editor))
            return false;
    } else {
        commitData(editor);
    }
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    m_editor = nullptr;
    setFocus();
    return true;
}

void DBRaster::editorLaten()
{
    QWidget *editor = m_editor;
    if (!editor || state() != QAbstractItemView::EditingState)
        return;
    closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    m_editor = nullptr;
}

bool DBRaster::voorVerplaatsen(const QModelIndex &doel)
{
    if (!isBezigMetBewerken() || !doel.isValid() || doel == currentIndex())
        return true;
    return editorAfsluiten();
}

void DBRaster::keyPressEvent(QKeyEvent *event)
{
    // Keys the editor leaves to the grid move the cell: the edit is committed first.
    if (isBezigMetBewerken()) {
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            if (!editorAfsluiten()) {
                event->accept();
                return;
            }
            break;
        default:
            break;
        }
    }
    // Escape in a cell drops the cell's typing (the delegate); pressed again, with no cell
    // open, it drops the row's: a new row goes, a changed one shows as stored. With
    // nothing typed it goes on to the window (a dialog closes).
    if (IsEscape(event) && state() != QAbstractItemView::EditingState) {
        if (auto *tabel = qobject_cast<Tabel *>(model()); tabel && tabel->isBewerkend()) {
            UitvoerenMetAfhandeling(this, [tabel] { tabel->cancel(); });
            event->accept();
            return;
        }
    }
    if (m_enterNaarVolgendeKolom && isEnter(event) && state() != QAbstractItemView::EditingState) {
        naarVolgendeKolom();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

bool DBRaster::houdtFouteDatumVast()
{
    if (state() != QAbstractItemView::EditingState)
        return false;
    const QList<DatumEdit *> editors = viewport()->findChildren<DatumEdit *>(Qt::FindDirectChildrenOnly);
    for (const DatumEdit *editor : editors) {
        if (editor->isVisible() && !editor->isGeldig())
            return true;
    }
    return false;
}

void DBRaster::mousePressEvent(QMouseEvent *event)
{
    if (m_wachtOpKeuze && indexAt(event->position().toPoint()).isValid())
        m_wachtOpKeuze = false;
    // Another cell may not become current while a date cell holds a wrong date:
    // that would close its editor and lose the text.
    if (houdtFouteDatumVast() || !voorVerplaatsen(indexAt(event->position().toPoint()))) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void DBRaster::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (houdtFouteDatumVast()) {
        event->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void DBRaster::toonVelden(const QStringList &velden)
{
    const auto *dataset = qobject_cast<const Dataset *>(model());
    if (!dataset)
        return;
    for (int c = 0; c < dataset->veldAantal(); ++c)
        setColumnHidden(c, !velden.contains(dataset->kolom(c).naam, Qt::CaseInsensitive));
    QHeaderView *kop = horizontalHeader();
    for (int i = 0; i < velden.size(); ++i) {
        const int c = dataset->veldIndex(velden[i]);
        if (c >= 0)
            kop->moveSection(kop->visualIndex(c), i);
    }
}
