/*
 * Tests the report layout code from file to printed page. It covers writing and reading layouts,
 * rejecting unreadable, damaged or oversized ones, and binding elements to data sources. It also
 * covers the layout editor, both alone and opened from the system-report tab. vul gives a test
 * bookkeeping one debtor with one open invoice. opmaak builds a Rapport from a layout plus the two
 * side sources and lays it out over the reminder query, so two layouts can be compared by the
 * pages they produce. Editor and tab tests replace the show, preview and save hooks with lambdas,
 * so no window blocks and every result can be inspected.
 */
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "platform/db/Fouten.h"
#include "platform/report/RapportLayout.h"
#include "platform/widgets/KnopEdit.h"
#include "reports/AanmaningBrief.h"
#include "reports/DataPrintenDebiteuren.h"
#include "reports/Rapportgenerator.h"
#include "reports/ui/FrmLayoutEditor.h"
#include "reports/ui/TbsSysteemRapport.h"
#include "support/Bestanden.h"
#include "support/ProgrammaAfhandeling.h"
#include "support/TestBoekhouding.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QToolBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class TstRapportLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void bewarenEnLezenGeeftHetzelfde();
    void geenLayout_data();
    void geenLayout();
    void onbekendeBronOfVeld();
    void tabWeigertBeschadigdeLayout();
    void tabOpentVoorbeeldEnBewaart();
    void nieuweLayoutOnderGegevenNaam();
    void editorVoegtToeVerplaatstEnBindt();
    void tikfoutInVeldStoptNiets();
    void opmaakBegrensd();
    void sluitenMetWijzigingen_data();
    void sluitenMetWijzigingen();

private:
    // Lives as long as the test object. init points the user-scope INI settings into it before
    // every test function.
    QTemporaryDir m_instellingen;
};

namespace {

// Enough data for the reminder query to return exactly one row: the control record gets a licence
// place and name, and debtor 123 gets invoice 4567 whose balance equals its amount.
void vul(TestBoekhouding &fx)
{
    fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET Licentieplaats = 'Wolvega', Licentienaam = 'De Korenschoof'"));
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 123}, {"Naam", "Dam"}, {"Voorletters", "J."}, {"Adres", "Kerkstraat 1"}});
    fx.voegToe(QStringLiteral("DebiteurenFacturen"), {{"Debiteurennummer", 123}, {"Factuur", 4567}, {"Factuurdatum", QDate(2024, 3, 1)},
                                                      {"Bedrag", QVariant::fromValue(Currency::fromUnits(121))},
                                                      {"Saldo", QVariant::fromValue(Currency::fromUnits(121))}});
}

// Only the end of the selection is set; the start keeps its default. The reminder date lies after
// the administration date, as it would in a real run.
AanmaningParameters parameters()
{
    AanmaningParameters p;
    p.selectie.datumTm = QDate(2024, 12, 31);
    p.datumAanmaning = QDate(2024, 4, 15);
    p.datumAdministratie = QDate(2024, 3, 31);
    return p;
}

// Lays out a layout the way a reminder run would. The rows come from QueryDebAanm, and the two
// side sources come from the same parameters the query uses.
PaginaModel opmaak(const RapportLayout &layout)
{
    const AanmaningParameters p = parameters();
    TDataPrintenDebiteuren data;
    data.Aanmaningsdatum = p.datumAanmaning;
    std::unique_ptr<Databron> rijen = data.QueryDebAanm(p);
    Rapport r;
    BouwRapport(r, layout,
                {{BronAanmVar, TDataPrintenDebiteuren::AanmVar(p.datumAanmaning, p.datumAdministratie)},
                 {BronControlebestand, TDataPrintenDebiteuren::Controlebestand()}});
    // A fixed print moment makes the footer's AfdrukMoment element give the same text on every
    // run, so two layouts built a moment apart still produce equal pages.
    r.afdrukMoment = QDateTime(QDate(2024, 4, 15), QTime(10, 0));
    return r.opmaak(*rijen);
}

// Every kind of element, band and format once.
RapportLayout volledigeLayout()
{
    // Starts from the built-in letter and then adds a footer band and a summary band with the
    // element kinds and formats that the letter itself lacks.
    RapportLayout l = AanmaningBriefLayout(3);
    l.orientatie = Orientatie::Liggend;
    l.puntgrootte = 8.5;
    // The query text holds an SQL comment, angle brackets, an ampersand and double quotes. The
    // writer must escape all of them, and the reader must return them unchanged.
    l.sql = QStringLiteral("SELECT 1 -- <niet> & \"zo\"");
    LayoutElement moment;
    moment.soort = LayoutElement::Soort::AfdrukMoment;
    moment.rect = QRectF(0, 0, 40, 5);
    moment.tekst = QStringLiteral("dd-MM-yyyy HH:mm");
    LayoutElement blad;
    blad.rect = QRectF(140, 0, 35, 5);
    // Both page placeholders are filled at layout time; the round-trip test checks the result as
    // "Blad 1 van 2".
    blad.tekst = QStringLiteral("Blad {pagina} van {paginas}");
    blad.uitlijning = Uitlijning::Rechts;
    l.paginaVoet.hoogte = 6;
    l.paginaVoet.elementen = {moment, blad};
    LayoutElement kader;
    kader.soort = LayoutElement::Soort::Kader;
    kader.rect = QRectF(0, 0, 175, 8);
    kader.lijndikte = 0.35;
    LayoutElement totaal;
    totaal.soort = LayoutElement::Soort::Som;
    totaal.rect = QRectF(100, 1, 30, 5);
    totaal.veld = QStringLiteral("calcVervallenSaldo");
    totaal.formaat = {Formaat::Soort::Bedrag, 0, {}, true};
    totaal.uitlijning = Uitlijning::Midden;
    totaal.puntgrootte = 11;
    LayoutElement datum;
    datum.soort = LayoutElement::Soort::Veld;
    datum.rect = QRectF(0, 1, 40, 5);
    datum.bron = BronAanmVar;
    datum.veld = QStringLiteral("DatumAanmaning");
    datum.formaat = {Formaat::Soort::Datum, 2, QStringLiteral("d MMMM yyyy"), false};
    // The name also holds XML special characters, so element names are escaped as well as element
    // text.
    datum.naam = QStringLiteral("Datum & tijd <x>");
    l.samenvatting.hoogte = 10;
    // A summary that starts on a new page is one of the band settings the round trip must keep.
    l.samenvatting.nieuwePagina = true;
    l.samenvatting.elementen = {kader, totaal, datum};
    return l;
}

} // namespace

void TstRapportLayout::init()
{
    // The editor keeps its window in the settings store: not the real one.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_instellingen.filePath(QStringLiteral("config")));
}

// Checks the file round trip in two ways. The layout read back must equal the written one, and
// both must lay out to identical pages.
void TstRapportLayout::bewarenEnLezenGeeftHetzelfde()
{
    TestBoekhouding fx;
    vul(fx);
    const RapportLayout layout = volledigeLayout();
    const QString bestand = fx.map() + QStringLiteral("/Aanmaning.rtm");
    SchrijfLayout(layout, bestand);
    const RapportLayout gelezen = LeesLayout(bestand);
    QVERIFY(gelezen == layout);
    const PaginaModel voor = opmaak(layout);
    const PaginaModel na = opmaak(gelezen);
    QVERIFY(voor.aantalPaginas() == 2);
    // The dump comparison comes before the model comparison, so a mismatch is reported as the
    // differing page text rather than a bare false.
    QCOMPARE(na.volledigeDump(), voor.volledigeDump());
    QVERIFY(na == voor);
    // This shows that both placeholders were filled and that the layout spans two pages.
    QVERIFY(voor.tekstDump().contains(QStringLiteral("Blad 1 van 2")));

    // A report of the report generator keeps its query.
    const RapportLayout generator = GeneratorStandaardLayout(QStringLiteral("Debiteuren"), QStringLiteral("SELECT Nummer, Naam FROM Debiteuren"),
                                                             {QStringLiteral("Nummer"), QStringLiteral("Naam")});
    // The generator path goes through XML in memory (as stored in the report database) instead of
    // a file; the query text must survive there too.
    QVERIFY(LayoutUitXml(LayoutNaarXml(generator), QStringLiteral("item")) == generator);
}

// Each row gives raw file content and a piece of text that the resulting error message must
// contain.
void TstRapportLayout::geenLayout_data()
{
    QTest::addColumn<QByteArray>("inhoud");
    QTest::addColumn<QString>("melding");
    QTest::newRow("leeg") << QByteArray() << "geen rapportlayout";
    QTest::newRow("tekst") << QByteArray("Dit is een brief.\n") << "geen rapportlayout";
    QTest::newRow("ander formaat") << QByteArray("object ppReport: TppReport\n  OnPrint = ppReport1Print\nend\n") << "geen rapportlayout";
    QTest::newRow("andere xml") << QByteArray("<?xml version=\"1.0\"?><html><body/></html>") << "geen rapportlayout";
    // A version number above what the reader knows is refused, and the number appears in the
    // message.
    QTest::newRow("nieuwere versie") << QByteArray("<NorvekRapportlayout versie=\"2\"><Rapport/></NorvekRapportlayout>")
                                     << "van een nieuwere versie (2)";
    // The XML stops inside an open Band, so parsing fails before the document ends.
    QTest::newRow("afgebroken") << QByteArray("<NorvekRapportlayout versie=\"1\"><Rapport titel=\"x\"><Band soort=\"detail\" hoogte=\"5\">")
                                << "beschadigd";
    QTest::newRow("onbekend onderdeel") << QByteArray("<NorvekRapportlayout versie=\"1\"><Rapport><Script>x()</Script></Rapport></NorvekRapportlayout>")
                                        << "onbekend onderdeel <Script>";
    QTest::newRow("maat buiten bereik")
        << QByteArray("<NorvekRapportlayout versie=\"1\"><Rapport><Band soort=\"detail\" hoogte=\"5\"><Element soort=\"label\" x=\"0\" "
                      "y=\"0\" breedte=\"1e9\" hoogte=\"5\"/></Band></Rapport></NorvekRapportlayout>")
        << "breedte=\"1e9\"";
    QTest::newRow("veld zonder naam")
        << QByteArray("<NorvekRapportlayout versie=\"1\"><Rapport><Band soort=\"detail\" hoogte=\"5\"><Element soort=\"veld\" x=\"0\" "
                      "y=\"0\" breedte=\"10\" hoogte=\"5\"/></Band></Rapport></NorvekRapportlayout>")
        << "een veld zonder veld";
    // A band kind may appear only once per report; the message names the repeated kind.
    QTest::newRow("band twee keer")
        << QByteArray("<NorvekRapportlayout versie=\"1\"><Rapport><Band soort=\"detail\" hoogte=\"5\"/><Band soort=\"detail\" "
                      "hoogte=\"5\"/></Rapport></NorvekRapportlayout>")
        << "band detail";
    // Content after the root element counts as damage, even though the root itself is complete.
    QTest::newRow("tweede wortel") << QByteArray("<NorvekRapportlayout versie=\"1\"><Rapport/></NorvekRapportlayout><x/>") << "beschadigd";

    // What a layout may hold is bounded before anything of it is laid out.
    const auto layout = [](int groepen, int elementen, const QByteArray &tekst) {
        QByteArray xml = "<NorvekRapportlayout versie=\"1\"><Rapport titel=\"Groot\" bron=\"DBPipelineDebAanm\">";
        for (int g = 0; g < groepen; ++g)
            xml += "<Groep veld=\"Debiteurennummer\"/>";
        xml += "<Band soort=\"detail\" hoogte=\"5\">";
        for (int i = 0; i < elementen; ++i)
            xml += "<Element soort=\"label\" x=\"0\" y=\"0\" breedte=\"10\" hoogte=\"5\">" + tekst + "</Element>";
        return xml + "</Band></Rapport></NorvekRapportlayout>";
    };
    // The element count here is also far above the 2000 bound, yet the expected message is the
    // byte bound. This row therefore fixes that the file size is checked before anything is
    // parsed.
    QTest::newRow("130.000 elementen in 9,7 MB") << layout(0, 130000, "Tekst Tekst Tekst Tekst Tekst")
                                                << "de layout is te groot (meer dan 2097152 bytes)";
    // One element over the bound of 2000; each element is tiny, so the byte bound is not reached
    // first.
    QTest::newRow("2001 elementen") << layout(0, 2001, "x") << "de layout is te groot (meer dan 2000 elementen)";
    // One group over the bound of 20, with a single element.
    QTest::newRow("21 groepen") << layout(21, 1, "x") << "de layout is te groot (meer dan 20 groepen)";
    // One character over the text bound; the message also gives the line of the XML where it
    // occurs.
    QTest::newRow("een tekst van 10.001 tekens") << layout(0, 1, QByteArray(10001, 'x'))
                                                 << "de layout is te groot (een tekst van meer dan 10000 tekens op regel 1)";
    // The title attribute is one character over the 1000-character name bound, so attribute values
    // are limited separately from element text.
    QTest::newRow("een naam van 1001 tekens")
        << QByteArray("<NorvekRapportlayout versie=\"1\"><Rapport titel=\"" + QByteArray(1001, 'x') + "\"/></NorvekRapportlayout>")
        << "de layout is te groot (titel langer dan 1000 tekens op regel 1)";
}

// Every row must make LeesLayout throw EInOutError. Its message must start with the general "could
// not be opened" text for this file and then carry the row's specific reason.
void TstRapportLayout::geenLayout()
{
    QFETCH(QByteArray, inhoud);
    QFETCH(QString, melding);
    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("Aanmaning.rtm"));
    // A fresh temporary folder per row keeps one row's file from affecting the next.
    SchrijfBestand(bestand, inhoud);
    try {
        LeesLayout(bestand);
        QFAIL("read as a layout");
    } catch (const EInOutError &fout) {
        QVERIFY2(fout.melding().startsWith(LayoutNietGeopend(bestand, QString())) && fout.melding().contains(melding),
                 qPrintable(fout.melding()));
    }
    // The same from the report database, where no file size is checked first.
    QVERIFY_THROWS_EXCEPTION(EInOutError, LayoutUitXml(inhoud, QStringLiteral("item")));
}

// BouwRapport must refuse an element bound to a source it was not given, and also a field the
// source does not have. In each case the exception names the unknown name.
void TstRapportLayout::onbekendeBronOfVeld()
{
    TestBoekhouding fx;
    vul(fx);
    RapportLayout l = AanmaningBriefLayout(0);
    LayoutElement e;
    e.soort = LayoutElement::Soort::Veld;
    e.rect = QRectF(0, 0, 10, 5);
    e.bron = QStringLiteral("DBPipelineOnbekend");
    e.veld = QStringLiteral("Naam");
    l.detail.elementen.append(e);
    Rapport r;
    try {
        // Both known side sources are supplied, so only the element's own source can be at fault.
        BouwRapport(r, l, {{BronAanmVar, TDataPrintenDebiteuren::AanmVar({}, {})}, {BronControlebestand, TDataPrintenDebiteuren::Controlebestand()}});
        QFAIL("unknown source accepted");
    } catch (const Exception &fout) {
        QVERIFY2(fout.melding().contains(QStringLiteral("DBPipelineOnbekend")), qPrintable(fout.melding()));
    }
    // The same appended element is reused: it now has a valid source but a field that does not
    // exist.
    l.detail.elementen.last().bron = BronAanmVar;
    l.detail.elementen.last().veld = QStringLiteral("Bestaatniet");
    // A fresh Rapport, so nothing left from the failed first build can affect the second.
    Rapport r2;
    try {
        BouwRapport(r2, l, {{BronAanmVar, TDataPrintenDebiteuren::AanmVar({}, {})}, {BronControlebestand, TDataPrintenDebiteuren::Controlebestand()}});
        QFAIL("unknown field accepted");
    } catch (const Exception &fout) {
        QVERIFY2(fout.melding().contains(QStringLiteral("Bestaatniet")), qPrintable(fout.melding()));
    }
}

// A layout file with a version too new for the reader must not open the editor from the tab. The
// user sees one message, and the same text goes to the log.
void TstRapportLayout::tabWeigertBeschadigdeLayout()
{
    TestBoekhouding fx;
    MeldingScript script;
    // DataDirectory decides where AanmaningLayoutBestand points, so the default file lies in the
    // fixture's folder.
    Hoofdscherm().DataDirectory = fx.map() + u'/';
    const QString bestand = fx.map() + QStringLiteral("/Factuur.rtm");
    SchrijfBestand(bestand, QByteArrayLiteral("<NorvekRapportlayout versie=\"7\"/>"));
    TTbsSysteemRapport tab;
    // Before anything is typed, the tab's edit already holds the default reminder layout path.
    QCOMPARE(tab.RzButtonEditLayout->text(), AanmaningLayoutBestand());
    bool geopend = false;
    // Replaces the tab's way of showing the editor; the flag records whether it was reached at
    // all.
    tab.editorTonen = [&](TFrmLayoutEditor &) { geopend = true; };
    tab.RzButtonEditLayout->setText(bestand);
    tab.ButtonStartClick();
    QVERIFY(!geopend);
    const QString melding = QStringLiteral("Layout %1 kon niet geopend worden: de layout is van een nieuwere versie (7)").arg(bestand);
    QCOMPARE(script.meldingen(), QStringList{melding});
    QVERIFY(fx.logboek().join(QString()).contains(melding));
}

// An empty path edit opens the default reminder layout. The hook captures the layout the editor
// received, runs a preview into a local model, records the page count and the first line of page
// 0, and saves.
void TstRapportLayout::tabOpentVoorbeeldEnBewaart()
{
    TestBoekhouding fx;
    vul(fx);
    Hoofdscherm().DataDirectory = fx.map() + u'/';
    TTbsSysteemRapport tab;
    // Clearing the edit is what makes the tab fall back to the default layout file.
    tab.RzButtonEditLayout->clear();
    RapportLayout gezien;
    QStringList bronnen;
    tab.editorTonen = [&](TFrmLayoutEditor &editor) {
        gezien = editor.layout();
        PaginaModel model;
        editor.toonVoorbeeld = [&](const PaginaModel &m, RapportInstellingen &) { model = m; };
        editor.Voorbeeld();
        bronnen << QString::number(model.aantalPaginas()) << model.paginaTeksten(0).first();
        // QVERIFY inside the lambda only leaves the lambda, but the failure is still recorded for
        // the test.
        QVERIFY(editor.Opslaan());
    };
    tab.ButtonStartClick();
    // No layout yet: the built-in letter is the sample, previewed on the live data and
    // saved as the data folder's layout.
    QVERIFY(gezien == AanmaningBriefLayout(0));
    // One page for the single debtor, whose name line comes first on it.
    QCOMPARE(bronnen, (QStringList{QStringLiteral("1"), QStringLiteral("J. Dam")}));
    QVERIFY(LeesLayout(AanmaningLayoutBestand()) == AanmaningBriefLayout(0));
}

// A name of a file that is not there yet: said so, the reminders' layout (here the
// built-in letter) opens, and saving writes that name, never "Aanmaning.rtm".
void TstRapportLayout::nieuweLayoutOnderGegevenNaam()
{
    // Filled data is needed because the tab previews and saves against the live bookkeeping.
    TestBoekhouding fx;
    vul(fx);
    MeldingScript script;
    Hoofdscherm().DataDirectory = fx.map() + u'/';
    const QString nieuw = fx.map() + QStringLiteral("/Factuur.rtm");
    TTbsSysteemRapport tab;
    tab.RzButtonEditLayout->setText(nieuw);
    bool geopend = false;
    tab.editorTonen = [&](TFrmLayoutEditor &editor) {
        geopend = true;
        QVERIFY(editor.layout() == AanmaningBriefLayout(0));
        QVERIFY(editor.Opslaan());
    };
    tab.ButtonStartClick();
    QVERIFY(geopend);
    QCOMPARE(script.meldingen(),
             QStringList{QStringLiteral("Layout %1 bestaat nog niet; de nieuwe layout wordt onder deze naam opgeslagen").arg(nieuw)});
    QVERIFY(LeesLayout(nieuw) == AanmaningBriefLayout(0));
    // Confirms the save went to the typed name and not to the default reminder file.
    QVERIFY(!QFile::exists(AanmaningLayoutBestand()));
}

// Drives the editor without a window. It adds a field, moves it, adds a second one bound to the
// side source, and adds a sum in the summary. The test then saves through a replaced save hook and
// checks that the file read back lays out with the bound values.
void TstRapportLayout::editorVoegtToeVerplaatstEnBindt()
{
    TestBoekhouding fx;
    vul(fx);
    RapportLayout leeg;
    leeg.titel = QStringLiteral("Proef");
    leeg.bron = BronDebAanm;
    leeg.detail.hoogte = 6;
    // The map gives each source's field names; these are the only fields the editor offers and
    // accepts for binding.
    TFrmLayoutEditor editor(leeg, {{BronDebAanm, {QStringLiteral("Factuur"), QStringLiteral("Saldo")}},
                                   {BronAanmVar, {QStringLiteral("DatumAanmaning")}}});
    editor.kiesBand({Band::Soort::Detail, -1});
    // voegToe returns the index of the new element; a new field takes the first field of the
    // report's own source.
    QCOMPARE(editor.voegToe(LayoutElement::Soort::Veld), 0);
    QCOMPARE(editor.layout().detail.elementen.at(0).veld, QStringLiteral("Factuur"));
    // Dragged by the user: moved and sized on the page.
    editor.elementVerplaatst({Band::Soort::Detail, -1}, 0, QRectF(10, 0.5, 25, 5));
    editor.voegToe(LayoutElement::Soort::Veld);
    // wijzigElement changes the chosen element, which after voegToe is the one just added.
    editor.wijzigElement([](LayoutElement &e) {
        e.bron = BronAanmVar;
        e.veld = QStringLiteral("DatumAanmaning");
        e.formaat.soort = Formaat::Soort::Datum;
        e.rect.moveTo(40, 0.5);
    });
    editor.kiesBand({Band::Soort::Samenvatting, -1});
    editor.voegToe(LayoutElement::Soort::Som);
    editor.wijzigElement([](LayoutElement &e) { e.veld = QStringLiteral("Saldo"); });
    // The summary band was empty, so the sum is its element 0; choosing a band limits the element
    // index to that band.
    QCOMPARE(editor.gekozenElement(), 0);
    // The panel shows the chosen element; typing there changes it.
    QVERIFY(editor.isGewijzigd());

    const QString bestand = fx.map() + QStringLiteral("/Proef.rtm");
    // Replaces the editor's save step; returning true tells Opslaan the layout was stored, which
    // clears the changed flag.
    editor.opslaan = [&](const RapportLayout &l) {
        SchrijfLayout(l, bestand);
        return true;
    };
    QVERIFY(editor.Opslaan());
    QVERIFY(!editor.isGewijzigd());
    const RapportLayout gelezen = LeesLayout(bestand);
    QVERIFY(gelezen == editor.layout());
    // The drag position survives saving and reading exactly, including the half-millimetre top.
    QCOMPARE(gelezen.detail.elementen.at(0).rect, QRectF(10, 0.5, 25, 5));
    QCOMPARE(gelezen.detail.elementen.at(1).bron, BronAanmVar);
    const QString tekst = opmaak(gelezen).tekstDump();
    // The detail line shows the invoice number and the formatted reminder date side by side. The
    // sum shows the balance with a decimal comma.
    QVERIFY2(tekst.contains(QStringLiteral("4567 | 15-04-2024")) && tekst.contains(QStringLiteral("121,00")), qPrintable(tekst));
}

// One typo in the editor's "Veld:" box, then "Voorbeeld": told with the layout's name
// and the field, and the program goes on.
void TstRapportLayout::tikfoutInVeldStoptNiets()
{
    TestBoekhouding fx;
    vul(fx);
    MeldingScript script;
    // ProgrammaAfhandeling catches what ButtonStartClick lets escape; gestopt then shows whether
    // the program would have stopped.
    ProgrammaAfhandeling afhandeling;
    Hoofdscherm().DataDirectory = fx.map() + u'/';
    TTbsSysteemRapport tab;
    tab.RzButtonEditLayout->clear();
    bool getoond = false;
    tab.editorTonen = [&](TFrmLayoutEditor &editor) {
        editor.toonVoorbeeld = [&](const PaginaModel &, RapportInstellingen &) { getoond = true; };
        editor.kiesBand({Band::Soort::Detail, -1});
        editor.kiesElement(4);
        QCOMPARE(editor.ComboVeld->currentText(), QStringLiteral("Saldo"));
        editor.ComboVeld->setEditText(QStringLiteral("Sald0"));
        // Typing into the combo writes through to the layout at once, without leaving the box
        // first.
        QCOMPARE(editor.layout().detail.elementen.at(4).veld, QStringLiteral("Sald0"));
        // The preview is started through the toolbar action, found by its caption, just as a user
        // would click it.
        for (QAction *a : editor.Werkbalk->actions()) {
            if (a->text() == QStringLiteral("Voorbeeld"))
                a->trigger();
        }
    };
    afhandeling.voerUit([&] { tab.ButtonStartClick(); });
    QCOMPARE(afhandeling.gestopt, 0);
    // The preview hook is never reached, because the bad field is caught while the report is
    // built.
    QVERIFY(!getoond);
    // The message names the default layout file, the mistyped field and the source it was looked
    // up in.
    QCOMPARE(script.meldingen(), QStringList{QStringLiteral("Layout %1 kon niet geopend worden: het veld Sald0 bestaat niet in de "
                                                            "gegevensbron DBPipelineDebAanm")
                                                 .arg(AanmaningLayoutBestand())});
}

// A layout at the bound of its elements is still laid out; a run that would show more
// than its bound stops with a message.
void TstRapportLayout::opmaakBegrensd()
{
    TestBoekhouding fx;
    vul(fx);
    RapportLayout l;
    l.titel = QStringLiteral("Veel");
    l.bron = BronDebAanm;
    l.detail.hoogte = 5;
    for (int i = 0; i < RapportLayoutBestand::GrootsteAantalElementen; ++i) {
        LayoutElement e;
        // Elements are spread so no two share a position: x runs 0..169 and then wraps, while y
        // grows by a thousandth per wrap. For example, i = 171 gives x 1, y 0.001.
        e.rect = QRectF(i % 170, (i / 170) * 0.001, 10, 5);
        e.tekst = QStringLiteral("regel die zich over meer regels uitstrekt");
        // Stretchable labels with text longer than their width grow over several lines, so each
        // element produces more than one page part.
        e.rekbaar = true;
        l.detail.elementen.append(e);
    }
    // A layout with exactly the largest allowed number of elements still passes the reader's
    // bounds.
    QVERIFY(LayoutUitXml(LayoutNaarXml(l), QStringLiteral("Veel")) == l);
    const AanmaningParameters p = parameters();
    TDataPrintenDebiteuren data;
    std::unique_ptr<Databron> rijen = data.QueryDebAanm(p);
    rijen->open();
    Rapport r;
    const PaginaModel model = AanmaningenOpmaken(r, l, QStringLiteral("Veel"), p, *rijen);
    QVERIFY(model.aantalPaginas() >= 1);

    Rapport klein;
    // Lowering the bound on this Rapport alone makes the same layout fail on its count of laid-out
    // parts.
    klein.grootsteAantalOnderdelen = 5000;
    try {
        AanmaningenOpmaken(klein, l, QStringLiteral("Veel"), p, *rijen);
        QFAIL("laid out");
    } catch (const ERapportTeGroot &fout) {
        // The bound appears with a dot as thousands separator, and the message tells the user to
        // narrow the selection.
        QCOMPARE(fout.melding(), QStringLiteral("Het rapport Veel wordt te groot: meer dan 5.000 onderdelen op de pagina's. Maak de "
                                                "selectie kleiner."));
    }
}


// A changed layout and the editor closed: "Wilt u de wijzigingen opslaan ?" Ja stores and
// closes, Nee closes without storing, Escape (the desktop's way back) keeps the editor
// with the work - whether the editor was closed by Escape or by its close button.
void TstRapportLayout::sluitenMetWijzigingen_data()
{
    // false closes with Escape, true with the window's close button.
    QTest::addColumn<bool>("sluitknop");
    QTest::addColumn<int>("antwoord"); // 1 Ja, 0 Nee, -1 Escape
    // Whether the editor should still be visible after answering.
    QTest::addColumn<bool>("open");
    // How many times the save hook should have run.
    QTest::addColumn<int>("opgeslagen");

    // Two ways of closing times three answers gives six rows.
    for (const bool sluitknop : {false, true}) {
        const char *hoe = sluitknop ? "close button" : "Escape";
        QTest::addRow("%s, Ja", hoe) << sluitknop << 1 << false << 1;
        QTest::addRow("%s, Nee", hoe) << sluitknop << 0 << false << 0;
        QTest::addRow("%s, Escape in the question", hoe) << sluitknop << -1 << true << 0;
    }
}

// A real window is shown, so Escape and close travel the normal event path. The answer to the
// question is scripted beforehand, so no dialog waits.
void TstRapportLayout::sluitenMetWijzigingen()
{
    QFETCH(bool, sluitknop);
    QFETCH(int, antwoord);
    QFETCH(bool, open);
    QFETCH(int, opgeslagen);
    TestBoekhouding fx;
    RapportLayout leeg;
    leeg.titel = QStringLiteral("Proef");
    leeg.bron = BronDebAanm;
    TFrmLayoutEditor editor(leeg, {{BronDebAanm, {QStringLiteral("Factuur")}}});
    int keer = 0;
    // Counts every save and always reports success, since keer is at least 1 after the increment.
    editor.opslaan = [&](const RapportLayout &) { return ++keer > 0; };
    editor.show();
    // Waiting for exposure makes sure the key click reaches a visible, active window.
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.kiesBand({Band::Soort::Detail, -1});
    editor.voegToe(LayoutElement::Soort::Veld);
    // Adding an element marks the layout as changed, which is what makes closing ask the question.
    QVERIFY(editor.isGewijzigd());

    MeldingScript meldingen;
    // Escape in the question behaves as neither yes nor no, so the editor must stay open.
    if (antwoord < 0)
        meldingen.antwoordEscape();
    else
        meldingen.antwoorden({antwoord == 1});
    if (sluitknop)
        editor.close();
    else
        QTest::keyClick(&editor, Qt::Key_Escape);
    // Exactly one question is asked, whichever way the editor was closed.
    QCOMPARE(meldingen.vragen(), QStringList{QStringLiteral("De layout is gewijzigd. Wilt u de wijzigingen opslaan ?")});
    QCOMPARE(editor.isVisible(), open);
    QCOMPARE(keer, opgeslagen);
    // The editor stays open with the work still marked as unsaved.
    if (open)
        QVERIFY(editor.isGewijzigd());
}

QTEST_MAIN(TstRapportLayout)
#include "tst_rapportlayout.moc"
