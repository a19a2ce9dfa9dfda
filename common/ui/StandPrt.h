#pragma once
// The report printer set-up, run on every report right before it prints: restricted
// mode takes away printing to a file and to the report archive, and the report goes
// to the one printer that the user chose for the whole program ("Printer instellen"
// on the main window), else the system's default printer.
//
// Example: in restricted mode, with printer "Kantoor" chosen, a report leaves the
// set-up with printernaam "Kantoor" and neither file nor archive output allowed.
// On a system without any printer the report keeps the printer name it had.

#include "platform/report/Rapport.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Where the set-up finds the printers. huidigePrinter gives the current printer, empty
// when the system has none; printerNamen every printer. Either may throw.
struct PrinterOpvraging {
    std::function<QString()> huidigePrinter;
    std::function<QStringList()> printerNamen;
};

// The system's printers: the current one is the chosen printer (GekozenPrinter) while
// it exists, else the system's default printer, else the first printer there is.
PrinterOpvraging SysteemPrinters();

// The printer chosen with "Printer instellen"; empty when none was chosen.
QString GekozenPrinter();
void ZetGekozenPrinter(const QString &naam);

// Output choices := not restricted mode; printer := the current printer. Printer
// errors never leave it: the first printer of the list, else "Default", is used.
void RapportPrinterInstellen(Rapport &rapport);
void RapportPrinterInstellen(RapportInstellingen &instellingen, const PrinterOpvraging &printers = SysteemPrinters());

// How a report prints unless the caller says otherwise: the printer set-up above,
// then the preview over ouder; true when the report was printed or saved.
std::function<bool(const PaginaModel &, RapportInstellingen &)> VoorbeeldNaPrinterInstellen(QWidget *ouder);
