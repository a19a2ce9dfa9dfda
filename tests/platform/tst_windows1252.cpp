/*
 * Checks the Windows-1252 codec both ways. Each of the 256 bytes must decode to a distinct
 * character and encode back to itself. A table of known bytes must map in both directions.
 * Characters outside the code page must encode as '?' and make TekstIsWindows1252 false.
 */
#include "platform/codec/Windows1252.h"

#include <QTest>

class TstWindows1252 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void alleBytesHeenEnTerug();
    void bekendeTekens_data();
    void bekendeTekens();
    void nietTeCoderen_data();
    void nietTeCoderen();
};

void TstWindows1252::alleBytesHeenEnTerug()
{
    QByteArray alle;
    for (int b = 0; b < 256; ++b)
        alle.append(char(b));
    const QString tekst = Windows1252NaarTekst(alle);
    QCOMPARE(tekst.size(), 256);
    QVERIFY(TekstIsWindows1252(tekst));
    QCOMPARE(TekstNaarWindows1252(tekst), alle);
    // Every byte has its own character.
    QSet<QChar> verschillend(tekst.begin(), tekst.end());
    QCOMPARE(verschillend.size(), 256);
    // The five bytes the code page leaves undefined must decode to the code point of the same
    // value, which keeps the mapping one to one.
    for (unsigned char onbepaald : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        QCOMPARE(tekst.at(onbepaald), QChar(char16_t(onbepaald)));
}

void TstWindows1252::bekendeTekens_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("tekst");
    QTest::newRow("ascii") << QByteArray("Abc 123") << "Abc 123";
    QTest::newRow("euro") << QByteArray("\x80") << QString::fromUtf8("€");
    QTest::newRow("latin-1 part") << QByteArray("Caf\xe9 Zo\xeb \xdf\xff") << QString::fromUtf8("Café Zoë ßÿ");
    QTest::newRow("quotes and dashes") << QByteArray("\x93q\x94 \x96\x97\x85") << QString::fromUtf8("“q” –—…");
    QTest::newRow("extra letters") << QByteArray("\x8a\x9a\x8e\x9e\x8c\x9c\x9f\x83") << QString::fromUtf8("ŠšŽžŒœŸƒ");
    QTest::newRow("signs") << QByteArray("\x99\x89\x86\x87\x95\x88\x98") << QString::fromUtf8("™‰†‡•ˆ˜");
    QTest::newRow("no-break space") << QByteArray("\xa0") << QString::fromUtf8("\u00a0");
    // The explicit lengths keep the embedded NUL, so the row proves a NUL is a character like any
    // other and does not end the text.
    QTest::newRow("nul") << QByteArray("a\0b", 3) << QString::fromUtf16(u"a\0b", 3);
}

void TstWindows1252::bekendeTekens()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, tekst);
    QCOMPARE(Windows1252NaarTekst(bytes), tekst);
    QCOMPARE(TekstNaarWindows1252(tekst), bytes);
    QVERIFY(TekstIsWindows1252(tekst));
}

void TstWindows1252::nietTeCoderen_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("rupee") << QString::fromUtf8("Zoë ₹5") << QByteArray("Zo\xeb ?5");
    // U+0080 has no byte even though byte 0x80 decodes to the euro sign: encoding goes by the
    // table, not by a code point's numeric value.
    QTest::newRow("c1 control with a letter in the table") << QString::fromUtf8("\u0080") << QByteArray("?");
    QTest::newRow("greek") << QString::fromUtf8("αβ") << QByteArray("??");
    // The emoji is two UTF-16 units yet becomes a single '?', so encoding works per code point;
    // the lone high surrogate of the next row still gives one '?'.
    QTest::newRow("emoji is one character") << QString::fromUtf8("a😀b") << QByteArray("a?b");
    QTest::newRow("lone surrogate") << QString(QChar(char16_t(0xD800))) + u'x' << QByteArray("?x");
}

void TstWindows1252::nietTeCoderen()
{
    QFETCH(QString, tekst);
    QFETCH(QByteArray, bytes);
    QCOMPARE(TekstNaarWindows1252(tekst), bytes);
    QVERIFY(!TekstIsWindows1252(tekst));
}

QTEST_GUILESS_MAIN(TstWindows1252)
#include "tst_windows1252.moc"
