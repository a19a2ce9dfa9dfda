/*
 * Tests the printout of the chart of accounts and its range normalisation. The helpers fill a
 * fixture with four accounts and six subtotal masks, then read the Overzicht scratch table back as
 * compact strings. They also strip the print moment from page dumps and replace the dialog's
 * preview callback so that each page model is captured instead of shown. Tests call
 * ButtonStartClick directly, then compare the scratch rows, the captured model and the
 * OverzichtInGebruik flag in Controlebestand. The dialog's name lookup is replaced the same way,
 * through kiesRekening.
 */
#include "common/Meldingen.h"
#include "data/DataModules.h"
#include "data/StandQrp.h"
#include "masterdata/GrootboekSchema.h"
#include "masterdata/ui/FrmPrtGrbSchema.h"
#include "platform/report/PaginaModel.h"
#include "platform/report/Rapport.h"
#include "platform/report/RapportUitvoer.h"
#include "platform/widgets/KnopEdit.h"
#include "support/TestBoekhouding.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

namespace {

// Adds one account with a default for each column the chart prints. Entries in extra then override
// those defaults or add columns such as Verdichten and Vervallen.
void rekening(TestBoekhouding &fx, int nummer, const char *naam, const char *soort, QVariantMap extra = {})
{
    QVariantMap r{{QStringLiteral("Nummer"), nummer},
                  {QStringLiteral("Naam"), QString::fromUtf8(naam)},
                  {QStringLiteral("RekeningSoort"), QString::fromUtf8(soort)},
                  {QStringLiteral("BTWKode"), 0},
                  {QStringLiteral("BTWKode99"), 0},
                  {QStringLiteral("BTWVraag"), QStringLiteral("   ")},
                  {QStringLiteral("Resultaatgroep"), 0},
                  {QStringLiteral("Kostensoort"), 0},
                  {QStringLiteral("GrootboekConsolidatie"), 0}};
    // QVariantMap::insert replaces an existing key, so for example BTWKode 6 for account 4000
    // overrides the default 0.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        r.insert(it.key(), it.value());
    fx.voegToe(QStringLiteral("Grootboekrekeningen"), r);
}

// Adds one subtotal line. A mask is six characters long, and X stands for any digit.
void masker(TestBoekhouding &fx, const char *masker, const char *omschrijving)
{
    fx.voegToe(QStringLiteral("Subtotalen"),
               {{QStringLiteral("Masker"), QString::fromUtf8(masker)}, {QStringLiteral("Omschrijving"), QString::fromUtf8(omschrijving)}});
}

// A small chart: a balance account, two cost accounts, turnover, and masks of
// every kind (exact, prefix, nested prefix, not a prefix, matching nothing).
void vulSchema(TestBoekhouding &fx)
{
    // Account numbers are matched against the masks as six digits with leading zeros. That is why
    // 1000 falls under 001000 and 4XXXXX matches none of the accounts.
    rekening(fx, 1000, "Kas", "B");
    rekening(fx, 4000, "Huur", "W",
             {{QStringLiteral("Verdichten"), true}, {QStringLiteral("BTWKode"), 6}, {QStringLiteral("BTWVraag"), QStringLiteral("5B ")},
              {QStringLiteral("Resultaatgroep"), 10}, {QStringLiteral("Kostensoort"), 1},
              {QStringLiteral("GrootboekConsolidatie"), 4100}});
    rekening(fx, 4010, "Auto", "W", {{QStringLiteral("Vervallen"), true}, {QStringLiteral("BTWAutomatisch"), true}});
    rekening(fx, 8000, "Omzet", "W", {{QStringLiteral("BTWKode"), 1}, {QStringLiteral("BTWKode99"), 2},
                                      {QStringLiteral("BTWVraag"), QStringLiteral("1AW")}});
    masker(fx, "001000", "Totaal kas");
    masker(fx, "004XXX", "Totaal kosten");
    masker(fx, "00XXXX", "Totaal resultaat");
    masker(fx, "008XXX", "Totaal omzet");
    masker(fx, "1X0XXX", "Geen prefix");
    masker(fx, "4XXXXX", "Past nergens");
    // Called once, after all rows are in place and before any dialog is created.
    TabellenVernieuwen();
}

// Overzicht as "regelnummer:kolom01|...|kolom12", in Regelnummer order.
QStringList overzicht(TestBoekhouding &fx)
{
    QStringList r;
    // Columns 1 to 12 hold the twelve printed cells. Column 0 is the line number, which also fixes
    // the order.
    QSqlQuery q = fx.db().voerUit(QStringLiteral("SELECT Regelnummer, Kolom01, Kolom02, Kolom03, Kolom04, Kolom05, Kolom06, "
                                                 "Kolom07, Kolom08, Kolom09, Kolom10, Kolom11, Kolom12 FROM Overzicht "
                                                 "ORDER BY Regelnummer"));
    while (q.next()) {
        QStringList cellen;
        for (int i = 1; i <= 12; ++i)
            cellen << q.value(i).toString();
        // Only trailing empty cells are dropped. A blank line therefore reads "2:" and a subtotal
        // line "3:001000|Totaal kas", while the empty cells inside an account row stay.
        while (!cellen.isEmpty() && cellen.last().isEmpty())
            cellen.removeLast();
        r << QString::number(q.value(0).toInt()) + u':' + cellen.join(u'|');
    }
    return r;
}

// The page dump without the moment of printing.
QString dump(const PaginaModel &model)
{
    QString d = model.tekstDump();
    // Only a date and time in dd-mm-yyyy hh:mm form is replaced, so the page number in the footer
    // stays comparable.
    d.replace(QRegularExpression(QStringLiteral("\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d")), QStringLiteral("<moment>"));
    return d;
}

// Holds every model passed to the preview, in order, and the title from the last call.
struct Afdruk {
    QList<PaginaModel> modellen;
    QString titel;
};

void vangAfdruk(TFrmPrtGrbSchema &d, Afdruk &afdruk)
{
    // The lambda keeps a reference, so afdruk must stay alive for as long as the dialog may print.
    d.toonVoorbeeld = [&afdruk](const PaginaModel &m, const RapportInstellingen &i) {
        afdruk.modellen << m;
        afdruk.titel = i.titel;
    };
}

int vlag(TestBoekhouding &fx)
{
    // The scratch-table lock. It is 0 after a normal run and keeps a value of 1 that was set
    // beforehand when the user answers no.
    return fx.waarde(QStringLiteral("SELECT OverzichtInGebruik FROM Controlebestand")).toInt();
}

} // namespace

class TstGrootboekSchema : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bereik_data();
    void bereik();
    void metSubtotalen();
    void zonderSubtotalen();
    void deelbereik();
    void paginaModel();
    void inGebruikNee();
    void tweedeCursorBlijftOpen();
    void letterOpentNaamlijst();
};

void TstGrootboekSchema::bereik_data()
{
    QTest::addColumn<int>("van");
    QTest::addColumn<int>("tm");
    QTest::addColumn<int>("vanNa");
    QTest::addColumn<int>("tmNa");
    // The row names state the case. Each row gives the input range and the range expected after
    // normalisation.
    QTest::newRow("gewoon") << 0 << 999999 << 0 << 999999;
    // A t/m of more than six digits is capped at 999999.
    QTest::newRow("zeven cijfers") << 4000 << 1234567 << 4000 << 999999;
    // A negative t/m becomes 999999, not 0.
    QTest::newRow("negatief t/m") << 4000 << -1 << 4000 << 999999;
    // When van lies past t/m, van is lowered to t/m: 8000..4000 becomes 4000..4000.
    QTest::newRow("van na t/m") << 8000 << 4000 << 4000 << 4000;
    // A negative van is raised to 0, and t/m stays as given.
    QTest::newRow("negatieve van") << -5 << 100 << 0 << 100;
}

void TstGrootboekSchema::bereik()
{
    QFETCH(int, van);
    QFETCH(int, tm);
    QFETCH(int, vanNa);
    QFETCH(int, tmNa);
    const GrbSchemaBereik b = GrbSchemaBereikNormaliseren(van, tm);
    QCOMPARE(b.van, vanNa);
    QCOMPARE(b.tm, tmNa);
}

void TstGrootboekSchema::metSubtotalen()
{
    TestBoekhouding fx;
    vulSchema(fx);
    MeldingScript meldingen;
    // The subtotal checkbox is left at its default here, which this expected output shows to be
    // checked.
    TFrmPrtGrbSchema d;
    Afdruk afdruk;
    vangAfdruk(d, afdruk);
    d.ButtonStartClick();
    QCOMPARE(afdruk.modellen.size(), 1);
    QVERIFY(!d.ButtonStart->isEnabled()); // stays disabled while the dialog is open
    // Account cells: number, name, Verdichten J/N, type, BTWAutomatisch J/N, BTWKode, BTWKode99,
    // BTWVraag, Resultaatgroep, Kostensoort, consolidation account, Vervallen J/N. A mask line
    // follows the last account it covers and has a blank line on each side. The nested 00XXXX
    // comes after the narrower 004XXX and 008XXX. Masks that cover nothing, 1X0XXX and 4XXXXX,
    // come last, after two blank lines.
    QCOMPARE(overzicht(fx), QStringList({
                                QStringLiteral("1:1000|Kas|N|B|N|0|0|   |0|0|0|N"),
                                QStringLiteral("2:"),
                                QStringLiteral("3:001000|Totaal kas"),
                                QStringLiteral("4:"),
                                QStringLiteral("5:4000|Huur|J|W|N|6|0|5B |10|1|4100|N"),
                                QStringLiteral("6:4010|Auto|N|W|J|0|0|   |0|0|0|J"),
                                QStringLiteral("7:"),
                                QStringLiteral("8:004XXX|Totaal kosten"),
                                QStringLiteral("9:"),
                                QStringLiteral("10:8000|Omzet|N|W|N|1|2|1AW|0|0|0|N"),
                                QStringLiteral("11:"),
                                QStringLiteral("12:008XXX|Totaal omzet"),
                                QStringLiteral("13:"),
                                QStringLiteral("14:00XXXX|Totaal resultaat"),
                                QStringLiteral("15:"),
                                QStringLiteral("16:"),
                                QStringLiteral("17:1X0XXX|Geen prefix"),
                                QStringLiteral("18:4XXXXX|Past nergens"),
                            }));
    // A normal run gives the scratch table back.
    QCOMPARE(vlag(fx), 0);
    // A successful run raises no messages or questions.
    QVERIFY(meldingen.teksten().isEmpty());
}

void TstGrootboekSchema::zonderSubtotalen()
{
    TestBoekhouding fx;
    vulSchema(fx);
    TFrmPrtGrbSchema d;
    Afdruk afdruk;
    vangAfdruk(d, afdruk);
    // Without subtotals only the account rows remain, numbered 1 to 4 with no blank lines.
    d.CheckBoxSubtotalen->setChecked(false);
    d.ButtonStartClick();
    QCOMPARE(overzicht(fx), QStringList({
                                QStringLiteral("1:1000|Kas|N|B|N|0|0|   |0|0|0|N"),
                                QStringLiteral("2:4000|Huur|J|W|N|6|0|5B |10|1|4100|N"),
                                QStringLiteral("3:4010|Auto|N|W|J|0|0|   |0|0|0|J"),
                                QStringLiteral("4:8000|Omzet|N|W|N|1|2|1AW|0|0|0|N"),
                            }));
}

void TstGrootboekSchema::deelbereik()
{
    // van 8000 with t/m 4000 prints account 4000 alone. Only the accounts in range
    // feed the masks: 001000 and 008XXX then cover nothing and move to the end.
    TestBoekhouding fx;
    vulSchema(fx);
    TFrmPrtGrbSchema d;
    Afdruk afdruk;
    vangAfdruk(d, afdruk);
    d.RzButtonEditGrbVan->setText(QStringLiteral("8000"));
    d.RzButtonEditGrbTm->setText(QStringLiteral("4000"));
    d.ButtonStartClick();
    // The dialog writes the normalised range back into both fields.
    QCOMPARE(d.RzButtonEditGrbVan->text(), QStringLiteral("4000"));
    QCOMPARE(d.RzButtonEditGrbTm->text(), QStringLiteral("4000"));
    QCOMPARE(afdruk.modellen.size(), 1);
    // Only account 4000 feeds the masks here, so 004XXX and 00XXXX are still placed after it.
    QCOMPARE(overzicht(fx), QStringList({
                                QStringLiteral("1:4000|Huur|J|W|N|6|0|5B |10|1|4100|N"),
                                QStringLiteral("2:"),
                                QStringLiteral("3:004XXX|Totaal kosten"),
                                QStringLiteral("4:"),
                                QStringLiteral("5:00XXXX|Totaal resultaat"),
                                QStringLiteral("6:"),
                                QStringLiteral("7:"),
                                QStringLiteral("8:001000|Totaal kas"),
                                QStringLiteral("9:008XXX|Totaal omzet"),
                                QStringLiteral("10:1X0XXX|Geen prefix"),
                                QStringLiteral("11:4XXXXX|Past nergens"),
                            }));
}

void TstGrootboekSchema::paginaModel()
{
    TestBoekhouding fx;
    vulSchema(fx);
    // The header takes the administration number and name from Controlebestand.
    fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET Administratienummer = 12, Licentienaam = 'Bakkerij Jansen'"));
    TFrmPrtGrbSchema d;
    Afdruk afdruk;
    vangAfdruk(d, afdruk);
    d.RzButtonEditGrbVan->setText(QStringLiteral("1000"));
    // A range of 1000..4999 leaves out account 8000, so 008XXX covers nothing inside the range.
    d.RzButtonEditGrbTm->setText(QStringLiteral("4999"));
    d.ButtonStartClick();
    QCOMPARE(afdruk.modellen.size(), 1);
    QCOMPARE(afdruk.titel, QStringLiteral("Grootboekrekeningschema"));
    // Writes a PNG of the page only when the environment variable names a folder. It has no effect
    // on the assertions.
    if (const QString map = qEnvironmentVariable("NORVEK_SCHERMAFDRUKKEN"); !map.isEmpty())
        SchrijfPng(afdruk.modellen.first(), QDir(map).filePath(QStringLiteral("Grootboekrekeningschema.png")), 100);
    // Empty rows print nothing; the subtotal lines stand after the last account
    // of their mask within the range, the others at the end.
    QCOMPARE(dump(afdruk.modellen.first()), QStringLiteral("--- Pagina 1 ---\n"
                                                           "Grootboekrekeningschema\n"
                                                           "Administratie: | 12 | Bakkerij Jansen\n"
                                                           "Grootboek: | 1000 | t/m | 4999\n"
                                                           "Nummer | Naam | Verd. | Soort | BTW | Res.Grp | KstSrt | Cons. | Verv.\n"
                                                           "1000 | Kas | N | B | N | 0 | 0 |     | 0 | 0 | 0 | N\n"
                                                           "001000 | Totaal kas\n"
                                                           "4000 | Huur | J | W | N | 6 | 0 | 5B  | 10 | 1 | 4100 | N\n"
                                                           "4010 | Auto | N | W | J | 0 | 0 |     | 0 | 0 | 0 | J\n"
                                                           "004XXX | Totaal kosten\n"
                                                           "00XXXX | Totaal resultaat\n"
                                                           "008XXX | Totaal omzet\n"
                                                           "1X0XXX | Geen prefix\n"
                                                           "4XXXXX | Past nergens\n"
                                                           "Datum: | <moment> | Blad: | 1\n"));
}

void TstGrootboekSchema::inGebruikNee()
{
    // Another workstation holds the scratch table: Nee leaves everything as it was.
    TestBoekhouding fx;
    vulSchema(fx);
    // Simulates another user's data in the scratch table and sets the lock flag.
    fx.db().voerUit(QStringLiteral("INSERT INTO Overzicht (Regelnummer, Kolom01) VALUES (1, 'van een ander')"));
    fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET OverzichtInGebruik = 1"));
    MeldingScript meldingen;
    // The single scripted answer, false, declines the question about taking over the scratch
    // table.
    meldingen.antwoorden({false});
    TFrmPrtGrbSchema d;
    Afdruk afdruk;
    vangAfdruk(d, afdruk);
    d.ButtonStartClick();
    // Exactly one question is asked, and after the refusal nothing is printed and neither the
    // table nor the flag is touched.
    QCOMPARE(meldingen.vragen().size(), 1);
    QVERIFY(meldingen.vragen().first().startsWith(QStringLiteral("Overzicht is in gebruik")));
    QVERIFY(afdruk.modellen.isEmpty());
    QCOMPARE(overzicht(fx), QStringList({QStringLiteral("1:van een ander")}));
    QCOMPARE(vlag(fx), 1);
}

// The dialog opens TableKGrb and TableKCtr for its lifetime and closes them on destruction. A
// table that was already open before the dialog was created is left open.
void TstGrootboekSchema::tweedeCursorBlijftOpen()
{
    TestBoekhouding fx;
    vulSchema(fx);
    {
        TFrmPrtGrbSchema d;
        QVERIFY(StandQrp().TableKGrb.isOpen());
        QVERIFY(StandQrp().TableKCtr.isOpen());
    }
    QVERIFY(!StandQrp().TableKGrb.isOpen());
    QVERIFY(!StandQrp().TableKCtr.isOpen());
    // Held open by another screen: it stays open.
    StandQrp().TableKGrb.open();
    {
        TFrmPrtGrbSchema d;
    }
    QVERIFY(StandQrp().TableKGrb.isOpen());
}

// kiesRekening stands in for the lookup list. It receives by-name or by-number plus the search
// text, and it returns an account number or nullopt for cancel.
void TstGrootboekSchema::letterOpentNaamlijst()
{
    TestBoekhouding fx;
    vulSchema(fx);
    TFrmPrtGrbSchema d;
    QStringList gevraagd;
    d.kiesRekening = [&gevraagd](bool opNaam, const QString &zoektekst) -> std::optional<qint64> {
        gevraagd << (opNaam ? QStringLiteral("naam:") : QStringLiteral("nummer:")) + zoektekst;
        // Only the search text "o" returns a choice, account 8000. Every other request cancels.
        if (zoektekst == u"o")
            return 8000;
        return std::nullopt;
    };
    d.show();
    d.RzButtonEditGrbTm->setFocus();
    // Typing a letter in a number field opens the lookup by name, with that letter as the search
    // text, and the returned number fills the field.
    QTest::keyClick(d.RzButtonEditGrbTm, Qt::Key_O);
    QCOMPARE(d.RzButtonEditGrbTm->text(), QStringLiteral("8000"));
    // F4 asks for the lookup by number and F5 for the lookup by name, both with empty text. This
    // order matches the expected list below.
    QTest::keyClick(d.RzButtonEditGrbVan, Qt::Key_F4);
    QTest::keyClick(d.RzButtonEditGrbVan, Qt::Key_F5);
    QCOMPARE(d.RzButtonEditGrbVan->text(), QStringLiteral("0")); // cancelled: unchanged
    QCOMPARE(gevraagd, QStringList({QStringLiteral("naam:o"), QStringLiteral("nummer:"), QStringLiteral("naam:")}));
}

// Supplies main() for this test class.
QTEST_MAIN(TstGrootboekSchema)
#include "tst_grootboekschema.moc"
