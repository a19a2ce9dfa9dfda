// The journal entry tab driven as a user drives it: choosing and opening a batch,
// typing lines into the grid with the keyboard, the keys of the grid, the running
// balance, the in-use question, the cash-control print and the open-items dialogs.

#include "app/StandErr.h"
#include "app/TabbladFabriek.h"
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "common/ui/QtMeldingAfhandeling.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "data/ui/FrmSelecties.h"
#include "journal/JournaalActiva.h"
#include "journal/JournaalOpzet.h"
#include "journal/Journaalverwerking.h"
#include "journal/ui/FrmBekOpenPost.h"
#include "journal/ui/FrmMutAfsInv.h"
#include "journal/ui/InvoerRaster.h"
#include "journal/ui/TbsMutInvMut.h"
#include "masterdata/ui/DocumentMenu.h"
#include "masterdata/ui/TbsVast.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/report/PaginaModel.h"
#include "platform/report/Rapport.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/QelNumDBEdit.h"
#include "support/EchteToetsen.h"
#include "support/ModaalBestuurder.h"
#include "support/Paskijker.h"
#include "support/ProgrammaAfhandeling.h"
#include "support/WerkplekProces.h"

#include <QApplication>
#include <QDir>
#include <QComboBox>
#include <QDialog>
#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QDate jan31(2024, 1, 31);

JournaalRegel lijn(int dagboek, int periode, QDate datum, qint64 nummer, const char *soort, qint64 rekening,
                   const char *bedrag, const char *kant, qint64 factuur = 0, const char *code = "")
{
    JournaalRegel r = journaalLijn(dagboek, periode, datum, nummer, soort, rekening, bedrag, kant, code);
    r.Referentienummer = factuur;
    r.Referentiedatum = datum;
    return r;
}

// A batch of `aantal` G lines of 10,00 on `rekening` against `tegen` in day book
// `dagboek`, period 1 of 31-01-2024, described "Regel 1", "Regel 2", ...
std::function<void(JournaalOpzet &)> regels(int aantal, int dagboek = 6, qint64 rekening = 8000, const char *kant = "C",
                                            qint64 tegen = 2000)
{
    return [=](JournaalOpzet &o) {
        for (int n = 1; n <= aantal; ++n) {
            JournaalRegel r = lijn(dagboek, 1, jan31, n, "G", rekening, "10.00", kant);
            r.Tegenrekening = tegen;
            r.Omschrijving = QStringLiteral("Regel %1").arg(n);
            o.journaal << r;
        }
    };
}

// The program's own boxes for its messages while it lives, as a user meets them.
struct EchteBoxen {
    QtMeldingAfhandeling dialogen;
    MeldingAfhandeling *vorige = InstalleerMeldingAfhandeling(&dialogen);
    EchteBoxen() = default;
    ~EchteBoxen() { InstalleerMeldingAfhandeling(vorige); }
    EchteBoxen(const EchteBoxen &) = delete;
    EchteBoxen &operator=(const EchteBoxen &) = delete;
};

// The take-overs' buttons and F9 enabled (the statement database counts as open) and each
// running `overname` instead, while it lives.
class Overnames {
public:
    explicit Overnames(const std::function<void(TTbsMutInvMut &)> &overname)
        : m_eerder(InvoerTabbladKoppelingen()), m_afschriftenOpen(std::exchange(Hoofdscherm().BankafschriftenOpen, true))
    {
        InvoerKoppelingen &k = InvoerTabbladKoppelingen();
        k.ClieOpInlezen = k.AfschriftenInlezen = k.OnbekendeRegelsHerkennen = overname;
    }
    ~Overnames()
    {
        InvoerTabbladKoppelingen() = m_eerder;
        Hoofdscherm().BankafschriftenOpen = m_afschriftenOpen;
    }
    Overnames(const Overnames &) = delete;
    Overnames &operator=(const Overnames &) = delete;

private:
    InvoerKoppelingen m_eerder;
    bool m_afschriftenOpen;
};

// A test bookkeeping with the standard fixture and the entry tab on it, shown and active.
struct Scherm : JournaalBoekhouding {
    std::unique_ptr<TTbsMutInvMut> tab;

    explicit Scherm(const std::function<void(JournaalOpzet &)> &aanpassen = {}) : JournaalBoekhouding(aanpassen)
    {
        TabellenVernieuwen();
        tab = std::make_unique<TTbsMutInvMut>();
        tab->resize(1300, 600);
        tab->show();
        QApplication::setActiveWindow(tab.get());
        if (!QTest::qWaitForWindowActive(tab.get()))
            qWarning("window not active");
    }
    ~Scherm()
    {
        tab->FormClose();
        tab.reset();
    }

    bool openen(int dagboek, int periode = 1, QDate datum = jan31)
    {
        tab->JvDBLookupComboDagboek->setCurrentIndex(tab->JvDBLookupComboDagboek->findData(dagboek));
        tab->RzButtonEditPeriode->setText(QString::number(periode));
        tab->JvDateEditBoekingsdatum->setDatum(datum);
        tab->SpdBOpenClick();
        return tab->QueryJrn().isOpen();
    }

    // After a modal dialog the offscreen platform leaves no window active, where a
    // desktop gives the tab its focus back.
    QWidget *focus()
    {
        if (QApplication::activeWindow() != tab.get()) {
            QApplication::setActiveWindow(tab.get());
            if (!QApplication::focusWidget())
                tab->DBGridJrn->setFocus();
        }
        return QApplication::focusWidget();
    }
    // Keys go where the user's keys would go: the widget that has the focus.
    void druk(Qt::Key toets, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *w = focus() ? focus() : tab->DBGridJrn;
        QTest::keyClick(w, toets, mods);
    }
    void typ(const QString &tekst)
    {
        for (QChar c : tekst) {
            QWidget *w = focus() ? focus() : tab->DBGridJrn;
            QTest::keyClick(w, c.toLatin1());
        }
    }
    // Types into the current cell and moves on with Enter.
    void cel(const QString &tekst)
    {
        typ(tekst);
        druk(Qt::Key_Return);
    }
    // A click on a cell of the current line (rij -1) or of another, as the user's mouse gives it.
    void klikOpCel(JournaalKolom kolom, int rij = -1)
    {
        InvoerRaster *r = tab->DBGridJrn;
        const QModelIndex doel = tab->QueryJrn().regels().index(rij < 0 ? r->currentIndex().row() : rij, tab->ModelKolom(kolom));
        r->scrollTo(doel);
        QTest::mouseClick(r->viewport(), Qt::LeftButton, {}, r->visualRect(doel).center());
        // The editors the moves closed are gone, as after the user's next event.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    JournaalKolom kolom() const { return tab->HuidigeKolom(); }
    JournaalRegel regel() { return tab->QueryJrn().regel(); }
    QList<JournaalRegel> opgeslagen() { return tab->QueryJrn().alleRegels(); }
    // The tab on a page beside another, as in the main window, shown and active with the
    // keyboard in the grid; false when the window did not become active.
    bool opPagina(QTabWidget &paginas)
    {
        paginas.addTab(tab.get(), QStringLiteral("Invoeren mutaties"));
        paginas.addTab(new QWidget, QStringLiteral("Verwerking"));
        paginas.setGeometry(10, 10, 1000, 600);
        paginas.show();
        paginas.activateWindow();
        if (!QTest::qWaitForWindowActive(&paginas))
            return false;
        tab->DBGridJrn->setFocus();
        return true;
    }
    QString saldo() const { return tab->LabelSaldo->text().simplified(); }
    bool saldoRood() const { return tab->LabelSaldo->palette().color(QPalette::WindowText) == QColor(Qt::red); }
};

} // namespace

class TestInvoerscherm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void openenEnSluiten();
    void openenGeweigerd_data();
    void openenGeweigerd();
    void openenFouteDatum_data();
    void openenFouteDatum();
    void inGebruikVraag();
    void periodeEnDatumVerlaten();
    void kleineBatchDoorHetRaster();
    void geweigerdeRegelAlleMeldingen();
    void geweigerdOpslaanCelBlijft_data();
    void geweigerdOpslaanCelBlijft();
    void weigeringInHetRaster_data();
    void weigeringInHetRaster();
    void weigeringInHetRasterOnderX_data();
    void weigeringInHetRasterOnderX();
    void verwijderdDoorCollegaOnderX_data();
    void verwijderdDoorCollegaOnderX();
    void bedragMetDuizendtallenOnderX_data();
    void bedragMetDuizendtallenOnderX();
    void alleenGetyptOnderX_data();
    void alleenGetyptOnderX();
    void focusNaOpdrachtOnderX_data();
    void focusNaOpdrachtOnderX();
    void muisKlikOpAndereRegel();
    void regelVanEenAndereWerkplek_data();
    void regelVanEenAndereWerkplek();
    void groteBatch();
    void entersNaarVolgendeKolom();
    void plusMinToetsen();
    void srtEnDcToetsen();
    void f5VoegtRegelIn();
    void shiftF10ToontKolommenu();
    void lopendSaldo();
    void letterOpentNaamzoeker();
    void onbekendNummerAanmaken();
    void aangemaaktRecordTyptVerder_data();
    void aangemaaktRecordTyptVerder();
    void verwerkteRegel();
    void escapeLaatNieuweRegelVallen();
    void activaMasker_data();
    void activaMasker();
    void activaPercentage_data();
    void activaPercentage();
    void activaItemNaInkoop();
    void kascontrole();
    void opdrachtNaGetypteRegel_data();
    void opdrachtNaGetypteRegel();
    void openPostenDialoog();
    void openPostenVanuitRaster();
    void registratie();
    void schermafdruk();
    void regelIntussenVerwerkt_data();
    void regelIntussenVerwerkt();
};

void TestInvoerscherm::openenEnSluiten()
{
    Scherm s;
    QVERIFY(s.tab->DBGridJrn->isHidden());
    QVERIFY(s.tab->SpdBOpen->isEnabled());
    QVERIFY(!s.tab->SpdBSluit->isEnabled());
    QVERIFY(!s.tab->SpdBZoeken->isEnabled());
    QCOMPARE(s.tab->RzButtonEditPeriode->text(), QStringLiteral("1"));
    QVERIFY(s.openen(1));
    const HoofdSchermStatus &h = Hoofdscherm();
    QVERIFY(h.JournaalOpen);
    QCOMPARE(h.HuidigDagboek, 1);
    QCOMPARE(h.HuidigePeriode, 1);
    QCOMPARE(h.HuidigeBoekingsdatum, jan31);
    QVERIFY(s.tab->DBGridJrn->isVisible());
    QVERIFY(s.tab->LabelSaldo->isVisible());
    QVERIFY(!s.tab->JvDBLookupComboDagboek->isEnabled());
    QVERIFY(!s.tab->SpdBOpen->isEnabled());
    QVERIFY(s.tab->SpdBSluit->isEnabled());
    QVERIFY(s.tab->SpdBKascontrole->isEnabled()); // a cash book
    QVERIFY(s.tab->SpdBZoeken->isEnabled());
    QCOMPARE(s.fx.waarde(QStringLiteral("SELECT InGebruik FROM Dagboeken WHERE Nummer = 1")).toInt(), 1);
    QCOMPARE(s.fx.logboek().last(), QStringLiteral("Journaal invoeren: 1/1/31-01-2024"));
    // A new line waits in "Nummer".
    QCOMPARE(s.tab->QueryJrn().regels().staat(), Dataset::Staat::Toevoegen);
    QCOMPARE(s.kolom(), JournaalKolom::Nummer);

    s.tab->SpdBSluitClick();
    QVERIFY(!h.JournaalOpen);
    QVERIFY(s.tab->DBGridJrn->isHidden());
    QVERIFY(s.tab->JvDBLookupComboDagboek->isEnabled());
    QCOMPARE(s.fx.waarde(QStringLiteral("SELECT InGebruik FROM Dagboeken WHERE Nummer = 1")).toInt(), 0);
    QCOMPARE(s.fx.aantal(QStringLiteral("Journaal")), 0);

    // Leaving the page closes the batch too.
    QVERIFY(s.openen(2));
    s.tab->FormClose();
    QCOMPARE(s.fx.waarde(QStringLiteral("SELECT InGebruik FROM Dagboeken WHERE Nummer = 2")).toInt(), 0);
    QVERIFY(!h.JournaalOpen);
}

void TestInvoerscherm::openenGeweigerd_data()
{
    QTest::addColumn<int>("dagboek");
    QTest::addColumn<int>("periode");
    QTest::addColumn<QDate>("datum");
    QTest::newRow("periode boven maximum") << 1 << 13 << QDate(2024, 12, 31);
    QTest::newRow("datum buiten periode") << 1 << 1 << QDate(2024, 2, 1);
    QTest::newRow("periode 0 in kasboek") << 1 << 0 << QDate(2024, 1, 1);
    QTest::newRow("geen dagboek gekozen") << 0 << 1 << jan31;
}

void TestInvoerscherm::openenGeweigerd()
{
    QFETCH(int, dagboek);
    QFETCH(int, periode);
    QFETCH(QDate, datum);
    Scherm s;
    if (dagboek == 0) {
        s.tab->RzButtonEditPeriode->setText(QString::number(periode));
        s.tab->JvDateEditBoekingsdatum->setDatum(datum);
        s.tab->SpdBOpenClick();
    } else {
        s.openen(dagboek, periode, datum);
    }
    QVERIFY(!s.tab->QueryJrn().isOpen());
    QVERIFY(!Hoofdscherm().JournaalOpen);
    QVERIFY(s.tab->DBGridJrn->isHidden());
    QVERIFY(s.script.teksten().isEmpty()); // refusals are silent
    // The chosen values stay.
    QCOMPARE(Hoofdscherm().HuidigePeriode, periode);
}

void TestInvoerscherm::openenFouteDatum_data()
{
    QTest::addColumn<QString>("getypt");
    QTest::addColumn<bool>("klikInPeriode");
    QTest::newRow("niet bestaand, openen") << QStringLiteral("31-02-2024") << false;
    QTest::newRow("zonder scheiding, openen") << QStringLiteral("31012024") << false;
    QTest::newRow("niet bestaand, klik in Periode") << QStringLiteral("31-02-2024") << true;
}

// A booking date that is no date is not a batch that may not be opened: it is told with
// the field's own message and kept, also when the period beside it is left, and the
// batch opens once it is corrected.
void TestInvoerscherm::openenFouteDatum()
{
    QFETCH(QString, getypt);
    QFETCH(bool, klikInPeriode);
    Scherm s;
    ProgrammaAfhandeling afhandeling;
    s.tab->JvDBLookupComboDagboek->setCurrentIndex(s.tab->JvDBLookupComboDagboek->findData(1));
    DatumEdit *datum = s.tab->JvDateEditBoekingsdatum;
    QTest::mouseClick(datum, Qt::LeftButton);
    datum->selectAll();
    QTest::keyClicks(datum, getypt);
    if (klikInPeriode)
        QTest::mouseClick(s.tab->RzButtonEditPeriode, Qt::LeftButton);
    else
        QTest::mouseClick(s.tab->SpdBOpen, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(s.script.teksten(), QStringList{QStringLiteral("De ingevoerde datum bij Boekingsdatum is niet correct: gebruik dd-mm-jjjj")});
    QCOMPARE(datum->text(), getypt);
    QVERIFY(datum->hasFocus());
    QVERIFY(!s.tab->QueryJrn().isOpen());

    s.script.wis();
    datum->selectAll();
    QTest::keyClicks(datum, QStringLiteral("31-01-2024"));
    QTest::mouseClick(s.tab->SpdBOpen, Qt::LeftButton);
    QCOMPARE(s.script.teksten(), QStringList());
    QVERIFY(s.tab->QueryJrn().isOpen());
    QCOMPARE(Hoofdscherm().HuidigeBoekingsdatum, jan31);
}

void TestInvoerscherm::inGebruikVraag()
{
    Scherm s([](JournaalOpzet &o) { o.dagboek(2)->InGebruik = true; });
    s.script.antwoorden({false});
    QVERIFY(!s.openen(2));
    QCOMPARE(s.script.vragen().size(), 1);
    QVERIFY(s.script.vragen().first().startsWith(QStringLiteral("Journaalbestand is in gebruik.")));
    QCOMPARE(s.script.regels().first().vorm, MeldingScript::Vorm::JaNeeStandaardNee);
    QVERIFY(!Hoofdscherm().JournaalOpen);

    s.script.antwoorden({true});
    QVERIFY(s.openen(2));
    s.tab->SpdBSluitClick();
    // Closing clears the mark another workstation left behind.
    QCOMPARE(s.fx.waarde(QStringLiteral("SELECT InGebruik FROM Dagboeken WHERE Nummer = 2")).toInt(), 0);
}

void TestInvoerscherm::periodeEnDatumVerlaten()
{
    Scherm s;
    s.tab->RzButtonEditPeriode->setText(QStringLiteral("3"));
    s.tab->RzButtonEditPeriodeExit();
    QCOMPARE(Hoofdscherm().HuidigePeriode, 3);
    QCOMPARE(s.tab->JvDateEditBoekingsdatum->datum(), QDate(2024, 3, 31));
    // A date outside the period snaps back.
    s.tab->JvDateEditBoekingsdatum->setDatum(QDate(2024, 4, 2));
    s.tab->JvDateEditBoekingsdatumExit();
    QCOMPARE(s.tab->JvDateEditBoekingsdatum->datum(), QDate(2024, 3, 31));
    s.tab->JvDateEditBoekingsdatum->setDatum(QDate(2024, 3, 15));
    s.tab->JvDateEditBoekingsdatumExit();
    QCOMPARE(Hoofdscherm().HuidigeBoekingsdatum, QDate(2024, 3, 15));
    // Leaving the period field again resets the date to the period's end.
    s.tab->RzButtonEditPeriodeExit();
    QCOMPARE(Hoofdscherm().HuidigeBoekingsdatum, QDate(2024, 3, 31));
    // A period that is no number is refused with a message and put back.
    s.tab->RzButtonEditPeriode->setText(QStringLiteral("3x"));
    s.tab->RzButtonEditPeriodeExit();
    QCOMPARE(s.script.meldingen().size(), 1);
    QCOMPARE(s.tab->RzButtonEditPeriode->text(), QStringLiteral("3"));
}

void TestInvoerscherm::kleineBatchDoorHetRaster()
{
    Scherm s;
    QVERIFY(s.openen(6)); // memorial, no fixed contra account

    // A G line with VAT against a contra account.
    QCOMPARE(s.kolom(), JournaalKolom::Nummer);
    s.cel(QStringLiteral("8000"));
    QCOMPARE(s.kolom(), JournaalKolom::Tegenr); // "Kostenpl" skipped: no cost type
    QCOMPARE(s.tab->LabelGrbDebCre->text(), QStringLiteral("Omzet hoog"));
    s.cel(QStringLiteral("2000"));
    QCOMPARE(s.kolom(), JournaalKolom::Referentienr);
    s.cel(QStringLiteral("12"));
    s.cel(QStringLiteral("15"));
    s.cel(QStringLiteral("121"));
    QCOMPARE(s.kolom(), JournaalKolom::DC);
    s.typ(QStringLiteral("c")); // sets C and moves on
    QCOMPARE(s.kolom(), JournaalKolom::Omschrijving);
    s.cel(QStringLiteral("Verkoop contant"));
    s.druk(Qt::Key_Down);
    QCOMPARE(s.opgeslagen().size(), 1);

    // A D line against an open invoice: amount and side are proposed.
    QCOMPARE(s.kolom(), JournaalKolom::Nummer);
    s.druk(Qt::Key_Backtab);
    QCOMPARE(s.kolom(), JournaalKolom::Srt);
    s.typ(QStringLiteral("d"));
    QCOMPARE(s.kolom(), JournaalKolom::Nummer);
    s.cel(QStringLiteral("1001"));
    QCOMPARE(s.kolom(), JournaalKolom::Tegenr); // no cost centre on a debtor line
    QCOMPARE(s.tab->LabelGrbDebCre->text(), QStringLiteral("Jansen, Dorpsstraat 1, 1234 AB Velsterhout"));
    s.cel(QStringLiteral("0"));
    s.cel(QStringLiteral("4711"));
    QCOMPARE(s.regel().Bedrag, Currency::fromUnits(100));
    QCOMPARE(s.regel().DebetCredit, QStringLiteral("C"));
    s.druk(Qt::Key_Return); // date
    s.druk(Qt::Key_Return); // amount
    s.druk(Qt::Key_Return); // side
    s.cel(QStringLiteral("Ontvangst 4711"));
    s.druk(Qt::Key_Down);
    QCOMPARE(s.opgeslagen().size(), 2);

    // A C line against a purchase invoice.
    s.druk(Qt::Key_Backtab);
    s.typ(QStringLiteral("c"));
    s.cel(QStringLiteral("2001"));
    s.cel(QStringLiteral("0"));
    s.cel(QStringLiteral("9001"));
    s.druk(Qt::Key_Down);
    QCOMPARE(s.script.meldingen(), QStringList());

    const QList<JournaalRegel> r = s.opgeslagen();
    QCOMPARE(r.size(), 3);
    QCOMPARE(r[0].Regelnummer, 1);
    QCOMPARE(r[0].SoortBoeking, QStringLiteral("G"));
    QCOMPARE(r[0].GrbDebCre, 8000);
    QCOMPARE(r[0].Tegenrekening, 2000);
    QCOMPARE(r[0].Referentienummer, 12);
    QCOMPARE(r[0].Referentiedatum, QDate(2024, 1, 15));
    QCOMPARE(r[0].Bedrag, Currency::fromUnits(121));
    QCOMPARE(r[0].DebetCredit, QStringLiteral("C"));
    QCOMPARE(r[0].Omschrijving, QStringLiteral("Verkoop contant"));
    QCOMPARE(r[0].BTWKode, 1);
    QCOMPARE(r[0].BTWBedrag, Currency::fromUnits(21));
    QCOMPARE(r[0].BTWGrootboek, 1500);
    QCOMPARE(r[1].SoortBoeking, QStringLiteral("D"));
    QCOMPARE(r[1].GrbDebCre, 1001);
    QCOMPARE(r[1].Tegenrekening, 0);
    QCOMPARE(r[1].Referentienummer, 4711);
    QCOMPARE(r[1].Bedrag, Currency::fromUnits(100));
    QCOMPARE(r[1].DebetCredit, QStringLiteral("C"));
    QCOMPARE(r[1].Omschrijving, QStringLiteral("Ontvangst 4711"));
    QCOMPARE(r[1].BTWKode, 0);
    QCOMPARE(r[2].SoortBoeking, QStringLiteral("C"));
    QCOMPARE(r[2].GrbDebCre, 2001);
    QCOMPARE(r[2].Referentienummer, 9001);
    QCOMPARE(r[2].Bedrag, Currency::fromUnits(200));
    QCOMPARE(r[2].DebetCredit, QStringLiteral("D"));
    QCOMPARE(r[2].Regelnummer, 3);
    // Memorial without fixed contra: the imbalance of the lines without contra account.
    QCOMPARE(s.saldo(), QStringLiteral("Saldo: -100,00"));
    QVERIFY(!s.saldoRood());
    // The next line waits, a copy of the last one.
    QCOMPARE(s.tab->QueryJrn().regels().staat(), Dataset::Staat::Toevoegen);
    QCOMPARE(s.regel().GrbDebCre, 2001);
}

void TestInvoerscherm::geweigerdeRegelAlleMeldingen()
{
    Scherm s;
    QVERIFY(s.openen(6));
    s.cel(QStringLiteral("4000"));
    QCOMPARE(s.kolom(), JournaalKolom::Kostenpl); // a cost account asks for the cost centre
    s.druk(Qt::Key_Return);
    s.cel(QStringLiteral("9999"));                 // obsolete contra account
    s.druk(Qt::Key_Return);
    s.druk(Qt::Key_Return);
    s.cel(QStringLiteral("50"));
    s.druk(Qt::Key_Return);
    s.druk(Qt::Key_Return);
    QCOMPARE(s.kolom(), JournaalKolom::Document);
    s.cel(QStringLiteral("7")); // no such document
    s.druk(Qt::Key_Down);

    QCOMPARE(s.script.meldingen(),
             QStringList{QStringLiteral("Kostenplaats niet aanwezig; Tegenrekening niet aanwezig; Document niet aanwezig; ")});
    QCOMPARE(s.fx.aantal(QStringLiteral("Journaal")), 0);
    QCOMPARE(s.tab->QueryJrn().regels().staat(), Dataset::Staat::Toevoegen);
    QCOMPARE(s.kolom(), JournaalKolom::Document); // the last failed rule that names a column
    QCOMPARE(s.regel().Bedrag, Currency::fromUnits(50));

    // Corrected, it is stored.
    s.cel(QStringLiteral("0"));
    s.druk(Qt::Key_Backtab); // back to the document column
    s.tab->KolomSelecteren(JournaalKolom::Kostenpl);
    s.cel(QStringLiteral("10"));
    s.cel(QStringLiteral("2000"));
    s.druk(Qt::Key_Down);
    QCOMPARE(s.fx.aantal(QStringLiteral("Journaal")), 1);
    QCOMPARE(s.opgeslagen().first().Kostenplaats, 10);
}

void TestInvoerscherm::geweigerdOpslaanCelBlijft_data()
{
    QTest::addColumn<bool>("andereWerkplek"); // the store waits for another workstation past the wait, else a rule refuses it
    QTest::addColumn<int>("kolom");           // where the user was typing
    QTest::addColumn<QString>("getypt");      // typed after the refusal
    for (const bool ander : {true, false}) {
        const char *waarom = ander ? "andere werkplek" : "tegenrekening niet aanwezig";
        QTest::addRow("%s, Omschrijving", waarom) << ander << int(JournaalKolom::Omschrijving) << QStringLiteral("Huur");
        QTest::addRow("%s, Bedrag", waarom) << ander << int(JournaalKolom::Bedrag) << QStringLiteral("75");
    }
}

// Arrow down on a new line whose store is refused - another workstation holds the
// bookkeeping past the wait, or a rule that names no column - leaves the cell where
// the user was typing, during the wait too; what is typed next lands there, and the
// line is stored with it once the store is let through.
void TestInvoerscherm::geweigerdOpslaanCelBlijft()
{
    QFETCH(bool, andereWerkplek);
    QFETCH(int, kolom);
    QFETCH(QString, getypt);
    const auto waar = JournaalKolom(kolom);
    Scherm s;
    s.tab->resize(1024, 768);
    QVERIFY(s.openen(6));
    // Whatever command went before is over: the program waits for the user.
    QTest::qWait(50);
    s.cel(QStringLiteral("8000"));
    QCOMPARE(s.kolom(), JournaalKolom::Tegenr);
    s.cel(andereWerkplek ? QStringLiteral("2000") : QStringLiteral("9999")); // 9999 is obsolete
    s.cel(QStringLiteral("12"));
    s.cel(QStringLiteral("15"));
    if (waar == JournaalKolom::Bedrag) {
        s.typ(QStringLiteral("121"));
    } else {
        s.cel(QStringLiteral("121"));
        s.typ(QStringLiteral("c"));
        s.typ(QStringLiteral("Verkoop"));
    }
    QCOMPARE(s.kolom(), waar);
    QVERIFY(s.tab->DBGridJrn->openEditor());

    const QString map = qEnvironmentVariable("NORVEK_SCHERMAFDRUKKEN");
    const QString naam = QString::fromLatin1(QTest::currentDataTag()).replace(QStringLiteral(", "), QStringLiteral("-")).replace(u' ', u'-');
    const auto afdruk = [&](const QString &wanneer) {
        if (!map.isEmpty() && QDir().mkpath(map))
            s.tab->grab().save(QDir(map).filePath(QStringLiteral("TTbsMutInvMut-%1-%2.png").arg(naam, wanneer)));
    };
    std::optional<WerkplekProces> ander;
    if (andereWerkplek) {
        ander.emplace(s.fx.bestand(), WerkplekProces::Slot::Exclusief);
        QVERIFY(ander->bezet());
        StandJet().DAODatabaseKalvor.setWachttijd(400);
    }
    QList<JournaalKolom> tijdens;
    {
        Paskijker kijker([&](int) {
            if (!WachtBezig())
                return;
            if (tijdens.isEmpty())
                afdruk(QStringLiteral("wacht"));
            tijdens << s.kolom();
        });
        s.druk(Qt::Key_Down);
    }
    StandJet().DAODatabaseKalvor.setWachttijd(Verbinding::StandaardWachttijdMs);
    QCOMPARE(s.script.meldingen().size(), 1);
    const QString reden = andereWerkplek ? QStringLiteral("andere werkplek") : QStringLiteral("Tegenrekening niet aanwezig; ");
    QVERIFY2(s.script.meldingen().first().contains(reden), qPrintable(s.script.meldingen().first()));
    QCOMPARE(s.tab->QueryJrn().regels().staat(), Dataset::Staat::Toevoegen);
    QCOMPARE(s.kolom(), waar);
    QCOMPARE(tijdens.isEmpty(), !andereWerkplek);
    QVERIFY(std::all_of(tijdens.cbegin(), tijdens.cend(), [waar](JournaalKolom k) { return k == waar; }));
    afdruk(QStringLiteral("geweigerd"));

    // The user types on, in the cell the refusal left.
    QTest::qWait(50);
    s.typ(getypt);
    s.druk(Qt::Key_Return);
    if (waar == JournaalKolom::Bedrag)
        QCOMPARE(s.regel().Bedrag, Currency::fromUnits(getypt.toInt()));
    else
        QCOMPARE(s.regel().Omschrijving, getypt);
    if (ander) {
        QVERIFY(ander->wachtTotLos());
    } else {
        s.tab->KolomSelecteren(JournaalKolom::Tegenr);
        s.cel(QStringLiteral("2000"));
    }
    s.script.wis();
    s.druk(Qt::Key_Down);
    QCOMPARE(s.script.meldingen(), QStringList());
    const QList<JournaalRegel> r = s.opgeslagen();
    QCOMPARE(r.size(), 1);
    QCOMPARE(r[0].Tegenrekening, 2000);
    if (waar == JournaalKolom::Bedrag)
        QCOMPARE(r[0].Bedrag, Currency::fromUnits(getypt.toInt()));
    else
        QCOMPARE(r[0].Omschrijving, getypt);
}

void TestInvoerscherm::weigeringInHetRaster_data()
{
    QTest::addColumn<bool>("verwijderd"); // another workstation deleted the line, else holds the bookkeeping past the wait
    QTest::addColumn<QString>("melding");
    QTest::newRow("regel verwijderd door een andere werkplek") << true
                                                               << "Regel 2 is intussen door een andere werkplek verwijderd.";
    QTest::newRow("wachten geweigerd") << false << "een andere werkplek is ermee bezig";
}

// A change typed into a stored line is refused when the cell is left: another
// workstation deleted the line, or holds the bookkeeping past the wait. The refusal is
// told once, and the grid goes on taking edits: a line held up by the wait is stored
// with the change once the other lets go, and a new line's account 8000 is stored.
void TestInvoerscherm::weigeringInHetRaster()
{
    QFETCH(bool, verwijderd);
    QFETCH(QString, melding);
    Scherm s(regels(3, 6, 4000, "D", 2000));
    ProgrammaAfhandeling afhandeling;
    QVERIFY(s.openen(6));
    QTest::qWait(50);
    // From the new line up to line 2.
    s.druk(Qt::Key_Up);
    s.druk(Qt::Key_Up);
    QCOMPARE(s.regel().Regelnummer, 2);
    std::optional<WerkplekProces> ander;
    if (verwijderd) {
        QVERIFY(WerkplekProces::wijzigt(s.fx.bestand(), QStringList{QStringLiteral("DELETE FROM Journaal WHERE Regelnummer = 2")}));
    } else {
        ander.emplace(s.fx.bestand(), WerkplekProces::Slot::Exclusief);
        QVERIFY(ander->bezet());
        StandJet().DAODatabaseKalvor.setWachttijd(400);
    }
    s.tab->KolomSelecteren(JournaalKolom::Nummer);
    s.typ(QStringLiteral("8100"));
    s.druk(Qt::Key_Tab);
    StandJet().DAODatabaseKalvor.setWachttijd(Verbinding::StandaardWachttijdMs);
    QCOMPARE(s.script.meldingen().size(), 1);
    QVERIFY2(s.script.meldingen().constFirst().contains(melding), qPrintable(s.script.meldingen().constFirst()));
    s.script.wis();
    // What came before the refusal is dropped once the loop has run.
    QTest::qWait(50);
    if (ander) {
        // What was typed is still in the cell; once the other lets go it is stored.
        QVERIFY(ander->wachtTotLos());
        auto *editor = qobject_cast<QLineEdit *>(s.tab->DBGridJrn->openEditor());
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("8100"));
        s.druk(Qt::Key_Tab);
        s.druk(Qt::Key_Up);
        QCOMPARE(s.opgeslagen().at(1).GrbDebCre, 8100);
    }

    // A new line at the end of the batch.
    for (int i = 0; i < 5 && s.tab->QueryJrn().regels().staat() != Dataset::Staat::Toevoegen; ++i)
        s.druk(Qt::Key_Down);
    QCOMPARE(s.kolom(), JournaalKolom::Nummer);
    s.cel(QStringLiteral("8000"));
    s.druk(Qt::Key_Down);
    QCOMPARE(s.script.meldingen(), QStringList());
    const QList<JournaalRegel> regels = s.opgeslagen();
    QCOMPARE(regels.size(), verwijderd ? 3 : 4);
    QVERIFY(std::any_of(regels.cbegin(), regels.cend(), [](const JournaalRegel &r) { return r.GrbDebCre == 8000; }));
    QCOMPARE(afhandeling.gestopt, 0);
}

void TestInvoerscherm::weigeringInHetRasterOnderX_data()
{
    QTest::addColumn<QString>("collega");  // what another workstation (a process of its own) does; "wacht": it holds the file
    QTest::addColumn<int>("kolom");        // line 2's cell the user types into
    QTest::addColumn<QString>("getypt");   // at 150 ms a key, a pause of a second at '|'
    QTest::addColumn<QString>("commit");   // the key that commits it; klik: a click on line 1; Return+klik: one during the wait
    QTest::addColumn<QString>("box");      // a piece of the one box that tells the refusal
    QTest::addColumn<QString>("opnieuw");  // typed after the box, then Return, then Up
    QTest::addColumn<QString>("veld");
    QTest::addColumn<QString>("opgeslagen"); // line 2's field in the end
    const QString collega = QStringLiteral("UPDATE Journaal SET Omschrijving = 'Collega 2' WHERE Regelnummer = 2");
    const QString gewijzigd = QStringLiteral("intussen door een andere werkplek gewijzigd");
    const QString bezet = QStringLiteral("een andere werkplek is ermee bezig");
    const QString datum = QStringLiteral("De ingevoerde datum bij Datum is niet correct: gebruik dd-mm-jjjj");
    const int omschrijving = int(JournaalKolom::Omschrijving);
    for (const char *commit : {"Return", "Tab"}) {
        QTest::addRow("gewijzigd, %s", commit) << collega << omschrijving << "Zuid| west" << commit << gewijzigd << "Zes"
                                              << "Omschrijving" << "Zes";
        QTest::addRow("wacht geweigerd, %s", commit) << "wacht" << omschrijving << "Zuid| west" << commit << bezet << "Zes"
                                                    << "Omschrijving" << "Zes";
        QTest::addRow("datum zonder scheiding, %s", commit) << QString() << int(JournaalKolom::Datum) << "16|032024" << commit
                                                           << datum << "16-01-2024" << "Referentiedatum" << "2024-01-16";
    }
    QTest::newRow("gewijzigd, klik op regel 1") << collega << omschrijving << "Zuid| west" << "klik" << gewijzigd << "Zes"
                                               << "Omschrijving" << "Zes";
    QTest::newRow("wacht geweigerd, klik op regel 1") << "wacht" << omschrijving << "Zuid| west" << "klik" << bezet << "Zes"
                                                     << "Omschrijving" << "Zes";
    QTest::newRow("wacht geweigerd, klik tijdens de wacht") << "wacht" << omschrijving << "Zuid| west" << "Return+klik" << bezet
                                                            << "Zes" << "Omschrijving" << "Zes";
    // A number its column cannot hold is never made 0; a VAT code the contra account (2000)
    // does not take holds up leaving the line, as the store would make it 0.
    const QString geenWaarde = QStringLiteral("De ingevoerde waarde is niet correct");
    for (const char *commit : {"Return", "Tab", "Down", "klik"})
        QTest::addRow("bedrag te groot, %s", commit) << QString() << int(JournaalKolom::Bedrag) << "99999|999999999999999"
                                                     << commit << geenWaarde << "75" << "Bedrag" << "750000";
    for (const char *commit : {"Down", "klik"})
        QTest::addRow("btw-kode tegenrekening zonder btw, %s", commit)
            << QString() << int(JournaalKolom::BtwKt) << "5" << commit << "BTW-kode niet toegestaan" << "0"
            << "BTWKodeTegenrekening" << "0";
}

// "Invoeren mutaties" in a window with a second page, as in the main window. The user
// types into a cell of line 2 for real, at a bookkeeper's pace, and commits it; the
// commit is refused with a box: another workstation (a process of its own) changed the
// field meanwhile or holds the bookkeeping past the wait, the date typed is no date, the
// number is beyond what its column holds, or the VAT code is one the account does not take.
// Answered, the box leaves the cell on the refused field with the keyboard focus in the
// grid: what the user types next replaces the cell's value and is stored with the line;
// the page stays. The refusal is told once, also when the user clicks during the wait.
void TestInvoerscherm::weigeringInHetRasterOnderX()
{
    QFETCH(QString, collega);
    QFETCH(int, kolom);
    QFETCH(QString, getypt);
    QFETCH(QString, commit);
    QFETCH(QString, box);
    QFETCH(QString, opnieuw);
    QFETCH(QString, veld);
    QFETCH(QString, opgeslagen);
    ECHTE_TOETSEN_NODIG();
    QTabWidget paginas;
    Scherm s(regels(3));
    ProgrammaAfhandeling afhandeling;
    EchteBoxen boxenTonen;
    QVERIFY(s.openen(6));
    s.druk(Qt::Key_Up);
    s.druk(Qt::Key_Up);
    QCOMPARE(s.regel().Regelnummer, 2);
    InvoerRaster *raster = s.tab->DBGridJrn;
    QVERIFY(s.opPagina(paginas));
    s.tab->KolomSelecteren(JournaalKolom(kolom));
    const QModelIndex cel = raster->currentIndex();
    QCOMPARE(cel.row(), 1);

    std::optional<WerkplekProces> ander;
    if (!collega.isEmpty() && collega != u"wacht") {
        QVERIFY(WerkplekProces::wijzigt(s.fx.bestand(), QStringList{collega}));
    }
    // Each box as the user meets it: Return once the keys have paused; the other
    // workstation lets go meanwhile.
    EchteToetsen toetsen;
    BoxBeantwoorder boxen(toetsen, [&] {
        if (ander)
            ander->loslaten();
    });
    QVERIFY(TypMetPauzes(toetsen, getypt));
    if (collega == u"wacht") {
        ander.emplace(s.fx.bestand(), WerkplekProces::Slot::Exclusief);
        QVERIFY(ander->bezet());
        StandJet().DAODatabaseKalvor.setWachttijd(800);
    }
    if (commit.endsWith(u"klik")) {
        // A click on line 1, or Return and a click while the store waits.
        const QPoint klik = raster->visualRect(s.tab->QueryJrn().regels().index(0, cel.column())).center();
        const QStringList ervoor = commit == u"klik" ? QStringList() : QStringList{u"key"_s, u"Return"_s, u"sleep"_s, u"0.3"_s};
        QVERIFY(EchteKlik(raster->viewport(), klik, ervoor));
    } else {
        toetsen.druk({commit});
    }
    QVERIFY(QTest::qWaitFor([&] { return boxen.klaar(); }, 20000));
    QTest::qWait(PauzeMs + 500);
    QVERIFY(!QApplication::activeModalWidget());
    StandJet().DAODatabaseKalvor.setWachttijd(Verbinding::StandaardWachttijdMs);
    if (ander)
        QVERIFY(ander->wachtTotLos());
    QVERIFY(VensterWeerActief(&paginas));
    const bool focusInRaster = raster->hasFocus() || raster->isAncestorOf(QApplication::focusWidget());
    const QString focusNaBox = QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "geen";
    const QModelIndex celNaBox = raster->currentIndex();

    toetsen.typ(opnieuw, 150);
    QVERIFY(toetsen.wachtTotKlaar());
    toetsen.druk({u"Return"_s, u"Up"_s}, 150);
    QVERIFY(toetsen.wachtTotKlaar());
    QTest::qWait(300);

    QCOMPARE(boxen.teksten.size(), 1);
    QVERIFY2(boxen.teksten.constFirst().contains(box), qPrintable(boxen.teksten.constFirst()));
    QVERIFY2(focusInRaster, qPrintable(focusNaBox));
    QCOMPARE(celNaBox, cel);
    QCOMPARE(paginas.currentIndex(), 0);
    QCOMPARE(s.fx.waarde(u"SELECT %1 FROM Journaal WHERE Regelnummer = 2"_s.arg(veld)).toString(), opgeslagen);
    QCOMPARE(s.fx.aantal(QStringLiteral("Journaal")), 3);
    QCOMPARE(afhandeling.gestopt, 0);
}

void TestInvoerscherm::bedragMetDuizendtallenOnderX_data()
{
    QTest::addColumn<QString>("waar");       // regel: line 2's Bedrag in the grid; activum: the asset dialog's Aanschafwaarde
    QTest::addColumn<QString>("getypt");     // at 150 ms a key
    QTest::addColumn<QString>("opgeslagen"); // ten-thousandths; empty: refused and told, the typing kept
    QTest::newRow("regel, 1.234,56") << "regel" << "1.234,56" << "12345600";
    QTest::newRow("regel, 12.500,00") << "regel" << "12.500,00" << "125000000";
    QTest::newRow("activum, 1.234,56") << "activum" << "1.234,56" << "12345600";
    QTest::newRow("activum, 12.500,00") << "activum" << "12.500,00" << "125000000";
    QTest::newRow("activum, punten buiten duizendtallen") << "activum" << "1.23.4" << "";
}

// An amount typed for real with thousands separators is taken as typed: a journal line's
// amount is stored as it, and the asset dialog hands over what its Aanschafwaarde shows.
// A text that is no amount is told with the field's own message and kept.
void TestInvoerscherm::bedragMetDuizendtallenOnderX()
{
    QFETCH(QString, waar);
    QFETCH(QString, getypt);
    QFETCH(QString, opgeslagen);
    ECHTE_TOETSEN_NODIG();
    ProgrammaAfhandeling afhandeling;
    EchteToetsen toetsen;
    const auto midden = [](QWidget *w) { return QPoint(w->width() / 2, w->height() / 2); };

    if (waar == u"regel") {
        Scherm s(regels(3));
        QVERIFY(s.openen(6));
        s.druk(Qt::Key_Up);
        s.druk(Qt::Key_Up);
        QCOMPARE(s.regel().Regelnummer, 2);
        s.tab->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.tab.get()));
        s.tab->DBGridJrn->setFocus();
        s.tab->KolomSelecteren(JournaalKolom::Bedrag);
        QVERIFY(TypMetPauzes(toetsen, getypt));
        auto *editor = qobject_cast<QLineEdit *>(s.tab->DBGridJrn->openEditor());
        QVERIFY(editor);
        QCOMPARE(editor->text(), getypt);
        toetsen.druk({u"Return"_s, u"Up"_s}, 150);
        QVERIFY(toetsen.wachtTotKlaar());
        QTest::qWait(300);
        QCOMPARE(s.script.meldingen(), QStringList());
        QCOMPARE(s.fx.waarde(u"SELECT Bedrag FROM Journaal WHERE Regelnummer = 2"_s).toString(), opgeslagen);
        QCOMPARE(afhandeling.gestopt, 0);
        return;
    }

    MeldingScript script;
    TFrmMutAfsInv dlg;
    dlg.KostenplaatsInstellen(0);
    dlg.RzNumericEditAanschafwaarde->setText(u"1500,00"_s);
    dlg.show();
    dlg.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    TQelNumDBEdit *waarde = dlg.RzNumericEditAanschafwaarde;
    QVERIFY(EchteKlik(waarde, midden(waarde)));
    QVERIFY(QTest::qWaitFor([&] { return waarde->hasFocus(); }));
    toetsen.druk({u"ctrl+a"_s});
    QVERIFY(toetsen.wachtTotKlaar());
    QVERIFY(TypMetPauzes(toetsen, getypt));
    QCOMPARE(waarde->text(), getypt);
    QVERIFY(EchteKlik(dlg.ButtonOk, midden(dlg.ButtonOk)));
    QTest::qWait(300);
    if (opgeslagen.isEmpty()) {
        QCOMPARE(script.meldingen(), QStringList{u"Het ingevoerde bedrag bij Aanschafwaarde is niet correct"_s});
        QVERIFY(dlg.isVisible());
        QCOMPARE(waarde->text(), getypt);
        QVERIFY(waarde->hasFocus());
        return;
    }
    QCOMPARE(script.meldingen(), QStringList());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(QString::number(waarde->bedrag().value_or(Currency()).raw()), opgeslagen);
}

void TestInvoerscherm::verwijderdDoorCollegaOnderX_data()
{
    QTest::addColumn<int>("aantal");      // lines in the batch, "Regel 1", "Regel 2", ...
    QTest::addColumn<int>("regel");       // the line the user types into; 0: the new line
    QTest::addColumn<int>("weg");         // the line another workstation deletes, renumbering the later ones
    QTest::addColumn<QString>("box");     // the one box; empty: none
    QTest::addColumn<QString>("nieuw");   // the Omschrijving of a line stored besides the others; empty: none
    const QString verwijderd = QStringLiteral("Regel %1 is intussen door een andere werkplek verwijderd.");
    QTest::newRow("laatste regel") << 39 << 39 << 39 << verwijderd.arg(39) << QString();
    QTest::newRow("regel in het midden") << 39 << 20 << 20 << verwijderd.arg(20) << QString();
    QTest::newRow("enige regel") << 1 << 1 << 1 << verwijderd.arg(1) << QString();
    QTest::newRow("nieuwe regel, nog niet opgeslagen") << 39 << 0 << 39 << QString() << QStringLiteral("Huur april");
}

// Two workstations on one batch. The user types "Huur" into a line's Omschrijving at a
// bookkeeper's pace; the colleague (a process of its own) deletes that line; the user
// types " april" and Return. The box tells that the line is gone. The keys after it were
// meant for that line: "Huur feb" and Return reach no other line, and nothing is stored
// in the line the cursor moved to; Down, chosen on purpose, moves on. A new line not yet
// stored is the user's own: it is stored as typed, with no box.
void TestInvoerscherm::verwijderdDoorCollegaOnderX()
{
    QFETCH(int, aantal);
    QFETCH(int, regel);
    QFETCH(int, weg);
    QFETCH(QString, box);
    QFETCH(QString, nieuw);
    ECHTE_TOETSEN_NODIG();
    QTabWidget paginas;
    Scherm s(regels(aantal));
    ProgrammaAfhandeling afhandeling;
    EchteBoxen boxenTonen;
    QVERIFY(s.openen(6));
    InvoerRaster *raster = s.tab->DBGridJrn;
    QVERIFY(s.opPagina(paginas));
    if (regel > 0) {
        // Up leaves the new line nothing was typed into.
        s.druk(Qt::Key_Up);
        QVERIFY(raster->gaNaarCel(s.tab->QueryJrn().regels().index(regel - 1, raster->currentIndex().column())));
        QCOMPARE(s.regel().Regelnummer, regel);
    }
    s.tab->KolomSelecteren(JournaalKolom::Omschrijving);
    const auto omschrijvingen = [&] {
        QStringList lijst;
        QSqlQuery q = s.fx.db().voerUit(QStringLiteral("SELECT Omschrijving FROM Journaal ORDER BY Regelnummer"));
        while (q.next())
            lijst << q.value(0).toString();
        return lijst;
    };
    QStringList verwacht = omschrijvingen();
    QCOMPARE(verwacht.size(), aantal);
    verwacht.removeAt(weg - 1);
    if (!nieuw.isEmpty())
        verwacht << nieuw;

    EchteToetsen toetsen;
    BoxBeantwoorder boxen(toetsen);
    QVERIFY(TypMetPauzes(toetsen, QStringLiteral("Huur")));
    QVERIFY(WerkplekProces::wijzigt(
        s.fx.bestand(), {u"DELETE FROM Journaal WHERE Regelnummer = %1"_s.arg(weg),
                         u"UPDATE Journaal SET Regelnummer = Regelnummer - 1 WHERE Regelnummer > %1"_s.arg(weg)}));
    QVERIFY(TypMetPauzes(toetsen, QStringLiteral(" april")));
    toetsen.druk({u"Return"_s});
    if (!box.isEmpty()) {
        QVERIFY(QTest::qWaitFor([&] { return boxen.klaar(); }, 20000));
        QTest::qWait(PauzeMs + 500);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(VensterWeerActief(&paginas));
        // Nothing of another line is being edited, nor shown as chosen.
        QVERIFY(!raster->isBezigMetBewerken());
        QVERIFY(!raster->selectionModel()->hasSelection());
        QVERIFY(TypMetPauzes(toetsen, QStringLiteral("Huur| feb")));
        toetsen.druk({u"Return"_s});
        QVERIFY(toetsen.wachtTotKlaar());
        QVERIFY(!raster->isBezigMetBewerken());
    }
    toetsen.druk({u"Down"_s}, 150);
    QVERIFY(toetsen.wachtTotKlaar());
    QTest::qWait(300);

    QCOMPARE(boxen.teksten, box.isEmpty() ? QStringList() : QStringList{box});
    QCOMPARE(omschrijvingen(), verwacht);
    // Down chose a line on purpose: the grid takes keys again.
    QVERIFY(raster->selectionModel()->hasSelection());
    QCOMPARE(paginas.currentIndex(), 0);
    QCOMPARE(afhandeling.gestopt, 0);
}

void TestInvoerscherm::alleenGetyptOnderX_data()
{
    QTest::addColumn<int>("dagboek");
    // What the user does, in turn: "typ:..." types at 150 ms a key, "druk:..." presses keys by
    // their X names, "klik:<kolom>" clicks a cell of the line being typed, "klik:<kolom>@<n>"
    // one of line n.
    QTest::addColumn<QStringList>("stappen");
    QTest::addColumn<QString>("nieuw"); // the line stored last; empty: nothing stored
    // The batch opens on a copy of its last line (8000, VAT code 1): left untouched, it is
    // never stored, however it is left.
    QTest::newRow("kopie, omlaag") << 6 << QStringList{u"druk:Down"_s, u"druk:Down"_s} << QString();
    QTest::newRow("kopie, Tab, klik op regel 1") << 6 << QStringList{u"druk:Tab"_s, u"klik:Omschrijving@0"_s} << QString();
    QTest::newRow("kopie, klik op regel 1") << 6 << QStringList{u"klik:Omschrijving@0"_s} << QString();
    // What the user typed after a proposal is what is stored.
    QTest::newRow("betaling 60, klik op Referentienr, omlaag")
        << 2
        << QStringList{u"klik:Srt"_s,         u"typ:d1001"_s, u"druk:Return"_s, u"typ:4711"_s, u"druk:Return Return"_s,
                       u"typ:60"_s,          u"klik:Referentienr"_s, u"druk:Down"_s}
        << u"D 1001 tegen 1100 ref 4711 60,00 C"_s;
    QTest::newRow("betaling, omlaag met 4711 in Referentienr")
        << 2 << QStringList{u"klik:Srt"_s, u"typ:d1001"_s, u"druk:Return"_s, u"typ:4711"_s, u"druk:Down"_s}
        << u"D 1001 tegen 1100 ref 4711 100,00 C"_s;
    QTest::newRow("verkoop 8100, klik op Nummer, omlaag")
        << 3
        << QStringList{u"klik:Srt"_s, u"typ:d1001"_s, u"druk:Return"_s, u"typ:8100"_s, u"druk:Return"_s, u"klik:Nummer"_s,
                       u"druk:Down"_s}
        << u"D 1001 tegen 8100 ref 1 10,00 D"_s;
}

// Journal entry with real keys and clicks: a line is stored only when the user typed into it,
// and what the user typed after a proposal is never overwritten by the proposal again.
void TestInvoerscherm::alleenGetyptOnderX()
{
    QFETCH(int, dagboek);
    QFETCH(QStringList, stappen);
    QFETCH(QString, nieuw);
    ECHTE_TOETSEN_NODIG();
    QTabWidget paginas;
    const qint64 tegen = dagboek == 2 ? 1100 : 2000;
    Scherm s(regels(2, dagboek, 8000, "C", tegen));
    ProgrammaAfhandeling afhandeling;
    EchteBoxen boxenTonen;
    QVERIFY(s.openen(dagboek));
    InvoerRaster *raster = s.tab->DBGridJrn;
    QVERIFY(s.opPagina(paginas));
    const QList<JournaalRegel> voor = s.opgeslagen();

    EchteToetsen toetsen;
    BoxBeantwoorder boxen(toetsen);
    for (const QString &stap : std::as_const(stappen)) {
        const QString wat = stap.section(u':', 1);
        if (stap.startsWith(u"typ:")) {
            toetsen.typ(wat, 150);
        } else if (stap.startsWith(u"druk:")) {
            toetsen.druk(wat.split(u' '), 150);
        } else {
            const QString kolomnaam = wat.section(u'@', 0, 0);
            JournaalKolom kolom = JournaalKolom::Geen;
            for (JournaalKolom k : {JournaalKolom::Srt, JournaalKolom::Nummer, JournaalKolom::Referentienr, JournaalKolom::Omschrijving})
                if (s.tab->QueryJrn().regels().headerData(s.tab->ModelKolom(k), Qt::Horizontal).toString() == kolomnaam
                    || JournaalKolomVeld(k) == kolomnaam)
                    kolom = k;
            QVERIFY2(kolom != JournaalKolom::Geen, qPrintable(kolomnaam));
            const int rij = wat.contains(u'@') ? wat.section(u'@', 1).toInt() : raster->currentIndex().row();
            const QModelIndex doel = s.tab->QueryJrn().regels().index(rij, s.tab->ModelKolom(kolom));
            raster->scrollTo(doel);
            QVERIFY(EchteKlik(raster->viewport(), raster->visualRect(doel).center()));
        }
        QVERIFY(toetsen.wachtTotKlaar());
        QTest::qWait(200);
    }
    QTest::qWait(300);

    QCOMPARE(boxen.teksten, QStringList());
    const QList<JournaalRegel> na = s.opgeslagen();
    if (nieuw.isEmpty()) {
        QCOMPARE(na.size(), voor.size());
        for (int i = 0; i < na.size(); ++i)
            QCOMPARE(na[i].naarOpslag(), voor[i].naarOpslag());
    } else {
        QCOMPARE(na.size(), voor.size() + 1);
        const JournaalRegel &r = na.last();
        QCOMPARE(u"%1 %2 tegen %3 ref %4 %5 %6"_s.arg(r.SoortBoeking)
                     .arg(r.GrbDebCre)
                     .arg(r.Tegenrekening)
                     .arg(r.Referentienummer)
                     .arg(r.Bedrag.toDutch(), r.DebetCredit),
                 nieuw);
    }
    QCOMPARE(paginas.currentIndex(), 0);
    QCOMPARE(afhandeling.gestopt, 0);
}

void TestInvoerscherm::focusNaOpdrachtOnderX_data()
{
    QTest::addColumn<QString>("opdracht"); // f9: F9 in the grid; afschriften, sepa: the take-overs' buttons
    for (const char *opdracht : {"f9", "afschriften", "sepa"})
        QTest::newRow(opdracht) << opdracht;
}

// A take-over or F9 disables the grid while it works and tells its outcome in a box. After
// the box the keyboard is back in the grid, on the line the command left current: the next
// Right moves within the line and never switches the main window's page.
void TestInvoerscherm::focusNaOpdrachtOnderX()
{
    QFETCH(QString, opdracht);
    ECHTE_TOETSEN_NODIG();
    QTabWidget paginas;
    Scherm s([](JournaalOpzet &o) {
        regels(2, 2, 8000, "C", 1100)(o);
        Dagboekgegevens *bank = o.dagboek(2);
        bank->KodeBank = 1;
        bank->GrootboekOnbekend = 2000;
        bank->Rekeningnummer = 123456789;
    });
    ProgrammaAfhandeling afhandeling;
    EchteBoxen boxenTonen;
    // As the take-overs work: the grid disabled while lines change, the outcome in a box.
    const Overnames overnames([](TTbsMutInvMut &tab) {
        tab.DBGridJrn->setEnabled(false);
        ToonMelding(QStringLiteral("Er zijn 0 regels herkend"));
        tab.DBGridJrn->setEnabled(true);
    });
    QVERIFY(s.openen(2));
    InvoerRaster *raster = s.tab->DBGridJrn;
    QVERIFY(s.opPagina(paginas));
    EchteToetsen toetsen;
    BoxBeantwoorder boxen(toetsen);
    toetsen.druk({u"Up"_s}, 150);
    QVERIFY(toetsen.wachtTotKlaar());
    QCOMPARE(s.regel().Regelnummer, 2);
    const int kolom = raster->currentIndex().column();
    if (opdracht == u"f9") {
        toetsen.druk({u"F9"_s}, 150);
    } else {
        QToolButton *knop = opdracht == u"sepa" ? s.tab->SpdBClieOp : s.tab->SpdBAfschrift;
        QVERIFY(knop->isEnabled());
        QVERIFY(EchteKlik(knop, knop->rect().center()));
    }
    QVERIFY(QTest::qWaitFor([&] { return boxen.klaar(); }, 20000));
    QTest::qWait(PauzeMs + 500);
    QVERIFY(VensterWeerActief(&paginas));
    toetsen.druk({u"Right"_s}, 150);
    QVERIFY(toetsen.wachtTotKlaar());
    QTest::qWait(300);

    QCOMPARE(boxen.teksten, QStringList{u"Er zijn 0 regels herkend"_s});
    QCOMPARE(paginas.currentIndex(), 0);
    QVERIFY(raster->hasFocus() || raster->isAncestorOf(QApplication::focusWidget()));
    QCOMPARE(s.regel().Regelnummer, 2);
    QVERIFY(raster->currentIndex().column() != kolom);
    QCOMPARE(afhandeling.gestopt, 0);
}

void TestInvoerscherm::muisKlikOpAndereRegel()
{
    Scherm s([](JournaalOpzet &o) {
        JournaalRegel r = lijn(6, 1, jan31, 1, "G", 8000, "10.00", "C");
        r.Tegenrekening = 2000;
        o.journaal << r;
    });
    QVERIFY(s.openen(6));
    InvoerRaster *raster = s.tab->DBGridJrn;
    const auto klik = [&](int rij, JournaalKolom kolom, bool dubbel = false) {
        const QRect cel = raster->visualRect(s.tab->QueryJrn().regels().index(rij, s.tab->ModelKolom(kolom)));
        if (dubbel)
            QTest::mouseDClick(raster->viewport(), Qt::LeftButton, {}, cel.center());
        else
            QTest::mouseClick(raster->viewport(), Qt::LeftButton, {}, cel.center());
    };
    s.tab->KolomSelecteren(JournaalKolom::Bedrag);
    s.cel(QStringLiteral("20"));
    s.tab->KolomSelecteren(JournaalKolom::Document);
    s.cel(QStringLiteral("7"));
    klik(0, JournaalKolom::Omschrijving);
    // The line is refused: the cursor stays on it, in the column of the failed rule.
    QCOMPARE(s.script.meldingen(), QStringList{QStringLiteral("Document niet aanwezig; ")});
    QCOMPARE(raster->currentIndex().row(), 1);
    QCOMPARE(s.kolom(), JournaalKolom::Document);
    QCOMPARE(s.fx.aantal(QStringLiteral("Journaal")), 1);
    QVERIFY(raster->selectionModel()->isSelected(raster->currentIndex()));

    // Corrected, the click stores it and moves to the first line.
    s.cel(QStringLiteral("1"));
    klik(0, JournaalKolom::Omschrijving);
    QCOMPARE(s.fx.aantal(QStringLiteral("Journaal")), 2);
    QCOMPARE(raster->currentIndex().row(), 0);
    QCOMPARE(s.regel().Regelnummer, 1);

    // A double click on "Srt" turns the kind round.
    klik(0, JournaalKolom::Srt);
    klik(0, JournaalKolom::Srt, true);
    QCOMPARE(s.regel().SoortBoeking, QStringLiteral("C"));
}

void TestInvoerscherm::regelVanEenAndereWerkplek_data()
{
    QTest::addColumn<QString>("ander");     // what another workstation does to line 3
    QTest::addColumn<bool>("tijdensTypen"); // after the user's change was taken, else before the user types
    QTest::addColumn<QStringList>("meldingen");
    QTest::addColumn<QString>("na");        // line 3 and any later one (number:Omschrijving:Bedrag) after the user's Up
    QTest::addColumn<QString>("opnieuw");   // ... after the user makes the change again, as told; empty: nothing to make
    const QString gewijzigd = QStringLiteral("Regel 3 is intussen door een andere werkplek gewijzigd. De gegevens worden "
                                             "getoond zoals ze nu zijn opgeslagen; voer uw wijziging opnieuw in.");
    const QString verwijderd = QStringLiteral("Regel 3 is intussen door een andere werkplek verwijderd");
    const QString collega = QStringLiteral("UPDATE Journaal SET Omschrijving = 'Collega 3' WHERE Regelnummer = 3");
    const QString bedrag = QStringLiteral("UPDATE Journaal SET Bedrag = 990000 WHERE Regelnummer = 3");
    // Line 3 deleted and a line 4 added, which takes line 3's rowid.
    const QString vervangen = QStringLiteral(
        "DELETE FROM Journaal WHERE Regelnummer = 3; INSERT INTO Journaal (Dagboek, Periode, Boekingsdatum, Regelnummer, "
        "SoortBoeking, GrbDebCre, Tegenrekening, Bedrag, DebetCredit, Omschrijving, KodeVerwerkt) VALUES (6, 1, '2024-01-31', 4, "
        "'G', 8000, 2000, 770000, 'C', 'Regel 3', '')");
    QTest::newRow("zelfde veld gewijzigd")
        << collega << false << QStringList{gewijzigd} << QStringLiteral("3:Collega 3:10,00") << QStringLiteral("3:Zuid:10,00");
    QTest::newRow("ander veld gewijzigd") << bedrag << false << QStringList{} << QStringLiteral("3:Zuid:99,00") << QString();
    QTest::newRow("vervangen door een nieuwe regel")
        << vervangen << false << QStringList{verwijderd + u'.'} << QStringLiteral("4:Regel 3:77,00") << QString();
    QTest::newRow("zelfde veld gewijzigd tijdens het typen")
        << collega << true
        << QStringList{QStringLiteral("Regel 3 is intussen door een andere werkplek gewijzigd; uw wijziging is niet opgeslagen. "
                                      "Opgeslagen staat nu: Omschrijving \"Collega 3\". Uw invoer staat nog in het scherm: sla "
                                      "opnieuw op om die toch op te slaan.")}
        << QStringLiteral("3:Collega 3:10,00") << QStringLiteral("3:Zuid:10,00");
    QTest::newRow("ander veld gewijzigd tijdens het typen") << bedrag << true << QStringList{} << QStringLiteral("3:Zuid:99,00")
                                                            << QString();
    QTest::newRow("vervangen door een nieuwe regel tijdens het typen")
        << vervangen << true << QStringList{verwijderd + QStringLiteral("; uw wijziging is niet opgeslagen.")}
        << QStringLiteral("4:Regel 3:77,00") << QString();
}

// Line 3 of the open batch shows "Regel 3"; another workstation changes it, or
// replaces it by a line 4 that takes its place in the file, before the user types
// "Zuid" into its Omschrijving (Tab, then Up) or while the user's change waits to be
// stored (Up). Nothing the user typed is stored over what another workstation put
// there unseen, nor into another line; the user is told, and the change made again
// as told goes in. What the other changed in another field stays.
void TestInvoerscherm::regelVanEenAndereWerkplek()
{
    QFETCH(QString, ander);
    QFETCH(bool, tijdensTypen);
    QFETCH(QStringList, meldingen);
    QFETCH(QString, na);
    QFETCH(QString, opnieuw);
    Scherm s(regels(3));
    QVERIFY(s.openen(6));
    s.druk(Qt::Key_Up);
    QCOMPARE(s.regel().Regelnummer, 3);
    const auto andereWerkplek = [&] {
        Verbinding tweede(QStringLiteral("ander"), Verbinding::Inhoud::Boekhouding);
        tweede.open(s.fx.bestand());
        for (const QString &sql : ander.split(QStringLiteral("; ")))
            tweede.voerUit(sql);
    };
    const auto opgeslagen = [&] {
        QStringList regels;
        QSqlQuery q = s.fx.db().voerUit(
            QStringLiteral("SELECT Regelnummer, Omschrijving, Bedrag FROM Journaal WHERE Regelnummer >= 3 ORDER BY Regelnummer"));
        while (q.next())
            regels << q.value(0).toString() + u':' + q.value(1).toString() + u':' + Currency::fromVariant(q.value(2)).toDutch();
        return regels.join(u',');
    };
    const auto typZuid = [&] {
        s.tab->KolomSelecteren(JournaalKolom::Omschrijving);
        s.typ(QStringLiteral("Zuid"));
        s.druk(Qt::Key_Tab);
    };
    if (!tijdensTypen)
        andereWerkplek();
    typZuid();
    if (tijdensTypen)
        andereWerkplek();
    s.druk(Qt::Key_Up);
    QCOMPARE(s.script.meldingen(), meldingen);
    QCOMPARE(opgeslagen(), na);
    QCOMPARE(s.fx.aantal(QStringLiteral("Journaal")), 3);
    if (opnieuw.isEmpty())
        return;
    // Made again as the box says: stored once more, or typed over once more.
    if (tijdensTypen) {
        QCOMPARE(s.regel().Regelnummer, 3);
        QCOMPARE(s.regel().Omschrijving, QStringLiteral("Zuid"));
    } else {
        QCOMPARE(s.regel().Regelnummer, 2);
        const Tabel &regels = s.tab->QueryJrn().regels();
        QCOMPARE(regels.data(regels.index(2, regels.veldIndex(QStringLiteral("Omschrijving")))).toString(),
                 na.section(u':', 1, 1));
        s.druk(Qt::Key_Down);
        QCOMPARE(s.regel().Regelnummer, 3);
        typZuid();
    }
    s.druk(Qt::Key_Up);
    QCOMPARE(s.script.meldingen(), meldingen);
    QCOMPARE(opgeslagen(), opnieuw);
    QCOMPARE(s.regel().Regelnummer, 2);
}

// A batch of more lines than the grid keeps read: line 2 shows "Regel 2"; another
// workstation changes it to "Collega 2" while the grid is scrolled through every line.
// "Zuid" typed over it is still checked against what the grid showed: not taken, and
// told.
void TestInvoerscherm::groteBatch()
{
    Scherm s;
    s.fx.db().voerUit(QStringLiteral(
        "INSERT INTO Journaal (Dagboek, Periode, Boekingsdatum, Regelnummer, SoortBoeking, GrbDebCre, Tegenrekening, Bedrag, "
        "DebetCredit, Omschrijving, KodeVerwerkt, Referentiedatum) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
        "WHERE i < 20500) SELECT 6, 1, '2024-01-31', i, 'G', 8000, 2000, 100000, 'C', 'Regel ' || i, '', '2024-01-31' FROM n"));
    QVERIFY(s.openen(6));
    InvoerRaster *raster = s.tab->DBGridJrn;
    const Tabel &regels = s.tab->QueryJrn().regels();
    const int omschrijving = s.tab->ModelKolom(JournaalKolom::Omschrijving);
    raster->scrollToTop();
    QTest::mouseClick(raster->viewport(), Qt::LeftButton, {}, raster->visualRect(regels.index(1, omschrijving)).center());
    QCOMPARE(s.regel().Regelnummer, 2);
    QCOMPARE(regels.data(regels.index(1, omschrijving)).toString(), QStringLiteral("Regel 2"));
    {
        Verbinding tweede(QStringLiteral("ander"), Verbinding::Inhoud::Boekhouding);
        tweede.open(s.fx.bestand());
        tweede.voerUit(QStringLiteral("UPDATE Journaal SET Omschrijving = 'Collega 2' WHERE Regelnummer = 2"));
    }
    for (int r = 0; r < regels.rowCount(); ++r)
        (void)regels.data(regels.index(r, omschrijving));
    s.typ(QStringLiteral("Zuid"));
    s.druk(Qt::Key_Tab);
    s.druk(Qt::Key_Up);
    QCOMPARE(s.script.meldingen(),
             QStringList{QStringLiteral("Regel 2 is intussen door een andere werkplek gewijzigd. De gegevens worden getoond "
                                        "zoals ze nu zijn opgeslagen; voer uw wijziging opnieuw in.")});
    QCOMPARE(s.fx.waarde(QStringLiteral("SELECT Omschrijving FROM Journaal WHERE Regelnummer = 2")).toString(),
             QStringLiteral("Collega 2"));
}

void TestInvoerscherm::entersNaarVolgendeKolom()
{
    Scherm s;
    QVERIFY(s.openen(1)); // cash: fixed contra, so "Tegenr." is skipped after "Kostenpl"
    s.cel(QStringLiteral("4500"));
    QCOMPARE(s.kolom(), JournaalKolom::Kostenpl);
    s.cel(QStringLiteral("10"));
    QCOMPARE(s.kolom(), JournaalKolom::Referentienr);
    s.cel(QStringLiteral("1"));
    s.druk(Qt::Key_Return);
    s.cel(QStringLiteral("20"));
    s.druk(Qt::Key_Return);
    QCOMPARE(s.kolom(), JournaalKolom::Omschrijving);
    // Enter through every remaining column stores the line and starts the next.
    for (int i = 0; i < 13; ++i)
        s.druk(Qt::Key_Return);
    QCOMPARE(s.script.meldingen(), QStringList());
    QCOMPARE(s.opgeslagen().size(), 1);
    QCOMPARE(s.opgeslagen().first().Kostenplaats, 10);
    QCOMPARE(s.tab->QueryJrn().regels().staat(), Dataset::Staat::Toevoegen);
    QCOMPARE(s.kolom(), JournaalKolom::Nummer);
    QCOMPARE(s.tab->QueryJrn().regels().rij(), 1);
}

void TestInvoerscherm::plusMinToetsen()
{
    Scherm s;
    QVERIFY(s.openen(6));
    s.tab->KolomSelecteren(JournaalKolom::Referentienr);
    s.typ(QStringLiteral("++-+"));
    QCOMPARE(s.regel().Referentienummer, 2);
    s.typ(QStringLiteral("-----"));
    QCOMPARE(s.regel().Referentienummer, 0); // never below 0
    s.tab->KolomSelecteren(JournaalKolom::Datum);
    s.cel(QStringLiteral("31"));
    s.tab->KolomSelecteren(JournaalKolom::Datum);
    QCOMPARE(s.regel().Referentiedatum, QDate(2024, 1, 31));
    s.typ(QStringLiteral("+"));
    QCOMPARE(s.regel().Referentiedatum, QDate(2024, 2, 1));
    s.typ(QStringLiteral("--"));
    QCOMPARE(s.regel().Referentiedatum, QDate(2024, 1, 30));
    // While a date is typed '-' separates its parts.
    s.typ(QStringLiteral("3-1"));
    s.druk(Qt::Key_Return);
    QCOMPARE(s.regel().Referentiedatum, QDate(2024, 1, 3));
    QCOMPARE(s.kolom(), JournaalKolom::Bedrag);
}

void TestInvoerscherm::srtEnDcToetsen()
{
    Scherm s;
    QVERIFY(s.openen(6));
    s.tab->KolomSelecteren(JournaalKolom::DC);
    s.typ(QStringLiteral("+"));
    QCOMPARE(s.regel().DebetCredit, QStringLiteral("C"));
    QCOMPARE(s.kolom(), JournaalKolom::Omschrijving);
    s.tab->KolomSelecteren(JournaalKolom::DC);
    s.typ(QStringLiteral("-"));
    QCOMPARE(s.regel().DebetCredit, QStringLiteral("D"));
    s.tab->KolomSelecteren(JournaalKolom::DC);
    s.typ(QStringLiteral("1"));
    QCOMPARE(s.regel().DebetCredit, QStringLiteral("C"));

    s.tab->KolomSelecteren(JournaalKolom::Srt);
    s.typ(QStringLiteral("d"));
    QCOMPARE(s.regel().SoortBoeking, QStringLiteral("D"));
    QCOMPARE(s.kolom(), JournaalKolom::Nummer);
    s.tab->KolomSelecteren(JournaalKolom::Srt);
    s.typ(QStringLiteral("2"));
    QCOMPARE(s.regel().SoortBoeking, QStringLiteral("G"));
    // F3 turns the kind round: G, C, D, G.
    s.tab->KolomSelecteren(JournaalKolom::Srt);
    s.druk(Qt::Key_F3);
    QCOMPARE(s.regel().SoortBoeking, QStringLiteral("C"));
    s.druk(Qt::Key_F3);
    QCOMPARE(s.regel().SoortBoeking, QStringLiteral("D"));
    // F4: the first item of the column's menu, "&Grootboek".
    s.druk(Qt::Key_F4);
    QCOMPARE(s.regel().SoortBoeking, QStringLiteral("G"));
}

void TestInvoerscherm::f5VoegtRegelIn()
{
    Scherm s([](JournaalOpzet &o) {
        for (int i = 1; i <= 3; ++i) {
            JournaalRegel r = lijn(6, 1, jan31, i, "G", 8000, "10.00", "C");
            r.Tegenrekening = 2000;
            r.Omschrijving = QStringLiteral("regel %1").arg(i);
            o.journaal << r;
        }
    });
    QVERIFY(s.openen(6));
    // Up to line 2 (the new empty line is dropped), then the "Regel" column.
    s.druk(Qt::Key_Up);
    s.druk(Qt::Key_Up);
    QCOMPARE(s.tab->QueryJrn().regels().aantal(), 3);
    QCOMPARE(s.regel().Regelnummer, 2);
    s.tab->KolomSelecteren(JournaalKolom::Regel);
    s.druk(Qt::Key_F5);
    const QList<JournaalRegel> r = s.opgeslagen();
    QCOMPARE(r.size(), 4);
    QCOMPARE(r[1].Regelnummer, 2);
    QCOMPARE(r[1].Bedrag, Currency());
    QCOMPARE(r[2].Omschrijving, QStringLiteral("regel 2"));
    QCOMPARE(r[3].Regelnummer, 4);
    QCOMPARE(s.regel().Regelnummer, 2); // the cursor stands on the inserted line
    QCOMPARE(s.kolom(), JournaalKolom::Regel);

    // Ctrl+Del deletes it without a question and renumbers.
    s.druk(Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(s.opgeslagen().size(), 3);
    QCOMPARE(s.opgeslagen()[1].Omschrijving, QStringLiteral("regel 2"));
    QVERIFY(s.script.vragen().isEmpty());
}

void TestInvoerscherm::shiftF10ToontKolommenu()
{
    Scherm s;
    QVERIFY(s.openen(6));
    struct Geval {
        JournaalKolom kolom;
        QMenu *menu;
        QString eerste;
    };
    const QList<Geval> gevallen{
        {JournaalKolom::Regel, s.tab->PopupMenuRegel, QStringLiteral("Regel &invoegen (F5)")},
        {JournaalKolom::Srt, s.tab->PopupMenuSrt, QStringLiteral("&Grootboek")},
        {JournaalKolom::Nummer, s.tab->PopupMenuNaam, QStringLiteral("Op naam zoeken (F4)")},
        {JournaalKolom::Referentienr, s.tab->PopupMenuFactuur, QStringLiteral("Op factuur zoeken (F4)")},
        {JournaalKolom::BtwK, s.tab->PopupMenuBtw, QStringLiteral("00 Geen BTW")},
        {JournaalKolom::Document, s.tab->PopupMenuDocument->menu(), QStringLiteral("Document toevoegen")},
    };
    for (const Geval &g : gevallen) {
        s.tab->KolomSelecteren(g.kolom);
        QWidget *gezien = nullptr;
        QString eerste;
        QTimer::singleShot(50, [&] {
            gezien = QApplication::activePopupWidget();
            if (auto *m = qobject_cast<QMenu *>(gezien)) {
                eerste = m->actions().value(0) ? m->actions().first()->text() : QString();
                m->close();
            }
        });
        s.druk(Qt::Key_F10, Qt::ShiftModifier);
        QCOMPARE(gezien, static_cast<QWidget *>(g.menu));
        QCOMPARE(eerste, g.eerste);
    }
    // The VAT menu, once built, lists the twelve codes with the percentages.
    QCOMPARE(s.tab->PopupMenuBtw->actions().size(), 12);
    QCOMPARE(s.tab->PopupMenuBtw->actions().at(1)->text(), QStringLiteral("01: Afdracht 21%"));
    // Choosing "98 Zelf invullen" in "BtwKt" sets the contra code.
    s.tab->KolomSelecteren(JournaalKolom::BtwKt);
    s.tab->PopupMenuBtw->actions().last()->trigger();
    QCOMPARE(s.regel().BTWKodeTegenrekening, 98);
}

void TestInvoerscherm::lopendSaldo()
{
    Scherm s([](JournaalOpzet &o) { o.beginbalans.insert(1000, Currency::fromUnits(500)); });
    QVERIFY(s.openen(1)); // cash, contra 1000
    QCOMPARE(s.saldo(), QStringLiteral("Saldo: 500,00"));

    // Insert: a receipt of 121,00.
    s.cel(QStringLiteral("8000"));
    s.druk(Qt::Key_Return); // "Referentienr"
    s.druk(Qt::Key_Return);
    s.cel(QStringLiteral("121"));
    s.typ(QStringLiteral("c"));
    s.druk(Qt::Key_Down);
    QCOMPARE(s.opgeslagen().size(), 1);
    QCOMPARE(s.saldo(), QStringLiteral("Saldo: 621,00"));

    // Change: the same line becomes 242,00.
    s.druk(Qt::Key_Up);
    s.tab->KolomSelecteren(JournaalKolom::Bedrag);
    s.cel(QStringLiteral("242"));
    s.druk(Qt::Key_Down); // stores the change, moves to the new line
    QCOMPARE(s.opgeslagen().first().Bedrag, Currency::fromUnits(242));
    QCOMPARE(s.saldo(), QStringLiteral("Saldo: 742,00"));

    // A payment of 1.000,00 makes the cash negative: red.
    s.tab->KolomSelecteren(JournaalKolom::Nummer);
    s.cel(QStringLiteral("2000"));
    s.druk(Qt::Key_Return);
    s.druk(Qt::Key_Return);
    s.cel(QStringLiteral("1000"));
    s.typ(QStringLiteral("d"));
    s.druk(Qt::Key_Down);
    QCOMPARE(s.saldo(), QStringLiteral("Saldo: -258,00"));
    QVERIFY(s.saldoRood());

    // Delete: the payment goes, the balance comes back.
    s.druk(Qt::Key_Up);
    QCOMPARE(s.regel().Regelnummer, 2);
    s.druk(Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(s.opgeslagen().size(), 1);
    QCOMPARE(s.saldo(), QStringLiteral("Saldo: 742,00"));
    QVERIFY(!s.saldoRood());
}

void TestInvoerscherm::letterOpentNaamzoeker()
{
    Scherm s;
    QVERIFY(s.openen(6));
    QString zoektekst;
    QString titel;
    ModaalBestuurder bestuurder([&](QWidget *w) {
        auto *kies = qobject_cast<TFrmSelectieOpzoeken *>(w);
        QVERIFY(kies);
        titel = kies->windowTitle();
        zoektekst = kies->EditZoeken->text();
        kies->EditZoeken->setText(QStringLiteral("omzet l"));
        kies->accept();
    });
    s.typ(QStringLiteral("k"));
    QVERIFY(bestuurder.gedaan);
    QCOMPARE(titel, QStringLiteral("Selecteren grootboekrekening"));
    QCOMPARE(zoektekst, QStringLiteral("k"));
    QCOMPARE(s.regel().GrbDebCre, 8100);
}

void TestInvoerscherm::onbekendNummerAanmaken()
{
    Scherm s;
    QVERIFY(s.openen(6));
    // "Nee": the number stays; nothing is shown.
    s.script.antwoorden({false});
    s.cel(QStringLiteral("8400"));
    QCOMPARE(s.script.vragen(), QStringList{QStringLiteral("Grootboekrekening 8400 aanmaken ?")});
    QCOMPARE(s.script.regels().last().vorm, MeldingScript::Vorm::JaNeeStandaardNee);
    QCOMPARE(s.regel().GrbDebCre, 8400);

    // "Ja": the ledger tab in the modal host, captioned for a new account.
    s.script.wis();
    s.script.antwoorden({true});
    QString titel;
    ModaalBestuurder bestuurder([&](QWidget *w) {
        titel = w->windowTitle();
        QVERIFY(qobject_cast<TFrmInvGrbDebCre *>(w));
        qobject_cast<QDialog *>(w)->accept();
    });
    s.tab->KolomSelecteren(JournaalKolom::Nummer);
    s.druk(Qt::Key_Return);
    QVERIFY(bestuurder.gedaan);
    QCOMPARE(titel, QStringLiteral("Invoeren grootboekrekening"));
    QVERIFY(Hoofdscherm().TabelInBewerking == nullptr);

    // A debtor number that does not exist on a "D" line: the debtors tab, in insert
    // with the number; what the user stores there is named under the grid.
    RegistreerAlleTabbladen();
    s.script.wis();
    s.script.antwoorden({true});
    qint64 nummer = 0;
    bool nieuw = false;
    ModaalBestuurder debiteur([&](QWidget *w) {
        auto *vast = w->findChild<TTbsVast *>();
        QVERIFY(vast && vast->tabel());
        titel = w->windowTitle();
        nieuw = vast->tabel()->staat() == Dataset::Staat::Toevoegen;
        nummer = vast->tabel()->geheel(QStringLiteral("Nummer"));
        vast->tabel()->zet(QStringLiteral("Naam"), QStringLiteral("Nieuwe klant"));
        QVERIFY(vast->tabel()->post());
        qobject_cast<QDialog *>(w)->accept();
    });
    s.tab->KolomSelecteren(JournaalKolom::Srt);
    s.typ(QStringLiteral("d"));
    s.cel(QStringLiteral("1999"));
    QVERIFY(debiteur.gedaan);
    QCOMPARE(s.script.vragen(), QStringList{QStringLiteral("Debiteur 1999 aanmaken ?")});
    QCOMPARE(titel, QStringLiteral("Invoeren debiteur"));
    QVERIFY(nieuw);
    QCOMPARE(nummer, 1999);
    QCOMPARE(s.fx.waarde(QStringLiteral("SELECT Naam FROM Debiteuren WHERE Nummer = 1999")).toString(),
             QStringLiteral("Nieuwe klant"));
    QVERIFY(s.tab->LabelGrbDebCre->text().startsWith(QStringLiteral("Nieuwe klant")));
    QVERIFY(Hoofdscherm().TabelInBewerking == nullptr);

    // Left by the way back, Escape: the half-typed creditor is dropped, then the host closes.
    s.script.wis();
    s.script.antwoorden({true});
    ModaalBestuurder crediteur([](QWidget *w) {
        QTest::keyClick(w, Qt::Key_Escape);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    s.tab->KolomSelecteren(JournaalKolom::Srt);
    s.typ(QStringLiteral("c"));
    s.cel(QStringLiteral("2999"));
    QVERIFY(crediteur.gedaan);
    QCOMPARE(s.script.vragen(), QStringList{QStringLiteral("Crediteur 2999 aanmaken ?")});
    QCOMPARE(s.fx.aantal(QStringLiteral("Crediteuren")), 2);
    QVERIFY(!StandJet().TableACre.isBewerkend());
}

void TestInvoerscherm::aangemaaktRecordTyptVerder_data()
{
    QTest::addColumn<QString>("srt"); // empty: a ledger account
    QTest::addColumn<qint64>("nummer");
    QTest::addColumn<QString>("tabel");
    QTest::addColumn<QString>("vraag");
    QTest::newRow("debiteur") << "d" << qint64(1999) << "Debiteuren" << "Debiteur 1999 aanmaken ?";
    QTest::newRow("crediteur") << "c" << qint64(2999) << "Crediteuren" << "Crediteur 2999 aanmaken ?";
    QTest::newRow("grootboekrekening") << "" << qint64(8400) << "Grootboekrekeningen" << "Grootboekrekening 8400 aanmaken ?";
}

// A relation or an account made from journal entry: its number, filled by the program,
// stays; the keys the user types go into the first field still to fill (the name), and
// the check mark stores the record with both.
void TestInvoerscherm::aangemaaktRecordTyptVerder()
{
    QFETCH(QString, srt);
    QFETCH(qint64, nummer);
    QFETCH(QString, tabel);
    QFETCH(QString, vraag);
    Scherm s;
    QVERIFY(s.openen(6));
    RegistreerAlleTabbladen();
    s.script.antwoorden({true});
    QString veld;
    ModaalBestuurder host([&](QWidget *w) {
        auto *vast = w->findChild<TTbsVast *>();
        QVERIFY(vast && vast->tabel());
        QWidget *focus = w->focusWidget();
        QVERIFY(focus);
        veld = focus->objectName();
        QTest::keyClicks(focus, QStringLiteral("Nieuwe naam"));
        QTest::mouseClick(vast->DBNavigatorVast->knop(TDBNavigator::Opslaan), Qt::LeftButton);
        qobject_cast<QDialog *>(w)->accept();
    });
    if (!srt.isEmpty()) {
        s.tab->KolomSelecteren(JournaalKolom::Srt);
        s.typ(srt);
    }
    s.cel(QString::number(nummer));
    QVERIFY(host.gedaan);
    QCOMPARE(s.script.vragen(), QStringList{vraag});
    QCOMPARE(s.script.meldingen(), QStringList());
    QCOMPARE(veld, QStringLiteral("Naam"));
    QCOMPARE(s.fx.waarde(QStringLiteral("SELECT Naam FROM %1 WHERE Nummer = ?").arg(tabel), {nummer}).toString(),
             QStringLiteral("Nieuwe naam"));
}

void TestInvoerscherm::kascontrole()
{
    Scherm s([](JournaalOpzet &o) {
        o.beginbalans.insert(1000, Currency::fromUnits(500));
        JournaalRegel ontvangst = lijn(1, 1, jan31, 1, "G", 8000, "121.00", "C");
        ontvangst.Referentiedatum = QDate(2024, 1, 20);
        ontvangst.Tegenrekening = 1000;
        ontvangst.BTWKode = 1;
        ontvangst.BTWBedrag = Currency::fromUnits(21);
        ontvangst.BTWGrootboek = 1500;
        JournaalRegel uitgave = lijn(1, 1, jan31, 2, "G", 2000, "50.00", "D");
        uitgave.Referentiedatum = QDate(2024, 1, 5); // earlier: printed first
        uitgave.Tegenrekening = 1000;
        uitgave.BTWKodeTegenrekening = 6;
        uitgave.BTWBedragTegenrekening = bedragVan("8.68");
        uitgave.BTWGrootboekTegenrekening = 1520;
        o.journaal << ontvangst << uitgave;
    });
    QVERIFY(s.openen(1));
    PaginaModel model;
    RapportInstellingen instellingen;
    s.tab->toonVoorbeeld = [&](const PaginaModel &m, const RapportInstellingen &i) {
        model = m;
        instellingen = i;
    };
    s.tab->SpdBKascontroleClick();
    const QStringList regels = model.tekstDump().split(u'\n');
    const auto staat = [&](const QString &regel) { return regels.contains(regel); };
    const QString dump = model.tekstDump();
    QVERIFY2(staat(QStringLiteral("Kascontrole journaal")), qPrintable(dump));
    QVERIFY2(staat(QStringLiteral("Periode: | 1 01-01-2024 t/m 31-01-2024")), qPrintable(dump));
    QVERIFY2(staat(QStringLiteral("Valutasoort: | NLG")), qPrintable(dump));
    QVERIFY2(staat(QStringLiteral("Dagboek: | 1 Kas")), qPrintable(dump));
    QVERIFY2(staat(QStringLiteral("Boekingsdatum: | 31-01-2024")), qPrintable(dump));
    QVERIFY2(staat(QStringLiteral("Regel | S | Nummer | Kostpl | Tegenr | Ref-/Facnr | Datum | Bedrag | K | Saldo")),
             qPrintable(dump));
    // The balance before the batch, then by document date: the payment of 5 January
    // with its contra VAT row (other side, no balance), then the receipt with its VAT.
    const QStringList verwacht{
        QStringLiteral("500,00"),
        QStringLiteral("2 | G | 2000 | 0 | 1000 | 0 | 05-01-2024 | 50,00 | D | 450,00"),
        QStringLiteral("1520 | 1000 | 6 | 8,68 | C"),
        QStringLiteral("1 | G | 8000 | 0 | 1000 | 0 | 20-01-2024 | 100,00 | C | 550,00"),
        QStringLiteral("1500 | 1000 | 1 | 21,00 | C | 571,00"),
    };
    const int begin = int(regels.indexOf(verwacht.first()));
    QVERIFY2(begin > 0, qPrintable(dump));
    QCOMPARE(regels.mid(begin, verwacht.size()), verwacht);
    QCOMPARE(instellingen.titel, QStringLiteral("Kascontrole journaal"));
    // The line being typed was dropped for the print; the batch itself is unchanged.
    QCOMPARE(s.fx.aantal(QStringLiteral("Journaal")), 2);

    // A company currency replaces "NLG".
    s.fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET ValutaSoort = 'EUR'"));
    s.tab->SpdBKascontroleClick();
    QVERIFY(model.tekstDump().split(u'\n').contains(QStringLiteral("Valutasoort: | EUR")));
}

void TestInvoerscherm::opdrachtNaGetypteRegel_data()
{
    QTest::addColumn<int>("dagboek");
    // sluiten: "Journaalbestand sluiten"; kas: "Printen kas op datum"; verlaten: another page chosen;
    // sepa, afschriften: the take-overs' buttons; f9: F9 in the grid; zoeken: "Zoeken in journaalmutaties"
    QTest::addColumn<QString>("opdracht");
    // "regel 2": "Zuid" into line 2's Omschrijving; "tegen 9999": a new line on 8000 against 9999
    // (obsolete); "betaling": a new line "d", 1001 and Return, "4711" into Referentienr (its invoice
    // is open at 100,00); "verkoop": a new line "d" and "1001" into Nummer; "dc x": "x" into a new line's DC
    QTest::addColumn<QString>("getypt");
    QTest::addColumn<bool>("celOpen");      // the last cell's editor still open, else left with Tab
    QTest::addColumn<QString>("melding");   // the refusal told; empty: stored
    QTest::addColumn<QString>("nieuw");     // the new line stored: kind, number, contra, reference, amount, side, contra VAT code
    QTest::newRow("regel 2, Tab, journaalbestand sluiten") << 6 << "sluiten" << "regel 2" << false << QString() << QString();
    QTest::newRow("regel 2, cel open, journaalbestand sluiten") << 6 << "sluiten" << "regel 2" << true << QString() << QString();
    QTest::newRow("regel 2, Tab, printen kas op datum") << 1 << "kas" << "regel 2" << false << QString() << QString();
    QTest::newRow("nieuwe regel geweigerd, journaalbestand sluiten")
        << 6 << "sluiten" << "tegen 9999" << false << QStringLiteral("Tegenrekening niet aanwezig; ") << QString();
    QTest::newRow("regel 2, cel open, andere pagina") << 6 << "verlaten" << "regel 2" << true << QString() << QString();
    QTest::newRow("nieuwe regel geweigerd, andere pagina")
        << 6 << "verlaten" << "tegen 9999" << false << QStringLiteral("Tegenrekening niet aanwezig; ") << QString();
    for (const char *opdracht : {"sepa", "afschriften", "f9", "zoeken"})
        QTest::addRow("regel 2, cel open, %s", opdracht) << 2 << opdracht << "regel 2" << true << QString() << QString();
    QTest::newRow("nieuwe regel geweigerd, zoeken")
        << 6 << "zoeken" << "tegen 9999" << false << QStringLiteral("Tegenrekening niet aanwezig; ") << QString();
    // The line a command stores is the line leaving its cell stores: the proposals of the
    // column run first.
    const QString betaald = QStringLiteral("D 1001 tegen 1100 ref 4711 100,00 C btwkt 0");
    for (const char *opdracht : {"sluiten", "verlaten", "f9"})
        QTest::addRow("betaling, %s", opdracht) << 2 << opdracht << "betaling" << true << QString() << betaald;
    QTest::newRow("betaling, printen kas op datum")
        << 1 << "kas" << "betaling" << true << QString() << QStringLiteral("D 1001 tegen 1000 ref 4711 100,00 C btwkt 0");
    // A column whose check says nothing when the cell is left tells it before a command.
    QTest::newRow("DC geweigerd, journaalbestand sluiten")
        << 6 << "sluiten" << "dc x" << true << QStringLiteral("DC niet D of C") << QString();
    QTest::newRow("verkoop, andere pagina")
        << 3 << "verlaten" << "verkoop" << true << QString() << QStringLiteral("D 1001 tegen 8000 ref 0 10,00 C btwkt 1");
    // The new line the batch offers, a copy of its last line (on 8000, VAT code 1), left
    // without typing, after a move through its columns (Tab from Nummer): never stored.
    for (const auto &[dagboek, opdracht] : {std::pair{6, "sluiten"}, std::pair{6, "verlaten"}, std::pair{6, "zoeken"},
                                             std::pair{6, "omlaag"}, std::pair{6, "op"}, std::pair{6, "klik"}, std::pair{1, "kas"},
                                             std::pair{2, "sepa"}, std::pair{2, "afschriften"}, std::pair{2, "f9"}})
        QTest::addRow("onaangeroerd, %s", opdracht) << dagboek << opdracht << "onaangeroerd" << false << QString() << QString();
    // What the user typed after a proposal stays: the amount paid after the invoice's open
    // amount was proposed, the contra account after the relation's was; the proposal's
    // column entered again and left without a change proposes nothing again.
    for (const char *opdracht : {"sluiten", "verlaten", "f9", "omlaag", "klik"})
        QTest::addRow("betaling 60, %s", opdracht) << 2 << opdracht << "betaling 60" << false << QString()
                                                   << QStringLiteral("D 1001 tegen 1100 ref 4711 60,00 C btwkt 0");
    for (const char *opdracht : {"sluiten", "verlaten", "zoeken", "omlaag", "klik"})
        QTest::addRow("verkoop 8100, %s", opdracht) << 3 << opdracht << "verkoop 8100" << false << QString()
                                                    << QStringLiteral("D 1001 tegen 8100 ref 1 10,00 D btwkt 2");
    // A reference typed and the line left at once still gets its proposal.
    QTest::newRow("betaling, omlaag") << 2 << "omlaag" << "betaling" << true << QString()
                                      << QStringLiteral("D 1001 tegen 1100 ref 4711 100,00 C btwkt 0");
    // A number its column cannot hold, and a VAT code the contra account does not take (which
    // the store would make 0), hold up every command: told, kept in the cell, nothing stored.
    const QString geenWaarde = QStringLiteral("De ingevoerde waarde is niet correct: verander de waarde of druk op ESC");
    for (const char *opdracht : {"sluiten", "verlaten", "sepa", "afschriften", "f9"}) {
        QTest::addRow("bedrag te groot, %s", opdracht) << 2 << opdracht << "bedrag te groot" << true << geenWaarde << QString();
        QTest::addRow("btw-kode tegenrekening zonder btw, %s", opdracht)
            << 2 << opdracht << "btwkt 5" << true << QStringLiteral("BTW-kode niet toegestaan") << QString();
    }
}

// A command that closes the batch or works on it as stored, with a line being typed in
// the grid: the line is stored first, as leaving its cell would store it ("Zuid" in line
// 2's Omschrijving, whether its cell was left or is still being typed; a payment with the
// amount and side of its invoice), or the refusal of its store is told and the command
// does not run (the batch stays open, the new line in the grid).
void TestInvoerscherm::opdrachtNaGetypteRegel()
{
    QFETCH(int, dagboek);
    QFETCH(QString, opdracht);
    QFETCH(QString, getypt);
    QFETCH(bool, celOpen);
    QFETCH(QString, melding);
    QFETCH(QString, nieuw);
    const qint64 tegen = dagboek == 1 ? 1000 : dagboek == 2 ? 1100 : 2000;
    Scherm s([&](JournaalOpzet &o) {
        regels(2, dagboek, 8000, "C", tegen)(o);
        // A bank book whose statements are read, for the take-overs' buttons and F9.
        Dagboekgegevens *bank = o.dagboek(2);
        bank->KodeBank = 1;
        bank->GrootboekOnbekend = 2000;
        bank->Rekeningnummer = 123456789;
    });
    ProgrammaAfhandeling afhandeling;
    int overgenomen = 0;
    const Overnames overnames([&](TTbsMutInvMut &) { ++overgenomen; });
    QVERIFY(s.openen(dagboek));
    bool geprint = false;
    s.tab->toonVoorbeeld = [&](const PaginaModel &, const RapportInstellingen &) { geprint = true; };
    if (getypt == u"tegen 9999") {
        s.cel(QStringLiteral("8000"));
        s.tab->KolomSelecteren(JournaalKolom::Tegenr);
        s.cel(QStringLiteral("9999"));
    } else if (getypt == u"dc x") {
        s.tab->KolomSelecteren(JournaalKolom::DC);
        s.typ(QStringLiteral("x"));
    } else if (getypt == u"bedrag te groot") {
        s.tab->KolomSelecteren(JournaalKolom::Bedrag);
        s.typ(QStringLiteral("99999999999999999999"));
    } else if (getypt == u"btwkt 5") {
        s.tab->KolomSelecteren(JournaalKolom::BtwKt);
        s.typ(QStringLiteral("5"));
    } else if (getypt == u"regel 2") {
        s.druk(Qt::Key_Up);
        QCOMPARE(s.regel().Regelnummer, 2);
        s.tab->KolomSelecteren(JournaalKolom::Omschrijving);
        s.typ(QStringLiteral("Zuid"));
    } else if (getypt == u"onaangeroerd") {
        QCOMPARE(s.kolom(), JournaalKolom::Nummer);
    } else if (getypt == u"betaling 60") {
        s.tab->KolomSelecteren(JournaalKolom::Srt);
        s.typ(QStringLiteral("d"));
        s.cel(QStringLiteral("1001"));
        s.cel(QStringLiteral("4711"));
        QCOMPARE(s.regel().Bedrag, Currency::fromUnits(100));
        s.druk(Qt::Key_Return);
        QCOMPARE(s.kolom(), JournaalKolom::Bedrag);
        s.typ(QStringLiteral("60"));
        s.klikOpCel(JournaalKolom::Referentienr);
        QCOMPARE(s.kolom(), JournaalKolom::Referentienr);
    } else if (getypt == u"verkoop 8100") {
        s.tab->KolomSelecteren(JournaalKolom::Srt);
        s.typ(QStringLiteral("d"));
        s.cel(QStringLiteral("1001"));
        QCOMPARE(s.kolom(), JournaalKolom::Tegenr);
        QCOMPARE(s.regel().Tegenrekening, 8000);
        s.cel(QStringLiteral("8100"));
        s.klikOpCel(JournaalKolom::Nummer);
        QCOMPARE(s.kolom(), JournaalKolom::Nummer);
    } else {
        s.tab->KolomSelecteren(JournaalKolom::Srt);
        s.typ(QStringLiteral("d"));
        QCOMPARE(s.kolom(), JournaalKolom::Nummer);
        if (getypt == u"betaling") {
            s.cel(QStringLiteral("1001"));
            QCOMPARE(s.kolom(), JournaalKolom::Referentienr);
            s.typ(QStringLiteral("4711"));
        } else {
            s.typ(QStringLiteral("1001"));
        }
    }
    if (getypt != u"tegen 9999") {
        if (!celOpen)
            s.druk(Qt::Key_Tab);
        QCOMPARE(s.tab->DBGridJrn->openEditor() != nullptr, celOpen);
    }
    const JournaalKolom getyptIn = s.kolom();
    QString zoekvenster;
    if (opdracht == u"verlaten") {
        // As the main window leaves the page.
        if (s.tab->InvoerVastleggen())
            s.tab->FormClose();
    } else if (opdracht == u"omlaag") {
        s.druk(Qt::Key_Down);
    } else if (opdracht == u"op") {
        s.druk(Qt::Key_Up);
    } else if (opdracht == u"klik") {
        s.klikOpCel(JournaalKolom::Omschrijving, 0);
    } else if (opdracht == u"f9") {
        s.druk(Qt::Key_F9);
    } else {
        QToolButton *knop = opdracht == u"sluiten" ? s.tab->SpdBSluit
            : opdracht == u"kas"                   ? s.tab->SpdBKascontrole
            : opdracht == u"sepa"                  ? s.tab->SpdBClieOp
            : opdracht == u"zoeken"                ? s.tab->SpdBZoeken
                                                   : s.tab->SpdBAfschrift;
        QVERIFY(knop->isEnabled());
        if (opdracht == u"zoeken")
            QTimer::singleShot(0, [&zoekvenster] {
                if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                    zoekvenster = d->windowTitle();
                    d->reject();
                }
            });
        knop->click();
    }

    QCOMPARE(s.script.meldingen(), melding.isEmpty() ? QStringList() : QStringList{melding});
    const bool blijftOpen = opdracht != u"sluiten" && opdracht != u"verlaten";
    if (melding.isEmpty()) {
        if (getypt == u"onaangeroerd") {
            const QList<JournaalRegel> opgeslagen = s.opgeslagen();
            QCOMPARE(opgeslagen.size(), 2);
            QCOMPARE(opgeslagen.last().BTWKode, 0);
        } else if (getypt == u"regel 2") {
            QCOMPARE(s.fx.waarde(QStringLiteral("SELECT Omschrijving FROM Journaal WHERE Regelnummer = 2")).toString(),
                     u"Zuid"_s);
        } else {
            const QList<JournaalRegel> opgeslagen = s.opgeslagen();
            QCOMPARE(opgeslagen.size(), 3);
            const JournaalRegel &r = opgeslagen.last();
            QCOMPARE(u"%1 %2 tegen %3 ref %4 %5 %6 btwkt %7"_s.arg(r.SoortBoeking)
                         .arg(r.GrbDebCre)
                         .arg(r.Tegenrekening)
                         .arg(r.Referentienummer)
                         .arg(r.Bedrag.toDutch(), r.DebetCredit)
                         .arg(r.BTWKodeTegenrekening),
                     nieuw);
        }
        QCOMPARE(s.tab->QueryJrn().isOpen(), blijftOpen);
        QCOMPARE(geprint, opdracht == u"kas");
        QCOMPARE(overgenomen, int(opdracht == u"sepa" || opdracht == u"afschriften" || opdracht == u"f9"));
        QCOMPARE(zoekvenster, opdracht == u"zoeken" ? u"Zoeken in journaalmutaties"_s : QString());
    } else {
        QVERIFY(s.tab->QueryJrn().isOpen());
        QCOMPARE(s.tab->QueryJrn().regels().staat(), Dataset::Staat::Toevoegen);
        QCOMPARE(s.regel().GrbDebCre, 8000);
        QCOMPARE(s.fx.aantal(QStringLiteral("Journaal")), 2);
        // The cell the user was in (the rule names none) is where the user corrects it.
        QCOMPARE(s.kolom(), getyptIn);
        QVERIFY(s.tab->DBGridJrn->hasFocus() || s.tab->DBGridJrn->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(overgenomen, 0);
        // Text its column refused stays in the cell's editor, to correct.
        if (getypt == u"bedrag te groot") {
            auto *editor = qobject_cast<QLineEdit *>(s.tab->DBGridJrn->openEditor());
            QVERIFY(editor);
            QCOMPARE(editor->text(), u"99999999999999999999"_s);
        } else if (getypt == u"btwkt 5") {
            QCOMPARE(s.regel().BTWKodeTegenrekening, 5);
        }
    }
    QCOMPARE(afhandeling.gestopt, 0);
}

void TestInvoerscherm::verwerkteRegel()
{
    Scherm s([](JournaalOpzet &o) {
        JournaalRegel r = lijn(6, 1, jan31, 1, "G", 8000, "10.00", "C", 0, "Z");
        r.Documentnummer = 1;
        o.journaal << r;
    });
    QVERIFY(s.openen(6));
    s.druk(Qt::Key_Up);
    QCOMPARE(s.regel().KodeVerwerkt, QStringLiteral("Z"));
    DocumentMenu *menu = s.tab->PopupMenuDocument;
    QVERIFY(menu->ActieInzien->isEnabled());
    QVERIFY(!menu->ActieToevoegen->isEnabled());
    QVERIFY(!menu->ActieKoppelen->isEnabled());
    QVERIFY(!menu->ActieWijzigen->isEnabled());
    QVERIFY(!menu->ActieVerwijderen->isEnabled());

    // Neither a key nor typing changes it.
    s.tab->KolomSelecteren(JournaalKolom::DC);
    s.typ(QStringLiteral("d"));
    QCOMPARE(s.script.meldingen(), QStringList{QStringLiteral("Deze regel is reeds verwerkt en kan dus niet gewijzigd worden")});
    s.script.wis();
    s.tab->KolomSelecteren(JournaalKolom::Bedrag);
    s.cel(QStringLiteral("99"));
    QCOMPARE(s.script.meldingen(), QStringList{QStringLiteral("Deze regel is reeds verwerkt en kan dus niet gewijzigd worden")});
    s.script.wis();
    s.druk(Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(s.script.meldingen(),
             QStringList{QStringLiteral("Deze regel is reeds (gedeeltelijk) verwerkt en mag dus niet verwijderd worden")});
    const JournaalRegel r = s.opgeslagen().first();
    QCOMPARE(r.DebetCredit, QStringLiteral("C"));
    QCOMPARE(r.Bedrag, Currency::fromUnits(10));
}

void TestInvoerscherm::escapeLaatNieuweRegelVallen()
{
    Scherm s;
    QVERIFY(s.openen(6));
    s.tab->KolomSelecteren(JournaalKolom::DC);
    s.typ(QStringLiteral("c"));
    QCOMPARE(s.regel().DebetCredit, QStringLiteral("C"));
    s.druk(Qt::Key_Escape);
    // The empty batch offers a fresh line with its defaults.
    QCOMPARE(s.fx.aantal(QStringLiteral("Journaal")), 0);
    QCOMPARE(s.tab->QueryJrn().regels().staat(), Dataset::Staat::Toevoegen);
    QCOMPARE(s.regel().DebetCredit, QStringLiteral("D"));
}

void TestInvoerscherm::activaMasker_data()
{
    QTest::addColumn<QString>("masker");
    QTest::addColumn<qint64>("rekening");
    QTest::addColumn<bool>("past");
    QTest::newRow("02XXXX past op 21000") << "02XXXX" << qint64(21000) << true;
    QTest::newRow("03XXXX niet") << "03XXXX" << qint64(21000) << false;
    QTest::newRow("210 als 000210") << "000210" << qint64(210) << true;
    QTest::newRow("leeg masker doet niet mee") << "      " << qint64(21000) << false;
    QTest::newRow("kort masker") << "02X" << qint64(21000) << false;
}

void TestInvoerscherm::activaMasker()
{
    QFETCH(QString, masker);
    QFETCH(qint64, rekening);
    QFETCH(bool, past);
    QCOMPARE(ActivaMaskerPast(masker, rekening), past);
}

void TestInvoerscherm::activaPercentage_data()
{
    QTest::addColumn<QString>("ingevoerd");
    QTest::addColumn<int>("methodeIndex");
    QTest::addColumn<QString>("opgeslagen");
    QTest::newRow("negatief wordt 0") << "-5" << 1 << "0";
    QTest::newRow("boven 100 bij percentage: groep") << "150" << 1 << "20";
    QTest::newRow("boven 100 bij vast bedrag blijft") << "150" << 4 << "150";
    QTest::newRow("gewoon percentage") << "12.5" << 2 << "12.5";
}

void TestInvoerscherm::activaPercentage()
{
    QFETCH(QString, ingevoerd);
    QFETCH(int, methodeIndex);
    QFETCH(QString, opgeslagen);
    ActivaInvoer invoer;
    invoer.PercentageBedrag = bedragVan(ingevoerd.toLatin1().constData());
    invoer.MethodeIndex = methodeIndex;
    Activagroep groep;
    groep.PercentageBedrag = Currency::fromUnits(20);
    QCOMPARE(ActivaPercentage(invoer, groep), bedragVan(opgeslagen.toLatin1().constData()));
}

void TestInvoerscherm::activaItemNaInkoop()
{
    Scherm s([](JournaalOpzet &o) {
        o.rekeningen << Grootboekgegevens{21000, QStringLiteral("Inventaris"), QStringLiteral("B"), 0, 0, 0, false};
    });
    s.fx.voegToe(QStringLiteral("AfschrijvingGroepen"), {{"Afschrijvingsgroep", 21000}, {"Naam", "Inventaris"},
                                                         {"Methode", 1}, {"PercentageBedrag", QVariant::fromValue(Currency::fromUnits(20))}});
    if (s.fx.aantal(QStringLiteral("AfschrijvingControle")) == 0)
        s.fx.voegToe(QStringLiteral("AfschrijvingControle"), {{"KodeVerwerking", "B"}});
    s.fx.db().voerUit(QStringLiteral("UPDATE AfschrijvingControle SET KodeVerwerking = 'B', Masker01 = '02XXXX'"));
    QVERIFY(s.openen(1));
    s.script.antwoorden({true});
    QString omschrijving, waarde, percentage;
    int methode = -1;
    ModaalBestuurder bestuurder([&](QWidget *w) {
        auto *dlg = qobject_cast<TFrmMutAfsInv *>(w);
        QVERIFY(dlg);
        omschrijving = dlg->EditOmschrijving->text();
        waarde = dlg->RzNumericEditAanschafwaarde->text();
        percentage = dlg->RzNumericEditPercBedrag->text();
        methode = dlg->JvDBComboBoxMethode->currentIndex();
        dlg->RzNumericEditPercBedrag->setText(QStringLiteral("150"));
        // What the user types over the proposed value is stored as typed.
        dlg->RzNumericEditAanschafwaarde->selectAll();
        QTest::keyClicks(dlg->RzNumericEditAanschafwaarde, QStringLiteral("1.234,56"));
        dlg->accept();
    });
    s.cel(QStringLiteral("21000"));
    s.druk(Qt::Key_Return);
    s.druk(Qt::Key_Return);
    s.cel(QStringLiteral("1500"));
    s.typ(QStringLiteral("d"));
    s.cel(QStringLiteral("Bureau"));
    s.druk(Qt::Key_Down);
    QVERIFY(bestuurder.gedaan);
    QCOMPARE(s.script.vragen(), QStringList{QStringLiteral("Mutatie afschrijvingsmodule aanmaken ?")});
    QCOMPARE(omschrijving, QStringLiteral("Bureau"));
    QCOMPARE(waarde, QStringLiteral("1500,00"));
    QCOMPARE(percentage, QStringLiteral("20,00"));
    QCOMPARE(methode, 1);
    QCOMPARE(s.fx.aantal(QStringLiteral("AfschrijvingItems")), 1);
    QCOMPARE(s.fx.waarde(QStringLiteral("SELECT Afschrijvingsgroep FROM AfschrijvingItems")).toLongLong(), 21000);
    QCOMPARE(s.fx.waarde(QStringLiteral("SELECT Omschrijving FROM AfschrijvingItems")).toString(), QStringLiteral("Bureau"));
    // 150 % with a percentage method becomes the group's rate.
    QCOMPARE(Currency::fromVariant(s.fx.waarde(QStringLiteral("SELECT PercentageBedrag1 FROM AfschrijvingItems"))),
             Currency::fromUnits(20));
    QCOMPARE(Currency::fromVariant(s.fx.waarde(QStringLiteral("SELECT Aanschafwaarde FROM AfschrijvingItems"))),
             Currency::fromCents(123456));
}

void TestInvoerscherm::openPostenDialoog()
{
    Scherm s([](JournaalOpzet &o) {
        o.debiteurFacturen << Factuurgegevens{1001, 4712, Currency::fromUnits(30), {}, {}}
                           << Factuurgegevens{1001, 4713, Currency(), {}, {}};
        o.journaal << lijn(2, 1, jan31, 1, "D", 1001, "60.00", "C", 4711)
                   << lijn(2, 1, jan31, 2, "D", 1001, "10.00", "D", 4711)
                   << lijn(3, 1, jan31, 1, "D", 1001, "99.00", "C", 4711)      // sales book: not counted
                   << lijn(2, 1, QDate(2024, 1, 15), 1, "D", 1001, "5.00", "C", 4711, "Z"); // posted
    });
    TFrmBekOpenPostDeb dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Bekijken openstaande posten debiteur"));
    QCOMPARE(dlg.OpenPostSoort, QStringLiteral("D"));
    dlg.OpenPostNummer = 1001;
    dlg.OpenPostOpenen(true);
    QCOMPARE(dlg.QueryOpenPost.aantal(), 2); // 4713 has no open balance
    QCOMPARE(dlg.GekozenFactuur(), 4711);
    QCOMPARE(dlg.Afgeboekt(), Currency::fromUnits(50));
    const int kolom = dlg.QueryOpenPost.veldIndex(QStringLiteral("calcAfgeboekt"));
    QCOMPARE(dlg.QueryOpenPost.index(0, kolom).data().toString(), QStringLiteral("50,00"));
    QCOMPARE(dlg.QueryOpenPost.headerData(kolom, Qt::Horizontal).toString(), QStringLiteral("Afgeboekt"));
    QVERIFY(dlg.GaNaarEersteOnbetaalde());
    QCOMPARE(dlg.GekozenFactuur(), 4711);

    dlg.OpenPostOpenen(false);
    QCOMPARE(dlg.QueryOpenPost.aantal(), 3);

    // Blocking twice leaves the invoice as it was.
    dlg.ButtonBlokkeren->setEnabled(true);
    dlg.ButtonBlokkerenClick();
    QCOMPARE(s.fx.waarde(QStringLiteral("SELECT Geblokkeerd FROM DebiteurenFacturen WHERE Factuur = 4711")).toInt(), 1);
    dlg.ButtonBlokkerenClick();
    QCOMPARE(s.fx.waarde(QStringLiteral("SELECT Geblokkeerd FROM DebiteurenFacturen WHERE Factuur = 4711")).toInt(), 0);

    TFrmBekOpenPostCre cre;
    QCOMPARE(cre.windowTitle(), QStringLiteral("Bekijken openstaande posten crediteur"));
    cre.OpenPostNummer = 2001;
    cre.OpenPostOpenen(true);
    QCOMPARE(cre.QueryOpenPost.aantal(), 1);
    QCOMPARE(cre.Afgeboekt(), Currency());
    QVERIFY(cre.QueryOpenPost.veldIndex(QStringLiteral("AantalAanmaningen")) >= 0);
    QVERIFY(cre.DBGridOpenPost->isColumnHidden(cre.QueryOpenPost.veldIndex(QStringLiteral("AfboekingJournaal"))));
}

void TestInvoerscherm::openPostenVanuitRaster()
{
    Scherm s([](JournaalOpzet &o) {
        o.debiteurFacturen << Factuurgegevens{1001, 4712, Currency::fromUnits(30), {}, {}};
        o.journaal << lijn(8, 1, QDate(2024, 1, 10), 1, "D", 1001, "100.00", "C", 4711); // 4711 already paid
    });
    QVERIFY(s.openen(2)); // bank
    s.tab->KolomSelecteren(JournaalKolom::Srt);
    s.typ(QStringLiteral("d"));
    s.cel(QStringLiteral("1001"));
    QCOMPARE(s.kolom(), JournaalKolom::Referentienr);
    qint64 eerst = 0;
    ModaalBestuurder bestuurder([&](QWidget *w) {
        auto *dlg = qobject_cast<TFrmBekOpenPostDeb *>(w);
        QVERIFY(dlg);
        eerst = dlg->GekozenFactuur();
        QTest::keyClick(dlg->DBGridOpenPost, Qt::Key_Return); // Enter ends with OK
    });
    s.druk(Qt::Key_F3);
    QVERIFY(bestuurder.gedaan);
    QCOMPARE(eerst, 4712); // the first invoice not yet settled by unposted lines
    QCOMPARE(s.regel().Referentienummer, 4712);
}

void TestInvoerscherm::registratie()
{
    RegistreerAlleTabbladen();
    QVERIFY(TabbladBekend(QStringLiteral("TTbsMutInvMut")));
}

void TestInvoerscherm::schermafdruk()
{
    const QString pad = qEnvironmentVariable("NORVEK_SCHERMAFDRUK");
    if (pad.isEmpty())
        QSKIP("NORVEK_SCHERMAFDRUK not set");
    Scherm s([](JournaalOpzet &o) {
        o.beginbalans.insert(1000, Currency::fromUnits(500));
        JournaalRegel a = lijn(1, 1, jan31, 1, "G", 8000, "121.00", "C", 101);
        a.Tegenrekening = 1000;
        a.BTWKode = 1;
        a.BTWBedrag = Currency::fromUnits(21);
        a.BTWGrootboek = 1500;
        a.Omschrijving = QStringLiteral("Verkoop contant");
        JournaalRegel b = lijn(1, 1, jan31, 2, "G", 4500, "650.00", "D", 102);
        b.Tegenrekening = 1000;
        b.Kostenplaats = 10;
        b.Omschrijving = QStringLiteral("Huur januari");
        JournaalRegel c = lijn(1, 1, jan31, 3, "D", 1001, "100.00", "C", 4711);
        c.Tegenrekening = 1000;
        c.Omschrijving = QStringLiteral("Ontvangst factuur 4711");
        o.journaal << a << b << c;
    });
    QVERIFY(s.openen(1));
    s.druk(Qt::Key_Backtab);
    s.typ(QStringLiteral("g"));
    s.cel(QStringLiteral("4000"));
    QVERIFY(s.tab->grab().save(pad));
}

void TestInvoerscherm::regelIntussenVerwerkt_data()
{
    QTest::addColumn<int>("kolom"); // the column typed into; Geen: Ctrl+Del on the line
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QString>("melding");
    const QString wijzigen = QStringLiteral("Deze regel is reeds verwerkt en kan dus niet gewijzigd worden");
    QTest::newRow("bedrag") << int(JournaalKolom::Bedrag) << QStringLiteral("99") << wijzigen;
    QTest::newRow("omschrijving") << int(JournaalKolom::Omschrijving) << QStringLiteral("Zuid") << wijzigen;
    QTest::newRow("ctrl+del") << int(JournaalKolom::Geen) << QString()
                              << QStringLiteral("Deze regel is reeds (gedeeltelijk) verwerkt en mag dus niet verwijderd worden");
}

// Day book 6 holds three lines 8000 C 10,00. The user types into line 3 and presses Tab
// (the line is being edited), or has line 3 current; meanwhile another workstation posts
// the batch. Leaving the line (Up), or Ctrl+Del, is refused by the line as the file holds
// it: the user is told, the journal keeps what the ledger holds, and the grid shows line
// 3 as it stands.
void TestInvoerscherm::regelIntussenVerwerkt()
{
    QFETCH(int, kolom);
    QFETCH(QString, tekst);
    QFETCH(QString, melding);
    Scherm s(regels(3));
    // The control accounts the posting run asks for.
    QStringList rekeningen{QStringLiteral("GrootboekVerschillen"), QStringLiteral("GrootboekKapitaal"),
                           QStringLiteral("GrootboekDebiteurAfboeking"), QStringLiteral("GrootboekCrediteurAfboeking")};
    for (int i = 1; i <= 10; ++i)
        rekeningen << QStringLiteral("GrootboekBTW%1").arg(i, 2, 10, QLatin1Char('0'));
    s.fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET %1 = 2000").arg(rekeningen.join(QStringLiteral(" = 2000, "))));
    QVERIFY(s.openen(6));
    s.druk(Qt::Key_Up);
    QCOMPARE(s.regel().Regelnummer, 3);
    if (JournaalKolom(kolom) != JournaalKolom::Geen) {
        s.tab->KolomSelecteren(JournaalKolom(kolom));
        s.typ(tekst);
        s.druk(Qt::Key_Tab);
    }
    {
        Verbinding tweede(QStringLiteral("ander"), Verbinding::Inhoud::Boekhouding);
        tweede.open(s.fx.bestand());
        Journaalverwerking verwerking(tweede);
        QCOMPARE(verwerking.verwerk(6, 1, jan31), Journaalverwerking::Uitkomst::Verwerkt);
    }
    s.script.wis();
    if (JournaalKolom(kolom) != JournaalKolom::Geen)
        s.druk(Qt::Key_Up);
    else
        s.druk(Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(s.script.meldingen(), QStringList{melding});
    const QList<JournaalRegel> r = s.opgeslagen();
    QCOMPARE(r.size(), 3);
    QCOMPARE(r[2].Bedrag, bedragVan("10.00"));
    QCOMPARE(r[2].Omschrijving, QStringLiteral("Regel 3"));
    QCOMPARE(s.fx.aantal(QStringLiteral("Grootboekmutatie")), 6);
    const Tabel &regels = s.tab->QueryJrn().regels();
    QVERIFY(!regels.isBewerkend());
    QCOMPARE(regels.data(regels.index(2, regels.veldIndex(QStringLiteral("Bedrag")))).toString(), QStringLiteral("10,00"));
    QCOMPARE(regels.data(regels.index(2, regels.veldIndex(QStringLiteral("KodeVerwerkt")))).toString(), QStringLiteral("Z"));
}

NORVEK_PROGRAMMA_TEST_MAIN(TestInvoerscherm)
#include "tst_invoerscherm.moc"
