#pragma once
// A laid-out report: pages of positioned elements in millimetres from the top-left
// corner of the paper. Every output reads this model and nothing else: the preview,
// the printer, PDF, PNG, HTML, plain text and the report archive (".RAF"). A text
// element is always one printed line; the layout has already wrapped and cut it, so
// every output shows the same words in the same places.
//
// Example: the balance list of two debtors on one A4 page holds, among others,
//   Tekst (20,10)-(100,16) "Saldilijst debiteuren" DejaVu Sans 14 pt bold
//   Tekst (120,30)-(150,34.5) "1.234,56" right-aligned
//   Lijn  (20,28)-(200,28)
// and tekstDump() shows it as "--- Pagina 1 ---", "Saldilijst debiteuren", ...

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

enum class Uitlijning { Links, Rechts, Midden };
enum class Orientatie { Staand, Liggend };

struct PaginaElement {
    enum class Soort { Tekst, Lijn, Kader };

    Soort soort = Soort::Tekst;
    QRectF rect;                 // mm; a line runs from topLeft to bottomRight
    QString tekst;               // Tekst: one line, already cut to fit
    QString lettertype;          // font family
    double punten = 9;           // font size in points
    bool vet = false;
    Uitlijning uitlijning = Uitlijning::Links;
    double lijndikte = 0.2;      // Lijn and Kader: pen width in mm

    bool operator==(const PaginaElement &) const = default;
};

// Its parts move as raw memory: a page of thousands of elements grows without copying them.
Q_DECLARE_TYPEINFO(PaginaElement, Q_RELOCATABLE_TYPE);

struct Pagina {
    QList<PaginaElement> elementen;
    bool operator==(const Pagina &) const = default;
};

struct PaginaModel {
    static constexpr double A4Breedte = 210.0;
    static constexpr double A4Hoogte = 297.0;

    QString titel;
    QSizeF papier{A4Breedte, A4Hoogte};   // mm, as oriented: landscape A4 is 297 x 210
    QList<Pagina> paginas;

    Orientatie orientatie() const { return papier.width() > papier.height() ? Orientatie::Liggend : Orientatie::Staand; }
    int aantalPaginas() const { return int(paginas.size()); }

    // The text elements of one page (0-based) as printed rows: rows top to bottom (a row
    // is the texts that share a top), each row left to right.
    QList<QList<PaginaElement>> tekstRijen(int pagina) const;
    // The texts of one page (0-based) in reading order: top to bottom, a row left to right.
    QStringList paginaTeksten(int pagina) const;
    // Per page a header "--- Pagina n ---" and one line per printed row, the texts of a
    // row joined by " | ". Tests assert on this; it does not depend on fonts' pixel sizes
    // beyond the line breaks the layout chose.
    QString tekstDump() const;
    // One line per element with its position and font: for checking that a layout is
    // reproduced exactly.
    QString volledigeDump() const;

    bool operator==(const PaginaModel &) const = default;
};
