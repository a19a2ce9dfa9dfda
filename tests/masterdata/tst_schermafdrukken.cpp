// Renders the debtor, creditor and company-settings tabs on a small filled
// bookkeeping into PNG files, for looking at them. Runs only when
// NORVEK_SCHERMAFDRUKKEN names the folder to write to.

#include "data/DataModules.h"
#include "data/StandJet.h"
#include "masterdata/ui/FrmPrtRelatieSchema.h"
#include "masterdata/ui/FrmUitvoerenExportDebiteuren.h"
#include "masterdata/ui/TbsVastCrediteuren.h"
#include "masterdata/ui/TbsVastDebiteuren.h"
#include "masterdata/ui/TbsVastStambestand.h"
#include "platform/db/Currency.h"
#include "support/TestBoekhouding.h"

#include <QDir>
#include <QTabWidget>
#include <QTest>

class TstSchermafdrukken : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tabbladen();
};

namespace {

// Fills the control record, six ledger accounts, two day books, one fully filled debtor next to a
// sparse one, a creditor, and the depreciation control row, so each captured tab has real values
// to show.
void vul(TestBoekhouding &fx)
{
    fx.db().voerUit(QStringLiteral(
        "UPDATE Controlebestand SET Licentienaam = 'Bakkerij De Korenschoof', Licentieadres = 'Dorpsstraat 12', "
        "Licentiepostcode = '8471 AB', Licentieplaats = 'Wolvega', Administratienummer = 1204, PercentageBTW01 = 21, "
        "PercentageBTW02 = 9, GrootboekDebiteur = 1300, GrootboekCrediteur = 1600, GrootboekBTW01 = 1510, "
        "GrootboekBTW06 = 1520, Maximumperiode = 12, IncassantID = 'NL98ZZZ999999990000', BTWSoortAangifte = 'K'"));
    // Each pair is a ledger number and its name, inserted one row at a time.
    for (const auto &[n, naam] : std::initializer_list<std::pair<int, const char *>>{
             {1300, "Debiteuren"}, {1510, "Af te dragen BTW hoog"}, {1520, "Voorbelasting BTW"}, {1600, "Crediteuren"},
             {8000, "Omzet brood"}, {4000, "Inkoop meel"}})
        fx.voegToe(QStringLiteral("Grootboekrekeningen"), {{"Nummer", n}, {"Naam", QString::fromUtf8(naam)}});
    fx.voegToe(QStringLiteral("Dagboeken"), {{"Nummer", 1}, {"Naam", "Kas"}, {"Soort", 1}});
    fx.voegToe(QStringLiteral("Dagboeken"), {{"Nummer", 2}, {"Naam", "Rabobank"}, {"Soort", 2}});
    fx.voegToe(QStringLiteral("Debiteuren"),
               {{"Nummer", 1001}, {"Naam", "Jansen"}, {"Voorletters", "P."}, {"Adres", "Kerkweg 4"}, {"Postcode", "8471 CD"},
                {"Plaats", "Wolvega"}, {"Land", "Nederland"}, {"TelefoonZakelijk", "0561-612345"}, {"Email", "p.jansen@example.nl"},
                {"IBAN", "NL91ABNA0417164300"}, {"BIC", "ABNANL2A"}, {"BTWBerekenen", true}, {"Grootboekrekening", 8000},
                {"BTWKode", 1}, {"Betaalkode", 5}, {"Betalingstermijn", 1}, {"Groep", 3}});
    // A second debtor with only name and town shows how the tab looks with empty fields.
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 1002}, {"Naam", "De Vries B.V."}, {"Plaats", "Heerenveen"}});
    fx.voegToe(QStringLiteral("Crediteuren"),
               {{"Nummer", 2001}, {"Naam", "Meelfabriek Noord"}, {"Adres", "Havenkade 1"}, {"Postcode", "9001 ZZ"},
                {"Plaats", "Grou"}, {"IBAN", "NL20INGB0001234567"}, {"Betaaltermijn", 30}, {"ClieopTransactiegroep", 5},
                {"Grootboekrekening", 4000}, {"BTWKode", 6}});
    // The depreciation control row is updated in place, as the control record is above, not
    // inserted.
    fx.db().voerUit(QStringLiteral("UPDATE AfschrijvingControle SET Masker01 = '0200XX', Dagboeknummer = 2"));
    TabellenVernieuwen();
}

// Resizes, shows and processes pending events so layout and painting are done before grabbing. A
// failing save fails the test, but the QVERIFY returns only from this helper.
void bewaar(QWidget &w, const QString &map, const QString &naam)
{
    w.resize(1024, 700); // the tab area of the main window at 1024 x 768
    w.show();
    QCoreApplication::processEvents();
    QVERIFY(w.grab().save(QDir(map).filePath(naam + QStringLiteral(".png"))));
}

} // namespace

void TstSchermafdrukken::tabbladen()
{
    const QString map = qEnvironmentVariable("NORVEK_SCHERMAFDRUKKEN");
    if (map.isEmpty())
        QSKIP("NORVEK_SCHERMAFDRUKKEN not set");
    // mkpath also creates any missing parent folders and succeeds if the folder already exists.
    QDir().mkpath(map);
    TestBoekhouding fx;
    vul(fx);
    {
        // Each tab lives in its own block, and FormClose runs before the tab is destroyed at the
        // block's end.
        TTbsVastDebiteuren deb;
        bewaar(deb, map, QStringLiteral("TTbsVastDebiteuren"));
        deb.FormClose();
    }
    {
        TTbsVastCrediteuren cre;
        bewaar(cre, map, QStringLiteral("TTbsVastCrediteuren"));
        cre.FormClose();
    }
    {
        // The print and export dialogs are grabbed at their own size, not at the 1024 x 700 that
        // bewaar sets.
        TFrmPrtDebSchema prt;
        prt.show();
        QCoreApplication::processEvents();
        QVERIFY(prt.grab().save(QDir(map).filePath(QStringLiteral("TFrmPrtDebSchema.png"))));
        TFrmUitvoerenExportDebiteuren exp;
        exp.show();
        QCoreApplication::processEvents();
        QVERIFY(exp.grab().save(QDir(map).filePath(QStringLiteral("TFrmUitvoerenExportDebiteuren.png"))));
    }
    TTbsVastStambestand stam;
    const QStringList klassen{QStringLiteral("TTbsVastStamPerioden"), QStringLiteral("TTbsVastStamGrootboek"),
                              QStringLiteral("TTbsVastStamBTW"),      QStringLiteral("TTbsVastStamAfschr"),
                              QStringLiteral("TTbsVastStamClieop"),   QStringLiteral("TTbsVastStamDiversen"),
                              QStringLiteral("TTbsVastStamBetTerm"),  QStringLiteral("TTbsVastStamImport")};
    // Each pass selects page i of PCStambestand and saves the whole tab. For i = 0 the file is
    // TTbsVastStambestand.png, and the same grab is also saved as TTbsVastStamPerioden.png. For i
    // = 3 it is TTbsVastStamAfschr.png.
    for (int i = 0; i < klassen.size(); ++i) {
        stam.PCStambestand->setCurrentIndex(i);
        bewaar(stam, map, i == 0 ? QStringLiteral("TTbsVastStambestand") : klassen[i]);
        if (i == 0)
            QVERIFY(stam.grab().save(QDir(map).filePath(klassen[0] + QStringLiteral(".png"))));
    }
    // FormClose runs once, after all pages have been captured.
    stam.FormClose();
}

QTEST_MAIN(TstSchermafdrukken)
#include "tst_schermafdrukken.moc"
