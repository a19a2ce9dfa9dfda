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
        if (c.isDigit() && c.unicode() < 128) {
            deel.append(c);
        } else if (c == u'-' || c == u'/' || c == u'.') {
            if (deel.isEmpty())
                return std::nullopt;
            delen.append(deel);
            deel.clear();
        } else {
            return std::nullopt;
        }
    }
    if (deel.isEmpty())
        return std::nullopt;
    delen.append(deel);
    if (delen.size() < 2 || delen.size() > 3)
        return std::nullopt;
    if (delen[0].size() > 2 || delen[1].size() > 2)
        return std::nullopt;
    const int dag = delen[0].toInt();
    const int maand = delen[1].toInt();
    int jaar = vandaag.year();
    if (delen.size() == 3) {
        const QString &j = delen[2];
        if (j.size() == 2 || j.size() == 1) {
            const int kort = j.toInt();
            jaar = kort < 50 ? 2000 + kort : 1900 + kort;
        } else if (j.size() == 4) {
            jaar = j.toInt();
        } else {
            return std::nullopt;
        }
    }
    const QDate datum(jaar, maand, dag);
    if (!datum.isValid())
        return std::nullopt;
    return datum;
}
