/*
 * Tests the address list of debtors and creditors at three levels. First the range correction on
 * its own. Then the report text built by RelatieAdreslijstOpbouwen and filled from the SqlBron of
 * RelatieAdreslijstBron. Last the two print dialogs. vul gives every test the same fixture of four
 * debtors and one creditor. dump fixes the print moment so the footer can be compared as text, and
 * the dialog tests replace toonVoorbeeld to capture the model and the report settings.
 */
#include "common/HoofdSchermStatus.h"
#include "masterdata/RelatieAdreslijst.h"
#include "masterdata/ui/FrmPrtRelatieSchema.h"
#include "masterdata/ui/RelatieNummerEdit.h"
#include "support/TestBoekhouding.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

class TstRelatieAdreslijst : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bereik_data();
    void bereik();
    void lijst_data();
    void lijst();
    void dialoogCorrigeertEnSluit();
    void beperkteModusGeenBestand();
};

namespace {

// The fixture includes an obsolete debtor, debtors without an address, a lower-case name and a
// single creditor, each of which one of the list rows relies on.
void vul(TestBoekhouding &fx)
{
    fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET Administratienummer = 1204, Licentienaam = 'De Korenschoof'"));
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 100}, {"Naam", "bakker"}, {"Adres", "Kerkweg 4"}, {"Postcode", "8471 CD"}, {"Plaats", "Wolvega"}});
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 150}, {"Naam", "Aarts"}, {"Plaats", "Sneek"}});
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 200}, {"Naam", "Zwart"}, {"Vervallen", true}});
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 250}, {"Naam", "Bos"}});
    fx.voegToe(QStringLiteral("Crediteuren"), {{"Nummer", 7}, {"Naam", "Meelfabriek"}, {"Plaats", "Grou"}});
}

QString dump(RelatieSoort soort, RelatieBereik bereik, bool alfabet)
{
    Rapport r;
    // A fixed print moment makes the footer line predictable.
    r.afdrukMoment = QDateTime(QDate(2024, 5, 1), QTime(9, 30));
    // The layout is built into the report first. The SQL source for the same kind and range is
    // then laid out by opmaak.
    RelatieAdreslijstOpbouwen(r, soort, bereik);
    SqlBron bron = RelatieAdreslijstBron(soort, bereik, alfabet);
    return r.opmaak(bron).tekstDump();
}

} // namespace

void TstRelatieAdreslijst::bereik_data()
{
    QTest::addColumn<qint64>("van");
    QTest::addColumn<qint64>("tm");
    QTest::addColumn<qint64>("vanNa");
    QTest::addColumn<qint64>("tmNa");
    QTest::newRow("gewoon") << qint64(5) << qint64(10) << qint64(5) << qint64(10);
    // As in the ledger range, a van past t/m is lowered to t/m.
    QTest::newRow("omgekeerd") << qint64(200) << qint64(100) << qint64(100) << qint64(100);
    QTest::newRow("zeven cijfers") << qint64(0) << qint64(1234567) << qint64(0) << qint64(999999);
    // A negative van becomes 0 and a negative t/m becomes 999999.
    QTest::newRow("negatief") << qint64(-5) << qint64(-1) << qint64(0) << qint64(999999);
    // Both ends are capped at six digits, so 1000000 becomes 999999.
    QTest::newRow("miljoen") << qint64(1000000) << qint64(1000000) << qint64(999999) << qint64(999999);
}

void TstRelatieAdreslijst::bereik()
{
    QFETCH(qint64, van);
    QFETCH(qint64, tm);
    QFETCH(qint64, vanNa);
    QFETCH(qint64, tmNa);
    QCOMPARE(RelatieBereikCorrigeren(van, tm), (RelatieBereik{vanNa, tmNa}));
}

void TstRelatieAdreslijst::lijst_data()
{
    // The kind is passed as an int: 0 for debtors, 1 for creditors, cast to RelatieSoort in lijst.
    QTest::addColumn<int>("soort");
    QTest::addColumn<qint64>("van");
    QTest::addColumn<qint64>("tm");
    QTest::addColumn<bool>("alfabet");
    QTest::addColumn<QString>("verwacht");
    const QString kop = QStringLiteral("--- Pagina 1 ---\nDebiteuren\nAdministratie: | 1204 | De Korenschoof\n");
    const QString kolommen = QStringLiteral("Nummer | Naam | Adres | Postcode | Plaats\n");
    const QString voet = QStringLiteral("Datum: | 01-05-2024 09:30 | Blad: | 1\n");
    // Obsolete relations and those without an address are listed too.
    QTest::newRow("op nummer") << 0 << qint64(0) << qint64(999999) << false
                               << kop + QStringLiteral("Debiteur: | 0 | t/m | 999999\n") + kolommen
            + QStringLiteral("100 | bakker | Kerkweg 4 | 8471 CD | Wolvega\n150 | Aarts | Sneek\n200 | Zwart\n250 | Bos\n") + voet;
    // A lower-case name sorts among the names with the same capital.
    QTest::newRow("alfabet") << 0 << qint64(0) << qint64(999999) << true
                             << kop + QStringLiteral("Debiteur: | 0 | t/m | 999999\n") + kolommen
            + QStringLiteral("150 | Aarts | Sneek\n100 | bakker | Kerkweg 4 | 8471 CD | Wolvega\n250 | Bos\n200 | Zwart\n") + voet;
    // Both ends are inclusive, and obsolete debtor 200 is still printed.
    QTest::newRow("bereik") << 0 << qint64(150) << qint64(200) << false
                            << kop + QStringLiteral("Debiteur: | 150 | t/m | 200\n") + kolommen
            + QStringLiteral("150 | Aarts | Sneek\n200 | Zwart\n") + voet;
    // A range with no debtors prints only the header, the column captions and the footer.
    QTest::newRow("leeg") << 0 << qint64(500) << qint64(600) << false
                          << kop + QStringLiteral("Debiteur: | 500 | t/m | 600\n") + kolommen + voet;
    QTest::newRow("crediteuren") << 1 << qint64(0) << qint64(999999) << false
                                 << QStringLiteral("--- Pagina 1 ---\nCrediteuren\nAdministratie: | 1204 | De Korenschoof\n"
                                                   "Crediteur: | 0 | t/m | 999999\n")
            + kolommen + QStringLiteral("7 | Meelfabriek | Grou\n") + voet;
}

void TstRelatieAdreslijst::lijst()
{
    QFETCH(int, soort);
    QFETCH(qint64, van);
    QFETCH(qint64, tm);
    QFETCH(bool, alfabet);
    QFETCH(QString, verwacht);
    TestBoekhouding fx;
    vul(fx);
    QCOMPARE(dump(RelatieSoort(soort), {van, tm}, alfabet), verwacht);
}

void TstRelatieAdreslijst::dialoogCorrigeertEnSluit()
{
    TestBoekhouding fx;
    vul(fx);
    // The dialog opens on the full range 0..999999, in number order.
    TFrmPrtDebSchema dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Printen debiteuren"));
    QCOMPARE(dlg.EditVan->text(), QStringLiteral("0"));
    QCOMPARE(dlg.EditTm->text(), QStringLiteral("999999"));
    QVERIFY(!dlg.CheckBoxAlfabet->isChecked());
    PaginaModel gezien;
    int getoond = 0;
    dlg.toonVoorbeeld = [&](const PaginaModel &m, const RapportInstellingen &) {
        gezien = m;
        ++getoond;
    };
    dlg.EditVan->setText(QStringLiteral("200"));
    dlg.EditTm->setText(QStringLiteral("100"));
    dlg.show();
    // Start corrects the reversed 200..100 to 100..100, shows the preview once and closes the
    // dialog as accepted.
    QTest::mouseClick(dlg.ButtonStart, Qt::LeftButton);
    QCOMPARE(getoond, 1);
    QCOMPARE(dlg.EditVan->text(), QStringLiteral("100"));
    QCOMPARE(dlg.EditTm->text(), QStringLiteral("100"));
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    const QString tekst = gezien.tekstDump();
    QVERIFY(tekst.contains(QStringLiteral("Debiteur: | 100 | t/m | 100")));
    QVERIFY(tekst.contains(QStringLiteral("100 | bakker")));
    QVERIFY(!tekst.contains(QStringLiteral("Aarts")));
}

void TstRelatieAdreslijst::beperkteModusGeenBestand()
{
    TestBoekhouding fx;
    vul(fx);
    // The same creditor dialog is run without and with the restricted mode. The mode is set before
    // each dialog is constructed.
    for (bool beperkt : {false, true}) {
        Hoofdscherm().InternetModus = beperkt;
        TFrmPrtCreSchema dlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Printen crediteuren"));
        RapportInstellingen instellingen;
        dlg.toonVoorbeeld = [&](const PaginaModel &, const RapportInstellingen &i) { instellingen = i; };
        dlg.ButtonStartClick();
        QCOMPARE(instellingen.titel, QStringLiteral("Crediteuren"));
        // In the restricted mode printing to a file and to the archive are both disallowed in the
        // report settings.
        QCOMPARE(instellingen.afdrukkenNaarBestandToegestaan, !beperkt);
        QCOMPARE(instellingen.afdrukkenNaarArchiefToegestaan, !beperkt);
    }
}

// Supplies main() for this test class.
QTEST_MAIN(TstRelatieAdreslijst)
#include "tst_relatieadreslijst.moc"
