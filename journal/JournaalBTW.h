#pragma once
// VAT on journal lines. A line carries a VAT code for its own account (BTWKode)
// and one for its contra account (BTWKodeTegenrekening):
//   0        no VAT
//   1..5     output VAT ("Afdracht") at PercentageBTW01..05, booked on GrootboekBTW01..05
//   6..10    input VAT ("Voordruk") at PercentageBTW01..05 (code minus 5), on GrootboekBTW06..10
//   98       amount and account typed by the user ("Zelf invullen")
// Amounts are gross: the VAT is what the amount holds beyond its net part, the net
// part rounded to cents with ties to the even cent. 121,00 at 21 % holds 21,00
// (net 100,00); at 19 % it holds 19,32 (net 10168,07 cents, so 101,68).
//
// A ledger account's own BTWKode decides what a line on it takes: 0 none (the
// line's code is cleared), 1..98 exactly that code, 99 the user's choice (the
// account's BTWKode99 is proposed).

#include "journal/JournaalOpzoeken.h"
#include "platform/db/Currency.h"

#include <QStringList>

struct JournaalRegel;

// The percentage of a code (codes 1..10), 0 for every other code.
double BTWPercentageVanCode(const JournaalInstellingen &instellingen, int code);
// GrootboekBTW01..10 for codes 1..10, 0 for every other code.
qint64 GrootboekBTWVanCode(const JournaalInstellingen &instellingen, int code);
// The VAT held in a gross amount; 0 for a code without a percentage (0, 98, ...).
// Computed exactly: net cents = amount in cents / (1 + P/100), rounded half to even.
Currency BTWBedragVanCode(const JournaalInstellingen &instellingen, int code, Currency bedrag);
// The same on the control record of the open bookkeeping (for callers without settings at hand).
qint64 GrootboekBTWVanCode(int code);
Currency BTWBedragVanCode(int code, Currency bedrag);

// 0..10 and 98 are codes a line may carry.
bool BTWKodeGeldig(int code);

// The VAT every stored line receives: the own account (the "G" line's account, the
// debtors' or creditors' collective account for "D" and "C" lines) fills BTWKode,
// BTWBedrag and BTWGrootboek from Bedrag; the contra account fills the contra fields
// the same way, or clears them when the line has no contra account. Code 98 keeps
// the typed VAT amount and account.
void BTWVanRegelBepalen(JournaalRegel &regel, JournaalOpzoeken &opzoeken, const JournaalInstellingen &instellingen);

// The twelve items of the VAT menu of the code columns: "00 Geen BTW",
// "01: Afdracht 21%" ... "10: Voordruk 9%", "98 Zelf invullen".
QStringList BTWMenuTeksten(const JournaalInstellingen &instellingen);
// The code an item of that menu stands for: the number in its first two characters.
int BTWMenuKode(const QString &menutekst);
