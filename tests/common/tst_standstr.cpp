/*
 * String helpers from common/StandStr.h are pinned down by data-driven QTest cases: trimming
 * blanks, stripping edge characters, finding a substring, fixing a length, repeating,
 * upper-casing, and replacing a span or occurrences. Each *_data slot declares named columns and
 * adds rows. Qt then runs the slot of the same name once per row, and there QFETCH pulls each
 * value by its column name. QCOMPARE checks the helper's result against the expected column. The
 * two slots without a table check fixed calls directly. The rows spell out the edge cases: empty
 * input, zero or negative counts, and positions before the start or past the end.
 */
#include "common/StandStr.h"

#include <QTest>

class TstStandStr : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void trimmen_data();
    void trimmen();
    void zonderRandtekens_data();
    void zonderRandtekens();
    void positieTekst_data();
    void positieTekst();
    void tekstVasteLengte_data();
    void tekstVasteLengte();
    void tekstHerhalen();
    void tekstHoofdletters();
    void deelVervangen_data();
    void deelVervangen();
    void tekstVervangen_data();
    void tekstVervangen();
};

void TstStandStr::trimmen_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QString>("beide");
    QTest::addColumn<QString>("links");
    QTest::addColumn<QString>("rechts");
    QTest::newRow("blanks both sides") << "  ab c  " << "ab c" << "ab c  " << "  ab c";
    // Only the ordinary space is trimmed. The leading tab stays in all three results, while the
    // blank after "ab" goes wherever the right side is trimmed.
    QTest::newRow("leading tab stays") << "\t ab " << "\t ab" << "\t ab " << "\t ab";
    QTest::newRow("all blank") << "    " << "" << "" << "";
    QTest::newRow("empty") << "" << "" << "" << "";
    // U+00A0 is not treated as a blank, so only the trailing ordinary space is removed.
    QTest::newRow("no-break space stays") << QString::fromUtf8("\u00a0a ") << QString::fromUtf8("\u00a0a")
                                          << QString::fromUtf8("\u00a0a ") << QString::fromUtf8("\u00a0a");
}

void TstStandStr::trimmen()
{
    QFETCH(QString, tekst);
    QFETCH(QString, beide);
    QFETCH(QString, links);
    QFETCH(QString, rechts);
    // The same input goes through all three functions, so each row checks both sides and each side
    // on its own.
    QCOMPARE(TrimSpaties(tekst), beide);
    QCOMPARE(TrimSpatiesLinks(tekst), links);
    QCOMPARE(TrimSpatiesRechts(tekst), rechts);
}

void TstStandStr::zonderRandtekens_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QString>("verwacht");
    QTest::newRow("blanks") << "  Jansen  " << "Jansen";
    QTest::newRow("tab and line ends") << " \tJansen\r\n" << "Jansen";
    QTest::newRow("inner blanks stay") << " Jan  sen " << "Jan  sen";
    // A NUL character at the edge counts as an edge character and is stripped, like the tab, CR
    // and LF in the rows above.
    QTest::newRow("nul character") << QString(QChar(0)) + QStringLiteral("x") << "x";
    QTest::newRow("only control characters") << "\t\r\n " << "";
    // The no-break space survives at both ends, unlike control characters and plain spaces.
    QTest::newRow("no-break space stays") << QString::fromUtf8("\u00a0a\u00a0") << QString::fromUtf8("\u00a0a\u00a0");
    QTest::newRow("empty") << "" << "";
}

void TstStandStr::zonderRandtekens()
{
    QFETCH(QString, tekst);
    QFETCH(QString, verwacht);
    QCOMPARE(ZonderRandtekens(tekst), verwacht);
}

void TstStandStr::positieTekst_data()
{
    QTest::addColumn<QString>("patroon");
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<int>("positie");
    // Positions are 1-based and 0 means not found. "a" at the start gives 1, and the first "bc" in
    // "abcbc" gives 2, not 4.
    QTest::newRow("first character") << "a" << "abc" << 1;
    QTest::newRow("inside") << "bc" << "abcbc" << 2;
    QTest::newRow("case-sensitive") << "B" << "abc" << 0;
    QTest::newRow("absent") << "x" << "abc" << 0;
    // An empty pattern yields 0 rather than a match at position 1.
    QTest::newRow("empty pattern") << "" << "abc" << 0;
}

void TstStandStr::positieTekst()
{
    QFETCH(QString, patroon);
    QFETCH(QString, tekst);
    QFETCH(int, positie);
    QCOMPARE(PositieTekst(patroon, tekst), positie);
}

void TstStandStr::tekstVasteLengte_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<int>("lengte");
    QTest::addColumn<QString>("uit");
    // The text is padded on the right with the fill character passed in ('0'), or cut from the
    // right. "ABC" to length 5 gives "ABC" plus two zeros.
    QTest::newRow("filled") << "ABC" << 5 << "ABC00";
    QTest::newRow("cut") << "ABCDEF" << 4 << "ABCD";
    QTest::newRow("exact") << "ABCD" << 4 << "ABCD";
    QTest::newRow("empty text") << "" << 3 << "000";
    QTest::newRow("zero length") << "ABC" << 0 << "";
    // A length of zero or below gives an empty string rather than failing.
    QTest::newRow("negative length") << "ABC" << -2 << "";
}

void TstStandStr::tekstVasteLengte()
{
    QFETCH(QString, tekst);
    QFETCH(int, lengte);
    QFETCH(QString, uit);
    QCOMPARE(TekstVasteLengte(tekst, lengte, u'0'), uit);
}

void TstStandStr::tekstHerhalen()
{
    QCOMPARE(TekstHerhalen(QStringLiteral("ab"), 3), QStringLiteral("ababab"));
    // A count of zero or below gives an empty result.
    QCOMPARE(TekstHerhalen(QStringLiteral("ab"), 0), QString());
    QCOMPARE(TekstHerhalen(QStringLiteral("ab"), -1), QString());
}

void TstStandStr::tekstHoofdletters()
{
    // Only a to z are upper-cased. The accented é and ç stay lower-case, and the digit and
    // capitals are left as they are.
    QCOMPARE(TekstHoofdletters(QString::fromUtf8("abz éç ÄB1")), QString::fromUtf8("ABZ éç ÄB1"));
}

void TstStandStr::deelVervangen_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<int>("positie");
    QTest::addColumn<int>("lengte");
    QTest::addColumn<QString>("invoegen");
    QTest::addColumn<QString>("uit");
    // The position is 1-based. In "abcdef" the two characters from position 3 ("cd") are replaced
    // by "XYZ", giving "abXYZef".
    QTest::newRow("middle") << "abcdef" << 3 << 2 << "XYZ" << "abXYZef";
    QTest::newRow("start") << "abcdef" << 1 << 1 << "" << "bcdef";
    // A length running past the end is cut to what is there, so from position 5 only "ef" is
    // replaced by "!".
    QTest::newRow("length past the end") << "abcdef" << 5 << 10 << "!" << "abcd!";
    // A position beyond the last character appends the insertion, however far past the end it
    // lies.
    QTest::newRow("one past the end appends") << "abc" << 4 << 2 << "d" << "abcd";
    QTest::newRow("far past the end appends") << "abc" << 9 << 2 << "d" << "abcd";
    // Position 0 removes nothing and inserts before the first character.
    QTest::newRow("position zero inserts at start") << "abc" << 0 << 2 << "x" << "xabc";
}

void TstStandStr::deelVervangen()
{
    QFETCH(QString, tekst);
    QFETCH(int, positie);
    QFETCH(int, lengte);
    QFETCH(QString, invoegen);
    QFETCH(QString, uit);
    QCOMPARE(DeelVervangen(tekst, positie, lengte, invoegen), uit);
}

void TstStandStr::tekstVervangen_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QString>("patroon");
    QTest::addColumn<QString>("vervanging");
    QTest::addColumn<bool>("hoofdlettergevoelig");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("eerste");
    QTest::addColumn<QString>("uit");
    // A maximum of 0 means no limit, and eerste counts occurrences from 1. The three rows remove
    // all points, only the first, or all from the second on.
    QTest::newRow("points removed") << "1.234.567,89" << "." << "" << false << 0 << 1 << "1234567,89";
    QTest::newRow("only the first point") << "1.234.567,89" << "." << "" << false << 1 << 1 << "1234.567,89";
    QTest::newRow("from the second point") << "1.234.567,89" << "." << "" << false << 0 << 2 << "1.234567,89";
    QTest::newRow("decimal point to comma") << "1234.56" << "." << "," << false << 0 << 1 << "1234,56";
    QTest::newRow("pairs without overlap") << "aaaa" << "aa" << "b" << true << 0 << 1 << "bb";
    // Matches are taken left to right without overlap. "aaaaa" with "aa" gives two replacements
    // and a leftover "a".
    QTest::newRow("pairs in odd run") << "aaaaa" << "aa" << "b" << true << 0 << 1 << "bba";
    // Case-insensitive matching inserts the replacement exactly as given, whatever the case of the
    // matched text.
    QTest::newRow("case-insensitive keeps replacement") << "Abc abc ABC" << "abc" << "x" << false << 0 << 1
                                                        << "x x x";
    QTest::newRow("case-insensitive replacement as given") << "Abc" << "ABC" << "dEf" << false << 0 << 1
                                                           << "dEf";
    QTest::newRow("case-sensitive") << "Abc abc ABC" << "abc" << "x" << true << 0 << 1 << "Abc x ABC";
    // The search resumes after the inserted text, so a replacement containing the pattern is not
    // matched again. "aXa" with "a" to "aa" gives "aaXaa".
    QTest::newRow("inserted text not searched again") << "aXa" << "a" << "aa" << true << 0 << 1 << "aaXaa";
    QTest::newRow("replacement makes a new match") << "ab" << "b" << "bb" << true << 0 << 1 << "abb";
    // An eerste beyond the number of occurrences leaves the text unchanged.
    QTest::newRow("first occurrence beyond count") << "a.b" << "." << "" << true << 0 << 5 << "a.b";
    QTest::newRow("maximum two") << "x.x.x.x" << "." << "," << true << 2 << 1 << "x,x,x.x";
    // The maximum counts from the first occurrence replaced. With eerste 2 and maximum 1, only the
    // second point becomes a comma.
    QTest::newRow("maximum and first") << "x.x.x.x" << "." << "," << true << 1 << 2 << "x.x,x.x";
    // A negative maximum replaces nothing, unlike 0, which sets no limit.
    QTest::newRow("negative maximum replaces nothing") << "x.x" << "." << "," << true << -1 << 1 << "x.x";
    QTest::newRow("empty pattern") << "abc" << "" << "x" << true << 0 << 1 << "abc";
    QTest::newRow("empty text") << "" << "." << "," << true << 0 << 1 << "";
    QTest::newRow("pattern with c cedilla") << QString::fromUtf8("façade çç") << QString::fromUtf8("ç") << "c"
                                            << true << 0 << 1 << "facade cc";
    // Even case-insensitively, "ça" does not match the capital "Ça", so only the lower-case
    // occurrence is replaced.
    QTest::newRow("upper-cased pattern keeps accented letters") << QString::fromUtf8("Ça ça") << QString::fromUtf8("ça")
                                                                << "x" << false << 0 << 1 << QString::fromUtf8("Ça x");
}

void TstStandStr::tekstVervangen()
{
    QFETCH(QString, tekst);
    QFETCH(QString, patroon);
    QFETCH(QString, vervanging);
    QFETCH(bool, hoofdlettergevoelig);
    QFETCH(int, maximum);
    QFETCH(int, eerste);
    QFETCH(QString, uit);
    QCOMPARE(TekstVervangen(tekst, patroon, vervanging, hoofdlettergevoelig, maximum, eerste), uit);
}

// The slots run without a GUI application. The .moc include supplies the meta-object code for the
// QObject class declared in this .cpp.
QTEST_GUILESS_MAIN(TstStandStr)
#include "tst_standstr.moc"
