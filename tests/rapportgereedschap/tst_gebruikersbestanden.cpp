// Every file of the report tools that the user picks, types or keeps (the reminder
// layout "Aanmaning.rtm", a layout opened on the layout tab, a report of the report
// generator, a report archive ".RAF", the report database "KalvorRapport.mdb", the
// generator's data dictionary in the bookkeeping) is
// fed a damaged, a huge and a wrong-field version. Each is refused by the run that
// reads it with one Dutch message naming the file and the cause; nothing is shown or
// printed, and the program's exception handler never stops the program.

#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "platform/db/Verbinding.h"
#include "platform/report/RapportLayout.h"
#include "platform/report/Rapportarchief.h"
#include "platform/widgets/KnopEdit.h"
#include "reports/AanmaningBrief.h"
#include "reports/DataPrintenDebiteuren.h"
#include "reports/DataRapport.h"
#include "reports/Rapportgenerator.h"
#include "reports/ui/FrmLayoutEditor.h"
#include "reports/ui/TbsRapportgenerator.h"
#include "reports/ui/TbsSysteemArchief.h"
#include "reports/ui/TbsSysteemRapport.h"
#include "support/Bestanden.h"
#include "support/ProgrammaAfhandeling.h"
#include "support/TestBoekhouding.h"

#include <QFileInfo>
#include <QListWidget>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

namespace {

// Lezer picks the run that reads the file and Soort how the file is spoiled; both reach the data
// rows as int and are cast back in bestanden().
enum class Lezer { Aanmaning, Layouttab, Generatorrapport, Archief, Rapportdatabase, Woordenboek };
enum class Soort { Beschadigd, Enorm, VerkeerdVeld };

// Path of a prepared file in the source tree; the truncated and the wrong-field layouts come from
// here.
QString fixture(const QString &naam)
{
    return TestBoekhouding::bronmap() + QStringLiteral("tests/rapportgereedschap/bestanden/") + naam;
}

// Sets a licence place, one debtor and one open invoice of 121 units, so a run that gets past its
// file check has a row to lay out.
void vul(TestBoekhouding &fx)
{
    fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET Licentieplaats = 'Wolvega'"));
    fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 123}, {"Naam", "Dam"}});
    fx.voegToe(QStringLiteral("DebiteurenFacturen"), {{"Debiteurennummer", 123}, {"Factuur", 4567}, {"Factuurdatum", QDate(2024, 3, 1)},
                                                      {"Bedrag", QVariant::fromValue(Currency::fromUnits(121))},
                                                      {"Saldo", QVariant::fromValue(Currency::fromUnits(121))}});
}

// The layout that was once accepted and then took minutes and gigabytes: 130,000
// labels, 9.7 MB.
QByteArray enormeLayout(const QString &bron)
{
    // One detail band holding 130,000 identical labels. The bron attribute is the reader's real
    // data source, so size is the only thing wrong with this layout.
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NorvekRapportlayout versie=\"1\">\n <Rapport titel=\"Aanmaning\" bron=\""
        + bron.toUtf8() + "\">\n  <Band soort=\"detail\" hoogte=\"5\">\n";
    for (int i = 0; i < 130000; ++i)
        xml += "   <Element soort=\"label\" x=\"0\" y=\"0\" breedte=\"10\" hoogte=\"5\">Tekst</Element>\n";
    xml += "  </Band>\n </Rapport>\n</NorvekRapportlayout>\n";
    return xml;
}

// A one-page archive model with a single text element at horizontal position x; passing NaN for x
// gives the wrong-field archive.
PaginaModel eenPagina(double x)
{
    PaginaModel model;
    model.titel = QStringLiteral("Saldilijst debiteuren");
    Pagina p;
    PaginaElement e;
    e.rect = QRectF(x, 10, 80, 6);
    e.tekst = model.titel;
    e.lettertype = QStringLiteral("DejaVu Sans");
    p.elementen.append(e);
    model.paginas.append(p);
    return model;
}

// A file of the size given that holds nothing but its first bytes (sparse: cheap).
void groot(const QString &pad, const QByteArray &begin, qint64 grootte)
{
    // Writes the first bytes, then resize() extends the file to grootte with zeros, so a size past
    // a reader's limit can be made without writing it.
    SchrijfBestand(pad, begin);
    QFile f(pad);
    QVERIFY(f.resize(grootte));
}

} // namespace

class TstGebruikersbestanden : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void bestanden_data();
    void bestanden();

private:
    std::unique_ptr<QTemporaryDir> m_instellingen;
};

void TstGebruikersbestanden::init()
{
    // Each row gets a new settings directory, so a path that one reader stores never reaches the
    // next row.
    m_instellingen = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_instellingen->filePath(QStringLiteral("config")));
}

void TstGebruikersbestanden::bestanden_data()
{
    QTest::addColumn<int>("lezer");
    QTest::addColumn<int>("soort");
    QTest::addColumn<QString>("oorzaak");
    // Each row holds a name, the reader, the spoiling and the cause text that both the shown
    // message and the log must contain.
    const auto rij = [](const char *naam, Lezer l, Soort s, const char *oorzaak) {
        QTest::newRow(naam) << int(l) << int(s) << QString::fromUtf8(oorzaak);
    };
    rij("aanmaning beschadigd", Lezer::Aanmaning, Soort::Beschadigd, "kon niet geopend worden: het bestand is beschadigd");
    rij("aanmaning enorm", Lezer::Aanmaning, Soort::Enorm, "kon niet geopend worden: de layout is te groot");
    // The wrong-field layout binds field Sald0, which the source DBPipelineDebAanm does not have;
    // the cause names that source.
    rij("aanmaning verkeerd veld", Lezer::Aanmaning, Soort::VerkeerdVeld,
        "kon niet geopend worden: het veld Sald0 bestaat niet in de gegevensbron DBPipelineDebAanm");
    rij("layouttab beschadigd", Lezer::Layouttab, Soort::Beschadigd, "kon niet geopend worden: het bestand is beschadigd");
    rij("layouttab enorm", Lezer::Layouttab, Soort::Enorm, "kon niet geopend worden: de layout is te groot");
    rij("layouttab verkeerd veld", Lezer::Layouttab, Soort::VerkeerdVeld,
        "kon niet geopend worden: het veld Sald0 bestaat niet in de gegevensbron DBPipelineDebAanm");
    rij("generatorrapport beschadigd", Lezer::Generatorrapport, Soort::Beschadigd,
        "kon niet geopend worden: het bestand is beschadigd");
    rij("generatorrapport enorm", Lezer::Generatorrapport, Soort::Enorm, "kon niet geopend worden: de layout is te groot");
    // For a generator report the cause names the source Gegevens instead of the reminder pipeline.
    rij("generatorrapport verkeerd veld", Lezer::Generatorrapport, Soort::VerkeerdVeld,
        "kon niet geopend worden: het veld Sald0 bestaat niet in de gegevensbron Gegevens");
    rij("archief beschadigd", Lezer::Archief, Soort::Beschadigd, "is beschadigd");
    // The enormous archive is one byte past Rapportarchief::GrootsteBestand and must be refused on
    // size, not on content.
    rij("archief enorm", Lezer::Archief, Soort::Enorm, "is te groot (meer dan 256 MB)");
    rij("archief verkeerd veld", Lezer::Archief, Soort::VerkeerdVeld, "is beschadigd");
    rij("rapportdatabase beschadigd", Lezer::Rapportdatabase, Soort::Beschadigd, "is geen rapportdatabase of is beschadigd");
    // A 1 GiB file of zeros carries no database header, so it gets the same cause as the damaged
    // file.
    rij("rapportdatabase enorm", Lezer::Rapportdatabase, Soort::Enorm, "is geen rapportdatabase of is beschadigd");
    rij("rapportdatabase verkeerd veld", Lezer::Rapportdatabase, Soort::VerkeerdVeld, "heeft geen kolom Template in de tabel rbItem");
    rij("woordenboek beschadigd", Lezer::Woordenboek, Soort::Beschadigd, "kan niet worden gelezen: de tabellen zijn beschadigd");
    // The enormous dictionary has 50,000 generated fields, well past the 20,000 rows the cause
    // names.
    rij("woordenboek enorm", Lezer::Woordenboek, Soort::Enorm, "kan niet worden gelezen: de tabel rbField heeft meer dan 20.000 regels");
    rij("woordenboek verkeerd veld", Lezer::Woordenboek, Soort::VerkeerdVeld,
        "kan niet worden gelezen: de tabel rbField heeft geen kolom FieldAlias");
}

void TstGebruikersbestanden::bestanden()
{
    QFETCH(int, lezer);
    QFETCH(int, soort);
    QFETCH(QString, oorzaak);
    TestBoekhouding fx;
    vul(fx);
    // Every reader looks for its files in the data directory, which here is the test bookkeeping's
    // folder.
    Hoofdscherm().DataDirectory = fx.map() + u'/';
    MeldingScript script;
    // MeldingScript collects the messages instead of showing them; ProgrammaAfhandeling runs each
    // call and counts in gestopt how often the program would have been stopped.
    ProgrammaAfhandeling afhandeling;
    bool getoond = false;
    // Every preview or dialog hook below sets getoond. The test requires it to stay false, because
    // nothing may be shown from a refused file.
    const auto toon = [&getoond](const PaginaModel &, RapportInstellingen &) { getoond = true; };
    QString naam;   // how the message names the file

    switch (Lezer(lezer)) {
    case Lezer::Aanmaning:
    case Lezer::Layouttab: {
        // The reminder run reads its layout from its fixed place; the layout tab reads whatever
        // path is typed into its edit.
        const QString pad = Lezer(lezer) == Lezer::Aanmaning ? AanmaningLayoutBestand() : fx.map() + QStringLiteral("/Proef.rtm");
        naam = pad;
        if (Soort(soort) == Soort::Beschadigd)
            SchrijfBestand(pad, LeesBestand(fixture(QStringLiteral("afgebroken.rtm"))));
        else if (Soort(soort) == Soort::Enorm)
            SchrijfBestand(pad, enormeLayout(BronDebAanm));
        else
            SchrijfBestand(pad, LeesBestand(fixture(QStringLiteral("Sald0.rtm"))));
        if (Lezer(lezer) == Lezer::Aanmaning) {
            AanmaningParameters p;
            p.selectie.datumTm = QDate(2024, 12, 31);
            p.datumAanmaning = QDate(2024, 4, 15);
            afhandeling.voerUit([&] {
                AanmaningenPrinten(p, [&](const PaginaModel &m, RapportInstellingen &i) {
                    toon(m, i);
                    return true;
                });
            });
        } else {
            TTbsSysteemRapport tab;
            tab.RzButtonEditLayout->setText(pad);
            // The editor hook opens the preview straight away, so a layout that did load would
            // reach toon.
            tab.editorTonen = [&](TFrmLayoutEditor &editor) {
                editor.toonVoorbeeld = toon;
                editor.Voorbeeld();
            };
            afhandeling.voerUit([&] { tab.ButtonStartClick(); });
        }
        break;
    }
    case Lezer::Generatorrapport: {
        // Openen only succeeds with a report database beside the bookkeeping, so an empty one is
        // made first.
        MaakLegeRapportdatabase(fx.map() + u'/' + RapportbestandNaam);
        TFrmPrintRapportgenerator form;
        QVERIFY(form.Openen());
        RapportLayout layout = GeneratorStandaardLayout(QStringLiteral("Openstaand"), QStringLiteral("SELECT Factuur, Saldo FROM DebiteurenFacturen"),
                                                        {QStringLiteral("Factuur"), QStringLiteral("Saldo")});
        QByteArray sjabloon;
        if (Soort(soort) == Soort::Beschadigd) {
            // Cutting valid XML at 300 bytes ends the document part-way through.
            sjabloon = LayoutNaarXml(layout).left(300);
        } else if (Soort(soort) == Soort::Enorm) {
            sjabloon = enormeLayout(GeneratorBron);
        } else {
            // The last detail element is bound to Sald0, a field the query does not return.
            layout.detail.elementen.last().veld = QStringLiteral("Sald0");
            sjabloon = LayoutNaarXml(layout);
        }
        RapportItem item;
        item.naam = QStringLiteral("Openstaand");
        // The spoiled template is stored as the item's layout and the item is chosen, so Voorbeeld
        // reads it. The message names the item, not a file.
        form.kiesItem(form.DataRapport.bewaarItem(item, sjabloon));
        naam = item.naam;
        form.toonVoorbeeld = toon;
        afhandeling.voerUit([&] { form.Voorbeeld(); });
        break;
    }
    case Lezer::Archief: {
        const QString pad = fx.map() + QStringLiteral("/Saldi.RAF");
        naam = pad;
        if (Soort(soort) == Soort::Beschadigd) {
            QByteArray inhoud = ArchiefInhoud(eenPagina(20));
            // XOR with 0x11 flips bits in a byte ten from the end, so the damage lies past the
            // start of the file.
            inhoud[inhoud.size() - 10] = char(inhoud.at(inhoud.size() - 10) ^ 0x11);
            SchrijfBestand(pad, inhoud);
        } else if (Soort(soort) == Soort::Enorm) {
            groot(pad, ArchiefInhoud(eenPagina(20)), Rapportarchief::GrootsteBestand + 1);
        } else {
            // Whole and with a right checksum, but a position that is no number.
            SchrijfBestand(pad, ArchiefInhoud(eenPagina(std::nan(""))));
        }
        TTbsSysteemArchief tab;
        tab.JvComboEditArchiefbestand->setText(pad);
        tab.toonVoorbeeld = toon;
        afhandeling.voerUit([&] { tab.ButtonStartClick(); });
        break;
    }
    case Lezer::Rapportdatabase:
    case Lezer::Woordenboek: {
        const QString pad = fx.map() + u'/' + RapportbestandNaam;
        naam = RapportbestandNaam;
        if (Lezer(lezer) == Lezer::Woordenboek) {
            // The dictionary comes with the bookkeeping the user opened.
            MaakLegeRapportdatabase(pad);
            // The dictionary is read from the bookkeeping the user opened, so the message names
            // that file and not the report database.
            naam = QFileInfo(fx.bestand()).fileName();
            if (Soort(soort) == Soort::Beschadigd) {
                // rbField becomes a view over a table that is then dropped: the name still exists,
                // but reading it fails.
                fx.db().voerUit(QStringLiteral("ALTER TABLE rbField RENAME TO rbFieldWeg"));
                fx.db().voerUit(QStringLiteral("CREATE VIEW rbField AS SELECT * FROM rbFieldWeg"));
                fx.db().voerUit(QStringLiteral("DROP TABLE rbFieldWeg"));
            } else if (Soort(soort) == Soort::Enorm) {
                // A recursive CTE inserts fields one to 50,000 in a single statement.
                fx.db().voerUit(QStringLiteral(
                    "WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < 50000) "
                    "INSERT INTO rbField (TableName, FieldName, FieldAlias, DataType, Selectable, Searchable, Sortable, "
                    "AutoSearch, Mandatory) SELECT 'Debiteuren', 'Veld' || i, 'Veld' || i, 'dtString', 1, 1, 1, 0, 0 FROM r"));
            } else {
                fx.db().voerUit(QStringLiteral("ALTER TABLE rbField RENAME COLUMN FieldAlias TO Alias"));
            }
        } else if (Soort(soort) == Soort::Beschadigd) {
            // A file with the report database's name whose content is not an SQLite database.
            SchrijfBestand(pad, QByteArrayLiteral("Standard Jet DB\0\0\0\0 geen SQLite"));
        } else if (Soort(soort) == Soort::Enorm) {
            // 1 << 30 bytes is 1 GiB of zeros, with no header at all.
            groot(pad, QByteArray(), qint64(1) << 30);
        } else {
            Verbinding db(QStringLiteral("verkeerd"));
            db.setSlot(Verbinding::Slot::Geen);
            db.open(pad, true);
            // Builds rbFolder and an rbItem table that has a Layout column but no Template column.
            db.voerUit(QStringLiteral("CREATE TABLE rbFolder (FolderId INTEGER, FolderName TEXT, ParentId INTEGER)"));
            db.voerUit(QStringLiteral("CREATE TABLE rbItem (ItemId INTEGER, FolderId INTEGER, ItemName TEXT, ItemSize INTEGER, "
                                      "ItemType INTEGER, Modified REAL, Deleted REAL, Layout BLOB)"));
        }
        TTbsRapportgenerator tab;
        // The run hook stands in for the generator form. dialoogTonen records any dialog as shown
        // and rejects it, so the form's Uitvoeren can be driven without showing anything.
        tab.generatorUitvoeren = [&](TFrmPrintRapportgenerator &form) {
            form.dialoogTonen = [&](QDialog &) {
                getoond = true;
                return 0;
            };
            form.Uitvoeren();
        };
        afhandeling.voerUit([&] { tab.ButtonStartClick(); });
        break;
    }
    }

    // Exactly one message must appear, naming the file or item and the cause. The same cause must
    // also reach the log, and the program must not have been stopped.
    QCOMPARE(afhandeling.gestopt, 0);
    QVERIFY(!getoond);
    QCOMPARE(script.meldingen().size(), 1);
    const QString melding = script.meldingen().first();
    QVERIFY2(melding.contains(naam) && melding.contains(oorzaak), qPrintable(melding));
    QVERIFY2(fx.logboek().join(QString()).contains(oorzaak), qPrintable(fx.logboek().join(u'\n')));
}

QTEST_MAIN(TstGebruikersbestanden)
#include "tst_gebruikersbestanden.moc"
