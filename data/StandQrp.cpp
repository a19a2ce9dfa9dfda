#include "data/StandQrp.h"

#include "common/HoofdSchermStatus.h"
#include "data/BoekhoudingSchema.h"
#include "data/StandJet.h"
#include "platform/db/Fouten.h"

namespace {

const TabelDef &def(const char *naam)
{
    const TabelDef *t = BoekhoudingTabel(QLatin1String(naam));
    if (!t)
        throw EDAOError(QStringLiteral("Tabel %1 ontbreekt in het schema").arg(QLatin1String(naam)));
    return *t;
}

} // namespace

TStandQrp::TStandQrp()
    : TableKGrb(def("Grootboekrekeningen")), TableKCtr(def("Controlebestand")), TableKKstP(def("Kostenplaatsen")),
      TableKRes(def("Resultaatgroepen")), TableKDeb(def("Debiteuren")), TableKCre(def("Crediteuren")),
      TableKDag(def("Dagboeken")), TableKSub(def("Subtotalen")), TableKBud(def("Budgetten")),
      TableKKstS(def("Kostensoorten")), TableKAfsG(def("AfschrijvingGroepen"))
{
    for (Tabel *t : tabellen())
        t->setVerbinding(HoofdSchermStatus::boekhoudingVerbinding());
    TableKDeb.autoEdit = true;
    TableKCre.autoEdit = true;
    TableKDag.autoEdit = true;
    TableKDeb.voegBerekendVeldToe(kol::tekst(QStringLiteral("calcNaam"), 50), [](const Dataset &d) {
        return QVariant(BerekenCalcNaam(d.tekst(QStringLiteral("Naam")), d.tekst(QStringLiteral("Voorletters")),
                                        d.tekst(QStringLiteral("Voorvoegsels"))));
    });
}

QList<Tabel *> TStandQrp::tabellen()
{
    return {&TableKGrb, &TableKCtr, &TableKKstP, &TableKRes, &TableKDeb, &TableKCre,
            &TableKDag, &TableKSub, &TableKBud, &TableKKstS, &TableKAfsG};
}

void TStandQrp::sluitAlle()
{
    for (Tabel *t : tabellen())
        t->close();
}
