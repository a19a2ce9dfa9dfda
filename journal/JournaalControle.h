#pragma once
// The checks a journal line passes before journal entry stores it. Every failed
// rule adds its text (each ending in "; ") to one message that is shown once; the
// line is then not stored and stays in the editor with the values normalised and
// proposed so far. Example: a "G" line on the debtors' collective account without
// the required cost centre is refused with
//   "Grootboekrekening is geblokkeerd; Kostenplaats niet aanwezig; "
// and the focus goes to "Kostenpl", the column of the last rule that names one.
//
// The same pass fills the VAT every stored line receives and, for a payment that
// leaves a small remainder on its invoice, asks whether to write that remainder
// off ("Restant bedrag ad 0,02 afboeken ?").

#include "journal/JournaalInvoer.h"
#include "journal/JournaalOpzoeken.h"

#include <QString>

struct Controleresultaat {
    QString melding;                          // the gathered texts; empty when the line passed
    JournaalKolom kolom = JournaalKolom::Geen; // the column to select after a refusal
    bool geweigerd() const { return !melding.isEmpty(); }
};

// Normalises the line (amounts cut to cents), runs the rules in their order, fills
// the VAT, answers the write-off question and warns about a document date outside
// the period of a new line (those two through VraagJaNee and ToonMelding at once).
// Does not show the gathered message: the caller does (JournaalBatch::opslaan).
// Skipped entirely (nothing changes, the line passes) while the status says lines
// are being renumbered or inserted.
Controleresultaat JournaalregelControleren(JournaalRegel &regel, JournaalInvoerStatus &status, JournaalOpzoeken &opzoeken);

// A processed line ("Z" or "P") may not be changed: says so and answers false.
bool RegelMagGewijzigdWorden(const JournaalRegel &regel);
// The rules on a line's code as it stands in the file (KodeVerwerkt): the refusal to
// tell, empty when the line may be changed or deleted. A processed line may not be
// changed; a line with any code (processed or partly processed) may not be deleted.
QString RegelWijzigenGeweigerd(const QString &kodeVerwerkt);
QString RegelVerwijderenGeweigerd(const QString &kodeVerwerkt);

// Checks when a grid column is left; false keeps the user in the column.
// "Srt": upper case; refused ("Soort boeking niet toegestaan") when not "G" after
// period 14 or in the fixed-entry day book, "D" in a purchase book, "C" in a sales
// book, or not one of G, D, C.
bool SoortBoekingKolomVerlaten(JournaalRegel &regel, const JournaalInvoerStatus &status, JournaalOpzoeken &opzoeken);
// "Bedrag": below 0 says "Bedrag moet groter dan nul zijn".
bool BedragKolomVerlaten(const JournaalRegel &regel);
// "DC": d/c in upper case, 0 is D, 1 is C; anything else keeps the user there silently.
bool DebetCreditKolomVerlaten(JournaalRegel &regel);
// "Datum": a document date outside the period warns "Datum valt buiten boekingsperiode"; the user goes on.
void DatumKolomVerlaten(const JournaalRegel &regel, const JournaalInvoerStatus &status, JournaalOpzoeken &opzoeken);
