/*
 * Holds helpers for sheets. VeldenControleren runs the date and number checks under a tab.
 * AfgeleideDatumTonen shows a derived date in a date edit only when isGeldig() holds.
 * SluitBijVernietigen runs FormClose and logs any std::exception instead of passing it on.
 */
#include "common/ui/TabbladActies.h"

#include "common/ui/TabSheetForm.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/QelNumDBEdit.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QPointer>
#include <exception>

bool VeldenControleren(QWidget *tab)
{
    // QPointer turns null if the field is deleted during the checks.
    QPointer<QWidget> veld = QApplication::focusWidget();
    // Clearing focus lets the field's own exit handling run before the checks. Only text and spin
    // fields under the tab are handled.
    if (veld && tab->isAncestorOf(veld) && (qobject_cast<QLineEdit *>(veld) || qobject_cast<QAbstractSpinBox *>(veld)))
        veld->clearFocus();
    else
        veld = nullptr;
    // On a failed check the function returns false and focus is not given back.
    if (!DatumsControleren(tab) || !GetallenControleren(tab))
        return false;
    // What the field's exit did (a field it disabled) decides whether it can have it back.
    if (veld && !QApplication::focusWidget() && veld->isVisible() && veld->isEnabled())
        veld->setFocus(Qt::OtherFocusReason);
    return true;
}

void AfgeleideDatumTonen(DatumEdit *edit, const QDate &datum)
{
    if (edit->isGeldig())
        edit->setDatum(datum);
}

void SluitBijVernietigen(TTabSheetForm *tab, const char *naam)
{
    try {
        // Only std::exception is caught, logged with the sheet's name; the close goes on either
        // way.
        tab->FormClose();
    } catch (const std::exception &e) {
        qWarning("%s niet gesloten: %s", naam, e.what());
    }
}
