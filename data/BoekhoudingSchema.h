#pragma once
// The tables of a bookkeeping database: every table with its columns in their
// fixed order, its keys and the indexes behind the cursor orders.

#include "platform/db/Schema.h"

#include <vector>

inline constexpr int VersienummerDatabase = 22;

// Every table of a bookkeeping of the current version, in creation order.
const std::vector<TabelDef> &BoekhoudingTabellen();
// The definition of one table (case-insensitive); nullptr when unknown.
const TabelDef *BoekhoudingTabel(const QString &naam);

// Creates a new empty bookkeeping file with every table and the version row.
// Throws EDAOError when the file exists or cannot be written.
void MaakLegeBoekhouding(const QString &bestand);
