#pragma once
// Refilling some sheets of an existing .xlsx workbook and keeping every other part.
// The sheets come from a second, new workbook (written by XlsxWerkmap); they replace
// the sheets of the same name or are added at their place. Everything else in the
// existing package stays byte for byte: the user's sheets and formulas, names,
// styles, shared strings. Only what names the sheets is adjusted: the sheet list,
// the workbook's relationships, the content types, sheet indexes of defined names
// and of the window, the styles the new cells use (appended), and the calculation
// chain, which is dropped with a full recalculation on opening asked instead.
//
//   TijdelijkBestand uit(u"Export.xlsx"_s);
//   XlsxBladenVervangen(u"Export.xlsx"_s, u"nieuw.xlsx"_s,
//                       {{u"NvekParam"_s, 0}, {u"NvekGrootboek"_s, 1}}, uit.handle());
//   uit.vervang();
//
// A file that is no readable workbook package throws EInOutError naming the file.

#include <QList>
#include <QString>
#include <QStringList>

// A sheet to put into the workbook: replaces the sheet of that name (compared
// without regard to case, as the spreadsheet compares sheet names), or, when there is
// none, is inserted at 0-based position `invoegen` (at the end when the workbook has
// fewer sheets).
struct XlsxBladPlaats {
    QString naam;
    int invoegen = 0;
};

// The sheet names of a workbook, in order; throws EInOutError when it is no readable
// .xlsx package.
QStringList XlsxBladen(const QString &werkmap);

// 1-based position of the last sheet named `naam` (without regard to case), 0 when
// there is none.
int WerkbladZoeken(const QStringList &bladen, const QString &naam);

// Writes into the descriptor `uit` (an empty file the caller places when this
// returns): the package `bestaand` with the sheets `bladen` taken from `nieuw`, with
// the permissions of `bestaand`.
void XlsxBladenVervangen(const QString &bestaand, const QString &nieuw, const QList<XlsxBladPlaats> &bladen, int uit);
