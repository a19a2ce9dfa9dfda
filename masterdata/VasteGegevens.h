#pragma once
// The small checks that the master-data tabs make when a control is left, and the
// choice texts that depend on the bookkeeping. They only inform: whether a record
// may be posted is decided by the table rules.
//
//   SubtotaalMaskerGeldig("0080XX") == true, ("12XX") == false, ("0080xx") == false
//   BTWKodeTekst(1, {21, 9, 0, 0, 0}) == "1: Afdracht  21,00%"
//   BTWKodeTekst(7, {21, 9, 0, 0, 0}) == "7: Voordruk   9,00%"

#include <QString>
#include <array>

class Dataset;

// Whether Beginbalans, any of Debet01..Credit14 or Saldo61 of the record (a ledger
// account or a cost centre) is not 0: marked obsolete it still has balances in
// recent periods.
bool SaldiInRecentePerioden(const Dataset &record);

// Six characters, each a digit or an upper-case 'X'.
bool SubtotaalMaskerGeldig(const QString &masker);

// The eleven-test on a typed bank account number. Empty text, and text that is
// no number (a lone sign), counts as 0 and passes, as the field then holds 0.
bool RekeningnummerTekstGeldig(const QString &tekst);

// The five VAT percentages of the control record (PercentageBTW01..05).
std::array<double, 5> BTWPercentages();
// The text of a VAT code: 0 "Niet aangestuurd", 1..5 "k: Afdracht " and 6..10
// "k: Voordruk " with percentage 1..5 as "%6.2n" and "%", 98 "98: BTW-Bedrag
// invullen", 99 "99: BTW-Kode invullen"; empty for any other code.
QString BTWKodeTekst(int kode, const std::array<double, 5> &percentages);
