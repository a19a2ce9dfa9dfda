#include "exchange/ExportSchrijvers.h"
#include "exchange/ExportSysteem.h"
#include "platform/db/Fouten.h"

void ExcelbestandAanmaken(const ExportBereik &, Voortgang *)
{
    throw EInOutError(QStringLiteral("Het Excel-bestand kan nog niet worden aangemaakt"));
}
