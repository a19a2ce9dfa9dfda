// What the user sees around a wait for another workstation, with a real second
// process holding the bookkeeping, the statement database or the users database:
// a log line never holds up or fails what the user asked for and is not lost; a
// message is never replaced by its log line; one action waits once and tells once;
// and a users database held at the start is waited for with a window on screen and
// opened again at "Doorgaan". Message boxes are the program's real modal boxes, so
// their loops run as they do for a user.

#include "app/Inloggen.h"
#include "app/NorvekHoofdScherm.h"
#include "app/StandErr.h"
#include "app/TabbladFabriek.h"
#include "banking/ui/FrmUitvoerenInlezenBankafschriften.h"
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "common/StandFnk.h"
#include "common/ui/QtMeldingAfhandeling.h"
#include "data/BoekhoudingOpenen.h"
#include "data/DataModules.h"
#include "data/DataQueryOpzoeken.h"
#include "data/Gebruikers.h"
#include "data/StandGeb.h"
#include "data/StandJet.h"
#include "journal/VerwerkingOpzet.h"
#include "masterdata/ui/TbsVastGrootboek.h"
#include "masterdata/ui/TbsVastStamPaginas.h"
#include "masterdata/ui/TbsVastStambestand.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/report/PaginaModel.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "reports/AlleenLezenSql.h"
#include "reports/DataRapport.h"
#include "reports/Rapportgenerator.h"
#include "reports/ui/TbsBekGrbKol.h"
#include "reports/ui/TbsPrtGrbTot.h"
#include "reports/ui/TbsRapportgenerator.h"
#include "bankafschriften/BankafschriftenOpzet.h"
#include "support/HoofdschermOpzet.h"
#include "support/Paskijker.h"
#include "support/ProgrammaAfhandeling.h"
#include "support/ProgrammaOmgeving.h"
#include "support/WerkplekProces.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QTimer>

using namespace opzet;
using namespace Qt::StringLiterals;

namespace {

// Every message the program shows, as its real modal box: the box's loop runs (and
// with it what a user's box brings, a new command), its text is kept and it is
// closed as soon as it shows.
class Boxen : public QObject {
public:
    Boxen()
    {
        m_vorige = InstalleerMeldingAfhandeling(&m_dialogen);
        m_klok.setInterval(5);
        connect(&m_klok, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            teksten << box->text();
            box->done(QMessageBox::Ok);
        });
        m_klok.start();
    }
    ~Boxen() override { InstalleerMeldingAfhandeling(m_vorige); }

    QStringList teksten;

private:
    QtMeldingAfhandeling m_dialogen;
    MeldingAfhandeling *m_vorige = nullptr;
    QTimer m_klok;
};

// The waits for another workstation, counted as the window shows them: each stretch
// in which it says "Wachten op een andere werkplek ...". Takes the place of the main
// window's status bar while it lives.
class Wachten {
public:
    Wachten()
    {
        InstalleerWerkweergave([this](const QString &tekst, qint64, qint64) {
            const bool wacht = tekst == WachtTekst();
            if (wacht && !m_wacht)
                ++aantal;
            m_wacht = wacht;
        });
    }
    ~Wachten() { InstalleerWerkweergave({}); }
    Wachten(const Wachten &) = delete;
    Wachten &operator=(const Wachten &) = delete;

    int aantal = 0;

private:
    bool m_wacht = false;
};

// The rows of a bookkeeping's log with their moments, read as another workstation
// would: on a connection of its own.
struct Logrij {
    QString moment;
    QString tekst;
};
QList<Logrij> logVan(const QString &bestand)
{
    Verbinding v(UniekeVerbindingsnaam(u"test-log"_s));
    v.setSlot(Verbinding::Slot::Geen);
    v.open(bestand);
    QList<Logrij> rijen;
    QSqlQuery q = v.voerUit(u"SELECT DatumTijd, Tekst FROM Logboek ORDER BY DatumTijd, rowid"_s);
    while (q.next())
        rijen.append({q.value(0).toString(), q.value(1).toString()});
    return rijen;
}
QStringList teksten(const QList<Logrij> &rijen)
{
    QStringList t;
    for (const Logrij &r : rijen)
        t << r.tekst;
    return t;
}

QString nuOpgeslagen()
{
    return QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

// A ledger account another workstation added: the window's look-ups show it once
// the tables are refreshed.
void rekeningVanElders(const QString &bestand, qint64 nummer)
{
    Verbinding v(UniekeVerbindingsnaam(u"test-elders"_s));
    v.setSlot(Verbinding::Slot::Geen);
    v.open(bestand);
    v.voerUit(u"INSERT INTO Grootboekrekeningen (Nummer, Naam) VALUES (?, 'Van elders')"_s, {nummer});
}

// With NORVEK_SCHERMAFDRUKKEN naming a folder: the window as it stands, for looking at
// it (run under xvfb-run with QT_QPA_PLATFORM=xcb at 1024x768).
void schermafdruk(QWidget &w, const QString &naam)
{
    const QString map = qEnvironmentVariable("NORVEK_SCHERMAFDRUKKEN");
    if (!map.isEmpty())
        w.grab().save(QDir(map).filePath(naam + u".png"_s));
}

bool inLookup(qint64 nummer)
{
    Query &q = DataQueryOpzoeken().QueryGrbNummer;
    for (q.first(); !q.eof(); q.next()) {
        if (q.waarde(u"Nummer"_s).toLongLong() == nummer)
            return true;
    }
    return false;
}

} // namespace

class TstWachtmeldingen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void logregelHoudtNietsOp_data();
    void logregelHoudtNietsOp();
    void bewaardeRegelsInVolgorde_data();
    void bewaardeRegelsInVolgorde();
    void regelNaLangeRun();
    void regelTijdensWachten();
    void afrondenZonderSlot();
    void meldingVoorLogregel();
    void voorbeeldRapportgenerator();
    void eenWachtEenMelding_data();
    void eenWachtEenMelding();
    void inlezenAfschriftenEenMelding();
    void gebruikersbestandBijDeStart_data();
    void gebruikersbestandBijDeStart();
    void focusNaGeweigerdOpslaan_data();
    void focusNaGeweigerdOpslaan();
    void paginaNaGeweigerdeOpening_data();
    void paginaNaGeweigerdeOpening();

private:
    std::unique_ptr<TNorvekHoofdScherm> venster(TestBoekhouding &fx);

    std::unique_ptr<ProgrammaOmgeving> m_omgeving;
};

void TstWachtmeldingen::initTestCase()
{
    RegistreerAlleTabbladen();
}

void TstWachtmeldingen::init()
{
    m_omgeving = std::make_unique<ProgrammaOmgeving>();
}

void TstWachtmeldingen::cleanup()
{
    if (DataModulesBestaan() && Hoofdscherm().BoekhoudingOpen)
        BoekhoudingSluiten();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_omgeving.reset();
}

std::unique_ptr<TNorvekHoofdScherm> TstWachtmeldingen::venster(TestBoekhouding &fx)
{
    kalender2024(fx);
    auto w = HoofdschermMetBoekhouding(fx);
    if (!w)
        return nullptr;
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        return nullptr;
    // Short, so that a log line that still waits fails the case soon.
    StandJet().DAODatabaseKalvor.setWachttijd(1000);
    return w;
}

void TstWachtmeldingen::logregelHoudtNietsOp_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("hoofd"); // -1: the program is closed, -2: the bookkeeping is closed
    QTest::addColumn<int>("sub");
    QTest::addColumn<QString>("regel");
    const int lezen = int(WerkplekProces::Slot::Lezen);
    const int schrijven = int(WerkplekProces::Slot::Schrijven);
    QTest::newRow("Stambestand terwijl een ander leest") << lezen << 4 << 7 << u"Tabblad: Vaste gegevens: Stambestand geselecteerd"_s;
    QTest::newRow("Grootboek terwijl een ander schrijft") << schrijven << 4 << 0 << u"Tabblad: Vaste gegevens: Grootboek geselecteerd"_s;
    QTest::newRow("Bekijken terwijl een ander leest") << lezen << 2 << 0
                                                      << u"Tabblad: Bekijken: Grootboek: Kolommenbalans geselecteerd"_s;
    QTest::newRow("programma sluiten terwijl een ander leest") << lezen << -1 << 0 << u"Bestanden gesloten"_s;
    QTest::newRow("boekhouding sluiten terwijl een ander schrijft") << schrijven << -2 << 0 << u"Bestanden gesloten"_s;
}

// Another workstation reads the bookkeeping, or holds its write lock, while the user
// changes the page or closes. The action is done at once, without a wait or a box (the
// page refreshes its tables, so it shows what another workstation added); the log
// line lands once the other is done, once, with the moment of the action.
void TstWachtmeldingen::logregelHoudtNietsOp()
{
    QFETCH(int, slot);
    QFETCH(int, hoofd);
    QFETCH(int, sub);
    QFETCH(QString, regel);
    TestBoekhouding fx;
    const std::unique_ptr<TNorvekHoofdScherm> w = venster(fx);
    QVERIFY(w);
    const QString bestand = fx.bestand();
    rekeningVanElders(bestand, 4711);
    QVERIFY(!inLookup(4711));

    const qsizetype eerder = teksten(logVan(bestand)).count(regel);
    WerkplekProces ander(bestand, WerkplekProces::Slot(slot));
    QVERIFY(ander.bezet());
    Boxen boxen;
    Wachten wachten;
    const QString voor = nuOpgeslagen();
    if (hoofd == -1) {
        QVERIFY(w->close());
        QVERIFY(!Hoofdscherm().BoekhoudingOpen);
    } else if (hoofd == -2) {
        w->Bestand_Sluiten->trigger();
        QVERIFY(!Hoofdscherm().BoekhoudingOpen);
    } else {
        QVERIFY(w->KiesPagina(hoofd, sub));
        QVERIFY(w->TabbladForm());
        QCOMPARE(w->TabbladForm()->parentWidget(), w->HostPagina(hoofd, sub));
        QVERIFY(inLookup(4711));
    }
    QCOMPARE(boxen.teksten, QStringList());
    QCOMPARE(wachten.aantal, 0);
    QCOMPARE(teksten(logVan(bestand)).count(regel), eerder);

    // The other holds on past the moment of the action.
    QTest::qWait(1100);
    const QString los = nuOpgeslagen();
    QVERIFY(ander.wachtTotLos());
    QTRY_COMPARE_WITH_TIMEOUT(teksten(logVan(bestand)).count(regel), eerder + 1, 30000);
    const QList<Logrij> log = logVan(bestand);
    QCOMPARE(log.last().tekst, regel);
    QVERIFY2(log.last().moment >= voor && log.last().moment < los, qPrintable(log.last().moment));
    QCOMPARE(boxen.teksten, QStringList());
    QCOMPARE(m_omgeving->gestopt, 0);
}

void TstWachtmeldingen::bewaardeRegelsInVolgorde_data()
{
    QTest::addColumn<bool>("vastleggen");
    QTest::newRow("run legt vast") << true;
    QTest::newRow("run draait terug") << false;
}

// Lines kept while another workstation reads land in the order they were logged. A
// run that then takes the write lock keeps its own lines in its transaction, after
// the lines kept before them; its rollback takes its own along but never the kept
// lines, which land all the same.
void TstWachtmeldingen::bewaardeRegelsInVolgorde()
{
    QFETCH(bool, vastleggen);
    TestBoekhouding fx;
    const QString bestand = fx.bestand();
    {
        WerkplekProces ander(bestand, WerkplekProces::Slot::Lezen);
        QVERIFY(ander.bezet());
        SchrijfLogboek(u"eerste"_s);
        SchrijfLogboek(QString(80, u'x') + u"tweede"_s);
        QVERIFY(ander.wachtTotLos());
        Transactie run(fx.db());
        SchrijfLogboek(u"in de run"_s);
        if (vastleggen)
            run.commit();
        else
            run.rollback();
    }
    QStringList verwacht{u"eerste"_s, QString(80, u'x'), u"tweede"_s};
    if (vastleggen)
        verwacht << u"in de run"_s;
    const auto vanafEerste = [&] {
        const QStringList log = teksten(logVan(bestand));
        return log.mid(log.indexOf(u"eerste"_s));
    };
    QTRY_COMPARE_WITH_TIMEOUT(vanafEerste(), verwacht, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(BewaardeLogboekregels(), 0, 30000);
    QTest::qWait(500);
    QCOMPARE(vanafEerste(), verwacht);
}

// A line kept while another workstation reads, retried in a pass of a long run
// (where nothing may use the bookkeeping): it lands soon after the run, without a
// later line to bring it.
void TstWachtmeldingen::regelNaLangeRun()
{
    TestBoekhouding fx;
    const QString bestand = fx.bestand();
    WerkplekProces ander(bestand, WerkplekProces::Slot::Lezen);
    QVERIFY(ander.bezet());
    SchrijfLogboek(u"tijdens het lezen"_s);
    QCOMPARE(BewaardeLogboekregels(), 1);
    // The run passes the loop for a second: the retries fall in its passes.
    QElapsedTimer klok;
    klok.start();
    int passen = 0;
    Paskijker kijker([&](int pas) { passen = pas; });
    while (klok.elapsed() < 1000) {
        QThread::msleep(5);
        BerichtenDoorlaten();
    }
    QVERIFY(passen > 5);
    QVERIFY(ander.wachtTotLos());
    QTRY_VERIFY_WITH_TIMEOUT(teksten(logVan(bestand)).contains(u"tijdens het lezen"_s), 3000);
    QCOMPARE(BewaardeLogboekregels(), 0);
}

// A line logged from inside a wait (the exception handler, a timer of a pass) cannot
// use the connection that waits: it is kept and lands after the wait.
void TstWachtmeldingen::regelTijdensWachten()
{
    TestBoekhouding fx;
    const QString bestand = fx.bestand();
    WerkplekProces ander(bestand, WerkplekProces::Slot::Exclusief);
    QVERIFY(ander.bezet());
    bool gelogd = false;
    Paskijker kijker([&](int) {
        if (gelogd)
            return;
        SchrijfLogboek(u"tijdens het wachten"_s);
        gelogd = true;
        ander.loslaten();
    });
    QCOMPARE(fx.waarde(u"SELECT count(*) FROM Grootboekrekeningen"_s).toInt(), 0);
    QVERIFY(gelogd);
    QVERIFY(ander.wachtTotLos());
    QTRY_VERIFY_WITH_TIMEOUT(teksten(logVan(bestand)).contains(u"tijdens het wachten"_s), 30000);
}

// The program ends while another workstation keeps the bookkeeping: the end does not
// wait for it. The kept lines stay in the data folder, and the next opening of the
// bookkeeping writes them, once, before its own "Bestanden geopend".
void TstWachtmeldingen::afrondenZonderSlot()
{
    const QString bestand = m_omgeving->pad(u"Boek.mdb"_s);
    QVERIFY(QFile::copy(TestBoekhouding::sjabloon(), bestand));
    QVERIFY(QFile::setPermissions(bestand, QFile::ReadOwner | QFile::WriteOwner));
    const QString data = m_omgeving->pad(u"data/"_s);
    {
        OpenBoekhouding(bestand, u"Tester"_s);
        // What the program's opening does: the bookkeeping gets the identity its kept rows name.
        LogboekGeopend(bestand);
        Hoofdscherm().DataDirectory = data;
        WerkplekProces ander(bestand, WerkplekProces::Slot::Exclusief);
        QVERIFY(ander.bezet());
        SchrijfLogboek(u"voor het einde"_s);
        SchrijfLogboek(QString(90, u'y'));
        SluitBoekhouding();
        // A key typed meanwhile is the user's: a try that meets the lock refuses nothing.
        QLineEdit veld;
        QCoreApplication::postEvent(&veld, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, u"a"_s));
        QElapsedTimer klok;
        klok.start();
        LogboekAfronden();
        QVERIFY2(klok.elapsed() < 1000, qPrintable(QString::number(klok.elapsed())));
        QTRY_COMPARE_WITH_TIMEOUT(veld.text(), u"a"_s, 1000);
        QCOMPARE(BewaardeLogboekregels(), 0);
        QVERIFY(ander.wachtTotLos());
    }
    QVERIFY(!teksten(logVan(bestand)).contains(u"voor het einde"_s));
    QCOMPARE(QDir(data + u"Logboek"_s).entryList(QDir::Files).size(), 1);

    DataModulesAanmaken();
    Hoofdscherm().HuidigeGebruiker = u"Tester"_s;
    Hoofdscherm().DataDirectory = data;
    BoekhoudingOpenen(bestand);
    QVERIFY(Hoofdscherm().BoekhoudingOpen);
    const QStringList verwacht{u"voor het einde"_s, QString(80, u'y'), QString(10, u'y'), u"Bestanden geopend"_s};
    QCOMPARE(teksten(logVan(bestand)).mid(0, 4), verwacht);
    BoekhoudingSluiten();
    BoekhoudingOpenen(bestand);
    QCOMPARE(teksten(logVan(bestand)).count(u"voor het einde"_s), 1);
    QTRY_COMPARE_WITH_TIMEOUT(BewaardeLogboekregels(), 0, 30000);
    BoekhoudingSluiten();
    LogboekAfronden();
    QCOMPARE(QDir(data + u"Logboek"_s).entryList(QDir::Files), QStringList());
}

// A message with a log line while another workstation holds the write lock: the
// message shows at once, as it is, and the line follows once the lock allows.
void TstWachtmeldingen::meldingVoorLogregel()
{
    TestBoekhouding fx;
    fx.db().setWachttijd(1000);
    const QString bestand = fx.bestand();
    WerkplekProces ander(bestand, WerkplekProces::Slot::Schrijven);
    QVERIFY(ander.bezet());
    Boxen boxen;
    ProgrammaAfhandeling afhandeling;
    afhandeling.voerUit([] { MeldingEnLogboek(u"Rekening 4711 bestaat niet"_s); });
    QCOMPARE(boxen.teksten, QStringList{u"Rekening 4711 bestaat niet"_s});
    QCOMPARE(afhandeling.gestopt, 0);
    QVERIFY(ander.wachtTotLos());
    QTRY_VERIFY_WITH_TIMEOUT(teksten(logVan(bestand)).contains(u"Rekening 4711 bestaat niet"_s), 30000);
}

// "Voorbeeld" of the report generator while another workstation holds the
// bookkeeping: "Rapport maken" says all along that it waits (its copy of the
// bookkeeping does not first wait unseen); after that one wait, the generator's own
// message, once.
void TstWachtmeldingen::voorbeeldRapportgenerator()
{
    TestBoekhouding fx;
    fx.db().setWachttijd(1000);
    Hoofdscherm().DataDirectory = fx.map() + u'/';
    MaakLegeRapportdatabase(fx.map() + u'/' + RapportbestandNaam);
    TFrmPrintRapportgenerator form;
    QVERIFY(form.Openen());
    RapportItem item;
    item.naam = u"Debiteuren"_s;
    const QString sql = u"SELECT Nummer, Naam FROM Debiteuren"_s;
    {
        AlleenLezenVerbinding v(fx.bestand());
        form.kiesItem(form.DataRapport.bewaarItem(item, LayoutNaarXml(GeneratorStandaardLayout(item.naam, sql, v.kolommen(sql)))));
    }
    bool getoond = false;
    form.toonVoorbeeld = [&getoond](const PaginaModel &, RapportInstellingen &) { getoond = true; };

    WerkplekProces ander(fx.bestand(), WerkplekProces::Slot::Exclusief);
    QVERIFY(ander.bezet());
    Boxen boxen;
    QStringList bezig;
    QTimer kijker;
    connect(&kijker, &QTimer::timeout, this, [&bezig] {
        const auto *d = qobject_cast<TFrmGeneratorBezig *>(QApplication::activeModalWidget());
        if (d && d->isVisible() && !bezig.contains(d->LabelStatus->text()))
            bezig << d->LabelStatus->text();
    });
    kijker.start(5);
    ProgrammaAfhandeling afhandeling;
    afhandeling.voerUit([&form] { form.Voorbeeld(); });
    QVERIFY(!getoond);
    QCOMPARE(bezig, QStringList{WachtTekst()});
    QCOMPARE(boxen.teksten.size(), 1);
    QVERIFY2(boxen.teksten.first().contains(u"een andere werkplek"_s) && !boxen.teksten.first().startsWith(u"De database geeft"_s),
             qPrintable(boxen.teksten.first()));
    QCOMPARE(afhandeling.gestopt, 0);
    QVERIFY(ander.wachtTotLos());
    const QString melding = boxen.teksten.first();
    QTRY_VERIFY_WITH_TIMEOUT(teksten(logVan(fx.bestand())).join(QString()).contains(melding), 30000);
}

void TstWachtmeldingen::eenWachtEenMelding_data()
{
    QTest::addColumn<int>("hoofd");
    QTest::addColumn<int>("sub");
    QTest::newRow("Bekijken: Kolommenbalans") << 2 << 0;
    QTest::newRow("Printen: Grootboek: Totalen") << 3 << 1;
}

// One click on a page while another workstation holds the bookkeeping: one wait and
// one box, which names the bookkeeping and the cause; the page stands.
void TstWachtmeldingen::eenWachtEenMelding()
{
    QFETCH(int, hoofd);
    QFETCH(int, sub);
    TestBoekhouding fx;
    const std::unique_ptr<TNorvekHoofdScherm> w = venster(fx);
    QVERIFY(w);
    WerkplekProces ander(fx.bestand(), WerkplekProces::Slot::Exclusief);
    QVERIFY(ander.bezet());
    Boxen boxen;
    Wachten wachten;
    QVERIFY(w->KiesPagina(hoofd, sub));
    QCOMPARE(wachten.aantal, 1);
    QCOMPARE(boxen.teksten.size(), 1);
    QVERIFY2(boxen.teksten.first().contains(QDir::toNativeSeparators(fx.bestand()))
                 && boxen.teksten.first().contains(u"een andere werkplek"_s),
             qPrintable(boxen.teksten.first()));
    QVERIFY(w->TabbladForm());
    QCOMPARE(w->TabbladForm()->parentWidget(), w->HostPagina(hoofd, sub));
    QCOMPARE(m_omgeving->gestopt, 0);
    // What the log could not take meanwhile lands once the other is done.
    QVERIFY(ander.wachtTotLos());
    QTRY_VERIFY_WITH_TIMEOUT(teksten(logVan(fx.bestand())).join(QString()).contains(boxen.teksten.first()), 30000);
}

// A statement file read while another workstation writes the statement database:
// the dialog itself says that it waits, and the failure is told once, with its cause.
void TstWachtmeldingen::inlezenAfschriftenEenMelding()
{
    BankafschriftenOpzet fx;
    const std::unique_ptr<TNorvekHoofdScherm> w = venster(fx);
    QVERIFY(w);
    fx.afschriften().setWachttijd(1000);
    const QString bestand = fx.bestand(u"r.csv"_s,
                                       "\"NL44RABO0123456789\",\"EUR\",\"20240305\",\"D\",\"1.00\",\"\",\"A\",\"20240306\"\r\n"
                                       "\"NL44RABO0123456789\",\"EUR\",\"20240305\",\"C\",\"2.00\",\"\",\"B\",\"20240306\"\r\n");
    TFrmUitvoerenInlezenBankafschriften d(w.get());
    d.setWindowModality(Qt::ApplicationModal);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    d.ComboBoxKodeBank->setCurrentIndex(d.ComboBoxKodeBank->findText(u"32"_s, Qt::MatchStartsWith));
    d.RzButtonEditBestandsnaam->setText(bestand);

    WerkplekProces ander(fx.afschriftenBestand(), WerkplekProces::Slot::Schrijven);
    QVERIFY(ander.bezet());
    Boxen boxen;
    bool wachtGezien = false;
    Paskijker kijker([&](int) {
        const auto *balk = d.findChild<QStatusBar *>();
        if (!wachtGezien && balk && balk->currentMessage() == WachtTekst()) {
            wachtGezien = true;
            schermafdruk(d, u"Inlezen_wachten"_s);
        }
    });
    d.ButtonOK->click();
    kijker.zetActie({});
    QCOMPARE(boxen.teksten.size(), 1);
    QVERIFY2(boxen.teksten.first().contains(u"NorvekBankafschriften.mdb"_s) && boxen.teksten.first().contains(u"een andere werkplek"_s),
             qPrintable(boxen.teksten.first()));
    QVERIFY(wachtGezien);
    QCOMPARE(d.LabelStatus->text(), u"Fout bij inlezen afschriften"_s);
    QVERIFY(d.findChild<QStatusBar *>()->currentMessage().isEmpty());
    QCOMPARE(fx.aantalAfschriften(), 0);
    QCOMPARE(m_omgeving->gestopt, 0);
}

void TstWachtmeldingen::gebruikersbestandBijDeStart_data()
{
    QTest::addColumn<int>("naLoslaten");
    QTest::newRow("Doorgaan zodra de ander klaar is") << 0;
    QTest::newRow("Doorgaan lang nadat de ander klaar is") << 1500;
}

// Another workstation changes a password while the program starts: the login is on
// screen while the program waits for the users database and says so; the failure is
// told once; "Doorgaan" opens the users database again, and the user logs in.
void TstWachtmeldingen::gebruikersbestandBijDeStart()
{
    QFETCH(int, naLoslaten);
    MaakGebruikersbestand(GebruikersbestandNaam(), u"goed"_s);
    // At the login the main window exists, not yet shown.
    TNorvekHoofdScherm hoofdscherm;
    StandGebAanmaken();
    StandGeb().DAODatabaseGebruiker.setWachttijd(1000);
    WerkplekProces ander(GebruikersbestandNaam(), WerkplekProces::Slot::Exclusief);
    QVERIFY(ander.bezet());
    Boxen boxen;

    QPointer<TInloggen> login;
    bool wachtOpScherm = false;
    bool wachtZonderScherm = false;
    TInloggen venster;
    login = &venster;
    // Modal, as the program shows it.
    venster.setWindowModality(Qt::ApplicationModal);
    venster.show();
    // Its first request behind the login's own call that opens the users database, so
    // that call's wait finds it.
    Paskijker kijker([&](int) {
        const QStatusBar *balk = login ? login->findChild<QStatusBar *>() : nullptr;
        if (login && login->isVisible() && balk && balk->currentMessage() == WachtTekst()) {
            if (!wachtOpScherm)
                schermafdruk(*login, u"Inloggen_wachten"_s);
            wachtOpScherm = true;
        }
        else if (!login || !login->isVisible())
            wachtZonderScherm = true;
    });
    QVERIFY(QTest::qWaitForWindowExposed(&venster));
    QTRY_COMPARE_WITH_TIMEOUT(boxen.teksten.size(), 1, 30000);
    kijker.zetActie({});
    QVERIFY(wachtOpScherm);
    QVERIFY(!wachtZonderScherm);
    QVERIFY2(boxen.teksten.first().contains(u"KalvorUsers.mdc"_s), qPrintable(boxen.teksten.first()));

    QVERIFY(ander.wachtTotLos());
    QTest::qWait(naLoslaten);
    venster.EditGebruiker->setText(u"Kalvor"_s);
    venster.EditWachtwoord->setText(u"goed"_s);
    QTest::mouseClick(venster.ButtonOk, Qt::LeftButton);
    QCOMPARE(venster.result(), int(QDialog::Accepted));
    QCOMPARE(StandGeb().TableGeb.tekst(u"Naam"_s), u"Kalvor"_s);
    QCOMPARE(boxen.teksten.size(), 1);
    QCOMPARE(m_omgeving->gestopt, 0);
}

void TstWachtmeldingen::focusNaGeweigerdOpslaan_data()
{
    QTest::addColumn<QString>("scherm");
    QTest::newRow("Stambestand") << u"stambestand"_s;
    QTest::newRow("Grootboek") << u"grootboek"_s;
}

// Something typed into "Naam:" and the check mark pressed while another workstation
// holds the bookkeeping past the wait: after the refusal's box the focus is back in
// "Naam:", the cursor where it stood, and the next key goes there.
void TstWachtmeldingen::focusNaGeweigerdOpslaan()
{
    QFETCH(QString, scherm);
    TestBoekhouding fx;
    const std::unique_ptr<TNorvekHoofdScherm> w = venster(fx);
    QVERIFY(w);
    fx.voegToe(u"Grootboekrekeningen"_s, {{"Nummer", 8000}, {"Naam", "Omzet"}, {"RekeningSoort", "W"}});
    TabellenVernieuwen();
    QLineEdit *naam = nullptr;
    TDBNavigator *navigator = nullptr;
    if (scherm == u"stambestand") {
        QVERIFY(w->KiesPagina(4, 7));
        auto *tab = qobject_cast<TTbsVastStambestand *>(w->TabbladForm());
        QVERIFY(tab);
        tab->PCStambestand->setCurrentIndex(5);
        naam = qobject_cast<QLineEdit *>(tab->pagina()->editor(u"Licentienaam"_s));
        navigator = tab->DBNavigatorCtr;
    } else {
        QVERIFY(w->KiesPagina(4, 0));
        auto *tab = qobject_cast<TTbsVastGrootboek *>(w->TabbladForm());
        QVERIFY(tab);
        naam = tab->editor<QLineEdit>(u"Naam"_s);
        navigator = tab->DBNavigatorVast;
    }
    QVERIFY(naam && navigator);
    QApplication::setActiveWindow(w.get());
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    naam->setFocus();
    naam->end(false);
    QTest::keyClicks(naam, u"Zuid"_s);
    QTest::keyClick(naam, Qt::Key_Left);
    const QString getypt = naam->text();
    const int cursor = naam->cursorPosition();

    WerkplekProces ander(fx.bestand(), WerkplekProces::Slot::Exclusief);
    QVERIFY(ander.bezet());
    StandJet().DAODatabaseKalvor.setWachttijd(300);
    {
        Boxen boxen;
        QTest::mouseClick(navigator->knop(TDBNavigator::Opslaan), Qt::LeftButton);
        QTRY_COMPARE(boxen.teksten.size(), 1);
        QVERIFY2(boxen.teksten.first().contains(u"een andere werkplek"_s), qPrintable(boxen.teksten.first()));
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }
    // The program waits for the user again, as the box left it.
    QEventLoop lus;
    QTimer::singleShot(50, &lus, &QEventLoop::quit);
    lus.exec();
    QCOMPARE(QApplication::focusWidget(), naam);
    QCOMPARE(naam->text(), getypt);
    QCOMPARE(naam->cursorPosition(), cursor);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
    QCOMPARE(naam->text(), getypt.left(cursor) + u'x' + getypt.mid(cursor));
    QVERIFY(ander.wachtTotLos());
    QCOMPARE(m_omgeving->gestopt, 0);
}

void TstWachtmeldingen::paginaNaGeweigerdeOpening_data()
{
    QTest::addColumn<bool>("hoofdpagina");
    QTest::newRow("nog eens op het tabblad Grootboek") << false;
    QTest::newRow("nog eens op de hoofdpagina Vaste gegevens") << true;
}

// A click on the main page "Vaste gegevens" while another workstation holds the
// bookkeeping past the wait: the box tells it once and no sheet opens. Asked again -
// on the page's tab or on the main page - the sheet opens.
void TstWachtmeldingen::paginaNaGeweigerdeOpening()
{
    QFETCH(bool, hoofdpagina);
    TestBoekhouding fx;
    const std::unique_ptr<TNorvekHoofdScherm> w = venster(fx);
    QVERIFY(w);
    auto *tabbladen = w->findChild<QTabWidget *>(u"PC4"_s);
    QVERIFY(tabbladen);
    QCOMPARE(tabbladen->currentIndex(), 0);
    {
        WerkplekProces ander(fx.bestand(), WerkplekProces::Slot::Exclusief);
        QVERIFY(ander.bezet());
        Boxen boxen;
        QTabBar *paginas = w->PCHoofd->tabBar();
        QTest::mouseClick(paginas, Qt::LeftButton, {}, paginas->tabRect(4).center());
        QCOMPARE(w->PCHoofd->currentIndex(), 4);
        QCOMPARE(boxen.teksten.size(), 1);
        QVERIFY(!w->TabbladForm());
        QVERIFY(ander.wachtTotLos());
    }
    // The user looks at the empty page before clicking again.
    QTest::qWait(50);
    Boxen boxen;
    QTabBar *balk = hoofdpagina ? w->PCHoofd->tabBar() : tabbladen->tabBar();
    QTest::mouseClick(balk, Qt::LeftButton, {}, balk->tabRect(hoofdpagina ? 4 : 0).center());
    QVERIFY(qobject_cast<TTbsVastGrootboek *>(w->TabbladForm()));
    QCOMPARE(w->TabbladForm()->parentWidget(), w->HostPagina(4, 0));
    QCOMPARE(boxen.teksten, QStringList());
    QCOMPARE(m_omgeving->gestopt, 0);
}

QTEST_MAIN(TstWachtmeldingen)
#include "tst_wachtmeldingen.moc"
