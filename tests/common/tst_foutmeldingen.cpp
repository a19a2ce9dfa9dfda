// Each class of failure met for real through the run a user starts — another
// workstation holding the bookkeeping, a damaged database, a text file, a missing
// folder, a folder without rights, a full disk, a damaged archive — and the message
// the user reads: Dutch, naming the file the user chose and the cause, no engine
// English and no temporary file.

#include "support/Foutsituaties.h"
#include "support/ModaalBestuurder.h"
#include "support/TestBoekhouding.h"

#include "common/Meldingen.h"
#include "common/ui/QtMeldingAfhandeling.h"
#include "exchange/ExportSysteem.h"
#include "exchange/StandAnd.h"
#include "exchange/ui/FrmArchief.h"
#include "journal/VerwerkingOpzet.h"
#include "platform/widgets/KnopEdit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

QString natief(const QString &pad)
{
    return QDir::toNativeSeparators(pad);
}

} // namespace

class TstFoutmeldingen : public QObject {
    Q_OBJECT

private slots:
    void init() { QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_config.path()); }

    void foutklassen_data()
    {
        QTest::addColumn<QString>("geval");
        // The file the message must name (in the test's folder) and the cause it must give.
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("oorzaak");
        QTest::newRow("locked by a second connection")
            << u"bezet"_s << u"Ander.mdb"_s
            << u"een andere werkplek is ermee bezig. Probeer het over enkele ogenblikken opnieuw"_s;
        QTest::newRow("corrupt file") << u"beschadigd"_s << u"Ander.mdb"_s << u"is beschadigd"_s;
        QTest::newRow("text file") << u"tekst"_s << u"Ander.mdb"_s << u"is geen boekhouding"_s;
        QTest::newRow("missing folder") << u"ontbreekt"_s << u"weg"_s << u"bestaat niet"_s;
        QTest::newRow("folder without rights") << u"geen rechten"_s << u"ro/Export.xlsx"_s << u"u heeft geen rechten op de map"_s;
        QTest::newRow("full disk") << u"vol"_s << u"klein/Export.xlsx"_s << u"de schijf is vol"_s;
        QTest::newRow("damaged archive") << u"archief"_s << u"QzBackup.zip"_s << u"beschadigd"_s;
    }

    void foutklassen()
    {
        QFETCH(QString, geval);
        QFETCH(QString, naam);
        QFETCH(QString, oorzaak);
        TestBoekhouding fx;
        opzet::kalender2024(fx);
        const QString map = fx.map();
        MeldingScript meldingen;

        if (geval == u"bezet" || geval == u"beschadigd" || geval == u"tekst") {
            const QString pad = map + u"/Ander.mdb"_s;
            QVERIFY(QFile::copy(TestBoekhouding::sjabloon(), pad));
            QFile::setPermissions(pad, QFile::ReadOwner | QFile::WriteOwner);
            std::optional<AndereWerkplek> werkplek;
            if (geval == u"bezet") {
                werkplek.emplace(pad);
                QVERIFY(werkplek->bezet());
            } else if (geval == u"beschadigd") {
                BeschadigDatabase(pad);
            } else {
                QFile::remove(pad);
                SchrijfTekstbestand(pad);
            }
            TStandAnd anderBoek;
            anderBoek.DAODatabaseKalvorAnder.setWachttijd(200);
            QVERIFY(!AndereBoekhoudingOpenen(anderBoek, pad));
        } else if (geval == u"archief") {
            QByteArray inhoud;
            for (int i = 0; i < 2000; ++i)
                inhoud += QByteArray::number(i * 7919 % 10007) + ' ';
            SchrijfBeschadigdArchief(map + u"/QzBackup.zip"_s, u"Boek.mdb"_s, inhoud);
            QVERIFY(QDir(map).mkdir(u"terug"_s));
            TFrmArchiefUit dialoog;
            dialoog.RzButtonEditArchiefnaam->setText(map + u"/QzBackup.zip"_s);
            dialoog.RzButtonEditDirectory->setText(map + u"/terug"_s);
            QVERIFY(dialoog.SpdButtonTerugplaatsen->isEnabled());
            dialoog.SpdButtonTerugplaatsen->click();
            QVERIFY(QDir(map + u"/terug"_s).isEmpty());
        } else {
            // The export of the workbook, the largest file a run writes from this bookkeeping.
            std::optional<MapZonderSchrijfrecht> ro;
            std::optional<KleineSchijf> klein;
            QString doel = map + u"/weg/Export.xlsx"_s;
            if (geval == u"geen rechten") {
                ro.emplace(map + u"/ro"_s, QStringList{map});
                QVERIFY(ro->gelukt());
                doel = map + u"/ro/Export.xlsx"_s;
            } else if (geval == u"vol") {
                klein.emplace(map + u"/klein"_s, 16 * 1024);
                if (!klein->gelukt())
                    QSKIP("this test may not mount a small disk here");
                doel = map + u"/klein/Export.xlsx"_s;
                // All but a few kilobytes taken: even a small workbook does not fit.
                QFile vulling(map + u"/klein/vulling"_s);
                QVERIFY(vulling.open(QIODevice::WriteOnly));
                QCOMPARE(vulling.write(QByteArray(12 * 1024, 'x')), qint64(12 * 1024));
            }
            ExportParameters p;
            p.soort = ExportSoort::Excel;
            p.PeriodeVan = 0;
            p.PeriodeTm = 12;
            p.ExportBestand = doel;
            QCOMPARE(ExportUitvoeren(p), ExportUitkomst::Afgebroken);
            QVERIFY(!QFile::exists(doel));
            QCOMPARE(QDir(QFileInfo(doel).path()).entryList({u"*.tmp"_s}, QDir::Files | QDir::Hidden), QStringList());
        }

        QVERIFY(!meldingen.meldingen().isEmpty());
        const QString melding = meldingen.meldingen().constLast();
        QVERIFY2(melding.contains(natief(map + u'/' + naam)), qPrintable(melding));
        QVERIFY2(melding.contains(oorzaak), qPrintable(melding));
        QVERIFY2(!melding.contains(u".tmp"_s) && EngineTekstIn(melding).isEmpty(), qPrintable(melding));

        // With NORVEK_SCHERMAFDRUK set, the message as the program shows it, the whole
        // screen grabbed to <folder>/<case>.png (run under a 1024x768 X server).
        const QString afdrukken = qEnvironmentVariable("NORVEK_SCHERMAFDRUK");
        if (!afdrukken.isEmpty()) {
            QtMeldingAfhandeling dialogen;
            MeldingAfhandeling *vorige = InstalleerMeldingAfhandeling(&dialogen);
            ModaalBestuurder bestuurder([&](QWidget *box) {
                QApplication::processEvents();
                QVERIFY(box->screen()->grabWindow(0).save(afdrukken + u'/' + geval + u".png"_s));
                box->close();
            });
            ToonFoutmelding(melding);
            InstalleerMeldingAfhandeling(vorige);
            QVERIFY(bestuurder.gedaan);
        }
    }

private:
    QTemporaryDir m_config;
};

QTEST_MAIN(TstFoutmeldingen)
#include "tst_foutmeldingen.moc"
