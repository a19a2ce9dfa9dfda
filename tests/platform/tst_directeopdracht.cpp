// The direct statement reads a value as the rest of the program reads what Qt's
// driver gives: an amount as Currency::fromVariant, a date as DatumUitOpslag. The
// long runs read on the direct statement and the screens through Qt, so both must
// agree on every stored form, also the ones the program never writes itself.

#include "platform/db/Currency.h"
#include "platform/db/DirecteOpdracht.h"
#include "platform/db/Schema.h"
#include "platform/db/Verbinding.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

class TstDirecteOpdracht : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void waardeZoalsQt_data();
    void waardeZoalsQt();
    void tekstdatum_data();
    void tekstdatum();
    void gewijzigdEnRowid();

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

QTEST_GUILESS_MAIN(TstDirecteOpdracht)
#include "tst_directeopdracht.moc"
