/*
 * Prints a laid-out page model on a Qt printer, either after a print dialog or straight away.
 * StelPrinterIn prepares the printer from the model and the report settings. Both entry points
 * then pass a page range to DrukPaginasAf, which opens one QPainter over the printer and draws
 * each page with TekenPagina at the printer's resolution. A failure to start, advance or finish
 * the printer becomes an EInOutError that names the printer.
 */
#include "platform/report/ui/RapportAfdrukken.h"

#include "platform/report/PaginaTekenen.h"

#include "platform/db/Fouten.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

void DrukPaginasAf(const PaginaModel &model, QPrinter &printer, int van, int tm)
{
    const int aantal = model.aantalPaginas();
    // van is clamped into 1..aantal, or 1 for an empty model. A tm of 0 or less means the last
    // page, and a larger tm is cut to the count. With 5 pages, van 0 and tm 9 print pages 1..5.
    // With no pages, tm becomes 0, so the loop does not run.
    van = qBound(1, van, qMax(1, aantal));
    tm = tm <= 0 ? aantal : qMin(tm, aantal);
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw EInOutError(QStringLiteral("Het rapport kan niet worden afgedrukt op printer %1").arg(printer.printerName()));
    }
    // Model sizes are in millimetres, and 25.4 mm per inch turns the printer's dots per inch into
    // pixels per mm: 600 dpi gives about 23.6.
    const double pixelsPerMm = printer.resolution() / 25.4;
    for (int p = van; p <= tm; ++p) {
        // begin() already opens the first page, so a new page is asked for only before each later
        // one. The painter is ended before the exception leaves.
        if (p > van && !printer.newPage()) {
            painter.end();
            throw EInOutError(QStringLiteral("Het afdrukken op printer %1 is mislukt").arg(printer.printerName()));
        }
        TekenPagina(painter, model.paginas.at(p - 1), pixelsPerMm);
    }
    // end() finishes the print job, and its failure is reported as well.
    if (!painter.end())
        throw EInOutError(QStringLiteral("Het afdrukken op printer %1 is mislukt").arg(printer.printerName()));
}

void StelPrinterIn(QPrinter &printer, const PaginaModel &model, const RapportInstellingen &instellingen)
{
    const QString naam = instellingen.printernaam;
    // The saved name is used only when the system knows a printer by exactly that name. Otherwise
    // the printer keeps the one QPrinter started with.
    if (!naam.isEmpty() && naam != QLatin1String("Default") && QPrinterInfo::printerInfo(naam).printerName() == naam)
        printer.setPrinterName(naam);
    printer.setOutputFileName(QString());
    // Full page puts the drawing origin at the paper's corner rather than at the printable area's,
    // matching the page model's positions.
    printer.setFullPage(true);
    printer.setPageLayout(PaginaIndeling(model));
    printer.setDocName(model.titel);
    // From/to 0,0 clears any earlier page range, so the whole document is the default.
    printer.setFromTo(0, 0);
}

bool RapportAfdrukken(const PaginaModel &model, const RapportInstellingen &instellingen, QWidget *ouder,
                      int huidigePagina)
{
    QPrinter printer(QPrinter::HighResolution);
    StelPrinterIn(printer, model, instellingen);
    QPrintDialog dialoog(&printer, ouder);
    dialoog.setWindowTitle(QStringLiteral("Afdrukken"));
    dialoog.setOption(QAbstractPrintDialog::PrintToFile, instellingen.afdrukkenNaarBestandToegestaan);
    dialoog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialoog.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
    dialoog.setMinMax(1, qMax(1, model.aantalPaginas()));
    if (dialoog.exec() != QDialog::Accepted)
        return false;
    // The restriction is applied again after the dialog: any output file name is cleared, so the
    // job goes to the printer.
    if (!instellingen.afdrukkenNaarBestandToegestaan)
        printer.setOutputFileName(QString());
    int van = 1;
    int tm = 0;
    // The dialog's range is 1-based and inclusive. Without a range, every page prints (van 1, tm
    // 0). For the current page, huidigePagina is clamped, so a number beyond the model prints the
    // last page.
    if (printer.printRange() == QPrinter::PageRange) {
        van = printer.fromPage();
        tm = printer.toPage();
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        van = tm = qBound(1, huidigePagina, qMax(1, model.aantalPaginas()));
    }
    DrukPaginasAf(model, printer, van, tm);
    return true;
}

void RapportDirectAfdrukken(const PaginaModel &model, const RapportInstellingen &instellingen)
{
    // With no installed printer there is nothing to print on, so this message names the report
    // instead of a printer.
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        throw EInOutError(QStringLiteral("Er is geen printer beschikbaar om het rapport %1 af te drukken").arg(model.titel));
    QPrinter printer(QPrinter::HighResolution);
    StelPrinterIn(printer, model, instellingen);
    DrukPaginasAf(model, printer);
}
