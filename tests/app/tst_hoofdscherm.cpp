// The main window: its start-up work (rights, restricted mode, special mode, "/B="),
// the tab-sheet host (page table, blocked and reserved sheets, the page-change
// guard, one fresh sheet per page) and opening and closing a bookkeeping.

#include "support/ModaalBestuurder.h"
#include "app/NorvekHoofdScherm.h"
#include "app/Opdrachtregel.h"
#include "app/PaginaTabel.h"
#include "app/QtVertalingen.h"
#include "app/StandErr.h"
#include "app/TabbladFabriek.h"
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "common/ProgInit.h"
#include "common/ui/QtMeldingAfhandeling.h"
#include "common/ui/TabSheetForm.h"
#include "data/BoekhoudingOpenen.h"
#include "data/DataModules.h"
#include "data/Gebruikers.h"
#include "data/StandGeb.h"
#include "data/StandJet.h"
#include "journal/JournaalOpzet.h"
#include "journal/ui/TbsMutInvMut.h"
#include "masterdata/ui/TbsSysteemGebr.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/report/ui/RapportVoorbeeld.h"
#include "platform/settings/Instellingen.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "reports/ui/TbsPrtGrbTot.h"
#include "support/Bestanden.h"
#include "support/EchteToetsen.h"
#include "support/HoofdschermOpzet.h"
#include "support/ProgrammaOmgeving.h"
#include "support/TestBoekhouding.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTranslator>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

// Stands in for a sheet that is not built yet: counts what the host does with it.
class NepTabblad : public TTabSheetForm {
    Q_OBJECT
public:
    explicit NepTabblad(QWidget *parent) : TTabSheetForm(parent) { ++aangemaakt; }
    void FormClose() override
    {
        ++gesloten;
        if (bijSluiten)
            bijSluiten();
    }
    bool InvoerVastleggen() override { return !vastleggen || vastleggen(); }
    static inline int aangemaakt = 0;
    static inline int gesloten = 0;
    static inline std::function<void()> bijSluiten;
    static inline std::function<bool()> vastleggen;
};

// A master-data sheet: registers the day-book table and moves it, as a create
// handler may; the host refreshes the tables after it, so the move does not survive.
class NepDagboekTab : public NepTabblad {
    Q_OBJECT
public:
    explicit NepDagboekTab(QWidget *parent) : NepTabblad(parent)
    {
        Hoofdscherm().TabelInBewerking = &StandJet().TableADag;
        StandJet().TableADag.last();
    }
};

// A window manager for the test's own X display (Xvfb has none): it frames each window
// with a title bar and borders and keeps the screen's work area, as a desktop does.
class Vensterbeheerder {
public:
    ~Vensterbeheerder()
    {
        if (m_proces.state() != QProcess::NotRunning) {
            m_proces.terminate();
            if (!m_proces.waitForFinished(5000)) {
                m_proces.kill();
                m_proces.waitForFinished();
            }
        }
    }

    // Starts it and waits until it frames a window; why it could not, else empty.
    QString start()
    {
        if (QGuiApplication::platformName() != u"xcb")
            return QStringLiteral("een vensterbeheerder alleen onder X (QT_QPA_PLATFORM=xcb), niet onder %1")
                .arg(QGuiApplication::platformName());
        const QString programma = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (programma.isEmpty())
            return QStringLiteral("openbox is niet geïnstalleerd (scripts/setup.sh)");
        m_proces.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_proces.setStandardOutputFile(QProcess::nullDevice());
        m_proces.start(programma, {QStringLiteral("--sm-disable")});
        if (!m_proces.waitForStarted(5000))
            return QStringLiteral("openbox start niet");
        QWidget proef;
        proef.resize(200, 100);
        proef.show();
        QElapsedTimer klok;
        klok.start();
        while (klok.elapsed() < 10000 && proef.windowHandle()->frameGeometry() == proef.windowHandle()->geometry())
            QTest::qWait(20);
        if (proef.windowHandle()->frameGeometry() == proef.windowHandle()->geometry())
            return QStringLiteral("openbox omlijst geen venster");
        return QString();
    }

    // The window's frame once the window manager stopped moving and sizing it.
    static QRect kaderNaRust(QWidget *venster)
    {
        QRect vorig;
        QRect nu = venster->windowHandle()->frameGeometry();
        for (int i = 0; i < 50 && nu != vorig; ++i) {
            QTest::qWait(40);
            vorig = nu;
            nu = venster->windowHandle()->frameGeometry();
        }
        return nu;
    }

private:
    QProcess m_proces;
};

void nepTabbladenRegistreren()
{
    Registreer<NepTabblad>(QStringLiteral("TTbsSysteemFinVerw"));
    Registreer<NepTabblad>(QStringLiteral("TTbsSysteemRapport"));
    Registreer<NepTabblad>(QStringLiteral("TTbsDivAflFac"));
    Registreer<NepDagboekTab>(QStringLiteral("TTbsVastDagboek"));
}

// Every page with its real sheet while it lives: the pages the other tests give a
// stand-in are measured too.
struct EchteTabbladen {
    EchteTabbladen() { RegistreerAlleTabbladen(); }
    ~EchteTabbladen() { nepTabbladenRegistreren(); }
    EchteTabbladen(const EchteTabbladen &) = delete;
    EchteTabbladen &operator=(const EchteTabbladen &) = delete;
};

void draaiUitgesteld()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TstHoofdscherm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void paginaTabel();
    void ondersteuningAltijdUit();
    void qtSpreektNederlands();
    void schermafdrukken();
    void elkTabbladPastOpHetScherm();
    void elkTabbladPastOpHetSchermOnderX();
    void opbouw();
    void rechtenBepalenZichtbaarheid();
    void beperkteModus_data();
    void beperkteModus();
    void speciaalEnGeblokkeerd();
    void standaardTabbladen();
    void boekhoudingOpenenEnSluiten();
    void sjabloonGeweigerd();
    void paginaWisselingGeweigerd();
    void verwerkingBezig();
    void invoerVastleggenVoorSluiten_data();
    void invoerVastleggenVoorSluiten();
    void geweigerdeRegelBijPaginawisselingOnderX();
    void elkeWisselingNieuwTabblad();
    void rapportlayoutLogtExport();
    void opdrachtregel_data();
    void opdrachtregel();
    void opdrachtregelBestandOntbreekt();
    void opdrachtregelGeenBoekhouding();
    void opdrachtregelOpentEenmaal();
    void mislukteStartstapGaatDoor();
    void sluitenVanVenster();
    void sluitenTijdensVoorbeeld();

private:
    // A bookkeeping file with its control record, closed again, ready to be opened.
    QString boekhouding();
    // Logs the user in: a users file with Kalvor and `naam` with these rights.
    void gebruiker(const QString &naam, const QString &rechten);
    std::unique_ptr<TNorvekHoofdScherm> venster(const QStringList &argumenten = {});
    // The window of a user with every right, at work, beside the filled bookkeeping
    // `bestand` that the sheet tests show.
    std::unique_ptr<TNorvekHoofdScherm> schermenVenster(const QString &bestand);
    QStringList log() { return m_fx->logboek(); }

    std::unique_ptr<ProgrammaOmgeving> m_omgeving;
    std::unique_ptr<TestBoekhouding> m_fx;
};

void TstHoofdscherm::initTestCase()
{
    RegistreerAlleTabbladen();
    nepTabbladenRegistreren();
}

void TstHoofdscherm::init()
{
    m_omgeving = std::make_unique<ProgrammaOmgeving>();
    NepTabblad::aangemaakt = 0;
    NepTabblad::gesloten = 0;
    NepTabblad::bijSluiten = {};
    NepTabblad::vastleggen = {};
    InstalleerBankafschriftenKoppeling({});
}

void TstHoofdscherm::cleanup()
{
    NepTabblad::bijSluiten = {};
    NepTabblad::vastleggen = {};
    if (DataModulesBestaan() && Hoofdscherm().BoekhoudingOpen)
        BoekhoudingSluiten();
    draaiUitgesteld();
    m_fx.reset();
    InstalleerBankafschriftenKoppeling({});
    m_omgeving.reset();
}

QString TstHoofdscherm::boekhouding()
{
    m_fx = std::make_unique<TestBoekhouding>();
    m_fx->db().voerUit(QStringLiteral("UPDATE Controlebestand SET Licentienaam = '  Bakkerij Oost ', Licentieplaats = 'Velsterhout'"));
    BoekhoudingSluiten();
    return m_fx->bestand();
}

void TstHoofdscherm::gebruiker(const QString &naam, const QString &rechten)
{
    MaakGebruikersbestand(GebruikersbestandNaam(), QStringLiteral("beheer"));
    StandGebAanmaken();
    StandGeb().Openen(GebruikersbestandNaam());
    StandGeb().DAODatabaseGebruiker.voerUit(QStringLiteral("INSERT INTO Gebruikers (Naam, Wachtwoord, Rechten) VALUES (?, ?, ?)"),
                                            {naam, WachtwoordVersleutelen(QStringLiteral("x")), rechten});
    StandGeb().TableGeb.ververs();
    QVERIFY(StandGeb().TableGeb.locate(QStringLiteral("Naam"), naam));
}

std::unique_ptr<TNorvekHoofdScherm> TstHoofdscherm::venster(const QStringList &argumenten)
{
    return std::make_unique<TNorvekHoofdScherm>(argumenten);
}

void TstHoofdscherm::paginaTabel()
{
    QCOMPARE(HoofdPaginas().size(), 9);
    QCOMPARE(PaginaTabel().size(), 54);
    int perHoofd[9] = {};
    QSet<QString> klassen;
    for (const PaginaRij &rij : PaginaTabel()) {
        QCOMPARE(rij.sub, perHoofd[rij.hoofd]); // in page order, without gaps
        ++perHoofd[rij.hoofd];
        klassen.insert(rij.klasse);
        QVERIFY(rij.recht >= 1 && rij.recht <= 51 && rij.recht != 41);
    }
    QCOMPARE(QList<int>(perHoofd, perHoofd + 9), (QList<int>{3, 6, 6, 9, 11, 8, 1, 9, 1}));
    QCOMPARE(klassen.size(), 54);
    QCOMPARE(ZoekPagina(4, 0)->klasse, QStringLiteral("TTbsVastGrootboek"));
    QCOMPARE(ZoekPagina(4, 0)->recht, 23);
    QCOMPARE(ZoekPagina(7, 4)->recht, 47);
    QCOMPARE(ZoekPagina(5, 5)->titel, QStringLiteral("Diversen: Kopiëren perioden"));
    QVERIFY(!ZoekPagina(6, 1));
}

// The maker's remote-assistance program is a Windows program: even with a file of
// that name in the program folder the item stays disabled.
void TstHoofdscherm::ondersteuningAltijdUit()
{
    const QString programma = Instellingen::ProgrammaDirectory() + QStringLiteral("QuellbeekQS_nl.exe");
    SchrijfBestand(programma, "MZ");
    auto w = venster();
    w->StartWerk();
    QFile::remove(programma);
    QVERIFY(!w->Help_OndersteuningOpAfstand->isEnabled());
}

// Qt's own dialogs and buttons speak Dutch once its translations are loaded.
void TstHoofdscherm::qtSpreektNederlands()
{
    QTranslator *vertaling = QtVertalingenLaden(*QCoreApplication::instance());
    QVERIFY(vertaling);
    QDialogButtonBox knoppen(QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No);
    QCOMPARE(knoppen.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annuleren"));
    QCOMPARE(knoppen.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Ja"));
    QCoreApplication::removeTranslator(vertaling);
    delete vertaling;
}

namespace {

// A small bookkeeping with a record on every master-data sheet, for looking at the sheets.
void vulVoorSchermen(const QString &bestand)
{
    Verbinding v(QStringLiteral("vullen"));
    v.open(bestand);
    for (const char *sql :
         {"UPDATE Controlebestand SET Begindatum03 = '2024-03-01', Einddatum03 = '2024-03-31', Maximumperiode = 12",
          "INSERT INTO Dagboeken (Nummer, Naam, Soort) VALUES (10, 'Bank ABN AMRO zakelijke rekening', 2)",
          "INSERT INTO Grootboekrekeningen (Nummer, Naam) VALUES (1100, 'Bank'), (8000, 'Omzet hoog tarief')",
          "INSERT INTO Debiteuren (Nummer, Naam, Adres, Postcode, Plaats) VALUES "
          "(1, 'Bakkerij De Korenschoof', 'Dorpsstraat 12', '2911 AB', 'Nieuwerkerk aan den IJssel')",
          "INSERT INTO Crediteuren (Nummer, Naam, Adres, Postcode, Plaats) VALUES "
          "(1, 'Groothandel Meelfabriek', 'Industrieweg 101', '7772 XA', 'Hardenberg-Heemse')",
          "INSERT INTO Journaal (Dagboek, Periode, Boekingsdatum, Regelnummer, SoortBoeking, GrbDebCre, Bedrag, "
          "DebetCredit, Tegenrekening) VALUES (10, 3, '2024-03-31', 1, 'G', 8000, 1000000, 'C', 1100)"})
        v.voerUit(QString::fromUtf8(sql));
}

} // namespace

std::unique_ptr<TNorvekHoofdScherm> TstHoofdscherm::schermenVenster(const QString &bestand)
{
    vulVoorSchermen(bestand);
    gebruiker(QStringLiteral("Alles"), QString(100, u'1'));
    auto w = venster({QStringLiteral("/SPECIAL")});
    w->StartWerk();
    return w;
}

// With NORVEK_SCHERMAFDRUKKEN naming a folder: every built tab sheet in the main
// window as a 1024x768 screen leaves it inside a frame, on a small filled bookkeeping, one PNG per sheet, for looking at
// them (run under xvfb-run with QT_QPA_PLATFORM=xcb to see the real fonts).
void TstHoofdscherm::schermafdrukken()
{
    const QString map = qEnvironmentVariable("NORVEK_SCHERMAFDRUKKEN");
    if (map.isEmpty())
        QSKIP("NORVEK_SCHERMAFDRUKKEN not set");
    QDir().mkpath(map);
    EchteTabbladen echt;
    const QString bestand = boekhouding();
    MeldingScript meldingen;
    auto w = schermenVenster(bestand);
    // What a 1024x768 screen leaves inside a window manager's frame.
    w->setWindowState(Qt::WindowNoState);
    w->resize(QSize(1024, 768) - TNorvekHoofdScherm::KaderRuimte());
    w->show();
    QVERIFY(w->BoekhoudingKiezenEnOpenen(bestand));
    for (const PaginaRij &rij : PaginaTabel()) {
        if (!TabbladBekend(rij.klasse) || !w->SubPaginas(rij.hoofd)->isTabVisible(rij.sub))
            continue;
        w->PCHoofd->setCurrentIndex(rij.hoofd);
        w->SubPaginas(rij.hoofd)->setCurrentIndex(rij.sub);
        QCoreApplication::processEvents();
        // Lists that stay hidden until asked for are asked for.
        if (auto *open = w->TabbladForm() ? w->TabbladForm()->findChild<QAbstractButton *>(QStringLiteral("SpdOpen")) : nullptr)
            open->click();
        QCoreApplication::processEvents();
        QVERIFY(w->grab().save(QDir(map).filePath(rij.klasse + QStringLiteral(".png"))));
    }
}

// On a screen of 1024x768 every sheet fits the main window: none makes it grow past the
// screen, which would cut off the status bar and keep that size on the later pages. The
// sheet's room, with the menu, tool bar, tab bars and status bar around it and the room a
// window manager's frame takes, counts: offscreen no frame is known, so a desktop's usual
// one is added; the run under X measures a real one.
void TstHoofdscherm::elkTabbladPastOpHetScherm()
{
    EchteTabbladen echt;
    const QString bestand = boekhouding();
    MeldingScript meldingen;
    auto w = schermenVenster(bestand);
    w->resize(1024, 768);
    w->show();
    QVERIFY(w->BoekhoudingKiezenEnOpenen(bestand));
    QStringList teGroot;
    for (const PaginaRij &rij : PaginaTabel()) {
        if (!TabbladBekend(rij.klasse) || !w->SubPaginas(rij.hoofd)->isTabVisible(rij.sub))
            continue;
        w->PCHoofd->setCurrentIndex(rij.hoofd);
        w->SubPaginas(rij.hoofd)->setCurrentIndex(rij.sub);
        QCoreApplication::processEvents();
        const QSize nodig = w->minimumSizeHint() + TNorvekHoofdScherm::KaderRuimte();
        if (nodig.width() > 1024 || nodig.height() > 768)
            teGroot << QStringLiteral("%1: %2x%3").arg(rij.klasse).arg(nodig.width()).arg(nodig.height());
    }
    QVERIFY2(teGroot.isEmpty(), qPrintable(teGroot.join(u", ")));
}

// Under a window manager that frames the window with a title bar and borders, as a
// user's desktop does, the whole window - frame, menu, tool bar, tab bars, status bar -
// stays on a 1024x768 screen on every sheet, and no sheet is squeezed below what it needs.
void TstHoofdscherm::elkTabbladPastOpHetSchermOnderX()
{
    Vensterbeheerder beheerder;
    if (const QString ontbreekt = beheerder.start(); !ontbreekt.isEmpty()) {
        if (OnderXGevraagd())
            QFAIL(qPrintable(ontbreekt));
        QSKIP(qPrintable(ontbreekt + QStringLiteral(": loopt in de CTest-test onder X (-x)")));
    }
    EchteTabbladen echt;
    const QString bestand = boekhouding();
    MeldingScript meldingen;
    auto w = schermenVenster(bestand);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(w->BoekhoudingKiezenEnOpenen(bestand));
    const QRect scherm = w->screen()->availableGeometry();
    QCOMPARE(scherm.size(), QSize(1024, 768));
    QStringList buiten;
    const auto meet = [&](const QString &waar) {
        const QRect kader = Vensterbeheerder::kaderNaRust(w.get());
        if (!scherm.contains(kader))
            buiten << QStringLiteral("%1: %2x%3 op %4,%5").arg(waar).arg(kader.width()).arg(kader.height()).arg(kader.x()).arg(kader.y());
        // A window kept on the screen by being made smaller than its sheet needs clips it.
        const QSize nodig = w->minimumSizeHint();
        if (w->width() < nodig.width() || w->height() < nodig.height())
            buiten << QStringLiteral("%1: %2x%3 nodig, %4x%5 gekregen")
                          .arg(waar).arg(nodig.width()).arg(nodig.height()).arg(w->width()).arg(w->height());
    };
    meet(QStringLiteral("geopend"));
    for (const PaginaRij &rij : PaginaTabel()) {
        if (!TabbladBekend(rij.klasse) || !w->SubPaginas(rij.hoofd)->isTabVisible(rij.sub))
            continue;
        QVERIFY(w->KiesPagina(rij.hoofd, rij.sub));
        meet(rij.klasse);
    }
    QVERIFY2(buiten.isEmpty(), qPrintable(buiten.join(u", ")));
}

void TstHoofdscherm::opbouw()
{
    auto w = venster();
    QCOMPARE(Hoofdscherm().BasisTitel, QStringLiteral("Norvek ") + ProgrammaVersie());
    QCOMPARE(w->windowTitle(), Hoofdscherm().BasisTitel);
    QVERIFY(!w->Bestand_Sluiten->isEnabled());
    QCOMPARE(w->Bestand_Nieuw->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    QCOMPARE(w->Bestand_Openen->toolTip(), QStringLiteral("Boekhouding openen"));
    QCOMPARE(w->Bestand_Afsluiten->toolTip(), QStringLiteral("Programma afsluiten"));
    QCOMPARE(w->Help_Inhoud->toolTip(), QStringLiteral("Help"));
    QCOMPARE(w->SpdPrinterInstellen->toolTip(), QStringLiteral("Printer instellen"));
    QCOMPARE(w->PCHoofd->count(), 9);
    for (int h = 0; h < 9; ++h)
        QCOMPARE(w->PCHoofd->tabText(h), HoofdPaginas().at(h));
    for (const PaginaRij &rij : PaginaTabel())
        QCOMPARE(w->SubPaginas(rij.hoofd)->tabText(rij.sub), rij.caption);
    QVERIFY(!Hoofdscherm().InternetModus);
    QVERIFY(!w->TabbladForm());
    // The hint of a command goes to the message pane.
    QStatusTipEvent hint(QStringLiteral("Boekhouding openen"));
    QCoreApplication::sendEvent(w.get(), &hint);
    QCOMPARE(w->RzStatusMelding->text(), QStringLiteral("Boekhouding openen"));
}

void TstHoofdscherm::rechtenBepalenZichtbaarheid()
{
    // Only right 50: the bank-statement sheet needs its database open too.
    gebruiker(QStringLiteral("Bank"), QString(49, u'0') + u'1');
    {
        auto w = venster();
        w->StartWerk();
        QCOMPARE(Hoofdscherm().HuidigeGebruiker, QStringLiteral("Bank"));
        for (int h = 0; h < 9; ++h)
            QVERIFY(!w->PCHoofd->isTabVisible(h));
    }
    QFile bank(m_omgeving->pad(QStringLiteral("data/NorvekBankafschriften.mdb")));
    QVERIFY(bank.open(QIODevice::WriteOnly));
    bank.close();
    QString geopend;
    InstalleerBankafschriftenKoppeling({[&geopend](const QString &b) {
                                            geopend = b;
                                            return true;
                                        },
                                        {}});
    auto w = venster();
    w->StartWerk();
    QVERIFY(Hoofdscherm().BankafschriftenOpen);
    QCOMPARE(geopend, Instellingen::DataDirectory() + QStringLiteral("NorvekBankafschriften.mdb"));
    QVERIFY(w->PCHoofd->isTabVisible(0));
    QVERIFY(!w->SubPaginas(0)->isTabVisible(0));
    QVERIFY(w->SubPaginas(0)->isTabVisible(2));
    QCOMPARE(w->PCHoofd->currentIndex(), 0);
    QCOMPARE(w->SubPaginas(0)->currentIndex(), 2);
}

void TstHoofdscherm::beperkteModus_data()
{
    QTest::addColumn<int>("hoe"); // 0 "/INTERNET", 1 internet.txt, 2 unreadable internet.txt, 3 folder of that name
    QTest::newRow("/INTERNET") << 0;
    QTest::newRow("internet.txt") << 1;
    QTest::newRow("onleesbaar internet.txt") << 2;
    QTest::newRow("map internet.txt") << 3;
}

void TstHoofdscherm::beperkteModus()
{
    QFETCH(int, hoe);
    const QString marker = m_omgeving->pad(QStringLiteral("data/internet.txt"));
    if (hoe == 1 || hoe == 2) {
        QFile f(marker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("\xff\xfe\x00garbage");
        f.close();
        if (hoe == 2)
            QFile::setPermissions(marker, {});
    } else if (hoe == 3) {
        QDir().mkpath(marker);
    }
    gebruiker(QStringLiteral("Alles"), QString(100, u'1'));
    auto w = venster(hoe == 0 ? QStringList{QStringLiteral("/INTERNET")} : QStringList{});
    w->StartWerk();
    QVERIFY(Hoofdscherm().InternetModus);
    for (QAction *a : {w->Bestand_Nieuw, w->Bestand_Openen, w->Bestand_Herstel, w->Bestand_Verplaatsen,
                       w->Bestand_Archiveren, w->Bestand_Terugplaatsen, w->Bestand_Sluiten})
        QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
    const QList<QPair<int, int>> verborgen{{5, 6}, {6, 0}, {7, 2}, {7, 3}, {7, 4}, {7, 5}, {8, 0}};
    for (const PaginaRij &rij : PaginaTabel()) {
        const bool moetWeg = verborgen.contains({rij.hoofd, rij.sub}) || rij.zichtbaar == PaginaRij::Zichtbaar::Speciaal
            || rij.zichtbaar == PaginaRij::Zichtbaar::RechtBankafschriften;
        QCOMPARE(w->SubPaginas(rij.hoofd)->isTabVisible(rij.sub), !moetWeg);
    }
    QVERIFY(!w->PCHoofd->isTabVisible(6));
    QVERIFY(!w->PCHoofd->isTabVisible(8));
    QVERIFY(w->PCHoofd->isTabVisible(7));
    if (hoe == 2)
        QFile::setPermissions(marker, QFile::ReadOwner | QFile::WriteOwner);
}

void TstHoofdscherm::speciaalEnGeblokkeerd()
{
    const QString bestand = boekhouding();
    QString rechten(100, u'1');
    rechten[33] = u'0';
    gebruiker(QStringLiteral("Zonder34"), rechten);
    {
        auto w = venster();
        w->StartWerk();
        QVERIFY(!w->SubPaginas(7)->isTabVisible(6));
    }
    auto w = venster({QStringLiteral("/SPECIAL")});
    w->StartWerk();
    for (int s : {6, 7, 8})
        QVERIFY(w->SubPaginas(7)->isTabVisible(s));
    QVERIFY(w->BoekhoudingKiezenEnOpenen(bestand));
    QVERIFY(w->KiesPagina(7, 6));
    QVERIFY(qobject_cast<TTbsGeblokkeerd *>(w->TabbladForm()));
    // The rights are checked first: the blocked sheet's form was never made.
    QCOMPARE(NepTabblad::aangemaakt, 0);
    // The log keeps rows of 80 characters.
    const QStringList regels = log();
    QCOMPARE(regels.mid(regels.size() - 2).join(QString()),
             QStringLiteral("Tabblad: Systeembeheer: Financiële gegevens verwijderen (geblokkeerd) geselecteerd"));
    auto *label = w->TabbladForm()->findChild<QLabel *>();
    QCOMPARE(label->text(), QStringLiteral("Deze pagina is voor u niet beschikbaar"));
}

void TstHoofdscherm::standaardTabbladen()
{
    const QString bestand = boekhouding();
    QString rechten(100, u'0');
    rechten[35] = u'1'; // only "A&fletteren facturen" of "&Diversen"
    gebruiker(QStringLiteral("Afletteren"), rechten);
    auto w = venster();
    w->StartWerk();
    QVERIFY(w->BoekhoudingKiezenEnOpenen(bestand));
    QCOMPARE(w->PCHoofd->currentIndex(), 5);
    QCOMPARE(w->SubPaginas(5)->currentIndex(), 2);
    QCOMPARE(NepTabblad::aangemaakt, 1);
    QCOMPARE(log().last(), QStringLiteral("Tabblad: Diversen: Afletteren facturen geselecteerd"));
}

void TstHoofdscherm::boekhoudingOpenenEnSluiten()
{
    const QString bestand = boekhouding();
    gebruiker(QStringLiteral("Alles"), QString(100, u'1'));
    auto w = venster();
    w->StartWerk();
    MeldingScript meldingen;
    QVERIFY(w->BoekhoudingKiezenEnOpenen(bestand));
    QCOMPARE(w->windowTitle(), Hoofdscherm().BasisTitel + QStringLiteral("  Bakkerij Oost te Velsterhout"));
    QVERIFY(w->Bestand_Sluiten->isEnabled());
    // Archiving takes a snapshot, also of the open bookkeeping; restoring and moving wait.
    QVERIFY(w->Bestand_Archiveren->isEnabled());
    QVERIFY(!w->Bestand_Terugplaatsen->isEnabled());
    QVERIFY(!w->Bestand_Verplaatsen->isEnabled());
    const QStringList regels = log();
    const int geopend = int(regels.lastIndexOf(QStringLiteral("Bestanden geopend")));
    QVERIFY(geopend >= 0);
    QCOMPARE(regels.mid(geopend + 1), QStringList{QStringLiteral("Tabblad: Mutaties: Invoeren mutaties geselecteerd")});
    auto *invoer = qobject_cast<TTbsMutInvMut *>(w->TabbladForm());
    QVERIFY(invoer);
    QCOMPARE(invoer->parentWidget(), w->HostPagina(0, 0));
    QCOMPARE(Instellingen().DirectoryLezen(), QFileInfo(bestand).absolutePath() + u'/');
    QVERIFY(meldingen.meldingen().isEmpty());
    // A page whose sheet is not built yet shows the reserved placeholder with its indexes.
    const PaginaRij *leeg = nullptr;
    for (const PaginaRij &rij : PaginaTabel()) {
        if (!TabbladBekend(rij.klasse) && rij.zichtbaar == PaginaRij::Zichtbaar::Recht) {
            leeg = &rij;
            break;
        }
    }
    if (leeg) {
        QVERIFY(w->KiesPagina(leeg->hoofd, leeg->sub));
        auto *gereserveerd = qobject_cast<TTbsGereserveerd *>(w->TabbladForm());
        QVERIFY(gereserveerd);
        QCOMPARE(gereserveerd->LabelNummer->text(), QStringLiteral("%1 %2").arg(leeg->hoofd).arg(leeg->sub));
        QCOMPARE(gereserveerd->parentWidget(), w->HostPagina(leeg->hoofd, leeg->sub));
    }

    // Closing: the log line comes before the sheet's close handler; caption back.
    QVERIFY(w->KiesPagina(4, 1));
    QStringList bijSluiten;
    NepTabblad::bijSluiten = [this, &bijSluiten] { bijSluiten = log(); };
    QTest::qWait(0);
    w->Bestand_Sluiten->trigger();
    QCOMPARE(bijSluiten.last(), QStringLiteral("Bestanden gesloten"));
    QVERIFY(!Hoofdscherm().BoekhoudingOpen);
    QCOMPARE(w->windowTitle(), Hoofdscherm().BasisTitel);
    QVERIFY(!w->TabbladForm());
    QVERIFY(!w->Bestand_Sluiten->isEnabled());
    QVERIFY(w->Bestand_Archiveren->isEnabled());
    QCOMPARE(Hoofdscherm().TabelInBewerking, nullptr);
}

void TstHoofdscherm::sjabloonGeweigerd()
{
    QTemporaryDir map;
    const QString sjabloon = map.filePath(QStringLiteral("ADMINISTRATIE leeg.MDB"));
    QVERIFY(QFile::copy(TestBoekhouding::sjabloon(), sjabloon));
    DataModulesAanmaken();
    auto w = venster();
    MeldingScript meldingen;
    QVERIFY(!w->BoekhoudingKiezenEnOpenen(sjabloon));
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Administratie leeg.mdb kan niet geopend worden")});
    QVERIFY(Instellingen().DirectoryLezen().isEmpty());
    DataModulesOpruimen();
}

void TstHoofdscherm::paginaWisselingGeweigerd()
{
    const QString bestand = boekhouding();
    gebruiker(QStringLiteral("Alles"), QString(100, u'1'));
    auto w = venster();
    w->StartWerk();
    QVERIFY(w->BoekhoudingKiezenEnOpenen(bestand));
    MeldingScript meldingen;

    // The users tab registers its table; an unsaved click keeps the page.
    QVERIFY(w->KiesPagina(7, 0));
    auto *gebruikers = qobject_cast<TTbsSysteemGebr *>(w->TabbladForm());
    QVERIFY(gebruikers);
    QCheckBox *vakje = gebruikers->CheckBox(1);
    QTest::mouseClick(vakje, Qt::LeftButton, {}, QPoint(6, vakje->height() / 2));
    QVERIFY(StandGeb().TableGeb.isBewerkend());
    QVERIFY(!w->KiesPagina(7, 1));
    QVERIFY(!w->KiesPagina(0, 0));
    QCOMPARE(meldingen.meldingen(), (QStringList{QStringLiteral("Wijziging is nog niet opgeslagen"),
                                                 QStringLiteral("Wijziging is nog niet opgeslagen")}));
    QCOMPARE(w->PCHoofd->currentIndex(), 7);
    QCOMPARE(w->SubPaginas(7)->currentIndex(), 0);
    QCOMPARE(w->TabbladForm(), gebruikers);

    StandGeb().TableGeb.cancel();
    QVERIFY(w->KiesPagina(7, 1));
    QCOMPARE(log().last(), QStringLiteral("Tabblad: Systeembeheer: Logboek geselecteerd"));
    QCOMPARE(Hoofdscherm().TabelInBewerking, nullptr);

    // A master-data table in edit, set as a sheet does.
    QVERIFY(w->KiesPagina(4, 1));
    QCOMPARE(Hoofdscherm().TabelInBewerking, &StandJet().TableADag);
    StandJet().TableADag.append();
    meldingen.wis();
    QVERIFY(!w->KiesPagina(4, 2));
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Wijziging is nog niet opgeslagen")});
    StandJet().TableADag.cancel();
    // A table registered but not in edit lets go, whatever else is busy.
    Hoofdscherm().VerwerkingBezig = true;
    QVERIFY(w->KiesPagina(4, 2));
    Hoofdscherm().VerwerkingBezig = false;
}

void TstHoofdscherm::verwerkingBezig()
{
    const QString bestand = boekhouding();
    gebruiker(QStringLiteral("Alles"), QString(100, u'1'));
    auto w = venster();
    w->StartWerk();
    QVERIFY(w->BoekhoudingKiezenEnOpenen(bestand));
    MeldingScript meldingen;
    Hoofdscherm().VerwerkingBezig = true;
    QVERIFY(!w->KiesPagina(1, 0));
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Verwerking is nog bezig")});
    Hoofdscherm().VerwerkingBezig = false;
    QVERIFY(w->KiesPagina(1, 0));
}

void TstHoofdscherm::invoerVastleggenVoorSluiten_data()
{
    QTest::addColumn<QString>("opdracht");
    QTest::addColumn<bool>("stamgegevens"); // a master-data sheet with its record in edit, else a sheet with a row typed
    for (const char *opdracht : {"andere pagina", "boekhouding sluiten", "programma sluiten"}) {
        QTest::addRow("getypte rij, %s", opdracht) << opdracht << false;
        QTest::addRow("stamgegevens in bewerking, %s", opdracht) << opdracht << true;
    }
}

// Every command that closes the sheet - another page, closing the bookkeeping, closing the
// program - first has what the user typed in it stored: a sheet with a row being typed is
// asked to store it, and its refusal (told by the sheet) keeps the page, the bookkeeping
// and the program; a master-data record in edit is refused as a page change refuses it,
// after its fields were taken (so a wrong date is told with its field's own message).
// Once stored, the command runs.
void TstHoofdscherm::invoerVastleggenVoorSluiten()
{
    QFETCH(QString, opdracht);
    QFETCH(bool, stamgegevens);
    const QString bestand = boekhouding();
    gebruiker(QStringLiteral("Alles"), QString(100, u'1'));
    auto w = venster();
    w->StartWerk();
    QVERIFY(w->BoekhoudingKiezenEnOpenen(bestand));
    w->show();
    const PaginaRij *blad = nullptr;
    for (const PaginaRij &rij : PaginaTabel()) {
        if (rij.klasse == (stamgegevens ? u"TTbsVastDagboek"_s : u"TTbsDivAflFac"_s))
            blad = &rij;
    }
    QVERIFY(blad);
    QVERIFY(w->KiesPagina(blad->hoofd, blad->sub));
    QPointer<TTabSheetForm> tab = w->TabbladForm();
    int gevraagd = 0;
    // A master-data sheet takes its fields into the record, which stays in edit.
    bool vastgelegd = stamgegevens;
    // While the sheet is asked (and tells a refusal), its page is the one in front.
    QList<int> paginaBijVragen;
    NepTabblad::vastleggen = [&] {
        ++gevraagd;
        paginaBijVragen << w->PCHoofd->currentIndex() << w->SubPaginas(blad->hoofd)->currentIndex();
        return vastgelegd;
    };
    if (stamgegevens)
        StandJet().TableADag.append();
    const auto sluiten = [&] {
        if (opdracht == u"andere pagina")
            return w->KiesPagina(0, 0);
        if (opdracht == u"boekhouding sluiten")
            w->Bestand_Sluiten->trigger();
        else
            w->close();
        return !Hoofdscherm().BoekhoudingOpen;
    };
    MeldingScript meldingen;

    QVERIFY(!sluiten());
    QCOMPARE(meldingen.meldingen(), stamgegevens ? QStringList{u"Wijziging is nog niet opgeslagen"_s} : QStringList());
    QCOMPARE(gevraagd, 1);
    QVERIFY(Hoofdscherm().BoekhoudingOpen);
    QCOMPARE(w->TabbladForm(), tab.data());
    QCOMPARE(NepTabblad::gesloten, 0);
    QCOMPARE(w->PCHoofd->currentIndex(), blad->hoofd);
    QCOMPARE(paginaBijVragen, (QList<int>{blad->hoofd, blad->sub}));

    if (stamgegevens)
        QVERIFY(StandJet().TableADag.isBewerkend() && (StandJet().TableADag.cancel(), true));
    vastgelegd = true;
    QVERIFY(sluiten());
    QCOMPARE(gevraagd, 2);
    QCOMPARE(NepTabblad::gesloten, 1);
}

// Journal entry in the main window: a new line against an obsolete contra account is
// typed for real, its cell still open, and the user clicks another main page. The line's
// store is refused with a box, shown over the journal page - the tab bar does not show
// the other page, empty, meanwhile - and after it the keyboard focus is in the refused
// cell: the account typed next goes there and the line is stored with it.
void TstHoofdscherm::geweigerdeRegelBijPaginawisselingOnderX()
{
    ECHTE_TOETSEN_NODIG();
    m_fx = std::make_unique<TestBoekhouding>();
    JournaalOpzet::standaard().schrijfNaar(*m_fx);
    auto w = HoofdschermMetBoekhouding(*m_fx);
    QVERIFY(w);
    QtMeldingAfhandeling dialogen;
    MeldingAfhandeling *vorige = InstalleerMeldingAfhandeling(&dialogen);
    const auto terug = qScopeGuard([vorige] { InstalleerMeldingAfhandeling(vorige); });
    w->setGeometry(0, 0, 1024, 768);
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QVERIFY(w->KiesPagina(0, 0));
    auto *tab = qobject_cast<TTbsMutInvMut *>(w->TabbladForm());
    QVERIFY(tab);
    tab->JvDBLookupComboDagboek->setCurrentIndex(tab->JvDBLookupComboDagboek->findData(6));
    tab->RzButtonEditPeriode->setText(QStringLiteral("1"));
    tab->JvDateEditBoekingsdatum->setDatum(QDate(2024, 1, 31));
    tab->SpdBOpenClick();
    QVERIFY(tab->QueryJrn().isOpen());
    QCOMPARE(tab->HuidigeKolom(), JournaalKolom::Nummer);

    EchteToetsen toetsen;
    int paginaTijdensBox = -1;
    bool journaalZichtbaar = false;
    BoxBeantwoorder boxen(toetsen, [&] {
        paginaTijdensBox = w->PCHoofd->currentIndex();
        journaalZichtbaar = tab->isVisible();
    });
    QVERIFY(TypMetPauzes(toetsen, QStringLiteral("8000")));
    toetsen.druk({u"Return"_s});
    QVERIFY(toetsen.wachtTotKlaar());
    QCOMPARE(tab->HuidigeKolom(), JournaalKolom::Tegenr);
    QVERIFY(TypMetPauzes(toetsen, QStringLiteral("9999")));
    QTabBar *balk = w->PCHoofd->tabBar();
    QVERIFY(EchteKlik(balk, balk->tabRect(1).center()));
    QVERIFY(QTest::qWaitFor([&] { return boxen.klaar(); }, 20000));
    QTest::qWait(PauzeMs + 500);
    QVERIFY(VensterWeerActief(w.get()));
    QWidget *focus = QApplication::focusWidget();
    const QString focusNaBox = focus ? QString::fromLatin1(focus->metaObject()->className()) : u"geen"_s;

    QVERIFY(TypMetPauzes(toetsen, QStringLiteral("2000")));
    toetsen.druk({u"Down"_s});
    QVERIFY(toetsen.wachtTotKlaar());
    QTest::qWait(300);

    QCOMPARE(boxen.teksten, QStringList{u"Tegenrekening niet aanwezig; "_s});
    QCOMPARE(paginaTijdensBox, 0);
    QVERIFY(journaalZichtbaar);
    QCOMPARE(w->PCHoofd->currentIndex(), 0);
    QCOMPARE(w->TabbladForm(), tab);
    QVERIFY2(focus && (focus == tab->DBGridJrn || tab->DBGridJrn->isAncestorOf(focus)), qPrintable(focusNaBox));
    QCOMPARE(m_fx->waarde(u"SELECT GrbDebCre || ':' || Tegenrekening FROM Journaal"_s).toString(), u"8000:2000"_s);
    QCOMPARE(m_omgeving->gestopt, 0);
}

void TstHoofdscherm::elkeWisselingNieuwTabblad()
{
    const QString bestand = boekhouding();
    gebruiker(QStringLiteral("Alles"), QString(100, u'1'));
    auto w = venster();
    w->StartWerk();
    QVERIFY(w->BoekhoudingKiezenEnOpenen(bestand));
    QVERIFY(w->KiesPagina(4, 1));
    QPointer<TTabSheetForm> eerste = w->TabbladForm();
    // The sheet moved the day-book table in its create handler; the host refreshed it.
    QCOMPARE(StandJet().TableADag.rij(), StandJet().TableADag.isLeeg() ? -1 : 0);
    QVERIFY(w->KiesPagina(4, 2));
    QVERIFY(w->KiesPagina(4, 1));
    QVERIFY(w->TabbladForm() != eerste.data());
    draaiUitgesteld();
    QVERIFY(eerste.isNull());
    QCOMPARE(NepTabblad::aangemaakt, 2);
    QCOMPARE(NepTabblad::gesloten, 1);
    const QStringList regels = log();
    QCOMPARE(regels.mid(regels.size() - 3),
             (QStringList{QStringLiteral("Tabblad: Vaste gegevens: Dagboeken geselecteerd"),
                          QStringLiteral("Tabblad: Vaste gegevens: Subtotalen geselecteerd"),
                          QStringLiteral("Tabblad: Vaste gegevens: Dagboeken geselecteerd")}));
    // The sheet fills its page.
    QCOMPARE(w->TabbladForm()->parentWidget(), w->HostPagina(4, 1));
}

void TstHoofdscherm::rapportlayoutLogtExport()
{
    const QString bestand = boekhouding();
    gebruiker(QStringLiteral("Alles"), QString(100, u'1'));
    auto w = venster();
    w->StartWerk();
    QVERIFY(w->BoekhoudingKiezenEnOpenen(bestand));
    QVERIFY(w->KiesPagina(7, 5));
    QCOMPARE(log().last(), QStringLiteral("Tabblad: Systeembeheer: Export geselecteerd"));
}

void TstHoofdscherm::opdrachtregel_data()
{
    QTest::addColumn<QStringList>("argumenten");
    QTest::addColumn<QString>("boekhouding");
    QTest::addColumn<bool>("excel");
    QTest::addColumn<bool>("internet");
    QTest::addColumn<bool>("speciaal");
    const QString b = QStringLiteral("/B=");
    QTest::newRow("niets") << QStringList{} << QString() << false << false << false;
    QTest::newRow("boekhouding") << QStringList{b + u"/data/Boek 1.mdb"_s} << u"/data/Boek 1.mdb"_s << false << false << false;
    // The whole rest of the argument, an '=' or a switch inside it too.
    QTest::newRow("rest van het argument") << QStringList{b + u"/a=b/INTERNET.mdb"_s} << u"/a=b/INTERNET.mdb"_s << false
                                           << false << false;
    QTest::newRow("laatste telt") << QStringList{b + u"een.mdb"_s, b + u"twee.mdb"_s} << u"twee.mdb"_s << false << false
                                  << false;
    QTest::newRow("lege laatste") << QStringList{b + u"een.mdb"_s, b} << QString() << false << false << false;
    QTest::newRow("alle schakelaars") << QStringList{u"/EXPEXCKST"_s, u"/INTERNET"_s, u"/SPECIAL"_s} << QString() << true
                                      << true << true;
    // Compared by their beginning: what follows does not matter.
    QTest::newRow("met aanhangsel") << QStringList{u"/INTERNETX"_s, u"/SPECIAL=1"_s} << QString() << false << true << true;
    QTest::newRow("kleine letters tellen niet") << QStringList{u"/b=Boek.mdb"_s, u"/internet"_s, u"/Special"_s} << QString()
                                                << false << false << false;
    QTest::newRow("te kort") << QStringList{u"/B"_s, u"/EXPEXC"_s, u"/INTER"_s} << QString() << false << false << false;
    QTest::newRow("onbekend") << QStringList{u"Boek.mdb"_s, u"-B=Boek.mdb"_s, u" /INTERNET"_s} << QString() << false
                              << false << false;
}

void TstHoofdscherm::opdrachtregel()
{
    QFETCH(QStringList, argumenten);
    const Opdrachtregel r = LeesOpdrachtregel(argumenten);
    QTEST(r.Boekhouding, "boekhouding");
    QTEST(r.ExportExcelKostenplaatsen, "excel");
    QTEST(r.InternetModus, "internet");
    QTEST(r.SpecialModus, "speciaal");
}

void TstHoofdscherm::opdrachtregelBestandOntbreekt()
{
    DataModulesAanmaken();
    gebruiker(QStringLiteral("Alles"), QString(100, u'1'));
    const QString naam = m_omgeving->pad(QStringLiteral("Mijn administratie 2024.mdb"));
    MeldingScript meldingen;
    auto w = venster({QStringLiteral("/B=") + naam});
    w->StartWerk();
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Bestand ") + naam + QStringLiteral(" niet aanwezig")});
    QVERIFY(!Hoofdscherm().BoekhoudingOpen);
    DataModulesOpruimen();
}

void TstHoofdscherm::opdrachtregelGeenBoekhouding()
{
    DataModulesAanmaken();
    gebruiker(QStringLiteral("Alles"), QString(100, u'1'));
    const QString naam = m_omgeving->pad(QStringLiteral("brief.mdb"));
    QFile f(naam);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(2048, 'z'));
    f.close();
    MeldingScript meldingen;
    auto w = venster({QStringLiteral("/INTERNET"), QStringLiteral("/B=") + naam});
    w->StartWerk();
    // The program's words, not the engine's.
    QCOMPARE(meldingen.meldingen(), QStringList{naam + QStringLiteral(" kan niet geopend worden")});
    QVERIFY(!Hoofdscherm().BoekhoudingOpen);
    QCOMPARE(m_omgeving->gestopt, 0);
    QVERIFY(!w->PCHoofd->isTabVisible(8));
    QVERIFY(!w->Bestand_Openen->isEnabled());
    DataModulesOpruimen();
}

void TstHoofdscherm::opdrachtregelOpentEenmaal()
{
    const QString bestand = boekhouding();
    gebruiker(QStringLiteral("Alles"), QString(100, u'1'));
    auto w = venster({QStringLiteral("/EXPEXCKST"), QStringLiteral("/B=") + bestand});
    w->show();
    QTRY_VERIFY(w->StartWerkGedaan());
    QVERIFY(Hoofdscherm().BoekhoudingOpen);
    QVERIFY(Hoofdscherm().ExportExcelKostenplaatsen);
    QCOMPARE(Hoofdscherm().HuidigeBoekhouding, bestand);
    w->hide();
    w->show();
    w->StartWerk();
    QTest::qWait(10);
    QCOMPARE(log().count(QStringLiteral("Bestanden geopend")), 1);
}

void TstHoofdscherm::mislukteStartstapGaatDoor()
{
    DataModulesAanmaken();
    gebruiker(QStringLiteral("Alles"), QString(100, u'1'));
    QFile bank(m_omgeving->pad(QStringLiteral("data/NorvekBankafschriften.mdb")));
    QVERIFY(bank.open(QIODevice::WriteOnly));
    bank.close();
    InstalleerBankafschriftenKoppeling({[](const QString &) -> bool { throw EDAOError(QStringLiteral("bestand op slot")); }, {}});
    MeldingScript meldingen;
    auto w = venster({QStringLiteral("/INTERNET")});
    w->StartWerk();
    QCOMPARE(meldingen.meldingen(),
             QStringList{QStringLiteral("De database geeft de volgende foutmelding: (EDAOError: bestand op slot)")});
    QVERIFY(!Hoofdscherm().BankafschriftenOpen);
    // Restricted mode and the tab visibility were applied all the same.
    QVERIFY(!w->Bestand_Openen->isEnabled());
    QVERIFY(!w->PCHoofd->isTabVisible(6));
    QVERIFY(!w->SubPaginas(0)->isTabVisible(2));
    QCOMPARE(m_omgeving->gestopt, 0);
    DataModulesOpruimen();
}

void TstHoofdscherm::sluitenVanVenster()
{
    const QString bestand = boekhouding();
    gebruiker(QStringLiteral("Alles"), QString(100, u'1'));
    bool bankGesloten = false;
    Hoofdscherm().BankafschriftenOpen = false;
    auto w = venster();
    w->StartWerk();
    InstalleerBankafschriftenKoppeling({{}, [&bankGesloten] { bankGesloten = true; }});
    Hoofdscherm().BankafschriftenOpen = true;
    QVERIFY(w->BoekhoudingKiezenEnOpenen(bestand));
    w->show();
    w->close();
    QVERIFY(!Hoofdscherm().BoekhoudingOpen);
    QVERIFY(bankGesloten);
    QVERIFY(!StandGeb().TableGeb.isOpen());
    // The log of the closed file ends with the closing line.
    Verbinding v(QStringLiteral("test_na"));
    v.open(bestand);
    QCOMPARE(v.waarde(QStringLiteral("SELECT Tekst FROM Logboek ORDER BY DatumTijd DESC, rowid DESC LIMIT 1")).toString(),
             QStringLiteral("Bestanden gesloten"));
}

// A close request reaches the window while the print preview of a tab is open (the
// session ends, another program asks), and so does the command that closes the
// bookkeeping: both are refused and told, so the preview and the tab that printed keep
// the bookkeeping they show. Once the preview is closed, everything goes on as before.
void TstHoofdscherm::sluitenTijdensVoorbeeld()
{
    boekhouding();
    MeldingScript meldingen;
    auto w = HoofdschermMetBoekhouding(*m_fx);
    QVERIFY(w);
    w->show();
    QVERIFY(w->KiesPagina(3, 1));
    QPointer<TTbsPrtGrbTot> tab = qobject_cast<TTbsPrtGrbTot *>(w->TabbladForm());
    QVERIFY(tab);
    QString titel;
    ModaalBestuurder bestuurder([&](QWidget *voorbeeld) {
        titel = voorbeeld->windowTitle();
        QCoreApplication::postEvent(w.get(), new QCloseEvent);
        QMetaObject::invokeMethod(w->Bestand_Sluiten, &QAction::trigger, Qt::QueuedConnection);
        QCoreApplication::sendPostedEvents();
        static_cast<QDialog *>(voorbeeld)->reject();
    });
    bestuurder.past = [](QWidget *d) { return qobject_cast<RapportVoorbeeld *>(d) != nullptr; };
    tab->SpdButtonStart->click();
    QVERIFY(bestuurder.gedaan && !bestuurder.bleefOpen);
    QVERIFY(titel.startsWith(QStringLiteral("Afdrukvoorbeeld")));
    QCOMPARE(meldingen.meldingen(),
             (QStringList{QStringLiteral("Het programma kan niet worden afgesloten zolang het venster \"%1\" open is").arg(titel),
                          QStringLiteral("De boekhouding kan niet worden gesloten zolang het venster \"%1\" open is").arg(titel)}));
    QVERIFY(Hoofdscherm().BoekhoudingOpen);
    QCOMPARE(w->TabbladForm(), tab.data());
    QCOMPARE(m_omgeving->gestopt, 0);
    w->Bestand_Sluiten->trigger();
    QVERIFY(!Hoofdscherm().BoekhoudingOpen);
}

QTEST_MAIN(TstHoofdscherm)
#include "tst_hoofdscherm.moc"
