// ZIP archives of a bookkeeping in and out, and moving bookkeepings, checked by
// the outside tools (unzip, 7zz, zip, python's zipfile) where they can tell.

#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "common/Voortgang.h"
#include "exchange/ArchiefBoekhouding.h"
#include "exchange/BoekhoudingenVerplaatsen.h"
#include "exchange/ui/FrmArchief.h"
#include "export/ExportOpzet.h"
#include "platform/db/Bestandsslot.h"
#include "platform/db/Fouten.h"
#include "platform/settings/Instellingen.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/zip/ZipArchief.h"
#include "support/Bestanden.h"
#include "support/TestBoekhouding.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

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

QStringList bestandenIn(const QString &map)
{
    return QDir(map).entryList(QDir::Files | QDir::Hidden, QDir::Name);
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

} // namespace

class TstArchief : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void rondgang_data();
    void rondgang();
    void oudeZipCrypto();
    void bestaandeBestandenOvergeslagen();
    void ontsnappendeNamen_data();
    void ontsnappendeNamen();
    void beschadigdEnGesplitst();
    void bestaandArchief();
    void geopendeBoekhouding();
    void dialogen();
    void verplaatsen();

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
        void status(const QString &t) override { laatste = t; }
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

QTEST_MAIN(TstArchief)
#include "tst_archief.moc"
