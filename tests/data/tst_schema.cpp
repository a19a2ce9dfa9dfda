// The bookkeeping schema as the database holds it: the generated template, the
// storage rules of the column kinds, the keys, and the files of older versions.

#include "support/TestBoekhouding.h"
#include "data/BoekhoudingSchema.h"
#include "data/BoekhoudingVersies.h"
#include "platform/db/Currency.h"
#include "platform/db/Fouten.h"
#include "platform/db/Rijidentiteit.h"
#include "platform/db/Verbinding.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

Q_DECLARE_METATYPE(Kolomsoort)

namespace {

const QString Sjabloon = TestBoekhouding::sjabloon();

std::unique_ptr<Verbinding> openBestand(const QString &bestand)
{
    auto v = std::make_unique<Verbinding>(UniekeVerbindingsnaam(QStringLiteral("test")));
    v->open(bestand);
    return v;
}

struct KolomInfo {
    QString naam;
    QString type;
    bool nietNull = false;
};

QList<KolomInfo> kolomInfo(const Verbinding &v, const QString &tabel)
{
    QList<KolomInfo> info;
    QSqlQuery q = v.voerUit(QStringLiteral("SELECT name, type, \"notnull\" FROM pragma_table_info(?)"), {tabel});
    while (q.next())
        info.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toInt() != 0});
    return info;
}

// The columns of every index of a table, with its uniqueness, keyed by the columns joined by ','.
QHash<QString, bool> indexen(const Verbinding &v, const QString &tabel)
{
    QHash<QString, bool> uit;
    QSqlQuery lijst = v.voerUit(QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(?)"), {tabel});
    while (lijst.next()) {
        QStringList kolommen;
        QSqlQuery info = v.voerUit(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), {lijst.value(0)});
        while (info.next())
            kolommen << info.value(0).toString();
        uit.insert(kolommen.join(u','), lijst.value(1).toInt() != 0);
    }
    return uit;
}

QString opslagType(Kolomsoort soort)
{
    switch (soort) {
    case Kolomsoort::Tekst:
    case Kolomsoort::Memo:
    case Kolomsoort::Datum:
    case Kolomsoort::DatumTijd:
        return QStringLiteral("TEXT");
    case Kolomsoort::Reeel:
        return QStringLiteral("REAL");
    default:
        return QStringLiteral("INTEGER");
    }
}

// Inserts one row; the names come from the test's own tables.
void voegToe(const Verbinding &v, const QString &tabel, const QVariantMap &waarden)
{
    QStringList namen, vragen;
    QVariantList params;
    for (auto it = waarden.begin(); it != waarden.end(); ++it) {
        namen << SqlNaam(it.key());
        vragen << QStringLiteral("?");
        params << it.value();
    }
    v.voerUit(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(SqlNaam(tabel), namen.join(u','), vragen.join(u',')), params);
}

bool voegToeLukt(const Verbinding &v, const QString &tabel, const QVariantMap &waarden)
{
    try {
        voegToe(v, tabel, waarden);
        return true;
    } catch (const EDAOError &) {
        return false;
    }
}

} // namespace

class TstSchema : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void sjabloonVolgensDefinitie();
    void sjabloonSteekproef_data();
    void sjabloonSteekproef();
    void cursorVolgordeZonderSorteren_data();
    void cursorVolgordeZonderSorteren();
    void tekstLangerDanKolomGeweigerd_data();
    void tekstLangerDanKolomGeweigerd();
    void bedragenExact();
    void jaNeeEnGetallenStandaardNul();
    void sleutelUniekEnVerplicht_data();
    void sleutelUniekEnVerplicht();
    void tekstHoofdletterOngevoelig();
    void maximumBijToekennen();
    void eersteVersie_data();
    void eersteVersie();
    void conversieVolgorde();
    void oudereVersie_data();
    void oudereVersie();
    void bestaandBestandBlijftOnaangeroerd();

private:
    std::unique_ptr<QTemporaryDir> m_map;
    std::unique_ptr<Verbinding> m_leeg; // a fresh empty bookkeeping per test
};

void TstSchema::init()
{
    m_leeg.reset();
    m_map = std::make_unique<QTemporaryDir>();
    QVERIFY(m_map->isValid());
    const QString bestand = m_map->filePath(QStringLiteral("leeg.mdb"));
    MaakLegeBoekhouding(bestand);
    m_leeg = openBestand(bestand);
}

void TstSchema::sjabloonVolgensDefinitie()
{
    QVERIFY2(QFile::exists(Sjabloon), qPrintable(Sjabloon));
    const QString kopie = m_map->filePath(QStringLiteral("sjabloon.mdb"));
    QVERIFY(QFile::copy(Sjabloon, kopie));
    const auto v = openBestand(kopie);

    QStringList verwacht, aanwezig;
    for (const TabelDef &t : BoekhoudingTabellen())
        verwacht << t.naam;
    verwacht << VrijgegevenRijenTabel;
    QSqlQuery q = v->voerUit(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite%'"));
    while (q.next())
        aanwezig << q.value(0).toString();
    verwacht.sort();
    aanwezig.sort();
    QCOMPARE(aanwezig, verwacht);

    for (const TabelDef &t : BoekhoudingTabellen()) {
        const QList<KolomInfo> info = kolomInfo(*v, t.naam);
        QCOMPARE(info.size(), qsizetype(t.kolommen.size()));
        const QString sql = v->waarde(QStringLiteral("SELECT sql FROM sqlite_master WHERE name=?"), {t.naam}).toString();
        for (qsizetype i = 0; i < info.size(); ++i) {
            const KolomDef &k = t.kolommen[size_t(i)];
            const QString plek = t.naam + u'.' + k.naam;
            QVERIFY2(info[i].naam == k.naam, qPrintable(plek + QStringLiteral(" / ") + info[i].naam));
            QVERIFY2(info[i].type.startsWith(opslagType(k.soort)), qPrintable(plek + u' ' + info[i].type));
            QVERIFY2(info[i].nietNull == (k.verplicht || k.soort == Kolomsoort::JaNee), qPrintable(plek));
            if (k.soort == Kolomsoort::Tekst) {
                const QString check = QStringLiteral("CHECK(length(\"%1\") <= %2)").arg(k.naam).arg(k.lengte);
                QVERIFY2(sql.contains(check), qPrintable(plek));
            }
        }
        const QHash<QString, bool> idx = indexen(*v, t.naam);
        QCOMPARE(idx.size(), qsizetype(t.indexen.size()));
        for (const IndexDef &i : t.indexen) {
            const QString sleutel = i.kolommen.join(u',');
            QVERIFY2(idx.contains(sleutel), qPrintable(t.naam + u' ' + sleutel));
            QCOMPARE(idx.value(sleutel), i.uniek);
        }
        const int rijen = v->waarde(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t.naam)).toInt();
        QCOMPARE(rijen, t.naam == u"Systeem" ? 1 : 0);
    }
    QCOMPARE(v->waarde(QStringLiteral("SELECT VersienummerDatabase FROM Systeem")).toInt(), 22);

    // The log that keeps renumbered journal lines and payment rows known, with its
    // triggers, exactly as an opening sets it up in an older file.
    QStringList log;
    QSqlQuery s = v->voerUit(QStringLiteral("SELECT sql FROM sqlite_master WHERE name LIKE '%VrijgegevenRijen%' ORDER BY rowid"));
    while (s.next())
        log << s.value(0).toString();
    QCOMPARE(log, RijidentiteitSql(BoekhoudingTabellen()));
    QStringList triggers;
    QSqlQuery t = v->voerUit(QStringLiteral("SELECT tbl_name FROM sqlite_master WHERE type = 'trigger' ORDER BY tbl_name"));
    while (t.next())
        triggers << t.value(0).toString();
    QCOMPARE(triggers, (QStringList{QStringLiteral("ClieOp"), QStringLiteral("Journaal")}));
}

// Straight from the layouts: (table, position, column, kind, length).
void TstSchema::sjabloonSteekproef_data()
{
    QTest::addColumn<QString>("tabel");
    QTest::addColumn<int>("positie");
    QTest::addColumn<QString>("kolom");
    QTest::addColumn<Kolomsoort>("soort");
    QTest::addColumn<int>("lengte");
    using S = Kolomsoort;
    const auto rij = [](const char *naam, const char *tabel, int positie, const char *kolom, S soort, int lengte = 0) {
        QTest::newRow(naam) << QString::fromLatin1(tabel) << positie << QString::fromLatin1(kolom) << soort << lengte;
    };
    rij("ctr first", "Controlebestand", 0, "Licentienaam", S::Tekst, 50);
    rij("ctr client number", "Controlebestand", 4, "Administratienummer", S::Long);
    rij("ctr first date", "Controlebestand", 5, "Begindatum01", S::Datum);
    rij("ctr end of period 14", "Controlebestand", 32, "Einddatum14", S::Datum);
    rij("ctr end of year 66", "Controlebestand", 44, "Einddatum66", S::Datum);
    rij("ctr period counter", "Controlebestand", 45, "Periodenummer", S::Short);
    rij("ctr VAT percentage", "Controlebestand", 49, "PercentageBTW01", S::Reeel);
    rij("ctr write-off limit", "Controlebestand", 70, "AfboekingsbedragDebiteuren", S::Bedrag);
    rij("ctr euro factor", "Controlebestand", 110, "EuroFaktor", S::Reeel);
    rij("ctr mail text", "Controlebestand", 162, "EmailTekstAanmaning", S::Memo);
    rij("ctr last", "Controlebestand", 164, "IncassantID", S::Tekst, 35);
    rij("grb key", "Grootboekrekeningen", 0, "Nummer", S::Long);
    rij("grb name", "Grootboekrekeningen", 1, "Naam", S::Tekst, 60);
    rij("grb opening balance", "Grootboekrekeningen", 11, "Beginbalans", S::Bedrag);
    rij("grb credit 14", "Grootboekrekeningen", 39, "Credit14", S::Bedrag);
    rij("grb obsolete", "Grootboekrekeningen", 48, "Vervallen", S::JaNee);
    rij("grb last", "Grootboekrekeningen", 62, "Notities66", S::Memo);
    rij("deb key", "Debiteuren", 0, "Nummer", S::Long);
    rij("deb bank account", "Debiteuren", 12, "Bankrekening", S::Geheel);
    rij("deb balance", "Debiteuren", 24, "SaldoVorig", S::Bedrag);
    rij("deb last", "Debiteuren", 110, "EmailBijlageFactuur", S::Tekst, 100);
    rij("jrn first", "Journaal", 0, "Dagboek", S::Short);
    rij("jrn amount", "Journaal", 10, "Bedrag", S::Bedrag);
    rij("jrn counter account number", "Journaal", 27, "Rekeningnummer", S::Geheel);
    rij("jrn last", "Journaal", 31, "BIC", S::Tekst, 11);
    rij("grbm first", "Grootboekmutatie", 0, "Periode", S::Short);
    rij("grbm amount", "Grootboekmutatie", 9, "Bedrag", S::Bedrag);
    rij("grbm last", "Grootboekmutatie", 13, "Documentnummer", S::Long);
    rij("log time", "Logboek", 1, "DatumTijd", S::DatumTijd);
    rij("salary amount", "IntegratieSalarissen", 4, "Bedrag", S::Reeel);
    rij("invoice terms", "FactuurControlebestand", 4, "Betalingstermijn0", S::Short);
}

void TstSchema::sjabloonSteekproef()
{
    QFETCH(QString, tabel);
    QFETCH(int, positie);
    QFETCH(QString, kolom);
    QFETCH(Kolomsoort, soort);
    QFETCH(int, lengte);
    const TabelDef *t = BoekhoudingTabel(tabel);
    QVERIFY(t);
    QVERIFY(positie < int(t->kolommen.size()));
    const KolomDef &k = t->kolommen[size_t(positie)];
    QCOMPARE(k.naam, kolom);
    QCOMPARE(k.soort, soort);
    if (soort == Kolomsoort::Tekst)
        QCOMPARE(k.lengte, lengte);
    const auto v = openBestand(Sjabloon);
    const QList<KolomInfo> info = kolomInfo(*v, tabel);
    QVERIFY(positie < info.size());
    QCOMPARE(info[positie].naam, kolom);
}

void TstSchema::cursorVolgordeZonderSorteren_data()
{
    QTest::addColumn<QString>("tabel");
    for (const TabelDef &t : BoekhoudingTabellen()) {
        if (!t.volgorde.isEmpty())
            QTest::newRow(qPrintable(t.naam)) << t.naam;
    }
}

// A table is walked in its cursor order straight from an index, never sorted first.
void TstSchema::cursorVolgordeZonderSorteren()
{
    QFETCH(QString, tabel);
    const TabelDef *t = BoekhoudingTabel(tabel);
    QSqlQuery q = m_leeg->voerUit(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM \"%1\" %2").arg(tabel, VolgordeSql(t->volgorde)));
    QStringList plan;
    while (q.next())
        plan << q.value(3).toString();
    QVERIFY2(!plan.join(u'\n').contains(QStringLiteral("TEMP B-TREE")), qPrintable(plan.join(u'\n')));
}

void TstSchema::tekstLangerDanKolomGeweigerd_data()
{
    QTest::addColumn<QString>("tabel");
    QTest::addColumn<QString>("kolom");
    QTest::addColumn<int>("lengte");
    QTest::addColumn<QVariantMap>("sleutel");
    QTest::newRow("account name") << "Grootboekrekeningen" << "Naam" << 60 << QVariantMap{{"Nummer", 1000}};
    QTest::newRow("mask") << "Subtotalen" << "Masker" << 6 << QVariantMap{};
    QTest::newRow("log text") << "Logboek" << "Tekst" << 80 << QVariantMap{};
    QTest::newRow("postcode") << "Debiteuren" << "Postcode" << 11 << QVariantMap{{"Nummer", 1}};
    QTest::newRow("one character") << "Journaal" << "SoortBoeking" << 1 << QVariantMap{};
}

void TstSchema::tekstLangerDanKolomGeweigerd()
{
    QFETCH(QString, tabel);
    QFETCH(QString, kolom);
    QFETCH(int, lengte);
    QFETCH(QVariantMap, sleutel);
    // Characters count, not bytes: an accented name fills the column exactly.
    QVariantMap rij = sleutel;
    rij.insert(kolom, QString(lengte, QChar(u'ë')));
    QVERIFY(voegToeLukt(*m_leeg, tabel, rij));
    m_leeg->voerUit(QStringLiteral("DELETE FROM \"%1\"").arg(tabel));
    rij.insert(kolom, QString(lengte + 1, u'a'));
    QVERIFY(!voegToeLukt(*m_leeg, tabel, rij));
    QCOMPARE(m_leeg->waarde(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(tabel)).toInt(), 0);
}

void TstSchema::bedragenExact()
{
    const KolomDef *bedrag = BoekhoudingTabel(QStringLiteral("Grootboekmutatie"))->kolom(QStringLiteral("Bedrag"));
    QVERIFY(bedrag);
    // Ten times 0,10 is exactly 1,00, which doubles do not promise.
    for (int i = 0; i < 10; ++i)
        voegToe(*m_leeg, QStringLiteral("Grootboekmutatie"), {{"Bedrag", NaarOpslag(*bedrag, QVariant::fromValue(Currency::fromCents(10)))}});
    QCOMPARE(m_leeg->waarde(QStringLiteral("SELECT typeof(SUM(Bedrag)) FROM Grootboekmutatie")).toString(), QStringLiteral("integer"));
    QCOMPARE(Currency::fromVariant(m_leeg->waarde(QStringLiteral("SELECT SUM(Bedrag) FROM Grootboekmutatie"))), Currency::fromUnits(1));
    // A value beyond a double's 53 bits comes back unchanged.
    m_leeg->voerUit(QStringLiteral("DELETE FROM Grootboekmutatie"));
    const Currency groot = Currency::fromRaw(9007199254740993LL);
    voegToe(*m_leeg, QStringLiteral("Grootboekmutatie"), {{"Bedrag", NaarOpslag(*bedrag, QVariant::fromValue(groot))}});
    QCOMPARE(Currency::fromVariant(m_leeg->waarde(QStringLiteral("SELECT Bedrag FROM Grootboekmutatie"))), groot);
    // A percentage stays a real number.
    voegToe(*m_leeg, QStringLiteral("Budgetten"), {{"Nummer", 1}, {"Percentage01", 7.69}});
    QCOMPARE(m_leeg->waarde(QStringLiteral("SELECT typeof(Percentage01) FROM Budgetten")).toString(), QStringLiteral("real"));
}

void TstSchema::jaNeeEnGetallenStandaardNul()
{
    voegToe(*m_leeg, QStringLiteral("Grootboekrekeningen"), {{"Nummer", 1000}});
    QSqlQuery q = m_leeg->voerUit(QStringLiteral("SELECT Vervallen, Verdichten, Beginbalans, BTWKode, Naam FROM Grootboekrekeningen"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), 0);
    QVERIFY(!q.value(0).isNull());
    QCOMPARE(q.value(1).toLongLong(), 0);
    QCOMPARE(q.value(2).toLongLong(), 0);
    QCOMPARE(q.value(3).toLongLong(), 0);
    QVERIFY(q.value(4).isNull());
    QVERIFY(!voegToeLukt(*m_leeg, QStringLiteral("Grootboekrekeningen"), {{"Nummer", 1001}, {"Vervallen", QVariant()}}));
}

void TstSchema::sleutelUniekEnVerplicht_data()
{
    QTest::addColumn<QString>("tabel");
    QTest::addColumn<QVariantMap>("eerste");
    QTest::addColumn<QVariantMap>("ander");
    QTest::addColumn<QString>("verplicht");
    QTest::newRow("account") << "Grootboekrekeningen" << QVariantMap{{"Nummer", 1000}} << QVariantMap{{"Nummer", 1010}} << "Nummer";
    QTest::newRow("day book") << "Dagboeken" << QVariantMap{{"Nummer", 1}} << QVariantMap{{"Nummer", 2}} << "Nummer";
    QTest::newRow("debtor") << "Debiteuren" << QVariantMap{{"Nummer", 1}} << QVariantMap{{"Nummer", 2}} << "Nummer";
    QTest::newRow("depreciation group")
        << "AfschrijvingGroepen" << QVariantMap{{"Afschrijvingsgroep", 200}} << QVariantMap{{"Afschrijvingsgroep", 210}}
        << "Afschrijvingsgroep";
    QTest::newRow("mandate per debtor")
        << "DebiteurenMandaten" << QVariantMap{{"Debiteurennummer", 123}, {"Volgnummer", 1}}
        << QVariantMap{{"Debiteurennummer", 123}, {"Volgnummer", 2}} << "Volgnummer";
    QTest::newRow("closed year of an account")
        << "ResultaatGrootboek" << QVariantMap{{"Nummer", 1000}, {"Jaar", 2023}} << QVariantMap{{"Nummer", 1000}, {"Jaar", 2024}}
        << "Jaar";
    QTest::newRow("document") << "Documenten" << QVariantMap{{"Documentnummer", 1}} << QVariantMap{{"Documentnummer", 2}}
                              << "Documentnummer";
}

void TstSchema::sleutelUniekEnVerplicht()
{
    QFETCH(QString, tabel);
    QFETCH(QVariantMap, eerste);
    QFETCH(QVariantMap, ander);
    QFETCH(QString, verplicht);
    QVERIFY(voegToeLukt(*m_leeg, tabel, eerste));
    QVERIFY(!voegToeLukt(*m_leeg, tabel, eerste));
    QVERIFY(voegToeLukt(*m_leeg, tabel, ander));
    QVariantMap zonder = ander;
    zonder.insert(verplicht, QVariant());
    QVERIFY(!voegToeLukt(*m_leeg, tabel, zonder));
    QCOMPARE(m_leeg->waarde(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(tabel)).toInt(), 2);
}

void TstSchema::tekstHoofdletterOngevoelig()
{
    QVERIFY(voegToeLukt(*m_leeg, QStringLiteral("Subtotalen"), {{"Masker", "1XX000"}}));
    QVERIFY(!voegToeLukt(*m_leeg, QStringLiteral("Subtotalen"), {{"Masker", "1xx000"}}));
    for (const char *naam : {"citroen", "Banaan", "appel"})
        voegToe(*m_leeg, QStringLiteral("Crediteuren"), {{"Nummer", int(qstrlen(naam))}, {"Naam", QString::fromLatin1(naam)}});
    QCOMPARE(m_leeg->waarde(QStringLiteral("SELECT Nummer FROM Crediteuren WHERE Naam = ?"), {QStringLiteral("BANAAN")}).toInt(), 6);
    QStringList volgorde;
    QSqlQuery q = m_leeg->voerUit(QStringLiteral("SELECT Naam FROM Crediteuren ORDER BY Naam"));
    while (q.next())
        volgorde << q.value(0).toString();
    QCOMPARE(volgorde, (QStringList{"appel", "Banaan", "citroen"}));
}

void TstSchema::maximumBijToekennen()
{
    const TabelDef *f = BoekhoudingTabel(QStringLiteral("FactuurControlebestand"));
    QVERIFY(f);
    const KolomDef *termijn = f->kolom(QStringLiteral("Betalingstermijn5"));
    const KolomDef *dagboek = f->kolom(QStringLiteral("DagboekFacturering"));
    QVERIFY(termijn && dagboek);
    QVERIFY(TekstNaarOpslag(*termijn, QStringLiteral("99")));
    QVERIFY(!TekstNaarOpslag(*termijn, QStringLiteral("100")));
    QVERIFY(TekstNaarOpslag(*dagboek, QStringLiteral("254")));
    QVERIFY(!TekstNaarOpslag(*dagboek, QStringLiteral("255")));
    // The day-book number itself has no maximum: its before-post rule names the limit.
    QVERIFY(TekstNaarOpslag(*BoekhoudingTabel(QStringLiteral("Dagboeken"))->kolom(QStringLiteral("Nummer")), QStringLiteral("300")));
}

void TstSchema::eersteVersie_data()
{
    QTest::addColumn<QString>("tabel");
    QTest::addColumn<QString>("kolom");
    QTest::addColumn<int>("versie");
    QTest::newRow("cost types always") << "Kostensoorten" << "" << 0;
    QTest::newRow("log always") << "Logboek" << "" << 0;
    QTest::newRow("invoicing control above 1") << "FactuurControlebestand" << "" << 2;
    QTest::newRow("invoicing orders above 1") << "FactuurOrderregels" << "" << 2;
    QTest::newRow("packing slips above 3") << "FactuurPakbonnen" << "" << 4;
    QTest::newRow("documents above 15") << "Documenten" << "" << 16;
    QTest::newRow("IBAN conversion above 20") << "ConversieIBAN" << "" << 21;
    QTest::newRow("mandates above 20") << "DebiteurenMandaten" << "" << 21;
    QTest::newRow("budget of the year") << "Grootboekrekeningen" << "BudgetBedrag" << 0;
    QTest::newRow("budget per history year") << "Grootboekrekeningen" << "BudgetBedrag66" << 14;
    QTest::newRow("estimate") << "Grootboekrekeningen" << "Begroting" << 14;
    QTest::newRow("column of a later table") << "Documenten" << "Bestandsnaam" << 16;
    QTest::newRow("unknown table") << "Bestaatniet" << "" << -1;
    QTest::newRow("unknown column") << "Journaal" << "Bestaatniet" << -1;
}

void TstSchema::eersteVersie()
{
    QFETCH(QString, tabel);
    QFETCH(QString, kolom);
    QFETCH(int, versie);
    QCOMPARE(kolom.isEmpty() ? EersteVersie(tabel) : EersteVersie(tabel, kolom), versie);
}

void TstSchema::conversieVolgorde()
{
    const auto &lijst = ConversieTabellen();
    QCOMPARE(lijst.size(), size_t(42));
    QCOMPARE(lijst.front().tabel, QStringLiteral("Kostensoorten"));
    QCOMPARE(lijst.back().tabel, QStringLiteral("Logboek"));
    QSet<QString> gezien;
    for (const ConversieTabel &c : lijst) {
        QVERIFY2(BoekhoudingTabel(c.tabel), qPrintable(c.tabel));
        QVERIFY2(!gezien.contains(c.tabel), qPrintable(c.tabel));
        gezien.insert(c.tabel);
    }
    QVERIFY(!gezien.contains(QStringLiteral("Systeem")));
    QCOMPARE(lijst[1].statustekst, QStringLiteral("Resultaatoverzicht groepen"));
}

void TstSchema::oudereVersie_data()
{
    QTest::addColumn<int>("versie");
    for (int v : {0, 1, 2, 3, 4, 13, 14, 15, 16, 20, 21, 22, 23})
        QTest::newRow(qPrintable(QString::number(v))) << v;
}

void TstSchema::oudereVersie()
{
    QFETCH(int, versie);
    const QString bestand = m_map->filePath(QStringLiteral("oud%1.mdb").arg(versie));
    MaakBoekhoudingVersie(bestand, versie);
    const auto v = openBestand(bestand);

    QCOMPARE(v->tabelBestaat(QStringLiteral("Systeem")), versie >= 1);
    if (versie >= 1) {
        QCOMPARE(v->waarde(QStringLiteral("SELECT count(*) FROM Systeem")).toInt(), 1);
        QCOMPARE(v->waarde(QStringLiteral("SELECT VersienummerDatabase FROM Systeem")).toInt(), versie);
    }
    QVERIFY(v->tabelBestaat(QStringLiteral("Journaal")));
    QVERIFY(v->tabelBestaat(QStringLiteral("Logboek")));
    QCOMPARE(v->tabelBestaat(QStringLiteral("FactuurControlebestand")), versie > 1);
    QCOMPARE(v->tabelBestaat(QStringLiteral("FactuurOrders")), versie > 1);
    QCOMPARE(v->tabelBestaat(QStringLiteral("FactuurPakbonregels")), versie > 3);
    QCOMPARE(v->tabelBestaat(QStringLiteral("Documenten")), versie > 15);
    QCOMPARE(v->tabelBestaat(QStringLiteral("ConversieIBAN")), versie > 20);
    QCOMPARE(v->tabelBestaat(QStringLiteral("DebiteurenMandaten")), versie > 20);

    // Every old table holds the first columns of today's table, in today's order,
    // so the layouts only ever grew at the end.
    for (const TabelDef &t : BoekhoudingTabellen()) {
        if (!v->tabelBestaat(t.naam))
            continue;
        const QList<KolomInfo> oud = kolomInfo(*v, t.naam);
        QVERIFY(!oud.isEmpty());
        QVERIFY(oud.size() <= qsizetype(t.kolommen.size()));
        for (qsizetype i = 0; i < oud.size(); ++i)
            QCOMPARE(oud[i].naam, t.kolommen[size_t(i)].naam);
    }
    const QStringList grb = v->kolommen(QStringLiteral("Grootboekrekeningen"));
    QVERIFY(grb.contains(QStringLiteral("BudgetBedrag")));
    QCOMPARE(grb.contains(QStringLiteral("BudgetBedrag61")), versie >= 14);
    QCOMPARE(grb.contains(QStringLiteral("Begroting")), versie >= 14);
    QVERIFY(v->kolommen(QStringLiteral("Dagboeken")).contains(QStringLiteral("KodeBank")));
    QCOMPARE(v->kolommen(QStringLiteral("ClieOp")).contains(QStringLiteral("MandaatID")), versie >= 21);
}

void TstSchema::bestaandBestandBlijftOnaangeroerd()
{
    const QString bestand = m_map->filePath(QStringLiteral("iets.mdb"));
    {
        QFile f(bestand);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("geen database");
    }
    QVERIFY_THROWS_EXCEPTION(EDAOError, MaakLegeBoekhouding(bestand));
    QVERIFY_THROWS_EXCEPTION(EDAOError, MaakBoekhoudingVersie(m_map->filePath(QStringLiteral("min.mdb")), -1));
    QFile f(bestand);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("geen database"));
    QVERIFY(!QFile::exists(m_map->filePath(QStringLiteral("min.mdb"))));
}

QTEST_GUILESS_MAIN(TstSchema)
#include "tst_schema.moc"
