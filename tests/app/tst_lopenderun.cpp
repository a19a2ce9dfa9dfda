// A long run in the main window: while it works the window repaints and shows the
// busy cursor, and takes no command that would use the bookkeeping the run holds -
// not a page change, not a tool button, not a close, however it arrives. The same
// holds while the window waits for another workstation (a process of its own holding
// the bookkeeping), which ends with one Dutch message naming the bookkeeping.

#include "afsluiting/AfsluitingOpzet.h"
#include "app/NorvekHoofdScherm.h"
#include "app/StandErr.h"
#include "app/TabbladFabriek.h"
#include "banking/ui/FrmOnderhoudDebiteurMandaten.h"
#include "banking/ui/TbsClpInvoer.h"
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "common/ui/QtMeldingAfhandeling.h"
#include "common/ui/TabSheetForm.h"
#include "data/BoekhoudingOpenen.h"
#include "data/DataDocumenten.h"
#include "data/DataModules.h"
#include "data/StandGeb.h"
#include "data/StandJet.h"
#include "data/VersieControle.h"
#include "journal/JournaalOpzet.h"
#include "journal/ui/InvoerRaster.h"
#include "journal/ui/StatusVerwerking.h"
#include "journal/ui/TbsMutInvMut.h"
#include "masterdata/ui/FrmEditDocument.h"
#include "masterdata/ui/TbsVastDebiteuren.h"
#include "masterdata/ui/TbsVastGrootboek.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/report/PaginaModel.h"
#include "platform/report/Rapport.h"
#include "platform/widgets/DBRaster.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "reports/ui/TbsPrtGrbMut.h"
#include "sepa/SepaOpzet.h"
#include "support/HoofdschermOpzet.h"
#include "support/InvoerInWachtrij.h"
#include "support/Paskijker.h"
#include "support/ProgrammaAfhandeling.h"
#include "support/WerkplekProces.h"
#include "vat_assets_closing/ui/TbsDivJrAfsl.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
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
    void vensterwisselTijdensWachten_data();
    void vensterwisselTijdensWachten();
    void regelTijdensWachten_data();
    void regelTijdensWachten();
    void veldcontroleNaWachten_data();
    void veldcontroleNaWachten();
    void eenActieEenWacht();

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
// changes to "Stambestand". The window waits alive: it repaints, the status bar says
// it waits, the busy cursor shows, and a click on another page, on the tool button
// "Sluiten" and a close request do nothing: the wait runs out, and what came during
// it goes with it. The wait ends with one message:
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
    Paskijker kijker([&](int pas) {
        tikken = pas;
        if (pas != 3)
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
    MeldingScript meldingen;
    if (openen)
        QVERIFY(!w.BoekhoudingKiezenEnOpenen(bestand));
    else
        QVERIFY(w.KiesPagina(4, 7));
    kijker.zetActie({});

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

namespace {

// A screen with something typed into one of its editors, not yet stored: the typed
// text, and what the screen holds of it now (the editor's text while it is open,
// else the record's field).
struct Getypt {
    QString tekst;
    std::function<QString()> waarde;
};

// Keys typed the way the user types them: each to what has the focus then (the first
// key on a grid's cell opens its editor).
void typ(const QString &tekst)
{
    for (QChar c : tekst)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

void actief(QWidget &w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// The editor a grid has open on a cell (a closed one is hidden until it is gone).
QLineEdit *rasterEditor(DBRaster *raster)
{
    for (QLineEdit *e : raster->viewport()->findChildren<QLineEdit *>()) {
        if (e->isVisible())
            return e;
    }
    return nullptr;
}

const QString AnderBezig = u"een andere werkplek is ermee bezig"_s;

// The entry tab with the memorial's batch of period 1 on 31-01-2024 opened, its grid
// holding the focus.
std::unique_ptr<TTbsMutInvMut> journaalOpenen()
{
    TabellenVernieuwen();
    auto tab = std::make_unique<TTbsMutInvMut>();
    tab->resize(1300, 600);
    actief(*tab);
    tab->JvDBLookupComboDagboek->setCurrentIndex(tab->JvDBLookupComboDagboek->findData(6));
    tab->RzButtonEditPeriode->setText(u"1"_s);
    tab->JvDateEditBoekingsdatum->setDatum(QDate(2024, 1, 31));
    tab->SpdBOpenClick();
    tab->DBGridJrn->setFocus();
    return tab;
}

// A line of the journal entry typed in full into the grid, not yet stored: account
// 8000 against 2000, invoice 12 of the 15th, 121,00 credit, "Verkoop contant".
void journaalregel()
{
    for (const QString &cel : {u"8000"_s, u"2000"_s, u"12"_s, u"15"_s, u"121"_s}) {
        typ(cel);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    typ(u"c"_s);
    typ(u"Verkoop contant"_s);
}

// The SEPA tab with a payment batch of day book 2 opened, creditor 2001 with its
// invoice 4711 of 10,00 at hand.
std::unique_ptr<TTbsClpInvoer> sepaBatchOpenen(SepaOpzet &sepa)
{
    sepa.crediteur(2001, u"Meelfabriek Noord"_s, u"NL20INGB0001234567"_s, u"INGBNL2A"_s);
    sepa.factuur(false, 2001, 4711, Currency::fromCents(1000), u"Meel week 8"_s);
    TabellenVernieuwen();
    auto tab = std::make_unique<TTbsClpInvoer>();
    tab->Batch().vandaag = [] { return QDate(2024, 3, 1); };
    tab->resize(1000, 600);
    actief(*tab);
    tab->DBLookupComboBoxDagboek->setCurrentIndex(tab->DBLookupComboBoxDagboek->findData(2));
    tab->EditVasteOmschrijving->setText(u"Betalingen maart"_s);
    tab->DateEditInleverdatum->setDatum(QDate(2024, 3, 4));
    tab->SpdBOpen->click();
    return tab;
}

} // namespace

void TstLopendeRun::vensterwisselTijdensWachten_data()
{
    QTest::addColumn<QString>("scherm");
    QTest::addColumn<QString>("opdracht");
    QTest::addColumn<bool>("los");
    for (const char *scherm : {"journaalinvoer", "mandaten", "documenten", "stamgegevens", "sepa"})
        QTest::addRow("%s", scherm) << QString::fromLatin1(scherm) << u"schrijven"_s << true;
    QTest::newRow("journaal open, commit van 2000 regels") << u"mandaten"_s << u"commit"_s << true;
    QTest::newRow("journaal open, commit van 2000 regels, blijft bezet") << u"mandaten"_s << u"commit"_s << false;
    QTest::newRow("opgeroepen lezing tijdens het schrijven") << u"stamgegevens"_s << u"oproep"_s << true;
}

// Something typed into a screen's editor and not yet stored; a command waits for
// another workstation (a write, or the commit of 2,000 rows with a journal batch open),
// and meanwhile the user activates another window, or a read of the bookkeeping is
// queued. Nothing is committed or read during the wait: the program goes on, the typed
// text is kept, the command did all its work or told that it could not.
void TstLopendeRun::vensterwisselTijdensWachten()
{
    QFETCH(QString, scherm);
    QFETCH(QString, opdracht);
    QFETCH(bool, los);
    std::optional<JournaalBoekhouding> journaal;
    std::optional<SepaOpzet> sepa;
    std::optional<TestBoekhouding> eigen;
    // The other window is there before the user types: showing it is no switch.
    QWidget ander;
    ander.resize(200, 100);
    ander.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ander));
    std::unique_ptr<QWidget> venster;
    Getypt getypt;
    if (scherm == u"journaalinvoer") {
        // A stored line changed: its description typed over, the editor still open.
        journaal.emplace();
        auto tab = journaalOpenen();
        QVERIFY(Hoofdscherm().JournaalOpen);
        journaalregel();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(tab->QueryJrn().alleRegels().size(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        tab->KolomSelecteren(JournaalKolom::Omschrijving);
        typ(u"X"_s);
        auto *editor = qobject_cast<QLineEdit *>(tab->DBGridJrn->openEditor());
        QVERIFY(editor);
        TTbsMutInvMut *t = tab.get();
        getypt = {editor->text(), [t] {
                      if (auto *e = qobject_cast<QLineEdit *>(t->DBGridJrn->openEditor()))
                          return e->text();
                      return t->QueryJrn().regels().tekst(u"Omschrijving"_s);
                  }};
        venster = std::move(tab);
    } else if (scherm == u"mandaten") {
        sepa.emplace();
        sepa->debiteur(7, u"Jansen"_s, u"NL91ABNA0417164300"_s);
        sepa->mandaat(7, 1, u"000007-01"_s);
        TabellenVernieuwen();
        QVERIFY(StandJet().TableADeb.locate(u"Nummer"_s, 7));
        auto dlg = std::make_unique<TFrmOnderhoudDebiteurMandaten>();
        actief(*dlg);
        Tabel &t = dlg->Module().QueryMDDebiteurenMandaten;
        DBRaster *raster = dlg->DBGridMandaten;
        raster->setFocus();
        raster->setCurrentIndex(t.index(0, t.veldIndex(u"MandaatID"_s)));
        typ(u"WACHT"_s);
        QVERIFY(rasterEditor(raster));
        getypt = {u"WACHT"_s, [raster, &t] {
                      if (QLineEdit *e = rasterEditor(raster))
                          return e->text();
                      return t.tekst(u"MandaatID"_s);
                  }};
        venster = std::move(dlg);
    } else if (scherm == u"documenten") {
        eigen.emplace();
        eigen->voegToe(u"Documenten"_s, {{"Documentnummer", 4}, {"Bestandsnaam", "a.pdf"}});
        DataDocumenten().QueryDocumentenOpenen(4, 4);
        auto dlg = std::make_unique<TFrmEditDocument>();
        dlg->ModusInstellen(&DataDocumenten().QueryDocumenten, TFrmEdit::Wijzigen);
        actief(*dlg);
        QLineEdit *naam = dlg->EditBestandsnaam;
        naam->setFocus();
        naam->selectAll();
        typ(u"wacht.pdf"_s);
        getypt = {u"wacht.pdf"_s, [naam] { return naam->text(); }};
        venster = std::move(dlg);
    } else if (scherm == u"sepa") {
        // A stored payment changed: its description typed over, the editor still open.
        sepa.emplace();
        auto tab = sepaBatchOpenen(*sepa);
        QVERIFY(tab->Batch().isOpen());
        DBRaster *raster = tab->DBGridClieOp;
        raster->setFocus();
        QTest::keyClick(raster, Qt::Key_Down);
        for (const QString &cel : {u"2001"_s, u"4711"_s}) {
            typ(cel);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        Tabel &regels = tab->Batch().QueryClieOpRegel();
        QVERIFY(regels.post());
        raster->setFocus();
        raster->setCurrentIndex(regels.index(0, tab->ModelKolom(u"Omschrijving"_s)));
        typ(u"X"_s);
        QLineEdit *editor = rasterEditor(raster);
        QVERIFY(editor);
        getypt = {editor->text(), [raster, &regels] {
                      if (QLineEdit *e = rasterEditor(raster))
                          return e->text();
                      return regels.tekst(u"Omschrijving"_s);
                  }};
        venster = std::move(tab);
    } else {
        eigen.emplace();
        eigen->voegToe(u"Grootboekrekeningen"_s, {{"Nummer", 8000}, {"Naam", "Omzet"}, {"RekeningSoort", "W"}});
        TabellenVernieuwen();
        auto tab = std::make_unique<TTbsVastGrootboek>();
        actief(*tab);
        auto *naam = tab->editor<QLineEdit>(u"Naam"_s);
        QVERIFY(naam);
        naam->setFocus();
        naam->selectAll();
        typ(u"Omzet hoog"_s);
        getypt = {u"Omzet hoog"_s, [naam] { return naam->text(); }};
        venster = std::move(tab);
    }
    const QString bestand = StandJet().DAODatabaseKalvor.bestand();
    StandJet().DAODatabaseKalvor.setWachttijd(los ? 60000 : 800);
    const auto terug = qScopeGuard([] { StandJet().DAODatabaseKalvor.setWachttijd(Verbinding::StandaardWachttijdMs); });

    QCOMPARE(QApplication::activeWindow(), venster.get());
    // A journal batch is open meanwhile, as when the user entered lines before.
    const bool journaalOpen = std::exchange(Hoofdscherm().JournaalOpen, Hoofdscherm().JournaalOpen || opdracht == u"commit");
    const auto journaalTerug = qScopeGuard([journaalOpen] { Hoofdscherm().JournaalOpen = journaalOpen; });

    ProgrammaAfhandeling afhandeling;
    MeldingScript meldingen;
    WerkplekProces werkplek(bestand, opdracht == u"commit" ? WerkplekProces::Slot::Lezen : WerkplekProces::Slot::Schrijven);
    QVERIFY(werkplek.bezet());
    bool klaar = false;
    std::optional<bool> gelezenNaWachten;
    Paskijker kijker([&](int pas) {
        if (klaar)
            return;
        if (pas == 1 && opdracht == u"oproep") {
            QMetaObject::invokeMethod(
                venster.get(),
                [&] {
                    StandJet().DAODatabaseKalvor.waarde(u"SELECT count(*) FROM Grootboekrekeningen"_s);
                    gelezenNaWachten = klaar;
                },
                Qt::QueuedConnection);
        } else if (pas == 1) {
            ander.activateWindow();
        }
        if (pas == 3 && los)
            werkplek.loslaten();
    });
    std::optional<QString> fout;
    afhandeling.voerUit([&] {
        try {
            if (opdracht == u"commit") {
                Transactie t(StandJet().DAODatabaseKalvor);
                StandJet().DAODatabaseKalvor.voerUit(
                    u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                    "INSERT INTO Overzicht (Regelnummer, Kolom01) SELECT i, 'Wacht' FROM n"_s);
                t.commit();
            } else {
                StandJet().DAODatabaseKalvor.voerUit(u"UPDATE Controlebestand SET Licentieplaats = 'Wacht'"_s);
            }
        } catch (const EDAOError &e) {
            fout = e.melding();
        }
    });
    klaar = true;
    QVERIFY(werkplek.wachtTotLos());
    QTest::qWait(100);

    QVERIFY(kijker.passen() >= (los ? 3 : 1));
    // The switch came, once the wait was over.
    if (opdracht != u"oproep")
        QCOMPARE(QApplication::activeWindow(), &ander);
    QCOMPARE(afhandeling.gestopt, 0);
    const QStringList gezien = journaal ? journaal->script.meldingen() : meldingen.meldingen();
    QCOMPARE(gezien, QStringList());
    QCOMPARE(getypt.waarde(), getypt.tekst);
    Verbinding controle(u"controle"_s);
    controle.open(bestand);
    if (opdracht == u"commit") {
        QCOMPARE(controle.waarde(u"SELECT count(*) FROM Overzicht WHERE Kolom01 = 'Wacht'"_s).toInt(), los ? 2000 : 0);
        QCOMPARE(bool(fout), !los);
        if (fout)
            QVERIFY2(fout->contains(AnderBezig), qPrintable(*fout));
    } else {
        QVERIFY2(!fout, qPrintable(fout.value_or(QString())));
        QCOMPARE(controle.waarde(u"SELECT Licentieplaats FROM Controlebestand"_s).toString(), u"Wacht"_s);
    }
    if (opdracht == u"oproep")
        QCOMPARE(gelezenNaWachten, std::optional<bool>(true));
    if (auto *tab = qobject_cast<TTabSheetForm *>(venster.get()))
        tab->FormClose();
    if (scherm == u"documenten")
        DataDocumenten().QueryDocumenten.close();
}

void TstLopendeRun::regelTijdensWachten_data()
{
    QTest::addColumn<QString>("scherm");
    QTest::newRow("journaalinvoer") << u"journaalinvoer"_s;
    QTest::newRow("sepa") << u"sepa"_s;
}

// A line typed in full and ended with Down while another workstation writes: storing it
// waits for about a second, and meanwhile the grid keeps showing the line as it was
// typed, the name it looked up too. What is typed at once into the next line (the
// journal's next account, "4000") arrives whole once the wait is over.
void TstLopendeRun::regelTijdensWachten()
{
    QFETCH(QString, scherm);
    std::optional<JournaalBoekhouding> journaal;
    std::optional<SepaOpzet> sepa;
    std::unique_ptr<QWidget> venster;
    Tabel *regels = nullptr;
    // What the grid shows of the line: its field and text.
    QList<std::pair<QString, QString>> getoond;
    if (scherm == u"journaalinvoer") {
        journaal.emplace();
        auto tab = journaalOpenen();
        QVERIFY(tab->QueryJrn().isOpen());
        journaalregel();
        QCOMPARE(tab->QueryJrn().alleRegels().size(), 0);
        regels = &tab->QueryJrn().regels();
        getoond = {{u"GrbDebCre"_s, u"8000"_s}, {u"Tegenrekening"_s, u"2000"_s}, {u"Omschrijving"_s, u"Verkoop contant"_s}};
        venster = std::move(tab);
    } else {
        sepa.emplace();
        auto tab = sepaBatchOpenen(*sepa);
        QVERIFY(tab->Batch().isOpen());
        tab->DBGridClieOp->setFocus();
        QTest::keyClick(tab->DBGridClieOp, Qt::Key_Down);
        for (const QString &cel : {u"2001"_s, u"4711"_s}) {
            typ(cel);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        regels = &tab->Batch().QueryClieOpRegel();
        QVERIFY(regels->isBewerkend());
        getoond = {{u"Nummer"_s, u"2001"_s}, {u"calcNaam"_s, u"Meelfabriek Noord"_s}};
        venster = std::move(tab);
    }
    // The screen as the user saw it before the wait.
    QTest::qWait(50);

    ProgrammaAfhandeling afhandeling;
    MeldingScript meldingen;
    WerkplekProces werkplek(StandJet().DAODatabaseKalvor.bestand(), WerkplekProces::Slot::Schrijven);
    QVERIFY(werkplek.bezet());
    StandJet().DAODatabaseKalvor.setWachttijd(60000);
    const auto terug = qScopeGuard([] { StandJet().DAODatabaseKalvor.setWachttijd(Verbinding::StandaardWachttijdMs); });
    QWindow *w = venster->windowHandle();
    toetsInWachtrij(w, Qt::Key_Down);
    if (journaal) {
        for (QChar c : u"4000"_s)
            tekenInWachtrij(w, c);
    }
    QStringList tijdensWachten;
    Paskijker kijker([&](int pas) {
        if (pas == 10) {
            for (const auto &[veld, tekst] : std::as_const(getoond))
                tijdensWachten << regels->index(0, regels->veldIndex(veld)).data().toString();
            schermafdruk(*venster, u"Regel_tijdens_wachten_"_s + scherm);
        }
        if (pas == 20)
            werkplek.loslaten();
    });
    QTRY_VERIFY(kijker.passen() >= 20);
    QVERIFY(werkplek.wachtTotLos());
    QTest::qWait(100);
    QStringList verwacht;
    for (const auto &[veld, tekst] : std::as_const(getoond))
        verwacht << tekst;
    QCOMPARE(tijdensWachten, verwacht);
    QCOMPARE(meldingen.meldingen(), QStringList());
    QCOMPARE(afhandeling.gestopt, 0);
    if (journaal) {
        QCOMPARE(journaal->script.meldingen(), QStringList());
        auto *tab = static_cast<TTbsMutInvMut *>(venster.get());
        QCOMPARE(tab->QueryJrn().alleRegels().size(), 1);
        QCOMPARE(tab->QueryJrn().alleRegels().first().GrbDebCre, 8000);
        QCOMPARE(tab->QueryJrn().regels().rij(), 1);
        auto *editor = qobject_cast<QLineEdit *>(tab->DBGridJrn->openEditor());
        QCOMPARE(editor ? editor->text() : tab->QueryJrn().regels().tekst(u"GrbDebCre"_s), u"4000"_s);
        tab->FormClose();
    } else {
        QVERIFY(!regels->isBewerkend() || regels->rij() > 0);
        QCOMPARE(StandJet().DAODatabaseKalvor.waarde(u"SELECT count(*) FROM ClieOp WHERE Nummer = 2001"_s).toInt(), 1);
        static_cast<TTabSheetForm *>(venster.get())->FormClose();
    }
}

void TstLopendeRun::veldcontroleNaWachten_data()
{
    QTest::addColumn<bool>("los");
    QTest::newRow("de andere werkplek laat los") << true;
    QTest::newRow("het wachten verloopt") << false;
}

// The user leaves a debtor's IBAN field with a wrong IBAN and at once starts a command
// that waits for another workstation. The field's check ("IBAN is ongeldig") opens its
// box only after the wait, which ended at its time however long the box stayed open.
void TstLopendeRun::veldcontroleNaWachten()
{
    QFETCH(bool, los);
    TestBoekhouding fx;
    fx.voegToe(u"Debiteuren"_s, {{"Nummer", 7}, {"Naam", "Jansen"}});
    TabellenVernieuwen();
    TTbsVastDebiteuren tab;
    actief(tab);
    QVERIFY(StandJet().TableADeb.locate(u"Nummer"_s, 7));
    auto *iban = tab.editor<QLineEdit>(u"IBAN"_s);
    QVERIFY(iban);
    iban->setFocus();
    typ(u"NL00FOUT"_s);

    QtMeldingAfhandeling dialogen;
    MeldingAfhandeling *vorige = InstalleerMeldingAfhandeling(&dialogen);
    const auto terugMeldingen = qScopeGuard([vorige] { InstalleerMeldingAfhandeling(vorige); });
    ProgrammaAfhandeling afhandeling;
    StandJet().DAODatabaseKalvor.setWachttijd(los ? 60000 : 400);
    const auto terug = qScopeGuard([] { StandJet().DAODatabaseKalvor.setWachttijd(Verbinding::StandaardWachttijdMs); });
    WerkplekProces werkplek(StandJet().DAODatabaseKalvor.bestand(), WerkplekProces::Slot::Schrijven);
    QVERIFY(werkplek.bezet());
    // Each box that opens: its text and whether the command was over; it closes itself
    // a while later, as a user would.
    bool klaar = false;
    QStringList boxen;
    QTimer kijkNaarBox;
    connect(&kijkNaarBox, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box->property("gezien").toBool())
            return;
        box->setProperty("gezien", true);
        boxen << box->text() + (klaar ? u" (na)"_s : u" (tijdens)"_s);
        QTimer::singleShot(600, box, &QMessageBox::accept);
    });
    kijkNaarBox.start(10);
    Paskijker kijker([&](int pas) {
        if (pas == 3 && los)
            werkplek.loslaten();
    });
    // The focus leaves the field; the command starts before the loop runs again.
    QTest::keyClick(iban, Qt::Key_Tab);
    std::optional<QString> fout;
    try {
        StandJet().DAODatabaseKalvor.voerUit(u"UPDATE Controlebestand SET Licentieplaats = 'Wacht'"_s);
    } catch (const EDAOError &e) {
        fout = e.melding();
    }
    klaar = true;
    QVERIFY(werkplek.wachtTotLos());
    QTRY_COMPARE(boxen.size(), 1);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(boxen, QStringList{u"IBAN is ongeldig (na)"_s});
    QCOMPARE(bool(fout), !los);
    if (fout)
        QVERIFY2(fout->contains(AnderBezig), qPrintable(*fout));
    QCOMPARE(afhandeling.gestopt, 0);
    tab.FormClose();
}

// One action, one wait: an action whose statement met another workstation's lock until
// the wait ran out tells so in a box; what it does after the box belongs to the same
// command and fails at once instead of waiting again.
void TstLopendeRun::eenActieEenWacht()
{
    TestBoekhouding fx;
    QtMeldingAfhandeling dialogen;
    MeldingAfhandeling *vorige = InstalleerMeldingAfhandeling(&dialogen);
    const auto terugMeldingen = qScopeGuard([vorige] { InstalleerMeldingAfhandeling(vorige); });
    QWidget venster;
    actief(venster);
    Verbinding &boek = StandJet().DAODatabaseKalvor;
    boek.setWachttijd(300);
    const auto terug = qScopeGuard([] { StandJet().DAODatabaseKalvor.setWachttijd(Verbinding::StandaardWachttijdMs); });
    WerkplekProces werkplek(boek.bestand(), WerkplekProces::Slot::Exclusief);
    QVERIFY(werkplek.bezet());
    QTimer sluitBox;
    connect(&sluitBox, &QTimer::timeout, this, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->accept();
    });
    sluitBox.start(50);
    Paskijker kijker;
    // The passes of each statement of the action; -1 when it did not fail.
    const auto poging = [&] {
        kijker.opnieuw();
        const int voor = kijker.passen();
        try {
            boek.waarde(u"SELECT count(*) FROM Grootboekrekeningen"_s);
        } catch (const EDAOError &e) {
            const int passen = kijker.passen() - voor;
            ToonFoutmelding(e.melding());
            return passen;
        }
        return -1;
    };
    QList<int> passen;
    QMetaObject::invokeMethod(&venster, [&] { passen << poging() << poging(); }, Qt::QueuedConnection);
    QTRY_COMPARE(passen.size(), 2);
    QVERIFY(passen[0] > 0);
    QCOMPARE(passen[1], 0);
    QVERIFY(werkplek.wachtTotLos());
}

int main(int argc, char **argv)
{
    // Whatever escapes an event handler reaches the program's own exception handler.
    NorvekApplicatie app(argc, argv);
    TstLopendeRun test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_lopenderun.moc"
