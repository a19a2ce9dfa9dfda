/*
 * Builds the bookkeeping's table definitions once, as one list from four schema groups, and
 * answers lookups by name over that list. It also gives a column's display format: an entry from a
 * fixed table first, otherwise an amount format for money columns, otherwise an empty string.
 */
#include "data/BoekhoudingSchema.h"

#include "data/BoekhoudingVersies.h"
#include "data/SchemaDelen.h"
#include "platform/db/Fouten.h"

#include <QHash>

const std::vector<TabelDef> &BoekhoudingTabellen()
{
    // Built once on the first call as a function-local static; each group function returns its own
    // list, whose entries are moved in, so the list keeps the order control, master, mutation,
    // other.
    static const std::vector<TabelDef> tabellen = [] {
        std::vector<TabelDef> t;
        for (auto groep : {schema::controleTabellen, schema::stamTabellen, schema::mutatieTabellen, schema::overigeTabellen}) {
            for (TabelDef &d : groep())
                t.push_back(std::move(d));
        }
        return t;
    }();
    return tabellen;
}

const TabelDef *BoekhoudingTabel(const QString &naam)
{
    // Linear search that ignores letter case, so "controlebestand" finds "Controlebestand"; the
    // returned pointer stays valid because the static list is never changed after it is built.
    for (const TabelDef &t : BoekhoudingTabellen()) {
        if (t.naam.compare(naam, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

const TabelDef &BoekhoudingTabelDef(const char *naam)
{
    const TabelDef *t = BoekhoudingTabel(QLatin1String(naam));
    // Unlike BoekhoudingTabel, a name missing from the schema is an error here, thrown as
    // EDAOError, so the caller always gets a definition back.
    if (!t)
        throw EDAOError(QStringLiteral("Tabel %1 ontbreekt in het schema").arg(QLatin1String(naam)));
    return *t;
}

void MaakLegeBoekhouding(const QString &bestand)
{
    MaakBoekhoudingVersie(bestand, VersienummerDatabase);
}

QString Weergaveformaat(const QString &tabel, const QString &kolom)
{
    static const QHash<QString, QString> formaten = [] {
        QHash<QString, QString> f;
        // Keys are "table.column" in lower case, the same form the lookup below builds, so the
        // letter case of either argument does not matter.
        const auto zet = [&f](const QString &tabel, const QStringList &kolommen, const QString &formaat) {
            for (const QString &k : kolommen)
                f.insert(tabel.toLower() + u'.' + k.toLower(), formaat);
        };
        const QString ctr = QStringLiteral("Controlebestand");
        zet(ctr, {QStringLiteral("Administratienummer")}, QStringLiteral("#######0"));
        zet(ctr,
            {QStringLiteral("Periodenummer"), QStringLiteral("Maximumperiode"), QStringLiteral("VasteJnpPeriode"),
             QStringLiteral("ClieopDisk"), QStringLiteral("ClieopSoort"), QStringLiteral("ClieopAantalOpdrachtbrieven"),
             QStringLiteral("BTWPeriodeVerwerkt")},
            QStringLiteral("#0"));
        zet(ctr,
            {QStringLiteral("VasteJnpDagboek"), QStringLiteral("DagboekSalarissen"), QStringLiteral("DagboekKostenplaatsen"),
             QStringLiteral("ImporterenDagboekD"), QStringLiteral("ImporterenDagboekC")},
            QStringLiteral("##0"));
        zet(ctr, {QStringLiteral("ClieopBatchnummerBetalingen"), QStringLiteral("ClieopBatchnummerIncasso")},
            QStringLiteral("#####0"));
        zet(ctr, {QStringLiteral("BTWKodeHoog"), QStringLiteral("BTWKodeLaag")}, QStringLiteral("0"));
        // Gives the five keys PercentageBTW01 through PercentageBTW05.
        for (int i = 1; i <= 5; ++i)
            zet(ctr, {QStringLiteral("PercentageBTW0%1").arg(i)}, QStringLiteral("##0.00"));
        zet(ctr, {QStringLiteral("EuroFaktor")}, QStringLiteral("0.0000"));
        zet(QStringLiteral("Dagboeken"), {QStringLiteral("VreemdeValutaKoers")}, QStringLiteral("0.00000"));
        for (const QString &t : {QStringLiteral("ResultaatControle"), QStringLiteral("ResultaatGrootboek")})
            zet(t, {QStringLiteral("Jaar")}, QStringLiteral("###0"));
        zet(QStringLiteral("ResultaatGrootboek"), {QStringLiteral("Nummer")}, QStringLiteral("#####0"));
        zet(QStringLiteral("AfschrijvingItems"), {QStringLiteral("AfgeschrevenTm")}, QStringLiteral("0"));
        return f;
    }();
    // The fixed table is checked first, so an entry found there is used even when the column is of
    // kind Bedrag.
    const auto gevonden = formaten.constFind(tabel.toLower() + u'.' + kolom.toLower());
    if (gevonden != formaten.constEnd())
        return *gevonden;
    const TabelDef *t = BoekhoudingTabel(tabel);
    const KolomDef *k = t ? t->kolom(kolom) : nullptr;
    if (k && k->soort == Kolomsoort::Bedrag)
        return QStringLiteral("##,###,##0.00");
    // Empty for a column that is neither listed nor of kind Bedrag, and for an unknown table or
    // column.
    return QString();
}
