#include "exchange/ui/TbsSysteemFinVerw.h"

#include "common/HoofdSchermStatus.h"
#include "journal/ui/StatusVerwerking.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QPushButton>
#include <QVBoxLayout>

TTbsSysteemFinVerw::TTbsSysteemFinVerw(QWidget *parent) : TTabSheetForm(parent)
{
    auto *hoofd = new QVBoxLayout(this);
    MaakInformatieGroep(this, hoofd,
                        QStringLiteral("Met deze functie worden alle financiële gegevens uit de boekhouding verwijderd; "
                                       "alle stamgegevens blijven aanwezig !!"));

    GroupBoxStatus = MaakStatusMetStartknop(this, hoofd, QStringLiteral("&Start verwijderen"), ButtonStart);
    // Only the special mode offers this tab; should it be opened otherwise, it does nothing.
    ButtonStart->setEnabled(Hoofdscherm().SpecialModus);

    connect(ButtonStart, &QPushButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { ButtonStartClick(); }); });
}

void TTbsSysteemFinVerw::ButtonStartClick()
{
    if (!Hoofdscherm().SpecialModus)
        return;
    FinancieleGegevensVerwijdering verwijdering;
    m_uitkomst = verwijdering.start(GroupBoxStatus);
    // One run per opening of the tab; a refused or unconfirmed run may be tried again.
    if (*m_uitkomst == FinancieleGegevensVerwijdering::Uitkomst::Verwijderd
        || *m_uitkomst == FinancieleGegevensVerwijdering::Uitkomst::Afgebroken)
        ButtonStart->setEnabled(false);
}
