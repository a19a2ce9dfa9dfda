// The pickers (search as you type by name or number, "&Nieuw" with the ledger tab
// in its host form) and the debtor and creditor search dialogs (bound LIKE patterns,
// a failing query told).

#include "app/StandErr.h"
#include "app/TabbladFabriek.h"
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "common/RelatieZoeken.h"
#include "common/ui/TabSheetForm.h"
#include "data/DataModules.h"
#include "data/DataQueryOpzoeken.h"
#include "data/StandJet.h"
#include "data/ui/FrmRelatieZoek.h"
#include "data/ui/FrmSelecties.h"
#include "platform/widgets/DBRaster.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "support/ModaalBestuurder.h"
#include "support/TestBoekhouding.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <QToolButton>

namespace {

// Stands in for the ledger-accounts tab: registers its table and adds an account
// when asked to start a new record.
class NepGrootboekTab : public TTabSheetForm {
    Q_OBJECT
public:
    // The constructor points the main screen's table-in-edit at the ledger table, so a test can
    // see from outside when the host has built this tab; the counter records how many instances
    // were made.
    explicit NepGrootboekTab(QWidget *parent) : TTabSheetForm(parent)
    {
        Hoofdscherm().TabelInBewerking = &StandJet().TableAGrb;
        ++aangemaakt;
    }
    ~NepGrootboekTab() override { ++vrijgegeven; }
    // Q_INVOKABLE makes this callable through Qt's meta-object system; the test never calls it,
    // yet expects gepost to be set after pressing Nieuw, so the host form is what runs it. It
    // appends and posts account 4711, which the picker must then find.
    Q_INVOKABLE void NieuwRecordInvoeren()
    {
        Tabel &t = StandJet().TableAGrb;
        t.append();
        t.zet(QStringLiteral("Nummer"), 4711);
        t.zet(QStringLiteral("Naam"), QStringLiteral("Nieuw via kiezer"));
        t.zet(QStringLiteral("RekeningSoort"), QStringLiteral("W"));
        gepost = t.post();
    }
    void FormClose() override { ++gesloten; }

    // These counters are static and never reset, so the checks for exactly 1 hold only because
    // nieuwMetGrootboekTab is the only test that builds this tab.
    static inline int aangemaakt = 0;
    static inline int gesloten = 0;
    static inline int vrijgegeven = 0;
    static inline bool gepost = false;
};

} // namespace

class TstSelecties : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs these slots in declaration order, so nieuwGeblokkeerdEnGereserveerd runs before
    // nieuwMetGrootboekTab registers the ledger tab.
    void init();
    void cleanup();
    void zoekenOpNaam();
    void zoekenOpNummer();
    void debiteurKolommen();
    void nieuwGeblokkeerdEnGereserveerd_data();
    void nieuwGeblokkeerdEnGereserveerd();
    void nieuwMetGrootboekTab();
    void likePatronen_data();
    void likePatronen();
    void debiteurenZoeken_data();
    void debiteurenZoeken();
    void dubbelklikPositioneert();
    void mislukteZoekvraag();

private:
    void vulRekeningen(TestBoekhouding &fx);
    void vulDebiteuren(TestBoekhouding &fx);
    std::unique_ptr<TestBoekhouding> m_fx;
};

// Each test function gets a fresh bookkeeping fixture, a do-nothing stop action and the error
// handling installed.
void TstSelecties::init()
{
    m_fx = std::make_unique<TestBoekhouding>();
    InstalleerStopActie([] {});
    FoutAfhandelingInstalleren();
}

// Resetting the fixture, the stop action, the exception handler and the stopped flag keeps one
// test's state out of the next. This also covers a test that leaves early before undoing its own
// changes.
void TstSelecties::cleanup()
{
    m_fx.reset();
    InstalleerStopActie({});
    InstalleerUitzonderingAfhandelaar({});
    ZetProgrammaGestopt(false);
}

// Account 8010 is marked obsolete, so the pickers can show that name search hides it and number
// search still lists it.
void TstSelecties::vulRekeningen(TestBoekhouding &fx)
{
    const struct {
        int nummer;
        const char *naam;
        bool vervallen;
    } rekeningen[] = {{1000, "Kas", false}, {1100, "Bank", false}, {1200, "jaarrekening kosten", false},
                      {1300, "Jaarwerk", false}, {8010, "Jaknikker", true}, {8000, "Omzet", false}};
    for (const auto &r : rekeningen)
        fx.voegToe(QStringLiteral("Grootboekrekeningen"), {{QStringLiteral("Nummer"), r.nummer},
                                                           {QStringLiteral("Naam"), QString::fromUtf8(r.naam)},
                                                           {QStringLiteral("Vervallen"), r.vervallen}});
    TabellenVernieuwen();
}

// The rows are chosen for the LIKE cases: 4 holds a percent sign, 5 a similar name with a digit
// where the percent is, 6 an underscore, 8 a backslash and 9 an accented capital. Number 3 is
// obsolete; each row gets the initials "A.".
void TstSelecties::vulDebiteuren(TestBoekhouding &fx)
{
    const struct {
        int nummer;
        const char *naam;
        const char *plaats;
        bool vervallen;
    } rijen[] = {{1, "Jansen", "Amsterdam", false},    {2, "Dammers", "Utrecht", false},
                 {3, "Pietersen", "Edam", true},       {4, "10% korting BV", "Zwolle", false},
                 {5, "100 man sterk", "Assen", false}, {6, "Under_score", "Breda", false},
                 {7, "Underscore", "Delft", false},    {8, "Back\\slash", "Goes", false},
                 {9, "ÉCOLE DE PARIS", "Parijs", false}};
    for (const auto &r : rijen)
        fx.voegToe(QStringLiteral("Debiteuren"), {{QStringLiteral("Nummer"), r.nummer},
                                                  {QStringLiteral("Naam"), QString::fromUtf8(r.naam)},
                                                  {QStringLiteral("Plaats"), QString::fromUtf8(r.plaats)},
                                                  {QStringLiteral("Voorletters"), QStringLiteral("A.")},
                                                  {QStringLiteral("Vervallen"), r.vervallen}});
    TabellenVernieuwen();
}

void TstSelecties::zoekenOpNaam()
{
    vulRekeningen(*m_fx);
    TFrmSelectieGrbNaam kies;
    QCOMPARE(kies.windowTitle(), QStringLiteral("Selecteren grootboekrekening"));
    QCOMPARE(kies.LabelZoekTekst->text(), QStringLiteral("Geef (een gedeelte van) de naam:"));
    Query &q = DataQueryOpzoeken().QueryGrbNaam;
    // Before anything is typed, the name query stands on its first row.
    QCOMPARE(q.rij(), 0);
    kies.show();
    // "ja" matches both "jaarrekening kosten" and "Jaarwerk"; the lower-case one is chosen because
    // "jaarr" sorts before "jaarw" when case is ignored.
    QTest::keyClicks(kies.EditZoeken, QStringLiteral("ja"));
    QCOMPARE(q.tekst(QStringLiteral("Naam")), QStringLiteral("jaarrekening kosten"));
    QTest::keyClicks(kies.EditZoeken, QStringLiteral("arw"));
    QCOMPARE(q.geheel(QStringLiteral("Nummer")), 1300);
    // "jaarwx" matches nothing, and the current row stays on 1300 instead of moving or clearing.
    QTest::keyClicks(kies.EditZoeken, QStringLiteral("x"));
    QCOMPARE(q.geheel(QStringLiteral("Nummer")), 1300);
    // The grid's selection follows the query's current row.
    QCOMPARE(kies.DBGrid->currentIndex().row(), q.rij());
    // The obsolete "Jaknikker" is not offered by name.
    QVERIFY(!q.locate(QStringLiteral("Nummer"), 8010));
    QTest::mouseClick(kies.ButtonSelecteren, Qt::LeftButton);
    QCOMPARE(kies.result(), int(QDialog::Accepted));
}

void TstSelecties::zoekenOpNummer()
{
    vulRekeningen(*m_fx);
    TFrmSelectieGrbNummer kies;
    QCOMPARE(kies.LabelZoekTekst->text(), QStringLiteral("Geef het nummer:"));
    QCOMPARE(kies.ButtonNieuw->text(), QStringLiteral("&Nieuw"));
    Query &q = DataQueryOpzoeken().QueryGrbNummer;
    kies.show();
    QTest::keyClicks(kies.EditZoeken, QStringLiteral("1100"));
    QCOMPARE(q.geheel(QStringLiteral("Nummer")), 1100);
    QTest::keyClicks(kies.EditZoeken, QStringLiteral("a")); // "1100a" is 0: no row, it stays
    QCOMPARE(q.geheel(QStringLiteral("Nummer")), 1100);
    kies.EditZoeken->clear();
    QTest::keyClicks(kies.EditZoeken, QStringLiteral("8010")); // obsolete accounts are listed by number
    QCOMPARE(q.geheel(QStringLiteral("Nummer")), 8010);
    // Return in the grid accepts the dialog as the Select button does.
    QTest::keyClick(kies.DBGrid, Qt::Key_Return);
    QCOMPARE(kies.result(), int(QDialog::Accepted));
}

void TstSelecties::debiteurKolommen()
{
    vulDebiteuren(*m_fx);
    TFrmSelectieDebNaam kies;
    QCOMPARE(kies.windowTitle(), QStringLiteral("Selecteren debiteur"));
    QStringList getoond;
    QHeaderView *kop = kies.DBGrid->horizontalHeader();
    // Headers are walked in visual order through logicalIndex, so the comparison checks the
    // on-screen order of the visible columns and not the model order.
    for (int v = 0; v < kop->count(); ++v) {
        const int c = kop->logicalIndex(v);
        if (!kies.DBGrid->isColumnHidden(c))
            getoond << kies.DBGrid->model()->headerData(c, Qt::Horizontal).toString();
    }
    QCOMPARE(getoond, (QStringList{QStringLiteral("Nummer"), QStringLiteral("Naam"), QStringLiteral("Adres"),
                                   QStringLiteral("Postcode"), QStringLiteral("Plaats")}));
    kies.show();
    // Upper-case "DAM" still finds "Dammers". calcNaam shows the name followed by the initials.
    QTest::keyClicks(kies.EditZoeken, QStringLiteral("DAM"));
    QCOMPARE(DataQueryOpzoeken().QueryDebNaam.tekst(QStringLiteral("calcNaam")), QStringLiteral("Dammers A."));
}

void TstSelecties::nieuwGeblokkeerdEnGereserveerd_data()
{
    QTest::addColumn<bool>("recht");
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QString>("titel");
    QTest::newRow("zonder recht 23") << false << "Deze pagina is voor u niet beschikbaar" << "Invoeren";
    QTest::newRow("nog niet gebouwd") << true << "Deze pagina is in ontwikkeling" << "Invoeren grootboekrekening";
}

void TstSelecties::nieuwGeblokkeerdEnGereserveerd()
{
    if (TabbladBekend(QStringLiteral("TTbsVastGrootboek")))
        QSKIP("the ledger tab is registered in this build");
    QFETCH(bool, recht);
    QFETCH(QString, tekst);
    QFETCH(QString, titel);
    // The rights string is all '1' except the character at index 22, the 23rd, which the row's
    // flag sets; the first row takes that right away.
    Hoofdscherm().HuidigeRechten = QString(22, u'1') + (recht ? u'1' : u'0') + QString(77, u'1');
    // The table in edit is set beforehand so the last check can show that pressing Nieuw leaves it
    // unchanged when the page is blocked or not yet built.
    Tabel *vorige = &StandJet().TableADag;
    Hoofdscherm().TabelInBewerking = vorige;
    TFrmSelectieGrbNummer kies;
    QString getoond;
    QString hostTitel;
    // The handler runs while the host form is open modally. It collects the host's label texts and
    // title and then closes it, so the click returns.
    ModaalBestuurder bestuurder([&](QWidget *host) {
        hostTitel = host->windowTitle();
        for (QLabel *l : host->findChildren<QLabel *>())
            getoond += l->text();
        host->close();
    });
    QTest::mouseClick(kies.ButtonNieuw, Qt::LeftButton);
    QVERIFY(bestuurder.gedaan);
    QVERIFY(getoond.contains(tekst));
    QCOMPARE(hostTitel, titel);
    QCOMPARE(Hoofdscherm().TabelInBewerking, vorige);
}

void TstSelecties::nieuwMetGrootboekTab()
{
    vulRekeningen(*m_fx);
    // With the fake tab registered under this name, Nieuw opens it inside a host form titled
    // "Invoeren grootboekrekening".
    Registreer<NepGrootboekTab>(QStringLiteral("TTbsVastGrootboek"));
    Hoofdscherm().TabelInBewerking = nullptr;
    TFrmSelectieGrbNummer kies;
    QString hostTitel;
    ModaalBestuurder bestuurder([&](QWidget *host) {
        hostTitel = host->windowTitle();
        QVERIFY(host->findChild<NepGrootboekTab *>());
        QCOMPARE(Hoofdscherm().TabelInBewerking, &StandJet().TableAGrb);
        host->close();
    });
    QTest::mouseClick(kies.ButtonNieuw, Qt::LeftButton);
    QVERIFY(bestuurder.gedaan);
    QCOMPARE(hostTitel, QStringLiteral("Invoeren grootboekrekening"));
    QVERIFY(NepGrootboekTab::gepost);
    QCOMPARE(NepGrootboekTab::aangemaakt, 1);
    QCOMPARE(NepGrootboekTab::gesloten, 1);
    QCOMPARE(NepGrootboekTab::vrijgegeven, 1);
    // After the host closes, the table in edit is back to the nullptr set before the click, and
    // the tab was closed once and destroyed once.
    QCOMPARE(Hoofdscherm().TabelInBewerking, nullptr);
    // The new account is in the picker's list at once.
    QTest::keyClicks(kies.EditZoeken, QStringLiteral("4711"));
    QCOMPARE(DataQueryOpzoeken().QueryGrbNummer.tekst(QStringLiteral("Naam")), QStringLiteral("Nieuw via kiezer"));
    QVERIFY(DataQueryOpzoeken().QueryGrbNaam.locate(QStringLiteral("Nummer"), 4711));
}

void TstSelecties::likePatronen_data()
{
    QTest::addColumn<int>("keuze");
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QVariantList>("parameters");
    // Text of only spaces trims to empty, which gives no WHERE clause and no parameters.
    QTest::newRow("leeg: alles") << int(RelatieZoekKeuze::DeelPlaats) << "  " << "" << QVariantList{};
    // The text is trimmed, and a search from the start only gets a trailing %: " ja " becomes
    // "ja%".
    QTest::newRow("begin naam") << int(RelatieZoekKeuze::BeginNaam) << " ja " << "WHERE UNICODE_VOUW(Naam) LIKE UNICODE_VOUW(?) ESCAPE '\\'"
                                << QVariantList{QStringLiteral("ja%")};
    QTest::newRow("procent en liggend streepje") << int(RelatieZoekKeuze::DeelTav) << "10%_\\"
                                                 << "WHERE UNICODE_VOUW(Tav) LIKE UNICODE_VOUW(?) ESCAPE '\\'"
                                                 << QVariantList{QStringLiteral("%10\\%\\_\\\\%")};
    // Quotes are not escaped, because they travel as a bound value and never enter the SQL text.
    QTest::newRow("aanhalingsteken") << int(RelatieZoekKeuze::DeelAdres) << "d'\"x"
                                     << "WHERE UNICODE_VOUW(Adres) LIKE UNICODE_VOUW(?) ESCAPE '\\'" << QVariantList{QStringLiteral("%d'\"x%")};
}

void TstSelecties::likePatronen()
{
    QFETCH(int, keuze);
    QFETCH(QString, tekst);
    QFETCH(QString, where);
    QFETCH(QVariantList, parameters);
    // With false as the first argument, the statement reads from Crediteuren, as the final check
    // requires.
    const RelatieZoekOpdracht o = RelatieZoekSql(false, RelatieZoekKeuze(keuze), tekst);
    QCOMPARE(o.parameters, parameters);
    // The trimmed search text must not appear in the SQL, which shows it is passed only as a
    // parameter; empty text and "ja" are exempt from this check.
    QVERIFY(!o.sql.contains(tekst.trimmed()) || tekst.trimmed().isEmpty() || tekst.trimmed() == QLatin1String("ja"));
    if (where.isEmpty())
        QVERIFY(!o.sql.contains(QStringLiteral("WHERE")));
    else
        QVERIFY(o.sql.contains(where));
    QVERIFY(o.sql.startsWith(QStringLiteral("SELECT Nummer,Naam,Adres,Postcode,Plaats,Tav\nFROM Crediteuren")));
}

void TstSelecties::debiteurenZoeken_data()
{
    QTest::addColumn<int>("keuze");
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QList<int>>("nummers");
    // Number 3 is obsolete yet found, so this search does not filter out obsolete relations.
    QTest::newRow("plaats dam") << int(RelatieZoekKeuze::DeelPlaats) << "dam" << QList<int>{1, 3};
    QTest::newRow("begin naam ja") << int(RelatieZoekKeuze::BeginNaam) << "ja" << QList<int>{1};
    QTest::newRow("deel naam ers") << int(RelatieZoekKeuze::DeelNaam) << "ERS" << QList<int>{2, 3, 7};
    // Without escaping, "10%" would also match "100 man sterk" (5); only 4 is expected.
    QTest::newRow("procent letterlijk") << int(RelatieZoekKeuze::DeelNaam) << "10%" << QList<int>{4};
    QTest::newRow("streepje letterlijk") << int(RelatieZoekKeuze::DeelNaam) << "r_s" << QList<int>{6};
    QTest::newRow("backslash letterlijk") << int(RelatieZoekKeuze::DeelNaam) << "k\\s" << QList<int>{8};
    // A lone double quote finds nothing, and the test also requires that no message is shown.
    QTest::newRow("aanhalingsteken vindt niets") << int(RelatieZoekKeuze::DeelNaam) << "\"" << QList<int>{};
    // Case beyond A-Z: an accented capital is found in small letters, and sorts with its letter.
    QTest::newRow("begin naam école") << int(RelatieZoekKeuze::BeginNaam) << "école" << QList<int>{9};
    QTest::newRow("deel naam paris") << int(RelatieZoekKeuze::DeelNaam) << "de paris" << QList<int>{9};
    // Empty text lists everyone in name order: "10%…" sorts before "100…" because '%' comes before
    // '0', and É sorts among the E's.
    QTest::newRow("leeg: alle, op naam") << int(RelatieZoekKeuze::BeginNaam) << "" << QList<int>{4, 5, 8, 2, 9, 1, 3, 6, 7};
}

void TstSelecties::debiteurenZoeken()
{
    QFETCH(int, keuze);
    QFETCH(QString, tekst);
    QFETCH(QList<int>, nummers);
    vulDebiteuren(*m_fx);
    MeldingScript meldingen;
    TFrmDebiteurZoek zoek;
    QCOMPARE(zoek.windowTitle(), QStringLiteral("Debiteuren zoeken"));
    // The list offers six search choices, and the first is selected by default; the test uses the
    // RelatieZoekKeuze value directly as the row.
    QCOMPARE(zoek.ListBoxZoekenOp->count(), 6);
    QCOMPARE(zoek.ListBoxZoekenOp->currentRow(), 0);
    zoek.show();
    zoek.ListBoxZoekenOp->setCurrentRow(keuze);
    // The test's keyboard knows only ASCII; other letters are put in as a paste would.
    if (std::all_of(tekst.cbegin(), tekst.cend(), [](QChar c) { return c.unicode() < 128; }))
        QTest::keyClicks(zoek.EditZoeken, tekst);
    else
        zoek.EditZoeken->insert(tekst);
    // The search button is enabled only with text, so the empty case is run by calling the click
    // handler directly.
    QCOMPARE(zoek.SpdBZoeken->isEnabled(), !tekst.isEmpty());
    zoek.SpdBZoekenClick();
    QList<int> gevonden;
    // All result rows are read in query order, so the expected lists check both membership and
    // sorting.
    for (zoek.QueryZoek.first(); !zoek.QueryZoek.eof(); zoek.QueryZoek.next())
        gevonden << int(zoek.QueryZoek.geheel(QStringLiteral("Nummer")));
    QCOMPARE(gevonden, nummers);
    QVERIFY(meldingen.meldingen().isEmpty());
}

void TstSelecties::dubbelklikPositioneert()
{
    vulDebiteuren(*m_fx);
    TFrmDebiteurZoek zoek;
    zoek.show();
    zoek.ListBoxZoekenOp->setCurrentRow(int(RelatieZoekKeuze::DeelPlaats));
    // "edam" also occurs in "Amsterdam" as a place part, but Edam alone is expected here, since
    // the row count below is 1.
    QTest::keyClicks(zoek.EditZoeken, QStringLiteral("edam"));
    QTest::mouseClick(zoek.SpdBZoeken, Qt::LeftButton);
    QCOMPARE(zoek.QueryZoek.aantal(), 1);
    QCOMPARE(zoek.QueryZoek.tekst(QStringLiteral("calcNaam")), QStringLiteral("Pietersen A."));
    zoek.DBGrid->setCurrentIndex(zoek.QueryZoek.index(0, 0));
    // Choosing a row accepts the dialog, positions the debtor table on that relation (number 3)
    // and closes the search query.
    QVERIFY(zoek.RijKiezen());
    QCOMPARE(zoek.result(), int(QDialog::Accepted));
    QCOMPARE(StandJet().TableADeb.geheel(QStringLiteral("Nummer")), 3);
    QVERIFY(!zoek.QueryZoek.isOpen());
}

void TstSelecties::mislukteZoekvraag()
{
    MeldingScript meldingen;
    TFrmCrediteurZoek zoek;
    QCOMPARE(zoek.windowTitle(), QStringLiteral("Crediteuren zoeken"));
    // Renaming the table makes the search query fail, so the error path is reached.
    m_fx->db().voerUit(QStringLiteral("ALTER TABLE Crediteuren RENAME TO CrediteurenWeg"));
    zoek.show();
    QTest::keyClicks(zoek.EditZoeken, QStringLiteral("x"));
    QTest::mouseClick(zoek.SpdBZoeken, Qt::LeftButton);
    // The failure produces exactly one message carrying the database error text, and the dialog
    // stays open.
    QCOMPARE(meldingen.meldingen().size(), 1);
    QVERIFY(meldingen.meldingen().constFirst().startsWith(QStringLiteral("De database geeft de volgende foutmelding: (EDAOError: ")));
    QVERIFY(zoek.isVisible());
    // The table gets its name back; if a check above fails first, cleanup still replaces the whole
    // fixture.
    m_fx->db().voerUit(QStringLiteral("ALTER TABLE CrediteurenWeg RENAME TO Crediteuren"));
}

QTEST_MAIN(TstSelecties)
#include "tst_selecties.moc"
