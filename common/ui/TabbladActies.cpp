#include "common/ui/TabbladActies.h"

#include "common/ui/TabSheetForm.h"
#include "platform/meldingen/MeldingAfhandeling.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/QelNumDBEdit.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QPointer>
#include <exception>

namespace {

// Set while a leave of a number field waits to be told.
constexpr const char *VerlatenMelden = "norvekVerlatenMelden";

bool getallenControleren(QWidget *tab)
{
    for (TQelNumDBEdit *edit : tab->findChildren<TQelNumDBEdit *>())
        if (edit->isVisibleTo(tab) && edit->isEnabled() && !edit->isReadOnly() && !GetalControleren(edit))
            return false;
    return true;
}

} // namespace

bool GetalControleren(TQelNumDBEdit *edit)
{
    edit->setProperty(VerlatenMelden, false);
    if (edit->text().trimmed().isEmpty() || edit->bedrag())
        return true;
    const QString naam = edit->accessibleName();
    ToonMelding(naam.isEmpty() ? QStringLiteral("Het ingevoerde bedrag is niet correct !")
                               : QStringLiteral("Het ingevoerde bedrag bij %1 is niet correct").arg(naam));
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    return false;
}

void GetalNaVerlatenMelden(TQelNumDBEdit *edit)
{
    if (!edit->window()->isActiveWindow() || QApplication::activeModalWidget())
        return;
    edit->setProperty(VerlatenMelden, true);
    QMetaObject::invokeMethod(
        edit,
        [edit] {
            if (!edit->property(VerlatenMelden).toBool())
                return;
            edit->setProperty(VerlatenMelden, false);
            if (!edit->hasFocus() && edit->isVisible() && edit->isEnabled() && edit->window()->isActiveWindow()
                && !QApplication::activeModalWidget())
                GetalControleren(edit);
        },
        Qt::QueuedConnection);
}

bool VeldenControleren(QWidget *tab)
{
    QPointer<QWidget> veld = QApplication::focusWidget();
    if (veld && tab->isAncestorOf(veld) && (qobject_cast<QLineEdit *>(veld) || qobject_cast<QAbstractSpinBox *>(veld)))
        veld->clearFocus();
    else
        veld = nullptr;
    if (!DatumsControleren(tab) || !getallenControleren(tab))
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
        tab->FormClose();
    } catch (const std::exception &e) {
        qWarning("%s niet gesloten: %s", naam, e.what());
    }
}
