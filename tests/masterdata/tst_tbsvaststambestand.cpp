/*
 * Qt Test cases for the company settings tab TTbsVastStambestand, whose eight pages edit three
 * records. TableACtr is the control record, TableAAfsC is edited on the depreciation page and
 * StandFac's TableFCtr on the payment terms page, each with its own navigator. The slots drive
 * pages and fields as a user would, and check what is shown, what is stored and which messages
 * MeldingScript catches; MeldingScript also answers questions from the list passed to antwoorden.
 * A few slots call DatumsPeriodenBerekenen and DebiteurenMandatenAanmaken directly. The helpers
 * prepare a calendar, show the tab in an active window and build the expected date message.
 */
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "common/Voortgang.h"
#include "common/ui/QtMeldingAfhandeling.h"
#include "data/DataModules.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "data/ui/FrmSelecties.h"
#include "masterdata/MandatenAanmaken.h"
#include "masterdata/PeriodenBerekenen.h"
#include "masterdata/ui/KeuzeCombo.h"
#include "masterdata/ui/TbsVastStamPaginas.h"
#include "masterdata/ui/TbsVastStambestand.h"
#include "masterdata/ui/VeldHulp.h"
#include "platform/db/Currency.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/KnopEdit.h"
#include "support/ModaalBestuurder.h"
#include "support/ProgrammaAfhandeling.h"
#include "support/TestBoekhouding.h"

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

// One slot per case. A _data slot feeds its rows to the slot of the same name.
class TstTbsVastStambestand : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void paginasEnNavigators();
    void veldVanElkePagina_data();
    void veldVanElkePagina();
    void datumsBerekenen_data();
    void datumsBerekenen();
    void datumsBerekenenWeigert();
    void ongeldigeDatum_data();
    void ongeldigeDatum();
    void ongeldigeDatumEenBox_data();
    void ongeldigeDatumEenBox();
    void verkeerdeInvoerAnderePagina_data();
    void verkeerdeInvoerAnderePagina();
    void maximumperiodeVerlagenWistDatums();
    void geweigerdePost();
    void doorlopenWijzigtNiets();
    void grootboekPagina();
    void maskerBijVerlaten();
    void mapKnop();
    void betalingstermijnen();
    void mandatenRun();
    void mandatenKnop();
};

namespace {

// Casts the editor to QLineEdit, so `veld` must name a line-edit based field on page `p`.
QString datumTekst(TTbsVastStamPagina *p, const QString &veld)
{
    return qobject_cast<QLineEdit *>(p->editor(veld))->text();
}

void zetKalender(TestBoekhouding &fx, int maximum, const QDate &begin)
{
    // Writes the number of periods and the start of period 1 straight to Controlebestand, with the
    // date as ISO text. It then refreshes the tables so TableACtr sees the new values.
    fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET Maximumperiode = ?, Begindatum01 = ?"),
                    {maximum, begin.toString(Qt::ISODate)});
    TabellenVernieuwen();
}

// The calendar of 2024 in twelve months, worked out and saved as a user does it.
bool maandkalender(TestBoekhouding &fx, MeldingScript &meldingen)
{
    zetKalender(fx, 12, QDate(2024, 1, 1));
    // Answers yes to the confirmation that DatumsPeriodenBerekenen asks. The computation leaves
    // the record in edit, as datumsBerekenen shows, so the post is what saves it. The result is
    // true only when both steps succeed.
    meldingen.antwoorden({true});
    return DatumsPeriodenBerekenen(StandJet().TableACtr) && StandJet().TableACtr.post();
}

// The tab shown in an active window, and the date field `veld` of its page "Perioden";
// null when the window does not become active.
DatumEdit *periodeVeld(TTbsVastStambestand &tab, const QString &veld)
{
    tab.show();
    QApplication::setActiveWindow(&tab);
    if (!QTest::qWaitForWindowActive(&tab))
        return nullptr;
    // Assumes that the current page is "Perioden". It returns null when that page's editor for
    // `veld` is not a DatumEdit.
    return qobject_cast<DatumEdit *>(qobject_cast<TTbsVastStamPerioden *>(tab.pagina())->editor(veld));
}

// What the user reads when a date field on "Perioden" holds no date.
QString geenDatum(const QString &veld)
{
    // Splits the field name into its word and period number. For "Begindatum01", chopped(2) gives
    // "Begindatum" and right(2).toInt() gives 1, so the text names "Begindatum periode 1";
    // "Einddatum05" gives "Einddatum periode 5".
    return QStringLiteral("De ingevoerde datum bij %1 periode %2 is niet correct: gebruik dd-mm-jjjj")
        .arg(veld.chopped(2))
        .arg(veld.right(2).toInt());
}

} // namespace

void TstTbsVastStambestand::paginasEnNavigators()
{
    TestBoekhouding fx;
    TTbsVastStambestand tab;
    tab.show();
    QCOMPARE(Hoofdscherm().TabelInBewerking, &StandJet().TableACtr);
    QCOMPARE(tab.PCStambestand->count(), 8);
    const QStringList titels{QStringLiteral("Perioden"), QStringLiteral("Grootboekrekeningen"), QStringLiteral("BTW"),
                             QStringLiteral("Afschrijvingen"), QStringLiteral("SEPA betalingen en incasso"),
                             QStringLiteral("Diversen"), QStringLiteral("Betalingstermijnen"), QStringLiteral("Import")};
    for (int i = 0; i < 8; ++i)
        QCOMPARE(tab.PCStambestand->tabText(i), titels[i]);
    QVERIFY(qobject_cast<TTbsVastStamPerioden *>(tab.pagina()));
    // On "Perioden" only the control record's navigator shows.
    QVERIFY(tab.DBNavigatorCtr->isVisible() && !tab.DBNavigatorAfsC->isVisible() && !tab.DBNavigatorFCtr->isVisible());
    // The control record is a single row, so the navigator hides adding and jumping to the first
    // record.
    QVERIFY(!tab.DBNavigatorCtr->knop(TDBNavigator::Toevoegen)->isVisible());
    QVERIFY(!tab.DBNavigatorCtr->knop(TDBNavigator::Eerste)->isVisible());
    QCOMPARE(tab.DBNavigatorCtr->knop(TDBNavigator::Opslaan)->toolTip(), QStringLiteral("Wijzigingen opslaan"));
    // While the tab is open, all three records go into edit as soon as a field changes.
    QVERIFY(StandJet().TableACtr.autoEdit && StandJet().TableAAfsC.autoEdit && StandFac().TableFCtr.autoEdit);
    tab.PCStambestand->setCurrentIndex(3);
    QVERIFY(qobject_cast<TTbsVastStamAfschr *>(tab.pagina()));
    // The depreciation page shows its own navigator, and the payment terms page shows the
    // invoicing control record's navigator.
    QVERIFY(!tab.DBNavigatorCtr->isVisible() && tab.DBNavigatorAfsC->isVisible());
    tab.PCStambestand->setCurrentIndex(6);
    QVERIFY(qobject_cast<TTbsVastStamBetTerm *>(tab.pagina()));
    QVERIFY(tab.DBNavigatorFCtr->isVisible() && !tab.DBNavigatorAfsC->isVisible());
    // Switching pages leaves an edit as it is.
    StandJet().TableACtr.edit();
    tab.PCStambestand->setCurrentIndex(5);
    QCOMPARE(StandJet().TableACtr.staat(), Dataset::Staat::Wijzigen);
    StandJet().TableACtr.cancel();
    tab.FormClose();
    // After closing, the tab has no current page, autoEdit is off on all three records and the
    // main screen has no table in edit.
    QVERIFY(!tab.pagina());
    QVERIFY(!Hoofdscherm().TabelInBewerking);
    QVERIFY(!StandJet().TableACtr.autoEdit && !StandJet().TableAAfsC.autoEdit && !StandFac().TableFCtr.autoEdit);
}

void TstTbsVastStambestand::veldVanElkePagina_data()
{
    QTest::addColumn<int>("pagina");
    QTest::addColumn<QString>("veld");
    QTest::addColumn<QString>("getoond");
    // One field per page. Einddatum61 and Licentienaam come from the fixture's own control record,
    // and 'K' shows as "Kwartaal". Journal 3 shows as "3  Verkoop". GrootboekDebiteur 1300 has no
    // matching ledger account, so it shows the bare number.
    QTest::newRow("perioden") << 0 << QStringLiteral("Einddatum61") << QStringLiteral("31-12-2001");
    QTest::newRow("grootboek") << 1 << QStringLiteral("GrootboekDebiteur") << QStringLiteral("1300");
    QTest::newRow("btw") << 2 << QStringLiteral("BTWSoortAangifte") << QStringLiteral("Kwartaal");
    QTest::newRow("afschrijvingen") << 3 << QStringLiteral("KodeVerwerking") << QStringLiteral("Achteraf");
    QTest::newRow("sepa") << 4 << QStringLiteral("ClieopBankNaam") << QStringLiteral("Rabobank");
    QTest::newRow("diversen") << 5 << QStringLiteral("Licentienaam") << QStringLiteral("Lege boekhouding");
    QTest::newRow("betalingstermijnen") << 6 << QStringLiteral("Betalingstermijn1") << QStringLiteral("15");
    QTest::newRow("import") << 7 << QStringLiteral("ImporterenDagboekD") << QStringLiteral("3  Verkoop");
}

void TstTbsVastStambestand::veldVanElkePagina()
{
    QFETCH(int, pagina);
    QFETCH(QString, veld);
    QFETCH(QString, getoond);
    TestBoekhouding fx;
    fx.voegToe(QStringLiteral("Dagboeken"), {{"Nummer", 3}, {"Naam", "Verkoop"}});
    fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET GrootboekDebiteur = 1300, BTWSoortAangifte = 'K', "
                                   "ClieopBankNaam = 'Rabobank', ImporterenDagboekD = 3"));
    TabellenVernieuwen();
    TTbsVastStambestand tab;
    tab.show();
    tab.PCStambestand->setCurrentIndex(pagina);
    QWidget *editor = tab.pagina()->editor(veld);
    QVERIFY(editor);
    QString tekst;
    // Reads the shown text by editor kind. A combo without a current entry shows its placeholder,
    // and anything else is taken to be a line edit.
    if (auto *k = qobject_cast<QComboBox *>(editor))
        tekst = k->currentIndex() >= 0 ? k->currentText() : k->placeholderText(); // a number that is no account shows bare
    else if (auto *s = qobject_cast<QSpinBox *>(editor))
        tekst = s->text();
    else
        tekst = qobject_cast<QLineEdit *>(editor)->text();
    QCOMPARE(tekst, getoond);
    tab.FormClose();
}

void TstTbsVastStambestand::datumsBerekenen_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QDate>("begin");
    QTest::addColumn<QStringList>("velden");
    QTest::addColumn<QStringList>("verwacht");
    // Twelve periods from 1 January 2024 give calendar months, and period 13 stays empty. Fields
    // 61 to 66 hold earlier years: 61 is all of 2023, 62 ends in 2022, and 66 begins on 1 January
    // 2018.
    QTest::newRow("maanden") << 12 << QDate(2024, 1, 1)
                             << QStringList{"Einddatum01", "Begindatum02", "Einddatum12", "Begindatum13", "Einddatum61",
                                            "Begindatum61", "Einddatum62", "Begindatum66"}
                             << QStringList{"31-01-2024", "01-02-2024", "31-12-2024", "", "31-12-2023", "01-01-2023",
                                            "31-12-2022", "01-01-2018"};
    // Four periods give quarters: period 1 ends on 31 March, period 4 runs from 1 October to 31
    // December, and period 5 stays empty.
    QTest::newRow("kwartalen") << 4 << QDate(2024, 1, 1) << QStringList{"Einddatum01", "Begindatum04", "Einddatum04", "Begindatum05"}
                               << QStringList{"31-03-2024", "01-10-2024", "31-12-2024", ""};
    // The day of the month stays at the 29th once February has cut it.
    QTest::newRow("31 januari") << 12 << QDate(2024, 1, 31) << QStringList{"Einddatum01", "Begindatum02", "Begindatum03", "Begindatum12"}
                                << QStringList{"28-02-2024", "29-02-2024", "29-03-2024", "29-12-2024"};
}

void TstTbsVastStambestand::datumsBerekenen()
{
    QFETCH(int, maximum);
    QFETCH(QDate, begin);
    QFETCH(QStringList, velden);
    QFETCH(QStringList, verwacht);
    TestBoekhouding fx;
    zetKalender(fx, maximum, begin);
    MeldingScript meldingen;
    meldingen.antwoorden({true});
    TTbsVastStambestand tab;
    tab.show();
    auto *perioden = qobject_cast<TTbsVastStamPerioden *>(tab.pagina());
    QCOMPARE(perioden->BitBtnDatumsBerekenen->toolTip(),
             QStringLiteral("Bereken datums op grond van aantal perioden en begindatum periode 1"));
    perioden->BitBtnDatumsBerekenen->click();
    QCOMPARE(meldingen.vragen(), QStringList{QStringLiteral("Weet u zeker dat u de periodes wilt aanpassen ?")});
    // The question defaults to No, so only an explicit yes lets the dates change.
    QCOMPARE(meldingen.regels().first().vorm, MeldingScript::Vorm::JaNeeStandaardNee);
    QCOMPARE(StandJet().TableACtr.staat(), Dataset::Staat::Wijzigen); // the user posts
    for (int i = 0; i < velden.size(); ++i)
        QCOMPARE(datumTekst(perioden, velden[i]), verwacht[i]);
    // Saving the computed dates raises no message, and the database holds them as ISO dates, which
    // the last check converts from dd-MM-yyyy to compare.
    QTest::mouseClick(tab.DBNavigatorCtr->knop(TDBNavigator::Opslaan), Qt::LeftButton);
    QCOMPARE(meldingen.meldingen(), QStringList{});
    QCOMPARE(StandJet().TableACtr.staat(), Dataset::Staat::Bladeren);
    QCOMPARE(fx.waarde(QStringLiteral("SELECT Einddatum01 FROM Controlebestand")).toString(),
             QDate::fromString(verwacht[0], QStringLiteral("dd-MM-yyyy")).toString(Qt::ISODate));
    tab.FormClose();
}

void TstTbsVastStambestand::datumsBerekenenWeigert()
{
    TestBoekhouding fx;
    zetKalender(fx, 13, QDate(2024, 1, 1));
    MeldingScript meldingen;
    meldingen.antwoorden({true, false});
    // Thirteen is not one of 1, 2, 4 or 12, so the computation is refused with one message and the
    // record is not put into edit.
    QVERIFY(!DatumsPeriodenBerekenen(StandJet().TableACtr));
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Begindatum of aantal perioden (1,2,4,12) niet correct")});
    QVERIFY(!StandJet().TableACtr.isBewerkend());
    // "Nee" to the question changes nothing either.
    zetKalender(fx, 12, QDate(2024, 1, 1));
    // With a valid count of 12, the queued "no" answer makes the call return false and leaves the
    // record untouched.
    QVERIFY(!DatumsPeriodenBerekenen(StandJet().TableACtr));
    QVERIFY(!StandJet().TableACtr.isBewerkend());
}

void TstTbsVastStambestand::ongeldigeDatum_data()
{
    QTest::addColumn<QString>("veld");
    QTest::addColumn<QString>("tekst");
    // The rows cover digits without dashes, an impossible day and a wrong end date. traag splits
    // press and release with a wait in between, so events between them are handled.
    QTest::addColumn<bool>("vinkje"); // the check mark, else "Datums berekenen"
    QTest::addColumn<bool>("traag");  // the window handles what comes between pressing and letting go
    const QString begin = QStringLiteral("Begindatum01"), einde = QStringLiteral("Einddatum05");
    QTest::newRow("cijfers, Datums berekenen") << begin << QStringLiteral("01012025") << false << false;
    QTest::newRow("31 februari, Datums berekenen") << begin << QStringLiteral("31-02-2025") << false << false;
    QTest::newRow("cijfers in een einddatum, Datums berekenen") << einde << QStringLiteral("05052025") << false << false;
    QTest::newRow("cijfers, Datums berekenen, traag geklikt") << begin << QStringLiteral("01012025") << false << true;
    QTest::newRow("cijfers, vinkje") << begin << QStringLiteral("01012025") << true << false;
    QTest::newRow("cijfers in een einddatum, vinkje") << einde << QStringLiteral("05052025") << true << false;
    QTest::newRow("cijfers, vinkje, traag geklikt") << begin << QStringLiteral("01012025") << true << true;
}

// A date that is no date, typed on "Perioden", is refused once with the reason when the
// user clicks "Datums berekenen" or the check mark: nothing is asked after it, nothing
// is computed or saved, and the field keeps what was typed for the user to correct.
void TstTbsVastStambestand::ongeldigeDatum()
{
    QFETCH(QString, veld);
    QFETCH(QString, tekst);
    QFETCH(bool, vinkje);
    QFETCH(bool, traag);
    TestBoekhouding fx;
    MeldingScript meldingen;
    QVERIFY(maandkalender(fx, meldingen));
    meldingen.wis();
    meldingen.antwoorden({true});
    // Both stored dates are read as one text, so that a single comparison at the end proves that
    // nothing was saved.
    const QString opgeslagen = fx.waarde(QStringLiteral("SELECT Begindatum01 || ' ' || Einddatum05 FROM Controlebestand")).toString();
    ProgrammaAfhandeling afhandeling;
    TTbsVastStambestand tab;
    auto *edit = periodeVeld(tab, veld);
    QVERIFY(edit);
    auto *perioden = qobject_cast<TTbsVastStamPerioden *>(tab.pagina());
    // The end of period 1 is kept, so a later comparison can show that nothing was computed.
    const QString einde01 = datumTekst(perioden, QStringLiteral("Einddatum01"));
    const QString voor = edit->text();
    // Mouse focus reason, as when a user clicks into the field.
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, tekst);
    QCOMPARE(edit->text(), tekst);

    QWidget *knop = vinkje ? static_cast<QWidget *>(tab.DBNavigatorCtr->knop(TDBNavigator::Opslaan))
                           : static_cast<QWidget *>(perioden->BitBtnDatumsBerekenen);
    if (traag) {
        QTest::mousePress(knop, Qt::LeftButton);
        QTest::qWait(50);
        QTest::mouseRelease(knop, Qt::LeftButton);
    } else {
        QTest::mouseClick(knop, Qt::LeftButton);
    }
    // Lets queued focus-out and message handling run before anything is checked.
    QTest::qWait(50);
    QCOMPARE(meldingen.meldingen(), QStringList{geenDatum(veld)});
    QCOMPARE(meldingen.vragen(), QStringList());
    // gestopt must stay 0.
    QCOMPARE(afhandeling.gestopt, 0);
    QCOMPARE(edit->text(), tekst);
    QVERIFY(edit->hasFocus());
    QCOMPARE(datumTekst(perioden, QStringLiteral("Einddatum01")), einde01);
    QCOMPARE(fx.waarde(QStringLiteral("SELECT Begindatum01 || ' ' || Einddatum05 FROM Controlebestand")).toString(), opgeslagen);

    // Corrected, the same click does its work.
    meldingen.wis();
    meldingen.antwoorden({true});
    edit->selectAll();
    QTest::keyClicks(edit, voor);
    QTest::mouseClick(knop, Qt::LeftButton);
    QCOMPARE(meldingen.meldingen(), QStringList());
    // With corrected input, the check mark saves: no question is asked and the record leaves edit.
    // "Datums berekenen" asks once and leaves the record in edit for the user to post.
    QCOMPARE(meldingen.vragen().size(), vinkje ? 0 : 1);
    QCOMPARE(edit->text(), voor);
    QCOMPARE(StandJet().TableACtr.isBewerkend(), !vinkje);
    tab.FormClose();
}

void TstTbsVastStambestand::ongeldigeDatumEenBox_data()
{
    QTest::addColumn<QString>("veld");
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<bool>("vinkje"); // the check mark, else "Datums berekenen"
    QTest::newRow("cijfers, Datums berekenen") << QStringLiteral("Begindatum01") << QStringLiteral("31122026") << false;
    QTest::newRow("maand 13 in een einddatum, Datums berekenen") << QStringLiteral("Einddatum05") << QStringLiteral("31-13-2026")
                                                                 << false;
    QTest::newRow("maand 13, vinkje") << QStringLiteral("Begindatum01") << QStringLiteral("31-13-2026") << true;
}

// The same click with the program's real boxes, whose own loop runs while one shows:
// the date is told in one box that names the field, not once by the button and once
// more because the click left the field.
void TstTbsVastStambestand::ongeldigeDatumEenBox()
{
    QFETCH(QString, veld);
    QFETCH(QString, tekst);
    QFETCH(bool, vinkje);
    TestBoekhouding fx;
    {
        // The scripted messages live only for setting up the calendar and are gone before the real
        // dialog handler is installed.
        MeldingScript meldingen;
        QVERIFY(maandkalender(fx, meldingen));
    }
    QtMeldingAfhandeling dialogen;
    MeldingAfhandeling *vorige = InstalleerMeldingAfhandeling(&dialogen);
    // The scope guard puts back the previous message handler when the slot ends, including an
    // early return from a failed check.
    const auto terug = qScopeGuard([vorige] { InstalleerMeldingAfhandeling(vorige); });
    QStringList boxen;
    QTimer kijker;
    // Every 5 ms the timer records the text of a visible modal message box and closes it with Ok.
    // The box runs its own loop, so the test cannot wait on it directly. boxen must end up with
    // exactly one text.
    connect(&kijker, &QTimer::timeout, this, [&boxen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        boxen << box->text();
        box->done(QMessageBox::Ok);
    });
    kijker.start(5);
    ProgrammaAfhandeling afhandeling;
    TTbsVastStambestand tab;
    auto *edit = periodeVeld(tab, veld);
    QVERIFY(edit);
    auto *perioden = qobject_cast<TTbsVastStamPerioden *>(tab.pagina());
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, tekst);
    QWidget *knop = vinkje ? static_cast<QWidget *>(tab.DBNavigatorCtr->knop(TDBNavigator::Opslaan))
                           : static_cast<QWidget *>(perioden->BitBtnDatumsBerekenen);
    QTest::mouseClick(knop, Qt::LeftButton);
    QTest::qWait(100);
    // One box naming the field, and not a second one because the click also took focus from the
    // field.
    QCOMPARE(boxen, QStringList{geenDatum(veld)});
    QCOMPARE(afhandeling.gestopt, 0);
    QCOMPARE(edit->text(), tekst);
    // The window's focus, which it gets back with its activation once the box is gone.
    QCOMPARE(tab.focusWidget(), edit);
    // Cancel drops the half-typed edit so that FormClose meets no pending record.
    StandJet().TableACtr.cancel();
    tab.FormClose();
}

void TstTbsVastStambestand::verkeerdeInvoerAnderePagina_data()
{
    QTest::addColumn<int>("pagina");
    QTest::addColumn<QString>("veld");
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QString>("goed");
    QTest::addColumn<QString>("opgeslagen");
    QTest::addColumn<QString>("melding");
    const QString waarde = QStringLiteral("De ingevoerde waarde is niet correct: verander de waarde of druk op ESC");
    // goed replaces the wrong text, and opgeslagen is how the column then stores it. "02-01-2024"
    // is kept as "2024-01-02", and an Afronding of 1 is kept as 10000.
    QTest::newRow("cijfers") << 0 << QStringLiteral("Begindatum01") << QStringLiteral("01012025") << QStringLiteral("02-01-2024")
                             << QStringLiteral("2024-01-02") << geenDatum(QStringLiteral("Begindatum01"));
    QTest::newRow("31 februari in een einddatum") << 0 << QStringLiteral("Einddatum05") << QStringLiteral("31-02-2025")
                                                  << QStringLiteral("30-05-2024") << QStringLiteral("2024-05-30")
                                                  << geenDatum(QStringLiteral("Einddatum05"));
    QTest::newRow("percentage zonder getal") << 2 << QStringLiteral("PercentageBTW01") << QStringLiteral("-")
                                             << QStringLiteral("9") << QStringLiteral("9") << waarde;
    QTest::newRow("afrondingsbedrag te groot") << 3 << QStringLiteral("Afronding") << QStringLiteral("99999999999999999999")
                                               << QStringLiteral("1") << QStringLiteral("10000") << waarde;
    // A spin edit keeps the separator typed: no other number made of it.
    QTest::newRow("geheel getal met decimalen") << 2 << QStringLiteral("BTWPeriodeVerwerkt") << QStringLiteral("2,5")
                                                << QStringLiteral("3") << QStringLiteral("3") << waarde;
    QTest::newRow("geheel getal met een punt") << 2 << QStringLiteral("BTWKodeHoog") << QStringLiteral("12.500")
                                               << QStringLiteral("4") << QStringLiteral("4") << waarde;
}

// A wrong date or number on a page of the company settings, and the user chooses another
// page before "Wijzigingen opslaan": told with the field's message, the page stays with
// the field to correct; the check mark then tells it again and stores nothing, never the
// record with the field as it was. Corrected, another page may be chosen, and the check
// mark stores what was typed.
void TstTbsVastStambestand::verkeerdeInvoerAnderePagina()
{
    QFETCH(int, pagina);
    QFETCH(QString, veld);
    QFETCH(QString, tekst);
    QFETCH(QString, goed);
    QFETCH(QString, opgeslagen);
    QFETCH(QString, melding);
    TestBoekhouding fx;
    MeldingScript meldingen;
    QVERIFY(maandkalender(fx, meldingen));
    meldingen.wis();
    ProgrammaAfhandeling afhandeling;
    TTbsVastStambestand tab;
    // periodeVeld is used only to show and activate the window. A field that is not a date still
    // needs a date field name, so Begindatum01 serves.
    QVERIFY(periodeVeld(tab, veld.startsWith(u"Begin") || veld.startsWith(u"Eind") ? veld : QStringLiteral("Begindatum01")));
    tab.PCStambestand->setCurrentIndex(pagina);
    QCOMPARE(tab.PCStambestand->currentIndex(), pagina);
    // The depreciation page, index 3, edits its own record with its own navigator. Every other
    // page here edits the control record.
    Tabel &record = pagina == 3 ? StandJet().TableAAfsC : StandJet().TableACtr;
    TDBNavigator *navigator = pagina == 3 ? tab.DBNavigatorAfsC : tab.DBNavigatorCtr;
    // COALESCE makes an empty column read as empty text, so the before and after comparison also
    // works on nulls.
    const QString opslag = QStringLiteral("SELECT COALESCE(%1, '') FROM %2").arg(veld, record.naam());
    const QString voor = fx.waarde(opslag).toString();
    QWidget *veldEdit = tab.pagina()->editor(veld);
    QVERIFY(veldEdit);
    // A spin edit's text is in its own line edit.
    auto *edit = qobject_cast<QLineEdit *>(veldEdit) ? qobject_cast<QLineEdit *>(veldEdit) : veldEdit->findChild<QLineEdit *>();
    QVERIFY(edit);
    veldEdit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    QTest::keyClicks(veldEdit, tekst);
    QCOMPARE(edit->text(), tekst);

    QTabBar *tabs = tab.PCStambestand->tabBar();
    // The page to switch to is 1, or 5 when the field itself is on page 1.
    const int andere = pagina == 1 ? 5 : 1;
    // Clicks the tab's centre as a user would, rather than setting the index, so the tab widget's
    // own refusal is what gets tested.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(andere).center());
    QTest::qWait(50);
    QCOMPARE(meldingen.meldingen(), QStringList{melding});
    QCOMPARE(tab.PCStambestand->currentIndex(), pagina);
    QCOMPARE(tab.pagina()->editor(veld), veldEdit);
    QCOMPARE(edit->text(), tekst);
    // The wrong text stays selected, so whatever is typed next replaces it.
    QCOMPARE(edit->selectedText(), tekst);
    QVERIFY(veldEdit->hasFocus());

    meldingen.wis();
    QTest::mouseClick(navigator->knop(TDBNavigator::Opslaan), Qt::LeftButton);
    QTest::qWait(50);
    // Saving reports the same message again and stores nothing, so the column still reads as
    // before and the record stays in edit.
    QCOMPARE(meldingen.meldingen(), QStringList{melding});
    QCOMPARE(record.staat(), Dataset::Staat::Wijzigen);
    QCOMPARE(fx.waarde(opslag).toString(), voor);
    QCOMPARE(afhandeling.gestopt, 0);

    meldingen.wis();
    // Typing over the selected wrong text puts in the good value, after which the page may be
    // left.
    QTest::keyClicks(veldEdit, goed);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(andere).center());
    QCOMPARE(tab.PCStambestand->currentIndex(), andere);
    navigator->knop(TDBNavigator::Opslaan)->click(); // the page's own navigator, hidden on the other page
    QCOMPARE(meldingen.meldingen(), QStringList());
    QCOMPARE(record.staat(), Dataset::Staat::Bladeren);
    QCOMPARE(fx.waarde(opslag).toString(), opgeslagen);
    tab.FormClose();
}

void TstTbsVastStambestand::maximumperiodeVerlagenWistDatums()
{
    TestBoekhouding fx;
    MeldingScript meldingen;
    // Starts from the saved monthly calendar of 2024.
    QVERIFY(maandkalender(fx, meldingen));
    TTbsVastStambestand tab;
    tab.show();
    QApplication::setActiveWindow(&tab);
    auto *max = qobject_cast<QSpinBox *>(tab.pagina()->editor(QStringLiteral("Maximumperiode")));
    max->setFocus();
    max->selectAll();
    QTest::keyClicks(max, QStringLiteral("4"));
    QCOMPARE(StandJet().TableACtr.staat(), Dataset::Staat::Wijzigen);
    QTest::mouseClick(tab.DBNavigatorCtr->knop(TDBNavigator::Opslaan), Qt::LeftButton);
    QCOMPARE(meldingen.meldingen(), QStringList{});
    QCOMPARE(fx.waarde(QStringLiteral("SELECT Maximumperiode FROM Controlebestand")).toInt(), 4);
    // On saving, lowering to 4 periods empties every date beyond period 4. Period 4 keeps its
    // monthly end of 30 April and is not moved to a quarter end.
    QVERIFY(fx.waarde(QStringLiteral("SELECT Begindatum05 FROM Controlebestand")).isNull());
    QVERIFY(fx.waarde(QStringLiteral("SELECT Einddatum12 FROM Controlebestand")).isNull());
    QCOMPARE(fx.waarde(QStringLiteral("SELECT Einddatum04 FROM Controlebestand")).toString(), QStringLiteral("2024-04-30"));
    QCOMPARE(datumTekst(tab.pagina(), QStringLiteral("Begindatum05")), QString());
    tab.FormClose();
}

void TstTbsVastStambestand::geweigerdePost()
{
    TestBoekhouding fx;
    MeldingScript meldingen;
    QVERIFY(maandkalender(fx, meldingen));
    TTbsVastStambestand tab;
    tab.show();
    // Period 2 beginning a day before period 1 ends breaks the chain.
    auto *begin2 = qobject_cast<DatumEdit *>(tab.pagina()->editor(QStringLiteral("Begindatum02")));
    begin2->setFocus();
    begin2->selectAll();
    // Period 1 ends on 31-01-2024, so a begin of 30-01-2024 overlaps it and saving is refused with
    // a record-level message.
    QTest::keyClicks(begin2, QStringLiteral("30-01-2024"));
    QTest::mouseClick(tab.DBNavigatorCtr->knop(TDBNavigator::Opslaan), Qt::LeftButton);
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Controlebestand: Datums zijn niet opeenvolgend; ")});
    QCOMPARE(StandJet().TableACtr.staat(), Dataset::Staat::Wijzigen);
    QTest::mouseClick(tab.DBNavigatorCtr->knop(TDBNavigator::Annuleren), Qt::LeftButton);
    // Annuleren restores the stored begin of period 2.
    QCOMPARE(begin2->text(), QStringLiteral("01-02-2024"));
    tab.FormClose();
}

void TstTbsVastStambestand::doorlopenWijzigtNiets()
{
    // An amount of four decimals shows two. Walking through its field writes
    // nothing back, neither while browsing nor while another field is changed.
    TestBoekhouding fx;
    fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET AfboekingsbedragDebiteuren = ?"),
                    {Currency::parsePlain(QStringLiteral("12.3456"))->toVariant()});
    TabellenVernieuwen();
    TTbsVastStambestand tab;
    tab.show();
    QApplication::setActiveWindow(&tab);
    QVERIFY(QTest::qWaitForWindowActive(&tab));
    tab.PCStambestand->setCurrentIndex(5);
    auto *bedrag = qobject_cast<QLineEdit *>(tab.pagina()->editor(QStringLiteral("AfboekingsbedragDebiteuren")));
    auto *naam = qobject_cast<QLineEdit *>(tab.pagina()->editor(QStringLiteral("Licentienaam")));
    // 12.3456 shows rounded as 12,35.
    QCOMPARE(bedrag->text(), QStringLiteral("12,35"));
    bedrag->setFocus();
    QTest::keyClick(bedrag, Qt::Key_Tab);
    QVERIFY(!StandJet().TableACtr.isBewerkend());
    naam->setFocus();
    QTest::keyClicks(naam, QStringLiteral("X"));
    QCOMPARE(StandJet().TableACtr.staat(), Dataset::Staat::Wijzigen);
    bedrag->setFocus();
    // The amount field is left once more while the record is in edit. The stored value after
    // saving must still have four decimals, not the 12,35 that is shown.
    QTest::keyClick(bedrag, Qt::Key_Tab);
    QTest::mouseClick(tab.DBNavigatorCtr->knop(TDBNavigator::Opslaan), Qt::LeftButton);
    QCOMPARE(StandJet().TableACtr.staat(), Dataset::Staat::Bladeren);
    QCOMPARE(Currency::fromVariant(fx.waarde(QStringLiteral("SELECT AfboekingsbedragDebiteuren FROM Controlebestand"))),
             *Currency::parsePlain(QStringLiteral("12.3456")));
    tab.FormClose();
}

void TstTbsVastStambestand::grootboekPagina()
{
    TestBoekhouding fx;
    fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET PercentageBTW01 = 21, PercentageBTW02 = 9"));
    fx.voegToe(QStringLiteral("Grootboekrekeningen"), {{"Nummer", 1510}, {"Naam", "Af te dragen BTW"}});
    TabellenVernieuwen();
    TTbsVastStambestand tab;
    tab.show();
    tab.PCStambestand->setCurrentIndex(1);
    auto *pagina = tab.pagina();
    // The VAT ledger labels carry the percentages set above: code 1 shows 21 and code 7 shows 9,
    // the value of PercentageBTW02.
    QCOMPARE(pagina->Binder->label(QStringLiteral("GrootboekBTW01"))->text(), QStringLiteral("1: Afdracht 21%"));
    QCOMPARE(pagina->Binder->label(QStringLiteral("GrootboekBTW07"))->text(), QStringLiteral("7: Voordruk 9%"));
    QCOMPARE(pagina->Binder->label(QStringLiteral("GrootboekKapitaal"))->text(), QStringLiteral("Kapitaal:"));
    auto *btw1 = qobject_cast<LookupCombo *>(pagina->editor(QStringLiteral("GrootboekBTW01")));
    QVERIFY(btw1);
    QCOMPARE(btw1->toolTip(), QStringLiteral("Druk op F3 om een lijst op te roepen"));
    // F3 and Cancel: nothing changes; F3 and a choice: the account, the record in edit.
    auto gedaan = BijModaal<TFrmSelectieGrbNummer>([](TFrmSelectieGrbNummer *d) { d->ButtonSluiten->click(); });
    QTest::keyClick(btw1, Qt::Key_F3);
    QVERIFY(*gedaan);
    QVERIFY(!StandJet().TableACtr.isBewerkend());
    gedaan = BijModaal<TFrmSelectieGrbNummer>([](TFrmSelectieGrbNummer *d) {
        QTest::keyClicks(d->EditZoeken, QStringLiteral("1510"));
        d->ButtonSelecteren->click();
    });
    QTest::keyClick(btw1, Qt::Key_F3);
    QVERIFY(*gedaan);
    QCOMPARE(btw1->waarde().toLongLong(), 1510);
    QCOMPARE(StandJet().TableACtr.staat(), Dataset::Staat::Wijzigen);
    QVERIFY(StandJet().TableACtr.post());
    QCOMPARE(fx.waarde(QStringLiteral("SELECT GrootboekBTW01 FROM Controlebestand")).toInt(), 1510);
    tab.FormClose();
}

void TstTbsVastStambestand::maskerBijVerlaten()
{
    TestBoekhouding fx;
    MeldingScript meldingen;
    TTbsVastStambestand tab;
    tab.show();
    tab.PCStambestand->setCurrentIndex(3);
    auto *pagina = qobject_cast<TTbsVastStamAfschr *>(tab.pagina());
    auto *masker = qobject_cast<QLineEdit *>(pagina->editor(QStringLiteral("Masker01")));
    // Each text is checked on leaving the field. "" and "0200XX" pass, "12XX" has only four
    // positions and "12345Y" holds a letter other than X. fout marks exactly those last two, so
    // the first message comes from "12XX".
    for (const char *tekst : {"", "0200XX", "12XX", "12345Y"}) {
        meldingen.wis();
        masker->setText(QString::fromLatin1(tekst));
        pagina->DBEditMaskerExit(QStringLiteral("Masker01"));
        const bool fout = QByteArray(tekst).size() == 4 || QByteArray(tekst).contains('Y');
        QCOMPARE(meldingen.meldingen().size(), fout ? 1 : 0);
    }
    QCOMPARE(meldingen.meldingen().first(), QStringLiteral("Masker moet 6 posities zijn en mag alleen bestaan uit (0123456789X)"));
    tab.FormClose();
}

void TstTbsVastStambestand::mapKnop()
{
    TestBoekhouding fx;
    // MapKiezen hands out the replaceable folder chooser. The old one is kept and put back at the
    // end, and meanwhile the chooser returns `antwoord`.
    const MapKiezer oud = MapKiezen();
    QString antwoord;
    MapKiezen() = [&](QWidget *, const QString &) { return antwoord; };
    TTbsVastStambestand tab;
    tab.show();
    tab.PCStambestand->setCurrentIndex(5);
    auto *map = qobject_cast<KnopEdit *>(tab.pagina()->editor(QStringLiteral("DirectoryDocumenten")));
    QVERIFY(map);
    // The empty answer counts as cancelled.
    Q_EMIT map->knopGeklikt(); // cancelled: untouched
    QVERIFY(!StandJet().TableACtr.isBewerkend());
    antwoord = QStringLiteral("/data/documenten");
    Q_EMIT map->knopGeklikt();
    QCOMPARE(StandJet().TableACtr.staat(), Dataset::Staat::Wijzigen);
    QCOMPARE(map->text(), antwoord);
    QVERIFY(StandJet().TableACtr.post());
    QCOMPARE(fx.waarde(QStringLiteral("SELECT DirectoryDocumenten FROM Controlebestand")).toString(), antwoord);

    // A folder longer than the column is refused, never saved cut short.
    const int lengte = StandJet().TableACtr.kolom(QStringLiteral("DirectoryDocumenten")).lengte;
    QVERIFY(lengte > 0);
    // "/data/" plus `lengte` letters is six characters longer than the column allows.
    const QString lang = QStringLiteral("/data/") + QString(lengte, u'a');
    antwoord = lang;
    MeldingScript meldingen;
    Q_EMIT map->knopGeklikt();
    QCOMPARE(map->text(), lang);
    QTest::mouseClick(tab.DBNavigatorCtr->knop(TDBNavigator::Opslaan), Qt::LeftButton);
    QCOMPARE(meldingen.teksten().size(), 1);
    QVERIFY(meldingen.teksten().first().contains(QStringLiteral("maximaal %1 tekens").arg(lengte)));
    // The refused save keeps the long text in the record in edit, and the database still holds the
    // earlier folder.
    QCOMPARE(StandJet().TableACtr.staat(), Dataset::Staat::Wijzigen);
    QCOMPARE(StandJet().TableACtr.tekst(QStringLiteral("DirectoryDocumenten")), lang);
    QCOMPARE(fx.waarde(QStringLiteral("SELECT DirectoryDocumenten FROM Controlebestand")).toString(), QStringLiteral("/data/documenten"));
    StandJet().TableACtr.cancel();
    MapKiezen() = oud;
    tab.FormClose();
}

void TstTbsVastStambestand::betalingstermijnen()
{
    TestBoekhouding fx;
    TTbsVastStambestand tab;
    tab.show();
    tab.PCStambestand->setCurrentIndex(6);
    QApplication::setActiveWindow(&tab);
    QVERIFY(QTest::qWaitForWindowActive(&tab));
    auto *termijn = qobject_cast<QSpinBox *>(tab.pagina()->editor(QStringLiteral("Betalingstermijn3")));
    termijn->setFocus();
    termijn->selectAll();
    QTest::keyClicks(termijn, QStringLiteral("45"));
    // A payment term puts the invoicing control record into edit.
    QCOMPARE(StandFac().TableFCtr.staat(), Dataset::Staat::Wijzigen);
    // Only the control record keeps the user on the tab.
    QVERIFY(Hoofdscherm().TabelInBewerking == &StandJet().TableACtr);
    // The save uses the payment terms page's own navigator, which belongs to TableFCtr.
    QTest::mouseClick(tab.DBNavigatorFCtr->knop(TDBNavigator::Opslaan), Qt::LeftButton);
    QCOMPARE(fx.waarde(QStringLiteral("SELECT Betalingstermijn3 FROM FactuurControlebestand")).toInt(), 45);
    // Untouched terms stay as they were.
    QCOMPARE(fx.waarde(QStringLiteral("SELECT Betalingstermijn1 FROM FactuurControlebestand")).toInt(), 15);
    tab.FormClose();
}

void TstTbsVastStambestand::mandatenRun()
{
    TestBoekhouding fx;
    // Debtor 1 has an IBAN with spaces around it and 2 only blanks. Debtor 3 already has a mandate
    // and 4 has none. The run is expected to make mandates for 1 and 4.
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 1}, {"IBAN", " NL91ABNA0417164300 "}});
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 2}, {"IBAN", "  "}});
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 3}, {"IBAN", "NL20INGB0001234567"}});
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 4}, {"IBAN", "NL20INGB0001234567"}});
    fx.voegToe(QStringLiteral("DebiteurenMandaten"), {{"Debiteurennummer", 3}, {"Volgnummer", 1}, {"Status", 2}});
    TabellenVernieuwen();
    // Collects every status text the run reports.
    struct Status : Voortgang {
        QStringList teksten;
        void toonStatus(const QString &t) override { teksten << t; }
    };
    QList<qint64> gemaakt;
    QDate datum;
    qint64 weiger = 0;
    // Records each debtor number and date it is asked to make a mandate for. It refuses, returning
    // false, for the debtor number in `weiger`, where 0 matches no debtor.
    const MandaatToevoegen toevoegen = [&](Tabel &deb, const QDate &d) {
        const qint64 n = deb.geheel(QStringLiteral("Nummer"));
        if (n == weiger)
            return false;
        gemaakt << n;
        datum = d;
        return true;
    };
    MeldingScript meldingen;
    // The first answer is no: the run returns false before any mandate is made. The question names
    // the date that is later passed to the callback.
    meldingen.antwoorden({false});
    QVERIFY(!DebiteurenMandatenAanmaken(toevoegen));
    QVERIFY(gemaakt.isEmpty());
    QCOMPARE(meldingen.vragen(),
             QStringList{QStringLiteral("Weet u zeker dat u automatisch mandaten met datum 01-11-2009 wilt aanmaken?")});
    QCOMPARE(meldingen.regels().first().vorm, MeldingScript::Vorm::OkAnnuleren);

    meldingen.antwoorden({true});
    Status status;
    // The table is put on its last record first. Afterwards it stands on debtor 1, which the run
    // reported first.
    StandJet().TableADeb.last();
    QVERIFY(DebiteurenMandatenAanmaken(toevoegen, &status));
    QCOMPARE(gemaakt, (QList<qint64>{1, 4})); // no IBAN, or a mandate of any status: skipped
    QCOMPARE(datum, QDate(2009, 11, 1));
    QCOMPARE(status.teksten.first(), QStringLiteral("Debiteur 1"));
    QCOMPARE(status.teksten.last(), QStringLiteral("Aanmaken is gereed"));
    QCOMPARE(StandJet().TableADeb.geheel(QStringLiteral("Nummer")), 1);

    // A refused mandate ends the run there and says so.
    gemaakt.clear();
    // Refusing debtor 1 stops the run at once, so debtor 4 is not reached. The abort shows in the
    // status and in the log.
    weiger = 1;
    meldingen.antwoorden({true});
    status.teksten.clear();
    QVERIFY(!DebiteurenMandatenAanmaken(toevoegen, &status));
    QVERIFY(gemaakt.isEmpty());
    QCOMPARE(status.teksten.last(), QStringLiteral("Aanmaken is afgebroken"));
    QVERIFY(fx.logboek().contains(QStringLiteral("Mandaten aanmaken afgebroken bij debiteur 1")));
}

void TstTbsVastStambestand::mandatenKnop()
{
    TestBoekhouding fx;
    MeldingScript meldingen;
    {
        TTbsVastStambestand tab;
        tab.PCStambestand->setCurrentIndex(4);
        auto *sepa = qobject_cast<TTbsVastStamClieop *>(tab.pagina());
        // Without an incassant ID the button is disabled and the status label is empty.
        QVERIFY(!sepa->BitBtnDebiteurenMandatenAanmaken->isEnabled()); // no creditor identifier
        QVERIFY(sepa->LabelStatus->text().isEmpty());
        tab.FormClose();
    }
    // The ID is stored with a leading space, and the button is enabled all the same.
    fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET IncassantID = ' NL98ZZZ999999990000'"));
    TabellenVernieuwen();
    TTbsVastStambestand tab;
    tab.PCStambestand->setCurrentIndex(4);
    auto *sepa = qobject_cast<TTbsVastStamClieop *>(tab.pagina());
    QVERIFY(sepa->BitBtnDebiteurenMandatenAanmaken->isEnabled());
    // Without the mandate module the run is not offered.
    sepa->BitBtnDebiteurenMandatenAanmaken->click();
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Deze functie is in ontwikkeling")});
    meldingen.wis();
    // With a callback registered the run is offered. After the yes answer it completes and reports
    // through the page's status label.
    RegistreerMandaatToevoegen([](Tabel &, const QDate &) { return true; });
    meldingen.antwoorden({true});
    sepa->BitBtnDebiteurenMandatenAanmaken->click();
    QCOMPARE(sepa->LabelStatus->text(), QStringLiteral("Aanmaken is gereed"));
    // Registering an empty callback takes the mandate module away again.
    RegistreerMandaatToevoegen({});
    // An identifier that is not correct is reported on leaving the field.
    qobject_cast<QLineEdit *>(sepa->editor(QStringLiteral("IncassantID")))->setText(QStringLiteral("NL00"));
    // The check is called directly, in the same way as leaving the field, and the four-character
    // ID is reported as not correct.
    sepa->DBEditIncassantIDExit();
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Incassant-ID niet correct")});
    tab.FormClose();
}

QTEST_MAIN(TstTbsVastStambestand)
#include "tst_tbsvaststambestand.moc"
