#pragma once
// A printed report, defined in code: bands of elements, groups with sums, one data
// source. opmaak() lays it out into a PaginaModel (pages of positioned elements in
// millimetres) that every output reads: preview and printer (platform/report/ui),
// PDF, PNG, HTML, text (RapportUitvoer.h) and the archive (Rapportarchief.h).
//
// The bands, in print order:
//   paginaKop     top of every page (title, "Administratie:", ranges)
//   kolomKop      below it on every page (column captions)
//   groep kop     when a group starts (outermost group first); may repeat on a new page
//   detail        once per row of the source
//   groep voet    when a group ends (innermost first): the group's sums
//   samenvatting  once after the last row: the report's totals
//   paginaVoet    bottom of every page ("Datum:", "Blad:")
// Element positions are millimetres: x from the left margin, y from the band's top.
// A band that does not fit on the page goes to the next one; a band taller than a
// page (a long memo) is split across pages between its lines.
//
// Example, debtors with their open invoices, a sum per debtor and a grand total:
//
//   Rapport r(QStringLiteral("Openstaande posten debiteuren"));
//   Band &kop = r.paginaKop(14);
//   kop.label(0, 0, 120, 7, r.instellingen.titel).grootte(14).vet();
//   kop.berekend(0, 8, 120, 5, [&](const RapportContext &) { return QStringLiteral("Periode: ") + periode; });
//   Band &kolommen = r.kolomKop(6);
//   kolommen.label(0, 0, 20, 5, QStringLiteral("Factuur")).rechts();
//   kolommen.label(150, 0, 30, 5, QStringLiteral("Saldo")).rechts();
//   Groep &deb = r.groep(QStringLiteral("Debiteurennummer"));
//   deb.herhaalKop = true;                       // "Debiteur:" again on a continued page
//   deb.kop(6).veld(0, 0, 100, 5, QStringLiteral("Naam"));
//   deb.voet(6).label(0, 0, 60, 5, QStringLiteral("Totaal debiteur:"));
//   deb.voet().som(150, 0, 30, 5, QStringLiteral("Saldo")).rechts();
//   Band &detail = r.detail(5);
//   detail.veld(0, 0, 20, 5, QStringLiteral("Factuur"), Formaat::geheel()).rechts();
//   detail.veld(150, 0, 30, 5, QStringLiteral("Saldo"), Formaat::bedrag()).rechts();
//   r.samenvatting(6).som(150, 1, 30, 5, QStringLiteral("Saldo")).rechts();
//   Band &voet = r.paginaVoet(6);
//   voet.label(0, 0, 12, 5, QStringLiteral("Datum:"));
//   voet.afdrukMoment(13, 0, 35, 5);             // "31-12-2024 23:59"
//   voet.label(150, 0, 30, 5, QStringLiteral("Blad: {pagina}")).rechts();
//   SqlBron bron(db, sql, {{":van", van}}, {{"Saldo", VeldSoort::Bedrag}});
//   PaginaModel model = r.opmaak(bron);          // then ToonVoorbeeld(model, r.instellingen)
//
// Sums are exact (Currency). A sum in a group's footer adds the rows of that group,
// in the summary all rows, in the page footer the rows of the page, in any other band
// the rows so far (a group's header is printed before its rows: its sums show 0). Labels may hold "{pagina}" and "{paginas}" (the
// page number and the number of pages): "Pagina {pagina} van {paginas}".
// Layout needs a QGuiApplication (fonts are measured); it is deterministic for a
// given font, definition, source and print moment.

#include "platform/db/Fouten.h"
#include "platform/report/Databron.h"
#include "platform/report/Formaat.h"
#include "platform/report/PaginaModel.h"

#include <QDateTime>
#include <QRectF>
#include <deque>
#include <functional>

struct Marges {
    double links = 20;
    double rechts = 10;
    double boven = 10;
    double onder = 16;

    bool operator==(const Marges &) const = default;
};

// What the report prints on and where its output may go. The printer set-up
// (RapportPrinterInstellen) sets the last three right before printing.
struct RapportInstellingen {
    QString titel;
    Orientatie orientatie = Orientatie::Staand;
    Marges marges;
    QString lettertype = QStringLiteral("DejaVu Sans");
    double puntgrootte = 9;
    bool afdrukkenNaarBestandToegestaan = true;
    bool afdrukkenNaarArchiefToegestaan = true;
    QString printernaam;    // empty: the system's default printer
};

// What a computed element sees while its band is printed.
class RapportContext {
public:
    virtual ~RapportContext() = default;
    // The row the band prints: the current row, the last row of a group in its
    // footer, the last row in the summary; a row without fields when there is none.
    virtual const Rij &rij() const = 0;
    QVariant waarde(const QString &veld) const { return rij().waarde(veld); }
    // The named sum element's value as it stands.
    virtual Currency som(const QString &naam) const = 0;
    virtual int pagina() const = 0;   // 1-based
    virtual QDateTime afdrukMoment() const = 0;
};

using TekstFunctie = std::function<QString(const RapportContext &)>;
using BedragFunctie = std::function<Currency(const RapportContext &)>;
using SleutelFunctie = std::function<QVariant(const Rij &)>;

struct Element {
    enum class Soort { Label, Veld, Berekend, Som, Lijn, Kader, AfdrukMoment };

    Soort soort = Soort::Label;
    QRectF rect;                         // mm: x from the left margin, y from the band's top
    QString tekst;                       // Label: the text; AfdrukMoment: the date-time mask
    QString veld;                        // Veld: the field shown; Som: the field added
    Formaat formaat = Formaat::standaard();
    TekstFunctie berekening;             // Berekend
    BedragFunctie somWaarde;             // Som of a computed amount instead of a field
    Uitlijning uitlijning = Uitlijning::Links;
    double puntgrootte = 0;              // 0: the report's size
    bool vetgedrukt = false;
    bool meerRegels = false;             // wraps its text and stretches the band
    bool zichtbaar = true;
    double lijndikte = 0.2;              // mm
    QString naam;                        // to find it again (Rapport::element) or read a sum

    Element &links() { uitlijning = Uitlijning::Links; return *this; }
    Element &rechts() { uitlijning = Uitlijning::Rechts; return *this; }
    Element &midden() { uitlijning = Uitlijning::Midden; return *this; }
    Element &grootte(double punten) { puntgrootte = punten; return *this; }
    Element &vet(bool aan = true) { vetgedrukt = aan; return *this; }
    // Long text (a memo) wraps onto as many lines as it needs; the band grows and the
    // elements below this one move down with it.
    Element &rekbaar(bool aan = true) { meerRegels = aan; return *this; }
    Element &verborgen(bool aan = true) { zichtbaar = !aan; return *this; }
    Element &benoem(const QString &n) { naam = n; return *this; }
    Element &metFormaat(const Formaat &f) { formaat = f; return *this; }
};

class Band {
public:
    enum class Soort { PaginaKop, KolomKop, GroepKop, Detail, GroepVoet, Samenvatting, PaginaVoet };

    explicit Band(Soort soort, int groepNiveau = -1) : m_soort(soort), m_groepNiveau(groepNiveau) {}

    double hoogte = 0;          // mm; 0 with no elements: the band is left out
    bool zichtbaar = true;      // an invisible detail still counts in the sums
    bool nieuwePagina = false;  // summary only: start it on a new page

    Element &label(double x, double y, double b, double h, const QString &tekst);
    Element &veld(double x, double y, double b, double h, const QString &veld,
                  const Formaat &formaat = Formaat::standaard());
    Element &berekend(double x, double y, double b, double h, TekstFunctie functie);
    Element &som(double x, double y, double b, double h, const QString &veld,
                 const Formaat &formaat = Formaat::bedrag());
    Element &som(double x, double y, double b, double h, BedragFunctie waarde,
                 const Formaat &formaat = Formaat::bedrag());
    // A line from (x1, y1) to (x2, y2).
    Element &lijn(double x1, double y1, double x2, double y2);
    Element &kader(double x, double y, double b, double h);
    Element &afdrukMoment(double x, double y, double b, double h,
                          const QString &masker = QStringLiteral("dd-MM-yyyy HH:mm"));
    Element &paginanummer(double x, double y, double b, double h);      // "3"
    Element &paginaVanTotaal(double x, double y, double b, double h);   // "Pagina 3 van 7"

    Soort soort() const { return m_soort; }
    int groepNiveau() const { return m_groepNiveau; }
    std::deque<Element> &elementen() { return m_elementen; }
    const std::deque<Element> &elementen() const { return m_elementen; }
    bool leeg() const { return m_elementen.empty() && hoogte <= 0; }

private:
    Element &nieuw(Element::Soort soort, double x, double y, double b, double h);

    Soort m_soort;
    int m_groepNiveau;
    std::deque<Element> m_elementen;
};

// A group breaks whenever its key changes from one row to the next: the value of
// a field, or of a function of the row.
class Groep {
public:
    Groep(int niveau, QString veld);
    Groep(int niveau, SleutelFunctie sleutel);

    bool nieuwePagina = false;   // every group after the first starts on a new page
    bool herhaalKop = false;     // the header prints again when the group goes on to a new page

    Band &kop(double hoogte);
    Band &kop() { return m_kop; }
    const Band &kop() const { return m_kop; }
    Band &voet(double hoogte);
    Band &voet() { return m_voet; }
    const Band &voet() const { return m_voet; }

    const QString &veld() const { return m_veld; }
    QVariant sleutel(const Rij &rij) const;

private:
    QString m_veld;
    SleutelFunctie m_sleutel;
    Band m_kop;
    Band m_voet;
};

// A report whose pages would hold more than its bound (Rapport::grootsteAantalOnderdelen).
class ERapportTeGroot : public EInOutError {
public:
    ERapportTeGroot(const QString &titel, qint64 grens);
};

class Rapport {
public:
    explicit Rapport(const QString &titel = {});

    RapportInstellingen instellingen;
    QDateTime afdrukMoment;     // printed by afdrukMoment elements; invalid: the time of opmaak()
    // 0: no bound. A report whose definition or data come from the user (a layout file,
    // the report generator) is bounded: laying it out throws ERapportTeGroot once its
    // bands have shown more elements and wrapped lines than this, before it can fill
    // the memory.
    qint64 grootsteAantalOnderdelen = 0;
    // Told while the rows are laid out, at the start and then about every 50 ms
    // (TussenpoosMs) of work (rows done, rows in all); answering false stops the
    // layout with EAbort.
    std::function<bool(qsizetype gedaan, qsizetype totaal)> voortgang;

    Band &paginaKop(double hoogte);
    Band &paginaKop() { return m_paginaKop; }
    Band &kolomKop(double hoogte);
    Band &kolomKop() { return m_kolomKop; }
    Band &detail(double hoogte);
    Band &detail() { return m_detail; }
    Band &samenvatting(double hoogte);
    Band &samenvatting() { return m_samenvatting; }
    Band &paginaVoet(double hoogte);
    Band &paginaVoet() { return m_paginaVoet; }

    // Adds the next group, inside the ones added before it.
    Groep &groep(const QString &veld);
    Groep &groep(SleutelFunctie sleutel);
    Groep &groepOpNiveau(int niveau) { return m_groepen.at(size_t(niveau)); }
    const std::deque<Groep> &groepen() const { return m_groepen; }

    // The element with this name; throws when there is none (a programming error).
    Element &element(const QString &naam);

    const Band &paginaKop() const { return m_paginaKop; }
    const Band &kolomKop() const { return m_kolomKop; }
    const Band &detail() const { return m_detail; }
    const Band &samenvatting() const { return m_samenvatting; }
    const Band &paginaVoet() const { return m_paginaVoet; }

    // Reads the source (open()) and lays the report out. Throws Exception when the
    // definition names a field the source does not have, and whatever the source
    // throws (EDAOError for a failing query).
    PaginaModel opmaak(Databron &bron) const;
    // The same for a source that has read its rows already.
    PaginaModel opmaakGelezen(const Databron &bron) const;

    // Every band, page bands first, then per group its header and footer.
    QList<const Band *> banden() const;

private:
    Band m_paginaKop{Band::Soort::PaginaKop};
    Band m_kolomKop{Band::Soort::KolomKop};
    Band m_detail{Band::Soort::Detail};
    Band m_samenvatting{Band::Soort::Samenvatting};
    Band m_paginaVoet{Band::Soort::PaginaVoet};
    std::deque<Groep> m_groepen;
};
