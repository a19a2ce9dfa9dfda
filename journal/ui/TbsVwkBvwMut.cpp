/*
 * Builds the posting tab, where a button lists the batches with open lines in a JournaalRaster and
 * the grid's choose and delete signals post or remove the current batch. Posting goes through the
 * replaceable JournaalVerwerken function. Only when that returns true does the salary integration
 * run for the batch's period. Every action ends by calling SpdOpenClick again, so the grid is read
 * fresh after each change.
 */
#include "journal/ui/TbsVwkBvwMut.h"

#include "common/StandFnk.h"
#include "data/DataModules.h"
#include "journal/SalarisIntegratie.h"
#include "journal/ui/JournaalRaster.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

TTbsVwkBvwMut::TTbsVwkBvwMut(QWidget *parent) : TTabSheetForm(parent), JournaalVerwerken(VerwerkJournaalDialoog)
{
    auto *hoofd = new QVBoxLayout(this);
    auto *knoppen = new QHBoxLayout;
    SpdOpen = new QToolButton(this);
    SpdOpen->setObjectName(QStringLiteral("SpdOpen"));
    SpdOpen->setText(QStringLiteral("Opzoeken niet-verwerkte journalen"));
    SpdOpen->setToolTip(QStringLiteral("Opzoeken niet-verwerkte journaalbestanden"));
    SpdOpen->setToolButtonStyle(Qt::ToolButtonTextOnly);
    knoppen->addWidget(SpdOpen);
    knoppen->addStretch();
    hoofd->addLayout(knoppen);
    StringGridJrn = new JournaalRaster(this);
    hoofd->addWidget(StringGridJrn, 1);
    hoofd->addStretch();

    // Each signal runs its handler inside UitvoerenMetAfhandeling with this tab as parent, the
    // same wrapping used by every action on the tab.
    connect(SpdOpen, &QToolButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { SpdOpenClick(); }); });
    connect(StringGridJrn, &JournaalRaster::kiezen, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { StringGridJrnDblClick(); }); });
    connect(StringGridJrn, &JournaalRaster::verwijderen, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { JournaalbestandVerwijderen(); }); });
}

void TTbsVwkBvwMut::SpdOpenClick()
{
    // The tables are refreshed before the list is read. The grid gets the list even when it is
    // empty, and only after that does the message appear.
    TabellenVernieuwen();
    const std::vector<Journaalbestand> lijst = NietVerwerkteJournalen();
    StringGridJrn->vul(lijst);
    if (lijst.empty())
        ToonMelding(QStringLiteral("Er zijn geen journaalbestanden (meer) te verwerken"));
}

void TTbsVwkBvwMut::StringGridJrnDblClick()
{
    const std::optional<Journaalbestand> bestand = StringGridJrn->huidigBestand();
    // Nothing happens when there is no current batch or no posting function is set.
    if (!bestand || !JournaalVerwerken)
        return;
    // The salary integration and the new listing are skipped when the dialog did not close with
    // OK.
    if (!JournaalVerwerken(this, *bestand))
        return;
    // The salary program's rows of this period come in as the next batch.
    SalarisIntegratie salaris;
    salaris.SalarisIntegratieVerwerken(bestand->Periode);
    // Lists again, so the grid shows the state left by both the posting and the salary
    // integration.
    SpdOpenClick();
}

void TTbsVwkBvwMut::JournaalbestandVerwijderen()
{
    const std::optional<Journaalbestand> bestand = StringGridJrn->huidigBestand();
    if (!bestand)
        return;
    // On Yes, the free function of the same name removes the batch. The leading :: on that call
    // keeps it from calling this member again.
    if (!VraagJaNeeStandaardNee(QStringLiteral("Weet u zeker dat u dit journaal wilt verwijderen ?")))
        return;
    ::JournaalbestandVerwijderen(*bestand);
    SpdOpenClick();
}
