// ZIP archives of a bookkeeping in and out, and moving bookkeepings, checked by
// the outside tools (unzip, 7zz, zip, python's zipfile, sqlite3) where they can tell.
// A second process plays the other workstation that posts meanwhile or holds the
// bookkeeping, and the run killed halfway: this test program started again with
// NORVEK_ARCHIEF_KIND set runs one archiving or restoring (main at the end).

#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "common/Voortgang.h"
#include "exchange/ArchiefBoekhouding.h"
#include "exchange/BoekhoudingenVerplaatsen.h"
#include "exchange/ui/FrmArchief.h"
#include "exchange/ui/FrmUitvoerenBoekhoudingenVerplaatsen.h"
#include "export/ExportOpzet.h"
#include "platform/db/BestandVervangen.h"
#include "platform/db/Bestandsslot.h"
#include "platform/db/Fouten.h"
#include "platform/db/Journaalbestand.h"
#include "platform/db/Verbinding.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/settings/Instellingen.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/zip/ZipArchief.h"
#include "support/Bestanden.h"
#include "support/Foutsituaties.h"
#include "support/Kindproces.h"
#include "support/TestBoekhouding.h"
#include "support/WerkplekProces.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <sys/file.h>
#include <sys/stat.h>

using namespace exportopzet;
using namespace Qt::StringLiterals;

namespace {

QByteArray inhoud(int grootte)
{
    QByteArray b;
    b.reserve(grootte);
    quint32 x = 12345;
    for (int i = 0; i < grootte; ++i) {
        x = x * 1103515245u + 12345u;
        b += char('a' + (x >> 16) % 7);
    }
    return b;
}

QByteArray willekeurig(int grootte)
{
    QByteArray b(grootte, Qt::Uninitialized);
    QRandomGenerator rnd(7);
    for (char &c : b)
        c = char(rnd.generate());
    return b;
}

QStringList bestandenIn(const QString &map)
{
    return QDir(map).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Names a killed or failed run may leave: the program's temporaries, their SQLite
// journals, and libzip's own ("<name>.XXXXXX").
QStringList tijdelijkeIn(const QString &map)
{
    QStringList uit;
    for (const QString &n : QDir(map).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (n.contains(u".tmp"_s) || QRegularExpression(u"\\.[A-Za-z0-9]{6}$"_s).match(n).hasMatch())
            uit << n;
    return uit;
}

unsigned modus(const QString &pad)
{
    struct stat st {};
    return ::stat(QFile::encodeName(pad).constData(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0u;
}

// An archive written by python's zipfile with the given entry names.
void pythonZip(const QString &archief, const QStringList &namen)
{
    QString script = u"import zipfile,sys\nz=zipfile.ZipFile(sys.argv[1],'w')\n"_s;
    for (const QString &n : namen)
        script += u"z.writestr(%1,'x')\n"_s.arg(u"'"_s + n + u"'"_s);
    script += u"z.close()\n"_s;
    const Uitvoer u = draai(python(), {u"-c"_s, script, archief});
    QVERIFY2(u.code == 0, qPrintable(u.tekst));
}

// A bookkeeping-like database whose first and last rows lie megabytes apart and
// are changed together: in a whole copy a of the first equals b of the last.
void maakBoek(const QString &pad, int vulrijen)
{
    QDir().mkpath(QFileInfo(pad).absolutePath());
    Verbinding v(UniekeVerbindingsnaam(u"boek"_s));
    v.setSlot(Verbinding::Slot::Geen);
    v.open(pad, true);
    v.voerUit(u"CREATE TABLE t (id INTEGER PRIMARY KEY, a INTEGER, b INTEGER, vulling BLOB)"_s);
    v.voerUit(u"BEGIN"_s);
    v.voerUit(u"INSERT INTO t VALUES (1, 0, 0, NULL)"_s);
    v.voerUit(u"WITH RECURSIVE r(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM r WHERE i < ?) "
              "INSERT INTO t SELECT i, 0, 0, randomblob(3500) FROM r"_s,
              {vulrijen + 1});
    v.voerUit(u"INSERT INTO t VALUES (?, 0, 0, NULL)"_s, {vulrijen + 2});
    v.voerUit(u"COMMIT"_s);
    v.close();
}

// "ok" when sqlite3 finds the file sound and holding whole transactions only.
QString boekHeel(const QString &pad)
{
    const Uitvoer q = draai(u"sqlite3"_s, {pad, u"PRAGMA integrity_check; SELECT CASE WHEN (SELECT a FROM t WHERE id = 1) = "
                                               "(SELECT b FROM t WHERE id = (SELECT max(id) FROM t)) THEN 'heel' ELSE 'half' END;"_s});
    const QString t = q.tekst.trimmed();
    return t == u"ok\nheel"_s ? u"ok"_s : t;
}

// Extracts the archive with 7-Zip into `map` after testing it.
QString zevenZipUitpakken(const QString &archief, const QString &wachtwoord, const QString &map)
{
    const Uitvoer t = draai(u"7zz"_s, {u"t"_s, u"-p"_s + wachtwoord, archief});
    if (t.code != 0)
        return t.tekst;
    const Uitvoer x = draai(u"7zz"_s, {u"x"_s, u"-y"_s, u"-p"_s + wachtwoord, u"-o"_s + map, archief});
    return x.code == 0 ? QString() : x.tekst;
}

// The other workstation: posts a change to the first and the last row in one
// transaction every few milliseconds until the file `stop` appears, waiting for
// locks as a connection of the program does; prints the number of commits.
const char *const BoekendeWerkplek = R"(
import sqlite3, sys, os, time
db = sqlite3.connect(sys.argv[1], timeout=5.0, isolation_level=None)
laatste = db.execute('SELECT max(id) FROM t').fetchone()[0]
n = 0
while not os.path.exists(sys.argv[2]):
    db.execute('BEGIN IMMEDIATE')
    db.execute('UPDATE t SET a = a + 1 WHERE id = 1')
    db.execute('UPDATE t SET b = b + 1 WHERE id = ?', (laatste,))
    db.execute('COMMIT')
    n += 1
    time.sleep(0.01)
print(n)
)";

// A click as it reaches a dialog from outside: press and release on its window, queued.
void klikInWachtrij(QWidget *knop)
{
    QWidget *venster = knop->window();
    const QPointF plek = knop->mapTo(venster, QPointF(knop->rect().center()));
    const QPointF globaal = knop->mapToGlobal(QPointF(knop->rect().center()));
    QCoreApplication::postEvent(venster->windowHandle(), new QMouseEvent(QEvent::MouseButtonPress, plek, globaal, Qt::LeftButton,
                                                                         Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(venster->windowHandle(), new QMouseEvent(QEvent::MouseButtonRelease, plek, globaal,
                                                                         Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

// Until the program waits for the user again.
void totRust()
{
    QEventLoop lus;
    QTimer::singleShot(20, &lus, &QEventLoop::quit);
    lus.exec();
}

} // namespace

class TstArchief : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void rondgang_data();
    void rondgang();
    void oudeZipCrypto();
    void zevenZipAes_data();
    void zevenZipAes();
    void wachtwoordGevraagd();
    void bestaandeBestandenOvergeslagen();
    void leegArchief_data();
    void leegArchief();
    void ontsnappendeNamen_data();
    void ontsnappendeNamen();
    void beschadigdEnGesplitst();
    void mislukkingRuimtMappenOp();
    void journaalNaastBoekhouding_data();
    void journaalNaastBoekhouding();
    void rechten();
    void bestaandArchief();
    void geopendeBoekhouding();
    void momentopnameTerwijlErGeboektWordt();
    void wachtOpAndereWerkplek_data();
    void wachtOpAndereWerkplek();
    void volleSchijf();
    void tijdelijkeBestandenOpgeruimd();
    void doodgeschoten_data();
    void doodgeschoten();
    void doodgeschotenTijdensWachten();
    void dialogen();
    void verplaatsen();
    void verplaatsenVoorstel();
    void verplaatsenNaastJournaal_data();
    void verplaatsenNaastJournaal();

private:
    std::unique_ptr<QTemporaryDir> m_tmp;
    QString pad(const QString &naam) const { return m_tmp->filePath(naam); }
};

void TstArchief::init()
{
    m_tmp = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, pad(u"config"_s));
    qputenv("NORVEK_HOME", QFile::encodeName(pad(u"data"_s)));
}

void TstArchief::cleanup()
{
    qunsetenv("NORVEK_HOME");
    m_tmp.reset();
}

void TstArchief::rondgang_data()
{
    QTest::addColumn<QString>("wachtwoord");
    QTest::newRow("zonder wachtwoord") << QString();
    QTest::newRow("met wachtwoord") << u"geheim wachtwoord é"_s;
}

void TstArchief::rondgang()
{
    QFETCH(QString, wachtwoord);
    const QByteArray data = inhoud(300000);
    SchrijfBestand(pad(u"bron/Boek.mdb"_s), data);
    QStringList meldingen;
    const QString archief = pad(u"QzBackup.zip"_s);
    QCOMPARE(BoekhoudingArchiveren(pad(u"bron/Boek.mdb"_s), archief, wachtwoord,
                                   [&](const QString &t) { meldingen << t; }),
             1);
    QVERIFY(!meldingen.isEmpty());
    QCOMPARE(bestandenIn(m_tmp->path()), QStringList({u"QzBackup.zip"_s}));
    const QList<ZipItem> items = ZipInhoud(archief);
    QCOMPARE(items.size(), 1);
    QCOMPARE(items[0].naam, u"Boek.mdb"_s);
    QCOMPARE(items[0].versleuteld, !wachtwoord.isEmpty());
    if (wachtwoord.isEmpty()) {
        const Uitvoer t = draai(u"unzip"_s, {u"-t"_s, archief});
        QVERIFY2(t.code == 0, qPrintable(t.tekst));
    } else {
        const Uitvoer t = draai(u"7zz"_s, {u"t"_s, u"-p"_s + wachtwoord, archief});
        QVERIFY2(t.code == 0, qPrintable(t.tekst));
        QVERIFY(t.tekst.contains(u"AES-256"_s) || t.tekst.contains(u"Everything is Ok"_s));
        const Uitvoer fout = draai(u"7zz"_s, {u"t"_s, u"-pverkeerd"_s, archief});
        QVERIFY(fout.code != 0);
        QVERIFY_THROWS_EXCEPTION(EInOutError, ZipUitpakken(archief, m_tmp->path(), u"verkeerd"_s));
        QVERIFY(!QFile::exists(pad(u"Boek.mdb"_s)));
    }
    QDir().mkpath(pad(u"terug"_s));
    const ZipUitkomst u = ZipUitpakken(archief, pad(u"terug"_s), wachtwoord);
    QCOMPARE(u.uitgepakt, 1);
    QCOMPARE(TerugplaatsenStatus(u), u"1 bestand(en) teruggeplaatst"_s);
    QCOMPARE(LeesBestand(pad(u"terug/Boek.mdb"_s)), data);
    QCOMPARE(bestandenIn(pad(u"terug"_s)), QStringList({u"Boek.mdb"_s}));
}

void TstArchief::oudeZipCrypto()
{
    SchrijfBestand(pad(u"oud/Boek.mdb"_s), "oude boekhouding");
    SchrijfBestand(pad(u"oud/Layout.rtm"_s), "layout");
    const Uitvoer z = draai(u"zip"_s, {u"-q"_s, u"-j"_s, u"-P"_s, u"oud"_s, pad(u"oud.zip"_s), pad(u"oud/Boek.mdb"_s),
                                       pad(u"oud/Layout.rtm"_s)});
    QVERIFY2(z.code == 0, qPrintable(z.tekst));
    QDir().mkpath(pad(u"terug"_s));
    try {
        ZipUitpakken(pad(u"oud.zip"_s), pad(u"terug"_s), u"fout"_s);
        QFAIL("a wrong password was accepted");
    } catch (const EInOutError &e) {
        QVERIFY2(e.melding().contains(u"wachtwoord"_s) || e.melding().contains(u"beschadigd"_s), qPrintable(e.melding()));
    }
    QVERIFY(bestandenIn(pad(u"terug"_s)).isEmpty());
    const ZipUitkomst u = ZipUitpakken(pad(u"oud.zip"_s), pad(u"terug"_s), u"oud"_s);
    QCOMPARE(u.uitgepakt, 2);
    QCOMPARE(LeesBestand(pad(u"terug/Boek.mdb"_s)), QByteArray("oude boekhouding"));
}

void TstArchief::zevenZipAes_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("methode");
    // A bookkeeping deflates; data that does not shrink 7-Zip stores.
    QTest::newRow("ingepakt") << inhoud(300000) << u"-mx=5"_s;
    QTest::newRow("opgeslagen") << willekeurig(100000) << u"-mx=0"_s;
}

// 7-Zip writes AES entries of the AE-2 kind: no CRC, the authentication code is the
// check. They are restored; a wrong password and a damaged entry are told for what
// they are, and leave nothing behind.
void TstArchief::zevenZipAes()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, methode);
    SchrijfBestand(pad(u"bron/boek.mdb"_s), data);
    const QString archief = pad(u"z7.zip"_s);
    const Uitvoer z = draai(u"7zz"_s, {u"a"_s, u"-tzip"_s, u"-mem=AES256"_s, methode, u"-pzeven"_s, archief, pad(u"bron/boek.mdb"_s)});
    QVERIFY2(z.code == 0, qPrintable(z.tekst));
    QDir().mkpath(pad(u"doel"_s));

    try {
        ZipUitpakken(archief, pad(u"doel"_s), u"acht"_s);
        QFAIL("a wrong password was accepted");
    } catch (const EInOutError &e) {
        QVERIFY2(e.melding().contains(u"het wachtwoord ontbreekt of is niet juist"_s), qPrintable(e.melding()));
    }
    QCOMPARE(bestandenIn(pad(u"doel"_s)), QStringList());

    // One byte changed in the middle of the encrypted data.
    QByteArray kapot = LeesBestand(archief);
    const qsizetype midden = kapot.indexOf("boek.mdb") + 8 + 16 + 2 + data.size() / 4;
    kapot[midden] = char(kapot[midden] ^ 0x20);
    SchrijfBestand(pad(u"kapot.zip"_s), kapot);
    try {
        ZipUitpakken(pad(u"kapot.zip"_s), pad(u"doel"_s), u"zeven"_s);
        QFAIL("a damaged entry was restored");
    } catch (const EInOutError &e) {
        QVERIFY2(e.melding().contains(u"boek.mdb is beschadigd"_s), qPrintable(e.melding()));
    }
    QCOMPARE(bestandenIn(pad(u"doel"_s)), QStringList());

    const ZipUitkomst u = BoekhoudingTerugplaatsen(archief, pad(u"doel"_s), u"zeven"_s);
    QCOMPARE(TerugplaatsenStatus(u), u"1 bestand(en) teruggeplaatst"_s);
    QCOMPARE(LeesBestand(pad(u"doel/boek.mdb"_s)), data);
    QCOMPARE(bestandenIn(pad(u"doel"_s)), QStringList({u"boek.mdb"_s}));
}

// An encrypted archive restored without a password: asked for, never "Invalid argument".
void TstArchief::wachtwoordGevraagd()
{
    SchrijfBestand(pad(u"bron/Boek.mdb"_s), "boek");
    ZipMaken(pad(u"aes.zip"_s), {{pad(u"bron/Boek.mdb"_s), u"Boek.mdb"_s}}, u"geheim"_s);
    const Uitvoer z = draai(u"zip"_s, {u"-q"_s, u"-j"_s, u"-P"_s, u"oud"_s, pad(u"oud.zip"_s), pad(u"bron/Boek.mdb"_s)});
    QVERIFY2(z.code == 0, qPrintable(z.tekst));
    QDir().mkpath(pad(u"doel"_s));
    for (const QString &archief : {pad(u"aes.zip"_s), pad(u"oud.zip"_s)}) {
        try {
            ZipUitpakken(archief, pad(u"doel"_s));
            QFAIL("an encrypted archive was read without a password");
        } catch (const ZipWachtwoordNodig &e) {
            QCOMPARE(e.melding(), u"Archief %1 is met een wachtwoord beveiligd; geef het wachtwoord op"_s.arg(archief));
        } catch (const Exception &e) {
            QFAIL(qPrintable(e.melding()));
        }
        QCOMPARE(bestandenIn(pad(u"doel"_s)), QStringList());
    }

    MeldingScript meldingen;
    TFrmArchiefUit uit;
    uit.show();
    QVERIFY(QTest::qWaitForWindowActive(&uit));
    uit.RzButtonEditArchiefnaam->setText(pad(u"aes.zip"_s));
    uit.RzButtonEditDirectory->setText(pad(u"doel"_s));
    uit.SpdButtonTerugplaatsen->click();
    QCOMPARE(meldingen.meldingen(), QStringList({u"Archief %1 is met een wachtwoord beveiligd; geef het wachtwoord op en "
                                                 "kies opnieuw \"Terugplaatsen\"."_s.arg(pad(u"aes.zip"_s))}));
    QVERIFY(uit.EditWachtwoord1->hasFocus());
    QCOMPARE(uit.RzStatusPane1->currentMessage(), u"Het archief is met een wachtwoord beveiligd"_s);
    QVERIFY(uit.SpdButtonTerugplaatsen->isEnabled());
    uit.EditWachtwoord1->setText(u"geheim"_s);
    uit.SpdButtonTerugplaatsen->click();
    QCOMPARE(uit.RzStatusPane1->currentMessage(), u"1 bestand(en) teruggeplaatst"_s);
    QCOMPARE(LeesBestand(pad(u"doel/Boek.mdb"_s)), QByteArray("boek"));
}

void TstArchief::bestaandeBestandenOvergeslagen()
{
    SchrijfBestand(pad(u"bron/Boek.mdb"_s), "nieuw");
    ZipMaken(pad(u"a.zip"_s), {{pad(u"bron/Boek.mdb"_s), u"Boek.mdb"_s}});
    // Restoring into the folder that still holds the bookkeeping.
    const ZipUitkomst u = ZipUitpakken(pad(u"a.zip"_s), pad(u"bron"_s));
    QCOMPARE(u.uitgepakt, 0);
    QCOMPARE(u.overgeslagen, QStringList({u"Boek.mdb"_s}));
    QCOMPARE(TerugplaatsenStatus(u), u"Geen bestand(en) teruggeplaatst; waarschijnlijk bestaan de bestanden al"_s);
    SchrijfBestand(pad(u"doel/Boek.mdb"_s), "eigen");
    ZipUitpakken(pad(u"a.zip"_s), pad(u"doel"_s));
    QCOMPARE(LeesBestand(pad(u"doel/Boek.mdb"_s)), QByteArray("eigen"));
    QCOMPARE(bestandenIn(pad(u"doel"_s)), QStringList({u"Boek.mdb"_s}));
}

void TstArchief::leegArchief_data()
{
    QTest::addColumn<QString>("script");
    QTest::newRow("niets") << u"import zipfile,sys\nzipfile.ZipFile(sys.argv[1],'w').close()\n"_s;
    QTest::newRow("alleen een map") << u"import zipfile,sys\nz=zipfile.ZipFile(sys.argv[1],'w')\nz.writestr('leeg/','')\nz.close()\n"_s;
}

// An archive without files says so, not that the files probably exist already.
void TstArchief::leegArchief()
{
    QFETCH(QString, script);
    const Uitvoer u = draai(python(), {u"-c"_s, script, pad(u"leeg.zip"_s)});
    QVERIFY2(u.code == 0, qPrintable(u.tekst));
    QDir().mkpath(pad(u"doel"_s));
    const ZipUitkomst uitkomst = ZipUitpakken(pad(u"leeg.zip"_s), pad(u"doel"_s));
    QCOMPARE(uitkomst.bestanden, 0);
    QCOMPARE(TerugplaatsenStatus(uitkomst), u"Geen bestand(en) teruggeplaatst; het archief bevat geen bestanden"_s);
}

void TstArchief::ontsnappendeNamen_data()
{
    QTest::addColumn<QStringList>("namen");
    QTest::newRow("omhoog") << QStringList({u"goed.txt"_s, u"../boos.txt"_s});
    QTest::newRow("diep omhoog") << QStringList({u"goed.txt"_s, u"a/../../boos.txt"_s});
    QTest::newRow("absoluut") << QStringList({u"goed.txt"_s, u"/tmp/boos.txt"_s});
    QTest::newRow("schijfletter") << QStringList({u"goed.txt"_s, u"C:boos.txt"_s});
    QTest::newRow("backslash omhoog") << QStringList({u"goed.txt"_s, u"..\\\\boos.txt"_s});
}

void TstArchief::ontsnappendeNamen()
{
    QFETCH(QStringList, namen);
    pythonZip(pad(u"boos.zip"_s), namen);
    QDir().mkpath(pad(u"doel/sub"_s));
    try {
        ZipUitpakken(pad(u"boos.zip"_s), pad(u"doel/sub"_s));
        QFAIL("an escaping entry was extracted");
    } catch (const EInOutError &e) {
        QVERIFY2(e.melding().contains(u"buiten de doelmap"_s), qPrintable(e.melding()));
    }
    QVERIFY(bestandenIn(pad(u"doel/sub"_s)).isEmpty());
    QVERIFY(bestandenIn(pad(u"doel"_s)).isEmpty());
}

void TstArchief::beschadigdEnGesplitst()
{
    SchrijfBestand(pad(u"bron/Boek.mdb"_s), inhoud(200000));
    ZipMaken(pad(u"heel.zip"_s), {{pad(u"bron/Boek.mdb"_s), u"Boek.mdb"_s}});
    QByteArray zip = LeesBestand(pad(u"heel.zip"_s));
    SchrijfBestand(pad(u"kapot.zip"_s), zip.left(zip.size() / 2));
    QDir().mkpath(pad(u"doel"_s));
    try {
        ZipUitpakken(pad(u"kapot.zip"_s), pad(u"doel"_s));
        QFAIL("a damaged archive was read");
    } catch (const EInOutError &e) {
        QVERIFY2(e.melding().contains(u"beschadigd"_s), qPrintable(e.melding()));
    }
    // A flipped byte inside the compressed data: the CRC refuses it and nothing stays.
    zip[zip.size() / 3] = char(zip[zip.size() / 3] ^ 0x55);
    SchrijfBestand(pad(u"crc.zip"_s), zip);
    QVERIFY_THROWS_EXCEPTION(EInOutError, ZipUitpakken(pad(u"crc.zip"_s), pad(u"doel"_s)));
    QVERIFY(bestandenIn(pad(u"doel"_s)).isEmpty());

    const Uitvoer s = draai(u"zip"_s, {u"-q"_s, u"-j"_s, u"-0"_s, u"-s"_s, u"64k"_s, pad(u"deel.zip"_s), pad(u"bron/Boek.mdb"_s)});
    QVERIFY2(s.code == 0, qPrintable(s.tekst));
    QVERIFY(QFile::exists(pad(u"deel.z01"_s)));
    try {
        ZipUitpakken(pad(u"deel.zip"_s), pad(u"doel"_s));
        QFAIL("a split archive was read");
    } catch (const EInOutError &e) {
        QVERIFY2(e.melding().contains(u"meerdere delen"_s) || e.melding().contains(u"beschadigd"_s), qPrintable(e.melding()));
    }
    QVERIFY(bestandenIn(pad(u"doel"_s)).isEmpty());
}

// A restore that fails halfway removes what it wrote, the folders it made too.
void TstArchief::mislukkingRuimtMappenOp()
{
    const QString script = uR"(
import zipfile, sys
z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_STORED)
z.writestr('map/sub/goed.txt', 'goed')
z.writestr('map/sub/kapot.txt', 'KAPOTKAPOTKAPOT')
z.close()
d = open(sys.argv[1], 'rb').read().replace(b'KAPOTKAPOTKAPOT', b'KAPUTKAPOTKAPOT')
open(sys.argv[1], 'wb').write(d)
)"_s;
    const Uitvoer u = draai(python(), {u"-c"_s, script, pad(u"twee.zip"_s)});
    QVERIFY2(u.code == 0, qPrintable(u.tekst));
    QDir().mkpath(pad(u"doel/bestaand"_s));
    try {
        ZipUitpakken(pad(u"twee.zip"_s), pad(u"doel"_s));
        QFAIL("a damaged entry was restored");
    } catch (const EInOutError &e) {
        QVERIFY2(e.melding().contains(u"beschadigd"_s), qPrintable(e.melding()));
    }
    QCOMPARE(QDir(pad(u"doel"_s)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList({u"bestaand"_s}));
}

void TstArchief::journaalNaastBoekhouding_data()
{
    QTest::addColumn<QString>("achter");
    QTest::newRow("journal") << u"-journal"_s;
    QTest::newRow("wal") << u"-wal"_s;
    QTest::newRow("shm") << u"-shm"_s;
}

// A workstation died in a transaction and left "Boek.mdb-journal"; the user moved
// Boek.mdb away and restores an older archive into that folder. The first open
// would roll the stale journal into the restored file and damage it: the restore
// is refused, naming the journal, and nothing is placed. A journal with changes
// belongs to the bookkeeping moved away: the message tells to put it back and open
// it once, never to delete or move the journal; one that holds nothing (here a
// "-wal" or "-shm" of a few bytes) may be removed. Done as told, the bookkeeping
// moved away is whole and the restore gives a sound file.
void TstArchief::journaalNaastBoekhouding()
{
    QFETCH(QString, achter);
    const QString boek = pad(u"map/Boek.mdb"_s);
    const QString weg = pad(u"map/Boek-kapot.mdb"_s);
    maakBoek(boek, 200);
    BoekhoudingArchiveren(boek, pad(u"oud.zip"_s), u"pw"_s);
    const QString journaal = boek + achter;
    const bool wijzigingen = achter == u"-journal";
    if (wijzigingen) {
        // The real thing: a process killed in a transaction larger than its cache.
        const Uitvoer k = draai(python(), {u"-c"_s, uR"(
import sqlite3, sys, os, signal
db = sqlite3.connect(sys.argv[1], isolation_level=None)
db.execute('PRAGMA cache_size = 2')
db.execute('BEGIN')
db.execute('UPDATE t SET vulling = zeroblob(3500), a = a + 1')
os.kill(os.getpid(), signal.SIGKILL)
)"_s, boek});
        QVERIFY2(k.code != 0, qPrintable(k.tekst));
    } else {
        SchrijfBestand(journaal, "x");
    }
    QVERIFY(QFile::exists(journaal));
    QVERIFY(QFile::rename(boek, weg));
    const QByteArray journaalInhoud = LeesBestand(journaal);
    try {
        BoekhoudingTerugplaatsen(pad(u"oud.zip"_s), pad(u"map"_s), u"pw"_s);
        QFAIL("restored beside a stale journal");
    } catch (const EInOutError &e) {
        const QString verder = wijzigingen ? u"Zet die boekhouding terug onder de naam %1 en open haar één keer"_s.arg(boek)
                                           : u"Er staat niets meer in dat teruggezet moet worden: u mag het verwijderen."_s;
        QVERIFY2(e.melding().contains(QDir::toNativeSeparators(journaal)), qPrintable(e.melding()));
        QVERIFY2(e.melding().contains(verder), qPrintable(e.melding()));
        QCOMPARE(e.melding().contains(u"Verwijder of verplaats %1 niet"_s.arg(journaal)), wijzigingen);
        QVERIFY2(e.melding().contains(u"niets teruggeplaatst"_s), qPrintable(e.melding()));
    }
    QVERIFY(!QFile::exists(boek));
    QCOMPARE(LeesBestand(journaal), journaalInhoud);
    if (wijzigingen) {
        QVERIFY(QFile::rename(weg, boek));
        {
            Verbinding v(UniekeVerbindingsnaam(u"test"_s));
            v.open(boek);
        }
        QVERIFY(QFile::rename(boek, weg));
        QVERIFY(!QFile::exists(journaal));
        QCOMPARE(boekHeel(weg), u"ok"_s);
    } else {
        QVERIFY(QFile::remove(journaal));
    }
    QCOMPARE(BoekhoudingTerugplaatsen(pad(u"oud.zip"_s), pad(u"map"_s), u"pw"_s).uitgepakt, 1);
    QCOMPARE(boekHeel(boek), u"ok"_s);
}

void TstArchief::verplaatsenNaastJournaal_data()
{
    QTest::addColumn<QString>("geval");
    QTest::addColumn<bool>("inDoel"); // beside the name in the target folder
    QTest::newRow("met wijzigingen van een gestopte werkplek") << u"wijzigingen"_s << false;
    QTest::newRow("niets meer om terug te zetten") << u"leeg"_s << false;
    QTest::newRow("van een werkplek die nu schrijft") << u"schrijft"_s << false;
    QTest::newRow("in het doel, met wijzigingen van een hernoemde boekhouding") << u"wijzigingen"_s << true;
    QTest::newRow("in het doel, niets meer om terug te zetten") << u"leeg"_s << true;
    QTest::newRow("in het doel, van een hernoemde boekhouding die nog geopend is") << u"geopend"_s << true;
}

// Moving the bookkeepings meets one with its journal beside it: it stays. A journal
// of a workstation that stopped in a write holds what the bookkeeping needs to be
// whole: the user is told to open it once, never to delete or move the journal; one
// with nothing to play back may be removed; one of a write running now is in use.
// So in the target folder: a bookkeeping that stood under the name and was renamed
// left its journal there, which SQLite would play into the moved one; the move is
// refused as "Boekhouding Nieuw" refuses that name. Done as told, the bookkeeping
// moves, whole, and the renamed one is whole.
void TstArchief::verplaatsenNaastJournaal()
{
    QFETCH(QString, geval);
    QFETCH(bool, inDoel);
    const QString boek = pad(u"van/Boek.mdb"_s);
    const QString doel = pad(u"naar/Boek.mdb"_s);
    const QString hernoemd = pad(u"naar/Boek 2024.mdb"_s);
    // The bookkeeping the journal belongs to, under the name it had when it wrote it.
    const QString eigenaar = inDoel ? doel : boek;
    const QString journaal = eigenaar + (geval == u"geopend" ? u"-wal"_s : u"-journal"_s);
    maakBoek(boek, 200);
    QDir().mkpath(pad(u"naar"_s));
    if (inDoel)
        maakBoek(doel, 200);
    std::unique_ptr<WerkplekProces> werkplek;
    if (geval == u"schrijft") {
        werkplek = std::make_unique<WerkplekProces>(
            boek, QStringList{u"UPDATE t SET a = a + 1 WHERE id = 1"_s, u"UPDATE t SET b = b + 1 WHERE id = (SELECT max(id) FROM t)"_s});
        QVERIFY(werkplek->bezet());
    } else if (geval == u"geopend") {
        const Uitvoer w = draai(u"sqlite3"_s, {eigenaar, u"PRAGMA journal_mode = WAL;"_s});
        QVERIFY2(w.code == 0, qPrintable(w.tekst));
        werkplek = std::make_unique<WerkplekProces>(eigenaar, WerkplekProces::Slot::Lezen);
        QVERIFY(werkplek->bezet());
    } else {
        const Uitvoer k = draai(python(), {u"-c"_s, uR"(
import sqlite3, sys, os, signal
db = sqlite3.connect(sys.argv[1], isolation_level=None)
if sys.argv[2] == 'leeg':
    db.execute('PRAGMA journal_mode = TRUNCATE')
    db.execute('UPDATE t SET a = a + 1 WHERE id = 1')
    db.execute('UPDATE t SET b = b + 1 WHERE id = (SELECT max(id) FROM t)')
else:
    db.execute('PRAGMA cache_size = 2')
    db.execute('BEGIN')
    db.execute('UPDATE t SET vulling = zeroblob(3500), a = a + 1')
os.kill(os.getpid(), signal.SIGKILL)
)"_s, eigenaar, geval});
        QVERIFY2(k.code != 0, qPrintable(k.tekst));
    }
    QVERIFY(QFile::exists(journaal));
    // The one at the target's name goes on under another; what SQLite left stays.
    if (inDoel)
        QVERIFY(QFile::rename(doel, hernoemd));

    MeldingScript meldingen;
    QCOMPARE(BoekhoudingenVerplaatsen(pad(u"van"_s), pad(u"naar"_s)).boekhoudingen, 0);
    const QString verwacht = !inDoel && geval == u"schrijft"
        ? u"Bestand %1 is in gebruik en wordt niet verplaatst"_s.arg(boek)
        : !inDoel && geval == u"leeg"
        ? u"Bestand %1 wordt niet verplaatst: naast %1 staat nog %2, achtergebleven van een onderbroken bewerking. Er staat "
          "niets meer in dat teruggezet moet worden: u mag het verwijderen."_s.arg(boek, journaal)
        : !inDoel
        ? u"Bestand %1 wordt niet verplaatst: naast %1 staat nog %2, met de wijzigingen van een onderbroken bewerking. Open de "
          "boekhouding die erbij hoort één keer onder de naam %1: het programma maakt haar dan met dat bestand weer heel, "
          "waarna het verdwijnt. Verwijder of verplaats %2 niet: de boekhouding blijft dan half bijgewerkt en beschadigd."_s
              .arg(boek, journaal)
        : geval == u"geopend"
        ? u"Bestand %1 wordt niet verplaatst naar %2: naast die naam staat %3 van een boekhouding van die naam die nog geopend "
          "is, hier of op een andere werkplek."_s.arg(boek, doel, journaal)
        : geval == u"leeg"
        ? u"Bestand %1 wordt niet verplaatst naar %2: naast die naam staat nog %3, achtergebleven van een onderbroken "
          "bewerking. Er staat niets meer in dat teruggezet moet worden: u mag het verwijderen."_s.arg(boek, doel, journaal)
        : u"Bestand %1 wordt niet verplaatst naar %2: naast die naam staat nog %3, met de wijzigingen van een onderbroken "
          "bewerking op de boekhouding die zo heette. Zet die boekhouding terug onder de naam %2 en open haar één keer: het "
          "programma maakt haar dan met dat bestand weer heel, waarna het verdwijnt en u haar weer mag hernoemen. Verwijder "
          "of verplaats %3 niet: die boekhouding blijft dan half bijgewerkt en beschadigd."_s.arg(boek, doel, journaal);
    QCOMPARE(meldingen.meldingen(), QStringList{verwacht});
    QVERIFY(QFile::exists(boek));
    QVERIFY(!QFile::exists(doel));
    QVERIFY(QFile::exists(journaal));

    if (werkplek) {
        QVERIFY(werkplek->wachtTotLos());
        // Closed under its new name, SQLite leaves the log beside the old one, with nothing
        // to play back: one the user may remove, as the move now says.
        if (inDoel) {
            QCOMPARE(JournaalNaastBekijken(doel).staat, Journaal::Staat::Leeg);
            QVERIFY(QFile::remove(journaal));
        }
    } else if (geval == u"leeg") {
        QVERIFY(QFile::remove(journaal));
    } else {
        if (inDoel)
            QVERIFY(QFile::rename(hernoemd, doel));
        {
            Verbinding v(UniekeVerbindingsnaam(u"test"_s));
            v.open(eigenaar);
        }
        if (inDoel)
            QVERIFY(QFile::rename(doel, hernoemd));
    }
    QVERIFY(!QFile::exists(journaal));
    meldingen.wis();
    QCOMPARE(BoekhoudingenVerplaatsen(pad(u"van"_s), pad(u"naar"_s)).boekhoudingen, 1);
    QCOMPARE(meldingen.meldingen(), QStringList());
    QCOMPARE(boekHeel(doel), u"ok"_s);
    if (inDoel)
        QCOMPARE(boekHeel(hernoemd), u"ok"_s);
}

// The archive holds the books: its owner alone reads it. A restored file gets the
// permission bits the archive recorded for it, less the umask, as unzip gives them.
void TstArchief::rechten()
{
    const mode_t vorig = ::umask(027);
    const auto terug = qScopeGuard([vorig] { ::umask(vorig); });
    SchrijfBestand(pad(u"bron/Boek.mdb"_s), "boek");
    SchrijfBestand(pad(u"bron/script.sh"_s), "echo");
    SchrijfBestand(pad(u"bron/Open.rtm"_s), "layout");
    ::chmod(QFile::encodeName(pad(u"bron/Boek.mdb"_s)).constData(), 0600);
    ::chmod(QFile::encodeName(pad(u"bron/script.sh"_s)).constData(), 0750);
    ::chmod(QFile::encodeName(pad(u"bron/Open.rtm"_s)).constData(), 0666);
    for (const QString &wachtwoord : {QString(), u"geheim"_s}) {
        const QString archief = pad(wachtwoord.isEmpty() ? u"open.zip"_s : u"dicht.zip"_s);
        BoekhoudingArchiveren(pad(u"bron/Boek.mdb"_s), archief, wachtwoord);
        QCOMPARE(modus(archief), 0600u);
    }
    const Uitvoer z = draai(u"zip"_s, {u"-q"_s, u"-j"_s, pad(u"unix.zip"_s), pad(u"bron/Boek.mdb"_s), pad(u"bron/script.sh"_s),
                                       pad(u"bron/Open.rtm"_s)});
    QVERIFY2(z.code == 0, qPrintable(z.tekst));
    QDir().mkpath(pad(u"doel"_s));
    QCOMPARE(ZipUitpakken(pad(u"unix.zip"_s), pad(u"doel"_s)).uitgepakt, 3);
    QCOMPARE(modus(pad(u"doel/Boek.mdb"_s)), 0600u);
    QCOMPARE(modus(pad(u"doel/script.sh"_s)), 0750u);
    QCOMPARE(modus(pad(u"doel/Open.rtm"_s)), 0640u);
    QDir().mkpath(pad(u"doel2"_s));
    ZipUitpakken(pad(u"dicht.zip"_s), pad(u"doel2"_s), u"geheim"_s);
    QCOMPARE(modus(pad(u"doel2/Boek.mdb"_s)), 0600u);
}

void TstArchief::bestaandArchief()
{
    SchrijfBestand(pad(u"bron/Boek.mdb"_s), "x");
    SchrijfBestand(pad(u"QzBackup.zip"_s), "van de gebruiker");
    QVERIFY(!ArchiverenMogelijk(pad(u"bron/Boek.mdb"_s), pad(u"QzBackup.zip"_s), {}, {}));
    QVERIFY(ArchiverenMogelijk(pad(u"bron/Boek.mdb"_s), pad(u"Nieuw.zip"_s), u"a"_s, u"a"_s));
    QVERIFY(!ArchiverenMogelijk(pad(u"bron/Boek.mdb"_s), pad(u"Nieuw.zip"_s), u"a"_s, u"b"_s));
    QVERIFY(!ArchiverenMogelijk({}, pad(u"Nieuw.zip"_s), {}, {}));
    QVERIFY_THROWS_EXCEPTION(EInOutError, BoekhoudingArchiveren(pad(u"bron/Boek.mdb"_s), pad(u"QzBackup.zip"_s), {}));
    QCOMPARE(LeesBestand(pad(u"QzBackup.zip"_s)), QByteArray("van de gebruiker"));
    QVERIFY_THROWS_EXCEPTION(EInOutError, BoekhoudingArchiveren(pad(u"bron/Boek.mdb"_s), pad(u"geen/a.zip"_s), {}));
    QCOMPARE(bestandenIn(m_tmp->path()), QStringList({u"QzBackup.zip"_s}));
}

void TstArchief::geopendeBoekhouding()
{
    TestBoekhouding fx;
    fx.voegToe(u"Grootboekrekeningen"_s, {{"Nummer", 8000}, {"Naam", "Omzet"}});
    QVERIFY(BoekhoudingArchiveren(fx.bestand(), pad(u"open.zip"_s), u"pw"_s) == 1);
    QDir().mkpath(pad(u"terug"_s));
    ZipUitpakken(pad(u"open.zip"_s), pad(u"terug"_s), u"pw"_s);
    const Uitvoer q = draai(u"sqlite3"_s, {pad(u"terug/Test.mdb"_s), u"PRAGMA integrity_check; SELECT Naam FROM Grootboekrekeningen;"_s});
    QCOMPARE(q.tekst.trimmed(), u"ok\nOmzet"_s);
}

// Another workstation posts into the bookkeeping while it is archived (it is not
// open here). Every archive holds whole transactions only, and the workstation's
// commits go on meanwhile without running into its lock timeout.
void TstArchief::momentopnameTerwijlErGeboektWordt()
{
    const QString boek = pad(u"boek/Boek.mdb"_s);
    maakBoek(boek, 2500);
    const QString stop = pad(u"stop"_s);
    QProcess werkplek;
    werkplek.setProcessChannelMode(QProcess::MergedChannels);
    werkplek.start(python(), {u"-c"_s, QString::fromLatin1(BoekendeWerkplek), boek, stop});
    QVERIFY(werkplek.waitForStarted());
    QThread::msleep(300);
    for (int i = 0; i < 6; ++i) {
        const QString archief = pad(u"a%1.zip"_s.arg(i));
        QCOMPARE(BoekhoudingArchiveren(boek, archief, i % 2 ? u"pw"_s : QString()), 1);
        const QString map = pad(u"uit%1"_s.arg(i));
        QCOMPARE(zevenZipUitpakken(archief, i % 2 ? u"pw"_s : QString(), map), QString());
        QCOMPARE(boekHeel(map + u"/Boek.mdb"_s), u"ok"_s);
    }
    SchrijfBestand(stop, "");
    QVERIFY(werkplek.waitForFinished(30000));
    const QString uit = QString::fromUtf8(werkplek.readAll()).trimmed();
    QVERIFY2(werkplek.exitCode() == 0 && uit.toInt() > 6, qPrintable(uit));
    QCOMPARE(tijdelijkeIn(m_tmp->path()), QStringList());
}

void TstArchief::wachtOpAndereWerkplek_data()
{
    QTest::addColumn<QString>("geval");
    QTest::newRow("vrij tijdens het wachten") << u"vrij"_s;
    QTest::newRow("Annuleren") << u"annuleren"_s;
    QTest::newRow("blijft bezet") << u"bezet"_s;
}

// Another workstation holds the bookkeeping while it is archived. The dialog waits
// alive: its status says so, the busy cursor shows, a close request and the Escape
// key do nothing, and "Annuleren" stops the run. Once the other lets go the archive is
// made; when it does not, the wait ends as a connection's does, with the Dutch
// sentence naming the bookkeeping. Nothing half is left.
void TstArchief::wachtOpAndereWerkplek()
{
    QFETCH(QString, geval);
    const QString boek = pad(u"boek/Boek.mdb"_s);
    maakBoek(boek, 200);
    const QString archief = pad(u"a.zip"_s);
    MeldingScript meldingen;
    TFrmArchiefIn in;
    in.RzButtonEditBestanden->setText(boek);
    in.RzButtonEditArchiefnaam->setText(archief);
    in.show();
    QVERIFY(QTest::qWaitForWindowExposed(&in));
    WerkplekProces ander(boek, WerkplekProces::Slot::Exclusief);
    QVERIFY(ander.bezet());

    int gezien = 0;
    bool bezig = false;
    bool bezigAanwijzer = false;
    QTimer klok;
    connect(&klok, &QTimer::timeout, this, [&] {
        if (in.RzStatusPane1->currentMessage() != WachtTekst())
            return;
        if (++gezien == 1) {
            bezig = RunBezig();
            bezigAanwijzer = QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
            if (!qEnvironmentVariableIsEmpty("NORVEK_SCHERMAFDRUK"))
                in.grab().save(qEnvironmentVariable("NORVEK_SCHERMAFDRUK") + u"/archiefwachten.png"_s);
            QCoreApplication::postEvent(&in, new QCloseEvent);
            QCoreApplication::postEvent(in.windowHandle(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        } else if (gezien == 3) {
            // The next passes have had what came meanwhile.
            if (geval == u"vrij")
                ander.loslaten();
            else if (geval == u"annuleren")
                klikInWachtrij(in.SpdButtonAnnuleren);
        }
    });
    klok.start(10);
    in.SpdButtonArchiveren->click();
    klok.stop();

    QVERIFY(gezien >= 3);
    QVERIFY(bezig);
    QVERIFY(bezigAanwijzer);
    if (geval == u"vrij") {
        QCOMPARE(in.RzStatusPane1->currentMessage(), u"1 bestand(en) toegevoegd"_s);
        QCOMPARE(meldingen.meldingen(), QStringList());
        QCOMPARE(zevenZipUitpakken(archief, QString(), pad(u"uit"_s)), QString());
        QCOMPARE(boekHeel(pad(u"uit/Boek.mdb"_s)), u"ok"_s);
    } else {
        QCOMPARE(in.RzStatusPane1->currentMessage(),
                 geval == u"annuleren" ? u"Archiveren is afgebroken"_s : u"Archiveren is mislukt"_s);
        QCOMPARE(meldingen.meldingen(),
                 geval == u"annuleren"
                     ? QStringList()
                     : QStringList{u"Archiveren is mislukt\nDe boekhouding %1 kan niet gebruikt worden: een andere werkplek is "
                                   "ermee bezig. Probeer het over enkele ogenblikken opnieuw."_s.arg(QDir::toNativeSeparators(boek))});
        QVERIFY(!QFile::exists(archief));
    }
    QCOMPARE(tijdelijkeIn(m_tmp->path()), QStringList());
    QVERIFY(ander.wachtTotLos());
    totRust();
    QVERIFY(in.isVisible());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

// Archiving onto a disk that fills up: the snapshot beside the archive does not fit.
// The message names the archive the user chose, not the bookkeeping, and nothing is
// left on that disk.
void TstArchief::volleSchijf()
{
    const QString boek = pad(u"boek/Boek.mdb"_s);
    maakBoek(boek, 200);
    KleineSchijf klein(pad(u"klein"_s), 64 * 1024);
    if (!klein.gelukt())
        QSKIP("this test may not mount a small disk here");
    const QString archief = pad(u"klein/QzBackup.zip"_s);
    try {
        BoekhoudingArchiveren(boek, archief, u"pw"_s);
        QFAIL("archived onto a full disk");
    } catch (const Exception &e) {
        QCOMPARE(e.melding(), u"Het archief %1 kan niet aangemaakt worden: de schijf is vol. Maak ruimte vrij en probeer het "
                              "opnieuw."_s.arg(QDir::toNativeSeparators(archief)));
    }
    QCOMPARE(bestandenIn(pad(u"klein"_s)), QStringList());
}

// A run killed halfway leaves its temporary; the next run in that folder removes
// it, with the journal SQLite left beside it, but not one that a running process
// holds, nor anything without the program's mark, however much it looks alike (also
// what the program left before it marked its temporaries: whose they are is not known).
void TstArchief::tijdelijkeBestandenOpgeruimd()
{
    const QString map = pad(u"map"_s);
    const auto naam = [](const QString &p) { return QFileInfo(p).fileName(); };
    const QString nieuw = naam(TijdelijkeNaamNaast(map + u"/Nieuw.mdb"_s));
    const QStringList achtergebleven{nieuw, nieuw + u"-journal"_s, naam(TijdelijkeNaamNaast(map + u"/QzBackup.zip"_s)),
                                     naam(TijdelijkeNaamNaast(map + u"/Weg.mdb"_s)) + u"-wal"_s,
                                     naam(TijdelijkeNaamNaast(map + u"/SEPA_SCT-12.xml"_s))};
    const QStringList vanDeGebruiker{u"notities.tmp"_s, u"Boek.mdb"_s, u"foto.12345678.tmp.bak"_s, u"x.1234567.tmp"_s,
                                     u"y.ABCDEF01.tmp"_s, u"Nieuw.mdb.0123abcd.tmp"_s, u"Nieuw.mdb.0123abcd.tmp-journal"_s,
                                     u"QzBackup.zip.89abcdef.tmp"_s, u"Weg.mdb.00ff00ff.tmp-wal"_s,
                                     u".norvek-notities.tmp"_s, u".norvek-0123456789abcdef-.tmp"_s};
    for (const QString &n : achtergebleven + vanDeGebruiker)
        SchrijfBestand(map + u'/' + n, "x");
    // One that another run is writing right now.
    const QString bezig = TijdelijkeNaamNaast(map + u"/Export.xml"_s);
    SchrijfBestand(bezig, "bezig");
    QFile houder(bezig);
    QVERIFY(houder.open(QIODevice::ReadWrite));
    QCOMPARE(::flock(houder.handle(), LOCK_EX | LOCK_NB), 0);
    for (const QString &n : achtergebleven)
        QVERIFY(IsTijdelijkeNaam(n));
    for (const QString &n : vanDeGebruiker)
        QVERIFY2(!IsTijdelijkeNaam(n), qPrintable(n));

    {
        TijdelijkBestand nieuw(map + u"/Boek.mdb"_s);
        QVERIFY(nieuw.isGemaakt());
        QVERIFY(IsTijdelijkeNaam(QFileInfo(nieuw.naam()).fileName()));
        QStringList verwacht = vanDeGebruiker;
        verwacht << naam(bezig) << QFileInfo(nieuw.naam()).fileName();
        verwacht.sort();
        QCOMPARE(bestandenIn(map), verwacht);
    }
    // Dropped unplaced, it is gone; once its holder lets go, the other one goes too.
    houder.close();
    TijdelijkeBestandenOpruimen(map);
    QStringList verwacht = vanDeGebruiker;
    verwacht.sort();
    QCOMPARE(bestandenIn(map), verwacht);
}

void TstArchief::doodgeschoten_data()
{
    QTest::addColumn<QString>("soort");
    QTest::newRow("archiveren") << u"archiveren"_s;
    QTest::newRow("terugplaatsen") << u"terugplaatsen"_s;
}

// Archiving and restoring killed (kill -9) at moments spread over a whole run: an
// archive that is there is whole, a restored file that is there is whole, and after
// the next run in that folder no temporary is left.
void TstArchief::doodgeschoten()
{
    QFETCH(QString, soort);
    const bool archiveren = soort == u"archiveren";
    const QString boek = pad(u"boek/Boek.mdb"_s);
    maakBoek(boek, 1500);
    const QByteArray origineel = LeesBestand(boek);
    const QString wachtwoord = u"pw"_s;
    const QString bron = pad(u"bron.zip"_s);
    if (!archiveren)
        BoekhoudingArchiveren(boek, bron, wachtwoord);
    QDir().mkpath(pad(u"archief"_s));
    const auto argumenten = [&](int i) {
        return archiveren ? QStringList{boek, pad(u"archief/a%1.zip"_s.arg(i)), wachtwoord}
                          : QStringList{bron, pad(u"terug%1"_s.arg(i)), wachtwoord};
    };

    // How long one whole run takes here, now.
    QDir().mkpath(pad(u"terug0"_s));
    QElapsedTimer klok;
    klok.start();
    {
        std::unique_ptr<QProcess> p(KindStarten(soort, argumenten(0)));
        QVERIFY(p->waitForFinished(60000));
        QVERIFY2(p->exitCode() == 0, p->readAll().constData());
    }
    const qint64 duur = klok.elapsed();
    // What a whole restore gives: the archive holds a snapshot, not the file's bytes.
    const QByteArray teruggezet = archiveren ? QByteArray() : LeesBestand(pad(u"terug0/Boek.mdb"_s));
    QVERIFY(archiveren || boekHeel(pad(u"terug0/Boek.mdb"_s)) == u"ok"_s);

    const quint32 zaad = QRandomGenerator::global()->generate();
    qInfo("%s: one run %lld ms, seed %u", qPrintable(soort), duur, zaad);
    QRandomGenerator rnd(zaad);
    constexpr int Rondes = 12;
    for (int i = 1; i <= Rondes; ++i) {
        const QString doel = archiveren ? pad(u"archief/a%1.zip"_s.arg(i)) : pad(u"terug%1"_s.arg(i));
        if (!archiveren)
            QDir().mkpath(doel);
        std::unique_ptr<QProcess> p(KindStarten(soort, argumenten(i)));
        QVERIFY(p->waitForStarted());
        const qint64 moment = duur * (i - 1) / Rondes + qint64(rnd.bounded(quint32(duur / Rondes + 1)));
        QThread::msleep(quint64(moment));
        p->kill();
        QVERIFY(p->waitForFinished(30000));

        const auto nagaan = [&](const QString &wanneer) {
            if (archiveren) {
                if (QFile::exists(doel)) {
                    const QString map = pad(u"x%1%2"_s.arg(i).arg(wanneer));
                    QCOMPARE(zevenZipUitpakken(doel, wachtwoord, map), QString());
                    QCOMPARE(boekHeel(map + u"/Boek.mdb"_s), u"ok"_s);
                }
            } else if (QFile::exists(doel + u"/Boek.mdb"_s)) {
                QVERIFY2(LeesBestand(doel + u"/Boek.mdb"_s) == teruggezet, qPrintable(wanneer));
            }
        };
        nagaan(u"gedood"_s);
        if (QTest::currentTestFailed())
            return;
        // The next run in that folder.
        if (archiveren)
            BoekhoudingArchiveren(boek, pad(u"archief/n%1.zip"_s.arg(i)), wachtwoord);
        else
            BoekhoudingTerugplaatsen(bron, doel, wachtwoord);
        nagaan(u"volgende"_s);
        QCOMPARE(tijdelijkeIn(archiveren ? pad(u"archief"_s) : doel), QStringList());
        if (!archiveren)
            QCOMPARE(LeesBestand(doel + u"/Boek.mdb"_s), teruggezet);
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(LeesBestand(boek), origineel);
}

// Archiving killed (kill -9) while its snapshot waits for another workstation: no
// archive, and the next run in that folder leaves no temporary behind.
void TstArchief::doodgeschotenTijdensWachten()
{
    const QString boek = pad(u"boek/Boek.mdb"_s);
    maakBoek(boek, 200);
    QDir().mkpath(pad(u"archief"_s));
    const QString archief = pad(u"archief/a.zip"_s);
    {
        WerkplekProces ander(boek, WerkplekProces::Slot::Exclusief);
        QVERIFY(ander.bezet());
        std::unique_ptr<QProcess> p(KindStarten(u"archiveren"_s, {boek, archief, u"pw"_s}));
        QVERIFY(p->waitForStarted());
        bool wacht = false;
        while (!wacht && p->waitForReadyRead(30000)) {
            while (p->canReadLine())
                wacht = wacht || QString::fromUtf8(p->readLine()).trimmed() == WachtTekst();
        }
        QVERIFY(wacht);
        p->kill();
        QVERIFY(p->waitForFinished(30000));
    }
    QVERIFY(!QFile::exists(archief));
    QCOMPARE(BoekhoudingArchiveren(boek, pad(u"archief/b.zip"_s), u"pw"_s), 1);
    QCOMPARE(tijdelijkeIn(pad(u"archief"_s)), QStringList());
    QCOMPARE(zevenZipUitpakken(pad(u"archief/b.zip"_s), u"pw"_s, pad(u"uit"_s)), QString());
    QCOMPARE(boekHeel(pad(u"uit/Boek.mdb"_s)), u"ok"_s);
}

void TstArchief::dialogen()
{
    MeldingScript meldingen;
    SchrijfBestand(pad(u"bron/Boek.mdb"_s), "boek");
    {
        TFrmArchiefIn in;
        QCOMPARE(in.windowTitle(), u"Boekhouding archiveren"_s);
        QVERIFY(in.RzButtonEditArchiefnaam->text().endsWith(u"/QzBackup.zip"_s));
        QVERIFY(!in.SpdButtonArchiveren->isEnabled());
        in.RzButtonEditBestanden->setText(pad(u"bron/Boek.mdb"_s));
        in.RzButtonEditArchiefnaam->setText(pad(u"a.zip"_s));
        QVERIFY(in.SpdButtonArchiveren->isEnabled());
        in.EditWachtwoord1->setText(u"geheim"_s);
        QVERIFY(!in.SpdButtonArchiveren->isEnabled());
        in.EditWachtwoord2->setText(u"geheim"_s);
        QVERIFY(in.SpdButtonArchiveren->isEnabled());
        in.SpdButtonArchiveren->click();
        QCOMPARE(in.RzStatusPane1->currentMessage(), u"1 bestand(en) toegevoegd"_s);
        QVERIFY(!in.SpdButtonArchiveren->isEnabled()); // the archive exists now
        in.RzButtonEditArchiefnaam->setText(pad(u"geen/b.zip"_s));
        in.SpdButtonArchiveren->click();
        QCOMPARE(in.RzStatusPane1->currentMessage(), u"Archiveren is mislukt"_s);
        QCOMPARE(meldingen.meldingen().size(), 1);
        QVERIFY(meldingen.meldingen().first().contains(QDir::toNativeSeparators(pad(u"geen/b.zip"_s))));
        meldingen.wis();
        in.show();
        if (!qEnvironmentVariableIsEmpty("NORVEK_SCHERMAFDRUK"))
            in.grab().save(qEnvironmentVariable("NORVEK_SCHERMAFDRUK") + u"/archiefin.png"_s);
    }
    TFrmArchiefUit uit;
    QCOMPARE(uit.windowTitle(), u"Boekhouding uit archief terugplaatsen"_s);
    uit.RzButtonEditArchiefnaam->setText(pad(u"a.zip"_s));
    uit.RzButtonEditDirectory->setText(pad(u"bron"_s));
    QVERIFY(uit.SpdButtonTerugplaatsen->isEnabled());
    uit.EditWachtwoord1->setText(u"geheim"_s);
    uit.SpdButtonTerugplaatsen->click();
    QCOMPARE(uit.RzStatusPane1->currentMessage(), u"Geen bestand(en) teruggeplaatst; waarschijnlijk bestaan de bestanden al"_s);
    QDir().mkpath(pad(u"leeg"_s));
    uit.RzButtonEditDirectory->setText(pad(u"leeg"_s));
    uit.EditWachtwoord1->setText(u"fout"_s);
    uit.SpdButtonTerugplaatsen->click();
    QCOMPARE(meldingen.meldingen().size(), 1);
    QVERIFY(meldingen.meldingen().first().startsWith(u"Terugplaatsen is mislukt"_s));
    QVERIFY(bestandenIn(pad(u"leeg"_s)).isEmpty());
    uit.show();
    // The cause with its paths is in the message; the status pane holds what fits.
    QCOMPARE(uit.RzStatusPane1->currentMessage(), u"Terugplaatsen is mislukt"_s);
    QVERIFY(uit.RzStatusPane1->fontMetrics().horizontalAdvance(uit.RzStatusPane1->currentMessage()) < uit.RzStatusPane1->width());
    if (!qEnvironmentVariableIsEmpty("NORVEK_SCHERMAFDRUK"))
        uit.grab().save(qEnvironmentVariable("NORVEK_SCHERMAFDRUK") + u"/archiefuit.png"_s);
    uit.RzButtonEditArchiefnaam->setText(pad(u"bestaat-niet.zip"_s));
    QVERIFY(!uit.SpdButtonTerugplaatsen->isEnabled());
}

void TstArchief::verplaatsen()
{
    MeldingScript meldingen;
    struct Status : Voortgang {
        QString laatste;
        void toonStatus(const QString &t) override { laatste = t; }
    } status;
    SchrijfBestand(pad(u"van/Administratie leeg.mdb"_s), "sjabloon");
    SchrijfBestand(pad(u"van/Boek1.mdb"_s), "boek1");
    SchrijfBestand(pad(u"van/Factuur.rtm"_s), "factuur");
    QDir().mkpath(pad(u"naar"_s));
    Instellingen().DirectorySchrijven(pad(u"van/"_s));
    const VerplaatsUitkomst u = BoekhoudingenVerplaatsen(pad(u"van"_s), pad(u"naar"_s), &status);
    QCOMPARE(u.boekhoudingen, 1);
    QCOMPARE(u.layouts, 1);
    QCOMPARE(status.laatste, u"Verplaatsen is gereed (1/1)"_s);
    QCOMPARE(meldingen.meldingen(), QStringList({u"U dient de lay-outbestanden (bijv. facturen) bij het printen opnieuw te koppelen"_s}));
    QCOMPARE(bestandenIn(pad(u"van"_s)), QStringList({u"Administratie leeg.mdb"_s, u"Boek1.mdb.oud"_s, u"Factuur.rtm.oud"_s}));
    QCOMPARE(bestandenIn(pad(u"naar"_s)), QStringList({u"Boek1.mdb"_s, u"Factuur.rtm"_s}));
    QCOMPARE(LeesBestand(pad(u"naar/Boek1.mdb"_s)), QByteArray("boek1"));
    QCOMPARE(Instellingen().DirectoryLezen(), pad(u"naar"_s) + u'/');

    // A second run moves nothing and leaves the folder setting alone.
    Instellingen().DirectorySchrijven(pad(u"elders/"_s));
    meldingen.wis();
    const VerplaatsUitkomst twee = BoekhoudingenVerplaatsen(pad(u"van"_s), pad(u"naar"_s), &status);
    QCOMPARE(twee.boekhoudingen + twee.layouts, 0);
    QCOMPARE(status.laatste, u"Verplaatsen is gereed (0/0)"_s);
    QCOMPARE(Instellingen().DirectoryLezen(), pad(u"elders/"_s));

    // A name that exists in the target is not overwritten; the open bookkeeping and
    // one another workstation holds open (its shared lock) stay.
    SchrijfBestand(pad(u"van/Boek2.mdb"_s), "boek2");
    SchrijfBestand(pad(u"naar/Boek2.mdb"_s), "ander");
    SchrijfBestand(pad(u"van/Boek3.mdb"_s), "boek3");
    Bestandsslot werkplek;
    QCOMPARE(werkplek.neemGedeeld(pad(u"van/Boek3.mdb"_s)), Bestandsslot::Uitkomst::Genomen);
    TestBoekhouding fx;
    const QString open = pad(u"van/Open.mdb"_s);
    QVERIFY(QFile::copy(fx.bestand(), open));
    Hoofdscherm().HuidigeBoekhouding = open;
    meldingen.wis();
    const VerplaatsUitkomst drie = BoekhoudingenVerplaatsen(pad(u"van"_s), pad(u"naar"_s), &status);
    QCOMPARE(drie.boekhoudingen, 0);
    QCOMPARE(meldingen.meldingen(),
             QStringList({u"Kopiëren bestand "_s + pad(u"van/Boek2.mdb"_s) + u" is mislukt"_s,
                          u"Hernoemen bestand "_s + pad(u"van/Boek3.mdb"_s)
                              + u" is mislukt; het bestand is niet verplaatst (het bestand is nog geopend, hier of op een andere werkplek)"_s,
                          u"Bestand "_s + open + u" is in gebruik en wordt niet verplaatst"_s}));
    QCOMPARE(LeesBestand(pad(u"naar/Boek2.mdb"_s)), QByteArray("ander"));
    QVERIFY(QFile::exists(pad(u"van/Boek2.mdb"_s)));
    // The failed move leaves no lock file of its own behind.
    QVERIFY(!QFile::exists(pad(u"van/Boek2.mdb.lck"_s)));
    QVERIFY(QFile::exists(pad(u"van/Boek3.mdb.lck"_s))); // the workstation's
    QVERIFY(QFile::exists(open));
    QVERIFY(!QFile::exists(pad(u"naar/Open.mdb"_s)));
    QCOMPARE(LeesBestand(pad(u"van/Boek3.mdb"_s)), QByteArray("boek3"));
    QVERIFY(!QFile::exists(pad(u"naar/Boek3.mdb"_s)));

    // Once that workstation has closed it, it moves.
    werkplek.vrijgeven();
    const VerplaatsUitkomst vier = BoekhoudingenVerplaatsen(pad(u"van"_s), pad(u"naar"_s), &status);
    QCOMPARE(vier.boekhoudingen, 1);
    QCOMPARE(LeesBestand(pad(u"naar/Boek3.mdb"_s)), QByteArray("boek3"));
    QVERIFY(QFile::exists(pad(u"van/Boek3.mdb.oud"_s)));
}

// The dialog proposes the last bookkeeping folder and "Bestanden" in the data folder:
// the program's own folder is not the user's to write.
void TstArchief::verplaatsenVoorstel()
{
    const QString data = QDir::cleanPath(Instellingen::DataDirectory());
    {
        TFrmUitvoerenBoekhoudingenVerplaatsen leeg;
        QCOMPARE(leeg.RzButtonEditDirectoryNaar->text(), data + u"/Bestanden"_s);
        QVERIFY(QFileInfo(data + u"/Bestanden"_s).isDir());
    }
    QDir().mkpath(pad(u"boeken"_s));
    Instellingen().DirectorySchrijven(pad(u"boeken/"_s));
    TFrmUitvoerenBoekhoudingenVerplaatsen dialoog;
    QCOMPARE(dialoog.RzButtonEditDirectoryVan->text(), pad(u"boeken"_s));
    QCOMPARE(dialoog.RzButtonEditDirectoryNaar->text(), data + u"/Bestanden"_s);
    QVERIFY(!dialoog.RzButtonEditDirectoryNaar->text().startsWith(QCoreApplication::applicationDirPath()));
    dialoog.show();
    if (!qEnvironmentVariableIsEmpty("NORVEK_SCHERMAFDRUK"))
        dialoog.grab().save(qEnvironmentVariable("NORVEK_SCHERMAFDRUK") + u"/verplaatsen.png"_s);
}

// A run of this program started by doodgeschoten(): archiving (bookkeeping, archive,
// password) or restoring (archive, folder, password).
int kindDraaien(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    const QString soort = KindGeval();
    // What the dialog would show, one line each, for the test to follow.
    const ZipMeldingen status = [](const QString &tekst) {
        std::printf("%s\n", qUtf8Printable(tekst));
        std::fflush(stdout);
    };
    try {
        if (soort == u"archiveren")
            BoekhoudingArchiveren(a.value(1), a.value(2), a.value(3), status);
        else
            BoekhoudingTerugplaatsen(a.value(1), a.value(2), a.value(3));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

int main(int argc, char **argv)
{
    if (!KindGeval().isEmpty())
        return kindDraaien(argc, argv);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TstArchief tst;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tst, argc, argv);
}

#include "tst_archief.moc"
