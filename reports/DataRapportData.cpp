/*
 * Reads the report generator's data dictionary and turns a generator question into SQL.
 * TDataRapportData::lezen checks that rbTable, rbField and rbJoin exist, can be read, have the
 * needed columns and are not too long, then loads them into three lists. Any failure there clears
 * all three lists and throws one EDAOError that names the file and the cause. WoordenboekVullen
 * writes a dictionary from the bookkeeping schema with a fixed set of joins. GeneratorSql checks
 * every table, field, join and operation against the schema and the loaded joins, then builds a
 * SELECT with an optional JOIN, WHERE and ORDER BY whose values are typed literals.
 */
#include "reports/DataRapportData.h"

#include "common/StandFnk.h"
#include "data/BoekhoudingSchema.h"
#include "journal/JournaalZoeken.h"
#include "platform/db/Fouten.h"
#include "platform/db/NlFormaat.h"
#include "platform/db/Schema.h"
#include "platform/db/UnicodeTekst.h"
#include "platform/db/Verbinding.h"

#include <QFileInfo>
#include <QLocale>
#include <QSqlQuery>

namespace {

// Maps a column kind to the generator's DataType text; a kind the switch does not list falls back
// to dtString.
QString dataType(Kolomsoort soort)
{
    switch (soort) {
    case Kolomsoort::Tekst:
        return QStringLiteral("dtString");
    case Kolomsoort::Memo:
        return QStringLiteral("dtMemo");
    case Kolomsoort::Byte:
    case Kolomsoort::Short:
        return QStringLiteral("dtInteger");
    case Kolomsoort::Long:
    case Kolomsoort::Geheel:
        return QStringLiteral("dtLongint");
    case Kolomsoort::Bedrag:
        return QStringLiteral("dtCurrency");
    case Kolomsoort::Reeel:
        return QStringLiteral("dtDouble");
    case Kolomsoort::Datum:
        return QStringLiteral("dtDate");
    case Kolomsoort::DatumTijd:
        return QStringLiteral("dtDateTime");
    case Kolomsoort::JaNee:
        return QStringLiteral("dtBoolean");
    }
    return QStringLiteral("dtString");
}

// The stored column behind a "Tabel.Veld" of the query; throws when the bookkeeping has none.
const KolomDef &kolomVan(const QString &volledig)
{
    // Only a name with exactly one dot is looked up, so "Veld" or "a.b.c" gets the exception.
    const QStringList delen = volledig.split(u'.');
    const TabelDef *tabel = delen.size() == 2 ? BoekhoudingTabel(delen[0]) : nullptr;
    const KolomDef *kolom = tabel ? tabel->kolom(delen[1]) : nullptr;
    if (!kolom)
        throw Exception(QStringLiteral("Het veld %1 bestaat niet in de boekhouding").arg(volledig));
    return *kolom;
}

QString volledigeNaam(const QString &volledig)
{
    const QStringList delen = volledig.split(u'.');
    const TabelDef *tabel = BoekhoudingTabel(delen[0]);
    // The names put in the SQL come from the schema's definitions, passed through SqlNaam, not
    // from the question's own text.
    return SqlNaam(tabel->naam) + u'.' + SqlNaam(kolomVan(volledig).naam);
}

QString tekstLiteral(const QString &tekst)
{
    QString t = tekst;
    // Each quote is doubled, so O'Neil becomes 'O''Neil'.
    t.replace(u'\'', QLatin1String("''"));
    return u'\'' + t + u'\'';
}

QString literal(const KolomDef &k, const QString &waarde, const QString &veld)
{
    // Numbers and dates are parsed from the trimmed text, while a text value keeps its spaces as
    // typed.
    const QString w = waarde.trimmed();
    const auto fout = [&] {
        return Exception(QStringLiteral("De waarde \"%1\" past niet bij het veld %2").arg(waarde, veld));
    };
    switch (k.soort) {
    case Kolomsoort::Bedrag: {
        // A Dutch amount is parsed and written as the number Currency::raw gives, not as the typed
        // text.
        const auto bedrag = Currency::parseDutch(w, true);
        if (!bedrag)
            throw fout();
        return QString::number(bedrag->raw());
    }
    case Kolomsoort::Reeel: {
        bool ok = false;
        // A comma counts as the decimal point, so "3,5" becomes 3.5; 17 significant digits keep
        // the double unchanged as text.
        const double getal = QString(w).replace(u',', u'.').toDouble(&ok);
        if (!ok)
            throw fout();
        return QString::number(getal, 'g', 17);
    }
    case Kolomsoort::Byte:
    case Kolomsoort::Short:
    case Kolomsoort::Long:
    case Kolomsoort::Geheel:
    // A yes/no field also takes a whole number, so a condition on it needs a value such as 0 or 1.
    case Kolomsoort::JaNee: {
        bool ok = false;
        const qlonglong getal = w.toLongLong(&ok);
        if (!ok)
            throw fout();
        return QString::number(getal);
    }
    case Kolomsoort::Datum:
    case Kolomsoort::DatumTijd: {
        const auto datum = TekstNaarDatum(w);
        if (!datum)
            throw fout();
        // The parsed date is written in its stored form as a quoted text, so "1-3-2024" style
        // input is compared as the column keeps it.
        return tekstLiteral(DatumNaarOpslag(*datum));
    }
    case Kolomsoort::Tekst:
    case Kolomsoort::Memo:
        break;
    }
    // Text and memo fields use the untrimmed value in quotes.
    return tekstLiteral(waarde);
}

} // namespace

void TDataRapportData::lezen(const Verbinding &db)
{
    // The cause stays empty on success; leesTabellen fills it for a missing table or column or too
    // many rows, and a database error is caught here.
    QString oorzaak;
    try {
        leesTabellen(db, oorzaak);
    } catch (const EDAOError &fout) {
        SchrijfLogboek(fout.melding());
        oorzaak = QStringLiteral("de tabellen zijn beschadigd");
    }
    if (oorzaak.isEmpty())
        return;
    // Clearing the lists on every failure keeps a half-read dictionary out of use.
    m_tabellen.clear();
    m_velden.clear();
    m_koppelingen.clear();
    throw EDAOError(QStringLiteral("Het woordenboek (rbTable, rbField, rbJoin) van %1 kan niet worden gelezen: %2")
                        .arg(QFileInfo(db.bestand()).fileName(), oorzaak));
}

void TDataRapportData::leesTabellen(const Verbinding &db, QString &oorzaak)
{
    // Cleared first, so reading twice does not add the rows a second time.
    m_tabellen.clear();
    m_velden.clear();
    m_koppelingen.clear();
    // Every column read, so a dictionary of another make is refused by what it lacks.
    const std::pair<const char *, QStringList> nodig[] = {
        {"rbTable", {QStringLiteral("TableName"), QStringLiteral("TableAlias")}},
        {"rbField",
         {QStringLiteral("TableName"), QStringLiteral("FieldName"), QStringLiteral("FieldAlias"), QStringLiteral("DataType"),
          QStringLiteral("Selectable"), QStringLiteral("Searchable"), QStringLiteral("Sortable")}},
        {"rbJoin",
         {QStringLiteral("TableName1"), QStringLiteral("TableName2"), QStringLiteral("JoinType"), QStringLiteral("FieldNames1"),
          QStringLiteral("FieldNames2")}}};
    for (const auto &[tabel, kolommen] : nodig) {
        const QString naam = QLatin1String(tabel);
        // A view counts too: it is read like a table, and fails like a damaged one.
        if (db.waarde(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = ? COLLATE NOCASE"), {naam}).toInt() == 0) {
            oorzaak = QStringLiteral("de tabel %1 ontbreekt").arg(naam);
            return;
        }
        db.voerUit(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(naam));   // throws when it cannot be read at all
        if (const QString kolom = OntbrekendeKolom(db, naam, kolommen); !kolom.isEmpty()) {
            oorzaak = QStringLiteral("de tabel %1 heeft geen kolom %2").arg(naam, kolom);
            return;
        }
        // Counted before anything is read or sorted: millions of rows fill neither the
        // memory nor the screen's lists.
        const QString sql = QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 LIMIT %2)").arg(naam).arg(GrootsteWoordenboek + 1);
        // The inner LIMIT stops counting at GrootsteWoordenboek + 1, which is enough to tell "too
        // many": with a limit of N, a table of millions of rows counts N + 1.
        if (db.waarde(sql).toLongLong() > GrootsteWoordenboek) {
            oorzaak = QStringLiteral("de tabel %1 heeft meer dan %2 regels")
                          .arg(naam, QLocale(QLocale::Dutch).toString(GrootsteWoordenboek));
            return;
        }
    }
    // Names are cut in SQL: a text of megabytes stays in the file.
    const auto tekst = [](const char *kolom) {
        return QStringLiteral("substr(%1, 1, %2)").arg(QLatin1String(kolom)).arg(LangsteWoordenboeknaam);
    };
    QSqlQuery t = db.voerUit(
        QStringLiteral("SELECT %1, %2 FROM rbTable ORDER BY TableName").arg(tekst("TableName"), tekst("TableAlias")));
    while (t.next())
        m_tabellen.push_back({t.value(0).toString(), t.value(1).toString()});
    // Within a table the fields keep their row order, which is the order the dialogs show them in.
    QSqlQuery v = db.voerUit(QStringLiteral("SELECT %1, %2, %3, %4, Selectable, Searchable, Sortable FROM rbField "
                                            "ORDER BY TableName, rowid")
                                 .arg(tekst("TableName"), tekst("FieldName"), tekst("FieldAlias"), tekst("DataType")));
    while (v.next()) {
        // A non-zero flag becomes true; a NULL reads as 0 and so as false.
        m_velden.push_back({v.value(0).toString(), v.value(1).toString(), v.value(2).toString(), v.value(3).toString(),
                            v.value(4).toInt() != 0, v.value(5).toInt() != 0, v.value(6).toInt() != 0});
    }
    QSqlQuery k = db.voerUit(QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM rbJoin ORDER BY TableName1, TableName2")
                                 .arg(tekst("TableName1"), tekst("TableName2"), tekst("JoinType"), tekst("FieldNames1"),
                                      tekst("FieldNames2")));
    while (k.next()) {
        // FieldNames hold comma lists: "Nummer,Jaar" gives two names, and empty parts are dropped;
        // spaces stay and are trimmed in GeneratorSql.
        m_koppelingen.push_back({k.value(0).toString(), k.value(1).toString(), k.value(2).toString(),
                                 k.value(3).toString().split(u',', Qt::SkipEmptyParts),
                                 k.value(4).toString().split(u',', Qt::SkipEmptyParts)});
    }
}

// Returns the first required column the table lacks, compared without case, or an empty string
// when all are there; openen and leesTabellen name the missing column from this.
QString OntbrekendeKolom(const Verbinding &db, const QString &tabel, const QStringList &kolommen)
{
    const QStringList aanwezig = db.kolommen(tabel);
    for (const QString &kolom : kolommen) {
        if (!aanwezig.contains(kolom, Qt::CaseInsensitive))
            return kolom;
    }
    return {};
}

std::vector<WoordenboekVeld> TDataRapportData::velden(const QString &tabel) const
{
    std::vector<WoordenboekVeld> uit;
    for (const WoordenboekVeld &v : m_velden) {
        // Fields of the table, compared without case, in the order they were loaded.
        if (v.tabel.compare(tabel, Qt::CaseInsensitive) == 0)
            uit.push_back(v);
    }
    return uit;
}

QStringList TDataRapportData::gekoppeld(const QString &tabel) const
{
    QStringList uit;
    for (const WoordenboekKoppeling &k : m_koppelingen) {
        // A join counts in either direction; the other side of each join that touches the table is
        // listed once.
        if (k.tabel1.compare(tabel, Qt::CaseInsensitive) == 0 && !uit.contains(k.tabel2))
            uit << k.tabel2;
        else if (k.tabel2.compare(tabel, Qt::CaseInsensitive) == 0 && !uit.contains(k.tabel1))
            uit << k.tabel1;
    }
    return uit;
}

const WoordenboekKoppeling *TDataRapportData::koppeling(const QString &tabel1, const QString &tabel2) const
{
    for (const WoordenboekKoppeling &k : m_koppelingen) {
        // The first join found in either direction is returned; the pointer into m_koppelingen
        // lasts only until the lists are read again.
        const bool heen = k.tabel1.compare(tabel1, Qt::CaseInsensitive) == 0 && k.tabel2.compare(tabel2, Qt::CaseInsensitive) == 0;
        const bool terug = k.tabel1.compare(tabel2, Qt::CaseInsensitive) == 0 && k.tabel2.compare(tabel1, Qt::CaseInsensitive) == 0;
        if (heen || terug)
            return &k;
    }
    return nullptr;
}

const WoordenboekVeld *TDataRapportData::veld(const QString &tabel, const QString &naam) const
{
    for (const WoordenboekVeld &v : m_velden) {
        if (v.tabel.compare(tabel, Qt::CaseInsensitive) == 0 && v.naam.compare(naam, Qt::CaseInsensitive) == 0)
            return &v;
    }
    return nullptr;
}

void WoordenboekVullen(const Verbinding &db)
{
    // Each insert is prepared once and bound again for every row.
    QSqlQuery tabel = db.bereid(QStringLiteral("INSERT INTO rbTable (TableName, TableAlias) VALUES (?, ?)"));
    QSqlQuery veld = db.bereid(QStringLiteral("INSERT INTO rbField (TableName, FieldName, FieldAlias, DataType, Selectable, "
                                              "Searchable, Sortable, AutoSearch, Mandatory) VALUES (?, ?, ?, ?, 1, 1, 1, 0, 0)"));
    for (const TabelDef &def : BoekhoudingTabellen()) {
        tabel.bindValue(0, def.naam);
        // A table's alias is its own name.
        tabel.bindValue(1, def.naam);
        Uitvoeren(tabel);
        for (const KolomDef &k : def.kolommen) {
            veld.bindValue(0, def.naam);
            veld.bindValue(1, k.naam);
            veld.bindValue(2, k.naam);
            veld.bindValue(3, dataType(k.soort));
            Uitvoeren(veld);
        }
    }
    // Each fixed join links a single pair of fields: the first table's field equals the second's.
    const struct {
        const char *tabel1, *tabel2, *soort, *velden1, *velden2;
    } koppelingen[] = {
        {"Debiteuren", "DebiteurenFacturen", "dtInnerJoin", "Nummer", "Debiteurennummer"},
        {"Debiteuren", "DebiteurenMutaties", "dtInnerJoin", "Nummer", "Debiteurennummer"},
        {"Crediteuren", "CrediteurenFacturen", "dtInnerJoin", "Nummer", "Crediteurennummer"},
        {"Crediteuren", "CrediteurenMutaties", "dtInnerJoin", "Nummer", "Crediteurennummer"},
        {"Grootboekrekeningen", "Grootboekmutatie", "dtInnerJoin", "Nummer", "Grootboekrekening"},
        {"Dagboeken", "Grootboekmutatie", "dtInnerJoin", "Nummer", "Dagboek"},
        {"Kostenplaatsen", "Grootboekmutatie", "dtInnerJoin", "Nummer", "Kostenplaats"},
        {"Dagboeken", "Journaal", "dtInnerJoin", "Nummer", "Dagboek"},
        {"Resultaatgroepen", "Grootboekrekeningen", "dtInnerJoin", "Nummer", "Resultaatgroep"},
        {"Kostensoorten", "Grootboekrekeningen", "dtInnerJoin", "Nummer", "Kostensoort"},
    };
    QSqlQuery koppeling = db.bereid(QStringLiteral("INSERT INTO rbJoin (TableName1, TableName2, JoinType, FieldNames1, "
                                                   "FieldNames2, Operators) VALUES (?, ?, ?, ?, ?, '=')"));
    for (const auto &k : koppelingen) {
        koppeling.bindValue(0, QString::fromUtf8(k.tabel1));
        koppeling.bindValue(1, QString::fromUtf8(k.tabel2));
        koppeling.bindValue(2, QString::fromUtf8(k.soort));
        koppeling.bindValue(3, QString::fromUtf8(k.velden1));
        koppeling.bindValue(4, QString::fromUtf8(k.velden2));
        Uitvoeren(koppeling);
    }
}

const QStringList &GeneratorOperaties()
{
    // Only these eight are accepted: "bevat" and "begint met" become LIKE patterns, and the rest
    // go into the SQL as written.
    static const QStringList operaties{QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("<"),
                                       QStringLiteral("<="), QStringLiteral(">"),  QStringLiteral(">="),
                                       QStringLiteral("bevat"), QStringLiteral("begint met")};
    return operaties;
}

QString GeneratorSql(const GeneratorVraag &vraag, const TDataRapportData &woordenboek)
{
    // The main table must exist in the bookkeeping schema, whatever the dictionary lists.
    const TabelDef *tabel = BoekhoudingTabel(vraag.tabel);
    if (!tabel)
        throw Exception(QStringLiteral("De tabel %1 bestaat niet in de boekhouding").arg(vraag.tabel));
    if (vraag.velden.isEmpty())
        throw Exception(QStringLiteral("Kies ten minste één veld"));
    QStringList velden;
    // Each chosen field is checked through volledigeNaam, so an unknown field stops the whole
    // query.
    for (const QString &v : vraag.velden)
        velden << volledigeNaam(v);
    QString sql = QStringLiteral("SELECT ") + velden.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + SqlNaam(tabel->naam);
    if (!vraag.gekoppeld.isEmpty()) {
        const WoordenboekKoppeling *k = woordenboek.koppeling(vraag.tabel, vraag.gekoppeld);
        const TabelDef *ander = BoekhoudingTabel(vraag.gekoppeld);
        // Needs a dictionary join in either direction, a joined table that exists in the schema,
        // and equal, non-empty field lists.
        if (!k || !ander || k->velden1.size() != k->velden2.size() || k->velden1.isEmpty())
            throw Exception(QStringLiteral("Er is geen koppeling van %1 met %2").arg(vraag.tabel, vraag.gekoppeld));
        QStringList op;
        for (int i = 0; i < k->velden1.size(); ++i) {
            // The names come from the join's own tabel1 and tabel2, so a join stored the other way
            // round still pairs the right columns, field i with field i.
            op << volledigeNaam(k->tabel1 + u'.' + k->velden1[i].trimmed()) + QStringLiteral(" = ")
                    + volledigeNaam(k->tabel2 + u'.' + k->velden2[i].trimmed());
        }
        // Only dtLeftOuterJoin gives a LEFT JOIN; any other type, dtInnerJoin included, gives a
        // plain JOIN.
        sql += (k->soort == u"dtLeftOuterJoin" ? QStringLiteral(" LEFT JOIN ") : QStringLiteral(" JOIN ")) + SqlNaam(ander->naam)
            + QStringLiteral(" ON ") + op.join(QStringLiteral(" AND "));
    }
    QStringList voorwaarden;
    for (const GeneratorVoorwaarde &v : vraag.voorwaarden) {
        // A condition with no field is skipped, so an unused row of the form adds nothing.
        if (v.veld.isEmpty())
            continue;
        const KolomDef &k = kolomVan(v.veld);
        const QString naam = volledigeNaam(v.veld);
        if (v.operatie == u"bevat" || v.operatie == u"begint met") {
            // "bevat" builds a pattern that matches anywhere and "begint met" one that matches at
            // the start, both from the trimmed value.
            voorwaarden << UnicodeLike(naam, tekstLiteral(LikePatroon(v.waarde.trimmed(), v.operatie == u"bevat")));
        } else if (GeneratorOperaties().indexOf(v.operatie) >= 0) {
            // The operation is put in the SQL as text, which is allowed only because it was found
            // in the fixed list.
            voorwaarden << naam + u' ' + v.operatie + u' ' + literal(k, v.waarde, v.veld);
        } else {
            throw Exception(QStringLiteral("Onbekende bewerking %1").arg(v.operatie));
        }
    }
    if (!voorwaarden.isEmpty())
        sql += QStringLiteral(" WHERE ") + voorwaarden.join(QStringLiteral(" AND "));
    QStringList volgorde;
    for (const QString &v : vraag.volgorde) {
        const KolomDef &k = kolomVan(v);
        // Text columns sort with the Unicode collation, so case and accents are ordered by it;
        // other columns sort by value.
        volgorde << volledigeNaam(v) + (k.isTekst() ? QStringLiteral(" COLLATE ") + QLatin1String(UnicodeSortering) : QString());
    }
    if (!volgorde.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + volgorde.join(QStringLiteral(", "));
    return sql;
}
