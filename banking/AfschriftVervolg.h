#pragma once
// How a statement read from a file meets the statement already stored for its
// account and date (the same IBAN and bank code: another is never joined). Banks
// export a day more than once - in the morning and again in the evening, over two
// pages, under the same or the next statement number - and the bookkeeper reads the
// files in any order, each perhaps twice. One rule decides, so that reading a file
// again changes nothing, every line the bank wrote is stored once or named in the
// run's report, and nothing is stored that the bank did not write.
//
// With balances (MT940), the marks of the balances come first: an opening :60F: begins
// a statement and :60M: continues one; a closing :62F: ends it and :62M: says a page
// follows. A statement with :60F: and :62F: is a whole export of its day, compared as an
// export only (2, 4, 7), never a page of another; only a page that opens with :60M: can
// be a next page. Then, in this order:
//  1. both carry page numbers (":28C:00012/002"): the next page of the same statement
//     (opening with :60M: at the stored closing) is added after the stored lines, the page
//     before the stored first page (closing at the stored opening) before them; a page
//     read before is present when its lines and balances are what that page stored, else
//     a longer export of the day (2), the last page read again with more lines (its new
//     lines are added), or differing. A page of a statement the stored day holds after its
//     first one that stands as the day's first lines, where the day's balance comes back to
//     its opening later on, may as well be that page read again with more lines: named;
//  2. a longer export: the stored opening balance, the same opening mark and the stored
//     lines as its first lines (counted as a multiset), also under the next statement
//     number: the rest is added;
//  3. the next statement's page 1, opening at the stored closing, after a statement
//     read from its page 1: added whole, unless it opens at the stored opening too (a
//     day that nets to zero, perhaps exported again under the next number): named;
//  4. its lines a run of the stored lines with the balances they had there (an older
//     export, a page read again): present, and nothing changes, not even the last page
//     read. A run that opens with :60F: is the stored day's first lines (as a multiset,
//     as (2) adds them), one that opens with :60M: never the first lines of a day stored
//     from its :60F:. Where it might also be a next page or the page before (no page
//     numbers; opening with :60M: at the stored closing, or closing with :62M: at the
//     opening of a stored first page that opens with :60M:, as on a day that nets to
//     zero) its lines are named, so that a real page is booked by hand;
//  5. the page before by its marks (no page numbers): closing with :62M: at the opening of
//     a stored first page that opens with :60M:: added whole before the stored lines,
//     unless it may as well be the next page (opening with :60M: at the stored closing):
//     then its lines are named;
//  6. a next page by its opening balance alone (no page numbers, opening with :60M: at the
//     stored closing): added whole when none of its lines equals a stored line, else
//     nothing is added and its lines are named;
//  7. anything else differs: nothing is added, its balances and lines are named.
// A page number only says what it can: a page after the last one read is no page read
// before, and only a page 1 can be an export of the day from its start. A statement
// whose lines do not lead from its opening to its closing balance (a file cut inside
// its closing balance) continues nothing and is continued by nothing: it is present
// when it stands in the stored lines from its opening balance on, else it differs.
//
// The statements of one file are the bank's own sequence: one that opens at the closing
// of the statement of the same day before it in the file is present where the stored
// lines go on with it (named where that one's lines were), and else, when that one ended
// the stored lines, added whole (two statements of one day, or a second page whose line
// equals one of the first page). One that is present only among the lines of the one
// before it (on a day that nets to zero) may as well be the bank's next statement: named.
// A page that follows where the stored lines end and is itself a run of them, numbered
// after no page read, may as well be a page read again: named. One present only further on
// than where the one before it ends gives no place to the one after it.
// Not so where it opens at the day's opening balance as well and holds the lines of the
// one before it: two exports of the day joined in one file (a copy of the morning file,
// then the evening file, the morning netting to zero). It is compared as an export, so
// the evening's new lines are added, not all of them again. Where the one before it
// closes where it opens (nets to zero), it may as well be the bank's next statement
// that repeats those lines: the lines it repeats are named as maybe present. The pages
// of one account's day that a file holds from :60F: to :62F: come here together, as one
// export of that day, whatever stands between them (the reader joins them;
// Mt940Inlezen.h).
//
// Example: a day that nets to zero, stored from the morning export 500,00 -> 475,00
// with D 25,00; the evening export 500,00 -> 500,00 with D 25,00 and C 25,00 is a
// longer export (2): C 25,00 is added. The morning export read again is a run of the
// stored lines (4): present. Had it opened with :60M: (a second page of 500,00 -> 475,00),
// it might be the next page as well: its D 25,00 is named, nothing is added.
//
// Without balances (csv, asc) a line equal to a stored line is not stored again; the
// lines so matched are named unless the file is a repeat (nothing new) or a longer
// download (every stored line of its days, and every stored day within its dates).

#include "platform/db/Currency.h"

#include <QString>
#include <QStringList>
#include <vector>

// A statement as the rule compares it. A line's key holds the fields the bank gives it
// (see BankafschriftenInlezen); bedragen holds its signed amount (credit positive).
// The mark of an MT940 balance: :60F:/:62F: (the statement begins or ends there) or
// :60M:/:62M: (a page before or after it); unknown for a statement stored without it.
enum class Saldosoort { Onbekend, Definitief, Tussen };

struct VervolgAfschrift {
    Currency begin;
    Currency eind;
    QString nummerTekst;   // stored: the number of its first page
    // Stored: the last page read, empty while that is nummerTekst. Incoming: the last page
    // of an export of several pages in one file, empty for a single statement.
    QString laatstePagina;
    QStringList sleutels;
    std::vector<Currency> bedragen;
    Saldosoort beginsoort = Saldosoort::Onbekend; // stored: of its first page
    Saldosoort eindsoort = Saldosoort::Onbekend;  // incoming only
    bool operator==(const VervolgAfschrift &) const = default;
};

// A mark as Afschriften.Beginmarkering keeps it: "F", "M", or empty when unknown.
QString MarkeringTekst(Saldosoort soort);
Saldosoort MarkeringUit(const QString &tekst);

// The statement of the same day before the incoming one in its file, and where its
// lines end among the stored lines after it was met; onzekerTot: it was present and its
// lines were named, for it may as well be lines not stored: where the stored lines before
// this position are met as its sequence, that is not known either.
struct VorigeInBestand {
    VervolgAfschrift afschrift;
    size_t tot = 0;
    size_t onzekerTot = 0;
};

struct Vervolg {
    enum class Soort {
        Aanwezig,  // nothing new
        Achteraan, // `opslaan` goes after the stored lines
        Vooraan,   // all lines go before them: its opening balance, its mark, date and number become the statement's
        Genoemd,   // nothing is added, its lines are named
        Afwijkend, // differs: nothing is added, its balances and lines are named
    };
    Soort soort = Soort::Afwijkend;
    std::vector<size_t> opslaan; // positions in the incoming lines
    // Aanwezig, Achteraan: positions of lines named all the same, as maybe present.
    std::vector<size_t> noemen;
    // Aanwezig with all its lines named: the stored lines before this position may as well
    // not be its lines (see VorigeInBestand).
    size_t onzekerTot = 0;
    // A later export of the day joined in the file after the statement before it, whose
    // lines it holds: met as an export (and where that one closes where it opens, the lines
    // it repeats named).
    bool tweedeExport = false;
    // Achteraan: a longer export, its first lines the stored ones.
    bool langer = false;
    bool eindsaldo = false;      // Achteraan: its closing balance becomes the statement's
    bool laatstePagina = false;  // Achteraan: its number becomes the last page read
    // Where its lines end among the stored lines after it (present or added), for the
    // statement after it in the file.
    size_t tot = 0;
    // Aanwezig, though not where the statement before it in the file ends: where it stands
    // is not known, and no statement after it in the file follows it.
    bool zonderPlaats = false;
};

// Whether page number `na` is read after `voor`: ":28C:00012/002" after "00012/001", and
// any page after a number without one ("00000").
bool PaginaNa(const QString &na, const QString &voor);

// Whether a statement number carries a page ("00012/002"; not "00000" nor "1").
bool HeeftPaginanummer(const QString &nummerTekst);

// Whether the pages of an export of one day that differs from the stored day as a whole
// may each be met by itself, as pages read from several files are: only where every page
// carries its number. Without numbers a page on a day that nets to zero may as well follow
// the stored lines as come before them, and would be stored twice.
bool PaginasLosVergelijken(const std::vector<VervolgAfschrift> &paginas);

// The positions of all `aantal` incoming lines: 0, 1, ... aantal - 1.
std::vector<size_t> AlleRegels(size_t aantal);

// The rule for a statement with balances; vorige: the statement of the same day before it
// in its file, when that one is present or was added.
Vervolg Mt940Vervolg(const VervolgAfschrift &opgeslagen, const VervolgAfschrift &nieuw,
                     const VorigeInBestand *vorige = nullptr);

// The positions of the lines of nieuw that are not among opgeslagen, counted as a
// multiset, in their order: [A, B, A] against [A] gives 1 and 2.
std::vector<size_t> NietOpgeslagen(const QStringList &nieuw, const QStringList &opgeslagen);

// What a csv or asc file is against what is stored of its account, day by day.
struct CsvDag {
    QStringList nieuw;
    QStringList opgeslagen;
};
enum class CsvSoort { Herhaling, Langer, Anders };
// allesInBereik: every stored day of the account between the file's first and last day
// is among its days.
CsvSoort CsvBestandSoort(const std::vector<CsvDag> &dagen, bool allesInBereik);
