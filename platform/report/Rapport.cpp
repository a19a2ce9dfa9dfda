/*
 * Builds a report definition without laying anything out. Band's methods add elements of each kind
 * at a position and size and return the new element so a caller can set more on it. A Groep holds
 * a head and foot band and computes the group key of a row; Rapport owns the five fixed bands and
 * the groups in the order they were made, lists all bands in one order and finds elements by name
 * there.
 */
#include "platform/report/Rapport.h"

#include "platform/db/Fouten.h"

// Returns the element just added so a call chain can set its name, alignment or font.
Element &Band::nieuw(Element::Soort soort, double x, double y, double b, double h)
{
    Element e;
    e.soort = soort;
    e.rect = QRectF(x, y, b, h);
    m_elementen.push_back(std::move(e));
    return m_elementen.back();
}

Element &Band::label(double x, double y, double b, double h, const QString &tekst)
{
    Element &e = nieuw(Element::Soort::Label, x, y, b, h);
    e.tekst = tekst;
    return e;
}

Element &Band::veld(double x, double y, double b, double h, const QString &veld, const Formaat &formaat)
{
    Element &e = nieuw(Element::Soort::Veld, x, y, b, h);
    e.veld = veld;
    e.formaat = formaat;
    return e;
}

Element &Band::berekend(double x, double y, double b, double h, TekstFunctie functie)
{
    Element &e = nieuw(Element::Soort::Berekend, x, y, b, h);
    e.berekening = std::move(functie);
    return e;
}

Element &Band::som(double x, double y, double b, double h, const QString &veld, const Formaat &formaat)
{
    Element &e = nieuw(Element::Soort::Som, x, y, b, h);
    e.veld = veld;
    e.formaat = formaat;
    return e;
}

Element &Band::som(double x, double y, double b, double h, BedragFunctie waarde, const Formaat &formaat)
{
    Element &e = nieuw(Element::Soort::Som, x, y, b, h);
    e.somWaarde = std::move(waarde);
    e.formaat = formaat;
    return e;
}

Element &Band::lijn(double x1, double y1, double x2, double y2)
{
    // The end point is kept as a difference: a line from (20,28) to (200,28) becomes the rectangle
    // (20, 28, 180, 0), which drawing runs from topLeft to bottomRight; a line going up or left
    // gets a negative width or height.
    return nieuw(Element::Soort::Lijn, x1, y1, x2 - x1, y2 - y1);
}

Element &Band::kader(double x, double y, double b, double h)
{
    return nieuw(Element::Soort::Kader, x, y, b, h);
}

Element &Band::afdrukMoment(double x, double y, double b, double h, const QString &masker)
{
    Element &e = nieuw(Element::Soort::AfdrukMoment, x, y, b, h);
    // The date mask is kept in the text field, since this kind of element has no text of its own.
    e.tekst = masker;
    return e;
}

Element &Band::paginanummer(double x, double y, double b, double h)
{
    // The text holds the placeholder {pagina} instead of a number, as the page count is unknown
    // while the report is defined.
    return label(x, y, b, h, QStringLiteral("{pagina}"));
}

Element &Band::paginaVanTotaal(double x, double y, double b, double h)
{
    return label(x, y, b, h, QStringLiteral("Pagina {pagina} van {paginas}"));
}

Groep::Groep(int niveau, QString veld)
    : m_veld(std::move(veld)), m_kop(Band::Soort::GroepKop, niveau), m_voet(Band::Soort::GroepVoet, niveau)
{
}

Groep::Groep(int niveau, SleutelFunctie sleutel)
    : m_sleutel(std::move(sleutel)), m_kop(Band::Soort::GroepKop, niveau), m_voet(Band::Soort::GroepVoet, niveau)
{
}

Band &Groep::kop(double hoogte)
{
    m_kop.hoogte = hoogte;
    return m_kop;
}

Band &Groep::voet(double hoogte)
{
    m_voet.hoogte = hoogte;
    return m_voet;
}

QVariant Groep::sleutel(const Rij &rij) const
{
    // A key function wins over the field name; without one, a field the row lacks gives a null
    // key.
    return m_sleutel ? m_sleutel(rij) : rij.waarde(m_veld);
}

Rapport::Rapport(const QString &titel)
{
    instellingen.titel = titel;
}

Band &Rapport::paginaKop(double hoogte)
{
    // Calling again only changes the height and returns the same band, so its elements stay.
    m_paginaKop.hoogte = hoogte;
    return m_paginaKop;
}

Band &Rapport::kolomKop(double hoogte)
{
    m_kolomKop.hoogte = hoogte;
    return m_kolomKop;
}

Band &Rapport::detail(double hoogte)
{
    m_detail.hoogte = hoogte;
    return m_detail;
}

Band &Rapport::samenvatting(double hoogte)
{
    m_samenvatting.hoogte = hoogte;
    return m_samenvatting;
}

Band &Rapport::paginaVoet(double hoogte)
{
    m_paginaVoet.hoogte = hoogte;
    return m_paginaVoet;
}

Groep &Rapport::groep(const QString &veld)
{
    // The level is the number of groups made before it: the first group is level 0, the next level
    // 1.
    m_groepen.emplace_back(int(m_groepen.size()), veld);
    return m_groepen.back();
}

Groep &Rapport::groep(SleutelFunctie sleutel)
{
    m_groepen.emplace_back(int(m_groepen.size()), std::move(sleutel));
    return m_groepen.back();
}

QList<const Band *> Rapport::banden() const
{
    // Fixed bands first, then head and foot of each group; element() searches in this same order.
    QList<const Band *> lijst{&m_paginaKop, &m_kolomKop, &m_detail, &m_samenvatting, &m_paginaVoet};
    for (const Groep &g : m_groepen) {
        lijst.append(&g.kop());
        lijst.append(&g.voet());
    }
    return lijst;
}

Element &Rapport::element(const QString &naam)
{
    QList<Band *> lijst{&m_paginaKop, &m_kolomKop, &m_detail, &m_samenvatting, &m_paginaVoet};
    for (Groep &g : m_groepen) {
        lijst.append(&g.kop());
        lijst.append(&g.voet());
    }
    for (Band *band : lijst) {
        for (Element &e : band->elementen()) {
            // The first match wins when names repeat; an empty name never matches, so it always
            // throws.
            if (!naam.isEmpty() && e.naam == naam)
                return e;
        }
    }
    throw Exception(QStringLiteral("Rapport %1: er is geen element %2").arg(instellingen.titel, naam));
}
