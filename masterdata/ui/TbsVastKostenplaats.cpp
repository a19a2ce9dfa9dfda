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
    m_tweedeCursorGeopend = !centra.isOpen();
    if (m_tweedeCursorGeopend)
        centra.open();
    bindTabel(StandJet().TableAKstP, QStringLiteral("Nummer"), QStringLiteral("Naam"));
    maakPrintknop(QStringLiteral("Printen van kostenplaatsen"));
    Dataset *budgetten = nummerNaamLijst(QStringLiteral("Budgetten"));
    // The numbered field names and captions, kept while the groups are built.
    std::vector<QByteArray> teksten;
    teksten.reserve(200);
    const auto blijvend = [&teksten](const QString &tekst) {
        teksten.push_back(tekst.toUtf8());
        return teksten.back().constData();
    };

    auto *kolommen = new QHBoxLayout(PanelOnder);
    auto *links = new QVBoxLayout;
    kolommen->addLayout(links, 2);
    links->addWidget(groep(QStringLiteral("Algemeen"), {
                                                           {"Nummer", "Nummer:", Invoer::Sleutel, 6},
                                                           {"Naam", "Naam:"},
                                                           {"Vervallen", "Vervallen:", Invoer::Vinkje},
                                                       }));
    links->addWidget(
        groep(QStringLiteral("Diversen"),
              {
                  {"BudgetKode", "Budgetkode:", Invoer::Lookup, 0, {}, budgetten},
                  {"GrootboekVerdeling", "Grootboekrekening\nVerdeling:", Invoer::Grootboek},
                  {"KostenplaatsRestant", "Restant\nKostenplaats:", Invoer::Lookup, 0, {}, &centra},
              }));
    std::vector<VeldRegel> budget;
    for (int i = 1; i <= 20; ++i)
        budget.push_back({blijvend(QStringLiteral("Budget%1").arg(i, 2, 10, QLatin1Char('0'))),
                          blijvend(QStringLiteral("%1:").arg(i)), Invoer::Getal, 10});
    links->addWidget(groep(QStringLiteral("Budget per kostensoort"), budget, 2));
    links->addStretch();

    std::vector<VeldRegel> verdeling;
    for (int i = 1; i <= 24; ++i) {
        const QString nn = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        verdeling.push_back({blijvend(QStringLiteral("Kostenplaats") + nn), blijvend(QStringLiteral("%1:").arg(i)),
                             Invoer::Lookup, 0, {}, &centra, LookupCombo::Tonen::Naam});
        verdeling.push_back({blijvend(QStringLiteral("Percentage") + nn), "", Invoer::Procent, 0, {}, nullptr,
                             LookupCombo::Tonen::Naam, true});
    }
    kolommen->addWidget(groep(QStringLiteral("Verdeling kostenplaatsen"), verdeling, 2, true), 3);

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
