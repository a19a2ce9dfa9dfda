/*
 * Builds the cost-centre print tab: a choice of three report kinds, a cost-centre range, a period
 * range and a mutations-only option. It sends these to KostenplaatsPrint when the start button is
 * pressed. The constructor opens the period lookup to learn the highest period, which later
 * normalises the chosen range.
 */
#include "reports/ui/TbsPrtKostP.h"

#include "data/ui/FrmLookup.h"
#include "common/ui/StandPrt.h"
#include "data/Periodes.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "reports/ui/GrootboekOverzichtScherm.h"
#include "reports/ui/OverzichtBereikEdits.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

TTbsPrtKostP::TTbsPrtKostP(QWidget *parent) : TTabSheetForm(parent)
{
    auto *hoofd = new QVBoxLayout(this);
    auto *soort = new QGroupBox(QStringLiteral("Soort overzicht"), this);
    auto *sl = new QVBoxLayout(soort);
    RadioGroupSoort = new QButtonGroup(this);
    const QStringList soorten{QStringLiteral("Totalen"), QStringLiteral("Mutaties"), QStringLiteral("Kostensoorttotalen")};
    for (int i = 0; i < soorten.size(); ++i) {
        auto *r = new QRadioButton(soorten[i], soort);
        RadioGroupSoort->addButton(r, i);
        sl->addWidget(r);
    }
    // Starting with the first kind checked gives the group a checked button from the outset.
    RadioGroupSoort->button(0)->setChecked(true);
    hoofd->addWidget(soort);

    const PrintParameters p = MaakPrintParameters(this, QStringLiteral("Kostenplaats:"), RelatieNummerEdit::Soort::Kostenplaats,
                                                  QStringLiteral("Periode selecteren (F4)"));
    RzButtonEditKstP = p.bereik;
    RzButtonEditPer = p.perioden;
    CheckBoxAlleenMut = new QCheckBox(QStringLiteral("Alleen rekeningen met mutaties"), p.groep);
    CheckBoxAlleenMut->setChecked(true);
    p.raster->addWidget(CheckBoxAlleenMut, 2, 1);
    hoofd->addWidget(p.groep);

    SpdButtonStart = MaakStartknop(this, hoofd, QStringLiteral("&Overzicht starten"));
    hoofd->addStretch();

    Afdrukken = VoorbeeldNaPrinterInstellen(this);
    connect(SpdButtonStart, &QToolButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { SpdButtonStartClick(); }); });

    UitvoerenMetAfhandeling(this, [this] {
        // The highest period comes from opening the period edits, and stays at 12 if that fails.
        m_maximumperiode = RzButtonEditPer->openen(this);
    });
}

void TTbsPrtKostP::FormClose()
{
    SluitPeriodeLookup();
}

// Disables the start button while the print runs.
void TTbsPrtKostP::SpdButtonStartClick()
{
    SpdButtonStart->setEnabled(false);
    // The guard's destructor re-enables the button on every exit, a normal return or an exception
    // from the print alike.
    struct Inschakelen {
        QToolButton *knop;
        ~Inschakelen() { knop->setEnabled(true); }
    } inschakelen{SpdButtonStart};
    KostenplaatsPrint::Parameters p;
    // checkedId() gives -1 when nothing is checked, and std::max maps that to kind 0, "Totalen".
    p.soort = KostenplaatsPrint::Soort(std::max(0, RadioGroupSoort->checkedId()));
    // The period range is normalised against the highest period.
    p.perioden = RzButtonEditPer->normaliseren(m_maximumperiode);
    p.kostenplaatsen = RzButtonEditKstP->normaliseren();
    p.alleenMetMutaties = CheckBoxAlleenMut->isChecked();
    BerichtenDoorlaten(true);
    KostenplaatsPrint print;
    print.start(p, Afdrukken);
}
