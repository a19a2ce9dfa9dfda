/*
 * Builds the ledger account tab: binds the account table, adds a print button, and lays out four
 * field groups in two columns, with "Budget" alone on the right. The lookup lists for budget
 * codes, cost types and result groups come from `nummerNaamLijst` before the groups that use them
 * are built. Leaving the "Vervallen" check box only warns. Closing the tab refreshes the
 * account-number and account-name picker queries after the base close has run.
 */
#include "masterdata/ui/TbsVastGrootboek.h"

#include "common/StandFnk.h"
#include "data/DataModules.h"
#include "data/DataQueryOpzoeken.h"
#include "data/StandJet.h"
#include "masterdata/VasteGegevens.h"
#include "masterdata/VasteGegevensKeuzes.h"
#include "masterdata/ui/FrmPrtGrbSchema.h"
#include "masterdata/ui/VeldHulp.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Choices for the VAT-return question field. Each stored value is a three-character code, padded
// with a space where the code is shorter, such as "5B ".
QList<Keuze> btwVragen()
{
    static const std::pair<const char *, const char *> vragen[] = {
        {"<Leeg>", "   "},
        {"1A Belast hoog: Waarde", "1AW"},
        {"1A Belast hoog: BTW-bedrag", "1AB"},
        {"1B Belast laag: Waarde", "1BW"},
        {"1B Belast laag: BTW-bedrag", "1BB"},
        {"1C Overige tarieven: Waarde", "1CW"},
        {"1C Overige tarieven: BTW-bedrag", "1CB"},
        {"1D Prive-gebruik: Waarde", "1DW"},
        {"1D Prive-gebruik: Bedrag", "1DB"},
        {"1E Belast met 0%: Waarde", "1EW"},
        {"2A Heffing verlegd naar mij: Waarde", "2AW"},
        {"2A Heffing verlegd naar mij: Bedrag", "2AB"},
        {"3A Leveringen buiten de EU: Waarde", "3AW"},
        {"3B Leveringen binnen de EU: Waarde", "3BW"},
        {"3C Inst./Afst. verkopen binnen de EU:Waarde", "3CW"},
        {"4A Geleverd van buiten de EU: Waarde", "4AW"},
        {"4A Geleverd van buiten de EU: BTW-bedrag", "4AB"},
        {"4B Geleverd van binnen de EU: Waarde", "4BW"},
        {"4B Geleverd van binnen de EU: BTW-bedrag", "4BB"},
        {"5B Voorbelasting", "5B "},
        {"Niet aangestuurd", "   "},
    };
    QList<Keuze> k;
    // The table lists text first, but a `Keuze` takes the value first. So the loop swaps them:
    // {"1AW", "1A Belast hoog: Waarde"}.
    for (const auto &[tekst, waarde] : vragen)
        k.append({QString::fromLatin1(waarde), QString::fromUtf8(tekst)});
    return k;
}

} // namespace

TTbsVastGrootboek::TTbsVastGrootboek(QWidget *parent) : TTbsVastVelden(parent)
{
    setObjectName(QStringLiteral("TbsVastGrootboek"));
    bindTabel(StandJet().TableAGrb, QStringLiteral("Nummer"), QStringLiteral("Naam"));
    maakPrintknop(QStringLiteral("Printen van grootboekrekeningschema"));

    Dataset *budgetten = nummerNaamLijst(QStringLiteral("Budgetten"));
    Dataset *kostensoorten = nummerNaamLijst(QStringLiteral("Kostensoorten"));
    Dataset *resultaatgroepen = nummerNaamLijst(QStringLiteral("Resultaatgroepen"));

    using S = Veld::Soort;
    auto *kolommen = new QHBoxLayout(PanelOnder);
    auto *links = new QVBoxLayout;
    auto *rechts = new QVBoxLayout;
    // Stretch factors 3 and 2 give the left column three fifths of the spare width and the right
    // column two fifths.
    kolommen->addLayout(links, 3);
    kolommen->addLayout(rechts, 2);

    links->addWidget(groep(QStringLiteral("Algemeen"),
                           {
                               {"Nummer", "Nummer:", S::Sleutel, 6},
                               {"Naam", "Naam:"},
                               {"RekeningSoort", "Soort rekening:", S::Keuze, 0,
                                {{"B", "Balans"}, {"W", "Winst- en verlies"}, {"P", "Prive"}}},
                               {"Verdichten", "Verdichten:", S::JaNee},
                               {"Vervallen", "Vervallen:", S::JaNee},
                           }));
    links->addWidget(groep(QStringLiteral("BTW"),
                           {
                               {"BTWKode", "BTW-kode:", S::Keuze, 0, BtwKodeKeuzes(true)},
                               {"BTWKode99", "Standaard BTW-kode 99:", S::Keuze, 0, BtwKodeKeuzes(false)},
                               {"BTWVraag", "Vraag BTW-aangifte:", S::Keuze, 0, btwVragen()},
                           }));
    links->addWidget(groep(QStringLiteral("Diversen"),
                           {
                               {"Kostensoort", "Kostensoort:", S::Lookup, 0, {}, kostensoorten},
                               {"GrootboekConsolidatie", "Consolidatierekening:", S::Geheel, 6},
                               {"Resultaatgroep", "Resultaatoverzicht:", S::Lookup, 0, {}, resultaatgroepen},
                           }));
    links->addStretch();

    // The budget group is the code, the current-year amount, one amount for each of periods 61 to
    // 66, and the estimate last, making nine rows in total.
    QList<Veld> budget{
        {"BudgetKode", "Budgetkode:", S::Lookup, 0, {}, budgetten},
        {"BudgetBedrag", "Huidig boekjaar:", S::Getal},
    };
    static const char *const perioden[][2] = {{"BudgetBedrag61", "Periode 61:"}, {"BudgetBedrag62", "Periode 62:"},
                                              {"BudgetBedrag63", "Periode 63:"}, {"BudgetBedrag64", "Periode 64:"},
                                              {"BudgetBedrag65", "Periode 65:"}, {"BudgetBedrag66", "Periode 66:"}};
    for (const auto &p : perioden)
        budget.append({p[0], p[1], S::Getal});
    budget.append({"Begroting", "Begroting:", S::Getal});
    rechts->addWidget(groep(QStringLiteral("Budget"), budget));
    rechts->addStretch();

    // Connects the check to the moment the check box loses focus. Nothing is blocked; the user
    // only sees a message.
    BijVerlaten(editor(QStringLiteral("Vervallen")), [this] { DBCheckBoxVervallenExit(); });
}

void TTbsVastGrootboek::DBCheckBoxVervallenExit()
{
    auto *vervallen = editor<QCheckBox>(QStringLiteral("Vervallen"));
    // Checks on a table that is closed or has no current row are skipped, because
    // `SaldiInRecentePerioden` reads the current row.
    if (vervallen->isChecked() && tabel()->isOpen() && tabel()->rij() >= 0 && SaldiInRecentePerioden(*tabel()))
        ToonMelding(QStringLiteral("Saldi aanwezig in recente perioden"));
}

void TTbsVastGrootboek::FormClose()
{
    // The base close runs first, so the account changes are handled before the picker queries are
    // re-read.
    TTbsVastVelden::FormClose();
    // The pickers see the accounts as they are now.
    DataQueryOpzoeken().VerversQuery(DataQueryOpzoeken().QueryGrbNummer);
    DataQueryOpzoeken().VerversQuery(DataQueryOpzoeken().QueryGrbNaam);
}

void TTbsVastGrootboek::SpdPrintClick()
{
    TFrmPrtGrbSchema dialoog(this);
    // Passes the tab's preview setting on to the print dialog, so it either previews or prints the
    // same way as the tab.
    dialoog.toonVoorbeeld = toonVoorbeeld;
    dialoog.exec();
}
