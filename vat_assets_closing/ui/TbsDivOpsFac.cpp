/*
 * Builds the invoice clean-up tab: a RelatieBereikGroep with a limit date added to its extra
 * layout, and a status box with a start button. At start-up the date gets
 * FacturenOpschonen::StandaardGrens. Leaving the date corrects it through GrensCorrigeren. A start
 * checks the fields, corrects the date once more and runs FacturenOpschonen with the ranges, the
 * date and the status box.
 */
#include "vat_assets_closing/ui/TbsDivOpsFac.h"

#include "common/ui/TabbladActies.h"
#include "journal/ui/StatusVerwerking.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "vat_assets_closing/ui/RelatieBereikGroep.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

TTbsDivOpsFac::TTbsDivOpsFac(QWidget *parent) : TTabSheetForm(parent)
{
    auto *hoofd = new QVBoxLayout(this);
    Gegevens = new RelatieBereikGroep(this, QStringLiteral("Gegevens opschonen"), QStringLiteral("opschonen"));
    auto *grens = new QFormLayout;
    // The date edit belongs to the group's box and sits in its extra layout, under the ranges.
    JvDateEditTm = new DatumEdit(Gegevens->GroupBoxGegevens);
    JvDateEditTm->setObjectName(QStringLiteral("JvDateEditTm"));
    JvDateEditTm->setAccessibleName(QStringLiteral("Facturen opschonen voor"));
    JvDateEditTm->setMaximumWidth(120);
    grens->addRow(QStringLiteral("Facturen opschonen voor:"), JvDateEditTm);
    Gegevens->extra->addLayout(grens);
    hoofd->addWidget(Gegevens);
    GroupBoxStatus = MaakStatusMetStartknop(this, hoofd, QStringLiteral("&Start opschonen"), ButtonStart);
    GroupBoxStatus->LabelStatus->clear();
    connect(JvDateEditTm, &QLineEdit::editingFinished, this, [this] { UitvoerenMetAfhandeling(this, [this] { JvDateEditTmExit(); }); });
    connect(ButtonStart, &QPushButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { ButtonStartClick(); }); });
    UitvoerenMetAfhandeling(this, [this] { JvDateEditTm->setDatum(FacturenOpschonen::StandaardGrens()); });
}

// An invalid or empty date is left as typed; only a valid, filled date is replaced by its
// corrected limit.
void TTbsDivOpsFac::JvDateEditTmExit()
{
    if (JvDateEditTm->isGeldig() && !JvDateEditTm->isLeeg())
        JvDateEditTm->setDatum(FacturenOpschonen::GrensCorrigeren(JvDateEditTm->datum()));
}

void TTbsDivOpsFac::ButtonStartClick()
{
    if (!VeldenControleren(this))
        return;
    ButtonStart->setEnabled(false); // until the tab is opened again
    // The correction is repeated here, so a date typed but never left is corrected too before it
    // is used.
    JvDateEditTmExit();
    m_uitkomst = FacturenOpschonen().start(Gegevens->keuze(), JvDateEditTm->datum(), GroupBoxStatus);
}
