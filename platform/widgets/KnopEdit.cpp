/*
 * A line edit with a trailing three-dot action that emits knopGeklikt when clicked, or when a key
 * in m_toetsen is pressed while the button shows and the edit is enabled; such a key is claimed at
 * ShortcutOverride so a window shortcut on it never fires first.
 */
#include "platform/widgets/KnopEdit.h"

#include <QAction>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>

namespace {

// Three dots, drawn here so the button shows whatever icon theme is installed.
QIcon puntjesIcoon()
{
    // Three 2x2 black squares at x 3, 7 and 11, row 11, on a transparent 16x16 pixmap.
    QPixmap beeld(16, 16);
    beeld.fill(Qt::transparent);
    QPainter p(&beeld);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int x : {3, 7, 11})
        p.drawRect(x, 11, 2, 2);
    return QIcon(beeld);
}

} // namespace

KnopEdit::KnopEdit(QWidget *parent) : QLineEdit(parent)
{
    m_knop = addAction(puntjesIcoon(), QLineEdit::TrailingPosition);
    connect(m_knop, &QAction::triggered, this, &KnopEdit::knopGeklikt);
}

void KnopEdit::setKnopZichtbaar(bool zichtbaar)
{
    m_knop->setVisible(zichtbaar);
}

void KnopEdit::setKnopHint(const QString &hint)
{
    m_knop->setToolTip(hint);
}

bool KnopEdit::isKnopToets(const QKeyEvent *event) const
{
    if (!m_knop->isVisible() || !isEnabled())
        return false;
    // The key and its modifiers are compared together, so Shift+F4 does not match F4.
    const QKeySequence gedrukt(event->keyCombination());
    for (const QKeySequence &toets : m_toetsen) {
        if (toets == gedrukt)
            return true;
    }
    return false;
}

bool KnopEdit::event(QEvent *event)
{
    // A form's own shortcut on the same key must not take it from the edit.
    if (event->type() == QEvent::ShortcutOverride && isKnopToets(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void KnopEdit::keyPressEvent(QKeyEvent *event)
{
    if (isKnopToets(event)) {
        event->accept();
        emit knopGeklikt();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
