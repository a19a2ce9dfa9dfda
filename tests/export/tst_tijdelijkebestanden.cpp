// Files of the user's own beside those the program writes. Every run that writes
// into a folder first clears it of the temporaries killed runs left there; it must
// take only its own (they carry the program's mark), never a file that merely looks
// like a temporary.

#include "../sepa/SepaOpzet.h"
#include "banking/ClieOpBatch.h"
#include "common/Meldingen.h"
#include "data/VersieControle.h"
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

} // namespace

class TstTijdelijkeBestanden : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void vreemdeBestandenBlijven_data();
    void vreemdeBestandenBlijven();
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

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TstTijdelijkeBestanden tst;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tst, argc, argv);
}
#include "tst_tijdelijkebestanden.moc"
