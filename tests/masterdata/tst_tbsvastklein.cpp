// The four small master-data tabs: subtotals, budgets, cost types and result groups.

#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "data/StandQrp.h"
#include "masterdata/ui/TbsVastBudgetten.h"
#include "masterdata/ui/TbsVastKostensoort.h"
#include "masterdata/ui/TbsVastResultaatgroep.h"
#include "masterdata/ui/TbsVastSubtotalen.h"
#include "platform/report/PaginaModel.h"
#include "platform/report/Rapport.h"
#include "platform/widgets/DBNavigator.h"
#include "TabBediening.h"
#include "support/TestBoekhouding.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

namespace {

// The print of a tab, its moment of printing replaced.
QString afdruk(TTbsVastVelden &tab)
{
    // Returns "geen afdruk" when the click produced no print or more than one, so the caller's
    // comparison fails with a readable text.
    QList<PaginaModel> modellen;
    tab.toonVoorbeeld = [&modellen](const PaginaModel &m, const RapportInstellingen &) { modellen << m; };
    QTest::mouseClick(tab.SpdPrint, Qt::LeftButton);
    if (modellen.size() != 1)
        return QStringLiteral("geen afdruk");
    QString dump = modellen.first().tekstDump();
    // The dd-mm-yyyy hh:mm timestamp in the footer changes on every run and would make the
    // expected text unstable.
    dump.replace(QRegularExpression(QStringLiteral("\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d")), QStringLiteral("<moment>"));
    return dump;
}

// The administration number and the licence name set here appear in the header line of every
// print.
void kop(TestBoekhouding &fx)
{
    fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET Administratienummer = 7, Licentienaam = 'Bakkerij Jansen'"));
}

} // namespace

class TstTbsVastKlein : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void subtotalenZoeken();
    void subtotalenMasker_data();
    void subtotalenMasker();
    void subtotalenPrint();
    void budgettenPercentages();
    void budgettenPrint();
    void kostensoortGeweigerd();
    void kostensoortPrint();
    void resultaatgroepNieuwMeteenTeKiezen();
    void resultaatgroepTweedeCursor();
    void resultaatgroepPrint();
};

// The tab opens on the lowest mask, 004XXX, and registers TableASub as the table in editing.
void TstTbsVastKlein::subtotalenZoeken()
{
    TestBoekhouding fx;
    fx.voegToe(QStringLiteral("Subtotalen"), {{"Masker", QStringLiteral("004XXX")}, {"Omschrijving", QStringLiteral("Kosten")}});
    fx.voegToe(QStringLiteral("Subtotalen"), {{"Masker", QStringLiteral("008XXX")}, {"Omschrijving", QStringLiteral("Omzet hoog")}});
    fx.voegToe(QStringLiteral("Subtotalen"), {{"Masker", QStringLiteral("XXXXXX")}, {"Omschrijving", QStringLiteral("Alles")}});
    TabellenVernieuwen();
    TTbsVastSubtotalen tab;
    tab.show();
    QCOMPARE(Hoofdscherm().TabelInBewerking, &StandJet().TableASub);
    auto *masker = tab.editor<QLineEdit>(QStringLiteral("Masker"));
    QCOMPARE(masker->text(), QStringLiteral("004XXX"));
    const auto zoek = [&tab](const char *tekst) {
        tab.EditZoeken->setText(QString::fromLatin1(tekst));
        tab.SpdBZoekenClick();
    };
    zoek("008xxx"); // a mask is searched upper-cased and exactly
    QCOMPARE(masker->text(), QStringLiteral("008XXX"));
    zoek("X"); // no mask is exactly X: stays
    QCOMPARE(masker->text(), QStringLiteral("008XXX"));
    zoek("all"); // a description by its start, any case
    QCOMPARE(masker->text(), QStringLiteral("XXXXXX"));
    // "omzet" matches no mask, so it is matched against the start of a description and finds
    // "Omzet hoog".
    zoek("omzet");
    QCOMPARE(tab.editor<QLineEdit>(QStringLiteral("Omschrijving"))->text(), QStringLiteral("Omzet hoog"));
}

// A valid mask has exactly six characters, each a digit or an upper-case X. Too few characters, a
// lower-case x and an empty mask each raise the information.
void TstTbsVastKlein::subtotalenMasker_data()
{
    QTest::addColumn<QString>("invoer");
    QTest::addColumn<bool>("melding");
    QTest::newRow("goed") << QStringLiteral("0040XX") << false;
    QTest::newRow("vier posities") << QStringLiteral("12XX") << true;
    QTest::newRow("kleine x") << QStringLiteral("0040xx") << true;
    QTest::newRow("leeg") << QString() << true;
}

void TstTbsVastKlein::subtotalenMasker()
{
    QFETCH(QString, invoer);
    QFETCH(bool, melding);
    TestBoekhouding fx;
    MeldingScript meldingen;
    TTbsVastSubtotalen tab;
    toon(tab);
    klik(tab, TDBNavigator::Toevoegen);
    typ(tab, "Masker", invoer);
    // Tab out of the mask edit triggers the check; processEvents below delivers the message before
    // it is compared.
    QTest::keyClick(tab.editor(QStringLiteral("Masker")), Qt::Key_Tab);
    typ(tab, "Omschrijving", QStringLiteral("Totaal"));
    QCoreApplication::processEvents();
    const QString tekst = QStringLiteral("Masker moet 6 posities zijn en mag alleen bestaan uit (0123456789X)");
    QCOMPARE(meldingen.meldingen(), melding ? QStringList{tekst} : QStringList());
    // The information never blocks: the table rules decide the post.
    meldingen.wis();
    klik(tab, TDBNavigator::Opslaan);
    // On save the table rule rejects the record with "Subtotaal", the typed mask, a colon and the
    // same text followed by a space. For the empty case the mask part is simply empty.
    QCOMPARE(meldingen.meldingen(), melding ? QStringList{QStringLiteral("Subtotaal ") + invoer + QStringLiteral(": ") + tekst + u' '}
                                            : QStringList());
    // A rejected mask leaves the table empty; a valid one stores exactly one row.
    QCOMPARE(fx.aantal(QStringLiteral("Subtotalen")), melding ? 0 : 1);
}

void TstTbsVastKlein::subtotalenPrint()
{
    TestBoekhouding fx;
    kop(fx);
    fx.voegToe(QStringLiteral("Subtotalen"), {{"Masker", QStringLiteral("008XXX")}, {"Omschrijving", QStringLiteral("Omzet")}});
    fx.voegToe(QStringLiteral("Subtotalen"), {{"Masker", QStringLiteral("004XXX")}, {"Omschrijving", QStringLiteral("Kosten")}});
    TabellenVernieuwen();
    TTbsVastSubtotalen tab;
    tab.show();
    QCOMPARE(afdruk(tab), QStringLiteral("--- Pagina 1 ---\nSubtotalen\nAdministratie: | 7 | Bakkerij Jansen\nMasker | Omschrijving\n"
                                         "004XXX | Kosten\n008XXX | Omzet\nDatum: | <moment> | Blad: | 1\n"));
}

void TstTbsVastKlein::budgettenPercentages()
{
    // Thirteen periods of 7,69 and one of 7,72 add up to exactly 100; one
    // hundredth less is refused with the rule's text.
    TestBoekhouding fx;
    MeldingScript meldingen;
    TTbsVastBudgetten tab;
    toon(tab);
    klik(tab, TDBNavigator::Toevoegen);
    typ(tab, "Nummer", QStringLiteral("5"));
    typ(tab, "Naam", QStringLiteral("Dertien perioden"));
    // arg with width 2 and fill '0' yields Percentage01 to Percentage12. The values are typed with
    // a dot and shown with a comma.
    for (int p = 1; p <= 12; ++p)
        typ(tab, QStringLiteral("Percentage%1").arg(p, 2, 10, QLatin1Char('0')).toLatin1().constData(), QStringLiteral("7.69"));
    // Twelve times 7,69 is 92,28; adding 7,71 gives 99,99, which is refused, while 7,72 gives
    // exactly 100,00.
    typ(tab, "Percentage13", QStringLiteral("7,71"));
    QCOMPARE(tab.editor<QLineEdit>(QStringLiteral("Percentage01"))->text(), QStringLiteral("7,69"));
    klik(tab, TDBNavigator::Opslaan);
    // The refusal keeps the dataset in Toevoegen, so the same record can be corrected and saved
    // again.
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Budget 5: Totaal percentages moet gelijk zijn aan 100 ")});
    QCOMPARE(StandJet().TableABud.staat(), Dataset::Staat::Toevoegen);
    typ(tab, "Percentage13", QStringLiteral("7,72"));
    klik(tab, TDBNavigator::Opslaan);
    QVERIFY(!StandJet().TableABud.isBewerkend());
    QCOMPARE(fx.waarde(QStringLiteral("SELECT Percentage13 FROM Budgetten WHERE Nummer = 5")).toDouble(), 7.72);
    // Shown with two decimals.
    QCOMPARE(tab.editor<QLineEdit>(QStringLiteral("Percentage14"))->text(), QStringLiteral("0,00"));
    QCOMPARE(tab.editor<QLineEdit>(QStringLiteral("Percentage13"))->text(), QStringLiteral("7,72"));
}

void TstTbsVastKlein::budgettenPrint()
{
    TestBoekhouding fx;
    kop(fx);
    fx.voegToe(QStringLiteral("Budgetten"), {{"Nummer", 1}, {"Naam", QStringLiteral("Kwartaal")}, {"Percentage01", 25.0},
                                              {"Percentage04", 25.0}, {"Percentage07", 25.0}, {"Percentage10", 25.0}});
    TabellenVernieuwen();
    TTbsVastBudgetten tab;
    tab.show();
    // The print lists all fourteen period columns with two decimals, zeros included.
    QCOMPARE(afdruk(tab), QStringLiteral("--- Pagina 1 ---\nBudgetkodes\nAdministratie: | 7 | Bakkerij Jansen\n"
                                         "Percentages per periode\n"
                                         "Nummer | Naam | 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 | 9 | 10 | 11 | 12 | 13 | 14\n"
                                         "1 | Kwartaal | 25,00 | 0,00 | 0,00 | 25,00 | 0,00 | 0,00 | 25,00 | 0,00 | 0,00 | 25,00 "
                                         "| 0,00 | 0,00 | 0,00 | 0,00\n"
                                         "Datum: | <moment> | Blad: | 1\n"));
}

// Number 21 is refused by the table rule and 20 is accepted in the same add, after retyping the
// number.
void TstTbsVastKlein::kostensoortGeweigerd()
{
    TestBoekhouding fx;
    MeldingScript meldingen;
    TTbsVastKostensoort tab;
    toon(tab);
    klik(tab, TDBNavigator::Toevoegen);
    typ(tab, "Nummer", QStringLiteral("21"));
    typ(tab, "Naam", QStringLiteral("Te hoog"));
    klik(tab, TDBNavigator::Opslaan);
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Kostensoort 21: Nummer mag niet groter dan 20 zijn; ")});
    typ(tab, "Nummer", QStringLiteral("20"));
    klik(tab, TDBNavigator::Opslaan);
    QCOMPARE(fx.waarde(QStringLiteral("SELECT Naam FROM Kostensoorten WHERE Nummer = 20")).toString(), QStringLiteral("Te hoog"));

    // "Verwijderen" asks nothing; a cost type an account still uses stays.
    fx.voegToe(QStringLiteral("Grootboekrekeningen"), {{"Nummer", 4000}, {"Naam", QStringLiteral("Lonen")}, {"Kostensoort", 20}});
    TabellenVernieuwen();
    tab.EditZoeken->setText(QStringLiteral("20"));
    tab.SpdBZoekenClick();
    meldingen.wis();
    // The delete goes ahead without a confirmation question. Because account 4000 refers to cost
    // type 20, it is refused with the text shown, and the row count stays at one.
    klik(tab, TDBNavigator::Verwijderen);
    QCOMPARE(meldingen.teksten(), QStringList{QStringLiteral("Dit record wordt nog gebruikt in andere bestanden")});
    QCOMPARE(fx.aantal(QStringLiteral("Kostensoorten")), 1);
    // Clearing every account's cost type removes the last reference, so the second delete
    // succeeds.
    fx.db().voerUit(QStringLiteral("UPDATE Grootboekrekeningen SET Kostensoort = 0"));
    TabellenVernieuwen();
    tab.EditZoeken->setText(QStringLiteral("20"));
    tab.SpdBZoekenClick();
    klik(tab, TDBNavigator::Verwijderen);
    QCOMPARE(fx.aantal(QStringLiteral("Kostensoorten")), 0);
}

void TstTbsVastKlein::kostensoortPrint()
{
    TestBoekhouding fx;
    kop(fx);
    fx.voegToe(QStringLiteral("Kostensoorten"), {{"Nummer", 2}, {"Naam", QStringLiteral("Huisvesting")}});
    fx.voegToe(QStringLiteral("Kostensoorten"), {{"Nummer", 1}, {"Naam", QStringLiteral("Personeel")}});
    TabellenVernieuwen();
    TTbsVastKostensoort tab;
    tab.show();
    // Inserted as 2 then 1, the rows print in number order.
    QCOMPARE(afdruk(tab), QStringLiteral("--- Pagina 1 ---\nKostensoorten\nAdministratie: | 7 | Bakkerij Jansen\nNummer | Naam\n"
                                         "1 | Personeel\n2 | Huisvesting\nDatum: | <moment> | Blad: | 1\n"));
}

void TstTbsVastKlein::resultaatgroepNieuwMeteenTeKiezen()
{
    TestBoekhouding fx;
    fx.voegToe(QStringLiteral("Resultaatgroepen"), {{"Nummer", 10}, {"Naam", QStringLiteral("Omzet")}});
    TabellenVernieuwen();
    TTbsVastResultaatgroep tab;
    toon(tab);
    auto *percentage = tab.editor<QComboBox>(QStringLiteral("NummerPercentage"));
    // The percentage combo starts with one empty entry followed by the existing groups.
    QCOMPARE(percentage->count(), 2); // empty and group 10
    klik(tab, TDBNavigator::Toevoegen);
    typ(tab, "Nummer", QStringLiteral("20"));
    typ(tab, "Naam", QStringLiteral("Brutowinst"));
    klik(tab, TDBNavigator::Opslaan);
    QVERIFY(!StandJet().TableARes.isBewerkend());
    // Saving a new group adds it to the combo at once, without reopening the tab.
    QCOMPARE(percentage->count(), 3);
    QCOMPARE(percentage->itemText(2), QStringLiteral("20  Brutowinst"));
    // Choosing it stores the number.
    percentage->setFocus();
    // End selects the last item, group 20 itself, and puts the dataset into Wijzigen.
    QTest::keyClick(percentage, Qt::Key_End);
    QCOMPARE(StandJet().TableARes.staat(), Dataset::Staat::Wijzigen);
    klik(tab, TDBNavigator::Opslaan);
    QCOMPARE(fx.waarde(QStringLiteral("SELECT NummerPercentage FROM Resultaatgroepen WHERE Nummer = 20")).toInt(), 20);
}

// Constructing the tab opens the second cursor TableKRes. FormClose closes it only when the tab
// opened it itself; when the cursor was already open before the tab was built, it stays open.
void TstTbsVastKlein::resultaatgroepTweedeCursor()
{
    TestBoekhouding fx;
    Tabel &tweede = StandQrp().TableKRes;
    QVERIFY(!tweede.isOpen());
    {
        TTbsVastResultaatgroep tab;
        QVERIFY(tweede.isOpen());
        tab.FormClose();
        QVERIFY(!tweede.isOpen());
        QVERIFY(!StandJet().TableARes.autoEdit);
    }
    tweede.open();
    {
        TTbsVastResultaatgroep tab;
        tab.FormClose();
    }
    QVERIFY(tweede.isOpen()); // held by another screen
}

void TstTbsVastKlein::resultaatgroepPrint()
{
    TestBoekhouding fx;
    kop(fx);
    fx.voegToe(QStringLiteral("Resultaatgroepen"), {{"Nummer", 10}, {"Naam", QStringLiteral("Omzet")}});
    fx.voegToe(QStringLiteral("Resultaatgroepen"),
               {{"Nummer", 20}, {"Naam", QStringLiteral("Brutowinst")}, {"NummerPercentage", 10}, {"NummerTelling", 10}});
    TabellenVernieuwen();
    TTbsVastResultaatgroep tab;
    tab.show();
    // Group 10 has no percentage or count group, so its line holds only number and name.
    QCOMPARE(afdruk(tab), QStringLiteral("--- Pagina 1 ---\nResultaatgroepen\nAdministratie: | 7 | Bakkerij Jansen\n"
                                         "Nummer | Naam | Nummer percentage | Nummer telling\n"
                                         "10 | Omzet\n20 | Brutowinst | 10 | 10\nDatum: | <moment> | Blad: | 1\n"));
}

QTEST_MAIN(TstTbsVastKlein)
#include "tst_tbsvastklein.moc"
