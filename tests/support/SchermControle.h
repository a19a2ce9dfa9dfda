#pragma once
// Whether a laid-out screen shows everything whole: every visible caption and
// button at least as wide as its text wants, every edit and combo box at least as
// wide as it can be. The parts inside an edit (its clear or picker button) belong
// to the edit.
//
//   QCOMPARE(AfgekapteDelen(tab), QStringList());

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

inline QStringList AfgekapteDelen(QWidget *houder)
{
    QStringList r;
    for (QWidget *w : houder->findChildren<QWidget *>()) {
        if (!w->isVisible() || qobject_cast<QLineEdit *>(w->parentWidget()))
            continue;
        if (auto *l = qobject_cast<QLabel *>(w); l && l->width() < l->sizeHint().width())
            r << QStringLiteral("%1 afgekapt: %2 < %3").arg(l->text()).arg(l->width()).arg(l->sizeHint().width());
        else if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->width() < b->sizeHint().width())
            r << QStringLiteral("%1 afgekapt: %2 < %3").arg(b->text()).arg(b->width()).arg(b->sizeHint().width());
        else if ((qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)) && w->width() < w->minimumSizeHint().width())
            r << QStringLiteral("%1 te smal: %2").arg(w->objectName()).arg(w->width());
    }
    return r;
}
