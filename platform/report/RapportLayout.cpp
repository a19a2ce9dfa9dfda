/*
 * Saves report layouts as XML, reads them back under strict bounds, and builds a Rapport from one.
 * LayoutNaarXml and SchrijfLayout write; LeesLayout and LayoutUitXml read through Lezer, which
 * limits file size, element count, text lengths and every number's range, and reports each problem
 * as an EInOutError worded by LayoutNietGeopend. LayoutOpmaken first checks the layout against the
 * data with LayoutControleren, then builds the Rapport with Bouwer (through BouwRapport) and lays
 * it out. The Naam tables give each enum value its word in the file and serve both the writer
 * (naamVan) and the reader (keuze).
 */
#include "platform/report/RapportLayout.h"

#include "platform/db/BestandVervangen.h"
#include "platform/db/Fouten.h"
#include "platform/meldingen/Foutvertaling.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <array>
#include <new>

namespace {

// Bounds margins, band heights and element positions and sizes; element values may lie anywhere
// from -1000 to 1000.
constexpr double GrootsteMaat = 1000;   // mm
// Upper bound for font sizes: the report's size must be at least 1, an element's may be 0 (the
// report's size).
constexpr double GrootstePunten = 200;
// A name, a font or a mask; a text of an element or a query may be longer.
constexpr qsizetype LangsteNaam = 1000;
// Bounds the text inside an Element; LangsteQuery bounds the query in Gegevens.
constexpr qsizetype LangsteTekst = 10000;
constexpr qsizetype LangsteQuery = 100000;

// Pairs an enum value with its word in the file; the tables are searched linearly in both
// directions, so their order does not matter.
template <typename E> struct Naam {
    E waarde;
    const char *tekst;
};

constexpr std::array<Naam<Uitlijning>, 3> Uitlijningen{{
    {Uitlijning::Links, "links"}, {Uitlijning::Rechts, "rechts"}, {Uitlijning::Midden, "midden"}}};
constexpr std::array<Naam<Formaat::Soort>, 5> Formaten{{{Formaat::Soort::Standaard, "standaard"},
                                                        {Formaat::Soort::Bedrag, "bedrag"},
                                                        {Formaat::Soort::Geheel, "geheel"},
                                                        {Formaat::Soort::Datum, "datum"},
                                                        {Formaat::Soort::DatumTijd, "datumtijd"}}};
constexpr std::array<Naam<LayoutElement::Soort>, 6> ElementSoorten{{{LayoutElement::Soort::Label, "label"},
                                                                    {LayoutElement::Soort::Veld, "veld"},
                                                                    {LayoutElement::Soort::Som, "som"},
                                                                    {LayoutElement::Soort::Lijn, "lijn"},
                                                                    {LayoutElement::Soort::Kader, "kader"},
                                                                    {LayoutElement::Soort::AfdrukMoment, "afdrukmoment"}}};
constexpr std::array<Naam<Band::Soort>, 7> BandSoorten{{{Band::Soort::PaginaKop, "paginaKop"},
                                                        {Band::Soort::KolomKop, "kolomKop"},
                                                        {Band::Soort::GroepKop, "groepKop"},
                                                        {Band::Soort::Detail, "detail"},
                                                        {Band::Soort::GroepVoet, "groepVoet"},
                                                        {Band::Soort::Samenvatting, "samenvatting"},
                                                        {Band::Soort::PaginaVoet, "paginaVoet"}}};

// Gives an empty text when the value is not in the table.
template <typename E, size_t N> QString naamVan(const std::array<Naam<E>, N> &namen, E waarde)
{
    for (const Naam<E> &n : namen) {
        if (n.waarde == waarde)
            return QLatin1String(n.tekst);
    }
    return {};
}

// Fifteen significant digits in 'g' form, without trailing zeros: 12.5 is written "12.5", 0.1 as
// "0.1".
QString getal(double waarde)
{
    return QString::number(waarde, 'g', 15);
}

// The only words waarOfNiet accepts back.
QString jaNee(bool waarde)
{
    return waarde ? QStringLiteral("ja") : QStringLiteral("nee");
}

// ---- Writing ---------------------------------------------------------------

void schrijfElement(QXmlStreamWriter &w, const LayoutElement &e)
{
    // An optional attribute is written only when it differs from the default leesElement uses
    // (decimalen 2, uitlijning links, lijndikte 0.2, zichtbaar ja), so reading back yields the
    // same values; soort and the four measures are always written because the reader requires
    // them.
    w.writeStartElement(QStringLiteral("Element"));
    w.writeAttribute(QStringLiteral("soort"), ElementSoortNaam(e.soort));
    w.writeAttribute(QStringLiteral("x"), getal(e.rect.x()));
    w.writeAttribute(QStringLiteral("y"), getal(e.rect.y()));
    w.writeAttribute(QStringLiteral("breedte"), getal(e.rect.width()));
    w.writeAttribute(QStringLiteral("hoogte"), getal(e.rect.height()));
    if (!e.naam.isEmpty())
        w.writeAttribute(QStringLiteral("naam"), e.naam);
    if (!e.bron.isEmpty())
        w.writeAttribute(QStringLiteral("bron"), e.bron);
    if (!e.veld.isEmpty())
        w.writeAttribute(QStringLiteral("veld"), e.veld);
    if (e.formaat.soort != Formaat::Soort::Standaard)
        w.writeAttribute(QStringLiteral("formaat"), FormaatNaam(e.formaat.soort));
    if (e.formaat.decimalen != 2)
        w.writeAttribute(QStringLiteral("decimalen"), QString::number(e.formaat.decimalen));
    if (!e.formaat.masker.isEmpty())
        w.writeAttribute(QStringLiteral("masker"), e.formaat.masker);
    if (e.formaat.leegBijNul)
        w.writeAttribute(QStringLiteral("leegBijNul"), jaNee(true));
    if (e.uitlijning != Uitlijning::Links)
        w.writeAttribute(QStringLiteral("uitlijning"), UitlijningNaam(e.uitlijning));
    // Size 0 means the report's own size, which is what the reader assumes when "punten" is
    // absent.
    if (e.puntgrootte > 0)
        w.writeAttribute(QStringLiteral("punten"), getal(e.puntgrootte));
    if (e.vet)
        w.writeAttribute(QStringLiteral("vet"), jaNee(true));
    if (e.rekbaar)
        w.writeAttribute(QStringLiteral("rekbaar"), jaNee(true));
    if (!e.zichtbaar)
        w.writeAttribute(QStringLiteral("zichtbaar"), jaNee(false));
    if (e.lijndikte != 0.2)
        w.writeAttribute(QStringLiteral("lijndikte"), getal(e.lijndikte));
    // Kept as element content and read back by readElementText; for AfdrukMoment this is the mask.
    if (!e.tekst.isEmpty())
        w.writeCharacters(e.tekst);
    w.writeEndElement();
}

void schrijfBand(QXmlStreamWriter &w, Band::Soort soort, const LayoutBand &b)
{
    w.writeStartElement(QStringLiteral("Band"));
    w.writeAttribute(QStringLiteral("soort"), BandSoortNaam(soort));
    // Always written: leesBand refuses a band without a height.
    w.writeAttribute(QStringLiteral("hoogte"), getal(b.hoogte));
    if (!b.zichtbaar)
        w.writeAttribute(QStringLiteral("zichtbaar"), jaNee(false));
    if (b.nieuwePagina)
        w.writeAttribute(QStringLiteral("nieuwePagina"), jaNee(true));
    for (const LayoutElement &e : b.elementen)
        schrijfElement(w, e);
    w.writeEndElement();
}

// ---- Reading ---------------------------------------------------------------

class Lezer {
public:
    // The reader parses straight from the byte array; m_naam only names the layout in messages.
    Lezer(const QByteArray &xml, const QString &naam) : m_xml(xml), m_naam(naam) {}

    // Accepts exactly one root with a valid version holding exactly one Rapport, then drains the
    // rest so that trailing rubbish still shows up as an XML error.
    RapportLayout lees()
    {
        if (!m_xml.readNextStartElement() || m_xml.name() != QLatin1String(RapportLayoutBestand::Wortel))
            weiger(QStringLiteral("het bestand is geen rapportlayout"));
        bool ok = false;
        const int versie = m_xml.attributes().value(QStringLiteral("versie")).toInt(&ok);
        // A missing, non-numeric or zero version counts as damage; a higher version than this code
        // knows is refused with its number instead of being misread.
        if (!ok || versie < 1)
            beschadigd(QStringLiteral("geen geldige versie"));
        if (versie > RapportLayoutBestand::Versie)
            weiger(QStringLiteral("de layout is van een nieuwere versie (%1)").arg(versie));
        RapportLayout layout;
        bool rapportGelezen = false;
        while (m_xml.readNextStartElement()) {
            // A second Rapport, or any other child of the root, is refused.
            if (m_xml.name() != QLatin1String("Rapport") || rapportGelezen)
                onbekend();
            leesRapport(layout);
            rapportGelezen = true;
        }
        // readNextStartElement also returns false on a parse error, so the end of the loop may be
        // an error rather than the end of the root.
        controleerEinde();
        if (!rapportGelezen)
            beschadigd(QStringLiteral("er is geen rapport"));
        // The reader refuses anything but comments after the root element.
        while (!m_xml.atEnd())
            m_xml.readNext();
        controleerEinde();
        return layout;
    }

private:
    // Every read failure ends here, so callers only ever see an EInOutError with a message for the
    // user.
    [[noreturn]] void weiger(const QString &oorzaak) const
    {
        throw EInOutError(LayoutNietGeopend(m_naam, oorzaak));
    }

    [[noreturn]] void beschadigd(const QString &waarom) const
    {
        weiger(QStringLiteral("het bestand is beschadigd (%1)").arg(waarom));
    }

    [[noreturn]] void teGroot(const QString &waarom) const
    {
        weiger(QStringLiteral("de layout is te groot (%1)").arg(waarom));
    }

    // Names the element the reader stands on and its line, for a layout edited by hand.
    [[noreturn]] void onbekend() const
    {
        beschadigd(QStringLiteral("onbekend onderdeel <%1> op regel %2").arg(m_xml.name().toString()).arg(m_xml.lineNumber()));
    }

    // Called after each step that can stop on malformed XML.
    void controleerEinde() const
    {
        // Qt's own words stay out of the message; the place says enough.
        if (m_xml.hasError())
            beschadigd(QStringLiteral("geen geldige XML op regel %1, kolom %2").arg(m_xml.lineNumber()).arg(m_xml.columnNumber()));
    }

    // An absent attribute gives standaard, but a present empty one gives an empty text; waarOfNiet
    // and keuze treat both alike. Every attribute read through here, titles and queries' source
    // names included, is bounded by LangsteNaam.
    QString tekst(const QString &attribuut, const QString &standaard = QString()) const
    {
        const QXmlStreamAttributes a = m_xml.attributes();
        if (!a.hasAttribute(attribuut))
            return standaard;
        if (a.value(attribuut).size() > LangsteNaam)
            teGroot(QStringLiteral("%1 langer dan %2 tekens op regel %3").arg(attribuut).arg(LangsteNaam).arg(m_xml.lineNumber()));
        return a.value(attribuut).toString();
    }


    // Both bounds are inclusive; writing the test as a negation also rejects NaN, for which every
    // comparison is false.
    double getal(const QString &attribuut, double laagste, double hoogste, double standaard) const
    {
        const QXmlStreamAttributes a = m_xml.attributes();
        if (!a.hasAttribute(attribuut))
            return standaard;
        bool ok = false;
        const double waarde = a.value(attribuut).toDouble(&ok);
        if (!ok || !(waarde >= laagste && waarde <= hoogste))
            beschadigd(QStringLiteral("%1=\"%2\"").arg(attribuut, a.value(attribuut).toString()));
        return waarde;
    }

    // The default 0 passed on is never used: the attribute is known to be there.
    double verplichtGetal(const QString &attribuut, double laagste, double hoogste) const
    {
        if (!m_xml.attributes().hasAttribute(attribuut))
            beschadigd(QStringLiteral("%1 ontbreekt bij <%2>").arg(attribuut, m_xml.name().toString()));
        return getal(attribuut, laagste, hoogste, 0);
    }

    // Only "ja" and "nee" are accepted; "true" or "1" count as damage, absent or empty gives the
    // default.
    bool waarOfNiet(const QString &attribuut, bool standaard) const
    {
        const QString t = tekst(attribuut);
        if (t.isEmpty())
            return standaard;
        if (t == u"ja")
            return true;
        if (t == u"nee")
            return false;
        beschadigd(QStringLiteral("%1=\"%2\"").arg(attribuut, t));
    }

    // Matches the words exactly and case-sensitively, so uitlijning="Rechts" is refused; absent or
    // empty gives standaard.
    template <typename E, size_t N>
    E keuze(const QString &attribuut, const std::array<Naam<E>, N> &namen, E standaard) const
    {
        const QString t = tekst(attribuut);
        if (t.isEmpty())
            return standaard;
        for (const Naam<E> &n : namen) {
            if (t == QLatin1String(n.tekst))
                return n.waarde;
        }
        beschadigd(QStringLiteral("%1=\"%2\"").arg(attribuut, t));
    }

    // The Rapport attributes are read while the reader still stands on its start element, before
    // any child is read; lettertype and punten fall back on the values RapportLayout starts with.
    void leesRapport(RapportLayout &layout)
    {
        layout.titel = tekst(QStringLiteral("titel"));
        layout.bron = tekst(QStringLiteral("bron"));
        const QString orientatie = tekst(QStringLiteral("orientatie"), QStringLiteral("staand"));
        if (orientatie == u"staand")
            layout.orientatie = Orientatie::Staand;
        else if (orientatie == u"liggend")
            layout.orientatie = Orientatie::Liggend;
        else
            beschadigd(QStringLiteral("orientatie=\"%1\"").arg(orientatie));
        layout.lettertype = tekst(QStringLiteral("lettertype"), layout.lettertype);
        layout.puntgrootte = getal(QStringLiteral("punten"), 1, GrootstePunten, layout.puntgrootte);

        // Page-level bands seen so far: each may appear once, in any order.
        QList<Band::Soort> gelezen;
        while (m_xml.readNextStartElement()) {
            const auto naam = m_xml.name();
            // Only the attributes count; anything inside Marges is skipped.
            if (naam == QLatin1String("Marges")) {
                layout.marges.links = getal(QStringLiteral("links"), 0, GrootsteMaat, layout.marges.links);
                layout.marges.rechts = getal(QStringLiteral("rechts"), 0, GrootsteMaat, layout.marges.rechts);
                layout.marges.boven = getal(QStringLiteral("boven"), 0, GrootsteMaat, layout.marges.boven);
                layout.marges.onder = getal(QStringLiteral("onder"), 0, GrootsteMaat, layout.marges.onder);
                m_xml.skipCurrentElement();
            } else if (naam == QLatin1String("Gegevens")) {
                // readElementText makes a child element inside Gegevens a parse error, which
                // controleerEinde reports; the length is checked after reading, within the bound
                // on the file's size.
                layout.sql = m_xml.readElementText();
                controleerEinde();
                if (layout.sql.size() > LangsteQuery)
                    teGroot(QStringLiteral("een query van meer dan %1 tekens").arg(LangsteQuery));
            } else if (naam == QLatin1String("Groep")) {
                // Checked before the group is read, so the group one past the bound is refused.
                if (layout.groepen.size() >= RapportLayoutBestand::GrootsteAantalGroepen)
                    teGroot(QStringLiteral("meer dan %1 groepen").arg(RapportLayoutBestand::GrootsteAantalGroepen));
                LayoutGroep groep;
                groep.veld = tekst(QStringLiteral("veld"));
                // A group needs a key field; Bouwer passes it to Rapport::groep.
                if (groep.veld.isEmpty())
                    beschadigd(QStringLiteral("een groep zonder veld"));
                groep.nieuwePagina = waarOfNiet(QStringLiteral("nieuwePagina"), false);
                groep.herhaalKop = waarOfNiet(QStringLiteral("herhaalKop"), false);
                bool kop = false;
                bool voet = false;
                while (m_xml.readNextStartElement()) {
                    if (m_xml.name() != QLatin1String("Band"))
                        onbekend();
                    // A Band without soort reads as a detail and is therefore refused inside a
                    // group.
                    const Band::Soort soort = keuze(QStringLiteral("soort"), BandSoorten, Band::Soort::Detail);
                    // At most one header and one footer per group; a group may lack either and
                    // then keeps the empty band LayoutGroep starts with.
                    if (soort == Band::Soort::GroepKop && !kop) {
                        leesBand(groep.kop);
                        kop = true;
                    } else if (soort == Band::Soort::GroepVoet && !voet) {
                        leesBand(groep.voet);
                        voet = true;
                    } else {
                        beschadigd(QStringLiteral("band %1 in een groep").arg(BandSoortNaam(soort)));
                    }
                }
                layout.groepen.append(groep);
            } else if (naam == QLatin1String("Band")) {
                const Band::Soort soort = keuze(QStringLiteral("soort"), BandSoorten, Band::Soort::Detail);
                // Group bands belong inside a Groep, and a page band given twice is refused rather
                // than overwritten.
                if (soort == Band::Soort::GroepKop || soort == Band::Soort::GroepVoet || gelezen.contains(soort))
                    beschadigd(QStringLiteral("band %1 op regel %2").arg(BandSoortNaam(soort)).arg(m_xml.lineNumber()));
                gelezen.append(soort);
                leesBand(layout.band(soort));
            } else {
                onbekend();
            }
        }
    }

    void leesBand(LayoutBand &band)
    {
        // The height is required, from 0 to GrootsteMaat.
        band.hoogte = verplichtGetal(QStringLiteral("hoogte"), 0, GrootsteMaat);
        band.zichtbaar = waarOfNiet(QStringLiteral("zichtbaar"), true);
        band.nieuwePagina = waarOfNiet(QStringLiteral("nieuwePagina"), false);
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != QLatin1String("Element"))
                onbekend();
            // m_elementen counts over the whole file, so the bound is per layout, not per band;
            // the first element past it is refused.
            if (++m_elementen > RapportLayoutBestand::GrootsteAantalElementen)
                teGroot(QStringLiteral("meer dan %1 elementen").arg(RapportLayoutBestand::GrootsteAantalElementen));
            band.elementen.append(leesElement());
        }
    }

    LayoutElement leesElement()
    {
        LayoutElement e;
        // The default Label is never kept: the next test refuses a missing or empty soort, and
        // keuze already refused an unknown word.
        e.soort = keuze(QStringLiteral("soort"), ElementSoorten, LayoutElement::Soort::Label);
        if (tekst(QStringLiteral("soort")).isEmpty())
            beschadigd(QStringLiteral("een element zonder soort op regel %1").arg(m_xml.lineNumber()));
        // Negative widths and heights are accepted; QRectF does not normalize them, so a line
        // whose end lies left of or above its start keeps its direction when Bouwer takes left,
        // top, right and bottom.
        e.rect = QRectF(verplichtGetal(QStringLiteral("x"), -GrootsteMaat, GrootsteMaat),
                        verplichtGetal(QStringLiteral("y"), -GrootsteMaat, GrootsteMaat),
                        verplichtGetal(QStringLiteral("breedte"), -GrootsteMaat, GrootsteMaat),
                        verplichtGetal(QStringLiteral("hoogte"), -GrootsteMaat, GrootsteMaat));
        e.naam = tekst(QStringLiteral("naam"));
        e.bron = tekst(QStringLiteral("bron"));
        e.veld = tekst(QStringLiteral("veld"));
        e.formaat.soort = keuze(QStringLiteral("formaat"), Formaten, Formaat::Soort::Standaard);
        // From 0 to 4 decimals; int() truncates, so decimalen="2.5" reads as 2.
        e.formaat.decimalen = int(getal(QStringLiteral("decimalen"), 0, 4, 2));
        e.formaat.masker = tekst(QStringLiteral("masker"));
        e.formaat.leegBijNul = waarOfNiet(QStringLiteral("leegBijNul"), false);
        e.uitlijning = keuze(QStringLiteral("uitlijning"), Uitlijningen, Uitlijning::Links);
        e.puntgrootte = getal(QStringLiteral("punten"), 0, GrootstePunten, 0);
        e.vet = waarOfNiet(QStringLiteral("vet"), false);
        e.rekbaar = waarOfNiet(QStringLiteral("rekbaar"), false);
        e.zichtbaar = waarOfNiet(QStringLiteral("zichtbaar"), true);
        // Line thickness in mm, from 0 to 10.
        e.lijndikte = getal(QStringLiteral("lijndikte"), 0, 10, 0.2);
        const bool metVeld = e.soort == LayoutElement::Soort::Veld || e.soort == LayoutElement::Soort::Som;
        // Veld and Som print or add a field, so they cannot do without one.
        if (metVeld && e.veld.isEmpty())
            beschadigd(QStringLiteral("een %1 zonder veld op regel %2").arg(ElementSoortNaam(e.soort)).arg(m_xml.lineNumber()));
        // Taken before readElementText moves on to the end tag, which may lie on a later line.
        const qint64 regel = m_xml.lineNumber();
        // A child element inside Element becomes a parse error, reported by the next line.
        e.tekst = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        controleerEinde();
        if (e.tekst.size() > LangsteTekst)
            teGroot(QStringLiteral("een tekst van meer dan %1 tekens op regel %2").arg(LangsteTekst).arg(regel));
        return e;
    }

    QXmlStreamReader m_xml;
    QString m_naam;
    // Elements read so far in all bands of this file.
    int m_elementen = 0;
};

// ---- Building the report ---------------------------------------------------

const QRegularExpression &veldVerwijzing()
{
    // Matches "{source.field}": the source holds no braces or dots, the field no braces. "Klant:
    // {debiteuren.Naam}" captures "debiteuren" and "Naam"; "{pagina}" has no dot and is not
    // matched; "{a.b.c}" gives source "a" and field "b.c". Compiled once.
    static const QRegularExpression r(QStringLiteral("\\{([^{}.]+)\\.([^{}]+)\\}"));
    return r;
}

// Copies a RapportLayout into a Rapport. It holds only references, needed during bouw; the
// computed elements it creates copy what they print, so nothing refers back to the layout
// afterwards.
class Bouwer {
public:
    Bouwer(const RapportLayout &layout, const EnkeleRijen &enkeleRijen) : m_layout(layout), m_enkeleRijen(enkeleRijen) {}

    // Only the settings the layout holds are copied; the printer fields of RapportInstellingen
    // keep their values.
    void bouw(Rapport &r)
    {
        RapportInstellingen &inst = r.instellingen;
        inst.titel = m_layout.titel;
        inst.orientatie = m_layout.orientatie;
        inst.marges = m_layout.marges;
        inst.lettertype = m_layout.lettertype;
        inst.puntgrootte = m_layout.puntgrootte;
        kopieer(m_layout.paginaKop, r.paginaKop());
        kopieer(m_layout.kolomKop, r.kolomKop());
        for (const LayoutGroep &lg : m_layout.groepen) {
            // Rapport::groep nests each new group inside the earlier ones, so the file's first
            // Groep is the outermost.
            Groep &g = r.groep(lg.veld);
            g.nieuwePagina = lg.nieuwePagina;
            g.herhaalKop = lg.herhaalKop;
            kopieer(lg.kop, g.kop());
            kopieer(lg.voet, g.voet());
        }
        kopieer(m_layout.detail, r.detail());
        kopieer(m_layout.samenvatting, r.samenvatting());
        kopieer(m_layout.paginaVoet, r.paginaVoet());
    }

private:
    // An empty source or the layout's own source, in any case, means the rows being printed; any
    // other name is a one-row source.
    bool eigenBron(const QString &bron) const
    {
        return bron.isEmpty() || bron.compare(m_layout.bron, Qt::CaseInsensitive) == 0;
    }

    // The row of a one-row source; throws when the layout names a source that is not there.
    const Rij &enkeleRij(const QString &bron) const
    {
        // A linear search because source names are compared ignoring case.
        for (auto it = m_enkeleRijen.cbegin(); it != m_enkeleRijen.cend(); ++it) {
            if (it.key().compare(bron, Qt::CaseInsensitive) == 0)
                return it.value();
        }
        throw Exception(QStringLiteral("Rapport %1: de gegevensbron %2 bestaat niet").arg(m_layout.titel, bron));
    }

    QVariant vasteWaarde(const QString &bron, const QString &veld) const
    {
        // Throws for a missing source before the field is looked at.
        const Rij &rij = enkeleRij(bron);
        if (!rij.heeftVeld(veld)) {
            throw Exception(QStringLiteral("Rapport %1: het veld %2 bestaat niet in de gegevensbron %3")
                                .arg(m_layout.titel, veld, bron));
        }
        return rij.waarde(veld);
    }

    // The Band builder creates the element with its own defaults, which the layout's presentation
    // values then overwrite; the format stays as element() set it.
    void kopieer(const LayoutBand &lb, Band &b) const
    {
        b.hoogte = lb.hoogte;
        b.zichtbaar = lb.zichtbaar;
        b.nieuwePagina = lb.nieuwePagina;
        for (const LayoutElement &le : lb.elementen) {
            Element &e = element(le, b);
            e.uitlijning = le.uitlijning;
            e.puntgrootte = le.puntgrootte;
            e.vetgedrukt = le.vet;
            e.meerRegels = le.rekbaar;
            e.zichtbaar = le.zichtbaar;
            e.lijndikte = le.lijndikte;
            e.naam = le.naam;
        }
    }

    Element &element(const LayoutElement &le, Band &b) const
    {
        const QRectF &r = le.rect;
        switch (le.soort) {
        case LayoutElement::Soort::Label:
            return label(le, b);
        case LayoutElement::Soort::Veld: {
            // A field of the rows stays a live field; a field of a one-row source is formatted
            // once here and printed as fixed text through a computed element.
            const Formaat formaat = le.formaat.formaat();
            if (eigenBron(le.bron))
                return b.veld(r.x(), r.y(), r.width(), r.height(), le.veld, formaat);
            const QString tekst = formaat.toepassen(vasteWaarde(le.bron, le.veld));
            return b.berekend(r.x(), r.y(), r.width(), r.height(), [tekst](const RapportContext &) { return tekst; });
        }
        case LayoutElement::Soort::Som:
            // Sums add rows, so a one-row source cannot be summed.
            if (!eigenBron(le.bron)) {
                throw Exception(QStringLiteral("Rapport %1: een som telt alleen velden van de gegevensbron %2")
                                    .arg(m_layout.titel, m_layout.bron));
            }
            return b.som(r.x(), r.y(), r.width(), r.height(), le.veld, le.formaat.formaat());
        case LayoutElement::Soort::Lijn:
            // The rectangle stores a line's two points: top-left is the start, bottom-right the
            // end.
            return b.lijn(r.left(), r.top(), r.right(), r.bottom());
        case LayoutElement::Soort::Kader:
            return b.kader(r.x(), r.y(), r.width(), r.height());
        case LayoutElement::Soort::AfdrukMoment:
            return b.afdrukMoment(r.x(), r.y(), r.width(), r.height(),
                                  le.tekst.isEmpty() ? QStringLiteral("dd-MM-yyyy HH:mm") : le.tekst);
        }
        // Reached only for a value outside the enumeration.
        return b.label(r.x(), r.y(), r.width(), r.height(), le.tekst);
    }

    // A label that names fields is computed: the values of the one-row sources are
    // fixed now, those of the rows when the band prints.
    Element &label(const LayoutElement &le, Band &b) const
    {
        const QRectF &r = le.rect;
        // The label is cut into pieces in order: fixed text, then per reference either the row
        // field to read later or the one-row value fixed now, and finally the tail.
        struct Deel {
            QString tekst;     // fixed text, or the field when rijVeld
            bool rijVeld = false;
        };
        QList<Deel> delen;
        qsizetype vanaf = 0;
        bool metVelden = false;
        auto it = veldVerwijzing().globalMatch(le.tekst);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            metVelden = true;
            // The text between the previous reference and this one.
            delen.append({le.tekst.mid(vanaf, m.capturedStart() - vanaf)});
            const QString bron = m.captured(1);
            const QString veld = m.captured(2);
            if (eigenBron(bron))
                delen.append({veld, true});
            else
                delen.append({Formaat::standaard().toepassen(vasteWaarde(bron, veld)).trimmed()});
            vanaf = m.capturedEnd();
        }
        // A label without references stays a plain label, left to the layout as Rapport.h
        // describes.
        if (!metVelden)
            return b.label(r.x(), r.y(), r.width(), r.height(), le.tekst);
        delen.append({le.tekst.mid(vanaf)});
        // delen is captured by value, so the closure lives on after Bouwer and the layout are
        // gone.
        return b.berekend(r.x(), r.y(), r.width(), r.height(), [delen](const RapportContext &c) {
            QString uit;
            for (const Deel &d : delen)
                uit += d.rijVeld ? Formaat::standaard().toepassen(c.waarde(d.tekst)).trimmed() : d.tekst;
            // Done after the values are joined; only "{pagina}" is replaced here.
            uit.replace(QLatin1String("{pagina}"), QString::number(c.pagina()));
            return uit;
        });
    }

    const RapportLayout &m_layout;
    const EnkeleRijen &m_enkeleRijen;
};

} // namespace

// decimalen counts only for Bedrag and masker only for the two date kinds, where an empty mask
// keeps Formaat's own default; Standaard and Eigen give the standard format, and leegBijNul is
// applied to every kind.
Formaat LayoutFormaat::formaat() const
{
    Formaat f = Formaat::standaard();
    switch (soort) {
    case Formaat::Soort::Bedrag:
        f = Formaat::bedrag(decimalen);
        break;
    case Formaat::Soort::Geheel:
        f = Formaat::geheel();
        break;
    case Formaat::Soort::Datum:
        f = masker.isEmpty() ? Formaat::datum() : Formaat::datum(masker);
        break;
    case Formaat::Soort::DatumTijd:
        f = masker.isEmpty() ? Formaat::datumTijd() : Formaat::datumTijd(masker);
        break;
    case Formaat::Soort::Standaard:
    case Formaat::Soort::Eigen:
        break;
    }
    f.leegBijNul(leegBijNul);
    return f;
}

LayoutBand &RapportLayout::band(Band::Soort soort, int groep)
{
    // Shares the switch with the const overload; the object is non-const here, so casting the
    // result back is allowed.
    return const_cast<LayoutBand &>(std::as_const(*this).band(soort, groep));
}

const LayoutBand &RapportLayout::band(Band::Soort soort, int groep) const
{
    switch (soort) {
    case Band::Soort::PaginaKop:
        return paginaKop;
    case Band::Soort::KolomKop:
        return kolomKop;
    case Band::Soort::GroepKop:
        // The group index is used only for the two group bands.
        return groepen.at(groep).kop;
    case Band::Soort::Detail:
        return detail;
    case Band::Soort::GroepVoet:
        return groepen.at(groep).voet;
    case Band::Soort::Samenvatting:
        return samenvatting;
    case Band::Soort::PaginaVoet:
        return paginaVoet;
    }
    // Reached only for a value outside the enumeration.
    return detail;
}

// These four give the word a value is written as, or an empty text for one without a word.
QString UitlijningNaam(Uitlijning uitlijning)
{
    return naamVan(Uitlijningen, uitlijning);
}

QString FormaatNaam(Formaat::Soort soort)
{
    return naamVan(Formaten, soort);
}

QString ElementSoortNaam(LayoutElement::Soort soort)
{
    return naamVan(ElementSoorten, soort);
}

QString BandSoortNaam(Band::Soort soort)
{
    return naamVan(BandSoorten, soort);
}

// Writes in print order, which the reader accepts but does not require. The Rapport attributes are
// always written, even when empty, and every page band is written even with no elements, so a
// layout read back holds the same bands.
QByteArray LayoutNaarXml(const RapportLayout &layout)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    w.writeStartElement(QLatin1String(RapportLayoutBestand::Wortel));
    w.writeAttribute(QStringLiteral("versie"), QString::number(RapportLayoutBestand::Versie));
    w.writeStartElement(QStringLiteral("Rapport"));
    w.writeAttribute(QStringLiteral("titel"), layout.titel);
    w.writeAttribute(QStringLiteral("bron"), layout.bron);
    w.writeAttribute(QStringLiteral("orientatie"),
                     layout.orientatie == Orientatie::Liggend ? QStringLiteral("liggend") : QStringLiteral("staand"));
    w.writeAttribute(QStringLiteral("lettertype"), layout.lettertype);
    w.writeAttribute(QStringLiteral("punten"), getal(layout.puntgrootte));
    w.writeStartElement(QStringLiteral("Marges"));
    w.writeAttribute(QStringLiteral("links"), getal(layout.marges.links));
    w.writeAttribute(QStringLiteral("rechts"), getal(layout.marges.rechts));
    w.writeAttribute(QStringLiteral("boven"), getal(layout.marges.boven));
    w.writeAttribute(QStringLiteral("onder"), getal(layout.marges.onder));
    w.writeEndElement();
    // Without a query Gegevens is left out and the reader keeps the default.
    if (!layout.sql.isEmpty())
        w.writeTextElement(QStringLiteral("Gegevens"), layout.sql);
    schrijfBand(w, Band::Soort::PaginaKop, layout.paginaKop);
    schrijfBand(w, Band::Soort::KolomKop, layout.kolomKop);
    for (const LayoutGroep &g : layout.groepen) {
        w.writeStartElement(QStringLiteral("Groep"));
        w.writeAttribute(QStringLiteral("veld"), g.veld);
        // Group flags are always written as ja or nee.
        w.writeAttribute(QStringLiteral("nieuwePagina"), jaNee(g.nieuwePagina));
        w.writeAttribute(QStringLiteral("herhaalKop"), jaNee(g.herhaalKop));
        schrijfBand(w, Band::Soort::GroepKop, g.kop);
        schrijfBand(w, Band::Soort::GroepVoet, g.voet);
        w.writeEndElement();
    }
    schrijfBand(w, Band::Soort::Detail, layout.detail);
    schrijfBand(w, Band::Soort::Samenvatting, layout.samenvatting);
    schrijfBand(w, Band::Soort::PaginaVoet, layout.paginaVoet);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

// The one wording for every failure to open a layout, from the reader as well as from
// LayoutOpmaken.
QString LayoutNietGeopend(const QString &naam, const QString &oorzaak)
{
    return QStringLiteral("Layout %1 kon niet geopend worden: %2").arg(naam, oorzaak);
}

RapportLayout LayoutUitXml(const QByteArray &xml, const QString &naam)
{
    // Checked before parsing, so an oversized text is never parsed at all.
    if (xml.size() > RapportLayoutBestand::GrootsteBestand)
        throw EInOutError(LayoutNietGeopend(naam, QStringLiteral("de layout is te groot (meer dan %1 bytes)")
                                                      .arg(RapportLayoutBestand::GrootsteBestand)));
    Lezer lezer(xml, naam);
    return lezer.lees();
}

void SchrijfLayout(const RapportLayout &layout, const QString &bestand)
{
    const QByteArray xml = LayoutNaarXml(layout);
    VeiligBestand uit(bestand);
    // Only committed after a successful open and a complete write; a short write also counts as
    // failure and is reported in words for the user.
    if (!uit.open(QIODevice::WriteOnly) || uit.write(xml) != xml.size() || !uit.commit())
        throw EInOutError(VertaalBestandsfout(uit, Onderwerp::bestand(bestand), Handeling::Schrijven).tekst);
}

RapportLayout LeesLayout(const QString &bestand)
{
    QFile in(bestand);
    if (!in.open(QIODevice::ReadOnly))
        throw EInOutError(VertaalBestandsfout(in, Onderwerp::bestand(bestand), Handeling::Lezen).tekst);
    // One byte past the bound at most: LayoutUitXml refuses what is larger, and a
    // device that never ends is refused too.
    const QByteArray xml = in.read(RapportLayoutBestand::GrootsteBestand + 1);
    // A read error is told apart from a short file, which LayoutUitXml then judges.
    if (in.error() != QFileDevice::NoError)
        throw EInOutError(VertaalBestandsfout(in, Onderwerp::bestand(bestand), Handeling::Lezen).tekst);
    return LayoutUitXml(xml, bestand);
}

void BouwRapport(Rapport &rapport, const RapportLayout &layout, const EnkeleRijen &enkeleRijen)
{
    // Elements and groups are added to what the rapport already holds.
    Bouwer bouwer(layout, enkeleRijen);
    bouwer.bouw(rapport);
}

// Collects every problem instead of stopping at the first; each message appears once, and an empty
// list means the layout fits the data.
QStringList LayoutControleren(const RapportLayout &layout, const Databron &rijen, const EnkeleRijen &enkeleRijen)
{
    const Veldlijst &eigenVelden = rijen.velden();
    QStringList fouten;
    const auto fout = [&fouten](const QString &tekst) {
        if (!fouten.contains(tekst))
            fouten.append(tekst);
    };
    const auto eigenBron = [&layout](const QString &bron) {
        return bron.isEmpty() || bron.compare(layout.bron, Qt::CaseInsensitive) == 0;
    };
    // Null instead of throwing, so a missing source becomes one more message.
    const auto enkeleRij = [&enkeleRijen](const QString &bron) -> const Rij * {
        for (auto it = enkeleRijen.cbegin(); it != enkeleRijen.cend(); ++it) {
            if (it.key().compare(bron, Qt::CaseInsensitive) == 0)
                return &it.value();
        }
        return nullptr;
    };
    // Checks one reference: an empty name, a field missing from the rows, a missing one-row source
    // or a field missing from it.
    const auto controleer = [&](const QString &bron, const QString &veld) {
        if (veld.isEmpty()) {
            fout(QStringLiteral("een veld zonder naam"));
            return;
        }
        if (eigenBron(bron)) {
            if (eigenVelden.index(veld) < 0)
                fout(QStringLiteral("het veld %1 bestaat niet in de gegevensbron %2").arg(veld, layout.bron));
            return;
        }
        const Rij *rij = enkeleRij(bron);
        if (!rij)
            fout(QStringLiteral("de gegevensbron %1 bestaat niet").arg(bron));
        else if (!rij->heeftVeld(veld))
            fout(QStringLiteral("het veld %1 bestaat niet in de gegevensbron %2").arg(veld, bron));
    };
    // An amount is shown or summed only of a field that holds amounts; a whole number
    // there is a count or a sum SQLite computed, not ten-thousandths of a euro.
    QHash<int, bool> geheleKolommen;   // each column of the rows is looked at once
    // For the rows, the whole column is scanned until the first value GeenBedrag flags, once per
    // column thanks to the cache; a source without rows is never flagged. For a one-row source
    // only its value is tested.
    const auto alsBedrag = [&](const QString &bron, const QString &veld) {
        bool geheel = false;
        if (eigenBron(bron)) {
            const int i = eigenVelden.index(veld);
            if (i >= 0 && !geheleKolommen.contains(i)) {
                bool gevonden = false;
                for (qsizetype r = 0; r < rijen.rijen().size() && !gevonden; ++r)
                    gevonden = GeenBedrag(rijen.rijen().at(r).waarde(i));
                geheleKolommen.insert(i, gevonden);
            }
            geheel = i >= 0 && geheleKolommen.value(i);
        } else if (const Rij *rij = enkeleRij(bron)) {
            geheel = GeenBedrag(rij->waarde(veld));
        }
        if (geheel)
            fout(QStringLiteral("het veld %1 is geen bedrag en kan niet als bedrag of som getoond worden").arg(veld));
    };

    // Group bands are added per group; each group's key field must be a field of the rows.
    QList<const LayoutBand *> banden{&layout.paginaKop, &layout.kolomKop, &layout.detail, &layout.samenvatting,
                                     &layout.paginaVoet};
    for (const LayoutGroep &g : layout.groepen) {
        controleer({}, g.veld);
        banden << &g.kop << &g.voet;
    }
    for (const LayoutBand *band : std::as_const(banden)) {
        for (const LayoutElement &e : band->elementen) {
            switch (e.soort) {
            case LayoutElement::Soort::Veld:
                controleer(e.bron, e.veld);
                if (e.formaat.soort == Formaat::Soort::Bedrag)
                    alsBedrag(e.bron, e.veld);
                break;
            case LayoutElement::Soort::Som:
                // A sum of the rows is checked as a field and as an amount whatever its format;
                // one of any other source is reported.
                if (eigenBron(e.bron)) {
                    controleer({}, e.veld);
                    alsBedrag({}, e.veld);
                } else {
                    fout(QStringLiteral("een som telt alleen velden van de gegevensbron %1").arg(layout.bron));
                }
                break;
            case LayoutElement::Soort::Label: {
                // Each "{source.field}" reference in a label is checked; labels get no amount
                // check.
                auto it = veldVerwijzing().globalMatch(e.tekst);
                while (it.hasNext()) {
                    const QRegularExpressionMatch m = it.next();
                    controleer(m.captured(1), m.captured(2));
                }
                break;
            }
            case LayoutElement::Soort::Lijn:
            case LayoutElement::Soort::Kader:
            case LayoutElement::Soort::AfdrukMoment:
                break;
            }
        }
    }
    return fouten;
}

PaginaModel LayoutOpmaken(Rapport &rapport, const RapportLayout &layout, const QString &naam, const Databron &rijen,
                          const EnkeleRijen &enkeleRijen)
{
    // Checking first reports all problems in one EInOutError, before Bouwer could throw at the
    // first missing source or field.
    const QStringList fouten = LayoutControleren(layout, rijen, enkeleRijen);
    if (!fouten.isEmpty())
        throw EInOutError(LayoutNietGeopend(naam, fouten.join(QStringLiteral("; "))));
    BouwRapport(rapport, layout, enkeleRijen);
    // A report from a layout is always bounded: the layout's bound applies when the caller has set
    // none.
    if (rapport.grootsteAantalOnderdelen <= 0)
        rapport.grootsteAantalOnderdelen = RapportLayoutBestand::GrootsteAantalOnderdelen;
    // An allocation failure during layout is turned into a message for the user naming the report.
    try {
        return rapport.opmaakGelezen(rijen);
    } catch (const std::bad_alloc &) {
        // The bound above keeps a report far below the memory; this is the last line.
        throw EInOutError(QStringLiteral("Het rapport %1 past niet in het geheugen. Maak de selectie kleiner.").arg(naam));
    }
}
