/*
 * Tests RapportPrinterInstellen, which fills a report's settings with a printer name and with the
 * two permission flags for printing to file and to archive. Two tests pass a PrinterOpvraging, a
 * pair of callables for the current printer and for the list of printer names, so the outcome is
 * fixed by the test. The third uses the overload that takes a Rapport and reads the machine's real
 * printers through QPrinterInfo after ZetGekozenPrinter has set a chosen name.
 * Hoofdscherm().InternetModus is global state that the tests change, so cleanup resets it after
 * every run.
 */
#include "common/HoofdSchermStatus.h"
#include "common/ui/StandPrt.h"

#include <QPrinterInfo>
#include <QTest>
#include <stdexcept>

namespace {

// Used as the current-printer callable to make that query throw, so that RapportPrinterInstellen
// takes its fallback path.
QString gooit()
{
    throw std::runtime_error("printer weg");
}

// Used as the printer-list callable to make the list query throw as well, which leads to the
// "Default" row.
QStringList lijstGooit()
{
    throw std::runtime_error("spooler weg");
}

} // namespace

class TstStandPrt : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A row that turned on restricted mode must not carry it into the next test, which would flip
    // the expected permission flags there.
    void cleanup() { Hoofdscherm().InternetModus = false; }
    void uitvoerVolgtBeperkteModus_data();
    void uitvoerVolgtBeperkteModus();
    void printerkeuze_data();
    void printerkeuze();
    void systeemPrinters();
};

// The same value goes into both permission flags before the call, so each row can show that the
// call overwrites them with the opposite value.
void TstStandPrt::uitvoerVolgtBeperkteModus_data()
{
    QTest::addColumn<bool>("internet");
    QTest::newRow("beperkt") << true;
    QTest::newRow("gewoon") << false;
}

// In both rows the flags start equal to internet and must end as !internet, so they are set from
// the mode and never kept from before. The working current-printer query gives "Kantoor" in either
// mode.
void TstStandPrt::uitvoerVolgtBeperkteModus()
{
    QFETCH(bool, internet);
    Hoofdscherm().InternetModus = internet;
    Rapport rapport(QStringLiteral("Logboek"));
    rapport.instellingen.afdrukkenNaarBestandToegestaan = internet;
    rapport.instellingen.afdrukkenNaarArchiefToegestaan = internet;
    // The braces build a PrinterOpvraging from only the current-printer callable; the printer-list
    // callable is left empty.
    RapportPrinterInstellen(rapport.instellingen, {[] { return QStringLiteral("Kantoor"); }, {}});
    QCOMPARE(rapport.instellingen.afdrukkenNaarBestandToegestaan, !internet);
    QCOMPARE(rapport.instellingen.afdrukkenNaarArchiefToegestaan, !internet);
    QCOMPARE(rapport.instellingen.printernaam, QStringLiteral("Kantoor"));
}

// The int codes choose the callables in printerkeuze. For example, row "fout: eerste van de lijst"
// uses 2 and 0: the current-printer query throws and the list gives "Eerste" and "Tweede", so the
// first name is taken.
void TstStandPrt::printerkeuze_data()
{
    QTest::addColumn<int>("huidig");    // 0 a printer, 1 none, 2 throws
    QTest::addColumn<int>("lijst");     // 0 two names, 1 empty, 2 throws
    QTest::addColumn<QString>("verwacht");

    QTest::newRow("huidige printer") << 0 << 0 << "Kantoor";
    QTest::newRow("geen printer laat de naam staan") << 1 << 0 << "Oud";
    QTest::newRow("fout: eerste van de lijst") << 2 << 0 << "Eerste";
    QTest::newRow("fout en lege lijst: Default") << 2 << 1 << "Default";
    QTest::newRow("fout en lijst faalt: Default") << 2 << 2 << "Default";
}

void TstStandPrt::printerkeuze()
{
    QFETCH(int, huidig);
    QFETCH(int, lijst);
    QFETCH(QString, verwacht);
    PrinterOpvraging printers;
    // Each arm is wrapped in std::function because the lambdas and gooit have different types, and
    // a conditional expression needs one common type.
    printers.huidigePrinter = huidig == 0 ? std::function<QString()>([] { return QStringLiteral("Kantoor"); })
        : huidig == 1                     ? std::function<QString()>([] { return QString(); })
                                          : std::function<QString()>(gooit);
    printers.printerNamen = lijst == 0 ? std::function<QStringList()>([] { return QStringList{QStringLiteral("Eerste"), QStringLiteral("Tweede")}; })
        : lijst == 1                   ? std::function<QStringList()>([] { return QStringList(); })
                                       : std::function<QStringList()>(lijstGooit);
    RapportInstellingen instellingen;
    instellingen.printernaam = QStringLiteral("Oud");
    // Restricted mode is on in every row, so both permission flags must come out false whichever
    // printer path was taken.
    Hoofdscherm().InternetModus = true;
    RapportPrinterInstellen(instellingen, printers);
    QCOMPARE(instellingen.printernaam, verwacht);
    QVERIFY(!instellingen.afdrukkenNaarBestandToegestaan);
    QVERIFY(!instellingen.afdrukkenNaarArchiefToegestaan);
}

// The result depends on the machine. With no printers the old name "Oud" stays. Otherwise a chosen
// name that does not exist still yields one of the listed names, and choosing the last listed name
// makes exactly that name stick.
void TstStandPrt::systeemPrinters()
{
    Rapport rapport(QStringLiteral("Dagboekschema"));
    rapport.instellingen.printernaam = QStringLiteral("Oud");
    ZetGekozenPrinter(QStringLiteral("Bestaat niet"));
    RapportPrinterInstellen(rapport);
    const QStringList namen = QPrinterInfo::availablePrinterNames();
    if (namen.isEmpty()) {
        QCOMPARE(rapport.instellingen.printernaam, QStringLiteral("Oud"));
    } else {
        // A chosen printer that disappeared gives way to the default one.
        QVERIFY(namen.contains(rapport.instellingen.printernaam));
        ZetGekozenPrinter(namen.last());
        RapportPrinterInstellen(rapport);
        QCOMPARE(rapport.instellingen.printernaam, namen.last());
    }
    // Sets the chosen printer back to an empty name.
    ZetGekozenPrinter(QString());
    // cleanup has left InternetModus false, so writing to a file is expected to be allowed.
    QVERIFY(rapport.instellingen.afdrukkenNaarBestandToegestaan);
}

QTEST_MAIN(TstStandPrt)
#include "tst_standprt.moc"
