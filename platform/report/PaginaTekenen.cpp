/*
 * Renders the page model with QPainter. TekenPagina maps every element's millimetre rectangle to
 * device pixels by one factor and draws texts, lines and frames in stored order, so a later
 * element is drawn over an earlier one. PaginaAfbeelding makes a white image of the paper's size
 * and draws one page on it; PaginaIndeling gives a PDF writer or printer the matching paper.
 * TekenPagina saves and restores the painter, so the caller's pen, font and hints survive the
 * call.
 */
#include "platform/report/PaginaTekenen.h"

#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QtMath>

QFont RapportLettertype(const QString &familie, double punten, bool vet)
{
    QFont font(familie);
    // A size of zero or less falls back to 9 points, the default of a text element.
    font.setPointSizeF(punten > 0 ? punten : 9.0);
    font.setBold(vet);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

void TekenPagina(QPainter &painter, const Pagina &pagina, double pixelsPerMm)
{
    // Scales position and size by the same factor: at 300 dpi (11.81 px/mm) the rectangle (120,
    // 30, 30, 4.5) becomes about (1417.3, 354.3, 354.3, 53.1).
    const auto px = [pixelsPerMm](const QRectF &mm) {
        return QRectF(mm.left() * pixelsPerMm, mm.top() * pixelsPerMm, mm.width() * pixelsPerMm,
                      mm.height() * pixelsPerMm);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Setting a font or pen costs about what drawing a short text does, and a page of
    // thousands of texts mostly keeps one of each: set only when it changes.
    const PaginaElement *vorigeTekst = nullptr;
    for (const PaginaElement &e : pagina.elementen) {
        switch (e.soort) {
        case PaginaElement::Soort::Tekst: {
            if (e.tekst.isEmpty())
                break;
            // The pen goes back to black only on the first text and after a line or frame, since
            // those set their own pens and reset vorigeTekst.
            if (!vorigeTekst)
                painter.setPen(Qt::black);
            if (!vorigeTekst || e.lettertype != vorigeTekst->lettertype || e.punten != vorigeTekst->punten
                || e.vet != vorigeTekst->vet)
                painter.setFont(RapportLettertype(e.lettertype, e.punten, e.vet));
            vorigeTekst = &e;
            // TextDontClip lets a text slightly wider than its rectangle show in full instead of
            // being cut at the device, and TextSingleLine keeps any line break from adding a
            // second line.
            int vlaggen = Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
            switch (e.uitlijning) {
            case Uitlijning::Links:
                vlaggen |= Qt::AlignLeft;
                break;
            case Uitlijning::Rechts:
                vlaggen |= Qt::AlignRight;
                break;
            case Uitlijning::Midden:
                vlaggen |= Qt::AlignHCenter;
                break;
            }
            painter.drawText(px(e.rect), vlaggen, e.tekst);
            break;
        }
        case PaginaElement::Soort::Lijn: {
            vorigeTekst = nullptr; // the pen changes
            QPen pen(Qt::black);
            // At least one device pixel wide: a 0.2 mm line at 96 dpi would be 0.76 px and faint,
            // so it is drawn at 1 px.
            pen.setWidthF(qMax(e.lijndikte * pixelsPerMm, 1.0));
            // Flat caps make the line end exactly at its end points instead of half a pen width
            // beyond them.
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            const QRectF r = px(e.rect);
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        }
        case PaginaElement::Soort::Kader: {
            vorigeTekst = nullptr;
            QPen pen(Qt::black);
            pen.setWidthF(qMax(e.lijndikte * pixelsPerMm, 1.0));
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
            // No brush, so a frame never covers the elements drawn inside it before.
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(px(e.rect));
            break;
        }
        }
    }
    painter.restore();
}

QImage PaginaAfbeelding(const PaginaModel &model, int pagina, double dpi)
{
    const double pixelsPerMm = dpi / 25.4;
    // A4 at 300 dpi becomes 2481 x 3508 pixels (rounded up from 2480.3 x 3507.9); the minimum of 1
    // keeps a zero-sized paper a valid image.
    const QSize grootte(qMax(1, qCeil(model.papier.width() * pixelsPerMm)),
                        qMax(1, qCeil(model.papier.height() * pixelsPerMm)));
    QImage beeld(grootte, QImage::Format_RGB32);
    // Stores the resolution in the image (11811 dots per metre at 300 dpi), so a saved PNG keeps
    // its physical size.
    beeld.setDotsPerMeterX(qRound(pixelsPerMm * 1000.0));
    beeld.setDotsPerMeterY(qRound(pixelsPerMm * 1000.0));
    beeld.fill(Qt::white);
    // A page number outside the model gives a blank white page.
    if (pagina >= 0 && pagina < model.paginas.size()) {
        QPainter painter(&beeld);
        TekenPagina(painter, model.paginas.at(pagina), pixelsPerMm);
    }
    return beeld;
}

QPageLayout PaginaIndeling(const PaginaModel &model)
{
    const bool liggend = model.orientatie() == Orientatie::Liggend;
    // QPageSize takes the paper upright: a landscape 297 x 210 is turned back to 210 x 297 and the
    // Landscape orientation turns it again.
    const QSizeF staand = liggend ? model.papier.transposed() : model.papier;
    return QPageLayout(QPageSize(staand, QPageSize::Millimeter), liggend ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}
