// The direct statement reads a value as the rest of the program reads what Qt's
// driver gives: an amount as Currency::fromVariant, a date as DatumUitOpslag. The
// long runs read on the direct statement and the screens through Qt, so both must
// agree on every stored form, also the ones the program never writes itself.

#include "platform/db/Currency.h"
#include "platform/db/DirecteOpdracht.h"
#include "platform/db/Fouten.h"
#include "platform/db/Schema.h"
#include "platform/db/Verbinding.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "support/WerkplekProces.h"

#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <optional>

class TstDirecteOpdracht : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void waardeZoalsQt_data();
    void waardeZoalsQt();
    void tekstdatum_data();
    void tekstdatum();
    void gewijzigdEnRowid();
    void naastDeLus_data();
    void naastDeLus();

private:
    QTemporaryDir m_map;
    std::unique_ptr<Verbinding> m_db;
};

void TstDirecteOpdracht::initTestCase()
{
    m_db = std::make_unique<Verbinding>(QStringLiteral("direct"));
    m_db->open(m_map.filePath(QStringLiteral("direct.db")), true);
    // No declared types: every value keeps the storage class it was written with.
    m_db->voerUit(QStringLiteral("CREATE TABLE Waarden (Waarde)"));
}

void TstDirecteOpdracht::waardeZoalsQt_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("ten-thousandths") << QStringLiteral("12345678");
    QTest::newRow("negative") << QStringLiteral("-50");
    QTest::newRow("null") << QStringLiteral("NULL");
    QTest::newRow("real") << QStringLiteral("12.345");
    QTest::newRow("text number") << QStringLiteral("'1234,56'");
    QTest::newRow("date") << QStringLiteral("'2024-03-31'");
    QTest::newRow("date and time") << QStringLiteral("'2024-03-31 23:59:59'");
    QTest::newRow("leap day") << QStringLiteral("'2024-02-29'");
    QTest::newRow("no leap day") << QStringLiteral("'2023-02-29'");
    QTest::newRow("month 13") << QStringLiteral("'2024-13-01'");
    QTest::newRow("year 0") << QStringLiteral("'0000-01-01'");
    QTest::newRow("short parts") << QStringLiteral("'2024-3-1'");
    QTest::newRow("blank inside") << QStringLiteral("'2024-03- 1'");
    QTest::newRow("cut short") << QStringLiteral("'2024-03'");
    QTest::newRow("words") << QStringLiteral("'morgen'");
    QTest::newRow("empty") << QStringLiteral("''");
}

void TstDirecteOpdracht::waardeZoalsQt()
{
    QFETCH(QString, sql);
    m_db->voerUit(QStringLiteral("DELETE FROM Waarden"));
    m_db->voerUit(QStringLiteral("INSERT INTO Waarden VALUES (%1)").arg(sql));

    QSqlQuery qt = m_db->voerUit(QStringLiteral("SELECT Waarde FROM Waarden"));
    QVERIFY(qt.next());
    const QVariant viaQt = qt.value(0);
    DirecteOpdracht direct(m_db->db(), QStringLiteral("SELECT Waarde FROM Waarden"));
    QVERIFY(direct.volgende());
    QCOMPARE(direct.bedrag(0), Currency::fromVariant(viaQt));
    QCOMPARE(direct.datum(0), DatumUitOpslag(viaQt));
    QCOMPARE(direct.datum(0).isValid(), DatumUitOpslag(viaQt).isValid());
}

void TstDirecteOpdracht::tekstdatum_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QDate>("datum");
    QTest::newRow("date") << QStringLiteral("2024-03-31") << QDate(2024, 3, 31);
    QTest::newRow("with time") << QStringLiteral("2024-01-05 08:00:00") << QDate(2024, 1, 5);
    QTest::newRow("first day") << QStringLiteral("0001-01-01") << QDate(1, 1, 1);
    QTest::newRow("impossible day") << QStringLiteral("2024-04-31") << QDate();
    QTest::newRow("no date") << QStringLiteral("31-03-2024") << QDate();
}

// The stored text read without Qt's parser gives what the parser gives.
void TstDirecteOpdracht::tekstdatum()
{
    QFETCH(QString, tekst);
    QFETCH(QDate, datum);
    QCOMPARE(DatumUitOpslagTekst(tekst.toUtf8()), datum);
    QCOMPARE(DatumUitOpslag(QVariant(tekst)), datum);
    QCOMPARE(QDate::fromString(tekst.left(10), QStringLiteral("yyyy-MM-dd")), datum);
}

void TstDirecteOpdracht::gewijzigdEnRowid()
{
    m_db->voerUit(QStringLiteral("DELETE FROM Waarden"));
    DirecteOpdracht invoegen(m_db->db(), QStringLiteral("INSERT INTO Waarden VALUES (?)"));
    for (qint64 i = 1; i <= 3; ++i) {
        invoegen.bind(0, i);
        invoegen.uitvoeren();
    }
    QCOMPARE(invoegen.laatsteRowid(), m_db->waarde(QStringLiteral("SELECT max(rowid) FROM Waarden")).toLongLong());
    DirecteOpdracht wijzig(m_db->db(), QStringLiteral("UPDATE Waarden SET Waarde = Waarde + 10 WHERE Waarde >= ?"));
    wijzig.bind(0, 2);
    wijzig.uitvoeren();
    QCOMPARE(wijzig.aantalGewijzigd(), 2);
    wijzig.bind(0, 99);
    wijzig.uitvoeren();
    QCOMPARE(wijzig.aantalGewijzigd(), 0);
}

void TstDirecteOpdracht::naastDeLus_data()
{
    QTest::addColumn<QString>("geval");
    QTest::newRow("een fout noemt de boekhouding") << QStringLiteral("fout");
    QTest::newRow("het venster gebruikt de verbinding intussen") << QStringLiteral("venster");
}

// A commit run beside the window's thread (NaastDeLus): a failure names the
// bookkeeping as any other does, without Qt looking its connection up from that
// thread; and while it waits for another workstation the window says so, and its
// thread, which passes the loop meanwhile, may not use the same connection: that
// fails loudly instead of racing, another connection works.
void TstDirecteOpdracht::naastDeLus()
{
    QFETCH(QString, geval);
    const QString bestand = m_map.filePath(QStringLiteral("boek.mdb"));
    QFile::remove(bestand);
    Verbinding boek(QStringLiteral("naast"), Verbinding::Inhoud::Boekhouding);
    boek.open(bestand, true);
    boek.voerUit(QStringLiteral("PRAGMA foreign_keys = ON"));
    boek.voerUit(QStringLiteral("CREATE TABLE Dagboeken (Nummer INTEGER PRIMARY KEY)"));
    boek.voerUit(QStringLiteral("CREATE TABLE Regels (Dagboek INTEGER REFERENCES Dagboeken (Nummer) DEFERRABLE INITIALLY DEFERRED)"));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("does not belong to the calling thread")));

    Transactie t(boek);
    DirecteOpdracht regel(boek.db(), QStringLiteral("INSERT INTO Regels VALUES (?)"));
    if (geval == u"fout") {
        // A line of a day book that does not exist: refused only by the commit.
        regel.bind(0, 7);
        regel.uitvoeren();
        try {
            t.commit(NaastDeLus);
            QFAIL("the commit was not refused");
        } catch (const EDAOError &e) {
            QVERIFY2(e.melding().startsWith(QStringLiteral("De boekhouding %1 ").arg(QDir::toNativeSeparators(bestand))),
                     qPrintable(e.melding()));
        }
        return;
    }
    boek.voerUit(QStringLiteral("INSERT INTO Dagboeken VALUES (1)"));
    regel.bind(0, 1);
    regel.uitvoeren();
    // Another workstation reads: the commit waits beside the loop until it lets go.
    WerkplekProces ander(bestand, WerkplekProces::Slot::Lezen);
    QVERIFY(ander.bezet());
    Verbinding anderBoek(QStringLiteral("ander"));
    anderBoek.open(m_map.filePath(QStringLiteral("direct.db")));
    QStringList getoond;
    InstalleerWerkweergave([&getoond](const QString &tekst, qint64, qint64) { getoond << tekst; });
    const auto terug = qScopeGuard([] { InstalleerWerkweergave({}); });
    QStringList geweigerd;
    bool anderGelezen = false;
    QTimer klok;
    int tikken = 0;
    connect(&klok, &QTimer::timeout, this, [&] {
        if (++tikken != 3)
            return;
        const auto poging = [&](const QString &wat, const std::function<void()> &gebruik) {
            try {
                gebruik();
            } catch (const EInvalidOperation &) {
                geweigerd << wat;
            }
        };
        poging(QStringLiteral("Qt"), [&] { boek.waarde(QStringLiteral("SELECT count(*) FROM Regels")); });
        poging(QStringLiteral("direct"), [&] { DirecteOpdracht(boek.db(), QStringLiteral("SELECT 1")).volgende(); });
        poging(QStringLiteral("transactie"), [&] { Transactie(boek.db()).rollback(); });
        anderGelezen = anderBoek.waarde(QStringLiteral("SELECT count(*) FROM Waarden")).isValid();
        ander.loslaten();
    });
    klok.start(10);
    t.commit(NaastDeLus);
    // The window said meanwhile that it waits.
    QVERIFY2(getoond.contains(WachtTekst()), qPrintable(getoond.join(u'|')));
    QCOMPARE(geweigerd, QStringList({QStringLiteral("Qt"), QStringLiteral("direct"), QStringLiteral("transactie")}));
    QVERIFY(anderGelezen);
    QCOMPARE(boek.waarde(QStringLiteral("SELECT count(*) FROM Regels")).toInt(), 1);
}

QTEST_GUILESS_MAIN(TstDirecteOpdracht)
#include "tst_directeopdracht.moc"
