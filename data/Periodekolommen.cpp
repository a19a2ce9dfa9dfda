/*
 * Builds lists of numbered column names and the SQL for a balance over a range of periods, with
 * each number padded to two digits.
 */
#include "data/Periodekolommen.h"

#include "data/SchemaDelen.h"

#include <algorithm>

QStringList Kolomnamen(const QString &prefix, int van, int tot)
{
    QStringList r;
    for (int i = van; i <= tot; ++i)
        r << prefix + schema::tweeCijfers(i);
    return r;
}

QStringList PeriodeKolommen()
{
    QStringList r;
    for (int p = 1; p <= 14; ++p)
        r << QStringLiteral("Debet") + schema::tweeCijfers(p) << QStringLiteral("Credit") + schema::tweeCijfers(p);
    return r;
}

QString SaldoPeriodeSql(int van, int tm)
{
    // A history year gives only its own Saldo column; tm is ignored.
    if (van >= 61 && van <= 66)
        return QStringLiteral("COALESCE(Saldo%1, 0)").arg(van);
    QStringList delen;
    if (van == 0)
        delen << QStringLiteral("COALESCE(Beginbalans, 0)");
    // The range is clamped to periods 1 to 14. SaldoPeriodeSql(0, 20) stops at Debet14 and
    // Credit14, and a van of 15 to 60 adds no term, so it gives "0".
    for (int p = std::max(van, 1); p <= std::min(tm, 14); ++p)
        delen << QStringLiteral("COALESCE(Debet%1, 0) - COALESCE(Credit%1, 0)").arg(schema::tweeCijfers(p));
    return delen.isEmpty() ? QStringLiteral("0") : delen.join(QStringLiteral(" + "));
}
