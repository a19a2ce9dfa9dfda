/*
 * Keeps a program-wide printer name in a function-local static. SysteemPrinters wraps QPrinterInfo
 * lookups that prefer that name. RapportPrinterInstellen sets a report's output permissions from
 * the main screen's InternetModus and picks its printer, falling back when a lookup throws.
 * VoorbeeldNaPrinterInstellen runs that set-up before each preview.
 */
#include "common/ui/StandPrt.h"

#include "common/HoofdSchermStatus.h"
#include "platform/report/ui/RapportVoorbeeld.h"

#include <QPrinterInfo>

namespace {

QString &gekozen()
{
    // A single static shared by every caller, created on first use.
    static QString naam;
    return naam;
}

} // namespace

QString GekozenPrinter()
{
    return gekozen();
}

void ZetGekozenPrinter(const QString &naam)
{
    gekozen() = naam;
}

PrinterOpvraging SysteemPrinters()
{
    PrinterOpvraging printers;
    printers.printerNamen = [] { return QPrinterInfo::availablePrinterNames(); };
    printers.huidigePrinter = [] {
        const QStringList namen = QPrinterInfo::availablePrinterNames();
        // Example: printers {A, B}, chosen printer "C" and no system default give A. With "B"
        // chosen they give B.
        if (namen.isEmpty())
            return QString();
        if (!GekozenPrinter().isEmpty() && namen.contains(GekozenPrinter()))
            return GekozenPrinter();
        const QString standaard = QPrinterInfo::defaultPrinterName();
        return standaard.isEmpty() ? namen.first() : standaard;
    };
    return printers;
}

void RapportPrinterInstellen(RapportInstellingen &instellingen, const PrinterOpvraging &printers)
{
    const bool toegestaan = !Hoofdscherm().InternetModus;
    instellingen.afdrukkenNaarBestandToegestaan = toegestaan;
    instellingen.afdrukkenNaarArchiefToegestaan = toegestaan;
    try {
        const QString naam = printers.huidigePrinter ? printers.huidigePrinter() : QString();
        // An empty name leaves the printer the report already had.
        if (!naam.isEmpty())
            instellingen.printernaam = naam;
    } catch (...) {
        try {
            const QStringList namen = printers.printerNamen ? printers.printerNamen() : QStringList();
            instellingen.printernaam = namen.isEmpty() ? QStringLiteral("Default") : namen.first();
        } catch (...) {
            instellingen.printernaam = QStringLiteral("Default");
        }
    }
}

void RapportPrinterInstellen(Rapport &rapport)
{
    RapportPrinterInstellen(rapport.instellingen);
}

std::function<bool(const PaginaModel &, RapportInstellingen &)> VoorbeeldNaPrinterInstellen(QWidget *ouder)
{
    return [ouder](const PaginaModel &model, RapportInstellingen &instellingen) {
        // The set-up runs on every call, so a printer chosen since the function was created is
        // used.
        RapportPrinterInstellen(instellingen);
        return ToonVoorbeeld(model, instellingen, ouder);
    };
}
