/*
 * Sets up the budget overview on the shared ledger-grid screen with eight columns: number, name
 * and six amounts. It supplies the calculation the screen calls. bereken copies the screen's
 * account and period ranges, its maximum period and its two check boxes into
 * BudgetoverzichtParameters, and hands back only the rows of the result.
 */
#include "reports/ui/TbsBekBudget.h"

#include "platform/widgets/UitzonderingMelden.h"
#include "reports/BudgetoverzichtBerekening.h"

#include <QCheckBox>

TTbsBekBudget::TTbsBekBudget(QWidget *parent)
    : TGrootboekRasterScherm(QStringLiteral("Selecteren periode (F4)"),
                             {{QStringLiteral("Nummer"), 62},
                              {QStringLiteral("Naam"), 240, true},
                              {QStringLiteral("Saldo"), 90},
                              {QStringLiteral("Budget"), 90},
                              {QStringLiteral("Verschil Perc."), 95},
                              {QStringLiteral("Verschil Bedrag"), 110},
                              {QStringLiteral("Budgetperc."), 90},
                              {QStringLiteral("Begroting"), 90}},
                             parent)
{
    // Raster is the grid built by the base screen. The alias gives it the name this sheet uses, so
    // the double-click connection below is made on that same grid.
    StringGridBudget = Raster;
    StringGridBudget->setObjectName(QStringLiteral("StringGridBudget"));
    connect(StringGridBudget, &OverzichtRaster::kiezen, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { StringGridBudgetDblClick(); }); });
}

GrootboekOverzichtRegels TTbsBekBudget::bereken(NummerBereik rekeningen, PeriodeBereik perioden, const JournaalRegels *journaal)
{
    BudgetoverzichtParameters p;
    p.rekeningen = rekeningen;
    p.perioden = perioden;
    p.maximumperiode = m_maximumperiode;
    p.alleenMetSaldo = CheckBoxAlleenSaldo->isChecked();
    p.subtotalen = CheckBoxSubtotalen->isChecked();
    // journalenOpnemen is derived from whether a journal was passed, so the flag and the pointer
    // handed to BudgetoverzichtBerekenen cannot disagree.
    p.journalenOpnemen = journaal != nullptr;
    p.weergave = OverzichtWeergave::Scherm;
    return BudgetoverzichtBerekenen(p, journaal).regels;
}
