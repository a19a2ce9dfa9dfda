#pragma once
// Keys as the program's screens read them.

#include <QKeyEvent>

// Escape pressed on its own (the keypad's counts too): the way back.
inline bool IsEscape(const QKeyEvent *toets)
{
    return toets->key() == Qt::Key_Escape && (toets->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}
