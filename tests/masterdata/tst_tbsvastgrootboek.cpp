/*
 * Tests the ledger-account master-data tab against a fresh fixture database per test. Each test
 * fills the fixture through vul, builds and shows a TTbsVastGrootboek, and then works it the way a
 * user would: through its editors, navigator buttons, search field and print button. Each test
 * checks three places: the widgets, the state of the shared StandJet().TableAGrb dataset, and the
 * stored rows read back through fx.waarde. MeldingScript collects the messages the tab raises, and
 * ModaalBestuurder callbacks answer the modal dialogs the tab opens, so no test blocks on user
 * input.
 */
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "data/DataModules.h"
#include "data/DataQueryOpzoeken.h"
#include "data/StandJet.h"
#include "data/ui/FrmSelecties.h"
#include "masterdata/ui/FrmPrtGrbSchema.h"
#include "masterdata/ui/KeuzeCombo.h"
#include "masterdata/ui/StamgegevensTabbladen.h"
#include "masterdata/ui/TbsVastGrootboek.h"
#include "platform/report/PaginaModel.h"
#include "platform/report/Rapport.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/KnopEdit.h"
#include "support/ModaalBestuurder.h"
#include "TabBediening.h"
#include "support/TestBoekhouding.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Sets the control record's VAT percentages 01 and 02 to 21 and 9, which the VAT code texts in
// veldenGetoond are built from. Then adds three accounts: 1000, a balance account with only a
// begin balance; 4100, a result account with cost type 2, result group 20, a budget and a period-1
// debit; and 4200, which has only a Saldo62 amount. TabellenVernieuwen comes last so the open
// tables see the inserted rows.
void vul(TestBoekhouding &fx)
{
    fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET PercentageBTW01 = 21, PercentageBTW02 = 9"));
    fx.voegToe(QStringLiteral("Kostensoorten"), {{"Nummer", 2}, {"Naam", QStringLiteral("Huisvesting")}});
    fx.voegToe(QStringLiteral("Resultaatgroepen"), {{"Nummer", 20}, {"Naam", QStringLiteral("Huisvestingskosten")}});
    // Three blanks in BTWVraag are what the question combo shows as "<Leeg>".
    fx.voegToe(QStringLiteral("Grootboekrekeningen"),
               {{"Nummer", 1000}, {"Naam", QStringLiteral("Kas")}, {"RekeningSoort", QStringLiteral("B")},
                {"BTWVraag", QStringLiteral("   ")}, {"Beginbalans", geld(125000)}});
    fx.voegToe(QStringLiteral("Grootboekrekeningen"),
               {{"Nummer", 4100}, {"Naam", QStringLiteral("Huur")}, {"RekeningSoort", QStringLiteral("W")}, {"BTWKode", 6},
                {"BTWVraag", QStringLiteral("5B ")}, {"Kostensoort", 2}, {"Resultaatgroep", 20},
                {"BudgetBedrag", geld(1200000)}, {"Debet01", geld(100000)}});
    fx.voegToe(QStringLiteral("Grootboekrekeningen"),
               {{"Nummer", 4200}, {"Naam", QStringLiteral("Oude huur")}, {"RekeningSoort", QStringLiteral("W")},
                {"Saldo62", geld(5000)}});
    TabellenVernieuwen();
}

// Searches the way the search button does. The QCOMPARE records a failure when the search did not
// land on that account; it only returns from this helper, so the calling test runs on.
void gaNaar(TTbsVastGrootboek &tab, const QString &nummer)
{
    tab.EditZoeken->setText(nummer);
    tab.SpdBZoekenClick();
    QCOMPARE(tab.editor<QLineEdit>(QStringLiteral("Nummer"))->text(), nummer);
}

// Returns the combo's item texts in index order, for comparing whole lists at once.
QStringList items(QComboBox *c)
{
    QStringList r;
    for (int i = 0; i < c->count(); ++i)
        r << c->itemText(i);
    return r;
}

} // namespace

class TstTbsVastGrootboek : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void veldenGetoond();
    void keuzeOpgeslagen();
    void postGeweigerd();
    void langsVeldenZonderTypen();
    void vervallenVerlaten_data();
    void vervallenVerlaten();
    void sluitenVerverstOpzoeken();
    void printknop();
    void nieuweRekeningInHost();
};

// A shown tab registers TableAGrb as the table in editing and opens on account 1000.
void TstTbsVastGrootboek::veldenGetoond()
{
    TestBoekhouding fx;
    vul(fx);
    TTbsVastGrootboek tab;
    tab.show();
    QCOMPARE(Hoofdscherm().TabelInBewerking, &StandJet().TableAGrb);
    QCOMPARE(tab.editor<QLineEdit>(QStringLiteral("Naam"))->text(), QStringLiteral("Kas"));
    QCOMPARE(tab.editor<QComboBox>(QStringLiteral("RekeningSoort"))->currentText(), QStringLiteral("Balans"));
    QCOMPARE(tab.editor<QComboBox>(QStringLiteral("BTWVraag"))->currentText(), QStringLiteral("<Leeg>"));

    // The VAT code texts follow the control record's percentages.
    const QStringList kodes = items(tab.editor<QComboBox>(QStringLiteral("BTWKode")));
    // Item 0 is "not driven" and the last item is code 99. Items 1 and 7 take their percentages
    // from PercentageBTW01 (21) and PercentageBTW02 (9), and item 10 shows 0,00% because no
    // percentage was set for it.
    QCOMPARE(kodes.size(), 13);
    QCOMPARE(kodes.at(0), QStringLiteral("Niet aangestuurd"));
    QCOMPARE(kodes.at(1), QStringLiteral("1: Afdracht  21,00%"));
    QCOMPARE(kodes.at(7), QStringLiteral("7: Voordruk   9,00%"));
    QCOMPARE(kodes.at(10), QStringLiteral("10: Voordruk   0,00%"));
    QCOMPARE(kodes.at(12), QStringLiteral("99: BTW-Kode invullen"));
    // The BTWKode99 combo holds items 0 to 10 of the code list, so it lacks the last two entries.
    QCOMPARE(items(tab.editor<QComboBox>(QStringLiteral("BTWKode99"))), kodes.mid(0, 11));

    gaNaar(tab, QStringLiteral("4100"));
    QCOMPARE(tab.editor<QComboBox>(QStringLiteral("RekeningSoort"))->currentText(), QStringLiteral("Winst- en verlies"));
    QCOMPARE(tab.editor<QComboBox>(QStringLiteral("BTWKode"))->currentText(), QStringLiteral("6: Voordruk  21,00%"));
    QCOMPARE(tab.editor<QComboBox>(QStringLiteral("BTWVraag"))->currentText(), QStringLiteral("5B Voorbelasting"));
    QCOMPARE(tab.editor<QComboBox>(QStringLiteral("Kostensoort"))->currentText(), QStringLiteral("2  Huisvesting"));
    QCOMPARE(tab.editor<QComboBox>(QStringLiteral("Resultaatgroep"))->currentText(), QStringLiteral("20  Huisvestingskosten"));
    // Amounts are stored in hundredths: geld(1200000) is shown as 12000,00 with a decimal comma
    // and no thousands separator.
    QCOMPARE(tab.editor<QLineEdit>(QStringLiteral("BudgetBedrag"))->text(), QStringLiteral("12000,00"));
    // Loading and navigating must not put the dataset into edit mode.
    QVERIFY(!StandJet().TableAGrb.isBewerkend());
}

void TstTbsVastGrootboek::keuzeOpgeslagen()
{
    TestBoekhouding fx;
    vul(fx);
    TTbsVastGrootboek tab;
    tab.show();
    gaNaar(tab, QStringLiteral("4100"));
    auto *soort = tab.editor<QComboBox>(QStringLiteral("RekeningSoort"));
    soort->setFocus();
    // A single key press on a combo already puts the dataset into Wijzigen, before any save.
    QTest::keyClick(soort, Qt::Key_Down); // Winst- en verlies -> Prive
    QCOMPARE(StandJet().TableAGrb.staat(), Dataset::Staat::Wijzigen);
    auto *vraag = tab.editor<QComboBox>(QStringLiteral("BTWVraag"));
    vraag->setFocus();
    // Home picks the first item, "<Leeg>", which must be stored as three blanks and not as an
    // empty string.
    QTest::keyClick(vraag, Qt::Key_Home); // <Leeg>: three blanks
    klik(tab, TDBNavigator::Opslaan);
    QVERIFY(!StandJet().TableAGrb.isBewerkend());
    QCOMPARE(fx.waarde(QStringLiteral("SELECT RekeningSoort FROM Grootboekrekeningen WHERE Nummer = 4100")).toString(),
             QStringLiteral("P"));
    QCOMPARE(fx.waarde(QStringLiteral("SELECT BTWVraag FROM Grootboekrekeningen WHERE Nummer = 4100")).toString(),
             QStringLiteral("   "));
    // Untouched choices keep their values.
    QCOMPARE(fx.waarde(QStringLiteral("SELECT Kostensoort FROM Grootboekrekeningen WHERE Nummer = 4100")).toInt(), 2);
    QCOMPARE(fx.waarde(QStringLiteral("SELECT BTWKode FROM Grootboekrekeningen WHERE Nummer = 4100")).toInt(), 6);
}

// A duplicate number is refused on save with a message prefixed by the account number. The dataset
// stays in Toevoegen with the typed name kept, so the user can correct the number and save again.
void TstTbsVastGrootboek::postGeweigerd()
{
    TestBoekhouding fx;
    vul(fx);
    MeldingScript meldingen;
    TTbsVastGrootboek tab;
    tab.show();
    klik(tab, TDBNavigator::Toevoegen);
    auto *nummer = tab.editor<QLineEdit>(QStringLiteral("Nummer"));
    nummer->setFocus();
    QTest::keyClicks(nummer, QStringLiteral("4100"));
    auto *naam = tab.editor<QLineEdit>(QStringLiteral("Naam"));
    naam->setFocus();
    QTest::keyClicks(naam, QStringLiteral("Dubbel"));
    klik(tab, TDBNavigator::Opslaan);
    QCOMPARE(meldingen.meldingen(), QStringList({QStringLiteral("Grootboek 4100: Record reeds aanwezig; ")}));
    QCOMPARE(StandJet().TableAGrb.staat(), Dataset::Staat::Toevoegen);
    QCOMPARE(naam->text(), QStringLiteral("Dubbel"));

    // A free number is accepted and the tab stands on the new account.
    nummer->setFocus();
    // Selecting all first makes the typed 4150 replace 4100 instead of being appended to it.
    nummer->selectAll();
    QTest::keyClicks(nummer, QStringLiteral("4150"));
    // Focus leaves the number edit before the save, as it would when a user moves on.
    naam->setFocus();
    klik(tab, TDBNavigator::Opslaan);
    QVERIFY(!StandJet().TableAGrb.isBewerkend());
    QCOMPARE(fx.waarde(QStringLiteral("SELECT Naam FROM Grootboekrekeningen WHERE Nummer = 4150")).toString(),
             QStringLiteral("Dubbel"));
    // After the post the dataset's current record is the new account, not the one it stood on
    // before.
    QCOMPARE(StandJet().TableAGrb.geheel(QStringLiteral("Nummer")), 4150);
}

void TstTbsVastGrootboek::langsVeldenZonderTypen()
{
    // Moving through the fields without typing leaves the record as it is.
    TestBoekhouding fx;
    vul(fx);
    TTbsVastGrootboek tab;
    toon(tab);
    tab.editor(QStringLiteral("Naam"))->setFocus();
    // Twelve tabs from Naam pass the following editors, including the combos, without typing in
    // any of them.
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(!StandJet().TableAGrb.isBewerkend());
    // Volgende moves from 1000 to 4100, so the dataset was free to navigate.
    klik(tab, TDBNavigator::Volgende);
    QCOMPARE(tab.editor<QLineEdit>(QStringLiteral("Naam"))->text(), QStringLiteral("Huur"));

    // An account number longer than the six that can be typed (from an import) is
    // shown whole, and passing its edit leaves it as it is.
    fx.voegToe(QStringLiteral("Grootboekrekeningen"), {{"Nummer", 1234567}, {"Naam", QStringLiteral("Lang")}});
    TabellenVernieuwen();
    // Laatste goes to the record just inserted.
    klik(tab, TDBNavigator::Laatste);
    auto *nummer = tab.editor<QLineEdit>(QStringLiteral("Nummer"));
    QCOMPARE(nummer->text(), QStringLiteral("1234567"));
    nummer->setFocus();
    QTest::keyClick(nummer, Qt::Key_Tab);
    QVERIFY(!StandJet().TableAGrb.isBewerkend());
    // Four rows means passing the edit neither inserted a record nor cut the long number into a
    // new one.
    QCOMPARE(fx.aantal(QStringLiteral("Grootboekrekeningen")), 4);
    QVERIFY(fx.waarde(QStringLiteral("SELECT count(*) FROM Grootboekrekeningen WHERE Nummer = 1234567")).toInt() == 1);
}

// Accounts 4100 (period-1 debit) and 1000 (begin balance) give the balances message when ticked.
// Account 4200, whose only amount is Saldo62, does not, so that column is outside the check. An
// unticked box gives no message.
void TstTbsVastGrootboek::vervallenVerlaten_data()
{
    QTest::addColumn<QString>("rekening");
    QTest::addColumn<bool>("aanvinken");
    QTest::addColumn<QStringList>("verwacht");
    const QStringList saldi{QStringLiteral("Saldi aanwezig in recente perioden")};
    QTest::newRow("mutatie in periode 1") << QStringLiteral("4100") << true << saldi;
    QTest::newRow("beginbalans") << QStringLiteral("1000") << true << saldi;
    QTest::newRow("alleen saldo 62") << QStringLiteral("4200") << true << QStringList();
    QTest::newRow("niet aangevinkt") << QStringLiteral("4100") << false << QStringList();
}

void TstTbsVastGrootboek::vervallenVerlaten()
{
    QFETCH(QString, rekening);
    QFETCH(bool, aanvinken);
    QFETCH(QStringList, verwacht);
    TestBoekhouding fx;
    vul(fx);
    MeldingScript meldingen;
    TTbsVastGrootboek tab;
    toon(tab);
    gaNaar(tab, rekening);
    auto *vervallen = tab.editor<QCheckBox>(QStringLiteral("Vervallen"));
    vervallen->setFocus();
    if (aanvinken)
        QTest::mouseClick(vervallen, Qt::LeftButton);
    // Leaving the box with Tab is what raises the check. processEvents then lets a queued message
    // arrive before the comparison.
    QTest::keyClick(vervallen, Qt::Key_Tab);
    QCoreApplication::processEvents();
    QCOMPARE(meldingen.meldingen(), verwacht);
    // Only information: the record is still being edited as the user left it.
    QCOMPARE(StandJet().TableAGrb.jaNee(QStringLiteral("Vervallen")), aanvinken);
}

// The name lookup query QueryGrbNaam is refreshed only when the tab closes. A new account is
// therefore missing from it while the tab is open and present after FormClose.
void TstTbsVastGrootboek::sluitenVerverstOpzoeken()
{
    TestBoekhouding fx;
    vul(fx);
    Query &opNaam = DataQueryOpzoeken().QueryGrbNaam;
    const int voor = opNaam.aantal();
    {
        TTbsVastGrootboek tab;
        tab.show();
        klik(tab, TDBNavigator::Toevoegen);
        auto *nummer = tab.editor<QLineEdit>(QStringLiteral("Nummer"));
        nummer->setFocus();
        QTest::keyClicks(nummer, QStringLiteral("9000"));
        auto *naam = tab.editor<QLineEdit>(QStringLiteral("Naam"));
        naam->setFocus();
        QTest::keyClicks(naam, QStringLiteral("Rente"));
        klik(tab, TDBNavigator::Opslaan);
        QCOMPARE(fx.aantal(QStringLiteral("Grootboekrekeningen")), 4);
        QCOMPARE(opNaam.aantal(), voor); // not before the tab closes
        // FormClose switches off autoEdit on TableAGrb and clears the table-in-editing pointer.
        tab.FormClose();
        QVERIFY(!StandJet().TableAGrb.autoEdit);
        QVERIFY(!Hoofdscherm().TabelInBewerking);
    }
    // The tab has been destroyed here; the count is one higher and the new account can be located.
    QCOMPARE(opNaam.aantal(), voor + 1);
    QVERIFY(opNaam.locate(QStringLiteral("Nummer"), 9000));
}

// toonVoorbeeld is replaced, so the print fills the afdrukken list instead of showing a preview.
void TstTbsVastGrootboek::printknop()
{
    TestBoekhouding fx;
    vul(fx);
    TTbsVastGrootboek tab;
    QList<PaginaModel> afdrukken;
    tab.toonVoorbeeld = [&afdrukken](const PaginaModel &m, const RapportInstellingen &) { afdrukken << m; };
    tab.show();
    QCOMPARE(tab.SpdPrint->toolTip(), QStringLiteral("Printen van grootboekrekeningschema"));
    // Runs when the print dialog opens modally. It sets the start account to 4000, starts the
    // print, then rejects the dialog so that the mouse click below returns.
    ModaalBestuurder bestuurder([](QWidget *modaal) {
        auto *d = qobject_cast<TFrmPrtGrbSchema *>(modaal);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Printen grootboekrekeningschema"));
        d->RzButtonEditGrbVan->setText(QStringLiteral("4000"));
        d->ButtonStart->click();
        d->reject();
    });
    QTest::mouseClick(tab.SpdPrint, Qt::LeftButton);
    QVERIFY(bestuurder.gedaan);
    QCOMPARE(afdrukken.size(), 1);
    const QStringList regels = afdrukken.first().paginaTeksten(0);
    QVERIFY(regels.contains(QStringLiteral("4100")));
    QVERIFY(regels.contains(QStringLiteral("4200")));
    // Account 1000 lies below the start account 4000 and is left out of the print.
    QVERIFY(!regels.contains(QStringLiteral("1000")));
}

// RegistreerStamgegevensTabbladen lets ToonTabbladInHost build the tab from its class name.
// Clearing TabelInBewerking first means the final check proves the host reset it, not that it was
// never set.
void TstTbsVastGrootboek::nieuweRekeningInHost()
{
    // Journal entry and the account picker add an account on this tab in a host dialog.
    TestBoekhouding fx;
    vul(fx);
    RegistreerStamgegevensTabbladen();
    Hoofdscherm().HuidigeRechten = QString(100, u'1');
    Hoofdscherm().TabelInBewerking = nullptr;
    bool gedaan = false;
    // In the host dialog the tab opens already in Toevoegen with an empty, focused number and the
    // print button disabled. The callback saves an account and then rejects the dialog, which ends
    // ToonTabbladInHost.
    ModaalBestuurder bestuurder([&gedaan](QWidget *modaal) {
        auto *tab = modaal->findChild<TTbsVastGrootboek *>();
        QVERIFY(tab);
        QCOMPARE(modaal->windowTitle(), QStringLiteral("Invoeren"));
        QCOMPARE(StandJet().TableAGrb.staat(), Dataset::Staat::Toevoegen);
        QVERIFY(!tab->SpdPrint->isEnabled());
        auto *nummer = tab->editor<QLineEdit>(QStringLiteral("Nummer"));
        QCOMPARE(nummer->text(), QString());
        // What the user types goes into the new account's number.
        QVERIFY(QTest::qWaitForWindowActive(modaal));
        QCOMPARE(QApplication::focusWidget(), nummer);
        QTest::keyClicks(nummer, QStringLiteral("1200"));
        QTest::keyClicks(tab->editor<QLineEdit>(QStringLiteral("Naam")), QStringLiteral("Debiteuren"));
        QTest::mouseClick(tab->DBNavigatorVast->knop(TDBNavigator::Opslaan), Qt::LeftButton);
        gedaan = !StandJet().TableAGrb.isBewerkend();
        qobject_cast<QDialog *>(modaal)->reject();
    });
    ToonTabbladInHost(QStringLiteral("TTbsVastGrootboek"), 23, QStringLiteral("Invoeren"), nullptr);
    QVERIFY(gedaan);
    QCOMPARE(fx.waarde(QStringLiteral("SELECT Naam FROM Grootboekrekeningen WHERE Nummer = 1200")).toString(),
             QStringLiteral("Debiteuren"));
    QVERIFY(!Hoofdscherm().TabelInBewerking);
}

// QTEST_MAIN supplies the QApplication that the widgets and the focus handling need.
QTEST_MAIN(TstTbsVastGrootboek)
#include "tst_tbsvastgrootboek.moc"
