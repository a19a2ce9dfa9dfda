// Opening, closing, creating as a copy and repairing a bookkeeping.

#include "support/Bestanden.h"
#include "support/Foutsituaties.h"
#include "support/Kindproces.h"
#include "support/TestBoekhouding.h"
#include "support/WerkplekProces.h"
#include "app/DlgNieuw.h"
#include "platform/widgets/KnopEdit.h"
#include "common/BoekhoudingIdentiteit.h"
#include "common/HoofdSchermStatus.h"
#include "common/Logboek.h"
#include "common/Meldingen.h"
#include "data/BoekhoudingOpenen.h"
#include "data/BoekhoudingSchema.h"
#include "data/BoekhoudingVersies.h"
#include "data/DataModules.h"
#include "data/DataQueryOpzoeken.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "data/VersieControle.h"
#include "exchange/ArchiefBoekhouding.h"
#include "exchange/BoekhoudingenVerplaatsen.h"
#include "platform/db/Bestandsslot.h"
#include "platform/db/Fouten.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>
#include <QtEndian>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>
#include <sys/mount.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

class Bestand {
public:
    explicit Bestand(const QString &pad) : m_v(UniekeVerbindingsnaam(QStringLiteral("test"))) { m_v.open(pad); }
    QSqlQuery sql(const QString &sql, const QVariantList &parameters = {}) { return m_v.voerUit(sql, parameters); }
    QVariant waarde(const QString &s, const QVariantList &parameters = {})
    {
        QSqlQuery q = sql(s, parameters);
        return q.next() ? q.value(0) : QVariant();
    }
    QString identiteit() { return IdentiteitLezen(m_v.db()); }
    QStringList logboek()
    {
        QStringList teksten;
        QSqlQuery q = sql(QStringLiteral("SELECT Tekst FROM Logboek ORDER BY DatumTijd, rowid"));
        while (q.next())
            teksten << q.value(0).toString();
        return teksten;
    }

private:
    Verbinding m_v;
};

// What SQLite makes of the database at `pad` with what stands beside it (a journal is
// played back at the opening): its integrity, the log rows the other program wrote and
// those it rewrote.
QString stand(const QString &pad)
{
    Bestand b(pad);
    return b.waarde(QStringLiteral("PRAGMA integrity_check")).toString().left(20) + u' '
        + b.waarde(QStringLiteral("SELECT count(*) FROM Logboek WHERE Gebruiker = 'Kind'")).toString() + u' '
        + b.waarde(QStringLiteral("SELECT count(*) FROM Logboek WHERE Tekst LIKE 'bijgewerkt%'")).toString();
}

// Makes a rollback journal name a super-journal at its end, as SQLite writes it for a
// transaction over attached databases: from the next sector, the lock-byte page's
// number, the name, its length, the sum of its bytes and the journal's magic number.
void noemSuperJournaal(const QString &journaal, const QString &super)
{
    QByteArray inhoud = LeesBestand(journaal);
    const auto be32 = [](quint32 n) {
        QByteArray b(4, '\0');
        qToBigEndian(n, b.data());
        return b;
    };
    const qsizetype sector = qFromBigEndian<quint32>(inhoud.constData() + 20);
    const quint32 pagina = qFromBigEndian<quint32>(inhoud.constData() + 24);
    inhoud.resize((inhoud.size() + sector - 1) / sector * sector, '\0');
    const QByteArray naam = QFile::encodeName(super);
    quint32 som = 0;
    for (const char c : naam)
        som += quint32(qint32(static_cast<signed char>(c)));
    inhoud += be32(0x40000000 / pagina + 1) + naam + be32(quint32(naam.size())) + be32(som)
        + QByteArray::fromHex("d9d505f920a163d7");
    SchrijfBestand(journaal, inhoud);
}

// Mounts the small disk at `map` again with other options: read-only or writable, or
// another size.
bool herkoppel(const QString &map, const char *opties)
{
    const bool alleenLezen = std::strcmp(opties, "ro") == 0;
    const unsigned long vlaggen = MS_REMOUNT | MS_NOSUID | MS_NODEV | (alleenLezen ? MS_RDONLY : 0);
    return ::mount("tmpfs", QFile::encodeName(map).constData(), "tmpfs", vlaggen,
                   alleenLezen || std::strcmp(opties, "rw") == 0 ? nullptr : opties)
        == 0;
}

bool zetAlleenLezen(const QString &map, bool alleenLezen)
{
    return herkoppel(map, alleenLezen ? "ro" : "rw");
}

bool allesGesloten()
{
    TStandJet &jet = StandJet();
    for (Tabel *t : jet.geopendeTabellen()) {
        if (t->isOpen())
            return false;
    }
    for (Query *q : DataQueryOpzoeken().queries()) {
        if (q->isOpen())
            return false;
    }
    return !StandFac().TableFCtr.isOpen() && !jet.DAODatabaseKalvor.isOpen();
}

} // namespace

class TstBoekhoudingOpenen : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_map;

    QString kopie(const QString &naam, bool metControlebestand = true)
    {
        const QString pad = m_map.filePath(naam);
        if (!QFile::copy(TestBoekhouding::sjabloon(), pad))
            throw Exception(QStringLiteral("kopie mislukt"));
        QFile::setPermissions(pad, QFile::ReadOwner | QFile::WriteOwner);
        if (metControlebestand) {
            Bestand(pad).sql(QStringLiteral("INSERT INTO Controlebestand (Licentienaam, Licentieplaats, Begindatum01, Einddatum01, "
                                            "Maximumperiode) VALUES (?, 'Zwolle', '2024-01-01', '2024-12-31', 12)"),
                             {QFileInfo(pad).completeBaseName()});
            Bestand(pad).sql(QStringLiteral("INSERT INTO AfschrijvingControle (KodeVerwerking) VALUES ('A')"));
            Bestand(pad).sql(QStringLiteral("INSERT INTO FactuurControlebestand (Factuurnummer) VALUES (0)"));
        }
        return pad;
    }

    QStringList bestanden() const { return BestandenIn(m_map.path()); }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_map.isValid());
        DataModulesAanmaken();
        Hoofdscherm() = HoofdSchermStatus();
        Hoofdscherm().HuidigeGebruiker = QStringLiteral("Tester");
        Hoofdscherm().ProgrammaDirectory = TestBoekhouding::bouwmap();
        Hoofdscherm().ScanDirectory = QStringLiteral("/programma");
        ZetWachttijdVersieControle(Verbinding::StandaardWachttijdMs);
    }

    void cleanup()
    {
        InstalleerBoekhoudingHaken({});
        if (Hoofdscherm().BoekhoudingOpen)
            BoekhoudingSluiten();
        DataModulesOpruimen();
        Hoofdscherm() = HoofdSchermStatus();
        MapLegen(m_map.path());
    }

    void openenZetStatusEnLogt()
    {
        const QString pad = kopie(QStringLiteral("Boek.mdb"), false);
        HoofdSchermStatus &s = Hoofdscherm();
        s.HuidigePeriode = 5;
        s.HuidigDagboek = 10;
        s.HuidigeBoekingsdatum = QDate(2024, 3, 1);
        s.JournaalOpen = true;
        BoekhoudingOpenen(pad);
        QVERIFY(s.BoekhoudingOpen);
        QCOMPARE(s.HuidigeBoekhouding, pad);
        QCOMPARE(s.HuidigePeriode, 0);
        QCOMPARE(s.HuidigDagboek, 0);
        QVERIFY(!s.HuidigeBoekingsdatum.isValid());
        QVERIFY(!s.JournaalOpen);
        QCOMPARE(s.ScanDirectory, QStringLiteral("/programma"));
        QCOMPARE(StandJet().DAODatabaseKalvor.bestand(), pad);
        for (Tabel *t : StandJet().geopendeTabellen())
            QVERIFY2(t->isOpen(), qPrintable(t->naam()));
        QVERIFY(!StandJet().TableAClp.isOpen());
        QVERIFY(StandFac().TableFCtr.isOpen());
        for (Query *q : DataQueryOpzoeken().queries())
            QVERIFY(q->isOpen());
        QCOMPARE(Bestand(pad).logboek(),
                 (QStringList{QStringLiteral("Bestanden geopend"), QStringLiteral("Afschrijving Controlebestand geïnitialiseerd"),
                              QStringLiteral("Controlebestand geïnitialiseerd"),
                              QStringLiteral("Controlebestand Tollvane geïnitialiseerd")}));
        QCOMPARE(BoekhoudingTitel(QStringLiteral("Norvek 1.0")), QStringLiteral("Norvek 1.0  Lege boekhouding te Velsterhout"));
    }

    // "@" stands for the bookkeeping's folder; a Windows folder keeps the one before.
    void scanDirectoryUitControlebestand_data()
    {
        QTest::addColumn<QString>("instelling");
        QTest::addColumn<QString>("scan");
        QTest::newRow("absoluut") << QStringLiteral("/data/scans") << QStringLiteral("/data/scans");
        QTest::newRow("relatief") << QStringLiteral("scans") << QStringLiteral("@/scans");
        QTest::newRow("windows") << QStringLiteral("C:\\Scans") << QStringLiteral("/programma");
        QTest::newRow("leeg") << QString() << QStringLiteral("/programma");
    }

    void scanDirectoryUitControlebestand()
    {
        QFETCH(QString, instelling);
        QFETCH(QString, scan);
        const QString pad = kopie(QStringLiteral("Boek.mdb"));
        Bestand(pad).sql(QStringLiteral("UPDATE Controlebestand SET DirectoryScan = '%1'").arg(instelling));
        BoekhoudingOpenen(pad);
        QCOMPARE(Hoofdscherm().ScanDirectory, scan.replace(u'@', m_map.path()));
    }

    void ontbrekendBestandDoetNiets()
    {
        const QString open = kopie(QStringLiteral("Open.mdb"));
        BoekhoudingOpenen(open);
        BoekhoudingOpenen(m_map.filePath(QStringLiteral("Weg.mdb")));
        QCOMPARE(Hoofdscherm().HuidigeBoekhouding, open);
    }

    void titel_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("plaats");
        QTest::addColumn<QString>("titel");
        QTest::newRow("met plaats") << QStringLiteral("  Bakkerij Jansen ") << QStringLiteral("Zwolle")
                                    << QStringLiteral("Norvek 1.0  Bakkerij Jansen te Zwolle");
        QTest::newRow("lege plaats") << QStringLiteral("Bakkerij Jansen") << QString() << QStringLiteral("Norvek 1.0  Bakkerij Jansen");
        QTest::newRow("blanke plaats") << QStringLiteral("Bakkerij Jansen") << QStringLiteral("   ")
                                       << QStringLiteral("Norvek 1.0  Bakkerij Jansen");
    }

    void titel()
    {
        QFETCH(QString, naam);
        QFETCH(QString, plaats);
        QFETCH(QString, titel);
        QCOMPARE(BoekhoudingTitel(QStringLiteral("Norvek 1.0")), QStringLiteral("Norvek 1.0"));
        const QString pad = kopie(QStringLiteral("Boek.mdb"));
        Bestand(pad).sql(QStringLiteral("UPDATE Controlebestand SET Licentienaam = ?, Licentieplaats = ?"), {naam, plaats});
        BoekhoudingOpenen(pad);
        QCOMPARE(BoekhoudingTitel(QStringLiteral("Norvek 1.0")), titel);
        BoekhoudingSluiten();
        QCOMPARE(BoekhoudingTitel(QStringLiteral("Norvek 1.0")), QStringLiteral("Norvek 1.0"));
    }

    // "Bestanden gesloten" goes into the file being closed, before the tab sheet
    // closes, while the tables are still open.
    void sluitenLogtInGeslotenBestand()
    {
        const QString a = kopie(QStringLiteral("A.mdb"));
        const QString b = kopie(QStringLiteral("B.mdb"));
        QStringList volgorde;
        InstalleerBoekhoudingHaken({[&] {
                                        volgorde << QStringLiteral("tabblad");
                                        [&] {
                                            QVERIFY(StandJet().TableAGrb.isOpen());
                                            QCOMPARE(Bestand(Hoofdscherm().HuidigeBoekhouding).logboek().last(),
                                                     QStringLiteral("Bestanden gesloten"));
                                        }();
                                    },
                                    [&] { volgorde << QStringLiteral("na sluiten"); }});
        BoekhoudingOpenen(a);
        BoekhoudingOpenen(b);
        QCOMPARE(volgorde, (QStringList{QStringLiteral("tabblad"), QStringLiteral("na sluiten")}));
        QCOMPARE(Bestand(a).logboek(), (QStringList{QStringLiteral("Bestanden geopend"), QStringLiteral("Bestanden gesloten")}));
        QCOMPARE(Bestand(b).logboek(), QStringList{QStringLiteral("Bestanden geopend")});
        QCOMPARE(Hoofdscherm().HuidigeBoekhouding, b);

        Hoofdscherm().TabelInBewerking = &StandJet().TableAGrb;
        QVERIFY(BoekhoudingSluiten());
        QVERIFY(!Hoofdscherm().BoekhoudingOpen);
        QVERIFY(Hoofdscherm().HuidigeBoekhouding.isEmpty());
        QVERIFY(!Hoofdscherm().TabelInBewerking);
        QVERIFY(allesGesloten());
        QCOMPARE(Bestand(b).logboek().last(), QStringLiteral("Bestanden gesloten"));
    }

    // Opening is all or nothing: a failure closes what was opened, leaves no
    // bookkeeping open and reaches the caller as a database error.
    void openenAllesOfNiets_data()
    {
        QTest::addColumn<QString>("soort");
        QTest::newRow("tabel ontbreekt") << QStringLiteral("tabel");
        QTest::newRow("standaardrecord geweigerd") << QStringLiteral("standaard");
        QTest::newRow("geen database") << QStringLiteral("tekst");
        QTest::newRow("vergrendeld") << QStringLiteral("slot");
    }

    void openenAllesOfNiets()
    {
        QFETCH(QString, soort);
        const QString vorige = kopie(QStringLiteral("Vorige.mdb"));
        BoekhoudingOpenen(vorige);
        const QString pad = kopie(QStringLiteral("Boek.mdb"));
        std::unique_ptr<Bestand> slot;
        if (soort == u"tabel") {
            Bestand(pad).sql(QStringLiteral("DROP TABLE Overzicht"));
        } else if (soort == u"standaard") {
            Bestand(pad).sql(QStringLiteral("DELETE FROM AfschrijvingControle"));
            Bestand(pad).sql(QStringLiteral("CREATE TRIGGER Weigeren BEFORE INSERT ON AfschrijvingControle "
                                            "BEGIN SELECT RAISE(ABORT, 'geweigerd'); END"));
        } else if (soort == u"tekst") {
            QFile f(pad);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray("geen database\n").repeated(100));
        } else {
            slot = std::make_unique<Bestand>(pad);
            slot->sql(QStringLiteral("BEGIN EXCLUSIVE"));
            StandJet().DAODatabaseKalvor.setWachttijd(100);
        }
        QVERIFY_THROWS_EXCEPTION(EDAOError, BoekhoudingOpenen(pad));
        if (slot)
            slot->sql(QStringLiteral("ROLLBACK"));
        StandJet().DAODatabaseKalvor.setWachttijd(Verbinding::StandaardWachttijdMs);
        QVERIFY(!Hoofdscherm().BoekhoudingOpen);
        QVERIFY(Hoofdscherm().HuidigeBoekhouding.isEmpty());
        QVERIFY(allesGesloten());
        QCOMPARE(Bestand(vorige).logboek().last(), QStringLiteral("Bestanden gesloten"));
        // The program goes on: the next bookkeeping opens as usual.
        BoekhoudingOpenen(vorige);
        QVERIFY(Hoofdscherm().BoekhoudingOpen);
    }

    void leegSjabloon_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<bool>("sjabloon");
        QTest::newRow("zoals het heet") << QStringLiteral("Administratie leeg.mdb") << true;
        QTest::newRow("hoofdletters") << QStringLiteral("ADMINISTRATIE LEEG.MDB") << true;
        QTest::newRow("gemengd") << QStringLiteral("administratie LEEG.Mdb") << true;
        QTest::newRow("andere naam") << QStringLiteral("Administratie leeg 2.mdb") << false;
        QTest::newRow("andere extensie") << QStringLiteral("Administratie leeg.sav") << false;
    }

    void leegSjabloon()
    {
        QFETCH(QString, naam);
        QFETCH(bool, sjabloon);
        QCOMPARE(IsLeegSjabloon(naam), sjabloon);
        QCOMPARE(IsLeegSjabloon(QStringLiteral("/elders/map/") + naam), sjabloon);
        if (!sjabloon)
            return;
        const QString open = kopie(QStringLiteral("Open.mdb"));
        BoekhoudingOpenen(open);
        // Even a usable bookkeeping under the template's name is refused.
        const QString pad = kopie(naam);
        MeldingScript meldingen;
        QVERIFY(!BoekhoudingOpenenMetControle(pad));
        QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Administratie leeg.mdb kan niet geopend worden")});
        QCOMPARE(Hoofdscherm().HuidigeBoekhouding, open);
    }

    void openenMetControle()
    {
        const QString open = kopie(QStringLiteral("Open.mdb"));
        BoekhoudingOpenen(open);
        const QString nieuwer = m_map.filePath(QStringLiteral("Nieuwer.mdb"));
        MaakBoekhoudingVersie(nieuwer, 23);
        Bestand(nieuwer).sql(QStringLiteral("INSERT INTO Controlebestand (Begindatum01) VALUES ('2024-01-01')"));
        MeldingScript meldingen;
        QVERIFY(!BoekhoudingOpenenMetControle(nieuwer));
        QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Programma is te oud in verhouding tot de database")});
        QCOMPARE(Hoofdscherm().HuidigeBoekhouding, open);
        QCOMPARE(Bestand(open).logboek(), QStringList{QStringLiteral("Bestanden geopend")});

        const QString goed = kopie(QStringLiteral("Goed.mdb"));
        QVERIFY(BoekhoudingOpenenMetControle(goed));
        QCOMPARE(Hoofdscherm().HuidigeBoekhouding, goed);
    }

    void nieuwUitSjabloon()
    {
        const QString open = kopie(QStringLiteral("Open.mdb"));
        BoekhoudingOpenen(open);
        const QString doel = m_map.filePath(QStringLiteral("Nieuw.mdb"));
        MeldingScript meldingen;
        // The template has no control record yet: only the calendar check is skipped.
        QVERIFY(NieuweBoekhouding(TestBoekhouding::sjabloon(), doel));
        QVERIFY(meldingen.teksten().isEmpty());
        QCOMPARE(Hoofdscherm().HuidigeBoekhouding, doel);
        QCOMPARE(Bestand(open).logboek().last(), QStringLiteral("Bestanden gesloten"));
        QCOMPARE(Bestand(doel).logboek().first(), QStringLiteral("Bestanden geopend"));
        QCOMPARE(Bestand(doel).waarde(QStringLiteral("SELECT Licentienaam FROM Controlebestand")).toString(),
                 QStringLiteral("Lege boekhouding"));
    }

    // The folder of a new bookkeeping is made when it does not exist yet, as the
    // README's "~/Boekhoudingen/Bakkerij.mdb" on a fresh home folder; typed in the
    // dialog, "~/" is the home folder.
    void nieuwInEenNieuweMap_data()
    {
        QTest::addColumn<QString>("getypt");  // in "Doel:"
        QTest::addColumn<QString>("doel");    // below the test's folder
        QTest::newRow("een nieuwe map") << QString() << QStringLiteral("Boekhoudingen/Bakkerij.mdb");
        QTest::newRow("twee nieuwe mappen") << QString() << QStringLiteral("Klanten/2025/Bakkerij.mdb");
        QTest::newRow("~/ in het venster, als in de README") << QStringLiteral("~/Boekhoudingen/Bakkerij.mdb")
                                                            << QStringLiteral("Boekhoudingen/Bakkerij.mdb");
    }

    void nieuwInEenNieuweMap()
    {
        QFETCH(QString, getypt);
        QFETCH(QString, doel);
        const QString pad = m_map.filePath(doel);
        QString gekozen = pad;
        MeldingScript meldingen;
        if (!getypt.isEmpty()) {
            const QByteArray thuis = qgetenv("HOME");
            qputenv("HOME", QFile::encodeName(m_map.path()));
            TDlgNieuw dialoog;
            dialoog.RzButtonEditBron->setText(TestBoekhouding::sjabloon());
            dialoog.RzButtonEditDoel->setText(getypt);
            QVERIFY(dialoog.ButtonAanmaken->isEnabled());
            gekozen = dialoog.doel();
            qputenv("HOME", thuis);
        }
        QCOMPARE(gekozen, pad);
        QVERIFY(NieuweBoekhouding(TestBoekhouding::sjabloon(), gekozen));
        QCOMPARE(meldingen.meldingen(), QStringList());
        QCOMPARE(Hoofdscherm().HuidigeBoekhouding, pad);
        QVERIFY(Hoofdscherm().BoekhoudingOpen);
        QCOMPARE(Bestand(pad).logboek().first(), QStringLiteral("Bestanden geopend"));
        // Nothing but the bookkeeping (and what SQLite keeps beside it) is in the new folder.
        QStringList beside = BestandenIn(QFileInfo(pad).absolutePath());
        beside.removeIf([](const QString &n) { return n.endsWith(QLatin1String("-wal")) || n.endsWith(QLatin1String("-shm"))
                                                      || n.endsWith(QLatin1String("-journal")); });
        QCOMPARE(beside, QStringList{QStringLiteral("Bakkerij.mdb")});
    }

    // A copy that cannot be made names the file or folder and why; nothing is left
    // behind and no bookkeeping is open.
    void nieuwMislukt_data()
    {
        QTest::addColumn<QString>("geval");
        QTest::addColumn<QString>("doel");       // below the test's folder
        QTest::addColumn<QString>("genoemd");    // the path the message names, below the test's folder
        QTest::addColumn<QString>("oorzaak");
        QTest::newRow("doel bestaat") << QStringLiteral("bestaat") << QStringLiteral("Doel.mdb") << QStringLiteral("Doel.mdb")
                                      << QStringLiteral("kan niet aangemaakt worden: er bestaat al een bestand met die naam.");
        QTest::newRow("bron ontbreekt") << QStringLiteral("geen bron") << QStringLiteral("Ander.mdb") << QStringLiteral("Weg.mdb")
                                        << QStringLiteral("kan niet gekopieerd worden");
        QTest::newRow("een bestand waar een map hoort")
            << QStringLiteral("bestand") << QStringLiteral("Notities.txt/Boekhoudingen/Bakkerij.mdb")
            << QStringLiteral("Notities.txt/Boekhoudingen") << QStringLiteral("kan niet aangemaakt worden");
        QTest::newRow("map zonder schrijfrecht")
            << QStringLiteral("alleen lezen") << QStringLiteral("ro/Boekhoudingen/Bakkerij.mdb") << QStringLiteral("ro/Boekhoudingen")
            << QStringLiteral("kan niet aangemaakt worden: u heeft geen rechten op de map");
        QTest::newRow("schijf vol") << QStringLiteral("vol") << QStringLiteral("klein/Boekhoudingen/Bakkerij.mdb")
                                    << QStringLiteral("klein/Boekhoudingen/Bakkerij.mdb")
                                    << QStringLiteral("kan niet aangemaakt worden: de schijf");
    }

    void nieuwMislukt()
    {
        QFETCH(QString, geval);
        QFETCH(QString, doel);
        QFETCH(QString, genoemd);
        QFETCH(QString, oorzaak);
        QString bron = kopie(QStringLiteral("Bron.mdb"));
        std::optional<MapZonderSchrijfrecht> ro;
        std::optional<KleineSchijf> klein;
        if (geval == u"bestaat") {
            kopie(doel);
        } else if (geval == u"geen bron") {
            bron = m_map.filePath(QStringLiteral("Weg.mdb"));
        } else if (geval == u"bestand") {
            SchrijfTekstbestand(m_map.filePath(QStringLiteral("Notities.txt")));
        } else if (geval == u"alleen lezen") {
            ro.emplace(m_map.filePath(QStringLiteral("ro")), QStringList{m_map.path()});
            if (!ro->gelukt())
                QSKIP("this test may not take the right to write away here");
        } else if (geval == u"vol") {
            klein.emplace(m_map.filePath(QStringLiteral("klein")), 64 * 1024);
            if (!klein->gelukt())
                QSKIP("this test may not mount a small disk here");
        }
        const QStringList voor = BestandenIn(m_map.path());
        const QString pad = m_map.filePath(doel);
        const QByteArray inhoud = QFileInfo(pad).isFile() ? LeesBestand(pad) : QByteArray();
        const bool mapBestond = QFileInfo::exists(QFileInfo(pad).absolutePath());
        MeldingScript meldingen;
        QVERIFY(!NieuweBoekhouding(bron, pad));
        QCOMPARE(meldingen.meldingen().size(), 1);
        const QString melding = meldingen.meldingen().first();
        QVERIFY2(melding.startsWith(QStringLiteral("Fout bij kopiëren van bestand. ")), qPrintable(melding));
        QVERIFY2(melding.contains(m_map.filePath(genoemd) + u' '), qPrintable(melding));
        QVERIFY2(melding.contains(oorzaak), qPrintable(melding));
        QVERIFY(!Hoofdscherm().BoekhoudingOpen);
        if (!inhoud.isEmpty())
            QCOMPARE(LeesBestand(pad), inhoud);
        else
            QVERIFY(!QFileInfo::exists(pad));
        // A folder made for the copy goes again with it.
        QCOMPARE(QFileInfo::exists(QFileInfo(pad).absolutePath()), mapBestond);
        QCOMPARE(BestandenIn(m_map.path()), voor);
    }

    // A name beside which SQLite's journal of a bookkeeping that stopped there, and was
    // renamed since, still stands: the journal would be played into the copy. So also
    // a name that another workstation still has open. The name is refused with its
    // cause, and nothing of the user's is touched. A journal with changes belongs to
    // the renamed bookkeeping, which needs it to be whole: the user is told to put it
    // back under that name and open it once, never to delete or move the journal; one
    // with nothing to play back may be removed. Each verdict is SQLite's own: the
    // bookkeeping opened beside a copy of the journal differs from it opened without
    // exactly when the journal holds changes. Then the user does what the message
    // says: the renamed bookkeeping is whole and the name takes a new one.
    void nieuwNaastAchtergeblevenJournaal_data()
    {
        QTest::addColumn<QString>("geval");   // how the other program wrote (kindDraaien)
        QTest::addColumn<QString>("achter");  // the journal it left
        QTest::addColumn<QString>("super");   // "weg" or "er": the journal names a super-journal
        QTest::addColumn<QString>("staat");   // "wijzigingen", "leeg" or "geopend"
        QTest::newRow("-journal met wijzigingen") << u"journal"_s << u"-journal"_s << QString() << u"wijzigingen"_s;
        QTest::newRow("-journal met wijzigingen, zonder synchroniseren geschreven")
            << u"journal-nosync"_s << u"-journal"_s << QString() << u"wijzigingen"_s;
        QTest::newRow("-wal met vastgelegde wijzigingen") << u"wal"_s << u"-wal"_s << QString() << u"wijzigingen"_s;
        QTest::newRow("-journal met een super-journal dat er nog is")
            << u"journal"_s << u"-journal"_s << u"er"_s << u"wijzigingen"_s;
        QTest::newRow("-journal leeg (TRUNCATE)") << u"truncate"_s << u"-journal"_s << QString() << u"leeg"_s;
        QTest::newRow("-journal met gewiste kop (PERSIST)") << u"persist"_s << u"-journal"_s << QString() << u"leeg"_s;
        QTest::newRow("-journal waarvan het super-journal weg is (vastgelegd)")
            << u"vastgelegd"_s << u"-journal"_s << u"weg"_s << u"leeg"_s;
        QTest::newRow("-wal zonder vastgelegde transactie") << u"wal-open"_s << u"-wal"_s << QString() << u"leeg"_s;
        QTest::newRow("-wal leeg na een checkpoint") << u"wal-leeg"_s << u"-wal"_s << QString() << u"leeg"_s;
        QTest::newRow("nog geopend op een andere werkplek") << u"geopend"_s << QString() << QString() << u"geopend"_s;
    }

    void nieuwNaastAchtergeblevenJournaal()
    {
        QFETCH(QString, geval);
        QFETCH(QString, achter);
        QFETCH(QString, super);
        QFETCH(QString, staat);
        const QString doel = kopie(QStringLiteral("Bakkerij.mdb"));
        const QString hernoemd = m_map.filePath(QStringLiteral("Bakkerij 2024.mdb"));
        const QString journaal = doel + achter;
        // Another program writes the bookkeeping and is killed halfway (or keeps it open).
        const std::unique_ptr<QProcess> kind(KindStarten(QStringLiteral("schrijven"), {doel, geval}));
        QCOMPARE(WachtOpRegel(*kind, QStringLiteral("BEZIG")), QStringLiteral("BEZIG"));
        if (staat != u"geopend") {
            kind->kill();
            QVERIFY(kind->waitForFinished(30000));
            QVERIFY(QFileInfo::exists(journaal));
        }
        if (!super.isEmpty()) {
            // A transaction over attached databases: the journal names their super-journal.
            const QString naam = doel + QStringLiteral("-mj1A2B3C4D");
            // As SQLite writes it: the journals of the transaction's databases.
            if (super == u"er")
                SchrijfBestand(naam, QFile::encodeName(journaal) + '\0');
            noemSuperJournaal(journaal, naam);
        }
        // The bookkeeping goes on under another name; what SQLite left stays.
        QVERIFY(QFile::rename(doel, hernoemd));
        QMap<QString, QByteArray> voor;
        for (const QString &naam : QDir(m_map.path()).entryList(QDir::Files | QDir::Hidden))
            voor.insert(naam, LeesBestand(m_map.filePath(naam)));

        MeldingScript meldingen;
        QVERIFY(!NieuweBoekhouding(TestBoekhouding::sjabloon(), doel));
        const QString begin = QStringLiteral("Fout bij kopiëren van bestand. De boekhouding %1 kan niet aangemaakt worden: ").arg(doel);
        const QString oorzaak = staat == u"geopend"
            ? QStringLiteral("een boekhouding van die naam is nog geopend, hier of op een andere werkplek.")
            : staat == u"leeg" ? QStringLiteral("naast die naam staat nog %1, achtergebleven van een onderbroken bewerking. Er "
                                                "staat niets meer in dat teruggezet moet worden: u mag het verwijderen.")
                                     .arg(journaal)
                               : QStringLiteral("naast die naam staat nog %1, met de wijzigingen van een onderbroken bewerking "
                                                "op de boekhouding die zo heette. Zet die boekhouding terug onder de naam %2 en "
                                                "open haar één keer: het programma maakt haar dan met dat bestand weer heel, "
                                                "waarna het verdwijnt en u haar weer mag hernoemen. Verwijder of verplaats %1 "
                                                "niet: die boekhouding blijft dan half bijgewerkt en beschadigd.")
                                     .arg(journaal, doel);
        QCOMPARE(meldingen.meldingen(), QStringList{begin + oorzaak});
        QVERIFY(!Hoofdscherm().BoekhoudingOpen);
        QMap<QString, QByteArray> na;
        for (const QString &naam : QDir(m_map.path()).entryList(QDir::Files | QDir::Hidden))
            na.insert(naam, LeesBestand(m_map.filePath(naam)));
        QCOMPARE(na.keys(), voor.keys());
        QVERIFY(na == voor);

        if (staat == u"geopend") {
            kind->kill();
            kind->waitForFinished(30000);
        } else {
            // SQLite's own verdict: the renamed bookkeeping opened under its old name
            // beside a copy of the journal, and opened without it.
            const QString met = m_map.filePath(QStringLiteral("met/Bakkerij.mdb"));
            const QString zonder = m_map.filePath(QStringLiteral("zonder/Bakkerij.mdb"));
            SchrijfBestand(met, LeesBestand(hernoemd));
            SchrijfBestand(met + achter, LeesBestand(journaal));
            SchrijfBestand(zonder, LeesBestand(hernoemd));
            const QString speelt = stand(met);
            const QString zonderJournaal = stand(zonder);
            qInfo("Met het journaal: %s; zonder: %s", qPrintable(speelt), qPrintable(zonderJournaal));
            QCOMPARE(speelt != zonderJournaal, staat == u"wijzigingen");
            QCOMPARE(speelt.left(3), QStringLiteral("ok "));
            QDir(m_map.filePath(QStringLiteral("met"))).removeRecursively();
            QDir(m_map.filePath(QStringLiteral("zonder"))).removeRecursively();

            meldingen.wis();
            if (staat == u"wijzigingen") {
                // As told: back under its name, opened once, then renamed again.
                QVERIFY(QFile::rename(hernoemd, doel));
                BoekhoudingOpenen(doel);
                QVERIFY(Hoofdscherm().BoekhoudingOpen);
                BoekhoudingSluiten();
                QVERIFY(!QFileInfo::exists(journaal));
                QVERIFY(QFile::rename(doel, hernoemd));
            } else {
                QVERIFY(QFile::remove(journaal));
            }
            QCOMPARE(stand(hernoemd), speelt);
            QCOMPARE(meldingen.meldingen(), QStringList());
        }
        // The name takes a sound new bookkeeping.
        meldingen.wis();
        QVERIFY(NieuweBoekhouding(TestBoekhouding::sjabloon(), doel));
        QCOMPARE(meldingen.meldingen(), QStringList());
        QCOMPARE(Bestand(doel).waarde(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }

    // The harm a journal's message must keep the user from: a program killed while it
    // rewrote 3,000 accounts left Bakkerij.mdb-journal, and the user renamed the
    // bookkeeping "Bakkerij 2024.mdb". Deleted, or moved away, the journal is lost to it:
    // it stays half rewritten and fails its integrity check. Put back under its name
    // and opened once, as "Boekhouding Nieuw" at that name now tells, it is whole.
    void journaalMetWijzigingenBijZijnBoekhouding_data()
    {
        QTest::addColumn<QString>("wat");
        QTest::newRow("journaal verwijderd") << u"verwijderd"_s;
        QTest::newRow("journaal verplaatst") << u"verplaatst"_s;
        QTest::newRow("teruggezet en eenmaal geopend, zoals de melding zegt") << u"teruggezet"_s;
    }

    void journaalMetWijzigingenBijZijnBoekhouding()
    {
        QFETCH(QString, wat);
        constexpr int Rekeningen = 3000;
        const QString doel = kopie(QStringLiteral("Bakkerij.mdb"));
        const QString hernoemd = m_map.filePath(QStringLiteral("Bakkerij 2024.mdb"));
        const QString journaal = doel + QStringLiteral("-journal");
        {
            Bestand b(doel);
            b.sql(QStringLiteral("BEGIN"));
            for (int i = 0; i < Rekeningen; ++i)
                b.sql(QStringLiteral("INSERT INTO Grootboekrekeningen (Nummer, Naam, RekeningSoort) VALUES (?, ?, 'B')"),
                      {1000 + i, QStringLiteral("Rekening %1").arg(i)});
            b.sql(QStringLiteral("COMMIT"));
        }
        const std::unique_ptr<QProcess> kind(KindStarten(QStringLiteral("schrijven"), {doel, u"rekeningen"_s}));
        QCOMPARE(WachtOpRegel(*kind, QStringLiteral("BEZIG")), QStringLiteral("BEZIG"));
        kind->kill();
        QVERIFY(kind->waitForFinished(30000));
        QVERIFY(QFile::rename(doel, hernoemd));

        MeldingScript meldingen;
        QVERIFY(!NieuweBoekhouding(TestBoekhouding::sjabloon(), doel));
        QCOMPARE(meldingen.meldingen().size(), 1);
        const QString melding = meldingen.meldingen().first();
        QVERIFY2(melding.contains(QStringLiteral("Zet die boekhouding terug onder de naam %1 en open haar één keer").arg(doel)),
                 qPrintable(melding));
        QVERIFY2(melding.contains(QStringLiteral("Verwijder of verplaats %1 niet").arg(journaal)), qPrintable(melding));
        QVERIFY2(!melding.contains(u"verwijder dat"_s) && !melding.contains(u"mag het verwijderen"_s), qPrintable(melding));
        QVERIFY(QFileInfo::exists(journaal));

        const QString bijgewerkt = QStringLiteral("SELECT count(*) FROM Grootboekrekeningen WHERE Naam LIKE '%bijgewerkt%'");
        if (wat == u"teruggezet") {
            QVERIFY(QFile::rename(hernoemd, doel));
            BoekhoudingOpenen(doel);
            QVERIFY(Hoofdscherm().BoekhoudingOpen);
            BoekhoudingSluiten();
            QVERIFY(QFile::rename(doel, hernoemd));
            Bestand b(hernoemd);
            QCOMPARE(b.waarde(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
            QCOMPARE(b.waarde(bijgewerkt).toInt(), 0);
            QCOMPARE(b.waarde(QStringLiteral("SELECT count(*) FROM Grootboekrekeningen WHERE Nummer >= 1000")).toInt(), Rekeningen);
            QVERIFY(!QFileInfo::exists(journaal));
            QVERIFY(NieuweBoekhouding(TestBoekhouding::sjabloon(), doel));
            return;
        }
        if (wat == u"verwijderd")
            QVERIFY(QFile::remove(journaal));
        else
            QVERIFY(QFile::rename(journaal, m_map.filePath(QStringLiteral("bewaard-journal"))));
        Bestand b(hernoemd);
        const QString heel = b.waarde(QStringLiteral("PRAGMA integrity_check")).toString();
        const int half = b.waarde(bijgewerkt).toInt();
        qInfo("Zonder zijn journaal: %d van de %d rekeningen half bijgewerkt, integriteit: %s", half, Rekeningen,
              qPrintable(heel.left(60)));
        QVERIFY(heel != u"ok");
        QVERIFY(half > 0 && half < Rekeningen);
    }

    // Which identity a bookkeeping has after what is done to it: the same where it is
    // still that bookkeeping (renamed, moved, repaired, reached by another path); one of
    // its own where it is a copy that is a bookkeeping of its own (a new one copied
    // from it, one back from an archive of it, one copied in the file manager while it
    // still stands where it was last opened, also where another workstation opened it
    // last under a path of its own). An older bookkeeping without one gets it at its
    // first opening.
    void identiteitNa_data()
    {
        QTest::addColumn<QString>("wat");
        QTest::addColumn<bool>("dezelfde");
        QTest::newRow("hernoemd") << QStringLiteral("hernoemd") << true;
        QTest::newRow("Boekhoudingen verplaatsen") << QStringLiteral("verplaatst") << true;
        QTest::newRow("gerepareerd") << QStringLiteral("gerepareerd") << true;
        QTest::newRow("Boekhouding Nieuw als kopie ervan") << QStringLiteral("kopie") << false;
        QTest::newRow("Boekhouding Nieuw uit het sjabloon") << QStringLiteral("sjabloon") << false;
        QTest::newRow("uit een archief teruggeplaatst") << QStringLiteral("archief") << false;
        QTest::newRow("met de bestandsbeheerder gekopieerd") << QStringLiteral("bestandskopie") << false;
        QTest::newRow("gekopieerd, een andere werkplek opende haar laatst onder een eigen pad")
            << QStringLiteral("anderewerkplek") << false;
        QTest::newRow("via een symbolische koppeling geopend") << QStringLiteral("koppeling") << true;
        QTest::newRow("via een harde koppeling geopend") << QStringLiteral("hardekoppeling") << true;
        QTest::newRow("via een tweede koppeling van de map geopend") << QStringLiteral("tweedemount") << true;
    }

    void identiteitNa()
    {
        QFETCH(QString, wat);
        QFETCH(bool, dezelfde);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_map.filePath(QStringLiteral("config")));
        const QString bron = kopie(QStringLiteral("Boek.mdb"));
        QCOMPARE(Bestand(bron).identiteit(), QString());
        BoekhoudingOpenen(bron);
        BoekhoudingSluiten();
        const QString eerste = Bestand(bron).identiteit();
        QVERIFY(!eerste.isEmpty());
        BoekhoudingOpenen(bron);
        BoekhoudingSluiten();
        QCOMPARE(Bestand(bron).identiteit(), eerste);

        MeldingScript meldingen;
        QString na;
        std::optional<TweedeKoppeling> tweede;
        if (wat == u"hernoemd") {
            na = m_map.filePath(QStringLiteral("Boek 2024.mdb"));
            QVERIFY(QFile::rename(bron, na));
        } else if (wat == u"verplaatst") {
            QVERIFY(QDir().mkpath(m_map.filePath(QStringLiteral("elders"))));
            QCOMPARE(BoekhoudingenVerplaatsen(m_map.path(), m_map.filePath(QStringLiteral("elders"))).boekhoudingen, 1);
            na = m_map.filePath(QStringLiteral("elders/Boek.mdb"));
        } else if (wat == u"gerepareerd") {
            BoekhoudingRepareren(bron);
            na = bron;
            QCOMPARE(Bestand(m_map.filePath(QStringLiteral("Boek.SAV"))).identiteit(), eerste);
        } else if (wat == u"kopie" || wat == u"sjabloon") {
            na = m_map.filePath(QStringLiteral("Nieuw.mdb"));
            QVERIFY(NieuweBoekhouding(wat == u"kopie" ? bron : TestBoekhouding::sjabloon(), na));
            BoekhoudingSluiten();
        } else if (wat == u"bestandskopie" || wat == u"anderewerkplek") {
            if (wat == u"anderewerkplek") {
                // A workstation of its own (its data folder) that reaches the folder
                // through a path this one does not have.
                const QString data = Hoofdscherm().DataDirectory;
                Hoofdscherm().DataDirectory = m_map.filePath(QStringLiteral("andere werkplek/"));
                const QString gedeeld = m_map.filePath(QStringLiteral("gedeeld"));
                QVERIFY(QFile::link(m_map.path(), gedeeld));
                BoekhoudingOpenen(gedeeld + QStringLiteral("/Boek.mdb"));
                QVERIFY(Hoofdscherm().BoekhoudingOpen);
                BoekhoudingSluiten();
                QVERIFY(QFile::remove(gedeeld));
                Hoofdscherm().DataDirectory = data;
            }
            na = m_map.filePath(QStringLiteral("Boek 2025.mdb"));
            QVERIFY(QFile::copy(bron, na));
        } else if (wat == u"koppeling") {
            na = m_map.filePath(QStringLiteral("Koppeling.mdb"));
            QVERIFY(QFile::link(bron, na));
        } else if (wat == u"hardekoppeling") {
            na = m_map.filePath(QStringLiteral("Harde koppeling.mdb"));
            QCOMPARE(::link(QFile::encodeName(bron).constData(), QFile::encodeName(na).constData()), 0);
        } else if (wat == u"tweedemount") {
            tweede.emplace(m_map.path(), m_map.filePath(QStringLiteral("tweede")));
            if (!tweede->gelukt())
                QSKIP("this test may not mount here");
            na = m_map.filePath(QStringLiteral("tweede/Boek.mdb"));
        } else if (wat == u"archief") {
            const QString archief = m_map.filePath(QStringLiteral("QzBackup.zip"));
            QCOMPARE(BoekhoudingArchiveren(bron, archief, {}), 1);
            QVERIFY(QDir().mkpath(m_map.filePath(QStringLiteral("terug"))));
            QCOMPARE(BoekhoudingTerugplaatsen(archief, m_map.filePath(QStringLiteral("terug")), {}).uitgepakt, 1);
            na = m_map.filePath(QStringLiteral("terug/Boek.mdb"));
            // What comes back has none of its own yet; the archived one keeps its own.
            QCOMPARE(Bestand(na).identiteit(), QString());
            QCOMPARE(Bestand(bron).identiteit(), eerste);
        }
        BoekhoudingOpenen(na);
        QVERIFY(Hoofdscherm().BoekhoudingOpen);
        BoekhoudingSluiten();
        const QString nu = Bestand(na).identiteit();
        QVERIFY(!nu.isEmpty());
        QCOMPARE(nu == eerste, dezelfde);
        if (QFileInfo::exists(bron) && na != bron)
            QCOMPARE(Bestand(bron).identiteit(), eerste);
    }

    // Two workstations (two processes) open a new bookkeeping, its control records
    // still empty, at the same moment: each record gets one row between them, and
    // its log line is written once. Each round starts both at once from a line on
    // their input; a round with any record or line not once counts. Openings meet
    // most surely while a third workstation writes: both read the empty records
    // before either may write, and write when it lets go (before their wait runs
    // out; each has kept its "Bestanden geopend" in its data folder by then).
    void tweeWerkplekkenOpenenEenNieuwe_data()
    {
        QTest::addColumn<bool>("derde");
        QTest::addColumn<int>("rondes");
        QTest::newRow("nieuw, nog zonder identiteit") << false << 5;
        QTest::newRow("terwijl een derde werkplek schrijft") << true << 5;
    }

    void tweeWerkplekkenOpenenEenNieuwe()
    {
        QFETCH(bool, derde);
        QFETCH(int, rondes);
        const QStringList tabellen{QStringLiteral("Controlebestand"), QStringLiteral("AfschrijvingControle"),
                                   QStringLiteral("FactuurControlebestand")};
        const QStringList logregels{QStringLiteral("Controlebestand geïnitialiseerd"),
                                    QStringLiteral("Afschrijving Controlebestand geïnitialiseerd"),
                                    QStringLiteral("Controlebestand Tollvane geïnitialiseerd")};
        int fout = 0;
        QStringList eerste;
        for (int ronde = 0; ronde < rondes; ++ronde) {
            const QString pad = kopie(QStringLiteral("Nieuw%1.mdb").arg(ronde), false);
            std::unique_ptr<WerkplekProces> schrijver;
            if (derde) {
                {
                    Verbinding v(UniekeVerbindingsnaam(QStringLiteral("test")));
                    v.open(pad);
                    IdentiteitVastleggen(v.db());
                }
                schrijver = std::make_unique<WerkplekProces>(pad, WerkplekProces::Slot::Schrijven);
                QVERIFY(schrijver->bezet());
            }
            std::vector<std::unique_ptr<QProcess>> werkplekken;
            QStringList datamappen;
            for (int i = 0; i < 2; ++i) {
                datamappen << m_map.filePath(QStringLiteral("werkplek%1-%2/").arg(ronde).arg(i));
                werkplekken.emplace_back(KindStarten(QStringLiteral("openen"), {pad, datamappen.last()}));
                QCOMPARE(WachtOpRegel(*werkplekken.back(), QStringLiteral("KLAAR")), QStringLiteral("KLAAR"));
            }
            for (const auto &w : werkplekken)
                w->write("\n");
            if (schrijver) {
                for (const QString &data : std::as_const(datamappen))
                    QTRY_VERIFY_WITH_TIMEOUT(!QDir(data + QStringLiteral("Logboek")).entryList({u"*.regels"_s}, QDir::Files).isEmpty(),
                                             30000);
                // Each reads the records in the moment after it kept that line.
                QTest::qWait(300);
                QVERIFY(schrijver->wachtTotLos());
            }
            for (const auto &w : werkplekken) {
                QString uitvoer;
                QVERIFY2(WachtOpRegel(*w, QStringLiteral("GEOPEND"), &uitvoer) == QStringLiteral("GEOPEND"), qPrintable(uitvoer));
                QVERIFY(w->waitForFinished(30000));
            }
            Bestand b(pad);
            QStringList mis;
            for (const QString &tabel : tabellen) {
                if (const int n = b.waarde(QStringLiteral("SELECT count(*) FROM ") + tabel).toInt(); n != 1)
                    mis << QStringLiteral("%1 %2 rijen").arg(tabel).arg(n);
            }
            const QStringList log = b.logboek();
            for (const QString &regel : logregels) {
                if (const qsizetype n = log.count(regel); n != 1)
                    mis << QStringLiteral("\"%1\" %2 keer").arg(regel).arg(n);
            }
            if (!mis.isEmpty()) {
                ++fout;
                if (eerste.isEmpty())
                    eerste = mis;
            }
        }
        qInfo("Rondes met een controlebestand of zijn logregel niet eenmaal: %d van %d (%s)", fout, rondes,
              qPrintable(eerste.join(QStringLiteral(", "))));
        QCOMPARE(fout, 0);
    }

    // A file made before journal lines and payment rows kept their identity through the
    // program's renumbering lacks the log of rowids that came free: its opening sets the
    // log and its triggers up as the template holds them. Other programs still read and
    // write the file: the sqlite3 shell and python's sqlite3 delete the last rows of a
    // table, and the triggers note it.
    void ouderBestandKrijgtRijidentiteit()
    {
        const QString pad = kopie(u"Oud.mdb"_s);
        const auto schema = [&pad] {
            Bestand b(pad);
            QStringList sql;
            QSqlQuery q = b.sql(u"SELECT sql FROM sqlite_master WHERE name LIKE '%VrijgegevenRijen%' ORDER BY name"_s);
            while (q.next())
                sql << q.value(0).toString();
            return sql;
        };
        const QStringList sjabloon = schema();
        // The log, its index and the triggers of Journaal and ClieOp.
        QCOMPARE(sjabloon.size(), 4);
        {
            Bestand b(pad);
            b.sql(u"DROP TRIGGER Journaal_VrijgegevenRijen"_s);
            b.sql(u"DROP TRIGGER ClieOp_VrijgegevenRijen"_s);
            b.sql(u"DROP TABLE VrijgegevenRijen"_s);
        }
        QCOMPARE(schema(), QStringList());
        // Opened again, it holds them once.
        for (int keer = 0; keer < 2; ++keer) {
            BoekhoudingOpenen(pad);
            QVERIFY(Hoofdscherm().BoekhoudingOpen);
            BoekhoudingSluiten();
            QCOMPARE(schema(), sjabloon);
        }

        const auto draai = [](const QString &programma, const QStringList &argumenten) {
            QProcess p;
            p.start(programma, argumenten);
            if (!p.waitForFinished(60000) || p.exitCode() != 0)
                return QStringLiteral("%1 mislukt: %2").arg(programma, QString::fromUtf8(p.readAllStandardError()));
            return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        };
        QCOMPARE(draai(u"sqlite3"_s, {pad, u"INSERT INTO Journaal (Dagboek, Periode, Regelnummer, Omschrijving) VALUES "
                                            "(1, 1, 1, 'a'), (1, 1, 2, 'b'), (1, 1, 3, 'c'); "
                                            "DELETE FROM Journaal WHERE Regelnummer = 3; "
                                            "SELECT Tabel || ':' || Grens FROM VrijgegevenRijen;"_s}),
                 u"Journaal:2"_s);
        QCOMPARE(draai(u"python3"_s, {u"-c"_s, u"import sqlite3, sys\n"
                                                "c = sqlite3.connect(sys.argv[1])\n"
                                                "c.execute('DELETE FROM Journaal WHERE Regelnummer >= 2')\n"
                                                "c.execute(\"INSERT INTO ClieOp (ClieOpSoort, Nummer, Volgnummer) VALUES ('B', 1, 1)\")\n"
                                                "c.execute('DELETE FROM ClieOp')\n"
                                                "c.commit()\n"
                                                "print('|'.join(f'{t}:{g}' for t, g in c.execute("
                                                "'SELECT Tabel, Grens FROM VrijgegevenRijen ORDER BY Volgnummer')))\n"_s,
                                       pad}),
                 u"Journaal:1|ClieOp:0"_s);
        QCOMPARE(draai(u"sqlite3"_s, {pad, u"PRAGMA integrity_check; SELECT group_concat(Omschrijving) FROM Journaal;"_s}),
                 u"ok\na"_s);
    }

    // An opening must write (here: the control records a first opening fills). Where
    // the file or its disk cannot take that, the message names the cause; nothing is
    // open, the file is as it was, and with the cause gone it opens.
    void openenMoetSchrijven_data()
    {
        QTest::addColumn<QString>("geval");
        QTest::addColumn<QString>("oorzaak");
        const QString vol = QStringLiteral("de schijf is vol. Maak ruimte vrij en probeer het opnieuw.");
        QTest::newRow("schijf vol") << QStringLiteral("0 KB") << vol;
        QTest::newRow("8 KB vrij") << QStringLiteral("8 KB") << vol;
        QTest::newRow("bestand alleen-lezen") << QStringLiteral("bestand") << QStringLiteral("het bestand is alleen-lezen.");
        QTest::newRow("schijf alleen-lezen") << QStringLiteral("schijf") << QStringLiteral("de schijf is alleen-lezen.");
    }

    void openenMoetSchrijven()
    {
        QFETCH(QString, geval);
        QFETCH(QString, oorzaak);
        std::optional<KleineSchijf> klein;
        QString naam = QStringLiteral("Boek.mdb");
        if (geval != u"bestand") {
            klein.emplace(m_map.filePath(QStringLiteral("klein")), 1024 * 1024);
            if (!klein->gelukt())
                QSKIP("this test may not mount a small disk here");
            naam = QStringLiteral("klein/Boek.mdb");
        }
        // Only the bookkeeping's own control record: the other two are filled at its opening.
        const QString pad = kopie(naam, false);
        Bestand(pad).sql(QStringLiteral("INSERT INTO Controlebestand (Licentienaam, Begindatum01, Einddatum01, Maximumperiode) "
                                        "VALUES ('Boek', '2024-01-01', '2024-12-31', 12)"));
        const QString map = QFileInfo(pad).absolutePath();
        QString vulling;
        if (geval == u"0 KB" || geval == u"8 KB") {
            vulling = SchijfVullen(map, geval == u"0 KB" ? 0 : 8 * 1024);
        } else if (geval == u"bestand") {
            QVERIFY(QFile::setPermissions(pad, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        } else {
            QVERIFY(zetAlleenLezen(map, true));
        }
        const QString open = kopie(QStringLiteral("Open.mdb"));
        BoekhoudingOpenen(open);
        MeldingScript meldingen;
        QVERIFY(!BoekhoudingOpenenMetControle(pad));
        QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("De boekhouding %1 kan niet geopend worden: ").arg(pad) + oorzaak});
        QVERIFY(!Hoofdscherm().BoekhoudingOpen || Hoofdscherm().HuidigeBoekhouding == open);
        QCOMPARE(Bestand(pad).waarde(QStringLiteral("SELECT count(*) FROM FactuurControlebestand")).toInt(), 0);

        if (!vulling.isEmpty())
            QVERIFY(QFile::remove(vulling));
        else if (geval == u"bestand")
            QVERIFY(QFile::setPermissions(pad, QFile::ReadOwner | QFile::WriteOwner));
        else
            QVERIFY(zetAlleenLezen(map, false));
        QVERIFY(BoekhoudingOpenenMetControle(pad));
        QCOMPARE(Hoofdscherm().HuidigeBoekhouding, pad);
        QCOMPARE(Bestand(pad).waarde(QStringLiteral("SELECT count(*) FROM FactuurControlebestand")).toInt(), 1);
        BoekhoudingSluiten();
    }

    // "Boekhouding Nieuw" on a disk with room for the copy but not for its first
    // opening: the cause is named, and the copy and the folder made for it go again,
    // so that the next try is not refused for a name that is taken.
    void nieuwZonderRuimteOmTeOpenen()
    {
        const qint64 sjabloon = QFileInfo(TestBoekhouding::sjabloon()).size();
        const QString map = m_map.filePath(QStringLiteral("klein"));
        KleineSchijf klein(map, (sjabloon + 4095) / 4096 * 4096 + 8 * 1024);
        if (!klein.gelukt())
            QSKIP("this test may not mount a small disk here");
        const QString doel = map + QStringLiteral("/Nieuw/Bakkerij.mdb");
        const QString vol = QStringLiteral("De boekhouding %1 kan niet geopend worden: de schijf is vol. Maak ruimte vrij en "
                                           "probeer het opnieuw.")
                                .arg(doel);
        for (int poging = 0; poging < 2; ++poging) {
            MeldingScript meldingen;
            QVERIFY(!NieuweBoekhouding(TestBoekhouding::sjabloon(), doel));
            QCOMPARE(meldingen.meldingen(), QStringList{vol});
            QVERIFY(!Hoofdscherm().BoekhoudingOpen);
            QCOMPARE(BestandenIn(map), QStringList());
            QVERIFY(!QFileInfo::exists(QFileInfo(doel).absolutePath()));
        }
        // With room made, the same name takes the new bookkeeping.
        QVERIFY(herkoppel(map, "size=4M"));
        MeldingScript meldingen;
        QVERIFY(NieuweBoekhouding(TestBoekhouding::sjabloon(), doel));
        QCOMPARE(meldingen.meldingen(), QStringList());
        QCOMPARE(Hoofdscherm().HuidigeBoekhouding, doel);
        BoekhoudingSluiten();
    }

    // The copy of an older bookkeeping is converted; the source stays as it was.
    void nieuwUitOudeVersie()
    {
        const QString bron = m_map.filePath(QStringLiteral("Oud.mdb"));
        MaakBoekhoudingVersie(bron, 15);
        Bestand(bron).sql(QStringLiteral("INSERT INTO Dagboeken (Nummer, Naam, KodeBank) VALUES (10, 'Rabo', 2)"));
        const QByteArray voor = LeesBestand(bron);
        const QString doel = m_map.filePath(QStringLiteral("Nieuw.mdb"));
        MeldingScript meldingen;
        int getoond = 0;
        QVERIFY(NieuweBoekhouding(bron, doel, [&getoond](DatabaseConversie &c) {
            ++getoond;
            return c.voerUit();
        }));
        QCOMPARE(getoond, 1);
        QCOMPARE(LeesBestand(bron), voor);
        QCOMPARE(Hoofdscherm().HuidigeBoekhouding, doel);
        QCOMPARE(DatabaseVersie(bron), 15);
        QCOMPARE(Bestand(doel).waarde(QStringLiteral("SELECT KodeBank FROM Dagboeken")).toInt(), 62);
        QCOMPARE(Bestand(doel).waarde(QStringLiteral("SELECT VersienummerDatabase FROM Systeem")).toInt(), VersienummerDatabase);
    }

    // A source that is no bookkeeping - another database of the program beside the
    // template, or no database at all - is refused before anything is copied, naming
    // the file and why; nothing is left behind.
    void nieuwUitGeenBoekhouding_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QStringList>("weg"); // tables dropped from a copy of the template
        QTest::addColumn<QString>("reden");
        const QString geenTabellen = QStringLiteral(" is geen boekhouding: het bestand bevat geen van de tabellen van een boekhouding. "
                                                    "Er is niets gekopieerd.");
        QTest::newRow("rapportdatabase") << QStringLiteral("KalvorRapport.mdb") << QStringList() << geenTabellen;
        QTest::newRow("lege bankafschriftendatabase") << QStringLiteral("NorvekBankafschriftenLeeg.mdb") << QStringList()
                                                      << geenTabellen;
        QTest::newRow("geen database") << QStringLiteral("Notities.mdb") << QStringList()
                                       << QStringLiteral(" kan niet geopend worden: het is geen database van dit programma. Er is "
                                                         "niets gekopieerd.");
        QTest::newRow("zonder journaal") << QStringLiteral("Half.mdb") << QStringList{QStringLiteral("Journaal")}
                                         << QStringLiteral(" is geen boekhouding: de tabel Journaal ontbreekt. Er is niets gekopieerd.");
        QTest::newRow("zonder vier tabellen")
            << QStringLiteral("Half.mdb")
            << QStringList{QStringLiteral("Logboek"), QStringLiteral("Journaal"), QStringLiteral("Dagboeken"), QStringLiteral("Kostensoorten")}
            << QStringLiteral(" is geen boekhouding: de tabellen Kostensoorten, Dagboeken, Journaal en nog 1 andere ontbreken. Er is "
                              "niets gekopieerd.");
    }

    void nieuwUitGeenBoekhouding()
    {
        QFETCH(QString, naam);
        QFETCH(QStringList, weg);
        QFETCH(QString, reden);
        const QString bron = m_map.filePath(naam);
        const QString sjabloonmap = TestBoekhouding::bouwmap() + QStringLiteral("Bestanden/");
        if (!weg.isEmpty()) {
            kopie(naam);
            for (const QString &tabel : weg)
                Bestand(bron).sql(QStringLiteral("DROP TABLE %1").arg(tabel));
        } else if (QFileInfo::exists(sjabloonmap + naam)) {
            QVERIFY(QFile::copy(sjabloonmap + naam, bron));
        } else {
            SchrijfTekstbestand(bron);
        }
        const QByteArray voor = LeesBestand(bron);
        const QString doel = m_map.filePath(QStringLiteral("Nieuw.mdb"));
        MeldingScript meldingen;
        int conversies = 0;
        QVERIFY(!NieuweBoekhouding(bron, doel, [&conversies](DatabaseConversie &c) {
            ++conversies;
            return c.voerUit();
        }));
        QCOMPARE(conversies, 0);
        QCOMPARE(meldingen.meldingen().size(), 1);
        QVERIFY2(meldingen.meldingen().first().endsWith(reden), qPrintable(meldingen.meldingen().first()));
        QVERIFY2(meldingen.meldingen().first().contains(bron), qPrintable(meldingen.meldingen().first()));
        QCOMPARE(BestandenIn(m_map.path()), QStringList{naam});
        QCOMPARE(LeesBestand(bron), voor);
        QVERIFY(!Hoofdscherm().BoekhoudingOpen);
    }

    void nieuwUitNieuwereVersieGeweigerd()
    {
        const QString bron = m_map.filePath(QStringLiteral("Nieuwer.mdb"));
        MaakBoekhoudingVersie(bron, 23);
        const QString doel = m_map.filePath(QStringLiteral("Nieuw.mdb"));
        MeldingScript meldingen;
        QVERIFY(!NieuweBoekhouding(bron, doel));
        QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Programma is te oud in verhouding tot de database")});
        QVERIFY(!QFile::exists(doel));
        QVERIFY(!Hoofdscherm().BoekhoudingOpen);
    }

    void repareren_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("backup");
        QTest::newRow("kleine letters") << QStringLiteral("Boek.mdb") << QStringLiteral("Boek.SAV");
        QTest::newRow("hoofdletters") << QStringLiteral("BOEK.MDB") << QStringLiteral("BOEK.SAV");
    }

    void repareren()
    {
        QFETCH(QString, naam);
        QFETCH(QString, backup);
        const QString pad = kopie(naam);
        {
            Bestand b(pad);
            b.sql(QStringLiteral("INSERT INTO Grootboekrekeningen (Nummer, Naam) VALUES (1000, 'Kas'), (2000, 'Bank')"));
            b.sql(QStringLiteral("DELETE FROM Grootboekrekeningen WHERE Nummer = 2000"));
        }
        // An older backup of that name is replaced.
        QFile oud(m_map.filePath(backup));
        QVERIFY(oud.open(QIODevice::WriteOnly));
        oud.write("oude backup");
        oud.close();
        BoekhoudingOpenen(pad);
        const QByteArray voor = LeesBestand(pad);
        MeldingScript meldingen;
        BoekhoudingRepareren(pad);
        QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Database is gerepareerd")});
        QVERIFY(!Hoofdscherm().BoekhoudingOpen);
        QStringList verwacht{naam, backup};
        verwacht.sort();
        QCOMPARE(bestanden(), verwacht);
        // The backup holds the bookkeeping as it was, closing line included.
        const QByteArray bewaard = LeesBestand(m_map.filePath(backup));
        QVERIFY(bewaard.startsWith("SQLite format 3"));
        QCOMPARE(Bestand(m_map.filePath(backup)).logboek().last(), QStringLiteral("Bestanden gesloten"));
        QVERIFY(voor != LeesBestand(pad));
        Bestand gerepareerd(pad);
        QCOMPARE(gerepareerd.waarde(QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
        QCOMPARE(gerepareerd.waarde(QStringLiteral("SELECT group_concat(Naam) FROM Grootboekrekeningen")).toString(),
                 QStringLiteral("Kas"));
        QCOMPARE(gerepareerd.logboek().last(), QStringLiteral("Bestanden gesloten"));
    }

    void repareerAndereExtensieDoetNiets()
    {
        const QString pad = kopie(QStringLiteral("Boek.dat"));
        const QByteArray voor = LeesBestand(pad);
        MeldingScript meldingen;
        BoekhoudingRepareren(pad);
        QVERIFY(meldingen.teksten().isEmpty());
        QCOMPARE(LeesBestand(pad), voor);
        QCOMPARE(bestanden(), QStringList{QStringLiteral("Boek.dat")});
    }

    void repareerBackupNietMogelijk()
    {
        const QString pad = kopie(QStringLiteral("Boek.mdb"));
        QDir(m_map.path()).mkpath(QStringLiteral("Boek.SAV/bezet"));
        const QByteArray voor = LeesBestand(pad);
        MeldingScript meldingen;
        BoekhoudingRepareren(pad);
        QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Hernoemen bestand niet gelukt")});
        QCOMPARE(LeesBestand(pad), voor);
        QCOMPARE(bestanden(), (QStringList{QStringLiteral("Boek.SAV"), QStringLiteral("Boek.mdb")}));
    }

    // Another workstation has the file open, or no lock file can be made beside it:
    // the repair refuses, naming the file, and changes nothing. The other
    // workstation writes on; without a lock file the bookkeeping still opens.
    void repareerGeopendElders_data()
    {
        QTest::addColumn<bool>("geenSlotbestand");
        QTest::newRow("geopend op een andere werkplek") << false;
        QTest::newRow("geen slotbestand mogelijk") << true;
    }

    void repareerGeopendElders()
    {
        QFETCH(bool, geenSlotbestand);
        const QString pad = kopie(QStringLiteral("Boek.mdb"));
        std::optional<Bestand> ander;
        if (geenSlotbestand) {
            // A folder where the lock file belongs: no lock file can be made.
            QFile::remove(pad + QStringLiteral(".lck"));
            QVERIFY(QDir(m_map.path()).mkdir(QStringLiteral("Boek.mdb.lck")));
        }
        else
            ander.emplace(pad);
        const QByteArray voor = LeesBestand(pad);
        MeldingScript meldingen;
        BoekhoudingRepareren(pad);
        QCOMPARE(meldingen.meldingen(),
                 QStringList{QStringLiteral("Hernoemen bestand niet gelukt ") + pad
                             + (geenSlotbestand ? QStringLiteral(" (er kan geen slotbestand naast worden aangemaakt)")
                                                : QStringLiteral(" (het bestand is nog geopend, hier of op een andere werkplek)"))});
        QCOMPARE(LeesBestand(pad), voor);
        QCOMPARE(bestanden(), QStringList{QStringLiteral("Boek.mdb")});
        if (ander) {
            ander->sql(QStringLiteral("INSERT INTO Logboek (Tekst) VALUES ('elders')"));
            QCOMPARE(ander->waarde(QStringLiteral("SELECT count(*) FROM Logboek WHERE Tekst = 'elders'")).toInt(), 1);
        } else {
            BoekhoudingOpenen(pad);
            QVERIFY(Hoofdscherm().BoekhoudingOpen);
        }
    }

    // While a run holds the file to replace it, no workstation opens it.
    void openenTijdensReparatie()
    {
        const QString pad = kopie(QStringLiteral("Boek.mdb"));
        Bestandsslot reparatie;
        QCOMPARE(reparatie.neemExclusief(pad), Bestandsslot::Uitkomst::Genomen);
        MeldingScript meldingen;
        QVERIFY(!BoekhoudingOpenenMetControle(pad));
        QCOMPARE(meldingen.meldingen(), QStringList{pad + QStringLiteral(" kan niet geopend worden")});
        QVERIFY(!Hoofdscherm().BoekhoudingOpen);
        reparatie.vrijgeven();
        QVERIFY(BoekhoudingOpenenMetControle(pad));
    }

    // A file the engine cannot read is reported as a database error and left as it was.
    void repareerOnleesbaar()
    {
        const QString pad = kopie(QStringLiteral("Boek.mdb"));
        {
            QFile f(pad);
            QVERIFY(f.resize(f.size() / 2));
        }
        const QByteArray voor = LeesBestand(pad);
        MeldingScript meldingen;
        QVERIFY_THROWS_EXCEPTION(EDAOError, BoekhoudingRepareren(pad));
        QVERIFY(meldingen.teksten().isEmpty());
        QCOMPARE(LeesBestand(pad), voor);
        QCOMPARE(bestanden(), QStringList{QStringLiteral("Boek.mdb")});
    }

    // A compaction that fails once the backup is made leaves the data in the backup
    // and the file under its own name as it was.
    void repareerCompactieMislukt()
    {
        const QString pad = kopie(QStringLiteral("Boek.mdb"));
        {
            // A corrupt page deep in a table: the header reads, the compaction does not.
            Bestand b(pad);
            b.sql(QStringLiteral("CREATE TABLE Vulling (x TEXT)"));
            for (int i = 0; i < 200; ++i)
                b.sql(QStringLiteral("INSERT INTO Vulling VALUES (?)"), {QString(500, QChar(u'a' + i % 26))});
        }
        {
            QFile f(pad);
            QVERIFY(f.open(QIODevice::ReadWrite));
            const qint64 pagina = 4096;
            f.seek(f.size() - 3 * pagina);
            f.write(QByteArray(pagina, '\xff'));
        }
        const QByteArray voor = LeesBestand(pad);
        MeldingScript meldingen;
        QVERIFY_THROWS_EXCEPTION(EDAOError, BoekhoudingRepareren(pad));
        QVERIFY(meldingen.teksten().isEmpty());
        QCOMPARE(LeesBestand(pad), voor);
        QCOMPARE(LeesBestand(m_map.filePath(QStringLiteral("Boek.SAV"))), voor);
        QCOMPARE(bestanden(), (QStringList{QStringLiteral("Boek.SAV"), QStringLiteral("Boek.mdb")}));
    }
};

// A program that writes the bookkeeping (path, how) and is killed halfway: "journal"
// leaves a hot rollback journal ("rekeningen" one of a rewrite of the accounts), "wal"
// committed pages in its write-ahead log that no checkpoint brought home; "truncate",
// "persist", "vastgelegd", "wal-open" and "wal-leeg" a journal with nothing to play
// back; "geopend" only keeps it open. "openen" is a workstation that opens it.
int kindDraaien(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (KindGeval() == u"openen") {
        // A workstation that opens the bookkeeping as the program does, at the line
        // on its input.
        KindMeldingen meldingen(false);
        DataModulesAanmaken();
        Hoofdscherm().HuidigeGebruiker = QStringLiteral("Kind");
        Hoofdscherm().DataDirectory = a.value(2);
        KindMeldt(QStringLiteral("KLAAR"));
        char regel[8];
        if (!std::fgets(regel, sizeof regel, stdin))
            return 1;
        try {
            BoekhoudingOpenen(a.value(1));
        } catch (const Exception &fout) {
            KindMeldt(QStringLiteral("FOUT ") + fout.logtekst());
            return 1;
        }
        KindMeldt(Hoofdscherm().BoekhoudingOpen ? QStringLiteral("GEOPEND") : QStringLiteral("NIET GEOPEND"));
        BoekhoudingSluiten();
        LogboekAfronden();
        DataModulesOpruimen();
        return 0;
    }
    Verbinding v(UniekeVerbindingsnaam(QStringLiteral("kind")), Verbinding::Inhoud::Boekhouding);
    v.open(a.value(1));
    const auto schrijf = [&v] {
        QSqlQuery q = v.bereid(QStringLiteral("INSERT INTO Logboek (Gebruiker, DatumTijd, Tekst) VALUES ('Kind', ?, ?)"));
        for (int i = 0; i < 2000; ++i) {
            q.bindValue(0, QStringLiteral("2024-12-31 12:00:00"));
            q.bindValue(1, QString(80, QLatin1Char('a' + i % 26)));
            Uitvoeren(q);
        }
    };
    // Rewrites the rows written before in place; a small cache spills the changes
    // into the file before the commit.
    const auto herschrijf = [&v] {
        v.voerUit(QStringLiteral("PRAGMA cache_size = 2"));
        v.voerUit(QStringLiteral("BEGIN"));
        v.voerUit(QStringLiteral("UPDATE Logboek SET Tekst = 'bijgewerkt ' || substr(Tekst, 1, 60) WHERE Gebruiker = 'Kind'"));
    };
    const QString hoe = a.value(2);
    if (hoe == u"journal" || hoe == u"journal-nosync") {
        // Without syncing SQLite writes its journal as one run of pages to the end.
        if (hoe == u"journal-nosync")
            v.voerUit(QStringLiteral("PRAGMA synchronous = OFF"));
        v.voerUit(QStringLiteral("BEGIN"));
        schrijf();
        v.voerUit(QStringLiteral("COMMIT"));
        herschrijf();
    } else if (hoe == u"rekeningen") {
        v.voerUit(QStringLiteral("PRAGMA cache_size = 10"));
        v.voerUit(QStringLiteral("BEGIN"));
        v.voerUit(QStringLiteral("UPDATE Grootboekrekeningen SET Naam = Naam || ' bijgewerkt, met een langere naam', "
                                 "Debet01 = Debet01 + 10000 WHERE Nummer >= 1000"));
    } else if (hoe == u"wal") {
        v.waarde(QStringLiteral("PRAGMA journal_mode = WAL"));
        v.voerUit(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
        schrijf();
    } else if (hoe == u"truncate" || hoe == u"persist") {
        // A committed write leaves the journal emptied or its header zeroed.
        v.waarde(QStringLiteral("PRAGMA journal_mode = ") + hoe.toUpper());
        v.voerUit(QStringLiteral("BEGIN"));
        schrijf();
        v.voerUit(QStringLiteral("COMMIT"));
    } else if (hoe == u"vastgelegd") {
        // Killed after a transaction over several databases committed, before its
        // journal went: the journal as it stood during the write, the file committed.
        v.voerUit(QStringLiteral("BEGIN"));
        schrijf();
        v.voerUit(QStringLiteral("COMMIT"));
        herschrijf();
        QFile journaal(a.value(1) + QStringLiteral("-journal"));
        if (!journaal.open(QIODevice::ReadOnly))
            return 1;
        const QByteArray inhoud = journaal.readAll();
        journaal.close();
        v.voerUit(QStringLiteral("COMMIT"));
        if (!journaal.open(QIODevice::WriteOnly) || journaal.write(inhoud) != inhoud.size())
            return 1;
        journaal.close();
    } else if (hoe == u"wal-open") {
        // Frames of a transaction that never committed.
        v.waarde(QStringLiteral("PRAGMA journal_mode = WAL"));
        v.voerUit(QStringLiteral("PRAGMA cache_size = 2"));
        v.voerUit(QStringLiteral("BEGIN"));
        schrijf();
    } else if (hoe == u"wal-leeg") {
        v.waarde(QStringLiteral("PRAGMA journal_mode = WAL"));
        v.voerUit(QStringLiteral("BEGIN"));
        schrijf();
        v.voerUit(QStringLiteral("COMMIT"));
        v.waarde(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    KindMeldt(QStringLiteral("BEZIG"));
    for (;;)
        ::pause();
}

NORVEK_TEST_MET_KIND_MAIN(TstBoekhoudingOpenen, kindDraaien)
#include "tst_boekhoudingopenen.moc"
