#pragma once
// Wiring a sheet's buttons to its actions, judging what its fields hold before a
// command runs, and closing a sheet that is destroyed without its host having closed it.

#include "platform/widgets/UitzonderingMelden.h"

#include <QAbstractButton>

class DatumEdit;
class QDate;
class TTabSheetForm;

// Runs the sheet's action when the sender emits the signal; what it throws is
// reported (MeldUitzondering), never passed into Qt's signal delivery.
template <typename Bron, typename Signaal, typename Tab>
void BijSignaal(Bron *bron, Signaal signaal, Tab *tab, void (Tab::*actie)())
{
    QObject::connect(bron, signaal, tab, [tab, actie] { UitvoerenMetAfhandeling(tab, [tab, actie] { (tab->*actie)(); }); });
}

// The same for a button's click.
template <typename Tab>
void BijKlik(QAbstractButton *knop, Tab *tab, void (Tab::*actie)())
{
    BijSignaal(knop, &QAbstractButton::clicked, tab, actie);
}

// Before a command of the sheet runs on what its fields hold. The field being typed in
// is left first, so its own exit runs as leaving it would run it (a speed button or a
// button's shortcut takes no focus, so nothing else leaves it); then every shown date
// field and standalone number field is judged by its own check (DatumsControleren,
// GetallenControleren): the first that holds no date or no number tells it with its own
// message and keeps the typing with the focus, and the command must not run. Otherwise
// the focus goes back to the field it was in. True when the command may run; a command
// that disables its button checks this first, so a refusal leaves it on.
bool VeldenControleren(QWidget *tab);

// A date the sheet derives when another field is left (a period's end date): shown,
// unless the date field holds a wrong date that was told and is to be corrected.
void AfgeleideDatumTonen(DatumEdit *edit, const QDate &datum);

// For a sheet's destructor, when FormClose did not run: runs it, and only logs a
// failure (with the sheet's name), as nothing can be shown any more.
void SluitBijVernietigen(TTabSheetForm *tab, const char *naam);
