#pragma once
// Wiring a sheet's buttons to its actions, and closing a sheet that is destroyed
// without its host having closed it.

#include "platform/widgets/UitzonderingMelden.h"

#include <QAbstractButton>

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

// For a sheet's destructor, when FormClose did not run: runs it, and only logs a
// failure (with the sheet's name), as nothing can be shown any more.
void SluitBijVernietigen(TTabSheetForm *tab, const char *naam);
