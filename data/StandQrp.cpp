/*
 * Sets up eleven bookkeeping tables on the bookkeeping connection. tabellen() is the single list
 * through which both the constructor and sluitAlle reach every table. Debtors also get a computed
 * name column.
 */
#include "data/StandQrp.h"

#include "common/HoofdSchermStatus.h"
#include "data/BoekhoudingSchema.h"
#include "data/StandJet.h"

TStandQrp::TStandQrp()
    : TableKGrb(BoekhoudingTabelDef("Grootboekrekeningen")),
      TableKCtr(BoekhoudingTabelDef("Controlebestand")),
      TableKKstP(BoekhoudingTabelDef("Kostenplaatsen")),
      TableKRes(BoekhoudingTabelDef("Resultaatgroepen")),
      TableKDeb(BoekhoudingTabelDef("Debiteuren")),
      TableKCre(BoekhoudingTabelDef("Crediteuren")),
      TableKDag(BoekhoudingTabelDef("Dagboeken")),
      TableKSub(BoekhoudingTabelDef("Subtotalen")),
      TableKBud(BoekhoudingTabelDef("Budgetten")),
      TableKKstS(BoekhoudingTabelDef("Kostensoorten")),
      TableKAfsG(BoekhoudingTabelDef("AfschrijvingGroepen"))
{
    // Runs in the constructor, so each table takes the bookkeeping connection that
    // HoofdSchermStatus returns at construction time.
    for (Tabel *t : tabellen())
        t->setVerbinding(HoofdSchermStatus::boekhoudingVerbinding());
    TableKCtr.setEenRecord(true);
    TableKDeb.autoEdit = true;
    TableKCre.autoEdit = true;
    TableKDag.autoEdit = true;
    // calcNaam is a 50-wide text column, recomputed per row from Naam, Voorletters and
    // Voorvoegsels through BerekenCalcNaam.
    TableKDeb.voegBerekendVeldToe(kol::tekst(QStringLiteral("calcNaam"), 50), [](const Dataset &d) {
        return QVariant(BerekenCalcNaam(d.tekst(QStringLiteral("Naam")), d.tekst(QStringLiteral("Voorletters")),
                                        d.tekst(QStringLiteral("Voorvoegsels"))));
    });
}

// A table member left out of this list is neither connected in the constructor nor closed by
// sluitAlle.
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
