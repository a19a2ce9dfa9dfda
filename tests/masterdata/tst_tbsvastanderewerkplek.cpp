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

// What another workstation does to the record; VerwijderdTijdensTypen: it deletes it
// after the user's change was taken, before the user stores it.
enum class Wijziging { Geen, AnderVeld, ZelfdeVeld, Verwijderd, VerwijderdTijdensTypen };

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

QString sqlWaarde(const QVariant &w)
{
    return w.typeId() == QMetaType::QString ? u'\'' + w.toString() + u'\'' : w.toString();
}

QString wijzigingSql(const Scherm &s, Wijziging w)
{
    const QString waar = u" WHERE Nummer = %1"_s.arg(eerste(s));
    switch (w) {
    case Wijziging::Geen: return QString();
    case Wijziging::AnderVeld:
        return u"UPDATE %1 SET %2 = %3"_s.arg(QLatin1String(s.tabel), QLatin1String(s.anderVeld), sqlWaarde(s.anderWaarde)) + waar;
    case Wijziging::ZelfdeVeld:
        return u"UPDATE %1 SET %2 = %3"_s.arg(QLatin1String(s.tabel), QLatin1String(s.veld), sqlWaarde(s.zelfdeWaarde)) + waar;
    case Wijziging::Verwijderd:
    case Wijziging::VerwijderdTijdensTypen: return u"DELETE FROM %1"_s.arg(QLatin1String(s.tabel)) + waar;
    }
    return QString();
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
    const std::pair<const char *, Wijziging> wijzigingen[] = {{"ongewijzigd", Wijziging::Geen},
                                                              {"ander veld gewijzigd", Wijziging::AnderVeld},
                                                              {"zelfde veld gewijzigd", Wijziging::ZelfdeVeld},
                                                              {"verwijderd", Wijziging::Verwijderd},
                                                              {"verwijderd tijdens het typen", Wijziging::VerwijderdTijdensTypen}};
    for (const int i : {0, 1}) {
        for (const auto &[naam, w] : wijzigingen) {
            QTest::addRow("%s, %s", Schermen[i]->naam, naam) << i << int(w) << false;
            if (w != Wijziging::Geen && w != Wijziging::VerwijderdTijdensTypen)
                QTest::addRow("%s, %s tijdens het wachten", Schermen[i]->naam, naam) << i << int(w) << true;
        }
    }
    QTest::addRow("%s, zelfde veld gewijzigd", DagboekSoort.naam) << 2 << int(Wijziging::ZelfdeVeld) << false;
    QTest::addRow("%s, ander veld gewijzigd", DagboekSoort.naam) << 2 << int(Wijziging::AnderVeld) << false;
}

// The tab shows the first record; another workstation then changes it (at once, or
// holding its change while the read of the first key waits for it) and the user
// changes a field. What the user makes goes into the record as it now stands; when
// the other changed that very field, or deleted the record, the change is not taken
// and a box says so, and the keys typed on meanwhile land nowhere. A record deleted
// while the user types in it is not stored, with a box that says so.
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
    QCOMPARE(getoond(*tab, veld), s.oud.toString());
    const QString opgeslagen = u"SELECT %1 FROM %2 WHERE Nummer = ?"_s.arg(veld, QLatin1String(s.tabel));
    const QString anderOpgeslagen = u"SELECT %1 FROM %2 WHERE Nummer = ?"_s.arg(anderVeld, QLatin1String(s.tabel));

    QStringList boxen;
    ModaalBestuurder bestuurder([&boxen](QWidget *box) {
        boxen << qobject_cast<QMessageBox *>(box)->text();
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
    });
    std::optional<WerkplekProces> ander;
    std::optional<Paskijker> kijker;
    const QString sql = wijzigingSql(s, w);
    if (wachten) {
        fx.db().setWachttijd(60000);
        ander.emplace(fx.bestand(), QStringList{sql});
        QVERIFY(ander->bezet());
    }
    const auto andereWerkplek = [&] {
        Verbinding tweede(u"ander"_s, Verbinding::Inhoud::Boekhouding);
        tweede.open(fx.bestand());
        tweede.voerUit(sql);
    };
    if (!wachten && w != Wijziging::Geen && w != Wijziging::VerwijderdTijdensTypen)
        andereWerkplek();

    wijzig(*tab, s, [&] {
        if (wachten)
            kijker.emplace([&ander](int pas) {
                if (pas == 3)
                    ander->loslaten();
            });
    });
    if (wachten) {
        QVERIFY(ander->wachtTotLos());
        QVERIFY2(kijker->passen() >= 3, "the first key did not wait for the other workstation");
    }
    const QString naam = QLatin1String(s.soort) + u' ' + QString::number(eerste(s));
    switch (w) {
    case Wijziging::Geen:
    case Wijziging::AnderVeld:
        QVERIFY(boxen.isEmpty());
        QCOMPARE(tabel.staat(), Staat::Wijzigen);
        QCOMPARE(getoond(*tab, veld), s.getypt.toString());
        klik(*tab, TDBNavigator::Opslaan);
        QCOMPARE(tabel.staat(), Staat::Bladeren);
        QCOMPARE(fx.waarde(opgeslagen, {eerste(s)}).toString(), s.getypt.toString());
        // What the other changed stays, and shows.
        if (w == Wijziging::AnderVeld) {
            QCOMPARE(fx.waarde(anderOpgeslagen, {eerste(s)}), s.anderWaarde);
            QCOMPARE(tabel.waarde(anderVeld), s.anderWaarde);
        }
        break;
    case Wijziging::ZelfdeVeld:
        QCOMPARE(boxen, QStringList{naam + u" is intussen door een andere werkplek gewijzigd. De gegevens worden getoond zoals "
                                           "ze nu zijn opgeslagen; voer uw wijziging opnieuw in."_s});
        QCOMPARE(tabel.staat(), Staat::Bladeren);
        QCOMPARE(getoond(*tab, veld), s.zelfdeWaarde.toString());
        QCOMPARE(fx.waarde(opgeslagen, {eerste(s)}).toString(), s.zelfdeWaarde.toString());
        // Made again, the change goes into what now stands.
        if (qobject_cast<QComboBox *>(tab->editor(veld)))
            break;
        wijzig(*tab, s);
        klik(*tab, TDBNavigator::Opslaan);
        QCOMPARE(boxen.size(), 1);
        QCOMPARE(fx.waarde(opgeslagen, {eerste(s)}).toString(), s.getypt.toString());
        break;
    case Wijziging::Verwijderd:
    case Wijziging::VerwijderdTijdensTypen:
        if (w == Wijziging::VerwijderdTijdensTypen) {
            QVERIFY(boxen.isEmpty());
            QCOMPARE(tabel.staat(), Staat::Wijzigen);
            andereWerkplek();
            klik(*tab, TDBNavigator::Opslaan);
            QCOMPARE(boxen, QStringList{naam + u" is intussen door een andere werkplek verwijderd; uw wijziging is niet "
                                               "opgeslagen."_s});
        } else {
            QCOMPARE(boxen, QStringList{naam + u" is intussen door een andere werkplek verwijderd."_s});
        }
        QCOMPARE(tabel.staat(), Staat::Bladeren);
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

QTEST_MAIN(TstTbsVastAndereWerkplek)
#include "tst_tbsvastanderewerkplek.moc"
