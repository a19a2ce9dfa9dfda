#pragma once
// Printing a laid-out report on a printer: with the print dialog (the preview's
// "Afdrukken") or straight to the report's printer ("Direct printen"). The print
// dialog offers printing to a file only when the report's settings allow it, so in
// restricted mode no file can be made this way.

#include "platform/report/PaginaModel.h"
#include "platform/report/Rapport.h"

class QPrinter;
class QWidget;

// Draws pages van..tm (1-based, inclusive; tm 0 means the last) on a printer that is
// set up already. Throws EInOutError when the printer cannot be started.
void DrukPaginasAf(const PaginaModel &model, QPrinter &printer, int van = 1, int tm = 0);

// Sets the printer up for the report: the settings' printer when it exists (else the
// system's default), the paper and orientation of the model, no file output.
void StelPrinterIn(QPrinter &printer, const PaginaModel &model, const RapportInstellingen &instellingen);

// Shows the print dialog and prints; false when the user cancelled. huidigePagina
// (1-based) is what "current page" in the dialog prints.
bool RapportAfdrukken(const PaginaModel &model, const RapportInstellingen &instellingen, QWidget *ouder = nullptr,
                      int huidigePagina = 1);

// Prints every page on the report's printer without a dialog. Throws EInOutError
// when there is no printer or it fails.
void RapportDirectAfdrukken(const PaginaModel &model, const RapportInstellingen &instellingen);
