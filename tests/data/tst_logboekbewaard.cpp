// Log rows another workstation held back survive the program and belong to their
// bookkeeping: a second process keeps them while a third holds the bookkeeping, and
// is killed (SIGKILL); the next opening of that bookkeeping - wherever it lies by
// then - writes them, once, before its own "Bestanden geopend", and no other file
// that took its name or copied it ever gets them.

#include "support/Bestanden.h"
#include "support/Foutsituaties.h"
#include "support/Kindproces.h"
#include "support/TestBoekhouding.h"
#include "support/WerkplekProces.h"

#include "common/BoekhoudingIdentiteit.h"
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "common/StandFnk.h"
#include "data/BoekhoudingOpenen.h"
#include "data/DataModules.h"
#include "exchange/ArchiefBoekhouding.h"
#include "exchange/BoekhoudingenVerplaatsen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlQuery>
#include <QTest>
#include <memory>
#include <optional>
#include <sys/mount.h>
#include <unistd.h>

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

QString identiteitVan(const QString &bestand)
{
    Verbinding v(UniekeVerbindingsnaam(u"test-identiteit"_s));
    v.setSlot(Verbinding::Slot::Geen);
    v.open(bestand);
    return IdentiteitLezen(v.db());
}

QStringList bewaardeBestanden(const QString &data)
{
    return QDir(data + u"Logboek"_s).entryList({u"*.regels"_s}, QDir::Files);
}

// What the data folder holds of kept rows, in bytes.
qint64 bewaardeGrootte(const QString &data)
{
    qint64 n = 0;
    for (const QFileInfo &f : QDir(data + u"Logboek"_s).entryInfoList(QDir::Files | QDir::Hidden))
        n += f.size();
    return n;
}

// A bookkeeping as the program leaves it after its first opening: with its identity.
QString maakBoekhouding(const QString &pad)
{
    QDir().mkpath(QFileInfo(pad).absolutePath());
    if (!QFile::copy(TestBoekhouding::sjabloon(), pad))
        return QString();
    QFile::setPermissions(pad, QFile::ReadOwner | QFile::WriteOwner);
    Verbinding v(UniekeVerbindingsnaam(u"test-identiteit"_s));
    v.open(pad);
    return IdentiteitVastleggen(v.db());
}

// The rows the child logs: a short text and one of several rows.
QStringList kindRegels(const QString &staart)
{
    QStringList regels{u"eerste"_s};
    for (qsizetype pos = 0; pos < staart.size(); pos += 80)
        regels << staart.mid(pos, 80);
    return regels;
}

QString regel(int i)
{
    return u"regel %1"_s.arg(i, 4, 10, QChar(u'0'));
}

QStringList regels(int aantal)
{
    QStringList uit;
    for (int i = 1; i <= aantal; ++i)
        uit << regel(i);
    return uit;
}

// The program as a user starts it, on the data folder `data`.
void programma(const QString &data)
{
    if (!DataModulesBestaan())
        DataModulesAanmaken();
    Hoofdscherm().HuidigeGebruiker = u"Tester"_s;
    Hoofdscherm().DataDirectory = data;
}

void kopieerMap(const QString &van, const QString &naar)
{
    QDir().mkpath(naar);
    for (const QString &naam : QDir(van).entryList(QDir::Files | QDir::Hidden))
        QFile::copy(van + u'/' + naam, naar + u'/' + naam);
}

} // namespace

class TstLogboekBewaard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void naStopEenmaal_data();
    void naStopEenmaal();
    void naarDeEigenBoekhouding_data();
    void naarDeEigenBoekhouding();
    void kopieVanDeDatamap_data();
    void kopieVanDeDatamap();
    void nergensTeLanden();
    void datamapNeemtNiets_data();
    void datamapNeemtNiets();

private:
    // Rows kept for `bestand` by a second program while a third holds the
    // bookkeeping; the second is killed before they could land.
    bool bewaardDoorGestopt(const QString &bestand, const QString &data, int aantal);

    std::optional<QTemporaryDir> m_map;
};

void TstLogboekBewaard::init()
{
    m_map.emplace();
    QVERIFY(m_map->isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_map->filePath(u"config"_s));
}

void TstLogboekBewaard::cleanup()
{
    if (DataModulesBestaan() && Hoofdscherm().BoekhoudingOpen)
        BoekhoudingSluiten();
    LogboekAfronden();
    DataModulesOpruimen();
    Hoofdscherm() = HoofdSchermStatus();
    m_map.reset();
}

bool TstLogboekBewaard::bewaardDoorGestopt(const QString &bestand, const QString &data, int aantal)
{
    WerkplekProces ander(bestand, WerkplekProces::Slot::Lezen);
    if (!ander.bezet())
        return false;
    const std::unique_ptr<QProcess> kind(KindStarten(u"regels"_s, {bestand, data, QString::number(aantal)}));
    const QString bewaard = WachtOpRegel(*kind, u"BEWAARD"_s);
    kind->kill();
    kind->waitForFinished(30000);
    return bewaard == u"BEWAARD"_s && ander.wachtTotLos() && logVan(bestand).isEmpty();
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
    const QString bestand = m_map->filePath(u"Boek.mdb"_s);
    QVERIFY(!maakBoekhouding(bestand).isEmpty());
    QString data = m_map->filePath(u"data/"_s);
    std::unique_ptr<KleineSchijf> klein;
    if (geschreven) {
        data = m_map->filePath(u"klein/"_s);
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

    programma(data);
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

void TstLogboekBewaard::naarDeEigenBoekhouding_data()
{
    QTest::addColumn<QString>("wat");
    QTest::addColumn<bool>("gestopt"); // kept by a program that was killed, else by this one, still running
    for (const bool gestopt : {true, false}) {
        const char *door = gestopt ? ", na een stop" : ", terwijl het programma draait";
        // A year end: the file renamed, a new bookkeeping under the old name.
        QTest::addRow("hernoemd, een nieuwe onder de oude naam%s", door) << u"jaareinde"_s << gestopt;
        QTest::addRow("hernoemd, een kopie ervan onder de oude naam%s", door) << u"kopie"_s << gestopt;
        QTest::addRow("hernoemd%s", door) << u"hernoemd"_s << gestopt;
        QTest::addRow("Boekhoudingen verplaatsen%s", door) << u"verplaatst"_s << gestopt;
        QTest::addRow("uit een archief teruggeplaatst%s", door) << u"archief"_s << gestopt;
        // A copy in the file manager while the bookkeeping still stands where it was.
        QTest::addRow("met de bestandsbeheerder gekopieerd, de kopie eerst geopend%s", door) << u"bestandskopie"_s << gestopt;
        // The same file by another path is no copy.
        QTest::addRow("via een symbolische koppeling%s", door) << u"koppeling"_s << gestopt;
        QTest::addRow("via een harde koppeling%s", door) << u"hardekoppeling"_s << gestopt;
        QTest::addRow("via een tweede koppeling van de map%s", door) << u"tweedemount"_s << gestopt;
    }
}

// Rows kept for Bakkerij.mdb reach that bookkeeping wherever it went, or by whatever
// path it is reached, and no other file: neither the new bookkeeping under its old
// name, nor a copy of it (made by the program or in the file manager), nor what an
// archive of it brings back.
void TstLogboekBewaard::naarDeEigenBoekhouding()
{
    QFETCH(QString, wat);
    QFETCH(bool, gestopt);
    const QString data = m_map->filePath(u"data/"_s);
    const QString boeken = m_map->filePath(u"boeken/"_s);
    const QString bakkerij = boeken + u"Bakkerij.mdb"_s;
    QVERIFY(!maakBoekhouding(bakkerij).isEmpty());
    QStringList bewaard = regels(29);
    // This program keeps its rows while the other workstation reads, all through what follows.
    std::unique_ptr<WerkplekProces> ander;
    if (gestopt) {
        QVERIFY(bewaardDoorGestopt(bakkerij, data, 29));
    } else {
        programma(data);
        BoekhoudingOpenen(bakkerij);
        ander = std::make_unique<WerkplekProces>(bakkerij, WerkplekProces::Slot::Lezen);
        QVERIFY(ander->bezet());
        for (const QString &r : std::as_const(bewaard))
            SchrijfLogboek(r);
        BoekhoudingSluiten();
        bewaard << u"Bestanden gesloten"_s;
        QCOMPARE(BewaardeLogboekregels(), bewaard.size());
    }

    // Where the bookkeeping is when it is opened next, and which other file then
    // stands under its old name or came from it.
    programma(data);
    MeldingScript meldingen;
    QString eigen = bakkerij;
    QString anderBestand;
    std::optional<TweedeKoppeling> tweede;
    const QString oud = boeken + u"Bakkerij 2024.mdb"_s;
    if (wat == u"jaareinde" || wat == u"kopie" || wat == u"hernoemd") {
        QVERIFY(QFile::rename(bakkerij, oud));
        eigen = oud;
    }
    if (wat == u"jaareinde" || wat == u"kopie") {
        QVERIFY(NieuweBoekhouding(wat == u"jaareinde" ? TestBoekhouding::sjabloon() : oud, bakkerij));
        anderBestand = bakkerij;
    } else if (wat == u"verplaatst") {
        QVERIFY(QDir().mkpath(m_map->filePath(u"elders"_s)));
        QCOMPARE(BoekhoudingenVerplaatsen(boeken, m_map->filePath(u"elders"_s)).boekhoudingen, 1);
        eigen = m_map->filePath(u"elders/Bakkerij.mdb"_s);
    } else if (wat == u"bestandskopie") {
        anderBestand = boeken + u"Bakkerij 2025.mdb"_s;
        QVERIFY(QFile::copy(bakkerij, anderBestand));
        BoekhoudingOpenen(anderBestand);
    } else if (wat == u"koppeling") {
        eigen = boeken + u"Koppeling.mdb"_s;
        QVERIFY(QFile::link(bakkerij, eigen));
    } else if (wat == u"hardekoppeling") {
        eigen = boeken + u"Harde koppeling.mdb"_s;
        QCOMPARE(::link(QFile::encodeName(bakkerij).constData(), QFile::encodeName(eigen).constData()), 0);
    } else if (wat == u"tweedemount") {
        tweede.emplace(boeken, m_map->filePath(u"tweede"_s));
        if (!tweede->gelukt())
            QSKIP("this test may not mount here");
        eigen = m_map->filePath(u"tweede/Bakkerij.mdb"_s);
    } else if (wat == u"archief") {
        const QString archief = m_map->filePath(u"QzBackup.zip"_s);
        QCOMPARE(BoekhoudingArchiveren(bakkerij, archief, {}), 1);
        QVERIFY(QDir().mkpath(m_map->filePath(u"terug"_s)));
        QCOMPARE(BoekhoudingTerugplaatsen(archief, m_map->filePath(u"terug"_s), {}).uitgepakt, 1);
        anderBestand = m_map->filePath(u"terug/Bakkerij.mdb"_s);
        BoekhoudingOpenen(anderBestand);
    }
    if (!anderBestand.isEmpty()) {
        // The other file gets none of the kept rows, also after a while of trying, and
        // is a bookkeeping of its own.
        QVERIFY(Hoofdscherm().BoekhoudingOpen);
        QTest::qWait(600);
        BoekhoudingSluiten();
        QTest::qWait(600);
        const QStringList log = logVan(anderBestand);
        for (const QString &r : regels(29))
            QVERIFY2(!log.contains(r), qPrintable(r));
        QVERIFY(identiteitVan(anderBestand) != identiteitVan(eigen));
    }
    QCOMPARE(logVan(eigen).count(regel(1)), 0);
    if (ander)
        QVERIFY(ander->wachtTotLos());

    BoekhoudingOpenen(eigen);
    QVERIFY(Hoofdscherm().BoekhoudingOpen);
    const QStringList log = logVan(eigen);
    QCOMPARE(log.mid(log.indexOf(regel(1)), bewaard.size() + 1), bewaard + QStringList{u"Bestanden geopend"_s});
    QTRY_COMPARE_WITH_TIMEOUT(BewaardeLogboekregels(), 0, 30000);
    BoekhoudingSluiten();
    LogboekAfronden();
    QCOMPARE(bewaardeBestanden(data), QStringList());
    QCOMPARE(logVan(eigen).count(regel(29)), 1);
    QCOMPARE(meldingen.teksten(), QStringList());
}

void TstLogboekBewaard::kopieVanDeDatamap_data()
{
    QTest::addColumn<bool>("naLanden"); // the copy comes back after the rows landed, else beside them
    QTest::newRow("een oudere kopie teruggezet") << true;
    QTest::newRow("een kopie onder een andere naam ernaast") << false;
}

// Whatever copy of the data folder's files comes back, a kept row lands once.
void TstLogboekBewaard::kopieVanDeDatamap()
{
    QFETCH(bool, naLanden);
    const QString data = m_map->filePath(u"data/"_s);
    const QString bestand = m_map->filePath(u"Boek.mdb"_s);
    QVERIFY(!maakBoekhouding(bestand).isEmpty());
    QVERIFY(bewaardDoorGestopt(bestand, data, 5));
    const QString map = data + u"Logboek"_s;
    QCOMPARE(bewaardeBestanden(data).size(), 1);
    const QString kopie = m_map->filePath(u"kopie"_s);
    kopieerMap(map, kopie);
    if (!naLanden) {
        const QString naam = bewaardeBestanden(data).first();
        QVERIFY(QFile::copy(map + u'/' + naam, map + u"/0-"_s + naam));
    }

    programma(data);
    BoekhoudingOpenen(bestand);
    QTRY_COMPARE_WITH_TIMEOUT(BewaardeLogboekregels(), 0, 30000);
    BoekhoudingSluiten();
    LogboekAfronden();
    QCOMPARE(bewaardeBestanden(data), QStringList());
    if (naLanden) {
        kopieerMap(kopie, map);
        BoekhoudingOpenen(bestand);
        QTRY_COMPARE_WITH_TIMEOUT(BewaardeLogboekregels(), 0, 30000);
        BoekhoudingSluiten();
        LogboekAfronden();
        QCOMPARE(bewaardeBestanden(data), QStringList());
    }
    const QStringList log = logVan(bestand);
    for (const QString &r : regels(5))
        QCOMPARE(log.count(r), 1);
}

// A row whose bookkeeping is gone waits, should it come back from elsewhere; it keeps
// nothing else in the data folder. Five rounds of 400 rows kept and landed leave just it.
void TstLogboekBewaard::nergensTeLanden()
{
    const QString data = m_map->filePath(u"data/"_s);
    const QString weg = m_map->filePath(u"Weg.mdb"_s);
    const QString boek = m_map->filePath(u"Boek.mdb"_s);
    QVERIFY(!maakBoekhouding(weg).isEmpty());
    QVERIFY(!maakBoekhouding(boek).isEmpty());
    programma(data);
    BoekhoudingOpenen(weg);
    {
        WerkplekProces ander(weg, WerkplekProces::Slot::Lezen);
        QVERIFY(ander.bezet());
        SchrijfLogboek(u"voor een boekhouding die verdwijnt"_s);
        BoekhoudingSluiten();
        QVERIFY(QFile::remove(weg));
        QVERIFY(ander.wachtTotLos());
    }
    // The retry finds the file gone: the rows wait in the data folder.
    QTRY_COMPARE_WITH_TIMEOUT(BewaardeLogboekregels(), 0, 30000);
    const qint64 wachtend = bewaardeGrootte(data);
    QVERIFY(wachtend > 0);

    BoekhoudingOpenen(boek);
    QList<qint64> groottes;
    for (int ronde = 0; ronde < 5; ++ronde) {
        {
            WerkplekProces ander(boek, WerkplekProces::Slot::Lezen);
            QVERIFY(ander.bezet());
            for (int i = 1; i <= 400; ++i)
                SchrijfLogboek(regel(i));
            QCOMPARE(BewaardeLogboekregels(), 400);
            QVERIFY(ander.wachtTotLos());
        }
        QTRY_COMPARE_WITH_TIMEOUT(BewaardeLogboekregels(), 0, 30000);
        groottes << bewaardeGrootte(data);
    }
    QStringList getallen;
    for (const qint64 g : std::as_const(groottes))
        getallen << QString::number(g);
    qInfo("Grootte van Logboek/ na elke ronde: %s bytes (wachtend: %lld)", qPrintable(getallen.join(u", "_s)), wachtend);
    for (const qint64 g : std::as_const(groottes))
        QCOMPARE(g, wachtend);
    QCOMPARE(logVan(boek).count(regel(400)), 5);
    const QByteArray inhoud = LeesBestand(data + u"Logboek/"_s + bewaardeBestanden(data).value(0));
    QVERIFY(inhoud.contains("voor een boekhouding die verdwijnt"));
    QVERIFY(!inhoud.contains("regel "));
}

void TstLogboekBewaard::datamapNeemtNiets_data()
{
    QTest::addColumn<QString>("hoe");
    QTest::addColumn<QString>("oorzaak");
    QTest::newRow("schijf vol, 4 KB vrij") << u"vol"_s << u"de schijf is vol"_s;
    QTest::newRow("schijf alleen-lezen") << u"alleen-lezen"_s << u"de schijf is alleen-lezen"_s;
}

// A data folder that keeps nothing: every row it cannot take is in the program's
// error output at once, so a kill loses none, and the user heard of it once.
void TstLogboekBewaard::datamapNeemtNiets()
{
    QFETCH(QString, hoe);
    QFETCH(QString, oorzaak);
    const QString bestand = m_map->filePath(u"Boek.mdb"_s);
    QVERIFY(!maakBoekhouding(bestand).isEmpty());
    const QString data = m_map->filePath(u"klein/"_s);
    KleineSchijf klein(data, 256 * 1024);
    if (!klein.gelukt())
        QSKIP("this test may not mount a small disk here");
    QString vulling;
    if (hoe == u"vol") {
        vulling = SchijfVullen(data, 4096);
    } else {
        const unsigned long vlaggen = MS_REMOUNT | MS_NOSUID | MS_NODEV | MS_RDONLY;
        QVERIFY(::mount("tmpfs", QFile::encodeName(data).constData(), "tmpfs", vlaggen, nullptr) == 0);
    }

    constexpr int aantal = 1081;
    QString uitvoer;
    {
        WerkplekProces ander(bestand, WerkplekProces::Slot::Lezen);
        QVERIFY(ander.bezet());
        const std::unique_ptr<QProcess> kind(KindStarten(u"regels"_s, {bestand, data, QString::number(aantal)}));
        QString begin;
        const QString melding = WachtOpRegel(*kind, u"MELDING"_s, &begin);
        QVERIFY2(melding.startsWith(u"MELDING Regels van het logboek die op hun boekhouding wachten, kunnen niet bewaard worden. "_s),
                 qPrintable(melding + begin.right(2000)));
        QVERIFY2(melding.contains(QDir::toNativeSeparators(data + u"Logboek"_s)), qPrintable(melding));
        QVERIFY2(melding.contains(oorzaak), qPrintable(melding));
        // The retries go on a while; the user is not told again.
        QTest::qWait(600);
        kind->kill();
        QVERIFY(kind->waitForFinished(30000));
        uitvoer = begin + QString::fromUtf8(kind->readAll());
        QVERIFY(ander.wachtTotLos());
    }
    QCOMPARE(uitvoer.count(u"MELDING"_s), 1);
    QSet<QString> inFoutuitvoer;
    static const QRegularExpression foutregel(u"^Logboek .* niet bijgewerkt \\(.*\\): \\S+ \\S+ Kind (regel \\d{4})$"_s,
                                              QRegularExpression::MultilineOption);
    for (auto m = foutregel.globalMatch(uitvoer); m.hasNext();)
        inFoutuitvoer.insert(m.next().captured(1));
    QVERIFY2(!inFoutuitvoer.isEmpty(), qPrintable(uitvoer.left(2000)));

    // What the data folder kept lands at the next opening; the rest is in the error output.
    if (!vulling.isEmpty())
        QVERIFY(QFile::remove(vulling));
    programma(data);
    BoekhoudingOpenen(bestand);
    QTRY_COMPARE_WITH_TIMEOUT(BewaardeLogboekregels(), 0, 30000);
    const QStringList log = logVan(bestand);
    int verloren = 0;
    for (const QString &r : regels(aantal)) {
        QVERIFY(log.count(r) <= 1);
        if (!log.contains(r) && !inFoutuitvoer.contains(r))
            ++verloren;
    }
    qInfo("Van %d regels: %lld in de foutuitvoer, %lld uit de datamap in het logboek", aantal, qint64(inFoutuitvoer.size()),
          qint64(std::count_if(log.begin(), log.end(), [](const QString &r) { return r.startsWith(u"regel "_s); })));
    QCOMPARE(verloren, 0);
}

// The children: the bookkeeping open, the data folder given, another workstation
// reading. "logboek" logs two texts, which are kept; the second fills its file to one
// page. It says how long that text is. "regels" logs as many numbered texts as asked,
// its messages on its output. Both go on trying until they are killed.
int kindDraaien(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList argumenten = app.arguments();
    KindMeldingen meldingen(false);
    KindBoekhouding boek(argumenten.value(1), 500);
    Hoofdscherm().DataDirectory = argumenten.value(2);
    if (KindGeval() == u"regels") {
        const int aantal = argumenten.value(3).toInt();
        for (int i = 1; i <= aantal; ++i)
            SchrijfLogboek(regel(i));
        KindMeldt(u"BEWAARD"_s);
        return app.exec();
    }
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
