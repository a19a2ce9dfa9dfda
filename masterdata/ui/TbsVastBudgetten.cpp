/*
 * Edits budget spreads in TableABud and registers it as the table being edited. It shows a number
 * key of at most 2 typed digits, a name, and fourteen percentage fields in a two-column group that
 * fills the rest of the panel, plus a print button for the budget-code list.
 */
#include "masterdata/ui/TbsVastBudgetten.h"

#include "data/DataModules.h"
#include "data/StandJet.h"
#include "masterdata/StamgegevensLijsten.h"

#include <QGroupBox>
#include <QVBoxLayout>

TTbsVastBudgetten::TTbsVastBudgetten(QWidget *parent) : TTbsVastVelden(parent)
{
    setObjectName(QStringLiteral("TbsVastBudgetten"));
    bindTabel(StandJet().TableABud, QStringLiteral("Nummer"), QStringLiteral("Naam"));
    maakPrintknop(QStringLiteral("Printen van budgetkodes"));
    using S = Veld::Soort;
    auto *layout = new QVBoxLayout(PanelOnder);
    layout->addWidget(groep(QStringLiteral("Algemeen"), {
                                                            {"Nummer", "Nummer:", S::Sleutel, 2},
                                                            {"Naam", "Naam:"},
                                                        }));
    QList<Veld> percentages;
    // The field names are padded to two digits but the captions are not: p = 3 gives field
    // "Percentage03" with caption "Percentage periode 3:", and p = 14 gives "Percentage14".
    for (int p = 1; p <= 14; ++p)
        percentages.append({QStringLiteral("Percentage%1").arg(p, 2, 10, QLatin1Char('0')),
                            QStringLiteral("Percentage periode %1:").arg(p), S::Procent});
    // The stretch factor 1 gives the percentages group the remaining height of PanelOnder.
    layout->addWidget(groep(QStringLiteral("Percentages"), percentages, 2, true), 1);
}

void TTbsVastBudgetten::SpdPrintClick()
{
    lijstAfdrukken(BudgetkodesLijst());
}
