#include "platform/widgets/DBRaster.h"

#include "platform/db/Dataset.h"
#include "platform/db/ModelRollen.h"
#include "platform/db/Schema.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/QelNumDBEdit.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <optional>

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

bool isEnter(const QKeyEvent *event)
{
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

DBRasterDelegate::DBRasterDelegate(DBRaster *raster) : QStyledItemDelegate(raster), m_raster(raster)
{
}

QWidget *DBRasterDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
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
    // Called inside the view's commitData: nothing may unwind through it.
    m_geweigerd = !UitvoerenMetAfhandeling(editor, [&] {
        if (auto *vak = qobject_cast<QCheckBox *>(editor)) {
            model->setData(index, vak->isChecked() ? QStringLiteral("Ja") : QStringLiteral("Nee"), Qt::EditRole);
        } else if (auto *datum = qobject_cast<DatumEdit *>(editor)) {
            if (datum->controleer())
                model->setData(index, datum->text(), Qt::EditRole);
        } else if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
            model->setData(index, edit->text(), Qt::EditRole);
        } else {
            QStyledItemDelegate::setModelData(editor, model, index);
        }
    });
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
    m_geweigerd = false;
    emit commitData(editor);
    return !m_geweigerd;
}

void DBRasterDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const std::optional<Kolomsoort> soort = soortVan(index);
    if (soort && isGetal(*soort) && !index.data(Qt::TextAlignmentRole).isValid())
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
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
    } else if (event->type() == QEvent::FocusOut && fouteDatum) {
        // Keep the editor and its text; the date edit reports once the focus has moved.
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

void DBRaster::keyPressEvent(QKeyEvent *event)
{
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
    // Another cell may not become current while a date cell holds a wrong date:
    // that would close its editor and lose the text.
    if (houdtFouteDatumVast()) {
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
