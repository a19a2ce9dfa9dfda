/*
 * Qt Test cases for the debtor and creditor tabs, TTbsVastDebiteuren and TTbsVastCrediteuren. Both
 * are read through the shared helper veld, which finds an editor by field name. Each slot fills a
 * fresh TestBoekhouding with vul, shows a tab and drives it with simulated input. It then checks
 * the shared StandJet tables TableADeb and TableACre, the second cursors in StandQrp and the
 * lookup queries in DataQueryOpzoeken. Messages are caught by MeldingScript, and modal dialogs are
 * answered by BijModaal callbacks. Most slots end with FormClose, which is where the tab hands its
 * tables back and the lookup lists are refreshed.
 */
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "data/DataModules.h"
#include "data/DataQueryOpzoeken.h"
#include "data/StandJet.h"
#include "data/StandQrp.h"
#include "data/ui/FrmRelatieZoek.h"
#include "masterdata/ui/FrmPrtRelatieSchema.h"
#include "masterdata/ui/FrmUitvoerenExportDebiteuren.h"
#include "masterdata/ui/KeuzeCombo.h"
#include "masterdata/ui/TbsVastCrediteuren.h"
#include "masterdata/ui/TbsVastDebiteuren.h"
#include "platform/db/Currency.h"
#include "platform/widgets/DBNavigator.h"
#include "support/ModaalBestuurder.h"
#include "support/TestBoekhouding.h"

#include "platform/widgets/DBRaster.h"

#include <QApplication>
#include <QCheckBox>
#include <QDataWidgetMapper>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

// One slot per case, run in declaration order by QTest.
class TstTbsVastRelaties : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void veldenGetoond();
    void zoekenViaDialoog();
    void nieuwNummerEnGeweigerdePost();
    void doorlopenWijzigtNiets();
    void wijzigenZonderWijzigingVervalt();
    void langNummerHeel();
    void beperkteModus();
    void controlesBijVerlaten();
    void sluitenVerverstOpzoeklijsten();
    void mandaatknop();
    void crediteurenVelden();
    void knoppenOpenenDialogen();
};

namespace {

// VAT rate 1 is set to 21 so that the BTWKode picker can show "21,00%". Debtor 100 is fully filled
// with ledger 8000, 150 "Jansen" is what the search "jan" must find, and 200 carries a balance for
// the obsolete warning. Creditor 7 makes 8 the next new creditor number. TabellenVernieuwen makes
// the open tables see these rows.
void vul(TestBoekhouding &fx)
{
    fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET PercentageBTW01 = 21"));
    fx.voegToe(QStringLiteral("Grootboekrekeningen"), {{"Nummer", 8000}, {"Naam", "Omzet"}});
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 100}, {"Naam", "Bakker"}, {"Plaats", "Wolvega"}, {"Grootboekrekening", 8000},
                                             {"Betalingstermijn", 1}, {"Betaalkode", 5}, {"BTWKode", 1}});
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 150}, {"Naam", "Jansen"}, {"Plaats", "Sneek"}});
    fx.voegToe(QStringLiteral("Debiteuren"),
               {{"Nummer", 200}, {"Naam", "Zwart"}, {"SaldoHuidig", QVariant::fromValue(Currency::fromUnits(12))}});
    fx.voegToe(QStringLiteral("Crediteuren"), {{"Nummer", 7}, {"Naam", "Meelfabriek"}, {"ClieopTransactiegroep", 5}});
    TabellenVernieuwen();
}

// Finds the editor bound to field `naam` and casts it to T. A missing field or one of another
// widget type stops the whole run through qFatal, instead of failing later on a null pointer.
template <typename T> T *veld(const TTbsVastRelatie &tab, const char *naam)
{
    auto *w = qobject_cast<T *>(tab.editor(QString::fromLatin1(naam)));
    if (!w)
        qFatal("field %s missing", naam);
    return w;
}

} // namespace

void TstTbsVastRelaties::veldenGetoond()
{
    TestBoekhouding fx;
    vul(fx);
    TTbsVastDebiteuren tab;
    tab.show();
    // Opening the debtor tab makes TableADeb the table in edit on the main screen and opens the
    // second debtor cursor.
    QCOMPARE(Hoofdscherm().TabelInBewerking, &StandJet().TableADeb);
    QVERIFY(StandQrp().TableKDeb.isOpen());
    QCOMPARE(veld<QLineEdit>(tab, "Nummer")->text(), QStringLiteral("100"));
    QCOMPARE(veld<QLineEdit>(tab, "Naam")->text(), QStringLiteral("Bakker"));
    QCOMPARE(veld<QLineEdit>(tab, "Plaats")->text(), QStringLiteral("Wolvega"));
    // The ledger account as on every screen: the choice of accounts, F3 for the picker.
    QCOMPARE(veld<LookupCombo>(tab, "Grootboekrekening")->waarde().toLongLong(), 8000);
    QCOMPARE(veld<LookupCombo>(tab, "Grootboekrekening")->currentText(), QStringLiteral("8000  Omzet"));
    QCOMPARE(veld<LookupCombo>(tab, "Grootboekrekening")->toolTip(), QStringLiteral("Druk op F3 om een lijst op te roepen"));
    QCOMPARE(veld<QLineEdit>(tab, "Groep")->maxLength(), 2);
    QCOMPARE(veld<KeuzeCombo>(tab, "Betaalkode")->currentText(), QStringLiteral("Incasso SEPA"));
    QCOMPARE(veld<KeuzeCombo>(tab, "BTWKode")->currentText(), QStringLiteral("1: Afdracht  21,00%"));
    QCOMPARE(veld<KeuzeCombo>(tab, "BTWKode")->count(), 11); // no 98 and 99 here
    // The payment terms of the invoicing control record as they were when the tab opened.
    auto *termijn = veld<KeuzeCombo>(tab, "Betalingstermijn");
    QCOMPARE(termijn->currentText(), QStringLiteral("1: 15 dagen"));
    QCOMPARE(termijn->itemText(0), QStringLiteral("0: 30 dagen"));
    QCOMPARE(tab.label(QStringLiteral("Factuurcode"))->text(), QStringLiteral("Factuurcode:"));
    QCOMPARE(tab.label(QStringLiteral("Postcode"))->text(), QStringLiteral("Postcode en plaats:"));
    QCOMPARE(tab.label(QStringLiteral("Postbankrekening"))->text(), QStringLiteral("Postbankrek.:"));
    // The next debtor follows the cursor.
    QTest::mouseClick(tab.DBNavigatorVast->knop(TDBNavigator::Volgende), Qt::LeftButton);
    QCOMPARE(veld<QLineEdit>(tab, "Naam")->text(), QStringLiteral("Jansen"));
    // Jansen was added without a Betaalkode, so the choice shows the empty entry.
    QCOMPARE(veld<KeuzeCombo>(tab, "Betaalkode")->currentText(), QStringLiteral("<Leeg>"));
    tab.FormClose();
}

void TstTbsVastRelaties::zoekenViaDialoog()
{
    TestBoekhouding fx;
    vul(fx);
    TTbsVastDebiteuren tab;
    tab.show();
    QString gezocht;
    int rijen = -1;
    // The callback runs when the search dialog shows. It records the search text and the row
    // count, then picks the first row as a user would. *gedaan is checked after the Return to
    // prove that the dialog actually appeared.
    auto gedaan = BijModaal<TFrmDebiteurZoek>([&](TFrmDebiteurZoek *d) {
        gezocht = d->EditZoeken->text();
        rijen = d->QueryZoek.aantal();
        d->DBGrid->setCurrentIndex(d->QueryZoek.index(0, 0));
        d->RijKiezen();
    });
    QTest::keyClicks(tab.EditZoeken, QStringLiteral("jan"));
    QTest::keyClick(tab.EditZoeken, Qt::Key_Return);
    QVERIFY(*gedaan);
    // The search text reaches the dialog upper-cased, so "jan" is sent as "JAN" and matches only
    // Jansen.
    QCOMPARE(gezocht, QStringLiteral("JAN"));
    QCOMPARE(rijen, 1);
    QCOMPARE(StandJet().TableADeb.geheel(QStringLiteral("Nummer")), 150);
    QCOMPARE(veld<QLineEdit>(tab, "Naam")->text(), QStringLiteral("Jansen"));
    // A number locates directly; "1x" looks for 0 and stays.
    tab.EditZoeken->setText(QStringLiteral("200"));
    tab.SpdBZoekenClick();
    QCOMPARE(StandJet().TableADeb.geheel(QStringLiteral("Nummer")), 200);
    tab.EditZoeken->setText(QStringLiteral("1x"));
    tab.SpdBZoekenClick();
    QCOMPARE(StandJet().TableADeb.geheel(QStringLiteral("Nummer")), 200);
    tab.FormClose();
}

void TstTbsVastRelaties::nieuwNummerEnGeweigerdePost()
{
    TestBoekhouding fx;
    vul(fx);
    MeldingScript meldingen;
    TTbsVastDebiteuren tab;
    tab.show();
    Tabel &deb = StandJet().TableADeb;
    QTest::mouseClick(tab.DBNavigatorVast->knop(TDBNavigator::Toevoegen), Qt::LeftButton);
    // The Toevoegen button puts TableADeb into the Toevoegen state. The proposed number is 201
    // because the highest debtor in vul is 200.
    QCOMPARE(deb.staat(), Dataset::Staat::Toevoegen);
    QCOMPARE(veld<QLineEdit>(tab, "Nummer")->text(), QStringLiteral("201")); // highest + 1
    // A new debtor starts with VAT calculation switched on.
    QVERIFY(veld<QCheckBox>(tab, "BTWBerekenen")->isChecked());
    // A number that exists already is refused with the record's key in front.
    auto *nummer = veld<QLineEdit>(tab, "Nummer");
    nummer->setFocus();
    nummer->selectAll();
    QTest::keyClicks(nummer, QStringLiteral("150"));
    QTest::mouseClick(tab.DBNavigatorVast->knop(TDBNavigator::Opslaan), Qt::LeftButton);
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Debiteur 150: Record reeds aanwezig; ")});
    // After the refused save the record is still being added, so the user can change the number
    // without starting again.
    QCOMPARE(deb.staat(), Dataset::Staat::Toevoegen);
    nummer->selectAll();
    QTest::keyClicks(nummer, QStringLiteral("300"));
    QTest::keyClicks(veld<QLineEdit>(tab, "Naam"), QStringLiteral("Nieuw"));
    QTest::mouseClick(tab.DBNavigatorVast->knop(TDBNavigator::Opslaan), Qt::LeftButton);
    QCOMPARE(deb.staat(), Dataset::Staat::Bladeren);
    QCOMPARE(fx.waarde(QStringLiteral("SELECT Naam FROM Debiteuren WHERE Nummer = 300")).toString(), QStringLiteral("Nieuw"));
    tab.FormClose();
    // The second debtor cursor opened by the tab is closed again by FormClose.
    QVERIFY(!StandQrp().TableKDeb.isOpen());
}

void TstTbsVastRelaties::doorlopenWijzigtNiets()
{
    TestBoekhouding fx;
    vul(fx);
    TTbsVastDebiteuren tab;
    tab.show();
    // Walking through the fields and asking them for their values leaves the record alone.
    tab.Mapper->submit();
    QVERIFY(!StandJet().TableADeb.isBewerkend());
    // A choice puts it into edit and writes the code.
    auto *betaalkode = veld<KeuzeCombo>(tab, "Betaalkode");
    betaalkode->setCurrentIndex(betaalkode->findData(QStringLiteral("2")));
    // setCurrentIndex alone does not emit activated in Qt, so the signal is sent by hand to act
    // like a user's choice.
    Q_EMIT betaalkode->activated(betaalkode->currentIndex());
    QCOMPARE(StandJet().TableADeb.staat(), Dataset::Staat::Wijzigen);
    QVERIFY(StandJet().TableADeb.post());
    QCOMPARE(fx.waarde(QStringLiteral("SELECT Betaalkode FROM Debiteuren WHERE Nummer = 100")).toInt(), 2);
    tab.FormClose();
}

void TstTbsVastRelaties::wijzigenZonderWijzigingVervalt()
{
    // Put into edit and left without a change, the record is dropped, not posted:
    // a stored bank account that fails the eleven-test does not hold the user.
    TestBoekhouding fx;
    vul(fx);
    // This number is one the tab rejects on the eleven-test, as controlesBijVerlaten shows, and it
    // is stored here so that a post would be refused.
    fx.db().voerUit(QStringLiteral("UPDATE Debiteuren SET Bankrekening = 123456780 WHERE Nummer = 100"));
    TabellenVernieuwen();
    MeldingScript meldingen;
    TTbsVastDebiteuren tab;
    tab.show();
    QTest::mouseClick(tab.DBNavigatorVast->knop(TDBNavigator::Wijzigen), Qt::LeftButton);
    QCOMPARE(StandJet().TableADeb.staat(), Dataset::Staat::Wijzigen);
    tab.EditZoeken->setText(QStringLiteral("150"));
    // Searching moves away from a record that is in edit but unchanged. The tab drops the edit
    // instead of posting it, so no check message appears and the state returns to Bladeren.
    QTest::mouseClick(tab.SpdBZoeken, Qt::LeftButton);
    QCOMPARE(meldingen.meldingen(), QStringList());
    QCOMPARE(StandJet().TableADeb.staat(), Dataset::Staat::Bladeren);
    QCOMPARE(veld<QLineEdit>(tab, "Nummer")->text(), QStringLiteral("150"));
    tab.FormClose();
}

void TstTbsVastRelaties::langNummerHeel()
{
    TestBoekhouding fx;
    vul(fx);
    {
        // A new debtor's number takes digits only, six at most.
        TTbsVastDebiteuren tab;
        tab.show();
        QTest::mouseClick(tab.DBNavigatorVast->knop(TDBNavigator::Toevoegen), Qt::LeftButton);
        auto *nummer = veld<QLineEdit>(tab, "Nummer");
        QCOMPARE(nummer->text(), QStringLiteral("201"));
        nummer->setFocus();
        nummer->selectAll();
        QTest::keyClicks(nummer, QStringLiteral("12a34567"));
        // The letter is dropped and input stops at six digits, so "12a34567" becomes "123456".
        QCOMPARE(nummer->text(), QStringLiteral("123456"));
        // Cancelling first drops the half-made insert, so FormClose does not meet a pending
        // record.
        StandJet().TableADeb.cancel();
        tab.FormClose();
    }
    // A longer number from an import shows whole, and walking through it leaves
    // it as it is.
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 1234567}, {"Naam", "Import"}});
    TabellenVernieuwen();
    TTbsVastDebiteuren tab;
    tab.show();
    // Focus and Tab handling need an active window, so the test waits until the tab really is
    // active.
    QApplication::setActiveWindow(&tab);
    QVERIFY(QTest::qWaitForWindowActive(&tab));
    StandJet().TableADeb.locate(QStringLiteral("Nummer"), 1234567);
    auto *nummer = veld<QLineEdit>(tab, "Nummer");
    QCOMPARE(nummer->text(), QStringLiteral("1234567"));
    nummer->setFocus();
    QTest::keyClick(nummer, Qt::Key_Tab);
    QVERIFY(!StandJet().TableADeb.isBewerkend());
    // Exactly one row with the seven-digit number after the Tab shows that leaving the field
    // neither cut the number nor wrote a changed copy.
    QCOMPARE(fx.waarde(QStringLiteral("SELECT COUNT(*) FROM Debiteuren WHERE Nummer = 1234567")).toInt(), 1);
    tab.FormClose();
}

void TstTbsVastRelaties::beperkteModus()
{
    TestBoekhouding fx;
    // Runs once normally and once with InternetModus on. Export is offered on both tabs only when
    // InternetModus is off, and printing stays available either way.
    for (bool beperkt : {false, true}) {
        Hoofdscherm().InternetModus = beperkt;
        TTbsVastDebiteuren deb;
        TTbsVastCrediteuren cre;
        QCOMPARE(deb.SpdButtonExport->isEnabled(), !beperkt);
        QCOMPARE(cre.SpdButtonExport->isEnabled(), !beperkt);
        QVERIFY(deb.SpdPrintRelaties->isEnabled());
        cre.FormClose();
        deb.FormClose();
    }
}

void TstTbsVastRelaties::controlesBijVerlaten()
{
    TestBoekhouding fx;
    vul(fx);
    MeldingScript meldingen;
    TTbsVastDebiteuren tab;
    tab.show();
    QApplication::setActiveWindow(&tab);
    QVERIFY(QTest::qWaitForWindowActive(&tab));
    auto *iban = veld<QLineEdit>(tab, "IBAN");
    iban->setFocus();
    QTest::keyClicks(iban, QStringLiteral("NL00FOUT"));
    QTest::keyClick(iban, Qt::Key_Tab);
    // Field checks run when focus leaves the field and report through the event loop, so
    // QTRY_COMPARE waits for the message to arrive.
    QTRY_COMPARE(meldingen.meldingen(), QStringList{QStringLiteral("IBAN is ongeldig")});
    meldingen.wis();
    // Leaving a valid or an empty field says nothing.
    auto *bic = veld<QLineEdit>(tab, "BIC");
    bic->setFocus();
    QTest::keyClick(bic, Qt::Key_Tab);
    auto *bank = veld<QLineEdit>(tab, "Bankrekening");
    bank->setFocus();
    bank->clear();
    QTest::keyClick(bank, Qt::Key_Tab);
    // Gives any late message time to arrive before checking that none came.
    QTest::qWait(20);
    QVERIFY(meldingen.meldingen().isEmpty());
    bank->setFocus();
    QTest::keyClicks(bank, QStringLiteral("123456780"));
    QTest::keyClick(bank, Qt::Key_Tab);
    QTRY_COMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Rekeningnummer voldoet niet aan elfproef")});
    // Cancel drops the rejected bank number before the next part moves the cursor.
    StandJet().TableADeb.cancel();
    meldingen.wis();
    // Marking a debtor with a balance this year obsolete only informs.
    StandJet().TableADeb.locate(QStringLiteral("Nummer"), 200);
    auto *vervallen = veld<QCheckBox>(tab, "Vervallen");
    vervallen->setFocus();
    QTest::keyClick(vervallen, Qt::Key_Space);
    QVERIFY(vervallen->isChecked());
    QTest::keyClick(vervallen, Qt::Key_Tab);
    QTRY_COMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Saldi aanwezig in recente perioden")});
    // The warning about recent balances does not block: the record stays in edit with the box
    // ticked.
    QCOMPARE(StandJet().TableADeb.staat(), Dataset::Staat::Wijzigen);
    tab.FormClose();
}

void TstTbsVastRelaties::sluitenVerverstOpzoeklijsten()
{
    TestBoekhouding fx;
    vul(fx);
    TDataQueryOpzoeken &q = DataQueryOpzoeken();
    // Counts the number lookup before the change, as the baseline for the checks after closing.
    const int voor = q.QueryDebNummer.aantal();
    TTbsVastDebiteuren tab;
    tab.show();
    StandJet().TableADeb.locate(QStringLiteral("Nummer"), 150);
    auto *vervallen = veld<QCheckBox>(tab, "Vervallen");
    vervallen->click();
    QVERIFY(StandJet().TableADeb.post());
    QCOMPARE(q.QueryDebNummer.aantal(), voor); // not before the tab closes
    tab.FormClose();
    // After closing, both the number and the name lookups hold one row fewer, so a debtor marked
    // obsolete is left out of them. Closing also switches autoEdit off and clears the main
    // screen's table in edit.
    QCOMPARE(q.QueryDebNummer.aantal(), voor - 1);
    QCOMPARE(q.QueryDebNaam.aantal(), voor - 1);
    QVERIFY(!StandJet().TableADeb.autoEdit);
    QVERIFY(!Hoofdscherm().TabelInBewerking);
}

void TstTbsVastRelaties::mandaatknop()
{
    TestBoekhouding fx;
    vul(fx);
    MeldingScript meldingen;
    TTbsVastDebiteuren tab;
    tab.show();
    QCOMPARE(tab.SpdButtonMandaatregistratie->text(), QStringLiteral("Mandaatregistratie incasso"));
    // A new debtor without a number yet: nothing happens.
    StandJet().TableADeb.insert();
    StandJet().TableADeb.zet(QStringLiteral("Nummer"), 0);
    tab.SpdButtonMandaatregistratie->click();
    QVERIFY(meldingen.teksten().isEmpty());
    // Cancel returns the cursor to the existing debtor 100, for which the button answers with the
    // under-development message.
    StandJet().TableADeb.cancel();
    // An existing debtor: the mandate dialog, which is not part of the program yet.
    tab.SpdButtonMandaatregistratie->click();
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Deze functie is in ontwikkeling")});
    tab.FormClose();
}

void TstTbsVastRelaties::crediteurenVelden()
{
    TestBoekhouding fx;
    vul(fx);
    TTbsVastCrediteuren tab;
    tab.show();
    QCOMPARE(Hoofdscherm().TabelInBewerking, &StandJet().TableACre);
    QVERIFY(StandQrp().TableKCre.isOpen());
    // The creditor tab has no Naam2 or Betaalkode editor, and editor returns null for a field that
    // is not on the tab.
    QVERIFY(!tab.editor(QStringLiteral("Naam2")));
    QVERIFY(!tab.editor(QStringLiteral("Betaalkode")));
    QCOMPARE(veld<QLineEdit>(tab, "Naam")->text(), QStringLiteral("Meelfabriek"));
    QCOMPARE(veld<KeuzeCombo>(tab, "ClieopTransactiegroep")->currentText(),
             QStringLiteral("Zuivere crediteurenbetaling t.g.v. bank- en postbankrekening"));
    QCOMPARE(veld<QLineEdit>(tab, "Betaaltermijn")->maxLength(), 3);
    // Creditors allow a six-character group where debtors allow two.
    QCOMPARE(veld<QLineEdit>(tab, "Groep")->maxLength(), 6);
    QCOMPARE(tab.label(QStringLiteral("AutomatischeIncasso"))->text(), QStringLiteral("Automatische  incasso:"));
    QTest::mouseClick(tab.DBNavigatorVast->knop(TDBNavigator::Toevoegen), Qt::LeftButton);
    // The next creditor number is 8, one above creditor 7 from vul.
    QCOMPARE(veld<QLineEdit>(tab, "Nummer")->text(), QStringLiteral("8"));
    StandJet().TableACre.cancel();
    tab.FormClose();
    QVERIFY(!StandQrp().TableKCre.isOpen());
}

void TstTbsVastRelaties::knoppenOpenenDialogen()
{
    TestBoekhouding fx;
    vul(fx);
    TTbsVastDebiteuren tab;
    tab.show();
    QString titel;
    // Each callback closes its dialog, by Cancel or by reject, so the modal call returns and the
    // click after it can finish.
    auto gedaan = BijModaal<TFrmPrtDebSchema>([&](TFrmPrtDebSchema *d) {
        titel = d->windowTitle();
        d->ButtonAnnuleren->click();
    });
    tab.SpdPrintRelaties->click();
    QVERIFY(*gedaan);
    QCOMPARE(titel, QStringLiteral("Printen debiteuren"));
    // gedaan is replaced by the flag of the new hook, so the next check concerns the export dialog
    // alone.
    gedaan = BijModaal<TFrmUitvoerenExportDebiteuren>([&](TFrmUitvoerenExportDebiteuren *d) {
        titel = d->windowTitle();
        d->reject();
    });
    tab.SpdButtonExport->click();
    QVERIFY(*gedaan);
    QCOMPARE(titel, QStringLiteral("Exporteren debiteuren"));
    tab.FormClose();
}

QTEST_MAIN(TstTbsVastRelaties)
#include "tst_tbsvastrelaties.moc"
