/*
 * Builds the journal print tab: a search button, two check boxes and a grid of batches. The search
 * fills the grid with the batches to print, filtered by the "Alleen nieuwe" box. A chosen grid row
 * (the kiezen signal) opens the print dialog for that batch, set up from both check boxes. When
 * that dialog is accepted, the search runs again to refill the list.
 */
#include "journal/ui/TbsPrtJournaal.h"

#include "common/StandFnk.h"
#include "data/DataModules.h"
#include "journal/ui/FrmPrtJournaal.h"
#include "journal/ui/JournaalRaster.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

TTbsPrtJournaal::TTbsPrtJournaal(QWidget *parent) : TTabSheetForm(parent)
{
    auto *hoofd = new QVBoxLayout(this);
    auto *knoppen = new QHBoxLayout;
    SpdOpen = new QToolButton(this);
    SpdOpen->setObjectName(QStringLiteral("SpdOpen"));
    SpdOpen->setText(QStringLiteral("Opzoeken journalen"));
    SpdOpen->setToolTip(QStringLiteral("Opzoeken journaalbestanden"));
    SpdOpen->setToolButtonStyle(Qt::ToolButtonTextOnly);
    CheckBoxAlleenNieuw = new QCheckBox(QStringLiteral("Alleen nieuwe journaalregels"), this);
    CheckBoxAlleenNieuw->setChecked(true);
    CheckBoxDirectPrinten = new QCheckBox(QStringLiteral("Direct printen i.p.v. voorbeeld op scherm"), this);
    knoppen->addWidget(SpdOpen);
    knoppen->addWidget(CheckBoxAlleenNieuw);
    knoppen->addWidget(CheckBoxDirectPrinten);
    knoppen->addStretch();
    hoofd->addLayout(knoppen);
    StringGridJrn = new JournaalRaster(this);
    hoofd->addWidget(StringGridJrn, 1);
    hoofd->addStretch();

    // The default shows the dialog modally; tests replace DialoogTonen, so StringGridJrnDblClick
    // never calls exec itself.
    DialoogTonen = [](TFrmPrtJournaal &dialoog) { return dialoog.exec(); };

    connect(SpdOpen, &QToolButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { SpdOpenClick(); }); });
    connect(StringGridJrn, &JournaalRaster::kiezen, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { StringGridJrnDblClick(); }); });
}

void TTbsPrtJournaal::SpdOpenClick()
{
    // The tables are refreshed before the list is built; the box's state goes to
    // TePrintenJournalen as its filter.
    TabellenVernieuwen();
    const std::vector<Journaalbestand> lijst = TePrintenJournalen(CheckBoxAlleenNieuw->isChecked());
    // The grid is filled before the empty check, so an empty result still reaches it before the
    // message.
    StringGridJrn->vul(lijst);
    if (lijst.empty())
        ToonMelding(QStringLiteral("Er zijn geen journaalbestanden te printen"));
}

void TTbsPrtJournaal::StringGridJrnDblClick()
{
    const std::optional<Journaalbestand> bestand = StringGridJrn->huidigBestand();
    // Without a current batch in the grid nothing happens.
    if (!bestand)
        return;
    TFrmPrtJournaal dialoog(this);
    dialoog.zetJournaal(*bestand, CheckBoxAlleenNieuw->isChecked());
    // The dialog's own direct-print box starts as the tab's, and the tab's "Alleen nieuwe" state
    // goes with the batch.
    dialoog.CheckBoxDirectPrinten->setChecked(CheckBoxDirectPrinten->isChecked());
    // Only an accepted dialog refills the list through SpdOpenClick; a cancel leaves the grid as
    // it was.
    if (DialoogTonen(dialoog) == QDialog::Accepted)
        SpdOpenClick();
}
