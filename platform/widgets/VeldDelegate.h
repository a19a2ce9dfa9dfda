#pragma once
// The delegate of edits bound to the fields of a record (QDataWidgetMapper). An item
// view's editor that loses the focus because its window does - a message box opens,
// the user switches to another program - is committed and closed, and the focus is
// handed to the editor's parent for when the window comes back. For a bound edit that
// parent is a frame of the form, so the next key would go to the frame's first field.
// Here the window losing the focus changes nothing: the edit keeps what was typed and
// the cursor where it stood, the record gets it at the post or when the user leaves
// the edit, and the window gives the focus back to the edit when it is active again.
// Nor does the record showing again what the edit holds (after a post that was
// refused) put the cursor at the end.

#include <QStyledItemDelegate>

class QDataWidgetMapper;

class VeldDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    // What the record refuses is told (MeldUitzondering), never thrown through the mapper.
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    // Writes what the mapper's edits hold into the record; false when the record refused
    // a value (told): what was typed stays, and nothing may be stored as if it had gone in.
    bool vastleggen(QDataWidgetMapper &mapper);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    mutable bool m_geweigerd = false;
};
