/*
 * The creditors tab: TTbsVastRelatie, built for creditors, supplies the shared relation layout,
 * and bouw adds only the creditor fields. These are the payment-batch group as a choice of four
 * stored codes, a payment term of at most 3 characters, and automatic collection as yes/no.
 */
#include "masterdata/ui/TbsVastCrediteuren.h"

TTbsVastCrediteuren::TTbsVastCrediteuren(QWidget *parent) : TTbsVastRelatie(RelatieSoort::Crediteuren, parent)
{
    setObjectName(QStringLiteral("TbsVastCrediteuren"));
    using S = Veld::Soort;
    // s turns a UTF-16 literal into the QString that the Veld and Keuze members take.
    const auto s = [](const char16_t *t) { return QString::fromUtf16(t); };
    bouw(
        {},
        6,
        {
            {s(u"ClieopTransactiegroep"), s(u"ClieOp groep:"), S::Keuze, 0,
             QList<Keuze>{{s(u"0"), s(u"Onzuivere crediteurenbetaling t.g.v. postbankrekening")},
                          {s(u"3"), s(u"Onzuivere salarisbetaling t.g.v. postbankrekening")},
                          {s(u"5"), s(u"Zuivere crediteurenbetaling t.g.v. bank- en postbankrekening")},
                          {s(u"8"), s(u"Zuivere salarisbetaling t.g.v. bank- en postbankrekening")}}},
            {s(u"Betaaltermijn"), s(u"Betalingstermijn:"), S::Tekst, 3},
            {s(u"AutomatischeIncasso"), s(u"Automatische  incasso:"), S::JaNee},
        });
}
