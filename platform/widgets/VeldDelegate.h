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
//
// What is typed is judged by the field's own check, whichever way the user leaves it:
// a date edit's text must be empty or a date, a number's text must convert to what the
// field holds and lie in its range (a whole number of a small column: 300 in a field of
// 0..255 is refused, never stored as another value or as nothing). Tab, Backtab and
// Return on a refused text, a click elsewhere, and the store (vastleggen) tell it with
// the field's message - the date edit's own ("De ingevoerde datum bij Boekingsdatum is
// niet correct: gebruik dd-mm-jjjj"), for a number the program's "De ingevoerde waarde
// is niet correct: verander de waarde of druk op ESC" - once per leave; the text stays,
// selected, with the focus, and nothing is written.
//
// Escape drops the field's typing: the edit shows what the record holds, judged by
// nothing. An edit that holds nothing typed leaves Escape to the form, which drops the
// record's typing (TDBNavigator) or, with nothing typed, lets a dialog close.

#include <QPointer>
#include <QStyledItemDelegate>

class QDataWidgetMapper;

class VeldDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    // What the record refuses is told (MeldUitzondering), never thrown through the mapper;
    // a text the field's check refuses is not written.
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    // Judges every edit of the mapper by its field's check, then writes what they hold
    // into the record. False when an edit's text was refused (the first one told, kept
    // and focused) or the record refused a value (told): what was typed stays, and
    // nothing may be stored as if it had gone in.
    bool vastleggen(QDataWidgetMapper &mapper);

    // Whether the field's check takes what the bound edit holds.
    bool neemtAan(const QWidget *editor) const;
    // Tells the refusal of the edit's text with its field's message; the edit gets the
    // focus with its text selected, shown first where it stands on a page not in front.
    void weigeringMelden(QWidget *editor);
    // Selects all of a bound edit's text, so what the user types next replaces it.
    static void tekstSelecteren(QWidget *editor);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    QModelIndex indexVan(const QWidget *editor) const;
    // Escape: the edit shows what the record holds again; false when it held that already.
    bool terugzetten(QWidget *editor);
    // A leave (a click elsewhere) waits to be told once the focus has moved.
    void naVerlaten(QWidget *editor);

    mutable bool m_geweigerd = false;
    QPointer<QWidget> m_verlatenMelden;
};
