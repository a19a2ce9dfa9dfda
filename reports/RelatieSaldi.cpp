/*
 * Builds, opens and totals the debtor or creditor balance query, and opens one relation's
 * mutations. RelatieSaldiOpenen sets the query up on the bookkeeping connection. It takes its SQL
 * from RelatieSaldiSql, binds the number range to the two placeholders, adds the debtor name field
 * and opens the query. RelatieSaldiOptellen must then run on the open query: it walks every row to
 * total the three sums and leaves the cursor back on the first row. RelatieMutatiesOpenen works
 * the same way on a table, filtered on the kind's number column.
 */
#include "reports/RelatieSaldi.h"

#include "common/HoofdSchermStatus.h"
#include "data/BoekhoudingSchema.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "platform/db/Query.h"
#include "platform/db/Tabel.h"

QString RelatieSaldiSql(RelatieSoort soort, bool alleenMetSaldo, bool alfabet)
{
    const bool deb = soort == RelatieSoort::Debiteuren;
    const QString relatie = RelatieTabel(soort);
    const QString facturen = RelatieFacturenTabel(soort);
    // Only debtors select Voorletters and Voorvoegsels, which the calculated calcNaam in
    // RelatieSaldiOpenen reads.
    const QString namen = deb ? QStringLiteral("Nummer, Naam, Voorletters, Voorvoegsels") : QStringLiteral("Nummer, Naam");
    // The inner join leaves out relations without invoices. The first ? is the lower bound and the
    // second is the upper bound, bound in that order by RelatieSaldiOpenen.
    QString sql = QStringLiteral("SELECT %1, SUM(Bedrag) AS TotaalBedrag, SUM(Betaald) AS TotaalBetaald, "
                                 "SUM(Saldo) AS TotaalSaldo FROM %2 JOIN %3 ON %2.Nummer = %3.%4 "
                                 "WHERE %2.Nummer >= ? AND %2.Nummer <= ?")
                      .arg(namen, relatie, facturen, RelatieNummerVeld(soort));
    // The condition is in WHERE, so it drops single invoice rows before grouping, not whole
    // relations by their total.
    if (alleenMetSaldo)
        sql += QStringLiteral(" AND ABS(Saldo) > %1").arg(SaldoDrempel);
    // GROUP BY repeats the selected name columns, so every non-aggregated column in the SELECT is
    // grouped.
    sql += QStringLiteral(" GROUP BY %1 ORDER BY ").arg(namen);
    // In name order Nummer breaks ties between equal names.
    sql += alfabet ? NaamVolgorde(QStringLiteral("Naam")) + QStringLiteral(", Nummer") : QStringLiteral("Nummer");
    return sql;
}

void RelatieSaldiOpenen(Query &query, RelatieSoort soort, RelatieBereik bereik, bool alleenMetSaldo, bool alfabet)
{
    // The query is closed before its connection, SQL, parameters and fields are changed.
    query.close();
    query.setVerbinding(HoofdSchermStatus::boekhoudingVerbinding());
    query.setSql(RelatieSaldiSql(soort, alleenMetSaldo, alfabet));
    query.setParameters({bereik.van, bereik.tm});
    query.setKolomBronnen({BoekhoudingTabel(RelatieTabel(soort))});
    for (const char *veld : {"TotaalBedrag", "TotaalBetaald", "TotaalSaldo"})
        query.setKolomsoort(QLatin1String(veld), Kolomsoort::Bedrag);
    // The check keeps a reopened query from getting calcNaam a second time.
    if (soort == RelatieSoort::Debiteuren && !query.heeftVeld(QStringLiteral("calcNaam"))) {
        query.voegBerekendVeldToe(kol::tekst(QStringLiteral("calcNaam"), 50), [](const Dataset &d) {
            return QVariant(BerekenCalcNaam(d.tekst(QStringLiteral("Naam")), d.tekst(QStringLiteral("Voorletters")),
                                            d.tekst(QStringLiteral("Voorvoegsels"))));
        });
    }
    query.setKolomTitel(QStringLiteral("calcNaam"), QStringLiteral("Naam"));
    query.setKolomTitel(QStringLiteral("TotaalBedrag"), QStringLiteral("Bedrag"));
    query.setKolomTitel(QStringLiteral("TotaalBetaald"), QStringLiteral("Betaald"));
    query.setKolomTitel(QStringLiteral("TotaalSaldo"), QStringLiteral("Saldo"));
    query.open();
}

RelatieSaldiTotalen RelatieSaldiOptellen(Query &query)
{
    RelatieSaldiTotalen t;
    // Adds the three Currency sums of every row, including the first.
    for (query.first(); !query.eof(); query.next()) {
        t.TotaalBedrag += query.bedrag(QStringLiteral("TotaalBedrag"));
        t.TotaalBetaald += query.bedrag(QStringLiteral("TotaalBetaald"));
        t.TotaalSaldo += query.bedrag(QStringLiteral("TotaalSaldo"));
    }
    // Returns to the first row so the grid that shows the query starts at the top.
    query.first();
    return t;
}

QString RelatieNaam(RelatieSoort soort, qint64 nummer)
{
    return StandJet()
        .DAODatabaseKalvor.waarde(QStringLiteral("SELECT Naam FROM %1 WHERE Nummer = ?").arg(RelatieTabel(soort)), {nummer})
        .toString();
}

void RelatieMutatiesOpenen(Tabel &mutaties, RelatieSoort soort, qint64 nummer, bool opFactuur)
{
    mutaties.close();
    mutaties.setVerbinding(HoofdSchermStatus::boekhoudingVerbinding());
    mutaties.setFilter(RelatieNummerVeld(soort) + QStringLiteral(" = ?"), {nummer});
    // opFactuur sorts by invoice then date; otherwise the two keys are swapped.
    mutaties.setVolgorde(opFactuur ? QStringList{QStringLiteral("Factuur"), QStringLiteral("Datum")}
                                   : QStringList{QStringLiteral("Datum"), QStringLiteral("Factuur")});
    // Same once-only guard as calcNaam, for a table that is opened again.
    if (!mutaties.heeftVeld(QStringLiteral("calcSoort"))) {
        mutaties.voegBerekendVeldToe(kol::tekst(QStringLiteral("calcSoort"), 12), [](const Dataset &d) {
            return QVariant(MutatieSoortNaam(d.geheel(QStringLiteral("Kode"))));
        });
    }
    mutaties.open();
}
