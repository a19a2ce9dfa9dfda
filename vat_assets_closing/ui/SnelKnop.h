#pragma once
// The small flat speed buttons of a tab's top panel ("Gegevens inlezen",
// "Gegevens afsluiten"): an icon of the style with its hint as tooltip and status tip.

#include <QStyle>
#include <QToolButton>

inline QToolButton *SnelKnop(QWidget *ouder, QStyle::StandardPixmap icoon, const QString &hint)
{
    auto *b = new QToolButton(ouder);
    b->setIcon(ouder->style()->standardIcon(icoon));
    b->setAutoRaise(true);
    b->setToolTip(hint);
    b->setStatusTip(hint);
    return b;
}
