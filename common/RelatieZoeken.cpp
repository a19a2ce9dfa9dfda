/*
 * Builds the query of the relation search dialogs. The choice picks the column, the trimmed text
 * becomes a bound LIKE parameter, and the debtor query also selects initials and prefixes.
 */
#include "common/RelatieZoeken.h"

#include "common/StandStr.h"
#include "platform/db/UnicodeTekst.h"

const QStringList &RelatieZoekKeuzes()
{
    static const QStringList keuzes{QStringLiteral("Beginstuk uit Naam"), QStringLiteral("Gedeelte uit Naam"),
                                    QStringLiteral("Gedeelte uit Adres"), QStringLiteral("Gedeelte uit Postcode"),
                                    QStringLiteral("Gedeelte uit Plaats"), QStringLiteral("Gedeelte uit Tav")};
    return keuzes;
}

RelatieZoekOpdracht RelatieZoekSql(bool debiteuren, RelatieZoekKeuze keuze, const QString &tekst)
{
    // The searched column comes from this fixed list only.
    QString kolom;
    // Every enumerator sets kolom. The column is placed into the SQL text itself, so it comes only
    // from these literals and never from the typed text.
    switch (keuze) {
    case RelatieZoekKeuze::BeginNaam:
    case RelatieZoekKeuze::DeelNaam: kolom = QStringLiteral("Naam"); break;
    case RelatieZoekKeuze::DeelAdres: kolom = QStringLiteral("Adres"); break;
    case RelatieZoekKeuze::DeelPostcode: kolom = QStringLiteral("Postcode"); break;
    case RelatieZoekKeuze::DeelPlaats: kolom = QStringLiteral("Plaats"); break;
    case RelatieZoekKeuze::DeelTav: kolom = QStringLiteral("Tav"); break;
    }
    RelatieZoekOpdracht opdracht;
    QStringList regels;
    regels << (debiteuren ? QStringLiteral("SELECT Nummer,Naam,Adres,Postcode,Plaats,Tav,Voorletters,Voorvoegsels")
                          : QStringLiteral("SELECT Nummer,Naam,Adres,Postcode,Plaats,Tav"));
    regels << (debiteuren ? QStringLiteral("FROM Debiteuren") : QStringLiteral("FROM Crediteuren"));
    const QString zoek = TrimSpaties(tekst);
    if (!zoek.isEmpty()) {
        regels << QStringLiteral("WHERE ") + UnicodeLike(kolom);
        // The second argument is false only for BeginNaam, the one search that matches from the
        // start of the name.
        opdracht.parameters << LikePatroon(zoek, keuze != RelatieZoekKeuze::BeginNaam);
    }
    // Rows with an equal value in the searched column are ordered by Nummer, so their order stays
    // fixed.
    regels << QStringLiteral("ORDER BY %1 COLLATE %2, Nummer;").arg(kolom, QLatin1String(UnicodeSortering));
    opdracht.sql = regels.join(u'\n');
    return opdracht;
}
