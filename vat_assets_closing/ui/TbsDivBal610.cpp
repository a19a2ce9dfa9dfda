/*
 * Builds the tab that carries the closing balance of period 61 over as the opening balance: a
 * bold, wrapped explanation above a status box with its start button. A click runs
 * BeginbalansDoorboeken once with the status box, and stores the result for uitkomst(). The button
 * then stays off.
 */
#include "vat_assets_closing/ui/TbsDivBal610.h"

#include "journal/ui/StatusVerwerking.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TTbsDivBal610::TTbsDivBal610(QWidget *parent) : TTabSheetForm(parent)
{
    auto *hoofd = new QVBoxLayout(this);
    LabelUitleg = new QLabel(
        QStringLiteral("Hiermee kunt u de eindbalans van periode 61 overboeken als beginbalans voor de huidige periode"), this);
    LabelUitleg->setObjectName(QStringLiteral("LabelUitleg"));
    QFont vet = LabelUitleg->font();
    vet.setBold(true);
    LabelUitleg->setFont(vet);
    LabelUitleg->setWordWrap(true);
    hoofd->addWidget(LabelUitleg);
    GroupBoxStatus = MaakStatusMetStartknop(this, hoofd, QStringLiteral("&Start doorboeken beginbalans"), ButtonStart);
    GroupBoxStatus->LabelStatus->clear();
    connect(ButtonStart, &QPushButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { ButtonStartClick(); }); });
}

void TTbsDivBal610::ButtonStartClick()
{
    ButtonStart->setEnabled(false); // until the tab is opened again
    m_uitkomst = BeginbalansDoorboeken().start(GroupBoxStatus);
}
