// The year-end closing killed (kill -9) while its commit waits for another
// workstation that reads the bookkeeping: the next workstation to open the file finds
// it whole and as before the closing. The closing runs in a process of its own: this
// test program started again with NORVEK_AFSLUITING_KIND set (main at the end); it
// prints what the window would show, so the test kills it while it waits.

#include "AfsluitingOpzet.h"

#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "data/ChkBest.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "support/Kindproces.h"
#include "support/WerkplekProces.h"
#include "vat_assets_closing/Jaarafsluiting.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <cstdio>

using namespace afsluiting;
using namespace Qt::StringLiterals;

class TstAfsluitingDoodgeschoten : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tijdensWachtenOpCommit();
};

void TstAfsluitingDoodgeschoten::tijdensWachtenOpCommit()
{
    TestBoekhouding fx;
    kalender(fx);
    controle(fx, u"GrootboekKapitaal"_s, 900);
    grootboek(fx, 900, "B");
    grootboek(fx, 1100, "B", {{u"Debet03"_s, geld("250")}});
    grootboek(fx, 8000, "W", {{u"Credit04"_s, geld("250")}});
    const QStringList voor = inhoud(fx);

    {
        WerkplekProces lezer(fx.bestand(), WerkplekProces::Slot::Lezen);
        QVERIFY(lezer.bezet());
        const std::unique_ptr<QProcess> kind(KindStarten(u"afsluiten"_s, {fx.bestand()}, QProcess::SeparateChannels));
        QVERIFY(kind->waitForStarted());
        bool wacht = false;
        QString uitvoer;
        while (!wacht && kind->waitForReadyRead(30000)) {
            while (kind->canReadLine()) {
                const QString regel = QString::fromUtf8(kind->readLine()).trimmed();
                uitvoer += regel + u'\n';
                wacht = wacht || regel == WachtTekst();
            }
        }
        QVERIFY2(wacht, qPrintable(uitvoer + QString::fromUtf8(kind->readAllStandardError())));
        kind->kill();
        QVERIFY(kind->waitForFinished(30000));
        // The closing's journal is left: what it had changed is undone from it.
        QVERIFY(QFile::exists(fx.bestand() + u"-journal"_s));
        QVERIFY(lezer.wachtTotLos());
    }
    // The next to open it finds the closing undone.
    QCOMPARE(fx.waarde(u"PRAGMA integrity_check"_s).toString(), u"ok"_s);
    QCOMPARE(inhoud(fx), voor);
    QCOMPARE(fx.waarde(u"SELECT Begindatum01 FROM Controlebestand"_s).toString(), u"2024-01-01"_s);
}

// The closing of the bookkeeping named on the command line, as its tab runs it; what
// the main window would show of work and waits goes to the output, a line each.
int kindDraaien(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString bestand = app.arguments().value(1);
    MeldingScript meldingen;
    meldingen.antwoorden({true, true});
    InstalleerWerkweergave([](const QString &tekst, qint64, qint64) {
        std::printf("%s\n", qUtf8Printable(tekst));
        std::fflush(stdout);
    });
    DataModulesAanmaken();
    StandJet().DAODatabaseKalvor.open(bestand);
    HoofdSchermStatus &s = Hoofdscherm();
    s.HuidigeGebruiker = u"Kind"_s;
    s.HuidigeBoekhouding = bestand;
    s.BoekhoudingOpen = true;
    TabellenActiveren(true);
    Jaarafsluiting a;
    a.voorbereiden();
    JaarafsluitingOpties o;
    o.beginbalansDoorboeken = true;
    std::printf("start\n");
    std::fflush(stdout);
    return a.start(o, nullptr) == Jaarafsluiting::Uitkomst::Afgesloten ? 0 : 1;
}

int main(int argc, char **argv)
{
    if (KindGeval() == u"afsluiten")
        return kindDraaien(argc, argv);
    QCoreApplication app(argc, argv);
    TstAfsluitingDoodgeschoten tst;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tst, argc, argv);
}

#include "tst_afsluitingdoodgeschoten.moc"
