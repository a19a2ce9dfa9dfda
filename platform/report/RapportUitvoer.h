#pragma once
// The file outputs of a laid-out report: PDF, PNG (one file per page), HTML and plain
// text. Each reads only the page model. A file is written under a temporary name in
// its own folder and takes the target's name only when it is complete, so a failed
// write never leaves half a file nor destroys the file that was there; a failure
// throws EInOutError with a Dutch message naming the file.

#include "platform/report/PaginaModel.h"

#include <QString>
#include <QStringList>

enum class Bestandsoort { Pdf, Png, Html, Tekst };

// The kind that a file name's extension asks for (case-insensitive: .pdf, .png,
// .htm/.html, .txt); Pdf for any other.
Bestandsoort BestandsoortVan(const QString &bestand);

void SchrijfPdf(const PaginaModel &model, const QString &bestand);
// One PNG per page: a one-page report goes to the name itself, a longer one to
// "naam_1.png", "naam_2.png" ... beside it. Returns the files written.
QStringList SchrijfPng(const PaginaModel &model, const QString &bestand, double dpi = 150);
void SchrijfHtml(const PaginaModel &model, const QString &bestand);
void SchrijfTekst(const PaginaModel &model, const QString &bestand);
// Writes the kind that the extension asks for.
QStringList SchrijfBestand(const PaginaModel &model, const QString &bestand);

// The HTML document: one absolutely positioned block per page, sizes in mm and pt.
QString HtmlWeergave(const PaginaModel &model);
// Plain text, UTF-8: one line per printed row, texts placed in columns of 2 mm (right
// aligned texts end where they end on paper); pages separated by a form feed.
QString TekstWeergave(const PaginaModel &model);
