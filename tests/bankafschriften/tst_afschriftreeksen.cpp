// The import read in random sequences of files of generated bank days, in every layout
// it reads and in every shape the generator makes: after every read its promise holds
// (AfschriftReeksen.h), and the share of true lines left named stays within its bound
// per shape. A fixed seed and a few thousand sequences here; bench_afschriftreeksen
// reads as many as asked.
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
    using namespace Afschriftreeks;
    constexpr quint32 Zaad = 20240301;
    constexpr int Aantal = 2000;
    // The most of the true lines met that a shape may leave named, in percent, about a
    // point above the larger of what this seed and 100,000 sequences leave: pages read out
    // of order, pages without numbers that differ from the stored day as one export,
    // differing descriptions and statements that do not add up leave more to the
    // bookkeeper, a day of another bank with the same digits shuts the other out, and a day
    // that repeats its lines leaves open which of two equal lines a file holds.
    const std::map<int, double> Grens{{MetNummers, 6.5},       {ZonderNummers, 9.5},   {Csv, 3.5},         {SindsVorige, 5.5},
                                      {Asc, 4},                {AndersOmschreven, 8},  {Correcties, 7.5},  {TweeAfschriften, 11.5},
                                      {TweeKeer, 7.5},         {Jaareinde, 6.5},       {Valutadatum, 6},   {BomEnQuotes, 3.5},
                                      {Overgenomen, 8.5},      {AndereBank, 22},       {Beschadigd, 18},   {VeleGenoemd, 29},
                                      {AndereIndeling, 4.5},   {EenTransactie, 5.5},   {TweeExports, 8},   {OchtendEnAvond, 10},
                                      {HerhaaldeDag, 18.5},    {Verweven, 8.5}};
    QTemporaryDir map(MapSjabloon());
    QVERIFY(map.isValid());
    Draaier draaier(map.path());
    const Uitkomst u = draaier.draai(Zaad, Aantal);
    qInfo("%d sequences, %d reads (%d refused: cut files)", u.reeksen, u.lezingen, u.mislukt);
    QVERIFY2(u.fouten.isEmpty(), qPrintable(u.fouten.mid(0, 10).join(u'\n')));
    // Every layout was read.
    for (const int code : {1, 2, 3, 4, 7, 9, 10, 31, 32, 62})
        QVERIFY2(u.opgeslagenPerCode.value(code) > 100, qPrintable(QString::number(code)));
    for (int v = 0; v < AantalVormen; ++v) {
        const Aandeel a = u.perVorm.count(v) ? u.perVorm.at(v) : Aandeel{};
        qInfo("%-40s %6lld lines met, %5.2f%% left named", VormNaam(v), a.ontmoet, a.procent());
        QVERIFY2(a.ontmoet > 200, VormNaam(v));
        QVERIFY2(a.procent() <= Grens.at(v), VormNaam(v));
    }
}

QTEST_GUILESS_MAIN(TstAfschriftReeksen)
#include "tst_afschriftreeksen.moc"
