/*
 * Turns a laid-out page model into a PDF, one PNG per page, an HTML document or column-aligned
 * plain text, and SchrijfBestand picks which from the file extension. Every writer goes through
 * SchrijfVeilig: it opens a VeiligBestand, lets a callback fill it, and commits only when the
 * device reports no error. Any problem ends in an EInOutError. HTML and text are built whole in
 * memory and then written as UTF-8 bytes, while PDF and PNG draw each page through the
 * page-painting helpers. Each page loop reports its progress through WerkVoortgang.
 */
#include "platform/report/RapportUitvoer.h"

#include "platform/db/BestandVervangen.h"
#include "platform/report/PaginaTekenen.h"

#include "platform/db/Fouten.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/meldingen/Foutvertaling.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QtMath>
#include <cmath>
#include <functional>

namespace {

// Dots per inch given to the PDF writer. Divided by 25.4 it becomes the scale passed to
// TekenPagina: 1200 / 25.4 ≈ 47.24 device units per mm.
constexpr double PdfResolutie = 1200;
// Width of one plain-text column: a text 20 mm right of the leftmost text starts at column 10.
constexpr double MmPerKolom = 2.0;

QString nietGeschreven(const QString &bestand, const QString &reden)
{
    return QStringLiteral("Het bestand %1 kan niet worden geschreven (%2)").arg(QFileInfo(bestand).fileName(), reden);
}

// The message comes from VertaalBestandsfout reading the device's current error state, so it must
// be built while that state is still present.
EInOutError schrijffout(const VeiligBestand &bestandUit, const QString &bestand)
{
    return EInOutError(VertaalBestandsfout(bestandUit, Onderwerp::bestand(bestand), Handeling::Schrijven).tekst);
}

// Writes through a VeiligBestand: the target is replaced only after schrijf() succeeded.
void SchrijfVeilig(const QString &bestand, const std::function<void(VeiligBestand &)> &schrijf)
{
    VeiligBestand bestandUit(bestand);
    if (!bestandUit.open(QIODevice::WriteOnly))
        throw schrijffout(bestandUit, bestand);
    // The callback may write in any way; write errors it does not throw itself show up only
    // through error() afterwards.
    schrijf(bestandUit);
    if (bestandUit.error() != QFileDevice::NoError) {
        // Translated before the half-written file is removed: a full disk still shows.
        const EInOutError fout = schrijffout(bestandUit, bestand);
        bestandUit.cancelWriting();
        throw fout;
    }
    // commit() is the step where the target gets the new content, and its failure is reported the
    // same way as an open failure.
    if (!bestandUit.commit())
        throw schrijffout(bestandUit, bestand);
}

// Always two decimals, independent of locale: 210 becomes "210.00mm".
QString mm(double waarde)
{
    return QString::number(waarde, 'f', 2) + QStringLiteral("mm");
}

} // namespace

// Only the last suffix counts, so "rapport.txt.pdf" and a name without any extension both give
// Pdf.
Bestandsoort BestandsoortVan(const QString &bestand)
{
    const QString ext = QFileInfo(bestand).suffix().toLower();
    if (ext == QLatin1String("png"))
        return Bestandsoort::Png;
    if (ext == QLatin1String("htm") || ext == QLatin1String("html"))
        return Bestandsoort::Html;
    if (ext == QLatin1String("txt"))
        return Bestandsoort::Tekst;
    return Bestandsoort::Pdf;
}

void SchrijfPdf(const PaginaModel &model, const QString &bestand)
{
    SchrijfVeilig(bestand, [&](VeiligBestand &uit) {
        QPdfWriter pdf(&uit);
        pdf.setResolution(int(PdfResolutie));
        pdf.setPageLayout(PaginaIndeling(model));
        pdf.setTitle(model.titel);
        pdf.setCreator(QStringLiteral("Norvek"));
        QPainter painter;
        if (!painter.begin(&pdf))
            throw EInOutError(nietGeschreven(bestand, QStringLiteral("PDF kan niet worden gemaakt")));
        // At least one page is produced, so an empty model still gives a one-page PDF, on which
        // nothing is drawn.
        const int aantal = qMax(1, model.aantalPaginas());
        for (int p = 0; p < aantal; ++p) {
            WerkVoortgang(QStringLiteral("Schrijven PDF"), p, aantal);
            // The writer starts with one page already open, so newPage() is only needed between
            // pages.
            if (p > 0)
                pdf.newPage();
            if (p < model.aantalPaginas())
                TekenPagina(painter, model.paginas.at(p), PdfResolutie / 25.4);
        }
        // Ending the painter finishes the PDF output into the device before SchrijfVeilig checks
        // for errors and commits.
        painter.end();
    });
}

QStringList SchrijfPng(const PaginaModel &model, const QString &bestand, double dpi)
{
    QStringList namen;
    const QFileInfo info(bestand);
    const int aantal = qMax(1, model.aantalPaginas());
    for (int p = 0; p < aantal; ++p) {
        WerkVoortgang(QStringLiteral("Schrijven PNG"), p, aantal);
        // With several pages, "uit/rapport.PNG" gives uit/rapport_1.PNG, uit/rapport_2.PNG, and so
        // on. The suffix keeps its case, and "png" is used when there is none. completeBaseName
        // keeps inner dots: "a.b.png" gives "a.b_1.png".
        const QString naam = aantal == 1
            ? bestand
            : info.dir().filePath(QStringLiteral("%1_%2.%3").arg(info.completeBaseName()).arg(p + 1).arg(
                  info.suffix().isEmpty() ? QStringLiteral("png") : info.suffix()));
        // The image is rendered before its file is opened, so a slow page does not keep a
        // half-written file open.
        const QImage beeld = PaginaAfbeelding(model, p, dpi);
        // Each page is committed on its own. A failure on page 3 throws after pages 1 and 2 are
        // already in place, and the caller gets no list of them.
        SchrijfVeilig(naam, [&](VeiligBestand &uit) {
            if (!beeld.save(&uit, "PNG"))
                throw EInOutError(nietGeschreven(naam, QStringLiteral("PNG kan niet worden gemaakt")));
        });
        namen.append(naam);
    }
    return namen;
}

// Each page becomes a div of the paper size, and each element inside it is placed absolutely in mm
// from the page's top-left corner. The title, font names and texts are HTML-escaped.
QString HtmlWeergave(const PaginaModel &model)
{
    QString html;
    html += QStringLiteral("<!DOCTYPE html>\n<html lang=\"nl\">\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n")
                .arg(model.titel.toHtmlEscaped());
    html += QStringLiteral(
        "<style>\n"
        "body { background: #888; margin: 0; padding: 8mm 0; }\n"
        ".pagina { position: relative; background: #fff; margin: 0 auto 8mm auto; overflow: hidden; }\n"
        ".t { position: absolute; white-space: pre; line-height: 1.15; }\n"
        ".l, .k { position: absolute; box-sizing: border-box; }\n"
        "@media print { body { background: none; padding: 0; } .pagina { margin: 0; page-break-after: always; } }\n"
        "</style>\n</head>\n<body>\n");
    for (const Pagina &pagina : model.paginas) {
        // The page index is the element's offset within the list's contiguous storage.
        WerkVoortgang(QStringLiteral("Schrijven HTML"), &pagina - model.paginas.constData(), model.paginas.size());
        html += QStringLiteral("<div class=\"pagina\" style=\"width:%1;height:%2\">\n")
                    .arg(mm(model.papier.width()), mm(model.papier.height()));
        for (const PaginaElement &e : pagina.elementen) {
            // normalized() turns a negative width or height into a positive box, so a rect stored
            // right-to-left still gets a correct left and top.
            const QRectF r = e.rect.normalized();
            switch (e.soort) {
            case PaginaElement::Soort::Tekst: {
                const QString uitlijning = e.uitlijning == Uitlijning::Rechts ? QStringLiteral("right")
                    : e.uitlijning == Uitlijning::Midden                       ? QStringLiteral("center")
                                                                               : QStringLiteral("left");
                // The font size keeps at most 4 significant digits, so 10.5 gives "10.5pt".
                html += QStringLiteral("<div class=\"t\" style=\"left:%1;top:%2;width:%3;text-align:%4;"
                                       "font-family:'%5';font-size:%6pt%7\">%8</div>\n")
                            .arg(mm(r.left()), mm(r.top()), mm(r.width()), uitlijning,
                                 e.lettertype.toHtmlEscaped(), QString::number(e.punten, 'g', 4),
                                 e.vet ? QStringLiteral(";font-weight:bold") : QString(), e.tekst.toHtmlEscaped());
                break;
            }
            case PaginaElement::Soort::Lijn: {
                // Lines on paper are horizontal or vertical.
                const bool horizontaal = std::abs(e.rect.height()) <= std::abs(e.rect.width());
                // The direction comes from the larger extent: a 0.2 × 50 mm rect is vertical and
                // drawn as a border-left of the line width, and a square counts as horizontal.
                html += QStringLiteral("<div class=\"l\" style=\"left:%1;top:%2;width:%3;height:%4;%5:%6 solid #000\"></div>\n")
                            .arg(mm(r.left()), mm(r.top()), mm(horizontaal ? r.width() : 0.0),
                                 mm(horizontaal ? 0.0 : r.height()),
                                 horizontaal ? QStringLiteral("border-top") : QStringLiteral("border-left"),
                                 mm(e.lijndikte));
                break;
            }
            case PaginaElement::Soort::Kader:
                // With box-sizing on .k, the border lies inside the box, so the frame keeps the
                // rect's outer size.
                html += QStringLiteral("<div class=\"k\" style=\"left:%1;top:%2;width:%3;height:%4;border:%5 solid #000\"></div>\n")
                            .arg(mm(r.left()), mm(r.top()), mm(r.width()), mm(r.height()), mm(e.lijndikte));
                break;
            }
        }
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body>\n</html>\n");
    return html;
}

void SchrijfHtml(const PaginaModel &model, const QString &bestand)
{
    const QByteArray inhoud = HtmlWeergave(model).toUtf8();
    SchrijfVeilig(bestand, [&](VeiligBestand &uit) { uit.write(inhoud); });
}

// Column 0 is the left edge of the leftmost non-empty text on any page. With no text at all this
// stays at the paper width, and every column then clamps to 0.
QString TekstWeergave(const PaginaModel &model)
{
    double links = model.papier.width();
    for (const Pagina &pagina : model.paginas) {
        for (const PaginaElement &e : pagina.elementen) {
            if (e.soort == PaginaElement::Soort::Tekst && !e.tekst.isEmpty())
                links = std::min(links, e.rect.left());
        }
    }
    // With links = 15 mm, x = 27 gives (27 − 15) / 2 = 6, so column 6. Any x left of links gives
    // column 0.
    const auto kolom = [links](double x) { return qMax(0, int(std::lround((x - links) / MmPerKolom))); };

    QString uit;
    for (int p = 0; p < model.aantalPaginas(); ++p) {
        WerkVoortgang(QStringLiteral("Schrijven tekst"), p, model.aantalPaginas());
        // A form feed separates pages, but no newline is added, so the previous page's last line
        // still ends with '\n'.
        if (p > 0)
            uit += u'\f';
        for (const QList<PaginaElement> &rij : model.tekstRijen(p)) {
            QString regel;
            for (const PaginaElement &e : rij) {
                const int lengte = int(e.tekst.size());
                int begin = kolom(e.rect.left());
                // Right-aligned text ends at its right edge's column. For a right edge at 55 mm
                // with links = 15, the column is 20, so "123,45" (6 characters) starts at 14.
                // Centred text starts half its length before the centre column.
                if (e.uitlijning == Uitlijning::Rechts)
                    begin = kolom(e.rect.right()) - lengte;
                else if (e.uitlijning == Uitlijning::Midden)
                    begin = kolom(e.rect.center().x()) - lengte / 2;
                // Keeps at least one space between texts on a row, so an overlap shifts the later
                // text right instead of overwriting. A line of 12 characters with a computed begin
                // of 10 gets begin 13.
                if (!regel.isEmpty())
                    begin = std::max<int>(begin, int(regel.size()) + 1);
                // Catches a negative start, e.g. a right-aligned text longer than its column
                // number.
                begin = std::max(begin, 0);
                // begin is never below the current length here, so the padding count is zero or
                // more.
                regel += QString(begin - regel.size(), u' ');
                regel += e.tekst;
            }
            uit += regel + u'\n';
        }
    }
    return uit;
}

void SchrijfTekst(const PaginaModel &model, const QString &bestand)
{
    const QByteArray inhoud = TekstWeergave(model).toUtf8();
    SchrijfVeilig(bestand, [&](VeiligBestand &uit) { uit.write(inhoud); });
}

// Only PNG can produce several files; every other kind returns just the given name.
QStringList SchrijfBestand(const PaginaModel &model, const QString &bestand)
{
    switch (BestandsoortVan(bestand)) {
    case Bestandsoort::Png:
        return SchrijfPng(model, bestand);
    case Bestandsoort::Html:
        SchrijfHtml(model, bestand);
        break;
    case Bestandsoort::Tekst:
        SchrijfTekst(model, bestand);
        break;
    case Bestandsoort::Pdf:
        SchrijfPdf(model, bestand);
        break;
    }
    return {bestand};
}
