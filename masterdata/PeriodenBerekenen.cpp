/*
 * Fills the period begin and end dates of the control record from Maximumperiode and Begindatum01,
 * clears the unused periods up to 14, then fills the six earlier years under the numbers 61 to 66.
 */
#include "masterdata/PeriodenBerekenen.h"

#include "common/StandDatum.h"
#include "common/StandFnk.h"
#include "platform/db/Tabel.h"

#include <exception>

namespace {

// Field names with a two-digit number: 1 gives Begindatum01, 61 gives Begindatum61.
QString begin(int p)
{
    return QStringLiteral("Begindatum%1").arg(p, 2, 10, QLatin1Char('0'));
}

QString einde(int p)
{
    return QStringLiteral("Einddatum%1").arg(p, 2, 10, QLatin1Char('0'));
}

} // namespace

bool DatumsPeriodenBerekenen(Tabel &ctr)
{
    if (!VraagJaNeeStandaardNee(QStringLiteral("Weet u zeker dat u de periodes wilt aanpassen ?")))
        return false;
    const qint64 n = ctr.geheel(QStringLiteral("Maximumperiode"));
    if ((n != 1 && n != 2 && n != 4 && n != 12) || !ctr.datum(begin(1)).isValid()) {
        ToonMelding(QStringLiteral("Begindatum of aantal perioden (1,2,4,12) niet correct"));
        return false;
    }
    try {
        if (!ctr.isBewerkend())
            ctr.edit();
        // Months per period: 4 periods from 1 January 2024 give 3, so period 1 ends on 31 March
        // and period 2 begins on 1 April; each next period counts from the begin date just
        // written.
        const int maanden = int(12 / n);
        for (int i = 1; i <= n; ++i) {
            QDate d = ctr.datum(begin(i));
            for (int m = 0; m < maanden; ++m)
                d = DatumMaandLater(d);
            ctr.zet(einde(i), d.addDays(-1));
            if (i < n)
                ctr.zet(begin(i + 1), d);
        }
        for (int i = int(n) + 1; i <= 14; ++i) {
            ctr.wis(begin(i));
            ctr.wis(einde(i));
        }
        // The year before period 1 ends the day before Begindatum01; each earlier year begins the
        // day after the date one year back, and that date is also the end of the next older year;
        // year 66 gets no successor.
        ctr.zet(einde(61), ctr.datum(begin(1)).addDays(-1));
        for (int i = 61; i <= 66; ++i) {
            const QDate d = DatumJaarEerder(ctr.datum(einde(i)));
            ctr.zet(begin(i), d.addDays(1));
            if (i < 66)
                ctr.zet(einde(i + 1), d);
        }
    } catch (const std::exception &fout) {
        SchrijfLogboek(QString::fromUtf8(fout.what()));
        MeldingEnLogboek(QStringLiteral("Invullen datums perioden mislukt"));
        return false;
    }
    return true;
}
