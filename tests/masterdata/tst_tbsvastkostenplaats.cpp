/*
 * Qt Test cases for the cost-centre tab TTbsVastKostenplaats. Each slot builds its own
 * TestBoekhouding, fills it with vul and only then creates the tab, so the tab's tables already
 * hold the three cost centres. The slots then drive the tab with typed text, navigator clicks and
 * simulated mouse and key events. They check the shared data modules StandJet, StandQrp and
 * DataQueryOpzoeken, whose tables live on after the tab, and the messages that MeldingScript
 * captures. The messages show how the tab saves, checks and refreshes its lookup lists.
 */
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "data/DataModules.h"
#include "data/DataQueryOpzoeken.h"
#include "data/StandJet.h"
#include "data/StandQrp.h"
#include "masterdata/ui/TbsVastKostenplaats.h"
#include "platform/report/PaginaModel.h"
#include "platform/report/Rapport.h"
#include "platform/widgets/DBNavigator.h"
#include "TabBediening.h"
#include "support/TestBoekhouding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

namespace {

// Sets administration number 7 and a licence name, which printen expects in the report header, and
// adds ledger 4100, budget 1 and three cost centres. Centre 100 splits 60% to 200 and 40% to 300,
// with the remainder to 200. Centre 200 has an amount in Debet03, while 300 has one only in
// Saldo63. TabellenVernieuwen comes last so that the open tables read the new rows before any tab
// is built.
void vul(TestBoekhouding &fx)
{
    fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET Administratienummer = 7, Licentienaam = 'Bakkerij Jansen'"));
    fx.voegToe(QStringLiteral("Grootboekrekeningen"), {{"Nummer", 4100}, {"Naam", QStringLiteral("Huur")}});
    fx.voegToe(QStringLiteral("Budgetten"), {{"Nummer", 1}, {"Naam", QStringLiteral("Gelijk")}});
    fx.voegToe(QStringLiteral("Kostenplaatsen"),
               {{"Nummer", 100}, {"Naam", QStringLiteral("Winkel")}, {"BudgetKode", 1}, {"Budget01", geld(500000)},
                {"GrootboekVerdeling", 4100}, {"KostenplaatsRestant", 200}, {"Kostenplaats01", 200},
                {"Percentage01", 60.0}, {"Kostenplaats02", 300}, {"Percentage02", 40.0}, {"Vervallen", false}});
    fx.voegToe(QStringLiteral("Kostenplaatsen"),
               {{"Nummer", 200}, {"Naam", QStringLiteral("Bakkerij")}, {"Debet03", geld(1000)}, {"Vervallen", false}});
    fx.voegToe(QStringLiteral("Kostenplaatsen"),
               {{"Nummer", 300}, {"Naam", QStringLiteral("Bezorging")}, {"Saldo63", geld(1000)}, {"Vervallen", false}});
    TabellenVernieuwen();
}

// Reads what the combo editor bound to field `veld` shows. It uses the tab's typed editor lookup,
// so `veld` must name a QComboBox.
QString combo(TTbsVastVelden &tab, const char *veld)
{
    return tab.editor<QComboBox>(QString::fromLatin1(veld))->currentText();
}

} // namespace

// Each private slot is one case that QTest runs in declaration order. A slot ending in _data
// supplies the rows for the slot of the same name.
class TstTbsVastKostenplaats : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void veldenGetoond();
    void verdelingBovenHonderdGeweigerd();
    void vervallenVerlaten_data();
    void vervallenVerlaten();
    void tweedeCursorEnOpzoeken();
    void nieuweKostenplaatsTeKiezen();
    void printen();
};

// The tab opens on the first cost centre, 100 "Winkel", and registers its main table as the table
// in edit on the main screen.
void TstTbsVastKostenplaats::veldenGetoond()
{
    TestBoekhouding fx;
    vul(fx);
    TTbsVastKostenplaats tab;
    tab.show();
    QCOMPARE(Hoofdscherm().TabelInBewerking, &StandJet().TableAKstP);
    QCOMPARE(tab.editor<QLineEdit>(QStringLiteral("Naam"))->text(), QStringLiteral("Winkel"));
    // geld(500000) from vul shows here as "5000,00", with a decimal comma and two decimals.
    QCOMPARE(tab.editor<QLineEdit>(QStringLiteral("Budget01"))->text(), QStringLiteral("5000,00"));
    // The split targets show only the name, while the remainder, ledger and budget pickers show
    // "number  name" with two spaces.
    QCOMPARE(combo(tab, "Kostenplaats01"), QStringLiteral("Bakkerij"));
    QCOMPARE(tab.editor<QLineEdit>(QStringLiteral("Percentage01"))->text(), QStringLiteral("60,00"));
    QCOMPARE(combo(tab, "Kostenplaats02"), QStringLiteral("Bezorging"));
    // Kostenplaats03 was never set in vul, so its picker shows nothing.
    QCOMPARE(combo(tab, "Kostenplaats03"), QString());
    QCOMPARE(combo(tab, "KostenplaatsRestant"), QStringLiteral("200  Bakkerij"));
    QCOMPARE(combo(tab, "GrootboekVerdeling"), QStringLiteral("4100  Huur"));
    QCOMPARE(combo(tab, "BudgetKode"), QStringLiteral("1  Gelijk"));
    QCOMPARE(tab.editor<QComboBox>(QStringLiteral("GrootboekVerdeling"))->toolTip(),
             QStringLiteral("Druk op F3 om een lijst op te roepen"));
}

void TstTbsVastKostenplaats::verdelingBovenHonderdGeweigerd()
{
    TestBoekhouding fx;
    vul(fx);
    MeldingScript meldingen;
    TTbsVastKostenplaats tab;
    toon(tab);
    // With 60 in Percentage01, 40.01 makes 100.01. Saving is then refused with one message
    // prefixed by the record number, and the record stays in edit, so the next typing can correct
    // it.
    typ(tab, QStringLiteral("Percentage02"), QStringLiteral("40.01"));
    klik(tab, TDBNavigator::Opslaan);
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Kostenplaats 100: Totaal percentages moet kleiner zijn dan 100 ")});
    typ(tab, QStringLiteral("Percentage02"), QStringLiteral("40"));
    klik(tab, TDBNavigator::Opslaan); // exactly 100 passes
    QVERIFY(!StandJet().TableAKstP.isBewerkend());
}

// Cost centre 200 has an amount in period 3 and draws the warning. Cost centre 300 has one only in
// Saldo63 and draws no message at all.
void TstTbsVastKostenplaats::vervallenVerlaten_data()
{
    QTest::addColumn<QString>("kostenplaats");
    QTest::addColumn<QStringList>("verwacht");
    QTest::newRow("bedrag in periode 3") << QStringLiteral("200") << QStringList{QStringLiteral("Saldi aanwezig in recente perioden")};
    QTest::newRow("alleen saldo 63") << QStringLiteral("300") << QStringList();
}

void TstTbsVastKostenplaats::vervallenVerlaten()
{
    QFETCH(QString, kostenplaats);
    QFETCH(QStringList, verwacht);
    TestBoekhouding fx;
    vul(fx);
    MeldingScript meldingen;
    TTbsVastKostenplaats tab;
    toon(tab);
    // Locates the row through the search field, the way a user would type a number and press the
    // search button.
    tab.EditZoeken->setText(kostenplaats);
    tab.SpdBZoekenClick();
    auto *vervallen = tab.editor<QCheckBox>(QStringLiteral("Vervallen"));
    vervallen->setFocus();
    // The obsolete check runs when focus leaves the checkbox, which is why the click is followed
    // by a Tab. processEvents lets any queued handling deliver its message before the comparison.
    QTest::mouseClick(vervallen, Qt::LeftButton);
    QTest::keyClick(vervallen, Qt::Key_Tab);
    QCoreApplication::processEvents();
    QCOMPARE(meldingen.meldingen(), verwacht);
}

void TstTbsVastKostenplaats::tweedeCursorEnOpzoeken()
{
    TestBoekhouding fx;
    vul(fx);
    Tabel &tweede = StandQrp().TableKKstP;
    Query &opNummer = DataQueryOpzoeken().QueryKstPNummer;
    // The second cursor is closed before any tab exists, so the tab has to open it itself.
    QVERIFY(!tweede.isOpen());
    {
        TTbsVastKostenplaats tab;
        QVERIFY(tweede.isOpen());
        klik(tab, TDBNavigator::Toevoegen);
        typ(tab, QStringLiteral("Nummer"), QStringLiteral("400"));
        typ(tab, QStringLiteral("Naam"), QStringLiteral("Kantoor"));
        klik(tab, TDBNavigator::Opslaan);
        QVERIFY(!opNummer.locate(QStringLiteral("Nummer"), 400)); // the pickers see it once the tab is left
        // FormClose both closes the second cursor that the tab opened and refreshes the number
        // lookup, as the two checks after the block show.
        tab.FormClose();
    }
    QVERIFY(!tweede.isOpen());
    QVERIFY(opNummer.locate(QStringLiteral("Nummer"), 400));
    // Held open by another screen: it stays open.
    tweede.open();
    {
        TTbsVastKostenplaats tab;
        tab.FormClose();
    }
    QVERIFY(tweede.isOpen());
}

// The remainder picker re-reads its list each time it pops up, so a cost centre added after the
// tab opened becomes selectable.
void TstTbsVastKostenplaats::nieuweKostenplaatsTeKiezen()
{
    TestBoekhouding fx;
    vul(fx);
    TTbsVastKostenplaats tab;
    toon(tab);
    auto *restant = tab.editor<QComboBox>(QStringLiteral("KostenplaatsRestant"));
    // Four entries for the three cost centres of vul, so one entry is not a cost centre. The one
    // added next lands at index 4.
    QCOMPARE(restant->count(), 4);
    fx.voegToe(QStringLiteral("Kostenplaatsen"), {{"Nummer", 500}, {"Naam", QStringLiteral("Magazijn")}, {"Vervallen", false}});
    restant->showPopup(); // the list is read again when it opens
    restant->hidePopup();
    QCOMPARE(restant->count(), 5);
    QCOMPARE(restant->itemText(4), QStringLiteral("500  Magazijn"));
    // Re-reading the list keeps the current choice and does not put the record into edit.
    QCOMPARE(restant->currentText(), QStringLiteral("200  Bakkerij"));
    QVERIFY(!StandJet().TableAKstP.isBewerkend());
}

void TstTbsVastKostenplaats::printen()
{
    TestBoekhouding fx;
    vul(fx);
    TTbsVastKostenplaats tab;
    QList<PaginaModel> modellen;
    // Replacing toonVoorbeeld collects the page models instead of showing a preview window, so the
    // report can be compared as text.
    tab.toonVoorbeeld = [&modellen](const PaginaModel &m, const RapportInstellingen &) { modellen << m; };
    tab.show();
    QTest::mouseClick(tab.SpdPrint, Qt::LeftButton);
    QCOMPARE(modellen.size(), 1);
    QString dump = modellen.first().tekstDump();
    // Masks the print date and time as "<moment>", so the expected dump does not depend on the
    // clock.
    dump.replace(QRegularExpression(QStringLiteral("\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d")), QStringLiteral("<moment>"));
    QCOMPARE(dump, QStringLiteral("--- Pagina 1 ---\nKostenplaatsen\nAdministratie: | 7 | Bakkerij Jansen\nNummer | Naam\n"
                                  "100 | Winkel\n200 | Bakkerij\n300 | Bezorging\nDatum: | <moment> | Blad: | 1\n"));
}

// Creates the application object the widgets need and runs every slot of the class.
QTEST_MAIN(TstTbsVastKostenplaats)
#include "tst_tbsvastkostenplaats.moc"
