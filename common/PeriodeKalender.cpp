/*
 * Holds the period calendar apart from any table. uitRecord copies the control record's dates and
 * Maximumperiode into a PeriodeKalender, and PeriodeDatum and VulPeriodeLijst then read only that
 * struct.
 */
#include "common/PeriodeKalender.h"

#include "platform/db/NlFormaat.h"
#include "platform/db/Schema.h"

#include <algorithm>

namespace {

QString tweeCijfers(int periode)
{
    // Pads to two digits, so period 1 becomes "01" in both the field names and the picker lines.
    return QStringLiteral("%1").arg(periode, 2, 10, QLatin1Char('0'));
}

QString periodeRegel(int periode, const QDate &begin, const QDate &einde)
{
    return tweeCijfers(periode) + QStringLiteral(": ") + DatumNaarTekst(begin) + QStringLiteral(" t/m ")
        + DatumNaarTekst(einde);
}

} // namespace

PeriodeKalender PeriodeKalender::uitRecord(const std::function<QVariant(const QString &veld)> &veld)
{
    PeriodeKalender k;
    for (int p = 1; p <= 14; ++p) {
        k.Begindatum[size_t(p)] = DatumUitOpslag(veld(QStringLiteral("Begindatum") + tweeCijfers(p)));
        k.Einddatum[size_t(p)] = DatumUitOpslag(veld(QStringLiteral("Einddatum") + tweeCijfers(p)));
    }
    for (int p = 61; p <= 66; ++p) {
        k.BegindatumHistorie[size_t(p - 61)] = DatumUitOpslag(veld(QStringLiteral("Begindatum") + tweeCijfers(p)));
        k.EinddatumHistorie[size_t(p - 61)] = DatumUitOpslag(veld(QStringLiteral("Einddatum") + tweeCijfers(p)));
    }
    bool ok = false;
    // A Maximumperiode that does not convert to a number gives 0, which VulPeriodeLijst still
    // lists as one period.
    const int maximum = veld(QStringLiteral("Maximumperiode")).toInt(&ok);
    k.Maximumperiode = ok ? maximum : 0;
    return k;
}

QDate PeriodeDatum(const PeriodeKalender &kalender, int periode, bool einde)
{
    if (periode >= 1 && periode <= 14)
        return einde ? kalender.Einddatum[size_t(periode)] : kalender.Begindatum[size_t(periode)];
    if (periode >= 61 && periode <= 66)
        return einde ? kalender.EinddatumHistorie[size_t(periode - 61)]
                     : kalender.BegindatumHistorie[size_t(periode - 61)];
    // Any other period number, 0 included, falls back to the start of period 1, the date of the
    // opening balance.
    return kalender.Begindatum[1];
}

QStringList VulPeriodeLijst(const PeriodeKalender &kalender)
{
    QStringList lijst;
    lijst << QStringLiteral("00: Beginbalans per ") + DatumNaarTekst(kalender.Begindatum[1]);
    const int laatste = std::clamp(kalender.Maximumperiode, 1, 14);
    for (int p = 1; p <= laatste; ++p)
        lijst << periodeRegel(p, kalender.Begindatum[size_t(p)], kalender.Einddatum[size_t(p)]);
    for (int p = 61; p <= 66; ++p)
        lijst << periodeRegel(p, kalender.BegindatumHistorie[size_t(p - 61)], kalender.EinddatumHistorie[size_t(p - 61)]);
    return lijst;
}
