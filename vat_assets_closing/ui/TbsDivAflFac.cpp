/*
 * Builds the invoice matching tab from a RelatieBereikGroep and a status box with a start button.
 * A click runs FacturenAfletteren once with the group's choice and the status box, and keeps the
 * result for uitkomst().
 */
#include "vat_assets_closing/ui/TbsDivAflFac.h"

#include "journal/ui/StatusVerwerking.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "vat_assets_closing/ui/RelatieBereikGroep.h"

#include <QPushButton>
#include <QVBoxLayout>

TTbsDivAflFac::TTbsDivAflFac(QWidget *parent) : TTabSheetForm(parent)
{
    auto *hoofd = new QVBoxLayout(this);
    Gegevens = new RelatieBereikGroep(this, QStringLiteral("Gegevens afletteren"), QStringLiteral("afletteren"));
    hoofd->addWidget(Gegevens);
    GroupBoxStatus = MaakStatusMetStartknop(this, hoofd, QStringLiteral("&Start afletteren"), ButtonStart);
    GroupBoxStatus->LabelStatus->clear();
    connect(ButtonStart, &QPushButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { ButtonStartClick(); }); });
}

void TTbsDivAflFac::ButtonStartClick()
{
    ButtonStart->setEnabled(false); // until the tab is opened again
    // keuze() also rewrites the range edits with the numbers taken, before the run starts.
    m_uitkomst = FacturenAfletteren().start(Gegevens->keuze(), GroupBoxStatus);
}
