/*
 * Drives the RapportVoorbeeld preview window through child widgets that it finds by object name.
 * The tests cover page navigation, zoom, saving to PDF and to archive files, opening archives, and
 * keeping the window responsive while a heavy page is drawn. Page models come either from a real
 * Rapport laid out over generated rows (model) or from hand-built pages of 30000 text elements
 * each (zwaar). instellingen sets both save permissions together. MeldingScript collects the
 * messages the window reports, so a test can compare them as a list.
 */
#include "platform/report/Rapportarchief.h"
#include "platform/report/ui/RapportVoorbeeld.h"

#include "common/Meldingen.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Adds 40 detail rows for each requested page, each row 6 units high between an 8-unit header and
// a 5-unit footer. navigatie relies on this giving exactly paginas pages, for example 120 rows for
// 3 pages.
PaginaModel model(int paginas, const QString &titel = QStringLiteral("Journaal mutaties"))
{
    RijenBron bron({QStringLiteral("Regel")});
    for (int i = 1; i <= paginas * 40; ++i)
        bron.voegToe({i});
    Rapport r(titel);
    r.paginaKop(8).label(0, 0, 100, 6, titel);
    r.detail(6).veld(0, 0, 30, 5, QStringLiteral("Regel"));
    // The footer text carries "{pagina}"; navigatie relies on consecutive pages producing
    // different images.
    r.paginaVoet(5).label(0, 0, 30, 5, QStringLiteral("Blad: {pagina}"));
    return r.opmaak(bron);
}

RapportInstellingen instellingen(bool toegestaan)
{
    RapportInstellingen i;
    i.afdrukkenNaarBestandToegestaan = toegestaan;
    i.afdrukkenNaarArchiefToegestaan = toegestaan;
    return i;
}

// Reads the drawn page back from the QLabel named paginaBeeld. A null image means no page has been
// drawn yet, and vensterLeeftTijdensTekenen uses that as its signal.
QImage beeldVan(const RapportVoorbeeld &v)
{
    return v.findChild<QLabel *>(QStringLiteral("paginaBeeld"))->pixmap().toImage();
}

// Pages as heavy as the reminder layout of 2000 wrapping labels an invoice: some
// thirty thousand lines of text each.
PaginaModel zwaar(int paginas)
{
    PaginaModel m;
    m.titel = QStringLiteral("Aanmaning");
    for (int p = 0; p < paginas; ++p) {
        Pagina pagina;
        for (int i = 0; i < 30000; ++i) {
            PaginaElement e;
            // Places the elements in four columns 45 apart (x = 20, 65, 110, 155) and cycles y
            // through 270 offsets. For example, i = 1081 gives column 1081 % 4 = 1, so x = 65, and
            // y = 10 + 270 % 270 = 10. The lines overlap; what matters is their count.
            e.rect = QRectF(20 + (i % 4) * 45, 10 + (i / 4 % 270), 40, 4);
            // Each text is unique per page and element; element 7 of page 1 ends in "1-7". The two
            // pages therefore draw different images.
            e.tekst = QStringLiteral("Wij verzoeken u het openstaande bedrag %1-%2").arg(p + 1).arg(i);
            e.lettertype = QStringLiteral("DejaVu Sans");
            pagina.elementen.append(e);
        }
        m.paginas.append(pagina);
    }
    return m;
}

} // namespace

class TstVoorbeeld : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void navigatie();
    void zoom();
    void opslaanNietToegestaan();
    void opslaanEnArchiefOpenen();
    void vensterLeeftTijdensTekenen_data();
    void vensterLeeftTijdensTekenen();
};

// Checks the button states at both ends of a three-page report and shows that the buttons, the
// spin box and gaNaarPagina all move the same current page.
void TstVoorbeeld::navigatie()
{
    const PaginaModel m = model(3);
    QCOMPARE(m.aantalPaginas(), 3);
    RapportVoorbeeld v(m, instellingen(true));
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    auto *eerste = v.findChild<QToolButton *>(QStringLiteral("knopEerste"));
    auto *volgende = v.findChild<QToolButton *>(QStringLiteral("knopVolgende"));
    auto *laatste = v.findChild<QToolButton *>(QStringLiteral("knopLaatste"));
    auto *keuze = v.findChild<QSpinBox *>(QStringLiteral("paginaKeuze"));
    QCOMPARE(v.findChild<QLabel *>(QStringLiteral("paginaAantal"))->text(), QStringLiteral("van 3"));
    QCOMPARE(v.windowTitle(), QStringLiteral("Afdrukvoorbeeld - Journaal mutaties"));

    QCOMPARE(v.huidigePagina(), 1);
    QVERIFY(!eerste->isEnabled());
    const QImage pagina1 = beeldVan(v);
    QTest::mouseClick(volgende, Qt::LeftButton);
    QCOMPARE(v.huidigePagina(), 2);
    QCOMPARE(keuze->value(), 2);
    QVERIFY(beeldVan(v) != pagina1);
    QTest::mouseClick(laatste, Qt::LeftButton);
    QCOMPARE(v.huidigePagina(), 3);
    QVERIFY(!volgende->isEnabled());
    QVERIFY(eerste->isEnabled());
    // Setting the spin box moves to the page just as the buttons do. Coming back to page 1 must
    // reproduce the first image exactly.
    keuze->setValue(1);
    QCOMPARE(v.huidigePagina(), 1);
    QCOMPARE(beeldVan(v), pagina1);
    // A page number past the end is clamped to the last page: 99 becomes 3.
    v.gaNaarPagina(99);
    QCOMPARE(v.huidigePagina(), 3);
}

// Checks that 100% zoom draws a 210 mm wide page at the screen's physical pixel density and that
// 200% doubles it. Choosing "Hele pagina" must give a factor below 1 so that the whole page fits
// the window.
void TstVoorbeeld::zoom()
{
    RapportVoorbeeld v(model(1), instellingen(true));
    v.resize(800, 600);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    auto *keuze = v.findChild<QComboBox *>(QStringLiteral("zoomKeuze"));
    keuze->setCurrentIndex(keuze->findText(QStringLiteral("100%")));
    QCOMPARE(v.zoomfactor(), 1.0);
    // The expected width converts millimetres with the logical DPI times the pixel ratio and
    // rounds up. At 96 dpi and ratio 1, 210 / 25.4 × 96 = 793.7, so 794 pixels; at 200% it is
    // 1587.4, so 1588 pixels.
    const double dpi = v.logicalDpiX() * v.devicePixelRatioF();
    QCOMPARE(beeldVan(v).width(), qCeil(210.0 / 25.4 * dpi));
    keuze->setCurrentIndex(keuze->findText(QStringLiteral("200%")));
    QCOMPARE(beeldVan(v).width(), qCeil(210.0 / 25.4 * dpi * 2));
    // The whole page fits the window.
    keuze->setCurrentIndex(keuze->findText(QStringLiteral("Hele pagina")));
    QVERIFY(v.zoomfactor() < 1.0);
    // The image height is divided by the pixel ratio to get logical pixels, which can then be
    // compared with the window height.
    QVERIFY(beeldVan(v).height() / v.devicePixelRatioF() <= v.height());
}

// With both permissions off, the file, archive and open buttons are disabled but printing stays
// available. Calling the save methods directly also fails and writes nothing, so the rule is kept
// in the methods as well as in the buttons. uitgevoerd stays false.
void TstVoorbeeld::opslaanNietToegestaan()
{
    MeldingScript script;
    RapportVoorbeeld v(model(2), instellingen(false));
    QVERIFY(!v.findChild<QToolButton *>(QStringLiteral("knopBestand"))->isEnabled());
    QVERIFY(!v.findChild<QToolButton *>(QStringLiteral("knopArchief"))->isEnabled());
    QVERIFY(!v.findChild<QToolButton *>(QStringLiteral("knopOpenen"))->isEnabled());
    QVERIFY(v.findChild<QToolButton *>(QStringLiteral("knopAfdrukken"))->isEnabled());
    QTemporaryDir map;
    QVERIFY(!v.bewaarBestand(map.filePath(QStringLiteral("r.pdf"))));
    QVERIFY(!v.bewaarArchief(map.filePath(QStringLiteral("r.RAF"))));
    QVERIFY(!v.uitgevoerd());
    QVERIFY(!QFile::exists(map.filePath(QStringLiteral("r.pdf"))));
    QVERIFY(!QFile::exists(map.filePath(QStringLiteral("r.RAF"))));
}

// Saving the window's own report marks it uitgevoerd, and its archive reads back equal to the
// model shown. Opening another archive replaces the model, returns to page 1, and updates the page
// count and the title.
void TstVoorbeeld::opslaanEnArchiefOpenen()
{
    MeldingScript script;
    QTemporaryDir map;
    const PaginaModel ander = model(4, QStringLiteral("Kascontrole journaal"));
    // Writes a four-page archive with its own title, so that opening it later can be told apart
    // from the window's two-page model.
    SchrijfArchief(ander, map.filePath(QStringLiteral("kas.RAF")));

    RapportVoorbeeld v(model(2), instellingen(true));
    QVERIFY(v.findChild<QToolButton *>(QStringLiteral("knopBestand"))->isEnabled());
    QVERIFY(!v.uitgevoerd());
    QVERIFY(v.bewaarBestand(map.filePath(QStringLiteral("r.pdf"))));
    QVERIFY(v.uitgevoerd());
    QVERIFY(v.bewaarArchief(map.filePath(QStringLiteral("r.RAF"))));
    QCOMPARE(LeesArchief(map.filePath(QStringLiteral("r.RAF"))), v.model());

    v.gaNaarPagina(2);
    // The test moves to page 2 first, so that opening the archive can be seen to reset the page to
    // 1.
    QVERIFY(v.openArchief(map.filePath(QStringLiteral("kas.RAF"))));
    QCOMPARE(v.model(), ander);
    QCOMPARE(v.huidigePagina(), 1);
    QCOMPARE(v.findChild<QLabel *>(QStringLiteral("paginaAantal"))->text(), QStringLiteral("van 4"));
    QCOMPARE(v.windowTitle(), QStringLiteral("Afdrukvoorbeeld - Kascontrole journaal"));

    // Saving an archive that was opened later says nothing about the report itself.
    RapportVoorbeeld w(model(2), instellingen(true));
    QVERIFY(w.openArchief(map.filePath(QStringLiteral("kas.RAF"))));
    QVERIFY(w.bewaarBestand(map.filePath(QStringLiteral("kas.pdf"))));
    QVERIFY(!w.uitgevoerd());

    // A file of plain text bytes with the archive extension must be refused. The shown model stays
    // the archive opened before, and the single message names the file by its bare name.
    QFile geen(map.filePath(QStringLiteral("x.RAF")));
    QVERIFY(geen.open(QIODevice::WriteOnly));
    geen.write("geen archief");
    geen.close();
    QVERIFY(!v.openArchief(geen.fileName()));
    QCOMPARE(v.model(), ander);
    QCOMPARE(script.meldingen(), QStringList{QStringLiteral("Het bestand x.RAF is geen rapportarchief")});

    // A file that cannot be written is told, not ignored.
    QVERIFY(!v.bewaarBestand(map.filePath(QStringLiteral("weg/r.pdf"))));
    // The second message carries the full path of the file and of the missing folder, in that
    // order.
    QCOMPARE(script.meldingen().size(), 2);
    QCOMPARE(script.meldingen().last(), QStringLiteral("Het bestand %1 kan niet geschreven worden: de map %2 bestaat niet.")
                                            .arg(map.filePath(QStringLiteral("weg/r.pdf")), map.filePath(QStringLiteral("weg"))));
}

// Row 0 builds the window and shows it maximized inside the timed part. Rows 1 and 2 start from an
// already drawn page 1 and then change the page or the zoom.
void TstVoorbeeld::vensterLeeftTijdensTekenen_data()
{
    QTest::addColumn<int>("stap");
    QTest::newRow("openen, gemaximaliseerd") << 0;
    QTest::newRow("volgende pagina") << 1;
    QTest::newRow("zoom 200%") << 2;
}

// A page of thousands of texts is drawn while the window keeps working: its timers
// run meanwhile, as they do for the layout before it, and then the page shows.
void TstVoorbeeld::vensterLeeftTijdensTekenen()
{
    QFETCH(int, stap);
    const PaginaModel m = zwaar(2);
    std::unique_ptr<RapportVoorbeeld> v;
    if (stap > 0) {
        v = std::make_unique<RapportVoorbeeld>(m, instellingen(true));
        v->show();
        QVERIFY(QTest::qWaitForWindowExposed(v.get()));
        QTRY_VERIFY(!beeldVan(*v).isNull());
    }
    // Row 0 has no window yet, so the earlier image is a null QImage, and any drawn page differs
    // from it.
    const QImage voor = v ? beeldVan(*v) : QImage();
    int tikken = 0;
    QTimer klok;
    // tikken is captured by reference. The timer fires only while the event loop runs, so the
    // count shows how often events were handled while the page was being drawn.
    connect(&klok, &QTimer::timeout, this, [&tikken] { ++tikken; });
    klok.start(5);
    switch (stap) {
    case 0:
        v = std::make_unique<RapportVoorbeeld>(m, instellingen(true));
        v->setWindowState(v->windowState() | Qt::WindowMaximized);
        v->show();
        // On screen before the page is drawn, and drawn at the size it shows at.
        QVERIFY(beeldVan(*v).isNull());
        break;
    case 1:
        v->volgendePagina();
        break;
    case 2:
        // Sets 200% directly on the window rather than through the combo box.
        v->zetZoom(RapportVoorbeeld::Zoom::Percentage, 200);
        break;
    }
    // QTRY_VERIFY keeps the event loop running until a new, non-null image is shown, or until its
    // timeout.
    QTRY_VERIFY(!beeldVan(*v).isNull() && beeldVan(*v) != voor);
    klok.stop();
    // Drawing such a page takes a good tenth of a second: the timer ran in it more than once.
    QVERIFY2(tikken > 1, qPrintable(QStringLiteral("the window stood still while the page was drawn (%1)").arg(tikken)));
    // Only row 1 moves to page 2; opening and zooming stay on page 1.
    QCOMPARE(v->huidigePagina(), stap == 1 ? 2 : 1);
}

QTEST_MAIN(TstVoorbeeld)
#include "tst_voorbeeld.moc"
