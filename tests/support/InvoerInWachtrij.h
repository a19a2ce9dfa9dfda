#pragma once
// Input as it reaches the program from outside: queued, handled once the program
// gets to it - also when it is typed or clicked while the program is busy. A click
// goes to the window, which hands it to what lies under the pointer then; a key to
// the window (windowHandle()) goes to whatever has the focus then, to a widget to
// that widget.
//
//   klikInWachtrij(knop);                                 // press and release on its centre
//   tekenInWachtrij(venster.windowHandle(), u'5');
//   toetsInWachtrij(venster.windowHandle(), Qt::Key_Down);

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

inline void klikInWachtrij(QWidget *doel, QPoint plek)
{
    QWidget *venster = doel->window();
    const QPointF inVenster = doel->mapTo(venster, QPointF(plek));
    const QPointF globaal = doel->mapToGlobal(QPointF(plek));
    QCoreApplication::postEvent(venster->windowHandle(), new QMouseEvent(QEvent::MouseButtonPress, inVenster, globaal,
                                                                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(venster->windowHandle(), new QMouseEvent(QEvent::MouseButtonRelease, inVenster, globaal,
                                                                         Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

inline void klikInWachtrij(QWidget *doel)
{
    klikInWachtrij(doel, doel->rect().center());
}

inline void toetsInWachtrij(QObject *ontvanger, int toets, const QString &tekst = QString())
{
    QCoreApplication::postEvent(ontvanger, new QKeyEvent(QEvent::KeyPress, toets, Qt::NoModifier, tekst));
    QCoreApplication::postEvent(ontvanger, new QKeyEvent(QEvent::KeyRelease, toets, Qt::NoModifier, tekst));
}

// A key of a digit or a letter.
inline void tekenInWachtrij(QObject *ontvanger, QChar teken)
{
    toetsInWachtrij(ontvanger, teken.isDigit() ? Qt::Key_0 + teken.digitValue() : int(teken.toUpper().unicode()), QString(teken));
}
