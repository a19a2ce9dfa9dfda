// The import read in random sequences of files of generated bank days, in every layout
// it reads: after every read its promise holds (AfschriftReeksen.h). A fixed seed and a
// few thousand sequences here; bench_afschriftreeksen reads as many as asked.
#include "AfschriftReeksen.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

class TstAfschriftReeksen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reeksen();
};

void TstAfschriftReeksen::reeksen()
{
    constexpr quint32 Zaad = 20240301;
    constexpr int Aantal = 2000;
    QTemporaryDir map(Afschriftreeks::MapSjabloon());
    QVERIFY(map.isValid());
    Afschriftreeks::Draaier draaier(map.path());
    const Afschriftreeks::Uitkomst u = draaier.draai(Zaad, Aantal);
    qInfo("%d sequences, %d reads (%d refused: cut files), %d sequences checked line by line", u.reeksen, u.lezingen,
          u.mislukt, u.sterk);
    QVERIFY2(u.fouten.isEmpty(), qPrintable(u.fouten.mid(0, 10).join(u'\n')));
    // Every layout was read.
    for (const int code : {1, 2, 3, 4, 7, 9, 10, 31, 32, 62})
        QVERIFY2(u.opgeslagenPerCode.value(code) > 100, qPrintable(QString::number(code)));
}

QTEST_GUILESS_MAIN(TstAfschriftReeksen)
#include "tst_afschriftreeksen.moc"
