/*
 * Edits the journals in TableADag and registers it as the table being edited, with a number key of
 * at most 3 typed digits. PanelOnder holds two equally wide columns: general and international
 * data on the left, foreign currency, electronic statements and automatic fields on the right. The
 * account number, IBAN and BIC are checked when their edit loses focus. A failed check only shows
 * a message, and the text stays as typed.
 */
#include "masterdata/ui/TbsVastDagboek.h"

#include "common/StandFnk.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "masterdata/StamgegevensLijsten.h"
#include "masterdata/VasteGegevens.h"
#include "masterdata/ui/VeldHulp.h"
#include "platform/db/Tabel.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The stored value is the code text "1" to "6", and the picker shows the caption.
QList<Keuze> soorten()
{
    return {{"1", "Kas"},         {"2", "Bank/Postbank"}, {"3", "Verkoop"},
            {"4", "Inkoop"},      {"5", "Beginbalans"},   {"6", "Diversen (memoriaal)"}};
}

// The picker lists the codes in table order. Each stores its number as text without the leading
// zero shown in the caption: the entry captioned "01 …" stores "1", and "<Leeg>" stores "0".
QList<Keuze> bankKodes()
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
    QList<Keuze> k;
    for (const auto &[tekst, kode] : kodes)
        k.append({QString::number(kode), QString::fromUtf8(tekst)});
    return k;
}

} // namespace

TTbsVastDagboek::TTbsVastDagboek(QWidget *parent) : TTbsVastVelden(parent)
{
    setObjectName(QStringLiteral("TbsVastDagboek"));
    bindTabel(StandJet().TableADag, QStringLiteral("Nummer"), QStringLiteral("Naam"));
    maakPrintknop(QStringLiteral("Printen van dagboekschema"));

    using S = Veld::Soort;
    auto *kolommen = new QHBoxLayout(PanelOnder);
    auto *links = new QVBoxLayout;
    auto *rechts = new QVBoxLayout;
    kolommen->addLayout(links, 1);
    kolommen->addLayout(rechts, 1);

    links->addWidget(groep(QStringLiteral("Algemeen"),
                           {
                               {"Nummer", "Nummer:", S::Sleutel, 3},
                               {"Naam", "Naam:"},
                               {"GrootboekTegen", "Tegenrekening:", S::Grootboek},
                               {"Soort", "Soort dagboek:", S::Keuze, 0, soorten()},
                               {"Rekeningnummer", "Rekeningnr:", S::Geheel, 10},
                               {"InputTerug1eKolom", "Invoer 1e kolom:", S::JaNee},
                               {"InputUitschakelenZoekTegen", "Uitschakelen zoek tegenr.:", S::JaNee},
                               {"InputOmschrAutomVullen", "Omschrijving autom. vullen:", S::JaNee},
                           }));
    links->addWidget(groep(QStringLiteral("Internationaal"),
                           {
                               {"IBAN", "IBAN:"},
                               {"BIC", "BIC:"},
                           }));
    // The stretch keeps the left groups at the top of their column.
    links->addStretch();

    rechts->addWidget(groep(QStringLiteral("Vreemde Valuta"),
                            {
                                {"VreemdeValuta", "Vreemde Valuta:", S::JaNee},
                                {"VreemdeValutaOmschrijving", "Omschrijving:"},
                                {"VreemdeValutaSaldo", "Saldo:", S::Getal},
                                {"VreemdeValutaKoers", "Koers:", S::Getal},
                            }));
    // The statement-number code row has no caption and sits beside the row before it, next to
    // Afschriftnummer.
    rechts->addWidget(groep(
        QStringLiteral("Electronische afschriften"),
        {
            {"KodeBank", "Kode bank:", S::Keuze, 0, bankKodes()},
            {"AfschriftenDirectory", "Directory:", S::Map},
            {"AfschriftenVolgnummer", "Afschriftnummer:", S::Geheel, 9},
            {.veld = "AfschriftenVolgnummerKode",
             .soort = S::Keuze,
             .keuzes = {{"0", "0 = Afschr.nr met 00"}, {"1", "1 = Afschr.nr zonder 00"}},
             .naastVorige = true},
            {"GrootboekOnbekend", "Grootboekrek. onbekend:", S::Grootboek},
            {"AfschriftenBoekingsdatum", "Boekingsdatum:", S::Datum},
        }));
    rechts->addWidget(groep(QStringLiteral("Automatische velden"),
                            {
                                {"Batchnummer", "Batchnummer:", S::Tonen},
                                {"Bladnummer", "Bladnummer:", S::Tonen},
                                {"InGebruik", "In gebruik:", S::JaNee},
                            }));
    rechts->addStretch();

    // The editors exist because the groups above declare these fields. The Rekeningnummer row's
    // GetalEdit is a QLineEdit, so editor<QLineEdit> in the checks finds it.
    BijVerlaten(editor(QStringLiteral("Rekeningnummer")), [this] { DBEditRekNrExit(); });
    BijVerlaten(editor(QStringLiteral("IBAN")), [this] { DBEditIBANExit(); });
    BijVerlaten(editor(QStringLiteral("BIC")), [this] { DBEditBICExit(); });
}

void TTbsVastDagboek::DBEditRekNrExit()
{
    // A failed eleven-test is only reported; the field keeps its text and focus moves on.
    if (!RekeningnummerTekstGeldig(editor<QLineEdit>(QStringLiteral("Rekeningnummer"))->text()))
        ToonMelding(QStringLiteral("Rekeningnummer voldoet niet aan elfproef"));
}

void TTbsVastDagboek::DBEditIBANExit()
{
    // The IBAN check works on the text as typed, after the user has left the edit.
    if (!IBANGeldig(editor<QLineEdit>(QStringLiteral("IBAN"))->text()))
        ToonMelding(QStringLiteral("IBAN is ongeldig"));
}

void TTbsVastDagboek::DBEditBICExit()
{
    // The BIC check works the same way; the value is not changed either way.
    if (!BICGeldig(editor<QLineEdit>(QStringLiteral("BIC"))->text()))
        ToonMelding(QStringLiteral("BIC is ongeldig"));
}

void TTbsVastDagboek::SpdPrintClick()
{
    // Prints the journal schema list through the shared list printing.
    lijstAfdrukken(Dagboekschema());
}
