#pragma once
// The bank-statement database "NorvekBankafschriften.mdb": one file for the whole
// installation, beside the users database in the data folder, holding the
// statements every bookkeeping on the workstation may take over.
//
// A statement (Afschriften) is one account on one date: account 517852257 of
// 23-05-2011 runs from 3.236,28 to 876,84 and holds eight lines (AfschriftenRegels,
// numbered 1..8 in file order). The general account-number list
// (RekeningnummersAlgemeen) says which counter accounts always book on one ledger
// account. Systeem holds the layout's version, 4. Version 2 lacked
// Afschriften.LaatstePagina, the number text (":28C:00012/002") of the last page a
// statement was continued with; empty while it holds only the page it was stored
// from (AfschriftnummerTekst). Version 3 lacked Afschriften.Beginmarkering, the mark of
// the opening balance of its first page ("F" for :60F:, "M" for :60M:, empty for csv and
// asc), and GenoemdeAfschriften, the fingerprints of the statements of that day a read
// named instead of storing, so that reading them again names them again.
//
// Amounts are Currency (INTEGER ten-thousandths), account numbers whole numbers of
// up to ten digits, dates "yyyy-MM-dd", as everywhere in the program.

#include "platform/db/Schema.h"

#include <vector>

inline constexpr int VersienummerBankafschriften = 4;

// Systeem, Afschriften, AfschriftenRegels, RekeningnummersAlgemeen, in creation order.
const std::vector<TabelDef> &BankafschriftenTabellen();
// The definition of one of them; a name the layout lacks throws EDAOError.
const TabelDef &BankafschriftenTabel(const QString &naam);

// Creates a new empty statement database with its tables, indexes and the Systeem
// row holding VersienummerBankafschriften. Throws EDAOError when the file exists or
// cannot be written (a half-made file is removed).
void MaakLegeBankafschriften(const QString &bestand);

// A text value cut to the width of its column, between whole characters, so a long
// field of a bank file never fails the run that stores it.
QString PastInKolom(const TabelDef &tabel, const QString &kolom, const QString &tekst);
