// Opens a large bookkeeping: 10,000 ledger accounts and a million ledger mutations.
// Opening connects, opens every table and lookup query, logs and fills the control
// records; it must not read the mutations, so its time does not grow with them.
// Also times the version gate on the same file, and the conversion of as much
// data from a file of version 21.
// Usage: bench_openen [mutations] [repetitions]

#include "BenchSqlite.h"
#include "common/HoofdSchermStatus.h"
#include "data/BoekhoudingOpenen.h"
#include "data/BoekhoudingSchema.h"
#include "data/BoekhoudingVersies.h"
#include "data/DataModules.h"
#include "data/VersieControle.h"
#include "platform/db/Fouten.h"
#include "platform/db/Schema.h"
#include "platform/db/Verbinding.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Fills an already created bookkeeping file with one control record, `rekeningen` accounts
// numbered from 1000, and `mutaties` mutations that each point at one of those accounts.
// Everything runs in one transaction, so the whole fill commits once. It is called for both the
// new file and the version-21 file, so both hold the same data.
void vul(const QString &bestand, int rekeningen, int mutaties)
{
    Verbinding v(QStringLiteral("bench-vullen"));
    v.open(bestand);
    Transactie t(v);
    v.voerUit(QStringLiteral("INSERT INTO Controlebestand (Licentienaam, Licentieplaats, Begindatum01, Einddatum01, Maximumperiode) "
                             "VALUES ('Groothandel BV', 'Zwolle', '2024-01-01', '2024-12-31', 12)"));
    QSqlQuery rekening = v.bereid(QStringLiteral("INSERT INTO Grootboekrekeningen (Nummer, Naam, Beginbalans) VALUES (?, ?, ?)"));
    for (int i = 0; i < rekeningen; ++i) {
        rekening.bindValue(0, 1000 + i);
        rekening.bindValue(1, QStringLiteral("Rekening %1").arg(1000 + i));
        // The opening balance is widened to 64 bits before multiplying; for example, account 1003
        // (i = 3) gets 30000.
        rekening.bindValue(2, qlonglong(i) * 10000);
        Uitvoeren(rekening);
    }
    QSqlQuery mutatie = v.bereid(QStringLiteral("INSERT INTO Grootboekmutatie (Periode, Grootboekrekening, Kostenplaats, Dagboek, "
                                                "Boekingsdatum, Bedrag, DebetCredit, Omschrijving) VALUES (?, ?, 0, ?, ?, ?, ?, ?)"));
    // The fixed seed 7 makes every run insert the same mutations, so timings of different runs
    // compare.
    QRandomGenerator rnd(7);
    const QDate begin(2024, 1, 1);
    for (int i = 0; i < mutaties; ++i) {
        // The upper bound of bounded is exclusive, so periods run from 1 to 12.
        const int periode = rnd.bounded(1, 13);
        mutatie.bindValue(0, periode);
        // The account is drawn from 1000 to 1000 + rekeningen - 1, so every mutation refers to an
        // inserted account.
        mutatie.bindValue(1, 1000 + rnd.bounded(rekeningen));
        mutatie.bindValue(2, rnd.bounded(1, 10));
        // Period p starts (p - 1) * 30 days after 1 January, plus 0 to 27 days; period 12 reaches
        // at most 357 days, 23 December 2024, inside the year the control record sets.
        mutatie.bindValue(3, DatumNaarOpslag(begin.addDays((periode - 1) * 30 + rnd.bounded(28))));
        mutatie.bindValue(4, qlonglong(rnd.bounded(1, 100000000)));
        mutatie.bindValue(5, rnd.bounded(2) ? QStringLiteral("D") : QStringLiteral("C"));
        mutatie.bindValue(6, QStringLiteral("Mutatie %1").arg(i));
        Uitvoeren(mutatie);
    }
    // Both prepared statements are released before the commit, so none is still open on this
    // connection when the transaction ends.
    rekening = QSqlQuery();
    mutatie = QSqlQuery();
    t.commit();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // QByteArray::toInt yields 0 for text that is not a number.
    const int mutaties = argc > 1 ? QByteArray(argv[1]).toInt() : 1000000;
    const int herhalingen = argc > 2 ? QByteArray(argv[2]).toInt() : 7;
    const int rekeningen = 10000;
    // The temporary directory and the files made in it are removed when main returns.
    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("Groot.mdb"));
    try {
        QElapsedTimer klok;
        klok.start();
        MaakLegeBoekhouding(bestand);
        vul(bestand, rekeningen, mutaties);
        std::printf("%d rekeningen, %d mutaties aangemaakt: %lld ms (%lld MB)\n", rekeningen, mutaties, qlonglong(klok.elapsed()),
                    qlonglong(QFileInfo(bestand).size() / (1024 * 1024)));

        // The data modules and the current user are set up once, outside the timed loop, so the
        // timings hold only the gate, opening and closing.
        DataModulesAanmaken();
        Hoofdscherm().HuidigeGebruiker = QStringLiteral("Bench");

        std::vector<double> poort;
        std::vector<double> openen;
        std::vector<double> sluiten;
        // Each repetition runs the gate, then opening, then closing, so every opening starts on a
        // closed bookkeeping. The first round is printed apart from the median.
        for (int i = 0; i < herhalingen; ++i) {
            klok.restart();
            if (!BoekhoudingVersieControleren(bestand)) {
                std::fprintf(stderr, "versiecontrole weigert het bestand\n");
                return 1;
            }
            // Nanoseconds divided by 1e6 keep fractions of a millisecond; for example, 1,250,000
            // ns becomes 1.25 ms.
            poort.push_back(klok.nsecsElapsed() / 1e6);
            klok.restart();
            BoekhoudingOpenen(bestand);
            openen.push_back(klok.nsecsElapsed() / 1e6);
            klok.restart();
            BoekhoudingSluiten();
            sluiten.push_back(klok.nsecsElapsed() / 1e6);
        }
        std::printf("BoekhoudingVersieControleren: mediaan %.1f ms (eerste %.1f ms)\n", mediaan(poort), poort.front());
        std::printf("BoekhoudingOpenen:            mediaan %.1f ms (eerste %.1f ms, doel < 300 ms)\n", mediaan(openen),
                    openen.front());
        std::printf("BoekhoudingSluiten:           mediaan %.1f ms\n", mediaan(sluiten));
        DataModulesOpruimen();

        // The conversion of the same amount of data from a file of version 21.
        const QString sjabloon = QCoreApplication::applicationDirPath() + QStringLiteral("/../Bestanden/Administratie leeg.mdb");
        // The conversion is only timed when the template exists beside the binary; otherwise this
        // part is skipped without a message.
        if (QFileInfo::exists(sjabloon)) {
            const QString oud = map.filePath(QStringLiteral("Oud.mdb"));
            MaakBoekhoudingVersie(oud, 21);
            vul(oud, rekeningen, mutaties);
            klok.restart();
            // The clock was restarted after building and filling the old file, so this figure
            // holds only the conversion.
            DatabaseConversie conversie(oud, sjabloon, 21);
            if (!conversie.voerUit()) {
                std::fprintf(stderr, "conversie mislukt: %s\n", qPrintable(conversie.oorzaak()));
                return 1;
            }
            std::printf("Conversie van versie 21:      %lld ms\n", qlonglong(klok.elapsed()));
        }
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(e.klasse()), qPrintable(e.melding()));
        return 1;
    }
    return 0;
}
