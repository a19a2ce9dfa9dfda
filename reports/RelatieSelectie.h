#pragma once
// What the debtor and creditor views and prints select: a range of relation numbers,
// invoice dates, a group, and how the lines are ordered. The same screens exist for
// debtors and creditors; the tables and the number column follow the kind:
// Debiteuren, DebiteurenFacturen, DebiteurenMutaties and Debiteurennummer, or the
// creditor tables with Crediteurennummer.
//
// A typed range is corrected before use as the address lists do it (RelatieBereikCorrigeren):
// "abc" to "2000000" becomes 0 to 999999, 500 to 100 becomes 100 to 100, and an
// empty upper bound is 999999.
//
// Lists in name order sort by name and then by number, so two relations with the
// same name stay in two whole groups instead of interleaving into alternating ones.

#include "masterdata/RelatieAdreslijst.h"

#include <QDate>
#include <QString>

struct RelatieSelectie {
    RelatieSoort soort = RelatieSoort::Debiteuren;
    RelatieBereik bereik;
    QDate datumVan{1980, 1, 1};
    QDate datumTm;
    int groep = 0;                   // 0: all groups
    bool alleenMetSaldo = true;
    bool alfabet = false;
    bool perBlad = false;
    bool mutatiesOpFactuur = false;  // the mutation list by invoice instead of date
};

QString RelatieTabel(RelatieSoort soort);          // "Debiteuren"
QString RelatieFacturenTabel(RelatieSoort soort);  // "DebiteurenFacturen"
QString RelatieMutatiesTabel(RelatieSoort soort);  // "DebiteurenMutaties"
QString RelatieNummerVeld(RelatieSoort soort);     // "Debiteurennummer"
QString RelatieWoord(RelatieSoort soort);          // "Debiteur", "Crediteur"

// The ORDER BY term that sorts a name column as lists of names sort.
QString NaamVolgorde(const QString &kolom);

// A balance of 0,009 or less either way counts as zero; in ten-thousandths.
inline constexpr qint64 SaldoDrempel = 90;

// The name of a mutation's Kode: 1 "Factuur", 2 "Betaling", 3 "Afboeking",
// 4 "Afgeletterd", 5 "Voorschot", any other "Onbekend".
QString MutatieSoortNaam(qint64 kode);
