#pragma once
// The few XML routines through which the SEPA payment files, the electronic VAT
// return and the XML auditfile are written, on a QXmlStreamWriter. Every element
// text is reduced to the SEPA character set by XMLTekstFilter; element and
// attribute names and attribute values are written as given.
//
// The writer is a stream, so an element that gets children is opened and closed
// instead of appended to: XMLKind opens it and the caller closes it with
// w.writeEndElement(), or XMLKindBlok does both for a block of code. An element
// that is opened and closed without content is written empty (<Tag/>).
//
//   {
//       XMLKindBlok pmtInf(w, QStringLiteral("PmtInf"));
//       XMLKindMetTekst(w, QStringLiteral("Nm"), naam);     // "Café Zoë & Zn" -> <Nm>Cafe Zoe  Zn</Nm>
//       XMLKindMetAttribuut(w, QStringLiteral("InstdAmt"), QStringLiteral("12.50"),
//                           {QStringLiteral("Ccy"), QStringLiteral("EUR")});  // <InstdAmt Ccy="EUR">12.50</InstdAmt>
//   }                                                       // </PmtInf>
//
// XMLKindMetAttribuut takes the attribute as a (name, value) pair so the two texts
// cannot be swapped unnoticed.

#include <QString>
#include <QXmlStreamWriter>

// The text reduced to the SEPA character set: a-z A-Z 0-9, the blank and ' ( ) + , - . / : ?
// stay; accented Latin letters lose their accent (é → e, Ç → C, ß → ss), as do ö and ü;
// everything else (ä, å, æ, ø, &, @, ", ;, _, €, control characters) is dropped.
QString XMLTekstFilter(const QString &tekst);
// Whether the character is one of that set, so XMLTekstFilter keeps it as it is.
bool XMLTekenBlijft(QChar c);

struct XMLAttribuut {
    QString naam;
    QString waarde;
};

// A complete child element with the filtered text (an empty text gives an empty element).
void XMLKindMetTekst(QXmlStreamWriter &w, const QString &naam, const QString &waarde);
// The same with one attribute without namespace; the attribute value is not filtered.
void XMLKindMetAttribuut(QXmlStreamWriter &w, const QString &naam, const QString &waarde,
                         const XMLAttribuut &attribuut);
// Opens a child element; the caller writes its children and closes it.
void XMLKind(QXmlStreamWriter &w, const QString &naam);

// Opens a child element and closes it when the block ends.
class XMLKindBlok {
public:
    XMLKindBlok(QXmlStreamWriter &w, const QString &naam);
    ~XMLKindBlok();
    XMLKindBlok(const XMLKindBlok &) = delete;
    XMLKindBlok &operator=(const XMLKindBlok &) = delete;

private:
    QXmlStreamWriter &m_w;
};
