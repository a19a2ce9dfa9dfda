/*
 * Builds the depreciation run tab: the day book label, a group range, a period with a lookup
 * button, a flag to correct earlier periods, and a status box with the start button. The
 * constructor reads the day book number and the highest period once and opens the period lookup,
 * which FormClose closes. A start disables its button and normalises the period. It then hands the
 * day book, period, group range, flag and status box to m_verwerking.
 */
#include "vat_assets_closing/ui/TbsVwkAfsJnp.h"

#include "data/ui/FrmLookup.h"
#include "journal/JournaalGenerator.h"
#include "journal/ui/StatusVerwerking.h"
#include "platform/db/Verbinding.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "vat_assets_closing/ui/AfschrijvingGroepKeuze.h"
#include "vat_assets_closing/ui/TabbladOpmaak.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TTbsVwkAfsJnp::TTbsVwkAfsJnp(QWidget *parent) : TTabSheetForm(parent)
{
    setObjectName(QStringLiteral("TbsVwkAfsJnp"));
    auto *hoofd = new QVBoxLayout(this);
    auto *gegevens = new QGroupBox(QStringLiteral("Gegevens journaal"), this);
    auto *form = new QFormLayout(gegevens);
    LabelDagboek = new QLabel(gegevens);
    LabelDagboek->setObjectName(QStringLiteral("LabelDagboek"));
    form->addRow(QStringLiteral("Dagboek:"), LabelDagboek);
    JvDBLookupComboAfsGrpVan = new AfschrijvingGroepKeuze(0, gegevens);
    JvDBLookupComboAfsGrpVan->setObjectName(QStringLiteral("JvDBLookupComboAfsGrpVan"));
    JvDBLookupComboAfsGrpTm = new AfschrijvingGroepKeuze(999999, gegevens);
    JvDBLookupComboAfsGrpTm->setObjectName(QStringLiteral("JvDBLookupComboAfsGrpTm"));
    form->addRow(QStringLiteral("Afschrijvingsgroep:"), VanTmRij(JvDBLookupComboAfsGrpVan, JvDBLookupComboAfsGrpTm, gegevens));
    RzButtonEditPeriode = new KnopEdit(gegevens);
    RzButtonEditPeriode->setObjectName(QStringLiteral("RzButtonEditPeriode"));
    RzButtonEditPeriode->setText(QStringLiteral("61"));
    RzButtonEditPeriode->setKnopHint(QStringLiteral("Selecteren periode (F4)"));
    RzButtonEditPeriode->setMaximumWidth(80);
    form->addRow(QStringLiteral("Periode:"), RzButtonEditPeriode);
    CheckBoxVoorgPer = new QCheckBox(gegevens);
    CheckBoxVoorgPer->setObjectName(QStringLiteral("CheckBoxVoorgPer"));
    form->addRow(QStringLiteral("Voorgaande perioden corrigeren:"), CheckBoxVoorgPer);
    hoofd->addWidget(gegevens);

    GroupBoxStatus = MaakStatusMetStartknop(this, hoofd, QStringLiteral("&Start verwerking"), ButtonStart);

    connect(RzButtonEditPeriode, &KnopEdit::knopGeklikt, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { RzButtonEditPeriodeButtonClick(); }); });
    connect(ButtonStart, &QPushButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { ButtonStartClick(); }); });

    UitvoerenMetAfhandeling(this, [this] {
        // The day book comes from the first AfschrijvingControle row in rowid order; it is kept in
        // m_dagboek for every run and only shown in the label.
        m_dagboek = Boekhouding()
                        .waarde(QStringLiteral("SELECT Dagboeknummer FROM AfschrijvingControle ORDER BY rowid LIMIT 1"))
                        .toInt();
        LabelDagboek->setText(QString::number(m_dagboek));
        // The status label starts empty, so whatever it shows later comes from a run.
        GroupBoxStatus->LabelStatus->clear();
        m_maximumperiode = LeesPeriodeKalender().Maximumperiode;
        MaakPeriodeLookup(this);
    });
}

void TTbsVwkAfsJnp::FormClose()
{
    SluitPeriodeLookup();
}

void TTbsVwkAfsJnp::RzButtonEditPeriodeButtonClick()
{
    if (const std::optional<int> periode = KiesPeriode())
        RzButtonEditPeriode->setText(QString::number(*periode).rightJustified(2, u'0'));
}

void TTbsVwkAfsJnp::ButtonStartClick()
{
    ButtonStart->setEnabled(false); // until the tab is opened again
    // The period is normalised here against m_maximumperiode but not written back, so the edit
    // keeps the text as typed while the run uses the corrected number.
    const int periode = AfschrijvingVerwerking::PeriodeNormaliseren(RzButtonEditPeriode->text(), m_maximumperiode);
    m_verwerking.verwerk(m_dagboek, periode, {JvDBLookupComboAfsGrpVan->nummer(), JvDBLookupComboAfsGrpTm->nummer()},
                         CheckBoxVoorgPer->isChecked(), GroupBoxStatus);
}
