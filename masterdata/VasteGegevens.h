#pragma once
// The small checks that the ledger, day book, subtotal and cost-centre tabs make
// when a control is left. They only inform: whether a record may be posted is
// decided by the table rules (the subtotal mask is checked with MaskerGeldig of
// data/StandJet.h, the rule the post applies).

#include <QString>

class Dataset;

// Whether Beginbalans, any of Debet01..Credit14 or Saldo61 of the record (a ledger
// account or a cost centre) is not 0: marked obsolete it still has balances in
// recent periods.
bool SaldiInRecentePerioden(const Dataset &record);

// The eleven-test on a typed bank account number. Empty text, and text that is
// no number (a lone sign), counts as 0 and passes, as the field then holds 0.
bool RekeningnummerTekstGeldig(const QString &tekst);
