/*
 * QTest cases check the XML helpers of common/StandXML.h in two ways. First, a text filter is
 * checked that maps accented letters to plain ones, expands ß and drops characters outside a fixed
 * allowed set. Second, element-writing helpers on a QXmlStreamWriter are checked. Their output is
 * read back with QXmlStreamReader and flattened into start tags with attributes, non-blank text
 * and end tags, then compared as one list. The raw output is also compared as a string for empty
 * elements, and for a block object that must close its element when its scope ends, even through
 * an exception.
 */
#include "common/StandXML.h"

#include <QTest>
#include <QXmlStreamReader>

class TstStandXML : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void filter_data();
    void filter();
    void filterHoudtToegestaneTekens();
    void elementen();
    void leegElement();
    void blokSluitBijFout();
};

void TstStandXML::filter_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QString>("uit");
    QTest::newRow("e acute and u umlaut") << QString::fromUtf8("Zoé Müller") << "Zoe Muller";
    QTest::newRow("a umlaut is dropped") << QString::fromUtf8("Bäcker") << "Bcker";
    QTest::newRow("o umlaut is mapped") << QString::fromUtf8("Böhm Ö") << "Bohm O";
    // The ampersand is removed but the blanks on both sides stay, giving two spaces.
    QTest::newRow("ampersand leaves both blanks") << "Jansen & Zn" << "Jansen  Zn";
    // Of the rows shown, ß is the only character that expands to two letters.
    QTest::newRow("sharp s becomes two letters") << QString::fromUtf8("Straße") << "Strasse";
    QTest::newRow("capitals") << QString::fromUtf8("ÁÀÂÃ ÇÉÈÊË ÍÌÎÏ Ñ ÓÒÕÔÖ ÚÙÛÜ Ý") << "AAAA CEEEE IIII N OOOOO UUUU Y";
    QTest::newRow("small letters") << QString::fromUtf8("áàâã çéèêë íìîï ñ óòõôö úùûü ýÿ") << "aaaa ceeee iiii n ooooo uuuu yy";
    // These letters have no mapping and vanish, unlike the accented letters in the rows above.
    QTest::newRow("dropped letters") << QString::fromUtf8("åæøÄÅÆØŸ") << "";
    QTest::newRow("dropped signs") << QString::fromUtf8("a@b\"c;d_e€f!g#h%i*j=k") << "abcdefghijk";
    QTest::newRow("control characters") << "a\tb\r\nc" << "abc";
    QTest::newRow("empty") << "" << "";
}

void TstStandXML::filter()
{
    QFETCH(QString, tekst);
    QFETCH(QString, uit);
    QCOMPARE(XMLTekstFilter(tekst), uit);
}

void TstStandXML::filterHoudtToegestaneTekens()
{
    const QString toegestaan =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 '()+,-./:?");
    QCOMPARE(XMLTekstFilter(toegestaan), toegestaan);
}

void TstStandXML::elementen()
{
    QString xml;
    QXmlStreamWriter w(&xml);
    w.writeStartDocument();
    {
        XMLKindBlok document(w, QStringLiteral("Document"));
        // This element stays open until the writeEndElement below, while the XMLKindBlok ends
        // Document when the inner scope closes, before writeEndDocument.
        XMLKind(w, QStringLiteral("PmtInf"));
        XMLKindMetTekst(w, QStringLiteral("Nm"), QString::fromUtf8("Café Zoë & Zn"));
        XMLKindMetAttribuut(w, QStringLiteral("InstdAmt"), QStringLiteral("12.50"),
                            {QStringLiteral("Ccy"), QStringLiteral("EUR")});
        XMLKindMetAttribuut(w, QStringLiteral("Ustrd"), QString::fromUtf8("a&b"),
                            {QStringLiteral("Note"), QString::fromUtf8("x & ü")});
        w.writeEndElement();
    }
    w.writeEndDocument();

    QXmlStreamReader r(xml);
    QStringList gelezen;
    // Whitespace-only text nodes are skipped, so the writer's formatting does not enter the
    // comparison.
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            QString regel = r.name().toString();
            for (const QXmlStreamAttribute &a : r.attributes())
                regel += QStringLiteral(" %1=%2").arg(a.name().toString(), a.value().toString());
            gelezen << regel;
        } else if (r.isCharacters() && !r.isWhitespace()) {
            gelezen << QStringLiteral("'%1'").arg(r.text().toString());
        } else if (r.isEndElement()) {
            gelezen << QStringLiteral("/") + r.name().toString();
        }
    }
    QVERIFY2(!r.hasError(), qPrintable(r.errorString()));
    const QStringList verwacht = {
        QStringLiteral("Document"),
        QStringLiteral("PmtInf"),
        QStringLiteral("Nm"), QStringLiteral("'Cafe Zoe  Zn'"), QStringLiteral("/Nm"),
        QStringLiteral("InstdAmt Ccy=EUR"), QStringLiteral("'12.50'"), QStringLiteral("/InstdAmt"),
        // The attribute value is written as given; only the element text is filtered.
        QStringLiteral("Ustrd Note=x & ") + QString::fromUtf8("ü"), QStringLiteral("'ab'"), QStringLiteral("/Ustrd"),
        QStringLiteral("/PmtInf"),
        QStringLiteral("/Document"),
    };
    QCOMPARE(gelezen, verwacht);
}

void TstStandXML::leegElement()
{
    QString xml;
    QXmlStreamWriter w(&xml);
    // Text that filters to nothing still yields an open and a close tag, whereas XMLKind ended
    // directly gives the self-closing form.
    XMLKindMetTekst(w, QStringLiteral("Leeg"), QStringLiteral("&&"));
    XMLKind(w, QStringLiteral("Kind"));
    w.writeEndElement();
    QCOMPARE(xml, QStringLiteral("<Leeg></Leeg><Kind/>"));
}

void TstStandXML::blokSluitBijFout()
{
    QString xml;
    QXmlStreamWriter w(&xml);
    try {
        XMLKindBlok blok(w, QStringLiteral("GrpHdr"));
        // Leaving the scope by the exception still runs the block's destructor, which ends GrpHdr
        // and so gives a complete empty element.
        throw std::runtime_error("stop");
    } catch (const std::runtime_error &) {
    }
    QCOMPARE(xml, QStringLiteral("<GrpHdr/>"));
}

QTEST_GUILESS_MAIN(TstStandXML)
#include "tst_standxml.moc"
