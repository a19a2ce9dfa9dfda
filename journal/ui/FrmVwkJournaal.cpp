/*
 * Shows one batch and posts it. zetJournaal stores the batch and clears any old status. Start runs
 * Journaalverwerking with the status panel as its progress display and keeps the outcome. The
 * dialog always closes accepted once the start has run.
 */
#include "journal/ui/FrmVwkJournaal.h"

#include "common/ui/FrmActie.h"
#include "journal/JournaalGenerator.h"
#include "journal/ui/JournaalGegevens.h"
#include "journal/ui/StatusVerwerking.h"
#include "journal/ui/TbsVwkBvwMut.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

TFrmVwkJournaal::TFrmVwkJournaal(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Verwerken journaal"));
    resize(593, 276);
    auto *hoofd = new QVBoxLayout(this);

    GroupBoxGegevens = new JournaalGegevens(this);
    LabelDagboek = GroupBoxGegevens->LabelDagboek;
    LabelDagboeknaam = GroupBoxGegevens->LabelDagboeknaam;
    LabelPeriode = GroupBoxGegevens->LabelPeriode;
    LabelBoekingsdatum = GroupBoxGegevens->LabelBoekingsdatum;
    LabelAantal = GroupBoxGegevens->LabelAantal;
    hoofd->addWidget(GroupBoxGegevens);

    GroupBoxStatus = new StatusVerwerking(this);
    hoofd->addWidget(GroupBoxStatus);

    MaakStartKnoppen(this, hoofd, QStringLiteral("&Start verwerking"), ButtonStart, ButtonAnnuleren);

    connect(ButtonStart, &QPushButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { ButtonStartClick(); }); });
}

void TFrmVwkJournaal::zetJournaal(const Journaalbestand &bestand)
{
    m_bestand = bestand;
    GroupBoxGegevens->toon(bestand);
    // Clears the status text left by a previous batch.
    GroupBoxStatus->LabelStatus->clear();
}

void TFrmVwkJournaal::ButtonStartClick()
{
    ButtonStart->setEnabled(false);
    ButtonAnnuleren->setEnabled(false);
    // OK means the run was started; the caller then runs the salary integration.
    const auto afsluiten = qScopeGuard([this] { accept(); });
    Journaalverwerking run(Boekhouding(), GroupBoxStatus);
    m_uitkomst = run.verwerk(m_bestand.Dagboek, m_bestand.Periode, m_bestand.Boekingsdatum, m_bestand.AantalRegels);
}

// Answers true when the dialog closed accepted, which ButtonStartClick does whenever it runs.
bool VerwerkJournaalDialoog(QWidget *ouder, const Journaalbestand &bestand)
{
    TFrmVwkJournaal dialoog(ouder);
    dialoog.zetJournaal(bestand);
    return dialoog.exec() == QDialog::Accepted;
}
