#pragma once
// Small text routines used all over the program: trimming blanks, fixed-length
// fields, repeating and replacing. Only the blank (code 32) counts as blank; tabs
// and other white space stay. Positions are 1-based, as in the fixed-width files
// the program reads and writes.
//
// Example: reading "1.234.567,89" from a bank file, TekstVervangen(t, ".", "", false, 0, 1)
// gives "1234567,89"; TekstVasteLengte("ABC", 5, '0') gives "ABC00".

#include <QChar>
#include <QString>

QString TrimSpaties(const QString &tekst);
QString TrimSpatiesLinks(const QString &tekst);
QString TrimSpatiesRechts(const QString &tekst);
// The text without leading and trailing blanks and control characters (every
// character up to the blank, code 32): " \tJansen\r\n" gives "Jansen".
QString ZonderRandtekens(const QString &tekst);

// 1-based position of the first occurrence (case-sensitive); 0 when absent or
// when the pattern is empty.
int PositieTekst(const QString &patroon, const QString &tekst);

// At most `lengte` characters from the start, cut between whole characters: a
// character outside the BMP (an emoji, two UTF-16 units) that would be cut in half is
// left out whole. LinksHeel("ab\U0001F600", 3) gives "ab".
QString LinksHeel(const QString &tekst, qsizetype lengte);

// Exactly `lengte` characters: the text over a row of fill characters, cut when longer.
QString TekstVasteLengte(const QString &tekst, int lengte, QChar vulteken);
// The text `aantal` times; empty for 0 or less.
QString TekstHerhalen(const QString &tekst, int aantal);
// a..z become A..Z; every other character (accented letters too) stays.
QString TekstHoofdletters(const QString &tekst);

// Deletes `lengte` characters at 1-based `positie`, then inserts `invoegen` there.
// A position before the text inserts at its start, one past its end appends;
// nothing is deleted outside the text.
QString DeelVervangen(const QString &tekst, int positie, int lengte, const QString &invoegen);

// Replaces the pattern by the replacement, left to right without overlap.
// hoofdlettergevoelig false compares upper-cased (a..z only) but inserts the
// replacement as given; maximumAantal 0 means all (below 0: none); eersteVoorkomen n leaves the
// first n-1 occurrences alone. Inserted text is never searched again. An empty
// pattern changes nothing.
QString TekstVervangen(const QString &tekst, const QString &patroon, const QString &vervanging,
                       bool hoofdlettergevoelig, int maximumAantal, int eersteVoorkomen);
