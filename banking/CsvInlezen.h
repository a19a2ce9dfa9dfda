#pragma once
// Reading the files that carry transactions without balances: ING csv (code 31, a
// header line, dates yyyymmdd), Rabobank csv 2013 (code 32, no header) and the fixed-
// width Rabobank asc file (code 62: a record of an A line with the amounts, a B line
// with two descriptions and the count of further lines, and at most two further
// lines). All lines of one account and date make one statement, numbered 0 (csv) or
// as the asc record says, with both balances 0; the storage (AfschriftOpslag.h) meets
// them with what is stored of their account.
//
// Example: ING csv lines of one account, three of 2 March followed by two of 1 March,
// give two statements with line numbers 1 to 3 and 1 to 2. An ING amount "1.234,56"
// gives 1.234,56, a Rabobank amount "1234.56" the same; "Af" gives D, "Bij" C.
//
// A line that cannot be read (another layout, a quote never closed, fewer fields than
// its layout as in a download cut short, no usable own account, an amount that is no
// amount) is not stored and is named by its file line.

#include "banking/AfschriftOpslag.h"

#include <QHash>
#include <QPair>
#include <functional>
#include <vector>

class Voortgang;

// The 50 fields of a csv line: commas outside double quotes separate, a quoted field
// loses its quotes and reads a doubled quote inside them as one, every field is trimmed
// of blanks; missing fields are empty.
//   "a","b,c","d"  gives a | b,c | d        "a",,"c" gives a | (empty) | c
//   """spoed"""    gives "spoed"
// aantal, when given, receives the number of fields the line holds.
QStringList CsvRegelSplitsen(const QString &regel, int *aantal = nullptr);

class CsvInlezen {
public:
    CsvInlezen(const AfschriftBestand &bestand, AfschriftOpslag &opslag, InleesVerslag &verslag, Voortgang &voortgang);

    void IngCsvInlezen();
    void RabobankCsvInlezen();
    void RabobankAscInlezen();

private:
    // Adds a line to the statement of its account and date.
    void csvRegel(const AfschriftKop &kop, AfschriftRegel &regel);
    // Hands the statements of the file to the storage.
    void opslaan();
    // Hands each line from the first on, split into its fields, to regel; a line that
    // cannot be split or holds fewer than `velden` fields is skipped with its reason.
    void csvRegelsLezen(int eerste, int velden, const std::function<void(int positie, const QStringList &velden)> &regel);
    void regelOverslaan(int positie, const QString &reden);

    const AfschriftBestand &m_bestand;
    const QStringList &m_regels;
    AfschriftOpslag &m_opslag;
    InleesVerslag &m_verslag;
    Voortgang &m_voortgang;
    // The statements, in the order of their first line.
    std::vector<CsvAfschrift> m_afschriften;
    QHash<QPair<qint64, QDate>, size_t> m_index;
};
