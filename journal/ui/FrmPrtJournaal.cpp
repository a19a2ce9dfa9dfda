#include "journal/ui/FrmPrtJournaal.h"

#include "common/ui/StandPrt.h"
#include "platform/db/NlFormaat.h"
#include "platform/report/ui/RapportAfdrukken.h"
#include "platform/report/ui/RapportVoorbeeld.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmPrtJournaal::TFrmPrtJournaal(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Printen journaal"));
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
    LabelAlleenNieuw = waarde("LabelAlleenNieuw");
    form->addRow(QStringLiteral("Alleen nieuw:"), LabelAlleenNieuw);
    hoofd->addWidget(gegevens);

    auto *parameters = new QGroupBox(QStringLiteral("Parameters"), this);
    auto *pl = new QVBoxLayout(parameters);
    CheckBoxPrintcodeBijwerken = new QCheckBox(QStringLiteral("Printcode bijwerken"), parameters);
    CheckBoxDirectPrinten = new QCheckBox(QStringLiteral("Direct printen i.p.v. voorbeeld op scherm"), parameters);
    pl->addWidget(CheckBoxPrintcodeBijwerken);
    pl->addWidget(CheckBoxDirectPrinten);
    hoofd->addWidget(parameters);

    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch();
    ButtonStart = new QPushButton(QStringLiteral("&Start printen"), this);
    ButtonStart->setDefault(true);
    ButtonAnnuleren = new QPushButton(QStringLiteral("&Annuleren"), this);
    knoppen->addWidget(ButtonStart);
    knoppen->addWidget(ButtonAnnuleren);
    hoofd->addLayout(knoppen);

    Afdrukken = [this](const PaginaModel &model, RapportInstellingen &instellingen) {
        RapportPrinterInstellen(instellingen);
        if (CheckBoxDirectPrinten->isChecked())
            RapportDirectAfdrukken(model, instellingen);
        else
            ToonVoorbeeld(model, instellingen, this);
    };

    connect(ButtonStart, &QPushButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { ButtonStartClick(); }); });
    connect(ButtonAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmPrtJournaal::zetJournaal(const Journaalbestand &bestand, bool alleenNieuw)
{
    m_bestand = bestand;
    m_alleenNieuw = alleenNieuw;
    LabelDagboek->setText(QString::number(bestand.Dagboek));
    LabelDagboeknaam->setText(bestand.Dagboeknaam);
    LabelPeriode->setText(QString::number(bestand.Periode));
    LabelBoekingsdatum->setText(DatumNaarTekst(bestand.Boekingsdatum));
    LabelAantal->setText(QString::number(bestand.AantalRegels));
    LabelAlleenNieuw->setText(alleenNieuw ? QStringLiteral("J") : QStringLiteral("N"));
}

void TFrmPrtJournaal::ButtonStartClick()
{
    ButtonStart->setEnabled(false);
    ButtonAnnuleren->setEnabled(false);
    JournaalPrint print;
    m_uitkomst = print.print(m_bestand, m_alleenNieuw, CheckBoxPrintcodeBijwerken->isChecked(), Afdrukken);
    // The list is made again whatever happened; a failure has been told.
    accept();
}
