// The VAT and fixed-asset tabs in the main window: their registration, the VAT tab's
// states and boxes, the asset register holding the page while an item is unsaved, the
// depreciation run from its button and the print tabs' parameters. With
// NORVEK_SCHERMAFDRUKKEN set, each tab is also saved as a PNG of the window at
// 1024x768, for looking at.

#include "BtwActivaOpzet.h"
#include "support/EchteToetsen.h"
#include "support/HoofdschermOpzet.h"

#include "app/NorvekHoofdScherm.h"
#include "app/StandErr.h"
#include "app/TabbladFabriek.h"
#include "common/ui/FrmDialoog.h"
#include "common/ui/QtMeldingAfhandeling.h"
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "common/ui/QtMeldingAfhandeling.h"
#include "data/BoekhoudingOpenen.h"
#include "data/StandGeb.h"
#include "data/StandJet.h"
#include "data/ui/FrmLookup.h"
#include "journal/ui/KostenplaatsEdit.h"
#include "journal/ui/StatusVerwerking.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/report/RapportUitvoer.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/QelNumDBEdit.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "support/EchteToetsen.h"
#include "vat_assets_closing/ui/AfschrijvingGroepKeuze.h"
#include "vat_assets_closing/ui/TbsMutAfs.h"
#include "vat_assets_closing/ui/TbsPrtAfs.h"
#include "vat_assets_closing/ui/TbsPrtBtw.h"
#include "vat_assets_closing/ui/TbsVwkAfsJnp.h"
#include "vat_assets_closing/ui/TbsVwkBtw.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QToolButton>

using namespace btwopzet;
using namespace Qt::StringLiterals;

namespace {

// Fills a fresh fixture with the data that every test that builds a window relies on: the VAT
// settings, three box accounts whose amounts the VAT tab reads, journal 70, asset group 210 and
// its single item.
void vullen(TestBoekhouding &fx)
{
    btwInstellingen(fx, QStringLiteral("K"));
    // These amounts make up the return checked below: box 1A shows a turnover of 1.000 and VAT of
    // 179, and 5B shows 40, so 5G comes to 179 - 40 = 139.
    boxrekening(fx, 8000, QStringLiteral("1AW"), {{1, "-1000,00"}});
    boxrekening(fx, 1500, QStringLiteral("1AB"), {{1, "-179,00"}});
    boxrekening(fx, 1520, QStringLiteral("5B"), {{2, "40,00"}});
    dagboek(fx, 70, QStringLiteral("Memoriaal"));
    // Creates the ledger accounts that group 210 names on the next lines as its depreciation, cost
    // and book-value accounts.
    for (qint64 n : {210, 215, 4810, 8900})
        rekening(fx, n);
    // Cost centre 10 is the one that the item below is booked to.
    fx.voegToe(QStringLiteral("Kostenplaatsen"), {{"Nummer", 10}, {"Naam", "Winkel"}});
    fx.voegToe(QStringLiteral("AfschrijvingGroepen"), {{"Afschrijvingsgroep", 210}, {"Naam", "Inventaris"},
                                                        {"GrootboekAfschrijving", 215}, {"GrootboekKosten", 4810},
                                                        {"GrootboekBoekwaarde", 8900}, {"Methode", 1},
                                                        {"PercentageBedrag", QVariant::fromValue(eur("20"))}});
    // At first this is the only item in group 210. registerHoudtPaginaVast counts it as one row,
    // and verkeerdeInvoerInItem overwrites it when its row is not about a new item.
    fx.voegToe(QStringLiteral("AfschrijvingItems"),
               {{"Afschrijvingsgroep", 210}, {"Omschrijving", "Kassa"}, {"Aanschafdatum", QDate(2024, 1, 1)},
                {"Datum1", QDate(2024, 1, 1)}, {"Aanschafwaarde", QVariant::fromValue(eur("12000"))}, {"Methode", 1},
                {"PercentageBedrag1", QVariant::fromValue(eur("20"))}, {"Kostenplaats", 10}});
    // Journal 70 is the one that afschrijvingStarten expects to see on LabelDagboek.
    fx.db().voerUit(QStringLiteral("UPDATE AfschrijvingControle SET Dagboeknummer = 70, Afronding = 0"));
}

} // namespace

// Each private slot runs as one test, with init before it and cleanup after it. m_tmp, m_fx and
// m_venster hold the state of that one test and are cleared again in cleanup.
class TstBtwActivaSchermen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before all tests; the tabs it registers are the ones geregistreerd looks up by
    // class name.
    void initTestCase();
    void init();
    void cleanup();

    void geregistreerd();
    void btwTabblad();
    void btwTabbladDefinitief();
    void btwGetypteDatum_data();
    void btwGetypteDatum();
    void btwHandmatigVakGeenGetal();
    void btwGetypteDatumOnderX_data();
    void btwGetypteDatumOnderX();
    void registerHoudtPaginaVast();
    void verkeerdeInvoerInItem_data();
    void verkeerdeInvoerInItem();
    void naEigenVerwijderingOnderX();
    void afschrijvingStarten();
    void printTabbladen();
    void printBtwGetypteDatum();
    void schermafdrukken();

private:
    // Builds a new fixture in m_fx and a main window on it. Each test that calls it starts from
    // the data of vullen alone.
    std::unique_ptr<TNorvekHoofdScherm> venster();
    // venster() as m_venster, shown and active: a field's message on leaving waits for it.
    bool actiefVenster();
    // Selects a page by its two numbers and returns the page's form as T. It returns null when the
    // page is refused or when the form there is of another class.
    template <typename T> T *kies(int hoofd, int sub);

    // The temporary folder holding this test's settings and data; init replaces it for every test.
    std::unique_ptr<QTemporaryDir> m_tmp;
    std::unique_ptr<TestBoekhouding> m_fx;
    // Cleanup destroys this first, before the bookkeeping is closed and the fixture is dropped.
    std::unique_ptr<TNorvekHoofdScherm> m_venster;
};

void TstBtwActivaSchermen::initTestCase()
{
    RegistreerAlleTabbladen();
}

void TstBtwActivaSchermen::init()
{
    // A new temporary folder per test, so settings and data written by one test never reach the
    // next.
    m_tmp = std::make_unique<QTemporaryDir>();
    // Points user-scope INI settings into the temporary folder, so the tests never read or write
    // the real user configuration.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_tmp->filePath(QStringLiteral("config")));
    qputenv("NORVEK_HOME", QFile::encodeName(m_tmp->filePath(QStringLiteral("data"))));
    QDir().mkpath(m_tmp->filePath(QStringLiteral("data")));
    // Installs a stop action that does nothing; cleanup installs an empty one again.
    InstalleerStopActie([] {});
    FoutAfhandelingInstalleren();
    InstalleerBankafschriftenKoppeling({});
}

void TstBtwActivaSchermen::cleanup()
{
    // The window goes first, while the bookkeeping and the fixture it was built on still exist.
    m_venster.reset();
    // The && keeps Hoofdscherm().BoekhoudingOpen from being read when DataModulesBestaan() is
    // false.
    if (DataModulesBestaan() && Hoofdscherm().BoekhoudingOpen)
        BoekhoudingSluiten();
    // Runs pending deleteLater deletions now, so objects queued for deletion are destroyed before
    // m_fx is reset on the next line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_fx.reset();
    StandGebOpruimen();
    InstalleerStopActie({});
    InstalleerUitzonderingAfhandelaar({});
    InstalleerBankafschriftenKoppeling({});
}

std::unique_ptr<TNorvekHoofdScherm> TstBtwActivaSchermen::venster()
{
    m_fx = std::make_unique<TestBoekhouding>();
    vullen(*m_fx);
    auto w = HoofdschermMetBoekhouding(*m_fx);
    // A null window is passed on unchanged; every caller checks it with QVERIFY. The size matches
    // the 1024x768 of the screenshots.
    if (w)
        w->resize(1024, 768);
    return w;
}

bool TstBtwActivaSchermen::actiefVenster()
{
    // Stored in m_venster rather than returned, so cleanup destroys it like any other window.
    m_venster = venster();
    if (!m_venster)
        return false;
    m_venster->show();
    QApplication::setActiveWindow(m_venster.get());
    // Returns the result of the wait, so a window that never becomes active makes the caller's
    // QVERIFY fail.
    return QTest::qWaitForWindowActive(m_venster.get());
}

template <typename T> T *TstBtwActivaSchermen::kies(int hoofd, int sub)
{
    // When KiesPagina refuses, the current page stays; registerHoudtPaginaVast checks that
    // TabbladForm() is then still the old tab.
    if (!m_venster->KiesPagina(hoofd, sub))
        return nullptr;
    // qobject_cast yields null for a form of another class, so a wrong page pair also fails the
    // caller's QVERIFY(tab).
    return qobject_cast<T *>(m_venster->TabbladForm());
}

void TstBtwActivaSchermen::geregistreerd()
{
    // QVERIFY2 reports the class name that is missing from the registry.
    for (const char *klasse : {"TTbsVwkBtw", "TTbsPrtBtw", "TTbsMutAfs", "TTbsVwkAfsJnp", "TTbsPrtAfs"})
        QVERIFY2(TabbladBekend(QLatin1String(klasse)), klasse);
}

void TstBtwActivaSchermen::btwTabblad()
{
    m_venster = venster();
    QVERIFY(m_venster);
    auto *tab = kies<TTbsVwkBtw>(1, 3);
    QVERIFY(tab);
    QCOMPARE(tab->LabelPeriodeBTW->text(), QStringLiteral("BTW-aangifte Kwartaal:"));
    QCOMPARE(tab->Label1A->text(), QStringLiteral("Belast met 21,00%"));
    QCOMPARE(tab->RzButtonEditPeriodeBoek->text(), QStringLiteral("3")); // quarter 1 ends with March
    QCOMPARE(tab->JvDateEditDatumBoek->text(), QStringLiteral("31-03-2024"));
    // Before anything has been read, the middle panel is hidden and there is nothing to close.
    QVERIFY(!tab->PanelMidden->isVisibleTo(tab));
    QVERIFY(!tab->SpdSluit->isEnabled());

    // Text that is no number counts as empty: period 1.
    tab->RzButtonEditPeriodeBTW->setText(QStringLiteral("twee"));
    emit tab->RzButtonEditPeriodeBTW->editingFinished();
    QCOMPARE(tab->RzButtonEditPeriodeBTW->text(), QStringLiteral("1"));
    // Booking period 61 picked: the picker applies no rules.
    QTimer::singleShot(0, this, [] {
        TFrmLookupPeriode *kiezer = PeriodeLookup();
        // ZoekItem gives the row holding "61"; selecting it and clicking the button takes that
        // period.
        kiezer->ListBoxZoeken->setCurrentRow(kiezer->ZoekItem(QStringLiteral("61")));
        kiezer->ButtonSelecteren->click();
    });
    emit tab->RzButtonEditPeriodeBoek->knopGeklikt();
    QCOMPARE(tab->RzButtonEditPeriodeBoek->text(), QStringLiteral("61"));
    // Choosing period 61 also moves the booking date, to 31-12-2023.
    QCOMPARE(tab->JvDateEditDatumBoek->text(), QStringLiteral("31-12-2023"));

    // Read for quarter 1: the booking period of 2023 gives way to March, date and all,
    // and the edits show what the return was read for.
    tab->SpdOpen->click();
    QCOMPARE(tab->RzButtonEditPeriodeBoek->text(), QStringLiteral("3"));
    QCOMPARE(tab->JvDateEditDatumBoek->text(), QStringLiteral("31-03-2024"));
    // Once the return is read, the panel shows and the VAT period can no longer be changed.
    QVERIFY(tab->PanelMidden->isVisibleTo(tab));
    QVERIFY(!tab->RzButtonEditPeriodeBTW->isEnabled());
    // The stored -1000,00 is shown positive, with a thousands dot and no decimals.
    QCOMPARE(tab->edit(QStringLiteral("W1A"))->text(), QStringLiteral("1.000"));
    QCOMPARE(tab->edit(QStringLiteral("B1A"))->text(), QStringLiteral("179"));
    QVERIFY(tab->LabelSter1A->isVisibleTo(tab)); // 179 against 210
    QVERIFY(!tab->LabelSter1B->isVisibleTo(tab));
    // 5G is 1A's VAT less 5B: 179 - 40 = 139.
    QCOMPARE(tab->edit(QStringLiteral("B5G"))->text(), QStringLiteral("139"));
    // Boxes filled from the ledger are read-only, while 5D is one that can be typed into.
    QVERIFY(tab->edit(QStringLiteral("W1A"))->isReadOnly());
    QVERIFY(!tab->edit(QStringLiteral("B5D"))->isReadOnly());
    QVERIFY(tab->ButtonStart->isEnabled());
    // The electronic return stays disabled until the return has been processed.
    QVERIFY(!tab->SpdButtonBTWaangifte->isEnabled());

    // 139 - 9,50 = 129,50, shown rounded as 130. The supplement follows 5G, and 5D itself is
    // reformatted with two decimals.
    tab->edit(QStringLiteral("B5D"))->setText(QStringLiteral("9,5"));
    emit tab->edit(QStringLiteral("B5D"))->editingFinished();
    QCOMPARE(tab->edit(QStringLiteral("B5G"))->text(), QStringLiteral("130")); // 129,50 shown whole
    QCOMPARE(tab->edit(QStringLiteral("B5D"))->text(), QStringLiteral("9,50"));
    QCOMPARE(tab->RzNumericEditSuppletie->text(), QStringLiteral("130"));

    // The script answers yes to the one question that Start asks and records its text for the
    // check below.
    MeldingScript meldingen;
    meldingen.antwoorden({true});
    tab->ButtonStart->click();
    QCOMPARE(meldingen.vragen(), QStringList{QStringLiteral("Aangifte definitief verwerken")});
    QVERIFY(!tab->ButtonStart->isEnabled());
    QVERIFY(tab->SpdButtonBTWaangifte->isEnabled());
    // Processing marks period 1 as processed and stores 5D as 95000, that is 9,50 times 10000.
    QCOMPARE(m_fx->waarde(QStringLiteral("SELECT BTWPeriodeVerwerkt FROM Controlebestand")).toInt(), 1);
    QCOMPARE(m_fx->waarde(QStringLiteral("SELECT VraagBedrag5D FROM BTWtotalen WHERE Periode = 1")).toLongLong(), 95000);

    // Closing hides the panel again and lets the user read another period, but the electronic
    // return is disabled once more.
    tab->SpdSluit->click();
    QVERIFY(!tab->PanelMidden->isVisibleTo(tab));
    QVERIFY(tab->SpdOpen->isEnabled());
    QVERIFY(!tab->SpdButtonBTWaangifte->isEnabled());
}

void TstBtwActivaSchermen::btwTabbladDefinitief()
{
    m_venster = venster();
    QVERIFY(m_venster);
    // Marks quarter 1 as processed before the page opens, so the tab starts on period 2.
    controle(*m_fx, QStringLiteral("BTWPeriodeVerwerkt"), 1);
    // Set before the page is chosen; the last line of the test sets it back to false.
    Hoofdscherm().InternetModus = true;
    auto *tab = kies<TTbsVwkBtw>(1, 3);
    QVERIFY(tab);
    QCOMPARE(tab->RzButtonEditPeriodeBTW->text(), QStringLiteral("2"));
    // Quarter 1 is processed: shown final, without "&Start verwerking"; restricted mode
    // keeps the electronic return away.
    tab->RzButtonEditPeriodeBTW->setText(QStringLiteral("1"));
    emit tab->RzButtonEditPeriodeBTW->editingFinished();
    tab->SpdOpen->click();
    // Reading a processed period yields a final return, so neither processing nor the electronic
    // return can be started.
    QVERIFY(tab->aangifte().AangifteDefinitief);
    QVERIFY(!tab->ButtonStart->isEnabled());
    QVERIFY(!tab->SpdButtonBTWaangifte->isEnabled());
    Hoofdscherm().InternetModus = false;
}

void TstBtwActivaSchermen::btwGetypteDatum_data()
{
    QTest::addColumn<QString>("getypt");
    QTest::addColumn<QString>("weg");
    QTest::addColumn<QDate>("gelezen"); // invalid: refused

    // The date 31-02-2024 does not exist, so it is refused however the field is left.
    QTest::newRow("niet bestaand, Gegevens inlezen") << u"31-02-2024"_s << u"inlezen"_s << QDate();
    // Digits without separators are refused in this field too.
    QTest::newRow("zonder scheiding, Gegevens inlezen") << u"15032024"_s << u"inlezen"_s << QDate();
    QTest::newRow("niet bestaand, klik in de boekperiode") << u"31-02-2024"_s << u"periode"_s << QDate();
    // The speed button takes no focus: the date typed is still the one the return is read for.
    QTest::newRow("goed, Gegevens inlezen") << u"15-03-2024"_s << u"inlezen"_s << QDate(2024, 3, 15);
}

// The booking date of the return: a wrong one is told with the field's own message and
// kept, and nothing is read for the date shown before; a good one typed is read for.
void TstBtwActivaSchermen::btwGetypteDatum()
{
    QFETCH(QString, getypt);
    QFETCH(QString, weg);
    QFETCH(QDate, gelezen);
    QVERIFY(actiefVenster());
    auto *tab = kies<TTbsVwkBtw>(1, 3);
    QVERIFY(tab);
    MeldingScript meldingen;
    DatumEdit *datum = tab->JvDateEditDatumBoek;
    // The click gives the date edit focus, so the later click on another widget is what leaves it.
    QTest::mouseClick(datum, Qt::LeftButton);
    datum->selectAll();
    // Typing replaces the selected text, so only the typed date is in the field.
    QTest::keyClicks(datum, getypt);
    if (weg == u"inlezen")
        QTest::mouseClick(tab->SpdOpen, Qt::LeftButton);
    else
        QTest::mouseClick(tab->RzButtonEditPeriodeBoek, Qt::LeftButton);
    // Lets queued handling of leaving the field run before anything is checked.
    QCoreApplication::processEvents();

    if (gelezen.isValid()) {
        QCOMPARE(meldingen.meldingen(), QStringList());
        QVERIFY(tab->PanelMidden->isVisibleTo(tab));
        QCOMPARE(tab->aangifte().Boekingsdatum, gelezen);
        QCOMPARE(datum->datum(), gelezen);
        return;
    }
    QCOMPARE(meldingen.meldingen(),
             QStringList{u"De ingevoerde datum bij T/m periode boekhouding is niet correct: gebruik dd-mm-jjjj"_s});
    // The refused text stays as typed and the focus goes back to the field.
    QCOMPARE(datum->text(), getypt);
    QVERIFY(datum->hasFocus());
    QVERIFY(!tab->PanelMidden->isVisibleTo(tab));
    // Nothing was read, yet the user can still read once the date is corrected.
    QVERIFY(tab->SpdOpen->isEnabled());

    // Corrected, the return is read for it.
    meldingen.wis();
    datum->selectAll();
    QTest::keyClicks(datum, u"15-03-2024"_s);
    QTest::mouseClick(tab->SpdOpen, Qt::LeftButton);
    QCOMPARE(meldingen.meldingen(), QStringList());
    QVERIFY(tab->PanelMidden->isVisibleTo(tab));
    QCOMPARE(tab->aangifte().Boekingsdatum, QDate(2024, 3, 15));
}

// A manual box that holds no number ("-") is told with its name and kept, never taken as
// 0; "Gegevens afsluiten" stores nothing while it stands, and the number typed over it
// counts as typed, thousands separators and all.
void TstBtwActivaSchermen::btwHandmatigVakGeenGetal()
{
    QVERIFY(actiefVenster());
    auto *tab = kies<TTbsVwkBtw>(1, 3);
    QVERIFY(tab);
    // Reads quarter 1 first so that the boxes exist; 5G starts at 139.
    tab->SpdOpen->click();
    QCOMPARE(tab->edit(u"B5G"_s)->text(), u"139"_s);
    MeldingScript meldingen;
    QLineEdit *vak = tab->edit(u"B5D"_s);
    const QString melding = u"Het ingevoerde bedrag bij 5D Kleine ondernemers is niet correct"_s;
    QTest::mouseClick(vak, Qt::LeftButton);
    vak->selectAll();
    QTest::keyClicks(vak, u"-"_s);
    QTest::keyClick(vak, Qt::Key_Tab);
    // Waited for rather than checked at once, because the message only comes after the Tab has
    // been handled.
    QVERIFY(QTest::qWaitFor([&] { return !meldingen.meldingen().isEmpty(); }));
    QCOMPARE(meldingen.meldingen(), QStringList{melding});
    QCOMPARE(vak->text(), u"-"_s);
    QVERIFY(vak->hasFocus());
    QCOMPARE(tab->edit(u"B5G"_s)->text(), u"139"_s);

    // Another box left meanwhile redraws the return, but not over the typing.
    meldingen.wis();
    // Leaving 5E with 1 recalculates the return: 139 - 1 = 138, with 5D's "-" still not counted.
    tab->edit(u"B5E"_s)->setText(u"1"_s);
    emit tab->edit(u"B5E"_s)->editingFinished();
    QCOMPARE(vak->text(), u"-"_s);
    QCOMPARE(tab->edit(u"B5G"_s)->text(), u"138"_s);

    // Closing repeats the same message, keeps the panel open and writes no row to BTWtotalen.
    tab->SpdSluit->click();
    QCOMPARE(meldingen.meldingen(), QStringList{melding});
    QVERIFY(tab->PanelMidden->isVisibleTo(tab));
    QCOMPARE(m_fx->aantal(u"BTWtotalen"_s), 0);

    meldingen.wis();
    vak->selectAll();
    // Thousands dot and decimal comma are both understood: 1.234,56 is stored as 123456 hundredths
    // times 100, that is 12345600.
    QTest::keyClicks(vak, u"1.234,56"_s);
    tab->SpdSluit->click();
    QCOMPARE(meldingen.meldingen(), QStringList());
    QVERIFY(!tab->PanelMidden->isVisibleTo(tab));
    QCOMPARE(m_fx->waarde(u"SELECT VraagBedrag5D FROM BTWtotalen WHERE Periode = 1"_s).toLongLong(), 12345600);
}

void TstBtwActivaSchermen::btwGetypteDatumOnderX_data()
{
    QTest::addColumn<QString>("weg");
    QTest::newRow("Gegevens inlezen") << u"inlezen"_s;
    QTest::newRow("klik in de boekperiode") << u"periode"_s;
}

// The same in the main window with real keys at a bookkeeper's pace, real clicks and the
// real box, answered with Return once the keys have paused.
void TstBtwActivaSchermen::btwGetypteDatumOnderX()
{
    QFETCH(QString, weg);
    ECHTE_TOETSEN_NODIG();
    m_venster = venster();
    QVERIFY(m_venster);
    m_venster->move(0, 0);
    m_venster->show();
    m_venster->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_venster.get()));
    auto *tab = kies<TTbsVwkBtw>(1, 3);
    QVERIFY(tab);
    // Real dialogs replace the scripted handler. The scope guard puts the previous handler back
    // even when a QVERIFY returns early.
    QtMeldingAfhandeling dialogen;
    MeldingAfhandeling *vorige = InstalleerMeldingAfhandeling(&dialogen);
    const auto terug = qScopeGuard([vorige] { InstalleerMeldingAfhandeling(vorige); });
    DatumEdit *datum = tab->JvDateEditDatumBoek;
    // The centre of a widget in its own coordinates, where the real clicks land.
    const auto midden = [](QWidget *w) { return QPoint(w->width() / 2, w->height() / 2); };
    // Ctrl+A first selects the whole field, so the typed text replaces what was in it.
    const auto typ = [&](const QString &tekst) {
        EchteToetsen toetsen;
        toetsen.druk({u"ctrl+a"_s});
        QVERIFY(toetsen.wachtTotKlaar());
        QVERIFY(TypMetPauzes(toetsen, tekst));
    };

    QVERIFY(EchteKlik(datum, midden(datum)));
    QVERIFY(QTest::qWaitFor([&] { return datum->hasFocus(); }));
    // The field later holds "31-02-2024", so the "|" never arrives as a character.
    typ(u"31-0|2-2024"_s);
    EchteToetsen toetsen;
    // Shares the key sender with the typing, and records the text of each box it answers.
    BoxBeantwoorder boxen(toetsen);
    QWidget *doel = weg == u"inlezen" ? static_cast<QWidget *>(tab->SpdOpen) : tab->RzButtonEditPeriodeBoek;
    QVERIFY(EchteKlik(doel, midden(doel)));
    // Up to 20 seconds for the box to appear and be answered with real keys.
    QVERIFY(QTest::qWaitFor([&] { return boxen.klaar(); }, 20000));
    // Lets the window settle after the box is gone before focus and activity are checked.
    QTest::qWait(PauzeMs + 500);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(VensterWeerActief(m_venster.get()));
    QCOMPARE(boxen.teksten, QStringList{u"De ingevoerde datum bij T/m periode boekhouding is niet correct: gebruik dd-mm-jjjj"_s});
    QCOMPARE(datum->text(), u"31-02-2024"_s);
    QCOMPARE(QApplication::focusWidget(), datum);
    QVERIFY(!tab->PanelMidden->isVisibleTo(tab));
    QVERIFY(tab->SpdOpen->isEnabled());

    // Corrected with the keys, the return is read for the date typed.
    typ(u"15-03-2024"_s);
    QVERIFY(EchteKlik(tab->SpdOpen, midden(tab->SpdOpen)));
    QVERIFY(QTest::qWaitFor([&] { return tab->PanelMidden->isVisibleTo(tab); }));
    QCOMPARE(tab->aangifte().Boekingsdatum, QDate(2024, 3, 15));
    // Still one box in total: the corrected date raised none.
    QCOMPARE(boxen.teksten.size(), 1);
}

void TstBtwActivaSchermen::registerHoudtPaginaVast()
{
    m_venster = venster();
    QVERIFY(m_venster);
    auto *tab = kies<TTbsMutAfs>(0, 1);
    QVERIFY(tab);
    QVERIFY(!tab->PanelOnder->isVisibleTo(tab));
    tab->SpdOpen->click(); // no group chosen: nothing
    QVERIFY(!tab->PanelOnder->isVisibleTo(tab));
    QVERIFY(tab->JvDBLookupComboAfsGrp->kies(210));
    tab->SpdOpen->click();
    QVERIFY(tab->PanelOnder->isVisibleTo(tab));
    // While the items are open, the main window holds their table as the one being edited; closing
    // sets it back to null.
    QCOMPARE(Hoofdscherm().TabelInBewerking, &tab->QueryAfsItems());
    QCOMPARE(tab->QueryAfsItems().aantal(), 1);
    QCOMPARE(qobject_cast<QLineEdit *>(tab->editor(QStringLiteral("Omschrijving")))->text(), QStringLiteral("Kassa"));
    QCOMPARE(tab->kolomLabel(8, false)->text(), QStringLiteral("01  01-01-2024"));
    // Label 8 shows the item's first date; label 20 is hidden for this item.
    QVERIFY(!tab->kolomLabel(20, false)->isVisibleTo(tab));

    // A new item not yet saved keeps the user on the page.
    MeldingScript meldingen;
    // Starts an unsaved new item, which takes method 1 of group 210.
    tab->QueryAfsItems().append();
    QCOMPARE(tab->QueryAfsItems().geheel(QStringLiteral("Methode")), qint64(1));
    QVERIFY(!m_venster->KiesPagina(1, 3));
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Wijziging is nog niet opgeslagen")});
    QCOMPARE(m_venster->TabbladForm(), tab);
    // Dropping the new item clears the unsaved state, so the page can be closed and left below.
    tab->QueryAfsItems().cancel();

    // Typed search text enables the search button; closing the page disables it again.
    tab->EditZoeken->setText(QStringLiteral("kas"));
    QVERIFY(tab->SpdBZoeken->isEnabled());
    tab->SpdSluit->click();
    QCOMPARE(Hoofdscherm().TabelInBewerking, nullptr);
    QVERIFY(!tab->SpdBZoeken->isEnabled());
    QVERIFY(m_venster->KiesPagina(1, 3));
}

void TstBtwActivaSchermen::verkeerdeInvoerInItem_data()
{
    QTest::addColumn<bool>("nieuw"); // a new item, else the one stored
    QTest::addColumn<QString>("veld");
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QString>("uitweg");
    QTest::addColumn<QString>("goed");
    QTest::addColumn<QString>("opgeslagen"); // of the field, once corrected and stored
    QTest::addColumn<QString>("melding");
    // Builds the date message with the field's caption, which is not always the field's name, as
    // the Datum2 row shows.
    const auto datum = [](const char *veld) {
        return QStringLiteral("De ingevoerde datum bij %1 is niet correct: gebruik dd-mm-jjjj").arg(QLatin1String(veld));
    };
    const QString waarde = QStringLiteral("De ingevoerde waarde is niet correct: verander de waarde of druk op ESC");
    // Every row types the wrong text and then types the good text over it. Dates are stored as
    // year-month-day, and amounts as ten thousand times their value, so 15000 is stored as
    // 150000000.
    QTest::newRow("nieuw item, aanschafdatum cijfers, vinkje")
        << true << "Aanschafdatum" << "14032025" << "vinkje" << "14-03-2025" << "2025-03-14" << datum("Aanschafdatum");
    QTest::newRow("nieuw item, aanschafdatum 31 februari, Tab")
        << true << "Aanschafdatum" << "31-02-2025" << "Tab" << "28-02-2025" << "2025-02-28" << datum("Aanschafdatum");
    QTest::newRow("nieuw item, verkoopdatum, vinkje")
        << true << "Verkoopdatum" << "31-02-2025" << "vinkje" << "28-02-2025" << "2025-02-28" << datum("Verkoopdatum");
    QTest::newRow("verkoopdatum cijfers, vinkje")
        << false << "Verkoopdatum" << "14032025" << "vinkje" << "14-03-2025" << "2025-03-14" << datum("Verkoopdatum");
    QTest::newRow("verkoopdatum 31 februari, Tab")
        << false << "Verkoopdatum" << "31-02-2025" << "Tab" << "28-02-2025" << "2025-02-28" << datum("Verkoopdatum");
    QTest::newRow("verkoopdatum, gegevens afsluiten")
        << false << "Verkoopdatum" << "31-02-2025" << "afsluiten" << "28-02-2025" << "2025-02-28" << datum("Verkoopdatum");
    QTest::newRow("verkoopdatum, overgangsrecht")
        << false << "Verkoopdatum" << "14032025" << "overgangsrecht" << "14-03-2025" << "2025-03-14" << datum("Verkoopdatum");
    QTest::newRow("datum tarief 2, klik") << false << "Datum2" << "14032025" << "klik" << "14-03-2025" << "2025-03-14"
                                          << datum("Datum Percentage/Bedrag 2");
    // Twenty nines are beyond what the amount field takes.
    QTest::newRow("aanschafwaarde te groot, vinkje")
        << false << "Aanschafwaarde" << "99999999999999999999" << "vinkje" << "15000" << "150000000" << waarde;
    QTest::newRow("verkoopwaarde zonder getal, Tab") << false << "Verkoopwaarde" << "-" << "Tab" << "250" << "2500000" << waarde;
    QTest::newRow("periode zonder getal, vinkje") << false << "AfschrPer01" << "+" << "vinkje" << "100" << "1000000" << waarde;
}

// A wrong date or amount typed into an asset item, left by Tab, a click, the check mark or
// one of the page's commands: told with the field's message and kept, the item neither
// stored nor closed - a new item never gets today's date, a sale date never stays empty.
// Corrected, the check mark stores it.
void TstBtwActivaSchermen::verkeerdeInvoerInItem()
{
    QFETCH(bool, nieuw);
    QFETCH(QString, veld);
    QFETCH(QString, tekst);
    QFETCH(QString, uitweg);
    QFETCH(QString, goed);
    QFETCH(QString, opgeslagen);
    QFETCH(QString, melding);
    m_venster = venster();
    QVERIFY(m_venster);
    m_venster->show();
    m_venster->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_venster.get()));
    auto *tab = kies<TTbsMutAfs>(0, 1);
    QVERIFY(tab);
    QVERIFY(tab->JvDBLookupComboAfsGrp->kies(210));
    tab->SpdOpen->click();
    MeldingScript meldingen;
    meldingen.antwoorden({true});
    Tabel &items = tab->QueryAfsItems();
    // One string of "description|value" for every item in rowid order, with NULL shown as empty.
    // It is compared before and after to prove that nothing was stored.
    const QString opslag = QStringLiteral("SELECT group_concat(Omschrijving || '|' || COALESCE(%1, ''), ';') FROM "
                                          "(SELECT * FROM AfschrijvingItems ORDER BY rowid)")
                               .arg(veld);
    const QString voor = m_fx->waarde(opslag).toString();
    // The add button starts a new item; without it the stored Kassa item is edited.
    if (nieuw) {
        QTest::mouseClick(tab->DBNavigatorVast->knop(TDBNavigator::Toevoegen), Qt::LeftButton);
        QCOMPARE(items.staat(), Dataset::Staat::Toevoegen);
    }
    auto *omschrijving = qobject_cast<QLineEdit *>(tab->editor(QStringLiteral("Omschrijving")));
    omschrijving->setFocus();
    omschrijving->selectAll();
    // The description is renamed to Printer so the stored row can be told apart in the result
    // string.
    QTest::keyClicks(omschrijving, QStringLiteral("Printer"));
    auto *edit = qobject_cast<QLineEdit *>(tab->editor(veld));
    QVERIFY(edit);
    // Focus given as if by a mouse click, the way a user reaches the field.
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, tekst);
    QCOMPARE(edit->text(), tekst);

    // Leaves the field in one of five ways: the check mark, Tab, a click elsewhere in the item,
    // closing the page or the transitional-rule button.
    if (uitweg == u"vinkje")
        QTest::mouseClick(tab->DBNavigatorVast->knop(TDBNavigator::Opslaan), Qt::LeftButton);
    else if (uitweg == u"Tab")
        QTest::keyClick(edit, Qt::Key_Tab);
    else if (uitweg == u"klik")
        QTest::mouseClick(omschrijving, Qt::LeftButton);
    else if (uitweg == u"afsluiten")
        QTest::mouseClick(tab->SpdSluit, Qt::LeftButton);
    else
        QTest::mouseClick(tab->SpdBOvergangsrechtEnkel, Qt::LeftButton);
    // Gives queued handling of leaving the field time to run before the checks.
    QTest::qWait(50);
    QCOMPARE(meldingen.meldingen(), QStringList{melding});
    QCOMPARE(edit->text(), tekst);
    // The whole wrong text is selected again, so the next keyClicks replaces it without a
    // selectAll.
    QCOMPARE(edit->selectedText(), tekst);
    QVERIFY(edit->hasFocus());
    QVERIFY(tab->PanelOnder->isVisible());
    QVERIFY(items.isBewerkend());
    QCOMPARE(m_fx->waarde(opslag).toString(), voor);

    meldingen.wis();
    QTest::keyClicks(edit, goed);
    QTest::mouseClick(tab->DBNavigatorVast->knop(TDBNavigator::Opslaan), Qt::LeftButton);
    QCOMPARE(meldingen.meldingen(), QStringList());
    QVERIFY(!items.isBewerkend());
    // A new item adds ";Printer|" and the stored value to the earlier string. Otherwise the
    // renamed item is the only row.
    QCOMPARE(m_fx->waarde(opslag).toString(),
             nieuw ? voor + QStringLiteral(";Printer|") + opgeslagen : QStringLiteral("Printer|") + opgeslagen);
}

// The user deletes an asset item: the question "Weet u zeker ..." answered with Return,
// as a user does, the window active again. The focus was in the item's purchase date: the
// keys typed next go to no field of the item shown after it.
void TstBtwActivaSchermen::naEigenVerwijderingOnderX()
{
    ECHTE_TOETSEN_NODIG();
    m_venster = venster();
    QVERIFY(m_venster);
    // A second item, Bureau, so one item remains after the deletion and is shown in its place.
    m_fx->voegToe(QStringLiteral("AfschrijvingItems"),
                  {{"Afschrijvingsgroep", 210}, {"Omschrijving", "Bureau"}, {"Aanschafdatum", QDate(2024, 2, 1)},
                   {"Datum1", QDate(2024, 2, 1)}, {"Aanschafwaarde", QVariant::fromValue(eur("800"))}, {"Methode", 1},
                   {"PercentageBedrag1", QVariant::fromValue(eur("20"))}});
    QtMeldingAfhandeling dialogen;
    MeldingAfhandeling *vorige = InstalleerMeldingAfhandeling(&dialogen);
    const auto terug = qScopeGuard([vorige] { InstalleerMeldingAfhandeling(vorige); });
    m_venster->setGeometry(10, 10, 1024, 768);
    m_venster->show();
    m_venster->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_venster.get()));
    auto *tab = kies<TTbsMutAfs>(0, 1);
    QVERIFY(tab);
    QVERIFY(tab->JvDBLookupComboAfsGrp->kies(210));
    tab->SpdOpen->click();
    QCOMPARE(tab->QueryAfsItems().aantal(), 2);
    // The focus sits in Kassa's purchase date, which is the item about to be deleted.
    tab->JvDBDateEditAanschafdatum->setFocus(Qt::MouseFocusReason);
    QCOMPARE(tab->JvDBDateEditAanschafdatum->text(), QStringLiteral("01-01-2024"));

    EchteToetsen toetsen;
    QStringList vragen;
    QTimer kijk;
    QElapsedTimer sindsVraag;
    // Polls every 10 ms. The first tick that sees the dialog records its text and starts the
    // clock; once PauzeMs + 300 ms have passed with no keys pending, Return is pressed.
    kijk.setInterval(10);
    // Tied to tab, so the connection ends when the tab is destroyed.
    connect(&kijk, &QTimer::timeout, tab, [&] {
        auto *vraag = qobject_cast<TFrmDialoog *>(QApplication::activeModalWidget());
        if (!vraag || !vraag->isVisible() || toetsen.bezig())
            return;
        if (!sindsVraag.isValid()) {
            vragen << vraag->LabelMelding->text();
            sindsVraag.start();
        } else if (sindsVraag.elapsed() > PauzeMs + 300) {
            toetsen.druk({QStringLiteral("Return")});
        }
    });
    kijk.start();
    QToolButton *verwijderen = tab->DBNavigatorVast->knop(TDBNavigator::Verwijderen);
    QVERIFY(EchteKlik(verwijderen, verwijderen->rect().center()));
    // Done once the question has been seen, no modal dialog is left and the key sender is idle.
    QVERIFY(QTest::qWaitFor([&] { return sindsVraag.isValid() && !QApplication::activeModalWidget() && !toetsen.bezig(); }, 10000));
    kijk.stop();
    QVERIFY(VensterWeerActief(m_venster.get()));
    QCOMPARE(tab->QueryAfsItems().aantal(), 1);
    // "15" is typed with 150 ms between keys after the deletion. The date now shows Bureau's
    // 01-02-2024, and the keys end up in EditZoeken instead.
    QVERIFY(TypMetPauzes(toetsen, QStringLiteral("15"), 150));
    QVERIFY(toetsen.wachtTotKlaar());
    QTest::qWait(100);

    QCOMPARE(vragen, QStringList{QStringLiteral("Weet u zeker dat u dit item wilt verwijderen ?")});
    QCOMPARE(tab->JvDBDateEditAanschafdatum->text(), QStringLiteral("01-02-2024"));
    QVERIFY(!tab->QueryAfsItems().isBewerkend());
    // The focus is outside the item panel, so no field of Bureau received the keys.
    QVERIFY(!tab->PanelOnder->isAncestorOf(QApplication::focusWidget()));
    QCOMPARE(tab->EditZoeken->text(), QStringLiteral("15"));
}

void TstBtwActivaSchermen::afschrijvingStarten()
{
    m_venster = venster();
    QVERIFY(m_venster);
    auto *tab = kies<TTbsVwkAfsJnp>(1, 2);
    QVERIFY(tab);
    QCOMPARE(tab->LabelDagboek->text(), QStringLiteral("70"));
    // The "from" group starts empty and the "to" group starts at 999999.
    QCOMPARE(tab->JvDBLookupComboAfsGrpVan->currentText(), QString());
    QCOMPARE(tab->JvDBLookupComboAfsGrpTm->nummer(), qint64(999999));
    tab->RzButtonEditPeriode->setText(QStringLiteral("3"));
    tab->ButtonStart->click();
    // Start disables itself after a run; the status shows it finished, and two journal lines were
    // written.
    QVERIFY(!tab->ButtonStart->isEnabled());
    QCOMPARE(tab->GroupBoxStatus->LabelStatus->text(), QStringLiteral("Verwerking gereed"));
    QCOMPARE(m_fx->aantal(QStringLiteral("Journaal")), 2);
}

void TstBtwActivaSchermen::printTabbladen()
{
    m_venster = venster();
    QVERIFY(m_venster);
    auto *btw = kies<TTbsPrtBtw>(3, 8);
    QVERIFY(btw);
    QCOMPARE(btw->JvDateEditVan->text(), QStringLiteral("01-01-2023"));
    // Period 70 comes back as 1, with the end date 31-01-2024.
    btw->EditPeriode->setText(QStringLiteral("70"));
    emit btw->EditPeriode->editingFinished();
    QCOMPARE(btw->EditPeriode->text(), QStringLiteral("1"));
    QCOMPARE(btw->JvDateEditTm->text(), QStringLiteral("31-01-2024"));
    // Replaces the print function; Afdruk counts the calls in keer and keeps the last report in
    // model.
    Afdruk afdruk;
    btw->afdrukken = afdruk.functie();
    btw->RadioICL->setChecked(true);
    btw->SpdButtonStart->click();
    QCOMPARE(afdruk.keer, 1);
    QVERIFY(btw->SpdButtonStart->isEnabled());

    auto *afs = kies<TTbsPrtAfs>(3, 7);
    QVERIFY(afs);
    afs->afdrukken = afdruk.functie();
    // Period 15 comes back as 61, the "to" cost centre -4 as 999999, and "from" 20 is kept; the
    // report heading shows the range used.
    afs->RzButtonEditPeriode->setText(QStringLiteral("15"));
    afs->RzButtonEditKstPVan->setText(QStringLiteral("20"));
    afs->RzButtonEditKstPTm->setText(QStringLiteral("-4"));
    afs->RadioMutaties->setChecked(true);
    afs->SpdButtonStart->click();
    QCOMPARE(afdruk.keer, 2);
    QCOMPARE(afs->RzButtonEditPeriode->text(), QStringLiteral("61"));
    QCOMPARE(afs->RzButtonEditKstPVan->text(), QStringLiteral("20"));
    QCOMPARE(afs->RzButtonEditKstPTm->text(), QStringLiteral("999999"));
    QVERIFY(afdruk.model.tekstDump().contains(QStringLiteral("Kostenplaats: | 20 t/m 999999")));
    // A letter typed in a cost-centre edit opens the search by name with it.
    QString gezocht;
    // Replaces the picker: it records the text when the search is by name and always returns 10.
    afs->RzButtonEditKstPVan->kiezer = [&](QWidget *, bool opNaam, const QString &tekst) -> std::optional<qint64> {
        gezocht = opNaam ? tekst : QString();
        return 10;
    };
    // A letter key opens the search by name with the lower-case letter, and the returned 10 goes
    // into the edit.
    QTest::keyClick(afs->RzButtonEditKstPVan, Qt::Key_W);
    QCOMPARE(gezocht, QStringLiteral("w"));
    QCOMPARE(afs->RzButtonEditKstPVan->text(), QStringLiteral("10"));
}

// The dates of the ICL listing: leaving the period puts its dates in, but not over a
// wrong date typed there, which the print refuses and stays on for the date corrected.
void TstBtwActivaSchermen::printBtwGetypteDatum()
{
    QVERIFY(actiefVenster());
    auto *btw = kies<TTbsPrtBtw>(3, 8);
    QVERIFY(btw);
    Afdruk afdruk;
    btw->afdrukken = afdruk.functie();
    btw->RadioICL->setChecked(true);
    MeldingScript meldingen;
    const QString melding = u"De ingevoerde datum bij Datum ICL t/m is niet correct: gebruik dd-mm-jjjj"_s;
    QTest::mouseClick(btw->JvDateEditTm, Qt::LeftButton);
    btw->JvDateEditTm->selectAll();
    QTest::keyClicks(btw->JvDateEditTm, u"31-02-2024"_s);
    // Clicking the period edit leaves the end-date field, which raises the message for the wrong
    // date.
    QTest::mouseClick(btw->EditPeriode, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(meldingen.meldingen(), QStringList{melding});
    QCOMPARE(btw->JvDateEditTm->text(), u"31-02-2024"_s);
    // The period left by the code as well.
    emit btw->EditPeriode->editingFinished();
    QCOMPARE(btw->JvDateEditTm->text(), u"31-02-2024"_s);
    meldingen.wis();
    // Start refuses the same wrong date with the same message, prints nothing and stays enabled.
    btw->SpdButtonStart->click();
    QCOMPARE(meldingen.meldingen(), QStringList{melding});
    QCOMPARE(afdruk.keer, 0);
    QVERIFY(btw->SpdButtonStart->isEnabled());

    meldingen.wis();
    btw->JvDateEditTm->selectAll();
    QTest::keyClicks(btw->JvDateEditTm, u"31-12-2023"_s);
    // With the date corrected, one click prints exactly once.
    QTest::mouseClick(btw->SpdButtonStart, Qt::LeftButton);
    QCOMPARE(meldingen.meldingen(), QStringList());
    QCOMPARE(afdruk.keer, 1);
}

void TstBtwActivaSchermen::schermafdrukken()
{
    const QString map = qEnvironmentVariable("NORVEK_SCHERMAFDRUKKEN");
    // Without the folder the test is skipped, so normal runs write no files.
    if (map.isEmpty())
        QSKIP("NORVEK_SCHERMAFDRUKKEN not set");
    QDir().mkpath(map);
    m_venster = venster();
    QVERIFY(m_venster);
    m_venster->show();
    // Processes pending events first so the window is drawn in its latest state before grab().
    const auto bewaar = [&](const QString &naam) {
        QCoreApplication::processEvents();
        QVERIFY(m_venster->grab().save(QDir(map).filePath(naam + QStringLiteral(".png"))));
    };
    auto *btw = kies<TTbsVwkBtw>(1, 3);
    QVERIFY(btw);
    bewaar(QStringLiteral("TTbsVwkBtw_leeg"));
    // Booking period 3 before reading, so the screenshot shows a filled-in return.
    btw->RzButtonEditPeriodeBoek->setText(QStringLiteral("3"));
    emit btw->RzButtonEditPeriodeBoek->editingFinished();
    btw->SpdOpen->click();
    bewaar(QStringLiteral("TTbsVwkBtw"));
    // Answers yes to the processing question that Start asks.
    MeldingScript ja;
    ja.antwoorden({true});
    btw->ButtonStart->click();
    auto *afs = kies<TTbsMutAfs>(0, 1);
    QVERIFY(afs);
    afs->JvDBLookupComboAfsGrp->kies(210);
    afs->SpdOpen->click();
    bewaar(QStringLiteral("TTbsMutAfs"));
    // The asset page is closed before moving on, as registerHoudtPaginaVast shows a closed page
    // lets the window switch pages.
    afs->SpdSluit->click();
    QVERIFY(kies<TTbsVwkAfsJnp>(1, 2));
    bewaar(QStringLiteral("TTbsVwkAfsJnp"));
    auto *prtAfs = kies<TTbsPrtAfs>(3, 7);
    QVERIFY(prtAfs);
    bewaar(QStringLiteral("TTbsPrtAfs"));
    // The prints themselves, as pages.
    Afdruk afdruk;
    prtAfs->afdrukken = afdruk.functie();
    prtAfs->RzButtonEditPeriode->setText(QStringLiteral("3"));
    // Prints each of the three kinds and saves every one under the first eight characters of its
    // radio button's text.
    for (QRadioButton *soort : {prtAfs->RadioMutaties, prtAfs->RadioInvesteringen, prtAfs->RadioSpecificatie}) {
        soort->setChecked(true);
        prtAfs->SpdButtonStart->click();
        SchrijfPng(afdruk.model, QDir(map).filePath(QStringLiteral("Afdruk_") + soort->text().left(8) + QStringLiteral(".png")), 90);
    }
    auto *prtBtw = kies<TTbsPrtBtw>(3, 8);
    QVERIFY(prtBtw);
    bewaar(QStringLiteral("TTbsPrtBtw"));
    prtBtw->afdrukken = afdruk.functie();
    prtBtw->EditPeriode->setText(QStringLiteral("1"));
    prtBtw->SpdButtonStart->click();
    SchrijfPng(afdruk.model, QDir(map).filePath(QStringLiteral("Afdruk_BTW.png")), 90);
}

// Creates the QApplication and runs every private slot of the class as a test.
QTEST_MAIN(TstBtwActivaSchermen)
#include "tst_btwactivaschermen.moc"
