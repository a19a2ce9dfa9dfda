/*
 * Builds the rounding tab: a day book choice, a standard cost centre choice, and a period field
 * whose button opens a picker of history years. At start-up the combos and the picker are filled.
 * A click on start passes period, day book and cost centre to the m_afronding member together with
 * the status box, and keeps its result. FormClose frees the picker, and AfrondingPeriodenVullen
 * checks for that before it fills.
 */
#include "vat_assets_closing/ui/TbsDivAfrPer.h"

#include "data/ui/FrmLookup.h"
#include "journal/ui/StatusVerwerking.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "vat_assets_closing/ui/AfsluitingKeuzes.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TTbsDivAfrPer::TTbsDivAfrPer(QWidget *parent) : TTabSheetForm(parent)
{
    auto *hoofd = new QVBoxLayout(this);
    auto *gegevens = new QGroupBox(QStringLiteral("Gegevens afronden"), this);
    auto *l = new QVBoxLayout(gegevens);
    auto *uitleg =
        new QLabel(QStringLiteral("Met deze funktie kunt u het grootboek van een bepaalde periode afronden op hele bedragen"), gegevens);
    QFont vet = uitleg->font();
    vet.setBold(true);
    uitleg->setFont(vet);
    uitleg->setWordWrap(true);
    l->addWidget(uitleg);
    auto *form = new QFormLayout;
    JvDBLookupComboDagboek = new QComboBox(gegevens);
    JvDBLookupComboDagboek->setObjectName(QStringLiteral("JvDBLookupComboDagboek"));
    JvDBLookupComboDagboek->setMinimumWidth(300);
    form->addRow(QStringLiteral("Dagboek:"), JvDBLookupComboDagboek);
    JvDBLookupComboKstP = new QComboBox(gegevens);
    JvDBLookupComboKstP->setObjectName(QStringLiteral("JvDBLookupComboKstP"));
    JvDBLookupComboKstP->setMinimumWidth(300);
    form->addRow(QStringLiteral("Standaard kostenplaats:"), JvDBLookupComboKstP);
    RzButtonEditPeriode = new KnopEdit(gegevens);
    RzButtonEditPeriode->setObjectName(QStringLiteral("RzButtonEditPeriode"));
    // The period starts at 61 and is read-only, so it changes only through the picker button.
    RzButtonEditPeriode->setText(QStringLiteral("61"));
    RzButtonEditPeriode->setReadOnly(true);
    RzButtonEditPeriode->setMaximumWidth(80);
    RzButtonEditPeriode->setKnopHint(QStringLiteral("Selecteren periode (F4)"));
    form->addRow(QStringLiteral("Periode:"), RzButtonEditPeriode);
    l->addLayout(form);
    hoofd->addWidget(gegevens);

    GroupBoxStatus = MaakStatusMetStartknop(this, hoofd, QStringLiteral("&Start afronden"), ButtonStart);
    // Owned by the tab and deleted in FormClose rather than left to Qt's parent.
    PeriodeLookup = new TFrmLookupPeriodeNaar(this);

    connect(RzButtonEditPeriode, &KnopEdit::knopGeklikt, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { RzButtonEditPeriodeButtonClick(); }); });
    connect(ButtonStart, &QPushButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { ButtonStartClick(); }); });

    // The filling at start-up goes through the same UitvoerenMetAfhandeling wrapper as the button
    // handlers.
    UitvoerenMetAfhandeling(this, [this] {
        GroupBoxStatus->LabelStatus->clear();
        DagboekenVullen(JvDBLookupComboDagboek);
        // No day book is selected after filling, so a start without a choice takes the "no day
        // book" branch in ButtonStartClick.
        JvDBLookupComboDagboek->setCurrentIndex(-1);
        KostenplaatsenVullen(JvDBLookupComboKstP);
        AfrondingPeriodenVullen();
    });
}

// The picker pointer is nulled after deletion; AfrondingPeriodenVullen tests it and then skips
// filling.
void TTbsDivAfrPer::FormClose()
{
    delete PeriodeLookup;
    PeriodeLookup = nullptr;
}

void TTbsDivAfrPer::AfrondingPeriodenVullen()
{
    // Offers only history years 61 through 66, each row built by PeriodeRegels.
    if (PeriodeLookup)
        PeriodeLookup->VulLijst(PeriodeRegels(61, 66));
}

void TTbsDivAfrPer::RzButtonEditPeriodeButtonClick()
{
    // An empty optional means nothing was picked, and the field keeps its text.
    if (const std::optional<int> p = KiesUit(PeriodeLookup))
        RzButtonEditPeriode->setText(QString::number(*p));
}

void TTbsDivAfrPer::ButtonStartClick()
{
    ButtonStart->setEnabled(false); // until the tab is opened again
    // currentIndex is -1 while no day book is chosen, as set at start-up. For example, with no day
    // book, periode and dagboek are both passed as 0.
    const bool gekozen = JvDBLookupComboDagboek->currentIndex() >= 0;
    // Without a day book neither the day book nor the period counts.
    const int periode = gekozen ? AfrondingPeriodeUitTekst(RzButtonEditPeriode->text()) : 0;
    const int dagboek = gekozen ? JvDBLookupComboDagboek->currentData().toInt() : 0;
    // The cost centre is taken from its combo whether or not a day book is chosen.
    const qint64 kostenplaats = JvDBLookupComboKstP->currentData().toLongLong();
    m_uitkomst = m_afronding.start(periode, dagboek, kostenplaats, GroupBoxStatus);
}
