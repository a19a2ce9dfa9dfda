/*
 * Builds the ledger mutation print tab: the paper choice, the account and period ranges from
 * MaakPrintParameters, four option boxes and the order choice. The constructor opens the period
 * range editor and keeps the maximum period it returns. SpdButtonStartClick normalises both ranges
 * against that maximum and gathers the options into GrbMutPrintParameters. It passes them, with
 * the printcode flag and Afdrukken, to GrootboekMutatiePrint. The chosen order is saved in the
 * main screen state after each run, and the constructor reads it back, so the next tab starts with
 * the same order.
 */
#include "reports/ui/TbsPrtGrbMut.h"

#include "common/HoofdSchermStatus.h"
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

TTbsPrtGrbMut::TTbsPrtGrbMut(QWidget *parent) : TTabSheetForm(parent)
{
    auto *hoofd = new QVBoxLayout(this);
    auto *papier = new QGroupBox(QStringLiteral("Papiersoort"), this);
    auto *pl = new QHBoxLayout(papier);
    RadioGroupPapiersoort = new QButtonGroup(this);
    const QStringList soorten{QStringLiteral("A4 (1 per pagina)"), QStringLiteral("A4 (2 per pagina indien mogelijk)")};
    for (int i = 0; i < soorten.size(); ++i) {
        auto *r = new QRadioButton(soorten[i], papier);
        RadioGroupPapiersoort->addButton(r, i);
        pl->addWidget(r);
    }
    pl->addStretch();
    // Id 0 is one account per page. Id 1 sets halvePagina in SpdButtonStartClick.
    RadioGroupPapiersoort->button(0)->setChecked(true);
    hoofd->addWidget(papier);

    const PrintParameters pp = MaakPrintParameters(this, QStringLiteral("Grootboekrekening:"),
                                                   RelatieNummerEdit::Soort::Grootboekrekening,
                                                   QStringLiteral("Selecteren periode (F4)"));
    QGroupBox *parameters = pp.groep;
    RzButtonEditGrb = pp.bereik;
    RzButtonEditPer = pp.perioden;
    CheckBoxAlleenMut = new QCheckBox(QStringLiteral("Alleen rekeningen met mutaties of saldo opnemen"), parameters);
    CheckBoxAlleenMut->setChecked(true);
    CheckBoxOnvJnl = new QCheckBox(QStringLiteral("Onverwerkte journalen opnemen"), parameters);
    CheckBoxAlleenNieuw = new QCheckBox(QStringLiteral("Alleen nieuwe mutaties opnemen"), parameters);
    CheckBoxPrintcodeBijwerken = new QCheckBox(QStringLiteral("Printcode bijwerken"), parameters);
    // The option boxes go into column 1 of the parameter grid, starting at row 2.
    int rij = 2;
    for (QCheckBox *c : {CheckBoxAlleenMut, CheckBoxOnvJnl, CheckBoxAlleenNieuw, CheckBoxPrintcodeBijwerken})
        pp.raster->addWidget(c, rij++, 1);
    hoofd->addWidget(parameters);

    auto *volgorde = new QGroupBox(QStringLiteral("Volgorde"), this);
    auto *vl = new QGridLayout(volgorde);
    RadioGroupVolgorde = new QButtonGroup(this);
    const QStringList keuzes = VolgordeGrbMutKeuzes();
    for (int i = 0; i < keuzes.size(); ++i) {
        auto *r = new QRadioButton(keuzes[i], volgorde);
        RadioGroupVolgorde->addButton(r, i);
        // The choices fill three rows per column: choice i goes to row i % 3 and column i / 3, so
        // choice 4 lands at row 1, column 1.
        vl->addWidget(r, i % 3, i / 3);
    }
    // A stored order with no matching button leaves every choice unchecked, and
    // SpdButtonStartClick then falls back to order 0.
    if (QAbstractButton *b = RadioGroupVolgorde->button(Hoofdscherm().VolgordeGrbMut))
        b->setChecked(true);
    hoofd->addWidget(volgorde);

    SpdButtonStart = MaakStartknop(this, hoofd, QStringLiteral("&Overzicht starten"));
    hoofd->addStretch();

    Afdrukken = VoorbeeldNaPrinterInstellen(this);
    connect(SpdButtonStart, &QToolButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { SpdButtonStartClick(); }); });

    // Until this runs, m_maximumperiode keeps its default of 12.
    UitvoerenMetAfhandeling(this, [this] {
        m_maximumperiode = RzButtonEditPer->openen(this);
    });
}

void TTbsPrtGrbMut::FormClose()
{
    SluitPeriodeLookup();
}

GrootboekMutatiePrint::Uitkomst TTbsPrtGrbMut::SpdButtonStartClick()
{
    SpdButtonStart->setEnabled(false);
    struct Inschakelen {
        QToolButton *knop;
        ~Inschakelen() { knop->setEnabled(true); }
    } inschakelen{SpdButtonStart};
    GrbMutPrintParameters p;
    // Both ranges are normalised, and so corrected, before any option is read.
    p.perioden = RzButtonEditPer->normaliseren(m_maximumperiode);
    p.rekeningen = RzButtonEditGrb->normaliseren();
    BerichtenDoorlaten(true);
    p.alleenMetMutatiesOfSaldo = CheckBoxAlleenMut->isChecked();
    p.journalenOpnemen = CheckBoxOnvJnl->isChecked();
    p.alleenNieuw = CheckBoxAlleenNieuw->isChecked();
    // checkedId gives -1 when nothing is checked, and that is raised to 0.
    p.volgorde = std::max(0, RadioGroupVolgorde->checkedId());
    p.halvePagina = RadioGroupPapiersoort->checkedId() == 1;
    GrootboekMutatiePrint print;
    const GrootboekMutatiePrint::Uitkomst u = print.print(p, CheckBoxPrintcodeBijwerken->isChecked(), Afdrukken);
    // The order is saved only after print returns, so a run that throws leaves the saved order
    // unchanged.
    Hoofdscherm().VolgordeGrbMut = p.volgorde;
    return u;
}
