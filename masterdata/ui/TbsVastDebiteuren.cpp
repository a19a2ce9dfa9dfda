/*
 * Builds the debtor tab on top of the shared relation tab, and adds one extra button that opens
 * the current debtor's mandates. The base constructor runs first. It binds the debtor table and
 * opens the second debtor cursor if needed, so that cursor is already available when `bouw` wires
 * the "Factuurdebiteur" lookup to it. `bouw` then supplies the debtor-only name parts, a
 * two-character group code, and four rows at the end of "Overig". These rows are the invoice
 * debtor, the payment code, the payment term and the invoice code.
 */
#include "masterdata/ui/TbsVastDebiteuren.h"

#include "common/ui/DialoogFabriek.h"
#include "data/DataModules.h"
#include "data/StandQrp.h"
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
    // Stored payment codes are 0, 1, 2, 3 and 5, each shown with its own text. The payment term
    // choices come from `BetalingstermijnKeuzes()` and are read once, here in the constructor.
    bouw(
        {
            {s(u"Naam2"), s(u"Naam 2:")},
            {s(u"Voorletters"), s(u"Voorletters:")},
            {s(u"Voorvoegsels"), s(u"Voorvoegsels:")},
        },
        2,
        {
            {s(u"Factuurdebiteur"), s(u"Factuurdebiteur:"), S::Lookup, 0, {}, &StandQrp().TableKDeb},
            {s(u"Betaalkode"), s(u"Betaalkode:"), S::Keuze, 0,
             V{{s(u"0"), s(u"<Leeg>")}, {s(u"1"), s(u"Accept-giro")}, {s(u"2"), s(u"Bank")}, {s(u"3"), s(u"Kas")},
               {s(u"5"), s(u"Incasso SEPA")}}},
            {s(u"Betalingstermijn"), s(u"Betalingstermijn:"), S::Keuze, 0, BetalingstermijnKeuzes()},
            {s(u"Factuurcode"), s(u"Factuurcode:"), S::Keuze, 0, V{{s(u"0"), s(u"0 = Papier")}, {s(u"1"), s(u"1 = E-mail")}}},
        });

    SpdButtonMandaatregistratie = voegKnopToe(QStringLiteral("Mandaatregistratie incasso"), QStringLiteral("Mandaatregistratie incasso"));
    // The click runs inside `UitvoerenMetAfhandeling`, so an exception thrown by the dialog is
    // reported instead of escaping the Qt slot.
    connect(SpdButtonMandaatregistratie, &QToolButton::clicked, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { SpdButtonMandaatregistratieClick(); }); });
}

void TTbsVastDebiteuren::SpdButtonMandaatregistratieClick()
{
    // The mandate dialog reads its debtor from the current row of the debtor table.
    if (!tabel() || !invoerGenomen() || tabel()->rij() < 0 || tabel()->geheel(QStringLiteral("Nummer")) <= 0)
        return;
    ToonDialoog(QStringLiteral("TFrmOnderhoudDebiteurMandaten"), this);
}
