#include "masterdata/ui/TbsVastDebiteuren.h"

#include "app/DialoogFabriek.h"
#include "platform/db/Tabel.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QToolButton>

namespace {

using V = QList<Keuze>;

} // namespace

TTbsVastDebiteuren::TTbsVastDebiteuren(QWidget *parent) : TTbsVastRelatie(RelatieSoort::Debiteuren, parent)
{
    setObjectName(QStringLiteral("TbsVastDebiteuren"));
    using S = Veld::Soort;
    const auto s = [](const char16_t *t) { return QString::fromUtf16(t); };
    bouw(
        {
            {s(u"Nummer"), s(u"Nummer:"), S::Sleutel, 6},
            {s(u"Naam"), s(u"Naam:")},
            {s(u"Naam2"), s(u"Naam 2:")},
            {s(u"Voorletters"), s(u"Voorletters:")},
            {s(u"Voorvoegsels"), s(u"Voorvoegsels:")},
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
            {s(u"Groep"), s(u"Groep:"), S::Tekst, 2},
        },
        {
            {s(u"Vrijetekst1"), s(u"Vrije tekst 1:")},
            {s(u"Vrijetekst2"), s(u"Vrije tekst 2:")},
            {s(u"Vrijetekst3"), s(u"Vrije tekst 3:")},
            {s(u"Grootboekrekening"), s(u"Vaste grootboekrekening:"), S::Grootboek},
            {s(u"BTWKode"), s(u"Vaste BTW-kode:"), S::Keuze, 0, BtwKodeKeuzes(false)},
            {s(u"KVKnummer"), s(u"KvK-nummer:")},
            {s(u"Factuurdebiteur"), s(u"Factuurdebiteur:"), S::Debiteur},
            {s(u"Betaalkode"), s(u"Betaalkode:"), S::Keuze, 0,
             V{{s(u"0"), s(u"<Leeg>")}, {s(u"1"), s(u"Accept-giro")}, {s(u"2"), s(u"Bank")}, {s(u"3"), s(u"Kas")},
               {s(u"5"), s(u"Incasso SEPA")}}},
            {s(u"Betalingstermijn"), s(u"Betalingstermijn:"), S::Keuze, 0, BetalingstermijnKeuzes()},
            {s(u"Factuurcode"), s(u"Factuurcode:"), S::Keuze, 0, V{{s(u"0"), s(u"0 = Papier")}, {s(u"1"), s(u"1 = E-mail")}}},
        });

    SpdButtonMandaatregistratie = knop(QStringLiteral("Mandaatregistratie incasso"), QStringLiteral("Mandaatregistratie incasso"));
    connect(SpdButtonMandaatregistratie, &QToolButton::clicked, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { SpdButtonMandaatregistratieClick(); }); });
}

void TTbsVastDebiteuren::SpdButtonMandaatregistratieClick()
{
    // The mandate dialog reads its debtor from the current row of the debtor table.
    if (!tabel() || tabel()->rij() < 0 || tabel()->geheel(QStringLiteral("Nummer")) <= 0)
        return;
    ToonDialoog(QStringLiteral("TFrmOnderhoudDebiteurMandaten"), this);
}
