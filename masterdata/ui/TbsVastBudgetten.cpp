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
    auto *layout = new QVBoxLayout(PanelOnder);
    layout->addWidget(groep(QStringLiteral("Algemeen"), {
                                                            {"Nummer", "Nummer:", Invoer::Sleutel, 2},
                                                            {"Naam", "Naam:"},
                                                        }));
    static const char *const velden[] = {"Percentage01", "Percentage02", "Percentage03", "Percentage04", "Percentage05",
                                         "Percentage06", "Percentage07", "Percentage08", "Percentage09", "Percentage10",
                                         "Percentage11", "Percentage12", "Percentage13", "Percentage14"};
    static const char *const captions[] = {
        "Percentage periode 1:",  "Percentage periode 2:",  "Percentage periode 3:",  "Percentage periode 4:",
        "Percentage periode 5:",  "Percentage periode 6:",  "Percentage periode 7:",  "Percentage periode 8:",
        "Percentage periode 9:",  "Percentage periode 10:", "Percentage periode 11:", "Percentage periode 12:",
        "Percentage periode 13:", "Percentage periode 14:"};
    std::vector<VeldRegel> percentages;
    for (int p = 0; p < 14; ++p)
        percentages.push_back({velden[p], captions[p], Invoer::Procent});
    layout->addWidget(groep(QStringLiteral("Percentages"), percentages, 2, true), 1);
}

void TTbsVastBudgetten::SpdPrintClick()
{
    lijstAfdrukken(BudgetkodesLijst());
}
