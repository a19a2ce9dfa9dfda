#pragma once
// The shared helper routines: messages (MeldingAfhandeling.h) and the action log
// (Logboek.h); the checks of account numbers, IBAN, BIC and SEPA creditor
// identifiers; conversions of typed text that never fail; fixed-width number texts;
// working days; the unique code.
// The period calendar (PeriodeDatum, VulPeriodeLijst) lives in PeriodeKalender.h.
//
// Examples: IBANGeldig("NL91ABNA0417164300") is true; VeiligStrToCurr("12,5") is
// 12,50 and VeiligStrToCurr("12x") is 0; BedragNaarTekstKomma(12, 2, 1234,5) is
// "     1234,50"; TelWerkdagen(1, Friday) is the next Monday.

#include "common/Logboek.h"
#include "common/PeriodeKalender.h"
#include "platform/db/Currency.h"
#include "platform/db/Fouten.h"
#include "platform/meldingen/MeldingAfhandeling.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

// Eleven-tests. A bank account number above 100.000.000 must pass the test on its
// ten digits (weights 10 down to 1); smaller ones pass untested, negative ones fail.
bool ElfproefRekening(double nummer);
// 0..999.999.999 whose last digit is the weighted sum (9 down to 2) of the eight
// before it, modulo 11.
bool ElfproefTienCijfers(double nummer);
// 0..999.999 whose last digit is the weighted sum (6 down to 2) of the five before
// it, modulo 11.
bool ElfproefZesCijfers(double nummer);

// IBAN: a known country with its length, and the mod-97 check (ISO 13616); lower
// case is accepted, blanks are not. Empty counts as valid.
bool IBANGeldig(const QString &iban);
// The first two characters are a known country code and the text has its length.
bool IBANLandLengteGeldig(const QString &iban);
// BIC: 8 or 11 characters with a known country code (upper case) at positions 5-6.
// Empty counts as valid.
bool BICGeldig(const QString &bic);
bool BICLandGeldig(const QString &bic);
// SEPA creditor identifier: 19 characters, "ZZZ" at positions 5-7, mod-97 check
// over positions 8-19 followed by 1-4. Empty counts as valid.
bool IncassantIDGeldig(const QString &incassantId);

// Conversions of typed text; trailing blanks are dropped, leading ones allowed,
// ',' is the decimal separator. Empty or unconvertible text (overflow included)
// gives 0; nothing is ever thrown.
int VeiligStrToInt(const QString &tekst);
Currency VeiligStrToCurr(const QString &tekst);
double VeiligStrToFloat(const QString &tekst);

// The number right-aligned in `breedte` with '0' instead of blanks; a longer
// number keeps all its digits. A negative number keeps its sign after the
// zeros: GetalMetNullen(-5, 4) == "00-5".
QString GetalMetNullen(qint64 getal, int breedte);
// Fixed-point text rounded half away from zero, '.' as decimal point (Komma: ','),
// no grouping, right-aligned in at least `breedte` characters.
QString FloatNaarTekst(int breedte, int decimalen, double waarde);
QString FloatNaarTekstKomma(int breedte, int decimalen, double waarde);
QString BedragNaarTekst(int breedte, int decimalen, Currency bedrag);
QString BedragNaarTekstKomma(int breedte, int decimalen, Currency bedrag);

// The date moved by `aantal` working days (Monday to Friday, no holidays). A
// weekend date first moves to the next Monday (to the Friday before when `aantal`
// is negative), so 0 from a Saturday gives the Monday after.
QDate TelWerkdagen(int aantal, const QDate &datum);
// The integer part, towards zero, of the number rounded to cents: 2,999 gives 3,
// -7,5 gives -7. NaN gives 0; values beyond the 64-bit range are clamped.
qint64 AfkappenGeheel(double waarde);
// A folder setting of the bookkeeping (the documents and scan folders) as a folder
// on this computer: an absolute path as it stands; a relative one inside `basismap`
// (the bookkeeping's own folder), so "Documenten" beside /data/Boek.mdb is
// /data/Documenten. A path of another system, with a drive letter or backslashes
// ("C:\Boekhouding\Documenten", as a converted file holds), names no folder here:
// nullopt, and the user must set the folder. The folder is given without a
// trailing '/'; an empty setting gives nullopt as well.
std::optional<QString> MapUitInstelling(const QString &instelling, const QString &basismap);
// A percentage kept as a floating-point number (budget and cost-centre shares) in
// ten-thousandths, rounded to the nearest: 33,333 is 333330 and 100 is
// HonderdProcent. Sums of these are exact, where sums of doubles are not.
inline constexpr qint64 HonderdProcent = 1000000;
qint64 PercentageTienduizendsten(double percentage);
// An eight-character code of the moment over 0-9A-Z: year (2000 = '0', 2035 = 'Z'),
// month, day, hour, minute mod 36, second mod 36, milliseconds / 28, one random
// character. After 2035 the year character is missing and the code has seven.
QString UniekeCode(const QDateTime &moment);
// Every CR LF pair becomes one blank; lone CR or LF stay.
QString RegeleindenNaarSpatie(const QString &tekst);
