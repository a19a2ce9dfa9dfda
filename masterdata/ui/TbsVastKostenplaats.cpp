/*
 * Builds the cost centre tab. The left column holds the general fields, 20 budgets in three
 * columns, and the miscellaneous fields. The right column holds 24 distribution rows of a centre
 * and a percentage. The centre lookups read the second cost-centre cursor. The constructor opens
 * that cursor only if it was closed and records this, and `FormClose` closes it only in that case.
 * After the base close, the cost-centre picker queries are refreshed.
 */
#include "masterdata/ui/TbsVastKostenplaats.h"

#include "common/StandFnk.h"
#include "data/DataModules.h"
#include "data/DataQueryOpzoeken.h"
#include "data/StandJet.h"
#include "data/StandQrp.h"
#include "masterdata/StamgegevensLijsten.h"
#include "masterdata/VasteGegevens.h"
#include "masterdata/ui/VeldHulp.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

TTbsVastKostenplaats::TTbsVastKostenplaats(QWidget *parent) : TTbsVastVelden(parent)
{
    setObjectName(QStringLiteral("TbsVastKostenplaats"));
    Tabel &centra = StandQrp().TableKKstP;
    // The flag records whether this tab opened the cursor. Another owner that already has it open
    // keeps it open when this tab closes.
    m_tweedeCursorGeopend = !centra.isOpen();
    if (m_tweedeCursorGeopend)
        centra.open();
    bindTabel(StandJet().TableAKstP, QStringLiteral("Nummer"), QStringLiteral("Naam"));
    maakPrintknop(QStringLiteral("Printen van kostenplaatsen"));
    Dataset *budgetten = nummerNaamLijst(QStringLiteral("Budgetten"));
    using S = Veld::Soort;

    auto *kolommen = new QHBoxLayout(PanelOnder);
    auto *links = new QVBoxLayout;
    kolommen->addLayout(links, 2);
    links->addWidget(groep(QStringLiteral("Algemeen"), {
                                                           {"Nummer", "Nummer:", S::Sleutel, 6},
                                                           {"Naam", "Naam:"},
                                                           {"Vervallen", "Vervallen:", S::JaNee},
                                                       }));
    QList<Veld> budget;
    // Field names are padded to two digits and labels are not: for i = 7 the field is "Budget07"
    // and the label is "7:". Each edit is 10 characters wide.
    for (int i = 1; i <= 20; ++i)
        budget.append({QStringLiteral("Budget%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("%1:").arg(i), S::Getal, 10});
    // The budgets in three columns and the ledger account and remainder centre of the
    // distribution below them, so that the page fits a screen of 768 pixels high with
    // the window's frame.
    links->addWidget(groep(QStringLiteral("Budget per kostensoort"), budget, 3));
    links->addWidget(groep(QStringLiteral("Diversen"),
                           {
                               {"BudgetKode", "Budgetkode:", S::Lookup, 0, {}, budgetten},
                               {"GrootboekVerdeling", "Grootboekrekening Verdeling:", S::Grootboek},
                               {"KostenplaatsRestant", "Restant Kostenplaats:", S::Lookup, 0, {}, &centra},
                           }));
    links->addStretch();

    QList<Veld> verdeling;
    // Each pass adds a centre lookup that shows the centre's name, with its percentage on the same
    // row. For example, i = 3 gives "Kostenplaats03" and "Percentage03". That makes 48 fields in
    // total, laid out in two columns.
    for (int i = 1; i <= 24; ++i) {
        const QString nn = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        verdeling.append({QStringLiteral("Kostenplaats") + nn, QStringLiteral("%1:").arg(i), S::Lookup, 0, {}, &centra,
                          LookupCombo::Tonen::Naam});
        // The percentage field has no label of its own and sits beside the centre lookup.
        verdeling.append({.veld = QStringLiteral("Percentage") + nn, .soort = S::Procent, .naastVorige = true});
    }
    auto *rechts = new QVBoxLayout;
    kolommen->addLayout(rechts, 3);
    rechts->addWidget(groep(QStringLiteral("Verdeling kostenplaatsen"), verdeling, 2));
    rechts->addStretch();

    BijVerlaten(editor(QStringLiteral("Vervallen")), [this] { DBCheckBoxVervallenExit(); });
}

void TTbsVastKostenplaats::DBCheckBoxVervallenExit()
{
    auto *vervallen = editor<QCheckBox>(QStringLiteral("Vervallen"));
    if (vervallen->isChecked() && tabel()->isOpen() && tabel()->rij() >= 0 && SaldiInRecentePerioden(*tabel()))
        ToonMelding(QStringLiteral("Saldi aanwezig in recente perioden"));
}

void TTbsVastKostenplaats::FormClose()
{
    // Closes the cursor only if this tab opened it and the module that holds it still exists. The
    // flag is cleared either way, so a second close does nothing.
    if (m_tweedeCursorGeopend && StandQrpBestaat())
        StandQrp().TableKKstP.close();
    m_tweedeCursorGeopend = false;
    TTbsVastVelden::FormClose();
    // The pickers see the cost centres as they are now.
    DataQueryOpzoeken().VerversQuery(DataQueryOpzoeken().QueryKstPNummer);
    DataQueryOpzoeken().VerversQuery(DataQueryOpzoeken().QueryKstPNaam);
}

void TTbsVastKostenplaats::SpdPrintClick()
{
    lijstAfdrukken(KostenplaatsenLijst());
}
