/*
 * Builds the fixed journal entries tab around a VasteJournaalposten member that holds all the
 * state. voorbereiden at construction supplies the day book, the template count, the target period
 * and the booking date that the tab shows. Every edit of period or date is handed to the member,
 * and the edit then shows the value the member keeps. Start checks the fields, then copies the
 * templates and reports in the status group. The period picker belongs to the tab until FormClose
 * deletes it; after that, the picker handlers do nothing.
 */
#include "journal/ui/TbsVwkVstJnp.h"

#include "common/StandFnk.h"
#include "common/ui/TabbladActies.h"
#include "data/ui/FrmLookup.h"
#include "journal/JournaalGenerator.h"
#include "journal/ui/StatusVerwerking.h"
#include "platform/db/NlFormaat.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TTbsVwkVstJnp::TTbsVwkVstJnp(QWidget *parent) : TTabSheetForm(parent)
{
    auto *hoofd = new QVBoxLayout(this);
    auto *gegevens = new QGroupBox(QStringLiteral("Gegevens journaal"), this);
    auto *form = new QFormLayout(gegevens);
    LabelDagboek = new QLabel(gegevens);
    form->addRow(QStringLiteral("Dagboek:"), LabelDagboek);
    RzButtonEditPeriode = new KnopEdit(gegevens);
    RzButtonEditPeriode->setObjectName(QStringLiteral("RzButtonEditPeriode"));
    RzButtonEditPeriode->setKnopHint(QStringLiteral("Selecteren periode (F4)"));
    // Typing allows only whole numbers from 0 to 99; the member decides the final period.
    RzButtonEditPeriode->setValidator(new QIntValidator(0, 99, RzButtonEditPeriode));
    RzButtonEditPeriode->setMaximumWidth(80);
    form->addRow(QStringLiteral("Periode:"), RzButtonEditPeriode);
    JvDateEditBoekingsdatum = new DatumEdit(gegevens);
    JvDateEditBoekingsdatum->setObjectName(QStringLiteral("JvDateEditBoekingsdatum"));
    JvDateEditBoekingsdatum->setAccessibleName(QStringLiteral("Boekingsdatum"));
    JvDateEditBoekingsdatum->setMaximumWidth(120);
    form->addRow(QStringLiteral("Boekingsdatum:"), JvDateEditBoekingsdatum);
    LabelAantal = new QLabel(gegevens);
    form->addRow(QStringLiteral("Aantal regels:"), LabelAantal);
    hoofd->addWidget(gegevens);

    GroupBoxStatus = MaakStatusMetStartknop(this, hoofd, QStringLiteral("&Start verwerking"), ButtonStart);

    // FormClose deletes this picker and clears the pointer, so each use of it checks for null
    // first.
    PeriodeLookup = new TFrmLookupPeriodeNaar(this);

    connect(RzButtonEditPeriode, &KnopEdit::knopGeklikt, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { RzButtonEditPeriodeButtonClick(); }); });
    connect(RzButtonEditPeriode, &QLineEdit::editingFinished, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { RzButtonEditPeriodeExit(); }); });
    connect(JvDateEditBoekingsdatum, &QLineEdit::editingFinished, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { JvDateEditBoekingsdatumExit(); }); });
    connect(ButtonStart, &QPushButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { ButtonStartClick(); }); });

    // voorbereiden must come first, because the labels and toonPeriode read what it prepared.
    UitvoerenMetAfhandeling(this, [this] {
        m_posten.voorbereiden();
        LabelDagboek->setText(QString::number(m_posten.dagboek()));
        LabelAantal->setText(QString::number(m_posten.aantalSjablonen()));
        toonPeriode();
        VastePeriodeLijstVullen();
    });
}

void TTbsVwkVstJnp::FormClose()
{
    delete PeriodeLookup;
    PeriodeLookup = nullptr;
}

void TTbsVwkVstJnp::VastePeriodeLijstVullen()
{
    if (!PeriodeLookup)
        return;
    const PeriodeKalender kalender = LeesPeriodeKalender();
    QStringList regels;
    // Lists at most 14 periods, even when Maximumperiode is higher; a maximum below 1 gives an
    // empty list. The period is padded to two digits (4 becomes "04") so the picker handler can
    // take it from the first two characters.
    for (int p = 1; p <= std::min(kalender.Maximumperiode, 14); ++p)
        regels << QStringLiteral("%1: %2 t/m %3")
                      .arg(p, 2, 10, QLatin1Char('0'))
                      .arg(DatumNaarTekst(PeriodeDatum(kalender, p, false)), DatumNaarTekst(PeriodeDatum(kalender, p, true)));
    PeriodeLookup->VulLijst(regels);
}

void TTbsVwkVstJnp::toonPeriode()
{
    RzButtonEditPeriode->setText(QString::number(m_posten.doelperiode()));
    JvDateEditBoekingsdatum->setDatum(m_posten.boekingsdatum());
}

void TTbsVwkVstJnp::RzButtonEditPeriodeButtonClick()
{
    // A cancelled picker, or a choice shorter than two characters, changes nothing.
    if (!PeriodeLookup || PeriodeLookup->exec() != QDialog::Accepted || PeriodeLookup->Keuze.size() < 2)
        return;
    // For "04: …", left(2) is "04", which gives 4. toonPeriode then shows the period and booking
    // date the member settled on.
    m_posten.zetPeriode(VeiligStrToInt(PeriodeLookup->Keuze.left(2)));
    toonPeriode();
}

void TTbsVwkVstJnp::RzButtonEditPeriodeExit()
{
    // The edit is rewritten with the member's period, which may differ from what was typed.
    m_posten.zetPeriode(VeiligStrToInt(RzButtonEditPeriode->text()));
    RzButtonEditPeriode->setText(QString::number(m_posten.doelperiode()));
    // The booking date shown follows the new period, as the member derives it.
    AfgeleideDatumTonen(JvDateEditBoekingsdatum, m_posten.boekingsdatum());
}

void TTbsVwkVstJnp::JvDateEditBoekingsdatumExit()
{
    if (!JvDateEditBoekingsdatum->isGeldig())
        return; // the edit reports the wrong date itself
    // The edit shows the date that zetBoekingsdatum returns, not necessarily the one typed.
    JvDateEditBoekingsdatum->setDatum(m_posten.zetBoekingsdatum(JvDateEditBoekingsdatum->datum()));
}

void TTbsVwkVstJnp::ButtonStartClick()
{
    // When the field check fails, the button stays enabled for another try.
    if (!VeldenControleren(this))
        return;
    // Disabled once copying starts, so the templates are not copied twice from this tab.
    ButtonStart->setEnabled(false); // until the tab is opened again
    m_posten.kopieren(GroupBoxStatus);
}
