/*
 * Dialog that prints the address list of debtors or creditors over a number range. The constructor
 * fixes the kind through m_soort and picks the titles and the number-edit kind to match.
 * ButtonStartClick corrects the range and shows it back in the edits. It then builds the report
 * layout, sets it up for the printer, and lays it out over the source for the kind, range and sort
 * order. Finally it passes the result to toonVoorbeeld. TFrmPrtDebSchema and TFrmPrtCreSchema only
 * fix the kind.
 */
#include "masterdata/ui/FrmPrtRelatieSchema.h"

#include "common/StandFnk.h"
#include "common/ui/FrmActie.h"
#include "common/ui/StandPrt.h"
#include "masterdata/ui/RelatieNummerEdit.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/report/ui/RapportVoorbeeld.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmPrtRelatieSchema::TFrmPrtRelatieSchema(RelatieSoort soort, QWidget *parent) : QDialog(parent), m_soort(soort)
{
    const bool deb = soort == RelatieSoort::Debiteuren;
    setWindowTitle(deb ? QStringLiteral("Printen debiteuren") : QStringLiteral("Printen crediteuren"));
    auto *hoofd = new QVBoxLayout(this);
    GroupBoxGegevens = new QGroupBox(deb ? QStringLiteral("Gegevens debiteuren") : QStringLiteral("Gegevens crediteuren"), this);
    auto *bereik = new QHBoxLayout(GroupBoxGegevens);
    // The number edits get the picker of the same kind as the dialog, so a debtor list offers
    // debtor numbers only.
    const auto relatie = deb ? RelatieNummerEdit::Soort::Debiteur : RelatieNummerEdit::Soort::Crediteur;
    EditVan = new RelatieNummerEdit(relatie, QStringLiteral("0"), GroupBoxGegevens);
    EditTm = new RelatieNummerEdit(relatie, QStringLiteral("999999"), GroupBoxGegevens);
    for (RelatieNummerEdit *e : {EditVan, EditTm})
        e->setFixedWidth(120);
    auto *label = new QLabel(deb ? QStringLiteral("Debiteur:") : QStringLiteral("Crediteur:"), GroupBoxGegevens);
    label->setBuddy(EditVan);
    bereik->addWidget(label);
    bereik->addWidget(EditVan);
    bereik->addWidget(new QLabel(QStringLiteral("t/m"), GroupBoxGegevens));
    bereik->addWidget(EditTm);
    bereik->addStretch();
    hoofd->addWidget(GroupBoxGegevens);
    CheckBoxAlfabet = new QCheckBox(QStringLiteral("Op volgorde van alfabet"), this);
    hoofd->addWidget(CheckBoxAlfabet);
    hoofd->addStretch();
    MaakStartKnoppen(this, hoofd, QStringLiteral("&Start printen"), ButtonStart, ButtonAnnuleren);

    toonVoorbeeld = [this](const PaginaModel &model, const RapportInstellingen &instellingen) {
        ToonVoorbeeld(model, instellingen, this);
    };
    connect(ButtonStart, &QPushButton::clicked, this, [this] { ButtonStartClick(); });
}

void TFrmPrtRelatieSchema::ButtonStartClick()
{
    ButtonStart->setEnabled(false);
    // The edits show the corrected bounds before printing, so the printed range is the one on
    // screen.
    const RelatieBereik bereik = RelatieBereikCorrigeren(VeiligStrToInt(EditVan->text()), VeiligStrToInt(EditTm->text()));
    EditVan->setText(QString::number(bereik.van));
    EditTm->setText(QString::number(bereik.tm));
    BerichtenDoorlaten(true);
    // geprint turns true only when every step in the lambda has finished. A failure in any step
    // leaves it false, and the dialog then stays open instead of being accepted.
    bool geprint = false;
    UitvoerenMetAfhandeling(this, [this, &bereik, &geprint] {
        Rapport rapport;
        RelatieAdreslijstOpbouwen(rapport, m_soort, bereik);
        RapportPrinterInstellen(rapport);
        // The check box chooses alphabetical order in the data source. The report layout built
        // above is the same for both orders.
        SqlBron bron = RelatieAdreslijstBron(m_soort, bereik, CheckBoxAlfabet->isChecked());
        const PaginaModel model = rapport.opmaak(bron);
        toonVoorbeeld(model, rapport.instellingen);
        geprint = true;
    });
    if (!geprint) {
        // The failure has been shown; the user may try again or cancel.
        ButtonStart->setEnabled(true);
        return;
    }
    accept();
}

TFrmPrtDebSchema::TFrmPrtDebSchema(QWidget *parent) : TFrmPrtRelatieSchema(RelatieSoort::Debiteuren, parent) {}

TFrmPrtCreSchema::TFrmPrtCreSchema(QWidget *parent) : TFrmPrtRelatieSchema(RelatieSoort::Crediteuren, parent) {}
