// Keys typed ahead of a box on the master-data pages. Another workstation (a process of
// its own) changed or deleted the record on screen; the user types into it at 150 ms a
// key, for real (xdotool under X), pausing a second between words as a bookkeeper does.
// The box that says so appears on the first key; no key of that typing answers it, also
// not after the pause, lands in the field shown again or reaches the record shown after
// it. Once the keys have paused, Return or Escape answers it; a space or a letter never
// does. What the user types after a box that says the record was deleted lands in no
// field of the record shown after it. After "Toevoegen" the keys fill the new record.

#include "common/Meldingen.h"
#include "common/ui/QtMeldingAfhandeling.h"
#include "data/DataModules.h"
#include "masterdata/ui/TbsVastDebiteuren.h"
#include "masterdata/ui/TbsVastGrootboek.h"
#include "platform/db/Tabel.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/widgets/DBNavigator.h"
#include "support/EchteToetsen.h"
#include "support/ProgrammaAfhandeling.h"
#include "support/TestBoekhouding.h"
#include "support/WerkplekProces.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The keys xdotool presses for `tekst`, 150 ms a key; a '|' is a pause of a second.
QStringList toetsenVan(const QString &tekst)
{
    QStringList toetsen;
    for (const QChar c : tekst) {
        if (c == u'|')
            toetsen << u"sleep"_s << u"1"_s << u"key"_s << u"--delay"_s << u"150"_s;
        else if (c == u' ')
            toetsen << u"space"_s;
        else if (c == u'\t')
            toetsen << u"Tab"_s;
        else
            toetsen << QString(c);
    }
    return toetsen;
}

// Two accounts (800 Kas, 900) or two debtors (104 without address, 105 on Stationsweg 3);
// the table's name.
QString tweeRecords(TestBoekhouding &fx, bool grootboek)
{
    const QString tabel = grootboek ? u"Grootboekrekeningen"_s : u"Debiteuren"_s;
    if (grootboek) {
        fx.voegToe(tabel, {{"Nummer", 800}, {"Naam", "Kas"}, {"RekeningSoort", "B"}});
        fx.voegToe(tabel, {{"Nummer", 900}, {"Naam", "Rekening 900"}, {"RekeningSoort", "B"}});
    } else {
        fx.voegToe(tabel, {{"Nummer", 104}, {"Naam", "Bakker"}, {"Adres", ""}});
        fx.voegToe(tabel, {{"Nummer", 105}, {"Naam", "Jansen"}, {"Adres", "Stationsweg 3"}});
    }
    TabellenVernieuwen();
    return tabel;
}

std::unique_ptr<TTbsVast> toonTab(bool grootboek)
{
    std::unique_ptr<TTbsVast> tab;
    if (grootboek)
        tab = std::make_unique<TTbsVastGrootboek>();
    else
        tab = std::make_unique<TTbsVastDebiteuren>();
    tab->setGeometry(20, 20, 900, 700);
    tab->show();
    tab->activateWindow();
    return tab;
}

} // namespace

class TstToetsenVoorDeBox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void vooruitGetyptOnderX_data();
    void vooruitGetyptOnderX();
    void toevoegenOnderX_data();
    void toevoegenOnderX();
    void opnieuwNaOpslaanOnderX_data();
    void opnieuwNaOpslaanOnderX();

private:
    QtMeldingAfhandeling m_dialogen;
    MeldingAfhandeling *m_vorige = nullptr;
};

void TstToetsenVoorDeBox::init()
{
    m_vorige = InstalleerMeldingAfhandeling(&m_dialogen);
}

void TstToetsenVoorDeBox::cleanup()
{
    InstalleerMeldingAfhandeling(m_vorige);
}

void TstToetsenVoorDeBox::vooruitGetyptOnderX_data()
{
    QTest::addColumn<bool>("grootboek");     // else the debtors
    QTest::addColumn<QString>("veld");
    QTest::addColumn<QString>("collega");    // what the other workstation did
    QTest::addColumn<bool>("overtypen");     // the field's text selected, else the cursor at its end
    QTest::addColumn<QString>("getypt");     // '|': a pause of a second
    QTest::addColumn<QStringList>("antwoord"); // pressed one by one once the keys paused; the last closes the box
    QTest::addColumn<QString>("daarna");     // typed once the box is closed
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("getoond");    // the field at the end
    QTest::addColumn<QString>("opgeslagen"); // number:field of every record
    const QStringList enter{u"Return"_s};
    const QString gewijzigd = u" is intussen door een andere werkplek gewijzigd. De gegevens worden getoond zoals ze nu zijn "
                              "opgeslagen; voer uw wijziging opnieuw in."_s;
    const QString verwijderd = u" is intussen door een andere werkplek verwijderd."_s;
    const QString adres = u"UPDATE Debiteuren SET Adres = 'Dorpsstraat 1' WHERE Nummer = 104"_s;
    const QString weg = u"DELETE FROM Debiteuren WHERE Nummer = 104"_s;
    QTest::newRow("relatie, adres gewijzigd")
        << false << "Adres" << adres << false << "Kerkweg 52" << enter << "" << u"Debiteur 104"_s + gewijzigd << "Dorpsstraat 1"
        << "104:Dorpsstraat 1|105:Stationsweg 3";
    QTest::newRow("relatie verwijderd") << false << "Adres" << weg << false << "Kerkweg 52" << enter << ""
                                        << u"Debiteur 104"_s + verwijderd << "Stationsweg 3" << "105:Stationsweg 3";
    QTest::newRow("grootboekrekening verwijderd")
        << true << "Naam" << "DELETE FROM Grootboekrekeningen WHERE Nummer = 800" << true << "Bank ING" << enter << ""
        << u"Grootboek 800"_s + verwijderd << "Rekening 900" << "900:Rekening 900";
    // A pause between the words hands the rest of the typing to nothing.
    QTest::newRow("relatie, adres gewijzigd, pauze in het typen")
        << false << "Adres" << adres << false << "Kerkweg| 52" << enter << "" << u"Debiteur 104"_s + gewijzigd
        << "Dorpsstraat 1" << "104:Dorpsstraat 1|105:Stationsweg 3";
    QTest::newRow("relatie verwijderd, pauze in het typen")
        << false << "Adres" << weg << false << "Kerkweg| 52" << enter << "" << u"Debiteur 104"_s + verwijderd
        << "Stationsweg 3" << "105:Stationsweg 3";
    QTest::newRow("grootboekrekening verwijderd, pauze in het typen")
        << true << "Naam" << "DELETE FROM Grootboekrekeningen WHERE Nummer = 800" << true << "Bank| ING" << enter << ""
        << u"Grootboek 800"_s + verwijderd << "Rekening 900" << "900:Rekening 900";
    // Escape answers too; a space or a letter once the keys paused does not.
    QTest::newRow("relatie, adres gewijzigd, Escape na de pauze")
        << false << "Adres" << adres << false << "Kerkweg| 52" << QStringList{u"Escape"_s} << "" << u"Debiteur 104"_s + gewijzigd
        << "Dorpsstraat 1" << "104:Dorpsstraat 1|105:Stationsweg 3";
    QTest::newRow("relatie, adres gewijzigd, spatie en letter na de pauze")
        << false << "Adres" << adres << false << "Kerkweg" << QStringList{u"space"_s, u"x"_s, u"Return"_s} << ""
        << u"Debiteur 104"_s + gewijzigd << "Dorpsstraat 1" << "104:Dorpsstraat 1|105:Stationsweg 3";
    // After the box, the typing goes on: never into the record shown after the deleted one.
    QTest::newRow("relatie verwijderd, daarna getypt")
        << false << "Adres" << weg << false << "Kerkweg" << enter << " 52" << u"Debiteur 104"_s + verwijderd
        << "Stationsweg 3" << "105:Stationsweg 3";
    QTest::newRow("grootboekrekening verwijderd, daarna getypt")
        << true << "Naam" << "DELETE FROM Grootboekrekeningen WHERE Nummer = 800" << true << "Bank" << enter << "ING"
        << u"Grootboek 800"_s + verwijderd << "Rekening 900" << "900:Rekening 900";
    // The change typed again after the box replaces the colleague's text, never lands behind it.
    const QString naam = u"UPDATE Grootboekrekeningen SET Naam = 'Kas collega' WHERE Nummer = 800"_s;
    QTest::newRow("relatie, adres gewijzigd, opnieuw getypt")
        << false << "Adres" << adres << false << "Kerkweg 52" << enter << "Kerkweg 52" << u"Debiteur 104"_s + gewijzigd
        << "Kerkweg 52" << "104:Kerkweg 52|105:Stationsweg 3";
    QTest::newRow("relatie, adres gewijzigd, opnieuw getypt met pauzes")
        << false << "Adres" << adres << false << "Kerkweg| 52" << enter << "Kerkweg| 52" << u"Debiteur 104"_s + gewijzigd
        << "Kerkweg 52" << "104:Kerkweg 52|105:Stationsweg 3";
    QTest::newRow("grootboekrekening gewijzigd, opnieuw getypt")
        << true << "Naam" << naam << true << "Bank ING" << enter << "Bank ING" << u"Grootboek 800"_s + gewijzigd << "Bank ING"
        << "800:Bank ING|900:Rekening 900";
}

void TstToetsenVoorDeBox::vooruitGetyptOnderX()
{
    QFETCH(bool, grootboek);
    QFETCH(QString, veld);
    QFETCH(QString, collega);
    QFETCH(bool, overtypen);
    QFETCH(QString, getypt);
    QFETCH(QStringList, antwoord);
    QFETCH(QString, daarna);
    QFETCH(QString, box);
    QFETCH(QString, getoond);
    QFETCH(QString, opgeslagen);
    ECHTE_TOETSEN_NODIG();
    TestBoekhouding fx;
    const QString tabel = tweeRecords(fx, grootboek);
    ProgrammaAfhandeling afhandeling;
    const std::unique_ptr<TTbsVast> tab = toonTab(grootboek);
    QVERIFY(QTest::qWaitForWindowActive(tab.get()));
    auto *edit = tab->editor<QLineEdit>(veld);
    QVERIFY(edit);
    edit->setFocus();
    if (overtypen)
        edit->selectAll();
    else
        edit->end(false);

    QVERIFY(WerkplekProces::wijzigt(fx.bestand(), QStringList{collega}));

    // The box, as the user meets it: still open once the typing is over; then the answer's
    // keys, each once the keys have paused, the box still open before the last.
    EchteToetsen toetsen;
    QStringList boxen;
    bool openNaTypen = false;
    qsizetype gedrukt = 0;
    QElapsedTimer sindsTypen;
    QTimer kijk;
    kijk.setInterval(10);
    connect(&kijk, &QTimer::timeout, tab.get(), [&] {
        auto *melding = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!melding || gedrukt == antwoord.size())
            return;
        if (boxen.isEmpty() || boxen.constLast() != melding->text())
            boxen << melding->text();
        if (toetsen.bezig())
            return;
        if (!sindsTypen.isValid()) {
            sindsTypen.start();
            if (gedrukt == 0)
                openNaTypen = melding->isVisible();
        } else if (sindsTypen.elapsed() > PauzeMs + 300) {
            sindsTypen.invalidate();
            toetsen.druk({antwoord.at(gedrukt++)});
        }
    });
    kijk.start();
    toetsen.druk(toetsenVan(getypt), 150);
    QVERIFY(QTest::qWaitFor([&] { return !toetsen.bezig() && !QApplication::activeModalWidget(); }, 20000));
    QVERIFY(toetsen.wachtTotKlaar());
    QTest::qWait(100);
    if (!daarna.isEmpty()) {
        toetsen.druk(toetsenVan(daarna), 150);
        QVERIFY(toetsen.wachtTotKlaar());
        QTest::qWait(100);
    }
    const QString naBox = edit->text();
    // Whatever the record holds now is stored, as leaving it would.
    Tabel &t = *tab->tabel();
    const bool bewerkt = t.isBewerkend();
    if (bewerkt)
        afhandeling.voerUit([&] { t.post(); });
    QStringList rijen;
    QSqlQuery q = fx.db().voerUit(u"SELECT Nummer, %1 FROM %2 ORDER BY Nummer"_s.arg(veld, tabel));
    while (q.next())
        rijen << q.value(0).toString() + u':' + q.value(1).toString();

    QCOMPARE(boxen, QStringList{box});
    QVERIFY2(openNaTypen, "de box was al beantwoord door een vooruitgetypte toets");
    QVERIFY2(gedrukt == antwoord.size(), qPrintable(u"de box was al beantwoord door "_s + antwoord.value(gedrukt - 1)));
    QCOMPARE(naBox, getoond);
    QCOMPARE(bewerkt, !daarna.isEmpty() && box.contains(u"gewijzigd"_s));
    QCOMPARE(rijen.join(u'|'), opgeslagen);
    QCOMPARE(afhandeling.gestopt, 0);
    tab->FormClose();
}

void TstToetsenVoorDeBox::toevoegenOnderX_data()
{
    QTest::addColumn<bool>("grootboek"); // else the debtors
    QTest::newRow("grootboek") << true;
    QTest::newRow("debiteuren") << false;
}

// "Toevoegen" clicked, the user types the new record's number, Tab, its name, for real,
// and stores it with the check mark: the keys land in the new record's fields, not in
// the search line or wherever the focus was before.
void TstToetsenVoorDeBox::toevoegenOnderX()
{
    QFETCH(bool, grootboek);
    ECHTE_TOETSEN_NODIG();
    TestBoekhouding fx;
    const QString tabel = grootboek ? u"Grootboekrekeningen"_s : u"Debiteuren"_s;
    if (grootboek)
        fx.voegToe(tabel, {{"Nummer", 900}, {"Naam", "Rekening 900"}, {"RekeningSoort", "B"}});
    else
        fx.voegToe(tabel, {{"Nummer", 105}, {"Naam", "Jansen"}});
    TabellenVernieuwen();
    ProgrammaAfhandeling afhandeling;
    const std::unique_ptr<TTbsVast> tab = toonTab(grootboek);
    QVERIFY(QTest::qWaitForWindowActive(tab.get()));
    tab->EditZoeken->setFocus();
    // A box would be the refusal of a record stored without its number or name.
    QStringList boxen;
    QTimer kijk;
    kijk.setInterval(10);
    connect(&kijk, &QTimer::timeout, tab.get(), [&] {
        if (auto *melding = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            boxen << melding->text();
            melding->reject();
        }
    });
    kijk.start();

    QTest::mouseClick(tab->DBNavigatorVast->knop(TDBNavigator::Toevoegen), Qt::LeftButton);
    EchteToetsen toetsen;
    toetsen.druk(toetsenVan(u"1200\t|Spaarrekening"_s), 150);
    QVERIFY(toetsen.wachtTotKlaar());
    QTest::qWait(100);
    QTest::mouseClick(tab->DBNavigatorVast->knop(TDBNavigator::Opslaan), Qt::LeftButton);
    QTest::qWait(100);
    QStringList rijen;
    QSqlQuery q = fx.db().voerUit(u"SELECT Nummer, Naam FROM %1 ORDER BY Nummer"_s.arg(tabel));
    while (q.next())
        rijen << q.value(0).toString() + u':' + q.value(1).toString();

    QCOMPARE(boxen, QStringList());
    QCOMPARE(rijen.join(u'|'), grootboek ? u"900:Rekening 900|1200:Spaarrekening"_s : u"105:Jansen|1200:Spaarrekening"_s);
    QCOMPARE(tab->EditZoeken->text(), QString());
    QCOMPARE(afhandeling.gestopt, 0);
    tab->FormClose();
}

void TstToetsenVoorDeBox::opnieuwNaOpslaanOnderX_data()
{
    QTest::addColumn<bool>("grootboek"); // else the debtors
    QTest::addColumn<QString>("veld");
    QTest::addColumn<QString>("collega");
    QTest::addColumn<QString>("getypt");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("opgeslagen");
    QTest::newRow("relatie, adres") << false << "Adres" << "UPDATE Debiteuren SET Adres = 'Dorpsstraat 1' WHERE Nummer = 104"
                                    << "Kerkweg| 52" << "Debiteur 104" << "104:Kerkweg 52|105:Stationsweg 3";
    QTest::newRow("grootboekrekening, naam")
        << true << "Naam" << "UPDATE Grootboekrekeningen SET Naam = 'Kas collega' WHERE Nummer = 800" << "Bank| ING"
        << "Grootboek 800" << "800:Bank ING|900:Rekening 900";
}

// The user types a change, the colleague changes the same field, the check mark is
// refused with a box that says so and keeps the user's text. Typed again after the box,
// for real, it replaces the field's text - not "Kerkweg 52Kerkweg 52" - and is stored.
void TstToetsenVoorDeBox::opnieuwNaOpslaanOnderX()
{
    QFETCH(bool, grootboek);
    QFETCH(QString, veld);
    QFETCH(QString, collega);
    QFETCH(QString, getypt);
    QFETCH(QString, box);
    QFETCH(QString, opgeslagen);
    ECHTE_TOETSEN_NODIG();
    TestBoekhouding fx;
    const QString tabel = tweeRecords(fx, grootboek);
    ProgrammaAfhandeling afhandeling;
    const std::unique_ptr<TTbsVast> tab = toonTab(grootboek);
    QVERIFY(QTest::qWaitForWindowActive(tab.get()));
    auto *edit = tab->editor<QLineEdit>(veld);
    QVERIFY(edit);
    edit->setFocus();
    edit->selectAll();
    EchteToetsen toetsen;
    QVERIFY(TypMetPauzes(toetsen, getypt));
    QVERIFY(toetsen.wachtTotKlaar());
    QVERIFY(tab->tabel()->isBewerkend());
    QVERIFY(WerkplekProces::wijzigt(fx.bestand(), QStringList{collega}));

    BoxBeantwoorder boxen(toetsen);
    QToolButton *opslaan = tab->DBNavigatorVast->knop(TDBNavigator::Opslaan);
    QVERIFY(EchteKlik(opslaan, opslaan->rect().center()));
    QVERIFY(QTest::qWaitFor([&] { return boxen.klaar(); }, 20000));
    QVERIFY(VensterWeerActief(tab.get()));
    const QString naBox = edit->text();
    QVERIFY(TypMetPauzes(toetsen, getypt));
    QVERIFY(toetsen.wachtTotKlaar());
    QTest::qWait(100);
    const QString opnieuw = edit->text();
    QVERIFY(EchteKlik(opslaan, opslaan->rect().center()));
    QTest::qWait(200);
    QStringList rijen;
    QSqlQuery q = fx.db().voerUit(u"SELECT Nummer, %1 FROM %2 ORDER BY Nummer"_s.arg(veld, tabel));
    while (q.next())
        rijen << q.value(0).toString() + u':' + q.value(1).toString();

    QCOMPARE(boxen.teksten.size(), 1);
    QVERIFY2(boxen.teksten.constFirst().startsWith(box + u" is intussen door een andere werkplek gewijzigd; uw wijziging is niet "
                                                          "opgeslagen."_s),
             qPrintable(boxen.teksten.constFirst()));
    QCOMPARE(naBox, QString(getypt).remove(u'|'));
    QCOMPARE(opnieuw, QString(getypt).remove(u'|'));
    QCOMPARE(rijen.join(u'|'), opgeslagen);
    QVERIFY(!tab->tabel()->isBewerkend());
    QCOMPARE(afhandeling.gestopt, 0);
    tab->FormClose();
}

QTEST_MAIN(TstToetsenVoorDeBox)
#include "tst_toetsenvoordebox.moc"
