// The import's promise over many random sequences of statement files: the check of
// tests/bankafschriften/tst_afschriftreeksen (AfschriftReeksen.h) run on as many
// sequences as asked. It prints the number checked and every violation with its seed;
// a seed on its own prints that sequence's files and reads.
//
// Usage: bench_afschriftreeksen [seed [count]]      (default: 1 and 100000)

#include "bankafschriften/AfschriftReeksen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    const quint32 zaad = a.size() > 1 ? a[1].toUInt() : 1;
    const int aantal = a.size() > 2 ? a[2].toInt() : 100000;
    QTemporaryDir map(Afschriftreeks::MapSjabloon());
    Afschriftreeks::Draaier draaier(map.path());
    if (aantal == 1) {
        // One sequence in full: its files and what each read did.
        Afschriftreeks::Uitkomst u;
        QStringList verloop;
        const QString fout = draaier.reeks(zaad, u, &verloop);
        const Afschriftreeks::Scenario &sc = draaier.scenario();
        QStringList vormen;
        for (const int v : sc.vormen)
            vormen << QString::fromLatin1(Afschriftreeks::VormNaam(v));
        std::printf("zaad %u: %s\n", zaad, qPrintable(vormen.join(QStringLiteral(", "))));
        // The bank's days: each line's id, tag, side and amount in cents.
        for (const Afschriftreeks::Rekening &r : sc.rekeningen) {
            for (const Afschriftreeks::Dag &d : r.dagen) {
                std::printf("rekening %lld (bankcode %d) %s, begin %lld:", r.cijfers, r.bankcode,
                            qPrintable(d.datum.toString(Qt::ISODate)), d.begin);
                for (const Afschriftreeks::Regel &l : d.regels)
                    std::printf(" %d:RG%d %s%lld", l.id, l.inhoud, l.debet ? "D" : "C", l.centen);
                std::printf("\n");
            }
        }
        // Each file, and its statements: account and day, lines [from, to), number, marks.
        for (const Afschriftreeks::Bestand &b : sc.bestanden) {
            std::printf("== %s (bankcode %d)\n%s\n", qPrintable(b.naam), b.bankcode, b.inhoud.constData());
            for (const Afschriftreeks::Afschrift &a : b.afschriften)
                std::printf("   afschrift: rekening %d dag %zu [%zu, %zu) %s :60%c: :62%c:\n", a.rekening, a.dag, a.van, a.tot,
                            qPrintable(a.nummer), a.beginTussen ? 'M' : 'F', a.eindTussen ? 'M' : 'F');
        }
        std::printf("gelezen:\n%s\n%s\n", qPrintable(verloop.join(u'\n')),
                    fout.isEmpty() ? "geen overtreding" : qPrintable(fout));
        return fout.isEmpty() ? 0 : 1;
    }
    QElapsedTimer klok;
    klok.start();
    Afschriftreeks::Uitkomst totaal;
    constexpr int Blok = 10000;
    for (int gedaan = 0; gedaan < aantal; gedaan += Blok) {
        const Afschriftreeks::Uitkomst u = draaier.draai(zaad + quint32(gedaan), std::min(Blok, aantal - gedaan));
        totaal.optellen(u);
        for (const QString &f : u.fouten)
            std::printf("%s\n", qPrintable(f));
        std::printf("%d reeksen, %d lezingen, %d overtredingen, %lld s\n", totaal.reeksen, totaal.lezingen,
                    int(totaal.fouten.size()), klok.elapsed() / 1000);
        std::fflush(stdout);
    }
    std::printf("zaad %u: %d reeksen, %d lezingen (%d geweigerd), %d overtredingen in %lld s\n", zaad, totaal.reeksen,
                totaal.lezingen, totaal.mislukt, int(totaal.fouten.size()), klok.elapsed() / 1000);
    std::printf("genoemd en nooit opgeslagen, per vorm:\n");
    for (const auto &[v, a] : totaal.perVorm)
        std::printf("  %-40s %9lld regels ontmoet, %6.2f%% genoemd\n", Afschriftreeks::VormNaam(v), a.ontmoet, a.procent());
    return totaal.fouten.isEmpty() ? 0 : 1;
}
