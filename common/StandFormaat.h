#pragma once
// The Dutch number formats of the screens, prints and files, each a fixed function
// (no global format state): ',' is the decimal separator and '.' groups thousands.
// A shown number is rounded half away from zero on its decimal value: 2,675 shows
// as 2,68 with two decimals, -0,125 as -0,13. A value that rounds to zero shows
// without a minus sign.
//
// FormatFloat takes the picture formats of the original screens:
//   '0' a digit that is always shown, '#' a digit shown only when needed,
//   '.' the place of the decimal separator (shown as ','),
//   ',' anywhere before it: group the thousands (shown as '.').
//   FormatFloat(u"##,###,##0.00", 1234567.891) == "1.234.567,89"
//   FormatFloat(u"#####0", 42.5)               == "43"
//   FormatFloat(u"#", 0)                       == ""   (no digit is required)
// Text before the first and after the last digit position is copied as it stands
// ("0.00 %"); sections separated by ';' are not supported.
//
// FormatN is the "%w.dn" number format: thousands grouped, d decimals, right-aligned
// in w characters (longer when it does not fit):
//   FormatN(12, 2, -1234.5) == "   -1.234,50"     ("%12.2n")
//   FormatN(12, 0, 1234.5)  == "       1.235"     ("%12.0n")
//
// VastePunt is the plain fixed-point text underneath: no padding, no grouping
// unless asked: VastePunt(-1234.567, 2) == "-1234,57", VastePunt(x, 2, '.') == "-1234.57".
//
// Infinite and NaN doubles show as "INF", "-INF" and "NAN".

#include "platform/db/Currency.h"

#include <QChar>
#include <QString>
#include <QStringView>

QString VastePunt(double waarde, int decimalen, QChar decimaalteken = u',', QChar duizendtalteken = QChar());
QString VastePunt(Currency bedrag, int decimalen, QChar decimaalteken = u',', QChar duizendtalteken = QChar());

QString FormatFloat(QStringView patroon, double waarde);
QString FormatFloat(QStringView patroon, Currency bedrag);

QString FormatN(int breedte, int decimalen, double waarde);
QString FormatN(int breedte, int decimalen, Currency bedrag);
