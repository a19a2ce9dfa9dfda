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
