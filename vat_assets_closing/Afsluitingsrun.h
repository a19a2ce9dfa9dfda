#pragma once
// What the closing and the period runs share: the check of the control accounts a run
// books on and the capital account that takes the year's result. The steps, the
// numbered columns and the end of a run are the same for every run that changes the
// books and come with this header: common/Stappen.h, data/Periodekolommen.h,
// data/Runafloop.h.

#include "common/Stappen.h"
#include "data/Periodekolommen.h"
#include "data/Runafloop.h"

#include <QString>
#include <QStringList>

// The control-record accounts among `velden` ("GrootboekKapitaal", ...) that name
// no ledger account, as "GrootboekKapitaal 901"; empty when all exist.
QStringList OntbrekendeStamrekeningen(const QStringList &velden);
// Refuses (told and logged) when one of the accounts is missing:
// "Niet alle stambestand-grootboekrekeningen aanwezig; GrootboekKapitaal 901".
bool StamrekeningenAanwezig(const QStringList &velden);

// Makes the opening balances add up to 0: what the accounts carry into the new
// year (the year's result) is taken off the capital account's opening balance.
void BeginbalansSluitenOpKapitaal();
