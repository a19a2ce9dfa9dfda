/*
 * Builds the column balance on the shared ledger-grid screen: nine columns with the notes last, a
 * Volgorde button inserted into the base's button row, and handlers for the grid's kiezen and
 * toets signals. bereken maps the screen's ranges and check boxes into KolommenbalansParameters
 * and returns the rows. Before doing anything, both handlers call zoekRekening. It positions the
 * ledger table on the current row's account before the notes dialog is given that table.
 */
#include "reports/ui/TbsBekGrbKol.h"

#include "common/StandFnk.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "reports/KolommenbalansBerekening.h"
#include "reports/OverzichtRekeningen.h"
#include "reports/ui/FrmBekGrbKolSaldi.h"
#include "reports/ui/FrmBepaalVolgordeGrbMut.h"
#include "reports/ui/FrmEditGrootboekNotities.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QToolButton>

namespace {

std::vector<OverzichtRaster::Kolom> kolommen()
{
    return {{QStringLiteral("Nummer"), 62},        {QStringLiteral("Naam"), 230, true},
            {QStringLiteral("Beginbalans"), 90},   {QStringLiteral("Saldo"), 90},
            {QStringLiteral("VW Debet"), 90},      {QStringLiteral("VW Credit"), 90},
            {QStringLiteral("Balans Debet"), 90},  {QStringLiteral("Balans Credit"), 90},
            {QStringLiteral("Notities"), 136, true}};
}

// This must equal the index of "Notities" in kolommen(), counted from 0 with Nummer as 0. The two
// have to change together.
constexpr int NotitiesKolom = 8;

// The account in the ledger table, for the notes dialog; false when there is none.
bool zoekRekening(qint64 rekening)
{
    // huidigeRekening gives 0 for a row without an account number, so such a row stops here.
    if (rekening <= 0)
        return false;
    Tabel &grb = StandJet().TableAGrb;
    if (!grb.isOpen())
        grb.open();
    grb.ververs();
    return grb.locate(QStringLiteral("Nummer"), rekening);
}

} // namespace

TTbsBekGrbKol::TTbsBekGrbKol(QWidget *parent) : TGrootboekRasterScherm(QStringLiteral("Periode selecteren (F4)"), kolommen(), parent)
{
    StringGridGrbKol = Raster;
    StringGridGrbKol->setObjectName(QStringLiteral("StringGridGrbKol"));
    StringGridGrbKol->setNotitiesKolom(NotitiesKolom);
    SpdBVolgorde = new QToolButton(this);
    SpdBVolgorde->setText(QStringLiteral("Volgorde"));
    SpdBVolgorde->setToolTip(QStringLiteral("Kies volgorde van grootboekmutaties"));
    // Index 1 puts the button second in the base's button row.
    m_knoppen->insertWidget(1, SpdBVolgorde);
    connect(SpdBVolgorde, &QToolButton::clicked, this, [this] {
        TFrmBepaalVolgordeGrbMut d(this);
        d.exec();
    });
    connect(StringGridGrbKol, &OverzichtRaster::kiezen, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { StringGridGrbKolDblClick(); }); });
    connect(StringGridGrbKol, &OverzichtRaster::toets, this,
            [this](int t) { UitvoerenMetAfhandeling(this, [this, t] { StringGridGrbKolKeyDown(t); }); });
}

GrootboekOverzichtRegels TTbsBekGrbKol::bereken(NummerBereik rekeningen, PeriodeBereik perioden, const JournaalRegels *journaal)
{
    KolommenbalansParameters p;
    p.rekeningen = rekeningen;
    p.perioden = perioden;
    p.alleenMetMutaties = CheckBoxAlleenSaldo->isChecked();
    p.subtotalen = CheckBoxSubtotalen->isChecked();
    p.journalenOpnemen = journaal != nullptr;
    p.weergave = OverzichtWeergave::Scherm;
    return KolommenbalansBerekenen(p, journaal).regels;
}

void TTbsBekGrbKol::StringGridGrbKolDblClick()
{
    const qint64 rekening = StringGridGrbKol->huidigeRekening();
    if (!zoekRekening(rekening))
        return;
    // Only the notes column opens the notes editor. Any other cell goes to the account's
    // mutations.
    if (StringGridGrbKol->currentColumn() != NotitiesKolom) {
        toonMutaties(3);
        return;
    }
    // The row is saved before the modal dialog runs, so the cell updated afterwards is the one
    // that was clicked.
    const int rij = StringGridGrbKol->currentRow();
    TFrmEditGrootboekNotities d(this);
    d.Jaar = m_perioden.van;
    d.ModusInstellen(&StandJet().TableAGrb, TFrmEdit::Wijzigen);
    d.exec();
    // After the dialog, the notes of just this account for year m_perioden.van are read back. They
    // are written into the cell with line breaks turned into spaces, so the grid shows the edit
    // without a rebuild. The item check guards a row without a notes cell.
    const std::vector<OverzichtRekening> r = LeesOverzichtRekeningen({rekening, rekening}, NotitiesVeld(m_perioden.van));
    if (!r.empty() && StringGridGrbKol->item(rij, NotitiesKolom))
        StringGridGrbKol->item(rij, NotitiesKolom)->setText(RegeleindenNaarSpatie(r.front().Notities));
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
    // F5 gives a step of 1; any other key that gets here (F6) gives 2. For example, with
    // m_perioden.van 25, F5 gives 26 and F6 gives 27. When van is 19 or lower the base is 60,
    // giving 61 or 62. If IsVorigJaarPeriode rejects the result, nothing opens.
    const int stap = toets == Qt::Key_F5 ? 1 : 2;
    const int jaar = m_perioden.van > 19 ? m_perioden.van + stap : 60 + stap;
    if (!IsVorigJaarPeriode(jaar))
        return;
    TFrmEditGrootboekNotities d(this);
    d.Jaar = jaar;
    // The notes open in Bekijken mode, unlike the Wijzigen mode used for the double click on the
    // notes column.
    d.ModusInstellen(&StandJet().TableAGrb, TFrmEdit::Bekijken);
    d.exec();
}
