#include "journal/ui/FrmVwkJournaal.h"

#include "journal/JournaalGenerator.h"
#include "journal/ui/StatusVerwerking.h"
#include "journal/ui/TbsVwkBvwMut.h"
#include "platform/db/NlFormaat.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

TFrmVwkJournaal::TFrmVwkJournaal(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Verwerken journaal"));
    resize(593, 276);
    auto *hoofd = new QVBoxLayout(this);

    auto *gegevens = new QGroupBox(QStringLiteral("Gegevens journaal"), this);
    auto *form = new QFormLayout(gegevens);
    const auto waarde = [this](const char *naam) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(naam));
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    LabelDagboek = waarde("LabelDagboek");
    LabelDagboeknaam = waarde("LabelDagboeknaam");
    auto *dagboek = new QHBoxLayout;
    dagboek->addWidget(LabelDagboek);
    dagboek->addWidget(LabelDagboeknaam, 1);
    form->addRow(QStringLiteral("Dagboek:"), dagboek);
    LabelPeriode = waarde("LabelPeriode");
    form->addRow(QStringLiteral("Periode:"), LabelPeriode);
    LabelBoekingsdatum = waarde("LabelBoekingsdatum");
    form->addRow(QStringLiteral("Boekingsdatum:"), LabelBoekingsdatum);
    LabelAantal = waarde("LabelAantal");
    form->addRow(QStringLiteral("Aantal regels:"), LabelAantal);
    hoofd->addWidget(gegevens);

    GroupBoxStatus = new StatusVerwerking(this);
    hoofd->addWidget(GroupBoxStatus);

    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch();
    ButtonStart = new QPushButton(QStringLiteral("&Start verwerking"), this);
    ButtonStart->setDefault(true);
    ButtonAnnuleren = new QPushButton(QStringLiteral("&Annuleren"), this);
    knoppen->addWidget(ButtonStart);
    knoppen->addWidget(ButtonAnnuleren);
    hoofd->addLayout(knoppen);

    connect(ButtonStart, &QPushButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { ButtonStartClick(); }); });
    connect(ButtonAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmVwkJournaal::zetJournaal(const Journaalbestand &bestand)
{
    m_bestand = bestand;
    LabelDagboek->setText(QString::number(bestand.Dagboek));
    LabelDagboeknaam->setText(bestand.Dagboeknaam);
    LabelPeriode->setText(QString::number(bestand.Periode));
    LabelBoekingsdatum->setText(DatumNaarTekst(bestand.Boekingsdatum));
    LabelAantal->setText(QString::number(bestand.AantalRegels));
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

bool VerwerkJournaalDialoog(QWidget *ouder, const Journaalbestand &bestand)
{
    TFrmVwkJournaal dialoog(ouder);
    dialoog.zetJournaal(bestand);
    return dialoog.exec() == QDialog::Accepted;
}
