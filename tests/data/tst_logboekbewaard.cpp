// Log rows another workstation held back survive the program: a second process keeps
// them while a third holds the bookkeeping, and is killed (SIGKILL); the next opening
// of the bookkeeping writes them, once, before its own "Bestanden geopend".

#include "support/Foutsituaties.h"
#include "support/Kindproces.h"
#include "support/TestBoekhouding.h"
#include "support/WerkplekProces.h"

#include "common/HoofdSchermStatus.h"
#include "common/StandFnk.h"
#include "data/BoekhoudingOpenen.h"
#include "data/DataModules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

QStringList logVan(const QString &bestand)
{
    Verbinding v(UniekeVerbindingsnaam(u"test-log"_s));
    v.setSlot(Verbinding::Slot::Geen);
    v.open(bestand);
    QStringList teksten;
    QSqlQuery q = v.voerUit(u"SELECT Tekst FROM Logboek ORDER BY rowid"_s);
    while (q.next())
        teksten << q.value(0).toString();
    return teksten;
}

QStringList bewaardeBestanden(const QString &data)
{
    return QDir(data + u"Logboek"_s).entryList({u"*.regels"_s}, QDir::Files);
}

// The rows the child logs: a short text and one of several rows.
QStringList kindRegels(const QString &staart)
{
    QStringList regels{u"eerste"_s};
    for (qsizetype pos = 0; pos < staart.size(); pos += 80)
        regels << staart.mid(pos, 80);
    return regels;
}

} // namespace

class TstLogboekBewaard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void naStopEenmaal_data();
    void naStopEenmaal();
};

void TstLogboekBewaard::cleanup()
{
    if (DataModulesBestaan() && Hoofdscherm().BoekhoudingOpen)
        BoekhoudingSluiten();
    LogboekAfronden();
    DataModulesOpruimen();
    Hoofdscherm() = HoofdSchermStatus();
}

void TstLogboekBewaard::naStopEenmaal_data()
{
    QTest::addColumn<bool>("geschreven");
    // Killed while its rows wait for the other workstation.
    QTest::newRow("gestopt terwijl bewaard") << false;
    // Killed after its rows reached the bookkeeping, before its file could note that
    // (the disk of the data folder is full then).
    QTest::newRow("gestopt na het schrijven") << true;
}

void TstLogboekBewaard::naStopEenmaal()
{
    QFETCH(bool, geschreven);
    QTemporaryDir tijdelijk;
    QVERIFY(tijdelijk.isValid());
    const QString bestand = tijdelijk.filePath(u"Boek.mdb"_s);
    QVERIFY(QFile::copy(TestBoekhouding::sjabloon(), bestand));
    QVERIFY(QFile::setPermissions(bestand, QFile::ReadOwner | QFile::WriteOwner));
    QString data = tijdelijk.filePath(u"data/"_s);
    std::unique_ptr<KleineSchijf> klein;
    if (geschreven) {
        data = tijdelijk.filePath(u"klein/"_s);
        klein = std::make_unique<KleineSchijf>(data, 64 * 1024);
        if (!klein->gelukt())
            QSKIP("this test may not mount a small disk here");
    }
    QVERIFY(QDir().mkpath(data));

    auto ander = std::make_unique<WerkplekProces>(bestand, WerkplekProces::Slot::Lezen);
    QVERIFY(ander->bezet());
    const std::unique_ptr<QProcess> kind(KindStarten(u"logboek"_s, {bestand, data}));
    const QString bewaard = WachtOpRegel(*kind, u"BEWAARD"_s);
    QVERIFY2(bewaard.startsWith(u"BEWAARD "_s), qPrintable(kind->readAll()));
    const QString staart(bewaard.mid(8).toInt(), u'z');
    const QStringList regels = kindRegels(staart);
    QCOMPARE(bewaardeBestanden(data).size(), 1);
    QString vulling;
    if (geschreven) {
        // Its file fills its last page: noting an arrival needs room the disk no longer has.
        QCOMPARE(QFileInfo(data + u"Logboek/"_s + bewaardeBestanden(data).first()).size(), qint64(4096));
        vulling = SchijfVullen(data, 0);
        QVERIFY(ander->wachtTotLos());
        ander.reset();
        QTRY_COMPARE_WITH_TIMEOUT(logVan(bestand), regels, 30000);
    }
    kind->kill();
    QVERIFY(kind->waitForFinished(30000));
    ander.reset();
    if (!vulling.isEmpty())
        QVERIFY(QFile::remove(vulling));
    QCOMPARE(logVan(bestand), geschreven ? regels : QStringList());

    DataModulesAanmaken();
    Hoofdscherm().HuidigeGebruiker = u"Tester"_s;
    Hoofdscherm().DataDirectory = data;
    BoekhoudingOpenen(bestand);
    QVERIFY(Hoofdscherm().BoekhoudingOpen);
    QCOMPARE(logVan(bestand).mid(0, regels.size() + 1), regels + QStringList{u"Bestanden geopend"_s});
    BoekhoudingSluiten();
    BoekhoudingOpenen(bestand);
    QCOMPARE(logVan(bestand).count(u"eerste"_s), 1);
    QTRY_COMPARE_WITH_TIMEOUT(BewaardeLogboekregels(), 0, 30000);
    BoekhoudingSluiten();
    LogboekAfronden();
    QCOMPARE(bewaardeBestanden(data), QStringList());
}

// The child: the bookkeeping open, the data folder given, another workstation reading.
// It logs two texts, which are kept; the second fills its file to one page. It says
// how long that text is and goes on trying until it is killed.
int kindDraaien(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList argumenten = app.arguments();
    KindBoekhouding boek(argumenten.value(1), 500);
    Hoofdscherm().DataDirectory = argumenten.value(2);
    SchrijfLogboek(u"eerste"_s);
    const QString map = argumenten.value(2) + u"Logboek/"_s;
    const QString eigen = map + QDir(map).entryList({u"*.regels"_s}, QDir::Files).value(0);
    // Each kept text is a line of the same length but for the text.
    const qint64 eerste = QFileInfo(eigen).size();
    const qint64 lengte = 4096 - eerste - (eerste - 6);
    SchrijfLogboek(QString(lengte, u'z'));
    KindMeldt(u"BEWAARD %1"_s.arg(lengte));
    return app.exec();
}

NORVEK_TEST_MET_KIND_MAIN(TstLogboekBewaard, kindDraaien)
#include "tst_logboekbewaard.moc"
