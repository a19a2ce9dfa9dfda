#include "masterdata/ui/TbsVastDagboek.h"

#include "common/StandFnk.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "masterdata/StamgegevensLijsten.h"
#include "masterdata/VasteGegevens.h"
#include "masterdata/ui/VeldHulp.h"
#include "platform/db/Tabel.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

using Keuzes = TTbsVastVelden::Keuzes;

QVariant getal(int n)
{
    return QVariant::fromValue<qlonglong>(n);
}

Keuzes soorten()
{
    return {{QStringLiteral("Kas"), getal(1)},         {QStringLiteral("Bank/Postbank"), getal(2)},
            {QStringLiteral("Verkoop"), getal(3)},     {QStringLiteral("Inkoop"), getal(4)},
            {QStringLiteral("Beginbalans"), getal(5)}, {QStringLiteral("Diversen (memoriaal)"), getal(6)}};
}

Keuzes bankKodes()
{
    static const std::pair<const char *, int> kodes[] = {
        {"<Leeg>", 0},
        {"01 ING (Swift MT940)", 1},
        {"02 Rabobank (Swift MT940)", 2},
        {"03 ABN AMRO (Swift MT940)", 3},
        {"04 SNS (Swift MT940)", 4},
        {"05 C&E (Swift MT940)", 5},
        {"06 Postbank (Swift MT940)", 6},
        {"07 Triodos (Swift MT940)", 7},
        {"08 Van Lanschot (Swift MT940)", 8},
        {"09 ASN (Swift MT940)", 9},
        {"10 KNAB (Swift MT940)", 10},
        {"31 ING (csv IBAN jjjjmmdd)", 31},
        {"32 Rabobank (csv 2013)", 32},
        {"62 Rabobank (asc)", 62},
    };
    Keuzes k;
    for (const auto &[tekst, kode] : kodes)
        k.append({QString::fromUtf8(tekst), getal(kode)});
    return k;
}

} // namespace

TTbsVastDagboek::TTbsVastDagboek(QWidget *parent) : TTbsVastVelden(parent)
{
    setObjectName(QStringLiteral("TbsVastDagboek"));
    bindTabel(StandJet().TableADag, QStringLiteral("Nummer"), QStringLiteral("Naam"));
    maakPrintknop(QStringLiteral("Printen van dagboekschema"));

    auto *kolommen = new QHBoxLayout(PanelOnder);
    auto *links = new QVBoxLayout;
    auto *rechts = new QVBoxLayout;
    kolommen->addLayout(links, 1);
    kolommen->addLayout(rechts, 1);

    links->addWidget(groep(QStringLiteral("Algemeen"),
                           {
                               {"Nummer", "Nummer:", Invoer::Sleutel, 3},
                               {"Naam", "Naam:"},
                               {"GrootboekTegen", "Tegenrekening:", Invoer::Grootboek},
                               {"Soort", "Soort dagboek:", Invoer::Keuze, 0, soorten()},
                               {"Rekeningnummer", "Rekeningnr:", Invoer::Geheel, 10},
                               {"InputTerug1eKolom", "Invoer 1e kolom:", Invoer::Vinkje},
                               {"InputUitschakelenZoekTegen", "Uitschakelen zoek tegenr.:", Invoer::Vinkje},
                               {"InputOmschrAutomVullen", "Omschrijving autom. vullen:", Invoer::Vinkje},
                           }));
    links->addWidget(groep(QStringLiteral("Internationaal"),
                           {
                               {"IBAN", "IBAN:"},
                               {"BIC", "BIC:"},
                           }));
    links->addStretch();

    rechts->addWidget(groep(QStringLiteral("Vreemde Valuta"),
                            {
                                {"VreemdeValuta", "Vreemde Valuta:", Invoer::Vinkje},
                                {"VreemdeValutaOmschrijving", "Omschrijving:"},
                                {"VreemdeValutaSaldo", "Saldo:", Invoer::Getal},
                                {"VreemdeValutaKoers", "Koers:", Invoer::Getal},
                            }));
    rechts->addWidget(groep(
        QStringLiteral("Electronische afschriften"),
        {
            {"KodeBank", "Kode bank:", Invoer::Keuze, 0, bankKodes()},
            {"AfschriftenDirectory", "Directory:", Invoer::Map},
            {"AfschriftenVolgnummer", "Afschriftnummer:", Invoer::Geheel, 9},
            {"AfschriftenVolgnummerKode", "", Invoer::Keuze, 0,
             {{QStringLiteral("0 = Afschr.nr met 00"), getal(0)}, {QStringLiteral("1 = Afschr.nr zonder 00"), getal(1)}},
             nullptr, LookupCombo::Tonen::NummerEnNaam, true},
            {"GrootboekOnbekend", "Grootboekrek. onbekend:", Invoer::Grootboek},
            {"AfschriftenBoekingsdatum", "Boekingsdatum:", Invoer::Datum},
        }));
    rechts->addWidget(groep(QStringLiteral("Automatische velden"),
                            {
                                {"Batchnummer", "Batchnummer:", Invoer::Tonen},
                                {"Bladnummer", "Bladnummer:", Invoer::Tonen},
                                {"InGebruik", "In gebruik:", Invoer::Vinkje},
                            }));
    rechts->addStretch();

    editor<KnopEdit>(QStringLiteral("AfschriftenDirectory"))->setKnopHint(QStringLiteral("Selecteer een map"));

    BijVerlaten(editor(QStringLiteral("Rekeningnummer")), [this] { DBEditRekNrExit(); });
    BijVerlaten(editor(QStringLiteral("IBAN")), [this] { DBEditIBANExit(); });
    BijVerlaten(editor(QStringLiteral("BIC")), [this] { DBEditBICExit(); });
}

void TTbsVastDagboek::DBEditRekNrExit()
{
    if (!RekeningnummerTekstGeldig(editor<QLineEdit>(QStringLiteral("Rekeningnummer"))->text()))
        ToonMelding(QStringLiteral("Rekeningnummer voldoet niet aan elfproef"));
}

void TTbsVastDagboek::DBEditIBANExit()
{
    if (!IBANGeldig(editor<QLineEdit>(QStringLiteral("IBAN"))->text()))
        ToonMelding(QStringLiteral("IBAN is ongeldig"));
}

void TTbsVastDagboek::DBEditBICExit()
{
    if (!BICGeldig(editor<QLineEdit>(QStringLiteral("BIC"))->text()))
        ToonMelding(QStringLiteral("BIC is ongeldig"));
}

void TTbsVastDagboek::SpdPrintClick()
{
    lijstAfdrukken(Dagboekschema());
}
