#pragma once
// The tables of a bookkeeping database: every table with its columns in their
// fixed order, its keys and the indexes behind the cursor orders.
//
// The ledger accounts, for example, are keyed and walked by Nummer; the ledger
// mutations are walked by Periode, Grootboekrekening, Boekingsdatum through an
// index of those three columns, so a walk over a million mutations never sorts.
// Index names are the table and its columns joined by "_"
// ("Grootboekrekeningen_Nummer").

#include "platform/db/Schema.h"

#include <vector>

inline constexpr int VersienummerDatabase = 22;

// Every table of a bookkeeping of the current version, in creation order.
const std::vector<TabelDef> &BoekhoudingTabellen();
// The definition of one table (case-insensitive); nullptr when unknown.
const TabelDef *BoekhoudingTabel(const QString &naam);
// The same for a table the program's own cursors stand on; a name the schema
// lacks is a programming error and throws EDAOError.
const TabelDef &BoekhoudingTabelDef(const char *naam);

// Creates a new empty bookkeeping file with every table and index and the one
// Systeem row holding VersienummerDatabase; nothing else (the control records get
// their default rows when the bookkeeping is opened).
// Throws EDAOError when the file exists or cannot be written.
void MaakLegeBoekhouding(const QString &bestand);

// The display format that the program uses for a column ("#####0", "0.0000",
// "##,###,##0.00" for amounts); empty when the column has none of its own.
QString Weergaveformaat(const QString &tabel, const QString &kolom);
