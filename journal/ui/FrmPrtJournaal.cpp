/*
 * Shows one batch's details with two options and prints it. zetJournaal stores the batch and the
 * only-new flag and fills the labels. Start passes them, together with the print-code choice and
 * the Afdrukken callback, to JournaalPrint::print, keeps the outcome for uitkomst() and closes the
 * dialog accepted.
 */
#include "journal/ui/FrmPrtJournaal.h"

#include "common/ui/FrmActie.h"
#include "common/ui/StandPrt.h"
#include "journal/ui/JournaalGegevens.h"
#include "platform/report/ui/RapportAfdrukken.h"
#include "platform/report/ui/RapportVoorbeeld.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmPrtJournaal::TFrmPrtJournaal(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Printen journaal"));
    auto *hoofd = new QVBoxLayout(this);

    GroupBoxGegevens = new JournaalGegevens(this);
    // These label pointers point at the group box's own labels, so callers reach them under the
    // dialog's names.
    LabelDagboek = GroupBoxGegevens->LabelDagboek;
    LabelDagboeknaam = GroupBoxGegevens->LabelDagboeknaam;
    LabelPeriode = GroupBoxGegevens->LabelPeriode;
    LabelBoekingsdatum = GroupBoxGegevens->LabelBoekingsdatum;
    LabelAantal = GroupBoxGegevens->LabelAantal;
    LabelAlleenNieuw = GroupBoxGegevens->voegRijToe(QStringLiteral("Alleen nieuw:"), "LabelAlleenNieuw");
    hoofd->addWidget(GroupBoxGegevens);

    auto *parameters = new QGroupBox(QStringLiteral("Parameters"), this);
    auto *pl = new QVBoxLayout(parameters);
    CheckBoxPrintcodeBijwerken = new QCheckBox(QStringLiteral("Printcode bijwerken"), parameters);
    CheckBoxDirectPrinten = new QCheckBox(QStringLiteral("Direct printen i.p.v. voorbeeld op scherm"), parameters);
    pl->addWidget(CheckBoxPrintcodeBijwerken);
    pl->addWidget(CheckBoxDirectPrinten);
    hoofd->addWidget(parameters);

    MaakStartKnoppen(this, hoofd, QStringLiteral("&Start printen"), ButtonStart, ButtonAnnuleren);

    // The printer set-up runs first. In preview mode the result of ToonVoorbeeld is returned;
    // printing directly always returns true.
    Afdrukken = [this](const PaginaModel &model, RapportInstellingen &instellingen) {
        RapportPrinterInstellen(instellingen);
        if (!CheckBoxDirectPrinten->isChecked())
            return ToonVoorbeeld(model, instellingen, this);
        RapportDirectAfdrukken(model, instellingen);
        return true;
    };

    connect(ButtonStart, &QPushButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { ButtonStartClick(); }); });
}

void TFrmPrtJournaal::zetJournaal(const Journaalbestand &bestand, bool alleenNieuw)
{
    m_bestand = bestand;
    m_alleenNieuw = alleenNieuw;
    GroupBoxGegevens->toon(bestand);
    LabelAlleenNieuw->setText(alleenNieuw ? QStringLiteral("J") : QStringLiteral("N"));
}

void TFrmPrtJournaal::ButtonStartClick()
{
    // Both buttons are switched off while printing, so a second start or a cancel cannot happen
    // halfway through.
    ButtonStart->setEnabled(false);
    ButtonAnnuleren->setEnabled(false);
    JournaalPrint print;
    m_uitkomst = print.print(m_bestand, m_alleenNieuw, CheckBoxPrintcodeBijwerken->isChecked(), Afdrukken);
    // The list is made again whatever happened; a failure has been told.
    accept();
}
