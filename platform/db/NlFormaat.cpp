/*
 * Converts dates to and from Dutch text and reads typed numbers into a plain form. TekstNaarDatum
 * collects ASCII digit runs between separators into day, month and an optional year, then lets
 * QDate reject impossible dates. GetalUitTekst strips a sign, splits on the one comma (or, without
 * one, a lone dot), and passes any dots left in the integer part to zonderDuizendtallen, which
 * accepts them only as thousands separators.
 */
#include "platform/db/NlFormaat.h"

#include <QStringList>

QString DatumNaarTekst(const QDate &datum)
{
    return datum.isValid() ? datum.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

QString DatumTijdNaarTekst(const QDateTime &moment)
{
    return moment.isValid() ? moment.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss")) : QString();
}

std::optional<QDate> TekstNaarDatum(const QString &tekst, const QDate &vandaag)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    QStringList delen;
    QString deel;
    for (QChar c : t) {
        // Only ASCII digits count, so digits of other scripts that isDigit accepts still make no
        // date.
        if (c.isDigit() && c.unicode() < 128) {
            deel.append(c);
        } else if (c == u'-' || c == u'/' || c == u'.') {
            // A leading separator or two in a row leave an empty part, so "-5-3" and "31--12" give
            // no date.
            if (deel.isEmpty())
                return std::nullopt;
            delen.append(deel);
            deel.clear();
        } else {
            return std::nullopt;
        }
    }
    // A trailing separator, as in "31-12-", gives no date.
    if (deel.isEmpty())
        return std::nullopt;
    delen.append(deel);
    if (delen.size() < 2 || delen.size() > 3)
        return std::nullopt;
    // Day and month have at most two digits, so "2024-12-31" is refused rather than read as day
    // 2024.
    if (delen[0].size() > 2 || delen[1].size() > 2)
        return std::nullopt;
    const int dag = delen[0].toInt();
    const int maand = delen[1].toInt();
    int jaar = vandaag.year();
    if (delen.size() == 3) {
        const QString &j = delen[2];
        if (j.size() == 2 || j.size() == 1) {
            const int kort = j.toInt();
            // "5-3-49" gives 2049 and "5-3-50" gives 1950; a three-digit year falls to the refusal
            // below.
            jaar = kort < 50 ? 2000 + kort : 1900 + kort;
        } else if (j.size() == 4) {
            jaar = j.toInt();
        } else {
            return std::nullopt;
        }
    }
    // QDate is invalid for a day or month out of range, so "31-2" and "0-1" give nullopt.
    const QDate datum(jaar, maand, dag);
    if (!datum.isValid())
        return std::nullopt;
    return datum;
}

namespace {

// "1.234.567": a first group of one to three digits, then groups of three. The digits
// without the dots; empty when the dots do not separate thousands.
QString zonderDuizendtallen(const QString &deel)
{
    const QStringList groepen = deel.split(u'.');
    // A first group that is empty (".123") or too long ("1234.567") is not a thousands form.
    if (groepen.constFirst().isEmpty() || groepen.constFirst().size() > 3)
        return {};
    for (qsizetype i = 1; i < groepen.size(); ++i)
        if (groepen.at(i).size() != 3)
            return {};
    return groepen.join(QString());
}

} // namespace

std::optional<QString> GetalUitTekst(const QString &tekst)
{
    QString t = tekst.trimmed();
    QString teken;
    // Only one sign is removed; "--5" then fails the character check below.
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        if (t.front() == u'-')
            teken = QStringLiteral("-");
        t.remove(0, 1);
    }
    for (QChar c : std::as_const(t))
        if (!(c.isDigit() && c.unicode() < 128) && c != u',' && c != u'.')
            return std::nullopt;
    const qsizetype kommas = t.count(u',');
    const qsizetype punten = t.count(u'.');
    QString geheel = t;
    QString decimalen;
    if (kommas > 1) {
        return std::nullopt;
    } else if (kommas == 1) {
        const qsizetype komma = t.indexOf(u',');
        geheel = t.left(komma);
        decimalen = t.mid(komma + 1);
        if (decimalen.contains(u'.'))
            return std::nullopt;
    } else if (punten == 1) {
        const qsizetype punt = t.indexOf(u'.');
        geheel = t.left(punt);
        decimalen = t.mid(punt + 1);
    }
    // "1.234.567" splits into "1", "234", "567" and becomes "1234567"; "12.34,5" fails because
    // "34" is no group of three.
    if (geheel.contains(u'.')) {
        geheel = zonderDuizendtallen(geheel);
        if (geheel.isEmpty())
            return std::nullopt;
    }
    // A lone "," or "." holds no digits and is no number; ",5" passes and becomes "0.5" below.
    if (geheel.isEmpty() && decimalen.isEmpty())
        return std::nullopt;
    // "-1.234,56" gives "-1234.56".
    return teken + (geheel.isEmpty() ? QStringLiteral("0") : geheel) + (decimalen.isEmpty() ? QString() : u'.' + decimalen);
}
