#pragma once
// Every opening gives the three one-row control records a default row when they are
// empty, so the rest of the program can read them without checking. They are filled
// in one write transaction that looks again under its lock, so two workstations
// opening a new bookkeeping at the same moment leave one row in each, logged once.

#include <QStringList>

void ControlebestandenInitialiseren();

// The refusal of a run whose control-record accounts do not all exist, naming
// them: "Niet alle stambestand-grootboekrekeningen aanwezig; GrootboekKapitaal = 901,
// GrootboekBTW03 = 0". Each entry of `ontbrekend` names a field and its value.
QString NietAlleStamrekeningen(const QStringList &ontbrekend);
