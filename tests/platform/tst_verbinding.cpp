// The connection layer: the lock file every connection shares and a replacing run
// takes alone, the case-blind collation and folding every connection knows, and the
// wait for another workstation (a process of its own holding a lock), during which
// the window lives and nothing re-enters the waiting connection.

#include "app/StandErr.h"
#include "common/ui/QtMeldingAfhandeling.h"
#include "common/Meldingen.h"
#include "platform/db/Bestandsslot.h"
#include "platform/db/Fouten.h"
#include "platform/db/Tabel.h"
#include "platform/db/UnicodeTekst.h"
#include "platform/db/Verbinding.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/widgets/DBRaster.h"
#include "support/EchteToetsen.h"
#include "support/InvoerInWachtrij.h"
#include "support/Kindproces.h"
#include "support/Paskijker.h"
#include "support/ProgrammaAfhandeling.h"
#include "support/WerkplekProces.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPalette>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QScreen>
#include <QStandardPaths>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <utility>

using Uitkomst = Bestandsslot::Uitkomst;
using namespace Qt::StringLiterals;

class TstVerbinding : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void gedeeldEnExclusief();
    void slotVolgtDeVerbinding();
    void eigenSlotExclusiefMaken();
    void slotOpHetEchteBestand();
    void zonderSlotbestand();
    void tijdelijkBestandZonderSlot();
    void naamvolgorde();
    void zoeken_data();
    void zoeken();
    void likePatroon_data();
    void likePatroon();
    void wachtOpAndereWerkplek_data();
    void wachtOpAndereWerkplek();
    void eenWachtPerOpdracht();
    void schermTijdensWachten_data();
    void schermTijdensWachten();
    void wachtIsEenGeheel_data();
    void wachtIsEenGeheel();
    void wachtIsEenGeheelWillekeurig();
    void toetsenNaDeBoxVanEenWeigeringOnderX_data();
    void toetsenNaDeBoxVanEenWeigeringOnderX();
    void genesteWacht_data();
    void genesteWacht();

private:
    QString maakDatabase(const QString &naam);
    QTemporaryDir m_map;
    QString m_boek;
};

QString TstVerbinding::maakDatabase(const QString &naam)
{
    const QString pad = m_map.filePath(naam);
    Verbinding v(QStringLiteral("maak"));
    v.open(pad, true);
    v.voerUit(QStringLiteral("CREATE TABLE IF NOT EXISTS Namen (Nummer INTEGER, Naam TEXT COLLATE NOCASE)"));
    return pad;
}

void TstVerbinding::init()
{
    QVERIFY(m_map.isValid());
    for (const QString &f : QDir(m_map.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!QFile::remove(m_map.filePath(f)))
            QDir(m_map.filePath(f)).removeRecursively();
    }
    m_boek = maakDatabase(QStringLiteral("Boek.mdb"));
}

// Connections share the lock; a run that replaces the file needs it alone, and
// while it has it no connection opens.
void TstVerbinding::gedeeldEnExclusief()
{
    {
        Verbinding a(QStringLiteral("a"));
        Verbinding b(QStringLiteral("b"));
        a.open(m_boek);
        b.open(m_boek);
        QVERIFY(QFile::exists(m_boek + QStringLiteral(".lck")));
        Bestandsslot run;
        QCOMPARE(run.neemExclusief(m_boek), Uitkomst::InGebruik);
        QVERIFY(!run.genomen());
        QVERIFY(run.reden().contains(m_boek));
        a.close();
        QCOMPARE(run.neemExclusief(m_boek), Uitkomst::InGebruik); // b still has it
        b.close();
        QCOMPARE(run.neemExclusief(m_boek), Uitkomst::Genomen);
        QVERIFY(run.toelichting().isEmpty());
        Verbinding c(QStringLiteral("c"));
        QVERIFY_THROWS_EXCEPTION(EDAOError, c.open(m_boek));
        QVERIFY(!c.isOpen());
        Bestandsslot tweede;
        QCOMPARE(tweede.neemGedeeld(m_boek), Uitkomst::InGebruik);
        run.vrijgeven();
        c.open(m_boek);
        QVERIFY(c.isOpen());
    }
    // The lock file stays for the next time.
    QVERIFY(QFile::exists(m_boek + QStringLiteral(".lck")));
}

// A connection that fails to open or is closed holds nothing.
void TstVerbinding::slotVolgtDeVerbinding()
{
    const QString tekst = m_map.filePath(QStringLiteral("Brief.mdb"));
    {
        QFile f(tekst);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("Geen database.\n").repeated(300));
    }
    Verbinding v(QStringLiteral("v"));
    QVERIFY_THROWS_EXCEPTION(EDAOError, v.open(tekst));
    Bestandsslot run;
    QCOMPARE(run.neemExclusief(tekst), Uitkomst::Genomen);
    run.vrijgeven();

    v.open(m_boek);
    v.open(maakDatabase(QStringLiteral("Ander.mdb"))); // opening another closes the first
    QCOMPARE(run.neemExclusief(m_boek), Uitkomst::Genomen);
}

// A connection can make its own shared lock exclusive while no one else holds it,
// and keeps it shared when someone does.
void TstVerbinding::eigenSlotExclusiefMaken()
{
    Verbinding a(QStringLiteral("a"));
    a.open(m_boek);
    {
        Verbinding b(QStringLiteral("b"));
        b.open(m_boek);
        QCOMPARE(a.slot().maakExclusief(), Uitkomst::InGebruik);
        QVERIFY(a.slot().genomen());
        b.close();
    }
    Bestandsslot run;
    QCOMPARE(run.neemExclusief(m_boek), Uitkomst::InGebruik); // a kept its shared lock
    QCOMPARE(a.slot().maakExclusief(), Uitkomst::Genomen);
    Verbinding c(QStringLiteral("c"));
    QVERIFY_THROWS_EXCEPTION(EDAOError, c.open(m_boek));
    a.slot().maakGedeeld();
    c.open(m_boek);
    QVERIFY(c.isOpen());
    QCOMPARE(run.neemExclusief(m_boek), Uitkomst::InGebruik);

    Verbinding zonder(QStringLiteral("zonder"));
    zonder.setSlot(Verbinding::Slot::Geen);
    zonder.open(m_boek);
    QCOMPARE(zonder.slot().maakExclusief(), Uitkomst::GeenSlotbestand);
}

// Two names of one file share its lock file.
void TstVerbinding::slotOpHetEchteBestand()
{
    const QString link = m_map.filePath(QStringLiteral("Snelkoppeling.mdb"));
    QVERIFY(QFile::link(m_boek, link));
    QCOMPARE(Bestandsslot::Slotbestand(link), Bestandsslot::Slotbestand(m_boek));
    Verbinding v(QStringLiteral("via link"));
    v.open(link);
    Bestandsslot run;
    QCOMPARE(run.neemExclusief(m_boek), Uitkomst::InGebruik);
}

// Where no lock file can be made the file still opens, but no run may replace it.
void TstVerbinding::zonderSlotbestand()
{
    QVERIFY(QDir(m_map.path()).mkdir(QStringLiteral("Boek.mdb.lck")));
    Verbinding v(QStringLiteral("v"));
    v.open(m_boek);
    QVERIFY(v.isOpen());
    Bestandsslot run;
    QCOMPARE(run.neemExclusief(m_boek), Uitkomst::GeenSlotbestand);
    QVERIFY(!run.toelichting().isEmpty());
    QVERIFY(run.reden().contains(QStringLiteral("Boek.mdb.lck")));
}

// Files nobody else opens get no lock file beside them.
void TstVerbinding::tijdelijkBestandZonderSlot()
{
    const QString pad = maakDatabase(QStringLiteral("Nieuw.tmp"));
    Verbinding v(QStringLiteral("tijdelijk"));
    v.setSlot(Verbinding::Slot::Geen);
    v.open(pad);
    QVERIFY(!QFile::exists(pad + QStringLiteral(".lck")));
    Bestandsslot run;
    QCOMPARE(run.neemExclusief(m_boek), Uitkomst::Genomen);
}

// Names in the order a Dutch reader expects: accents and cases with their letter.
void TstVerbinding::naamvolgorde()
{
    Verbinding v(QStringLiteral("v"));
    v.open(m_boek);
    int nummer = 0;
    for (const char *naam : {"Zeeman", "école de Paris", "Ecole", "ÉCOLE DE PARIS", "anton", "Émile", "Bakker", "edam"})
        v.voerUit(QStringLiteral("INSERT INTO Namen VALUES (?, ?)"), {++nummer, QString::fromUtf8(naam)});
    QSqlQuery q = v.voerUit(QStringLiteral("SELECT Naam FROM Namen ORDER BY Naam COLLATE UNICODE_NOCASE, Nummer"));
    QStringList namen;
    while (q.next())
        namen << q.value(0).toString();
    QCOMPARE(namen, QStringList({QStringLiteral("anton"), QStringLiteral("Bakker"), QStringLiteral("Ecole"),
                                 QStringLiteral("école de Paris"), QStringLiteral("ÉCOLE DE PARIS"), QStringLiteral("edam"),
                                 QStringLiteral("Émile"), QStringLiteral("Zeeman")}));
    // Equal but for case; accents tell.
    QCOMPARE(v.waarde(QStringLiteral("SELECT 'ÉCOLE' = 'école' COLLATE UNICODE_NOCASE")).toInt(), 1);
    QCOMPARE(v.waarde(QStringLiteral("SELECT 'ECOLE' = 'école' COLLATE UNICODE_NOCASE")).toInt(), 0);
    QVERIFY(UnicodeVergelijken(u"Émile", u"Zeeman") < 0);
    QCOMPARE(UnicodeVergelijken(u"STRASSE", u"strasse"), 0);
}

void TstVerbinding::zoeken_data()
{
    QTest::addColumn<QString>("gezocht");
    QTest::addColumn<bool>("ergens");
    QTest::addColumn<QStringList>("gevonden");
    QTest::newRow("kleine letters vinden hoofdletters") << QStringLiteral("école") << false
                                                         << QStringList{QStringLiteral("ÉCOLE DE PARIS")};
    QTest::newRow("ergens in de naam") << QStringLiteral("PARIS") << true << QStringList{QStringLiteral("ÉCOLE DE PARIS")};
    QTest::newRow("accent telt") << QStringLiteral("ecole") << false << QStringList();
    QTest::newRow("niet-latijns") << QStringLiteral("ΑΘΉΝΑ") << true << QStringList{QStringLiteral("Αθήνα")};
    QTest::newRow("procent letterlijk") << QStringLiteral("50%") << true << QStringList{QStringLiteral("Korting 50%")};
    QTest::newRow("leeg vindt alles") << QString() << false
                                      << QStringList({QStringLiteral("ÉCOLE DE PARIS"), QStringLiteral("Αθήνα"),
                                                      QStringLiteral("Korting 50%"), QStringLiteral("Korting 500")});
}

void TstVerbinding::zoeken()
{
    QFETCH(QString, gezocht);
    QFETCH(bool, ergens);
    QFETCH(QStringList, gevonden);
    Verbinding v(QStringLiteral("v"));
    v.open(m_boek);
    int nummer = 0;
    for (const char *naam : {"ÉCOLE DE PARIS", "Αθήνα", "Korting 50%", "Korting 500"})
        v.voerUit(QStringLiteral("INSERT INTO Namen VALUES (?, ?)"), {++nummer, QString::fromUtf8(naam)});
    QSqlQuery q = v.voerUit(QStringLiteral("SELECT Naam FROM Namen WHERE ") + UnicodeLike(QStringLiteral("Naam"))
                                + QStringLiteral(" ORDER BY Nummer"),
                            {LikePatroon(gezocht, ergens)});
    QStringList namen;
    while (q.next())
        namen << q.value(0).toString();
    QCOMPARE(namen, gevonden);
}

void TstVerbinding::likePatroon_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<bool>("ergens");
    QTest::addColumn<QString>("patroon");
    QTest::newRow("begin") << "jan" << false << "jan%";
    QTest::newRow("ergens") << "jan" << true << "%jan%";
    QTest::newRow("tekens met betekenis") << "a_b%c\\d" << true << "%a\\_b\\%c\\\\d%";
    QTest::newRow("procent") << "50%" << true << "%50\\%%";
    QTest::newRow("backslash") << "c:\\x" << true << "%c:\\\\x%";
}

void TstVerbinding::likePatroon()
{
    QFETCH(QString, tekst);
    QFETCH(bool, ergens);
    QFETCH(QString, patroon);
    QCOMPARE(LikePatroon(tekst, ergens), patroon);
}

namespace {

using Slot = WerkplekProces::Slot;

// Until the program waits for the user again.
void totRust()
{
    QEventLoop lus;
    QTimer::singleShot(20, &lus, &QEventLoop::quit);
    lus.exec();
}

// What the window shows of work and waits while it lives, and how often it could
// repaint meanwhile; bijTik runs at each of those passes.
struct Venster {
    QStringList teksten;
    std::function<void()> bijTik;
    Paskijker kijker{[this](int) {
        if (bijTik)
            bijTik();
    }};

    Venster()
    {
        InstalleerWerkweergave([this](const QString &tekst, qint64, qint64) { teksten << tekst; });
    }
    ~Venster() { InstalleerWerkweergave({}); }
    int tikken() const { return kijker.passen(); }
};

} // namespace

void TstVerbinding::wachtOpAndereWerkplek_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("handeling");
    QTest::addColumn<bool>("loslaten");
    const struct {
        const char *naam;
        Slot slot;
        const char *handeling;
    } gevallen[] = {
        {"openen", Slot::Exclusief, "openen"},
        {"lezen", Slot::Exclusief, "lezen"},
        {"schrijven", Slot::Schrijven, "schrijven"},
        {"BEGIN IMMEDIATE", Slot::Schrijven, "schrijfslot"},
        {"commit terwijl een ander leest", Slot::Lezen, "commit"},
    };
    for (const auto &g : gevallen) {
        QTest::addRow("%s, vrij tijdens het wachten", g.naam) << int(g.slot) << QString::fromLatin1(g.handeling) << true;
        QTest::addRow("%s, blijft bezet", g.naam) << int(g.slot) << QString::fromLatin1(g.handeling) << false;
    }
}

// Another workstation holds the lock a statement needs. While the statement waits the
// window repaints and "Wachten op een andere werkplek ..." shows; once the other
// lets go the statement goes on, and when it does not, the wait ends with the Dutch
// sentence naming the bookkeeping and the cause.
void TstVerbinding::wachtOpAndereWerkplek()
{
    QFETCH(int, slot);
    QFETCH(QString, handeling);
    QFETCH(bool, loslaten);
    Verbinding v(QStringLiteral("wacht"), Verbinding::Inhoud::Boekhouding);
    v.setWachttijd(loslaten ? 60000 : 300);
    if (handeling != u"openen")
        v.open(m_boek);
    std::optional<Transactie> t;
    if (handeling == u"commit") {
        t.emplace(v);
        v.voerUit(QStringLiteral("INSERT INTO Namen VALUES (1, 'Jansen')"));
    }
    WerkplekProces ander(m_boek, Slot(slot));
    QVERIFY(ander.bezet());

    Venster venster;
    venster.bijTik = [&] {
        if (loslaten && venster.tikken() == 3)
            ander.loslaten();
    };
    std::optional<QString> fout;
    try {
        if (handeling == u"openen")
            v.open(m_boek);
        else if (handeling == u"lezen")
            v.waarde(QStringLiteral("SELECT count(*) FROM Namen"));
        else if (handeling == u"schrijven")
            v.voerUit(QStringLiteral("INSERT INTO Namen VALUES (2, 'Pietersen')"));
        else if (handeling == u"schrijfslot")
            Transactie(v, Transactie::Slot::Schrijven).commit();
        else
            t->commit();
    } catch (const EDAOError &e) {
        fout = e.melding();
    }
    const int tikkenTijdensWachten = venster.tikken();
    QVERIFY(tikkenTijdensWachten > 0);
    QVERIFY2(venster.teksten.contains(u"Wachten op een andere werkplek ..."_s), qPrintable(venster.teksten.join(u'|')));
    if (loslaten) {
        QVERIFY2(!fout, qPrintable(fout.value_or(QString())));
    } else {
        QVERIFY(fout);
        QCOMPARE(*fout, u"De boekhouding %1 kan niet gebruikt worden: een andere werkplek is ermee bezig. Probeer het over "
                        "enkele ogenblikken opnieuw."_s.arg(QDir::toNativeSeparators(m_boek)));
    }
    QVERIFY(ander.wachtTotLos());
    // Once the program waits for the user the text is gone.
    totRust();
    QCOMPARE(venster.teksten.constLast(), QString());
}

namespace {

// What happens around a command's waits, and when: in which wait (the first, or a
// second one of the same command) and at which of its passes - 0 before it begins
// (typed ahead), Na once the program waits for the user again.
struct Gebeurtenis {
    enum class Soort { Toets, Klik, Wissel, Terug, Oproep, Timer, Dialoog, Bijwerken, Raster, Bloot, Grootte, BoxToets };
    Soort soort;
    int wacht;   // 1 or 2
    int pas;     // for a key typed on into a refusal's box: its time after the box appeared, in tenths of a second
    QChar teken; // a key's character ('s' a space, 'e' Return in the box); a timer's time, in fives of milliseconds
};
constexpr int Na = -1;

// The letter of each kind in a script.
constexpr std::pair<char16_t, Gebeurtenis::Soort> Letters[] = {
    {u't', Gebeurtenis::Soort::Toets},     {u'k', Gebeurtenis::Soort::Klik},    {u'w', Gebeurtenis::Soort::Wissel},
    {u'v', Gebeurtenis::Soort::Terug},     {u'o', Gebeurtenis::Soort::Oproep},  {u'T', Gebeurtenis::Soort::Timer},
    {u'd', Gebeurtenis::Soort::Dialoog},   {u'u', Gebeurtenis::Soort::Bijwerken}, {u'g', Gebeurtenis::Soort::Raster},
    {u'x', Gebeurtenis::Soort::Bloot},     {u'r', Gebeurtenis::Soort::Grootte}, {u'b', Gebeurtenis::Soort::BoxToets},
};

// A command's waits and what comes around them:
// "i t1@0 t5@2 w@1 o@1 T3@1 d@1 k@2 v@3 u@2 g@2 x@1 r@2 los@4 t0@na zlos@2 t7@z1 w@z2 box40" -
// t<c> a key, k a click on a button that writes to the books, w another window
// activated and v this one again, o a queued call and T<n> a timer of 1 + 5n ms that
// read the books, d a queued call that opens a dialog, u a label that asks to be
// painted again, g the grid painted again, x another program's window laid over the
// window and taken away at the next pass, r the window system resizing the window;
// b<c>@n a key the user typing on sends into the box of that wait's refusal, n tenths of a
// second after the box appeared ("s" a space, "e" Return);
// los the pass at which the other workstation lets go (none: it holds on past the
// wait's time); i: another window is the active one when the command begins. G: the
// command is the user's Tab in the grid's cell, whose commit stores the row, instead
// of a commit of 2,000 rows (no second wait then); C: the other workstation is a
// colleague who holds a change of that row's name, stored when it lets go. z: the
// same command then waits for a second database until that wait runs out too, zlos@n:
// until it is let go at its pass n; @z<n> is pass n of that second wait. A wait that
// runs out is told in the program's real box, which the user closes after box<ms>.
struct Draaiboek {
    QList<Gebeurtenis> gebeurtenissen;
    int los = 0;
    int tweede = -1; // no second wait; 0: it runs out; else the pass at which it is let go
    bool inactief = false;
    bool raster = false;
    bool collega = false;
    int boxMs = 0;

    static Draaiboek lees(const QString &tekst)
    {
        Draaiboek d;
        for (const QString &deel : tekst.split(u' ', Qt::SkipEmptyParts)) {
            const QString wat = deel.section(u'@', 0, 0);
            QString waar = deel.section(u'@', 1);
            const int wacht = waar.startsWith(u'z') ? 2 : 1;
            if (wacht == 2)
                waar.remove(0, 1);
            const int pas = waar == u"na" ? Na : waar.toInt();
            if (wat == u"los")
                d.los = pas;
            else if (wat == u"z")
                d.tweede = 0;
            else if (wat == u"zlos")
                d.tweede = pas;
            else if (wat == u"i")
                d.inactief = true;
            else if (wat == u"G")
                d.raster = true;
            else if (wat == u"C")
                d.collega = true;
            else if (wat.startsWith(u"box"))
                d.boxMs = wat.mid(3).toInt();
            for (const auto &[letter, soort] : Letters) {
                if (wat.size() <= 2 && wat.at(0) == letter)
                    d.gebeurtenissen.append({soort, wacht, pas, wat.size() > 1 ? wat.at(1) : QChar()});
            }
        }
        return d;
    }

    QString tekst() const
    {
        QStringList delen;
        if (inactief)
            delen << QStringLiteral("i");
        if (raster)
            delen << QStringLiteral("G");
        if (collega)
            delen << QStringLiteral("C");
        for (const Gebeurtenis &g : gebeurtenissen) {
            for (const auto &[letter, soort] : Letters) {
                if (soort != g.soort)
                    continue;
                const bool teken = g.soort == Gebeurtenis::Soort::Toets || g.soort == Gebeurtenis::Soort::Timer
                    || g.soort == Gebeurtenis::Soort::BoxToets;
                delen << QString(QChar(letter)) + (teken ? QString(g.teken) : QString()) + u'@'
                        + (g.pas == Na ? QStringLiteral("na") : (g.wacht == 2 ? u"z"_s : QString()) + QString::number(g.pas));
            }
        }
        if (los > 0)
            delen << QStringLiteral("los@%1").arg(los);
        if (tweede == 0)
            delen << QStringLiteral("z");
        else if (tweede > 0)
            delen << QStringLiteral("zlos@%1").arg(tweede);
        if (boxMs > 0)
            delen << QStringLiteral("box%1").arg(boxMs);
        return delen.join(u' ');
    }

    // A script drawn at random: any mix of those events at any pass of a wait that is
    // let go at a random pass or runs out; sometimes the window inactive when the
    // command begins, sometimes a second wait in the same command - let go after a
    // first that ran out, or running out itself - with events of its own.
    static Draaiboek willekeurig(QRandomGenerator &toeval)
    {
        Draaiboek d;
        d.inactief = toeval.bounded(3) == 0;
        d.boxMs = 20 * int(toeval.bounded(4));
        const int vorm = int(toeval.bounded(10));
        d.los = vorm < 7 && vorm >= 4 ? 0 : int(toeval.bounded(5)); // 0: held past the wait's time
        d.tweede = vorm < 4 ? -1 : vorm < 7 ? 1 + int(toeval.bounded(4)) : 0;
        // The grid's editor holds the typed name only while its window is active.
        d.raster = toeval.bounded(2) == 0;
        if (d.raster) {
            d.tweede = -1;
            d.inactief = false;
        }
        const int aantal = 1 + int(toeval.bounded(8));
        for (int i = 0; i < aantal; ++i) {
            // Any kind but the keys into a box, drawn below.
            const auto soort = Letters[toeval.bounded(int(std::size(Letters)) - 1)].second;
            const bool invoer = soort == Gebeurtenis::Soort::Toets || soort == Gebeurtenis::Soort::Klik;
            const int wacht = d.tweede >= 0 && toeval.bounded(2) == 0 ? 2 : 1;
            const int los = wacht == 1 ? d.los : d.tweede;
            const int laatstePas = los > 0 ? los : 4;
            int pas = int(toeval.bounded(laatstePas + (invoer ? 1 : 0)));
            if (invoer && pas == laatstePas)
                pas = Na;
            d.gebeurtenissen.append({soort, wacht, pas, QChar(u'0' + char16_t(toeval.bounded(10)))});
        }
        // The user typing on into a refusal's box, a space or Return among the keys; the
        // box is closed by a click after them.
        QList<int> geweigerd;
        if (d.los == 0)
            geweigerd << 1;
        if (d.tweede == 0)
            geweigerd << 2;
        if (!geweigerd.isEmpty() && toeval.bounded(2) == 0) {
            const int wacht = geweigerd.at(int(toeval.bounded(int(geweigerd.size()))));
            int laatste = 0;
            for (int t = 0; t <= 4; ++t) {
                if (toeval.bounded(2) != 0)
                    continue;
                const int soort = int(toeval.bounded(4));
                const QChar teken = soort == 0 ? QChar(u's') : soort == 1 ? QChar(u'e') : QChar(u'0' + char16_t(toeval.bounded(10)));
                d.gebeurtenissen.append({Gebeurtenis::Soort::BoxToets, wacht, t, teken});
                laatste = t;
            }
            d.boxMs = 100 * laatste + 150 + 20 * int(toeval.bounded(4));
        }
        d.collega = d.raster && toeval.bounded(2) == 0;
        return d;
    }
};

constexpr int RegelsInCommit = 2000;

// The first pass at which what was asked at pass `pas` must have shown: the next one,
// when the pass asked after its own painting.
constexpr int Uiterlijk = 2;

// The paints of a widget and the times its window was put on the screen, each with
// the pass in which it came.
class Tekenteller : public QObject {
public:
    explicit Tekenteller(const int &pas) : m_pas(pas) {}
    QList<int> getekend;
    QList<int> blootgelegd;

protected:
    bool eventFilter(QObject *doel, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            getekend << m_pas;
        else if (e->type() == QEvent::Expose)
            blootgelegd << m_pas;
        return QObject::eventFilter(doel, e);
    }

private:
    const int &m_pas;
};

// A point on the screen as it shows now, from the window system (QT_QPA_PLATFORM=xcb).
QRgb opHetScherm(const QPoint &punt)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, punt.x(), punt.y(), 1, 1).toImage().pixel(0, 0);
}

// Another program under the window system: this test program again, in a process of
// its own, that lays a red window over `plek` at dek() and takes it away at open(); each
// returns once that is on the screen.
class AnderProgramma {
public:
    explicit AnderProgramma(const QRect &plek)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("NORVEK_TEST_KIND"), QStringLiteral("dekking"));
        m_proces.setProcessEnvironment(env);
        m_proces.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_proces.start(QCoreApplication::applicationFilePath(), {QString::number(plek.x()), QString::number(plek.y()),
                                                                 QString::number(plek.width()), QString::number(plek.height())});
        WachtOpRegel(m_proces, QStringLiteral("klaar"));
    }
    ~AnderProgramma()
    {
        m_proces.closeWriteChannel();
        m_proces.waitForFinished(10000);
    }
    AnderProgramma(const AnderProgramma &) = delete;
    AnderProgramma &operator=(const AnderProgramma &) = delete;

    void dek() { zeg("dek", QStringLiteral("gedekt")); }
    void open() { zeg("open", QStringLiteral("open")); }

private:
    void zeg(const char *opdracht, const QString &antwoord)
    {
        m_proces.write(opdracht);
        m_proces.write("\n");
        m_proces.waitForBytesWritten(10000);
        WachtOpRegel(m_proces, antwoord);
    }

    QProcess m_proces;
};

// The other program itself: a red window over `plek`, shown at "dek" and answered once
// the screen shows it, hidden at "open" and answered once the window system has it.
int dekkingTonen(const QRect &plek)
{
    QWidget rood(nullptr, Qt::FramelessWindowHint);
    rood.setAutoFillBackground(true);
    rood.setPalette(QPalette(Qt::red));
    rood.setGeometry(plek);
    KindMeldt(QStringLiteral("klaar"));
    std::string regel;
    while (std::getline(std::cin, regel)) {
        if (regel == "dek") {
            rood.show();
            rood.raise();
            QElapsedTimer klok;
            klok.start();
            while (opHetScherm(plek.center()) != QColor(Qt::red).rgb() && klok.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            KindMeldt(QStringLiteral("gedekt"));
        } else {
            rood.hide();
            QCoreApplication::processEvents();
            (void)opHetScherm(plek.center()); // the window system has taken it away
            KindMeldt(QStringLiteral("open"));
        }
    }
    return 0;
}

// Runs `opdracht` as the loop runs the command of a click, and the loop until the
// command is over and `tot` holds; then the program waits for the user a moment. At
// most 20 s; whether the command ended.
bool AlsOpdracht(QObject *venster, const std::function<void()> &opdracht, const std::function<bool()> &tot = {})
{
    bool klaar = false;
    QMetaObject::invokeMethod(
        venster,
        [&] {
            opdracht();
            klaar = true;
        },
        Qt::QueuedConnection);
    QEventLoop lus;
    QTimer kijk;
    kijk.setInterval(10);
    QObject::connect(&kijk, &QTimer::timeout, &lus, [&] {
        if (klaar && (!tot || tot())) {
            kijk.stop();
            QTimer::singleShot(30, &lus, &QEventLoop::quit);
        }
    });
    kijk.start();
    QTimer::singleShot(20000, &lus, &QEventLoop::quit);
    lus.exec();
    return klaar;
}

// The boxes the program shows, closed as a user would - a click on "OK" - once each has
// shown for `ms`; their texts in the order they came, and how many closed before that
// click (a key answered them).
class Boxsluiter : public QObject {
public:
    explicit Boxsluiter(int ms)
    {
        m_klok.setInterval(5);
        connect(&m_klok, &QTimer::timeout, this, [this, ms] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (m_gezien && (!m_box || m_box != box || !m_box->isVisible())) {
                if (!m_geklikt)
                    ++doorToets;
                m_gezien = false;
            }
            if (!box || !box->isVisible())
                return;
            if (!m_gezien) {
                m_box = box;
                m_gezien = true;
                m_geklikt = false;
                m_open.start();
                teksten << box->text();
                if (bijBox)
                    bijBox(int(teksten.size()));
            }
            if (m_open.elapsed() >= ms) {
                m_geklikt = true;
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            }
        });
        m_klok.start();
    }

    QStringList teksten;
    int doorToets = 0;
    // Called when the n-th box (from 1) appears.
    std::function<void(int)> bijBox;

private:
    QTimer m_klok;
    QPointer<QMessageBox> m_box;
    bool m_gezien = false;
    bool m_geklikt = false;
    QElapsedTimer m_open;
};

// The window as the messages name it.
QString vensternaam(const QWindow *w, const QWidget &venster, const QWidget &anderVenster)
{
    if (!w)
        return QStringLiteral("geen venster");
    if (w == venster.windowHandle())
        return QStringLiteral("het venster");
    if (w == anderVenster.windowHandle())
        return QStringLiteral("het andere venster");
    return QStringLiteral("\"%1\"").arg(w->title());
}

// The names the script's grid shows. With opslaanBijCommit a commit of a cell stores the
// row at once, as a grid's commit on another row stores the row before it.
class NamenTabel : public Tabel {
public:
    using Tabel::Tabel;
    bool opslaanBijCommit = false;

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (!Tabel::setData(index, value, role))
            return false;
        return !opslaanBijCommit || !isBewerkend() || post();
    }
};

// Plays the script: a command, started from the loop, commits RegelsInCommit rows - or
// is the grid's commit of its cell, which stores the row - while another workstation
// reads the bookkeeping, tells a wait that ran out in the program's real box, and may
// then wait for a second database; around it a field, a button, a label, a grid whose
// cell editor holds a typed name, and a second window. Answers what broke the wait's
// unity, or nothing: what was typed arrived in order (nothing of what came before a
// wait ran out), nothing touched the books during a wait, the commit did all or said it
// failed, nothing typed into the grid was lost and the grid took the name once the
// books were free, also after a refusal in its commit, the focus is back where it was
// before a wait that ran out, or where the user put it later, what asked to be painted
// during the wait was painted in its next pass, the grid kept showing its rows, the
// window was put on the screen whole - also while it was not the active one - no key
// typed on into a refusal's box answered it, and the program told each refusal once and
// would not have stopped. A colleague who changes the grid's row during the edit fits
// in as one more event before the grid's commit, with the stored name it expects.
QString speelWacht(const QString &bestand, const QString &tweedeBestand, const Draaiboek &d)
{
    using S = Gebeurtenis::Soort;
    ProgrammaAfhandeling afhandeling;
    QtMeldingAfhandeling echteBoxen;
    MeldingAfhandeling *vorigeMeldingen = InstalleerMeldingAfhandeling(&echteBoxen);
    const auto meldingenTerug = qScopeGuard([vorigeMeldingen] { InstalleerMeldingAfhandeling(vorigeMeldingen); });
    Boxsluiter boxen(d.boxMs);
    QStringList fouten;
    Verbinding v(QStringLiteral("geheel"), Verbinding::Inhoud::Boekhouding);
    v.setWachttijd(d.los > 0 ? 60000 : 300);
    v.open(bestand);
    v.voerUit(QStringLiteral("DELETE FROM Namen"));
    v.voerUit(QStringLiteral("INSERT INTO Namen VALUES (1, 'Jansen')"));
    NamenTabel namen(TabelDef{QStringLiteral("Namen"), {kol::lang(QStringLiteral("Nummer")), kol::tekst(QStringLiteral("Naam"), 40)}, {}, {}});
    namen.setVerbinding(v.naam());
    namen.setVolgorde({QStringLiteral("Nummer")});
    namen.autoEdit = true;
    namen.opslaanBijCommit = d.raster;
    namen.open();

    int huidigePas = 0;
    Tekenteller teller(huidigePas);
    QWidget venster;
    auto *veld = new QLineEdit(&venster);
    auto *knop = new QPushButton(QStringLiteral("Schrijven"), &venster);
    knop->setFocusPolicy(Qt::NoFocus);
    auto *label = new QLabel(QStringLiteral("Klaar"), &venster);
    label->installEventFilter(&teller);
    auto *raster = new DBRaster(&venster);
    raster->setModel(&namen);
    auto *indeling = new QVBoxLayout(&venster);
    indeling->addWidget(veld);
    indeling->addWidget(knop);
    indeling->addWidget(label);
    indeling->addWidget(raster);
    // The window keeps the size it is given, also when the label's text grows.
    indeling->setSizeConstraint(QLayout::SetNoConstraint);
    venster.setGeometry(40, 40, 400, 300);
    QWidget anderVenster;
    anderVenster.setGeometry(500, 40, 200, 100);
    anderVenster.show();
    // Under a window system another program lays its window over the lower part of the
    // window at x, and takes it away at the next pass.
    const bool scherm = QGuiApplication::platformName() == u"xcb";
    const QRect dekking(240, 170, 150, 120);
    std::optional<AnderProgramma> anderProgramma;
    if (scherm)
        anderProgramma.emplace(dekking);
    venster.show();
    venster.activateWindow();
    if (!QTest::qWaitForWindowActive(&venster))
        return QStringLiteral("venster niet actief");
    venster.windowHandle()->installEventFilter(&teller);
    // A name typed into the grid, its editor still open and holding the focus.
    const QModelIndex cel = namen.index(0, 1);
    raster->setFocus();
    raster->setCurrentIndex(cel);
    raster->edit(cel);
    QPointer<QLineEdit> editor = raster->viewport()->findChild<QLineEdit *>();
    if (!editor)
        return QStringLiteral("geen editor");
    editor->setFocus();
    editor->setText(QStringLiteral("Pietersen"));
    if (d.inactief) {
        anderVenster.activateWindow();
        if (!QTest::qWaitForWindowActive(&anderVenster))
            return QStringLiteral("het andere venster niet actief");
    }
    QTest::qWait(scherm ? 200 : 20);
    const QPoint bloot = dekking.center();
    const QRgb zoAlsGetoond = scherm ? opHetScherm(bloot) : 0;

    // What touched the books while a wait passed the loop.
    QStringList teVroeg;
    const auto raakt = [&](const QString &wat) {
        if (WachtBezig())
            teVroeg << wat;
    };
    QObject::connect(&namen, &Dataset::staatGewijzigd, &venster, [&] { raakt(QStringLiteral("editor")); });
    int kliks = 0;
    QObject::connect(knop, &QPushButton::clicked, &venster, [&] {
        raakt(QStringLiteral("klik"));
        ++kliks;
        v.voerUit(QStringLiteral("INSERT INTO Namen VALUES (?, 'klik')"), {100 + kliks});
    });
    // What the command's own reads would tell: a read after a wait that ran out, while
    // the other still holds on, fails at once.
    int gelezen = 0;
    // What the grid's commit leaves stored once the other lets go: the user's name, or
    // the colleague's where the store met the colleague's change and refused.
    const QString naCommitVerwacht = d.collega ? QStringLiteral("Collega") : QStringLiteral("Pietersen");
    const auto lees = [&](const QString &wat) {
        raakt(wat);
        ++gelezen;
        try {
            const bool geschreven = d.raster
                ? v.waarde(QStringLiteral("SELECT Naam FROM Namen WHERE Nummer = 1")).toString() == naCommitVerwacht
                : v.waarde(QStringLiteral("SELECT count(*) FROM Namen WHERE Naam = 'Regel'")).toInt() == RegelsInCommit;
            if (!geschreven && d.los > 0)
                fouten << wat + QStringLiteral(" las niet wat de commit schreef");
        } catch (const EDAOError &e) {
            if (d.los > 0)
                fouten << wat + QStringLiteral(": ") + e.melding();
        }
    };
    int dialogen = 0;

    // A colleague holds the write lock with a change of the grid's row: the grid still
    // reads the row as it stands, and its store waits.
    std::optional<WerkplekProces> anderProces;
    if (d.raster && d.collega)
        anderProces.emplace(bestand, WerkplekProces::Slot::Schrijven,
                            QStringList{QStringLiteral("UPDATE Namen SET Naam = 'Collega' WHERE Nummer = 1")});
    else
        anderProces.emplace(bestand, WerkplekProces::Slot::Lezen);
    WerkplekProces &ander = *anderProces;
    if (!ander.bezet())
        return QStringLiteral("de andere werkplek leest niet");
    std::optional<Verbinding> tweede;
    std::optional<WerkplekProces> anderTweede;
    if (d.tweede >= 0) {
        tweede.emplace(QStringLiteral("tweede-wacht"));
        tweede->setWachttijd(d.tweede > 0 ? 60000 : 300);
        tweede->open(tweedeBestand);
        anderTweede.emplace(tweedeBestand, WerkplekProces::Slot::Exclusief);
        if (!anderTweede->bezet())
            return QStringLiteral("de tweede werkplek houdt niets vast");
    }
    // Each refusal drops what came before it; what comes during a later wait that is let
    // go stays. A grid's store that meets the colleague's change once let go refuses in a
    // box too, which drops what the wait held for the window.
    const bool gewijzigdNaLos = d.raster && d.collega && d.los > 0;
    const int laatsteWeigering = d.tweede == 0 ? 2 : d.los == 0 || gewijzigdNaLos ? 1 : 0;
    const auto weg = [&](const Gebeurtenis &g) { return g.pas != Na && g.wacht <= laatsteWeigering; };
    QString verwacht; // the field's text
    int verwachtKliks = 0;
    // Clicks the wait held before the box of a store that met the colleague's change: the
    // box's modality blocks the window system's clicks, not those the test posts to the
    // button, so the test does not say.
    int ongezegdeKliks = 0;
    int oproepen = 0;
    int verwachtDialogen = 0;
    std::optional<QSize> grootte;
    // What asked to be shown during the wait: the pass, and how often it had been
    // shown before.
    QList<std::pair<int, qsizetype>> bijgewerkt;
    QList<std::pair<int, qsizetype>> blootgelegd;
    int dekkingTerug = -1; // the pass at which another program's window goes away
    int huidigeWacht = 0;  // the wait that passes the loop now
    QString rasterBijBegin; // what the grid showed when it began
    const auto doe = [&](const Gebeurtenis &g) {
        switch (g.soort) {
        case S::Toets:
            tekenInWachtrij(veld, g.teken);
            if (!weg(g))
                verwacht += g.teken;
            break;
        case S::Klik:
            // On the button itself: a dialog of the script may hold the window meanwhile.
            for (const QEvent::Type soort : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                QCoreApplication::postEvent(knop, new QMouseEvent(soort, QPointF(knop->rect().center()),
                                                                  knop->mapToGlobal(QPointF(knop->rect().center())),
                                                                  Qt::LeftButton, soort == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                                  Qt::NoModifier));
            if (gewijzigdNaLos && g.pas != Na && g.wacht == 1)
                ++ongezegdeKliks;
            else
                verwachtKliks += weg(g) ? 0 : 1;
            break;
        case S::Wissel:
            anderVenster.activateWindow();
            break;
        case S::Terug:
            venster.activateWindow();
            break;
        case S::Oproep:
            QMetaObject::invokeMethod(&venster, [&] { lees(QStringLiteral("oproep")); }, Qt::QueuedConnection);
            ++oproepen;
            break;
        case S::Timer:
            // A real timer, which the loop's timers deliver: not a queued call.
            QTimer::singleShot(1 + 5 * std::max(0, g.teken.digitValue()), &venster, [&] { lees(QStringLiteral("timer")); });
            ++oproepen;
            break;
        case S::Dialoog:
            QMetaObject::invokeMethod(
                &venster,
                [&] {
                    raakt(QStringLiteral("dialoog"));
                    QDialog dialoog(&venster);
                    QTimer::singleShot(30, &dialoog, &QDialog::accept);
                    dialoog.exec();
                    ++dialogen;
                },
                Qt::QueuedConnection);
            ++verwachtDialogen;
            break;
        case S::Bijwerken:
            if (huidigeWacht != 0)
                bijgewerkt.append({huidigePas, teller.getekend.size()});
            label->setText(QStringLiteral("Pas %1").arg(huidigePas));
            break;
        case S::Raster: {
            raster->viewport()->update();
            const QString getoond = namen.index(0, 1).data().toString();
            if (!rasterBijBegin.isNull() && getoond != rasterBijBegin)
                fouten << QStringLiteral("het raster toont \"%1\" in pas %2").arg(getoond).arg(huidigePas);
            break;
        }
        case S::Bloot:
            // Under a window system, another program's window over it, taken away again
            // at the next pass; offscreen nothing covers a window, and the pass must put
            // it on the screen all the same.
            if (anderProgramma) {
                anderProgramma->dek();
                dekkingTerug = huidigePas + 1;
            } else if (huidigeWacht != 0) {
                blootgelegd.append({huidigePas, teller.blootgelegd.size()});
            }
            break;
        case S::Grootte:
            grootte = QSize(400 + 10 * (huidigePas + 1), 300);
            venster.windowHandle()->resize(*grootte);
            break;
        case S::BoxToets:
            break;
        }
    };
    const auto doeBij = [&](int wacht, int pas) {
        for (const Gebeurtenis &g : d.gebeurtenissen) {
            if (g.soort != S::BoxToets && g.pas == pas && (pas == Na || g.wacht == wacht))
                doe(g);
        }
    };
    // The keys typed on into the box of a refusal, as the window system hands them over
    // to the box's window.
    QList<int> geweigerdeWachten;
    if (d.los == 0)
        geweigerdeWachten << 1;
    if (d.tweede == 0)
        geweigerdeWachten << 2;
    boxen.bijBox = [&](int box) {
        for (const Gebeurtenis &g : d.gebeurtenissen) {
            if (g.soort != S::BoxToets || g.wacht != geweigerdeWachten.value(box - 1))
                continue;
            // Typed into the box: once it is gone (answered), the typing is over.
            QTimer::singleShot(100 * g.pas, &venster, [teken = g.teken] {
                QWidget *box = QApplication::activeModalWidget();
                QWindow *doel = box ? box->windowHandle() : nullptr;
                if (!doel)
                    return;
                if (teken == u's')
                    toetsInWachtrij(doel, Qt::Key_Space, u" "_s);
                else if (teken == u'e')
                    toetsInWachtrij(doel, Qt::Key_Return, u"\r"_s);
                else
                    tekenInWachtrij(doel, teken);
            });
        }
    };
    // The window that is active once the program waits for the user again: the one
    // that had the focus before a wait ran out, or the one the user activated after
    // that. Where the user switched before a refusal, or a dialog of the script was
    // closed (without a window manager nothing activates a window after it), the test
    // does not say.
    const bool dialoog = std::any_of(d.gebeurtenissen.cbegin(), d.gebeurtenissen.cend(),
                                     [](const Gebeurtenis &g) { return g.soort == S::Dialoog; });
    // Nor after the box of a store that met the colleague's change: it is no refused wait.
    QWidget *verwachtActief = dialoog || gewijzigdNaLos ? nullptr : d.inactief ? &anderVenster : &venster;
    for (int wacht = 1; wacht <= 2; ++wacht) {
        for (int pas = 0; pas <= 4 && verwachtActief; ++pas) {
            for (const Gebeurtenis &g : d.gebeurtenissen) {
                if (g.wacht != wacht || g.pas != pas || (g.soort != S::Wissel && g.soort != S::Terug))
                    continue;
                verwachtActief = wacht <= laatsteWeigering ? nullptr : g.soort == S::Wissel ? &anderVenster : &venster;
                if (!verwachtActief)
                    break;
            }
        }
    }

    int passen = 0;
    int begin = 0; // the passes before the wait that passes the loop now
    Paskijker kijker([&](int pas) {
        if (huidigeWacht == 0)
            return;
        passen = pas;
        huidigePas = pas;
        for (const auto &[gevraagd, eerder] : std::as_const(bijgewerkt)) {
            if (pas == gevraagd + Uiterlijk && teller.getekend.size() == eerder)
                fouten << QStringLiteral("in pas %1 gevraagd, in pas %2 nog niet getekend").arg(gevraagd).arg(pas);
        }
        for (const auto &[gevraagd, eerder] : std::as_const(blootgelegd)) {
            if (pas == gevraagd + Uiterlijk && teller.blootgelegd.size() == eerder)
                fouten << QStringLiteral("in pas %1 is het venster sinds pas %2 niet op het scherm gezet").arg(pas).arg(gevraagd);
        }
        if (pas == dekkingTerug) {
            anderProgramma->open();
        } else if (dekkingTerug >= 0 && pas == dekkingTerug + Uiterlijk) {
            if (opHetScherm(bloot) != zoAlsGetoond)
                fouten << QStringLiteral("in pas %1 is het blootgelegde deel niet getekend").arg(pas);
        }
        // What the grid shows as the wait begins: a commit's wait begins inside the commit.
        if (rasterBijBegin.isNull())
            rasterBijBegin = namen.index(0, 1).data().toString();
        doeBij(huidigeWacht, pas - begin);
        if (huidigeWacht == 1 && pas - begin == d.los)
            ander.loslaten();
        else if (huidigeWacht == 2 && pas - begin == d.tweede)
            anderTweede->loslaten();
    });
    const auto wachtBegint = [&](int wacht) {
        rasterBijBegin = QString();
        doeBij(wacht, 0);
        huidigeWacht = wacht;
        begin = kijker.passen();
        kijker.opnieuw();
    };
    // The command, as a click would start it from the loop.
    std::optional<QString> fout;
    std::optional<QString> tweedeFout;
    QString naCommit; // the name stored once the grid's commit is over
    const bool opdrachtKlaar = AlsOpdracht(&venster, [&] {
        if (d.raster) {
            // The user's Tab: the grid's commit stores the row, and waits. A refusal is
            // told by the program's own handler; the command sees none.
            wachtBegint(1);
            if (editor)
                QTest::keyClick(editor, Qt::Key_Tab);
            huidigeWacht = 0;
            naCommit = v.waarde(QStringLiteral("SELECT Naam FROM Namen WHERE Nummer = 1")).toString();
        } else {
            Transactie t(v);
            v.voerUit(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                     "INSERT INTO Namen SELECT 1000 + i, 'Regel' FROM n")
                          .arg(RegelsInCommit));
            wachtBegint(1);
            try {
                t.commit();
            } catch (const EDAOError &e) {
                fout = e.melding();
            }
            huidigeWacht = 0;
        }
        if (fout)
            ToonMelding(*fout);
        if (tweede) {
            wachtBegint(2);
            try {
                tweede->waarde(QStringLiteral("SELECT count(*) FROM Namen"));
            } catch (const EDAOError &e) {
                tweedeFout = e.melding();
            }
            huidigeWacht = 0;
            if (tweedeFout)
                ToonMelding(*tweedeFout);
        }
        if (anderProgramma)
            anderProgramma->open();
        // The others let go before the command is over, so that what it brings after
        // its end finds the books free.
        ander.wachtTotLos();
        if (anderTweede)
            anderTweede->wachtTotLos();
    });
    if (!opdrachtKlaar)
        return QStringLiteral("de opdracht liep niet af");
    doeBij(0, Na);
    // What did not arrive by then is told below.
    (void)QTest::qWaitFor([&] { return gelezen == oproepen && dialogen == verwachtDialogen && kliks >= verwachtKliks
                                       && veld->text() == verwacht && (!grootte || venster.size() == *grootte); },
                          5000);
    QTest::qWait(50);

    const int regels = v.waarde(QStringLiteral("SELECT count(*) FROM Namen WHERE Naam = 'Regel'")).toInt();
    if (d.raster) {
        if (d.los > 0 && naCommit != naCommitVerwacht)
            fouten << QStringLiteral("de commit van het raster liet los maar schreef \"%1\"").arg(naCommit);
        if (d.los == 0 && naCommit != u"Jansen")
            fouten << QStringLiteral("de commit van het raster verliep maar schreef \"%1\"").arg(naCommit);
    } else {
        if (d.los > 0 && (fout || regels != RegelsInCommit))
            fouten << QStringLiteral("de commit liet los maar schreef %1 regels (%2)").arg(regels).arg(fout.value_or(QString()));
        if (d.los == 0 && (!fout || regels != 0))
            fouten << QStringLiteral("de commit verliep maar meldde %1 en schreef %2 regels").arg(fout.value_or(u"niets"_s)).arg(regels);
    }
    if (d.tweede == 0 && !tweedeFout)
        fouten << QStringLiteral("de tweede wacht verliep niet");
    if (d.tweede > 0 && tweedeFout)
        fouten << QStringLiteral("de tweede wacht liet los maar meldde %1").arg(*tweedeFout);
    // The grid's refusal is told by the program's exception handler, in its own words.
    QStringList weigeringen;
    for (const std::optional<QString> &f : {fout, tweedeFout}) {
        if (f)
            weigeringen << *f;
    }
    if (d.raster && (d.los == 0 || d.collega) && boxen.teksten.size() == 1)
        weigeringen << boxen.teksten.constFirst();
    if (boxen.teksten != weigeringen)
        fouten << QStringLiteral("getoond \"%1\", verwacht \"%2\"").arg(boxen.teksten.join(u'|'), weigeringen.join(u'|'));
    // Let go, the grid's store met the colleague's change of the name it stores.
    const QString gezegd = d.raster && d.los > 0 ? QStringLiteral("intussen door een andere werkplek gewijzigd")
                                                 : QStringLiteral("een andere werkplek is ermee bezig");
    for (const QString &w : std::as_const(weigeringen)) {
        if (!w.contains(gezegd))
            fouten << w;
    }
    if (boxen.doorToets > 0)
        fouten << QStringLiteral("%1 box(en) beantwoord door een vooruitgetypte toets").arg(boxen.doorToets);
    if (!teVroeg.isEmpty())
        fouten << QStringLiteral("tijdens het wachten: ") + teVroeg.join(u',');
    if (veld->text() != verwacht)
        fouten << QStringLiteral("getypt \"%1\", aangekomen \"%2\"").arg(verwacht, veld->text());
    if (kliks < verwachtKliks || kliks > verwachtKliks + ongezegdeKliks)
        fouten << QStringLiteral("%1 kliks aangekomen, verwacht %2").arg(kliks).arg(verwachtKliks);
    if (gelezen != oproepen || dialogen != verwachtDialogen)
        fouten << QStringLiteral("%1 van %2 lezingen, %3 van %4 dialogen").arg(gelezen).arg(oproepen).arg(dialogen).arg(verwachtDialogen);
    const bool editorOpen = raster->isBezigMetBewerken() && editor && editor->text() == u"Pietersen";
    if (!editorOpen && namen.tekst(QStringLiteral("Naam")) != u"Pietersen")
        fouten << QStringLiteral("de naam in het raster is \"%1\"").arg(namen.tekst(QStringLiteral("Naam")));
    if (verwachtActief && QGuiApplication::focusWindow() != verwachtActief->windowHandle())
        fouten << QStringLiteral("actief is %1, niet %2")
                      .arg(vensternaam(QGuiApplication::focusWindow(), venster, anderVenster),
                           vensternaam(verwachtActief->windowHandle(), venster, anderVenster));
    if (verwachtActief == &venster && editorOpen && QApplication::focusWidget() != editor.data())
        fouten << QStringLiteral("de focus staat niet meer in de editor maar in %1")
                      .arg(QApplication::focusWidget() ? QString::fromLatin1(QApplication::focusWidget()->metaObject()->className())
                                                       : u"geen venster"_s);
    if (grootte && venster.size() != *grootte)
        fouten << QStringLiteral("het venster is %1x%2, niet %3x%4")
                      .arg(venster.width()).arg(venster.height()).arg(grootte->width()).arg(grootte->height());
    // The grid goes on taking edits: once the books are free the name is stored, the
    // cell committed again where a refusal left it to store again, else typed anew.
    if (d.raster) {
        const auto opslaan = [&](bool open) {
            if (!open) {
                raster->setCurrentIndex(cel);
                raster->edit(cel);
                editor = nullptr;
                for (QLineEdit *e : raster->viewport()->findChildren<QLineEdit *>()) {
                    if (e->isVisible())
                        editor = e;
                }
                if (editor)
                    editor->setText(QStringLiteral("Pietersen"));
            }
            if (editor)
                QTest::keyClick(editor, Qt::Key_Tab);
            return v.waarde(QStringLiteral("SELECT Naam FROM Namen WHERE Nummer = 1")).toString();
        };
        const qsizetype boxenVoor = boxen.teksten.size();
        QString opgeslagen = opslaan(editorOpen);
        // The colleague's change, stored after the wait ran out, is met at the next store:
        // told, the colleague's name kept, and the user's stored when the user stores again.
        const bool nogTeMelden = d.collega && d.los == 0;
        if (nogTeMelden) {
            if (opgeslagen != u"Collega"
                || !boxen.teksten.value(boxenVoor).contains(u"intussen door een andere werkplek gewijzigd"))
                fouten << QStringLiteral("de wijziging van de collega werd niet gemeld: opgeslagen \"%1\"").arg(opgeslagen);
            opgeslagen = opslaan(raster->isBezigMetBewerken());
        }
        if (opgeslagen != u"Pietersen")
            fouten << QStringLiteral("het raster nam daarna niets meer op: opgeslagen \"%1\"").arg(opgeslagen);
        if (boxen.teksten.size() != boxenVoor + (nogTeMelden ? 1 : 0))
            fouten << QStringLiteral("daarna getoond \"%1\"").arg(boxen.teksten.mid(boxenVoor).join(u'|'));
    }
    if (afhandeling.gestopt > 0)
        fouten << QStringLiteral("het programma stopte");
    if (passen == 0)
        fouten << QStringLiteral("geen pas tijdens het wachten");
    if (namen.isBewerkend())
        namen.cancel();
    return fouten.join(QStringLiteral("; "));
}

} // namespace

void TstVerbinding::wachtIsEenGeheel_data()
{
    QTest::addColumn<QString>("draaiboeken"); // played one after the other, divided by '|'
    QTest::newRow("toetsen voor, tijdens en na het wachten") << "t1@0 t2@0 t5@2 los@3 t0@na";
    QTest::newRow("toetsen, het wachten verloopt") << "t1@0 t2@0 t5@2 t0@na";
    QTest::newRow("klik tijdens het wachten") << "k@1 los@3";
    QTest::newRow("vensterwissel met een open editor") << "w@1 los@3";
    QTest::newRow("vensterwissel, het wachten verloopt") << "w@1 v@2";
    QTest::newRow("opgeroepen lezing tijdens het wachten") << "o@1 los@3";
    QTest::newRow("timer die leest tijdens het wachten") << "T@1 los@3";
    QTest::newRow("dialoog tijdens het wachten") << "d@1 los@3";
    QTest::newRow("dialoog, het wachten verloopt") << "d@1";
    QTest::newRow("raster tijdens het wachten") << "g@2 los@4";
    QTest::newRow("blootleggen tijdens het wachten") << "x@1 x@4 los@8";
    QTest::newRow("twee weigeringen in een opdracht, dan nog een") << "t1@1 t2@0 z | t3@1 t4@2";
    QTest::newRow("toetsen en een vensterwissel tijdens een latere wacht na een weigering")
        << "t1@1 box40 t6@z0 t7@z1 w@z2 zlos@3 t8@na";
    QTest::newRow("venster niet actief, het wachten verloopt, terug tijdens een latere wacht")
        << "i x@1 t1@1 x@3 box20 v@z1 t5@z2 zlos@3";
    QTest::newRow("commit van het raster, losgelaten") << "G g@1 t1@2 los@3 t2@na";
    QTest::newRow("commit van het raster, het wachten verloopt") << "G g@1 t1@2 t2@na";
    QTest::newRow("commit van het raster, de collega slaat de naam op en laat los") << "G C g@1 t1@2 los@3 t2@na";
    QTest::newRow("commit van het raster, de collega slaat de naam op na het verlopen wachten") << "G C g@1 t1@2 t2@na";
    QTest::newRow("doorgetypt in de box van een weigering") << "t1@2 b4@0 bs@1 b5@2 be@3 box450 t2@na";
    QTest::newRow("doorgetypt in de box van een geweigerde commit van het raster") << "G t1@2 bs@0 be@2 box300 t2@na";
}

// Another workstation reads while a commit of 2,000 rows waits for it. Whatever the
// user and the program do meanwhile - keys, a click, another window, a queued read,
// a timer, a dialog - comes after the wait, in order; a part of the window another
// program uncovered is painted, and the grid shows its rows; the commit writes all or
// says that it failed; nothing reaches the books before it is over, and the program
// goes on. Each refusal drops what came before it, the second of one command too.
void TstVerbinding::wachtIsEenGeheel()
{
    QFETCH(QString, draaiboeken);
    const QString tweede = maakDatabase(QStringLiteral("Tweede.mdb"));
    for (const QString &draaiboek : draaiboeken.split(u'|')) {
        const QString fout = speelWacht(m_boek, tweede, Draaiboek::lees(draaiboek));
        QVERIFY2(fout.isEmpty(), qPrintable(draaiboek.trimmed() + u": "_s + fout));
    }
}

// The same for scripts drawn at random, played one after the other in one program. With
// NORVEK_WACHTDRAAIBOEKEN it plays that many (and NORVEK_WACHTZAAD its seed), and tells
// how many broke the wait's unity.
void TstVerbinding::wachtIsEenGeheelWillekeurig()
{
    const int aantal = qEnvironmentVariableIsSet("NORVEK_WACHTDRAAIBOEKEN") ? qEnvironmentVariableIntValue("NORVEK_WACHTDRAAIBOEKEN") : 10;
    QRandomGenerator toeval(qEnvironmentVariableIsSet("NORVEK_WACHTZAAD") ? quint32(qEnvironmentVariableIntValue("NORVEK_WACHTZAAD")) : 43);
    const QString tweede = maakDatabase(QStringLiteral("Tweede.mdb"));
    QStringList fouten;
    for (int geval = 0; geval < aantal; ++geval) {
        const Draaiboek d = Draaiboek::willekeurig(toeval);
        const QString fout = speelWacht(m_boek, tweede, d);
        if (!fout.isEmpty())
            fouten << QStringLiteral("%1 (%2): %3").arg(geval).arg(d.tekst(), fout);
    }
    qInfo("%d draaiboeken gespeeld, %lld met een overtreding", aantal, static_cast<long long>(fouten.size()));
    QVERIFY2(fouten.isEmpty(), qPrintable(fouten.mid(0, 5).join(u'\n')));
}

void TstVerbinding::toetsenNaDeBoxVanEenWeigeringOnderX_data()
{
    QTest::addColumn<QString>("tekst");    // typed for real, 150 ms a key; '|': a pause of a second
    QTest::addColumn<bool>("inDeBox");     // from the refused wait on into its box; else during the later wait
    QTest::addColumn<QString>("verwacht"); // in the field at the end
    QTest::newRow("tijdens een latere wacht, de box met de muis gesloten") << "ab" << false << "ab";
    QTest::newRow("van de geweigerde wacht in de box") << "ab cd ef gh ij" << true << "";
    QTest::newRow("van de geweigerde wacht in de box, met een pauze") << "ab cd| ef" << true << "";
}

// A command's wait for the bookkeeping runs out and its box is closed; the same command
// then waits for a second database. The user types for real: under X (xvfb-run, no
// window manager) with xdotool. Typed during the later wait, once it is over the keys
// are in the field: they reach the window only when the program gave it the focus back
// as the box closed, for nothing else takes it from the closed box. Typed from the
// refused wait on, no key of that typing answers the refusal's box (its space would
// press OK), also not after a pause in the typing, or reaches the field after it; Return
// answers it once the keys have paused.
void TstVerbinding::toetsenNaDeBoxVanEenWeigeringOnderX()
{
    QFETCH(QString, tekst);
    QFETCH(bool, inDeBox);
    QFETCH(QString, verwacht);
    ECHTE_TOETSEN_NODIG();
    ProgrammaAfhandeling afhandeling;
    QtMeldingAfhandeling echteBoxen;
    MeldingAfhandeling *vorigeMeldingen = InstalleerMeldingAfhandeling(&echteBoxen);
    const auto meldingenTerug = qScopeGuard([vorigeMeldingen] { InstalleerMeldingAfhandeling(vorigeMeldingen); });
    const QString tweedeBestand = maakDatabase(QStringLiteral("Tweede.mdb"));
    Verbinding boek(QStringLiteral("boek"), Verbinding::Inhoud::Boekhouding);
    boek.setWachttijd(inDeBox ? 600 : 300);
    boek.open(m_boek);
    Verbinding tweede(QStringLiteral("tweede"));
    tweede.setWachttijd(60000);
    tweede.open(tweedeBestand);
    QWidget venster;
    auto *veld = new QLineEdit(&venster);
    (new QVBoxLayout(&venster))->addWidget(veld);
    venster.setGeometry(40, 40, 300, 100);
    venster.show();
    venster.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&venster));
    veld->setFocus();

    WerkplekProces ander(m_boek, Slot::Exclusief);
    WerkplekProces anderTweede(tweedeBestand, Slot::Exclusief);
    QVERIFY(ander.bezet() && anderTweede.bezet());
    EchteToetsen toetsen;
    std::optional<Boxsluiter> boxen;
    if (!inDeBox)
        boxen.emplace(100);
    // Typed into the box: it is still open once the typing is over, and Return answers
    // it after the pause.
    QStringList teksten;
    bool openNaTypen = false;
    bool beantwoord = false;
    QElapsedTimer sindsTypen;
    QTimer kijk;
    kijk.setInterval(10);
    QObject::connect(&kijk, &QTimer::timeout, &venster, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!inDeBox || !box || beantwoord)
            return;
        if (teksten.isEmpty())
            teksten << box->text();
        if (toetsen.bezig())
            return;
        if (!sindsTypen.isValid()) {
            sindsTypen.start();
            openNaTypen = box->isVisible();
        } else if (sindsTypen.elapsed() > PauzeMs + 100) {
            beantwoord = true;
            toetsen.druk({QStringLiteral("Return")});
        }
    });
    kijk.start();
    int pasInWacht = 0;
    int pasInTweede = -1;
    Paskijker kijker([&](int) {
        if (pasInTweede < 0) {
            if (inDeBox && ++pasInWacht == 3) {
                QStringList toetsenVanTekst;
                for (const QChar c : std::as_const(tekst)) {
                    if (c == u'|')
                        toetsenVanTekst << u"sleep"_s << u"1"_s << u"key"_s << u"--delay"_s << u"150"_s;
                    else
                        toetsenVanTekst << (c == u' ' ? u"space"_s : QString(c));
                }
                toetsen.druk(toetsenVanTekst, 150);
            }
            return;
        }
        if (++pasInTweede == 3 && !inDeBox) {
            toetsen.typ(tekst, 10);
        } else if (pasInTweede == 6) {
            anderTweede.loslaten();
        }
    });
    QVERIFY(AlsOpdracht(
        &venster,
        [&] {
            kijker.opnieuw();
            try {
                boek.waarde(QStringLiteral("SELECT count(*) FROM Namen"));
            } catch (const EDAOError &e) {
                ToonMelding(e.melding());
            }
            pasInTweede = 0;
            kijker.opnieuw();
            tweede.waarde(QStringLiteral("SELECT count(*) FROM Namen"));
        },
        [&] { return !toetsen.bezig() && veld->text() == verwacht; }));
    QVERIFY(toetsen.wachtTotKlaar());
    QTest::qWait(200);
    QVERIFY(!inDeBox || pasInWacht >= 3);
    if (inDeBox) {
        QCOMPARE(teksten.size(), 1);
        QVERIFY2(openNaTypen, "de box was al beantwoord door een vooruitgetypte toets");
    } else {
        QCOMPARE(boxen->teksten.size(), 1);
    }
    QCOMPARE(veld->text(), verwacht);
    QCOMPARE(QApplication::focusWidget(), veld);
    QVERIFY(ander.wachtTotLos());
    QCOMPARE(afhandeling.gestopt, 0);
}

void TstVerbinding::genesteWacht_data()
{
    QTest::addColumn<bool>("scherm");
    QTest::newRow("een scherm van een tweede database in een pas van het wachten") << true;
    QTest::newRow("een opdracht op een tweede database in een pas van een run") << false;
}

// A second database, held by a workstation of its own, is needed inside a pass: by a
// view of it painted while the window waits for the bookkeeping, or by a queued read
// that a long run's pass delivers. The view reads nothing that would wait, so the
// bookkeeping's wait goes on passing and the view is drawn once the database is free;
// the read waits as any statement does, passing the loop itself, until the other lets
// go. Nothing fails.
void TstVerbinding::genesteWacht()
{
    QFETCH(bool, scherm);
    ProgrammaAfhandeling afhandeling;
    MeldingScript meldingen;
    const QString tweedeBestand = maakDatabase(QStringLiteral("Tweede.mdb"));
    Verbinding tweede(QStringLiteral("tweede"));
    tweede.setWachttijd(1000);
    tweede.open(tweedeBestand);
    tweede.voerUit(QStringLiteral("INSERT INTO Namen VALUES (1, 'Tweede')"));
    Tabel namen(TabelDef{QStringLiteral("Namen"), {kol::lang(QStringLiteral("Nummer")), kol::tekst(QStringLiteral("Naam"), 40)}, {}, {}});
    namen.setVerbinding(tweede.naam());
    namen.open();
    QTableView view;
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    if (!scherm)
        view.setModel(&namen);

    WerkplekProces anderTweede(tweedeBestand, Slot::Exclusief);
    QVERIFY(anderTweede.bezet());
    Venster venster;
    if (scherm) {
        Verbinding boek(QStringLiteral("boek"), Verbinding::Inhoud::Boekhouding);
        boek.setWachttijd(10000);
        boek.open(m_boek);
        WerkplekProces ander(m_boek, Slot::Exclusief);
        QVERIFY(ander.bezet());
        venster.bijTik = [&] {
            if (venster.tikken() == 2) {
                view.setModel(&namen);
                view.viewport()->repaint();
            } else if (venster.tikken() == 5) {
                anderTweede.loslaten();
                ander.loslaten();
            }
        };
        std::optional<QString> fout;
        try {
            boek.waarde(QStringLiteral("SELECT count(*) FROM Namen"));
        } catch (const EDAOError &e) {
            fout = e.melding();
        }
        QVERIFY2(!fout, qPrintable(fout.value_or(QString())));
        QVERIFY(venster.tikken() >= 5);
        QVERIFY(ander.wachtTotLos());
    } else {
        int tikkenVoor = 0;
        std::optional<QVariant> gelezen;
        QMetaObject::invokeMethod(
            &view,
            [&] {
                tikkenVoor = venster.tikken();
                venster.bijTik = [&] {
                    if (venster.tikken() == tikkenVoor + 3)
                        anderTweede.loslaten();
                };
                gelezen = tweede.waarde(QStringLiteral("SELECT Naam FROM Namen"));
            },
            Qt::QueuedConnection);
        BerichtenDoorlaten(true);
        QVERIFY(gelezen);
        QCOMPARE(gelezen->toString(), u"Tweede"_s);
        QVERIFY(venster.tikken() >= tikkenVoor + 3);
    }
    QVERIFY(anderTweede.wachtTotLos());
    QTRY_COMPARE(view.model()->rowCount(), 1);
    QCOMPARE(namen.index(0, 1).data().toString(), u"Tweede"_s);
    QCOMPARE(meldingen.meldingen(), QStringList());
    QCOMPARE(afhandeling.gestopt, 0);
}

// One command waits once: after a wait ran out, the next statement of the same
// command that meets the lock fails at once; the next command waits again.
void TstVerbinding::eenWachtPerOpdracht()
{
    Verbinding v(QStringLiteral("eenmaal"), Verbinding::Inhoud::Boekhouding);
    v.setWachttijd(300);
    v.open(m_boek);
    WerkplekProces ander(m_boek, Slot::Exclusief);
    QVERIFY(ander.bezet());
    Venster venster;
    // The passes during one statement that meets the lock; -1 when it did not fail.
    const auto poging = [&] {
        venster.kijker.opnieuw();
        const int voor = venster.tikken();
        try {
            v.waarde(QStringLiteral("SELECT count(*) FROM Namen"));
        } catch (const EDAOError &) {
            return venster.tikken() - voor;
        }
        return -1;
    };
    QVERIFY(poging() > 0);
    QCOMPARE(poging(), 0);
    totRust();
    QVERIFY(poging() > 0);
}

void TstVerbinding::schermTijdensWachten_data()
{
    QTest::addColumn<QString>("geval");
    QTest::addColumn<int>("kolom");
    QTest::addColumn<QVariant>("getoond");
    QTest::newRow("een rij die het scherm las") << u"gelezen"_s << 1 << QVariant(u"Jansen"_s);
    QTest::newRow("de rij die bewerkt wordt") << u"bewerkt"_s << 1 << QVariant(u"Pietersen"_s);
    QTest::newRow("een berekend veld dat het scherm toonde") << u"gelezen"_s << 2 << QVariant(u"JANSEN"_s);
    QTest::newRow("een scherm dat pas tijdens het wachten verschijnt") << u"nieuw"_s << 1 << QVariant();
}

// A view on the waiting connection that paints during the wait reads nothing (that
// would re-enter SQLite inside its own busy handler): it shows what its rows held -
// what it showed, the row being edited - and a row it never read stays empty until
// the wait is over, when it is drawn again from the rows.
void TstVerbinding::schermTijdensWachten()
{
    QFETCH(QString, geval);
    QFETCH(int, kolom);
    QFETCH(QVariant, getoond);
    Verbinding v(QStringLiteral("scherm"), Verbinding::Inhoud::Boekhouding);
    v.open(m_boek);
    v.voerUit(QStringLiteral("INSERT INTO Namen VALUES (1, 'Jansen')"));
    Tabel namen(TabelDef{QStringLiteral("Namen"), {kol::lang(QStringLiteral("Nummer")), kol::tekst(QStringLiteral("Naam"), 40)}, {}, {}});
    namen.setVerbinding(v.naam());
    namen.voegBerekendVeldToe(kol::tekst(QStringLiteral("calcNaam"), 40), [&v](const Dataset &d) {
        // As a look-up would: it reads the connection.
        return v.waarde(QStringLiteral("SELECT upper(?)"), {d.tekst(QStringLiteral("Naam"))});
    });
    namen.open();
    QTableView view;
    view.resize(500, 200);
    view.setModel(&namen);
    const QModelIndex cel = namen.index(0, kolom);
    if (geval == u"bewerkt") {
        namen.edit();
        namen.zetTekst(QStringLiteral("Naam"), QStringLiteral("Pietersen"));
    }
    if (geval != u"nieuw") {
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCoreApplication::processEvents();
    }

    WerkplekProces ander(m_boek, Slot::Exclusief);
    QVERIFY(ander.bezet());
    Venster venster;
    QVariant tijdensWachten;
    bool geweigerd = false;
    venster.bijTik = [&] {
        if (venster.tikken() != 3)
            return;
        view.show();
        view.viewport()->repaint();
        tijdensWachten = cel.data();
        try {
            v.waarde(QStringLiteral("SELECT count(*) FROM Namen"));
        } catch (const EInvalidOperation &) {
            geweigerd = true;
        }
        ander.loslaten();
    };
    QCOMPARE(v.waarde(QStringLiteral("SELECT Naam FROM Namen WHERE Nummer = 1")).toString(), u"Jansen"_s);
    QVERIFY(venster.tikken() >= 3);
    QCOMPARE(tijdensWachten, getoond);
    QVERIFY(geweigerd);
    totRust();
    const QString naam = geval == u"bewerkt" ? u"Pietersen"_s : u"Jansen"_s;
    QCOMPARE(cel.data().toString(), kolom == 2 ? naam.toUpper() : naam);
    QCOMPARE(view.model()->rowCount(), 1);
}

int main(int argc, char **argv)
{
    // Whatever escapes an event handler reaches the program's own exception handler.
    NorvekApplicatie app(argc, argv);
    if (KindGeval() == u"dekking" && argc == 5) {
        const auto getal = [argv](int i) { return QString::fromLocal8Bit(argv[i]).toInt(); };
        return dekkingTonen(QRect(getal(1), getal(2), getal(3), getal(4)));
    }
    TstVerbinding test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_verbinding.moc"
