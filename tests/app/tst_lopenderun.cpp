// A long run in the main window: while it works the window repaints and shows the
// busy cursor, and takes no command that would use the bookkeeping the run holds -
// not a page change, not a tool button, not a close, however it arrives. The same
// holds while the window waits for another workstation (a process of its own holding
// the bookkeeping), which ends with one Dutch message naming the bookkeeping.

#include "afsluiting/AfsluitingOpzet.h"
#include "app/NorvekHoofdScherm.h"
#include "app/StandErr.h"
#include "app/TabbladFabriek.h"
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "data/BoekhoudingOpenen.h"
#include "data/DataModules.h"
#include "data/StandGeb.h"
#include "data/StandJet.h"
#include "data/VersieControle.h"
#include "journal/ui/StatusVerwerking.h"
#include "reports/ui/TbsPrtGrbMut.h"
#include "support/HoofdschermOpzet.h"
#include "support/WerkplekProces.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/report/PaginaModel.h"
#include "platform/report/Rapport.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "vat_assets_closing/ui/TbsDivJrAfsl.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTimer>

using namespace afsluiting;
using namespace Qt::StringLiterals;

namespace {

// A click as it reaches the program from outside: press and release, queued.
void klikInWachtrij(QWidget *w, QPoint plek)
{
    const QPointF globaal = w->mapToGlobal(QPointF(plek));
    QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonPress, QPointF(plek), globaal, Qt::LeftButton,
                                                   Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(plek), globaal, Qt::LeftButton,
                                                   Qt::NoButton, Qt::NoModifier));
}

// With NORVEK_SCHERMAFDRUKKEN naming a folder: the window as it stands, for looking at
// it (run under xvfb-run with QT_QPA_PLATFORM=xcb at 1024x768).
void schermafdruk(QWidget &w, const QString &naam)
{
    const QString map = qEnvironmentVariable("NORVEK_SCHERMAFDRUKKEN");
    if (!map.isEmpty())
        w.grab().save(QDir(map).filePath(naam + u".png"_s));
}

// Until the program waits for the user again.
void totRust()
{
    QEventLoop lus;
    QTimer::singleShot(20, &lus, &QEventLoop::quit);
    lus.exec();
}

} // namespace

class TstLopendeRun : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void runNeemtGeenOpdrachten();
    void printToontVoortgang();
    void wachtenNeemtGeenOpdrachten_data();
    void wachtenNeemtGeenOpdrachten();

private:
    // The main window logged in with every right, the bookkeeping of m_fx open in it.
    std::unique_ptr<TNorvekHoofdScherm> venster();

    std::unique_ptr<QTemporaryDir> m_tmp;
    std::unique_ptr<TestBoekhouding> m_fx;
};

void TstLopendeRun::initTestCase()
{
    RegistreerAlleTabbladen();
}

void TstLopendeRun::init()
{
    m_tmp = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_tmp->filePath(u"config"_s));
    qputenv("NORVEK_HOME", QFile::encodeName(m_tmp->filePath(u"data"_s)));
    QDir().mkpath(m_tmp->filePath(u"data"_s));
    FoutAfhandelingInstalleren();
}

void TstLopendeRun::cleanup()
{
    if (DataModulesBestaan() && Hoofdscherm().BoekhoudingOpen)
        BoekhoudingSluiten();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_fx.reset();
    StandGebOpruimen();
    InstalleerUitzonderingAfhandelaar({});
    qunsetenv("NORVEK_HOME");
    m_tmp.reset();
}

std::unique_ptr<TNorvekHoofdScherm> TstLopendeRun::venster()
{
    auto w = HoofdschermMetBoekhouding(*m_fx);
    if (!w)
        return nullptr;
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        return nullptr;
    return w;
}

// The year-end closing runs from its tab; while it works, clicks on another page and
// on the tool button "Sluiten" arrive, the window is asked to close, and code asks for
// a page change and the close command. None of it happens; the run ends as it should.
void TstLopendeRun::runNeemtGeenOpdrachten()
{
    m_fx = std::make_unique<TestBoekhouding>();
    kalender(*m_fx);
    controle(*m_fx, u"GrootboekKapitaal"_s, 900);
    grootboek(*m_fx, 900, "B");
    grootboek(*m_fx, 1100, "B", {{u"Debet03"_s, geld("250")}});
    const std::unique_ptr<TNorvekHoofdScherm> venster = this->venster();
    QVERIFY(venster);
    TNorvekHoofdScherm &w = *venster;
    QVERIFY(w.KiesPagina(5, 0));
    QPointer<TTbsDivJrAfsl> tab = qobject_cast<TTbsDivJrAfsl *>(w.TabbladForm());
    QVERIFY(tab);

    bool bezig = false;
    bool bezigAanwijzer = false;
    bool paginaGekozen = true;
    bool gesloten = true;
    QTimer::singleShot(0, &w, [&] {
        bezig = RunBezig();
        schermafdruk(w, u"Jaarafsluiting_bezig"_s);
        bezigAanwijzer = QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
        QTabBar *paginas = w.PCHoofd->tabBar();
        klikInWachtrij(paginas, paginas->tabRect(0).center());
        QWidget *sluiten = w.Werkbalk->widgetForAction(w.Bestand_Sluiten);
        klikInWachtrij(sluiten, sluiten->rect().center());
        QCoreApplication::postEvent(&w, new QCloseEvent);
        paginaGekozen = w.KiesPagina(0, 0);
        w.Bestand_Sluiten->trigger();
        gesloten = w.close();
    });
    MeldingScript meldingen;
    meldingen.antwoorden({true, true});
    tab->ButtonStart->click();

    QVERIFY(bezig);
    QVERIFY(bezigAanwijzer);
    QVERIFY(!paginaGekozen);
    QVERIFY(!gesloten);
    QVERIFY(tab);
    QCOMPARE(tab->uitkomst(), Jaarafsluiting::Uitkomst::Afgesloten);
    QCOMPARE(tab->GroupBoxStatus->LabelStatus->text(), u"Afsluiten is gereed"_s);
    QCOMPARE(meldingen.meldingen(), QStringList());

    // What arrived during the run is gone, not merely put off.
    totRust();
    QVERIFY(!RunBezig());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QVERIFY(Hoofdscherm().BoekhoudingOpen);
    QVERIFY(w.isVisible());
    QCOMPARE(w.PCHoofd->currentIndex(), 5);
    QCOMPARE(w.TabbladForm(), tab.data());
    QCOMPARE(m_fx->waarde(u"SELECT Begindatum01 FROM Controlebestand"_s).toString(), u"2025-01-01"_s);
}

// The ledger mutation print of a few thousand accounts: while it reads and lays out,
// the status bar says what it does with a bar beside it and the busy cursor shows;
// once the preview waits for the user both are gone.
void TstLopendeRun::printToontVoortgang()
{
    m_fx = std::make_unique<TestBoekhouding>();
    kalender(*m_fx);
    const QString rijen = u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "_s;
    m_fx->db().voerUit(rijen.arg(3000) + u"INSERT INTO Grootboekrekeningen (Nummer, Naam, RekeningSoort, Debet01) "
                                         "SELECT 100000 + i, 'Rekening ' || i, 'W', 1000000 FROM n"_s);
    m_fx->db().voerUit(rijen.arg(30000) + u"INSERT INTO Grootboekmutatie (Periode, Grootboekrekening, Dagboek, Boekingsdatum, "
                                          "Referentiedatum, Bedrag, DebetCredit, Omschrijving, ReedsGeprint) "
                                          "SELECT 1, 100001 + i % 3000, 1, '2024-01-10', '2024-01-10', 100000, 'D', "
                                          "'Mutatie ' || i, 0 FROM n"_s);
    const std::unique_ptr<TNorvekHoofdScherm> venster = this->venster();
    QVERIFY(venster);
    TNorvekHoofdScherm &w = *venster;
    QVERIFY(w.KiesPagina(3, 3));
    auto *tab = qobject_cast<TTbsPrtGrbMut *>(w.TabbladForm());
    QVERIFY(tab);

    // What the window shows at its passes while the print works.
    QSet<QString> teksten;
    bool balk = false;
    bool bezigAanwijzer = false;
    QTimer kijker;
    connect(&kijker, &QTimer::timeout, this, [&] {
        teksten.insert(w.RzStatusMelding->text());
        if (!balk && w.RzVoortgang->isVisible())
            schermafdruk(w, u"Print_bezig"_s);
        balk = balk || w.RzVoortgang->isVisible();
        bezigAanwijzer = bezigAanwijzer
            || (QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor);
    });
    kijker.start(0);
    int paginas = 0;
    QString bijVoorbeeld;
    tab->Afdrukken = [&](const PaginaModel &model, RapportInstellingen &) {
        paginas = model.aantalPaginas();
        kijker.stop();
        totRust(); // the preview waits for the user
        bijVoorbeeld = w.RzStatusMelding->text() + (w.RzVoortgang->isVisible() ? u" [balk]"_s : QString());
        return false;
    };
    tab->SpdButtonStart->click();

    QCOMPARE(paginas, 3000);
    QVERIFY2(teksten.contains(u"Inlezen grootboekmutaties"_s), qPrintable(QStringList(teksten.cbegin(), teksten.cend()).join(u'|')));
    QVERIFY(balk);
    QVERIFY(bezigAanwijzer);
    QCOMPARE(bijVoorbeeld, QString());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void TstLopendeRun::wachtenNeemtGeenOpdrachten_data()
{
    QTest::addColumn<bool>("openen");
    QTest::newRow("een boekhouding openen") << true;
    QTest::newRow("naar Stambestand") << false;
}

// Another workstation holds the bookkeeping while it is opened, or while the user
// changes to "Stambestand". The window waits alive: its timer fires, the status bar
// says it waits, the busy cursor shows, and a click on another page, on the tool
// button "Sluiten" and a close request do nothing. The wait ends with one message:
// the Dutch sentence naming the bookkeeping and the cause.
void TstLopendeRun::wachtenNeemtGeenOpdrachten()
{
    QFETCH(bool, openen);
    m_fx = std::make_unique<TestBoekhouding>();
    kalender(*m_fx);
    const std::unique_ptr<TNorvekHoofdScherm> venster = this->venster();
    QVERIFY(venster);
    TNorvekHoofdScherm &w = *venster;
    const QString bestand = m_fx->bestand();
    const int wachttijd = WachttijdVersieControle();
    const auto terug = qScopeGuard([wachttijd] { ZetWachttijdVersieControle(wachttijd); });
    ZetWachttijdVersieControle(300);
    StandJet().DAODatabaseKalvor.setWachttijd(300);
    if (openen) {
        w.Bestand_Sluiten->trigger();
        QVERIFY(!Hoofdscherm().BoekhoudingOpen);
    }
    const int pagina = w.PCHoofd->currentIndex();

    WerkplekProces ander(bestand, WerkplekProces::Slot::Exclusief);
    QVERIFY(ander.bezet());
    int tikken = 0;
    QString status;
    bool bezig = false;
    bool bezigAanwijzer = false;
    QTimer klok;
    connect(&klok, &QTimer::timeout, this, [&] {
        if (++tikken != 3)
            return;
        status = w.RzStatusMelding->text();
        bezig = RunBezig();
        bezigAanwijzer = QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
        schermafdruk(w, u"Wachten"_s);
        QTabBar *paginas = w.PCHoofd->tabBar();
        klikInWachtrij(paginas, paginas->tabRect(0).center());
        QWidget *sluiten = w.Werkbalk->widgetForAction(w.Bestand_Sluiten);
        klikInWachtrij(sluiten, sluiten->rect().center());
        QCoreApplication::postEvent(&w, new QCloseEvent);
    });
    klok.start(10);
    MeldingScript meldingen;
    if (openen)
        QVERIFY(!w.BoekhoudingKiezenEnOpenen(bestand));
    else
        QVERIFY(w.KiesPagina(4, 7));
    klok.stop();

    QVERIFY(tikken >= 3);
    QCOMPARE(status, u"Wachten op een andere werkplek ..."_s);
    QVERIFY(bezig);
    QVERIFY(bezigAanwijzer);
    QCOMPARE(meldingen.meldingen().size(), 1);
    const QString zin = u"De boekhouding %1 kan niet %2 worden: een andere werkplek is ermee bezig. Probeer het over enkele "
                        "ogenblikken opnieuw."_s.arg(QDir::toNativeSeparators(bestand), openen ? u"geopend"_s : u"gebruikt"_s);
    QVERIFY2(meldingen.meldingen().first().contains(zin), qPrintable(meldingen.meldingen().first()));

    QVERIFY(ander.wachtTotLos());
    totRust();
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(w.RzStatusMelding->text(), QString());
    QVERIFY(w.isVisible());
    QCOMPARE(Hoofdscherm().BoekhoudingOpen, !openen);
    QCOMPARE(w.PCHoofd->currentIndex(), openen ? pagina : 4);
}

QTEST_MAIN(TstLopendeRun)
#include "tst_lopenderun.moc"
