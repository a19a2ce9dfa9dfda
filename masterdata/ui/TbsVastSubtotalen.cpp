/*
 * Builds the subtotals tab on the subtotal table, with "Masker" and "Omschrijving" given to
 * bindTabel and one group holding both fields. Leaving the mask field runs the mask check, and the
 * print button hands the subtotals list to the shared list printing.
 */
#include "masterdata/ui/TbsVastSubtotalen.h"

#include "common/StandFnk.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "masterdata/StamgegevensLijsten.h"
#include "masterdata/ui/VeldHulp.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

TTbsVastSubtotalen::TTbsVastSubtotalen(QWidget *parent) : TTbsVastVelden(parent)
{
    setObjectName(QStringLiteral("TbsVastSubtotalen"));
    m_maskerSleutel = true;
    bindTabel(StandJet().TableASub, QStringLiteral("Masker"), QStringLiteral("Omschrijving"));
    maakPrintknop(QStringLiteral("Printen van subtotalen"));
    using S = Veld::Soort;
    auto *layout = new QVBoxLayout(PanelOnder);
    layout->addWidget(groep(QStringLiteral("Subtotalen"), {
                                                              {"Masker", "Masker:", S::Sleutel, 6},
                                                              {"Omschrijving", "Omschrijving:"},
                                                          },
                            1, true),
                      1);
    // The check runs only when focus leaves the mask editor.
    BijVerlaten(editor(QStringLiteral("Masker")), [this] { DBEditMaskerExit(); });
}

void TTbsVastSubtotalen::DBEditMaskerExit()
{
    // An invalid mask is only told. The text stays in the editor and the focus is not held.
    if (!MaskerGeldig(editor<QLineEdit>(QStringLiteral("Masker"))->text()))
        ToonMelding(QStringLiteral("Masker moet 6 posities zijn en mag alleen bestaan uit (0123456789X)"));
}

void TTbsVastSubtotalen::SpdPrintClick()
{
    // Printer set-up and preview come from lijstAfdrukken.
    lijstAfdrukken(SubtotalenLijst());
}
