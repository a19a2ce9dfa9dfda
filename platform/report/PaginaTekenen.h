#pragma once
// Drawing one page of the page model with a QPainter on any device: an image, a PDF
// writer or a printer. Positions are millimetres in the model; the caller says how
// many device pixels make a millimetre. Font sizes are points, which the device turns
// into its own pixels, so an image for a zoomed preview carries the zoomed resolution
// (PaginaAfbeelding does that).

#include "platform/report/PaginaModel.h"

#include <QFont>
#include <QImage>
#include <QPageLayout>

class QPainter;

// The font of a text element. Hinting is off so that widths scale linearly with the
// resolution and the layout measured at one resolution holds at every other.
QFont RapportLettertype(const QString &familie, double punten, bool vet);

// Draws the page with its top-left paper corner at the painter's origin.
void TekenPagina(QPainter &painter, const Pagina &pagina, double pixelsPerMm);

// The page as a white image of the paper's size at the given resolution.
QImage PaginaAfbeelding(const PaginaModel &model, int pagina, double dpi);

// The paper of the model for a PDF writer or printer: its size and orientation with
// no margins, so the painter's origin is the paper's corner.
QPageLayout PaginaIndeling(const PaginaModel &model);
