// Every master-data tab of this set, created by its class name in a window of
// 1024 x 700 on a small filled bookkeeping: it shows its first record, and no
// caption or edit is squeezed below the size it needs. With NORVEK_SCHERMAFDRUKKEN
// set to a folder, each tab is also saved there as <class>.png.

#include "app/TabbladFabriek.h"
#include "common/Meldingen.h"
#include "common/ui/TabSheetForm.h"
#include "data/DataModules.h"
#include "masterdata/ui/RelatieTabbladen.h"
#include "masterdata/ui/StamgegevensTabbladen.h"
#include "masterdata/ui/TbsVast.h"
#include "platform/db/Currency.h"
#include "TabBediening.h"
#include "support/SchermControle.h"
#include "support/TestBoekhouding.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace {

// Gives every tab in the data rows a first record whose shown field is known. Ledger 1000 "Kas"
// has the lowest number. Budget 1 has Percentage03 8.34. Cost centre 100 has Kostenplaats02 = 300,
// named "Bezorging". Group 1100 has GrootboekKosten 4100, "Huur bedrijfspand". Day book 2 has
// KodeBank 1.
void vulBoekhouding(TestBoekhouding &fx)
{
    fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET Administratienummer = 12, Licentienaam = 'Bakkerij Jansen', "
                                   "PercentageBTW01 = 21, PercentageBTW02 = 9"));
    // The three percentages add up to 100 (8.33 + 8.33 + 8.34).
    fx.voegToe(QStringLiteral("Budgetten"), {{"Nummer", 1}, {"Naam", QStringLiteral("Gelijk verdeeld")},
                                              {"Percentage01", 8.33}, {"Percentage02", 8.33}, {"Percentage03", 8.34}});
    fx.voegToe(QStringLiteral("Kostensoorten"), {{"Nummer", 1}, {"Naam", QStringLiteral("Personeel")}});
    fx.voegToe(QStringLiteral("Kostensoorten"), {{"Nummer", 2}, {"Naam", QStringLiteral("Huisvesting")}});
    fx.voegToe(QStringLiteral("Resultaatgroepen"), {{"Nummer", 10}, {"Naam", QStringLiteral("Bedrijfskosten")}});
    // Group 20 points back to group 10 through NummerPercentage and NummerTelling, so those
    // selectors have a value to show.
    fx.voegToe(QStringLiteral("Resultaatgroepen"),
               {{"Nummer", 20}, {"Naam", QStringLiteral("Huisvestingskosten")}, {"NummerPercentage", 10}, {"NummerTelling", 10}});
    fx.voegToe(QStringLiteral("Grootboekrekeningen"),
               {{"Nummer", 1000}, {"Naam", QStringLiteral("Kas")}, {"RekeningSoort", QStringLiteral("B")}, {"BTWKode", 0},
                {"BTWVraag", QStringLiteral("   ")}, {"Beginbalans", geld(125000)}});
    fx.voegToe(QStringLiteral("Grootboekrekeningen"),
               {{"Nummer", 1100}, {"Naam", QStringLiteral("ING Bank")}, {"RekeningSoort", QStringLiteral("B")}});
    fx.voegToe(QStringLiteral("Grootboekrekeningen"),
               {{"Nummer", 4100}, {"Naam", QStringLiteral("Huur bedrijfspand")}, {"RekeningSoort", QStringLiteral("W")},
                {"BTWKode", 6}, {"BTWKode99", 1}, {"BTWVraag", QStringLiteral("5B ")}, {"BudgetKode", 1},
                {"BudgetBedrag", geld(1200000)}, {"Kostensoort", 2}, {"Resultaatgroep", 20}, {"Begroting", geld(1150000)}});
    fx.voegToe(QStringLiteral("Grootboekrekeningen"),
               {{"Nummer", 8000}, {"Naam", QStringLiteral("Omzet hoog")}, {"RekeningSoort", QStringLiteral("W")},
                {"BTWKode", 1}, {"BTWVraag", QStringLiteral("1AW")}});
    fx.voegToe(QStringLiteral("Dagboeken"),
               {{"Nummer", 2}, {"Naam", QStringLiteral("ING Bank")}, {"GrootboekTegen", 1100}, {"Soort", 2},
                {"Rekeningnummer", 123456789}, {"KodeBank", 1}, {"AfschriftenDirectory", QStringLiteral("/home/bank")},
                {"AfschriftenVolgnummer", 15}, {"GrootboekOnbekend", 1000}, {"AfschriftenBoekingsdatum", QDate(2024, 3, 31)},
                {"Batchnummer", 7}, {"Bladnummer", 3}, {"IBAN", QStringLiteral("NL91ABNA0417164300")},
                {"BIC", QStringLiteral("ABNANL2A")}, {"VreemdeValutaOmschrijving", QStringLiteral("USD")},
                {"VreemdeValutaKoers", 1.0825}, {"VreemdeValutaSaldo", geld(250000)}});
    fx.voegToe(QStringLiteral("Subtotalen"), {{"Masker", QStringLiteral("004XXX")}, {"Omschrijving", QStringLiteral("Totaal kosten")}});
    // Cost centre 100 splits over 200 (60%) and 300 (40%), both added next, so its selectors can
    // show names.
    fx.voegToe(QStringLiteral("Kostenplaatsen"), {{"Nummer", 100}, {"Naam", QStringLiteral("Winkel")}, {"BudgetKode", 1},
                                                   {"Budget01", geld(500000)}, {"Budget02", geld(120000)},
                                                   {"GrootboekVerdeling", 4100}, {"KostenplaatsRestant", 200},
                                                   {"Kostenplaats01", 200}, {"Percentage01", 60.0},
                                                   {"Kostenplaats02", 300}, {"Percentage02", 40.0}});
    fx.voegToe(QStringLiteral("Kostenplaatsen"), {{"Nummer", 200}, {"Naam", QStringLiteral("Bakkerij")}});
    fx.voegToe(QStringLiteral("Kostenplaatsen"), {{"Nummer", 300}, {"Naam", QStringLiteral("Bezorging")}});
    fx.voegToe(QStringLiteral("AfschrijvingGroepen"),
               {{"Afschrijvingsgroep", 1100}, {"Naam", QStringLiteral("Inventaris")}, {"GrootboekAfschrijving", 1000},
                {"GrootboekKosten", 4100}, {"GrootboekBoekwaarde", 8000}, {"Methode", 3}, {"PercentageBedrag", geld(2000)}});
    // A town's and a bank account's full width: the relation tabs must still fit.
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 1001}, {"Naam", QStringLiteral("Jansen")}, {"Postcode", QStringLiteral("8471 CD")},
                                               {"Plaats", QStringLiteral("Oosterwolde")}, {"IBAN", QStringLiteral("NL91ABNA0417164300")}});
    fx.voegToe(QStringLiteral("Crediteuren"), {{"Nummer", 2001}, {"Naam", QStringLiteral("Meelfabriek Noord")},
                                                {"Postcode", QStringLiteral("9001 ZZ")}, {"Plaats", QStringLiteral("Grou")}});
    TabellenVernieuwen();
}

// What a user sees of a widget's text: a label, an edit or a combo box's current text.
QString tekstVan(QWidget *w)
{
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    return QString();
}

} // namespace

class TstStamgegevensSchermen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before all rows and registers the tab classes by name, which MaakTabblad needs to
    // build them.
    void initTestCase()
    {
        RegistreerStamgegevensTabbladen();
        RegistreerRelatieTabbladen();
    }
    void tabblad_data();
    void tabblad();
};

// Each row gives a class name for MaakTabblad, the objectName of one editor in that tab, and the
// text it must show for the first record.
void TstStamgegevensSchermen::tabblad_data()
{
    QTest::addColumn<QString>("klasse");
    QTest::addColumn<QString>("veld");   // an edit of the first record
    QTest::addColumn<QString>("getoond"); // and what it shows
    QTest::newRow("grootboek") << QStringLiteral("TTbsVastGrootboek") << QStringLiteral("Naam") << QStringLiteral("Kas");
    // KodeBank 1 is shown as a two-digit code followed by the bank's name.
    QTest::newRow("dagboek") << QStringLiteral("TTbsVastDagboek") << QStringLiteral("KodeBank")
                             << QStringLiteral("01 ING (Swift MT940)");
    QTest::newRow("subtotalen") << QStringLiteral("TTbsVastSubtotalen") << QStringLiteral("Masker") << QStringLiteral("004XXX");
    // 8.34 is shown with a comma as the decimal separator.
    QTest::newRow("budgetten") << QStringLiteral("TTbsVastBudgetten") << QStringLiteral("Percentage03") << QStringLiteral("8,34");
    QTest::newRow("kostensoort") << QStringLiteral("TTbsVastKostensoort") << QStringLiteral("Naam") << QStringLiteral("Personeel");
    QTest::newRow("resultaatgroep") << QStringLiteral("TTbsVastResultaatgroep") << QStringLiteral("Naam")
                                    << QStringLiteral("Bedrijfskosten");
    // The selector stores cost centre 300 but shows that centre's name.
    QTest::newRow("kostenplaats") << QStringLiteral("TTbsVastKostenplaats") << QStringLiteral("Kostenplaats02")
                                  << QStringLiteral("Bezorging");
    // Account selectors show the number, two spaces, then the name.
    QTest::newRow("afschrijvingen") << QStringLiteral("TTbsVastAfschrijvingen") << QStringLiteral("GrootboekKosten")
                                    << QStringLiteral("4100  Huur bedrijfspand");
    QTest::newRow("debiteuren") << QStringLiteral("TTbsVastDebiteuren") << QStringLiteral("Plaats") << QStringLiteral("Oosterwolde");
    QTest::newRow("crediteuren") << QStringLiteral("TTbsVastCrediteuren") << QStringLiteral("Postcode") << QStringLiteral("9001 ZZ");
}

// Each row gets its own bookkeeping and message catcher, and the tab is the only child of a
// margin-free layout in a 1024 x 700 window.
void TstStamgegevensSchermen::tabblad()
{
    QFETCH(QString, klasse);
    QFETCH(QString, veld);
    QFETCH(QString, getoond);
    TestBoekhouding fx;
    vulBoekhouding(fx);
    // Catches the messages the tab would show; the test requires none.
    MeldingScript meldingen;
    QWidget venster;
    venster.resize(1024, 700);
    auto *layout = new QVBoxLayout(&venster);
    layout->setContentsMargins(0, 0, 0, 0);
    // tab is declared after venster, so it is destroyed first, and Qt removes a deleted child from
    // its parent, so venster does not delete it again. A class name that MaakTabblad does not know
    // gives null and fails at the next line.
    std::unique_ptr<TTabSheetForm> tab(MaakTabblad(klasse, &venster));
    QVERIFY(tab);
    layout->addWidget(tab.get());
    venster.show();
    // Waiting until the window is exposed lets the layout settle before sizes and texts are
    // checked.
    QVERIFY(QTest::qWaitForWindowExposed(&venster));

    // The tab fits the window; it did not have to grow.
    QCOMPARE(venster.size(), QSize(1024, 700));
    // findChild searches all descendants by objectName; the field name is printed if none is
    // found.
    QWidget *editor = tab->findChild<QWidget *>(veld);
    QVERIFY2(editor, qPrintable(veld));
    QCOMPARE(tekstVan(editor), getoond);

    // AfgekapteDelen lists the parts squeezed below their needed size; the expected list is empty.
    QCOMPARE(AfgekapteDelen(tab.get()), QStringList());
    // Any caught message fails the row and is printed, one per line.
    QVERIFY2(meldingen.teksten().isEmpty(), qPrintable(meldingen.teksten().join(u'\n')));

    // The screenshot covers the whole window and is saved only when the variable names a folder.
    const QString map = qEnvironmentVariable("NORVEK_SCHERMAFDRUKKEN");
    if (!map.isEmpty())
        QVERIFY(venster.grab().save(QDir(map).filePath(klasse + QStringLiteral(".png"))));
    tab->FormClose();
}

QTEST_MAIN(TstStamgegevensSchermen)
#include "tst_stamgegevensschermen.moc"
