/*
 * Exercises the document dialogs and the row-bound document menu against a fresh test bookkeeping
 * in each test, so no test sees another's rows or files. Kiezer and Opener replace the file
 * chooser and the document opener through their install functions. They record every call and put
 * the previous hook back when they go out of scope, so no real file dialog or outside program
 * appears. Tests drive the widgets with QTest clicks and key presses, then check stored values
 * through the fixture's SQL helpers and user messages through MeldingScript. A modal dialog opened
 * by a menu action is answered from inside its own event loop, either by a timer queued from the
 * chooser hook or by BijModaal.
 */
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "data/DataDocumenten.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "masterdata/ui/DocumentKiezer.h"
#include "masterdata/ui/DocumentMenu.h"
#include "masterdata/ui/FrmActieDocumentToevoegen.h"
#include "masterdata/ui/FrmEditDocument.h"
#include "masterdata/ui/FrmSelectieDocument.h"
#include "platform/widgets/DBRaster.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/QelNumDBEdit.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "support/Bestanden.h"
#include "support/ModaalBestuurder.h"
#include "support/ProgrammaAfhandeling.h"
#include "support/TestBoekhouding.h"
#include "support/WerkplekProces.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Answers the file dialog without showing it; remembers where it was opened.
struct Kiezer {
    // Path the chooser hands back as its result. Left empty it acts as a cancelled chooser, which
    // toevoegenZonderBestand and the second half of menuToevoegen rely on.
    QString antwoord;
    // Every start folder the chooser was called with, in call order, so a test can check which
    // folder the dialog would have opened in.
    QStringList startmappen;
    // Optional hook run with the dialog's parent before the answer is returned. Menu tests use it
    // to queue a click on the dialog, which is still modal at that moment.
    std::function<void(QWidget *)> daarna;
    // Chooser installed before this one. It is kept so the destructor can reinstall it and later
    // code gets the usual hook again.
    DocumentKiezer vorige;
    Kiezer()
    {
        // The lambda captures this, so the Kiezer must outlive every chooser call the dialog
        // makes. Each test therefore declares it before the dialog it serves.
        vorige = InstalleerDocumentKiezer([this](QWidget *ouder, const QString &startmap) {
            startmappen << startmap;
            if (daarna)
                daarna(ouder);
            return antwoord;
        });
    }
    ~Kiezer() { InstalleerDocumentKiezer(vorige); }
};

// Records each path it is asked to open instead of starting a program, and restores the previous
// opener when it goes out of scope.
struct Opener {
    QStringList geopend;
    TDataDocumenten::Opener vorige;
    Opener()
    {
        // Returning true makes every open count as succeeded, so tests can check the result
        // without a real viewer.
        vorige = DataDocumenten().InstalleerOpener([this](const QString &pad) {
            geopend << pad;
            return true;
        });
    }
    ~Opener() { DataDocumenten().InstalleerOpener(vorige); }
};

// One ledger mutation with the given document, current in TableAGrbM.
Tabel &mutatieMetDocument(TestBoekhouding &fx, qint64 document)
{
    // Period 1 and account 8000 only give the row valid values. The document number is the field
    // under test, with 0 standing for a row without a document.
    fx.voegToe(QStringLiteral("Grootboekmutatie"),
               {{"Periode", 1}, {"Grootboekrekening", 8000}, {"Documentnummer", document}});
    Tabel &t = StandJet().TableAGrbM;
    // Reloading picks up the row the fixture just wrote, and first makes it current, because
    // DocumentMenu reads its state from the current row.
    t.ververs();
    t.first();
    return t;
}

// The table holds only the one mutation made by mutatieMetDocument, so the unfiltered SELECT
// returns that row's document number.
qint64 documentVanMutatie(TestBoekhouding &fx)
{
    return fx.waarde(QStringLiteral("SELECT Documentnummer FROM Grootboekmutatie")).toLongLong();
}

} // namespace

class TstDocumentDialogen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void toevoegenKopieertEnOnthoudtMap();
    void toevoegenZonderBestand();
    void toevoegenScanmapVanEenAnderSysteem();
    void toevoegenFouteDatumBlijftOpen();
    void menuVolgtRijEnRechten();
    void menuToevoegen();
    void menuKoppelen();
    void menuInzien();
    void menuVerwijderenHoudtDocument();
    void wijzigenKiestAnderBestand();
    void wijzigenNummerNulGeweigerd();
    void wijzigenTerwijlEenAndereWerkplekWacht();
    void wijzigenFouteInvoer_data();
    void wijzigenFouteInvoer();
    void kiezenOpNummer();
};

// With the chooser answering a real file, the dialog opens the chooser at once in the main
// screen's scan folder and fills in the path. The title, the ticked move box and today's date are
// its defaults. OK stores document 1 with the typed date, copies the file into the documents
// folder under a numbered name and updates the scan folder, with no message shown.
void TstDocumentDialogen::toevoegenKopieertEnOnthoudtMap()
{
    TestBoekhouding fx;
    MeldingScript meldingen;
    QTemporaryDir scan;
    const QString bron = scan.filePath(QStringLiteral("factuur.pdf"));
    SchrijfBestand(bron, "factuur");
    Hoofdscherm().ScanDirectory = QStringLiteral("/scanmap");
    Kiezer kiezer;
    kiezer.antwoord = bron;

    TFrmActieDocumentToevoegen dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Document toevoegen aan boekhouding"));
    QVERIFY(dlg.CheckBoxVerplaatsen->isChecked());
    QCOMPARE(dlg.EditDatum->datum(), QDate::currentDate());
    dlg.show();
    QCoreApplication::processEvents(); // the file dialog opens by itself
    QCOMPARE(kiezer.startmappen, QStringList{QStringLiteral("/scanmap")});
    QCOMPARE(dlg.EditDocument->text(), bron);

    // Typed as dd-mm-yyyy; the stored Datum is expected in ISO form, 2024-03-05.
    dlg.EditDatum->setText(QStringLiteral("05-03-2024"));
    // Unticking the box makes the add a copy, so the source file must still exist afterwards.
    dlg.CheckBoxVerplaatsen->setChecked(false);
    QTest::mouseClick(dlg.ButtonOK, Qt::LeftButton);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(DataDocumenten().LaatsteDocumentnummer, 1);
    QCOMPARE(fx.waarde(QStringLiteral("SELECT Datum FROM Documenten WHERE Documentnummer = 1")).toString(),
             QStringLiteral("2024-03-05"));
    // Expected name: the administration number and the document number, each padded to six digits,
    // joined to the source name by hyphens. Here that gives 000000-000001-factuur.pdf.
    QVERIFY(QFile::exists(DataDocumenten().Documentenmap() + QStringLiteral("000000-000001-factuur.pdf")));
    QVERIFY(QFile::exists(bron));
    // The remembered scan folder becomes the folder of the chosen file, not the folder the chooser
    // started in.
    QCOMPARE(Hoofdscherm().ScanDirectory, scan.path());
    QVERIFY(meldingen.teksten().isEmpty());
}

// With the chooser cancelled the path stays empty. OK then closes the dialog and tells the user no
// document was chosen. It draws no number, writes no row and leaves the scan folder unchanged.
void TstDocumentDialogen::toevoegenZonderBestand()
{
    TestBoekhouding fx;
    MeldingScript meldingen;
    Hoofdscherm().ScanDirectory = QStringLiteral("/scanmap");
    Kiezer kiezer; // cancelled

    TFrmActieDocumentToevoegen dlg;
    dlg.show();
    QCoreApplication::processEvents();
    QVERIFY(dlg.EditDocument->text().isEmpty());
    // Set to zero first, so the later comparison shows that this OK drew no number.
    DataDocumenten().LaatsteDocumentnummer = 0;
    QTest::mouseClick(dlg.ButtonOK, Qt::LeftButton);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Gegevens niet correct: geen document gekozen")});
    QCOMPARE(DataDocumenten().LaatsteDocumentnummer, 0);
    QCOMPARE(fx.aantal(QStringLiteral("Documenten")), 0);
    QCOMPARE(Hoofdscherm().ScanDirectory, QStringLiteral("/scanmap"));
}

// A scan folder named as Windows did is asked to be set before the file dialog
// opens in the folder used before.
void TstDocumentDialogen::toevoegenScanmapVanEenAnderSysteem()
{
    TestBoekhouding fx;
    // The control table now names the scan folder Windows-style. The dialog is expected to warn
    // once and still start the chooser in the scan folder held by the main screen.
    fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET DirectoryScan = 'C:\\Scans'"));
    MeldingScript meldingen;
    Hoofdscherm().ScanDirectory = QStringLiteral("/scanmap");
    Kiezer kiezer; // cancelled
    TFrmActieDocumentToevoegen dlg;
    dlg.show();
    QCoreApplication::processEvents();
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Directory scan \"C:\\Scans\" is geen map op deze computer; "
                                                               "stel de map in bij Vaste gegevens, Stambestand, Diversen")});
    QCOMPARE(kiezer.startmappen, QStringList{QStringLiteral("/scanmap")});
    // The cancelled chooser leaves the dialog showing, so it is closed here.
    dlg.reject();
}

// An impossible date makes OK raise the date edit's conversion error. The test counts errors with
// its own exception handler and expects the dialog to stay open with OK still enabled and no
// document row written.
void TstDocumentDialogen::toevoegenFouteDatumBlijftOpen()
{
    TestBoekhouding fx;
    MeldingScript meldingen;
    QStringList fouten;
    // Returns the handler that was active before. It is reinstalled at the end so later code uses
    // the usual handler again.
    auto vorige = InstalleerUitzonderingAfhandelaar(
        [&fouten](QObject *, const std::exception &e) { fouten << QString::fromUtf8(e.what()); });
    QTemporaryDir scan;
    const QString bron = scan.filePath(QStringLiteral("nota.pdf"));
    SchrijfBestand(bron, "nota");
    Kiezer kiezer;
    kiezer.antwoord = bron;

    TFrmActieDocumentToevoegen dlg;
    dlg.show();
    QCoreApplication::processEvents();
    // 31 February does not exist, so the conversion fails instead of rolling over into March.
    dlg.EditDatum->setText(QStringLiteral("31-02-2024"));
    QTest::mouseClick(dlg.ButtonOK, Qt::LeftButton);
    QCOMPARE(fouten.size(), 1); // the date edit's conversion error
    QVERIFY(dlg.isVisible());
    QVERIFY(dlg.ButtonOK->isEnabled());
    QCOMPARE(fx.aantal(QStringLiteral("Documenten")), 0);
    InstalleerUitzonderingAfhandelaar(vorige);
}

// The five menu actions follow the current row and the user's rights. A row without a document
// allows add and link; a row with one allows view, change and remove. With the first rights
// character set to '0', only view remains on a documented row, and nothing is enabled on a row
// without one.
void TstDocumentDialogen::menuVolgtRijEnRechten()
{
    TestBoekhouding fx;
    fx.voegToe(QStringLiteral("Grootboekmutatie"), {{"Periode", 1}, {"Grootboekrekening", 8000}, {"Documentnummer", 0}});
    fx.voegToe(QStringLiteral("Grootboekmutatie"), {{"Periode", 2}, {"Grootboekrekening", 8000}, {"Documentnummer", 5}});
    Tabel &t = StandJet().TableAGrbM;
    t.ververs();
    t.first();
    QWidget venster;
    DocumentMenu menu(&t, &venster);
    // Packs the enabled flags in the fixed order add, link, view, change, remove, so each state
    // reads as one list.
    const auto staat = [&menu] {
        return QList<bool>{menu.ActieToevoegen->isEnabled(), menu.ActieKoppelen->isEnabled(), menu.ActieInzien->isEnabled(),
                           menu.ActieWijzigen->isEnabled(), menu.ActieVerwijderen->isEnabled()};
    };
    // The menu holds exactly the five actions that staat checks.
    QCOMPARE(menu.menu()->actions().size(), 5);
    QCOMPARE(menu.ActieVerwijderen->text(), QStringLiteral("Document verwijderen"));
    QCOMPARE(staat(), (QList<bool>{true, true, false, false, false}));
    t.next(); // the row with document 5
    QCOMPARE(staat(), (QList<bool>{false, false, true, true, true}));

    // After the rights change the menu is told to recompute. The later t.first() shows that moving
    // the row is then enough for the menu to follow.
    Hoofdscherm().HuidigeRechten[0] = u'0';
    menu.KnoppenInstellen();
    QCOMPARE(staat(), (QList<bool>{false, false, true, false, false}));
    t.first();
    QCOMPARE(staat(), (QList<bool>{false, false, false, false, false}));
}

// The add action opens the add dialog modally. The chooser hook queues a click on its OK, so the
// modal loop ends without user input. Document 1 is then linked to the current mutation and the
// source file is moved. A second round, cancelled instead, leaves the row unlinked and shows no
// message.
void TstDocumentDialogen::menuToevoegen()
{
    TestBoekhouding fx;
    MeldingScript meldingen;
    Tabel &t = mutatieMetDocument(fx, 0);
    QTemporaryDir scan;
    const QString bron = scan.filePath(QStringLiteral("bon.jpg"));
    SchrijfBestand(bron, "bon");
    Kiezer kiezer;
    kiezer.antwoord = bron;
    // The file dialog answers, then the user presses OK.
    kiezer.daarna = [](QWidget *ouder) {
        // With the dialog as context, the single shot runs inside the dialog's own event loop
        // after the chooser has returned, and Qt drops it if the dialog is destroyed first. The
        // cast relies on the chooser's parent being the add dialog.
        QTimer::singleShot(0, ouder, [ouder] { qobject_cast<TFrmActieDocumentToevoegen *>(ouder)->ButtonOK->click(); });
    };
    QWidget venster;
    DocumentMenu menu(&t, &venster);
    menu.ActieToevoegen->trigger();
    QCOMPARE(documentVanMutatie(fx), 1);
    QVERIFY(!QFile::exists(bron)); // moved, as the box is ticked by default
    QVERIFY(QFile::exists(DataDocumenten().Documentenmap() + QStringLiteral("000000-000001-bon.jpg")));
    QVERIFY(menu.ActieInzien->isEnabled());
    // Once a document is linked, the row no longer allows adding another.
    QVERIFY(!menu.ActieToevoegen->isEnabled());

    // Cancelled: the row stays without a document.
    fx.db().voerUit(QStringLiteral("UPDATE Grootboekmutatie SET Documentnummer = 0"));
    t.ververs();
    // An empty answer makes the chooser count as cancelled; the queued reject then closes the
    // dialog.
    kiezer.antwoord.clear();
    kiezer.daarna = [](QWidget *ouder) { QTimer::singleShot(0, ouder, [ouder] { static_cast<QDialog *>(ouder)->reject(); }); };
    menu.ActieToevoegen->trigger();
    QCOMPARE(documentVanMutatie(fx), 0);
    QVERIFY(meldingen.teksten().isEmpty());
}

// The link action opens the selection list modally. BijModaal answers it by typing 8 in the search
// field and pressing select, which links document 8 rather than the first listed, 3. Closing the
// list instead leaves the mutation without a document.
void TstDocumentDialogen::menuKoppelen()
{
    TestBoekhouding fx;
    fx.voegToe(QStringLiteral("Documenten"), {{"Documentnummer", 3}, {"Bestandsnaam", "a.pdf"}});
    fx.voegToe(QStringLiteral("Documenten"), {{"Documentnummer", 8}, {"Bestandsnaam", "b.pdf"}});
    Tabel &t = mutatieMetDocument(fx, 0);
    QWidget venster;
    DocumentMenu menu(&t, &venster);
    // The returned value is dereferenced after the trigger and must be true, which the test uses
    // to show the modal list appeared and was answered.
    auto gedaan = BijModaal<TFrmSelectieDocument>([](TFrmSelectieDocument *d) {
        QTest::keyClicks(d->EditZoeken, QStringLiteral("8"));
        d->ButtonSelecteren->click();
    });
    menu.ActieKoppelen->trigger();
    QVERIFY(*gedaan);
    QCOMPARE(documentVanMutatie(fx), 8);

    // Closing the list links nothing.
    fx.db().voerUit(QStringLiteral("UPDATE Grootboekmutatie SET Documentnummer = 0"));
    t.ververs();
    gedaan = BijModaal<TFrmSelectieDocument>([](TFrmSelectieDocument *d) { d->ButtonSluiten->click(); });
    menu.ActieKoppelen->trigger();
    QVERIFY(*gedaan);
    QCOMPARE(documentVanMutatie(fx), 0);
}

// Viewing opens the stored file through the recording opener, with no message shown.
void TstDocumentDialogen::menuInzien()
{
    TestBoekhouding fx;
    MeldingScript meldingen;
    Opener opener;
    // Named the way an added document would be, so the expected path is the documents folder plus
    // the stored name.
    const QString pad = DataDocumenten().Documentenmap() + QStringLiteral("000000-000005-nota.pdf");
    SchrijfBestand(pad, "nota");
    fx.voegToe(QStringLiteral("Documenten"), {{"Documentnummer", 5}, {"Bestandsnaam", "000000-000005-nota.pdf"}});
    Tabel &t = mutatieMetDocument(fx, 5);
    QWidget venster;
    DocumentMenu menu(&t, &venster);
    menu.ActieInzien->trigger();
    QCOMPARE(opener.geopend, QStringList{pad});
    QVERIFY(meldingen.teksten().isEmpty());
}

// Removing a link asks a yes/no question that defaults to No. The first answer, no, keeps document
// 5; the second, yes, clears the link. The Documenten row itself stays, so the number can be
// linked again.
void TstDocumentDialogen::menuVerwijderenHoudtDocument()
{
    TestBoekhouding fx;
    MeldingScript meldingen;
    fx.voegToe(QStringLiteral("Documenten"), {{"Documentnummer", 5}, {"Bestandsnaam", "nota.pdf"}});
    Tabel &t = mutatieMetDocument(fx, 5);
    QWidget venster;
    DocumentMenu menu(&t, &venster);
    // Answers are used in order for successive questions: first no, then yes.
    meldingen.antwoorden({false, true});
    menu.ActieVerwijderen->trigger();
    QCOMPARE(documentVanMutatie(fx), 5);
    menu.ActieVerwijderen->trigger();
    QCOMPARE(documentVanMutatie(fx), 0);
    const QString vraag = QStringLiteral("Weet u zeker dat u de koppeling met het document wilt verwijderen ?");
    QCOMPARE(meldingen.vragen(), (QStringList{vraag, vraag}));
    QCOMPARE(meldingen.regels().first().vorm, MeldingScript::Vorm::JaNeeStandaardNee);
    QCOMPARE(fx.aantal(QStringLiteral("Documenten")), 1);
    // The number can be linked again.
    QVERIFY(menu.ActieKoppelen->isEnabled());
}

// In change mode the dialog shows the document as directory plus name, and the stored date as
// dd-mm-yyyy. The button on the document field opens the chooser in the stored directory and
// splits the chosen path into name and directory fields. OK stores those with the unchanged date
// and copies nothing into the documents folder.
void TstDocumentDialogen::wijzigenKiestAnderBestand()
{
    TestBoekhouding fx;
    MeldingScript meldingen;
    QTemporaryDir oud;
    QTemporaryDir nieuw;
    SchrijfBestand(nieuw.filePath(QStringLiteral("b.pdf")), "b");
    fx.voegToe(QStringLiteral("Documenten"), {{"Documentnummer", 1},
                                              {"Bestandsnaam", "a.pdf"},
                                              {"Directory", oud.path()},
                                              {"Datum", QDate(2024, 1, 31)}});
    TDataDocumenten &doc = DataDocumenten();
    // Opens the query the dialog edits. With both arguments 1 it yields the one document inserted
    // above.
    doc.QueryDocumentenOpenen(1, 1);
    Kiezer kiezer;
    kiezer.antwoord = nieuw.filePath(QStringLiteral("b.pdf"));

    TFrmEditDocument dlg;
    dlg.ModusInstellen(&doc.QueryDocumenten, TFrmEdit::Wijzigen);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Muteren Document"));
    dlg.show();
    QCOMPARE(dlg.EditDocument->text(), oud.filePath(QStringLiteral("a.pdf")));
    QCOMPARE(dlg.EditDatum->text(), QStringLiteral("31-01-2024"));
    QVERIFY(!dlg.EditDatum->isReadOnly());

    // Triggers the document field's button directly, which runs the chooser hook synchronously, so
    // the fields can be checked right after.
    dlg.EditDocument->knopActie()->trigger();
    QCOMPARE(kiezer.startmappen, QStringList{oud.path()});
    QCOMPARE(dlg.EditBestandsnaam->text(), QStringLiteral("b.pdf"));
    QCOMPARE(dlg.EditDirectory->text(), nieuw.path());
    QCOMPARE(dlg.EditDocument->text(), nieuw.filePath(QStringLiteral("b.pdf")));
    QTest::mouseClick(dlg.ButtonOK, Qt::LeftButton);
    QVERIFY(!dlg.isVisible());
    doc.QueryDocumenten.close();
    QCOMPARE(fx.waarde(QStringLiteral("SELECT Bestandsnaam || '|' || Directory || '|' || Datum FROM Documenten")).toString(),
             QStringLiteral("b.pdf|") + nieuw.path() + QStringLiteral("|2024-01-31"));
    // The file itself stays where it is.
    QCOMPARE(QDir(nieuw.path()).entryList(QDir::Files), QStringList{QStringLiteral("b.pdf")});
    // The documents folder was never created, because change mode only records where the file
    // lies.
    QVERIFY(!QDir(doc.Documentenmap()).exists());
    QVERIFY(meldingen.teksten().isEmpty());

    // Delete and view modes lock the fields; only view keeps the button.
    doc.QueryDocumentenOpenen(1, 1);
    TFrmEditDocument bekijken;
    // Only delete mode is checked here: the date becomes read-only and the chooser button is
    // disabled.
    bekijken.ModusInstellen(&doc.QueryDocumenten, TFrmEdit::Verwijderen);
    QVERIFY(bekijken.EditDatum->isReadOnly());
    QVERIFY(!bekijken.EditDocument->knopActie()->isEnabled());
    doc.QueryDocumenten.close();
}

// Number zero is refused on OK with a message and a status bar notice. The dialog stays open, and
// cancelling leaves the stored number at 4.
void TstDocumentDialogen::wijzigenNummerNulGeweigerd()
{
    TestBoekhouding fx;
    MeldingScript meldingen;
    fx.voegToe(QStringLiteral("Documenten"), {{"Documentnummer", 4}, {"Bestandsnaam", "a.pdf"}});
    TDataDocumenten &doc = DataDocumenten();
    doc.QueryDocumentenOpenen(4, 4);
    TFrmEditDocument dlg;
    dlg.ModusInstellen(&doc.QueryDocumenten, TFrmEdit::Wijzigen);
    dlg.show();
    dlg.EditDocumentnummer->setText(QStringLiteral("0"));
    QTest::mouseClick(dlg.ButtonOK, Qt::LeftButton);
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Documentnummer mag niet nul zijn; ")});
    QCOMPARE(dlg.StatusBar->currentMessage(), QStringLiteral("Wijziging niet verwerkt"));
    QVERIFY(dlg.isVisible());
    QTest::mouseClick(dlg.ButtonAnnuleren, Qt::LeftButton);
    doc.QueryDocumenten.close();
    QCOMPARE(fx.waarde(QStringLiteral("SELECT Documentnummer FROM Documenten")).toInt(), 4);
}

// OK while another workstation holds the bookkeeping past the wait: the refusal is told,
// the dialog stays open with what was typed, and OK once the other let go stores it.
void TstDocumentDialogen::wijzigenTerwijlEenAndereWerkplekWacht()
{
    TestBoekhouding fx;
    MeldingScript meldingen;
    ProgrammaAfhandeling afhandeling;
    fx.voegToe(QStringLiteral("Documenten"), {{"Documentnummer", 4}, {"Bestandsnaam", "a.pdf"}});
    TDataDocumenten &doc = DataDocumenten();
    doc.QueryDocumentenOpenen(4, 4);
    TFrmEditDocument dlg;
    dlg.ModusInstellen(&doc.QueryDocumenten, TFrmEdit::Wijzigen);
    dlg.show();
    dlg.EditBestandsnaam->setText(QStringLiteral("b.pdf"));
    // Sets how long the database waits for a lock before giving up. With another workstation
    // holding it exclusively, OK fails once this wait runs out.
    fx.db().setWachttijd(300);
    {
        // Holds the bookkeeping file exclusively, as a second workstation would, until the block
        // ends.
        WerkplekProces ander(fx.bestand(), WerkplekProces::Slot::Exclusief);
        QVERIFY(ander.bezet());
        QTest::mouseClick(dlg.ButtonOK, Qt::LeftButton);
        QCOMPARE(meldingen.meldingen().size(), 1);
        QVERIFY2(meldingen.meldingen().constFirst().contains(QStringLiteral("een andere werkplek is ermee bezig")),
                 qPrintable(meldingen.meldingen().constFirst()));
        QVERIFY(dlg.isVisible());
        QCOMPARE(dlg.EditBestandsnaam->text(), QStringLiteral("b.pdf"));
        // Asks the other process to let go, and confirms that it did, before OK is tried again.
        ander.loslaten();
        QVERIFY(ander.wachtTotLos());
    }
    // What came before the refusal is dropped once the loop has run.
    QTest::qWait(50);
    QTest::mouseClick(dlg.ButtonOK, Qt::LeftButton);
    QVERIFY2(!dlg.isVisible(), qPrintable(meldingen.meldingen().join(u'|') + u'|' + dlg.StatusBar->currentMessage()));
    doc.QueryDocumenten.close();
    QCOMPARE(fx.waarde(QStringLiteral("SELECT Bestandsnaam FROM Documenten")).toString(), QStringLiteral("b.pdf"));
    // Still exactly one message, so the second OK added none.
    QCOMPARE(meldingen.meldingen().size(), 1);
    // The program-handling fixture must record no stop during either attempt.
    QCOMPARE(afhandeling.gestopt, 0);
}

// Each of the three error cases runs once with OK and once with the window's close button, six
// rows in all. veld picks the date or the number edit, tekst is the wrong input, goed its
// correction, opgeslagen the value expected in the table, and melding the expected message.
void TstDocumentDialogen::wijzigenFouteInvoer_data()
{
    QTest::addColumn<QString>("veld");
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QString>("uitweg");
    QTest::addColumn<QString>("goed");
    QTest::addColumn<QString>("opgeslagen");
    QTest::addColumn<QString>("melding");
    const QString datum = QStringLiteral("De ingevoerde datum bij Datum is niet correct: gebruik dd-mm-jjjj");
    const QString waarde = QStringLiteral("De ingevoerde waarde is niet correct: verander de waarde of druk op ESC");
    for (const char *uitweg : {"OK", "sluiten"}) {
        // Eight digits without separators are refused with the date message. Corrected to
        // 15-03-2024, they are stored as 2024-03-15.
        QTest::addRow("datum cijfers, %s", uitweg) << "datum" << "15032024" << uitweg << "15-03-2024" << "2024-03-15" << datum;
        QTest::addRow("31 februari, %s", uitweg) << "datum" << "31-02-2024" << uitweg << "29-02-2024" << "2024-02-29" << datum;
        // Eleven digits are refused with the general value message rather than the date one.
        // Corrected to 5, that is stored.
        QTest::addRow("nummer te groot, %s", uitweg) << "nummer" << "99999999999" << uitweg << "5" << "5" << waarde;
    }
}

// A wrong date or number in the document dialog, and OK or the window's close button:
// told with the field's message, the dialog stays open with what was typed, nothing is
// stored. Corrected, the same way out stores it.
void TstDocumentDialogen::wijzigenFouteInvoer()
{
    QFETCH(QString, veld);
    QFETCH(QString, tekst);
    QFETCH(QString, uitweg);
    QFETCH(QString, goed);
    QFETCH(QString, opgeslagen);
    QFETCH(QString, melding);
    TestBoekhouding fx;
    MeldingScript meldingen;
    ProgrammaAfhandeling afhandeling;
    fx.voegToe(QStringLiteral("Documenten"),
               {{"Documentnummer", 4}, {"Bestandsnaam", "a.pdf"}, {"Datum", QDate(2024, 1, 31)}});
    TDataDocumenten &doc = DataDocumenten();
    doc.QueryDocumentenOpenen(4, 4);
    TFrmEditDocument dlg;
    dlg.ModusInstellen(&doc.QueryDocumenten, TFrmEdit::Wijzigen);
    dlg.show();
    // EditDatum is used through its QLineEdit base, so both fields share the same typing and
    // checking code below.
    QLineEdit *edit = veld == u"datum" ? static_cast<QLineEdit *>(dlg.EditDatum) : dlg.EditDocumentnummer;
    const QString kolom = veld == u"datum" ? QStringLiteral("Datum") : QStringLiteral("Documentnummer");
    // Value stored before typing, compared after the failed exit to show nothing was written.
    const QString voor = fx.waarde(QStringLiteral("SELECT %1 FROM Documenten").arg(kolom)).toString();
    edit->setFocus();
    // Selecting all first makes keyClicks replace the field's content instead of appending to it.
    edit->selectAll();
    QTest::keyClicks(edit, tekst);
    // Leaves by OK or by closing the window. The short wait lets queued events run before the
    // checks that follow.
    const auto verlaat = [&] {
        if (uitweg == u"OK")
            QTest::mouseClick(dlg.ButtonOK, Qt::LeftButton);
        else
            dlg.close();
        QTest::qWait(20);
    };
    verlaat();
    QCOMPARE(meldingen.meldingen(), QStringList{melding});
    QVERIFY(dlg.isVisible());
    // The wrong text is still there, so the user can correct it instead of retyping it.
    QCOMPARE(edit->text(), tekst);
    QCOMPARE(fx.waarde(QStringLiteral("SELECT %1 FROM Documenten").arg(kolom)).toString(), voor);

    // Clears the recorded messages, so the second exit can be checked for none at all.
    meldingen.wis();
    edit->selectAll();
    QTest::keyClicks(edit, goed);
    verlaat();
    QCOMPARE(meldingen.meldingen(), QStringList());
    QVERIFY(!dlg.isVisible());
    doc.QueryDocumenten.close();
    QCOMPARE(fx.waarde(QStringLiteral("SELECT %1 FROM Documenten").arg(kolom)).toString(), opgeslagen);
    QCOMPARE(afhandeling.gestopt, 0);
}

// The selection list shows the search query with a column headed Document and starts on the first
// row, document 3. Typing 12 moves to document 12, while a number not present leaves the choice
// where it was. Select then accepts the dialog.
void TstDocumentDialogen::kiezenOpNummer()
{
    TestBoekhouding fx;
    for (int n : {3, 8, 12})
        fx.voegToe(QStringLiteral("Documenten"), {{"Documentnummer", n}, {"Bestandsnaam", QStringLiteral("d%1.pdf").arg(n)}});
    Query &q = DataDocumenten().QueryDocumentenZoeken;
    // The dialog shows this query, so it is opened before the dialog is built and closed at the
    // end.
    q.open();
    TFrmSelectieDocument dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Selecteren document"));
    QCOMPARE(dlg.DBGrid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Document"));
    dlg.show();
    QCOMPARE(dlg.GekozenDocument(), 3);
    QTest::keyClicks(dlg.EditZoeken, QStringLiteral("12"));
    QCOMPARE(dlg.GekozenDocument(), 12);
    dlg.EditZoeken->clear();
    QTest::keyClicks(dlg.EditZoeken, QStringLiteral("99")); // absent: stays
    QCOMPARE(dlg.GekozenDocument(), 12);
    QTest::mouseClick(dlg.ButtonSelecteren, Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    q.close();
}

QTEST_MAIN(TstDocumentDialogen)
#include "tst_documentdialogen.moc"
