// Builds a bookkeeping with a million ledger mutations and walks them in the
// cursor order (Periode, Grootboekrekening, Boekingsdatum). The first row must
// come at once: the walk reads the index and never sorts the table first.
// Usage: bench_schema [rows]

#include "data/BoekhoudingSchema.h"
#include "platform/db/Schema.h"
#include "platform/db/Verbinding.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The row count defaults to a million; an argument that is not a number gives 0 rows.
    const int rijen = argc > 1 ? QByteArray(argv[1]).toInt() : 1000000;
    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("groot.mdb"));
    MaakLegeBoekhouding(bestand);
    Verbinding v(QStringLiteral("bench"));
    v.open(bestand);

    QElapsedTimer klok;
    klok.start();
    {
        // All inserts share one transaction and commit once.
        Transactie t(v);
        QSqlQuery q = v.bereid(QStringLiteral("INSERT INTO Grootboekmutatie (Periode, Grootboekrekening, Kostenplaats, "
                                              "Dagboek, Boekingsdatum, Bedrag, DebetCredit, Omschrijving) "
                                              "VALUES (?, ?, 0, ?, ?, ?, ?, ?)"));
        // The fixed seed 42 makes every run build the same table.
        QRandomGenerator rnd(42);
        const QDate begin(2024, 1, 1);
        for (int i = 0; i < rijen; ++i) {
            const int periode = rnd.bounded(1, 13);
            q.bindValue(0, periode);
            // Accounts step by ten, from 1000 to 5990, giving 500 distinct values.
            q.bindValue(1, 1000 + rnd.bounded(500) * 10);
            q.bindValue(2, rnd.bounded(1, 10));
            q.bindValue(3, DatumNaarOpslag(begin.addDays((periode - 1) * 30 + rnd.bounded(28))));
            q.bindValue(4, qlonglong(rnd.bounded(1, 100000000)));
            q.bindValue(5, rnd.bounded(2) ? QStringLiteral("D") : QStringLiteral("C"));
            q.bindValue(6, QStringLiteral("Mutatie %1").arg(i));
            Uitvoeren(q);
        }
        t.commit();
    }
    // restart zeroes the clock here, so the walk's figures start after the inserts.
    std::printf("%d mutaties toegevoegd: %lld ms\n", rijen, qlonglong(klok.restart()));

    const TabelDef *grbm = BoekhoudingTabel(QStringLiteral("Grootboekmutatie"));
    QSqlQuery walk(v.db());
    // Forward only, so rows already passed need not be kept.
    walk.setForwardOnly(true);
    // The ORDER BY comes from the table definition's cursor order, the order the walk must follow.
    walk.prepare(QStringLiteral("SELECT * FROM Grootboekmutatie ") + VolgordeSql(grbm->volgorde));
    Uitvoeren(walk);
    qint64 eerste = -1;
    int gelezen = 0;
    qlonglong som = 0;
    while (walk.next()) {
        // The time of the first row includes preparing and executing the statement; a sort of the
        // whole table before the first row would show up here.
        if (eerste < 0)
            eerste = klok.elapsed();
        // The column is summed and the sum printed, so each row's value is actually read.
        som += walk.value(9).toLongLong();
        ++gelezen;
    }
    std::printf("eerste rij na %lld ms, %d rijen in volgorde gelezen: %lld ms (som %lld)\n", qlonglong(eerste), gelezen,
                qlonglong(klok.elapsed()), som);
    return 0;
}
