/*
 * Sets up the eight read-only lookup queries: their SQL, the table definition each one reads, a
 * computed display name for the two debtor queries, and the bookkeeping connection. The by-name
 * queries sort case-insensitively and break ties on Nummer, so equal names keep a fixed order.
 * queries() gives the list that TabellenActiveren and TabellenVernieuwen open, close and refresh.
 */
#include "data/DataQueryOpzoeken.h"

#include "common/HoofdSchermStatus.h"
#include "data/BoekhoudingSchema.h"
#include "data/StandJet.h"

TDataQueryOpzoeken::TDataQueryOpzoeken()
{
    QueryGrbNummer.setSql(QStringLiteral("SELECT Nummer,Naam\nFROM Grootboekrekeningen\nORDER BY Nummer;"));
    QueryGrbNaam.setSql(
        QStringLiteral("SELECT Nummer,Naam\nFROM Grootboekrekeningen\nWHERE NOT Vervallen\nORDER BY Naam COLLATE UNICODE_NOCASE, Nummer;"));
    QueryKstPNummer.setSql(QStringLiteral("SELECT Nummer,Naam\nFROM Kostenplaatsen\nWHERE NOT Vervallen\nORDER BY Nummer;"));
    QueryKstPNaam.setSql(
        QStringLiteral("SELECT Nummer,Naam\nFROM Kostenplaatsen\nWHERE NOT Vervallen\nORDER BY Naam COLLATE UNICODE_NOCASE, Nummer;"));
    // The shared prefix ends in its WHERE clause and a newline, so each variant only appends its
    // ORDER BY.
    const QString deb = QStringLiteral("SELECT Nummer,\nNaam,\nVoorletters,\nVoorvoegsels,\nAdres,\nPostcode,\nPlaats\n"
                                       "FROM Debiteuren\nWHERE NOT Vervallen\n");
    QueryDebNummer.setSql(deb + QStringLiteral("ORDER BY Nummer;"));
    QueryDebNaam.setSql(deb + QStringLiteral("ORDER BY Naam COLLATE UNICODE_NOCASE, Nummer;"));
    const QString cre = QStringLiteral("SELECT Nummer,\nNaam,\nAdres,\nPostcode,\nPlaats\nFROM Crediteuren\nWHERE NOT Vervallen\n");
    QueryCreNummer.setSql(cre + QStringLiteral("ORDER BY Nummer;"));
    QueryCreNaam.setSql(cre + QStringLiteral("ORDER BY Naam COLLATE UNICODE_NOCASE, Nummer;"));

    // Each query is given the definition of the one table it reads, looked up by table name.
    const TabelDef *grb = BoekhoudingTabel(QStringLiteral("Grootboekrekeningen"));
    const TabelDef *kstp = BoekhoudingTabel(QStringLiteral("Kostenplaatsen"));
    const TabelDef *debiteuren = BoekhoudingTabel(QStringLiteral("Debiteuren"));
    const TabelDef *crediteuren = BoekhoudingTabel(QStringLiteral("Crediteuren"));
    QueryGrbNummer.setKolomBronnen({grb});
    QueryGrbNaam.setKolomBronnen({grb});
    QueryKstPNummer.setKolomBronnen({kstp});
    QueryKstPNaam.setKolomBronnen({kstp});
    QueryDebNummer.setKolomBronnen({debiteuren});
    QueryDebNaam.setKolomBronnen({debiteuren});
    QueryCreNummer.setKolomBronnen({crediteuren});
    QueryCreNaam.setKolomBronnen({crediteuren});
    // Only the debtor queries get calcNaam, 50 characters wide and shown under the title Naam.
    // BerekenCalcNaam builds it from Naam, Voorletters and Voorvoegsels of the current row.
    for (Query *q : {&QueryDebNummer, &QueryDebNaam}) {
        q->voegBerekendVeldToe(kol::tekst(QStringLiteral("calcNaam"), 50), [](const Dataset &d) {
            return QVariant(BerekenCalcNaam(d.tekst(QStringLiteral("Naam")), d.tekst(QStringLiteral("Voorletters")),
                                            d.tekst(QStringLiteral("Voorvoegsels"))));
        });
        q->setKolomTitel(QStringLiteral("calcNaam"), QStringLiteral("Naam"));
    }
    // Done last and over queries(), so any query in that list also gets the connection.
    for (Query *q : queries())
        q->setVerbinding(HoofdSchermStatus::boekhoudingVerbinding());
}

QList<Query *> TDataQueryOpzoeken::queries()
{
    // The order of this list is the order in which the queries are opened, closed and refreshed.
    return {&QueryGrbNummer, &QueryGrbNaam, &QueryKstPNummer, &QueryKstPNaam,
            &QueryDebNummer, &QueryDebNaam, &QueryCreNummer, &QueryCreNaam};
}

void TDataQueryOpzoeken::VerversQuery(Query &query)
{
    query.ververs();
}
