#include "masterdata/ui/TbsVastAfschrijvingen.h"

#include "data/DataModules.h"
#include "data/StandJet.h"
#include "masterdata/StamgegevensLijsten.h"
#include "masterdata/ui/FrmUitvoerenExportVasteActiva.h"
#include "platform/db/Tabel.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QGroupBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QVariant getal(int n)
{
    return QVariant::fromValue<qlonglong>(n);
}

} // namespace

TTbsVastAfschrijvingen::TTbsVastAfschrijvingen(QWidget *parent) : TTbsVastVelden(parent)
{
    setObjectName(QStringLiteral("TbsVastAfschrijvingen"));
    bindTabel(StandJet().TableAAfsG, QStringLiteral("Afschrijvingsgroep"), QStringLiteral("Naam"), false);
    maakPrintknop(QStringLiteral("Printen van afschrijvingsgroepen"));
    SpdButtonExport = voegKnopToe(QStringLiteral("Exporteren"), QStringLiteral("Exporteren van vaste activa"));
    SpdButtonExport->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    connect(SpdButtonExport, &QToolButton::clicked, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { SpdButtonExportClick(); }); });

    auto *layout = new QVBoxLayout(PanelOnder);
    layout->addWidget(
        groep(QStringLiteral("Afschrijvingsgroep"),
              {
                  {"Afschrijvingsgroep", "Nummer:", Invoer::Grootboek},
                  {"Naam", "Naam:"},
                  {"GrootboekAfschrijving", "Grootboekrekening aktiva afschrijving:", Invoer::Grootboek},
                  {"GrootboekKosten", "Grootboekrekening kosten:", Invoer::Grootboek},
                  {"GrootboekBoekwaarde", "Grootboekrekening boekwinst:", Invoer::Grootboek},
                  {"Methode", "Methode:", Invoer::Keuze, 0,
                   {{QStringLiteral("<Leeg>"), getal(0)},
                    {QStringLiteral("% van de aanschafwaarde"), getal(1)},
                    {QStringLiteral("% van de boekwaarde"), getal(2)},
                    {QStringLiteral("% van aanschafw. (AW) - restw. (RW) - verv.reserve(VV)"), getal(3)},
                    {QStringLiteral("Vast bedrag"), getal(5)}}},
                  {"PercentageBedrag", "Percentage/Bedrag:", Invoer::Getal},
              },
              1, true),
        1);

    // The group's number is chosen for a new group only.
    connect(tabel(), &Dataset::staatGewijzigd, this, &TTbsVastAfschrijvingen::nummerInschakelen);
    nummerInschakelen();
}

void TTbsVastAfschrijvingen::nummerInschakelen()
{
    editor(QStringLiteral("Afschrijvingsgroep"))->setEnabled(tabel()->staat() == Dataset::Staat::Toevoegen);
}

void TTbsVastAfschrijvingen::SpdPrintClick()
{
    lijstAfdrukken(AfschrijvingenLijst());
}

void TTbsVastAfschrijvingen::SpdButtonExportClick()
{
    TFrmUitvoerenExportVasteActiva dialoog(this);
    dialoog.exec();
}
