#include "platform/widgets/VeldDelegate.h"

#include "platform/widgets/UitzonderingMelden.h"

#include <QDataWidgetMapper>
#include <QFocusEvent>
#include <QMetaProperty>

bool VeldDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(event)->reason() == Qt::ActiveWindowFocusReason)
        return false;
    return QStyledItemDelegate::eventFilter(object, event);
}

void VeldDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QMetaProperty eigenschap = editor->metaObject()->userProperty();
    if (eigenschap.isValid() && eigenschap.read(editor) == index.data(Qt::EditRole))
        return;
    QStyledItemDelegate::setEditorData(editor, index);
}

void VeldDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (!UitvoerenMetAfhandeling(editor, [&] { QStyledItemDelegate::setModelData(editor, model, index); }))
        m_geweigerd = true;
}

bool VeldDelegate::vastleggen(QDataWidgetMapper &mapper)
{
    m_geweigerd = false;
    mapper.submit();
    return !m_geweigerd;
}
