#include "common/Meldingen.h"
#include "common/StandFnk.h"
#include "platform/db/BestandVervangen.h"
#include "platform/db/Fouten.h"
#include "platform/db/ModelRollen.h"
#include "platform/db/Query.h"
#include "platform/db/Rijidentiteit.h"
#include "platform/db/Tabel.h"
#include "platform/db/Verbinding.h"
#include "support/Paskijker.h"
#include "support/WerkplekProces.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString RelatieNaam(const Tabel &r)
{
    return QStringLiteral("Relatie ") + r.tekst(QStringLiteral("Nummer"));
}

// The table opened on relation 2, as a tab that types into it shows it.
bool OpRelatie2(Tabel &t)
{
    t.autoEdit = true;
    t.recordNaam = RelatieNaam;
    t.open();
    return t.locate(QStringLiteral("Nummer"), 2);
}

TabelDef relatiesDef()
{
    TabelDef t;
    t.naam = QStringLiteral("Relaties");
    t.kolommen = {kol::verplicht(kol::lang(QStringLiteral("Nummer"))),
                  kol::tekst(QStringLiteral("Naam"), 10),
                  kol::bedrag(QStringLiteral("Saldo")),
                  kol::datum(QStringLiteral("Datum")),
                  kol::jaNee(QStringLiteral("Vervallen")),
                  kol::reeel(QStringLiteral("Percentage")),
                  kol::kort(QStringLiteral("Code"))};
    t.volgorde = {QStringLiteral("Nummer")};
    t.indexen = {{{QStringLiteral("Nummer")}, true}};
    return t;
}

} // namespace

class TstTabel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void newRowDefaultsAndPost();
    void refusedPostKeepsTheRow();
    void typedTextThatDoesNotConvertClears_data();
    void typedTextThatDoesNotConvertClears();
    void overlongTextIsRefusedNotCut();
    void duplicateKeyFromTheDatabaseKeepsTheInsert();
    void relocateAfterInsertFollowsTheOrder();
    void cursorWalksInOrder();
    void locateOptions();
    void movingWhileEditingPosts();
    void cancelInsertReturnsToTheFormerRow();
    void deleteRulesAndCursor();
    void refreshSeesOtherConnectionAndKeepsRow();
    void aChangeStartsOnTheRowAsItNowStands_data();
    void aChangeStartsOnTheRowAsItNowStands();
    void editReadsTheRowAgain_data();
    void editReadsTheRowAgain();
    void aRowDeletedDuringTheEditIsNotWritten();
    void aRecordIsKnownByItsKey_data();
    void aRecordIsKnownByItsKey();
    void aRenumberedRecordIsStillTheRecord_data();
    void aRenumberedRecordIsStillTheRecord();
    void theLogOfFreedRowsStaysSmall();
    void aRowIsKnownFromWhenItWasListed_data();
    void aRowIsKnownFromWhenItWasListed();
    void whatIsWrittenBesideTheRecordIsOneUnit_data();
    void whatIsWrittenBesideTheRecordIsOneUnit();
    void aFilterDecidesOnlyWhatIsShown_data();
    void aFilterDecidesOnlyWhatIsShown();
    void theStateRulesJudgeTheRecordAsItStands_data();
    void theStateRulesJudgeTheRecordAsItStands();
    void theStoreComparesEachChangedField_data();
    void theStoreComparesEachChangedField();
    void theCheckDoesNotDependOnHowManyRowsAreHeld_data();
    void theCheckDoesNotDependOnHowManyRowsAreHeld();
    void modelShowsDutchAndWritesBack();
    void writingBackWhatIsShownStartsNoEdit_data();
    void writingBackWhatIsShownStartsNoEdit();
    void calculatedField();
    void queryTakesKindsFromSources();
    void transactionGuardRollsBack();
    void quotedNamesAndOwnConnections();
    void filesReplacedOrPlacedWhole();

private:
    void vul(std::initializer_list<std::tuple<int, QString, qint64>> rijen);
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Verbinding> m_db;
    std::unique_ptr<Tabel> m_tabel;
};

void TstTabel::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_db = std::make_unique<Verbinding>(QStringLiteral("test"));
    m_db->open(m_dir->filePath(QStringLiteral("t.db")), true);
    const TabelDef def = relatiesDef();
    m_db->voerUit(MaakTabelSql(def));
    for (const QString &sql : MaakIndexSql(def))
        m_db->voerUit(sql);
    m_tabel = std::make_unique<Tabel>(def);
    m_tabel->setVerbinding(QStringLiteral("test"));
}

void TstTabel::cleanup()
{
    m_tabel.reset();
    m_db.reset();
    m_dir.reset();
}

void TstTabel::vul(std::initializer_list<std::tuple<int, QString, qint64>> rijen)
{
    for (const auto &[nummer, naam, saldo] : rijen)
        m_db->voerUit(QStringLiteral("INSERT INTO Relaties (Nummer, Naam, Saldo) VALUES (?,?,?)"),
                      {nummer, naam, QVariant::fromValue<qlonglong>(saldo)});
}

void TstTabel::newRowDefaultsAndPost()
{
    Tabel &t = *m_tabel;
    t.bijNieuwRecord = [](Tabel &r) { r.zet(QStringLiteral("Code"), 2); };
    t.open();
    QVERIFY(t.eof() && t.bof());
    t.insert();
    QCOMPARE(t.staat(), Dataset::Staat::Toevoegen);
    QCOMPARE(t.geheel(QStringLiteral("Code")), 2);
    QCOMPARE(t.jaNee(QStringLiteral("Vervallen")), false);
    t.zet(QStringLiteral("Nummer"), 7);
    t.zetTekst(QStringLiteral("Naam"), QStringLiteral("Jansen"));
    QVERIFY(t.zetTekst(QStringLiteral("Saldo"), QStringLiteral("1234,56")));
    QVERIFY(t.zetTekst(QStringLiteral("Datum"), QStringLiteral("31-12-2024")));
    QVERIFY(t.post());
    QCOMPARE(t.staat(), Dataset::Staat::Bladeren);
    QCOMPARE(m_db->waarde(QStringLiteral("SELECT Saldo FROM Relaties WHERE Nummer = 7")).toLongLong(), 12345600LL);
    QCOMPARE(m_db->waarde(QStringLiteral("SELECT Datum FROM Relaties WHERE Nummer = 7")).toString(),
             QStringLiteral("2024-12-31"));
    QCOMPARE(t.bedrag(QStringLiteral("Saldo")).toDutch(), QStringLiteral("1.234,56"));
    QCOMPARE(t.datum(QStringLiteral("Datum")), QDate(2024, 12, 31));
    QCOMPARE(t.aantal(), 1);
}

void TstTabel::refusedPostKeepsTheRow()
{
    MeldingScript meldingen;
    Tabel &t = *m_tabel;
    t.voorPost = [](Tabel &r) {
        QString fouten;
        if (r.geheel(QStringLiteral("Nummer")) <= 0)
            fouten += QStringLiteral("Nummer mag niet 0 zijn; ");
        if (r.tekst(QStringLiteral("Naam")).isEmpty())
            fouten += QStringLiteral("Naam ontbreekt; ");
        if (fouten.isEmpty())
            return true;
        ToonMelding(QStringLiteral("Relatie %1: ").arg(r.geheel(QStringLiteral("Nummer"))) + fouten);
        return false;
    };
    t.open();
    t.insert();
    t.zetTekst(QStringLiteral("Saldo"), QStringLiteral("5"));
    QVERIFY(!t.post());
    QCOMPARE(meldingen.meldingen(),
             QStringList{QStringLiteral("Relatie 0: Nummer mag niet 0 zijn; Naam ontbreekt; ")});
    QCOMPARE(t.staat(), Dataset::Staat::Toevoegen);
    QCOMPARE(t.bedrag(QStringLiteral("Saldo")), Currency::fromUnits(5));
    QCOMPARE(m_db->waarde(QStringLiteral("SELECT count(*) FROM Relaties")).toInt(), 0);
    t.zet(QStringLiteral("Nummer"), 3);
    t.zetTekst(QStringLiteral("Naam"), QStringLiteral("Pietersen"));
    QVERIFY(t.post());
    QCOMPARE(m_db->waarde(QStringLiteral("SELECT count(*) FROM Relaties")).toInt(), 1);

    // A hook may also abort with the silent exception.
    t.voorPost = [](Tabel &) -> bool { throw EAbort(QString()); };
    t.edit();
    t.zetTekst(QStringLiteral("Naam"), QStringLiteral("Anders"));
    QVERIFY(!t.post());
    QCOMPARE(t.staat(), Dataset::Staat::Wijzigen);
}

void TstTabel::typedTextThatDoesNotConvertClears_data()
{
    QTest::addColumn<QString>("veld");
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<bool>("omgezet");
    QTest::addColumn<QVariant>("opgeslagen");

    QTest::newRow("letters in a number") << "Nummer" << "abc" << false << QVariant();
    QTest::newRow("short overflow") << "Code" << "40000" << false << QVariant();
    QTest::newRow("short in range") << "Code" << "-12" << true << QVariant(-12LL);
    QTest::newRow("amount with comma") << "Saldo" << "12,5" << true << QVariant(125000LL);
    // Typed number text is read one way everywhere: a lone point is the decimal comma,
    // with a comma the points separate thousands, and points anywhere else are no number.
    QTest::newRow("amount with point") << "Saldo" << "12.5" << true << QVariant(125000LL);
    QTest::newRow("amount with thousands") << "Saldo" << "1.234,56" << true << QVariant(12345600LL);
    QTest::newRow("amount with points not in thousands") << "Saldo" << "1.2.3" << false << QVariant();
    QTest::newRow("short with decimals") << "Code" << "12.500" << false << QVariant();
    QTest::newRow("short with thousands and zero cents") << "Code" << "12.500,00" << true << QVariant(12500LL);
    QTest::newRow("percentage with thousands") << "Percentage" << "1.234,5" << true << QVariant(1234.5);
    QTest::newRow("impossible date") << "Datum" << "31-02-2024" << false << QVariant();
    QTest::newRow("short year") << "Datum" << "1-2-24" << true << QVariant(QStringLiteral("2024-02-01"));
    QTest::newRow("percentage") << "Percentage" << "7,69" << true << QVariant(7.69);
    QTest::newRow("blank number") << "Nummer" << "  " << true << QVariant();
}

void TstTabel::typedTextThatDoesNotConvertClears()
{
    QFETCH(QString, veld);
    QFETCH(QString, tekst);
    QFETCH(bool, omgezet);
    QFETCH(QVariant, opgeslagen);
    Tabel &t = *m_tabel;
    t.open();
    t.insert();
    t.zet(veld, 99);
    QCOMPARE(t.zetTekst(veld, tekst), omgezet);
    const QVariant w = t.waarde(veld);
    QCOMPARE(w.isNull(), opgeslagen.isNull());
    if (!opgeslagen.isNull()) {
        if (opgeslagen.typeId() == QMetaType::Double)
            QCOMPARE(w.toDouble(), opgeslagen.toDouble());
        else
            QCOMPARE(w.toString(), opgeslagen.toString());
    }
}

void TstTabel::overlongTextIsRefusedNotCut()
{
    Tabel &t = *m_tabel;
    t.open();
    t.insert();
    t.zet(QStringLiteral("Nummer"), 1);
    t.zetTekst(QStringLiteral("Naam"), QStringLiteral("Elf tekens!"));
    QVERIFY_THROWS_EXCEPTION(EDAOError, t.post());
    QCOMPARE(t.staat(), Dataset::Staat::Toevoegen);
    QCOMPARE(t.tekst(QStringLiteral("Naam")), QStringLiteral("Elf tekens!"));
    QCOMPARE(m_db->waarde(QStringLiteral("SELECT count(*) FROM Relaties")).toInt(), 0);
    // The database itself refuses too, whoever writes.
    QVERIFY_THROWS_EXCEPTION(EDAOError, vul({{2, QStringLiteral("Veel te lange naam"), 0}}));
}

void TstTabel::duplicateKeyFromTheDatabaseKeepsTheInsert()
{
    vul({{5, QStringLiteral("A"), 0}});
    Tabel &t = *m_tabel;
    t.open();
    t.insert();
    t.zet(QStringLiteral("Nummer"), 5);
    QVERIFY_THROWS_EXCEPTION(EDAOError, t.post());
    QCOMPARE(t.staat(), Dataset::Staat::Toevoegen);
    t.zet(QStringLiteral("Nummer"), 6);
    QVERIFY(t.post());
    QCOMPARE(t.aantal(), 2);
}

void TstTabel::relocateAfterInsertFollowsTheOrder()
{
    vul({{10, QStringLiteral("A"), 0}, {30, QStringLiteral("C"), 0}});
    Tabel &t = *m_tabel;
    t.naPost = [](Tabel &r) {
        const qint64 nummer = r.geheel(QStringLiteral("Nummer"));
        r.ververs();
        r.locate(QStringLiteral("Nummer"), nummer);
    };
    t.open();
    t.last();
    t.append();
    t.zet(QStringLiteral("Nummer"), 20);
    QVERIFY(t.post());
    QCOMPARE(t.rij(), 1);
    QCOMPARE(t.geheel(QStringLiteral("Nummer")), 20);
    QStringList volgorde;
    for (t.first(); !t.eof(); t.next())
        volgorde << t.tekst(QStringLiteral("Nummer"));
    QCOMPARE(volgorde, (QStringList{QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30")}));
}

void TstTabel::cursorWalksInOrder()
{
    vul({{3, QStringLiteral("C"), 0}, {1, QStringLiteral("A"), 0}, {2, QStringLiteral("B"), 0}});
    Tabel &t = *m_tabel;
    t.open();
    QVERIFY(t.bof() && !t.eof());
    QCOMPARE(t.geheel(QStringLiteral("Nummer")), 1);
    QString namen;
    for (t.first(); !t.eof(); t.next())
        namen += t.tekst(QStringLiteral("Naam"));
    QCOMPARE(namen, QStringLiteral("ABC"));
    QVERIFY(t.eof());
    QCOMPARE(t.geheel(QStringLiteral("Nummer")), 3); // stays on the last row at eof
    t.last();
    t.prior();
    QCOMPARE(t.geheel(QStringLiteral("Nummer")), 2);
    t.prior();
    t.prior();
    QVERIFY(t.bof());
    QCOMPARE(t.geheel(QStringLiteral("Nummer")), 1);
    QVERIFY_THROWS_EXCEPTION(EDAOError, t.waarde(QStringLiteral("Bestaatniet")));
}

void TstTabel::locateOptions()
{
    vul({{1, QStringLiteral("Jansen"), 0}, {2, QStringLiteral("jan"), 0}, {3, QStringLiteral("Janssen"), 0}});
    Tabel &t = *m_tabel;
    t.open();
    QVERIFY(t.locate(QStringLiteral("Naam"), QStringLiteral("jan")));
    QCOMPARE(t.geheel(QStringLiteral("Nummer")), 2);
    QVERIFY(!t.locate(QStringLiteral("Naam"), QStringLiteral("JANSEN")));
    QCOMPARE(t.geheel(QStringLiteral("Nummer")), 2); // not found: stays
    Zoekopties ongevoelig;
    ongevoelig.hoofdletterOngevoelig = true;
    QVERIFY(t.locate(QStringLiteral("Naam"), QStringLiteral("JANSEN"), ongevoelig));
    QCOMPARE(t.geheel(QStringLiteral("Nummer")), 1);
    Zoekopties deel;
    deel.deelSleutel = true;
    QVERIFY(t.locate(QStringLiteral("Naam"), QStringLiteral("Janss"), deel));
    QCOMPARE(t.geheel(QStringLiteral("Nummer")), 3);
    // A pattern character is a plain character for locate.
    QVERIFY(!t.locate(QStringLiteral("Naam"), QStringLiteral("J%"), deel));
    QVERIFY(t.locate(QStringList{QStringLiteral("Nummer"), QStringLiteral("Naam")},
                     QVariantList{2, QStringLiteral("jan")}));
}

void TstTabel::movingWhileEditingPosts()
{
    vul({{1, QStringLiteral("A"), 0}, {2, QStringLiteral("B"), 0}});
    Tabel &t = *m_tabel;
    t.open();
    t.edit();
    t.zetTekst(QStringLiteral("Naam"), QStringLiteral("Anders"));
    t.next();
    QCOMPARE(t.staat(), Dataset::Staat::Bladeren);
    QCOMPARE(m_db->waarde(QStringLiteral("SELECT Naam FROM Relaties WHERE Nummer = 1")).toString(),
             QStringLiteral("Anders"));
    QCOMPARE(t.geheel(QStringLiteral("Nummer")), 2);

    // A refused post keeps the cursor where it is.
    t.voorPost = [](Tabel &) { return false; };
    t.edit();
    t.zetTekst(QStringLiteral("Naam"), QStringLiteral("X"));
    t.first();
    QCOMPARE(t.staat(), Dataset::Staat::Wijzigen);
    QCOMPARE(t.geheel(QStringLiteral("Nummer")), 2);
}

void TstTabel::cancelInsertReturnsToTheFormerRow()
{
    vul({{1, QStringLiteral("A"), 0}, {2, QStringLiteral("B"), 0}, {3, QStringLiteral("C"), 0}});
    Tabel &t = *m_tabel;
    t.open();
    t.next();
    t.insert();
    QCOMPARE(t.aantal(), 4);
    t.cancel();
    QCOMPARE(t.aantal(), 3);
    QCOMPARE(t.geheel(QStringLiteral("Nummer")), 2);
    t.append();
    t.cancel();
    QCOMPARE(t.geheel(QStringLiteral("Nummer")), 2);
    // An untouched new row disappears when the cursor moves on.
    t.insert();
    t.first();
    QCOMPARE(t.aantal(), 3);
}

void TstTabel::deleteRulesAndCursor()
{
    vul({{1, QStringLiteral("A"), 0}, {2, QStringLiteral("B"), 100}, {3, QStringLiteral("C"), 0}});
    Tabel &t = *m_tabel;
    t.voorVerwijderen = [](Tabel &r) {
        if (!r.bedrag(QStringLiteral("Saldo")).isZero()) {
            ToonMelding(QStringLiteral("Record mag niet verwijderd worden"));
            return false;
        }
        return true;
    };
    MeldingScript meldingen;
    t.open();
    t.next();
    QVERIFY(!t.verwijder());
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Record mag niet verwijderd worden")});
    QCOMPARE(t.aantal(), 3);
    t.next();
    QVERIFY(t.verwijder());
    QCOMPARE(t.aantal(), 2);
    QCOMPARE(t.geheel(QStringLiteral("Nummer")), 2); // the last row went: stand on the new last
    t.first();
    QVERIFY(t.verwijder());
    QCOMPARE(t.geheel(QStringLiteral("Nummer")), 2);
}

void TstTabel::refreshSeesOtherConnectionAndKeepsRow()
{
    vul({{10, QStringLiteral("A"), 0}, {20, QStringLiteral("B"), 0}});
    Tabel &t = *m_tabel;
    t.open();
    t.locate(QStringLiteral("Nummer"), 20);
    Verbinding ander(QStringLiteral("ander"));
    ander.open(m_db->bestand());
    ander.voerUit(QStringLiteral("INSERT INTO Relaties (Nummer, Naam) VALUES (5, 'V')"));
    ander.voerUit(QStringLiteral("UPDATE Relaties SET Naam = 'Nieuw' WHERE Nummer = 20"));
    t.ververs();
    QCOMPARE(t.aantal(), 3);
    QCOMPARE(t.geheel(QStringLiteral("Nummer")), 20);
    QCOMPARE(t.tekst(QStringLiteral("Naam")), QStringLiteral("Nieuw"));
    QCOMPARE(t.rij(), 2);
}

namespace {

// What another workstation does to relation 2 after the cursor showed it.
const QString AnderVeld = QStringLiteral("UPDATE Relaties SET Saldo = 999 WHERE Nummer = 2");
const QString ZelfdeVeld = QStringLiteral("UPDATE Relaties SET Naam = 'Anders' WHERE Nummer = 2");
const QString Verwijderd = QStringLiteral("DELETE FROM Relaties WHERE Nummer = 2");

QString gewijzigdMelding(const QString &record)
{
    return record + QStringLiteral(" is intussen door een andere werkplek gewijzigd. De gegevens worden getoond zoals ze nu "
                                   "zijn opgeslagen; voer uw wijziging opnieuw in.");
}

// Runs `wijziging` as another workstation: at once on a second connection, or, with
// `wachten`, in a process that holds it uncommitted, so that what the cursor reads
// next waits for it (under the write lock, Schrijven, only what it writes); the
// process commits at the third pass of that wait. `doe` is what the cursor does
// meanwhile; the answer is whether it waited.
bool AlsAndereWerkplek(const QString &bestand, const QString &wijziging, bool wachten, const std::function<void()> &doe,
                       WerkplekProces::Slot slot = WerkplekProces::Slot::Exclusief)
{
    if (wijziging.isEmpty() || !wachten) {
        if (!wijziging.isEmpty()) {
            Verbinding ander(QStringLiteral("ander"));
            ander.open(bestand);
            ander.voerUit(wijziging);
        }
        doe();
        return false;
    }
    WerkplekProces ander(bestand, slot, QStringList{wijziging});
    if (!ander.bezet())
        return false;
    Paskijker kijker([&ander](int pas) {
        if (pas == 3)
            ander.loslaten();
    });
    doe();
    return ander.wachtTotLos() && kijker.passen() >= 3;
}

} // namespace

void TstTabel::aChangeStartsOnTheRowAsItNowStands_data()
{
    QTest::addColumn<QString>("wijziging");
    QTest::addColumn<bool>("wachten");
    QTest::addColumn<bool>("raster");
    QTest::addColumn<bool>("genomen");
    QTest::addColumn<QStringList>("meldingen");
    QTest::addColumn<QStringList>("opgeslagen");
    QTest::addColumn<QString>("getoond");
    const QStringList geen;
    const struct {
        const char *naam;
        QString wijziging;
        bool genomen;
        QStringList meldingen;
        QStringList opgeslagen; // Nummer:Naam:Saldo of every row afterwards
        const char *getoond;    // Nummer:Naam of the current row afterwards
    } gevallen[] = {
        {"ongewijzigd", QString(), true, geen, {"1:A:0", "2:Zuid:100", "3:C:0"}, "2:Zuid"},
        {"ander veld gewijzigd", AnderVeld, true, geen, {"1:A:0", "2:Zuid:999", "3:C:0"}, "2:Zuid"},
        {"zelfde veld gewijzigd", ZelfdeVeld, false, {gewijzigdMelding(QStringLiteral("Relatie 2"))},
         {"1:A:0", "2:Anders:100", "3:C:0"}, "2:Anders"},
        {"verwijderd", Verwijderd, false,
         {QStringLiteral("Relatie 2 is intussen door een andere werkplek verwijderd.")}, {"1:A:0", "3:C:0"}, "3:C"},
    };
    for (const auto &g : gevallen) {
        for (const bool wachten : {false, true}) {
            if (wachten && g.wijziging.isEmpty())
                continue;
            for (const bool raster : {false, true}) {
                QTest::addRow("%s%s, %s", g.naam, wachten ? " tijdens het wachten" : "", raster ? "raster" : "veld")
                    << g.wijziging << wachten << raster << g.genomen << g.meldingen << g.opgeslagen
                    << QString::fromLatin1(g.getoond);
            }
        }
    }
}

// The cursor showed relation 2 "B"; then another workstation changed or deleted it,
// and the user types "Zuid" over the name: in a bound edit (beginWijziging before the
// value is handed over) or in a grid's cell (setData). What is typed goes into the row
// as it now stands, or is not taken and the user is told; never into a row that was
// deleted, and never under a wrong key.
void TstTabel::aChangeStartsOnTheRowAsItNowStands()
{
    QFETCH(QString, wijziging);
    QFETCH(bool, wachten);
    QFETCH(bool, raster);
    QFETCH(bool, genomen);
    QFETCH(QStringList, meldingen);
    QFETCH(QStringList, opgeslagen);
    QFETCH(QString, getoond);
    vul({{1, QStringLiteral("A"), 0}, {2, QStringLiteral("B"), 100}, {3, QStringLiteral("C"), 0}});
    m_db->setWachttijd(60000);
    Tabel &t = *m_tabel;
    QVERIFY(OpRelatie2(t));
    QCOMPARE(t.tekst(QStringLiteral("Naam")), QStringLiteral("B"));
    const int naamKolom = t.veldIndex(QStringLiteral("Naam"));
    QSignalSpy getoondeCellen(&t, &QAbstractItemModel::dataChanged);
    MeldingScript script;

    bool taken = false;
    const bool gewacht = AlsAndereWerkplek(m_db->bestand(), wijziging, wachten, [&] {
        taken = raster ? t.setData(t.index(1, naamKolom), QStringLiteral("Zuid")) : t.beginWijziging(QStringLiteral("Naam"));
    });
    QCOMPARE(gewacht, wachten);
    QCOMPARE(taken, genomen);
    QCOMPARE(script.meldingen(), meldingen);
    QCOMPARE(t.staat(), genomen ? Dataset::Staat::Wijzigen : Dataset::Staat::Bladeren);
    if (genomen) {
        if (!raster) {
            // The view was told of the fields that changed, not of the one being typed
            // in, so an edit keeps the keystroke that started it.
            for (const QList<QVariant> &signaal : std::as_const(getoondeCellen)) {
                const int van = signaal.at(0).toModelIndex().column();
                const int tm = signaal.at(1).toModelIndex().column();
                QVERIFY2(naamKolom < van || naamKolom > tm, "the typed field was shown anew");
            }
            t.zetTekst(QStringLiteral("Naam"), QStringLiteral("Zuid"));
        }
        QVERIFY(t.post());
        QVERIFY(script.meldingen() == meldingen);
    }
    QCOMPARE(t.tekst(QStringLiteral("Nummer")) + u':' + t.tekst(QStringLiteral("Naam")), getoond);
    QStringList rijen;
    QSqlQuery q = m_db->voerUit(QStringLiteral("SELECT Nummer, Naam, Saldo FROM Relaties ORDER BY Nummer"));
    while (q.next())
        rijen << QStringLiteral("%1:%2:%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    QCOMPARE(rijen, opgeslagen);
    QCOMPARE(t.aantal(), int(opgeslagen.size()));
}

void TstTabel::editReadsTheRowAgain_data()
{
    QTest::addColumn<QString>("wijziging");
    QTest::addColumn<bool>("wachten");
    for (const bool wachten : {false, true}) {
        const char *w = wachten ? ", tijdens het wachten" : "";
        QTest::addRow("zelfde veld gewijzigd%s", w) << ZelfdeVeld << wachten;
        QTest::addRow("verwijderd%s", w) << Verwijderd << wachten;
    }
}

// "Wijzigen" (edit without a field) edits what the row now holds, with no question;
// a row that another workstation deleted is told, leaves the cursor and is not edited.
void TstTabel::editReadsTheRowAgain()
{
    QFETCH(QString, wijziging);
    QFETCH(bool, wachten);
    vul({{1, QStringLiteral("A"), 0}, {2, QStringLiteral("B"), 100}});
    m_db->setWachttijd(60000);
    Tabel &t = *m_tabel;
    t.open();
    t.last();
    QCOMPARE(t.tekst(QStringLiteral("Naam")), QStringLiteral("B"));
    MeldingScript script;
    bool afgebroken = false;
    QVERIFY(AlsAndereWerkplek(m_db->bestand(), wijziging, wachten, [&] {
                try {
                    t.edit();
                } catch (const EAbort &) {
                    afgebroken = true;
                }
            })
            == wachten);
    if (wijziging == Verwijderd) {
        QVERIFY(afgebroken);
        QCOMPARE(script.meldingen(), QStringList{QStringLiteral("Dit record is intussen door een andere werkplek verwijderd.")});
        QCOMPARE(t.staat(), Dataset::Staat::Bladeren);
        QCOMPARE(t.aantal(), 1);
        QCOMPARE(t.tekst(QStringLiteral("Naam")), QStringLiteral("A")); // the last row went: on the new last
        QVERIFY(t.eof() == false && t.rij() == 0);
    } else {
        QVERIFY(!afgebroken);
        QVERIFY(script.meldingen().isEmpty());
        QCOMPARE(t.staat(), Dataset::Staat::Wijzigen);
        QCOMPARE(t.tekst(QStringLiteral("Naam")), QStringLiteral("Anders"));
    }
}

// Another workstation deletes the row while the user edits it: the post writes
// nothing (no row appears under any key), says that the change was not stored, and
// the row leaves the cursor.
void TstTabel::aRowDeletedDuringTheEditIsNotWritten()
{
    vul({{1, QStringLiteral("A"), 0}, {2, QStringLiteral("B"), 100}, {3, QStringLiteral("C"), 0}});
    Tabel &t = *m_tabel;
    t.recordNaam = RelatieNaam;
    bool naPost = false;
    t.naPost = [&naPost](Tabel &) { naPost = true; };
    t.open();
    QVERIFY(t.locate(QStringLiteral("Nummer"), 2));
    QVERIFY(t.beginWijziging(QStringLiteral("Naam")));
    t.zetTekst(QStringLiteral("Naam"), QStringLiteral("Zuid"));
    Verbinding ander(QStringLiteral("ander"));
    ander.open(m_db->bestand());
    ander.voerUit(Verwijderd);
    MeldingScript script;
    QVERIFY(!t.post());
    QCOMPARE(script.meldingen(), QStringList{QStringLiteral("Relatie 2 is intussen door een andere werkplek verwijderd; uw "
                                                            "wijziging is niet opgeslagen.")});
    QVERIFY(!naPost);
    QCOMPARE(t.staat(), Dataset::Staat::Bladeren);
    QCOMPARE(t.aantal(), 2);
    QCOMPARE(t.geheel(QStringLiteral("Nummer")), 3);
    QCOMPARE(m_db->waarde(QStringLiteral("SELECT group_concat(Nummer || Naam) FROM Relaties")).toString(), QStringLiteral("1A,3C"));
}

namespace {

// How a table tells its rows apart: by its key Nummer; without a key, by Nummer its
// rows are ordered by; or by nothing but their values.
enum class Herkenning { Sleutel, Volgorde, Waarden };

TabelDef regelsDef(Herkenning h)
{
    TabelDef t = relatiesDef();
    if (h != Herkenning::Sleutel) {
        t.naam = QStringLiteral("Regels");
        t.indexen.clear();
    }
    if (h == Herkenning::Waarden)
        t.volgorde.clear();
    return t;
}

// Another workstation deletes relation 3 and adds relation 4 named `naam`: SQLite
// gives the new row the rowid of the deleted last one.
QString VervangenDoorNieuw(const QString &tabel, const QString &naam)
{
    return QStringLiteral("DELETE FROM %1 WHERE Nummer = 3; INSERT INTO %1 (Nummer, Naam, Saldo) VALUES (4, '%2', 50)")
        .arg(tabel, naam);
}

QStringList rijenVan(Verbinding &db, const QString &tabel)
{
    QStringList rijen;
    QSqlQuery q = db.voerUit(QStringLiteral("SELECT Nummer, Naam, Saldo FROM %1 ORDER BY Nummer").arg(tabel));
    while (q.next())
        rijen << QStringLiteral("%1:%2:%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    return rijen;
}

void voerUitAlsAnder(const QString &bestand, const QString &sql)
{
    Verbinding ander(QStringLiteral("ander"));
    ander.open(bestand);
    for (const QString &deel : sql.split(QStringLiteral("; ")))
        ander.voerUit(deel);
}

} // namespace

void TstTabel::aRecordIsKnownByItsKey_data()
{
    QTest::addColumn<int>("herkenning");
    QTest::addColumn<QString>("nieuweNaam");
    QTest::addColumn<QString>("wanneer");
    QTest::addColumn<QStringList>("meldingen");
    QTest::addColumn<int>("aantal"); // rows of the cursor afterwards
    const QString verwijderd = QStringLiteral("Relatie 3 is intussen door een andere werkplek verwijderd");
    const QStringList gewijzigd{gewijzigdMelding(QStringLiteral("Relatie 3"))};
    for (const char *naam : {"C", "Vier"}) {
        const QString nieuw = QLatin1String(naam);
        const char *hoe = nieuw == u"C" ? "met dezelfde naam" : "met een andere naam";
        for (const auto &[h, soort] : {std::pair{Herkenning::Sleutel, "sleutel"}, {Herkenning::Volgorde, "volgorde"}}) {
            QTest::addRow("%s, %s, eerste toets", soort, hoe)
                << int(h) << nieuw << QStringLiteral("veld") << QStringList{verwijderd + u'.'} << 2;
            QTest::addRow("%s, %s, raster", soort, hoe)
                << int(h) << nieuw << QStringLiteral("raster") << QStringList{verwijderd + u'.'} << 2;
            QTest::addRow("%s, %s, opslaan", soort, hoe)
                << int(h) << nieuw << QStringLiteral("opslaan")
                << QStringList{verwijderd + QStringLiteral("; uw wijziging is niet opgeslagen.")} << 2;
            QTest::addRow("%s, %s, verwijderen", soort, hoe)
                << int(h) << nieuw << QStringLiteral("verwijderen") << QStringList{verwijderd + u'.'} << 2;
        }
        // Told apart by nothing but its values, the new row shows and is never written unseen.
        const int w = int(Herkenning::Waarden);
        QTest::addRow("waarden, %s, eerste toets", hoe) << w << nieuw << QStringLiteral("veld") << gewijzigd << 3;
        QTest::addRow("waarden, %s, raster", hoe) << w << nieuw << QStringLiteral("raster") << gewijzigd << 3;
        QTest::addRow("waarden, %s, verwijderen", hoe)
            << w << nieuw << QStringLiteral("verwijderen")
            << QStringList{QStringLiteral("Relatie 3 is intussen door een andere werkplek gewijzigd en is niet verwijderd. De "
                                          "gegevens worden getoond zoals ze nu zijn opgeslagen.")}
            << 3;
    }
    QTest::addRow("waarden, opslaan")
        << int(Herkenning::Waarden) << QStringLiteral("C") << QStringLiteral("opslaan")
        << QStringList{QStringLiteral("Relatie 3 is intussen door een andere werkplek gewijzigd; uw wijziging is niet opgeslagen. De "
                                      "andere velden worden getoond zoals ze nu zijn opgeslagen en uw invoer staat nog in het "
                                      "scherm: sla opnieuw op om die toch op te slaan.")}
        << 3;
}

// The cursor shows relation 3 "C", the last row; another workstation deletes it and
// adds relation 4, which takes its rowid. Whatever the user does to relation 3 (types
// into it, before or after the other's change, or deletes it) never reaches relation
// 4: by its key, or the number its rows are ordered by, the row is relation 3's no
// more, and the user is told it is gone; told apart by its values only, it shows as
// it now stands, not written unseen.
void TstTabel::aRecordIsKnownByItsKey()
{
    QFETCH(int, herkenning);
    QFETCH(QString, nieuweNaam);
    QFETCH(QString, wanneer);
    QFETCH(QStringList, meldingen);
    QFETCH(int, aantal);
    const TabelDef def = regelsDef(Herkenning(herkenning));
    if (def.naam != u"Relaties")
        m_db->voerUit(MaakTabelSql(def));
    for (const auto &[nummer, naam] : {std::pair{1, "A"}, {2, "B"}, {3, "C"}})
        m_db->voerUit(QStringLiteral("INSERT INTO %1 (Nummer, Naam, Saldo) VALUES (?, ?, 0)").arg(def.naam), {nummer, QLatin1String(naam)});
    Tabel t(def);
    t.setVerbinding(QStringLiteral("test"));
    t.autoEdit = true;
    t.recordNaam = RelatieNaam;
    t.open();
    t.last();
    QCOMPARE(t.tekst(QStringLiteral("Naam")), QStringLiteral("C"));
    const QString ander = VervangenDoorNieuw(def.naam, nieuweNaam);
    MeldingScript script;

    bool gelukt = false;
    if (wanneer == u"veld") {
        voerUitAlsAnder(m_db->bestand(), ander);
        if ((gelukt = t.beginWijziging(QStringLiteral("Naam"))))
            t.zetTekst(QStringLiteral("Naam"), QStringLiteral("Zuid"));
    } else if (wanneer == u"raster") {
        voerUitAlsAnder(m_db->bestand(), ander);
        gelukt = t.setData(t.index(2, t.veldIndex(QStringLiteral("Naam"))), QStringLiteral("Zuid"));
    } else if (wanneer == u"opslaan") {
        QVERIFY(t.beginWijziging(QStringLiteral("Naam")));
        t.zetTekst(QStringLiteral("Naam"), QStringLiteral("Zuid"));
        voerUitAlsAnder(m_db->bestand(), ander);
    } else {
        voerUitAlsAnder(m_db->bestand(), ander);
        t.verwijder(); // relation 4 stays, whatever the answer
    }
    QCOMPARE(m_db->waarde(QStringLiteral("SELECT rowid FROM %1 WHERE Nummer = 4").arg(def.naam)).toLongLong(), 3LL);
    QVERIFY(!gelukt);
    if (t.isBewerkend())
        QVERIFY(!t.post());
    QCOMPARE(script.meldingen(), meldingen);
    QCOMPARE(rijenVan(*m_db, def.naam), (QStringList{QStringLiteral("1:A:0"), QStringLiteral("2:B:0"), QStringLiteral("4:%1:50").arg(nieuweNaam)}));
    QCOMPARE(t.aantal(), aantal);
    if (aantal == 3 && wanneer != u"opslaan")
        QCOMPARE(t.tekst(QStringLiteral("Nummer")) + u':' + t.tekst(QStringLiteral("Naam")), QStringLiteral("4:") + nieuweNaam);
}

namespace {

// Lines A..E numbered 1..5 by the program, which renumbers them itself, with the log
// that follows them through the renumbering, and a cursor open on them.
std::unique_ptr<Tabel> genummerdeRegels(Verbinding &db)
{
    TabelDef def = regelsDef(Herkenning::Volgorde);
    def.hernummerd = QStringLiteral("Nummer");
    db.voerUit(MaakTabelSql(def));
    RijidentiteitInrichten(db.db(), {def});
    for (const auto &[nummer, naam] : {std::pair{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}, {5, "E"}})
        db.voerUit(QStringLiteral("INSERT INTO Regels (Nummer, Naam, Saldo) VALUES (?, ?, 0)"), {nummer, QLatin1String(naam)});
    auto t = std::make_unique<Tabel>(def);
    t->setVerbinding(db.naam());
    t->recordNaam = RelatieNaam;
    t->open();
    return t;
}

// The rows as a view shows them.
QStringList getoond(Tabel &t)
{
    QStringList rijen;
    for (int r = 0; r < t.rowCount(); ++r)
        rijen << t.index(r, t.veldIndex(QStringLiteral("Nummer"))).data().toString() + u':'
                + t.index(r, t.veldIndex(QStringLiteral("Naam"))).data().toString();
    return rijen;
}

} // namespace

void TstTabel::aRenumberedRecordIsStillTheRecord_data()
{
    QTest::addColumn<QString>("ander"); // what another workstation's program does to the lines (%1: the table)
    QTest::addColumn<int>("regel");     // the line the user works on, by the number shown
    QTest::addColumn<QString>("wat");   // what the user does to it
    QTest::addColumn<bool>("weg");      // the user is told the line is gone
    QTest::addColumn<QStringList>("daarna"); // the lines in the file afterwards, and as the cursor shows them
    const QString verwijderd = QStringLiteral("DELETE FROM %1 WHERE Nummer = 2; UPDATE %1 SET Nummer = Nummer - 1 WHERE Nummer > 2");
    const QString ingevoegd = QStringLiteral("UPDATE %1 SET Nummer = Nummer + 1 WHERE Nummer >= 2; "
                                             "INSERT INTO %1 (Nummer, Naam, Saldo) VALUES (2, 'Nieuw', 0)");
    const QString gesorteerd = QStringLiteral("UPDATE %1 SET Nummer = 6 - Nummer");
    for (const char *wat : {"veld", "raster", "opslaan"}) {
        const QString w = QLatin1String(wat);
        QTest::addRow("een regel ervoor verwijderd, %s", wat)
            << verwijderd << 4 << w << false << QStringList{"1:A", "2:C", "3:Zuid", "4:E"};
        QTest::addRow("een regel ervoor ingevoegd, %s", wat)
            << ingevoegd << 4 << w << false << QStringList{"1:A", "2:Nieuw", "3:B", "4:C", "5:Zuid", "6:E"};
        QTest::addRow("gesorteerd, %s", wat) << gesorteerd << 4 << w << false << QStringList{"1:E", "2:Zuid", "3:C", "4:B", "5:A"};
        // Renumbered or not, a line deleted is gone; so is the last line once its rowid
        // came free for the line added after it, under the same number.
        QTest::addRow("de regel zelf verwijderd, %s", wat)
            << QStringLiteral("DELETE FROM %1 WHERE Nummer = 4; UPDATE %1 SET Nummer = Nummer - 1 WHERE Nummer > 4") << 4 << w
            << true << QStringList{"1:A", "2:B", "3:C", "4:E"};
        QTest::addRow("de laatste verwijderd en een toegevoegd, %s", wat)
            << QStringLiteral("DELETE FROM %1 WHERE Nummer = 5; INSERT INTO %1 (Nummer, Naam, Saldo) VALUES (5, 'Nieuw', 0)") << 5
            << w << true << QStringList{"1:A", "2:B", "3:C", "4:D", "5:Nieuw"};
    }
    QTest::newRow("een regel ervoor verwijderd, verwijderen") << verwijderd << 4 << QStringLiteral("verwijderen") << false
                                                              << QStringList{"1:A", "2:C", "4:E"};
    QTest::newRow("een regel ervoor ingevoegd, verwijderen")
        << ingevoegd << 4 << QStringLiteral("verwijderen") << false << QStringList{"1:A", "2:Nieuw", "3:B", "4:C", "6:E"};
    QTest::newRow("de laatste verwijderd en een toegevoegd, verwijderen")
        << QStringLiteral("DELETE FROM %1 WHERE Nummer = 5; INSERT INTO %1 (Nummer, Naam, Saldo) VALUES (5, 'Nieuw', 0)") << 5
        << QStringLiteral("verwijderen") << true << QStringList{"1:A", "2:B", "3:C", "4:D", "5:Nieuw"};
}

// The cursor shows lines A..E as 1..5; another workstation's program renumbers them
// (a line before deleted or inserted, a sort) while the user works on line D. The
// change, the store and the delete reach line D under its new number, nobody is told
// anything, and once stored the cursor shows the lines as they now stand, still on D.
// A line really deleted is told gone, also when a new line took its rowid and number.
void TstTabel::aRenumberedRecordIsStillTheRecord()
{
    QFETCH(QString, ander);
    QFETCH(int, regel);
    QFETCH(QString, wat);
    QFETCH(bool, weg);
    QFETCH(QStringList, daarna);
    const std::unique_ptr<Tabel> regels = genummerdeRegels(*m_db);
    Tabel &t = *regels;
    t.autoEdit = true;
    QCOMPARE(getoond(t), (QStringList{"1:A", "2:B", "3:C", "4:D", "5:E"}));
    QVERIFY(t.locate(QStringLiteral("Nummer"), regel));
    MeldingScript script;
    if (wat == u"opslaan") {
        QVERIFY(t.beginWijziging(QStringLiteral("Naam")));
        t.zetTekst(QStringLiteral("Naam"), QStringLiteral("Zuid"));
    }
    voerUitAlsAnder(m_db->bestand(), ander.arg(t.definitie().naam));
    if (wat == u"veld") {
        if (t.beginWijziging(QStringLiteral("Naam")))
            t.zetTekst(QStringLiteral("Naam"), QStringLiteral("Zuid"));
    } else if (wat == u"raster") {
        t.setData(t.index(t.rij(), t.veldIndex(QStringLiteral("Naam"))), QStringLiteral("Zuid"));
    } else if (wat == u"verwijderen") {
        QVERIFY(t.verwijder()); // deleted here, or gone already
    }
    if (t.isBewerkend())
        QCOMPARE(t.post(), !weg);
    const QString melding = QStringLiteral("Relatie %1 is intussen door een andere werkplek verwijderd").arg(regel);
    if (!weg)
        QCOMPARE(script.meldingen(), QStringList());
    else
        QCOMPARE(script.meldingen(),
                 QStringList{melding + (wat == u"opslaan" ? QStringLiteral("; uw wijziging is niet opgeslagen.") : QStringLiteral("."))});
    QStringList opgeslagen;
    QSqlQuery q = m_db->voerUit(QStringLiteral("SELECT Nummer, Naam FROM Regels ORDER BY Nummer"));
    while (q.next())
        opgeslagen << q.value(0).toString() + u':' + q.value(1).toString();
    QCOMPARE(opgeslagen, daarna);
    if (!weg && wat != u"verwijderen") {
        // Once the store has ended, the rows show as they now stand, still on the line
        // stored.
        QTRY_COMPARE(getoond(t), daarna);
        QCOMPARE(t.tekst(QStringLiteral("Naam")), QStringLiteral("Zuid"));
    }
}

// The cursor shows lines A..E; another workstation deletes E and adds a line under its
// rowid and number, then adds and deletes lines for a long time, each delete freeing a
// rowid above the last. The log keeps at most 256 marks, yet what the first one said
// stays: E is told gone, never taken for the new line.
void TstTabel::theLogOfFreedRowsStaysSmall()
{
    const std::unique_ptr<Tabel> regels = genummerdeRegels(*m_db);
    Tabel &t = *regels;
    QCOMPARE(getoond(t), (QStringList{"1:A", "2:B", "3:C", "4:D", "5:E"}));
    t.last();
    {
        Verbinding ander(QStringLiteral("ander"));
        ander.open(m_db->bestand());
        Transactie tr(ander);
        ander.voerUit(QStringLiteral("DELETE FROM Regels WHERE Nummer = 5"));
        ander.voerUit(QStringLiteral("INSERT INTO Regels (Nummer, Naam, Saldo) VALUES (5, 'Nieuw', 0)"));
        for (int i = 0; i < 400; ++i) {
            ander.voerUit(QStringLiteral("INSERT INTO Regels (Nummer, Naam, Saldo) VALUES (6, 'X', 0), (7, 'Y', 0)"));
            ander.voerUit(QStringLiteral("DELETE FROM Regels WHERE Nummer = 7"));
        }
        tr.commit();
    }
    QCOMPARE(m_db->waarde(QStringLiteral("SELECT COUNT(*) FROM VrijgegevenRijen")).toInt(), 256);
    MeldingScript script;
    QVERIFY(!t.beginWijziging(QStringLiteral("Naam")));
    QCOMPARE(script.meldingen(), QStringList{QStringLiteral("Relatie 5 is intussen door een andere werkplek verwijderd.")});
    QCOMPARE(m_db->waarde(QStringLiteral("SELECT Naam FROM Regels WHERE rowid = 5")).toString(), QStringLiteral("Nieuw"));
}

void TstTabel::aRowIsKnownFromWhenItWasListed_data()
{
    QTest::addColumn<QString>("wat"); // what the user does to the last row
    QTest::newRow("veld") << QStringLiteral("veld");
    QTest::newRow("raster") << QStringLiteral("raster");
    QTest::newRow("verwijderen") << QStringLiteral("verwijderen");
}

// A batch of 300 lines (code 1) numbered by the program; the cursor listed them all and
// read the first page. Another workstation deletes the last line and adds a line to
// another batch (code 2), which takes the freed rowid. Scrolled to, the last row is the
// line listed, gone now: it never shows the other batch's line, and the user's change
// or delete is told gone and never reaches that line.
void TstTabel::aRowIsKnownFromWhenItWasListed()
{
    QFETCH(QString, wat);
    TabelDef def = regelsDef(Herkenning::Volgorde);
    def.hernummerd = QStringLiteral("Nummer");
    m_db->voerUit(MaakTabelSql(def));
    RijidentiteitInrichten(m_db->db(), {def});
    m_db->voerUit(QStringLiteral("INSERT INTO Regels (Nummer, Naam, Saldo, Code) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                 "SELECT i + 1 FROM n WHERE i < 300) SELECT i, 'R' || i, 0, 1 FROM n"));
    Tabel t(def);
    t.setVerbinding(QStringLiteral("test"));
    t.autoEdit = true;
    t.recordNaam = RelatieNaam;
    t.setFilter(QStringLiteral("Code = ?"), {1});
    t.open();
    const int naam = t.veldIndex(QStringLiteral("Naam"));
    QCOMPARE(t.data(t.index(0, naam)).toString(), QStringLiteral("R1"));
    QCOMPARE(t.rowCount(), 300);
    voerUitAlsAnder(m_db->bestand(), QStringLiteral("DELETE FROM Regels WHERE Nummer = 300; "
                                                    "INSERT INTO Regels (Nummer, Naam, Saldo, Code) VALUES (1, 'Ander', 0, 2)"));
    QCOMPARE(m_db->waarde(QStringLiteral("SELECT rowid FROM Regels WHERE Code = 2")).toLongLong(), 300LL);
    QVERIFY(t.gaNaar(299));
    QVERIFY(t.data(t.index(299, naam)).toString() != u"Ander");
    MeldingScript script;
    if (wat == u"veld") {
        if (t.beginWijziging(QStringLiteral("Naam")))
            t.zetTekst(QStringLiteral("Naam"), QStringLiteral("Zuid"));
    } else if (wat == u"raster") {
        t.setData(t.index(299, naam), QStringLiteral("Zuid"));
    } else {
        t.verwijder();
    }
    if (t.isBewerkend())
        t.post();
    QCOMPARE(script.meldingen(), QStringList{QStringLiteral("Dit record is intussen door een andere werkplek verwijderd.")});
    QCOMPARE(m_db->waarde(QStringLiteral("SELECT Nummer || ':' || Naam FROM Regels WHERE Code = 2")).toString(), QStringLiteral("1:Ander"));
    QCOMPARE(t.aantal(), 299);
}

void TstTabel::whatIsWrittenBesideTheRecordIsOneUnit_data()
{
    QTest::addColumn<QString>("wat");   // the store of a new record, of a change, or a delete
    QTest::addColumn<bool>("mislukt"); // the work beside it fails after it wrote
    for (const char *wat : {"toevoegen", "wijzigen", "verwijderen"}) {
        QTest::addRow("%s", wat) << QString::fromLatin1(wat) << false;
        QTest::addRow("%s, mislukt", wat) << QString::fromLatin1(wat) << true;
    }
}

// A store or delete and what its hook writes beside it (a count of the records here)
// are one transaction: the hook reads the file under the write lock and writes with
// the record; when it fails after writing, nothing of either stays.
void TstTabel::whatIsWrittenBesideTheRecordIsOneUnit()
{
    QFETCH(QString, wat);
    QFETCH(bool, mislukt);
    m_db->voerUit(QStringLiteral("CREATE TABLE Teller (Aantal INTEGER)"));
    m_db->voerUit(QStringLiteral("INSERT INTO Teller VALUES (2)"));
    vul({{1, QStringLiteral("A"), 0}, {2, QStringLiteral("B"), 0}});
    Tabel &t = *m_tabel;
    Verbinding &db = *m_db;
    // The hook counts the records as the file holds them: before a new one is written,
    // after one is deleted.
    const auto tellen = [&db, mislukt] {
        db.voerUit(QStringLiteral("UPDATE Teller SET Aantal = (SELECT COUNT(*) FROM Relaties) + 100"));
        if (mislukt)
            throw EDAOError(QStringLiteral("Schijf vol"));
    };
    t.binnenOpslaan = [&](Tabel &r) {
        tellen();
        r.zet(QStringLiteral("Code"), 7);
    };
    t.binnenVerwijderen = [&](const Tabel &) { tellen(); };
    t.open();
    if (wat == u"toevoegen") {
        t.append();
        t.zet(QStringLiteral("Nummer"), 3);
        t.zetTekst(QStringLiteral("Naam"), QStringLiteral("C"));
    } else {
        QVERIFY(t.locate(QStringLiteral("Nummer"), 2));
        if (wat == u"wijzigen") {
            QVERIFY(t.beginWijziging(QStringLiteral("Naam")));
            t.zetTekst(QStringLiteral("Naam"), QStringLiteral("Zuid"));
        }
    }
    bool gelukt = false;
    try {
        gelukt = wat == u"verwijderen" ? t.verwijder() : t.post();
    } catch (const EDAOError &) {
        QVERIFY(mislukt);
    }
    QCOMPARE(gelukt, !mislukt);
    const QString rijen = db.waarde(QStringLiteral("SELECT group_concat(Nummer || Naam || ':' || ifnull(Code, 0)) FROM "
                                                   "(SELECT * FROM Relaties ORDER BY Nummer)"))
                              .toString();
    const int teller = db.waarde(QStringLiteral("SELECT Aantal FROM Teller")).toInt();
    if (mislukt) {
        QCOMPARE(rijen, QStringLiteral("1A:0,2B:0"));
        QCOMPARE(teller, 2);
        // The record stays to be stored again, as after any refusal of the database.
        QCOMPARE(t.isBewerkend(), wat != u"verwijderen");
        return;
    }
    const QString verwacht = wat == u"toevoegen" ? QStringLiteral("1A:0,2B:0,3C:7")
        : wat == u"wijzigen"                     ? QStringLiteral("1A:0,2Zuid:7")
                                                 : QStringLiteral("1A:0");
    QCOMPARE(rijen, verwacht);
    QCOMPARE(teller, wat == u"verwijderen" ? 101 : 102);
    QCOMPARE(t.tekst(QStringLiteral("Code")), wat == u"verwijderen" ? QStringLiteral("0") : QStringLiteral("7"));
}

void TstTabel::aFilterDecidesOnlyWhatIsShown_data()
{
    QTest::addColumn<int>("herkenning");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("soort"); // the filter tells the cursor's kind of records apart
    QTest::addColumn<QString>("ander"); // what another workstation does to relation 3; empty: the user's change
    QTest::addColumn<QString>("wat");   // what the user then does to relation 3
    QTest::addColumn<QStringList>("meldingen");
    QTest::addColumn<QStringList>("opgeslagen");
    QTest::addColumn<int>("aantal"); // rows of the cursor afterwards
    const QString zonderSaldo = QStringLiteral("Saldo IS NULL OR Saldo = 0");
    const QStringList gewijzigd{"1:A:0", "2:B:0", "3:Zuid:50000"};
    const QString saldo = QStringLiteral("UPDATE %1 SET Saldo = 70000 WHERE Nummer = 3");
    for (const auto &[h, soort] : {std::pair{Herkenning::Sleutel, "sleutel"}, {Herkenning::Volgorde, "volgorde"}}) {
        for (const char *wat : {"veld", "wijzigen", "raster"})
            QTest::addRow("%s, eigen wijziging, %s", soort, wat)
                << int(h) << zonderSaldo << false << QString() << QString::fromLatin1(wat) << QStringList{} << gewijzigd << 3;
        QTest::addRow("%s, eigen wijziging, verwijderen", soort) << int(h) << zonderSaldo << false << QString()
                                                                  << QStringLiteral("verwijderen") << QStringList{}
                                                                  << QStringList{"1:A:0", "2:B:0"} << 2;
        QTest::addRow("%s, saldo van een andere werkplek, veld", soort)
            << int(h) << zonderSaldo << false << saldo << QStringLiteral("veld") << QStringList{}
            << QStringList{"1:A:0", "2:B:0", "3:Zuid:70000"} << 3;
    }
    // Without a key of its own, the filter told relation 3 from a row that took its place
    // under the same number: one of another code, or of another kind.
    const QString vervangen = QStringLiteral("DELETE FROM %1 WHERE Nummer = 3; INSERT INTO %1 (Nummer, Naam, Saldo, Code) "
                                             "VALUES (3, 'Kop', -70000, 2)");
    const QStringList weg{QStringLiteral("Relatie 3 is intussen door een andere werkplek verwijderd.")};
    const QStringList kop{"1:A:0", "2:B:0", "3:Kop:-70000"};
    const int v = int(Herkenning::Volgorde);
    for (const char *wat : {"veld", "verwijderen"}) {
        QTest::addRow("volgorde, vervangen door een andere code, %s", wat)
            << v << QStringLiteral("Code = ?") << false << vervangen << QString::fromLatin1(wat) << weg << kop << 2;
        QTest::addRow("volgorde, vervangen door een andere soort, %s", wat)
            << v << QStringLiteral("Saldo >= 0") << true << vervangen << QString::fromLatin1(wat) << weg << kop << 2;
    }
}

// A view of the relations without a balance shows relation 3: the user gives it a
// balance of 5, which takes it out of the view's filter, or another workstation gives it
// one; the user then changes its name or deletes it. The record is there to change and
// to delete, by its key (or the number its rows are ordered by), never told deleted,
// nor left undeleted in silence. What took its place under its number is not relation
// 3 where the filter told the records apart: by a code it holds to one value, or as
// the cursor's kind of records.
void TstTabel::aFilterDecidesOnlyWhatIsShown()
{
    QFETCH(int, herkenning);
    QFETCH(QString, filter);
    QFETCH(bool, soort);
    QFETCH(QString, ander);
    QFETCH(QString, wat);
    QFETCH(QStringList, meldingen);
    QFETCH(QStringList, opgeslagen);
    QFETCH(int, aantal);
    const TabelDef def = regelsDef(Herkenning(herkenning));
    if (def.naam != u"Relaties")
        m_db->voerUit(MaakTabelSql(def));
    for (const auto &[nummer, naam] : {std::pair{1, "A"}, {2, "B"}, {3, "C"}})
        m_db->voerUit(QStringLiteral("INSERT INTO %1 (Nummer, Naam, Saldo, Code) VALUES (?, ?, 0, 1)").arg(def.naam),
                      {nummer, QLatin1String(naam)});
    Tabel t(def);
    t.setVerbinding(QStringLiteral("test"));
    t.autoEdit = true;
    t.recordNaam = RelatieNaam;
    t.setFilter(filter, filter.contains(u'?') ? QVariantList{1} : QVariantList{},
                soort ? Tabel::Filterrol::Soort : Tabel::Filterrol::Weergave);
    t.open();
    t.last();
    QCOMPARE(t.tekst(QStringLiteral("Naam")), QStringLiteral("C"));
    if (ander.isEmpty()) {
        QVERIFY(t.beginWijziging(QStringLiteral("Saldo")));
        t.zetTekst(QStringLiteral("Saldo"), QStringLiteral("5"));
        QVERIFY(t.post());
    } else {
        voerUitAlsAnder(m_db->bestand(), ander.arg(t.definitie().naam));
    }
    MeldingScript script;
    if (wat == u"verwijderen") {
        t.verwijder();
    } else {
        bool genomen = false;
        if (wat == u"veld") {
            genomen = t.beginWijziging(QStringLiteral("Naam"));
        } else if (wat == u"wijzigen") {
            try {
                t.edit();
                genomen = true;
            } catch (const EAbort &) {
            }
        } else {
            genomen = t.setData(t.index(2, t.veldIndex(QStringLiteral("Naam"))), QStringLiteral("Zuid"));
        }
        QCOMPARE(genomen, meldingen.isEmpty());
        if (genomen && wat != u"raster")
            t.zetTekst(QStringLiteral("Naam"), QStringLiteral("Zuid"));
        if (t.isBewerkend())
            QVERIFY(t.post());
    }
    QCOMPARE(script.meldingen(), meldingen);
    QCOMPARE(rijenVan(*m_db, def.naam), opgeslagen);
    QCOMPARE(t.aantal(), aantal);
}

void TstTabel::theStateRulesJudgeTheRecordAsItStands_data()
{
    QTest::addColumn<QString>("wanneer");
    QTest::addColumn<bool>("wachten");
    QTest::addColumn<QStringList>("meldingen");
    const QStringList wijzigen{QStringLiteral("Een vervallen relatie kan niet gewijzigd worden")};
    const QString verwijderen = QStringLiteral("Een vervallen relatie mag niet verwijderd worden");
    QTest::newRow("eerste toets") << QStringLiteral("veld") << false << wijzigen;
    QTest::newRow("raster") << QStringLiteral("raster") << false << wijzigen;
    for (const bool wachten : {false, true}) {
        const char *w = wachten ? ", tijdens het wachten" : "";
        QTest::addRow("opslaan%s", w) << QStringLiteral("opslaan") << wachten << wijzigen;
        QTest::addRow("verwijderen%s", w) << QStringLiteral("verwijderen") << wachten << QStringList{verwijderen};
        // The same rule as voorVerwijderen, which may ask the user: a record changed since it
        // was shown, before the delete or by the time of the lock, is shown as it now stands
        // and told first; the rule judges it so when the user deletes it again.
        QTest::addRow("verwijderen door voorVerwijderen%s", w)
            << QStringLiteral("voorVerwijderen") << wachten
            << QStringList{QStringLiteral("Relatie 2 is intussen door een andere werkplek gewijzigd en is niet verwijderd. De "
                                          "gegevens worden getoond zoals ze nu zijn opgeslagen."),
                           verwijderen};
    }
}

// An obsolete relation may not be changed or deleted. The cursor shows relation 2 in
// use; another workstation makes it obsolete before the user types "Zuid" over its
// name, before the user's change is stored (at once, or while the store waits for the
// other's write lock), or before the user deletes it. The rule judges the relation as
// the file holds it: nothing is written or deleted, the user is told once, and the
// relation shows as it stands. A rule of voorVerwijderen judges what the view showed,
// so the change is told first and the rule judges the relation at the next delete.
void TstTabel::theStateRulesJudgeTheRecordAsItStands()
{
    QFETCH(QString, wanneer);
    QFETCH(bool, wachten);
    QFETCH(QStringList, meldingen);
    vul({{1, QStringLiteral("A"), 0}, {2, QStringLiteral("B"), 100}, {3, QStringLiteral("C"), 0}});
    m_db->setWachttijd(60000);
    Tabel &t = *m_tabel;
    t.wijzigenGeweigerd = [](const Tabel &r) {
        return r.jaNee(QStringLiteral("Vervallen")) ? QStringLiteral("Een vervallen relatie kan niet gewijzigd worden") : QString();
    };
    const auto magVerwijderd = [](const Tabel &r) {
        return r.jaNee(QStringLiteral("Vervallen")) ? QStringLiteral("Een vervallen relatie mag niet verwijderd worden") : QString();
    };
    if (wanneer == u"voorVerwijderen") {
        t.voorVerwijderen = [magVerwijderd](Tabel &r) {
            const QString weigering = magVerwijderd(r);
            if (!weigering.isEmpty())
                ToonMelding(weigering);
            return weigering.isEmpty();
        };
    } else {
        t.verwijderenGeweigerd = magVerwijderd;
    }
    QVERIFY(OpRelatie2(t));
    QVERIFY(!t.jaNee(QStringLiteral("Vervallen")));
    const QString vervallen = QStringLiteral("UPDATE Relaties SET Vervallen = 1 WHERE Nummer = 2");
    MeldingScript script;
    bool gelukt = false;
    if (wanneer == u"opslaan") {
        QVERIFY(t.beginWijziging(QStringLiteral("Naam")));
        t.zetTekst(QStringLiteral("Naam"), QStringLiteral("Zuid"));
        QCOMPARE(AlsAndereWerkplek(m_db->bestand(), vervallen, wachten, [&] { gelukt = t.post(); }, WerkplekProces::Slot::Schrijven),
                 wachten);
    } else if (wanneer.startsWith(u"verwijderen") || wanneer == u"voorVerwijderen") {
        QCOMPARE(AlsAndereWerkplek(m_db->bestand(), vervallen, wachten, [&] { gelukt = t.verwijder(); },
                                   WerkplekProces::Slot::Schrijven),
                 wachten);
    } else {
        voerUitAlsAnder(m_db->bestand(), vervallen);
        gelukt = wanneer == u"veld" ? t.beginWijziging(QStringLiteral("Naam"))
                                    : t.setData(t.index(1, t.veldIndex(QStringLiteral("Naam"))), QStringLiteral("Zuid"));
    }
    QVERIFY(!gelukt);
    if (wanneer == u"voorVerwijderen")
        QVERIFY(!t.verwijder());
    QCOMPARE(script.meldingen(), meldingen);
    QCOMPARE(t.staat(), Dataset::Staat::Bladeren);
    QCOMPARE(rijenVan(*m_db, QStringLiteral("Relaties")), (QStringList{"1:A:0", "2:B:100", "3:C:0"}));
    QCOMPARE(t.aantal(), 3);
    QCOMPARE(t.tekst(QStringLiteral("Nummer")) + u':' + t.tekst(QStringLiteral("Naam")), QStringLiteral("2:B"));
    QVERIFY(t.jaNee(QStringLiteral("Vervallen")));
}

void TstTabel::theStoreComparesEachChangedField_data()
{
    QTest::addColumn<QString>("wijziging");
    QTest::addColumn<bool>("wachten");
    QTest::addColumn<bool>("raster");
    QTest::addColumn<QStringList>("meldingen");
    QTest::addColumn<QString>("naEersteKeer"); // Nummer:Naam:Saldo stored after the first post
    QTest::addColumn<QString>("opgeslagen");   // ... and after a second one
    const QStringList botsing{QStringLiteral("Relatie 2 is intussen door een andere werkplek gewijzigd; uw wijziging is niet "
                                             "opgeslagen. Opgeslagen staat nu: Naam \"Anders\". Uw invoer staat nog in het "
                                             "scherm: sla opnieuw op om die toch op te slaan.")};
    for (const bool wachten : {false, true}) {
        for (const bool raster : {false, true}) {
            const char *w = wachten ? ", tijdens het wachten" : "";
            const char *r = raster ? "raster" : "veld";
            QTest::addRow("zelfde veld gewijzigd%s, %s", w, r)
                << ZelfdeVeld << wachten << raster << botsing << QStringLiteral("2:Anders:100") << QStringLiteral("2:Zuid:100");
            QTest::addRow("ander veld gewijzigd%s, %s", w, r)
                << AnderVeld << wachten << raster << QStringList{} << QStringLiteral("2:Zuid:999") << QStringLiteral("2:Zuid:999");
        }
    }
    QTest::addRow("zelfde waarde gegeven")
        << QStringLiteral("UPDATE Relaties SET Naam = 'Zuid' WHERE Nummer = 2") << false << false << QStringList{}
        << QStringLiteral("2:Zuid:100") << QStringLiteral("2:Zuid:100");
}

// The user's change of relation 2 was taken ("B" typed over with "Zuid"); before it
// is stored another workstation changes the record, at once or while the store waits
// for it. A field the user changed that the other changed too is not written over:
// the user is told what it holds, the record stays in edit with "Zuid", and a second
// store writes it. What the other changed elsewhere stays.
void TstTabel::theStoreComparesEachChangedField()
{
    QFETCH(QString, wijziging);
    QFETCH(bool, wachten);
    QFETCH(bool, raster);
    QFETCH(QStringList, meldingen);
    QFETCH(QString, naEersteKeer);
    QFETCH(QString, opgeslagen);
    vul({{1, QStringLiteral("A"), 0}, {2, QStringLiteral("B"), 100}, {3, QStringLiteral("C"), 0}});
    m_db->setWachttijd(60000);
    Tabel &t = *m_tabel;
    QVERIFY(OpRelatie2(t));
    if (raster) {
        QVERIFY(t.setData(t.index(1, t.veldIndex(QStringLiteral("Naam"))), QStringLiteral("Zuid")));
    } else {
        QVERIFY(t.beginWijziging(QStringLiteral("Naam")));
        t.zetTekst(QStringLiteral("Naam"), QStringLiteral("Zuid"));
    }
    MeldingScript script;
    bool eerste = false;
    // Under its write lock the other lets this cursor read the record as it was: the
    // store must not write on what it read before the other's change was committed.
    QCOMPARE(AlsAndereWerkplek(m_db->bestand(), wijziging, wachten, [&] { eerste = t.post(); }, WerkplekProces::Slot::Schrijven),
             wachten);
    const auto rij2 = [this] { return rijenVan(*m_db, QStringLiteral("Relaties")).value(1); };
    QCOMPARE(script.meldingen(), meldingen);
    QCOMPARE(rij2(), naEersteKeer);
    QCOMPARE(eerste, meldingen.isEmpty());
    if (!eerste) {
        QCOMPARE(t.staat(), Dataset::Staat::Wijzigen);
        QCOMPARE(t.tekst(QStringLiteral("Naam")), QStringLiteral("Zuid"));
        QVERIFY(t.post());
    }
    QCOMPARE(script.meldingen(), meldingen);
    QCOMPARE(rij2(), opgeslagen);
    QCOMPARE(t.tekst(QStringLiteral("Nummer")) + u':' + t.tekst(QStringLiteral("Naam")) + u':' + t.waarde(QStringLiteral("Saldo")).toString(),
             opgeslagen);
}

void TstTabel::theCheckDoesNotDependOnHowManyRowsAreHeld_data()
{
    QTest::addColumn<bool>("raster");
    QTest::newRow("veld") << false;
    QTest::newRow("raster") << true;
}

// A table of more rows than the cursor keeps read: the cursor shows relation 2 "B2";
// another workstation renames it "Anders", and a view then scrolls through every row.
// The user's "B2Z" is still checked against the "B2" shown: not taken, and told.
void TstTabel::theCheckDoesNotDependOnHowManyRowsAreHeld()
{
    QFETCH(bool, raster);
    constexpr int Rijen = 20500;
    m_db->voerUit(QStringLiteral("INSERT INTO Relaties (Nummer, Naam, Saldo) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                 "SELECT i + 1 FROM n WHERE i < %1) SELECT i, 'B' || i, 0 FROM n")
                      .arg(Rijen));
    Tabel &t = *m_tabel;
    QVERIFY(OpRelatie2(t));
    const int naam = t.veldIndex(QStringLiteral("Naam"));
    QCOMPARE(t.data(t.index(1, naam)).toString(), QStringLiteral("B2"));
    voerUitAlsAnder(m_db->bestand(), ZelfdeVeld);
    for (int r = 0; r < t.rowCount(); ++r)
        (void)t.data(t.index(r, naam));
    MeldingScript script;
    const bool genomen = raster ? t.setData(t.index(1, naam), QStringLiteral("B2Z")) : t.beginWijziging(QStringLiteral("Naam"));
    if (genomen && !raster)
        t.zetTekst(QStringLiteral("Naam"), QStringLiteral("B2Z"));
    if (t.isBewerkend())
        t.post();
    QVERIFY(!genomen);
    QCOMPARE(script.meldingen(), QStringList{gewijzigdMelding(QStringLiteral("Relatie 2"))});
    QCOMPARE(m_db->waarde(QStringLiteral("SELECT Naam FROM Relaties WHERE Nummer = 2")).toString(), QStringLiteral("Anders"));
    QCOMPARE(t.data(t.index(1, naam)).toString(), QStringLiteral("Anders"));
}

void TstTabel::modelShowsDutchAndWritesBack()
{
    vul({{1, QStringLiteral("A"), 12345600}});
    Tabel &t = *m_tabel;
    t.open();
    const int saldo = t.veldIndex(QStringLiteral("Saldo"));
    const QModelIndex i = t.index(0, saldo);
    QCOMPARE(t.data(i).toString(), QStringLiteral("1.234,56"));
    QCOMPARE(t.data(i, Qt::EditRole).toString(), QStringLiteral("1234,56"));
    QCOMPARE(t.data(i, ModelRol::Opslag).toLongLong(), 12345600LL);
    QCOMPARE(t.data(i, ModelRol::Kolomsoort).toInt(), int(Kolomsoort::Bedrag));
    QVERIFY(!t.setData(i, QStringLiteral("10,00"))); // no automatic edit
    t.autoEdit = true;
    QVERIFY(t.setData(i, QStringLiteral("10,00")));
    QCOMPARE(t.staat(), Dataset::Staat::Wijzigen);
    QVERIFY(t.post());
    QCOMPARE(m_db->waarde(QStringLiteral("SELECT Saldo FROM Relaties")).toLongLong(), 100000LL);
}

void TstTabel::writingBackWhatIsShownStartsNoEdit_data()
{
    QTest::addColumn<QString>("veld");
    QTest::addColumn<QVariant>("waarde");
    QTest::addColumn<int>("rol");
    QTest::addColumn<bool>("bewerkt");
    const int e = Qt::EditRole;
    QTest::newRow("bedrag zoals getoond") << QStringLiteral("Saldo") << QVariant(QStringLiteral("1234,56")) << e << false;
    QTest::newRow("bedrag anders") << QStringLiteral("Saldo") << QVariant(QStringLiteral("1234,57")) << e << true;
    QTest::newRow("tekst zoals getoond") << QStringLiteral("Naam") << QVariant(QStringLiteral("A")) << e << false;
    QTest::newRow("tekst anders") << QStringLiteral("Naam") << QVariant(QStringLiteral("B")) << e << true;
    QTest::newRow("lege datum") << QStringLiteral("Datum") << QVariant(QString()) << e << false;
    QTest::newRow("leeg getal blijft leeg") << QStringLiteral("Code") << QVariant(QString()) << e << false;
    QTest::newRow("leeg getal wordt 0") << QStringLiteral("Code") << QVariant::fromValue<qlonglong>(0) << e << true;
    QTest::newRow("percentage") << QStringLiteral("Percentage") << QVariant(QStringLiteral("8,33")) << e << false;
    QTest::newRow("vinkje uit") << QStringLiteral("Vervallen") << QVariant(false) << e << false;
    QTest::newRow("vinkje aan") << QStringLiteral("Vervallen") << QVariant(int(Qt::Checked)) << int(Qt::CheckStateRole) << true;
}

void TstTabel::writingBackWhatIsShownStartsNoEdit()
{
    // A bound edit left without a change hands back what it shows: no edit starts.
    QFETCH(QString, veld);
    QFETCH(QVariant, waarde);
    QFETCH(int, rol);
    QFETCH(bool, bewerkt);
    vul({{1, QStringLiteral("A"), 12345600}});
    m_db->voerUit(QStringLiteral("UPDATE Relaties SET Percentage = 8.33, Vervallen = 0, Code = NULL, Datum = NULL"));
    Tabel &t = *m_tabel;
    t.autoEdit = true;
    t.open();
    QVERIFY(t.setData(t.index(0, t.veldIndex(veld)), waarde, rol));
    QCOMPARE(t.isBewerkend(), bewerkt);
}

void TstTabel::calculatedField()
{
    vul({{1, QStringLiteral("A"), 0}, {2, QStringLiteral("B"), 0}});
    Tabel &t = *m_tabel;
    t.voegBerekendVeldToe(kol::tekst(QStringLiteral("calcNaam"), 50), [](const Dataset &d) {
        return QVariant(d.tekst(QStringLiteral("Naam")) + QStringLiteral("-") + d.tekst(QStringLiteral("Nummer")));
    });
    t.open();
    QCOMPARE(t.tekst(QStringLiteral("calcNaam")), QStringLiteral("A-1"));
    // Each row of a grid shows its own calculation, whatever the current row.
    QCOMPARE(t.data(t.index(1, t.veldIndex(QStringLiteral("calcNaam")))).toString(), QStringLiteral("B-2"));
    QVERIFY(t.locate(QStringLiteral("calcNaam"), QStringLiteral("B-2")));
    QCOMPARE(t.rij(), 1);
}

void TstTabel::queryTakesKindsFromSources()
{
    vul({{1, QStringLiteral("A"), 50000}, {2, QStringLiteral("B"), 12345600}});
    const TabelDef def = relatiesDef();
    Query q;
    q.setVerbinding(QStringLiteral("test"));
    q.setSql(QStringLiteral("SELECT Nummer, Naam, Saldo FROM Relaties WHERE Saldo > ? ORDER BY Nummer"));
    q.setParameters({QVariant::fromValue<qlonglong>(0)});
    q.setKolomBronnen({&def});
    q.open();
    QCOMPARE(q.aantal(), 2);
    q.last();
    QCOMPARE(q.bedrag(QStringLiteral("Saldo")).toDutch(), QStringLiteral("1.234,56"));
    QCOMPARE(q.data(q.index(0, 2)).toString(), QStringLiteral("5,00"));
    m_db->voerUit(QStringLiteral("DELETE FROM Relaties WHERE Nummer = 1"));
    q.ververs();
    QCOMPARE(q.aantal(), 1);
    Query fout;
    fout.setVerbinding(QStringLiteral("test"));
    fout.setSql(QStringLiteral("SELECT * FROM Bestaatniet"));
    QVERIFY_THROWS_EXCEPTION(EDAOError, fout.open());
}

void TstTabel::transactionGuardRollsBack()
{
    {
        Transactie t(*m_db);
        vul({{1, QStringLiteral("A"), 0}});
    }
    QCOMPARE(m_db->waarde(QStringLiteral("SELECT count(*) FROM Relaties")).toInt(), 0);
    {
        Transactie t(*m_db);
        vul({{1, QStringLiteral("A"), 0}});
        t.commit();
    }
    QCOMPARE(m_db->waarde(QStringLiteral("SELECT count(*) FROM Relaties")).toInt(), 1);

    // With the write lock taken at the start a second connection cannot write, even
    // before the first has written anything; commit and rollback end it.
    Verbinding ander(QStringLiteral("ander"));
    ander.setWachttijd(0);
    ander.open(m_db->bestand());
    {
        Transactie t(*m_db, Transactie::Slot::Schrijven);
        QVERIFY_THROWS_EXCEPTION(EDAOError, ander.voerUit(QStringLiteral("DELETE FROM Relaties")));
        vul({{2, QStringLiteral("B"), 0}});
    }
    QCOMPARE(m_db->waarde(QStringLiteral("SELECT count(*) FROM Relaties")).toInt(), 1);
    {
        Transactie t(*m_db, Transactie::Slot::Schrijven);
        vul({{2, QStringLiteral("B"), 0}});
        t.commit();
    }
    ander.voerUit(QStringLiteral("DELETE FROM Relaties WHERE Nummer = 2"));
    QCOMPARE(m_db->waarde(QStringLiteral("SELECT count(*) FROM Relaties")).toInt(), 1);
    ander.close();
    // A file that is not a database is refused on opening.
    const QString onzin = m_dir->filePath(QStringLiteral("onzin.mdb"));
    QFile f(onzin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    Verbinding v(QStringLiteral("onzin"));
    QVERIFY_THROWS_EXCEPTION(EDAOError, v.open(onzin));
    QVERIFY(!v.isOpen());
    QVERIFY_THROWS_EXCEPTION(EDAOError, v.open(m_dir->filePath(QStringLiteral("ontbreekt.mdb"))));
}

void TstTabel::quotedNamesAndOwnConnections()
{
    QCOMPARE(SqlNaam(QStringLiteral("Naam")), QStringLiteral("\"Naam\""));
    QCOMPARE(SqlNaam(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
    // A name with a quote in it is one name, not the end of one.
    const QString vreemd = QStringLiteral("x\" INTEGER, \"y");
    m_db->voerUit(QStringLiteral("CREATE TABLE %1 (%2 INTEGER)").arg(SqlNaam(vreemd), SqlNaam(vreemd)));
    QCOMPARE(m_db->kolommen(vreemd), QStringList{vreemd});

    const QString een = UniekeVerbindingsnaam(QStringLiteral("kopie"));
    QVERIFY(een.startsWith(QStringLiteral("kopie-")));
    QVERIFY(een != UniekeVerbindingsnaam(QStringLiteral("kopie")));
}

void TstTabel::filesReplacedOrPlacedWhole()
{
    const auto schrijf = [](const QString &pad, const QByteArray &inhoud) {
        QFile f(pad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
    };
    const auto lees = [](const QString &pad) {
        QFile f(pad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QString bron = m_dir->filePath(QStringLiteral("bron.txt"));
    const QString doel = m_dir->filePath(QStringLiteral("doel.txt"));
    schrijf(bron, "nieuw");
    QFile::setPermissions(bron, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QStringList voor = QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden);

    {
        // A temporary lies beside its target and goes when it is dropped unplaced.
        TijdelijkBestand t(doel);
        QVERIFY(t.isGemaakt());
        QCOMPARE(QFileInfo(t.naam()).absolutePath(), QFileInfo(doel).absolutePath());
        QVERIFY(ZonderTijdelijkeNaam(t.naam()) == doel && QFileInfo::exists(t.naam()));
    }
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), voor);
    const QString tijdelijk = doel + QStringLiteral(".nieuw");

    // A new file: placed whole, with the source's permissions.
    QString fout;
    QVERIFY(KopieerBestandNieuw(bron, doel, &fout));
    QCOMPARE(lees(doel), QByteArray("nieuw"));
    QCOMPARE(QFile::permissions(doel), QFile::permissions(bron));
    // Never over an existing one.
    schrijf(doel, "oud");
    QVERIFY(!KopieerBestandNieuw(bron, doel, &fout));
    QVERIFY(!fout.isEmpty());
    QCOMPARE(lees(doel), QByteArray("oud"));
    // Over it on purpose; a source that cannot be read leaves the target as it was.
    QVERIFY(KopieerBestandOver(bron, doel));
    QCOMPARE(lees(doel), QByteArray("nieuw"));
    QVERIFY(!KopieerBestandOver(m_dir->filePath(QStringLiteral("ontbreekt.txt")), doel, &fout));
    QCOMPARE(lees(doel), QByteArray("nieuw"));
    // Renaming over: the new file takes the name, the old one is gone.
    schrijf(tijdelijk, "vervangen");
    QVERIFY(VervangBestand(tijdelijk, doel));
    QCOMPARE(lees(doel), QByteArray("vervangen"));
    QVERIFY(!QFileInfo::exists(tijdelijk));
    // No temporary file stays behind.
    QStringList verwacht = voor;
    verwacht << QStringLiteral("doel.txt");
    verwacht.sort();
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), verwacht);
}

QTEST_GUILESS_MAIN(TstTabel)
#include "tst_tabel.moc"
