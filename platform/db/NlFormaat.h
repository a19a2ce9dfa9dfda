#pragma once
// The Dutch date forms the program shows and accepts: "dd-mm-yyyy" with '-' as
// separator. Typing accepts d-m-yyyy, d-m-yy (years 00..49 are 20xx, 50..99 19xx)
// and d-m (the current year); '/' and '.' pass as separators too.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

QString DatumNaarTekst(const QDate &datum);             // "31-12-2024"; empty for an invalid date
QString DatumTijdNaarTekst(const QDateTime &moment);    // "31-12-2024 23:59:58"
std::optional<QDate> TekstNaarDatum(const QString &tekst, const QDate &vandaag = QDate::currentDate());

// A number as the user types it, in the plain form "-1234.56" (a '.' before the
// decimals, no grouping); nullopt for text that is no number. ',' is the decimal comma.
// With a ',' the dots before it separate thousands ("1.234,56"); without one a single
// '.' is the decimal comma ("2.500" is 2,5) and more dots separate thousands
// ("1.234.567"). Thousands come in groups of three after a first group of one to three
// digits, so a dot anywhere else makes no number ("1.2.3", "12.34,5", "1,5.0"): the
// text is never read as another number. Blanks around it and a leading sign are allowed.
std::optional<QString> GetalUitTekst(const QString &tekst);
