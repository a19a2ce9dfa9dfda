/*
 * Qt Test cases drive the bookkeeping program's basic dialogs with simulated clicks and keys, then
 * check window titles, status-bar texts, list selections, stored rows and the messages told. Most
 * cases build a TestBoekhouding fixture, insert a row through it, and refresh the matching
 * StandJet() table so the dialog edits that row. A MeldingScript made in a case is read back
 * through meldingen() to compare the refusals told. wegUitDialoog is data-driven: its _data slot
 * lists each dialog, way out and value, and the case fetches one row per run.
 */
#include "common/Meldingen.h"
#include "common/ui/FrmEdit.h"
#include "common/ui/FrmOnderhoud.h"
#include "common/ui/FrmUitvoeren.h"
#include "common/ui/TabSheetForm.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "data/ui/FrmLookup.h"
#include "platform/widgets/DBNavigator.h"
#include "support/TestBoekhouding.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <memory>

// QTEST_MAIN runs each private slot as its own test case, and a slot ending in _data supplies the
// rows for the slot of the same name.
class TstBasisformulieren : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void editRefusedPostStaysOpen();
    void editModesAndCancel();
    void wegUitDialoog_data();
    void wegUitDialoog();
    void lookupTypingSelects();
    void maintenanceSearchButtons();
    void periodPickerLines();
    void placeholders();
};

// A Nummer above 255 makes OK refuse: the message is told, the dialog stays open with the typed
// 300 kept, and a second OK with 3 accepts and stores 3.
void TstBasisformulieren::editRefusedPostStaysOpen()
{
    TestBoekhouding fx;
    MeldingScript meldingen;
    Tabel &dag = StandJet().TableADag;
    fx.voegToe(QStringLiteral("Dagboeken"), {{"Nummer", 1}});
    // Refreshed after the fixture's insert so the table holds the new row before edit() is called
    // on it.
    dag.ververs();
    TFrmEdit venster;
    venster.ModusInstellen(&dag, TFrmEdit::Wijzigen);
    // The title pairs the mode's word with "Muteren", so Wijzigen reads "Muteren Muteren" where
    // Toevoegen reads "Toevoegen Muteren".
    QCOMPARE(venster.windowTitle(), QStringLiteral("Muteren Muteren"));
    dag.edit();
    dag.zet(QStringLiteral("Nummer"), 300);
    venster.show();
    QTest::mouseClick(venster.ButtonOK, Qt::LeftButton);
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Dagboek 300: Nummer mag niet groter dan 255 zijn; ")});
    QVERIFY(venster.isVisible());
    QCOMPARE(venster.StatusBar->currentMessage(), QStringLiteral("Wijziging niet verwerkt"));
    QCOMPARE(dag.geheel(QStringLiteral("Nummer")), 300); // the typed value stays
    dag.zet(QStringLiteral("Nummer"), 3);
    QTest::mouseClick(venster.ButtonOK, Qt::LeftButton);
    QVERIFY(!venster.isVisible());
    QCOMPARE(venster.result(), int(QDialog::Accepted));
    QCOMPARE(fx.waarde(QStringLiteral("SELECT Nummer FROM Dagboeken")).toInt(), 3);
}

// Annuleren drops a pending insert, so Kostensoorten stays empty; a Nummer of 0 is refused on OK
// with the status text "Toevoegen niet mogelijk".
void TstBasisformulieren::editModesAndCancel()
{
    TestBoekhouding fx;
    Tabel &kosts = StandJet().TableAKstS;
    TFrmEdit toevoegen;
    toevoegen.ModusInstellen(&kosts, TFrmEdit::Toevoegen);
    QCOMPARE(toevoegen.windowTitle(), QStringLiteral("Toevoegen Muteren"));
    kosts.insert();
    kosts.zet(QStringLiteral("Nummer"), 4);
    toevoegen.show();
    QTest::mouseClick(toevoegen.ButtonAnnuleren, Qt::LeftButton);
    QVERIFY(!kosts.isBewerkend());
    QCOMPARE(fx.aantal(QStringLiteral("Kostensoorten")), 0);

    // Made before the refused insert so the refusal goes to this script; only the status bar is
    // compared.
    MeldingScript meldingen;
    kosts.insert();
    kosts.zet(QStringLiteral("Nummer"), 0);
    TFrmEdit nieuw;
    nieuw.ModusInstellen(&kosts, TFrmEdit::Toevoegen);
    nieuw.show();
    QTest::mouseClick(nieuw.ButtonOK, Qt::LeftButton);
    QCOMPARE(nieuw.StatusBar->currentMessage(), QStringLiteral("Toevoegen niet mogelijk"));
    // The refused insert is still pending after OK, so it is cancelled here.
    kosts.cancel();
}

void TstBasisformulieren::wegUitDialoog_data()
{
    QTest::addColumn<QString>("dialoog");   // edit: a TFrmEdit changing the day book; onderhoud: a TFrmOnderhoud on the day books
    QTest::addColumn<QString>("uitweg");    // Escape, or sluitknop: the window's close request
    QTest::addColumn<int>("nummer");        // put into the day book's Nummer before
    QTest::addColumn<QString>("melding");   // the refusal told; empty: stored
    const QString teGroot = QStringLiteral("Dagboek 300: Nummer mag niet groter dan 255 zijn; ");
    // Two dialogs times four ways out gives eight rows.
    for (const char *dialoog : {"edit", "onderhoud"}) {
        QTest::addRow("%s, sluitknop", dialoog) << dialoog << "sluitknop" << 3 << QString();
        // 300 is over the limit of 255, so closing must tell teGroot and keep the dialog.
        QTest::addRow("%s, sluitknop, geweigerd", dialoog) << dialoog << "sluitknop" << 300 << teGroot;
        // The way back: nothing stored, nothing judged or told.
        QTest::addRow("%s, Escape", dialoog) << dialoog << "Escape" << 3 << QString();
        // Escape never judges the value, so even 300 yields no message.
        QTest::addRow("%s, Escape, fout", dialoog) << dialoog << "Escape" << 300 << QString();
    }
}

// The window's close button stores what the record holds as leaving it would, or tells
// the refusal and keeps the dialog open with the value to correct: a change is never
// dropped without a word. Escape is the way back: it drops the record's change unjudged,
// as "&Annuleren" does (which it is in the edit dialog); the maintenance dialog stays
// open until Escape finds nothing typed.
void TstBasisformulieren::wegUitDialoog()
{
    QFETCH(QString, dialoog);
    QFETCH(QString, uitweg);
    QFETCH(int, nummer);
    QFETCH(QString, melding);
    TestBoekhouding fx;
    MeldingScript meldingen;
    Tabel &dag = StandJet().TableADag;
    fx.voegToe(QStringLiteral("Dagboeken"), {{"Nummer", 1}});
    dag.ververs();
    // Owns whichever dialog is built; edit stays null for the maintenance dialog, and the checks
    // below use that to pick their expectations.
    std::unique_ptr<QDialog> venster;
    TFrmEdit *edit = nullptr;
    if (dialoog == u"edit") {
        auto *e = new TFrmEdit;
        e->ModusInstellen(&dag, TFrmEdit::Wijzigen);
        venster.reset(e);
        edit = e;
    } else {
        auto *o = new TFrmOnderhoud;
        o->Navigator->setTabel(&dag);
        venster.reset(o);
    }
    venster->show();
    // The edit starts after show(), with the dialog already bound to the table.
    dag.edit();
    dag.zet(QStringLiteral("Nummer"), nummer);
    if (uitweg == u"Escape") {
        QTest::keyClick(venster.get(), Qt::Key_Escape);
        QCOMPARE(meldingen.meldingen(), QStringList());
        QCOMPARE(fx.waarde(QStringLiteral("SELECT Nummer FROM Dagboeken")).toInt(), 1);
        QVERIFY(!dag.isBewerkend());
        QCOMPARE(dag.geheel(QStringLiteral("Nummer")), 1);
        // Example: the edit dialog closes on the first Escape, while the maintenance dialog stays
        // open and closes only on a second Escape, once nothing is typed.
        QCOMPARE(venster->isVisible(), !edit);
        if (!edit) {
            QTest::keyClick(venster.get(), Qt::Key_Escape);
            QVERIFY(!venster->isVisible());
        }
        return;
    }
    // close() sends the same close request as the window's close button.
    venster->close();
    QCOMPARE(meldingen.meldingen(), melding.isEmpty() ? QStringList() : QStringList{melding});
    QCOMPARE(venster->isVisible(), !melding.isEmpty());
    // Example: with 3 the row now holds 3; with the refused 300 it still holds 1.
    QCOMPARE(fx.waarde(QStringLiteral("SELECT Nummer FROM Dagboeken")).toInt(), melding.isEmpty() ? nummer : 1);
    if (!melding.isEmpty()) {
        // Kept to correct.
        QCOMPARE(dag.geheel(QStringLiteral("Nummer")), nummer);
        if (edit)
            QCOMPARE(edit->StatusBar->currentMessage(), QStringLiteral("Wijziging niet verwerkt"));
        // Drops the kept 300 so the table is no longer editing when the case ends.
        dag.cancel();
    }
}

// Typing selects the first line that begins with the typed text: "0" gives row 0, "02" gives row
// 2, and "02x" matches nothing, so row 2 stays.
void TstBasisformulieren::lookupTypingSelects()
{
    TFrmLookupPeriode venster;
    QCOMPARE(venster.windowTitle(), QStringLiteral("Selecteren periode"));
    venster.VulLijst({QStringLiteral("00: Beginbalans"), QStringLiteral("01: januari"), QStringLiteral("02: februari"),
                      QStringLiteral("61: vorig jaar")});
    venster.show();
    QTest::keyClicks(venster.EditZoeken, QStringLiteral("0"));
    QCOMPARE(venster.ListBoxZoeken->currentRow(), 0);
    QTest::keyClicks(venster.EditZoeken, QStringLiteral("2"));
    QCOMPARE(venster.ListBoxZoeken->currentRow(), 2);
    QTest::keyClicks(venster.EditZoeken, QStringLiteral("x")); // no line begins with "02x": stays
    QCOMPARE(venster.ListBoxZoeken->currentRow(), 2);
    // ZoekItem ignores case, so "61: VORIG" finds row 3; it does not move the selection.
    QCOMPARE(venster.ZoekItem(QStringLiteral("61: VORIG")), 3);
    // Selecteren takes the selected row, still row 2, not what ZoekItem found.
    QTest::mouseClick(venster.ButtonSelecteren, Qt::LeftButton);
    QCOMPARE(venster.Keuze, QStringLiteral("02: februari"));
    QCOMPARE(venster.result(), int(QDialog::Accepted));
}

// The search and clear buttons are enabled only while the search field holds text; clearing it
// disables them again.
void TstBasisformulieren::maintenanceSearchButtons()
{
    TFrmOnderhoud venster;
    QVERIFY(!venster.SpdBZoeken->isEnabled() && !venster.SpdBLeeg->isEnabled());
    venster.EditZoeken->setText(QStringLiteral("jan"));
    QVERIFY(venster.SpdBZoeken->isEnabled() && venster.SpdBLeeg->isEnabled());
    QTest::mouseClick(venster.SpdBLeeg, Qt::LeftButton);
    QVERIFY(venster.EditZoeken->text().isEmpty());
    QVERIFY(!venster.SpdBZoeken->isEnabled());
}

void TstBasisformulieren::periodPickerLines()
{
    TestBoekhouding fx;
    // Builds the shared period lookup that PeriodeLookup() returns, filled from the fixture's
    // data.
    MaakPeriodeLookup();
    QListWidget *lijst = PeriodeLookup()->ListBoxZoeken;
    QStringList regels;
    for (int i = 0; i < lijst->count(); ++i)
        regels << lijst->item(i)->text().left(2);
    QCOMPARE(regels, (QStringList{QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("61"), QStringLiteral("62"),
                                  QStringLiteral("63"), QStringLiteral("64"), QStringLiteral("65"), QStringLiteral("66")}));
    QCOMPARE(lijst->item(1)->text(), QStringLiteral("01: 01-01-2002 t/m 31-12-2002"));
    SluitPeriodeLookup();
    // SluitPeriodeLookup leaves PeriodeLookup() null.
    QVERIFY(!PeriodeLookup());
}

void TstBasisformulieren::placeholders()
{
    TTbsGeblokkeerd geblokkeerd;
    QCOMPARE(geblokkeerd.LabelMelding->text(), QStringLiteral("Deze pagina is voor u niet beschikbaar"));
    TTbsGereserveerd gereserveerd;
    QCOMPARE(gereserveerd.LabelMelding->text(), QStringLiteral("Deze pagina is in ontwikkeling"));
    // status() sets the label, positie(3, 4) leaves it unchanged, and the help button is hidden.
    TFrmUitvoeren uitvoeren;
    QVERIFY(uitvoeren.LabelStatus->text().isEmpty());
    uitvoeren.status(QStringLiteral("Bezig"));
    uitvoeren.positie(3, 4);
    QCOMPARE(uitvoeren.LabelStatus->text(), QStringLiteral("Bezig"));
    // isVisibleTo checks the button against its window, which is never shown here.
    QVERIFY(!uitvoeren.ButtonHelp->isVisibleTo(&uitvoeren));
}

// QTEST_MAIN supplies main(); the .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TstBasisformulieren)
#include "tst_basisformulieren.moc"
