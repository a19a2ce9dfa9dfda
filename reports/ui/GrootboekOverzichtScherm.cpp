/*
 * Builds the selection panel of the overview tabs and the ledger grid tab on top of it.
 * TOverzichtScherm lays out a grid: the number range on row 0, the period range with its date
 * label on row 1, check boxes in column 2, and the button row below. TGrootboekRasterScherm adds
 * three check boxes, a search edit and an OverzichtRaster, all hidden until the first build.
 * SpdStartenClick normalises both ranges, reads the unposted journal lines only when asked, lets
 * the subclass's bereken make the lines and fills the grid. It keeps the periods and journal lines
 * of the shown overview, so toonMutaties opens the mutation dialog with what that overview counted
 * in.
 */
#include "reports/ui/GrootboekOverzichtScherm.h"

#include "common/HoofdSchermStatus.h"
#include "common/ui/MiddenRij.h"
#include "data/ui/FrmLookup.h"
#include "data/Periodes.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "reports/OverzichtRekeningen.h"
#include "reports/ui/FrmBekGrbKolMut.h"
#include "reports/ui/OverzichtBereikEdits.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

// The button belongs to `ouder` and sits centred in its own row, added at the end of `hoofd`.
QToolButton *MaakStartknop(QWidget *ouder, QVBoxLayout *hoofd, const QString &tekst)
{
    auto *knop = new QToolButton(ouder);
    knop->setText(tekst);
    knop->setToolButtonStyle(Qt::ToolButtonTextOnly);
    hoofd->addLayout(MiddenRij(knop));
    return knop;
}

TOverzichtScherm::TOverzichtScherm(const QString &bereikLabel, RelatieNummerEdit::Soort soort, const QString &hint,
                                   QWidget *parent)
    : TTabSheetForm(parent)
{
    m_hoofd = new QVBoxLayout(this);
    m_boven = new QGridLayout;
    auto *label = new QLabel(bereikLabel, this);
    RzButtonEditBereik = new NummerBereikEdits(soort, this);
    label->setBuddy(RzButtonEditBereik->Van);
    m_boven->addWidget(label, 0, 0);
    m_boven->addWidget(RzButtonEditBereik, 0, 1);
    m_boven->addWidget(new QLabel(QStringLiteral("Periode:"), this), 1, 0);
    auto *periode = new QHBoxLayout;
    RzButtonEditPer = new PeriodeBereikEdits(hint, this);
    LabelPeriodeTekst = new QLabel(this);
    LabelPeriodeTekst->setObjectName(QStringLiteral("LabelPeriodeTekst"));
    periode->addWidget(RzButtonEditPer);
    periode->addWidget(LabelPeriodeTekst, 1);
    m_boven->addLayout(periode, 1, 1);
    m_boven->setColumnStretch(3, 1);
    m_hoofd->addLayout(m_boven);
    m_knoppen = new QHBoxLayout;
    SpdStarten = new QToolButton(this);
    SpdStarten->setText(QStringLiteral("&Opbouwen overzicht"));
    m_knoppen->addWidget(SpdStarten);
    m_hoofd->addLayout(m_knoppen);

    // If openen fails, the assignment is skipped and m_maximumperiode keeps its initial 12.
    UitvoerenMetAfhandeling(this, [this] {
        m_maximumperiode = RzButtonEditPer->openen(this);
    });
}

// Pairs with the MaakPeriodeLookup that openen ran in the constructor.
void TOverzichtScherm::FormClose()
{
    SluitPeriodeLookup();
}

QCheckBox *TOverzichtScherm::voegKeuzeToe(const QString &tekst, bool aan)
{
    auto *keuze = new QCheckBox(tekst, this);
    keuze->setChecked(aan);
    // m_keuzes counts the boxes, so the first lands on row 0 beside the number range, the second
    // on row 1 beside the periods, and the third on row 2. Column 3 stretches, which keeps them
    // next to the edits.
    m_boven->addWidget(keuze, m_keuzes++, 2);
    return keuze;
}

TOverzichtScherm::Bereiken TOverzichtScherm::bereikenNormaliseren()
{
    Bereiken b;
    // Both ranges are written back into their edits. BerichtenDoorlaten then lets pending events
    // run, so the corrected values repaint before a long build.
    b.perioden = RzButtonEditPer->normaliseren(m_maximumperiode);
    b.nummers = RzButtonEditBereik->normaliseren();
    BerichtenDoorlaten(true);
    return b;
}

void TOverzichtScherm::periodenGetoond(PeriodeBereik perioden)
{
    // m_perioden changes only here, after a build succeeded, so toonMutaties uses the periods of
    // the shown overview, not whatever is typed now.
    m_perioden = perioden;
    LabelPeriodeTekst->setText(PeriodeTekst(HuidigePeriodeKalender(), perioden));
}

TGrootboekRasterScherm::TGrootboekRasterScherm(const QString &hint, std::vector<OverzichtRaster::Kolom> kolommen,
                                               QWidget *parent)
    : TOverzichtScherm(QStringLiteral("Grootboekrekening:"), RelatieNummerEdit::Soort::Grootboekrekening, hint, parent)
{
    // Both names point at the same widget.
    RzButtonEditGrb = RzButtonEditBereik;
    // These three boxes take grid rows 0, 1 and 2 in turn.
    CheckBoxAlleenSaldo = voegKeuzeToe(QStringLiteral("Alleen rekeningen met saldo"), true);
    CheckBoxSubtotalen = voegKeuzeToe(QStringLiteral("Subtotalen"), true);
    CheckBoxOnvJnl = voegKeuzeToe(QStringLiteral("Onverwerkte journalen opnemen"), false);
    LabelZoek = new QLabel(QStringLiteral("&Zoek:"), this);
    RzButtonEditZoekGrootboekrekening = new KnopEdit(this);
    RzButtonEditZoekGrootboekrekening->setToolTip(QStringLiteral("Zoeken grootboekrekening"));
    RzButtonEditZoekGrootboekrekening->setKnopHint(QStringLiteral("Zoeken grootboekrekening"));
    RzButtonEditZoekGrootboekrekening->setFixedWidth(200);
    LabelZoek->setBuddy(RzButtonEditZoekGrootboekrekening);
    m_knoppen->addSpacing(20);
    m_knoppen->addWidget(LabelZoek);
    m_knoppen->addWidget(RzButtonEditZoekGrootboekrekening);
    m_knoppen->addStretch();
    Raster = new OverzichtRaster(std::move(kolommen), this);
    m_hoofd->addWidget(Raster, 1);
    // Grid and search stay hidden until SpdStartenClick shows them after the first build.
    Raster->hide();
    LabelZoek->hide();
    RzButtonEditZoekGrootboekrekening->hide();

    connect(SpdStarten, &QToolButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { SpdStartenClick(); }); });
    connect(RzButtonEditZoekGrootboekrekening, &KnopEdit::knopGeklikt, this, [this] { Zoeken(); });
    // The search runs from the edit's button as well as from Return.
    connect(RzButtonEditZoekGrootboekrekening, &QLineEdit::returnPressed, this, [this] { Zoeken(); });
}

void TGrootboekRasterScherm::SpdStartenClick()
{
    // Cursor's destructor restores the cursor on every way out, including an exception from
    // bereken.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    const Bereiken b = bereikenNormaliseren();
    std::optional<JournaalRegels> journaal;
    // The journal is read only when the box is checked. bereken gets a pointer to it, or nullptr.
    if (CheckBoxOnvJnl->isChecked())
        journaal = LeesOnverwerkteJournaalregels(b.perioden.van, b.perioden.tm, journaalVolgorde());
    GrootboekOverzichtRegels regels = bereken(b.nummers, b.perioden, journaal ? &*journaal : nullptr);
    // These members are set only after bereken returns, so a failing build leaves those of the
    // shown overview in place.
    m_journalen = journaal.has_value();
    m_journaal = std::move(journaal);
    periodenGetoond(b.perioden);
    Raster->vul(regels);
    Raster->show();
    Raster->setFocus();
    // The first cell is selected only when the grid has rows, so that key navigation starts from
    // it.
    if (Raster->rowCount() > 0)
        Raster->setCurrentCell(0, 0);
    LabelZoek->show();
    RzButtonEditZoekGrootboekrekening->show();
}

void TGrootboekRasterScherm::Zoeken()
{
    // Focus moves to the grid only when zoek found a row; otherwise it stays in the search edit.
    if (Raster->zoek(RzButtonEditZoekGrootboekrekening->text()))
        Raster->setFocus();
}

void TGrootboekRasterScherm::toonMutaties(int saldoKolom)
{
    // A result of 0 or less, for example when there is no current row, opens nothing.
    const qint64 rekening = Raster->huidigeRekening();
    if (rekening <= 0)
        return;
    GrbMutatieLijstParameters p;
    p.rekening = rekening;
    p.perioden = m_perioden;
    p.volgorde = Hoofdscherm().VolgordeGrbMut;
    p.journalenOpnemen = m_journalen;
    // The balance cell may have no item; the dialog then gets an empty string.
    const QTableWidgetItem *saldo = Raster->item(Raster->currentRow(), saldoKolom);
    ToonGrootboekmutaties(this, p, m_journaal ? &*m_journaal : nullptr, saldo ? saldo->text() : QString());
}
