// A commit over a bookkeeping and a file attached to its connection (the statement
// take-over) that fails on a full disk names the file whose disk is full.

#include "support/Foutsituaties.h"

#include "platform/db/GekoppeldeDatabase.h"
#include "platform/db/Verbinding.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using namespace Qt::StringLiterals;

class TstGekoppeldeDatabase : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void commitOpVolleSchijf_data();
    void commitOpVolleSchijf();
};

void TstGekoppeldeDatabase::commitOpVolleSchijf_data()
{
    QTest::addColumn<bool>("gekoppeldVol"); // the attached file's disk is full, else the bookkeeping's
    QTest::newRow("schijf van de afschriften vol") << true;
    QTest::newRow("schijf van de boekhouding vol") << false;
}

void TstGekoppeldeDatabase::commitOpVolleSchijf()
{
    QFETCH(bool, gekoppeldVol);
    QTemporaryDir map;
    QVERIFY(map.isValid());
    KleineSchijf klein(map.filePath(u"klein"_s), 1024 * 1024);
    if (!klein.gelukt())
        QSKIP("this test may not mount a small disk here");
    const QString boek = map.filePath(gekoppeldVol ? u"Boek.mdb"_s : u"klein/Boek.mdb"_s);
    const QString afschriften = map.filePath(gekoppeldVol ? u"klein/NorvekBankafschriften.mdb"_s : u"NorvekBankafschriften.mdb"_s);
    for (const QString &pad : {boek, afschriften}) {
        Verbinding nieuw(UniekeVerbindingsnaam(u"test"_s));
        nieuw.open(pad, true);
        nieuw.voerUit(u"CREATE TABLE Regels (Nummer INTEGER PRIMARY KEY, Tekst TEXT, Verwerkt INTEGER)"_s);
        nieuw.voerUit(u"WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < 300) "
                      "INSERT INTO Regels SELECT i, printf('%.200c', 'x'), 0 FROM r"_s);
    }
    // As the take-over: journal lines added to the bookkeeping, statements marked in
    // place. A disk with 8 KB left takes the journal of the marks, not the commit; the
    // new pages of the bookkeeping need more than 16 KB.
    const QString vulling = SchijfVullen(map.filePath(u"klein"_s), gekoppeldVol ? 8 * 1024 : 16 * 1024);
    {
        Verbinding v(UniekeVerbindingsnaam(u"test"_s), Verbinding::Inhoud::Boekhouding);
        v.open(boek);
        GekoppeldeDatabase gekoppeld(v, u"afschriften"_s, afschriften, Onderwerp::database(afschriften));
        std::optional<EDAOError> fout;
        {
            Transactie t(v);
            v.voerUit(u"WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < %1) "
                      "INSERT INTO main.Regels (Tekst) SELECT printf('%.1000c', 'j') FROM r"_s.arg(gekoppeldVol ? 5 : 200));
            gekoppeld.voerUit(u"UPDATE %1 SET Verwerkt = 1 WHERE Nummer BETWEEN 100 AND 110"_s.arg(gekoppeld.tabel(u"Regels"_s)));
            try {
                t.commit();
            } catch (const EDAOError &e) {
                fout = gekoppeld.commitFout(e);
            }
        }
        QVERIFY(fout);
        const QString vol = u"kan niet bijgewerkt worden: de schijf is vol. Maak ruimte vrij en probeer het opnieuw."_s;
        QCOMPARE(fout->melding(), gekoppeldVol ? u"De database %1 "_s.arg(QDir::toNativeSeparators(afschriften)) + vol
                                               : u"De boekhouding %1 "_s.arg(QDir::toNativeSeparators(boek)) + vol);
        QCOMPARE(fout->oorzaak(), Foutsoort::SchijfVol);
        // Neither file took anything.
        QCOMPARE(v.waarde(u"SELECT count(*) FROM main.Regels"_s).toInt(), 300);
        QCOMPARE(v.waarde(u"SELECT count(*) FROM %1 WHERE Verwerkt = 1"_s.arg(gekoppeld.tabel(u"Regels"_s))).toInt(), 0);
    }
    QVERIFY(QFile::remove(vulling));
}

QTEST_GUILESS_MAIN(TstGekoppeldeDatabase)
#include "tst_gekoppeldedatabase.moc"
