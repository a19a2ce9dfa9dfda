#include "reports/ui/TbsBekBudget.h"

#include "common/HoofdSchermStatus.h"
#include "data/ui/FrmLookup.h"
#include "data/Periodes.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "reports/BudgetoverzichtBerekening.h"
#include "reports/OverzichtRekeningen.h"
#include "reports/ui/FrmBekGrbKolMut.h"
#include "reports/ui/OverzichtBereikEdits.h"
#include "reports/ui/OverzichtRaster.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

TTbsBekBudget::TTbsBekBudget(QWidget *parent) : TTabSheetForm(parent)
{
    auto *hoofd = new QVBoxLayout(this);
    auto *boven = new QGridLayout;
    auto *grbLabel = new QLabel(QStringLiteral("Grootboekrekening:"), this);
    RzButtonEditGrb = new NummerBereikEdits(RelatieNummerEdit::Soort::Grootboekrekening, this);
    grbLabel->setBuddy(RzButtonEditGrb->Van);
    boven->addWidget(grbLabel, 0, 0);
    boven->addWidget(RzButtonEditGrb, 0, 1);
    boven->addWidget(new QLabel(QStringLiteral("Periode:"), this), 1, 0);
    auto *periode = new QHBoxLayout;
    RzButtonEditPer = new PeriodeBereikEdits(QStringLiteral("Selecteren periode (F4)"), this);
    LabelPeriodeTekst = new QLabel(this);
    LabelPeriodeTekst->setObjectName(QStringLiteral("LabelPeriodeTekst"));
    periode->addWidget(RzButtonEditPer);
    periode->addWidget(LabelPeriodeTekst, 1);
    boven->addLayout(periode, 1, 1);
    CheckBoxAlleenSaldo = new QCheckBox(QStringLiteral("Alleen rekeningen met saldo"), this);
    CheckBoxAlleenSaldo->setChecked(true);
    CheckBoxSubtotalen = new QCheckBox(QStringLiteral("Subtotalen"), this);
    CheckBoxSubtotalen->setChecked(true);
    CheckBoxOnvJnl = new QCheckBox(QStringLiteral("Onverwerkte journalen opnemen"), this);
    boven->addWidget(CheckBoxAlleenSaldo, 0, 2);
    boven->addWidget(CheckBoxSubtotalen, 1, 2);
    boven->addWidget(CheckBoxOnvJnl, 2, 2);
    boven->setColumnStretch(3, 1);
    hoofd->addLayout(boven);

    auto *knoppen = new QHBoxLayout;
    SpdStarten = new QToolButton(this);
    SpdStarten->setText(QStringLiteral("&Opbouwen overzicht"));
    LabelZoek = new QLabel(QStringLiteral("&Zoek:"), this);
    RzButtonEditZoekGrootboekrekening = new KnopEdit(this);
    RzButtonEditZoekGrootboekrekening->setToolTip(QStringLiteral("Zoeken grootboekrekening"));
    RzButtonEditZoekGrootboekrekening->setKnopHint(QStringLiteral("Zoeken grootboekrekening"));
    RzButtonEditZoekGrootboekrekening->setFixedWidth(200);
    LabelZoek->setBuddy(RzButtonEditZoekGrootboekrekening);
    knoppen->addWidget(SpdStarten);
    knoppen->addSpacing(20);
    knoppen->addWidget(LabelZoek);
    knoppen->addWidget(RzButtonEditZoekGrootboekrekening);
    knoppen->addStretch();
    hoofd->addLayout(knoppen);

    StringGridBudget = new OverzichtRaster({{QStringLiteral("Nummer"), 50},
                                            {QStringLiteral("Naam"), 240, true},
                                            {QStringLiteral("Saldo"), 82},
                                            {QStringLiteral("Budget"), 82},
                                            {QStringLiteral("Verschil Perc."), 82},
                                            {QStringLiteral("Verschil Bedrag"), 90},
                                            {QStringLiteral("Budgetperc."), 82},
                                            {QStringLiteral("Begroting"), 82}},
                                           this);
    StringGridBudget->setObjectName(QStringLiteral("StringGridBudget"));
    hoofd->addWidget(StringGridBudget, 1);
    StringGridBudget->hide();
    LabelZoek->hide();
    RzButtonEditZoekGrootboekrekening->hide();

    connect(SpdStarten, &QToolButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { SpdStartenClick(); }); });
    const auto zoeken = [this] {
        if (StringGridBudget->zoek(RzButtonEditZoekGrootboekrekening->text()))
            StringGridBudget->setFocus();
    };
    connect(RzButtonEditZoekGrootboekrekening, &KnopEdit::knopGeklikt, this, zoeken);
    connect(RzButtonEditZoekGrootboekrekening, &QLineEdit::returnPressed, this, zoeken);
    connect(StringGridBudget, &OverzichtRaster::kiezen, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { StringGridBudgetDblClick(); }); });

    UitvoerenMetAfhandeling(this, [this] {
        MaakPeriodeLookup(this);
        m_maximumperiode = HuidigePeriodeKalender().Maximumperiode;
        RzButtonEditPer->Tm->setText(QString::number(m_maximumperiode));
    });
}

void TTbsBekBudget::FormClose()
{
    SluitPeriodeLookup();
}

void TTbsBekBudget::SpdStartenClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    StringGridBudget->hide();
    m_perioden = RzButtonEditPer->normaliseren(m_maximumperiode);
    const NummerBereik rekeningen = RzButtonEditGrb->normaliseren();
    LabelPeriodeTekst->setText(PeriodeTekst(HuidigePeriodeKalender(), m_perioden));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    m_journalen = CheckBoxOnvJnl->isChecked();
    m_journaal.reset();
    if (m_journalen)
        m_journaal = LeesOnverwerkteJournaalregels(m_perioden.van, m_perioden.tm);
    BudgetoverzichtParameters p;
    p.rekeningen = rekeningen;
    p.perioden = m_perioden;
    p.maximumperiode = m_maximumperiode;
    p.alleenMetSaldo = CheckBoxAlleenSaldo->isChecked();
    p.subtotalen = CheckBoxSubtotalen->isChecked();
    p.journalenOpnemen = m_journalen;
    p.weergave = OverzichtWeergave::Scherm;
    const Budgetoverzicht o = BudgetoverzichtBerekenen(p, m_journaal ? &*m_journaal : nullptr);
    StringGridBudget->vul(o.regels);
    StringGridBudget->show();
    StringGridBudget->setFocus();
    if (StringGridBudget->rowCount() > 0)
        StringGridBudget->setCurrentCell(0, 0);
    LabelZoek->show();
    RzButtonEditZoekGrootboekrekening->show();
}

void TTbsBekBudget::StringGridBudgetDblClick()
{
    const qint64 rekening = StringGridBudget->huidigeRekening();
    if (rekening <= 0)
        return;
    const int rij = StringGridBudget->currentRow();
    GrbMutatieLijstParameters p;
    p.rekening = rekening;
    p.perioden = m_perioden;
    p.volgorde = Hoofdscherm().VolgordeGrbMut;
    p.journalenOpnemen = m_journalen;
    const QString saldo = StringGridBudget->item(rij, 2) ? StringGridBudget->item(rij, 2)->text() : QString();
    ToonGrootboekmutaties(this, p, m_journaal ? &*m_journaal : nullptr, saldo);
}
