// Lays out and writes a ledger mutation print of 100,000 lines in 200 accounts, with
// a sum per account and a grand total, and prints how long each step takes. Then lays
// out a heavy reminder layout (2000 wrapping labels on each of 100 invoices) and
// prints the longest time the message loop stood still meanwhile (limit 250 ms).

#include "platform/report/Rapport.h"
#include "platform/report/RapportUitvoer.h"
#include "platform/report/Rapportarchief.h"

#include "BenchStilstand.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// The reminder layout: per invoice a band of 2000 labels, each wrapping onto several
// lines. Returns the longest gap between two ticks of a 5 ms timer while it is laid
// out, in milliseconds.
double AanmaningStilstand(qint64 *duurMs)
{
    RijenBron bron({QStringLiteral("Factuur")});
    for (int i = 0; i < 100; ++i)
        bron.voegToe({2024000 + i});
    Rapport r(QStringLiteral("Aanmaning"));
    Band &detail = r.detail(250);
    detail.veld(0, 0, 30, 5, QStringLiteral("Factuur"), Formaat::geheel());
    const QString tekst = QStringLiteral("Wij verzoeken u het openstaande bedrag per omgaande te voldoen.");
    for (int i = 0; i < 2000; ++i)
        detail.label((i % 4) * 45, 6 + (i / 4 % 40) * 6, 40, 5, tekst).rekbaar();

    Stilstandmeter meter;
    const PaginaModel model = r.opmaak(bron);
    meter.stop();
    *duurMs = meter.duurNs() / 1000000;
    return model.aantalPaginas() > 0 ? double(meter.langsteNs()) / 1e6 : -1;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    constexpr int Regels = 100000;
    RijenBron bron({QStringLiteral("Grootboekrekening"), QStringLiteral("Datum"), QStringLiteral("Omschrijving"),
                    QStringLiteral("Debet"), QStringLiteral("Credit")});
    for (int i = 0; i < Regels; ++i) {
        bron.voegToe({1000 + i / 500, QDate(2024, 1, 1).addDays(i % 365), QStringLiteral("Mutatie %1").arg(i),
                      QVariant::fromValue(Currency::fromCents(i % 3 ? i : 0)),
                      QVariant::fromValue(Currency::fromCents(i % 3 ? 0 : i))});
    }

    Rapport r(QStringLiteral("Grootboekmutatieoverzicht"));
    r.paginaKop(10).label(0, 0, 120, 7, r.instellingen.titel).grootte(14).vet();
    Band &kolommen = r.kolomKop(6);
    for (const auto &[x, tekst] : {std::pair{0.0, "Datum"}, {25.0, "Omschrijving"}, {120.0, "Debet"}, {150.0, "Credit"}})
        kolommen.label(x, 0, 28, 5, QString::fromLatin1(tekst));
    Groep &rekening = r.groep(QStringLiteral("Grootboekrekening"));
    rekening.herhaalKop = true;
    rekening.kop(6).veld(0, 0, 40, 5, QStringLiteral("Grootboekrekening"), Formaat::geheel());
    rekening.voet(6).som(120, 0, 28, 5, QStringLiteral("Debet")).rechts();
    rekening.voet().som(150, 0, 28, 5, QStringLiteral("Credit")).rechts();
    Band &detail = r.detail(4.5);
    detail.veld(0, 0, 22, 4.5, QStringLiteral("Datum"), Formaat::datum());
    detail.veld(25, 0, 90, 4.5, QStringLiteral("Omschrijving"));
    detail.veld(120, 0, 28, 4.5, QStringLiteral("Debet"), Formaat::bedrag().leegBijNul()).rechts();
    detail.veld(150, 0, 28, 4.5, QStringLiteral("Credit"), Formaat::bedrag().leegBijNul()).rechts();
    r.samenvatting(6).som(120, 0, 28, 5, QStringLiteral("Debet")).rechts();
    r.paginaVoet(5).paginaVanTotaal(130, 0, 50, 5).rechts();

    QElapsedTimer klok;
    klok.start();
    const PaginaModel model = r.opmaak(bron);
    std::printf("layout:  %lld ms, %d pages\n", static_cast<long long>(klok.restart()), model.aantalPaginas());

    QTemporaryDir map;
    SchrijfArchief(model, map.filePath(QStringLiteral("r.RAF")));
    std::printf("archive: %lld ms\n", static_cast<long long>(klok.restart()));
    const PaginaModel terug = LeesArchief(map.filePath(QStringLiteral("r.RAF")));
    std::printf("read:    %lld ms\n", static_cast<long long>(klok.restart()));
    SchrijfPdf(model, map.filePath(QStringLiteral("r.pdf")));
    std::printf("pdf:     %lld ms\n", static_cast<long long>(klok.restart()));
    SchrijfTekst(model, map.filePath(QStringLiteral("r.txt")));
    std::printf("text:    %lld ms\n", static_cast<long long>(klok.restart()));

    qint64 duur = 0;
    const double stilstand = AanmaningStilstand(&duur);
    std::printf("reminder layout (2000 wrapping labels x 100 invoices): %lld ms, longest stall of the message loop "
                "%.1f ms (limit 250 ms)%s\n",
                static_cast<long long>(duur), stilstand, stilstand < 250 ? "" : "  TOO LONG");
    return terug == model ? 0 : 1;
}
