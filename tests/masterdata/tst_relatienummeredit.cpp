/*
 * Drives the relation-number edit through its modal pickers. vul fills a test bookkeeping with
 * three debtors (100, 150, 200) and two creditors (7, 9). kiesMet queues a handler for the next
 * picker of type T; the handler types a search text and presses the select button. Each test sets
 * up that handler before the key or action that opens the picker, then checks the edit's text. The
 * shared flag that kiesMet returns becomes true once the handler has run.
 */
#include "data/DataModules.h"
#include "data/ui/FrmSelecties.h"
#include "masterdata/ui/FrmUitvoerenExportCrediteuren.h"
#include "masterdata/ui/RelatieNummerEdit.h"
#include "support/ModaalBestuurder.h"
#include "support/TestBoekhouding.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TstRelatieNummerEdit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opNummerF4();
    void opNaamF5EnKnop();
    void letterOpentNaamkiezer();
    void annulerenLaatTekstStaan();
    void cijfersGewoonGetypt();
    void exportdialoogKiestCrediteur();
};

namespace {

// Only the numbers and names are filled; the tests look debtors and creditors up by these alone.
void vul(TestBoekhouding &fx)
{
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 100}, {"Naam", "Bakker"}});
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 150}, {"Naam", "Jansen"}});
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 200}, {"Naam", "Zwart"}});
    fx.voegToe(QStringLiteral("Crediteuren"), {{"Nummer", 7}, {"Naam", "Meelfabriek"}});
    fx.voegToe(QStringLiteral("Crediteuren"), {{"Nummer", 9}, {"Naam", "Zuivel"}});
    TabellenVernieuwen();
}

// In the picker: type the search text and choose the row found.
template <typename T> std::shared_ptr<bool> kiesMet(const QString &typen, QString *zoektekstVooraf = nullptr)
{
    // When a pointer is given, the picker's search text is read before anything is typed. This
    // lets a test see what the edit handed on to the picker.
    return BijModaal<T>([typen, zoektekstVooraf](T *d) {
        if (zoektekstVooraf)
            *zoektekstVooraf = d->EditZoeken->text();
        QTest::keyClicks(d->EditZoeken, typen);
        d->ButtonSelecteren->click();
    });
}

} // namespace

void TstRelatieNummerEdit::opNummerF4()
{
    TestBoekhouding fx;
    vul(fx);
    // The edit starts with text "0", and a debtor edit accepts at most six characters.
    RelatieNummerEdit e(RelatieNummerEdit::Soort::Debiteur, QStringLiteral("0"));
    QCOMPARE(e.maxLength(), 6);
    QCOMPARE(e.KnopNummer->toolTip(), QStringLiteral("Zoek op nummer (F4)"));
    QCOMPARE(e.KnopNaam->toolTip(), QStringLiteral("Zoek op naam (F5)"));
    e.show();
    // The handler is queued before F4 because the picker that F4 opens is modal.
    auto gedaan = kiesMet<TFrmSelectieDebNummer>(QStringLiteral("150"));
    QTest::keyClick(&e, Qt::Key_F4);
    QVERIFY(*gedaan);
    QCOMPARE(e.text(), QStringLiteral("150"));
}

void TstRelatieNummerEdit::opNaamF5EnKnop()
{
    TestBoekhouding fx;
    vul(fx);
    RelatieNummerEdit e(RelatieNummerEdit::Soort::Debiteur, QStringLiteral("0"));
    e.show();
    // "zw" finds only Zwart, so the edit gets Zwart's number 200.
    auto gedaan = kiesMet<TFrmSelectieDebNaam>(QStringLiteral("zw"));
    QTest::keyClick(&e, Qt::Key_F5);
    QVERIFY(*gedaan);
    QCOMPARE(e.text(), QStringLiteral("200"));
    // The second pick opens the same name picker through the KnopNaam action instead of F5; "ja"
    // finds Jansen, 150.
    gedaan = kiesMet<TFrmSelectieDebNaam>(QStringLiteral("ja"));
    e.KnopNaam->trigger();
    QVERIFY(*gedaan);
    QCOMPARE(e.text(), QStringLiteral("150"));
}

void TstRelatieNummerEdit::letterOpentNaamkiezer()
{
    TestBoekhouding fx;
    vul(fx);
    RelatieNummerEdit e(RelatieNummerEdit::Soort::Debiteur, QString());
    e.show();
    QString vooraf;
    // The letter "j" opens the name picker with "j" already in its search field. kiesMet then adds
    // "a", so the picker searches for "ja".
    auto gedaan = kiesMet<TFrmSelectieDebNaam>(QStringLiteral("a"), &vooraf);
    QTest::keyClick(&e, Qt::Key_J, Qt::NoModifier); // "j"
    QVERIFY(*gedaan);
    QCOMPARE(vooraf, QStringLiteral("j"));
    QCOMPARE(e.text(), QStringLiteral("150")); // "ja" found Jansen; the letter itself was not typed
}

void TstRelatieNummerEdit::annulerenLaatTekstStaan()
{
    TestBoekhouding fx;
    vul(fx);
    RelatieNummerEdit e(RelatieNummerEdit::Soort::Debiteur, QStringLiteral("42"));
    e.show();
    // Closing the picker with ButtonSluiten chooses nothing, so the earlier text "42" must survive
    // the "Z" that opened it.
    auto gedaan = BijModaal<TFrmSelectieDebNaam>([](TFrmSelectieDebNaam *d) { d->ButtonSluiten->click(); });
    QTest::keyClick(&e, Qt::Key_Z, Qt::ShiftModifier); // "Z"
    QVERIFY(*gedaan);
    QCOMPARE(e.text(), QStringLiteral("42"));
}

void TstRelatieNummerEdit::cijfersGewoonGetypt()
{
    TestBoekhouding fx;
    // Digits open no picker and are typed as usual. The seventh digit is dropped by the length
    // limit, so "1234567" becomes "123456".
    RelatieNummerEdit e(RelatieNummerEdit::Soort::Crediteur, QString());
    e.show();
    QTest::keyClicks(&e, QStringLiteral("1234567"));
    QCOMPARE(e.text(), QStringLiteral("123456"));
}

void TstRelatieNummerEdit::exportdialoogKiestCrediteur()
{
    TestBoekhouding fx;
    vul(fx);
    // Both range edits of the creditor export dialog are relation-number edits of the creditor
    // kind.
    TFrmUitvoerenExportCrediteuren dlg;
    dlg.show();
    QCOMPARE(dlg.EditVan->soort(), RelatieNummerEdit::Soort::Crediteur);
    // "Z" on EditTm opens the creditor name picker with "z"; adding "u" makes "zu", which finds
    // Zuivel, number 9.
    auto gedaan = kiesMet<TFrmSelectieCreNaam>(QStringLiteral("u"));
    QTest::keyClick(dlg.EditTm, Qt::Key_Z, Qt::NoModifier);
    QVERIFY(*gedaan);
    QCOMPARE(dlg.EditTm->text(), QStringLiteral("9"));
    // F4 on EditVan opens the creditor number picker; typing "7" selects Meelfabriek.
    gedaan = kiesMet<TFrmSelectieCreNummer>(QStringLiteral("7"));
    QTest::keyClick(dlg.EditVan, Qt::Key_F4);
    QVERIFY(*gedaan);
    QCOMPARE(dlg.EditVan->text(), QStringLiteral("7"));
}

QTEST_MAIN(TstRelatieNummerEdit)
#include "tst_relatienummeredit.moc"
