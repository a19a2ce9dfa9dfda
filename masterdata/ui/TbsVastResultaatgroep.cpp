/*
 * Builds the result group tab: one group with the number, the name and two lookups into the result
 * groups. Both lookups read the second result-group cursor. The constructor opens that cursor only
 * if it was closed, and `FormClose` closes it only in that case, after the base close.
 */
#include "masterdata/ui/TbsVastResultaatgroep.h"

#include "data/DataModules.h"
#include "data/StandJet.h"
#include "data/StandQrp.h"
#include "masterdata/StamgegevensLijsten.h"

#include <QGroupBox>
#include <QVBoxLayout>

TTbsVastResultaatgroep::TTbsVastResultaatgroep(QWidget *parent) : TTbsVastVelden(parent)
{
    setObjectName(QStringLiteral("TbsVastResultaatgroep"));
    Tabel &groepen = StandQrp().TableKRes;
    // The flag tells `FormClose` whether this tab owns the open cursor.
    m_tweedeCursorGeopend = !groepen.isOpen();
    if (m_tweedeCursorGeopend)
        groepen.open();
    bindTabel(StandJet().TableARes, QStringLiteral("Nummer"), QStringLiteral("Naam"));
    maakPrintknop(QStringLiteral("Printen van resultaatgroepen"));
    using S = Veld::Soort;
    auto *layout = new QVBoxLayout(PanelOnder);
    layout->addWidget(groep(QStringLiteral("Resultaatgroep"),
                            {
                                {"Nummer", "Nummer:", S::Sleutel, 3},
                                {"Naam", "Naam:"},
                                {"NummerPercentage", "Nummer percentage:", S::Lookup, 0, {}, &groepen},
                                {"NummerTelling", "Nummer tellen:", S::Lookup, 0, {}, &groepen},
                            },
                            1, true),
                      1);
}

void TTbsVastResultaatgroep::FormClose()
{
    TTbsVastVelden::FormClose();
    // Checks that the module still exists before the cursor is reached through it. The flag is
    // then cleared, so a repeated close does nothing.
    if (m_tweedeCursorGeopend && StandQrpBestaat())
        StandQrp().TableKRes.close();
    m_tweedeCursorGeopend = false;
}

void TTbsVastResultaatgroep::SpdPrintClick()
{
    lijstAfdrukken(ResultaatgroepenLijst());
}
