#pragma once
// A report layout kept as a file (".rtm"): the report's page, its bands and groups
// and their elements, as data only. A user designs one with the layout editor (the
// reminder letter "Aanmaning.rtm", the reports of the report generator); the program
// turns it into a Rapport and lays it out on its own data. A layout holds no code:
// an element shows a fixed text, a field of a named source, a sum of such a field,
// a line, a frame or the moment of printing.
//
// Sources. One source feeds the rows (the layout's `bron`, e.g. "DBPipelineDebAanm":
// one row per invoice); other sources have one row (the reminder's dates
// "DBPipelineAanmVar", the control record "DBPipelineControlebestand") and may be
// shown anywhere. A label may name fields in its text: "{DBPipelineControlebestand.Licentieplaats},
// {DBPipelineAanmVar.DatumAanmaning}" prints "Wolvega, 15-03-2024" (each value in its
// standard form, without surrounding blanks); "{pagina}" and "{paginas}" give the page
// numbers.
//
// The file is XML in UTF-8:
//
//   <NorvekRapportlayout versie="1">
//     <Rapport titel="Aanmaning" bron="DBPipelineDebAanm" orientatie="staand" lettertype="DejaVu Sans" punten="9">
//       <Marges links="25" rechts="10" boven="10" onder="16"/>
//       <Groep veld="Debiteurennummer" nieuwePagina="ja" herhaalKop="nee">
//         <Band soort="groepKop" hoogte="100">
//           <Element soort="veld" x="0" y="35" breedte="80" hoogte="5" bron="DBPipelineDebAanm" veld="calcNaam"/>
//         </Band>
//       </Groep>
//       <Band soort="detail" hoogte="5">
//         <Element soort="veld" x="100" y="0" breedte="25" hoogte="5" veld="Saldo" formaat="bedrag" uitlijning="rechts"/>
//       </Band>
//     </Rapport>
//   </NorvekRapportlayout>
//
// A report of the report generator also carries its query (<Gegevens>SELECT ...</Gegevens>).
// Reading checks everything: a file that is not such XML, is damaged, names a value
// out of its range, carries a newer version or holds more than a layout may (2000
// elements, 20 groups, 2 MB) is refused with EInOutError "Layout <naam> kon niet
// geopend worden: <why>", and nothing half-read is ever returned.
//
// A layout comes from the user, so laying it out never trusts it: LayoutOpmaken checks
// every source and field it names against the data before anything is laid out, and
// bounds what its pages may hold; whatever is wrong ends that run with a message and
// never the program.

#include "platform/report/Formaat.h"
#include "platform/report/PaginaModel.h"
#include "platform/report/Rapport.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>

namespace RapportLayoutBestand {
inline constexpr int Versie = 1;
inline constexpr char Wortel[] = "NorvekRapportlayout";
// A letter holds some forty elements and a generator's list two per column; these
// bounds are far above any real layout and keep a damaged or hostile one small.
inline constexpr qint64 GrootsteBestand = 2 * 1024 * 1024;
inline constexpr int GrootsteAantalElementen = 2000;
inline constexpr int GrootsteAantalGroepen = 20;
// What the pages of one run may show (elements and wrapped lines): some thousands of
// pages, a few hundred megabytes at most.
inline constexpr qint64 GrootsteAantalOnderdelen = 2000000;
}

// A format as a layout stores it (Formaat::eigen has no place in a file).
struct LayoutFormaat {
    Formaat::Soort soort = Formaat::Soort::Standaard;
    int decimalen = 2;
    QString masker;   // dates; empty: the format's own
    bool leegBijNul = false;

    Formaat formaat() const;
    bool operator==(const LayoutFormaat &) const = default;
};

struct LayoutElement {
    enum class Soort { Label, Veld, Som, Lijn, Kader, AfdrukMoment };

    Soort soort = Soort::Label;
    QRectF rect;                  // mm, from the left margin and the band's top; a line runs corner to corner
    QString tekst;                // Label: the text; AfdrukMoment: the date-time mask
    QString bron;                 // Veld and Som: the source; empty means the layout's own
    QString veld;                 // Veld and Som
    LayoutFormaat formaat;
    Uitlijning uitlijning = Uitlijning::Links;
    double puntgrootte = 0;       // 0: the report's size
    bool vet = false;
    bool rekbaar = false;
    bool zichtbaar = true;
    double lijndikte = 0.2;
    QString naam;

    bool operator==(const LayoutElement &) const = default;
};

struct LayoutBand {
    double hoogte = 0;
    bool zichtbaar = true;
    bool nieuwePagina = false;    // the summary only
    QList<LayoutElement> elementen;

    bool operator==(const LayoutBand &) const = default;
};

struct LayoutGroep {
    QString veld;                 // a field of the layout's source
    bool nieuwePagina = false;
    bool herhaalKop = false;
    LayoutBand kop;
    LayoutBand voet;

    bool operator==(const LayoutGroep &) const = default;
};

struct RapportLayout {
    QString titel;
    QString bron;                 // the source that feeds the rows
    Orientatie orientatie = Orientatie::Staand;
    Marges marges;
    QString lettertype = QStringLiteral("DejaVu Sans");
    double puntgrootte = 9;
    QString sql;                  // the query of a report generator's report; empty otherwise

    LayoutBand paginaKop;
    LayoutBand kolomKop;
    QList<LayoutGroep> groepen;
    LayoutBand detail;
    LayoutBand samenvatting;
    LayoutBand paginaVoet;

    // The band of a kind; a group's header or footer by the group's index.
    LayoutBand &band(Band::Soort soort, int groep = -1);
    const LayoutBand &band(Band::Soort soort, int groep = -1) const;

    bool operator==(const RapportLayout &) const = default;
};

// "Layout <naam> kon niet geopend worden: <oorzaak>".
QString LayoutNietGeopend(const QString &naam, const QString &oorzaak);

QByteArray LayoutNaarXml(const RapportLayout &layout);
// `naam` only goes into the messages.
RapportLayout LayoutUitXml(const QByteArray &xml, const QString &naam);

// Writes the file safely (a temporary file renamed over the target when complete);
// throws EInOutError naming the file when it cannot be written.
void SchrijfLayout(const RapportLayout &layout, const QString &bestand);
// Throws EInOutError when the file cannot be read or is not a layout of this program.
RapportLayout LeesLayout(const QString &bestand);

// The one-row sources a layout may show besides its own, by name.
using EnkeleRijen = QHash<QString, Rij>;

// The report of a layout. Fields of the layout's own source are read from the rows;
// fields of the one-row sources are looked up here. Throws Exception naming the source
// or field when the layout names a source that is neither, or a field that a one-row
// source lacks (fields of the own source are checked by Rapport::opmaak).
void BouwRapport(Rapport &rapport, const RapportLayout &layout, const EnkeleRijen &enkeleRijen = {});

// What the layout asks that the data (the rows, read already, and the one-row sources)
// cannot give: "het veld Sald0 bestaat niet in de gegevensbron DBPipelineDebAanm", "de
// gegevensbron X bestaat niet", an amount or sum of a field holding whole numbers;
// empty when it fits.
QStringList LayoutControleren(const RapportLayout &layout, const Databron &rijen, const EnkeleRijen &enkeleRijen);

// Builds the layout's report into `rapport` (a new one) and lays it out on the rows,
// which the source has read already. A layout that does not fit the data is refused
// with EInOutError (LayoutNietGeopend with LayoutControleren's reasons); a report that
// grows beyond GrootsteAantalOnderdelen (unless `rapport` sets a bound of its own) or
// the memory ends with EInOutError too. Database errors of the source are not caught.
PaginaModel LayoutOpmaken(Rapport &rapport, const RapportLayout &layout, const QString &naam, const Databron &rijen,
                          const EnkeleRijen &enkeleRijen = {});

// "links"/"rechts"/"midden", "bedrag"/"geheel"/... as the file and the editor name them.
QString UitlijningNaam(Uitlijning uitlijning);
QString FormaatNaam(Formaat::Soort soort);
QString ElementSoortNaam(LayoutElement::Soort soort);
QString BandSoortNaam(Band::Soort soort);
