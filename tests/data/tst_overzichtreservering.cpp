/*
 * Tests the reservation of the shared Overzicht print table through the OverzichtInGebruik flag in
 * Controlebestand, and OverzichtRegels, which collects rows and writes them. run behaves like a
 * start button: it marks the button disabled, reserves, fills and writes, and the reservation's
 * callback re-enables it. MeldingScript gives scripted answers and records the questions and
 * messages shown. The cases cover a free flag and a held one, an exception while filling, a flag
 * set over another connection, and a take that changes nothing. They also cover repeated runs,
 * edits to buffered rows, the row limit and writes inside a transaction.
 */
#include "support/TestBoekhouding.h"
#include "common/Meldingen.h"
#include "data/DataModules.h"
#include "data/OverzichtReservering.h"
#include "data/StandJet.h"
#include "platform/db/Fouten.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// Reads the flag from the database itself, not from StandJet's cached control record.
int vlag(TestBoekhouding &fx)
{
    return fx.waarde(QStringLiteral("SELECT OverzichtInGebruik FROM Controlebestand")).toInt();
}

void zetVlag(TestBoekhouding &fx, bool aan)
{
    fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET OverzichtInGebruik = ?"), {aan ? 1 : 0});
}

// The rows of Overzicht as "regelnummer:kolom01|kolom02", in Regelnummer order.
QStringList inhoud(TestBoekhouding &fx)
{
    QStringList r;
    // NULL cells print as empty, so an empty row reads "2:|".
    QSqlQuery q = fx.db().voerUit(QStringLiteral("SELECT Regelnummer, Kolom01, Kolom02 FROM Overzicht ORDER BY Regelnummer"));
    while (q.next())
        r << QStringLiteral("%1:%2|%3").arg(q.value(0).toInt()).arg(q.value(1).toString(), q.value(2).toString());
    return r;
}

// One print run as a start button does it; `vullen` fills the rows.
bool run(int &knop, const std::function<void(OverzichtRegels &)> &vullen)
{
    // knop counts enabled states: the run lowers it and the reservation's callback raises it, so 1
    // afterwards shows the button came back.
    --knop; // disabled
    OverzichtReservering reservering([&knop] { ++knop; });
    // False when the flag was held and the user answered Nee; the fill is then skipped.
    if (!reservering.reserveren())
        return false;
    OverzichtRegels regels;
    vullen(regels);
    // Rows are written while the flag is still held; reservering frees it when it goes out of
    // scope, which also happens on an early return or an exception.
    regels.schrijven();
    return true;
}

} // namespace

class TestOverzichtReservering : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void vrij();
    void inGebruik_data();
    void inGebruik();
    void vrijgegevenNaFout();
    void anderWerkstation();
    void genomenTussenKijkenEnNemen();
    void tweeRunsNaElkaar();
    void regelsAanpassenVoorHetSchrijven();
    void teVeelRegels();
    void binnenTransactie();
};

void TestOverzichtReservering::vrij()
{
    TestBoekhouding fx;
    MeldingScript script;
    int knop = 1;
    const bool gedaan = run(knop, [&fx](OverzichtRegels &r) {
        QCOMPARE(vlag(fx), 1); // held while filling
        QVERIFY(StandJet().TableACtr.jaNee(QStringLiteral("OverzichtInGebruik")));
        r.regel({{1, QStringLiteral("8000")}, {2, QStringLiteral("Omzet")}});
        // A call without cells still adds an empty, numbered row.
        r.regel();
        r.regel({{2, QStringLiteral("Totaal")}});
    });
    QVERIFY(gedaan);
    QVERIFY(script.teksten().isEmpty());
    QCOMPARE(vlag(fx), 0);
    QVERIFY(!StandJet().TableACtr.jaNee(QStringLiteral("OverzichtInGebruik")));
    QCOMPARE(knop, 1);
    // Rows are numbered in order from 1, and the model table shows the same count.
    QCOMPARE(inhoud(fx), QStringList({"1:8000|Omzet", "2:|", "3:|Totaal"}));
    QCOMPARE(StandJet().TableAOvz.aantal(), 3);
}

void TestOverzichtReservering::inGebruik_data()
{
    QTest::addColumn<bool>("antwoord");
    QTest::newRow("Nee") << false;
    QTest::newRow("Ja") << true;
}

// Another user prints, or an earlier run never ended: the user is asked, Nee first.
void TestOverzichtReservering::inGebruik()
{
    QFETCH(bool, antwoord);
    TestBoekhouding fx;
    // A leftover row from someone else, replaced only if the user chooses to go on.
    fx.voegToe(QStringLiteral("Overzicht"), {{"Regelnummer", 1}, {"Kolom01", "van een ander"}});
    zetVlag(fx, true);
    MeldingScript script;
    script.antwoorden({antwoord});
    int knop = 1;
    const bool gedaan = run(knop, [](OverzichtRegels &r) { r.regel({{1, QStringLiteral("eigen")}}); });
    QCOMPARE(gedaan, antwoord);
    QCOMPARE(script.regels().size(), 1);
    // Asked once, as a yes/no question whose default is Nee.
    QCOMPARE(script.regels().first().vorm, MeldingScript::Vorm::JaNeeStandaardNee);
    QCOMPARE(script.regels().first().tekst,
             QStringLiteral("Overzicht is in gebruik. Dit betekent dat een andere gebruiker op dit moment aan het printen "
                            "is of dat het printen de vorige keer niet goed is afgesloten. Wilt u toch doorgaan ?"));
    QCOMPARE(knop, 1);
    // On Nee the flag stays held and the old row stays; on Ja this run takes the flag, writes its
    // row and frees the flag again.
    QCOMPARE(vlag(fx), antwoord ? 0 : 1);
    QCOMPARE(inhoud(fx), QStringList({antwoord ? QStringLiteral("1:eigen|") : QStringLiteral("1:van een ander|")}));
}

// The flag is freed and the button enabled also when the fill throws; the
// exception still reaches the caller.
void TestOverzichtReservering::vrijgegevenNaFout()
{
    TestBoekhouding fx;
    MeldingScript script;
    int knop = 1;
    bool gegooid = false;
    try {
        run(knop, [](OverzichtRegels &r) {
            r.regel({{1, QStringLiteral("half")}});
            throw EDAOError(QStringLiteral("Printer weg"));
        });
    } catch (const EDAOError &e) {
        gegooid = e.melding() == u"Printer weg";
    }
    QVERIFY(gegooid);
    QCOMPARE(vlag(fx), 0);
    QCOMPARE(knop, 1);
    // The half-filled row was never written.
    QVERIFY(inhoud(fx).isEmpty());

    // The next run is not asked anything.
    QVERIFY(run(knop, [](OverzichtRegels &r) { r.regel({{1, QStringLiteral("weer")}}); }));
    QVERIFY(script.vragen().isEmpty());
}

// Another workstation set the flag after this one last read its control record.
void TestOverzichtReservering::anderWerkstation()
{
    TestBoekhouding fx;
    QVERIFY(!StandJet().TableACtr.jaNee(QStringLiteral("OverzichtInGebruik")));
    {
        // A second connection to the same file acts as the other workstation.
        Verbinding ander(QStringLiteral("ander werkstation"));
        ander.open(fx.bestand());
        ander.voerUit(QStringLiteral("UPDATE Controlebestand SET OverzichtInGebruik = 1"));
        ander.close();
    }
    QVERIFY(!StandJet().TableACtr.jaNee(QStringLiteral("OverzichtInGebruik"))); // the stale cursor
    // OverzichtInGebruik reads the database, so it sees the flag that the cached record misses.
    QVERIFY(OverzichtInGebruik());
    MeldingScript script;
    script.antwoorden({false});
    int knop = 1;
    QVERIFY(!run(knop, [](OverzichtRegels &) {}));
    QCOMPARE(script.vragen().size(), 1);
    // Refusing leaves the other workstation's flag set.
    QCOMPARE(vlag(fx), 1);

    // Taking it from free answers whether this call took it.
    zetVlag(fx, false);
    QVERIFY(OverzichtReserveren());
    QVERIFY(!OverzichtReserveren());
    OverzichtVrijgeven();
    QCOMPARE(vlag(fx), 0);
}

// The flag reads free, but the take finds it held: another workstation took it in
// between (here the take is made to find nothing to change). The user is asked as
// when the flag was seen held.
void TestOverzichtReservering::genomenTussenKijkenEnNemen()
{
    TestBoekhouding fx;
    // The trigger drops every update that sets the flag to 1, so the take changes no row even
    // though the earlier read saw the flag free.
    fx.db().voerUit(QStringLiteral("CREATE TEMP TRIGGER ander_was_eerder BEFORE UPDATE OF OverzichtInGebruik ON "
                                   "Controlebestand WHEN NEW.OverzichtInGebruik = 1 BEGIN SELECT RAISE(IGNORE); END"));
    QVERIFY(!OverzichtInGebruik());
    MeldingScript script;
    script.antwoorden({false});
    int knop = 1;
    bool gevuld = false;
    QVERIFY(!run(knop, [&gevuld](OverzichtRegels &) { gevuld = true; }));
    QVERIFY(!gevuld);
    // The question is the same one asked for a flag that was seen held.
    QCOMPARE(script.vragen(), QStringList{OverzichtInGebruikVraag()});
    QCOMPARE(knop, 1);
}

void TestOverzichtReservering::tweeRunsNaElkaar()
{
    TestBoekhouding fx;
    MeldingScript script;
    int knop = 1;
    QVERIFY(run(knop, [](OverzichtRegels &r) {
        for (int i = 0; i < 5; ++i)
            r.regel({{1, QStringLiteral("eerste %1").arg(i)}});
    }));
    QVERIFY(run(knop, [](OverzichtRegels &r) {
        r.regel({{1, QStringLiteral("tweede")}});
        r.regel({{2, QStringLiteral("b")}});
    }));
    // The second run replaces all five rows of the first, instead of overwriting only rows 1 and
    // 2.
    QCOMPARE(inhoud(fx), QStringList({"1:tweede|", "2:|b"}));
    QVERIFY(script.teksten().isEmpty());
}

// The capital correction changes a row written earlier; cells are cut to 60 characters.
void TestOverzichtReservering::regelsAanpassenVoorHetSchrijven()
{
    TestBoekhouding fx;
    // Used without any reservation: rows are buffered until schrijven.
    OverzichtRegels r;
    // regel returns the new row's number, 1 here, which zet uses later.
    const int kapitaal = r.regel({{1, QStringLiteral("500")}, {7, QStringLiteral("100,00")}});
    r.regel({{1, QStringLiteral("8000")}, {2, QString(70, u'a')}});
    QCOMPARE(r.tekst(kapitaal, 7), QStringLiteral("100,00"));
    // An empty string is stored as NULL.
    r.zet(kapitaal, 7, QString());
    r.zet(kapitaal, 8, QStringLiteral("1.250,00"));
    r.zet(kapitaal, 20, QStringLiteral("laatste"));
    r.schrijven();
    QCOMPARE(fx.waarde(QStringLiteral("SELECT Kolom07 IS NULL FROM Overzicht WHERE Regelnummer = 1")).toInt(), 1);
    QCOMPARE(fx.waarde(QStringLiteral("SELECT Kolom08 FROM Overzicht WHERE Regelnummer = 1")).toString(),
             QStringLiteral("1.250,00"));
    QCOMPARE(fx.waarde(QStringLiteral("SELECT Kolom20 FROM Overzicht WHERE Regelnummer = 1")).toString(),
             QStringLiteral("laatste"));
    QCOMPARE(fx.waarde(QStringLiteral("SELECT length(Kolom02) FROM Overzicht WHERE Regelnummer = 2")).toInt(), 60);
    // Only 2 rows exist and columns run to 20, so row 3 or column 21 throws.
    QVERIFY_THROWS_EXCEPTION(EDAOError, r.zet(3, 1, QStringLiteral("x")));
    QVERIFY_THROWS_EXCEPTION(EDAOError, r.zet(1, 21, QStringLiteral("x")));
}

void TestOverzichtReservering::teVeelRegels()
{
    MeldingScript script;
    OverzichtRegels r;
    // Fills exactly MaximumRegels rows.
    for (int i = 0; i < OverzichtRegels::MaximumRegels; ++i)
        r.regel();
    QCOMPARE(r.aantal(), 32767);
    // One more row aborts, shows a message and adds nothing.
    QVERIFY_THROWS_EXCEPTION(EAbort, r.regel());
    QCOMPARE(r.aantal(), 32767);
    QCOMPARE(script.meldingen(), QStringList({"Het overzicht wordt te groot: meer dan 32767 regels"}));
}

// The journal print fills the rows inside its own transaction; a rollback takes them away.
void TestOverzichtReservering::binnenTransactie()
{
    TestBoekhouding fx;
    fx.voegToe(QStringLiteral("Overzicht"), {{"Regelnummer", 1}, {"Kolom01", "oud"}});
    {
        // schrijven writes inside the caller's transaction and commits nothing itself, so the
        // rollback brings back the old row.
        Transactie t(fx.db());
        OverzichtRegels r;
        r.regel({{1, QStringLiteral("nieuw")}});
        r.schrijven();
        QCOMPARE(inhoud(fx), QStringList({"1:nieuw|"}));
        t.rollback();
    }
    QCOMPARE(inhoud(fx), QStringList({"1:oud|"}));
    {
        Transactie t(fx.db());
        OverzichtRegels r;
        r.regel({{1, QStringLiteral("nieuw")}});
        r.schrijven();
        // After the commit the new row replaces the old one.
        t.commit();
    }
    QCOMPARE(inhoud(fx), QStringList({"1:nieuw|"}));
}

QTEST_GUILESS_MAIN(TestOverzichtReservering)
#include "tst_overzichtreservering.moc"
