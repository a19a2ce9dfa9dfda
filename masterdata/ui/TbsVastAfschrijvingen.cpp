/*
 * Edits depreciation groups in TableAAfsG without registering the table as the one being edited,
 * so InvoerVastleggen stores a changed group right away. The top panel gets a print button and an
 * export button; export takes the field contents first and then opens
 * TFrmUitvoerenExportVasteActiva as a modal dialog. The group-number edit is enabled only while a
 * record is being added, and this is checked again on every state change of the table.
 */
#include "masterdata/ui/TbsVastAfschrijvingen.h"

#include "data/DataModules.h"
#include "data/StandJet.h"
#include "masterdata/StamgegevensLijsten.h"
#include "masterdata/ui/FrmUitvoerenExportVasteActiva.h"
#include "platform/db/Tabel.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QGroupBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TTbsVastAfschrijvingen::TTbsVastAfschrijvingen(QWidget *parent) : TTbsVastVelden(parent)
{
    setObjectName(QStringLiteral("TbsVastAfschrijvingen"));
    // The last argument false leaves TabelInBewerking untouched; a search starting with a digit
    // locates by Afschrijvingsgroep, and any other text searches Naam.
    bindTabel(StandJet().TableAAfsG, QStringLiteral("Afschrijvingsgroep"), QStringLiteral("Naam"), false);
    maakPrintknop(QStringLiteral("Printen van afschrijvingsgroepen"));
    SpdButtonExport = voegKnopToe(QStringLiteral("Exporteren"), QStringLiteral("Exporteren van vaste activa"));
    SpdButtonExport->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    // Like the print button, the export runs inside UitvoerenMetAfhandeling.
    connect(SpdButtonExport, &QToolButton::clicked, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { SpdButtonExportClick(); }); });

    using S = Veld::Soort;
    auto *layout = new QVBoxLayout(PanelOnder);
    // The group number is declared as a ledger-account field, not as Sleutel, so its enabled state
    // comes from nummerInschakelen.
    layout->addWidget(
        groep(QStringLiteral("Afschrijvingsgroep"),
              {
                  {"Afschrijvingsgroep", "Nummer:", S::Grootboek},
                  {"Naam", "Naam:"},
                  {"GrootboekAfschrijving", "Grootboekrekening aktiva afschrijving:", S::Grootboek},
                  {"GrootboekKosten", "Grootboekrekening kosten:", S::Grootboek},
                  {"GrootboekBoekwaarde", "Grootboekrekening boekwinst:", S::Grootboek},
                  {"Methode", "Methode:", S::Keuze, 0,
                   {{"0", "<Leeg>"},
                    {"1", "% van de aanschafwaarde"},
                    {"2", "% van de boekwaarde"},
                    {"3", "% van aanschafw. (AW) - restw. (RW) - verv.reserve(VV)"},
                    {"5", "Vast bedrag"}}},
                  {"PercentageBedrag", "Percentage/Bedrag:", S::Getal},
              },
              1, true),
        1);

    // The group's number is chosen for a new group only.
    connect(tabel(), &Dataset::staatGewijzigd, this, &TTbsVastAfschrijvingen::nummerInschakelen);
    // The first call sets the edit for the record shown at construction, before any state change
    // has fired.
    nummerInschakelen();
}

void TTbsVastAfschrijvingen::nummerInschakelen()
{
    // editor() is not null here because the group above declares this field.
    editor(QStringLiteral("Afschrijvingsgroep"))->setEnabled(tabel()->staat() == Dataset::Staat::Toevoegen);
}

void TTbsVastAfschrijvingen::SpdPrintClick()
{
    lijstAfdrukken(AfschrijvingenLijst());
}

void TTbsVastAfschrijvingen::SpdButtonExportClick()
{
    // A field that refuses its contents stops the export; the refusal has already been shown and
    // the value is kept for correction.
    if (!invoerGenomen())
        return;
    TFrmUitvoerenExportVasteActiva dialoog(this);
    dialoog.exec();
}
