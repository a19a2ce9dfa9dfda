#pragma once
// Switches an input field between editable and read-only, the way every screen
// shows it: an editable field has the window (base) background, a read-only one
// the button-face background and takes no typing. Line edits, text edits, spin
// and date edits use their own read-only flag; a combo box or check box, which has
// none, is kept from taking mouse, wheel and key input instead (a check box keeps
// its colours). Other widgets are left alone.

class QWidget;

void ZetInvoerStatus(QWidget *invoer, bool bewerkbaar);
// True when ZetInvoerStatus made the widget read-only (or its own flag is set).
bool InvoerAlleenLezen(const QWidget *invoer);
