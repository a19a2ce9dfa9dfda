// Files of the user's own beside those the program writes. Every run that writes
// into a folder first clears it of the temporaries killed runs left there; it must
// take only its own (they carry the program's mark), never a file that merely looks
// like a temporary.

#include "../sepa/SepaOpzet.h"
#include "banking/ClieOpBatch.h"
#include "common/Meldingen.h"
#include "data/VersieControle.h"
#include "support/TestBoekhouding.h"
#include "data/BoekhoudingVersies.h"
#include "exchange/ArchiefBoekhouding.h"
#include "exchange/ExportSysteem.h"
#include "masterdata/ui/FrmUitvoerenExportDebiteuren.h"
#include "platform/db/BestandVervangen.h"
#include "platform/report/RapportLayout.h"
#include "platform/widgets/KnopEdit.h"
#include "support/Bestanden.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// One run that writes into `map` (the bookkeeping's own folder or, for a restore,
// the target folder); fails the test when the run does not succeed.
using Run = std::function<void(SepaOpzet &o, const QString &map)>;
Q_DECLARE_METATYPE(Run)

namespace {

// Names a user or another program gives its own files; each looks like a temporary.
const QStringList VanDeGebruiker{u"notities.20241231.tmp"_s, u"rapport.deadbeef.tmp"_s,  u"mijn.abcdef01.tmp-journal"_s,
                                 u"export.20250101.tmp"_s,   u"verslag.11112222.tmp"_s,  u"Offerte.docx.0badc0de.tmp"_s,
                                 u"data.db.12345678.tmp-wal"_s};


void layoutOpslaan(SepaOpzet &, const QString &map)
{
    RapportLayout layout;
    layout.titel = u"Aanmaning"_s;
    SchrijfLayout(layout, map + u"/Aanmaning.rtm"_s);
    QVERIFY(QFileInfo::exists(map + u"/Aanmaning.rtm"_s));
}

void archiveren(SepaOpzet &o, const QString &map)
{
    QCOMPARE(BoekhoudingArchiveren(o.fx.bestand(), map + u"/QzBackup.zip"_s, QString()), 1);
}

void terugplaatsen(SepaOpzet &o, const QString &map)
{
    QTemporaryDir elders;
    const QString archief = elders.filePath(u"QzBackup.zip"_s);
    QCOMPARE(BoekhoudingArchiveren(o.fx.bestand(), archief, QString()), 1);
    QCOMPARE(BoekhoudingTerugplaatsen(archief, map, QString()).uitgepakt, 1);
}

void csvExport(SepaOpzet &o, const QString &map)
{
    o.debiteur(4, u"Dam"_s, u"NL91ABNA0417164300"_s);
    TFrmUitvoerenExportDebiteuren dlg;
    dlg.EditBestandsnaam->setText(map + u"/ExpDeb.csv"_s);
    QTest::mouseClick(dlg.ButtonOK, Qt::LeftButton);
    QCOMPARE(dlg.LabelStatus->text(), u"Exporteren debiteuren is gereed"_s);
}

void werkmap(SepaOpzet &, const QString &map)
{
    ExportParameters p;
    p.soort = ExportSoort::Excel;
    p.PeriodeVan = 1;
    p.PeriodeTm = 12;
    p.ExportBestand = map + u"/Export.xlsx"_s;
    QCOMPARE(ExportUitvoeren(p), ExportUitkomst::Gereed);
}

void sepaBestand(SepaOpzet &o, const QString &)
{
    o.crediteur(2001, u"Meelfabriek Noord"_s, u"NL20INGB0001234567"_s, u"INGBNL2A"_s);
    o.factuur(false, 2001, 4711, Currency::fromCents(100000), u"Meel week 8"_s);
    ClieOpBatch b(o.fx.db());
    b.vandaag = [] { return QDate(2024, 3, 1); };
    ClieOpParameters p;
    p.Dagboek = 2;
    p.Soort = u"B"_s;
    p.VasteOmschrijving = u"Maart"_s;
    p.Inleverdatum = QDate(2024, 3, 4);
    QVERIFY(b.BestandOpenen(p));
    o.fx.voegToe(u"ClieOp"_s, {{"ClieOpSoort", "B"}, {"ClieOpBatchnummer", b.Batchnummer()}, {"Nummer", 2001},
                               {"Volgnummer", 1}, {"Factuur", 4711}, {"Omschrijving", "Meel week 8"}, {"Rekeningnummer", 0},
                               {"Bedrag", QVariant::fromValue(Currency::fromCents(100000))}, {"Transactiesoort", 0},
                               {"AfwijkendeDatum", QDate(2024, 3, 4)}, {"IBAN", "NL20INGB0001234567"}, {"BIC", "INGBNL2A"},
                               {"MandaatSoort", 0}, {"MandaatStatus", 0}, {"MandaatID", ""}, {"Batchsegment", 0}});
    b.ClieOpBatchSluiten();
    QVERIFY(b.BestandOpenen(p));
    QVERIFY(b.BestandAanmaken());
    QVERIFY(QFileInfo::exists(b.Bestandspad()));
}

void conversie(SepaOpzet &, const QString &map)
{
    const QString oud = map + u"/Oud.mdb"_s;
    MaakBoekhoudingVersie(oud, 15);
    DatabaseConversie conversie(oud, TestBoekhouding::sjabloon(), 15);
    QVERIFY(conversie.voerUit());
    QCOMPARE(DatabaseVersie(oud), 22);
}

// A name of `bytes` bytes on disk ending in `staart`: the start of a sentence, then
// letters `letter` (one or two bytes each) up to the length.
QString naamVan(int bytes, const QString &staart, QChar letter = u'x')
{
    QString naam = u"Jaarverslag van de bakkerij over het boekjaar 2025 "_s;
    const int perLetter = int(QString(letter).toUtf8().size());
    while (int(QFile::encodeName(naam + staart).size()) + perLetter <= bytes)
        naam += letter;
    return naam + staart;
}

// The runs below write the file they are given, rather than into a folder.
void layoutNaar(SepaOpzet &, const QString &doel)
{
    RapportLayout layout;
    layout.titel = u"Aanmaning"_s;
    SchrijfLayout(layout, doel);
    QCOMPARE(LeesLayout(doel).titel, u"Aanmaning"_s);
}

void csvExportNaar(SepaOpzet &o, const QString &doel)
{
    o.debiteur(4, u"Dam"_s, u"NL91ABNA0417164300"_s);
    TFrmUitvoerenExportDebiteuren dlg;
    dlg.EditBestandsnaam->setText(doel);
    QTest::mouseClick(dlg.ButtonOK, Qt::LeftButton);
    QCOMPARE(dlg.LabelStatus->text(), u"Exporteren debiteuren is gereed"_s);
    QVERIFY(LeesBestand(doel).contains("Dam"));
}

void archiefNaar(SepaOpzet &o, const QString &doel)
{
    QCOMPARE(BoekhoudingArchiveren(o.fx.bestand(), doel, QString()), 1);
}

// An old bookkeeping under the long name, converted in place: SQLite writes the
// converted copy, and its journal, beside it.
void conversieVan(SepaOpzet &, const QString &doel)
{
    const QString kort = QFileInfo(doel).absolutePath() + u"/Oud.mdb"_s;
    MaakBoekhoudingVersie(kort, 15);
    QVERIFY(QFile::rename(kort, doel));
    DatabaseConversie conversie(doel, TestBoekhouding::sjabloon(), 15);
    QVERIFY(conversie.voerUit());
    QCOMPARE(DatabaseVersie(doel), 22);
}

} // namespace

class TstTijdelijkeBestanden : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void vreemdeBestandenBlijven_data();
    void vreemdeBestandenBlijven();
    void langeNamen_data();
    void langeNamen();
};

void TstTijdelijkeBestanden::vreemdeBestandenBlijven_data()
{
    QTest::addColumn<Run>("run");
    QTest::addColumn<QString>("submap");
    QTest::newRow("layout opgeslagen") << Run(layoutOpslaan) << QString();
    QTest::newRow("archiveren") << Run(archiveren) << QString();
    QTest::newRow("terugplaatsen") << Run(terugplaatsen) << u"terug"_s;
    QTest::newRow("CSV-export") << Run(csvExport) << QString();
    QTest::newRow("werkmap") << Run(werkmap) << QString();
    QTest::newRow("SEPA-bestand") << Run(sepaBestand) << QString();
    QTest::newRow("conversie") << Run(conversie) << QString();
}

// Each file survives the run with its content; the run leaves no temporary of its own.
void TstTijdelijkeBestanden::vreemdeBestandenBlijven()
{
    QFETCH(Run, run);
    QFETCH(QString, submap);
    SepaOpzet o;
    MeldingScript meldingen;
    const QString map = submap.isEmpty() ? o.fx.map() : o.fx.map() + u'/' + submap;
    for (const QString &naam : VanDeGebruiker)
        SchrijfBestand(map + u'/' + naam, naam.toUtf8());

    run(o, map);
    if (QTest::currentTestFailed())
        return;
    for (const QString &naam : VanDeGebruiker)
        QCOMPARE(LeesBestand(map + u'/' + naam), naam.toUtf8());
    QStringList tijdelijk = QDir(map).entryList(QDir::Files | QDir::Hidden);
    tijdelijk.removeIf([](const QString &naam) { return !IsTijdelijkeNaam(naam); });
    QCOMPARE(tijdelijk, QStringList());
    QCOMPARE(meldingen.meldingen(), QStringList());
}

void TstTijdelijkeBestanden::langeNamen_data()
{
    QTest::addColumn<Run>("run");
    QTest::addColumn<QString>("naam");
    const QString e = u"\u00e9"_s; // two bytes on disk
    QTest::newRow("layout, 226 tekens") << Run(layoutNaar) << naamVan(226, u".rtm"_s);
    QTest::newRow("layout, 227 tekens") << Run(layoutNaar) << naamVan(227, u".rtm"_s);
    QTest::newRow("layout, 255 tekens") << Run(layoutNaar) << naamVan(255, u".rtm"_s);
    QTest::newRow("layout, 255 bytes met letters van twee") << Run(layoutNaar) << naamVan(255, u".rtm"_s, e.at(0));
    QTest::newRow("CSV-export, 240 tekens") << Run(csvExportNaar) << naamVan(240, u".csv"_s);
    QTest::newRow("CSV-export, 255 tekens") << Run(csvExportNaar) << naamVan(255, u".csv"_s);
    QTest::newRow("archief, 255 tekens") << Run(archiefNaar) << naamVan(255, u".zip"_s);
    // A database's own journal needs 8 more: 247 is the longest bookkeeping SQLite can write.
    QTest::newRow("conversie, 230 tekens") << Run(conversieVan) << naamVan(230, u".mdb"_s);
    QTest::newRow("conversie, 247 tekens") << Run(conversieVan) << naamVan(247, u".mdb"_s);
}

// A file whose name the disk takes (up to 255 bytes) can be written: its temporary
// fits beside it, and is gone afterwards. A message about it would name the file.
void TstTijdelijkeBestanden::langeNamen()
{
    QFETCH(Run, run);
    QFETCH(QString, naam);
    SepaOpzet o;
    MeldingScript meldingen;
    const QString map = o.fx.map() + u"/lang"_s;
    QVERIFY(QDir().mkpath(map));
    const QString doel = map + u'/' + naam;
    QVERIFY(QFile::encodeName(naam).size() <= 255);
    QCOMPARE(ZonderTijdelijkeNaam(TijdelijkeNaamNaast(doel)), doel);
    QVERIFY(IsTijdelijkeNaam(QFileInfo(TijdelijkeNaamNaast(doel)).fileName()));

    try {
        run(o, doel);
    } catch (const std::exception &fout) {
        QFAIL(fout.what());
    }
    if (QTest::currentTestFailed())
        return;
    QVERIFY(QFileInfo(doel).isFile());
    QCOMPARE(BestandenIn(map), QStringList{naam});
    QCOMPARE(meldingen.meldingen(), QStringList());

    // What a killed run leaves under such a name goes at the next run in the folder; a
    // file of an older version's naming stays.
    const QString achtergelaten = TijdelijkeNaamNaast(doel);
    const QString ouder = doel.left(doel.size() - 20) + u".0badc0de.tmp"_s;
    SchrijfBestand(achtergelaten, "half");
    SchrijfBestand(ouder, "van een oudere versie");
    TijdelijkeBestandenOpruimen(map);
    QVERIFY(!QFileInfo::exists(achtergelaten));
    QCOMPARE(LeesBestand(ouder), QByteArray("van een oudere versie"));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TstTijdelijkeBestanden tst;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tst, argc, argv);
}
#include "tst_tijdelijkebestanden.moc"
