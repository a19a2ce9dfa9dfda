#include "masterdata/ui/TbsVastCrediteuren.h"

TTbsVastCrediteuren::TTbsVastCrediteuren(QWidget *parent) : TTbsVastRelatie(RelatieSoort::Crediteuren, parent)
{
    setObjectName(QStringLiteral("TbsVastCrediteuren"));
    using S = Veld::Soort;
    const auto s = [](const char16_t *t) { return QString::fromUtf16(t); };
    bouw(
        {
            {s(u"Nummer"), s(u"Nummer:"), S::Sleutel, 6},
            {s(u"Naam"), s(u"Naam:")},
            {s(u"Vervallen"), s(u"Vervallen:"), S::JaNee},
            {s(u"Tav"), s(u"T.a.v.")},
            {s(u"Tav2"), s(u"T.a.v. 2")},
        },
        {
            {s(u"Adres"), s(u"Adres:")},
            {s(u"Adres2"), s(u"Adres 2:")},
            {s(u"Postcode"), s(u"Postcode en plaats:"), S::Tekst, 0, {}, s(u"Plaats")},
            {s(u"Postcode2"), s(u"Postcode en plaats 2:"), S::Tekst, 0, {}, s(u"Plaats2")},
            {s(u"Land"), s(u"Land:")},
            {s(u"Land2"), s(u"Land 2:")},
        },
        {
            {s(u"TelefoonZakelijk"), s(u"Zakelijk:")},
            {s(u"TelefoonPrive"), s(u"Prive:")},
            {s(u"TelefoonMobiel"), s(u"Mobiel:")},
            {s(u"Fax"), s(u"Fax:")},
            {s(u"Email"), s(u"Email:")},
            {s(u"Website"), s(u"Website:")},
            {s(u"Bankrekening"), s(u"Bankrekening:")},
            {s(u"Postbankrekening"), s(u"Postbankrek.:")},
            {s(u"IBAN"), s(u"IBAN:")},
            {s(u"BIC"), s(u"BIC:")},
            {s(u"BTWNummer"), s(u"BTW-nummer:")},
            {s(u"BTWBerekenen"), s(u"BTW-berekenen:"), S::JaNee},
            {s(u"Groep"), s(u"Groep:"), S::Tekst, 6},
        },
        {
            {s(u"Vrijetekst1"), s(u"Vrije tekst 1:")},
            {s(u"Vrijetekst2"), s(u"Vrije tekst 2:")},
            {s(u"Vrijetekst3"), s(u"Vrije tekst 3:")},
            {s(u"Grootboekrekening"), s(u"Vaste grootboekrekening:"), S::Grootboek},
            {s(u"BTWKode"), s(u"Vaste BTW-kode:"), S::Keuze, 0, BtwKodeKeuzes(false)},
            {s(u"KVKnummer"), s(u"KvK-nummer:")},
            {s(u"ClieopTransactiegroep"), s(u"ClieOp groep:"), S::Keuze, 0,
             QList<Keuze>{{s(u"0"), s(u"Onzuivere crediteurenbetaling t.g.v. postbankrekening")},
                          {s(u"3"), s(u"Onzuivere salarisbetaling t.g.v. postbankrekening")},
                          {s(u"5"), s(u"Zuivere crediteurenbetaling t.g.v. bank- en postbankrekening")},
                          {s(u"8"), s(u"Zuivere salarisbetaling t.g.v. bank- en postbankrekening")}}},
            {s(u"Betaaltermijn"), s(u"Betalingstermijn:"), S::Tekst, 3},
            {s(u"AutomatischeIncasso"), s(u"Automatische  incasso:"), S::JaNee},
        });
}
