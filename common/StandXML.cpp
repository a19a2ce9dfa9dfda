/*
 * Reduces element text to a small character set and writes child elements on a QXmlStreamWriter.
 * For each UTF-16 unit, blijft decides whether it stays as it is. Otherwise vervanging gives a
 * plain replacement for an accented Latin letter, or null, and the unit is dropped. Only element
 * text goes through XMLTekstFilter. XMLKindBlok writes the start element in its constructor and
 * the end element in its destructor, so the object must outlive every child written inside it.
 */
#include "common/StandXML.h"

namespace {

// The replacement of a character outside the kept set; null when it is dropped.
const char *vervanging(char16_t c)
{
    // Each case matches one UTF-16 unit. A character outside the BMP arrives as two surrogate
    // units; neither matches, so both are dropped.
    switch (c) {
    case u'á': case u'à': case u'â': case u'ã':
        return "a";
    case u'Á': case u'À': case u'Â': case u'Ã':
        return "A";
    case u'ç':
        return "c";
    case u'Ç':
        return "C";
    case u'é': case u'è': case u'ê': case u'ë':
        return "e";
    case u'É': case u'È': case u'Ê': case u'Ë':
        return "E";
    case u'í': case u'ì': case u'î': case u'ï':
        return "i";
    case u'Í': case u'Ì': case u'Î': case u'Ï':
        return "I";
    case u'ñ':
        return "n";
    case u'Ñ':
        return "N";
    case u'ó': case u'ò': case u'õ': case u'ô': case u'ö':
        return "o";
    case u'Ó': case u'Ò': case u'Õ': case u'Ô': case u'Ö':
        return "O";
    case u'ß':
        return "ss";
    case u'ú': case u'ù': case u'û': case u'ü':
        return "u";
    case u'Ú': case u'Ù': case u'Û': case u'Ü':
        return "U";
    case u'ý': case u'ÿ':
        return "y";
    case u'Ý':
        return "Y";
    default:
        return nullptr;
    }
}

// Ten punctuation marks and the blank join the ASCII letter and digit ranges. A tab or any control
// character falls through to vervanging and is dropped.
bool blijft(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u' '
        || c == u'\'' || c == u'(' || c == u')' || c == u'+' || c == u',' || c == u'-' || c == u'.'
        || c == u'/' || c == u':' || c == u'?';
}

} // namespace

bool XMLTekenBlijft(QChar c)
{
    return blijft(c.unicode());
}

QString XMLTekstFilter(const QString &tekst)
{
    QString uit;
    // The input size is a guess: dropped characters shrink the result, while ß growing to "ss" can
    // exceed it.
    uit.reserve(tekst.size());
    for (QChar c : tekst) {
        if (blijft(c.unicode()))
            uit += c;
        else if (const char *v = vervanging(c.unicode()))
            uit += QLatin1StringView(v);
    }
    return uit;
}

void XMLKindMetTekst(QXmlStreamWriter &w, const QString &naam, const QString &waarde)
{
    w.writeStartElement(naam);
    w.writeCharacters(XMLTekstFilter(waarde));
    w.writeEndElement();
}

void XMLKindMetAttribuut(QXmlStreamWriter &w, const QString &naam, const QString &waarde,
                         const XMLAttribuut &attribuut)
{
    w.writeStartElement(naam);
    // The attribute goes out unfiltered, unlike the element text written after it.
    w.writeAttribute(attribuut.naam, attribuut.waarde);
    w.writeCharacters(XMLTekstFilter(waarde));
    w.writeEndElement();
}

void XMLKind(QXmlStreamWriter &w, const QString &naam)
{
    w.writeStartElement(naam);
}

XMLKindBlok::XMLKindBlok(QXmlStreamWriter &w, const QString &naam) : m_w(w)
{
    m_w.writeStartElement(naam);
}

XMLKindBlok::~XMLKindBlok()
{
    m_w.writeEndElement();
}
