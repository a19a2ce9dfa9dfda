/*
 * Converts column values between the program's values, SQLite's stored form and the Dutch text a
 * user types or sees. It also builds the CREATE TABLE, CREATE INDEX and ORDER BY text for a
 * TabelDef, with every identifier quoted by SqlNaam. NaarOpslag normalises program values.
 * TekstNaarOpslag parses typed text and checks it against the column's range, giving nullopt for
 * refusals that OmzettingGeweigerd then words. OpslagNaarTekst and OpslagNaarBewerkTekst go back
 * to text. Dates are stored as ISO text, read first by a hand-written check of their first ten
 * characters and otherwise by Qt's parser.
 */
#include "platform/db/Schema.h"

#include "platform/db/Currency.h"
#include "platform/db/NlFormaat.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A whole number as typed: "12.500.000" and "12.500,00" are whole, "12.500" (12,5) is not.
std::optional<qint64> parseWhole(const QString &tekst)
{
    // GetalUitTekst gives the number with '.' before any decimals and no thousands separators:
    // "12.500,00" arrives as 12500.00 and "12.500" as 12.5.
    const std::optional<QString> getal = GetalUitTekst(tekst);
    if (!getal)
        return std::nullopt;
    const qsizetype punt = getal->indexOf(u'.');
    // Any non-zero digit after the point refuses the text: 12500.00 passes, 12.5 does not.
    if (punt >= 0 && std::any_of(getal->cbegin() + punt + 1, getal->cend(), [](QChar c) { return c != u'0'; }))
        return std::nullopt;
    bool ok = false;
    // Only the digits before the point are read. A value beyond qint64 fails toLongLong and gives
    // nullopt.
    const qint64 v = QStringView(*getal).left(punt < 0 ? getal->size() : punt).toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return v;
}

} // namespace

QString SqlNaam(const QString &naam)
{
    // Doubling each '"' keeps a name with quotes one identifier: a"b becomes "a""b".
    QString q = naam;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

qint64 KolomDef::kleinsteWaarde() const
{
    // Starts from what the kind can hold; Geheel and the non-whole kinds keep the full qint64
    // range. minimum can only narrow it: Short with minimum 1 gives 1, while Byte with minimum -5
    // stays 0.
    qint64 v = std::numeric_limits<qint64>::min();
    switch (soort) {
    case Kolomsoort::Byte: v = 0; break;
    case Kolomsoort::Short: v = -32768; break;
    case Kolomsoort::Long: v = std::numeric_limits<qint32>::min(); break;
    default: break;
    }
    if (minimum && *minimum > v)
        v = *minimum;
    return v;
}

qint64 KolomDef::grootsteWaarde() const
{
    // The same from above: Byte with maximum 1000 stays 255, while Long with maximum 99 gives 99.
    qint64 v = std::numeric_limits<qint64>::max();
    switch (soort) {
    case Kolomsoort::Byte: v = 255; break;
    case Kolomsoort::Short: v = 32767; break;
    case Kolomsoort::Long: v = std::numeric_limits<qint32>::max(); break;
    default: break;
    }
    if (maximum && *maximum < v)
        v = *maximum;
    return v;
}

int TabelDef::kolomIndex(const QString &kolom) const
{
    // A linear, case-insensitive search: "naam" finds the column Naam, and the first match wins.
    for (size_t i = 0; i < kolommen.size(); ++i) {
        if (kolommen[i].naam.compare(kolom, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

const KolomDef *TabelDef::kolom(const QString &kolom) const
{
    const int i = kolomIndex(kolom);
    return i < 0 ? nullptr : &kolommen[size_t(i)];
}

QString MaakTabelSql(const TabelDef &tabel)
{
    QStringList regels;
    for (const KolomDef &k : tabel.kolommen) {
        const QString n = SqlNaam(k.naam);
        QString def = n + u' ';
        switch (k.soort) {
        case Kolomsoort::Tekst:
            def += QStringLiteral("TEXT COLLATE NOCASE");
            // Tekst with lengte 20 gives "Naam" TEXT COLLATE NOCASE CHECK(length("Naam") <= 20).
            // With lengte 0 the text is unbounded.
            if (k.lengte > 0)
                def += QStringLiteral(" CHECK(length(%1) <= %2)").arg(n).arg(k.lengte);
            break;
        case Kolomsoort::Memo:
            def += QStringLiteral("TEXT COLLATE NOCASE");
            break;
        case Kolomsoort::Byte:
        case Kolomsoort::Short:
        case Kolomsoort::Long:
        case Kolomsoort::Geheel:
        case Kolomsoort::Bedrag:
            def += QStringLiteral("INTEGER DEFAULT 0");
            break;
        case Kolomsoort::Reeel:
            def += QStringLiteral("REAL DEFAULT 0");
            break;
        case Kolomsoort::Datum:
        case Kolomsoort::DatumTijd:
            // Dates take no default, so a date never set stays NULL.
            def += QStringLiteral("TEXT");
            break;
        case Kolomsoort::JaNee:
            def += QStringLiteral("INTEGER NOT NULL DEFAULT 0");
            break;
        }
        // A yes/no column carries NOT NULL already, so verplicht does not add it twice.
        if (k.verplicht && k.soort != Kolomsoort::JaNee)
            def += QStringLiteral(" NOT NULL");
        regels << def;
    }
    return QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(SqlNaam(tabel.naam), regels.join(QStringLiteral(",\n  ")));
}

QStringList MaakIndexSql(const TabelDef &tabel)
{
    // An index is named after its table and columns ("Journaal_Dagboek_Periode"), so
    // the name stays the same when other indexes are added or removed.
    QStringList sql;
    for (const IndexDef &index : tabel.indexen) {
        QStringList cols;
        for (const QString &c : index.kolommen)
            cols << SqlNaam(c);
        // UNIQUE is written only when the definition asks. An index on [Dagboek, Periode] of
        // Journaal gives CREATE INDEX "Journaal_Dagboek_Periode" ON "Journaal"
        // ("Dagboek","Periode").
        sql << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                   .arg(index.uniek ? QStringLiteral("UNIQUE ") : QString(),
                        SqlNaam(tabel.naam + u'_' + index.kolommen.join(u'_')), SqlNaam(tabel.naam), cols.join(u','));
    }
    return sql;
}

QString VolgordeSql(const QStringList &volgorde)
{
    // An empty order still sorts by rowid, so the rows come in a fixed order between reads.
    if (volgorde.isEmpty())
        return QStringLiteral("ORDER BY rowid");
    QStringList cols;
    for (const QString &c : volgorde)
        cols << SqlNaam(c);
    // rowid is always the last key, so rows with equal sort values keep one order:
    // ["Dagboek","Periode"] gives ORDER BY "Dagboek","Periode",rowid.
    cols << QStringLiteral("rowid");
    return QStringLiteral("ORDER BY ") + cols.join(u',');
}

QString DatumNaarOpslag(const QDate &datum)
{
    // An invalid date gives an empty QString, not a null QVariant.
    return datum.isValid() ? datum.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString DatumTijdNaarOpslag(const QDateTime &moment)
{
    return moment.isValid() ? moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

namespace {

// "yyyy-MM-dd" at the start of the text, digits where digits belong and a year
// from 1: read directly, as Qt's parser reads it (an impossible day gives an
// invalid date). Anything else: nullopt, for the parser itself.
template <typename Teken>
std::optional<QDate> opslagDatum(const Teken *t, qsizetype n)
{
    // A template, so the same check reads QString's UTF-16 and SQLite's UTF-8 bytes. Dashes must
    // stand at positions 4 and 7, and what follows the tenth character is ignored: "2024-03-31
    // 12:00:00" gives 2024, 3, 31.
    if (n < 10 || t[4] != '-' || t[7] != '-')
        return std::nullopt;
    int deel[3] = {0, 0, 0};
    const int begin[3] = {0, 5, 8}, lengte[3] = {4, 2, 2};
    for (int d = 0; d < 3; ++d) {
        for (int i = begin[d]; i < begin[d] + lengte[d]; ++i) {
            if (t[i] < '0' || t[i] > '9')
                return std::nullopt;
            deel[d] = deel[d] * 10 + int(t[i] - '0');
        }
    }
    // Year 0 is left to Qt's parser rather than built here.
    if (deel[0] == 0)
        return std::nullopt;
    return QDate(deel[0], deel[1], deel[2]);
}

} // namespace

QDate DatumUitOpslag(const QVariant &opgeslagen)
{
    // NULL gives an invalid date. QDate and QDateTime values are taken as they are, anything else
    // as text.
    if (opgeslagen.isNull())
        return {};
    if (opgeslagen.typeId() == QMetaType::QDate)
        return opgeslagen.toDate();
    if (opgeslagen.typeId() == QMetaType::QDateTime)
        return opgeslagen.toDateTime().date();
    const QString s = opgeslagen.toString();
    if (const std::optional<QDate> d = opslagDatum(s.utf16(), s.size()))
        return *d;
    // The fallback reads only the first ten characters, so a stored date with time also yields its
    // date.
    return QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
}

QDate DatumUitOpslagTekst(QByteArrayView utf8)
{
    // The fast path reads SQLite's bytes without building a QString; only text it cannot read is
    // converted.
    if (const std::optional<QDate> d = opslagDatum(utf8.data(), utf8.size()))
        return *d;
    return DatumUitOpslag(QVariant(QString::fromUtf8(utf8)));
}

QDateTime DatumTijdUitOpslag(const QVariant &opgeslagen)
{
    if (opgeslagen.isNull())
        return {};
    if (opgeslagen.typeId() == QMetaType::QDateTime)
        return opgeslagen.toDateTime();
    if (opgeslagen.typeId() == QMetaType::QDate)
        return QDateTime(opgeslagen.toDate(), QTime(0, 0));
    const QString s = opgeslagen.toString();
    // Ten characters or fewer are a date alone, read as midnight: "2024-03-31" gives 2024-03-31
    // 00:00:00. Longer text is read in its first 19 characters, so anything after the seconds is
    // ignored.
    if (s.size() <= 10)
        return QDateTime(QDate::fromString(s, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QVariant NaarOpslag(const KolomDef &kolom, const QVariant &waarde)
{
    // Null or invalid input stays a null QVariant for every kind.
    if (waarde.isNull() || !waarde.isValid())
        return QVariant();
    switch (kolom.soort) {
    case Kolomsoort::Tekst:
    case Kolomsoort::Memo:
        return waarde.toString();
    case Kolomsoort::Byte:
    case Kolomsoort::Short:
    case Kolomsoort::Long:
    case Kolomsoort::Geheel:
        // llround rounds half away from zero, so 2.5 gives 3 and -2.5 gives -3. No range check is
        // made here, unlike in TekstNaarOpslag.
        if (waarde.typeId() == QMetaType::Double)
            return QVariant::fromValue<qlonglong>(qlonglong(std::llround(waarde.toDouble())));
        if (waarde.typeId() == QMetaType::Bool)
            return QVariant::fromValue<qlonglong>(waarde.toBool() ? 1 : 0);
        return QVariant::fromValue<qlonglong>(waarde.toLongLong());
    case Kolomsoort::Bedrag:
        // A Currency value keeps its own raw amount; anything else goes through
        // Currency::fromVariant.
        if (waarde.canConvert<Currency>() && waarde.metaType() == QMetaType::fromType<Currency>())
            return waarde.value<Currency>().toVariant();
        return Currency::fromVariant(waarde).toVariant();
    case Kolomsoort::Reeel:
        if (waarde.metaType() == QMetaType::fromType<Currency>())
            return waarde.value<Currency>().toDouble();
        return waarde.toDouble();
    case Kolomsoort::Datum: {
        // Empty text, and text that reads as no date, both store NULL. A valid date is rewritten
        // as yyyy-MM-dd.
        if (waarde.typeId() == QMetaType::QString) {
            const QString s = waarde.toString();
            if (s.isEmpty())
                return QVariant();
            const QDate d = DatumUitOpslag(s);
            return d.isValid() ? QVariant(DatumNaarOpslag(d)) : QVariant();
        }
        const QDate d = DatumUitOpslag(waarde);
        return d.isValid() ? QVariant(DatumNaarOpslag(d)) : QVariant();
    }
    case Kolomsoort::DatumTijd: {
        const QDateTime m = DatumTijdUitOpslag(waarde);
        return m.isValid() ? QVariant(DatumTijdNaarOpslag(m)) : QVariant();
    }
    case Kolomsoort::JaNee:
        if (waarde.typeId() == QMetaType::QString) {
            // Only "1", "ja" and "true", ignoring case and surrounding spaces, give 1. Every other
            // text, "j" included, gives 0.
            const QString s = waarde.toString().trimmed().toLower();
            return QVariant::fromValue<qlonglong>((s == u"1" || s == u"ja" || s == u"true") ? 1 : 0);
        }
        return QVariant::fromValue<qlonglong>(waarde.toBool() ? 1 : 0);
    }
    return QVariant();
}

// Numbers are read as GetalUitTekst reads typed text: a whole-number column takes a
// number whose decimals are zeros ("12.500,00" is 12500; "12,5" and "12.500", which is
// 12,5, are refused), never the digits without their separators.
std::optional<QVariant> TekstNaarOpslag(const KolomDef &kolom, const QString &tekst)
{
    // Text columns take the text unchanged, spaces and empty text included; no length check is
    // made here.
    if (kolom.isTekst())
        return QVariant(tekst);
    if (tekst.trimmed().isEmpty())
        return kolom.soort == Kolomsoort::JaNee ? QVariant::fromValue<qlonglong>(0) : QVariant();
    switch (kolom.soort) {
    case Kolomsoort::Byte:
    case Kolomsoort::Short:
    case Kolomsoort::Long:
    case Kolomsoort::Geheel: {
        const auto v = parseWhole(tekst);
        // The kind's range applies on top of minimum and maximum: "300" into a Byte is refused,
        // while "255,00" gives 255.
        if (!v || *v < kolom.kleinsteWaarde() || *v > kolom.grootsteWaarde())
            return std::nullopt;
        return QVariant::fromValue<qlonglong>(*v);
    }
    case Kolomsoort::Bedrag: {
        const std::optional<QString> getal = GetalUitTekst(tekst);
        const auto c = getal ? Currency::parsePlain(*getal) : std::nullopt;
        if (!c)
            return std::nullopt;
        // minimum and maximum are whole units, while raw() counts in Currency::Scale steps, so the
        // limits are scaled before comparing.
        if ((kolom.maximum && c->raw() > *kolom.maximum * Currency::Scale)
            || (kolom.minimum && c->raw() < *kolom.minimum * Currency::Scale))
            return std::nullopt;
        return c->toVariant();
    }
    case Kolomsoort::Reeel: {
        const std::optional<QString> getal = GetalUitTekst(tekst);
        if (!getal)
            return std::nullopt;
        const double v = getal->toDouble();
        // Text that reads as infinity or not-a-number is refused.
        if (!std::isfinite(v))
            return std::nullopt;
        if ((kolom.maximum && v > double(*kolom.maximum)) || (kolom.minimum && v < double(*kolom.minimum)))
            return std::nullopt;
        return QVariant(v);
    }
    case Kolomsoort::Datum: {
        const auto d = TekstNaarDatum(tekst);
        if (!d)
            return std::nullopt;
        return QVariant(DatumNaarOpslag(*d));
    }
    case Kolomsoort::DatumTijd: {
        const QString t = tekst.trimmed();
        // The text splits at its first space into a date and a time. Without a space the time is
        // midnight.
        const qsizetype spatie = t.indexOf(u' ');
        const auto d = TekstNaarDatum(spatie < 0 ? t : t.left(spatie));
        if (!d)
            return std::nullopt;
        QTime tijd(0, 0);
        if (spatie >= 0) {
            const QString ts = t.mid(spatie + 1).trimmed();
            // "H:mm:ss" is tried first, then "H:mm", so "9:05" stores as 09:05:00. A time that
            // neither form reads refuses the whole value.
            tijd = QTime::fromString(ts, QStringLiteral("H:mm:ss"));
            if (!tijd.isValid())
                tijd = QTime::fromString(ts, QStringLiteral("H:mm"));
            if (!tijd.isValid())
                return std::nullopt;
        }
        return QVariant(DatumTijdNaarOpslag(QDateTime(*d, tijd)));
    }
    case Kolomsoort::JaNee: {
        const QString s = tekst.trimmed().toLower();
        // Each spelling is matched after trimming and lowering case. Any other text is refused,
        // not taken as no.
        if (s == u"ja" || s == u"j" || s == u"true" || s == u"waar" || s == u"1")
            return QVariant::fromValue<qlonglong>(1);
        if (s == u"nee" || s == u"n" || s == u"false" || s == u"onwaar" || s == u"0")
            return QVariant::fromValue<qlonglong>(0);
        return std::nullopt;
    }
    case Kolomsoort::Tekst:
    case Kolomsoort::Memo:
        break;
    }
    // Reached only for a soort outside the enumerators, since the text kinds returned at the top.
    return std::nullopt;
}

QString OmzettingGeweigerd(const KolomDef &kolom, const QString &tekst)
{
    QString wat;
    switch (kolom.soort) {
    case Kolomsoort::Byte:
    case Kolomsoort::Short:
    case Kolomsoort::Long:
    case Kolomsoort::Geheel:
        wat = QStringLiteral("geen geldig geheel getal");
        break;
    case Kolomsoort::Bedrag:
        wat = QStringLiteral("geen geldig bedrag");
        break;
    case Kolomsoort::Reeel:
        wat = QStringLiteral("geen geldig getal");
        break;
    case Kolomsoort::Datum:
    case Kolomsoort::DatumTijd:
        wat = QStringLiteral("geen geldige datum");
        break;
    case Kolomsoort::JaNee:
        wat = QStringLiteral("geen Ja of Nee");
        break;
    case Kolomsoort::Tekst:
    case Kolomsoort::Memo:
        wat = QStringLiteral("geen geldige tekst");
        break;
    }
    return QStringLiteral("'%1' is %2").arg(tekst, wat);
}

QString OpslagNaarTekst(const KolomDef &kolom, const QVariant &opgeslagen)
{
    // A NULL yes/no shows as "Nee"; a NULL of any other kind shows as empty text.
    if (opgeslagen.isNull())
        return kolom.soort == Kolomsoort::JaNee ? QStringLiteral("Nee") : QString();
    switch (kolom.soort) {
    case Kolomsoort::Tekst:
    case Kolomsoort::Memo:
        return opgeslagen.toString();
    case Kolomsoort::Byte:
    case Kolomsoort::Short:
    case Kolomsoort::Long:
    case Kolomsoort::Geheel:
        return QString::number(opgeslagen.toLongLong());
    case Kolomsoort::Bedrag:
        // Amounts show with two decimals and the second argument true. OpslagNaarBewerkTekst
        // passes false for the form without thousands separators.
        return Currency::fromVariant(opgeslagen).toDutch(2, true);
    case Kolomsoort::Reeel:
        // A Reeel is shown through Currency with two decimals, so further decimals do not show
        // here; OpslagNaarBewerkTekst keeps them.
        return Currency::fromDouble(opgeslagen.toDouble()).toDutch(2, false);
    case Kolomsoort::Datum:
        return DatumNaarTekst(DatumUitOpslag(opgeslagen));
    case Kolomsoort::DatumTijd:
        return DatumTijdNaarTekst(DatumTijdUitOpslag(opgeslagen));
    case Kolomsoort::JaNee:
        return opgeslagen.toLongLong() != 0 ? QStringLiteral("Ja") : QStringLiteral("Nee");
    }
    return QString();
}

QString OpslagNaarBewerkTekst(const KolomDef &kolom, const QVariant &opgeslagen)
{
    // Unlike OpslagNaarTekst, NULL gives empty text for every kind, yes/no included.
    if (opgeslagen.isNull())
        return QString();
    switch (kolom.soort) {
    case Kolomsoort::Bedrag:
        return Currency::fromVariant(opgeslagen).toDutch(2, false);
    case Kolomsoort::Reeel: {
        // Shortest form that keeps the value: 21 -> "21", 7,69 -> "7,69".
        QString s = QString::number(opgeslagen.toDouble(), 'g', 15);
        // Very large or very small values come out in exponent form: 1e20 gives "1e+20".
        s.replace(u'.', u',');
        return s;
    }
    default:
        return OpslagNaarTekst(kolom, opgeslagen);
    }
}
