// The connection layer: the lock file every connection shares and a replacing run
// takes alone, the case-blind collation and folding every connection knows, and the
// wait for another workstation (a process of its own holding a lock), during which
// the window lives and nothing re-enters the waiting connection.

#include "platform/db/Bestandsslot.h"
#include "platform/db/Fouten.h"
#include "platform/db/Tabel.h"
#include "platform/db/UnicodeTekst.h"
#include "platform/db/Verbinding.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "support/WerkplekProces.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <optional>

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
    void schermLeestNietTijdensWachten();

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

// What the window shows of work and waits while it lives, and how often its timer
// fired meanwhile.
struct Venster {
    QStringList teksten;
    int tikken = 0;
    QTimer klok;
    std::function<void()> bijTik;

    Venster()
    {
        InstalleerWerkweergave([this](const QString &tekst, qint64, qint64) { teksten << tekst; });
        QObject::connect(&klok, &QTimer::timeout, [this] {
            ++tikken;
            if (bijTik)
                bijTik();
        });
        klok.start(10);
    }
    ~Venster() { InstalleerWerkweergave({}); }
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
// window's timer fires and "Wachten op een andere werkplek ..." shows; once the other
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
        if (loslaten && venster.tikken == 3)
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
    const int tikkenTijdensWachten = venster.tikken;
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
    // The timer's ticks during one statement that meets the lock; -1 when it did not fail.
    const auto poging = [&] {
        const int voor = venster.tikken;
        try {
            v.waarde(QStringLiteral("SELECT count(*) FROM Namen"));
        } catch (const EDAOError &) {
            return venster.tikken - voor;
        }
        return -1;
    };
    QVERIFY(poging() > 0);
    QCOMPARE(poging(), 0);
    totRust();
    QVERIFY(poging() > 0);
}

// A view on the waiting connection that paints during the wait reads nothing (that
// would re-enter SQLite inside its own busy handler); once the wait is over it is
// drawn again from the rows.
void TstVerbinding::schermLeestNietTijdensWachten()
{
    Verbinding v(QStringLiteral("scherm"), Verbinding::Inhoud::Boekhouding);
    v.open(m_boek);
    v.voerUit(QStringLiteral("INSERT INTO Namen VALUES (1, 'Jansen')"));
    Tabel namen(TabelDef{QStringLiteral("Namen"), {kol::lang(QStringLiteral("Nummer")), kol::tekst(QStringLiteral("Naam"), 40)}, {}, {}});
    namen.setVerbinding(v.naam());
    namen.open();
    QTableView view;
    view.setModel(&namen);
    const QModelIndex cel = namen.index(0, 1);

    WerkplekProces ander(m_boek, Slot::Exclusief);
    QVERIFY(ander.bezet());
    Venster venster;
    QVariant tijdensWachten;
    bool geweigerd = false;
    venster.bijTik = [&] {
        if (venster.tikken != 3)
            return;
        // The view appears in the middle of the wait: nothing of it was read before.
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
    QVERIFY(venster.tikken >= 3);
    QCOMPARE(tijdensWachten, QVariant());
    QVERIFY(geweigerd);
    totRust();
    QCOMPARE(cel.data().toString(), u"Jansen"_s);
    QCOMPARE(view.model()->rowCount(), 1);
}

QTEST_MAIN(TstVerbinding)
#include "tst_verbinding.moc"
