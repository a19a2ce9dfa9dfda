// The closing and period tabs of page "&Diversen", created by their class names in a
// window of 1024 x 768: what they show at creation, that nothing is squeezed, and
// what their start buttons take from the edits. With NORVEK_SCHERMAFDRUKKEN set to
// a folder each tab is saved there as <class>.png.

#include "AfsluitingOpzet.h"

#include "app/TabbladFabriek.h"
#include "common/Meldingen.h"
#include "common/ui/TabSheetForm.h"
#include "data/ui/FrmLookup.h"
#include "journal/ui/StatusVerwerking.h"
#include "masterdata/ui/RelatieNummerEdit.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/KnopEdit.h"
#include "support/ModaalBestuurder.h"
#include "support/ProgrammaAfhandeling.h"
#include "support/SchermControle.h"
#include "vat_assets_closing/ui/RelatieBereikGroep.h"
#include "vat_assets_closing/ui/TbsDivAflFac.h"
#include "vat_assets_closing/ui/TbsDivAfrPer.h"
#include "vat_assets_closing/ui/TbsDivBal610.h"
#include "vat_assets_closing/ui/TbsDivJrAfsl.h"
#include "vat_assets_closing/ui/TbsDivOpsFac.h"
#include "vat_assets_closing/ui/TbsDivOvbPer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using namespace afsluiting;
using namespace Qt::StringLiterals;

namespace {

// Builds the fixture every tab test shares: the 2024 calendar, capital account 900 in the control
// record, day books 1 and 70, cost centre 10 and accounts 900 and 1100, with -100 and +100 in
// period 61. The tables are then refreshed so the tabs read the new rows.
void vul(TestBoekhouding &fx)
{
    kalender(fx);
    controle(fx, u"GrootboekKapitaal"_s, 900);
    controle(fx, u"Licentienaam"_s, u"Bakkerij De Korenschoof"_s);
    fx.voegToe(u"Dagboeken"_s, {{u"Nummer"_s, 1}, {u"Naam"_s, u"Kas"_s}, {u"Soort"_s, 1}});
    fx.voegToe(u"Dagboeken"_s, {{u"Nummer"_s, 70}, {u"Naam"_s, u"Memoriaal afronding"_s}, {u"Soort"_s, 6}});
    fx.voegToe(u"Kostenplaatsen"_s, {{u"Nummer"_s, 10}, {u"Naam"_s, u"Winkel"_s}});
    grootboek(fx, 900, "B", {{u"Saldo61"_s, geld("-100")}});
    grootboek(fx, 1100, "B", {{u"Saldo61"_s, geld("100")}});
    TabellenVernieuwen();
}

// Hosts one tab, created by class name, in a shown 1024 x 768 window with no margins.
struct Venster {
    QWidget venster;
    std::unique_ptr<TTabSheetForm> tab;

    explicit Venster(const QString &klasse)
    {
        venster.resize(1024, 768);
        auto *layout = new QVBoxLayout(&venster);
        layout->setContentsMargins(0, 0, 0, 0);
        // MaakTabblad can give null for an unknown class; tabbladPast checks for it.
        tab.reset(MaakTabblad(klasse, &venster));
        if (tab)
            layout->addWidget(tab.get());
        venster.show();
    }
    ~Venster()
    {
        // FormClose runs first. Because tab is declared after venster, the unique_ptr deletes the
        // tab before the window, so the window never deletes it again as a child.
        if (tab)
            tab->FormClose();
    }
    // Gives null when the tab is not of type T; the tests check the first cast.
    template <typename T> T *als() { return qobject_cast<T *>(tab.get()); }
};

} // namespace

class TstAfsluitingTabbladen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Registers every tab class once, so MaakTabblad can build them by name.
    void initTestCase() { RegistreerAlleTabbladen(); }
    void tabbladPast_data();
    void tabbladPast();
    void jaarafsluiting();
    void jaarafsluitingEuroVerborgen_data();
    void jaarafsluitingEuroVerborgen();
    void jaarafsluitingKoersGeenGetal();
    void beginbalans();
    void afronden();
    void kopierenPeriode();
    void afletteren();
    void opschonen();
    void opschonenFouteDatum_data();
    void opschonenFouteDatum();
    void legeTmTotHetLaatste_data();
    void legeTmTotHetLaatste();
};

void TstAfsluitingTabbladen::tabbladPast_data()
{
    QTest::addColumn<QString>("klasse");
    // One row for each of the six closing and period tabs.
    for (const char *k : {"TTbsDivJrAfsl", "TTbsDivBal610", "TTbsDivAflFac", "TTbsDivOpsFac", "TTbsDivAfrPer", "TTbsDivOvbPer"})
        QTest::newRow(k) << QString::fromLatin1(k);
}

void TstAfsluitingTabbladen::tabbladPast()
{
    QFETCH(QString, klasse);
    TestBoekhouding fx;
    vul(fx);
    MeldingScript meldingen;
    Venster v(klasse);
    QVERIFY2(v.tab, qPrintable(klasse));
    QVERIFY(QTest::qWaitForWindowExposed(&v.venster));
    QCOMPARE(v.venster.size(), QSize(1024, 768));
    // AfgekapteDelen must list nothing cut off at this window size.
    QCOMPARE(AfgekapteDelen(v.tab.get()), QStringList());
    // Creating a tab must not show any message.
    QVERIFY2(meldingen.teksten().isEmpty(), qPrintable(meldingen.teksten().join(u'\n')));
    // With the variable set, the shown window is saved as <class>.png in that folder.
    const QString map = qEnvironmentVariable("NORVEK_SCHERMAFDRUKKEN");
    if (!map.isEmpty())
        QVERIFY(v.venster.grab().save(QDir(map).filePath(klasse + QStringLiteral(".png"))));
}

void TstAfsluitingTabbladen::jaarafsluiting()
{
    TestBoekhouding fx;
    vul(fx);
    Venster v(u"TTbsDivJrAfsl"_s);
    auto *tab = v.als<TTbsDivJrAfsl>();
    QVERIFY(tab);
    // The year comes from the 2024 calendar; the deletion boundary in the two checkbox texts is
    // the end of 2022.
    QCOMPARE(tab->LabelJaarafsluiting->text(), u"Huidig jaar van 01-01-2024 t/m 31-12-2024 wordt afgesloten"_s);
    QCOMPARE(tab->CheckBoxVerwGrbM->text(), u"Grootboekmutaties verwijderen voor 31-12-2022"_s);
    QCOMPARE(tab->CheckBoxVerwJnlM->text(), u"Journaalmutaties verwijderen voor 31-12-2022"_s);
    QVERIFY(tab->CheckBoxBegBalDoor->isChecked());
    QVERIFY(!tab->CheckBoxVerwLogboek->isChecked() && !tab->CheckBoxConvEuro->isChecked());
    // The default rate is 2 and shows with five decimals and a comma.
    QCOMPARE(tab->RzNumericEditKoersEuro->text(), u"2,00000"_s);
    QVERIFY(tab->GroupBoxStatus->LabelStatus->text().isEmpty());
    // The rate is shown as it is taken: five decimals.
    tab->RzNumericEditKoersEuro->setText(u"2.203714"_s);
    Q_EMIT tab->RzNumericEditKoersEuro->editingFinished();
    // For example, "2.203714" typed with a point is kept as 2,20371.
    QCOMPARE(tab->RzNumericEditKoersEuro->text(), u"2,20371"_s);

    // Nee to the first question: nothing happens, and the button stays off until the tab is opened again.
    MeldingScript m;
    m.antwoorden({false});
    QTest::mouseClick(tab->ButtonStart, Qt::LeftButton);
    QVERIFY(!tab->ButtonStart->isEnabled());
    QCOMPARE(tab->uitkomst(), Jaarafsluiting::Uitkomst::Gestopt);
    // The control record's start date is still 2024-01-01, so nothing was closed.
    QCOMPARE(fx.waarde(u"SELECT Begindatum01 FROM Controlebestand"_s).toString(), u"2024-01-01"_s);

    // A second window builds a fresh tab whose button is enabled again. The two true answers
    // accept both questions of the closing.
    Venster tweede(u"TTbsDivJrAfsl"_s);
    auto *opnieuw = tweede.als<TTbsDivJrAfsl>();
    m.antwoorden({true, true});
    opnieuw->ButtonStartClick();
    QCOMPARE(opnieuw->uitkomst(), Jaarafsluiting::Uitkomst::Afgesloten);
    QCOMPARE(opnieuw->GroupBoxStatus->LabelStatus->text(), u"Afsluiten is gereed"_s);
    // With the beginning balance carried over, capital account 900 starts at 0,00.
    QCOMPARE(bedrag(fx, u"SELECT Beginbalans FROM Grootboekrekeningen WHERE Nummer = 900"_s), u"0,00"_s);
    // The tab still shows the closed year.
    QCOMPARE(opnieuw->LabelJaarafsluiting->text(), u"Huidig jaar van 01-01-2024 t/m 31-12-2024 wordt afgesloten"_s);
}

void TstAfsluitingTabbladen::jaarafsluitingEuroVerborgen_data()
{
    QTest::addColumn<QString>("valuta");
    QTest::addColumn<bool>("zichtbaar");
    // An empty or "NLG" currency shows the euro conversion; "EUR" in any letter case hides it.
    QTest::newRow("leeg") << QString() << true;
    QTest::newRow("NLG") << u"NLG"_s << true;
    QTest::newRow("EUR") << u"EUR"_s << false;
    QTest::newRow("eur") << u"eur"_s << false;
    QTest::newRow("Eur") << u"Eur"_s << false;
}

void TstAfsluitingTabbladen::jaarafsluitingEuroVerborgen()
{
    QFETCH(QString, valuta);
    QFETCH(bool, zichtbaar);
    TestBoekhouding fx;
    vul(fx);
    // An empty row value stores NULL rather than an empty string.
    controle(fx, u"ValutaSoort"_s, valuta.isEmpty() ? QVariant() : QVariant(valuta));
    Venster v(u"TTbsDivJrAfsl"_s);
    auto *tab = v.als<TTbsDivJrAfsl>();
    QCOMPARE(tab->CheckBoxConvEuro->isVisible(), zichtbaar);
    QCOMPARE(tab->LabelKoersEuro->isVisible(), zichtbaar);
    QCOMPARE(tab->RzNumericEditKoersEuro->isVisible(), zichtbaar);
}

// A rate that is no number, with the conversion ticked, is told and the closing does not
// start: it would close the year without the conversion asked for. Corrected, it runs.
void TstAfsluitingTabbladen::jaarafsluitingKoersGeenGetal()
{
    TestBoekhouding fx;
    vul(fx);
    controle(fx, u"ValutaSoort"_s, u"NLG"_s);
    controle(fx, u"GrootboekVerschillen"_s, 1100);
    ProgrammaAfhandeling afhandeling;
    MeldingScript m;
    Venster v(u"TTbsDivJrAfsl"_s);
    // The window must be active for the clicks and keys to move focus; the hasFocus check depends
    // on it.
    QApplication::setActiveWindow(&v.venster);
    QVERIFY(QTest::qWaitForWindowActive(&v.venster));
    auto *tab = v.als<TTbsDivJrAfsl>();
    tab->CheckBoxConvEuro->setChecked(true);
    QTest::mouseClick(tab->RzNumericEditKoersEuro, Qt::LeftButton);
    tab->RzNumericEditKoersEuro->selectAll();
    // The text has a capital letter O where a digit belongs, so it is no number.
    QTest::keyClicks(tab->RzNumericEditKoersEuro, u"2,2O371"_s);
    QTest::mouseClick(tab->ButtonStart, Qt::LeftButton);
    QCOMPARE(m.teksten(), QStringList{u"De ingevoerde koers bij Koers Euro is niet correct"_s});
    // The wrong text is kept and focus goes back to the rate, so the user can correct it.
    QCOMPARE(tab->RzNumericEditKoersEuro->text(), u"2,2O371"_s);
    QVERIFY(tab->RzNumericEditKoersEuro->hasFocus());
    // The button stays enabled: a rejected rate does not use up the tab's one run.
    QVERIFY(tab->ButtonStart->isEnabled());
    QCOMPARE(tab->uitkomst(), Jaarafsluiting::Uitkomst::Gestopt);

    m.wis();
    m.antwoorden({true, true});
    tab->RzNumericEditKoersEuro->selectAll();
    // The same rate typed correctly now lets the closing run.
    QTest::keyClicks(tab->RzNumericEditKoersEuro, u"2,20371"_s);
    QTest::mouseClick(tab->ButtonStart, Qt::LeftButton);
    QCOMPARE(tab->uitkomst(), Jaarafsluiting::Uitkomst::Afgesloten);
    // The conversion was done, so the currency in the control record is now EUR.
    QCOMPARE(fx.waarde(u"SELECT ValutaSoort FROM Controlebestand"_s).toString(), u"EUR"_s);
}

void TstAfsluitingTabbladen::beginbalans()
{
    TestBoekhouding fx;
    vul(fx);
    Venster v(u"TTbsDivBal610"_s);
    auto *tab = v.als<TTbsDivBal610>();
    QCOMPARE(tab->LabelUitleg->text(),
             u"Hiermee kunt u de eindbalans van periode 61 overboeken als beginbalans voor de huidige periode"_s);
    // The explanation label is bold.
    QVERIFY(tab->LabelUitleg->font().bold());
    MeldingScript m;
    m.antwoorden({true});
    QTest::mouseClick(tab->ButtonStart, Qt::LeftButton);
    QCOMPARE(tab->uitkomst(), BeginbalansDoorboeken::Uitkomst::Doorgeboekt);
    // After a run the button is disabled.
    QVERIFY(!tab->ButtonStart->isEnabled());
    QCOMPARE(tab->GroupBoxStatus->LabelStatus->text(), u"Doorboeken beginbalans is gereed"_s);
    // Account 1100's beginning balance is its period 61 balance of 100 from vul.
    QCOMPARE(bedrag(fx, u"SELECT Beginbalans FROM Grootboekrekeningen WHERE Nummer = 1100"_s), u"100,00"_s);
}

void TstAfsluitingTabbladen::afronden()
{
    TestBoekhouding fx;
    vul(fx);
    // Period 63 gets -4000 on account 900 and 4000 on account 1100.
    fx.db().voerUit(u"UPDATE Grootboekrekeningen SET Saldo63 = CASE Nummer WHEN 900 THEN -4000 ELSE 4000 END"_s);
    Venster v(u"TTbsDivAfrPer"_s);
    auto *tab = v.als<TTbsDivAfrPer>();
    // The period starts at 61 and can only be changed through the lookup.
    QCOMPARE(tab->RzButtonEditPeriode->text(), u"61"_s);
    QVERIFY(tab->RzButtonEditPeriode->isReadOnly());
    // No day book is chosen at first; the cost centre list starts with "<Leeg>".
    QCOMPARE(tab->JvDBLookupComboDagboek->currentIndex(), -1);
    QCOMPARE(tab->JvDBLookupComboKstP->itemText(0), u"<Leeg>"_s);
    QCOMPARE(tab->JvDBLookupComboKstP->itemText(1), u"10 Winkel"_s);
    // The lookup lists the six history years 61 to 66, which are 2023 back to 2018.
    QCOMPARE(tab->PeriodeLookup->ListBoxZoeken->count(), 6);
    QCOMPARE(tab->PeriodeLookup->ListBoxZoeken->item(0)->text(), u"61: 01-01-2023 t/m 31-12-2023"_s);
    QCOMPARE(tab->PeriodeLookup->ListBoxZoeken->item(5)->text(), u"66: 01-01-2018 t/m 31-12-2018"_s);

    // F4 shows the history years; the chosen line's number becomes the period.
    auto gekozen = BijModaal<TFrmLookupPeriodeNaar>([](TFrmLookupPeriodeNaar *d) {
        // Rows 0 to 5 hold periods 61 to 66, so row 2 is period 63.
        d->ListBoxZoeken->setCurrentRow(2);
        d->ButtonSelecteren->click();
    });
    tab->RzButtonEditPeriode->setFocus();
    QTest::keyClick(tab->RzButtonEditPeriode, Qt::Key_F4);
    // True only when the modal handler ran and chose a line.
    QVERIFY(*gekozen);
    QCOMPARE(tab->RzButtonEditPeriode->text(), u"63"_s);

    // Without a day book the run does nothing.
    MeldingScript m;
    tab->ButtonStartClick();
    QCOMPARE(tab->uitkomst(), AfrondingPeriode::Uitkomst::Ongeldig);
    // Even the invalid run disables the button, hence a second window for the real run.
    QVERIFY(!tab->ButtonStart->isEnabled());

    Venster tweede(u"TTbsDivAfrPer"_s);
    auto *t2 = tweede.als<TTbsDivAfrPer>();
    t2->RzButtonEditPeriode->setText(u"63"_s);
    // Picks day book 70, "Memoriaal afronding" from vul, by its number.
    t2->JvDBLookupComboDagboek->setCurrentIndex(t2->JvDBLookupComboDagboek->findData(70));
    t2->ButtonStartClick();
    QCOMPARE(t2->uitkomst(), AfrondingPeriode::Uitkomst::Afgerond);
    // Both lines are booked in day book 70 in period 63, dated 2021-12-31, because 63 is the year
    // 2021: 0,40 debit on 900 and 0,40 credit on 1100.
    QCOMPARE(opzet::journaal(fx), (QStringList{u"70/63/2021-12-31/1 900 0 0,40 D Automatische afronding 63"_s,
                                               u"70/63/2021-12-31/2 1100 0 0,40 C Automatische afronding 63"_s}));
}

void TstAfsluitingTabbladen::kopierenPeriode()
{
    TestBoekhouding fx;
    vul(fx);
    Venster v(u"TTbsDivOvbPer"_s);
    auto *tab = v.als<TTbsDivOvbPer>();
    QCOMPARE(tab->RzButtonEditPerVan->text(), u"0"_s);
    QCOMPARE(tab->RzButtonEditPerTm->text(), u"12"_s);
    // The copy defaults to periods 0 through 12 into history year 66.
    QCOMPARE(tab->RzButtonEditPerNaar->text(), u"66"_s);
    // The target list has three entries, starting at 64.
    QCOMPARE(tab->PeriodeLookupNaar->ListBoxZoeken->count(), 3);
    QCOMPARE(tab->PeriodeLookupNaar->ListBoxZoeken->item(0)->text(), u"64: 01-01-2020 t/m 31-12-2020"_s);
    // The range picker lists the opening balance, the year and the history years.
    QCOMPARE(PeriodeLookup()->ListBoxZoeken->count(), 19);

    // Picking a history year as the start copies that year alone.
    auto gekozen = BijModaal<TFrmLookupPeriode>([](TFrmLookupPeriode *d) {
        // The 19 rows are the opening balance (row 0), months 1 to 12 (rows 1 to 12), then 61 to
        // 66 (rows 13 to 18), so row 14 is 62.
        d->ListBoxZoeken->setCurrentRow(14); // "62: ..."
        d->ButtonSelecteren->click();
    });
    tab->RzButtonEditPerVanButtonClick();
    QVERIFY(*gekozen);
    QCOMPARE(tab->RzButtonEditPerVan->text(), u"62"_s);
    // Choosing a history year as the start sets the end to that same year.
    QCOMPARE(tab->RzButtonEditPerTm->text(), u"62"_s);

    tab->RzButtonEditPerVan->setText(u"20"_s);
    tab->RzButtonEditPerNaar->setText(u"65"_s);
    MeldingScript m;
    tab->ButtonStartClick();
    QCOMPARE(tab->uitkomst(), PeriodeKopieren::Uitkomst::Gekopieerd);
    // After the copy, the range goes back to 0 through 12.
    QCOMPARE(tab->RzButtonEditPerVan->text(), u"0"_s);
    QCOMPARE(tab->RzButtonEditPerTm->text(), u"12"_s);
    QCOMPARE(tab->GroupBoxStatus->LabelStatus->text(), u"Kopiëren periode is gereed"_s);
    QVERIFY(!tab->ButtonStart->isEnabled());

    Venster tweede(u"TTbsDivOvbPer"_s);
    auto *t2 = tweede.als<TTbsDivOvbPer>();
    t2->RzButtonEditPerNaar->setText(u"63"_s);
    t2->ButtonStartClick();
    // Target 63 is rejected as invalid and the target edit is reset to 0.
    QCOMPARE(t2->RzButtonEditPerNaar->text(), u"0"_s);
    QCOMPARE(t2->uitkomst(), PeriodeKopieren::Uitkomst::Ongeldig);
    // Neither copy run showed any message.
    QCOMPARE(m.teksten(), QStringList());
}

void TstAfsluitingTabbladen::afletteren()
{
    TestBoekhouding fx;
    vul(fx);
    Venster v(u"TTbsDivAflFac"_s);
    auto *tab = v.als<TTbsDivAflFac>();
    // Gegevens is the shared debtor and creditor range group of the tab.
    RelatieBereikGroep *g = tab->Gegevens;
    QCOMPARE(g->GroupBoxGegevens->title(), u"Gegevens afletteren"_s);
    QCOMPARE(g->CheckBoxDebiteuren->text(), u"Debiteuren afletteren"_s);
    QCOMPARE(g->RzButtonEditDebTm->text(), u"999999"_s);
    // Relation numbers in the range edits take at most six digits.
    QCOMPARE(g->RzButtonEditCreTm->maxLength(), 6);
    g->RzButtonEditDebVan->setText(u"500"_s);
    g->RzButtonEditDebTm->setText(u"100"_s);
    g->RzButtonEditCreVan->setText(u"7"_s);
    g->RzButtonEditCreTm->setText(u"abc"_s); // counts as 0: the range becomes 0 t/m 0
    MeldingScript m;
    m.antwoorden({true});
    QTest::mouseClick(tab->ButtonStart, Qt::LeftButton);
    QCOMPARE(tab->uitkomst(), FacturenAfletteren::Uitkomst::Afgeletterd);
    // A start above its end is brought down to the end: debtors 500 through 100 become 100 through
    // 100. The creditor end "abc" reads as 0, so creditors 7 through 0 become 0 through 0.
    QCOMPARE((QStringList{g->RzButtonEditDebVan->text(), g->RzButtonEditDebTm->text(), g->RzButtonEditCreVan->text(),
                          g->RzButtonEditCreTm->text()}),
             (QStringList{u"100"_s, u"100"_s, u"0"_s, u"0"_s}));
    // The log line holds both ranges as kind/start/end.
    QCOMPARE(fx.logboek().first(), u"Afletteren facturen: D/100/100 C/0/0"_s);
    QCOMPARE(tab->GroupBoxStatus->LabelStatus->text(), u"Afletteren is gereed"_s);
}

void TstAfsluitingTabbladen::opschonen()
{
    TestBoekhouding fx;
    vul(fx);
    Venster v(u"TTbsDivOpsFac"_s);
    auto *tab = v.als<TTbsDivOpsFac>();
    QCOMPARE(tab->Gegevens->CheckBoxCrediteuren->text(), u"Crediteuren opschonen"_s);
    // The default limit date is 31-12-2022.
    QCOMPARE(tab->JvDateEditTm->text(), u"31-12-2022"_s);
    // A date in or after the last closed year is put back to the end of the year before it.
    tab->JvDateEditTm->setText(u"15-03-2023"_s);
    // The exit handler is called directly, since no focus change takes place here.
    tab->JvDateEditTmExit();
    QCOMPARE(tab->JvDateEditTm->text(), u"31-12-2022"_s);
    tab->JvDateEditTm->setText(u"30-06-2021"_s);
    MeldingScript m;
    m.antwoorden({true});
    tab->ButtonStartClick();
    QCOMPARE(tab->uitkomst(), FacturenOpschonen::Uitkomst::Opgeschoond);
    // With the ranges untouched, both run over 0 through 999999 up to the date typed.
    QCOMPARE(fx.logboek().first(), u"Opschonen facturen: D/0/999999 C/0/999999 30-06-2021"_s);
    QCOMPARE(tab->GroupBoxStatus->LabelStatus->text(), u"Opschonen is gereed"_s);
}

void TstAfsluitingTabbladen::opschonenFouteDatum_data()
{
    QTest::addColumn<QString>("getypt");
    // One date that does not exist and one typed without separators.
    QTest::newRow("niet bestaand") << u"31-02-2021"_s;
    QTest::newRow("zonder scheiding") << u"30062021"_s;
}

// A wrong limit date is told with the field's own message and kept; the run, once per
// opening of the tab, is not used up by it and runs on the date corrected.
void TstAfsluitingTabbladen::opschonenFouteDatum()
{
    QFETCH(QString, getypt);
    TestBoekhouding fx;
    vul(fx);
    ProgrammaAfhandeling afhandeling;
    MeldingScript m;
    Venster v(u"TTbsDivOpsFac"_s);
    QApplication::setActiveWindow(&v.venster);
    QVERIFY(QTest::qWaitForWindowActive(&v.venster));
    auto *tab = v.als<TTbsDivOpsFac>();
    const QStringList logVoor = fx.logboek();
    QTest::mouseClick(tab->JvDateEditTm, Qt::LeftButton);
    tab->JvDateEditTm->selectAll();
    QTest::keyClicks(tab->JvDateEditTm, getypt);
    QTest::mouseClick(tab->ButtonStart, Qt::LeftButton);
    // Pending events are handled before the message and the focus are checked.
    QCoreApplication::processEvents();
    QCOMPARE(m.teksten(), QStringList{u"De ingevoerde datum bij Facturen opschonen voor is niet correct: gebruik dd-mm-jjjj"_s});
    QCOMPARE(tab->JvDateEditTm->text(), getypt);
    QVERIFY(tab->JvDateEditTm->hasFocus());
    QVERIFY(tab->ButtonStart->isEnabled());
    QCOMPARE(tab->uitkomst(), FacturenOpschonen::Uitkomst::Gestopt);
    // The log is unchanged, so the rejected date started no run.
    QCOMPARE(fx.logboek(), logVoor);

    m.wis();
    // One true answer accepts the cleanup's question on the corrected date.
    m.antwoorden({true});
    tab->JvDateEditTm->selectAll();
    QTest::keyClicks(tab->JvDateEditTm, u"30-06-2021"_s);
    QTest::mouseClick(tab->ButtonStart, Qt::LeftButton);
    QCOMPARE(tab->uitkomst(), FacturenOpschonen::Uitkomst::Opgeschoond);
    QCOMPARE(fx.logboek().first(), u"Opschonen facturen: D/0/999999 C/0/999999 30-06-2021"_s);
}

// An empty "t/m" relation number reads as 999999, as every other range edit reads
// it: the last relation is in the run, for debtors and creditors alike. Relation
// 999999 holds +100,00 and -100,00 open and a settled invoice, all of 2020.
void TstAfsluitingTabbladen::legeTmTotHetLaatste_data()
{
    QTest::addColumn<QString>("klasse");
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("telling");
    QTest::addColumn<int>("verwacht");
    QTest::newRow("afletteren") << u"TTbsDivAflFac"_s << u"Afletteren facturen: D/0/999999 C/0/999999"_s
                                << u"SELECT count(*) FROM %1Facturen WHERE %2nummer = 999999 AND Saldo = 0"_s << 3;
    QTest::newRow("opschonen") << u"TTbsDivOpsFac"_s << u"Opschonen facturen: D/0/999999 C/0/999999 31-12-2022"_s
                               << u"SELECT count(*) FROM %1Facturen WHERE %2nummer = 999999"_s << 2;
}

void TstAfsluitingTabbladen::legeTmTotHetLaatste()
{
    QFETCH(QString, klasse);
    QFETCH(QString, log);
    QFETCH(QString, telling);
    QFETCH(int, verwacht);
    TestBoekhouding fx;
    vul(fx);
    // For both relation kinds: relation 999999 with three invoices of May 2020. Invoice 1 is open
    // at +100, invoice 2 at -100, and invoice 3 is 50, paid in full, at 0.
    for (const auto &[relatie, nummer] : {std::pair{u"Debiteur"_s, u"Debiteurennummer"_s}, {u"Crediteur"_s, u"Crediteurennummer"_s}}) {
        fx.voegToe(relatie + u"en"_s, {{u"Nummer"_s, 999999}, {u"Naam"_s, u"De laatste"_s}});
        int factuur = 0;
        for (const char *saldo : {"100", "-100", "0"}) {
            ++factuur;
            fx.voegToe(relatie + u"enFacturen"_s, {{nummer, 999999},
                                                   {u"Factuur"_s, factuur},
                                                   {u"Factuurdatum"_s, QDate(2020, 5, factuur)},
                                                   {u"Bedrag"_s, geld(factuur == 3 ? "50" : saldo)},
                                                   {u"Betaald"_s, geld(factuur == 3 ? "50" : "0")},
                                                   {u"Saldo"_s, geld(saldo)},
                                                   {u"Periode"_s, 0}});
        }
    }
    Venster v(klasse);
    // Both tab classes carry a Gegevens group and ButtonStart; the cast follows the row's class.
    RelatieBereikGroep *g = klasse == u"TTbsDivAflFac" ? v.als<TTbsDivAflFac>()->Gegevens : v.als<TTbsDivOpsFac>()->Gegevens;
    QPushButton *start = klasse == u"TTbsDivAflFac" ? v.als<TTbsDivAflFac>()->ButtonStart : v.als<TTbsDivOpsFac>()->ButtonStart;
    // Both "t/m" edits are cleared before the run.
    g->RzButtonEditDebTm->clear();
    g->RzButtonEditCreTm->clear();
    MeldingScript m;
    m.antwoorden({true});
    QTest::mouseClick(start, Qt::LeftButton);
    // After the run the cleared edits show 999999.
    QCOMPARE(g->RzButtonEditDebTm->text(), u"999999"_s);
    QCOMPARE(g->RzButtonEditCreTm->text(), u"999999"_s);
    QCOMPARE(fx.logboek().first(), log);
    // arg fills %1 and %2 with the same word, giving "DebiteurenFacturen" and "Debiteurennummer".
    // Letter matching leaves all three invoices at 0; cleanup to 31-12-2022 leaves two.
    QCOMPARE(fx.waarde(telling.arg(u"Debiteuren"_s, u"Debiteuren"_s)).toInt(), verwacht);
    QCOMPARE(fx.waarde(telling.arg(u"Crediteuren"_s, u"Crediteuren"_s)).toInt(), verwacht);
}

// Builds the application object the widget tests need and runs every test slot.
QTEST_MAIN(TstAfsluitingTabbladen)
#include "tst_afsluitingtabbladen.moc"
