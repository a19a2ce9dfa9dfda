#pragma once
// The report archive (".RAF"): a printed report kept as a file, to be shown and
// printed again later exactly as it was, without the bookkeeping it came from. It
// holds the page model itself.
//
// Layout: the 8 bytes "NRVKRAF\n", a format version (32-bit, big-endian), the length
// of the contents (64-bit) and their CRC-16 (qChecksum), then the contents: the page
// model through QDataStream (Qt 6.0 format). A file that lacks the mark, carries a
// version this program does not know, is cut short or damaged, carries values no page
// can hold (a position that is not a number, a font of a million points) or is larger
// than GrootsteBestand is refused with an EInOutError whose message names the file;
// nothing half-read is ever returned.

#include "platform/report/PaginaModel.h"

#include <QByteArray>
#include <QString>

namespace Rapportarchief {
inline constexpr char Kenmerk[] = "NRVKRAF\n";
inline constexpr quint32 Versie = 1;
// A report of thousands of pages is some tens of megabytes; a larger file is not read
// (its pages would not fit the memory) and no larger one is written.
inline constexpr qint64 GrootsteBestand = qint64(256) << 20;
}

// Writes the archive safely (a temporary file renamed over the target when complete).
void SchrijfArchief(const PaginaModel &model, const QString &bestand);
PaginaModel LeesArchief(const QString &bestand);

// The same in memory; the name only goes into the messages.
QByteArray ArchiefInhoud(const PaginaModel &model);
PaginaModel ArchiefUitInhoud(const QByteArray &inhoud, const QString &bestand);
