/*
 * Drives the three export dialogs through their widgets as a user would. Each test builds a fresh
 * TestBoekhouding fixture, adds the rows it needs and creates a dialog. It then checks the default
 * fields, clicks OK and reads back the status label, the buttons and the CSV file that was
 * written. The debtor test narrows the range, the creditor test aims at an unwritable path to
 * reach the aborted state, and the fixed-asset test picks groups in the combo boxes.
 */
#include "masterdata/ui/FrmUitvoerenExportCrediteuren.h"
#include "masterdata/ui/FrmUitvoerenExportDebiteuren.h"
#include "masterdata/ui/FrmUitvoerenExportVasteActiva.h"
#include "masterdata/ui/RelatieNummerEdit.h"
#include "platform/widgets/KnopEdit.h"
#include "support/TestBoekhouding.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class TstExportDialogen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void debiteurenDialoog();
    void crediteurenMislukt();
    void vasteActivaKeuzes();
};

void TstExportDialogen::debiteurenDialoog()
{
    TestBoekhouding fx;
    // Two debtors, 4 and 9, so that a t/m of 5 later splits them.
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 4}, {"Naam", "Dam"}});
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 9}, {"Naam", "Veen"}});
    TFrmUitvoerenExportDebiteuren dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Exporteren debiteuren"));
    QCOMPARE(dlg.EditVan->text(), QStringLiteral("0"));
    QCOMPARE(dlg.EditTm->text(), QStringLiteral("999999"));
    // The default target is ExpDeb.csv in the folder of the fixture's bookkeeping file, so this
    // run writes there and the test reads that same path back.
    const QString standaard = QFileInfo(fx.bestand()).absolutePath() + QStringLiteral("/ExpDeb.csv");
    QCOMPARE(dlg.EditBestandsnaam->text(), standaard);
    dlg.show();
    // Lowers t/m to 5, so only debtor 4 falls in 0..5 and debtor 9 must be left out.
    dlg.EditTm->setText(QStringLiteral("5"));
    QTest::mouseClick(dlg.ButtonOK, Qt::LeftButton);
    QCOMPARE(dlg.LabelStatus->text(), QStringLiteral("Exporteren debiteuren is gereed"));
    QVERIFY(!dlg.ButtonOK->isEnabled());
    QCOMPARE(dlg.ButtonAnnuleren->text(), QStringLiteral("&Sluiten"));
    // One debtor in range is expected to leave the progress bar at 1.
    QCOMPARE(dlg.ProgressBarStatus->value(), 1);
    QFile f(standaard);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray inhoud = f.readAll();
    // Each line ends in CRLF, so two line ends means the header plus exactly one data row.
    QCOMPARE(inhoud.count("\r\n"), 2); // header and debtor 4
    QVERIFY(inhoud.contains("\r\n4;Dam;Dam;"));
}

void TstExportDialogen::crediteurenMislukt()
{
    TestBoekhouding fx;
    QTemporaryDir map;
    TFrmUitvoerenExportCrediteuren dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Exporteren crediteuren"));
    // The subfolder "ontbreekt" is never created inside the temporary folder, so the export cannot
    // open its file.
    dlg.EditBestandsnaam->setText(map.filePath(QStringLiteral("ontbreekt/ExpCre.csv")));
    QTest::mouseClick(dlg.ButtonOK, Qt::LeftButton);
    QCOMPARE(dlg.LabelStatus->text(), QStringLiteral("Exporteren crediteuren is afgebroken"));
    // Even after a failure the cancel button turns into a close button.
    QCOMPARE(dlg.ButtonAnnuleren->text(), QStringLiteral("&Sluiten"));
}

void TstExportDialogen::vasteActivaKeuzes()
{
    TestBoekhouding fx;
    fx.voegToe(QStringLiteral("AfschrijvingGroepen"), {{"Afschrijvingsgroep", 100}, {"Naam", "Machines"}});
    fx.voegToe(QStringLiteral("AfschrijvingGroepen"), {{"Afschrijvingsgroep", 300}, {"Naam", "Gebouwen"}});
    fx.voegToe(QStringLiteral("AfschrijvingItems"), {{"Afschrijvingsgroep", 100}, {"Omschrijving", "Draaibank"}});
    fx.voegToe(QStringLiteral("AfschrijvingItems"), {{"Afschrijvingsgroep", 300}, {"Omschrijving", "Pand"}});
    QTemporaryDir map;
    TFrmUitvoerenExportVasteActiva dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Exporteren vaste activa"));
    // Two depreciation groups give three items, so the groups sit at indexes 1 and 2.
    QCOMPARE(dlg.ComboBoxVan->count(), 3);
    QCOMPARE(dlg.ComboBoxVan->itemText(1), QStringLiteral("100  Machines"));
    QVERIFY(dlg.EditBestandsnaam->text().endsWith(QStringLiteral("/ExpVasteActiva.csv")));
    const QString bestand = map.filePath(QStringLiteral("va.csv"));
    dlg.EditBestandsnaam->setText(bestand);
    // Setting both van and t/m to index 1 limits the export to group 100. Item "Pand" of group 300
    // must then be absent.
    dlg.ComboBoxVan->setCurrentIndex(1);
    dlg.ComboBoxTm->setCurrentIndex(1);
    QTest::mouseClick(dlg.ButtonOK, Qt::LeftButton);
    QCOMPARE(dlg.LabelStatus->text(), QStringLiteral("Exporteren vaste activa is gereed"));
    QFile f(bestand);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray inhoud = f.readAll();
    QVERIFY(inhoud.contains("\r\n1;100;Machines;"));
    QVERIFY(!inhoud.contains("Pand"));
}

// QTEST_MAIN supplies main(), which runs the private slots in declaration order.
QTEST_MAIN(TstExportDialogen)
#include "tst_exportdialogen.moc"
