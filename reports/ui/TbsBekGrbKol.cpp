#include "reports/ui/TbsBekGrbKol.h"

#include "common/HoofdSchermStatus.h"
#include "common/StandFnk.h"
#include "data/ui/FrmLookup.h"
#include "data/DataModules.h"
#include "data/Periodes.h"
#include "data/StandJet.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "reports/KolommenbalansBerekening.h"
#include "reports/OverzichtRekeningen.h"
#include "reports/ui/FrmBekGrbKolMut.h"
#include "reports/ui/FrmBekGrbKolSaldi.h"
#include "reports/ui/FrmBepaalVolgordeGrbMut.h"
#include "reports/ui/FrmEditGrootboekNotities.h"
#include "reports/ui/OverzichtBereikEdits.h"
#include "reports/ui/OverzichtRaster.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

std::vector<OverzichtRaster::Kolom> kolommen()
{
    return {{QStringLiteral("Nummer"), 50},        {QStringLiteral("Naam"), 240, true},
            {QStringLiteral("Beginbalans"), 82},   {QStringLiteral("Saldo"), 82},
            {QStringLiteral("VW Debet"), 82},      {QStringLiteral("VW Credit"), 82},
            {QStringLiteral("Balans Debet"), 82},  {QStringLiteral("Balans Credit"), 82},
            {QStringLiteral("Notities"), 136, true}};
}

// The account in the ledger table, for the notes dialog; false when there is none.
bool zoekRekening(qint64 rekening)
{
    if (rekening <= 0)
        return false;
    Tabel &grb = StandJet().TableAGrb;
    if (!grb.isOpen())
        grb.open();
    grb.ververs();
    return grb.locate(QStringLiteral("Nummer"), rekening);
}

} // namespace

TTbsBekGrbKol::TTbsBekGrbKol(QWidget *parent) : TTabSheetForm(parent)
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
    RzButtonEditPer = new PeriodeBereikEdits(QStringLiteral("Periode selecteren (F4)"), this);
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
    SpdBVolgorde = new QToolButton(this);
    SpdBVolgorde->setText(QStringLiteral("Volgorde"));
    SpdBVolgorde->setToolTip(QStringLiteral("Kies volgorde van grootboekmutaties"));
    LabelZoek = new QLabel(QStringLiteral("&Zoek:"), this);
    RzButtonEditZoekGrootboekrekening = new KnopEdit(this);
    RzButtonEditZoekGrootboekrekening->setToolTip(QStringLiteral("Zoeken grootboekrekening"));
    RzButtonEditZoekGrootboekrekening->setKnopHint(QStringLiteral("Zoeken grootboekrekening"));
    RzButtonEditZoekGrootboekrekening->setFixedWidth(200);
    LabelZoek->setBuddy(RzButtonEditZoekGrootboekrekening);
    knoppen->addWidget(SpdStarten);
    knoppen->addWidget(SpdBVolgorde);
    knoppen->addSpacing(20);
    knoppen->addWidget(LabelZoek);
    knoppen->addWidget(RzButtonEditZoekGrootboekrekening);
    knoppen->addStretch();
    hoofd->addLayout(knoppen);

    StringGridGrbKol = new OverzichtRaster(kolommen(), this);
    StringGridGrbKol->setObjectName(QStringLiteral("StringGridGrbKol"));
    StringGridGrbKol->setNotitiesKolom(8);
    hoofd->addWidget(StringGridGrbKol, 1);
    StringGridGrbKol->hide();
    LabelZoek->hide();
    RzButtonEditZoekGrootboekrekening->hide();

    connect(SpdStarten, &QToolButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { SpdStartenClick(); }); });
    connect(SpdBVolgorde, &QToolButton::clicked, this, [this] {
        TFrmBepaalVolgordeGrbMut d(this);
        d.exec();
    });
    connect(RzButtonEditZoekGrootboekrekening, &KnopEdit::knopGeklikt, this, [this] { Zoeken(); });
    connect(RzButtonEditZoekGrootboekrekening, &QLineEdit::returnPressed, this, [this] { Zoeken(); });
    connect(StringGridGrbKol, &OverzichtRaster::kiezen, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { StringGridGrbKolDblClick(); }); });
    connect(StringGridGrbKol, &OverzichtRaster::toets, this,
            [this](int t) { UitvoerenMetAfhandeling(this, [this, t] { StringGridGrbKolKeyDown(t); }); });

    UitvoerenMetAfhandeling(this, [this] {
        MaakPeriodeLookup(this);
        m_maximumperiode = HuidigePeriodeKalender().Maximumperiode;
        RzButtonEditPer->Tm->setText(QString::number(m_maximumperiode));
    });
}

void TTbsBekGrbKol::FormClose()
{
    SluitPeriodeLookup();
}

void TTbsBekGrbKol::SpdStartenClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    StringGridGrbKol->hide();
    m_perioden = RzButtonEditPer->normaliseren(m_maximumperiode);
    const NummerBereik rekeningen = RzButtonEditGrb->normaliseren();
    LabelPeriodeTekst->setText(PeriodeTekst(HuidigePeriodeKalender(), m_perioden));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    m_journalen = CheckBoxOnvJnl->isChecked();
    m_journaal.reset();
    if (m_journalen)
        m_journaal = LeesOnverwerkteJournaalregels(m_perioden.van, m_perioden.tm, QStringLiteral("Periode, Dagboek, Regelnummer"));
    KolommenbalansParameters p;
    p.rekeningen = rekeningen;
    p.perioden = m_perioden;
    p.alleenMetMutaties = CheckBoxAlleenSaldo->isChecked();
    p.subtotalen = CheckBoxSubtotalen->isChecked();
    p.journalenOpnemen = m_journalen;
    p.weergave = OverzichtWeergave::Scherm;
    const Kolommenbalans k = KolommenbalansBerekenen(p, m_journaal ? &*m_journaal : nullptr);
    StringGridGrbKol->vul(k.regels);
    StringGridGrbKol->show();
    StringGridGrbKol->setFocus();
    if (StringGridGrbKol->rowCount() > 0)
        StringGridGrbKol->setCurrentCell(0, 0);
    LabelZoek->show();
    RzButtonEditZoekGrootboekrekening->show();
}

void TTbsBekGrbKol::Zoeken()
{
    const QString tekst = RzButtonEditZoekGrootboekrekening->text();
    if (tekst.isEmpty())
        return;
    if (StringGridGrbKol->zoek(tekst))
        StringGridGrbKol->setFocus();
}

void TTbsBekGrbKol::StringGridGrbKolDblClick()
{
    const qint64 rekening = StringGridGrbKol->huidigeRekening();
    if (!zoekRekening(rekening))
        return;
    const int rij = StringGridGrbKol->currentRow();
    if (StringGridGrbKol->currentColumn() == StringGridGrbKol->notitiesKolom()) {
        TFrmEditGrootboekNotities d(this);
        d.Jaar = m_perioden.van;
        d.ModusInstellen(&StandJet().TableAGrb, TFrmEdit::Wijzigen);
        d.exec();
        const std::vector<OverzichtRekening> r = LeesOverzichtRekeningen({rekening, rekening}, NotitiesVeld(m_perioden.van));
        if (!r.empty() && StringGridGrbKol->item(rij, 8))
            StringGridGrbKol->item(rij, 8)->setText(RegeleindenNaarSpatie(r.front().Notities));
        return;
    }
    GrbMutatieLijstParameters p;
    p.rekening = rekening;
    p.perioden = m_perioden;
    p.volgorde = Hoofdscherm().VolgordeGrbMut;
    p.journalenOpnemen = m_journalen;
    const QString saldo = StringGridGrbKol->item(rij, 3) ? StringGridGrbKol->item(rij, 3)->text() : QString();
    ToonGrootboekmutaties(this, p, m_journaal ? &*m_journaal : nullptr, saldo);
}

void TTbsBekGrbKol::StringGridGrbKolKeyDown(int toets)
{
    const qint64 rekening = StringGridGrbKol->huidigeRekening();
    if (!zoekRekening(rekening))
        return;
    if (toets == Qt::Key_F4) {
        TFrmBekGrbKolSaldi d(this);
        if (d.Openen(rekening))
            d.exec();
        return;
    }
    const int stap = toets == Qt::Key_F5 ? 1 : 2;
    const int jaar = m_perioden.van > 19 ? m_perioden.van + stap : 60 + stap;
    if (!IsVorigJaarPeriode(jaar))
        return;
    TFrmEditGrootboekNotities d(this);
    d.Jaar = jaar;
    d.ModusInstellen(&StandJet().TableAGrb, TFrmEdit::Bekijken);
    d.exec();
}
