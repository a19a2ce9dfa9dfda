// A master-data record that another workstation changed or deleted after the tab
// showed it, typed into as a user types: the keys go through the window's queue and
// the messages are the program's own boxes, which a user closes with Enter.

#include "common/Meldingen.h"
#include "common/ui/QtMeldingAfhandeling.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "masterdata/ui/TbsVastDagboek.h"
#include "masterdata/ui/TbsVastGrootboek.h"
#include "platform/db/Tabel.h"
#include "platform/widgets/DBNavigator.h"
#include "TabBediening.h"
#include "support/InvoerInWachtrij.h"
#include "support/ModaalBestuurder.h"
#include "support/Paskijker.h"
#include "support/ProgrammaAfhandeling.h"
#include "support/TestBoekhouding.h"
#include "support/WerkplekProces.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Staat = Dataset::Staat;

// What another workstation does to the record; ...TijdensTypen: it does so after the
// user's change was taken, before the user stores it. Vervangen: it deletes the last
// record and adds a new one, which SQLite gives the deleted one's rowid (with the
// same name, or another).
enum class Wijziging {
    Geen,
    AnderVeld,
    ZelfdeVeld,
    Verwijderd,
    VerwijderdTijdensTypen,
    ZelfdeVeldTijdensTypen,
    Vervangen,
    VervangenZelfdeNaam,
    VervangenTijdensTypen
};

bool tijdensTypen(Wijziging w)
{
    return w == Wijziging::VerwijderdTijdensTypen || w == Wijziging::ZelfdeVeldTijdensTypen
        || w == Wijziging::VervangenTijdensTypen;
}

bool vervangen(Wijziging w)
{
    return w == Wijziging::Vervangen || w == Wijziging::VervangenZelfdeNaam || w == Wijziging::VervangenTijdensTypen;
}

// One tab with its first record (the one typed into) and the record after it.
struct Scherm {
    const char *naam;
    const char *tabel;
    const char *soort;      // how the messages name a record of it
    const char *veld;       // the field the user changes
    const char *anderVeld;  // a field another workstation changes
    QVariant anderWaarde;
    QVariant zelfdeWaarde;  // what the other makes of the user's field
    QVariant getypt;        // what the user makes of it
    QVariant oud;
};

const Scherm Grootboek{"grootboek", "Grootboekrekeningen", "Grootboek", "Naam", "BTWKode", 1, "Andere naam", "Zuid", "Omzet"};
// The other workstation opening a journal on the day book marks it in use.
const Scherm Dagboek{"dagboek", "Dagboeken", "Dagboek", "Naam", "InGebruik", 1, "Andere naam", "Zuid", "Omzet"};
// A choice: Down goes from "Kas" to "Bank/Postbank".
const Scherm DagboekSoort{"dagboek, keuze", "Dagboeken", "Dagboek", "Soort", "InGebruik", 1, 6, 2, 1};

const Scherm *const Schermen[] = {&Grootboek, &Dagboek, &DagboekSoort};

std::unique_ptr<TTbsVastVelden> maakTab(const Scherm &s)
{
    if (QLatin1String(s.tabel) == u"Dagboeken")
        return std::make_unique<TTbsVastDagboek>();
    return std::make_unique<TTbsVastGrootboek>();
}

void vul(TestBoekhouding &fx, const Scherm &s)
{
    if (QLatin1String(s.tabel) == u"Dagboeken") {
        fx.voegToe(u"Dagboeken"_s, {{"Nummer", 10}, {"Naam", "Omzet"}, {"Soort", 1}});
        fx.voegToe(u"Dagboeken"_s, {{"Nummer", 20}, {"Naam", "Kosten"}, {"Soort", 1}});
    } else {
        fx.voegToe(u"Grootboekrekeningen"_s, {{"Nummer", 8000}, {"Naam", "Omzet"}, {"RekeningSoort", "W"}});
        fx.voegToe(u"Grootboekrekeningen"_s, {{"Nummer", 8100}, {"Naam", "Kosten"}, {"RekeningSoort", "W"}});
    }
    TabellenVernieuwen();
}

qint64 eerste(const Scherm &s)
{
    return QLatin1String(s.tabel) == u"Dagboeken" ? 10 : 8000;
}

// The record typed into: the first, or the last one for a record that is replaced.
qint64 getypt(const Scherm &s, Wijziging w)
{
    if (!vervangen(w))
        return eerste(s);
    return QLatin1String(s.tabel) == u"Dagboeken" ? 20 : 8100;
}

// The record another workstation adds in place of the last one.
qint64 nieuw(const Scherm &s)
{
    return QLatin1String(s.tabel) == u"Dagboeken" ? 30 : 8200;
}

QString nieuweNaam(Wijziging w)
{
    return w == Wijziging::VervangenZelfdeNaam ? QStringLiteral("Kosten") : QStringLiteral("Huur");
}

QString sqlWaarde(const QVariant &w)
{
    return w.typeId() == QMetaType::QString ? u'\'' + w.toString() + u'\'' : w.toString();
}

QStringList wijzigingSql(const Scherm &s, Wijziging w)
{
    const QString tabel = QLatin1String(s.tabel);
    const QString waar = u" WHERE Nummer = %1"_s.arg(getypt(s, w));
    switch (w) {
    case Wijziging::Geen: return {};
    case Wijziging::AnderVeld:
        return {u"UPDATE %1 SET %2 = %3"_s.arg(tabel, QLatin1String(s.anderVeld), sqlWaarde(s.anderWaarde)) + waar};
    case Wijziging::ZelfdeVeld:
    case Wijziging::ZelfdeVeldTijdensTypen:
        return {u"UPDATE %1 SET %2 = %3"_s.arg(tabel, QLatin1String(s.veld), sqlWaarde(s.zelfdeWaarde)) + waar};
    case Wijziging::Verwijderd:
    case Wijziging::VerwijderdTijdensTypen: return {u"DELETE FROM %1"_s.arg(tabel) + waar};
    case Wijziging::Vervangen:
    case Wijziging::VervangenZelfdeNaam:
    case Wijziging::VervangenTijdensTypen: {
        const QString soort = tabel == u"Dagboeken" ? u"Soort"_s : u"RekeningSoort"_s;
        const QString waarde = tabel == u"Dagboeken" ? u"1"_s : u"'W'"_s;
        return {u"DELETE FROM %1"_s.arg(tabel) + waar, u"INSERT INTO %1 (Nummer, Naam, %2) VALUES (%3, '%4', %5)"_s.arg(
                                                           tabel, soort, QString::number(nieuw(s)), nieuweNaam(w), waarde)};
    }
    }
    return {};
}

// The user changes the field as a user does: the text selected and typed over, or
// Down in the choice; the keys go through the window's queue, so what comes after a
// box is handled as the program handles it. `naToetsen` runs once the keys are on
// their way (a Paskijker made there sees the passes of a wait the first key makes).
void wijzig(TTbsVastVelden &tab, const Scherm &s, const std::function<void()> &naToetsen = {})
{
    QWidget *editor = tab.editor(QLatin1String(s.veld));
    editor->setFocus();
    QWindow *venster = tab.window()->windowHandle();
    if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        edit->selectAll();
        for (const QChar c : s.getypt.toString())
            tekenInWachtrij(venster, c);
    } else {
        toetsInWachtrij(venster, Qt::Key_Down);
    }
    if (naToetsen)
        naToetsen();
    bool verwerkt = false;
    QMetaObject::invokeMethod(&tab, [&verwerkt] { verwerkt = true; }, Qt::QueuedConnection);
    QTRY_VERIFY(verwerkt);
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

QString getoond(TTbsVastVelden &tab, const QString &veld)
{
    QWidget *editor = tab.editor(veld);
    if (auto *edit = qobject_cast<QLineEdit *>(editor))
        return edit->text();
    return qobject_cast<QComboBox *>(editor)->currentData().toString();
}

} // namespace

class TstTbsVastAndereWerkplek : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void recordVanEenAndereWerkplek_data();
    void recordVanEenAndereWerkplek();
    void groteTabel();
    void verwijderenNaAndereWerkplek_data();
    void verwijderenNaAndereWerkplek();

private:
    QtMeldingAfhandeling m_dialogen;
    MeldingAfhandeling *m_vorige = nullptr;
};

void TstTbsVastAndereWerkplek::init()
{
    m_vorige = InstalleerMeldingAfhandeling(&m_dialogen);
}

void TstTbsVastAndereWerkplek::cleanup()
{
    InstalleerMeldingAfhandeling(m_vorige);
}

void TstTbsVastAndereWerkplek::recordVanEenAndereWerkplek_data()
{
    QTest::addColumn<int>("scherm");
    QTest::addColumn<int>("wijziging");
    QTest::addColumn<bool>("wachten");
    const std::pair<const char *, Wijziging> wijzigingen[] = {
        {"ongewijzigd", Wijziging::Geen},
        {"ander veld gewijzigd", Wijziging::AnderVeld},
        {"zelfde veld gewijzigd", Wijziging::ZelfdeVeld},
        {"verwijderd", Wijziging::Verwijderd},
        {"verwijderd tijdens het typen", Wijziging::VerwijderdTijdensTypen},
        {"zelfde veld gewijzigd tijdens het typen", Wijziging::ZelfdeVeldTijdensTypen},
        {"vervangen door een nieuw record", Wijziging::Vervangen},
        {"vervangen door een nieuw record met dezelfde naam", Wijziging::VervangenZelfdeNaam},
        {"vervangen door een nieuw record tijdens het typen", Wijziging::VervangenTijdensTypen}};
    for (const int i : {0, 1}) {
        for (const auto &[naam, w] : wijzigingen) {
            QTest::addRow("%s, %s", Schermen[i]->naam, naam) << i << int(w) << false;
            // Tijdens het wachten: the first key, or the store, waits for the other's change.
            if (w != Wijziging::Geen && w != Wijziging::VerwijderdTijdensTypen && !vervangen(w))
                QTest::addRow("%s, %s tijdens het wachten", Schermen[i]->naam, naam) << i << int(w) << true;
        }
    }
    QTest::addRow("%s, zelfde veld gewijzigd", DagboekSoort.naam) << 2 << int(Wijziging::ZelfdeVeld) << false;
    QTest::addRow("%s, ander veld gewijzigd", DagboekSoort.naam) << 2 << int(Wijziging::AnderVeld) << false;
}

// The tab shows the first record (the last one, for a record that is replaced);
// another workstation then changes it (at once, or holding its change while the read
// of the first key, or the store, waits for it) and the user changes a field. What
// the user makes goes into the record as it now stands; when the other changed that
// very field, or deleted the record, the change is not taken and a box says so, and
// the keys typed on meanwhile land nowhere. A record deleted while the user types in
// it is not stored, with a box that says so; a field the other changed while the user
// typed in it is not written over: a box says what it holds, and the user's text
// stays to be stored again. A new record that took a deleted one's place in the file
// is never written as if it were the one the user typed into.
void TstTbsVastAndereWerkplek::recordVanEenAndereWerkplek()
{
    QFETCH(int, scherm);
    QFETCH(int, wijziging);
    QFETCH(bool, wachten);
    const Scherm &s = *Schermen[scherm];
    const Wijziging w = Wijziging(wijziging);
    TestBoekhouding fx;
    vul(fx, s);
    ProgrammaAfhandeling afhandeling;
    std::unique_ptr<TTbsVastVelden> tab = maakTab(s);
    toon(*tab);
    Tabel &tabel = *tab->tabel();
    const QString veld = QLatin1String(s.veld);
    const QString anderVeld = QLatin1String(s.anderVeld);
    if (vervangen(w))
        klik(*tab, TDBNavigator::Laatste);
    QCOMPARE(getoond(*tab, veld), vervangen(w) ? u"Kosten"_s : s.oud.toString());
    const QString opgeslagen = u"SELECT %1 FROM %2 WHERE Nummer = ?"_s.arg(veld, QLatin1String(s.tabel));
    const QString anderOpgeslagen = u"SELECT %1 FROM %2 WHERE Nummer = ?"_s.arg(anderVeld, QLatin1String(s.tabel));
    const qint64 nummer = getypt(s, w);

    QStringList boxen;
    ModaalBestuurder bestuurder([&boxen](QWidget *box) {
        boxen << qobject_cast<QMessageBox *>(box)->text();
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
    });
    std::optional<WerkplekProces> ander;
    std::optional<Paskijker> kijker;
    const QStringList sql = wijzigingSql(s, w);
    const bool bijOpslaan = tijdensTypen(w);
    if (wachten)
        fx.db().setWachttijd(60000);
    // The other's change held uncommitted until the third pass of the wait it causes;
    // at the store under its write lock, so the record still reads as it was.
    const auto laterVrij = [&] {
        ander.emplace(fx.bestand(), bijOpslaan ? WerkplekProces::Slot::Schrijven : WerkplekProces::Slot::Exclusief, sql);
        QVERIFY(ander->bezet());
    };
    const auto nuVrij = [&] {
        QVERIFY(ander->wachtTotLos());
        QVERIFY2(kijker->passen() >= 3, "nothing waited for the other workstation");
    };
    if (wachten && !bijOpslaan)
        laterVrij();
    const auto andereWerkplek = [&] {
        Verbinding tweede(u"ander"_s, Verbinding::Inhoud::Boekhouding);
        tweede.open(fx.bestand());
        for (const QString &opdracht : sql)
            tweede.voerUit(opdracht);
    };
    const auto opslaan = [&] {
        if (!wachten) {
            andereWerkplek();
            klik(*tab, TDBNavigator::Opslaan);
            return;
        }
        laterVrij();
        kijker.emplace([&ander](int pas) {
            if (pas == 3)
                ander->loslaten();
        });
        klik(*tab, TDBNavigator::Opslaan);
        nuVrij();
    };
    if (!wachten && w != Wijziging::Geen && !bijOpslaan)
        andereWerkplek();

    wijzig(*tab, s, [&] {
        if (wachten && !bijOpslaan)
            kijker.emplace([&ander](int pas) {
                if (pas == 3)
                    ander->loslaten();
            });
    });
    if (wachten && !bijOpslaan)
        nuVrij();
    const QString naam = QLatin1String(s.soort) + u' ' + QString::number(nummer);
    switch (w) {
    case Wijziging::Geen:
    case Wijziging::AnderVeld:
        QVERIFY(boxen.isEmpty());
        QCOMPARE(tabel.staat(), Staat::Wijzigen);
        QCOMPARE(getoond(*tab, veld), s.getypt.toString());
        klik(*tab, TDBNavigator::Opslaan);
        QCOMPARE(tabel.staat(), Staat::Bladeren);
        QCOMPARE(fx.waarde(opgeslagen, {nummer}).toString(), s.getypt.toString());
        // What the other changed stays, and shows.
        if (w == Wijziging::AnderVeld) {
            QCOMPARE(fx.waarde(anderOpgeslagen, {nummer}), s.anderWaarde);
            QCOMPARE(tabel.waarde(anderVeld), s.anderWaarde);
        }
        break;
    case Wijziging::ZelfdeVeld:
        QCOMPARE(boxen, QStringList{naam + u" is intussen door een andere werkplek gewijzigd. De gegevens worden getoond zoals "
                                           "ze nu zijn opgeslagen; voer uw wijziging opnieuw in."_s});
        QCOMPARE(tabel.staat(), Staat::Bladeren);
        QCOMPARE(getoond(*tab, veld), s.zelfdeWaarde.toString());
        QCOMPARE(fx.waarde(opgeslagen, {nummer}).toString(), s.zelfdeWaarde.toString());
        // Made again, the change goes into what now stands.
        if (qobject_cast<QComboBox *>(tab->editor(veld)))
            break;
        wijzig(*tab, s);
        klik(*tab, TDBNavigator::Opslaan);
        QCOMPARE(boxen.size(), 1);
        QCOMPARE(fx.waarde(opgeslagen, {nummer}).toString(), s.getypt.toString());
        break;
    case Wijziging::ZelfdeVeldTijdensTypen:
        QVERIFY(boxen.isEmpty());
        QCOMPARE(tabel.staat(), Staat::Wijzigen);
        opslaan();
        QCOMPARE(boxen, QStringList{naam + u" is intussen door een andere werkplek gewijzigd; uw wijziging is niet opgeslagen. "
                                           "Opgeslagen staat nu: %1 \"%2\". Uw invoer staat nog in het scherm: sla opnieuw op "
                                           "om die toch op te slaan."_s.arg(veld, s.zelfdeWaarde.toString())});
        QCOMPARE(fx.waarde(opgeslagen, {nummer}).toString(), s.zelfdeWaarde.toString());
        QCOMPARE(tabel.staat(), Staat::Wijzigen);
        QCOMPARE(getoond(*tab, veld), s.getypt.toString());
        // Stored again, as the box says, the user's text goes in.
        klik(*tab, TDBNavigator::Opslaan);
        QCOMPARE(boxen.size(), 1);
        QCOMPARE(tabel.staat(), Staat::Bladeren);
        QCOMPARE(fx.waarde(opgeslagen, {nummer}).toString(), s.getypt.toString());
        break;
    case Wijziging::Verwijderd:
    case Wijziging::VerwijderdTijdensTypen:
    case Wijziging::Vervangen:
    case Wijziging::VervangenZelfdeNaam:
    case Wijziging::VervangenTijdensTypen:
        if (bijOpslaan) {
            QVERIFY(boxen.isEmpty());
            QCOMPARE(tabel.staat(), Staat::Wijzigen);
            opslaan();
            QCOMPARE(boxen, QStringList{naam + u" is intussen door een andere werkplek verwijderd; uw wijziging is niet "
                                               "opgeslagen."_s});
        } else {
            QCOMPARE(boxen, QStringList{naam + u" is intussen door een andere werkplek verwijderd."_s});
        }
        QCOMPARE(tabel.staat(), Staat::Bladeren);
        if (vervangen(w)) {
            // Nothing typed reached the new record, nor the one the tab stands on now.
            QCOMPARE(tab->editor<QLineEdit>(u"Naam"_s)->text(), u"Omzet"_s);
            QCOMPARE(fx.aantal(QLatin1String(s.tabel)), 2);
            QCOMPARE(fx.waarde(u"SELECT Naam FROM %1 WHERE Nummer = ?"_s.arg(QLatin1String(s.tabel)), {nieuw(s)}).toString(),
                     nieuweNaam(w));
            QCOMPARE(fx.waarde(u"SELECT Naam FROM %1 WHERE Nummer = ?"_s.arg(QLatin1String(s.tabel)), {eerste(s)}).toString(),
                     u"Omzet"_s);
            break;
        }
        // The tab stands on the record after it, which nothing typed reached.
        QCOMPARE(tabel.aantal(), 1);
        QCOMPARE(tab->editor<QLineEdit>(u"Naam"_s)->text(), u"Kosten"_s);
        QCOMPARE(fx.aantal(QLatin1String(s.tabel)), 1);
        QCOMPARE(fx.waarde(u"SELECT Naam FROM %1"_s.arg(QLatin1String(s.tabel))).toString(), u"Kosten"_s);
        break;
    }
    QCOMPARE(afhandeling.gestopt, 0);
    tab->FormClose();
}

// A ledger of more accounts than the tab's table keeps read: the tab shows account 2
// "B2" and another workstation renames it "Anders"; meanwhile a view scrolls through
// every account. The user adds "Z" to the name shown: not taken, and told; "B2Z" is
// never stored over "Anders".
void TstTbsVastAndereWerkplek::groteTabel()
{
    TestBoekhouding fx;
    fx.db().voerUit(u"INSERT INTO Grootboekrekeningen (Nummer, Naam, RekeningSoort) WITH RECURSIVE n(i) AS (SELECT 1 UNION "
                    "ALL SELECT i + 1 FROM n WHERE i < 20500) SELECT i, 'B' || i, 'W' FROM n"_s);
    TabellenVernieuwen();
    ProgrammaAfhandeling afhandeling;
    TTbsVastGrootboek tab;
    toon(tab);
    Tabel &tabel = *tab.tabel();
    klik(tab, TDBNavigator::Volgende);
    auto *naam = tab.editor<QLineEdit>(u"Naam"_s);
    QCOMPARE(naam->text(), u"B2"_s);
    {
        Verbinding tweede(u"ander"_s, Verbinding::Inhoud::Boekhouding);
        tweede.open(fx.bestand());
        tweede.voerUit(u"UPDATE Grootboekrekeningen SET Naam = 'Anders' WHERE Nummer = 2"_s);
    }
    const int kolom = tabel.veldIndex(u"Naam"_s);
    for (int r = 0; r < tabel.rowCount(); ++r)
        (void)tabel.data(tabel.index(r, kolom));

    QStringList boxen;
    ModaalBestuurder bestuurder([&boxen](QWidget *box) {
        boxen << qobject_cast<QMessageBox *>(box)->text();
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
    });
    naam->setFocus();
    naam->end(false);
    tekenInWachtrij(tab.window()->windowHandle(), u'Z');
    bool verwerkt = false;
    QMetaObject::invokeMethod(&tab, [&verwerkt] { verwerkt = true; }, Qt::QueuedConnection);
    QTRY_VERIFY(verwerkt);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    if (tabel.isBewerkend())
        klik(tab, TDBNavigator::Opslaan);
    QCOMPARE(boxen, QStringList{u"Grootboek 2 is intussen door een andere werkplek gewijzigd. De gegevens worden getoond zoals "
                                "ze nu zijn opgeslagen; voer uw wijziging opnieuw in."_s});
    QCOMPARE(fx.waarde(u"SELECT Naam FROM Grootboekrekeningen WHERE Nummer = 2"_s).toString(), u"Anders"_s);
    QCOMPARE(naam->text(), u"Anders"_s);
    QCOMPARE(afhandeling.gestopt, 0);
    tab.FormClose();
}

void TstTbsVastAndereWerkplek::verwijderenNaAndereWerkplek_data()
{
    QTest::addColumn<QString>("ander"); // what another workstation does to account 8000
    QTest::addColumn<int>("keer");      // how often the user deletes
    QTest::addColumn<QStringList>("boxen");
    QTest::addColumn<QString>("rekeningen"); // the accounts afterwards
    QTest::addColumn<QString>("getoond");    // the name the tab shows afterwards
    QTest::newRow("ongewijzigd") << QString() << 1 << QStringList{} << u"8100"_s << u"Kosten"_s;
    QTest::newRow("weer in gebruik genomen")
        << u"UPDATE Grootboekrekeningen SET Vervallen = 0 WHERE Nummer = 8000"_s << 2
        << QStringList{u"Grootboek 8000 is intussen door een andere werkplek gewijzigd en is niet verwijderd. De gegevens worden "
                       "getoond zoals ze nu zijn opgeslagen."_s,
                       u"Record mag niet verwijderd worden"_s}
        << u"8000,8100"_s << u"Omzet"_s;
    QTest::newRow("verwijderd") << u"DELETE FROM Grootboekrekeningen WHERE Nummer = 8000"_s << 1
                                << QStringList{u"Grootboek 8000 is intussen door een andere werkplek verwijderd."_s} << u"8100"_s
                                << u"Kosten"_s;
}

// The tab shows account 8000, obsolete and without amounts, which may be deleted;
// another workstation then takes it into use again, or deletes it, and the user
// deletes it (the navigator's button). One changed since the tab showed it stays and
// shows as it now stands, with a box that says so; deleted again, the rule judges it
// as it stands: one in use stays, with a box that says so. One already gone is told,
// never passed over in silence.
void TstTbsVastAndereWerkplek::verwijderenNaAndereWerkplek()
{
    QFETCH(QString, ander);
    QFETCH(int, keer);
    QFETCH(QStringList, boxen);
    QFETCH(QString, rekeningen);
    QFETCH(QString, getoond);
    TestBoekhouding fx;
    vul(fx, Grootboek);
    fx.db().voerUit(u"UPDATE Grootboekrekeningen SET Vervallen = 1 WHERE Nummer = 8000"_s);
    TabellenVernieuwen();
    ProgrammaAfhandeling afhandeling;
    TTbsVastGrootboek tab;
    toon(tab);
    QCOMPARE(tab.editor<QLineEdit>(u"Naam"_s)->text(), u"Omzet"_s);
    QVERIFY(tab.tabel()->jaNee(u"Vervallen"_s));
    if (!ander.isEmpty()) {
        Verbinding tweede(u"ander"_s, Verbinding::Inhoud::Boekhouding);
        tweede.open(fx.bestand());
        tweede.voerUit(ander);
    }
    QStringList getoondeBoxen;
    for (int i = 0; i < keer; ++i) {
        ModaalBestuurder bestuurder([&getoondeBoxen](QWidget *box) {
            getoondeBoxen << qobject_cast<QMessageBox *>(box)->text();
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
        });
        klik(tab, TDBNavigator::Verwijderen);
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }
    QCOMPARE(getoondeBoxen, boxen);
    QCOMPARE(fx.waarde(u"SELECT group_concat(Nummer) FROM (SELECT Nummer FROM Grootboekrekeningen ORDER BY Nummer)"_s).toString(),
             rekeningen);
    QCOMPARE(tab.editor<QLineEdit>(u"Naam"_s)->text(), getoond);
    QCOMPARE(afhandeling.gestopt, 0);
    tab.FormClose();
}

QTEST_MAIN(TstTbsVastAndereWerkplek)
#include "tst_tbsvastanderewerkplek.moc"
