/*
 * Tests the shared master-data tab base through DagboekTab, a minimal subclass that binds two line
 * edits to the day-book table. The tests cover the search line and its two buttons, how the bound
 * edits react to typing while browsing, editing and inserting, and deleting through the navigator.
 * Each test fills its own bookkeeping and calls TabellenVernieuwen before it creates the tab.
 */
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "masterdata/ui/TbsVast.h"
#include "platform/widgets/DBNavigator.h"
#include "support/TestBoekhouding.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

// The smallest master-data tab: day books by number and name.
class DagboekTab : public TTbsVast {
public:
    // The table is bound before the edits; Nummer is bound as the key, so typing into it only
    // takes effect in a new record.
    explicit DagboekTab(QWidget *ouder = nullptr) : TTbsVast(ouder)
    {
        EditNummer = new QLineEdit(PanelOnder);
        EditNaam = new QLineEdit(PanelOnder);
        bindTabel(StandJet().TableADag, QStringLiteral("Nummer"), QStringLiteral("Naam"));
        bind(EditNummer, QStringLiteral("Nummer"), Binding::Sleutel);
        bind(EditNaam, QStringLiteral("Naam"));
    }
    QLineEdit *EditNummer;
    QLineEdit *EditNaam;
};

} // namespace

class TstTbsVast : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void searchLine();
    void typingEditsButNotTheKey();
    void deleteWithoutQuestion();
};

void TstTbsVast::searchLine()
{
    TestBoekhouding fx;
    fx.voegToe(QStringLiteral("Dagboeken"), {{"Nummer", 1}, {"Naam", QStringLiteral("Kas")}});
    fx.voegToe(QStringLiteral("Dagboeken"), {{"Nummer", 2}, {"Naam", QStringLiteral("Abn bank")}});
    fx.voegToe(QStringLiteral("Dagboeken"), {{"Nummer", 3}, {"Naam", QStringLiteral("Memoriaal")}});
    TabellenVernieuwen();
    DagboekTab tab;
    tab.show();
    // Showing the tab registers the day-book table with the main screen; FormClose clears that
    // registration and turns autoEdit off.
    QCOMPARE(Hoofdscherm().TabelInBewerking, &StandJet().TableADag);
    Tabel &dag = StandJet().TableADag;
    // Non-numeric text finds by name: "ab" matches "Abn bank", day book 2, and makes the search
    // button usable.
    QTest::keyClicks(tab.EditZoeken, QStringLiteral("ab"));
    QVERIFY(tab.SpdBZoeken->isEnabled());
    QTest::keyClick(tab.EditZoeken, Qt::Key_Return);
    QCOMPARE(dag.geheel(QStringLiteral("Nummer")), 2);
    // A number finds the day book with that number, here 3.
    tab.EditZoeken->setText(QStringLiteral("3"));
    tab.SpdBZoekenClick();
    QCOMPARE(dag.geheel(QStringLiteral("Nummer")), 3);
    tab.EditZoeken->setText(QStringLiteral("1x")); // looks for day book 0: stays
    tab.SpdBZoekenClick();
    QCOMPARE(dag.geheel(QStringLiteral("Nummer")), 3);
    QCOMPARE(tab.EditNaam->text(), QStringLiteral("Memoriaal"));
    // The clear button empties the search line, and with nothing to search both buttons are
    // disabled.
    QTest::mouseClick(tab.SpdBLeeg, Qt::LeftButton);
    QVERIFY(tab.EditZoeken->text().isEmpty());
    QVERIFY(!tab.SpdBZoeken->isEnabled() && !tab.SpdBLeeg->isEnabled());
    tab.FormClose();
    QVERIFY(!Hoofdscherm().TabelInBewerking);
    QVERIFY(!dag.autoEdit);
}

void TstTbsVast::typingEditsButNotTheKey()
{
    TestBoekhouding fx;
    fx.voegToe(QStringLiteral("Dagboeken"), {{"Nummer", 7}, {"Naam", QStringLiteral("Bank")}});
    TabellenVernieuwen();
    DagboekTab tab;
    tab.show();
    Tabel &dag = StandJet().TableADag;
    // While browsing, the key edit ignores the typed "9", keeps "7" and does not put the table
    // into editing.
    QTest::keyClicks(tab.EditNummer, QStringLiteral("9"));
    QCOMPARE(tab.EditNummer->text(), QStringLiteral("7"));
    QVERIFY(!dag.isBewerkend());
    tab.EditNaam->setFocus();
    QCOMPARE(tab.EditNaam->text(), QStringLiteral("Bank"));
    tab.EditNaam->end(false);
    // Typing into a non-key edit at its end switches the table to the edit state.
    QTest::keyClicks(tab.EditNaam, QStringLiteral(" 2"));
    QCOMPARE(dag.staat(), Dataset::Staat::Wijzigen);
    tab.EditNummer->setFocus(); // leaving the edit writes it
    QVERIFY(dag.post());
    QCOMPARE(fx.waarde(QStringLiteral("SELECT Naam FROM Dagboeken WHERE Nummer = 7")).toString(), QStringLiteral("Bank 2"));
    // In a new record the key is typed freely.
    QTest::mouseClick(tab.DBNavigatorVast->knop(TDBNavigator::Toevoegen), Qt::LeftButton);
    QCOMPARE(dag.staat(), Dataset::Staat::Toevoegen);
    tab.EditNummer->setFocus();
    tab.EditNummer->selectAll();
    // After selectAll, "12" replaces whatever the new record's key edit showed.
    QTest::keyClicks(tab.EditNummer, QStringLiteral("12"));
    QCOMPARE(tab.EditNummer->text(), QStringLiteral("12"));
    tab.EditNaam->setFocus();
    QVERIFY(dag.post());
    // The table now holds day book 7 and the new day book 12.
    QCOMPARE(fx.aantal(QStringLiteral("Dagboeken")), 2);
    QCOMPARE(dag.geheel(QStringLiteral("Nummer")), 12);
}

void TstTbsVast::deleteWithoutQuestion()
{
    TestBoekhouding fx;
    fx.voegToe(QStringLiteral("Dagboeken"), {{"Nummer", 4}});
    TabellenVernieuwen();
    MeldingScript meldingen;
    DagboekTab tab;
    tab.show();
    // Deleting through the navigator shows no message and removes the only row.
    QTest::mouseClick(tab.DBNavigatorVast->knop(TDBNavigator::Verwijderen), Qt::LeftButton);
    QVERIFY(meldingen.regels().isEmpty());
    QCOMPARE(fx.aantal(QStringLiteral("Dagboeken")), 0);
}

QTEST_MAIN(TstTbsVast)
#include "tst_tbsvast.moc"
