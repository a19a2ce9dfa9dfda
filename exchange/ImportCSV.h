#pragma once
// Journal lines in CSV, as the financial package Infine writes them: one line per
// journal line, fields separated by ';' outside double quotes, Windows-1252 text.
// Field 1 is the date (dd-mm-yyyy), 2 the ledger account, 3 the description, 5 the
// amount with '.' for thousands and ',' for decimals; the other fields are not used.
//
// Example: for period 3 (01-03-2010 to 31-03-2010) the line
//   15-03-2010;8000;"Huur; maart";;-1.250,00
// becomes an open G line on 8000, credit 1250,00, "Huur; maart", Referentienummer 3,
// Referentiedatum 15-03-2010. A line dated in April, on account 0, with an amount
// that is no number or with an unbalanced quote is refused and counted.

#include "common/PeriodeKalender.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

using CSVVelden = std::array<QString, 10>;

// The first ten fields of a line, each without its blanks at both ends; a field
// that begins with a double quote loses its first and last character. Fields
// beyond the line's end are empty. nullopt when the line's quotes are unbalanced.
std::optional<CSVVelden> CSVVeldenSplitsen(const QString &regel);

// What one line gives: nothing (a blank line), a refusal, or a line to write.
struct CSVJournaalregel {
    enum class Soort { Leeg, Geweigerd, Goed };
    Soort soort = Soort::Leeg;
    QDate Referentiedatum;
    qint64 Rekening = 0;
    QString Omschrijving;
    Currency Bedrag; // signed
};

// Reads and checks one line against the period's dates (begin..einde).
CSVJournaalregel CSVRegelLezen(const QString &regel, const QDate &begin, const QDate &einde);
