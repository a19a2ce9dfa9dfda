/*
 * Reads the period calendar from the current record of the control cursor TableACtr, and gives a
 * default calendar when that cursor is closed or empty.
 */
#include "data/Periodes.h"

#include "data/DataModules.h"
#include "data/StandJet.h"

PeriodeKalender HuidigePeriodeKalender()
{
    Tabel &ctr = StandJet().TableACtr;
    if (!ctr.isOpen() || ctr.isLeeg())
        return {};
    return PeriodeKalender::uitRecord([&ctr](const QString &veld) { return ctr.waarde(veld); });
}

QDate PeriodeDatum(int periode, bool einde)
{
    return PeriodeDatum(HuidigePeriodeKalender(), periode, einde);
}
