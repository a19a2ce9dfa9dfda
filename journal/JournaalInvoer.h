#pragma once
// Typing journal lines into one open batch (day book, period, booking date): the
// state the entry keeps between lines, the values a new line starts with, how a
// line is made ready to be stored and how typed text becomes field values.
//
// A new line is a copy of the last line of the batch that the user overwrites: after
// "D 1001 / 8000 / 4711 / 121,00 D" the next line starts as the same, without its VAT
// or document. The first line of a purchase batch starts as "C" on the "C" side,
// dated at the start of the period. Amounts keep four decimals while typed and are
// cut to whole cents (toward zero) when the line is stored: 10,129 is stored as 10,12.

#include "journal/JournaalOpzoeken.h"
#include "journal/JournaalRegel.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The columns of the entry grid, counted from 0 as the refusals name them.
enum class JournaalKolom {
    Geen = -1,
    Regel = 0,          // Regelnummer
    Srt = 1,            // SoortBoeking
    Nummer = 2,         // GrbDebCre
    Kostenpl = 3,       // Kostenplaats
    Tegenr = 4,         // Tegenrekening
    Referentienr = 5,   // Referentienummer
    Datum = 6,          // Referentiedatum
    Bedrag = 7,
    DC = 8,             // DebetCredit
    Omschrijving = 9,
    Document = 10,      // Documentnummer
    BtwK = 11,          // BTWKode
    BtwKt = 12,         // BTWKodeTegenrekening
    V = 13,             // KodeVerwerkt
    BTWBedrag = 14,
    BTWRekening = 15,   // BTWGrootboek
    BTWBedragTr = 16,   // BTWBedragTegenrekening
    BTWRekeningTr = 17, // BTWGrootboekTegenrekening
    Rekeningnummer = 18,
    Transactietype = 19,
    IBAN = 20,
    BIC = 21,
};

// The field a grid column shows; empty for Geen.
QString JournaalKolomVeld(JournaalKolom kolom);

// What entry remembers while one batch is open.
struct JournaalInvoerStatus {
    int Dagboek = 0;
    int Periode = 0;
    QDate Boekingsdatum;

    qint64 VasteTegenrekening = 0;       // the day book's GrootboekTegen; 0 none
    QList<qint64> GeblokkeerdeRekeningen; // debtors' and creditors' collective accounts, then fixed contra accounts of cash and bank books
    std::optional<JournaalRegel> VorigeRegel; // the last line of the batch
    JournaalRegel OudeWaarden;           // the current line before it was changed or deleted
    bool NieuweRegel = false;            // the line in the editor was appended or inserted
    bool NieuweReferentie = false;       // its reference number may still be proposed
    int AantalIdentiek = 0;              // consecutive identical new lines
    bool Hernummeren = false;            // lines are being renumbered: no checks
    bool RegelInvoegenBezig = false;     // a line is being inserted: no checks
    bool ClieOpInlezenBezig = false;     // a SEPA batch is being taken over
    bool AfschriftenInlezenBezig = false; // bank statements are being taken over
};

// A line is processed (posted, or posted and printed) when its code is "Z" or "P".
bool IsVerwerkt(const JournaalRegel &regel);

// Entry 0 the debtors' collective account, entry 1 the creditors', then the
// fixed contra account of every cash or bank day book that has one, in number order.
QList<qint64> GeblokkeerdeRekeningenVullen(JournaalOpzoeken &opzoeken, const JournaalInstellingen &instellingen);

// The values of a new line of the batch that already holds `aantalRegels` lines;
// also sets NieuweRegel, NieuweReferentie and OudeWaarden in the status.
JournaalRegel NieuweRegelVullen(JournaalInvoerStatus &status, int aantalRegels, const Dagboekgegevens &dagboek,
                                const PeriodeKalender &kalender);

// Remembers a line as the last line of the batch.
void VorigeRegelOnthouden(JournaalInvoerStatus &status, const JournaalRegel &regel);

// The first step of every store: amounts cut to whole cents toward zero.
void RegelNormaliseren(JournaalRegel &regel);

// Typed text for a field of the line, in stored form: nothing when a number or amount
// field cannot hold it (no number, beyond its range), which the caller refuses rather
// than store 0 or nothing in its place. The document date is completed from (or falls
// back to) the previous date. Text longer than its field is cut to the field's length.
std::optional<QVariant> JournaalVeldUitTekst(const QString &veld, const QString &tekst, const QDate &vorigeDatum);

// A partly typed document date completed with what the previous date has beyond it:
// "15" on 01-03-2024 gives 15-03-2024, "15-4" gives 15-04-2024. A text that is
// no date gives the previous date back.
QDate ReferentiedatumAanvullen(const QString &tekst, const QDate &vorigeDatum);
// The same, with nothing for a text that is no date ("16032024", "31-2"): the grid tells
// it rather than keep the previous date without a word.
std::optional<QDate> ReferentiedatumUitTekst(const QString &tekst, const QDate &vorigeDatum);

// The texts under the grid for the current line.
struct Regelnamen {
    QString naam;            // account, debtor or creditor (with ", address, postcode town")
    QString kostenplaats;    // cost centre of a "G" line on a cost account
};
Regelnamen NamenTonen(const JournaalRegel &regel, JournaalOpzoeken &opzoeken);
struct Regelbedragen {
    QString exclusiefBTW;
    QString btw;
};
// "G" lines: Bedrag - BTWBedrag and BTWBedrag; "D" and "C" lines the contra VAT; "%12.2n".
Regelbedragen BedragenTonen(const JournaalRegel &regel);
