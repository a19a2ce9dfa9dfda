#pragma once
// What journal entry fills in while a line is typed, derived from what it already
// knows: the VAT code and account of a ledger account, the usual contra account of
// a relation, the next invoice number in a sales or purchase book, the amount and
// side that settle an open invoice, a description from the relation's name, the
// document of the previous line. A proposal only changes the line in the editor;
// the line is judged when it is stored.
//
// Example: in a bank book a new line "D 1001, invoice 4711" where the invoice is
// open for 100,00 and another unposted bank batch already pays 40,00 becomes
// "Bedrag 60,00, DC C" when the reference column is left.
//
// The grid calls these on column entry and exit of an unprocessed line, in this
// order: leaving "Nummer" NummerVerlaten; leaving "Tegenr." (day books without a
// fixed contra account) TegenrekeningVerlaten; entering "Referentienr"
// ReferentieBinnengaan; leaving "Referentienr" of a new line ReferentieVerlaten;
// leaving "BtwK" / "BtwKt" BTWKodeVerlaten / BTWKodeTegenrekeningVerlaten; the
// menu "Op factuur zoeken (F4)" OpFactuurZoeken; the VAT menu BTWMenuKiezen.
// Each answers whether it changed the line. BTWVeldVerlaten only judges.

#include "journal/JournaalInvoer.h"
#include "journal/JournaalOpzoeken.h"

// Leaving "Nummer": the VAT of a "G" line's account (a new line on an account with
// code 99 takes its BTWKode99), no own VAT on "D" and "C" lines, and for a new "D"
// or "C" line in a sales, purchase or opening-balance book without fixed contra
// account the relation's contra account or, failing that, the one used most often.
bool NummerVerlaten(JournaalRegel &regel, const JournaalInvoerStatus &status, JournaalOpzoeken &opzoeken);
// Leaving "Tegenr.": the contra VAT of the contra account. A contra account that does
// not exist says "Tegenrekening niet aanwezig" and changes nothing.
bool TegenrekeningVerlaten(JournaalRegel &regel, const JournaalInvoerStatus &status, JournaalOpzoeken &opzoeken);
// Entering "Referentienr" of a new line: the next invoice number in a sales
// ("D"/"D") or purchase ("C"/"C") book. Proposed once per line.
bool ReferentieBinnengaan(JournaalRegel &regel, JournaalInvoerStatus &status, JournaalOpzoeken &opzoeken);
// Leaving "Referentienr": amount and side that settle the open invoice (payment
// books), the description "name [invoice]" (sales and purchase books that ask for
// it), the previous line's document for a line of the same invoice.
bool ReferentieVerlaten(JournaalRegel &regel, const JournaalInvoerStatus &status, JournaalOpzoeken &opzoeken);
// Leaving "BtwK" / "BtwKt" with a code 1..10: the VAT amount and account of that code,
// or "BTW-kode niet toegestaan" when the account takes no VAT (`geweigerd` then set).
bool BTWKodeVerlaten(JournaalRegel &regel, JournaalOpzoeken &opzoeken, bool *geweigerd = nullptr);
bool BTWKodeTegenrekeningVerlaten(JournaalRegel &regel, JournaalOpzoeken &opzoeken, bool *geweigerd = nullptr);
// Leaving a VAT column (BtwK, BtwKt, BTW-bedrag, BTW-rekening and their contra twins):
// a code, amount or account other than 0 that the store would set back to 0, as the
// account of that side takes no VAT, is told ("BTW-kode niet toegestaan", "BTW-bedrag
// niet toegestaan", ...); false then. Changes nothing.
bool BTWVeldVerlaten(const JournaalRegel &regel, JournaalKolom kolom, JournaalOpzoeken &opzoeken);
// "Op factuur zoeken (F4)": a payment line takes the relation of the invoice with
// its number; a sales or purchase line takes the next free invoice number.
bool OpFactuurZoeken(JournaalRegel &regel, const JournaalInvoerStatus &status, JournaalOpzoeken &opzoeken);
// A choice from the VAT menu (BTWMenuTeksten) into BTWKode, or into
// BTWKodeTegenrekening when the contra column is selected.
void BTWMenuKiezen(JournaalRegel &regel, const QString &menutekst, bool tegenrekeningKolom);

// The open amount of an invoice in the day book's currency: national amounts are
// divided by the rate and cut to cents after a nudge of a thousandth of a cent;
// when the invoice's foreign amount is in the day book's currency and within 1
// of that, the invoice's foreign amount.
Currency OpenbedragInDagboekvaluta(const Factuurgegevens &factuur, const Dagboekgegevens &dagboek);
