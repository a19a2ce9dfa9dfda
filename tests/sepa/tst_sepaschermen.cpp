// The SEPA screens: the batch tab with its keys and buttons, the lists of batches,
// the mandate dialog, journal entry's take-over and the proposal print. With
// NORVEK_SCHERMAFDRUKKEN set, the screens are also saved as PNG files at 1024x768.

#include "SepaOpzet.h"
#include "app/StandErr.h"
#include "banking/ui/FrmBekClieOp.h"
#include "banking/ui/FrmClpInvoer.h"
#include "banking/ui/FrmOnderhoudDebiteurMandaten.h"
#include "banking/ui/SepaTabbladen.h"
#include "banking/ui/TbsClpInvoer.h"
#include "common/Meldingen.h"
#include "common/ui/QtMeldingAfhandeling.h"
#include "data/ui/FrmSelecties.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "journal/ui/FrmBekOpenPost.h"
#include "journal/ui/TbsMutInvMut.h"
#include "masterdata/ui/RelatieNummerEdit.h"
#include "masterdata/ui/TbsVastDebiteuren.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/report/PaginaModel.h"
#include "platform/report/Rapport.h"
#include "platform/report/RapportUitvoer.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/DBRaster.h"
#include "platform/widgets/DatumEdit.h"
#include "support/Bestanden.h"
#include "support/EchteToetsen.h"
#include "support/ModaalBestuurder.h"
#include "support/ProgrammaAfhandeling.h"
#include "support/WerkplekProces.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

class TstSepaSchermen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void batchDoorHetRaster();
    void toetsenInHetRaster();
    void geweigerdeWachtInHetRaster();
    void geweigerdeWachtInHetRasterOnderX_data();
    void geweigerdeWachtInHetRasterOnderX();
    void verwijderdDoorCollegaOnderX();
    void opdrachtNaGetypteRij_data();
    void opdrachtNaGetypteRij();
    void oudeBestanden();
    void batchVerwijderen();
    void selecterenEnVoorstel();
    void mandatenDialoog();
    void mandatenVerlatenOnderX_data();
    void mandatenVerlatenOnderX();
    void inlezenInJournaal();
    void inlezenFouteDatum_data();
    void inlezenFouteDatum();
    void onderbrokenBestandBijOpenen();
    void schermafdrukken();
};

namespace {

// The tab on a small bookkeeping, shown and active, with today a Friday.
struct Scherm : SepaOpzet {
    std::unique_ptr<TTbsClpInvoer> tab;

    Scherm()
    {
        crediteur(2001, QStringLiteral("Meelfabriek Noord"), QStringLiteral("NL20INGB0001234567"), QStringLiteral("INGBNL2A"));
        crediteur(2002, QStringLiteral("Molen De Hoop"), QStringLiteral("NL36INGB0007654321"));
        factuur(false, 2001, 4711, Currency::fromCents(1000), QStringLiteral("Meel week 8"));
        factuur(false, 2001, 4712, Currency::fromCents(-250), QStringLiteral("Creditnota"));
        factuur(false, 2002, 4720, Currency::fromCents(12345), QStringLiteral("Onderhoud molen"));
        TabellenVernieuwen();
        tab = std::make_unique<TTbsClpInvoer>();
        tab->Batch().vandaag = [] { return QDate(2024, 3, 1); };
        tab->resize(1000, 600);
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

    bool openen(int soort = 0, int dagboek = 2)
    {
        tab->DBLookupComboBoxDagboek->setCurrentIndex(tab->DBLookupComboBoxDagboek->findData(dagboek));
        tab->EditVasteOmschrijving->setText(QStringLiteral("Betalingen maart"));
        tab->ComboBoxSoortVerwerking->setCurrentIndex(soort);
        tab->DateEditInleverdatum->setDatum(QDate(2024, 3, 4));
        tab->DateEditVerwerkingsdatumPeriodiek->setDatum(QDate());
        tab->SpdBOpen->click();
        return tab->Batch().isOpen();
    }
    // The sheet on a page beside another, shown and active, as the main window holds it.
    bool opPagina(QTabWidget &paginas)
    {
        paginas.addTab(tab.get(), QStringLiteral("Sepa betalingen en incasso"));
        paginas.addTab(new QWidget, QStringLiteral("Verwerking"));
        paginas.setGeometry(10, 10, 1000, 600);
        paginas.show();
        paginas.activateWindow();
        return QTest::qWaitForWindowActive(&paginas);
    }
    QWidget *focus()
    {
        if (QApplication::activeWindow() != tab.get()) {
            QApplication::setActiveWindow(tab.get());
            if (!QApplication::focusWidget())
                tab->DBGridClieOp->setFocus();
        }
        return QApplication::focusWidget();
    }
    void druk(Qt::Key toets, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(focus() ? focus() : tab->DBGridClieOp, toets, mods);
    }
    void typ(const QString &tekst)
    {
        for (QChar c : tekst)
            QTest::keyClick(focus() ? focus() : tab->DBGridClieOp, c.toLatin1());
    }
    void cel(const QString &tekst)
    {
        typ(tekst);
        druk(Qt::Key_Return);
    }
    // A row for a relation's invoice, typed in a new row and stored by leaving it.
    void rij(const QString &nummer, const QString &factuur)
    {
        druk(Qt::Key_Down);
        cel(nummer);
        cel(factuur);
        druk(Qt::Key_Down);
    }
    Tabel &regels() { return tab->Batch().QueryClieOpRegel(); }
};

void bewaar(QWidget &w, const QString &naam, QSize grootte = QSize(1024, 768))
{
    const QString map = qEnvironmentVariable("NORVEK_SCHERMAFDRUKKEN");
    if (map.isEmpty())
        return;
    QDir().mkpath(map);
    w.resize(grootte);
    w.show();
    QCoreApplication::processEvents();
    QVERIFY(w.grab().save(QDir(map).filePath(naam + QStringLiteral(".png"))));
}

// Batch 13 of bank book 2, its file made on 01-03-2024: creditor 2001's invoice 4711,
// to read into journal entry's bank book 2, period 3.
void gemaakteBatchInlezen(SepaOpzet &o)
{
    o.crediteur(2001, QStringLiteral("Meelfabriek Noord"), QStringLiteral("NL20INGB0001234567"));
    o.factuur(false, 2001, 4711, Currency::fromCents(1000));
    o.fx.voegToe(QStringLiteral("ClieOp"), {{"ClieOpSoort", "B"}, {"ClieOpBatchnummer", 13}, {"Nummer", 0}, {"Transactiesoort", 2},
                                            {"ClieOpDatum", QDate(2024, 3, 1)}, {"AfwijkendeDatum", QDate(2024, 3, 4)}});
    o.fx.voegToe(QStringLiteral("ClieOp"), {{"ClieOpSoort", "B"}, {"ClieOpBatchnummer", 13}, {"Nummer", 2001}, {"Volgnummer", 1},
                                            {"Factuur", 4711}, {"Bedrag", QVariant::fromValue(Currency::fromCents(1000))},
                                            {"AfwijkendeDatum", QDate(2024, 3, 4)}, {"IBAN", "NL20INGB0001234567"},
                                            {"Batchsegment", 1}, {"MandaatSoort", 0}, {"MandaatStatus", 0}});
    TabellenVernieuwen();
    Hoofdscherm().HuidigDagboek = 2;
    Hoofdscherm().HuidigePeriode = 3;
    Hoofdscherm().HuidigeBoekingsdatum = QDate(2024, 3, 31);
}

} // namespace

void TstSepaSchermen::initTestCase()
{
    RegistreerSepaTabbladen();
}

void TstSepaSchermen::batchDoorHetRaster()
{
    Scherm s;
    MeldingScript meldingen;
    QVERIFY(s.tab->DBGridClieOp->isHidden());
    QVERIFY(s.tab->SpdBOpen->isEnabled());
    QVERIFY(!s.tab->SpdBAanmaken->isEnabled());
    QVERIFY(s.openen());
    QVERIFY(!s.tab->DBGridClieOp->isHidden());
    QVERIFY(!s.tab->SpdBOpen->isEnabled());
    QVERIFY(!s.tab->SpdBOudeBestanden->isEnabled());
    for (QToolButton *k : {s.tab->SpdBSluit, s.tab->SpdBSelecteren, s.tab->SpdBPrinten, s.tab->SpdBAanmaken, s.tab->SpdBSorteren})
        QVERIFY(k->isEnabled());
    QVERIFY(!s.tab->DBLookupComboBoxDagboek->isEnabled());
    // The payment date of a payment batch is its delivery date.
    QCOMPARE(s.tab->DateEditVerwerkingsdatumPeriodiek->datum(), QDate(2024, 3, 4));
    QCOMPARE(s.regels().headerData(s.tab->ModelKolom(QStringLiteral("Nummer")), Qt::Horizontal).toString(),
             QStringLiteral("Crediteur"));

    // Down on an empty batch starts a row in the number column; Enter skips the name.
    s.druk(Qt::Key_Down);
    QCOMPARE(s.regels().staat(), Dataset::Staat::Toevoegen);
    QCOMPARE(s.tab->HuidigVeld(), QStringLiteral("Nummer"));
    s.cel(QStringLiteral("2001"));
    QCOMPARE(s.tab->HuidigVeld(), QStringLiteral("Factuur"));
    s.cel(QStringLiteral("4711"));
    // Leaving the invoice filled the row from the invoice and the creditor.
    QCOMPARE(s.regels().bedrag(QStringLiteral("Bedrag")), Currency::fromCents(1000));
    QCOMPARE(s.regels().tekst(QStringLiteral("Omschrijving")), QStringLiteral("Meel week 8"));
    QCOMPARE(s.regels().tekst(QStringLiteral("IBAN")), QStringLiteral("NL20INGB0001234567"));
    QCOMPARE(s.regels().tekst(QStringLiteral("calcNaam")), QStringLiteral("Meelfabriek Noord"));
    QCOMPARE(s.regels().tekst(QStringLiteral("calcCreditFactuurAanwezig")), QStringLiteral("J"));
    s.druk(Qt::Key_Down);
    QCOMPARE(s.regels().staat(), Dataset::Staat::Bladeren);
    QCOMPARE(s.tab->LabelTotaal->text().trimmed(), QStringLiteral("10,00"));

    // A second row, amount typed with '.' for the decimal comma.
    s.druk(Qt::Key_Down);
    QCOMPARE(s.regels().staat(), Dataset::Staat::Toevoegen);
    QCOMPARE(s.regels().geheel(QStringLiteral("Volgnummer")), 2);
    s.cel(QStringLiteral("2002"));
    s.cel(QStringLiteral("4720"));
    QVERIFY(s.tab->DBGridClieOp->gaNaarCel(s.regels().index(s.regels().rij(), s.tab->ModelKolom(QStringLiteral("Bedrag")))));
    s.typ(QStringLiteral("100.5"));
    s.druk(Qt::Key_Return);
    QCOMPARE(s.regels().bedrag(QStringLiteral("Bedrag")), Currency::fromCents(10050));
    s.druk(Qt::Key_Down);
    QCOMPARE(s.tab->LabelTotaal->text().trimmed(), QStringLiteral("110,50"));
    QCOMPARE(meldingen.meldingen(), QStringList());

    // Ctrl+Del deletes the current row.
    s.druk(Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(s.regels().aantal(), 1);
    QCOMPARE(s.tab->LabelTotaal->text().trimmed(), QStringLiteral("10,00"));

    s.tab->SpdBSluit->click();
    QVERIFY(!s.tab->Batch().isOpen());
    QVERIFY(s.tab->DBGridClieOp->isHidden());
    QVERIFY(s.tab->DBLookupComboBoxDagboek->isEnabled());
    QCOMPARE(s.waarde(QStringLiteral("SELECT Omschrijving || ' ' || Volgnummer FROM ClieOp WHERE Nummer = 0")).toString(),
             QStringLiteral("Betalingen maart 1"));
}

void TstSepaSchermen::toetsenInHetRaster()
{
    Scherm s;
    MeldingScript meldingen;
    QVERIFY(s.openen());
    s.druk(Qt::Key_Down);
    // F3 in the number column: the picker by number.
    auto nummer = BijModaal<TFrmSelectieCreNummer>([](TFrmSelectieCreNummer *d) {
        d->query().locate(QStringLiteral("Nummer"), 2002);
        d->ButtonSelecteren->click();
    });
    s.druk(Qt::Key_F3);
    QVERIFY(*nummer);
    QCOMPARE(s.regels().geheel(QStringLiteral("Nummer")), 2002);
    // A letter in the number column: the picker by name, searching from that letter.
    QString zoektekst;
    auto naam = BijModaal<TFrmSelectieCreNaam>([&zoektekst](TFrmSelectieCreNaam *d) {
        zoektekst = d->EditZoeken->text();
        d->ButtonSelecteren->click();
    });
    s.typ(QStringLiteral("m"));
    QVERIFY(*naam);
    QCOMPARE(zoektekst.toLower(), QStringLiteral("m"));
    QCOMPARE(s.regels().geheel(QStringLiteral("Nummer")), 2001);
    // F4: the first item of the number column's menu, "Op naam zoeken".
    auto f4 = BijModaal<TFrmSelectieCreNaam>([](TFrmSelectieCreNaam *d) { d->ButtonSluiten->click(); });
    s.druk(Qt::Key_F4);
    QVERIFY(*f4);
    // F3 in the invoice column sets off a credit note of the creditor.
    s.druk(Qt::Key_Return);
    s.cel(QStringLiteral("4711"));
    QVERIFY(s.tab->DBGridClieOp->gaNaarCel(s.regels().index(s.regels().rij(), s.tab->ModelKolom(QStringLiteral("Factuur")))));
    auto verrekenen = BijModaal<TFrmBekOpenPostCre>([](TFrmBekOpenPostCre *d) {
        QCOMPARE(d->ButtonOk->text(), QStringLiteral("Verrekenen"));
        QVERIFY(d->QueryOpenPost.locate(QStringLiteral("Factuur"), 4712));
        d->ButtonOk->click();
    });
    s.druk(Qt::Key_F3);
    QVERIFY(*verrekenen);
    QCOMPARE(s.regels().bedrag(QStringLiteral("Bedrag")), Currency::fromCents(750));
    s.druk(Qt::Key_Down);
    QCOMPARE(s.tab->LabelTotaal->text().trimmed(), QStringLiteral("7,50"));
    // Escape drops a new row.
    s.druk(Qt::Key_Down);
    QCOMPARE(s.regels().aantal(), 2);
    s.druk(Qt::Key_Escape);
    QCOMPARE(s.regels().aantal(), 1);
    QCOMPARE(meldingen.meldingen(), QStringList());
}

// Another workstation holds the bookkeeping past the wait while the user changes a
// stored row: the change is refused when the cell is left, told once, and stays in the
// cell; once the other lets go it is stored, and so is a new row after it.
void TstSepaSchermen::geweigerdeWachtInHetRaster()
{
    Scherm s;
    MeldingScript meldingen;
    ProgrammaAfhandeling afhandeling;
    QVERIFY(s.openen());
    s.rij(QStringLiteral("2001"), QStringLiteral("4711"));
    QCOMPARE(s.regels().aantal(), 1);
    s.druk(Qt::Key_Up);
    QCOMPARE(s.regels().staat(), Dataset::Staat::Bladeren);
    QVERIFY(s.tab->DBGridClieOp->gaNaarCel(s.regels().index(0, s.tab->ModelKolom(QStringLiteral("Omschrijving")))));

    WerkplekProces ander(s.fx.bestand(), WerkplekProces::Slot::Exclusief);
    QVERIFY(ander.bezet());
    StandJet().DAODatabaseKalvor.setWachttijd(400);
    s.typ(QStringLiteral("Meel maart"));
    s.druk(Qt::Key_Tab);
    StandJet().DAODatabaseKalvor.setWachttijd(Verbinding::StandaardWachttijdMs);
    QCOMPARE(meldingen.meldingen().size(), 1);
    QVERIFY2(meldingen.meldingen().constFirst().contains(u"een andere werkplek is ermee bezig"),
             qPrintable(meldingen.meldingen().constFirst()));
    meldingen.wis();
    // What came before the refusal is dropped once the loop has run.
    QTest::qWait(50);
    auto *editor = qobject_cast<QLineEdit *>(s.tab->DBGridClieOp->openEditor());
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("Meel maart"));
    QVERIFY(ander.wachtTotLos());

    s.druk(Qt::Key_Tab);
    s.rij(QStringLiteral("2002"), QStringLiteral("4720"));
    QCOMPARE(meldingen.meldingen(), QStringList());
    QCOMPARE(s.waarde(QStringLiteral("SELECT group_concat(Nummer || ':' || Omschrijving, '|') FROM "
                                     "(SELECT Nummer, Omschrijving FROM ClieOp WHERE Nummer <> 0 ORDER BY Volgnummer)"))
                 .toString(),
             QStringLiteral("2001:Meel maart|2002:Onderhoud molen"));
    QCOMPARE(afhandeling.gestopt, 0);
}

void TstSepaSchermen::geweigerdeWachtInHetRasterOnderX_data()
{
    QTest::addColumn<QString>("collega");    // what another workstation (a process of its own) does; "wacht": it holds the file
    QTest::addColumn<QString>("veld");       // row 1's cell the user types into
    QTest::addColumn<QString>("getypt");     // at 150 ms a key, a pause of a second at '|'
    QTest::addColumn<QString>("commit");     // the key that commits it; Return+klik: a click on the name column during the wait
    QTest::addColumn<QString>("box");        // a piece of the one box that tells the refusal
    QTest::addColumn<QString>("opnieuw");    // typed after the box, then the commit key, then Down
    QTest::addColumn<QString>("opgeslagen"); // row 1's Omschrijving and AfwijkendeDatum in the end
    const QString collega = QStringLiteral("UPDATE ClieOp SET Omschrijving = 'Collega 1' WHERE Nummer = 2001");
    const QString gewijzigd = QStringLiteral("intussen door een andere werkplek gewijzigd");
    const QString bezet = QStringLiteral("een andere werkplek is ermee bezig");
    for (const char *commit : {"Tab", "Return"}) {
        QTest::addRow("gewijzigd, %s", commit) << collega << "Omschrijving" << "Meel| maart" << commit << gewijzigd << "Twee"
                                              << "Twee|2024-03-04";
        QTest::addRow("wacht geweigerd, %s", commit) << "wacht" << "Omschrijving" << "Meel| maart" << commit << bezet << "Twee"
                                                    << "Twee|2024-03-04";
        QTest::addRow("datum zonder scheiding, %s", commit)
            << QString() << "AfwijkendeDatum" << "14|032025" << commit
            << "De ingevoerde datum bij Verw. datum is niet correct: gebruik dd-mm-jjjj" << "14-03-2025"
            << "Meel week 8|2025-03-14";
    }
    QTest::newRow("wacht geweigerd, klik tijdens de wacht") << "wacht" << "Omschrijving" << "Meel| maart" << "Return+klik" << bezet
                                                            << "Twee" << "Twee|2024-03-04";
}

// The batch tab in a window with a second page, as in the main window. The user types
// into a cell of a stored row for real, at a bookkeeper's pace, and commits it; the
// commit is refused with a box: another workstation (a process of its own) changed the
// field meanwhile or holds the bookkeeping past the wait, or the date typed is no date.
// Answered, the box leaves the cell on the refused field with the keyboard focus in the
// grid: what the user types next replaces the cell's value, never lands in the next
// column (Tab used to carry "Twee" into "Verw. datum", which then stored empty), and is
// stored with the row. The refusal is told once, also when the user clicks during the wait.
void TstSepaSchermen::geweigerdeWachtInHetRasterOnderX()
{
    QFETCH(QString, collega);
    QFETCH(QString, veld);
    QFETCH(QString, getypt);
    QFETCH(QString, commit);
    QFETCH(QString, box);
    QFETCH(QString, opnieuw);
    QFETCH(QString, opgeslagen);
    ECHTE_TOETSEN_NODIG();
    QTabWidget paginas;
    Scherm s;
    MeldingScript meldingen;
    ProgrammaAfhandeling afhandeling;
    QVERIFY(s.openen());
    s.rij(QStringLiteral("2001"), QStringLiteral("4711"));
    s.druk(Qt::Key_Up);
    QCOMPARE(s.regels().aantal(), 1);
    QCOMPARE(meldingen.meldingen(), QStringList());
    QtMeldingAfhandeling dialogen;
    MeldingAfhandeling *vorige = InstalleerMeldingAfhandeling(&dialogen);
    const auto terug = qScopeGuard([vorige] { InstalleerMeldingAfhandeling(vorige); });
    InvoerRaster *raster = s.tab->DBGridClieOp;
    QVERIFY(s.opPagina(paginas));
    raster->setFocus();
    QVERIFY(raster->gaNaarCel(s.regels().index(0, s.tab->ModelKolom(veld))));
    const QModelIndex cel = raster->currentIndex();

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
    if (commit == u"Return+klik") {
        const QModelIndex naam = s.regels().index(0, s.tab->ModelKolom(QStringLiteral("calcNaam")));
        QVERIFY(EchteKlik(raster->viewport(), raster->visualRect(naam).center(), {u"key"_s, u"Return"_s, u"sleep"_s, u"0.3"_s}));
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
    toetsen.druk({commit == u"Tab" ? u"Tab"_s : u"Return"_s, u"Down"_s}, 150);
    QVERIFY(toetsen.wachtTotKlaar());
    QTest::qWait(300);

    QCOMPARE(boxen.teksten.size(), 1);
    QVERIFY2(boxen.teksten.constFirst().contains(box), qPrintable(boxen.teksten.constFirst()));
    QVERIFY2(focusInRaster, qPrintable(focusNaBox));
    QCOMPARE(celNaBox, cel);
    QCOMPARE(paginas.currentIndex(), 0);
    QCOMPARE(s.waarde(QStringLiteral("SELECT Omschrijving || '|' || COALESCE(AfwijkendeDatum, '') FROM ClieOp WHERE Nummer = 2001"))
                 .toString(),
             opgeslagen);
    QCOMPARE(afhandeling.gestopt, 0);
}

// Two workstations on one batch. The user types "Meel" into the last row's Omschrijving
// at a bookkeeper's pace; the colleague (a process of its own) deletes that row; the user
// types " maart" and Return. The box tells that the row is gone; "Onderhoud", Return and
// Down after it were meant for that row and never overwrite the payment text of the
// row the cursor moved to.
void TstSepaSchermen::verwijderdDoorCollegaOnderX()
{
    ECHTE_TOETSEN_NODIG();
    QTabWidget paginas;
    Scherm s;
    MeldingScript meldingen;
    ProgrammaAfhandeling afhandeling;
    QVERIFY(s.openen());
    s.rij(QStringLiteral("2002"), QStringLiteral("4720"));
    s.rij(QStringLiteral("2001"), QStringLiteral("4711"));
    s.druk(Qt::Key_Up);
    QCOMPARE(s.regels().aantal(), 2);
    QCOMPARE(meldingen.meldingen(), QStringList());
    QtMeldingAfhandeling dialogen;
    MeldingAfhandeling *vorige = InstalleerMeldingAfhandeling(&dialogen);
    const auto terug = qScopeGuard([vorige] { InstalleerMeldingAfhandeling(vorige); });
    InvoerRaster *raster = s.tab->DBGridClieOp;
    QVERIFY(s.opPagina(paginas));
    raster->setFocus();
    QVERIFY(raster->gaNaarCel(s.regels().index(1, s.tab->ModelKolom(QStringLiteral("Omschrijving")))));
    QCOMPARE(s.regels().geheel(QStringLiteral("Nummer")), 2001);

    EchteToetsen toetsen;
    BoxBeantwoorder boxen(toetsen);
    QVERIFY(TypMetPauzes(toetsen, QStringLiteral("Meel")));
    QVERIFY(WerkplekProces::wijzigt(s.fx.bestand(), {u"DELETE FROM ClieOp WHERE Nummer = 2001"_s}));
    QVERIFY(TypMetPauzes(toetsen, QStringLiteral(" maart")));
    toetsen.druk({u"Return"_s});
    QVERIFY(QTest::qWaitFor([&] { return boxen.klaar(); }, 20000));
    QTest::qWait(PauzeMs + 500);
    QVERIFY(VensterWeerActief(&paginas));
    QVERIFY(!raster->isBezigMetBewerken());
    QVERIFY(TypMetPauzes(toetsen, QStringLiteral("Onderhoud")));
    toetsen.druk({u"Return"_s, u"Down"_s}, 150);
    QVERIFY(toetsen.wachtTotKlaar());
    QTest::qWait(300);

    QCOMPARE(boxen.teksten.size(), 1);
    QVERIFY2(boxen.teksten.constFirst().contains(u"intussen door een andere werkplek verwijderd"_s),
             qPrintable(boxen.teksten.constFirst()));
    QCOMPARE(s.waarde(QStringLiteral("SELECT group_concat(Nummer || ':' || Omschrijving, '|') FROM ClieOp WHERE Nummer <> 0"))
                 .toString(),
             u"2002:Onderhoud molen"_s);
    QCOMPARE(paginas.currentIndex(), 0);
    QCOMPARE(afhandeling.gestopt, 0);
}

void TstSepaSchermen::opdrachtNaGetypteRij_data()
{
    QTest::addColumn<QString>("opdracht");   // sluiten: "Bestand sluiten"; sorteren: "Sorteren op alfabet"; verlaten: another page chosen
    QTest::addColumn<QString>("rij");        // nieuw: a new row filled from its invoice (left with Tab, or its cell still open: factuur open); cel: row 1's Omschrijving still being typed; geweigerd: a new row for invoice 4799, which does not exist
    QTest::addColumn<QString>("melding");    // the refusal told; empty: stored
    QTest::addColumn<QString>("opgeslagen"); // the rows stored (Nummer:Factuur:Omschrijving)
    for (const char *opdracht : {"sluiten", "sorteren", "verlaten"}) {
        // Sorted, "Meelfabriek Noord" comes before "Molen De Hoop".
        const QString beide = qstrcmp(opdracht, "sorteren") == 0 ? u"2001:4711:Meel week 8|2002:4720:Onderhoud molen"_s
                                                                 : u"2002:4720:Onderhoud molen|2001:4711:Meel week 8"_s;
        QTest::addRow("nieuwe rij uit de factuur, %s", opdracht) << opdracht << "nieuw" << QString() << beide;
        QTest::addRow("nieuwe rij, factuur nog in de cel, %s", opdracht) << opdracht << "factuur open" << QString() << beide;
        QTest::addRow("cel nog in bewerking, %s", opdracht) << opdracht << "cel" << QString() << "2002:4720:Meel maart";
        QTest::addRow("nieuwe rij geweigerd, %s", opdracht) << opdracht << "geweigerd" << "Factuur 4799 niet aanwezig; "
                                                           << "2002:4720:Onderhoud molen";
    }
}

// A command that closes or reorders the batch with a row being typed: the row is stored
// first - a new one filled from its invoice, or a cell still being typed - or the refusal
// of its store is told and the command does not run (the batch stays open, the row in it).
void TstSepaSchermen::opdrachtNaGetypteRij()
{
    QFETCH(QString, opdracht);
    QFETCH(QString, rij);
    QFETCH(QString, melding);
    QFETCH(QString, opgeslagen);
    Scherm s;
    MeldingScript meldingen;
    ProgrammaAfhandeling afhandeling;
    QVERIFY(s.openen());
    s.rij(QStringLiteral("2002"), QStringLiteral("4720"));
    QCOMPARE(s.regels().aantal(), 1);
    if (rij == u"cel") {
        s.druk(Qt::Key_Up);
        QVERIFY(s.tab->DBGridClieOp->gaNaarCel(s.regels().index(0, s.tab->ModelKolom(QStringLiteral("Omschrijving")))));
        s.typ(QStringLiteral("Meel maart"));
        QVERIFY(s.tab->DBGridClieOp->openEditor());
    } else {
        s.druk(Qt::Key_Down);
        s.cel(QStringLiteral("2001"));
        s.typ(rij == u"geweigerd" ? QStringLiteral("4799") : QStringLiteral("4711"));
        if (rij == u"factuur open")
            QVERIFY(s.tab->DBGridClieOp->openEditor());
        else
            s.druk(Qt::Key_Tab);
        QCOMPARE(s.regels().staat(), Dataset::Staat::Toevoegen);
    }
    QCOMPARE(meldingen.meldingen(), QStringList());
    if (opdracht == u"verlaten") {
        // As the main window leaves the page.
        if (s.tab->InvoerVastleggen())
            s.tab->FormClose();
    } else {
        (opdracht == u"sluiten" ? s.tab->SpdBSluit : s.tab->SpdBSorteren)->click();
    }

    QCOMPARE(meldingen.meldingen(), melding.isEmpty() ? QStringList() : QStringList{melding});
    QCOMPARE(s.waarde(QStringLiteral("SELECT group_concat(Nummer || ':' || Factuur || ':' || Omschrijving, '|') FROM "
                                     "(SELECT * FROM ClieOp WHERE Nummer <> 0 ORDER BY Volgnummer)"))
                 .toString(),
             opgeslagen);
    QCOMPARE(s.tab->Batch().isOpen(), !melding.isEmpty() || opdracht == u"sorteren");
    if (!melding.isEmpty()) {
        QCOMPARE(s.regels().staat(), Dataset::Staat::Toevoegen);
        QCOMPARE(s.regels().geheel(QStringLiteral("Factuur")), 4799);
    }
    QCOMPARE(afhandeling.gestopt, 0);
}

void TstSepaSchermen::oudeBestanden()
{
    Scherm s;
    MeldingScript meldingen;
    QVERIFY(s.openen());
    s.rij(QStringLiteral("2001"), QStringLiteral("4711"));
    s.tab->SpdBSluit->click();
    s.tab->EditVasteOmschrijving->clear();
    s.tab->DateEditInleverdatum->setDatum(QDate(2024, 5, 1));
    auto gekozen = BijModaal<TFrmBekClieOp>([](TFrmBekClieOp *d) {
        QCOMPARE(d->QueryClieOp.rowCount(), 1);
        QCOMPARE(d->QueryClieOp.headerData(d->QueryClieOp.veldIndex(QStringLiteral("ClieOpBatchnummer")), Qt::Horizontal).toString(),
                 QStringLiteral("Batchnr"));
        QCoreApplication::processEvents();
        const QPoint cel =
            d->DBGridClieOp->visualRect(d->QueryClieOp.index(0, d->QueryClieOp.veldIndex(QStringLiteral("Omschrijving")))).center();
        QTest::mouseClick(d->DBGridClieOp->viewport(), Qt::LeftButton, {}, cel);
        QTest::mouseDClick(d->DBGridClieOp->viewport(), Qt::LeftButton, {}, cel);
    });
    s.tab->SpdBOudeBestanden->click();
    QVERIFY(*gekozen);
    QVERIFY(s.tab->Batch().isOpen());
    QCOMPARE(s.tab->Batch().Batchnummer(), 13);
    QCOMPARE(s.tab->EditVasteOmschrijving->text(), QStringLiteral("Betalingen maart"));
    QCOMPARE(s.tab->DateEditInleverdatum->datum(), QDate(2024, 3, 4));
    QCOMPARE(s.regels().aantal(), 1);
    QCOMPARE(meldingen.meldingen(), QStringList());
}

void TstSepaSchermen::batchVerwijderen()
{
    SepaOpzet o;
    MeldingScript meldingen;
    for (int n : {13, 14})
        o.fx.voegToe(QStringLiteral("ClieOp"), {{"ClieOpSoort", "B"}, {"ClieOpBatchnummer", n}, {"Nummer", 0}, {"Transactiesoort", 2},
                                                {"AfwijkendeDatum", QDate(2024, 3, n - 10)}});
    o.fx.voegToe(QStringLiteral("ClieOp"), {{"ClieOpSoort", "B"}, {"ClieOpBatchnummer", 14}, {"Nummer", 2001}, {"Volgnummer", 1}});
    o.fx.voegToe(QStringLiteral("ClieOp"), {{"ClieOpSoort", "I"}, {"ClieOpBatchnummer", 14}, {"Nummer", 0}, {"Transactiesoort", 2}});
    TFrmBekClieOp dlg(QStringLiteral("B"));
    dlg.show();
    QCOMPARE(dlg.QueryClieOp.rowCount(), 2);
    QCOMPARE(dlg.GekozenKop()->Batchnummer, 14); // newest number first
    meldingen.antwoorden({false, true});
    QTest::keyClick(dlg.DBGridClieOp, Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(o.fx.aantal(QStringLiteral("ClieOp")), 4);
    QTest::keyClick(dlg.DBGridClieOp, Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(meldingen.vragen(), (QStringList{QStringLiteral("Weet u zeker dat u batch 14 wilt verwijderen ?"),
                                             QStringLiteral("Weet u zeker dat u batch 14 wilt verwijderen ?")}));
    QCOMPARE(meldingen.regels().first().vorm, MeldingScript::Vorm::JaNeeStandaardNee);
    // Header and rows of batch B 14 are gone; the collection batch 14 stays.
    QCOMPARE(o.waarde(QStringLiteral("SELECT group_concat(ClieOpSoort || ClieOpBatchnummer || '/' || Nummer) FROM ClieOp")).toString(),
             QStringLiteral("B13/0,I14/0"));
    QCOMPARE(dlg.QueryClieOp.rowCount(), 1);
    QVERIFY(o.fx.logboek().contains(QStringLiteral("Verwijderen ClieOp-batch 2/14")));
}

void TstSepaSchermen::selecterenEnVoorstel()
{
    Scherm s;
    MeldingScript meldingen;
    QVERIFY(s.openen());
    auto selectie = BijModaal<TFrmClpInvoer>([](TFrmClpInvoer *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Invoeren nieuwe records"));
        QCOMPARE(d->EditRelatieTot->text(), QStringLiteral("999999"));
        QCOMPARE(d->EditFactuurTot->text(), QStringLiteral("99999999"));
        QCOMPARE(d->DateEditFacturenTm->datum(), QDate(2024, 3, 1));
        d->ButtonStart->click();
    });
    s.tab->SpdBSelecteren->click();
    QVERIFY(*selectie);
    QCOMPARE(s.regels().aantal(), 2);
    QCOMPARE(s.tab->LabelTotaal->text().trimmed(), QStringLiteral("133,45"));
    QVERIFY(s.tab->DBGridClieOp->isEnabled());

    PaginaModel voorstel;
    s.tab->toonVoorbeeld = [&voorstel](const PaginaModel &m, const RapportInstellingen &) { voorstel = m; };
    s.tab->SpdBPrinten->click();
    QCOMPARE(voorstel.orientatie(), Orientatie::Liggend);
    const QString tekst = TekstWeergave(voorstel);
    for (const QString &t : {QStringLiteral("Betalingsvoorstel SEPA"), QStringLiteral("Crediteuren"),
                             QStringLiteral("Verwerkingsdatum periodiek (+3):"), QStringLiteral("Meelfabriek Noord"),
                             QStringLiteral("Onderhoud molen"), QStringLiteral("123,45"), QStringLiteral("133,45"),
                             QStringLiteral("1204  Bakkerij De Korenschoof"), QStringLiteral("Valutasoort:"), QStringLiteral("EUR"),
                             QStringLiteral("Blad:")})
        QVERIFY2(tekst.contains(t), qPrintable(t + QStringLiteral(" in\n") + tekst));
    QCOMPARE(s.waarde(QStringLiteral("SELECT Volgnummer || ' ' || Bedrag FROM ClieOp WHERE Nummer = 0")).toString(),
             QStringLiteral("2 1334500"));

    s.tab->SpdBAanmaken->click();
    const QString pad = QDir(s.fx.map()).filePath(QStringLiteral("SEPA_SCT-000013.xml"));
    QCOMPARE(s.tab->LabelStatus->text(), QStringLiteral("SEPA-bestand is aangemaakt: ") + pad);
    const QString fouten = XmllintFouten(pad, QStringLiteral("pain.001.001.03.xsd"));
    QVERIFY2(fouten.isEmpty(), qPrintable(fouten));
    QCOMPARE(LeesSepaBestand(pad).CtrlSum, QStringLiteral("133.45"));
    QVERIFY(!Hoofdscherm().VerwerkingBezig);
    QCOMPARE(meldingen.meldingen(), QStringList());
}

void TstSepaSchermen::mandatenDialoog()
{
    SepaOpzet o;
    MeldingScript meldingen;
    o.debiteur(7, QStringLiteral("Jansen"), QStringLiteral("NL91ABNA0417164300"));
    o.mandaat(7, 1, QStringLiteral("000007-01"), 2, 0, QDate(2018, 4, 5), true, QDate(2018, 5, 2));
    o.mandaat(7, 2, QStringLiteral("JANSEN-B"), 0, 0, QDate(2020, 1, 15));
    TabellenVernieuwen();
    TTbsVastDebiteuren deb;
    QVERIFY(StandJet().TableADeb.locate(QStringLiteral("Nummer"), 7));
    auto getoond = BijModaal<TFrmOnderhoudDebiteurMandaten>([&](TFrmOnderhoudDebiteurMandaten *d) {
        Tabel &t = d->Module().QueryMDDebiteurenMandaten;
        QCOMPARE(d->windowTitle(), QStringLiteral("Onderhoud mandaten incasso debiteur 7 Jansen"));
        QCOMPARE(t.aantal(), 2);
        // The search: a reference from its start, any case, or a sequence number.
        d->EditZoeken->setText(QStringLiteral("jansen"));
        QTest::keyClick(d->EditZoeken, Qt::Key_Return);
        QCOMPARE(t.geheel(QStringLiteral("Volgnummer")), 2);
        d->EditZoeken->setText(QStringLiteral("1"));
        d->SpdBZoeken->click();
        QCOMPARE(t.geheel(QStringLiteral("Volgnummer")), 1);
        // A double click on "Actief" toggles it.
        const QModelIndex actief = t.index(0, t.veldIndex(QStringLiteral("Actief")));
        Q_EMIT d->DBGridMandaten->doubleClicked(actief);
        QVERIFY(t.isBewerkend());
        QVERIFY(!t.jaNee(QStringLiteral("Actief")));
        QVERIFY(t.post());
        // A new mandate: the next number; a double click on its signature date gives 01-11-2009.
        d->Navigator->knop(TDBNavigator::Toevoegen)->click();
        QCOMPARE(t.tekst(QStringLiteral("MandaatID")), QStringLiteral("000007-03"));
        // The keyboard in the new row, on its first cell the user may type into ("Vnr" is the program's).
        QCOMPARE(d->focusWidget(), d->DBGridMandaten);
        QCOMPARE(d->DBGridMandaten->currentIndex(), t.index(t.rij(), t.veldIndex(QStringLiteral("MandaatID"))));
        QVERIFY(!(t.flags(t.index(t.rij(), t.veldIndex(QStringLiteral("Volgnummer")))) & Qt::ItemIsEditable));
        const QModelIndex getekend = t.index(t.rij(), t.veldIndex(QStringLiteral("DatumHandtekening")));
        Q_EMIT d->DBGridMandaten->doubleClicked(getekend);
        QCOMPARE(t.datum(QStringLiteral("DatumHandtekening")), QDate(2009, 11, 1));
        QVERIFY(t.post());
        // The form of the current mandate.
        PaginaModel form;
        d->toonVoorbeeld = [&form](const PaginaModel &m, const RapportInstellingen &) { form = m; };
        d->ButtonPrinten->click();
        QVERIFY(TekstWeergave(form).contains(QStringLiteral("000007-03")));
        d->ButtonSluiten->click();
    });
    deb.SpdButtonMandaatregistratie->click();
    QVERIFY(*getoond);
    QCOMPARE(o.waarde(QStringLiteral("SELECT group_concat(Volgnummer || Actief) FROM DebiteurenMandaten")).toString(),
             QStringLiteral("10,21,31"));
    QCOMPARE(meldingen.meldingen(), QStringList());
    deb.FormClose();
}

void TstSepaSchermen::mandatenVerlatenOnderX_data()
{
    QTest::addColumn<QString>("rij");        // bestaand: mandate 1; nieuw: one added with "+"
    QTest::addColumn<QString>("vooraf");     // typed into the row's IBAN and left with Return first (empty: nothing)
    QTest::addColumn<QString>("veld");       // the cell typed into last, left with its editor open
    QTest::addColumn<QString>("getypt");     // at 150 ms a key, a pause of a second at '|'
    QTest::addColumn<QString>("tussendoor"); // venster: another window made active and this one again; box: a box a timer raised
    QTest::addColumn<QString>("uitweg");     // vinkje: the navigator's check mark; Sluiten; sluitknop: the window's close button; Printen: "Printen van een machtiging"
    QTest::addColumn<QString>("melding");    // a piece of the one box that tells the refusal; empty: stored
    QTest::addColumn<QString>("opnieuw");    // typed over the refused cell, then the same way out
    QTest::addColumn<QString>("opgeslagen"); // the mandates in the end, Volgnummer:IBAN:DatumHandtekening
    const QString datum = u"De ingevoerde datum bij Datum handtekening is niet correct: gebruik dd-mm-jjjj"_s;
    const QString oud = u"1:NL91ABNA0417164300:2020-01-15"_s;
    const QString nieuwIBAN = u"1:NL39RABO0300065264:2020-01-15"_s;
    for (const char *uitweg : {"vinkje", "Sluiten", "sluitknop", "Printen"}) {
        QTest::addRow("nieuw, datum zonder scheiding, %s", uitweg)
            << "nieuw" << "" << "DatumHandtekening" << "150|32024" << "" << uitweg << datum << "15-03-2024"
            << oud + u"|2:NL91ABNA0417164300:2024-03-15"_s;
        QTest::addRow("bestaand, IBAN en 31 februari, %s", uitweg)
            << "bestaand" << "NL39RABO0300065264" << "DatumHandtekening" << "31-02-|2024" << "" << uitweg << datum
            << "14-03-2024" << u"1:NL39RABO0300065264:2024-03-14"_s;
    }
    // The first keys typed into a stored mandate start its edit: the check mark and the
    // print take the cell still being typed.
    for (const char *uitweg : {"vinkje", "Printen"}) {
        QTest::addRow("bestaand, IBAN, %s", uitweg)
            << "bestaand" << "" << "IBAN" << "NL39RABO|0300065264" << "" << uitweg << "" << "" << nieuwIBAN;
        QTest::addRow("bestaand, 31 februari, %s", uitweg)
            << "bestaand" << "" << "DatumHandtekening" << "31-02-|2024" << "" << uitweg << datum << "14-03-2024"
            << u"1:NL91ABNA0417164300:2024-03-14"_s;
    }
    for (const char *tussendoor : {"", "venster", "box"}) {
        QTest::addRow("bestaand, IBAN, %s%ssluitknop", tussendoor, *tussendoor ? ", " : "")
            << "bestaand" << "" << "IBAN" << "NL39RABO|0300065264" << tussendoor << "sluitknop" << "" << "" << nieuwIBAN;
    }
    QTest::newRow("bestaand, fout IBAN, venster, sluitknop") << "bestaand" << "" << "IBAN" << "NL00RABO|0300065264" << "venster"
                                                    << "sluitknop" << "IBAN niet correct" << "NL39RABO0300065264" << nieuwIBAN;
}

// The mandate dialog with a cell typed for real and left by each way out of the dialog:
// what is typed is stored, or its refusal is told with the field's own message, nothing is
// stored and the dialog stays open with the typing in the cell to correct; also after a
// switch to another window and back, or after a box.
void TstSepaSchermen::mandatenVerlatenOnderX()
{
    QFETCH(QString, rij);
    QFETCH(QString, vooraf);
    QFETCH(QString, veld);
    QFETCH(QString, getypt);
    QFETCH(QString, tussendoor);
    QFETCH(QString, uitweg);
    QFETCH(QString, melding);
    QFETCH(QString, opnieuw);
    QFETCH(QString, opgeslagen);
    ECHTE_TOETSEN_NODIG();
    SepaOpzet o;
    MeldingScript meldingen;
    ProgrammaAfhandeling afhandeling;
    o.debiteur(7, u"Jansen"_s, u"NL91ABNA0417164300"_s);
    o.mandaat(7, 1, u"000007-01"_s, 0, 0, QDate(2020, 1, 15));
    TabellenVernieuwen();
    QVERIFY(StandJet().TableADeb.locate(u"Nummer"_s, 7));
    DataDebiteurenMandaten().vandaag = [] { return QDate(2024, 3, 20); };
    const auto vandaagTerug = qScopeGuard([] { DataDebiteurenMandaten().vandaag = [] { return QDate::currentDate(); }; });
    QtMeldingAfhandeling dialogen;
    MeldingAfhandeling *vorige = InstalleerMeldingAfhandeling(&dialogen);
    const auto terug = qScopeGuard([vorige] { InstalleerMeldingAfhandeling(vorige); });
    QWidget ander;
    ander.setGeometry(600, 500, 200, 100);
    ander.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ander));

    TFrmOnderhoudDebiteurMandaten dlg;
    Tabel &t = dlg.Module().QueryMDDebiteurenMandaten;
    DBRaster *raster = dlg.DBGridMandaten;
    // The forms printed, by what they show.
    QStringList afgedrukt;
    dlg.toonVoorbeeld = [&afgedrukt](const PaginaModel &m, const RapportInstellingen &) { afgedrukt << TekstWeergave(m); };
    dlg.move(10, 10);
    dlg.show();
    QVERIFY(VensterWeerActief(&dlg));
    EchteToetsen toetsen;
    BoxBeantwoorder boxen(toetsen);
    const auto naarCel = [&](const QString &v) {
        raster->setFocus();
        raster->setCurrentIndex(t.index(t.rij(), t.veldIndex(v)));
    };
    if (rij == u"nieuw") {
        QToolButton *plus = dlg.Navigator->knop(TDBNavigator::Toevoegen);
        QVERIFY(EchteKlik(plus, plus->rect().center()));
        QCOMPARE(t.staat(), Dataset::Staat::Toevoegen);
    }
    if (!vooraf.isEmpty()) {
        naarCel(u"IBAN"_s);
        QVERIFY(TypMetPauzes(toetsen, vooraf));
        toetsen.druk({u"Return"_s});
        QVERIFY(toetsen.wachtTotKlaar());
    }
    naarCel(veld);
    QVERIFY(TypMetPauzes(toetsen, getypt));
    QVERIFY(raster->openEditor());
    if (tussendoor == u"venster") {
        ander.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ander));
        QTest::qWait(300);
        QVERIFY(VensterWeerActief(&dlg));
    } else if (tussendoor == u"box") {
        QTimer::singleShot(0, [] { ToonMelding(u"Denk aan de back-up"_s); });
        QVERIFY(QTest::qWaitFor([&] { return boxen.klaar(); }, 20000));
        QVERIFY(VensterWeerActief(&dlg));
        boxen.teksten.clear();
    }
    const QString celTekst = getypt.remove(u'|');
    const auto verlaten = [&] {
        if (uitweg == u"vinkje") {
            QToolButton *vinkje = dlg.Navigator->knop(TDBNavigator::Opslaan);
            QVERIFY(EchteKlik(vinkje, vinkje->rect().center()));
        } else if (uitweg == u"Sluiten") {
            QVERIFY(EchteKlik(dlg.ButtonSluiten, dlg.ButtonSluiten->rect().center()));
        } else if (uitweg == u"Printen") {
            QVERIFY(EchteKlik(dlg.ButtonPrinten, dlg.ButtonPrinten->rect().center()));
        } else {
            QVERIFY(VensterSluitknop(&dlg));
        }
        QTest::qWait(300);
    };
    const auto inDeCel = [&] {
        if (auto *e = qobject_cast<QLineEdit *>(raster->openEditor()); e && e->isVisible())
            return e->text();
        return raster->currentIndex().data().toString();
    };
    const auto mandaten = [&o] {
        return o.waarde(u"SELECT group_concat(Volgnummer || ':' || IBAN || ':' || DatumHandtekening, '|') FROM "
                        u"(SELECT * FROM DebiteurenMandaten ORDER BY Volgnummer)"_s)
            .toString();
    };
    verlaten();
    if (!melding.isEmpty()) {
        QVERIFY(QTest::qWaitFor([&] { return boxen.klaar(); }, 20000));
        QCOMPARE(boxen.teksten.size(), 1);
        QVERIFY2(boxen.teksten.constFirst().contains(melding), qPrintable(boxen.teksten.constFirst()));
        QVERIFY(dlg.isVisible());
        QCOMPARE(mandaten(), u"1:NL91ABNA0417164300:2020-01-15"_s);
        QCOMPARE(afgedrukt, QStringList());
        QVERIFY(VensterWeerActief(&dlg));
        // The refused cell with the keyboard, what was typed in it: typing replaces it.
        QCOMPARE(inDeCel(), celTekst);
        QVERIFY(raster->hasFocus() || raster->isAncestorOf(QApplication::focusWidget()));
        toetsen.typ(opnieuw, 150);
        QVERIFY(toetsen.wachtTotKlaar());
        verlaten();
    }
    QCOMPARE(mandaten(), opgeslagen);
    QCOMPARE(dlg.isVisible(), uitweg == u"vinkje" || uitweg == u"Printen");
    // The form printed is the mandate's as stored.
    QCOMPARE(afgedrukt.size(), uitweg == u"Printen" ? 1 : 0);
    if (uitweg == u"Printen") {
        const QString iban = opgeslagen.section(u'|', -1).section(u':', 1, 1);
        QVERIFY2(afgedrukt.constFirst().contains(iban), qPrintable(afgedrukt.constFirst()));
    }
    QCOMPARE(boxen.teksten.size(), melding.isEmpty() ? 0 : 1);
    QCOMPARE(meldingen.meldingen(), QStringList());
    QCOMPARE(afhandeling.gestopt, 0);
}

// A file run that was killed after its commit left its file waiting beside the
// bookkeeping: opening the SEPA tab gives it its name before anything else.
void TstSepaSchermen::onderbrokenBestandBijOpenen()
{
    SepaOpzet o;
    MeldingScript meldingen;
    o.fx.voegToe(QStringLiteral("ClieOp"), {{"ClieOpSoort", "B"}, {"ClieOpBatchnummer", 13}, {"Nummer", 0}, {"Volgnummer", 1},
                                            {"Transactiesoort", 2}, {"AfwijkendeDatum", QDate(2024, 3, 4)},
                                            {"ClieOpDatum", QDate(2024, 3, 1)}, {"ClieOpBestandsidentificatie", "0001"}});
    SchrijfBestand(o.fx.map() + QStringLiteral("/.SEPA_SCT-000013.xml.0001.Test.mdb.wacht"), "<Document/>");
    TTbsClpInvoer tab;
    const QString pad = o.fx.map() + QStringLiteral("/SEPA_SCT-000013.xml");
    QCOMPARE(LeesBestand(pad), QByteArray("<Document/>"));
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("SEPA-bestand %1 is alsnog aangemaakt").arg(pad)});
    tab.FormClose();
}

void TstSepaSchermen::inlezenInJournaal()
{
    SepaOpzet o;
    MeldingScript meldingen;
    o.fx.voegToe(QStringLiteral("ClieOp"), {{"ClieOpSoort", "B"}, {"ClieOpBatchnummer", 14}, {"Nummer", 0}, {"Transactiesoort", 2},
                                            {"AfwijkendeDatum", QDate(2024, 3, 5)}});
    gemaakteBatchInlezen(o);
    TTbsMutInvMut tab;
    tab.show();
    tab.SpdBOpenClick();
    QVERIFY(tab.QueryJrn().isOpen());
    QVERIFY(tab.SpdBClieOp->isEnabled());
    QString naamTijdens;
    auto gekozen = BijModaal<TFrmBekClieOp2>([&](TFrmBekClieOp2 *d) {
        // Only batches of this day book with a file.
        QCOMPARE(d->QueryClieOp.rowCount(), 1);
        QCOMPARE(d->DateEditReferentiedatum->datum(), QDate(2024, 3, 1)); // the new line's date: the period's start
        d->DateEditReferentiedatum->setDatum(QDate(2024, 3, 15));
        d->ButtonOk->click();
    });
    tab.SpdBClieOp->click();
    QVERIFY(*gekozen);
    QCOMPARE(tab.LabelNaamGrbDebCre->text(), QStringLiteral("Naam:"));
    QVERIFY(tab.DBGridJrn->isEnabled());
    const QList<JournaalRegel> regels = tab.QueryJrn().alleRegels();
    QCOMPARE(regels.size(), 1);
    QCOMPARE(regels.first().GrbDebCre, 2001);
    QCOMPARE(regels.first().Referentiedatum, QDate(2024, 3, 15));
    QCOMPARE(meldingen.meldingen(), QStringList());

    // A reference date outside the period reads nothing, without a message.
    auto buiten = BijModaal<TFrmBekClieOp2>([](TFrmBekClieOp2 *d) {
        d->DateEditReferentiedatum->setDatum(QDate(2024, 4, 2));
        d->ButtonOk->click();
    });
    tab.SpdBClieOp->click();
    QVERIFY(*buiten);
    QCOMPARE(tab.QueryJrn().alleRegels().size(), 1);
    QCOMPARE(meldingen.meldingen(), QStringList());
    tab.FormClose();
}

void TstSepaSchermen::inlezenFouteDatum_data()
{
    QTest::addColumn<QString>("veld");    // the date field typed into
    QTest::addColumn<QString>("melding"); // its own message
    QTest::addColumn<bool>("dubbelklik"); // the batch double-clicked instead of OK
    for (const bool dubbelklik : {false, true}) {
        QTest::addRow("Referentiedatum%s", dubbelklik ? ", dubbelklik" : "")
            << "Referentiedatum" << "De ingevoerde datum bij Referentiedatum is niet correct: gebruik dd-mm-jjjj" << dubbelklik;
        QTest::addRow("verwerkingsdatum%s", dubbelklik ? ", dubbelklik" : "")
            << "Verwerkingsdatum" << "De ingevoerde datum bij Specifieke verwerkingsdatum is niet correct: gebruik dd-mm-jjjj"
            << dubbelklik;
    }
}

// "31-02-2025" in a date of the take-over dialog and OK: told with that field's message,
// the dialog stays open with the text in the field to correct; corrected, OK reads.
void TstSepaSchermen::inlezenFouteDatum()
{
    QFETCH(QString, veld);
    QFETCH(QString, melding);
    QFETCH(bool, dubbelklik);
    SepaOpzet o;
    MeldingScript meldingen;
    ProgrammaAfhandeling afhandeling;
    gemaakteBatchInlezen(o);
    TTbsMutInvMut tab;
    tab.show();
    tab.SpdBOpenClick();
    QVERIFY(tab.QueryJrn().isOpen());
    auto gekozen = BijModaal<TFrmBekClieOp2>([&](TFrmBekClieOp2 *d) {
        DatumEdit *datum = veld == u"Referentiedatum" ? d->DateEditReferentiedatum : d->DateEditVerwerkingsdatum;
        datum->setFocus();
        datum->selectAll();
        QTest::keyClicks(datum, u"31-02-2025"_s);
        const auto ok = [&] {
            if (!dubbelklik) {
                QTest::mouseClick(d->ButtonOk, Qt::LeftButton);
                return;
            }
            const QModelIndex cel = d->QueryClieOp.index(0, d->QueryClieOp.veldIndex(u"Omschrijving"_s));
            QTest::mouseDClick(d->DBGridClieOp->viewport(), Qt::LeftButton, {}, d->DBGridClieOp->visualRect(cel).center());
        };
        ok();
        QCoreApplication::processEvents();
        QCOMPARE(meldingen.meldingen(), QStringList{melding});
        QVERIFY(d->isVisible());
        QCOMPARE(datum->text(), u"31-02-2025"_s);
        QCOMPARE(QApplication::focusWidget(), datum);
        QTest::keyClicks(datum, u"04-03-2024"_s);
        ok();
    });
    tab.SpdBClieOp->click();
    QVERIFY(*gekozen);
    QCOMPARE(meldingen.meldingen().size(), 1);
    QCOMPARE(tab.QueryJrn().alleRegels().size(), 1);
    QCOMPARE(afhandeling.gestopt, 0);
    tab.FormClose();
}

void TstSepaSchermen::schermafdrukken()
{
    if (qEnvironmentVariableIsEmpty("NORVEK_SCHERMAFDRUKKEN"))
        QSKIP("NORVEK_SCHERMAFDRUKKEN not set");
    Scherm s;
    MeldingScript meldingen;
    s.debiteur(1001, QStringLiteral("Jansen"), QStringLiteral("NL91ABNA0417164300"), QStringLiteral("ABNANL2A"));
    s.mandaat(1001, 1, QStringLiteral("001001-01"), 0, 0, QDate(2019, 5, 2));
    s.mandaat(1001, 2, QStringLiteral("001001-02"), 1, 1, QDate(2021, 2, 3), true, QDate(2021, 3, 1), QDate(2022, 3, 1));
    bewaar(*s.tab, QStringLiteral("TTbsClpInvoer-gesloten"), QSize(1000, 620));
    QVERIFY(s.openen());
    auto selectie = BijModaal<TFrmClpInvoer>([](TFrmClpInvoer *d) {
        bewaar(*d, QStringLiteral("TFrmClpInvoer"), d->sizeHint().expandedTo(QSize(420, 200)));
        d->ButtonStart->click();
    });
    s.tab->SpdBSelecteren->click();
    QVERIFY(*selectie);
    bewaar(*s.tab, QStringLiteral("TTbsClpInvoer-open"), QSize(1000, 620));
    s.tab->SpdBSluit->click();
    TFrmBekClieOp oud(QStringLiteral("B"));
    bewaar(oud, QStringLiteral("TFrmBekClieOp"), oud.size());
    s.fx.db().voerUit(QStringLiteral("UPDATE ClieOp SET ClieOpDatum = '2024-03-01'"));
    TFrmBekClieOp2 inlezen(2);
    bewaar(inlezen, QStringLiteral("TFrmBekClieOp2"), inlezen.size());
    TabellenVernieuwen();
    QVERIFY(StandJet().TableADeb.locate(QStringLiteral("Nummer"), 1001));
    TFrmOnderhoudDebiteurMandaten mandaten;
    bewaar(mandaten, QStringLiteral("TFrmOnderhoudDebiteurMandaten"), mandaten.size());
    PaginaModel form;
    mandaten.toonVoorbeeld = [&form](const PaginaModel &m, const RapportInstellingen &) { form = m; };
    mandaten.ButtonPrintenClick();
    const QString map = qEnvironmentVariable("NORVEK_SCHERMAFDRUKKEN");
    SchrijfPng(form, QDir(map).filePath(QStringLiteral("Machtiging.png")), 80);
    QVERIFY(s.openen());
    PaginaModel voorstel;
    s.tab->toonVoorbeeld = [&voorstel](const PaginaModel &m, const RapportInstellingen &) { voorstel = m; };
    s.tab->SpdBPrinten->click();
    SchrijfPng(voorstel, QDir(map).filePath(QStringLiteral("Betalingsvoorstel.png")), 80);
}

NORVEK_PROGRAMMA_TEST_MAIN(TstSepaSchermen)
#include "tst_sepaschermen.moc"
