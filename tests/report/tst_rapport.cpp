/*
 * Exercises the report engine from data to output: a source (rows in memory, a SQLite query, or
 * computed fields over another source) feeds a Rapport, whose opmaak lays its bands out into a
 * PaginaModel. The tests read that model back as text rows per page, check positions against the
 * paper and margins, and write it out as PDF, PNG, HTML, text or archive. The helpers in the
 * anonymous namespace build a chart of accounts, a source over it and a grouped report with page
 * header, column header, two nested groups, detail, summary and page footer. Those helpers are
 * reused by most tests. The SQL tests each register their connection under a name of their own.
 */
#include "platform/report/BerekendeBron.h"
#include "platform/report/Formaat.h"
#include "platform/report/PaginaTekenen.h"
#include "platform/report/Rapport.h"
#include "platform/report/RapportUitvoer.h"
#include "platform/report/Rapportarchief.h"

#include "platform/db/Fouten.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "support/Bestanden.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlQuery>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Fixed print moment, so the footers and dumps come out the same on every run; the footer shows it
// to the minute, without the seconds.
const QDateTime Moment(QDate(2024, 12, 31), QTime(23, 59, 58));

// One account of the test data; its fields map one to one onto the five columns that rekeningBron
// declares.
struct Rekening {
    QString rubriek;
    QString categorie;
    int nummer;
    QString naam;
    Currency saldo;
};

// Two rubrics of two categories each; "Vaste activa" alone is longer than a page.
QList<Rekening> rekeningen()
{
    // Built in rubric, category and number order, the same order the SQL query in
    // sqlBronGeeftHetzelfde asks for with ORDER BY.
    QList<Rekening> lijst;
    // Appends `aantal` accounts numbered upward from `van`, all under one rubric and one category.
    const auto voegToe = [&](const QString &rubriek, const QString &categorie, int van, int aantal) {
        for (int i = 0; i < aantal; ++i) {
            const int nummer = van + i;
            // Cents that do not add up in binary floating point.
            const Currency saldo = Currency::fromCents((nummer % 7 == 0 ? -1 : 1) * (nummer * 1013 + 1));
            lijst.append({rubriek, categorie, nummer, QStringLiteral("Rekening %1").arg(nummer), saldo});
        }
    };
    // 60 accounts 100..159, 12 accounts 200..211, 45 accounts 4000..4044 and 5 accounts
    // 8000..8004: 122 in all.
    voegToe(QStringLiteral("Balans"), QStringLiteral("Vaste activa"), 100, 60);
    voegToe(QStringLiteral("Balans"), QStringLiteral("Vlottende activa"), 200, 12);
    voegToe(QStringLiteral("Resultaat"), QStringLiteral("Kosten"), 4000, 45);
    voegToe(QStringLiteral("Resultaat"), QStringLiteral("Opbrengsten"), 8000, 5);
    return lijst;
}

RijenBron rekeningBron(const QList<Rekening> &lijst)
{
    // These column names are the ones rekeningRapport names in its fields, groups and sums.
    RijenBron bron({QStringLiteral("Rubriek"), QStringLiteral("Categorie"), QStringLiteral("Nummer"),
                    QStringLiteral("Naam"), QStringLiteral("Saldo")});
    // The saldo goes in as a QVariant holding a Currency, the type the amount format and the sums
    // accept; bedragAlsGeheelGeweigerd shows that a plain integer is refused.
    for (const Rekening &r : lijst)
        bron.voegToe({r.rubriek, r.categorie, r.nummer, r.naam, QVariant::fromValue(r.saldo)});
    return bron;
}

// The chart of accounts by rubric and category, with sums per group and a total.
Rapport rekeningRapport()
{
    Rapport r(QStringLiteral("Rekeningschema"));
    r.afdrukMoment = Moment;
    // The four numbers are x, y, width and height in millimetres from the band's top left inside
    // the margins; afwijkendeTekstBlijftHeel shows a field at x 60, width 10 ending at 20 + 70 mm.
    Band &kop = r.paginaKop(12);
    kop.label(0, 0, 120, 7, QStringLiteral("Rekeningschema")).grootte(14).vet();
    Band &kolommen = r.kolomKop(7);
    kolommen.label(0, 0, 20, 5, QStringLiteral("Nummer")).rechts();
    kolommen.label(25, 0, 80, 5, QStringLiteral("Naam"));
    kolommen.label(150, 0, 30, 5, QStringLiteral("Saldo")).rechts();
    kolommen.lijn(0, 6, 180, 6);

    // The rubric group is declared first and the category group second; the tests expect each
    // category header to appear under its rubric's header.
    Groep &rubriek = r.groep(QStringLiteral("Rubriek"));
    rubriek.kop(7).veld(0, 1, 100, 5, QStringLiteral("Rubriek")).vet();
    // At the footer the context still gives the closing group's value, so the test finds lines
    // such as "Totaal Vaste activa | ...".
    rubriek.voet(7).berekend(0, 1, 100, 5, [](const RapportContext &c) {
        return QStringLiteral("Totaal ") + c.waarde(QStringLiteral("Rubriek")).toString();
    });
    // voet() without a height returns the footer band made above; benoem gives the sum a name,
    // which somsInBerekening shows is how a computed element reads a sum through c.som.
    rubriek.voet().som(150, 1, 30, 5, QStringLiteral("Saldo")).rechts().vet().benoem(QStringLiteral("SomRubriek"));

    Groep &categorie = r.groep(QStringLiteral("Categorie"));
    // When a category runs over a page break, its header is repeated at the top of the next page;
    // tweeGroepenOverPaginas checks that the rubric's header is not.
    categorie.herhaalKop = true;
    // Label and field share a row, so the dump line reads "Categorie: | Vaste activa".
    categorie.kop(6).label(0, 0, 22, 5, QStringLiteral("Categorie:"));
    categorie.kop().veld(23, 0, 100, 5, QStringLiteral("Categorie"));
    categorie.voet(6).berekend(0, 0, 100, 5, [](const RapportContext &c) {
        return QStringLiteral("Totaal ") + c.waarde(QStringLiteral("Categorie")).toString();
    });
    categorie.voet().som(150, 0, 30, 5, QStringLiteral("Saldo")).rechts();

    Band &detail = r.detail(5);
    // Formaat::geheel prints the account number without grouping, 4000 rather than 4.000, as the
    // formaat rows show.
    detail.veld(0, 0, 20, 5, QStringLiteral("Nummer"), Formaat::geheel()).rechts();
    detail.veld(25, 0, 80, 5, QStringLiteral("Naam"));
    detail.veld(150, 0, 30, 5, QStringLiteral("Saldo"), Formaat::bedrag()).rechts();

    Band &samenvatting = r.samenvatting(8);
    // A thin rule over the saldo column only, half a millimetre below the band's top, above the
    // grand total.
    samenvatting.lijn(150, 0.5, 180, 0.5);
    samenvatting.label(0, 2, 60, 5, QStringLiteral("Totaal generaal"));
    samenvatting.som(150, 2, 30, 5, QStringLiteral("Saldo")).rechts();

    Band &voet = r.paginaVoet(6);
    voet.label(0, 0, 12, 5, QStringLiteral("Datum:"));
    // paginaVanTotaal prints "Pagina p van n", so the page count must be known for every page,
    // including the first.
    voet.afdrukMoment(13, 0, 40, 5);
    voet.paginaVanTotaal(130, 0, 50, 5).rechts();
    return r;
}

// The dump lines of one page (1-based), without its "--- Pagina n ---" header.
QStringList paginaRegels(const PaginaModel &model, int pagina)
{
    // tekstRijen takes a 0-based page and gives its text elements grouped by row; each row's texts
    // are joined with " | ", the form of every expected line in these tests.
    QStringList uit;
    for (const QList<PaginaElement> &rij : model.tekstRijen(pagina - 1)) {
        QStringList delen;
        for (const PaginaElement &e : rij)
            delen.append(e.tekst);
        uit.append(delen.join(QStringLiteral(" | ")));
    }
    return uit;
}

// Returns the first 1-based page whose lines include the exact line, or 0 when none does, so a
// check of "> 0" means "somewhere in the report".
int paginaVan(const PaginaModel &model, const QString &regel)
{
    for (int p = 1; p <= model.aantalPaginas(); ++p) {
        if (paginaRegels(model, p).contains(regel))
            return p;
    }
    return 0;
}

} // namespace

// Each private slot is a test that QTest runs in declaration order; a slot ending in _data
// supplies the rows for the slot of the same name without it.
class TstRapport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void formaat_data();
    void formaat();
    void bedragAlsGeheelGeweigerd();
    void tweeGroepenOverPaginas();
    void sqlBronGeeftHetzelfde();
    void sqlBronLeestAlsQtSql();
    void berekendeVelden();
    void veleRijen();
    void pdfGelijkAanModel();
    void legeBron();
    void rekbaarMemo();
    void memoLangerDanPagina();
    void langeTekstenEnGrens();
    void zwareRijLaatVensterLeven();
    void groepOpNieuwePagina();
    void somsInBerekening();
    void groepskopBlijftBijEersteRegel();
    void paginasom();
    void afwijkendeTekstBlijftHeel();
    void onbekendVeld();
    void liggendEnMarges();
    void andereUitvoer();
    void archiefHeenEnTerug();
    void archiefGeweigerd_data();
    void archiefGeweigerd();
    void schrijvenInOnbestaandeMap();
};

void TstRapport::formaat_data()
{
    // soort picks the format in formaat(): 0 bedrag, 1 geheel, 2 datum, 3 datumTijd, 4 standaard,
    // any other value eigen.
    QTest::addColumn<int>("soort");
    QTest::addColumn<bool>("leegBijNul");
    QTest::addColumn<QVariant>("waarde");
    QTest::addColumn<QString>("verwacht");

    // Raw values count ten-thousandths: 12345600 raw is shown as 1.234,56, with dots for thousands
    // and a decimal comma.
    const auto bedrag = [](qint64 raw) { return QVariant::fromValue(Currency::fromRaw(raw)); };
    QTest::newRow("bedrag groepering") << 0 << false << bedrag(12345600) << "1.234,56";
    QTest::newRow("bedrag miljoenen negatief") << 0 << false << bedrag(-12345678900) << "-1.234.567,89";
    QTest::newRow("bedrag nul") << 0 << false << bedrag(0) << "0,00";
    // leegBijNul turns a zero into an empty text; the next row shows a null QVariant is empty even
    // without it.
    QTest::newRow("bedrag nul leeg") << 0 << true << bedrag(0) << "";
    QTest::newRow("bedrag null") << 0 << false << QVariant() << "";
    // Text is passed through unchanged, leading blanks included, while a double is shown as an
    // amount rounded to two decimals.
    QTest::newRow("bedrag tekst onveranderd") << 0 << false << QVariant(QStringLiteral("  1.234,56")) << "  1.234,56";
    QTest::newRow("bedrag reeel") << 0 << false << QVariant(1234.5) << "1.234,50";
    QTest::newRow("geheel") << 1 << false << QVariant(4000) << "4000";
    QTest::newRow("geheel nul leeg") << 1 << true << QVariant(0) << "";
    QTest::newRow("datum") << 2 << false << QVariant(QDate(2024, 2, 9)) << "09-02-2024";
    // A date given as ISO text is parsed and shown as day-month-year.
    QTest::newRow("datum uit tekst") << 2 << false << QVariant(QStringLiteral("2024-02-09")) << "09-02-2024";
    QTest::newRow("datum null") << 2 << false << QVariant() << "";
    // The date-time format drops the seconds.
    QTest::newRow("datumtijd") << 3 << false << QVariant(QDateTime(QDate(2024, 2, 9), QTime(7, 5, 3)))
                               << "09-02-2024 07:05";
    // standaard chooses by the value's type: -5000 raw as an amount, -0,50, and a date as a date.
    QTest::newRow("standaard bedrag") << 4 << false << bedrag(-5000) << "-0,50";
    QTest::newRow("standaard datum") << 4 << false << QVariant(QDate(2023, 12, 1)) << "01-12-2023";
    QTest::newRow("eigen") << 5 << false << QVariant(true) << "J";
}

void TstRapport::formaat()
{
    QFETCH(int, soort);
    QFETCH(bool, leegBijNul);
    QFETCH(QVariant, waarde);
    QFETCH(QString, verwacht);
    // The eigen formatter maps a true value to "J" and anything else to "N".
    Formaat f = soort == 0 ? Formaat::bedrag()
        : soort == 1       ? Formaat::geheel()
        : soort == 2       ? Formaat::datum()
        : soort == 3       ? Formaat::datumTijd()
        : soort == 4       ? Formaat::standaard()
                           : Formaat::eigen([](const QVariant &v) { return v.toBool() ? QStringLiteral("J") : QStringLiteral("N"); });
    // leegBijNul is set on the chosen format before it is applied.
    f.leegBijNul(leegBijNul);
    QCOMPARE(f.toepassen(waarde), verwacht);
}

void TstRapport::bedragAlsGeheelGeweigerd()
{
    // An amount column of ten-thousandths that the SQL source was not told about.
    QVERIFY_THROWS_EXCEPTION(Exception, Formaat::bedrag().toepassen(QVariant(qlonglong(123400))));
    RijenBron bron({QStringLiteral("Saldo")});
    bron.voegToe({qlonglong(123400)});
    Rapport r(QStringLiteral("Som"));
    r.samenvatting(5).som(0, 0, 30, 5, QStringLiteral("Saldo"));
    // The same integer reaching a sum in the summary makes opmaak throw as well, so the refusal
    // also holds during layout.
    QVERIFY_THROWS_EXCEPTION(Exception, r.opmaak(bron));
}

void TstRapport::tweeGroepenOverPaginas()
{
    const QList<Rekening> lijst = rekeningen();
    RijenBron bron = rekeningBron(lijst);
    const PaginaModel model = rekeningRapport().opmaak(bron);

    // At least three pages; on failure the whole text dump is printed.
    QVERIFY2(model.aantalPaginas() >= 3, qPrintable(model.tekstDump()));
    const int n = model.aantalPaginas();
    for (int p = 1; p <= n; ++p) {
        const QStringList r = paginaRegels(model, p);
        // Every page opens with the page header and the column header and ends with the footer,
        // whose page number and count must match.
        QCOMPARE(r.value(0), QStringLiteral("Rekeningschema"));
        QCOMPARE(r.value(1), QStringLiteral("Nummer | Naam | Saldo"));
        QCOMPARE(r.last(), QStringLiteral("Datum: | 31-12-2024 23:59 | Pagina %1 van %2").arg(p).arg(n));
    }

    // Expected sums, computed apart from the report.
    QMap<QString, Currency> perCategorie;
    QMap<QString, Currency> perRubriek;
    Currency totaal;
    for (const Rekening &r : lijst) {
        perCategorie[r.categorie] += r.saldo;
        perRubriek[r.rubriek] += r.saldo;
        totaal += r.saldo;
    }
    for (auto it = perCategorie.cbegin(); it != perCategorie.cend(); ++it) {
        // toDutch is expected to give the same text the amount format prints in the footers.
        const QString regel = QStringLiteral("Totaal %1 | %2").arg(it.key(), it.value().toDutch());
        QVERIFY2(paginaVan(model, regel) > 0, qPrintable(regel));
    }
    for (auto it = perRubriek.cbegin(); it != perRubriek.cend(); ++it) {
        const QString regel = QStringLiteral("Totaal %1 | %2").arg(it.key(), it.value().toDutch());
        QVERIFY2(paginaVan(model, regel) > 0, qPrintable(regel));
    }
    // The grand total appears on the last page and on no earlier one.
    QCOMPARE(paginaVan(model, QStringLiteral("Totaal generaal | %1").arg(totaal.toDutch())), n);

    // "Vaste activa" starts on page 1 and its sum lands on page 2, where its header was repeated.
    QCOMPARE(paginaVan(model, QStringLiteral("Categorie: | Vaste activa")), 1);
    // The category's sum is on page 2, so the category was split over the page break.
    const int somPagina = paginaVan(model, QStringLiteral("Totaal Vaste activa | %1").arg(perCategorie.value(QStringLiteral("Vaste activa")).toDutch()));
    QCOMPARE(somPagina, 2);
    const QStringList p2 = paginaRegels(model, 2);
    // Index 2 is right after the page header and the column header, where the repeated category
    // header belongs.
    QCOMPARE(p2.value(2), QStringLiteral("Categorie: | Vaste activa"));
    // The rubric's header is not repeated, only the category's.
    QVERIFY(!p2.contains(QStringLiteral("Balans")));

    // Every account exactly once, in order.
    QStringList nummers;
    for (int p = 0; p < n; ++p) {
        for (const QList<PaginaElement> &rij : model.tekstRijen(p)) {
            // Detail rows are the only rows of three texts whose middle text starts with "Rekening
            // "; the column header also has three, but its middle is "Naam".
            if (rij.size() == 3 && rij.at(1).tekst.startsWith(QLatin1String("Rekening ")))
                nummers.append(rij.at(0).tekst);
        }
    }
    // The count and the order both match the list, so no account is lost, doubled or reordered at
    // a page break.
    QCOMPARE(nummers.size(), lijst.size());
    for (int i = 0; i < lijst.size(); ++i)
        QCOMPARE(nummers.at(i), QString::number(lijst.at(i).nummer));

    // A group header never stands alone at the foot of a page.
    for (int p = 1; p <= n; ++p) {
        const QStringList r = paginaRegels(model, p);
        // The last line is the footer; the one before it is the page's last content line, which
        // must not be a group header without its first row.
        const QString laatste = r.value(r.size() - 2);
        QVERIFY2(!laatste.startsWith(QLatin1String("Categorie:")) && laatste != QLatin1String("Balans")
                     && laatste != QLatin1String("Resultaat"),
                 qPrintable(laatste));
    }

    // Nothing runs into the page footer or off the paper.
    for (const Pagina &pagina : model.paginas) {
        for (const PaginaElement &e : pagina.elementen) {
            // 297 mm of paper less a 16 mm bottom margin, and a 20 mm left margin; the 0.01 allows
            // for floating-point rounding.
            QVERIFY(e.rect.bottom() <= 297.0 - 16.0 + 0.01);
            QVERIFY(e.rect.left() >= 20.0 - 0.01);
        }
    }

    // The layout is reproducible.
    RijenBron nogmaals = rekeningBron(lijst);
    // A second layout from a fresh source and a freshly built report must give the same full dump.
    QCOMPARE(rekeningRapport().opmaak(nogmaals).volledigeDump(), model.volledigeDump());
}

void TstRapport::sqlBronGeeftHetzelfde()
{
    // Each SQL test registers its own connection name, so each opens its own fresh ":memory:"
    // database.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rapporttest"));
    db.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(db.open());
    {
        QSqlQuery q(db);
        // Saldo is stored as an INTEGER holding the raw value; the SqlBron is told below that this
        // column is an amount.
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE Grootboek (Rubriek TEXT, Categorie TEXT, Nummer INTEGER, "
                                      "Naam TEXT, Saldo INTEGER, Datum TEXT)")));
        QVERIFY(q.prepare(QStringLiteral("INSERT INTO Grootboek VALUES (?, ?, ?, ?, ?, ?)")));
        int volgorde = 0;
        for (const Rekening &r : rekeningen()) {
            q.addBindValue(r.rubriek);
            q.addBindValue(r.categorie);
            q.addBindValue(r.nummer);
            q.addBindValue(r.naam);
            q.addBindValue(qlonglong(r.saldo.raw()));
            // Datum cycles through days 01 to 28 of one month, padded to two digits by arg's width
            // 2 and fill '0'; the first row gets day 01, checked at the end.
            q.addBindValue(QStringLiteral("2024-01-%1").arg(1 + (volgorde++ % 28), 2, 10, QChar(u'0')));
            QVERIFY(q.exec());
        }
    }
    // :van is bound to 0, so every row passes; ORDER BY gives the order of rekeningen(): Balans
    // before Resultaat, Vaste before Vlottende, Kosten before Opbrengsten.
    SqlBron bron(db,
                 QStringLiteral("SELECT Rubriek, Categorie, Nummer, Naam, Saldo, Datum FROM Grootboek "
                                "WHERE Nummer >= :van ORDER BY Rubriek, Categorie, Nummer"),
                 {{QStringLiteral(":van"), 0}},
                 {{QStringLiteral("saldo"), VeldSoort::Bedrag}, {QStringLiteral("Datum"), VeldSoort::Datum}});
    RijenBron rijen = rekeningBron(rekeningen());
    const Rapport rapport = rekeningRapport();
    // Laid out from SQL and from rows in memory, the report must come out identical.
    QCOMPARE(rapport.opmaak(bron).volledigeDump(), rapport.opmaak(rijen).volledigeDump());
    QCOMPARE(bron.rijen().first().waarde(QStringLiteral("Saldo")).value<Currency>(), rekeningen().first().saldo);
    QCOMPARE(bron.rijen().first().waarde(QStringLiteral("DATUM")).toDate(), QDate(2024, 1, 1));

    // A field kind given for a field the query does not return is refused when the source opens.
    SqlBron verkeerdVeld(db, QStringLiteral("SELECT Saldo FROM Grootboek"), {},
                         {{QStringLiteral("Sado"), VeldSoort::Bedrag}});
    QVERIFY_THROWS_EXCEPTION(Exception, verkeerdVeld.open());
    SqlBron fout(db, QStringLiteral("SELECT * FROM Bestaatniet"));
    // A query error comes out of opmaak as EDAOError, so opmaak opens the source itself.
    QVERIFY_THROWS_EXCEPTION(EDAOError, rapport.opmaak(fout));
}

// The source reads through SQLite's own interface; every value and its type, and
// every kind of parameter, as a QSqlQuery on the same connection gives them.
void TstRapport::sqlBronLeestAlsQtSql()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rapporttest-qtsql"));
    db.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(db.open());
    {
        QSqlQuery q(db);
        // The table covers integer, text, real, blob and null values, with dates kept as text.
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE T (Nr INTEGER, Tekst TEXT, Getal REAL, Blob BLOB, Leeg TEXT, Datum TEXT, Ja INTEGER)")));
        // A doubled quote escapes a quote in SQL; -9007199254740993 lies beyond 2^53, so a double
        // could not hold it exactly; x'' is an empty blob, not a null.
        QVERIFY(q.exec(QStringLiteral("INSERT INTO T VALUES (1, 'Café ''t Hoekje', 2.5, x'00ff10', NULL, '2024-02-29', 1), "
                                      "(-9007199254740993, '', 0.1, NULL, NULL, '2024-12-31', 0), (3, NULL, NULL, x'', 'x', NULL, NULL)")));
    }
    // One parameter of each kind is bound; :nr and :tekst each appear twice, and each is bound
    // once by name.
    const QString sql = QStringLiteral("SELECT Nr, Tekst, Getal, Blob, Leeg, Datum, Ja, :datum AS D, :tekst AS S, :ja AS J, "
                                       ":leeg AS L, :moment AS M, :getal AS G, Nr = :nr OR Nr = :nr AS Twee, "
                                       "Tekst LIKE :tekst AS Zoek FROM T ORDER BY rowid");
    // :bestaatNiet occurs in no statement; both QSqlQuery and SqlBron are expected to accept it.
    const QVariantMap parameters{{QStringLiteral(":datum"), QDate(2024, 2, 29)},
                                 {QStringLiteral(":tekst"), QStringLiteral("Café%")},
                                 {QStringLiteral(":ja"), true},
                                 {QStringLiteral(":leeg"), QString()},
                                 {QStringLiteral(":moment"), QDateTime(QDate(2024, 3, 1), QTime(9, 30, 15, 7))},
                                 {QStringLiteral(":getal"), 0.25},
                                 {QStringLiteral(":nr"), qlonglong(3)},
                                 {QStringLiteral(":bestaatNiet"), 7}};
    // The reference query runs with the same bindings on the same connection.
    QSqlQuery q(db);
    QVERIFY(q.prepare(sql));
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        q.bindValue(it.key(), it.value());
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    SqlBron bron(db, sql, parameters);
    bron.open();
    // Field count and names must match the driver's record, in the same order.
    QCOMPARE(bron.velden().namen().size(), q.record().count());
    for (int i = 0; i < q.record().count(); ++i)
        QCOMPARE(bron.velden().namen().at(i), q.record().fieldName(i));
    int rij = 0;
    while (q.next()) {
        QVERIFY(rij < bron.rijen().size());
        const std::span<const QVariant> waarden = bron.rijen().at(rij).waarden();
        for (int i = 0; i < q.record().count(); ++i) {
            const QVariant verwacht = q.value(i);
            const QString plaats = QStringLiteral("rij %1 veld %2").arg(rij).arg(q.record().fieldName(i));
            // Type, nullness and value are all compared, because QVariant equality alone can hold
            // across different numeric types.
            QVERIFY2(waarden[size_t(i)].typeId() == verwacht.typeId(), qPrintable(plaats));
            QVERIFY2(waarden[size_t(i)].isNull() == verwacht.isNull(), qPrintable(plaats));
            QVERIFY2(waarden[size_t(i)] == verwacht, qPrintable(plaats));
        }
        ++rij;
    }
    // SqlBron must have no rows beyond those the driver returned.
    QCOMPARE(rij, bron.rijen().size());
    QCOMPARE(bron.rijen().at(2).waarde(QStringLiteral("Twee")).toLongLong(), 1);   // one name, two places

    // Refused as the driver refuses: a second statement, an error while stepping.
    SqlBron twee(db, QStringLiteral("SELECT 1; DELETE FROM T"));
    QVERIFY_THROWS_EXCEPTION(EDAOError, twee.open());
    // abs of the smallest 64-bit integer overflows; SQLite reports this only while stepping, so
    // the error must surface from reading rows, not from preparing.
    SqlBron stap(db, QStringLiteral("SELECT abs(-9223372036854775807 - 1)"));
    QVERIFY_THROWS_EXCEPTION(EDAOError, stap.open());
    // The table still holds its 3 rows, so the DELETE never ran.
    QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM T")) && q.next());
    QCOMPARE(q.value(0).toInt(), 3);
}

// Computed fields see the ones before them, find their fields once per opening and
// start afresh at every opening; the source's rows are taken over, not copied.
void TstRapport::berekendeVelden()
{
    // The raw pointer keeps access to the inner source after ownership moves into BerekendeBron,
    // so rows added later reach the computed source through it.
    RijenBron *rijen = nullptr;
    auto eigen = std::make_unique<RijenBron>(QStringList{QStringLiteral("Nr"), QStringLiteral("Naam")});
    rijen = eigen.get();
    // The third row gives only Nr; its Naam is null, so its Groot comes out empty.
    rijen->voegToe({1, QStringLiteral("een")}).voegToe({1, QStringLiteral("twee")}).voegToe({2});
    BerekendeBron bron(std::move(eigen));
    // The row form: called for each row with the values computed so far.
    bron.voegToe(QStringLiteral("Groot"), [](const Rij &r) { return QVariant(r.waarde(QStringLiteral("Naam")).toString().toUpper()); });
    int voorbereid = 0;
    // The preparing form: called once per opening with the field list, it returns the per-row
    // computation; voorbereid counts those calls and must be 2 after two openings.
    bron.voegToe(QStringLiteral("Volgnummer"), [&voorbereid](const Veldlijst &velden) -> BerekendeBron::Berekening {
        ++voorbereid;
        // "groot" finds Groot regardless of case, and Later already has an index here although it
        // is computed after this field.
        const int groot = velden.index(QStringLiteral("groot"));
        const int later = velden.index(QStringLiteral("Later"));
        // The counter is made anew at each preparation, so numbering restarts at 1 on every
        // opening; the shared_ptr lets copies of the closure share one count.
        auto teller = std::make_shared<int>(0);
        return [groot, later, teller](const Rij &r) {
            // The field after this one is not computed yet.
            return QVariant(QStringLiteral("%1 %2%3").arg(++*teller).arg(r.waarden()[size_t(groot)].toString(),
                                                                          r.waarden()[size_t(later)].isNull() ? QString() : QStringLiteral("!")));
        };
    });
    bron.voegToe(QStringLiteral("Later"), [](const Rij &) { return QVariant(7); });
    // Adding a computed "groot" to a source that already has Groot is refused at open.
    QVERIFY_THROWS_EXCEPTION(Exception, BerekendeBron(std::make_unique<RijenBron>(QStringList{QStringLiteral("Groot")}))
                                            .voegToe(QStringLiteral("groot"), [](const Rij &) { return QVariant(); })
                                            .open());
    // Each pass adds one row before opening: 4 rows, then 5.
    for (int opening = 0; opening < 2; ++opening) {
        rijen->voegToe({3, QStringLiteral("drie")});
        bron.open();
        QCOMPARE(bron.velden().namen(), (QStringList{QStringLiteral("Nr"), QStringLiteral("Naam"), QStringLiteral("Groot"),
                                                     QStringLiteral("Volgnummer"), QStringLiteral("Later")}));
        QCOMPARE(bron.rijen().size(), 4 + opening);
        // "2 TWEE" without "!" shows Later was still null when Volgnummer was computed.
        QCOMPARE(bron.rijen().at(1).waarde(QStringLiteral("Volgnummer")).toString(), QStringLiteral("2 TWEE"));
        QCOMPARE(bron.rijen().at(2).waarde(QStringLiteral("Groot")).toString(), QString());
        QCOMPARE(bron.rijen().at(2).waarde(QStringLiteral("Later")).toInt(), 7);
        // The last Volgnummer is 4 and then 5, not 9, so the counter restarted at the second
        // opening.
        QCOMPARE(bron.rijen().last().waarde(QStringLiteral("Volgnummer")).toString(), QStringLiteral("%1 DRIE").arg(4 + opening));
    }
    QCOMPARE(voorbereid, 2);
}

// Many rows of a query with computed fields: every row keeps its own values, a text
// repeated down a column reads the same as one that is not, rows handed out outlive a
// new opening and the source itself, and the connection keeps its page cache.
void TstRapport::veleRijen()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rapporttest-velerijen"));
    db.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(db.open());
    // 1500 rows, generated by the recursive CTE up to :aantal.
    constexpr int aantal = 1500;
    int standaardCache = 0;
    {
        QSqlQuery cache(db);
        // The connection's cache size is read here and compared after the reads.
        QVERIFY(cache.exec(QStringLiteral("PRAGMA cache_size")) && cache.next());
        standaardCache = cache.value(0).toInt();
    }
    // Rows from the first opening, kept past the second opening and past the end of the block that
    // destroys the source.
    QList<Rij> bewaard;
    {
        // Naam changes every seven rows by integer division, Datum moves a day every three rows,
        // Bedrag i * 100 raw is i cents, and Soms is null on every fifth row.
        auto bron = std::make_unique<SqlBron>(
            db,
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :aantal) "
                           "SELECT i AS Nr, 'Naam ' || (i / 7) AS Naam, date('2024-01-01', '+' || (i / 3) || ' days') AS Datum, "
                           "i * 100 AS Bedrag, CASE WHEN i % 5 = 0 THEN NULL ELSE 'x' END AS Soms FROM n ORDER BY i"),
            QVariantMap{{QStringLiteral(":aantal"), aantal}},
            QHash<QString, VeldSoort>{{QStringLiteral("Datum"), VeldSoort::Datum}, {QStringLiteral("Bedrag"), VeldSoort::Bedrag}});
        BerekendeBron berekend(std::move(bron));
        berekend.voegToe(QStringLiteral("Dubbel"), [](const Rij &r) { return QVariant(r.waarde(QStringLiteral("Nr")).toLongLong() * 2); });
        // Tekst reads Dubbel, which is computed before it.
        berekend.voegToe(QStringLiteral("Tekst"), [](const Rij &r) {
            return QVariant(r.waarde(QStringLiteral("Naam")).toString() + u'/' + r.waarde(QStringLiteral("Dubbel")).toString());
        });
        for (int opening = 0; opening < 2; ++opening) {
            berekend.open();
            QCOMPARE(berekend.rijen().size(), aantal);
            for (int i = 1; i <= aantal; ++i) {
                const Rij &r = berekend.rijen().at(i - 1);
                const QString plaats = QStringLiteral("rij %1").arg(i);
                // Five query columns plus two computed ones.
                QCOMPARE(r.waarden().size(), size_t(7));
                QVERIFY2(r.waarde(QStringLiteral("Nr")).toLongLong() == i, qPrintable(plaats));
                QVERIFY2(r.waarde(QStringLiteral("Naam")).toString() == QStringLiteral("Naam %1").arg(i / 7), qPrintable(plaats));
                QVERIFY2(r.waarde(QStringLiteral("Datum")).toDate() == QDate(2024, 1, 1).addDays(i / 3), qPrintable(plaats));
                QVERIFY2(r.waarde(QStringLiteral("Bedrag")).value<Currency>() == Currency::fromCents(i), qPrintable(plaats));
                QVERIFY2(r.waarde(QStringLiteral("Soms")).isNull() == (i % 5 == 0), qPrintable(plaats));
                QVERIFY2(r.waarde(QStringLiteral("Tekst")).toString() == QStringLiteral("Naam %1/%2").arg(i / 7).arg(2 * i),
                         qPrintable(plaats));
            }
            // The row list is copied after the first opening; the second opening must leave these
            // rows as they were.
            if (opening == 0)
                bewaard = berekend.rijen();
        }
    }
    QCOMPARE(bewaard.size(), aantal);
    // Index 999 is row 1000: 1000 / 7 = 142 and 2 * 1000 = 2000.
    QCOMPARE(bewaard.at(999).waarde(QStringLiteral("Tekst")).toString(), QStringLiteral("Naam 142/2000"));
    // The read's larger page cache is the connection's no longer.
    QSqlQuery cache(db);
    QVERIFY(cache.exec(QStringLiteral("PRAGMA cache_size")) && cache.next());
    QCOMPARE(cache.value(0).toInt(), standaardCache);
    // The last row is 1500, and 1500 / 3 = 500 days.
    QCOMPARE(bewaard.last().waarde(QStringLiteral("Datum")).toDate(), QDate(2024, 1, 1).addDays(500));
}

void TstRapport::pdfGelijkAanModel()
{
    RijenBron bron = rekeningBron(rekeningen());
    const PaginaModel model = rekeningRapport().opmaak(bron);
    QTemporaryDir map;
    const QString pdf = map.filePath(QStringLiteral("rekeningschema.pdf"));
    // PdfTekst is expected to return the PDF's text; the failure message names pdftotext.
    SchrijfPdf(model, pdf);
    const QString tekst = PdfTekst(pdf);
    QVERIFY2(!tekst.isEmpty(), "pdftotext gave nothing");
    // A form feed ends each page; the empty piece after the last one is dropped.
    QStringList paginas = tekst.split(u'\f');
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    QCOMPARE(paginas.size(), model.aantalPaginas());
    for (int p = 0; p < model.aantalPaginas(); ++p) {
        const QString pagina = paginas.at(p).simplified();
        qsizetype vanaf = 0;
        // Each text of the page must be found in order, each search starting after the previous
        // match; simplified on both sides makes spacing differences irrelevant.
        for (const QString &t : model.paginaTeksten(p)) {
            const qsizetype plek = pagina.indexOf(t.simplified(), vanaf);
            QVERIFY2(plek >= 0, qPrintable(QStringLiteral("pagina %1: '%2' niet gevonden na positie %3 in:\n%4")
                                               .arg(p + 1).arg(t).arg(vanaf).arg(pagina)));
            vanaf = plek + t.simplified().size();
        }
    }
}

void TstRapport::legeBron()
{
    RijenBron bron({QStringLiteral("Rubriek"), QStringLiteral("Categorie"), QStringLiteral("Nummer"),
                    QStringLiteral("Naam"), QStringLiteral("Saldo")});
    // The source has the report's columns but no rows.
    const PaginaModel model = rekeningRapport().opmaak(bron);
    QCOMPARE(model.aantalPaginas(), 1);
    // No group header or footer and no detail appear, but the summary still prints a total of 0,00
    // and the footer still counts one page.
    QCOMPARE(paginaRegels(model, 1),
             QStringList({QStringLiteral("Rekeningschema"), QStringLiteral("Nummer | Naam | Saldo"),
                          QStringLiteral("Totaal generaal | 0,00"),
                          QStringLiteral("Datum: | 31-12-2024 23:59 | Pagina 1 van 1")}));
}

// A value of a million characters costs what the part that fits costs: cut to its
// column, a right-aligned one held at 4000 characters, a word without blanks wrapped
// line by line. A report bounded to fewer elements than it would show stops with a
// message, and a layout whose progress answers no stops silently.
void TstRapport::langeTekstenEnGrens()
{
    // A million characters for one field and a 200000-character word without blanks.
    const QString miljoen(1000000, u'x');
    const QString woord(200000, u'y');
    RijenBron bron({QStringLiteral("Lang"), QStringLiteral("Woord")});
    bron.voegToe({miljoen, woord});
    Rapport r(QStringLiteral("Lang"));
    r.afdrukMoment = Moment;
    Band &detail = r.detail(10);
    // The same value appears twice: once left-aligned in a 40 mm column and once right-aligned.
    detail.veld(0, 0, 40, 5, QStringLiteral("Lang"));
    detail.veld(50, 0, 40, 5, QStringLiteral("Lang")).rechts();
    // The word column may grow downward, so the word must be broken into lines by width alone.
    detail.veld(100, 0, 60, 5, QStringLiteral("Woord")).rekbaar();
    const PaginaModel model = r.opmaak(bron);

    qsizetype links = 0;
    qsizetype rechts = 0;
    qsizetype woordTekens = 0;
    for (const Pagina &p : model.paginas) {
        for (const PaginaElement &e : p.elementen) {
            // The left-aligned x text is the plain field; any other x text is the right-aligned
            // one.
            if (e.tekst.startsWith(u'x') && e.uitlijning == Uitlijning::Links)
                links = e.tekst.size();
            else if (e.tekst.startsWith(u'x'))
                rechts = e.tekst.size();
            else if (e.tekst.startsWith(u'y')) {
                // Column 100..160 plus the 20 mm left margin gives 120..180.
                QVERIFY(e.rect.left() >= 120 - 0.01 && e.rect.right() <= 180 + 0.01);
                woordTekens += e.tekst.size();
            }
        }
    }
    QVERIFY2(links > 10 && links < 100, qPrintable(QString::number(links)));
    QCOMPARE(rechts, qsizetype(4000));
    // All 200000 characters appear across the wrapped lines, none lost at a line or page break.
    QCOMPARE(woordTekens, woord.size());
    QVERIFY(model.aantalPaginas() > 10);

    Rapport begrensd(QStringLiteral("Lang"));
    begrensd.detail(10).veld(100, 0, 60, 5, QStringLiteral("Woord")).rekbaar();
    // A bound of 1000 elements, fewer than the wrapped word alone needs.
    begrensd.grootsteAantalOnderdelen = 1000;
    try {
        begrensd.opmaak(bron);
        QFAIL("laid out");
    } catch (const ERapportTeGroot &fout) {
        // The message shows the bound with grouping, "1.000".
        QCOMPARE(fout.melding(), QStringLiteral("Het rapport Lang wordt te groot: meer dan 1.000 onderdelen op de pagina's. Maak de "
                                                "selectie kleiner."));
    }
    begrensd.grootsteAantalOnderdelen = 0;
    // With the bound set to 0, a progress callback answering false ends the layout with EAbort.
    begrensd.voortgang = [](qsizetype, qsizetype) { return false; };
    QVERIFY_THROWS_EXCEPTION(EAbort, begrensd.opmaak(bron));
}

// A heavy reminder layout (2000 wrapping labels on an invoice's band) passes the
// message loop by time, also within its one row: a timer fires while the row is laid
// out, and a stop pressed meanwhile ends the layout there.
void TstRapport::zwareRijLaatVensterLeven()
{
    RijenBron bron({QStringLiteral("Factuur")});
    // One row, so every pass of the message loop that is seen happens within that row.
    bron.voegToe({4711});
    bool inRij = false;
    Rapport r(QStringLiteral("Aanmaning"));
    // A 250 mm tall band.
    Band &detail = r.detail(250);
    // Whatever the machine's speed, the row takes longer than the window may wait.
    detail.berekend(0, 0, 20, 5, [&inRij](const RapportContext &) {
        inRij = true;
        QElapsedTimer klok;
        klok.start();
        // Busy-waits twice TussenpoosMs without yielding, so the timer can only fire if opmaak
        // itself passes the message loop.
        while (klok.elapsed() <= 2 * TussenpoosMs) {
        }
        // An empty text, so this element adds nothing to the checks on text.
        return QString();
    });
    const QString tekst = QStringLiteral("Volgens onze administratie zijn de volgende nota's nog niet aan ons voldaan. "
                                         "Wij verzoeken u het openstaande bedrag per omgaande te voldoen.");
    for (int i = 0; i < 2000; ++i)
        detail.label(0, 6 + (i % 40) * 6, 80, 5, tekst).rekbaar();
    int tijdensRij = 0;
    QTimer tik;
    // Interval 0 fires on each pass of the event loop; only ticks after the computed field has
    // started are counted.
    tik.setInterval(0);
    connect(&tik, &QTimer::timeout, this, [&] { tijdensRij += inRij ? 1 : 0; });
    tik.start();
    const PaginaModel model = r.opmaak(bron);
    tik.stop();
    QCOMPARE(model.aantalPaginas(), 1);
    // 2000 labels of at least two lines each give at least 4000 elements.
    QVERIFY(model.paginas.first().elementen.size() >= 4000);   // every label wraps
    // The timer fired during the row, so the message loop was passed while laying it out.
    QVERIFY(tijdensRij > 0);

    inRij = false;
    // Progress says continue until the row's computed field has run, then stop; the abort must
    // therefore come from within the same row.
    r.voortgang = [&inRij](qsizetype, qsizetype) { return !inRij; };
    QVERIFY_THROWS_EXCEPTION(EAbort, r.opmaak(bron));
}

void TstRapport::rekbaarMemo()
{
    const QString kort = QStringLiteral("Kort.");
    const QString lang = QStringLiteral("Deze notitie is zo lang dat zij over meerdere regels moet lopen, "
                                        "want de kolom is maar zestig millimeter breed en de tekst gaat maar door "
                                        "en door.\nEen tweede alinea.");
    RijenBron bron({QStringLiteral("Nummer"), QStringLiteral("Notities")});
    // The long memo sits between two short rows, so its growth shows in the position of the next
    // row.
    bron.voegToe({1000, kort}).voegToe({1100, lang}).voegToe({1200, kort});

    Rapport r(QStringLiteral("Notities"));
    r.afdrukMoment = Moment;
    Band &detail = r.detail(12);
    detail.veld(0, 0, 20, 5, QStringLiteral("Nummer"), Formaat::geheel());
    // The memo column is 25..85, which with the left margin is 45..105.
    detail.veld(25, 0, 60, 5, QStringLiteral("Notities")).rekbaar();
    detail.lijn(0, 10, 180, 10);   // moves down with the memo
    const PaginaModel model = r.opmaak(bron);

    QCOMPARE(model.aantalPaginas(), 1);
    const QStringList teksten = model.paginaTeksten(0);
    const qsizetype eerste = teksten.indexOf(QStringLiteral("1100"));
    const qsizetype volgende = teksten.indexOf(QStringLiteral("1200"));
    // More than three texts lie between 1100 and 1200, so the memo wrapped.
    QVERIFY(eerste >= 0 && volgende > eerste + 3);
    const QStringList memo = teksten.mid(eerste + 1, volgende - eerste - 1);
    // Joined with spaces, the lines equal the text with its newline as a space: lines break at
    // blanks and at the paragraph, and no character is lost.
    QCOMPARE(memo.join(u' '), QString(lang).replace(u'\n', u' '));
    QCOMPARE(memo.last(), QStringLiteral("Een tweede alinea."));

    // Every memo line within its column; the separator below the memo, the next row below that.
    const auto &elementen = model.paginas.first().elementen;
    double memoOnder = 0;
    double lijnNaMemo = 0;
    double volgendeBoven = 0;
    for (const PaginaElement &e : elementen) {
        if (e.soort == PaginaElement::Soort::Tekst && memo.contains(e.tekst)) {
            QVERIFY(e.rect.left() >= 45 - 0.01 && e.rect.right() <= 105 + 0.01);
            memoOnder = std::max(memoOnder, e.rect.bottom());
        }
        if (e.soort == PaginaElement::Soort::Tekst && e.tekst == QLatin1String("1200"))
            volgendeBoven = e.rect.top();
    }
    for (const PaginaElement &e : elementen) {
        // The first line whose top is below memoOnder - 5 is the separator of the memo's row,
        // which must have moved down with the memo.
        if (e.soort == PaginaElement::Soort::Lijn && e.rect.top() > memoOnder - 5 && lijnNaMemo == 0)
            lijnNaMemo = e.rect.top();
    }
    QVERIFY2(lijnNaMemo >= memoOnder, qPrintable(model.volledigeDump()));
    QVERIFY(volgendeBoven > lijnNaMemo);
}

void TstRapport::memoLangerDanPagina()
{
    QStringList alineas;
    // 120 paragraphs of 6 mm band rows, far more than one page holds.
    for (int i = 1; i <= 120; ++i)
        alineas.append(QStringLiteral("Regel %1 van de notitie.").arg(i));
    RijenBron bron({QStringLiteral("Nummer"), QStringLiteral("Notities")});
    bron.voegToe({1000, alineas.join(u'\n')}).voegToe({2000, QStringLiteral("Daarna.")});

    Rapport r(QStringLiteral("Notities"));
    r.paginaKop(8).label(0, 0, 100, 6, QStringLiteral("Notities kolommenbalans"));
    r.paginaVoet(6).paginanummer(0, 0, 20, 5);
    Band &detail = r.detail(6);
    detail.veld(0, 0, 20, 5, QStringLiteral("Nummer"), Formaat::geheel());
    detail.veld(25, 0, 150, 5, QStringLiteral("Notities")).rekbaar();
    const PaginaModel model = r.opmaak(bron);

    QVERIFY(model.aantalPaginas() >= 2);
    QStringList gelezen;
    for (int p = 0; p < model.aantalPaginas(); ++p) {
        const QStringList teksten = model.paginaTeksten(p);
        // The page header is first and the page number last on every page, with the memo
        // continuing between them.
        QCOMPARE(teksten.first(), QStringLiteral("Notities kolommenbalans"));
        QCOMPARE(teksten.last(), QString::number(p + 1));
        for (const QString &t : teksten) {
            if (t.startsWith(QLatin1String("Regel ")))
                gelezen.append(t);
        }
    }
    // All 120 lines appear in order, none dropped or repeated at a break.
    QCOMPARE(gelezen, alineas);
    // The row after the long memo ends up on the last page.
    QCOMPARE(model.paginaTeksten(model.aantalPaginas() - 1).contains(QStringLiteral("Daarna.")), true);
    for (const Pagina &pagina : model.paginas) {
        for (const PaginaElement &e : pagina.elementen)
            QVERIFY(e.rect.bottom() <= 297.0 - 16.0 + 0.01);
    }
}

void TstRapport::groepOpNieuwePagina()
{
    RijenBron bron({QStringLiteral("Debiteur"), QStringLiteral("Factuur"), QStringLiteral("Saldo")});
    bron.voegToe({1, 10, QVariant::fromValue(Currency::fromCents(1000))})
        .voegToe({1, 11, QVariant::fromValue(Currency::fromCents(250))})
        .voegToe({2, 20, QVariant::fromValue(Currency::fromCents(-75))})
        .voegToe({3, 30, QVariant::fromValue(Currency::fromCents(1))});
    Rapport r(QStringLiteral("Openstaande posten"));
    r.paginaKop(6).label(0, 0, 100, 5, QStringLiteral("Openstaande posten debiteuren"));
    Groep &deb = r.groep(QStringLiteral("Debiteur"));
    // Each debtor after the first starts a new page; the dump shows page 1 is not left empty
    // before debtor 1.
    deb.nieuwePagina = true;
    deb.kop(6).veld(0, 0, 30, 5, QStringLiteral("Debiteur"), Formaat::geheel());
    deb.voet(6).label(0, 0, 40, 5, QStringLiteral("Totaal debiteur:"));
    deb.voet().som(100, 0, 30, 5, QStringLiteral("Saldo")).rechts();
    r.detail(5).veld(0, 0, 20, 5, QStringLiteral("Factuur"));
    r.samenvatting(6).label(0, 0, 40, 5, QStringLiteral("Totaal generaal:"));
    r.samenvatting().som(100, 0, 30, 5, QStringLiteral("Saldo")).rechts();
    // The summary also starts a page of its own, page 4.
    r.samenvatting().nieuwePagina = true;
    // {pagina} in a label is replaced by the page number.
    r.paginaVoet(5).label(0, 0, 30, 5, QStringLiteral("Blad: {pagina}"));

    const PaginaModel model = r.opmaak(bron);
    // Sums: 10,00 + 2,50 = 12,50; -0,75; 0,01; the grand total is 12,50 - 0,75 + 0,01 = 11,76.
    QCOMPARE(model.tekstDump(),
             QStringLiteral("--- Pagina 1 ---\nOpenstaande posten debiteuren\n1\n10\n11\nTotaal debiteur: | 12,50\nBlad: 1\n"
                            "--- Pagina 2 ---\nOpenstaande posten debiteuren\n2\n20\nTotaal debiteur: | -0,75\nBlad: 2\n"
                            "--- Pagina 3 ---\nOpenstaande posten debiteuren\n3\n30\nTotaal debiteur: | 0,01\nBlad: 3\n"
                            "--- Pagina 4 ---\nOpenstaande posten debiteuren\nTotaal generaal: | 11,76\nBlad: 4\n"));
}

void TstRapport::somsInBerekening()
{
    // Cost-type totals without the lines: the detail is hidden but still counts.
    RijenBron bron({QStringLiteral("Rekening"), QStringLiteral("Debet"), QStringLiteral("Credit")});
    const auto bedrag = [](qint64 centen) { return QVariant::fromValue(Currency::fromCents(centen)); };
    bron.voegToe({4000, bedrag(10000), bedrag(0)})
        .voegToe({4010, bedrag(333), bedrag(1)})
        .voegToe({4999, bedrag(0), bedrag(2500)})
        .voegToe({8000, bedrag(0), bedrag(99999)});
    Rapport r(QStringLiteral("Kostensoorttotalen"));
    // Groups by a key function: Rekening / 1000 gives 4 for 4000..4999 and 8 for 8000.
    Groep &soort = r.groep([](const Rij &rij) { return rij.waarde(QStringLiteral("Rekening")).toInt() / 1000; });
    soort.kop(5).berekend(0, 0, 40, 5, [](const RapportContext &c) {
        return QStringLiteral("Kostensoort: %1").arg(c.waarde(QStringLiteral("Rekening")).toInt() / 1000);
    });
    Band &voet = soort.voet(5);
    // benoem names the two sums so the computed element beside them reads them through c.som.
    voet.som(50, 0, 25, 5, QStringLiteral("Debet")).rechts().benoem(QStringLiteral("Debet"));
    voet.som(80, 0, 25, 5, QStringLiteral("Credit")).rechts().benoem(QStringLiteral("Credit"));
    voet.berekend(110, 0, 25, 5, [](const RapportContext &c) {
        return (c.som(QStringLiteral("Debet")) - c.som(QStringLiteral("Credit"))).toDutch();
    }).rechts();
    r.detail(5).veld(0, 0, 20, 5, QStringLiteral("Rekening"));
    // The detail is not shown, yet its rows still count in the sums.
    r.detail().zichtbaar = false;
    // A sum over a per-row value, Debet - Credit; AlsBedrag reads a Currency from each QVariant.
    r.samenvatting(5).som(110, 0, 25, 5, [](const RapportContext &c) {
        return AlsBedrag(c.waarde(QStringLiteral("Debet"))) - AlsBedrag(c.waarde(QStringLiteral("Credit")));
    }).rechts();

    // Group 4: 100,00 + 3,33 = 103,33 debit, 0,01 + 25,00 = 25,01 credit, 78,32 balance; group 8:
    // -999,99; overall 78,32 - 999,99 = -921,67.
    QCOMPARE(r.opmaak(bron).tekstDump(),
             QStringLiteral("--- Pagina 1 ---\nKostensoort: 4\n103,33 | 25,01 | 78,32\n"
                            "Kostensoort: 8\n0,00 | 999,99 | -999,99\n-921,67\n"));
}

void TstRapport::groepskopBlijftBijEersteRegel()
{
    // 6 + 50 x 5 + 6 = 262 of the 271 mm: B's header would fit, its first line not.
    RijenBron bron({QStringLiteral("Groep"), QStringLiteral("Regel")});
    // Fifty rows of A, then one row of B.
    for (int i = 0; i < 50; ++i)
        bron.voegToe({QStringLiteral("A"), i});
    bron.voegToe({QStringLiteral("B"), 50});
    Rapport r(QStringLiteral("Groepen"));
    Groep &g = r.groep(QStringLiteral("Groep"));
    g.kop(6).veld(0, 0, 40, 5, QStringLiteral("Groep"));
    g.voet(6).label(0, 0, 40, 5, QStringLiteral("Totaal"));
    r.detail(5).veld(0, 0, 20, 5, QStringLiteral("Regel"));
    const PaginaModel model = r.opmaak(bron);
    // B's header moves to page 2 with its first line rather than standing alone at the foot of
    // page 1.
    QCOMPARE(model.aantalPaginas(), 2);
    QCOMPARE(model.paginaTeksten(0).last(), QStringLiteral("Totaal"));
    QCOMPARE(model.paginaTeksten(1), QStringList({QStringLiteral("B"), QStringLiteral("50"), QStringLiteral("Totaal")}));
}

void TstRapport::paginasom()
{
    RijenBron bron({QStringLiteral("Regel"), QStringLiteral("Bedrag")});
    Currency perPagina[2];
    for (int i = 0; i < 60; ++i) {
        const Currency b = Currency::fromCents(i * 7 + 3);
        bron.voegToe({i, QVariant::fromValue(b)});
        // Rows 0..52 fill page 1 and 53..59 page 2; these are the expected page sums.
        perPagina[i < 53 ? 0 : 1] += b;
    }
    Rapport r(QStringLiteral("Paginasom"));
    r.detail(5).veld(0, 0, 20, 5, QStringLiteral("Regel"));
    // c.pagina() gives the 1-based page the row lands on.
    r.detail().berekend(25, 0, 20, 5, [](const RapportContext &c) { return QStringLiteral("p%1").arg(c.pagina()); });
    Band &voet = r.paginaVoet(6);
    voet.label(0, 0, 40, 5, QStringLiteral("Totaal deze pagina:"));
    voet.som(50, 0, 25, 5, QStringLiteral("Bedrag")).rechts();
    const PaginaModel model = r.opmaak(bron);
    // (297 - 10 - 16 - 6) / 5 = 53 lines on a page.
    QCOMPARE(model.aantalPaginas(), 2);
    const QStringList eerste = model.paginaTeksten(0);
    const QStringList tweede = model.paginaTeksten(1);
    // Page 1: 53 rows of two texts is 106, then the footer's two; mid(104) is the last row and the
    // footer.
    QCOMPARE(eerste.mid(104), QStringList({QStringLiteral("52"), QStringLiteral("p1"), QStringLiteral("Totaal deze pagina:"), perPagina[0].toDutch()}));
    QCOMPARE(tweede.mid(0, 2), QStringList({QStringLiteral("53"), QStringLiteral("p2")}));
    // Page 2: 7 rows of two texts is 14, then the footer with only that page's sum, so the page
    // sum restarts on each page.
    QCOMPARE(tweede.mid(14), QStringList({QStringLiteral("Totaal deze pagina:"), perPagina[1].toDutch()}));
}

void TstRapport::afwijkendeTekstBlijftHeel()
{
    RijenBron bron({QStringLiteral("Naam"), QStringLiteral("Bedrag")});
    bron.voegToe({QStringLiteral("Een naam die veel te lang is voor zijn kolom"),
                  QVariant::fromValue(Currency::fromUnits(123456789))});
    Rapport r(QStringLiteral("Smal"));
    r.detail(5).veld(0, 0, 20, 5, QStringLiteral("Naam"));
    // A 10 mm column, far too narrow for the amount.
    r.detail().veld(60, 0, 10, 5, QStringLiteral("Bedrag"), Formaat::bedrag()).rechts();
    const PaginaModel model = r.opmaak(bron);
    const QStringList teksten = model.paginaTeksten(0);
    QCOMPARE(teksten.size(), 2);
    // The name is cut to its column; the amount keeps every digit and ends where its column ends.
    QVERIFY(QStringLiteral("Een naam die veel te lang is voor zijn kolom").startsWith(teksten.at(0)));
    QVERIFY(teksten.at(0).size() < 20);
    QCOMPARE(teksten.at(1), QStringLiteral("123.456.789,00"));
    for (const PaginaElement &e : model.paginas.first().elementen) {
        if (e.tekst == teksten.at(1))
            QCOMPARE(e.rect.right(), 20.0 + 70.0);
    }
}

void TstRapport::onbekendVeld()
{
    RijenBron bron({QStringLiteral("Nummer")});
    Rapport r(QStringLiteral("Fout"));
    r.detail(5).veld(0, 0, 20, 5, QStringLiteral("Naam"));
    try {
        r.opmaak(bron);
        QFAIL("an unknown field must be refused");
    } catch (const Exception &e) {
        QCOMPARE(e.melding(), QStringLiteral("Rapport Fout: het veld Naam bestaat niet in de gegevensbron"));
    }
    // Asking for an element under a name no element has throws.
    QVERIFY_THROWS_EXCEPTION(Exception, r.element(QStringLiteral("Bestaatniet")));
}

void TstRapport::liggendEnMarges()
{
    RijenBron bron({QStringLiteral("Nummer")});
    for (int i = 0; i < 100; ++i)
        bron.voegToe({i});
    Rapport r(QStringLiteral("Liggend"));
    r.instellingen.orientatie = Orientatie::Liggend;
    // The first element at (15, 12) shows a left margin of 15 and a top margin of 12.
    r.instellingen.marges = {15, 15, 12, 12};
    r.detail(5).veld(0, 0, 20, 5, QStringLiteral("Nummer"));
    // 247 + 20 = 267, which is 297 less 15 mm on each side.
    r.detail().label(247, 0, 20, 5, QStringLiteral("rechts")).rechts();
    const PaginaModel model = r.opmaak(bron);
    QCOMPARE(model.papier, QSizeF(297, 210));
    QCOMPARE(model.orientatie(), Orientatie::Liggend);
    // (210 - 12 - 12) / 5 = 37.2 rows a page.
    QCOMPARE(model.aantalPaginas(), 3);
    // Two texts per row: the number and "rechts".
    QCOMPARE(model.paginaTeksten(0).size(), 37 * 2);
    const PaginaElement eerste = model.paginas.first().elementen.first();
    QCOMPARE(eerste.rect.topLeft(), QPointF(15, 12));
}

void TstRapport::andereUitvoer()
{
    // The first 30 accounts fit on one page.
    RijenBron bron = rekeningBron(rekeningen().mid(0, 30));
    const PaginaModel model = rekeningRapport().opmaak(bron);
    QCOMPARE(model.aantalPaginas(), 1);
    QTemporaryDir map;

    // At 72 dpi, 210 mm is 210 / 25.4 * 72 = 595.3 and 297 mm is 841.9 pixels, rounded up to 596
    // by 842; one page keeps the given name.
    const QStringList pngs = SchrijfPng(model, map.filePath(QStringLiteral("r.png")), 72);
    QCOMPARE(pngs, QStringList{map.filePath(QStringLiteral("r.png"))});
    QImage beeld(pngs.first());
    QCOMPARE(beeld.size(), QSize(596, 842));

    RijenBron alles = rekeningBron(rekeningen());
    const PaginaModel lang = rekeningRapport().opmaak(alles);
    // More pages give one file per page, the name suffixed with _ and the page number.
    const QStringList meer = SchrijfPng(lang, map.filePath(QStringLiteral("lang.png")), 50);
    QCOMPARE(meer.size(), lang.aantalPaginas());
    QVERIFY(meer.last().endsWith(QStringLiteral("lang_%1.png").arg(lang.aantalPaginas())));
    QVERIFY(QFile::exists(meer.last()));

    // The extension chooses the format; the HTML carries the title and each text escaped inside a
    // div.
    SchrijfBestand(model, map.filePath(QStringLiteral("r.html")));
    QFile html(map.filePath(QStringLiteral("r.html")));
    QVERIFY(html.open(QIODevice::ReadOnly));
    const QString htmlTekst = QString::fromUtf8(html.readAll());
    QVERIFY(htmlTekst.contains(QStringLiteral("<title>Rekeningschema</title>")));
    for (const QString &t : model.paginaTeksten(0))
        QVERIFY2(htmlTekst.contains(u'>' + t.toHtmlEscaped() + QStringLiteral("</div>")), qPrintable(t));

    SchrijfBestand(model, map.filePath(QStringLiteral("r.txt")));
    QFile txt(map.filePath(QStringLiteral("r.txt")));
    QVERIFY(txt.open(QIODevice::ReadOnly));
    const QStringList tekstRegels = QString::fromUtf8(txt.readAll()).split(u'\n');
    QCOMPARE(tekstRegels.first(), QStringLiteral("Rekeningschema"));
    // Right-aligned amounts of consecutive rows end in the same column.
    const QString a = tekstRegels.value(4);
    const QString b = tekstRegels.value(5);
    QVERIFY2(a.trimmed().startsWith(QLatin1String("100 ")) && b.trimmed().startsWith(QLatin1String("101 ")),
             qPrintable(a + u'\n' + b));
    QCOMPARE(a.size(), b.size());
}

void TstRapport::archiefHeenEnTerug()
{
    RijenBron bron = rekeningBron(rekeningen());
    Rapport rapport = rekeningRapport();
    // A title with non-ASCII characters, to check that text survives the round trip.
    rapport.instellingen.titel = QStringLiteral("Schéma € “test”");
    const PaginaModel model = rapport.opmaak(bron);
    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("schema.RAF"));
    SchrijfArchief(model, bestand);
    const PaginaModel terug = LeesArchief(bestand);
    QCOMPARE(terug.titel, model.titel);
    QCOMPARE(terug.volledigeDump(), model.volledigeDump());
    // Beyond the dumps, the models must compare equal as a whole.
    QVERIFY(terug == model);
}

void TstRapport::archiefGeweigerd_data()
{
    QTest::addColumn<QByteArray>("inhoud");
    QTest::addColumn<QString>("melding");

    RijenBron bron = rekeningBron(rekeningen().mid(0, 5));
    // The bytes of a small report's archive, which the rows below alter.
    const QByteArray goed = ArchiefInhoud(rekeningRapport().opmaak(bron));
    QByteArray andereVersie = goed;
    // The expected message reports this change as an unknown version (7).
    andereVersie[11] = char(7);
    QByteArray beschadigd = goed;
    // Flipping one bit in the middle must be found as damage.
    beschadigd[goed.size() / 2] = char(beschadigd.at(goed.size() / 2) ^ 0x20);

    const QString geen = QStringLiteral("Het bestand x.RAF is geen rapportarchief");
    const QString kapot = QStringLiteral("Het rapportarchief x.RAF is beschadigd");
    QTest::newRow("tekstbestand") << QByteArray("Dit is gewoon tekst.\n") << geen;
    QTest::newRow("leeg") << QByteArray() << geen;
    QTest::newRow("pdf") << QByteArray("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n") << geen;
    // The marker with nothing after it counts as damaged, not as "not an archive".
    QTest::newRow("alleen kenmerk") << QByteArray(Rapportarchief::Kenmerk) << kapot;
    QTest::newRow("afgekapt") << goed.left(goed.size() - 10) << kapot;
    QTest::newRow("halve kop") << goed.left(15) << kapot;
    QTest::newRow("byte veranderd") << beschadigd << kapot;
    QTest::newRow("onbekende versie") << andereVersie
                                      << QStringLiteral("Het bestand x.RAF is een rapportarchief van een onbekende versie (7)");
}

void TstRapport::archiefGeweigerd()
{
    // Each row's bytes are written to a file named x.RAF, and reading it must throw EInOutError
    // with the row's exact message.
    QFETCH(QByteArray, inhoud);
    QFETCH(QString, melding);
    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("x.RAF"));
    QFile uit(bestand);
    QVERIFY(uit.open(QIODevice::WriteOnly));
    uit.write(inhoud);
    uit.close();
    try {
        LeesArchief(bestand);
        QFAIL("the file must be refused");
    } catch (const EInOutError &e) {
        // The message names the file by its name only, "x.RAF".
        QCOMPARE(e.melding(), melding);
    }
}

void TstRapport::schrijvenInOnbestaandeMap()
{
    RijenBron bron = rekeningBron(rekeningen().mid(0, 3));
    const PaginaModel model = rekeningRapport().opmaak(bron);
    QTemporaryDir map;
    const QString doel = map.filePath(QStringLiteral("bestaatniet/r.pdf"));
    // A missing directory gives EInOutError for PDF and archive alike, as does reading a file that
    // is not there.
    QVERIFY_THROWS_EXCEPTION(EInOutError, SchrijfPdf(model, doel));
    QVERIFY_THROWS_EXCEPTION(EInOutError, SchrijfArchief(model, map.filePath(QStringLiteral("bestaatniet/r.RAF"))));
    QVERIFY_THROWS_EXCEPTION(EInOutError, LeesArchief(map.filePath(QStringLiteral("nergens.RAF"))));

    // An existing file is replaced whole; no temporary file stays behind.
    const QString pdf = map.filePath(QStringLiteral("r.pdf"));
    QFile oud(pdf);
    QVERIFY(oud.open(QIODevice::WriteOnly));
    oud.write("oud");
    oud.close();
    // Written over the file with "oud" in it.
    SchrijfPdf(model, pdf);
    QFile nieuw(pdf);
    QVERIFY(nieuw.open(QIODevice::ReadOnly));
    // The file now starts as a PDF, so the old content was not kept in front.
    QVERIFY(nieuw.readAll().startsWith("%PDF"));
    // r.pdf is the only file left in the directory.
    QCOMPARE(QDir(map.path()).entryList(QDir::Files), QStringList{QStringLiteral("r.pdf")});
}

QTEST_MAIN(TstRapport)
#include "tst_rapport.moc"
