/*
 * Tests the day-book master-data tab against a small ledger. Each test builds a fresh
 * TestBoekhouding, fills it with vul, opens a TTbsVastDagboek and drives it through the navigator,
 * the editors, the F3 list, the folder picker and the print button. It then checks three things:
 * what the editors show, the state of StandJet().TableADag, and what the database holds. Messages
 * are captured with MeldingScript and modal dialogs are answered by ModaalBestuurder. Tests that
 * add rows of their own call TabellenVernieuwen again before the tab is made, as vul itself does
 * at its end.
 */
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "data/ui/FrmSelecties.h"
#include "masterdata/ui/TbsVastDagboek.h"
#include "masterdata/ui/VeldHulp.h"
#include "platform/report/PaginaModel.h"
#include "platform/report/Rapport.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/KnopEdit.h"
#include "support/ModaalBestuurder.h"
#include "support/ProgrammaAfhandeling.h"
#include "TabBediening.h"
#include "platform/db/Currency.h"
#include "support/TestBoekhouding.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

namespace {

// Fills two day books and the three ledger accounts they point to. Number 1 is a cash book (Soort
// 1, contra account 1000, bank code 0). Number 2 is a bank book (Soort 2) with every bank field
// filled. The administration number and licence name set on the control file reappear in the print
// header that printen checks.
void vul(TestBoekhouding &fx)
{
    fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET Administratienummer = 7, Licentienaam = 'Bakkerij Jansen'"));
    fx.voegToe(QStringLiteral("Grootboekrekeningen"), {{"Nummer", 1000}, {"Naam", QStringLiteral("Kas")}});
    fx.voegToe(QStringLiteral("Grootboekrekeningen"), {{"Nummer", 1100}, {"Naam", QStringLiteral("ING Bank")}});
    fx.voegToe(QStringLiteral("Grootboekrekeningen"), {{"Nummer", 1999}, {"Naam", QStringLiteral("Vraagposten")}});
    fx.voegToe(QStringLiteral("Dagboeken"),
               {{"Nummer", 1}, {"Naam", QStringLiteral("Kas")}, {"GrootboekTegen", 1000}, {"Soort", 1}, {"KodeBank", 0},
                {"AfschriftenVolgnummerKode", 0}});
    fx.voegToe(QStringLiteral("Dagboeken"),
               {{"Nummer", 2}, {"Naam", QStringLiteral("ING Bank")}, {"GrootboekTegen", 1100}, {"Soort", 2},
                {"Rekeningnummer", 123456789}, {"KodeBank", 31}, {"AfschriftenDirectory", QStringLiteral("/home/bank")},
                {"AfschriftenVolgnummer", 15}, {"AfschriftenVolgnummerKode", 1}, {"GrootboekOnbekend", 1999},
                {"AfschriftenBoekingsdatum", QDate(2024, 3, 31)}, {"VreemdeValutaOmschrijving", QStringLiteral("USD")}});
    TabellenVernieuwen();
}

// Returns the text a user sees, so a combo box gives its current text (Soort 1 reads "Kas") rather
// than its stored code. The field must be edited by a combo box or a line edit, since any other
// editor leaves both casts null.
QString tekst(TTbsVastDagboek &tab, const char *veld)
{
    QWidget *w = tab.editor(QString::fromLatin1(veld));
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    return qobject_cast<QLineEdit *>(w)->text();
}

} // namespace

class TstTbsVastDagboek : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void veldenGetoond();
    void postGeweigerd();
    void verlaten_data();
    void verlaten();
    void verkeerdeInvoer_data();
    void verkeerdeInvoer();
    void tegenrekeningMetF3();
    void mapKiezen();
    void printen();
    void doorlopenWijzigtNiets();
};

// Opening the tab makes the day-book table the main screen's table in hand. A bank code of 0 shows
// as "<Leeg>", and account combos show "number  name" with two spaces. Merely showing records and
// moving to the next one never puts the table into edit.
void TstTbsVastDagboek::veldenGetoond()
{
    TestBoekhouding fx;
    vul(fx);
    TTbsVastDagboek tab;
    tab.show();
    QCOMPARE(Hoofdscherm().TabelInBewerking, &StandJet().TableADag);
    QCOMPARE(tekst(tab, "Naam"), QStringLiteral("Kas"));
    QCOMPARE(tekst(tab, "Soort"), QStringLiteral("Kas"));
    QCOMPARE(tekst(tab, "KodeBank"), QStringLiteral("<Leeg>"));
    klik(tab, TDBNavigator::Volgende);
    QCOMPARE(tekst(tab, "GrootboekTegen"), QStringLiteral("1100  ING Bank"));
    QCOMPARE(tekst(tab, "Soort"), QStringLiteral("Bank/Postbank"));
    QCOMPARE(tekst(tab, "Rekeningnummer"), QStringLiteral("123456789"));
    QCOMPARE(tekst(tab, "KodeBank"), QStringLiteral("31 ING (csv IBAN jjjjmmdd)"));
    QCOMPARE(tekst(tab, "AfschriftenDirectory"), QStringLiteral("/home/bank"));
    QCOMPARE(tekst(tab, "AfschriftenVolgnummerKode"), QStringLiteral("1 = Afschr.nr zonder 00"));
    QCOMPARE(tekst(tab, "GrootboekOnbekend"), QStringLiteral("1999  Vraagposten"));
    QCOMPARE(tekst(tab, "AfschriftenBoekingsdatum"), QStringLiteral("31-03-2024"));
    QVERIFY(tab.editor<QLineEdit>(QStringLiteral("Batchnummer"))->isReadOnly());
    QVERIFY(!StandJet().TableADag.isBewerkend());
}

// A new day book starts with Soort 2 and an empty number. A number of 300 is refused at the store
// with a message, and the table stays in Toevoegen so the user can correct it. The corrected
// record is then stored with the default Soort 2.
void TstTbsVastDagboek::postGeweigerd()
{
    TestBoekhouding fx;
    vul(fx);
    MeldingScript meldingen;
    TTbsVastDagboek tab;
    tab.show();
    klik(tab, TDBNavigator::Toevoegen);
    QCOMPARE(tekst(tab, "Soort"), QStringLiteral("Bank/Postbank")); // the new day book's default
    auto *nummer = tab.editor<QLineEdit>(QStringLiteral("Nummer"));
    QCOMPARE(nummer->text(), QString()); // typing starts a number, not "0..."
    QTest::keyClicks(nummer, QStringLiteral("300"));
    klik(tab, TDBNavigator::Opslaan);
    QCOMPARE(meldingen.meldingen(), QStringList({QStringLiteral("Dagboek 300: Nummer mag niet groter dan 255 zijn; ")}));
    QCOMPARE(StandJet().TableADag.staat(), Dataset::Staat::Toevoegen);
    // The text is selected so that "30" replaces "300" instead of being appended to it.
    nummer->selectAll();
    QTest::keyClicks(nummer, QStringLiteral("30"));
    QTest::keyClicks(tab.editor<QLineEdit>(QStringLiteral("Naam")), QStringLiteral("Memoriaal"));
    klik(tab, TDBNavigator::Opslaan);
    QVERIFY(!StandJet().TableADag.isBewerkend());
    QCOMPARE(fx.waarde(QStringLiteral("SELECT Soort FROM Dagboeken WHERE Nummer = 30")).toInt(), 2);
    QCOMPARE(fx.waarde(QStringLiteral("SELECT Naam FROM Dagboeken WHERE Nummer = 30")).toString(), QStringLiteral("Memoriaal"));
}

void TstTbsVastDagboek::verlaten_data()
{
    QTest::addColumn<QString>("veld");
    QTest::addColumn<QString>("invoer");
    QTest::addColumn<QStringList>("verwacht");
    const QStringList elfproef{QStringLiteral("Rekeningnummer voldoet niet aan elfproef")};
    const QStringList geenWaarde{QStringLiteral("De ingevoerde waarde is niet correct: verander de waarde of druk op ESC")};
    QTest::newRow("rekening leeg") << QStringLiteral("Rekeningnummer") << QString() << QStringList();
    QTest::newRow("rekening goed") << QStringLiteral("Rekeningnummer") << QStringLiteral("123456789") << QStringList();
    // This number differs from the accepted 123456789 only in its last digit, and the eleven-test
    // message follows. The shorter "12345" below raises no message.
    QTest::newRow("rekening fout") << QStringLiteral("Rekeningnummer") << QStringLiteral("123456788") << elfproef;
    QTest::newRow("rekening klein") << QStringLiteral("Rekeningnummer") << QStringLiteral("12345") << QStringList();
    // No number: refused where it is typed, never stored as nothing.
    QTest::newRow("alleen een teken") << QStringLiteral("Rekeningnummer") << QStringLiteral("-") << geenWaarde;
    QTest::newRow("negatief") << QStringLiteral("Rekeningnummer") << QStringLiteral("-5") << elfproef;
    QTest::newRow("iban goed") << QStringLiteral("IBAN") << QStringLiteral("NL91ABNA0417164300") << QStringList();
    QTest::newRow("iban fout") << QStringLiteral("IBAN") << QStringLiteral("NL91ABNA0417164301")
                               << QStringList({QStringLiteral("IBAN is ongeldig")});
    QTest::newRow("iban leeg") << QStringLiteral("IBAN") << QString() << QStringList();
    QTest::newRow("bic goed") << QStringLiteral("BIC") << QStringLiteral("ABNANL2A") << QStringList();
    QTest::newRow("bic fout") << QStringLiteral("BIC") << QStringLiteral("ABN") << QStringList({QStringLiteral("BIC is ongeldig")});
    QTest::newRow("bic leeg") << QStringLiteral("BIC") << QString() << QStringList();
}

// Each row selects and deletes the field, types the input and leaves with Tab. The messages raised
// must then equal the row's list exactly, and the record keeps the value the last line works out.
void TstTbsVastDagboek::verlaten()
{
    QFETCH(QString, veld);
    QFETCH(QString, invoer);
    QFETCH(QStringList, verwacht);
    TestBoekhouding fx;
    vul(fx);
    MeldingScript meldingen;
    ProgrammaAfhandeling afhandeling;
    TTbsVastDagboek tab;
    toon(tab);
    auto *edit = tab.editor<QLineEdit>(veld);
    // The value is read before the field is touched, so the "-" row can show that the record still
    // holds what it held.
    const QString voor = StandJet().TableADag.tekst(veld);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, invoer);
    QTest::keyClick(edit, Qt::Key_Tab);
    // Events posted while the field is left are handled here, before the captured messages are
    // compared.
    QCoreApplication::processEvents();
    QCOMPARE(meldingen.meldingen(), verwacht);
    // Information only: the typed value stays in the record; what is no number never goes in.
    const QString opgeslagen = invoer == u"-" ? voor : veld == u"Rekeningnummer" && invoer.isEmpty() ? QString() : invoer;
    QCOMPARE(StandJet().TableADag.tekst(veld), opgeslagen);
}

// Date rows run over all seven ways of leaving the field, and number rows over three. "goed" is
// typed over the refused text and stored. Traced examples: "14-03-2025" must end in the column as
// "2025-03-14", "12,5" as "125000" and "-3" as "-30000".
void TstTbsVastDagboek::verkeerdeInvoer_data()
{
    QTest::addColumn<QString>("veld");
    QTest::addColumn<QString>("invoer");
    QTest::addColumn<QString>("uitweg");
    QTest::addColumn<QString>("goed");     // typed over it at the end, and stored
    QTest::addColumn<QString>("opgeslagen"); // what the column holds then
    QTest::addColumn<QString>("melding");
    const QString datum = QStringLiteral("De ingevoerde datum bij Boekingsdatum is niet correct: gebruik dd-mm-jjjj");
    const QString waarde = QStringLiteral("De ingevoerde waarde is niet correct: verander de waarde of druk op ESC");
    const QString boekingsdatum = QStringLiteral("AfschriftenBoekingsdatum");
    for (const char *uitweg : {"Tab", "Backtab", "Return", "klik", "vinkje", "zoeken", "printen"}) {
        const QString u = QString::fromLatin1(uitweg);
        QTest::addRow("cijfers zonder streepjes, %s", uitweg)
            << boekingsdatum << QStringLiteral("14032025") << u << QStringLiteral("14-03-2025") << QStringLiteral("2025-03-14")
            << datum;
        QTest::addRow("31 februari, %s", uitweg)
            << boekingsdatum << QStringLiteral("31-02-2025") << u << QStringLiteral("28-02-2025") << QStringLiteral("2025-02-28")
            << datum;
    }
    for (const char *uitweg : {"Tab", "klik", "vinkje"}) {
        const QString u = QString::fromLatin1(uitweg);
        QTest::addRow("saldo zonder getal, %s", uitweg)
            << QStringLiteral("VreemdeValutaSaldo") << QStringLiteral("-") << u << QStringLiteral("12,5") << QStringLiteral("125000")
            << waarde;
        // Beyond what an amount holds: never wrapped or stored as nothing.
        QTest::addRow("saldo te groot, %s", uitweg)
            << QStringLiteral("VreemdeValutaSaldo") << QStringLiteral("99999999999999999999") << u << QStringLiteral("-3")
            << QStringLiteral("-30000") << waarde;
        QTest::addRow("koers zonder getal, %s", uitweg)
            << QStringLiteral("VreemdeValutaKoers") << QStringLiteral("+") << u << QStringLiteral("1,25") << QStringLiteral("1.25")
            << waarde;
    }
}

// A wrong date or number typed into a field of a day book, whichever way the user leaves
// it - Tab, Backtab, Return, a click in another field, the check mark, a search that
// moves to another day book, the print button - is told once with the field's message,
// stays in the field selected with the focus, and nothing of the day book is stored:
// neither the name typed before it nor the field as it was. Corrected, the check mark
// stores both.
void TstTbsVastDagboek::verkeerdeInvoer()
{
    QFETCH(QString, veld);
    QFETCH(QString, invoer);
    QFETCH(QString, uitweg);
    QFETCH(QString, goed);
    QFETCH(QString, opgeslagen);
    QFETCH(QString, melding);
    TestBoekhouding fx;
    vul(fx);
    // Day book 10 is added and the search for "10" moves the tab to it, so the wrong input is
    // typed into a record other than the first.
    fx.voegToe(QStringLiteral("Dagboeken"), {{"Nummer", 10}, {"Naam", QStringLiteral("Memoriaal")}, {"Soort", 6}});
    TabellenVernieuwen();
    MeldingScript meldingen;
    ProgrammaAfhandeling afhandeling;
    TTbsVastDagboek tab;
    int afdrukken = 0;
    // The preview is replaced by a counter, so the print exit can show that nothing was printed
    // while the field was wrong.
    tab.toonVoorbeeld = [&afdrukken](const PaginaModel &, const RapportInstellingen &) { ++afdrukken; };
    toon(tab);
    tab.EditZoeken->setText(QStringLiteral("10"));
    tab.SpdBZoekenClick();
    // Name and field are read as stored, joined by '|'. COALESCE makes a null field compare as
    // empty, so this string can be checked unchanged after the failed exit.
    const QString voor = fx.waarde(QStringLiteral("SELECT Naam || '|' || COALESCE(%1, '') FROM Dagboeken WHERE Nummer = 10").arg(veld)).toString();
    auto *naam = tab.editor<QLineEdit>(QStringLiteral("Naam"));
    QCOMPARE(naam->text(), QStringLiteral("Memoriaal"));
    naam->setFocus();
    naam->end(false);
    // A valid change to the name is made first, so the test can show that it is held back together
    // with the wrong field.
    QTest::keyClicks(naam, QStringLiteral(" Kas"));
    auto *edit = tab.editor<QLineEdit>(veld);
    QVERIFY(edit);
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, invoer);
    QCOMPARE(edit->text(), invoer);
    // The search text now points at day book 1, so the "zoeken" exit would move the tab if the
    // wrong input let it go. The check that the table still stands on number 10 catches that.
    tab.EditZoeken->setText(QStringLiteral("1"));

    if (uitweg == u"Tab")
        QTest::keyClick(edit, Qt::Key_Tab);
    else if (uitweg == u"Backtab")
        QTest::keyClick(edit, Qt::Key_Backtab, Qt::ShiftModifier);
    else if (uitweg == u"Return")
        QTest::keyClick(edit, Qt::Key_Return);
    else if (uitweg == u"klik")
        QTest::mouseClick(naam, Qt::LeftButton);
    else if (uitweg == u"vinkje")
        klik(tab, TDBNavigator::Opslaan);
    else if (uitweg == u"zoeken")
        QTest::mouseClick(tab.SpdBZoeken, Qt::LeftButton);
    else
        QTest::mouseClick(tab.SpdPrint, Qt::LeftButton);
    // The short wait gives queued handling of the exit, and any message it raises, time to run
    // before the checks.
    QTest::qWait(50);

    Tabel &dagboeken = StandJet().TableADag;
    const QString opslag = QStringLiteral("SELECT Naam || '|' || COALESCE(%1, '') FROM Dagboeken WHERE Nummer = 10").arg(veld);
    QCOMPARE(meldingen.meldingen(), QStringList{melding});
    QCOMPARE(afhandeling.gestopt, 0);
    // The refused text must still be there, fully selected and with the focus, so the user can
    // type straight over it.
    QCOMPARE(edit->text(), invoer);
    QCOMPARE(edit->selectedText(), invoer);
    QVERIFY(edit->hasFocus());
    QCOMPARE(dagboeken.staat(), Dataset::Staat::Wijzigen);
    QCOMPARE(dagboeken.geheel(QStringLiteral("Nummer")), qint64(10));
    QCOMPARE(fx.waarde(opslag).toString(), voor);
    QCOMPARE(afdrukken, 0);

    // Clearing the captured messages means the next check sees only what the corrected store
    // raises.
    meldingen.wis();
    // Because the wrong text is still selected, typing goed replaces it rather than appending to
    // it.
    QTest::keyClicks(edit, goed);
    klik(tab, TDBNavigator::Opslaan);
    QCOMPARE(meldingen.meldingen(), QStringList());
    QCOMPARE(dagboeken.staat(), Dataset::Staat::Bladeren);
    // A single store writes both the name changed earlier and the corrected field.
    QCOMPARE(fx.waarde(opslag).toString(), QStringLiteral("Memoriaal Kas|") + opgeslagen);
}

// F3 on the contra-account combo opens a selection dialog, and bestuurder.gedaan proves the dialog
// appeared. Rejecting it leaves 1000 shown and the table out of edit. Choosing 1999 through the
// dialog's search puts the table into Wijzigen, and the store writes 1999.
void TstTbsVastDagboek::tegenrekeningMetF3()
{
    TestBoekhouding fx;
    vul(fx);
    TTbsVastDagboek tab;
    toon(tab);
    auto *tegen = tab.editor<QComboBox>(QStringLiteral("GrootboekTegen"));
    QCOMPARE(tegen->toolTip(), QStringLiteral("Druk op F3 om een lijst op te roepen"));
    tegen->setFocus();
    {
        // Cancelled: nothing changes.
        ModaalBestuurder bestuurder([](QWidget *modaal) { qobject_cast<QDialog *>(modaal)->reject(); });
        QTest::keyClick(tegen, Qt::Key_F3);
        QVERIFY(bestuurder.gedaan);
    }
    QCOMPARE(tegen->currentText(), QStringLiteral("1000  Kas"));
    QVERIFY(!StandJet().TableADag.isBewerkend());
    {
        ModaalBestuurder bestuurder([](QWidget *modaal) {
            auto *kies = qobject_cast<TFrmSelectieGrbNummer *>(modaal);
            QVERIFY(kies);
            kies->EditZoeken->setText(QStringLiteral("1999"));
            kies->ButtonSelecteren->click();
        });
        QTest::keyClick(tegen, Qt::Key_F3);
        QVERIFY(bestuurder.gedaan);
    }
    QCOMPARE(tegen->currentText(), QStringLiteral("1999  Vraagposten"));
    QCOMPARE(StandJet().TableADag.staat(), Dataset::Staat::Wijzigen);
    klik(tab, TDBNavigator::Opslaan);
    QCOMPARE(fx.waarde(QStringLiteral("SELECT GrootboekTegen FROM Dagboeken WHERE Nummer = 1")).toInt(), 1999);
}

// MapKiezen() holds a replaceable folder picker. It is saved in oud and put back at the end, so
// the stubs set here do not leak into other tests. A stub returning an empty string acts as a
// cancel.
void TstTbsVastDagboek::mapKiezen()
{
    TestBoekhouding fx;
    vul(fx);
    TTbsVastDagboek tab;
    tab.show();
    klik(tab, TDBNavigator::Volgende);
    const MapKiezer oud = MapKiezen();
    QString beginMap;
    MapKiezen() = [&beginMap](QWidget *, const QString &huidig) {
        beginMap = huidig;
        return QString();
    };
    auto *map = tab.editor<KnopEdit>(QStringLiteral("AfschriftenDirectory"));
    map->knopActie()->trigger();
    // The picker must be opened at the stored folder of day book 2, the record moved to.
    QCOMPARE(beginMap, QStringLiteral("/home/bank"));
    QVERIFY(!StandJet().TableADag.isBewerkend()); // cancelled: untouched
    MapKiezen() = [](QWidget *, const QString &) { return QStringLiteral("/data/ing"); };
    map->knopActie()->trigger();
    QCOMPARE(StandJet().TableADag.staat(), Dataset::Staat::Wijzigen);
    QCOMPARE(map->text(), QStringLiteral("/data/ing"));
    klik(tab, TDBNavigator::Opslaan);
    QCOMPARE(fx.waarde(QStringLiteral("SELECT AfschriftenDirectory FROM Dagboeken WHERE Nummer = 2")).toString(),
             QStringLiteral("/data/ing"));

    // A folder longer than the column's 40 characters is refused, never saved cut short.
    const QString lang = QStringLiteral("/home/boekhouding/bankafschriften/ing/2024/maart");
    // This path is 48 characters long. The picker still puts it in the field, and only the store
    // refuses it: the table stays in Wijzigen with the long text, and the column keeps
    // "/data/ing".
    MapKiezen() = [&lang](QWidget *, const QString &) { return lang; };
    MeldingScript meldingen;
    map->knopActie()->trigger();
    QCOMPARE(map->text(), lang);
    klik(tab, TDBNavigator::Opslaan);
    QCOMPARE(meldingen.teksten().size(), 1);
    QVERIFY(meldingen.teksten().first().contains(QStringLiteral("maximaal 40 tekens")));
    QCOMPARE(StandJet().TableADag.staat(), Dataset::Staat::Wijzigen);
    QCOMPARE(StandJet().TableADag.tekst(QStringLiteral("AfschriftenDirectory")), lang);
    QCOMPARE(fx.waarde(QStringLiteral("SELECT AfschriftenDirectory FROM Dagboeken WHERE Nummer = 2")).toString(),
             QStringLiteral("/data/ing"));
    MapKiezen() = oud;
}

// The print preview is caught in a lambda, so the page model and the report settings can be
// checked without showing anything.
void TstTbsVastDagboek::printen()
{
    TestBoekhouding fx;
    vul(fx);
    TTbsVastDagboek tab;
    QList<PaginaModel> afdrukken;
    RapportInstellingen instellingen;
    tab.toonVoorbeeld = [&](const PaginaModel &m, const RapportInstellingen &i) {
        afdrukken << m;
        instellingen = i;
    };
    tab.show();
    QCOMPARE(tab.SpdPrint->toolTip(), QStringLiteral("Printen van dagboekschema"));
    QTest::mouseClick(tab.SpdPrint, Qt::LeftButton);
    QCOMPARE(afdrukken.size(), 1);
    QCOMPARE(instellingen.titel, QStringLiteral("Dagboekschema"));
    QString dump = afdrukken.first().tekstDump();
    // The print moment changes on every run, so each date and time is replaced with a fixed marker
    // before the dump is compared.
    dump.replace(QRegularExpression(QStringLiteral("\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d")), QStringLiteral("<moment>"));
    // The row for day book 1 ends after its Soort. The row for day book 2 carries its account
    // number, statement number 15, unknown-entry account 1999 and currency.
    QCOMPARE(dump, QStringLiteral("--- Pagina 1 ---\n"
                                  "Dagboekschema\n"
                                  "Administratie: | 7 | Bakkerij Jansen\n"
                                  "Nummer | Naam | Tegenrekening | Soort | Rekeningnummer | Afschrift | Grb. onbekend | Vr. Valuta\n"
                                  "1 | Kas | 1000 | 1\n"
                                  "2 | ING Bank | 1100 | 2 | 123456789 | 15 | 1999 | USD\n"
                                  "Datum: | <moment> | Blad: | 1\n"));
}

void TstTbsVastDagboek::doorlopenWijzigtNiets()
{
    // A foreign-currency balance of four decimals shows two; walking through its
    // field writes nothing back. Put into edit and left without a change, the
    // day book is dropped, not posted: a stored account number that fails the
    // eleven-test does not hold the user.
    TestBoekhouding fx;
    vul(fx);
    fx.db().voerUit(QStringLiteral("UPDATE Dagboeken SET VreemdeValutaSaldo = ?, Rekeningnummer = 123456780 WHERE Nummer = 2"),
                    {Currency::parsePlain(QStringLiteral("12.3456"))->toVariant()});
    TabellenVernieuwen();
    MeldingScript meldingen;
    TTbsVastDagboek tab;
    toon(tab);
    klik(tab, TDBNavigator::Volgende);
    auto *saldo = tab.editor<QLineEdit>(QStringLiteral("VreemdeValutaSaldo"));
    // The stored 12.3456 is shown rounded to two decimals with a comma.
    QCOMPARE(saldo->text(), QStringLiteral("12,35"));
    saldo->setFocus();
    // Tabbing through the field with the table in browse mode must not start an edit.
    QTest::keyClick(saldo, Qt::Key_Tab);
    QVERIFY(!StandJet().TableADag.isBewerkend());
    klik(tab, TDBNavigator::Wijzigen);
    QCOMPARE(StandJet().TableADag.staat(), Dataset::Staat::Wijzigen);
    saldo->setFocus();
    QTest::keyClick(saldo, Qt::Key_Tab);
    tab.EditZoeken->setText(QStringLiteral("1"));
    // The search moves the tab to day book 1, so the record left in Wijzigen must be dealt with.
    // The checks that follow show that no message held the user and the table is back in Bladeren.
    tab.SpdBZoekenClick();
    QCOMPARE(meldingen.meldingen(), QStringList());
    QCOMPARE(StandJet().TableADag.staat(), Dataset::Staat::Bladeren);
    QCOMPARE(tekst(tab, "Naam"), QStringLiteral("Kas"));
    // The comparison is against all four decimals, so a write-back of the shown "12,35" would fail
    // here.
    QCOMPARE(Currency::fromVariant(fx.waarde(QStringLiteral("SELECT VreemdeValutaSaldo FROM Dagboeken WHERE Nummer = 2"))),
             *Currency::parsePlain(QStringLiteral("12.3456")));
}

QTEST_MAIN(TstTbsVastDagboek)
#include "tst_tbsvastdagboek.moc"
