#pragma once
// The choices the period tabs offer: day books and cost centres in a combo box,
// the period lines of a range of periods for a picker.

#include <QStringList>
#include <optional>

class QComboBox;
class TFrmLookup;

// "<number> <name>" of every day book, the number as the item's data.
void DagboekenVullen(QComboBox *combo);
// "<Leeg>" (0) and "<number> <name>" of every cost centre.
void KostenplaatsenVullen(QComboBox *combo);
// The lines of the period picker ("61: 01-01-2023 t/m 31-12-2023") for the periods van..tm.
QStringList PeriodeRegels(int van, int tm);
// Shows the picker; the period of the chosen line, nothing when it was closed.
std::optional<int> KiesUit(TFrmLookup *picker);
