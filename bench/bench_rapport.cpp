// Lays out and writes a ledger mutation print of 100,000 lines in 200 accounts, with
// a sum per account and a grand total, and prints how long each step takes. Then lays
// out a heavy reminder layout (2000 wrapping labels on each of 100 invoices) and hands
// it to the preview, as the reminder print does, and prints the longest time the
// message loop stood still in each step (limit 250 ms).

#include "platform/report/Rapport.h"
#include "platform/report/RapportUitvoer.h"
#include "platform/report/Rapportarchief.h"
#include "platform/report/ui/RapportVoorbeeld.h"

#include "BenchStilstand.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

struct Stilstanden {
    double opmaakMs = -1;      // longest stall while laid out
    qint64 opmaakDuurMs = 0;
    double overdrachtMs = -1;  // longest stall from the end of the layout until the preview shows the page
    qint64 overdrachtDuurMs = 0;
};

// The preview as the reminder print opens it (maximised, modal) on the model, closed
// once its first page has shown for a while. The time until the page shows.
qint64 VoorbeeldTonen(const PaginaModel &model)
{
    RapportVoorbeeld voorbeeld(model, RapportInstellingen());
    voorbeeld.setWindowState(voorbeeld.windowState() | Qt::WindowMaximized);
    const auto *beeld = voorbeeld.findChild<QLabel *>(QStringLiteral("paginaBeeld"));
    QElapsedTimer klok;
    klok.start();
    qint64 getoond = -1;
    QTimer kijker;
    QObject::connect(&kijker, &QTimer::timeout, [&] {
        if (getoond < 0 && !beeld->pixmap().isNull())
            getoond = klok.elapsed();
        if ((getoond >= 0 && klok.elapsed() > getoond + 300) || klok.elapsed() > 60000)
            voorbeeld.accept();
    });
    kijker.start(10);
    voorbeeld.exec();
    return getoond;
}

// The reminder layout: per invoice a band of 2000 labels, each wrapping onto several
// lines, laid out and handed to the preview. A timer ticking every 5 ms counts the
// gaps; a gap that ends after the layout belongs to the hand-over.
Stilstanden AanmaningStilstand()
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

    Stilstanden s;
    bool opgemaakt = false;
    Stilstandmeter meter([&](qint64 ns, qint64) {
        double &langste = opgemaakt ? s.overdrachtMs : s.opmaakMs;
        langste = std::max(langste, double(ns) / 1e6);
    });
    QElapsedTimer klok;
    klok.start();
    const PaginaModel model = r.opmaak(bron);
    s.opmaakDuurMs = klok.elapsed();
    opgemaakt = true;
    if (model.aantalPaginas() == 0)
        return {};
    s.overdrachtDuurMs = VoorbeeldTonen(model);
    meter.stop();
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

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

    const Stilstanden s = AanmaningStilstand();
    std::printf("reminder layout (2000 wrapping labels x 100 invoices): %lld ms, longest stall of the message loop "
                "%.1f ms (limit 250 ms)%s\n",
                static_cast<long long>(s.opmaakDuurMs), s.opmaakMs, s.opmaakMs >= 0 && s.opmaakMs < 250 ? "" : "  TOO LONG");
    std::printf("reminder hand-over from layout to preview: first page shown after %lld ms, longest stall of the message "
                "loop %.1f ms (limit 250 ms)%s\n",
                static_cast<long long>(s.overdrachtDuurMs), s.overdrachtMs,
                s.overdrachtMs >= 0 && s.overdrachtMs < 250 ? "" : "  TOO LONG");
    return terug == model ? 0 : 1;
}
