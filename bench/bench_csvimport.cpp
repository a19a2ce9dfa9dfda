// Imports a CSV file of 100,000 journal lines (as the financial package Infine writes
// them: Windows-1252, CR LF, ';' between the fields, a description in quotes now and
// then) into one open batch, and prints the lines per second of the whole run: reading
// and decoding the file, splitting and checking every line, writing it, committing.
// A few lines in every thousand are refused (a date outside the period, an amount
// that is no number), so the refusal path is timed as well.
// Usage: bench_csvimport [lines [rounds]]

#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "data/BoekhoudingSchema.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "exchange/ImportBestanden.h"
#include "platform/codec/Windows1252.h"
#include "platform/db/Verbinding.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Day book 20 is written both as the import day book of the control record and as a row in
// Dagboeken, so the import has a day book to book into.
constexpr int Dagboek = 20;

// Builds the base bookkeeping once; every round copies this file, so each round starts from the
// same empty journal. The control record gives a March 2024 period window, which the CSV's April
// dates fall outside.
void bouw(const QString &bestand)
{
    MaakLegeBoekhouding(bestand);
    Verbinding v(QStringLiteral("bouw"));
    v.open(bestand);
    Transactie t(v);
    v.voerUit(QStringLiteral("INSERT INTO Controlebestand (Licentienaam, Maximumperiode, Periodenummer, Begindatum03, "
                             "Einddatum03, ImporterenDagboekG) VALUES ('Bench', 12, 1, '2024-03-01', '2024-03-31', ?)"),
              {Dagboek});
    v.voerUit(QStringLiteral("INSERT INTO Dagboeken (Nummer, Naam, GrootboekTegen, Soort, InGebruik) VALUES (?, 'Memoriaal', "
                             "1100, 6, 0)"),
              {Dagboek});
    t.commit();
}

QByteArray csvBestand(int aantal, int &fout)
{
    QString tekst;
    tekst.reserve(qsizetype(aantal) * 48);
    fout = 0;
    for (int i = 0; i < aantal; ++i) {
        // 1 + i % 31 stays within 1..31, so every other date lies in March.
        const int dag = 1 + i % 31;
        const int rekening = 1000 + (i * 7) % 8000;
        // Cents run from -300000 to 699999. For i = 1, 7919 - 300000 = -292081, which the Dutch
        // locale writes as "-2.920,81".
        const qint64 centen = (qint64(i) * 7919) % 1000000 - 300000;
        QString bedrag = QStringLiteral("%1%2,%3")
                             .arg(centen < 0 ? QStringLiteral("-") : QString())
                             .arg(QLocale(QLocale::Dutch).toString(std::abs(centen) / 100))
                             .arg(std::abs(centen) % 100, 2, 10, QLatin1Char('0'));
        QString datum = QStringLiteral("%1-03-2024").arg(dag, 2, 10, QLatin1Char('0'));
        if (i % 500 == 17) {
            datum = QStringLiteral("01-04-2024");
            ++fout;
        } else if (i % 500 == 401) {
            bedrag = QStringLiteral("n.v.t.");
            ++fout;
        }
        // Every tenth description is quoted and holds a ';' and an 'é', so the split has to honour
        // quotes and the decoding has to handle a Windows-1252 byte.
        const QString omschrijving = i % 10 == 0 ? QStringLiteral("\"Factuur %1; café\"").arg(i)
                                                 : QStringLiteral("Boeking %1").arg(i);
        // The fields are date, account, description, 'K' plus i % 100, and amount, followed by
        // five empty fields and CR LF.
        tekst += datum + u';' + QString::number(rekening) + u';' + omschrijving + QStringLiteral(";K") +
                 QString::number(i % 100) + u';' + bedrag + QStringLiteral(";;;;;\r\n");
    }
    return TekstNaarWindows1252(tekst);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int aantal = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    const int rondes = argc > 2 ? QByteArray(argv[2]).toInt() : 3;
    QTemporaryDir map;
    const QString basis = map.filePath(QStringLiteral("basis.mdb"));
    const QString csv = map.filePath(QStringLiteral("journaal.csv"));

    QElapsedTimer klok;
    klok.start();
    bouw(basis);
    int fout = 0;
    {
        QFile f(csv);
        // A failed open or write ends the run with 1 before anything is timed.
        if (!f.open(QIODevice::WriteOnly) || f.write(csvBestand(aantal, fout)) < 0)
            return 1;
    }
    std::printf("boekhouding en CSV-bestand van %d regels (%lld bytes) gebouwd: %lld ms\n", aantal,
                qlonglong(QFileInfo(csv).size()), qlonglong(klok.restart()));

    MeldingScript meldingen;
    HoofdSchermStatus &status = Hoofdscherm();
    status.HuidigeGebruiker = QStringLiteral("Bench");
    status.BoekhoudingOpen = true;
    DataModulesAanmaken();

    std::vector<qint64> tijden;
    for (int ronde = 0; ronde < rondes; ++ronde) {
        const QString bestand = map.filePath(QStringLiteral("run%1.mdb").arg(ronde));
        QFile::copy(basis, bestand);
        // Each round opens its own fresh copy, so rows written in earlier rounds never enlarge the
        // journal.
        StandJet().DAODatabaseKalvor.open(bestand);
        meldingen.wis();
        // One affirmative answer is queued for the scripted messages before each import.
        meldingen.antwoorden({true});
        ImportInvoer invoer;
        invoer.Soort = ImportSoort::CSV;
        invoer.Periode = QStringLiteral("3");
        invoer.Boekingsdatum = QDate(2024, 3, 31);
        invoer.Bestandsnaam = csv;
        SysteemImport run;
        klok.restart();
        const SysteemImport::Uitkomst uitkomst = run.Uitvoeren(invoer);
        // Times are kept in microseconds; they cover only the Uitvoeren call.
        tijden.push_back(klok.nsecsElapsed() / 1000);
        const qint64 regels = StandJet().DAODatabaseKalvor.waarde(QStringLiteral("SELECT count(*) FROM Journaal")).toLongLong();
        StandJet().DAODatabaseKalvor.close();
        QFile::remove(bestand);
        // A round passes only if the refusals match the planned count and the journal holds the
        // rest, e.g. 100,000 - 400 = 99,600 rows.
        if (uitkomst != SysteemImport::Uitkomst::Gereed || run.csvGeweigerd() != fout || regels != aantal - fout) {
            std::printf("import mislukt: %d geschreven, %d geweigerd (verwacht %d): %s\n", run.csvGeschreven(),
                        run.csvGeweigerd(), fout, qPrintable(meldingen.teksten().join(u'\n')));
            return 1;
        }
        std::printf("ronde %d: %lld regels geschreven, %d geweigerd: %.1f ms, %.0f regels per seconde\n", ronde + 1,
                    qlonglong(regels), fout, tijden.back() / 1000.0, aantal * 1e6 / double(std::max<qint64>(tijden.back(), 1)));
    }
    // Sorting puts the best time first and the median at size / 2, which is index 1 for the
    // default three rounds.
    std::sort(tijden.begin(), tijden.end());
    std::printf("CSV-import %d regels: %.1f ms (beste), %.1f ms (mediaan); %.0f regels per seconde (beste), %.0f (mediaan)\n",
                aantal, tijden.front() / 1000.0, tijden[tijden.size() / 2] / 1000.0,
                aantal * 1e6 / double(std::max<qint64>(tijden.front(), 1)),
                aantal * 1e6 / double(std::max<qint64>(tijden[tijden.size() / 2], 1)));
    DataModulesOpruimen();
    return 0;
}
