#pragma once
// A first SEPA direct-debit mandate for every debtor who has an IBAN but no mandate
// yet, as if signed on 1 November 2009, the date the SEPA scheme let existing
// collection permissions carry over. Debtor 12 with IBAN NL91ABNA0417164300 and no
// mandate gets one; debtor 13 without IBAN, or with a mandate of any status, is
// skipped.
//
// The mandates themselves (numbering, defaults, rules) belong to the mandate module,
// which registers how a mandate is appended for the debtor on which the debtor
// table stands. Until it is registered the run is not offered.

#include <QDate>
#include <functional>

class Tabel;
class Voortgang;

// Appends and posts one mandate for the current debtor of the table, with the given
// signature date; false when the mandate rules refused it (they have said why).
using MandaatToevoegen = std::function<bool(Tabel &debiteuren, const QDate &datumHandtekening)>;

void RegistreerMandaatToevoegen(MandaatToevoegen toevoegen);
const MandaatToevoegen &GeregistreerdMandaatToevoegen();

// Whether the debtor has any mandate.
bool DebiteurHeeftMandaat(qint64 debiteur);

// The run of "Mandaten voor incasso aanmaken bij debiteuren" after its question
// ("Weet u zeker dat u automatisch mandaten met datum 01-11-2009 wilt aanmaken?",
// OK or cancel). Walks the debtor table of the bookkeeping, showing "Debiteur " and
// the number; ends with "Aanmaken is gereed", or "Aanmaken is afgebroken" at the
// first debtor whose mandate was refused (mandates made before it stay). The debtor
// table is left on its first row. False when cancelled or broken off.
bool DebiteurenMandatenAanmaken(const MandaatToevoegen &toevoegen, Voortgang *voortgang = nullptr);
