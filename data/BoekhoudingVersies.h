#pragma once
// The layout history of a bookkeeping file. Systeem.VersienummerDatabase tells
// which layout a file has; this program works on version 22 and converts older
// files by copying their tables into a copy of the empty template.
//
// Which version brought what: the invoicing tables came with version 2 (the
// packing slips with 4), the ledger's per-year budgets with 14, documents with 16,
// the IBAN conversion and debtor mandates with 21. A file of version 15 therefore
// has no Documenten table, and its ledger accounts have BudgetBedrag but no
// BudgetBedrag61. A file without a version (0) has no Systeem table at all.

#include "platform/db/Schema.h"

#include <QString>
#include <vector>

// Below this version only BudgetBedrag existed: the conversion fills BudgetBedrag61
// ... BudgetBedrag66 and Begroting from it.
inline constexpr int VersieBudgettenPerJaar = 14;
// Below this version day-book bank code 2 was the Rabobank asc format, now 62.
inline constexpr int VersieKodeBankRabobankAsc = 16;

// The first version whose layout holds the table; -1 for a table the schema lacks.
int EersteVersie(const QString &tabel);
// The first version whose layout holds the column of the table (never earlier than
// the table's); -1 when the schema lacks the table or column.
int EersteVersie(const QString &tabel, const QString &kolom);

// The tables of the layout of a version, each with the columns that version had, in
// creation order. Versions from 22 up give the current layout.
std::vector<TabelDef> BoekhoudingTabellenVersie(int versie);

// The tables that the conversion copies from an old file, in copy order, each with
// its status text. A table is copied when the old file's version is at least
// EersteVersie(tabel); Logboek comes last. Systeem is not copied.
struct ConversieTabel {
    QString statustekst;
    QString tabel;
};
const std::vector<ConversieTabel> &ConversieTabellen();

// Creates a bookkeeping file in the layout of a version (for tests, benchmarks and
// the template): the tables and columns of that version with their indexes and,
// from version 1 on, one Systeem row holding the version. Version 0 has no Systeem
// table. The current version also gets the log and triggers that keep renumbered rows
// known (platform/db/Rijidentiteit.h); an older file gets them when it is opened.
// Throws EDAOError when the file exists or cannot be written, or versie < 0.
void MaakBoekhoudingVersie(const QString &bestand, int versie);
