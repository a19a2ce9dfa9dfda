/*
 * Builds the cost type tab: it binds the cost-type table, adds a print button for the cost types
 * list, and shows one group with a two-character number and a name, stretched to fill the panel.
 */
#include "masterdata/ui/TbsVastKostensoort.h"

#include "data/DataModules.h"
#include "data/StandJet.h"
#include "masterdata/StamgegevensLijsten.h"

#include <QGroupBox>
#include <QVBoxLayout>

TTbsVastKostensoort::TTbsVastKostensoort(QWidget *parent) : TTbsVastVelden(parent)
{
    setObjectName(QStringLiteral("TbsVastKostensoort"));
    // The number is the key column and the name is the display column of the record list.
    bindTabel(StandJet().TableAKstS, QStringLiteral("Nummer"), QStringLiteral("Naam"));
    maakPrintknop(QStringLiteral("Printen van kostensoorten"));
    using S = Veld::Soort;
    auto *layout = new QVBoxLayout(PanelOnder);
    layout->addWidget(groep(QStringLiteral("Kostensoort"), {
                                                               {"Nummer", "Nummer:", S::Sleutel, 2},
                                                               {"Naam", "Naam:"},
                                                           },
                            1, true),
                      1);
}

void TTbsVastKostensoort::SpdPrintClick()
{
    lijstAfdrukken(KostensoortenLijst());
}
