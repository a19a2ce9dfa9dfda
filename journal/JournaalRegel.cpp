/*
 * Converts a journal line between a stored row of table Journaal and the struct, and back. Both
 * readers hand `lees` a lambda that fetches one column by name, so a Dataset and a QSqlQuery share
 * one field list and one set of conversions. `opslagVelden` and `opslagWaarden` give the column
 * names and this line's values in the same order, and `naarOpslag` pairs them by position into a
 * map. Stored dates pass through DatumUitOpslag and DatumNaarOpslag, and empty text and invalid
 * dates are written as null.
 */
#include "journal/JournaalRegel.h"

#include "data/BoekhoudingSchema.h"
#include "platform/db/Tabel.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Field access shared by both readers: by column name, stored form.
template <typename Lees> JournaalRegel lees(const Lees &w)
{
    // Integer columns are read as 64-bit and narrowed to int for Dagboek, Periode, the VAT codes
    // and Betaalkode. A null column reads as 0 or an empty string, so an unprocessed line reads
    // back with an empty KodeVerwerkt and `isOpen` holds.
    JournaalRegel r;
    r.Dagboek = int(w("Dagboek").toLongLong());
    r.Periode = int(w("Periode").toLongLong());
    r.Boekingsdatum = DatumUitOpslag(w("Boekingsdatum"));
    r.Batchnummer = w("Batchnummer").toLongLong();
    r.Regelnummer = w("Regelnummer").toLongLong();
    r.SoortBoeking = w("SoortBoeking").toString();
    r.GrbDebCre = w("GrbDebCre").toLongLong();
    r.Tegenrekening = w("Tegenrekening").toLongLong();
    r.Referentienummer = w("Referentienummer").toLongLong();
    r.Referentiedatum = DatumUitOpslag(w("Referentiedatum"));
    r.Bedrag = Currency::fromVariant(w("Bedrag"));
    r.DebetCredit = w("DebetCredit").toString();
    r.Omschrijving = w("Omschrijving").toString();
    r.BTWGrootboek = w("BTWGrootboek").toLongLong();
    r.BTWKode = int(w("BTWKode").toLongLong());
    r.BTWBedrag = Currency::fromVariant(w("BTWBedrag"));
    r.BTWGrootboekTegenrekening = w("BTWGrootboekTegenrekening").toLongLong();
    r.BTWKodeTegenrekening = int(w("BTWKodeTegenrekening").toLongLong());
    r.BTWBedragTegenrekening = Currency::fromVariant(w("BTWBedragTegenrekening"));
    r.Afboeking = Currency::fromVariant(w("Afboeking"));
    r.Kostenplaats = w("Kostenplaats").toLongLong();
    r.KodeVerwerkt = w("KodeVerwerkt").toString();
    r.VreemdeValutaBedragN = Currency::fromVariant(w("VreemdeValutaBedragN"));
    r.VreemdeValutaBTWBedragN = Currency::fromVariant(w("VreemdeValutaBTWBedragN"));
    r.VreemdeValutaAfboekingN = Currency::fromVariant(w("VreemdeValutaAfboekingN"));
    r.VreemdeValutaBTWBedragTegenN = Currency::fromVariant(w("VreemdeValutaBTWBedragTegenN"));
    r.Betaalkode = int(w("Betaalkode").toLongLong());
    r.Rekeningnummer = w("Rekeningnummer").toLongLong();
    r.Documentnummer = w("Documentnummer").toLongLong();
    r.Transactietype = w("Transactietype").toString();
    r.IBAN = w("IBAN").toString();
    r.BIC = w("BIC").toString();
    return r;
}

} // namespace

JournaalRegel JournaalRegel::uitDataset(const Dataset &d)
{
    // rowid is set only when the dataset is a Tabel; for any other Dataset it stays 0, the value
    // for a line that is not stored.
    JournaalRegel r = lees([&d](const char *veld) { return d.waarde(QLatin1String(veld)); });
    if (const auto *t = dynamic_cast<const Tabel *>(&d))
        r.rowid = t->rowid();
    return r;
}

JournaalRegel JournaalRegel::uitQuery(const QSqlQuery &q)
{
    const QSqlRecord rec = q.record();
    // For a column the query did not select, indexOf gives -1 and QSqlQuery::value returns an
    // invalid QVariant, so that field reads as 0 or empty instead of failing.
    JournaalRegel r = lees([&q, &rec](const char *veld) { return q.value(rec.indexOf(QLatin1String(veld))); });
    // rowid is optional here: it is read only when the query selected it, else it stays 0.
    const int rowid = rec.indexOf(QStringLiteral("rowid"));
    if (rowid >= 0)
        r.rowid = q.value(rowid).toLongLong();
    return r;
}

const QStringList &JournaalRegel::opslagVelden()
{
    // Built once and shared. `naarOpslag` pairs this list with `opslagWaarden` by index, so a
    // column added here must be added to `opslagWaarden` at the same position. Both lists hold 32
    // entries now. rowid is deliberately absent, so statements must identify the row on their own.
    static const QStringList velden{
        QStringLiteral("Dagboek"),
        QStringLiteral("Periode"),
        QStringLiteral("Boekingsdatum"),
        QStringLiteral("Batchnummer"),
        QStringLiteral("Regelnummer"),
        QStringLiteral("SoortBoeking"),
        QStringLiteral("GrbDebCre"),
        QStringLiteral("Tegenrekening"),
        QStringLiteral("Referentienummer"),
        QStringLiteral("Referentiedatum"),
        QStringLiteral("Bedrag"),
        QStringLiteral("DebetCredit"),
        QStringLiteral("Omschrijving"),
        QStringLiteral("BTWGrootboek"),
        QStringLiteral("BTWKode"),
        QStringLiteral("BTWBedrag"),
        QStringLiteral("BTWGrootboekTegenrekening"),
        QStringLiteral("BTWKodeTegenrekening"),
        QStringLiteral("BTWBedragTegenrekening"),
        QStringLiteral("Afboeking"),
        QStringLiteral("Kostenplaats"),
        QStringLiteral("KodeVerwerkt"),
        QStringLiteral("VreemdeValutaBedragN"),
        QStringLiteral("VreemdeValutaBTWBedragN"),
        QStringLiteral("VreemdeValutaAfboekingN"),
        QStringLiteral("VreemdeValutaBTWBedragTegenN"),
        QStringLiteral("Betaalkode"),
        QStringLiteral("Rekeningnummer"),
        QStringLiteral("Documentnummer"),
        QStringLiteral("Transactietype"),
        QStringLiteral("IBAN"),
        QStringLiteral("BIC"),
    };
    return velden;
}

QVariantList JournaalRegel::opslagWaarden() const
{
    // Invalid dates and empty strings become a null QVariant and are stored as NULL. Integer
    // fields are stored as they are, so a zero stays 0 and does not become NULL.
    const auto datum = [](const QDate &d) { return d.isValid() ? QVariant(DatumNaarOpslag(d)) : QVariant(); };
    const auto tekst = [](const QString &t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    return {
        Dagboek,
        Periode,
        datum(Boekingsdatum),
        Batchnummer,
        Regelnummer,
        tekst(SoortBoeking),
        GrbDebCre,
        Tegenrekening,
        Referentienummer,
        datum(Referentiedatum),
        Bedrag.toVariant(),
        tekst(DebetCredit),
        tekst(Omschrijving),
        BTWGrootboek,
        BTWKode,
        BTWBedrag.toVariant(),
        BTWGrootboekTegenrekening,
        BTWKodeTegenrekening,
        BTWBedragTegenrekening.toVariant(),
        Afboeking.toVariant(),
        Kostenplaats,
        tekst(KodeVerwerkt),
        VreemdeValutaBedragN.toVariant(),
        VreemdeValutaBTWBedragN.toVariant(),
        VreemdeValutaAfboekingN.toVariant(),
        VreemdeValutaBTWBedragTegenN.toVariant(),
        Betaalkode,
        Rekeningnummer,
        Documentnummer,
        tekst(Transactietype),
        tekst(IBAN),
        tekst(BIC),
    };
}

QVariantMap JournaalRegel::naarOpslag() const
{
    const QStringList &velden = opslagVelden();
    const QVariantList waarden = opslagWaarden();
    QVariantMap opslag;
    // Indexes `waarden` by the position in `velden`, which relies on both lists having the same
    // length and order.
    for (qsizetype i = 0; i < velden.size(); ++i)
        opslag.insert(velden[i], waarden[i]);
    return opslag;
}
