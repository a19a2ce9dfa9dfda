/*
 * Maps a relation kind to its table and column names and its display word. Every kind other than
 * Debiteuren gets the creditor names. It also builds the collated name sort term and names the
 * mutation codes.
 */
#include "reports/RelatieSelectie.h"

#include "common/StandFnk.h"
#include "platform/db/UnicodeTekst.h"

QString RelatieTabel(RelatieSoort soort)
{
    return soort == RelatieSoort::Debiteuren ? QStringLiteral("Debiteuren") : QStringLiteral("Crediteuren");
}

QString RelatieFacturenTabel(RelatieSoort soort)
{
    // Built on RelatieTabel, so the kind decides the prefix: "Debiteuren" becomes
    // "DebiteurenFacturen".
    return RelatieTabel(soort) + QStringLiteral("Facturen");
}

QString RelatieMutatiesTabel(RelatieSoort soort)
{
    return RelatieTabel(soort) + QStringLiteral("Mutaties");
}

QString RelatieNummerVeld(RelatieSoort soort)
{
    return soort == RelatieSoort::Debiteuren ? QStringLiteral("Debiteurennummer") : QStringLiteral("Crediteurennummer");
}

QString RelatieWoord(RelatieSoort soort)
{
    return soort == RelatieSoort::Debiteuren ? QStringLiteral("Debiteur") : QStringLiteral("Crediteur");
}

QString NaamVolgorde(const QString &kolom)
{
    // NaamVolgorde("Naam") gives "Naam COLLATE " followed by the UnicodeSortering collation name.
    return kolom + QStringLiteral(" COLLATE ") + QLatin1String(UnicodeSortering);
}

QString MutatieSoortNaam(qint64 kode)
{
    switch (kode) {
    case 1:
        return QStringLiteral("Factuur");
    case 2:
        return QStringLiteral("Betaling");
    case 3:
        return QStringLiteral("Afboeking");
    case 4:
        return QStringLiteral("Afgeletterd");
    case 5:
        return QStringLiteral("Voorschot");
    default:
        // Codes outside 1..5, including 0 and negatives, all show the same fallback name.
        return QStringLiteral("Onbekend");
    }
}
