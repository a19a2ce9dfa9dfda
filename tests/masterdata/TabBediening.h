#pragma once
// A master-data tab in a test, driven as a user drives it: shown and active (so
// focus moves between its controls as it would on a desktop), its navigator
// buttons clicked, a field's text typed over; and amounts for fixture rows
// (geld(125000) is 1.250,00).

#include "masterdata/ui/TbsVastVelden.h"
#include "platform/db/Currency.h"
#include "platform/widgets/DBNavigator.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

inline QVariant geld(qint64 centen)
{
    return QVariant::fromValue(Currency::fromCents(centen));
}

inline void toon(QWidget &w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

inline void klik(TTbsVast &tab, TDBNavigator::Knop knop)
{
    QTest::mouseClick(tab.DBNavigatorVast->knop(knop), Qt::LeftButton);
}

// Selects the field's text, deletes it and types the new text.
inline void typ(TTbsVastVelden &tab, const QString &veld, const QString &tekst)
{
    auto *edit = tab.editor<QLineEdit>(veld);
    QVERIFY(edit);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, tekst);
}
