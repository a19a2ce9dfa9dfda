// The tab "Kopiëren uit andere boekhouding" and its dialogs: the start that tests the
// other file and opens the chosen dialog, the year edits with their pickers and
// labels, and each screen laid out whole at 1024x768.

#include "KopierenOpzet.h"

#include "app/TabbladFabriek.h"
#include "common/Meldingen.h"
#include "common/ui/TabbladFabriek.h"
#include "data/ui/FrmLookup.h"
#include "exchange/StandAnd.h"
#include "exchange/ui/FrmDivKopAndFin.h"
#include "exchange/ui/FrmDivKopAndStam.h"
#include "exchange/ui/TbsDivKopAnd.h"
#include "journal/ui/StatusVerwerking.h"
#include "platform/widgets/KnopEdit.h"
#include "support/ModaalBestuurder.h"
#include "support/SchermControle.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace kopieren;
using namespace Qt::StringLiterals;

namespace {

// Hosts the tab the way the application would, filling a 1024x768 window with no margins, so the
// layout checks and screenshots see it at that size.
struct Venster {
    QWidget venster;
    // Declared after venster so it is destroyed first. Deleting the tab detaches it from its
    // parent window, which keeps the window's destructor from deleting it a second time.
    std::unique_ptr<TTbsDivKopAnd> tab;

    Venster()
    {
        venster.resize(1024, 768);
        auto *layout = new QVBoxLayout(&venster);
        layout->setContentsMargins(0, 0, 0, 0);
        // The tab is built by its registered name through the factory. qobject_cast yields null if
        // the factory returns anything else, which the tests catch with QVERIFY(v.tab).
        tab.reset(qobject_cast<TTbsDivKopAnd *>(MaakTabblad(u"TTbsDivKopAnd"_s, &venster)));
        layout->addWidget(tab.get());
        venster.show();
    }
    // FormClose runs before the tab is deleted, so the tab's own closing steps still happen in
    // every test that builds a Venster.
    ~Venster() { tab->FormClose(); }
};

// Screenshots are opt-in. With NORVEK_SCHERMAFDRUKKEN unset or empty nothing is written, and with
// it set each screen lands there as <naam>.png.
void afdruk(QWidget *w, const QString &naam)
{
    const QString map = qEnvironmentVariable("NORVEK_SCHERMAFDRUKKEN");
    if (!map.isEmpty())
        QVERIFY(w->grab().save(QDir(map).filePath(naam + u".png"_s)));
}

// Gives both bookkeepings a calendar and ledger accounts that only partly overlap. Account 1100 is
// in both, while 8000 exists only in the other one, with a 40,00 credit in period 01.
void vul(TestBoekhouding &fx, AndereBoekhouding &a)
{
    kalender(fx);
    fx.voegToe(u"Dagboeken"_s, {{u"Nummer"_s, 1}, {u"Naam"_s, u"Kas"_s}});
    grootboek(fx, 1100, "B");
    a.grootboek(1100, {{u"Beginbalans"_s, geld("40,00")}});
    a.grootboek(8000, {{u"Credit01"_s, geld("40,00")}});
    // Makes the open bookkeeping reload its tables so the rows just added are visible to the tab
    // and dialogs.
    TabellenVernieuwen();
}

} // namespace

class TstKopierenTabbladen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The tabs must be registered before MaakTabblad can build TTbsDivKopAnd by name.
    void initTestCase() { RegistreerAlleTabbladen(); }
    void tabblad();
    void startOpentGekozenDialoog_data();
    void startOpentGekozenDialoog();
    void startWeigert();
    void kopierenDialoog();
    void consoliderenDialoog();
    void enkeleKopieEenmaal();
};

void TstKopierenTabbladen::tabblad()
{
    TestBoekhouding fx;
    AndereBoekhouding a(fx.map());
    vul(fx, a);
    MeldingScript meldingen;
    Venster v;
    QVERIFY(v.tab);
    QVERIFY(QTest::qWaitForWindowExposed(&v.venster));
    // A fresh tab starts on kind 0, the chart-of-accounts copy, with Start as the button Enter
    // presses.
    QCOMPARE(v.tab->soort(), 0);
    QVERIFY(v.tab->ButtonStart->isDefault());
    QCOMPARE(AfgekapteDelen(v.tab.get()), QStringList());
    // The path is set only after the layout check, so the screenshot shows a filled-in edit.
    v.tab->JvComboEditAndBoek->setText(a.pad);
    afdruk(&v.venster, u"TTbsDivKopAnd"_s);
}

void TstKopierenTabbladen::startOpentGekozenDialoog_data()
{
    QTest::addColumn<int>("soort");
    QTest::addColumn<QString>("titel");
    // Each row pairs a kind index with the window title of the dialog Start must open for it; the
    // titles are compared exactly as written.
    QTest::newRow("rekeningschema") << 0 << u"Kopiëren rekeningschema"_s;
    QTest::newRow("financiële gegevens") << 1 << u"Kopiëren financiele gegevens"_s;
    QTest::newRow("consolideren") << 2 << u"Consolideren financiele gegevens"_s;
    QTest::newRow("resultaatgroepen") << 3 << u"Kopiëren resultaatgroepen"_s;
    QTest::newRow("afschrijvingsstaat") << 4 << u"Kopiëren afschrijvingsstaat"_s;
    QTest::newRow("subtotalen") << 5 << u"Kopiëren subtotalen"_s;
}

// Start connects the file, opens the dialog of the kind (laid out whole) and
// disconnects when it returns; the button stays disabled.
void TstKopierenTabbladen::startOpentGekozenDialoog()
{
    QFETCH(int, soort);
    QFETCH(QString, titel);
    TestBoekhouding fx;
    AndereBoekhouding a(fx.map());
    vul(fx, a);
    MeldingScript meldingen;
    Venster v;
    v.tab->zetSoort(soort);
    v.tab->JvComboEditAndBoek->setText(a.pad);
    bool verbonden = false;
    // Starts as a non-empty sentinel, so the comparison with an empty list fails if the handler
    // never ran.
    QStringList afgekapt{u"niet gezien"_s};
    int rijen = -1;
    // Everything is sampled inside the handler while the dialog is open, because Start disconnects
    // the other bookkeeping as soon as the dialog returns. Rejecting ends the modal loop, so
    // click() returns.
    ModaalBestuurder b([&](QWidget *d) {
        verbonden = v.tab->StandAnd().AndereBoekhoudingVerbonden;
        afgekapt = AfgekapteDelen(d);
        // Only the account-group dialog has a grid. For every other kind rijen stays -1 and is not
        // checked.
        if (auto *grb = qobject_cast<TFrmDivKopAndGrb *>(d))
            rijen = grb->DBGridGrb->rowCount();
        afdruk(d, d->metaObject()->className());
        qobject_cast<QDialog *>(d)->reject();
    });
    v.tab->ButtonStart->click();
    QVERIFY(b.gedaan && !b.bleefOpen);
    QCOMPARE(b.titel, titel);
    QVERIFY(verbonden);
    QCOMPARE(afgekapt, QStringList());
    if (soort == 0) {
        QCOMPARE(rijen, 1); // 8000; 1100 exists here too
        QVERIFY(fx.logboek().contains(u"Kopiëren rekeningschema"_s));
    }
    // After the dialog closes the connection is dropped again and Start is left disabled, with no
    // message shown.
    QVERIFY(!v.tab->StandAnd().AndereBoekhoudingVerbonden);
    QVERIFY(!v.tab->ButtonStart->isEnabled());
    QCOMPARE(meldingen.meldingen(), QStringList());
}

// Another version or the open bookkeeping itself: the message, no dialog.
void TstKopierenTabbladen::startWeigert()
{
    TestBoekhouding fx;
    AndereBoekhouding a(fx.map());
    vul(fx, a);
    // Setting the other file's version to 21 makes it unacceptable, which covers the first path.
    // The second path is the open bookkeeping's own file.
    a.v.voerUit(u"UPDATE Systeem SET VersienummerDatabase = 21"_s);
    for (const QString &pad : {a.pad, fx.bestand()}) {
        // A fresh message script and tab per path, so each refusal is counted on its own.
        MeldingScript meldingen;
        Venster v;
        v.tab->JvComboEditAndBoek->setText(pad);
        v.tab->ButtonStart->click();
        // Exactly one message and no dialog. No ModaalBestuurder is set up here, so a dialog that
        // did open would not be closed.
        QCOMPARE(meldingen.meldingen().size(), 1);
        QVERIFY(meldingen.meldingen()[0].startsWith(u"Andere boekhouding niet correct"_s));
        QVERIFY(!v.tab->ButtonStart->isEnabled());
        QVERIFY(!v.tab->StandAnd().AndereBoekhoudingVerbonden);
    }
}

// The pickers fill the edits, the labels show the years' dates, and a run closes
// the dialog.
void TstKopierenTabbladen::kopierenDialoog()
{
    TestBoekhouding fx;
    // The other bookkeeping is for 2021, so every period line in both lists spans 01-01-2021 t/m
    // 31-12-2021.
    AndereBoekhouding a(fx.map(), 2021);
    vul(fx, a);
    MeldingScript meldingen;
    TStandAnd ander;
    QVERIFY(AndereBoekhoudingOpenen(ander, a.pad));
    TFrmDivKopAndFin d(ander);
    d.show();
    // Both edits start at code 0 with an empty date label until a valid period code is entered.
    QCOMPARE(d.RzButtonEditPerVan->text(), u"0"_s);
    QVERIFY(d.LabelPerVanTekst->text().isEmpty());
    QCOMPARE(d.RzButtonEditPerVan->knopActie()->toolTip(), u"Selecteren peridoe (F4)"_s);
    QVERIFY(d.ButtonAfsluiten->isDefault());
    // The lists hold "code: from t/m to" entries. Index 0 of the source list is code 01, and index
    // 3 of the target list is code 63.
    QCOMPARE(d.PeriodeLijstVan[0], u"01: 01-01-2021 t/m 31-12-2021"_s);
    QCOMPARE(d.PeriodeLijstNaar[3], u"63: 01-01-2021 t/m 31-12-2021"_s);
    ModaalBestuurder kiesVan([](QWidget *w) {
        auto *p = qobject_cast<TFrmLookup *>(w);
        p->ListBoxZoeken->setCurrentRow(0);
        p->ButtonSelecteren->click();
    });
    // F4 on the edit opens the lookup. Picking row 0 puts 1 in the edit, without the leading zero
    // shown in the list.
    QTest::keyClick(d.RzButtonEditPerVan, Qt::Key_F4);
    QCOMPARE(d.RzButtonEditPerVan->text(), u"1"_s);
    QCOMPARE(d.LabelPerVanTekst->text(), u"01-01-2021 t/m 31-12-2021"_s);
    ModaalBestuurder kiesNaar([](QWidget *w) {
        auto *p = qobject_cast<TFrmLookup *>(w);
        p->ListBoxZoeken->setCurrentRow(3);
        p->ButtonSelecteren->click();
    });
    QTest::keyClick(d.RzButtonEditPerNaar, Qt::Key_F4);
    QCOMPARE(d.RzButtonEditPerNaar->text(), u"63"_s);
    // Text that is not a period code clears the label, and entering 63 again brings the dates
    // back.
    d.RzButtonEditPerNaar->setText(u"x"_s);
    QVERIFY(d.LabelPerNaarTekst->text().isEmpty());
    d.RzButtonEditPerNaar->setText(u"63"_s);
    QCOMPARE(d.LabelPerNaarTekst->text(), u"01-01-2021 t/m 31-12-2021"_s);
    d.ButtonKopieren->click();
    QCOMPARE(d.uitkomst(), KopieerUitkomst::Gereed);
    QVERIFY(!d.isVisible());
    QCOMPARE(d.GroupBoxStatus->LabelStatus->text(), u"Kopiëren financiële gegevens is gereed"_s);
    // Copying period 1 into 63 moves the 40,00 credit on 8000 from the other book, and a credit
    // shows as the negative balance -40,00.
    QCOMPARE(bedrag(fx, u"SELECT Saldo63 FROM Grootboekrekeningen WHERE Nummer = 8000"_s), u"-40,00"_s);
    QCOMPARE(meldingen.meldingen(), QStringList());
}

void TstKopierenTabbladen::consoliderenDialoog()
{
    TestBoekhouding fx;
    AndereBoekhouding a(fx.map());
    vul(fx, a);
    MeldingScript meldingen;
    TStandAnd ander;
    QVERIFY(AndereBoekhoudingOpenen(ander, a.pad));
    // The consolidation dialog also needs the other file's path set directly before it is shown.
    TFrmDivKopAndCon d(ander);
    d.AndereBoekhouding = a.pad;
    d.show();
    QCOMPARE(d.RzButtonEditPerNaar->knopActie()->toolTip(), u"Selecteren periode (F4)"_s);
    QVERIFY(!d.CheckBoxLeegmaken->isChecked());
    // Invalid codes: nothing happens, nothing is said, the dialog closes.
    d.RzButtonEditPerVan->setText(u"61"_s);
    // From 61 to 1 is not a usable range. The run ends as Ongeldig, closes the dialog, books no
    // ledger mutations and shows no message.
    d.RzButtonEditPerNaar->setText(u"1"_s);
    d.ButtonConsolideren->click();
    QCOMPARE(d.uitkomst(), KopieerUitkomst::Ongeldig);
    QVERIFY(!d.isVisible());
    QCOMPARE(fx.aantal(u"Grootboekmutatie"_s), 0);
    QCOMPARE(meldingen.meldingen(), QStringList());
}

// Subtotals, assets and result groups copy once per opening.
void TstKopierenTabbladen::enkeleKopieEenmaal()
{
    TestBoekhouding fx;
    AndereBoekhouding a(fx.map());
    vul(fx, a);
    // One subtotal row exists only in the other bookkeeping, so a single copy yields exactly one
    // row here.
    a.voegToe(u"Subtotalen"_s, {{u"Masker"_s, u"0080XX"_s}, {u"Omschrijving"_s, u"Omzet"_s}});
    MeldingScript meldingen;
    TStandAnd ander;
    QVERIFY(AndereBoekhoudingOpenen(ander, a.pad));
    TFrmDivKopAndSub d(ander);
    d.show();
    QVERIFY(d.GroupBoxStatus->LabelStatus->text().isEmpty());
    d.ButtonKopieren->click();
    // Unlike the financial-data dialog, this one stays open after a run but disables its copy
    // button, so a second copy needs the dialog opened again.
    QVERIFY(!d.ButtonKopieren->isEnabled());
    QVERIFY(d.isVisible());
    QCOMPARE(d.GroupBoxStatus->LabelStatus->text(), u"Kopiëren subtotalen is gereed"_s);
    QCOMPARE(fx.aantal(u"Subtotalen"_s), 1);
}

QTEST_MAIN(TstKopierenTabbladen)
#include "tst_kopierentabbladen.moc"
