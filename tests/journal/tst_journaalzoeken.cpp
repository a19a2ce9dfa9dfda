/*
 * Tests JournaalZoeken, which opens a Query of journal lines whose field, chosen by its index in
 * JournaalZoekVelden, matches a search value within a scope: the current journal, this day book or
 * all day books. Each test builds a TestBoekhouding, fills it and calls JournaalZoeken. Results
 * are read back either as "dagboek/regel" strings or as calcNaam texts. MeldingScript collects
 * messages, so the tests can check that a successful or empty search reports nothing and that a
 * failing query reports exactly once.
 */
#include "VerwerkingOpzet.h"

#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "journal/JournaalZoeken.h"
#include "platform/db/Query.h"

#include <QTest>

using namespace opzet;

namespace {

// Looks a field title up by linear search and gives -1 when no title matches.
int veld(const QString &titel)
{
    const auto &velden = JournaalZoekVelden();
    for (size_t i = 0; i < velden.size(); ++i) {
        if (velden[i].titel == titel)
            return int(i);
    }
    return -1;
}

// Per found line "dagboek/regel".
QStringList gevonden(Query &q)
{
    QStringList r;
    // A closed query yields an empty list, so a refused search compares like one that found
    // nothing.
    if (!q.isOpen())
        return r;
    // The list keeps the query's row order, and the expected lists depend on it, e.g.
    // "1/1","2/1","120/1","255/1".
    for (q.first(); !q.eof(); q.next())
        r << QStringLiteral("%1/%2").arg(q.geheel(QStringLiteral("Dagboek"))).arg(q.geheel(QStringLiteral("Regelnummer")));
    return r;
}

const QDate Maart31(2024, 3, 31);

// Day book 1, period 3, 31-03-2024 is the batch open in journal entry.
void vul(TestBoekhouding &fx)
{
    kalender2024(fx);
    const auto omschr = [](const QString &t) { return QVariantMap{{QStringLiteral("Omschrijving"), t}}; };
    regel(fx, 1, 3, Maart31, 1, 4000, "12,50", "D", QString(), omschr(QStringLiteral("korting 50%")));
    regel(fx, 1, 3, Maart31, 2, 4000, "112,55", "D", QString(), omschr(QStringLiteral("korting 500")));
    regel(fx, 1, 3, Maart31, 3, 4000, "7,00", "C", QString(), omschr(QStringLiteral("a_b")));
    regel(fx, 1, 3, Maart31, 4, 4000, "7,00", "C", QString(), omschr(QStringLiteral("axb")));
    regel(fx, 1, 3, Maart31, 5, 4000, "1,00", "C", QString(), omschr(QStringLiteral("pad\\map \"quote\"")));
    // A period-4 line of day book 1, outside the open batch, that the current-journal scope
    // excludes and the day-book scope includes.
    regel(fx, 1, 4, QDate(2024, 4, 30), 1, 4000, "12,50", "D", QString(), omschr(QStringLiteral("Huur april")));
    regel(fx, 2, 3, Maart31, 1, 4000, "12,50", "D", QString(), omschr(QStringLiteral("Voorschot HUUR")));
    // Day books 120 and 255 show that the all-day-books scope reaches high day-book numbers.
    regel(fx, 120, 3, Maart31, 1, 4000, "12,50", "D", QString(), omschr(QStringLiteral("huur van boek 120")));
    regel(fx, 255, 3, Maart31, 1, 4000, "12,50", "D", QString(), omschr(QStringLiteral("huur van boek 255")));
    regel(fx, 2, 3, Maart31, 2, 4000, "3,00", "D", QString(), omschr(QStringLiteral("ÉCOLE DE PARIS")));
    // The current-journal scope is read from this main-screen state, so it is set after the lines
    // exist.
    Hoofdscherm().HuidigDagboek = 1;
    Hoofdscherm().HuidigePeriode = 3;
    Hoofdscherm().HuidigeBoekingsdatum = Maart31;
}

} // namespace

class TstJournaalZoeken : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void zoeken_data();
    void zoeken();
    void naamPerSoort();
    void niets();
    void misluktZegtHet();
};

void TstJournaalZoeken::zoeken_data()
{
    QTest::addColumn<QString>("veld");
    QTest::addColumn<int>("bereik");
    QTest::addColumn<QString>("waarde");
    QTest::addColumn<QStringList>("verwacht");
    const int huidig = int(JournaalZoekBereik::HuidigJournaal);
    const int dagboek = int(JournaalZoekBereik::DitDagboek);
    const int alle = int(JournaalZoekBereik::AlleDagboeken);
    QTest::newRow("procent letterlijk") << "Omschrijving" << huidig << "50%" << QStringList{"1/1"};
    QTest::newRow("streepje letterlijk") << "Omschrijving" << huidig << "a_b" << QStringList{"1/3"};
    QTest::newRow("backslash en aanhalingsteken") << "Omschrijving" << huidig << "\\map \"q" << QStringList{"1/5"};
    QTest::newRow("gewoon bevat") << "Omschrijving" << huidig << "korting" << QStringList({"1/1", "1/2"});
    // Leading and trailing blanks are dropped: "  50 " searches "50", which both "korting 50%" and
    // "korting 500" contain.
    QTest::newRow("blanco's genegeerd") << "Omschrijving" << huidig << "  50 " << QStringList({"1/1", "1/2"});
    // "1/1" here is the April line "Huur april"; day books 2, 120 and 255 stay out.
    QTest::newRow("dit dagboek") << "Omschrijving" << dagboek << "huur" << QStringList{"1/1"};
    QTest::newRow("hoofdletters buiten a-z") << "Omschrijving" << alle << "école" << QStringList{"2/2"};
    QTest::newRow("alle dagboeken, ook 120") << "Omschrijving" << alle << "huur" << QStringList({"1/1", "2/1", "120/1", "255/1"});
    // Amounts match as text containing the value: "12,5" is found in both 12,50 and 112,55.
    QTest::newRow("bedrag") << "Bedrag" << huidig << "12,5" << QStringList({"1/1", "1/2"});
    QTest::newRow("bedrag precies") << "Bedrag" << alle << "112,55" << QStringList{"1/2"};
    QTest::newRow("datum") << "Boekingsdatum" << alle << "30-04" << QStringList{"1/1"};
    QTest::newRow("getal") << "Regel" << huidig << "4" << QStringList{"1/4"};
    // The side matches without regard to case: "c" finds the three credit lines.
    QTest::newRow("zijde") << "DC" << huidig << "c" << QStringList({"1/3", "1/4", "1/5"});
}

void TstJournaalZoeken::zoeken()
{
    QFETCH(QString, veld);
    QFETCH(int, bereik);
    QFETCH(QString, waarde);
    QFETCH(QStringList, verwacht);
    TestBoekhouding fx;
    vul(fx);
    MeldingScript meldingen;
    Query q;
    // The local QString veld hides the helper function, hence the global qualifier.
    QVERIFY(JournaalZoeken(q, ::veld(veld), JournaalZoekBereik(bereik), waarde));
    QCOMPARE(gevonden(q), verwacht);
    QCOMPARE(meldingen.meldingen(), QStringList());
}

void TstJournaalZoeken::naamPerSoort()
{
    TestBoekhouding fx;
    kalender2024(fx);
    // Number 100 exists as a ledger account, a debtor and a creditor, so calcNaam must pick its
    // name by the line's SoortBoeking: none, D or C.
    rekening(fx, 100, QStringLiteral("Kas"));
    fx.voegToe(QStringLiteral("Debiteuren"), {{QStringLiteral("Nummer"), 100}, {QStringLiteral("Naam"), QStringLiteral("Jansen")}});
    fx.voegToe(QStringLiteral("Crediteuren"), {{QStringLiteral("Nummer"), 100}, {QStringLiteral("Naam"), QStringLiteral("Pietersen")}});
    regel(fx, 1, 3, Maart31, 1, 100, "1,00", "D");
    regel(fx, 1, 3, Maart31, 2, 100, "1,00", "D", QString(), {{QStringLiteral("SoortBoeking"), QStringLiteral("D")}});
    regel(fx, 1, 3, Maart31, 3, 100, "1,00", "D", QString(), {{QStringLiteral("SoortBoeking"), QStringLiteral("C")}});
    Query q;
    QVERIFY(JournaalZoeken(q, veld(QStringLiteral("Nummer")), JournaalZoekBereik::AlleDagboeken, QStringLiteral("100")));
    QStringList namen;
    for (q.first(); !q.eof(); q.next())
        namen << q.tekst(QStringLiteral("calcNaam"));
    QCOMPARE(namen, QStringList({QStringLiteral("Kas"), QStringLiteral("Jansen"), QStringLiteral("Pietersen")}));
    QCOMPARE(q.headerData(q.veldIndex(QStringLiteral("calcNaam")), Qt::Horizontal).toString(), QStringLiteral("Naam"));
}

void TstJournaalZoeken::niets()
{
    TestBoekhouding fx;
    vul(fx);
    MeldingScript meldingen;
    Query q;
    // A value of blanks only is refused, and so is field index 99, which no field has; the query
    // stays closed.
    QVERIFY(!JournaalZoeken(q, veld(QStringLiteral("Omschrijving")), JournaalZoekBereik::AlleDagboeken, QStringLiteral("  ")));
    QVERIFY(!JournaalZoeken(q, 99, JournaalZoekBereik::AlleDagboeken, QStringLiteral("x")));
    QVERIFY(!q.isOpen());
    // A search that matches nothing still succeeds, leaving an open, empty query.
    QVERIFY(JournaalZoeken(q, veld(QStringLiteral("Omschrijving")), JournaalZoekBereik::AlleDagboeken, QStringLiteral("zzz")));
    QVERIFY(q.isLeeg());
    QCOMPARE(meldingen.meldingen(), QStringList());
}

void TstJournaalZoeken::misluktZegtHet()
{
    TestBoekhouding fx;
    vul(fx);
    TabellenActiveren(false);
    // With Crediteuren gone, even a description search fails, so the search statement reads that
    // table.
    fx.db().voerUit(QStringLiteral("DROP TABLE Crediteuren"));
    MeldingScript meldingen;
    Query q;
    QVERIFY(!JournaalZoeken(q, veld(QStringLiteral("Omschrijving")), JournaalZoekBereik::AlleDagboeken, QStringLiteral("huur")));
    QVERIFY(!q.isOpen());
    // A failure gives exactly one message, with a fixed prefix.
    QCOMPARE(meldingen.meldingen().size(), 1);
    QVERIFY(meldingen.meldingen().first().startsWith(QStringLiteral("Zoeken in journaalmutaties mislukt: ")));
}

QTEST_MAIN(TstJournaalZoeken)
#include "tst_journaalzoeken.moc"
