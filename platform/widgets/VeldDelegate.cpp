#include "platform/widgets/VeldDelegate.h"

#include "platform/db/Dataset.h"
#include "platform/db/Fouten.h"
#include "platform/db/ModelRollen.h"
#include "platform/db/Schema.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/Toetsen.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDataWidgetMapper>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <optional>
#include <utility>

namespace {

bool isVerlaten(Qt::FocusReason reden)
{
    return reden == Qt::TabFocusReason || reden == Qt::BacktabFocusReason || reden == Qt::MouseFocusReason
        || reden == Qt::ShortcutFocusReason;
}

// The text the edit would write: its user property, as the mapper reads it.
QString getoondeTekst(const QWidget *editor)
{
    const QMetaProperty eigenschap = editor->metaObject()->userProperty();
    if (!eigenschap.isValid())
        return {};
    const QVariant waarde = eigenschap.read(editor);
    switch (waarde.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QString::number(waarde.toLongLong());
    default:
        return waarde.toString();
    }
}

// The column a bound edit writes: a table cursor's own, with its range; of another model
// its kind. None for a field that is shown only.
std::optional<KolomDef> kolomVan(const QModelIndex &index)
{
    if (!index.isValid() || !(index.flags() & Qt::ItemIsEditable))
        return std::nullopt;
    if (const auto *dataset = qobject_cast<const Dataset *>(index.model()))
        return dataset->kolom(index.column());
    bool bekend = false;
    const int soort = index.data(ModelRol::Kolomsoort).toInt(&bekend);
    if (!bekend)
        return std::nullopt;
    KolomDef kolom;
    kolom.soort = Kolomsoort(soort);
    return kolom;
}

// Brings the page that holds the edit to the front: a tab of a page control, a page of
// a stack, the part of a scrolled page where it stands.
void toonOpPagina(QWidget *editor)
{
    for (QWidget *w = editor; w && !w->isWindow(); w = w->parentWidget()) {
        auto *stapel = qobject_cast<QStackedWidget *>(w->parentWidget());
        if (!stapel || stapel->currentWidget() == w)
            continue;
        if (auto *tabs = qobject_cast<QTabWidget *>(stapel->parentWidget()); tabs && tabs->indexOf(w) >= 0)
            tabs->setCurrentWidget(w);
        else
            stapel->setCurrentWidget(w);
    }
    for (QWidget *w = editor->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        if (auto *rol = qobject_cast<QScrollArea *>(w))
            rol->ensureWidgetVisible(editor);
    }
}

} // namespace

void VeldDelegate::tekstSelecteren(QWidget *editor)
{
    if (auto *regel = qobject_cast<QLineEdit *>(editor))
        regel->selectAll();
    else if (auto *getal = qobject_cast<QAbstractSpinBox *>(editor))
        getal->selectAll();
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(editor))
        memo->selectAll();
}

QModelIndex VeldDelegate::indexVan(const QWidget *editor) const
{
    const auto *mapper = qobject_cast<const QDataWidgetMapper *>(parent());
    if (!mapper || !mapper->model())
        return {};
    const int kolom = mapper->mappedSection(const_cast<QWidget *>(editor));
    if (kolom < 0)
        return {};
    return mapper->model()->index(mapper->currentIndex(), kolom, mapper->rootIndex());
}

bool VeldDelegate::neemtAan(const QWidget *editor) const
{
    if (const auto *datum = qobject_cast<const DatumEdit *>(editor))
        return datum->isGeldig();
    const auto *regel = qobject_cast<const QLineEdit *>(editor);
    const auto *getal = qobject_cast<const QAbstractSpinBox *>(editor);
    if ((!regel && !getal) || (regel && regel->isReadOnly()) || (getal && getal->isReadOnly()))
        return true; // a check box or a choice gives a value of the field's own
    if ((regel && !regel->hasAcceptableInput()) || (getal && !getal->hasAcceptableInput()))
        return false;
    const QModelIndex index = indexVan(editor);
    const std::optional<KolomDef> kolom = kolomVan(index);
    if (!kolom || kolom->isTekst() || kolom->soort == Kolomsoort::JaNee)
        return true;
    // What the record holds is never refused here: only what the user typed is judged.
    const QString tekst = getoondeTekst(editor);
    return tekst == index.data(Qt::EditRole).toString() || TekstNaarOpslag(*kolom, tekst).has_value();
}

void VeldDelegate::weigeringMelden(QWidget *editor)
{
    if (m_verlatenMelden == editor)
        m_verlatenMelden = nullptr;
    toonOpPagina(editor);
    if (auto *datum = qobject_cast<DatumEdit *>(editor)) {
        datum->controleer();
        return;
    }
    MeldUitzondering(editor, EDBEditError(QStringLiteral("'%1' is geen geldige waarde").arg(getoondeTekst(editor))));
    editor->setFocus(Qt::OtherFocusReason);
    tekstSelecteren(editor);
}

void VeldDelegate::naVerlaten(QWidget *editor)
{
    // Whoever took the user back to this edit in the meantime has told it.
    if (m_verlatenMelden != editor)
        return;
    m_verlatenMelden = nullptr;
    if (editor->hasFocus() || !editor->isVisible() || !editor->isEnabled() || neemtAan(editor))
        return;
    weigeringMelden(editor);
}

bool VeldDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(object);
    if (!editor)
        return QStyledItemDelegate::eventFilter(object, event);
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reden = static_cast<QFocusEvent *>(event)->reason();
        if (reden == Qt::ActiveWindowFocusReason)
            return false;
        // Told once the focus change is complete: a box in the middle of it would swallow
        // the click that moved the focus. A date edit tells its own leave.
        if (isVerlaten(reden) && !qobject_cast<DatumEdit *>(editor) && !neemtAan(editor)) {
            m_verlatenMelden = editor;
            QMetaObject::invokeMethod(
                this, [this, e = QPointer<QWidget>(editor)] { if (e) naVerlaten(e); }, Qt::QueuedConnection);
        }
    } else if (event->type() == QEvent::KeyPress && IsEscape(static_cast<QKeyEvent *>(event))) {
        // The field's typing goes: it shows what the record holds. Without any, Escape is the
        // form's (the record's typing dropped, a dialog closed).
        return terugzetten(editor);
    } else if (event->type() == QEvent::KeyPress && !qobject_cast<QPlainTextEdit *>(editor)
               && !qobject_cast<QTextEdit *>(editor)) {
        const int toets = static_cast<QKeyEvent *>(event)->key();
        const bool tab = toets == Qt::Key_Tab || toets == Qt::Key_Backtab;
        if (tab || toets == Qt::Key_Return || toets == Qt::Key_Enter) {
            if (!neemtAan(editor)) {
                weigeringMelden(editor);
                return true;
            }
            if (tab) {
                // A value the record refuses (told) keeps the field, to correct.
                m_geweigerd = false;
                emit commitData(editor);
                if (std::exchange(m_geweigerd, false)) {
                    tekstSelecteren(editor);
                    return true;
                }
                emit closeEditor(editor, toets == Qt::Key_Tab ? EditNextItem : EditPreviousItem);
                return true;
            }
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

bool VeldDelegate::terugzetten(QWidget *editor)
{
    const QModelIndex index = indexVan(editor);
    const QMetaProperty eigenschap = editor->metaObject()->userProperty();
    if (!index.isValid() || !eigenschap.isValid())
        return false;
    const QVariant voor = eigenschap.read(editor);
    const bool getypt = !neemtAan(editor);
    setEditorData(editor, index);
    if (!getypt && eigenschap.read(editor) == voor)
        return false;
    tekstSelecteren(editor);
    return true;
}

void VeldDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // A refused text gives way to what the record holds (Escape, the record shown anew).
    const QMetaProperty eigenschap = editor->metaObject()->userProperty();
    if (eigenschap.isValid() && eigenschap.read(editor) == index.data(Qt::EditRole) && neemtAan(editor))
        return;
    QStyledItemDelegate::setEditorData(editor, index);
}

void VeldDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // Told where the user leaves the field or stores: never written, not even as nothing.
    if (!neemtAan(editor)) {
        m_geweigerd = true;
        return;
    }
    if (!UitvoerenMetAfhandeling(editor, [&] { QStyledItemDelegate::setModelData(editor, model, index); }))
        m_geweigerd = true;
}

bool VeldDelegate::vastleggen(QDataWidgetMapper &mapper)
{
    // The field the user is in is told first, else the first refused in the record's order.
    QWidget *focus = QApplication::focusWidget();
    QWidget *geweigerd = nullptr;
    const int kolommen = mapper.model() ? mapper.model()->columnCount(mapper.rootIndex()) : 0;
    for (int kolom = 0; kolom < kolommen; ++kolom) {
        QWidget *editor = mapper.mappedWidgetAt(kolom);
        if (editor && !neemtAan(editor) && (!geweigerd || editor == focus))
            geweigerd = editor;
    }
    if (geweigerd) {
        weigeringMelden(geweigerd);
        return false;
    }
    m_geweigerd = false;
    mapper.submit();
    return !std::exchange(m_geweigerd, false);
}
