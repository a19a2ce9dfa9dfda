/*
 * Builds the system tab that rebuilds all journals from the ledger mutations, starting at a chosen
 * period. The tab has an information group with a period spin box and a status group with a start
 * button. The start hands the period and the status group to a JournaalOpbouw and keeps its
 * outcome in m_uitkomst. That outcome decides whether the button is enabled again. Both the
 * constructor and the click test the special mode.
 */
#include "journal/ui/TbsSysteemJnlOpb.h"

#include "common/HoofdSchermStatus.h"
#include "common/ui/TabbladActies.h"
#include "journal/ui/StatusVerwerking.h"
#include "platform/widgets/GeheelSpinEdit.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TTbsSysteemJnlOpb::TTbsSysteemJnlOpb(QWidget *parent) : TTabSheetForm(parent)
{
    auto *hoofd = new QVBoxLayout(this);
    QVBoxLayout *informatie = MaakInformatieGroep(
        this, hoofd, QStringLiteral("Met deze functie worden alle journalen opnieuw opgebouwd vanuit de grootboekmutaties"));
    auto *form = new QFormLayout;
    auto *periode = new GeheelSpinEdit(informatie->parentWidget());
    periode->setLosstaand(true);
    periode->setAccessibleName(QStringLiteral("Vanaf periode"));
    RzSpinEditPeriode = periode;
    RzSpinEditPeriode->setObjectName(QStringLiteral("RzSpinEditPeriode"));
    // The period can only be set within 61 to 66, and it starts at 61.
    RzSpinEditPeriode->setRange(61, 66);
    RzSpinEditPeriode->setValue(61);
    form->addRow(QStringLiteral("Vanaf periode:"), RzSpinEditPeriode);
    informatie->addLayout(form);

    GroupBoxStatus = MaakStatusMetStartknop(this, hoofd, QStringLiteral("&Start opbouwen"), ButtonStart);
    // Only the special mode offers this tab; should it be opened otherwise, it does nothing.
    ButtonStart->setEnabled(Hoofdscherm().SpecialModus);

    connect(ButtonStart, &QPushButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { ButtonStartClick(); }); });
}

void TTbsSysteemJnlOpb::ButtonStartClick()
{
    // The mode is tested again at the click, and the fields are validated, before the button is
    // disabled; if either fails, the button stays as it was.
    if (!Hoofdscherm().SpecialModus || !VeldenControleren(this))
        return;
    // Off before the rebuild starts, so it cannot be clicked again while the rebuild is running.
    ButtonStart->setEnabled(false);
    JournaalOpbouw opbouw;
    m_uitkomst = opbouw.start(RzSpinEditPeriode->value(), GroupBoxStatus);
    // A rebuild that ran (or failed) keeps the button off until the tab is opened again.
    if (m_uitkomst != JournaalOpbouw::Uitkomst::Opgebouwd && m_uitkomst != JournaalOpbouw::Uitkomst::Afgebroken)
        ButtonStart->setEnabled(true);
}
