/*
 * Shows the mutations of one ledger account. The constructor builds the account and period edits,
 * the journal box, four buttons, a MutatieLijstRaster and a strip of total labels placed by hand
 * under the Debet and Credit columns. It then asks the period edits for the maximum period.
 * SpdStartenClick reads the list, stores the account, periods and journal, and shows or hides the
 * results through toon. SpdBNotitiesClick uses the account and periods stored there, and is
 * enabled only after a build that found the account.
 */
#include "reports/ui/TbsBekGrbMut.h"

#include "common/HoofdSchermStatus.h"
#include "common/StandFnk.h"
#include "data/ui/FrmLookup.h"
#include "data/DataModules.h"
#include "data/Periodes.h"
#include "data/StandJet.h"
#include "masterdata/ui/RelatieNummerEdit.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "reports/GrbMutatieLijst.h"
#include "reports/GrootboekOverzichtRegel.h"
#include "reports/OverzichtRekeningen.h"
#include "reports/ui/FrmBepaalVolgordeGrbMut.h"
#include "reports/ui/FrmEditGrootboekNotities.h"
#include "reports/ui/FrmZoekenGrbMut.h"
#include "reports/ui/MutatieLijstRaster.h"
#include "reports/ui/OverzichtBereikEdits.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

TTbsBekGrbMut::TTbsBekGrbMut(QWidget *parent) : TTabSheetForm(parent)
{
    auto *hoofd = new QVBoxLayout(this);
    auto *boven = new QGridLayout;
    auto *grbLabel = new QLabel(QStringLiteral("Grootboekrekening:"), this);
    RzButtonEditGrbVan = new RelatieNummerEdit(RelatieNummerEdit::Soort::Grootboekrekening, QStringLiteral("0"), this);
    RzButtonEditGrbVan->setNummerPickerOpTekst(true);
    // The width fits eight digits plus 60 pixels of room.
    RzButtonEditGrbVan->setFixedWidth(RzButtonEditGrbVan->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 60);
    grbLabel->setBuddy(RzButtonEditGrbVan);
    LabelGrbNaam = new QLabel(this);
    LabelGrbNaam->setObjectName(QStringLiteral("LabelGrbNaam"));
    auto *rekening = new QHBoxLayout;
    rekening->addWidget(RzButtonEditGrbVan);
    rekening->addWidget(LabelGrbNaam, 1);
    boven->addWidget(grbLabel, 0, 0);
    boven->addLayout(rekening, 0, 1);
    boven->addWidget(new QLabel(QStringLiteral("Periode:"), this), 1, 0);
    auto *periode = new QHBoxLayout;
    RzButtonEditPer = new PeriodeBereikEdits(QStringLiteral("Selecteren periode (F4)"), this);
    LabelPeriodeTekst = new QLabel(this);
    LabelPeriodeTekst->setObjectName(QStringLiteral("LabelPeriodeTekst"));
    periode->addWidget(RzButtonEditPer);
    periode->addWidget(LabelPeriodeTekst, 1);
    boven->addLayout(periode, 1, 1);
    CheckBoxOnvJnl = new QCheckBox(QStringLiteral("Onverwerkte journalen opnemen"), this);
    boven->addWidget(CheckBoxOnvJnl, 0, 2);
    boven->setColumnStretch(1, 1);
    hoofd->addLayout(boven);

    auto *knoppen = new QHBoxLayout;
    const auto knop = [this, knoppen](const QString &tekst, const QString &hint) {
        auto *b = new QToolButton(this);
        b->setText(tekst);
        if (!hint.isEmpty())
            b->setToolTip(hint);
        knoppen->addWidget(b);
        return b;
    };
    SpdStarten = knop(QStringLiteral("&Opbouwen overzicht"), {});
    SpdBZoeken = knop(QStringLiteral("Zoeken"), QStringLiteral("Zoeken in grootboekmutaties"));
    SpdBVolgorde = knop(QStringLiteral("Volgorde"), QStringLiteral("Kies volgorde van grootboekmutaties"));
    SpdBNotities = knop(QStringLiteral("Notities"), QStringLiteral("Notities bewerken"));
    // Notes stay disabled until a build finds the account whose number they need.
    SpdBNotities->setEnabled(false);
    knoppen->addStretch();
    hoofd->addLayout(knoppen);

    DBGridGrbMut = new MutatieLijstRaster(this);
    hoofd->addWidget(DBGridGrbMut, 1);
    // The totals stand under the Debet and Credit columns (plaatsTotalen).
    m_totalen = new QWidget(this);
    // The labels are children of m_totalen with no layout, so plaatsTotalen sets their geometry by
    // hand.
    LabelSaldo = new QLabel(m_totalen);
    LabelSaldo->setObjectName(QStringLiteral("LabelSaldo"));
    LabelDebet = new QLabel(m_totalen);
    LabelDebet->setObjectName(QStringLiteral("LabelDebet"));
    LabelCredit = new QLabel(m_totalen);
    LabelCredit->setObjectName(QStringLiteral("LabelCredit"));
    for (QLabel *l : {LabelDebet, LabelCredit})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The strip's height is a label's height plus 6 pixels.
    m_totalen->setFixedHeight(LabelSaldo->sizeHint().height() + 6);
    hoofd->addWidget(m_totalen);
    // Resizing a column or scrolling sideways moves the Debet and Credit columns, so the totals
    // are placed again to stay under them.
    connect(DBGridGrbMut->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { plaatsTotalen(); });
    connect(DBGridGrbMut->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { plaatsTotalen(); });
    toon(false);

    connect(SpdStarten, &QToolButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { SpdStartenClick(); }); });
    connect(SpdBZoeken, &QToolButton::clicked, this, [this] {
        TFrmZoekenGrbMut d(this);
        d.exec();
    });
    connect(SpdBVolgorde, &QToolButton::clicked, this, [this] {
        TFrmBepaalVolgordeGrbMut d(this);
        d.exec();
    });
    connect(SpdBNotities, &QToolButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { SpdBNotitiesClick(); }); });

    // m_maximumperiode keeps its default of 12 until openen returns a value.
    UitvoerenMetAfhandeling(this, [this] {
        m_maximumperiode = RzButtonEditPer->openen(this);
    });
}

void TTbsBekGrbMut::FormClose()
{
    SluitPeriodeLookup();
}

void TTbsBekGrbMut::plaatsTotalen()
{
    const QHeaderView *kop = DBGridGrbMut->horizontalHeader();
    // links is the grid's left edge in m_totalen's coordinates plus the grid frame. For example,
    // with the grid at x 10, the strip at x 10 and a frame of 1, links is 1.
    const int links = DBGridGrbMut->geometry().x() - m_totalen->geometry().x() + DBGridGrbMut->frameWidth();
    const int hoogte = m_totalen->height();
    LabelSaldo->setGeometry(links, 0, 400, hoogte);
    for (const auto &[label, veld] : {std::pair{LabelDebet, "Debet"}, {LabelCredit, "Credit"}}) {
        const int kolom = DBGridGrbMut->Lijst->veldIndex(QString::fromLatin1(veld));
        // sectionViewportPosition already includes the horizontal scroll. For example, a Debet
        // section at viewport x 300 and 90 wide puts its label at links + 300, 86 wide.
        label->setGeometry(links + kop->sectionViewportPosition(kolom), 0, kop->sectionSize(kolom) - 4, hoogte);
    }
}

void TTbsBekGrbMut::resizeEvent(QResizeEvent *event)
{
    TTabSheetForm::resizeEvent(event);
    plaatsTotalen();
}

void TTbsBekGrbMut::toon(bool zichtbaar)
{
    // Only these widgets are hidden. m_totalen keeps its place and height in the layout, and
    // LabelPeriodeTekst is cleared instead.
    for (QWidget *w : std::initializer_list<QWidget *>{DBGridGrbMut, LabelGrbNaam, LabelSaldo, LabelDebet, LabelCredit})
        w->setVisible(zichtbaar);
}

void TTbsBekGrbMut::SpdStartenClick()
{
    // The number is forced into 0 to 999999, for example 1234567 becomes 999999, and then written
    // back into the edit.
    const qint64 rekening = std::clamp<qint64>(VeiligStrToInt(RzButtonEditGrbVan->text()), 0, 999999);
    RzButtonEditGrbVan->setText(QString::number(rekening));
    const PeriodeBereik perioden = RzButtonEditPer->normaliseren(m_maximumperiode);
    // The period text is built before the read but shown only when the account is found.
    const QString periodeTekst = PeriodeTekst(HuidigePeriodeKalender(), perioden);
    BerichtenDoorlaten(true);

    // The list shown stays until the new one is read: also during a wait for another
    // workstation, and after a wait or a read that failed.
    const bool journalen = CheckBoxOnvJnl->isChecked();
    // Journal lines are read only when the box is checked. They use the same order as the column
    // balance's journaalVolgorde.
    std::optional<JournaalRegels> journaal;
    if (journalen)
        journaal = LeesOnverwerkteJournaalregels(perioden.van, perioden.tm, QStringLiteral("Periode, Dagboek, Regelnummer"));
    GrbMutatieLijstParameters p;
    p.rekening = rekening;
    p.perioden = perioden;
    p.volgorde = Hoofdscherm().VolgordeGrbMut;
    p.journalenOpnemen = journalen;
    std::optional<GrbMutatieLijst> lijst = GrbMutatieLijstOpbouwen(p, journaal ? &*journaal : nullptr);
    // These are stored even when the account is not found, so m_rekening can name an account that
    // does not exist. In that case the notes button stays disabled.
    m_rekening = rekening;
    m_perioden = perioden;
    m_journaal = std::move(journaal);
    if (!lijst) {
        // No such account: nothing is shown.
        toon(false);
        LabelPeriodeTekst->clear();
        SpdBNotities->setEnabled(false);
        return;
    }
    LabelSaldo->setText(QStringLiteral("Saldo: ") + OverzichtBedrag(lijst->saldo).trimmed());
    LabelDebet->setText(OverzichtBedrag(lijst->debet).trimmed());
    LabelCredit->setText(OverzichtBedrag(lijst->credit).trimmed());
    LabelGrbNaam->setText(lijst->naam);
    LabelPeriodeTekst->setText(periodeTekst);
    // The rows are moved into the grid.
    DBGridGrbMut->vul(std::move(lijst->regels));
    toon(true);
    // The totals are placed after toon(true), so they are measured against the shown grid.
    plaatsTotalen();
    SpdBNotities->setEnabled(true);
}

void TTbsBekGrbMut::SpdBNotitiesClick()
{
    Tabel &grb = StandJet().TableAGrb;
    if (!grb.isOpen())
        grb.open();
    grb.ververs();
    // m_rekening is the account of the last build. If it is no longer in the table, no dialog
    // opens.
    if (!grb.locate(QStringLiteral("Nummer"), m_rekening))
        return;
    TFrmEditGrootboekNotities d(this);
    // The year is the first period of the last build, as with the notes double click in the column
    // balance.
    d.Jaar = m_perioden.van;
    d.ModusInstellen(&grb, TFrmEdit::Wijzigen);
    d.exec();
}
